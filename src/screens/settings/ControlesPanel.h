#pragma once
// The small pieces every key group of the settings panel is built from: a check box or a
// labelled text box placed on a page, and the reading and writing of single keys by the
// panel's conventions ("1"/"0" boxes tick only on "1", boxes that are on unless switched
// off tick unless "0", "Aplica"/"No Aplica" for the older keys). Keys are read with
// DAO_XX0100::ObtenerVariable and written with DAO_XX0100::setVariable (empty Vr, Vr2 0).

#include <QString>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QVBoxLayout;
class QLayout;
class QLineEdit;
class QWidget;
namespace ui {
class CajaTexto;
}

namespace ControlesPanel {

inline const QString kUno = QStringLiteral("1");
inline const QString kCero = QStringLiteral("0");
inline const QString kAplica = QStringLiteral("Aplica");
inline const QString kNoAplica = QStringLiteral("No Aplica");

// A check box named `nombre` with its caption (and tool tip), added to `l`.
QCheckBox* caja(QWidget* padre, QLayout* l, const char* nombre, const QString& caption, const QString& ayuda = {});
// A text box named `nombre` with its label at its left, on row `fila` of a two-column grid.
ui::CajaTexto* cajaTexto(QWidget* padre, QGridLayout* g, int fila, const char* nombre, const QString& etiqueta);

// A box that holds a number: a touch opens the numeric keypad, which asks `pregunta`; its
// "," only where the number takes `decimales`.
void tecladoNumero(QLineEdit* caja, const QString& pregunta, bool decimales);

// A grid named `nombre` at least `alto` pixels high, added to `l`.
FlexGrid* rejilla(QWidget* padre, QVBoxLayout* l, const char* nombre, int alto);
// The hidden hour chooser of the day grids: "00" to "23".
QComboBox* comboHoras(QWidget* padre, const char* nombre);
// The day grid of the happy hour and the agreements: "Día", "Hora Inicial", "Hora Final",
// "Descuento %"; one row per weekday from "Domingo" (row 1) to "Sabado" (row 7), "00" in
// the three other cells; the standard look at size 8.
void armarTablaDias(FlexGrid* g);
// Opens the hour chooser over the day grid's current cell. A cell that reads an hour the
// list does not hold as such ("0", a day without discount of a shown agreement) opens the
// list at that hour, or at none, and keeps its text until an hour is picked.
void editarCeldaHora(FlexGrid* g, QComboBox* horas);
// True when the cell a click on a day grid made current takes an editor: an hour or the
// percent of a weekday's row. The title row and the day's name take none.
bool celdaEditableDia(const FlexGrid* g);

QString leer(const QString& clave);
void escribir(const QString& clave, const QString& valor);

// The panel's refusal of a number "Aplicar" cannot store: "Debe digitar un numero valido
// en " followed by the label of the box that holds it.
QString numeroNoValido(const QString& etiqueta);
// A whole-number box at "Aplicar": empty when `texto` is a whole number (Utilidades::EnteroEnCifras) from
// `minimo` to `maximo`, else the panel's refusal naming `etiqueta`.
QString enteroEntre(const QString& texto, qint64 minimo, qint64 maximo, const QString& etiqueta);

QString unoCero(const QCheckBox* c);
QString aplica(const QCheckBox* c);
// A "1"/"0" box: ticked only on "1".
void cargarUno(QCheckBox* c, const QString& clave);
// A box that is on unless switched off: ticked unless "0".
void cargarSalvoCero(QCheckBox* c, const QString& clave);
// An "Aplica"/"No Aplica" box: ticked only on "Aplica".
void cargarAplica(QCheckBox* c, const QString& clave);

}  // namespace ControlesPanel
