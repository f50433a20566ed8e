#pragma once
// Deleting order lines (COMANDAS) with their side items (ACOMPANAMIENTOS). A side item
// lives as long as its order line; no foreign key ties the two tables, so every delete
// of order lines goes through here, which deletes the side items of exactly those lines
// first, in one transaction with them (a savepoint when one is open).
//
// `condicion` is a fixed SQL fragment of the program over COMANDAS' own columns (no
// table prefix), its markers bound with `valores`. Errors pass to the caller with
// nothing of the two deletes left.

#include <QString>
#include <QVariantList>

class clsConnAdmin;

namespace LineasComanda {

// Deletes the order lines that meet `condicion`, and their side items; the number of
// order lines deleted.
qint64 Borrar(clsConnAdmin& c, const QString& condicion, const QVariantList& valores = {});

}  // namespace LineasComanda
