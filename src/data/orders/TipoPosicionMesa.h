#pragma once
// One dining table of the floor plan in memory. Positions and sizes are in design units
// of the 9000 x 7500 area; PosicionX is the TOP offset, PosicionY the LEFT offset.

#include <QString>

struct TipoPosicionMesa {
    QString IdMesa;        // MESAS.idmesa, the table id of the order lines
    qint16 Zona = 0;       // position of the table's zone in the zone list
    QString Imagen;        // picture file chosen in the editor; not stored
    double PosicionX = 0;  // top offset
    double PosicionY = 0;  // left offset
    double Ancho = 0;
    double Alto = 0;
    bool Activa = false;   // false for a table the editor removed (it is not written back)
};
