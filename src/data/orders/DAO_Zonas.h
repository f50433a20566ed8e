#pragma once
// The zones of the floor plan (table ZONAS). The floor-plan editor empties the table and
// writes every zone again in list order; readers get them back in that order, since a
// table's zone is the zone's position in the list. Holds no state.
//
// Lists never come back empty: with no zone, one record with an empty Nombre.

#include "foundation/TipoZona.h"

#include <QList>

class DAO_Zonas {
public:
    // Deletes every zone.
    void LimpiarZonas();
    // Appends one zone (Id, Nombre). A row that cannot be written raises the database's
    // error: skipping it would shift the position of every later zone.
    void GrabarZonas(const TipoZona& zona);
    // Every zone in the order written; Imagen empty, TieneImagen false. Lets the message
    // loop run after each row (timer handlers may run meanwhile).
    QList<TipoZona> ListaZonas();

    // Start-up loads gZonas through this class.
    static void RegistrarServiciosCarga();
};
