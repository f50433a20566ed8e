-- Whether each side item's own ticket ("Acompañamiento", printed in the area that prepares
-- it when that is not its dish's area) went out, kept as COMANDAS.ImprCoc keeps it for a
-- line's ticket, so that every station knows it and prints the ticket once:
--   'P'  owed: the posting asked for tickets and it has not gone out;
--   'R…' claimed by the station printing it now (the claim of COMANDAS.ImprCoc);
--   'I'  out;
--   empty: no ticket was asked for (only a ticket of its dish's first minutes takes it).
-- The column is appended, so the side items queued for the server keep their fields in
-- their places. Side items of lines still owed when the column came are owed: one that did go out may
-- print again, rather than one that did not being lost.
ALTER TABLE ACOMPANAMIENTOS ADD COLUMN ImprCoc TEXT COLLATE NOCASE;
UPDATE ACOMPANAMIENTOS SET ImprCoc = 'P'
WHERE IDCOMANDA IN (SELECT IdComanda FROM COMANDAS
                    WHERE ImprM = 'X' AND (ImprCoc = 'P' OR substr(COALESCE(ImprCoc, ''), 1, 1) = 'R'));
CREATE INDEX IX_ACOMPANAMIENTOS_ImprCoc ON ACOMPANAMIENTOS (ImprCoc);
