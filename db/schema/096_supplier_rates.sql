-- The supplier's withholding rates, kept with the third party: Ret. Fuente as a
-- fraction (0.035 for 3,5 %), ICA per thousand as typed. Appended at the end of the row
-- so that the replicated fields keep their places.
ALTER TABLE TERCEROS ADD COLUMN PorcentajeRteFte REAL DEFAULT 0;
ALTER TABLE TERCEROS ADD COLUMN PorcentajeIca REAL DEFAULT 0;
