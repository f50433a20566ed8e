#pragma once
// clsFormDrag: lets the user move a window with the left mouse button held on its
// surface. The press brings the window to the front; every move while dragging moves it
// by the pointer's displacement; any release ends the drag. Nothing confines it.

#include <QObject>
#include <QPointer>

class QMouseEvent;
class QWidget;

class clsFormDrag : public QObject {
    Q_OBJECT
public:
    explicit clsFormDrag(QObject* parent = nullptr);
    ~clsFormDrag() override;

    // Binds the class to the window; a later call is ignored.
    void Class_Init(QWidget* ElForm);
    bool Dragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPointer<QWidget> mForm;
    bool m_dragging = false;
    double m_startX = 0;
    double m_startY = 0;
};
