// "RELACION DE FACTURAS": the invoices issued, by sale class or by number, and the sales
// discounts per invoice; and the one-date relation of the closed days.
#include <algorithm>

#include "data/ledger/Dao_ConGen.h"
#include "data/orders/DAO_Comandas.h"
#include "documents/printing/Renglones.h"
#include "data/session/Sesion.h"

using ado::Recordset;
using namespace renglones;

namespace {

// Decides the layout throughout: under this regime invoices carry base, tax and total columns,
// otherwise only the total. The comparison is exact, capitals included.
bool Comun()
{
    return gRegimen == QLatin1String("Comun");
}

// The invoice number as it prints: with the invoice prefix as one text, else as the data
// gives it (a number prints as a number item, with its sign blank).
Printer::Item Mostrado(const QVariant& numero, bool conPrefijo = true)
{
    // With prefix A, number 12 prints as A-12.
    if (conPrefijo && !gFacturaPrefijo.isEmpty())
        return Printer::Item(gFacturaPrefijo + QLatin1Char('-') + vb::CStr(numero));
    // Text and null go out as text. Other types are converted to a double first, so they print as
    // number items.
    const int tipo = numero.typeId();
    if (tipo == QMetaType::QString || tipo == QMetaType::QByteArray || numero.isNull())
        return Printer::Item(numero.toString());
    return Printer::Num(vb::CDbl(numero));
}

double Valor(const Recordset& rs, const char* campo)
{
    const QVariant v = rs.Value(QLatin1String(campo));
    // A value that is not numeric counts as 0, so one bad field does not stop the sums.
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
}

// The number of a row; -1 when it is no whole number (it then matches no number).
qint64 NumeroFila(const Recordset& rs)
{
    const QVariant v = rs.Value(QStringLiteral("IDFACTURA"));
    // The cast drops decimals, so 12.7 counts as 12. The -1 for other values is what
    // RelacionFacturas tests for when it looks for the range.
    return vb::IsNumeric(v) ? qint64(vb::CDbl(v)) : -1;
}

// Serves both as the running total of the whole report and, in PorNumero, as the sum of a single
// invoice.
struct Totales {
    double base = 0, impuesto = 0, total = 0;
};

void LineaComun(const Printer::Item& numero, double base, double impuesto, double total)
{
    QList<Printer::Item> items{numero};
    items << Derecha(Agrupado(base), 17) << Derecha(Agrupado(impuesto), 28) << Derecha(Agrupado(total), 40);
    Linea(items);
}

void LineaTotal(const Printer::Item& numero, double total)
{
    QList<Printer::Item> items{numero};
    items << Derecha(Agrupado(total), 40);
    Linea(items);
}

void LineaCero(const Printer::Item& numero)
{
    QList<Printer::Item> items{numero};
    // The two extra zeros appear only under the regime that has base and tax columns, so a zero
    // line matches its neighbours.
    if (Comun()) items << Derecha(QStringLiteral("0"), 17) << Derecha(QStringLiteral("0"), 29);
    items << Derecha(QStringLiteral("0"), 40);
    Linea(items);
}

void ClaseTitulo(const QString& clase)
{
    Titulo14(clase);
}

// Prints the invoices class by class, taking MESA as the class. The recordset must stand on a row,
// since the first class is read before the loop, and rows of one class must be adjacent, or the
// class gets several titles and totals. It leaves the recordset at its end.
void Agrupada(Recordset& rs, Totales& t)
{
    QString clase = rs.Value(QStringLiteral("MESA")).toString();
    double totalClase = 0;
    // Captures by reference, so it prints the class and sum as they stand when called; it must run
    // before either is replaced.
    auto cierreClase = [&] {
        Vacia();
        LineaTotal(Printer::Item(QStringLiteral("Total ") + clase), totalClase);
    };
    ClaseTitulo(clase);
    Linea({kRaya});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString mesa = rs.Value(QStringLiteral("MESA")).toString();
        if (mesa != clase) {
            cierreClase();
            clase = mesa;
            totalClase = 0;
            Linea({kRaya});
            ClaseTitulo(clase);
            Linea({kRaya});
        }
        const QVariant numero = rs.Value(QStringLiteral("IDFACTURA"));
        const double total = Valor(rs, "TOTAL");
        if (Comun()) {
            const double base = Valor(rs, "BASE"), impuesto = Valor(rs, "IMPUESTO");
            // Under this regime the grouped list shows the bare number, without prefix; the other
            // branch keeps the prefix.
            LineaComun(Mostrado(numero, false), base, impuesto, total);
            t.base += base;
            t.impuesto += impuesto;
        } else {
            LineaTotal(Mostrado(numero), total);
        }
        t.total += total;
        totalClase += total;
    }
    // The last class has no following change to close it.
    cierreClase();
}

// One line per number of the range: the rows of a number (one per payment kind) add up
// into its line; a number without rows prints its zero line.
void PorNumero(Recordset& rs, qint64 primero, qint64 fin, Totales& t)
{
    // Walks the numbers and the rows side by side in one pass, so the rows must come in ascending
    // number order, and fin itself is not printed. With primero 5, fin 8 and rows 5, 5, 7, it
    // prints one summed line for 5, a zero line for 6 and a line for 7.
    for (qint64 i = primero; i < fin; ++i) {
        while (!rs.Eof() && NumeroFila(rs) < i) rs.MoveNext();  // rows outside the range
        if (rs.Eof() || NumeroFila(rs) != i) {
            LineaCero(Mostrado(QVariant(i)));
            continue;
        }
        // Kept now because the next loop moves the recordset past this invoice.
        const QVariant numero = rs.Value(QStringLiteral("IDFACTURA"));
        Totales f;
        // Stays true only if each row of the invoice was skipped as a courtesy. An invoice with a
        // courtesy row and a cash row of 80 therefore prints 80, not CORTESIA.
        bool soloCortesia = true;
        // The continue below still runs MoveNext, as it belongs to the loop header, so a skipped
        // row cannot stall the loop.
        for (; !rs.Eof() && NumeroFila(rs) == i; rs.MoveNext()) {
            // Under "Comun" a courtesy adds nothing.
            if (Comun() && rs.Value(QStringLiteral("Especie")).toString() == QLatin1String("Cortesia")) continue;
            soloCortesia = false;
            f.total += Valor(rs, "TOTAL");
            if (Comun()) {
                f.base += Valor(rs, "BASE");
                f.impuesto += Valor(rs, "IMPUESTO");
            }
        }
        if (!Comun()) {
            // Outside this regime courtesy rows are added like the others, so the flag is not
            // consulted.
            LineaTotal(Mostrado(numero), f.total);
        } else if (soloCortesia) {
            Linea({Mostrado(numero), Printer::Tab(15), QStringLiteral("CORTESIA")});
        } else {
            LineaComun(Mostrado(numero), f.base, f.impuesto, f.total);
        }
        t.base += f.base;
        t.impuesto += f.impuesto;
        t.total += f.total;
    }
}

}  // namespace

// An empty fecha1 selects the open day, read from the orders; otherwise the ledger supplies the
// range fecha1 to fecha2. Both sources fill the same two recordsets and number limits, so the
// printing below is shared.
void imprimir::RelacionFacturas(bool agrupa, QString& fecha1, QString& fecha2)
{
    if (!HayImpresora()) return;
    const bool historico = !fecha1.isEmpty();
    Recordset filas, descuentos;
    qint64 primero = 0, fin = 0;
    if (historico) {
        Dao_ConGen congen;
        filas = congen.RelacionFaturas(fecha1, agrupa, fecha2);
        descuentos = congen.RelacionFaturasDescuentos(fecha1, fecha2);
        // The range of a past relation: from the lowest number to the highest.
        bool hay = false;
        for (; !filas.Eof(); filas.MoveNext()) {
            const qint64 n = NumeroFila(filas);
            // Rows without a usable number are left out; their -1 would otherwise become the
            // lowest number and start the list below the real invoices.
            if (n < 0) continue;
            if (!hay || n < primero) primero = n;
            // fin is one past the highest number, as PorNumero expects: invoices 10 to 12 give
            // primero 10 and fin 13.
            if (!hay || n + 1 > fin) fin = n + 1;
            hay = true;
        }
        // The search for the range has used up the recordset, so it goes back to the first row;
        // otherwise the test for Eof before printing would find nothing to list.
        if (filas.RecordCount() > 0) filas.MoveFirst();
    } else {
        DAO_Comandas comandas;
        filas = comandas.RelacionFaturas(agrupa);
        descuentos = comandas.RelacionFaturasDescuentos();
        const auto limites = comandas.LimiteFacturas();
        // The limits come with the end first and the start second. PorNumero stops before fin, so
        // limites[0] is itself not listed.
        fin = limites[0];
        primero = limites[1];
    }

    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    FuenteCuerpo();
    ImprimirEncabezado(true);
    Linea({gUsuario.Nombre()});
    Vacia();
    imprimeLineas(QStringLiteral("RELACION DE FACTURAS"), 40, 2, 0);
    if (historico) {
        Linea({fecha1 != fecha2 ? QStringLiteral("De la Fecha ") + fecha1 + QStringLiteral(" a la Fecha ") + fecha2
                                : QStringLiteral("Fecha consulta ") + fecha1});
    }
    Vacias(2);
    Linea({kRaya});
    QList<Printer::Item> titulo{QStringLiteral("FACT. Nro")};
    if (Comun()) titulo << Derecha(QStringLiteral("BASE"), 18) << Derecha(QStringLiteral("V.IMP"), 28);
    titulo << Derecha(QStringLiteral("TOTAL"), 38);
    Linea(titulo);
    Linea({kRaya});

    Totales t;
    // This guard gives Agrupada the current row it needs. Without rows no zero lines are printed
    // either, and the totals below show zero.
    if (!filas.Eof()) {
        if (agrupa)
            Agrupada(filas, t);
        else
            PorNumero(filas, primero, fin, t);
    }

    Linea({QStringLiteral(" ")});
    Linea({kRaya});
    QList<Printer::Item> totales{QStringLiteral("TOTAL")};
    if (Comun()) totales << Derecha(Agrupado(t.base), 18) << Derecha(Agrupado(t.impuesto), 27);
    totales << Derecha(Agrupado(t.total), 40);
    Linea(totales);
    Linea({kRaya});
    Vacia();
    Linea({QStringLiteral("DESCUENTOS")});
    Linea({kRaya});
    QList<Printer::Item> tituloDescuento{QStringLiteral("FACT. Nro")};
    tituloDescuento << Derecha(QStringLiteral("DESCUENTO"), 40);
    Linea(tituloDescuento);
    Linea({kRaya});
    // Discounts are summed apart from the sales totals and are not subtracted from them.
    double totalDescuentos = 0;
    for (; !descuentos.Eof(); descuentos.MoveNext()) {
        const double d = Valor(descuentos, "DESCUENTO");
        // Zero and negative discounts are neither listed nor added.
        if (d <= 0) continue;
        LineaTotal(Mostrado(descuentos.Value(QStringLiteral("IDFACTURA"))), d);
        totalDescuentos += d;
    }
    Vacia();
    Linea({kRaya});
    LineaTotal(Printer::Item(QStringLiteral("TOTAL DESCUENTOS")), totalDescuentos);
    Linea({kRaya});
    Vacia();
    InfoTebrin();
    Vacias(8);
    Printer::EndDoc();
}

namespace {

// The head of the one-date relations, down to the separator over the headings.
void EncabezadoHistorico(imprimir& im, const QString& fecha)
{
    FuenteCuerpo();
    Cabecera(im, QStringLiteral("VENTAS DIARIAS POR LINEA"), gUsuario.Nombre(), fecha);
    Vacias(2);
    Linea({kRaya});
}

// Whole-number sums, rounded after each addition.
struct SumasHistorico {
    // Because rounding happens at each step, the sums can differ from a rounded exact total: 10.4
    // twice gives 10 and then 20, although 20.8 would round to 21. Rows print from the unrounded
    // values.
    qint32 base = 0, impuesto = 0, total = 0;
    void Sumar(double b, double i, double v)
    {
        base = vb::CLng(base + b);
        impuesto = vb::CLng(impuesto + i);
        total = vb::CLng(total + v);
    }
};

const QString kPatronHistorico = QStringLiteral("###,###,###");

}  // namespace

// Prints one line per row as the query returns it, without adding up rows of the same invoice.
// Columns start at fixed tabs, so amounts are aligned on their left.
void imprimir::RelacionFacturasHistorico(QString& fecha)
{
    Recordset filas = Dao_ConGen().RelacionFacturas(fecha);
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    EncabezadoHistorico(*this, fecha);
    Linea({QStringLiteral("FACT. Nro"), Printer::Tab(15), QStringLiteral("BASE"), Printer::Tab(25),
           QStringLiteral("IMPUESTO"), Printer::Tab(35), QStringLiteral("TOTAL")});
    Linea({kRaya});
    const QString& patron = kPatronHistorico;
    SumasHistorico sumas;
    for (; !filas.Eof(); filas.MoveNext()) {
        const double b = Valor(filas, "BASE"), i = Valor(filas, "IMPUESTO"), v = Valor(filas, "TOTAL");
        Linea({gFacturaPrefijo + QLatin1Char('-') + filas.Value(QStringLiteral("IDFACTURA")).toString(),
               Printer::Tab(15), vb::Format(b, patron), Printer::Tab(25), vb::Format(i, patron), Printer::Tab(35),
               vb::Format(v, patron)});
        sumas.Sumar(b, i, v);
    }
    Linea({kRaya});
    Linea({QStringLiteral("Totales"), Printer::Tab(15), vb::Format(sumas.base, patron), Printer::Tab(25),
           vb::Format(sumas.impuesto, patron), Printer::Tab(35), vb::Format(sumas.total, patron)});
    Linea({kRaya});
    Vacias(2);
    InfoTebrin();
    Vacias(8);
    Printer::EndDoc();
}

// Prints the same rows as RelacionFacturasHistorico, but places each item by its distance in
// twips, so the amounts can line up on their right ends.
void imprimir::RelacionFacturasHistorico2(QString& fecha)
{
    Recordset filas = Dao_ConGen().RelacionFacturas(fecha);
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    EncabezadoHistorico(*this, fecha);

    // Headings at 2000 twips unless the head already reaches below that (then the body
    // moves down as a whole, so nothing prints over the head).
    const double baja = std::max(0.0, Printer::CurrentY() - 2000);
    // If the head ends at 2300, baja is 300: the headings go at 2300 and the first row at 2800. If
    // it ends above 2000, baja is 0.
    EnY(2000 + baja);
    EnX(0, QStringLiteral("FACT. Nro"));
    EnX(1000, QStringLiteral("BASE"));
    EnX(1700, QStringLiteral("IMPUESTO"));
    EnX(2800, QStringLiteral("TOTAL"));
    FinRenglon();
    Linea({kRaya});
    // The three amounts end at these distances.
    const auto importes = [](double b, double i, double v) {
        HastaX(1500, vb::Format(b, kPatronHistorico));
        HastaX(2600, vb::Format(i, kPatronHistorico));
        HastaX(3400, vb::Format(v, kPatronHistorico));
        FinRenglon();
    };
    SumasHistorico sumas;
    int n = 0;
    for (; !filas.Eof(); filas.MoveNext(), ++n) {
        const double b = Valor(filas, "BASE"), i = Valor(filas, "IMPUESTO"), v = Valor(filas, "TOTAL");
        // Each row's height is computed from its number, not from where the last one ended: rows
        // 0, 1 and 2 go at 2500, 2750 and 3000, plus baja.
        EnY(2500 + baja + 250.0 * n);
        EnX(0, gFacturaPrefijo + filas.Value(QStringLiteral("IDFACTURA")).toString());
        importes(b, i, v);
        sumas.Sumar(b, i, v);
    }
    // After the loop n is the number of rows. Four rows, with baja 0, put the totals at 2500 +
    // 1000 + 600 = 4100, between rules at 3850 and 4350.
    const double y = 2500 + baja + 250.0 * n + 600;
    const QString raya25(25, QLatin1Char('='));
    EnY(y - 250);
    EnX(1000, raya25);
    FinRenglon();
    EnY(y);
    EnX(0, QStringLiteral("Totales"));
    importes(sumas.base, sumas.impuesto, sumas.total);
    EnY(y + 250);
    EnX(1000, raya25);
    FinRenglon();
    Vacias(2);
    InfoTebrin();
    Vacias(8);
    Printer::EndDoc();
}
