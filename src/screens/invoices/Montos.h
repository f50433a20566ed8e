#pragma once
// Amounts as the screens of this folder show and read them.

#include <QString>

namespace Montos {

// A shown or typed amount as a number: "$ 15.000,00", "-$ 1.500", "22.500", "7,5" and
// "-25000" all read; false for anything else (an empty text too).
bool Leer(const QString& texto, double& valor);
// Whole minor units of an amount (cents with "Facturacion Decimales" on, else pesos), for
// comparisons: doubles are never compared as they are.
qint64 Unidades(double valor);
// The amount with no decimals and the regional grouping ("22.500").
QString SinDecimales(double valor);

}  // namespace Montos
