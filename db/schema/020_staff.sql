-- Commission records of the staff: one row per sales line of an employee, written by the
-- daily close under the business date it closes. Rows are only ever added.
CREATE TABLE Comisiones (
    IDEMPLEADO     INTEGER,
    EMPLEADO       TEXT COLLATE NOCASE,
    NOMBREPRODUCTO TEXT COLLATE NOCASE,
    VENTA          REAL,
    DESCUENTOS     REAL,
    COMISION       REAL,
    TURNO          REAL,
    FECHA          DATE
);
CREATE INDEX IX_Comisiones_FECHA ON Comisiones (FECHA);
CREATE INDEX IX_Comisiones_IDEMPLEADO ON Comisiones (IDEMPLEADO);
