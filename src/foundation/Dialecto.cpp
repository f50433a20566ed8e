#include "Dialecto.h"

#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/ado/Connection.h"

namespace Dialecto {

namespace {

bool EnServidor()
{
    return ado::Connection::isServerUri(Conexion().connection().path());
}

}  // namespace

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

QString FacturasDia()
{
    // The customer's columns are joined to the invoices once they are grouped: a lookup per
    // column and invoice costs a server a scan of the customers each. A customer's number
    // names one customer at most.
    static const QString externo = QStringLiteral(
        "SELECT g.Mesa AS Mesa, g.id AS id, g.Total AS Total, g.SubTotal AS SubTotal, g.Impuesto AS Impuesto, "
        "g.Hrs AS Hrs, g.FECHA AS FECHA, T.Nombre AS Nombre, T.IdDocumento AS Documento, T.Direccion AS Direccion, "
        "T.Telefono1 AS Telefono, g.Especie AS Especie FROM (%1) AS g "
        "LEFT JOIN TERCEROS AS T ON CAST(T.idTercero AS TEXT) = g.Tercero ORDER BY g.id, g.Mesa, g.FECHA");
    // The sums come as numbers; the caller writes them as currency (Dao_ConGen::FacturasDia).
    static const QString sumas = QStringLiteral(
        "SUM(c.Valor) AS Total, SUM(c.Valor - c.ImpVr) AS SubTotal, SUM(c.ImpVr) AS Impuesto, "
        "MAX(c.hora) AS Hrs, c.fecha AS FECHA");
    static const QString archivo = externo.arg(
        QStringLiteral("SELECT c.idmesa AS Mesa, CLNG(c.idfactura) AS id, %1, c.Especie AS Especie, c.Tercero AS Tercero "
                       "FROM CONGEN AS c WHERE (c.concepto = 'Ventas' OR c.Especie = 'Cortesia') AND c.Valor <> 0 "
                       "AND c.idfactura <> '0' AND c.fecha >= ? AND c.fecha <= ? AND ISNUMERIC(c.BImp) = 1 "
                       "GROUP BY c.idfactura, c.idmesa, c.fecha, c.Especie, c.Tercero")
            .arg(sumas));
    // On the server: the ledger's texts compare without case (citext) by folding both sides
    // of every comparison. Here each grouped column is folded once per row, in the binary
    // collation (the server's "C"), where lower() folds the letters A to Z only, as a file's
    // NOCASE compares: the groups are a file's groups, and the fold is a byte's lookup rather
    // than the locale's conversion of every character. So lower(x) = 'ventas' holds where a
    // file's x = 'Ventas' does. A group's table and kind are shown as one of its rows wrote
    // them (the least); the table stays a text without case for the order. Only "0" folds to "0": the invoice is compared as it stands. The
    // taxable base is a number column there, numeric exactly when it is present, as a
    // file's isnumeric() takes it (the server's isnumeric() of a number answers 1 for a
    // missing one too).
    static const QString servidor = [&] {
        QString sql = QStringLiteral(
            "SELECT CAST(MIN(@idmesa) AS CITEXT) AS Mesa, CLNG(MIN(@idfactura)) AS id, %1, MIN(@Especie) AS Especie, "
            "lower(@Tercero) AS Tercero FROM CONGEN AS c "
            "WHERE (lower(@concepto) = 'ventas' OR lower(@Especie) = 'cortesia') AND c.Valor <> 0 "
            "AND CAST(c.idfactura AS TEXT) <> '0' AND c.fecha >= ? AND c.fecha <= ? AND c.BImp IS NOT NULL "
            "GROUP BY lower(@idfactura), lower(@idmesa), c.fecha, lower(@Especie), lower(@Tercero)");
        for (const char* col : {"idmesa", "idfactura", "Especie", "Tercero", "concepto"})
            sql.replace(u'@' + QLatin1String(col), QStringLiteral("CAST(c.%1 AS TEXT) COLLATE BINARY").arg(QLatin1String(col)));
        return externo.arg(sql.arg(sumas));
    }();
    return EnServidor() ? servidor : archivo;
}

}  // namespace Dialecto
