#pragma once
// The audit log (table CORRECCIONES): one row for every event the business must be able
// to account for afterwards. Rows are only ever added.
//
// registrar writes a general row: the time of writing, the business date (gFechaTrabajo;
// Null while no business date is loaded), Valor 0 and the signed-in user as the one
// responsible. Texts are stored exactly as given (bound, never spliced into the
// statement). Errors of the statement reach the caller as vb::Error. Holds no state.

#include <QString>

class DAO_Correcciones {
public:
    // nombreProducto: the product or a description of the event; concepto and estado
    // classify it (for example "Nuevo Producto" / "Productos"); idFactura and idMesa are
    // "0" when no invoice or table is concerned.
    void registrar(const QString& nombreProducto, const QString& concepto, const QString& estado,
                   double cantidad, const QString& idFactura, const QString& idMesa);
};
