#pragma once
// The running totals of the open business day that the cash-register screen shows: read
// from the day tables COMANDAS (sale lines, payment rows, control row) and COMANCYG
// (purchases, transfers, supplier payments, sales discounts), which the daily close
// empties, so they hold the open day alone. Only reads.
//
// Sums are taken over the stored Valor, signs included: payment rows carry the money
// received as a negative amount. A value that cannot be read as a number (a Detalle1 or
// a guest number that is not numeric, a null amount) adds nothing. The "CAJERO AUX" view
// reads only that user's rows (plus the control rows) and counts its discounts and
// opening cash as described at `vistaAuxiliar`.
//
// The balance check compares, in whole minor units (pesos, or cents when invoices carry
// decimals), the pending sales plus the money received for sales with the sales less the
// discounts granted: since payments are negative, pendiente - recibidoVentas against
// ventas - descuentosBalance.
//
// Database errors reach the caller as vb::Error.

#include <QString>
#include <QVariant>
#include <functional>

struct TotalesMovimientoCaja {
    bool vistaAuxiliar = false;  // the "CAJERO AUX" view

    double descuentosEfectivo = 0;
    double descuentosOtros = 0;
    double pendiente = 0;         // sale lines not yet paid, less their line discounts
    double ventas = 0;            // every sale line (pending ones as in pendiente)
    double comensales = 0;        // guests of the day
    double recibidoVentas = 0;    // "Valor recibido ventas", any means (negative)
    double recibidoEfectivo = 0;  // sales and reservation deposits in cash (negative)
    double recibidoTarjeta = 0;   // the same by card (negative)
    double propinasEfectivo = 0;
    double propinasTarjeta = 0;
    double domicilioEfectivo = 0;
    double domicilioTarjeta = 0;
    bool hayControl = false;    // the control row was met
    double saldoInicial = 0;    // opening cash
    QVariant contadorFacturas;  // IdFactura of the control row: the next invoice number
    double comprasEfectivo = 0;
    double comprasOtros = 0;
    double traslados = 0;
    double pagoProveedores = 0;  // supplier payments in any means but "Tarjeta"
    // Pending sales were not 0 after some row of the walk: the close stays withheld.
    bool quedoPendiente = false;

    // The discounts the balance check takes: the cash discounts alone in the "CAJERO AUX"
    // view; otherwise cash plus other discounts when that sum is not 0, else the cash ones.
    double descuentosBalance() const;
    // Whether the discount buttons are filled and shown.
    bool muestraDescuentos() const;
    // The paid sales add up (see the header).
    bool balanceCuadra() const;
};

namespace MovimientoCaja {

// The name of the auxiliary cashier whose screen shows only his own rows.
inline const QString kCajeroAux = QStringLiteral("CAJERO AUX");

// Walks the day tables once; vistaAuxiliar chooses the "CAJERO AUX" view.
// saldoInicialAux gives the opening cash of that view (the order store's saldoInicial).
TotalesMovimientoCaja Leer(bool vistaAuxiliar, const std::function<double()>& saldoInicialAux = {});

// An amount in whole minor units: pesos, or cents when invoices carry decimals.
qint64 UnidadesMenores(double valor);

}  // namespace MovimientoCaja
