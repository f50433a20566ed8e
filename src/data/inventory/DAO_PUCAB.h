#pragma once
// Reader of the category tree (table PUAB). A category's level is the length of its
// code; the categories of gLongitudPrefijoInv characters are the prefixes of supply and
// product codes. Holds no state; errors of the database reach the caller.

#include "foundation/TipoInsumo.h"

#include <QList>
#include <QString>

class DAO_PUCAB {
public:
    // The category of a supply or product code, as "<code> | <name>": the row whose code
    // equals, as a number, the code's first gLongitudPrefijoInv characters. "" when no row
    // matches (or the prefix is not a number).
    QString getCodigoPadre(const QString& Codigo);
    // Every category whose code has `nivel` characters; one empty entry when none has.
    QList<TipoPuab> getNivelPuab(int nivel);
    // One level of the classification tree, by code: with `longitud` 2 every code of 2
    // characters (blanks around it ignored) but "0"; deeper, the codes of `longitud`
    // characters whose first longitud - 1 characters are `padre`. Empty when none.
    QList<TipoPuab> getHijosClasificacion(const QString& padre, int longitud);
};
