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
#include "shell/DespachoOpciones.h"

void RegistrarOpcionesMenu()
{
    // No screen of a later subsystem is built yet: every option says "Opción no disponible".

    // The sign-in screen opens the order screen only when there are products to sell.
    DespachoOpciones::cantidadProductosRegistrados = [] { return int(DAO_Productos().cantidadProductosRegistrados()); };
}
