#pragma once
// The on-screen keyboard for the text boxes of a station without keyboard: a touch on the
// box opens the program's keyboard (DialogTeclado); what is typed there replaces the box's
// text when the keyboard closes by its "ENTER". Closing it otherwise (Escape, the window's
// close, "Borrar") leaves the box as it was. A masked box types masked.

#include <QString>

class QLineEdit;
class QWidget;

namespace TecladoEnPantalla {

// Opens the keyboard and waits: the text typed, or an empty text when nothing was
// accepted. `oculto` masks what is typed.
QString Escribir(bool oculto = false);

// A touch on `toque` (the box itself when null) writes into `caja`.
void Adjuntar(QLineEdit* caja, QWidget* toque = nullptr);

}  // namespace TecladoEnPantalla
