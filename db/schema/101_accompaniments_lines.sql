-- Side items are no longer tied to their order line by a foreign key: the program deletes
-- a line's side items itself, in the transaction that deletes the line (one line, or the
-- whole day at the daily reset). On the server the key's cascade ran a trigger for every
-- order line the close deleted, side items or none.
--
-- The table is rebuilt without the key, its rows and keys kept. The autonumber goes on
-- from where it was: a placeholder row takes the next number in the old table, is copied
-- with the rest (moving the new table's counter past it) and deleted again, so a key
-- already handed out is never handed out twice.
CREATE TABLE ACOMPANAMIENTOS_NUEVA (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    IDCOMANDA      INTEGER,
    NOMBREPRODUCTO TEXT COLLATE NOCASE,
    CODPRODUCTO    INTEGER,
    ACOMPANAMIENTO TEXT COLLATE NOCASE,
    CODINSUMO      INTEGER,
    CANTIDAD       REAL,
    COSTO          REAL
);
INSERT INTO ACOMPANAMIENTOS (IDCOMANDA) VALUES (NULL);
INSERT INTO ACOMPANAMIENTOS_NUEVA (ID, IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, CODINSUMO,
                                   CANTIDAD, COSTO)
    SELECT ID, IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, CODINSUMO, CANTIDAD, COSTO
    FROM ACOMPANAMIENTOS ORDER BY ID;
DELETE FROM ACOMPANAMIENTOS_NUEVA WHERE ID = (SELECT MAX(ID) FROM ACOMPANAMIENTOS);
DROP TABLE ACOMPANAMIENTOS;
ALTER TABLE ACOMPANAMIENTOS_NUEVA RENAME TO ACOMPANAMIENTOS;
CREATE INDEX IX_ACOMPANAMIENTOS_IDCOMANDA ON ACOMPANAMIENTOS (IDCOMANDA);
