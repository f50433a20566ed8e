/*
 * Looks up categories in PUAB, either upwards from an item code to the category of its prefix, or
 * downwards one code length at a time. Each call runs its own query and copies the rows out, so
 * nothing is shared between calls.
 */
#include "DAO_PUCAB.h"

#include "foundation/RstADO.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

QString DAO_PUCAB::getCodigoPadre(const QString& Codigo)
{
    const QString prefijo = Codigo.left(gLongitudPrefijoInv);
    // Must come before CDbl, which needs a numeric text.
    if (!vb::IsNumeric(prefijo))
        return QString();
    // The CASE keeps cdbl away from codes that are not numbers; they become NULL and never match.
    // Comparing as numbers makes "012" and "12" equal.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Codigo, Nombre FROM PUAB WHERE CASE WHEN isnumeric(Codigo) = 1 THEN cdbl(Codigo) END = ?"),
        {vb::CDbl(prefijo)});
    if (RstADO::RstFinDatos(rs))
        return QString();
    return RstADO::Texto(rs, QStringLiteral("Codigo")) + QStringLiteral(" | ") + RstADO::Texto(rs, QStringLiteral("Nombre"));
}

QList<TipoPuab> DAO_PUCAB::getNivelPuab(int nivel)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Codigo, Nombre FROM PUAB WHERE length(Codigo) = ? "
                                                       "ORDER BY Codigo"),
                                        {nivel});
    QList<TipoPuab> lista;
    while (!rs.Eof()) {
        lista.append({RstADO::Texto(rs, QStringLiteral("Codigo")), RstADO::Texto(rs, QStringLiteral("Nombre"))});
        rs.MoveNext();
    }
    if (lista.isEmpty())
        lista.append(TipoPuab{});
    return lista;
}

QList<TipoPuab> DAO_PUCAB::getHijosClasificacion(const QString& padre, int longitud)
{
    // With longitud 4 and padre "123" this finds the 4-character codes that begin with "123"; a
    // longer padre is cut to 3 characters first. A longitud below 2 is treated as 2, and padre is
    // then not used.
    Recordset rs =
        longitud <= 2
            ? Conexion().Consultar(QStringLiteral("SELECT Codigo, Nombre FROM PUAB WHERE Codigo <> ? "
                                                  "AND length(trim(Codigo)) = ? ORDER BY Codigo"),
                                   {QStringLiteral("0"), 2})
            : Conexion().Consultar(QStringLiteral("SELECT Codigo, Nombre FROM PUAB WHERE substr(Codigo, 1, ?) = ? "
                                                  "AND length(trim(Codigo)) = ? ORDER BY Codigo"),
                                   {longitud - 1, padre.left(longitud - 1), longitud});
    QList<TipoPuab> lista;
    for (; !rs.Eof(); rs.MoveNext())
        lista.append({RstADO::Texto(rs, QStringLiteral("Codigo")).trimmed(), RstADO::Texto(rs, QStringLiteral("Nombre"))});
    return lista;
}
