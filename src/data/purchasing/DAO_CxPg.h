#pragma once
// The account ledger of third parties (table CXPG): every movement on the account of a
// third party that is not settled on the spot. A row is "Pendiente" until it is settled;
// the balance of an account is the sum of its pending rows (above 0 the third party owes
// the business, below 0 the business owes it). Amounts are REAL pesos as stored.
//
// Registrations: a credit (what the business owes) is stored negative, a debit positive.
// When the money passes through the till ("Efectivo" or "Tarjeta", exactly so) the
// registration also writes a till row into COMANCYG with the opposite sign. New CXPG rows
// are queued in the outbox with table code 9/11 and function "A"; rows deleted one by one
// are queued with "E" before the delete.
//
// Every registration, settlement and deletion runs in one transaction with its till and
// outbox rows (a savepoint when the caller already holds one): it stands or falls whole.
// New rows are read back by their own id. Every value reaches SQL as a bound parameter;
// dates travel as date values. Amounts are compared in whole cents.

#include <QList>
#include <QString>
#include <QVariant>

#include "foundation/clsConnAdmin.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/TipoTercero.h"

// One ledger row as the lookups hand it out; only the named members are ever filled.
struct TipoPagoCxPg {
    qint32 IdEmpleado = 0;
    double valor = 0;
    QString Fecha;
    QString Nombre;
    QString especie;
    QString fechaPago;
    QString Documento;
};

class DAO_CxPg {
public:
    // ---- balances, statements and lists ----
    // Pending balance of one account; 0 when it has none.
    double getSaldoTercero(qint32 idTercero);
    // Pending total per third party (IDEMPLEADO, NOMBRE, Documento, TOTAL as currency
    // text, "Fecha Pago" the latest due date, i 0) by name, then the row "TOTAL" (i 1).
    // Only the first true flag filters (customers, suppliers, employees, others).
    Recordset ListaDeudas(bool EsCliente, bool EsProveedor, bool EsEmpleado, bool EsOtro);
    // IdFactura of the first row whose Ok is 0, as a whole number; 0 with a message
    // titled "Error consecutivo" when there is none or it is not a 16-bit number.
    qint16 consecutivo();
    // The pending movements of one account: idcomanda, idempleado, fecha, concepto, valor,
    // Supervisor, Hora. With a date (any text that reads as a date: "dd/mm/yyyy",
    // "yyyy/mm/dd", ...) only the rows dated on or before it, by date and entry; with an
    // empty text all of them, by date. A failure (no connection, a text that is not a date)
    // is shown in the message box titled "Error CxPg Cuenta tercero" and gives Nothing.
    Recordset CuentaTercero(qint32 idTercero, const QString& fechaU);
    // Pending totals by concept (precio, concepto) of the rows carrying Nombre up to a
    // date; Nothing with "Error CxPg lista totales" on a failure.
    Recordset listaTotales(const QString& Nombre, const QString& fechaU);
    // Pending rows (fecha, cantidad, concepto, valor, ok) of a name up to a date whose
    // concept contains Concepto, by date; Nothing with "Error CxPg lista filtro".
    Recordset listaFiltro(const QString& Nombre, const QString& fechaU, const QString& Concepto);
    // Sum of the rows kept with the means "Efectivo" on one date. Fecha comes back as
    // "yyyy/mm/dd". An invalid QVariant with "Error pago proveedores en CxPg" on failure.
    QVariant totalCxPg(QString& Fecha);
    // Suppliers with pending purchase rows: IDTERCERO, NOMBRE, CUENTA ("$###,###,###").
    Recordset CuentasProveedores();
    // Open invoices of one supplier: "NUMERO FACTURA", CUENTA, "FECHA REGISTRO", oldest
    // first.
    Recordset FacturasCuentasProveedores(qint32 idTercero);

    // ---- registrations ----
    // What the business owes: a row of -|valor| "Cuenta Por Pagar"; with "Efectivo" or
    // "Tarjeta" also a till row of +|valor|. idFactura "" is stored "0". fechaPago is kept
    // only when it reads as a date and "Fecha Pago Credito Ventas" is on. True when done.
    bool RegistrarCredito(qint32 idTercero, const QString& Supervisor, double valor, const QString& Concepto,
                          const QString& especie, const QVariant& idFactura, qint64 Codigo,
                          const QString& fechaPago);
    // What is owed to the business: +|valor| "Cuenta Por Cobrar" recorded under Supervisor;
    // with "Efectivo" or "Tarjeta" a till row of -|valor|.
    bool RegistrarDebito(qint32 IdEmpleado, const QString& Supervisor, double valor, const QString& Concepto,
                         const QString& especie, const QString& idFactura, qint64 Codigo,
                         const QString& fechaPago);
    // Whether the supplier invoice already has settled purchase rows ("Compras y Gastos",
    // "Cancelado"); with idTercero 0 any supplier's invoice of that number counts.
    bool ExisteFacturaProveedor(const QVariant& idFactura, qint32 idTercero = 0);

    // ---- settlement ----
    // Settles every pending row of the third party (up to the date when Fecha is not
    // empty) with one supplier-payment row in the till. False when nothing was pending.
    bool cerrarCuenta(qint32 idTercero, const QString& especie, const QString& Fecha);
    // Settles the pending rows of one supplier invoice, one till row per settled row.
    // False (message shown) after a failure, nothing kept.
    bool cerrarCuentaProveedor(const QString& idFactura, const QString& especie, const TipoTercero& proveedor);
    // Settles one pending row by its IdComanda with its till row, both queued for the
    // server, in one transaction. False (nothing written) when the row is no longer
    // pending.
    bool setCerrarRegistro(qint32 id, const QString& especie);
    // Part payment of one supplier invoice; when the invoice's balance reaches exactly 0
    // every row of it is settled. Refused (False, message) above the balance or when
    // nothing is pending.
    bool abonarCuentaProveedor(const QString& idFactura, const QString& especie, const TipoTercero& proveedor,
                               double valor);
    // Pending balance of one invoice of one third party; 0 when nothing is pending.
    double getValorFactura(const QString& idFactura, qint32 idTercero);
    // Deletions (each row queued "E" first): the consumption rows of a credit sale, the
    // purchase rows of a supplier invoice (its part payments stay).
    void EliminarVenta(qint32 idFactura, qint32 IdEmpleado);
    void EliminarCompra(const QString& idFactura, qint32 IdProveedor);

    // ---- prepaid accounts, credit invoices, due dates ----
    double getSaldoPrePago(const QString& TipoPrepago, const QString& enlace);
    // VAL (value negated, currency text), DETALLE, FECHA.
    Recordset getCuentaPrePago(const QString& tipo, const QString& id);
    // Pending credit and courtesy invoices between two dates (ID, NOMBRE, DEUDA,
    // "FACTURA N°", FECHA, CONCEPTO); both texts come back as "yyyy/mm/dd".
    Recordset getCreditos(QString& fechaInicial, QString& fechaFinal);
    // Settled rows of one third party (fecha, concepto, VALORES, TIPO, fechapago), between
    // the dates when both are given. Nothing with "Error CxPg Cuenta tercero" on failure.
    Recordset getCuentaCerradaTerceroRs(qint32 idTercero, const QString& fechaI, const QString& fechaF);
    // Due date ("dd/mm/yyyy") of the credit row of invoice idFactura issued on Fecha (a
    // date text); "" when there is none or it has no date.
    QString getFechaLimitePago(qint32 idFactura, const QString& Fecha);
    // The settled purchase row of one supplier invoice; valor 0 when none.
    TipoPagoCxPg getPagoFacturaProveedor(qint32 idTercero, const QString& idFactura);
    // The settled credit or courtesy row of one sales invoice; valor 0 when none.
    TipoPagoCxPg getPagoFacturaCredito(qint32 idFactura);
    // Debtors with a due date: element 0 empty, then one per third party owing (> 0).
    QList<TipoPagoCxPg> getCarteraPorEdades();

private:
    void Encolar(const QString& tabla, qint64 id, qint16 codigo, const QString& funcion);
    qint64 FilaCaja(const QString& nombreProducto, double valor, const QString& especie, const QString& mesero,
                    const QVariant& idFactura, const QVariant& ok, const QString& detalle, const QVariant& tercero,
                    const QString& idMesa, bool conUsuario);
    bool Registrar(bool credito, qint32 idTercero, const QString& supervisor, double valor, const QString& Concepto,
                   const QString& especie, const QVariant& idFactura, qint64 Codigo, const QString& fechaPago);
    void Eliminar(const QString& condicion, const QVariantList& valores);
    DAO_Comunicaciones m_comunicaciones;
};
