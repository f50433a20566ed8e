#pragma once
// The few pieces of SQL that depend on the database engine, in one place. Each gives a
// statement text whose values are bound by the caller.

#include <QString>

namespace Dialecto {

// The stock balance since the last close, one row per supply: Codigo, Nombre, Medida,
// Cantidad_Inicial, Cantidad_Movimientos, Saldo, UINVF. One positional parameter: a
// supply code, or "" for every supply. The balance rule is the view SALDOINSUMOS's.
QString SaldoInsumosUltimoCierre();

}  // namespace Dialecto
