#pragma once
// Saving a whole floor plan: the floor-plan editor replaces every stored zone and table
// with its working lists. The plan is written in one transaction (the old plan or the
// new one, never half of each) and only when every table kept in it has an id of its
// own: an empty id or one used twice (letter case ignored, as the order store compares
// table ids) is refused with a message naming it, before anything is written.

#include "foundation/TipoZona.h"
#include "TipoPosicionMesa.h"

#include <QList>

namespace PlanoMesas {

// Raises vb::Error 5 with the message for the cashier when an active table has an empty
// or a repeated id; inactive tables (removed, replaced by a grid, the template) are not
// looked at.
void Validar(const QList<TipoPosicionMesa>& mesas);

// Validar, then in one transaction: every zone and table deleted, the zones written in
// list order, the active tables in list order (ids without surrounding blanks).
void Grabar(const QList<TipoZona>& zonas, const QList<TipoPosicionMesa>& mesas);

}  // namespace PlanoMesas
