/*
 * Plugs two stock operations into the daily close; nothing runs until the close calls them, each
 * on its own short-lived DAO_Inventar.
 */
#include "InventarioCierre.h"

#include "CierreDiario.h"
#include "data/inventory/DAO_Inventar.h"

namespace InventarioCierre {

void Registrar()
{
    CierreDiario::servicios().actualizaCostosInventario = [] { DAO_Inventar().ActualizaCostos(); };
    CierreDiario::servicios().saldoCierre = [] { DAO_Inventar().setSaldoCierre(); };
}

}  // namespace InventarioCierre
