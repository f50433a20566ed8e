#pragma once
// Hook that the order and accompaniment stores call for every accompaniment they record.
// It records nothing: the accompaniments' stock is booked by the daily close from the
// sales history. Holds no state and never touches the database.

#include <QString>

class DAO_InusmosVendidos {
public:
    void add(qint32 idcomanda, const QString& codigo, float cantidad, const QString& nombre)
    {
        Q_UNUSED(idcomanda);
        Q_UNUSED(codigo);
        Q_UNUSED(cantidad);
        Q_UNUSED(nombre);
    }
};
