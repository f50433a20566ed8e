// The partial close printout of a cash hand-over.
#include <QDate>
#include <QTime>

#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "imprimir.h"

using Printer::Num;
using Printer::Tab;

namespace {

// Lays out a partial close from figures the caller has already worked out, one Print call after
// another, so the order of the calls is the order on paper. Only the totals of the two line lists
// and the final difference are calculated here; the other balances are printed as received and not
// checked against those totals.
const QString kRaya = QString(35, QLatin1Char('='));

// A product or purchase line: quantity, name cut to 15, amount from column 32.
void Linea(const LineaCierreParcial& l)
{
    // The name's characters past the fifteenth are dropped, not carried to a second line. Amounts
    // share their starting column, not their last digit.
    Printer::Print({Tab(0), Num(l.cantidad), QStringLiteral(" ") + l.nombre.left(15), Tab(32),
                    vb::Format(l.valor, QStringLiteral("##,###,###"))});
}

// A label at column 1 and an amount in the regional currency form ending at column 39,
// placed from the very text printed.
void Saldo(const QString& etiqueta, double valor)
{
    // Formatted once, because the column depends on the length of the text: 10 characters start at
    // column 30 to end at 39.
    const QString t = vb::FormatCurrency(valor);
    Printer::Print({Tab(0), etiqueta, Tab(imprimir::ColumnaTexto(t, 40)), t});
}

void Blanco()
{
    Printer::Print({QStringLiteral(" ")});
}

}  // namespace

void imprimir::CierreParcial(const CifrasCierreParcial& c, double saldo)
{
    // Without a printer it returns with no error, so the caller cannot tell that nothing was
    // printed.
    if (!HayImpresora()) return;
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Facturas")));
    Printer::setFontBold(false);
    Printer::setFontItalic(false);
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));

    Printer::Print({QStringLiteral("               Cierre Parcial ")});
    Printer::Print({QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), Tab(22),
                    QStringLiteral("Fecha ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))});
    Printer::Print({kRaya});
    double ventas = 0;
    for (const LineaCierreParcial& l : c.ventas) {
        Linea(l);
        // Adds the full value, not the printed text: two lines of 10.4 each print as 10 but add
        // 20.8 to the total. An empty list gives a total of 0.
        ventas += l.valor;
    }
    Blanco();
    Saldo(QStringLiteral("TOTAL VENTAS "), ventas);
    Printer::Print({kRaya});
    Blanco();
    double compras = 0;
    for (const LineaCierreParcial& l : c.compras) {
        Linea(l);
        compras += l.valor;
    }
    Blanco();
    Saldo(QStringLiteral("TOTAL COMPRAS "), compras);
    Printer::Print({kRaya});
    Blanco();
    Saldo(QStringLiteral("Saldo Incial"), c.saldoInicial);
    Blanco();
    Saldo(QStringLiteral("Ventas Efectivo"), c.ventasEfectivo);
    Saldo(QStringLiteral("Ventas Tarjeta"), c.ventasTarjeta);
    Saldo(QStringLiteral("Ventas por Facturar"), c.ventasPorFacturar);
    Saldo(QStringLiteral("Propina Efectivo"), c.propinaEfectivo);
    Saldo(QStringLiteral("Propina Tarjeta"), c.propinaTarjeta);
    Blanco();
    Saldo(QStringLiteral("Total Compras Efectivo"), c.comprasEfectivo);
    Saldo(QStringLiteral("Total Compras Tarjeta"), c.comprasTarjeta);
    Blanco();
    Saldo(QStringLiteral("Total Traslados"), c.traslados);
    Blanco();
    Saldo(QStringLiteral("Pago Proveedores Efectivo"), c.pagoProveedoresEfectivo);
    Saldo(QStringLiteral("Pago Proveedores Tarjeta"), c.pagoProveedoresTarjeta);
    Blanco();
    Saldo(QStringLiteral("Saldo Actual"), c.saldoActual);
    // A registered balance of 0 or less counts as not given, and both lines are left out.
    if (saldo > 0) {
        Saldo(QStringLiteral("Saldo Registrado"), saldo);
        // Negative when less was registered than calculated: 95000 against 100000 gives -5000.
        Saldo(QStringLiteral("Diferencia"), saldo - c.saldoActual);
    }
    Printer::Print({QString(45, QLatin1Char('.')) + QLatin1Char(' ')});
    Blanco();
    Printer::Print({QString(25, QLatin1Char(' ')) + QStringLiteral("....")});
    // The blank lines must come before EndDoc to belong to this document.
    for (int i = 0; i < 5; ++i) Blanco();
    Printer::EndDoc();
}
