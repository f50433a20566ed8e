#pragma once
// Saving one supplier's purchase or expense document: the supplier's register row, the
// lines and withholdings in the till ledger (COMANCYG) and, bought on credit, the payable
// in the account ledger (CXPG). Re-saving an invoice replaces what its earlier save
// stored. The whole save is one transaction: a refusal or a failure leaves the earlier
// registration as it was.
//
// Refusals raise vb::Error with the text for the user:
//   "Debe escribir un numero de factura"                 no invoice number;
//   "La factura ya fue cancelada, no se puede modificar" its payable is already settled;
//   "La factura ya esta registrada"                      the supplier already has that
//                                                         number and the user may not
//                                                         change registered invoices;
//   "Valor no valido"                                    a line whose quantity, base or
//                                                         total is no number;
//   a line the till ledger declines names that line.

#include "foundation/TipoTercero.h"
#include "DAO_ComanCyG.h"
#include "ReglasCompra.h"

#include <QList>
#include <QString>

struct DocumentoCompra {
    TipoTercero tercero;
    QString especie;    // "Efectivo", "Tarjeta" or "Crédito"
    QString idFactura;  // as typed
    QList<ReglasCompra::Linea> lineas;  // nameless lines are skipped
    double reteFuente = 0;
    double reteIca = 0;
};

namespace GrabacionCompra {

// Whether the supplier already has this invoice number: in the open day's till ledger,
// in the ledger of closed days or as a payable.
bool FacturaRegistrada(const QString& idFactura, qint32 idTercero);
// Whether the invoice's payable is already settled.
bool FacturaCancelada(const QString& idFactura, qint32 idTercero);
// Saves the document (see above); `modificar`: the user may replace a registered
// invoice. Returns the invoice amount: the lines' totals less the withholdings.
double Grabar(DocumentoCompra& documento, bool modificar);
// The lines of a stored invoice for its receipt, in the order they were entered, every
// tax type alike and the withholdings left out: CodigoAB, NombreProducto, Cantidad (as
// registered), Total (the amount with tax, positive) and Especie.
QList<TipoLineaCompra> LineasRecibo(const QString& idFactura, qint32 idTercero);

}  // namespace GrabacionCompra
