#pragma once
// What the staff screens read of subsystems built above this one (the order store's side
// items, the catalogue's products, the ledger of third parties). Each is a slot that the
// program fills once at start-up (src/app/TablaOpciones.cpp) when the class that answers
// it exists; a screen keeps the part that needs an empty slot out of sight.

#include <QList>
#include <QString>
#include <functional>

#include "foundation/TipoProducto.h"
#include "foundation/clsConnAdmin.h"

namespace ServiciosPersonal {

// One side item (implement or supply) consumed by an order line, with its cost.
struct AcompanamientoLinea {
    QString acompanamiento;  // the side item's name; empty: the line has none
    double cantidad = 0;
    double Costo = 0;
    qint32 CodProducto = 0;  // the product of the order line
};

// The side items of an order line (its IdComanda); one record with an empty name when
// it has none.
inline std::function<QList<AcompanamientoLinea>(qint32 idComanda)> acompanamientosLinea;
// The catalogue product of a code (PrecioUnidad 0 when its price is not a number).
inline std::function<TipoProducto(qint32 codigo)> productoCatalogo;
// The pending ledger rows of a third party up to a date text: idcomanda, idempleado,
// fecha, concepto, valor, Supervisor, Hora. Nothing when the ledger could not be read.
inline std::function<Recordset(qint32 idTercero, const QString& fecha)> cuentaTercero;

}  // namespace ServiciosPersonal
