#pragma once
// The sales invoice as a letter-size workbook, for businesses that print invoices on
// sheet paper ("Tamaño de Factura" "carta" or "media carta"): establishment, title and
// number, customer, lines, discount, taxes, withholding, total, signature lines and the
// footer text, on A4-small pages whose head rows repeat.

#include "billing/TiposComandas.h"

#include <QString>

namespace modExcel {

// Builds and saves the workbook of the invoice record given and returns the file's full
// name (in the program's data folder, named after "Nombre factura cerrada" and the
// number); "" when it could not be written. `reversada` titles it "Factura Reversada";
// `cliente` is the name printed on the first customer line.
QString FacturaExcel(qint32 idFactura, const TipoFactura& factura, bool reversada, const QString& cliente);

// The file name an invoice workbook is saved under: the document name made a plain
// file name (no folders, no characters a file system refuses), a blank, the number.
QString NombreArchivoFactura(qint32 idFactura);

}  // namespace modExcel
