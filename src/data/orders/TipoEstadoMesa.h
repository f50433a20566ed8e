#pragma once
// One open order row seen as a table state: "cuenta" once its bill has been printed
// (Detalle then holds the row's Detalle1), "ocumpada" before.

#include <QString>

struct TipoEstadoMesa {
    QString IdMesa;
    QString Estado;
    QString Detalle;
};
