#pragma once
// The sales invoice as a letter-size workbook, for businesses that print invoices on
// sheet paper ("Tamaño de Factura" "carta" or "media carta"): establishment, title and
// number, customer, lines, discount, taxes, withholding, total, signature lines and the
// footer text, on A4-small pages whose head rows repeat.

#include "foundation/TiposComandas.h"

#include <QList>
#include <QString>
#include <functional>

namespace modExcel {

// Builds and saves the workbook of the invoice record given and returns the file's full
// name (in the program's data folder, named after "Nombre factura cerrada" and the
// number); "" when it could not be written. `reversada` titles it "Factura Reversada";
// `cliente` is the name printed on the first customer line.
QString FacturaExcel(qint32 idFactura, const TipoFactura& factura, bool reversada, const QString& cliente);

// The file name an invoice workbook is saved under: the document name made a plain
// file name (no folders, no characters a file system refuses), a blank, the number.
QString NombreArchivoFactura(qint32 idFactura);

// One line of a stored purchase invoice as the workbook reads it (the withholdings come
// as lines named "RETENCION FUENTE" and "RETENCION ICA").
struct LineaFacturaCompra {
    QString CodigoAB;
    QString NombreProducto;
    double Cantidad = 0;
    double Total = 0;  // with tax
    double Base = 0;   // without tax
    QString ImpX;      // the tax type
    QString nombreImpuesto;  // the tax as shown: an amount or a rate
    QString idFactura;
};
// The lines of a supplier invoice, ordered by tax type (filled by the purchases
// subsystem; while empty the workbook has no lines).
inline std::function<QList<LineaFacturaCompra>(const QString& idFactura, qint32 idTercero)> lineasFacturaCompra;

// The file name a purchase workbook is saved under: "Factura de compra " (common regime)
// or "Remision ", the invoice number made a plain file name, ".xlsx".
QString NombreArchivoCompra(const QString& idFactura);
// The purchase invoice (common regime) or remission (any other regime) of one supplier
// invoice as a workbook in the data folder; returns the file's full name, "" when it
// could not be written. `sinLineas` leaves the lines out.
QString FacturaCompraExcel(const QString& idFactura, qint32 idTercero, bool sinLineas = false, bool sinUso = false);

}  // namespace modExcel
