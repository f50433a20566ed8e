#pragma once
// Handing a file to the desktop: the program registered for its type opens it (a
// workbook in the spreadsheet program, a report in the browser). This is the one place
// the program does it, so that tests can put their own opener in and nothing is opened
// while they run. Nothing is reported when the desktop cannot open the file.

#include <QString>
#include <functional>

namespace Escritorio {

using Abridor = std::function<void(const QString& ruta)>;

// Opens the file with the desktop's program for it (QDesktopServices).
void AbrirArchivo(const QString& ruta);
// Installs an opener (an empty one restores the desktop's); returns the previous one.
Abridor EstablecerAbridor(Abridor abridor);

}  // namespace Escritorio
