// On the server, a station that hangs inside a write does not hold the others: the server
// ends a session idle inside a transaction past the limit of the program's sessions (a
// setting of the station file's address or of the environment, the program's own value
// otherwise), so another station's order goes through; the hung station, continued, is
// told its order was not saved, nothing of it stays, and its next order is saved on a new
// session. The stations are processes; the hung one stops itself (SIGSTOP) just before the
// COMMIT of its order, every row of it written and none committed.

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "Choque.h"
#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/orders/DAO_Comandas.h"
#include "foundation/Variables.h"
#include "platform/ado/Connection.h"
#include "platform/vb/VB.h"

#include <csignal>
#include <unistd.h>

namespace {

const char* const kCarpeta = "TEBRIN_PRUEBA_COLGADA";
// The limit the hung station's address gives its session, in seconds.
constexpr int kLimite = 3;

// An order of one soup saved on the station's order screen.
void Postear(const QString& mesa)
{
    AcompanamientosPedido ninguno;
    DAO_Comandas().setCuentaMesa({Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1)}, mesa, ninguno, 0,
                                 0, 0, false);
}

// True once the process is stopped (or gone).
bool Detenida(qint64 pid)
{
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!estado.open(QIODevice::ReadOnly)) return true;
    const QByteArray linea = estado.readAll();
    const qsizetype cierre = linea.lastIndexOf(')');
    return cierre > 0 && cierre + 2 < linea.size() && (linea.at(cierre + 2) == 'T' || linea.at(cierre + 2) == 't');
}

}  // namespace

// A station saves the order of table 5 and stops just before its COMMIT; continued, it
// writes down what it was told and saves the order of table 6.
TEBRIN_TRABAJO_CHOQUE(posteo_congelado, [](const QString&) {
    EntornoPedidos entorno;
    bool congelada = false;
    Conexion().connection().setStatementObserver([&congelada](const QByteArray& sql) {
        if (congelada || !sql.startsWith("COMMIT")) return;
        congelada = true;
        ::raise(SIGSTOP);
    });
    QString dicho;
    try {
        Postear(QStringLiteral("5"));
    } catch (const vb::Error& e) {
        dicho = e.Description();
    }
    Conexion().connection().setStatementObserver({});
    QFile f(qEnvironmentVariable(kCarpeta) + QStringLiteral("/dicho.txt"));
    if (!f.open(QIODevice::WriteOnly) || f.write(dicho.toUtf8()) < 0)
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("no se pudo escribir lo dicho"));
    f.close();
    Postear(QStringLiteral("6"));
});

class TestEstacionColgada : public QObject {
    Q_OBJECT

private slots:
    // The limit of the program's sessions: its own, or the one the station file's address or
    // the environment gives, which stands; the same on the session made again after a loss.
    // The keepalives are the program's too (over the test server's local socket they read 0).
    void limiteDeLaSesion_data()
    {
        QTest::addColumn<QString>("direccion");  // the options of the station file's address
        QTest::addColumn<QString>("entorno");    // PGOPTIONS
        QTest::addColumn<QString>("limite");
        QTest::newRow("el del programa") << "" << "" << "1min";
        QTest::newRow("el del archivo de estacion") << "-c idle_in_transaction_session_timeout=45s" << "" << "45s";
        QTest::newRow("el del entorno") << "" << "-c idle_in_transaction_session_timeout=50s" << "50s";
    }
    void limiteDeLaSesion()
    {
        if (!TestDb::EnServidor()) QSKIP("solo con el servidor de pruebas (TEBRIN_MOTOR=pg)");
        QFETCH(QString, direccion);
        QFETCH(QString, entorno);
        QFETCH(QString, limite);
        TestDb db;
        const QString uri = direccion.isEmpty()
                                ? db.ruta()
                                : db.ruta() + QStringLiteral("&options=") + QString::fromLatin1(QUrl::toPercentEncoding(direccion));
        const QByteArray antes = qgetenv("PGOPTIONS");
        const auto restaurar = qScopeGuard([&] {
            if (antes.isNull())
                qunsetenv("PGOPTIONS");
            else
                qputenv("PGOPTIONS", antes);
        });
        if (!entorno.isEmpty()) qputenv("PGOPTIONS", entorno.toUtf8());
        auto c = ado::Connection::open(uri);
        const auto cerrar = qScopeGuard([&] { c->close(); });
        auto leer = [&] {
            ado::Recordset rs = c->query(
                QStringLiteral("SELECT current_setting('idle_in_transaction_session_timeout'), (SELECT COUNT(*) FROM "
                               "pg_settings WHERE name LIKE 'tcp_keepalives_%' AND source = 'session')"));
            return rs.Fields(0).Value().toString() + QLatin1Char('|') + rs.Fields(1).Value().toString();
        };
        const QString esperado = limite + QStringLiteral("|3");
        QCOMPARE(leer(), esperado);
        const qint64 pid = c->query(QStringLiteral("SELECT pg_backend_pid()")).Fields(0).Value().toLongLong();
        QVERIFY(db.conn().Consultar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).Fields(0).Value().toBool());
        try {
            leer();
            QFAIL("the ended session still answered");
        } catch (const vb::Error&) {
        }
        QCOMPARE(leer(), esperado);
    }

    // A station frozen inside its order's transaction, the writers' lock in its hands: another
    // station's order goes through once the limit has passed; the frozen one, continued, is
    // told its order was not saved, nothing of it stays, and its next order is saved.
    void posteoCongeladoNoDetieneALasDemas()
    {
        if (!TestDb::EnServidor())
            QSKIP("en un archivo nada termina la transacción de una estación detenida: solo con el servidor");
        TestDb db;
        EntornoPedidos entorno;
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        qputenv(kCarpeta, carpeta.path().toUtf8());
        const qint64 outboxAntes = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"));
        const QString ruta = db.ruta() + QStringLiteral("&options=-c%20idle_in_transaction_session_timeout%3D") +
                             QString::number(kLimite) + QStringLiteral("s");

        Choque::Estacion congelada(QStringLiteral("posteo_congelado"), ruta);
        const qint64 pid = congelada.Pid();
        // However the test ends, the station is let go.
        const auto soltar = qScopeGuard([pid] { ::kill(pid_t(pid), SIGCONT); });
        QVERIFY(QTest::qWaitFor([pid] { return Detenida(pid); }, 60000));
        // The server is shared with the other tests' databases: only this one's locks count.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND "
                                       "pid <> pg_backend_pid() AND database = (SELECT oid FROM pg_database "
                                       "WHERE datname = current_database())")),
                 1);

        QElapsedTimer reloj;
        reloj.start();
        Postear(QStringLiteral("8"));
        const qint64 ms = reloj.elapsed();
        QVERIFY2(ms < (kLimite + 10) * 1000, qPrintable(QStringLiteral("the order waited %1 ms").arg(ms)));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '8'")), 1);

        QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
        QVERIFY(congelada.Terminar());
        QFile dicho(carpeta.filePath(QStringLiteral("dicho.txt")));
        QVERIFY(dicho.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(dicho.readAll()),
                 QStringLiteral("Se perdió la conexión con el servidor de base de datos (%1). Lo que estaba guardando no "
                                "quedó guardado; compruebe la red y el servidor y vuelva a intentarlo.")
                     .arg(ado::Connection::addressWithoutPassword(ruta)));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '5'")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '6'")), 1);
        // One outbox row for each order saved (8 and 6), none of the order refused.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), outboxAntes + 2);
        qunsetenv(kCarpeta);
    }
};

TEBRIN_TEST(TestEstacionColgada)
#include "tst_EstacionColgada.moc"
