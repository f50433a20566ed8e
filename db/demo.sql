-- The demo restaurant: loaded by "tebrinpos --demo" into a new data folder, in one
-- transaction, after the schema and the standard rows. The staff's PINs are written in the
-- clear here; start-up hashes every key before anyone signs in, and prints the sign-in
-- codes (employee number followed by the PIN) to the terminal.

UPDATE XX0100 SET Descripcion = 'La Terraza' WHERE Nombre = 'Nombre Establecimiento';

-- The staff: a waiter and a cashier, each a person of the register of third parties.
INSERT INTO TERCEROS (IdDocumento, Nombre, representante, TipoDocumento, Persona,
                      GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1,
                      Telefono2, Mail, Sangre, Comentarios, FIngreso, SyA, idCliente, Cupo,
                      proveedor, cliente, empleado, SOCIO, OTRO)
VALUES ('52480117', 'CAMILA ROJAS', 'No Definido', 'CC', 'Natural', 0, 0,
        'No Definido', 'Calle 45 # 12-30', 'BOGOTA D.C.', '3104567821', ' ', 'No Definido', 0,
        'No Definido', CURRENT_TIMESTAMP, 0, '', 0, 0, 0, 1, 0, 0);
INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick, Documento, pw, acceso, labor, lugar,
                Base, Fecha, Direccion, Telefono, Actualiza, mesero)
VALUES (102, last_insert_rowid(), 'CAMILA ROJAS', 'CAMILA', '52480117', '2580', 'MESERO',
        'MESERO', 'COLOMBIA', 0, CURRENT_DATE, 'Calle 45 # 12-30', '3104567821', 'X', 102);

INSERT INTO TERCEROS (IdDocumento, Nombre, representante, TipoDocumento, Persona,
                      GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1,
                      Telefono2, Mail, Sangre, Comentarios, FIngreso, SyA, idCliente, Cupo,
                      proveedor, cliente, empleado, SOCIO, OTRO)
VALUES ('80123456', 'ANDRES GOMEZ', 'No Definido', 'CC', 'Natural', 0, 0,
        'No Definido', 'Carrera 7 # 22-14', 'BOGOTA D.C.', '3157788990', ' ', 'No Definido', 0,
        'No Definido', CURRENT_TIMESTAMP, 0, '', 0, 0, 0, 1, 0, 0);
INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick, Documento, pw, acceso, labor, lugar,
                Base, Fecha, Direccion, Telefono, Actualiza, mesero)
VALUES (103, last_insert_rowid(), 'ANDRES GOMEZ', 'ANDRES', '80123456', '1357', 'CAJERO',
        'CAJERO', 'COLOMBIA', 0, CURRENT_DATE, 'Carrera 7 # 22-14', '3157788990', 'X', 0);

-- ---- Staff attendance and ledger ------------------------------------------------------
-- This month's attendance of the demo staff, from the first of the month to today, so
-- that "Mi Asistencia" always shows a current month: the waiter works evenings into the
-- night (Mondays off), the cashier days (Sundays off).
WITH RECURSIVE dias(d) AS (
    SELECT date('now', 'localtime', 'start of month')
    UNION ALL
    SELECT date(d, '+1 day') FROM dias WHERE d < date('now', 'localtime')
)
INSERT INTO PROGRAM (Fecha, Nombre, Entrada, Salida, Accesos, Dia, Lugar, Funcion, Confirmacion)
SELECT d, 'CAMILA ROJAS', '16:00:00', '00:30:00', 2, 'Cerrado', 'La Terraza', 'MESERO', 'Si'
FROM dias WHERE strftime('%w', d) <> '1'
UNION ALL
SELECT d, 'ANDRES GOMEZ', '08:15:00', '17:40:00', 2, 'Cerrado', 'La Terraza', 'CAJERO', 'Si'
FROM dias WHERE strftime('%w', d) <> '0';

-- ---- Floor plan: zones and tables, service percentage ----
UPDATE XX0100 SET Descripcion = '10' WHERE Nombre = 'Servicio';
INSERT INTO ZONAS (id, Nombre) VALUES ('0', 'SALON'), ('1', 'TERRAZA');
INSERT INTO MESAS (idmesa, Zona, posicionX, posicionY, Alto, ancho)
VALUES ('1', 0, 1200, 600, 1100, 1100),
       ('2', 0, 1200, 2300, 1100, 1100),
       ('3', 0, 1200, 4000, 1100, 1100),
       ('4', 0, 1200, 5700, 1100, 1100),
       ('5', 0, 1200, 7400, 1100, 1100),
       ('6', 0, 3800, 600, 1100, 1100),
       ('7', 0, 3800, 2300, 1100, 1100),
       ('8', 0, 3800, 4000, 1100, 1100),
       ('9', 0, 3800, 5700, 1100, 1100),
       ('10', 0, 3800, 7400, 1100, 1100),
       ('21', 1, 1500, 800, 1000, 1300),
       ('22', 1, 4000, 2400, 1000, 1300),
       ('23', 1, 1500, 4000, 1000, 1300),
       ('24', 1, 4000, 5600, 1000, 1300),
       ('25', 1, 1500, 7200, 1000, 1300);
