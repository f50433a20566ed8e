// Order store: till totals and sales summaries of the open day. Read only.

#include "DAO_Comandas.h"

#include "foundation/MinutoJornadaSql.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

namespace {

// The first field of the first row as an amount; 0 when there is no row, Null or text.
double Total(const QString& sql, const QVariantList& valores = {})
{
    Recordset rs = Conexion().Consultar(sql, valores);
    if (rs.Eof())
        return 0;
    const QVariant v = rs.Fields(0).Value();
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0;
}

// The number of a table id: its value when it reads as a number, else 0 (a named table).
const QString kNumeroMesa = QStringLiteral("CDBL(CASE WHEN ISNUMERIC(Mesa) THEN Mesa ELSE '0' END)");

// Sales class of a table id: dining tables (and named ones) below 1001, counter sales
// below 2001, deliveries above.
const QString kClaseVenta = QStringLiteral("CASE WHEN %1 < 1001 THEN 'Ventas A La Mesa' WHEN %1 < 2001 THEN "
                                           "'Ventas Mostrador' ELSE 'Ventas Domicilios' END")
                                .arg(kNumeroMesa);

}  // namespace

double DAO_Comandas::totalVentas(const QString& Hora)
{
    QVariantList v;
    const QString filtro = MinutoJornadaSql::Filtro(Hora, QStringLiteral("Hora"), v);
    return vb::Abs(Total(QStringLiteral("SELECT SUM(ABS(Valor)) FROM COMANDAS WHERE Concepto = 'Ventas'") + filtro, v));
}

double DAO_Comandas::VentasPorFacturar()
{
    try {
        return Total(QStringLiteral(
            "SELECT SUM(ABS(Valor)) FROM COMANDAS WHERE Concepto = 'Ventas' AND Estado = 'Pendiente'"));
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, QStringLiteral("Error Total Ventas"));
        return 0;
    }
}

double DAO_Comandas::totalEfectivo(const QString& Hora)
{
    if (Hora.isEmpty())
        return Total(QStringLiteral(
            "SELECT SUM(ABS(Valor)) FROM COMANDAS WHERE Concepto = 'Ventas' AND Especie = 'Efectivo'"));
    QVariantList v;
    const QString filtro = MinutoJornadaSql::Filtro(Hora, QStringLiteral("Hora"), v);
    return Total(QStringLiteral("SELECT SUM(ABS(Valor)) FROM COMANDAS WHERE NombreProducto = 'Valor recibido ventas' "
                                "AND Especie = 'Efectivo'") + filtro, v);
}

double DAO_Comandas::totalTarjeta(const QString& Hora)
{
    // With or without a time, the card receipts of sales (the payment rows).
    QVariantList v;
    const QString filtro = MinutoJornadaSql::Filtro(Hora, QStringLiteral("Hora"), v);
    return vb::Abs(Total(QStringLiteral("SELECT SUM(Valor) FROM COMANDAS WHERE NombreProducto = 'Valor recibido ventas' "
                                        "AND Especie = 'Tarjeta'") + filtro, v));
}

double DAO_Comandas::cantidadVendida(const QString& NombreProducto)
{
    return Total(QStringLiteral("SELECT SUM(Cantidad) FROM COMANDAS WHERE NombreProducto = ?"), {NombreProducto});
}

TotalesEspecieCredito DAO_Comandas::getPropinasEspecie(const QString& Hora)
{
    // One sum per payment kind; a kind without tips sums to nothing and stays 0.
    TotalesEspecieCredito t;
    QVariantList v;
    const QString filtro = MinutoJornadaSql::Filtro(Hora, QStringLiteral("Hora"), v);
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT SUM(CASE WHEN Especie = 'Efectivo' THEN Valor END), "
                       "SUM(CASE WHEN Especie = 'Tarjeta' THEN Valor END) FROM COMANDAS "
                       "WHERE NombreProducto = 'Valor recibido propinas'") + filtro,
        v);
    if (!rs.Eof()) {
        t.Efectivo = vb::Abs(vb::IsNumeric(rs.Fields(0).Value()) ? vb::CDbl(rs.Fields(0).Value()) : 0);
        t.Tarjeta = vb::Abs(vb::IsNumeric(rs.Fields(1).Value()) ? vb::CDbl(rs.Fields(1).Value()) : 0);
    }
    return t;
}

QString DAO_Comandas::MensajePropinas()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT Especie, SUM(Valor) AS VAL FROM COMANDAS WHERE NombreProducto = 'Valor recibido propinas' "
        "AND (Especie = 'Efectivo' OR Especie = 'Tarjeta') GROUP BY NombreProducto, Especie ORDER BY Especie"));
    if (rs.Eof())
        return QStringLiteral("No hay propinas registradas");
    QString texto;
    while (!rs.Eof()) {
        texto += RstADO::Texto(rs, QStringLiteral("Especie")) + QStringLiteral("  ") +
                 vb::FormatCurrency(RstADO::Numero(rs, QStringLiteral("VAL"))) + QStringLiteral("\r\n");
        rs.MoveNext();
    }
    return texto;
}

ado::Recordset DAO_Comandas::RelacionFaturas(bool agrupa)
{
    // One row per invoice, table number and kind. The lines are summed first per invoice,
    // table id and kind, on the plain columns; the table's number is then read once per
    // such group rather than once per line (on the server it is a pattern test), and the
    // groups of an invoice whose ids read as the same number ("5", "05") are added up.
    const QString columnas = gRegimen == QLatin1String("Comun")
        ? QStringLiteral("IdFactura AS IDFACTURA, SUM(Ventas) AS TOTAL, SUM(Bases) AS BASE, "
                         "SUM(Impuestos) AS IMPUESTO, %1 AS MESA, Especie AS ESPECIE")
        : QStringLiteral("IdFactura AS IDFACTURA, ABS(SUM(Ventas)) AS TOTAL, %1 AS MESA, Especie AS ESPECIE");
    const QString orden = agrupa ? QStringLiteral("%1, IdFactura").arg(kClaseVenta) : QStringLiteral("IdFactura");
    return Conexion().Consultar(
        QStringLiteral("SELECT ") + columnas.arg(kClaseVenta) +
        QStringLiteral(" FROM (SELECT IdFactura, CAST(IdMesa AS TEXT) AS Mesa, Especie, SUM(Valor) AS Ventas, "
                       "SUM(Valor - ImpVr) AS Bases, SUM(ImpVr) AS Impuestos FROM COMANDAS WHERE IdFactura <> 0 "
                       "AND Estado = 'Cancelado' AND Concepto = 'Ventas' GROUP BY IdFactura, CAST(IdMesa AS TEXT), "
                       "Especie) AS g GROUP BY IdFactura, ") +
        kNumeroMesa + QStringLiteral(", Especie ORDER BY ") + orden);
}

ado::Recordset DAO_Comandas::ImpuestosPreFactura(const QString& idmesa)
{
    return Conexion().Consultar(
        QStringLiteral("SELECT Impx AS IMPUESTO, SUM(Valor - ImpVr) AS BASE, SUM(ImpVr) AS IVA FROM COMANDAS "
                       "WHERE IdMesa = ? AND Estado = 'Pendiente' AND Concepto = 'Ventas' GROUP BY Impx"),
        {idmesa});
}

ado::Recordset DAO_Comandas::RelacionFaturasDescuentos()
{
    return Conexion().Consultar(QStringLiteral(
        "SELECT IdFactura AS IDFACTURA, Valor AS DESCUENTO FROM COMANCYG WHERE NombreProducto = 'Descuentos en Ventas'"));
}
