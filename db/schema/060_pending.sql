-- The open business day's pending sales lines, read by the board of occupied tables
-- (time at each table). Entry order is IdComanda: readers take a table's first and last
-- order from it.
CREATE VIEW PENDIENTES AS
SELECT IdComanda, IdMesa, Valor, Hora, Detalle2, Mesero, Nick, IdProducto, IdFactura
FROM COMANDAS
WHERE Estado = 'Pendiente' AND Concepto = 'Ventas';
