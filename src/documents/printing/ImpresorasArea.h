#pragma once
// The printers of a preparation area as they are installed now: the positions follow the
// names stored in the area's settings row, so that a queue added or removed while the
// program runs never shifts an area onto another printer. A name no longer installed
// falls back as a missing printer does (to the backup, then to printer 0); the single
// entry of a table without area rows is the invoice printer. Every kitchen-side ticket
// and the void voucher resolve their area so at print time (defined in imprimir.cpp).

#include "foundation/TipoImpresoraArea.h"

namespace ImpresorasArea {

TipoImpresoraArea Instaladas(const TipoImpresoraArea& area);

}  // namespace ImpresorasArea
