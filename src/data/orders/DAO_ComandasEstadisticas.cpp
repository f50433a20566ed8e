// Order store: statistics of the open business day for the performance and sales
// dialogs, and the day's tips shared among the waiters.
#include "DAO_Comandas.h"

#include "foundation/TablaCruzada.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

#include <QMap>
#include <QHash>
#include <algorithm>
#include <cmath>

// Counts units sold per product and waiter, then turns the waiters into columns. The window sum
// repeats the product's total on each of its rows: Ana 3 and Luis 2 both carry TOTAL 5, which lets
// TOTAL act as a row heading beside the name. An empty Negocio takes in all areas.
Recordset DAO_Comandas::ProductosMeseros(const QString& Negocio)
{
    QString sql = QStringLiteral(
        "SELECT NombreProducto AS NOMBREPRODUCTO, SUM(SUM(Cantidad)) OVER (PARTITION BY NombreProducto) AS TOTAL, "
        "Nick, SUM(Cantidad) AS NUMERO FROM COMANDAS WHERE Concepto = 'Ventas' ");
    QVariantList valores;
    if (!Negocio.isEmpty()) {
        sql += QStringLiteral("AND Negocio = ? ");
        valores << Negocio;
    }
    sql += QStringLiteral("GROUP BY NombreProducto, Nick ORDER BY NombreProducto, Nick");
    return TablaCruzada::Pivotar(Conexion().Consultar(sql, valores),
                                 {{QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("NOMBREPRODUCTO")},
                                  {QStringLiteral("TOTAL"), QStringLiteral("TOTAL")}},
                                 QStringLiteral("Nick"), QStringLiteral("NUMERO"));
}

// Sums cash receipts per waiter and product, with one column per value of Detalle. ABS is applied
// to each row before adding, so -5000 and 2000 count as 7000 and do not cancel out. The two
// heading columns come out as nombreProducto and mesero.
Recordset DAO_Comandas::getVentaCajeroRs()
{
    Recordset datos = Conexion().Consultar(QStringLiteral(
        "SELECT NombreProducto, Mesero, Detalle, SUM(ABS(Valor)) AS VALOR FROM COMANDAS "
        "WHERE Concepto = 'Caja Recibido' AND Valor <> 0 GROUP BY Mesero, NombreProducto, Detalle "
        "ORDER BY Mesero, NombreProducto"));
    return TablaCruzada::Pivotar(datos,
                                 {{QStringLiteral("NombreProducto"), QStringLiteral("nombreProducto")},
                                  {QStringLiteral("Mesero"), QStringLiteral("mesero")}},
                                 QStringLiteral("Detalle"), QStringLiteral("VALOR"));
}

// Totals receipts by zone, reaching the zone through the table. Here ABS is applied after the sum,
// so -5000 and 2000 give 3000. The inner joins leave out receipts whose table or zone has no
// match, and VALOR is already formatted as currency text, not fit for further arithmetic.
Recordset DAO_Comandas::getVentaAreaRs()
{
    // Zone ids are stored as text and the tables' zones as numbers: compared as numbers.
    return Conexion().Consultar(QStringLiteral(
        "SELECT Z.Nombre, C.NombreProducto, C.Detalle, format(ABS(SUM(C.Valor)), 'currency') AS VALOR "
        "FROM COMANDAS AS C INNER JOIN MESAS AS M ON M.IdMesa = C.IdMesa "
        "INNER JOIN ZONAS AS Z ON M.Zona = CASE WHEN ISNUMERIC(Z.Id) THEN CDBL(Z.Id) END "
        "WHERE C.Concepto = 'Caja Recibido' AND C.Valor <> 0 "
        "GROUP BY Z.Nombre, C.NombreProducto, C.Detalle ORDER BY Z.Nombre, C.NombreProducto, C.Detalle"));
}

// The payment row's Ok is matched to the Vr of the payment-method entries in XX0100. Two such
// entries with the same Vr would list the payment twice.
Recordset DAO_Comandas::getListaMediosPagoRs()
{
    return Conexion().Consultar(QStringLiteral(
        "SELECT * FROM COMANDAS AS C INNER JOIN XX0100 AS X ON C.Ok = X.Vr "
        "WHERE C.Concepto = 'Caja Recibido' AND X.Nombre LIKE 'Medios de Pago%' ORDER BY C.Detalle, C.IdFactura"));
}

// Lines with Tdc at 0 or below are left out, so they don't drag down the minimum and the average.
// Multiplying by 1.0 keeps the fraction: times of 7 and 8 average 7.5. The single quotes are part
// of the two column names, and a reader must include them.
Recordset DAO_Comandas::getTiemposServicioRs()
{
    return Conexion().Consultar(QStringLiteral(
        "SELECT NombreProducto AS NOMBREPRODUCTO, MAX(Tdc) AS \"'TIEMPO MAXIMO'\", MIN(Tdc) AS \"'TIEMPO MINIMO'\", "
        "SUM(Tdc) * 1.0 / COUNT(*) AS PROMEDIO, COUNT(*) AS DATOS FROM COMANDAS "
        "WHERE Concepto = 'Ventas' AND Tdc > 0 GROUP BY NombreProducto ORDER BY NombreProducto"));
}

// Lists sales line by line from CONGEN for the date range and adds the open day's lines from
// COMANDAS when that day is the first or last of the range.
Recordset DAO_Comandas::getRendimientoEstilistaRs(const QString& fInicial, const QString& fFinal)
{
    const QDate desde = Utilidades::FechaValor(fInicial);
    const QDate hasta = Utilidades::FechaValor(fFinal);
    const QDate hoy = FechaNegocio();
    // Shared by all the SELECTs of the union so that their columns line up. A line's base plus tax
    // lands in EFECTIVO or TARJETA according to Especie, with 0 in the other; a NULL Especie gives
    // 0 in both.
    const QString columnas = QStringLiteral(
        "C.IdComanda AS IDCOMANDA, C.Mesero AS MESERO, C.NombreProducto AS NOMBREPRODUCTO, C.Cantidad AS CNT, "
        "CASE WHEN C.Especie = 'Efectivo' THEN C.BImp + C.ImpVr ELSE 0 END AS EFECTIVO, "
        "CASE WHEN C.Especie <> 'Efectivo' THEN C.BImp + C.ImpVr ELSE 0 END AS TARJETA, ");
    QString sql = QStringLiteral("SELECT ") + columnas +
                  QStringLiteral("C.Fecha AS FECHA, 0 AS DESCUENTO FROM CONGEN AS C "
                                 "WHERE C.Concepto = 'Ventas' AND C.Fecha BETWEEN ? AND ?");
    QVariantList valores{desde, hasta};
    if (hoy.isValid() && (hoy == desde || hoy == hasta)) {
        // The open day is split in two halves that can't overlap: lines with accompaniments, whose
        // costs are added up, and lines without any. Costs of 500 and 300 on one line give a
        // single row with DESCUENTO 800. UNION ALL is needed because plain UNION would merge
        // identical rows.
        sql += QStringLiteral(" UNION ALL SELECT ") + columnas +
               QStringLiteral("? AS FECHA, SUM(A.Costo) AS DESCUENTO FROM COMANDAS AS C "
                              "INNER JOIN ACOMPANAMIENTOS AS A ON A.IdComanda = C.IdComanda "
                              "WHERE C.Concepto = 'Ventas' GROUP BY C.IdComanda, C.Mesero, C.NombreProducto, "
                              "C.Cantidad, C.Especie, C.BImp, C.ImpVr") +
               QStringLiteral(" UNION ALL SELECT ") + columnas +
               QStringLiteral("? AS FECHA, 0 AS DESCUENTO FROM COMANDAS AS C WHERE C.Concepto = 'Ventas' "
                              "AND NOT EXISTS (SELECT 1 FROM ACOMPANAMIENTOS AS A WHERE A.IdComanda = C.IdComanda)");
        // One date for each of the two added SELECTs, in the order of their placeholders, after
        // the two range limits.
        valores << hoy << hoy;
    }
    sql += QStringLiteral(" ORDER BY MESERO, IDCOMANDA");
    return Conexion().Consultar(sql, valores);
}

// RepartirPropinas reads both recordsets by position, so the column order here is a contract:
// invoice, waiter, area and sales in the first, invoice and tip in the second. The empty last
// argument leaves sales without an area under an empty area name.
Recordset DAO_Comandas::getPropinasMeseros()
{
    return RepartirPropinas(
        Conexion().Consultar(QStringLiteral(
            "SELECT IdFactura, Mesero, Negocio, SUM(Valor) AS VENTA FROM COMANDAS WHERE Concepto = 'Ventas' "
            "GROUP BY IdFactura, Mesero, Negocio ORDER BY IdFactura, Mesero, Negocio")),
        Conexion().Consultar(QStringLiteral(
            "SELECT IdFactura, Valor FROM COMANDAS WHERE NombreProducto = 'Valor recibido propinas' ORDER BY IdComanda")),
        QString());
}

// Shares each invoice's tips among its waiters by what they sold. With sales of 60000 by Ana and
// 40000 by Luis, a tip of 10000 gives them 6000 and 4000. Both recordsets are read from their
// current row to the end, so they must arrive at their first row.
Recordset DAO_Comandas::RepartirPropinas(Recordset ventas, Recordset propinas, const QString& sinNegocio)
{
    // Sales of each waiter in each area on each invoice, and the invoice's sales.
    struct Parte {
        QString mesero;
        QString negocio;
        double venta;
    };
    QHash<QString, QList<Parte>> partes;
    QHash<QString, double> ventaFactura;
    for (; !ventas.Eof(); ventas.MoveNext()) {
        const QString factura = ventas.Fields(0).toString();
        const double venta = ventas.Fields(3).Value().toDouble();
        QString negocio = ventas.Fields(2).toString();
        if (negocio.isEmpty())
            negocio = sinNegocio;
        partes[factura].append({ventas.Fields(1).toString(), negocio, venta});
        ventaFactura[factura] += venta;
    }

    // Each tip row split in proportion; an invoice whose sales add up to 0 (in minor
    // units) has no proportion to split by and shares nothing. Shares are absolute.
    const double unidades = gFacturacionDecimales ? 100.0 : 1.0;
    // Key of a share, compared without regard to case: "Ana" and "ANA" in the same area build up
    // one entry, which keeps the spelling met first.
    struct Clave {
        QString mesero;
        QString negocio;
        bool operator<(const Clave& o) const
        {
            const int m = QString::compare(mesero, o.mesero, Qt::CaseInsensitive);
            return m != 0 ? m < 0 : QString::compare(negocio, o.negocio, Qt::CaseInsensitive) < 0;
        }
    };
    QMap<Clave, double> reparto;
    for (; !propinas.Eof(); propinas.MoveNext()) {
        const QString factura = propinas.Fields(0).toString();
        const double total = ventaFactura.value(factura);
        // Also covers a tip whose invoice has no sales rows, since value() returns 0 for a missing
        // key, and so keeps the division below from dividing by zero.
        if (std::llround(total * unidades) == 0)
            continue;
        const double propina = propinas.Fields(1).Value().toDouble();
        for (const Parte& p : partes.value(factura))
            reparto[{p.mesero, p.negocio}] += std::fabs(propina * p.venta / total);
    }

    // An in-memory recordset. Its fields must be appended before Open, and the loop below fills
    // them by index in this order.
    Recordset datos = Recordset::New();
    datos.AppendField(QStringLiteral("MESERO"), ado::adVarWChar, 200);
    datos.AppendField(QStringLiteral("TOTAL PROPINA"), ado::adVarWChar, 50);
    datos.AppendField(QStringLiteral("NEGOCIO"), ado::adVarWChar, 200);
    datos.AppendField(QStringLiteral("PROPINA"), ado::adVarWChar, 50);
    datos.Open();
    // Totals are added up from the numbers first, because every row written next carries the
    // waiter's full total and the amounts become text there. The upper-case key joins spellings
    // that differ between areas: 6000 in one area and 2000 in another put 8000 on both rows.
    QHash<QString, double> totalMesero;
    for (auto i = reparto.cbegin(); i != reparto.cend(); ++i)
        totalMesero[i.key().mesero.toUpper()] += i.value();
    for (auto i = reparto.cbegin(); i != reparto.cend(); ++i) {
        datos.AddNew();
        datos.Fields(0).setValue(i.key().mesero);
        datos.Fields(1).setValue(vb::Format(totalMesero.value(i.key().mesero.toUpper()), QStringLiteral("currency")));
        datos.Fields(2).setValue(i.key().negocio);
        datos.Fields(3).setValue(vb::Format(i.value(), QStringLiteral("currency")));
        datos.Update();
    }
    // The cursor is on the last row added, so it goes back to the start for the pivot. ADO raises
    // an error on MoveFirst without rows, hence the check.
    if (datos.RecordCount() > 0)
        datos.MoveFirst();
    return TablaCruzada::Pivotar(datos,
                                 {{QStringLiteral("MESERO"), QStringLiteral("MESERO")},
                                  {QStringLiteral("TOTAL PROPINA"), QStringLiteral("TOTAL PROPINA")}},
                                 QStringLiteral("NEGOCIO"), QStringLiteral("PROPINA"));
}

Recordset DAO_Comandas::getRegistrosRs()
{
    return Conexion().Consultar(QStringLiteral("SELECT * FROM COMANDAS ORDER BY IdComanda"));
}
