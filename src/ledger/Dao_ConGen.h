#pragma once
// Questions asked of the permanent movement ledger CONGEN (every closed day's order lines,
// payment rows and till movements, copied there by the daily close).
//
// Contract:
// - Holds no state. Every member runs on the one shared connection (Conexion()); every
//   outside value reaches SQL as a bound parameter.
// - CostoInsumo traps its errors: it reports them through the message seam (titled
//   "Error ConGen Total Costo Insumo") and answers 0.

#include <QString>

class Dao_ConGen {
public:
    // The unit cost of a supply in its base measure from the purchase ledger: the value of
    // its newest "Compras y Gastos" line over (quantity x the base units of one unit of
    // the supply's expense item, INVENTAR.CantidadMedida). 0 without a purchase, for an
    // empty value and where the quantity or the base units are 0.
    double CostoInsumo(const QString& nombre);

    // Fills the slots of the inventory data that read the ledger (DAO_Prociones).
    static void RegistrarServicios();
};
