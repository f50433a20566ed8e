// Several stations writing one database at once: a counter read from the control row and
// moved on inside a write transaction is never handed out twice (on a file as on the
// server); a station that loses the server is told so in Spanish, keeps nothing
// half-written and works again with the next statement.

#include <QScopeGuard>
#include <QtTest>
#include <memory>

#include "Choque.h"
#include "ErrorOf.h"
#include "ServidorPropio.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/ado/Connection.h"
#include "platform/vb/VB.h"

namespace {

// The text of the vb::Error a call raises ("" when none).
template <typename F>
QString errorTextOf(F&& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Description();
    }
    return {};
}

const QString kControl = QStringLiteral("NombreProducto = 'Registro de Control'");

}  // namespace

// One station: 200 numbers taken from the control row's counter, each in its own write.
TEBRIN_TRABAJO_CHOQUE(numeros200, [](const QString&) {
    for (int i = 0; i < 200; ++i) {
        EnTransaccion(Conexion(), [&] {
            const qint64 n = Cuenta(QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE ") + kControl);
            Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET IdFactura = ? WHERE ") + kControl, {n + 1});
            Conexion().Ejecutar(QStringLiteral("INSERT INTO numeros (n) VALUES (?)"), {n});
        });
    }
});

class TestEstacionesServidor : public QObject {
    Q_OBJECT

    // A server of this class's own, for the tests that stop it (started on first use).
    std::unique_ptr<ServidorPropio> m_propio;

private slots:
    void cleanupTestCase() { m_propio.reset(); }

    void dosEstacionesNoRepitenNumeros()
    {
        TestDb db;
        db.exec(QStringLiteral("CREATE TABLE numeros (n INTEGER)"));
        db.exec(QStringLiteral("UPDATE COMANDAS SET IdFactura = 1000 WHERE ") + kControl);
        const QString ruta = db.ruta();
        gConexion->Cerrar();
        gConexion.reset();
        QCOMPARE(Choque::EnParalelo(QStringLiteral("numeros200"), ruta, 2), 2);
        gConexion = std::make_unique<clsConnAdmin>(ruta);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM numeros")), 400);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(DISTINCT n) FROM numeros")), 400);
        QCOMPARE(Cuenta(QStringLiteral("SELECT MIN(n) FROM numeros")), 1000);
        QCOMPARE(Cuenta(QStringLiteral("SELECT MAX(n) FROM numeros")), 1399);
        QCOMPARE(Cuenta(QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE ") + kControl), 1400);
    }

    // The server ends this station's session (a network fault, a restart): the write under
    // way fails with a Spanish message, nothing of it stays, and the next statement works.
    void conexionPerdidaYRecuperada()
    {
        if (!TestDb::EnServidor()) QSKIP("solo con el servidor de pruebas (TEBRIN_MOTOR=pg)");
        TestDb db;
        ado::Connection& c = db.conn().connection();
        const qint64 pid = Cuenta(QStringLiteral("SELECT pg_backend_pid()"));
        auto cortar = [&] {
            auto otra = ado::Connection::open(db.ruta());
            otra->query(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
            otra->close();
        };
        c.beginTransaction();
        c.execute(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto) VALUES ('9', 'Perdida')"));
        cortar();
        const QString mensaje = errorTextOf([&] { c.commit(); });
        QVERIFY2(mensaje.startsWith(QStringLiteral("Se perdió la conexión con el servidor de base de datos")),
                 qPrintable(mensaje));
        QVERIFY(!mensaje.contains(QStringLiteral("password")));
        c.rollback();  // what EnTransaccion does next: the server has undone it already
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Perdida'")), 0);
        // Outside a transaction too: the fault is told once, the station goes on.
        const qint64 pid2 = Cuenta(QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY(pid2 != pid);
        auto otra = ado::Connection::open(db.ruta());
        otra->query(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid2});
        otra->close();
        QVERIFY(errorTextOf([&] { c.execute(QStringLiteral("UPDATE COMANDAS SET Valor = 1 WHERE IdComanda = 0")); })
                    .startsWith(QStringLiteral("Se perdió la conexión")));
        QCOMPARE(c.execute(QStringLiteral("UPDATE COMANDAS SET Valor = 2 WHERE ") + kControl), 1);
    }

    // A lost link says that what was being saved was not saved only when something was
    // being saved (a transaction, or a statement that writes); a read (a sign-in) is told the
    // link fell, and no more. The client library's own (English) text goes to the log, never
    // into the message, and to the log once however often a station asks again.
    void perdidaDiceSiSeGuardaba_data()
    {
        QTest::addColumn<int>("forma");  // 0 read, 1 write on its own, 2 read inside a transaction
        QTest::addColumn<bool>("guardando");
        QTest::newRow("lectura") << 0 << false;
        QTest::newRow("escritura suelta") << 1 << true;
        QTest::newRow("lectura en transaccion") << 2 << true;
    }
    void perdidaDiceSiSeGuardaba()
    {
        if (!TestDb::EnServidor()) QSKIP("solo con el servidor de pruebas (TEBRIN_MOTOR=pg)");
        QFETCH(int, forma);
        QFETCH(bool, guardando);
        TestDb db;
        ado::Connection& c = db.conn().connection();
        static QStringList avisos;
        avisos.clear();
        const QtMessageHandler anterior =
            qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& t) {
                if (tipo == QtWarningMsg) avisos << t;
            });
        const auto restaurar = qScopeGuard([&] {
            qInstallMessageHandler(anterior);
            TestDb::ServidorDisponible(db.ruta(), true);
        });
        TestDb::ServidorDisponible(db.ruta(), false);
        auto correr = [&] {
            if (forma == 0) c.query(QStringLiteral("SELECT COUNT(*) FROM PW"));
            if (forma == 1) c.execute(QStringLiteral("UPDATE COMANDAS SET Valor = 1 WHERE ") + kControl);
            if (forma == 2) {
                c.beginTransaction();
                try {
                    c.query(QStringLiteral("SELECT COUNT(*) FROM PW"));
                } catch (...) {
                    c.rollback();
                    throw;
                }
                c.rollback();
            }
        };
        const QString esperado =
            QStringLiteral("Se perdió la conexión con el servidor de base de datos (%1). ")
                .arg(ado::Connection::addressWithoutPassword(db.ruta())) +
            (guardando ? QStringLiteral("Lo que estaba guardando no quedó guardado; compruebe la red y el servidor y "
                                        "vuelva a intentarlo.")
                       : QStringLiteral("Compruebe la red y el servidor y vuelva a intentarlo."));
        // The try that finds the session gone, then those that find no server to go back to.
        for (int intento = 0; intento < 3; ++intento) {
            QCOMPARE(errorTextOf(correr), esperado);
            QCOMPARE(c.transactionDepth(), 0);
        }
        // The library's words are in the log: the fall, and the refusal that follows it, once.
        const QStringList perdidas =
            avisos.filter(QStringLiteral("Se perdió la conexión con el servidor de base de datos"));
        QCOMPARE(perdidas.size(), 2);
        QVERIFY2(perdidas.at(1).contains(QStringLiteral("not currently accepting connections")),
                 qPrintable(perdidas.join(QLatin1Char('\n'))));
        // Back, the station goes on.
        TestDb::ServidorDisponible(db.ruta(), true);
        QCOMPARE(c.execute(QStringLiteral("UPDATE COMANDAS SET Valor = 2 WHERE ") + kControl), 1);
    }

    // A transaction whose session the server ended stays lost until it is rolled back: a
    // failure swallowed inside it does not let the statements after it run on a new
    // session outside any transaction; each of them, and the COMMIT, is told in the same
    // Spanish sentence, and nothing of the transaction stays. The server ends it on an
    // order from another connection, or itself (an idle transaction timed out: a fatal
    // error that comes while the link still looks open).
    void transaccionPerdidaHastaDeshacerla_data()
    {
        QTest::addColumn<bool>("porTiempo");
        QTest::newRow("terminada desde otra conexion") << false;
        QTest::newRow("transaccion inactiva vencida") << true;
    }
    void transaccionPerdidaHastaDeshacerla()
    {
        if (!TestDb::EnServidor()) QSKIP("solo con el servidor de pruebas (TEBRIN_MOTOR=pg)");
        QFETCH(bool, porTiempo);
        TestDb db;
        ado::Connection& c = db.conn().connection();
        const QString perdida = QStringLiteral("Se perdió la conexión con el servidor de base de datos");
        const QString insertar = QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto) VALUES ('9', ?)");
        const qint64 pid = Cuenta(QStringLiteral("SELECT pg_backend_pid()"));
        if (porTiempo) c.execute(QStringLiteral("SET idle_in_transaction_session_timeout = '200ms'"));
        c.beginTransaction();
        c.beginTransaction();
        c.execute(insertar, {QStringLiteral("Perdida 1")});
        if (porTiempo) {
            QTest::qWait(1500);
        } else {
            auto otra = ado::Connection::open(db.ruta());
            QVERIFY(otra->query(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).Fields(0).Value().toBool());
            otra->close();
        }
        // The statement that finds the loss, and the ones a caller that swallowed it goes on with.
        for (int i = 2; i <= 3; ++i) {
            const QString texto = errorTextOf([&] { c.execute(insertar, {QStringLiteral("Perdida %1").arg(i)}); });
            QVERIFY2(texto.startsWith(perdida), qPrintable(texto));
        }
        QVERIFY(errorTextOf([&] { c.query(QStringLiteral("SELECT COUNT(*) FROM COMANDAS")); }).startsWith(perdida));
        QVERIFY(errorTextOf([&] { c.beginTransaction(); }).startsWith(perdida));
        QVERIFY(errorTextOf([&] { c.commit(); }).startsWith(perdida));
        QCOMPARE(c.transactionDepth(), 2);
        c.rollback();  // the inner level, then the outer one: the server undid both already
        QVERIFY(errorTextOf([&] { c.commit(); }).startsWith(perdida));
        c.rollback();
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(errorTextOf([&] { c.rollback(); }), QStringLiteral("No hay ninguna transacción abierta que deshacer."));
        // Rolled back, the station goes on, on a new session.
        QVERIFY(Cuenta(QStringLiteral("SELECT pg_backend_pid()")) != pid);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto LIKE 'Perdida%'")), 0);
        c.beginTransaction();
        c.execute(insertar, {QStringLiteral("Guardada")});
        c.commit();
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Guardada'")), 1);
    }

    // The server goes away and comes back: stopped in order, or dying at once (a crash, a
    // power cut, a network fault: the link falls without a word from the server). The
    // statement that finds it away is told the link fell (that nothing was saved only when
    // it was saving), and the link reads as lost; the first statement once the server is
    // back runs, a read as a write, and what failed is never sent again.
    void vueltaDelServidor_data()
    {
        QTest::addColumn<bool>("caida");
        QTest::addColumn<bool>("escribe");  // the statements: reads, or writes
        QTest::newRow("parada ordenada, lecturas") << false << false;
        QTest::newRow("parada ordenada, escrituras") << false << true;
        QTest::newRow("caida, lecturas") << true << false;
        QTest::newRow("caida, escrituras") << true << true;
    }
    void vueltaDelServidor()
    {
        if (!TestDb::EnServidor()) QSKIP("solo con el servidor de pruebas (TEBRIN_MOTOR=pg)");
        QFETCH(bool, caida);
        QFETCH(bool, escribe);
        if (!m_propio) {
            m_propio = std::make_unique<ServidorPropio>();
            const QString fallo = m_propio->Iniciar();
            QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        }
        const QString uri = m_propio->Uri(QStringLiteral("postgres"));
        auto c = ado::Connection::open(uri);
        auto cerrar = qScopeGuard([&] { c->close(); });
        c->execute(QStringLiteral("DROP TABLE IF EXISTS visitas"));
        c->execute(QStringLiteral("CREATE TABLE visitas (n INTEGER)"));
        // Statements the station ran before: the same ones come back prepared.
        const QString leer = QStringLiteral("SELECT COUNT(*) FROM visitas WHERE n > ?");
        const QString escribir = QStringLiteral("INSERT INTO visitas (n) VALUES (?)");
        QCOMPARE(c->query(leer, {0}).Fields(0).Value().toInt(), 0);
        auto correr = [&](int n) {
            if (escribe)
                c->execute(escribir, {n});
            else
                c->query(leer, {n});
        };
        QVERIFY(m_propio->Detener(caida ? ServidorPropio::Parada::Caida : ServidorPropio::Parada::Ordenada));
        auto volver = qScopeGuard([&] { m_propio->Reanudar(); });
        QCOMPARE(errorTextOf([&] { correr(1); }),
                 QStringLiteral("Se perdió la conexión con el servidor de base de datos (%1). ")
                         .arg(ado::Connection::addressWithoutPassword(uri)) +
                     (escribe ? QStringLiteral("Lo que estaba guardando no quedó guardado; compruebe la red y el "
                                               "servidor y vuelva a intentarlo.")
                              : QStringLiteral("Compruebe la red y el servidor y vuelva a intentarlo.")));
        QVERIFY(c->linkLost());
        QVERIFY(m_propio->Reanudar());
        volver.dismiss();
        QCOMPARE(errorTextOf([&] { correr(2); }), QString());
        QVERIFY(!c->linkLost());
        // The write that failed stayed undone and was not sent again with the next one.
        ado::Recordset filas = c->query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(n), 0) FROM visitas"));
        QCOMPARE(filas.Fields(0).Value().toInt(), escribe ? 1 : 0);
        QCOMPARE(filas.Fields(1).Value().toInt(), escribe ? 2 : 0);
    }

    // Start-up faults each have their own message, and a database that is not this
    // program's gets nothing written into it.
    void fallosAlConectar()
    {
        if (!TestDb::EnServidor()) QSKIP("solo con el servidor de pruebas (TEBRIN_MOTOR=pg)");
        TestDb db;
        const QString carpeta = qEnvironmentVariable("TEBRIN_PRUEBAS_PG");
        auto textoAlAbrir = [](const QString& uri) {
            return errorTextOf([&] { clsConnAdmin c(uri); });
        };
        QVERIFY(textoAlAbrir(QStringLiteral("postgresql:///tebrin_no_existe?host=%1&user=postgres").arg(carpeta))
                    .contains(QStringLiteral("no existe en el servidor")));
        QVERIFY(textoAlAbrir(QStringLiteral("postgresql:///postgres?host=%1/no_hay&user=postgres").arg(carpeta))
                    .contains(QStringLiteral("no responde o no acepta conexiones")));
        // The server answers, but the address is written wrongly: that is what is said, alone.
        const QString malEscrita =
            QStringLiteral("postgresql://postgres:CLAVEUNO/CLAVEDOS@/postgres?host=%1").arg(carpeta);
        QCOMPARE(textoAlAbrir(malEscrita),
                 QStringLiteral("La dirección del servidor de base de datos %1 está mal escrita: la contraseña tiene "
                                "\"/\" o \"@\" tal como son; escríbalos como %2F y %40.")
                     .arg(ado::Connection::addressWithoutPassword(malEscrita)));
        const QString ajena = db.BaseVacia();
        {
            auto c = ado::Connection::open(ajena);
            c->execute(QStringLiteral("CREATE TABLE clientes (id INTEGER PRIMARY KEY, nombre TEXT)"));
            c->close();
        }
        QVERIFY(textoAlAbrir(ajena).contains(QStringLiteral("no es una base de datos de TebrinPOS")));
        auto c = ado::Connection::open(ajena);
        QCOMPARE(c->query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")).Fields(0).Value().toInt(),
                 1);
        QCOMPARE(c->query(QStringLiteral("PRAGMA user_version")).Fields(0).Value().toInt(), 0);
        c->close();
    }
};

TEBRIN_TEST(TestEstacionesServidor)
#include "tst_EstacionesServidor.moc"
