#pragma once
// The register of prepaid top-ups (table PrePago). The balance of a prepaid account is
// kept in the account ledger of third parties (DAO_CxPg); this table only records who
// topped up what. Holds no state; values are bound, the business date is read inside the
// write's transaction.

#include <QString>

class DAO_PrePago {
public:
    // One row: kind, number (enlace), the business date, the value, the signed-in user's
    // name and the payment means. Errors reach the caller as vb::Error.
    void setPrePago(const QString& enlace, double valor, const QString& tipo, const QString& especie);
};
