-- The placeholder row that the lists of count items leave out, and the control row of
-- the till ledger.
INSERT INTO INVENTAR (Codigo, Nombre, Porcion, Tipo, Cantidad, Costo, Saldo, Filtro, Medida, CantidadMedida)
VALUES (0, '*', 'UNIDAD', 'GASTOS', 0, 0, 0, 0, 'UNIDAD', 1);
INSERT INTO COMANCYG (IdMesa, NombreProducto, Cantidad, Medida, Valor, Fecha, Hora, Mesero, Especie, Estado,
                      IdFactura, Concepto, ok, idproducto, Detalle, Codigo, ImpX, ImpVr, CodigoAB, Tercero, Usuario)
VALUES ('', 'Registro de Control', 0, '', 0, date('now', 'localtime'), '00:00:00', '', '', 'Cancelado',
        '0', '', 0, 0, '', 0, '0', 0, '0', '0', '');
