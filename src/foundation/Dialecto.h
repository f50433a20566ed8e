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

}  // namespace Dialecto
