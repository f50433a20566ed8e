#pragma once
// cDragMagnetic: lets the user pull a child widget out of its parent with the left mouse
// button, drag it over the screen as a borderless, half-transparent window that snaps to
// the edges of the other registered widgets and of the parent's client area, and drop it
// back into its parent where the button is released.
//
// Each registered widget gets a header zone (HeaderW x HeaderH pixels from its top-left
// corner; 0 for either means the whole widget) in which a press starts a drag, and a
// number (vData) that the events carry as text. The mouse messages of every registered
// widget reach the class through the window-message hook engine, before the widget's
// own handling (and, for moves, after it as well, so each move is handled twice); the
// widget still receives every message itself.
//
// Events carry the widget, its data text and its position in pixels relative to the
// parent's client origin: Dragin after each move, EndDrag once it is docked back.
// StarDrag is declared and never raised.

#include "platform/grid/MessageHook.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class cDragMagnetic : public QObject {
    Q_OBJECT
public:
    explicit cDragMagnetic(QObject* parent = nullptr);
    ~cDragMagnetic() override;

    // Keep the dragged widget inside the parent's client area (parent snapping is then
    // not applied).
    bool OnlyWorkArea = false;
    // Snap to the other registered widgets; also holds the widget still until the
    // pointer has left a square of MagneticLevel pixels around the press.
    bool MagneticControls = true;
    // Snap to the edges of the parent's client area.
    bool MagneticParent = true;
    // Snap distance in pixels: an edge snaps when it is nearer than this.
    qint32 MagneticLevel() const { return m_magneticLevel; }
    void setMagneticLevel(qint32 New_MagneticLevel) { m_magneticLevel = New_MagneticLevel; }

    // Registers a widget. False (after the engine's report) when it cannot be hooked. A
    // vData that is not a whole number raises a type-mismatch error after the widget has
    // been registered and given its header zone.
    bool AddControl(QWidget* lHwnd, const QString& vData, qint32 HeaderW, qint32 HeaderH);

    bool Dragging() const { return m_dragging; }
    hook::MessageHook& motor() { return m_hook; }

    static int LoWord(qint32 valor);
    static int HiWord(qint32 valor);

signals:
    void EndDrag(QWidget* hwnd, const QString& vData, double X, double y);
    void StarDrag(QWidget* hwnd, const QString& vData, double X, double y);
    void Dragin(QWidget* hwnd, const QString& vData, double X, double y);

private:
    void WindowMessage(bool bBefore, bool& bHandled, qint32& lReturn, QWidget* lHwnd, int uMsg, qint32 wParam,
                       qint32 lParam, qint32& lParamUser);
    void UndockWindow(QWidget* h);
    void DragWindow(QWidget* h);
    void DockWindow(QWidget* h);

    hook::MessageHook m_hook;
    qint32 m_magneticLevel = 10;
    QList<QPointer<QWidget>> m_controles;  // in order of registration
    QStringList m_claves;                  // "C" + the widget's handle
    bool m_dragging = false;
    bool m_cursorPuesto = false;

    // The current drag.
    QPoint m_agarre;   // the pointer within the widget at the press
    QPoint m_presion;  // the pointer on the screen when the widget was undocked
    QPointer<QWidget> m_padre;
    Qt::WindowFlags m_banderas;
    QString m_datos;
};
