-- The journal and the outbox, which the daily close fills by the tens of thousands, keep
-- their text key columns folded to small letters in their indexes, as the ledger's do. On
-- the server a column that compares without case folds both sides of every comparison an
-- insert makes on its way down an index, and a close's rows share the same account code
-- (the journal) or the same receiver (the outbox), so each row paid for dozens of them.
-- Look-ups by these columns compare lower(col) with a value that has no letters (account
-- codes and the server's receiver id are digits), which finds exactly the rows col = value
-- found on both engines.
DROP INDEX IF EXISTS IX_KONTA_Fecha;
CREATE INDEX IX_KONTA_FechaClave ON KONTA (Fecha, lower(Codigo));
DROP INDEX IF EXISTS IX_COMUNICACIONES_Enviado;
CREATE INDEX IX_COMUNICACIONES_EnviadoClave ON COMUNICACIONES (Enviado, lower(Destino));
-- The outbox's index on the table code alone is the start of its index on the table code
-- and the key, which serves every look-up it served: one index less to keep per row.
DROP INDEX IF EXISTS IX_COMUNICACIONES_Tabla;
