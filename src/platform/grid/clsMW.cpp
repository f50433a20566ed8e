/*
 * Scrolls hooked grids and scroll bars by one line for each wheel message, whatever the size of
 * the turn. InitMouseWheel hooks a widget, and the engine then calls WindowMessage before the
 * widget handles the wheel itself.
 */
#include "clsMW.h"

clsMW::clsMW()
    : m_hook(QStringLiteral("clsMW"),
             [this](bool bBefore, bool& bHandled, qint32& lReturn, QWidget* lHwnd, int uMsg, qint32 wParam,
                    qint32 lParam, qint32& lParamUser) {
                 WindowMessage(bBefore, bHandled, lReturn, lHwnd, uMsg, wParam, lParam, lParamUser);
             })
{
}

clsMW::~clsMW()
{
    m_hook.ssc_UnhookAll();
}

bool clsMW::InitMouseWheel(QWidget* hWnd)
{
    // The message can be added only once the hook has created the window's record.
    if (m_hook.ssc_Subclass(hWnd, 0, false))
        m_hook.ssc_WatchMsg(hWnd, hook::WM_MOUSEWHEEL, hook::MSG_BEFORE);
    return false;
}

QString clsMW::zWindowClass(QWidget* hWnd) const
{
    return hook::ClaseVentana(hWnd);
}

void clsMW::WindowMessage(bool, bool&, qint32&, QWidget* lHwnd, int uMsg, qint32 wParam, qint32,
                          qint32&)
{
    if (uMsg != hook::WM_MOUSEWHEEL)
        return;
    // One line per wheel message, whatever the size of the turn.
    const qint32 direccion = wParam < 0 ? hook::SB_LINEDOWN : hook::SB_LINEUP;
    // The handled flag is left alone, so the window still receives the wheel event afterwards.
    const QString clase = zWindowClass(lHwnd);
    if (clase == QLatin1String("ThunderHScrollBar") || clase == QLatin1String("ThunderVScrollBar")
        || clase == QLatin1String("MSFlexGridWndClass"))
        hook::SendMessage(lHwnd, hook::WM_VSCROLL, direccion, 0);
}
