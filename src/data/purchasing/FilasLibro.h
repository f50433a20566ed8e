#pragma once
// Row writing shared by the till store and the account ledger: an insert of named
// columns with every value bound, and the outbox entry of one row read back by its id.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "foundation/DAO_Comunicaciones.h"

namespace FilasLibro {

using Columnas = QList<QPair<QString, QVariant>>;

// Inserts one row into `tabla` (a fixed table name) and returns its new IdComanda.
qint64 Insertar(const QString& tabla, const Columnas& columnas);
// Queues the row `id` of `tabla` (keyed by IdComanda) for the server with `funcion`.
void Encolar(DAO_Comunicaciones& com, const QString& tabla, qint64 id, qint16 codigo, const QString& funcion);
// Queues every row the condition selects with "E", then deletes them.
void EliminarEncolando(DAO_Comunicaciones& com, const QString& tabla, qint16 codigo, const QString& condicion,
                       const QVariantList& valores);

}  // namespace FilasLibro
