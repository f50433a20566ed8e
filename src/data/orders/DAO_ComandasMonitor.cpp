// What the remote-order monitor asks of the order store besides its queue: a cheap look
// for bill requests, and the tables whose new lines never got their ticket. (The waiter
// of an open table is the order store's one reader, DAO_Comandas::Mesero.)

#include "foundation/Variables.h"
#include "DAO_Comandas.h"
#include "ServiciosComandas.h"

namespace {
// An open sales line whose kitchen ticket is owed: asked for (or tried) and not out, or
// held by a claim (DAO_Comandas::Reclamar). A line that no ticket was asked for keeps its
// mark "X" and owes nothing, whatever the settings say later.
const QString kSinComanda = QStringLiteral(
    "ImprM = 'X' AND Estado = 'Pendiente' AND Concepto = 'Ventas' "
    "AND (ImprCoc = 'P' OR substr(COALESCE(ImprCoc, ''), 1, 1) = 'R')");
}  // namespace

bool DAO_Comandas::HaySolicitudesImpresionCuenta()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT 1 FROM COMANDAS WHERE ImprM = 'X' AND NombreProducto = 'Impresion Cuenta' LIMIT 1"));
    return !rs.Eof();
}

QStringList DAO_Comandas::getMesasComandaPendiente()
{
    QStringList mesas;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT DISTINCT IdMesa FROM COMANDAS WHERE ") + kSinComanda + QStringLiteral(" ORDER BY IdMesa"));
    for (; !rs.Eof(); rs.MoveNext())
        mesas.append(rs.Fields(0).toString());
    return mesas;
}

QSet<qint32> ServiciosComandas::LineasComandaPendiente(const QString& mesa)
{
    QSet<qint32> lineas;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IdComanda FROM COMANDAS WHERE IdMesa = ? AND ") + kSinComanda,
        {mesa});
    for (; !rs.Eof(); rs.MoveNext())
        lineas.insert(qint32(rs.Fields(0).toLong()));
    return lineas;
}

QStringList ServiciosComandas::PendienteImprimirCuenta()
{
    clsConnAdmin& c = Conexion();
    return EnTransaccion(c, [&] {
        QStringList mesas;
        Recordset rs = c.Consultar(
            QStringLiteral("SELECT IdMesa FROM COMANDAS WHERE ImprM = 'X' GROUP BY IdMesa ORDER BY IdMesa"));
        for (; !rs.Eof(); rs.MoveNext())
            mesas.append(rs.Fields(0).toString());
        if (mesas.isEmpty())
            mesas.append(QString());
        c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET ImprM = ' ' WHERE ImprM = 'X'"));
        return mesas;
    });
}
