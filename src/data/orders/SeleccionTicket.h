#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "foundation/TiposComandas.h"

// The lines of one kitchen or cancellation ticket, or the side items of one side-item
// ticket, and what marks exactly them as printed.
struct SeleccionTicket {
    QList<TipoComanda> lineas;  // elements 1..n; element 0 stays empty
    QList<qint32> ids;          // ids of the selected rows, in the order of `lineas`
    QString marca;              // the mark the lines carried when selected
    QString reclamo;            // the claim the rows carry while printed (Reclamar); "" when none
    bool acompanamientos = false;  // the rows are side items (ACOMPANAMIENTOS.ID), not lines
    bool vacia() const { return ids.isEmpty(); }
    // Leaves out the rows not in `quedan`.
    void Conservar(const QSet<qint32>& quedan);
};
