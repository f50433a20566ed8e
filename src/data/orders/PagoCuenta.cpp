/*
 * Carries a bill from loading to settlement and printing. Cargar sets the bill, LeerMonto turns
 * typed text into whole units, and the payment methods build the rows whose sum Confirmar compares
 * with bill plus tip. Confirmar leaves the change in m_cambio and Registrar takes it out of a row,
 * so Confirmar has to run after the last edit of rows or tip and before Registrar. Registrar
 * settles inside a transaction and gives the invoice number that Imprimir needs. Cortesia is a
 * separate road that reads none of the payment rows.
 */
#include "PagoCuenta.h"

#include "ImpresionPago.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Variables.h"
#include "DAO_Comandas.h"
#include "ImpresionComandas.h"
#include "ServiciosCaja.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

#include <QtDebug>
#include <algorithm>

namespace {

double Escala()
{
    // Read again on each conversion: amounts already held in units change meaning if the setting
    // is switched while a bill is loaded. 5.500 pesos are 5500 units with decimals off and 550000
    // with them on.
    return gFacturacionDecimales ? 100.0 : 1.0;
}

// Raised inside the payment's transaction when the settlement refused: rolls back the
// held order stored for it.
struct LiquidacionRechazada {};

// Tells the user and returns normally, so a document without a printing function does not count as
// an ImpresionFallida.
void NoDisponible(const QString& documento)
{
    Utilidades::MostrarMensajePlataforma(documento + QStringLiteral(": impresión no disponible en esta versión"),
                                         ui::vbInformation, gNombreEstablecimiento);
}

}  // namespace

// ---------------------------------------------------------------- money

qint64 PagoCuenta::Unidades(double valor)
{
    // Rounds instead of truncating because a product of doubles can fall just short: 0.29 * 100
    // gives 28.999..., which has to become 29 units.
    return qRound64(valor * Escala());
}

double PagoCuenta::Valor(qint64 unidades)
{
    return double(unidades) / Escala();
}

QString PagoCuenta::Texto(qint64 unidades)
{
    return Utilidades::FormatoMoneda(Valor(unidades));
}

namespace {

// Digits grouped by thousands with dots: "20000" -> "20.000".
QString Agrupado(const QString& digitos)
{
    QString r;
    const qsizetype n = digitos.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes in wherever the digits still to come are a multiple of three. With "20000"
        // that happens at i = 2, where 5 - 2 = 3; the i > 0 test keeps "200" from starting with a
        // dot.
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += digitos.at(i);
    }
    return r;
}

bool SoloDigitos(const QString& t)
{
    // True for an empty text as well, which lets "5," pass with no decimals; callers test for
    // emptiness themselves. Only ASCII digits count, so a minus sign is refused too.
    return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

}  // namespace

PagoCuenta::Lectura PagoCuenta::LeerMonto(const QString& texto, qint64& unidades)
{
    // Set before any check, so a refused reading leaves 0 in the output and not an earlier amount.
    unidades = 0;
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1Char('$')))
        t = t.mid(1).trimmed();
    const QStringList partes = t.split(QLatin1Char(','));
    if (t.isEmpty() || partes.size() > 2)
        return Lectura::NoEsValor;
    const QString entero = partes.at(0);
    const QString decimales = partes.size() == 2 ? partes.at(1) : QString();
    if ((entero.isEmpty() && decimales.isEmpty()) || !SoloDigitos(decimales))
        return Lectura::NoEsValor;
    // Dots only group thousands: one to three digits, then groups of exactly three.
    const QStringList grupos = entero.split(QLatin1Char('.'));
    for (int i = 0; i < grupos.size(); ++i) {
        const QString& g = grupos.at(i);
        // A single group may have any length, and may be empty only when a comma follows (",5"
        // reads as 0,5). With several groups the sizes are checked, so "5.00" and "1.0000" are
        // refused.
        const bool largo = grupos.size() == 1 ? !g.isEmpty() || partes.size() == 2
                                              : (i == 0 ? g.size() >= 1 && g.size() <= 3 : g.size() == 3);
        if (!largo || !SoloDigitos(g))
            return Lectura::NoEsValor;
    }
    QString digitos = grupos.join(QString());
    // Leading zeros go before the length check, so they do not use up the 13 digits allowed. That
    // limit keeps the later multiplication by 100 far inside qint64.
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    if (digitos.size() > 13)
        return Lectura::NoEsValor;
    const int lugares = gFacturacionDecimales ? 2 : 0;
    QString fraccion = decimales;
    // Surplus zeros are dropped before judging the decimals. With none allowed "5,00" passes and
    // "5,50" stops at "5" and is refused; with two allowed "5,500" becomes "5,50".
    while (fraccion.size() > lugares && fraccion.endsWith(QLatin1Char('0')))
        fraccion.chop(1);
    if (fraccion.size() > lugares)
        return Lectura::Decimales;
    // Pads on the right so the fraction counts cents: "5,5" becomes "50", and 5 * 100 + 50 = 550
    // units. Without the padding it would read as 5 cents.
    fraccion = fraccion.leftJustified(lugares, QLatin1Char('0'));
    unidades = (digitos.isEmpty() ? QStringLiteral("0") : digitos).toLongLong() * (lugares ? 100 : 1) +
               (lugares ? fraccion.toLongLong() : 0);
    return Lectura::Valor;
}

QString PagoCuenta::MensajeLectura(Lectura lectura)
{
    switch (lectura) {
    case Lectura::Valor:
        return QString();
    case Lectura::Decimales:
        return gFacturacionDecimales ? QStringLiteral("El valor admite solo dos decimales")
                                     : QStringLiteral("El valor se escribe en pesos enteros, sin decimales");
    case Lectura::NoEsValor:
        break;
    }
    return QStringLiteral("El valor escrito no es un valor válido");
}

QString PagoCuenta::Tecleado(const QString& texto)
{
    QString entero;
    QString decimales;
    bool coma = false;
    for (const QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            (coma ? decimales : entero) += c;
        else if (c == QLatin1Char(','))
            coma = true;
    }
    // Keeps the last zero, so "007" becomes "7" while a lone "0" stays visible.
    while (entero.size() > 1 && entero.startsWith(QLatin1Char('0')))
        entero.remove(0, 1);
    if (entero.isEmpty() && coma)
        entero = QStringLiteral("0");
    // With decimals off the typed decimals stay in the text untouched, and LeerMonto is what
    // refuses them.
    if (gFacturacionDecimales)
        decimales.truncate(2);
    return Agrupado(entero) + (coma ? QLatin1Char(',') + decimales : QString());
}

// ---------------------------------------------------------------- the bill

void PagoCuenta::Cargar(const TipoFactura& factura, double valorCuenta, double propina)
{
    m_factura = factura;
    m_factura.valorCuenta = valorCuenta;
    m_factura.valorPropina = propina;
    m_valorCuenta = Unidades(valorCuenta);
    // A negative tip loads as 0, the same lower bound that CambiarPropina and CambiarTotal keep.
    // Rows and change are cleared below so nothing carries over from a previous bill.
    m_propina = std::max<qint64>(0, Unidades(propina));
    m_cambio = 0;
    m_filas.clear();
}

qint64 PagoCuenta::pagado() const
{
    qint64 suma = 0;
    for (const FilaMultipago& f : m_filas)
        suma += f.monto;
    return suma;
}

bool PagoCuenta::CambiarPropina(qint64 propina)
{
    if (propina < 0)
        return false;
    m_propina = propina;
    return true;
}

bool PagoCuenta::CambiarTotal(qint64 total)
{
    if (total < m_valorCuenta)
        return false;
    // With a bill of 50.000, a typed total of 55.000 sets the tip to 5.000; a total of 50.000 sets
    // it to 0.
    m_propina = total - m_valorCuenta;
    return true;
}

void PagoCuenta::AgregarPago(const QString& medio, qint32 indice, qint64 monto)
{
    for (FilaMultipago& f : m_filas) {
        // Rows are matched by caption, and the row found keeps its own indice. 10.000 and then
        // 5.000 in the same means leave one row of 15.000.
        if (f.medio == medio) {
            f.monto += monto;
            return;
        }
    }
    m_filas.append({medio, monto, indice});
}

void PagoCuenta::PagoTotal(const QString& medio, qint32 indice)
{
    // The balance is taken before the row is added. With 55.000 to pay and 20.000 received, the
    // new row holds 35.000 and Confirmar then finds an exact total.
    m_filas.append({medio, totalAPagar() - pagado(), indice});
}

void PagoCuenta::PagoSinPropina(const QString& medio, qint32 indice)
{
    // Measured against the bill value alone: with a bill of 50.000, a tip of 5.000 and 20.000
    // received, the row is 30.000. Dropping the tip then makes the total equal to what was paid.
    m_filas.append({medio, m_valorCuenta - pagado(), indice});
    m_propina = 0;
}

PagoCuenta::Confirmacion PagoCuenta::Confirmar()
{
    // One row at position 0 is enough to allow change, whatever the other rows are.
    const bool permiteCambio =
        std::any_of(m_filas.cbegin(), m_filas.cend(), [](const FilaMultipago& f) { return f.indice == 0; });
    m_cambio = pagado() - totalAPagar();
    if (m_cambio == 0)
        return Confirmacion::Registrar;
    if (m_cambio > 0 && permiteCambio)
        return Confirmacion::PreguntarCambio;
    if (m_cambio < 0) {
        // A shortfall must not remain as negative change, because Registrar subtracts m_cambio
        // from the first row at position 0 and would enlarge it.
        m_cambio = 0;
        return Confirmacion::Falta;
    }
    return Confirmacion::NoPermiteCambio;
}

// ---------------------------------------------------------------- settlement roads

void PagoCuenta::GuardarPedido(Cuenta& cuenta, qint16 personas)
{
    DAO_Comandas().setCuentaMesa(cuenta.pedido, cuenta.idMesa, cuenta.acompanamientos, cuenta.idTercero, personas,
                                 cuenta.idRecomendado, false);
}

qint32 PagoCuenta::Registrar(Cuenta& cuenta)
{
    // Checked before the transaction opens, so a charge that cannot be booked is refused before
    // the bill is settled.
    if (cuenta.cuentaTercero > 0 && !ServiciosCaja::registrarDebito)
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("La cuenta de terceros no está disponible."));
    // The rollback restores the stored data but not this object, so the id is kept to undo the
    // counter number assigned below.
    const QString mesaAntes = cuenta.idMesa;
    try {
        return EnTransaccion(Conexion(), [&]() -> qint32 {
            DAO_Comandas comandas;
            bool releer = true;
            if (cuenta.localizador || cuenta.idMesa.startsWith(QLatin1String("ESPERA"), Qt::CaseInsensitive)) {
                GuardarPedido(cuenta, 1);
            } else if (cuenta.idMesa == QLatin1String("MOSTRADOR")) {
                cuenta.idMesa = comandas.getMesaMostradorSiguiente();
                GuardarPedido(cuenta, 1);
            } else if (gCuantasListasPrecio > 0) {
                comandas.setCambioPreciosComanda(cuenta.idMesa, cuenta.pedido, false);
            } else {
                releer = false;
            }
            if (releer) {
                qint32 n = 0;
                QString t = cuenta.idMesa;
                // Replaces the invoice that Cargar set, because the order was just stored or its
                // prices changed. Table, payments, tip, discounts and customer therefore have to
                // be filled in after this point.
                m_factura = comandas.getDatosFactura(n, t, 0);
            }
            m_factura.idmesa = cuenta.idMesa;

            // Payments by means position; the change comes out of the first means' row.
            QList<FilaMultipago> filas = m_filas;
            // The stable sort keeps rows of equal position in the order they were entered, which
            // decides the row that gives the change.
            std::stable_sort(filas.begin(), filas.end(),
                             [](const FilaMultipago& a, const FilaMultipago& b) { return a.indice < b.indice; });
            m_factura.pagos.clear();
            bool conCambio = false;
            for (const FilaMultipago& f : filas) {
                TipoPagoFactura p;
                p.medioPago = f.indice;
                p.nom = f.medio;
                qint64 monto = f.monto;
                // Stores what stays in the till: 60.000 received with 5.000 of change is written
                // as 55.000. The flag keeps a second row at position 0 from losing the change
                // again.
                if (f.indice == 0 && !conCambio) {
                    monto -= m_cambio;
                    conCambio = true;
                }
                p.val = Valor(monto);
                m_factura.pagos.append(p);
            }
            if (conCambio)
                m_factura.cambio = Valor(m_cambio);
            m_factura.propina = Valor(m_propina);
            m_factura.valorDescuento = cuenta.valorDescuento;
            m_factura.porcentajeDescuento = cuenta.porcentajeDescuento;
            // A charge to an account names the account's holder, whoever the bill named
            // before; otherwise the panel's customer fills a bill that names none.
            if (cuenta.cuentaTercero > 0)
                m_factura.cliente.idTercero = cuenta.cuentaTercero;
            else if (m_factura.cliente.idTercero == 0)
                m_factura.cliente.idTercero = cuenta.idTercero;

            const qint32 n = comandas.CancelarCuenta(m_factura, cuenta.autorizaPropina);
            // Thrown rather than returned, since a normal return would end the transaction as a
            // success and keep the order stored above.
            if (n < 1)
                throw LiquidacionRechazada();
            // Comes after the settlement because the concept and the receivable carry the invoice
            // number. The amount is the whole total with tip, not the sum of the rows.
            if (cuenta.cuentaTercero > 0) {
                const QString factura = QString::number(n);
                const QString concepto = (cuenta.prepago    ? QStringLiteral("Pago por abono Factura ")
                                          : cuenta.cortesia ? QStringLiteral("Cortesia Factura N° ")
                                                            : QStringLiteral("Consumo Factura N° ")) +
                                         factura;
                ServiciosCaja::registrarDebito(cuenta.cuentaTercero, gUsuario.Nombre(), Valor(totalAPagar()), concepto,
                                               QStringLiteral("ND"), factura,
                                               cuenta.cortesia || !gFechaPagoCreditoVentas ? QString() : cuenta.fechaPago);
            }
            return n;
        });
    } catch (const LiquidacionRechazada&) {
        cuenta.idMesa = mesaAntes;
        return 0;
    }
}

qint32 PagoCuenta::Cortesia(Cuenta& cuenta, const QString& concepto, std::optional<ImpresionFallida>* fallo)
{
    // Clears a failure left from an earlier call, so the early return below does not report it
    // again.
    if (fallo)
        fallo->reset();
    if (concepto.trimmed().isEmpty())
        return 0;
    TipoFactura vale;
    const qint32 numero = EnTransaccion(Conexion(), [&] {
        DAO_Comandas comandas;
        if (cuenta.idMesa == QLatin1String("MOSTRADOR")) {
            cuenta.idMesa = comandas.getMesaMostradorSiguiente();
            GuardarPedido(cuenta, 0);
        }
        return comandas.ConvertirCortesiaSinVale(cuenta.idMesa, concepto, 0, vale);
    });
    // A voucher is attempted only when the conversion left a table id in `vale` and a printing
    // function is registered.
    if (!vale.idmesa.isEmpty() && ImpresionComandas::valeCortesia) {
        auto f = Intentar(Documento::ValeCortesia, numero,
                          [&] { ImpresionComandas::valeCortesia(vale, cuenta.idMesa, concepto, numero); });
        if (fallo)
            *fallo = f;
    }
    return numero;
}

std::optional<PagoCuenta::ImpresionFallida> PagoCuenta::Imprimir(qint32 idFactura, const QString& idMesa,
                                                                  const QString& medioElegido, const QString& fechaPago,
                                                                  const std::function<bool(const QString&)>& preguntar)
{
    // Goes by the caption "Efectivo", unlike Confirmar, which goes by position 0; a means with
    // another caption does not open the drawer.
    const bool efectivo =
        std::any_of(m_filas.cbegin(), m_filas.cend(), [](const FilaMultipago& f) { return f.medio == QLatin1String("Efectivo"); });
    // A drawer that does not open is told by the drawer itself and stops nothing.
    if (efectivo && gAbrirCajonPorPagoEfectivo)
        Utilidades::AbrirCajonMonedero();
    return ImprimirDocumentos(idFactura, idMesa, medioElegido, fechaPago, preguntar);
}

std::optional<PagoCuenta::ImpresionFallida> PagoCuenta::ImprimirDocumentos(
    qint32 idFactura, const QString& idMesa, const QString& medioElegido, const QString& fechaPago,
    const std::function<bool(const QString&)>& preguntar)
{
    auto factura = [&] {
        return Intentar(Documento::Factura, idFactura, [&] {
            if (ImpresionPago::factura)
                ImpresionPago::factura(idFactura, idMesa, QString(), QString(), QString(), fechaPago);
            else
                NoDisponible(QStringLiteral("Factura"));
        });
    };
    if (medioElegido == QLatin1String("Cortesia") || gImprimirAlGrabar == QLatin1String("Aplica")) {
        // Tested ahead of the loop so a missing invoice printer gives one message, not one per
        // copy.
        if (!ImpresionPago::factura && gNumeroCopiasFacturas > 0) {
            NoDisponible(QStringLiteral("Factura"));
        } else {
            for (int i = 0; i < gNumeroCopiasFacturas; ++i)
                if (auto fallo = factura())
                    return fallo;
        }
    }
    // The question is asked only with the setting on and a callback supplied; a null `preguntar`
    // skips the copy.
    if (gPreguntarCopiaFactura && preguntar && preguntar(QStringLiteral("Desea Imprimir una copia de la Factura")))
        if (auto fallo = factura())
            return fallo;
    // The setting is a text; an empty or unreadable one means no receipt (never an error
    // after the bill is already paid).
    bool recibo = false;
    try {
        recibo = !gImprimirReciboPago.trimmed().isEmpty() && vb::CBool(QVariant(gImprimirReciboPago.trimmed()));
    } catch (const vb::Error&) {
        recibo = false;
    }
    if (recibo) {
        if (ImpresionPago::recibo)
            return Intentar(Documento::Recibo, idFactura,
                            [&] { ImpresionPago::recibo(idFactura, idMesa, QString(), QString()); });
        NoDisponible(QStringLiteral("Recibo de pago"));
    }
    return std::nullopt;
}

std::optional<PagoCuenta::ImpresionFallida> PagoCuenta::Intentar(Documento documento, qint32 numero,
                                                                  const std::function<void()>& imprimir)
{
    // Only vb::Error becomes a returned failure; other exceptions pass through to the caller.
    try {
        imprimir();
        return std::nullopt;
    } catch (const vb::Error& e) {
        // Indexed by the Documento value, so the names must keep the order of that enum.
        static const char* const nombres[] = {"factura", "recibo de pago", "vale de cortesía"};
        qWarning().noquote() << QStringLiteral("Pago %1 guardado; %2 sin imprimir: error %3 (%4)")
                                    .arg(numero)
                                    .arg(QString::fromUtf8(nombres[int(documento)]))
                                    .arg(e.Number())
                                    .arg(e.Description());
        return ImpresionFallida{documento, e.Number(), e.Description()};
    }
}
