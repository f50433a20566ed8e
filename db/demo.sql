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

-- ---------------------------------------------------------------------------------------
-- Station settings: the printers of the bill and of each preparation area, tips and the
-- payment means, as "Configuracion General" shows them. The printer names are those of a
-- typical installation (kitchen and bar thermal printers, the cashier's printer); on a
-- machine without them the program falls back to the default printer.
DELETE FROM XX0100 WHERE Nombre IN ('Imprimir Factura En', 'Marca Impresora', 'Imprimir Remision En',
                                    'Imprimir Copia Comanda Respaldo', 'Propina', 'Servicio')
                      OR Nombre LIKE 'IMPRIME%';
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Factura En', 'Caja');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Marca Impresora', 'Epson');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Remision En', 'Facturacion');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Copia Comanda Respaldo', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Propina', 'Aplica');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Servicio', '10');
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('IMPRIME COCINA', 'Cocina', 'Caja', 0);
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('IMPRIME BAR', 'Barra', 'Caja', 0);
-- A gift voucher with its own discount, named on the first free means.
UPDATE XX0100 SET Descripcion = 'Bono Regalo', Vr2 = 5, Visible = 1, Acceso = 'X'
 WHERE Nombre = 'Medios de Pago Tarjeta' AND Vr = '6';
