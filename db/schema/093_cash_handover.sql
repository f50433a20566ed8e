-- The ledger of cash hand-overs: the count rows of one hand-over (one per denomination)
-- followed by its sixteen-row summary block. Rows are only ever appended; consecutive Id
-- values and the common Fecha tie the rows of one hand-over together.
--   Cantidad  the count as typed on a count row ("2", "2,5"); 0 on a summary row
--   Valor     whole amount on a count row, any amount on a summary row
--   Fecha     the business date of the hand-over
--   Hora      the station's clock when the row was written, "HH:mm.ss"
--   Aprueba   the approver's name; the remarks on the "Observaciones" row
CREATE TABLE ENTREFECTIVO (
    Id          INTEGER PRIMARY KEY AUTOINCREMENT,
    Concepto    TEXT COLLATE NOCASE,
    Cantidad    TEXT COLLATE NOCASE,
    Valor       REAL,
    Fecha       DATE,
    Hora        TEXT COLLATE NOCASE,
    Responsable TEXT COLLATE NOCASE,
    Aprueba     TEXT COLLATE NOCASE
);
CREATE INDEX IX_ENTREFECTIVO_Fecha ON ENTREFECTIVO (Fecha, Concepto);
