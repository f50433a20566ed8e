#pragma once
// Wires what the order store reads of the till ledger and the account ledger of third
// parties (data/orders/ServiciosCaja.h). Called once at start-up.

namespace ServiciosCompras {
void RegistrarServiciosCaja();
}
