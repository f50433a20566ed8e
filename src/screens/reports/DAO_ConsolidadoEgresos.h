#pragma once
// The history rows of the month consolidation of outflows: the movement ledger of the
// closed days (CONGEN) and the supplier payments of the daily sales history (RVENT).
// A month is read between its first day and the first day of the next month, both bound
// as dates, so the date indexes serve. Holds no state; database errors reach the caller.

#include "platform/ado/Recordset.h"

class DAO_ConsolidadoEgresos {
public:
    // The month's ledger rows but sales and cash received, in the ledger's order:
    // Concepto, NombreProducto, Cantidad, Valor, Fecha, Hora, Detalle, Especie,
    // IdComanda, Mesero.
    ado::Recordset getEgresosMesRs(int mes, int anio);
    // The month's "Pago Proveedores" rows of the sales history (one per day and till
    // user), in the order they were written: Cantidad, NombreProducto, Valor, Fecha.
    ado::Recordset getPagoProveedoresMesRs(int mes, int anio);
};
