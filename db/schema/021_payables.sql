-- The account ledger of third parties: every movement on an account that is not settled
-- on the spot. Credits (what the business owes) carry a negative Valor, debits (what is
-- owed to it) a positive one; the balance of an account is the sum of its pending rows.
-- Rows stay across business days; settling a row turns Estado to "Cancelado".
-- IdEmpleado 1 is the reservations desk and 2 the prepaid accounts.
CREATE TABLE CXPG (
    IdComanda      INTEGER PRIMARY KEY AUTOINCREMENT,
    IdEmpleado     INTEGER,
    NombreProducto TEXT COLLATE NOCASE,
    Cantidad       INTEGER,
    Valor          REAL,
    Fecha          DATE,
    Hora           TEXT COLLATE NOCASE,
    Nombre         TEXT COLLATE NOCASE,
    Estado         TEXT COLLATE NOCASE,
    IdFactura      TEXT COLLATE NOCASE,
    Concepto       TEXT COLLATE NOCASE,
    Ok             INTEGER,
    IdProducto     TEXT COLLATE NOCASE,
    Supervisor     TEXT COLLATE NOCASE,
    Tercero        TEXT COLLATE NOCASE,
    Codigo         INTEGER,
    FechaPago      DATE,
    Especie        TEXT COLLATE NOCASE
);
CREATE INDEX IX_CXPG_IdEmpleado_Estado ON CXPG (IdEmpleado, Estado);
CREATE INDEX IX_CXPG_Fecha ON CXPG (Fecha);
CREATE INDEX IX_CXPG_Nombre ON CXPG (Nombre);
