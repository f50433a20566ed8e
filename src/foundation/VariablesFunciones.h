#pragma once
// The two procedures of module Variables (its globals are in Variables.h).

#include <QtGlobal>

namespace Variables {

// Minute of the business day for the current time (300 to 1739).
qint16 MinutosJornada();

// Lets the message loop process pending events n + 1 times (a counter from 0 while it
// is not above n); never for a negative n. Timers and input handlers may run inside.
void Esperar(double n);

}  // namespace Variables
