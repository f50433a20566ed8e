/*
 * Registers outgoing remissions and incoming receipts of supplies, and confirms receipts that
 * another site has already sent. The chosen concept and, for a receipt, the lookup of the sender's
 * number set m_modo, which decides how the one grid is laid out, what a click on it does and which
 * path Registrar takes. In "Creacion" two floating editors fill the rows and RegistrarEntrada
 * turns them into document lines; in "Modificacion" stored lines are marked and Confirmar closes
 * them. The third party, its branch, the last number and the last concept live in members that
 * Imprimir reads later. Database errors arrive as vb::Error and end as a message box in the
 * handler that started the work.
 */
#include "frmRemision.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/controls/RecursosControles.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ControlPanelXP.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/purchasing/DAO_CxPg.h"
#include "data/session/Sesion.h"

namespace {

// These two texts are the state of a received line, not just its display: CargarRecibido writes
// one of them into column 4, ClickTabla swaps them, and Confirmar decides by comparing against the
// first. Changing how the column is shown changes what gets cancelled.
const QString kNoConfirmado = QStringLiteral("No Confirmado");
const QString kConfirmado = QStringLiteral("Confirmado");
constexpr quint32 kCaraBoton = ui::ColorSistema | 15u;

// A sender's remission number names files and reads as a whole number: digits only.
bool SoloDigitos(const QString& texto)
{
    // Without this test an empty text would pass the loop and count as a number. Confirmar relies
    // on the refusal to skip rows with an empty Id, and Imprimir to stop when there is no number.
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Gives 0 for an empty or half-typed text instead of letting the conversion meet it, so the cost
// arithmetic can run at each change of the quantity box.
double ValorNumerico(const QString& texto)
{
    return vb::IsNumeric(texto) ? vb::CDbl(texto) : 0;
}

}  // namespace

// Hooks filled in from outside this class, shared by every instance. They may be empty, and
// calling an empty std::function throws, so each use tests it first: ElegirTercero shows a notice,
// Imprimir does nothing.
std::function<frmRemision::EleccionTercero()> frmRemision::elegirTercero;
std::function<void(const QString&, const TipoTercero&, bool)> frmRemision::imprimirRemision;
std::function<void(const QString&, const TipoTercero&, bool)> frmRemision::remisionExcel;

frmRemision* frmRemision::instance()
{
    return ui::InstanciaGlobal<frmRemision>();
}

// Builds the controls and connects them once; the contents are set by Reiniciar at each show. The
// two editors are children of the screen, not of the grid, and stay hidden until they are placed
// over a cell.
frmRemision::frmRemision(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmRemision"));
    // Closing unloads the screen: the next opening starts without a third party or a
    // last document.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Remision o Recibo de Insumos y/o Productos"));
    resize(ui::SizeTw(12600, 9800));

    Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setGeometry(ui::RectTw(240, 120, 6400, 1000));
    QFont negrita = Label->font();
    negrita.setBold(true);
    Label->setFont(negrita);

    auto* grupo = new QButtonGroup(this);
    const char* const titulos[2] = {"Remision", "Recibo"};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(titulos[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setGeometry(ui::RectTw(240, 1200 + i * 650, 2800, 620));
        grupo->addButton(Option1[i], i);
        // The clicked signal comes from the user's click and not from setChecked, so Reiniciar can
        // clear both options without ElegirConcepto running and asking for new numbers.
        connect(Option1[i], &QRadioButton::clicked, this, &frmRemision::ElegirConcepto);
    }
    TextNRemision = new TextValidador(this);
    TextNRemision->setObjectName(QStringLiteral("TextNRemision"));
    TextNRemision->setCaption(QStringLiteral("Numero de la Remision"));
    TextNRemision->setGeometry(ui::RectTw(3200, 1850, 2600, 620));
    // On the keypad: its "Enter" looks the number up, as Enter does.
    TextNRemision->setTecladoNumerico(true);

    FrameTerceros = new QGroupBox(QStringLiteral("Informacion Destino"), this);
    FrameTerceros->setObjectName(QStringLiteral("FrameTerceros"));
    FrameTerceros->setGeometry(ui::RectTw(6800, 120, 5600, 2300));
    LabelCliente = new QLabel(FrameTerceros);
    LabelCliente->setObjectName(QStringLiteral("LabelCliente"));
    LabelCliente->setGeometry(ui::RectTw(120, 300, 2700, 900));
    LabelCliente->setWordWrap(true);  // a long name goes on over two lines
    LblAgencia = new QLabel(FrameTerceros);
    LblAgencia->setObjectName(QStringLiteral("LblAgencia"));
    LblAgencia->setGeometry(ui::RectTw(2900, 300, 2600, 1900));
    BtnCliente = new QPushButton(QStringLiteral("Tercero"), FrameTerceros);
    BtnCliente->setObjectName(QStringLiteral("BtnCliente"));
    BtnCliente->setGeometry(ui::RectTw(120, 1350, 1800, 700));

    TablaRemisiones = new FlexGrid(this);
    TablaRemisiones->setObjectName(QStringLiteral("TablaRemisiones"));
    TablaRemisiones->setGeometry(ui::RectTw(240, 2600, 12100, 5600));
    TextNombre = new TextSearch(this);
    TextNombre->setObjectName(QStringLiteral("TextNombre"));
    TextNombre->hide();
    TextCantidad = new TextValidador(this);
    TextCantidad->setObjectName(QStringLiteral("TextCantidad"));
    TextCantidad->setCaption(QStringLiteral("Cantidad"));
    TextCantidad->setTecladoNumerico(true);
    TextCantidad->hide();
    ui::CajasTactiles({TextNombre, TextCantidad});  // the editors over the grid's cells

    BtnRegistrar = new BtnGeneral(1, QString(), this);
    BtnRegistrar->setObjectName(QStringLiteral("BtnRegistrar"));
    BtnRegistrar->move(ui::PointTw(4000, 8500));
    BtnImprimir = new BtnGeneral(5, QString(), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnImprimir->move(ui::PointTw(5700, 8500));
    BtnNuevaRemision = new BtnGeneral(6, QStringLiteral("Nueva remision"), this);
    BtnNuevaRemision->setObjectName(QStringLiteral("BtnNuevaRemision"));
    BtnNuevaRemision->move(ui::PointTw(7400, 8500));
    ButtonSalir = new BtnGeneral(3, QString(), this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    ButtonSalir->move(ui::PointTw(10700, 8500));

    FrameEnviaTerceros = new ControlPanelXP(this);
    FrameEnviaTerceros->setObjectName(QStringLiteral("FrameEnviaTerceros"));
    FrameEnviaTerceros->setCaption(QStringLiteral("Remitentes"));
    FrameEnviaTerceros->setGeometry(ui::RectTw(3200, 3200, 6000, 2000));
    ComboRecibos = new QComboBox(FrameEnviaTerceros);
    ComboRecibos->setObjectName(QStringLiteral("ComboRecibos"));
    ComboRecibos->setGeometry(ui::RectTw(240, 600, 5500, 450));
    BtnAceptar = new QPushButton(QStringLiteral("Aceptar"), FrameEnviaTerceros);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnAceptar->setGeometry(ui::RectTw(3900, 1250, 1800, 600));
    FrameEnviaTerceros->hide();

    connect(BtnCliente, &QPushButton::clicked, this, &frmRemision::ElegirTercero);
    connect(TablaRemisiones, &FlexGrid::Click, this, &frmRemision::ClickTabla);
    connect(TextNombre, &TextSearch::SelectOption, this, &frmRemision::ElegirInsumo);
    connect(TextCantidad, &TextValidador::Change, this, &frmRemision::CambioCantidad);
    connect(TextCantidad, &TextValidador::KeyPress, this, &frmRemision::TeclaCantidad);
    connect(TextNRemision, &TextValidador::KeyPress, this, &frmRemision::TeclaNRemision);
    connect(BtnAceptar, &QPushButton::clicked, this, &frmRemision::AceptarRemitente);
    connect(BtnRegistrar, &BtnGeneral::Click, this, &frmRemision::Registrar);
    connect(BtnImprimir, &BtnGeneral::Click, this, &frmRemision::Imprimir);
    connect(BtnNuevaRemision, &BtnGeneral::Click, this, &frmRemision::Reiniciar);
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);
}

// Each show starts from an empty document. Reiniciar does not touch the header label, so the
// header is written separately here.
void frmRemision::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    setWindowIcon(QApplication::windowIcon());
    MostrarEncabezado();
    Reiniciar();
}

void frmRemision::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Coming back from another window of the program shows the header again; the
    // screen's own message boxes and dialogs do not count.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && property("salio").toBool())
        MostrarEncabezado();
    // The flag is updated after the test above on purpose: when the window becomes active, the
    // test must still see the value stored when it was left. Updating first would clear the flag
    // before it was read, and the header would not be restored.
    if (e->type() == QEvent::ActivationChange)
        setProperty("salio", !isActiveWindow() && QApplication::activeModalWidget() == nullptr);
}

void frmRemision::MostrarEncabezado(const QString& tercera)
{
    QString texto = gNombreEstablecimiento + QStringLiteral("\r\n") + gNumeroIdentificacion;
    if (!tercera.isEmpty())
        texto += QStringLiteral("\r\n") + tercera;
    Label->setText(texto);
}

void frmRemision::Aviso(const QString& texto, int estilo) const
{
    ui::MsgBox(texto, estilo, gNombreEstablecimiento);
}

// Looks a column up by its title, so the titles set by the two table loaders are also keys. Other
// code uses fixed column numbers for the same columns; renaming or reordering a column means
// changing both.
int frmRemision::Columna(const QString& titulo) const
{
    QString t = titulo;
    return modTabla::BuscarColumnaTabla(t, TablaRemisiones);
}

// Puts the screen back to its state before a concept is chosen. Clearing m_modo makes ClickTabla
// ignore the grid until a loader sets a mode again. The members m_tercero, m_numero and
// m_concepto, and the text of TextNRemision, are not cleared, so Imprimir can still work from them
// after a reset.
void frmRemision::Reiniciar()
{
    modTabla::LimpiarTabla(TablaRemisiones);
    TablaRemisiones->hide();
    m_modo.clear();

    TextNombre->hide();
    TextNombre->CargarConsulta(DAO_Inventar().getNombresInsumosSql(0, false));
    // The search filters on the name. ElegirInsumo depends on the column order of this query: it
    // takes the code from column 0, the name from 1 and the unit from 3, whatever widths are given
    // to them here.
    TextNombre->setColumnaFiltro(1);
    TextNombre->setColWidth(0, 1000);
    TextNombre->setColWidth(1, 4500);
    TextNombre->setColWidth(2, 0);
    for (qint16 c = 3; c <= 5; ++c)
        TextNombre->setColWidth(c, gModoFuncionamiento == 4 ? 1000 : 0);
    TextNombre->setNumeroResultados(8);

    TextCantidad->hide();
    BtnRegistrar->setEnabled(true);
    LabelCliente->clear();
    LblAgencia->clear();
    auto* grupo = Option1[0]->group();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while both are cleared and restored afterwards.
    grupo->setExclusive(false);
    Option1[0]->setChecked(false);
    Option1[1]->setChecked(false);
    grupo->setExclusive(true);
    TextNRemision->hide();
    FrameEnviaTerceros->hide();
}

// Lays the grid out for typing a new document and leaves one empty row ready. Costo holds the
// total of the row, while the last column, CostoBase, has width 0 and keeps the unit cost from
// which that total is worked out again.
void frmRemision::CargarTablaCreacion()
{
    m_modo = QStringLiteral("Creacion");
    TablaRemisiones->Clear();
    TablaRemisiones->setRows(1);
    TablaRemisiones->setCols(7);
    const QStringList titulos{QStringLiteral("Codigo"), QStringLiteral("Nombre"),   QStringLiteral("Cantidad"),
                              QStringLiteral("Medida"), QStringLiteral("Costo"),    QStringLiteral("Eliminar"),
                              QStringLiteral("CostoBase")};
    const int anchos[7] = {1200, 3500, 1500, 1500, 1000, 1000, 0};
    for (int c = 0; c < 7; ++c)
        TablaRemisiones->setTextMatrix(0, c, titulos[c]);
    // A row a finger picks, as high as the editors put over its cells.
    TablaRemisiones->setRowHeightMin(ui::Tw(std::max(ui::kLadoTactil, TextNombre->sizeHint().height())));
    TablaRemisiones->show();
    TablaRemisiones->AddItem(QString());
    TextNombre->hide();
    TextCantidad->hide();
    modTabla::FormatoTabla(TablaRemisiones, 8);
    // The widths go in after FormatoTabla so that these are the ones that remain, including the 0
    // that hides CostoBase.
    for (int c = 0; c < 7; ++c)
        TablaRemisiones->setColWidth(c, anchos[c]);
}

// Lays the grid out for marking lines already stored. It does not show the grid: CargarRecibido
// does that once the sender is known and its lines have been read. ClickTabla and Confirmar read
// columns 4 (Confirmado) and 5 (Id) by number.
void frmRemision::CargarTablaModificacion()
{
    m_modo = QStringLiteral("Modificacion");
    TablaRemisiones->Clear();
    TablaRemisiones->setRows(1);
    TablaRemisiones->setCols(6);
    const QStringList titulos{QStringLiteral("Codigo"), QStringLiteral("Nombre"),     QStringLiteral("Cantidad"),
                              QStringLiteral("Medida"), QStringLiteral("Confirmado"), QStringLiteral("Id")};
    const int anchos[6] = {2000, 3500, 1500, 1500, 1300, 1300};
    for (int c = 0; c < 6; ++c)
        TablaRemisiones->setTextMatrix(0, c, titulos[c]);
    TablaRemisiones->setRowHeightMin(ui::Tw(TextNombre->sizeHint().height()));
    TablaRemisiones->AddItem(QString());
    TextNombre->hide();
    TextCantidad->hide();
    modTabla::FormatoTabla(TablaRemisiones, 8);
    for (int c = 0; c < 6; ++c)
        TablaRemisiones->setColWidth(c, anchos[c]);
    TablaRemisiones->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // a line is confirmed with a finger
}

void frmRemision::ElegirConcepto()
{
    try {
        if (Option1[0]->isChecked()) {
            // The number is only a preview; Registrar asks for it again and the registration
            // returns the final one. The "00" is a fixed prefix, not padding: 15 shows as 0015 and
            // 123 as 00123.
            Option1[0]->setText(QStringLiteral("Remision Nº 00") + QString::number(DAO_MovInv().NuevoNumeroRemision()));
            Option1[1]->setText(QStringLiteral("Recibo"));
            TextNRemision->hide();
            FrameTerceros->setTitle(QStringLiteral("Informacion Destino"));
            MostrarEncabezado(QStringLiteral("Remision de Insumos y/o Productos "));
            CargarTablaCreacion();
        } else if (Option1[1]->isChecked()) {
            TextNRemision->setEnabled(true);
            Option1[1]->setText(QStringLiteral("Recibo Nº 00") + QString::number(DAO_MovInv().NuevoNumeroRecibo()));
            Option1[0]->setText(QStringLiteral("Remision"));
            FrameTerceros->setTitle(QStringLiteral("Informacion Origen"));
            MostrarEncabezado(QStringLiteral("Recibo de Insumos y/o Productos "));
            // Choosing a receipt loads no table yet. The grid is prepared when Enter is pressed in
            // this box, because the lookup decides whether the receipt is typed by hand or
            // confirmed from stored lines.
            TextNRemision->show();
        }
    } catch (const vb::Error& e) {
        Aviso(e.Description(), ui::vbExclamation);
    }
}

void frmRemision::ElegirTercero()
{
    if (!elegirTercero) {
        Aviso(QStringLiteral("Opción no disponible"), ui::vbInformation);
        return;
    }
    const EleccionTercero eleccion = elegirTercero();
    // Cancelling, or choosing without a valid id, keeps the third party selected before.
    if (!eleccion.aceptado || eleccion.idTercero <= 0)
        return;
    try {
        m_tercero = DAO_Terceros().CargarTercero(eleccion.idTercero);
    } catch (const vb::Error& e) {
        Aviso(e.Description(), ui::vbExclamation);
        return;
    }
    // The branch starts empty and is filled only when MostrarSucursal finds the chosen code among
    // the third party's own branches.
    m_tercero.IdSyA.clear();
    LabelCliente->setText(m_tercero.Nombre + QStringLiteral("\r\n") + m_tercero.IdDocumento);
    LblAgencia->clear();
    MostrarSucursal(eleccion.codSucursal);
}

// Sets the branch in m_tercero and shows it. With an empty code or one that is not in the list
// nothing changes, so callers clear IdSyA and the label beforehand.
void frmRemision::MostrarSucursal(const QString& idSyA)
{
    if (idSyA.isEmpty())
        return;
    for (const TipoSucursal& s : m_tercero.Sucursales) {
        if (s.IdSyA != idSyA)
            continue;
        m_tercero.IdSyA = s.IdSyA;
        LblAgencia->setText(QStringLiteral("Agencia\r\n") + s.Nombre + QStringLiteral("\r\n") + s.NombreMunicipio +
                            QStringLiteral("  ") + s.NombreDpto + QStringLiteral("\r\n") + s.IdSyA);
    }
}

// Row 0 holds the titles and is ignored. In "Modificacion" a click on any column of a row switches
// its mark; in "Creacion" the column clicked decides which editor opens or whether the row goes.
void frmRemision::ClickTabla()
{
    const int r = TablaRemisiones->Row();
    if (r < 1)
        return;
    if (m_modo == QLatin1String("Modificacion")) {
        if (TablaRemisiones->TextMatrix(r, 4) == kNoConfirmado) {
            TablaRemisiones->setTextMatrix(r, 4, kConfirmado);
            modTabla::ColorearFila(TablaRemisiones, kCaraBoton, r);
        } else {
            TablaRemisiones->setTextMatrix(r, 4, kNoConfirmado);
            modTabla::ColorearFila(TablaRemisiones, ui::RGB(255, 255, 255), r);
        }
        return;
    }
    if (m_modo != QLatin1String("Creacion"))
        return;
    const int c = TablaRemisiones->Col();
    // A quantity can be edited only once the row has one. A click on an empty quantity falls to
    // the last branch and opens the name search, since the supply has to be chosen first.
    if ((c == 2 && !TablaRemisiones->TextMatrix(r, 2).isEmpty()) || c == 4) {
        TextNombre->hide();
        modTabla::UbicarControlEnCelda(TablaRemisiones, TextCantidad, r, c);
        TextCantidad->setText(TablaRemisiones->TextMatrix(r, c));
    } else if (c == 5) {
        TextNombre->hide();
        TextCantidad->hide();
        modTabla::EliminarFilaTabla(TablaRemisiones);
        // Only the titles are left after removing the last line, so an empty row is added to keep
        // a place where the editors can be put.
        if (TablaRemisiones->Rows() < 2)
            TablaRemisiones->AddItem(QString());
    } else {
        TextCantidad->hide();
        TablaRemisiones->setCol(1);
        modTabla::UbicarControlEnCelda(TablaRemisiones, TextNombre, r, 1);
    }
}

// Fills the current row from the search result and reads the supply itself for its cost. If that
// read fails, the row is left as it was. It ends by opening the quantity editor on the same row.
void frmRemision::ElegirInsumo(const QStringList& fila)
{
    const int r = TablaRemisiones->Row();
    if (r < 1 || fila.isEmpty())
        return;
    TipoInsumo insumo;
    try {
        insumo = DAO_Inventar().getInsumo(fila.value(0), false);
    } catch (const vb::Error& e) {
        Aviso(e.Description(), ui::vbExclamation);
        return;
    }
    TablaRemisiones->setTextMatrix(r, 0, fila.value(0));
    TablaRemisiones->setTextMatrix(r, 1, fila.value(1));
    TablaRemisiones->setTextMatrix(r, 3, fila.value(3).isEmpty() ? QStringLiteral("Unidad") : fila.value(3));
    // Both columns start with the unit cost. Costo then becomes a total as the quantity is typed,
    // while CostoBase stays fixed.
    const QString costo = vb::CStr(insumo.Costo);
    TablaRemisiones->setTextMatrix(r, Columna(QStringLiteral("Costo")), costo);
    TablaRemisiones->setTextMatrix(r, Columna(QStringLiteral("CostoBase")), costo);
    const int eliminar = Columna(QStringLiteral("Eliminar"));
    TablaRemisiones->setImagenCelda(r, eliminar, ImagenEliminar());
    TablaRemisiones->setAlineacionCelda(r, eliminar, flexAlignCenterCenter);
    TextNombre->hide();
    TablaRemisiones->setCol(2);
    modTabla::UbicarControlEnCelda(TablaRemisiones, TextCantidad, r, 2);
    TextCantidad->setText(QString());
}

// Copies the editor into the current cell at each change. A new quantity recalculates Costo from
// CostoBase, not from the previous Costo, so the steps of typing do not accumulate: with a unit
// cost of 1500, typing 12 gives 1500 after the "1" and 18000 after the "2". A cost typed by hand
// changes only its own cell, and stays until the quantity of that row changes again.
void frmRemision::CambioCantidad()
{
    // While hidden, the box belongs to no cell; writing then would overwrite whichever cell is
    // current.
    if (!TextCantidad->isVisible())
        return;
    const int r = TablaRemisiones->Row();
    const int c = TablaRemisiones->Col();
    if (r < 1)
        return;
    const double valor = ValorNumerico(TextCantidad->Text());
    TablaRemisiones->setTextMatrix(r, c, vb::CStr(valor));
    if (c == Columna(QStringLiteral("Cantidad")))
        TablaRemisiones->setTextMatrix(
            r, Columna(QStringLiteral("Costo")),
            vb::CStr(ValorNumerico(TablaRemisiones->TextMatrix(r, Columna(QStringLiteral("CostoBase")))) * valor));
}

// Enter leads the typing from quantity to cost and from cost to the name search of the last row.
// KeyAscii is a reference: changing it replaces the key, and 0 swallows it.
void frmRemision::TeclaCantidad(qint16& KeyAscii)
{
    // Quantities take the decimal comma; a typed point becomes one.
    if (KeyAscii == '.')
        KeyAscii = ',';
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    const int r = TablaRemisiones->Row();
    const int costo = Columna(QStringLiteral("Costo"));
    const int ultima = TablaRemisiones->Rows() - 1;
    if (TablaRemisiones->Col() != costo) {
        // A quantity that is not a number keeps the editor open on its cell.
        if (!vb::IsNumeric(TextCantidad->Text()))
            return;
        TextCantidad->hide();
        TablaRemisiones->setFocus();
        TablaRemisiones->setTextMatrix(
            r, costo,
            vb::CStr(vb::CDbl(TextCantidad->Text()) *
                     ValorNumerico(TablaRemisiones->TextMatrix(r, Columna(QStringLiteral("CostoBase"))))));
        TablaRemisiones->setRow(ultima);
        TablaRemisiones->setCol(costo);
        modTabla::UbicarControlEnCelda(TablaRemisiones, TextCantidad, ultima, costo);
        TextCantidad->setText(TablaRemisiones->TextMatrix(ultima, costo));
        return;
    }
    TextCantidad->hide();
    // Rows counts the title row, so the last line is Rows() - 1. With 4 rows, Enter on the cost of
    // row 3 adds row 4 and opens the search there; Enter on the cost of row 1 adds nothing and
    // goes to row 3.
    if (r == ultima)
        TablaRemisiones->AddItem(QString());
    TablaRemisiones->setFocus();
    const int nueva = TablaRemisiones->Rows() - 1;
    TablaRemisiones->setRow(nueva);
    TablaRemisiones->setCol(1);
    modTabla::UbicarControlEnCelda(TablaRemisiones, TextNombre, nueva, 1);
}

// Looks up the sender's number on Enter. When nothing is stored under it, the receipt is typed by
// hand in the creation table; otherwise its lines are loaded for confirmation, after asking for
// the sender if several used the same number.
void frmRemision::TeclaNRemision(qint16& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    const QString numero = TextNRemision->Text().trimmed();
    if (numero.isEmpty())
        return;
    KeyAscii = 0;
    QList<TipoLineaDocumento> encontrados;
    try {
        encontrados = DAO_MovInv().getRecibosHoy(numero);
    } catch (const vb::Error& e) {
        Aviso(e.Description(), ui::vbExclamation);
        return;
    }
    // No match is recognised by an empty Concepto in the first element, not by an empty list;
    // first() requires the lookup to return at least one element.
    if (encontrados.first().Concepto.isEmpty()) {
        CargarTablaCreacion();
        return;
    }
    // One entry per sender: the lookup gives one element per stored line.
    m_documentos.clear();
    for (const TipoLineaDocumento& d : encontrados) {
        bool repetido = false;
        // A sender is the pair of document and branch. Three lines from branch 1 and two from
        // branch 2 of the same third party give two entries.
        for (const TipoLineaDocumento& v : m_documentos)
            repetido = repetido || (v.IdTercero == d.IdTercero && v.SyA == d.SyA);
        if (!repetido)
            m_documentos << d;
    }
    CargarTablaModificacion();
    if (m_documentos.size() > 1) {
        FrameEnviaTerceros->show();
        FrameEnviaTerceros->raise();
        ComboRecibos->clear();
        for (const TipoLineaDocumento& d : m_documentos)
            ComboRecibos->addItem(d.Detalle);
        // A combo box selects its first item by itself when items are added to an empty list.
        // Index -1, set after filling, shows the placeholder and makes AceptarRemitente wait for a
        // real choice.
        ComboRecibos->setCurrentIndex(-1);
        ComboRecibos->setPlaceholderText(QStringLiteral("Seleccione un remitente"));
        ComboRecibos->setFocus();
    } else {
        CargarRecibido(m_documentos.first());
    }
}

void frmRemision::AceptarRemitente()
{
    const int i = ComboRecibos->currentIndex();
    if (i < 0 || i >= m_documentos.size())
        return;
    // The combo box was filled from m_documentos in the same order, so its index is valid for the
    // list. Sorting or filtering one without the other would load another sender's lines.
    CargarRecibido(m_documentos.at(i));
    FrameEnviaTerceros->hide();
}

void frmRemision::CargarRecibido(const TipoLineaDocumento& documento)
{
    try {
        // Only a registered sender, and its registered branch when the lines name one,
        // can be confirmed: the cancelling lines go back to that site.
        TipoTercero tercero = DAO_Terceros().getTerceroPorDocumento(documento.IdTercero);
        if (tercero.idTercero <= 0) {
            Aviso(QStringLiteral("El remitente ") + documento.IdTercero +
                      QStringLiteral(" no está registrado como tercero"),
                  ui::vbInformation);
            return;
        }
        const QString sya = documento.SyA.trimmed();
        // A branch of "0" means the same as an empty one: the lines come from the third party
        // itself.
        const bool conSucursal = !sya.isEmpty() && sya != QLatin1String("0");
        bool registrada = false;
        for (const TipoSucursal& s : tercero.Sucursales)
            registrada = registrada || (conSucursal && s.IdSyA == sya);
        if (conSucursal && !registrada) {
            Aviso(QStringLiteral("La sucursal ") + sya + QStringLiteral(" del remitente no está registrada"),
                  ui::vbInformation);
            return;
        }
        // Assigned only after the sender and branch have passed their checks, so a refused sender
        // leaves the previous third party in place.
        m_tercero = tercero;
        m_tercero.IdSyA.clear();
        LabelCliente->setText(m_tercero.Nombre + QStringLiteral("\r\n") + m_tercero.IdDocumento);
        LblAgencia->clear();
        if (conSucursal)
            MostrarSucursal(sya);
        // The query receives m_tercero, so the branch must already be set in it by MostrarSucursal
        // at this point.
        const QList<TipoLineaDocumento> lineas =
            DAO_MovInv().getDocumentoRs(TextNRemision->Text().trimmed(), true, m_tercero, true);
        TablaRemisiones->show();
        // Drops the empty row or the lines of a sender loaded before; only the titles stay.
        TablaRemisiones->setRows(1);
        for (const TipoLineaDocumento& l : lineas) {
            // Confirmar works by Id, so an element without one cannot be confirmed and is not
            // listed.
            if (l.Id <= 0)
                continue;
            // The fields are separated by tabs and must follow the column order of
            // CargarTablaModificacion.
            TablaRemisiones->AddItem(QStringList{QString::number(l.Codigo), l.Nombre, vb::CStr(l.Cantidad), l.Unidad,
                                                 l.Confirmado ? kConfirmado : kNoConfirmado, QString::number(l.Id)}
                                         .join(QLatin1Char('\t')));
        }
    } catch (const vb::Error& e) {
        Aviso(e.Description(), ui::vbExclamation);
    }
}

// Checks the document and passes it to the path of the current mode. Each failed check explains
// itself and stops, so the user presses the button again after correcting. An error raised further
// down is caught here before any reset, which leaves the rows on the screen.
void frmRemision::Registrar()
{
    try {
        const bool remision = Option1[0]->isChecked();
        const bool recibo = Option1[1]->isChecked();
        if (remision) {
            m_numero = QString::number(DAO_MovInv().NuevoNumeroRemision());
            m_concepto = QStringLiteral("Remision");
        } else if (recibo) {
            m_numero = QString::number(DAO_MovInv().NuevoNumeroRecibo());
            m_concepto = QStringLiteral("Recibo");
            if (TextNRemision->Text().isEmpty()) {
                Aviso(QStringLiteral("Falta el Numero de la Remision "), ui::vbOKOnly);
                TextNRemision->setFocus();
                return;
            }
        }
        if (m_tercero.idTercero <= 0) {
            Aviso(QStringLiteral("Debe seleccionar un tercero"), ui::vbInformation);
            ElegirTercero();
            return;
        }
        if (!remision && !recibo) {
            Aviso(QStringLiteral("Debe seleccionar un concepto"), ui::vbInformation);
            return;
        }
        // Only a receipt reaches this test with its number box in use; a remission takes its own
        // number and refers to none from the counterpart.
        if (!remision && !SoloDigitos(TextNRemision->Text().trimmed())) {
            Aviso(QStringLiteral("El dato en el numero de remision es inconsistente"), ui::vbInformation);
            TextNRemision->setFocus();
            return;
        }
        if (TablaRemisiones->Rows() < 2) {
            Aviso(QStringLiteral("Debe escribir un insumo para la remision"), ui::vbExclamation);
            return;
        }
        if (m_modo == QLatin1String("Creacion"))
            RegistrarEntrada();
        else
            Confirmar();
    } catch (const vb::Error& e) {
        Aviso(e.Description(), ui::vbExclamation);
    }
}

// Builds one document line for each complete row, registers them together and records the credit
// through the callback, which receives the total.
void frmRemision::RegistrarEntrada()
{
    const bool remision = m_concepto == QLatin1String("Remision");
    const int cCantidad = Columna(QStringLiteral("Cantidad"));
    const int cCosto = Columna(QStringLiteral("Costo"));
    QList<TipoLineaDocumento> lineas;
    for (int r = 1; r < TablaRemisiones->Rows(); ++r) {
        const QString codigo = TablaRemisiones->TextMatrix(r, 0);
        const QString cantidad = TablaRemisiones->TextMatrix(r, cCantidad);
        // Skips the empty row that typing leaves at the end, as well as rows without a supply or
        // with quantity 0.
        if (!vb::IsNumeric(codigo) || !vb::IsNumeric(cantidad) || vb::CDbl(cantidad) == 0)
            continue;
        TipoLineaDocumento l;
        l.Codigo = vb::CLng(codigo);
        l.Nombre = TablaRemisiones->TextMatrix(r, 1);
        l.Concepto = m_concepto;
        l.Cantidad = vb::CDbl(cantidad);
        l.Detalle = m_tercero.Nombre;
        // This is the total of the row as shown, not the unit cost: 3 units at 1500 go in as 4500.
        l.Costo = ValorNumerico(TablaRemisiones->TextMatrix(r, cCosto));
        l.Unidad = TablaRemisiones->TextMatrix(r, 3);
        l.IdTercero = m_tercero.IdDocumento;
        if (!remision)
            l.NumeroRR = TextNRemision->Text().trimmed();
        l.SyA = m_tercero.IdSyA;
        l.Confirmado = true;
        lineas << l;
    }
    if (lineas.isEmpty()) {
        Aviso(QStringLiteral("Debe escribir un insumo para la remision"), ui::vbExclamation);
        return;
    }
    // A remission refers to no document of the counterpart: the hidden number box may
    // still hold the number of an earlier receipt.
    const QString referencia = remision ? QString() : TextNRemision->Text().trimmed();
    const qint32 idTercero = m_tercero.idTercero;
    // The callback captures local variables by reference, so it is valid only while this method is
    // running and must not be kept for later.
    const qint64 numero = DAO_MovInv().RegistrarDocumento(
        m_concepto, lineas, gIdCliente + m_tercero.IdSyA, [&](qint64, double total) {
            DAO_CxPg().RegistrarCredito(idTercero, gUsuario.Nombre(), total, QStringLiteral("Remision"),
                                        QStringLiteral("ND"), referencia, 0, QString());
        });
    // The number given by the registration replaces the one read in Registrar, and it has to be in
    // place before Imprimir uses it.
    m_numero = QString::number(numero);
    if (ui::MsgBox(QStringLiteral("Registro correccto. Desea imprimir la remision"), ui::vbYesNo,
                   gNombreEstablecimiento) == ui::vbYes)
        Imprimir();
    Reiniciar();
}

// Closes a received document. The Id of each listed line is confirmed, marked or not; a line left
// as "No Confirmado" also gets a cancelling line with the opposite quantity. For example, 10 units
// not confirmed send their Id and a new line of -10 at cost 0, so the two quantities add up to
// zero.
void frmRemision::Confirmar()
{
    QList<qint32> ids;
    QList<TipoLineaDocumento> cancelaciones;
    for (int r = 1; r < TablaRemisiones->Rows(); ++r) {
        // A row without the Id of a received line (the empty row before a sender is
        // chosen) has nothing to confirm.
        const QString id = TablaRemisiones->TextMatrix(r, 5);
        if (!SoloDigitos(id))
            continue;
        ids << id.toInt();
        const double cantidad = ValorNumerico(TablaRemisiones->TextMatrix(r, 2));
        if (TablaRemisiones->TextMatrix(r, 4) != kNoConfirmado || cantidad == 0)
            continue;
        TipoLineaDocumento l;
        l.Codigo = vb::CLng(TablaRemisiones->TextMatrix(r, 0));
        l.Nombre = TablaRemisiones->TextMatrix(r, 1);
        l.Concepto = QStringLiteral("Remision");
        l.Cantidad = -cantidad;
        l.Detalle = m_tercero.Nombre;
        l.Costo = 0;
        l.Unidad = TablaRemisiones->TextMatrix(r, 3);
        l.IdTercero = m_tercero.IdDocumento;
        l.NumeroRR = TextNRemision->Text().trimmed();
        l.SyA = m_tercero.IdSyA;
        l.Confirmado = true;
        cancelaciones << l;
    }
    if (ids.isEmpty()) {
        Aviso(QStringLiteral("Seleccione un remitente"), ui::vbInformation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Una ves confirmada la remision no puede ser corregida, Esta seguro q desea "
                                  "confirmarla?"),
                   ui::vbYesNo, gNombreEstablecimiento) != ui::vbYes) {
        // Answering no discards the marks as well: the receipt has to be looked up again.
        Reiniciar();
        return;
    }
    m_numero = QString::number(DAO_MovInv().ConfirmarRecibo(ids, cancelaciones, gIdCliente + m_tercero.IdSyA));
    Reiniciar();
}

// Prints from the members left by the last registration, either from its question or from the
// button.
void frmRemision::Imprimir()
{
    // Nothing registered on the screen yet: nothing to print.
    if (m_concepto.isEmpty())
        return;
    const bool recibo = m_concepto != QLatin1String("Remision");
    // A receipt is printed under the sender's number typed in the box, a remission under its own
    // number.
    const QString numero = recibo ? TextNRemision->Text().trimmed() : m_numero;
    if (!SoloDigitos(numero))
        return;
    // The setting chooses between the two hooks; any value other than "Facturacion" goes to the
    // spreadsheet one.
    const auto& imprimir = gImprimirRemisionEn == QLatin1String("Facturacion") ? imprimirRemision : remisionExcel;
    if (!imprimir)
        return;
    try {
        imprimir(numero, m_tercero, recibo);
    } catch (const vb::Error& e) {
        Aviso(e.Description(), ui::vbExclamation);
    }
}
