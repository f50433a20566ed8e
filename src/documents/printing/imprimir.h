#pragma once
// imprimir: the printed documents of the program, composed line by line on the one
// process-wide character-cell printer (platform/print/Printer.h) and sent with one
// EndDoc per document (per copy, where a document prints several).
//
// What every document relies on: choosing the printer (BuscarImpresora by setting,
// BuscarImpresoraNombre by exact device name, ImpresoraPredeterminada = the CUPS
// default), the area printer table of the kitchen tickets (getImpresorasArea) with its
// printer check and failover (VerificarImpresora), the word-wrapped text printer
// imprimeLineas, the word cut CorteLinea, the amount columns and the establishment
// header and resolution block.
//
// Device names compare exactly (case and whole text); of two equal names the first
// wins. The class holds no state from one document to the next. A printer failure
// raises vb::Error 482 to the caller except where a document says otherwise (the
// kitchen-side tickets fail over and alert). No document yields to the event loop while
// it is open: an alert about a failing printer is shown once the document has been
// sent.

#include "foundation/CifrasCierreParcial.h"
#include "foundation/TipoImpresoraArea.h"
#include "foundation/TiposComandas.h"
#include "data/orders/ImpresionComandas.h"
#include "data/orders/DAO_Comandas.h"
#include "data/orders/SeleccionTicket.h"
#include "data/inventory/clsInsumos.h"
#include "foundation/TipoTercero.h"
#include "platform/ado/Recordset.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <functional>

class imprimir {
public:
    // ---- printer choice ----
    // Index of the printer for a kind of document: "Comanda" (exactly) looks for the
    // printer of "Imprimir Comanda En", anything else for "Imprimir Factura En"; the
    // default printer when the named one is not installed.
    qint16 BuscarImpresora(const QString& tipo);
    // Index of the first installed printer named exactly so; 0 when none.
    qint16 BuscarImpresoraNombre(const QString& nombre);
    // Index of the system's (CUPS) default printer; 0 when there is none.
    qint16 ImpresoraPredeterminada();
    // True when the current printer's device name can be read.
    bool HayImpresora();

    // ---- preparation-area printers ----
    // The area printer table from the "IMPRIME <area>" settings rows, in the order of
    // their printer names (see the .cpp for the rules).
    QList<TipoImpresoraArea> getImpresorasArea();
    // Checks the current printer before a kitchen-side ticket: on a printer that answers
    // it prints the ticket's first (empty) line; otherwise it moves to the area's backup
    // printer, then to the invoice printer, printing the notice "Error en Impresora "
    // and the device name taking over. When the backup does not answer either, the alert
    // "Error al imprimir, La impresora no esta disponible" is due (AlertaPendiente).
    void VerificarImpresora(const TipoImpresoraArea& area);
    // Shows the alert a check or a refused job left due, once; call it after EndDoc.
    void MostrarAlertaPendiente();
    bool AlertaPendiente() const { return m_alerta; }

    // ---- ticket primitives ----
    // Prints a text upper-cased (the caller's text keeps its case) and wrapped at word
    // boundaries into lines of at most `ancho` characters (a longer word stays whole):
    // centred when Alineacion is 2, else at column `espacio` (from 1) or at the
    // current position.
    void imprimeLineas(const QString& texto, qint16 ancho, qint32 Alineacion, qint16 espacio);
    // How many leading characters of texto, whole words with one blank after each, end
    // before column `ancho` (0 when the first word does not; the length + 1 when all do).
    static qint16 CorteLinea(const QString& texto, qint16 ancho);
    static qint16 CorteNombre(const QString& texto, qint16 ancho) { return CorteLinea(texto, ancho); }
    // Column at which the trimmed text ends at column ancho - 1.
    static qint16 ColumnaTexto(const QString& texto, qint16 ancho);
    // Column at which an amount formatted "##,###,###" ends at column 36 (0 for 9 or
    // less, negative amounts and amounts above 9,999,999).
    static qint16 ColumnaValor(double valor);
    // The software footer: separator, maker, web address, separator.
    void InfoTebrin();

    // ---- header blocks ----
    void ImprimirEncabezado(bool conFecha);
    void ImprimirResolucion();

    // The bill-line block: separator, headings, one line per bill line of value above 0
    // (elements from 1), separator.
    void ImprimirDetalle(const QList<TipoComanda>& lineas);

    // ---- kitchen-side tickets ----
    // The kitchen tickets of an account: first a side-item ticket ("Acompañamiento") in
    // each area that prepares side items of another area's lines printed now, then one
    // ticket per area with new lines (marked "X", or "C" when remoto), each with its own
    // number, in "Numero De Comandas" copies on the area printer and, when asked, again on
    // its backup. A ticket prints only the lines and side items it claimed
    // (DAO_Comandas::Reclamar): what another station is printing is left to it. A ticket is
    // out once one of its copies reached a printer (at once with 0 copies): it then marks
    // exactly its lines printed and its side items out, in the database, so a side item's
    // ticket goes out once whatever prints its dish and whichever station tries it. A
    // ticket that did not go out shows the alert, keeps the marks, stores its rows as
    // owed and this station owes it: its lines and side items are printed by the account's
    // next ticket on this station, whatever their age, or by the retry (RetomarDebidas),
    // until one carrying them goes out. While no printer of its area answers, a ticket of
    // owed rows alone waits without alert, number or claim.
    // Result: the last number drawn, 0 when no area had lines, Null without a printer.
    QVariant ComandaFactura(const QString& mesa, const QString& mesero, qint32 idFactura, bool remoto);
    // One retry of what the database owes in kitchen and side-item tickets, open or paid,
    // whatever its age (DAO_Comandas::getDebidas): first what this process could not write
    // (DAO_Comandas::LiberarReclamosPendientes), then one read of what is owed and one
    // question to each printer of each area that owes something, whatever the number of
    // accounts. The accounts whose tickets can go out now are handed over one at a time, in
    // the order of their first owed row: this call hands over the first, RetomarSiguiente
    // each next one, so that the window answers between two tables; what is owed is not read
    // again until every account of the look has had its turn. Before its turn each account's
    // printers are asked again (a fresh reading of the print server): when an area's
    // printers no longer answer as they did, the look ends and the next retry reads again.
    // This station's own tickets (those it could not send) print as its tickets do, falling
    // over to the backup and the invoice printer. What it takes up (another station's, or
    // left by a stop) prints only on its area's printer or backup found by name among this
    // station's printers, and waits for a station that has one otherwise: never on the
    // invoice printer or on the first printer that stand in for a missing one. The single
    // entry of a table without area rows names the invoice printer of "Imprimir Factura En":
    // what is taken up for it prints on a printer of that name only. Lines of an area
    // without an entry are left.
    // A chore no user asked for: its statements wait only a moment for another station's
    // write lock (ado::espera::Limite), unreported. An account whose hand-over fails (a
    // statement refused, the database away or held) is logged; the look ends there, its
    // rows stay owed or claimed as the claim's rules leave them, the account comes last in
    // the next look (one that keeps failing holds no other back), and, as after a failed
    // read, the watch's count of the claims starts over (DAO_Comandas::RecontarReclamos).
    // A failed read of what is owed raises.
    // `alArrancar`: at start, when the plain owed rows are taken at once. Returns whether
    // accounts of the look are left.
    bool RetomarDebidas(bool alArrancar);
    // The next account of the look under way (RetomarDebidas), on its own; false when none
    // is left then.
    bool RetomarSiguiente();
    // Whether the look under way has accounts left.
    static bool QuedanDebidas();
    // The cancellation tickets ("ANULADO !!!!") of the lines marked "E", per area.
    QVariant EliminaComandaFactura(const QString& mesa, const QString& mesero, qint32 idFactura, bool remoto);

    // ---- documents ----
    // The daily close printout of the rows handed (columns by position: label, quantity,
    // block key, amount, order). `fecha` empty = the business date; `fecha1` empty =
    // `fecha`; both come back as "yyyy/mm/dd". A date that is not a date raises
    // vb::Error 13 "Fecha no valida" before anything is printed.
    void cierreDiario(QString& fecha, QString& fecha1, ado::Recordset& filas);
    // The second close layout of the same rows (columns by name: NOMBREPRODUCTO, CANT,
    // Concepto, VAL): no title, no block headers or totals, one line per row at most, its
    // form chosen by the row's concept and name. Dates as cierreDiario's. It does not ask
    // for a printer: a missing one fails at the selection.
    void CierreDiario3(QString& fecha, QString& fecha1, ado::Recordset& filas);
    // The void voucher of one deleted order line, on the printer of its area.
    void valeAnulacion(double cantidad, const QString& nombreProducto, const QString& idmesa,
                       const QString& mesero, const QString& hora, const QVariant& negocio);
    // The courtesy voucher of a table, on the invoice printer: the bill loaded now.
    void ValeCortesia(const QString& idmesa, const QString& titulo);
    // The same from a bill already read (the lines as they were before the courtesy),
    // numbered; nothing prints when the bill has no lines or there is no printer.
    void ValeCortesia(const TipoFactura& factura, const QString& idmesa, const QString& titulo, qint32 numero);
    // The catalogue's price list on the invoice printer, in its current font: the
    // establishment header, then each product's name and its unit price in the regional
    // currency form ending on column 39. An empty catalogue prints nothing.
    void listaPrecios();
    // The reprint of a recorded courtesy from the audit log (its number, business date,
    // concept and recording time), on the invoice printer; nothing when the four keys find
    // no row or there is no printer.
    void CuentaCortesia(qint32 id, const QString& fecha, const QString& d3tall3, const QString& hora);
    // The voids listing ("LISTA DE ANULACIONES") of one date: every product whose order
    // lines were deleted that day, with quantity and value, and the total. Prints on the
    // current printer with its current font. A text that is no date raises vb::Error 13
    // "Fecha no valida" before anything is printed.
    void Anulaciones(const QString& fecha);
    // The audit rows of a range and kind (as the corrections list selects them) on the
    // invoice printer, in the corrections list's layout under the business date.
    void Correciones(const QString& fechaI, const QString& fechaF, const QString& Consulta);
    // One row of the corrections list as it prints: the grid's texts.
    struct FilaCorreccion {
        QString nombre, mesa, cantidad, responsable, cajero, concepto, hora, horaRv;
    };
    // The corrections printout on the invoice printer: font, heading "Fecha: " and the date (d/m/yyyy), one block
    // per row; the document is ended. `fecha` is the date of the heading.
    void ListaCorrecciones(const QList<FilaCorreccion>& filas, const QDate& fecha);
    // The cash-transfer voucher, on the invoice printer.
    void traslados(const QString& concepto, const QString& detalle, double valor);
    // The partial close of a cash hand-over ("Cierre Parcial"): the products sold, the
    // purchases paid from the till and the cash account of the figures the hand-over
    // recorded; the count and the difference only when `saldo` is above 0. Nothing
    // without a printer.
    void CierreParcial(const CifrasCierreParcial& cifras, double saldo);
    // The same read from the open day now: `hora` filters the time-bound totals as the
    // till totals do ("00:00:00" counts the whole day).
    void CierreParcial(const QString& hora, double saldo);

    // ---- cash and sales printouts (defined in tebrin_printing_caja, above the ledger:
    // link that target to call them) ----
    // "CUADRE DE CAJA" of the open day: receipts by kind and means, transfers, purchases,
    // discounts and supplier payments by means, the taxes under regime "Comun", and the
    // opening and current cash. Nothing without a printer.
    void ImprimirCuadreCaja();
    // The same for a range of closed days (texts read as dates, both included), every
    // figure from the movement ledger; no cash lines.
    void ImprimirCuadreCajaHistorico(const QString& fechaInicial, const QString& fechaFinal);
    // "VENTAS POR LINEA": quantity and amount per product, grouped by category with "Agrupa
    // Ventas Linea", and the gross total. `fechaFinal` empty: the open day; otherwise the
    // closed days from `fechaInicial` to `fechaFinal`.
    void VentaDiaria(const QString& fechaInicial = QString(), const QString& fechaFinal = QString());
    // "SALIDAS POR VENTAS": products sold and side items consumed, quantities only. `fecha`
    // empty: the open day; otherwise the stock history of the range.
    void VentaDiariaConAcompanamientos(const QString& fecha = QString(), const QString& fechaFinal = QString());
    // "VENTAS DIARIAS POR LINEA" of one closed date, the body placed by print position:
    // "C " (paid) or "I " (a courtesy, value 0) with the name, quantity and value per
    // product, and the date's gross total from the movement ledger. Does not ask for a
    // printer.
    void VentaDiariaHistorico(const QString& fecha);
    // "RELACION DE FACTURAS": by sale class (`agrupa`) or by number, then the discounts.
    // `fecha1` empty: the open day; otherwise the range (`fecha2` empty = `fecha1`), both
    // handed back as "yyyy/mm/dd".
    void RelacionFacturas(bool agrupa, QString& fecha1, QString& fecha2);
    // One closed date's invoices with base, tax and total at fixed columns; `fecha` comes
    // back as "yyyy/mm/dd".
    void RelacionFacturasHistorico(QString& fecha);
    // The same placed by print position: prefix and number, and base, tax and total
    // ending at fixed distances; `fecha` comes back as "yyyy/mm/dd".
    void RelacionFacturasHistorico2(QString& fecha);
    // The second close layout: one line per row of the close summary, no block totals.
    // Dates as cierreDiario's; the rows are read here.
    void CierreDiario3(QString& fecha, QString& fecha1);

    // The ticket of one reservation, on the invoice printer (chosen also when the number
    // has no row, which prints nothing). The responsible is the user signed in now.
    void reserva(qint32 idReserva);

    // ---- bill documents ----
    // The pre-bill of an open account: prints only when there is a printer and the
    // bill has a value; unless a courtesy, the order store counts the print (and, with
    // open-account numbering, gives the account its number).
    void PreFactura(const QString& idmesa, const OpcionesPreFactura& opciones);
    // The invoice of a settled bill: a ticket, or the letter-size workbook when "Tamaño
    // de Factura" says "carta" / "media carta". `fecha` empty = the open business day
    // (from the order store; a fully voided invoice prints from the audit log under
    // "Factura Reversada"); otherwise a past day through the ledger slot. Returns the
    // bill's table id as a plain number text ("" when the invoice was not found or
    // nothing was printed). `mesa` is the caller's, never rewritten.
    QString Factura(qint32 idFactura, const QString& mesa, const QString& fecha, QString titulo = QString(),
                    const QString& observaciones = QString(), const QString& fechaPago = QString());

    // The payment receipt of a settled invoice ("RECIBO DE PAGO"): nothing with the
    // workbook invoice sizes or for an invoice without lines.
    void Recibo(qint32 idFactura, const QString& mesa, const QString& fecha, const QString& titulo = QString());

    // ---- receipts of accounts of third parties ----
    // "CANCELACION DE CUENTA" of a credit sale paid off: number and date as given, the
    // bill's subtotal and its customer's name (today's order store when `fecha` is the
    // business date, else the ledger). A number that is not a 32-bit whole number raises
    // vb::Error 13 before anything prints.
    void ReciboVentaCredito(const QString& idFactura, const QString& fecha, const QString& nombre);
    // The voucher of one CXPG row (its NombreProducto as title when `titulo` is empty);
    // nothing when the row does not exist.
    void ReciboCxPg(qint32 idRegistro, const QString& titulo);
    // The same voucher from the values given.
    void ReciboCxPgDetalles(const QString& nombre, double valor, const QString& concepto, const QString& especie,
                            const QString& titulo);

    // ---- accounts of third parties ----
    // " Recibo Cancelacion de Servicios": the pending rows of one third party up to `Fecha`
    // ("" for all) with their total, on the invoice printer. A third party without pending
    // rows (or a ledger query that failed) prints nothing and leaves no open document.
    void CuentaTercero(qint32 idTercero, const QString& Nombre, const QString& Fecha);
    // "CUENTAS POR PAGAR": every third party with a pending amount other than 0 and the
    // grand total, on the invoice printer in the receipts' font.
    void listaCxPg();

    // One third party's pending amount as the payables list reads it.
    struct DeudaTercero {
        QString Nombre;
        double Valores = 0;
    };
    // The account ledger's rows for the two documents above (filled by the ledger's
    // subsystem): the pending rows (fecha, concepto, valor, ...) of one third party up to a
    // date, and the pending amount of every third party in name order. While empty, the
    // documents raise vb::Error with a clear message.
    inline static std::function<ado::Recordset(qint32 idTercero, const QString& fecha)> cuentaTerceroRs;
    inline static std::function<QList<DeudaTercero>()> deudasTerceros;
    // ---- purchase documents ----
    // "RECIBO DE COMPRA" of one supplier invoice: its lines (every line, withholdings
    // apart), the total of the lines, the invoice number and the supplier. No page when
    // the invoice has no line. The lines come from lineasReciboCompra (nothing prints
    // while it is empty).
    void ReciboCompra(const QString& idFactura, qint32 idTercero, bool historica);
    // The voucher of one till-ledger row (COMANCYG) under `titulo` (its NombreProducto
    // when empty); nothing without a printer or when the row does not exist.
    void RegistroCompra(qint32 idRegistro, const QString& titulo);
    struct LineaReciboCompra {
        QString CodigoAB;
        QString NombreProducto;
        double Cantidad = 0;
        double Total = 0;  // the line's amount, tax included
        QString Especie;
    };
    // The lines of a supplier invoice for the receipt, in the order they were entered
    // (filled by the purchases subsystem).
    inline static std::function<QList<LineaReciboCompra>(const QString& idFactura, qint32 idTercero, bool historica)>
        lineasReciboCompra;
    // ---- stock sheets ----
    // The count register of a count group (every group for 0): the counts of the group's
    // latest count date under "Registro de Inventario de " and the name. An empty group
    // prints the footer only.
    void RegistroInventario(qint16 Filtro, const QString& tipoInventario);
    // The shortages and surpluses of that count date, one block per concept; nothing when
    // there are none. `Fecha` is not used: the sheet is always of the latest count date.
    void InconsistenciasInventario(qint16 Filtro, const QString& tipoInventario, const QVariant& Fecha = {});
    // The shortages and surpluses of the count items of the filter in a month of the
    // business year, by day and concept; a quantity whose item has no counting measure
    // (0 or none) prints undivided.
    void InconsistenciasInventarioMes(qint16 Filtro, const QString& tipoInventario, qint16 Mes);
    // A list of balances (quantity and name) under the caller's title; an empty list
    // prints the header and the footer. Nothing without a printer.
    void SaldoInventario(const QList<clsInsumos>& listaSaldos, const QString& titulo);
    // Prints nothing.
    void InconsistenciasInventarioArray(const QVariant& Datos);

    // ---- remission documents ----
    // The document of a remission (goods sent, "REMISION DE INSUMOS Y/O PRODUCTOS") or a
    // reception ("RECEPCION DE INSUMOS Y/O PRODUCTOS", `recepcion` true) on the invoice
    // printer: header, number, business date and time, the other party (with the branch
    // named in its IdSyA, when there is one), the lines with quantity and unit, and the
    // signature line. The lines are those of the number, kind and party in the open day's
    // movements, or in the history when `hoy` is false (a document of an earlier day).
    // A document without lines prints one empty line (code 0, quantity 0).
    void ImprimirRemision(qint32 numero, const TipoTercero& tercero, bool recepcion, bool hoy = true);

    // ---- simple lists ----
    // A caller's table of texts (rows from 1; row 0 is not printed) under a title.
    // The first three print on printer 0, the last on the invoice printer.
    void ListaCantidadNombre(const QList<QStringList>& lista, const QString& titulo);
    void ListaNombreConcepto(const QList<QStringList>& lista, const QString& titulo);
    void ListaNombreConceptoCantidad(const QList<QStringList>& lista, const QString& titulo);
    // A column-1 text over 40 characters prints its first 40 on the row line and the rest,
    // 40 at a time, on continuation lines at the same column.
    void ListaCantidadNombreValor(const QList<QStringList>& lista, const QString& titulo);

    // Past-day invoices, rebuilt by the movement ledger (filled by its subsystem). While
    // empty, a past-day invoice cannot be reprinted (vb::Error with a clear message).
    inline static std::function<TipoFactura(qint32 idFactura, const QString& mesa, const QString& fecha)>
        facturaHistorica;

    // Fills the foundation's slot for the area printer table and the order store's
    // kitchen-ticket slot.
    static void RegistrarServicios();
    // The station's file printers: the names listed one per line in the data folder's
    // file "impresoras-archivo" (when there is one) print into its "impresiones" folder.
    static void CargarImpresorasArchivo(const QString& carpetaDatos);

    // The money block after the bill lines: subtotal, tip or delivery charge, total and
    // the tax breakdown; on an open delivery bill it sets the suggested tip to the
    // delivery charge.
    void ImprimirTotales(TipoFactura& factura);

private:
    // Runs the printer passes of one kitchen-side ticket (area printer, then backup when
    // asked), each checked once and printing `copia` as many times as the settings ask,
    // one document per copy. True once a copy reached a printer (or with 0 copies).
    // `copia` answers false when the ticket has nothing left to print (its claim lost).
    bool PasadasTicket(const TipoImpresoraArea& area, const std::function<bool()>& copia);
    // The same on the area's printers found by name only (a ticket taken up from the
    // database): the area printer, else its backup with the notice line; nothing, and no
    // alert, when neither answers.
    bool PasadasPorNombre(const TipoImpresoraArea& area, const std::function<bool()>& copia);
    // One printing run of an account: the side-item tickets, then the area tickets, of
    // what each claims now; what goes out is marked, the rest goes back to owed (see
    // ComandaFactura). `propios`: the rows become this station's own until they go out.
    struct TicketCorrida {
        TipoImpresoraArea area;
        SeleccionTicket seleccion;
        bool porNombre = false;  // printed by PasadasPorNombre
    };
    qint16 Corrida(const QString& mesa, const QString& mesero, QList<TicketCorrida> acompanamientos,
                   QList<TicketCorrida> platos, bool propios);
    // ComandaFactura without its alert.
    QVariant TicketsCuenta(const QString& mesa, const QString& mesero, qint32 idFactura, bool remoto);
    // One account of a retry's look, with its tickets (one per area, by kind).
    struct CuentaDebida {
        QString mesa;
        QString mesero;
        QList<TicketCorrida> acompanamientos;
        QList<TicketCorrida> platos;
    };
    // The look under way (defined with the retry).
    struct Retoma;
    static Retoma& retoma();
    // RetomarDebidas's plan of what the database owes, on the reading of the print server
    // alive: the way of each area and the accounts in their order.
    void PlanearCuentas(const DAO_Comandas::Debidas& debidas, const QList<TipoImpresoraArea>& areas);
    // Hands over the account at the head of the look; a failure ends the look.
    void EntregarCuenta();
    void LineaMesaTicket(const QString& mesa, bool conLocalizador);
    void BloqueLineaTicket(const TipoComanda& linea, bool acompanamiento);

    bool m_alerta = false;
};
