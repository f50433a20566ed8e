// Recipe saves (each a replacement in one transaction with its audit and outbox rows)
// and the recipe readers.

#include "ErrorOf.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/catalogue/DAO_Productos.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Rzs.h"

#include <QtTest>

using fixtura::cuenta;

namespace {

// Saves fixed recipes and side dish groups through DAO_Rzs, then counts the rows left in RZS, the
// audit table CORRECCIONES and the outbox COMUNICACIONES, and reads the recipes back. The linea
// helper builds the lines to save, while fixtura::linea writes rows straight into the database as
// the earlier state. Supply 0 marks an empty line when saving, and several readers return an empty
// entry in the same spirit, so many expected sizes are one above the number of real lines.
TipoLineaReceta linea(qint32 producto, qint32 insumo, double cantidad, const QString& tipo = QStringLiteral("FIJO"),
                      const QString& nombre = QStringLiteral("INSUMO"), const QString& grupo = {})
{
    TipoLineaReceta l;
    l.IdProducto = producto;
    l.IdInsumo = insumo;
    l.producto = QStringLiteral("HAMBURGUESA");
    l.insumo = nombre;
    l.cantidad = cantidad;
    l.medida = QStringLiteral("GRAMOS");
    l.tipo = tipo;
    l.NombreGrupo = grupo;
    return l;
}

// Counts outbox rows of table 3 by function. One save queues a single "E" and one "A" for each
// line it stores. Nothing empties the queue within a test, so counts add up over successive saves.
int colas(const QString& funcion)
{
    return cuenta(QStringLiteral("SELECT count(*) FROM COMUNICACIONES WHERE Tabla = 3 AND Funcion = ?"), {funcion});
}

}  // namespace

class TestRecetas : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function, even one that stopped at a failed check. Both
    // are globals: the mode 3 set in the side dish test would change what getDetalleReceta returns
    // in later tests.
    void cleanup()
    {
        gModoFuncionamiento = 0;
        DAO_Rzs::explosionReceta = nullptr;
    }

    void recetaFija()
    {
        TestDb db;
        fixtura::linea(db, QStringLiteral("500"), QStringLiteral("1"), 1);
        fixtura::linea(db, QStringLiteral("500"), QStringLiteral("2"), 1);
        fixtura::linea(db, QStringLiteral("500"), QStringLiteral("9"), 1, QStringLiteral("VARIABLE 1"));
        DAO_Rzs dao;
        // The closing line with supply 0 is not stored, so four lines give three rows, three audit
        // entries and three "A". The earlier lines for supplies 1 and 2 are gone; otherwise the
        // count of fixed lines would be above three when the recipe is cleared and read again
        // below.
        dao.GrabarRecetaFija({linea(500, 11, 150), linea(500, 12, 30), linea(500, 13, 2), linea(500, 0, 0, "FIJO", "")});
        QCOMPARE(colas(QStringLiteral("E")), 1);
        QCOMPARE(colas(QStringLiteral("A")), 3);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM CORRECCIONES WHERE Estado = 'Rzs' AND "
                                       "Concepto = 'Modificacion Receta HAMBURGUESA'")),
                 3);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM RZS WHERE IdProducto = '500' AND tipo = 'FIJO' AND "
                                       "Actualiza = 'X'")),
                 3);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM RZS WHERE tipo = 'VARIABLE 1'")), 1);  // groups untouched

        // A line with supply 0 clears the recipe.
        dao.GrabarRecetaFija({linea(500, 0, 0, "FIJO", "")});
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM RZS WHERE tipo = 'FIJO'")), 0);
        // Clearing also queues its "E", the second one, so the deletion is passed on although no
        // new line follows.
        QCOMPARE(colas(QStringLiteral("E")), 2);
    }

    // A recipe that would lead back to its own product is refused before anything changes;
    // a product listing itself stays allowed.
    void recetaQueCierraCiclo()
    {
        TestDb db;
        fixtura::linea(db, QStringLiteral("601"), QStringLiteral("602"), 1);
        fixtura::linea(db, QStringLiteral("602"), QStringLiteral("600"), 1);
        fixtura::linea(db, QStringLiteral("600"), QStringLiteral("7"), 1);
        DAO_Rzs dao;
        // The stored chain is 601 to 602 to 600, so adding 601 to product 600 would close the loop
        // through two other recipes. Supply 8 comes first and is harmless: had the check run line
        // by line while saving, the old line with supply 7 would already be lost.
        QCOMPARE(errorOf([&] { dao.GrabarRecetaFija({linea(600, 8, 1), linea(600, 601, 1)}); }), int(vb::ErrInvalidCall));
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM RZS WHERE IdProducto = '600' AND IdInsumo = '7'")), 1);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM COMUNICACIONES")), 0);
        // The direct self reference passes and replaces the line with supply 7, leaving one row.
        dao.GrabarRecetaFija({linea(600, 600, 1)});
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM RZS WHERE IdProducto = '600'")), 1);
    }

    void gruposDeAcompanamiento()
    {
        TestDb db;
        fixtura::insumo(db, QStringLiteral("21"), QStringLiteral("PAPAS"));
        fixtura::insumo(db, QStringLiteral("22"), QStringLiteral("ENSALADA"));
        fixtura::insumo(db, QStringLiteral("23"), QStringLiteral("GASEOSA"));
        // An earlier line with Actualiza set. The save has to replace it, which is why no row with
        // a value in that column may remain afterwards.
        db.exec(QStringLiteral("INSERT INTO RZS (IdProducto, IdInsumo, tipo, Actualiza) VALUES ('500', '21', 'VARIABLE 1', 'B')"));
        DAO_Rzs dao;
        dao.GrabarRecetaVariable({linea(500, 21, 1, "VARIABLE 1", "PAPAS", "Acompañante"),
                                  linea(500, 22, 1, "VARIABLE 1", "ENSALADA", "Acompañante"),
                                  linea(500, 23, 1, "VARIABLE 2", "GASEOSA")});
        QCOMPARE(colas(QStringLiteral("E")), 1);
        QCOMPARE(colas(QStringLiteral("A")), 3);
        // GASEOSA was saved without a group name, so its kind, VARIABLE 2, is stored as the name.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM RZS WHERE NombreGrupo = 'VARIABLE 2' AND IdInsumo = '23'")), 1);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM RZS WHERE Actualiza IS NOT NULL")), 0);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM CORRECCIONES WHERE "
                                       "Concepto = 'Modificacion Receta AcompañamientosHAMBURGUESA'")),
                 3);
        // One entry per product, not per line, although three lines were saved.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM PREPARACIONES WHERE Codigo = '500'")), 1);

        // Three lines plus a closing empty one. Sorting gives ENSALADA and PAPAS under VARIABLE 1,
        // then GASEOSA under VARIABLE 2, so index 3 is the empty entry. An unknown product returns
        // that entry alone, hence the size of 1 below.
        const QList<TipoLineaReceta> lineas = dao.getDetalleReceta(QStringLiteral("500"), QString());
        QCOMPARE(lineas.size(), 4);
        QCOMPARE(lineas[0].insumo, QStringLiteral("ENSALADA"));  // by kind, then name
        QCOMPARE(lineas[0].NombreGrupo, QStringLiteral("Acompañante"));
        QCOMPARE(lineas[2].tipo, QStringLiteral("VARIABLE 2"));
        QVERIFY(lineas[3].insumo.isEmpty());
        QCOMPARE(dao.getDetalleReceta(QStringLiteral("500"), QStringLiteral("VARIABLE 2")).size(), 2);
        QCOMPARE(dao.getDetalleReceta(QStringLiteral("999"), QString()).size(), 1);
        gModoFuncionamiento = 3;
        // In mode 3 the product and the kind no longer filter: the unknown 999 gets the three
        // supplies seeded above and the empty entry.
        QCOMPARE(dao.getDetalleReceta(QStringLiteral("999"), QStringLiteral("x")).size(), 4);  // every raw material

        fixtura::linea(db, QStringLiteral("501"), QStringLiteral("21"), 1, QStringLiteral("VARIABLE 1"));
        const QList<TipoProductoVariable> v = dao.getProductosVariables();
        QCOMPARE(v.size(), 4);  // one entry per row read, the last empty
        // Real products start at index 1 and the list also ends in an empty entry, so a caller has
        // to skip blanks at both ends. Product 500 has two lines in VARIABLE 1, but the kind is
        // listed once.
        QVERIFY(v[0].IdProducto.isEmpty());
        QCOMPARE(v[1].IdProducto, QStringLiteral("500"));
        QCOMPARE(v[1].Tipos, (QStringList{QStringLiteral("VARIABLE 1"), QStringLiteral("VARIABLE 2")}));
        QCOMPARE(v[2].Tipos, QStringList{QStringLiteral("VARIABLE 1")});
        QVERIFY(v[3].IdProducto.isEmpty());

        // One empty line removes every group.
        dao.GrabarRecetaVariable({linea(500, 0, 0, "VARIABLE 1", "")});
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM RZS WHERE IdProducto = '500'")), 0);
    }

    // Product 500 uses 200 of CARNE at 0.5, 1 of PAN at 50, and supply 39, which has no row in
    // INSUMOS. The cost readers have to cope with that orphan line.
    void lectores()
    {
        TestDb db;
        DAO_Productos::RegistrarFuentesListas();
        fixtura::insumo(db, QStringLiteral("31"), QStringLiteral("CARNE"), 1, 0.5);
        fixtura::insumo(db, QStringLiteral("32"), QStringLiteral("PAN"), 1, 50);
        db.exec(QStringLiteral("UPDATE INSUMOS SET CostoEstimado = 2 WHERE Codigo = '31'"));
        fixtura::linea(db, QStringLiteral("500"), QStringLiteral("31"), 200);
        fixtura::linea(db, QStringLiteral("500"), QStringLiteral("32"), 1);
        fixtura::linea(db, QStringLiteral("500"), QStringLiteral("39"), 1);  // its supply was deleted
        DAO_Rzs dao;
        QCOMPARE(dao.getRecetaCostos(QStringLiteral("500"), true).size(), 3);
        const QList<TipoLineaReceta> costos = dao.getRecetaCostos(QStringLiteral("500"), false);
        QCOMPARE(costos.size(), 2);
        // Line cost is quantity times unit cost, 200 x 0.5 = 100, and the estimate uses its own
        // price, 200 x 2 = 400.
        QCOMPARE(costos[0].Costo, 100.0);
        QCOMPARE(costos[0].CostoEstimado, 400.0);
        // A product without a recipe gives one blank line with supply 0 instead of an empty list,
        // so the size alone can't tell whether a recipe exists.
        const QList<TipoLineaReceta> vacia = dao.getRecetaCostos(QStringLiteral("501"), false);
        QCOMPARE(vacia.size(), 1);
        QCOMPARE(vacia[0].IdInsumo, 0);
        QCOMPARE(dao.getProductosDeInsumo(QStringLiteral("31")).size(), 1);
        // 100 for CARNE plus 50 for PAN; the orphan line adds nothing.
        QCOMPARE(dao.ValorReceta(QStringLiteral("500")), 150.0);
        // The raw listing does include the orphan, so all three stored lines are there.
        QCOMPARE(dao.getAllRs().RecordCount(), 3);

        // The list opens with a blank entry even when the compound has no parts. Parts therefore
        // begin at index 1, and removing the last one brings the size back to 1, not 0.
        QCOMPARE(dao.lista_producto_compuesto(QStringLiteral("COMBO")), QList<QStringList>{QStringList{QString()}});
        QVERIFY(dao.registrar_proucto_compuesto(QStringLiteral("COMBO"), QStringLiteral("PAPAS"), QStringLiteral("2")));
        const QList<QStringList> compuesto = dao.lista_producto_compuesto(QStringLiteral("COMBO"));
        QCOMPARE(compuesto.size(), 2);
        QCOMPARE(compuesto[1], (QStringList{QStringLiteral("PAPAS"), QStringLiteral("2")}));
        QVERIFY(dao.EliminarProductoCompuesto(QStringLiteral("COMBO"), QStringLiteral("PAPAS")));
        QCOMPARE(dao.lista_producto_compuesto(QStringLiteral("COMBO")).size(), 1);
    }
};

TEBRIN_TEST(TestRecetas)
#include "tst_Recetas.moc"
