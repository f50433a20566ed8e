#pragma once
// Queries over the permanent movement ledger CONGEN: the rows of every closed business day
// (sale lines "Ventas", payment rows "Caja Recibido" with negative Valor, the discount rows
// "Descuentos en Ventas", purchases "Compras y Gastos", supplier payments "Pago
// Proveedores"), copied there by the daily close.
//
// Contract:
// - Holds no state. Every member runs on the one shared connection (Conexion()); reads open
//   no transaction. setClienteFactura writes the customer and queues the changed rows for
//   the server in one transaction.
// - Every outside value (names, codes, invoice numbers, tables, dates) reaches SQL as a
//   bound parameter. An invoice number is compared as its decimal text (idfactura is text).
// - Dates come in as texts ("dd/mm/yyyy", "yyyy/mm/dd", "yyyy-MM-dd"): an empty text means
//   no date where a member says so; any other text that is not a date raises vb::Error 13
//   with a clear description. Members that take dates by reference hand them back in the
//   "yyyy/mm/dd" form.
// - "First" and "last" of several rows follow the order the rows were stored (IdComanda).
// - Errors (vb::Error, database errors) pass to the caller, except in the members that say
//   they trap theirs: those show the error through the program's one message seam
//   (Utilidades::MostrarMensajePlataforma) under their own title and return their empty
//   result.
// - Amounts are the stored doubles; money in row sets is formatted by the database's FORMAT
//   only where a screen shows the column as it comes; sums that a caller adds up are numbers.

#include <QDate>
#include <QList>
#include <QString>

#include "foundation/TiposComandas.h"
#include "foundation/TotalesEspecie.h"
#include "platform/ado/Recordset.h"
#include "data/purchasing/DAO_ComanCyG.h"

class FlexGridReport;

// A supplier's purchase invoice rebuilt from the ledger: only the three lists are filled.
struct TipoFacturaCompra {
    QList<TipoLineaCompra> Lineas;  // elements 1..n, element 0 empty
    QList<TipoImpuesto> Impuestos;  // elements 0..n-1
    QList<TipoPagoFactura> Pagos;   // one element
};

class Dao_ConGen {
public:
    // ---- invoice rebuild ----
    // The bill of a past invoice from its ledger rows. `fecha` empty: rows of any date;
    // otherwise only that business date's rows, in every query. `mesa` empty: looked up from
    // the invoice's first sale line and handed back. Fields filled as the open day's bill
    // fills them: idmesa, idFactura, detalleCredito (the first "Credito" payment's means),
    // pagada (always), lineas (1..n, summed per product), impuestos (as stored), pagos,
    // valorDescuento (the invoice's discount row), valorCuenta (sum of lines), porPagar
    // (valorCuenta less discount), propina (tip payments), pagado (the sales payments:
    // neither tip nor delivery), efectivo (cash payments plus change), cambio,
    // porPagarRegistrado (the bill total recorded with the payments), personas, mesero
    // ("NN" when none), minutosServicio, fecha (as given), hora, valorPropina (the
    // suggested service), cliente.
    TipoFactura getFactura(qint32 idFactura, QString& mesa, const QString& fecha);
    // The same invoice as its ticket or workbook prints it again: every amount by the
    // rules the invoice was first printed with (DAO_Comandas::getDatosFactura of a paid
    // invoice), so that a reprint reads the figures of the original. On top of getFactura:
    // the lines one by one or grouped by product as "Agrupar Productos Cuenta" says, in
    // the order they were entered; tips and delivery charges paid in propina; detalleCredito,
    // pagada, efectivo and the tip due by the open day's rules; tipoMesa; the withholding
    // booked with the invoice taken off porPagar; fecha as "dd/mm/yyyy".
    TipoFactura getFacturaImpresion(qint32 idFactura, QString& mesa, const QString& fecha);
    // The lines, tax list and payment of a supplier's invoice.
    TipoFacturaCompra getFacturaCompra(const QString& idFactura, qint32 tercero);

    // The queries of the rebuild (`mesa`, `fecha` empty: no filter).
    QList<TipoComanda> getLineasFactura(qint32 idFactura, const QString& mesa, const QString& fecha);
    // The sale lines as the invoice lists them: one per line, or grouped per product.
    QList<TipoComanda> getLineasImpresion(qint32 idFactura, const QString& mesa, const QString& fecha, bool agrupar);
    QList<TipoImpuesto> getImpuestosFactura(qint32 idFactura, const QString& mesa, const QString& fecha);
    QList<TipoPagoFactura> getPagosFactura(qint32 idFactura, const QString& mesa, const QString& fecha);
    // Traps its errors ("Error DescuentoFactura Compras y Gastos") and then gives 0.
    double getDescuentoFactura(qint32 idFactura, const QString& mesa, const QString& fecha);
    // Minutes from the first sale line to the last payment; a stay across midnight counts on.
    qint32 getPermanenciaFactura(qint32 idFactura, const QString& mesa, const QString& fecha);
    QString getMesaFactura(qint32 idFactura, const QString& fecha);
    double getTotalRegistradoFactura(qint32 idFactura, const QString& mesa, const QString& fecha);
    double getCambioFactura(qint32 idFactura, const QString& fecha);
    qint16 getPersonasFactura(qint32 idFactura, const QString& fecha);
    QString getMeseroFactura(qint32 idFactura, const QString& fecha);
    // The time of the invoice's last row; "" when it has none; the clock's time for number 0.
    QString getHoraFactura(qint32 idFactura, const QString& fecha);
    qint32 getClienteFactura(qint32 idFactura, const QString& fecha);

    // Every settled ("Cancelado") ledger row of an invoice number in the order stored:
    // IdComanda, concepto, NombreProducto, cantidad, Valor, fecha, hora, idmesa, Detalle,
    // detalle1, detalle2, Especie, estado, ok, Impx, BImp, ImpVr. `fecha` empty: every date.
    ado::Recordset getFilasFactura(qint32 idFactura, const QString& fecha);

    // ---- invoice lists and relations ----
    // One row per invoice, table, date, payment kind and customer between the two dates
    // (end empty: the start): Mesa, id, Total, SubTotal, Impuesto (formatted), Hrs, FECHA,
    // Nombre, Documento, Direccion, Telefono, Especie.
    ado::Recordset FacturasDia(QString& fechaInicial, QString& fechaFinal);
    // Per invoice of the day: IDFACTURA, BASE, IMPUESTO, TOTAL, the discount rows included.
    ado::Recordset RelacionFacturas(QString& fecha);
    // Per invoice, table and kind between the dates: IDFACTURA, TOTAL (a number), BASE and
    // IMPUESTO (regime "Comun" only), MESA (the sale class), Especie. `agrupa` orders by
    // class (tables, counter, deliveries) first.
    ado::Recordset RelacionFaturas(QString& fecha1, bool agrupa, QString& fecha2);
    // The sales payment rows of a month (NombreProducto beginning with "Valor recibido
    // ventas", without case; callers that need the exact case test it), in the order they
    // were stored: fecha, idmesa, Valor, Especie, idfactura, NombreProducto, Detalle, and of
    // the invoice's sale lines of that date Impuesto (the summed tax) and Gravado (the
    // summed base plus tax). A month outside 1 to 12 or a year outside 1 to 9999 raises
    // vb::Error 13.
    ado::Recordset getPagosVentasMes(qint16 ano, qint16 mes);
    // IDFACTURA, DESCUENTO of the discount rows between the dates.
    ado::Recordset RelacionFaturasDescuentos(QString& fecha1, QString& fecha2);
    // Invoices charged to a user's account between the dates: IDFACTURA, NOMBRE, ACCESO,
    // IdTercero.
    ado::Recordset ListaFacturasCredito(QString& fechaInicial, QString& fechaFinal);
    // Sale lines and payment rows of the number (traps its errors).
    ado::Recordset ConsultarFactura(qint32 idFactura);
    // The customer of the invoice's first sale line; 0 when none or not a number.
    qint32 IdCLienteFactura(qint32 idFactura);
    // The waiter of the number's first row; "NN" when there is none.
    QString MeseroFactura(qint32 idFactura);
    // The business date of the number's last row; "01/01/2000" when none (and for 0).
    QVariant getFechaCuenta(qint32 idFactura);
    // One row per sale line between the dates for the sales export (traps its errors).
    ado::Recordset getVentasParaExportacionRs(QDate& fInicial, QDate& fFinal);

    // ---- updates ----
    // Marks the number's sale lines of every date ("Imprimir" in Detalle).
    void MarcarFactura(const QString& idFactura);
    // The customer on every ledger row of the number on that date, and the changed rows
    // queued for the server, in one transaction. The number of rows changed.
    qint32 setClienteFactura(qint32 idTercero, qint32 idFactura, const QString& fecha);

    // ---- sales totals and crosstabs ----
    double totalVentas(const QString& nombre);  // traps its errors
    double totalVentasFecha(const QString& fechaInicial, const QString& fechaFinal);  // traps
    ado::Recordset VentasMeseroMes(qint16 mes, qint16 ano);  // traps its errors
    ado::Recordset ventasProductoMesero(const QDate& fechaInicial, const QDate& fechaFinal,
                                        const QString& negocio);
    ado::Recordset getVentaCajeroRs(const QString& fecha);
    ado::Recordset getVentaAreaRs(const QString& fecha);
    ado::Recordset getTiemposServicioRs(QString& fechaInicial, QString& fechaFinal);
    // Per product and category of the sales history (elements 1..n).
    QList<TipoComanda> getVentasProductoCategoria(const QString& fechaInicial, const QString& fechaFinal);
    void TotalVentasEfectivo() {}
    void TotalVentasTarjeta() {}
    void TotalCreditoCliente() {}
    void TotalCreditoEmpleados() {}
    void setHistoricos() {}

    // ---- the invoice of a ledger row ----
    // The condition that finds the rows of one invoice number, `?` bound twice with the
    // same number. The ledger is indexed by the number folded to small letters, so the
    // folded comparison finds the rows; the column's own comparison then keeps exactly the
    // rows it matches on each engine (a file folds only the ASCII letters). A look-up by a
    // whole number, which has no letters, needs the folded comparison alone:
    // lower(idfactura) = lower(?).
    static QString CondicionFactura(const QString& columna);

    // ---- the customer of a ledger row ----
    // A scalar subquery giving `columna` of the customer a row names: `tercero` is the SQL
    // of the row's Tercero (the customer's number as text, e.g. "c.Tercero"). The number is
    // looked up by the customers' key, and only when the text is some customer's key written
    // out, so that a row costs at most one key look-up and not a pass over every customer;
    // the text must still be the key's own digits (no sign, no leading zeros, no letters),
    // else the row names nobody and the result is NULL.
    static QString ColumnaTercero(const QString& columna, const QString& tercero);

    // ---- purchases ----
    double CostoInsumo(const QString& nombre);  // traps its errors
    // Fills the slots of the inventory data that read the ledger (DAO_Prociones).
    static void RegistrarServicios();
    // Fills the grid with a supplier's invoice bought on credit: its lines (FECHA, CNT,
    // PRODUCTO, CUENTA, RESPONSABLE) and, when the supplier still owes on it, a blank row,
    // one row per pending account row (date, concept, amount received as positive) and the
    // balance "Saldo". An invoice with no credit lines leaves the grid empty.
    void CuentaProveedor(const QString& idFactura, qint32 idTercero, FlexGridReport& tabla);
    ado::Recordset HistoricoCompras(const QString& nombre, const QString& sinUso = {});
    ado::Recordset getInsumoProveedorRs(const QString& codigo, QString& fInicial, QString& fFinal);
    ado::Recordset getProveedorInsumoRs(qint32 idTercero, QString& fInicial, QString& fFinal);

    // ---- tip split and historic cash totals ----
    // The tips of the period shared among the waiters in proportion to what each sold on
    // each invoice, per business line: MESERO, [TOTAL PROPINA], one column per line
    // (formatted; sales without a line under "OTROS"). Shares are absolute; an invoice
    // whose sales add up to 0 shares nothing. Computed in memory: no work table is written.
    ado::Recordset getPropinasMeseroRs(const QDate& desde, const QDate& hasta);
    // Amounts received per kind (NombreProducto) and means (Concepto); elements 0..n-1.
    QList<TipoComanda> getRecaudoMedioPago(const QString& desde, const QString& hasta);
    // Sums per payment kind as stored; a failure or a missing kind leaves 0.
    TotalesEspecieCredito getDescuentosEspecie(const QString& desde, const QString& hasta);
    TotalesEspecieCredito getComprasGastosEspecie(const QString& desde, const QString& hasta);
    // `hora` not empty: only payments after that minute of their day.
    TotalesEspecieCredito getPagoProveedoresEspecie(const QString& desde, const QString& hasta,
                                                     const QString& hora);
    // Cash transfers ("Traslado Efectivo") between the dates, signed as stored: money into
    // the till positive, money handed out negative. Traps its errors ("Error Total Traslados
    // Congen") and then gives 0.
    double totalTraslados(const QString& desde, const QString& hasta);
    // The taxes of the settled sales between the dates, per tax code (elements 0..n-1; one
    // empty element when none): Base, Iva, Total (base plus tax), Cantidad (lines).
    QList<TipoImpuesto> getImpuestosVentas(const QString& desde, const QString& hasta);
};
