// The documents of the accounts of third parties: the settlement receipt of a service
// supplier's account and the list of what is owed to every third party.

#include "imprimir.h"

#include <QDateTime>
#include <cmath>

#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"

namespace {

using Printer::Tab;

// Whether an amount shows as 0 at the invoices' decimals.
bool EsCero(double valor)
{
    // With whole-number invoicing the amount is rounded to units, so 0.4 and -0.4 count as zero
    // and 0.6 does not. With decimals it is scaled by 100 first, so 0.4 becomes 40 and counts,
    // while 0.004 becomes 0.4 and does not.
    return std::llround(valor * (gFacturacionDecimales ? 100.0 : 1.0)) == 0;
}

}  // namespace

// Prints one line per row that cuentaTerceroRs returns and adds the amounts up for the closing
// total. Fecha only goes to that row source; the date on the receipt is the system's current day.
void imprimir::CuentaTercero(qint32 idTercero, const QString& Nombre, const QString& Fecha)
{
    if (!cuentaTerceroRs)
        throw vb::Error(vb::ErrObjectNotSet, QStringLiteral("Falta la cuenta de terceros para imprimir."));
    // The rows are read before anything is composed: an account without pending rows must
    // not leave a half-composed receipt waiting in the print job.
    ado::Recordset rs = cuentaTerceroRs(idTercero, Fecha);
    if (rs.isNothing() || RstADO::RstFinDatos(rs)) return;
    if (!HayImpresora()) return;

    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Facturas")));
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    Printer::setFontBold(false);
    Printer::setFontItalic(false);
    Printer::setFontUnderline(false);
    Printer::setFontStrikethru(false);
    Printer::setFontName(QStringLiteral("Courier 17 CPI"));
    Printer::setFontSize(10);

    ImprimirEncabezado(true);
    Printer::Print();
    Printer::Print({Utilidades::Ahora(), Tab(22),
                    QStringLiteral("Fecha ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))});
    Printer::Print({QStringLiteral("Proveedor---> ") + Nombre});
    Printer::Print();
    Printer::Print({QStringLiteral(" Recibo Cancelacion de Servicios")});
    Printer::Print({QString(39, QLatin1Char('.'))});

    double total = 0;
    // The rows are read forward once, and MoveNext is the last statement of the body, so a path
    // that skipped it would repeat the same row without end.
    while (!rs.Eof()) {
        const double valor = RstADO::Numero(rs, QStringLiteral("valor"));
        total += valor;
        // A null date is tested before the conversion and leaves the date column blank; the row
        // still prints and counts in the total.
        const QVariant f = rs.Value(QStringLiteral("fecha"));
        const QString fecha = f.isNull() ? QString() : Utilidades::FechaValor(f).toString(QStringLiteral("dd/MM/yyyy"));
        const QString concepto = RstADO::Texto(rs, QStringLiteral("concepto"));
        const QString monto = vb::FormatCurrency(valor);
        // The year is dropped here (05/03/2024 prints as 05/03) so that the concept can start at
        // column 7. The amount's column is worked out from its own text, because amounts differ in
        // length.
        Printer::Print({fecha.left(5), Tab(7), concepto.left(25), Tab(ColumnaTexto(monto, 40)), monto});
        if (concepto.size() > 25) Printer::Print({Tab(7), concepto.mid(25)});
        rs.MoveNext();
    }
    Printer::Print();
    // The total is printed with its sign reversed, while the rows keep theirs: rows adding up to
    // -50000 show a total of 50000.
    Printer::Print({QStringLiteral(" Total Cuenta    "), Tab(ColumnaValor(total)), vb::FormatCurrency(-total)});
    Printer::Print({QString(42, QLatin1Char('.')) + QLatin1Char(' ')});
    imprimeLineas(QStringLiteral("Valor pagado a proveedor de servicios"), 40, 2, 0);
    Printer::Print({QString(43, QLatin1Char('.')) + QLatin1Char(' ')});
    Printer::Print({QString(25, QLatin1Char(' ')) + QStringLiteral("....")});
    InfoTebrin();
    Printer::EndDoc();
}

void imprimir::listaCxPg()
{
    if (!deudasTerceros)
        throw vb::Error(vb::ErrObjectNotSet, QStringLiteral("Falta la lista de cuentas por pagar."));
    if (!HayImpresora()) return;
    // The list picks its printer and font as the receipts do, instead of inheriting
    // whatever the previous document left.
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));

    // The debts are fetched before the heading is printed, so an error raised by the source leaves
    // no heading waiting in the print job.
    const QList<DeudaTercero> filas = deudasTerceros();
    // The same flag drives EsCero, so the rows left out below are judged at the decimals used for
    // printing.
    const int decimales = gFacturacionDecimales ? 2 : 0;
    ImprimirEncabezado(true);
    Printer::Print({QStringLiteral(" ")});
    imprimeLineas(QStringLiteral("CUENTAS POR PAGAR"), 40, 2, 0);
    Printer::Print({QStringLiteral(" ")});
    Printer::Print({QStringLiteral("===================================")});
    Printer::Print({QStringLiteral("PROVEEDOR"), Tab(ColumnaTexto(QStringLiteral("VALOR"), 35)), QStringLiteral("VALOR")});
    Printer::Print({QStringLiteral(" ")});
    double total = 0;
    for (const DeudaTercero& d : filas) {
        if (EsCero(d.Valores)) continue;
        // The name is cut at n, within 20 characters, and what is left goes under the row. A cut
        // of 0 leaves only the amount on the first line and the whole name below it.
        const qint16 n = CorteLinea(d.Nombre, 20);
        const QString monto = vb::FormatNumber(d.Valores, decimales);
        Printer::Print({d.Nombre.left(n), Tab(ColumnaTexto(monto, 40)), monto});
        if (d.Nombre.size() > n) imprimeLineas(d.Nombre.mid(n), 25, 0, 0);
        // The sum takes the unrounded values of the listed rows only. Without decimals, two debts
        // of 0.6 each print as 1, and their total of 1.2 prints as 1 too.
        total += d.Valores;
    }
    Printer::Print({QStringLiteral(" ")});
    const QString t = vb::FormatNumber(total, decimales);
    Printer::Print({QStringLiteral("TOTAL"), Tab(ColumnaTexto(t, 40)), t});
    InfoTebrin();
    Printer::EndDoc();
}
