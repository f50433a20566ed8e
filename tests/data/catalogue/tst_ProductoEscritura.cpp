// Product writes (each with its supply, audit and outbox rows, all or nothing), the
// products-for-sale list, preferences and the catalogue's lists and search.

#include "ErrorOf.h"
#include "MensajesPrueba.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/catalogue/DAO_PreferenciasX.h"
#include "data/catalogue/DAO_Productos.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QtTest>

using fixtura::cuenta;

// Exercises the product data object against a fresh TestDb in each test: creating, changing and
// deleting products, then reading them back through lists, searches and pictures. Writes are
// checked by counting rows in the tables they touch, so a refused or failed write must leave those
// counts as they were. The code under test reads its settings from globals, which init sets before
// each test and cleanup clears after it; a test that needs another regime or mode changes the
// global itself.
class TestProductoEscritura : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function. With a prefix of 4 and 4 further digits, a product code is
    // the category followed by a number, such as 2103 and 0012 giving 21030012.
    void init()
    {
        gLongitudPrefijoInv = 4;
        gDigitosCodigoInv = 4;
        gRegimen = QStringLiteral("Comun");
        gFechaTrabajo = QDate(2026, 3, 10);
        // Messages are swallowed here, because these tests provoke refusals and judge them by
        // return value, exception or table contents.
        Utilidades::EstablecerManejadorMensaje([](const QString&, int, const QString&) {});
    }
    void cleanup()
    {
        // Puts back the handler shared by the test program, so the silent one from init does not
        // outlive this test.
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        gLongitudPrefijoInv = 0;
        gDigitosCodigoInv = 0;
        gRegimen.clear();
        gModoFuncionamiento = 0;
        gFechaTrabajo = QDate();
        gProductosVenta.clear();
        gCuantasListasPrecio = 0;
    }

    void nuevoProducto()
    {
        TestDb db;
        fixtura::categoria(db, QStringLiteral("2103"), QStringLiteral("PLATOS"));
        // This supply holds the highest number in category 2103, so the new product must become
        // 21030012. No product row exists yet, which shows that the numbering takes supplies into
        // account.
        fixtura::insumo(db, QStringLiteral("21030011"), QStringLiteral("VIEJO"));
        TipoProducto p;
        p.CodigoAB = QStringLiteral("2103");
        // 12 characters plus 250 make 262, well past the 200 that the column keeps.
        p.NombreProducto = QStringLiteral("piña colada ") + QString(250, u'x');
        // The surrounding spaces must be gone when the category is stored, while its letter case
        // stays.
        p.Categoria = QStringLiteral("  Bebidas ");
        // A business made of blanks counts as missing and is stored as COCINA.
        p.Negocio = QStringLiteral("   ");
        p.PrecioUnidad = 10800;
        // Under the "Comun" regime a new product with tax code 0 is stored with code 1.
        p.ImpX = 0;
        p.Precio[0] = 5400;
        // The array counts from 0 and the columns from 1, so Precio[8] lands in Precio9.
        p.Precio[8] = 99;
        const QString imagen = db.carpeta() + QStringLiteral("/foto.png");
        QImage(4, 4, QImage::Format_RGB32).save(imagen);
        // The call returns the full code as a number and also writes it into p, which held just
        // the category before.
        QCOMPARE(DAO_Productos().setNuevoProducto(p, imagen), 21030012);
        QCOMPARE(p.CodigoAB, QStringLiteral("21030012"));

        Recordset fila = Conexion().Consultar(QStringLiteral("SELECT * FROM PRODUCTOS WHERE CodigoAB = '21030012'"));
        const QString nombre = fila.Fields(QStringLiteral("NombreProducto")).toString();
        QCOMPARE(nombre.size(), 200);
        // The ñ has to be raised as well; SQLite's built-in upper() changes ASCII letters alone.
        QVERIFY(nombre.startsWith(QStringLiteral("PIÑA COLADA XX")));
        QCOMPARE(fila.Fields(QStringLiteral("Categoria")).toString(), QStringLiteral("Bebidas"));
        QCOMPARE(fila.Fields(QStringLiteral("Negocio")).toString(), QStringLiteral("COCINA"));
        QCOMPARE(fila.Fields(QStringLiteral("ImpX")).toLong(), 1);
        QCOMPARE(fila.Fields(QStringLiteral("Precio9")).toDouble(), 99.0);
        QCOMPARE(fila.Fields(QStringLiteral("Actualiza")).toString(), QStringLiteral("X"));
        QVERIFY(fila.Fields(QStringLiteral("Imagen")).ActualSize() > 0);

        // Creating the product also created a supply under the same code, marked as a finished
        // product and counted by the unit.
        const TipoInsumo insumo = DAO_Inventar().getInsumo(QStringLiteral("21030012"), false);
        QCOMPARE(insumo.Categoria, QStringLiteral("Producto Terminado"));
        QCOMPARE(insumo.medida, QStringLiteral("Unidad"));
        QVERIFY(insumo.EsProducto);

        // The audit row identifies the product by its code and upper-case name joined in one text.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM CORRECCIONES WHERE NombreProducto = ? AND "
                                       "Concepto = 'Nuevo Producto' AND Estado = 'Productos'"),
                        {QStringLiteral("21030012 - ") + p.NombreProducto.toUpper()}),
                 1);
        // The outbox row for a product has Tabla 2, with 'A' for a write and the product code in
        // Campo1.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM COMUNICACIONES WHERE Tabla = 2 AND Funcion = 'A' "
                                       "AND Campo1 = '21030012'")),
                 1);
    }

    // The supply is created first, the outbox row last: a failure there leaves nothing.
    void nuevoProductoFallaAlEncolar()
    {
        TestDb db;
        // The trigger fires just for product rows in the outbox. RAISE(ABORT) undoes the failing
        // statement but keeps earlier statements of the same transaction, so the empty tables
        // below depend on the product code rolling back the whole write.
        db.exec(QStringLiteral("CREATE TRIGGER falla_cola BEFORE INSERT ON COMUNICACIONES WHEN NEW.Tabla = 2 "
                               "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        TipoProducto p;
        p.CodigoAB = QStringLiteral("2103");
        p.CodigoPuab = 2103;
        p.NombreProducto = QStringLiteral("SOPA");
        p.PrecioUnidad = 9000;
        // errorOf gives the number of the error raised by the call, so a nonzero value means the
        // failure reached the caller.
        QVERIFY(errorOf([&] { DAO_Productos().setNuevoProducto(p, QString()); }) != 0);
        // The caller's product keeps the bare category: a code from a write that was undone must
        // not leak out, or a retry would start from it.
        QCOMPARE(p.CodigoAB, QStringLiteral("2103"));
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM INSUMOS")), 0);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM PRODUCTOS")), 0);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM CORRECCIONES")), 0);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM PREPARACIONES")), 0);
    }

    // A product code that is no whole number, or one past the largest code (a category
    // numbered past it), is refused with a message naming it; nothing is written.
    void codigoDeProductoRechazado_data()
    {
        // Each row gives the code as entered, the number of digits used for numbering and the text
        // that the message must contain.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("digitos");
        QTest::addColumn<QString>("nombrado");
        QTest::newRow("letters") << "2103AB" << 4 << "código \"2103AB\"";
        // Four characters equal the prefix length, so this is a category still to be numbered,
        // unlike the six characters of the row above, which stand as a full code.
        QTest::newRow("category with letters") << "21A3" << 4 << "código \"21A3\"";
        // 2203 followed by the six digits 000001 is 2203000001, above 2147483647, the largest
        // signed 32-bit integer. With four digits the same category would give 22030001, which
        // fits.
        QTest::newRow("numbering past the largest code") << "2203" << 6 << "código 2203000001";
    }
    void codigoDeProductoRechazado()
    {
        QFETCH(QString, codigo);
        QFETCH(int, digitos);
        QFETCH(QString, nombrado);
        TestDb db;
        // Replaces the value from init, so that the last data row can number with six digits.
        gDigitosCodigoInv = digitos;
        TipoProducto p;
        p.CodigoAB = codigo;
        p.CodigoPuab = 2103;
        p.NombreProducto = QStringLiteral("SOPA");
        QString mensaje;
        // If nothing is thrown, mensaje stays empty and the check after the block fails, so a
        // silent acceptance cannot pass.
        try {
            DAO_Productos().setNuevoProducto(p, QString());
        } catch (const vb::Error& e) {
            mensaje = e.Description();
        }
        QVERIFY2(mensaje.contains(nombrado), qPrintable(mensaje));
        // The refused code is left as the caller typed it, so it can be shown and corrected.
        QCOMPARE(p.CodigoAB, codigo);
        for (const char* tabla : {"INSUMOS", "PRODUCTOS", "CORRECCIONES", "COMUNICACIONES"})
            QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))), 0);
    }

    // The name is cut to its column without splitting a character of two UTF-16 units,
    // in the product and in its supply.
    void nombreConEmojiAlLimite()
    {
        TestDb db;
        TipoProducto p;
        p.CodigoAB = QStringLiteral("21030001");
        // The last character takes four bytes in UTF-8 and two units in a QString, so the name has
        // 201 units. A plain cut at 200 would keep half of that character; the expected result
        // drops it whole and keeps 199 letters.
        p.NombreProducto = QString(199, u'a') + QString::fromUtf8("\xF0\x9F\x8D\xB9");
        DAO_Productos().setNuevoProducto(p, QString());
        const QString esperado = QString(199, u'A');
        QCOMPARE(Conexion().Consultar(QStringLiteral("SELECT NombreProducto FROM PRODUCTOS")).Fields(0).toString(),
                 esperado);
        QCOMPARE(DAO_Inventar().getInsumo(QStringLiteral("21030001"), false).Nombre, esperado);
    }

    // A product may be created on a code that already exists as a supply. The supply is then
    // updated in place, taking the new name and a new cost, and the given full code is kept
    // without numbering.
    void nuevoProductoSobreInsumoExistente()
    {
        TestDb db;
        fixtura::insumo(db, QStringLiteral("21030003"), QStringLiteral("LIMONADA"), 1, 200, 0);
        // Mode and regime differ from those of init for this test alone; cleanup resets both.
        gModoFuncionamiento = 4;
        gRegimen = QStringLiteral("Simplificado");
        TipoProducto p;
        p.CodigoAB = QStringLiteral("21030003");
        p.NombreProducto = QStringLiteral("limonada de coco");
        p.Categoria = QStringLiteral("jugos");
        p.PrecioUnidad = 7000;
        QCOMPARE(DAO_Productos().setNuevoProducto(p, QString()), 21030003);
        const TipoInsumo i = DAO_Inventar().getInsumo(QStringLiteral("21030003"), false);
        QCOMPARE(i.Nombre, QStringLiteral("LIMONADA DE COCO"));
        // The supply's cost becomes the product's unit price.
        QCOMPARE(i.Costo, 7000.0);
        QCOMPARE(i.Inventario, qint16(1));  // the category became count group 1
        // The group's name is kept in XX0100 under the key Inventario1, with the category "jugos"
        // in upper case.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM XX0100 WHERE Nombre = 'Inventario1' AND Descripcion = 'JUGOS'")), 1);
        QCOMPARE(cuenta(QStringLiteral("SELECT ImpX FROM PRODUCTOS")), 0);  // no regime rule outside "Comun"
    }

    // Changing a product also changes its supply, so the test first tries without a supply row and
    // then with one, using the same p both times.
    void modificarProducto()
    {
        TestDb db;
        fixtura::producto(db, QStringLiteral("21030001"), QStringLiteral("SOPA"), 9000);
        // These values are written past the data object, to show afterwards which columns a change
        // leaves alone.
        db.exec(QStringLiteral("UPDATE PRODUCTOS SET Precio4 = 111, Bloquear = 1"));
        TipoProducto p = DAO_Productos().getProducto(QStringLiteral("21030001"));
        p.NombreProducto = QStringLiteral("sopa del día");
        p.Categoria.clear();
        // Index 3 is the column Precio4. The new value must be ignored, so 111 and not 555 is
        // expected below.
        p.Precio[3] = 555;
        p.ImpX = 0;
        // A missing supply is reported by a false result, not by an exception.
        QVERIFY(!DAO_Productos().setModificarProducto(p, QString()));  // no supply row: nothing written
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM PRODUCTOS WHERE NombreProducto = 'SOPA'")), 1);

        fixtura::insumo(db, QStringLiteral("21030001"), QStringLiteral("SOPA"), 1, 0, 0);
        // A marker in a column that the product does not carry; it would be lost if the supply
        // were rebuilt from the product's fields.
        db.exec(QStringLiteral("UPDATE INSUMOS SET Standar = 'Casera'"));
        QVERIFY(DAO_Productos().setModificarProducto(p, QString()));
        Recordset fila = Conexion().Consultar(QStringLiteral("SELECT * FROM PRODUCTOS"));
        QCOMPARE(fila.Fields(QStringLiteral("NombreProducto")).toString(), QStringLiteral("SOPA DEL DÍA"));
        // A null field would also read as an empty string, so the null test is needed to tell that
        // a cleared category is stored as empty text.
        QVERIFY(!fila.Fields(QStringLiteral("Categoria")).IsNull());
        QCOMPARE(fila.Fields(QStringLiteral("Categoria")).toString(), QString());
        QCOMPARE(fila.Fields(QStringLiteral("Precio4")).toDouble(), 111.0);  // lists 4 to 9 stay
        // A change keeps tax code 0 even under "Comun", whereas a new product gets code 1 in its
        // place.
        QCOMPARE(fila.Fields(QStringLiteral("ImpX")).toLong(), 0);
        QVERIFY(fila.Fields(QStringLiteral("Bloquear")).toBool());
        const TipoInsumo i = DAO_Inventar().getInsumo(QStringLiteral("21030001"), false);
        QCOMPARE(i.Nombre, QStringLiteral("SOPA DEL DÍA"));
        QCOMPARE(i.Standar, QStringLiteral("Casera"));  // load-change-write keeps it
        // One row for two calls: the refused change queued nothing.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM COMUNICACIONES WHERE Tabla = 2 AND Funcion = 'A'")), 1);
    }

    // Covers both ways of deleting. With false as the second argument the supply stays and loses
    // its product mark; with true the supply goes as well, together with the supplies attached to
    // it.
    void eliminar()
    {
        TestDb db;
        // Under "Comun" a product whose tax code names no row can still be deleted.
        fixtura::producto(db, QStringLiteral("21030001"), QStringLiteral("SOPA"), 9000, 9);
        fixtura::insumo(db, QStringLiteral("21030001"), QStringLiteral("SOPA"), 1, 0, 0);
        // The apostrophe in the name would break any statement that pasted the text between
        // quotes, here and in the preference deleted along with the product.
        fixtura::producto(db, QStringLiteral("21030002"), QStringLiteral("O'HARA"), 9000);
        fixtura::insumo(db, QStringLiteral("21030002"), QStringLiteral("O'HARA"), 1, 0, 0);
        // The last argument ties this supply to 21030002, so it must disappear when that product
        // is deleted with its supply.
        fixtura::insumo(db, QStringLiteral("21030003"), QStringLiteral("O'HARA LATA"), 1, 0, 0, QStringLiteral("Unidad"),
                        QStringLiteral("Materia Prima"), QStringLiteral("21030002"));
        DAO_Productos dao;
        QVERIFY(dao.setPreferencia(QStringLiteral("O'HARA"), QStringLiteral("sin hielo")));
        // An unknown code gives false and queues nothing, as the outbox counts at the end confirm.
        QVERIFY(!dao.Eliminar(QStringLiteral("999"), true));

        QVERIFY(dao.Eliminar(QStringLiteral("21030001"), false));
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM PRODUCTOS WHERE CodigoAB = '21030001'")), 0);
        QVERIFY(!DAO_Inventar().getInsumo(QStringLiteral("21030001"), false).EsProducto);

        QVERIFY(dao.Eliminar(QStringLiteral("21030002"), true));
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM INSUMOS WHERE Codigo IN ('21030002', '21030003')")), 0);
        // The preference was stored under the product's name and not its code, so the deletion has
        // to look up the name to remove it.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM PREFERENCIASX")), 0);
        // One deletion row for each of the two products.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM COMUNICACIONES WHERE Tabla = 2 AND Funcion = 'E'")), 2);
        // Rows with Tabla 1 concern supplies: 21030002 and its attached 21030003. The first
        // product was deleted without its supply, so it adds none.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM COMUNICACIONES WHERE Tabla = 1 AND Funcion = 'E'")), 2);
    }

    // Checks which products reach the sale list and the amounts computed for them. Of five
    // products under "Comun", three are left out: BOLSA for its category NN, CORTESIA for its
    // price of 0, and SIN IMPUESTO because tax code 9 has no row.
    void productosParaVenta()
    {
        TestDb db;
        fixtura::producto(db, QStringLiteral("3"), QStringLiteral("CERVEZA"), 11900, 2, QStringLiteral("BEBIDAS"),
                          QStringLiteral("BAR"));
        fixtura::producto(db, QStringLiteral("123"), QStringLiteral("AREPA"), 10800, 1);
        fixtura::producto(db, QStringLiteral("4"), QStringLiteral("BOLSA"), 500, 1, QStringLiteral("NN"));
        fixtura::producto(db, QStringLiteral("5"), QStringLiteral("CORTESIA"), 0, 1);
        fixtura::producto(db, QStringLiteral("6"), QStringLiteral("SIN IMPUESTO"), 100, 9);
        db.exec(QStringLiteral("UPDATE PRODUCTOS SET Precio1 = 5950, Precio3 = 100 WHERE CodigoAB = '3'"));
        // The groups are inserted in reverse order, so the list below shows that they come back
        // sorted.
        fixtura::linea(db, QStringLiteral("3"), QStringLiteral("70"), 1, QStringLiteral("VARIABLE 2"));
        fixtura::linea(db, QStringLiteral("3"), QStringLiteral("71"), 1, QStringLiteral("VARIABLE 1"));
        fixtura::linea(db, QStringLiteral("0123"), QStringLiteral("70"), 1, QStringLiteral("VARIABLE 1"));

        DAO_Productos().CargarListaProductosVenta();
        QCOMPARE(gProductosVenta.size(), 2);
        // AREPA was inserted after CERVEZA and still comes first, since the list is ordered by
        // name.
        QCOMPARE(gProductosVenta[0].NombreProducto, QStringLiteral("AREPA"));
        QCOMPARE(gProductosVenta[0].TiposGrupo, QStringList{QString()});  // "0123" is not "123"
        const TipoProducto& c = gProductosVenta[1];
        QCOMPARE(c.CodigoAB, QStringLiteral("3"));
        // Prices include the tax: 11900 / 1.19 is 10000, which leaves 1900.
        QCOMPARE(qRound64(c.ImpVr), 1900);
        QCOMPARE(qRound64(c.ImpVrVenta), 1900);
        // The same split applies to the price lists: 5950 / 1.19 is 5000, which leaves 950.
        // ImpPrecio[0] belongs to the column Precio1.
        QCOMPARE(qRound64(c.ImpPrecio[0]), 950);
        QCOMPARE(c.Descripcion, QStringLiteral("IVA"));
        QCOMPARE(c.ImpXVenta, qint16(2));
        QCOMPARE(c.Negocio, QStringLiteral("BAR"));
        QCOMPARE(c.TiposGrupo, (QStringList{QStringLiteral("VARIABLE 1"), QStringLiteral("VARIABLE 2")}));
        QCOMPARE(gCuantasListasPrecio, qint16(2));  // Precio1 and Precio3 hold prices

        gRegimen = QStringLiteral("Simplificado");
        // Returns the list directly instead of filling gProductosVenta. AREPA, CERVEZA and SIN
        // IMPUESTO remain; the category NN and the zero price still keep the other two out.
        const QList<TipoProducto> simples = DAO_Productos().getListaProductosVentaRs();
        QCOMPARE(simples.size(), 3);  // the product without tax row sells outside "Comun"
        for (const TipoProducto& p : simples) {
            // Outside "Comun" no tax is split off and no tax description is given, even for
            // products whose tax code has a row.
            QCOMPARE(p.ImpVr, 0.0);
            QVERIFY(p.Descripcion.isEmpty());
        }
        db.exec(QStringLiteral("DELETE FROM PRODUCTOS"));
        const QList<TipoProducto> vacia = DAO_Productos().getListaProductosVentaRs();
        // With no products the result is a single blank one, so element 0 exists; a caller has to
        // test the name and not the size.
        QCOMPARE(vacia.size(), 1);
        QVERIFY(vacia[0].NombreProducto.isEmpty());
        db.exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Precio4) VALUES ('8', 'X', 10)"));
        QCOMPARE(DAO_Productos().getCuantasListasPrecio(), qint16(0));  // list 4 never counts
    }

    // Covers products that cannot be sold, either because a supply of their recipe has run out or
    // because they are blocked by hand.
    void agotadosYBloqueados()
    {
        TestDb db;
        fixtura::producto(db, QStringLiteral("10"), QStringLiteral("MOJITO"), 9000, 1, QStringLiteral("COCTELES"));
        fixtura::producto(db, QStringLiteral("11"), QStringLiteral("GASEOSA"), 3000, 1, QStringLiteral("COCTELES"));
        fixtura::insumo(db, QStringLiteral("20"), QStringLiteral("RON"), 750, 0, 1);
        fixtura::insumo(db, QStringLiteral("11"), QStringLiteral("GASEOSA"), 1, 0, 1);
        // MOJITO takes 60 of the RON supply, so its availability follows that supply's stock.
        fixtura::linea(db, QStringLiteral("10"), QStringLiteral("20"), 60);
        // Both supplies start with a stock of 5, so nothing is sold out at first.
        db.exec(QStringLiteral("UPDATE INSUMOS SET CantKal = 5"));
        DAO_Productos dao;
        QCOMPARE(dao.getProductosAgotados(), QStringList{QString()});
        // The day's sale of the last five bottles of rum: the cocktail runs out.
        db.exec(QStringLiteral("INSERT INTO movinvhoy (Codigo, Concepto, Cantidad) VALUES ('20', 'Producto Vendido', -5)"));
        // The stock of RON is now 5 - 5 = 0. The answer is the code of the product, 10, and not
        // that of the supply; GASEOSA still has its 5 and is not listed.
        QCOMPARE(dao.getProductosAgotados(), QStringList{QStringLiteral("10")});

        // Here the placeholder for no result is "0", unlike the empty string that the other lists
        // give.
        QCOMPARE(dao.getProductosCategoriaBloqueados(QStringLiteral("COCTELES")), QStringList{QStringLiteral("0")});
        db.exec(QStringLiteral("UPDATE PRODUCTOS SET Bloquear = 1 WHERE CodigoAB = '11'"));
        // The category is matched without regard to case.
        QCOMPARE(dao.getProductosCategoriaBloqueados(QStringLiteral("cocteles")), QStringList{QStringLiteral("11")});
        // An empty category and TODAS are treated alike and give the same number of rows.
        QCOMPARE(dao.ProductosBloqueados(QString()).RecordCount(), dao.ProductosBloqueados(QStringLiteral("TODAS")).RecordCount());
        // Pasted into the SQL, this text would turn the condition into one that is true for all
        // rows. No rows means it was compared as a plain value.
        QCOMPARE(dao.ProductosBloqueados(QStringLiteral("X' OR '1'='1")).RecordCount(), 0);
    }

    // Preferences are stored under a name, which may be that of a product or of a category, and a
    // product is offered those of both.
    void preferencias()
    {
        TestDb db;
        DAO_Productos dao;
        DAO_PreferenciasX prefs;
        QCOMPARE(dao.getPreferencias(QStringLiteral("CAFE"), QStringLiteral("CALIENTES")), QStringList{QString()});
        // The argument order differs between the two classes: category first here, product first
        // in getPreferencias.
        QVERIFY(!prefs.TienePreferencias(QStringLiteral("CALIENTES"), QStringLiteral("CAFE")));
        QVERIFY(dao.setPreferencia(QStringLiteral("CALIENTES"), QStringLiteral("sin azúcar")));
        QVERIFY(dao.setPreferencia(QStringLiteral("CALIENTES"), QStringLiteral("doble")));
        QVERIFY(dao.setPreferencia(QStringLiteral("CAFE"), QStringLiteral("al 'estilo' de la casa")));
        QVERIFY(dao.setPreferencia(QStringLiteral("CAFE"), QStringLiteral("doble")));
        // TE has no preference of its own; those of its category are enough.
        QVERIFY(prefs.TienePreferencias(QStringLiteral("CALIENTES"), QStringLiteral("TE")));
        // The result merges product and category in alphabetical order and keeps duplicates:
        // "doble" is stored once for CAFE and once for CALIENTES.
        QCOMPARE(dao.getPreferencias(QStringLiteral("CAFE"), QStringLiteral("CALIENTES")),
                 (QStringList{QStringLiteral("al 'estilo' de la casa"), QStringLiteral("doble"), QStringLiteral("doble"),
                              QStringLiteral("sin azúcar")}));
        QCOMPARE(prefs.PreferenciasProducto(QStringLiteral("CAFE"), QStringLiteral("CALIENTES")).RecordCount(), 4);
        // Storing the same preference again is accepted and adds a second row, which the next
        // deletion has to remove too.
        QVERIFY(dao.setPreferencia(QStringLiteral("CAFE"), QStringLiteral("doble")));
        QVERIFY(dao.EliminarPreferencia(QStringLiteral("CAFE"), QStringLiteral("doble")));       // both copies
        QVERIFY(dao.EliminarPreferencia(QStringLiteral("CAFE"), QStringLiteral("al 'estilo' de la casa")));
        // With an empty category just the product's own preferences count, and those are all
        // deleted by now.
        QCOMPARE(dao.getPreferencias(QStringLiteral("CAFE"), QString()), QStringList{QString()});
        // The two left belong to CALIENTES: deleting "doble" for CAFE did not touch the category's
        // row of the same text.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM PREFERENCIASX")), 2);
    }

    // Goes through the sources of a product picture in turn: the stored image, then the default
    // file, then none. The same label is reused throughout, so a picture left from the previous
    // call would show up in the checks.
    void fotoDelProducto()
    {
        TestDb db;
        fixtura::producto(db, QStringLiteral("1"), QStringLiteral("CON FOTO"), 1000);
        fixtura::producto(db, QStringLiteral("2"), QStringLiteral("SIN FOTO"), 1000);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(40, 20, QImage::Format_RGB32).save(&buffer, "PNG");
        // The encoded PNG bytes are bound as a parameter, so the column receives them unchanged.
        db.exec(QStringLiteral("UPDATE PRODUCTOS SET Imagen = ? WHERE CodigoAB = '1'"), {png});
        QLabel caja;
        caja.resize(200, 200);
        DAO_Productos dao;
        dao.getImagenProducto(QStringLiteral("CON FOTO"), &caja);
        QVERIFY(!caja.pixmap().isNull());
        dao.getImagenProducto(QStringLiteral("SIN FOTO"), &caja);  // and no default picture either
        // The label must be cleared, otherwise it would go on showing the picture of CON FOTO.
        QVERIFY(caja.pixmap().isNull());
        // QImage::save does not create folders, so the path must exist before the default picture
        // is written.
        QDir().mkpath(db.carpeta() + QStringLiteral("/imagenes/productos"));
        QImage(10, 10, QImage::Format_RGB32).save(db.carpeta() + QStringLiteral("/imagenes/productos/0.jpg"));
        dao.getImagenProducto(QStringLiteral("SIN FOTO"), &caja);
        QVERIFY(!caja.pixmap().isNull());
        // A name that matches no product gets no picture at all, even though the default file now
        // exists.
        dao.getImagenProducto(QStringLiteral("NO EXISTE"), &caja);
        QVERIFY(caja.pixmap().isNull());
    }

    // Covers the counts, the search statement and the lists, first on an empty table and then with
    // 25 numbered products and one whose name contains asterisks.
    void listasYBusqueda()
    {
        TestDb db;
        DAO_Productos dao;
        QCOMPARE(dao.cantidadProductosRegistrados(), qint16(0));
        QCOMPARE(dao.getGrupos(), QStringList{QString()});
        // A row with code 0, the name "*" and category NN is left out of both the count and the
        // list of names.
        fixtura::producto(db, QStringLiteral("0"), QStringLiteral("*"), 0, 0, QStringLiteral("NN"));
        QCOMPARE(dao.cantidadProductosRegistrados(), qint16(0));
        QCOMPARE(dao.getAllNombresRs().RecordCount(), 0);
        for (int i = 1; i <= 25; ++i) {
            // Padding to two digits gives JUGO 01 to JUGO 25, so each name has the same length and
            // can be searched exactly.
            fixtura::producto(db, QString::number(100 + i), QStringLiteral("JUGO %1").arg(i, 2, 10, QLatin1Char('0')), 5000);
            fixtura::insumo(db, QString::number(100 + i), QStringLiteral("JUGO"), 1, 0, 0, QStringLiteral("Vaso"));
        }
        db.exec(QStringLiteral("UPDATE PRODUCTOS SET Precio1 = 2, CodigoBarras = '7702001' WHERE CodigoAB = '101'"));
        // A null list price, to check further down that the computed column copes with it.
        db.exec(QStringLiteral("UPDATE PRODUCTOS SET Precio1 = NULL WHERE CodigoAB = '102'"));
        fixtura::producto(db, QStringLiteral("200"), QStringLiteral("*TINTO*"), 1000, 1, QStringLiteral("CALIENTES >CAFE"));
        // 25 juices and *TINTO* make 26; the "*" row is still not counted.
        QCOMPARE(dao.cantidadProductosRegistrados(), qint16(26));
        QCOMPARE(dao.getAllRs().RecordCount(), 26);

        const QString sql = dao.getBuscarProductosSql();
        Recordset todos = Conexion().Consultar(sql, {QStringLiteral("%JUGO%")});
        // All 25 juices match the pattern, but the statement returns no more than 20 rows.
        QCOMPARE(todos.RecordCount(), 20);
        // The text is looked for in the bar code as well: 7702001 contains 2001, while none of the
        // names does.
        Recordset barras = Conexion().Consultar(sql, {QStringLiteral("%2001%")});
        QCOMPARE(barras.RecordCount(), 1);
        QCOMPARE(barras.Fields(1).toString(), QStringLiteral("JUGO 01"));
        QCOMPARE(barras.Fields(2).toString(), QStringLiteral("Vaso"));
        // The fourth column works out as the unit price divided by Precio1: 5000 / 2 = 2500,
        // returned as currency text.
        QCOMPARE(barras.Fields(3).toString(), vb::FormatCurrency(2500));
        Recordset sinLista = Conexion().Consultar(sql, {QStringLiteral("JUGO 02")});
        // With Precio1 null there is nothing to divide by, and the column comes back empty instead
        // of failing the row.
        QVERIFY(sinLista.Fields(3).toString().isEmpty());

        // Asterisks are ordinary characters: only "*TINTO*" holds them.
        QCOMPARE(dao.getListaNombrePrecio(QStringLiteral("JUGO"), 0).size(), 1);
        // No match gives one blank product, so the size of 1 checked above does not mean that
        // something was found.
        QVERIFY(dao.getListaNombrePrecio(QStringLiteral("JUGO"), 0)[0].NombreProducto.isEmpty());
        QCOMPARE(dao.getListaNombrePrecio(QStringLiteral("TINTO"), 5)[0].CodigoAB, QStringLiteral("200"));
        // The category "CALIENTES >CAFE" does not by itself produce a group, so the answer is
        // still the single empty entry.
        QCOMPARE(dao.getGrupos(), QStringList{QString()});
        // Precio arrives here as formatted text with a decimal comma and two decimals, not as a
        // number.
        QCOMPARE(dao.getDetalleProductosRs().Fields(QStringLiteral("Precio")).toString(), QStringLiteral("0,00"));
    }
};

TEBRIN_TEST(TestProductoEscritura)
#include "tst_ProductoEscritura.moc"
