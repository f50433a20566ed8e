/*
 * Moves one bound widget by filtering its mouse events. Vincular installs the filter, and from
 * then on a press, the moves and the release run through MouseDown, MouseMove and MouseUp. They
 * share the grab point, held in the widget's own coordinates, and the flags for an active and a
 * confined drag.
 */
#include "ArrastreControl.h"

#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

ArrastreControl::ArrastreControl(QObject* parent) : QObject(parent) {}

ArrastreControl::~ArrastreControl()
{
    // Ending the object frees the pointer, even in the middle of a drag.
    m_confinado = false;
    // The guarded pointer is null here when the widget was destroyed first.
    if (m_control)
        m_control->removeEventFilter(this);
}

QRect ArrastreControl::AreaCliente(const QWidget* ventana)
{
    return ventana ? QRect(0, 0, ventana->width(), ventana->height()) : QRect();
}

void ArrastreControl::Vincular(QWidget* control)
{
    if (m_control || !control)
        return;
    m_control = control;
    control->installEventFilter(this);
}

bool ArrastreControl::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_control) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress: MouseDown(static_cast<QMouseEvent*>(evento)); break;
        case QEvent::MouseMove: MouseMove(static_cast<QMouseEvent*>(evento)); break;
        case QEvent::MouseButtonRelease: MouseUp(); break;
        default: break;
        }
    }
    // The base filter returns false, so the widget still receives every event itself.
    return QObject::eventFilter(objeto, evento);
}

void ArrastreControl::MouseDown(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    // Decided once per drag: turning the limit on halfway does not confine the pointer until the
    // next press, although MouseUp reads the setting afresh.
    m_confinado = m_limitarArea && m_control->parentWidget();
    m_dragging = true;
    m_startX = evento->position().x();
    m_startY = evento->position().y();
    m_control->raise();
}

void ArrastreControl::MouseMove(QMouseEvent* evento)
{
    if (!m_dragging)
        return;
    QPointF puntero = evento->position();
    QWidget* contenedor = m_control->parentWidget();
    if (m_confinado && contenedor) {
        // The pointer stays within the container's client area.
        const QRect area = AreaCliente(contenedor);
        const QPointF enContenedor = puntero + m_control->pos();
        const QPointF limitado(qBound<qreal>(area.left(), enContenedor.x(), area.right()),
                               qBound<qreal>(area.top(), enContenedor.y(), area.bottom()));
        // The cursor is moved back, and this same move uses the clamped point. In a container 200
        // wide with the control at x = 150, a pointer at 70 lies at 220, is held at 199 and counts
        // as 49.
        if (limitado != enContenedor) {
            QCursor::setPos(contenedor->mapToGlobal(limitado.toPoint()));
            puntero = limitado - m_control->pos();
        }
    }
    // The start point stays fixed because event positions are relative to the control, which moves
    // along. Grabbed at 10 with the control at 100, a pointer at 15 moves it to 105, where the
    // pointer reads 10 again.
    m_control->move(qRound(m_control->x() + puntero.x() - m_startX), qRound(m_control->y() + puntero.y() - m_startY));
}

void ArrastreControl::MouseUp()
{
    m_dragging = false;
    if (m_limitarArea)
        DevolverAlContenedor(m_control);
    m_confinado = false;
}

void DevolverAlContenedor(QWidget* control)
{
    if (!control || !control->parentWidget())
        return;
    const QRect area = ArrastreControl::AreaCliente(control->parentWidget());
    const int limiteX = area.width();
    const int limiteY = area.height();
    int izquierda = control->x();
    int arriba = control->y();
    if (izquierda < 0)
        izquierda = 0;
    if (arriba < 0)
        arriba = 0;
    // Tested after the left edge so that it wins: a control 120 wide in a container of 100 ends at
    // x = -20.
    if (izquierda + control->width() >= limiteX)
        izquierda = limiteX - control->width();
    if (arriba + control->height() >= limiteY)
        arriba = limiteY - control->height();
    control->move(izquierda, arriba);
}
