/*
 * Watches the window's mouse events through an event filter and moves the window while a
 * left-button drag lasts; the events still go on to the window itself.
 */
#include "clsFormDrag.h"

#include <QMouseEvent>
#include <QWidget>

clsFormDrag::clsFormDrag(QObject* parent) : QObject(parent) {}

clsFormDrag::~clsFormDrag()
{
    if (mForm)
        mForm->removeEventFilter(this);
}

void clsFormDrag::Class_Init(QWidget* ElForm)
{
    if (mForm || !ElForm)
        return;
    mForm = ElForm;
    ElForm->installEventFilter(this);
}

bool clsFormDrag::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != mForm)
        return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(evento);
        if (e->button() == Qt::LeftButton) {
            m_dragging = true;
            m_startX = e->position().x();
            m_startY = e->position().y();
            mForm->raise();
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            auto* e = static_cast<QMouseEvent*>(evento);
            // The position is relative to the window, which follows the pointer, so the start
            // point stays fixed: pressed at 20 and now at 35, a window at 100 goes to 115.
            mForm->move(qRound(mForm->x() + e->position().x() - m_startX),
                        qRound(mForm->y() + e->position().y() - m_startY));
        }
        break;
    case QEvent::MouseButtonRelease: m_dragging = false; break;
    default: break;
    }
    return QObject::eventFilter(objeto, evento);
}
