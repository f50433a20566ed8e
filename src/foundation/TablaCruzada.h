#pragma once
// Crosstab of a row set (what Access did with TRANSFORM ... PIVOT): one result row per
// distinct combination of the row columns, in the order they first appear, and one
// result column per value of the pivot column. Each cell holds the value column of the
// matching source row as text (vb::CStr), or Null when no row matches or its value is
// Null. All result columns are text.

#include "platform/ado/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace TablaCruzada {

// A row column of the result: the source column and its header in the result.
struct Columna {
    QString origen;
    QString encabezado;
};

// `valoresPivote`: the pivot values whose columns come first, in this order, whether or
// not any row holds them; values found in the rows and not listed follow, sorted without
// case. `encabezado` names the column of a pivot value (the value itself when empty).
ado::Recordset Pivotar(ado::Recordset datos, const QList<Columna>& filas, const QString& columnaPivote,
                       const QString& columnaValor, const QStringList& valoresPivote = {},
                       const std::function<QString(const QString&)>& encabezado = {});

// A source row worked out in code rather than read from a row set: the values of its row
// columns, its pivot value as text, and its value (Null or Empty for none).
struct Entrada {
    QVariantList fila;
    QString pivote;
    QVariant valor;
};

// The same crosstab of source rows given as entries, whose row columns are headed
// `encabezadosFila` (one heading per value of `fila`). An entry whose `fila` is a copy of
// the entry's before it (the list shared, as a sorted reader hands out one product's
// row) joins that row without its values being compared again.
ado::Recordset PivotarEntradas(const QList<Entrada>& entradas, const QStringList& encabezadosFila,
                               const QStringList& valoresPivote = {},
                               const std::function<QString(const QString&)>& encabezado = {});

}  // namespace TablaCruzada
