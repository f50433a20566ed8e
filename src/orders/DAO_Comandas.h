#pragma once
// Data access of the order store (table COMANDAS): order lines, payment rows, pre-bill
// print rows and the control row that carries the business date and the day's
// counters. Holds no state; every statement goes through gConexion.

#include <QList>
#include <QString>
#include <QVariantList>

#include "foundation/TotalesEspecie.h"
#include "orders/TipoEstadoMesa.h"

namespace ado { class Recordset; }

class DAO_Comandas {
public:
    // Business date of the control row as "yyyy/mm/dd"; "" when the row is missing.
    QString fechaTrabajo();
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

    // ---- Discounts and price changes ----
    // Happy-hour discount of the table's open lines (categories with an "HFC " row,
    // entered inside the window, both ends included), rounded down to a multiple of 50.
    double getDescuentoHoraFeliz(const QString& idmesa);
    // Discount of a named agreement for the business date's weekday; 0 when the
    // agreement has no row for that day or its hours are not "HH**HH".
    double getDescuentoConvenio(const QString& idmesa, const QString& DtoConvenio);

    // ---- Dispatch and line notes ----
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

private:
    QString reservarNumero(const QString& clase, qint32 desde, qint32 hasta);
    qint32 marcarTercero(const QString& columna, qint32 idTercero, qint32 idFactura, const QString& Mesa);
    double descuentoEnVentana(const QString& idmesa, const QString& desde, const QString& hasta,
                              const QString& condicionCategoria,
                              const QVariantList& valoresCategoria, double porcentaje);
};
