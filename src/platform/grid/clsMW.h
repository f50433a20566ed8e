#pragma once
// Mouse-wheel scrolling for grids and scroll bars: every wheel message of a hooked window
// scrolls it by exactly one line, down when the wheel turns toward the user. The routing
// lasts as long as the clsMW object; the window still receives the wheel message itself.

#include "MessageHook.h"

class clsMW {
public:
    clsMW();
    ~clsMW();
    clsMW(const clsMW&) = delete;
    clsMW& operator=(const clsMW&) = delete;

    // Hooks the window's wheel messages. Its result is always false (no caller reads it);
    // a failure is reported by the hook engine ("Window handle is already subclassed").
    bool InitMouseWheel(QWidget* hWnd);
    // The window's class name, as the wheel handler tells grids from scroll bars.
    QString zWindowClass(QWidget* hWnd) const;

    hook::MessageHook& motor() { return m_hook; }

private:
    void WindowMessage(bool bBefore, bool& bHandled, qint32& lReturn, QWidget* lHwnd, int uMsg,
                       qint32 wParam, qint32 lParam, qint32& lParamUser);
    hook::MessageHook m_hook;
};
