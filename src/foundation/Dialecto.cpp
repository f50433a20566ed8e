#include "Dialecto.h"

namespace Dialecto {

QString SaldoInsumosUltimoCierre()
{
    return QStringLiteral(
        "SELECT Codigo, Nombre, Medida, Cantidad_Inicial, Cantidad_Movimientos, "
        "Saldo, UINVF "
        "FROM SALDOINSUMOS WHERE ?1 = '' OR Codigo = ?1 ORDER BY Codigo");
}

QString CostoVentaEstimado()
{
    return QStringLiteral(
        "SELECT CODIGO, Producto, NULLIF(q, 0) AS \"CANTIDAD VENTA\", FORMAT(costo, 'Currency') AS \"Costo Estimado\", "
        "FORMAT(costo * q, 'Currency') AS \"TOTAL COSTO\", FORMAT(NULLIF(venta, 0), 'Currency') AS \"TOTAL VENTA\", "
        "FORMAT(venta - costo * q, 'Currency') AS UTILIDAD, "
        "FORMAT((venta - costo * q) / NULLIF(venta, 0), 'Percent') AS \"% UTILIDAD\" FROM ("
        "SELECT R.Codigo AS CODIGO, R.NombreProducto AS Producto, SUM(ABS(R.Cantidad)) AS q, "
        "COALESCE(MAX(I.CostoEstimado), 0) AS costo, SUM(R.SubTotal) AS venta FROM RVENT AS R "
        "LEFT JOIN INSUMOS AS I ON I.Codigo = R.Codigo WHERE R.Concepto = 'Ventas' AND R.Fecha >= ? AND R.Fecha <= ? "
        "GROUP BY R.Codigo, R.NombreProducto) AS E ORDER BY CODIGO, Producto");
}

}  // namespace Dialecto
