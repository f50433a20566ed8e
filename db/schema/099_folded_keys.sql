-- Two indexes of the tables the daily close fills by the thousand are keyed by their column
-- folded to small letters instead of by the column itself. On the server such a column
-- compares without case by folding both sides on every comparison, and an insert makes
-- dozens of them on its way down an index; the rows of one close mostly share the same
-- value there (no customer in the ledger, one concept in the journal), so the close paid
-- that for every row. lower() folds as the column compares (the ASCII letters on a file,
-- Unicode on the server), so lower(col) = lower(?) finds exactly the rows col = ? found.
DROP INDEX IF EXISTS IX_CONGEN_Tercero;
CREATE INDEX IX_CONGEN_TerceroClave ON CONGEN (lower(Tercero));
DROP INDEX IF EXISTS IX_KONTA_Concepto;
CREATE INDEX IX_KONTA_ConceptoClave ON KONTA (lower(Concepto), Fecha);
