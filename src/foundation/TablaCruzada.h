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

}  // namespace TablaCruzada
