/*
 * Turns a Qt file dialog into a touch dialog and runs it to pick one existing file.
 */
#include "DialogoArchivo.h"

#include "TecladoEnPantalla.h"

#include "platform/ui/Tactil.h"

#include <QFileDialog>

namespace DialogoArchivo {

void HacerTactil(QFileDialog& dialogo)
{
    // Must come before the rest: a native dialog has no Qt child widgets to which a style sheet or
    // a keyboard could be applied.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // Everything a finger hits is finger-sized: buttons, boxes, lists and their rows.
    dialogo.setStyleSheet(QStringLiteral("QToolButton, QPushButton { min-width: %1px; min-height: %1px; }"
                                         "QComboBox, QLineEdit { min-height: %1px; }"
                                         "QAbstractItemView::item { min-height: %1px; }")
                              .arg(ui::kLadoTactil));
    TecladoEnPantalla::AdjuntarCajas(&dialogo);
}

QString Abrir(QWidget* padre, const QString& titulo, const QString& carpeta, const QString& filtro)
{
    QFileDialog dialogo(padre, titulo, carpeta, filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    HacerTactil(dialogo);
    // A cancelled dialog and an empty selection both give a null QString, so callers need only
    // test isEmpty().
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().first();
}

}  // namespace DialogoArchivo
