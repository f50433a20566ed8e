#pragma once
// Amounts of the day split by payment kind, as the till ledger and the order store
// report them to the cash register and its printouts.

struct TotalesEspecie {
    double Efectivo = 0;
    double Tarjeta = 0;
};

struct TotalesEspecieCredito {
    double Efectivo = 0;
    double Tarjeta = 0;
    double Credito = 0;
};
