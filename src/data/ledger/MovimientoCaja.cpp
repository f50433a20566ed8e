/*
 * Adds up the cash-register figures of the open day by walking three query results in turn: sales
 * discounts, then order and payment rows, then purchases, transfers and supplier payments. Leer
 * fills one TotalesMovimientoCaja; the struct's own methods then answer from those sums which
 * discounts count and whether the till balances, so they mean something once Leer has run. The
 * view flag copied into the struct steers them as it steered the queries. Comparisons go through
 * UnidadesMenores, since sums of doubles may carry tiny remainders.
 */
#include "MovimientoCaja.h"

#include <QtMath>

#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/vb/VB.h"

namespace {

// The amount of a field; a null or unreadable value counts 0.
double Numero(const ado::Recordset& rs, const char* campo)
{
    const QVariant v = rs.Value(QLatin1String(campo));
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
}

// Null becomes an empty text, which equals none of the fixed words Leer compares with, so such a
// row takes the else branch or is passed over.
QString Texto(const ado::Recordset& rs, const char* campo)
{
    const QVariant v = rs.Value(QLatin1String(campo));
    return v.isNull() ? QString() : v.toString();
}

// Guests on a sale line: 0 for an empty text; the number read from "0" followed by the
// text when that reads as a number (a signed text such as "-2" does not), else 0.
double Comensales(const QString& detalle2)
{
    if (detalle2.isEmpty() || !vb::IsNumeric(detalle2)) return 0;
    const QString conCero = QStringLiteral("0") + detalle2;
    if (!vb::IsNumeric(conCero)) return 0;
    return vb::CDbl(conCero);
}

}  // namespace

double TotalesMovimientoCaja::descuentosBalance() const
{
    if (vistaAuxiliar) return descuentosEfectivo;
    const double suma = descuentosEfectivo + descuentosOtros;
    // Cash discounts of 5000 and others of -5000 cancel to 0, and then the cash 5000 is returned.
    return MovimientoCaja::UnidadesMenores(suma) != 0 ? suma : descuentosEfectivo;
}

bool TotalesMovimientoCaja::muestraDescuentos() const
{
    const double prueba = vistaAuxiliar ? descuentosEfectivo : descuentosEfectivo + descuentosOtros;
    return MovimientoCaja::UnidadesMenores(prueba) != 0;
}

bool TotalesMovimientoCaja::balanceCuadra() const
{
    using MovimientoCaja::UnidadesMenores;
    // Payments are negative, so subtracting them adds: 30000 pending and -65000 received give
    // 95000, which matches sales of 100000 less discounts of 5000.
    return UnidadesMenores(pendiente) - UnidadesMenores(recibidoVentas) ==
           UnidadesMenores(ventas) - UnidadesMenores(descuentosBalance());
}

namespace MovimientoCaja {

qint64 UnidadesMenores(double valor)
{
    // Rounds to the nearest unit: 12.34 becomes 1234 with decimals and 12 without, and a remainder
    // of 0.004 counts as 0 either way.
    return qRound64(valor * (gFacturacionDecimales ? 100.0 : 1.0));
}

TotalesMovimientoCaja Leer(bool vistaAuxiliar, const std::function<double()>& saldoInicialAux)
{
    TotalesMovimientoCaja t;
    t.vistaAuxiliar = vistaAuxiliar;
    // Bound to all three queries: the auxiliary statements hold one ? each and the full ones none,
    // so list and statement must be chosen by the same flag.
    const QVariantList aux = vistaAuxiliar ? QVariantList{kCajeroAux} : QVariantList{};

    // Sales discounts of the till.
    ado::Recordset rs = Conexion().Consultar(
        vistaAuxiliar
            ? QStringLiteral("SELECT Especie, Valor FROM COMANCYG WHERE Concepto = 'Descuentos en Ventas' "
                             "AND Mesero = ?")
            : QStringLiteral("SELECT Especie, Valor FROM COMANCYG WHERE Concepto = 'Descuentos en Ventas'"),
        aux);
    for (; !rs.Eof(); rs.MoveNext()) {
        if (Texto(rs, "Especie") == QLatin1String("Efectivo"))
            t.descuentosEfectivo += Numero(rs, "Valor");
        else
            t.descuentosOtros += Numero(rs, "Valor");
    }

    // Order lines, payment rows and the control row, in the table's order.
    rs = Conexion().Consultar(
        vistaAuxiliar
            ? QStringLiteral(
                  "SELECT * FROM COMANDAS WHERE Mesero = ? OR NombreProducto = 'Registro de Control' "
                  "ORDER BY IdComanda")
            : QStringLiteral("SELECT * FROM COMANDAS ORDER BY IdComanda"),
        aux);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nombre = Texto(rs, "NombreProducto");
        const QString especie = Texto(rs, "Especie");
        const double valor = Numero(rs, "Valor");
        if (Texto(rs, "Concepto") == QLatin1String("Ventas")) {
            if (Texto(rs, "Estado") == QLatin1String("Pendiente")) {
                // A line of 20000 with Detalle1 2000 adds 18000 to both sums, so a pending line
                // cancels out of balanceCuadra.
                const double neto = valor - Numero(rs, "Detalle1");
                t.pendiente += neto;
                t.ventas += neto;
            } else {
                t.ventas += valor;
            }
            const double n = Comensales(Texto(rs, "Detalle2"));
            if (n >= 1) t.comensales += n;
        }
        // Deposits enter the cash and card sums but not recibidoVentas, which keeps them out of
        // the balance check.
        if (nombre == QLatin1String("Valor recibido Reservas")) {
            if (especie == QLatin1String("Efectivo"))
                t.recibidoEfectivo += valor;
            else if (especie == QLatin1String("Tarjeta"))
                t.recibidoTarjeta += valor;
        }
        if (nombre == QLatin1String("Valor recibido ventas")) {
            // Added before the means is looked at, so a payment neither in cash nor by card still
            // counts here.
            t.recibidoVentas += valor;
            if (especie == QLatin1String("Efectivo"))
                t.recibidoEfectivo += valor;
            else if (especie == QLatin1String("Tarjeta"))
                t.recibidoTarjeta += valor;
        }
        if (nombre == QLatin1String("Valor recibido propinas")) {
            if (especie == QLatin1String("Efectivo"))
                t.propinasEfectivo += valor;
            else if (especie == QLatin1String("Tarjeta"))
                t.propinasTarjeta += valor;
        } else if (nombre == QLatin1String("Valor recibido domicilio")) {
            if (especie == QLatin1String("Efectivo"))
                t.domicilioEfectivo += valor;
            else if (especie == QLatin1String("Tarjeta"))
                t.domicilioTarjeta += valor;
        }
        // Tested after each row and never reset: 15000 pending followed by -15000 ends at 0, yet
        // the flag stays set.
        if (UnidadesMenores(t.pendiente) != 0) t.quedoPendiente = true;
        if (nombre == QLatin1String("Registro de Control")) {
            t.hayControl = true;
            // A callback, when given, replaces the row's Valor in the auxiliary view; if several
            // control rows come, the last one read stands.
            t.saldoInicial = vistaAuxiliar && saldoInicialAux ? saldoInicialAux() : valor;
            t.contadorFacturas = rs.Value(QStringLiteral("IdFactura"));
        }
    }

    // Purchases, transfers and supplier payments of the till.
    rs = Conexion().Consultar(
        vistaAuxiliar
            ? QStringLiteral("SELECT Concepto, NombreProducto, Especie, Valor FROM COMANCYG WHERE Mesero = ? "
                             "OR NombreProducto = 'Registro de Control' ORDER BY IdComanda")
            : QStringLiteral(
                  "SELECT Concepto, NombreProducto, Especie, Valor FROM COMANCYG ORDER BY IdComanda"),
        aux);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString concepto = Texto(rs, "Concepto");
        const QString especie = Texto(rs, "Especie");
        const double valor = Numero(rs, "Valor");
        if (concepto == QLatin1String("Compras y Gastos") &&
            Texto(rs, "NombreProducto") != QLatin1String("Descuentos en Ventas")) {
            if (especie == QLatin1String("Efectivo"))
                t.comprasEfectivo += valor;
            else
                t.comprasOtros += valor;
        } else if (concepto == QLatin1String("Traslado Efectivo")) {
            t.traslados += valor;
        } else if (concepto == QLatin1String("Pago Proveedores") && especie != QLatin1String("Tarjeta")) {
            // An empty Especie counts here too, as it differs from Tarjeta.
            t.pagoProveedores += valor;
        }
    }
    return t;
}

}  // namespace MovimientoCaja
