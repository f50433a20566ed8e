#include "BotonCancelar.h"

#include "platform/ui/Tactil.h"

#include <QDialog>
#include <QKeyEvent>

BotonCancelar::BotonCancelar(QDialog* dialogo) : QPushButton(QStringLiteral("Cancelar"), dialogo)
{
    setObjectName(QStringLiteral("cmdCancelar"));
    setMinimumHeight(ui::kLadoTactil);
    // Qt would make an auto-default button the dialog's default when it is shown, and the
    // dialog would give it a Return meant for no button.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, dialogo, &QDialog::reject);
}

void BotonCancelar::keyPressEvent(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !(evento->modifiers() & ~Qt::KeypadModifier)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(evento);
}
