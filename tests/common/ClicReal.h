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

#include <QCoreApplication>
#include <QGuiApplication>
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

// A left click at the screen point `global`.
inline bool ClicEn(QPoint global)
{
    return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// A left click at `punto` of `w` (its centre when not given), in the widget's coordinates.
inline bool Clic(QWidget* w, QPoint punto = QPoint(-1, -1))
{
    if (!w || !w->isVisible())
        return false;
    if (punto == QPoint(-1, -1))
        punto = w->rect().center();
    return ClicEn(w->mapToGlobal(punto));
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

}  // namespace ClicReal

#define TEBRIN_CON_CLICS_REALES()                                                                    \
    do {                                                                                             \
        if (!ClicReal::Disponible())                                                                 \
            QSKIP("xdotool no esta instalado: la prueba da sus clics por el sistema de ventanas"); \
    } while (0)
