#pragma once
// The write of a cash transfer: the till-ledger row (DAO_ComanCyG.RegistrarTraslado, which
// stamps the business date read inside the transaction and queues the row), and, with
// "Email Entrega de Caja", the e-mail request carrying the amount as typed and the whole
// detail, all in one transaction. The voucher is the caller's, after the commit.

#include <QString>

namespace TrasladoEfectivo {

// concepto is "ENTREGAR EFECTIVO" or "RECIBIR EFECTIVO"; valorTexto the amount as shown.
// True when everything was written; false when nothing was (the ledger writer has shown
// its message, or the e-mail request failed and the row was rolled back).
bool Registrar(const QString& concepto, double valor, const QString& valorTexto, const QString& detalle);

}  // namespace TrasladoEfectivo
