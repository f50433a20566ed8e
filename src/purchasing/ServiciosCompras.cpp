/*
 * Points five ServiciosCaja slots at DAO_ComanCyG, so their callers need not know that class.
 * Until RegistrarServiciosCaja runs the slots do not lead here; each call builds its own DAO,
 * which holds no state.
 */
#include "purchasing/ServiciosCompras.h"

#include "orders/ServiciosCaja.h"
#include "purchasing/DAO_ComanCyG.h"

namespace ServiciosCompras {

void RegistrarServiciosCaja()
{
    ServiciosCaja::descuentoFactura = [](qint32 n) { return DAO_ComanCyG().getDescuentoFactura(n); };
    ServiciosCaja::rteFteFactura = [](qint32 n) { return DAO_ComanCyG().getRteFteFactura(n); };
    ServiciosCaja::comprasGastosEspecie = [] { return DAO_ComanCyG().getComprasGastosEspecie(); };
    ServiciosCaja::pagoProveedoresEspecie = [](const QString& h) { return DAO_ComanCyG().getPagoProveedoresEspecie(h); };
    ServiciosCaja::totalTraslados = [](const QString& h) { return DAO_ComanCyG().totalTraslados(h); };
}

}  // namespace ServiciosCompras
