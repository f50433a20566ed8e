#pragma once
// The on-screen keys for the boxes of a station without keyboard: a touch on a box opens
// the program's keyboard (DialogTeclado) or, on a number box, its large numeric keypad
// (ClaveTactil, unmasked, "," the decimal comma; a "." typed there on a keyboard stays a
// "."); what is typed there replaces the box's text when the keys close by their
// "ENTER"/"Enter", key by key through the box's own key filter, as a keyboard would type
// it: what the box refuses from a keyboard (a letter in a number box) it refuses from the
// keys, and what typing leaves in the box (a whole amount grouped as it is typed, a "." that
// a number box makes its "," and a free box keeps) the keys leave. Closing them otherwise
// (Escape, the window's close, "Borrar", "Cancelar") leaves the box as it was. A masked box
// types masked. Only a touch (a mouse release on the box) opens the keys: typing into the
// box from a keyboard goes on as before.

#include <QString>
#include <functional>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QWidget;

namespace TecladoEnPantalla {

// The keyboard, the numeric keypad, or the keypad of a whole number (no ",").
enum class Teclas { Texto, Numero, Entero };

// Opens the keyboard and waits: the text typed, or an empty text when nothing was
// accepted (or "ENTER" was pressed on nothing). `oculto` masks what is typed; the keyboard starts with `inicial` to edit.
QString Escribir(bool oculto = false, const QString& inicial = {});

// Opens the numeric keypad and waits: the number typed, or an empty text when nothing
// was accepted. `pregunta` is shown over the number.
QString EscribirNumero(const QString& pregunta = {});

// Replaces the text of `caja` with `texto` as typed on a keyboard over the box's text
// selected whole: each character passes the box's key filter (its KeyPress handler, its
// validator) and what the filter drops is not written; the box and its handlers react to
// each key as to a typed one (a box that rewrites its text does so after every key, a
// handler reading the box's text sees the keys before). The first key taken replaces the
// old text; when the filter takes none (or `texto` is empty) the box keeps its text.
void EscribirEnCaja(QLineEdit* caja, const QString& texto);

// A touch on `toque` (the box itself when null) writes into `caja` with the keyboard.
// A box already given keys keeps the ones it has.
void Adjuntar(QLineEdit* caja, QWidget* toque = nullptr);

// The same with the numeric keypad; its "," only where the box takes `decimales`.
void AdjuntarNumerico(QLineEdit* caja, QWidget* toque = nullptr, bool decimales = true);

// The same with the keys `clase` answers at the moment of the touch (for a box whose kind
// changes while the screen is open); `escribir`, when given, takes the accepted text in
// place of the box's own setText (a search box searches it at once).
void Adjuntar(QLineEdit* caja, QWidget* toque, std::function<Teclas()> clase,
              std::function<void(const QString&)> escribir = {});

// A date field (a date and time field too): a touch opens the finger-sized calendar
// (CalendarioTactil) on its date, and the day picked is its date. A time field: a touch
// opens the keyboard, where the time is written ("13:30", "1330"), and the keyboard's
// "ENTER" gives the field its Return, as on a box. The field's small arrows and pop-up take
// no touch; a keyboard's keys work on it as before.
void AdjuntarFecha(QDateTimeEdit* campo);

// Every box of `ventana` a user types into and that has no keys yet: the text boxes and
// the text areas get the keyboard, the boxes of number fields the keypad, the date and
// time fields their touch (AdjuntarFecha). A drop-down list one may type into opens its
// list at a touch on its text (it is picked, not typed). The program's captioned and search
// boxes carry their keys themselves.
void AdjuntarCajas(QWidget* ventana);

// A drop-down list that acts on Return (a grid cell confirmed with the item chosen) gets
// one after an item is picked from its open list by touch, as a keyboard user chooses and
// then presses Return.
void EnterAlElegir(QComboBox* lista);

// The widget a key typed for `caja` reaches: the number field or drop-down list the box
// types for, else the box itself.
QWidget* DestinoDeTeclas(QWidget* caja);

// Whether `caja` has on-screen keys (its own or its window's).
bool TieneTeclas(const QWidget* caja);

// A window with this property set brings its own on-screen keys: the program gives its
// boxes none.
inline constexpr char kTeclasPropias[] = "teclasPropias";

// Once for the whole program (again is harmless): every window, when it shows, gets the
// keys of AdjuntarCajas, unless it brings its own (kTeclasPropias, a numeric keypad of
// its own, the keyboard itself). A touch on a grid that puts a cell's editor under the
// finger opens that editor's keys, as a touch on the editor itself does.
void InstalarEnPrograma();

}  // namespace TecladoEnPantalla
