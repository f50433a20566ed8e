#pragma once
// Colours as the program stores and passes them: 32-bit values 0x00BBGGRR for a fixed
// colour, 0x80000000 + n for the desktop's system colour n (n as the Windows colour
// indexes: 5 window, 8 window text, 13 highlight, 15 button face...). This is the one
// converter between those values and QColor.

#include <QColor>
#include <QtGlobal>

namespace ui {

// VB's RGB(): the 0x00BBGGRR value of a colour.
constexpr quint32 RGB(int rojo, int verde, int azul)
{
    return quint32(rojo & 0xFF) | (quint32(verde & 0xFF) << 8) | (quint32(azul & 0xFF) << 16);
}

inline constexpr quint32 ColorSistema = 0x80000000u;

// The system colours of the desktop the program was made for (its standard scheme), so
// that a screen looks the same on every station.
inline QColor ColorDeSistema(int indice)
{
    switch (indice) {
    case 0: return QColor(200, 200, 200);   // scroll bar
    case 1: return QColor(0, 0, 0);         // desktop
    case 2: return QColor(153, 180, 209);   // active caption
    case 3: return QColor(191, 205, 219);   // inactive caption
    case 4: return QColor(240, 240, 240);   // menu bar
    case 5: return QColor(255, 255, 255);   // window background
    case 6: return QColor(100, 100, 100);   // window frame
    case 7: return QColor(0, 0, 0);         // menu text
    case 8: return QColor(0, 0, 0);         // window text
    case 9: return QColor(0, 0, 0);         // caption text
    case 10: return QColor(180, 180, 180);  // active border
    case 11: return QColor(244, 247, 252);  // inactive border
    case 12: return QColor(171, 171, 171);  // application workspace
    case 13: return QColor(0, 120, 215);    // highlight
    case 14: return QColor(255, 255, 255);  // highlight text
    case 15: return QColor(240, 240, 240);  // button face
    case 16: return QColor(160, 160, 160);  // button shadow
    case 17: return QColor(109, 109, 109);  // grey text
    case 18: return QColor(0, 0, 0);        // button text
    case 19: return QColor(0, 0, 0);        // inactive caption text
    case 20: return QColor(255, 255, 255);  // button highlight
    case 21: return QColor(105, 105, 105);  // 3D dark shadow
    case 22: return QColor(227, 227, 227);  // 3D light
    case 23: return QColor(0, 0, 0);        // tooltip text
    case 24: return QColor(255, 255, 225);  // tooltip background
    default: return QColor(240, 240, 240);
    }
}

// A stored colour as a QColor.
inline QColor ColorVB(quint32 valor)
{
    if (valor & ColorSistema)
        return ColorDeSistema(int(valor & 0xFF));
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

// A QColor as a fixed stored colour.
inline quint32 ValorVB(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

// Black or white, whichever reads better on the given background.
inline QColor ColorTextoSobre(const QColor& fondo)
{
    const double luz = 0.299 * fondo.red() + 0.587 * fondo.green() + 0.114 * fondo.blue();
    return luz < 150 ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace ui
