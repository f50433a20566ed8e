// The sales history's readers for the stock classes and the report screens: quantities
// since a date, crosstabs of sales, purchases and expenses, cost and profit tables, the
// month's sales summary and courtesies.

#include "DAO_Rvent.h"

#include <optional>

#include "foundation/Dialecto.h"
#include "foundation/RstADO.h"
#include "foundation/TablaCruzada.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/vb/VB.h"

using ado::Recordset;

namespace {

// The stock account of the purchases; every other account of a till row is an expense.
const char* const kCuentaCompras = "143010001";

// An empty text, one that is no date and one that passes IsDate but makes FechaValor raise
// vb::Error all end as no value, which the stock sums turn into 0.
std::optional<QDate> Fecha(const QString& texto)
{
    if (texto.trimmed().isEmpty() || !vb::IsDate(texto)) return std::nullopt;
    try {
        return Utilidades::FechaValor(texto);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

// The strict form of Fecha, for the reports: a bad date stops them before their query runs, where
// an empty result could pass for a range without sales.
QDate FechaORechazo(const QString& texto)
{
    const auto d = Fecha(texto);
    if (!d) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("\"%1\" no es una fecha valida.").arg(texto));
    return *d;
}

// First and last day of month `mes` of `ano` (the whole year when `mes` is 0 or less).
std::pair<QDate, QDate> Periodo(qint16 ano, qint16 mes)
{
    // Only the upper end of the month is refused here, because 0 or less asks for the whole year.
    // Callers that need one month, such as VentasMes and ResumenVentas, have to turn those values
    // away themselves.
    if (mes > 12 || ano < 1 || ano > 9999)
        throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Mes o año no valido."));
    if (mes <= 0) return {QDate(ano, 1, 1), QDate(ano, 12, 31)};
    const QDate d(ano, mes, 1);
    // Going to the first of the next month and one day back gives the right length for each month:
    // 1 February 2024 becomes 1 March, then 29 February.
    return {d, d.addMonths(1).addDays(-1)};
}

// The query must name its sum "numero". An aggregate without GROUP BY yields one row even when
// nothing matches, so the test for no rows is only a guard.
double Suma(const QString& sql, const QVariantList& valores)
{
    Recordset rs = Conexion().Consultar(sql, valores);
    return rs.Eof() ? 0.0 : RstADO::Numero(rs, QStringLiteral("numero"));
}

const QStringList& Meses()
{
    static const QStringList m{QStringLiteral("Ene"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                               QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                               QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dic")};
    return m;
}

// A crosstab of the history: `filas` the row columns (the name, and the type when there is
// one), `pivote` the column expression, `valor` the aggregate; the total per row is the sum
// over its pivot values (`total` formats it). `desde` holds FROM and WHERE.
Recordset Cruzada(const QStringList& filas, const QStringList& encabezados, const QString& pivote,
                  const QString& valor, const QString& total, const QString& desde, const QVariantList& valores,
                  const QStringList& fijos = {}, const std::function<QString(const QString&)>& nombre = {})
{
    const QString particion = filas.join(QStringLiteral(", "));
    QStringList columnas;
    // The aliases c0 and c1 give Pivotar a column name to read even where the row column is an
    // expression, such as the CASE behind Tipo.
    for (int i = 0; i < filas.size(); ++i) columnas << QStringLiteral("%1 AS c%2").arg(filas[i]).arg(i);
    // The groups are formed per row and pivot value first; the window sum then adds those group
    // sums, so each record repeats the total of its row. A product with 3 units on day 05 and 4 on
    // day 12 gives two records, valor 3 and 4, both with total 7. Only `desde` may hold "?" marks:
    // the pivot expression is inserted three times, and a mark in it would upset the binding of
    // `valores`.
    Recordset datos = Conexion().Consultar(
        QStringLiteral("SELECT %1, %2 AS total, %3 AS pivote, %4 AS valor %5 GROUP BY %6, %3 ORDER BY %6, %3")
            .arg(columnas.join(QStringLiteral(", ")), total.arg(QStringLiteral("OVER (PARTITION BY %1)").arg(particion)),
                 pivote, valor, desde, particion),
        valores);
    QList<TablaCruzada::Columna> cols;
    for (int i = 0; i < filas.size(); ++i) cols.append({QStringLiteral("c%1").arg(i), encabezados[i]});
    cols.append({QStringLiteral("total"), QStringLiteral("total")});
    return TablaCruzada::Pivotar(datos, cols, QStringLiteral("pivote"), QStringLiteral("valor"), fijos, nombre);
}

// The six purchase and expense crosstabs. `clase`: 0 expenses, 1 purchases, 2 both (with
// the column Tipo); `valores` sums values formatted 'Standard', else quantities.
Recordset ComprasGastos(qint16 ano, qint16 mes, qint16 filtro, int clase, bool enValores)
{
    const auto [d1, d2] = Periodo(ano, mes);
    QString desde = QStringLiteral("FROM RVENT AS R ");
    QVariantList valores;
    // Joined only for a filter, so without one the purchases whose name is not in INVENTAR still
    // count.
    if (filtro > 0) desde += QStringLiteral("INNER JOIN INVENTAR AS I ON I.Nombre = R.NombreProducto ");
    desde += QStringLiteral("WHERE R.Concepto = 'Compras y Gastos' ");
    if (clase == 0) desde += QStringLiteral("AND R.CodigoC <> '%1' ").arg(QLatin1String(kCuentaCompras));
    if (clase == 1) desde += QStringLiteral("AND R.CodigoC = '%1' ").arg(QLatin1String(kCuentaCompras));
    desde += QStringLiteral("AND R.Fecha >= ? AND R.Fecha <= ? ");
    valores << d1 << d2;
    // The group is bound last because its mark comes after the two dates in the text.
    if (filtro > 0) {
        desde += QStringLiteral("AND I.Filtro = ? ");
        valores << int(filtro);
    }
    QStringList filas{QStringLiteral("R.NombreProducto")}, encabezados{QStringLiteral("NombreProducto")};
    // Tipo is a second row column, so a product booked both ways gets two rows, each with its own
    // total.
    if (clase == 2) {
        filas << QStringLiteral("CASE WHEN R.CodigoC <> '%1' THEN 'Gasto' ELSE 'Compra' END").arg(QLatin1String(kCuentaCompras));
        encabezados << QStringLiteral("Tipo");
    }
    const QString valor = enValores ? QStringLiteral("FORMAT(SUM(R.Valor), 'Standard')") : QStringLiteral("SUM(R.Cantidad)");
    // FORMAT returns text, so the adding has to be done inside it. The %1 is left open for
    // Cruzada, which puts the OVER clause there.
    const QString total = enValores ? QStringLiteral("FORMAT(SUM(SUM(R.Valor)) %1, 'Standard')")
                                    : QStringLiteral("SUM(SUM(R.Cantidad)) %1");
    // The columns are cut from the date as text, which relies on the "yyyy-MM-dd" form: from
    // "2024-03-07" position 9 gives the day "07" and position 6 the month "03".
    if (mes > 0)
        return Cruzada(filas, encabezados, QStringLiteral("substr(R.Fecha, 9, 2)"), valor, total, desde, valores);
    // The twelve fixed values keep a column for a month without lines. The heading comes from the
    // number: "03" becomes 3, then entry 2, "Mar"; a value outside the list keeps its own text.
    return Cruzada(filas, encabezados, QStringLiteral("substr(R.Fecha, 6, 2)"), valor, total, desde, valores,
                   {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                    QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
                    QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")},
                   [](const QString& m) { return Meses().value(m.toInt() - 1, m); });
}

Recordset VentasMes(qint16 mes, qint16 ano, const QString& negocio, bool enValores)
{
    // Periodo would read 0 as the whole year, and each day column would then add up the same day
    // of twelve months.
    if (mes < 1) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Mes o año no valido."));
    const auto [d1, d2] = Periodo(ano, mes);
    QString desde = QStringLiteral("FROM RVENT AS R WHERE R.Concepto = 'Ventas' AND R.Fecha >= ? AND R.Fecha <= ? ");
    QVariantList valores{d1, d2};
    // With a subquery instead of a join, a product listed twice in the catalogue does not double
    // its sales. Without a business line the catalogue is not consulted, so products missing from
    // it still show.
    if (!negocio.isEmpty()) {
        desde += QStringLiteral("AND R.NombreProducto IN (SELECT P.NombreProducto FROM PRODUCTOS AS P WHERE P.Negocio = ?) ");
        valores << negocio;
    }
    return Cruzada({QStringLiteral("R.NombreProducto")}, {QStringLiteral("NombreProducto")},
                   QStringLiteral("substr(R.Fecha, 9, 2)"),
                   enValores ? QStringLiteral("FORMAT(SUM(R.Valor), 'Standard')") : QStringLiteral("SUM(R.Cantidad)"),
                   enValores ? QStringLiteral("FORMAT(SUM(SUM(R.Valor)) %1, 'Standard')") : QStringLiteral("SUM(SUM(R.Cantidad)) %1"),
                   desde, valores);
}

}  // namespace

double DAO_Rvent::cantidad_vendida_desde(const QString& nombre, const QString& ufecha)
{
    const auto u = Fecha(ufecha);
    if (!u) return 0;
    // The brackets round the two concepts matter: AND binds tighter than OR, so without them the
    // "Ventas" rows of all dates and names would be added.
    return Suma(QStringLiteral("SELECT SUM(Cantidad) AS numero FROM RVENT WHERE (Concepto = 'Ventas' OR Concepto = "
                               "'Inventario Cortesia') AND Fecha > ? AND NombreProducto = ?"),
                {*u, nombre});
}

double DAO_Rvent::cantidad_comprada_desde(const QString& nombre, const QString& ufecha)
{
    const auto u = Fecha(ufecha);
    if (!u) return 0;
    return Suma(QStringLiteral("SELECT SUM(Cantidad) AS numero FROM RVENT WHERE Concepto = 'Compras y Gastos' "
                               "AND Fecha > ? AND Cantidad <> 0 AND NombreProducto = ?"),
                {*u, nombre});
}

double DAO_Rvent::CantidadProducidaDesde(const QString& nombre, const QString& ufecha)
{
    const auto u = Fecha(ufecha);
    if (!u) return 0;
    // The base date itself is included, unlike in the sold and bought sums: with a base of the
    // 10th, production of the 10th counts and its sales do not. "Inventario Cortesia" rows enter
    // both this sum and the sold one.
    return Suma(QStringLiteral("SELECT SUM(Cantidad) AS numero FROM RVENT WHERE (Concepto = 'Produccion' OR Concepto = "
                               "'Inventario Cortesia') AND Fecha >= ? AND NombreProducto = ?"),
                {*u, nombre});
}

Recordset DAO_Rvent::UnidadesVendidasProductoMes(qint16 mes, qint16 ano, const QString& negocio)
{
    return VentasMes(mes, ano, negocio, false);
}

Recordset DAO_Rvent::ValorVendidasProductoMes(qint16 mes, qint16 ano, const QString& negocio)
{
    return VentasMes(mes, ano, negocio, true);
}

Recordset DAO_Rvent::UnidadesVendidasProductoDia(QString& fecha, const QString& negocio)
{
    // Checked before `fecha` is overwritten, so a rejected text stays as the caller passed it.
    const QDate d = FechaORechazo(fecha);
    fecha = Utilidades::FechaSQL(d);
    QString desde = QStringLiteral("FROM CONGEN AS C INNER JOIN PRODUCTOS AS P ON P.NombreProducto = C.NombreProducto "
                                   "WHERE C.concepto = 'Ventas' AND C.fecha = ? ");
    QVariantList valores{d};
    if (!negocio.isEmpty()) {
        desde += QStringLiteral("AND P.Negocio = ? ");
        valores << negocio;
    }
    return Cruzada({QStringLiteral("C.NombreProducto")}, {QStringLiteral("NombreProducto")},
                   QStringLiteral("substr(C.hora, 1, 2) || ' Hrs'"), QStringLiteral("SUM(C.cantidad)"),
                   QStringLiteral("SUM(SUM(C.cantidad)) %1"), desde, valores);
}

// This member and the next five differ only in the class and in units or values; a change to the
// selection belongs in ComprasGastos, so that the six stay in step.
Recordset DAO_Rvent::getUnidadesGastosMes(qint16 ano, qint16 mes, qint16 filtro)
{
    return ComprasGastos(ano, mes, filtro, 0, false);
}
Recordset DAO_Rvent::getValorGastosMes(qint16 ano, qint16 mes, qint16 filtro)
{
    return ComprasGastos(ano, mes, filtro, 0, true);
}
Recordset DAO_Rvent::getUnidadesCompradasMes(qint16 ano, qint16 mes, qint16 filtro)
{
    return ComprasGastos(ano, mes, filtro, 1, false);
}
Recordset DAO_Rvent::getValorComprasMes(qint16 ano, qint16 mes, qint16 filtro)
{
    return ComprasGastos(ano, mes, filtro, 1, true);
}
Recordset DAO_Rvent::getUnidadesComprasGastosMes(qint16 ano, qint16 mes, qint16 filtro)
{
    return ComprasGastos(ano, mes, filtro, 2, false);
}
Recordset DAO_Rvent::getValorCompraGastosMes(qint16 ano, qint16 mes, qint16 filtro)
{
    return ComprasGastos(ano, mes, filtro, 2, true);
}

// One unit cost, the highest Costo among the product's rows, is applied to all units of the range,
// and quantities are added without their sign. With 4 units, a cost of 1000 and a SubTotal of
// 10000, VALOR is 2500, TOTAL COSTO 4000, UTILIDAD 6000 and % UTILIDAD 60 percent.
Recordset DAO_Rvent::TablaCostoUtilidad(const QString& fechaInicial, const QString& fechaFinal, qint16 /*filtro*/)
{
    // q: the units sold, venta: the sale. A product whose units or sale add to 0 keeps its
    // row with those cells (and the figures divided by them) empty, not a division error.
    return Conexion().Consultar(
        QStringLiteral(
            "SELECT CODIGO, Producto, NULLIF(q, 0) AS \"CANTIDAD VENTA\", FORMAT(costo, 'Currency') AS \"Costo Unitario\", "
            "FORMAT(venta / NULLIF(q, 0), 'Currency') AS VALOR, FORMAT(costo * q, 'Currency') AS \"TOTAL COSTO\", "
            "FORMAT(NULLIF(venta, 0), 'Currency') AS \"TOTAL VENTA\", FORMAT(venta - costo * q, 'Currency') AS UTILIDAD, "
            "FORMAT((venta - costo * q) / NULLIF(venta, 0), 'Percent') AS \"% UTILIDAD\" FROM ("
            "SELECT R.Codigo AS CODIGO, R.NombreProducto AS Producto, SUM(ABS(R.Cantidad)) AS q, MAX(R.Costo) AS costo, "
            "SUM(R.SubTotal) AS venta FROM RVENT AS R WHERE R.Concepto = 'Ventas' AND R.Fecha >= ? AND R.Fecha <= ? "
            "GROUP BY R.Codigo, R.NombreProducto) AS C ORDER BY CODIGO, Producto"),
        {FechaORechazo(fechaInicial), FechaORechazo(fechaFinal)});
}

Recordset DAO_Rvent::TablaCostoUtilidadEstiado(const QString& fechaInicial, const QString& fechaFinal)
{
    return Conexion().Consultar(Dialecto::CostoVentaEstimado(), {FechaORechazo(fechaInicial), FechaORechazo(fechaFinal)});
}

// The profit adds the cost side to the sale, so the formulas expect that side to be negative: with
// Cantidad 10, Costo -200 and SubTotal 5000, the average cost is 200, the total cost -2000 and the
// profit 3000.
Recordset DAO_Rvent::TablaCostoUtilidadAcompanamiento(const QString& fechaInicial, const QString& fechaFinal,
                                                      const QString& nombre)
{
    return Conexion().Consultar(
        QStringLiteral(
            "SELECT R.NombreProducto, SUM(R.Cantidad) AS Cantidad, "
            "FORMAT(-SUM(R.Costo * R.Cantidad) / SUM(R.Cantidad), 'Currency') AS \"Costo Promedio\", "
            "FORMAT(ABS(SUM(R.SubTotal) / SUM(R.Cantidad)), 'Currency') AS \"SUB TOTAL\", "
            "FORMAT(SUM(R.SubTotal), 'Currency') AS \"VENTA TOTAL\", FORMAT(SUM(R.Costo * R.Cantidad), 'Currency') AS \"COSTO TOTAL\", "
            "FORMAT(SUM(R.SubTotal + R.Costo * R.Cantidad), 'Currency') AS UTILIDAD FROM RVENT AS R "
            "WHERE R.Concepto = ? AND R.Fecha >= ? AND R.Fecha <= ? GROUP BY R.NombreProducto ORDER BY R.NombreProducto"),
        {QStringLiteral("Acompañamiento de ") + nombre, FechaORechazo(fechaInicial), FechaORechazo(fechaFinal)});
}

// The ledger lines are summed per name before the join; joined one by one they would repeat the
// history's rows and inflate CN and VAL. Grouping by L.iva and L.base as well does not split a
// product, because L has one row per name. A product without ledger lines keeps its row, with zero
// tax and base.
Recordset DAO_Rvent::ResumenVentas(qint16 mes, qint16 ano)
{
    if (mes < 1) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Mes o año no valido."));
    const auto [d1, d2] = Periodo(ano, mes);
    // The tax and the taxable base come from the product's sale lines of the month in the
    // movement ledger: the history's rows carry only the value and its subtotal.
    return Conexion().Consultar(
        QStringLiteral(
            "SELECT R.NombreProducto AS NOMBREPRODUCTO, SUM(R.Cantidad) AS CN, FORMAT(SUM(R.Valor), 'Currency') AS VAL, "
            "FORMAT(COALESCE(L.iva, 0), 'Currency') AS IMPUESTO, FORMAT(COALESCE(L.base, 0), 'Currency') AS TOTAL "
            "FROM RVENT AS R LEFT JOIN (SELECT C.NombreProducto AS nombre, SUM(C.ImpVr) AS iva, SUM(C.BImp) AS base "
            "FROM CONGEN AS C WHERE C.concepto = 'Ventas' AND C.fecha >= ? AND C.fecha <= ? GROUP BY C.NombreProducto) AS L "
            "ON L.nombre = R.NombreProducto WHERE R.Valor <> 0 AND R.Concepto = 'Ventas' AND R.Fecha >= ? AND R.Fecha <= ? "
            "GROUP BY R.NombreProducto, L.iva, L.base ORDER BY R.NombreProducto"),
        {d1, d2, d1, d2});
}

Recordset DAO_Rvent::Cortesias(const QString& mes, const QString& ano)
{
    try {
        if (!vb::IsNumeric(mes) || !vb::IsNumeric(ano)) return Recordset();
        const auto [d1, d2] = Periodo(vb::CInt(ano), vb::CInt(mes));
        // A month below 1 has to be refused here, since Periodo takes it as the whole year. A
        // month over 12 has already raised an error, which the catch turns into the same empty
        // Recordset.
        if (vb::CInt(mes) < 1) return Recordset();
        Recordset datos = Conexion().Consultar(
            QStringLiteral("SELECT NombreProducto AS nombre, Concepto AS concepto, SUM(ABS(Cantidad)) AS valor FROM RVENT "
                           "WHERE Concepto <> 'Ventas' AND Valor = 0 AND ISNUMERIC(Codigo) = 1 "
                           "AND NombreProducto <> 'Valor recibido ventas' AND NombreProducto <> 'Valor recibido propinas' "
                           "AND Fecha >= ? AND Fecha <= ? GROUP BY NombreProducto, Concepto ORDER BY NombreProducto"),
            {d1, d2});
        return TablaCruzada::Pivotar(datos, {{QStringLiteral("nombre"), QStringLiteral("nombre")}},
                                     QStringLiteral("concepto"), QStringLiteral("valor"));
    } catch (const std::exception&) {
        return Recordset();
    }
}
