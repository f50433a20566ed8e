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
-- payment means, as "Configuracion General" shows them. The printers are the station's
-- file printers CAJA, COCINA and BAR (listed in "impresoras-archivo" in the data folder,
-- written by --demo): tickets and bills land as text and PDF files in the data folder's
-- "impresiones" folder.
DELETE FROM XX0100 WHERE Nombre IN ('Imprimir Factura En', 'Marca Impresora', 'Imprimir Remision En',
                                    'Imprimir Copia Comanda Respaldo', 'Propina', 'Servicio')
                      OR Nombre LIKE 'IMPRIME%';
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Factura En', 'CAJA');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Marca Impresora', 'Epson');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Remision En', 'Facturacion');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Copia Comanda Respaldo', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Propina', 'Aplica');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Servicio', '10');
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('IMPRIME COCINA', 'COCINA', 'CAJA', 0);
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('IMPRIME BAR', 'BAR', 'CAJA', 0);
-- A gift voucher with its own discount, named on the first free means.
UPDATE XX0100 SET Descripcion = 'Bono Regalo', Vr2 = 5, Visible = 1, Acceso = 'X'
 WHERE Nombre = 'Medios de Pago Tarjeta' AND Vr = '6';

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
-- Today is the open business day: its attendance is still open and unconfirmed, so that
-- the day's sign-ins count for today and the close asks for the confirmation.
UPDATE PROGRAM SET Dia = 'Abierto', Confirmacion = NULL, Salida = NULL
WHERE Fecha = date('now', 'localtime');

-- ---- Floor plan: zones and tables, service percentage ----
UPDATE XX0100 SET Descripcion = '10' WHERE Nombre = 'Servicio';
INSERT INTO ZONAS (id, Nombre) VALUES ('0', 'SALON'), ('1', 'TERRAZA');
INSERT INTO MESAS (idmesa, Zona, posicionX, posicionY, Alto, ancho)
VALUES ('1', 0, 1200, 300, 1100, 1100),
       ('2', 0, 1200, 1750, 1100, 1100),
       ('3', 0, 1200, 3200, 1100, 1100),
       ('4', 0, 1200, 4650, 1100, 1100),
       ('5', 0, 1200, 6100, 1100, 1100),
       ('6', 0, 1200, 7550, 1100, 1100),
       ('7', 0, 3800, 300, 1100, 1100),
       ('8', 0, 3800, 1750, 1100, 1100),
       ('9', 0, 3800, 3200, 1100, 1100),
       ('10', 0, 3800, 4650, 1100, 1100),
       ('11', 0, 3800, 6100, 1100, 1100),
       ('12', 0, 3800, 7550, 1100, 1100),
       ('21', 1, 1500, 1000, 1000, 1300),
       ('22', 1, 4000, 3600, 1000, 1300),
       ('23', 1, 1500, 6200, 1000, 1300);

-- ---------------------------------------------------------------------------------
-- The menu: categories of supplies and products, count groups, raw materials, the
-- products for sale with their supplies, fixed recipes (the bandeja through a
-- preparation made in the kitchen and not kept in stock), side-item groups and
-- preparation notes. Codes: category prefix (4 digits) and a running number (4 digits).
-- Stocked items start with a balance so that nothing shows as sold out.
-- ---------------------------------------------------------------------------------
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Inventario1', 'COCINA');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Inventario2', 'BAR');
INSERT INTO PUAB (Codigo, Nombre) VALUES
  ('1', 'INSUMOS'),
  ('11', 'ALIMENTOS'),
  ('110', 'ALIMENTOS'),
  ('1101', 'CARNES'),
  ('1102', 'VERDURAS Y FRUTAS'),
  ('1103', 'LACTEOS Y HUEVOS'),
  ('1104', 'ABARROTES'),
  ('12', 'BEBIDAS'),
  ('120', 'BEBIDAS'),
  ('1201', 'LICORES'),
  ('1202', 'GASEOSAS Y AGUAS'),
  ('2', 'PRODUCTOS'),
  ('21', 'COCINA'),
  ('210', 'COCINA'),
  ('2101', 'ENTRADAS'),
  ('2102', 'PLATOS FUERTES'),
  ('2103', 'POSTRES'),
  ('2104', 'PREPARACIONES'),
  ('22', 'BAR'),
  ('220', 'BAR'),
  ('2201', 'BEBIDAS CALIENTES'),
  ('2202', 'JUGOS'),
  ('2203', 'COCTELES'),
  ('2204', 'CERVEZAS Y GASEOSAS');
INSERT INTO INSUMOS (Codigo, Nombre, tipo, Inventario, medida, cantidad, Stock, StockMx, Standar, "Tipo costo", Empaque, lProduccion, Categoria, Padre, EsProducto, UInvF, UInvC, CantKal, Costo, CostoEstimado) VALUES
  ('11010001', 'CARNE DE RES', 'PEPS', 1, 'GRAMOS', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11010001', 0, '2001-01-01', 0, 20000, 28, 28),
  ('11010002', 'PECHUGA DE POLLO', 'PEPS', 1, 'GRAMOS', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11010002', 0, '2001-01-01', 0, 15000, 18, 18),
  ('11010003', 'CHICHARRON', 'PEPS', 1, 'GRAMOS', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11010003', 0, '2001-01-01', 0, 8000, 22, 22),
  ('11020001', 'PAPA', 'PEPS', 1, 'GRAMOS', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11020001', 0, '2001-01-01', 0, 25000, 3, 3),
  ('11020002', 'PLATANO MADURO', 'PEPS', 1, 'UNIDAD', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11020002', 0, '2001-01-01', 0, 40, 900, 900),
  ('11020003', 'AGUACATE', 'PEPS', 1, 'UNIDAD', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11020003', 0, '2001-01-01', 0, 30, 2500, 2500),
  ('11020004', 'TOMATE', 'PEPS', 1, 'GRAMOS', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11020004', 0, '2001-01-01', 0, 5000, 4, 4),
  ('11020005', 'CEBOLLA', 'PEPS', 1, 'GRAMOS', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11020005', 0, '2001-01-01', 0, 5000, 3, 3),
  ('11020006', 'LIMON', 'PEPS', 1, 'UNIDAD', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11020006', 0, '2001-01-01', 0, 200, 300, 300),
  ('11020007', 'MORA', 'PEPS', 1, 'GRAMOS', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11020007', 0, '2001-01-01', 0, 6000, 9, 9),
  ('11020008', 'HIERBABUENA', 'PEPS', 1, 'GRAMOS', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11020008', 0, '2001-01-01', 0, 500, 20, 20),
  ('11030001', 'LECHE', 'PEPS', 1, 'CC', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11030001', 0, '2001-01-01', 0, 20000, 4, 4),
  ('11030002', 'HUEVO', 'PEPS', 1, 'UNIDAD', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11030002', 0, '2001-01-01', 0, 180, 450, 450),
  ('11040001', 'ARROZ', 'PEPS', 1, 'GRAMOS', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11040001', 0, '2001-01-01', 0, 25000, 4, 4),
  ('11040002', 'FRIJOL', 'PEPS', 1, 'GRAMOS', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11040002', 0, '2001-01-01', 0, 10000, 8, 8),
  ('11040003', 'AZUCAR', 'PEPS', 1, 'GRAMOS', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11040003', 0, '2001-01-01', 0, 10000, 3, 3),
  ('11040004', 'CAFE EN GRANO', 'PEPS', 1, 'GRAMOS', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '11040004', 0, '2001-01-01', 0, 3000, 40, 40),
  ('12010001', 'RON BLANCO', 'PEPS', 2, 'CC', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '12010001', 0, '2001-01-01', 0, 7500, 45, 45);
-- A preparation made in the kitchen, not kept in stock: its own recipe is booked instead.
INSERT INTO INSUMOS (Codigo, Nombre, tipo, Inventario, medida, cantidad, Stock, StockMx, Standar, "Tipo costo", Empaque, lProduccion, Categoria, Padre, EsProducto, UInvF, UInvC, CantKal, Costo, CostoEstimado) VALUES
  ('21040001', 'FRIJOLES COCIDOS', 'PEPS', 0, 'GRAMOS', 1000, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto en Proceso', '21040001', 0, '2001-01-01', 0, 0, 0, 0);
INSERT INTO INSUMOS (Codigo, Nombre, tipo, Inventario, medida, cantidad, Stock, StockMx, Standar, "Tipo costo", Empaque, lProduccion, Categoria, Padre, EsProducto, UInvF, UInvC, CantKal, Costo, CostoEstimado) VALUES
  ('21010001', 'EMPANADAS X3', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21010001', 1, '2001-01-01', 0, 0, 0, 0),
  ('21010002', 'PATACONES CON HOGAO', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21010002', 1, '2001-01-01', 0, 0, 0, 0),
  ('21010003', 'CEVICHE DE CAMARON', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21010003', 1, '2001-01-01', 0, 0, 0, 0),
  ('21010004', 'CHICHARRONES', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21010004', 1, '2001-01-01', 0, 0, 0, 0),
  ('21020001', 'BANDEJA PAISA', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21020001', 1, '2001-01-01', 0, 0, 0, 0),
  ('21020002', 'POLLO A LA PLANCHA', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21020002', 1, '2001-01-01', 0, 0, 0, 0),
  ('21020003', 'CHURRASCO', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21020003', 1, '2001-01-01', 0, 0, 0, 0),
  ('21020004', 'HAMBURGUESA DE LA CASA', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21020004', 1, '2001-01-01', 0, 0, 0, 0),
  ('21020005', 'CAZUELA DE MARISCOS', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21020005', 1, '2001-01-01', 0, 0, 0, 0),
  ('21020006', 'AJIACO SANTAFEREÑO', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21020006', 1, '2001-01-01', 0, 0, 0, 0),
  ('21030001', 'TRES LECHES', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21030001', 1, '2001-01-01', 0, 0, 0, 0),
  ('21030002', 'BROWNIE CON HELADO', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21030002', 1, '2001-01-01', 0, 0, 0, 0),
  ('21030003', 'ARROZ CON LECHE', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21030003', 1, '2001-01-01', 0, 0, 0, 0),
  ('22010001', 'CAFE CON LECHE', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '22010001', 1, '2001-01-01', 0, 0, 0, 0),
  ('22010002', 'TINTO', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '22010002', 1, '2001-01-01', 0, 0, 0, 0),
  ('22010003', 'AGUA DE PANELA', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '22010003', 1, '2001-01-01', 0, 0, 0, 0),
  ('22020001', 'JUGO DE MORA', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '22020001', 1, '2001-01-01', 0, 0, 0, 0),
  ('22020002', 'LIMONADA NATURAL', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '22020002', 1, '2001-01-01', 0, 0, 0, 0),
  ('22020003', 'LIMONADA DE COCO', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '22020003', 1, '2001-01-01', 0, 0, 0, 0),
  ('22030001', 'MOJITO', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '22030001', 1, '2001-01-01', 0, 0, 0, 0),
  ('22030002', 'MARGARITA', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '22030002', 1, '2001-01-01', 0, 0, 0, 0),
  ('22030003', 'PIÑA COLADA', 'PEPS', 0, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '22030003', 1, '2001-01-01', 0, 0, 0, 0),
  ('22040001', 'CERVEZA NACIONAL', 'PEPS', 2, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '22040001', 1, '2001-01-01', 0, 96, 2500, 2500),
  ('22040002', 'GASEOSA', 'PEPS', 2, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '22040002', 1, '2001-01-01', 0, 96, 1800, 1800),
  ('22040003', 'AGUA EN BOTELLA', 'PEPS', 2, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '22040003', 1, '2001-01-01', 0, 48, 1200, 1200),
  ('21990001', 'BOLSA PARA LLEVAR', 'PEPS', 1, 'Unidad', 1, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Producto Terminado', '21990001', 1, '2001-01-01', 0, 500, 300, 300);
-- The products for sale (the mariscos are blocked today); the take-away bag is not for
-- sale ('NN'); the row '*' is the placeholder the lists leave out. Agua de panela is on
-- the tax row of rate 0; cocktails have a happy-hour list price.
INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, PrecioUnidad, Precio1, Precio2, Precio3, Precio4, Precio5, Precio6, Precio7, Precio8, Precio9, ImpX, ImpVr, CodigoBarras, Bloquear, Actualiza) VALUES
  ('21010001', 'EMPANADAS X3', 'ENTRADAS', 'COCINA', 9000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 667, '', 0, 'X'),
  ('21010002', 'PATACONES CON HOGAO', 'ENTRADAS', 'COCINA', 12000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 889, '', 0, 'X'),
  ('21010003', 'CEVICHE DE CAMARON', 'ENTRADAS', 'COCINA', 24000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1778, '', 0, 'X'),
  ('21010004', 'CHICHARRONES', 'ENTRADAS', 'COCINA', 15000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1111, '', 0, 'X'),
  ('21020001', 'BANDEJA PAISA', 'PLATOS FUERTES', 'COCINA', 38000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2815, '', 0, 'X'),
  ('21020002', 'POLLO A LA PLANCHA', 'PLATOS FUERTES', 'COCINA', 29000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2148, '', 0, 'X'),
  ('21020003', 'CHURRASCO', 'PLATOS FUERTES', 'COCINA', 46000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3407, '', 0, 'X'),
  ('21020004', 'HAMBURGUESA DE LA CASA', 'PLATOS FUERTES', 'COCINA', 32000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2370, '', 0, 'X'),
  ('21020005', 'CAZUELA DE MARISCOS', 'PLATOS FUERTES', 'COCINA', 52000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3852, '', 1, 'X'),
  ('21020006', 'AJIACO SANTAFEREÑO', 'PLATOS FUERTES', 'COCINA', 30000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2222, '', 0, 'X'),
  ('21030001', 'TRES LECHES', 'POSTRES', 'COCINA', 11000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 815, '', 0, 'X'),
  ('21030002', 'BROWNIE CON HELADO', 'POSTRES', 'COCINA', 14000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1037, '', 0, 'X'),
  ('21030003', 'ARROZ CON LECHE', 'POSTRES', 'COCINA', 9000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 667, '', 0, 'X'),
  ('22010001', 'CAFE CON LECHE', 'BEBIDAS', 'BAR', 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 370, '', 0, 'X'),
  ('22010002', 'TINTO', 'BEBIDAS', 'BAR', 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 222, '', 0, 'X'),
  ('22010003', 'AGUA DE PANELA', 'BEBIDAS', 'BAR', 4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, '', 0, 'X'),
  ('22020001', 'JUGO DE MORA', 'BEBIDAS', 'BAR', 8000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 593, '', 0, 'X'),
  ('22020002', 'LIMONADA NATURAL', 'BEBIDAS', 'BAR', 7000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 519, '', 0, 'X'),
  ('22020003', 'LIMONADA DE COCO', 'BEBIDAS', 'BAR', 12000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 889, '', 0, 'X'),
  ('22030001', 'MOJITO', 'COCTELES', 'BAR', 26000, 18000, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1926, '', 0, 'X'),
  ('22030002', 'MARGARITA', 'COCTELES', 'BAR', 28000, 20000, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2074, '', 0, 'X'),
  ('22030003', 'PIÑA COLADA', 'COCTELES', 'BAR', 27000, 19000, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2000, '', 0, 'X'),
  ('22040001', 'CERVEZA NACIONAL', 'BEBIDAS', 'BAR', 8000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 593, '7702004003508', 0, 'X'),
  ('22040002', 'GASEOSA', 'BEBIDAS', 'BAR', 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 370, '7702090012345', 0, 'X'),
  ('22040003', 'AGUA EN BOTELLA', 'BEBIDAS', 'BAR', 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 798, '7702511000113', 0, 'X'),
  ('21990001', 'BOLSA PARA LLEVAR', 'NN', 'COCINA', 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 37, '', 0, 'X'),
  ('0', '*', 'NN', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, '');
-- Fixed recipes: quantities in the supply's base unit, per unit sold.
INSERT INTO RZS (IdProducto, IdInsumo, producto, insumo, medida, cantidad, tipo, Actualiza, NombreGrupo) VALUES
  ('21040001', '11040002', 'FRIJOLES COCIDOS', 'FRIJOL', 'GRAMOS', 400, 'FIJO', 'X', NULL),
  ('21040001', '11020005', 'FRIJOLES COCIDOS', 'CEBOLLA', 'GRAMOS', 60, 'FIJO', 'X', NULL),
  ('21040001', '11020004', 'FRIJOLES COCIDOS', 'TOMATE', 'GRAMOS', 80, 'FIJO', 'X', NULL),
  ('21020001', '11010001', 'BANDEJA PAISA', 'CARNE DE RES', 'GRAMOS', 150, 'FIJO', 'X', NULL),
  ('21020001', '11010003', 'BANDEJA PAISA', 'CHICHARRON', 'GRAMOS', 120, 'FIJO', 'X', NULL),
  ('21020001', '21040001', 'BANDEJA PAISA', 'FRIJOLES COCIDOS', 'GRAMOS', 250, 'FIJO', 'X', NULL),
  ('21020001', '11040001', 'BANDEJA PAISA', 'ARROZ', 'GRAMOS', 150, 'FIJO', 'X', NULL),
  ('21020001', '11020002', 'BANDEJA PAISA', 'PLATANO MADURO', 'UNIDAD', 1, 'FIJO', 'X', NULL),
  ('21020001', '11030002', 'BANDEJA PAISA', 'HUEVO', 'UNIDAD', 1, 'FIJO', 'X', NULL),
  ('21020001', '11020003', 'BANDEJA PAISA', 'AGUACATE', 'UNIDAD', 0.5, 'FIJO', 'X', NULL),
  ('21020002', '11010002', 'POLLO A LA PLANCHA', 'PECHUGA DE POLLO', 'GRAMOS', 250, 'FIJO', 'X', NULL),
  ('21020002', '11040001', 'POLLO A LA PLANCHA', 'ARROZ', 'GRAMOS', 150, 'FIJO', 'X', NULL),
  ('21020002', '11020004', 'POLLO A LA PLANCHA', 'TOMATE', 'GRAMOS', 60, 'FIJO', 'X', NULL),
  ('22030001', '12010001', 'MOJITO', 'RON BLANCO', 'CC', 60, 'FIJO', 'X', NULL),
  ('22030001', '11020006', 'MOJITO', 'LIMON', 'UNIDAD', 1, 'FIJO', 'X', NULL),
  ('22030001', '11020008', 'MOJITO', 'HIERBABUENA', 'GRAMOS', 10, 'FIJO', 'X', NULL),
  ('22030001', '11040003', 'MOJITO', 'AZUCAR', 'GRAMOS', 20, 'FIJO', 'X', NULL),
  ('22020001', '11020007', 'JUGO DE MORA', 'MORA', 'GRAMOS', 150, 'FIJO', 'X', NULL),
  ('22020001', '11040003', 'JUGO DE MORA', 'AZUCAR', 'GRAMOS', 25, 'FIJO', 'X', NULL),
  ('22010001', '11040004', 'CAFE CON LECHE', 'CAFE EN GRANO', 'GRAMOS', 12, 'FIJO', 'X', NULL),
  ('22010001', '11030001', 'CAFE CON LECHE', 'LECHE', 'CC', 150, 'FIJO', 'X', NULL),
  ('22020002', '11020006', 'LIMONADA NATURAL', 'LIMON', 'UNIDAD', 3, 'FIJO', 'X', NULL),
  ('22020002', '11040003', 'LIMONADA NATURAL', 'AZUCAR', 'GRAMOS', 30, 'FIJO', 'X', NULL);
-- Side-item groups: the churrasco and the hamburger each ask for a side and a drink.
INSERT INTO RZS (IdProducto, IdInsumo, producto, insumo, medida, cantidad, tipo, Actualiza, NombreGrupo) VALUES
  ('21020003', '11020001', 'CHURRASCO', 'PAPA', 'GRAMOS', 250, 'VARIABLE 1', NULL, 'Acompañante'),
  ('21020003', '11040001', 'CHURRASCO', 'ARROZ', 'GRAMOS', 150, 'VARIABLE 1', NULL, 'Acompañante'),
  ('21020003', '11020003', 'CHURRASCO', 'AGUACATE', 'UNIDAD', 0.5, 'VARIABLE 1', NULL, 'Acompañante'),
  ('21020003', '22040002', 'CHURRASCO', 'GASEOSA', 'Unidad', 1, 'VARIABLE 2', NULL, 'Bebida'),
  ('21020003', '22020002', 'CHURRASCO', 'LIMONADA NATURAL', 'Unidad', 1, 'VARIABLE 2', NULL, 'Bebida'),
  ('21020004', '11020001', 'HAMBURGUESA DE LA CASA', 'PAPA', 'GRAMOS', 200, 'VARIABLE 1', NULL, 'Acompañante'),
  ('21020004', '11020003', 'HAMBURGUESA DE LA CASA', 'AGUACATE', 'UNIDAD', 0.5, 'VARIABLE 1', NULL, 'Acompañante'),
  ('21020004', '22040002', 'HAMBURGUESA DE LA CASA', 'GASEOSA', 'Unidad', 1, 'VARIABLE 2', NULL, 'Bebida'),
  ('21020004', '22040001', 'HAMBURGUESA DE LA CASA', 'CERVEZA NACIONAL', 'Unidad', 1, 'VARIABLE 2', NULL, 'Bebida');
INSERT INTO PREPARACIONES (Codigo) VALUES ('21020003'), ('21020004');
INSERT INTO PREFERENCIASX (Categoria, Preferencia) VALUES
  ('PLATOS FUERTES', 'Término medio'), ('PLATOS FUERTES', 'Bien asado'), ('PLATOS FUERTES', 'Sin cebolla'),
  ('CAFE CON LECHE', 'Leche deslactosada'), ('CAFE CON LECHE', 'Sin azúcar'),
  ('BEBIDAS', 'Sin hielo'), ('COCTELES', 'Poco licor');

-- ---------------------------------------------------------------------------------
-- Open accounts of the day. Table 5 (CAMILA): two churrascos with papa and gaseosa as
-- side items and a limonada; their kitchen tickets are out and the pre-bill was printed
-- once. Table 12: an ajiaco whose ticket is owed (the printer refused it), which the
-- station prints when it starts. A terminal queued two tintos
-- for table 8 ("sin azucar"), which the main station's monitor takes in.
-- ---------------------------------------------------------------------------------
INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, Nick, Estado, Concepto,
                      IdFactura, IdProducto, CodigoAB, Ok, Desp, DespCoc, Tdc, Tdm, Negocio, Tin, ImprCoc,
                      ImprM, BImp, Impx, ImpVr, Tercero, Detalle, Detalle1, Detalle2)
SELECT '5', 'CHURRASCO', -2, 92000, Fecha, '12:40:10', 'CAMILA ROJAS', 'CAMILA', 'Pendiente', 'Ventas', 0, 760,
       '21020003', '1', 'X', 'Y', 0, 0, 'COCINA', 'O', ' ', ' ', 85186, 'Impoconsumo', 6814, '0', 'término medio', '0', '3'
FROM COMANDAS WHERE NombreProducto = 'Registro de Control';
INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, CODINSUMO, CANTIDAD, COSTO)
SELECT last_insert_rowid(), 'CHURRASCO', 21020003, 'PAPA', 11020001, 500,
       500 * (SELECT Costo FROM INSUMOS WHERE Codigo = '11020001');
-- The gaseosa is the bar's: its side-item ticket went to the bar with the order ('I').
INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, CODINSUMO, CANTIDAD, COSTO,
                             ImprCoc)
SELECT IDCOMANDA, 'CHURRASCO', 21020003, 'GASEOSA', 22040002, 2,
       2 * (SELECT Costo FROM INSUMOS WHERE Codigo = '22040002'), 'I'
FROM ACOMPANAMIENTOS WHERE ID = last_insert_rowid();
INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, Nick, Estado, Concepto,
                      IdFactura, IdProducto, CodigoAB, Ok, Desp, DespCoc, Tdc, Tdm, Negocio, Tin, ImprCoc,
                      ImprM, BImp, Impx, ImpVr, Tercero, Detalle, Detalle1, Detalle2)
SELECT '5', 'LIMONADA NATURAL', -1, 7000, Fecha, '12:40:10', 'CAMILA ROJAS', 'CAMILA', 'Pendiente', 'Ventas', 0,
       760, '22020002', '1', 'X', 'Y', 0, 0, 'BAR', 'O', ' ', ' ', 6481, 'Impoconsumo', 519, '0', '', '0', ''
FROM COMANDAS WHERE NombreProducto = 'Registro de Control';
INSERT INTO COMANDAS (IdMesa, NombreProducto, Concepto, Fecha, Hora, Mesero, Ok)
SELECT '5', 'Impresion Cuenta', 'Impresion', Fecha, '13:25:00', 'CAMILA ROJAS', ''
FROM COMANDAS WHERE NombreProducto = 'Registro de Control';
INSERT INTO CORRECCIONES (Hora, Fecha, Valor, NombreProducto, Cantidad, Concepto, Responsable, Estado, IdFactura, IdMesa)
SELECT '13:25:00', Fecha, 0, 'Impresion Cuenta Mesa 5', 1, 'Impresion Cuenta', 'CAMILA ROJAS', 'Comandas', '0', '5'
FROM COMANDAS WHERE NombreProducto = 'Registro de Control';
INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, Nick, Estado, Concepto,
                      IdFactura, IdProducto, CodigoAB, Ok, Desp, DespCoc, Tdc, Tdm, Negocio, Tin, ImprCoc,
                      ImprM, BImp, Impx, ImpVr, Tercero, Detalle, Detalle1, Detalle2)
SELECT '12', 'AJIACO SANTAFEREÑO', -1, 30000, Fecha, '13:02:45', 'CAMILA ROJAS', 'CAMILA', 'Pendiente', 'Ventas',
       0, 782, '21020006', '0', 'X', 'Y', 0, 0, 'COCINA', 'O', 'P', 'X', 27778, 'Impoconsumo', 2222, '0', 'con alcaparras',
       '0', '2'
FROM COMANDAS WHERE NombreProducto = 'Registro de Control';
INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Enviado, Campo1, Campo2, Campo3, Campo4,
                            Campo5, Campo6, Campo7)
SELECT 2, 23, '0', '0', 'A', 0, '8', '22010002', '2', CAST(idTercero AS TEXT), '0', 'sin%20azucar', '2'
FROM PW WHERE nick = 'CAMILA';

-- ---- Paying: a credit customer -----------------------------------------------------------
-- A regular of the house who pays at the end of the month: choose "Credito" at payment to
-- charge a bill to her account. She still owes 64.000 from last week, due in two weeks.
INSERT INTO TERCEROS (IdDocumento, Nombre, representante, TipoDocumento, Persona,
                      GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1,
                      Telefono2, Mail, Sangre, Comentarios, FIngreso, SyA, idCliente, Cupo,
                      proveedor, cliente, empleado, SOCIO, OTRO)
VALUES ('41789654', 'LUCIA MENDEZ ROJAS', 'No Definido', 'CC', 'Natural', 0, 0,
        'No Definido', 'Calle 63 # 9-40', 'BOGOTA D.C.', '3012223344', ' ',
        'lucia.mendez.rojas.pagos@contabilidad-ejemplo.com.co', 0,
        'Cliente a credito, paga a fin de mes', CURRENT_TIMESTAMP, 0, '', 500000, 0, 1, 0, 0, 0);
INSERT INTO CXPG (IdEmpleado, NombreProducto, Cantidad, Valor, Fecha, Hora, Nombre, Estado, IdFactura, Concepto,
                  Ok, IdProducto, Supervisor, Tercero, Codigo, FechaPago)
SELECT last_insert_rowid(), 'Cuenta Por Cobrar', 1, 64000, date('now', 'localtime', '-3 days'), '21:14.05',
       'LUCIA MENDEZ ROJAS', 'Pendiente', '0', 'Saldo anterior', 0, 'ND', 'ANDRES GOMEZ', '41789654', 0,
       date('now', 'localtime', '+14 days');

-- ---------------------------------------------------------------------------------
-- The order screen: small pictures for some dishes and drinks on the product pad, and the
-- preparation-note dialog offered as each product is added. (Barcodes: the beer, the
-- soda and the bottled water; two tax rates: IVA on the water, Impoconsumo elsewhere.)
-- ---------------------------------------------------------------------------------
UPDATE PRODUCTOS SET Imagen = X'89504E470D0A1A0A0000000D4948445200000020000000200806000000737A7AF4000000834944415478DAED97D10DC02008449DA493F4BB3339A25BD505AC7AE2C93581845FDF0B468194FE16F9BEDE5EBA40A932AB70B384156C12191D56F2D3CC2D12281495591240E13D896370588201872458F02F092D0166F9A7AE810D1F56210442404EE0F8338C9F50A219B9B7638981446224731F4A25C67289C544663593584E995101357E22E7E9E935330000000049454E44AE426082' WHERE CodigoAB = '21020003';
UPDATE PRODUCTOS SET Imagen = X'89504E470D0A1A0A0000000D4948445200000020000000200806000000737A7AF4000000834944415478DAED97D10DC02008441DA73375924EE74C6E5017B0EA8927D704127E7D2F180552FA5BE4E77A7BE902A5CAACC2CD1256B049647458C97733B748A0505466490085F7248EC16109061C9260C1BF24B40498E59FBA06367C58851008013981E3CF307E428966E4DE8E2506128991CC7D289518CB25161399D54C623965460518989B86D96F3CE90000000049454E44AE426082' WHERE CodigoAB = '21020004';
UPDATE PRODUCTOS SET Imagen = X'89504E470D0A1A0A0000000D4948445200000020000000200806000000737A7AF4000000854944415478DA6360186A605A94C67F7C78402CA5A963C8B59C6247506A31450E2164D8B313155831551C41AAA5A43A862C07906A393E47D0CD72921D410BCB497204AD2CC7E588C1E5005A063F51D1406BCB0986C2A803461D30E81C40F76C385A120E8ACA68C0ABE341D12019144DB2016F940E8A66F9A0E8980C9AAED9A0E89CD21200005FA66DBE21B12F750000000049454E44AE426082' WHERE CodigoAB = '21020001';
UPDATE PRODUCTOS SET Imagen = X'89504E470D0A1A0A0000000D4948445200000020000000200806000000737A7AF4000000814944415478DAED97DB0D002108042DCC3AADE9CAB90EB4011FB7E2CA5E0209BFCE04A3404A7F8B5C729DA50B942AB30B374B58C12691D561CF5BBA79440285A2325B02287C26710D0E4B30E090040B3E92D0126096FFD335B0E1CB2A844008C8095C7F86F1134A3423F7762C3190488C64EE43A9C4582EB198C8AC6612CB29331AD5289CC648F4F2690000000049454E44AE426082' WHERE CodigoAB = '22020002';
UPDATE PRODUCTOS SET Imagen = X'89504E470D0A1A0A0000000D4948445200000020000000200806000000737A7AF4000000834944415478DAED97D10DC02008441DA7E374A6CEE924FED405AC7AE2C93581845FDF0B468194FE16D773BFBD7481526556E166092BD824323A2C97DCCC2D12281495591240E13D896370588201872458F02F092D0166F9A7AE810D1F56210442404EE0F8338C9F50A219B9B7638981446224731F4A25C67289C544663593584E9951010FF718E54FEC43080000000049454E44AE426082' WHERE CodigoAB = '22030001';
UPDATE PRODUCTOS SET Imagen = X'89504E470D0A1A0A0000000D4948445200000020000000200806000000737A7AF4000000854944415478DA6360186A604B93C87F7C78402CA5A963C8B59C6247506A31450E2164D8AF3B295831551C41AAA5A43A862C07906A393E47D0CD72921D410BCB497204AD2CC7E588C1E5005A063F51D1406BCB0986C2A803461D30E81C40F76C385A120E8ACA68C0ABE341D12019144DB2016F940E8A66F9A0E8980C9AAED9A0E89CD2120000E63DCC963FD92C2B0000000049454E44AE426082' WHERE CodigoAB = '22040001';
UPDATE PRODUCTOS SET Imagen = X'89504E470D0A1A0A0000000D4948445200000020000000200806000000737A7AF4000000854944415478DA6360186AE0CE8905FFF1E101B194A68E21D7728A1D41A9C51439849061BFBE3EC38AA9E208522D25D53164398054CBF139826E9693EC085A584E92236865392E470C2E07D032F8898A065A5B4E3014461D30EA8041E700BA67C3D19270505446035E1D0F8A06C9A068920D78A3745034CB0745C764D074CD0645E7949600004A7FF96C9901ADA30000000049454E44AE426082' WHERE CodigoAB = '21030001';
UPDATE PRODUCTOS SET Imagen = X'89504E470D0A1A0A0000000D4948445200000020000000200806000000737A7AF4000000834944415478DAED97D10DC02008441DA7D375920EE6386E5017B0EA8927D704127E7D2F180552FA5BE4E77A7BE902A5CAACC2CD1256B049647458C97733B748A0505466490085F7248EC16109061C9260C1BF24B40498E59FBA06367C58851008013981E3CF307E428966E4DE8E2506128991CC7D289518CB25161399D54C6239654605D7A0EF6E9BD9D9610000000049454E44AE426082' WHERE CodigoAB = '21010001';
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Preferencias automaticas', '1');

-- ---------------------------------------------------------------------------------
-- The floor map and the order screen's lists: table 3 open (CAMILA, not printed yet, so
-- it shows red beside table 5 in yellow), counter sale 1 (table id 1001) waiting to be
-- paid, and delivery 1 (table id 2001) for a customer, still in the kitchen. The board of
-- occupied tables and the pending list read these with the accounts above.
-- ---------------------------------------------------------------------------------
INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, Nick, Estado, Concepto,
                      IdFactura, IdProducto, CodigoAB, Ok, Desp, DespCoc, Tdc, Tdm, Negocio, Tin, ImprCoc,
                      ImprM, BImp, Impx, ImpVr, Tercero, Detalle, Detalle1, Detalle2)
SELECT '3', 'AJIACO SANTAFEREÑO', -2, 60000, Fecha, '13:15:00', 'CAMILA ROJAS', 'CAMILA', 'Pendiente', 'Ventas',
       0, 795, '21020006', '0', 'X', 'S', 0, 0, 'COCINA', 'O', ' ', ' ', 55556, 'Impoconsumo', 4444, '0', '', '0', '2'
FROM COMANDAS WHERE NombreProducto = 'Registro de Control';
INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, Nick, Estado, Concepto,
                      IdFactura, IdProducto, CodigoAB, Ok, Desp, DespCoc, Tdc, Tdm, Negocio, Tin, ImprCoc,
                      ImprM, BImp, Impx, ImpVr, Tercero, Detalle, Detalle1, Detalle2)
SELECT '1001', 'LIMONADA NATURAL', -2, 14000, Fecha, '13:20:00', 'ANDRES GOMEZ', 'ANDRES', 'Pendiente', 'Ventas',
       0, 800, '22020002', '0', 'X', 'Y', 0, 0, 'BAR', 'O', ' ', ' ', 12963, 'Impoconsumo', 1037, '0', '', '0', ''
FROM COMANDAS WHERE NombreProducto = 'Registro de Control';

INSERT INTO TERCEROS (IdDocumento, Nombre, representante, TipoDocumento, Persona,
                      GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1,
                      Telefono2, Mail, Sangre, Comentarios, FIngreso, SyA, idCliente, Cupo,
                      proveedor, cliente, empleado, SOCIO, OTRO)
VALUES ('1020304050', 'LAURA MENDEZ PARDO', 'No Definido', 'CC', 'Natural', 0, 0,
        'No Definido', 'Calle 63 # 9-41 apto 302', 'BOGOTA D.C.', '3201234567', ' ', 'No Definido', 0,
        'No Definido', CURRENT_TIMESTAMP, 0, '', 0, 0, 1, 0, 0, 0);
INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, Nick, Estado, Concepto,
                      IdFactura, IdProducto, CodigoAB, Ok, Desp, DespCoc, Tdc, Tdm, Negocio, Tin, ImprCoc,
                      ImprM, BImp, Impx, ImpVr, Tercero, Detalle, Detalle1, Detalle2)
SELECT '2001', 'AJIACO SANTAFEREÑO', -1, 30000, C.Fecha, '13:30:00', 'ANDRES GOMEZ', 'ANDRES', 'Pendiente',
       'Ventas', 0, 810, '21020006', '0', 'X', 'Y', 0, 0, 'COCINA', 'O', ' ', ' ', 27778, 'Impoconsumo', 2222,
       CAST(T.idTercero AS TEXT), 'sin cilantro', '0', ''
FROM COMANDAS AS C, TERCEROS AS T
WHERE C.NombreProducto = 'Registro de Control' AND T.IdDocumento = '1020304050';

-- ---------------------------------------------------------------------------------
-- Bills and invoices: the common regime with its resolution shown on every bill, the
-- document names and a prefix, the tip legend on the pre-bill, a business customer of
-- the common regime (its withholding shows on large bills) and a second price list
-- (event prices) beside the cocktails' happy hour.
-- ---------------------------------------------------------------------------------
UPDATE XX0100 SET Descripcion = 'Comun', Visible = 1 WHERE Nombre = 'Regimen';
DELETE FROM XX0100 WHERE Nombre IN ('Resolucion Dian Facturacion', 'Resolucion Dian Fecha', 'Factura Inicial',
                                    'Factura Final', 'Nombre factura cerrada', 'Nombre factura no cerrada',
                                    'Factura Prefijo', 'Imprimie Leyenda Propina Cuenta No Cerrada',
                                    'Imprimie Leyenda Propina Cuenta', 'Numero Mesa Factura', 'Nombre Mesero Factura',
                                    'Dato Factura Cliente Nombre', 'Dato Factura Cliente Cedula');
INSERT INTO XX0100 (Nombre, Descripcion, Visible) VALUES
  ('Resolucion Dian Facturacion', '18764003298821', 1),
  ('Resolucion Dian Fecha', '15/01/2026', 1),
  ('Factura Inicial', '1', 1),
  ('Factura Final', '5000', 0),
  ('Nombre factura cerrada', 'Factura de Venta', 0),
  ('Nombre factura no cerrada', 'Cuenta de Cobro', 0),
  ('Factura Prefijo', 'LT', 0),
  ('Imprimie Leyenda Propina Cuenta No Cerrada', '1', 0),
  ('Imprimie Leyenda Propina Cuenta', '1', 0),
  ('Numero Mesa Factura', '1', 0),
  ('Nombre Mesero Factura', '1', 0),
  ('Dato Factura Cliente Nombre', 'Aplica', 0),
  ('Dato Factura Cliente Cedula', 'Aplica', 0);
INSERT INTO TERCEROS (IdDocumento, Nombre, representante, TipoDocumento, Persona,
                      GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1,
                      Telefono2, Mail, Sangre, Comentarios, FIngreso, SyA, idCliente, Cupo,
                      proveedor, cliente, empleado, SOCIO, OTRO)
VALUES ('900456789', 'EVENTOS ANDINOS SAS', 'MARTA SUAREZ', 'Nit', 'Juridica', 0, 0,
        'Comun', 'Avenida 19 # 104-37 oficina 501', 'BOGOTA D.C.', '6016234455', ' ', 'facturas@eventosandinos.co', 0,
        'Eventos corporativos', CURRENT_TIMESTAMP, 0, '', 0, 0, 1, 0, 0, 0);
UPDATE PRODUCTOS SET Precio2 = PrecioUnidad + 4000
WHERE CodigoAB IN ('21020001', '21020002', '21020003', '21020006', '22040001');

-- The daily close of the demo day: the close summary prints with its product and payment-means
-- groups, and the cash-register screen offers the partial close beside the final one.
DELETE FROM XX0100 WHERE Nombre IN ('Imprimir Consolidado Cierre', 'Imprimir Consolidado Cierre Productos',
                                    'Imprimir Consolidado Cierre Medios', 'Cierre Parcial');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES
  ('Imprimir Consolidado Cierre', '1'),
  ('Imprimir Consolidado Cierre Productos', '1'),
  ('Imprimir Consolidado Cierre Medios', '1'),
  ('Cierre Parcial', '1');

-- ---- Stock records: units, expense items and a closed week of CARNE DE RES ----------------
-- Unit conversions for recipes, counts and purchases; two expense items of the till booked
-- to their accounts of the chart; the week before the business day in the movement history:
-- a count of CARNE DE RES eight days ago, a purchase, the daily sales and a second count
-- yesterday that found 200 g less than expected (its "Faltante" row). The kardex shows it.
INSERT INTO CONVERSION (Codigo, Unidad, Cantidad, Medida) VALUES
  (0, 'KILO', 1000, 'GRAMOS'),
  (0, 'LITRO', 1000, 'CC'),
  (0, 'LIBRA', 500, 'GRAMOS');
INSERT INTO PUC (Codigo, Nombre) VALUES
  ('513530001', 'ENERGIA ELECTRICA'),
  ('519530001', 'PAPELERIA Y UTILES DE OFICINA');
INSERT INTO INVENTAR (Codigo, Nombre, Porcion, Tipo, Fecha, Cantidad, Costo, Saldo, Filtro, Medida, CantidadMedida)
VALUES (513530001, 'ENERGIA ELECTRICA', 'UNIDAD', 'GASTOS', date('now', 'localtime'), 0, 0, 0, 0, 'UNIDAD', 1),
       (519530001, 'PAPELERIA', 'UNIDAD', 'GASTOS', date('now', 'localtime'), 0, 0, 0, 0, 'UNIDAD', 1);
INSERT INTO movinv (Codigo, Nombre, Concepto, Item, Hora, Fecha, Cantidad, Detalle, Usuario, Control, Costo, Unidad)
SELECT '11010001', 'CARNE DE RES', M.Concepto, M.Item, '22:00:00', date(C.Fecha, M.Dias || ' day'), M.Cantidad,
       M.Detalle, 'ADMINISTRADOR', '1', M.Costo, 'GRAMOS'
FROM COMANDAS AS C,
     (SELECT 'Registro Inventario' AS Concepto, 0 AS Item, -8 AS Dias, 20000 AS Cantidad, 'Conteo semanal' AS Detalle, 0 AS Costo
      UNION ALL SELECT 'Producto Vendido', 3, -7, -1200, 'Producto Vendido', 33600
      UNION ALL SELECT 'Producto Vendido', 3, -6, -1200, 'Producto Vendido', 33600
      UNION ALL SELECT 'Compra', 2, -5, 5000, 'Compra', 27
      UNION ALL SELECT 'Producto Vendido', 3, -5, -1200, 'Producto Vendido', 33600
      UNION ALL SELECT 'Producto Vendido', 3, -4, -1200, 'Producto Vendido', 32400
      UNION ALL SELECT 'Producto Vendido', 3, -3, -1200, 'Producto Vendido', 32400
      UNION ALL SELECT 'Producto Vendido', 3, -2, -1200, 'Producto Vendido', 32400
      UNION ALL SELECT 'Producto Vendido', 3, -1, -1200, 'Producto Vendido', 32400
      UNION ALL SELECT 'Registro Inventario', 0, -1, 16400, 'Conteo semanal', 0
      UNION ALL SELECT 'Faltante', 0, -1, 200, 'Diferencias Inventario', 0) AS M
WHERE C.NombreProducto = 'Registro de Control';
UPDATE INSUMOS SET UInvC = 16400, CantKal = 16600, Costo = 27,
       UInvF = (SELECT date(Fecha, '-1 day') FROM COMANDAS WHERE NombreProducto = 'Registro de Control')
WHERE Codigo = '11010001';
-- ---- Reservations ------------------------------------------------------------------------
-- "Reservas": tonight's tables (the sign-in screen's "Reservas" label lists them), two for
-- the coming days, one registered two days ago for yesterday and never closed (tab "Sin
-- Cumplirr"), and one already fulfilled. None carries a deposit, so the day's cash and
-- accounts to pay are those above.
INSERT INTO RESERVAS (IdCodigo, Fecha, Nombre, Telefono, "Fecha Reserva", Hora, Personas, Mesa, Abono,
                      Detalles, Especie, Estado, IdTercero) VALUES
    (1, date('now', 'localtime', '-2 days'), 'Familia Rojas', '3105551234', date('now', 'localtime', '-1 days'),
     '13:00', 5, '7', 0, 'Almuerzo de cumpleaños', 'Ninguno', 'Pendiente', 0),
    (2, date('now', 'localtime', '-1 days'), 'Jorge Pardo', '3159876543', date('now', 'localtime'),
     '12:30', 2, '4', 0, '', 'Ninguno', 'Cumplida', 0),
    (3, date('now', 'localtime', '-1 days'), 'Maria Fernanda Lopez', '3004567890', date('now', 'localtime'),
     '19:00', 6, '12', 0, 'terraza', 'Ninguno', 'Pendiente', 0),
    (4, date('now', 'localtime'), 'Andres Salazar', '3116667788', date('now', 'localtime'),
     '20:30', 4, '9', 0, 'Cerca de la ventana', 'Ninguno', 'Pendiente', 0),
    (5, date('now', 'localtime'), 'Empresa Datos SAS', '6017654321', date('now', 'localtime', '+1 days'),
     '13:00', 12, '15', 0, 'Almuerzo de trabajo, proyector', 'Ninguno', 'Pendiente', 0),
    (6, date('now', 'localtime'), 'Carolina Vega', '3201112233', date('now', 'localtime', '+2 days'),
     '21:00', 2, 'B2', 0, 'Aniversario', 'Ninguno', 'Pendiente', 0);
-- The settings panel's establishment data, bill texts, the happy hour of the cocktails and
-- an agreement discount for a social club.
DELETE FROM XX0100 WHERE Nombre IN ('Actividad Economica', 'Tipo Identificacion', 'Numero Identificacion', 'Direccion',
                                    'Telefono 1', 'Nombre Representante Legal', 'Apellido 1 Representante Legal',
                                    'Apellido 2 Representante Legal', 'Cedula Representante Legal',
                                    'Cedula Exp Representante Legal', 'Codigo Actividad Economica', 'Hora Feliz Rango',
                                    'Hora Feliz Descuento', 'Hora Feliz Aplica A')
   OR Nombre LIKE 'Encabezado de Factura %' OR Nombre LIKE 'Pie de Factura %' OR Nombre LIKE 'Hora Feliz Dia%'
   OR Nombre LIKE 'HFC %' OR Nombre LIKE 'DtoC_ CLUB SOCIAL';
INSERT INTO XX0100 (Nombre, Descripcion, Visible) VALUES
  ('Actividad Economica', 'Restaurante y bar', 1),
  ('Tipo Identificacion', 'Nit', 0),
  ('Numero Identificacion', '901234567-8', 0),
  ('Direccion', 'Carrera 7 # 45-12, Bogota', 1),
  ('Telefono 1', '6017654321', 1),
  ('Nombre Representante Legal', 'SOFIA', 0),
  ('Apellido 1 Representante Legal', 'HERRERA', 0),
  ('Apellido 2 Representante Legal', 'CASTRO', 0),
  ('Cedula Representante Legal', '52123456', 0),
  ('Cedula Exp Representante Legal', 'BOGOTA', 0),
  ('Codigo Actividad Economica', '5611', 0),
  ('Encabezado de Factura 1', 'Bienvenidos a La Terraza', 0),
  ('Pie de Factura 1', 'Gracias por su visita. Propina voluntaria.', 0),
  ('Hora Feliz Rango', '17:00:00**19:00:00', 0),
  ('Hora Feliz Descuento', '20', 0),
  ('Hora Feliz Aplica A', 'Cocteles de la casa', 1),
  ('HFC COCTELES', 'Aplica', 0);
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES
  ('Hora Feliz Dia 6', '17**19', '20', 0),
  ('DtoCD CLUB SOCIAL', '2', '12**22', 10),
  ('DtoCD CLUB SOCIAL', '3', '12**22', 10),
  ('DtoCC CLUB SOCIAL', 'PLATOS FUERTES', 'Aplica', 0);

-- ---- Catalogue screens: a category block and a bottle presentation --------------------
-- "Bloquear Productos" shows the cocktails blocked from midnight to 11 in the morning;
-- the rum's 750 cc bottle is a presentation of the rum (not used by the day's orders).
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('BLQ COCTELES', '00**11');
INSERT INTO INSUMOS (Codigo, Nombre, tipo, Inventario, medida, cantidad, Stock, StockMx, Standar, "Tipo costo", Empaque, lProduccion, Categoria, Padre, EsProducto, UInvF, UInvC, CantKal, Costo, CostoEstimado) VALUES
  ('12010002', 'BOTELLA RON BLANCO 750', 'PEPS', 2, 'Unidad', 750, 0, 0, 'Standar de Calidad', '', 'Ninguno', 'Ninguno', 'Materia Prima', '12010001', 0, '2001-01-01', 0, 10, 33750, 33750);
-- ---- Closed days: yesterday's invoices, the invoice history and the credit sales ----------
-- Yesterday was closed: its invoices 95 to 99 are in the movement ledger (CONGEN) and its
-- sales in the sales history (RVENT); today's invoices start at 100 (the close left the next number
-- and the day's first number there; the day's first sale below took 100). 95 cash with change, 96 card, 97 two churrascos with a 10 %
-- discount paid half cash, half card, with a card tip, 98 a courtesy, 99 charged to LUCIA MENDEZ ROJAS,
-- still owed ("Creditos" -> "Ventas a Credito" settles it and prints the receipt).
UPDATE COMANDAS SET IdFactura = 100, IdProducto = 100 WHERE NombreProducto = 'Registro de Control';
-- Today's first invoice, 100: table 21 on the terrace paid its limonada in cash, without the
-- tip, while the bar printer was out. The sale is closed and its kitchen ticket still owed: a
-- station prints it when it starts (and a running one within seconds of the printer coming back).
INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, Nick, Estado, Concepto,
                      IdFactura, IdProducto, CodigoAB, Ok, Desp, DespCoc, Tdc, Tdm, Negocio, Tin, ImprCoc,
                      ImprM, BImp, Impx, ImpVr, Tercero, Detalle, Detalle1, Detalle2, Especie)
SELECT '21', 'LIMONADA NATURAL', -1, 7000, Fecha, '13:40:00', 'CAMILA ROJAS', 'CAMILA', 'Cancelado', 'Ventas',
       100, 820, '22020002', '0', 'X', 'Y', 0, 0, 'BAR', 'O', 'P', 'X', 6481, 'Impoconsumo', 519, '0', '', '0', '',
       'Efectivo'
FROM COMANDAS WHERE NombreProducto = 'Registro de Control';
INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, Nick, Estado, Concepto,
                      Especie, IdFactura, IdProducto, Detalle, Ok, Detalle1, Detalle2, Desp, DespCoc, Tin)
SELECT '21', 'Valor recibido ventas', 0, -7000, Fecha, '13:42:00', 'ANDRES GOMEZ', 'ANDRES', 'Cancelado',
       'Caja Recibido', 'Efectivo', 100, 12, 'Efectivo', '0', '0', '7000', 'X', 'Y', 'O'
FROM COMANDAS WHERE NombreProducto = 'Registro de Control';
UPDATE COMANDAS SET IdFactura = 101 WHERE NombreProducto = 'Registro de Control';
INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, fecha, hora, mesero, Especie, estado, idfactura, concepto,
                    Detalle, detalle1, detalle2, CodigoC, CodigoAB, BImp, Impx, ImpVr, Tercero) VALUES
  ('5', 'CHURRASCO', -1, 46000, date('now', 'localtime', '-1 day'), '12:31:00', 'CAMILA ROJAS', 'Efectivo', 'Cancelado', '95', 'Ventas', '', '', '2', 'COCINA', '21020003', 42593, 'Impoconsumo', 3407, '0'),
  ('5', 'LIMONADA NATURAL', -1, 7000, date('now', 'localtime', '-1 day'), '12:31:00', 'CAMILA ROJAS', 'Efectivo', 'Cancelado', '95', 'Ventas', '', '', '', 'BAR', '22020002', 6481, 'Impoconsumo', 519, '0'),
  ('5', 'Valor recibido ventas', 1, -53000, date('now', 'localtime', '-1 day'), '13:20:00', 'ANDRES GOMEZ', 'Efectivo', 'Cancelado', '95', 'Caja Recibido', 'Efectivo', '7000', '53000', '', '', 0, '', 0, '0'),
  ('12', 'AJIACO SANTAFEREÑO', -1, 30000, date('now', 'localtime', '-1 day'), '13:02:00', 'CAMILA ROJAS', 'Tarjeta', 'Cancelado', '96', 'Ventas', '', '', '1', 'COCINA', '21020006', 27778, 'Impoconsumo', 2222, '0'),
  ('12', 'Valor recibido ventas', 1, -30000, date('now', 'localtime', '-1 day'), '13:45:00', 'ANDRES GOMEZ', 'Tarjeta', 'Cancelado', '96', 'Caja Recibido', 'Tarjeta', '0', '30000', '', '', 0, '', 0, '0'),
  ('3', 'CHURRASCO', -2, 92000, date('now', 'localtime', '-1 day'), '19:10:00', 'CAMILA ROJAS', 'Efectivo', 'Cancelado', '97', 'Ventas', '', '', '4', 'COCINA', '21020003', 76667, 'Impoconsumo', 6133, '0'),
  ('3', 'Descuentos en Ventas', 1, 9200, date('now', 'localtime', '-1 day'), '20:05:00', 'ANDRES GOMEZ', 'Efectivo', 'Cancelado', '97', 'Compras y Gastos', 'Cliente frecuente', '', '', '', '', 0, '', 0, '0'),
  ('3', 'Valor recibido ventas', 1, -40000, date('now', 'localtime', '-1 day'), '20:05:00', 'ANDRES GOMEZ', 'Efectivo', 'Cancelado', '97', 'Caja Recibido', 'Efectivo', '0', '82800', '', '', 0, '', 0, '0'),
  ('3', 'Valor recibido ventas', 1, -42800, date('now', 'localtime', '-1 day'), '20:05:00', 'ANDRES GOMEZ', 'Tarjeta', 'Cancelado', '97', 'Caja Recibido', 'Tarjeta', '0', '82800', '', '', 0, '', 0, '0'),
  ('3', 'Valor recibido propinas', 1, -8000, date('now', 'localtime', '-1 day'), '20:05:00', 'ANDRES GOMEZ', 'Tarjeta', 'Cancelado', '97', 'Caja Recibido', 'Tarjeta', '0', '', '', '', 0, '', 0, '0'),
  ('8', 'LIMONADA NATURAL', -1, 7000, date('now', 'localtime', '-1 day'), '16:00:00', 'CAMILA ROJAS', 'Cortesia', 'Cancelado', '98', 'Cortesia', 'Cumpleaños', '', '', 'BAR', '22020002', 6481, 'Impoconsumo', 519, '0'),
  ('4', 'AJIACO SANTAFEREÑO', -1, 30000, date('now', 'localtime', '-1 day'), '21:00:00', 'CAMILA ROJAS', 'Crédito', 'Cancelado', '99', 'Ventas', '', '', '1', 'COCINA', '21020006', 27778, 'Impoconsumo', 2222,
   (SELECT CAST(idTercero AS TEXT) FROM TERCEROS WHERE Nombre = 'LUCIA MENDEZ ROJAS')),
  ('4', 'LIMONADA NATURAL', -1, 7000, date('now', 'localtime', '-1 day'), '21:00:00', 'CAMILA ROJAS', 'Crédito', 'Cancelado', '99', 'Ventas', '', '', '', 'BAR', '22020002', 6481, 'Impoconsumo', 519,
   (SELECT CAST(idTercero AS TEXT) FROM TERCEROS WHERE Nombre = 'LUCIA MENDEZ ROJAS')),
  ('4', 'Valor recibido ventas', 1, -37000, date('now', 'localtime', '-1 day'), '21:40:00', 'ANDRES GOMEZ', 'Crédito', 'Cancelado', '99', 'Caja Recibido', 'Credito LUCIA MENDEZ ROJAS', '0', '37000', '', '', 0, '', 0,
   (SELECT CAST(idTercero AS TEXT) FROM TERCEROS WHERE Nombre = 'LUCIA MENDEZ ROJAS'));
INSERT INTO CXPG (IdEmpleado, NombreProducto, Cantidad, Valor, Fecha, Hora, Nombre, Estado, IdFactura, Concepto,
                  Ok, IdProducto, Supervisor, Tercero, Codigo)
SELECT idTercero, 'Cuenta Por Cobrar', 1, 37000, date('now', 'localtime', '-1 day'), '21:40:00', 'LUCIA MENDEZ ROJAS',
       'Pendiente', '99', 'Consumo Factura N° 99', 0, 'ND', 'ANDRES GOMEZ', IdDocumento, 0
FROM TERCEROS WHERE Nombre = 'LUCIA MENDEZ ROJAS';
INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Hora, Fecha, Item, SubTotal, Codigo, Tercero, Area, Categoria)
VALUES
  ('Ventas', 'CHURRASCO', -3, 138000, '23:00:00', date('now', 'localtime', '-1 day'), 1, 119260, '21020003', '', 'COCINA', 'NULL'),
  ('Ventas', 'AJIACO SANTAFEREÑO', -2, 60000, '23:00:00', date('now', 'localtime', '-1 day'), 1, 55556, '21020006', '', 'COCINA', 'NULL'),
  ('Ventas', 'LIMONADA NATURAL', -2, 14000, '23:00:00', date('now', 'localtime', '-1 day'), 1, 12962, '22020002', '', 'BAR', 'NULL'),
  ('Cortesia - Cumpleaños', 'LIMONADA NATURAL', -1, 0, '23:00:00', date('now', 'localtime', '-1 day'), 1, 6481, '22020002', '', 'BAR', 'NULL'),
  ('Valor recibido ventas', 'Efectivo', 1, -93000, '23:00:00', date('now', 'localtime', '-1 day'), 9, 0, '', '', 'NULL', 'NULL'),
  ('Valor recibido ventas', 'Tarjeta', 1, -72800, '23:00:00', date('now', 'localtime', '-1 day'), 9, 0, '', '', 'NULL', 'NULL'),
  ('Valor recibido ventas', 'Crédito', 1, -37000, '23:00:00', date('now', 'localtime', '-1 day'), 9, 0, '', '', 'NULL', 'NULL'),
  ('Valor recibido propinas', 'Tarjeta', 1, -8000, '23:00:00', date('now', 'localtime', '-1 day'), 9, 0, '', '', 'NULL', 'NULL'),
  ('Descuentos en Ventas', 'Efectivo', 1, 9200, '23:00:00', date('now', 'localtime', '-1 day'), 7, 0, '', '', 'NULL', 'NULL');
DELETE FROM XX0100 WHERE Nombre = 'Imprimir Notificaciones Creditos';
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Notificaciones Creditos', '1');
-- ---- The day's invoices: prepaid payment and delivery customers --------------------------
-- "Cupo Credito" among the payment means, paid from a customer's credit limit less what she
-- owes (LUCIA MENDEZ ROJAS: 500.000 less 64.000). LAURA MENDEZ PARDO, the delivery customer, has bought
-- before: the delivery dialog lists it when her phone or name is picked.
UPDATE XX0100 SET Visible = 1, Acceso = 'X' WHERE Nombre = 'Medios de Pago Tarjeta' AND Descripcion = 'Cupo Credito';
DELETE FROM XX0100 WHERE Nombre = 'Cupo Crediticio Clientes';
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Cupo Crediticio Clientes', '1');
INSERT INTO preferenciasClientes (Telefono, Nombre, Producto, Cantidad, Valor) VALUES
  ('3201234567', 'LAURA MENDEZ PARDO', 'AJIACO SANTAFEREÑO', 3, 90000),
  ('3201234567', 'LAURA MENDEZ PARDO', 'LIMONADA NATURAL', 4, 28000),
  ('3201234567', 'LAURA MENDEZ PARDO', 'AJIACO SANTAFEREÑO', -1, -30000);
-- ---- Cash hand-over --------------------------------------------------------------------
-- The opening count becomes the day's opening cash. Yesterday: the cashier's opening count
-- (nobody approves it) and an afternoon hand-over approved by the administrator, 3.000
-- short ("Caja" > "Movimiento de Caja" > "Registro Entrega Efectivo" > "Historial", with
-- yesterday's date).
DELETE FROM XX0100 WHERE Nombre = 'Actualizar Saldo Entrega';
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Actualizar Saldo Entrega', 'Aplica');
INSERT INTO ENTREFECTIVO (Concepto, Cantidad, Valor, Fecha, Hora, Responsable, Aprueba)
SELECT v.column1, v.column2, v.column3, date(C.Fecha, '-1 day'), v.column4, 'ANDRES GOMEZ', v.column5
FROM (VALUES
  ('50.000', '2', 100000, '08:02.10', ''),
  ('Saldo Inicial', '0', 100000, '08:02.11', ''), ('Total Ventas Efectivo', '0', 0, '08:02.11', ''),
  ('Total Ventas Tarjeta', '0', 0, '08:02.11', ''), ('Ventas por Facturar', '0', 0, '08:02.11', ''),
  ('Propinas Efectivo', '0', 0, '08:02.11', ''), ('Propinas Tarjeta', '0', 0, '08:02.11', ''),
  ('Compras y Gastos Efectivo', '0', 0, '08:02.11', ''), ('Compras y Gastos Tarjeta', '0', 0, '08:02.11', ''),
  ('Total Compras y Gastos', '0', 0, '08:02.11', ''), ('Total Traslados', '0', 0, '08:02.11', ''),
  ('Pago Proveedores Efectivo', '0', 0, '08:02.11', ''), ('Pago Proveedores Tarjeta', '0', 0, '08:02.11', ''),
  ('Saldo Registrado', '0', 100000, '08:02.11', ''), ('Saldo actual', '0', 100000, '08:02.11', ''),
  ('Diferencia', '0', 0, '08:02.11', ''), ('Observaciones', '0', 0, '08:02.12', 'Base de caja'),
  ('50.000', '4', 200000, '16:10.40', 'ADMINISTRADOR'), ('20.000', '3', 60000, '16:10.40', 'ADMINISTRADOR'),
  ('10.000', '2', 20000, '16:10.41', 'ADMINISTRADOR'),
  ('Saldo Inicial', '0', 100000, '16:10.42', 'ADMINISTRADOR'),
  ('Total Ventas Efectivo', '0', 190000, '16:10.42', 'ADMINISTRADOR'),
  ('Total Ventas Tarjeta', '0', 85000, '16:10.42', 'ADMINISTRADOR'),
  ('Ventas por Facturar', '0', 0, '16:10.42', 'ADMINISTRADOR'),
  ('Propinas Efectivo', '0', 8000, '16:10.42', 'ADMINISTRADOR'),
  ('Propinas Tarjeta', '0', 4000, '16:10.42', 'ADMINISTRADOR'),
  ('Compras y Gastos Efectivo', '0', 15000, '16:10.42', 'ADMINISTRADOR'),
  ('Compras y Gastos Tarjeta', '0', 0, '16:10.42', 'ADMINISTRADOR'),
  ('Total Compras y Gastos', '0', 15000, '16:10.42', 'ADMINISTRADOR'),
  ('Total Traslados', '0', 0, '16:10.42', 'ADMINISTRADOR'),
  ('Pago Proveedores Efectivo', '0', 0, '16:10.43', 'ADMINISTRADOR'),
  ('Pago Proveedores Tarjeta', '0', 0, '16:10.43', 'ADMINISTRADOR'),
  ('Saldo Registrado', '0', 280000, '16:10.43', 'ADMINISTRADOR'),
  ('Saldo actual', '0', 283000, '16:10.43', 'ADMINISTRADOR'),
  ('Diferencia', '0', -3000, '16:10.43', 'ADMINISTRADOR'),
  ('Observaciones', '0', 0, '16:10.43', 'Faltan 3.000 en monedas')) AS v
JOIN COMANDAS AS C ON C.NombreProducto = 'Registro de Control';
-- ---- Corrections: the audit list and the voids listing of the close ----------------------
-- Earlier days' audit rows for "Estadisticas" > "Auditoria": two order lines removed
-- yesterday (kind "Comanda Borrada"), a courtesy of three days ago (its rows shaded grey)
-- and an invoice reversed two days ago (kind "Factura Anulada", pale yellow). The close
-- prints the day's voids listing after its summary.
INSERT INTO CORRECCIONES (Fecha, Hora, HoraCorrec, NombreProducto, Cantidad, Valor, Concepto, Estado, Responsable,
                          Mesero, IdFactura, IdMesa, IdProducto, Detalle)
VALUES (date('now', 'localtime', '-1 day'), '20:10:00', '20:25:13', 'CHURRASCO', -1, 38000, 'Comanda Borrada',
        'Comandas', 'ADMINISTRADOR', 'CAMILA ROJAS', 0, '4', 12, 'pedido duplicado'),
       (date('now', 'localtime', '-1 day'), '21:02:00', '21:05:40', 'LIMONADA NATURAL', -2, 14000, 'Comanda Borrada',
        'Comandas', 'ADMINISTRADOR', 'CAMILA ROJAS', 0, '7', 12, 'el cliente cambio de bebida'),
       (date('now', 'localtime', '-3 days'), '19:30:00', '22:10:05', 'AJIACO SANTAFEREÑO', -1, 30000, 'Cumpleaños',
        'Enviado Cortesia', 'ADMINISTRADOR', 'CAMILA ROJAS', 0, '5', 1, NULL),
       (date('now', 'localtime', '-2 days'), '13:15:00', '14:02:31', 'Factura Anulada No 18', 1, 52000,
        'Factura Anulada', 'Factura Reversada', 'ADMINISTRADOR', 'CAMILA ROJAS', 18, '3', 0, 'cobro equivocado');
DELETE FROM XX0100 WHERE Nombre = 'Imprimir Anulaciones Cierre';
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Anulaciones Cierre', '1');
-- ---- Cash and sales printouts of the close ----------------------------------------------
-- The daily close and the hand-over screen's "Lista Parciales" print "CUADRE DE CAJA",
-- "RELACION DE FACTURAS" and "VENTAS POR LINEA".
DELETE FROM XX0100 WHERE Nombre IN ('Imprimir Cuadre Caja', 'Imprimir Relacion Facturas', 'Imprimir Ventas Linea');
INSERT INTO XX0100 (Nombre, Descripcion)
VALUES ('Imprimir Cuadre Caja', '1'), ('Imprimir Relacion Facturas', '1'), ('Imprimir Ventas Linea', '1');
-- ---- Outflows and sales statistics: three closed days and today's till outflows ----------
-- "Caja" > "Movimiento de Caja" > the purchases amount opens the day's outflows; the calendar
-- shows the closed days and "Mes Actual" their month. "Estadisticas" > "Estadistica de Ventas"
-- > "Ventas" charts the closed days by payment means, product and purchased item. Yesterday's
-- close (above) gets its daily figures, purchases, a supplier payment and a transfer; the two
-- days before it are closed days of their own. Today's till holds a supplier invoice of two
-- cash lines and a cash transfer.
INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, fecha, hora, mesero, Especie, estado, idfactura, concepto,
                    Detalle, CodigoC, CodigoAB, Tercero)
SELECT '87', v.column1, v.column2, v.column3, date('now', 'localtime', v.column4), v.column5, 'ANDRES GOMEZ',
       v.column6, 'Cancelado', v.column7, v.column8, v.column9, v.column10, v.column10, '0'
FROM (VALUES
  ('CARNE DE RES', 5000, 95000, '-1 day', '09:15:00', 'Efectivo', 'F-881', 'Compras y Gastos', 'CARNES DEL LLANO', '11010001'),
  ('PAPA', 8000, 24000, '-1 day', '09:15:00', 'Efectivo', 'F-881', 'Compras y Gastos', 'CARNES DEL LLANO', '11020001'),
  ('ENERGIA ELECTRICA', 1, 180000, '-1 day', '11:00:00', 'Tarjeta', 'E-5521', 'Compras y Gastos', 'ENEL', '513530001'),
  ('Pago Proveedores', 1, 45000, '-1 day', '15:30:00', 'Efectivo', '0', 'Pago Proveedores', 'DISTRIBUIDORA SUR', ''),
  ('ENTREGAR EFECTIVO', 1, -100000, '-1 day', '18:00:00', 'Efectivo', '0', 'Traslado Efectivo', 'Consignacion banco', ''),
  ('LIMON', 100, 30000, '-2 days', '10:05:00', 'Efectivo', 'F-4410', 'Compras y Gastos', 'DISTRIBUIDORA SUR', '11020006'),
  ('PAPELERIA', 1, 15000, '-2 days', '12:40:00', 'Efectivo', '0', 'Compras y Gastos', 'Papeleria Central', '519530001'),
  ('RECIBIR EFECTIVO', 1, 50000, '-2 days', '08:00:00', 'Efectivo', '0', 'Traslado Efectivo', 'Base para cambio', ''),
  ('Descuentos en Ventas', 1, 4000, '-2 days', '20:30:00', 'Efectivo', '91', 'Compras y Gastos', 'Cliente frecuente', ''),
  ('PECHUGA DE POLLO', 4000, 64000, '-3 days', '09:30:00', 'Efectivo', 'F-870', 'Compras y Gastos', 'CARNES DEL LLANO', '11010002'),
  ('Pago Proveedores', 1, 60000, '-3 days', '16:00:00', 'Efectivo', '0', 'Pago Proveedores', 'CARNES DEL LLANO', '')) AS v;
INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, fecha, hora, mesero, Especie, estado, idfactura, concepto,
                    Detalle, CodigoAB, Tercero)
SELECT v.column1, v.column2, v.column3, v.column4, date('now', 'localtime', v.column5), v.column6, v.column7, v.column8,
       'Cancelado', v.column9, v.column10, v.column11, v.column12, '0'
FROM (VALUES
  ('6', 'BANDEJA PAISA', -2, 76000, '-2 days', '13:10:00', 'CAMILA ROJAS', 'Efectivo', '90', 'Ventas', '', '21020001'),
  ('6', 'JUGO DE MORA', -2, 14000, '-2 days', '13:10:00', 'CAMILA ROJAS', 'Efectivo', '90', 'Ventas', '', '22020001'),
  ('6', 'Valor recibido ventas', 1, -90000, '-2 days', '13:50:00', 'ANDRES GOMEZ', 'Efectivo', '90', 'Caja Recibido', 'Efectivo', ''),
  ('2', 'CHURRASCO', -1, 46000, '-2 days', '20:00:00', 'CAMILA ROJAS', 'Tarjeta', '91', 'Ventas', '', '21020003'),
  ('2', 'TINTO', -2, 6000, '-2 days', '20:00:00', 'CAMILA ROJAS', 'Tarjeta', '91', 'Ventas', '', '22010002'),
  ('2', 'Valor recibido ventas', 1, -48000, '-2 days', '20:30:00', 'ANDRES GOMEZ', 'Tarjeta', '91', 'Caja Recibido', 'Tarjeta', ''),
  ('2', 'Valor recibido propinas', 1, -5000, '-2 days', '20:30:00', 'ANDRES GOMEZ', 'Tarjeta', '91', 'Caja Recibido', 'Tarjeta', ''),
  ('9', 'AJIACO SANTAFEREÑO', -3, 90000, '-3 days', '12:45:00', 'CAMILA ROJAS', 'Efectivo', '88', 'Ventas', '', '21020006'),
  ('9', 'LIMONADA NATURAL', -3, 21000, '-3 days', '12:45:00', 'CAMILA ROJAS', 'Efectivo', '88', 'Ventas', '', '22020002'),
  ('9', 'Valor recibido ventas', 1, -111000, '-3 days', '13:30:00', 'ANDRES GOMEZ', 'Efectivo', '88', 'Caja Recibido', 'Efectivo', ''),
  ('1', 'POLLO A LA PLANCHA', -2, 58000, '-3 days', '19:40:00', 'CAMILA ROJAS', 'Tarjeta', '89', 'Ventas', '', '21020002'),
  ('1', 'Valor recibido ventas', 1, -58000, '-3 days', '20:10:00', 'ANDRES GOMEZ', 'Tarjeta', '89', 'Caja Recibido', 'Tarjeta', ''),
  ('1', 'Valor recibido propinas', 1, -6000, '-3 days', '20:10:00', 'ANDRES GOMEZ', 'Tarjeta', '89', 'Caja Recibido', 'Tarjeta', '')) AS v;
INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Hora, Fecha, Item, SubTotal, Codigo, Tercero, Area, Categoria)
SELECT v.column1, v.column2, v.column3, v.column4, '23:00:00', date('now', 'localtime', v.column5), v.column6, 0,
       v.column7, '', 'NULL', 'NULL'
FROM (VALUES
  ('Venta Diaria', 'Total Ventas', 1, 212000, '-1 day', 8, ''),
  ('Ocupacion', 'Comensales Hoy', 9, 0, '-1 day', 8, ''),
  ('Descuentos en Ventas Diario', 'Descuentos en Ventas', 1, 9200, '-1 day', 7, ''),
  ('Compras y Gastos', 'CARNE DE RES', 5000, 95000, '-1 day', 5, '11010001'),
  ('Compras y Gastos', 'PAPA', 8000, 24000, '-1 day', 5, '11020001'),
  ('Compras y Gastos', 'ENERGIA ELECTRICA', 1, 180000, '-1 day', 5, '513530001'),
  ('Pago Proveedores', 'ANDRES GOMEZ', 1, 45000, '-1 day', 6, ''),
  ('Ventas', 'BANDEJA PAISA', -2, 76000, '-2 days', 1, '21020001'),
  ('Ventas', 'CHURRASCO', -1, 46000, '-2 days', 1, '21020003'),
  ('Ventas', 'JUGO DE MORA', -2, 14000, '-2 days', 1, '22020001'),
  ('Ventas', 'TINTO', -2, 6000, '-2 days', 1, '22010002'),
  ('Venta Diaria', 'Total Ventas', 1, 142000, '-2 days', 8, ''),
  ('Valor recibido ventas', 'Efectivo', 1, -90000, '-2 days', 9, ''),
  ('Valor recibido ventas', 'Tarjeta', 1, -48000, '-2 days', 9, ''),
  ('Valor recibido propinas', 'Tarjeta', 1, -5000, '-2 days', 9, ''),
  ('Ocupacion', 'Comensales Hoy', 6, 0, '-2 days', 8, ''),
  ('Descuentos en Ventas Diario', 'Descuentos en Ventas', 1, 4000, '-2 days', 7, ''),
  ('Compras y Gastos', 'LIMON', 100, 30000, '-2 days', 5, '11020006'),
  ('Compras y Gastos', 'PAPELERIA', 1, 15000, '-2 days', 5, '519530001'),
  ('Ventas', 'AJIACO SANTAFEREÑO', -3, 90000, '-3 days', 1, '21020006'),
  ('Ventas', 'POLLO A LA PLANCHA', -2, 58000, '-3 days', 1, '21020002'),
  ('Ventas', 'LIMONADA NATURAL', -3, 21000, '-3 days', 1, '22020002'),
  ('Venta Diaria', 'Total Ventas', 1, 169000, '-3 days', 8, ''),
  ('Valor recibido ventas', 'Efectivo', 1, -111000, '-3 days', 9, ''),
  ('Valor recibido ventas', 'Tarjeta', 1, -58000, '-3 days', 9, ''),
  ('Valor recibido propinas', 'Tarjeta', 1, -6000, '-3 days', 9, ''),
  ('Ocupacion', 'Comensales Hoy', 5, 0, '-3 days', 8, ''),
  ('Compras y Gastos', 'PECHUGA DE POLLO', 4000, 64000, '-3 days', 5, '11010002'),
  ('Pago Proveedores', 'ANDRES GOMEZ', 1, 60000, '-3 days', 6, '')) AS v;
INSERT INTO COMANCYG (IdMesa, Concepto, NombreProducto, Cantidad, Medida, Valor, Fecha, Hora, Mesero, Especie, Estado,
                      IdFactura, Detalle, idproducto, "Imp", CodigoC, CodigoAB, Tercero)
SELECT '87', v.column1, v.column2, v.column3, v.column4, v.column5, C.Fecha, v.column6, 'ANDRES GOMEZ', 'Efectivo',
       'Cancelado', v.column7, v.column8, 0, v.column9, v.column10, v.column10, '0'
FROM (VALUES
  ('Compras y Gastos', 'PAPA', 2, 'KILO', 8000, '08:40:00', 'F-4521', 'DISTRIBUIDORA SUR', 8000, '11020001'),
  ('Compras y Gastos', 'LIMON', 5, 'UNIDAD', 2500, '08:40:00', 'F-4521', 'DISTRIBUIDORA SUR', 2500, '11020006'),
  ('Traslado Efectivo', 'ENTREGAR EFECTIVO', 1, 'UNIDAD', -20000, '10:30:00', '0', 'Consignacion banco', 0, '')) AS v
JOIN COMANDAS AS C ON C.NombreProducto = 'Registro de Control';
-- ---- Sales reports (products): the cost of the closed days' sales -----------------------
-- "Estadisticas" > "Estadistica de Ventas": "Resumen Ventas" sums up the closed days (from the
-- day before today), "Movimiento Mensual" crosstabs this month's units and values per day,
-- "Costo de Venta" compares the estimated cost of each dish (its supply's CostoEstimado) with
-- the unit cost the close recorded on its sales (RVENT Costo). The sales of the two days
-- before yesterday carry their subtotal (no discounts those days) for the profit columns.
UPDATE INSUMOS SET CostoEstimado = CASE Codigo
    WHEN '21020001' THEN 15200 WHEN '21020002' THEN 11000 WHEN '21020003' THEN 19500
    WHEN '21020006' THEN 10800 WHEN '22010002' THEN 600 WHEN '22020001' THEN 2100 WHEN '22020002' THEN 1500 END
WHERE Codigo IN ('21020001', '21020002', '21020003', '21020006', '22010002', '22020001', '22020002');
UPDATE RVENT SET Costo = CASE Codigo
    WHEN '21020001' THEN 14800 WHEN '21020002' THEN 11600 WHEN '21020003' THEN 20100
    WHEN '21020006' THEN 11200 WHEN '22010002' THEN 650 WHEN '22020001' THEN 2300 WHEN '22020002' THEN 1450 END
WHERE Concepto = 'Ventas'
  AND Codigo IN ('21020001', '21020002', '21020003', '21020006', '22010002', '22020001', '22020002');
UPDATE RVENT SET SubTotal = Valor WHERE Concepto = 'Ventas' AND SubTotal = 0;
-- ---- Accounts of third parties and supplier payables -------------------------------------
-- A fruit and vegetable supplier sold on credit on two closed days (invoices FV-2210 and
-- FV-2231, in the movement ledger and in the payables); the first is part paid. An older
-- invoice was settled ten days ago ("Historico Cuentas Cerradas"), and the waiter owes a loan.
-- "Creditos" -> "Compras a Credito" pays the invoices; "Lista de Creditos" shows every
-- account; "Estadisticas" -> "Estadistica de Inventarios" -> "Relación Insumo - Proveedor"
-- lists the purchases of AGUACATE or of the supplier.
INSERT INTO TERCEROS (IdDocumento, Nombre, representante, TipoDocumento, Persona,
                      GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1,
                      Telefono2, Mail, Sangre, Comentarios, FIngreso, SyA, idCliente, Cupo,
                      proveedor, cliente, empleado, SOCIO, OTRO)
VALUES ('900456789', 'FRUVER LA COSECHA', 'No Definido', 'Nit', 'Juridica', 0, 0,
        'Comun', 'Plaza de Paloquemao local 118', 'BOGOTA D.C.', '6015550188', ' ', 'No Definido', 0,
        'Frutas y verduras, credito a 15 dias', CURRENT_TIMESTAMP, 0, '', 0, 1, 0, 0, 0, 0);
INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, fecha, hora, mesero, Especie, estado, idfactura, concepto,
                    Detalle, detalle1, detalle2, CodigoC, CodigoAB, BImp, Impx, ImpVr, Tercero)
SELECT '88', v.column1, v.column2, v.column3, date('now', 'localtime', v.column4), '08:15:00', 'ANDRES GOMEZ', 'Crédito',
       'Cancelado', v.column5, 'Compras y Gastos', 'FRUVER LA COSECHA', '', '', '143010001', v.column6, v.column3, '', 0,
       (SELECT CAST(idTercero AS TEXT) FROM TERCEROS WHERE Nombre = 'FRUVER LA COSECHA')
FROM (VALUES ('AGUACATE', 20, 50000, '-6 days', 'FV-2210', '11020003'),
             ('LIMON', 100, 30000, '-6 days', 'FV-2210', '11020006'),
             ('AGUACATE', 30, 78000, '-2 days', 'FV-2231', '11020003'),
             ('PLATANO MADURO', 40, 36000, '-2 days', 'FV-2231', '11020002'),
             ('AGUACATE', 10, 24000, '-12 days', 'FV-2150', '11020003')) AS v;
INSERT INTO CXPG (IdEmpleado, NombreProducto, Cantidad, Valor, Fecha, Hora, Nombre, Estado, IdFactura, Concepto,
                  Ok, IdProducto, Supervisor, Tercero, Codigo, FechaPago, Especie)
SELECT T.idTercero, v.column1, 1, v.column2, date('now', 'localtime', v.column3), '08:20:00', T.Nombre, v.column4,
       v.column5, v.column6, 0, v.column7, 'ANDRES GOMEZ', T.IdDocumento, 0,
       CASE WHEN v.column4 = 'Cancelado' THEN date('now', 'localtime', '-10 days') END,
       CASE WHEN v.column4 = 'Cancelado' THEN 'Efectivo' END
FROM TERCEROS AS T,
     (VALUES ('Cuenta Por Pagar', -80000, '-6 days', 'Pendiente', 'FV-2210', 'Compras y Gastos', 'Crédito'),
             ('Cuenta Por Cobrar', 30000, '-3 days', 'Pendiente', 'FV-2210', 'Abono compra ', 'Efectivo'),
             ('Cuenta Por Pagar', -114000, '-2 days', 'Pendiente', 'FV-2231', 'Compras y Gastos', 'Crédito'),
             ('Cuenta Por Pagar', -24000, '-12 days', 'Cancelado', 'FV-2150', 'Compras y Gastos', 'Crédito')) AS v
WHERE T.Nombre = 'FRUVER LA COSECHA';
INSERT INTO CXPG (IdEmpleado, NombreProducto, Cantidad, Valor, Fecha, Hora, Nombre, Estado, IdFactura, Concepto,
                  Ok, IdProducto, Supervisor, Tercero, Codigo)
SELECT idTercero, 'Cuenta Por Cobrar', 1, 150000, date('now', 'localtime', '-4 days'), '17:30:00', Nombre, 'Pendiente',
       '0', 'Prestamo para matricula', 0, 'Efectivo', 'ANDRES GOMEZ', IdDocumento, 0
FROM TERCEROS WHERE Nombre = 'CAMILA ROJAS';
-- ---- Purchases and expenses: suppliers and expense items ---------------------------------
-- "Comprar" registers a supplier invoice: a common-regime supplier with a stored Ret. Fuente
-- rate of 2,5 % (proposed on a taxable base from 803.331) and ICA of 4,14 per thousand, and
-- a simplified one; two more expense items on class-5 sub-accounts; the receipt question
-- after a purchase is on.
INSERT INTO TERCEROS (IdDocumento, Nombre, representante, TipoDocumento, Persona,
                      GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1,
                      Telefono2, Mail, Sangre, Comentarios, FIngreso, SyA, idCliente, Cupo,
                      proveedor, cliente, empleado, SOCIO, OTRO, PorcentajeRteFte, PorcentajeIca)
VALUES ('860123456', 'DISTRIBUIDORA DE CARNES DEL SUR SAS', 'JORGE PARDO', 'Nit', 'Juridica', 1, 0,
        'Comun', 'Calle 13 # 68-20 bodega 4', 'BOGOTA D.C.', '6014125566', ' ', 'ventas@carnesdelsur.co', 0,
        'Proveedor de carnes', CURRENT_TIMESTAMP, 0, '', 0, 1, 0, 0, 0, 0, 0.025, 4.14),
       ('52789123', 'HUERTA DONA ROSA', 'ROSA PINZON', 'Cedula', 'Natural', 0, 0,
        'Simplificado', 'Vereda El Rosal', 'CHIA', '3105557788', ' ', 'No Definido', 0,
        'Verduras frescas', CURRENT_TIMESTAMP, 0, '', 0, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO PUC (Codigo, Nombre) VALUES
  ('513535001', 'TELEFONO E INTERNET'),
  ('519545001', 'TAXIS Y BUSES');
INSERT INTO INVENTAR (Codigo, Nombre, Porcion, Tipo, Fecha, Cantidad, Costo, Saldo, Filtro, Medida, CantidadMedida)
VALUES (513535001, 'TELEFONO E INTERNET', 'UNIDAD', 'GASTOS', date('now', 'localtime'), 0, 0, 0, 0, 'UNIDAD', 1),
       (519545001, 'TRANSPORTE EN TAXI', 'UNIDAD', 'GASTOS', date('now', 'localtime'), 0, 0, 0, 0, 'UNIDAD', 1);
DELETE FROM XX0100 WHERE Nombre = 'Imprimir Notificaciones Compras';
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Notificaciones Compras', '1');
-- ---- Daily stock work: a stock keeper, counts, a recipe with an open batch, transfers ----
-- MARTA DIAZ keeps the store (profile BODEGA): "Bodega" > "Inventarios" for transfers,
-- production and counts, "Estadisticas" > "Estadistica de Inventarios" > "Consultar Saldo".
-- COCINA: LECHE, HUEVO and AZUCAR were counted yesterday (their rows load red in the count
-- grid), ARROZ 40 days ago (yellow). TRES LECHES is made in the kitchen from LECHE, HUEVO
-- and AZUCAR; a batch of 12 is open ("Registrar Produccion", tab "Consulta"). Two transfers
-- of the day are in the history list of "Trasladar Productos".
INSERT INTO TERCEROS (IdDocumento, Nombre, representante, TipoDocumento, Persona,
                      GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1,
                      Telefono2, Mail, Sangre, Comentarios, FIngreso, SyA, idCliente, Cupo,
                      proveedor, cliente, empleado, SOCIO, OTRO)
VALUES ('39654210', 'MARTA DIAZ', 'No Definido', 'CC', 'Natural', 0, 0,
        'No Definido', 'Calle 63 # 9-41', 'BOGOTA D.C.', '3126540987', ' ', 'No Definido', 0,
        'No Definido', CURRENT_TIMESTAMP, 0, '', 0, 0, 0, 1, 0, 0);
INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick, Documento, pw, acceso, labor, lugar,
                Base, Fecha, Direccion, Telefono, Actualiza, mesero)
SELECT 104, idTercero, 'MARTA DIAZ', 'MARTA', '39654210', '4680', 'BODEGA', 'BODEGA', 'COLOMBIA',
       0, CURRENT_DATE, 'Calle 63 # 9-41', '3126540987', 'X', 0
FROM TERCEROS WHERE IdDocumento = '39654210';
INSERT INTO movinv (Codigo, Nombre, Concepto, Item, Hora, Fecha, Cantidad, Detalle, Usuario, Control, Costo, Unidad)
SELECT M.Codigo, M.Nombre, 'Registro Inventario', 0, '21:30:00', date(C.Fecha, M.Dias || ' day'), M.Cantidad,
       'Conteo', 'MARTA DIAZ', '1', 0, M.Unidad
FROM COMANDAS AS C,
     (SELECT '11030001' AS Codigo, 'LECHE' AS Nombre, -1 AS Dias, 18000 AS Cantidad, 'CC' AS Unidad
      UNION ALL SELECT '11030002', 'HUEVO', -1, 150, 'UNIDAD'
      UNION ALL SELECT '11040003', 'AZUCAR', -1, 8000, 'GRAMOS'
      UNION ALL SELECT '11040001', 'ARROZ', -40, 20000, 'GRAMOS') AS M
WHERE C.NombreProducto = 'Registro de Control';
UPDATE INSUMOS SET
    UInvC = (SELECT M.Cantidad FROM movinv AS M WHERE M.Codigo = INSUMOS.Codigo AND M.Concepto = 'Registro Inventario'),
    UInvF = (SELECT M.Fecha FROM movinv AS M WHERE M.Codigo = INSUMOS.Codigo AND M.Concepto = 'Registro Inventario')
WHERE Codigo IN ('11030001', '11030002', '11040003', '11040001');
INSERT INTO RZS (IdProducto, IdInsumo, producto, insumo, medida, cantidad, tipo, Actualiza, NombreGrupo) VALUES
  ('21030001', '11030001', 'TRES LECHES', 'LECHE', 'CC', 200, 'FIJO', 'X', NULL),
  ('21030001', '11030002', 'TRES LECHES', 'HUEVO', 'UNIDAD', 1, 'FIJO', 'X', NULL),
  ('21030001', '11040003', 'TRES LECHES', 'AZUCAR', 'GRAMOS', 60, 'FIJO', 'X', NULL);
INSERT INTO PRODUCCION (IdProducto, Nombre, Cantidad, Ubase, Costo, Usuario, Fecha, Hora, Lote, Concepto, Estado)
SELECT '21030001', 'TRES LECHES', 12, 1, 0, 'MARTA DIAZ', Fecha, '09:40:00', 'No definido', 'Produccion', 'Abierto'
FROM COMANDAS WHERE NombreProducto = 'Registro de Control';
INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Item, Hora, Fecha, Cantidad, Detalle, Usuario, Costo, Unidad)
SELECT M.Codigo, M.Nombre, M.Concepto, 0, M.Hora, C.Fecha, M.Cantidad, M.Detalle, 'MARTA DIAZ', 0, M.Unidad
FROM COMANDAS AS C,
     (SELECT '11030002' AS Codigo, 'HUEVO' AS Nombre, 'Inventario Recibido POS' AS Concepto, '08:10:00' AS Hora,
             30 AS Cantidad, 'Bandeja de la sede norte' AS Detalle, 'UNIDAD' AS Unidad
      UNION ALL SELECT '11020003', 'AGUACATE', 'Inventario Enviado POS', '08:25:00', -5,
             'Para la sede norte', 'UNIDAD') AS M
WHERE C.NombreProducto = 'Registro de Control';

-- ---- Looking into the stock: a third count, differences of two groups, past purchases ----
-- CARNE DE RES was also counted fifteen days ago: from there to the count eight days ago
-- it was sold and bought, and that count found 200 g more than expected (its "Sobrante").
-- Yesterday's count also covered PAPA (300 g more than expected) and RON BLANCO of the bar
-- (100 cc less), so "Inconsistencias de Inventario" opens on yesterday with a shortage and
-- a surplus under ALIMENTOS and a shortage under BEBIDAS. Purchases of the past weeks at
-- changing prices give "Consultar Costos" its average costs.
INSERT INTO movinv (Codigo, Nombre, Concepto, Item, Hora, Fecha, Cantidad, Detalle, Usuario, Control, Costo, Unidad)
SELECT M.Codigo, M.Nombre, M.Concepto, M.Item, '22:00:00', date(C.Fecha, M.Dias || ' day'), M.Cantidad,
       M.Detalle, 'ADMINISTRADOR', '1', M.Costo, M.Unidad
FROM COMANDAS AS C,
     (SELECT '11010001' AS Codigo, 'CARNE DE RES' AS Nombre, 'Registro Inventario' AS Concepto, 0 AS Item, -15 AS Dias,
             21000 AS Cantidad, 'Conteo semanal' AS Detalle, 0 AS Costo, 'GRAMOS' AS Unidad
      UNION ALL SELECT '11010001', 'CARNE DE RES', 'Producto Vendido', 3, -14, -1200, 'Producto Vendido', 33600, 'GRAMOS'
      UNION ALL SELECT '11010001', 'CARNE DE RES', 'Producto Vendido', 3, -13, -1200, 'Producto Vendido', 33600, 'GRAMOS'
      UNION ALL SELECT '11010001', 'CARNE DE RES', 'Producto Vendido', 3, -12, -1200, 'Producto Vendido', 33600, 'GRAMOS'
      UNION ALL SELECT '11010001', 'CARNE DE RES', 'Compra', 2, -11, 6000, 'Compra', 26, 'GRAMOS'
      UNION ALL SELECT '11010001', 'CARNE DE RES', 'Producto Vendido', 3, -11, -1200, 'Producto Vendido', 33600, 'GRAMOS'
      UNION ALL SELECT '11010001', 'CARNE DE RES', 'Producto Vendido', 3, -10, -1200, 'Producto Vendido', 33600, 'GRAMOS'
      UNION ALL SELECT '11010001', 'CARNE DE RES', 'Producto Vendido', 3, -9, -1200, 'Producto Vendido', 33600, 'GRAMOS'
      UNION ALL SELECT '11010001', 'CARNE DE RES', 'Sobrante', 0, -8, 200, 'Diferencias Inventario', 0, 'GRAMOS'
      UNION ALL SELECT '11020001', 'PAPA', 'Registro Inventario', 0, -8, 25000, 'Conteo semanal', 0, 'GRAMOS'
      UNION ALL SELECT '11020001', 'PAPA', 'Producto Vendido', 3, -4, -3000, 'Producto Vendido', 9000, 'GRAMOS'
      UNION ALL SELECT '11020001', 'PAPA', 'Compra', 2, -3, 4000, 'Compra', 3.2, 'GRAMOS'
      UNION ALL SELECT '11020001', 'PAPA', 'Registro Inventario', 0, -1, 26300, 'Conteo semanal', 0, 'GRAMOS'
      UNION ALL SELECT '11020001', 'PAPA', 'Sobrante', 0, -1, 300, 'Diferencias Inventario', 0, 'GRAMOS'
      UNION ALL SELECT '12010001', 'RON BLANCO', 'Registro Inventario', 0, -8, 7500, 'Conteo semanal', 0, 'CC'
      UNION ALL SELECT '12010001', 'RON BLANCO', 'Producto Vendido', 3, -3, -600, 'Producto Vendido', 27000, 'CC'
      UNION ALL SELECT '12010001', 'RON BLANCO', 'Registro Inventario', 0, -1, 6800, 'Conteo semanal', 0, 'CC'
      UNION ALL SELECT '12010001', 'RON BLANCO', 'Faltante', 0, -1, 100, 'Diferencias Inventario', 0, 'CC'
      UNION ALL SELECT '11010002', 'PECHUGA DE POLLO', 'Compra', 2, -20, 4000, 'Compra', 17, 'GRAMOS'
      UNION ALL SELECT '11010002', 'PECHUGA DE POLLO', 'Compra', 2, -10, 4000, 'Compra', 19, 'GRAMOS'
      UNION ALL SELECT '11040001', 'ARROZ', 'Compra', 2, -18, 10000, 'Compra', 3.8, 'GRAMOS'
      UNION ALL SELECT '11040001', 'ARROZ', 'Compra', 2, -6, 10000, 'Compra', 4.2, 'GRAMOS'
      UNION ALL SELECT '11030001', 'LECHE', 'Compra', 2, -12, 10000, 'Compra', 3.9, 'CC'
      UNION ALL SELECT '11030002', 'HUEVO', 'Compra', 2, -9, 180, 'Compra', 430, 'UNIDAD') AS M
WHERE C.NombreProducto = 'Registro de Control';
UPDATE INSUMOS SET UInvC = CASE Codigo WHEN '11020001' THEN 26300 ELSE 6800 END,
       UInvF = (SELECT date(Fecha, '-1 day') FROM COMANDAS WHERE NombreProducto = 'Registro de Control')
WHERE Codigo IN ('11020001', '12010001');

-- ---- Accounting: last month's journal ----------------------------------------------------
-- Three closed days of last month booked as the daily close books them (sales, tax, cash
-- and card, a purchase, the cost of food, an electricity bill), each day's profit, and the
-- opening rows of this month. "Contabilidad": pick last month for the statements; this
-- month's trial balance shows the opening balances; "Cierre Mensual" rebuilds them.
INSERT INTO KONTA (NumeroComp, TipoComp, Fecha, Codigo, Nombre, Tercero, Debito, Credito, Concepto, "Or")
SELECT 'Aut' || strftime('%d/%m/%Y', date(date(C.Fecha, 'start of month', '-1 month'), '+' || D.Dia || ' days')), 'Diario',
       date(date(C.Fecha, 'start of month', '-1 month'), '+' || D.Dia || ' days'), L.Codigo, L.Nombre, '',
       L.Debito * D.Factor, L.Credito * D.Factor, L.Concepto, '1'
FROM COMANDAS AS C,
     (SELECT 4 AS Dia, 1.0 AS Factor UNION ALL SELECT 11, 1.5 UNION ALL SELECT 19, 2.0) AS D,
     (SELECT '414015001' AS Codigo, 'BANDEJA PAISA' AS Nombre, 0 AS Debito, 180000 AS Credito, 'Venta Diaria' AS Concepto
      UNION ALL SELECT '240801001', 'Impuesto Consumo 8%', 0, 14400, 'Impuesto Ventas'
      UNION ALL SELECT '110505001', 'Valor recibido ventas Efectivo', 120000, 0, 'Venta Diaria'
      UNION ALL SELECT '111005001', 'Valor recibido ventas Tarjeta', 74400, 0, 'Venta Diaria'
      UNION ALL SELECT '143010001', 'Productos Alimenticios', 60000, 0, 'Compras y Gastos'
      UNION ALL SELECT '110505001', 'Compras y Gastos Efectivo', 0, 60000, 'Compras y Gastos'
      UNION ALL SELECT '613575001', 'Preparación de alimentos', 55000, 0, 'Alimentos preparados'
      UNION ALL SELECT '143010001', 'Productos Alimenticios', 0, 55000, 'Alimentos preparados'
      UNION ALL SELECT '513530001', 'ENERGIA ELECTRICA', 17500, 0, 'Compras y Gastos'
      UNION ALL SELECT '111005001', 'Compras y Gastos Tarjeta', 0, 17500, 'Compras y Gastos') AS L
WHERE C.NombreProducto = 'Registro de Control';
INSERT INTO KONTA (NumeroComp, TipoComp, Fecha, Codigo, Nombre, Tercero, Debito, Credito, Concepto, "Or")
SELECT 'Aut' || strftime('%d/%m/%Y', K.Fecha), 'Diario', K.Fecha, '360501001', 'UTILIDAD DEL EJERCICIO', '0', 0,
       SUM(K.Credito - K.Debito), 'UTILIDAD DEL EJERCICIO', '1'
FROM KONTA AS K, COMANDAS AS C
WHERE C.NombreProducto = 'Registro de Control' AND substr(K.Codigo, 1, 1) IN ('4', '5', '6')
  AND K.Fecha >= date(C.Fecha, 'start of month', '-1 month') AND K.Fecha < date(C.Fecha, 'start of month')
GROUP BY K.Fecha;
INSERT INTO KONTA (Id, Fecha, Codigo, Nombre, "centro de costo", Concepto)
SELECT 99, date(C.Fecha, 'start of month'), K.Codigo, 'Saldo Inicial', SUM(K.Debito - K.Credito), 'Saldo al cierre ***'
FROM KONTA AS K, COMANDAS AS C
WHERE C.NombreProducto = 'Registro de Control'
  AND K.Fecha >= date(date(C.Fecha, 'start of month', '-1 month'), 'start of year') AND K.Fecha < date(C.Fecha, 'start of month')
GROUP BY K.Codigo, C.Fecha;

-- ---- Formulation of an order line (operating mode 3) ----------------------------------
-- Table 5's churrascos wait for their formulation: with "Modo Funcionamiento" set to 3,
-- the waiter's pending list shows the line and a press on it opens "Formulacion" (the
-- aguacate has recipe quantity 0,5 in the churrasco). Outside mode 3 nothing reads the mark.
UPDATE COMANDAS SET EstadoServer = 'X' WHERE IdMesa = '5' AND CodigoAB = '21020003' AND Concepto = 'Ventas';
-- ---- Remissions and receipts: a supplier with a branch ----------------------------------
-- "Remisiones": DISTRIBUIDORA LA PRADERA SAS sent today, from its Fontibon warehouse, the
-- goods of its remission 55 (three lines, not confirmed yet: choose "Recibo", type 55 and
-- Enter to confirm them). Last week this site sent that warehouse remission 1. The
-- counters hold the last numbers used: remission 1, receipt 3.
INSERT INTO TERCEROS (IdDocumento, Nombre, representante, TipoDocumento, Persona,
                      GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1,
                      Telefono2, Mail, Sangre, Comentarios, FIngreso, SyA, idCliente, Cupo,
                      proveedor, cliente, empleado, SOCIO, OTRO)
VALUES ('860512347', 'DISTRIBUIDORA LA PRADERA SAS', 'JULIAN MORA', 'Nit', 'Juridica', 0, 0,
        'Comun', 'Calle 13 # 68-40', 'BOGOTA D.C.', '6014112233', ' ', 'despachos@lapradera.co', 0,
        'Lacteos, huevos y abarrotes', CURRENT_TIMESTAMP, 1, '', 0, 1, 0, 0, 0, 0);
INSERT INTO SUCYAGEN (IdSyA, idTercero, Tercero, Nombre, Direccion, Telefono, idCliente)
SELECT '1100100001', idTercero, IdDocumento, 'Bodega Fontibon', 'Carrera 100 # 17-20', '6014119090', ''
FROM TERCEROS WHERE IdDocumento = '860512347';
INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Item, Hora, Fecha, Cantidad, Detalle, Usuario, Control, Costo,
                       Unidad, Confirmado, IdTercero, SyA, NumeroRR)
SELECT L.Codigo, L.Nombre, 'Recibo', NULL, '08:15:00', C.Fecha, L.Cantidad, 'DISTRIBUIDORA LA PRADERA SAS',
       'DESPACHOS', '55', L.Costo, L.Unidad, 0, '860512347', '1100100001', '55'
FROM COMANDAS AS C,
     (SELECT '11030001' AS Codigo, 'LECHE' AS Nombre, 12000 AS Cantidad, 48000 AS Costo, 'CC' AS Unidad
      UNION ALL SELECT '11030002', 'HUEVO', 90, 40500, 'UNIDAD'
      UNION ALL SELECT '11040003', 'AZUCAR', 5000, 15000, 'GRAMOS') AS L
WHERE C.NombreProducto = 'Registro de Control';
INSERT INTO movinv (Codigo, Nombre, Concepto, Item, Hora, Fecha, Cantidad, Detalle, Usuario, Control, Costo,
                    Unidad, Confirmado, IdTercero, SyA, NumeroRR)
SELECT L.Codigo, L.Nombre, 'Remision', NULL, '16:40:00', date(C.Fecha, '-7 day'), L.Cantidad,
       'DISTRIBUIDORA LA PRADERA SAS', 'ADMINISTRADOR', '1', L.Costo, L.Unidad, 1, '860512347', '1100100001', '1'
FROM COMANDAS AS C,
     (SELECT '11020003' AS Codigo, 'AGUACATE' AS Nombre, -10 AS Cantidad, 25000 AS Costo, 'UNIDAD' AS Unidad
      UNION ALL SELECT '11020006', 'LIMON', -40, 12000, 'UNIDAD') AS L
WHERE C.NombreProducto = 'Registro de Control';
DELETE FROM XX0100 WHERE Nombre IN ('Numero de Remision', 'Numero de Recibo Productos y/o Insumos');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES
  ('Numero de Remision', '1'),
  ('Numero de Recibo Productos y/o Insumos', '3');
-- ---- Sales reports (staff and day) ------------------------------------------------------
-- "Estadisticas" > "Estadistica de Ventas": "Tiempos de Servicio" > "Historico" shows the
-- kitchen minutes of the closed days' sale lines; "Rendimiento Mesero" shares invoice 91's
-- card tip between CAMILA ROJAS (the churrasco, COCINA) and ANDRES GOMEZ (the tintos he
-- served at the BAR); "Cortesias" lists two vouchers, the birthday ajiaco three days ago and
-- yesterday's limonada of invoice 98; "Relacion para exportación" shows invoice 90 bought by
-- EVENTOS ANDINOS SAS and invoice 97, paid cash and card, under "Tarjeta".
UPDATE CONGEN SET tdc = CASE NombreProducto WHEN 'CHURRASCO' THEN 21 WHEN 'AJIACO SANTAFEREÑO' THEN 14
                                            WHEN 'BANDEJA PAISA' THEN 24 WHEN 'POLLO A LA PLANCHA' THEN 17
                                            WHEN 'LIMONADA NATURAL' THEN 5 WHEN 'JUGO DE MORA' THEN 6 ELSE 3 END
                        + CAST(idfactura AS INTEGER) % 4
WHERE concepto = 'Ventas' AND fecha >= date('now', 'localtime', '-3 days') AND fecha < date('now', 'localtime');
UPDATE CONGEN SET CodigoC = CASE WHEN CodigoAB LIKE '2102%' THEN 'COCINA' ELSE 'BAR' END
WHERE concepto = 'Ventas' AND CodigoC IS NULL AND fecha >= date('now', 'localtime', '-3 days')
  AND fecha < date('now', 'localtime');
UPDATE CONGEN SET mesero = 'ANDRES GOMEZ'
WHERE idfactura = '91' AND NombreProducto = 'TINTO' AND fecha = date('now', 'localtime', '-2 days');
UPDATE CONGEN SET Tercero = (SELECT CAST(idTercero AS TEXT) FROM TERCEROS WHERE Nombre = 'EVENTOS ANDINOS SAS')
WHERE idfactura = '90' AND fecha = date('now', 'localtime', '-2 days');
INSERT INTO CORRECCIONES (Fecha, Hora, HoraCorrec, NombreProducto, Cantidad, Valor, Concepto, Estado, Responsable,
                          Mesero, IdFactura, IdMesa, IdProducto, Detalle)
VALUES (date('now', 'localtime', '-1 day'), '16:00:00', '16:02:10', 'LIMONADA NATURAL', -1, 7000, 'Cumpleaños',
        'Enviado Cortesia', 'ADMINISTRADOR', 'CAMILA ROJAS', 98, '8', 2, NULL);
