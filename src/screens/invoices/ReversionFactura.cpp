/*
 * Reopens or voids a paid invoice, mainly by rewriting its COMANDAS rows, with all the writes of
 * one operation in one transaction. Reversar walks the invoice's rows once, treating each as a
 * payment, a sale or neither, and then undoes what hangs on the invoice elsewhere. For each sale
 * line it takes a fresh base and tax from Recalcular. MesaActiva only reads; it has to be asked
 * before Reversar, which does not make that check itself.
 */
#include "ReversionFactura.h"

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "data/orders/DAO_Comandas.h"
#include "data/reservations/DAO_Reservas.h"
#include "platform/vb/VB.h"
#include "data/purchasing/DAO_ComanCyG.h"
#include "data/purchasing/DAO_CxPg.h"
#include "data/session/Sesion.h"

#include <QTime>

namespace {

const QString kReversada = QStringLiteral("Factura Reversada");
const QString kJustificacion = QStringLiteral("Justificacion - Factura Reversada");

// A stored amount as plain number text: 25000 -> "25000", -25000.5 -> "-25000.5".
QString TextoNumero(double v)
{
    // Fifteen significant digits keep large amounts out of exponent form: with Qt's default of
    // six, 1234567 would come out as "1.23457e+06".
    return QString::number(v, 'g', 15);
}

void Auditar(const QVariantList& valores)
{
    // The values are bound by position, so every caller's list must hold thirteen entries in
    // exactly this column order.
    Conexion().Ejecutar(QStringLiteral("INSERT INTO CORRECCIONES (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, "
                                       "Mesero, Estado, IdFactura, Concepto, HoraCorrec, Responsable, IdProducto) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        valores);
}

}  // namespace

QString ReversionFactura::MesaActiva(qint32 idFactura)
{
    // The row with the highest IdComanda decides the table when the invoice's rows do not all
    // carry the same one.
    Recordset ultima = Conexion().Consultar(
        QStringLiteral("SELECT IdMesa FROM COMANDAS WHERE IdFactura = ? ORDER BY IdComanda DESC LIMIT 1"), {idFactura});
    if (ultima.Eof())
        return QString();
    const QString mesa = ultima.Value(QStringLiteral("IdMesa")).toString();
    if (mesa.isEmpty())
        return QString();
    // Rows named 'Registro de Control' do not count as an open account. The invoice itself is not
    // excluded, so once Reversar has set its sale lines to pending, this finds them and returns
    // their table.
    const bool pendiente = !Conexion()
                                .Consultar(QStringLiteral("SELECT 1 FROM COMANDAS WHERE IdMesa = ? AND Estado = 'Pendiente' "
                                                          "AND NombreProducto <> 'Registro de Control' LIMIT 1"),
                                           {mesa})
                                .Eof();
    return pendiente ? mesa : QString();
}

// Falls back to the whole value as base, no tax and code "0" whenever the regime is not "Comun",
// the product is not found or no tax row matches.
ReversionFactura::Impuestos ReversionFactura::Recalcular(const QString& nombreProducto, double valor)
{
    Impuestos r;
    r.base = valor;
    r.codigo = QStringLiteral("0");
    if (gRegimen != QLatin1String("Comun"))
        return r;
    // A product no longer in the catalogue is taxed as exempt: its whole value is base.
    Recordset p = Conexion().Consultar(
        QStringLiteral("SELECT ImpX FROM PRODUCTOS WHERE NombreProducto = ? ORDER BY CodigoAB LIMIT 1"), {nombreProducto});
    if (p.Eof())
        return r;
    const QString codigo = vb::CStr(p.Value(QStringLiteral("ImpX")));
    Recordset t = Conexion().Consultar(
        QStringLiteral("SELECT Nombre, Descripcion, Vr FROM XX0100 WHERE Nombre LIKE 'Impuesto%' ORDER BY Nombre"));
    for (; !t.Eof(); t.MoveNext()) {
        const QString nombre = t.Value(QStringLiteral("Nombre")).toString();
        // Only the last character links product and tax: an ImpX of "2" picks the row "Impuesto2".
        // An empty code matches nothing, and if two names end alike the first in name order wins.
        if (!codigo.isEmpty() && nombre.right(1) == codigo.right(1) && nombre.left(8) == QLatin1String("Impuesto")) {
            const double tasa = vb::CDbl(t.Value(QStringLiteral("Vr")));
            // The value already includes the tax, so the tax is taken out of it: 10800 at a rate
            // of 8 gives 10800 / 1.08 = 10000 as base and 800 as tax. Taking the tax as the
            // difference makes both parts add up to the value again, whatever the rounding does.
            r.base = vb::Round(valor / ((100 + tasa) / 100));
            r.impuesto = valor - r.base;
            r.codigo = t.Value(QStringLiteral("Descripcion")).toString();
            return r;
        }
    }
    r.codigo = QStringLiteral("0");
    return r;
}

qint32 ReversionFactura::Reversar(qint32 idFactura, qint32 idTercero, bool justificar, const QString& razon)
{
    return EnTransaccion(Conexion(), [&]() -> qint32 {
        const QString usuario = gUsuario.Nombre();
        const QString ahora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        DAO_Comunicaciones outbox;
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT IdComanda, IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, IdFactura, "
                           "Concepto, IdProducto FROM COMANDAS WHERE IdFactura = ? ORDER BY IdComanda"),
            {idFactura});
        // Adds up the sale lines only, for the justification: sales of 10000 and 5000 with a
        // payment row of 15000 give 15000, not 30000.
        double ventas = 0;
        qint32 filas = 0;
        QVariantList ultima;  // IdMesa, Fecha, Mesero, IdFactura of the invoice's last row
        for (; !rs.Eof(); rs.MoveNext()) {
            ++filas;
            const qint64 id = rs.Value(QStringLiteral("IdComanda")).toLongLong();
            const QString nombre = rs.Value(QStringLiteral("NombreProducto")).toString();
            const double valor = vb::CDbl(rs.Value(QStringLiteral("Valor")));
            // Built from the row as it was read, before either UPDATE below, so the audit keeps
            // the old name and value. The order is the one Auditar binds.
            const QVariantList auditoria{rs.Value(QStringLiteral("IdMesa")), nombre, rs.Value(QStringLiteral("Cantidad")),
                                         valor, rs.Value(QStringLiteral("Fecha")), rs.Value(QStringLiteral("Hora")),
                                         rs.Value(QStringLiteral("Mesero")), kReversada,
                                         rs.Value(QStringLiteral("IdFactura")), rs.Value(QStringLiteral("Concepto")),
                                         ahora, usuario, rs.Value(QStringLiteral("IdProducto"))};
            ultima = {rs.Value(QStringLiteral("IdMesa")), rs.Value(QStringLiteral("Fecha")),
                      rs.Value(QStringLiteral("Mesero")), rs.Value(QStringLiteral("IdFactura"))};
            // A payment of 25000 named "Valor recibido" becomes "Valor recibido..25000" with value
            // 0. The test for a value other than 0 keeps a second reversal from appending another
            // amount to the name.
            if (nombre.startsWith(QLatin1String("Valor recibido"), Qt::CaseInsensitive) && valor != 0) {
                Auditar(auditoria);
                Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET NombreProducto = ?, Valor = 0 WHERE IdComanda = ?"),
                                    {nombre + QStringLiteral("..") + TextoNumero(valor), id});
            } else if (rs.Value(QStringLiteral("Concepto")).toString() == QLatin1String("Ventas")) {
                Auditar(auditoria);
                ventas += valor;
                const Impuestos imp = Recalcular(nombre, valor);
                // IdMesa and IdFactura stay untouched, so the reopened line is still found by its
                // table and by its invoice number.
                Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Estado = 'Pendiente', Especie = '', Ok = '0', "
                                                   "BImp = ?, ImpVr = ?, Impx = ? WHERE IdComanda = ?"),
                                    {imp.base, imp.impuesto, imp.codigo, id});
            }
            // The row is read again because the UPDATE has changed it; the values in rs are the
            // old ones. Rows that matched neither case are queued as well.
            Recordset fila = Conexion().Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE IdComanda = ?"), {id});
            outbox.setComunicacion(fila, DAO_Comunicaciones::TablaComandas, QStringLiteral("A"),
                                   DAO_Comunicaciones::kServidor);
        }
        // Leaves before the justification, which indexes into ultima and would find it empty, and
        // before any discount, reservation or debt is touched.
        if (filas == 0)
            return 0;
        if (justificar) {
            outbox.setEmail(DAO_Comunicaciones::TablaComandas,
                            {kReversada, ultima[0], razon, 0, ventas, ahora, ultima[2], ultima[3], usuario, kJustificacion});
            // The justification has no product of its own: the reason takes the place of the
            // product name, the quantity is 0 and the value is the sum of the reversed sales.
            Auditar({ultima[0], razon, 0, ventas, ultima[1], ahora, ultima[2], kJustificacion, ultima[3],
                     QStringLiteral("Justificacion"), ahora, usuario, 0});
        }
        DAO_ComanCyG().EliminarDescuentoFactura(idFactura);
        DAO_Reservas().ReversarReserva(idFactura);
        DAO_CxPg().EliminarVenta(idFactura, idTercero);
        return filas;
    });
}

void ReversionFactura::GastoPersonal(qint32 idFactura)
{
    // The number is tested before a transaction is opened, so a call without a valid invoice does
    // not reach the database.
    if (idFactura < 1)
        return;
    EnTransaccion(Conexion(), [&] { DAO_Comandas().ConvertirGastoPersonal(idFactura, QStringLiteral("Gasto Personal"), false); });
}
