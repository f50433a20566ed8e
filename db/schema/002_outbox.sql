-- Replication outbox and messages for users.
--
-- COMUNICACIONES: one row per message for the synchroniser (a separate program that
-- delivers the unsent rows and marks them sent), and the queue of orders that
-- order-taking terminals leave for the main station (table code 23).
-- Campo1..CampoN carry a data row's columns in table order: the widest table queued
-- whole has 34 columns, and terminal order rows carry 7 fields plus one per side item,
-- hence the headroom.
CREATE TABLE COMUNICACIONES (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    Servicio INTEGER,
    Tabla INTEGER,
    Origen TEXT COLLATE NOCASE,
    Destino TEXT COLLATE NOCASE,
    Funcion TEXT COLLATE NOCASE,
    Enviado BOOLEAN NOT NULL DEFAULT 0,
    Campo1 TEXT COLLATE NOCASE,
    Campo2 TEXT COLLATE NOCASE,
    Campo3 TEXT COLLATE NOCASE,
    Campo4 TEXT COLLATE NOCASE,
    Campo5 TEXT COLLATE NOCASE,
    Campo6 TEXT COLLATE NOCASE,
    Campo7 TEXT COLLATE NOCASE,
    Campo8 TEXT COLLATE NOCASE,
    Campo9 TEXT COLLATE NOCASE,
    Campo10 TEXT COLLATE NOCASE,
    Campo11 TEXT COLLATE NOCASE,
    Campo12 TEXT COLLATE NOCASE,
    Campo13 TEXT COLLATE NOCASE,
    Campo14 TEXT COLLATE NOCASE,
    Campo15 TEXT COLLATE NOCASE,
    Campo16 TEXT COLLATE NOCASE,
    Campo17 TEXT COLLATE NOCASE,
    Campo18 TEXT COLLATE NOCASE,
    Campo19 TEXT COLLATE NOCASE,
    Campo20 TEXT COLLATE NOCASE,
    Campo21 TEXT COLLATE NOCASE,
    Campo22 TEXT COLLATE NOCASE,
    Campo23 TEXT COLLATE NOCASE,
    Campo24 TEXT COLLATE NOCASE,
    Campo25 TEXT COLLATE NOCASE,
    Campo26 TEXT COLLATE NOCASE,
    Campo27 TEXT COLLATE NOCASE,
    Campo28 TEXT COLLATE NOCASE,
    Campo29 TEXT COLLATE NOCASE,
    Campo30 TEXT COLLATE NOCASE,
    Campo31 TEXT COLLATE NOCASE,
    Campo32 TEXT COLLATE NOCASE,
    Campo33 TEXT COLLATE NOCASE,
    Campo34 TEXT COLLATE NOCASE,
    Campo35 TEXT COLLATE NOCASE,
    Campo36 TEXT COLLATE NOCASE,
    Campo37 TEXT COLLATE NOCASE,
    Campo38 TEXT COLLATE NOCASE,
    Campo39 TEXT COLLATE NOCASE,
    Campo40 TEXT COLLATE NOCASE,
    Campo41 TEXT COLLATE NOCASE,
    Campo42 TEXT COLLATE NOCASE,
    Campo43 TEXT COLLATE NOCASE,
    Campo44 TEXT COLLATE NOCASE,
    Campo45 TEXT COLLATE NOCASE,
    Campo46 TEXT COLLATE NOCASE,
    Campo47 TEXT COLLATE NOCASE,
    Campo48 TEXT COLLATE NOCASE,
    Campo49 TEXT COLLATE NOCASE,
    Campo50 TEXT COLLATE NOCASE,
    Campo51 TEXT COLLATE NOCASE,
    Campo52 TEXT COLLATE NOCASE,
    Campo53 TEXT COLLATE NOCASE,
    Campo54 TEXT COLLATE NOCASE,
    Campo55 TEXT COLLATE NOCASE,
    Campo56 TEXT COLLATE NOCASE,
    Campo57 TEXT COLLATE NOCASE,
    Campo58 TEXT COLLATE NOCASE,
    Campo59 TEXT COLLATE NOCASE,
    Campo60 TEXT COLLATE NOCASE
);

CREATE INDEX IX_COMUNICACIONES_Enviado ON COMUNICACIONES (Enviado, Destino);
CREATE INDEX IX_COMUNICACIONES_Tabla ON COMUNICACIONES (Tabla);

-- MENSAJE: messages the synchroniser leaves for a user (Destino = the user's nick).
-- Prioridad -2 marks the server's list.
CREATE TABLE MENSAJE (
    Destino TEXT COLLATE NOCASE,
    mensaje TEXT COLLATE NOCASE,
    Prioridad INTEGER
);

CREATE INDEX IX_MENSAJE_Destino ON MENSAJE (Destino);
