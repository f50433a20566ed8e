#pragma once
// One delivery customer: the Clientes row (address, telephone, comments) with the name,
// document and photo of its PW row. A fresh record holds 0, empty texts, no picture.

#include <QImage>
#include <QString>

struct TipoCliente {
    qint32 idTercero = 0;  // key of the PW row (and of the third party); 0: none
    QString Nombre;
    QString Direccion;
    QString Telefono;
    QString Documento;
    QString Comentarios;
    QImage Imagen;
};
