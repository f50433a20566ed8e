#pragma once
// Undoing a paid invoice of the open business day, as the invoice inquiry asks it.
//
// Reversar reopens the invoice's account in one transaction: its sale lines go back to
// pending on their table (taxes recomputed, invoice number kept), its payment rows keep
// their place with value 0 and their old value appended to their name, every changed row
// gets an audit row "Factura Reversada", every row of the invoice is queued for the server,
// the optional justification (audit row and e-mail request), and the invoice's discount,
// reservation deposit and credit-sale debt are undone. A failure anywhere leaves nothing of
// it. The reprint is the caller's, after the commit.
//
// Every outside value (names, reasons, numbers) reaches SQL as a bound parameter.

#include <QString>

class ReversionFactura {
public:
    // The invoice's own table (IdMesa of its last row) when that table has pending rows now
    // (any table kind): the reversal would mix two accounts. "" when none.
    static QString MesaActiva(qint32 idFactura);
    // Reverses invoice `idFactura`; `idTercero` is the customer whose credit-sale debt goes.
    // With `justificar`, `razon` is logged and e-mailed. Returns the number of rows of the
    // invoice handled (0: nothing to reverse).
    static qint32 Reversar(qint32 idFactura, qint32 idTercero, bool justificar, const QString& razon);
    // Base and tax of a sale line of `valor` for product `nombreProducto` in the current
    // regime: {BImp, ImpVr, Impx}.
    struct Impuestos {
        double base = 0;
        double impuesto = 0;
        QString codigo;
    };
    static Impuestos Recalcular(const QString& nombreProducto, double valor);
    // The staff-expense void: the invoice booked as "Gasto Personal" (one transaction). An
    // invoice number below 1 voids nothing.
    static void GastoPersonal(qint32 idFactura);
};
