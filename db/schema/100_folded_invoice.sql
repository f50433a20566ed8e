-- The movement ledger's invoice look-ups go by the invoice number folded to small letters,
-- as its customer's do: the close adds thousands of rows to the ledger at once, and on the
-- server the index on the number and the concept, both compared without case, folded both
-- sides of every comparison an insert made on its way down. lower() folds as the column
-- compares (the ASCII letters on a file, Unicode on the server), so lower(idfactura) =
-- lower(?) finds exactly the rows idfactura = ? found; an invoice's few rows need no
-- concept in the key.
DROP INDEX IF EXISTS IX_CONGEN_idfactura;
CREATE INDEX IX_CONGEN_FacturaClave ON CONGEN (lower(idfactura));
