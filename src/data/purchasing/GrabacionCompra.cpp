/*
 * Replaces or adds a supplier's invoice across the till ledger, the account ledger and the
 * supplier register, and reads its lines back for a receipt. Grabar parses the amounts first, then
 * in one transaction checks the invoice, updates the supplier, deletes the earlier rows and writes
 * the new ones. The two lookup functions serve as its guards but can also be called alone. A
 * refusal travels as an exception, which is what makes the transaction undo the steps already
 * taken.
 */
#include "GrabacionCompra.h"

#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/vb/VB.h"
#include "DAO_ComanCyG.h"
#include "DAO_CxPg.h"
#include "data/session/Sesion.h"

namespace GrabacionCompra {

namespace {

// The queries in this file spell the same text out literally, so a change here must be made there
// too, or saved payables would no longer be found.
const QString kConcepto = QStringLiteral("Compras y Gastos");

[[noreturn]] void Rechazar(const QString& texto)
{
    throw vb::Error(vb::ErrInvalidCall, texto, QStringLiteral("GrabacionCompra.Grabar"));
}

// An unreadable number refuses the whole document instead of counting as 0.
double NumeroLinea(const QString& texto)
{
    const auto n = ReglasCompra::Numero(texto);
    if (!n) Rechazar(QStringLiteral("Valor no valido"));
    return *n;
}

}  // namespace

// Looks in three tables in turn and stops at the first match. The supplier is compared as text in
// COMANCYG and CONGEN, but as a number against IdEmpleado in CXPG.
bool FacturaRegistrada(const QString& idFactura, qint32 idTercero)
{
    const QString tercero = QString::number(idTercero);
    const struct {
        QString sql;
        QVariantList valores;
    } lugares[] = {
        {QStringLiteral("SELECT 1 FROM COMANCYG WHERE IdFactura = ? AND Tercero = ? AND Concepto = 'Compras y Gastos' "
                        "LIMIT 1"),
         {idFactura, tercero}},
        // The ledger's invoices are indexed by their folded number; the column's own
        // comparison keeps the rows it matches.
        {QStringLiteral("SELECT 1 FROM CONGEN WHERE lower(idfactura) = lower(?) AND idfactura = ? AND Tercero = ? "
                        "AND Concepto = 'Compras y Gastos' LIMIT 1"),
         {idFactura, idFactura, tercero}},
        {QStringLiteral("SELECT 1 FROM CXPG WHERE IdFactura = ? AND IdEmpleado = ? AND Concepto = 'Compras y Gastos' "
                        "LIMIT 1"),
         {idFactura, idTercero}},
    };
    for (const auto& l : lugares)
        if (!Conexion().Consultar(l.sql, l.valores).Eof()) return true;
    return false;
}

// Only settled rows count: an invoice with a pending payable gives false here, while
// FacturaRegistrada gives true.
bool FacturaCancelada(const QString& idFactura, qint32 idTercero)
{
    return DAO_CxPg().ExisteFacturaProveedor(idFactura, idTercero);
}

double Grabar(DocumentoCompra& d, bool modificar)
{
    if (d.idFactura.isEmpty()) Rechazar(QStringLiteral("Debe escribir un numero de factura"));
    // Every amount is read before anything is written.
    struct Fila {
        // Points into d.lineas, so that list must not change until the rows are written.
        const ReglasCompra::Linea* linea;
        double base, total, cantidad;
    };
    QList<Fila> filas;
    // The name is tested first, so unreadable amounts on a nameless line do not refuse the
    // document.
    for (const ReglasCompra::Linea& l : d.lineas)
        if (!l.Nombre.isEmpty())
            filas.append(Fila{&l, NumeroLinea(l.Base), NumeroLinea(l.Total), NumeroLinea(l.Cantidad)});
    return EnTransaccion(Conexion(), [&] {
        // Checked inside the transaction, so that another station cannot settle or register
        // the invoice in between.
        if (FacturaCancelada(d.idFactura, d.tercero.idTercero))
            Rechazar(QStringLiteral("La factura ya fue cancelada, no se puede modificar"));
        // With modificar set, an existing registration is accepted and replaced by the deletions
        // below; the settled check above holds in both cases.
        if (!modificar && FacturaRegistrada(d.idFactura, d.tercero.idTercero))
            Rechazar(QStringLiteral("La factura ya esta registrada"));
        // This changes the caller's document, and a rollback does not set it back.
        d.tercero.proveedor = true;
        DAO_Terceros terceros;
        // Id 0 skips the register update; with any other id a failed update refuses the save.
        if (d.tercero.idTercero != 0 && !terceros.ActualizarTercero(d.tercero))
            Rechazar(QStringLiteral("El proveedor no esta registrado"));
        DAO_ComanCyG comancyg;
        DAO_CxPg cxpg;
        // Old rows must go before the new ones are written: both carry the same invoice number and
        // supplier, so deleting later would take the new rows as well.
        comancyg.EliminarFacturaProveedor(d.idFactura, d.tercero.idTercero);
        cxpg.EliminarCompra(d.idFactura, d.tercero.idTercero);

        double monto = 0;
        // Any result other than 0 refuses the document, which also undoes the lines written before
        // it.
        const auto registrar = [&](const QString& codigo, const QString& nombre, double base, double valor,
                                   double cantidad, const QString& impuesto, const QString& medida,
                                   const QString& cuenta) {
            QString detalle = d.tercero.Nombre;
            if (comancyg.RegistrarCompraGasto(d.tercero, codigo, nombre, base, valor, cantidad, d.especie, detalle,
                                              d.idFactura, impuesto, medida, cuenta) != 0)
                Rechazar(QStringLiteral("No se pudo registrar la linea \"%1\"").arg(nombre));
        };
        for (const Fila& f : filas) {
            const ReglasCompra::Linea& l = *f.linea;
            registrar(l.Codigo, l.Nombre, f.base, f.total, f.cantidad, l.Impuesto, l.Medida, l.CodigoC);
            monto += f.total;
        }
        const QString cuenta = ReglasCompra::CuentaRetencion(d.tercero.PorcentajeRteFte);
        // A withholding is stored as a line with a positive base and a negative amount. Lines of
        // 100000 and 50000 with reteIca 1000 and reteFuente 3750 give a monto of 145250. A
        // withholding of 0 writes no row.
        if (d.reteIca > 0) {
            registrar(QStringLiteral("0"), QStringLiteral("Retencion ICA"), d.reteIca, -d.reteIca, 1,
                      QStringLiteral("0"), QString(), cuenta);
            monto -= d.reteIca;
        }
        if (d.reteFuente > 0) {
            registrar(QStringLiteral("0"), QStringLiteral("Retencion Fuente"), d.reteFuente, -d.reteFuente, 1,
                      QStringLiteral("0"), QString(), cuenta);
            monto -= d.reteFuente;
        }
        // The match is exact, accent included; other means of payment leave no payable. "ND" is
        // neither "Efectivo" nor "Tarjeta", so RegistrarCredito adds no till row to the lines
        // already written above. The empty last argument means no due date is kept.
        if (d.especie == QStringLiteral("Crédito") &&
            !cxpg.RegistrarCredito(d.tercero.idTercero, gUsuario.Nombre(), monto, kConcepto, QStringLiteral("ND"),
                                   d.idFactura, 0, QString()))
            Rechazar(QStringLiteral("No se pudo registrar la cuenta por pagar"));
        return monto;
    });
}

// ABS drops the stored sign of the amount, and ordering by IdComanda gives the order of entry. An
// unknown invoice gives an empty list.
QList<TipoLineaCompra> LineasRecibo(const QString& idFactura, qint32 idTercero)
{
    ado::Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT CodigoAB, NombreProducto, CantidadRegistro, ABS(Imp) AS Total, Especie FROM COMANCYG "
                       "WHERE IdFactura = ? AND Tercero = ? AND Concepto = 'Compras y Gastos' "
                       "AND NombreProducto <> 'RETENCION FUENTE' AND NombreProducto <> 'RETENCION ICA' "
                       "ORDER BY IdComanda"),
        {idFactura, QString::number(idTercero)});
    QList<TipoLineaCompra> lineas;
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoLineaCompra l;
        // Fields are read by position, so this order must follow the SELECT. A null code becomes
        // empty text, and a null quantity or total becomes 0.
        l.CodigoAB = rs.Fields(0).IsNull() ? QString() : rs.Fields(0).Value().toString();
        l.NombreProducto = rs.Fields(1).Value().toString();
        l.Cantidad = rs.Fields(2).IsNull() ? 0 : vb::CDbl(rs.Fields(2).Value());
        l.Total = rs.Fields(3).IsNull() ? 0 : vb::CDbl(rs.Fields(3).Value());
        l.Especie = rs.Fields(4).Value().toString();
        lineas << l;
    }
    return lineas;
}

}  // namespace GrabacionCompra
