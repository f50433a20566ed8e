/*
 * Fills the ServiciosCaja slots with lambdas that forward to DAO_ComanCyG and DAO_CxPg, so users
 * of the slots need not include either class. The lambdas capture nothing and build a new DAO on
 * each call, so no object has to outlive the registration. Running it again simply assigns the
 * same slots anew.
 */
#include "ServiciosCompras.h"

#include "data/orders/ServiciosCaja.h"
#include "DAO_ComanCyG.h"
#include "DAO_CxPg.h"

namespace ServiciosCompras {

void RegistrarServiciosCaja()
{
    ServiciosCaja::descuentoFactura = [](qint32 n) { return DAO_ComanCyG().getDescuentoFactura(n); };
    ServiciosCaja::rteFteFactura = [](qint32 n) { return DAO_ComanCyG().getRteFteFactura(n); };
    ServiciosCaja::comprasGastosEspecie = [] { return DAO_ComanCyG().getComprasGastosEspecie(); };
    ServiciosCaja::pagoProveedoresEspecie = [](const QString& h) { return DAO_ComanCyG().getPagoProveedoresEspecie(h); };
    ServiciosCaja::totalTraslados = [](const QString& h) { return DAO_ComanCyG().totalTraslados(h); };
    ServiciosCaja::fechaLimitePago = [](qint32 n, const QString& fecha) {
        return DAO_CxPg().getFechaLimitePago(n, fecha);
    };
    ServiciosCaja::registrarDebito = [](qint32 id, const QString& supervisor, double valor, const QString& concepto,
                                        const QString& especie, const QString& factura, const QString& fechaPago) {
        // The slot has no parameter for the seventh argument, so a fixed 0 goes in before the
        // payment date.
        return DAO_CxPg().RegistrarDebito(id, supervisor, valor, concepto, especie, factura, 0, fechaPago);
    };
}

}  // namespace ServiciosCompras
