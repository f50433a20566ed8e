#pragma once
// The journal, outbox and commission work that the cash-register screen runs around the
// daily close: commission credits of the day, the day's sales history queued for the
// server, the day's profit and the year's opening-balance rows of the journal (KONTA), the
// journal entries of the day's purchases, and the day's tax summary.
//
// Contract:
// - Holds no state. Every member runs on the one shared connection inside the caller's
//   transaction (the close's); none opens or commits its own beyond nested savepoints of
//   the writers it calls.
// - The business date is gFechaTrabajo, bound as a date value; every value is bound.
// - Errors pass to the caller unchanged (the close then rolls back); nothing is shown,
//   except the message DAO_Program::listaConfirmados shows for an unreadable staff list.
// - Journal amounts are never negative: a line carries its amount on the one side.

#include <QDate>
#include <QString>
#include <QVector>

// The open day's sales lines summed by tax name. Slot 8 of the two sums holds the total
// of every line; the taxes fill slots 0 to 7 in name order (a ninth and later tax name
// counts in the total only). A base that is not stored as a number counts 0.
struct ResumenImpuestos {
    QVector<QString> NombresImpuesto = QVector<QString>(10);
    QVector<qint32> BasesImpuesto = QVector<qint32>(10, 0);
    QVector<qint32> ValoresImpuesto = QVector<qint32>(10, 0);
    // Index of the last slot filled; -1 when the day has no taxed line.
    qint16 NumeroImpuestos = -1;
};

class DAO_CierreCaja {
public:
    // Journal number of the close's entries of a date: "Aut" and the date "dd/MM/yyyy".
    static QString NumeroComprobante(const QDate& fecha);

    // The day's commissions as payables (concept "COMISION", kind "NC") in the account
    // ledger. Mode 3 (gModoFuncionamiento): the day's commission rows are recorded and
    // each employee gets his rounded commission. Any other mode: one hundredth of the day's
    // gross sales (sales plus the cash and card sales discounts) shared equally among the
    // confirmed attendance rows of the roles "CAJERO", "MESERO" and "COCINA"; nothing when
    // there is none. An unreadable staff list raises.
    void LiquidarComisiones();

    // Queues every sales-history row of the business date for the server (table 7, "A"),
    // by class code; with gTerminalCliente a second row for the master site follows each.
    // Campo7 carries the business date text.
    void EncolarRventServidor();

    // The day's profit in the journal (account 360501001, replacing that date's earlier
    // profit row), then the year's opening-balance rows rebuilt (one set per month up to
    // the business date's, dated the first of the month after it; the set dated 1 January
    // of this year, carried from last year, is kept), then a delete request for the year
    // and the journal rows from the business date on queued for the server (table 27).
    void RegistrarUtilidadEjercicio();

    // The journal entries of the business date's purchases and expenses in the ledger of
    // closed days (CONGEN) with a registered third party: purchase tax, expense, payment.
    // Replaces only the rows an earlier run wrote for that date (Id 0).
    void ContabilizarComprasDia();

    // Each of the open day's till purchases and expenses (COMANCYG, concept "Compras y
    // Gastos") as one confirmed "Remision" line of the stock movements, numbered with its
    // supplier invoice (Control and NumeroRR), to this establishment (gNumeroIdentificacion,
    // site gCodigoServidor), queued for the master site (gIdCliente + gCodigoServidor) and
    // dated the business date. The line carries the purchase's total (Imp) as its cost, so
    // the supply's cost becomes Imp per unit. Every row is read and checked first: a code
    // that is not a whole number raises before anything is written. A line the document
    // writer refuses (quantity 0) is reported by it and skipped; the others are written in
    // one transaction with it.
    void RegistrarRemisionesCompras();

    // The open day's sales lines whose tax name has more than two characters, by tax name.
    // Starts empty on every call.
    ResumenImpuestos ResumenImpuestosVentas();
};
