#pragma once
// What the order screen asks of screens that come later: each is a slot their library
// fills. Until then the payment panel loads no means of payment and the delivery's
// payment-means dialog answers that no means was chosen.

#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace ServiciosPedido {

// The payment panel loads its payment-means buttons (once, when the screen loads).
inline std::function<void()> cargaMediosPago;
// Hands the bill to the payment panel again (the discount changed it while the panel shows).
inline std::function<void()> cargarPago;
// The payment-means dialog of a delivery: the name of the means chosen, "" for none.
inline std::function<QString()> elegirMedioPago;

// The price-list dialog of the pre-bill: the list chosen (0 = base prices), -1 when the
// dialog was closed without a choice (the pre-bill is then not printed). While empty the
// pre-bill asks no list and prints base prices.
inline std::function<int()> elegirListaPrecio;
// The discount dialog: a whole percentage and an amount (either may be 0); nothing when
// cancelled. While empty "Descuento" is not available.
inline std::function<std::optional<std::pair<int, double>>()> elegirDescuento;

// The credit-customer dialogs: the id and name of the party chosen (id 0 / "" for none).
// The referrer is chosen in the first; operating mode 4 assigns the bill's customer in
// the second. While empty the referrer cannot be assigned and mode 4 uses the
// customer dialog of the order screen.
inline std::function<std::pair<qint32, QString>()> elegirClienteCredito;
inline std::function<std::pair<qint32, QString>()> elegirClienteCreditoIndustrial;

// The delivery customer dialog: the customer taken (id above 0 and a name) with the
// texts of its name, phone and address boxes; nothing when it was closed without one.
// While empty "Domicilios" says "Opción no disponible".
struct ClienteDomicilio {
    qint32 idCliente = 0;
    QString nombre;
    QString telefono;
    QString direccion;
};
inline std::function<std::optional<ClienteDomicilio>()> elegirClienteDomicilio;

// The employee picker of the sign-in screens, limited to the accesses given ("MESERO, CAJERO"):
// the id of the employee chosen, 0 for none. While empty no employee is asked (0).
inline std::function<qint32(const QString& accesos)> elegirEmpleado;
// On a terminal, closing the order screen goes back to the waiters' sign-in screen and
// signs the user out. While empty the screen only closes.
inline std::function<void()> volverAlIngreso;

}  // namespace ServiciosPedido
