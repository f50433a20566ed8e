// The growable text buffer: sizes in characters, growth by whole chunks, errors that
// leave the text as it was.

#include <QtTest>

#include "ErrorOf.h"
#include "TestRegistry.h"
#include "screens/stations/cStringBuilder.h"

// Each test builds its own buffers and follows the length, which is the text held, apart from the
// capacity, which is the room reserved. Refused calls are read as numbers through errorOf, and the
// text is then compared again to show that it was left alone.
class TestCStringBuilder : public QObject {
    Q_OBJECT

private slots:
    void crecimiento()
    {
        cStringBuilder b;
        QCOMPARE(b.Length(), 0);
        QCOMPARE(b.Capacity(), 0);
        QCOMPARE(b.ChunkSize(), 8192);
        QCOMPARE(b.toString(), QString());
        b.Append(QString());
        QCOMPARE(b.Capacity(), 0);  // nothing to hold, nothing allocated
        b.Append(QStringLiteral("a"));
        QCOMPARE(b.Length(), 1);
        QCOMPARE(b.Capacity(), 8192);
        // 1 + 9000 = 9001 characters do not fit in 8192, so one more chunk is added: 16384.
        b.Append(QString(9000, u'b'));  // two chunks in one growth
        QCOMPARE(b.Length(), 9001);
        QCOMPARE(b.Capacity(), 16384);
        QCOMPARE(b.toString(), QStringLiteral("a") + QString(9000, u'b'));

        // The new step applies from the present capacity onwards and does not round the total.
        // 16390 is 6 more than 16384, so one step of 10 gives 16394.
        b.ChunkSize(10);
        b.TheString(QString(16390, u'c'));  // grows by whole steps of the new size
        QCOMPARE(b.Capacity(), 16394);
        QCOMPARE(b.toString(), QString(16390, u'c'));
        b.TheString(QStringLiteral("xy"));  // a shorter text keeps the room
        QCOMPARE(b.Capacity(), 16394);
        QCOMPARE(b.toString(), QStringLiteral("xy"));
        // An empty text gives the room back, unlike a shorter one, but the step of 10 set earlier
        // stays. Clear does the same below.
        b.TheString(QString());
        QCOMPARE(b.Length(), 0);
        QCOMPARE(b.Capacity(), 0);
        QCOMPARE(b.ChunkSize(), 10);

        b.AppendNL(QStringLiteral("ab"));
        QCOMPARE(b.toString(), QStringLiteral("ab\r\n"));
        QCOMPARE(b.Length(), 4);
        b.Clear();
        QCOMPARE(b.Capacity(), 0);
        QCOMPARE(b.ChunkSize(), 10);
    }

    // Positions count from 0 and name the character the new text goes in front of: "ace" becomes
    // "abce", "abcde" and then ">abcde".
    void insertarQuitar()
    {
        cStringBuilder b;
        b.Append(QStringLiteral("ace"));
        b.Insert(1, QStringLiteral("b"));
        b.Insert(3, QStringLiteral("d"));
        b.Insert(0, QStringLiteral(">"));
        // A position equal to the length is still valid and appends; one more is refused with
        // error 9.
        b.InsertByVal(b.Length(), QStringLiteral("<"));
        QCOMPARE(b.toString(), QStringLiteral(">abcde<"));
        // Outside the text: error 9, nothing changed.
        QCOMPARE(errorOf([&] { b.Insert(b.Length() + 1, QStringLiteral("x")); }), 9);
        QCOMPARE(errorOf([&] { b.Insert(-1, QStringLiteral("x")); }), 9);
        QCOMPARE(b.toString(), QStringLiteral(">abcde<"));
        b.Remove(0, 1);
        // The first removal has shifted the text to "abcde<", so the closing mark is now at 5 and
        // no longer at 6.
        b.Remove(5, 1);
        QCOMPARE(b.toString(), QStringLiteral("abcde"));
        b.Append(QStringLiteral("f"));
        // The text has 6 characters and 2 + 5 = 7 runs past its end. The whole call is refused; it
        // is not shortened to fit.
        QCOMPARE(errorOf([&] { b.Remove(2, 5); }), 9);
        QCOMPARE(errorOf([&] { b.Remove(-1, 1); }), 9);
        QCOMPARE(errorOf([&] { b.Remove(1, -1); }), 9);
        QCOMPARE(b.toString(), QStringLiteral("abcdef"));
        const qint32 capacidad = b.Capacity();
        // Removing everything empties the text but keeps the room, in contrast to TheString with
        // an empty text.
        b.Remove(0, b.Length());
        QCOMPARE(b.toString(), QString());
        QCOMPARE(b.Capacity(), capacidad);

        // A long text into a nearly full buffer grows by as many chunks as it needs.
        cStringBuilder c;
        c.Append(QString(8190, u'x'));
        // 8190 + 20000 = 28190 characters. Three chunks hold 24576, so four are needed, and the
        // 8190 - 4 = 8186 characters behind the position must move along.
        c.Insert(4, QString(20000, u'y'));
        QCOMPARE(c.Capacity(), 8192 * 4);
        QCOMPARE(c.toString(), QString(4, u'x') + QString(20000, u'y') + QString(8186, u'x'));
    }

    // The expected position counts from 1, and 0 means not found. A start of 0 searches from the
    // beginning, and a comparar of 1 ignores case while 0 is exact.
    void buscar_data()
    {
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("comparar");
        QTest::addColumn<int>("posicion");
        QTest::newRow("c from the start") << "c" << 0 << 0 << 3;
        // Only 3 of the 8192 reserved characters are text, so the search has to stop at the length
        // and not at the capacity.
        QTest::newRow("spare room never matches") << "c " << 0 << 0 << 0;
        QTest::newRow("B without case") << "B" << 1 << 1 << 2;
        QTest::newRow("B exact") << "B" << 1 << 0 << 0;
        QTest::newRow("a after its place") << "a" << 2 << 0 << 0;
        QTest::newRow("start past the end") << "c" << 9 << 0 << 0;
    }
    void buscar()
    {
        QFETCH(QString, buscado);
        QFETCH(int, desde);
        QFETCH(int, comparar);
        QFETCH(int, posicion);
        cStringBuilder b;
        b.Append(QStringLiteral("abc"));
        QCOMPARE(b.Find(buscado, desde, comparar), posicion);
    }

    void minimizar()
    {
        cStringBuilder b;
        b.Append(QString(20000, u'z'));
        QCOMPARE(b.Capacity(), 24576);
        // 20 characters remain in three chunks; HeapMinimize cuts them down to the single chunk
        // they need.
        b.Remove(20, 19980);
        b.HeapMinimize();
        QCOMPARE(b.Capacity(), 8192);
        QCOMPARE(b.toString(), QString(20, u'z'));
        // Spare room of exactly one chunk stays.
        cStringBuilder c;
        c.Append(QString(8192, u'a'));
        // The first text fills one chunk exactly, so this single character brings the second.
        c.Append(QStringLiteral("b"));
        c.Remove(0, 8192);
        QCOMPARE(c.Capacity(), 16384);
        c.Remove(0, 1);
        c.HeapMinimize();
        QCOMPARE(c.Capacity(), 8192);
        // With no text left, the one remaining chunk is all spare room, and a repeated call must
        // not release it.
        c.HeapMinimize();
        QCOMPARE(c.Capacity(), 8192);
    }

    void pasoDeCrecimiento()
    {
        cStringBuilder b;
        b.Append(QStringLiteral("abc"));
        QCOMPARE(errorOf([&] { b.ChunkSize(0); }), 5);
        QCOMPARE(errorOf([&] { b.ChunkSize(-3); }), 5);
        // The limit is in bytes, at two per character: 2^30 characters are 2^31 bytes, one more
        // than 2^31 - 1. One character less is accepted below.
        QCOMPARE(errorOf([&] { b.ChunkSize(1 << 30); }), 6);
        QCOMPARE(b.ChunkSize(), 8192);
        QCOMPARE(b.toString(), QStringLiteral("abc"));
        b.ChunkSize((1 << 30) - 1);
        // One step of that size passes 2^31 - 1 bytes: refused before anything is copied.
        QCOMPARE(errorOf([&] { b.Append(QString(8190, u'x')); }), 6);
        QCOMPARE(b.toString(), QStringLiteral("abc"));
        QCOMPARE(b.Capacity(), 8192);
    }
};

TEBRIN_TEST(TestCStringBuilder)
#include "tst_cStringBuilder.moc"
