-- Users and staff: the user store, access profiles and their rights, the catalogue of
-- functions (the rights vocabulary and the switches of the optional areas) and the
-- attendance register. Every text compares without case.

-- One row per person who signs in, and the person rows of delivery customers and
-- suppliers. No key is enforced: IdEmpleado addresses changes and deletions, idTercero
-- the readers and the key resets. pw holds a salted PBKDF2 hash of the PIN, never the
-- PIN itself.
CREATE TABLE PW (
    IdEmpleado  INTEGER,
    idTercero   INTEGER,
    Nombre      TEXT COLLATE NOCASE,
    nick        TEXT COLLATE NOCASE,
    Documento   TEXT COLLATE NOCASE,
    pw          TEXT COLLATE NOCASE,
    acceso      TEXT COLLATE NOCASE,
    labor       TEXT COLLATE NOCASE,
    lugar       TEXT COLLATE NOCASE,
    Base        REAL,
    Fecha       DATE,
    Direccion   TEXT COLLATE NOCASE,
    Telefono    TEXT COLLATE NOCASE,
    Actualiza   TEXT COLLATE NOCASE,
    Imagen      BLOB,
    mesero      INTEGER
);
CREATE INDEX IX_PW_IdEmpleado ON PW (IdEmpleado);
CREATE INDEX IX_PW_idTercero ON PW (idTercero);
CREATE INDEX IX_PW_Nombre ON PW (Nombre);

-- Access profiles: one name each, stored upper-cased.
CREATE TABLE ACCESOS (
    Acceso TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
);

-- Catalogue of functions: installation data the program only reads. An inactive
-- function is hidden from every profile; among the active ones a name is unique,
-- because it keys the signed-in user's rights.
CREATE TABLE FUNCIONES (
    Id      INTEGER NOT NULL PRIMARY KEY,
    Entidad TEXT COLLATE NOCASE,
    Funcion TEXT COLLATE NOCASE,
    Activa  BOOLEAN NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX UX_FUNCIONES_FuncionActiva ON FUNCIONES (Funcion) WHERE Activa <> 0;

-- Rights of each profile: one row per function the profile may use. The columns keep
-- this order: the rows are inserted without a column list.
CREATE TABLE [Acceso-Funcion] (
    Acceso    TEXT COLLATE NOCASE NOT NULL,
    IdFuncion INTEGER NOT NULL,
    PRIMARY KEY (Acceso, IdFuncion)
);
CREATE INDEX IX_AccesoFuncion_IdFuncion ON [Acceso-Funcion] (IdFuncion);

-- Attendance per person and date, and the daily goals ("Meta Asignada" rows).
-- (Nombre, Fecha) names a row by convention; times are "HH:mm:ss" texts.
CREATE TABLE PROGRAM (
    Fecha        DATE,
    Nombre       TEXT COLLATE NOCASE,
    Entrada      TEXT COLLATE NOCASE,
    Salida       TEXT COLLATE NOCASE,
    Accesos      INTEGER,
    Dia          TEXT COLLATE NOCASE,
    Lugar        TEXT COLLATE NOCASE,
    Funcion      TEXT COLLATE NOCASE,
    Confirmacion TEXT COLLATE NOCASE,
    Detalle      TEXT COLLATE NOCASE,
    Comision     REAL
);
CREATE INDEX IX_PROGRAM_Fecha_Nombre ON PROGRAM (Fecha, Nombre);
CREATE INDEX IX_PROGRAM_Nombre ON PROGRAM (Nombre);

-- The open day's sales per employee and product, one row per paid order line: what the
-- line brought in cash and by card, its own discount, the commission fraction of the
-- setting "Porcentaje Comision Empleados" (a percentage) and what the employee earns on
-- the line. MESERO is the order line's waiter, equal to PW.Nombre.
CREATE VIEW RendimientoEmpleado AS
SELECT C.IdComanda AS IDCOMANDA,
       C.Mesero AS MESERO,
       C.NombreProducto AS NOMBREPRODUCTO,
       -C.Cantidad AS CNT,
       CASE WHEN C.Especie = 'Efectivo' THEN C.Valor ELSE 0 END AS EFECTIVO,
       CASE WHEN C.Especie = 'Efectivo' THEN 0 ELSE C.Valor END AS TARJETA,
       CASE WHEN isnumeric(C.Detalle1) THEN cdbl(C.Detalle1) ELSE 0 END AS DESCUENTOS,
       K.Fraccion AS COMISION,
       (C.Valor - CASE WHEN isnumeric(C.Detalle1) THEN cdbl(C.Detalle1) ELSE 0 END)
           * K.Fraccion AS TURNO
FROM COMANDAS AS C
CROSS JOIN (SELECT ifnull((SELECT CASE WHEN isnumeric(X.Descripcion)
                                       THEN cdbl(X.Descripcion) / 100 ELSE 0 END
                           FROM XX0100 AS X
                           WHERE X.Nombre = 'Porcentaje Comision Empleados'
                           LIMIT 1), 0) AS Fraccion) AS K
WHERE C.Concepto = 'Ventas' AND C.Estado = 'Cancelado';
