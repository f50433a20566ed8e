#pragma once
// The account ledger of third parties (table CXPG): every movement on the account of a
// third party that is not settled on the spot. A row is "Pendiente" until it is settled;
// the balance of an account is the sum of its pending rows (above 0 the third party owes
// the business, below 0 the business owes it). Amounts are REAL pesos as stored.
//
// Holds no state; works through the one connection. Every value reaches SQL as a bound
// parameter and dates travel as date values.

#include <QString>

#include "foundation/clsConnAdmin.h"

class DAO_CxPg {
public:
    // The pending movements of one account: idcomanda, idempleado, fecha, concepto, valor,
    // Supervisor, Hora. With a date (any text that reads as a date: "dd/mm/yyyy",
    // "yyyy/mm/dd", ...) only the rows dated on or before it, by date and entry; with an
    // empty text all of them, by date. A failure (no connection, a text that is not a date)
    // is shown in the message box titled "Error CxPg Cuenta tercero" and gives Nothing.
    Recordset CuentaTercero(qint32 idTercero, const QString& fechaU);
    // Due date ("dd/mm/yyyy") of the credit row of invoice idFactura issued on Fecha (a
    // date text); "" when there is none or it has no date.
    QString getFechaLimitePago(qint32 idFactura, const QString& Fecha);
};
