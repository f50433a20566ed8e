-- Order store: the open business day's order lines, payment rows and pre-bill print
-- rows, plus one permanent control row (NombreProducto 'Registro de Control') that
-- carries the business date and the day's counters. The daily close copies the day
-- into the history and deletes every row but the control row.
CREATE TABLE COMANDAS (
    IdComanda      INTEGER PRIMARY KEY AUTOINCREMENT,
    IdMesa         TEXT COLLATE NOCASE,
    NombreProducto TEXT COLLATE NOCASE,
    Cantidad       REAL,
    Valor          REAL,
    Fecha          DATE,
    Hora           TEXT COLLATE NOCASE,
    Mesero         TEXT COLLATE NOCASE,
    Nick           TEXT COLLATE NOCASE,
    Estado         TEXT COLLATE NOCASE,
    Concepto       TEXT COLLATE NOCASE,
    Especie        TEXT COLLATE NOCASE,
    IdFactura      INTEGER DEFAULT 0,
    IdProducto     INTEGER,
    CodigoAB       TEXT COLLATE NOCASE,
    Ok             TEXT COLLATE NOCASE,
    Desp           TEXT COLLATE NOCASE,
    DespCoc        TEXT COLLATE NOCASE,
    Tdc            INTEGER DEFAULT 0,
    Tdm            INTEGER DEFAULT 0,
    Negocio        TEXT COLLATE NOCASE,
    Tin            TEXT COLLATE NOCASE,
    ImprCoc        TEXT COLLATE NOCASE,
    ImprM          TEXT COLLATE NOCASE,
    BImp           REAL,
    Impx           TEXT COLLATE NOCASE,
    ImpVr          REAL,
    Tercero        TEXT COLLATE NOCASE,
    Detalle        TEXT COLLATE NOCASE,
    Detalle1       TEXT COLLATE NOCASE,
    Detalle2       TEXT COLLATE NOCASE,
    EstadoServer   TEXT COLLATE NOCASE,
    IdComandServer INTEGER DEFAULT 0,
    Usuario        TEXT COLLATE NOCASE
);

CREATE INDEX IX_COMANDAS_IdMesa ON COMANDAS (IdMesa, Estado);
CREATE INDEX IX_COMANDAS_NombreProducto ON COMANDAS (NombreProducto);
CREATE INDEX IX_COMANDAS_IdFactura ON COMANDAS (IdFactura);
