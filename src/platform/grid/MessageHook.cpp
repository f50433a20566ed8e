/*
 * Turns Qt events into Windows-style messages and passes the watched ones to an owner's handler,
 * before or after the widget's own handling. ssc_Subclass creates a shared record per widget,
 * stores it in the engine's hash and gives it to an event filter parented to the widget. The
 * filter asks TraducirEvento for messages, checks them against the record's two tables and calls
 * the handler. A widget must be hooked before messages can be added to its tables. Releasing
 * removes the hash entry at once, but a filter still running keeps the record and detaches itself
 * when it ends. SendMessage works the other way, turning scroll requests into widget actions.
 */
#include "MessageHook.h"

#include "FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Teclas.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace hook {

// =================================================================================
// Events as messages
// =================================================================================
namespace {

// Each half is cut to 16 bits before joining, so a negative coordinate cannot spill into the other
// half: bajo 10 and alto -1 give 0xFFFF000A.
qint32 empaquetar(int bajo, int alto)
{
    return qint32((quint32(quint16(qint16(alto))) << 16) | quint32(quint16(qint16(bajo))));
}

qint32 teclasRaton(Qt::MouseButtons botones, Qt::KeyboardModifiers mods)
{
    qint32 w = 0;
    if (botones & Qt::LeftButton)
        w |= MK_LBUTTON;
    if (botones & Qt::RightButton)
        w |= MK_RBUTTON;
    if (botones & Qt::MiddleButton)
        w |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        w |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        w |= MK_CONTROL;
    return w;
}

}  // namespace

// Returns an empty list for objects that are not widgets and for events with no message here,
// which the filter takes as "let it through". The order of the list is the order in which the
// handler is called.
QList<Mensaje> TraducirEvento(QObject* destino, QEvent* evento)
{
    QList<Mensaje> res;
    auto* w = qobject_cast<QWidget*>(destino);
    if (!w)
        return res;
    switch (evento->type()) {
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(evento);
        // A purely horizontal turn has y equal to 0, so the x delta is used instead and still
        // gives a wheel message.
        int delta = e->angleDelta().y();
        if (delta == 0)
            delta = e->angleDelta().x();
        const QPoint g = e->globalPosition().toPoint();
        // The delta goes in the high word, so its sign becomes the sign of wParam: -120 with the
        // left button held gives 0xFF880001, a negative number. The position is in screen
        // coordinates, unlike that of the other mouse messages.
        res.append({WM_MOUSEWHEEL,
                    qint32((quint32(quint16(qint16(qBound(-32768, delta, 32767)))) << 16)
                           | quint32(teclasRaton(e->buttons(), e->modifiers()))),
                    empaquetar(g.x(), g.y())});
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(evento);
        // Coordinates in the hooked window: a scroll area's viewport reports its own.
        QPoint p = e->position().toPoint();
        // Without this mapping the handler would get viewport coordinates together with the scroll
        // area's handle, and the two differ by the viewport's offset inside the area.
        if (auto* padre = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
            padre && padre->viewport() == w)
            p = w->mapTo(padre, p);
        const qint32 l = empaquetar(p.x(), p.y());
        const bool presion = evento->type() == QEvent::MouseButtonPress;
        const bool doble = evento->type() == QEvent::MouseButtonDblClick;
        const qint32 teclas = teclasRaton(e->buttons(), e->modifiers());
        int msg = WM_MOUSEMOVE;
        if (evento->type() != QEvent::MouseMove) {
            switch (e->button()) {
            case Qt::LeftButton: msg = doble ? WM_LBUTTONDBLCLK : presion ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
            // Right and middle buttons have no double-click number in the tables, so their second
            // press is reported as another button down.
            case Qt::RightButton: msg = (presion || doble) ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
            case Qt::MiddleButton: msg = (presion || doble) ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
            default: return res;
            }
        }
        res.append({msg, teclas, l});
        break;
    }
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(evento);
        res.append({WM_KEYDOWN, ui::KeyCodeDe(e->key()), 1});
        // Only the first UTF-16 unit of the text is sent. Pressing A with Shift gives WM_KEYDOWN
        // and then WM_CHAR with 65; a key without text gives WM_KEYDOWN alone.
        if (!e->text().isEmpty())
            res.append({WM_CHAR, qint32(e->text().at(0).unicode()), 1});
        break;
    }
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(evento);
        res.append({WM_KEYUP, ui::KeyCodeDe(e->key()), 1});
        break;
    }
    case QEvent::FocusIn: res.append({WM_SETFOCUS, 0, 0}); break;
    case QEvent::FocusOut: res.append({WM_KILLFOCUS, 0, 0}); break;
    case QEvent::Move: res.append({WM_MOVE, 0, empaquetar(w->x(), w->y())}); break;
    case QEvent::Resize: {
        auto* e = static_cast<QResizeEvent*>(evento);
        res.append({WM_SIZE, 0, empaquetar(e->size().width(), e->size().height())});
        break;
    }
    case QEvent::Paint: res.append({WM_PAINT, 0, 0}); break;
    case QEvent::Close: res.append({WM_CLOSE, 0, 0}); break;
    case QEvent::Show: res.append({WM_SHOWWINDOW, 1, 0}); break;
    case QEvent::Hide: res.append({WM_SHOWWINDOW, 0, 0}); break;
    default: break;
    }
    return res;
}

qint32 SendMessage(QWidget* ventana, int uMsg, qint32 wParam, qint32 lParam)
{
    Q_UNUSED(lParam);
    if (!ventana || (uMsg != WM_VSCROLL && uMsg != WM_HSCROLL))
        return 0;
    const bool vertical = uMsg == WM_VSCROLL;
    // The grid is tested before the general scroll area case, so its own Desplazar does the
    // scrolling and receives wParam whole.
    if (auto* grid = qobject_cast<FlexGrid*>(ventana)) {
        grid->Desplazar(vertical, wParam);
        return 0;
    }
    // A scroll bar given directly is moved along its own axis, whichever of the two messages was
    // sent; the message only selects a bar when the target is a scroll area.
    QScrollBar* barra = qobject_cast<QScrollBar*>(ventana);
    if (!barra) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(ventana))
            barra = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    }
    if (!barra)
        return 0;
    // The request is in the low word; the high word is ignored. The slider actions use the bar's
    // own step sizes and stay within its range.
    switch (wParam & 0xFFFF) {
    case SB_LINEUP: barra->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case SB_LINEDOWN: barra->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case SB_PAGEUP: barra->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case SB_PAGEDOWN: barra->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    default: break;
    }
    return 0;
}

QString ClaseVentana(const QWidget* ventana)
{
    if (!ventana)
        return {};
    if (qobject_cast<const FlexGrid*>(ventana))
        return QStringLiteral("MSFlexGridWndClass");
    if (auto* barra = qobject_cast<const QScrollBar*>(ventana))
        return barra->orientation() == Qt::Vertical ? QStringLiteral("ThunderVScrollBar")
                                                    : QStringLiteral("ThunderHScrollBar");
    // The name comes from the meta-object, so a class without Q_OBJECT reports the name of its
    // nearest base that has it.
    return QString::fromLatin1(ventana->metaObject()->className());
}

// =================================================================================
// The engine
// =================================================================================
struct MessageHook::Registro {
    QWidget* id = nullptr;            // the window's handle; kept after it is destroyed
    // Becomes null when the widget is destroyed, whereas id keeps the old address for the
    // handler's calls.
    QPointer<QWidget> ventana;
    QList<QPointer<QObject>> objetos;  // the window and, for a scroll area, its viewport
    QPointer<QObject> filtro;
    // Shared so that a call in progress can hold its own reference after the record has dropped
    // this one.
    std::shared_ptr<Handler> handler;
    // Number of filter calls running for this window, nested ones included; the filter is detached
    // only when it is back to 0.
    int depth = 0;
    int release = 0;  // 0 none, 1 released by the owner, 2 the window was destroyed
    // Passed to the handler by reference, so what the handler writes here is kept for the next
    // message.
    qint32 userValue = 0;
    bool unicode = false;
    // False once the filter is detached or the window is destroyed. A release still waiting for a
    // message to end has release set to 1 while this stays true.
    bool vivo = true;
    // Set while the filter sends the event on to the window itself, so that the filter lets it
    // pass the second time.
    bool reenviando = false;
    Tabla antes;
    Tabla despues;
};

// The event filter of one hooked window: the record's routine.
class MessageHook::Filtro : public QObject {
public:
    Filtro(std::shared_ptr<Registro> r, QObject* padre) : QObject(padre), m_r(std::move(r)) {}

    bool eventFilter(QObject* destino, QEvent* evento) override
    {
        std::shared_ptr<Registro> r = m_r;  // the record outlives this call
        // Without the reenviando test the event sent on below would come back here and recurse
        // without end. Other events that reach the window during that time pass without messages
        // too.
        if (!r->vivo || r->reenviando)
            return false;
        if (r->antes.cuenta == 0 && r->despues.cuenta == 0)
            return false;
        // Mouse and wheel messages of a scroll area come from its viewport only; the
        // same event reaching the area itself by propagation is not a second message.
        if (destino == r->ventana && esDeRaton(evento)) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(r->ventana.data()); area && area->viewport())
                return false;
        }
        const QList<Mensaje> mensajes = TraducirEvento(destino, evento);
        if (mensajes.isEmpty())
            return false;

        // A handler may cause further events on the same window, which enter this function again
        // and raise the count further.
        ++r->depth;
        std::shared_ptr<Handler> handler = r->handler;
        bool comido = false;
        for (const Mensaje& m : mensajes) {
            // The handler may have released or destroyed the window during the previous message,
            // and then the remaining ones are dropped.
            if (!r->vivo || r->release)
                break;
            if (r->antes.coincide(m.uMsg) && handler && *handler) {
                bool handled = false;
                qint32 resultado = 0;
                (*handler)(true, handled, resultado, r->id, m.uMsg, m.wParam, m.lParam, r->userValue);
                // One handled message blocks the whole Qt event: if WM_KEYDOWN is handled, the
                // WM_CHAR of the same key press is not offered and the widget never sees the key.
                if (handled) {
                    comido = true;
                    break;
                }
            }
        }
        if (!comido && r->vivo && !r->release) {
            // The list is built before the window runs, so the event is sent on by hand only if
            // some message is watched afterwards. Otherwise returning false lets Qt deliver it
            // normally.
            QList<Mensaje> despues;
            for (const Mensaje& m : mensajes)
                if (r->despues.coincide(m.uMsg))
                    despues.append(m);
            if (!despues.isEmpty()) {
                // The window's own handling first, then the owner's after call.
                r->reenviando = true;
                // The window may release its hook or be destroyed inside this call. The code after
                // it therefore uses locals and the shared record, not members of the filter.
                const bool resultadoVentana = QCoreApplication::sendEvent(destino, evento);
                r->reenviando = false;
                // The window has already had the event, so it is accepted and reported as
                // consumed; otherwise Qt could deliver it again or pass it on to the parent.
                evento->setAccepted(true);
                comido = true;
                for (const Mensaje& m : despues) {
                    if (!r->vivo || r->release || !handler || !*handler)
                        break;
                    bool handled = false;
                    // The handler sees 1 if the window processed the event and 0 if not. What it
                    // writes to either variable is not used after the call.
                    qint32 resultado = resultadoVentana ? 1 : 0;
                    (*handler)(false, handled, resultado, r->id, m.uMsg, m.wParam, m.lParam, r->userValue);
                }
            }
        }
        // With a release asked for at depth 2, the inner call ends at depth 1 and does nothing,
        // and the outer one reaches 0 and detaches. A destroyed window has vivo false and needs no
        // detaching.
        --r->depth;
        if (r->depth == 0 && r->release && r->vivo)
            Desenganchar(*r, false);  // this filter is still running: delete it later
        return comido;
    }

    static bool esDeRaton(QEvent* e)
    {
        switch (e->type()) {
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: return true;
        default: return false;
        }
    }

    // Takes the filter off the window: the window handles its messages alone again.
    static void Desenganchar(Registro& r, bool borrarYa)
    {
        // Cleared first, so a filter call that still arrives before a delayed deletion returns at
        // once.
        r.vivo = false;
        r.handler.reset();
        for (const QPointer<QObject>& o : std::as_const(r.objetos))
            if (o && r.filtro)
                o->removeEventFilter(r.filtro);
        r.objetos.clear();
        if (r.filtro) {
            // Immediate deletion is only for callers outside the filter. Inside eventFilter it
            // would destroy the object whose method is running, so deleteLater leaves it to the
            // event loop.
            if (borrarYa)
                delete r.filtro.data();
            else
                r.filtro->deleteLater();
        }
    }

private:
    std::shared_ptr<Registro> m_r;
};

// A negative count stands for ALL_MESSAGES and matches whatever comes. Slots start at 1, and a
// slot freed by zDelMsg holds 0, a number TraducirEvento does not produce.
bool MessageHook::Tabla::coincide(int uMsg) const
{
    if (cuenta == 0)
        return false;
    if (cuenta < 0)
        return true;
    for (int i = 1; i <= cuenta && i <= MSG_ENTRIES; ++i)
        if (entradas[i] == uMsg)
            return true;
    return false;
}

namespace {

// One reporter serves all engines; the local static is created on first use, so it does not depend
// on the initialization order of other globals.
MessageHook::Reporter& reporterActual()
{
    static MessageHook::Reporter r;
    return r;
}

void reportePorDefecto(const QString& titulo, const QString& texto)
{
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    const QString plataforma = QGuiApplication::platformName();
    // The box needs a widgets application and a platform with a visible screen; otherwise the
    // report stays in the log only.
    if (app && plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal"))
        ui::MsgBox(texto, ui::vbExclamation | ui::vbOKOnly, titulo);
}

}  // namespace

// Passing an empty function brings back the default box, since zReportError tests the reporter
// before calling it.
MessageHook::Reporter MessageHook::setReporter(Reporter reporter)
{
    Reporter anterior = std::move(reporterActual());
    reporterActual() = std::move(reporter);
    return anterior;
}

MessageHook::MessageHook(const QString& claseDueno, Handler handler, bool reportUnknownKey)
    : m_clase(claseDueno), m_handler(std::move(handler)), m_reportarClaveDesconocida(reportUnknownKey)
{
}

MessageHook::~MessageHook()
{
    // The filters belong to the windows, not to the engine, so without this they would go on
    // calling the owner's handler after the owner is gone.
    ssc_UnhookAll();
}

// The key is the address in decimal, so a widget at 0x1000 becomes "h4096". A later widget may get
// the same address, which is why users of the hash also check vivo.
QString MessageHook::clave(const QWidget* w)
{
    return QStringLiteral("h") + QString::number(quintptr(w));
}

// Returns a borrowed pointer owned by the record's shared pointers; callers use it at once and do
// not store it. A stale entry counts as not found.
MessageHook::Registro* MessageHook::zMap_VFunction(const QString& k) const
{
    auto it = m_ventanas.constFind(k);
    if (it == m_ventanas.constEnd() || !it.value()->vivo) {
        if (m_reportarClaveDesconocida)
            zReportError(QStringLiteral("zMap_VFunction"),
                         QStringLiteral("Thunk type for ID of ") + k + QStringLiteral(" does not exist"));
        return nullptr;
    }
    return it.value().get();
}

void MessageHook::zReportError(const QString& rutina, const QString& mensaje) const
{
    // The log first, then the box.
    qWarning().noquote() << m_clase + QLatin1Char('.') + rutina + QStringLiteral(": ") + mensaje;
    const QString titulo = QStringLiteral("Error in ") + m_clase + QLatin1Char('.') + rutina;
    const QString texto = mensaje + QLatin1Char('.');
    // A reporter set by the caller replaces only the box; the log line above is written in both
    // cases.
    if (reporterActual())
        reporterActual()(titulo, texto);
    else
        reportePorDefecto(titulo, texto);
}

// An engine hooks a window at most once, but several engines may hook the same one, each with its
// own filter. Qt then calls the filter installed last first. Both message tables start empty, so
// nothing reaches the handler until ssc_WatchMsg is called.
bool MessageHook::ssc_Subclass(QWidget* lHwnd, qint32 lParamUser, bool bUnicode)
{
    const QString rutina = QStringLiteral("ssc_Subclass");
    if (!lHwnd) {
        zReportError(rutina, QStringLiteral("Invalid window handle"));
        return false;
    }
    if (!m_handler) {
        zReportError(rutina, QStringLiteral("Callback method not found"));
        return false;
    }
    const QString k = clave(lHwnd);
    if (auto it = m_ventanas.find(k); it != m_ventanas.end()) {
        if (it.value()->vivo) {
            zReportError(rutina, QStringLiteral("Window handle is already subclassed"));
            return false;
        }
        // A stale entry of a window destroyed earlier at the same address.
        m_ventanas.erase(it);
    }
    auto r = std::make_shared<Registro>();
    r->id = lHwnd;
    r->ventana = lHwnd;
    r->userValue = lParamUser;
    r->unicode = bUnicode;
    r->handler = std::make_shared<Handler>(m_handler);
    // The window is the filter's parent, so Qt deletes the filter with the window if it is never
    // unhooked.
    auto* filtro = new Filtro(r, lHwnd);
    r->filtro = filtro;
    r->objetos.append(lHwnd);
    lHwnd->installEventFilter(filtro);
    // Qt delivers a scroll area's mouse and wheel events to its viewport, so the filter has to sit
    // there as well.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(lHwnd); area && area->viewport()) {
        r->objetos.append(area->viewport());
        area->viewport()->installEventFilter(filtro);
    }
    // The window's destruction releases its record by itself.
    std::weak_ptr<Registro> debil = r;
    // The connection outlives an unhook. The weak pointer avoids keeping the record alive through
    // it, and after a release the lock fails or vivo is false.
    QObject::connect(lHwnd, &QObject::destroyed, [debil]() {
        std::shared_ptr<Registro> reg = debil.lock();
        if (!reg || !reg->vivo)
            return;
        std::shared_ptr<Handler> handler = reg->handler;
        // WM_DESTROY comes from here and not from a Qt event, so only the before table is
        // consulted. The widget's derived destructors have already run, so the handler should use
        // the window pointer only as an identity.
        if (reg->antes.coincide(WM_DESTROY) && handler && *handler) {
            bool handled = false;
            qint32 resultado = 0;
            (*handler)(true, handled, resultado, reg->id, WM_DESTROY, 0, 0, reg->userValue);
        }
        reg->release = 2;
        reg->vivo = false;
        reg->handler.reset();
        reg->objetos.clear();
    });
    m_ventanas.insert(k, r);
    return true;
}

void MessageHook::zAddMsg(Tabla& tabla, int uMsg)
{
    if (uMsg == ALL_MESSAGES) {
        tabla.cuenta = ALL_MESSAGES;
        return;
    }
    // Slot 0 is not used, so the array's MSG_ENTRIES + 1 elements hold entries 1 to 32 and the
    // append below cannot pass the last one.
    if (tabla.cuenta >= MSG_ENTRIES) {
        zReportError(QStringLiteral("zAddMsg"),
                     QStringLiteral("Message table overflow. Either increase the value of Const "
                                    "MSG_ENTRIES or use ALL_MESSAGES instead of specific message values"));
        return;
    }
    for (int i = 1; i <= tabla.cuenta; ++i) {
        // Slots freed by zDelMsg are filled before the table grows: with entries 0 and 513, adding
        // 512 gives 512 and 513 and the count stays 2.
        if (tabla.entradas[i] == 0) {
            tabla.entradas[i] = uMsg;
            return;
        }
        if (tabla.entradas[i] == uMsg)
            return;
    }
    // The count is -1 while ALL_MESSAGES is set; qMax turns that into 0 so that the index starts
    // at 1.
    const int n = qMax(tabla.cuenta, 0) + 1;
    tabla.entradas[n] = uMsg;
    tabla.cuenta = n;
}

void MessageHook::zDelMsg(Tabla& tabla, int uMsg)
{
    if (uMsg == ALL_MESSAGES) {
        tabla.cuenta = 0;
        return;
    }
    for (int i = 1; i <= tabla.cuenta; ++i) {
        if (tabla.entradas[i] == uMsg) {
            // The slot is emptied without moving the others or lowering the count, so the
            // remaining entries keep their positions.
            tabla.entradas[i] = 0;
            return;
        }
    }
    // The number is reported in hexadecimal: 522 appears as "Message &H20A not found in table".
    zReportError(QStringLiteral("zDelMsg"), QStringLiteral("Message &H")
                                                + QString::number(quint32(uMsg), 16).toUpper()
                                                + QStringLiteral(" not found in table"));
}

void MessageHook::ssc_WatchMsg(QWidget* lHwnd, int uMsg, int When)
{
    Registro* r = zMap_VFunction(clave(lHwnd));
    if (!r)
        return;
    // When is a bit mask, so MSG_BEFORE_AND_AFTER, which is 3, passes both tests and changes both
    // tables.
    if (When & MSG_BEFORE)
        zAddMsg(r->antes, uMsg);
    if (When & MSG_AFTER)
        zAddMsg(r->despues, uMsg);
}

void MessageHook::ssc_UnwatchMsg(QWidget* lHwnd, int uMsg, int When)
{
    Registro* r = zMap_VFunction(clave(lHwnd));
    if (!r)
        return;
    if (When & MSG_BEFORE)
        zDelMsg(r->antes, uMsg);
    if (When & MSG_AFTER)
        zDelMsg(r->despues, uMsg);
}

void MessageHook::zReleaseOne(const QString& k)
{
    auto it = m_ventanas.find(k);
    if (it == m_ventanas.end())
        return;
    // This copy keeps the record alive after its hash entry is erased. The window counts as not
    // hooked from then on, even if its filter has yet to detach.
    std::shared_ptr<Registro> r = it.value();
    m_ventanas.erase(it);
    if (!r->vivo)
        return;  // the window released itself when it was destroyed
    r->release = 1;
    // Empty tables make the filter let later events through while a delayed release is waiting.
    r->antes.cuenta = 0;
    r->despues.cuenta = 0;
    // Inside one of the window's messages the routine finishes the release itself.
    if (r->depth == 0)
        Filtro::Desenganchar(*r, true);
}

void MessageHook::ssc_Unhook(QWidget* lHwnd)
{
    zReleaseOne(clave(lHwnd));
}

void MessageHook::ssc_UnhookAll()
{
    // The keys are copied first because zReleaseOne erases from the hash. QHash has no fixed
    // order, so windows must not depend on being released in a certain sequence.
    const QStringList claves = m_ventanas.keys();
    for (auto it = claves.crbegin(); it != claves.crend(); ++it)
        zReleaseOne(*it);
}

qint32 MessageHook::ssc_UserValue(QWidget* lHwnd)
{
    // Looks in the hash directly, so a window that is not hooked gives 0 without a report, while
    // the setter goes through zMap_VFunction and may report it.
    auto it = m_ventanas.constFind(clave(lHwnd));
    if (it == m_ventanas.constEnd() || !it.value()->vivo)
        return 0;
    return it.value()->userValue;
}

void MessageHook::setSsc_UserValue(QWidget* lHwnd, qint32 valor)
{
    if (Registro* r = zMap_VFunction(clave(lHwnd)))
        r->userValue = valor;
}

bool MessageHook::EstaEnganchada(QWidget* lHwnd) const
{
    auto it = m_ventanas.constFind(clave(lHwnd));
    return it != m_ventanas.constEnd() && it.value()->vivo;
}

int MessageHook::CuentaTabla(QWidget* lHwnd, When tabla) const
{
    auto it = m_ventanas.constFind(clave(lHwnd));
    if (it == m_ventanas.constEnd())
        return 0;
    // Any value other than MSG_BEFORE selects the after table.
    return (tabla == MSG_BEFORE ? it.value()->antes : it.value()->despues).cuenta;
}

QList<int> MessageHook::EntradasTabla(QWidget* lHwnd, When tabla) const
{
    QList<int> res;
    auto it = m_ventanas.constFind(clave(lHwnd));
    if (it == m_ventanas.constEnd())
        return res;
    const Tabla& t = tabla == MSG_BEFORE ? it.value()->antes : it.value()->despues;
    // Freed slots appear as 0. With ALL_MESSAGES the count is -1, so the loop does not run and the
    // list is empty.
    for (int i = 1; i <= t.cuenta; ++i)
        res.append(t.entradas[i]);
    return res;
}

}  // namespace hook
