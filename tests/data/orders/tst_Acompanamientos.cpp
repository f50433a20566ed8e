// Side items consumed: the kitchen list of another area, the day's sales with side
// items, the stock movements at the close and of one line, the block marks.

#include <QtTest>

#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"

namespace {

// One side-item row as posting writes it.
void Acomp(qint32 idComanda, qint32 producto, const QString& dish, qint32 insumo, const QString& nombre,
           double cantidad)
{
    // The arguments come in code, name pairs (dish, then side item) while the columns put each
    // name before its code, so the bound list reorders them. COSTO is a fixed 0, so nothing here
    // can test costs.
    Conexion().Ejecutar(
        QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, "
                       "ACOMPANAMIENTO, CODINSUMO, CANTIDAD, COSTO) VALUES (?, ?, ?, ?, ?, ?, 0)"),
        {idComanda, dish, producto, nombre, insumo, cantidad});
}

// One stock movement row reduced to the four columns the close is checked on; Detalle and Usuario
// are queried separately.
struct Movimiento {
    QString concepto;
    QString codigo;
    double cantidad;
    double item;
    bool operator==(const Movimiento& o) const
    {
        // Quantities can be products such as 4 × 0.2, which need not equal the literal 0.8 bit for
        // bit, hence the fuzzy comparison. It is relative, so an expected 0 would match only an
        // exact 0. Item holds whole numbers here and is compared exactly.
        return concepto == o.concepto && codigo == o.codigo && qFuzzyCompare(cantidad, o.cantidad) &&
               item == o.item;
    }
};

// Rows come back in ID order, so comparing the whole list also checks the sequence in which the
// movements were written, not just their contents.
QList<Movimiento> Movimientos()
{
    QList<Movimiento> lista;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Concepto, Codigo, Cantidad, Item FROM movinvhoy ORDER BY ID"));
    for (; !rs.Eof(); rs.MoveNext())
        lista.append({rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toDouble(),
                      rs.Fields(3).toDouble()});
    return lista;
}

}  // namespace

// Every slot builds its own TestDb and EntornoPedidos before inserting anything, so no test relies
// on rows left by another.
class TestAcompanamientos : public QObject {
    Q_OBJECT

private slots:
    void listaDeCocinaDeOtraArea()
    {
        TestDb db;
        EntornoPedidos entorno;
        fixtura::producto(db, QStringLiteral("101"), QStringLiteral("CHURRASCO"), 30000, 1,
                          QStringLiteral("PLATOS"), QStringLiteral("COCINA"));
        fixtura::producto(db, QStringLiteral("501"), QStringLiteral("PAPAS"), 0, 1, QStringLiteral("PLATOS"),
                          QStringLiteral("COCINA"));
        // The only product here outside COCINA, so it is the one side item that the BAR list can
        // pick up for a dish cooked in the kitchen.
        fixtura::producto(db, QStringLiteral("601"), QStringLiteral("LIMONADA"), 0, 1,
                          QStringLiteral("BEBIDAS"), QStringLiteral("BAR"));
        LineaFixture plato;
        plato.codigo = QStringLiteral("101");
        plato.nombre = QStringLiteral("CHURRASCO");
        const qint32 linea = InsertarLinea(plato);
        Acomp(linea, 101, QStringLiteral("CHURRASCO"), 501, QStringLiteral("PAPAS"), 1);
        Acomp(linea, 101, QStringLiteral("CHURRASCO"), 601, QStringLiteral("LIMONADA"), 2);
        Acomp(linea, 101, QStringLiteral("CHURRASCO"), 701, QStringLiteral("SALSA"),
              1);  // no product of that name

        DAO_Acompanamientos dao;
        // The row's ID, not its product code, is what the selection returns in ids and what the
        // last argument of the later calls expects.
        const qint32 limonada =
            Valor(QStringLiteral("SELECT ID FROM ACOMPANAMIENTOS WHERE ACOMPANAMIENTO = 'LIMONADA'")).toInt();
        const SeleccionTicket bar =
            dao.getAcompanamientosComanda(QStringLiteral("7"), QStringLiteral("BAR"), false, 901);
        QVERIFY(bar.acompanamientos);
        QCOMPARE(bar.ids, QList<qint32>{limonada});
        // One side item still gives two lines, with the item at index 1. Checking the size first
        // also protects the at(1) calls below, since a failed QCOMPARE leaves the slot.
        QCOMPARE(bar.lineas.size(), 2);
        QCOMPARE(bar.lineas.at(1).id, limonada);
        QCOMPARE(bar.lineas.at(1).NombreProducto, QStringLiteral("LIMONADA"));
        QCOMPARE(bar.lineas.at(1).cantidad, 2.0);
        QCOMPARE(bar.lineas.at(1).productoPrincipal, QStringLiteral("CHURRASCO"));
        QCOMPARE(bar.lineas.at(1).detalle, QStringLiteral("Acompañante de \r\nCHURRASCO"));
        // Prepared in the dish's own area: on no side-item list.
        QVERIFY(dao.getAcompanamientosComanda(QStringLiteral("7"), QStringLiteral("COCINA"), false, 901).vacia());
        // The dish's ticket is past its window: its side items are not announced either,
        // unless this station owes their ticket.
        QVERIFY(dao.getAcompanamientosComanda(QStringLiteral("7"), QStringLiteral("BAR"), false, 960).vacia());
        // Same call as the one above at 960, which came back empty; naming the row's ID in the
        // last argument is enough to bring it back.
        QCOMPARE(dao.getAcompanamientosComanda(QStringLiteral("7"), QStringLiteral("BAR"), false, 960, {limonada}).ids,
                 QList<qint32>{limonada});
        // A side item whose ticket went out is never announced again.
        Conexion().Ejecutar(QStringLiteral("UPDATE ACOMPANAMIENTOS SET ImprCoc = ? WHERE ID = ?"),
                            {DAO_Comandas::kAcompanamientoImpreso, limonada});
        // The printed mark outranks both ways in: the row stays out at 901, inside the window, and
        // at 960 even when its ID is passed as owed.
        QVERIFY(dao.getAcompanamientosComanda(QStringLiteral("7"), QStringLiteral("BAR"), false, 901).vacia());
        QVERIFY(dao.getAcompanamientosComanda(QStringLiteral("7"), QStringLiteral("BAR"), false, 960, {limonada}).vacia());
        // The per-line list filters by neither area nor printed mark: PAPAS, the already printed
        // LIMONADA and SALSA, which has no product, all count.
        QCOMPARE(dao.getListaAcompanamientos(linea).size(), 3);
        // No side item belongs to linea + 1, yet the list has one element, so a caller cannot
        // detect "none" by an empty list.
        QCOMPARE(dao.getListaAcompanamientos(linea + 1).size(), 1);
    }

    void ventasDelDia()
    {
        TestDb db;
        EntornoPedidos entorno;
        // Before any sale is inserted the result still has an element 0, with a blank name; at(0)
        // would assert on an empty list.
        QVERIFY(DAO_Acompanamientos().getVentaConAcompanamientos().at(0).NombreProducto.isEmpty());
        LineaFixture papas;
        papas.codigo = QStringLiteral("501");
        papas.nombre = QStringLiteral("PAPAS");
        // Sold quantities are stored negative on the order line and side items positive, yet the
        // report adds both as positive amounts: 2 sold + 3 taken = 5.
        papas.cantidad = -2;
        InsertarLinea(papas);
        LineaFixture sopa;
        sopa.cantidad = -1;
        const qint32 linea = InsertarLinea(sopa);
        InsertarLinea(sopa);
        // Taken 3 times as a side item under the same code and name, and once more with
        // the same total as sold: UNION ALL keeps both halves.
        Acomp(linea, 101, QStringLiteral("SOPA"), 501, QStringLiteral("PAPAS"), 3);
        // The two SOPA lines sell 1 + 1 = 2 and this row takes 2 more. A plain UNION would merge
        // the two equal halves and report 2 instead of 4.
        Acomp(linea, 101, QStringLiteral("SOPA"), 101, QStringLiteral("Sopa"), 2);
        const QList<TipoComanda> ventas = DAO_Acompanamientos().getVentaConAcompanamientos();
        QCOMPARE(ventas.size(), 2);
        QCOMPARE(ventas.at(0).NombreProducto, QStringLiteral("PAPAS"));
        QCOMPARE(ventas.at(0).CodigoAB, 501);
        QCOMPARE(ventas.at(0).cantidad, 5.0);
        QCOMPARE(ventas.at(1).cantidad, 4.0);
    }

    void consolidacionDelCierre()
    {
        TestDb db;
        EntornoPedidos entorno;
        // PURE: a finished product made of two ingredients; ARROZ: no count group, no recipe.
        fixtura::insumo(db, QStringLiteral("801"), QStringLiteral("PURE"), 1, 0, 1, QStringLiteral("GRAMOS"),
                        QStringLiteral("Producto Terminado"));
        fixtura::insumo(db, QStringLiteral("802"), QStringLiteral("ARROZ"), 1, 0, 0);
        fixtura::insumo(db, QStringLiteral("901"), QStringLiteral("PAPA"), 1);
        fixtura::insumo(db, QStringLiteral("902"), QStringLiteral("LECHE"), 1);
        // Recipe of one unit of 801. The four units taken below therefore use 4 × 0.2 = 0.8 of 901
        // and 4 × 0.05 = 0.2 of 902.
        fixtura::linea(db, QStringLiteral("801"), QStringLiteral("901"), 0.2);
        fixtura::linea(db, QStringLiteral("801"), QStringLiteral("902"), 0.05);
        const qint32 a = InsertarLinea(LineaFixture());
        const qint32 b = InsertarLinea(LineaFixture());
        // PURE goes with the same dish on both lines, so 3 + 1 is expected as a single movement of
        // 4. ARROZ goes with two different dishes and must stay as two movements, 1 and 2.
        Acomp(a, 101, QStringLiteral("SOPA"), 801, QStringLiteral("PURE"), 3);
        Acomp(b, 101, QStringLiteral("SOPA"), 801, QStringLiteral("PURE"), 1);
        Acomp(a, 101, QStringLiteral("SOPA"), 802, QStringLiteral("ARROZ"), 1);
        Acomp(b, 102, QStringLiteral("POLLO"), 802, QStringLiteral("ARROZ"), 2);
        Acomp(b, 102, QStringLiteral("POLLO"), 999, QStringLiteral("SIN INSUMO"),
              2);  // no stock item: drops out

        DAO_Acompanamientos().ConsolidarCierre();
        // The ingredients of a finished product follow directly after its own movement, and their
        // Item carries the units prepared, 4. ARROZ has no recipe, so only its own rows appear,
        // one per dish.
        const QList<Movimiento> esperados{
            {QStringLiteral("Consumo Acompañamiento"), QStringLiteral("801"), -4, 0},
            {QStringLiteral("Producto Preparado para la Venta"), QStringLiteral("901"), -0.8, 4},
            {QStringLiteral("Producto Preparado para la Venta"), QStringLiteral("902"), -0.2, 4},
            {QStringLiteral("Consumo Acompañamiento"), QStringLiteral("802"), -1, 0},
            {QStringLiteral("Consumo Acompañamiento"), QStringLiteral("802"), -2, 0},
        };
        QCOMPARE(Movimientos(), esperados);
        // An ingredient's detail names the finished product it went into, whereas the finished
        // product's own detail names the dish it accompanied.
        QCOMPARE(Valor(QStringLiteral("SELECT Detalle FROM movinvhoy WHERE Codigo = '901'")).toString(),
                 QStringLiteral("Insumo de PURE 12/12/2026"));
        QCOMPARE(Valor(QStringLiteral("SELECT Detalle FROM movinvhoy WHERE Codigo = '801'")).toString(),
                 QStringLiteral("Acompañamiento de SOPA"));
        QCOMPARE(Valor(QStringLiteral("SELECT Usuario FROM movinvhoy WHERE Codigo = '801'")).toString(),
                 QStringLiteral("CAJERO"));

        // Only the movements are cleared. The side items are still in their table after the close,
        // which is what lets the next call find those of line b.
        db.exec(QStringLiteral("DELETE FROM movinvhoy"));
        // Posting a single line differs from the close: it takes only b's rows, appends the given
        // text to the concept, adds no ingredient movements for PURE, and keeps 999 although it
        // has no stock item.
        DAO_Acompanamientos().ConsolidaComanda(b, QStringLiteral("Gasto Personal"));
        const QList<Movimiento> deLaLinea{
            {QStringLiteral("Consumo Acompañamiento Gasto Personal"), QStringLiteral("801"), -1, 0},
            {QStringLiteral("Consumo Acompañamiento Gasto Personal"), QStringLiteral("802"), -2, 0},
            {QStringLiteral("Consumo Acompañamiento Gasto Personal"), QStringLiteral("999"), -2, 0},
        };
        QCOMPARE(Movimientos(), deLaLinea);
    }

    void ventasEntreFechas()
    {
        TestDb db;
        EntornoPedidos entorno;
        // Two rows must count and two must not: the personal expense shares the beginning of its
        // concept with a valid one, so matching by prefix would add 7, and the last row lies
        // outside the dates.
        for (const auto& [fecha, concepto, cantidad] :
             {std::tuple{"2026-12-01", "Producto Vendido", -2.0},
              std::tuple{"2026-12-02", "Consumo Acompañamiento", -3.0},
              std::tuple{"2026-12-02", "Consumo Acompañamiento Gasto Personal", -7.0},
              std::tuple{"2026-12-09", "Producto Vendido", -1.0}})
            db.exec(QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Cantidad, Fecha) VALUES "
                                   "('501', 'PAPAS', ?, ?, ?)"),
                    {QString::fromUtf8(concepto), cantidad, QString::fromLatin1(fecha)});
        // The limits are given as day/month/year although the rows store year-month-day, and both
        // end days are included: 2 from the first + 3 from the second = 5.
        const QList<TipoComanda> ventas = DAO_Acompanamientos().getVentaConAcompanamientosFechas(
            QStringLiteral("01/12/2026"), QStringLiteral("02/12/2026"));
        QCOMPARE(ventas.size(), 1);
        QCOMPARE(ventas.at(0).cantidad, 5.0);
    }

    void bloqueo()
    {
        TestDb db;
        EntornoPedidos entorno;
        // Item 501 appears in three recipes under different kinds, FIJO included, and 502 in one,
        // so a block by item code must reach exactly three rows.
        fixtura::linea(db, QStringLiteral("101"), QStringLiteral("501"), 1, QStringLiteral("VARIABLE 1"));
        fixtura::linea(db, QStringLiteral("102"), QStringLiteral("501"), 1, QStringLiteral("VARIABLE 2"));
        fixtura::linea(db, QStringLiteral("103"), QStringLiteral("501"), 1, QStringLiteral("FIJO"));
        fixtura::linea(db, QStringLiteral("101"), QStringLiteral("502"), 1, QStringLiteral("VARIABLE 1"));
        DAO_Acompanamientos dao;
        dao.setBloquearAcompanamiento(QStringLiteral("501"));
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE Actualiza = 'B'")), 3);
        // Four recipe rows collapse into one entry per side item, and the blocked flag must be set
        // for 501 alone.
        const QList<clsAcompanamientos> lista = dao.getListaAgrupada();
        QCOMPARE(lista.size(), 2);
        for (const clsAcompanamientos& a : lista) QCOMPARE(a.bloqueado, a.CodigoAcompanamiento == 501);
        dao.setHabilitarAcompanamiento(QStringLiteral("501"));
        // All four rows read 'X' at the end: the three of 501 have lost their 'B', and the 502 row
        // carries the same mark.
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE Actualiza = 'X'")), 4);
    }
};

// The .moc include that follows is required because the Q_OBJECT class is defined in a .cpp;
// without it the class's meta-object code would be missing at link time.
TEBRIN_TEST(TestAcompanamientos)
#include "tst_Acompanamientos.moc"
