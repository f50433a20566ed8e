-- The monthly close deletes and rebuilds the year's opening-balance rows by concept and
-- date: find them without reading the whole journal.
CREATE INDEX IX_KONTA_Concepto ON KONTA (Concepto, Fecha);
