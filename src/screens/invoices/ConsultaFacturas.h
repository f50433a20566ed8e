#pragma once
// What the invoice inquiry reads besides the bill record: the invoice numbers that have
// rows in the order store (the open business day), read once per opening.

#include <QSet>

namespace ConsultaFacturas {

// Every IdFactura that some row of COMANDAS carries (the control row's included).
QSet<qint32> NumerosConFilas();
// "<<": the lowest number of the unbroken run of numbers with rows that ends at `primera`;
// primera + 1 when `primera` itself has none.
qint32 PrimeraDelTramo(qint32 primera, const QSet<qint32>& numeros);

}  // namespace ConsultaFacturas
