#pragma once
// Data access of the order store (table COMANDAS): order lines, payment rows, pre-bill
// print rows and the control row that carries the business date and the day's
// counters. Holds no state; every statement goes through the connection (Conexion()),
// every outside value as a bound parameter.
//
// Atomic writes. Posting an order (its lines, their outbox rows and side items, or on a
// terminal its queue rows) is one transaction; the kitchen ticket is asked for after
// the commit. Every counter step of the control row (ticket number, invoice number,
// server number) runs in its own transaction, which begins by taking the database's
// write lock, so two stations never read the same value; inside a caller's transaction
// it becomes a savepoint of it.
//
// Errors: database failures pass to the caller as vb::Error unless a member says
// otherwise. Amounts are the stored Doubles; quantities of order lines are negative.
//
// Kitchen-ticket marks (ImprM): "X" waits for its ticket, "C" waits for a ticket
// printed on behalf of a remote station, "E" waits for its cancellation ticket, " "
// nothing pending.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

#include "billing/TiposComandas.h"
#include "orders/clsAcompanamientos.h"
#include "orders/clsComandas.h"

// The lines of one kitchen or cancellation ticket, and what clears exactly their marks.
struct SeleccionTicket {
    QList<TipoComanda> lineas;  // elements 1..n; element 0 stays empty
    QList<qint32> ids;          // ids of the selected lines, in the order of `lineas`
    QString marca;              // the mark the lines carried when selected
    bool vacia() const { return ids.isEmpty(); }
};

class DAO_Comandas {
public:
    static inline const QString kRegistroControl = QStringLiteral("Registro de Control");

    // The business date as a date value (from gFechaTrabajoTexto, else the control row).
    static QDate FechaNegocio();

    // ---- posting an order ----
    // Posts the order under table `Mesa`: on a main station one order line per element
    // with its outbox row and side items; on a "TERMINAL" station one queue row (code 23)
    // per line instead. All in one transaction; an empty order writes nothing. Side
    // items whose `fila` matches a line's idComandServer are consumed and left with
    // fila -1 (only after the commit). Unless `remoto`, the account's kitchen ticket is
    // then printed as the settings ask. idRecomendado is accepted and not stored.
    void setCuentaMesa(const PedidoMesa& pedido, const QString& Mesa, AcompanamientosPedido& Acompanamientos,
                       qint32 idTercero, qint16 nPersonas, qint32 idRecomendado, bool remoto);
    // Single-product postings (no outbox row, no side item, no ticket). `nombreProducto`
    // is a product code. RegistrarProductoCompuesto traps its errors and gives false.
    bool RegistrarComanda(const QString& Mesa, const QString& nombreProducto, const QString& observaciones,
                          qint16 cantidad, const QString& Personas, const QString& Mesero);
    bool RegistrarProducto(const QString& Mesa, const QString& nombreProducto, const QString& observaciones,
                           qint16 cantidad, const QString& Personas, const QString& Mesero);
    bool RegistrarProductoCompuesto(const QString& Mesa, const QString& nombreProducto,
                                    const QString& observaciones, qint16 cantidad, const QString& Personas,
                                    const QString& Mesero);

    // ---- orders queued by terminals and tablets ----
    // Takes in every queued terminal row (code 23): each order row is claimed (deleted)
    // and posted as a one-line order (remote) in one transaction, so no row is posted
    // twice or lost; pre-bill requests are printed after their row is removed. Returns
    // the table ids that received order rows, each once, in the order first met. Rows
    // with text where numbers belong are removed unposted and logged; rows naming no
    // known user are posted under "NN" and reported once per pass on this station.
    QStringList getComandasRemotas();

    // ---- control row, business date and invoice numbering ----
    // Adds one to the ticket counter and returns the new value (16-bit: overflow raises).
    qint16 consecutivo();
    // Opening cash; 0 when the row is missing. Shows "Error Saldo Inicial" on a failure.
    double saldoInicial();
    // Business date of the control row as "yyyy/mm/dd"; "" when the row is missing.
    QString fechaTrabajo();
    // The next invoice number; 1 when the row is missing or the value is no number.
    qint32 getIdFacturaActual();
    void CambiarSaldoInicial(double saldo);
    // {next invoice number, first invoice number of the day}; both 0 without the row.
    std::array<qint32, 2> LimiteFacturas();
    // Detalle1 "Imprimir" on every row of the invoice.
    void MarcarFactura(const QString& idFactura);
    double getFacturaInicial();
    double getFacturaUltima();
    void ReiniciarConsecutivo();
    // Hands out the next invoice number (the counter moves on only when it is above 0);
    // -1 on any failure.
    qint32 TomarIdFactura();
    // Invoice number of the open table `idMesa` (0 when it has none). With
    // `modificacion`, a table without number takes a new one together with its audit
    // row; a control row that yields no positive number raises after a few tries.
    qint32 IdFacturaCuenta(const QString& idMesa, bool modificacion);
    // Gives invoice f a server number when its lines have none; the invoice's number, 0
    // when the invoice has no line.
    qint32 SetIdComandServer(qint32 idFactura);
    // The invoice's server number, or the one SetIdComandServer would give it now.
    qint32 getIdComandServer(qint32 idFactura);
    // Deletes every row but the control row.
    void InicializarTabla();
    void setFechaSistema(const QDate& fecha);

    // ---- kitchen-ticket lines and print requests ----
    // Lines of one kitchen ticket of `area`: marked "X" (or "C" when `remoto`), of the
    // table (idFactura 0) or of the open invoice. "X" lines only within 2 minutes of
    // their entry minute (`minuto`, -1: now); "C" lines whatever their age. Marks are
    // left in place: ConfirmarImpresion clears them once the ticket has printed.
    SeleccionTicket getLineasComanda(const QString& area, const QString& idMesa, qint32 idFactura,
                                     bool remoto, double minuto = -1);
    // Lines of one cancellation ticket of `area` (marked "E"); marks left in place.
    SeleccionTicket getLineasEliminadas(const QString& area, const QString& idMesa, qint32 idFactura);
    // Clears the marks of exactly the selected lines that still carry the selection's
    // mark, in one transaction.
    void ConfirmarImpresion(const SeleccionTicket& seleccion);
    void DesmarcarImpresionComanda(qint32 idComanda);
    void setMarcaParaEliminar(qint32 idComanda);
    // Ids of every line marked "E"; {0} when none.
    QList<qint32> getPendienteEliminar();
    // Records one print of the table's bill (print count, invoice number when open
    // numbering is on, bill-print row, audit row) in one transaction (a savepoint inside
    // a caller's); returns the invoice number, or 0. Failures roll back and give 0,
    // except a failure to take the number, which passes to the caller.
    qint32 MarcarImpresion(const QString& idMesa);
    // Delivery tables with a pending remote bill request; their requests are cleared.
    QStringList getSolicitudesImpresionCuenta();
    // Tables with lines marked "C".
    QStringList getMesasComandaPorImprimir();
    // The waiter of the table's first pending row; "NN" when it has none.
    QString Mesero(const QString& idMesa);
    // Whether any remote bill request waits (a plain read, no lock): the monitor asks
    // this every few milliseconds before taking the requests.
    bool HaySolicitudesImpresionCuenta();
    // Open tables with lines still waiting for their kitchen ticket (mark "X"), sorted.
    QStringList getMesasComandaPendiente();
    // Tables with open lines marked "X"; then every "X" mark is cleared.
    QStringList getMesasPendienteImprimirCuenta();

private:
    void PostearEnPrincipal(const PedidoMesa& pedido, const QString& Mesa,
                            AcompanamientosPedido& acompanamientos, qint32 idTercero, qint16 nPersonas);
    void PostearEnTerminal(const PedidoMesa& pedido, const QString& Mesa,
                           AcompanamientosPedido& acompanamientos, qint16 nPersonas);
    bool RegistrarUnProducto(const QString& Mesa, const QString& codigo, const QString& observaciones,
                             qint16 cantidad, const QString& Personas, const QString& Mesero, bool compuesto);
    SeleccionTicket Seleccionar(const QString& sql, const QVariantList& valores, const QString& marca);
};
