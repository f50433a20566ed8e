#pragma once
// The remission and goods-receipt document as a printable workbook, for businesses that
// print these documents on sheet paper ("Imprimir Remision En" other than "Facturacion").

#include "foundation/TipoTercero.h"

#include <QString>

namespace modExcel {

// Builds the workbook of one document and saves it in the program's data folder as the
// document number followed by ".xlsx" (a receipt and a remission of the same number
// share the file); returns the file's full name. Titled "RECEPCION DE INSUMOS Y/O
// PRODUCTOS" for a receipt (`recibo` true), "REMISION DE INSUMOS Y/O PRODUCTOS" for a
// remission; the establishment, the number, the third party (or the branch named in its
// IdSyA) and the lines of the number, kind and third party, read from the open day's
// movements, or from the history when `hoy` is false. A document without lines gives
// one empty line. `encabezado` is kept for the callers, who always pass true.
//
// Returns "" and writes nothing when the number cannot name a file (empty, or holding
// anything but letters, digits, '-' and '_'), and "" when the file could not be saved
// (the reason goes to the log).
QString RemisionExcel(const QString& numero, const TipoTercero& tercero, bool recibo, bool encabezado,
                      bool hoy = true);

}  // namespace modExcel
