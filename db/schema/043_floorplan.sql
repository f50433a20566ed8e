-- Floor plan: the zones (floors or areas of the premises) and the dining tables drawn in
-- them. The floor-plan editor deletes both tables and writes the plan again; readers take
-- zones by their position in the list, so rows are read back in the order they were
-- written (Orden). Positions and sizes are in design units of a 9000 x 7500 area;
-- posicionX is the TOP offset and posicionY the LEFT one, as every stored plan has it.
CREATE TABLE ZONAS (
    id     TEXT COLLATE NOCASE,
    Nombre TEXT COLLATE NOCASE,
    Orden  INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE MESAS (
    idmesa    TEXT COLLATE NOCASE,
    Zona      INTEGER,
    posicionX REAL,
    posicionY REAL,
    Alto      REAL,
    ancho     REAL,
    Orden     INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX IX_MESAS_idmesa ON MESAS (idmesa);
