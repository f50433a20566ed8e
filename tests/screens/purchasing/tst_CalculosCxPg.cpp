// The arithmetic behind the account screens, without widgets: settled rows grouped by
// payment date with alternating colours and total lines, the time between an entry and an
// exit (across midnight, single-digit hours), and the days a debtor is overdue.

#include <QtTest>

#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "screens/purchasing/CalculosCxPg.h"

using namespace CalculosCxPg;

// Each slot feeds fixed inputs to functions that return their result, so no database or window is
// needed. For permanencia and diasDeMora, Qt Test runs the slot of the same name ending in _data
// first and then calls the test once per row, with QFETCH picking values by column name. The one
// shared state is the global gFacturacionDecimales, which the sign test switches and puts back.
class TestCalculosCxPg : public QObject {
    Q_OBJECT
private slots:
    void pagosAgrupadosPorFechaDePago()
    {
        // Ordered by date: two rows paid 01/03, then one paid 05/03.
        const QList<FilaCerrada> filas{
            {QDate(2026, 2, 27), QStringLiteral("Honorarios"), QStringLiteral("$ 10.000"), QDate(2026, 3, 1)},
            {QDate(2026, 2, 28), QStringLiteral("Propinas"), QStringLiteral("$ 2.500"), QDate(2026, 3, 1)},
            {QDate(2026, 3, 4), QStringLiteral("Prestamo"), QStringLiteral("$ 45.000"), QDate(2026, 3, 5)},
        };
        // The result runs backwards, latest payment first, with a total after each group: three
        // rows and two totals make five lines.
        const QList<LineaPago> l = AgruparPagos(filas, QStringLiteral("15/03/2026"));
        QCOMPARE(l.size(), 5);
        QCOMPARE(l[0].celdas, (QStringList{"04/03", "Prestamo", "45.000", "05/03/2026"}));
        QCOMPARE(l[0].color, kVerde);
        QCOMPARE(l[1].celdas, (QStringList{"28/02", "Valor Total  ", "45.000", "15/03/2026"}));
        QVERIFY(l[1].total);
        QCOMPARE(l[2].celdas.value(0), QStringLiteral("28/02"));
        QCOMPARE(l[2].color, kPlata);
        QCOMPARE(l[3].celdas.value(0), QStringLiteral("27/02"));
        QCOMPARE(l[3].color, kPlata);
        // 10.000 + 2.500 = 12.500. The last total carries its payment date in the first cell,
        // while the earlier one carries 28/02, the entry date of the row that follows it.
        QCOMPARE(l[4].celdas, (QStringList{"01/03/2026", "Valor Total  ", "12.500", "15/03/2026"}));
        QVERIFY(l[4].total);

        QVERIFY(AgruparPagos({}, QStringLiteral("15/03/2026")).isEmpty());
    }

    void permanencia_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("tarde") << "17:00:00" << "23:05:00" << "6:05";
        QTest::newRow("minutos que se prestan") << "09:40:00" << "18:10:00" << "8:30";
        // An exit earlier than the entry counts as the next day: 10 minutes to midnight plus 1:10
        // gives 1:20.
        QTest::newRow("pasada la medianoche") << "23:50:00" << "01:10:00" << "1:20";
        QTest::newRow("noche") << "22:10:00" << "02:05:00" << "3:55";
        QTest::newRow("hora de un digito") << "7:05:00" << "15:20:00" << "8:15";
        QTest::newRow("sin salida") << "08:30:00" << "" << "---";
        QTest::newRow("sin entrada") << " " << "17:45:00" << "---";
    }
    void permanencia()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, salida);
        QFETCH(QString, esperado);
        QCOMPARE(Permanencia(entrada, salida), esperado);
    }

    void diasDeMora_data()
    {
        QTest::addColumn<QString>("pago");
        QTest::addColumn<int>("dias");
        QTest::newRow("vencida") << "05/03/2026" << 10;
        QTest::newRow("hoy") << "15/03/2026" << 0;
        // A payment date still ahead gives 0, not -5.
        QTest::newRow("por vencer") << "20/03/2026" << 0;
        QTest::newRow("sin fecha") << "" << 0;
    }
    void diasDeMora()
    {
        QFETCH(QString, pago);
        QFETCH(int, dias);
        QCOMPARE(DiasMora(pago, QDate(2026, 3, 15)), dias);
    }

    void signoEnUnidadesMenores()
    {
        // Without decimals a remainder such as 45000 - 44999.7 counts as settled; with them 0.4 is
        // already a positive balance.
        gFacturacionDecimales = false;
        QCOMPARE(Signo(0.4), 0);
        QCOMPARE(Signo(-0.4), 0);
        QCOMPARE(Signo(45000.0 - 44999.7), 0);
        QCOMPARE(Signo(-1), -1);
        QCOMPARE(Signo(1), 1);
        gFacturacionDecimales = true;
        QCOMPARE(Signo(0.4), 1);
        gFacturacionDecimales = false;
    }
};

TEBRIN_TEST(TestCalculosCxPg)
#include "tst_CalculosCxPg.moc"
