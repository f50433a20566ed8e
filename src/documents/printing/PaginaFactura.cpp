/*
 * Draws the parts that the invoice sheets share, writing to a sheet held by reference, which must
 * outlive the page object. Texts and amounts first pass through formato for the common size and
 * vertical centring, then add their own settings. Rows and columns count from 0. The page keeps no
 * position of its own: Tercero and Firmas return the next row to use, and the caller passes it on.
 */
#include "PaginaFactura.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"

#include <QFileInfo>
#include <QImageReader>

namespace modExcel {

PaginaFactura::PaginaFactura(xl::Hoja& hoja, int tamanoPapel) : h(hoja)
{
    h.Encabezado(QStringLiteral("&RPagina &P/&N"));
    h.Margenes(0.7, 0.7, 0.75, 0.75);
    h.MargenesEncabezadoPie(0.3, 0.3);
    if (tamanoPapel > 0) h.TamanoPapel(tamanoPapel);
    h.Zoom(100);
    // The logo, 100 x 50 points at the top-left corner, when the file is there.
    const QString logo = Utilidades::RutaAplicacion() + QStringLiteral("/imagenes/ico.png");
    QImageReader lector(logo);
    // A missing or unreadable image gives an invalid size, and the test below then keeps the
    // division from meeting a zero. A pixel counts as 0.75 points, so a 200 x 100 image measures
    // 150 x 75 points and is scaled by 0.667 both ways.
    const QSize px = lector.size();
    if (QFileInfo::exists(logo) && px.width() > 0 && px.height() > 0)
        h.Imagen(0, 0, logo, 100.0 / (px.width() * 0.75), 50.0 / (px.height() * 0.75));
}

xl::Formato& PaginaFactura::formato(int fila, int col)
{
    xl::Formato& fm = h.FormatoDe(fila, col);
    // Size 11 is taken as a cell not yet styled and becomes 9. An 11 set on purpose would be lost
    // at the next call for the same cell.
    if (fm.tamano == 11) fm.tamano = 9;
    fm.alineacionV = xl::AlineacionV::Centro;
    return fm;
}

void PaginaFactura::texto(int fila, int col, const QString& t, double tamano, xl::AlineacionH al, bool negrita)
{
    xl::Formato& fm = formato(fila, col);
    fm.tamano = tamano;
    fm.alineacionH = al;
    fm.negrita = negrita;
    h.Texto(fila, col, t);
}

void PaginaFactura::monto(int fila, int col, double v, xl::AlineacionH al, bool negrita)
{
    xl::Formato& fm = formato(fila, col);
    fm.alineacionH = al;
    fm.formatoNumero = kContable;
    fm.negrita = negrita;
    h.Numero(fila, col, v);
}

void PaginaFactura::centrado(int fila, const QString& t, double tamano, bool negrita)
{
    h.Combinar({fila, B, fila, D});
    texto(fila, B, t, tamano, xl::AlineacionH::Centro, negrita);
}

void PaginaFactura::Establecimiento()
{
    centrado(1, gNombreEstablecimiento.toUpper(), 8);
    centrado(2, (QStringLiteral("NIT: ") + gNumeroIdentificacion).toUpper(), 8);
    centrado(3, gDireccion.toUpper(), 8);
    centrado(4, (QStringLiteral("Telefono: ") + gTelefono1 + QStringLiteral(" - ") + gTelefono2).toUpper(), 8);
}

int PaginaFactura::Tercero(const TipoTercero& c, const QString& nombre)
{
    if (c.Nombre.isEmpty()) return 6;  // sheet row 7
    texto(6, A, nombre.toUpper());
    texto(6, E, (QStringLiteral("Nit/Cedula: ") + c.IdDocumento).toUpper());
    texto(7, A, (QStringLiteral("Dirección: ") + c.Direccion).toUpper());
    texto(7, C, (QStringLiteral("Cliente: ") + QString::number(c.idTercero)).toUpper());
    texto(7, E, (QStringLiteral("Telefono: ") + c.Telefono1).toUpper());
    return 9;  // sheet row 10
}

void PaginaFactura::CabezaTabla(int r, const QStringList& cabeza)
{
    const double anchos[] = {8, 30, 10, 10, 10, 10};
    for (int col = A; col <= F; ++col) {
        xl::Formato& fm = formato(r, col);
        fm.fuente = QStringLiteral("Calibri");
        fm.negrita = true;
        fm.bordeSuperior = xl::Borde::Fino;
        fm.bordeInferior = xl::Borde::Fino;
        fm.alineacionH = col == A ? xl::AlineacionH::Izquierda
                                  : (col == F ? xl::AlineacionH::Derecha : xl::AlineacionH::Centro);
        // value() gives an empty title when the list is shorter than the six columns, where at()
        // would fail.
        h.Texto(r, col, cabeza.value(col));
        h.AnchoColumna(col, anchos[col]);
    }
    h.FilasTitulo(0, r);
}

void PaginaFactura::CierreLineas(int r)
{
    // This does not go through formato, so the size rule is repeated. FilaTotal can write on the
    // same row afterwards, as it leaves borders alone.
    h.FormatoRango({r, A, r, F}, [](xl::Formato& fm) {
        fm.bordeSuperior = xl::Borde::Fino;
        if (fm.tamano == 11) fm.tamano = 9;
    });
}

void PaginaFactura::FilaTotal(int r, const QString& etiqueta, double v, bool negrita)
{
    texto(r, E, etiqueta, 9, xl::AlineacionH::Derecha, negrita);
    monto(r, F, v, xl::AlineacionH::Derecha, negrita);
    h.AltoFila(r, kAltoFila);
}

int PaginaFactura::Firmas(int r)
{
    // With the total on row 20, heights are set for rows 21 to 31, the signature lines go on row
    // 23, their captions on 24, and the footer row returned is 26.
    for (int k = r + 1; k <= r + 11; ++k) h.AltoFila(k, kAltoFila);
    r += 3;
    const QString raya(36, QLatin1Char('_'));
    texto(r, A, raya);
    texto(r, D, raya);
    texto(r + 1, A, QStringLiteral("FIRMA Y SELLO DEL EMISOR"));
    texto(r + 1, D, QStringLiteral("ACEPTADA POR"));
    return r + 3;
}

}  // namespace modExcel
