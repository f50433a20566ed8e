#pragma once
// The daily close: turns the open business day into history.
//
// One transaction holds everything the close writes: the commission credits, the copy of
// the day tables (COMANDAS, COMANCYG) into the movement ledger CONGEN under the business
// date, the sales history (RVENT, and RVMES when the closed day is the first of a month),
// the journal (KONTA, final close with "Contabilidad" on), the stock postings, the
// emptied day tables, the control row (next opening cash; on the final close the date
// moves on one day and the kitchen-ticket counter goes back to 1), the profit and
// opening-balance rows of the journal, the outbox rows for the server and the clean-up of
// the outbox rows already sent. Either all of it stands or none of it: a failure rolls
// back, reports the two messages and leaves the day as it was, so the close can run again.
// Only the printouts of the close and the program's end follow the commit; a printing
// error then is reported and the close still counts as done.
//
// Several stations share the day. When the press finds that another station has already
// closed the day this station was on (the control row holds another date than
// gFechaTrabajo), it ends there with the date-change notice only: nothing is asked and
// nothing written, and the station's date is now the new one, so that a new press closes
// the day now open. The business date, the number of closes the date has had and the open
// tables are checked again inside the transaction, under the write lock
// (FechaTrabajo::Leer): when another station closed the date after the question, made a
// close of it, or a table still has lines to pay, the close writes nothing and says so
// (kYaCerrado, kOtroCierre, kMesasAbiertas). The balance, the opening cash and the sales
// classes are read inside too, so that they match what the close copies.
//
// No event is processed while the transaction is open: the progress callback must only
// paint (FrmProgresoCierre does so), and no question or message is shown until it has
// ended. A second start while a close runs is refused.
//
// A partial close followed by the final close of the same date records every row once:
// each close copies only what the day tables hold (emptied by the close before), the
// journal of the final close reads the whole date from CONGEN, the "Anulacion" rows of
// RVENT hold only the deletions no earlier close of the date took, and the outbox gets
// only the CONGEN rows of this close.
//
// Money is compared in whole minor units; every value reaches SQL bound.

#include <QDate>
#include <QString>
#include <functional>

struct InterfazCierre {
    std::function<void(const QString& paso)> progreso;       // step text shown while closing
    std::function<bool(const QString& pregunta)> preguntar;  // yes/no question to the user
    std::function<void(const QString& mensaje)> avisar;      // a message box
};
// Runs the close; `asistencia` is the screen's attendance flag ("Si"/"No"). Returns true when the
// day was closed (partial or final) and the program must end; false when refused, rolled back,
// or stopped because the business date moved on under the station (gFechaTrabajo then differs
// from what it was before the call).
bool EjecutarCierreDiario(bool parcial, const QString& asistencia, const InterfazCierre& ui);

namespace CierreDiario {

// The texts the close shows.
inline const QString kSinAsistencia =
    QStringLiteral("Antes de hacer Cierre debe \nConfirmar asistencia del personal");
inline const QString kDespedida = QStringLiteral("Hasta Mañana y Muchas Gracias!");
// Refusals: the close writes nothing. Another station closed the date first; another
// station made a close of the date after the question (one close at a time); a table
// still has lines to pay.
inline const QString kYaCerrado = QStringLiteral("El día ya fue cerrado por otra estación");
inline const QString kOtroCierre =
    QStringLiteral("Otra estación hizo un cierre de este día mientras tanto; revise la caja y vuelva a intentarlo");
inline const QString kMesasAbiertas = QStringLiteral(
    "Hay mesas con cuentas por cobrar: cóbrelas antes de hacer el cierre");
inline const QString kRestaurado = QStringLiteral(
    "El sistema se restauro los datos para volver a hacer el cierre, si el problema persiste contacte a "
    "su proveedor");

// The confirmation asked before the close ("¿Esta seguro de Hacer Cierre Final?" or
// "...Parcial?", a line break, the business date and 20 blanks).
QString Pregunta(bool parcial, const QDate& fecha);

// True when the final close must wait for the attendance confirmation: the screen's flag
// is "No" and the signed-in user keeps attendance (entity "Asistencia"). The close then
// shows kSinAsistencia and returns false; the screen loads its attendance panel.
bool FaltaAsistencia(bool parcial, const QString& asistencia);

// True while a close runs in this process; a second start meanwhile is refused.
bool EnCurso();

// What later subsystems do at the close. An empty slot is skipped and the skip is logged.
// Slots run inside the close's transaction unless said otherwise, on the one connection,
// and must not open a transaction of their own that commits (nested = savepoint).
struct Servicios {
    // Before the transaction: the open day's printouts the settings ask for (imprimir's
    // own unless replaced).
    std::function<void()> imprimirCuadreCaja;             // "Imprimir Cuadre Caja"
    std::function<void(bool agrupado)> relacionFacturas;  // "Imprimir Relacion Facturas"
    std::function<void()> ventaDiaria;                    // "Imprimir Ventas Linea"
    std::function<void()> ventaDiariaConAcompanamientos;  // "Imprimir Venta Acompanamientos"
    // After the commit: the deleted lines of the business date ("Imprimir Anulaciones Cierre").
    std::function<void(const QString& fecha)> anulaciones;
    // Inside, at the final close with "Inventario" on: the supplies' costs recomputed and
    // their closing balances stored (a partial close's movements are still the open day's).
    std::function<void()> actualizaCostosInventario;
    std::function<void()> saldoCierre;
};
Servicios& servicios();

}  // namespace CierreDiario
