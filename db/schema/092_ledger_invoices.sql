-- Every query that rebuilds or lists a past invoice looks its ledger rows up by number.
CREATE INDEX IX_CONGEN_idfactura ON CONGEN (idfactura, concepto);
