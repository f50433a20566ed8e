#include "cashregister/InventarioCierre.h"

#include "cashregister/CierreDiario.h"
#include "inventory/data/DAO_Inventar.h"

namespace InventarioCierre {

void Registrar()
{
    CierreDiario::servicios().actualizaCostosInventario = [] { DAO_Inventar().ActualizaCostos(); };
    CierreDiario::servicios().saldoCierre = [] { DAO_Inventar().setSaldoCierre(); };
}

}  // namespace InventarioCierre
