#pragma once
// The portion cost of a supply: what one unit of its weight costs, read from the portions
// source (Porciones: every purchase of the supply, newest first), else from the purchase
// ledger.
//
// Contract:
// - Runs on the one shared connection (Conexion()); the name reaches SQL bound.
// - The ledger is read through `costoCompras`, which the sales ledger fills when it
//   registers (Dao_ConGen::RegistrarServicios); an empty slot counts as no purchase (0).
// - CostoInsumo traps its errors: it reports them through the message seam (titled
//   "Error Porciones costo Insumos") and answers 0.

#include <QString>
#include <functional>

class DAO_Prociones {
public:
    // [costo porcion] / ([cantidad] x pesounidad) of the supply's newest portion row; an
    // empty value gives 0; without a row, the unit cost from the purchase ledger.
    double CostoInsumo(const QString& nombre);

    // The unit cost of a supply from the purchase ledger (Dao_ConGen::CostoInsumo).
    static inline std::function<double(const QString& nombre)> costoCompras;
};
