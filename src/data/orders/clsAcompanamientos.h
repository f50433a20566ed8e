#pragma once
// Side items: one chosen side item in memory (clsAcompanamientos), as the order screen
// gathers them for the order being taken, and one stored side-item row
// (TipoAcompanamiento). Plain values.

#include <QList>
#include <QString>

class clsAcompanamientos {
public:
    qint32 id = 0;
    qint32 idcomanda = 0;
    qint32 CodigoProducto = 0;        // the ordered product
    qint32 CodigoAcompanamiento = 0;  // the side item's stock item
    double cantidad = 0;              // carried with the choice; registering does not read it
    double Costo = 0;
    qint16 fila = 0;  // order-grid row of its line; -1 once posted
    QString insumo;   // side item's name (block list)
    QString producto;
    bool bloqueado = false;  // blocked side item (block list)
};

// The side items of one order, in the order they were chosen.
using AcompanamientosPedido = QList<clsAcompanamientos>;

struct TipoAcompanamiento {
    qint32 CodProducto = 0;
    qint32 CodInsumo = 0;
    double cantidad = 0;
    double Costo = 0;
    QString acompanamiento;
    QString NombreProducto;
};
