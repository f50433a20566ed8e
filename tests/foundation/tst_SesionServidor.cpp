// What a connection keeps from one statement to the next: inner transactions (whose
// savepoints the server engine sends late, with the first statement inside them) and the
// statements it keeps prepared. The outcome is the same on a file and on the server, also
// when the schema changes under a prepared statement, a table grows under its plan, the
// session is lost, a transaction fails or more statements run than the connection keeps.

#include <QtTest>

#include "ErrorOf.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/clsConnAdmin.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/VB.h"

namespace {

// The values of column a of t in order, as one text ("1,3").
QString Filas(ado::Connection& c)
{
    QStringList filas;
    for (ado::Recordset rs = c.query(QStringLiteral("SELECT a FROM t ORDER BY a")); !rs.Eof(); rs.MoveNext())
        filas << rs.Fields(0).Value().toString();
    return filas.join(QLatin1Char(','));
}

}  // namespace

class TestSesionServidor : public QObject {
    Q_OBJECT

private slots:
    void transaccionesInternas_data()
    {
        // Steps: b begin, c commit, r rollback, a digit inserts it, x runs a failing statement
        // (its failure is caught), q reads a PRAGMA.
        QTest::addColumn<QString>("pasos");
        QTest::addColumn<QString>("filas");
        QTest::newRow("interna vacia confirmada") << "b1bcb2cc" << "1,2";
        QTest::newRow("interna vacia deshecha") << "b1brb2cc" << "1,2";
        QTest::newRow("interna deshecha") << "b1b2r3c" << "1,3";
        QTest::newRow("interna fallida deshecha") << "b1b2xr3c" << "1,3";
        QTest::newRow("falla primero en la interna") << "b1bxr3c" << "1,3";
        QTest::newRow("tres niveles, se deshace el medio") << "b1b2b3crb4cc" << "1,4";
        QTest::newRow("liberada y luego otra interna") << "b1b2cb3rb4cc" << "1,2,4";
        QTest::newRow("interna sin sentencias tras una liberada") << "b1b2cbqrc" << "1,2";
        QTest::newRow("externa deshecha con internas liberadas") << "b1b2cb3cr" << "";
        QTest::newRow("interna abierta tras una falla de la externa") << "b1xbxrr" << "";
    }

    void transaccionesInternas()
    {
        QFETCH(QString, pasos);
        QFETCH(QString, filas);
        TestDb db;
        ado::Connection& c = db.conn().connection();
        c.execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        for (const QChar p : pasos) {
            if (p == QLatin1Char('b'))
                c.beginTransaction();
            else if (p == QLatin1Char('c'))
                c.commit();
            else if (p == QLatin1Char('r'))
                c.rollback();
            else if (p == QLatin1Char('x'))
                QCOMPARE(errorOf([&] { c.execute(QStringLiteral("INSERT INTO no_existe VALUES (1)")); }),
                         int(vb::ErrDatabase));
            else if (p == QLatin1Char('q'))
                QVERIFY(c.query(QStringLiteral("PRAGMA user_version")).Fields(0).Value().isValid());
            else
                c.execute(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {p.digitValue()});
        }
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(Filas(c), filas);
    }

    // The server undoes the whole transaction at a failure: a failure swallowed inside it (in
    // an inner level then released, or in the outer one) is told at the outer commit, where
    // the server answers with a rollback, and nothing is kept; the caller's rollback then
    // finds nothing open and the next transaction works. On a file the other statements stand.
    void fallaTragada_data()
    {
        QTest::addColumn<bool>("enInterna");
        QTest::newRow("en una interna") << true;
        QTest::newRow("en la externa") << false;
    }

    void fallaTragada()
    {
        QFETCH(bool, enInterna);
        TestDb db;
        ado::Connection& c = db.conn().connection();
        c.execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        c.beginTransaction();
        c.execute(QStringLiteral("INSERT INTO t (a) VALUES (1)"));
        if (enInterna) c.beginTransaction();
        QCOMPARE(errorOf([&] { c.execute(QStringLiteral("INSERT INTO no_existe VALUES (1)")); }), int(vb::ErrDatabase));
        if (enInterna) c.commit();
        if (TestDb::EnServidor()) {
            QCOMPARE(errorOf([&] { c.commit(); }), int(vb::ErrDatabase));
            c.rollback();
            QCOMPARE(Filas(c), QString());
        } else {
            c.commit();
            QCOMPARE(Filas(c), QStringLiteral("1"));
        }
        QCOMPARE(c.transactionDepth(), 0);
        c.beginTransaction();
        c.execute(QStringLiteral("INSERT INTO t (a) VALUES (2)"));
        c.commit();
        QVERIFY(Filas(c).endsWith(QStringLiteral("2")));
    }

    // A statement run again after its table was made anew with other types, here or by
    // another station, in and out of a transaction; the same text bound with other types.
    void sentenciasTrasCambiosDeEsquema()
    {
        TestDb db;
        ado::Connection& c = db.conn().connection();
        const QString leer = QStringLiteral("SELECT b FROM t WHERE a = ?");
        c.executeScript(QStringLiteral("CREATE TABLE t (a INTEGER, b INTEGER); INSERT INTO t VALUES (1, 10);"));
        for (int i = 0; i < 3; ++i) QCOMPARE(c.query(leer, {1}).Fields(0).Value(), QVariant(10));
        c.executeScript(QStringLiteral("DROP TABLE t; CREATE TABLE t (a INTEGER, b TEXT); INSERT INTO t VALUES (1, 'x');"));
        QCOMPARE(c.query(leer, {1}).Fields(0).Value(), QVariant(QStringLiteral("x")));

        auto otra = ado::Connection::open(db.ruta());
        otra->executeScript(QStringLiteral("DROP TABLE t; CREATE TABLE t (a INTEGER, b REAL); INSERT INTO t VALUES (1, 2.5);"));
        QCOMPARE(c.query(leer, {1}).Fields(0).Value(), QVariant(2.5));
        c.beginTransaction();
        QCOMPARE(c.query(leer, {1}).Fields(0).Value(), QVariant(2.5));
        c.commit();
        otra->close();

        QCOMPARE(c.query(leer, {1.0}).Fields(0).Value(), QVariant(2.5));
        QCOMPARE(c.query(leer, {QStringLiteral("1")}).Fields(0).Value(), QVariant(2.5));
        QVERIFY(c.query(leer, {QVariant()}).Eof());
    }

    // A set of rows written at once keeps every value as given, in the order given, on
    // both engines: texts holding the marks a copy stream uses (tab, line end, backslash,
    // "\." and "\N"), an empty text and Null, numbers, dates, bytes; more values than one
    // statement takes on a file; undone with its transaction; a set without a value for
    // every column refused.
    void filasEnUnaSerie()
    {
        TestDb db;
        ado::Connection& c = db.conn().connection();
        c.executeScript(QStringLiteral("CREATE TABLE s (id INTEGER PRIMARY KEY AUTOINCREMENT, t TEXT COLLATE NOCASE, "
                                       "n REAL, f DATE, b BLOB);"));
        const QStringList columnas{QStringLiteral("t"), QStringLiteral("n"), QStringLiteral("f"), QStringLiteral("b")};
        const QList<QVariantList> filas{
            {QStringLiteral("uno\tdos"), 1.5, QDate(2026, 12, 11), QByteArray("\x00\x01\\\t", 4)},
            {QStringLiteral("línea\nnueva\r"), -0.1, QVariant(), QByteArray("x")},
            {QStringLiteral("\\."), 0.0, QDate(2026, 1, 1), QVariant()},
            {QStringLiteral("\\N"), 1e20, QDate(2025, 2, 28), QByteArray("\\N")},
            {QString(QLatin1String("")), QVariant(), QDate(2024, 2, 29), QByteArray("\n")},
            {QVariant(), 3.0, QDate(2026, 6, 30), QByteArray("ok")},
            {QStringLiteral("barra \\ y eñe, 😀"), 123456.789, QDate(2026, 12, 31), QByteArray("\xff\xfe", 2)},
        };
        // Eight times over: a set large enough to travel as one copy stream on a server.
        QVariantList valores;
        for (int k = 0; k < 8; ++k)
            for (const QVariantList& f : filas) valores << f;
        auto comprobar = [&](int veces) {
            ado::Recordset rs = c.query(QStringLiteral("SELECT t, n, f, b FROM s ORDER BY id"));
            QCOMPARE(rs.RecordCount(), int(filas.size()) * veces);
            for (int k = 0; !rs.Eof(); rs.MoveNext(), ++k) {
                const QVariantList& f = filas.at(k % filas.size());
                for (int i = 0; i < 4; ++i) {
                    const QVariant v = rs.Fields(i).Value();
                    QVERIFY2(v.isNull() == f.at(i).isNull(), qPrintable(QStringLiteral("fila %1 columna %2").arg(k).arg(i)));
                    if (f.at(i).isNull()) continue;
                    if (i == 1)
                        QCOMPARE(v.toDouble(), f.at(i).toDouble());
                    else if (i == 2)
                        QCOMPARE(v.toDate(), f.at(i).toDate());
                    else if (i == 3)
                        QCOMPARE(v.toByteArray(), f.at(i).toByteArray());
                    else
                        QCOMPARE(v.toString(), f.at(i).toString());
                }
            }
        };
        QCOMPARE(c.insertRows(QStringLiteral("s"), columnas, valores), qint64(filas.size() * 8));
        comprobar(8);

        c.beginTransaction();
        QCOMPARE(c.insertRows(QStringLiteral("s"), columnas, valores), qint64(filas.size() * 8));
        c.rollback();
        comprobar(8);

        // A few rows, and 3,584 rows of four values: more than a statement takes on a file.
        c.execute(QStringLiteral("DELETE FROM s"));
        QCOMPARE(c.insertRows(QStringLiteral("s"), columnas, valores.mid(0, 4 * int(filas.size()))),
                 qint64(filas.size()));
        comprobar(1);
        QVariantList muchas;
        for (int k = 0; k < 64; ++k) muchas << valores;
        c.execute(QStringLiteral("DELETE FROM s"));
        c.beginTransaction();
        QCOMPARE(c.insertRows(QStringLiteral("s"), columnas, muchas), qint64(filas.size() * 8 * 64));
        c.commit();
        comprobar(8 * 64);

        QCOMPARE(errorOf([&] { c.insertRows(QStringLiteral("s"), columnas, valores.mid(1)); }), int(vb::ErrInvalidCall));
    }

    // Rows made set by set keep their order and values on both engines, the first set large
    // enough for a copy stream on a server and the later ones of any size; a row the table
    // refuses fails finish(), and the inner transaction around it is undone alone; a stream
    // dropped unfinished (an error while the rows were made) leaves the connection usable;
    // outside a transaction each set is written at once.
    void filasEnUnaCorriente()
    {
        TestDb db;
        ado::Connection& c = db.conn().connection();
        c.executeScript(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT NOT NULL);"));
        const QStringList columnas{QStringLiteral("a"), QStringLiteral("b")};
        // Sets of `n` rows from `desde` on; a text with the stream's marks in every fifth row.
        auto serie = [](int desde, int n) {
            QVariantList v;
            for (int i = desde; i < desde + n; ++i)
                v << i << (i % 5 ? QStringLiteral("f%1").arg(i) : QStringLiteral("\\N\t\n\\.%1").arg(i));
            return v;
        };
        auto comprobar = [&](int hasta) {
            ado::Recordset rs = c.query(QStringLiteral("SELECT a, b FROM t ORDER BY a"));
            QCOMPARE(rs.RecordCount(), hasta);
            for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
                QCOMPARE(rs.Fields(0).Value().toInt(), i);
                QCOMPARE(rs.Fields(1).Value().toString(), serie(i, 1).at(1).toString());
            }
        };

        c.beginTransaction();
        {
            ado::Connection::RowStream s = c.insertRowStream(QStringLiteral("t"), columnas);
            s.add(serie(1, 60));
            s.add(serie(61, 3));
            s.add(serie(64, 200));
            QCOMPARE(s.finish(), qint64(263));
        }
        c.commit();
        comprobar(263);

        // A Null where the table wants a text: refused at the end, the inner level undone.
        c.beginTransaction();
        c.execute(QStringLiteral("INSERT INTO t (a, b) VALUES (264, 'f264')"));
        c.beginTransaction();
        {
            ado::Connection::RowStream s = c.insertRowStream(QStringLiteral("t"), columnas);
            QVariantList v = serie(265, 80);
            v[3] = QVariant();
            QCOMPARE(errorOf([&] {
                         s.add(v);
                         s.finish();
                     }),
                     int(vb::ErrDatabase));
        }
        c.rollback();
        c.commit();
        comprobar(264);

        // Dropped unfinished: the transaction is undone, the connection goes on.
        c.beginTransaction();
        QCOMPARE(errorOf([&] {
                     ado::Connection::RowStream s = c.insertRowStream(QStringLiteral("t"), columnas);
                     s.add(serie(265, 100));
                     throw vb::Error(vb::ErrInvalidCall, QStringLiteral("a mitad"), QStringLiteral("prueba"));
                 }),
                 int(vb::ErrInvalidCall));
        c.rollback();
        comprobar(264);

        // Outside a transaction.
        ado::Connection::RowStream s = c.insertRowStream(QStringLiteral("t"), columnas);
        s.add(serie(265, 70));
        s.add(serie(335, 1));
        QCOMPARE(s.finish(), qint64(71));
        comprobar(335);
    }

    // A statement first run in a transaction that fails is run again in the next one.
    void sentenciaNuevaEnUnaTransaccionFallida()
    {
        TestDb db;
        ado::Connection& c = db.conn().connection();
        c.execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        const QString insertar = QStringLiteral("INSERT INTO t (a) VALUES (?)");
        const QString contar = QStringLiteral("SELECT count(*) FROM t WHERE a > ?");
        c.beginTransaction();
        QCOMPARE(errorOf([&] { c.execute(QStringLiteral("INSERT INTO no_existe VALUES (1)")); }), int(vb::ErrDatabase));
        if (TestDb::EnServidor()) {  // the transaction failed
            QCOMPARE(errorOf([&] { c.execute(insertar, {1}); }), int(vb::ErrDatabase));
            QCOMPARE(errorOf([&] { c.query(contar, {0}); }), int(vb::ErrDatabase));
        }
        c.rollback();
        c.beginTransaction();
        c.execute(insertar, {2});
        c.execute(insertar, {3});
        QCOMPARE(c.query(contar, {0}).Fields(0).Value().toInt(), 2);
        c.rollback();
        c.beginTransaction();
        c.execute(insertar, {4});
        c.commit();
        QCOMPARE(Filas(c), QStringLiteral("4"));
    }

    // The server ends the session: the statements prepared on it are made again on the next.
    void sesionPerdida()
    {
        if (!TestDb::EnServidor()) QSKIP("solo con el servidor de pruebas (TEBRIN_MOTOR=pg)");
        TestDb db;
        ado::Connection& c = db.conn().connection();
        c.execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        const QString insertar = QStringLiteral("INSERT INTO t (a) VALUES (?)");
        c.execute(insertar, {1});
        const QString pid = QStringLiteral("SELECT pg_backend_pid()");
        auto cortar = [&] {
            auto otra = ado::Connection::open(db.ruta());
            otra->query(QStringLiteral("SELECT pg_terminate_backend(?)"), {c.query(pid).Fields(0).Value()});
            otra->close();
        };
        cortar();
        QCOMPARE(errorOf([&] { c.execute(insertar, {2}); }), int(vb::ErrDatabase));
        c.execute(insertar, {3});
        c.beginTransaction();
        c.beginTransaction();
        c.execute(insertar, {4});
        cortar();
        QCOMPARE(errorOf([&] { c.execute(insertar, {5}); }), int(vb::ErrDatabase));
        c.rollback();
        c.rollback();
        QCOMPARE(c.transactionDepth(), 0);
        c.beginTransaction();
        c.beginTransaction();
        c.execute(insertar, {6});
        c.commit();
        c.commit();
        QCOMPARE(Filas(c), QStringLiteral("1,3,6"));
    }

    // A look-up first run while its table is nearly empty (order lines at the start of a
    // day) is planned again once the table has grown: it finds its row through the index
    // instead of scanning the whole table on every run, and the server keeps one copy of it.
    void planDeUnaBusquedaSigueAlaTabla()
    {
        if (!TestDb::EnServidor()) QSKIP("solo con el servidor de pruebas (TEBRIN_MOTOR=pg)");
        TestDb db;
        ado::Connection& c = db.conn().connection();
        c.executeScript(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT); CREATE INDEX ix_t_a ON t (a); "
                                       "INSERT INTO t VALUES (1, 'uno');"));
        // The statistics of the nearly empty table stay as they are: the server takes none
        // in between, only the connection plans again.
        c.execute(QStringLiteral("ALTER TABLE t SET (autovacuum_enabled = false)"));
        c.execute(QStringLiteral("ANALYZE t"));
        const QString buscar = QStringLiteral("SELECT b FROM t WHERE a = 5000");
        QVERIFY(c.query(buscar).Eof());
        c.execute(QStringLiteral("INSERT INTO t (a, b) SELECT g, 'fila ' || g FROM generate_series(2, 20000) g"));
        for (int i = 0; i < 250; ++i) QCOMPARE(c.query(buscar).Fields(0).Value(), QVariant(QStringLiteral("fila 5000")));

        ado::Recordset copias =
            c.query(QStringLiteral("SELECT name FROM pg_prepared_statements WHERE statement = ?"), {buscar});
        QVERIFY(!copias.Eof());
        const QString nombre = copias.Fields(0).Value().toString();
        copias.MoveNext();
        QVERIFY(copias.Eof());
        QStringList plan;
        for (ado::Recordset rs = c.query(QStringLiteral("EXPLAIN EXECUTE ") + nombre); !rs.Eof(); rs.MoveNext())
            plan << rs.Fields(0).Value().toString();
        QVERIFY2(plan.join(QLatin1Char(' ')).contains(QLatin1String("Index")), qPrintable(plan.join(QLatin1Char('\n'))));
    }

    // A table filled with thousands of rows inside a transaction: once its figures are taken
    // again, a read of those rows in key order walks the key on the server instead of
    // sorting them (planned for the handful of rows the server last counted, it sorts). A
    // table that has not doubled since is not sampled again. A file is left as it is: it
    // keeps no figures.
    void estadisticasTrasUnaCargaGrande()
    {
        TestDb db;
        ado::Connection& c = db.conn().connection();
        c.executeScript(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY AUTOINCREMENT, b TEXT COLLATE NOCASE); "
                                       "INSERT INTO t (b) VALUES ('uno');"));
        auto textoPlan = [&] {
            QStringList filas;
            for (ado::Recordset rs = c.query(QStringLiteral("EXPLAIN SELECT * FROM t WHERE a > 0 ORDER BY a"));
                 !rs.Eof(); rs.MoveNext())
                filas << rs.Fields(0).Value().toString();
            return filas.join(QLatin1Char('\n'));
        };
        int muestras = 0;
        c.setStatementObserver([&](const QByteArray& sql) {
            if (sql.startsWith("ANALYZE")) ++muestras;
        });
        const bool servidor = TestDb::EnServidor();
        if (servidor) {
            c.execute(QStringLiteral("ALTER TABLE t SET (autovacuum_enabled = false)"));
            c.execute(QStringLiteral("ANALYZE t"));
            muestras = 0;
        }
        c.beginTransaction();
        if (servidor) {
            c.execute(QStringLiteral("INSERT INTO t (b) SELECT 'fila ' || g FROM generate_series(2, 20000) g"));
            QVERIFY2(textoPlan().contains(QLatin1String("Sort")), qPrintable(textoPlan()));
        }
        c.refreshStatistics(QStringLiteral("t"), {QStringLiteral("a")});
        QCOMPARE(muestras, servidor ? 1 : 0);
        if (servidor) {
            const QString despues = textoPlan();
            QVERIFY2(!despues.contains(QLatin1String("Sort")) && despues.contains(QLatin1String("Index")),
                     qPrintable(despues));
            // A tenth more: the figures stand.
            c.execute(QStringLiteral("INSERT INTO t (b) SELECT 'mas ' || g FROM generate_series(1, 2000) g"));
            c.refreshStatistics(QStringLiteral("t"), {QStringLiteral("a")});
            QCOMPARE(muestras, 1);
        }
        c.commit();
        c.setStatementObserver({});
        QCOMPARE(c.query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'sqlite_stat%'"))
                     .Fields(0)
                     .Value()
                     .toInt(),
                 0);
        QCOMPARE(c.query(QStringLiteral("SELECT count(*) FROM t")).Fields(0).Value().toInt(), servidor ? 22000 : 1);
    }

    // More distinct statements than the connection keeps prepared: each still runs, and
    // the server holds no more of them than the bound.
    void muchasSentenciasDistintas()
    {
        TestDb db;
        ado::Connection& c = db.conn().connection();
        c.executeScript(QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (7);"));
        auto leer = [&](int i) { return c.query(QStringLiteral("SELECT a + %1 FROM t WHERE a = ?").arg(i), {7}); };
        for (int ronda = 0; ronda < 2; ++ronda) {
            c.beginTransaction();
            for (int i = 0; i < 260; ++i) QCOMPARE(leer(i).Fields(0).Value().toInt(), 7 + i);
            c.commit();
        }
        if (TestDb::EnServidor()) {
            const int preparadas = c.query(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")).Fields(0).Value().toInt();
            QVERIFY2(preparadas > 0 && preparadas <= 200, qPrintable(QString::number(preparadas)));
        }
    }
};

TEBRIN_TEST(TestSesionServidor)
#include "tst_SesionServidor.moc"
