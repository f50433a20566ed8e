-- The register of third parties keeps the blood group as typed ("O+", "??"); Sangre is a
-- number (the supplier's CREE rate, which purchases deduct) and a server refuses a text in
-- it. The blood group gets a column of its own, appended so that the replicated fields keep
-- their places. Texts already left in Sangre move over: a text held in a number column is
-- never equal to itself plus zero, a number always is.
ALTER TABLE TERCEROS ADD COLUMN TipoSangre TEXT COLLATE NOCASE;
UPDATE TERCEROS SET TipoSangre = Sangre, Sangre = NULL WHERE Sangre <> Sangre + 0;
