#pragma once
// The open production batches (table PRODUCCION, written by DAO_Inventar::setProduccion
// and closed by the final daily close). Holds no state.

#include "foundation/TipoInsumo.h"

#include <QList>

class DAO_Produccion {
public:
    // One element per produced item and name with the sum of the absolute quantities of
    // its open batches, then one per parent supply with the production expressed in it
    // (the item's cantidad times the batch). An item that is its own parent gives no
    // parent element: its batches count once. One empty element without open batches.
    QList<TipoProduccion> getProduccionAbierta();
};
