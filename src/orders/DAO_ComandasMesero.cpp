// The waiter of an open table, as the kitchen tickets printed for remote orders show it.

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
