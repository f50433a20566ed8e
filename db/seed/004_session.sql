-- Users and rights of a new installation.

-- The PIN every new user receives and every key reset writes back. The program reads it
-- from here; the key-change screen refuses it as a new key.
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible) VALUES ('Clave Inicial Usuarios', '0472', ' ', 0, 0);
-- Commission of the employees on their sales, in percent (the daily sales per employee).
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible) VALUES ('Porcentaje Comision Empleados', '0', ' ', 0, 0);

-- The rights vocabulary: every entity and function the screens ask about. Entities
-- that no screen asks by a function of their own carry one function that stands for the
-- whole area ("Registrar Clientes", "Consultar Contabilidad", "Modificar Productos",
-- "Modificar Recetas", "Registrar Reservas"), so that a profile can be given the area.
-- The optional areas are switched by Activa: "Inventario" (Inventarios, Recetas,
-- Proveedores, Compras y Gastos), "Creditos" (Asistencia, Cuentas por Pagar, Clientes),
-- "Domicilio", "Contabilidad", "Reservas"; "Web" has no functions, so it is off.
INSERT INTO FUNCIONES (Id, Entidad, Funcion, Activa) VALUES
    (1,  'Asistencia',        'Consultar Asistencia', 1),
    (2,  'Caja',              'Cierre', 1),
    (3,  'Caja',              'Consultar Saldo Caja', 1),
    (4,  'Caja',              'Consultar Valor Propinas', 1),
    (5,  'Caja',              'Consultar Facturas', 1),
    (6,  'Caja',              'Modificar Propina', 1),
    (7,  'Caja',              'Registrar Cortesias', 1),
    (8,  'Clientes',          'Registrar Clientes', 1),
    (9,  'Comandas',          'Abrir Cajon Monedero', 1),
    (10, 'Comandas',          'Cerrar Cuentas', 1),
    (11, 'Comandas',          'Eliminar Comandas Despachadas', 1),
    (12, 'Comandas',          'Eliminar Comandas No Despachadas', 1),
    (13, 'Comandas',          'Imprimir Pre-Cuenta', 1),
    (14, 'Comandas',          'Registrar Descuento', 1),
    (15, 'Comandas',          'Trasladar Productos Comandas', 1),
    (16, 'Compras y Gastos',  'Modificar Compras y Gastos', 1),
    (17, 'Compras y Gastos',  'Eliminar Compras y Gastos', 1),
    (18, 'Configuracion',     'Modificar Accesos', 1),
    (19, 'Configuracion',     'Registrar Accesos', 1),
    (20, 'Configuracion',     'Modificar Configuracion', 1),
    (21, 'Configuracion',     'Modificar Empleados', 1),
    (22, 'Configuracion',     'Modificar Mesas', 1),
    (23, 'Contabilidad',      'Consultar Contabilidad', 1),
    (24, 'Correcciones',      'Reversar Facturas', 1),
    (25, 'Cuentas por Pagar', 'Consultar Cuentas por Pagar', 1),
    (26, 'Cuentas por Pagar', 'Registrar Cuentas por Pagar', 1),
    (27, 'Domicilios',        'Registrar Domicilios', 1),
    (28, 'Egresos',           'Registrar Egresos', 1),
    (29, 'Egresos',           'Modificar Egresos', 1),
    (30, 'Egresos',           'Eliminar Egresos', 1),
    (31, 'Entrega Efectivo',  'Consultar Entrega Efectivo', 1),
    (32, 'Estadisticas',      'Resumen de Ventas', 1),
    (33, 'Estadisticas',      'Rendimiento Mesero', 1),
    (34, 'Estadisticas',      'Ventas por medio de Pago', 1),
    (35, 'Estadisticas',      'Movimiento Mensual Productos Cantidad', 1),
    (36, 'Estadisticas',      'Movimiento Mensual Productos Valor', 1),
    (37, 'Estadisticas',      'Cortesias', 1),
    (38, 'Estadisticas',      'Costo de Venta', 1),
    (39, 'Estadisticas',      'Historico de Facturas', 1),
    (40, 'Inventarios',       'Registrar Saldo Insumos', 1),
    (41, 'Inventarios',       'Registrar Saldo despues de la primera venta', 1),
    (42, 'Inventarios',       'Registrar Remisiones', 1),
    (43, 'Inventarios',       'Trasladar Productos Insumos', 1),
    (44, 'Inventarios',       'Registrar Produccion', 1),
    (45, 'Inventarios',       'Eliminar Traslados', 1),
    (46, 'Inventarios',       'Consultar Inconsistencias', 1),
    (47, 'Inventarios',       'Consultar Kardex', 1),
    (48, 'Inventarios',       'Consultar Movimiento', 1),
    (49, 'Inventarios',       'Consultar Consumo', 1),
    (50, 'Productos',         'Modificar Productos', 1),
    (51, 'Proveedores',       'Registrar Proveedores', 1),
    (52, 'Recetas',           'Modificar Recetas', 1),
    (53, 'Reservas',          'Registrar Reservas', 1),
    (54, 'Saldos',            'Consultar Saldo Insumos', 1),
    (55, 'Saldos',            'Consultar Costos', 1);

-- The standard access profiles.
INSERT INTO ACCESOS (Acceso) VALUES
    ('MAESTRO'), ('SUPERVISOR'), ('CAJERO'), ('MESERO'), ('AUXILIAR'), ('BODEGA'),
    ('COCINA'), ('NEGADO');

-- MAESTRO, the administrator's profile, holds every function; COCINA and NEGADO none.
INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion)
    SELECT 'MAESTRO', Id FROM FUNCIONES;

INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion)
    SELECT 'SUPERVISOR', Id FROM FUNCIONES
    WHERE Funcion NOT IN ('Modificar Accesos', 'Registrar Accesos', 'Modificar Configuracion',
                          'Modificar Empleados');

INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion)
    SELECT 'CAJERO', Id FROM FUNCIONES
    WHERE Funcion IN ('Abrir Cajon Monedero', 'Cerrar Cuentas', 'Eliminar Comandas No Despachadas',
                      'Imprimir Pre-Cuenta', 'Registrar Descuento', 'Trasladar Productos Comandas',
                      'Registrar Domicilios', 'Cierre', 'Consultar Saldo Caja',
                      'Consultar Valor Propinas', 'Consultar Facturas', 'Registrar Cortesias',
                      'Consultar Entrega Efectivo', 'Registrar Egresos', 'Registrar Clientes',
                      'Registrar Reservas', 'Consultar Cuentas por Pagar', 'Consultar Asistencia');

INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion)
    SELECT 'MESERO', Id FROM FUNCIONES
    WHERE Funcion IN ('Imprimir Pre-Cuenta', 'Eliminar Comandas No Despachadas');

INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion)
    SELECT 'AUXILIAR', Id FROM FUNCIONES
    WHERE Funcion IN ('Abrir Cajon Monedero', 'Cerrar Cuentas', 'Imprimir Pre-Cuenta',
                      'Eliminar Comandas No Despachadas', 'Registrar Domicilios',
                      'Consultar Facturas');

INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion)
    SELECT 'BODEGA', Id FROM FUNCIONES
    WHERE Entidad IN ('Inventarios', 'Saldos', 'Productos', 'Recetas', 'Proveedores')
       OR Funcion = 'Modificar Compras y Gastos';

-- The administrator of a new installation: employee 101, profile MAESTRO. The row is
-- written without a key: on the program's first start the user store gives every row
-- without a key the hashed default PIN, so the administrator signs in with 101 followed
-- by the default PIN and changes the key at once. Its third party (2) is in the
-- register of third parties.
INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick, Documento, pw, acceso, labor, lugar,
                Base, Fecha, Direccion, Telefono, Actualiza, mesero)
VALUES (101, 2, 'ADMINISTRADOR', 'ADMIN', '101', NULL, 'MAESTRO', 'ADMINISTRADOR', 'COLOMBIA',
        0, CURRENT_DATE, ' ', ' ', 'X', 0);
