#pragma once
// The register of used voucher numbers (table VALERAS): a number used on the business
// date with its time of use. Holds no state.

#include <QList>
#include <QString>
#include <QStringList>

class DAO_Valera {
public:
    // Records the number as used now ("HH:mm") on the business date. A failure is shown
    // in a warning box and nothing more happens.
    void registrar(qint32 valera);
    // One row per number from `primera` to `ultima`: {number, "1" used on the business
    // date / "0" not, the time of the first use found or ""}. A last number below the
    // first raises vb::Error.
    QList<QStringList> ListaValeras(qint32 primera, qint32 ultima);
};
