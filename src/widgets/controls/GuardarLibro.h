#pragma once
// Asking where to save a workbook on a station without keyboard: the save dialog is Qt's
// own (the same on every desktop), its name box types on the program's keyboard at a
// touch, and a name given without the workbook's extension gets ".xlsx" (a name ending in
// ".xls" too: workbooks are written as .xlsx whatever the name asked).

#include <QString>

class QWidget;

namespace GuardarLibro {

// Opens the save dialog with the filters `filtro` ("Nombre (*.ext);;..."); the path to
// write, with its extension, or an empty text when the user cancelled.
QString Pedir(QWidget* padre, const QString& filtro);

// The path with the workbook's extension: as it is when it ends in ".xlsx" (in any case),
// with an "x" after ".xls", else with ".xlsx" after it.
QString ConExtension(const QString& ruta);

}  // namespace GuardarLibro
