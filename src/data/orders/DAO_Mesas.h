#pragma once
// The dining tables of the floor plan (table MESAS), and the dining tables that have open
// order lines. Holds no state. Lists never come back empty: with nothing to return, one
// record with an empty IdMesa and Activa false.

#include "TipoPosicionMesa.h"

#include <QList>

class DAO_Mesas {
public:
    // Deletes every table of the plan.
    void LipiarMesas();
    // Appends one table from the record (Imagen and Activa are not stored).
    void setMesa(const TipoPosicionMesa& mesa);
    // Dining tables and waiting-list accounts with pending order lines, in text order of
    // the id; counter sales and deliveries (numeric ids of 1000 and above) are left out.
    // Only IdMesa is filled.
    QList<TipoPosicionMesa> getMesasOcupadas();
    // Every table of the plan in the order written; Activa true; a missing or 0 Alto or
    // ancho reads as 1000.
    QList<TipoPosicionMesa> getMesas();
};
