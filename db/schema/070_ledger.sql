-- The permanent movement ledger: every closed business day's order-store and till rows,
-- copied by the daily close. idfactura is text (till rows carry text numbers); usuario is
-- NULL on order rows and "X" once a customer's consumption count was reset.
CREATE TABLE CONGEN (
    IdComanda        INTEGER PRIMARY KEY AUTOINCREMENT,
    idmesa           TEXT COLLATE NOCASE,
    NombreProducto   TEXT COLLATE NOCASE,
    cantidad         REAL,
    Valor            REAL,
    fecha            DATE,
    hora             TEXT COLLATE NOCASE,
    mesero           TEXT COLLATE NOCASE,
    Especie          TEXT COLLATE NOCASE,
    estado           TEXT COLLATE NOCASE,
    idfactura        TEXT COLLATE NOCASE,
    concepto         TEXT COLLATE NOCASE,
    ok               TEXT COLLATE NOCASE,
    idproducto       INTEGER,
    Detalle          TEXT COLLATE NOCASE,
    detalle1         TEXT COLLATE NOCASE,
    detalle2         TEXT COLLATE NOCASE,
    usuario          TEXT COLLATE NOCASE,
    CodigoC          TEXT COLLATE NOCASE,
    CodigoAB         TEXT COLLATE NOCASE,
    BImp             REAL,
    tdc              INTEGER,
    tdm              INTEGER,
    CantidadRegistro REAL,
    MedidaRegistro   TEXT COLLATE NOCASE,
    "Imp"            REAL,
    Impx             TEXT COLLATE NOCASE,
    ImpVr            REAL,
    Tercero          TEXT COLLATE NOCASE
);
CREATE INDEX IX_CONGEN_fecha ON CONGEN (fecha);
CREATE INDEX IX_CONGEN_Tercero ON CONGEN (Tercero);
