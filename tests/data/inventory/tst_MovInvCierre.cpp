// The movement store's bulk work for the daily close: purchases posted with their unit
// cost (and the parent supply's, or the lost parent repaired), cost fill of the day's
// rows, the day archived with the 60-day pruning, courtesy consumption re-posted.

#include <QtTest>

#include "FilasEscritas.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_InusmosVendidos.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

// Checks the daily close by seeding tables, calling DAO_MovInv and reading the resulting rows back
// as text. Tests of dated work create a TestDb first and a DiaCierre after it, because the store
// takes the day and the user from globals, not from arguments. DiaCierre sets those globals and
// its destructor blanks them, so a failed check that leaves a test early still leaves no date or
// cashier behind. Movimiento seeds the open day's table or the history, and Filas turns a query
// into the strings that the tests compare.
struct DiaCierre {
    explicit DiaCierre(const QDate& d = QDate(2026, 3, 15))
    {
        FijarFechaTrabajo(d);
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("CAJERA"));
    }
    ~DiaCierre()
    {
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        gUsuario = clsUsuario();
    }
};

// Joins the columns of each record with '|' and keeps the query's order, so callers need an ORDER
// BY whenever position matters. A null column comes out as empty text, and a query without records
// gives an empty list.
QStringList Filas(const QString& sql)
{
    QStringList r;
    Recordset rs = Conexion().Consultar(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList c;
        for (int i = 0; i < rs.FieldCount(); ++i) c << rs.Fields(i).Value().toString();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// The table name is pasted into the SQL because a name can't be bound as a parameter; the values
// are bound. The same helper can therefore fill movinvhoy, the open day, and movinv, the history.
void Movimiento(TestDb& db, const QString& tabla, const QString& codigo, const QDate& fecha, double cantidad,
                double costo)
{
    db.exec(QStringLiteral("INSERT INTO %1 (Codigo, Nombre, Concepto, Fecha, Cantidad, Costo) VALUES (?, "
                           "'N', 'Compra', ?, ?, ?)")
                .arg(tabla),
            {codigo, fecha, cantidad, costo});
}

}  // namespace

class TestMovInvCierre : public QObject {
    Q_OBJECT

private slots:
    // Each case buys supply 10000002 for a total of 30 and varies its parent, its count group and
    // the quantity. padreDespues is the parent expected on the supply afterwards, which differs
    // from padre in the lost parent case alone.
    void compra_data()
    {
        QTest::addColumn<QString>("padre");
        QTest::addColumn<int>("inventario");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<QStringList>("movimientos");
        QTest::addColumn<QString>("padreDespues");
        const QString d = QStringLiteral("Compra Insumos 15/03/2026");
        // The sign of the quantity is dropped and the total becomes a unit cost: -3 for 30 is
        // stored as 3 at 10.
        const QStringList propia{"10000002|ACEITE|Compra|2|3|10|" + d};
        QTest::newRow("su propio padre") << "10000002" << 0 << -3.0 << propia << "10000002";
        QTest::newRow("con grupo de conteo") << "10000003" << 1 << -3.0 << propia << "10000003";
        // With count group 0 and another supply as parent, a second row is posted to the parent.
        // Its quantity is scaled by the supply's 0.5, so 3 bought become 1.5, and its detail names
        // the supply bought. The case above has the same parent but count group 1, and posts its
        // own row alone.
        QTest::newRow("con padre")
            << "10000003" << 0 << -3.0
            << QStringList({propia.first(), "10000003|ACEITE GALON|Compra|2|1.5|5|Compra ACEITE 15/03/2026"})
            << "10000003";
        // No supply 10000009 exists, so the supply becomes its own parent and no parent row is
        // posted. The quantity is positive here, which gives the same row as -3.
        QTest::newRow("padre perdido") << "10000009" << 0 << 3.0 << propia << "10000002";
        // A quantity of 0 has no unit cost to divide out: no row is written and the parent stays.
        QTest::newRow("sin cantidad") << "10000002" << 0 << 0.0 << QStringList() << "10000002";
    }
    void compra()
    {
        QFETCH(QString, padre);
        QFETCH(int, inventario);
        QFETCH(double, cantidad);
        TestDb db;
        DiaCierre dia;
        fixtura::insumo(db, QStringLiteral("10000002"), QStringLiteral("ACEITE"), 0.5, 0, inventario,
                        QStringLiteral("GRAMOS"), QStringLiteral("Materia Prima"), padre);
        fixtura::insumo(db, QStringLiteral("10000003"), QStringLiteral("ACEITE GALON"));
        DAO_MovInv m;
        m.setCompra(QStringLiteral("10000002"), cantidad, 30);
        m.setCompra(QStringLiteral("99999998"), 1, 30);  // no such supply: nothing
        QTEST(Filas(QStringLiteral("SELECT Codigo, Nombre, Concepto, Item, Cantidad, Costo, Detalle FROM "
                                   "movinvhoy ORDER BY ID")),
              "movimientos");
        QTEST(Filas(QStringLiteral("SELECT Padre FROM INSUMOS WHERE Codigo = '10000002'")).value(0),
              "padreDespues");
    }

    // Rows are checked in the order inserted. The first has no cost and gets its quantity without
    // sign times the supply's cost, 4 x 3 = 12. The second keeps the 2.5 it already had, the third
    // belongs to the day before, and the fourth has no supply to take a cost from.
    void costosDelDia()
    {
        TestDb db;
        DiaCierre dia;
        fixtura::insumo(db, QStringLiteral("10000002"), QStringLiteral("ACEITE"), 1, 3);
        Movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("10000002"), gFechaTrabajo, -4, 0);
        Movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("10000002"), gFechaTrabajo, 2, 2.5);
        Movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("10000002"), gFechaTrabajo.addDays(-1), 2,
                   0);
        Movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("77777777"), gFechaTrabajo, 2, 0);
        DAO_MovInv().ActualizaCostos();
        QCOMPARE(Filas(QStringLiteral("SELECT Costo FROM movinvhoy ORDER BY ID")),
                 QStringList({"12", "2.5", "0", "0"}));
    }

    // Counting back 60 days from 2 March 2017 gives 1 January, which is kept; 31 December, one day
    // older, is pruned. Both rows of the open day move to the history whatever their sign, and
    // movinvhoy ends empty.
    void archivoYPoda()
    {
        TestDb db;
        DiaCierre dia(QDate(2017, 3, 2));
        Movimiento(db, QStringLiteral("movinv"), QStringLiteral("1"), QDate(2017, 1, 1), 1, 0);
        Movimiento(db, QStringLiteral("movinv"), QStringLiteral("2"), QDate(2016, 12, 31), 1, 0);
        Movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("3"), QDate(2017, 3, 2), 1, 0);
        Movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("4"), QDate(2017, 3, 2), -1, 0);
        DAO_MovInv().setHistoricos();
        QCOMPARE(Filas(QStringLiteral("SELECT Codigo, Fecha FROM movinv ORDER BY Codigo")),
                 QStringList({"1|2017-01-01", "3|2017-03-02", "4|2017-03-02"}));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM movinvhoy")), QStringList({"0"}));
    }

    void archivoTodoONada()
    {
        TestDb db;
        DiaCierre dia(QDate(2017, 3, 2));
        // This row is past the 60 days on purpose: the trigger fires per deleted row, so without
        // something to prune nothing would fail. The row of the open day must then be back in
        // movinvhoy and absent from movinv.
        Movimiento(db, QStringLiteral("movinv"), QStringLiteral("2"), QDate(2016, 12, 31), 1, 0);
        Movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("3"), QDate(2017, 3, 2), 1, 0);
        // The pruning, the last statement, fails.
        db.exec(QStringLiteral(
            "CREATE TRIGGER falla BEFORE DELETE ON movinv BEGIN SELECT RAISE(ABORT, 'falla'); END"));
        QVERIFY_THROWS_EXCEPTION(vb::Error, DAO_MovInv().setHistoricos());
        QCOMPARE(Filas(QStringLiteral("SELECT Codigo FROM movinv")), QStringList({"2"}));
        QCOMPARE(Filas(QStringLiteral("SELECT Codigo FROM movinvhoy")), QStringList({"3"}));
    }

    // The sale finds its supply by product name: SOPA gets code 101 written into RVENT, the plain
    // sale is skipped, and a courtesy without a matching supply keeps a null code. Two servings
    // post 2 of SOPA and 2 x 0.25 = 0.5 of its ingredient. Both rows carry the date of the sale,
    // 14 March, not the work date.
    void cortesiasRepostadas()
    {
        TestDb db;
        DiaCierre dia;
        fixtura::insumo(db, QStringLiteral("101"), QStringLiteral("SOPA"));
        fixtura::linea(db, QStringLiteral("101"), QStringLiteral("10000001"), 0.25);
        db.exec(QStringLiteral(
            "INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Fecha) VALUES "
            "('Inventario Cortesia', 'SOPA', 2, '2026-03-14'), ('Ventas', 'SOPA', 9, '2026-03-14'), "
            "('Cortesia', 'SIN INSUMO', 1, '2026-03-14')"));
        DAO_MovInv().correccionCortesias();
        QCOMPARE(Filas(QStringLiteral("SELECT Concepto, COALESCE(Codigo, '-') FROM RVENT ORDER BY Id")),
                 QStringList({"Inventario Cortesia|101", "Ventas|-", "Cortesia|-"}));
        QCOMPARE(
            Filas(QStringLiteral("SELECT Codigo, Nombre, Concepto, Item, Cantidad, Detalle, Fecha FROM "
                                 "movinvhoy ORDER BY ID")),
            QStringList(
                {"101|SOPA|Producto Vendido Inventario Cortesia|5|2|Producto Vendido 14/03/2026|2026-03-14",
                 "10000001|I10000001|Producto Preparado Inventario Cortesia|5|0.5|Insumo de SOPA 15/03/2026|"
                 "2026-03-14"}));
    }

    // Pins that add() writes no row at all, so a change that makes it store something shows up
    // here.
    void insumosVendidosNoEscribe()
    {
        TestDb db;
        QCOMPARE(FilasEscritas([] { DAO_InusmosVendidos().add(1, QStringLiteral("101"), 2.0f, QStringLiteral("PAPAS")); }),
                 0);
    }
};

TEBRIN_TEST(TestMovInvCierre)
#include "tst_MovInvCierre.moc"
