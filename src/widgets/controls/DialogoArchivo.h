#pragma once
// Qt's own file dialog (the same on every desktop) for a station without keyboard or
// mouse: its buttons, boxes and list rows finger-sized, its boxes typing on the program's
// keyboard at a touch.

#include <QString>

class QFileDialog;
class QWidget;

namespace DialogoArchivo {

// Makes a file dialog finger-sized and gives its boxes the program's keyboard.
void HacerTactil(QFileDialog& dialogo);

// An existing file picked in the dialog (title `titulo`, opening in `carpeta`, filters
// `filtro` as "Nombre (*.ext);;..."); an empty text when the user cancelled.
QString Abrir(QWidget* padre, const QString& titulo, const QString& carpeta, const QString& filtro);

}  // namespace DialogoArchivo
