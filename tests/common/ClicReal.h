#pragma once
// Clicks and keys given through the window system, as a user's reach the program: the
// pointer moves to the widget's point on the screen and the X server delivers the press
// and the release to whatever window lies there, with the window manager's activation,
// focus changes, pop-up grabs and the program's modal blocking on the way (QTest's clicks
// go straight to the widget and skip all of these). Only inside a test function run under
// the window manager (TEBRIN_CON_GESTOR_DE_VENTANAS); xdotool does the clicking.
//   TEBRIN_CON_GESTOR_DE_VENTANAS();
//   TEBRIN_CON_CLICS_REALES();
//   QVERIFY(ClicReal::Clic(boton));
// A check that something did not happen after a click first waits for a sign that the click
// arrived (ClicReal::Recibidos, or what the click does at once).

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace ClicReal {

// Whether clicks can be given here: on a real display, with xdotool installed.
inline bool Disponible()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Runs xdotool with `argumentos` and lets the program take what the display sends back.
inline bool Xdotool(const QStringList& argumentos)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumentos);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    QTest::qWait(60);
    return true;
}

// `veces` left clicks at the screen point `global`, a millisecond apart (two: a quick double
// touch). The pointer goes there first, and the clicks follow once the display reports it
// there: xdotool's "mousemove --sync" waits for the pointer to leave the point it stands on,
// which a move to that same point never does, so it is not used.
inline bool ClicEn(QPoint global, int veces = 1)
{
    if (QCursor::pos() != global &&
        (!Xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())}) ||
         !QTest::qWaitFor([global] { return QCursor::pos() == global; }, 5000)))
        return false;
    return Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(veces),
                    QStringLiteral("--delay"), QStringLiteral("1"), QStringLiteral("1")});
}

// `veces` left clicks at `punto` of `w` (its centre when not given), in the widget's coordinates.
inline bool Clic(QWidget* w, QPoint punto = QPoint(-1, -1), int veces = 1)
{
    if (!w || !w->isVisible())
        return false;
    if (punto == QPoint(-1, -1))
        punto = w->rect().center();
    return ClicEn(w->mapToGlobal(punto), veces);
}

// A key pressed and released on the keyboard, by its X name ("Return", "Escape", "a").
inline bool Tecla(const QString& nombre)
{
    return Xdotool({QStringLiteral("key"), nombre});
}

// Text typed on the keyboard into the window that has the focus.
inline bool Escribir(const QString& texto)
{
    return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), texto});
}

// The presses and releases of mouse buttons the display has delivered to the program's
// windows since it was made, wherever they went (a dropped list takes the ones that follow
// the press that dropped it). Clicks not delivered, such as those on a window that a modal
// window blocks or on a window manager's frame, are not counted.
class Recibidos : public QObject {
public:
    Recibidos() { QCoreApplication::instance()->installEventFilter(this); }
    int pulsados = 0;
    int soltados = 0;

protected:
    bool eventFilter(QObject* destino, QEvent* e) override
    {
        // The display's events reach a window first, and only then its widgets.
        if (e->spontaneous() && destino->isWindowType()) {
            if (e->type() == QEvent::MouseButtonPress)
                ++pulsados;
            else if (e->type() == QEvent::MouseButtonRelease)
                ++soltados;
        }
        return false;
    }
};

}  // namespace ClicReal

#define TEBRIN_CON_CLICS_REALES()                                                                    \
    do {                                                                                             \
        if (!ClicReal::Disponible())                                                                 \
            QSKIP("xdotool no esta instalado: la prueba da sus clics por el sistema de ventanas"); \
    } while (0)
