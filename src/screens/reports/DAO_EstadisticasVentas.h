#pragma once
// The month crosstabs of the sales statistics, read from the daily sales history (RVENT)
// of the closed days. A month is read between its first day and the first day of the next
// month, both bound as dates; group codes are bound as parameters. Money cells are texts
// grouped by thousands without decimals ("###,###,###": empty for 0). Holds no state;
// database errors reach the caller.

#include "platform/ado/Recordset.h"

#include <QString>
#include <QStringList>

class DAO_EstadisticasVentas {
public:
    // One row per day of the month with history, in date order: "Dia" ("01".."31"),
    // "Total Venta Bruta", "Total Venta Neta", "OCUPACION" (diners, a plain number),
    // "Propinas", "Descuentos", then "Ventas " + each payment means of the month's sale
    // payments in ascending order, and last "XX" (every other payment row of the day).
    ado::Recordset MediosPagoMes(int mes, int anio);
    // One row per name of the month's rows of `concepto` ("Ventas" or "Compras y Gastos")
    // whose code starts with one of `grupos` (3-character codes), in ascending order of
    // the name: "NombreProducto", "Total Ventas", then "01".."31" for the days with rows.
    // No group given: no row (headings only).
    ado::Recordset VentasProductosMes(const QString& concepto, const QStringList& grupos, int mes, int anio);
};
