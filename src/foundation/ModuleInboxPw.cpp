#include "ModuleInboxPw.h"

#include "platform/ui/CajaTexto.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ModuleInboxPw {

namespace {
// The masking character, kept between arming and firing.
int gCaracterMascara = 0;
// The armed timer: arming again on the same screen replaces it.
QPointer<QTimer> gTemporizador;

void EnmascararCajaAbierta()
{
    const QString titulo = ui::TituloAplicacion();
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        auto* dialogo = qobject_cast<QDialog*>(ventana);
        if (!dialogo || !dialogo->isVisible() || dialogo->windowTitle() != titulo)
            continue;
        for (QLineEdit* caja : dialogo->findChildren<QLineEdit*>()) {
            if (caja->text().isEmpty()) {
                ui::EstablecerCaracterClave(caja, QChar(gCaracterMascara));
                return;
            }
        }
    }
}
}  // namespace

void EnmascararInputBox(QWidget* frm, const QString& caracter)
{
    gCaracterMascara = vb::Asc(caracter);
    if (gTemporizador)
        gTemporizador->deleteLater();
    QObject* dueno = frm ? static_cast<QObject*>(frm) : static_cast<QObject*>(qApp);
    auto* t = new QTimer(dueno);
    t->setSingleShot(true);
    t->setInterval(100);
    QObject::connect(t, &QTimer::timeout, t, [t] {
        EnmascararCajaAbierta();
        t->deleteLater();
    });
    gTemporizador = t;
    t->start();
}

}  // namespace ModuleInboxPw
