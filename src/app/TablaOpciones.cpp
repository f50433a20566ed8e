// The table from menu caption to the screen it opens. Each screen of the program adds its
// line here when it is built; a caption without a line tells the user "Opción no
// disponible". Screens are single global instances shown modeless over the sign-in
// screen: nothing is set on them before and nothing is read after.
//
//   DespachoOpciones::Registrar(QStringLiteral("Caption"), [] { Pantalla::instance()->show(); });
//
// The doors that are not captions: DespachoOpciones::kPedidoTerminal (the order screen of
// a "TERMINAL" station), kRedTablet and kSoporte (the first two side pictures). The data
// services (DespachoOpciones::cantidadProductosRegistrados, totalVentasDia,
// detalleReservasHoy) are filled here too once their data classes exist.

#include "TablaOpciones.h"

#include "catalogue/DAO_Productos.h"
#include "orders/DAO_Comandas.h"
#include "purchasing/DAO_CxPg.h"
#include "session/DialogAsistIndividual.h"
#include "session/FrmAcceso.h"
#include "session/FrmClave.h"
#include "session/ServiciosPersonal.h"
#include "session/dlgRendimientoEstilista.h"
#include "session/frmConfigAccesos.h"
#include "shell/DespachoOpciones.h"
#include "tableservice/FrmPedido.h"

namespace {

template <class Pantalla>
void Mostrar()
{
    Pantalla* p = Pantalla::instance();
    p->show();
    p->raise();
    p->activateWindow();
}

}  // namespace

void RegistrarOpcionesMenu()
{
    using DespachoOpciones::Registrar;
    Registrar(QStringLiteral("Usuarios"), [] { Mostrar<FrmAcceso>(); });
    Registrar(QStringLiteral("Configurar Accesos"), [] { Mostrar<frmConfigAccesos>(); });
    Registrar(QStringLiteral("Cambio de Contraseña"), [] { Mostrar<FrmClave>(); });
    Registrar(QStringLiteral("Mi Asistencia"), [] { Mostrar<DialogAsistIndividual>(); });
    Registrar(QStringLiteral("Rendimiento Estilista"), [] { Mostrar<dlgRendimientoEstilista>(); });
    Registrar(QStringLiteral("Vender"), [] { Mostrar<FrmPedido>(); });
    Registrar(DespachoOpciones::kPedidoTerminal, [] { Mostrar<FrmPedido>(); });

    // What the staff screens read of later subsystems. The cost detail of the stylists'
    // performance (side items of an order line, catalogue prices) stays hidden until the
    // order store and the catalogue answer ServiciosPersonal::acompanamientosLinea and
    // productoCatalogo.
    ServiciosPersonal::cuentaTercero = [](qint32 idTercero, const QString& fecha) {
        return DAO_CxPg().CuentaTercero(idTercero, fecha);
    };

    // The sign-in screen opens the order screen only when there are products to sell.
    DespachoOpciones::cantidadProductosRegistrados = [] { return int(DAO_Productos().cantidadProductosRegistrados()); };

    // "Registrar Saldo" is refused after the day's first sale unless the user may.
    DespachoOpciones::totalVentasDia = [] { return DAO_Comandas().totalVentas(QString()); };
}
