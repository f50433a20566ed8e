// "VENTAS POR LINEA" and "SALIDAS POR VENTAS": what was sold, product by product.
#include <algorithm>

#include "data/ledger/Dao_ConGen.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"
#include "documents/printing/Renglones.h"
#include "data/session/Sesion.h"

using namespace renglones;

namespace {

// Name (cut at a word before column 20), quantity ending at 28, value ending at 39; the rest
// of a cut name follows upper-cased, wrapped at 20.
void RenglonVenta(imprimir& im, const TipoComanda& t)
{
    const QString& nombre = t.NombreProducto;
    // corte splits the name in two: the first part shares the line with the figures, and the rest,
    // if there is any, goes below. Both parts use the same position, so no character is lost or
    // printed twice.
    const qint16 corte = imprimir::CorteNombre(nombre, 20);
    QList<Printer::Item> items{nombre.left(corte)};
    items << NumeroEn(t.cantidad, 28) << Derecha(Agrupado(t.valor), 40);
    Linea(items);
    if (corte < nombre.size()) im.imprimeLineas(nombre.mid(corte), 20, 0, 0);
}

}  // namespace

// An empty fechaFinal selects the open day, and fechaInicial is then not used. Otherwise both the
// lines and the gross total come from the ledger for the same range.
void imprimir::VentaDiaria(const QString& fechaInicial, const QString& fechaFinal)
{
    const bool historico = !fechaFinal.isEmpty();
    const QList<TipoComanda> filas = historico ? Dao_ConGen().getVentasProductoCategoria(fechaInicial, fechaFinal)
                                               : DAO_Comandas().getVentasProducto();
    if (!HayImpresora()) return;
    // The gross total covers the same days as the lines: the range from the ledger.
    const double bruto = historico ? Dao_ConGen().totalVentasFecha(fechaInicial, fechaFinal)
                                   : DAO_Comandas().totalVentas(QString());

    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    FuenteCuerpo();
    ImprimirEncabezado(true);
    Linea({gUsuario.nick()});
    Vacia();
    imprimeLineas(QStringLiteral("VENTAS POR LINEA"), 40, 2, 0);
    Vacia();
    QList<Printer::Item> titulo{QStringLiteral("DESCRIPCION")};
    titulo << Derecha(QStringLiteral("CANT"), 30) << Derecha(QStringLiteral("TOTAL"), 38);
    Linea(titulo);

    if (gAgrupaVentasLinea) {
        // Starts empty, so the first row with a category name opens its heading.
        QString categoria;
        double total = 0;
        // Printing starts at entry 1; entry 0 of this list is not printed, and a list of one entry
        // or none gives no lines.
        for (qsizetype i = 1; i < filas.size(); ++i) {
            const TipoComanda& t = filas[i];
            // A change of category closes the old one and opens the next, so rows of a category
            // must be adjacent to share one heading and one total.
            if (t.Categoria != categoria) {
                // Nothing is summed before the first category, so no total is printed there. A
                // category that adds up to zero also gets no total line, and its sum needs no
                // reset.
                if (total != 0) {
                    Linea({kRaya});
                    Linea({QStringLiteral("Total ") + Agrupado(total)});
                    total = 0;
                }
                categoria = t.Categoria;
                Linea({kRaya});
                Titulo14(categoria);
                Linea({kRaya});
            }
            RenglonVenta(*this, t);
            total += t.valor;
        }
        // Closes the last category, which no later row does.
        if (total != 0) {
            Linea({kRaya});
            QList<Printer::Item> items{QStringLiteral("Total ")};
            items << Derecha(Agrupado(total), 40);
            Linea(items);
        }
    } else {
        Linea({kRaya});
        for (qsizetype i = 1; i < filas.size(); ++i) RenglonVenta(*this, filas[i]);
    }

    Vacias(2);
    const QString raya19(19, QLatin1Char('='));
    Linea(Derecha(raya19, 40));
    const QString t = Agrupado(bruto);
    // The label has 22 characters, so the start column moves left as the amount grows and the
    // right end stays put: a 9-character amount starts the text at 40 - 32 = 8.
    Linea({Printer::Tab(40 - (23 + int(t.size()))), QStringLiteral("TOTAL VENTA BRUTA     ") + t});
    Linea(Derecha(raya19, 40));
    Vacias(2);
    InfoTebrin();
    Vacias(8);
    Printer::EndDoc();
}

// An empty fecha selects the open day; with a fecha but no fechaFinal, the range is that single
// day.
void imprimir::VentaDiariaConAcompanamientos(const QString& fecha, const QString& fechaFinal)
{
    const QList<TipoComanda> filas = fecha.isEmpty()
        ? DAO_Acompanamientos().getVentaConAcompanamientos()
        : DAO_Acompanamientos().getVentaConAcompanamientosFechas(fecha, fechaFinal.isEmpty() ? fecha : fechaFinal);
    if (!HayImpresora()) return;

    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    FuenteCuerpo();
    Cabecera(*this, QStringLiteral("SALIDAS POR VENTAS"), gUsuario.Nombre(), fecha);
    Vacia();
    QList<Printer::Item> titulo{QStringLiteral("DESCRIPCION")};
    titulo << Derecha(QStringLiteral("CANT"), 38);
    Linea(titulo);
    Linea({kRaya});
    // Unlike the sales lists in the other methods, this one is printed from entry 0. Names are cut
    // at 20 characters and the rest is not printed.
    for (const TipoComanda& t : filas) {
        QList<Printer::Item> items{t.NombreProducto.left(20)};
        items << NumeroEn(t.cantidad, 40);
        Linea(items);
    }
    Vacia();
    InfoTebrin();
    Vacias(8);
    Printer::EndDoc();
}

// Covers one closed date, passed as both ends of the range, and places the body in twips instead
// of text columns.
void imprimir::VentaDiariaHistorico(const QString& fecha)
{
    const QList<TipoComanda> filas = Dao_ConGen().getVentasProductoCategoria(fecha, fecha);
    // The gross total of the same date, from the movement ledger.
    const double bruto = Dao_ConGen().totalVentasFecha(fecha, fecha);

    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    FuenteCuerpo();
    Cabecera(*this, QStringLiteral("VENTAS DIARIAS POR LINEA"), gUsuario.Nombre(), gFechaTrabajoTexto);
    Vacia();
    const QString guiones(34, QLatin1Char('-'));
    Linea({guiones});
    Linea({QStringLiteral("C = CLIENTES")});
    Linea({QStringLiteral("B = BAJAS")});
    Linea({QStringLiteral("I = CORTESIAS")});
    Linea({guiones});

    // The body keeps its places relative to the headings, which go at 2500 twips unless the
    // header already reaches below that: then everything moves down so nothing prints over it.
    const double baja = std::max(0.0, Printer::CurrentY() - 2500);
    // A header ending at 2800 gives baja 300, so the headings go at 2800 and the first product at
    // 3300.
    EnY(2500 + baja);
    EnX(0, QStringLiteral("DESCRIPCION"));
    EnX(1800, QStringLiteral("CANT"));
    EnX(2500, QStringLiteral("TOTAL"));
    FinRenglon();
    Linea({kRaya});
    for (qsizetype k = 1; k < filas.size(); ++k) {
        const TipoComanda& t = filas[k];
        // k starts at 1 because entry 0 is skipped, so k - 1 puts the first product at the top of
        // the body; the third goes at 3000 + 500, plus baja.
        EnY(3000 + baja + 250.0 * double(k - 1));
        EnX(0, (t.valor == 0 ? QStringLiteral("I ") : QStringLiteral("C ")) + t.NombreProducto.left(14));
        EnX(2000, Printer::Num(t.cantidad));
        HastaX(3200, vb::FormatNumber(t.valor));
        FinRenglon();
    }

    Vacias(2);
    const QString raya14(14, QLatin1Char('='));
    Linea(Derecha(raya14, 40));
    const QString total = vb::FormatNumber(bruto);
    // The same right alignment as in VentaDiaria, with a label of 10 characters: a 9-character
    // amount starts the text at column 20.
    Linea({Printer::Tab(40 - (11 + int(total.size()))), QStringLiteral("TOTAL     ") + total});
    Linea(Derecha(raya14, 40));
    Vacias(2);
    InfoTebrin();
    Vacias(8);
    Printer::EndDoc();
}
