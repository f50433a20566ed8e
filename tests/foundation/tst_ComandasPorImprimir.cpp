// The settings loader's reading of the kitchen-ticket count ("Numero De Comandas"): a stored
// text that gives no ticket prints one, and says so in the log; a count of 1 or more is read
// as before.
#include "TestDb.h"
#include "TestRegistry.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"

#include <QtTest>
#include <memory>

// Each row of the table is one run: a stored text goes into XX0100 of a fresh database, the loader
// VariablesEntorno2 reads it, and the run compares the global gNumeroDeComandas and the warning
// logged on the way. The log expectation is set up before the loader runs, since Qt checks
// messages as they arrive. Both outcomes are pinned for each text, so a fallback to 1 without its
// warning fails, and so does a warning about a good count.
class TestComandasPorImprimir : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;

private slots:
    void init() { db = std::make_unique<TestDb>(); }
    void cleanup() { db.reset(); }

    void cuentaQueNoDaComandaImprimeUna_data()
    {
        QTest::addColumn<QVariant>("guardado");  // null: no row
        QTest::addColumn<int>("comandas");
        QTest::addColumn<QString>("aviso");  // the log line, empty when none is due
        const QString ninguna = QStringLiteral("\"Numero De Comandas\" no da ninguna comanda; se imprime 1");
        QTest::newRow("sin fila") << QVariant() << 1 << ninguna;
        QTest::newRow("vacio") << QVariant("") << 1 << ninguna;
        QTest::newRow("coma") << QVariant(",") << 1 << ninguna;
        QTest::newRow("punto") << QVariant(".") << 1 << ninguna;
        QTest::newRow("1,2,3") << QVariant("1,2,3") << 1 << ninguna;
        QTest::newRow("letras") << QVariant("dos") << 1 << ninguna;
        QTest::newRow("cero") << QVariant("0") << 1 << ninguna;
        QTest::newRow("menos cinco") << QVariant("-5") << 1 << ninguna;
        // The comma is the decimal mark, so this is 0.4, which rounds to 0 and falls under the
        // same rule as a stored zero.
        QTest::newRow("0,4 a cero") << QVariant("0,4") << 1 << ninguna;
        QTest::newRow("fuera de rango") << QVariant("99999999999") << 1
                                        << QStringLiteral("\"Numero De Comandas\" está fuera de rango; se usa 1");
        QTest::newRow("uno") << QVariant("1") << 1 << QString();
        QTest::newRow("tres") << QVariant("3") << 3 << QString();
        QTest::newRow("1,5 a par") << QVariant("1,5") << 2 << QString();
        // The point is dropped as a thousands mark wherever it stands, so "12.5" reads as 125 and
        // not as 12 or 13.
        QTest::newRow("12.5 con punto de miles") << QVariant("12.5") << 125 << QString();
    }
    void cuentaQueNoDaComandaImprimeUna()
    {
        QFETCH(QVariant, guardado);
        QFETCH(int, comandas);
        QFETCH(QString, aviso);
        db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre = 'Numero De Comandas'"));
        if (!guardado.isNull())
            DAO_XX0100().setVariable(QStringLiteral("Numero De Comandas"), guardado.toString());
        // A matching warning fails a row that expects none; in the other rows ignoreMessage fails
        // the test if the warning never comes.
        if (aviso.isEmpty())
            QTest::failOnWarning(QRegularExpression(QStringLiteral("Numero De Comandas")));
        else
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(aviso)));
        // A value no row expects, so a loader that leaves the global untouched cannot pass.
        gNumeroDeComandas = -99;
        DAO_XX0100().VariablesEntorno2();
        QCOMPARE(int(gNumeroDeComandas), comandas);
    }
};

TEBRIN_TEST(TestComandasPorImprimir)
#include "tst_ComandasPorImprimir.moc"
