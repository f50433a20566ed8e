#pragma once
// A day total split by payment kind, as the till ledger and the order store report it
// to the cash register and its printouts. Only the purchases total fills Credito.

struct TotalesEspecie {
    double Efectivo = 0;
    double Tarjeta = 0;
    double Credito = 0;
};

// The order store's name for the same record.
using TotalesEspecieCredito = TotalesEspecie;
