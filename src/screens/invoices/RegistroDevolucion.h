#pragma once
// A product given back on an invoice: the stock movement "Devolucion" and its numbered
// return voucher in the audit log, written together or not at all.

#include <QString>

namespace RegistroDevolucion {

// Writes the movement (`nombre` trimmed, the quantity, the value as its cost, detail
// "Devolucion Factura No " + factura) and the voucher (the name as shown, "Bono
// Devolucion" / "Devoluciones", the quantity, the invoice, the voucher number) in one
// transaction. Returns the voucher number; a failure raises vb::Error and leaves nothing.
qint32 Registrar(const QString& nombreMostrado, double cantidad, double valor, const QString& factura);

}  // namespace RegistroDevolucion
