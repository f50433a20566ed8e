#pragma once
// The notice a station shows while it waits for another station's write lock: after a
// second of waiting, a label over the active window says kTexto, painted at once since no
// event can be processed inside the database call; it goes away as soon as the program is
// back in its event loop, that is, once the wait is over and the posting or payment is
// written. A station that holds the lock that long is saving something: a daily close,
// which holds it for as long as it copies the day, or a station stopped inside its own
// save (a pre-bill whose print queue hangs). The waiting station cannot tell which: every
// write takes the same lock, and what the holder writes is seen by no other station before
// it commits. The words are true of both.

#include <QString>

namespace AvisoEspera {

inline const QString kTexto = QStringLiteral("Otra estación está guardando o haciendo el cierre, espere…");

// Connects the notice to the database layer's wait report. Called once at start-up.
void Registrar();

// Shows the notice now (what the wait report calls); nothing without an active window.
void Mostrar();

}  // namespace AvisoEspera
