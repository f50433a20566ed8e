// The hidden start-up loader: what it loads, when, and on which stations.
#include "TestDb.h"
#include "TestRegistry.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Variables.h"
#include "foundation/frmPreLoad.h"
#include "platform/vb/VB.h"

#include <QPointer>
#include <QtTest>
#include <memory>

// Checks that the start-up loader stays hidden, does nothing until its pulse, then loads once and
// destroys itself. The tests put counting functions into the ServiciosCarga hooks, set the
// station's role and mode in globals, call Cargar() and wait until a QPointer to the form turns
// null, which marks the end of the work. Hooks and globals outlive a test, so init() and cleanup()
// put them back.
class TestfrmPreLoad : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDb> db;
    // How many times each hook ran in the current test. The hooks count through a captured this.
    int zonas = 0, productos = 0, monitor = 0, reintento = 0;

    // Loads the loader and waits until it has unloaded itself.
    void cargarYEsperar()
    {
        QPointer<frmPreLoad> f = frmPreLoad::Cargar();
        // A failed QVERIFY returns from this helper only; the calling test carries on with its own
        // checks.
        QVERIFY(f);
        QVERIFY(!f->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(f.isNull(), 5000);
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        zonas = productos = monitor = reintento = 0;
        gZonas.clear();
        gNumeroCopiasFacturas = 0;
        gMediosPago.clear();
        gModoFuncionamiento = 0;
        gTipoTerminal.clear();
    }
    // The hooks are cleared because their lambdas hold a pointer to this test object, which a
    // later call from elsewhere could outlive.
    void cleanup()
    {
        ServiciosCarga::cargarZonas = nullptr;
        ServiciosCarga::cargarProductosVenta = nullptr;
        ServiciosCarga::iniciarMonitorRemoto = nullptr;
        ServiciosCarga::iniciarReintentoComandas = nullptr;
        db.reset();
        gTipoTerminal.clear();
        gModoFuncionamiento = 0;
    }

    void cargaTrasElPulso_data()
    {
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("conProductos");
        QTest::addColumn<bool>("conMonitor");
        // A station without role retries its own kitchen tickets, without the monitor.
        QTest::addColumn<bool>("conReintento");
        QTest::newRow("maestro") << "MAESTRO" << 0 << true << true << false;
        // Mode 4 is what leaves the products out: unPasoFallidoNoDetieneLosDemas uses the same
        // role in mode 0 and they are loaded.
        QTest::newRow("soporte modo 4") << "SOPORTE" << 4 << false << true << false;
        QTest::newRow("terminal") << "TERMINAL" << 0 << true << false << false;
        QTest::newRow("sin rol") << "" << 3 << true << false << true;
        QTest::newRow("rol en blanco") << "  " << 0 << true << false << true;
        QTest::newRow("ordinaria") << "BARRA" << 0 << true << false << true;
        // The role is compared with case, so "maestro" counts as a station without a role and gets
        // the retry instead of the monitor.
        QTest::newRow("maestro en minusculas") << "maestro" << 0 << true << false << true;
    }

    void cargaTrasElPulso()
    {
        QFETCH(QString, terminal);
        QFETCH(int, modo);
        QFETCH(bool, conProductos);
        QFETCH(bool, conMonitor);
        QFETCH(bool, conReintento);
        ServiciosCarga::cargarZonas = [this] {
            ++zonas;
            TipoZona a, b;
            a.Id = QStringLiteral("0");
            a.Nombre = QStringLiteral("Salon");
            b.Id = QStringLiteral("1");
            b.Nombre = QStringLiteral("Terraza");
            return QList<TipoZona>{a, b};
        };
        ServiciosCarga::cargarProductosVenta = [this] { ++productos; };
        ServiciosCarga::iniciarMonitorRemoto = [this] { ++monitor; };
        ServiciosCarga::iniciarReintentoComandas = [this] { ++reintento; };
        gTipoTerminal = terminal;
        gModoFuncionamiento = modo;

        // Cargar() returns before any loading. The event loop does not run between this call and
        // the next two checks, so a timer cannot have fired yet.
        QPointer<frmPreLoad> f = frmPreLoad::Cargar();
        // Nothing happens before the pulse: the sign-in screen comes up first.
        QCOMPARE(gNumeroCopiasFacturas, qint16(0));
        QCOMPARE(zonas, 0);
        QTRY_VERIFY_WITH_TIMEOUT(f.isNull(), 5000);

        QCOMPARE(gNumeroCopiasFacturas, qint16(1));  // the behaviour settings were loaded
        QVERIFY(!gMediosPago.isEmpty());
        QCOMPARE(zonas, 1);
        QCOMPARE(gZonas.size(), 2);
        QCOMPARE(gZonas[1].Nombre, QStringLiteral("Terraza"));
        QCOMPARE(productos, conProductos ? 1 : 0);
        QCOMPARE(monitor, conMonitor ? 1 : 0);
        QCOMPARE(reintento, conReintento ? 1 : 0);
        // Once only.
        QTest::qWait(400);
        QCOMPARE(zonas, 1);
    }

    // No hook is set here, so the loader has to skip the missing ones and still load the settings.
    void sinSubsistemas()
    {
        gTipoTerminal = QStringLiteral("MAESTRO");
        cargarYEsperar();
        QCOMPARE(gNumeroCopiasFacturas, qint16(1));
        QCOMPARE(gZonas.size(), 1);  // no zones: one empty record
        QCOMPARE(gZonas[0].Nombre, QString());
        QVERIFY(gProductosVenta.isEmpty());
    }

    void unPasoFallidoNoDetieneLosDemas()
    {
        gTipoTerminal = QStringLiteral("SOPORTE");
        ServiciosCarga::cargarZonas = []() -> QList<TipoZona> {
            throw vb::Error(vb::ErrDatabase, QStringLiteral("no such table: ZONAS"));
        };
        ServiciosCarga::cargarProductosVenta = [this] { ++productos; };
        ServiciosCarga::iniciarMonitorRemoto = [this] { ++monitor; };
        // The failure has to be logged as a critical message. ignoreMessage keeps it out of the
        // output and also fails the test if it never comes.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("zonas.*ZONAS")));
        cargarYEsperar();
        QCOMPARE(productos, 1);
        QCOMPARE(monitor, 1);
        QCOMPARE(gNumeroCopiasFacturas, qint16(1));
    }
};

TEBRIN_TEST(TestfrmPreLoad)
#include "tst_frmPreLoad.moc"
