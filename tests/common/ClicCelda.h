#pragma once
// A click and a double click on a grid cell as the user gives them: the mouse on the
// grid's viewport at the cell's centre, scrolled into view first.
#include <QTest>

#include "platform/grid/FlexGrid.h"

inline QPoint puntoCelda(FlexGrid* g, int fila, int columna)
{
    if (!g->RowIsVisible(fila))
        g->setTopRow(fila);
    if (!g->ColIsVisible(columna))
        g->setLeftCol(columna);
    const QRect celda = g->RectanguloCelda(fila, columna);
    return g->viewport()->mapFrom(g, celda.center());
}

inline void clicCelda(FlexGrid* g, int fila, int columna)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, puntoCelda(g, fila, columna));
}

// As the window system gives it: a press and a release, then the double click and its
// release, so that the first press makes the cell current as it does for the user.
inline void dobleClicCelda(FlexGrid* g, int fila, int columna)
{
    const QPoint p = puntoCelda(g, fila, columna);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, p);
}
