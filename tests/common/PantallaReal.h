#pragma once
// Activation and focus happen only under a real window manager; offscreen windows never
// see them. A test function that needs them starts with
//   TEBRIN_CON_GESTOR_DE_VENTANAS();
// Run offscreen (as CTest runs it), the macro starts a virtual X display (Xvfb) with
// openbox as its window manager, runs this same test function again in a child process of
// this program on that display, and passes or fails with it. In the child (platform "xcb")
// the macro does nothing and the function's checks run. Without Xvfb or openbox on the
// machine the function is skipped.

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <memory>

namespace PantallaReal {

enum class Resultado { Aqui, Falta, Hecho, Fallo };

// A process ended (and collected) when the holder goes.
struct Proceso {
    std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
    ~Proceso()
    {
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
    }
};

inline Resultado Preparar(const char* clase, const char* funcion, const char* dato, QString& informe)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return Resultado::Aqui;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty()) {
        informe = QStringLiteral("Xvfb u openbox no estan instalados: la prueba necesita un gestor de ventanas");
        return Resultado::Falta;
    }

    // The display picks its own free number and writes it on the descriptor given.
    Proceso x;
    x.p->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray numero;
    QElapsedTimer reloj;
    reloj.start();
    while (!numero.contains('\n') && reloj.elapsed() < 20000 && x.p->state() != QProcess::NotRunning) {
        x.p->waitForReadyRead(200);
        numero += x.p->readAllStandardOutput();
    }
    if (!numero.contains('\n')) {
        informe = QStringLiteral("Xvfb no arranco: ") + QString::fromLocal8Bit(x.p->readAllStandardError());
        return Resultado::Fallo;
    }
    const QString pantalla = QLatin1Char(':') + QString::fromLatin1(numero.trimmed());

    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("DISPLAY"), pantalla);
    Proceso gestor;
    gestor.p->setProcessEnvironment(entorno);
    gestor.p->start(openbox, {});
    if (!gestor.p->waitForStarted(10000)) {
        informe = QStringLiteral("openbox no arranco");
        return Resultado::Fallo;
    }
    QThread::msleep(800);  // the window manager takes the display

    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The X libraries keep allocations of their own to the end: leaks are checked by the
    // offscreen runs of the same code.
    entorno.insert(QStringLiteral("ASAN_OPTIONS"),
                   entorno.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    QString seleccion = QString::fromLatin1(funcion);
    if (dato && *dato)
        seleccion += QLatin1Char(':') + QString::fromUtf8(dato);
    Proceso hijo;
    hijo.p->setProcessEnvironment(entorno);
    hijo.p->setProcessChannelMode(QProcess::MergedChannels);
    hijo.p->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(clase), seleccion});
    if (!hijo.p->waitForFinished(240000)) {
        informe = QStringLiteral("la prueba bajo el gestor de ventanas no termino");
        return Resultado::Fallo;
    }
    informe = QString::fromLocal8Bit(hijo.p->readAll());
    // Passed, and really run: a skip in the child is no pass here.
    const bool paso = hijo.p->exitStatus() == QProcess::NormalExit && hijo.p->exitCode() == 0
        && informe.contains(QStringLiteral("PASS   : %1::%2(").arg(QLatin1String(clase), QLatin1String(funcion)))
        && !informe.contains(QStringLiteral("SKIP   : "));
    return paso ? Resultado::Hecho : Resultado::Fallo;
}

// Shows `w` in front and active, as a menu option or a touch on it does; whatever its
// activation runs has run when this returns true.
inline bool AlFrente(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
    const bool activa = QTest::qWaitForWindowActive(w, 5000);
    QTest::qWait(200);
    return activa;
}

// A screen opened twice as the menu opens it, closed each time by a touch on `salir`:
// each opening has the focus in `primera`, and a Return typed at once leaves it open.
inline void AbreEnSuPrimeraCaja(QWidget* pantalla, QWidget* primera, QWidget* salir)
{
    for (int vez = 1; vez <= 2; ++vez) {
        QVERIFY(AlFrente(pantalla));
        QVERIFY2(QApplication::focusWidget() == primera, qPrintable(QStringLiteral("apertura %1").arg(vez)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(pantalla->isVisible());
        QTest::mouseClick(salir, Qt::LeftButton);
        QTRY_VERIFY(!pantalla->isVisible());
    }
}

}  // namespace PantallaReal

#define TEBRIN_CON_GESTOR_DE_VENTANAS()                                                                     \
    do {                                                                                                    \
        QString informe_;                                                                                   \
        switch (PantallaReal::Preparar(metaObject()->className(), QTest::currentTestFunction(),            \
                                       QTest::currentDataTag(), informe_)) {                               \
        case PantallaReal::Resultado::Aqui: break;                                                          \
        case PantallaReal::Resultado::Falta: QSKIP(qPrintable(informe_));                                   \
        case PantallaReal::Resultado::Hecho: qInfo().noquote() << informe_; return;                         \
        case PantallaReal::Resultado::Fallo: QFAIL(qPrintable(informe_));                                   \
        }                                                                                                   \
    } while (0)
