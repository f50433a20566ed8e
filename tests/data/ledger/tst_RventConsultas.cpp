// The sales history's readers: quantities since a date, the monthly purchase and expense
// crosstabs (twelve month columns, the purchase/expense split), the daily sales crosstab,
// the estimated cost table and the month's sales summary with its tax and base.

#include <QtTest>

#include "ErrorOf.h"
#include "FixturaCierre.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/FuentesListas.h"
#include "data/ledger/DAO_Rvent.h"
#include "platform/vb/VB.h"

using namespace cierre;

namespace {

// Adds one row to the sales history. A caller that leaves out codigoC stores a null account, which
// the purchase and expense crosstabs treat as a case of its own. The default codigo "101" is the
// item that costoEstimadoYResumen() gives a cost to.
void Historia(TestDb& db, const QString& concepto, const QString& nombre, double cantidad, double valor,
              const QDate& fecha, const QVariant& codigoC = {}, double subtotal = 0, const QString& codigo = "101")
{
    db.exec(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Fecha, CodigoC, SubTotal, Codigo) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {concepto, nombre, cantidad, valor, fecha, codigoC, subtotal, codigo});
}

// Column names in recordset order. For a crosstab this matters as much as the figures, since the
// columns are built from the period or from the data.
QStringList Columnas(const ado::Recordset& rs)
{
    QStringList l;
    for (int i = 0; i < rs.FieldCount(); ++i) l << rs.Fields(i).Name();
    return l;
}

// Each row as "col=value" texts of the named columns.
QStringList Filas(ado::Recordset rs, const QStringList& campos)
{
    // Reads from the current position to the end, so ask for the rows of a recordset once. The
    // result holds the bare texts joined with "|", without the column names, and a cell without
    // data gives an empty text between two bars.
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (const QString& c : campos) f << rs.Fields(c).toString();
        l << f.join(QLatin1Char('|'));
    }
    return l;
}

// Account put on the purchases of these tests. Rows that carry it land in the purchase crosstabs,
// while the GAS row with its other account lands in the expenses.
const QString kCompras = QStringLiteral("143010001");

}  // namespace

class TestRventConsultas : public QObject {
    Q_OBJECT

private slots:
    void cantidadesDesde()
    {
        TestDb db;
        // Four quantities chosen so that the sums used below can be told apart: each expected
        // result fits one combination of rows.
        Historia(db, QStringLiteral("Ventas"), QStringLiteral("PAPA"), 1.25, 0, QDate(2026, 3, 1));
        Historia(db, QStringLiteral("Inventario Cortesia"), QStringLiteral("PAPA"), 0.5, 0, QDate(2026, 3, 2));
        Historia(db, QStringLiteral("Produccion"), QStringLiteral("PAPA"), 4, 0, QDate(2026, 3, 1));
        Historia(db, QStringLiteral("Compras y Gastos"), QStringLiteral("PAPA"), 3, 9000, QDate(2026, 3, 2));
        DAO_Rvent r;
        // 1.25 sold + 0.5 given as a courtesy. The production and purchase rows of the same
        // product stay out.
        QCOMPARE(r.cantidad_vendida_desde(QStringLiteral("PAPA"), QStringLiteral("28/02/2026")), 1.75);
        QCOMPARE(r.cantidad_vendida_desde(QStringLiteral("PAPA"), QStringLiteral("01/03/2026")), 0.5);  // after the day
        // 4 produced + 0.5 of the courtesy row = 4.5. The 1.25 sold on 1 March is not part of it,
        // although the start day itself counts here.
        QCOMPARE(r.CantidadProducidaDesde(QStringLiteral("PAPA"), QStringLiteral("01/03/2026")), 4.5);  // on and after
        QCOMPARE(r.cantidad_comprada_desde(QStringLiteral("PAPA"), QStringLiteral("01/03/2026")), 3.0);
        QCOMPARE(r.cantidad_comprada_desde(QStringLiteral("YUCA"), QStringLiteral("01/03/2026")), 0.0);
        // A text that is no date gives 0 and no error, unlike the month check of
        // getValorComprasMes() in the next test.
        QCOMPARE(r.cantidad_vendida_desde(QStringLiteral("PAPA"), QStringLiteral("no")), 0.0);
    }

    // With no month the crosstab has the twelve month columns even for one month of data;
    // rows without an account are neither purchases nor expenses but count as "Compra".
    void comprasGastosPorMes()
    {
        TestDb db;
        // Two March purchases of PAPA, one expense, one row without an account, and a purchase of
        // the year before that must not reach any 2026 total.
        Historia(db, QStringLiteral("Compras y Gastos"), QStringLiteral("PAPA"), 3, 9000, QDate(2026, 3, 2), kCompras);
        Historia(db, QStringLiteral("Compras y Gastos"), QStringLiteral("PAPA"), 2, 6000, QDate(2026, 3, 20), kCompras);
        Historia(db, QStringLiteral("Compras y Gastos"), QStringLiteral("GAS"), 1, 50000, QDate(2026, 3, 5),
                 QStringLiteral("513505"));
        Historia(db, QStringLiteral("Compras y Gastos"), QStringLiteral("HIELO"), 4, 800, QDate(2026, 3, 5));
        Historia(db, QStringLiteral("Compras y Gastos"), QStringLiteral("PAPA"), 9, 1, QDate(2025, 3, 5), kCompras);
        DAO_Rvent r;

        // Month 0 asks for the whole year and the last 0 for no filter.
        ado::Recordset anual = r.getValorComprasMes(2026, 0, 0);
        QCOMPARE(Columnas(anual), (QStringList{"NombreProducto", "total", "Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul",
                                               "Ago", "Sep", "Oct", "Nov", "Dic"}));
        // 9000 + 6000 = 15.000,00 in March and an empty cell, not a zero, in February. GAS and
        // HIELO are missing because neither has a purchase account.
        QCOMPARE(Filas(anual, {"NombreProducto", "Feb", "Mar"}), (QStringList{"PAPA||15.000,00"}));

        // With a month given, the columns are days: 3 units on the 2nd and 2 on the 20th, 5 in
        // total.
        QCOMPARE(Filas(r.getUnidadesCompradasMes(2026, 3, 0), {"NombreProducto", "total", "02", "20"}),
                 (QStringList{"PAPA|5|3|2"}));
        QCOMPARE(Filas(r.getUnidadesGastosMes(2026, 3, 0), {"NombreProducto", "total"}), (QStringList{"GAS|1"}));
        // The combined table keeps all three products. HIELO, left out of both separate tables for
        // want of an account, appears here as "Compra".
        QCOMPARE(Filas(r.getUnidadesComprasGastosMes(2026, 3, 0), {"NombreProducto", "Tipo", "total"}),
                 (QStringList{"GAS|Gasto|1", "HIELO|Compra|4", "PAPA|Compra|5"}));

        // The third argument is matched with the Filtro of the item in INVENTAR, so GAS is found
        // with 2 and gone with 3.
        db.exec(QStringLiteral("INSERT INTO INVENTAR (Nombre, Filtro) VALUES ('GAS', 2)"));
        QCOMPARE(Filas(r.getUnidadesGastosMes(2026, 3, 2), {"NombreProducto"}), (QStringList{"GAS"}));
        QCOMPARE(Filas(r.getUnidadesGastosMes(2026, 3, 3), {"NombreProducto"}), QStringList());
        // 0 is accepted as "no month", but 13 is refused with a type mismatch.
        QCOMPARE(errorOf([&] { r.getValorComprasMes(2026, 13, 0); }), int(vb::ErrTypeMismatch));
    }

    void ventasPorDia()
    {
        TestDb db;
        Historia(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 2, 18000, QDate(2026, 3, 1));
        Historia(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 1, 9000, QDate(2026, 3, 14));
        Historia(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 7, 9000, QDate(2026, 4, 1));
        // Month first and year second, the reverse of the purchase readers above; swapping two
        // integers would compile without complaint.
        ado::Recordset rs = DAO_Rvent().UnidadesVendidasProductoMes(3, 2026, QString());
        // Day columns exist just for the days with sales, the 1st and the 14th. The row of 1 April
        // adds neither a column nor its 7 units to the total of 3.
        QCOMPARE(Columnas(rs), (QStringList{"NombreProducto", "total", "01", "14"}));
        QCOMPARE(Filas(rs, {"total", "01", "14"}), (QStringList{"3|2|1"}));
    }

    // The foundation's crosstab fillers reach the history once the class registers them:
    // units bought per day of a month, units sold per hour of a closed day (a date value).
    void fuentesDeLasListas()
    {
        TestDb db;
        Historia(db, QStringLiteral("Compras y Gastos"), QStringLiteral("PAPA"), 3, 9000, QDate(2026, 3, 2), kCompras);
        // The sale by hour is filtered through the Negocio of the product. SOPA belongs to COCINA,
        // so the request for BAR at the end finds nothing.
        db.exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Negocio) VALUES ('1', 'SOPA', 'COCINA')"));
        db.exec(QStringLiteral("INSERT INTO CONGEN (concepto, NombreProducto, cantidad, fecha, hora) "
                               "VALUES ('Ventas', 'SOPA', 2, ?, '13:10:00')"),
                {QDate(2026, 3, 2)});
        // Has to come before the FuentesListas calls, which reach the sales history through the
        // functions registered here.
        DAO_Rvent::RegistrarServicios();
        QCOMPARE(Filas(FuentesListas::unidadesCompradasMes(2026, 3, QStringLiteral("0")), {"NombreProducto", "02"}),
                 (QStringList{"PAPA|3"}));
        // The sale at 13:10 falls in the column "13 Hrs". The date is given as a QDate here and as
        // dd/MM/yyyy text in the next call, and both forms must be accepted.
        QCOMPARE(Filas(FuentesListas::unidadesVendidasProductoDia(QDate(2026, 3, 2), QString()), {"NombreProducto", "13 Hrs"}),
                 (QStringList{"SOPA|2"}));
        QCOMPARE(Filas(FuentesListas::unidadesVendidasProductoDia(QStringLiteral("02/03/2026"), QStringLiteral("BAR")),
                       {"NombreProducto"}),
                 QStringList());
    }

    // The estimated cost comes from the product's item; the month's summary takes its tax
    // and base from the ledger's sale lines, not the subtotal twice.
    void costoEstimadoYResumen()
    {
        TestDb db;
        // Just item 101 has an estimated cost. JUGO, sold under code 102, has none and must still
        // be listed.
        db.exec(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, CostoEstimado) VALUES ('101', 'SOPA', 2000)"));
        Historia(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 3, 32400, QDate(2026, 3, 1), {}, 30000);
        Historia(db, QStringLiteral("Ventas"), QStringLiteral("JUGO"), 1, 5000, QDate(2026, 3, 1), {}, 5000,
                 QStringLiteral("102"));
        ado::Recordset rs = DAO_Rvent().TablaCostoUtilidadEstiado(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
        // SOPA: 3 x 2000 = 6000 cost against the subtotal of 30000, not the 32400 with tax, so
        // 24000 profit. JUGO costs 0 and its whole 5000 is profit.
        QCOMPARE(Filas(rs, {"CODIGO", "Producto", "CANTIDAD VENTA", "TOTAL COSTO", "TOTAL VENTA", "UTILIDAD"}),
                 (QStringList{"101|SOPA|3|$ 6.000,00|$ 30.000,00|$ 24.000,00", "102|JUGO|1|$ 0,00|$ 5.000,00|$ 5.000,00"}));

        // Two ledger lines for SOPA, with tax 800 + 1600 = 2400 and base 10000 + 20000 = 30000. No
        // quantity is given and JUGO gets no line.
        db.exec(QStringLiteral("INSERT INTO CONGEN (concepto, NombreProducto, fecha, Valor, BImp, ImpVr) "
                               "VALUES ('Ventas', 'SOPA', ?, 10800, 10000, 800), ('Ventas', 'SOPA', ?, 21600, 20000, 1600)"),
                {QDate(2026, 3, 1), QDate(2026, 3, 2)});
        // The quantity 3 comes from the history, tax and total from the ledger lines. JUGO has
        // 5000 in the history but no ledger line, so both of its amounts are 0.
        QCOMPARE(Filas(DAO_Rvent().ResumenVentas(3, 2026), {"NOMBREPRODUCTO", "CN", "IMPUESTO", "TOTAL"}),
                 (QStringList{"JUGO|1|$ 0,00|$ 0,00", "SOPA|3|$ 2.400,00|$ 30.000,00"}));
    }
};

// Registers the class with the shared test runner, beside the other test classes; the generated
// .moc must be included after the class it belongs to.
TEBRIN_TEST(TestRventConsultas)
#include "tst_RventConsultas.moc"
