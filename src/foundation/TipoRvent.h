#pragma once
// One row of the daily sales history (RVENT) as the order store hands it to the daily
// close, which writes it.

#include <QDate>
#include <QString>

struct TipoRvent {
    QString Concepto;
    QString NombreProducto;
    qint32 cantidad = 0;
    double valor = 0;
    QDate Fecha;
    double SubTotal = 0;
};
