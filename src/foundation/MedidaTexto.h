#pragma once
// Measuring texts in twips, as the screens size their grid columns and lists: in the
// sign-in screen's font (Arial, 12 points; the one measuring font of grids and search
// boxes) and in the printer's current font. Widths are those of a 96-dpi screen
// (15 twips to the pixel), whatever the station's screen, so that a layout is the same
// everywhere.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

namespace MedidaTexto {

// The sign-in screen's font: Arial, 12 points.
QFont FuentePantallaIngreso();
// Its metrics (one shared object for the whole program).
const QFontMetricsF& MetricaPantallaIngreso();
// TextWidth of the sign-in screen: the text's width in twips in that font.
double AnchoTexto(const QString& texto);

// AnchoTexto of the many texts of the grid loads, each form measured once in the run: a
// text seen before, or one that differs from it only in its digits (in the measuring font
// every digit takes the room of any other, beside any neighbour: checked once for the
// font), gives the width already measured.
class MedidorAnchos {
public:
    double Ancho(const QString& texto);

    // Whether the measuring font sets every digit in the room of '0' (then a text and
    // its digits made '0' measure the same).
    static bool DigitosIntercambiables();

    // The form a text is measured by: the text itself, or, when the digits are
    // interchangeable and the text holds one other than '0', the text with its digits made
    // '0', written into `buffer` (kept by the caller from one text to the next).
    static const QString& Forma(const QString& texto, QString& buffer);

private:
    QString m_clave;  // the last key made from a text with digits
};

// TextWidth of the printer object: the text's width in twips in the printer's current
// font. The printing layer keeps that font current through EstablecerFuenteImpresora;
// until then it is the printer's default font, Arial 10 points.
double AnchoTextoImpresora(const QString& texto);
void EstablecerFuenteImpresora(const QFont& fuente);
QFont FuenteImpresora();

}  // namespace MedidaTexto
