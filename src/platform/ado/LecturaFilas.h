#pragma once
// Reading a row set into a list of records: the shape of most readers of the data
// classes. `fila` makes one record from the current row.

#include "Recordset.h"

#include <QList>

namespace LecturaFilas {

// One record per row, from the current row to the end.
template <typename T, typename F>
QList<T> Todas(ado::Recordset& rs, F&& fila)
{
    QList<T> lista;
    while (!rs.Eof()) {
        lista.append(fila(rs));
        rs.MoveNext();
    }
    return lista;
}

// The same, or one empty record when there is no row (the lists callers test by their
// first element).
template <typename T, typename F>
QList<T> AlMenosUna(ado::Recordset& rs, F&& fila)
{
    QList<T> lista = Todas<T>(rs, std::forward<F>(fila));
    if (lista.isEmpty())
        lista.append(T{});
    return lista;
}

// The records from index 1 on, element 0 left empty.
template <typename T, typename F>
QList<T> DesdeUno(ado::Recordset& rs, F&& fila)
{
    return QList<T>{T{}} + Todas<T>(rs, std::forward<F>(fila));
}

}  // namespace LecturaFilas
