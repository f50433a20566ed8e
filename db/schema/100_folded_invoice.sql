-- The movement ledger's invoice look-ups go by the invoice number folded to small letters,
-- as its customer's do: the close adds thousands of rows to the ledger at once, and on the
-- server the index on the number and the concept, both compared without case, folded both
-- sides of every comparison an insert made on its way down. lower() is the program's own
-- Unicode folding on both engines, while the column on a file compares only the ASCII
-- letters without case: a number of digits alone is found by lower(idfactura) = lower(?)
-- exactly as by idfactura = ?, and a look-up by a number that may hold letters adds the
-- column's own comparison. An invoice's few rows need no concept in the key.
DROP INDEX IF EXISTS IX_CONGEN_idfactura;
CREATE INDEX IX_CONGEN_FacturaClave ON CONGEN (lower(idfactura));
