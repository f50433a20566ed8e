#pragma once
// The documents a payment prints: the invoice and the payment receipt. The printing
// subsystem fills these slots when it has them; while a slot is empty nothing prints and
// the cashier is told so (the payment is stored all the same).

#include <QString>
#include <functional>

namespace ImpresionPago {

inline std::function<void(qint32 idFactura, const QString& idMesa, const QString& fecha, const QString& titulo,
                          const QString& observaciones, const QString& fechaPago)>
    factura;
inline std::function<void(qint32 idFactura, const QString& idMesa, const QString& fecha, const QString& titulo)> recibo;

}  // namespace ImpresionPago
