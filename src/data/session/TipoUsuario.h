#pragma once
// One row of the user store (PW) as its readers and writers pass it. An empty record has
// every text empty, both numbers 0 and no photo.

#include <QImage>
#include <QString>

struct TipoUsuario {
    qint32 idTercero = 0;  // the person in the register of third parties; 0: none yet
    qint32 IdEmpleado = 0;
    QString Nombre;
    QString Documento;
    QString pw;  // as stored: the hashed key
    QString nick;
    QString acceso;
    QString labor;
    QString lugar;
    QString Fecha;
    double Base = 0;
    QImage Imagen;
    QString Telefono;
    QString Direccion;
};
