#pragma once
// One row of the daily sales history (RVENT) in memory, as the order store hands it to
// the daily close, which writes it. The row's class code (Item) travels apart.

#include <QDate>
#include <QString>

struct TipoRvent {
    qint32 id = 0;
    QString Concepto;
    QString NombreProducto;
    qint32 cantidad = 0;
    double valor = 0;
    QString Hora;
    QDate Fecha;
    double Costo = 0;
    double SubTotal = 0;
    QString tercero;
    QString Codigo;
};
