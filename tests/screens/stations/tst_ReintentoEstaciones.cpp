// The kitchen retry keeps the station's window answering, among stations of one database,
// on the queues of a private CUPS server played by this test and an `lp` that the test
// slows: a backlog of owed tables goes out one table at a time, the event loop answering
// between two, each ticket once; a station frozen (SIGSTOP) inside its claim's transaction
// holds no other station's window, while a user's own posting still waits for it with its
// notice; and a claim whose owner could not write its mark while the database was away is
// not taken over the moment it answers again. The other stations are child processes of
// this test on its database; this process is a station too.

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

#include "Choque.h"
#include "CupsPrueba.h"
#include "EstacionesPrueba.h"
#include "FixtureComandas.h"
#include "FixturaCatalogo.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/orders/DAO_Comandas.h"
#include "documents/printing/imprimir.h"
#include "foundation/NewVB.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ado/Connection.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "screens/stations/FrmPDA.h"

namespace {

QString EnRaiz(const QString& nombre)
{
    return qEnvironmentVariable(kCarpetas) + QLatin1Char('/') + nombre;
}

// Runs the timers until the file appears; false when it did not come within `ms`.
bool EsperarSenal(const QString& nombre, int ms = 30000)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!QFile::exists(EnRaiz(nombre))) {
        if (reloj.elapsed() > ms)
            return false;
        Correr(20);
    }
    return true;
}

// A line of one soup owed to the kitchen, stored half an hour ago (no ticket window takes
// it: only its owed mark), or held by the given claim.
void SopaDebida(const QString& mesa, const QString& imprCoc = DAO_Comandas::kComandaDebida)
{
    LineaFixture l;
    l.mesa = mesa;
    l.minuto = int(NewVB::MinutosDia()) - 30;
    l.imprCoc = imprCoc;
    InsertarLinea(l);
}

QByteArray MesaEnPapel(const QString& mesa)
{
    return QByteArray("MESA N\xa7: ") + mesa.toLatin1() + '\n';
}

// What the database still owes: lines waiting for their ticket, owed or claimed.
qint64 Debido()
{
    return Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Ventas' AND "
                                 "(ImprM = 'X' OR ImprCoc = 'P' OR ImprCoc LIKE 'R%')"));
}

// An order of one soup saved on this station's order screen.
void Grabar(const QString& mesa)
{
    clsComandas l = Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1);
    l.IdProducto = qint32(NewVB::MinutosDia());
    AcompanamientosPedido ninguno;
    DAO_Comandas().setCuentaMesa({l}, mesa, ninguno, 0, 0, 0, false);
}

// The turns of a station: each tick of its timer (from the timer's event to the end of
// its handler), or a stretch the test marks (Empezar, Terminar); the most tables a turn
// claimed.
class Turnos : public QObject {
public:
    explicit Turnos(QTimer& temporizador)
    {
        temporizador.installEventFilter(this);
        // Connected after the station's own handler: called once it has returned.
        connect(&temporizador, &QTimer::timeout, this, [this] { Terminar(); });
    }
    void Empezar() { reclamos = 0; }
    void Terminar() { maximo = std::max(maximo, reclamos); }
    int reclamos = 0;
    int maximo = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Timer)
            Empezar();
        return false;
    }
};

// A station's timers until the test leaves the file "parar".
void HastaParar()
{
    QElapsedTimer reloj;
    reloj.start();
    while (!QFile::exists(EnRaiz(QStringLiteral("parar"))) && reloj.elapsed() < 90000)
        Correr(50);
    FrmPDA::instance()->Form_Unload();
}

}  // namespace

// A station without role that starts with owed tables and freezes itself (SIGSTOP) as its
// first claim's statement starts, inside that claim's transaction, holding the database's
// write lock; resumed, it goes on with its timers.
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(estacion_congelada_en_reclamo, [](const QString&) {
    EntornoPedidos entorno;
    Estacion(QString(), QStringLiteral("congelada"));
    bool congelada = false;
    gConexion->connection().setStatementObserver([&](const QByteArray& sql) {
        const QByteArray texto = sql.toUpper();
        if (congelada || !texto.startsWith("UPDATE COMANDAS SET IMPRCOC =") || !texto.contains("WHERE IDCOMANDA IN"))
            return;
        congelada = true;
        Choque::Senal(EnRaiz(QStringLiteral("en-reclamo")));
        ::raise(SIGSTOP);
    });
    ServiciosCarga::iniciarReintentoComandas();
    HastaParar();
});

// The role of the watching station (kRolVigia): the bar's, which only retries, or a MAESTRO,
// whose cycle takes in the terminals' orders before it retries.
const char* const kRolVigia = "TEBRIN_PRUEBA_ROL_VIGIA";

// A station of the bar that watches the database (a claim seen unchanged for 3 s lapses,
// an owed line is taken after 1 s), ready once "vigia-lista" stands.
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(estacion_vigia, [](const QString&) {
    EntornoPedidos entorno;
    DAO_Comandas::VigenciaReclamo = 3;
    DAO_Comandas::EsperaDebida = 1;
    const QString rol = qEnvironmentVariable(kRolVigia);
    Estacion(rol.isEmpty() ? QStringLiteral("BARRA") : rol, QStringLiteral("barra"));
    if (rol == QLatin1String("MAESTRO"))
        ServiciosCarga::iniciarMonitorRemoto();
    else
        ServiciosCarga::iniciarReintentoComandas();
    Choque::Senal(EnRaiz(QStringLiteral("vigia-lista")));
    HastaParar();
});

// The database goes away a moment after a ticket has been handed to `lp` (the file the
// slowed `lp` leaves): on the server it takes no connection and its sessions end; on a file,
// whose stations share one machine and whose reads go on whoever writes, its write lock is
// held. It comes back when the test leaves "soltar".
TEBRIN_TRABAJO_CHOQUE(base_ausente, [](const QString& ruta) {
    if (!Choque::EsperarArchivos(qEnvironmentVariable(kCarpetas), QStringLiteral("entregado"), 1, 30000))
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("no ticket was handed over"));
    QThread::msleep(1200);  // long enough for the watcher to have seen the claim
    if (TestDb::EnServidor())
        TestDb::ServidorDisponible(ruta, false);
    else
        gConexion->BeginTrans();
    Choque::Senal(EnRaiz(QStringLiteral("ausente")));
    while (!QFile::exists(EnRaiz(QStringLiteral("soltar"))))
        QThread::msleep(20);
    if (TestDb::EnServidor())
        TestDb::ServidorDisponible(ruta, true);
    else
        gConexion->RollbackTrans();
});

class TestReintentoEstaciones : public QObject {
    Q_OBJECT

    ServidorCups cups;
    QMap<QString, ImpresoraRed*> impresoras;
    QTemporaryDir carpetas;
    QByteArray path;
    std::unique_ptr<TestDb> db;
    std::unique_ptr<EntornoPedidos> entorno;

    int veces(const QString& mesa) const
    {
        int n = 0;
        for (const ImpresoraRed* i : impresoras)
            n += i->veces(MesaEnPapel(mesa));
        return n;
    }

private slots:
    void initTestCase()
    {
        if (!ServidorCups::Disponible())
            QSKIP("needs root and the cups packages");
        QVERIFY(carpetas.isValid());
        qputenv(kCarpetas, carpetas.path().toUtf8());
        QVERIFY(QDir().mkpath(carpetas.filePath(QStringLiteral("bin"))));
        QVERIFY(InstalarLpLento(carpetas.filePath(QStringLiteral("bin"))));
        const QString fallo = cups.IniciarConImpresoras(kColas, impresoras);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    }
    void cleanupTestCase()
    {
        cups.Detener();
        qDeleteAll(impresoras);
        qunsetenv(kCarpetas);
    }

    void init()
    {
        db = std::make_unique<TestDb>();
        entorno = std::make_unique<EntornoPedidos>();
        fixtura::categoria(*db, QStringLiteral("1"), QStringLiteral("PLATOS"));
        fixtura::producto(*db, QStringLiteral("101"), QStringLiteral("Sopa"), 9000, 1, QStringLiteral("PLATOS"),
                          QStringLiteral("COCINA"));
        db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick) VALUES "
                                "(101, 41, 'LUIS PEREZ', 'LUIS')"));
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES "
                                "('IMPRIME COCINA', 'COCINA', 'CAJA')"));
        QVERIFY(ServidorCups::Aceptar(kColas));
        // What an earlier test handed over reaches its printer before the count starts.
        QVERIFY(ServidorCups::Entregados());
        ServidorCups::Vaciar(impresoras);
        for (const QString& senal : QDir(carpetas.path()).entryList(QDir::Files))
            QFile::remove(carpetas.filePath(senal));
        path = qgetenv("PATH");
        qputenv("PATH", carpetas.filePath(QStringLiteral("bin")).toUtf8() + ':' + path);
    }
    void cleanup()
    {
        FrmPDA::instance()->Form_Unload();
        FrmPDA::TerminarPrograma = nullptr;
        Choque::Senal(EnRaiz(QStringLiteral("parar")));
        qputenv("PATH", path);
        qunsetenv(kPausaLp);
        qunsetenv(kAvisoLp);
        ado::Connection::setWaitObserver({});
        ServiciosCarga::iniciarMonitorRemoto = nullptr;
        ServiciosCarga::iniciarReintentoComandas = nullptr;
        DAO_Comandas::VigenciaReclamo = 90;
        DAO_Comandas::EsperaDebida = 5;
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        Printer::Reiniciar();
        gImpresorasArea.clear();
        entorno.reset();
        db.reset();
    }

    // Thirty tables owed, the queues taking jobs, each hand-over to `lp` slowed to 100 ms:
    // the station's start and its retry print them a table at a time, the event loop
    // answering between two (never later than one table's hand-over and a margin), the next
    // table following at once; each ticket once.
    void atrasoMesaPorMesa()
    {
        const int mesas = 30;
        const qint64 entrega = 100;
        // Besides the hand-over a turn reads the print server's queues once, and between two
        // turns the window handles what waits (this test's own looks at the database and at
        // its printers among it): a few milliseconds on an idle machine; the margin leaves
        // room for a loaded one and is still far below what the backlog takes whole (thirty
        // hand-overs).
        const qint64 margen = 500;
        for (int m = 1; m <= mesas; ++m)
            SopaDebida(QString::number(100 + m));
        qputenv(kPausaLp, QByteArray::number(entrega / 1000.0, 'f', 3));
        Estacion(QString(), QStringLiteral("sin-rol"));
        // Each table's hand-over as the station makes it, from its claim to the release that
        // ends its run; and how many tables each turn of the station claims (its start, each
        // tick of its timer).
        QElapsedTimer desde;
        desde.start();
        qint64 reclamo = -1;
        qint64 entregaMaxima = 0;
        Turnos turnos(FrmPDA::instance()->Timer2);
        gConexion->connection().setStatementObserver([&](const QByteArray& sql) {
            const QByteArray texto = sql.toUpper();
            if (texto.startsWith("UPDATE COMANDAS SET IMPRCOC =") && texto.contains("WHERE IDCOMANDA IN")) {
                reclamo = desde.elapsed();
                ++turnos.reclamos;
            } else if (reclamo >= 0 && texto.startsWith("UPDATE ACOMPANAMIENTOS SET IMPRCOC =") &&
                       texto.contains("WHERE IMPRCOC =")) {
                entregaMaxima = std::max(entregaMaxima, desde.elapsed() - reclamo);
                reclamo = -1;
            }
        });
        Latido latido;
        latido.Iniciar();
        QElapsedTimer reloj;
        reloj.start();
        // The station starts inside the event loop, as the program's loader starts it.
        QTimer::singleShot(0, [&] {
            turnos.Empezar();
            ServiciosCarga::iniciarReintentoComandas();
            turnos.Terminar();
        });
        QTRY_VERIFY_WITH_TIMEOUT(Debido() == 0, 60000);
        const qint64 duracion = reloj.elapsed();
        latido.Detener();
        gConexion->connection().setStatementObserver({});
        qInfo().noquote() << QStringLiteral("%1 tables in %2 ms, the longest hand-over %3 ms; worst lateness %4 ms "
                                            "(%5 ms by the clock)")
                                 .arg(mesas)
                                 .arg(duracion)
                                 .arg(entregaMaxima)
                                 .arg(latido.Peor())
                                 .arg(latido.Bruto());
        QVERIFY(entregaMaxima >= entrega);
        QCOMPARE(turnos.maximo, 1);
        QVERIFY2(latido.Peor() < entregaMaxima + margen,
                 qPrintable(QStringLiteral("the event loop was %1 ms late").arg(latido.Peor())));
        // A table a second would take half a minute.
        QVERIFY2(duracion < 20000, qPrintable(QStringLiteral("%1 ms for the backlog").arg(duracion)));
        QVERIFY(ServidorCups::Entregados());
        QCOMPARE(ServidorCups::Trabajos(impresoras), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", mesas}}));
        for (int m = 1; m <= mesas; ++m)
            QCOMPARE(veces(QString::number(100 + m)), 1);
    }

    // A station freezes inside its claim's transaction, holding the write lock: this
    // station's retry, with tables to claim, keeps its event loop under a second late and
    // shows no waiting notice; a posting of this station's own waits for the frozen one with
    // its notice and goes through once it continues; then every ticket goes out once.
    void congeladaEnSuReclamo()
    {
        const QStringList mesas{"21", "22", "23", "24"};
        for (const QString& m : mesas)
            SopaDebida(m);
        Choque::Estacion congelada(QStringLiteral("estacion_congelada_en_reclamo"), db->ruta());
        const qint64 pid = congelada.Pid();
        // However the test ends, the frozen station is let go.
        struct Soltar {
            qint64 pid;
            ~Soltar()
            {
                Choque::Senal(EnRaiz(QStringLiteral("parar")));
                ::kill(pid_t(pid), SIGCONT);
            }
        } soltar{pid};
        QVERIFY(EsperarSenal(QStringLiteral("en-reclamo")));
        QTRY_VERIFY(Detenido(pid));

        QList<qint64> avisos;
        ado::Connection::setWaitObserver([&](qint64 ms) { avisos << ms; });
        Estacion(QString(), QStringLiteral("sin-rol"));
        Latido latido;
        latido.Iniciar();
        QTimer::singleShot(0, [] { ServiciosCarga::iniciarReintentoComandas(); });
        Correr(3 * FrmPDA::kPeriodoReintento + 500);
        latido.Detener();
        qInfo().noquote() << QStringLiteral("worst lateness %1 ms (%2 ms by the clock)")
                                 .arg(latido.Peor())
                                 .arg(latido.Bruto());
        QVERIFY2(latido.Peor() < 1000, qPrintable(QStringLiteral("the event loop was %1 ms late").arg(latido.Peor())));
        QVERIFY(avisos.isEmpty());
        QCOMPARE(impresoras[QStringLiteral("COCINA")]->trabajos, 0);
        QCOMPARE(Debido(), qint64(mesas.size()));

        // The user's own posting waits for the lock, with its notice after a second.
        std::thread continuar([pid] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            ::kill(pid_t(pid), SIGCONT);
        });
        Grabar(QStringLiteral("40"));
        continuar.join();
        QVERIFY(!avisos.isEmpty() && avisos.first() >= 1000);

        QTRY_VERIFY_WITH_TIMEOUT(Debido() == 0, 30000);
        Choque::Senal(EnRaiz(QStringLiteral("parar")));
        QVERIFY(congelada.Terminar());
        QVERIFY(ServidorCups::Entregados());
        QCOMPARE(ServidorCups::Trabajos(impresoras),
                 (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", int(mesas.size()) + 1}}));
        for (const QString& m : mesas + QStringList{"40"})
            QCOMPARE(veces(m), 1);
    }

    // This station hands a ticket to `lp`; the database goes away before its mark is written
    // and stays away longer than the claim's lease (3 s for the watching station); this
    // station is slow to come back. The watcher does not take the claim the moment the
    // database answers: this station writes its mark and the ticket prints once. A MAESTRO
    // watching fails on its intake of the terminals' orders first, before its retry looks.
    void plazoCuentaConLaBase_data()
    {
        QTest::addColumn<QString>("rol");
        QTest::newRow("vigia de la barra") << QString();
        QTest::newRow("vigia maestro") << QStringLiteral("MAESTRO");
    }
    void plazoCuentaConLaBase()
    {
        QFETCH(QString, rol);
        qputenv(kRolVigia, rol.toUtf8());
        const auto sinRol = qScopeGuard([] { qunsetenv(kRolVigia); });
        Choque::Estacion vigia(QStringLiteral("estacion_vigia"), db->ruta());
        const auto parar = qScopeGuard([] { Choque::Senal(EnRaiz(QStringLiteral("parar"))); });
        QVERIFY(EsperarSenal(QStringLiteral("vigia-lista")));
        Estacion(QString(), QStringLiteral("sin-rol"));
        qputenv(kPausaLp, "4");
        qputenv(kAvisoLp, EnRaiz(QStringLiteral("entregado")).toUtf8());
        Choque::Estacion ausencia(QStringLiteral("base_ausente"), db->ruta());
        const auto soltar = qScopeGuard([] { Choque::Senal(EnRaiz(QStringLiteral("soltar"))); });
        SopaDebida(QStringLiteral("5"));
        // This station's retry, run by hand: it claims table 5 and hands it over; its mark
        // finds the database away.
        imprimir().RetomarDebidas(true);
        qunsetenv(kPausaLp);
        QVERIFY(QFile::exists(EnRaiz(QStringLiteral("ausente"))));
        QTRY_COMPARE_WITH_TIMEOUT(veces(QStringLiteral("5")), 1, 10000);
        // Away for longer than the lease; a retry of this station meanwhile writes nothing.
        Correr(2000);
        try {
            imprimir().RetomarDebidas(false);
        } catch (const vb::Error&) {
            // The database away: what the station's timer logs.
        }
        Correr(2000);
        Choque::Senal(EnRaiz(QStringLiteral("soltar")));
        QVERIFY(ausencia.Terminar());
        // Back: the watcher looks for a while before this station does.
        Correr(1500);
        imprimir().RetomarDebidas(false);
        QCOMPARE(Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdMesa = '5'")).toString(),
                 QStringLiteral(" "));
        Correr(4000);
        Choque::Senal(EnRaiz(QStringLiteral("parar")));
        QVERIFY(vigia.Terminar());
        QVERIFY(ServidorCups::Entregados());
        QCOMPARE(ServidorCups::Trabajos(impresoras), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", 1}}));
        QCOMPARE(veces(QStringLiteral("5")), 1);
        QCOMPARE(Debido(), qint64(0));
    }
};

TEBRIN_TEST(TestReintentoEstaciones)
#include "tst_ReintentoEstaciones.moc"
