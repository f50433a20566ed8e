/*
 * Registers, changes, prints and fulfils reservations on three tabs that share one selection:
 * idReservaActual names the reservation picked and enModificacion tells "Guardar" whether to
 * update it or create a new one. A click on a grid sets both and loads the boxes; saving validates
 * the boxes, checks the stored state, writes through m_reservas and then clears everything. The
 * first show after opening loads the data through Form_Load, and closing resets the screen for the
 * next one. Handlers that reach the store run inside Proteger, which turns a vb::Error into a
 * message.
 */
#include "platform/ui/CajaTactil.h"
#include "platform/ui/Tactil.h"
#include "FrmReservas.h"

#include "widgets/controls/Almanaque.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ControlPanelXP.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/VariablesFunciones.h"
#include "foundation/modTabla.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kTituloDatos = QStringLiteral("Datos de Registro");
const QString kFaltaPersonas = QStringLiteral("Falta el Numero de Personas");
const QString kCumplidaNoSeModifica =
    QStringLiteral("La reserva ya fue cumplida y no se puede modificar; no se guardo ningun cambio");

// Colours of the panels (stored colour values).
const QString kGris = QStringLiteral("#808080");
// A palette role instead of a fixed colour, so the background follows the colours of the running
// application.
const QString kFondoBoton = QStringLiteral("palette(button)");
const QString kVerde = QStringLiteral("#80ff80");

// Amounts for display follow the billing setting: two decimals when gFacturacionDecimales is on,
// none when it is off. Editable boxes are filled with vb::CStr instead.
QString Decimales(double valor)
{
    return vb::FormatNumber(valor, gFacturacionDecimales ? 2 : 0);
}

// A deposit box's amount: its text when it reads as a number, else 0.
double Monto(const TextValidador* caja)
{
    const QString t = caja->Text().trimmed();
    return vb::IsNumeric(t) ? vb::CDbl(t) : 0;
}

// "HH:mm" or "HH:mm:ss" as a time of day; an invalid time for anything else.
QTime HoraDe(const QString& texto)
{
    // The format must match the whole text, so two are tried: "19:30:00" fits the first, "19:30"
    // fails it and fits the second. A single H also accepts "9:05".
    QTime t = QTime::fromString(texto.trimmed(), QStringLiteral("H:mm:ss"));
    if (!t.isValid()) t = QTime::fromString(texto.trimmed(), QStringLiteral("H:mm"));
    return t;
}

// Paints one container by its object name, so the colour does not spread to the controls inside
// it. The widget must have its name before this call; for Frame the rule reads "QFrame#Frame,
// QGroupBox#Frame { background: ... }".
void Fondo(QWidget* w, const QString& color)
{
    w->setStyleSheet(QStringLiteral("QFrame#%1, QGroupBox#%1 { background: %2; }").arg(w->objectName(), color));
}

QLabel* Titulo(const QString& texto, QWidget* padre)
{
    return new QLabel(texto, padre);
}

// Shared setup of the six deposit boxes. Their type is not set here but in Form_Load, because it
// depends on gFacturacionDecimales at the time the screen is opened.
TextValidador* CajaAbono(QWidget* padre, const char* nombre)
{
    auto* caja = new TextValidador(padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setMinimumSize(ui::SizeTw(1500, 450));
    ui::CajaTactil(caja);
    return caja;
}

}  // namespace

FrmReservas* FrmReservas::instance()
{
    return ui::InstanciaGlobal<FrmReservas>();
}

// Runs a handler and reports a vb::Error in a message box, so the error does not unwind through
// Qt's signal delivery and event loop. Other exception types are not caught. A handler that must
// undo something on failure catches the error itself and throws it again, as chkEstado_Click does.
template <typename F>
void FrmReservas::Proteger(F&& trabajo)
{
    try {
        trabajo();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
    }
}

DAO_Reservas& FrmReservas::reservas()
{
    return m_reservas;
}

// Builds the controls and layouts and then connects them; no reservation is read here, that waits
// for Form_Load. The connections come last on purpose: adding the first tab already raises
// currentChanged, and at that moment no handler is listening yet.
FrmReservas::FrmReservas(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Registro de Reservas"));
    setObjectName(QStringLiteral("FrmReservas"));
    resize(ui::SizeTw(15000, 10500));
    setFont(QFont(QStringLiteral("Arial"), 10));

    Tab = new QTabWidget(this);
    cmdCerrar = new BtnGeneral(3, QStringLiteral("Salir"), this);

    // ---- "Registrar o Modificar" ----
    auto* registro = new QWidget;
    fgrReservasHoy = new FlexGridReport(registro);
    fgrReservasHoy->setObjectName(QStringLiteral("fgrReservasHoy"));
    frmRegistroReserva = new ControlPanelXP(registro);
    frmRegistroReserva->setObjectName(QStringLiteral("frmRegistroReserva"));
    frmRegistroReserva->setCaption(QStringLiteral("Datos para la Reserva"));
    frmRegistroReserva->setMinimumWidth(ui::Px(6200));
    cmdNuevo = new BtnGeneral(9, QStringLiteral("Nuevo"), frmRegistroReserva);
    cmdImprimir = new BtnGeneral(5, QStringLiteral("Imprimir"), frmRegistroReserva);
    BtnRegistrar = new BtnGeneral(1, QStringLiteral("Guardar"), frmRegistroReserva);
    Frame = new QFrame(frmRegistroReserva);
    Frame->setObjectName(QStringLiteral("Frame"));
    TextNombreCliente = new QLineEdit(Frame);
    TextNombreCliente->setObjectName(QStringLiteral("TextNombreCliente"));
    TextTelefono = new QLineEdit(Frame);
    TextTelefono->setObjectName(QStringLiteral("TextTelefono"));
    dtpFecha = new QDateEdit(Frame);
    dtpFecha->setObjectName(QStringLiteral("dtpFecha"));
    dtpFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFecha->setCalendarPopup(true);
    Label7 = new QLabel(Frame);
    Label7->setObjectName(QStringLiteral("Label7"));
    dtpHora = new QTimeEdit(Frame);
    dtpHora->setObjectName(QStringLiteral("dtpHora"));
    dtpHora->setDisplayFormat(QStringLiteral("HH:mm"));
    TextPersonas = new QLineEdit(Frame);
    TextPersonas->setObjectName(QStringLiteral("TextPersonas"));
    TextMesa = new QLineEdit(Frame);
    TextMesa->setObjectName(QStringLiteral("TextMesa"));
    TextDetalles = new QLineEdit(Frame);
    TextDetalles->setObjectName(QStringLiteral("TextDetalles"));
    frmAbono = new QGroupBox(QStringLiteral("Abono"), Frame);
    frmAbono->setObjectName(QStringLiteral("frmAbono"));
    txtAbonoEfectivo = CajaAbono(frmAbono, "txtAbonoEfectivo");
    txtAbonoTarjeta = CajaAbono(frmAbono, "txtAbonoTarjeta");
    txtAbonoConsignacion = CajaAbono(frmAbono, "txtAbonoConsignacion");
    chkEstado = new QCheckBox(QStringLiteral("Estado de Reserva"), Frame);
    chkEstado->setObjectName(QStringLiteral("chkEstado"));
    // Shown by a pick in today's list and hidden again by "Nuevo" and by closing, since a state
    // makes sense only for a stored reservation.
    chkEstado->hide();
    ui::CajasTactiles({TextNombreCliente, TextTelefono, TextPersonas, TextMesa, TextDetalles});
    TextPersonas->setAccessibleName(QStringLiteral("Numero de Personas"));
    TecladoEnPantalla::AdjuntarNumerico(TextPersonas, nullptr, false);

    auto* abono = new QGridLayout(frmAbono);
    abono->addWidget(Titulo(QStringLiteral("Efectivo"), frmAbono), 0, 0);
    abono->addWidget(Titulo(QStringLiteral("Tarjeta"), frmAbono), 0, 1);
    abono->addWidget(Titulo(QStringLiteral("Consignacion"), frmAbono), 0, 2);
    abono->addWidget(txtAbonoEfectivo, 1, 0);
    abono->addWidget(txtAbonoTarjeta, 1, 1);
    abono->addWidget(txtAbonoConsignacion, 1, 2);

    auto* datos = new QGridLayout(Frame);
    int fila = 0;
    // Adds one row of label, control and optional extra widget, and moves fila on. It captures
    // fila by reference, so the rows added by hand between the calls keep the same count.
    auto par = [&](const QString& etiqueta, QWidget* control, QWidget* extra = nullptr) {
        datos->addWidget(Titulo(etiqueta, Frame), fila, 0);
        datos->addWidget(control, fila, 1);
        if (extra) datos->addWidget(extra, fila, 2);
        ++fila;
    };
    par(QStringLiteral("A Nombre de"), TextNombreCliente);
    par(QStringLiteral("Telefono"), TextTelefono);
    par(QStringLiteral("Para el Dia"), dtpFecha, Label7);
    par(QStringLiteral("Hora"), dtpHora);
    par(QStringLiteral("Numero de Personas"), TextPersonas);
    // The deposit group spans the three columns and does not go through par, so it advances fila
    // itself.
    datos->addWidget(frmAbono, fila++, 0, 1, 3);
    par(QStringLiteral("Mesa"), TextMesa);
    par(QStringLiteral("Observaciones"), TextDetalles);
    datos->addWidget(chkEstado, fila++, 0, 1, 3);

    auto* botonesRegistro = new QHBoxLayout;
    botonesRegistro->addWidget(cmdNuevo);
    botonesRegistro->addWidget(cmdImprimir);
    botonesRegistro->addWidget(BtnRegistrar);
    botonesRegistro->addStretch(1);
    auto* panel = new QVBoxLayout(frmRegistroReserva);
    panel->setContentsMargins(ui::Px(120), ui::Px(480), ui::Px(120), ui::Px(120));
    panel->addLayout(botonesRegistro);
    panel->addWidget(Frame, 1);

    // Index 1 of the date label's control array; index 0 sits on the consultation tab.
    LabelFechaConsulta1 = Titulo(QStringLiteral("Reservas Registradas Hoy"), registro);
    LabelFechaConsulta1->setObjectName(QStringLiteral("LabelFechaConsulta_1"));
    auto* cajaHoy = new QVBoxLayout;
    cajaHoy->addWidget(LabelFechaConsulta1);
    cajaHoy->addWidget(fgrReservasHoy, 1);
    auto* capaRegistro = new QHBoxLayout(registro);
    capaRegistro->addLayout(cajaHoy, 1);
    capaRegistro->addWidget(frmRegistroReserva);

    // ---- "Consulta" ----
    auto* consulta = new QWidget;
    dtpAlmanaque = new Almanaque(consulta);
    dtpAlmanaque->setObjectName(QStringLiteral("dtpAlmanaque"));
    LabelFechaConsulta = new QLabel(QStringLiteral("Fecha Consulta"), consulta);
    LabelFechaConsulta->setObjectName(QStringLiteral("LabelFechaConsulta"));
    fgrConsultaReservas = new FlexGridReport(consulta);
    fgrConsultaReservas->setObjectName(QStringLiteral("fgrConsultaReservas"));
    frmConsultaReserva = new QGroupBox(consulta);
    frmConsultaReserva->setObjectName(QStringLiteral("frmConsultaReserva"));
    txtClienteConsulta = new QLineEdit(frmConsultaReserva);
    txtTelefonoConsulta = new QLineEdit(frmConsultaReserva);
    dtpFechaConsulta = new QDateEdit(frmConsultaReserva);
    dtpFechaConsulta->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFechaConsulta->setCalendarPopup(true);
    dtpHoraConsulta = new QTimeEdit(frmConsultaReserva);
    dtpHoraConsulta->setDisplayFormat(QStringLiteral("HH:mm"));
    txtPersonasConsulta = new QLineEdit(frmConsultaReserva);
    txtMesaConsulta = new QLineEdit(frmConsultaReserva);
    txtDetalleConsulta = new QLineEdit(frmConsultaReserva);
    frmAbonoConsulta = new QGroupBox(QStringLiteral("Abono"), frmConsultaReserva);
    lblAbonoEfectivo = new QLabel(frmAbonoConsulta);
    lblAbonoTarjeta = new QLabel(frmAbonoConsulta);
    lblAbonoConsignacion = new QLabel(frmAbonoConsulta);
    txtAbonoEfectivoConsulta = CajaAbono(frmAbonoConsulta, "txtAbonoEfectivoConsulta");
    txtAbonoTarjetaConsulta = CajaAbono(frmAbonoConsulta, "txtAbonoTarjetaConsulta");
    txtAbonoConsignacionConsulta = CajaAbono(frmAbonoConsulta, "txtAbonoConsignacionConsulta");
    cmdModificar = new BtnGeneral(8, QStringLiteral("Modificar"), frmConsultaReserva);
    cmdImprimirConsulta = new BtnGeneral(5, QStringLiteral("Imprimir"), frmConsultaReserva);
    // Gives object names in one pass to controls created above without one, among them the buttons
    // of the first tab and the close button. The deposit boxes are absent because CajaAbono has
    // already named them.
    const struct {
        QWidget* w;
        const char* nombre;
    } nombres[] = {{txtClienteConsulta, "txtClienteConsulta"},   {txtTelefonoConsulta, "txtTelefonoConsulta"},
                   {dtpFechaConsulta, "dtpFechaConsulta"},       {dtpHoraConsulta, "dtpHoraConsulta"},
                   {txtPersonasConsulta, "txtPersonasConsulta"}, {txtMesaConsulta, "txtMesaConsulta"},
                   {txtDetalleConsulta, "txtDetalleConsulta"},   {lblAbonoEfectivo, "lblAbonoEfectivo"},
                   {lblAbonoTarjeta, "lblAbonoTarjeta"},         {lblAbonoConsignacion, "lblAbonoConsignacion"},
                   {frmAbonoConsulta, "frmAbonoConsulta"},       {cmdModificar, "cmdModificar"},
                   {cmdImprimirConsulta, "cmdImprimirConsulta"}, {cmdNuevo, "cmdNuevo"},
                   {cmdImprimir, "cmdImprimir"},                 {BtnRegistrar, "BtnRegistrar"},
                   {cmdCerrar, "cmdCerrar"}};
    for (const auto& n : nombres) n.w->setObjectName(QString::fromLatin1(n.nombre));
    ui::CajasTactiles({txtClienteConsulta, txtTelefonoConsulta, txtPersonasConsulta, txtMesaConsulta, txtDetalleConsulta});
    txtPersonasConsulta->setAccessibleName(QStringLiteral("Numero de Personas"));
    TecladoEnPantalla::AdjuntarNumerico(txtPersonasConsulta, nullptr, false);

    auto* abonoConsulta = new QGridLayout(frmAbonoConsulta);
    abonoConsulta->addWidget(Titulo(QStringLiteral("Efectivo"), frmAbonoConsulta), 0, 0);
    abonoConsulta->addWidget(Titulo(QStringLiteral("Tarjeta"), frmAbonoConsulta), 0, 1);
    abonoConsulta->addWidget(Titulo(QStringLiteral("Consignacion"), frmAbonoConsulta), 0, 2);
    // Row 1 shows the deposit already stored and row 2 takes the amount typed for this change.
    // CargarReservaConsulta fills the labels and puts the boxes back to 0.
    abonoConsulta->addWidget(lblAbonoEfectivo, 1, 0);
    abonoConsulta->addWidget(lblAbonoTarjeta, 1, 1);
    abonoConsulta->addWidget(lblAbonoConsignacion, 1, 2);
    abonoConsulta->addWidget(txtAbonoEfectivoConsulta, 2, 0);
    abonoConsulta->addWidget(txtAbonoTarjetaConsulta, 2, 1);
    abonoConsulta->addWidget(txtAbonoConsignacionConsulta, 2, 2);

    auto* datosConsulta = new QGridLayout(frmConsultaReserva);
    int f = 0;
    // The label uses f as it is and the control raises it afterwards, so both land in the same
    // row; swapping the two calls would split them.
    auto parConsulta = [&](const QString& etiqueta, QWidget* control) {
        datosConsulta->addWidget(Titulo(etiqueta, frmConsultaReserva), f, 0);
        datosConsulta->addWidget(control, f++, 1);
    };
    parConsulta(QStringLiteral("Cliente"), txtClienteConsulta);
    parConsulta(QStringLiteral("Telefono"), txtTelefonoConsulta);
    parConsulta(QStringLiteral("Fecha Reserva"), dtpFechaConsulta);
    parConsulta(QStringLiteral("Hora"), dtpHoraConsulta);
    parConsulta(QStringLiteral("Numero de Personas"), txtPersonasConsulta);
    parConsulta(QStringLiteral("Mesa"), txtMesaConsulta);
    parConsulta(QStringLiteral("Observaciones"), txtDetalleConsulta);
    datosConsulta->addWidget(frmAbonoConsulta, f++, 0, 1, 2);
    auto* botonesConsulta = new QHBoxLayout;
    botonesConsulta->addWidget(cmdModificar);
    botonesConsulta->addWidget(cmdImprimirConsulta);
    botonesConsulta->addStretch(1);
    datosConsulta->addLayout(botonesConsulta, f++, 0, 1, 2);

    // The calendar, the day's reservations beside it as tall as the page (under the
    // calendar there is no room for a row and a scroll bar a finger drags), and the frame
    // of the reservation picked.
    auto* calendario = new QVBoxLayout;
    calendario->addWidget(dtpAlmanaque);
    calendario->addStretch(1);
    auto* dia = new QVBoxLayout;
    dia->addWidget(LabelFechaConsulta);
    dia->addWidget(fgrConsultaReservas, 1);
    auto* capaConsulta = new QHBoxLayout(consulta);
    capaConsulta->addLayout(calendario);
    capaConsulta->addLayout(dia, 1);
    capaConsulta->addWidget(frmConsultaReserva, 1);

    // ---- "Sin Cumplirr" ----
    auto* pendientes = new QWidget;
    fgrListaPendientes = new FlexGridReport(pendientes);
    fgrListaPendientes->setObjectName(QStringLiteral("fgrListaPendientes"));
    auto* capaPendientes = new QVBoxLayout(pendientes);
    auto* ayuda = Titulo(QStringLiteral("Puede hacer clic sobre una reserva para cumplirla o sobre la fecha para cambiar "
                                        "el dia y que se cumpla otro dia"),
                         pendientes);
    ayuda->setWordWrap(true);
    capaPendientes->addWidget(ayuda);
    capaPendientes->addWidget(fgrListaPendientes, 1);

    // The three pages were created without a parent; addTab hands them to the tab widget, which
    // from then on deletes them together with their controls.
    Tab->addTab(registro, QStringLiteral("Registrar o Modificar"));
    Tab->addTab(consulta, QStringLiteral("Consulta"));
    Tab->addTab(pendientes, QStringLiteral("Sin Cumplirr"));

    // Legend and close button outside the tabs.
    auto* leyenda = new QHBoxLayout;
    // The colour constants hold red in the lowest byte, while a style sheet wants red first, so
    // the bytes are taken from the bottom up: 0x0000FF becomes #ff0000. Each byte is padded to two
    // hex digits, as a bare "0" would shorten the colour and change its meaning.
    auto muestra = [&](quint32 color, const QString& texto) {
        auto* figura = new QFrame(this);
        figura->setFixedSize(ui::SizeTw(400, 300));
        figura->setStyleSheet(QStringLiteral("background: #%1%2%3; border: 1px solid black;")
                                  .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
                                  .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                                  .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0')));
        leyenda->addWidget(figura);
        leyenda->addWidget(new QLabel(texto, this));
    };
    muestra(kColorPendiente, QStringLiteral("Reserva Pendiente"));
    muestra(kColorCumplida, QStringLiteral("Reserva Cumplida"));
    leyenda->addStretch(1);
    leyenda->addWidget(cmdCerrar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Tab, 1);
    capa->addLayout(leyenda);

    // The inner lambda is what Proteger runs, the outer one is the slot. A new handler that reads
    // or writes reservations needs the same wrapping.
    connect(BtnRegistrar, &BtnGeneral::Click, this, [this] { Proteger([this] { BtnRegistrar_Click(); }); });
    connect(cmdModificar, &BtnGeneral::Click, this, [this] { Proteger([this] { cmdModificar_Click(); }); });
    connect(cmdNuevo, &BtnGeneral::Click, this, [this] { Proteger([this] { cmdNuevo_Click(); }); });
    connect(cmdImprimir, &BtnGeneral::Click, this, [this] { Proteger([this] { cmdImprimir_Click(); }); });
    // Both print buttons share one handler, because the reservation to print comes from
    // idReservaActual and not from the boxes of a tab.
    connect(cmdImprimirConsulta, &BtnGeneral::Click, this, [this] { Proteger([this] { cmdImprimir_Click(); }); });
    connect(cmdCerrar, &BtnGeneral::Click, this, &FrmReservas::cmdCerrar_Click);
    // Only a user's click fulfils: a tick set from code raises no clicked().
    connect(chkEstado, &QCheckBox::clicked, this, [this] { Proteger([this] { chkEstado_Click(); }); });
    connect(fgrReservasHoy, &FlexGridReport::Click, this, [this] { Proteger([this] { fgrReservasHoy_Click(); }); });
    connect(fgrConsultaReservas, &FlexGridReport::Click, this,
            [this] { Proteger([this] { fgrConsultaReservas_Click(); }); });
    connect(fgrListaPendientes, &FlexGridReport::Click, this,
            [this] { Proteger([this] { fgrListaPendientes_Click(); }); });
    connect(Tab, &QTabWidget::currentChanged, this, [this] { Proteger([this] { Tab_Change(); }); });
    connect(dtpAlmanaque, &Almanaque::ChangeValue, this,
            [this](QDate dia) { Proteger([this, dia] { dtpAlmanaque_ChangeValue(dia); }); });
    // Turning the month or the year only marks the booked days again; the reservation picked and
    // the list of the day stay as they are.
    connect(dtpAlmanaque, &Almanaque::ChangeMonth, this, [this] { Proteger([this] { MarcarDiasConReserva(); }); });
    connect(dtpAlmanaque, &Almanaque::ChangeYear, this, [this] { Proteger([this] { MarcarDiasConReserva(); }); });
    // Connected without Proteger: the slot just writes the weekday label and does not touch the
    // store.
    connect(dtpFecha, &QDateEdit::dateChanged, this, &FrmReservas::MostrarDiaSemana);
    // The key arrives by reference and what the slot leaves in it goes back to the box. Enter (13)
    // is set to 0 to consume it, and the focus moves on to the table.
    connect(txtAbonoEfectivo, &TextValidador::KeyPress, this, [this](qint16& tecla) {
        if (tecla == 13) {
            tecla = 0;
            TextMesa->setFocus();
            return;
        }
        // ValidarTeclaNumero takes an int it may change, and a qint16 cannot bind to an int
        // reference, so the key goes through a copy and back.
        int k = tecla;
        Utilidades::ValidarTeclaNumero(k, false);
        tecla = qint16(k);
    });
    // The casts give the list one element type; with mixed widget pointers the loop could not
    // deduce it. A control added to eventFilter must be added here too, or its branch will not
    // run.
    for (QWidget* w : {static_cast<QWidget*>(TextNombreCliente), static_cast<QWidget*>(TextTelefono),
                       static_cast<QWidget*>(dtpFecha), static_cast<QWidget*>(TextPersonas),
                       static_cast<QWidget*>(TextMesa)})
        w->installEventFilter(this);
}

void FrmReservas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Qt sends a show event also when a minimised window is restored. The flag limits the load to
    // the first show after opening, so restoring does not wipe a half-typed reservation.
    if (!m_cargada) {
        // Set before loading, so a load that fails is reported once and not tried again on each
        // later show; closing clears the flag.
        m_cargada = true;
        Proteger([this] { Form_Load(); });
    }
}

void FrmReservas::closeEvent(QCloseEvent* evento)
{
    // Closing unloads the screen: the next opening loads it anew, its controls as they
    // first stood (the first tab in front, the state box hidden, both frames open, the
    // calendar shown). A screen reopened on the consultation tab would leave today's list
    // out of reach and a state box left from the last pick.
    m_cargada = false;
    // With m_cargada already false, the Tab_Change raised by this call returns at once and runs no
    // queries for a window that is closing. The selection is therefore reset by hand below.
    Tab->setCurrentIndex(0);
    enModificacion = false;
    idReservaActual = 0;
    chkEstado->hide();
    // A tick set from code raises toggled but not clicked, so this does not start a fulfilment.
    chkEstado->setChecked(false);
    chkEstado->setText(QStringLiteral("Estado de Reserva"));
    chkEstado->setEnabled(true);
    Frame->setEnabled(true);
    Frame->setStyleSheet(QString());
    frmConsultaReserva->setEnabled(true);
    frmConsultaReserva->setStyleSheet(QString());
    dtpAlmanaque->show();
    QWidget::closeEvent(evento);
}

// Loads the screen for the working date: the calendar, the type of the deposit boxes, empty boxes
// and then the two lists. It runs inside Proteger, so an error in one step skips the steps after
// it.
void FrmReservas::Form_Load()
{
    if (QWidget* principal = QApplication::activeWindow(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    // Without this, setValue could raise ChangeValue and run LimpiarFormulario and the day's query
    // an extra time. The block lasts until the function ends; LimpiarFormulario below loads the
    // calendar's day anyway.
    const QSignalBlocker bloqueo(dtpAlmanaque);
    // The marks below redraw the calendar on its value's month: a value already there
    // needs no drawing of its own first.
    if (dtpAlmanaque->Value() != gFechaTrabajo) dtpAlmanaque->setValue(gFechaTrabajo);
    // The same setting that gives Decimales its two decimals picks the type of the boxes, so what
    // is shown and what can be typed change together.
    const qint32 tipo = gFacturacionDecimales ? 3 : 1;
    for (TextValidador* c : {txtAbonoEfectivo, txtAbonoTarjeta, txtAbonoConsignacion, txtAbonoEfectivoConsulta,
                             txtAbonoTarjetaConsulta, txtAbonoConsignacionConsulta})
        c->setTipo(tipo);
    enModificacion = false;
    LimpiarFormulario();
    CargarReservasHoy();
    CargarPendientes();
}

// Empties both tabs' boxes and drops the reservation picked, then reads the marks and the list of
// the calendar's day again. It leaves enModificacion alone, so a caller that ends an edit must
// reset it. Because idReservaActual becomes 0 here, a caller that still needs the number must use
// it before this call.
void FrmReservas::LimpiarFormulario()
{
    idReservaActual = 0;
    clienteReserva = TipoTercero();
    // The default time is the current hour without minutes: at 14:37 the boxes show 14:00.
    const QTime horaEnPunto(QTime::currentTime().hour(), 0, 0);
    for (QLineEdit* e : {TextNombreCliente, TextTelefono, TextPersonas, TextMesa, TextDetalles, txtClienteConsulta,
                         txtTelefonoConsulta, txtPersonasConsulta, txtMesaConsulta, txtDetalleConsulta})
        e->clear();
    for (TextValidador* c : {txtAbonoEfectivo, txtAbonoTarjeta, txtAbonoConsignacion, txtAbonoEfectivoConsulta,
                             txtAbonoTarjetaConsulta, txtAbonoConsignacionConsulta})
        c->setText(QString());
    for (QLabel* l : {lblAbonoEfectivo, lblAbonoTarjeta, lblAbonoConsignacion}) l->clear();
    dtpHora->setTime(horaEnPunto);
    dtpHoraConsulta->setTime(horaEnPunto);
    dtpFecha->setDate(gFechaTrabajo);
    dtpFechaConsulta->setDate(gFechaTrabajo);
    // Needed although dateChanged is connected: when the box already holds the working date,
    // setDate changes nothing and raises no signal.
    MostrarDiaSemana();
    MarcarDiasConReserva();
    CargarConsultaDia(dtpAlmanaque->Value());
}

void FrmReservas::MarcarDiasConReserva()
{
    // The month marked is that of the calendar's value, so one query covers the visible month.
    // Without a valid value the marks stay as they were.
    const QDate valor = dtpAlmanaque->Value();
    if (!valor.isValid()) return;
    dtpAlmanaque->ListSelect(reservas().ListaResevas(qint16(valor.month()), qint16(valor.year())));
}

// Loads the grid of the consultation tab for one day and paints its rows by state. An invalid date
// leaves both the grid and the caption unchanged.
void FrmReservas::CargarConsultaDia(const QDate& dia)
{
    if (!dia.isValid()) return;
    // The list control for pending reservations passes true here; this one passes false and tells
    // the two states apart by colour below.
    Recordset rs = reservas().ConsultarDia(Utilidades::FechaSQL(dia), false);
    fgrConsultaReservas->CargarTabla(rs);
    if (fgrConsultaReservas->ContadorFilas() > 2) {
        fgrConsultaReservas->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // rows a finger picks
        fgrConsultaReservas->setColWidth(QStringLiteral("Detalles"), 2000);
        fgrConsultaReservas->setColWidth(QStringLiteral("Nombre"), 2000);
        fgrConsultaReservas->setColWidth(QStringLiteral("idcodigo"), 10);
        fgrConsultaReservas->setColWidth(QStringLiteral("Estado"), 10);
        // The state's column is looked for once, not on every row.
        FlexGrid* tabla = fgrConsultaReservas->TablaConsulta;
        QString titulo = QStringLiteral("Estado");
        const int estado = modTabla::BuscarColumnaTabla(titulo, tabla);
        for (int r = 1; r < fgrConsultaReservas->ContadorFilas(); ++r) {
            // Just the exact text "Pendiente" gets the pending colour. Another state, or a missing
            // state column, is painted as fulfilled.
            const bool pendiente = estado > 0 && tabla->TextMatrix(r, estado) == QLatin1String("Pendiente");
            fgrConsultaReservas->PintarFila(r, pendiente ? kColorPendiente : kColorCumplida);
        }
    }
    LabelFechaConsulta->setText(QStringLiteral("Fecha Consulta ") + dia.toString(vb::ShortDateFormat()));
}

// Fills today's list and the pending list in one format; pendientes adds the "Cerrar" column and
// formats the deposit for display. The heading texts are also keys: the widths below and
// fgrListaPendientes_Click look columns up by them, so renaming one means changing those places
// too.
void FrmReservas::LlenarLista(FlexGridReport* grid, const QList<clsReserva>& lista, bool pendientes)
{
    grid->Limpiar();
    grid->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // rows a finger picks
    const QStringList titulos = pendientes ? QStringList{"ID", "Fecha", "Cliente", "Abono", "Especie", "Detalles",
                                                         "Cerrar"}
                                           : QStringList{"ID", "Fecha", "Cliente", "Abono", "Especie", "Detalles"};
    grid->setCols(int(titulos.size()));
    grid->setRows(1);
    for (int c = 0; c < titulos.size(); ++c) grid->setTextMatrix(0, c, titulos[c]);
    // The rows go in at once: one at a time, each costs the views a layout pass.
    const QString formatoFecha = vb::ShortDateFormat();
    const QString tab(QLatin1Char('\t'));
    QStringList filas;
    filas.reserve(lista.size());
    for (const clsReserva& r : lista) {
        // One text per row with tabs between the cells, in the order of titulos. A new column has
        // to be added at the same position in both.
        QString fila = QString::number(r.idCodigo()) + tab + r.FechaReserva().toString(formatoFecha) + tab +
                       r.Nombre() + tab + (pendientes ? Decimales(r.Abono()) : vb::CStr(r.Abono())) + tab +
                       r.especie() + tab + r.Detalles();
        if (pendientes) fila += tab + QStringLiteral("Clic para cerrar");
        filas << fila;
    }
    grid->AddItems(filas);
    // Row 0 holds the headings, so lista[0] is painted on row 1. The rows must already be in the
    // grid and in the order of the list.
    for (int i = 0; i < lista.size(); ++i)
        grid->PintarFila(i + 1, lista[i].estado() == QLatin1String("Pendiente") ? kColorPendiente : kColorCumplida);
    grid->FormatoTabla();
    grid->setColWidth(QStringLiteral("Detalles"), 2000);
    // The number is hidden by width 0 but stays in the row, where the click handlers read it as
    // the first cell.
    grid->setColWidth(QStringLiteral("ID"), 0);
    if (pendientes) {
        grid->setColWidth(QStringLiteral("Fecha"), 1000);
        grid->setColWidth(QStringLiteral("Especie"), 900);
        grid->setColWidth(QStringLiteral("Abono"), 1000);
        grid->setColWidth(QStringLiteral("Cerrar"), 1000);
    }
}

void FrmReservas::CargarReservasHoy()
{
    // The text of the working date is used when there is one; otherwise the same date is formatted
    // for the query.
    m_lista = reservas().RegistroDia(gFechaTrabajoTexto.isEmpty() ? Utilidades::FechaSQL(gFechaTrabajo)
                                                                  : gFechaTrabajoTexto);
    LlenarLista(fgrReservasHoy, m_lista, false);
}

void FrmReservas::CargarPendientes()
{
    // m_lista is shared with CargarReservasHoy and holds whichever list was loaded last. The click
    // handlers take the reservation from the grid row, not from an index into m_lista.
    m_lista = reservas().SinCumplir();
    LlenarLista(fgrListaPendientes, m_lista, true);
}

// Puts a stored reservation into the boxes of the first tab and locks them unless it is pending.
// The caller sets idReservaActual and enModificacion; this method changes neither, so it also
// serves to refresh the boxes after a fulfilment.
void FrmReservas::CargarReservaRegistro(qint32 idReserva)
{
    m_reserva = reservas().getReserva(idReserva);
    const clsReserva& r = m_reserva;
    TextNombreCliente->setText(r.Nombre() + QLatin1Char(' '));
    TextTelefono->setText(r.Telefono() + QLatin1Char(' '));
    dtpHora->setTime(HoraDe(r.Hora()));
    TextPersonas->setText(QString::number(r.Personas()));
    // The stored deposits go into the editable boxes here, so "Guardar" sends back the full
    // amounts even when the user leaves them alone.
    txtAbonoEfectivo->setText(vb::CStr(r.AbonoEfectivo()));
    txtAbonoTarjeta->setText(vb::CStr(r.AbonoTarjeta()));
    txtAbonoConsignacion->setText(vb::CStr(r.AbonoConsignacion()));
    TextDetalles->setText(r.Detalles());
    TextMesa->setText(r.Mesa());
    dtpFecha->setDate(r.FechaReserva());
    const bool pendiente = r.estado() == QLatin1String("Pendiente");
    chkEstado->setText(pendiente ? QStringLiteral("Pendiente") : QStringLiteral("Cumplida"));
    // A fulfilled reservation shows a tick that cannot be removed: the box and the frame around it
    // are disabled, so fulfilment is one way from this screen.
    chkEstado->setChecked(!pendiente);
    chkEstado->setEnabled(pendiente);
    Frame->setEnabled(pendiente);
    Fondo(Frame, pendiente ? kGris : kFondoBoton);
}

// The counterpart of CargarReservaRegistro for the consultation tab. The stored deposits go into
// labels, which the user cannot edit, and the boxes under them start at 0 for each reservation
// picked.
void FrmReservas::CargarReservaConsulta(qint32 idReserva)
{
    m_reserva = reservas().getReserva(idReserva);
    const clsReserva& r = m_reserva;
    txtClienteConsulta->setText(r.Nombre() + QLatin1Char(' '));
    txtTelefonoConsulta->setText(r.Telefono() + QLatin1Char(' '));
    dtpHoraConsulta->setTime(HoraDe(r.Hora()));
    dtpFechaConsulta->setDate(r.FechaReserva());
    txtPersonasConsulta->setText(QString::number(r.Personas()));
    lblAbonoEfectivo->setText(Decimales(r.AbonoEfectivo()));
    lblAbonoTarjeta->setText(Decimales(r.AbonoTarjeta()));
    lblAbonoConsignacion->setText(Decimales(r.AbonoConsignacion()));
    txtDetalleConsulta->setText(r.Detalles());
    txtMesaConsulta->setText(r.Mesa());
    const bool pendiente = r.estado() == QLatin1String("Pendiente");
    // Disabling the group also disables the buttons in it, so a fulfilled reservation can be
    // neither changed nor printed from this frame.
    frmConsultaReserva->setEnabled(pendiente);
    Fondo(frmConsultaReserva, pendiente ? kFondoBoton : kVerde);
    for (TextValidador* c : {txtAbonoEfectivoConsulta, txtAbonoTarjetaConsulta, txtAbonoConsignacionConsulta})
        c->setText(QStringLiteral("0"));
}

// Checks shared by both save buttons, which pass in the boxes of their own tab. The first failure
// shows its message and returns false; invitados is written only when everything passes, so
// callers must not use it after a refusal.
bool FrmReservas::ValidarDatos(QLineEdit* nombre, QLineEdit* personas, QLineEdit* mesa, QDateEdit* fecha,
                               qint16& invitados)
{
    // The trim matters: the load methods append a space to the name, so a stored empty name
    // arrives here as " " and must still count as missing.
    if (nombre->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe seleccionar un cliente para la reserva"), ui::vbInformation, kTituloDatos);
        return false;
    }
    // The guests are a whole number the store can keep (0 to 32767).
    bool esNumero = false;
    // toInt refuses an empty text, "1.5" and "12a" alike. The range check has to come before the
    // cast to qint16 below, where 40000 would no longer fit.
    const int n = personas->text().trimmed().toInt(&esNumero);
    if (!esNumero || n < 0 || n > 32767) {
        ui::MsgBox(kFaltaPersonas, ui::vbInformation, kTituloDatos);
        personas->setFocus();
        return false;
    }
    if (mesa->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Falta el Numero de la mesa"), ui::vbInformation, kTituloDatos);
        mesa->setFocus();
        return false;
    }
    // The working date itself is accepted; only earlier days are refused. The limit is
    // gFechaTrabajo and not the clock of the computer.
    if (fecha->date() < gFechaTrabajo) {
        ui::MsgBox(QStringLiteral("Fecha de la reserva no puede ser menor a la fecha del sistema"), ui::vbExclamation,
                   kTituloDatos);
        fecha->setFocus();
        return false;
    }
    invitados = qint16(n);
    return true;
}

// Returns true when the save must stop, after telling the user. Both save paths call it after the
// boxes are validated and right before they write.
bool FrmReservas::RechazarCumplida()
{
    // Read from the store, not from the row loaded on the pick: another station may have
    // fulfilled it since. Saving a fulfilled reservation would reopen it and book its
    // settled deposit as owed again.
    if (reservas().getReserva(idReservaActual).estado() != QLatin1String("Cumplida")) return false;
    ui::MsgBox(kCumplidaNoSeModifica, ui::vbExclamation, kTituloDatos);
    return true;
}

// Saves the first tab, as an update when a row of today's list was picked and as a new reservation
// otherwise. An error from the store leaves through Proteger before the clearing below, so the
// typed data stays in the boxes and the user can try again.
void FrmReservas::BtnRegistrar_Click()
{
    // An empty or unreadable amount is written back as 0, so the user sees the value that will be
    // saved.
    for (TextValidador* c : {txtAbonoEfectivo, txtAbonoTarjeta, txtAbonoConsignacion})
        if (!vb::IsNumeric(c->Text().trimmed())) c->setText(QStringLiteral("0"));
    qint16 invitados = 0;
    if (!ValidarDatos(TextNombreCliente, TextPersonas, TextMesa, dtpFecha, invitados)) return;
    // A new reservation has no stored state to ask for, so the check runs for edits alone.
    if (enModificacion && RechazarCumplida()) return;
    // Name and phone are the only customer fields filled here; the others keep what
    // LimpiarFormulario left when it reset the record.
    clienteReserva.Nombre = TextNombreCliente->text();
    clienteReserva.Telefono1 = TextTelefono->text();
    const QString hora = dtpHora->time().toString(QStringLiteral("HH:mm"));
    // Cash, card and bank deposit, in the order in which both store calls below take them.
    const double c = Monto(txtAbonoEfectivo), t = Monto(txtAbonoTarjeta), k = Monto(txtAbonoConsignacion);
    QString errorImpresion;
    if (enModificacion) {
        // The stored time gets seconds here ("19:30:00") while a new reservation passes "19:30";
        // HoraDe reads either form back. The amounts are the full ones loaded by
        // CargarReservaRegistro, and the flag before them is false, unlike in cmdModificar_Click.
        reservas().setModificarReserva(idReservaActual, clienteReserva, dtpFecha->date(),
                                       hora + QStringLiteral(":") + QStringLiteral("00"), invitados, TextMesa->text(),
                                       TextDetalles->text(), false, c, t, k);
    } else {
        idReservaActual = reservas().setNuevaReserva(clienteReserva, dtpFecha->date(), hora, invitados,
                                                     TextMesa->text(), TextDetalles->text(), c, t, k);
        // The reservation is stored: a printer that fails must not leave its data in the
        // boxes, where a second "Guardar" would book it (and its deposit) again.
        if (ui::MsgBox(QStringLiteral("Desea Imprimir el Tiquete de Reserva"), ui::vbYesNo,
                       gNombreEstablecimiento) == ui::vbYes) {
            try {
                Imprimir(idReservaActual);
            } catch (const vb::Error& e) {
                // The text is built now, while idReservaActual still holds the new number;
                // LimpiarFormulario sets it to 0. The message itself waits until the boxes are
                // empty.
                errorImpresion =
                    QStringLiteral("La reserva %1 quedo registrada, pero el tiquete no se imprimio: %2")
                        .arg(idReservaActual)
                        .arg(e.Description());
            }
        }
    }
    Variables::Esperar(1);
    enModificacion = false;
    LimpiarFormulario();  // marks the booked days again and reloads the calendar's day
    // Read again so that the new or changed reservation appears in the list with its current
    // state.
    CargarReservasHoy();
    if (!errorImpresion.isEmpty()) ui::MsgBox(errorImpresion, ui::vbCritical, gNombreEstablecimiento);
}

// Saves the reservation picked on the consultation tab. It depends on idReservaActual alone and
// does nothing without a pick; this tab cannot create a reservation.
void FrmReservas::cmdModificar_Click()
{
    if (idReservaActual < 1) return;
    for (TextValidador* c : {txtAbonoEfectivoConsulta, txtAbonoTarjetaConsulta, txtAbonoConsignacionConsulta})
        if (!vb::IsNumeric(c->Text().trimmed())) c->setText(QStringLiteral("0"));
    qint16 invitados = 0;
    if (!ValidarDatos(txtClienteConsulta, txtPersonasConsulta, txtMesaConsulta, dtpFechaConsulta, invitados)) return;
    if (RechazarCumplida()) return;
    clienteReserva.Nombre = txtClienteConsulta->text();
    clienteReserva.Telefono1 = txtTelefonoConsulta->text();
    // The flag is true here, where the boxes started at 0 beside the labels with the stored
    // deposit, and false in BtnRegistrar_Click, where they held the stored deposit itself. Keep
    // the flag and the way the boxes are filled in step.
    reservas().setModificarReserva(
        idReservaActual, clienteReserva, dtpFechaConsulta->date(),
        dtpHoraConsulta->time().toString(QStringLiteral("HH:mm")) + QStringLiteral(":") + QStringLiteral("00"),
        invitados, txtMesaConsulta->text(), txtDetalleConsulta->text(), true, Monto(txtAbonoEfectivoConsulta),
        Monto(txtAbonoTarjetaConsulta), Monto(txtAbonoConsignacionConsulta));
    Variables::Esperar(1);
    enModificacion = false;
    LimpiarFormulario();  // marks the booked days again and reloads the calendar's day
}

// Fulfils the picked reservation when the user ticks the box. Qt has already set the tick when
// this runs, so each way out that does not fulfil must take it back, or the box would show a state
// that was not stored.
void FrmReservas::chkEstado_Click()
{
    // Fulfilment needs a reservation picked from today's list; a click without one
    // only puts the tick back.
    if (idReservaActual < 1 || !enModificacion) {
        chkEstado->setChecked(false);
        return;
    }
    // The leading 0 lets an empty box read as a number: "" becomes "0", and "5000" becomes
    // "05000", still 5000.
    const QString efectivo = QStringLiteral("0") + txtAbonoEfectivo->Text().trimmed();
    if (vb::IsNumeric(efectivo) && vb::CLng(efectivo) >= 1) {
        ui::MsgBox(QStringLiteral("No puede cumplir una reserva con abono hasta que el cliente la haga efectiva"),
                   ui::vbInformation, QStringLiteral("Cumplimieno de Reservas"));
        chkEstado->setChecked(false);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Una ves Cumplida la reserva no podra midificarla"), ui::vbYesNo,
                   QStringLiteral("Anulacion de Reserva")) != ui::vbYes) {
        chkEstado->setChecked(false);
        return;
    }
    // The tick is taken back first and the error thrown on, so that Proteger shows it.
    try {
        reservas().Cumplir(idReservaActual, 0);
    } catch (const vb::Error&) {
        chkEstado->setChecked(false);
        throw;
    }
    // Reading the reservation back from the store sets the text of the box and locks the frame
    // according to the state actually saved.
    CargarReservaRegistro(idReservaActual);
}

// Closes a pending reservation from the third tab. It reacts to the "Cerrar" column alone, so a
// click elsewhere in the row merely selects it.
void FrmReservas::fgrListaPendientes_Click()
{
    FlexGrid* tabla = fgrListaPendientes->TablaConsulta;
    // The column under the mouse is compared by its heading, so the test holds if columns are
    // moved. A negative column means the click fell on no cell.
    const int columna = tabla->MouseCol();
    if (columna < 0 || tabla->TextMatrix(0, columna) != QLatin1String("Cerrar")) return;
    const int fila = fgrListaPendientes->row();
    const QString abono = fgrListaPendientes->TextMatrix(fila, QStringLiteral("Abono")).trimmed();
    const double valor = vb::IsNumeric(abono) ? vb::CDbl(abono) : 0;
    // Compared in whole cents, so rounding noise does not count as a deposit: 0.001 gives 0 and
    // may be closed, 0.01 gives 1 and may not.
    if (std::llround(valor * 100) != 0) {
        ui::MsgBox(QStringLiteral("No se puede cerrar una reserva con abono, debe cambiarle la fecha"), ui::vbCritical,
                   gNombreEstablecimiento);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Esta seguro que quiere cerrar esta reserva"), ui::vbYesNo, gNombreEstablecimiento) !=
        ui::vbYes)
        return;
    const QVariantList fila0 = fgrListaPendientes->ListArray();
    if (fila0.isEmpty()) return;
    // The first cell is the hidden ID that LlenarLista put there. The list is loaded again
    // afterwards, so the closed reservation no longer stands among the pending ones.
    reservas().Cumplir(vb::CLng(fila0.first()), 0);
    CargarPendientes();
}

// Starts an edit on the first tab: from here until the next clearing "Guardar" updates this
// reservation instead of adding one.
void FrmReservas::fgrReservasHoy_Click()
{
    const QVariantList fila = fgrReservasHoy->ListArray();
    // An empty selection, or a first cell that holds no number, such as the "ID" heading, is
    // ignored and the current pick stays.
    if (fila.isEmpty() || !vb::IsNumeric(fila.first())) return;
    chkEstado->show();
    enModificacion = true;
    idReservaActual = vb::CLng(fila.first());
    CargarReservaRegistro(idReservaActual);
}

void FrmReservas::fgrConsultaReservas_Click()
{
    const QVariantList fila = fgrConsultaReservas->ListArray();
    // The first cell is taken as the reservation's number, so the query behind this grid must keep
    // that column first.
    if (fila.isEmpty() || !vb::IsNumeric(fila.first())) return;
    enModificacion = true;
    idReservaActual = vb::CLng(fila.first());
    CargarReservaConsulta(idReservaActual);
}

// Leaves any edit and prepares the first tab for a new reservation. What was typed and not saved
// is lost without a question.
void FrmReservas::cmdNuevo_Click()
{
    LimpiarFormulario();
    enModificacion = false;
    chkEstado->hide();
    chkEstado->setChecked(false);
    frmRegistroReserva->show();
    dtpAlmanaque->hide();
    // A fulfilled reservation may have left the frame disabled. It has to be enabled before the
    // next line, because a disabled control does not accept the focus.
    Frame->setEnabled(true);
    TextNombreCliente->setFocus();
}

void FrmReservas::cmdImprimir_Click()
{
    // After a save or a clearing the number is 0 and the button does nothing until a reservation
    // is picked again.
    if (idReservaActual >= 1) Imprimir(idReservaActual);
}

void FrmReservas::Imprimir(qint32 idReserva)
{
    imprimir().reserva(idReserva);
}

void FrmReservas::cmdCerrar_Click()
{
    close();
}

// Changing tabs drops the pick, because the tabs share idReservaActual and enModificacion.
// Otherwise a reservation picked under "Consulta" would be overwritten by "Guardar" with the boxes
// of the first tab. Unsaved text in either tab is cleared too.
void FrmReservas::Tab_Change()
{
    // False while the screen is closing or not yet loaded; tab changes made from code at those
    // moments must not start queries.
    if (!m_cargada) return;
    enModificacion = false;
    idReservaActual = 0;
    LimpiarFormulario();
}

// A new day clears the reservation picked, which belongs to the day shown before. The day that
// came with the signal is loaded last, so it decides what the list and its caption show.
void FrmReservas::dtpAlmanaque_ChangeValue(const QDate& dia)
{
    LimpiarFormulario();
    CargarConsultaDia(dia);
}

void FrmReservas::MostrarDiaSemana()
{
    // Qt counts Monday as 1 to Sunday as 7, so the remainder by 7 sends Sunday to entry 0 and
    // leaves Monday to Saturday at 1 to 6. The array must therefore begin with Sunday.
    static const char* const dias[] = {"Domingo ", "Lunes ", "Martes ", "Miercoles ", "Jueves ", "Viernes ", "Sabado "};
    Label7->clear();
    const QDate d = dtpFecha->date();
    if (d.isValid()) Label7->setText(QString::fromLatin1(dias[d.dayOfWeek() % 7]));
}

// Makes Enter walk through the registration boxes and screens what is typed as the number of
// guests. Returning true consumes the key, so the box does not see it; everything else goes on to
// the base class.
bool FrmReservas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Key_Return is the main Enter key and Key_Enter the one of the numeric pad; both must count.
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == TextNombreCliente && enter) {
        TextTelefono->setFocus();
        return true;
    }
    if (objeto == TextTelefono && enter) {
        dtpFecha->setFocus();
        return true;
    }
    if (objeto == dtpFecha && enter) {
        dtpHora->setFocus();
        return true;
    }
    if (objeto == TextMesa && enter) {
        TextDetalles->setFocus();
        return true;
    }
    if (objeto == TextPersonas) {
        if (enter) {
            txtAbonoEfectivo->setFocus();
            focusNextChild();
            return true;
        }
        // Backspace, arrows, Tab and other keys without a printable character pass unchecked, or
        // the user could not correct the number or leave the box.
        if (tecla->key() == Qt::Key_Backspace || tecla->text().isEmpty() || !tecla->text().at(0).isPrint())
            return QWidget::eventFilter(objeto, evento);
        // Tests the text as it would be with the new character at its end: "1" and "a" give "01a"
        // and the key is refused, "1" and "2" give "012" and it passes. This is a first filter
        // while typing; ValidarDatos still checks the whole number and its range on saving.
        if (!vb::IsNumeric(QStringLiteral("0") + TextPersonas->text() + tecla->text())) {
            ui::MsgBox(QStringLiteral("Numeros. Por Favor Escriba Numeros"), ui::vbOKOnly);
            QApplication::beep();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
