#pragma once
// The few pieces of SQL that depend on the database engine, in one place. Each gives a
// statement text whose values are bound by the caller.

#include <QString>

namespace Dialecto {

// The stock balances, one row per supply: Codigo, Nombre, Medida, Cantidad_Inicial and
// Saldo (both the open day's opening stock, what a count taken today meets),
// Cantidad_Movimientos (the open day's movements since), UINVF. One positional parameter:
// a supply code, or "" for every supply. The balance rule is the view SALDOINSUMOS's.
QString SaldoInsumosUltimoCierre();

// The estimated cost of sales of a range of closed days, one row per product code and
// name of the history's "Ventas" rows: CODIGO, Producto, CANTIDAD VENTA, Costo Estimado
// (the supply's CostoEstimado), TOTAL COSTO, TOTAL VENTA (of SubTotal), UTILIDAD and
// % UTILIDAD, the amounts formatted. A quantity or sale of 0 gives empty cells in place
// of a division. Two positional date parameters: the first and the last day.
QString CostoVentaEstimado();

// The invoice history's list of a range of days, one row per invoice, table, date, kind
// and customer of the ledger's sales and courtesies: Mesa, id (the invoice as a whole
// number), Total, SubTotal and Impuesto (the sums, as numbers), Hrs, FECHA, the customer's
// Nombre, Documento, Direccion and Telefono, and Especie; ordered by invoice, table and
// date. Two positional date parameters: the first and the last day. On a server the
// ledger's texts compare without case by folding both sides of every comparison: there the
// statement folds each grouped column once per row (the letters A to Z, as a file's texts
// without case compare) and groups the folded texts, instead of folding on every comparison
// of the grouping (a range of large days groups hundreds of thousands of rows).
QString FacturasDia();

}  // namespace Dialecto
