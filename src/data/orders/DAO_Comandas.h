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
//
// The members live in sixteen source files, by subject:
//   DAO_Comandas.cpp              the control row: business date, opening cash, ticket counter,
//                                 invoice numbering, server numbers; moving a table or a line
//   DAO_ComandasRegistro.cpp      posting an order (main station, terminal) and single products
//   DAO_ComandasImpresion.cpp     kitchen-ticket selections and marks, pre-bill print records,
//                                 remote print requests
//   DAO_ComandasFactura.cpp       the bill of a table or an invoice and its small readers
//   DAO_ComandasCancelacion.cpp   settling a table's bill into a paid invoice
//   DAO_ComandasCortesia.cpp      a table's consumption given away as a courtesy
//   DAO_ComandasGastoPersonal.cpp settled invoices voided as a staff expense or made a courtesy
//   DAO_ComandasDescuentos.cpp    happy-hour and agreement discounts of an open bill
//   DAO_ComandasDespacho.cpp      lines served and dispatched, line and delivery notes, the
//                                 customer and the referrer of a bill
//   DAO_ComandasMesas.cpp         table states, next counter, delivery and waiting-list
//                                 numbers, occupancy
//   DAO_ComandasTiemposMesa.cpp   time spent at each occupied table
//   DAO_ComandasListas.cpp        the open day's lists: open tables, counter sales, deliveries,
//                                 pending lines, sales per product and payment means, taxes
//   DAO_ComandasTotales.cpp       till totals and sales summaries of the open day (read only)
//   DAO_ComandasEstadisticas.cpp  statistics of the open day and the tips shared among waiters
//   DAO_ComandasRemotas.cpp       orders queued by terminals and tablets, taken in by the monitor
//   DAO_ComandasMonitor.cpp       the monitor's look for bill requests

#include <QDate>
#include <QTime>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <QStringList>
#include <QVariantList>
#include <array>

#include "foundation/TipoImpresoraArea.h"
#include "foundation/TipoRvent.h"
#include "foundation/TotalesEspecie.h"
#include "TipoEstadoMesa.h"
#include "foundation/TiposComandas.h"
#include "clsAcompanamientos.h"
#include "clsComandas.h"
#include "SeleccionTicket.h"

namespace ado { class Recordset; }


class DAO_Comandas {
public:
    static inline const QString kRegistroControl = QStringLiteral("Registro de Control");

    // The business date of the control row, read now (FechaTrabajo::Leer): called inside
    // the transaction of a posting or settlement, the date it stamps is the one the
    // database holds, whatever another station's close did since start-up.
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
    // twice or lost. Pre-bill requests are printed after the order rows, each on its own:
    // a request's row is removed once its pre-bill has printed, and one that fails stays
    // queued for a later pass (logged) without stopping anything. Returns the table ids
    // that received order rows, each once, in the order first met. Rows whose quantity is
    // no number are removed unposted and logged; a side-item code that is no whole number
    // is left out of its line (logged) and the line is posted; rows naming no known user
    // are posted under "NN" and reported once per pass on this station.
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
    // -1 when the control row yields none. A failure of the database itself (a lost
    // server, a statement the engine refuses) raises as it came.
    qint32 TomarIdFactura();
    // Invoice number of the open table `idMesa` (0 when it has none). With
    // `modificacion`, a table without number takes a new one together with its audit
    // row; a control row that yields no positive number raises after a few tries, a
    // failure of the database itself (a lost server) at once, as it came.
    qint32 IdFacturaCuenta(const QString& idMesa, bool modificacion);
    // Gives invoice f a server number when its lines have none; the invoice's number, 0
    // when the invoice has no line.
    qint32 SetIdComandServer(qint32 idFactura);
    // The invoice's server number, or the one SetIdComandServer would give it now.
    qint32 getIdComandServer(qint32 idFactura);
    // Deletes every row but the control row, and those rows' side items.
    void InicializarTabla();
    void setFechaSistema(const QDate& fecha);

    // ---- kitchen-ticket lines and print requests ----
    // Lines of one kitchen ticket of `area`: marked "X" (or "C" when `remoto`), of the
    // table (idFactura 0) or of the open invoice. "X" lines only within 2 minutes of
    // their entry minute (`minuto`, -1: now), and besides them the lines of `sinEnviar`
    // (lines of this account whose ticket this station could not send) whatever their
    // age; "C" lines whatever their age. In order of entry. Marks are left in place:
    // ConfirmarImpresion clears them once the ticket has printed.
    SeleccionTicket getLineasComanda(const QString& area, const QString& idMesa, qint32 idFactura,
                                     bool remoto, double minuto = -1, const QSet<qint32>& sinEnviar = {});
    // "?, ?, ..." for the ids, which are appended to `valores` in ascending order.
    static QString MarcadoresIds(const QSet<qint32>& ids, QVariantList& valores);
    // Lines of one cancellation ticket of `area` (marked "E"); marks left in place.
    SeleccionTicket getLineasEliminadas(const QString& area, const QString& idMesa, qint32 idFactura);
    // Marks exactly the selected lines that still carry the selection's mark as printed, in
    // one transaction: a line's mark is cleared, a side item is marked out ("I"). A claimed
    // selection (Reclamar) marks only what its claim still holds, and clears the claim:
    // what another station took over meanwhile is that station's. Returns how many were
    // marked. A claimed selection that cannot be marked now (the database fails) is
    // remembered and marked before its claim is given back (LiberarReclamo,
    // LiberarReclamosPendientes), so a ticket that went out is never owed again; the
    // failure passes to the caller.
    int ConfirmarImpresion(const SeleccionTicket& seleccion);

    // Whether a line of `area` owes a kitchen ticket when its posting asks for one: its area
    // has an entry in `tabla`, the area printer table as the posting reads it from the
    // database (DAO_XX0100::TablaImpresorasArea), so that an area another station added
    // since this one loaded its printers owes its tickets too. A line of an area without
    // an entry is never printed, so nothing is owed for it.
    static bool AreaImprimeComandas(const QList<TipoImpresoraArea>& tabla, const QString& area);

    // Claims of kitchen-ticket lines and side items. Several stations may print the
    // tickets of one database (the main station's monitor, the retry of every other
    // station that posts, the start-up pickup of each): a line or side item is printed only
    // by the station that claimed it. The claim lives in COMANDAS.ImprCoc for a line and in
    // ACOMPANAMIENTOS.ImprCoc for a side item's own ticket, which tell besides whether the
    // ticket is owed after a restart:
    //   kComandaDebida  the ticket was asked for (posting on an account whose posting
    //                   prints, or the monitor's intake) and has not gone out;
    //   a claim         "R" + the time it was stamped "yyyy-MM-dd HH:mm:ss" (UTC) + " " +
    //                   the station (EstacionReclamo) + " " + the process and run: a
    //                   station prints it now;
    //   kAcompanamientoImpreso  (side items only) the side-item ticket went out;
    //   anything else   no ticket owed: only a ticket of the line's first minutes takes it.
    // Whether a claim still holds is never judged from its stamp (the stations' clocks
    // need not agree): a station that watches the database (getDebidas) counts, on its own
    // steady clock, how long it has seen the same claim; one seen unchanged for
    // VigenciaReclamo seconds belongs to a station that stopped in the middle of a ticket,
    // and the watcher may take its lines (Reclamar). A station printing a long run renews
    // its claim (RenovarReclamo) every RenovacionReclamo seconds, so it never looks stopped,
    // and stops printing what its claim no longer holds.
    static inline const QString kComandaDebida = QStringLiteral("P");
    static inline const QString kAcompanamientoImpreso = QStringLiteral("I");
    // Seconds a claim must be seen unchanged before its lines are taken (tests shorten it).
    static inline int VigenciaReclamo = 90;
    static inline int RenovacionReclamo = 20;  // seconds (tests shorten it)
    // Seconds an owed line must be seen owed before a station other than the one that
    // stored it may take it: the station that posted it prints it first (tests shorten it).
    static inline int EsperaDebida = 5;
    // This station as its claims name it, 12 characters: the host, the data folder and the
    // machine's boot, so that two machines cloned from one image (same host name and
    // folder) are told apart.
    static QString EstacionReclamo();
    // A claim of this station for one ticket run, unique within the process.
    static QString NuevoReclamo();
    // Claims the lines (or side items) of each selection that still owe their ticket and
    // carry no claim that holds, in one transaction; each selection keeps only what it won
    // and takes the claim. What another station holds is left to it, unless this station
    // has seen that claim lapse (getDebidas).
    void Reclamar(QList<SeleccionTicket>& selecciones, const QString& reclamo);
    // What a claim holds.
    struct Retenidas {
        QSet<qint32> lineas;
        QSet<qint32> acompanamientos;
    };
    // The lines and side items held by `reclamo` take a new claim of this station, which
    // `reclamo` then names: watchers see it fresh. Returns what it holds: what is missing
    // was taken over by another station after this one was seen stalled.
    Retenidas RenovarReclamo(QString& reclamo);
    // The lines and side items still held by the claim go back to owed (their ticket did
    // not go out), after what went out under it is marked (ConfirmarImpresion). A claim
    // that cannot be given back now (the database fails) is remembered and given back by
    // LiberarReclamosPendientes; the failure passes to the caller.
    void LiberarReclamo(const QString& reclamo);
    // Marks what went out and gives back the claims that an earlier ConfirmarImpresion or
    // LiberarReclamo of this process could not; what fails again stays remembered. Never
    // raises: false when something could not be written now.
    bool LiberarReclamosPendientes();
    // At start: the claims of this station's processes that are gone (one stopped in the
    // middle of a ticket) go back to owed. A live process's claims stay, also those of
    // another program on this station, and so do those of a station that only shares its
    // host name and folder.
    void LiberarReclamosEstacion();
    // One owed ticket row: a line, or a side item whose own ticket is owed.
    struct FilaDebida {
        qint32 id = 0;     // the line (COMANDAS) or the side item (ACOMPANAMIENTOS)
        QString mesa;
        QString mesero;    // the waiter of the line ("NN" when none)
        QString area;      // the area of its product, which prints it
        QString reclamo;   // the claim it carries; empty when plainly owed
        TipoComanda comanda;  // what its ticket prints
        // Whether any station may take it now: owed and seen owed for EsperaDebida seconds
        // (at once when `alArrancar`), or held by a claim seen unchanged for
        // VigenciaReclamo seconds.
        bool libre = false;
    };
    struct Debidas {
        QList<FilaDebida> lineas;            // sales lines, marked "X", owed or claimed
        QList<FilaDebida> acompanamientos;   // side items of another area than their dish's
    };
    // Everything the database owes in kitchen tickets, open or paid, whatever its age: two
    // statements whatever the number of accounts. Each call is one look of the watch that
    // the times of `libre` count from. In order of entry. A look that fails starts every
    // claim's count over (RecontarReclamos).
    Debidas getDebidas(bool alArrancar);
    // The watch's count of every claim starts over, and the watch counts none until this
    // process has seen the database take a write again (ReanudarVigilancia): a claim lapses
    // only once seen unchanged for the lease while the watcher could read and write, so a
    // station whose mark could not be written while the database was away (or held by a
    // station that hangs inside a transaction) has the whole lease to write it once the
    // database answers. Called when a look or a statement of the retry failed, or another read
    // of the monitor's cycle (its intake of the terminals' orders).
    static void RecontarReclamos();
    // Whether the watch waits for a write to go through before it counts claims again.
    static bool VigilanciaEnPausa();
    // An empty write transaction (the database's write lock taken and let go): once it goes
    // through, the watch counts claims again from its next look. Raises, the watch still
    // paused, when the database does not take it.
    void ReanudarVigilancia();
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
    // Whether any remote bill request waits (a plain read, no lock): the monitor asks
    // this every few milliseconds before taking the requests.
    bool HaySolicitudesImpresionCuenta();
    // Tables with open lines marked "X"; then every "X" mark is cleared.
    QStringList getMesasPendienteImprimirCuenta();


    // ---- Table states, table numbers and occupancy ----
    // Table ids are text; counter sales are the numbers 1001..1999, deliveries
    // 2001..2999, waiting-list accounts "ESPERA n". "NN" is the waiter of a table
    // without one.

    // Waiter of the first pending row of the table; "NN" when none.
    QString Mesero(const QString& idMesa);
    // The waiter whose pending sales lines on the table add up to the least; "NN".
    QString getMeseroMesaPendiente(const QString& idMesa);
    // Next free counter-sale number ("1001" on a new day). Numbers are reserved for the
    // business date as they are handed out, so two stations never get the same one;
    // past 1999 raises vb::Error with a message for the cashier.
    QString getMesaMostradorSiguiente();
    qint16 MesaMostradorSiguiente();
    // Next free delivery number (2001..2999), reserved the same way.
    qint16 getMesaDomicilioSiguiente();
    // Next free waiting-list id, "ESPERA 1" on a new day, reserved the same way.
    QString getMesaEsperaSiguiente();
    // First free table number from 1 among the open tables (1 when none is open).
    qint16 BuscarMesaDomicilio();
    // Persons at open tables (sum of the numeric Detalle2); 0 on any failure.
    qint16 getOcupacionClientes();
    // Number of tables with open sales lines.
    qint16 getOcupacionMesa();
    // True when the bill of the table has been printed (first open sales line's Ok > 0).
    bool estaImpresa(const QString& idMesa);
    // One element per pending row in entry order, from index 1; element 0 empty.
    QList<TipoEstadoMesa> getEstadosMesas();
    // Changes nothing.
    void EliminarMesa(const QString& idMesa);
    // Open tables (pending sales lines), one per table: Impresa once its bill was
    // printed, Mesero the greatest waiter name or "NN". With espera, waiting-list ones.
    QList<clsMesa> getMesasPendientes(bool espera);
    // Open counter sales (idmesa = number less 1000, Hora of its first line) and open
    // deliveries (number less 2000, minutes since it went out and in process); one
    // element with idmesa "0" when there is none.
    QList<TipoComanda> getMostradoresPendientes();
    QList<TipoComanda> getDomiciliosPendientes();

    // ---- Bill record ----
    // The bill of a table's open account (n 0) or of invoice n. An empty t becomes the
    // invoice's table; n 0 becomes the table's pending invoice number when open
    // accounts are numbered (both written back). A discount d of 0 takes the discount
    // booked for the invoice; another value is the bill's discount.
    TipoFactura getDatosFactura(qint32& n, QString& t, double d);
    // The same with the bill lines grouped by product or one by one, whatever the setting
    // "Agrupar Productos Cuenta" says (the order screen reads them one by one).
    TipoFactura getDatosFactura(qint32& n, QString& t, double d, bool agrupar);
    // The rules the bill applies to what it has read, shared with the bill of a past day
    // as its invoice prints: the payments' totals (pagada, detalleCredito, efectivo
    // without the change, propina with delivery charges, pagado), the tip due by kind of
    // table, and whether the customer's invoices carry a withholding.
    static void SumarPagos(TipoFactura& f);
    static double PropinaSugerida(const TipoFactura& f);
    static bool RetieneCliente(const TipoFactura& f);
    // Readers the bill is built from; an empty table id drops the table condition.
    QList<TipoComanda> getLineasFactura(const QString& t, qint32 n);  // elements 1..n
    QList<TipoComanda> getLineasFactura(const QString& t, qint32 n, bool agrupar);
    qint32 getMinutosServicio(const QString& t, qint32 n);
    QString getUltimaHora(qint32 n, const QString& t);  // n 0: now; "00:00:00" when none
    double getValorPorPagar(qint32 n, const QString& t);
    QDate getFechaFactura(qint32 n, const QString& t);
    qint32 getTerceroFactura(qint32 n, const QString& t);
    qint16 getPersonasCuenta(const QString& t, qint32 n);
    QString getMesaFactura(qint32 n);               // "" when none
    QString getFacturaMesa(const QString& t);       // "0" when none
    QString getMeseroFactura(qint32 n);             // "NN" when none
    // Tax lines (elements 0..n-1), prorated by f when f > 0.
    QList<TipoImpuesto> getImpuestosFactura(qint32 n, const QString& t, double f);
    QList<TipoPagoFactura> getPagosFactura(qint32 n, const QString& t);  // elements 0..n-1
    double getCambioFactura(qint32 n);
    qint32 NumeroPersonasFacturas(qint32 n);
    QList<TipoComanda> getComandasFactura(qint32 n);
    TipoTercero getClienteDomicilio(qint32 n);
    TipoComanda getMesaHoraFactura(qint32 n, const QString& t);

    // ---- Settlement ----
    // Settles the table's open bill as one transaction: invoice number, discount and
    // withholding rows of the till ledger, customer, closed lines, tip and sales payment
    // rows, the rebuilt bill checked against the amount paid, the audit row of a changed
    // tip, and every outbox row of it. Returns the invoice number, with `factura` then
    // the rebuilt bill; 0 on any failure, after the message to the cashier (nothing of
    // the settlement stays, no number is used up).
    qint32 CancelarCuenta(TipoFactura& factura, QString& autorizaPropina);
    // Gives the table's open order away as a courtesy (idFactura below 1) or the lines of
    // invoice idFactura: one audit row "Enviado Cortesia" per product line under the
    // courtesy number, side items booked out, every line closed as "Cortesia" with the
    // concept and queued, and the discount rows of the table's own invoice removed, all in
    // one transaction. The voucher prints after the commit from the bill read before.
    // Nothing changes when the first line already has a payment means. Returns the
    // courtesy number (getSiguienteIdCortesia) in every case.
    qint32 ConvertirCortesia(const QString& idmesa, const QString& Concepto, qint32 idFactura);
    // The conversion alone, inside the caller's transaction when it holds one: `vale` gets
    // the bill to print once the caller has committed (its idmesa empty when nothing was
    // converted and no voucher is due).
    qint32 ConvertirCortesiaSinVale(const QString& idmesa, const QString& Concepto, qint32 idFactura,
                                    TipoFactura& vale);
    // Voids a settled invoice as a staff expense, in one transaction: every product line
    // goes to the sales history with value 0 (queued), to the audit log ("Enviado
    // Cortesia", IdProducto 12) and out of stock (the product, its side items and the
    // supplies of its fixed recipe); then every row of the invoice and its till rows are
    // queued as deleted and deleted. With `recuperaNumeracion`, the invoice number is
    // handed out again when it was the last one and this call voided its rows. An invoice
    // below 1, or one without rows, changes nothing. Any failure rolls everything back.
    void ConvertirGastoPersonal(qint32 idFactura, const QString& Concepto, bool recuperaNumeracion);
    // Rewrites a settled invoice as a courtesy in place, in one transaction: one sales-
    // history row "Inventario Cortesia" of value 0 per sales line (dated the business
    // date), the receipts renamed "<name>..<value>" with value and quantity 0, the sales
    // lines' value, quantity and kitchen time 0 and their means cleared.
    void RegistrarCortesia(qint32 idFactura);
    // Marks the invoice's sales lines with a prepayment reference ("P" + id).
    void setPrePagoFactura(qint32 idFactura, const QString& idPrePago);

    // ---- Till totals and sales summaries ----
    // The hora arguments filter rows by time: empty or "00:00:00" count the whole day;
    // otherwise only rows after that minute of the business day count.

    // Amount of the day's sales lines.
    double totalVentas(const QString& Hora);
    // Amount of the sales lines not yet settled; on an error shows it titled
    // "Error Total Ventas" and gives 0.
    double VentasPorFacturar();
    // Without a time: sales lines settled in cash; with one: cash sales receipts.
    double totalEfectivo(const QString& Hora);
    // Card sales receipts.
    double totalTarjeta(const QString& Hora);
    // Signed quantity recorded under that product name (sales lines are negative).
    double cantidadVendida(const QString& NombreProducto);
    // Tips received in cash and by card (positive); Credito stays 0.
    TotalesEspecieCredito getPropinasEspecie(const QString& Hora);
    // One line per payment kind with its tips, or "No hay propinas registradas".
    QString MensajePropinas();
    // Settled invoices with their totals and sales class (MESA), by class then invoice
    // when agrupa; columns IDFACTURA, TOTAL, [BASE, IMPUESTO,] MESA, ESPECIE.
    ado::Recordset RelacionFaturas(bool agrupa);
    // Tax summary (IMPUESTO, BASE, IVA) of the table's open bill.
    ado::Recordset ImpuestosPreFactura(const QString& idmesa);
    // Discount of each discounted invoice (IDFACTURA, DESCUENTO).
    ado::Recordset RelacionFaturasDescuentos();
    // Cash that should be in the till: opening cash - cash purchases + transfers + cash
    // received + cash supplier payments.
    double saldoActual();
    // Quantity and amount sold per product (elements 1..n; element 0 empty).
    QList<TipoComanda> getVentasProducto(const QString& sinUso = QString());
    // Amount received per kind of receipt (NombreProducto) and payment means (detalle).
    QList<TipoComanda> getRecaudosMedioPago();
    // Tax totals of the settled sales.
    QList<TipoImpuesto> getImpuestosVentas();
    // Totals per sales class for the sales history.
    QList<TipoRvent> getClasificacionVentas();
    // Invoices of the business date charged to an account (IDFACTURA, IDEMPLEADO,
    // NOMBRE, EMPLEADO).
    ado::Recordset ListaFacturasCredito();
    // Shows the first text.
    void getOpcionesComanda(const QStringList& opciones);

    // ---- Discounts and price changes ----
    // Happy-hour discount of the table's open lines (categories with an "HFC " row,
    // entered inside the window, both ends included), rounded down to a multiple of 50.
    double getDescuentoHoraFeliz(const QString& idmesa);
    // Discount of a named agreement for the business date's weekday; 0 when the
    // agreement has no row for that day or its hours are not "HH**HH".
    double getDescuentoConvenio(const QString& idmesa, const QString& DtoConvenio);
    // Rewrites amount, tax and base of each line of the order (found by its id alone; a
    // line that no longer exists changes nothing). Opens no transaction of its own.
    void setCambioPreciosComanda(const QString& idmesa, const PedidoMesa& pedido, bool rooback);
    // Runs `imprimirCuenta` while the table's stored lines hold the order's prices (a
    // price list), then puts the stored prices back whatever happened (the transaction is
    // rolled back on every path, the print's own mark with it) and, when the print
    // completed, marks the table printed once.
    void ImprimirConPrecios(const QString& idmesa, const PedidoMesa& pedido,
                            const std::function<void()>& imprimirCuenta);

    // ---- Dispatch and line notes ----
    // Pending lines of every waiter (nick empty) or of one, by table id as text and area.
    QList<clsComandas> getPendientes(const QString& nick);
    // Lines whose recipe must still be adjusted.
    QList<clsComandas> getProductosPendientesFormulacion();
    // Clears the recipe-adjustment mark of the line.
    void setDesmarcarModificacionFormula(qint32 idcomanda);
    // Marks the line served now (and dispatched by the kitchen when orders are dispatched
    // without validation); a served line keeps its first times.
    void setDespachadoMesero(qint32 idcomanda);
    // A delivery leaves: every pending line served, Tdm = the minute it left; each line
    // is queued for the server.
    void MarcarDespachadoMesa(const QString& idmesa);
    // Preparation note of the line (first 100 characters).
    void setDetalleComanda(qint32 idcomanda, const QString& detalle);
    // Note of a delivery (first 49 characters) on its newest sales line.
    void setDetalleDomicilio(const QString& domicilio, const QString& detalle);
    // The delivery's notes, each preceded by a blank; notes "0" and empty are skipped.
    QString getDetalleDomicilio(const QString& domicilio);
    // Customer (Tercero) or referrer (Usuario) of an invoice (idFactura > 0, within the
    // table when Mesa is given) or of a table's open bill; the rows changed are queued
    // for the server. Returns the number of rows changed; neither an invoice nor a table
    // raises vb::Error 5.
    qint32 setClienteFactura(qint32 idTercero, qint32 idFactura, const QString& Mesa);
    qint32 setRecomendadorFactura(qint32 idTercero, qint32 idFactura, const QString& Mesa);

    // ---- Moving lines and tables ----
    // Moves `cantidad` units of the line to table `mesa`: a partial move inserts a new
    // line on the target (amounts per unit of the source, rounded to whole numbers,
    // kitchen mark of the source kept) and leaves the rest on the source line; 0, or the
    // line's whole quantity, moves the line itself. The moved rows take the target's
    // invoice number (0 when it has none). One transaction with the audit row and the
    // outbox rows of every line written. A line that no longer exists changes nothing; a
    // quantity above the line's raises vb::Error 5 and changes nothing.
    void TrasladarProducto(qint32 idComanda, const QString& mesa, double cantidad);
    // Moves every open row of `mesaOrigen` to `mesaDestino`, with the target's invoice
    // number, else the source's, else 0. One transaction with the two audit rows and the
    // outbox rows of every open row of the target. A table moved onto itself changes
    // nothing.
    void TransladarMesa(const QString& mesaOrigen, const QString& mesaDestino);

    // ---- Time at the occupied tables ----
    // One row per table with pending sales lines (view PENDIENTES): IdMesa, CONSUMO,
    // ULTIMO and LLEGADA (times of the last and first line, by entry), personas,
    // MOMENTO and MOMENTO2 (minute of `ahora`, plus 1440 when the day has turned since
    // ULTIMO or LLEGADA), PERMANENCIA (minutes since LLEGADA) and PEDIDO (minutes since
    // ULTIMO). Ordered by IdMesa.
    ado::Recordset getTiemposMesaRs(const QTime& ahora = QTime::currentTime());

    // Every row of the order store (the control row included) in entry order, read-only:
    // what the corrections screen walks one line at a time.
    ado::Recordset getRegistrosRs();

    // ---- Sales statistics and tip sharing (the open business day) ----
    // Units sold per product (negative, as stored) and per waiter: NOMBREPRODUCTO, TOTAL,
    // then one column per waiter nick. `Negocio` empty: every business area.
    ado::Recordset ProductosMeseros(const QString& Negocio);
    // Receipts per cashier and receipt kind: nombreProducto, mesero, one column per
    // payment means (absolute amounts).
    ado::Recordset getVentaCajeroRs();
    // Receipts per floor zone, receipt kind and payment means, the amount as currency
    // text; tables that are not on the floor plan do not appear.
    ado::Recordset getVentaAreaRs();
    // Every payment row joined with its payment-means setting, by means and invoice.
    ado::Recordset getListaMediosPagoRs();
    // Kitchen times per product of the dispatched sales lines: NOMBREPRODUCTO,
    // 'TIEMPO MAXIMO', 'TIEMPO MINIMO' (quotes part of the names), PROMEDIO, DATOS.
    ado::Recordset getTiemposServicioRs();
    // Sales lines per waiter between two dates (texts the platform reads as dates), past
    // days from the history, the open day added when the range starts or ends on it:
    // IDCOMANDA, MESERO, NOMBREPRODUCTO, CNT, EFECTIVO, TARJETA, FECHA, DESCUENTO (the
    // cost of the line's side items). Ordered by waiter.
    ado::Recordset getRendimientoEstilistaRs(const QString& fInicial, const QString& fFinal);
    // The day's tips shared among the waiters: each tip row of an invoice is split among
    // the waiter-and-area pairs of that invoice in proportion to their sales on it (an
    // invoice whose sales add up to 0 shares nothing). MESERO, TOTAL PROPINA, then one
    // column per business area, all amounts as currency text. Computed in memory: no
    // work table is written.
    ado::Recordset getPropinasMeseros();
    // The tip sharing of any period, in memory: `ventas` holds per invoice, waiter and
    // business line the sales (columns 0..3: invoice, waiter, line, amount), `propinas` the
    // tip rows (invoice, amount). Sales without a line count under `sinNegocio`. The
    // result has the shape of getPropinasMeseros.
    static ado::Recordset RepartirPropinas(ado::Recordset ventas, ado::Recordset propinas,
                                           const QString& sinNegocio);

private:
    // `debeComanda`: the posting's ticket is asked for, so its lines are stored as owed.
    void PostearEnPrincipal(const PedidoMesa& pedido, const QString& Mesa,
                            AcompanamientosPedido& acompanamientos, qint32 idTercero, qint16 nPersonas,
                            bool debeComanda);
    void PostearEnTerminal(const PedidoMesa& pedido, const QString& Mesa,
                           AcompanamientosPedido& acompanamientos, qint16 nPersonas);
    bool RegistrarUnProducto(const QString& Mesa, const QString& codigo, const QString& observaciones,
                             qint16 cantidad, const QString& Personas, const QString& Mesero, bool compuesto);
    SeleccionTicket Seleccionar(const QString& sql, const QVariantList& valores, const QString& marca);
    QString reservarNumero(const QString& clase, qint32 desde, qint32 hasta);
    qint32 marcarTercero(const QString& columna, qint32 idTercero, qint32 idFactura, const QString& Mesa);
    double descuentoEnVentana(const QString& idmesa, const QString& desde, const QString& hasta,
                              const QString& condicionCategoria,
                              const QVariantList& valoresCategoria, double porcentaje);
};
