#pragma once
// The till ledger of the open day (table COMANCYG): purchases and expenses paid from the
// till, cash transfers, supplier payments, and the discounts and withholdings of the
// day's settled bills. These are its readers for the cash balance and the bill record.
// Holds no state.
//
// Signs: purchases are stored positive; transfers (cash brought in positive, taken out
// negative) and supplier payments keep their signs and are summed as stored.
//
// Time filters: a `hora` of "" or "00:00:00" counts the whole day; any other time counts
// only the rows after that minute of the business day (hours 0 to 4 count as 24 to 28).

#include "foundation/TotalesEspecie.h"
#include "foundation/clsConnAdmin.h"
#include "foundation/TipoTercero.h"

#include <QList>
#include <QString>
#include <memory>

class DAO_CxPg;

// One line of a purchase document or of the day's purchase list.
struct TipoLineaCompra {
    QString NombreProducto;
    QString Medida;
    double Cantidad = 0;
    double Total = 0;
    QString Especie;
    QString IdFactura;
    bool ImpuestoTasa = false;
    QString CodigoAB;
    QString CodigoC;
    double Costo = 0;
    QString NombreImpuesto;
    QString ImpX;
    double Base = 0;
    double ImpVr = 0;  // the tax amount (purchase invoices rebuilt from the ledger)
};

class DAO_ComanCyG {
public:
    DAO_ComanCyG();
    ~DAO_ComanCyG();

    // ---- day totals (a failure shows its description under the total's own title and
    // gives 0) ----
    // Every purchase row whatever its means, as positive amounts.
    double totalCyG(const QString& hora);
    // Cash purchases with their signs (a cash withholding reduces it).
    double totalEfectivo(const QString& hora);
    // Card purchases as positive amounts.
    double totalTarjeta(const QString& hora);
    // Quantity of every row with that name, whatever its concept.
    double cantidadCompra(const QString& nombre);
    // The day's settled purchases by name from Z to A: element 0 empty, then one per row;
    // a single element (Cantidad 0, Total 0, CodigoAB "0") when there are none.
    QList<TipoLineaCompra> getListaComprasGastos(const QString& hora);
    // Sales discounts per means (invoice "0" left out).
    TotalesEspecie getDescuentosEspecie();

    // ---- purchase documents ----
    // The lines of one supplier invoice whose tax names a settings row, by position: name,
    // unit, quantity, tax name, tax as shown (value or rate), base, total (currency texts),
    // whether the tax is a rate, unit cost, CODIGOAB, CodigoC, Especie.
    Recordset ConsultarFacturaRegistradaRs(const QString& idFactura, qint32 proveedor);
    // The lines of one supplier invoice (withholdings apart), by tax then name, followed by
    // its first source and ICA withholdings; one empty element when it has no line.
    QList<TipoLineaCompra> getDetalleFacturaProveedor(const QString& idFactura, qint32 tercero);
    // The open day's rows (fecha = the business date) with one summary row per supplier
    // invoice before its lines. A closed day reads the ledger of closed days.
    Recordset getConsultaCCyGGRs(const QString& fecha);

    // ---- writes ----
    // The business date as "yyyyMMdd".
    QString IdfacturaLocal();
    // One line of a purchase or expense document. 0 stored and queued; 1 nothing stored
    // (cantidad 0); 2 nothing stored (a credit document whose invoice is already settled
    // in the account ledger). valor is negated for "ENTREGAR EFECTIVO", detalle becomes
    // "Sin Detalle" when empty.
    qint16 RegistrarCompraGasto(const TipoTercero& tercero, const QString& CodigoAB, const QString& NombreProducto,
                                double base, double& valor, double cantidad, const QString& especie,
                                QString& detalle, const QString& idFactura, const QString& ImpX,
                                const QString& medida, const QString& CodigoC);
    // A cash transfer: "ENTREGAR EFECTIVO" stored negative, "RECIBIR EFECTIVO" positive;
    // the detail cut to 50 characters. False (message shown) on a failure.
    bool RegistrarTraslado(const QString& nombre, double& valor, QString& detalle);
    // Goods returned to a supplier and paid back in cash (positive).
    bool RegistrarDevolucionMercancia(double& valor, QString& detalle, const QString& idFactura);
    // Deletes the first sales-discount row of an invoice (queued "E" first).
    void EliminarDescuentoFactura(qint32 idFactura);
    // Deletes every row of one supplier's invoice (each queued "E" first).
    void EliminarFacturaProveedor(const QString& idFactura, qint32 tercero);
    // Deletes every row but the lowest; nothing queued.
    void limpiarTabla();
    // Deletes every row but the control row; nothing queued.
    void InicializarTabla();
    // Deletes one row, queued "E" first, with its audit row, all in one transaction.
    // False, and nothing written, when no row has that number (another station may have
    // removed it since the caller read it).
    bool EliminarConcepto(qint32 idComanda);

    // Discount booked for the invoice ('Descuentos en Ventas'), positive; 0 when none.
    // A failure shows its description titled "Error DescuentoFactura Compras y Gastos"
    // and gives 0.
    double getDescuentoFactura(qint32 idFactura);
    // Source withholding booked for the invoice ('Retencion Fuente'), positive; 0 when
    // none or on a failure (shown as the standard error message).
    double getRteFteFactura(qint32 idFactura);
    // Purchases and expenses per payment kind (the "Crédito" kind into Credito); sales
    // discounts are not purchases. A kind without rows, or a failed read, gives 0.
    TotalesEspecie getComprasGastosEspecie();
    // Supplier payments per payment kind, signed; Credito stays 0.
    TotalesEspecie getPagoProveedoresEspecie(const QString& hora);
    // Cash transfers, signed. A failure shows its description titled
    // "Error Total Traslados" and gives 0.
    double totalTraslados(const QString& hora);

private:
    DAO_CxPg& cxpg();
    std::unique_ptr<DAO_CxPg> m_cxpg;
};
