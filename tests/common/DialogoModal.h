#pragma once
// For tests that call something which shows a modal dialog and waits for it: schedule
// what to do with the dialog first, then make the call.
//   AlAbrirModal<dglMsgBox>([](dglMsgBox* d) { d->OKButton->click(); });
//   bool r = ModuleMsg::MsgPregunta("...");
// The action runs once, on the first visible modal widget of the given class (any modal
// widget for QWidget); after `esperaMs` without one it gives up. A dialog the action left
// open is closed 15 s later, so that a failed check cannot hang the test program.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Watches one showing of a dialog: it goes when the dialog hides.
class CierreDeDialogo : public QObject {
public:
    explicit CierreDeDialogo(QWidget* dialogo) : QObject(dialogo) { dialogo->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Hide)
            deleteLater();
        return false;
    }
};

template <class T = QWidget>
void AlAbrirModal(std::function<void(T*)> accion, int esperaMs = 5000)
{
    auto* temporizador = new QTimer(qApp);
    auto reloj = std::make_shared<QElapsedTimer>();
    reloj->start();
    QObject::connect(temporizador, &QTimer::timeout, temporizador, [temporizador, reloj, accion, esperaMs] {
        QWidget* modal = QApplication::activeModalWidget();
        T* dialogo = qobject_cast<T*>(modal);
        if (dialogo && dialogo->isVisible()) {
            temporizador->stop();
            temporizador->deleteLater();
            QPointer<T> abierto(dialogo);
            // Gone as soon as the dialog hides: a dialog shown once for the whole program (a
            // message box) shown again later, in another test, is not this showing.
            QPointer<QObject> mismaVez(new CierreDeDialogo(dialogo));
            accion(dialogo);
            // A failed check inside the action must not leave the test waiting forever.
            QTimer::singleShot(15000, qApp, [abierto, mismaVez] {
                if (abierto && mismaVez && abierto->isVisible())
                    abierto->close();
            });
            return;
        }
        if (reloj->elapsed() > esperaMs) {
            temporizador->stop();
            temporizador->deleteLater();
        }
    });
    temporizador->start(10);
}

// The classes of the modal windows that open while `accion` runs (besides `propia`, the
// window acted on), each closed as soon as it is seen so that the action can return.
inline QStringList ModalesAbiertosDurante(QWidget* propia, const std::function<void()>& accion)
{
    QStringList abiertos;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &vigia, [&abiertos, propia] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == propia || !modal->isVisible())
            return;
        abiertos << QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    });
    vigia.start(10);
    accion();
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return abiertos;
}
