#pragma once
// What the daily close asks of the stock records: at the final close, with the module
// "Inventario" on, the supplies' current costs renewed and their closing balances stored.

namespace InventarioCierre {

// Fills the close's slots actualizaCostosInventario (DAO_Inventar::ActualizaCostos) and
// saldoCierre (DAO_Inventar::setSaldoCierre).
void Registrar();

}  // namespace InventarioCierre
