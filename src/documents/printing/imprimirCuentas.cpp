// The bill documents: the totals block, the pre-bill of an open account and the
// invoice of a settled bill. All go to the invoice printer in "Courier 14 CPI" at 10
// points; amounts end at column 39 and use the grouped amount format.

#include "imprimir.h"

#include "data/audit/DAO_Correcciones.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesSistema.h"
#include "FacturaExcel.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/print/Printer.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QTime>
#include <cmath>

using Printer::Num;
using Printer::Tab;

namespace {

// Local to this file. Its 35 characters match the width used for the header and footer texts.
const QString kSeparador = QStringLiteral("===================================");  // 35

// The one formatter behind lineaValor, the highlighted total and the tax table, so amounts in
// those places look alike and their measured widths are comparable.
QString monto(double v)
{
    return Utilidades::FormatoMoneda(v);
}

// label, then the amount ending at column 39
void lineaValor(const QString& etiqueta, double valor)
{
    // Formatted once, because the same text gives both the start column and the printed value.
    // "12,500" has 6 characters and must end at 39, so it starts at 34.
    const QString t = monto(valor);
    Printer::Print({etiqueta, Tab(imprimir::ColumnaTexto(t, 40)), t});
}

// Prints one large bold line and then puts back 10 points and normal weight. It assumes the
// document runs at that setting, as all the callers here do; without the reset, the following
// lines would lose their column layout.
void totalResaltado(const QString& texto)
{
    Printer::setFontSize(15);
    Printer::setFontBold(true);
    Printer::Print({texto});
    Printer::setFontSize(10);
    Printer::setFontBold(false);
}

// Numeric value of a table id; 0 for a named table.
double valorMesa(const QString& idmesa)
{
    // A result of 0 falls below every range limit used here, so a named table is never taken for a
    // counter or a delivery. It does not tell a name from a table "0"; callers that need that ask
    // esNumerica.
    bool ok = false;
    const double v = idmesa.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Uses the same trim and conversion as valorMesa, so the two agree on which ids count as numbers:
// " 2015 " does, "Terraza" does not.
bool esNumerica(const QString& idmesa)
{
    bool ok = false;
    idmesa.trimmed().toDouble(&ok);
    return ok;
}

// "<name> No " then "P-61" with a prefix, else the number item " 61 ".
void lineaNumero(const QString& nombre, qint32 numero)
{
    if (!gFacturaPrefijo.isEmpty())
        Printer::Print({nombre + QStringLiteral(" No "), gFacturaPrefijo + QLatin1Char('-') + QString::number(numero)});
    else
        Printer::Print({nombre + QStringLiteral(" No "), Num(numero)});
}

// The text is already split into ticket-width pieces, one Print per piece, so a change of wording
// means splitting it again by hand.
void leyendaPropina()
{
    static const char* const kLeyenda[] = {
        "Por disposición de la Superintendencia ", "de Industria y Comercio, se informa que",
        "en este establecimiento la propina es",    "sugerida al consumidor y corresponde ",
        "al 10% del total de la factura, el cual",  "puede ser aceptado, modificado o ",
        "rechazado por usted de acuerdo con ",      "valoración del servicio prestado, si no ",
        "desea cancelar este valor, haga caso ",    "omiso del mismo."};
    // The pieces hold accented letters in plain char literals, so they are decoded as UTF-8
    // explicitly.
    for (const char* l : kLeyenda)
        Printer::Print({QString::fromUtf8(l)});
}

// Blank fields for a customer to fill in by hand, used when the bill has no customer name.
void espacioCliente()
{
    Printer::Print({QStringLiteral("NOMBRE: _____________________________")});
    Printer::Print({QStringLiteral("CEDULA: _____________________________")});
    Printer::Print({QStringLiteral("DIRECCION: __________________________")});
}

// Signature lines. The callers print four blank lines first to leave room for signing.
void lineasFirma()
{
    Printer::Print({QStringLiteral("FIRMA: _____________________________")});
    Printer::Print({QStringLiteral("C.C.: ______________________________")});
}

}  // namespace

// ---------------------------------------------------------------------------------
// Totals block
// ---------------------------------------------------------------------------------

void imprimir::ImprimirTotales(TipoFactura& f)
{
    // No setting supplies a per-coupon tip: the coupon part is 0.
    const double propinaGroupon = f.cntGroupones * 0.0;
    // True when there is nothing to add to the bill: no tip amounts and no coupons, or tips
    // switched off by gPropina or gServicio. The switches win: with gPropina false, a bill with a
    // tip of 5,000 still prints just porPagar as its total.
    const bool sinPropina = (f.valorPropina <= 0 && f.propina <= 0 && f.cntGroupones < 1) || !gPropina || gServicio < 1;

    if (sinPropina) {
        if (gResaltarTotalCuenta)
            totalResaltado(QStringLiteral(" ** TOTAL ") + monto(f.porPagar) + QStringLiteral(" **"));
        else
            lineaValor(QStringLiteral("TOTAL "), f.porPagar);
    } else {
        if (f.pagada) {
            // The breakdown of a paid bill appears only if payments plus tip exceed the account.
            // Paid 50,000 with tip 5,000 on an account of 50,000 leaves 5,000, so the subtotal and
            // tip are shown. Paid 45,000 leaves 0 and only the total line follows.
            const double exceso = f.pagado + f.propina - f.valorCuenta;
            if (exceso > 0) {
                lineaValor(QStringLiteral("SUB TOTAL"), f.porPagar);
                // On a delivery table the propina field holds the delivery charge, so it is
                // printed under the configured delivery concept instead of as a tip.
                if (f.tipoMesa == 2) {
                    lineaValor(gConceptoDomicilio.toUpper(), f.propina);
                } else if (f.cntGroupones >= 1) {
                    lineaValor(QStringLiteral("PROPINA GROUPON "), propinaGroupon);
                    lineaValor(QStringLiteral("PROPINA  "), f.propina - propinaGroupon);
                } else {
                    lineaValor(QStringLiteral("PROPINA"), f.propina);
                }
            }
        } else {
            lineaValor(QStringLiteral("SUB TOTAL"), f.porPagar);
            if (esNumerica(f.idmesa) && valorMesa(f.idmesa) > 2000) {
                lineaValor(gConceptoDomicilio.toUpper() + QLatin1Char(' '), gValorDomicilio);
                // Written back into the caller's bill, which is why f is not const. The total
                // below, and the paid amounts PreFactura prints afterwards, then include the
                // delivery charge instead of the suggested tip.
                f.valorPropina = gValorDomicilio;
            } else if (gOpcionPropina5Y10) {
                // Choices for the customer to mark. valorPropina is taken as the 10% figure and
                // halved for the 5% one: 4,000 gives 4,000 and 2,000.
                lineaValor(QStringLiteral("__ APRUEBA PROPINA 10% "), f.valorPropina);
                lineaValor(QStringLiteral("__ APRUEBA PROPINA 5% "), f.valorPropina / 2);
                // Starting at column 27, the thirteen underscores end at column 39, level with the
                // amounts above.
                Printer::Print({QStringLiteral("__ OTRO VALOR "), Tab(27), QStringLiteral("_____________")});
            } else {
                lineaValor(QStringLiteral("PROPINA SUGERIDA "), f.valorPropina);
                if (f.cntGroupones >= 1)
                    lineaValor(QStringLiteral("PROPINA GROUPON "), propinaGroupon);
            }
        }
        // A paid bill adds the tip actually recorded; an open one adds the suggested tip, which
        // may have just been replaced by the delivery charge. With porPagar 40,000 and a
        // suggestion of 4,000 the total is 44,000.
        const double total = f.porPagar + (f.pagada ? f.propina : f.valorPropina + propinaGroupon);
        // With the 5% and 10% options the final amount depends on what the customer marks, so no
        // total is printed in this branch.
        if (!gOpcionPropina5Y10) {
            if (gResaltarTotalCuenta)
                totalResaltado(QStringLiteral("** TOTAL ") + monto(total) + QStringLiteral(" **"));
            else
                lineaValor(QStringLiteral("TOTAL"), total);
        }
    }

    // The table needs the "Comun" regime and a first entry with a name; a nameless first entry
    // counts as no taxes. The isEmpty test must stay first, because at(0) is not valid on an empty
    // list.
    if (!f.impuestos.isEmpty() && !f.impuestos.at(0).Impuesto.isEmpty() && gRegimen == QLatin1String("Comun")) {
        Printer::Print({QStringLiteral(" ")});
        Printer::Print({kSeparador});
        // The headings go through the same column calculation as the figures, so both are
        // right-aligned: BASE ends at column 24 and VALOR at 39.
        Printer::Print({QStringLiteral("IMPUESTO"), Tab(ColumnaTexto(QStringLiteral("BASE"), 25)), QStringLiteral("BASE"),
                        Tab(ColumnaTexto(QStringLiteral("VALOR"), 40)), QStringLiteral("VALOR")});
        // as_const keeps the loop from detaching the shared Qt list, since f is not const here.
        for (const TipoImpuesto& i : std::as_const(f.impuestos)) {
            const QString b = monto(i.Base);
            const QString v = monto(i.Total);
            Printer::Print({i.Impuesto.toUpper(), Tab(ColumnaTexto(b, 25)), b, Tab(ColumnaTexto(v, 40)), v});
        }
    }
    Printer::Print({kSeparador});
}

// ---------------------------------------------------------------------------------
// Pre-bill
// ---------------------------------------------------------------------------------

void imprimir::PreFactura(const QString& idmesa, const OpcionesPreFactura& o)
{
    // No printer means no record and no number either, because the function returns before the
    // transaction starts.
    if (!HayImpresora())
        return;
    DAO_Comandas comandas;
    // getDatosFactura receives local variables, so idmesa stays as the caller gave it for the
    // marking and the table line below. The discount goes in here so that the loaded amounts take
    // it into account.
    qint32 cero = 0;
    QString mesa = idmesa;
    TipoFactura f = comandas.getDatosFactura(cero, mesa, o.descuento);
    // An account worth nothing prints nothing. Returning here also keeps it from being marked as
    // printed.
    if (f.valorCuenta == 0)
        return;

    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));

    // The print is recorded (and, with open-account numbering, numbered) in the same
    // transaction that ends the document: a document that does not end without error
    // leaves no record, no number and no half document behind.
    try {
        EnTransaccion(Conexion(), [&] {
            ImprimirEncabezado(false);
            // Records the print and yields the value that the numbering below builds on. A
            // courtesy is not recorded and carries 0 instead.
            const qint32 marcado = o.cortesia ? 0 : comandas.MarcarImpresion(idmesa);
            qint32 numero;
            // Server numbering has priority over open-account numbering. With neither, the number
            // shown is the one after the last invoice: if that was 61, the pre-bill shows 62.
            if (gNumeracionServer)
                numero = comandas.getIdComandServer(marcado);
            else if (gNumeracionCuentasAbiertas)
                numero = marcado;
            else
                numero = static_cast<qint32>(comandas.getFacturaUltima()) + 1;
            // The coupon count comes from the caller's options, and must be set before
            // ImprimirTotales, which reads it to choose its lines.
            f.cntGroupones = o.cupones;

            imprimeLineas(QString(gEncabezadoDePreFactura), 35, 2, 0);
            const bool numerica = esNumerica(idmesa);
            const double id = valorMesa(idmesa);
            // Deliveries already carry the closed-invoice name at this stage; tables and counter
            // sales use the name for open accounts.
            lineaNumero(numerica && id > 2000 ? gNombreFacturaCerrada : gNombreFacturaNoCerrada, numero);

            // The id's range selects the label and the offset taken off: 2015 prints as Domicilio
            // 15, 1007 as Mostrador 7 and 12 as Mesa 12. The limits 1000 and 2000 themselves fall
            // through to Mesa.
            if (gNumeroMesaFactura) {
                if (!numerica)
                    Printer::Print({QStringLiteral("Mesa ") + idmesa});
                else if (id > 2000)
                    Printer::Print({QStringLiteral("Domicilio "), Num(id - 2000)});
                else if (id > 1000 && id < 2000)
                    Printer::Print({QStringLiteral("Mostrador "), Num(id - 1000)});
                else
                    Printer::Print({QStringLiteral("Mesa ") + idmesa});
            }
            // The date is the working date held in gFechaTrabajo, while the hour comes from the
            // system clock, so the two can belong to different calendar days.
            if (gHoraFactura)
                Printer::Print({QStringLiteral("Fecha "), Printer::Item::Fecha(gFechaTrabajo), QStringLiteral(" Hora ") +
                                QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))});
            else
                Printer::Print({QStringLiteral("Fecha "), Printer::Item::Fecha(gFechaTrabajo)});
            if (gNombreMeseroFactura)
                Printer::Print({gTituloVendedor + QStringLiteral("  ") + f.mesero});

            ImprimirDetalle(f.lineas);
            // Shows the discount as a negative line under the undiscounted account: 50,000 and
            // then -5,000. These two rows use a whole-number format of their own, not monto.
            if (o.descuento != 0) {
                auto fila = [](const QString& etiqueta, double v) {
                    const QString t = vb::Format(v, QStringLiteral("##,###,###"));
                    Printer::Print({etiqueta, Tab(ColumnaTexto(t, 40)), t});
                };
                fila(QStringLiteral("SUB TOTAL"), f.valorCuenta);
                fila(QStringLiteral("Descuento en Ventas"), -o.descuento);
            }
            // Must run before ImprimirTotales, which reads valorPropina both to decide whether to
            // show a tip and to compute the total.
            if (!o.conPropina)
                f.valorPropina = 0;
            ImprimirTotales(f);

            // Stays after ImprimirTotales, because that call may have replaced valorPropina with
            // the delivery charge. With porPagar 40,000 and valorPropina 4,000, TOTAL PAGADO is
            // 44,000, or 40,000 without the tip.
            if (!o.medioPago.isEmpty()) {
                if (o.conPropina)
                    lineaValor(QStringLiteral("propinas ") + o.medioPago, f.valorPropina);
                lineaValor(QStringLiteral("ventas ") + o.medioPago, f.porPagar);
                Printer::Print();
                lineaValor(QStringLiteral("TOTAL PAGADO"), f.porPagar + (o.conPropina ? f.valorPropina : 0));
            }

            const TipoTercero& c = f.cliente;
            if (!c.Nombre.isEmpty()) {
                // Named tables have id 0, and the first test takes them in as well. Here each
                // customer field depends on its own setting; the delivery block prints name,
                // address and telephone regardless of those settings.
                if (!numerica || id < 2000) {
                    if (gDatoFacturaClienteNombre)
                        Printer::Print({QStringLiteral("Nombre: ") + c.Nombre.toUpper()});
                    if (gDatoFacturaClienteDireccion)
                        Printer::Print({QStringLiteral("Dirección: ") + c.Direccion.toUpper()});
                    if (gDatoFacturaClienteTelefono)
                        Printer::Print({QStringLiteral("Telefono: ") + c.Telefono1.toUpper()});
                    if (gDatoFacturaClienteCedula)
                        Printer::Print({QStringLiteral("Documento: ") + c.IdDocumento.toUpper()});
                    Printer::Print({kSeparador});
                    for (int i = 0; i < 4; ++i)
                        Printer::Print();
                    lineasFirma();
                } else if (id > 2000) {
                    Printer::setFontBold(true);
                    Printer::Print({QStringLiteral("DATOS DOMICILIO")});
                    Printer::setFontBold(false);
                    Printer::Print({QStringLiteral("Nombre: ") + c.Nombre});
                    imprimeLineas(QStringLiteral("Direccion: ") + c.Direccion, 40, 0, 0);
                    Printer::Print({QStringLiteral("Telefono: ") + c.Telefono1});
                    Printer::Print({QStringLiteral("Detalle: ") + f.detalleDomicilio});
                }
            } else if (gImprimieEspacioClienteCuentaNoCerrada) {
                Printer::Print();
                espacioCliente();
            }

            ImprimirResolucion();
            // A named table has no usable number, so its tipoMesa decides instead. The result
            // keeps the tip notice off deliveries.
            const bool domicilio = numerica ? id >= 2000 : f.tipoMesa == 2;
            if (gImprimieLeyendaPropinaCuentaNoCerrada && gPropina && !domicilio)
                leyendaPropina();
            if (!gPieDePreFactura.isEmpty()) {
                Printer::Print();
                imprimeLineas(QString(gPieDePreFactura), 35, 2, 0);
            }
            Printer::Print();
            // Length of stay and number of people describe guests at a table, so they are left out
            // for numeric ids from 2000 up.
            if (!(numerica && id >= 2000)) {
                if (gPermanenciaFactura)
                    Printer::Print({QStringLiteral("Permanencia  ") + QString::number(f.minutosServicio) +
                                    QStringLiteral("  Minutos ")});
                if (gPersonasFactura)
                    Printer::Print({QStringLiteral("Personas ") + QString::number(f.personas)});
            }
            InfoTebrin();
            for (int i = 0; i < 7; ++i)
                Printer::Print();
            // Last step inside the transaction on purpose: if closing the document fails, the
            // exception also undoes the mark and number taken above.
            Printer::EndDoc();
        });
    } catch (...) {
        // Drops the partly written document, then passes the error on so that the caller learns
        // the bill was not printed.
        Printer::KillDoc();
        throw;
    }
}

// ---------------------------------------------------------------------------------
// Invoice
// ---------------------------------------------------------------------------------

QString imprimir::Factura(qint32 idFactura, const QString& mesa, const QString& fecha, QString titulo,
                          const QString& observaciones, const QString& fechaPago)
{
    // Returns the table number as text once the invoice has been handed to the printer, or an
    // empty string when nothing was printed. Callers can therefore tell the two apart without an
    // exception.
    DAO_Comandas comandas;
    // numero is just what the ticket shows; lookups below keep using idFactura. Server numbering
    // applies to current invoices, so one requested by date shows the id it was asked for.
    const qint32 numero = fecha.isEmpty() && gNumeracionServer ? comandas.getIdComandServer(idFactura) : idFactura;
    if (!HayImpresora())
        return QString();
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));

    TipoFactura f;
    bool reversada = false;
    if (!fecha.isEmpty()) {
        // facturaHistorica is a replaceable function and may be unset. It is tested before the
        // call, and the user gets a readable error instead of a call through an empty pointer.
        if (!facturaHistorica)
            throw vb::Error(vb::ErrObjectNotSet,
                            QStringLiteral("Las facturas de días anteriores no se pueden reimprimir todavía."));
        f = facturaHistorica(idFactura, mesa, fecha);
    } else {
        qint32 n = idFactura;
        QString t = mesa;
        f = comandas.getDatosFactura(n, t, 0);
        // A current invoice with nothing to pay is treated as reversed: its content is read again
        // from the corrections, and the caller's title is replaced so the paper says so.
        if (f.porPagar == 0) {
            f = DAO_Correcciones().getCorreccionesFactura(idFactura, true);
            titulo = QStringLiteral("Factura Reversada");
            reversada = true;
        }
    }

    // Coupons are counted from the product lines named GROUPON, ignoring case and outer spaces.
    // Entry 0 is skipped as it is not a product. Quantities add up by absolute value, so 2 and -1
    // count as 3.
    double cupones = 0;
    for (int i = 1; i < f.lineas.size(); ++i)
        if (f.lineas.at(i).NombreProducto.trimmed().toUpper() == QLatin1String("GROUPON"))
            cupones += std::fabs(f.lineas.at(i).cantidad);
    f.cntGroupones = static_cast<qint16>(std::lround(cupones));

    // An empty table id is taken to mean that no invoice was found, so the function returns before
    // any document is begun.
    if (f.idmesa.isEmpty())
        return QString();
    // Format 'f' with no decimals gives "2015" without an exponent or decimal point. A named table
    // gives "0", which is still not the empty failure value.
    const QString mesaNumero = QString::number(valorMesa(f.idmesa), 'f', 0);

    // Letter and half-letter paper take another route: FacturaExcel produces a file and that file
    // is printed, without touching the ticket code below. An empty path or a failed print shows a
    // message and returns the empty string.
    if (gTamanoFactura == QLatin1String("carta") || gTamanoFactura == QLatin1String("media carta")) {
        const QString ruta = modExcel::FacturaExcel(idFactura, f, reversada,
                                                    f.cliente.Nombre);
        if (ruta.isEmpty() || !Utilidades::ImprimirArchivo(ruta)) {
            Utilidades::MostrarMensajePlataforma(QStringLiteral("No se pudo imprimir la factura"), ui::vbExclamation,
                                                 gNombreEstablecimiento);
            return QString();
        }
        return mesaNumero;
    }

    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    try {
        ImprimirEncabezado(false);
        if (!titulo.isEmpty()) {
            Printer::Print();
            imprimeLineas(titulo, 40, 2, 0);
        }
        if (!gEncabezadoDeFactura.isEmpty())
            imprimeLineas(QString(gEncabezadoDeFactura), 35, 2, 0);
        if (!f.detalleCredito.isEmpty()) {
            imprimeLineas(f.detalleCredito.toUpper(), 40, 2, 0);
            Printer::Print({QStringLiteral(" ")});
        }
        // Uses the closed-invoice name even for a reversed invoice; the title above is what marks
        // the reversal.
        lineaNumero(gNombreFacturaCerrada, numero);

        const bool numerica = esNumerica(f.idmesa);
        const double id = valorMesa(f.idmesa);
        // The locator setting overrides the range labels and prints the id as stored. The other
        // cases follow the same ranges as the pre-bill.
        if (gFacturacionLocalizador)
            Printer::Print({QStringLiteral("Localizador ") + f.idmesa});
        else if (!numerica)
            Printer::Print({QStringLiteral("Mesa ") + f.idmesa});
        else if (id > 2000)
            Printer::Print({QStringLiteral("Domicilio "), Num(id - 2000)});
        else if (id > 1000 && id < 2000) {
            // Counter sales show as Mostrador only when turns are off and table numbers are on;
            // otherwise they show as Turno. The offsets differ: 1007 gives Mostrador 7 or Turno 6.
            if (!gImprimirTurno && gNumeroMesaFactura)
                Printer::Print({QStringLiteral("Mostrador "), Num(id - 1000)});
            else
                Printer::Print({QStringLiteral("Turno "), Num(id - 1001)});
        } else
            Printer::Print({QStringLiteral("Mesa ") + f.idmesa});

        Printer::Print({QStringLiteral("Fecha ") + f.fecha + (gHoraFactura ? QStringLiteral(" Hora ") + f.hora : QString())});
        if (gNombreMeseroFactura)
            Printer::Print({gImprimirTurno ? f.mesero : gTituloVendedor + QStringLiteral("  ") + f.mesero});

        ImprimirDetalle(f.lineas);
        // Here the discount comes from the stored bill, not from an option as in the pre-bill.
        // valorCuenta is the amount before it, and the total block then works from porPagar.
        if (f.valorDescuento != 0) {
            lineaValor(QStringLiteral("SUB TOTAL"), f.valorCuenta);
            lineaValor(QStringLiteral("Descuento en Ventas "), -f.valorDescuento);
        }
        ImprimirTotales(f);

        for (const TipoPagoFactura& p : std::as_const(f.pagos)) {
            QString texto = p.nom;
            if (numerica && id > 2000 && texto.toUpper().contains(QLatin1String("PROPINA")))
                texto.replace(QStringLiteral("propina"), QStringLiteral("domicilio"));
            lineaValor(texto, p.val);
        }
        // Payments and tip are held apart, so they are added here: 50,000 paid plus a 5,000 tip
        // shows 55,000.
        if (f.pagado != 0) {
            Printer::Print();
            lineaValor(QStringLiteral("TOTAL PAGADO"), f.propina + f.pagado);
        }
        if (f.efectivo > 0) {
            Printer::Print({kSeparador});
            lineaValor(QStringLiteral("Efectivo Recibido"), f.efectivo);
            lineaValor(QStringLiteral("Cambio Entregado"), f.cambio);
        }

        const TipoTercero& c = f.cliente;
        if (c.idTercero > 0) {
            Printer::Print({kSeparador});
            // Named tables have value 0 and so belong to this branch, along with ordinary tables
            // and counter sales.
            if (id <= 2000) {
                // The flag in the customer record selects which of two groups of settings decides
                // the printed fields: gDatoFacturaEmpleado when it is set, gDatoFacturaCliente
                // when it is not. Recibo makes the same choice.
                const bool cli = c.cliente;
                const bool nombre = cli ? gDatoFacturaEmpleadoNombre : gDatoFacturaClienteNombre;
                const bool direccion = cli ? gDatoFacturaEmpleadoDireccion : gDatoFacturaClienteDireccion;
                const bool telefono = cli ? gDatoFacturaEmpleadoTelefono : gDatoFacturaClienteTelefono;
                const bool cedula = cli ? gDatoFacturaEmpleadoCedula : gDatoFacturaClienteCedula;
                if (nombre)
                    Printer::Print({QStringLiteral("Nombre: ") + c.Nombre.toUpper()});
                if (direccion)
                    Printer::Print({(cli ? QStringLiteral("Direccion: ") : QStringLiteral("Dirección: ")) +
                                    c.Direccion.toUpper()});
                if (telefono)
                    Printer::Print({QStringLiteral("Telefono: ") + c.Telefono1.toUpper()});
                if (cedula)
                    Printer::Print({QStringLiteral("Documento: ") + c.IdDocumento.toUpper()});
                for (int i = 0; i < 4; ++i)
                    Printer::Print({QStringLiteral(" ")});
                lineasFirma();
            } else {
                Printer::setFontBold(true);
                Printer::Print({QStringLiteral("DATOS DOMICILIO")});
                Printer::setFontBold(false);
                Printer::Print({QStringLiteral("Nombre: ") + c.Nombre});
                imprimeLineas(QStringLiteral("Direccion: ") + c.Direccion, 40, 0, 0);
                Printer::Print({QStringLiteral("Telefono: ") + c.Telefono1});
            }
        }
        // Tests the name and not the id, so it is independent of the block above and also covers a
        // registered customer without a name.
        if (c.Nombre.isEmpty() && gImprimieEspacioClienteCuenta) {
            Printer::Print({QStringLiteral(" ")});
            espacioCliente();
        }

        ImprimirResolucion();
        if (gImprimieLeyendaPropinaCuenta && gPropina && f.tipoMesa != 2)
            leyendaPropina();
        // Trimmed for the test alone: a footer made of spaces prints nothing, while a real one
        // keeps its own spacing.
        if (!gPieDeFactura.trimmed().isEmpty()) {
            Printer::Print();
            imprimeLineas(QString(gPieDeFactura), 35, 2, 0);
        }
        if (!observaciones.isEmpty()) {
            Printer::Print();
            imprimeLineas(QString(observaciones), 35, 2, 0);
        }
        // The invoice does not yield while open: a timer that prints would land in it.
        Printer::Print({QStringLiteral(" ")});
        if (gPermanenciaFactura)
            Printer::Print({QStringLiteral("Permanencia  ") + QString::number(f.minutosServicio) +
                            QStringLiteral("  Minutos ")});
        if (gPersonasFactura)
            Printer::Print({QStringLiteral("Personas ") + QString::number(f.personas)});
        // The due date stored in the bill takes precedence; the fechaPago argument fills in only
        // when the bill has none.
        if (!f.fechaLimitePago.isEmpty() || !fechaPago.isEmpty())
            Printer::Print({QStringLiteral("Fecha para pago ") +
                            (!f.fechaLimitePago.isEmpty() ? f.fechaLimitePago : fechaPago)});
        Printer::Print({kSeparador});
        InfoTebrin();
        for (int i = 0; i < 10; ++i)
            Printer::Print({QStringLiteral(" ")});
    } catch (...) {
        // Discards the unfinished ticket before rethrowing, so half an invoice is not left open
        // for the next document to continue.
        Printer::KillDoc();
        throw;
    }
    Printer::EndDoc();
    return mesaNumero;
}

// ---------------------------------------------------------------------------------
// Payment receipt
// ---------------------------------------------------------------------------------

void imprimir::Recibo(qint32 idFactura, const QString& mesa, const QString& fecha, const QString& titulo)
{
    // Prints proof of payment for an invoice: totals, payments and customer, without the product
    // detail that Factura prints.
    if (!HayImpresora())
        return;
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    // Receipts exist only in ticket format. With letter or half-letter invoices the function ends
    // without printing.
    if (gTamanoFactura == QLatin1String("carta") || gTamanoFactura == QLatin1String("media carta"))
        return;

    TipoFactura f;
    QString t = mesa;
    if (fecha.isEmpty()) {
        qint32 n = idFactura;
        f = DAO_Comandas().getDatosFactura(n, t, 0);
    } else {
        if (!facturaHistorica)
            throw vb::Error(vb::ErrObjectNotSet,
                            QStringLiteral("Las facturas de días anteriores no se pueden reimprimir todavía."));
        f = facturaHistorica(idFactura, mesa, fecha);
        // A past invoice may be requested without a table. The id stored in it is then used, so
        // that the delivery test below has something to work on.
        if (t.isEmpty())
            t = f.idmesa;
    }
    // A bill with just entry 0 has no products, so there is nothing to acknowledge and no document
    // is started.
    if (f.lineas.size() <= 1)
        return;

    const bool domicilio = esNumerica(t) && valorMesa(t) > 2000;
    try {
        ImprimirEncabezado(true);
        if (!titulo.isEmpty()) {
            Printer::Print();
            imprimeLineas(titulo, 40, 2, 0);
        }
        Printer::Print({QStringLiteral(" ")});
        imprimeLineas(QStringLiteral("RECIBO DE PAGO"), 35, 2, 0);
        Printer::Print({QStringLiteral(" ")});
        if (!gFacturaPrefijo.isEmpty())
            Printer::Print({QStringLiteral("Cancelacion factura No") + gFacturaPrefijo + QLatin1Char('-') +
                            QString::number(idFactura)});
        else
            Printer::Print({QStringLiteral("Cancelacion factura No"), Num(idFactura)});
        Printer::Print({QStringLiteral("Fecha ") + f.fecha});
        Printer::Print({QStringLiteral(" ")});
        // Shares the totals block with the bills, so a receipt shows the same tip, delivery and
        // tax lines for the same data. Coupons are not counted here first, unlike in Factura.
        ImprimirTotales(f);

        for (const TipoPagoFactura& p : std::as_const(f.pagos)) {
            QString texto = p.nom;
            if (domicilio && texto.toUpper().contains(QLatin1String("PROPINA")))
                texto.replace(QStringLiteral("propina"), QStringLiteral("domicilio"));
            // The receipt shows amounts without sign, so a payment stored as -50,000 prints as
            // 50,000.
            lineaValor(texto, std::fabs(p.val));
        }
        if (f.efectivo > 0) {
            Printer::Print({QStringLiteral(" ")});
            lineaValor(QStringLiteral("Efectivo Recibido"), f.efectivo);
            lineaValor(QStringLiteral("Cambio Entregado"), f.cambio);
        }

        const TipoTercero& c = f.cliente;
        if (c.idTercero > 0) {
            Printer::Print({kSeparador});
            // Deliveries get name, address and telephone whatever the settings say; the other
            // tables follow the same per-field settings as the invoice, but without signature
            // lines.
            if (esNumerica(f.idmesa) && valorMesa(f.idmesa) > 2000) {
                Printer::setFontBold(true);
                Printer::Print({QStringLiteral("DATOS DOMICILIO")});
                Printer::setFontBold(false);
                Printer::Print({QStringLiteral("Nombre: ") + c.Nombre});
                Printer::Print({QStringLiteral("Direccion: ") + c.Direccion});
                Printer::Print({QStringLiteral("Telefono: ") + c.Telefono1});
            } else {
                const bool cli = c.cliente;
                if (cli ? gDatoFacturaEmpleadoNombre : gDatoFacturaClienteNombre)
                    Printer::Print({QStringLiteral("Nombre: ") + c.Nombre.toUpper()});
                if (cli ? gDatoFacturaEmpleadoDireccion : gDatoFacturaClienteDireccion)
                    Printer::Print({(cli ? QStringLiteral("Direccion: ") : QStringLiteral("Dirección: ")) +
                                    c.Direccion.toUpper()});
                if (cli ? gDatoFacturaEmpleadoTelefono : gDatoFacturaClienteTelefono)
                    Printer::Print({QStringLiteral("Telefono: ") + c.Telefono1.toUpper()});
                if (cli ? gDatoFacturaEmpleadoCedula : gDatoFacturaClienteCedula)
                    Printer::Print({QStringLiteral("Documento: ") + c.IdDocumento.toUpper()});
            }
        }
        if (!gPieDeFactura.isEmpty()) {
            Printer::Print();
            imprimeLineas(QString(gPieDeFactura), 35, 2, 0);
        }
        // The receipt does not yield while open: a timer that prints would land in it.
        Printer::Print({QStringLiteral(" ")});
        InfoTebrin();
        for (int i = 0; i < 10; ++i)
            Printer::Print({QStringLiteral(" ")});
    } catch (...) {
        // As in Factura, the partial document is dropped before the error travels on; EndDoc is
        // reached only when every line was printed.
        Printer::KillDoc();
        throw;
    }
    Printer::EndDoc();
}
