// Order store: settlement of a table's bill into a paid invoice.

#include "DAO_Comandas.h"

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

// Withholding base from which the source withholding is booked.
constexpr double kBaseRetencion = 803331;

// An amount in whole minor units: pesos, or cents when invoices carry decimals.
qint64 Minimas(double valor)
{
    // Compares as whole numbers, so two sums of doubles that differ only in their last bits still
    // count as equal. With decimals on, 37500.5 becomes 3750050; with them off it rounds half away
    // from zero to 37501.
    return qRound64(valor * (gFacturacionDecimales ? 100.0 : 1.0));
}

// Plain decimal text of an amount for the cashier's message ("38000", "37500.5").
QString Decimal(double valor)
{
    // Fifteen significant digits are asked for because the default of six would print 1234567 as
    // 1.23457e+06.
    return QString::number(valor, 'g', 15);
}

// Account of the source withholding by its rate.
QString CuentaRetencion(double tasa)
{
    // Rates are fractions, multiplied straight into the base: 0.015 is 1.5 percent. The match is
    // exact, and a rate other than these two is booked to the last account.
    if (tasa == 0.015)
        return QStringLiteral("236540002");
    if (tasa == 0.035)
        return QStringLiteral("236540001");
    return QStringLiteral("236540003");
}

}  // namespace

// Prefixes the id with "P", so "15" is stored as "P15". The filter on Concepto matters: the
// payment rows of the same invoice are 'Caja Recibido' and keep the amount due in Detalle2.
void DAO_Comandas::setPrePagoFactura(qint32 idFactura, const QString& idPrePago)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Detalle2 = ? WHERE Concepto = 'Ventas' AND IdFactura = ?"),
                        {QStringLiteral("P") + idPrePago, idFactura});
}

// Settles the table's open lines in one transaction and returns the invoice number, or 0 when
// anything throws. factura is both input and output: its payments are used up while the rows are
// written, then the whole struct is replaced by the bill read back from the store. autorizaPropina
// is only read, as the person responsible for a changed tip.
qint32 DAO_Comandas::CancelarCuenta(TipoFactura& factura, QString& autorizaPropina)
{
    // A copy, because factura is reassigned further down while the table id is still needed for
    // the audit row and the log.
    const QString t = factura.idmesa;
    try {
        // The first payment decides the kind of the invoice below, so an empty list is refused
        // before the transaction begins.
        if (factura.pagos.isEmpty())
            throw vb::Error(vb::ErrSubscript, QStringLiteral("La cuenta no tiene pagos."));
        clsConnAdmin& cn = Conexion();
        DAO_Comunicaciones outbox;

        return EnTransaccion(cn, [&]() -> qint32 {
            // Read under the write lock: the date another station's close left.
            const QDate fecha = FechaNegocio();
            // The number is taken inside the settlement: a rollback gives it back.
            const qint32 n = IdFacturaCuenta(t, true);
            const QString nTexto = QString::number(n);
            // The order of the payments counts. A first payment with a nonzero medioPago makes the
            // invoice "Tarjeta" whatever follows; a first one with 0 makes it "Mixto" when there
            // are more, and "Efectivo" when it stands alone.
            const QString especie = factura.pagos.at(0).medioPago != 0 ? QStringLiteral("Tarjeta")
                                    : factura.pagos.size() > 1      ? QStringLiteral("Mixto")
                                                                    : QStringLiteral("Efectivo");
            const bool enEfectivo = especie == QLatin1String("Efectivo");

            // One till-ledger row of the invoice (discount or withholding), then its outbox row.
            auto filaCaja = [&](const QString& nombre, double valor, const QString& cuenta) {
                // Withholdings share the Concepto of discounts, so only the name and the account
                // in CodigoC tell them apart. A "Mixto" invoice is booked here like a card one,
                // with 99 in Ok. IdFactura is bound as text, the form in which the courtesy
                // conversion looks these rows up.
                const qint64 id = cn.Insertar(
                    QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Cantidad, Valor, IdMesa, Fecha, Hora, Estado, "
                                   "Especie, Mesero, Concepto, Detalle, IdProducto, IdFactura, Ok, CodigoC) "
                                   "VALUES (?, 1, ?, '87', ?, ?, 'Cancelado', ?, ?, 'Descuentos en Ventas', ?, 12, ?, ?, ?)"),
                    {nombre, valor, fecha, Utilidades::Ahora(), enEfectivo ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta"),
                     gUsuario.Nombre(), QStringLiteral("Fact N° ") + nTexto + QLatin1Char(' ') + factura.detalleDescuento,
                     nTexto, enEfectivo ? 0 : 99, cuenta});
                Recordset rs = cn.Consultar(QStringLiteral("SELECT * FROM COMANCYG WHERE IdComanda = ?"), {id});
                outbox.setComunicacion(rs, DAO_Comunicaciones::TablaComanCyG, QStringLiteral("A"),
                                       DAO_Comunicaciones::kServidor);
            };

            // Share of base and tax left by the discount on the whole bill. It stays at 0 when
            // there is none, and the withholding base is scaled only by a factor above 0.
            double f = 0;
            if (factura.valorDescuento > 0) {
                // For a line of 20000 with 5000 in Detalle1 the share is 0.75, so a base of 18519
                // becomes 13889. This and the next update select by 'Pendiente', so they must run
                // before the lines are closed.
                if (factura.descuentoLineas > 0)
                    // Each discounted line keeps, rounded, the share of base and tax its own
                    // discount leaves.
                    cn.Ejecutar(QStringLiteral(
                                    "UPDATE COMANDAS SET BImp = ROUND(BImp * (1 - CLNG(Detalle1) * 1.0 / Valor)), "
                                    "ImpVr = CASE WHEN ImpVr > 0 THEN ROUND(ImpVr * (1 - CLNG(Detalle1) * 1.0 / Valor)) ELSE 0 END "
                                    "WHERE Estado = 'Pendiente' AND ISNUMERIC(Detalle1) AND Valor <> 0 AND IdMesa = ?"),
                                {t});
                // The part of the discount not already carried by single lines. valorCuenta is
                // taken as net of it, so adding d gives the amount before. With a discount of
                // 10000, 4000 of it on lines, and valorCuenta 54000, d is 6000 and f is 1 - 6000 /
                // 60000 = 0.9.
                const double d = factura.valorDescuento - factura.descuentoLineas;
                if (d > 0 && factura.valorCuenta + d != 0) {
                    f = vb::Round(1 - d / (factura.valorCuenta + d), 10);
                    cn.Ejecutar(QStringLiteral("UPDATE COMANDAS SET BImp = BImp * ?, "
                                               "ImpVr = CASE WHEN ImpVr > 0 THEN ImpVr * ? ELSE 0 END "
                                               "WHERE Estado = 'Pendiente' AND IdMesa = ?"),
                                {f, f, t});
                }
                // One ledger row carries the full discount, the part on single lines included.
                filaCaja(QStringLiteral("Descuentos en Ventas"), factura.valorDescuento, QStringLiteral("417501001"));
            }

            const TipoTercero& cliente = factura.cliente;
            // Withholding needs both sides under the "Comun" regime and at least one rate set on
            // the customer.
            if (gRegimen == QLatin1String("Comun") && vb::UCase(cliente.regimen) == QLatin1String("COMUN") &&
                (cliente.PorcentajeRteFte > 0 || cliente.PorcentajeIca > 0)) {
                double base = 0;
                for (const TipoImpuesto& i : factura.impuestos)
                    base += i.Base;
                // The bases come from the caller's factura, not from the rows just updated, so the
                // whole-bill factor has to be applied here as well.
                if (f > 0)
                    base *= f;
                // The threshold is tested on the scaled base and is inclusive. A base of 850000
                // with f at 0.9 falls to 765000 and books nothing; 900000 gives 810000, and at
                // 0.035 withholds 28350 before rounding.
                if (base >= kBaseRetencion) {
                    // One withholding per bill: at source whenever its rate is set, else the
                    // municipal one; both under the name the bill rebuild reads.
                    if (cliente.PorcentajeRteFte > 0)
                        filaCaja(QStringLiteral("Retencion Fuente"),
                                 Utilidades::RedondearValor(base * cliente.PorcentajeRteFte, false),
                                 CuentaRetencion(cliente.PorcentajeRteFte));
                    else
                        filaCaja(QStringLiteral("Retencion Fuente"),
                                 Utilidades::RedondearValor(base * cliente.PorcentajeIca, false),
                                 QStringLiteral("236801001"));
                }
            }

            if (cliente.idTercero > 0)
                cn.Ejecutar(QStringLiteral("UPDATE COMANDAS SET Tercero = ? WHERE Estado = 'Pendiente' AND IdMesa = ?"),
                            {QString::number(cliente.idTercero), t});
            // Closes the lines. From here on they are found by IdFactura, since no update on
            // 'Pendiente' would reach them.
            cn.Ejecutar(QStringLiteral("UPDATE COMANDAS SET Estado = 'Cancelado', IdFactura = ?, Especie = ? "
                                       "WHERE Estado = 'Pendiente' AND IdMesa = ?"),
                        {n, especie, t});

            // Payment rows: amounts received are stored negative.
            auto filaPago = [&](const QString& nombre, const TipoPagoFactura& pago, double valor, bool venta) {
                // The values follow the order of the question marks in the INSERT below. Especie
                // depends on the payment's name here, not on medioPago, so one invoice can hold
                // rows of both kinds.
                QVariantList v{t, nombre, -valor, fecha, Utilidades::Ahora(), gUsuario.Nombre(), gUsuario.nick(),
                               pago.nom == QLatin1String("Efectivo") ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta"),
                               n, pago.nom, QString::number(pago.medioPago)};
                // Change and amount due go to Detalle1 and Detalle2 of sales rows; tip rows leave
                // both null.
                v << (venta ? QVariant(Decimal(factura.cambio)) : QVariant())
                  << (venta ? QVariant(Decimal(factura.porPagar)) : QVariant());
                cn.Ejecutar(QStringLiteral(
                                "INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, Nick, "
                                "Estado, Concepto, Especie, IdFactura, IdProducto, Detalle, Ok, Detalle1, Detalle2, "
                                "Desp, DespCoc, Tin) VALUES (?, ?, 0, ?, ?, ?, ?, ?, 'Cancelado', 'Caja Recibido', ?, ?, "
                                "12, ?, ?, ?, ?, 'X', 'Y', 'O')"),
                            v);
            };

            // The tip is paid out of the payments in their order.
            const QString nombrePropina = factura.tipoMesa == 2 ? QStringLiteral("Valor recibido domicilio")
                                                                : QStringLiteral("Valor recibido propinas");
            // A tip of 5000 against payments of 3000 and 40000 takes 3000 from the first and 2000
            // from the second. That writes tip rows of -3000 and -2000 and leaves 38000 for the
            // sales row.
            for (int i = 0; i < factura.pagos.size() && factura.propina > 0; ++i) {
                // Must be a reference: the sales loop below books what the tip has left in val.
                TipoPagoFactura& pago = factura.pagos[i];
                double parte;
                if (pago.val < factura.propina) {
                    parte = pago.val;
                    factura.propina -= pago.val;
                    pago.val = 0;
                } else {
                    parte = factura.propina;
                    pago.val -= factura.propina;
                    factura.propina = 0;
                }
                filaPago(nombrePropina, pago, parte, false);
            }
            for (const TipoPagoFactura& pago : factura.pagos) {
                // Skips payments the tip has used up entirely.
                if (pago.nom.isEmpty() || pago.val <= 0)
                    continue;
                filaPago(QStringLiteral("Valor recibido ventas"), pago, pago.val, true);
                factura.cambio = 0;  // the change goes on the first sales row only
            }

            qint32 numero = n;
            QString mesa = t;
            // Reads the bill back from the rows just written, so the check below tests what was
            // stored and not the caller's figures. A mismatch throws out of the transaction.
            factura = getDatosFactura(numero, mesa, 0);
            if (Minimas(factura.porPagar) != Minimas(factura.pagado))
                throw vb::Error(vb::ErrInvalidCall, QStringLiteral("El valor pagado no cubre la cuenta."));

            qint64 idAuditoria = 0;
            // Both tip figures come from the reloaded bill, as the loop above has run the earlier
            // propina down. The difference is stored with its sign: 6000 against 5000 writes 1000,
            // a lower tip a negative amount.
            if (Minimas(factura.propina) != Minimas(factura.valorPropina))
                idAuditoria = cn.Insertar(
                    QStringLiteral("INSERT INTO CORRECCIONES (Hora, Fecha, Valor, NombreProducto, Cantidad, Concepto, "
                                   "Responsable, Estado, IdFactura, IdMesa, Mesero) "
                                   "VALUES (?, ?, ?, 'Modificacion Propina', 1, 'Modificacion Propina', ?, 'Propinas', ?, ?, ?)"),
                    {Utilidades::Ahora(), fecha, factura.propina - factura.valorPropina, autorizaPropina, n, t,
                     gUsuario.Nombre()});

            // The outbox rows are part of the settlement: all of it is queued or none.
            Recordset filas = cn.Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE IdFactura = ? ORDER BY IdComanda"), {n});
            // Queued last, so the copies of sale lines and payment rows carry their final state.
            outbox.setComunicacionDestinos(filas, DAO_Comunicaciones::TablaComandas, QStringLiteral("A"),
                                           DAO_Comunicaciones::kServidor);
            if (idAuditoria > 0) {
                Recordset auditoria = cn.Consultar(QStringLiteral("SELECT * FROM CORRECCIONES WHERE IdComanda = ?"), {idAuditoria});
                outbox.setComunicacion(auditoria, DAO_Comunicaciones::TablaCorrecciones, QStringLiteral("A"),
                                       DAO_Comunicaciones::kServidor);
            }
            return n;
        });
    } catch (const std::exception& e) {
        qWarning("Cancelacion de la cuenta %s: %s", qPrintable(t), e.what());
        // The amounts shown are those factura holds at the moment of failure: the caller's before
        // the reload, the stored bill's after it.
        Utilidades::MostrarMensajePlataforma(
            QStringLiteral("Hubo un error en el procedimiento de cancelación de la cuenta... Es necesario volver a "
                           "cancelarla\r\nPor pagar = ") +
                Decimal(factura.porPagar) + QStringLiteral(" - Pagado ") + Decimal(factura.pagado),
            ui::vbExclamation, gNombreEstablecimiento);
        return 0;
    }
}
