/*
 * Moves a shape by watching its window's mouse events through an event filter. A press stores
 * where inside the shape it was grabbed, moves subtract that offset from the pointer, and a
 * release clears the dragging flag. Nothing happens until Class_Init binds both widgets, and the
 * filter does not consume the events, so the window still gets them.
 */
#include "clsShape.h"

#include "ArrastreControl.h"
#include "platform/vb/VB.h"

#include <QMouseEvent>
#include <QWidget>

clsShape::clsShape(QObject* parent) : QObject(parent) {}

clsShape::~clsShape()
{
    if (mForm)
        mForm->removeEventFilter(this);
}

void clsShape::Class_Init(QWidget* ElForm, QWidget* Elshape)
{
    // Each pointer clears itself when its widget dies, yet losing only one of the two still blocks
    // a new binding.
    if (mForm || mShape || !ElForm || !Elshape)
        return;
    mForm = ElForm;
    mShape = Elshape;
    ElForm->installEventFilter(this);
}

QPointF clsShape::EnContenedor(const QPointF& punto) const
{
    QWidget* contenedor = mShape->parentWidget();
    if (!contenedor || contenedor == mForm)
        return punto;
    return contenedor->mapFrom(mForm, punto.toPoint());
}

bool clsShape::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != mForm || !mShape)
        return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(evento);
        const QPointF p = EnContenedor(e->position());
        const QRect s = mShape->geometry();
        // The hit test includes the right and bottom edges.
        if (e->button() == Qt::LeftButton && p.x() >= s.left() && p.x() <= s.left() + s.width() &&
            p.y() >= s.top() && p.y() <= s.top() + s.height()) {
            m_dragging = true;
            // With the left edge at 100, a press at 130 stores 30, so a move to 180 puts the edge
            // at 150.
            m_startX = p.x() - s.left();
            m_startY = p.y() - s.top();
            mShape->raise();
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            auto* e = static_cast<QMouseEvent*>(evento);
            const QPointF p = EnContenedor(e->position());
            // Pending events run first (not again from a move that arrives meanwhile).
            if (!m_cediendo) {
                m_cediendo = true;
                // An event handled in DoEvents may delete this object, so the guard is tested
                // before a member is touched again.
                QPointer<clsShape> vivo(this);
                vb::DoEvents();
                if (!vivo)
                    return false;
                m_cediendo = false;
            }
            if (mShape)
                mShape->move(qRound(p.x() - m_startX), qRound(p.y() - m_startY));
        }
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        if (m_limitarArea)
            DevolverAlContenedor(mShape);
        break;
    default: break;
    }
    return QObject::eventFilter(objeto, evento);
}
