-- Register of third parties: customers, suppliers, employees, partners and others, with
-- their branches and agencies, and the municipalities the branches are placed in.

-- One row per third party; the five role marks may be combined. Sangre is a number
-- (other writers may leave a text in it; the loader reads such a value as 0).
CREATE TABLE TERCEROS (
    idTercero         INTEGER PRIMARY KEY AUTOINCREMENT,
    IdDocumento       TEXT COLLATE NOCASE,
    Nombre            TEXT COLLATE NOCASE,
    representante     TEXT COLLATE NOCASE,
    TipoDocumento     TEXT COLLATE NOCASE,
    Persona           TEXT COLLATE NOCASE,
    GranContribuyente BOOLEAN DEFAULT 0,
    Autorretenedor    BOOLEAN DEFAULT 0,
    regimen           TEXT COLLATE NOCASE,
    Direccion         TEXT COLLATE NOCASE,
    Ciudad            TEXT COLLATE NOCASE,
    Telefono1         TEXT COLLATE NOCASE,
    Telefono2         TEXT COLLATE NOCASE,
    Mail              TEXT COLLATE NOCASE,
    Sangre            REAL,
    Comentarios       TEXT COLLATE NOCASE,
    FNacimiento       DATE,
    FIngreso          DATETIME,
    FRetiro           DATE,
    SyA               BOOLEAN DEFAULT 0,
    idCliente         TEXT COLLATE NOCASE,
    Cupo              REAL,
    proveedor         BOOLEAN DEFAULT 0,
    cliente           BOOLEAN DEFAULT 0,
    empleado          BOOLEAN DEFAULT 0,
    SOCIO             BOOLEAN DEFAULT 0,
    OTRO              BOOLEAN DEFAULT 0
);
CREATE INDEX IX_TERCEROS_IdDocumento ON TERCEROS (IdDocumento);
CREATE INDEX IX_TERCEROS_Nombre ON TERCEROS (Nombre);
CREATE INDEX IX_TERCEROS_Telefono1 ON TERCEROS (Telefono1);

-- Branches and agencies of third parties, and the business's own sites (those carry the
-- business's client code in idCliente). A branch belongs to its owner through Tercero,
-- the owner's IdDocumento. IdSyA: municipality code (5) followed by a 5-digit number.
CREATE TABLE SUCYAGEN (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    IdSyA     TEXT COLLATE NOCASE,
    idTercero INTEGER,
    Tercero   TEXT COLLATE NOCASE,
    Nombre    TEXT COLLATE NOCASE,
    Direccion TEXT COLLATE NOCASE,
    Telefono  TEXT COLLATE NOCASE,
    idCliente TEXT COLLATE NOCASE
);
CREATE INDEX IX_SUCYAGEN_Tercero ON SUCYAGEN (Tercero);
CREATE INDEX IX_SUCYAGEN_idCliente ON SUCYAGEN (idCliente);

-- Municipalities (installation data, read only).
CREATE TABLE PSYAG (
    Codigo          TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    NombreMunicipio TEXT COLLATE NOCASE,
    NombreDpto      TEXT COLLATE NOCASE
);

-- Third parties with their tax number, as the user lists search them.
CREATE VIEW TERCER AS
SELECT idTercero, Nombre, IdDocumento AS NIT, TipoDocumento, Direccion, Ciudad, Telefono1,
       Mail, proveedor, cliente, empleado, SOCIO, OTRO
FROM TERCEROS;
