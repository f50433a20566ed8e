// Close helpers: the day's cash sums (exact beyond single precision, absolute amounts,
// the discount rows apart), the posting of production batches with the marker of a batch
// without recipe, and the posting of the day's sales, courtesies and stock purchases.

#include <QtTest>

#include "FixturaCatalogo.h"
#include "FixturaCierre.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/ledger/Dao_Caja.h"

using namespace cierre;

namespace {

// The query has no ORDER BY, so the rows are sorted as text afterwards to make the comparison
// stable. A space sorts before letters, which is why a concept with a leading space comes first.
// COALESCE makes a null Control read as empty.
QStringList Movimientos()
{
    QStringList r =
        filas(QStringLiteral("SELECT Codigo, Nombre, Concepto, Item, Cantidad, Detalle, Usuario, "
                             "COALESCE(Control, ''), Costo, Fecha FROM movinvhoy"));
    r.sort();
    return r;
}

}  // namespace

// The tests cover three steps of the close, each with its own TestDb. Dao_Caja gets no database
// argument, so TestDb and Dia are declared before it is used.
class TestDao_Caja : public QObject {
    Q_OBJECT

private slots:
    void sumasDeEfectivo()
    {
        TestDb db;
        Dia dia;
        Dao_Caja caja;
        // With no rows at all the sums must be 0, not a null or an error.
        QCOMPARE(caja.getIngresosEfectivo(), 0.0);
        QCOMPARE(caja.getEgresosEfectivo(), 0.0);
        QCOMPARE(caja.getPagos(), 0.0);

        venta(db, QStringLiteral("1"), QStringLiteral("10:00:00"), QStringLiteral("15"), -30000, 1, {}, 0.0,
              0, 7, QString(), QStringLiteral("Caja Recibido"));
        venta(db, QStringLiteral("1"), QStringLiteral("10:00:00"), QStringLiteral("16"), -5000, 1, {}, 0.0, 0,
              8, QString(), QStringLiteral("Caja Recibido"));
        // The payment of invoice 8 is switched to card after it is inserted, so its 5000 must stay
        // out of the cash income.
        db.exec(QStringLiteral("UPDATE COMANDAS SET Especie = 'Tarjeta' WHERE IdFactura = 8"));
        caja_(db);
        // Income is the absolute value of the cash receipt plus the supplier payment: 30000 + 2000
        // = 32000. Expenses are 7000 + 4000 = 11000, without the discount row and the card
        // purchase. The last sum matches 2000 + 4000 + 500 = 6500, the cash rows without the
        // transfer.
        QCOMPARE(caja.getIngresosEfectivo(), 32000.0);
        QCOMPARE(caja.getEgresosEfectivo(), 11000.0);
        QCOMPARE(caja.getPagos(), 6500.0);

        // Past what single precision holds whole: 16,777,217 + 1 stays exact.
        db.exec(QStringLiteral("DELETE FROM COMANDAS WHERE Concepto = 'Caja Recibido'"));
        venta(db, QStringLiteral("1"), QStringLiteral("10:00:00"), QStringLiteral("15"), 16777217, 1, {}, 0.0,
              0, 7, QString(), QStringLiteral("Caja Recibido"));
        // The negative sign matters: absolute amounts give 16777217 + 1 = 16777218, while a signed
        // sum would give 16777216.
        venta(db, QStringLiteral("1"), QStringLiteral("10:00:00"), QStringLiteral("15"), -1, 1, {}, 0.0, 0, 7,
              QString(), QStringLiteral("Caja Recibido"));
        // The 2000 is the supplier payment, since the DELETE cleared COMANDAS but not the till
        // rows. QCOMPARE allows doubles a relative difference of about one part in 10^12, so being
        // off by one still fails.
        QCOMPARE(caja.getIngresosEfectivo(), 16777218.0 + 2000.0);
    }

    void finProduccion()
    {
        TestDb db;
        Dia dia;
        // SALSA is tied to a second item, 20000001, with a factor of 0.5, so closing its batch
        // must also post that item.
        fixtura::insumo(db, QStringLiteral("30000001"), QStringLiteral("SALSA"), 0.5, 0, 0,
                        QStringLiteral("GRAMOS"), QStringLiteral("Producto en Proceso"),
                        QStringLiteral("20000001"));
        fixtura::insumo(db, QStringLiteral("20000001"), QStringLiteral("SALSA BASE"));
        fixtura::linea(db, QStringLiteral("30000001"), QStringLiteral("10000001"), 2);
        // Two open batches, one with a recipe and one without, plus a closed one that must post
        // nothing.
        db.exec(QStringLiteral(
            "INSERT INTO PRODUCCION (IdProducto, Nombre, Cantidad, Costo, Usuario, Estado) VALUES "
            "('30000001', 'SALSA', 4, 1000, 'CHEF', 'Abierto'), "
            "('40000001', 'PAN', 3, 200, 'PANADERO', 'Abierto'), "
            "('50000001', 'VIEJO', 9, 1, 'X', 'Cerrado')"));
        db.exec(
            QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad, Control) "
                           "VALUES ('1', 'A', 'Producido', '2026-03-14', 1, 'General')"));
        Dao_Caja().FinProduccion();
        const QString hoy = QStringLiteral("Producto Vendido 15/03/2026");
        // The batch of 4 SALSA takes 4 x 2 = 8 of the ingredient, posted negative, and adds 4 x
        // 0.5 = 2 to the linked item. All three rows carry the whole batch cost, 4 x 1000 = 4000.
        // The linked item's concept, "Producido " with a trailing space, differs from the batch's
        // own. PAN costs 3 x 200 = 600.
        QCOMPARE(Movimientos(),
                 QStringList({"10000001|I10000001|Preparado de produccion|0|-8|Produccion de "
                              "P30000001|CHEF|General|4000|2026-03-15",
                              "20000001|SALSA BASE|Producido |0|2|" + hoy + "|CHEF|General|4000|2026-03-15",
                              "30000001|SALSA|Producido|0|4|" + hoy + "|CAJERA|General|4000|2026-03-15",
                              "40000001|PAN|Producido|0|3|" + hoy + "|CAJERA|General|600|2026-03-15",
                              // No recipe: the marker keeps the batch movement's figures.
                              "99999999|PAN|=ojo=Producto sin Receta=ojo=|0|3|" + hoy +
                                  "|CAJERA|General|600|2026-03-15"}));
        QCOMPARE(filas(QStringLiteral("SELECT DISTINCT Estado FROM PRODUCCION")), QStringList({"Cerrado"}));
        // The movement of the day before changes from General to Cierre, while the rows just
        // posted to movinvhoy keep General.
        QCOMPARE(filas(QStringLiteral("SELECT Control FROM movinv")), QStringList({"Cierre"}));

        // No open batch: nothing posted, the two updates still run.
        db.exec(QStringLiteral("DELETE FROM movinvhoy"));
        // Control is set back to General so that the second run has something to change; otherwise
        // the check below would pass without the update.
        db.exec(QStringLiteral("UPDATE movinv SET Control = 'General'"));
        Dao_Caja().FinProduccion();
        QCOMPARE(Movimientos(), QStringList());
        QCOMPARE(filas(QStringLiteral("SELECT Control FROM movinv")), QStringList({"Cierre"}));
    }

    void actuainventarios()
    {
        TestDb db;
        Dia dia;
        // A dish without its own stock (its recipe is consumed) and a drink kept in stock.
        fixtura::insumo(db, QStringLiteral("101"), QStringLiteral("SOPA"), 1, 0, 0, QStringLiteral("UNIDAD"),
                        QStringLiteral("Producto en Proceso"));
        fixtura::insumo(db, QStringLiteral("102"), QStringLiteral("GASEOSA"), 1, 0, 1,
                        QStringLiteral("UNIDAD"));
        fixtura::insumo(db, QStringLiteral("10000001"), QStringLiteral("TOMATE"));
        fixtura::producto(db, QStringLiteral("101"), QStringLiteral("SOPA"), 9000);
        fixtura::producto(db, QStringLiteral("102"), QStringLiteral("GASEOSA"), 3000);
        // One portion of SOPA uses 0.25 of TOMATE, the figure behind the ingredient quantities
        // expected below.
        fixtura::linea(db, QStringLiteral("101"), QStringLiteral("10000001"), 0.25);
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 2, 18000, kDia, QStringLiteral("101"));
        rvent(db, QStringLiteral("Cortesia - Juan"), QStringLiteral("SOPA"), 1, 0, kDia,
              QStringLiteral("101"));
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("GASEOSA"), 3, 9000, kDia, QStringLiteral("102"));
        // A sale of the day before; if it were counted, GASEOSA would show 8 instead of 3.
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("GASEOSA"), 5, 15000, kDia.addDays(-1),
              QStringLiteral("102"));
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("SIN INSUMO"), 1, 1000, kDia,
              QStringLiteral("999"));
        // A stock purchase with a negative quantity. It is expected as 3 units at 30 / 3 = 10
        // each.
        rvent(db, QStringLiteral("Compras y Gastos"), QStringLiteral("TOMATE"), -3, 30, kDia,
              QStringLiteral("10000001"));
        rvent(db, QStringLiteral("Compras y Gastos"), QStringLiteral("GAS"), 1, 500, kDia,
              QStringLiteral("55"));

        Dao_Caja().Actuainventarios();
        const QString f = QStringLiteral("|2026-03-15");
        // SOPA posts both the dish and its ingredient: 2 x 0.25 = 0.5 for the sale and 1 x 0.25 =
        // 0.25 for the courtesy, under separate concepts. GASEOSA has no recipe line and posts
        // just itself. Codes 999 and 55 have no stock item here and leave no movement.
        QCOMPARE(
            Movimientos(),
            QStringList({"10000001|TOMATE| Cortesia - Juan|4|0.25|Insumo de SOPA 15/03/2026|CAJERA||0" + f,
                         "10000001|TOMATE|Compra|2|3|Compra Insumos 15/03/2026|CAJERA||10" + f,
                         "10000001|TOMATE|Producto Preparado para la Venta|4|0.5|Insumo de SOPA "
                         "15/03/2026|CAJERA||0" +
                             f,
                         "101|SOPA|Producto Cortesia - Juan|3|1|Producto Vendido 15/03/2026|CAJERA||0" + f,
                         "101|SOPA|Producto Vendido|3|2|Producto Vendido 15/03/2026|CAJERA||0" + f,
                         "102|GASEOSA|Producto Vendido|3|3|Producto Vendido 15/03/2026|CAJERA||0" + f}));
    }

private:
    // Till rows of the cash sums: each kind once, with the kinds that are left out.
    static void caja_(TestDb& db)
    {
        // These rows are built in a helper because the local object caja in sumasDeEfectivo hides
        // the fixture function of that name. The amounts differ from one another, so a wrong total
        // points to the row that was added or left out.
        caja(db, QStringLiteral("Pago Proveedores"), QStringLiteral("Proveedor"), QStringLiteral("Efectivo"),
             2000);
        caja(db, QStringLiteral("Traslado Efectivo"), QStringLiteral("ENTREGAR EFECTIVO"),
             QStringLiteral("Efectivo"), -7000);
        caja(db, QStringLiteral("Compras y Gastos"), QStringLiteral("PAPA"), QStringLiteral("Efectivo"),
             4000);
        caja(db, QStringLiteral("Compras y Gastos"), QStringLiteral("Descuentos en Ventas"),
             QStringLiteral("Efectivo"), 500);
        caja(db, QStringLiteral("Compras y Gastos"), QStringLiteral("PAPA"), QStringLiteral("Tarjeta"), 900);
    }
};

TEBRIN_TEST(TestDao_Caja)
#include "tst_Dao_Caja.moc"
