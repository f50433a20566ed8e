#pragma once
// The design shared by the classes that let the user drag one control within its
// container with the left mouse button (clsFrameDrag, clsImageDrag, clsLabelDrag,
// clsPicDrag): the class watches the bound control's own mouse events. A left press
// starts a drag and brings the control to the front; every move while dragging moves the
// control by the pointer's displacement, so the grabbed point stays under the pointer;
// any release ends the drag.
//
// With LimitarArea the pointer is kept within the container's client area during the
// drag, and on release a control that lies partly outside is put back inside: its left
// or top edge at 0, or its right or bottom edge on the container's edge (a control wider
// than the container ends with its right edge on the container's right edge).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QMouseEvent;
class QWidget;

class ArrastreControl : public QObject {
    Q_OBJECT
public:
    ~ArrastreControl() override;

    bool LimitarArea() const { return m_limitarArea; }
    void setLimitarArea(bool valor) { m_limitarArea = valor; }
    bool Dragging() const { return m_dragging; }
    // The client rectangle of a window, in pixels: 0, 0, its width, its height.
    static QRect AreaCliente(const QWidget* ventana);

protected:
    explicit ArrastreControl(QObject* parent);
    // Binds the class to the control; a later call is ignored.
    void Vincular(QWidget* control);
    QWidget* Control() const { return m_control; }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MouseDown(QMouseEvent* evento);
    void MouseMove(QMouseEvent* evento);
    void MouseUp();

    QPointer<QWidget> m_control;
    bool m_dragging = false;
    bool m_limitarArea = false;
    bool m_confinado = false;  // the pointer is kept within the container
    double m_startX = 0;
    double m_startY = 0;
};

// Puts a control back inside its container's client area (left or top edge at 0, or
// right or bottom edge on the container's edge), as the drag classes do on release.
void DevolverAlContenedor(QWidget* control);
