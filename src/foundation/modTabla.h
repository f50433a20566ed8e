#pragma once
// Module modTabla: filling, formatting, colouring, searching, clearing and editing the
// program's grids. Every grid these functions fill has one layout: row 0 is the one
// fixed row and holds the column titles (the field names when filled from a row set), no
// fixed columns, data from row 1, one column per field. Sizes are in twips; texts are
// measured in the sign-in screen's font (MedidaTexto). The module keeps no state.

#include "platform/ado/Recordset.h"
#include "platform/grid/FlexGrid.h"

#include <QFont>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace modTabla {

// Fills the grid from the row set (from its current row on), closes the row set and
// leaves the caller's variable as Nothing, then gives the grid the standard look.
// Enteros: numeric values written as whole numbers (halves to even). Formato: the
// Format pattern of numeric values ("Scientific" only for long numbers). ColumnaN /
// FuenteN: up to four columns drawn in their own font (the font's family and size).
// Null values leave their cell empty and do not widen the column.
void CargarTablaRecordset(ado::Recordset& Rst, MSFlexGrid* Tabla, bool Enteros = false,
                          const QString& Formato = {}, int Columna1 = -1, const QFont* Fuente1 = nullptr,
                          int Columna2 = -1, const QFont* Fuente2 = nullptr, int Columna3 = -1,
                          const QFont* Fuente3 = nullptr, int Columna4 = -1, const QFont* Fuente4 = nullptr);

// The standard look (nothing when the grid has only its title row): white bold centred
// titles in a row of 800 twips, rows of at least 500, grey grid lines, whole-row
// selection, the font size given, Arial, and one-line mouse-wheel scrolling for the
// grid's whole life (formatting it again adds no second wheel hook).
void FormatoTabla(MSFlexGrid* Tabla, double TamanoFuente);

// Paints every cell of one row (-1: the last row) with the colour. The fourth argument
// is not used.
void ColorearFila(MSFlexGrid* Tabla, quint32 Color, int Fila = -1, int SinUso = 0);

// Removes the current row: the texts below move up one row, the formats stay in place.
// Nothing happens while a title row is current.
void EliminarFilaTabla(MSFlexGrid* Tabla);

// Clear, then a single row: texts, formats and titles all gone.
void LimpiarTabla(MSFlexGrid* Tabla);

// Every column as wide as its widest text (titles included) plus 240 twips.
void AjustarAnchoColumnas(MSFlexGrid* Tabla);

// Clear and a single row on every grid of the form (grids that are parts of one of the
// program's own controls, such as the search box, are that control's and are skipped).
void LimpiarTablasFormulario(QWidget* Formulario);

// Puts the editor over a cell (row and column -1: the current ones), shows it and gives
// it the focus. Nothing while the title row is current. The editor is marked with its
// cell (ui::MarcarEditorDeCelda): left open on the cell's own value, wherever its parent
// is, it is no unsaved change of its window.
void UbicarControlEnCelda(MSFlexGrid* Tabla, QWidget* Control, int Fila = -1, int Columna = -1);

// The index of the first column whose title (line breaks removed, trimmed, without case)
// is the text; -1 when none. The caller's text comes back without its line breaks.
int BuscarColumnaTabla(QString& Titulo, MSFlexGrid* Tabla);

// The title of a column (row 0), as it stands.
QString TituloColumnaTabla(int Columna, MSFlexGrid* Tabla);

// A text box over the cell with the cell's text, all of it selected.
void EditarCeldaTexto(MSFlexGrid* Tabla, QLineEdit* Texto, int Fila = -1, int Columna = -1);

// A combo box over the cell with the cell's text. A drop-down list that does not hold
// the text raises vb::Error 383, as setting the text of such a list does. An editable list
// shows the cell's text as it stands and matches that text to its entries with case: a cell
// that reads an entry in other capitals keeps its text until one is picked. Once the user
// types, the list matches and completes as its completer does (without case, as a list's
// own): "cocina-1" typed takes "Cocina-1".
void EditarCeldaCombo(MSFlexGrid* Tabla, QComboBox* Combo, int Fila = -1, int Columna = -1);

// Whether a widget of a form is a part of one of the program's own controls rather than
// a control of the form itself (the form's helpers act on the form's controls only).
// A widget inside a control of the program's own classes is such a part, unless that
// control is a container (it sets the property PropiedadContenedor); a control that
// sets PropiedadControlCompuesto keeps its inner widgets whatever its class.
bool EsParteDeControl(const QWidget* w, const QWidget* formulario);
inline constexpr const char* PropiedadControlCompuesto = "tebrinControlCompuesto";
inline constexpr const char* PropiedadContenedor = "tebrinContenedor";

}  // namespace modTabla
