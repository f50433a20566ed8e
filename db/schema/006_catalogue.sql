-- The product catalogue: one row per product for sale. Every product is also a supply
-- of the stock under the same code. The row named "*" is a placeholder every list of the
-- catalogue leaves out.

-- Categoria: "group >name" for a grouped category, "NN" = not for sale, "" = none.
-- Negocio: the preparation area. ImpX: the tax code n of the settings row "Impuesto<n>"
-- (0 = no tax). Actualiza: "X" = changed.
CREATE TABLE PRODUCTOS (
    CodigoAB       TEXT COLLATE NOCASE PRIMARY KEY,
    NombreProducto TEXT COLLATE NOCASE,
    Categoria      TEXT COLLATE NOCASE,
    Negocio        TEXT COLLATE NOCASE,
    PrecioUnidad   REAL,
    Precio1        REAL,
    Precio2        REAL,
    Precio3        REAL,
    Precio4        REAL,
    Precio5        REAL,
    Precio6        REAL,
    Precio7        REAL,
    Precio8        REAL,
    Precio9        REAL,
    ImpX           INTEGER,
    ImpVr          REAL,
    CodigoBarras   TEXT COLLATE NOCASE,
    Imagen         BLOB,
    Bloquear       BOOLEAN DEFAULT 0,
    Actualiza      TEXT COLLATE NOCASE
);
CREATE INDEX PRODUCTOS_Nombre ON PRODUCTOS (NombreProducto);
CREATE INDEX PRODUCTOS_Categoria ON PRODUCTOS (Categoria);
