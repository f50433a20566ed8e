#pragma once
// One zone (floor or area) of the floor plan; the zone list gZonas holds them with the
// zone number as the position in the list.

#include <QPixmap>
#include <QString>

struct TipoZona {
    QString Id;               // ZONAS.id
    QPixmap Imagen;            // background picture; only the floor-plan editor fills it
    bool TieneImagen = false; // true once the editor has loaded a picture
    QString Nombre;           // ZONAS.Nombre
};
