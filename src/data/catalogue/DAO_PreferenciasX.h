#pragma once
// The preparation notes the order screen offers for a line (table PREFERENCIASX). A note
// belongs to a product (by its name) or to a category (by its name); a product offers its
// own notes together with its category's. Owners are bound, never spliced into SQL.
// Holds no state; errors of the database reach the caller.

#include "platform/ado/Recordset.h"

#include <QString>

class DAO_PreferenciasX {
public:
    // Categoria, preferencia of the product's and the category's notes, by text.
    Recordset PreferenciasProducto(const QString& producto, const QString& categoria);
    // Every row.
    Recordset RecordSet();
    // True when the product or the category owns at least one note.
    bool TienePreferencias(const QString& categoria, const QString& producto);
};
