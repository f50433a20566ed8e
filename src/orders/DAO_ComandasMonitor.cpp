// What the remote-order monitor asks of the order store besides its queue: the waiter
// of an open table for its kitchen tickets, a cheap look for bill requests, and the
// tables whose new lines never got their ticket.

#include "foundation/Variables.h"
#include "orders/DAO_Comandas.h"

QString DAO_Comandas::Mesero(const QString& idMesa)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Mesero FROM COMANDAS WHERE IdMesa = ? AND Estado = 'Pendiente' ORDER BY IdComanda "
                       "LIMIT 1"),
        {idMesa});
    return rs.Eof() ? QStringLiteral("NN") : rs.Fields(0).toString();
}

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
        QStringLiteral("SELECT DISTINCT IdMesa FROM COMANDAS WHERE ImprM = 'X' AND Estado = 'Pendiente' "
                       "AND Concepto = 'Ventas' ORDER BY IdMesa"));
    for (; !rs.Eof(); rs.MoveNext())
        mesas.append(rs.Fields(0).toString());
    return mesas;
}
