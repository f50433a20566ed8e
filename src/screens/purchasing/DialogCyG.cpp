/*
 * Records a supplier's purchase or expense invoice in a window that opens step by step: payment
 * kind, supplier, invoice number, lines, saving. NuevoRegistro hides the later steps and each
 * handler shows the next, so especie and tercero are set before the lines are reached. The lines
 * live as text in TablaFactura: a typed value is confirmed by reading its line, letting a
 * ReglasCompra function change it and name the next column, and writing it back. Totals are worked
 * out again from the grid, and GrabarCompra gathers that same grid into the document it hands to
 * GrabacionCompra.
 */
#include "DialogCyG.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesListas.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_Conversion.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/purchasing/DAO_ComanCyG.h"
#include "data/purchasing/GrabacionCompra.h"
#include "FrmCyG.h"
#include "data/session/Sesion.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using ReglasCompra::kBase;
using ReglasCompra::kCantidad;
using ReglasCompra::kImpuesto;
using ReglasCompra::kMedida;
using ReglasCompra::kNombre;
using ReglasCompra::kTotal;
using ReglasCompra::kVrImp;

int Mensaje(const QString& texto, int botones = ui::vbOKOnly)
{
    return ui::MsgBox(texto, botones, gNombreEstablecimiento);
}

bool Puede(const QString& funcion)
{
    return gUsuario.FuncionActiva(funcion);
}

// Two decimals or none, by gFacturacionDecimales. It is for display only: the total is worked out
// from the unrounded numbers and formatted last.
QString Decimales(double valor)
{
    return vb::FormatNumber(valor, gFacturacionDecimales ? 2 : 0);
}

}  // namespace

DialogCyG* DialogCyG::instance()
{
    return ui::InstanciaGlobal<DialogCyG>();
}

// Builds, lays out and connects the controls, but loads no list. The supplier and supply lists,
// the blank grid and the hidden frames come from NuevoRegistro, at the first show.
DialogCyG::DialogCyG(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DialogCyG"));
    setWindowTitle(QStringLiteral("Registro de Compras y Gastos"));
    setModal(false);
    resize(ui::SizeTw(15000, 10000));

    // The options one under another: the left column stays narrow, so that the lines grid
    // beside it shows every column whole on a 1024x768 screen.
    FrameEspeciePago = new QGroupBox(QStringLiteral("Formas de Pago"), this);
    auto* capaPago = new QVBoxLayout(FrameEspeciePago);
    // These captions are data too: OptionEspecie_Click takes the button's text as especie, and
    // GrabarCompra puts it in the document. Rewording one changes the payment kind handed over for
    // saving.
    const QString especies[] = {QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"), QStringLiteral("Crédito")};
    for (int i = 0; i < 3; ++i) {
        OptionEspecie[i] = new QRadioButton(especies[i], FrameEspeciePago);
        OptionEspecie[i]->setMinimumHeight(ui::kLadoTactil);
        capaPago->addWidget(OptionEspecie[i], 0, Qt::AlignLeft);
        // The signal is clicked and not toggled, so NuevoRegistro can uncheck the buttons without
        // starting the supplier step. The index is captured by value because i is gone when the
        // click arrives.
        connect(OptionEspecie[i], &QRadioButton::clicked, this, [this, i] { OptionEspecie_Click(i); });
    }

    FrameProveedor = new QGroupBox(QStringLiteral("Nombre ó Nit del proveedor"), this);
    txtProveedor = new TextSearch(FrameProveedor);
    txtProveedor->setCaption(QStringLiteral("Nit o Nombredel proveedor"));
    txtDocumento = new TextValidador(FrameProveedor);
    txtDocumento->setCaption(QStringLiteral("<Documento>"));
    LabelAviso = new QLabel(
        QStringLiteral("El proveedor no esta registrado; registrelo escribiendo el numero de cedula y presionando ENTER"),
        FrameProveedor);
    LabelAviso->setWordWrap(true);
    auto* leyendaInterno = new QLabel(QStringLiteral("Proveedor Interno"), FrameProveedor);
    leyendaInterno->setStyleSheet(QStringLiteral("background-color: #FF8080;"));
    auto* leyendaExterno = new QLabel(QStringLiteral("Proveedor Externo"), FrameProveedor);
    leyendaExterno->setStyleSheet(QStringLiteral("background-color: white;"));
    auto* capaProveedor = new QGridLayout(FrameProveedor);
    capaProveedor->addWidget(txtProveedor, 0, 0, 1, 2);
    capaProveedor->addWidget(txtDocumento, 1, 0, 1, 2);
    capaProveedor->addWidget(LabelAviso, 2, 0, 1, 2);
    capaProveedor->addWidget(leyendaInterno, 3, 0, 1, 2, Qt::AlignLeft);
    capaProveedor->addWidget(leyendaExterno, 4, 0, 1, 2, Qt::AlignLeft);

    LblTercero = new QLabel(this);
    LblTercero->setFont(QFont(QStringLiteral("Arial Rounded MT Bold"), 11));
    LblTercero->setWordWrap(true);

    FrameNumeroFactura = new QGroupBox(QStringLiteral("Factura Numero"), this);
    TextIdFactura = new TextValidador(FrameNumeroFactura);
    TextIdFactura->setCaption(QStringLiteral("<Numero de Factura>"));
    (new QVBoxLayout(FrameNumeroFactura))->addWidget(TextIdFactura);

    FrameRegistro = new QGroupBox(this);
    TablaFactura = new FlexGrid(FrameRegistro);
    TablaFactura->setObjectName(QStringLiteral("TablaFactura"));
    // The three cell editors are children of the grid's viewport: they lie over the cells, are
    // clipped to the visible part of the grid, and share the coordinates that
    // columnViewportPosition and rowViewportPosition give.
    txtInsumo = new TextSearch(TablaFactura->viewport());
    txtInsumo->setCaption(QStringLiteral("Nombre del Insumo"));
    TextPivote = new TextValidador(TablaFactura->viewport());
    ComboImpuesto = new QComboBox(TablaFactura->viewport());
    // From here on eventFilter can run while the constructor is still at work. It reads
    // TextIdFactura without a null test, so that box has to be built before this line.
    ComboImpuesto->installEventFilter(this);
    TecladoEnPantalla::EnterAlElegir(ComboImpuesto);  // a unit or tax picked by touch is taken at once
    cmdCopy = new BtnGeneral(8, QStringLiteral("Copiar"), FrameRegistro);
    TablaImpuestos = new FlexGrid(FrameRegistro);
    TablaHistorico = new FlexGrid(FrameRegistro);
    LabelMedidaHistorico = new QLabel(QStringLiteral("Medida de la Tabla"), FrameRegistro);
    txtReteFuente = new TextValidador(FrameRegistro);
    txtReteFuente->setTipo(1);
    txtReteICA = new TextValidador(FrameRegistro);
    txtReteICA->setTipo(1);
    ui::CajasTactiles({txtProveedor, txtDocumento, TextIdFactura, txtInsumo, TextPivote, txtReteFuente, txtReteICA});
    lblReteFuente = new QLabel(QStringLiteral("Ret. Fuente"), FrameRegistro);
    lblReteICA = new QLabel(QStringLiteral("Ret. ICA"), FrameRegistro);
    LabelTotal = new QLabel(FrameRegistro);
    LabelTotal->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    auto* leyendaInsumos = new QLabel(QStringLiteral("Insumos"), FrameRegistro);
    auto* leyendaGastos = new QLabel(QStringLiteral("Gastos"), FrameRegistro);
    auto* capaRegistro = new QGridLayout(FrameRegistro);
    capaRegistro->addWidget(TablaFactura, 0, 0, 1, 4);
    capaRegistro->addWidget(cmdCopy, 1, 0);
    capaRegistro->addWidget(leyendaInsumos, 1, 1);
    capaRegistro->addWidget(leyendaGastos, 1, 2);
    capaRegistro->addWidget(TablaImpuestos, 2, 0, 3, 2);
    capaRegistro->addWidget(lblReteFuente, 2, 2);
    capaRegistro->addWidget(txtReteFuente, 2, 3);
    capaRegistro->addWidget(lblReteICA, 3, 2);
    capaRegistro->addWidget(txtReteICA, 3, 3);
    capaRegistro->addWidget(new QLabel(QStringLiteral("Total cuenta"), FrameRegistro), 4, 2);
    capaRegistro->addWidget(LabelTotal, 4, 3);
    // The unit's caption (long once a supply is picked) spans the grid's width: it sizes
    // no column of the taxes and totals above it.
    capaRegistro->addWidget(LabelMedidaHistorico, 5, 0, 1, 4);
    capaRegistro->addWidget(TablaHistorico, 6, 0, 1, 4);
    capaRegistro->setRowStretch(0, 1);

    cmdTraslados = new BtnGeneral(8, QStringLiteral("Traslados"), this);
    CommandRegistrarInsumo = new BtnGeneral(9, QStringLiteral("Nuevo Insumo"), this);
    CmdGrabarSeguir = new BtnGeneral(1, QStringLiteral("Grabar y Seguir"), this);
    CommandGrabarSalir = new BtnGeneral(1, QStringLiteral("Grabar y Salir"), this);
    cmdSalir = new BtnGeneral(3, QStringLiteral("Salir"), this);

    // The left column has one width at every step, whatever it shows (a long supplier name
    // wraps): the lines grid beside it keeps the room its columns were laid out in.
    auto* columna = new QWidget(this);
    columna->setFixedWidth(ui::Px(3600));
    auto* izquierda = new QVBoxLayout(columna);
    izquierda->setContentsMargins(0, 0, 0, 0);
    izquierda->addWidget(FrameEspeciePago);
    izquierda->addWidget(FrameProveedor);
    izquierda->addWidget(LblTercero);
    izquierda->addWidget(FrameNumeroFactura);
    izquierda->addStretch(1);
    // The buttons two by two: the window keeps its designed height on a 768 px screen.
    auto* botones = new QGridLayout;
    // Row n / 2, column n % 2: the first four buttons fill two rows and the fifth (n = 4) stands
    // at row 2, column 0.
    int n = 0;
    for (BtnGeneral* b : {cmdTraslados, CommandRegistrarInsumo, CmdGrabarSeguir, CommandGrabarSalir, cmdSalir}) {
        botones->addWidget(b, n / 2, n % 2);
        ++n;
    }
    izquierda->addLayout(botones);
    auto* capa = new QHBoxLayout(this);
    capa->addWidget(columna);
    capa->addWidget(FrameRegistro, 1);
    // The lines' place is kept while they are hidden: the left column stands where it will
    // stay, rather than spread over the whole window until the lines open.
    QSizePolicy politica = FrameRegistro->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    FrameRegistro->setSizePolicy(politica);
    // The viewport is watched rather than the grid, because its width also changes when the
    // vertical scroll bar appears and the grid itself keeps its size.
    TablaFactura->viewport()->installEventFilter(this);

    connect(txtProveedor, &TextSearch::SelectOption, this, &DialogCyG::txtProveedor_SelectOption);
    connect(txtProveedor, &TextSearch::KeyPress, this, &DialogCyG::txtProveedor_KeyPress);
    connect(txtDocumento, &TextValidador::KeyPress, this, &DialogCyG::txtDocumento_KeyPress);
    connect(TextIdFactura, &TextValidador::KeyPress, this, &DialogCyG::TextIdFactura_KeyPress);
    TextIdFactura->TextPrincipal->installEventFilter(this);
    connect(TablaFactura, &FlexGrid::Click, this, &DialogCyG::TablaFactura_Click);
    connect(TablaFactura, &FlexGrid::DblClick, this, &DialogCyG::TablaFactura_DblClick);
    // An editor does not move with the cells. Left open after a scroll, it would lie over one cell
    // while its Enter writes to another, the grid's current one.
    connect(TablaFactura, &FlexGrid::Scroll, this, [this] {
        TextPivote->hide();
        ComboImpuesto->hide();
    });
    connect(txtInsumo, &TextSearch::SelectOption, this, &DialogCyG::txtInsumo_SelectOption);
    connect(TextPivote, &TextValidador::KeyPress, this, &DialogCyG::TextPivote_KeyPress);
    // A withholding is committed by Enter (the keypad's "Enter" too) or by leaving its box.
    for (TextValidador* caja : {txtReteFuente, txtReteICA}) {
        connect(caja, &TextValidador::KeyPress, this, [this](qint16& KeyAscii) {
            if (KeyAscii != 13) return;
            KeyAscii = 0;
            Retencion_Confirmar();
        });
        caja->TextPrincipal->installEventFilter(this);
    }
    // The keypad a touch opens names the amount asked for.
    txtReteFuente->TextPrincipal->setAccessibleName(lblReteFuente->text());
    txtReteICA->TextPrincipal->setAccessibleName(lblReteICA->text());
    connect(cmdCopy, &BtnGeneral::Click, this, [this] { Utilidades::CopiarFlexGrid(TablaFactura); });
    connect(cmdTraslados, &BtnGeneral::Click, this, &DialogCyG::cmdTraslados_Click);
    connect(CommandRegistrarInsumo, &BtnGeneral::Click, this, &DialogCyG::CommandRegistrarInsumo_Click);
    connect(CmdGrabarSeguir, &BtnGeneral::Click, this, &DialogCyG::CmdGrabarSeguir_Click);
    connect(CommandGrabarSalir, &BtnGeneral::Click, this, &DialogCyG::CommandGrabarSalir_Click);
    connect(cmdSalir, &BtnGeneral::Click, this, &QDialog::close);
}

// Loads the form at the first show after it was built or closed. Qt also sends a show event when a
// minimised or hidden window comes back, so without m_cargado the reset would wipe an invoice half
// typed. A vb::Error during the load is shown and the window stays open.
void DialogCyG::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (m_cargado) return;
    m_cargado = true;
    if (QWidget* principal = QApplication::activeWindow(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    // A new load: the boxes the reset keeps (the last invoice number is offered again
    // only after "Grabar y Seguir") start empty, as the grids do.
    TextIdFactura->setText(QString());
    txtDocumento->setText(QString());
    TextPivote->setText(QString());
    txtInsumo->setText(QString());
    try {
        NuevoRegistro();
    } catch (const vb::Error& e) {
        Mensaje(e.Description(), ui::vbCritical);
    }
}

// Accepting, rejecting and closing a QDialog all pass through here, so the next show loads
// everything afresh. A plain hide() does not, and keeps the invoice under way.
void DialogCyG::done(int resultado)
{
    m_cargado = false;
    QDialog::done(resultado);
}

// Puts the form back at its first step: state cleared, lists read again, later frames hidden. It
// serves the first show, "Grabar y Seguir" and a "no" given in txtDocumento_KeyPress.
void DialogCyG::NuevoRegistro()
{
    especie.clear();
    rsImpuestos.clear();
    {
        // The taxes are kept in memory for the whole invoice: ComboImpuesto_Enter finds the picked
        // one by its description and passes its vr to the rules. Without a recordset or rows the
        // list stays empty.
        ado::Recordset rs = DAO_XX0100().lista_Tipos_Impuesto();
        for (; !rs.isNothing() && !rs.Eof(); rs.MoveNext())
            rsImpuestos.append(TipoImpuesto{RstADO::Texto(rs, QStringLiteral("Nombre")),
                                            RstADO::Texto(rs, QStringLiteral("descripcion")),
                                            RstADO::Numero(rs, QStringLiteral("Vr"))});
    }
    // The whole record is replaced, not just the id: the regimen, PorcentajeRteFte and Sangre of
    // the last supplier would otherwise go on shaping the next invoice's totals.
    tercero = DAO_Terceros().CargarTercero(0);
    m_recienElegido = false;

    txtProveedor->CargarRecordSet(DAO_Terceros().ListaProveedores());
    txtProveedor->setColumnaFiltro(1);
    txtProveedor->setColumnaFiltro(2);
    txtProveedor->setNumeroResultados(10);
    // The id and the kind hidden; the document's and the name's columns take the width of
    // their longest text, so that none is cut (the list stays inside the window).
    txtProveedor->setColWidth(0, 0);
    txtProveedor->setColWidth(3, 0);
    txtProveedor->setResaltarIgualQue(3, QStringLiteral("EMPLEADO"), 0x8080FF);
    txtProveedor->setResaltarIgualQue(3, QStringLiteral("PROVEEDOR"), 0xFFFFFF);
    txtProveedor->setText(QString());
    txtProveedor->hide();

    txtInsumo->hide();
    txtInsumo->CargarConsulta(DAO_Inventar().getNombresCyGSQL());
    txtInsumo->setColumnaFiltro(0);
    txtInsumo->setColumnaFiltro(1);
    // Column 2 gets no width, yet txtInsumo_SelectOption reads it as fila.value(2), so it has to
    // stay in the query. A change in the order of the query's columns must be followed both here
    // and there.
    const qint32 anchosInsumo[] = {1000, 4500, 0, 1000, 2500, 1000};
    for (int i = 0; i < 6; ++i) txtInsumo->setColWidth(qint16(i), anchosInsumo[i]);
    txtInsumo->setNumeroResultados(8);

    LblTercero->clear();
    modTabla::LimpiarTabla(TablaFactura);
    modTabla::LimpiarTabla(TablaHistorico);
    modTabla::LimpiarTabla(TablaImpuestos);
    TablaImpuestos->hide();
    TablaHistorico->hide();
    TextPivote->hide();
    ComboImpuesto->hide();
    TextIdFactura->setEnabled(true);
    FrameEspeciePago->setEnabled(true);
    FrameProveedor->hide();
    FrameRegistro->hide();
    FrameNumeroFactura->hide();

    LabelTotal->setText(Decimales(0));
    for (QRadioButton* o : OptionEspecie) {
        // Qt ignores setChecked(false) on the checked button of an auto-exclusive group.
        // Exclusivity is lifted for the call and then restored; otherwise the last payment kind
        // would still look chosen while especie is empty.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    txtDocumento->hide();
    LabelAviso->hide();
    // A new document starts without withholdings: the last invoice's must not carry over.
    txtReteFuente->setText(QStringLiteral("0"));
    txtReteICA->setText(QStringLiteral("0"));

    DisenarTabla();
    TablaImpuestos->show();
}

// Leaves the header and one blank line to type in. The titles come from ReglasCompra::Titulos, the
// same list by which LeerLinea and EscribirLinea find the columns, so a title changed there
// reaches the grid and its readers together.
void DialogCyG::DisenarTabla()
{
    TablaFactura->setCols(11);
    TablaFactura->setRows(2);
    TablaFactura->setFixedRows(1);
    const QStringList& titulos = ReglasCompra::Titulos();
    for (int c = 0; c < titulos.size(); ++c) TablaFactura->setTextMatrix(0, c, titulos[c]);
    modTabla::FormatoTabla(TablaFactura, 8);
    const bool comun = gRegimen.toUpper() == QLatin1String("COMUN");
    // Columns 3 to 5 show only when gRegimen is COMUN, in any case of letters; 7, 9 and 10 have no
    // width in either case. Hidden columns still hold values that travel with the line. The first
    // 0 is not applied: the loop starts at 1 and AjustarColumnaNombre sizes column 0.
    const int anchos[] = {0, 1500, 800, comun ? 1200 : 0, comun ? 1000 : 0, comun ? 1200 : 0, 1200, 0, 1200, 0, 0};
    for (int c = 1; c < 11; ++c) TablaFactura->setColWidth(c, anchos[c]);
    TablaFactura->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // a line is touched to edit its cells
    AjustarColumnaNombre();
}

// The name column takes the room the other columns leave in the grid's view, so that every
// column is seen whole without scrolling sideways; it follows the view's width (the window
// resized, the lines' scroll bar shown), and the editor over a line's cell follows its cell.
void DialogCyG::AjustarColumnaNombre()
{
    if (TablaFactura->Cols() < 1) return;
    int otras = 0;
    for (int c = 1; c < TablaFactura->Cols(); ++c) otras += TablaFactura->columnWidth(c);
    // In a view 900 px wide whose other columns add up to 620, the name gets 280 px, unless
    // Px(1500) is more. columnWidth works in pixels and setColWidth in twips, hence the Tw.
    const int libre = TablaFactura->viewport()->width() - otras;
    TablaFactura->setColWidth(0, ui::Tw(std::max(ui::Px(1500), libre)));
    const int r = TablaFactura->Row(), c = TablaFactura->Col();
    // Without a current line there is no editor to place. The editors are moved only now, after
    // column 0 has its new width, because the positions of the columns to its right depend on it.
    if (r < 1 || c < 0) return;
    for (QWidget* editor : {static_cast<QWidget*>(txtInsumo), static_cast<QWidget*>(TextPivote),
                            static_cast<QWidget*>(ComboImpuesto)})
        if (editor->isVisible()) {
            editor->move(TablaFactura->columnViewportPosition(c), TablaFactura->rowViewportPosition(r));
            editor->resize(TablaFactura->columnWidth(c), editor->height());
        }
}

// Finds a column by its title; a negative result means that the grid has none, which LeerLinea,
// EscribirLinea and the two cell editors check for. The search gets a copy, so the caller's title
// cannot be altered.
int DialogCyG::Columna(const QString& titulo) const
{
    QString t = titulo;
    return modTabla::BuscarColumnaTabla(t, TablaFactura);
}

// Celda gives a pointer to the field that a title stands for, so one loop fills the whole line. A
// title without a column leaves its field as a new Linea has it. The result is a copy: changes to
// it reach the grid only through EscribirLinea.
ReglasCompra::Linea DialogCyG::LeerLinea(int fila) const
{
    ReglasCompra::Linea l;
    for (const QString& t : ReglasCompra::Titulos())
        if (const int c = Columna(t); c >= 0) *ReglasCompra::Celda(l, t) = TablaFactura->TextMatrix(fila, c);
    return l;
}

// Writes the whole row and not just the edited cell, since the rules receive the full line and may
// change other fields of it. The argument is copied because Celda needs a line that can be
// modified.
void DialogCyG::EscribirLinea(int fila, const ReglasCompra::Linea& linea)
{
    ReglasCompra::Linea l = linea;
    for (const QString& t : ReglasCompra::Titulos())
        if (const int c = Columna(t); c >= 0) TablaFactura->setTextMatrix(fila, c, *ReglasCompra::Celda(l, t));
}

// Closes the supplier step, whether the supplier came from the list, from a name already known or
// from a document. Giving the focus to the number box also disables txtProveedor, through
// eventFilter.
void DialogCyG::MostrarTercero(const QString& nombre, const QString& documento)
{
    LblTercero->setText(nombre + QStringLiteral("\r\n") + documento);
    LblTercero->show();
    FrameProveedor->hide();
    FrameNumeroFactura->show();
    TextIdFactura->show();
    TextIdFactura->TextPrincipal->setFocus();
}

// ---------------------------------------------------------------- payment kind, supplier

void DialogCyG::OptionEspecie_Click(int indice)
{
    especie = OptionEspecie[indice]->text();
    // A payment kind can be clicked again later on: the search then reopens and is enabled once
    // more, while tercero keeps the earlier supplier until another is chosen.
    FrameProveedor->show();
    txtProveedor->show();
    txtProveedor->setEnabled(true);
    txtProveedor->TextBuscar->setFocus();
}

// The first value of the row is the party's id. Its record is read before tercero is touched, so
// one without a name leaves the earlier choice standing. m_recienElegido tells
// txtProveedor_KeyPress that the list has just made a pick.
void DialogCyG::txtProveedor_SelectOption(const QStringList& fila)
{
    if (fila.isEmpty()) return;
    const TipoTercero elegido = DAO_Terceros().CargarTercero(vb::CLng(fila.value(0)));
    if (elegido.Nombre.isEmpty()) return;
    tercero = elegido;
    m_recienElegido = true;
    txtProveedor->hide();
    MostrarTercero(tercero.Nombre, tercero.IdDocumento);
}

// Handles Enter on a typed name. The flag is read and cleared at whatever key arrives, so a pick
// counts only for the next key press. Without the "Registrar Proveedores" permission the user can
// only choose from the list.
void DialogCyG::txtProveedor_KeyPress(int& KeyAscii)
{
    const bool elegido = m_recienElegido;
    m_recienElegido = false;
    if (KeyAscii != 13 || txtProveedor->Text().isEmpty() || !Puede(QStringLiteral("Registrar Proveedores")))
        return;
    const TipoTercero porNombre = DAO_Terceros().getTerceroPorNombre(txtProveedor->Text());
    if (!porNombre.Nombre.isEmpty()) {
        tercero = porNombre;
        if (Mensaje(QStringLiteral("El proveedor existe como un tercero, ¿Desea convertirlo en proveedor?"),
                    ui::vbYesNo) != ui::vbYes)
            return;
        tercero.proveedor = true;
        DAO_Terceros().ActualizarRolesTercero(tercero);
        MostrarTercero(tercero.Nombre, tercero.IdDocumento);
        return;
    }
    // The list has just picked a supplier by a part of its name: keep that one.
    if (elegido) return;
    // The typed name is frozen while the document is asked for, because txtDocumento_KeyPress
    // takes it from this box as the supplier's name.
    txtProveedor->setEnabled(false);
    txtDocumento->show();
    txtDocumento->TextPrincipal->setFocus();
    LabelAviso->show();
}

// On Enter a valid document leads to one of three ends: a known party is renamed and marked as
// supplier, an unknown one is registered, or a "no" to either question returns to the first step.
// An invalid document leaves the box open for correction.
void DialogCyG::txtDocumento_KeyPress(qint16& KeyAscii)
{
    if (KeyAscii != 13) {
        // The key is checked as an int, while the signal carries a qint16 by reference: the copy
        // takes it there and brings the result back to the text box.
        int k = KeyAscii;
        Utilidades::ValidarTeclaNumero(k, true);
        KeyAscii = qint16(k);
        return;
    }
    const QString documento = txtDocumento->Text();
    if (!Utilidades::EsNumeroCompuesto(documento)) {
        Mensaje(QStringLiteral("El numero de documento no es valido"), ui::vbExclamation);
        txtDocumento->TextPrincipal->setFocus();
        return;
    }
    DAO_Terceros terceros;
    TipoTercero encontrado = terceros.getTerceroPorDocumento(documento);
    if (!encontrado.Nombre.isEmpty()) {
        const QString pregunta =
            encontrado.proveedor
                ? QStringLiteral("El documento esta registrado otro proveedor ¿Desa modificar la información?")
                : QStringLiteral("El documento esta registrado como un tercero que no es proveedor ¿Desa marcarlo como proveedor?");
        if (Mensaje(pregunta, ui::vbYesNo) != ui::vbYes) {
            NuevoRegistro();
            return;
        }
        // The stored party keeps its id and remaining data; the name typed in the search box and
        // the supplier role are what change.
        tercero = encontrado;
        tercero.Nombre = txtProveedor->Text();
        tercero.proveedor = true;
        terceros.ActualizarRolesTercero(tercero);
        txtDocumento->setText(QString());
        txtDocumento->hide();
        MostrarTercero(tercero.Nombre, tercero.IdDocumento);
        return;
    }
    if (Mensaje(QStringLiteral("El proveedor no esta registrado, ¿Desea Registrarlo?"), ui::vbYesNo) != ui::vbYes) {
        NuevoRegistro();
        return;
    }
    TipoTercero nuevo;
    nuevo.IdDocumento = documento;
    nuevo.Nombre = txtProveedor->Text();
    const QString noDefinido = QStringLiteral("No Definido");
    // The form does not ask for these fields, so each gets a visible "No Definido" rather than an
    // empty text. Pointers to the members let one loop fill them.
    for (QString* campo : {&nuevo.representante, &nuevo.TipoDocumento, &nuevo.Persona, &nuevo.regimen,
                           &nuevo.Direccion, &nuevo.Ciudad, &nuevo.Telefono1, &nuevo.Telefono2, &nuevo.Mail,
                           &nuevo.Comentarios})
        *campo = noDefinido;
    nuevo.FIngreso = QDateTime::currentDateTime();
    nuevo.proveedor = true;
    const qint32 id = terceros.RegistrarTercero(nuevo);
    // The record is read back by its new id, so that tercero carries the id that the
    // registered-invoice check and the receipt need.
    tercero = terceros.CargarTercero(id);
    const QString nombre = txtProveedor->Text();
    txtDocumento->setText(QString());
    txtDocumento->hide();
    MostrarTercero(nombre, documento);
}

// ---------------------------------------------------------------- invoice number

bool DialogCyG::eventFilter(QObject* objeto, QEvent* evento)
{
    if (TablaFactura && objeto == TablaFactura->viewport() && evento->type() == QEvent::Resize)
        AjustarColumnaNombre();
    // Once the invoice number has the focus the supplier is settled, and its search is closed to
    // typing.
    if (objeto == TextIdFactura->TextPrincipal && evento->type() == QEvent::FocusIn)
        txtProveedor->setEnabled(false);
    // Leaving a withholding box for another control commits it; a message box, the
    // on-screen keys or another window taking the focus for a moment does not.
    // (The filter also sees the events of boxes built before the withholding boxes.)
    if (evento->type() == QEvent::FocusOut && txtReteFuente && txtReteICA &&
        (objeto == txtReteFuente->TextPrincipal || objeto == txtReteICA->TextPrincipal) && isVisible()) {
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) Retencion_Confirmar();
    }
    if (objeto == ComboImpuesto && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter is taken here and goes no further. Passed on, it could reach QDialog, where
            // Enter presses the default button.
            ComboImpuesto_Enter();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void DialogCyG::TextIdFactura_KeyPress(qint16& KeyAscii)
{
    const QString numero = TextIdFactura->Text();
    if (KeyAscii != 13) {
        if (numero.isEmpty()) FrameRegistro->hide();
        return;
    }
    if (numero.isEmpty()) {
        FrameRegistro->hide();
        return;
    }
    // The permission decides what a number already registered means. Without it the invoice is
    // refused; with it the stored lines are loaded to be changed. The check takes the number
    // together with the supplier's id, since two suppliers can use the same number.
    const bool modificar = Puede(QStringLiteral("Modificar Compras y Gastos"));
    if (!modificar && GrabacionCompra::FacturaRegistrada(numero, tercero.idTercero)) {
        Mensaje(QStringLiteral("La factura ya esta registrada"), ui::vbExclamation);
        return;
    }
    // The number is locked while the lines are open, because it identifies the invoice that
    // GrabarCompra will store. NuevoRegistro unlocks it.
    TextIdFactura->setEnabled(false);
    FrameRegistro->show();
    if (modificar) CargarFacturaRegistrada(numero);
    // The last row is the blank one, both on a new invoice and after a stored one is loaded, so
    // entry starts there.
    TablaFactura->setRow(TablaFactura->Rows() - 1);
    txtInsumo->setText(QString());
    modTabla::UbicarControlEnCelda(TablaFactura, txtInsumo, TablaFactura->Rows() - 1, 0);
}

// ---------------------------------------------------------------- the lines

void DialogCyG::EditarCelda(int columna)
{
    if (columna < 0) return;
    modTabla::UbicarControlEnCelda(TablaFactura, TextPivote, TablaFactura->Row(), columna);
    const QString titulo = TablaFactura->TextMatrix(0, columna);
    // Amounts switch between box kinds 3 and 1 with gFacturacionDecimales; a quantity keeps kind 3
    // under either setting.
    if (titulo == kCantidad)
        TextPivote->setTipo(3);
    else
        TextPivote->setTipo(gFacturacionDecimales ? 3 : 1);
    TextPivote->show();
    TextPivote->setText(TablaFactura->TextMatrix(TablaFactura->Row(), columna));
    TextPivote->TextPrincipal->setFocus();
}

void DialogCyG::EditarCeldaLista(int columna)
{
    if (columna < 0) return;
    modTabla::UbicarControlEnCelda(TablaFactura, ComboImpuesto, TablaFactura->Row(), columna);
    ComboImpuesto->clear();
    const QString celda = TablaFactura->TextMatrix(TablaFactura->Row(), columna);
    if (TablaFactura->TextMatrix(0, columna) == kMedida)
        Utilidades::CargarMedidasInsumo(ComboImpuesto, celda);
    else if (rsImpuestos.isEmpty())
        ComboImpuesto->setEditText(QStringLiteral("No ahi registros"));
    else
        Utilidades::CargarTiposImpuesto(ComboImpuesto);
    ComboImpuesto->show();
    if (!celda.isEmpty()) {
        // The cell's own text is selected if the list has it, otherwise the last entry; an empty
        // cell starts at the first. An empty list leaves index -1, on which ComboImpuesto_Enter
        // does nothing.
        const int i = ComboImpuesto->findText(celda);
        ComboImpuesto->setCurrentIndex(i >= 0 ? i : ComboImpuesto->count() - 1);
    } else if (ComboImpuesto->count() > 0) {
        ComboImpuesto->setCurrentIndex(0);
    }
    ComboImpuesto->setFocus();
}

void DialogCyG::TablaFactura_Click()
{
    const int c = TablaFactura->Col();
    // The title over the cell, not its position, picks the editor: text box, list or supply
    // search. The other two are hidden, because each of them writes to the grid's current cell. A
    // title outside these groups opens nothing.
    const QString h = TablaFactura->TextMatrix(0, c);
    if (h == kBase || h == kTotal || h == kVrImp || h == kCantidad) {
        ComboImpuesto->hide();
        EditarCelda(c);
        txtInsumo->hide();
    } else if (h == kMedida || h == kImpuesto) {
        TextPivote->hide();
        EditarCeldaLista(c);
        txtInsumo->hide();
    } else if (h == kNombre) {
        TextPivote->hide();
        ComboImpuesto->hide();
        modTabla::UbicarControlEnCelda(TablaFactura, txtInsumo);
        txtInsumo->setText(TablaFactura->Text());
    }
}

void DialogCyG::TablaFactura_DblClick()
{
    modTabla::EliminarFilaTabla(TablaFactura);
    // Deleting the only line leaves just the header, so a blank line is put back to type in.
    if (TablaFactura->Rows() == 1) TablaFactura->setRows(2);
    // The editors are closed because the row they stood on is gone, and an Enter in one of them
    // would write to whatever line is current now.
    TextPivote->hide();
    ComboImpuesto->hide();
    txtInsumo->hide();
    // The summary shows what would be stored: it follows the deletion at once.
    CalcularTotalesImpuestos();
}

void DialogCyG::txtInsumo_SelectOption(const QStringList& fila)
{
    const int r = TablaFactura->Row();
    // Row 0 holds the titles, so anything below 1 is no line to fill.
    if (r < 1) return;
    ReglasCompra::Linea l = LeerLinea(r);
    // The rule receives the first four values of the picked row and returns the title of the
    // column to edit next. QStringList::value gives an empty text for a missing position, so a
    // short row does not read out of range.
    const QString siguiente =
        ReglasCompra::ElegirInsumo(l, fila.value(0), fila.value(1), fila.value(2), fila.value(3), gRegimen);
    EscribirLinea(r, l);
    LabelMedidaHistorico->setText(QStringLiteral("La cantidad mostrada en la tabla esta en ") + fila.value(3));
    txtInsumo->hide();
    txtInsumo->setText(QString());
    // The current column is moved before the editor opens, because TextPivote_KeyPress later asks
    // the grid, and not the editor, which cell is being confirmed.
    TablaFactura->setCol(Columna(siguiente));
    EditarCelda(Columna(siguiente));
}

void DialogCyG::TextPivote_KeyPress(qint16& KeyAscii)
{
    // A typed point becomes a comma, so 2.5 enters the cell as 2,5.
    if (KeyAscii == '.') {
        KeyAscii = ',';
        return;
    }
    if (KeyAscii != 13) return;
    const int r = TablaFactura->Row();
    if (r < 1) return;
    const QString h = TablaFactura->TextMatrix(0, TablaFactura->Col());
    ReglasCompra::Linea l = LeerLinea(r);
    // The answer is tested in a fixed order. A message means that the line is written as the rule
    // left it and the cell opens again; no next column means that nothing is written; otherwise
    // the line is written and confirmada tells whether it is complete. A complete line therefore
    // also needs a non-empty siguiente to reach ConfirmarLinea.
    const ReglasCompra::Edicion e =
        ReglasCompra::ConfirmarCelda(l, h, TextPivote->Text(), gRegimen, gFacturacionDecimales);
    if (!e.mensaje.isEmpty()) {
        EscribirLinea(r, l);
        Mensaje(e.mensaje, ui::vbExclamation);
        EditarCelda(TablaFactura->Col());
        return;
    }
    if (e.siguiente.isEmpty()) return;  // an empty tax amount: the editor stays
    EscribirLinea(r, l);
    TextPivote->hide();
    if (e.confirmada) {
        ConfirmarLinea();
        return;
    }
    TablaFactura->setCol(Columna(e.siguiente));
    AbrirEditorActual();
}

void DialogCyG::ConfirmarLinea()
{
    const int r = TablaFactura->Row();
    // With 4 rows and r = 3 the confirmed line is the last: Rows becomes 5 and row 4 the current
    // one. The row has to be added before setRow can move to it. A line confirmed in the middle
    // adds none, so just one blank line stays at the end.
    if (r == TablaFactura->Rows() - 1) TablaFactura->setRows(TablaFactura->Rows() + 1);
    TablaFactura->setRow(r + 1);
    TablaFactura->setCol(0);
    CalcularTotalesImpuestos();
    AbrirEditorActual();
}

void DialogCyG::AbrirEditorActual()
{
    TablaFactura->setFocus();
    const int c = TablaFactura->Col();
    const QString h = TablaFactura->TextMatrix(0, c);
    if (h == kMedida || h == kImpuesto) {
        EditarCeldaLista(c);
    } else if (h == kNombre) {
        // After a correction in the middle of the invoice the next line already has a name, and an
        // empty search box over it would cover that name. Only a blank line opens the search at
        // once.
        if (TablaFactura->Text().isEmpty()) {
            txtInsumo->setText(QString());
            modTabla::UbicarControlEnCelda(TablaFactura, txtInsumo);
        }
    } else {
        EditarCelda(c);
    }
}

void DialogCyG::ComboImpuesto_Enter()
{
    const int r = TablaFactura->Row();
    if (r < 1 || ComboImpuesto->currentIndex() < 0) return;
    const QString h = TablaFactura->TextMatrix(0, TablaFactura->Col());
    const QString texto = ComboImpuesto->currentText();
    if (h == kMedida) {
        // The old unit has to be read before the cell is overwritten, because the conversion goes
        // from that unit to the new one.
        const QString anterior = TablaFactura->Text();
        if (!TablaHistorico->isHidden() && texto != anterior) ConvertirHistorico(anterior, texto);
        TablaFactura->setText(texto);
        ComboImpuesto->hide();
        TablaFactura->setCol(Columna(kCantidad));
        EditarCelda(Columna(kCantidad));
        return;
    }
    if (texto.isEmpty()) return;
    ComboImpuesto->hide();
    const auto tipo = std::find_if(rsImpuestos.begin(), rsImpuestos.end(),
                                   [&](const TipoImpuesto& t) { return t.descripcion == texto; });
    // A text that matches no loaded tax is accepted only if the cell already held it, and then
    // goes to the rule with 0. Any other closes the list and leaves the line as it was.
    if (tipo == rsImpuestos.end() && TablaFactura->Text() != texto) return;  // nothing is written
    ReglasCompra::Linea l = LeerLinea(r);
    const QString siguiente = ReglasCompra::ElegirImpuesto(l, texto, tipo == rsImpuestos.end() ? 0 : tipo->vr);
    EscribirLinea(r, l);
    TablaFactura->setCol(Columna(siguiente));
    EditarCelda(Columna(siguiente));
}

// ---------------------------------------------------------------- purchase history

void DialogCyG::CargarHistorico(const QString& nombre)
{
    modTabla::LimpiarTabla(TablaHistorico);
    ado::Recordset rs = Dao_ConGen().HistoricoCompras(nombre, QString());
    if (!rs.isNothing() && !rs.Eof()) modTabla::CargarTablaRecordset(rs, TablaHistorico);
    TablaHistorico->setVisible(TablaHistorico->Rows() > 1);
}

// The history in another unit: each quantity times the conversion between the two units
// (1 when none is registered) and its unit price over the new quantity.
void DialogCyG::ConvertirHistorico(const QString& anterior, const QString& nueva)
{
    // With a factor of 12, a row of quantity 10 and price 6000 becomes 120 at 50 each. The price
    // column is not rewritten, since the amount paid is the same in either unit.
    const double factor = DAO_Conversion().conversion(anterior, nueva, 1);
    QString titulo = QStringLiteral("CANTIDAD");
    const int cCantidad = modTabla::BuscarColumnaTabla(titulo, TablaHistorico);
    titulo = QStringLiteral("PRECIO");
    const int cPrecio = modTabla::BuscarColumnaTabla(titulo, TablaHistorico);
    titulo = QStringLiteral("Valor Unitario");
    const int cUnitario = modTabla::BuscarColumnaTabla(titulo, TablaHistorico);
    if (cCantidad < 0 || cPrecio < 0 || cUnitario < 0) return;
    // The conversion starts from the figures on show, so anterior has to be the unit they are in
    // at that moment. A row that the rule refuses keeps its figures.
    for (int r = 1; r < TablaHistorico->Rows(); ++r) {
        QString cantidad = TablaHistorico->TextMatrix(r, cCantidad);
        QString unitario = TablaHistorico->TextMatrix(r, cUnitario);
        if (!ReglasCompra::ConvertirFilaHistorico(cantidad, TablaHistorico->TextMatrix(r, cPrecio), unitario, factor,
                                                  gFacturacionDecimales))
            continue;
        TablaHistorico->setTextMatrix(r, cCantidad, cantidad);
        TablaHistorico->setTextMatrix(r, cUnitario, unitario);
    }
    LabelMedidaHistorico->setText(QStringLiteral("La cantidad mostrada en la tabla esta en ") + nueva);
}

// ---------------------------------------------------------------- totals

QList<ReglasCompra::Linea> DialogCyG::Lineas() const
{
    // Takes each row below the header, the blank one waiting for the next entry included, so
    // whoever receives the list gets empty lines too.
    QList<ReglasCompra::Linea> lineas;
    for (int r = 1; r < TablaFactura->Rows(); ++r) lineas << LeerLinea(r);
    return lineas;
}

void DialogCyG::RetencionesNumericas()
{
    // An empty or non-numeric box becomes "0", so that the amount seen in it is the one subtracted
    // from the total and put in the document.
    for (TextValidador* caja : {txtReteFuente, txtReteICA})
        if (!ReglasCompra::Numero(caja->Text()) || caja->Text().isEmpty()) caja->setText(QStringLiteral("0"));
}

void DialogCyG::MostrarTotal(double totalLineas)
{
    const auto valor = [](TextValidador* caja) { return ReglasCompra::Numero(caja->Text()).value_or(0); };
    // Lines of 119000 with withholdings of 2500 and 500 give a net of 116000. If the supplier's
    // Sangre is 0.01, the label reads CREE 1% and shows 99% of that, 114840. Sangre is thus a
    // fraction, multiplied by 100 only for the label.
    const double neto = totalLineas - valor(txtReteFuente) - valor(txtReteICA);
    if (tercero.Sangre != 0)
        LabelTotal->setText(QStringLiteral("CREE ") + vb::CStr(tercero.Sangre * 100) + QStringLiteral("%\r\n") +
                            Decimales((1 - tercero.Sangre) * neto));
    else
        LabelTotal->setText(Decimales(neto));
}

// A withholding typed by the user: only the total follows it. The Ret. Fuente proposal
// is not made again, since it would replace the amount just typed.
void DialogCyG::Retencion_Confirmar()
{
    // With the lines closed there is no invoice to total, so a box losing the focus at that moment
    // changes nothing.
    if (FrameRegistro->isHidden()) return;
    RetencionesNumericas();
    MostrarTotal(ReglasCompra::ResumenImpuestos(Lineas()).total);
}

// Rebuilds the tax summary, the withholdings and the total from the lines on screen, after one is
// confirmed or deleted and after a stored invoice is loaded. MostrarTotal comes last because it
// reads the withholdings from their boxes.
void DialogCyG::CalcularTotalesImpuestos()
{
    const ReglasCompra::Resumen resumen = ReglasCompra::ResumenImpuestos(Lineas());

    modTabla::LimpiarTabla(TablaImpuestos);
    TablaImpuestos->setCols(3);
    TablaImpuestos->setTextMatrix(0, 0, QStringLiteral("Impuesto"));
    TablaImpuestos->setTextMatrix(0, 1, QStringLiteral("Base Impuesto"));
    TablaImpuestos->setTextMatrix(0, 2, QStringLiteral("Valor Impuesto"));
    TablaImpuestos->setColWidth(0, 1500);
    TablaImpuestos->setColWidth(1, 1500);
    // Each text is one row of the summary, with tabs between its three cells: name, base and tax.
    QStringList filas;
    for (const ReglasCompra::EntradaImpuesto& e : resumen.entradas)
        filas << QStringLiteral("Total ") + e.nombre + QLatin1Char('\t') + Decimales(e.base) + QLatin1Char('\t') +
                     Decimales(e.impuesto);
    TablaImpuestos->AgregarFilas(filas);
    modTabla::FormatoTabla(TablaImpuestos, 8);
    TablaImpuestos->setRowHeight(0, 250);
    // Its three columns are read whole (a tax's value was cut at the window's opening size):
    // the grid takes the width they need, the retention boxes beside it what is left.
    TablaImpuestos->setMinimumWidth(TablaImpuestos->horizontalHeader()->length() + 2 * TablaImpuestos->frameWidth() +
                                    (TablaImpuestos->verticalHeader()->isVisible() ? TablaImpuestos->verticalHeader()->width() : 0));

    if (gRegimen.toUpper() == QLatin1String("COMUN")) {
        // The proposal is optional. When there is one it replaces what the box holds, as the
        // taxable base changes with the lines; when there is none the box keeps its amount.
        if (const auto rete = ReglasCompra::ReteFuentePropuesta(gRegimen, tercero.regimen, resumen.baseGravable,
                                                                tercero.PorcentajeRteFte))
            txtReteFuente->setText(vb::FormatNumber(*rete, 0));
        RetencionesNumericas();
        TablaImpuestos->show();
        for (QWidget* w : {static_cast<QWidget*>(txtReteFuente), static_cast<QWidget*>(txtReteICA),
                           static_cast<QWidget*>(lblReteFuente), static_cast<QWidget*>(lblReteICA)})
            w->show();
    } else {
        // Outside COMUN the withholdings are set to 0 as well as hidden, because MostrarTotal and
        // GrabarCompra read the boxes whether they are visible or not.
        txtReteFuente->setText(QStringLiteral("0"));
        txtReteICA->setText(QStringLiteral("0"));
        for (QWidget* w : {static_cast<QWidget*>(txtReteFuente), static_cast<QWidget*>(txtReteICA),
                           static_cast<QWidget*>(lblReteFuente), static_cast<QWidget*>(lblReteICA)})
            w->hide();
        TablaImpuestos->hide();
    }
    MostrarTotal(resumen.total);
}

void DialogCyG::CargarFacturaRegistrada(const QString& idFactura)
{
    const QList<TipoLineaCompra> lineas = DAO_ComanCyG().getDetalleFacturaProveedor(idFactura, tercero.idTercero);
    // No stored lines, or a first one without a name, means a new invoice: the grid keeps its
    // blank line and entry goes on as usual.
    if (lineas.isEmpty() || lineas.first().NombreProducto.isEmpty()) return;
    double fuente = 0, ica = 0;
    // Only the header is kept, so that the stored lines start at row 1 with no blank one before
    // them.
    TablaFactura->setRows(1);
    for (const TipoLineaCompra& t : lineas) {
        // Withholdings come back among the lines, recognised by name in any case of letters. They
        // go to their boxes and not to the grid; otherwise they would enter the document both as a
        // line and as a withholding. A stored total of -2500 becomes 2500, since MostrarTotal
        // subtracts a positive amount.
        if (t.NombreProducto.compare(QLatin1String("Retencion Fuente"), Qt::CaseInsensitive) == 0) {
            fuente = std::abs(t.Total);
            continue;
        }
        if (t.NombreProducto.compare(QLatin1String("Retencion ICA"), Qt::CaseInsensitive) == 0) {
            ica = std::abs(t.Total);
            continue;
        }
        ReglasCompra::Linea l;
        l.Nombre = t.NombreProducto;
        l.Medida = t.Medida;
        l.Cantidad = vb::CStr(t.Cantidad);
        l.Impuesto = t.ImpX;
        l.VrImp = t.NombreImpuesto;
        l.Base = vb::CStr(t.Base);
        l.Total = vb::CStr(t.Total);
        l.ImpX = t.ImpuestoTasa ? QStringLiteral("True") : QStringLiteral("False");
        l.VrUnitario = vb::CStr(t.Costo);
        l.Codigo = t.CodigoAB;
        l.CodigoC = t.CodigoC;
        // The row is added first, because EscribirLinea writes into a row that has to exist.
        TablaFactura->setRows(TablaFactura->Rows() + 1);
        EscribirLinea(TablaFactura->Rows() - 1, l);
    }
    TablaFactura->setRows(TablaFactura->Rows() + 1);  // the line the user types next
    modTabla::FormatoTabla(TablaFactura, 8);
    CalcularTotalesImpuestos();
    // The stored amounts are written after the recalculation, which would replace them with its
    // own proposal or with 0. A withholding that was not stored leaves the box as the
    // recalculation set it.
    if (fuente != 0) txtReteFuente->setText(vb::FormatNumber(fuente, 0));
    if (ica != 0) txtReteICA->setText(vb::FormatNumber(ica, 0));
}

// ---------------------------------------------------------------- saving

bool DialogCyG::GrabarCompra()
{
    if (TextIdFactura->Text().isEmpty()) {
        Mensaje(QStringLiteral("Debe escribir un numero de factura"), ui::vbExclamation);
        return false;
    }
    DocumentoCompra d;
    d.tercero = tercero;
    d.especie = especie;
    d.idFactura = TextIdFactura->Text();
    d.lineas = Lineas();
    // The boxes are put in order before they are read, so the document takes the same amounts that
    // the screen shows.
    RetencionesNumericas();
    d.reteFuente = ReglasCompra::Numero(txtReteFuente->Text()).value_or(0);
    d.reteIca = ReglasCompra::Numero(txtReteICA->Text()).value_or(0);
    double monto = 0;
    try {
        // Grabar receives the same permission that let TextIdFactura_KeyPress open a registered
        // invoice. If it throws, the form keeps all that was typed and the user can try again.
        monto = GrabacionCompra::Grabar(d, Puede(QStringLiteral("Modificar Compras y Gastos")));
    } catch (const vb::Error& e) {
        Mensaje(QStringLiteral("No se grabó la compra: ") + e.Description(), ui::vbExclamation);
        return false;
    }
    tercero = d.tercero;
    // The question appears only when the purchase has an amount other than 0 and the setting asks
    // for receipts; the tests before it keep the message from opening otherwise.
    if (monto != 0 && gImprimirNotificacionesCompras &&
        Mensaje(QStringLiteral("Registro de compra correcto\n\rDesea imprimir un recibo de compra"), ui::vbYesNo) ==
            ui::vbYes) {
        // The purchase is already stored at this point, so a printing error is only reported.
        // Returning false for it would leave the form open as if nothing had been saved.
        try {
            imprimir().ReciboCompra(d.idFactura, tercero.idTercero, false);
        } catch (const vb::Error& e) {
            Mensaje(e.Description(), ui::vbExclamation);
        }
    }
    return true;
}

void DialogCyG::CmdGrabarSeguir_Click()
{
    // A failed save leaves the form untouched. After a good one the first payment kind gets the
    // focus but is not checked: the supplier step waits for a real click.
    if (!GrabarCompra()) return;
    NuevoRegistro();
    OptionEspecie[0]->setFocus();
}

void DialogCyG::CommandGrabarSalir_Click()
{
    // The window stays open when saving fails. Otherwise close() passes through done(), so the
    // next opening starts from a blank form.
    if (GrabarCompra()) close();
}

void DialogCyG::CommandRegistrarInsumo_Click()
{
    // registrarInsumo may be unset, so it is tested before the call, and the user is told that the
    // option is not available.
    if (registrarInsumo)
        registrarInsumo();
    else
        ModuleMsg::MsgAlerta(QStringLiteral("Opción no disponible"));
}

void DialogCyG::cmdTraslados_Click()
{
    // The purchase under way is neither passed to that window nor reset here.
    FrmCyG::instance()->exec();
}
