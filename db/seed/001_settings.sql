-- Standard settings of a new installation. Plain settings hold their value in
-- Descripcion. Yes/no settings hold "1"/"0" (the older ones "Aplica"/"No Aplica").
-- Numbers are stored as text. Every row here is what the settings panel would write.

-- Establishment and invoicing
INSERT INTO XX0100 (Nombre, Descripcion, Visible) VALUES ('Nombre Establecimiento', 'Mi Restaurante', 1);
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Regimen', 'Comun');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Modo Funcionamiento', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir al grabar', 'Aplica');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Nombre Sincronizador', 'SincronizadorTebrin');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Terminal Cliente', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Servidor Uno Uno', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Servidor Uno Muchos', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Sucursal Dependiente', '0');

-- Billing, tips and order taking
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Numero Copias Facturas', '1');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Comanda', 'Impresora');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Recibo de Pago', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Tamaño de Factura', 'rollo');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Titulo del Vendedor', 'Mesero');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Servicio', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Propina', 'No Aplica');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Propina Antes Imprimir', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Propina Mostrador', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Opcion Propina 5% y 10%', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Redondear Valores', '1');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Facturacion Decimales', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Numero Personas Comanda', '1');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Numero De Comandas', '1');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Registro de comandas abierto', '1');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Presentacion Productos Cuenta', 'Simple');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Venta Acompanamientos', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Preguntar Copia Factura', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Imprimir Comanda Mostrador', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Abrir Cajon Por Pago Efectivo', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Clave Adicional', '0');

-- Discounts and happy hour: none until the establishment sets them
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Descuento', 'No Aplica');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Valor Descuento', '0');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Hora Feliz Descuento', '0');

-- Deliveries
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Valor Domicilio', '3000');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Concepto Domicilio', 'Domicilio');

-- Inventory code lengths: group, subgroup, category, subcategory and item digits
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Digitos Grupo Inv', '1');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Digitos SubGrupo Inv', '1');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Digitos Categoria Inv', '1');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Digitos SubCategoria Inv', '1');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Digitos Codigo Inv', '4');

-- Price-list names
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Precio0', 'Precio Base');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Precio1', 'Precio 1');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Precio2', 'Precio 2');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Precio3', 'Precio 3');
INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Precio4', 'Precio 4');

-- Tax slots 1 to 8: name and rate in percent, "Ninguno" = slot not in use
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('Impuesto1', 'Impoconsumo', '8', 0);
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('Impuesto2', 'IVA', '19', 0);
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('Impuesto3', 'Ninguno', '0', 0);
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('Impuesto4', 'Ninguno', '0', 0);
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('Impuesto5', 'Ninguno', '0', 0);
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('Impuesto6', 'Ninguno', '0', 0);
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('Impuesto7', 'Ninguno', '0', 0);
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('Impuesto8', 'Ninguno', '0', 0);

-- Payment means, in the order of Vr. Cash comes first (it is the one that gives change)
-- and is permanent (Vr 0). Card rows share the name "Medios de Pago Tarjeta"; the
-- unnamed ones ("Ninguno") wait for the settings panel to name and switch them on.
-- A Usuario beginning with "CLIENTE" charges the bill to the account of a customer.
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible, Usuario, Acceso) VALUES ('Medios de Pago Efectivo', 'Efectivo', '0', 0, 1, '', 'X');
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible, Usuario, Acceso) VALUES ('Medios de Pago Tarjeta', 'Tarjeta Credito', '1', 0, 1, '', 'X');
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible, Usuario, Acceso) VALUES ('Medios de Pago Tarjeta', 'Tarjeta Debito', '2', 0, 1, '', 'X');
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible, Usuario, Acceso) VALUES ('Medios de Pago Tarjeta', 'Credito', '3', 0, 1, 'CLIENTE, ', '');
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible, Usuario, Acceso) VALUES ('Medios de Pago Tarjeta', 'Cortesia', '4', 0, 1, '', '');
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible, Usuario, Acceso) VALUES ('Medios de Pago Tarjeta', 'Cupo Credito', '5', 0, 0, '', '');
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible, Usuario, Acceso) VALUES ('Medios de Pago Tarjeta', 'Ninguno', '6', 0, 0, '', '');
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible, Usuario, Acceso) VALUES ('Medios de Pago Tarjeta', 'Ninguno', '7', 0, 0, '', '');
INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible, Usuario, Acceso) VALUES ('Medios de Pago Tarjeta', 'Ninguno', '8', 0, 0, '', '');
