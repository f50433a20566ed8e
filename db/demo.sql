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

-- ---- Printing: the station's file printers (see "impresoras-archivo" in the data folder,
-- written by --demo) stand for the till and the two kitchen printers; tickets and bills
-- land as text and PDF files in the data folder's "impresiones" folder.
UPDATE XX0100 SET Descripcion = 'CAJA' WHERE Nombre = 'Imprimir Factura En';
INSERT INTO XX0100 (Nombre, Descripcion)
SELECT 'Imprimir Factura En', 'CAJA' WHERE NOT EXISTS (SELECT 1 FROM XX0100 WHERE Nombre = 'Imprimir Factura En');
INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES ('IMPRIME COCINA', 'COCINA', 'Ninguna');
INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES ('IMPRIME BAR', 'BAR', 'Ninguna');
INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, PrecioUnidad, ImpX, ImpVr, Bloquear)
SELECT '9101', 'Bandeja Paisa', 'PLATOS FUERTES', 'COCINA', 32000, 0, 0, 0
WHERE NOT EXISTS (SELECT 1 FROM PRODUCTOS WHERE CodigoAB = '9101');
INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, PrecioUnidad, ImpX, ImpVr, Bloquear)
SELECT '9102', 'Limonada de Coco', 'BEBIDAS', 'BAR', 9000, 0, 0, 0
WHERE NOT EXISTS (SELECT 1 FROM PRODUCTOS WHERE CodigoAB = '9102');
