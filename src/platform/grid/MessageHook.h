#pragma once
// Window-message hooks: an owner object receives chosen messages of any window of this
// program before and/or after the window handles them itself. Windows are Qt widgets;
// their events are translated to the Windows message numbers the owners were written
// against (WM_MOUSEWHEEL, WM_LBUTTONDOWN, ...), and the hook is a Qt event filter.
//
// One engine, embedded by each owner class (clsMW, cDragMagnetic): the owner gives its
// class name (for reports) and its message handler. Every window hooked by an engine is
// released when the engine is destroyed, so a hook lasts exactly as long as its owner.
// A release asked for while one of the window's messages is being handled waits until
// the outermost such message is done. A window destroyed first releases its own record;
// the engine keeps a stale entry that later releases skip without a report.
//
// The engine raises nothing: each failure is written to the log and shown in a box
// titled "Error in <class>.<routine>" (tests capture the reports with setReporter).

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QEvent;

namespace hook {

// Message numbers as the tables hold them.
enum : int {
    WM_NULL = 0,
    WM_DESTROY = 2,
    WM_MOVE = 3,
    WM_SIZE = 5,
    WM_SETFOCUS = 7,
    WM_KILLFOCUS = 8,
    WM_PAINT = 15,
    WM_CLOSE = 16,
    WM_SHOWWINDOW = 24,
    WM_KEYDOWN = 256,
    WM_KEYUP = 257,
    WM_CHAR = 258,
    WM_HSCROLL = 276,
    WM_VSCROLL = 277,
    WM_MOUSEMOVE = 512,
    WM_LBUTTONDOWN = 513,
    WM_LBUTTONUP = 514,
    WM_LBUTTONDBLCLK = 515,
    WM_RBUTTONDOWN = 516,
    WM_RBUTTONUP = 517,
    WM_MBUTTONDOWN = 519,
    WM_MBUTTONUP = 520,
    WM_MOUSEWHEEL = 522,
};
// Scroll requests of WM_VSCROLL / WM_HSCROLL.
enum : int { SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3 };
// Mouse key flags of wParam.
enum : int { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8, MK_MBUTTON = 16 };

constexpr int ALL_MESSAGES = -1;
constexpr int MSG_ENTRIES = 32;
enum When : int { MSG_BEFORE = 1, MSG_AFTER = 2, MSG_BEFORE_AND_AFTER = 3 };

// One message of a window, as the translation of a Qt event gives it.
struct Mensaje {
    int uMsg = WM_NULL;
    qint32 wParam = 0;
    qint32 lParam = 0;
};

// The messages a Qt event stands for (a key press is WM_KEYDOWN and, with text, WM_CHAR).
QList<Mensaje> TraducirEvento(QObject* destino, QEvent* evento);

// Sends one of the messages the program sends itself: WM_VSCROLL / WM_HSCROLL with
// SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN to a scroll area (a grid) or a scroll
// bar; WM_NULL does nothing. Returns 0.
qint32 SendMessage(QWidget* ventana, int uMsg, qint32 wParam, qint32 lParam);

// The window class name of a widget: "MSFlexGridWndClass" for the program's grids,
// "ThunderVScrollBar" / "ThunderHScrollBar" for scroll bars, else the Qt class name.
QString ClaseVentana(const QWidget* ventana);

class MessageHook {
public:
    // The owner's handler: before (true before the window's own handling, false after),
    // handled (before only: true keeps the message from the window), result, window,
    // message, wParam, lParam, and the window's user value.
    using Handler = std::function<void(bool bBefore, bool& bHandled, qint32& lReturn,
                                       QWidget* lHwnd, int uMsg, qint32 wParam,
                                       qint32 lParam, qint32& lParamUser)>;
    // reportUnknownKey: whether a lookup of a window that is not hooked is reported.
    MessageHook(const QString& claseDueno, Handler handler, bool reportUnknownKey = false);
    ~MessageHook();
    MessageHook(const MessageHook&) = delete;
    MessageHook& operator=(const MessageHook&) = delete;

    // Hooks a window; false (after a report) when it cannot be hooked.
    bool ssc_Subclass(QWidget* lHwnd, qint32 lParamUser = 0, bool bUnicode = false);
    // Adds (removes) a message, or ALL_MESSAGES, to the before and/or after table.
    void ssc_WatchMsg(QWidget* lHwnd, int uMsg, int When = MSG_AFTER);
    void ssc_UnwatchMsg(QWidget* lHwnd, int uMsg, int When = MSG_AFTER);
    // Releases one window / every window this engine hooked.
    void ssc_Unhook(QWidget* lHwnd);
    void ssc_UnhookAll();
    // The window's user value; 0 when the window is not hooked.
    qint32 ssc_UserValue(QWidget* lHwnd);
    void setSsc_UserValue(QWidget* lHwnd, qint32 valor);

    // Whether the window is hooked (and not released) by this engine.
    bool EstaEnganchada(QWidget* lHwnd) const;
    // The table of a window as it stands: count (0 none, -1 all) and entries 1..count.
    int CuentaTabla(QWidget* lHwnd, When tabla) const;
    QList<int> EntradasTabla(QWidget* lHwnd, When tabla) const;

    // Where reports go: title ("Error in clsMW.ssc_Subclass") and text (message + ".").
    // The default writes to the log and shows an exclamation box. Returns the previous.
    using Reporter = std::function<void(const QString& titulo, const QString& texto)>;
    static Reporter setReporter(Reporter reporter);

private:
    struct Tabla {
        int cuenta = 0;
        int entradas[MSG_ENTRIES + 1] = {};
        bool coincide(int uMsg) const;
    };
    struct Registro;
    class Filtro;
    friend class Filtro;

    static QString clave(const QWidget* w);
    Registro* zMap_VFunction(const QString& clave) const;
    void zAddMsg(Tabla& tabla, int uMsg);
    void zDelMsg(Tabla& tabla, int uMsg);
    void zReleaseOne(const QString& clave);
    void zReportError(const QString& rutina, const QString& mensaje) const;

    QString m_clase;
    Handler m_handler;
    bool m_reportarClaveDesconocida;
    QHash<QString, std::shared_ptr<Registro>> m_ventanas;
};

}  // namespace hook
