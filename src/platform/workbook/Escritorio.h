#pragma once
// Handing a file to the desktop: the program registered for its type opens it (a
// workbook in the spreadsheet program, a report in the browser). This is the one place
// the program does it, so that tests can put their own opener in and nothing is opened
// while they run. The answer says whether a program took the file: false when the
// desktop has no program for its type (no spreadsheet installed) or cannot start one.

#include <QString>
#include <functional>

namespace Escritorio {

// Opens the file; true when a program took it.
using Abridor = std::function<bool(const QString& ruta)>;

// Opens the file with the desktop's program for it (QDesktopServices). An empty path
// opens nothing and is no failure.
bool AbrirArchivo(const QString& ruta);
// Installs an opener (an empty one restores the desktop's); returns the previous one.
Abridor EstablecerAbridor(Abridor abridor);

}  // namespace Escritorio
