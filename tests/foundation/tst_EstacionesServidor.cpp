// Several stations writing one database at once: a counter read from the control row and
// moved on inside a write transaction is never handed out twice (on a file as on the
// server); a station that loses the server is told so in Spanish, keeps nothing
// half-written and works again with the next statement.

#include <QtTest>

#include "Choque.h"
#include "ErrorOf.h"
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

private slots:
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
