-- The kitchen-ticket marks and the terminal queue are polled every few milliseconds by
-- the remote-order monitor: finding the few marked lines (by table) and the few queued
-- rows (in arrival order) must not scan the day.
CREATE INDEX IX_COMANDAS_ImprM ON COMANDAS (ImprM, IdMesa);
CREATE INDEX IX_COMUNICACIONES_Tabla_id ON COMUNICACIONES (Tabla, id);
