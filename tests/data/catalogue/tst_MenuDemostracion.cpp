// The demo restaurant's menu as start-up loads it: the products for sale by name with
// their side-item groups, the recipes, and every stock figure answering.

#include "TestDb.h"
#include "TestRegistry.h"
#include "data/catalogue/DAO_Productos.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/EsquemaBD.h"
#include "foundation/FuentesListas.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Rzs.h"

#include <QtTest>

#include "data/inventory/DAO_Inventar.h"
#include <algorithm>

// Loads the demo database and runs the start-up product load over it, then checks the results from
// several sides: the global sale list, the product lists, one recipe, the reporting views and the
// record sources. The single test drives everything in order: open the database, load the demo,
// set the globals, register the sources, call the load hook. The load leaves its results in
// process-wide globals and function pointers, which cleanup empties afterwards.
class TestMenuDemostracion : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot after each test function, also when a check failed and the test
    // returned early, so the globals and hooks are reset whatever happened.
    void cleanup()
    {
        gProductosVenta.clear();
        gCuantasListasPrecio = 0;
        gRegimen.clear();
        gLongitudPrefijoInv = 0;
        gFechaTrabajo = QDate();
        ServiciosCarga::cargarProductosVenta = nullptr;
        FuentesListas::listaNegocio = nullptr;
        FuentesListas::categorias = nullptr;
        DAO_Comunicaciones::fuentes() = {};
        DAO_Rzs::explosionReceta = nullptr;
        DAO_Inventar::insumosReceta = nullptr;
    }

    void menuCargado()
    {
        TestDb db;
        EsquemaBD::CargarDemo(gConexion->connection());
        gRegimen = QStringLiteral("Comun");
        gLongitudPrefijoInv = 4;
        gFechaTrabajo = QDate(2026, 3, 10);
        // Registration has to come before the next call: that call goes through a function pointer
        // which cleanup sets to null.
        DAO_Productos::RegistrarFuentesListas();
        ServiciosCarga::cargarProductosVenta();

        QCOMPARE(gProductosVenta.size(), 25);
        // std::is_sorted fails when a name compares less than the one before it, so equal
        // neighbours would pass. Case is ignored, as in the comparison below.
        QVERIFY(std::is_sorted(gProductosVenta.cbegin(), gProductosVenta.cend(),
                               [](const TipoProducto& a, const TipoProducto& b) {
                                   return a.NombreProducto.compare(b.NombreProducto, Qt::CaseInsensitive) < 0;
                               }));
        QCOMPARE(gCuantasListasPrecio, qint16(2));  // happy hour and event prices
        QStringList categorias;
        for (const TipoProducto& p : gProductosVenta) {
            QVERIFY(p.Categoria != QLatin1String("NN"));
            if (!categorias.contains(p.Categoria))
                categorias << p.Categoria;
            if (p.NombreProducto == QLatin1String("CHURRASCO"))
                QCOMPARE(p.TiposGrupo, (QStringList{QStringLiteral("VARIABLE 1"), QStringLiteral("VARIABLE 2")}));
            if (p.NombreProducto == QLatin1String("CAZUELA DE MARISCOS"))
                QVERIFY(p.Bloquear);
            if (p.NombreProducto == QLatin1String("AGUA DE PANELA")) {
                // An untaxed product still carries a tax description, "Ninguno", with an amount of
                // zero.
                QCOMPARE(p.ImpVr, 0.0);
                QCOMPARE(p.Descripcion, QStringLiteral("Ninguno"));
            }
            // The tax is a fractional double, so it is rounded to a whole amount before comparing.
            if (p.NombreProducto == QLatin1String("BANDEJA PAISA"))
                QCOMPARE(qRound64(p.ImpVr), 2815);
        }
        QCOMPARE(categorias.size(), 5);
        QCOMPARE(DAO_Productos().lista_negocio(), (QStringList{QString(), QStringLiteral("BAR"), QStringLiteral("COCINA")}));
        // One more than the 25 for sale: a product can be registered without reaching the sale
        // list.
        QCOMPARE(DAO_Productos().cantidadProductosRegistrados(), qint16(26));
        // Nothing sold out is reported as a list holding one empty string, not as an empty list.
        QCOMPARE(DAO_Productos().getProductosAgotados(), QStringList{QString()});

        // The bandeja books the beans through the kitchen's preparation: 250 g of a 1000 g
        // batch made with 400 g of beans.
        const QList<TipoInsumo> bandeja = DAO_Productos().getInsumosReceta(QStringLiteral("21020001"), false, 0, QString());
        const auto frijol = std::find_if(bandeja.cbegin(), bandeja.cend(),
                                         [](const TipoInsumo& i) { return i.Codigo == QLatin1String("11040002"); });
        // QVERIFY returns from the test on failure, so the end iterator is never dereferenced
        // below.
        QVERIFY(frijol != bandeja.cend());
        // 250 / 1000 of the batch times 400 g gives 100 g, booked on the beans' own code and not
        // on the preparation.
        QCOMPARE(frijol->cantidad, 100.0);
        QVERIFY(DAO_Rzs().ValorReceta(QStringLiteral("21020001")) > 0);

        // SQLite resolves the tables and columns of a view when it is queried, not when it is
        // created. Reading each one here brings out a definition that no longer fits the schema;
        // the rows themselves are not checked.
        for (const char* vista : {"INSUMOSAGOTADOS", "CONSULTACOSTOS", "COSTOFINALINSUMOS", "COMPRASHOY", "Porciones",
                                  "SALDOINSUMOS"})
            Conexion().Consultar(QStringLiteral("SELECT * FROM ") + QLatin1String(vista));
        QVERIFY(DAO_Comunicaciones::fuentes().saldoInsumos().RecordCount() > 40);
        QCOMPARE(DAO_Comunicaciones::fuentes().productos().RecordCount(), 26);
    }
};

TEBRIN_TEST(TestMenuDemostracion)
#include "tst_MenuDemostracion.moc"
