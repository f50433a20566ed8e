#pragma once
// The till ledger of the open day (table COMANCYG): purchases and expenses paid from the
// till, cash transfers, supplier payments, and the discounts and withholdings of the
// day's settled bills. These are its readers for the cash balance and the bill record.
// Holds no state.
//
// Signs: purchases are stored positive; transfers (cash brought in positive, taken out
// negative) and supplier payments keep their signs and are summed as stored.
//
// Time filters: a `hora` of "" or "00:00:00" counts the whole day; any other time counts
// only the rows after that minute of the business day (hours 0 to 4 count as 24 to 28).

#include "foundation/TotalesEspecie.h"

#include <QString>

class DAO_ComanCyG {
public:
    // Discount booked for the invoice ('Descuentos en Ventas'), positive; 0 when none.
    // A failure shows its description titled "Error DescuentoFactura Compras y Gastos"
    // and gives 0.
    double getDescuentoFactura(qint32 idFactura);
    // Source withholding booked for the invoice ('Retencion Fuente'), positive; 0 when
    // none or on a failure (shown as the standard error message).
    double getRteFteFactura(qint32 idFactura);
    // Purchases and expenses per payment kind (the "Crédito" kind into Credito); sales
    // discounts are not purchases. A kind without rows, or a failed read, gives 0.
    TotalesEspecie getComprasGastosEspecie();
    // Supplier payments per payment kind, signed; Credito stays 0.
    TotalesEspecie getPagoProveedoresEspecie(const QString& hora);
    // Cash transfers, signed. A failure shows its description titled
    // "Error Total Traslados" and gives 0.
    double totalTraslados(const QString& hora);
};
