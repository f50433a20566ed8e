// What the remote-order monitor asks of the order store besides its queue: a cheap look
// for bill requests and the sweep of their marks. (The owed kitchen tickets every station
// takes up are read with the claims, DAO_Comandas::getDebidas; the waiter of an
// open table is the order store's one reader, DAO_Comandas::Mesero.)

#include "foundation/Variables.h"
#include "DAO_Comandas.h"
#include "ServiciosComandas.h"

bool DAO_Comandas::HaySolicitudesImpresionCuenta()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT 1 FROM COMANDAS WHERE ImprM = 'X' AND NombreProducto = 'Impresion Cuenta' LIMIT 1"));
    return !rs.Eof();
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
