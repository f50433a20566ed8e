#pragma once
// Commission records of the staff (table Comisiones): the daily close turns the open
// day's sales per employee (the view RendimientoEmpleado, joined with PW by name) into
// one row per sales line under the business date; the stylists' performance screen reads
// their history between two dates together with the employees' other ledger movements.
//
// Holds no state; works through the one connection, every value bound. COMISION is a
// fraction (0.1 = ten per cent); VENTA, DESCUENTOS and TURNO are REAL pesos.

#include <QString>

#include "foundation/clsConnAdmin.h"

class DAO_Comisiones {
public:
    // Adds the open day's commission rows under the business date (gFechaTrabajo). It only
    // inserts and opens no transaction of its own: the close calls it inside its own, so
    // the rows stand or fall with it. Rows written by an earlier partial close of the same
    // date are kept (the day table they came from has been emptied since), so each sales
    // line is recorded once per close that saw it. Errors pass to the caller.
    void setComisionesDia();
    // IDTERCERO, VALOR (the sum of TURNO), NOMBRE: one row per user with sales today,
    // read from the day's sales, not from Comisiones.
    Recordset getComisionesDiaRs();
    // EMPLEADO, CONCEPTO, VENDIDO, DESCUENTO, COMISION, HONORARIOS between two dates,
    // both inclusive: the commission rows summed per employee, product and commission,
    // and the ledger (CXPG) movements of the employees that have commission rows, other
    // than the commissions themselves (concept "COMISION"), one line per name, concept,
    // date and amount, labelled "<concept> <date>", the amount with its sign turned as the
    // fee. Ordered by employee. Both arguments are texts read as dates and come back in
    // their "yyyy/mm/dd" form; a text that is not a date raises vb::Error 13.
    Recordset getComisionesHistoricasRs(QString& fechaInicial, QString& fechaFinal);
};
