#pragma once
// clsShape: lets the user drag a shape (a widget that takes no mouse events of its own)
// through the mouse events of its window. A left press on the shape, edges included,
// grabs it and brings it to the front; every move while dragging first lets pending
// events run and then puts the grabbed point under the pointer; any release ends the
// drag. With LimitarArea the shape is put back inside its container on release.

#include <QObject>
#include <QPointer>

class QMouseEvent;
class QWidget;

class clsShape : public QObject {
    Q_OBJECT
public:
    explicit clsShape(QObject* parent = nullptr);
    ~clsShape() override;

    // Binds the window whose events are watched and the shape it moves, when neither is
    // bound yet; a later call is ignored.
    void Class_Init(QWidget* ElForm, QWidget* Elshape);
    bool LimitarArea() const { return m_limitarArea; }
    void setLimitarArea(bool valor) { m_limitarArea = valor; }
    bool Dragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // A point of the window in the coordinates of the shape's container.
    QPointF EnContenedor(const QPointF& punto) const;

    QPointer<QWidget> mForm;
    QPointer<QWidget> mShape;
    bool m_dragging = false;
    bool m_limitarArea = false;
    bool m_cediendo = false;
    double m_startX = 0;
    double m_startY = 0;
};
