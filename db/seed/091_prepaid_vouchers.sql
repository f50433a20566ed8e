-- Third party 2 holds every prepaid account. Earlier installations put the administrator's
-- person there: while nothing but its user row refers to number 2, the person moves to a
-- new number (the user row follows) and number 2 becomes "CUENTAS PREPAGO". Where number 2
-- is in real use it stays as it is, and the prepaid screen refuses top-ups with a message.
CREATE TEMP TABLE MoverTercero2 AS
SELECT (SELECT MAX(idTercero) + 1 FROM TERCEROS) AS nuevo
FROM TERCEROS
WHERE idTercero = 2 AND Nombre <> 'CUENTAS PREPAGO'
  AND NOT EXISTS (SELECT 1 FROM CXPG WHERE IdEmpleado = 2)
  AND NOT EXISTS (SELECT 1 FROM COMANDAS WHERE Tercero = '2')
  AND NOT EXISTS (SELECT 1 FROM CONGEN WHERE Tercero = '2')
  AND NOT EXISTS (SELECT 1 FROM SUCYAGEN WHERE idTercero = 2);

INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, representante, TipoDocumento, Persona,
                      GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1,
                      Telefono2, Mail, Sangre, Comentarios, FNacimiento, FIngreso, FRetiro, SyA,
                      idCliente, Cupo, proveedor, cliente, empleado, SOCIO, OTRO)
SELECT m.nuevo, t.IdDocumento, t.Nombre, t.representante, t.TipoDocumento, t.Persona,
       t.GranContribuyente, t.Autorretenedor, t.regimen, t.Direccion, t.Ciudad, t.Telefono1,
       t.Telefono2, t.Mail, t.Sangre, t.Comentarios, t.FNacimiento, t.FIngreso, t.FRetiro, t.SyA,
       t.idCliente, t.Cupo, t.proveedor, t.cliente, t.empleado, t.SOCIO, t.OTRO
FROM TERCEROS t, MoverTercero2 m
WHERE t.idTercero = 2;

UPDATE PW SET idTercero = (SELECT nuevo FROM MoverTercero2)
WHERE idTercero = 2 AND EXISTS (SELECT 1 FROM MoverTercero2);

UPDATE TERCEROS
SET IdDocumento = '2', Nombre = 'CUENTAS PREPAGO', representante = 'No Definido',
    TipoDocumento = 'No Definido', Persona = 'No definido', GranContribuyente = 0,
    Autorretenedor = 0, regimen = 'No Definido', Direccion = ' ', Ciudad = 'No Definido',
    Telefono1 = ' ', Telefono2 = ' ', Mail = ' ', Sangre = 0, Comentarios = 'Cuentas prepago',
    FNacimiento = NULL, FRetiro = NULL, SyA = 0, idCliente = '', Cupo = 0,
    proveedor = 0, cliente = 0, empleado = 0, SOCIO = 0, OTRO = 1
WHERE idTercero = 2 AND EXISTS (SELECT 1 FROM MoverTercero2);

DROP TABLE MoverTercero2;
