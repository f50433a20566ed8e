-- Side items consumed with the open business day's order lines: the quantity of each
-- side item's stock item and its cost. Codes are whole numbers here (INSUMOS.Codigo is
-- their text). A side item lives as long as its order line: deleting the line, one by
-- one or at the daily reset, deletes its side items with it.
CREATE TABLE ACOMPANAMIENTOS (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    IDCOMANDA      INTEGER REFERENCES COMANDAS (IdComanda) ON DELETE CASCADE,
    NOMBREPRODUCTO TEXT COLLATE NOCASE,
    CODPRODUCTO    INTEGER,
    ACOMPANAMIENTO TEXT COLLATE NOCASE,
    CODINSUMO      INTEGER,
    CANTIDAD       REAL,
    COSTO          REAL
);

CREATE INDEX IX_ACOMPANAMIENTOS_IDCOMANDA ON ACOMPANAMIENTOS (IDCOMANDA);

