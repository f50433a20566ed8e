#pragma once
// Module ModuleMesas: the floor map of the order screen, built from the stored floor plan
// and switched from zone to zone. The screen hands over its controls: the map picture
// (the table buttons are its children), the table-button array, the zone strip and the
// zone-button array. A table button's caption is the table id itself.
//
// Two modes, by the setting "Comanda Mesa Variable" (gComandaMesaVariable):
//  - plan mode (off): every table of the plan at its stored place and size, scaled from
//    the 9000 x 7500 design area to the picture (PosicionX is the top offset, PosicionY
//    the left one); one zone button per zone, in one row across the strip;
//  - open-tables mode (on): one button per dining table with open lines, as a grid of
//    ceil(sqrt(n)) columns filling the picture, and the single zone button "Agregar Mesa".
//
// Nothing here shows a message: a failing step ends the build quietly (it is logged) and
// buttons already placed keep their state.

#include "data/orders/TipoPosicionMesa.h"

#include <QList>
#include <QString>

class ArregloBotones;
class QLabel;
class QWidget;

// The tables on the map: element i belongs to table button i.
inline QList<TipoPosicionMesa> gMesas;

namespace ModuleMesas {

inline constexpr double kAnchoDiseno = 9000;
inline constexpr double kAltoDiseno = 7500;

// Reloads gZonas and gMesas and places every button. Table buttons left over from a
// longer list are hidden.
void CargarMapaMesas(QWidget* pctZona, ArregloBotones& cmdMesa, QWidget* frmZonas, ArregloBotones& cmdZona);

// Shows the zone's picture in the map (none when the zone has none) and only the tables
// of zone `zona` (its position in gZonas, as text).
void MostrarZonaMesas(const QString& zona, ArregloBotones& cmdMesa, QLabel* pctZona);

}  // namespace ModuleMesas
