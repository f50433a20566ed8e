// The database connection and the row set: binding, typing, the SQL functions of the
// dialect, navigation as ADO does it, updatable and fabricated row sets, transactions.

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <thread>
#include <QtTest>

#include "ErrorOf.h"
#include "TestRegistry.h"
#include "platform/ado/Connection.h"
#include "platform/ado/EsperaEscritura.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/VB.h"

using namespace ado;

namespace {

// A new database file in a temporary folder of its own. The order of the members matters: c is
// declared after dir, so it is destroyed first and this handle on the file is given up before the
// folder is removed.
struct Db {
    QTemporaryDir dir;
    std::shared_ptr<Connection> c;
    Db() { c = Connection::open(dir.filePath(QStringLiteral("t.db"))); }
};

}  // namespace

// Each test opens its own Db, so the tests share no data and can run in any order or alone.
// Expected failures go through errorOf, whose result is compared with the number of the error the
// call should raise.
class TestRecordset : public QObject {
    Q_OBJECT

private slots:
    void openSetsPragmasAndCreatesFile()
    {
        Db db;
        QVERIFY(QFile::exists(db.dir.filePath(QStringLiteral("t.db"))));
        // In WAL mode readers can go on while another connection writes; nestedTransactions relies
        // on this when it reads during an open transaction.
        QCOMPARE(db.c->query(QStringLiteral("PRAGMA journal_mode")).Fields(0).Value().toString(),
                 QStringLiteral("wal"));
        // In SQLite 2 stands for FULL, which syncs the log at each commit.
        QCOMPARE(db.c->query(QStringLiteral("PRAGMA synchronous")).Fields(0).Value().toInt(), 2);
        // SQLite keeps this setting per connection and normally starts with it off, so each open
        // has to turn it on.
        QCOMPARE(db.c->query(QStringLiteral("PRAGMA foreign_keys")).Fields(0).Value().toInt(), 1);
        // Two connections to one file are independent.
        auto other = Connection::open(db.dir.filePath(QStringLiteral("t.db")));
        db.c->execute(QStringLiteral("CREATE TABLE x (a INTEGER)"));
        // The second connection was opened before the table existed and still finds it, and the
        // name is matched without regard to case.
        QVERIFY(other->tableExists(QStringLiteral("X")));
        // A write that finds another connection writing waits for it, reporting the wait
        // after the first second, instead of failing.
        QList<qint64> esperas;
        // The observer belongs to the class and not to one connection. It holds a reference to the
        // local list, so it has to be cleared before the test returns.
        Connection::setWaitObserver([&](qint64 ms) { esperas << ms; });
        // Nothing is written inside this transaction, yet it must hold up the write below. That
        // works because beginTransaction takes the write lock at once instead of waiting for the
        // first change.
        other->beginTransaction();
        // The write below blocks this thread, so the release must come from another one. The 1300
        // ms leave time for the report due after the first 1000 ms.
        std::thread suelta([&] {
            QThread::msleep(1300);
            other->rollback();
        });
        db.c->execute(QStringLiteral("CREATE TABLE espera (a INTEGER)"));
        // The join comes before other is used again, so the two threads do not work on that
        // connection at the same time.
        suelta.join();
        Connection::setWaitObserver({});
        QVERIFY(!esperas.isEmpty() && esperas.first() >= 1000);
        QVERIFY(other->tableExists(QStringLiteral("espera")));
        other->close();
        QVERIFY(!other->isOpen());
        QVERIFY(db.c->isOpen());
        // Opening creates a missing file but not the folders leading to it.
        QCOMPARE(errorOf([&] { Connection::open(db.dir.filePath(QStringLiteral("no/such/folder/t.db"))); }),
                 int(vb::ErrDatabase));
        QFile basura(db.dir.filePath(QStringLiteral("basura.db")));
        QVERIFY(basura.open(QIODevice::WriteOnly));
        // These bytes are no SQLite header. SQLite itself opens files lazily and would complain at
        // the first statement; here the error has to come from open, so that a damaged file is
        // noticed before any work starts.
        basura.write(QByteArray(8192, 'x'));
        basura.close();
        QCOMPARE(errorOf([&] { Connection::open(basura.fileName()); }), int(vb::ErrDatabase));
    }

    // Inside a chore's limit a write that finds another connection writing gives up after
    // the limit, unreported, and the writes after it in the same limit give up at once;
    // once the limit is gone the wait is the long one again, reported.
    void waitLimitedForAChore()
    {
        Db db;
        db.c->execute(QStringLiteral("CREATE TABLE x (a INTEGER)"));
        auto other = Connection::open(db.dir.filePath(QStringLiteral("t.db")));
        QList<qint64> esperas;
        Connection::setWaitObserver([&](qint64 ms) { esperas << ms; });
        other->beginTransaction();
        {
            // The limit lasts as long as this object, so the closing brace of the block brings the
            // long wait back.
            espera::Limite limite(300);
            QElapsedTimer reloj;
            reloj.start();
            QCOMPARE(errorOf([&] { db.c->execute(QStringLiteral("INSERT INTO x VALUES (1)")); }), int(vb::ErrDatabase));
            // The lower bound shows that the write waited its 300 ms, the upper one that it did
            // not go on to the usual long wait.
            QVERIFY2(reloj.elapsed() >= 300 && reloj.elapsed() < 1000, qPrintable(QString::number(reloj.elapsed())));
            reloj.restart();
            QCOMPARE(errorOf([&] { db.c->execute(QStringLiteral("INSERT INTO x VALUES (2)")); }), int(vb::ErrDatabase));
            // The 300 ms are one allowance for the whole scope and not for each statement. The
            // first insert used it up, so the second fails almost at once; a fresh allowance would
            // take another 300 ms and break the bound of 100.
            QVERIFY2(reloj.elapsed() < 100, qPrintable(QString::number(reloj.elapsed())));
        }
        std::thread suelta([&] {
            QThread::msleep(1300);
            other->rollback();
        });
        db.c->execute(QStringLiteral("INSERT INTO x VALUES (3)"));
        suelta.join();
        Connection::setWaitObserver({});
        // Looking at the first report also covers the limited writes: a wait of about 300 ms
        // reported there would head the list and fall short of 1000.
        QVERIFY(!esperas.isEmpty() && esperas.first() >= 1000);
        // One row shows that the two inserts that gave up left nothing behind and just the value 3
        // was stored.
        QCOMPARE(db.c->query(QStringLiteral("SELECT COUNT(*) FROM x")).Fields(0).Value().toInt(), 1);
    }

    // A list larger than the engine's default page cache (2 MB), read again, comes from the
    // connection's memory: the file is not read a second time.
    void largeListReadAgainFromMemory()
    {
        // What the process has read so far (files included), from the kernel's count.
        auto bytesRead = [] {
            // The rchar line counts the bytes asked for through read calls, even those the system
            // serves from its own cache, so a second pass over the file would show. The result is
            // -1 where the count cannot be read, and the test is then skipped.
            QFile io(QStringLiteral("/proc/self/io"));
            if (!io.open(QIODevice::ReadOnly)) return qint64(-1);
            for (const QByteArray& line : io.readAll().split('\n'))
                if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
            return qint64(-1);
        };
        if (bytesRead() < 0) QSKIP("no read count for this process");
        Db db;
        db.c->execute(QStringLiteral("CREATE TABLE grande (id INTEGER PRIMARY KEY, texto TEXT)"));
        // One transaction for the 8000 inserts avoids a synced commit for each. At 500 characters
        // a row they make about 4,000,000 bytes of text, roughly twice the default cache named
        // above.
        db.c->beginTransaction();
        for (int i = 0; i < 8000; ++i)
            db.c->execute(QStringLiteral("INSERT INTO grande (texto) VALUES (?)"),
                          {QString(500, QLatin1Char('a' + i % 26))});
        db.c->commit();
        // This moves the rows from the log into the database file and empties the log, so both
        // readings start from the same plain file.
        db.c->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        auto leer = [&] { return db.c->query(QStringLiteral("SELECT id, texto FROM grande")).RecordCount(); };
        QCOMPARE(leer(), 8000);
        // The reading before this one filled the cache, so just the second is measured. The bound
        // of 262144 bytes is a small part of the 4 MB and leaves room for minor reads such as the
        // counter file itself.
        const qint64 antes = bytesRead();
        QCOMPARE(leer(), 8000);
        const qint64 leidos = bytesRead() - antes;
        QVERIFY2(leidos < 256 * 1024, qPrintable(QStringLiteral("%1 bytes read again").arg(leidos)));
    }

    void valuesAreTypedByDeclaredType()
    {
        Db db;
        db.c->executeScript(QStringLiteral(
            "CREATE TABLE t (i INTEGER, r REAL, s TEXT COLLATE NOCASE, d DATE, dt DATETIME, b BOOLEAN, "
            "bl BLOB, h TIME, m MONEY);"));
        // The length has to be given because the first byte is zero and would end a plain C
        // string. The 8 covers the seven bytes written here and the closing zero of the literal.
        const QByteArray bytes("\x00\x01\xff png", 8);
        // The first value does not fit in 32 bits, whose unsigned limit is 4294967295, so a
        // narrowed integer would not come back equal.
        db.c->execute(
            QStringLiteral("INSERT INTO t VALUES (?,?,?,?,?,?,?,?,?)"),
            {5000000000LL, 2.5, QStringLiteral("peña"), QDate(2024, 2, 29),
             QDateTime(QDate(2024, 3, 1), QTime(13, 5, 9)), true, bytes, QStringLiteral("10:30:00"), 7});
        // All columns but i stay NULL in this row. With i descending it comes second, after the
        // row of 5000000000.
        db.c->execute(QStringLiteral("INSERT INTO t (i) VALUES (7)"));
        Recordset rs = db.c->query(QStringLiteral("SELECT * FROM t ORDER BY i DESC"));
        QCOMPARE(rs.RecordCount(), 2);
        // QVariant compares numbers by value across numeric types, so equality alone would not
        // show that an integer column gives a LongLong. The type is therefore checked on its own.
        QCOMPARE(rs[QStringLiteral("i")].Value().typeId(), int(QMetaType::LongLong));
        QCOMPARE(rs[QStringLiteral("i")].Value().toLongLong(), 5000000000LL);
        QCOMPARE(rs[QStringLiteral("r")].Value().typeId(), int(QMetaType::Double));
        QCOMPARE(rs[QStringLiteral("S")].Value(), QVariant(QStringLiteral("peña")));
        QCOMPARE(rs[QStringLiteral("d")].Value(), QVariant(QDate(2024, 2, 29)));
        QCOMPARE(rs[QStringLiteral("dt")].Value(), QVariant(QDateTime(QDate(2024, 3, 1), QTime(13, 5, 9))));
        QCOMPARE(rs[QStringLiteral("b")].Value(), QVariant(true));
        QCOMPARE(rs[QStringLiteral("bl")].Value(), QVariant(bytes));
        QCOMPARE(rs[QStringLiteral("bl")].ActualSize(), qint64(8));
        QCOMPARE(rs[QStringLiteral("h")].Value(), QVariant(QStringLiteral("10:30:00")));
        // The 7 was bound as an integer; a MONEY column is expected to give it back as 7.0.
        QCOMPARE(rs[QStringLiteral("m")].Value(), QVariant(7.0));
        rs.MoveNext();
        QCOMPARE(rs[QStringLiteral("i")].Value(), QVariant(7));
        // Null is a null value of the column's type.
        for (const auto& [name, type] :
             {std::pair{"r", QMetaType::Double}, std::pair{"s", QMetaType::QString},
              std::pair{"d", QMetaType::QDate}, std::pair{"b", QMetaType::Bool},
              std::pair{"dt", QMetaType::QDateTime}}) {
            const QVariant v = rs[QString::fromLatin1(name)].Value();
            QVERIFY2(v.isNull() && vb::IsNull(v), name);
            QCOMPARE(v.typeId(), int(type));
        }
        QCOMPARE(rs[QStringLiteral("s")].toString(), QString());
        QCOMPARE(rs[QStringLiteral("s")].ActualSize(), qint64(0));
        QCOMPARE(errorOf([&] { rs[QStringLiteral("r")].toDouble(); }), int(vb::ErrInvalidNull));

        // Expressions: by storage class; an all-null one is a null value.
        Recordset e =
            db.c->query(QStringLiteral("SELECT count(*) AS n, sum(r) AS total, max(s) AS s, "
                                       "sum(r) FILTER (WHERE 0) AS nada FROM t"));
        // The results of expressions have no declared type to go by. The sum is 2.5 because the
        // NULL of the second row is skipped, and nada is NULL because its filter lets no row
        // through.
        QCOMPARE(e[QStringLiteral("n")].Value(), QVariant(2));
        QCOMPARE(e[QStringLiteral("total")].Value(), QVariant(2.5));
        QCOMPARE(e[QStringLiteral("s")].Value(), QVariant(QStringLiteral("peña")));
        QVERIFY(vb::IsNull(e[QStringLiteral("nada")].Value()));
    }

    // A text like the one above it in its column is read as that row's text (one text shared):
    // each row reads as it does alone, whatever comes between two equal texts (a Null, a
    // number, bytes, another text), across the row set's blocks, and a change to one row
    // leaves the other as it was.
    void repeatedTextsReadAsEachRowAlone()
    {
        Db db;
        // The column u has no declared type, so SQLite keeps the number 12 and the text '12' apart
        // in it. That gives neighbours which look alike but must read differently.
        db.c->executeScript(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT, u, b BOOLEAN);"));
        const QVariant nulo;
        // The rows are ordered so that equal texts meet both directly and with something else
        // between them. In s, the bytes of "A" stand between two texts "A"; in u, the number 12 is
        // followed by the text "12" twice.
        const QList<QVariantList> filas = {
            {QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("true")},
            {QStringLiteral("A"), 12, QStringLiteral("true")},
            {nulo, QStringLiteral("12"), QStringLiteral("-1")},
            {QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("-1")},
            {QByteArray("A"), nulo, 1},
            {QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("true")},
            {QStringLiteral("a"), 12.5, nulo},
            {QStringLiteral("peña"), QStringLiteral("12.5"), QStringLiteral("true")},
            {QStringLiteral("peña"), QStringLiteral("12.5"), QStringLiteral("true")},
            {QString(), QString(), QString()},
            {QString(), QString(), QString()},
            {QStringLiteral("peñb"), QStringLiteral("x"), QStringLiteral("x")},
        };
        db.c->beginTransaction();
        int id = 0;
        for (const QVariantList& f : filas)
            db.c->execute(QStringLiteral("INSERT INTO t VALUES (?,?,?,?)"), {++id, f[0], f[1], f[2]});
        // The 600 equal rows follow the 12 above, making 612, so that runs of one repeated text
        // are long enough to pass from one block of the row set to the next.
        for (int k = 0; k < 600; ++k)
            db.c->execute(QStringLiteral("INSERT INTO t VALUES (?,'Z','Z','Z')"), {++id});
        db.c->commit();

        Recordset todas = db.c->query(QStringLiteral("SELECT * FROM t ORDER BY id"));
        QCOMPARE(todas.RecordCount(), id);
        // The ids run from 1 without gaps, so r is at once the id to ask for and the position in
        // todas; both must advance together.
        for (int r = 1; r <= id; ++r, todas.MoveNext()) {
            // A row read alone has no row above it to share a text with, so it serves as the
            // reference.
            Recordset sola = db.c->query(QStringLiteral("SELECT * FROM t WHERE id = ?"), {r});
            for (int c = 1; c < 4; ++c) {
                const QVariant a = todas.Fields(c).Value(), b = sola.Fields(c).Value();
                // Type and nullness are compared as well because == on two numbers looks at the
                // value and not at the type.
                QVERIFY2(a.typeId() == b.typeId() && a.isNull() == b.isNull() && a == b,
                         qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
            }
        }

        // Rows 1 and 2 both hold "A" in s and so may share one text. Writing "B" to the second
        // must replace its own value and leave the text the first still reads.
        Recordset rs = db.c->query(QStringLiteral("SELECT id, s FROM t WHERE id <= 2 ORDER BY id"), {}, true);
        rs.MoveNext();
        rs.Fields(1) = QStringLiteral("B");
        rs.Update();
        rs.MoveFirst();
        QCOMPARE(rs.Fields(1).Value(), QVariant(QStringLiteral("A")));
        rs.MoveNext();
        QCOMPARE(rs.Fields(1).Value(), QVariant(QStringLiteral("B")));
    }

    void toStorage_data()
    {
        QTest::addColumn<QVariant>("in");
        QTest::addColumn<QVariant>("out");
        // Texts are never rewritten, whatever they look like.
        QTest::newRow("dd/mm/yyyy text")
            << QVariant(QStringLiteral("06/02/2017")) << QVariant(QStringLiteral("06/02/2017"));
        QTest::newRow("yyyy/mm/dd hh:mm text")
            << QVariant(QStringLiteral("2017/02/06 13:45")) << QVariant(QStringLiteral("2017/02/06 13:45"));
        // The type decides the form: a QDate is written without a time, while a QDateTime keeps
        // one even at midnight, as the next row shows.
        QTest::newRow("QDate") << QVariant(QDate(2017, 2, 6)) << QVariant(QStringLiteral("2017-02-06"));
        QTest::newRow("midnight keeps its time") << QVariant(QDateTime(QDate(2017, 2, 6), QTime(0, 0)))
                                                 << QVariant(QStringLiteral("2017-02-06 00:00:00"));
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2017, 2, 6), QTime(8, 0, 1)))
                                   << QVariant(QStringLiteral("2017-02-06 08:00:01"));
        QTest::newRow("time") << QVariant(QTime(8, 5)) << QVariant(QStringLiteral("08:05:00"));
        QTest::newRow("number") << QVariant(12) << QVariant(12);
    }
    void toStorage()
    {
        QFETCH(QVariant, in);
        QFETCH(QVariant, out);
        // The qualifier is needed because this slot has the same name and would otherwise hide the
        // function.
        QCOMPARE(ado::toStorage(in), out);
    }

    // A date value takes the form of the column its marker stands for.
    void datesTakeTheirColumnsForm_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("stored");  // d and dt of the row written, or the ids found
        const QVariant dia = QDate(2024, 2, 1);
        const QVariant medianoche = QDateTime(QDate(2024, 2, 1), QTime(0, 0));
        const QVariant tarde = QDateTime(QDate(2024, 2, 1), QTime(18, 30));
        // The values cross the types on purpose. The date goes to the DATETIME column and gains
        // 00:00:00, while the midnight date-time goes to the DATE column and loses its time.
        QTest::newRow("insert by position")
            << "INSERT INTO t (dt, d) VALUES (?, ?)" << QVariantList{dia, medianoche}
            << "2024-02-01|2024-02-01 00:00:00";
        // A time other than midnight is kept even in a DATE column, since dropping 18:30 would
        // lose part of the value.
        QTest::newRow("insert, a time kept")
            << "INSERT INTO t (d, dt) VALUES (?, ?)" << QVariantList{tarde, tarde}
            << "2024-02-01 18:30:00|2024-02-01 18:30:00";
        // The marker is the first one in the statement but the third value of the list. It must be
        // matched with dt, the third column, and not with id.
        QTest::newRow("insert, an expression between")
            << "INSERT INTO t (id, d, dt) VALUES (9, upper('x'), :m)" << QVariantList{dia}
            << "X|2024-02-01 00:00:00";
        QTest::newRow("update set") << "UPDATE t SET dt = @m, d = ? WHERE id = 1"
                                    << QVariantList{dia, medianoche} << "2024-02-01|2024-02-01 00:00:00";
        // Both rows pass the test on dt, at 00:00:00 and 09:00:00, and just row 2 has the day in
        // d. Bound with its time, the midnight value would not equal the plain date stored there.
        QTest::newRow("where, qualified")
            << "SELECT group_concat(x.id) FROM t AS x WHERE x.dt >= ? AND ? = x.d"
            << QVariantList{dia, medianoche} << "2";
        // The upper bound must become '2024-02-01 00:00:00' to reach row 1, which is stored at
        // exactly that moment. As text, the plain '2024-02-01' sorts before it and would leave the
        // row out.
        QTest::newRow("between") << "SELECT group_concat(id) FROM t WHERE dt BETWEEN ? AND ?"
                                 << QVariantList{QDate(2024, 1, 1), dia} << "1";
        // Here the markers stand for no column, so each value keeps the form of its own type.
        QTest::newRow("no column: by the value's type")
            << "SELECT ? || '|' || ?" << QVariantList{dia, medianoche} << "2024-02-01|2024-02-01 00:00:00";
    }
    void datesTakeTheirColumnsForm()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, stored);
        Db db;
        db.c->executeScript(
            QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, d DATE, dt DATETIME);"
                           "INSERT INTO t VALUES (1, '2024-01-31', '2024-02-01 00:00:00'), (2, '2024-02-01', "
                           "'2024-02-01 09:00:00');"));
        QString got;
        if (sql.startsWith(QLatin1String("SELECT"))) {
            got = db.c->query(sql, values).Fields(0).Value().toString();
        } else {
            db.c->execute(sql, values);
            // Finds the row just written without knowing its id: 3 for an insert that leaves the
            // id to SQLite, 9 where it is given and 1 for the update. Row 2 is left out because it
            // has the same day from the start.
            got = db.c->query(QStringLiteral(
                                  "SELECT d || '|' || dt FROM t WHERE id = (SELECT max(id) FROM t WHERE "
                                  "dt LIKE '2024-02-01%' AND id <> 2)"))
                      .Fields(0)
                      .Value()
                      .toString();
        }
        QCOMPARE(got, stored);
    }

    void bindingMarkersAndCounts()
    {
        Db db;
        db.c->executeScript(
            QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT, f DATE, k BOOLEAN);"
                           "INSERT INTO t VALUES (1,'x','2024-05-01',1),(2,'y','2024-05-02',0);"));
        // A repeated name is one marker, numbered by its first appearance.
        QCOMPARE(db.c->markerCount(
                     QStringLiteral("SELECT * FROM t WHERE a = :n OR a = :n + 1 OR b = @b OR b = ?")),
                 3);
        // Values follow the first appearance of each name and not any order of the names. Here "y"
        // goes to @b and 1 to :n, which stands twice but takes one value, so both rows match.
        Recordset rs = db.c->query(QStringLiteral("SELECT a FROM t WHERE b = @b OR a = :n OR a = :n"),
                                   {QStringLiteral("y"), 1});
        QCOMPARE(rs.RecordCount(), 2);
        // Too few and too many values are the "missing parameter" error.
        QCOMPARE(errorOf([&] { db.c->query(QStringLiteral("SELECT * FROM t WHERE a = ? AND b = ?"), {1}); }),
                 int(vb::ErrDatabase));
        // The surplus value must be refused before anything runs; the count of 2 below shows that
        // the delete did not touch row 1.
        QCOMPARE(errorOf([&] {
                     db.c->execute(QStringLiteral("DELETE FROM t WHERE a = ?"), {1, 2});
                 }),
                 int(vb::ErrDatabase));
        QCOMPARE(db.c->query(QStringLiteral("SELECT count(*) FROM t")).Fields(0).Value().toInt(), 2);
        // Dates travel as date values: a QDate matches a DATE column; a text is only a text.
        QCOMPARE(
            db.c->query(QStringLiteral("SELECT a FROM t WHERE f = ?"), {QDate(2024, 5, 2)}).Fields(0).Value(),
            QVariant(2));
        // Neither text is turned into a date on the way. Compared as they stand with the stored
        // 2024-05-02 they differ, so no row is found.
        for (const QVariant& v :
             {QVariant(QStringLiteral("02/05/2024")), QVariant(QStringLiteral("2024/05/02"))})
            QVERIFY(db.c->query(QStringLiteral("SELECT a FROM t WHERE f = ?"), {v}).Eof());
        // A false must match the 0 stored in the second row.
        QCOMPARE(db.c->query(QStringLiteral("SELECT a FROM t WHERE k = ?"), {false}).Fields(0).Value(),
                 QVariant(2));
        // Null and Empty bind NULL.
        QCOMPARE(db.c->query(QStringLiteral("SELECT ? IS NULL"), {vb::Null()}).Fields(0).Value(),
                 QVariant(1));
        QCOMPARE(db.c->query(QStringLiteral("SELECT ? IS NULL"), {QVariant()}).Fields(0).Value(),
                 QVariant(1));
        // A bare table name is the whole table.
        QCOMPARE(db.c->query(QStringLiteral("T")).RecordCount(), 2);
        // Brackets around a bare table name are accepted, and as in the line before the case does
        // not matter.
        QCOMPARE(db.c->query(QStringLiteral("[t]")).RecordCount(), 2);
        QCOMPARE(errorOf([&] { db.c->query(QStringLiteral("nosuchtable")); }), int(vb::ErrDatabase));
    }

    void executeCountsRowsOfItsOwnStatement()
    {
        Db db;
        db.c->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        QCOMPARE(db.c->execute(QStringLiteral("INSERT INTO t VALUES (1),(2),(3)")), qint64(3));
        QCOMPARE(db.c->execute(QStringLiteral("UPDATE t SET a = a + 10 WHERE a > 1")), qint64(2));
        QCOMPARE(db.c->execute(QStringLiteral("UPDATE t SET a = 0 WHERE a = 99")), qint64(0));
        // This update touches all three rows on purpose. SQLite keeps the count of its last
        // insert, update or delete through other statements, so the CREATE and the SELECT below
        // would report 3 if that count were handed on unchecked.
        db.c->execute(QStringLiteral("UPDATE t SET a = a"));
        QCOMPARE(db.c->execute(QStringLiteral("CREATE TABLE u (b TEXT)")), qint64(0));
        QCOMPARE(db.c->execute(QStringLiteral("SELECT * FROM t")), qint64(0));
        QCOMPARE(errorOf([&] { db.c->execute(QStringLiteral("INSRT INTO t VALUES (1)")); }),
                 int(vb::ErrDatabase));
        // Blank text is an error and not a statement that does nothing.
        QCOMPARE(errorOf([&] { db.c->execute(QStringLiteral("   ")); }), int(vb::ErrDatabase));
    }

    void cachedStatementsFollowSchemaChanges()
    {
        Db db;
        db.c->executeScript(QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1);"));
        // The text of this query is the same before and after the ALTER, so a statement kept from
        // here would still describe one column. The next run has to show two, with the default
        // filled into the old row.
        QCOMPARE(db.c->query(QStringLiteral("SELECT * FROM t")).FieldCount(), 1);
        db.c->execute(QStringLiteral("ALTER TABLE t ADD COLUMN b TEXT DEFAULT 'z'"));
        Recordset rs = db.c->query(QStringLiteral("SELECT * FROM t"));
        QCOMPARE(rs.FieldCount(), 2);
        QCOMPARE(rs[QStringLiteral("b")].Value(), QVariant(QStringLiteral("z")));
        // One statement text is run with 0, 1 and 2. Each run must use its own value and not the
        // one bound before.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(db.c->query(QStringLiteral("SELECT ? + 1"), {i}).Fields(0).Value(), QVariant(i + 1));
    }

    void readOnlyResultsAreDescribedAnewWhenTheirTablesChange()
    {
        // A read-only query run again keeps its first description (the repeated names
        // qualified, the kinds) until a table under it changes: another declared type with
        // the same columns, a repeated name renamed.
        Db db;
        db.c->executeScript(QStringLiteral(
            "CREATE TABLE a (Codigo TEXT, Fecha DATE); CREATE TABLE b (Codigo TEXT, Fecha TEXT);"
            "INSERT INTO a VALUES ('7', '2026-03-04'); INSERT INTO b VALUES ('7', 'x');"));
        const QString sql = QStringLiteral("SELECT * FROM a AS A JOIN b AS B ON B.Codigo = A.Codigo");
        // The runs after the first are the ones that can use the kept description, so they have to
        // give the same names and types as the first.
        for (int i = 0; i < 3; ++i) {
            const Recordset rs = db.c->query(sql);
            QCOMPARE(rs[QStringLiteral("A.Fecha")].Value(), QVariant(QDate(2026, 3, 4)));
            QCOMPARE(rs[QStringLiteral("B.Fecha")].Value(), QVariant(QStringLiteral("x")));
        }
        // The new table has the same column names as the old one. Just the declared type of Fecha
        // differs, so comparing the names would not reveal the change, and the value must now come
        // back as text and not as a QDate.
        db.c->executeScript(QStringLiteral(
            "DROP TABLE a; CREATE TABLE a (Codigo TEXT, Fecha TEXT); INSERT INTO a VALUES ('7', '2026-03-04');"));
        QCOMPARE(db.c->query(sql)[QStringLiteral("A.Fecha")].Value(), QVariant(QStringLiteral("2026-03-04")));
        db.c->execute(QStringLiteral("ALTER TABLE b RENAME COLUMN Fecha TO Nota"));
        for (int i = 0; i < 2; ++i) {
            const Recordset rs = db.c->query(sql);
            // Once b has Nota in its place, Fecha is no longer repeated and loses its qualifier.
            // The columns are Codigo, Fecha, Codigo and Nota, which puts the two checked here at 1
            // and 3.
            QCOMPARE(rs.Fields(1).Name(), QStringLiteral("Fecha"));
            QCOMPARE(rs.Fields(3).Name(), QStringLiteral("Nota"));
            QCOMPARE(rs[QStringLiteral("Fecha")].Value(), QVariant(QStringLiteral("2026-03-04")));
        }
    }

    void sqlFunctions_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QVariant>("expected");
        // SQLite's own upper and lower change ASCII letters alone, so ñ and Á need versions
        // supplied by the connection.
        QTest::newRow("upper ñ") << "upper('peña')" << QVariant(QStringLiteral("PEÑA"));
        QTest::newRow("lower Á") << "lower('ÁRBOL')" << QVariant(QStringLiteral("árbol"));
        QTest::newRow("ucase") << "ucase('café')" << QVariant(QStringLiteral("CAFÉ"));
        QTest::newRow("lcase") << "lcase('CAFÉ')" << QVariant(QStringLiteral("café"));
        QTest::newRow("upper null") << "upper(NULL) IS NULL" << QVariant(1);
        QTest::newRow("like unicode") << "'peña' LIKE 'PEÑA%'" << QVariant(1);
        QTest::newRow("like underscore") << "'Ñu' LIKE '_U'" << QVariant(1);
        QTest::newRow("like inner") << "'sopa de año' LIKE '%AÑO'" << QVariant(1);
        QTest::newRow("like no") << "'peña' LIKE 'pena'" << QVariant(0);
        // The second % has to take "bX" before the final c can match, so the matcher must try
        // longer stretches and not give up at the first mismatch.
        QTest::newRow("like backtrack") << "'aXbXc' LIKE 'a%X%c'" << QVariant(1);
        QTest::newRow("like too short") << "'ab' LIKE 'a_b'" << QVariant(0);
        // The ! makes the % after it an ordinary character, so '50%' matches here and '505' in the
        // next row does not.
        QTest::newRow("like escape") << "'50%' LIKE '50!%' ESCAPE '!'" << QVariant(1);
        QTest::newRow("like escape literal") << "'505' LIKE '50!%' ESCAPE '!'" << QVariant(0);
        QTest::newRow("not like") << "'Peña' NOT LIKE 'P%'" << QVariant(0);
        QTest::newRow("like ascii case") << "'Valor Recibido VENTAS' LIKE 'valor recibido%'" << QVariant(1);
        QTest::newRow("like ascii no") << "'Valor recibid' LIKE 'valor recibido%'" << QVariant(0);
        // The number is matched as text: 1, then 2 for the underscore, 3, and 45 for the %.
        QTest::newRow("like number") << "12345 LIKE '1_3%'" << QVariant(1);
        QTest::newRow("like empty") << "'' LIKE '%'" << QVariant(1);
        // An ASCII pattern over a text whose folding is ASCII: the Kelvin sign folds to k.
        QTest::newRow("like kelvin") << QStringLiteral("'\u212Aelvin' LIKE 'KELVIN'") << QVariant(1);
        // In the regional form the point groups thousands and the comma marks decimals, so this
        // text is a number.
        QTest::newRow("isnumeric regional") << "isnumeric('1.234,5')" << QVariant(1);
        QTest::newRow("isnumeric text") << "isnumeric('abc')" << QVariant(0);
        QTest::newRow("isnumeric number") << "isnumeric(12)" << QVariant(1);
        QTest::newRow("isnumeric null") << "isnumeric(NULL)" << QVariant(0);
        // Halves go to the even neighbour: 2.5 becomes 2 and, in the next row, 3.5 becomes 4. The
        // text '12,5' further down gives 12 by the same rule.
        QTest::newRow("cint half even") << "cint(2.5)" << QVariant(2);
        QTest::newRow("clng half even") << "clng(3.5)" << QVariant(4);
        QTest::newRow("clng text") << "clng('12,5')" << QVariant(12);
        QTest::newRow("cdbl regional") << "cdbl('12,5')" << QVariant(12.5);
        // val reads the digits at the start and stops at the first letter, where clng would raise
        // an error.
        QTest::newRow("val") << "val('12abc')" << QVariant(12);
        QTest::newRow("val number") << "val(7.5)" << QVariant(7.5);
        // Positions count from 1, so three characters from position 2 are "bcd".
        QTest::newRow("mid") << "mid('abcdef', 2, 3)" << QVariant(QStringLiteral("bcd"));
        QTest::newRow("mid rest") << "mid('abcdef', 4)" << QVariant(QStringLiteral("def"));
        // The length is in characters: in UTF-8 this word takes 5 bytes, and the answer must be 4.
        QTest::newRow("len") << "len('peña')" << QVariant(4);
        QTest::newRow("len null") << "len(NULL) IS NULL" << QVariant(1);
        QTest::newRow("nz null") << "nz(NULL, 0)" << QVariant(0);
        QTest::newRow("nz value") << "nz(5, 0)" << QVariant(5);
        QTest::newRow("nz empty text") << "nz(NULL)" << QVariant(QString());
    }
    void sqlFunctions()
    {
        QFETCH(QString, expr);
        QFETCH(QVariant, expected);
        Db db;
        QCOMPARE(db.c->query(QStringLiteral("SELECT ") + expr).Fields(0).Value(), expected);
    }

    void sqlFunctionErrorsFailTheStatement()
    {
        Db db;
        // The failed conversion arrives as a database error of the whole statement, not as the
        // type mismatch that an assignment to a field raises.
        QCOMPARE(errorOf([&] { db.c->query(QStringLiteral("SELECT clng('abc')")); }), int(vb::ErrDatabase));
        QCOMPARE(errorOf([&] { db.c->query(QStringLiteral("SELECT mid('abc', 0)")); }), int(vb::ErrDatabase));
        // Unicode LIKE works against a table, too.
        db.c->executeScript(
            QStringLiteral("CREATE TABLE p (n TEXT COLLATE NOCASE);"
                           "INSERT INTO p VALUES ('PEÑA'),('Peñalosa'),('Pena');"));
        // PEÑA and Peñalosa match. Pena does not, because n and ñ are different letters even when
        // case is ignored.
        QCOMPARE(db.c->query(QStringLiteral("SELECT * FROM p WHERE n LIKE ?"), {QStringLiteral("peña%")})
                     .RecordCount(),
                 2);
    }

    void navigationOfAnEmptyRowSet()
    {
        Db db;
        db.c->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        Recordset rs = db.c->query(QStringLiteral("SELECT * FROM t"));
        // An empty row set is at both ends at once, which is how it differs from one that has
        // merely been read to its end.
        QVERIFY(rs.Eof() && rs.Bof());
        QCOMPARE(rs.RecordCount(), 0);
        QCOMPARE(rs.AbsolutePosition(), int(adPosUnknown));
        // Each lambda has a type of its own, so the list names std::function to hold them
        // together. Every one of these moves and reads must raise the same error when there is no
        // row.
        for (auto f : std::initializer_list<std::function<void()>>{
                 [&] { rs.MoveNext(); }, [&] { rs.MovePrevious(); }, [&] { rs.MoveFirst(); },
                 [&] { rs.MoveLast(); }, [&] { rs.Fields(0).Value(); }, [&] { rs.Move(1); }})
            QCOMPARE(errorOf(f), int(vb::ErrNoCurrentRow));
        // The columns exist even without rows, so a wrong name or index is reported as such and
        // not as a missing row.
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("nope")); }), int(vb::ErrSubscript));
        QCOMPARE(errorOf([&] { rs.Fields(1); }), int(vb::ErrSubscript));
    }

    void navigationBothWays()
    {
        Db db;
        db.c->executeScript(QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1),(2),(3);"));
        Recordset rs = db.c->query(QStringLiteral("SELECT a FROM t ORDER BY a"));
        QVERIFY(!rs.Eof() && !rs.Bof());
        QCOMPARE(rs.AbsolutePosition(), 1);
        Field a = rs[QStringLiteral("A")];  // a field follows the current row
        QList<int> seen;
        while (!rs.Eof()) {
            seen << a.Value().toInt();
            rs.MoveNext();
        }
        QCOMPARE(seen, (QList<int>{1, 2, 3}));
        QCOMPARE(rs.AbsolutePosition(), int(adPosEOF));
        // The first step past the last row is allowed and sets Eof; the next one is an error. A
        // loop therefore has to test Eof before it moves.
        QCOMPARE(errorOf([&] { rs.MoveNext(); }), int(vb::ErrNoCurrentRow));
        QCOMPARE(errorOf([&] { a.Value(); }), int(vb::ErrNoCurrentRow));
        // From past the end, one step back lands on the last row. The start is the mirror image:
        // from before the first row, one step forward lands on row 1.
        rs.MovePrevious();
        QCOMPARE(a.Value(), QVariant(3));
        rs.MoveFirst();
        rs.MovePrevious();
        QVERIFY(rs.Bof() && !rs.Eof());
        QCOMPARE(rs.AbsolutePosition(), int(adPosBOF));
        QCOMPARE(errorOf([&] { rs.MovePrevious(); }), int(vb::ErrNoCurrentRow));
        rs.MoveNext();
        QCOMPARE(a.Value(), QVariant(1));
        // The step is counted from the current row, so 1 plus 2 gives row 3.
        rs.Move(2);
        QCOMPARE(a.Value(), QVariant(3));
        // A step that goes beyond the rows stops at the end without an error, unlike a MoveNext
        // made when already there.
        rs.Move(5);
        QVERIFY(rs.Eof());
        rs.MoveLast();
        QCOMPARE(rs.AbsolutePosition(), 3);
        rs.setAbsolutePosition(2);
        QCOMPARE(a.Value(), QVariant(2));
        // The row set has three rows, so position 4 is refused, and RowValues below shows that the
        // current row is still the second.
        QCOMPARE(errorOf([&] { rs.setAbsolutePosition(4); }), int(adErrInvalidArgument));
        QCOMPARE(rs.RowValues(), (QList<QVariant>{2}));
    }

    void nothingAndClosed()
    {
        // A default Recordset stands for a reference to no object, so even asking for its State is
        // an error. A closed one is different: it still answers State, and its other calls fail
        // with another error number.
        Recordset nothing;
        QVERIFY(nothing.isNothing());
        for (auto f : std::initializer_list<std::function<void()>>{
                 [&] { nothing.Eof(); }, [&] { nothing.MoveNext(); }, [&] { nothing.Close(); },
                 [&] { nothing.Fields(0); }, [&] { nothing.RecordCount(); }, [&] { nothing.State(); },
                 [&] { Field().Value(); }})
            QCOMPARE(errorOf(f), int(vb::ErrObjectNotSet));

        Db db;
        Recordset rs = db.c->query(QStringLiteral("SELECT 1 AS uno"));
        Field uno = rs[QStringLiteral("uno")];
        Recordset same = rs;  // copies share the row set, like object references
        QCOMPARE(rs.State(), adStateOpen);
        rs.Close();
        // Closing through one copy closes the shared row set, so the other copy and the field
        // taken earlier stop working too.
        QCOMPARE(same.State(), adStateClosed);
        QCOMPARE(errorOf([&] { rs.Close(); }), int(vb::ErrClosedObject));
        for (auto f : std::initializer_list<std::function<void()>>{
                 [&] { same.Eof(); }, [&] { same.Bof(); }, [&] { same.MoveFirst(); }, [&] { same.Fields(0); },
                 [&] { same.RecordCount(); }, [&] { uno.Value(); }, [&] { same.FieldCount(); }})
            QCOMPARE(errorOf(f), int(vb::ErrClosedObject));
    }

    void readOnlyRowSetRefusesChanges()
    {
        Db db;
        db.c->executeScript(QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1);"));
        // Without the third argument the row set is read-only, and the assignment itself is
        // refused instead of a later Update.
        Recordset rs = db.c->query(QStringLiteral("SELECT * FROM t"));
        QCOMPARE(rs.Lock(), adLockReadOnly);
        QCOMPARE(errorOf([&] { rs[QStringLiteral("a")] = 2; }), int(adErrNotUpdatable));
        QCOMPARE(errorOf([&] { rs.AddNew(); }), int(adErrNotUpdatable));
        QCOMPARE(errorOf([&] { rs.Delete(); }), int(adErrNotUpdatable));
        // The refused calls must leave no trace, neither in the row set nor in the table.
        QCOMPARE(rs[QStringLiteral("a")].Value(), QVariant(1));
        QCOMPARE(db.c->query(QStringLiteral("SELECT a FROM t")).Fields(0).Value(), QVariant(1));
    }

    void addNewWritesAssignedColumnsAndReadsTheAutonumber()
    {
        Db db;
        db.c->executeScript(
            QStringLiteral("CREATE TABLE c (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT, Estado "
                           "TEXT DEFAULT 'Abierto', "
                           "Fecha DATE, Valor REAL DEFAULT 0);"
                           "INSERT INTO c (Nombre) VALUES ('primera');"));
        Recordset rs = db.c->query(QStringLiteral("SELECT * FROM c"), {}, true);
        QCOMPARE(rs.Lock(), adLockOptimistic);
        rs.AddNew();
        QCOMPARE(rs.editMode(), adEditAdd);
        // The new row counts from AddNew on, before it has been written.
        QCOMPARE(rs.RecordCount(), 2);
        rs[QStringLiteral("Nombre")] = QStringLiteral("segunda");
        // Text assigned to a typed column is converted at the assignment, following the regional
        // order of day, month and year.
        rs[QStringLiteral("Fecha")] = QStringLiteral("06/02/2017");  // regional text becomes the date
        rs[QStringLiteral("Valor")] = QStringLiteral("12,5");        // regional number
        rs.Update();
        QCOMPARE(rs.editMode(), adEditNone);
        // The row inserted by the script took number 1, so the new one gets 2. The number and the
        // table default are readable in the row right after Update, with no new query.
        QCOMPARE(rs.LastInsertId(), qint64(2));
        QCOMPARE(rs[QStringLiteral("Codigo")].Value(), QVariant(2));
        QCOMPARE(rs[QStringLiteral("Estado")].Value(), QVariant(QStringLiteral("Abierto")));  // table default
        rs.MoveLast();
        QCOMPARE(rs[QStringLiteral("Nombre")].Value(), QVariant(QStringLiteral("segunda")));
        // A second query looks at the table itself. The date must be stored as text in SQLite's
        // year-month-day form, which typeof shows, and not in the form it was typed in.
        Recordset check =
            db.c->query(QStringLiteral("SELECT Fecha, Valor, Estado, typeof(Fecha) FROM c WHERE Codigo = 2"));
        QCOMPARE(check.Fields(0).Value(), QVariant(QDate(2017, 2, 6)));
        QCOMPARE(check.Fields(1).Value(), QVariant(12.5));
        QCOMPARE(check.Fields(3).Value(), QVariant(QStringLiteral("text")));
        // A value that is no number for a number column: type mismatch, nothing written.
        rs.AddNew();
        QCOMPARE(errorOf([&] { rs[QStringLiteral("Valor")] = QStringLiteral("doce"); }),
                 int(vb::ErrTypeMismatch));
        // Cancelling removes the row that was being added and makes the earlier one, number 2,
        // current again.
        rs.CancelUpdate();
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs[QStringLiteral("Codigo")].Value(), QVariant(2));
        // An added row with nothing assigned takes every default.
        rs.AddNew();
        rs.Update();
        // The cancelled row never reached the table, so it used up no number and this one gets 3.
        QCOMPARE(rs[QStringLiteral("Codigo")].Value(), QVariant(3));
        QCOMPARE(rs[QStringLiteral("Valor")].Value(), QVariant(0.0));
        QCOMPARE(db.c->query(QStringLiteral("SELECT count(*) FROM c")).Fields(0).Value(), QVariant(3));
        // Without the key among the columns the autonumber is still reported.
        Recordset nombres = db.c->query(QStringLiteral("SELECT Nombre FROM c WHERE Codigo = ?"), {1}, true);
        nombres.AddNew();
        nombres[QStringLiteral("Nombre")] = QStringLiteral("cuarta");
        nombres.Update();
        QCOMPARE(nombres.LastInsertId(), qint64(4));
        // The first row of this row set is the one with Codigo 1. The key is not among its
        // columns, yet the change must find that row alone.
        nombres.MoveFirst();
        nombres[QStringLiteral("Nombre")] = QStringLiteral("PRIMERA");
        nombres.Update();
        QCOMPARE(db.c->query(QStringLiteral("SELECT Nombre FROM c WHERE Codigo = 1")).Fields(0).Value(),
                 QVariant(QStringLiteral("PRIMERA")));
    }

    void editAndDeleteWriteBackByKey()
    {
        Db db;
        db.c->executeScript(
            QStringLiteral("CREATE TABLE c (Codigo INTEGER PRIMARY KEY, Nombre TEXT, Cantidad REAL);"
                           "INSERT INTO c VALUES (1,'a',1),(2,'b',2),(3,'c',3);"));
        Recordset rs = db.c->query(
            QStringLiteral("SELECT Codigo, Nombre FROM c WHERE Codigo >= ? ORDER BY Codigo"), {2}, true);
        // The query starts at Codigo 2, so row 1 lies outside the row set and must come through
        // all the changes untouched.
        rs[QStringLiteral("Nombre")] = QStringLiteral("B");
        QCOMPARE(rs.editMode(), adEditInProgress);
        rs.MoveNext();  // moving off a changed row saves it
        rs[QStringLiteral("Nombre")] = QStringLiteral("C");
        // Cancelling restores the "c" of this row alone. The "B" of the row before was saved by
        // the move and stays.
        rs.CancelUpdate();
        QCOMPARE(rs[QStringLiteral("Nombre")].Value(), QVariant(QStringLiteral("c")));
        rs[QStringLiteral("Codigo")] = 30;  // the key itself can change: the old key finds the row
        rs.Update();
        QCOMPARE(
            db.c->query(QStringLiteral("SELECT group_concat(Codigo || Nombre, ',') FROM c ORDER BY Codigo"))
                .Fields(0)
                .Value(),
            QVariant(QStringLiteral("1a,2B,30c")));
        // Someone else removed the row: the write fails and says so.
        db.c->execute(QStringLiteral("DELETE FROM c WHERE Codigo = 30"));
        rs[QStringLiteral("Nombre")] = QStringLiteral("x");
        QCOMPARE(errorOf([&] { rs.Update(); }), int(adErrRowChanged));
        // The failed edit is still pending, and the MoveFirst that follows would try to save it
        // again, so it has to be cancelled first.
        rs.CancelUpdate();
        // After Delete the deleted row stays current (no field to read) until the next move.
        rs.MoveFirst();
        rs.Delete();
        QVERIFY(!rs.Eof() && !rs.Bof());
        QCOMPARE(errorOf([&] { rs[QStringLiteral("Nombre")].Value(); }), int(vb::ErrNoCurrentRow));
        rs.MoveNext();
        // The other connection call deleted row 30 from the table, but this row set still holds
        // its own copy. The count of 1 in the table is row 1, which was outside the query.
        QCOMPARE(rs[QStringLiteral("Codigo")].Value(), QVariant(30));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(db.c->query(QStringLiteral("SELECT count(*) FROM c")).Fields(0).Value(), QVariant(1));
        // Deleting every row with the usual loop.
        Recordset all = db.c->query(QStringLiteral("c"), {}, true);
        db.c->execute(QStringLiteral("INSERT INTO c VALUES (4,'d',4),(5,'e',5)"));
        // The query is repeated so that the row set includes rows 4 and 5, inserted after it was
        // first opened.
        all = db.c->query(QStringLiteral("c"), {}, true);
        while (!all.Eof()) {
            // The deleted row stays current, so the MoveNext is needed to reach the next one; it
            // does not skip a row.
            all.Delete();
            all.MoveNext();
        }
        QVERIFY(all.Eof() && all.Bof());
        QCOMPARE(db.c->query(QStringLiteral("SELECT count(*) FROM c")).Fields(0).Value(), QVariant(0));
    }

    // Values kept past the row set: while they are held, an edit, a write back, a new row,
    // a cancelled one and closing the row set leave them as they were read (the row set
    // works on a copy of its own); read in place under the sanitizer, no value is freed.
    void retainedValuesOutliveChangesAndClose()
    {
        Db db;
        db.c->executeScript(
            QStringLiteral("CREATE TABLE c (Codigo INTEGER PRIMARY KEY, Nombre TEXT);"
                           "INSERT INTO c VALUES (1,'uno'),(2,'dos'),(3,'tres');"));
        Recordset rs = db.c->query(QStringLiteral("SELECT Codigo, Nombre FROM c ORDER BY Codigo"), {}, true);
        // The pointers collected below stay valid for as long as this holder exists, whatever
        // happens to rs.
        std::shared_ptr<const void> retenidos = rs.RetenerValores();
        std::vector<const QVariant*> filas;
        // Each pointer leads to the values of one row in column order, so f[0] is Codigo and f[1]
        // is Nombre in the lambda that follows.
        for (; !rs.Eof(); rs.MoveNext()) filas.push_back(rs.ValoresFilaActual());
        auto leidas = [&] {
            QStringList r;
            for (const QVariant* f : filas) r << f[0].toString() + f[1].toString();
            return r.join(QLatin1Char(','));
        };
        rs.MoveFirst();
        rs[QStringLiteral("Nombre")] = QStringLiteral("UNO");
        rs.Update();
        // A new row needs room in the row set. The old values must not move or be freed for it,
        // because the pointers still lead to them.
        rs.AddNew();
        rs[QStringLiteral("Codigo")] = 4;
        rs[QStringLiteral("Nombre")] = QStringLiteral("cuatro");
        rs.Update();
        rs.AddNew();
        rs.CancelUpdate();
        QCOMPARE(leidas(), QStringLiteral("1uno,2dos,3tres"));
        rs.MoveFirst();
        QCOMPARE(rs[QStringLiteral("Nombre")].Value(), QVariant(QStringLiteral("UNO")));
        QCOMPARE(rs.RecordCount(), 4);
        QCOMPARE(db.c->query(QStringLiteral("SELECT group_concat(Nombre, ',') FROM c")).Fields(0).Value(),
                 QVariant(QStringLiteral("UNO,dos,tres,cuatro")));
        rs.Close();
        // Closing is not enough to test the holder; dropping the last reference to the row set
        // shows that the values live on through retenidos alone.
        rs = Recordset();
        QCOMPARE(leidas(), QStringLiteral("1uno,2dos,3tres"));
        // Without anyone holding them, the row set changes its values in place.
        Recordset otro = db.c->query(QStringLiteral("SELECT Codigo, Nombre FROM c ORDER BY Codigo"), {}, true);
        // No holder exists here, so the edit needs no copy and the pointer taken before it sees
        // the new text.
        const QVariant* enSitio = otro.ValoresFilaActual();
        otro[QStringLiteral("Nombre")] = QStringLiteral("Uno");
        QCOMPARE(enSitio[1], QVariant(QStringLiteral("Uno")));
    }

    void convertedColumnOfAReadOnlyResult()
    {
        Db db;
        db.c->executeScript(
            QStringLiteral("CREATE TABLE v (Codigo INTEGER PRIMARY KEY, Valor REAL);"
                           "INSERT INTO v VALUES (1, 9.5), (2, NULL), (3, 10);"));
        // The totals are 9.5, Null and 10 for codes 1, 2 and 3, one row for each code.
        Recordset rs = db.c->query(QStringLiteral("SELECT Codigo, SUM(Valor) AS Total FROM v GROUP BY Codigo"));
        std::shared_ptr<const void> retenidos = rs.RetenerValores();
        const QVariant* primera = rs.ValoresFilaActual();
        rs.setSort(QStringLiteral("Total DESC"));
        // A Null stays Null but takes the text type, so the converted column has one type
        // throughout. Other values become text with two decimals and the regional comma, as 9.5
        // gives "9,50".
        auto texto = [](const QVariant& v) {
            return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(vb::Format(v, QStringLiteral("0.00")));
        };
        rs.ConvertirColumna(QStringLiteral("total"), adVarWChar, texto);
        QCOMPARE(rs[QStringLiteral("Total")].Type(), adVarWChar);
        // Sorted again, now as texts ("9,50" after "10,00" descending), from the first row.
        QStringList leidos;
        // As numbers, 10 came before 9.5. As texts, "9,50" comes first because 9 is greater than
        // 1, so the sort already set has to be applied again after the conversion.
        for (; !rs.Eof(); rs.MoveNext()) leidos << rs[QStringLiteral("Codigo")].toString() + u'=' + rs[QStringLiteral("Total")].toString();
        QCOMPARE(leidos.join(u','), QStringLiteral("1=9,50,3=10,00,2="));
        rs.MoveLast();
        QVERIFY(rs[QStringLiteral("Total")].IsNull());
        QCOMPARE(primera[1], QVariant(9.5));  // a holder of the values keeps them as they were
        QCOMPARE(errorOf([&] { rs.ConvertirColumna(QStringLiteral("Nada"), adVarWChar, texto); }), int(vb::ErrSubscript));
        // Converted values are the station's own: they are not written back.
        Recordset editable = db.c->query(QStringLiteral("SELECT Codigo, Valor FROM v ORDER BY Codigo"), {}, true);
        editable.ConvertirColumna(QStringLiteral("Valor"), adVarWChar, texto);
        QCOMPARE(errorOf([&] { editable[QStringLiteral("Valor")] = QStringLiteral("1"); }), int(adErrNotUpdatable));
        // This edit is left pending on purpose: converting the column now must be refused with an
        // error of its own.
        editable[QStringLiteral("Codigo")] = 7;
        QCOMPARE(errorOf([&] { editable.ConvertirColumna(QStringLiteral("Codigo"), adVarWChar, texto); }),
                 int(adErrIllegalOperation));
    }

    void tableWithoutKeyIsAddressedByRowid()
    {
        Db db;
        db.c->executeScript(
            QStringLiteral("CREATE TABLE m (Nombre TEXT, Valor REAL);"
                           "INSERT INTO m VALUES ('a',1),('a',1),('b',2);"));
        Recordset rs = db.c->query(QStringLiteral("m"), {}, true);  // a bare table name
        QCOMPARE(rs.FieldCount(), 2);                               // the rowid stays hidden
        rs.MoveNext();
        // The first two rows hold the same values, so looking for the row by its contents would
        // change both. The hidden rowid picks out the second, and the values become 1, 5 and 2.
        rs[QStringLiteral("Valor")] = 5;  // the second of two equal rows
        rs.Update();
        QCOMPARE(db.c->query(QStringLiteral(
                                 "SELECT group_concat(Valor, ',') FROM (SELECT Valor FROM m ORDER BY rowid)"))
                     .Fields(0)
                     .Value(),
                 QVariant(QStringLiteral("1.0,5.0,2.0")));
        // Again just the second 'a' may go. With the new 'c' the names left are a, b and c; losing
        // both equal rows would leave "bc".
        rs.Delete();
        rs.AddNew();
        rs[QStringLiteral("Nombre")] = QStringLiteral("c");
        rs.Update();
        QCOMPARE(rs.LastInsertId(), qint64(0));  // no autonumber in this table
        QCOMPARE(db.c->query(QStringLiteral("SELECT group_concat(Nombre, '') FROM m")).Fields(0).Value(),
                 QVariant(QStringLiteral("abc")));
    }

    void joinsReadQualifiedNamesAndRefuseWrites()
    {
        Db db;
        db.c->executeScript(QStringLiteral(
            "CREATE TABLE rvent (Codigo TEXT, Cantidad REAL, Concepto TEXT);"
            "CREATE TABLE insumos (Codigo TEXT, Categoria TEXT, Cantidad REAL);"
            "INSERT INTO rvent VALUES ('7', 2, 'Ventas'); INSERT INTO insumos VALUES ('7', 'Bebidas', 5);"));
        Recordset rs = db.c->query(
            QStringLiteral("SELECT * FROM rvent AS R INNER JOIN insumos AS I ON I.Codigo = R.Codigo"), {},
            true);
        // Codigo and Cantidad exist in both tables, so the alias is needed to tell the 2 sold from
        // the 5 in the other table. A name that occurs once can be read with or without it.
        QCOMPARE(rs[QStringLiteral("R.Cantidad")].Value(), QVariant(2.0));
        QCOMPARE(rs[QStringLiteral("i.cantidad")].Value(), QVariant(5.0));
        QCOMPARE(rs[QStringLiteral("I.Categoria")].Value(), QVariant(QStringLiteral("Bebidas")));
        QCOMPARE(rs[QStringLiteral("Concepto")].Value(), QVariant(QStringLiteral("Ventas")));
        QCOMPARE(rs[QStringLiteral("R.Codigo")].Name().toLower(), QStringLiteral("r.codigo"));
        // The qualified names must also work when the columns are listed one by one, without the
        // star and without AS.
        Recordset cols = db.c->query(QStringLiteral(
            "SELECT R.Cantidad, I.Cantidad FROM rvent R JOIN insumos I ON I.Codigo = R.Codigo"));
        QCOMPARE(cols[QStringLiteral("I.Cantidad")].Value(), QVariant(5.0));
        QCOMPARE(cols[QStringLiteral("R.Cantidad")].Value(), QVariant(2.0));
        // The query asked for an updatable row set, but a joined row belongs to no single table.
        // Opening it is allowed, and the error comes at the first assignment.
        QCOMPARE(errorOf([&] { rs[QStringLiteral("Concepto")] = QStringLiteral("x"); }),
                 int(adErrNotUpdatable));
        // Grouped results are not written back either.
        Recordset g = db.c->query(
            QStringLiteral("SELECT Codigo, sum(Cantidad) AS s FROM rvent GROUP BY Codigo"), {}, true);
        QCOMPARE(errorOf([&] { g[QStringLiteral("Codigo")] = QStringLiteral("8"); }), int(adErrNotUpdatable));
    }

    void fabricatedRowSets()
    {
        // A row set built by hand starts closed. Its fields have to be added before Open, since
        // afterwards a new field is refused.
        Recordset rs = Recordset::New();
        QCOMPARE(rs.State(), adStateClosed);
        rs.AppendField(QStringLiteral("Nombre"), adVarChar, 255);
        rs.AppendField(QStringLiteral("Valor"), adDouble);
        rs.AppendField(QStringLiteral("Fecha"), adDate);
        rs.Open();
        QVERIFY(rs.Eof() && rs.Bof());
        QCOMPARE(errorOf([&] { rs.AppendField(QStringLiteral("x"), adInteger); }),
                 int(adErrIllegalOperation));
        QCOMPARE(errorOf([&] { rs.Open(); }), int(adErrObjectOpen));
        // The values mix a regional text, whole and decimal numbers and a Null, to show that the
        // column turns them all into one type.
        const QList<std::tuple<QString, QVariant>> rows = {{QStringLiteral("pera"), QStringLiteral("2,5")},
                                                           {QStringLiteral("Uva"), 10},
                                                           {QStringLiteral("manzana"), QVariant()},
                                                           {QStringLiteral("banano"), 2.5}};
        for (const auto& [n, v] : rows) {
            rs.AddNew();
            rs[QStringLiteral("Nombre")] = n;
            rs[QStringLiteral("Valor")] = v;
            rs[QStringLiteral("Fecha")] = QDate(2024, 1, 1);
            rs.Update();
        }
        QCOMPARE(rs.RecordCount(), 4);
        QCOMPARE(rs[QStringLiteral("Nombre")].DefinedSize(), 255);
        // Walks the rows in their current order and leaves the row set at its end, so whoever
        // needs a current row afterwards has to move first.
        auto column = [&](const QString& name) {
            QStringList out;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs[name].toString();
            return out;
        };
        // By plain character codes "Uva" would come first, because capitals sort before small
        // letters.
        rs.setSort(QStringLiteral("Nombre"));  // text without case
        QCOMPARE(column(QStringLiteral("Nombre")),
                 (QStringList{QStringLiteral("banano"), QStringLiteral("manzana"), QStringLiteral("pera"),
                              QStringLiteral("Uva")}));
        rs.setSort(
            QStringLiteral("Valor DESC, Nombre ASC"));  // numbers as numbers, Null last when descending
        // The text "2,5" became the number 2.5, so pera ties with banano and the second key puts
        // banano first. As texts, 10 would have come after both.
        QCOMPARE(column(QStringLiteral("Nombre")),
                 (QStringList{QStringLiteral("Uva"), QStringLiteral("banano"), QStringLiteral("pera"),
                              QStringLiteral("manzana")}));
        QCOMPARE(errorOf([&] { rs.setSort(QStringLiteral("Nada")); }), int(vb::ErrSubscript));
        // The Null of manzana is left out explicitly before the comparison, and Uva falls out with
        // 10. RecordCount then counts just the two rows let through, which keep the sorted order.
        rs.setFilter([](const Recordset& r) {
            return !r[QStringLiteral("Valor")].IsNull() && r.Value(QStringLiteral("Valor")).toDouble() < 5;
        });
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(column(QStringLiteral("Nombre")),
                 (QStringList{QStringLiteral("banano"), QStringLiteral("pera")}));
        rs.setFilter({});
        // An empty sort text brings back the order in which the rows were added, so pera is first
        // again.
        rs.setSort(QString());
        QCOMPARE(column(QStringLiteral("Nombre")).first(), QStringLiteral("pera"));  // original order
        rs.MoveFirst();
        rs.Delete();
        rs.MoveNext();
        QCOMPARE(rs[QStringLiteral("Nombre")].Value(), QVariant(QStringLiteral("Uva")));
        QCOMPARE(rs.RecordCount(), 3);
        rs.Close();
        QCOMPARE(errorOf([&] { rs.Close(); }), int(vb::ErrClosedObject));
    }

    void chunksReadAndWriteInPieces()
    {
        Recordset rs = Recordset::New();
        rs.AppendField(QStringLiteral("Imagen"), adLongVarBinary);
        rs.Open();
        rs.AddNew();
        Field f = rs[QStringLiteral("Imagen")];
        // Pieces appended within one edit are joined in order, so the two calls make six bytes.
        f.AppendChunk("abc");
        f.AppendChunk("def");
        rs.Update();
        QCOMPARE(f.Value(), QVariant(QByteArray("abcdef")));
        QCOMPARE(f.ActualSize(), qint64(6));
        // Each call goes on where the last one stopped: four bytes, then the two that are left,
        // then an empty array that tells the reader to stop.
        QCOMPARE(f.GetChunk(4), QByteArray("abcd"));
        QCOMPARE(f.GetChunk(4), QByteArray("ef"));
        QCOMPARE(f.GetChunk(4), QByteArray());
        f.ActualSize();  // starts over
        QCOMPARE(f.GetChunk(2), QByteArray("ab"));
        // A first AppendChunk on another edit replaces the old bytes.
        f.AppendChunk("xy");
        rs.Update();
        QCOMPARE(f.Value(), QVariant(QByteArray("xy")));
    }

    void nestedTransactions()
    {
        Db db;
        db.c->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        // Ending a transaction that was not begun is an error, so an unmatched commit does not
        // pass unnoticed.
        QCOMPARE(errorOf([&] { db.c->commit(); }), int(vb::ErrDatabase));
        QCOMPARE(errorOf([&] { db.c->rollback(); }), int(vb::ErrDatabase));
        db.c->beginTransaction();
        db.c->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        db.c->beginTransaction();
        QCOMPARE(db.c->transactionDepth(), 2);
        db.c->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
        db.c->rollback();  // only the inner level
        // This inner level is committed, but its 3 is still part of the outer transaction and
        // becomes lasting only with that one.
        db.c->beginTransaction();
        db.c->execute(QStringLiteral("INSERT INTO t VALUES (3)"));
        db.c->commit();
        // Another connection sees nothing before the outer commit.
        auto other = Connection::open(db.c->path());
        QCOMPARE(other->query(QStringLiteral("SELECT count(*) FROM t")).Fields(0).Value(), QVariant(0));
        db.c->commit();
        QCOMPARE(db.c->transactionDepth(), 0);
        // The 1 of the outer level and the 3 of the committed inner level remain; the 2 was undone
        // with its own level.
        QCOMPARE(other->query(QStringLiteral("SELECT group_concat(a, '') FROM t")).Fields(0).Value(),
                 QVariant(QStringLiteral("13")));
        // The depth is back at 0, so this is again an outer transaction, and undoing it restores
        // both rows.
        db.c->beginTransaction();
        db.c->execute(QStringLiteral("DELETE FROM t"));
        db.c->rollback();
        QCOMPARE(db.c->query(QStringLiteral("SELECT count(*) FROM t")).Fields(0).Value(), QVariant(2));
    }

    // Work asked for after the commit runs once the outer transaction commits, never
    // before, and is dropped with whatever level it was asked in when that is undone.
    void afterCommitFollowsTheOuterTransaction()
    {
        Db db;
        QStringList hecho;
        // The returned work may run long after this call, so it takes its own copy of the text.
        // The list is held by reference because the test has to see what was added.
        auto anotar = [&](const QString& que) { return [&hecho, que] { hecho << que; }; };
        // With no transaction open there is nothing to wait for, so the work runs at once.
        db.c->afterCommit(anotar(QStringLiteral("sin transaccion")));
        QCOMPARE(hecho, QStringList{QStringLiteral("sin transaccion")});
        hecho.clear();
        // The work's own failure never reaches the writer, at once or at the commit.
        const auto falla = [] { throw vb::Error(482, QStringLiteral("Printer error"), QStringLiteral("prueba")); };
        // The expected warning must be announced before it is written. QtTest fails the test if an
        // announced message does not come, so this also proves that the failure is logged.
        QTest::ignoreMessage(QtWarningMsg, "Tras confirmar: Printer error");
        db.c->afterCommit(falla);
        db.c->beginTransaction();
        db.c->afterCommit(falla);
        // Announced only now, after the work was asked for and right before the commit, since that
        // is when the work runs and fails.
        QTest::ignoreMessage(QtWarningMsg, "Tras confirmar: Printer error");
        db.c->commit();
        // The failure of the work must not leave the transaction open.
        QCOMPARE(db.c->transactionDepth(), 0);

        db.c->beginTransaction();
        db.c->afterCommit(anotar(QStringLiteral("externa")));
        db.c->beginTransaction();
        db.c->afterCommit(anotar(QStringLiteral("deshecha")));
        db.c->rollback();
        db.c->beginTransaction();
        db.c->afterCommit(anotar(QStringLiteral("liberada")));
        db.c->commit();
        QVERIFY(hecho.isEmpty());  // nothing before the outer commit
        db.c->commit();
        // Work asked for in the inner level that was undone is gone. The rest runs in the order it
        // was asked for, the outer level's first.
        QCOMPARE(hecho, (QStringList{QStringLiteral("externa"), QStringLiteral("liberada")}));
        hecho.clear();

        db.c->beginTransaction();
        db.c->beginTransaction();
        db.c->afterCommit(anotar(QStringLiteral("interna")));
        db.c->commit();
        db.c->rollback();  // the outer level undoes the released savepoint too
        // An empty transaction is committed to show that the dropped work was really forgotten and
        // not left waiting for the next commit.
        db.c->beginTransaction();
        db.c->commit();
        QVERIFY(hecho.isEmpty());
    }

    void schemaHelpers()
    {
        Db db;
        db.c->executeScript(
            QStringLiteral("CREATE TABLE a (x INTEGER, y TEXT, PRIMARY KEY (y, x));"
                           "CREATE VIEW v AS SELECT * FROM a;"));
        QVERIFY(db.c->tableExists(QStringLiteral("A")));
        QVERIFY(!db.c->tableExists(QStringLiteral("v")));  // a view is no table
        // The key is given in its own order, y before x, although the table declares x first.
        QCOMPARE(db.c->primaryKey(QStringLiteral("a")),
                 (QStringList{QStringLiteral("y"), QStringLiteral("x")}));
        // An error in the second statement must be raised even though the first one is correct.
        QCOMPARE(
            errorOf([&] { db.c->executeScript(QStringLiteral("CREATE TABLE b (x); CREATE TABL c (y);")); }),
            int(vb::ErrDatabase));
        db.c->close();
        // A closed connection has its own error number, different from the one for a failed
        // statement.
        QCOMPARE(errorOf([&] { db.c->query(QStringLiteral("SELECT 1")); }), int(vb::ErrClosedObject));
    }
};

TEBRIN_TEST(TestRecordset)
#include "tst_recordset.moc"
