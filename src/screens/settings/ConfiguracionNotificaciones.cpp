/*
 * Builds the notifications tab of the settings panel and moves its check boxes to and from stored
 * "1"/"0" keys. The constructor creates the boxes, claves() pairs each one with its key, and the
 * load and save steps both walk that one list, so the two directions cannot drift apart. Nothing
 * is read or written at construction; that waits until the panel runs the steps.
 */
#include "ConfiguracionNotificaciones.h"

#include "foundation/DAO_XX0100.h"
#include "ControlesPanel.h"
#include "DialogConfiguracion.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ControlesPanel;

// Hands the panel a factory under kNombre, so the group is built only when a panel asks for it and
// receives that panel.
void ConfiguracionNotificaciones::Registrar()
{
    DialogConfiguracion::RegistrarGrupo(kNombre, [](DialogConfiguracion& panel) {
        return std::make_unique<ConfiguracionNotificaciones>(panel);
    });
}

// The member pointers do not own the boxes: each box has its frame as Qt parent and is deleted
// with it.
ConfiguracionNotificaciones::ConfiguracionNotificaciones(DialogConfiguracion& panel)
{
    QWidget* pagina = panel.Pagina(panel.SSTab1, QStringLiteral("Notificaciones"));
    auto* fila = new QHBoxLayout;
    auto* impresora = new QGroupBox(QStringLiteral("Impresora"), pagina);
    impresora->setObjectName(QStringLiteral("frmNotificacionesImpresora"));
    auto* li = new QVBoxLayout(impresora);
    li->setAlignment(Qt::AlignTop);
    chkImprimirNotificacionesCompras = caja(impresora, li, "chkImprimirNotificacionesCompras", QStringLiteral("Compras"));
    chkImprimirNotificacionesEgresos = caja(impresora, li, "chkImprimirNotificacionesEgresos", QStringLiteral("Egresos"));
    chkImprimirNotificacionesCxPg =
        caja(impresora, li, "chkImprimirNotificacionesCxPg", QStringLiteral("Cuentas por cobrar y por pagar"));
    chkImprimirNotificacionesCreditos =
        caja(impresora, li, "chkImprimirNotificacionesCreditos", QStringLiteral("Notas Credito o Debito a terceros"));
    auto* email = new QGroupBox(QStringLiteral("Email"), pagina);
    email->setObjectName(QStringLiteral("frmNotificacionesEmail"));
    auto* le = new QVBoxLayout(email);
    le->setAlignment(Qt::AlignTop);
    chkEmailCorreccionComandas = caja(email, le, "chkEmailCorreccionComandas", QStringLiteral("Correcciones de comandas"));
    ChkEmailCreditos = caja(email, le, "ChkEmailCreditos", QStringLiteral("Notas Credito o Debito a terceros"));
    chkEmailCierreDiario = caja(email, le, "chkEmailCierreDiario", QStringLiteral("Cierre diario"));
    chkEmailEntregaCaja = caja(email, le, "chkEmailEntregaCaja", QStringLiteral("Entrega de Caja"));
    chkEmailReversionFacturas = caja(email, le, "chkEmailReversionFacturas", QStringLiteral("Reversion de facturas"));
    fila->addWidget(impresora);
    fila->addWidget(email);
    // Until this call the row layout has no parent; adding it to the page's layout hands over its
    // ownership.
    panel.Contenido(pagina)->addLayout(fila);
}

// A new switch needs its box made in the constructor and an entry here; loading and saving then
// follow. The key texts are the stored names, so changing one loses the value saved under the old
// text.
QList<ConfiguracionNotificaciones::Clave> ConfiguracionNotificaciones::claves() const
{
    return {{QStringLiteral("Imprimir Notificaciones Compras"), chkImprimirNotificacionesCompras},
            {QStringLiteral("Imprimir Notificaciones Egresos"), chkImprimirNotificacionesEgresos},
            {QStringLiteral("Imprimir Notificaciones CxPg"), chkImprimirNotificacionesCxPg},
            {QStringLiteral("Imprimir Notificaciones Creditos"), chkImprimirNotificacionesCreditos},
            {QStringLiteral("Email Correccion Comandas"), chkEmailCorreccionComandas},
            {QStringLiteral("Email Creditos"), ChkEmailCreditos},
            {QStringLiteral("Email Cierre"), chkEmailCierreDiario},
            {QStringLiteral("Email Entrega de Caja"), chkEmailEntregaCaja},
            {QStringLiteral("Email Reversion Facturas"), chkEmailReversionFacturas}};
}

QList<PasoConfiguracion> ConfiguracionNotificaciones::PasosCarga()
{
    // An absent key or a value other than "1" leaves its box unticked. The step captures this, so
    // the group must outlive it.
    return {{21, [this] {
                 DAO_XX0100 dao;
                 for (const Clave& c : claves())
                     c.caja->setChecked(dao.getVariable(c.clave) == kUno);
             }}};
}

QList<PasoConfiguracion> ConfiguracionNotificaciones::PasosGuardado()
{
    // Writes every switch, changed or not: a ticked box stores "1", an unticked one "0".
    return {{17, [this] {
                 for (const Clave& c : claves())
                     escribir(c.clave, unoCero(c.caja));
             }}};
}
