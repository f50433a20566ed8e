/*
 * Reads the notes afresh on each call; TienePreferencias runs the same query as
 * PreferenciasProducto, so both agree on which notes a line has.
 */
#include "DAO_PreferenciasX.h"

#include "foundation/RstADO.h"
#include "foundation/Variables.h"

Recordset DAO_PreferenciasX::PreferenciasProducto(const QString& producto, const QString& categoria)
{
    return Conexion().Consultar(QStringLiteral("SELECT Categoria, Preferencia AS preferencia FROM PREFERENCIASX "
                                               "WHERE Categoria = ? OR Categoria = ? ORDER BY Preferencia"),
                                {producto, categoria});
}

Recordset DAO_PreferenciasX::RecordSet()
{
    return Conexion().Consultar(QStringLiteral("SELECT * FROM PREFERENCIASX"));
}

bool DAO_PreferenciasX::TienePreferencias(const QString& categoria, const QString& producto)
{
    // PreferenciasProducto takes the product first, the reverse of this method's order.
    return !RstADO::RstFinDatos(PreferenciasProducto(producto, categoria));
}
