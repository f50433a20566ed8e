#include "accounting/data/DAO_Konta.h"

#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"

ado::Recordset DAO_Konta::CuentasArbolPuc(const QString& cuenta)
{
    // substr keeps the match exact: a prefix holding "%" or "_" matches only itself.
    return Conexion().Consultar(QStringLiteral("SELECT Codigo AS codigo, Nombre AS nombre FROM PUC "
                                               "WHERE substr(Codigo, 1, ?) = ? ORDER BY CAST(Codigo AS TEXT)"),
                                {qint32(cuenta.size()), cuenta});
}
