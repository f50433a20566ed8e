#pragma once
// A value a fixture binds to a number column. The file engine keeps a text that is not a
// number as given (rows written by older versions hold such values); a number column of
// the database server cannot hold one, so there the row stores no value instead: the other
// form of "not a number" that the program's sums and checks must leave out.

#include "TestDb.h"

#include <QVariant>

inline QVariant EnColumnaNumero(const QVariant& v)
{
    if (!TestDb::EnServidor() || v.typeId() != QMetaType::QString) return v;
    bool numero = false;
    v.toString().toDouble(&numero);
    return numero ? v : QVariant();
}
