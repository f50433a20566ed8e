/*
 * Lays out two workbooks, the sales invoice from a record handed in and the purchase document from
 * lines fetched through the lineasFacturaCompra hook, and saves them in the application folder.
 * Both work down the sheet the same way: Tercero returns the row of the table head, the counter r
 * runs through lines, closing border and totals, and Firmas gives the footer row. Rows count from
 * 0, and each step relies on r as the step before left it. Titles, regime and footer come from
 * global settings, which must be loaded first.
 */
#include "FacturaExcel.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/vb/VB.h"
#include "platform/workbook/Workbook.h"
#include "PaginaFactura.h"

#include <QtDebug>
#include <cmath>

namespace modExcel {

namespace {

// A weighed quantity (0.125 kg) keeps its decimals, up to three; whole ones show none.
const QString kCantidadDecimal = QStringLiteral("#,##0.0##");
constexpr double kBaseRetencion = 803331;
constexpr int kPapelA4Pequeno = 10;

}  // namespace

QString NombreArchivoFactura(qint32 idFactura)
{
    // Letters, digits, blanks, hyphens and underscores stay and any other character becomes an
    // underscore: "Venta/Bar" with number 15 gives "Venta_Bar 15.xlsx".
    QString nombre;
    for (const QChar c : gNombreFacturaCerrada.trimmed())
        nombre += (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
                      ? c
                      : QLatin1Char('_');
    // A blank setting would leave the file named by its number alone, so a fixed word takes its
    // place.
    if (nombre.trimmed().isEmpty())
        nombre = QStringLiteral("Factura");
    return nombre + QLatin1Char(' ') + QString::number(idFactura) + QStringLiteral(".xlsx");
}

QString FacturaExcel(qint32 idFactura, const TipoFactura& f, bool reversada, const QString& cliente)
{
    using Col = PaginaFactura::Col;
    const QString ruta = Utilidades::RutaAplicacion() + QLatin1Char('/') + NombreArchivoFactura(idFactura);

    xl::Libro libro;
    xl::Hoja& hoja = libro.AgregarHoja();
    PaginaFactura p(hoja, kPapelA4Pequeno);

    if (reversada)
        p.centrado(0, QStringLiteral("Factura Reversada"), 10, true);
    p.Establecimiento();
    // The invoice's own date: a reprinted past invoice keeps the day it was made.
    p.texto(1, Col::F, (QStringLiteral("Fecha: ") + f.fecha).toUpper(), 8, xl::AlineacionH::Derecha);
    p.texto(2, Col::F, gNombreFacturaCerrada.toUpper(), 8, xl::AlineacionH::Derecha);
    p.texto(3, Col::F,
            ((gFacturaPrefijo.isEmpty() ? QString() : gFacturaPrefijo + QLatin1Char('-')) + QString::number(idFactura))
                .toUpper(),
            10, xl::AlineacionH::Derecha, true);

    const TipoTercero& c = f.cliente;
    // The table head goes on row 9 when the customer record has a name and on row 6 otherwise. The
    // test is on c.Nombre, not on the name printed, which is cliente.
    int r = p.Tercero(c, cliente);
    p.CabezaTabla(r, {QStringLiteral("COD. REF"), QStringLiteral("DESCRIPCIÓN"), QStringLiteral("CANTIDAD"),
                      QStringLiteral("VLR. UNITARIO"), QStringLiteral("IMPUESTO"), QStringLiteral("TOTAL")});
    ++r;

    // Printing starts at index 1: entry 0 is skipped, and a list holding only that entry gives a
    // table without lines.
    for (int i = 1; i < f.lineas.size(); ++i) {
        const TipoComanda& l = f.lineas.at(i);
        // The numeric CodigoAB stands in only when the line has no product code, and a zero there
        // leaves the cell blank.
        p.texto(r, Col::A, l.CodigoProducto.isEmpty() && l.CodigoAB != 0 ? QString::number(l.CodigoAB) : l.CodigoProducto,
                9, xl::AlineacionH::Izquierda);
        p.texto(r, Col::B, l.NombreProducto, 9, xl::AlineacionH::Izquierda);
        p.formato(r, Col::B).ajustarTexto = true;
        // Quantity and amounts print without their sign: a line of -2 for -9000 shows 2, 4500 and
        // 9000.
        const double cantidad = std::fabs(l.cantidad);
        p.monto(r, Col::C, cantidad, xl::AlineacionH::Centro);
        if (cantidad != std::floor(cantidad))
            p.formato(r, Col::C).formatoNumero = kCantidadDecimal;
        // A zero quantity leaves the unit value empty, as there is nothing to divide by.
        if (l.cantidad != 0)
            p.monto(r, Col::D, std::fabs(l.valor / l.cantidad), xl::AlineacionH::Centro);
        p.texto(r, Col::E, l.ImpX, 9, xl::AlineacionH::Centro);
        p.monto(r, Col::F, std::fabs(l.valor), xl::AlineacionH::Derecha);
        ++r;
    }
    // Leaves one empty row after the lines: with the head on row 9 and lines on rows 10 and 11,
    // the closing border and the first total fall on row 13.
    ++r;
    p.CierreLineas(r);

    if (f.valorDescuento > 0) {
        p.FilaTotal(r, QStringLiteral("Descuento en ventas "), -f.valorDescuento);
        ++r;
    }
    // The name of the first tax decides for the whole list: when it is empty no tax row prints,
    // and the withholding row inside this block is left out too.
    if (gRegimen == QLatin1String("Comun") && !f.impuestos.isEmpty() && !f.impuestos.at(0).Impuesto.isEmpty()) {
        // Gathers the bases for the withholding test below. The 1e-6 there makes up for binary
        // rounding, so that a sum held as 803330.9999999 still counts as 803331.
        double bases = 0;
        for (const TipoImpuesto& t : f.impuestos) {
            p.FilaTotal(r, QStringLiteral("Base ") + t.Impuesto, t.Base);
            ++r;
            p.FilaTotal(r, t.Impuesto, t.Total);
            ++r;
            bases += t.Base;
        }
        // Whole pesos: a base sum of 803.330,99 is still below the threshold.
        if (std::floor(bases + 1e-6) >= kBaseRetencion && c.regimen.toUpper() == QLatin1String("COMUN")) {
            p.FilaTotal(r, QStringLiteral("Rte. Fuente"), -f.valorRetencion);
            ++r;
        }
    }
    // The total is the record's porPagar as it stands; the rows above it are shown but not added
    // up here.
    p.FilaTotal(r, QStringLiteral("TOTAL FACTURA"), f.porPagar, true);
    r = p.Firmas(r);
    // The footer is one merged cell five rows high, which gives the wrapped text its room.
    hoja.Combinar({r, Col::A, r + 4, Col::F});
    p.texto(r, Col::A, gPieDeFactura, 7, xl::AlineacionH::Izquierda);
    p.formato(r, Col::A).ajustarTexto = true;

    QString error;
    if (!libro.Guardar(ruta, &error)) {
        qWarning().noquote() << QStringLiteral("No se pudo guardar la factura %1: %2").arg(ruta, error);
        return QString();
    }
    return ruta;
}

QString NombreArchivoCompra(const QString& idFactura)
{
    // Blanks inside the number become underscores here, unlike in the sales file name: " 12/7 A "
    // gives "12_7_A".
    QString numero;
    for (const QChar c : idFactura.trimmed())
        numero += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    const bool comun = gRegimen.toUpper() == QLatin1String("COMUN");
    return (comun ? QStringLiteral("Factura de compra ") : QStringLiteral("Remision ")) + numero +
           QStringLiteral(".xlsx");
}

QString FacturaCompraExcel(const QString& idFactura, qint32 idTercero, bool sinLineas, bool)
{
    using Col = PaginaFactura::Col;
    const bool comun = gRegimen.toUpper() == QLatin1String("COMUN");
    const QString ruta = Utilidades::RutaAplicacion() + QLatin1Char('/') + NombreArchivoCompra(idFactura);
    QList<LineaFacturaCompra> lineas;
    // Calling an empty std::function throws, so the hook is tested before use; without it the
    // document is built with no lines.
    if (!sinLineas && lineasFacturaCompra) lineas = lineasFacturaCompra(idFactura, idTercero);
    const TipoTercero proveedor = DAO_Terceros().CargarTercero(idTercero);

    xl::Libro libro;
    xl::Hoja& hoja = libro.AgregarHoja();
    PaginaFactura p(hoja, 0);
    p.Establecimiento();
    p.texto(1, Col::F, (QStringLiteral("Fecha: ") + gFechaTrabajoTexto).toUpper(), 8, xl::AlineacionH::Derecha);
    p.texto(2, Col::F, comun ? QStringLiteral("FACTURA DE COMPRA") : QStringLiteral("REMISION"), 8,
            xl::AlineacionH::Derecha);
    // The number printed is the one carried by the first line, so a document without lines shows
    // none.
    p.texto(3, Col::F, lineas.isEmpty() ? QString() : lineas.first().idFactura.toUpper(), 10, xl::AlineacionH::Derecha,
            true);
    int r = p.Tercero(proveedor, proveedor.Nombre);
    // Outside the common regime there is no tax column: C keeps an empty title, and quantity and
    // unit value move one column right, to D and E. The rows below must follow the same choice.
    p.CabezaTabla(r, comun ? QStringList{QStringLiteral("COD. REF"), QStringLiteral("DESCRIPCIÓN"),
                                         QStringLiteral("CANTIDAD"), QStringLiteral("VLR. UNITARIO"),
                                         QStringLiteral("IMPUESTO"), QStringLiteral("TOTAL")}
                           : QStringList{QStringLiteral("COD. REF"), QStringLiteral("DESCRIPCIÓN"), QString(),
                                         QStringLiteral("CANTIDAD"), QStringLiteral("VLR. UNITARIO"),
                                         QStringLiteral("VALOR TOTAL")});
    ++r;

    double subtotal = 0, ica = 0, fuente = 0;
    struct Entrada {
        QString nombre;
        double impuesto = 0, base = 0;
    };
    QList<Entrada> impuestos;
    // Opens the first tax group, so that impuestos.last() in the loop has an entry to work on.
    if (!lineas.isEmpty()) impuestos.append(Entrada{lineas.first().ImpX});
    for (const LineaFacturaCompra& l : lineas) {
        const QString nombre = l.NombreProducto.toUpper();
        if (nombre == QLatin1String("RETENCION FUENTE")) {
            // A withholding line stays out of the table, the subtotal and the tax groups. Its
            // amount is assigned and not added, so among several lines of this name the last one
            // counts.
            fuente = l.Total;
            continue;
        }
        if (nombre == QLatin1String("RETENCION ICA")) {
            ica = l.Total;
            continue;
        }
        // A new group opens whenever the tax type differs from the group before. This gives one
        // group per type only while the lines come ordered by ImpX: A, A, B makes two groups, but
        // A, B, A makes three.
        if (l.ImpX != impuestos.last().nombre) impuestos.append(Entrada{l.ImpX});
        // The tax is what the total holds above the base: 11900 with a base of 10000 adds 1900.
        impuestos.last().impuesto += l.Total - l.Base;
        impuestos.last().base += l.Base;

        const double cantidad = std::fabs(l.Cantidad);
        p.texto(r, Col::A, l.CodigoAB, 9, xl::AlineacionH::Izquierda);
        p.texto(r, Col::B, l.NombreProducto, 9, xl::AlineacionH::Izquierda);
        p.formato(r, Col::B).ajustarTexto = comun;
        const int colCantidad = comun ? Col::C : Col::D;
        const int colUnitario = comun ? Col::D : Col::E;
        if (comun)
            p.texto(r, Col::C, vb::FormatNumber(cantidad, -1), 9, xl::AlineacionH::Centro);
        else
            p.monto(r, colCantidad, cantidad, xl::AlineacionH::Centro);
        // A line without quantity has no unit value: the cell stays empty.
        if (l.Cantidad != 0) p.monto(r, colUnitario, std::fabs(l.Total / l.Cantidad), xl::AlineacionH::Centro);
        if (comun) p.texto(r, Col::E, l.nombreImpuesto, 9, xl::AlineacionH::Centro);
        p.monto(r, Col::F, std::fabs(l.Total), xl::AlineacionH::Derecha);
        // Adds the unsigned amount, the same one the row shows, so that the total agrees with the
        // printed lines.
        subtotal += std::fabs(l.Total);
        ++r;
    }
    ++r;
    p.CierreLineas(r);
    // The tax rows need both sides in the common regime, the business and the supplier.
    if (comun && !impuestos.isEmpty() && !impuestos.first().nombre.isEmpty() &&
        proveedor.regimen.toUpper() == QLatin1String("COMUN")) {
        for (const Entrada& e : impuestos) {
            p.FilaTotal(r++, QStringLiteral("Base ") + e.nombre, e.base);
            p.FilaTotal(r++, e.nombre, e.impuesto);
        }
    }
    // The withholdings show whenever they were deducted from the total.
    if (ica != 0) p.FilaTotal(r++, QStringLiteral("Rte. ICA"), -ica);
    if (fuente != 0) p.FilaTotal(r++, QStringLiteral("Rte. Fuente"), -fuente);
    // Lines adding up to 119000, with 1000 of ICA and 2500 of Fuente withheld, give 115500.
    p.FilaTotal(r, QStringLiteral("TOTAL "), subtotal - ica - fuente);
    r = p.Firmas(r);
    if (comun) {
        hoja.Combinar({r, Col::A, r + 4, Col::F});
        p.texto(r, Col::A, gPieDeFactura, 7, xl::AlineacionH::Izquierda);
        p.formato(r, Col::A).ajustarTexto = true;
    } else {
        p.texto(r, Col::A, QStringLiteral("MERCANCIA EN CONSIGNACIÓN"), 7);
    }
    QString error;
    if (!libro.Guardar(ruta, &error)) {
        qWarning().noquote() << QStringLiteral("No se pudo guardar la factura %1: %2").arg(ruta, error);
        return QString();
    }
    return ruta;
}

}  // namespace modExcel
