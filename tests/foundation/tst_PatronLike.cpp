// Search patterns: the LIKE value made of typed words, the in-memory "contains" match
// under the VB pattern rules, and VB patterns as SQL LIKE patterns.

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/PatronLike.h"
#include "foundation/Variables.h"

#include <QtTest>

class TestPatronLike : public QObject {
    Q_OBJECT
private slots:
    void searchValue_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("valor");
        QTest::newRow("two blanks") << "PAN  BLANCO" << "%PAN%BLANCO%";
        QTest::newRow("three words") << "A B C" << "%A%B%C%";
        QTest::newRow("three blanks") << "A   B" << "%A%%B%";
        QTest::newRow("empty") << "" << "%";
        QTest::newRow("quote") << "O'BRIEN" << "%O'BRIEN%";
    }
    void searchValue()
    {
        QFETCH(QString, texto);
        QFETCH(QString, valor);
        QCOMPARE(PatronLike::ParametroBusqueda(texto), valor);
    }

    void containsInMemory_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<bool>("coincide");
        QTest::newRow("without case") << "Pan Blanco" << "blan" << true;
        QTest::newRow("one character") << "PAN" << "P?N" << true;
        QTest::newRow("digit") << "MESA 12" << "A #" << true;
        QTest::newRow("list") << "ARROZ" << "[AE]RR" << true;
        QTest::newRow("not in list") << "ARROZ" << "[!A]RR" << false;
        QTest::newRow("broken pattern") << "A[B" << "[B" << false;
        QTest::newRow("absent") << "PAN" << "ARROZ" << false;
    }
    void containsInMemory()
    {
        QFETCH(QString, texto);
        QFETCH(QString, buscado);
        QFETCH(bool, coincide);
        QCOMPARE(PatronLike::Contiene(texto, buscado), coincide);
        QCOMPARE(PatronLike::EsValido(buscado),
                 !buscado.contains(QLatin1Char('[')) || buscado.contains(QLatin1Char(']')));
    }

    void vbPatternAsSqlLike()
    {
        QString sql;
        QVERIFY(PatronLike::ComoLikeSql(QStringLiteral("*50%_?*"), sql));
        QCOMPARE(sql, QStringLiteral("%50\\%\\__%"));
        QVERIFY(!PatronLike::ComoLikeSql(QStringLiteral("A#"), sql));
        QVERIFY(!PatronLike::ComoLikeSql(QStringLiteral("[AB]"), sql));
        // The database reads it with the escape character.
        TestDb db;
        db.exec(QStringLiteral("CREATE TABLE T (N TEXT)"));
        db.exec(QStringLiteral("INSERT INTO T VALUES ('descuento 50% x'), ('descuento 50 x')"));
        QVERIFY(PatronLike::ComoLikeSql(QStringLiteral("*50%*"), sql));
        Recordset rs = gConexion->Query(QStringLiteral("SELECT N FROM T WHERE N LIKE ? ESCAPE '\\'"), {sql});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(0).toString(), QStringLiteral("descuento 50% x"));
    }
};

TEBRIN_TEST(TestPatronLike)
#include "tst_PatronLike.moc"
