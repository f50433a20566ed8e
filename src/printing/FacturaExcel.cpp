/*
 * Lays out one sales invoice on a single sheet, top to bottom, and saves it as a workbook in the
 * application folder. The establishment rows sit at fixed positions; from the column headings on,
 * a running row index decides where lines, totals, signatures and footer land, so the blocks must
 * stay in this order. Small lambdas write cells together with their formats, while establishment
 * data, tax regime and footer text come from globals. Saving comes last, and a failure there turns
 * the result into an empty string.
 */
#include "printing/FacturaExcel.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/workbook/Workbook.h"

#include <QFileInfo>
#include <QImageReader>
#include <QtDebug>
#include <cmath>

namespace modExcel {

namespace {

// Zero shows as a dash and negatives in parentheses without decimals, so a discount of 1500,
// written as -1500, reads (1,500).
const QString kContable = QStringLiteral("_(* #,##0_);_(* (#,##0);_(* \"-\"??_);_(@_)");
// A weighed quantity (0.125 kg) keeps its decimals, up to three; whole ones show none.
const QString kCantidadDecimal = QStringLiteral("#,##0.0##");
constexpr double kAltoFila = 12.5;
constexpr double kBaseRetencion = 803331;
constexpr int kPapelA4Pequeno = 10;

enum Col { A = 0, B, C, D, E, F };

}  // namespace

// Letters, digits, blanks, hyphens and underscores stay; any other character becomes an
// underscore. "Factura No. 1" with number 25 gives "Factura No_ 1 25.xlsx".
QString NombreArchivoFactura(qint32 idFactura)
{
    QString nombre;
    for (const QChar c : gNombreFacturaCerrada.trimmed())
        nombre += (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
                      ? c
                      : QLatin1Char('_');
    if (nombre.trimmed().isEmpty())
        nombre = QStringLiteral("Factura");
    return nombre + QLatin1Char(' ') + QString::number(idFactura) + QStringLiteral(".xlsx");
}

QString FacturaExcel(qint32 idFactura, const TipoFactura& f, bool reversada, const QString& cliente)
{
    const QString ruta = Utilidades::RutaAplicacion() + QLatin1Char('/') + NombreArchivoFactura(idFactura);

    xl::Libro libro;
    xl::Hoja& h = libro.AgregarHoja();
    h.Encabezado(QStringLiteral("&RPagina &P/&N"));
    h.Margenes(0.7, 0.7, 0.75, 0.75);
    h.MargenesEncabezadoPie(0.3, 0.3);
    h.TamanoPapel(kPapelA4Pequeno);
    h.Zoom(100);

    // The logo, 100 x 50 points at the top-left corner, when the file is there.
    const QString logo = Utilidades::RutaAplicacion() + QStringLiteral("/imagenes/ico.png");
    QImageReader lector(logo);
    const QSize px = lector.size();
    // An unreadable image has no valid size, so these checks also keep zero out of the divisions.
    // Each axis is scaled on its own, at 0.75 points per pixel: 200 x 100 pixels are 150 x 75
    // points, and both factors come to 0.667.
    if (QFileInfo::exists(logo) && px.width() > 0 && px.height() > 0)
        h.Imagen(0, 0, logo, 100.0 / (px.width() * 0.75), 50.0 / (px.height() * 0.75));

    // Size 11 is taken as "no size chosen yet" and becomes 9, so a caller that wants another size
    // sets it after this call.
    auto formato = [&](int fila, int col) -> xl::Formato& {
        xl::Formato& fm = h.FormatoDe(fila, col);
        if (fm.tamano == 11)
            fm.tamano = 9;
        fm.alineacionV = xl::AlineacionV::Centro;
        return fm;
    };
    auto texto = [&](int fila, int col, const QString& t, double tamano = 9, xl::AlineacionH al = xl::AlineacionH::General,
                     bool negrita = false) {
        xl::Formato& fm = formato(fila, col);
        fm.tamano = tamano;
        fm.alineacionH = al;
        fm.negrita = negrita;
        h.Texto(fila, col, t);
    };
    // Sets the accounting format on each call, so a cell that needs another number format must get
    // it afterwards.
    auto monto = [&](int fila, int col, double v, xl::AlineacionH al, bool negrita = false) {
        xl::Formato& fm = formato(fila, col);
        fm.alineacionH = al;
        fm.formatoNumero = kContable;
        fm.negrita = negrita;
        h.Numero(fila, col, v);
    };
    auto centrado = [&](int fila, const QString& t, double tamano, bool negrita = false) {
        h.Combinar({fila, B, fila, D});
        texto(fila, B, t, tamano, xl::AlineacionH::Centro, negrita);
    };

    if (reversada)
        centrado(0, QStringLiteral("Factura Reversada"), 10, true);
    centrado(1, gNombreEstablecimiento.toUpper(), 8);
    centrado(2, (QStringLiteral("NIT: ") + gNumeroIdentificacion).toUpper(), 8);
    centrado(3, gDireccion.toUpper(), 8);
    centrado(4, (QStringLiteral("Telefono: ") + gTelefono1 + QStringLiteral(" - ") + gTelefono2).toUpper(), 8);
    // The invoice's own date: a reprinted past invoice keeps the day it was made.
    texto(1, F, (QStringLiteral("Fecha: ") + f.fecha).toUpper(), 8, xl::AlineacionH::Derecha);
    texto(2, F, gNombreFacturaCerrada.toUpper(), 8, xl::AlineacionH::Derecha);
    texto(3, F,
          ((gFacturaPrefijo.isEmpty() ? QString() : gFacturaPrefijo + QLatin1Char('-')) + QString::number(idFactura))
              .toUpper(),
          10, xl::AlineacionH::Derecha, true);

    int r = 6;  // sheet row 7
    const TipoTercero& c = f.cliente;
    // The record's own name decides whether the customer block appears, while the name printed is
    // the cliente argument. The block moves the headings from row index 6 to 9 and leaves row 8
    // blank.
    if (!c.Nombre.isEmpty()) {
        texto(6, A, cliente.toUpper());
        texto(6, E, (QStringLiteral("Nit/Cedula: ") + c.IdDocumento).toUpper());
        texto(7, A, (QStringLiteral("Dirección: ") + c.Direccion).toUpper());
        texto(7, C, (QStringLiteral("Cliente: ") + QString::number(c.idTercero)).toUpper());
        texto(7, E, (QStringLiteral("Telefono: ") + c.Telefono1).toUpper());
        r = 9;  // sheet row 10
    }

    const QStringList cabeza{QStringLiteral("COD. REF"), QStringLiteral("DESCRIPCIÓN"), QStringLiteral("CANTIDAD"),
                             QStringLiteral("VLR. UNITARIO"), QStringLiteral("IMPUESTO"), QStringLiteral("TOTAL")};
    const double anchos[] = {8, 30, 10, 10, 10, 10};
    for (int col = A; col <= F; ++col) {
        xl::Formato& fm = formato(r, col);
        fm.fuente = QStringLiteral("Calibri");
        fm.negrita = true;
        fm.bordeSuperior = xl::Borde::Fino;
        fm.bordeInferior = xl::Borde::Fino;
        fm.alineacionH = col == A ? xl::AlineacionH::Izquierda
                                  : (col == F ? xl::AlineacionH::Derecha : xl::AlineacionH::Centro);
        h.Texto(r, col, cabeza.at(col));
        h.AnchoColumna(col, anchos[col]);
    }
    // Runs before r advances, so the repeated rows end at the headings and leave out the first
    // invoice line.
    h.FilasTitulo(0, r);
    ++r;

    for (int i = 1; i < f.lineas.size(); ++i) {
        const TipoComanda& l = f.lineas.at(i);
        texto(r, A, l.CodigoProducto.isEmpty() && l.CodigoAB != 0 ? QString::number(l.CodigoAB) : l.CodigoProducto, 9,
              xl::AlineacionH::Izquierda);
        texto(r, B, l.NombreProducto, 9, xl::AlineacionH::Izquierda);
        formato(r, B).ajustarTexto = true;
        // Signs are dropped on paper: a quantity of -2 with a value of 10000 prints 2, 5000 and
        // 10000.
        const double cantidad = std::fabs(l.cantidad);
        monto(r, C, cantidad, xl::AlineacionH::Centro);
        if (cantidad != std::floor(cantidad))
            formato(r, C).formatoNumero = kCantidadDecimal;
        if (l.cantidad != 0)
            monto(r, D, std::fabs(l.valor / l.cantidad), xl::AlineacionH::Centro);
        texto(r, E, l.ImpX, 9, xl::AlineacionH::Centro);
        monto(r, F, std::fabs(l.valor), xl::AlineacionH::Derecha);
        ++r;
    }
    // r already points past the last line, so this leaves a blank row: two lines under headings at
    // index 9 fill 10 and 11, and the totals start at 13.
    ++r;
    h.FormatoRango({r, A, r, F}, [](xl::Formato& fm) {
        fm.bordeSuperior = xl::Borde::Fino;
        if (fm.tamano == 11)
            fm.tamano = 9;
    });

    // Writes at r without advancing it. Callers step r themselves, except after the grand total,
    // whose row is the base for everything below.
    auto filaTotal = [&](const QString& etiqueta, double v, bool negrita = false) {
        texto(r, E, etiqueta, 9, xl::AlineacionH::Derecha, negrita);
        monto(r, F, v, xl::AlineacionH::Derecha, negrita);
        h.AltoFila(r, kAltoFila);
    };
    if (f.valorDescuento > 0) {
        filaTotal(QStringLiteral("Descuento en ventas "), -f.valorDescuento);
        ++r;
    }
    // The emptiness test must come before at(0). The first tax's name alone decides whether the
    // whole tax block prints.
    if (gRegimen == QLatin1String("Comun") && !f.impuestos.isEmpty() && !f.impuestos.at(0).Impuesto.isEmpty()) {
        double bases = 0;
        for (const TipoImpuesto& t : f.impuestos) {
            filaTotal(QStringLiteral("Base ") + t.Impuesto, t.Base);
            ++r;
            filaTotal(t.Impuesto, t.Total);
            ++r;
            bases += t.Base;
        }
        // Whole pesos: a base sum of 803.330,99 is still below the threshold.
        if (std::floor(bases + 1e-6) >= kBaseRetencion && c.regimen.toUpper() == QLatin1String("COMUN")) {
            // The small addend above keeps a sum that binary rounding left at 803330.9999999 from
            // being floored to 803330. The amount itself is taken from the record, not computed
            // from the bases.
            filaTotal(QStringLiteral("Rte. Fuente"), -f.valorRetencion);
            ++r;
        }
    }
    filaTotal(QStringLiteral("TOTAL FACTURA"), f.porPagar, true);
    // Counted from the total row, this covers the signatures (r + 3, r + 4) and the footer (r + 6
    // to r + 10), so it must run before r moves.
    for (int k = r + 1; k <= r + 11; ++k)
        h.AltoFila(k, kAltoFila);
    r += 3;
    const QString raya(36, QLatin1Char('_'));
    texto(r, A, raya);
    texto(r, D, raya);
    texto(r + 1, A, QStringLiteral("FIRMA Y SELLO DEL EMISOR"));
    texto(r + 1, D, QStringLiteral("ACEPTADA POR"));
    r += 3;
    h.Combinar({r, A, r + 4, F});
    texto(r, A, gPieDeFactura, 7, xl::AlineacionH::Izquierda);
    formato(r, A).ajustarTexto = true;

    QString error;
    if (!libro.Guardar(ruta, &error)) {
        qWarning().noquote() << QStringLiteral("No se pudo guardar la factura %1: %2").arg(ruta, error);
        return QString();
    }
    return ruta;
}

}  // namespace modExcel
