// A character-cell document drawn as one page of roll paper, on a CUPS queue (through
// Qt Print Support) or into a PDF file. The fixed-pitch face is scaled by the document's
// font name: the till font ("Courier 14 CPI" and any other) puts 40 cells at size 10
// across the printable width, the kitchen font ("Courier 17 CPI") 43 cells at size 12.

#include "ImpresionCruda.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace ImpresionCruda {

bool PuedeDibujar();

namespace {

constexpr double kAnchoPapelMm = 80;
constexpr double kMargenMm = 4;
constexpr double kPuntosPorMm = 72.0 / 25.4;

// Width of one cell in points for a font of the document.
double puntosCelda(const impresion::Fuente& f)
{
    return impresion::anchoCelda(f) / 20.0;
}

// The painter works in points (scaled by the device's resolution), so the face's size
// is given in points of a 72-dpi device: the scale brings it to its true size.
QFont caraFija(const impresion::Fuente& f, double celdaPuntos, double dpi)
{
    QFont cara(QStringLiteral("DejaVu Sans Mono"));
    cara.setStyleHint(QFont::Monospace);
    cara.setFixedPitch(true);
    cara.setBold(f.negrita);
    cara.setItalic(f.cursiva);
    cara.setUnderline(f.subrayado);
    cara.setStrikeOut(f.tachado);
    // A monospaced face advances about 0.6 of its size per character.
    cara.setPointSizeF(std::max(0.1, celdaPuntos / 0.6 * 72.0 / dpi));
    return cara;
}

double altoLinea(const impresion::Linea& l)
{
    return l.alto() / 20.0;
}

// Lines are drawn at their own height (a line placed by the print position may come
// back above the one printed before it): the page reaches the bottom of the lowest.
double altoDocumentoMm(const impresion::Documento& doc)
{
    double puntos = 0;
    const QList<double> arriba = doc.alturas();
    for (qsizetype i = 0; i < doc.lineas.size(); ++i)
        puntos = std::max(puntos, arriba[i] / 20.0 + altoLinea(doc.lineas[i]));
    return std::max(60.0, puntos / kPuntosPorMm + 2 * kMargenMm);
}

bool dibujar(QPagedPaintDevice* dispositivo, const impresion::Documento& doc)
{
    QPainter p;
    if (!p.begin(dispositivo))
        return false;
    // Work in points from the top-left corner of the printable area.
    const double unidadesPorPunto = dispositivo->logicalDpiY() / 72.0;
    p.scale(unidadesPorPunto, unidadesPorPunto);
    const QList<double> arriba = doc.alturas();
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const impresion::Linea& l = doc.lineas[i];
        const double alto = altoLinea(l);
        const double y = arriba[i] / 20.0 + alto;
        double x = 0;
        int columna = 1;
        for (const impresion::Tramo& t : l.tramos) {
            const double celda = puntosCelda(t.fuente);
            if (t.x >= 0)
                x = t.x / 20.0;  // placed by the print position
            else
                x += (t.columna - columna) * celda;
            columna = t.columna;
            const QFont cara = caraFija(t.fuente, celda, dispositivo->logicalDpiY());
            p.setFont(cara);
            // Each character at its own cell, whatever the face's real advance.
            for (int i = 0; i < t.texto.size(); ++i)
                p.drawText(QPointF(x + i * celda, y - alto * 0.25), QString(t.texto.at(i)));
            x += t.texto.size() * celda;
            columna += t.texto.size();
        }
    }
    return p.end();
}

QPageSize paginaRollo(const impresion::Documento& doc)
{
    return QPageSize(QSizeF(kAnchoPapelMm, altoDocumentoMm(doc)), QPageSize::Millimeter, QStringLiteral("Rollo"),
                     QPageSize::ExactMatch);
}

}  // namespace

bool PuedeDibujar()
{
    // Pages need the fonts of a GUI application (a plain QCoreApplication has none).
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool ImprimirPaginaCups(const impresion::Documento& doc)
{
    if (!PuedeDibujar())
        return false;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPrinterName(doc.impresora);
    if (!impresora.isValid() || impresora.printerName() != doc.impresora)
        return false;
    impresora.setPageSize(paginaRollo(doc));
    impresora.setPageMargins(QMarginsF(kMargenMm, kMargenMm, kMargenMm, kMargenMm), QPageLayout::Millimeter);
    impresora.setDocName(QStringLiteral("TebrinPOS"));
    return dibujar(&impresora, doc);
}

bool EscribirPdf(const impresion::Documento& doc, const QString& ruta)
{
    if (!PuedeDibujar())
        return false;
    QPdfWriter pdf(ruta);
    pdf.setResolution(300);
    pdf.setPageSize(paginaRollo(doc));
    pdf.setPageMargins(QMarginsF(kMargenMm, kMargenMm, kMargenMm, kMargenMm), QPageLayout::Millimeter);
    pdf.setTitle(doc.impresora);
    pdf.setCreator(QStringLiteral("TebrinPOS"));
    return dibujar(&pdf, doc);
}

}  // namespace ImpresionCruda
