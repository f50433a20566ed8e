#pragma once
// What the order screen asks of screens that come later: each is a slot their library
// fills. Until then the payment panel loads no means of payment and the delivery's
// payment-means dialog answers that no means was chosen.

#include <QString>
#include <functional>

namespace ServiciosPedido {

// The payment panel loads its payment-means buttons (once, when the screen loads).
inline std::function<void()> cargaMediosPago;
// The payment-means dialog of a delivery: the name of the means chosen, "" for none.
inline std::function<QString()> elegirMedioPago;

}  // namespace ServiciosPedido
