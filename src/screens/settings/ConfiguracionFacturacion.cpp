/*
 * Builds the billing, order-taking, invoice-printer and paper-size pages of the settings panel and
 * moves their values between the widgets and the stored settings. The constructor creates the
 * controls and wires those that drive one another; the numbered steps from PasosCarga then fill
 * them, and those from PasosGuardado write them back. Loading depends on order: ticking the tip
 * boxes rewrites the service percentage, so the stored percentage has to be put in afterwards. The
 * save steps write the text boxes almost as they stand, which makes Validar the place where
 * out-of-range numbers are stopped. A few settings are stored as words instead of "1" and "0", and
 * the loading and saving code must agree on them.
 */
#include "ConfiguracionFacturacion.h"

#include "ControlesPanel.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/vb/VB.h"
#include "DialogConfiguracion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

using namespace ControlesPanel;

// One of the two words stored under "Imprimir Comanda"; kPantalla below is the other.
// CargarFacturacionYComandas compares against both and GuardarPropinasAAgrupar writes them, so
// changing the text here would leave settings that are already stored unrecognised.
const QString kImpresora = QStringLiteral("Impresora");
// This text and the two below serve three times each: as the label beside the box, as the caption
// handed to the keypad and as the field name handed to enteroEntre. Sharing one constant keeps a
// validation message worded like the label the user sees.
const QString kEtiquetaServicio = QStringLiteral("Porcentaje Servicio");
const QString kEtiquetaComandas = QStringLiteral("Cuantas comandas desea imprimir?");
const QString kEtiquetaCopias = QStringLiteral("N° Copias Factura");
// The program reads both counts as whole numbers of 16 bits.
constexpr qint64 kMaximoComandas = std::numeric_limits<decltype(gNumeroDeComandas)>::max();
// Like the limit above, taken from the type of the variable itself, so a change of that type moves
// the limit Validar enforces with it. A signed 16-bit type gives 32767.
constexpr qint64 kMaximoCopias = std::numeric_limits<decltype(gNumeroCopiasFacturas)>::max();
const QString kPantalla = QStringLiteral("Pantalla");

}  // namespace

// Hands the panel a factory under kNombre; no group is created here. The lambda captures nothing
// and gets its panel as an argument, so it does not depend on anything local to this call.
void ConfiguracionFacturacion::Registrar()
{
    DialogConfiguracion::RegistrarGrupo(kNombre, [](DialogConfiguracion& panel) {
        return std::make_unique<ConfiguracionFacturacion>(panel);
    });
}

// Creates the widgets page by page and leaves the stored settings unread; the load steps do that
// later. The signal connections come last because their lambdas use boxes from different places on
// the pages, and each of those pointers has to be set before a toggle can arrive. The group owns
// no layout of its own: pages are looked up in the panel by tab and title.
ConfiguracionFacturacion::ConfiguracionFacturacion(DialogConfiguracion& panel)
{
    // ---- "Facturacion" ----
    QWidget* facturacion = panel.Pagina(panel.SSTab1, QStringLiteral("Facturacion"));
    auto* marco = new QGroupBox(QStringLiteral("Manejo de Propina en la factura"), facturacion);
    auto* lm = new QVBoxLayout(marco);
    chkPropina = caja(marco, lm, "chkPropina", QStringLiteral("Permite Cobro de Propina"));
    chkOpcionPropina5y10 = caja(marco, lm, "chkOpcionPropina5y10", QStringLiteral("Opcion Propina 5% y 10%"));
    chkPropinaTotal = caja(marco, lm, "chkPropinaTotal", QStringLiteral("Cobro propina sobre el total de la  cuenta"),
                           QStringLiteral("Calcula el valor de la ropina sobre el total de la cuenta y no sobre la base"));
    chkPropinaAntesImprimir = caja(marco, lm, "chkPropinaAntesImprimir",
                                   QStringLiteral("Preguntar propina antes de imprimir cuenta"));
    chkPropinaMostrador = caja(marco, lm, "chkPropinaMostrador", QStringLiteral("Cobrar propina en mostrador"));
    auto* filaServicio = new QHBoxLayout;
    filaServicio->addWidget(new QLabel(kEtiquetaServicio, marco));
    TxtServicio = new ui::CajaTexto(marco);
    TxtServicio->setObjectName(QStringLiteral("TxtServicio"));
    TxtServicio->setMaximumWidth(90);
    ui::CajaTactil(TxtServicio);
    // The key filter acts on single keystrokes, so it cannot judge the finished number. The range
    // of 0 to 100 and the demand for a whole number are checked on the complete text in Validar.
    TxtServicio->KeyPress = &DialogConfiguracion::FiltroTeclaDecimal;
    // The bills charge a whole percentage: the keypad offers no ",".
    tecladoNumero(TxtServicio, kEtiquetaServicio, false);
    filaServicio->addWidget(TxtServicio);
    filaServicio->addWidget(new QLabel(QStringLiteral("%"), marco));
    filaServicio->addStretch(1);
    lm->addLayout(filaServicio);
    QVBoxLayout* lf = panel.Contenido(facturacion);
    lf->addWidget(marco);
    chkAbrirCajonPorPagoEfectivo = caja(facturacion, lf, "chkAbrirCajonPorPagoEfectivo",
                                        QStringLiteral("Abrir cajon monedero al grabar pago efectivo"));
    chkClaveAdicional = caja(facturacion, lf, "chkClaveAdicional", QStringLiteral("Clave adicional para el ingreso"));
    chkAsignarClienteTodasCuentas = caja(facturacion, lf, "chkAsignarClienteTodasCuentas",
                                         QStringLiteral("Asignar cliente a todas las cuentas"));
    ChkRegistroComandasAbierto = caja(facturacion, lf, "ChkRegistroComandasAbierto",
                                      QStringLiteral("Mesas abiertas para registrar comandas"));

    // ---- "Manejo de Comandas" ----
    QWidget* comandas = panel.Pagina(panel.SSTab1, QStringLiteral("Manejo de Comandas"));
    QVBoxLayout* lc = panel.Contenido(comandas);
    lc->addWidget(new QLabel(QStringLiteral("Modo de Comandar"), comandas));
    auto* columnas = new QHBoxLayout;
    auto* izq = new QVBoxLayout;
    auto* der = new QVBoxLayout;
    // The two columns hold different numbers of rows. Aligned to the top, the shorter one keeps
    // its rows together instead of spreading them over the height of the longer one.
    izq->setAlignment(Qt::AlignTop);
    der->setAlignment(Qt::AlignTop);
    columnas->addLayout(izq);
    columnas->addLayout(der);
    lc->addLayout(columnas);
    chkImprimeTurno = caja(comandas, izq, "chkImprimeTurno", QStringLiteral("Facturacion por turnos"));
    chkFacturacionLocalizador = caja(comandas, izq, "chkFacturacionLocalizador", QStringLiteral("Facturacion por localizador"));
    chkComandaMesasVariables = caja(comandas, izq, "chkComandaMesasVariables", QStringLiteral("Comandas por mesas variables"));
    chkMedioPagoPreCuenta = caja(
        comandas, izq, "chkMedioPagoPreCuenta", QStringLiteral("Preguntar medio de pago al imprimir la cuenta"),
        QStringLiteral("Pregunta la forma de pago al momento de pasar la cuenta a la mesa sin necesidad de cerrar la cuenta"));
    chkComandaSoloMostrador = caja(comandas, izq, "chkComandaSoloMostrador", QStringLiteral("Comanda solo mostrador"));
    chkImprimecomandaMesa = caja(comandas, izq, "chkImprimecomandaMesa", QStringLiteral("Imprimir Comanda Mesa"));
    chKImprimecomandaMostrador = caja(comandas, izq, "chKImprimecomandaMostrador", QStringLiteral("Imprimir Comanda Mostrador"));
    CheckAsignarVentas = caja(comandas, izq, "CheckAsignarVentas",
                              QStringLiteral("Asignar ventas seleccionando empleado a la mesa"));
    chkAsignaVentaMostrador = caja(comandas, izq, "chkAsignaVentaMostrador",
                                   QStringLiteral("Asignar ventas seleccionando empleado mostrador"));
    chkAsignaRecomendador = caja(comandas, izq, "chkAsignaRecomendador",
                                 QStringLiteral("Asignar ventas seleccionando quien recomenda"));
    chkNumeroPersonasComanda = caja(comandas, izq, "chkNumeroPersonasComanda",
                                    QStringLiteral("Preguntar el numero de personas al abrir una nueva mesa"));
    auto* filaComandas = new QHBoxLayout;
    filaComandas->addWidget(new QLabel(kEtiquetaComandas, comandas));
    // A plain line edit without the KeyPress filter given to TxtServicio: letters typed on a
    // keyboard can get in, and Validar is what turns them away. The box for invoice copies works
    // the same way.
    txtNumcomandas = new QLineEdit(comandas);
    txtNumcomandas->setObjectName(QStringLiteral("txtNumcomandas"));
    txtNumcomandas->setMaximumWidth(90);
    ui::CajaTactil(txtNumcomandas);
    tecladoNumero(txtNumcomandas, kEtiquetaComandas, false);
    filaComandas->addWidget(txtNumcomandas);
    filaComandas->addStretch(1);
    der->addLayout(filaComandas);
    CheckAgruparProductosComanda = caja(comandas, der, "CheckAgruparProductosComanda",
                                        QStringLiteral("Agrupar productos en la toma del pedido"));
    chkFacturacionDecimales = caja(comandas, der, "chkFacturacionDecimales", QStringLiteral("Decimales en la facturacion"));
    chkComandaCodigos = caja(comandas, der, "chkComandaCodigos", QStringLiteral("Comanda por codigos"));
    // Shown among the order-taking options, but loaded in CargarPropinas and saved in
    // GuardarPropinasAAgrupar along with the tip settings. A box's page does not tell which step
    // handles it.
    chkRedondearValores = caja(comandas, der, "chkRedondearValores", QStringLiteral("Redondear valores"));
    chkPreferencias = caja(comandas, der, "chkPreferencias", QStringLiteral("Preferencias del producto automaticas"),
                           QStringLiteral("Esta opcion hace que cada que se seleccione un producto se abra una venta para "
                                          "seleccionar las preferencias"));
    chkValeAnulacionComandas = caja(comandas, der, "chkValeAnulacionComandas", QStringLiteral("Imprimir vale de anulación "));
    chkDespacharComandasSinValidacion = caja(comandas, der, "chkDespacharComandasSinValidacion",
                                             QStringLiteral("Sacar productos pendientes sin validacion"));

    // ---- "Impresora de facturación" ----
    QWidget* impresora = panel.Pagina(panel.SSTab2, QStringLiteral("Impresora de facturación"));
    QVBoxLayout* li = panel.Contenido(impresora);
    CheckImprimirGe = caja(impresora, li, "CheckImprimirGe", QStringLiteral("Imprimir factura al cerrarla cuenta"));
    chkPreguntarCopiaFactura = caja(
        impresora, li, "chkPreguntarCopiaFactura", QStringLiteral("Preguntar copia de factura al cerrar la cuenta"),
        QStringLiteral("Pregunta si se dedea o no imprimir una copia de la factura al momento de cerrarla cuenta"));
    auto* filaCopias = new QHBoxLayout;
    filaCopias->addWidget(new QLabel(kEtiquetaCopias, impresora));
    txrNumeroCopiasFacturas = new QLineEdit(impresora);
    txrNumeroCopiasFacturas->setObjectName(QStringLiteral("txrNumeroCopiasFacturas"));
    txrNumeroCopiasFacturas->setMaximumWidth(90);
    ui::CajaTactil(txrNumeroCopiasFacturas);
    tecladoNumero(txrNumeroCopiasFacturas, kEtiquetaCopias, false);
    filaCopias->addWidget(txrNumeroCopiasFacturas);
    filaCopias->addStretch(1);
    li->addLayout(filaCopias);
    chkImprimirReciboPago = caja(impresora, li, "chkImprimirReciboPago",
                                 QStringLiteral("Imprimir Recibo de pago al cerrar la cuenta"));
    auto* filaMensajes = new QHBoxLayout;
    chkMensajes = new QCheckBox(impresora);
    chkMensajes->setObjectName(QStringLiteral("chkMensajes"));
    filaMensajes->addWidget(chkMensajes);
    filaMensajes->addWidget(new QLabel(QStringLiteral("Activar el Envio de Mensajes a Impresoras."), impresora));
    filaMensajes->addStretch(1);
    li->addLayout(filaMensajes);

    // ---- "Tamaño del papel" ----
    QWidget* papel = panel.Pagina(panel.SSTabEstructuraFactura, QStringLiteral("Tamaño del papel"));
    QVBoxLayout* lp = panel.Contenido(papel);
    OptionImpresionFiscal = new QRadioButton(QStringLiteral("Rollo de impresora fiscal"), papel);
    OptionImpresionFiscal->setObjectName(QStringLiteral("OptionImpresionFiscal"));
    OptionImpresionMediaCarta = new QRadioButton(QStringLiteral("Media carta"), papel);
    OptionImpresionMediaCarta->setObjectName(QStringLiteral("OptionImpresionMediaCarta"));
    OptionImpresionCarta = new QRadioButton(QStringLiteral("Carta"), papel);
    OptionImpresionCarta->setObjectName(QStringLiteral("OptionImpresionCarta"));
    // One parent: choosing one clears the other two.
    lp->addWidget(OptionImpresionFiscal);
    lp->addWidget(OptionImpresionMediaCarta);
    lp->addWidget(OptionImpresionCarta);

    // The tip boxes act whether the user or the load sets them (toggled, not clicked).
    QObject::connect(chkPropina, &QCheckBox::toggled, TxtServicio,
                     [this](bool marcada) { TxtServicio->setText(marcada ? QStringLiteral("10") : kCero); });
    // Ticking this option implies that tips are charged, so it turns chkPropina on as well.
    // Unticking it returns early and leaves both the tip box and the percentage as they are.
    QObject::connect(chkOpcionPropina5y10, &QCheckBox::toggled, TxtServicio, [this](bool marcada) {
        if (!marcada)
            return;
        // If chkPropina was off, this runs its own toggled handler first, which already writes
        // "10". If it was on, no signal is sent.
        chkPropina->setChecked(true);
        // Needed for the case where chkPropina was already ticked: with tips on and 8 in the box,
        // the line above changes nothing and this one brings the percentage to 10.
        TxtServicio->setText(QStringLiteral("10"));
    });
    // Without printed kitchen tickets their count has no use, so the box follows this tick. The
    // enabled state also matters to Validar, which accepts an empty count only while the box is
    // disabled. The text itself is kept when the box is disabled and is still saved.
    QObject::connect(chkImprimecomandaMesa, &QCheckBox::toggled, txtNumcomandas,
                     [this](bool marcada) { txtNumcomandas->setEnabled(marcada); });
}

// CargarPropinas must keep a lower number than CargarFacturacionYComandas, because the first one
// triggers the handlers that overwrite TxtServicio and the second one puts the stored percentage
// back. The lambdas hold a pointer to this group, so the list must not be run after the group is
// gone.
QList<PasoConfiguracion> ConfiguracionFacturacion::PasosCarga()
{
    return {{2, [this] { CargarPropinas(); }},
            {4, [this] { CargarFacturacionYComandas(); }},
            {9, [this] { CargarMensajesYExtras(); }}};
}

// The four steps write separate sets of keys and do not rely on one another; their numbers place
// them among the steps of the whole panel. None of them checks ranges, so Validar has to be passed
// before they run.
QList<PasoConfiguracion> ConfiguracionFacturacion::PasosGuardado()
{
    // "Servicio" and the order-taking modes follow the establishment's keys; the paper
    // size goes with the invoice layout.
    return {{1.5, [this] { GuardarModos(); }},
            {5, [this] { GuardarPropinasAAgrupar(); }},
            {6.5, [this] { GuardarTamanoFactura(); }},
            {11, [this] { GuardarMensajesYExtras(); }}};
}

// Returns the first problem found, in the order service, kitchen tickets, invoice copies, or an
// empty string when all three texts can be saved. It changes no widget: the corrections mentioned
// below, such as "0" becoming "1", happen in the save step.
QString ConfiguracionFacturacion::Validar() const
{
    // The program charges the service as a whole percentage: any other text would be
    // charged as another number ("12,5" as 12, a number past the setting's range as 0).
    // An empty box is what a missing row shows, and is charged as 0.
    const QString servicio = TxtServicio->text();
    // Spaces alone count as empty here. Anything else must be a whole number from 0 to 100, so
    // "10" passes while "101" gives a message.
    if (!servicio.trimmed().isEmpty())
        if (QString problema = enteroEntre(servicio, 0, 100, kEtiquetaServicio); !problema.isEmpty())
            return problema;
    // Kitchen tickets: a count that gives none would mark the lines as sent with nothing
    // printed; "0" is stored as "1". An empty box matters only while tickets are printed.
    const QString comandas = txtNumcomandas->text();
    // The exact text "0" skips the check because saving replaces it. With tickets off and the box
    // empty there is nothing to check, but leftover text such as "abc" is checked even then, since
    // it would be saved too. With tickets on, an empty box goes to enteroEntre and fails its
    // minimum of 1.
    if (comandas != kCero && (txtNumcomandas->isEnabled() || !comandas.trimmed().isEmpty()))
        if (QString problema = enteroEntre(comandas, 1, kMaximoComandas, kEtiquetaComandas); !problema.isEmpty())
            return problema;
    // Invoice copies: 0 prints none by itself; an empty box is stored as "1".
    const QString copias = txrNumeroCopiasFacturas->text();
    // The minimum is 0 here, unlike the ticket count, so a typed "0" is kept as it is. Being the
    // last check, its result is returned directly, whether it is a message or empty.
    if (!copias.trimmed().isEmpty())
        return enteroEntre(copias, 0, kMaximoCopias, kEtiquetaCopias);
    return {};
}

// Setting these boxes fires the same handlers as a click, so TxtServicio may hold "10" or "0" when
// this ends. That value is temporary: CargarFacturacionYComandas replaces it with the stored one.
void ConfiguracionFacturacion::CargarPropinas()
{
    chkPropina->setChecked(leer(QStringLiteral("Propina")) == kAplica);
    // Loaded after "Propina" on purpose or not, the order has an effect: if the stored tip is off
    // but this option loads ticked, its handler ticks chkPropina again, and the next save stores
    // the tip as kAplica.
    cargarUno(chkOpcionPropina5y10, QStringLiteral("Opcion Propina 5% y 10%"));
    cargarUno(chkPropinaTotal, QStringLiteral("Cobro Propina Total"));
    cargarUno(chkPropinaAntesImprimir, QStringLiteral("Propina Antes Imprimir"));
    cargarUno(chkPropinaMostrador, QStringLiteral("Propina Mostrador"));
    // Uses the opposite default from the boxes above: it shows as ticked unless the stored value
    // is "0".
    cargarSalvoCero(chkRedondearValores, QStringLiteral("Redondear Valores"));
}

// Fills the controls of several pages in one step. It has to run after CargarPropinas, and within
// it the tick for printed tickets has to be set before the final enabled state of the ticket
// count.
void ConfiguracionFacturacion::CargarFacturacionYComandas()
{
    DAO_XX0100 dao;
    cargarUno(chkImprimeTurno, QStringLiteral("Imprimir Turno"));
    chkFacturacionLocalizador->setChecked(dao.getVariable(QStringLiteral("Facturacion Localizador")) == kUno);
    cargarUno(chkAbrirCajonPorPagoEfectivo, QStringLiteral("Abrir Cajon Por Pago Efectivo"));
    cargarUno(chkClaveAdicional, QStringLiteral("Clave Adicional"));
    CheckImprimirGe->setChecked(leer(QStringLiteral("Imprimir al grabar")) == kAplica);
    cargarUno(chkPreguntarCopiaFactura, QStringLiteral("Preguntar Copia Factura"));
    const QString copias = dao.getVariable(QStringLiteral("Numero Copias Facturas"));
    // A missing or non-numeric value shows as "1", the same fallback the save uses, so opening and
    // saving the panel turns a missing row into "1". A stored "0" is numeric and stays "0".
    txrNumeroCopiasFacturas->setText(vb::IsNumeric(copias) ? copias : kUno);
    cargarUno(chkImprimirReciboPago, QStringLiteral("Imprimir Recibo de Pago"));
    cargarUno(chkAsignarClienteTodasCuentas, QStringLiteral("Asignar Cliente Todas Cuentas"));
    cargarSalvoCero(ChkRegistroComandasAbierto, QStringLiteral("Registro de comandas abierto"));
    // After the tip boxes, so the stored percentage is what stays.
    TxtServicio->setText(leer(QStringLiteral("Servicio")));
    // The comparison is exact and case-sensitive. Any text other than "carta" and "media carta"
    // selects the fiscal roll, which covers the "rollo" written by GuardarTamanoFactura as well as
    // a missing value.
    const QString tamano = leer(QStringLiteral("Tamaño de Factura"));
    if (tamano == QLatin1String("carta"))
        OptionImpresionCarta->setChecked(true);
    else if (tamano == QLatin1String("media carta"))
        OptionImpresionMediaCarta->setChecked(true);
    else
        OptionImpresionFiscal->setChecked(true);
    cargarUno(chkComandaMesasVariables, QStringLiteral("Comanda Mesa Variable"));
    cargarUno(chkMedioPagoPreCuenta, QStringLiteral("Medio Pago PreCuenta"));
    cargarUno(chkComandaSoloMostrador, QStringLiteral("Comanda solo mostrador"));

    // Ticked unless "Pantalla"; the ticket count is offered only for "Impresora".
    const QString comanda = leer(QStringLiteral("Imprimir Comanda"));
    // With an empty stored value the box is ticked, since only "Pantalla" unticks it, and the next
    // save then stores "Impresora".
    chkImprimecomandaMesa->setChecked(comanda != kPantalla);
    txtNumcomandas->setEnabled(chkImprimecomandaMesa->isChecked());
    cargarUno(chKImprimecomandaMostrador, QStringLiteral("Imprimir Comanda Mostrador"));
    // Has to come after the tick, because the toggled handler also enables the count. For
    // "Impresora" the count ends enabled; for an empty value the box ends ticked with the count
    // disabled, until the user toggles it.
    txtNumcomandas->setEnabled(comanda == kImpresora);

    cargarUno(CheckAsignarVentas, QStringLiteral("Asignar Ventas A Empleado"));
    cargarUno(chkAsignaVentaMostrador, QStringLiteral("Asigna Venta Mostrador"));
    cargarUno(chkAsignaRecomendador, QStringLiteral("Asigna Recomendador"));
    cargarSalvoCero(chkNumeroPersonasComanda, QStringLiteral("Numero Personas Comanda"));
    // Shown exactly as stored, with no fallback to "1" as for the invoice copies. An empty value
    // stays empty, and Validar asks for a number if tickets are being printed.
    txtNumcomandas->setText(leer(QStringLiteral("Numero De Comandas")));
    // The program counts grouping as on unless "0"; the box shows what the program does.
    cargarSalvoCero(CheckAgruparProductosComanda, QStringLiteral("Agrupar productos comanda"));
    cargarUno(chkFacturacionDecimales, QStringLiteral("Facturacion Decimales"));
    cargarUno(chkComandaCodigos, QStringLiteral("Comanda Codigos"));
}

void ConfiguracionFacturacion::CargarMensajesYExtras()
{
    const QString mensajes = leer(QStringLiteral("Activar envio de mensajes"));
    // Compared as a number, not as text, so "01" counts as on too. IsNumeric comes first so that
    // CDbl is not handed an empty or non-numeric text; such a value leaves the box unticked.
    chkMensajes->setChecked(vb::IsNumeric(mensajes) && vb::CDbl(mensajes) == 1.0);
    cargarUno(chkPreferencias, QStringLiteral("Preferencias automaticas"));
    cargarUno(chkValeAnulacionComandas, QStringLiteral("Vale Anulacion Comandas"));
    cargarUno(chkDespacharComandasSinValidacion, QStringLiteral("Despachar Comandas Sin Validacion"));
}

// Writes the percentage exactly as it stands in the box, an empty text included. It comes from the
// box alone, so the tip ticks saved later in GuardarPropinasAAgrupar do not alter it.
void ConfiguracionFacturacion::GuardarModos()
{
    escribir(QStringLiteral("Servicio"), TxtServicio->text());
    escribir(QStringLiteral("Imprimir Turno"), unoCero(chkImprimeTurno));
    escribir(QStringLiteral("Facturacion Localizador"), unoCero(chkFacturacionLocalizador));
    escribir(QStringLiteral("Comanda Mesa Variable"), unoCero(chkComandaMesasVariables));
    escribir(QStringLiteral("Comanda solo mostrador"), unoCero(chkComandaSoloMostrador));
    escribir(QStringLiteral("Medio Pago PreCuenta"), unoCero(chkMedioPagoPreCuenta));
}

// Covers the keys from the tips down to the grouping of products, including boxes from other
// pages. "Propina" and "Imprimir al grabar" are stored as kAplica or kNoAplica because the load
// compares them with kAplica; writing "1" there would make them load unticked.
void ConfiguracionFacturacion::GuardarPropinasAAgrupar()
{
    escribir(QStringLiteral("Propina"), chkPropina->isChecked() ? kAplica : kNoAplica);
    escribir(QStringLiteral("Opcion Propina 5% y 10%"), unoCero(chkOpcionPropina5y10));
    escribir(QStringLiteral("Cobro Propina Total"), unoCero(chkPropinaTotal));
    escribir(QStringLiteral("Propina Antes Imprimir"), unoCero(chkPropinaAntesImprimir));
    escribir(QStringLiteral("Propina Mostrador"), unoCero(chkPropinaMostrador));
    escribir(QStringLiteral("Redondear Valores"), unoCero(chkRedondearValores));
    escribir(QStringLiteral("Imprimir al grabar"), CheckImprimirGe->isChecked() ? kAplica : kNoAplica);
    escribir(QStringLiteral("Preguntar Copia Factura"), unoCero(chkPreguntarCopiaFactura));
    const QString copias = txrNumeroCopiasFacturas->text();
    // Validar lets an empty box through, and this is where it becomes "1". The box on screen is
    // not changed, unlike the ticket count below.
    escribir(QStringLiteral("Numero Copias Facturas"), vb::IsNumeric(copias) ? copias : kUno);
    escribir(QStringLiteral("Abrir Cajon Por Pago Efectivo"), unoCero(chkAbrirCajonPorPagoEfectivo));
    escribir(QStringLiteral("Clave Adicional"), unoCero(chkClaveAdicional));
    escribir(QStringLiteral("Imprimir Recibo de Pago"), unoCero(chkImprimirReciboPago));
    escribir(QStringLiteral("Asignar Cliente Todas Cuentas"), unoCero(chkAsignarClienteTodasCuentas));
    escribir(QStringLiteral("Registro de comandas abierto"), unoCero(ChkRegistroComandasAbierto));
    // Only these two words are written, so any other text found at load is replaced by one of them
    // on the first save.
    escribir(QStringLiteral("Imprimir Comanda"), chkImprimecomandaMesa->isChecked() ? kImpresora : kPantalla);
    escribir(QStringLiteral("Imprimir Comanda Mostrador"), unoCero(chKImprimecomandaMostrador));
    escribir(QStringLiteral("Asignar Ventas A Empleado"), unoCero(CheckAsignarVentas));
    escribir(QStringLiteral("Asigna Venta Mostrador"), unoCero(chkAsignaVentaMostrador));
    escribir(QStringLiteral("Asigna Recomendador"), unoCero(chkAsignaRecomendador));
    escribir(QStringLiteral("Numero Personas Comanda"), unoCero(chkNumeroPersonasComanda));
    escribir(QStringLiteral("Facturacion Decimales"), unoCero(chkFacturacionDecimales));
    escribir(QStringLiteral("Comanda Codigos"), unoCero(chkComandaCodigos));
    // Corrects the box as well as the stored value, so the panel shows "1" after saving a typed
    // "0". Validar lets "0" pass because of this replacement; removing it would store a count that
    // prints no tickets.
    if (txtNumcomandas->text() == kCero)
        txtNumcomandas->setText(kUno);
    escribir(QStringLiteral("Numero De Comandas"), txtNumcomandas->text());
    escribir(QStringLiteral("Agrupar productos comanda"), unoCero(CheckAgruparProductosComanda));
}

// Starts from "rollo" and changes it only for the other two sizes, so the fiscal roll is also what
// gets stored if no size is chosen. The words must match those compared in
// CargarFacturacionYComandas: a different spelling of "carta" would load as the roll.
void ConfiguracionFacturacion::GuardarTamanoFactura()
{
    QString tamano = QStringLiteral("rollo");
    if (OptionImpresionCarta->isChecked())
        tamano = QStringLiteral("carta");
    else if (OptionImpresionMediaCarta->isChecked())
        tamano = QStringLiteral("media carta");
    escribir(QStringLiteral("Tamaño de Factura"), tamano);
}

// Writes the same four keys that CargarMensajesYExtras reads. The message setting is normalised on
// the way: a stored "01" loads as ticked and is written back in the plain form used for the other
// boxes.
void ConfiguracionFacturacion::GuardarMensajesYExtras()
{
    escribir(QStringLiteral("Activar envio de mensajes"), unoCero(chkMensajes));
    escribir(QStringLiteral("Preferencias automaticas"), unoCero(chkPreferencias));
    escribir(QStringLiteral("Vale Anulacion Comandas"), unoCero(chkValeAnulacionComandas));
    escribir(QStringLiteral("Despachar Comandas Sin Validacion"), unoCero(chkDespacharComandasSinValidacion));
}
