-- Counter-sale, delivery and waiting-list numbers handed out during the business day.
-- A number is written here (inside an immediate transaction) the moment a station takes
-- it, so two stations asking at once never open the same account. The daily reset
-- empties the order store; numbers of an earlier business day are not consulted.
CREATE TABLE NUMEROSCUENTA (
    Clase  TEXT COLLATE NOCASE NOT NULL,   -- 'Mostrador', 'Domicilio', 'Espera'
    Fecha  DATE NOT NULL,                  -- business date the number belongs to
    Numero INTEGER NOT NULL,
    PRIMARY KEY (Clase, Fecha, Numero)
);
