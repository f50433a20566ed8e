#pragma once
// Data access of the order store (table COMANDAS): order lines, payment rows, pre-bill
// print rows and the control row that carries the business date and the day's
// counters. Holds no state; every statement goes through gConexion.

#include <QString>

class DAO_Comandas {
public:
    // Business date of the control row as "yyyy/mm/dd"; "" when the row is missing.
    QString fechaTrabajo();
};
