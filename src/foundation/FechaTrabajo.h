#pragma once
// The business date, as every write that stamps it must read it.
//
// Several stations share one database, and any of them may close the day while the others
// keep running: a date kept since start-up (gFechaTrabajo) can be a day behind. So a write
// that stamps the business date (postings, settlements, the close, and every later write:
// deposits, purchases, stock counts, transfers, remissions, account entries) takes it from
// FechaTrabajo::Leer() inside its own transaction, where the control row of COMANDAS is
// read under the write lock the transaction holds: no other station can move the date
// between the read and the commit. Reading outside a transaction gives the date as it
// stands at that moment, which is enough for displays and reports.
//
// When the control row holds another date than this station had, the station's date
// globals (gFechaTrabajo, gFechaTrabajoTexto, and the happy hour of the new weekday) follow
// it and the user is told once:
// "La fecha de trabajo cambió: ..." through the notice slot, or, without one, through the
// platform's message box once the event loop runs again (never while a transaction is
// open, since a modal box there would keep the write lock).
//
// Errors: vb::Error when the control row is missing or holds no readable date; the write
// then rolls back with nothing stamped.

#include <QDate>
#include <QString>
#include <functional>

namespace FechaTrabajo {

// The business date of the control row (see above).
QDate Leer();

// The station takes `fecha`, just read from the control row, as its date: when it differs
// from the one it had, the globals, the happy hour and the date shown follow it and the
// user is told once (see above). Leer calls it; so does any other reading of the control
// row (the sign-in screen's date refresh), so that no reading moves the date silently.
void Seguir(const QDate& fecha);

// The notice shown when the date moved on under this station.
QString MensajeCambio(const QDate& anterior, const QDate& nueva);

// Where the notice goes; empty: a message box after the current event has been handled.
// Tests put their own here.
std::function<void(const QString& mensaje)>& aviso();

// Called with the new date whenever the station's date follows the control row to another
// day (also at start-up), after the globals have changed: a screen that shows the date
// (the sign-in screen's) shows the new one. It must not open a window: it may run inside a
// transaction.
std::function<void(const QDate& nueva)>& alCambiar();

}  // namespace FechaTrabajo
