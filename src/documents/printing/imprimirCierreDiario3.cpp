// The second layout of the daily close summary: no title, no block headers or totals; each
// row of the close becomes at most one line, its form chosen by its concept and name.
#include <QTime>
#include <cmath>

#include "foundation/Utilidades.h"
#include "Renglones.h"

using ado::Recordset;
using namespace renglones;

namespace {

// Prints the rows of a daily close in one pass over the recordset, between a dated heading and a
// closing rule. Each row runs through a single if/else chain, so the order of the branches decides
// its form when more than one would match. A flag carried from row to row switches the later rows
// to a name-and-amount form, which makes the printout depend on the order in which the rows
// arrive. The helpers build item lists and hand them to Linea, and the document is closed once the
// last row is out.
QString Monto(double valor)
{
    return vb::Format(valor, QStringLiteral("##,###,###"));
}

// The text and the Tab that make it end at column ancho - 1.
QList<Printer::Item> Al(const QString& texto, int ancho)
{
    return Derecha(texto, ancho);
}

// The rest of a name cut at `corte` characters, on a line of its own.
void Resto(const QString& nombre, int corte)
{
    // A name that fits adds no line: with a cut at 16, a 20-character name leaves its last 4
    // characters here and a 16-character one nothing.
    if (nombre.size() > corte) Linea({nombre.mid(corte)});
}

// A quantity line: the name cut to 16, the quantity ending at column 30, then `cola`.
void Cantidad(const QString& nombre, double cantidad, const QList<Printer::Item>& cola)
{
    QList<Printer::Item> items{nombre.left(16)};
    items << NumeroEn(cantidad, 30) << cola;
    Linea(items);
    Resto(nombre, 16);
}

}  // namespace

// Both dates are in-out: the caller gets them back in the form FechaSQL gives. They do not filter
// the rows, and only the first is printed. The recordset is left at its end.
void imprimir::CierreDiario3(QString& fecha, QString& fecha1, Recordset& filas)
{
    const QString desde = Utilidades::FechaSQL(fecha.isEmpty() ? gFechaTrabajoTexto : fecha);
    const QString hasta = fecha1.isEmpty() ? desde : Utilidades::FechaSQL(fecha1);
    // An empty conversion result counts as an invalid date; throwing here leaves the caller's
    // strings untouched and nothing printed.
    if (desde.isEmpty() || hasta.isEmpty()) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Fecha no valida"));
    fecha = desde;
    fecha1 = hasta;
    // The caller may have read the rows already, so start again from the first; on an empty
    // recordset ADO's MoveFirst is an error.
    if (filas.RecordCount() > 0) filas.MoveFirst();

    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    FuenteCuerpo();
    ImprimirEncabezado(true);
    Linea({QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), Printer::Tab(22), QStringLiteral("Fecha "), fecha});
    Linea({kRaya});
    Linea({QStringLiteral(" ")});

    // Once raised it stays raised for the rest of the rows.
    bool ventasVistas = false;
    for (; !filas.Eof(); filas.MoveNext()) {
        const QString nombre = filas.Value(QStringLiteral("NOMBREPRODUCTO")).toString();
        const QString concepto = filas.Value(QStringLiteral("Concepto")).toString();
        const QVariant cantV = filas.Value(QStringLiteral("CANT"));
        const QVariant valV = filas.Value(QStringLiteral("VAL"));
        const double cant = vb::IsNumeric(cantV) ? vb::CDbl(cantV) : 0;
        const double val = vb::IsNumeric(valV) ? vb::CDbl(valV) : 0;
        // Most forms print the amount without its sign; the discounts line uses val and keeps it.
        const double v = std::abs(val);

        if (concepto.startsWith(QStringLiteral("Preparacion de ")) ||
            nombre == QLatin1String("Valor recibido ventas") || nombre == QLatin1String("Valor recibido propinas") ||
            concepto.startsWith(QStringLiteral("Acompañamiento de")))
            continue;
        // Raised before the chain below, so the row that raises it already takes the later form.
        if (concepto == QLatin1String("Ventas Tarjeta") || concepto == QLatin1String("Ventas Efectivo") ||
            nombre == QLatin1String("Descuentos en Ventas"))
            ventasVistas = true;

        if (concepto.toUpper().startsWith(QStringLiteral("VALOR RECIBIDO")) || concepto == QLatin1String("Efectivo")) {
            if (v > 0) {
                // "Valor recibido " is 15 characters long, so "Valor recibido Tarjeta" leaves
                // "Tarjeta" before the name. "Efectivo" is shorter than that and leaves only the
                // space and the name.
                QList<Printer::Item> items{concepto.mid(15) + QLatin1Char(' ') + nombre};
                items << Al(Monto(v), 40);
                Linea(items);
            }
        } else if (nombre == QLatin1String("Total Ventas") || nombre == QLatin1String("Compras y Gastos")) {
            Linea({kRaya});
            QList<Printer::Item> items{nombre};
            items << Al(Monto(v), 40);
            Linea(items);
            Linea({kRaya});
        } else if (concepto == QLatin1String("CONSUMO ADIMINISTRATIVO")) {
            Cantidad(nombre, std::abs(cant), {QStringLiteral("C. Admin")});
        } else if (concepto == QLatin1String("CONSUMO EMPLEADOS")) {
            Cantidad(nombre, std::abs(cant), {QStringLiteral("C. Empleados")});
        } else if (concepto == QLatin1String("CORTESIA")) {
            Cantidad(nombre, cant, {QStringLiteral("Cortesia")});
        } else if (concepto.left(6) == QLatin1String("Invent")) {
            // The 11 characters skipped are those of "Inventario ": "Inventario Cocina" ends the
            // line with "Cocina". A "Valor recibido" name prints nothing and does not reach the
            // branches below.
            if (!nombre.startsWith(QStringLiteral("Valor recibido"))) Cantidad(nombre, std::abs(cant), Al(concepto.mid(11), 40));
        } else if (ventasVistas && nombre == QLatin1String(" Comensales Hoy")) {
            // The leading space belongs to the name compared. This line shows the quantity where
            // the others show the amount.
            QList<Printer::Item> items{nombre};
            items << Al(Monto(std::abs(cant)), 40);
            Linea(items);
        } else if (ventasVistas && nombre == QLatin1String("Descuentos en Ventas")) {
            QList<Printer::Item> items{nombre};
            items << Al(Monto(val), 40);
            Linea(items);
            Linea({kRaya});
        } else if (ventasVistas) {
            QList<Printer::Item> items{nombre};
            items << Al(Monto(v), 40);
            Linea(items);
        } else {
            // Only rows ahead of the first sales or discount row get here; they carry both
            // quantity and amount.
            QList<Printer::Item> items{nombre.left(18)};
            items << NumeroEn(std::abs(cant), 32) << Al(Monto(v), 40);
            Linea(items);
            Resto(nombre, 18);
        }
    }
    Linea({kRaya});
    Vacias(25);
    Printer::EndDoc();
}
