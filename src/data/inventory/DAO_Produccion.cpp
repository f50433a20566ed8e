/*
 * Sums the open production batches in one query, by item and again by parent supply, and copies
 * the rows into a list that is never empty.
 */
#include "DAO_Produccion.h"

#include "foundation/RstADO.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/vb/VB.h"

QList<TipoProduccion> DAO_Produccion::getProduccionAbierta()
{
    // UNION ALL: two halves giving the same code and sum are two real quantities.
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT IdProducto, SUM(ABS(Cantidad)) AS numero FROM PRODUCCION "
        "WHERE Concepto = 'Produccion' AND Estado = 'Abierto' GROUP BY IdProducto, Nombre "
        "UNION ALL "
        "SELECT I.Padre, SUM(ABS(I.cantidad * P.Cantidad)) FROM PRODUCCION AS P "
        "INNER JOIN INSUMOS AS I ON I.Codigo = P.IdProducto "
        "WHERE P.Concepto = 'Produccion' AND P.Estado = 'Abierto' AND I.Padre IS NOT NULL AND I.Padre <> I.Codigo "
        "GROUP BY I.Padre"));
    // A batch of 10 of an item whose cantidad is 0.5 adds 10 to the item's element and 5 to its
    // parent's.
    QList<TipoProduccion> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoProduccion p;
        p.IdProducto = RstADO::Texto(rs, QStringLiteral("IdProducto"));
        const QVariant n = rs.Fields(QStringLiteral("numero")).Value();
        // A sum over NULL quantities alone is NULL, which is not numeric and counts as 0.
        p.Numero = vb::IsNumeric(n) ? vb::CDbl(n) : 0;
        lista << p;
    }
    if (lista.isEmpty()) lista << TipoProduccion{};
    return lista;
}
