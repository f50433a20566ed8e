// The crash harness's choice of kill points: killed only at the points it chooses, a job
// still shows every state a kill can leave it in (before it, after each write that stands
// on its own, after its transaction), never half a transaction, and with far fewer children
// than statements when most of them lie inside one transaction.

#include <QtTest>

#include "Choque.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"

namespace {

// The sizes put the write on its own where no evenly spread point falls, on either engine.
constexpr int kFilasPrimera = 32;
constexpr int kFilasSegunda = 30;

}  // namespace

// A transaction of many writes, a read, a write on its own, another transaction.
TEBRIN_TRABAJO_CHOQUE(pasos_tres_escrituras, [](const QString&) {
    EnTransaccion(Conexion(), [] {
        for (int i = 0; i < kFilasPrimera; ++i)
            Conexion().Ejecutar(QStringLiteral("INSERT INTO pasos_prueba (k) VALUES (?)"), {100 + i});
    });
    Cuenta(QStringLiteral("SELECT COUNT(*) FROM pasos_prueba"));
    Conexion().Ejecutar(QStringLiteral("INSERT INTO pasos_prueba (k) VALUES (1)"));
    EnTransaccion(Conexion(), [] {
        for (int i = 0; i < kFilasSegunda; ++i)
            Conexion().Ejecutar(QStringLiteral("INSERT INTO pasos_prueba (k) VALUES (?)"), {200 + i});
    });
});

// On the server: a mark, then a transaction whose COMMIT the server is still running a good
// while after it was sent (a deferred check that takes two seconds), and ends whether the
// child is still there or not.
TEBRIN_TRABAJO_CHOQUE(pasos_commit_lento, [](const QString&) {
    Conexion().Ejecutar(QStringLiteral("INSERT INTO pasos_prueba (k) VALUES (1)"));
    EnTransaccion(Conexion(), [] { Conexion().Ejecutar(QStringLiteral("INSERT INTO pasos_prueba (k) VALUES (2)")); });
});

class TestPasosChoque : public QObject {
    Q_OBJECT

    // 0 nothing, 1 the first transaction, 2 and the write on its own, 3 all; -1 anything
    // else (half a transaction, a later write without an earlier one).
    static int Estado()
    {
        const qint64 primera = Cuenta(QStringLiteral("SELECT COUNT(*) FROM pasos_prueba WHERE k >= 100 AND k < 200"));
        const qint64 suelta = Cuenta(QStringLiteral("SELECT COUNT(*) FROM pasos_prueba WHERE k = 1"));
        const qint64 segunda = Cuenta(QStringLiteral("SELECT COUNT(*) FROM pasos_prueba WHERE k >= 200"));
        const QList<qint64> visto{primera, suelta, segunda};
        for (int estado = 0; estado <= 3; ++estado)
            if (visto == QList<qint64>{estado >= 1 ? kFilasPrimera : 0, estado >= 2 ? 1 : 0,
                                       estado >= 3 ? kFilasSegunda : 0})
                return estado;
        return -1;
    }

private slots:
    void cadaEstadoSinMedias()
    {
        TestDb db;
        db.exec(QStringLiteral("CREATE TABLE pasos_prueba (k INTEGER)"));
        const QString ruta = db.ruta();
        const QString original = Choque::GuardarOriginal(db);

        const int sentencias = Choque::ContarSentencias(QStringLiteral("pasos_tres_escrituras"), ruta);
        // The writes and the commits; the read is not counted.
        QVERIFY2(sentencias >= kFilasPrimera + kFilasSegunda + 3, qPrintable(QString::number(sentencias)));
        gConexion = std::make_unique<clsConnAdmin>(ruta);
        QCOMPARE(Estado(), 3);
        gConexion->Cerrar();
        gConexion.reset();
        const QList<int> pasos = Choque::Pasos(sentencias);
        QVERIFY2(pasos.size() < sentencias / 2, qPrintable(QString::number(pasos.size())));

        const QSet<int> estados = Choque::MatarEnPasos(
            QStringLiteral("pasos_tres_escrituras"), ruta, original, pasos,
            [&] {
                gConexion = std::make_unique<clsConnAdmin>(ruta);
                const int estado = Estado();
                gConexion->Cerrar();
                gConexion.reset();
                return estado;
            },
            Choque::Orden::Creciente);
        // In order, and every state but the whole job (which the count above left): the first
        // transaction alone only by a kill just before the write on its own.
        QCOMPARE(estados, (QSet<int>{0, 1, 2}));
        gConexion = std::make_unique<clsConnAdmin>(ruta);  // the fixture closes it
    }

    // A child killed while the server runs its write: the check after the kill sees what the
    // server ends with (the write, committed after the child was gone), not a state that
    // changes while it reads.
    void elServidorTerminaLoEnviado()
    {
        if (!TestDb::EnServidor()) QSKIP("a file has no one to go on after the child");
        TestDb db;
        db.exec(QStringLiteral("CREATE TABLE pasos_prueba (k INTEGER)"));
        db.exec(QStringLiteral("CREATE FUNCTION pasos_espera() RETURNS trigger LANGUAGE plpgsql AS "
                               "'BEGIN IF NEW.k = 2 THEN PERFORM pg_sleep(2); END IF; RETURN NULL; END'"));
        db.exec(QStringLiteral("CREATE CONSTRAINT TRIGGER pasos_al_confirmar AFTER INSERT ON pasos_prueba "
                               "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION pasos_espera()"));
        const QString ruta = db.ruta();
        Choque::GuardarOriginal(db);
        // The child starts in well under a second; its COMMIT then runs for two.
        QVERIFY(Choque::MatarTras(QStringLiteral("pasos_commit_lento"), ruta, 1500000));
        gConexion = std::make_unique<clsConnAdmin>(ruta);  // the fixture closes it
        if (Cuenta(QStringLiteral("SELECT COUNT(*) FROM pasos_prueba WHERE k = 1")) == 0)
            QSKIP("the child was killed before its first write: too slow a start to try");
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM pasos_prueba WHERE k = 2")), 1);
    }
};

TEBRIN_TEST(TestPasosChoque)
#include "tst_PasosChoque.moc"
