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
// starts afresh, so a failure never stops the monitor.

#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <array>

class clsSystray;

class FrmPDA : public QWidget {
    Q_OBJECT
public:
    static FrmPDA* instance();
    // Polling period of Timer2, in ms.
    static constexpr int kPeriodoSondeo = 25;

    // Creates the tray icon, prints the tickets a stopped program left unprinted
    // (ImprimirPendientes) and starts both timers; the form stays hidden.
    void Form_Load();
    // Removes the tray icon and stops the timers.
    void Form_Unload();
    // One polling cycle.
    void Timer2_Timer();
    // One blink of the tray icon.
    void TmrIcono_Timer();

    // The work of one cycle, without the busy flag and the error log that the timer's
    // handler adds (a failure passes to the caller). Needs no form.
    static void Ciclo();
    // Kitchen tickets of the recent lines still marked "X" (a program stopped between
    // storing an order and printing it); lines past the ticket's time window stay.
    static void ImprimirPendientes();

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

    clsSystray* m_sysTray = nullptr;
    std::array<QIcon, 2> pctEstado;
    int m_icono = 0;
    double m_tasaServicio = 0;
    bool m_ocupado = false;
    bool m_cargado = false;
};
