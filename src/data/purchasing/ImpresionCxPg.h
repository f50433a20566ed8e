#pragma once
// The documents the ledger prints after a settlement: the purchase record of a till row
// and the payment voucher of a supplier invoice. The printing subsystem fills these slots
// when it has the documents; while a slot is empty nothing prints and the cashier is told
// so (the settlement is stored all the same).

#include <QString>
#include <functional>

namespace ImpresionCxPg {

inline std::function<void(qint64 idComanda, const QString& titulo)> registroCompra;
inline std::function<void(const QString& nombre, double valor, const QString& concepto, const QString& especie,
                          const QString& titulo)>
    reciboCxPgDetalles;

void RegistroCompra(qint64 idComanda, const QString& titulo);
void ReciboCxPgDetalles(const QString& nombre, double valor, const QString& concepto, const QString& especie,
                        const QString& titulo);

}  // namespace ImpresionCxPg
