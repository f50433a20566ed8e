#pragma once
// Helpers of the daily close: the day's cash sums over the till tables (COMANDAS, COMANCYG,
// which hold only the open business day) and the two stock postings of a final close
// (production batches; sales, courtesies and purchases of the sales history).
//
// Contract:
// - Holds no state. Runs on the one shared connection inside the caller's transaction;
//   opens none of its own beyond the savepoints of the writers it calls.
// - The sums are exact doubles (whole pesos add exactly), each row counted by its
//   absolute amount; no matching row gives 0.
// - Errors pass to the caller (the close then rolls back); nothing is shown.

class Dao_Caja {
public:
    // Cash received in settlement of accounts ("Caja Recibido"), plus the cash rows of
    // supplier payments and transfers with a positive amount.
    double getIngresosEfectivo();
    // Cash purchases and expenses (the discount rows apart), plus the cash rows of supplier
    // payments and transfers with a negative amount.
    double getEgresosEfectivo();
    // Every positive cash row of the till ledger, whatever its concept.
    double getPagos();
    // Posts every open production batch ("Producido", its parent supply, its recipe or the
    // 99999999 marker when it has none) and closes the batches; then marks the history's
    // "General" movements "Cierre".
    void FinProduccion();
    // Posts the business date's sales and courtesies of the sales history (item 3, and item
    // 4 for the supplies of a product without its own stock) and its stock purchases
    // (8-character codes, through DAO_MovInv::setCompra).
    void Actuainventarios();
};
