#pragma once
// The notice a station shows while it waits for another station's write lock (in practice
// a daily close, which holds it for as long as it copies the day): after a second of
// waiting, a label over the active window says kTexto, painted at once since no event can
// be processed inside the database call; it goes away as soon as the program is back in
// its event loop, that is, once the wait is over and the posting or payment is written.

#include <QString>

namespace AvisoEspera {

inline const QString kTexto = QStringLiteral("Cierre en curso en otra estación, espere…");

// Connects the notice to the database layer's wait report. Called once at start-up.
void Registrar();

// Shows the notice now (what the wait report calls); nothing without an active window.
void Mostrar();

}  // namespace AvisoEspera
