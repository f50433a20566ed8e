// The partial close read from the open day at the moment of the call.
#include <cmath>

#include "data/orders/DAO_Comandas.h"
#include "documents/printing/Renglones.h"
#include "data/purchasing/DAO_ComanCyG.h"

void imprimir::CierreParcial(const QString& hora, double saldo)
{
    if (!HayImpresora()) return;
    DAO_Comandas comandas;
    DAO_ComanCyG cyg;
    CifrasCierreParcial c;
    const QList<TipoComanda> ventas = comandas.getVentasProducto();
    for (qsizetype i = 1; i < ventas.size(); ++i)
        c.ventas << LineaCierreParcial{ventas[i].cantidad, ventas[i].NombreProducto, ventas[i].valor};
    const QList<TipoLineaCompra> compras = cyg.getListaComprasGastos(hora);
    for (qsizetype i = 1; i < compras.size(); ++i)
        c.compras << LineaCierreParcial{std::abs(compras[i].Cantidad), compras[i].NombreProducto, compras[i].Total};
    c.saldoInicial = comandas.saldoInicial();
    c.ventasEfectivo = comandas.totalEfectivo(hora);
    c.ventasTarjeta = comandas.totalTarjeta(hora);
    const TotalesEspecie propinas = comandas.getPropinasEspecie(hora);
    c.propinaEfectivo = propinas.Efectivo;
    c.propinaTarjeta = propinas.Tarjeta;
    c.ventasPorFacturar = comandas.VentasPorFacturar();
    c.comprasEfectivo = cyg.totalEfectivo(hora);
    c.comprasTarjeta = cyg.totalCyG(hora) - c.comprasEfectivo;
    c.traslados = cyg.totalTraslados(hora);
    const TotalesEspecie proveedores = cyg.getPagoProveedoresEspecie(QString());
    c.pagoProveedoresEfectivo = proveedores.Efectivo;
    c.pagoProveedoresTarjeta = proveedores.Tarjeta;
    // The cash the till should hold, as the cash-register screen shows it (cash received
    // for deliveries included).
    c.saldoActual = comandas.saldoActual();
    CierreParcial(c, saldo);
}
