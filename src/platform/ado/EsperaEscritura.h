#pragma once
// Waiting for another station's write lock, the same on every engine (Connection::setWaitObserver).
// The connection's engines read the wait in force; a chore that runs by itself shortens it
// for the time it runs (Limite).

#include <QtGlobal>

namespace ado::espera {

// How long a statement waits for another station's write lock before it fails: longer than
// the daily close of the biggest day this program keeps (tens of thousands of lines) takes
// on a slow machine, so that a posting or a payment waits for a close instead of failing.
inline constexpr qint64 kMaximaMs = 10 * 60 * 1000;
// After this long, and as often again, the wait is reported.
inline constexpr qint64 kAvisoMs = 1000;
// The wait of a chore of the window's thread that no user asked for (the kitchen tickets'
// retry): long enough for another station's posting, short enough that a touch is not
// held; what it could not write waits for the chore's next turn.
inline constexpr qint64 kTareaMs = 250;

// The pause before the next try: short at first, as most locks are a posting of a few
// milliseconds.
inline int pausaMs(int intentos)
{
    return intentos < 10 ? 1 : intentos < 30 ? 5 : 25;
}

// The longest a statement of this thread may wait now: kMaximaMs, or what the Limite in
// force leaves (0 once one of its waits ran out).
qint64 maximaMs();
// A wait of this thread ran out after `ms` (the statement then fails).
void agotada(qint64 ms);

// Tells the process's observer, if any, how long the wait has lasted; nothing while a
// Limite is in force (a chore's wait puts no notice over the screen of a user who did
// nothing).
void avisar(qint64 ms);

// While one lives, a statement of this thread waits at most `ms` for another station's
// write lock, and unreported; once one wait has run out, the statements after it within the
// same Limite fail at once (the lock's holder is still there), so all of a chore's waits
// together stay near `ms`. Limits nest: the shorter one holds; each restores what it found.
class Limite {
public:
    explicit Limite(qint64 ms = kTareaMs);
    ~Limite();
    Limite(const Limite&) = delete;
    Limite& operator=(const Limite&) = delete;

private:
    qint64 m_previa;
    bool m_activaPrevia;
    bool m_agotadaPrevia;
};

}  // namespace ado::espera
