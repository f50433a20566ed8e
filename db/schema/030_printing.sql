-- The kitchen-ticket marks are polled every few milliseconds by the remote-order
-- monitor and read by every ticket: finding the few marked lines must not scan the day.
CREATE INDEX IX_COMANDAS_ImprM ON COMANDAS (ImprM);
