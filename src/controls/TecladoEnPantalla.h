#pragma once
// The on-screen keys for the boxes of a station without keyboard: a touch on a box opens
// the program's keyboard (DialogTeclado) or, on a number box, its large numeric keypad
// (ClaveTactil, unmasked, "," the decimal comma); what is typed there replaces the box's
// text when the keys close by their "ENTER"/"Enter". Closing them otherwise (Escape, the
// window's close, "Borrar", "Cancelar") leaves the box as it was. A masked box types
// masked. Only a touch (a mouse release on the box) opens the keys: typing into the box
// from a keyboard goes on as before.

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace TecladoEnPantalla {

enum class Teclas { Texto, Numero };

// Opens the keyboard and waits: the text typed, or an empty text when nothing was
// accepted. `oculto` masks what is typed; the keyboard starts with `inicial` to edit.
QString Escribir(bool oculto = false, const QString& inicial = {});

// Opens the numeric keypad and waits: the number typed, or an empty text when nothing
// was accepted. `pregunta` is shown over the number.
QString EscribirNumero(const QString& pregunta = {});

// A touch on `toque` (the box itself when null) writes into `caja` with the keyboard.
// A box already given keys keeps the ones it has.
void Adjuntar(QLineEdit* caja, QWidget* toque = nullptr);

// The same with the numeric keypad.
void AdjuntarNumerico(QLineEdit* caja, QWidget* toque = nullptr);

// The same with the keys `clase` answers at the moment of the touch (for a box whose kind
// changes while the screen is open); `escribir`, when given, takes the accepted text in
// place of the box's own setText (a search box searches it at once).
void Adjuntar(QLineEdit* caja, QWidget* toque, std::function<Teclas()> clase,
              std::function<void(const QString&)> escribir = {});

// Every box of `ventana` a user types into and that has no keys yet: the text boxes and
// the text areas get the keyboard, the boxes of number fields the keypad. The boxes of
// drop-down lists and date fields are left alone (they are picked, not typed), and so are
// the program's captioned and search boxes, which carry their keys themselves.
void AdjuntarCajas(QWidget* ventana);

// A box that acts on Enter (a number looked up, a grid cell confirmed) gets an Enter
// after the text the keys accepted, as if the user had typed the text and Enter.
void EnterAlAceptar(QLineEdit* caja);

// A window with this property set brings its own on-screen keys: the program gives its
// boxes none.
inline constexpr char kTeclasPropias[] = "teclasPropias";

// Once for the whole program (again is harmless): every window, when it shows, gets the
// keys of AdjuntarCajas, unless it brings its own (kTeclasPropias, a numeric keypad of
// its own, the keyboard itself).
void InstalarEnPrograma();

}  // namespace TecladoEnPantalla
