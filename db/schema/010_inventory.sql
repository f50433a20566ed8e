-- Inventory data and the catalogue's companions: supplies, recipes, the category tree,
-- production, unit conversions, count items, stock movements, the till ledger of the
-- open day, product preferences and the audit log.
--
-- Codes of supplies and products are text of digits written from whole numbers.
-- Every product for sale (PRODUCTOS.CodigoAB) is also a row of INSUMOS with that code.

-- Supply master. A base supply's Padre is its own code; a presentation's Padre is the
-- code of its parent. Inventario is the count group (0 = not counted).
-- Categoria: "Materia Prima", "Producto en Proceso" or "Producto Terminado".
-- The loads read UInvC, Costo, EsProducto and Categoria without a default of their own,
-- so the table gives them one.
CREATE TABLE INSUMOS (
    Codigo          TEXT COLLATE NOCASE PRIMARY KEY,
    Nombre          TEXT COLLATE NOCASE,
    tipo            TEXT COLLATE NOCASE,
    Inventario      INTEGER DEFAULT 0,
    medida          TEXT COLLATE NOCASE,
    cantidad        REAL DEFAULT 1,
    Stock           REAL DEFAULT 0,
    StockMx         REAL DEFAULT 0,
    Standar         TEXT COLLATE NOCASE,
    "Tipo costo"    TEXT COLLATE NOCASE,
    Empaque         TEXT COLLATE NOCASE,
    lProduccion     TEXT COLLATE NOCASE,
    Categoria       TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Padre           TEXT COLLATE NOCASE,
    EsProducto      INTEGER NOT NULL DEFAULT 0,
    UInvF           DATE DEFAULT '2001-01-01',
    UInvC           REAL NOT NULL DEFAULT 0,
    CantKal         REAL DEFAULT 0,
    Costo           REAL NOT NULL DEFAULT 0,
    CostoEstimado   REAL DEFAULT 0
);
CREATE INDEX IX_INSUMOS_Padre ON INSUMOS (Padre);
CREATE INDEX IX_INSUMOS_Nombre ON INSUMOS (Nombre);

-- Recipe lines. tipo: "FIJO" (fixed recipe), "VARIABLE n" (accompaniment group n),
-- "RELACION", "PRODUCTO" (composite rows by names). Actualiza: "X" on fixed and related
-- lines, "B" on a blocked side item. NombreGrupo: the group's name, or its tipo.
CREATE TABLE RZS (
    IdProducto  TEXT COLLATE NOCASE,
    IdInsumo    TEXT COLLATE NOCASE,
    producto    TEXT COLLATE NOCASE,
    insumo      TEXT COLLATE NOCASE,
    medida      TEXT COLLATE NOCASE,
    cantidad    REAL,
    tipo        TEXT COLLATE NOCASE,
    Actualiza   TEXT COLLATE NOCASE,
    NombreGrupo TEXT COLLATE NOCASE
);
CREATE INDEX IX_RZS_IdProducto ON RZS (IdProducto, tipo);
CREATE INDEX IX_RZS_IdInsumo ON RZS (IdInsumo);

-- Codes of prepared items, for an outside consumer; each code once.
CREATE TABLE PREPARACIONES (
    Codigo TEXT COLLATE NOCASE UNIQUE
);

-- Category tree of supplies and products: the length of a code is its level; the
-- categories of the full prefix length are the prefixes of supply codes.
CREATE TABLE PUAB (
    Codigo TEXT COLLATE NOCASE PRIMARY KEY,
    Nombre TEXT COLLATE NOCASE
);

-- Production batches. Estado: "Abierto" or "Cerrado".
CREATE TABLE PRODUCCION (
    IdProducto TEXT COLLATE NOCASE,
    Nombre     TEXT COLLATE NOCASE,
    Cantidad   REAL,
    Ubase      INTEGER DEFAULT 1,
    Costo      REAL,
    Usuario    TEXT COLLATE NOCASE,
    Fecha      DATE,
    Hora       TEXT COLLATE NOCASE,
    Lote       TEXT COLLATE NOCASE DEFAULT 'No definido',
    Concepto   TEXT COLLATE NOCASE DEFAULT 'Produccion',
    Estado     TEXT COLLATE NOCASE DEFAULT 'Abierto'
);
CREATE INDEX IX_PRODUCCION_IdProducto ON PRODUCCION (IdProducto, Estado);

-- Unit conversions: Cantidad of Medida make one Unidad. Tipo groups the units of one
-- kind of measure for the settings lists.
CREATE TABLE CONVERSION (
    Codigo   INTEGER DEFAULT 0,
    Unidad   TEXT COLLATE NOCASE,
    Cantidad REAL,
    Medida   TEXT COLLATE NOCASE,
    Tipo     TEXT COLLATE NOCASE
);

-- Expense items of the till and count items. Filtro is the count group (0 for expense
-- items). The names "ENTREGAR EFECTIVO", "RECIBIR EFECTIVO" and "*" stay out of lists.
CREATE TABLE INVENTAR (
    idrg           INTEGER PRIMARY KEY AUTOINCREMENT,
    Codigo         INTEGER,
    Nombre         TEXT COLLATE NOCASE,
    Porcion        TEXT COLLATE NOCASE DEFAULT 'UNIDAD',
    Tipo           TEXT COLLATE NOCASE,
    valor          INTEGER,
    Numero         INTEGER,
    entradas       INTEGER,
    Control        INTEGER,
    Fecha          DATE,
    Cantidad       REAL,
    Costo          REAL,
    Saldo          REAL,
    Filtro         INTEGER DEFAULT 0,
    Medida         TEXT COLLATE NOCASE DEFAULT 'UNIDAD',
    CantidadMedida REAL DEFAULT 1,
    StockMin       REAL,
    StockMax       REAL,
    Actualiza      TEXT COLLATE NOCASE
);
CREATE INDEX IX_INVENTAR_Nombre ON INVENTAR (Nombre);

-- Stock movements of the open business day. Cantidad is signed: positive in, negative
-- out. "Registro Inventario" rows hold a counted quantity, not a movement; the count's
-- difference is its "Sobrante" or "Faltante" row. The daily close copies the day raw
-- into movinv2 and grouped into movinv, then empties this table.
CREATE TABLE movinvhoy (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    Codigo      TEXT COLLATE NOCASE,
    Nombre      TEXT COLLATE NOCASE,
    Concepto    TEXT COLLATE NOCASE,
    Item        REAL DEFAULT 0,
    Hora        TEXT COLLATE NOCASE,
    Fecha       DATE,
    Cantidad    REAL,
    Detalle     TEXT COLLATE NOCASE,
    Usuario     TEXT COLLATE NOCASE,
    Control     TEXT COLLATE NOCASE,
    Costo       REAL,
    Unidad      TEXT COLLATE NOCASE DEFAULT 'Unidad',
    Antecedente TEXT COLLATE NOCASE,
    Confirmado  INTEGER DEFAULT 0,
    IdTercero   TEXT COLLATE NOCASE,
    SyA         TEXT COLLATE NOCASE DEFAULT '0',
    NumeroRR    TEXT COLLATE NOCASE DEFAULT '0'
);
CREATE INDEX IX_movinvhoy_Codigo ON movinvhoy (Codigo);

-- Stock movement history (same columns and order). Counts write here directly.
CREATE TABLE movinv (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    Codigo      TEXT COLLATE NOCASE,
    Nombre      TEXT COLLATE NOCASE,
    Concepto    TEXT COLLATE NOCASE,
    Item        REAL DEFAULT 0,
    Hora        TEXT COLLATE NOCASE,
    Fecha       DATE,
    Cantidad    REAL,
    Detalle     TEXT COLLATE NOCASE,
    Usuario     TEXT COLLATE NOCASE,
    Control     TEXT COLLATE NOCASE,
    Costo       REAL,
    Unidad      TEXT COLLATE NOCASE DEFAULT 'Unidad',
    Antecedente TEXT COLLATE NOCASE,
    Confirmado  INTEGER DEFAULT 0,
    IdTercero   TEXT COLLATE NOCASE,
    SyA         TEXT COLLATE NOCASE DEFAULT '0',
    NumeroRR    TEXT COLLATE NOCASE DEFAULT '0'
);
CREATE INDEX IX_movinv_Codigo ON movinv (Codigo, Fecha);
CREATE INDEX IX_movinv_Nombre ON movinv (Nombre, Fecha);

-- Raw backup of each closed day's movinvhoy: ID keeps the copied value.
CREATE TABLE movinv2 (
    ID          INTEGER,
    Codigo      TEXT COLLATE NOCASE,
    Nombre      TEXT COLLATE NOCASE,
    Concepto    TEXT COLLATE NOCASE,
    Item        REAL DEFAULT 0,
    Hora        TEXT COLLATE NOCASE,
    Fecha       DATE,
    Cantidad    REAL,
    Detalle     TEXT COLLATE NOCASE,
    Usuario     TEXT COLLATE NOCASE,
    Control     TEXT COLLATE NOCASE,
    Costo       REAL,
    Unidad      TEXT COLLATE NOCASE DEFAULT 'Unidad',
    Antecedente TEXT COLLATE NOCASE,
    Confirmado  INTEGER DEFAULT 0,
    IdTercero   TEXT COLLATE NOCASE,
    SyA         TEXT COLLATE NOCASE DEFAULT '0',
    NumeroRR    TEXT COLLATE NOCASE DEFAULT '0'
);

-- Till ledger of the open day (purchases, expenses, transfers, payments, sales
-- discounts), with one permanent control row (NombreProducto 'Registro de Control').
-- ImpX holds the tax's name ("0" = none), unlike PRODUCTOS.ImpX.
CREATE TABLE COMANCYG (
    IdComanda        INTEGER PRIMARY KEY AUTOINCREMENT,
    IdMesa           TEXT COLLATE NOCASE,
    NombreProducto   TEXT COLLATE NOCASE,
    Cantidad         REAL,
    Medida           TEXT COLLATE NOCASE,
    Valor            REAL,
    Fecha            DATE,
    Hora             TEXT COLLATE NOCASE,
    Mesero           TEXT COLLATE NOCASE,
    Especie          TEXT COLLATE NOCASE,
    Estado           TEXT COLLATE NOCASE DEFAULT 'Cancelado',
    IdFactura        TEXT COLLATE NOCASE DEFAULT '0',
    Concepto         TEXT COLLATE NOCASE,
    ok               INTEGER,
    idproducto       INTEGER,
    Detalle          TEXT COLLATE NOCASE,
    "Imp"            REAL,
    Codigo           INTEGER DEFAULT 0,
    ImpX             TEXT COLLATE NOCASE DEFAULT '0',
    ImpVr            REAL,
    CantidadRegistro REAL,
    MedidaRegistro   TEXT COLLATE NOCASE,
    CodigoC          TEXT COLLATE NOCASE,
    CodigoAB         TEXT COLLATE NOCASE DEFAULT '0',
    Tercero          TEXT COLLATE NOCASE DEFAULT '0',
    Usuario          TEXT COLLATE NOCASE
);
CREATE INDEX IX_COMANCYG_CodigoAB ON COMANCYG (CodigoAB);

-- Preparation notes offered per product (by its name) or per category. The insert
-- relies on the column order.
CREATE TABLE PREFERENCIASX (
    Categoria   TEXT COLLATE NOCASE,
    Preferencia TEXT COLLATE NOCASE
);
CREATE INDEX IX_PREFERENCIASX_Categoria ON PREFERENCIASX (Categoria);

-- Audit log, append only: one row per event the business must account for afterwards.
-- IdFactura and IdProducto are written as text by some writers and compared as numbers.
CREATE TABLE CORRECCIONES (
    IdComanda      INTEGER PRIMARY KEY AUTOINCREMENT,
    IdGenerado     INTEGER,
    Fecha          DATE,
    Hora           TEXT COLLATE NOCASE,
    HoraCorrec     TEXT COLLATE NOCASE,
    NombreProducto TEXT COLLATE NOCASE,
    Cantidad       REAL,
    Valor          REAL,
    Concepto       TEXT COLLATE NOCASE,
    Estado         TEXT COLLATE NOCASE,
    Responsable    TEXT COLLATE NOCASE,
    Mesero         TEXT COLLATE NOCASE,
    IdFactura      INTEGER,
    IdMesa         TEXT COLLATE NOCASE,
    IdProducto     INTEGER,
    Detalle        TEXT COLLATE NOCASE,
    Especie        TEXT COLLATE NOCASE
);
CREATE INDEX IX_CORRECCIONES_Fecha ON CORRECCIONES (Fecha, Estado);

-- ---------------------------------------------------------------------------------
-- Stock figures read by name.
--
-- The balance rule, the one every figure below follows: a supply's quantity on hand is
-- the balance stored at the last daily close (INSUMOS.CantKal) plus every signed
-- movement since: the open day's movements (movinvhoy, except the counted quantities of
-- "Registro Inventario" rows) and the count differences ("Sobrante", "Faltante") that
-- counts booked straight into the history on or after the open business date (the date
-- of the order store's control row).
-- ---------------------------------------------------------------------------------
CREATE VIEW SALDOINSUMOS AS
SELECT I.Codigo AS Codigo,
       I.Nombre AS Nombre,
       I.medida AS Medida,
       COALESCE(I.CantKal, 0) AS Cantidad_Inicial,
       COALESCE((SELECT SUM(H.Cantidad) FROM movinvhoy AS H
                 WHERE H.Codigo = I.Codigo AND H.Concepto <> 'Registro Inventario'), 0)
     + COALESCE((SELECT SUM(M.Cantidad) FROM movinv AS M
                 WHERE M.Codigo = I.Codigo AND M.Concepto IN ('Sobrante', 'Faltante')
                   AND M.Fecha >= (SELECT C.Fecha FROM COMANDAS AS C
                                   WHERE C.NombreProducto = 'Registro de Control'
                                   ORDER BY C.IdComanda LIMIT 1)), 0) AS Cantidad_Movimientos,
       I.UInvF AS UINVF
FROM INSUMOS AS I;

-- Quantity on hand per supply kept in stock (a supply of count group 0, such as a dish
-- made to order, has no stock of its own: it runs out through its ingredients).
CREATE VIEW INSUMOSAGOTADOS AS
SELECT S.Codigo AS CODIGO, S.Cantidad_Inicial + S.Cantidad_Movimientos AS TOTAL
FROM SALDOINSUMOS AS S INNER JOIN INSUMOS AS I ON I.Codigo = S.Codigo
WHERE COALESCE(I.Inventario, 0) <> 0;

-- Purchases of the open day per supply.
CREATE VIEW COMPRASHOY AS
SELECT Codigo, SUM(Cantidad) AS Compra
FROM movinvhoy
WHERE Concepto = 'Compra'
GROUP BY Codigo;

-- Purchase lines of every day, newest first when read by date: the cost of one unit of
-- weight is [costo porcion] / ([cantidad] * pesounidad).
CREATE VIEW Porciones AS
SELECT I.Nombre AS nombre, M.Fecha AS fecha, ABS(M.Costo) AS "costo porcion",
       ABS(M.Cantidad) AS cantidad, 1 AS pesounidad
FROM (SELECT Codigo, Fecha, Costo, Cantidad FROM movinv WHERE Concepto = 'Compra' AND Cantidad <> 0
      UNION ALL
      SELECT Codigo, Fecha, Costo, Cantidad FROM movinvhoy WHERE Concepto = 'Compra' AND Cantidad <> 0) AS M
INNER JOIN INSUMOS AS I ON I.Codigo = M.Codigo;

-- Unit costs per stock item. Raw materials ("Materia Prima") carry their purchase
-- figures in the i- columns (average of every purchase, else the current cost, and the
-- current last-in cost); every other item carries its current cost in the r- columns.
CREATE VIEW CONSULTACOSTOS AS
SELECT I.Codigo AS Codigo, I.Nombre AS Nombre, I.medida AS medida,
       COALESCE(I.CostoEstimado, 0) AS estimado,
       CASE WHEN I.Categoria = 'Materia Prima'
            THEN COALESCE((SELECT SUM(ABS(M.Costo)) / SUM(ABS(M.Cantidad))
                           FROM (SELECT Codigo, Costo, Cantidad FROM movinv WHERE Concepto = 'Compra'
                                 UNION ALL
                                 SELECT Codigo, Costo, Cantidad FROM movinvhoy WHERE Concepto = 'Compra') AS M
                           WHERE M.Codigo = I.Codigo AND M.Cantidad <> 0), I.Costo)
            ELSE 0 END AS ipromedio,
       CASE WHEN I.Categoria = 'Materia Prima' THEN 0 ELSE COALESCE(I.Costo, 0) END AS rpromedio,
       CASE WHEN I.Categoria = 'Materia Prima' THEN COALESCE(I.Costo, 0) ELSE 0 END AS iueps,
       CASE WHEN I.Categoria = 'Materia Prima' THEN 0 ELSE COALESCE(I.Costo, 0) END AS rueps
FROM INSUMOS AS I;

-- The unit cost each supply takes at the final close: the last purchase of the open
-- day, else its current cost.
CREATE VIEW COSTOFINALINSUMOS AS
SELECT I.Codigo AS Codigo,
       COALESCE((SELECT ABS(H.Costo) / ABS(H.Cantidad) FROM movinvhoy AS H
                 WHERE H.Codigo = I.Codigo AND H.Concepto = 'Compra' AND H.Cantidad <> 0
                 ORDER BY H.ID DESC LIMIT 1), I.Costo, 0) AS cVAlor
FROM INSUMOS AS I;
