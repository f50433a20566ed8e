// Expense and count items, the supply and purchase lists, the traceability and
// inconsistency checks, the kardex of a supply and the theoretical consumption.

#include <QtTest>

#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "platform/grid/FlexGrid.h"
#include "platform/vb/VB.h"
#include "data/ledger/DAO_Rvent.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

// The open business day. Most movements are dated back from it, and the tests that use literal
// dates stay on or before it.
const QDate kDia(2026, 3, 14);

// Sets the global business day for one test and puts the globals back on destruction. The
// destructor matters because a failing QCOMPARE returns from the test at once, so resets written
// at its end would be skipped. Declare it after the TestDb, which it writes to.
struct Dia {
    explicit Dia(TestDb& db)
    {
        // The day is held twice, as a date and as dd/MM/yyyy text; both must name the same day,
        // and the kardex tests pass the text form.
        gFechaTrabajo = kDia;
        gFechaTrabajoTexto = kDia.toString(QStringLiteral("dd/MM/yyyy"));
        // An UPDATE adds nothing, so this relies on the control row being in the new database
        // already.
        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"), {kDia});
    }
    ~Dia()
    {
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        gModoFuncionamiento = 0;
        gManejoInventarioSinPresentaciones = false;
        // These are static members, so anything a test registers there would outlive its database
        // and reach the tests that follow.
        DAO_Inventar::registroInventario = nullptr;
        DAO_Inventar::cantidadVendida = nullptr;
        DAO_Inventar::cantidadComprada = nullptr;
    }
};

// The quantity is stored with the sign given, so sales are passed as negative numbers. The cost is
// a QVariant so that a test can also store a null or a text in that column.
void mov(TestDb& db, const QString& codigo, const QString& concepto, double cantidad, const QDate& fecha,
         const QVariant& costo = 0, const QString& detalle = QString())
{
    db.exec(QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Cantidad, Fecha, Costo, Detalle) "
                           "VALUES (?, 'X', ?, ?, ?, ?, ?)"),
            {codigo, concepto, cantidad, fecha, costo, detalle});
}

QStringList nombres(Recordset rs, const QString& campo = QStringLiteral("Nombre"))
{
    // Moves the recordset to its end, so a caller that also needs a field of the first row runs
    // the query again, as nombresDeCompra does.
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Fields(campo).toString();
    return l;
}

}  // namespace

// Each test builds its own TestDb and then its own Dia, so rows, generated ids and modes are not
// shared and the tests can run in any order.
class TestListasInventario : public QObject {
    Q_OBJECT

private slots:
    // An item with its account's names from the class down; a rewrite keeps the count.
    void itemsDeGasto()
    {
        TestDb db;
        Dia dia(db);
        // Emptied so that the account names expected below come from these three rows alone. Each
        // code is the start of the next: 5, 51, 5195.
        db.exec(QStringLiteral("DELETE FROM PUC"));
        db.exec(QStringLiteral("INSERT INTO PUC (Codigo, Nombre) VALUES ('5', 'A'), ('51', 'B'), ('5195', 'D')"));
        DAO_Inventar dao;
        TipoInventar nuevo;
        nuevo.Codigo = 5195;
        nuevo.nombre = QStringLiteral("PAPEL 100%");
        nuevo.tipo = QStringLiteral("GASTOS");
        dao.RegistrarEgreso(nuevo);
        TipoInventar leido = dao.getInventar(QStringLiteral("PAPEL 100%"));
        QVERIFY(leido.idrg > 0);
        // The names run from 5 to 51 to 5195, one per line, and the last carries three trailing
        // spaces. Further line breaks follow it; the text holds five in all.
        QCOMPARE(leido.NombreCuenta, QStringLiteral("A\r\nB\r\nD   \r\n\r\n\r\n"));
        // Neither value was set on nuevo: an item registered without a portion or a measure
        // quantity reads back as UNIDAD and 1.
        QCOMPARE(leido.porcion, QStringLiteral("UNIDAD"));
        QCOMPARE(leido.cantidadmedida, 1.0);
        db.exec(QStringLiteral("DELETE FROM PUC WHERE Codigo = '5195'"));
        // A missing account drops its whole line, break included: four line breaks are left
        // instead of five.
        QCOMPARE(dao.getInventar(QStringLiteral("PAPEL 100%")).NombreCuenta, QStringLiteral("A\r\nB\r\n\r\n\r\n"));
        // An unknown name gives a blank item with idrg 0 and no exception, so callers have to test
        // idrg. The quotes in the name must be taken as text, or the condition would match
        // existing items.
        const TipoInventar nada = dao.getInventar(QStringLiteral("NO EXISTE' OR '1'='1"));
        QCOMPARE(nada.idrg, 0);
        QVERIFY(nada.nombre.isEmpty() && nada.NombreCuenta.isEmpty());

        // Written behind the back of leido, which was read earlier. If setInventar stored the
        // quantity held in leido, the 4 read back below would be lost.
        db.exec(QStringLiteral("UPDATE INVENTAR SET Cantidad = 4, Saldo = 9 WHERE Nombre = 'PAPEL 100%'"));
        leido.medida = QStringLiteral("RESMA");
        leido.cantidadmedida = 2.5;
        leido.Filtro = 3;
        dao.setInventar(leido);
        QCOMPARE(dao.CantidadMedidaInsumo(QStringLiteral("PAPEL 100%")), 2.5);
        QCOMPARE(dao.MedidaInsumo(QStringLiteral("PAPEL 100%")), QStringLiteral("RESMA"));
        QCOMPARE(dao.NumeroFiltro(QStringLiteral("PAPEL 100%")), qint16(3));
        QCOMPARE(dao.getInventar(QStringLiteral("PAPEL 100%")).cantidad, 4.0);
        // Rewriting an item also leaves the mark X in Actualiza.
        QCOMPARE(Uno(QStringLiteral("SELECT Actualiza FROM INVENTAR WHERE Nombre = 'PAPEL 100%'")).toString(),
                 QStringLiteral("X"));
        dao.ActualizarSaldos(QStringLiteral("PAPEL 100%"), 12.5);
        QCOMPARE(dao.getInventar(QStringLiteral("PAPEL 100%")).saldo, 12.5);
        TipoInventar falta;
        falta.nombre = QStringLiteral("NADIE");
        // Unlike the reading call, writing an item whose name is not stored raises an error.
        QVERIFY_THROWS_EXCEPTION(vb::Error, dao.setInventar(falta));

        // A name typed with a wildcard finds only what holds it literally.
        dao.RegistrarEgreso([] { TipoInventar t; t.nombre = QStringLiteral("PAPEL 1000"); return t; }());
        // As a LIKE pattern, 100% would also match PAPEL 1000, which was added for that purpose.
        QCOMPARE(dao.ListaNombresGastos(QStringLiteral("100%")), QStringList{QStringLiteral("PAPEL 100%")});
        // An unescaped underscore would match any character and so find PAPEL 100%, the item with
        // filter 3. What remains is the blank first entry that this list and ListaPorciones begin
        // with.
        QCOMPARE(dao.ListaNombresInsumosFiltro(3, QStringLiteral("_")), QStringList{QString()});
        QCOMPARE(dao.ListaPorciones(), (QStringList{QString(), QStringLiteral("UNIDAD")}));
    }

    // The purchasable names: raw materials and expense items, never the cash transfers.
    void nombresDeCompra()
    {
        TestDb db;
        Dia dia(db);
        // The three supplies differ in what the list looks at: ARROZ is measured in Unidad, QUESO
        // in Kilo, and CATEGORIA has a four-digit code where the others have eight.
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("ARROZ"), 1, 0, 1, QStringLiteral("Unidad"));
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral("QUESO"), 1, 0, 1, QStringLiteral("Kilo"));
        fixtura::insumo(db, QStringLiteral("1101"), QStringLiteral("CATEGORIA"), 1, 0, 1, QStringLiteral("Unidad"));
        db.exec(QStringLiteral("INSERT INTO INVENTAR (Codigo, Nombre) VALUES (513530001, 'LUZ'), (0, 'ENTREGAR EFECTIVO'), "
                               "(0, 'RECIBIR EFECTIVO'), (620501, 'COMPRA OTRA')"));
        DAO_Inventar dao;
        // Sorted by name across both sources. QUESO is absent while the presentations flag is off,
        // and the two cash transfers are absent as well.
        QCOMPARE(nombres(dao.getNombresCyG()),
                 (QStringList{QStringLiteral("ARROZ"), QStringLiteral("COMPRA OTRA"), QStringLiteral("LUZ")}));
        gManejoInventarioSinPresentaciones = true;
        // The flag stays on for the rest of the test, and the search for QUESO further down
        // depends on it.
        QCOMPARE(nombres(dao.getNombresCyG()).size(), 4);
        Recordset gastos = dao.getNombresGastos();
        QCOMPARE(nombres(dao.getNombresGastos()), (QStringList{QStringLiteral("COMPRA OTRA"), QStringLiteral("LUZ")}));
        // The third column is the item's code, read here from the first row, COMPRA OTRA.
        QCOMPARE(gastos.Fields(2).toString(), QStringLiteral("620501"));
        const QStringList egresos = dao.listaEgresos();  // the placeholder "*" is no cash transfer
        // This list is narrower than getNombresGastos: COMPRA OTRA, with code 620501, is in that
        // one but not here.
        QVERIFY(egresos.contains(QStringLiteral("LUZ")) && !egresos.contains(QStringLiteral("COMPRA OTRA")) &&
                !egresos.contains(QStringLiteral("ENTREGAR EFECTIVO")));
        // The statement names @Item twice. Once each is a positional mark it needs its own value,
        // so the same pattern is bound two times.
        Recordset busca = Conexion().Consultar(dao.getNombresCyGSQL().replace(QStringLiteral("@Item"), QStringLiteral("?")),
                                               {QStringLiteral("%QUE%"), QStringLiteral("%QUE%")});
        QCOMPARE(nombres(busca), QStringList{QStringLiteral("QUESO")});
        // In this mode the plain list gives a recordset that is Nothing, so callers must check
        // isNothing before reading it. The search statement still works, as the cases below show.
        gModoFuncionamiento = 4;
        QVERIFY(dao.getNombresCyG().isNothing());
        // With the catalogue of another system: the raw materials found by bar code or name
        // through their product row, and the expense items, as text in one list.
        db.exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, CodigoBarras) "
                               "VALUES ('11010002', 'QUESO', 'LACTEOS', '7701'), ('11010001', 'ARROZ', 'GRANOS', '7702')"));
        // The SQL text depends on the mode at the moment of the call, so it has to be asked for
        // after the mode is set.
        const QString modo4 = dao.getNombresCyGSQL().replace(QStringLiteral("@Item"), QStringLiteral("?"));
        // Joins code, name, third column and bar code, skipping the fourth column. The pattern is
        // bound twice, as above.
        auto filas = [&](const QString& patron) {
            QStringList out;
            for (Recordset rs = Conexion().Consultar(modo4, {patron, patron}); !rs.Eof(); rs.MoveNext())
                out << rs.Fields(0).toString() + QLatin1Char('|') + rs.Fields(1).toString() + QLatin1Char('|') +
                           rs.Fields(2).toString() + QLatin1Char('|') + rs.Fields(4).toString();
            return out;
        };
        QCOMPARE(filas(QStringLiteral("%QUE%")), QStringList{QStringLiteral("11010002|QUESO|143010001|7701")});
        // No name starts with 7702, so this row can only have been found through the bar code of
        // its product.
        QCOMPARE(filas(QStringLiteral("7702%")), QStringList{QStringLiteral("11010001|ARROZ|143010001|7702")});
        // The letter U is in LUZ and QUESO but not in ARROZ or COMPRA OTRA. An expense item has no
        // product row, so its code reads 0 and its bar code is empty.
        QCOMPARE(filas(QStringLiteral("%U%")), (QStringList{QStringLiteral("0|LUZ|513530001|"),
                                                            QStringLiteral("11010002|QUESO|143010001|7701")}));
    }

    // The differences of a day or month by category group, and the traceability flags.
    void inconsistenciasYTrazabilidad()
    {
        TestDb db;
        Dia dia(db);
        // The group is found by the start of the code: 110 covers 11010001 and 11010002, while
        // 12010001 is left without one.
        fixtura::categoria(db, QStringLiteral("110"), QStringLiteral("CARNES"));
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("CARNE"));
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral("SAL"));
        fixtura::insumo(db, QStringLiteral("12010001"), QStringLiteral("HIELO"));
        fixtura::insumo(db, QStringLiteral("21010001"), QStringLiteral("PLATO"), 1, 0, 0, QStringLiteral("UNIDAD"),
                        QStringLiteral("Producto Terminado"));
        // A recipe line: the finished product 21010001 uses supply 11010001. It feeds a different
        // flag on each side, checked at the end.
        fixtura::linea(db, QStringLiteral("21010001"), QStringLiteral("11010001"), 1);
        mov(db, QStringLiteral("11010001"), QStringLiteral("Compra"), 5, QDate(2026, 3, 1));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Compra"), 5, QDate(2026, 3, 2));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Registro Inventario"), 5, QDate(2026, 3, 2));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Faltante"), 1, QDate(2026, 3, 2));
        mov(db, QStringLiteral("11010002"), QStringLiteral("Inventario Recibido POS"), 5, QDate(2026, 3, 3));
        mov(db, QStringLiteral("11010002"), QStringLiteral("Sobrante"), 1, QDate(2026, 2, 3));
        mov(db, QStringLiteral("12010001"), QStringLiteral("Faltante"), 1, QDate(2026, 3, 2));

        DAO_Inventar dao;
        QCOMPARE(dao.getInconsistencias(3, 2026, QString()).RecordCount(), 1);  // HIELO has no group
        // The February difference is the surplus of SAL; the shortage of CARNE belongs to March.
        QCOMPARE(dao.getInconsistencias(2, 2026, QString()).RecordCount(), 1);
        // A day, when given, takes the place of month and year: February 2025 holds nothing, yet
        // the shortage of 2 March 2026 is found.
        QCOMPARE(dao.getInconsistencias(2, 2025, QStringLiteral("02/03/2026")).RecordCount(), 1);
        QCOMPARE(dao.getInconsistencias(4, 2026, QString()).RecordCount(), 0);

        const QList<clsInsumos> materia = dao.getTrazabilidadInsumos(QStringLiteral("Materia Prima"));
        QCOMPARE(materia.size(), 2);  // HIELO only has a difference
        QCOMPARE(materia[0].Codigo(), QStringLiteral("11010001"));
        QVERIFY(materia[0].trazabilidadCompras() && materia[0].trazabilidadRegistroInventario() &&
                materia[0].trazabilidadReceta());
        // CARNE also has a shortage, and none of these flags is raised by it: a difference is not
        // a trace of use.
        QVERIFY(!materia[0].trazabilidadMovimiento() && !materia[0].trazabilidadVenta() &&
                !materia[0].trazabilidadProducido() && !materia[0].trazabilidadComponenteDeProducto());
        // The inventory received at the POS is what sets the movement flag for SAL.
        QVERIFY(materia[1].trazabilidadMovimiento());
        const QList<clsInsumos> terminado = dao.getTrazabilidadInsumos(QStringLiteral("Producto Terminado"));
        QCOMPARE(terminado.size(), 1);
        // PLATO has no movements at all and is listed because it has a recipe. The product side
        // raises ComponenteDeProducto, the ingredient side Receta.
        QVERIFY(terminado[0].trazabilidadComponenteDeProducto() && !terminado[0].trazabilidadReceta());
        QVERIFY(dao.getTrazabilidadInsumos(QStringLiteral("Producto en Proceso")).isEmpty());
    }

    // The balance at a date from the last count before it; equal movements both count.
    void saldoFecha()
    {
        TestDb db;
        Dia dia(db);
        DAO_Inventar dao;
        mov(db, QStringLiteral("11010001"), QStringLiteral("Producto Vendido"), -2, QDate(2026, 3, 3));
        // Without a count there is nothing to start from, so the sale alone gives no rows.
        QCOMPARE(dao.getSaldoFecha(QStringLiteral("10/03/2026"), QStringLiteral("11010001")).RecordCount(), 0);
        mov(db, QStringLiteral("11010001"), QStringLiteral("Registro Inventario"), 50, QDate(2026, 3, 2));
        // An exact copy of the sale above. A query that merged equal rows would keep one of them
        // and give 48 instead of 46.
        mov(db, QStringLiteral("11010001"), QStringLiteral("Producto Vendido"), -2, QDate(2026, 3, 3));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Faltante"), 4, QDate(2026, 3, 4));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Compra"), 9, QDate(2026, 3, 11));
        // Dated on the day asked for, so it must not serve as the starting count; that remains the
        // 50 of 2 March.
        mov(db, QStringLiteral("11010001"), QStringLiteral("Registro Inventario"), 60, QDate(2026, 3, 10));
        Recordset rs = dao.getSaldoFecha(QStringLiteral("10/03/2026"), QStringLiteral("11010001"));
        double total = 0;
        for (; !rs.Eof(); rs.MoveNext()) total += rs.Fields(QStringLiteral("Cantidad")).toDouble();
        QCOMPARE(rs.RecordCount(), 3);
        // 50 - 2 - 2 = 46. The shortage of 4 is left out because it is a difference and not a
        // movement, and the purchase of the 11th falls after the date.
        QCOMPARE(total, 46.0);
        QCOMPARE(dao.getSaldoFecha(QStringLiteral("sin fecha"), QStringLiteral("11010001")).RecordCount(), 0);
        // With no supply to look up, a fixed early date is returned in place of an empty text.
        QCOMPARE(dao.getFechaUltimoRegistroSaldo(0), QStringLiteral("2001/01/01"));  // no supply row
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("X"));
        // The supply just added is the first row of its table, hence id 1. The latest count is
        // found by date: the one of 10 March.
        QCOMPARE(dao.getFechaUltimoRegistroSaldo(1), QStringLiteral("2026/03/10"));
        QCOMPARE(dao.InventarioRegistrado(1).RecordCount(), 1);
    }

    // The stock card: from 12 months back without a count, the open day left out; then
    // from the older of the two latest counts, a count resetting the balance and its
    // difference shown as dashes.
    void kardex()
    {
        TestDb db;
        Dia dia(db);
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("CARNE"));
        // One month beyond the twelve that the card goes back, so its 99 units must not reach the
        // balance.
        mov(db, QStringLiteral("11010001"), QStringLiteral("Compra"), 99, kDia.addMonths(-13));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Compra"), 10, kDia.addMonths(-11), 20, QStringLiteral("Compra 1"));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Producto Vendido"), -4, kDia.addDays(-5), QVariant(),
            QStringLiteral("Venta"));
        db.exec(QStringLiteral("INSERT INTO movinv (Codigo, Concepto, Fecha) VALUES ('11010001', 'Enviado', ?)"),
                {kDia.addDays(-4)});  // no quantity, no cost
        mov(db, QStringLiteral("11010001"), QStringLiteral("Producto Vendido"), -1, kDia.addDays(-3), 0, QStringLiteral("V"));
        // The open day is kept in its own table; if it were read, the card would have a sixth row.
        db.exec(QStringLiteral("INSERT INTO movinvhoy (Codigo, Concepto, Cantidad, Fecha) VALUES ('11010001', 'Compra', 7, ?)"),
                {kDia});

        FlexGridReport grid;
        TipoInsumo insumo;
        insumo.Codigo = QStringLiteral("11010001");
        DAO_Inventar().getKardex(insumo, grid, gFechaTrabajoTexto, false);
        // The title row and four movements. The balance then runs 10, 10 - 4 = 6, 6 and 6 - 1 = 5.
        QCOMPARE(grid.rows(), 5);
        QCOMPARE(grid.TextMatrix(0, 0), QStringLiteral("10000"));
        QCOMPARE(grid.TextMatrix(0, 1), QStringLiteral(" Fecha"));
        QCOMPARE(grid.TextMatrix(0, 3), QStringLiteral("Ingresos\r\nCantidad"));
        QCOMPARE(grid.TextMatrix(0, 10), QStringLiteral("Registro Manual"));
        QCOMPARE(grid.TextMatrix(1, 2), QStringLiteral("Compra 1"));
        QCOMPARE(vb::CDbl(grid.TextMatrix(1, 7)), 10.0);
        QCOMPARE(vb::CDbl(grid.TextMatrix(2, 7)), 6.0);
        QCOMPARE(vb::CDbl(grid.TextMatrix(3, 7)), 6.0);  // a movement without quantity moves nothing
        QCOMPARE(vb::CDbl(grid.TextMatrix(4, 7)), 5.0);
        // The last argument of getKardex chooses the visible columns: false hides column 4 and
        // shows 9, and the call with true further down hides column 3 instead.
        QCOMPARE(grid.ColWidth(4), 0);
        QCOMPARE(grid.ColWidth(9), 1500);

        // The card's balance was 5, so counting 4.5 leaves the shortage of 0.5 entered next.
        mov(db, QStringLiteral("11010001"), QStringLiteral("Registro Inventario"), 4.5, kDia.addDays(-3));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Faltante"), 0.5, kDia.addDays(-3));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Producto Vendido"), -2, kDia.addDays(-2));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Registro Inventario"), 8, kDia.addDays(-1));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Sobrante"), 5.5, kDia.addDays(-1));
        DAO_Inventar().getKardex(insumo, grid, gFechaTrabajoTexto, true);
        // Title, count, sale, count and surplus. The sale and the shortage dated on the day of the
        // first count are not shown, since the card starts from that count.
        QCOMPARE(grid.rows(), 5);
        QCOMPARE(grid.TextMatrix(1, 11), QStringLiteral("Registro Inventario"));
        QCOMPARE(grid.TextMatrix(1, 7), vb::Format(0.0, QStringLiteral("0.00000")));
        // The count's own row shows a zero balance, but the next line works from the counted
        // figure: 4.5 - 2 = 2.5. Against the later count of 8 that gives the surplus of 5.5.
        QCOMPARE(vb::CDbl(grid.TextMatrix(2, 7)), 2.5);
        QCOMPARE(grid.TextMatrix(3, 11), QStringLiteral("Registro Inventario"));
        QCOMPARE(vb::CDbl(grid.TextMatrix(3, 10)), 8.0);
        QCOMPARE(grid.TextMatrix(4, 11), QStringLiteral("Sobrante"));
        QCOMPARE(grid.TextMatrix(4, 7), QStringLiteral("-"));
        QCOMPARE(grid.TextMatrix(4, 5), QStringLiteral("-"));
        QCOMPARE(grid.ColWidth(3), 0);
        QCOMPARE(grid.ColWidth(13), 1000);

        // A code with letters is no supply: the card is only its titles.
        insumo.Codigo = QStringLiteral("1' OR '1");
        // The grid still holds the previous card, so a single row also shows that the old lines
        // are cleared.
        DAO_Inventar().getKardex(insumo, grid, gFechaTrabajoTexto, false);
        QCOMPARE(grid.rows(), 1);
    }

    // The card's cells as the screen shows them: a difference row red with dashes, its
    // dashed and dash-then-number cells aligned left, the balance cells white on every row,
    // the auxiliary grid holding the same texts and the current cell on the last balance.
    void kardexCeldas()
    {
        TestDb db;
        Dia dia(db);
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("CARNE"));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Compra"), 10, kDia.addDays(-5), 2, QStringLiteral("C"));
        mov(db, QStringLiteral("11010001"), QStringLiteral("Faltante"), 3, kDia.addDays(-4), 2);
        mov(db, QStringLiteral("11010001"), QStringLiteral("Producto Vendido"), -2.5, kDia.addDays(-3), 2,
            QStringLiteral("V"));

        FlexGridReport grid;
        TipoInsumo insumo;
        insumo.Codigo = QStringLiteral("11010001");
        DAO_Inventar().getKardex(insumo, grid, gFechaTrabajoTexto, false);
        QCOMPARE(grid.rows(), 4);
        FlexGrid* q = grid.TablaConsulta;
        // Read before the lambdas below are used, because they move the current cell.
        QCOMPARE(q->Row(), 3);
        QCOMPARE(q->Col(), 9);  // the balance value's grid column
        QCOMPARE(grid.TablaAuxiliar->Rows(), 4);
        // Starts at 1 on both sides, leaving the titles and the first grid column out of the
        // comparison.
        for (int r = 1; r < 4; ++r)
            for (int c = 1; c < 15; ++c) QCOMPARE(grid.TablaAuxiliar->TextMatrix(r, c), q->TextMatrix(r, c));

        // Alignment and colour belong to the current cell, so it has to be selected first. The
        // inner grid has one column more in front, hence c + 1 for a public column.
        auto alineacion = [q](int r, int c) {
            q->setRow(r);
            q->setCol(c + 1);
            return q->CellAlignment();
        };
        auto fondo = [q](int r, int c) {
            q->setRow(r);
            q->setCol(c + 1);
            return q->CellBackColor();
        };
        // Public columns: 3 ingreso, 5 egreso, 7 saldo, 8 valor del saldo.
        for (int c : {3, 5, 7}) {
            QCOMPARE(grid.TextMatrix(2, c), QStringLiteral("-"));
            QCOMPARE(alineacion(2, c), int(flexAlignLeftCenter));
        }
        QCOMPARE(grid.TextMatrix(2, 8), vb::Format(3 * 2.0, QStringLiteral("Currency")));  // at the last cost
        QCOMPARE(alineacion(2, 8), int(flexAlignLeftCenter));
        // Colours are written blue, green, red as in VB, so 0x8080FF is a light red.
        QCOMPARE(fondo(2, 2), 0x8080FFu);
        for (int r = 1; r < 4; ++r) {
            QCOMPARE(fondo(r, 7), 0xFFFFFFu);
            QCOMPARE(fondo(r, 8), 0xFFFFFFu);
        }
        QCOMPARE(fondo(3, 2), 0u);  // a plain movement row keeps the grid's colour
        // 10 - 2.5: the shortage of 3 in between does not change the running balance.
        QCOMPARE(grid.TextMatrix(3, 7), vb::Format(7.5, QStringLiteral("0.00")));
        QVERIFY(alineacion(3, 7) != int(flexAlignLeftCenter));
    }

    // The figures of every kind of line: a count's own zero balance and values, an expense
    // purchase's zero balance value, the cost carried from line to line (the same cost
    // twice running, then another), and costs that are no number, which stay as they are.
    void kardexCifras()
    {
        TestDb db;
        Dia dia(db);
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("CARNE"));
        const QString codigo = QStringLiteral("11010001");
        mov(db, codigo, QStringLiteral("Registro Inventario"), 10, kDia.addDays(-10), 3);
        mov(db, codigo, QStringLiteral("Compra"), 4, kDia.addDays(-9), 2.5, QStringLiteral("C1"));
        mov(db, codigo, QStringLiteral("Compras y Gastos"), 5, kDia.addDays(-8), 7, QStringLiteral("G"));
        // Only SQLite keeps a text in the numeric cost column: the server's column has no cost there.
        const bool servidor = TestDb::EnServidor();
        const QVariant sinCosto = servidor ? QVariant() : QVariant(QStringLiteral("x"));
        // QString("") is empty but not null, so SQLite stores an empty text, a different case from
        // the missing cost.
        const QVariant costoVacio = servidor ? QVariant() : QVariant(QString(""));
        mov(db, codigo, QStringLiteral("Producto Vendido"), -1, kDia.addDays(-7), sinCosto, QStringLiteral("V1"));
        mov(db, codigo, QStringLiteral("Producto Vendido"), -1, kDia.addDays(-6), costoVacio, QStringLiteral("V2"));
        mov(db, codigo, QStringLiteral("Compra"), 2, kDia.addDays(-5), 4, QStringLiteral("C2"));
        mov(db, codigo, QStringLiteral("Compra"), 1, kDia.addDays(-4), 4, QStringLiteral("C3"));
        mov(db, codigo, QStringLiteral("Compra"), 1, kDia.addDays(-3), 5, QStringLiteral("C4"));

        FlexGridReport grid;
        TipoInsumo insumo;
        insumo.Codigo = codigo;
        DAO_Inventar().getKardex(insumo, grid, gFechaTrabajoTexto, false);
        QCOMPARE(grid.rows(), 9);
        const auto moneda = [](double v) { return vb::Format(v, QStringLiteral("Currency")); };
        const auto cantidad = [](double v) { return vb::Format(v, QStringLiteral("0.00")); };
        // Public columns: 4 ingreso valor, 6 egreso valor, 7 saldo, 8 valor del saldo, 9 costo.
        struct Fila {
            // Expected texts of one row, named after the card's columns; the value fields are
            // money texts and saldo is a quantity.
            QString vIngreso, vEgreso, saldo, vSaldo, costo;
        };
        // The balance is valued at the cost of the line before, not its own. The purchase C3 gives
        // 20 x 4 = 80 with the 4 of C2, and C4 gives 21 x 4 = 84 although its own cost is 5. After
        // a cost that is no number, the value is 0.
        const QList<Fila> esperadas{
            {moneda(0), moneda(0), vb::Format(0.0, QStringLiteral("0.00000")), moneda(3), moneda(0)},  // the count
            {moneda(0), moneda(0), cantidad(14), moneda(0), moneda(2.5)},   // at the cost before: none yet
            {moneda(0), moneda(0), cantidad(19), moneda(0), moneda(7)},     // the cost becomes 0 / 5
            {moneda(0), moneda(0), cantidad(18), moneda(0), servidor ? moneda(0) : QStringLiteral("x")},
            {moneda(0), moneda(0), cantidad(17), moneda(0), servidor ? moneda(0) : QString()},
            {moneda(0), moneda(0), cantidad(19), moneda(0), moneda(4)},
            {moneda(0), moneda(0), cantidad(20), moneda(80), moneda(4)},
            {moneda(0), moneda(0), cantidad(21), moneda(84), moneda(5)},
        };
        // Row 0 of the grid is the titles, so the list is read at r - 1.
        for (int r = 1; r < 9; ++r) {
            const Fila& e = esperadas[r - 1];
            QCOMPARE(grid.TextMatrix(r, 4), e.vIngreso);
            QCOMPARE(grid.TextMatrix(r, 6), e.vEgreso);
            QCOMPARE(grid.TextMatrix(r, 7), e.saldo);
            QCOMPARE(grid.TextMatrix(r, 8), e.vSaldo);
            QCOMPARE(grid.TextMatrix(r, 9), e.costo);
            for (int c : {4, 6, 7, 8, 9}) QCOMPARE(grid.TablaAuxiliar->TextMatrix(r, c + 1), grid.TextMatrix(r, c));
        }
    }

    // Figures stored with more digits than their text shows are worked as their text reads
    // (15 significant digits): a purchase of 0.9999999999999999 is 1, so the balance takes
    // two decimals, and a cost of 0.1 + 0.2 is 0.3 in the value of the balance.
    void kardexCifrasComoSeLeen()
    {
        TestDb db;
        Dia dia(db);
        const QString codigo = QStringLiteral("11010001");
        fixtura::insumo(db, codigo, QStringLiteral("CARNE"));
        mov(db, codigo, QStringLiteral("Registro Inventario"), 0, kDia.addDays(-10), 0);
        // Left as stored, this balance would stay just under 1 and be shown with five decimals.
        // Balances from 1 up take two, as 1,00 against 0,50000 shows.
        mov(db, codigo, QStringLiteral("Compra"), 0.9999999999999999, kDia.addDays(-9), 2, QStringLiteral("C1"));
        mov(db, codigo, QStringLiteral("Producto Vendido"), -0.5, kDia.addDays(-8), 0.1 + 0.2, QStringLiteral("V1"));
        mov(db, codigo, QStringLiteral("Compra"), 0.5, kDia.addDays(-7), 0, QStringLiteral("C2"));

        FlexGridReport grid;
        TipoInsumo insumo;
        insumo.Codigo = codigo;
        DAO_Inventar().getKardex(insumo, grid, gFechaTrabajoTexto, false);
        QCOMPARE(grid.rows(), 5);
        // Public columns: 3 ingreso, 7 saldo, 8 valor del saldo, 9 costo.
        const QList<QStringList> esperadas{
            {QStringLiteral("0"), QStringLiteral("0,00000"), QStringLiteral("$ 0,00"), QStringLiteral("$ 0,00")},
            {QStringLiteral("1"), QStringLiteral("1,00"), QStringLiteral("$ 0,00"), QStringLiteral("$ 2,00")},
            {QStringLiteral("0"), QStringLiteral("0,50000"), QStringLiteral("$ 1,00"), QStringLiteral("$ 0,30")},
            {QStringLiteral("0,5"), QStringLiteral("1,00"), QStringLiteral("$ 0,30"), QStringLiteral("$ 0,00")},
        };
        // The expected texts are literals, so they also fix the decimal comma and the currency
        // sign. The balance value again uses the cost before: 0.5 x 2 = 1,00 on the sale, then 1 x
        // 0.3 = 0,30 on the last purchase.
        for (int r = 1; r < 5; ++r) {
            const QStringList& e = esperadas[r - 1];
            QCOMPARE(grid.TextMatrix(r, 3), e[0]);
            QCOMPARE(grid.TextMatrix(r, 7), e[1]);
            QCOMPARE(grid.TextMatrix(r, 8), e[2]);
            QCOMPARE(grid.TextMatrix(r, 9), e[3]);
        }
    }

    // The theoretical consumption of a count item through the recipes sold, and its status
    // at a count: the difference is counted less theoretical.
    void consumoTeorico()
    {
        TestDb db;
        Dia dia(db);
        DAO_Rvent::RegistrarServicios();
        // Both directions are stored, because the recipe is written in grams and the item is
        // counted in kilos.
        db.exec(QStringLiteral("INSERT INTO CONVERSION (Codigo, Unidad, Cantidad, Medida) VALUES (0, 'GRAMOS', 0.001, 'KILO'), "
                               "(0, 'KILO', 1000, 'GRAMOS')"));
        db.exec(QStringLiteral("INSERT INTO RZS (producto, insumo, medida, cantidad, tipo) VALUES "
                               "('HAMBURGUESA', 'CARNE', 'GRAMOS', 150, 'PRODUCTO')"));
        // Courtesies use up stock as sales do: 2 + 3 + 1 = 6 units of 150 grams are 900 grams, or
        // 0.9 kilos. Both ends of the range count, since two of the lines fall on the 5th.
        db.exec(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Fecha) VALUES "
                               "('Ventas', 'HAMBURGUESA', 2, '2026-03-02'), ('Ventas', 'HAMBURGUESA', 3, '2026-03-05'), "
                               "('Inventario Cortesia', 'HAMBURGUESA', 1, '2026-03-05'), "
                               "('Registro Inventario', 'CARNE', 2, '2026-03-01'), "
                               "('Registro Inventario', 'CARNE', 1.2, '2026-03-05')"));
        TipoInventar carne;
        carne.nombre = QStringLiteral("CARNE");
        // Lower case on purpose: getConsumoTeorico changes the item it is given, and the measure
        // is expected back as KILO to match the conversion table.
        carne.medida = QStringLiteral("kilo");
        carne.cantidadmedida = 1;
        DAO_Inventar dao;
        QString desde = QStringLiteral("01/03/2026"), hasta = QStringLiteral("05/03/2026");
        QList<TipoConsumoProducto> c = dao.getConsumoTeorico(carne, desde, hasta);
        QCOMPARE(desde, QStringLiteral("2026/03/01"));
        QCOMPARE(carne.medida, QStringLiteral("KILO"));
        // Entry 0 is there even when no product is found, as the last check shows, so the products
        // begin at index 1.
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[1].Nombre, QStringLiteral("HAMBURGUESA"));
        QCOMPARE(c[1].Cantidad, -(6 * 150.0) / 1000.0);  // grams sold, in kilos

        const TipoEstadoInventar estado = dao.getEstadoInventario(carne, QStringLiteral("05/03/2026"));
        QCOMPARE(estado.Conteo, 1.2);
        QCOMPARE(estado.Saldo, 2 + 0.9);  // the count before, less the (negative) consumption
        QCOMPARE(estado.Diferencia, 1.2 - 2.9);
        // The count of 1 March itself is not an earlier one, so a search from that date finds none
        // and its date stays empty.
        QCOMPARE(dao.getRegistroAnterior(carne, QStringLiteral("01/03/2026")).Fecha, QString());

        // A copy, so that carne keeps its measure quantity of 1 for the last check.
        TipoInventar sinMedida = carne;
        sinMedida.cantidadmedida = 0;
        // Set again because the first call rewrote it as yyyy/MM/dd, while the calls take
        // dd/MM/yyyy.
        desde = QStringLiteral("01/03/2026");
        hasta = QString();
        // A measure quantity of 0 gives a consumption of 0 and no division error. The product is
        // still listed although the end date is empty.
        QCOMPARE(dao.getConsumoTeorico(sinMedida, desde, hasta)[1].Cantidad, 0.0);
        // With a start that is no date no product is gathered, and entry 0 is all that comes back.
        desde = QStringLiteral("marzo");
        QCOMPARE(dao.getConsumoTeorico(carne, desde, hasta).size(), 1);
    }
};

TEBRIN_TEST(TestListasInventario)
#include "tst_ListasInventario.moc"
