#pragma once
// Waiting for another station's write lock, the same on every engine (Connection::setWaitObserver).
// Not for units outside the connection.

#include <QtGlobal>

namespace ado::espera {

// How long a statement waits for another station's write lock before it fails: longer than
// the daily close of the biggest day this program keeps (tens of thousands of lines) takes
// on a slow machine, so that a posting or a payment waits for a close instead of failing.
inline constexpr qint64 kMaximaMs = 10 * 60 * 1000;
// After this long, and as often again, the wait is reported.
inline constexpr qint64 kAvisoMs = 1000;

// The pause before the next try: short at first, as most locks are a posting of a few
// milliseconds.
inline int pausaMs(int intentos)
{
    return intentos < 10 ? 1 : intentos < 30 ? 5 : 25;
}

// Tells the process's observer, if any, how long the wait has lasted.
void avisar(qint64 ms);

}  // namespace ado::espera
