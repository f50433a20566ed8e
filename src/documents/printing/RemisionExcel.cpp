/*
 * Writes a goods receipt or remission as a workbook named after the document number. RemisionExcel
 * checks the number, loads the document's lines, places the heading and the third party's block,
 * and lets the size of that block decide where the table starts; lines, closing border and
 * signatures then follow from that row. Each line with a code also looks up its item in the
 * inventory for the last column. Sheet rows are counted from 1 in some calls and from 0 in others,
 * so the two must not be mixed.
 */
#include "RemisionExcel.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/vb/VB.h"
#include "platform/workbook/Workbook.h"

#include <QtDebug>
#include <cmath>

namespace modExcel {

namespace {

enum Col { A = 0, B, C, D, E };
constexpr double kTamano = 9;

// A document number names the file: only plain characters, so that it cannot reach
// another folder or a name the file system refuses.
bool NumeroDeArchivo(const QString& numero)
{
    // An empty number is refused too, since it would leave a file named only by its extension.
    if (numero.isEmpty()) return false;
    for (const QChar c : numero)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))) return false;
    return true;
}

// A thin writer over the sheet with two ways of counting rows: formato takes them from 0 and texto
// from 1, so texto(h, c) and formato(h - 1, c) reach the same cell. The sheet is held by reference
// and must outlive this object.
class Pagina {
public:
    explicit Pagina(xl::Hoja& hoja) : h(hoja) {}

    xl::Formato& formato(int fila, int col)
    {
        xl::Formato& fm = h.FormatoDe(fila, col);
        if (fm.tamano == 11) fm.tamano = kTamano;
        return fm;
    }
    // Sheet rows as Excel counts them (from 1); every text upper-cased.
    void texto(int filaHoja, int col, const QString& t, xl::AlineacionH al = xl::AlineacionH::General)
    {
        formato(filaHoja - 1, col).alineacionH = al;
        h.Texto(filaHoja - 1, col, t.toUpper());
    }

    xl::Hoja& h;
};

}  // namespace

QString RemisionExcel(const QString& numero, const TipoTercero& tercero, bool recibo, bool, bool hoy)
{
    const QString numeroArchivo = numero.trimmed();
    // A number that cannot name a file ends the work before any line is loaded. The caller gets
    // the same empty string as for a failed save.
    if (!NumeroDeArchivo(numeroArchivo)) return QString();
    const QString ruta = Utilidades::RutaAplicacion() + QLatin1Char('/') + numeroArchivo + QStringLiteral(".xlsx");
    QList<TipoLineaDocumento> lineas = DAO_MovInv().getDocumentoRs(numeroArchivo, recibo, tercero, hoy);
    // A document without lines gets one default line, so that lineas.first() below is valid and
    // the table still shows a row.
    if (lineas.isEmpty()) lineas.append(TipoLineaDocumento());
    const TipoTercero t = tercero;

    xl::Libro libro;
    xl::Hoja& hoja = libro.AgregarHoja();
    Pagina p(hoja);
    hoja.Encabezado(QStringLiteral("&RPagina &P/&N"));
    hoja.Margenes(0.7, 0.7, 0.75, 0.75);
    hoja.MargenesEncabezadoPie(0.3, 0.3);
    hoja.Zoom(100);

    p.texto(1, B, recibo ? QStringLiteral("RECEPCION DE INSUMOS Y/O PRODUCTOS") : QStringLiteral("REMISION DE INSUMOS Y/O PRODUCTOS"),
            xl::AlineacionH::Centro);
    // The title size has to come after texto, which has just brought the cell to the common size.
    // Being other than 11, it survives further calls to formato.
    p.formato(0, B).tamano = 14;
    p.formato(0, B).negrita = true;
    const TipoLineaDocumento& primera = lineas.first();
    p.texto(3, A, gNombreEstablecimiento);
    p.texto(3, C, QStringLiteral("Fecha: ") + primera.Fecha);
    p.texto(4, A, QStringLiteral("NIT: ") + gNumeroIdentificacion);
    p.texto(4, C, QStringLiteral("Remision #: ") + numeroArchivo);
    p.texto(5, A, gDireccion);
    if (recibo) p.texto(5, C, QStringLiteral("Recibo De Mercancia #: ") + primera.NumeroRR);
    p.texto(6, A, QStringLiteral("Telefono: ") + gTelefono1);

    // The third party, or the branch chosen for the document; the table follows it.
    int h = 8;
    // From here h is the sheet row of the table head, counted from 1: 8 without a third party, 12
    // with one, 11 when its branch is found, and 10 when IdSyA matches none of the branches, which
    // leaves the block blank.
    if (t.idTercero != 0) {
        if (!t.IdSyA.isEmpty()) {
            h = 10;
            for (const TipoSucursal& s : t.Sucursales) {
                if (s.IdSyA != t.IdSyA) continue;
                p.texto(8, A, t.Nombre + QStringLiteral(" - ") + s.Nombre);
                p.texto(8, C, QStringLiteral("Nit/Cedula: ") + t.IdDocumento);
                p.texto(9, A, QStringLiteral("Dirección: ") + s.Direccion);
                p.texto(9, C, QStringLiteral("Telefono: ") + s.Telefono);
                h = 11;
                break;
            }
        } else {
            p.texto(8, A, t.Nombre);
            p.texto(8, C, QStringLiteral("Nit/Cedula: ") + t.IdDocumento);
            p.texto(9, A, QStringLiteral("Dirección: ") + t.Direccion);
            p.texto(9, C, QStringLiteral("Cliente: ") + QString::number(t.idTercero));
            p.texto(10, C, QStringLiteral("Telefono: ") + t.Telefono1);
            h = 12;
        }
    }

    const QStringList titulos{QStringLiteral("COD. REF"), QStringLiteral("DESCRIPCIÓN"), QStringLiteral("CANTIDAD"),
                              QStringLiteral("UNIDAD"), QStringLiteral("STANDAR")};
    const xl::AlineacionH alineacion[] = {xl::AlineacionH::Izquierda, xl::AlineacionH::Centro, xl::AlineacionH::Centro,
                                          xl::AlineacionH::Derecha, xl::AlineacionH::Derecha};
    for (int c = A; c <= E; ++c) {
        p.texto(h, c, titulos.at(c), alineacion[c]);
        xl::Formato& fm = p.formato(h - 1, c);
        fm.fuente = QStringLiteral("Calibri");
        fm.negrita = true;
        fm.cursiva = true;
        fm.bordeSuperior = xl::Borde::Doble;
        fm.bordeInferior = xl::Borde::Doble;
    }
    hoja.AnchoColumna(A, 8);
    hoja.AnchoColumna(B, 35);
    hoja.AnchoColumna(C, 10);
    hoja.AnchoColumna(D, 10);
    // The rows from the top of the sheet down to the table head repeat on each printed page; h - 1
    // is the head's row counted from 0.
    hoja.FilasTitulo(0, h - 1);

    DAO_Inventar inventario;
    // Holds the last sheet row used, counted from 1. With the head on row 12 the first line goes
    // on row 13, which is index 12 for the sheet's own calls.
    int fila = h;
    for (const TipoLineaDocumento& l : lineas) {
        ++fila;
        p.formato(fila - 1, A).alineacionH = xl::AlineacionH::Izquierda;
        hoja.Numero(fila - 1, A, l.Codigo);
        p.formato(fila - 1, B).alineacionH = xl::AlineacionH::Izquierda;
        p.formato(fila - 1, B).alineacionV = xl::AlineacionV::Centro;
        p.formato(fila - 1, B).ajustarTexto = true;
        // Written straight to the sheet, so the name keeps its case; texto would turn it into
        // capitals.
        hoja.Texto(fila - 1, B, l.Nombre);
        p.formato(fila - 1, C).alineacionH = xl::AlineacionH::Centro;
        // The quantity goes in as formatted text without its sign, so Excel does not treat the
        // cell as a number.
        hoja.Texto(fila - 1, C, vb::FormatNumber(std::abs(l.Cantidad), -1));
        p.formato(fila - 1, D).alineacionH = xl::AlineacionH::Derecha;
        hoja.Texto(fila - 1, D, l.Unidad);
        // A numeric quality standard gives the quantity it stands for; any other text shows as is.
        const QString standar = l.Codigo != 0 ? inventario.getInsumo(QString::number(l.Codigo), false).Standar : QString();
        // A quantity of 3 with a standard of "2" writes 6. Code 0, as in the default line, skips
        // the lookup and leaves the cell empty.
        if (vb::IsNumeric(standar))
            hoja.Numero(fila - 1, E, l.Cantidad * vb::CDbl(standar));
        else if (!standar.isEmpty())
            hoja.Texto(fila - 1, E, standar);
        // Called only for its effect: the cell gets the common text size whether or not something
        // was written in it.
        p.formato(fila - 1, E);
    }
    // The double line under the row after the last line.
    for (int c = A; c <= E; ++c) p.formato(fila, c).bordeInferior = xl::Borde::Doble;

    // With the last line on sheet row 13, the double border lies under row 14, the signature lines
    // go on row 19 and their captions on row 20.
    const QString firma(36, QLatin1Char('_'));
    p.texto(fila + 6, A, firma);
    p.texto(fila + 6, C, firma);
    p.texto(fila + 7, A, QStringLiteral("FIRMA Y SELLO ALMACEN"));
    p.texto(fila + 7, C, QStringLiteral("ACEPTADA POR"));

    QString error;
    // The reason for a failed save goes only to the log; the caller learns of it by the empty
    // name.
    if (!libro.Guardar(ruta, &error)) {
        qWarning().noquote() << QStringLiteral("No se pudo guardar la remision %1: %2").arg(ruta, error);
        return QString();
    }
    return ruta;
}

}  // namespace modExcel
