#pragma once
// Dated cost snapshots (table COSTOS) from the cost query CONSULTACOSTOS. Snapshots are
// dated the business date; the close queues the day's rows for the server (code 17).
// Holds no state.

#include "clsCosto.h"

#include <QList>

class DAO_Costos {
public:
    // One object per CONSULTACOSTOS row, in its order (id and CostoPEPS 0).
    QList<clsCosto> getAll();
    // Appends one snapshot of the object's figures for the business date and queues it
    // (code 17, "A", to the server), both or neither.
    void setCosto(const clsCosto& costo);
    // Drops the snapshots dated 90 days or more before the business date and takes a full
    // snapshot of the business date: one row per code and name that has a name. Both or
    // neither.
    void setAllCosto();
};
