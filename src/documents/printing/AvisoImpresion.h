#pragma once
// What the payment screens tell the cashier once a payment is stored and a printer then
// refused one of its documents: the payment stands (it is not to be charged again), which
// document did not print and why, and how to print it again. One message for every road
// that prints after storing (the payment panel, its courtesy and account roads, the
// bill-payment dialog).

#include "data/orders/PagoCuenta.h"

#include <QString>

namespace AvisoImpresion {

// The message for a document of payment `numero` (the invoice number, or the courtesy
// number of a voucher).
QString Texto(qint32 numero, const PagoCuenta::ImpresionFallida& fallo);
// Shows it (exclamation, titled with the establishment name).
void Mostrar(qint32 numero, const PagoCuenta::ImpresionFallida& fallo);
// The copy question of a payment ("Desea Imprimir una copia de la Factura"): Yes/No.
bool PreguntarCopia(const QString& pregunta);

}  // namespace AvisoImpresion
