/*
 * Shows the running figures of the open business day and starts the attendance check, the partial
 * and final close, and the reconciliation of today or a past day. construir() builds the controls
 * once with the amount buttons hidden; a real activation then runs CargarMovimientoCaja, which
 * decides from the user's permissions and the figures what shows and whether a close can be
 * pressed. Where attendance is active, the final close needs m_asistencia at "Si". Both closes run
 * through CierreDiario, and m_cierreEnCurso keeps events from reloading the screen meanwhile.
 * Reconciliation rows come from CuadreCaja, and the bold cells and row heights given to them later
 * steer the opening of details.
 */
#include "widgets/controls/TecladoEnPantalla.h"
#include "FrmCaja.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QLocale>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTime>

#include "data/audit/DAO_Correcciones.h"
#include "CierreDiario.h"
#include "FrmEntregaDCaja.h"
#include "FrmProgresoCierre.h"
#include "data/ledger/MovimientoCaja.h"
#include "widgets/controls/ModuleMsg.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/VariablesFunciones.h"
#include "foundation/modTabla.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

using ui::Px;
using ui::RectTw;

// One size for every panel of the screen: the figures, the reconciliation panel, the
// calendar of past days (right of the figures) and the attendance panel (in the calendar's
// place, the widest). Opening or confirming the attendance neither resizes nor moves the
// window.
constexpr int kAncho = 15300;
// Applied when the screen is built and again at the end of each full refresh; the width is left as
// it stands there, since a small screen may have narrowed it.
constexpr int kAlto = 10000;
// Row colours of the attendance grid: red for a mark of "No", green for any other mark.
constexpr quint32 kRojo = ui::RGB(255, 128, 128);
constexpr quint32 kVerde = ui::RGB(128, 255, 128);

// Shown when a button's work is a function the program has not set (abrirMesas, consultarFacturas,
// mostrarVentasDia, mostrarComprasGastos), so the press still gets an answer.
const QString kNoDisponible = QStringLiteral("Opción no disponible");
const QString kTextoAsistencia = QStringLiteral(
    "Confirmacion de Asistencia:   Las Personas señaladas en Rojo no se presentaron a trabajar, las que "
    "estan en verde "
    "si\r\nes necesario  colocar una justificacion de el hecho a las rojas o cambiarle a verde si "
    "asistieron.    Las "
    "filas en verde no tienen inconveniente cualquier novedad debe ser descrita.   Las personas en verde se "
    "entiende "
    "que asistieron");

QString Monto(double valor)
{
    return Utilidades::FormatoMoneda(valor);
}

// Reports a database failure of a click or a refresh through the message seam.
void Reportar(const QString& procedimiento, const vb::Error& e)
{
    // The description and the procedure go in through one two-argument arg() call, which replaces
    // both places in a single pass. In separate calls, a "%3" inside a database message would be
    // taken for a place to fill.
    Utilidades::MostrarMensajePlataforma(QStringLiteral("Error %1 (%2) in procedure %3 of Formulario FrmCaja")
                                             .arg(e.Number())
                                             .arg(e.Description(), procedimiento),
                                         ui::vbCritical, gNombreEstablecimiento);
}

}  // namespace

FrmCaja* FrmCaja::instance()
{
    return ui::InstanciaGlobal<FrmCaja>();
}

// The controls are built before anything else because event() and the refresh use them. The date
// loaded afterwards in gFechaTrabajo is the one the attendance, today's reconciliation and the
// day-change test in CierreDiario work with.
FrmCaja::FrmCaja(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmCaja"));
    setWindowTitle(QStringLiteral("Informacion Administrativa"));
    setWindowIcon(QApplication::windowIcon());
    construir();
    // Load: the business date as a date value.
    try {
        if (!gFechaTrabajoTexto.isEmpty()) gFechaTrabajo = Utilidades::FechaValor(gFechaTrabajoTexto);
    } catch (const vb::Error&) {
        // An unreadable text keeps the date already loaded; the close refuses without one.
    }
}

// The two data objects have no Qt parent, so they are freed here. Both are created at first use
// and may still be null, which delete accepts. The widgets are children of the screen and go with
// it.
FrmCaja::~FrmCaja()
{
    delete m_comandas;
    delete m_correcciones;
}

void FrmCaja::construir()
{
    auto etiqueta = [this](const char* nombre, const QString& texto, QRect r) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        l->setGeometry(r);
        l->setWordWrap(true);
        return l;
    };
    // Amount and action buttons start hidden with a blank caption; CargarMovimientoCaja shows the
    // ones the user may see. The parent defaults to the screen itself.
    auto boton = [this](const char* nombre, QRect r, QWidget* padre = nullptr) {
        auto* b = new QPushButton(QStringLiteral(" "), padre ? padre : this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(r);
        b->hide();
        return b;
    };

    // The amount panel: a label per row at the left, three columns of buttons, and the
    // column of pending and total sales at the right.
    const int colX[3] = {2100, 3700, 5300};
    // Columns start 1600 twips apart, so a width of 1500 leaves a gap of 100, and the last column
    // ends at 6800, short of the sales column at 7000.
    const int anchoCol = 1500;
    const QStringList titulos{QStringLiteral("Efectivo"), QStringLiteral("Otros medios de pago"),
                              QStringLiteral("Total")};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = etiqueta("Label1", titulos[i], RectTw(colX[i], 0, anchoCol, 520));
        Label1[i]->setAlignment(Qt::AlignCenter);
    }
    // Top of a row in twips, below the 520 of the column titles. Row 4 starts at 520 + 4 * 640 =
    // 3080. Cells are 600 high, leaving 40 between rows, and the last row (7) ends at 5600, just
    // above the occupancy line at 5680. An eighth row would need everything below it moved.
    auto filaY = [](int fila) { return 520 + fila * 640; };
    // Finger-sized (40 px) amount buttons.
    auto celda = [&](int fila, int col) { return RectTw(colX[col], filaY(fila), anchoCol, 600); };
    auto rotulo = [&](const char* nombre, const QString& texto, int fila) {
        return etiqueta(nombre, texto, RectTw(120, filaY(fila) + 100, 1900, 400));
    };
    Label5 = rotulo("Label5", QStringLiteral("Saldo Inicial"), 0);
    CmdSaldoI = boton("CmdSaldoI", celda(0, 0));
    Label3 = rotulo("Label3", QStringLiteral("Facturado"), 1);
    cmdVentasEfectivo = boton("cmdVentasEfectivo", celda(1, 0));
    cmdVentasOtros = boton("cmdVentasOtros", celda(1, 1));
    CmdFacturas = boton("CmdFacturas", celda(1, 2));
    Label7 = rotulo("Label7", QStringLiteral("Egresos"), 2);
    cmdCyGEfectivo = boton("cmdCyGEfectivo", celda(2, 0));
    cmdCyGOtros = boton("cmdCyGOtros", celda(2, 1));
    CmdCyG = boton("CmdCyG", celda(2, 2));
    Label11 = rotulo("Label11", QStringLiteral("Traslados"), 3);
    cmdTraslados = boton("cmdTraslados", celda(3, 0));
    Label4 = rotulo("Label4", QStringLiteral("Propinas"), 4);
    cmdValorPropinasEfectivo = boton("cmdValorPropinasEfectivo", celda(4, 0));
    cmdValorPropinasOtros = boton("cmdValorPropinasOtros", celda(4, 1));
    cmdValorPropina = boton("cmdValorPropina", celda(4, 2));
    LabelDomicilios = rotulo("LabelDomicilios", QStringLiteral("Domicilios"), 5);
    CmdDomiciliosEfectivo = boton("CmdDomiciliosEfectivo", celda(5, 0));
    CmdDomiciliosOtros = boton("CmdDomiciliosOtros", celda(5, 1));
    CmdDomicilios = boton("CmdDomicilios", celda(5, 2));
    Label8 = rotulo("Label8", QStringLiteral("Saldo Actual"), 6);
    CmdSaldo = boton("CmdSaldo", celda(6, 0));
    Label15 = rotulo("Label15", QStringLiteral("Descuentos"), 7);
    cmdDescuentosEfectivo = boton("cmdDescuentosEfectivo", celda(7, 0));
    cmdDescuentosOtros = boton("cmdDescuentosOtros", celda(7, 1));
    cmdDescuentos = boton("cmdDescuentos", celda(7, 2));

    Label10 = etiqueta("Label10", QStringLiteral("Por Facturar"), RectTw(7000, filaY(1), 1700, 360));
    CmdFacturar = boton("CmdFacturar", RectTw(7000, filaY(1) + 400, 1700, 600));
    Label9 = etiqueta("Label9", QStringLiteral("Total Venta"), RectTw(7000, filaY(3), 1700, 360));
    CmdVentas = boton("CmdVentas", RectTw(7000, filaY(3) + 400, 1700, 600));

    Label12 = etiqueta("Label12", QStringLiteral("Ocupacion"), RectTw(120, 5680, 4000, 360));
    Label6 = etiqueta("Label6", QStringLiteral("Ultima Factura"), RectTw(4300, 5680, 1600, 360));
    Lblfact = etiqueta("Lblfact", QString(), RectTw(5900, 5680, 1500, 360));

    CmdCierre = boton("CmdCierre", RectTw(120, 6120, 2800, 900));
    CmdCierre->setText(QStringLiteral("Cierrre Final"));
    facturax = boton("facturax", RectTw(3050, 6120, 2800, 900));
    facturax->setText(QStringLiteral("Registro Entrega Efectivo"));
    cmdCierreParcial = boton("cmdCierreParcial", RectTw(5980, 6120, 2800, 900));
    cmdCierreParcial->setText(QStringLiteral("Cierrre Parcial"));

    CmdVentas->setToolTip(QStringLiteral("Detalle de Ventas Hoy"));
    cmdVentasOtros->setToolTip(QStringLiteral("Detalle de Ventas Hoy"));
    for (QPushButton* b : {CmdFacturar, cmdDescuentosEfectivo, cmdDescuentosOtros, cmdDescuentos})
        b->setToolTip(QStringLiteral("Mesas por cancelar"));
    CmdFacturas->setToolTip(QStringLiteral("Facturas de ventas canceladas"));

    // The close's progress, laid over the whole amount panel.
    frmCierre = new FrmProgresoCierre(this);
    frmCierre->setObjectName(QStringLiteral("frmCierre"));
    frmCierre->move(0, 0);
    // These three pointers are controls handed out by the progress frame, not built here; they are
    // kept so the screen can reach them directly.
    pgbProceso = frmCierre->pgbProceso();
    lblCaptionProgres = frmCierre->lblCaptionProgres();
    Label13 = frmCierre->Label13();
    frmCierre->hide();

    // The attendance panel, uncovered when the screen widens.
    lblAsistencia = etiqueta("lblAsistencia", QString(), RectTw(8880, 120, 6200, 1300));
    // Starts at 8880 and ends at 15080, inside the 15300 of the screen. It overlaps the calendar's
    // area (9000 to 13500), so CargarAsistencia hides the calendar before showing this panel.
    msgAsistencia = new FlexGrid(this);
    msgAsistencia->setObjectName(QStringLiteral("msgAsistencia"));
    msgAsistencia->setGeometry(RectTw(8880, 1500, 6200, 4500));
    Command2 = new QPushButton(QStringLiteral("Asistencia Confirmada"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(RectTw(8880, 6120, 2800, 900));
    // The casts give the braced list one element type; with three different pointer types the loop
    // could not deduce it.
    for (QWidget* w : {static_cast<QWidget*>(lblAsistencia), static_cast<QWidget*>(msgAsistencia),
                       static_cast<QWidget*>(Command2)})
        w->hide();

    // The reconciliation panel and its calendar of past days.
    frmCuadre = new QFrame(this);
    frmCuadre->setObjectName(QStringLiteral("frmCuadre"));
    frmCuadre->setAutoFillBackground(true);
    lblCuadre = new QLabel(frmCuadre);
    lblCuadre->setObjectName(QStringLiteral("lblCuadre"));
    lblCuadre->setGeometry(RectTw(120, 120, 8000, 1300));
    lblCuadre->setAlignment(Qt::AlignCenter);
    FlexCuadre = new FlexGrid(frmCuadre);
    FlexCuadre->setObjectName(QStringLiteral("FlexCuadre"));
    Documento = new QLabel(this);
    Documento->setObjectName(QStringLiteral("Documento"));
    Documento->hide();
    frmCuadre->hide();
    mvwCuadre = new QCalendarWidget(this);
    mvwCuadre->setObjectName(QStringLiteral("mvwCuadre"));
    // A month view in Spanish, wide enough for its day names without week numbers.
    mvwCuadre->setLocale(QLocale(QLocale::Spanish, QLocale::Colombia));
    mvwCuadre->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    mvwCuadre->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // Right of the figures and of its button, days and arrows finger-sized.
    mvwCuadre->setGeometry(RectTw(9000, 120, 4500, 5600));
    mvwCuadre->setStyleSheet(QStringLiteral("QToolButton { min-height: %1px; min-width: %1px; }").arg(ui::kLadoTactil));
    mvwCuadre->hide();
    cmdHistorico = new QPushButton(QStringLiteral("Historico"), this);
    cmdHistorico->setObjectName(QStringLiteral("cmdHistorico"));
    // Stands between 7400 and 8700, clear of the calendar at 9000 but under the reconciliation
    // panel, which is 10000 wide from the left edge. That is why the code that raises the panel
    // raises this button afterwards; otherwise there would be no way back to the calendar.
    cmdHistorico->setGeometry(RectTw(7400, 120, 1300, 600));
    // Below everything else, clear of the reconciliation and the attendance panels.
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    // Starting place only: event() moves it with the right edge on each resize and keeps the
    // height of 7200 given here.
    cmdSalir->setGeometry(RectTw(kAncho - 120 - 1800, 7200, 1800, 900));
    connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);

    connect(cmdValorPropinasEfectivo, &QPushButton::clicked, this, [this] {
        Abrir([this] {
            if (!m_comandas) m_comandas = new DAO_Comandas();
            ui::MsgBox(m_comandas->MensajePropinas(), ui::vbInformation, QStringLiteral("Valor de Propinas"));
        });
    });
    connect(CmdFacturar, &QPushButton::clicked, this,
            [this] { Abrir([] {
                if (abrirMesas)
                    abrirMesas();
                else
                    ModuleMsg::MsgAlerta(kNoDisponible);
            }); });
    connect(CmdFacturas, &QPushButton::clicked, this, [] {
        // Without this permission the press ends silently, although the button itself shows for
        // every user once the figures are refreshed.
        if (!gUsuario.FuncionActiva(QStringLiteral("Consultar Facturas")))
            return;
        if (consultarFacturas)
            consultarFacturas();
        else
            ModuleMsg::MsgAlerta(kNoDisponible);
    });
    connect(facturax, &QPushButton::clicked, this, [this] { Abrir([] { FrmEntregaDCaja::instance()->exec(); }); });
    connect(CmdVentas, &QPushButton::clicked, this, [this] {
        Abrir([] {
            if (mostrarVentasDia)
                mostrarVentasDia();
            else
                ModuleMsg::MsgAlerta(kNoDisponible);
        });
    });
    connect(CmdCyG, &QPushButton::clicked, this, [this] {
        Abrir([] {
            if (mostrarComprasGastos)
                mostrarComprasGastos();
            else
                ModuleMsg::MsgAlerta(kNoDisponible);
        });
    });
    connect(CmdCierre, &QPushButton::clicked, this, [this] { CmdCierre_Click(); });
    connect(cmdCierreParcial, &QPushButton::clicked, this, [this] { cmdCierreParcial_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Abrir([this] { Command2_Click(); }); });
    // A touch makes the cell under the finger current: the notes open their keyboard, the
    // mark or the name toggles the mark.
    connect(msgAsistencia, &FlexGrid::Click, this, [this] { msgAsistencia_Click(); });
    connect(msgAsistencia, &FlexGrid::KeyPress, this, [this](int& tecla) {
        if (tecla == 13) {  // Enter moves on as Tab does
            tecla = 0;
            // With three columns, Enter in column 2 of row 3 goes to column 0 of row 4; in the
            // last cell of the last row the cursor stays where it is.
            if (msgAsistencia->Col() + 1 < msgAsistencia->Cols()) {
                msgAsistencia->setCol(msgAsistencia->Col() + 1);
            } else if (msgAsistencia->Row() + 1 < msgAsistencia->Rows()) {
                msgAsistencia->setRow(msgAsistencia->Row() + 1);
                msgAsistencia->setCol(0);
            }
            return;
        }
        // Characters are appended to the text of the current cell, and the fixed header row is
        // left alone.
        if (tecla >= 32 && tecla <= 127 && msgAsistencia->Row() >= 1) {
            msgAsistencia->setText(msgAsistencia->Text() + QChar(tecla));
            // Grid row n belongs to entry n - 1 of m_asistenciaFilas, because row 0 is the header.
            // Column 2 holds the notes, the column copied to the list as it is typed; the size
            // test covers a grid with more rows than people.
            const int fila = msgAsistencia->Row();
            if (fila - 1 < m_asistenciaFilas.size() && msgAsistencia->Col() == 2)
                m_asistenciaFilas[fila - 1].notas = msgAsistencia->Text();
        }
    });
    connect(msgAsistencia, &FlexGrid::KeyUp, this, [this](int& tecla, int) {
        // Here 46 is a key code. In KeyPress above the same number is the character ".", so
        // clearing the cell there would make a full stop erase the note.
        if (tecla == 46 && msgAsistencia->Row() >= 1) {  // Delete empties the cell
            msgAsistencia->setText(QString());
            const int fila = msgAsistencia->Row();
            if (fila - 1 < m_asistenciaFilas.size() && msgAsistencia->Col() == 2)
                m_asistenciaFilas[fila - 1].notas.clear();
        }
    });
    connect(cmdHistorico, &QPushButton::clicked, this, [this] { Abrir([this] { cmdHistorico_Click(); }); });
    connect(mvwCuadre, &QCalendarWidget::clicked, this,
            [this](const QDate& dia) { Abrir([this, dia] { mvwCuadre_DateClick(dia); }); });
    connect(FlexCuadre, &FlexGrid::Click, this, [this] { FlexCuadre_Click(); });

    // The two calls each keep the dimension the other sets: first the width with the current
    // height, then the height with the new width.
    setAnchoTw(kAncho);
    resize(width(), Px(kAlto));
}

// Runs a click's work; a database failure is reported and changes nothing.
void FrmCaja::Abrir(const std::function<void()>& accion)
{
    // Only vb::Error is caught, so any other exception passes through. Handlers that read or write
    // data are wrapped in this call, and the work they do after the failing step is skipped.
    try {
        accion();
    } catch (const vb::Error& e) {
        Reportar(QStringLiteral("FrmCaja"), e);
    }
}

void FrmCaja::setAnchoTw(int twips)
{
    resize(Px(twips), height());
}

bool FrmCaja::event(QEvent* evento)
{
    // "Salir" keeps to the lower right corner whatever width the screen is given (a window
    // is narrowed to a small screen when shown).
    if (evento->type() == QEvent::Resize && cmdSalir)
        cmdSalir->move(width() - Px(120) - cmdSalir->width(), cmdSalir->y());
    // Each opening shows the open day's figures, whatever view the screen was left in.
    if (evento->type() == QEvent::Show && !evento->spontaneous() && !m_cierreEnCurso) {
        // A spontaneous show, such as a window restored after being minimised, does not come here,
        // so the view the cashier had open is kept. During a close nothing is reset either.
        mvwCuadre->hide();
        frmCuadre->hide();
        cmdHistorico->setText(QStringLiteral("Historico"));
    }
    // The program's keys (those of the attendance notes), keypad and calendar and a message
    // box over the screen (the balance warning among them) do not leave it: coming back from
    // them is no new activation, and a confirmed attendance holds. Any other window, a
    // dialog the screen opened included, is left: coming back reads the figures again.
    // Without a window manager the screen may come back only with the next touch, after
    // that touch has done its work.
    const bool real = m_activacion.Real(evento);
    // While the balance warning is open this screen loses the focus, and closing the box activates
    // it again. Skipping that one activation matters: a refresh there would find the same
    // difference, warn again and never end.
    if (evento->type() == QEvent::WindowDeactivate && m_enAviso)
        m_saltarActivacion = true;
    if (evento->type() == QEvent::WindowActivate) {
        if (real && !m_saltarActivacion && !m_cierreEnCurso) {
            // A confirmed attendance lasts until the cashier really leaves the screen; on coming
            // back it must be confirmed again before the final close. The figures are read again
            // at the same moment, so captions and close buttons reflect the current data.
            m_asistencia = QStringLiteral("No");
            CargarMovimientoCaja();
        }
        // Cleared on every activation, skipped or not, so one warning suppresses one refresh and
        // no later one.
        m_saltarActivacion = false;
    }
    return QWidget::event(evento);
}

// ---------------------------------------------------------------------------------
// Running totals
// ---------------------------------------------------------------------------------

void FrmCaja::CargarMovimientoCaja()
{
    // The refresh works in a fixed order: buttons are shown by permission, the totals read, the
    // captions written, and the close buttons hidden again for each reason found. Moving the
    // showing below any of the checks would bring back a close that had been refused.
    const bool saldo = gUsuario.FuncionActiva(QStringLiteral("Consultar Saldo Caja"));
    if (saldo) {
        for (QPushButton* b : {CmdFacturar, CmdSaldo, CmdSaldoI, CmdVentas, cmdVentasEfectivo, cmdVentasOtros,
                               CmdCyG, cmdCyGEfectivo, cmdCyGOtros})
            b->show();
        if (gUsuario.FuncionActiva(QStringLiteral("Consultar Valor Propinas")))
            for (QPushButton* b : {cmdValorPropina, cmdValorPropinasOtros, cmdValorPropinasEfectivo})
                b->show();
        for (QPushButton* b : {cmdTraslados, CmdDomiciliosEfectivo, CmdDomiciliosOtros, CmdDomicilios,
                               cmdDescuentosEfectivo, cmdDescuentosOtros, cmdDescuentos})
            b->show();
    }
    // Shown whatever the balance permission says. Showing CmdCierre here is provisional: a failed
    // read, pending work, an unbalanced day or a missing "Cierre" permission hides it further
    // down.
    for (QPushButton* b : {CmdFacturas, facturax, CmdCierre, CmdFacturar}) b->show();
    cmdCierreParcial->setVisible(gCierreParcial);
    // The caption is reset first because the number of people is appended to it later; without
    // this each refresh would add another count to the text.
    Label12->setText(QStringLiteral("Ocupacion"));

    const bool aux = gUsuario.Nombre() == MovimientoCaja::kCajeroAux;
    if (!m_comandas) m_comandas = new DAO_Comandas();
    TotalesMovimientoCaja t;
    try {
        // The opening balance is passed as a function instead of a value, so it is read only if
        // Leer asks for it. The user kCajeroAux gets a reading of its own through the first
        // argument.
        t = MovimientoCaja::Leer(aux, [this] { return m_comandas->saldoInicial(); });
    } catch (const vb::Error& e) {
        // Without the day's figures the close stays out of reach.
        CmdCierre->hide();
        cmdCierreParcial->hide();
        Reportar(QStringLiteral("CargarMovimientoCaja"), e);
        // Leaves before any amount is written: the buttons keep the figures of the last good
        // reading, or stay blank if there was none.
        return;
    }

    if (t.muestraDescuentos()) {
        cmdDescuentosEfectivo->setText(Monto(t.descuentosEfectivo));
        cmdDescuentosOtros->setText(Monto(t.descuentosOtros));
        cmdDescuentos->setText(Monto(t.descuentosEfectivo + t.descuentosOtros));
        for (QPushButton* b : {cmdDescuentosEfectivo, cmdDescuentosOtros, cmdDescuentos}) b->show();
    }

    CmdFacturar->setText(Monto(t.pendiente));
    // Money received is negated for display, so a recibidoEfectivo of -250000 shows as 250000.
    // Expenses and transfers further down are shown with the sign they carry.
    cmdVentasEfectivo->setText(Monto(-t.recibidoEfectivo));
    cmdVentasOtros->setText(vb::Format(QVariant(-t.recibidoTarjeta), QStringLiteral("##,###,###")));
    // For the auxiliary cashier both means go together on the cash button: tips of -8000 in cash
    // and -2000 by card show as 10000. The buttons for other means and for the total are not
    // written in this case.
    if (aux) {
        cmdValorPropinasEfectivo->setText(Monto(-(t.propinasEfectivo + t.propinasTarjeta)));
        CmdDomiciliosEfectivo->setText(Monto(-(t.domicilioEfectivo + t.domicilioTarjeta)));
    } else {
        cmdValorPropinasEfectivo->setText(Monto(-t.propinasEfectivo));
        cmdValorPropinasOtros->setText(Monto(-t.propinasTarjeta));
        cmdValorPropina->setText(Monto(std::abs(t.propinasTarjeta) + std::abs(t.propinasEfectivo)));
        CmdDomiciliosEfectivo->setText(Monto(-t.domicilioEfectivo));
        CmdDomiciliosOtros->setText(Monto(-t.domicilioTarjeta));
        CmdDomicilios->setText(Monto(-(t.domicilioEfectivo + t.domicilioTarjeta)));
    }
    // Pending and received sales carry opposite signs, so each is made positive before adding:
    // 50000 pending and -200000 received give 250000, where a plain sum would give -150000.
    CmdVentas->setText(Monto(std::abs(t.pendiente) + std::abs(t.recibidoVentas)));
    // Both closes are withheld while the reading says something was left pending, even for a user
    // with the "Cierre" permission.
    if (t.quedoPendiente) {
        CmdCierre->hide();
        cmdCierreParcial->hide();
    }
    // Without a control record the opening balance and the last invoice keep their present
    // captions.
    if (t.hayControl) {
        CmdSaldoI->setText(Monto(t.saldoInicial));
        if (vb::IsNumeric(t.contadorFacturas))
            Lblfact->setText(QString::number(vb::CDbl(t.contadorFacturas) - 1));
    }
    Label12->setText(Label12->text() + QStringLiteral("  ") + QString::number(t.comensales) +
                     QStringLiteral("  Personas"));

    // Payments to suppliers have no button of their own and are counted with the transfers.
    cmdTraslados->setText(Monto(t.traslados + t.pagoProveedores));
    CmdFacturas->setText(Monto(-t.recibidoVentas));
    try {
        CmdSaldo->setText(Monto(m_comandas->saldoActual()));
    } catch (const vb::Error&) {
        // The current cash keeps its caption; the rest of the refresh goes on.
    }
    cmdCyGEfectivo->setText(Monto(t.comprasEfectivo));
    cmdCyGOtros->setText(Monto(t.comprasOtros));
    CmdCyG->setText(Monto(t.comprasEfectivo + t.comprasOtros));

    // Comes after the amounts are written, on purpose: CmdFacturas is visible to everyone, and a
    // user without the balance permission must read a word on it instead of the sales figure.
    if (!saldo) {
        CmdVentas->setText(QStringLiteral("Movimiento"));
        CmdFacturas->setText(QStringLiteral("Facturas"));
    }

    if (!t.balanceCuadra()) {
        // Raised before the box opens and lowered once it has closed, because event() looks at it
        // when the box takes the focus. Left raised, a later change to another window would also
        // skip its refresh.
        m_enAviso = true;
        Utilidades::MostrarMensajePlataforma(
            QStringLiteral("Ojo hay una diferencia en Balance de Facturacion Pagada.  revise!"),
            ui::vbCritical, gNombreEstablecimiento);
        m_enAviso = false;
        try {
            if (!m_correcciones) m_correcciones = new DAO_Correcciones();
            m_correcciones->registrar(QStringLiteral("Balance Inconsistente"),
                                      QStringLiteral("Balance Inconsistente Hora ") +
                                          QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
                                      QStringLiteral("Comandas"), 0, QStringLiteral("0"),
                                      QStringLiteral("0"));
        } catch (const vb::Error& e) {
            Reportar(QStringLiteral("CargarMovimientoCaja"), e);
        }
        // Outside the try, so the close is withheld even when the difference could not be
        // recorded.
        CmdCierre->hide();
        cmdCierreParcial->hide();
    }

    // The permission is checked last, after both buttons were shown above; it can take a close
    // away but never gives back one that an earlier check hid.
    if (!gUsuario.FuncionActiva(QStringLiteral("Cierre"))) {
        CmdCierre->hide();
        cmdCierreParcial->hide();
    }
    Label13->hide();
    resize(width(), Px(kAlto));
}

// ---------------------------------------------------------------------------------
// Attendance
// ---------------------------------------------------------------------------------

void FrmCaja::ColorearAsistencia(int fila)
{
    // Colours are set on the current cell, so the cursor has to walk the three columns and is put
    // back afterwards; otherwise colouring a row would leave the cashier's cursor somewhere else.
    // Any mark other than "No", an empty one included, turns the row green.
    const quint32 color = msgAsistencia->TextMatrix(fila, 0) == QLatin1String("No") ? kRojo : kVerde;
    const int fila0 = msgAsistencia->Row();
    const int col0 = msgAsistencia->Col();
    msgAsistencia->setRow(fila);
    for (int c = 0; c < 3; ++c) {
        msgAsistencia->setCol(c);
        msgAsistencia->setCellBackColor(color);
    }
    msgAsistencia->setRow(fila0);
    msgAsistencia->setCol(col0);
}

// Rebuilds the grid from the stored attendance of the business date each time the close asks for
// it. The panel is uncovered at the end, after the rows were read, so a vb::Error on a first load
// leaves it hidden and the caller's Abrir reports it.
void FrmCaja::CargarAsistencia()
{
    // The attendance panel takes the calendar's place.
    if (!mvwCuadre->isHidden()) {
        mvwCuadre->hide();
        cmdHistorico->setText(QStringLiteral("Historico"));
    }
    lblAsistencia->setText(kTextoAsistencia);
    msgAsistencia->setCols(3);
    msgAsistencia->setColWidth(0, 300);
    msgAsistencia->setColWidth(1, 2000);
    msgAsistencia->setColWidth(2, 2500);
    msgAsistencia->Clear();
    msgAsistencia->setFillStyle(flexFillSingle);
    msgAsistencia->setRows(1);
    msgAsistencia->setFixedRows(1);
    msgAsistencia->setRowHeight(0, 500);
    msgAsistencia->setTextMatrix(0, 0, QStringLiteral("Ok"));
    msgAsistencia->setTextMatrix(0, 1, QStringLiteral("         Nombre"));
    msgAsistencia->setTextMatrix(0, 2, QStringLiteral("          Notas "));

    m_asistenciaFilas = AsistenciaCaja::Cargar(gFechaTrabajo);
    // Two copies are kept: m_asistenciaFilas follows what the cashier changes, while
    // m_asistenciaCargada stays as read so closeEvent can tell whether there are unsaved changes.
    m_asistenciaCargada = m_asistenciaFilas;
    for (const FilaAsistencia& f : m_asistenciaFilas) {
        msgAsistencia->AddItem(f.marca + QStringLiteral("\t") + f.nombre + QStringLiteral("\t") + f.notas);
        ColorearAsistencia(msgAsistencia->Rows() - 1);
    }
    modTabla::FormatoTabla(msgAsistencia, 8);
    msgAsistencia->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // rows a finger can hit
    for (QWidget* w : {static_cast<QWidget*>(lblAsistencia), static_cast<QWidget*>(msgAsistencia),
                       static_cast<QWidget*>(Command2)})
        w->show();
}

// Acts by column: the notes open the on-screen keyboard, the mark and the name toggle the mark.
// Each change goes to the grid and to the entry one below the row number, so the two stay equal.
void FrmCaja::msgAsistencia_Click()
{
    const int fila = msgAsistencia->Row();
    if (fila >= 1 && msgAsistencia->Col() == 2) {
        // The note (an absence needs its reason) on the on-screen keyboard.
        const QString nota = TecladoEnPantalla::Escribir();
        // An empty answer keeps the note already there; a note is emptied with the Delete key.
        if (!nota.isEmpty()) {
            msgAsistencia->setTextMatrix(fila, 2, nota);
            if (fila - 1 < m_asistenciaFilas.size()) m_asistenciaFilas[fila - 1].notas = nota;
        }
        return;
    }
    if (fila < 1 || msgAsistencia->Col() > 1) return;
    // "Si" becomes "No" and anything else becomes "Si", so a person without a mark is set to
    // present by the first touch.
    const QString marca = msgAsistencia->TextMatrix(fila, 0) == QLatin1String("Si") ? QStringLiteral("No")
                                                                                    : QStringLiteral("Si");
    msgAsistencia->setTextMatrix(fila, 0, marca);
    if (fila - 1 < m_asistenciaFilas.size()) m_asistenciaFilas[fila - 1].marca = marca;
    ColorearAsistencia(fila);
    // Moves the cursor to the notes, so that keys typed next go into the reason and not into the
    // mark.
    msgAsistencia->setCol(2);
}

// Takes marks and notes from the grid, has them stored, and opens the way to the final close only
// when nobody remains unconfirmed. The panel is hidden in both cases; with people missing
// m_asistencia stays as it was, so the next press of the close loads the attendance again. If
// storing fails, the exception leaves before the hiding and the panel keeps what was written.
void FrmCaja::Command2_Click()
{
    // The grid holds what the cashier marked and wrote.
    for (int r = 1; r < msgAsistencia->Rows() && r - 1 < m_asistenciaFilas.size(); ++r) {
        m_asistenciaFilas[r - 1].marca = msgAsistencia->TextMatrix(r, 0);
        m_asistenciaFilas[r - 1].notas = msgAsistencia->TextMatrix(r, 2);
    }
    const int faltan =
        AsistenciaCaja::Confirmar(m_asistenciaFilas, gFechaTrabajo, gUsuario.Nombre(), Utilidades::Ahora());
    if (faltan > 0)
        ui::MsgBox(QStringLiteral(" hay sin confirmar ") + QString::number(faltan), ui::vbOKOnly);
    else
        m_asistencia = QStringLiteral("Si");
    for (QWidget* w : {static_cast<QWidget*>(lblAsistencia), static_cast<QWidget*>(msgAsistencia),
                       static_cast<QWidget*>(Command2)})
        w->hide();
}

void FrmCaja::closeEvent(QCloseEvent* evento)
{
    // The attendance panel keeps its marks and notes until "Confirmar"; the grid holds them.
    bool cambios = false;
    // Unsaved changes can exist only while the panel is uncovered. isHidden() is asked instead of
    // isVisible() because it tells whether the button itself was hidden, whatever the state of the
    // window around it.
    if (!Command2->isHidden())
        for (int r = 1; r < msgAsistencia->Rows() && r - 1 < m_asistenciaCargada.size(); ++r) {
            const FilaAsistencia& f = m_asistenciaCargada.at(r - 1);
            if (msgAsistencia->TextMatrix(r, 0) != f.marca || msgAsistencia->TextMatrix(r, 2) != f.notas)
                cambios = true;
        }
    // "No" is the default button, so a careless Enter keeps the screen open with the marks still
    // in it.
    if (cambios &&
        ui::MsgBox(QStringLiteral("Hay cambios sin confirmar en la asistencia. ¿Desea salir sin guardarlos?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, gNombreEstablecimiento) != ui::vbYes) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

// ---------------------------------------------------------------------------------
// The daily close
// ---------------------------------------------------------------------------------

void FrmCaja::CmdCierre_Click()
{
    // Stops a second press while a close is under way here or elsewhere in the program. Before
    // "::" the name CierreDiario is looked up as a scope, so it does not clash with the member
    // function of the same name called below.
    if (m_cierreEnCurso || CierreDiario::EnCurso()) return;
    // With attendance active and not confirmed, the press only opens the attendance panel and
    // ends. The cashier confirms there and presses the close again; nothing continues by itself.
    if (m_asistencia == QLatin1String("No") && gUsuario.EntidadActiva(QStringLiteral("Asistencia"))) {
        ui::MsgBox(CierreDiario::kSinAsistencia, ui::vbOKOnly, gNombreEstablecimiento);
        Abrir([this] { CargarAsistencia(); });
        return;
    }
    frmCierre->show();
    frmCierre->raise();
    // Answered No, or refused before the question: the panel is uncovered again.
    if (CierreDiario(false))
        QuitarCierre();
}

// Clears the screen for the partial close by hiding labels and buttons one by one. No attendance
// is asked for here; the state of m_asistencia is passed on to the close itself.
void FrmCaja::cmdCierreParcial_Click()
{
    if (m_cierreEnCurso || CierreDiario::EnCurso()) return;
    QList<QWidget*> ocultados;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdValorPropinasEfectivo,
                                                      CmdCierre,
                                                      cmdCierreParcial,
                                                      cmdCyGEfectivo,
                                                      CmdFacturar,
                                                      CmdFacturas,
                                                      CmdSaldo,
                                                      CmdSaldoI,
                                                      CmdVentas,
                                                      cmdVentasEfectivo,
                                                      cmdVentasOtros,
                                                      cmdTraslados,
                                                      facturax,
                                                      Label5,
                                                      Label3,
                                                      Label12,
                                                      Label4,
                                                      Label7,
                                                      Label8,
                                                      Label10,
                                                      Label9,
                                                      Label11})
        if (!w->isHidden()) {
            // Only what was showing is remembered. Showing the whole list again after a "No" would
            // reveal buttons the user's permissions had kept hidden.
            ocultados << w;
            w->hide();
        }
    Label13->move(Label13->x(), Px(1320));
    Label13->setText(QStringLiteral("Espere...."));
    // Answered No, or refused before the question: what the press hid shows again.
    if (CierreDiario(true)) {
        QuitarCierre();
        for (QWidget* w : std::as_const(ocultados))
            w->show();
    }
}

// Runs either close and settles how it ended. True means nothing was started and the day is the
// same, so the caller puts back what its press hid. False means the ending was dealt with here:
// the program is finishing, the screen was closed after a rollback, or the screen was reloaded for
// another day.
bool FrmCaja::CierreDiario(bool parcial)
{
    InterfazCierre interfaz;
    interfaz.progreso = [this](const QString& paso) { frmCierre->AvanzarProgreso(paso); };
    interfaz.preguntar = [this, parcial](const QString& pregunta) {
        const bool si = ui::MsgBox(pregunta, ui::vbYesNo + ui::vbQuestion,
                                   QStringLiteral("Confirmacion Cierre Diario")) == ui::vbYes;
        if (si) {
            // Set only after a "Yes". When EjecutarCierreDiario returns without having closed,
            // this flag is what tells a close that began and failed from one that was declined or
            // refused.
            m_cierreEnCurso = true;
            frmCierre->show();
            frmCierre->raise();
            frmCierre->Reiniciar();
        }
        (void)parcial;
        return si;
    };
    interfaz.avisar = [](const QString& mensaje) {
        Utilidades::MostrarMensajePlataforma(mensaje, ui::vbExclamation, gNombreEstablecimiento);
    };
    // The close can move the global business date when another station closed the day, so the date
    // is kept here to compare afterwards.
    const QDate fechaAntes = gFechaTrabajo;
    const bool cerrado = EjecutarCierreDiario(parcial, m_asistencia, interfaz);
    if (cerrado) {
        // The farewell is a label on the progress frame, painted before the program ends;
        // nothing waits for the cashier.
        frmCierre->MostrarDespedida();
        Variables::Esperar(5);
        if (terminarPrograma)
            terminarPrograma();
        else
            QCoreApplication::exit(0);
        // m_cierreEnCurso is left set, so activations during the shutdown do not read the figures
        // again, and the callers leave the screen as it is.
        return false;
    }
    // A close that started and was rolled back unloads the screen: it comes back as new,
    // and the day, left as it was, can be closed again.
    if (m_cierreEnCurso) {
        // Cleared before the screen closes. If it stayed set, the next opening would neither reset
        // the view nor refresh the figures, and both close buttons would ignore every press.
        m_cierreEnCurso = false;
        QuitarCierre();
        close();
        return false;
    }
    // Another station closed the day this screen was showing: the press has ended with the
    // notice, and the screen shows the day now open, as a new activation does. Closing
    // that day takes a press of its own.
    if (gFechaTrabajo != fechaAntes) {
        QuitarCierre();
        mvwCuadre->hide();
        frmCuadre->hide();
        cmdHistorico->setText(QStringLiteral("Historico"));
        for (QWidget* w : {static_cast<QWidget*>(lblAsistencia), static_cast<QWidget*>(msgAsistencia),
                           static_cast<QWidget*>(Command2)})
            w->hide();
        // A confirmation given for the former day does not count for the new one. The reload that
        // follows also brings back the buttons a partial close had hidden, as the permissions and
        // the new figures allow.
        m_asistencia = QStringLiteral("No");
        CargarMovimientoCaja();
        return false;
    }
    return true;
}

// The panel as it was before a close's button was pressed: the progress frame gone and
// the labels the partial close hides shown again.
void FrmCaja::QuitarCierre()
{
    // The labels can be shown without asking because the partial close is the one place that hides
    // them. The buttons depend on permissions, so the caller restores those from its own list.
    frmCierre->Reiniciar();
    frmCierre->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label5, Label3, Label12, Label4, Label7, Label8, Label10, Label9, Label11})
        w->show();
}

// ---------------------------------------------------------------------------------
// Reconciliation
// ---------------------------------------------------------------------------------

void FrmCaja::MostrarCuadreHoy()
{
    // CuadreCajaHoy takes its date from m_fechaCuadre, which still holds a past day if one was
    // picked in the calendar; it has to be set back first.
    m_fechaCuadre = gFechaTrabajo;
    CuadreCajaHoy();
}

// The button keeps its place in both captions: the calendar stands beside it, so "Hoy"
// always closes the calendar.
void FrmCaja::cmdHistorico_Click()
{
    // The panel goes first in both directions: it must not cover the calendar, and if reading
    // today's movements fails the old document does not stay on view.
    frmCuadre->hide();
    if (mvwCuadre->isHidden()) {
        // Selecting the date from code does not emit clicked, so no past day is loaded until the
        // cashier touches one.
        if (gFechaTrabajo.isValid()) mvwCuadre->setSelectedDate(gFechaTrabajo);
        mvwCuadre->show();
        mvwCuadre->raise();
        cmdHistorico->setText(QStringLiteral("Hoy"));
    } else {
        mvwCuadre->hide();
        cmdHistorico->setText(QStringLiteral("Historico"));
        MostrarCuadreHoy();
    }
    cmdHistorico->raise();
}

// Picking a day replaces the calendar with that day's document and returns the button to
// "Historico", so the next press opens the calendar again.
void FrmCaja::mvwCuadre_DateClick(const QDate& dia)
{
    m_fechaCuadre = dia;
    mvwCuadre->hide();
    cmdHistorico->setText(QStringLiteral("Historico"));
    CuadreCajaHistorico();
    cmdHistorico->raise();
}

void FrmCaja::CuadreCajaHoy()
{
    lblCuadre->setText(gNombreEstablecimiento + QStringLiteral("\r\nCuadre de Caja\r\n") +
                       m_fechaCuadre.toString(vb::ShortDateFormat()));
    frmCuadre->move(0, 0);
    FlexCuadre->show();
    FlexCuadre->move(0, Px(1500));
    FlexCuadre->Clear();
    // No row is fixed here: the column headings arrive as ordinary rows of the document, so the
    // grid starts completely empty.
    FlexCuadre->setFixedRows(0);
    FlexCuadre->setRows(0);
    FlexCuadre->setCols(5);
    const int anchos[4] = {4500, 1200, 1200, 1200};
    for (int c = 0; c < 4; ++c) FlexCuadre->setColWidth(c, anchos[c]);
    FlexCuadre->resize(Px(9000), Px(7000));
    frmCuadre->resize(Px(10000), Px(9000));
    Documento->move(FlexCuadre->x(), FlexCuadre->y());
    // The rows are read before the panel is shown, so a database failure leaves the figures in
    // view instead of a half-filled document.
    LlenarCuadre(CuadreCaja::Hoy(m_fechaCuadre), false);
    frmCuadre->show();
    frmCuadre->raise();
    cmdHistorico->raise();
}

void FrmCaja::CuadreCajaHistorico()
{
    // The grid stays hidden while it is emptied and filled, and remains so if the reading fails.
    FlexCuadre->hide();
    lblCuadre->setText(gNombreEstablecimiento + QStringLiteral("\r\nCuadre de Caja\r\n") +
                       m_fechaCuadre.toString(vb::ShortDateFormat()));
    frmCuadre->move(0, 0);
    FlexCuadre->move(0, Px(1500));
    FlexCuadre->Clear();
    FlexCuadre->setFixedRows(0);
    FlexCuadre->setRows(0);
    FlexCuadre->setCols(4);
    const int anchos[4] = {4500, 1200, 1200, 1200};
    for (int c = 0; c < 4; ++c) FlexCuadre->setColWidth(c, anchos[c]);
    FlexCuadre->resize(Px(10000), Px(7000));
    frmCuadre->resize(Px(10000), Px(9000));
    LlenarCuadre(CuadreCaja::Historico(m_fechaCuadre), true);
    // During a close the panel is filled but not shown, since raising it would cover the progress
    // frame.
    if (!m_cierreEnCurso) {
        FlexCuadre->show();
        frmCuadre->show();
        frmCuadre->raise();
    }
    cmdHistorico->raise();
}

// Appends the rows and styles them by kind.
void FrmCaja::LlenarCuadre(const QList<FilaCuadre>& filas, bool historico)
{
    // Styles go to the current cell, so each row is appended, made current and then walked by
    // column. Bold in column 0 is more than looks: FlexCuadre_Click takes it as the mark of a
    // heading or subtotal and treats every other row as one that can be folded. Making a detail
    // bold, or a section plain, would change what opens and closes.
    FlexGrid* g = FlexCuadre;
    const quint32 verdeOscuro = ui::RGB(0, 64, 0);
    const quint32 verde = ui::RGB(0, 128, 0);
    const quint32 blanco = ui::RGB(255, 255, 255);
    for (const FilaCuadre& f : filas) {
        g->AddItem(f.texto);
        const int r = g->Rows() - 1;
        g->setRow(r);
        switch (f.tipo) {
            case FilaCuadre::Encabezado:
                for (int c = 0; c < 4; ++c) {
                    g->setCol(c);
                    g->setCellAlignment(flexAlignCenterTop);
                }
                break;
            case FilaCuadre::Titulo:
                for (int c = 0; c < 4; ++c) {
                    g->setCol(c);
                    g->setCellBackColor(verdeOscuro);
                    g->setCellForeColor(blanco);
                }
                g->setCol(0);
                g->setCellAlignment(flexAlignCenterTop);
                g->setCellFontBold(true);
                g->setCellFontSize(16);
                // The title of the cash block is taller (400) in today's document; the other block
                // and past days use 350.
                g->setRowHeight(r, f.efectivo && !historico ? 400 : 350);
                break;
            case FilaCuadre::Seccion:
            case FilaCuadre::Impuestos:
                // Green is kept for the cash sections of the open day. Tax rows and the sections
                // of past days take only the bold below.
                if (f.tipo == FilaCuadre::Seccion && f.efectivo && !historico)
                    for (int c = 0; c < 4; ++c) {
                        g->setCol(c);
                        g->setCellBackColor(verde);
                        g->setCellForeColor(blanco);
                    }
                for (int c : {0, 3}) {
                    g->setCol(c);
                    g->setCellFontBold(true);
                }
                break;
            case FilaCuadre::Detalle:
                // Height 0 is the folded state; FlexCuadre_Click reads it to decide whether a
                // click opens or folds.
                g->setRowHeight(r, 0);
                break;
            // Notes stay plain and visible, so they form a run like the details do, and a click on
            // the bold row next to them folds them at first.
            case FilaCuadre::Nota:
                break;
            case FilaCuadre::Cierre:
                g->setCol(0);
                g->setCellAlignment(flexAlignCenterTop);
                g->setCellFontBold(true);
                g->setCellFontSize(16);
                g->setRowHeight(r, 350);
                break;
        }
    }
}

// Opens or folds the plain rows next to a clicked bold row. With row 3 bold, rows 4 to 6 plain and
// row 7 bold, a click on 7 walks 6, 5, 4 and stops at 3; a click on 3, if row 2 is bold, walks 4,
// 5, 6 and stops at 7. The first two rows and plain rows do nothing.
void FrmCaja::FlexCuadre_Click()
{
    FlexGrid* g = FlexCuadre;
    const int fila = g->Row();
    if (fila < 2 || fila >= g->Rows()) return;
    // Asking whether a row is bold moves the grid's current cell, which is why each way out after
    // it sets the clicked row again.
    auto negrita = [g](int r) {
        g->setRow(r);
        g->setCol(0);
        return g->CellFontBold();
    };
    if (!negrita(fila)) {
        g->setRow(fila);
        return;
    }
    // The run of plain rows above the clicked row when the row above is plain, else below.
    const int paso = negrita(fila - 1) ? 1 : -1;
    // Nothing to unfold when the neighbour is outside the grid or bold too, as with two headings
    // in a row.
    int r = fila + paso;
    if (r < 0 || r >= g->Rows() || negrita(r)) {
        g->setRow(fila);
        return;
    }
    // The row nearest to the click decides for the whole run, so all its rows end in the same
    // state even if they differed before.
    const bool abrir = g->RowHeight(r) == 0;
    while (r >= 0 && r < g->Rows() && !negrita(r)) {
        g->setRowHeight(r, abrir ? 240 : 0);
        r += paso;
    }
    // The walk may also end past the edge of the grid, where there is no bold row to size; hence
    // the test.
    if (r >= 0 && r < g->Rows()) g->setRowHeight(r, 240);
    g->setRow(fila);
}
