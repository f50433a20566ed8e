// Supply loads and the open-day test of DAO_Inventar.

#include "ColumnaNumero.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"

#include <QtTest>

// Runs DAO_Inventar against a fresh TestDb in every test: rows go in by SQL or the fixtura
// helpers, one member is called, and the returned structure, flag or recordset is compared field
// by field. The code lengths, the working date and the last loaded code are globals, so init sets
// what the loads and the open-day test read, and cleanup empties them again for the next test
// class. Expected values are literal, so a change in a default, a mark or a number format shows up
// here.
class TestDAO_Inventar : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and before each data row. With both lengths at
    // 4, a code such as 11010001 is the category 1101 followed by 0001.
    void init()
    {
        gLongitudPrefijoInv = 4;
        gDigitosCodigoInv = 4;
        gFechaTrabajo = QDate(2026, 3, 14);
    }
    // Runs even when a test stops at a failed check, so the globals never leak. gCodigoInsumo is
    // cleared here although init does not set it, because a successful getInsumo writes it.
    void cleanup()
    {
        gLongitudPrefijoInv = 0;
        gDigitosCodigoInv = 0;
        gFechaTrabajo = QDate();
        gCodigoInsumo.clear();
    }

    // One badly filled row shows the fallback of each field. The bound texts land, in order, in
    // cantidad, UInvF and CostoEstimado, none of which can be read as a number or a date.
    void cargaPorCodigo()
    {
        TestDb db;
        // Stored with a leading zero and loose values: the load normalises them.
        db.exec(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, medida, cantidad, Categoria, Padre, EsProducto, "
                               "UInvF, UInvC, Costo, CostoEstimado, Inventario, Stock, Standar, \"Tipo costo\") "
                               "VALUES ('0123', 'PIÑA', NULL, ?, 'Materia Prima', '', 1, ?, 4, 250, ?, "
                               "NULL, NULL, 'Fresca', 'UEPS')"),
                {EnColumnaNumero(QStringLiteral("mucho")), EnColumnaNumero(QStringLiteral("nunca")),
                 EnColumnaNumero(QStringLiteral("x"))});
        DAO_Inventar dao;
        // A marker value: only a text set beforehand can show that a failed lookup leaves the
        // global alone.
        gCodigoInsumo = QStringLiteral("previo");
        QVERIFY(dao.getInsumo(QStringLiteral("999"), false).Codigo.isEmpty());
        QCOMPARE(gCodigoInsumo, QStringLiteral("previo"));  // a miss leaves it

        const TipoInsumo i = dao.getInsumo(QStringLiteral("0123"), false);
        // The returned code loses its leading zero while gCodigoInsumo and Padre keep 0123, so the
        // two forms must not be compared as plain text.
        QCOMPARE(i.Codigo, QStringLiteral("123"));
        QCOMPARE(gCodigoInsumo, QStringLiteral("0123"));
        QCOMPARE(i.Nombre, QStringLiteral("PIÑA"));
        QCOMPARE(i.medida, QString());
        // Unreadable text falls back differently by field: the quantity becomes 1, the estimated
        // cost 0.
        QCOMPARE(i.cantidad, 1.0);
        QCOMPARE(i.CostoEstimado, 0.0);
        QCOMPARE(i.Inventario, qint16(0));
        QCOMPARE(i.Stock, 0.0);
        // The stored Padre is empty, and the load answers with the supply's own code.
        QCOMPARE(i.Padre, QStringLiteral("0123"));
        // An unreadable date becomes 1 January of the computer's current year, not of the working
        // date set in init.
        QCOMPARE(i.UInvF, QDate(QDate::currentDate().year(), 1, 1));
        QCOMPARE(i.UInvC, 4.0);
        QCOMPARE(i.Costo, 250.0);
        QVERIFY(i.EsProducto);
        QCOMPARE(i.CodigoPuab, QStringLiteral("0123"));
        // Kept for a load-change-write round trip.
        QCOMPARE(i.Standar, QStringLiteral("Fresca"));
        QCOMPARE(i.TipoCosto, QStringLiteral("UEPS"));
        // Without details the list still holds one blank entry, so a size of 1 does not prove that
        // a sub-supply exists; the name has to be checked.
        QCOMPARE(i.SubInsumos.size(), 1);
        QVERIFY(i.SubInsumos[0].Nombre.isEmpty());
        QCOMPARE(i.Relaciones.size(), 1);
        // Letters or quotes find nothing and raise nothing.
        QVERIFY(dao.getInsumo(QStringLiteral("1' OR '1'='1"), false).Codigo.isEmpty());
    }

    // The load by name with details on: category, child supply, related product and first recipe
    // line each come from a row prepared here.
    void cargaCompleta()
    {
        TestDb db;
        fixtura::categoria(db, QStringLiteral("1101"), QStringLiteral("LACTEOS"));
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("LECHE"), 1000, 3);
        // The last argument names 11010001 as parent, which makes this supply the child found
        // below by both SubInsumos and getSubInsumo.
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral("LECHE BOLSA"), 1100, 0, 1, QStringLiteral("GRAMOS"),
                        QStringLiteral("Materia Prima"), QStringLiteral("11010001"));
        // 11010009 has no supply row of its own, yet the recipe line must still be loaded.
        fixtura::linea(db, QStringLiteral("11010001"), QStringLiteral("11010009"), 5);
        db.exec(QStringLiteral("INSERT INTO RZS (IdProducto, IdInsumo, producto, cantidad, tipo) "
                               "VALUES ('44', '11010001', 'KUMIS', 2, 'RELACION')"));
        // Has to be a variable: getInsumoNombre takes it by reference and leaves the upper-case
        // name in it.
        QString nombre = QStringLiteral("leche");
        const TipoInsumo i = DAO_Inventar().getInsumoNombre(nombre, true);
        QCOMPARE(nombre, QStringLiteral("LECHE"));
        QCOMPARE(i.Codigo, QStringLiteral("11010001"));
        QCOMPARE(i.CodigoPuab, QStringLiteral("1101"));
        QCOMPARE(i.NombrePuab, QStringLiteral("LACTEOS"));
        QCOMPARE(i.SubInsumos.size(), 1);
        QCOMPARE(i.SubInsumos[0].Codigo, QStringLiteral("11010002"));
        QCOMPARE(i.SubInsumos[0].cantidad, QStringLiteral("1100"));
        QCOMPARE(i.Relaciones.size(), 1);
        QCOMPARE(i.Relaciones[0].IdProducto, 44);
        // The RZS row was inserted without a supply name; LECHE is expected all the same.
        QCOMPARE(i.Relaciones[0].insumo, QStringLiteral("LECHE"));
        QCOMPARE(i.PrimeraLinea.Codigo, QStringLiteral("11010009"));
        QCOMPARE(i.PrimeraLinea.cantidad, QStringLiteral("5"));

        DAO_Inventar dao;
        QCOMPARE(dao.getSubInsumo(QStringLiteral("11010001")).Codigo, QStringLiteral("11010002"));
        // A supply without children gives back its own code with an empty name and a quantity of
        // 1, so callers tell "none" by the name, not by the code.
        const TipoInsumo sin = dao.getSubInsumo(QStringLiteral("11010002"));
        QCOMPARE(sin.Codigo, QStringLiteral("11010002"));
        QVERIFY(sin.Nombre.isEmpty());
        QCOMPARE(sin.cantidad, 1.0);
    }

    // Each row holds one insert for code 5 and the answer expected from it alone. History counts
    // only on the working date (14 March yes, 13 March no) and production only while its state is
    // Abierto; the order, till and day-movement rows count without any date given.
    void usoHoy_data()
    {
        QTest::addColumn<QString>("fila");
        QTest::addColumn<bool>("usado");
        QTest::newRow("nada") << QString() << false;
        QTest::newRow("comanda") << QStringLiteral("INSERT INTO COMANDAS (CodigoAB, NombreProducto) VALUES ('5', 'X')") << true;
        QTest::newRow("caja") << QStringLiteral("INSERT INTO COMANCYG (CodigoAB, NombreProducto) VALUES ('5', 'X')") << true;
        QTest::newRow("movimiento del dia") << QStringLiteral("INSERT INTO movinvhoy (Codigo, Cantidad) VALUES ('5', -1)") << true;
        QTest::newRow("historia de hoy") << QStringLiteral("INSERT INTO movinv (Codigo, Fecha) VALUES ('5', '2026-03-14')") << true;
        QTest::newRow("historia vieja") << QStringLiteral("INSERT INTO movinv (Codigo, Fecha) VALUES ('5', '2026-03-13')") << false;
        QTest::newRow("produccion abierta") << QStringLiteral("INSERT INTO PRODUCCION (IdProducto, Estado) VALUES ('5', 'Abierto')") << true;
        QTest::newRow("produccion cerrada") << QStringLiteral("INSERT INTO PRODUCCION (IdProducto, Estado) VALUES ('5', 'Cerrado')") << false;
    }
    void usoHoy()
    {
        QFETCH(QString, fila);
        QFETCH(bool, usado);
        TestDb db;
        // The "nada" row has no statement to run and tests the empty tables.
        if (!fila.isEmpty())
            db.exec(fila);
        QCOMPARE(DAO_Inventar().getUsoHoy(QStringLiteral("5")), usado);
    }

    // The price list: one row per product (with its supply) and per supply that is no
    // product; the marks from the supply's class and count flag and from fixed recipe lines
    // only; names equal but for case follow by code.
    void detalleProductos()
    {
        TestDb db;
        // The count flag is a QVariant so that a NULL can be stored as well as 0 and 1.
        auto insumo = [&](const char* codigo, const char* nombre, const char* clase, const QVariant& inventario) {
            db.exec(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, Categoria, Inventario) VALUES (?, ?, ?, ?)"),
                    {QString::fromLatin1(codigo), QString::fromLatin1(nombre), QString::fromLatin1(clase), inventario});
        };
        auto producto = [&](const char* codigo, const char* nombre, double precio, double precio1) {
            db.exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, PrecioUnidad, "
                                   "Precio1, Precio2, Precio3) VALUES (?, ?, 'ENTRADAS', 'COCINA', ?, ?, 0, 0)"),
                    {QString::fromLatin1(codigo), QString::fromLatin1(nombre), precio, precio1});
        };
        auto linea = [&](const char* codigo, const char* tipo) {
            db.exec(QStringLiteral("INSERT INTO RZS (IdProducto, IdInsumo, tipo) VALUES (?, 'Z9', ?)"),
                    {QString::fromLatin1(codigo), QString::fromLatin1(tipo)});
        };
        // Codes go in out of order (C3, A1, B2) under names that differ at most in case, so the
        // expected A1, B2, C3 can only come from sorting by code.
        insumo("C3", "PAN", "Producto en Proceso", 0);
        linea("C3", "FIJO");
        // A second fixed line must not produce a second C3 row.
        linea("C3", "FIJO");
        insumo("A1", "PAN", "Materia Prima", 1);
        insumo("B2", "Pan", "Producto Terminado", 0);
        producto("B2", "Pan", 2500, 1.1);
        linea("B2", "FIJO");
        // A NULL count flag is listed as counted, just like 1; only 0 removes the mark.
        insumo("D4", "ARROZ", "Materia Prima", QVariant());
        producto("D4", "ARROZ CON POLLO", 12000, 0);
        // A VARIABLE line alone leaves "Lo preparo" empty for D4.
        linea("D4", "VARIABLE");
        producto("X0", "SIN INSUMO", 100, 0);  // a product without its supply is not listed

        Recordset rs = DAO_Inventar().getDetalleProductosRs();
        QStringList nombres;
        for (int c = 0; c < rs.FieldCount(); ++c)
            nombres << rs.Fields(c).Name();
        QCOMPARE(nombres, (QStringList{"CODIGOAB", "Nombre Producto", "Lo Vendo", "Lo Compro", "Lo cuento",
                                       "Lo preparo", "Precio", "CATEGORIA", "Area de Preparación", "Precio 1",
                                       "Precio 2", "Precio 3"}));
        // Values are compared as text, since the recordset already delivers marks and formatted
        // prices.
        QList<QStringList> filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fila;
            for (int c = 0; c < rs.FieldCount(); ++c)
                fila << rs.Fields(c).Value().toString();
            filas << fila;
        }
        // D4 comes first because the product's name, ARROZ CON POLLO, is the one listed and
        // sorted. Product prices have two decimals with a comma, so 2500 reads 2.500,00 and 1.1
        // reads 1,10, while a supply that is no product shows a bare 0.
        const QList<QStringList> esperadas{
            {"D4", "ARROZ CON POLLO", "(v)", "(v)", "(v)", "", "12.000,00", "ENTRADAS", "COCINA", "0,00", "0,00", "0,00"},
            {"A1", "PAN", "", "(v)", "(v)", "", "0", "", "", "0", "0", "0"},
            {"B2", "Pan", "(v)", "", "", "(v)", "2.500,00", "ENTRADAS", "COCINA", "1,10", "0,00", "0,00"},
            {"C3", "PAN", "", "", "", "(v)", "0", "", "", "0", "0", "0"},
        };
        QCOMPARE(filas, esperadas);
    }
};

// The .moc include below is needed because a Q_OBJECT class is defined in a .cpp file; without it
// the class's meta-object code would be missing at link time.
TEBRIN_TEST(TestDAO_Inventar)
#include "tst_DAO_Inventar.moc"
