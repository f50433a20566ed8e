/*
 * Turns the left-button messages of the registered widgets into a drag: the press makes the widget
 * a top-level window, moves place it from the screen pointer, and the release puts it back into
 * its parent. WindowMessage picks the step. UndockWindow has to run first, because it records the
 * grab point, parent, flags and data text that DragWindow and DockWindow rely on. That state is
 * kept once for all widgets, so it describes a single drag. Places are worked out in screen pixels
 * and made relative to the parent at the end.
 */
#include "cDragMagnetic.h"

#include "platform/vb/VB.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// A window rectangle on the screen, right and bottom exclusive.
struct RectPantalla {
    int left, top, right, bottom;
};

// A top-level window's geometry is already in screen coordinates, while a child's has to be
// mapped. Exclusive edges let two widgets touch without a gap: a left of 100 and a width of 50
// give a right of 150, which can be the next widget's left.
RectPantalla RectanguloVentana(const QWidget* w)
{
    const QPoint origen = w->isWindow() ? w->frameGeometry().topLeft() : w->mapToGlobal(QPoint(0, 0));
    const QSize tam = w->isWindow() ? w->frameGeometry().size() : w->size();
    return {origen.x(), origen.y(), origen.x() + tam.width(), origen.y() + tam.height()};
}

}  // namespace

cDragMagnetic::cDragMagnetic(QObject* parent)
    : QObject(parent),
      m_hook(QStringLiteral("cDragMagnetic"),
             [this](bool bBefore, bool& bHandled, qint32& lReturn, QWidget* lHwnd, int uMsg, qint32 wParam,
                    qint32 lParam, qint32& lParamUser) {
                 WindowMessage(bBefore, bHandled, lReturn, lHwnd, uMsg, wParam, lParam, lParamUser);
             },
             true)
{
}

// The override cursor belongs to the whole application, so an object destroyed in mid-drag has to
// take its own off.
cDragMagnetic::~cDragMagnetic()
{
    m_hook.ssc_UnhookAll();
    if (m_cursorPuesto)
        QGuiApplication::restoreOverrideCursor();
}

int cDragMagnetic::LoWord(qint32 valor)
{
    return int(quint32(valor) & 0xFFFFu);
}

int cDragMagnetic::HiWord(qint32 valor)
{
    return int((valor / 65536) & 0xFFFF);
}

bool cDragMagnetic::AddControl(QWidget* lHwnd, const QString& vData, qint32 HeaderW, qint32 HeaderH)
{
    if (!m_hook.ssc_Subclass(lHwnd, 0, false))
        return false;
    m_hook.ssc_WatchMsg(lHwnd, hook::WM_MOUSEMOVE, hook::MSG_BEFORE_AND_AFTER);
    m_hook.ssc_WatchMsg(lHwnd, hook::WM_LBUTTONDOWN, hook::MSG_BEFORE);
    m_hook.ssc_WatchMsg(lHwnd, hook::WM_LBUTTONUP, hook::MSG_BEFORE);
    m_controles.append(lHwnd);
    m_claves.append(QStringLiteral("C") + QString::number(quintptr(lHwnd)));
    if (HeaderW > 0)
        lHwnd->setProperty("HeaderW", HeaderW);
    if (HeaderH > 0)
        lHwnd->setProperty("HeaderH", HeaderH);
    if (!vData.isEmpty())
        lHwnd->setProperty("vData", vb::CLng(vData));
    return true;
}

void cDragMagnetic::WindowMessage(bool, bool&, qint32&, QWidget* lHwnd, int uMsg, qint32 wParam, qint32 lParam,
                                  qint32&)
{
    switch (uMsg) {
    case hook::WM_LBUTTONDOWN: {
        const int headerW = lHwnd->property("HeaderW").toInt();
        const int headerH = lHwnd->property("HeaderH").toInt();
        bool arrastrar = headerW < 1 || headerH < 1;
        if (!arrastrar)
            arrastrar = LoWord(lParam) <= headerW && HiWord(lParam) <= headerH;
        if (arrastrar) {
            m_dragging = true;
            UndockWindow(lHwnd);
        }
        break;
    }
    case hook::WM_MOUSEMOVE:
        // An exact comparison: a wParam with any further bit set does not move the widget.
        if (wParam == hook::MK_LBUTTON && m_dragging)
            DragWindow(lHwnd);
        break;
    case hook::WM_LBUTTONUP:
        if (m_dragging) {
            // Docked before the flag is cleared, so a handler called directly by EndDrag still
            // finds Dragging() true.
            DockWindow(lHwnd);
            m_dragging = false;
        }
        break;
    default: break;
    }
}

void cDragMagnetic::UndockWindow(QWidget* h)
{
    if (!m_cursorPuesto) {
        QGuiApplication::setOverrideCursor(Qt::SizeAllCursor);
        m_cursorPuesto = true;
    }
    m_agarre = QPoint();
    m_presion = QPoint();
    m_padre = h->parentWidget();
    m_datos = QString::number(h->property("vData").toInt());
    // Position, size and flags are read before setParent, which replaces the flags and moves the
    // widget.
    const QPoint origen = h->mapToGlobal(QPoint(0, 0));
    m_agarre = QCursor::pos() - origen;
    const QSize tam = h->size();
    m_banderas = h->windowFlags();
    // Out of its parent: a borderless window of its own, half transparent, at the same
    // place on the screen.
    h->hide();
    h->setParent(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    h->setGeometry(QRect(origen, tam));
    h->setWindowOpacity(128.0 / 255.0);
    h->show();
    // The widget keeps the pointer until the release, wherever the pointer goes.
    h->grabMouse();
    m_presion = QCursor::pos();
}

void cDragMagnetic::DragWindow(QWidget* h)
{
    if (!m_padre)
        return;
    const QPoint P = m_padre->mapToGlobal(QPoint(0, 0));
    const int PW = m_padre->width();
    const int PH = m_padre->height();
    const RectPantalla r = RectanguloVentana(h);
    const int W = r.right - r.left;
    const int H = r.bottom - r.top;
    const QPoint C = QCursor::pos();
    // Keeps the grabbed spot under the pointer: grabbed 10 pixels in, with the pointer at 350, the
    // left edge goes to 340.
    const int L0 = C.x() - m_agarre.x();
    const int T0 = C.y() - m_agarre.y();
    const int R0 = L0 + W;
    const int B0 = T0 + H;
    const int nivel = m_magneticLevel;
    int X = L0;
    int Y = T0;
    if (MagneticControls) {
        // Each test looks at the unsnapped position: a later widget's snap wins.
        for (const QPointer<QWidget>& otro : std::as_const(m_controles)) {
            // Deleted widgets leave a null entry. The dragged one is skipped too, or it would snap
            // to its own present place and small moves would be lost.
            if (!otro || otro == h)
                continue;
            const RectPantalla O = RectanguloVentana(otro);
            // The first edge pair near enough decides for this widget. With a level of 10 and a
            // width of 120, a right edge at 295 close to a left edge at 300 gives X = 300 - 120 =
            // 180.
            if (qAbs(O.left - L0) < nivel)
                X = O.left;
            else if (qAbs(O.right - L0) < nivel)
                X = O.right;
            else if (qAbs(O.left - R0) < nivel)
                X = O.left - W;
            else if (qAbs(O.right - R0) < nivel)
                X = O.right - W;
            // Tested apart from X, so edges line up even when the widgets are far apart on the
            // other axis.
            if (qAbs(O.top - T0) < nivel)
                Y = O.top;
            else if (qAbs(O.bottom - T0) < nivel)
                Y = O.bottom;
            else if (qAbs(O.top - B0) < nivel)
                Y = O.top - H;
            else if (qAbs(O.bottom - B0) < nivel)
                Y = O.bottom - H;
        }
    }
    if (OnlyWorkArea) {
        // These tests use the unsnapped position as well. In a parent from 100 to 500, a widget
        // 120 wide with its left at 395 would end at 515, so X becomes 380.
        if (P.x() >= L0)
            X = P.x();
        else if (P.x() + PW < L0 + W)
            X = P.x() + PW - W;
        if (P.y() >= T0)
            Y = P.y();
        else if (P.y() + PH < T0 + H)
            Y = P.y() + PH - H;
    } else if (MagneticParent) {
        if (qAbs(P.x() - L0) < nivel)
            X = P.x();
        else if (qAbs(P.x() + PW - R0) < nivel)
            X = P.x() + PW - W;
        if (qAbs(P.y() - T0) < nivel)
            Y = P.y();
        else if (qAbs(P.y() + PH - B0) < nivel)
            Y = P.y() + PH - H;
    }
    // Held still until the pointer leaves the square around the press, unless it snaps.
    if (qAbs(m_presion.y() - C.y()) <= nivel && qAbs(m_presion.x() - C.x()) <= nivel && X == L0 && Y == T0 &&
        MagneticControls)
        return;
    h->move(X, Y);
    emit Dragin(h, m_datos, X - P.x(), Y - P.y());
}

void cDragMagnetic::DockWindow(QWidget* h)
{
    const QPoint P = m_padre ? m_padre->mapToGlobal(QPoint(0, 0)) : QPoint();
    // Measured while the widget is still a window: setParent moves and hides it, so the geometry
    // has to be set again and the widget shown.
    const RectPantalla r = RectanguloVentana(h);
    h->releaseMouse();
    h->hide();
    // Back into the parent with its own flags, where it was released.
    h->setParent(m_padre, m_banderas);
    h->setWindowOpacity(1.0);
    h->setGeometry(r.left - P.x(), r.top - P.y(), r.right - r.left, r.bottom - r.top);
    h->show();
    if (m_cursorPuesto) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorPuesto = false;
    }
    emit EndDrag(h, m_datos, r.left - P.x(), r.top - P.y());
}
