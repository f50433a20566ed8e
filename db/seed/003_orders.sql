-- The control row of the order store. A new installation opens its first business day
-- on the date the database is created, with no opening cash, the kitchen-ticket counter
-- at 1 and invoice and server numbering starting at 1.
INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, Nick,
                      Estado, Concepto, Especie, IdFactura, IdProducto, CodigoAB, Ok,
                      Desp, DespCoc, Tdc, Tdm, Negocio, Tin, ImprCoc, ImprM, BImp, Impx,
                      ImpVr, Tercero, Detalle, Detalle1, Detalle2, EstadoServer,
                      IdComandServer, Usuario)
VALUES ('', 'Registro de Control', 1, 0, date('now', 'localtime'), '00:00:00', '', '',
        '', '', '', 1, 1, '', '', '', '', 0, 0, '', '', '', '', 0, '0',
        0, '0', '', '', '', '',
        1, '');
