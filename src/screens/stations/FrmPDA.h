#pragma once
// FrmPDA ("CONTROL DE PDA"): the hidden remote-order monitor of a main ("MAESTRO") or
// support ("SOPORTE") station. Its only visible sign is a tray icon ("Control Tablet
// Tebrin"; "Conectando" at first, "Conectado" from the first blink on, the picture
// alternating every second). Every 25 ms a polling cycle carries out what terminals and
// tablets queued in the shared database, in this order:
//   1. posts the order rows of the outbox (table code 23) and prints the kitchen tickets
//      of the tables that received lines, in the order their first row came;
//   2. prints the bill requests of delivery tables (two pre-bills each, once the pre-bill
//      printout is there; until then the requests stay marked);
//   3. prints the kitchen tickets asked for remotely (lines marked "C");
//   4. removes the lines marked for deletion ("E"), each with its audit row "Remoto".
//
// One cycle at a time: a tick that comes while a cycle runs does nothing; the busy flag
// is freed whatever happens. A failing step is logged and the cycle ends; the next tick
// starts afresh, so a failure never stops the monitor. Each table's kitchen ticket
// stands alone: one that fails is logged and its lines stay owed in the database. Once
// every kPeriodoReintento the cycle retries what the database owes that no live claim
// holds (imprimir::RetomarDebidas): this station's tickets that did not go out (its
// printers refused them, here or on the order screen), whatever the age of their lines,
// and the tickets of stations that stopped or whose printers refused them, open or paid,
// so a ticket goes out while any station that posts runs. While no printer of an area
// answers the retry prints nothing and alerts no one, and costs one read of what is owed
// and one question to each of that area's printers, whatever the number of tables. What a
// look finds owed is handed over one table a cycle (the next on the next tick), so that a
// touch waits at most for one table's tickets; the start-up print (ImprimirPendientes)
// hands over its first table and leaves the rest to the cycles the same way. The retry
// waits only a moment for another station's write lock (a station that hangs inside a
// transaction holds no window here) and what it could not do waits for its next turn.
// No tick runs while this station's connection holds a transaction open (a dialog shown
// inside one runs the timers).
// Every other station that stores order lines (no role, or a role other than "MAESTRO",
// "SOPORTE" and "TERMINAL") runs the same retry and the same start-up print of owed
// tickets (IniciarReintentos), without tray icon and without taking in queued orders,
// bill requests, remote tickets or deletions: those stay with the main and support
// stations. A line is printed by one station only: each ticket claims its lines first
// (DAO_Comandas::Reclamar).
// A failure that repeats on every cycle reaches the log once per distinct error per minute.
// A message that a step shows (the printer alert, an error a data class reports) does not
// wait for the user: the box stays on screen while the cycles go on, and the same message
// makes no second box while it is open, nor within a minute of its closing.

#include <QIcon>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

class clsSystray;
class FlexGrid;
class QLabel;

class FrmPDA : public QWidget {
    Q_OBJECT
public:
    static FrmPDA* instance();
    // Polling period of Timer2, in ms.
    static constexpr int kPeriodoSondeo = 25;
    // How often the tickets this station owes are tried again, in ms.
    static constexpr int kPeriodoReintento = 1000;

    // Creates the tray icon, prints the tickets a stopped program left unprinted
    // (ImprimirPendientes) and starts both timers; the form stays hidden.
    void Form_Load();
    // Removes the tray icon, stops the timers and ends the program (the platform unloads
    // the form only when the session ends).
    void Form_Unload();
    // How the program ends (QCoreApplication::exit(0) when empty); tests replace it.
    static inline std::function<void()> TerminarPrograma;
    // One polling cycle.
    void Timer2_Timer();
    // One blink of the tray icon.
    void TmrIcono_Timer();

    // A station that posts without the monitor: prints the tickets a stopped program left
    // owed (ImprimirPendientes) and starts the polling timer for the retry alone
    // (CicloReintentos); no tray icon.
    void IniciarReintentos();

    // The work of one cycle, without the busy flag and the error log that the timer's
    // handler adds (a failure passes to the caller). Needs no form.
    static void Ciclo();
    // The cycle of a station without the monitor: the tickets this station owes and those
    // the database owes, nothing else.
    static void CicloReintentos();
    // Kitchen tickets of the lines whose ticket is owed, open or paid, whatever their age
    // (a program stopped between storing an order and printing it, or while a refused
    // ticket was owed), after the claims this station held when it stopped are given up.
    // Lines that no ticket was asked for stay as they are, and so do those another station
    // claims (DAO_Comandas::Reclamar). The first table's tickets go out now, the other
    // tables' one a cycle after it (imprimir::RetomarSiguiente); what does not go out the
    // cycle retries.
    static void ImprimirPendientes();

    // The table the cycle handles (each bill request and each remote ticket request);
    // also the table of ImprimirCuenta.
    static inline QString MesaActual;

    // Members of the monitor that nothing in the program calls; they work on the two
    // grids, which nothing fills.
    // Rows of MSFlexGrid2 whose first column holds a positive number get 240 twips and the
    // grid 240 twips per such row plus 480 (only with a service rate).
    void CalculoPropinaSug();
    // With more than one row in MSFlexGrid1: columns 4, 1 and 2 of the rows of MSFlexGrid2
    // (all but the last 3 with tips on, else all but the last 2) go to ListasCuenta[0..2],
    // counted in gContador; MSFlexGrid1 turns yellow; the pre-bill of MesaActual prints
    // (it records its own print).
    void ImprimirCuenta();
    // The tables with lines marked "X" (one empty element when none); then every such
    // mark is cleared.
    static QStringList PendienteImprimirCuenta();
    static inline std::array<QStringList, 3> ListasCuenta;
    FlexGrid* MSFlexGrid1 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    QLabel* LabelMesa = nullptr;

    bool Ocupado() const { return m_ocupado; }
    clsSystray* SysTray() const { return m_sysTray; }
    QTimer Timer2;
    QTimer TmrIcono;

    // Fills the start-up loader's slot for the monitor.
    static void RegistrarServicios();

    FrmPDA();

private:
    // Removes one line marked for deletion; a failure is logged and the line keeps its
    // mark for the next cycle.
    static void Borrando(qint32 idcomanda);
    // Kitchen tickets of the given tables, each on its own; then what the database owes:
    // the next table of the look under way (SeguirDebidas), or, once a retry period, a new
    // look (TomarDebidas).
    static void ImprimirComandas(const QStringList& mesas);
    // A new look at the tickets the database owes, the first account of it handed over
    // (imprimir::RetomarDebidas); a failure is logged.
    static void TomarDebidas(bool alArrancar);
    // The next account of the look under way (imprimir::RetomarSiguiente).
    static void SeguirDebidas();

    clsSystray* m_sysTray = nullptr;
    std::array<QIcon, 2> pctEstado;
    int m_icono = 0;
    double m_tasaServicio = 0;
    bool m_ocupado = false;
    bool m_cargado = false;
    bool m_soloReintentos = false;
};
