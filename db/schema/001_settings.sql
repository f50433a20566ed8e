-- Settings store: one row per setting or list entry. The key (Nombre) is not unique,
-- because list families repeat a name (payment means, recipe units, agreement rows).
-- Text compares without case, as every reader expects.
CREATE TABLE XX0100 (
    Nombre      TEXT COLLATE NOCASE,
    Descripcion TEXT COLLATE NOCASE,
    Vr          TEXT COLLATE NOCASE,
    Vr2         REAL,
    Visible     BOOLEAN DEFAULT 0,
    Usuario     TEXT COLLATE NOCASE,
    Acceso      TEXT COLLATE NOCASE,
    Imagen      BLOB
);

CREATE INDEX IX_XX0100_Nombre ON XX0100 (Nombre);
