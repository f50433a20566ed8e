/*
 * Writes rows straight into a table from a map of column names to values. Linea starts from a
 * complete pending sale, lays the caller's columns over it and hands the result to InsertarFila,
 * which builds and runs the statement.
 */
#pragma once
// Fixture rows for the order-store tests: one INSERT from a column map, bound values.

#include "TestDb.h"

#include <QStringList>
#include <QVariantMap>

inline void InsertarFila(TestDb& db, const QString& tabla, const QVariantMap& columnas)
{
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    // keys() and values() both follow the map's key order, so each name meets its own value. Table
    // and column names go into the SQL text as they are; just the values are bound.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabla, columnas.keys().join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
            columnas.values());
}

// One order line of a table: pending sales line unless the map says otherwise.
inline void Linea(TestDb& db, const QString& mesa, double valor, QVariantMap extra = {})
{
    QVariantMap c{{QStringLiteral("IdMesa"), mesa},
                  {QStringLiteral("NombreProducto"), QStringLiteral("Cerveza")},
                  {QStringLiteral("Cantidad"), -1.0},
                  {QStringLiteral("Valor"), valor},
                  {QStringLiteral("BImp"), valor},
                  {QStringLiteral("ImpVr"), 0.0},
                  {QStringLiteral("Estado"), QStringLiteral("Pendiente")},
                  {QStringLiteral("Concepto"), QStringLiteral("Ventas")},
                  {QStringLiteral("Hora"), QStringLiteral("20:00:00")},
                  {QStringLiteral("Ok"), QStringLiteral("0")},
                  {QStringLiteral("Desp"), QStringLiteral("X")},
                  {QStringLiteral("DespCoc"), QStringLiteral("Y")}};
    // A key in `extra` replaces the default or adds a column. Overriding Valor leaves BImp at the
    // argument `valor`, so pass both when they must agree.
    for (auto i = extra.cbegin(); i != extra.cend(); ++i)
        c[i.key()] = i.value();
    InsertarFila(db, QStringLiteral("COMANDAS"), c);
}
