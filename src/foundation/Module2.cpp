#include "Module2.h"

#include "platform/vb/VB.h"

#include <QCursor>
#include <QWidget>

namespace Module2 {

namespace {

qint32 centro(qint64 bajo, qint64 alto)
{
    return vb::CLng(double(bajo) + double(alto - bajo) / 2.0);
}

qint32 comprobar(qint64 v)
{
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw vb::Error(vb::ErrOverflow, QStringLiteral("Overflow"));
    return qint32(v);
}

}  // namespace

void MoverCursorA(QWidget* ctl, const QString& lado, qint32 y0, qint32 x0)
{
    // The control's window rectangle on the screen (right and bottom just outside it).
    const QPoint origen = ctl->mapToGlobal(QPoint(0, 0));
    const qint64 izquierda = origen.x();
    const qint64 arriba = origen.y();
    const qint64 derecha = izquierda + ctl->width();
    const qint64 abajo = arriba + ctl->height();
    const QString l = vb::UCase(lado);
    qint64 x = centro(izquierda, derecha);
    qint64 y = centro(arriba, abajo);
    if (l == QLatin1String("T")) {
        y = arriba + 1;
    } else if (l == QLatin1String("B")) {
        y = abajo - 1;
    } else if (l == QLatin1String("L")) {
        x = izquierda + 1;
    } else if (l == QLatin1String("R")) {
        x = derecha - 1;
    } else if (l == QLatin1String("LT") || l == QLatin1String("TL")) {
        x = izquierda + 1;
        y = arriba + 1;
    } else if (l == QLatin1String("LB") || l == QLatin1String("BL")) {
        x = izquierda + 1;
        y = abajo - 1;
    } else if (l == QLatin1String("RT") || l == QLatin1String("TR")) {
        x = derecha - 1;
        y = arriba + 1;
    } else if (l == QLatin1String("RB") || l == QLatin1String("BR")) {
        x = derecha - 1;
        y = abajo - 1;
    }
    QCursor::setPos(comprobar(x + x0), comprobar(y + y0));
}

}  // namespace Module2
