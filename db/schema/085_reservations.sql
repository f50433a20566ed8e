-- Table reservations with their deposits, and the delivery customers kept beside the
-- register of third parties.

-- One row per reservation, never deleted. IdCodigo is the reservation number the
-- ledgers carry as text (CXPG.IdFactura, COMANCYG.IdFactura). Estado: "Pendiente" or
-- "Cumplida"; Especie: "Ninguno", "Efectivo", "Tarjeta", "Consignacion" or "Mixto".
-- Hora is the reserved time as the screen gives it ("HH:mm" or "HH:mm:00").
CREATE TABLE RESERVAS (
    IdCodigo        INTEGER NOT NULL PRIMARY KEY,
    Fecha           DATE,
    Nombre          TEXT COLLATE NOCASE,
    Telefono        TEXT COLLATE NOCASE,
    "Fecha Reserva" DATE,
    Hora            TEXT COLLATE NOCASE,
    Personas        INTEGER,
    Mesa            TEXT COLLATE NOCASE,
    Abono           REAL,
    Detalles        TEXT COLLATE NOCASE,
    Especie         TEXT COLLATE NOCASE,
    Estado          TEXT COLLATE NOCASE,
    IdTercero       INTEGER
);
CREATE INDEX IX_RESERVAS_FechaReserva ON RESERVAS ("Fecha Reserva", Estado);
CREATE INDEX IX_RESERVAS_Fecha ON RESERVAS (Fecha, Estado);

-- Delivery data of a customer whose name, document and photo are in its PW row
-- (idTercero); name and document are read through the join, never stored here.
CREATE TABLE Clientes (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    idTercero   INTEGER,
    Direccion   TEXT COLLATE NOCASE,
    Telefono    TEXT COLLATE NOCASE,
    Comentarios TEXT COLLATE NOCASE
);
CREATE INDEX IX_Clientes_idTercero ON Clientes (idTercero);
CREATE INDEX IX_Clientes_Telefono ON Clientes (Telefono);

-- What a customer has bought, by telephone and name as texts (filled from outside the
-- program; read only here). Cantidad may be negative (returns).
CREATE TABLE preferenciasClientes (
    Telefono TEXT COLLATE NOCASE,
    Nombre   TEXT COLLATE NOCASE,
    Producto TEXT COLLATE NOCASE,
    Cantidad REAL,
    Valor    REAL
);
CREATE INDEX IX_preferenciasClientes_Telefono ON preferenciasClientes (Telefono, Nombre);
