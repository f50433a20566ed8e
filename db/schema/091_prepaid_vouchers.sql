-- Prepaid top-ups and the register of used voucher numbers.

-- One row per top-up of a prepaid wristband or card (Tipo "01" or "02", Enlace the
-- number). Fecha is the business date, Usuario the signed-in user's name, Especie the
-- payment means ("Efectivo" or "Tarjeta").
CREATE TABLE PrePago (
    Id      INTEGER PRIMARY KEY AUTOINCREMENT,
    Tipo    TEXT COLLATE NOCASE,
    Enlace  TEXT COLLATE NOCASE,
    Fecha   DATE,
    Valor   REAL,
    Usuario TEXT COLLATE NOCASE,
    Especie TEXT COLLATE NOCASE
);
CREATE INDEX IX_PrePago_Enlace ON PrePago (Tipo, Enlace);

-- A voucher number used on a business date, with the time of use ("HH:mm").
CREATE TABLE VALERAS (
    Id     INTEGER PRIMARY KEY AUTOINCREMENT,
    Valera INTEGER,
    Fecha  DATE,
    Hora   TEXT COLLATE NOCASE
);
CREATE INDEX IX_VALERAS_Fecha ON VALERAS (Fecha, Valera);
