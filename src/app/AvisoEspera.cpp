#include "AvisoEspera.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "platform/ado/Connection.h"

namespace AvisoEspera {

namespace {

QPointer<QLabel> sAviso;
bool sRetiroPendiente = false;

}  // namespace

void Mostrar()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QWidget* ventana = QApplication::activeWindow();
    if (!ventana) return;
    if (!sAviso || sAviso->parentWidget() != ventana) {
        delete sAviso;
        sAviso = new QLabel(kTexto, ventana);
        sAviso->setObjectName(QStringLiteral("lblAvisoEspera"));
        sAviso->setAlignment(Qt::AlignCenter);
        sAviso->setStyleSheet(QStringLiteral(
            "QLabel { background: #FFF4C2; color: black; border: 2px solid #C08000; padding: 18px; "
            "font-size: 16pt; font-weight: bold; }"));
    }
    // On one line where the window has room; a narrower window (a dialog) has it wrapped
    // within its width.
    sAviso->setWordWrap(false);
    sAviso->adjustSize();
    const int maximo = ventana->width() - 16;
    if (sAviso->width() > maximo && maximo > 0) {
        sAviso->setWordWrap(true);
        sAviso->resize(maximo, sAviso->heightForWidth(maximo));
    }
    sAviso->move((ventana->width() - sAviso->width()) / 2, (ventana->height() - sAviso->height()) / 2);
    sAviso->show();
    sAviso->raise();
    // Painted now: the wait runs inside a database call, with no event loop.
    sAviso->repaint();
    if (!sRetiroPendiente) {
        // Runs when the event loop is back, that is, once the wait has ended.
        sRetiroPendiente = true;
        QTimer::singleShot(0, [] {
            sRetiroPendiente = false;
            if (sAviso) sAviso->hide();
        });
    }
}

void Registrar()
{
    ado::Connection::setWaitObserver([](qint64) { Mostrar(); });
}

}  // namespace AvisoEspera
