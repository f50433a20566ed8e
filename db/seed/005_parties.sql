-- Third parties every installation needs.
-- 1: the reservations desk; its till rows carry the waiter "CENTRAL RESERVAS 1".
INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, representante, TipoDocumento, Persona,
                      GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1,
                      Telefono2, Mail, Sangre, Comentarios, FIngreso, SyA, idCliente, Cupo,
                      proveedor, cliente, empleado, SOCIO, OTRO)
VALUES (1, '1', 'CENTRAL RESERVAS', 'No Definido', 'No Definido', 'No definido', 0, 0,
        'No Definido', ' ', 'No Definido', 'No Definifo', 'No Definifo', 'No Definido', 0,
        'No Definido', CURRENT_TIMESTAMP, 0, '', 0, 0, 0, 0, 0, 0);
-- 2: the person of the administrator of a new installation (user 101).
INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, representante, TipoDocumento, Persona,
                      GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1,
                      Telefono2, Mail, Sangre, Comentarios, FIngreso, SyA, idCliente, Cupo,
                      proveedor, cliente, empleado, SOCIO, OTRO)
VALUES (2, '101', 'ADMINISTRADOR', 'No Definido', 'No Definido', 'No definido', 0, 0,
        'No Definido', ' ', 'No Definido', 'No Definifo', 'No Definifo', 'No Definido', 0,
        'No Definido', CURRENT_TIMESTAMP, 0, '', 0, 0, 0, 1, 0, 0);

-- Municipalities: the department capitals (DIVIPOLA codes). The complete list of the
-- country is installation data loaded with the site's own data.
INSERT INTO PSYAG (Codigo, NombreMunicipio, NombreDpto) VALUES
    ('05001', 'MEDELLIN', 'ANTIOQUIA'),
    ('08001', 'BARRANQUILLA', 'ATLANTICO'),
    ('11001', 'BOGOTA D.C.', 'BOGOTA D.C.'),
    ('13001', 'CARTAGENA', 'BOLIVAR'),
    ('15001', 'TUNJA', 'BOYACA'),
    ('17001', 'MANIZALES', 'CALDAS'),
    ('18001', 'FLORENCIA', 'CAQUETA'),
    ('19001', 'POPAYAN', 'CAUCA'),
    ('20001', 'VALLEDUPAR', 'CESAR'),
    ('23001', 'MONTERIA', 'CORDOBA'),
    ('27001', 'QUIBDO', 'CHOCO'),
    ('41001', 'NEIVA', 'HUILA'),
    ('44001', 'RIOHACHA', 'LA GUAJIRA'),
    ('47001', 'SANTA MARTA', 'MAGDALENA'),
    ('50001', 'VILLAVICENCIO', 'META'),
    ('52001', 'PASTO', 'NARIÑO'),
    ('54001', 'CUCUTA', 'NORTE DE SANTANDER'),
    ('63001', 'ARMENIA', 'QUINDIO'),
    ('66001', 'PEREIRA', 'RISARALDA'),
    ('68001', 'BUCARAMANGA', 'SANTANDER'),
    ('70001', 'SINCELEJO', 'SUCRE'),
    ('73001', 'IBAGUE', 'TOLIMA'),
    ('76001', 'CALI', 'VALLE DEL CAUCA'),
    ('81001', 'ARAUCA', 'ARAUCA'),
    ('85001', 'YOPAL', 'CASANARE'),
    ('86001', 'MOCOA', 'PUTUMAYO'),
    ('88001', 'SAN ANDRES', 'SAN ANDRES'),
    ('91001', 'LETICIA', 'AMAZONAS'),
    ('94001', 'INIRIDA', 'GUAINIA'),
    ('95001', 'SAN JOSE DEL GUAVIARE', 'GUAVIARE'),
    ('97001', 'MITU', 'VAUPES'),
    ('99001', 'PUERTO CARRENO', 'VICHADA');
