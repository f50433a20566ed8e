-- Tables the daily close writes: the sales history of every closed day (RVENT) and its
-- monthly sums (RVMES), the journal (KONTA) and the dated cost snapshots (COSTOS).

-- One row per consolidated figure of a closed business day. Item is the class code of the
-- row (47.2 exists, hence real). An empty area or category is stored as the text 'NULL'.
CREATE TABLE RVENT (
    Id              INTEGER PRIMARY KEY AUTOINCREMENT,
    Concepto        TEXT COLLATE NOCASE,
    NombreProducto  TEXT COLLATE NOCASE,
    Cantidad        REAL,
    Valor           REAL,
    Hora            TEXT COLLATE NOCASE,
    Fecha           DATE,
    Item            REAL,
    Costo           REAL DEFAULT 0,
    SubTotal        REAL,
    Codigo          TEXT COLLATE NOCASE,
    Tercero         TEXT COLLATE NOCASE,
    Area            TEXT COLLATE NOCASE,
    Categoria       TEXT COLLATE NOCASE,
    CodigoC         TEXT COLLATE NOCASE
);
CREATE INDEX IX_RVENT_Fecha ON RVENT (Fecha, Concepto);
CREATE INDEX IX_RVENT_Codigo ON RVENT (Codigo);

-- Monthly sums of RVENT, dated the last day of the month; written once per month.
CREATE TABLE RVMES (
    CONCEPTO        TEXT COLLATE NOCASE,
    NOMBREPRODUCTO  TEXT COLLATE NOCASE,
    CANTIDAD        REAL,
    VALOR           REAL,
    FECHA           DATE,
    CODIGO          TEXT COLLATE NOCASE,
    CODIGOC         TEXT COLLATE NOCASE
);
CREATE INDEX IX_RVMES_FECHA ON RVMES (FECHA);

-- The journal. Id is not a key (99 on every opening-balance row). Amounts never negative;
-- each line carries its amount on one side. Codigo is the PUC account as text.
CREATE TABLE KONTA (
    Id                  INTEGER,
    NumeroComp          TEXT COLLATE NOCASE,
    TipoComp            TEXT COLLATE NOCASE,
    Fecha               DATE,
    Codigo              TEXT COLLATE NOCASE,
    Nombre              TEXT COLLATE NOCASE,
    Tercero             TEXT COLLATE NOCASE,
    Debito              REAL DEFAULT 0,
    Credito             REAL DEFAULT 0,
    Concepto            TEXT COLLATE NOCASE,
    "Or"                TEXT COLLATE NOCASE,
    "centro de costo"   REAL DEFAULT 0
);
CREATE INDEX IX_KONTA_Fecha ON KONTA (Fecha, Codigo);

-- Dated cost snapshots of the stock items; CostoPEPS is always 0.
CREATE TABLE COSTOS (
    IDRegistro  INTEGER PRIMARY KEY AUTOINCREMENT,
    Fecha       DATE,
    Codigo      TEXT COLLATE NOCASE,
    Nombre      TEXT COLLATE NOCASE,
    Medida      TEXT COLLATE NOCASE,
    CostoP      REAL,
    CostoPEPS   REAL,
    CostoUEPS   REAL
);
CREATE INDEX IX_COSTOS_Fecha ON COSTOS (Fecha);

-- The close finds each invoice's discount rows in the till ledger.
CREATE INDEX IX_COMANCYG_IdFactura ON COMANCYG (IdFactura, Concepto);
