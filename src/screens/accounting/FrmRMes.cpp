/*
 * Runs an accounting screen with four jobs: three statements shown in one grid, a monthly close, a
 * preview of documents as debit and credit rows, and a registry of third parties. The constructor
 * builds the widgets and then fills them, and database work runs inside Ejecutar, which turns an
 * exception into a message and a false result. ModoConsulta, set from the menu, picks the reader
 * that BuscarFactura runs. In the registry, IndiceCampo follows the box last focused or changed
 * and decides what a click on the shared result grid means, while ModoTercero decides whether
 * saving adds a party or modifies the loaded one.
 */
#include "FrmRMes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "data/accounting/DAO_Konta.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ControlPanelXP.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/MedidaTexto.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesListas.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/purchasing/DAO_CxPg.h"
#include "DialogEgresos.h"
#include "widgets/reportgrid/FlexGridReport.h"

using ui::Px;
using ui::RectTw;
using ui::Tw;

namespace {

// Marks a registry box that was left blank. Txt1_LostFocus writes it, Txt1_GotFocus strips it
// again, and GrabarTercero stores it as the text of an empty field, except in the date boxes,
// where it means that no date was given.
const QString kNoDefinido = QStringLiteral("No Definido");
// Placeholder of the three date boxes. Its length of 8 matters: Txt1_Change recognises a digit
// typed in front of it because the text then has 9 characters.
const QString kFechaVacia = QStringLiteral("dd/mm/aa");
// Value of ModoTercero while a party picked from the grid is loaded. With any other value
// GrabarTercero adds a new record.
const QString kEdicion = QStringLiteral("Edicion");
constexpr int kMaxResultados = 25;
// The registry's design position, below the screen's designed client area.
constexpr int kTopTercero = 15480;
// Vertical position, in twips, that Cmd_Click gives the registry group after "Grabar y Salir" and
// "Borrar y Salir".
constexpr int kTopTerceroSalir = 13000;
constexpr int kAltoTercero = 8640;  // its rows a finger high
// The statement grid, under the month and year boxes (each a finger high) and its title.
constexpr int kTopConsulta = 2040;

// Boxes 9, 10 and 11 of Txt1 hold the birth, entry and retirement dates. The same three indexes
// are written as 9 + k in GrabarTercero, so both places change together.
bool EsFecha(int i) { return i >= 9 && i <= 11; }

// A document number typed for a sales invoice or a cash receipt: false when it is not
// numeric (nothing happens then); `enRango` false when it lies past 32 bits.
bool NumeroDocumento(const QString& texto, qint32& numero, bool& enRango)
{
    if (!vb::IsNumeric(texto)) return false;
    const double valor = vb::CDbl(texto);
    // The range is tested on the double before CLng runs. "3000000000" is numeric but above
    // 2147483647, so numero becomes 0 and enRango false; FacturaVenta and ReciboCaja then skip the
    // lookup and end in their not-found message.
    enRango = std::abs(valor) <= double(std::numeric_limits<qint32>::max());
    numero = enRango ? vb::CLng(texto) : 0;
    return true;
}

// Text for a grid cell, without decimals. The cents are gone from what the grid holds, so a value
// read back from a cell is not the exact amount.
QString Monto(double valor)
{
    return vb::FormatNumber(valor, 0);
}

// Leaves neither button of a pair chosen. Qt ignores setChecked(false) on the checked button of an
// exclusive group, so exclusivity is lifted from both first, and restored only once both are off.
void LimpiarGrupo(QRadioButton* const par[2])
{
    for (int i = 0; i < 2; ++i) par[i]->setAutoExclusive(false);
    for (int i = 0; i < 2; ++i) par[i]->setChecked(false);
    for (int i = 0; i < 2; ++i) par[i]->setAutoExclusive(true);
}

// Selects the button whose stored word matches, whatever its case. A value that is neither word,
// an empty one included, clears the pair, so the choice of the party loaded before does not stay
// on screen.
void ElegirEnGrupo(QRadioButton* const par[2], const QString& valor, const QString& primero, const QString& segundo)
{
    if (valor.compare(primero, Qt::CaseInsensitive) == 0)
        par[0]->setChecked(true);
    else if (valor.compare(segundo, Qt::CaseInsensitive) == 0)
        par[1]->setChecked(true);
    else
        LimpiarGrupo(par);
}

// A null date gives an empty box. 30/12/1899, the zero date of OLE automation, shows the
// placeholder instead of a real day. Other dates come out as 8 characters, such as 05/03/24, a
// length that Txt1_Change leaves untouched.
QString TextoFecha(const QVariant& v)
{
    if (v.isNull()) return QString();
    const QDate d = v.toDate();
    if (d == QDate(1899, 12, 30)) return kFechaVacia;
    return d.toString(QStringLiteral("dd/MM/yy"));
}

}  // namespace

FrmRMes* FrmRMes::instance()
{
    return ui::InstanciaGlobal<FrmRMes>();
}

// The order matters: Form_Load fills and focuses widgets that construir creates, and it reads the
// supplier list through m_terceros, which the initialiser list has already set up.
FrmRMes::FrmRMes(QWidget* parent)
    : QWidget(parent), m_konta(std::make_unique<DAO_Konta>()), m_terceros(std::make_unique<DAO_Terceros>())
{
    construir();
    Form_Load();
}

// Defined here, where both DAO headers are included, because a unique_ptr can only destroy a
// complete type.
FrmRMes::~FrmRMes() = default;

void FrmRMes::construir()
{
    setWindowTitle(QStringLiteral("Movimiento Contable"));
    setWindowIcon(QApplication::windowIcon());
    resize(Px(15240), Px(9135));

    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    menuBar = new QMenuBar(this);
    capas->setMenuBar(menuBar);
    mnuInformes = menuBar->addMenu(QStringLiteral("&Informes"));
    mnuFacturaVenta = mnuInformes->addAction(QStringLiteral("&Factura de venta"));
    mnuReciboCaja = mnuInformes->addAction(QStringLiteral("&Recibo de Caja"));
    mnuComprobanteEgreso = mnuInformes->addAction(QStringLiteral("&Comprobante de Egreso"));
    mnuFacturaCompra = mnuInformes->addAction(QStringLiteral("&Factura de Compra"));
    mnuGenerarTabla = menuBar->addMenu(QStringLiteral("&Generar Tabla"));
    mnuTablaSiigo = mnuGenerarTabla->addAction(QStringLiteral("&Siigo"));  // no action in this system
    mnuCierreMensual = menuBar->addAction(QStringLiteral("&Cierre Mensual"));
    mnuEgreso = menuBar->addAction(QStringLiteral("&Registro de Egreso"));
    // The way out a finger takes, at the right end of the menu bar, in view however the
    // client area is scrolled: as closing the window.
    cmdSalir = new BtnGeneral(3, QString(), menuBar);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    menuBar->setCornerWidget(cmdSalir, Qt::TopRightCorner);
    connect(cmdSalir, &BtnGeneral::Click, this, &QWidget::close);
    // The numbers are the document modes: 0 sales invoice, 1 purchase invoice, 2 expense voucher,
    // 3 cash receipt. They do not follow the order of the menu; they index kTitulos in
    // ElegirDocumento and select the reader in BuscarFactura, so the three places must agree.
    connect(mnuFacturaVenta, &QAction::triggered, this, [this] { ElegirDocumento(0); });
    connect(mnuReciboCaja, &QAction::triggered, this, [this] { ElegirDocumento(3); });
    connect(mnuComprobanteEgreso, &QAction::triggered, this, [this] { ElegirDocumento(2); });
    connect(mnuFacturaCompra, &QAction::triggered, this, [this] { ElegirDocumento(1); });
    connect(mnuCierreMensual, &QAction::triggered, this, [this] { CierreMensual(); });
    // exec() is modal: this call returns only when the expense dialog is closed.
    connect(mnuEgreso, &QAction::triggered, this, [] { DialogEgresos::instance()->exec(); });

    // The client area scrolls: the registry panel lies below the designed area.
    areaCliente = new QScrollArea(this);
    // The canvas keeps the size that construir and Ubicar give it. If the scroll area resized it
    // to the viewport, the registry at 15480 twips would fall outside the reachable area.
    areaCliente->setWidgetResizable(false);
    areaCliente->setFrameShape(QFrame::NoFrame);
    capas->addWidget(areaCliente);
    // Created without a parent because setWidget below hands ownership to the scroll area.
    lienzo = new QWidget;
    lienzo->setAutoFillBackground(true);
    QPalette fondo = lienzo->palette();
    fondo.setColor(QPalette::Window, Qt::white);
    lienzo->setPalette(fondo);
    areaCliente->setWidget(lienzo);

    // The registry first: its controls lead the tab order.
    construirTercero();
    // AltoLienzo reads the height of FrmTercero, so this cannot come before construirTercero.
    lienzo->resize(Px(15240), AltoLienzo());

    frmComprobantes = new QWidget(lienzo);
    frmComprobantes->setGeometry(RectTw(120, 0, 12615, 7575));
    // Hidden only until the first resize event: Ubicar makes the panel visible and gives it its
    // real size.
    frmComprobantes->setVisible(false);
    auto* lblMes = new QLabel(QStringLiteral("Mes"), frmComprobantes);
    lblMes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblMes->setGeometry(RectTw(120, 285, 1095, 255));
    auto* lblAnio = new QLabel(QStringLiteral("Año"), frmComprobantes);
    lblAnio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAnio->setGeometry(RectTw(120, 780, 1095, 600));  // beside the year's box, centred
    cboMes = new QComboBox(frmComprobantes);
    cboMes->setObjectName(QStringLiteral("cboMes"));
    cboMes->setEditable(true);
    // Text typed into the box is not added to the list of months. This keeps the item positions
    // fixed, and MostrarEstado depends on them: the month number is the position plus one, so
    // position 2 is month 3.
    cboMes->setInsertPolicy(QComboBox::NoInsert);
    cboMes->setGeometry(RectTw(1320, 120, 1500, 600));
    ui::ListaTactil(cboMes);
    txtAnio = new TextValidador(frmComprobantes);
    txtAnio->setObjectName(QStringLiteral("txtAnio"));
    txtAnio->setCaption(QStringLiteral("Año"));
    txtAnio->setTipo(3);
    txtAnio->setTecladoEntero(true);  // a year: the keypad without ","
    txtAnio->setGeometry(RectTw(1320, 780, 1500, 600));
    ui::CajaTactil(txtAnio);
    cmdPyG = new BtnGeneral(4, QStringLiteral("Estado de Resultado"), frmComprobantes);
    cmdPyG->setGeometry(RectTw(2880, 240, 1575, 855));
    cmdBalanceGeneral = new BtnGeneral(4, QStringLiteral("Balance General"), frmComprobantes);
    cmdBalanceGeneral->setGeometry(RectTw(4680, 240, 1575, 855));
    cmdBalancePrueba = new BtnGeneral(4, QStringLiteral("Balance de Prueba"), frmComprobantes);
    cmdBalancePrueba->setGeometry(RectTw(6480, 240, 1575, 855));
    // The argument is the statement: 0 trial balance, 1 general balance, and any other value the
    // income statement, which is the default branch of MostrarEstado.
    connect(cmdPyG, &BtnGeneral::Click, this, [this] { MostrarEstado(2); });
    connect(cmdBalanceGeneral, &BtnGeneral::Click, this, [this] { MostrarEstado(1); });
    connect(cmdBalancePrueba, &BtnGeneral::Click, this, [this] { MostrarEstado(0); });
    lblTituloConsulta = new QLabel(frmComprobantes);
    lblTituloConsulta->setFont(QFont(QStringLiteral("MS Sans Serif"), 13));
    lblTituloConsulta->setGeometry(RectTw(120, kTopConsulta - 600, 7815, 375));
    msgPrincipal = new FlexGridReport(frmComprobantes);
    msgPrincipal->setObjectName(QStringLiteral("msgPrincipal"));
    msgPrincipal->setFiltro(false);
    msgPrincipal->setGeometry(RectTw(120, kTopConsulta, 6255, 5535));

    // The statement header sits to the right of the buttons, over the statements panel.
    Label2 = new QLabel(lienzo);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label2->setGeometry(RectTw(8280, 500, 6840, 1215));
    Label2->setVisible(false);

    construirFactura();

    cpxCierre = new ControlPanelXP(lienzo);
    cpxCierre->setCaption(QStringLiteral("Cierre"));
    cpxCierre->setGeometry(RectTw(6240, 1680, 7935, 1335));
    ProgressBar1 = new QProgressBar(cpxCierre);
    ProgressBar1->setGeometry(RectTw(240, 600, 7455, 375));
    cpxCierre->setVisible(false);
}

void FrmRMes::construirFactura()
{
    cxpFactura = new ControlPanelXP(lienzo);
    cxpFactura->setGeometry(RectTw(5880, 5160, 9375, 7575));
    cxpFactura->setVisible(false);
    // The panel's expand control serves as its close button. The handler hides the panel but
    // reports and keeps it open, because PrepararPanelFactura only makes it visible again and does
    // not unfold it.
    connect(cxpFactura, &ControlPanelXP::Expand, this, [this](bool& abierto) {
        cxpFactura->setVisible(false);
        abierto = true;
        cxpFactura->setPanelOpen(true);
    });
    lblGeneral = new QLabel(QStringLiteral("Numero de Factura"), cxpFactura);
    lblGeneral->setGeometry(RectTw(240, 480, 1800, 315));
    txtNumeroFactura = new QLineEdit(cxpFactura);
    txtNumeroFactura->setObjectName(QStringLiteral("txtNumeroFactura"));
    txtNumeroFactura->setGeometry(RectTw(2040, 480, 1800, 315));
    txtProveedorCompra = new TextSearch(cxpFactura);
    txtProveedorCompra->setCaption(QStringLiteral("Nombre del proveedor"));
    txtProveedorCompra->setGeometry(RectTw(3960, 480, 3600, 315));
    connect(txtProveedorCompra, &TextSearch::SelectOption, this, [this](const QStringList& fila) {
        // The first cell of a result row is the supplier's id. A row that is empty or has no
        // number there is ignored, so CLng receives numeric text only.
        if (!fila.isEmpty() && vb::IsNumeric(fila.first())) ElegirProveedor(vb::CLng(fila.first()));
    });
    cmdBuscarFactura = new BtnGeneral(4, QStringLiteral("Buscar"), cxpFactura);
    cmdBuscarFactura->setGeometry(RectTw(7680, 360, 1455, 615));
    connect(cmdBuscarFactura, &BtnGeneral::Click, this, [this] { BuscarFactura(); });
    fgrConsultaFactura = new FlexGridReport(cxpFactura);
    fgrConsultaFactura->setObjectName(QStringLiteral("fgrConsultaFactura"));
    fgrConsultaFactura->setFiltro(false);
    fgrConsultaFactura->setGeometry(RectTw(120, 1080, 9135, 6375));
    // The number's and the supplier's boxes a finger high; the grid under them gives up
    // the room, so that the panel keeps its place and size.
    const int crece = ui::CajasTactilesEnSitio({txtNumeroFactura, txtProveedorCompra});
    fgrConsultaFactura->resize(fgrConsultaFactura->width(), fgrConsultaFactura->height() - crece);
    txtProveedorCompra->raise();  // its result list opens over the grid
}

void FrmRMes::construirTercero()
{
    // Every control a finger hits is a finger high (600 twips), one row of them under
    // another; each label ends before its box begins and takes its whole caption.
    FrmTercero = new QGroupBox(QStringLiteral("Registro Unico de Tercero"), lienzo);
    FrmTercero->setGeometry(RectTw(720, kTopTercero, 14535, kAltoTercero));

    auto* roles = new QFrame(FrmTercero);
    // The five role boxes sit in a frame of their own and are created from right to left; the list
    // at the end of this method repeats that order for the Tab key.
    roles->setGeometry(RectTw(240, 1800, 9840, 600));
    Chk5 = new QCheckBox(QStringLiteral("Otro"), roles);
    Chk5->setGeometry(RectTw(7680, 0, 1875, 600));
    Chk4 = new QCheckBox(QStringLiteral("Socio"), roles);
    Chk4->setGeometry(RectTw(5760, 0, 1875, 600));
    Chk3 = new QCheckBox(QStringLiteral("Empleado"), roles);
    Chk3->setGeometry(RectTw(3840, 0, 1875, 600));
    Chk2 = new QCheckBox(QStringLiteral("Cliente"), roles);
    Chk2->setGeometry(RectTw(1920, 0, 1875, 600));
    Chk1 = new QCheckBox(QStringLiteral("Proveedor"), roles);
    Chk1->setGeometry(RectTw(0, 0, 1875, 600));

    static const char* const kCaptions[4] = {"Grabar y Seguir", "Grabar y Salir", "Borrar y Salir", "Borrar y Seguir"};
    QFont negrita(QStringLiteral("Arial"));
    negrita.setPointSizeF(9.75);
    negrita.setBold(true);
    // Commands are created from 3 down to 0, and each lambda copies its own i. The left edge is
    // 120 + i * 2520, which gives 120, 2640, 5160 and 7680; with a width of 2415 the last one ends
    // at 10095, just before the result grid at 10200.
    for (int i = 3; i >= 0; --i) {
        Cmd[i] = new QPushButton(QString::fromLatin1(kCaptions[i]), FrmTercero);
        Cmd[i]->setFont(negrita);
        Cmd[i]->setGeometry(RectTw(120 + i * 2520, 7800, 2415, 600));
        // Lets eventFilter colour the focused command and record its index.
        Cmd[i]->installEventFilter(this);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }

    // The four option groups side by side, two rows each.
    auto* documento = new QFrame(FrmTercero);
    // Each pair of radio buttons has its own frame because Qt applies auto-exclusion among buttons
    // with the same parent. In one common frame, choosing "Nit" would clear the choice of person
    // and of tax regime.
    documento->setGeometry(RectTw(240, 2520, 1440, 1320));
    Option1[0] = new QRadioButton(QStringLiteral("Cedula"), documento);
    Option1[0]->setGeometry(RectTw(0, 0, 1440, 600));
    Option1[1] = new QRadioButton(QStringLiteral("Nit"), documento);
    Option1[1]->setGeometry(RectTw(0, 720, 1440, 600));
    auto* persona = new QFrame(FrmTercero);
    persona->setGeometry(RectTw(1800, 2520, 2280, 1320));
    Option2[0] = new QRadioButton(QStringLiteral("Persona Natural"), persona);
    Option2[0]->setGeometry(RectTw(0, 0, 2280, 600));
    Option2[1] = new QRadioButton(QStringLiteral("Persona Juridica"), persona);
    Option2[1]->setGeometry(RectTw(0, 720, 2280, 600));
    auto* impuestos = new QFrame(FrmTercero);
    impuestos->setGeometry(RectTw(4200, 2520, 2640, 1320));
    Check4 = new QCheckBox(QStringLiteral("Gran Contribuyente"), impuestos);
    Check4->setGeometry(RectTw(0, 0, 2640, 600));
    Check5 = new QCheckBox(QStringLiteral("Autorretenedor"), impuestos);
    Check5->setGeometry(RectTw(0, 720, 2640, 600));
    auto* regimen = new QFrame(FrmTercero);
    regimen->setGeometry(RectTw(6960, 2520, 3120, 1320));
    Option3[0] = new QRadioButton(QStringLiteral("Regimen Común"), regimen);
    Option3[0]->setGeometry(RectTw(0, 0, 3120, 600));
    Option3[1] = new QRadioButton(QStringLiteral("Regimen Simplificado"), regimen);
    Option3[1]->setGeometry(RectTw(0, 720, 3120, 600));

    struct Caja {
        const char* etiqueta;
        int lx, lw;        // the label's left and width; it stands on the box's row
        int x, y, w, h;
    };
    // The row number is the box index used all over the registry: 0 name, 1 document, 4 city, 8
    // blood type, 9 to 11 dates, 12 comments. Inserting or reordering a row means changing those
    // indexes in the handlers, in CargarTercero and in GrabarTercero.
    static const Caja kCajas[13] = {
        {"Nombre Completo", 240, 2040, 2400, 360, 6015, 600},
        {"Documento Numero", 240, 2040, 2400, 1080, 2055, 600},
        {"Representante Legal", 240, 2040, 2400, 3960, 5400, 600},
        {"Dirección", 240, 2040, 2400, 4680, 3000, 600},
        {"Ciudad", 5520, 720, 6360, 4680, 1440, 600},
        {"Telefono", 240, 2040, 2400, 5400, 1695, 600},
        {"Telefono", 4200, 840, 5160, 5400, 1695, 600},
        {"Mail", 6960, 480, 7560, 5400, 2520, 600},
        {"Tipo de Sangre", 240, 2040, 2400, 6120, 900, 600},
        {"Fecha de Nacimiento", 3420, 2040, 5580, 6120, 1320, 600},
        {"Fecha de Ingreso", 7020, 1800, 8940, 6120, 1140, 600},
        {"Fecha de Retiro", 7020, 1800, 8940, 6840, 1140, 600},
        {nullptr, 0, 0, 240, 6840, 6660, 735}};
    // Creation order is tab order: boxes 0 to 8, then 10, 9, 12, 11.
    static const int kOrden[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 12, 11};
    for (int k = 0; k < 13; ++k) {
        const int i = kOrden[k];
        const Caja& c = kCajas[i];
        // The last row, the comments box, has no caption and gets no label.
        if (c.etiqueta) {
            auto* etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), FrmTercero);
            etiqueta->setGeometry(RectTw(c.lx, c.y, c.lw, 600));
        }
        Txt1[i] = new QLineEdit(FrmTercero);
        Txt1[i]->setObjectName(QStringLiteral("Txt1_%1").arg(i));
        Txt1[i]->setGeometry(RectTw(c.x, c.y, c.w, c.h));
        // The placeholder goes in before textChanged is connected. Afterwards it would call
        // Txt1_Change, which uses FlexTercero, and that grid is created only further down.
        if (EsFecha(i)) Txt1[i]->setText(kFechaVacia);
        Txt1[i]->installEventFilter(this);
        connect(Txt1[i], &QLineEdit::textChanged, this, [this, i] { Txt1_Change(i); });
    }

    // Beside the legal representative's and the address' rows.
    auto* sucursales = new QGroupBox(QStringLiteral("Sucursales y Agencias"), FrmTercero);
    sucursales->setGeometry(RectTw(7920, 3840, 2160, 1440));
    Check6 = new QCheckBox(QStringLiteral("Si"), sucursales);
    Check6->setGeometry(RectTw(240, 480, 1440, 600));

    // One grid serves two searches: parties with name and document in two columns, and cities in a
    // single column. Txt1_GotFocus switches the column count.
    FlexTercero = new QTableWidget(0, 2, FrmTercero);
    FlexTercero->setObjectName(QStringLiteral("FlexTercero"));
    FlexTercero->setGeometry(RectTw(10200, 240, 4215, kAltoTercero - 480));
    FlexTercero->horizontalHeader()->setVisible(false);
    FlexTercero->verticalHeader()->setVisible(false);
    FlexTercero->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexTercero->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A row is touched to load its party: a finger high, and a name longer than its column
    // goes on over a second line of the row instead of being cut.
    FlexTercero->verticalHeader()->setMinimumSectionSize(ui::kLadoTactil);
    FlexTercero->verticalHeader()->setDefaultSectionSize(ui::kLadoTactil);
    FlexTercero->setWordWrap(true);
    FlexTercero->setTextElideMode(Qt::ElideNone);
    FlexTercero->setVisible(false);
    connect(FlexTercero, &QTableWidget::cellClicked, this, [this](int f, int c) { FlexTercero_Click(f, c); });

    // The tab order of the design: roles (Otro first), the four commands from the last,
    // the option groups and tax boxes, the text boxes, and "Si" at the end.
    QList<QWidget*> orden{Chk5, Chk4, Chk3, Chk2, Chk1, Cmd[3], Cmd[2], Cmd[1], Cmd[0],
                          Option1[0], Option1[1], Option2[0], Option2[1], Check4, Check5, Option3[0], Option3[1]};
    for (int i : kOrden) orden << Txt1[i];
    orden << Check6;
    // Chains each widget to the one before it in the list, so a new control has to be placed in
    // the list to get its turn with the Tab key.
    for (int k = 1; k < orden.size(); ++k) QWidget::setTabOrder(orden[k - 1], orden[k]);
}

// ---------------------------------------------------------------- load, activation, resize

void FrmRMes::Form_Load()
{
    cxpFactura->setVisible(false);
    Utilidades::CargarMeses(cboMes);
    txtAnio->setText(QString::number(gFechaTrabajo.year()));
    // If the supplier list cannot be read, the user gets the message and the screen still opens;
    // the remaining column settings of the search box are then skipped.
    Ejecutar([this] {
        txtProveedorCompra->CargarRecordSet(m_terceros->ListaProveedores());
        txtProveedorCompra->setColumnaFiltro(1);
        txtProveedorCompra->setColumnaFiltro(2);
        txtProveedorCompra->setNumeroResultados(10);
        // The id and the kind hidden; the document's and the name's columns take the width
        // of their longest text, so that none is cut.
        txtProveedorCompra->setColWidth(0, 0);
        txtProveedorCompra->setColWidth(3, 0);
        txtProveedorCompra->setResaltarIgualQue(3, QStringLiteral("EMPLEADO"), 0x8080FF);
        txtProveedorCompra->setResaltarIgualQue(3, QStringLiteral("PROVEEDOR"), 0xFFFFFF);
    });
    cxpFactura->setVisible(false);
    Label2->setVisible(true);
    Label2->move(Label2->x(), Px(500));
    Label2->raise();
    Chk5->setFocus();
}

void FrmRMes::Form_Activate()
{
    // Going back as many days as the day of the month lands on the last day of the previous month:
    // 15 March 2024 minus 15 days is 29 February 2024. CargarEstadoResultados prints this date in
    // its header.
    mFechaCorte = gFechaTrabajo.addDays(-gFechaTrabajo.day());
    FlexTercero->setColumnWidth(0, Px(2000));
    FlexTercero->setColumnWidth(1, Px(1500));
    // The name takes what the document leaves of the grid.
    FlexTercero->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

bool FrmRMes::event(QEvent* evento)
{
    // Runs each time the window becomes active, not just the first time, so the cut-off date
    // follows a business date that changed in the meantime.
    if (evento->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(evento);
}

void FrmRMes::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    Ubicar();
}

void FrmRMes::Ubicar()
{
    // The layout is calculated in twips and converted back by RectTw. A window of 15240 by 9135
    // gives a panel of 15000 by 7635 and a grid of 14820 by 5355, leaving aside pixel rounding.
    const int ancho = Tw(width());
    const int alto = Tw(height());
    frmComprobantes->setVisible(true);
    // In a window lower than 1500 twips the difference is negative; abs keeps the height usable,
    // so 1000 gives 500. The widths are cut off at 0 instead.
    const int altoPanel = std::abs(alto - 0 - 1500);
    const int anchoPanel = std::max(ancho - 240, 0);
    frmComprobantes->setGeometry(RectTw(120, 0, anchoPanel, altoPanel));
    msgPrincipal->setGeometry(
        RectTw(120, kTopConsulta, std::max(anchoPanel - 180, 0), std::abs(altoPanel - kTopConsulta - 240)));
    msgPrincipal->Limpiar();
    lblTituloConsulta->resize(Px(std::max(ancho - 240, 0)), lblTituloConsulta->height());
    // The canvas is never narrower than the design or the viewport, and reaches down to the
    // registry or to the end of the statements panel, whichever is lower. The + 1 is there because
    // QRect::bottom() is the last row inside the rectangle.
    lienzo->resize(std::max(Px(15240), areaCliente->viewport()->width()),
                   std::max(AltoLienzo(), frmComprobantes->geometry().bottom() + 1));
}

// Down to the registry at its designed place, with a margin.
int FrmRMes::AltoLienzo() const
{
    // Uses the designed top, not the group's current position, so the canvas keeps its height when
    // Cmd_Click moves the group up.
    return Px(kTopTercero + 240) + FrmTercero->height();
}

template <typename F>
bool FrmRMes::Ejecutar(F&& paso)
{
    // Runs a step and reports whether it finished. The user has already seen the error when this
    // returns false, so a caller only has to stop or tidy up. Whatever the step did before
    // throwing stays done, which is why BuscarFactura removes partial rows itself.
    try {
        paso();
        return true;
    } catch (const std::exception& e) {
        // The cast gives null for an exception that is not a vb::Error, and then the text comes
        // from what(), read as UTF-8.
        const auto* error = dynamic_cast<const vb::Error*>(&e);
        Aviso(error ? error->Description() : QString::fromUtf8(e.what()));
        return false;
    }
}

// Returns void, which is what allows the methods of this class to leave with "return Aviso(...)"
// in a single statement.
void FrmRMes::Aviso(const QString& texto)
{
    Utilidades::MostrarMensajePlataforma(texto, ui::vbExclamation, gNombreEstablecimiento);
}

// ---------------------------------------------------------------- statements

void FrmRMes::MostrarEstado(int cual)
{
    // Text typed into the month box that names no month reads as month 0: no rows.
    const int mes = cboMes->findText(cboMes->currentText(), Qt::MatchExactly) + 1;
    // The year is passed on as typed. Each loader checks it through LeerAnio before it queries
    // anything.
    const QString anio = txtAnio->Text();
    switch (cual) {
    case 0: CargarBalancePrueba(mes, anio); break;
    case 1: CargarBalanceGeneral(mes, anio); break;
    default: CargarEstadoResultados(mes, anio); break;
    }
}

namespace {

// The year typed: a whole number from 1 to 9999, or false.
bool LeerAnio(const QString& texto, int& anio)
{
    if (!vb::IsNumeric(texto)) return false;
    const double valor = vb::CDbl(texto);
    // Rejects fractions as well as values outside the range: 2024.5 differs from its floor, and 0
    // and 10000 are out of bounds. Only after this test does the conversion to int below hold the
    // exact value, and anio is left unchanged on every rejection.
    if (valor != std::floor(valor) || valor < 1 || valor > 9999) return false;
    anio = int(valor);
    return true;
}

}  // namespace

// The grid is touched only after the year is accepted and the query has succeeded, so a wrong year
// or a database error leaves the previous statement on screen. The other two loaders follow the
// same order.
void FrmRMes::CargarBalancePrueba(int mes, const QString& textoAnio)
{
    int anio = 0;
    if (!LeerAnio(textoAnio, anio)) return Aviso(QStringLiteral("Año no valido"));
    ado::Recordset rs;
    if (!Ejecutar([&] { rs = m_konta->BalancePrueba(mes, anio); })) return;
    msgPrincipal->CargarTabla(rs);
    msgPrincipal->FormatoTabla();
    // Must come before AjustarColumnasBalance, which measures the cell texts: the widths have to
    // fit the formatted amounts, not the raw values of the recordset.
    FormatearSaldos();
    AjustarColumnasBalance();
    Encabezado(QStringLiteral("Balance de Comprobacion "));
    lblTituloConsulta->setText(QStringLiteral("Balance de prueba al ") + gFechaTrabajoTexto);
}

void FrmRMes::CargarBalanceGeneral(int mes, const QString& textoAnio)
{
    int anio = 0;
    if (!LeerAnio(textoAnio, anio)) return Aviso(QStringLiteral("Año no valido"));
    ado::Recordset rs;
    if (!Ejecutar([&] { rs = m_konta->BalanceGeneral(mes, anio); })) return;
    msgPrincipal->CargarTabla(rs);
    // Fixed widths in twips for account, name and balance. Only the trial balance adapts its
    // columns to their contents.
    msgPrincipal->setColWidth(0, 1200);
    msgPrincipal->setColWidth(1, 4500);
    msgPrincipal->setColWidth(2, 2500);
    FormatearSaldos();
    Encabezado(QStringLiteral("Balance General de Contabilidad "));
    FormatearSaldos();
    lblTituloConsulta->setText(QStringLiteral("Balance general al ") + gFechaTrabajoTexto);
}

void FrmRMes::CargarEstadoResultados(int mes, const QString& textoAnio)
{
    int anio = 0;
    if (!LeerAnio(textoAnio, anio)) return Aviso(QStringLiteral("Año no valido"));
    ado::Recordset rs;
    if (!Ejecutar([&] { rs = m_konta->EstadoResultados(mes, anio); })) return;
    msgPrincipal->CargarTabla(rs);
    msgPrincipal->setColWidth(0, 1200);
    msgPrincipal->setColWidth(1, 4500);
    msgPrincipal->setColWidth(2, 2500);
    msgPrincipal->setColWidth(3, 2500);
    FormatearSaldos();
    // mFechaCorte is set in Form_Activate, so this header relies on the window having been
    // activated at least once.
    Encabezado(QStringLiteral("Estado de Resultados mes a mes de Contabilidad ") +
               vb::CStr(QVariant(mFechaCorte)));
    lblTituloConsulta->setText(QStringLiteral("Estado de Resultados al ") + gFechaTrabajoTexto);
}

void FrmRMes::FormatearSaldos()
{
    // Row 0 is the header and is skipped. In the inner loop column 0 is skipped too, because
    // account codes are numeric text: formatting would turn a code such as 110505 into an amount
    // with separators.
    for (int r = 1; r < msgPrincipal->rows(); ++r) {
        // Codes of one or two characters are the upper levels of the chart, so "1" and "11" get
        // the title style while "1105" does not.
        if (msgPrincipal->TextMatrix(r, 0).size() <= 2) msgPrincipal->Titulo1(r);
        for (int c = 1; c < msgPrincipal->Cols(); ++c) {
            const QString texto = msgPrincipal->TextMatrix(r, c);
            // Names are not numeric and stay as they are. Cells are rewritten in place, so the
            // grid keeps the rounded text and not the original value.
            if (vb::IsNumeric(texto)) msgPrincipal->setTextMatrix(r, c, Monto(vb::CDbl(texto)));
        }
    }
    msgPrincipal->setRedraw(true);
}

// The trial balance is read whole without scrolling sideways: the account and the amounts
// as wide as their texts (header included), the name the room left in the grid, at most
// its designed width and never less than its header.
void FrmRMes::AjustarColumnasBalance()
{
    constexpr int kAnchoNombre = 4500;  // twips
    // Widest text of a column over all its rows, starting at row 0 so that the header counts too,
    // converted to a grid column width.
    auto anchoDe = [this](int c) {
        double ancho = 0;
        for (int r = 0; r < msgPrincipal->rows(); ++r)
            ancho = std::max(ancho, MedidaTexto::AnchoTexto(msgPrincipal->TextMatrix(r, c)));
        return FlexGridReport::AnchoColumna(ancho);
    };
    int usado = 0;
    for (int c = 0; c < msgPrincipal->Cols(); ++c) {
        // Column 1, the name, is left out of the sum because it receives what the others leave.
        if (c == 1) continue;
        const int ancho = anchoDe(c);
        msgPrincipal->setColWidth(c, ancho);
        usado += ancho;
    }
    // With 12000 twips visible and 6000 used, 6000 are free and the name takes its limit of 4500.
    // With 8000 used it takes the 4000 left. With 11500 used only 500 remain, and the width of the
    // header text applies if that is larger.
    const int libre = Tw(msgPrincipal->TablaConsulta->viewport()->width()) - usado;
    const int minimo = FlexGridReport::AnchoColumna(msgPrincipal->TextMatrix(0, 1));
    msgPrincipal->setColWidth(1, std::max(minimo, std::min(libre, kAnchoNombre)));
}

void FrmRMes::Encabezado(const QString& estado)
{
    // The three statements share this label, so each load replaces the header of the one before.
    Label2->setText(gNombreEstablecimiento + QLatin1Char('\n') + gActividadEconomica + QLatin1Char('\n') + gNit +
                    QStringLiteral("  ") + gNumeroIdentificacion + QLatin1Char('\n') + estado);
}

// ---------------------------------------------------------------- monthly close

void FrmRMes::CierreMensual()
{
    // The progress callback below processes events while the close is running, so this method
    // could be entered again before it ends. The flag stops that, and the disabled menu entry
    // shows it to the user.
    if (m_cerrando) return;  // one close at a time
    m_cerrando = true;
    mnuCierreMensual->setEnabled(false);
    cpxCierre->move((lienzo->width() - cpxCierre->width()) / 2,
                    std::max(0, (areaCliente->viewport()->height() - cpxCierre->height()) / 2));
    cpxCierre->setVisible(true);
    cpxCierre->raise();
    // One step more than the month of the business date: in March the bar runs from 0 to 4.
    ProgressBar1->setRange(0, gFechaTrabajo.month() + 1);
    ProgressBar1->setValue(0);
    // Ejecutar catches the standard exceptions of the close, so the lines after it hide the panel,
    // enable the menu and release the flag after a failure as well as after a success.
    const bool hecho = Ejecutar([this] {
        m_konta->CierreMensual([this](int mes) {
            // The business date is read inside the close: the bar follows it.
            ProgressBar1->setMaximum(gFechaTrabajo.month() + 1);
            ProgressBar1->setValue(mes);
            // The screen repaints; the user's input waits until the close is done.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    cpxCierre->setVisible(false);
    mnuCierreMensual->setEnabled(true);
    m_cerrando = false;
    // After a failure the user sees two messages: the error itself, shown by Ejecutar, and then
    // the one below.
    if (hecho)
        ModuleMsg::MsgInformacion(QStringLiteral("Proceso completo"), QStringLiteral("Cierre Contabilidad"));
    else
        Aviso(QStringLiteral("El cierre mensual no se completó: los saldos iniciales quedan como estaban."));
}

// ---------------------------------------------------------------- document preview

void FrmRMes::PrepararPanelFactura()
{
    cxpFactura->move(Px(240), Px(120));
    cxpFactura->setVisible(true);
    cxpFactura->raise();
    txtNumeroFactura->setFocus();
    // Id 0 means that no supplier is chosen. It is reset whenever a document type is picked, so
    // FacturaCompra and ComprobanteEgreso cannot search with the supplier of an earlier query.
    ProveedorConsulta.idTercero = 0;
    txtNumeroFactura->clear();
    txtProveedorCompra->setText(QString());
    fgrConsultaFactura->Limpiar();
}

void FrmRMes::ElegirDocumento(qint32 modo)
{
    // Indexed by the mode without a check, so modo must lie between 0 and 3, as the four menu
    // entries pass it.
    static const char* const kTitulos[4] = {"Facturas de Venta", "Facturas de Compra", "Comprobande de Egreso",
                                            "Recibo de Caja"};
    PrepararPanelFactura();
    ModoConsulta = modo;
    // Only purchase invoices and expense vouchers are looked up by supplier and number together;
    // the other two need just the number.
    txtProveedorCompra->setVisible(modo == 1 || modo == 2);
    cxpFactura->setCaption(QString::fromLatin1(kTitulos[modo]));
}

void FrmRMes::ElegirProveedor(qint32 idTercero)
{
    // If the supplier cannot be loaded, the exception leaves before the assignment, and the
    // supplier chosen earlier stays in ProveedorConsulta.
    Ejecutar([&] {
        ProveedorConsulta = m_terceros->CargarTercero(idTercero);
        txtProveedorCompra->setText(ProveedorConsulta.Nombre);
    });
}

// Adds one entry to the preview. The cells are joined by tabs in the order of the header row
// written in BuscarFactura, so both must change together. Callers pass 0 on the side that does not
// apply.
void FrmRMes::AgregarFila(const QString& codigo, const QString& detalle, double debito, double credito,
                          const QString& fecha)
{
    const QString tab(QLatin1Char('\t'));
    fgrConsultaFactura->AddItem(codigo + tab + detalle + tab + (debito != 0 ? Monto(debito) : QStringLiteral("0")) +
                                tab + (credito != 0 ? Monto(credito) : QStringLiteral("0")) + tab + fecha);
}

void FrmRMes::BuscarFactura()
{
    fgrConsultaFactura->Limpiar();
    // The rows are dropped before the header is added, so the header becomes row 0. Each reader
    // only appends below it.
    fgrConsultaFactura->setRows(0);
    fgrConsultaFactura->setCols(5);
    fgrConsultaFactura->AddItem(QStringLiteral("Codigo\tDetalle\tDebito\tCredito\tFecha"));
    // A failure of a reader leaves the grid with its header only.
    const bool hecho = Ejecutar([this] {
        switch (ModoConsulta) {
        case 0: FacturaVenta(); break;
        case 1: FacturaCompra(); break;
        case 2: ComprobanteEgreso(); break;
        default: ReciboCaja(); break;
        }
    });
    // A reader can fail after adding some entries. Cutting back to one row keeps half a document
    // from looking like a complete one.
    if (!hecho) fgrConsultaFactura->setRows(1);
    fgrConsultaFactura->FormatoTabla();
    fgrConsultaFactura->setColWidth(QStringLiteral("Codigo"), 1500);
    fgrConsultaFactura->setColWidth(QStringLiteral("Detalle"), 3000);
    fgrConsultaFactura->setColWidth(QStringLiteral("Debito"), 1500);
    fgrConsultaFactura->setColWidth(QStringLiteral("Credito"), 1500);
    fgrConsultaFactura->setColWidth(QStringLiteral("Fecha"), 1500);
}

void FrmRMes::FacturaVenta()
{
    const QString texto = txtNumeroFactura->text();
    qint32 numero = 0;
    bool enRango = false;
    // Text that is not a number ends the search without a message; the grid then shows its header
    // alone.
    if (!NumeroDocumento(texto, numero, enRango)) return;
    fgrConsultaFactura->NombreArchivo = QStringLiteral("Factura de venta No. ") + texto;
    TipoFactura f;
    // For a number past 32 bits f stays as constructed, without lines, and the test below reports
    // the invoice as not found.
    if (enRango) {
        QString mesa;
        f = Dao_ConGen().getFactura(numero, mesa, QString());
    }
    // Element 0 of the lines is not a product: the loop starts at 1, and a list of one element or
    // none counts as no invoice.
    if (f.lineas.size() <= 1) return Aviso(QStringLiteral("No se encontro la factura"));
    // Sales are credited net of tax, since the taxes get entries of their own: a line with valor
    // 11900 and ImpVr 1900 is credited with 10000.
    for (int i = 1; i < f.lineas.size(); ++i)
        AgregarFila(QStringLiteral("414015001"), f.lineas[i].NombreProducto, 0, f.lineas[i].valor - f.lineas[i].ImpVr,
                    f.fecha);
    if (f.propina > 0) AgregarFila(QStringLiteral("237095001"), QStringLiteral("Propina"), 0, f.propina, f.fecha);
    // A first element without a name means that there are no taxes. The payments below use the
    // same convention.
    if (!f.impuestos.isEmpty() && !f.impuestos.first().Impuesto.isEmpty())
        for (const TipoImpuesto& i : f.impuestos) AgregarFila(QStringLiteral("240801001"), i.Impuesto, 0, i.Total, f.fecha);
    if (!f.pagos.isEmpty() && !f.pagos.first().nom.isEmpty())
        for (const TipoPagoFactura& p : f.pagos) {
            // The account follows from words inside the payment's name, tested in order:
            // "Efectivo" goes to 110505001, otherwise "Credito" to 220101001, and anything else to
            // 111005001, the account that the vouchers below call "Bancos". Payments are debits
            // here, opposite to the sales lines.
            const QString cuenta = p.nom.contains(QStringLiteral("Efectivo"))  ? QStringLiteral("110505001")
                                   : p.nom.contains(QStringLiteral("Credito")) ? QStringLiteral("220101001")
                                                                               : QStringLiteral("111005001");
            AgregarFila(cuenta, p.nom, p.val, 0, f.fecha);
        }
}

void FrmRMes::FacturaCompra()
{
    const QString texto = txtNumeroFactura->text();
    // The number alone does not identify a purchase: the query takes the supplier's id as well, so
    // one must have been picked from the list. Typing a name is not enough, because only
    // ElegirProveedor sets the id.
    if (ProveedorConsulta.idTercero == 0) return Aviso(QStringLiteral("Debe seleccionar un proveedor"));
    if (texto.isEmpty()) return Aviso(QStringLiteral("Debe escribir un numero de factura"));
    const TipoFacturaCompra f = Dao_ConGen().getFacturaCompra(texto, ProveedorConsulta.idTercero);
    fgrConsultaFactura->NombreArchivo =
        QStringLiteral("Factura de compra No. ") + texto + QStringLiteral(" de ") + ProveedorConsulta.Nombre;
    if (f.Lineas.size() <= 1) return Aviso(QStringLiteral("No se encontro la factura"));
    // The reverse of a sale: goods and taxes are debited and the payment is credited. As in
    // FacturaVenta, the first line is skipped. The date column stays empty for purchases.
    for (int i = 1; i < f.Lineas.size(); ++i)
        AgregarFila(QStringLiteral("140505001"), f.Lineas[i].NombreProducto, f.Lineas[i].Base, 0, QString());
    // The tax account is completed with the rounded Iva value, so 5 gives 240801005.
    if (!f.Impuestos.isEmpty() && !f.Impuestos.first().Impuesto.isEmpty())
        for (const TipoImpuesto& i : f.Impuestos)
            AgregarFila(QStringLiteral("24080100") + QString::number(qint64(std::llround(i.Iva))), i.Impuesto, i.Total,
                        0, QString());
    // Only the first payment is entered, unlike in FacturaVenta, which goes through the whole
    // list.
    if (!f.Pagos.isEmpty() && !f.Pagos.first().nom.isEmpty()) {
        const TipoPagoFactura& p = f.Pagos.first();
        // Here both spellings, with and without the accent, lead to the credit account 220101001.
        const QString cuenta = p.nom.contains(QStringLiteral("Efectivo")) ? QStringLiteral("110505001")
                               : (p.nom.contains(QStringLiteral("Crédito")) || p.nom.contains(QStringLiteral("Credito")))
                                   ? QStringLiteral("220101001")
                                   : QStringLiteral("111005001");
        AgregarFila(cuenta, p.nom, 0, p.val, QString());
    }
}

void FrmRMes::ComprobanteEgreso()
{
    const QString texto = txtNumeroFactura->text();
    if (ProveedorConsulta.idTercero == 0) return Aviso(QStringLiteral("Debe seleccionar un proveedor"));
    if (texto.isEmpty()) return Aviso(QStringLiteral("Debe escribir un numero de factura"));
    fgrConsultaFactura->NombreArchivo =
        QStringLiteral("Comprobante de Egreso Factura No. ") + texto + QStringLiteral(" de ") + ProveedorConsulta.Nombre;
    const TipoPagoCxPg p = DAO_CxPg().getPagoFacturaProveedor(ProveedorConsulta.idTercero, texto);
    // A value of 0 stands for "no payment found". The sign of a found payment is dropped: -50000
    // produces a debit of 50000 and a credit of 50000, so the two entries balance.
    if (p.valor == 0) return Aviso(QStringLiteral("No se encontro la factura"));
    const double monto = std::abs(p.valor);
    // The debt is debited with the date of the document, and the money leaves cash or bank with
    // the date of the payment.
    AgregarFila(QStringLiteral("220101001"), ProveedorConsulta.Nombre, monto, 0, p.Fecha);
    const bool efectivo = p.especie == QLatin1String("Efectivo");
    AgregarFila(efectivo ? QStringLiteral("110505001") : QStringLiteral("111005001"),
                efectivo ? QStringLiteral("Caja Principal") : QStringLiteral("Bancos"), 0, monto, p.fechaPago);
}

void FrmRMes::ReciboCaja()
{
    const QString texto = txtNumeroFactura->text();
    qint32 numero = 0;
    bool enRango = false;
    if (!NumeroDocumento(texto, numero, enRango)) return;
    fgrConsultaFactura->NombreArchivo = QStringLiteral("Recibo de Caja de Factura No. ") + texto;
    TipoPagoCxPg p;
    // Looked up by number alone, so the party's name comes from the payment found and not from
    // ProveedorConsulta.
    if (enRango) p = DAO_CxPg().getPagoFacturaCredito(numero);
    if (p.valor == 0) return Aviso(QStringLiteral("No se encontro el comprobante"));
    const double monto = std::abs(p.valor);
    // Mirror image of ComprobanteEgreso: the party's account is credited and cash or bank is
    // debited with the same amount.
    AgregarFila(QStringLiteral("220101001"), p.Nombre, 0, monto, p.Fecha);
    const bool efectivo = p.especie == QLatin1String("Efectivo");
    AgregarFila(efectivo ? QStringLiteral("110505001") : QStringLiteral("111005001"),
                efectivo ? QStringLiteral("Caja Principal") : QStringLiteral("Bancos"), monto, 0, p.fechaPago);
}

// ---------------------------------------------------------------- registry of third parties

bool FrmRMes::eventFilter(QObject* objeto, QEvent* evento)
{
    // Handles the focus and keys of the 13 boxes, then the focus of the four commands. Only Enter
    // is consumed; other events go on to the widget, so normal typing still works.
    for (int i = 0; i < 13; ++i) {
        if (objeto != Txt1[i]) continue;
        switch (evento->type()) {
        case QEvent::FocusIn: Txt1_GotFocus(i); break;
        case QEvent::FocusOut: Txt1_LostFocus(i); break;
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                // Enter goes to the next index, from box 12 to the first command, and so visits
                // the dates as 9, 10, 11, while Tab follows the order 10, 9, 12, 11. The index is
                // stored before setFocus because the focus handlers it triggers overwrite
                // IndiceCampo.
                IndiceCampo = qint16(i);
                (i < 12 ? static_cast<QWidget*>(Txt1[i + 1]) : Cmd[0])->setFocus();
                return true;
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // A key held down sends repeated releases; skipping them means one search per key
            // stroke instead of many.
            if (tecla->isAutoRepeat()) break;
            // The divide key of the numeric keypad.
            const bool divide = tecla->key() == Qt::Key_Slash && (tecla->modifiers() & Qt::KeypadModifier);
            // The keypad's slash is passed on as 111, the value that Txt1_KeyUp tests. The slash
            // of the main keyboard keeps its Qt code, 47, and does not start the completion of
            // dates.
            Txt1_KeyUp(i, divide ? 111 : tecla->key());
            break;
        }
        default: break;
        }
        return QWidget::eventFilter(objeto, evento);
    }
    for (int i = 0; i < 4; ++i) {
        if (objeto != Cmd[i]) continue;
        if (evento->type() == QEvent::FocusIn) {
            Cmd[i]->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
            // Commands and text boxes share IndiceCampo, so its values 0 to 3 can come from either
            // group.
            IndiceCampo = qint16(i);
        } else if (evento->type() == QEvent::FocusOut) {
            Cmd[i]->setStyleSheet(QString());
            IndiceCampo = qint16(i);
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmRMes::Txt1_GotFocus(int i)
{
    QLineEdit* caja = Txt1[i];
    caja->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
    IndiceCampo = qint16(i);
    // The marker is removed so that typing starts in a clean box. Only the ending is cut; text
    // standing before the marker is kept.
    if (caja->text().endsWith(kNoDefinido)) caja->setText(caja->text().chopped(kNoDefinido.size()));
    // Box 0 needs name and document side by side, because FlexTercero_Click loads a party by both.
    // Box 4 lists city names alone.
    if (i == 0) FlexTercero->setColumnCount(2);
    if (i == 4) FlexTercero->setColumnCount(1);
    // Puts the cursor in front of the placeholder. Txt1_Change depends on this: the first digit
    // must land before the "d" to replace the whole text.
    if (EsFecha(i)) caja->setCursorPosition(0);
}

void FrmRMes::Txt1_LostFocus(int i)
{
    Txt1[i]->setStyleSheet(QString());
    IndiceCampo = qint16(i);
    if (Txt1[i]->text().trimmed().isEmpty()) Txt1[i]->setText(kNoDefinido);
}

void FrmRMes::Txt1_Change(int i)
{
    QLineEdit* caja = Txt1[i];
    IndiceCampo = qint16(i);
    // Results belong to the text that produced them, so any change drops them, including one made
    // by code.
    FlexTercero->setRowCount(0);
    if (i == 0 || i == 1) {
        const QString mayusculas = caja->text().toUpper();
        // setText emits textChanged again and this method runs a second time inside the call. It
        // ends there because the text is then already in capitals.
        if (mayusculas != caja->text()) caja->setText(mayusculas);
        caja->setCursorPosition(caja->text().size());
    }
    // The marker is excluded so that leaving the box empty does not start a search for a city of
    // that name.
    if (i == 4 && caja->text() != kNoDefinido) BuscarMunicipio();
    if (EsFecha(i)) {
        // The first digit typed at the start of the placeholder replaces it.
        // "No Definido", written when the box is left empty, is kept.
        if (caja->text().size() > 8 && !caja->text().startsWith(QLatin1Char('d')) && caja->text() != kNoDefinido)
            caja->setText(caja->text().left(1));
        // Typing "12" gives "12/", and going on to "12/05" gives "12/05/", so a date needs only
        // its digits. Each setText here runs this method again, nested, with a length that no
        // longer matches.
        if (caja->text().trimmed().size() == 2) caja->setText(caja->text() + QLatin1Char('/'));
        if (caja->text().trimmed().size() == 5) caja->setText(caja->text() + QLatin1Char('/'));
    }
}

void FrmRMes::Txt1_KeyUp(int /*i*/, int tecla)
{
    // Works on the box recorded in IndiceCampo, not on the one passed in. Commands also write that
    // field, hence the range check.
    const int campo = IndiceCampo;
    if (campo < 0 || campo > 12) return;
    QLineEdit* caja = Txt1[campo];
    if (EsFecha(campo) && tecla == 111) {
        // "5//" becomes "05/"; "05/3//" becomes "05/03/"; a doubled "/" is dropped.
        if (caja->text().trimmed().size() == 3) caja->setText(QLatin1Char('0') + caja->text().left(1));
        if (caja->text().trimmed().size() == 6)
            caja->setText(caja->text().left(3) + QLatin1Char('0') + caja->text().right(3).left(1));
        // After "12/" was completed by Txt1_Change, a slash typed by habit gives "12//", which
        // goes back to "12/".
        if (caja->text().endsWith(QStringLiteral("//"))) caja->setText(caja->text().chopped(1));
    }
    // Parties are searched on key release and not in Txt1_Change, so filling the boxes from
    // CargarTercero or clearing them does not start a query.
    if (campo == 0) BuscarTerceros(false);
    if (campo == 1) BuscarTerceros(true);
    if (FlexTercero->rowCount() > 0) FlexTercero->setVisible(true);
}

void FrmRMes::BuscarTerceros(bool porDocumento)
{
    const QString texto = Txt1[porDocumento ? 1 : 0]->text();
    if (texto.isEmpty()) return;
    FlexTercero->setRowCount(0);
    QList<QStringList> filas;
    if (!Ejecutar([&] { filas = m_terceros->BuscarRegistroTercero(texto, porDocumento, kMaxResultados); })) return;
    for (const QStringList& fila : filas) {
        const int r = FlexTercero->rowCount();
        FlexTercero->insertRow(r);
        // Stops at the shorter of the grid's columns and the fields returned, so a row with fewer
        // fields leaves cells empty instead of reading past its end.
        for (int c = 0; c < FlexTercero->columnCount() && c < fila.size(); ++c)
            FlexTercero->setItem(r, c, new QTableWidgetItem(fila[c]));
    }
    // Needs the finished rows: the height depends on how many lines each wrapped name takes.
    FlexTercero->resizeRowsToContents();
}

void FrmRMes::BuscarMunicipio()
{
    FlexTercero->setRowCount(0);
    const QString texto = Txt1[4]->text();
    bool hay = false;
    QStringList nombres;
    // The list of cities is queried only when there are cities and the box holds text other than
    // "x". In the remaining cases nombres stays empty. An error leaves at once, after its message.
    if (!Ejecutar([&] {
            hay = m_terceros->HayMunicipios();
            if (hay && !texto.isEmpty() && texto != QLatin1String("x"))
                nombres = m_terceros->MunicipiosQueContienen(texto, kMaxResultados);
        }))
        return;
    if (hay && texto.isEmpty()) return;  // the grid stays as it was
    for (const QString& nombre : nombres) {
        const int r = FlexTercero->rowCount();
        FlexTercero->insertRow(r);
        FlexTercero->setItem(r, 0, new QTableWidgetItem(nombre));
    }
    FlexTercero->setVisible(true);
}

void FrmRMes::FlexTercero_Click(int fila, int /*columna*/)
{
    if (fila < 0 || fila >= FlexTercero->rowCount()) return;
    // Returns a copy of the cell's text, or an empty string when the column is hidden by the
    // one-column mode or has no item. The copy is needed: writing into a box calls Txt1_Change,
    // which deletes the grid's rows while the values are still in use.
    auto celda = [&](int c) {
        const QTableWidgetItem* item = c < FlexTercero->columnCount() ? FlexTercero->item(fila, c) : nullptr;
        return item ? item->text() : QString();
    };
    // The box last focused or changed says what the grid is listing: for 4 the click fills in the
    // city, for 0 it loads the party of that row.
    if (IndiceCampo == 4) {
        Txt1[4]->setText(celda(0));
    } else if (IndiceCampo == 0) {
        CargarTercero(celda(0), celda(1));
    }
}

void FrmRMes::CargarTercero(const QString& nombre, const QString& documento)
{
    Txt1[0]->setText(nombre);
    Txt1[1]->setText(documento);
    TipoRegistroTercero r;
    bool hallado = false;
    if (Ejecutar([&] { hallado = m_terceros->CargarRegistroTercero(nombre, documento, r); }) && hallado) {
        // Every box takes the row's value: a role or flag the party lacks is unchecked.
        Chk1->setChecked(r.Proveedor);
        Chk2->setChecked(r.Cliente);
        Chk3->setChecked(r.Empleado);
        Chk4->setChecked(r.Socio);
        Chk5->setChecked(r.Otro);
        ElegirEnGrupo(Option2, r.Persona, QStringLiteral("Natural"), QStringLiteral("Juridica"));
        ElegirEnGrupo(Option1, r.TipoDocumento, QStringLiteral("Cedula"), QStringLiteral("Nit"));
        ElegirEnGrupo(Option3, r.Regimen, QStringLiteral("Comun"), QStringLiteral("Simplificado"));
        Check4->setChecked(r.GranContribuyente);
        Check6->setChecked(r.SyA);
        Check5->setChecked(r.Autorretenedor);
        const QString textos[7] = {r.Representante, r.Direccion, r.Ciudad, r.Telefono1, r.Telefono2, r.Mail, r.Sangre};
        // The seven texts go to boxes 2 to 8, in the order of kCajas. Writing the city also passes
        // through Txt1_Change and its search; the later boxes clear those rows again.
        for (int i = 0; i < 7; ++i) Txt1[2 + i]->setText(textos[i]);
        Txt1[9]->setText(TextoFecha(r.Fnacimiento));
        Txt1[10]->setText(TextoFecha(r.FIngreso));
        Txt1[11]->setText(TextoFecha(r.FRetiro));
        Txt1[12]->setText(r.Comentarios);
    }
    // The pair by which ModificarRegistroTercero finds the record. It keeps the spelling read from
    // the grid, while the boxes show capitals. Name and document are locked below, so they cannot
    // be edited until LimpiarTercero ends the edition.
    m_claveNombre = nombre;
    m_claveDocumento = documento;
    Txt1[0]->setEnabled(false);
    Txt1[1]->setEnabled(false);
    ModoTercero = kEdicion;
}

// Checks everything first, then fills the record, then writes. Each failed check returns before
// the database is touched and leaves the boxes as typed, so the user can correct and save again.
void FrmRMes::GrabarTercero()
{
    const QString ciudad = Txt1[4]->text().trimmed();
    if (Check6->isChecked() && (ciudad.isEmpty() || ciudad == kNoDefinido)) {
        // What was typed stays: only the city is missing.
        Aviso(QStringLiteral("Si el tercero Tiene Sucursales y Agencias se requiere la Ciudad "));
        Txt1[4]->setFocus();
        return;
    }
    if (Txt1[0]->text().trimmed().isEmpty() || Txt1[1]->text().trimmed().isEmpty()) {
        Aviso(QStringLiteral("Los Campos de Nombre y Documento son indispensables "));
        return;
    }
    // The dates first: a box that holds no date stores nothing at all.
    QVariant fechas[3];
    QString textosFecha[3];
    // Three cases besides an error: the untouched placeholder is stored as 1 January 2001, an
    // empty or marked box leaves a null value, and a valid date is parsed. The texts are kept
    // aside and reach the boxes only when all three dates have passed.
    for (int k = 0; k < 3; ++k) {
        const QString texto = Txt1[9 + k]->text().trimmed();
        if (texto == kFechaVacia) {
            textosFecha[k] = QStringLiteral("01/01/01");
            fechas[k] = QDate(2001, 1, 1);
        } else if (texto.isEmpty() || texto == kNoDefinido) {
            textosFecha[k] = kNoDefinido;  // no date given: the column stays empty
        } else if (vb::IsDate(texto)) {
            textosFecha[k] = Txt1[9 + k]->text();
            fechas[k] = vb::CDate(texto).date();
        } else {
            Aviso(QStringLiteral("La fecha no es valida"));
            Txt1[9 + k]->setFocus();
            return;
        }
    }
    if (Txt1[8]->text() == kNoDefinido) Txt1[8]->setText(QStringLiteral("Nd"));
    // Reads a box and, if it is empty, first writes the marker into it, so the screen and the
    // stored record show the same text.
    auto caja = [&](int i) {
        if (Txt1[i]->text().isEmpty()) Txt1[i]->setText(i == 8 ? QStringLiteral("??") : kNoDefinido);
        return Txt1[i]->text();
    };
    TipoRegistroTercero r;
    r.IdDocumento = Txt1[1]->text();
    r.Nombre = Txt1[0]->text();
    r.Representante = caja(2);
    // Only the first button of each pair is read. A pair with nothing chosen, as ElegirEnGrupo can
    // leave it, is therefore stored as its second value: Nit, Juridica or Simplificado.
    r.TipoDocumento = Option1[0]->isChecked() ? QStringLiteral("Cedula") : QStringLiteral("Nit");
    r.Persona = Option2[0]->isChecked() ? QStringLiteral("Natural") : QStringLiteral("Juridica");
    r.Proveedor = Chk1->isChecked();
    r.Cliente = Chk2->isChecked();
    r.Empleado = Chk3->isChecked();
    r.Socio = Chk4->isChecked();
    r.Otro = Chk5->isChecked();
    r.GranContribuyente = Check4->isChecked();
    r.Autorretenedor = Check5->isChecked();
    r.SyA = Check6->isChecked();
    r.Regimen = Option3[0]->isChecked() ? QStringLiteral("Comun") : QStringLiteral("Simplificado");
    r.Direccion = caja(3);
    r.Ciudad = caja(4);
    r.Telefono1 = caja(5);
    r.Telefono2 = caja(6);
    r.Mail = caja(7);
    r.Sangre = caja(8);
    for (int k = 0; k < 3; ++k) Txt1[9 + k]->setText(textosFecha[k]);
    r.Fnacimiento = fechas[0];
    r.FIngreso = fechas[1];
    r.FRetiro = fechas[2];
    r.Comentarios = caja(12);

    bool guardado = false;
    const bool edicion = ModoTercero == kEdicion;
    // An edition is sent with the old key and the new values; an addition counts as saved when the
    // returned number is above 0. After an exception the method ends here with the boxes still
    // full.
    if (!Ejecutar([&] {
            if (edicion)
                guardado = m_terceros->ModificarRegistroTercero(m_claveNombre, m_claveDocumento, r);
            else
                guardado = m_terceros->AgregarRegistroTercero(r) > 0;
        }))
        return;
    if (!guardado) {
        Aviso(QStringLiteral("No se encontro el tercero"));
        return;
    }
    // Reached only after a successful save; this also leaves edit mode, so the next save adds a
    // party.
    LimpiarTercero();
}

void FrmRMes::LimpiarTercero()
{
    Txt1[0]->clear();
    Txt1[1]->clear();
    Txt1[2]->clear();
    for (QRadioButton* const* par : {Option1, Option2, Option3}) {
        // The buttons of a pair exclude each other, so checking both in turn ends with the second
        // one chosen: Nit, Persona Juridica and Regimen Simplificado are the starting state of an
        // emptied form.
        par[0]->setChecked(true);
        par[1]->setChecked(true);
    }
    for (QCheckBox* c : {Chk1, Chk2, Chk3, Chk4, Chk5, Check4, Check5, Check6}) c->setChecked(false);
    for (int i = 3; i <= 8; ++i) Txt1[i]->clear();
    for (int i = 9; i <= 11; ++i) Txt1[i]->setText(kFechaVacia);
    Txt1[12]->clear();
    // The name box must be enabled before Cmd_Click gives it the focus, because a disabled widget
    // does not accept it.
    Txt1[0]->setEnabled(true);
    Txt1[1]->setEnabled(true);
    // Mode and key are cleared together: the key has a meaning only while ModoTercero says that a
    // loaded party is being edited.
    ModoTercero.clear();
    m_claveNombre.clear();
    m_claveDocumento.clear();
}

void FrmRMes::Cmd_Click(int i)
{
    IndiceCampo = qint16(i);
    // The numbers follow kCaptions: 0 and 1 save, 2 and 3 only clear the boxes and delete nothing
    // from the database. Cases 1 and 2 also move the group and return the focus to the name.
    switch (i) {
    case 0: GrabarTercero(); break;
    case 1:
        GrabarTercero();
        FrmTercero->move(FrmTercero->x(), Px(kTopTerceroSalir));
        Txt1[0]->setFocus();
        break;
    case 2:
        LimpiarTercero();
        FrmTercero->move(FrmTercero->x(), Px(kTopTerceroSalir));
        Txt1[0]->setFocus();
        break;
    default: LimpiarTercero(); break;
    }
}
