#pragma once
// Sizes and positions of forms and controls are given in twips (1/1440 inch). The screens
// are laid out for 96 dots per inch: 15 twips make one pixel. This is the one place that
// converts between the two; painting code works in pixels.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ui {

inline constexpr int TwipsPorPixel = 15;

// Twips to whole pixels, rounded to the nearest pixel (halves away from zero).
constexpr int Px(double twips)
{
    const double p = twips / TwipsPorPixel;
    return p >= 0 ? int(p + 0.5) : -int(-p + 0.5);
}

// Pixels to twips.
constexpr int Tw(int pixeles) { return pixeles * TwipsPorPixel; }

inline QSize SizeTw(double ancho, double alto) { return QSize(Px(ancho), Px(alto)); }
inline QPoint PointTw(double izquierda, double arriba) { return QPoint(Px(izquierda), Px(arriba)); }
inline QRect RectTw(double izquierda, double arriba, double ancho, double alto)
{
    return QRect(Px(izquierda), Px(arriba), Px(ancho), Px(alto));
}

}  // namespace ui
