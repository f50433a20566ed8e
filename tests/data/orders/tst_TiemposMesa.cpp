// Time at the occupied tables: consumption, first and last order by entry, persons, and
// the minutes since arrival and since the last order, across midnight included.

#include "FilasComandas.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"

#include <QtTest>

// Checks the per-table times that getTiemposMesaRs works out from the pending sales lines. The
// current time is passed in as an argument, so the results do not depend on the clock. Lines are
// inserted in the order in which they were supposedly entered, and that order, not the hour text,
// decides which one is the arrival and which the last order.
class TestTiemposMesa : public QObject {
    Q_OBJECT
private slots:
    void minutos_data()
    {
        QTest::addColumn<QString>("llegada");
        QTest::addColumn<QString>("ultimo");
        QTest::addColumn<QTime>("ahora");
        QTest::addColumn<int>("permanencia");
        QTest::addColumn<int>("pedido");
        QTest::newRow("same evening") << "20:00:00" << "20:30:00" << QTime(21, 0, 0) << 60 << 30;
        // In minutes of the day, 20 - 1390 = -1370, and adding the 1440 of a day gives 70; for the
        // last order, 20 - 1430 + 1440 = 30.
        QTest::newRow("past midnight") << "23:10:00" << "23:50:00" << QTime(0, 20, 0) << 70 << 30;
        // 50 and 40 seconds have passed, and less than a minute counts as 0.
        QTest::newRow("this minute") << "21:00:00" << "21:00:10" << QTime(21, 0, 50) << 0 << 0;
    }
    void minutos()
    {
        QFETCH(QString, llegada);
        QFETCH(QString, ultimo);
        QFETCH(QTime, ahora);
        QFETCH(int, permanencia);
        QFETCH(int, pedido);
        TestDb db;
        Linea(db, QStringLiteral("4"), 1000, {{QStringLiteral("Hora"), llegada}});
        Linea(db, QStringLiteral("4"), 2000, {{QStringLiteral("Hora"), ultimo}});
        Recordset rs = DAO_Comandas().getTiemposMesaRs(ahora);
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("LLEGADA")).toString(), llegada);
        QCOMPARE(rs.Fields(QStringLiteral("ULTIMO")).toString(), ultimo);
        QCOMPARE(rs.Fields(QStringLiteral("PERMANENCIA")).Value().toInt(), permanencia);
        QCOMPARE(rs.Fields(QStringLiteral("PEDIDO")).Value().toInt(), pedido);
    }

    // First and last are by entry, not by the time text; only pending sales count.
    void filasDeLaVista()
    {
        TestDb db;
        Linea(db, QStringLiteral("7"), 15000, {{QStringLiteral("Hora"), QStringLiteral("23:40:00")}, {QStringLiteral("Detalle2"), QStringLiteral("4")}});
        // Its hour is the smaller text, so taking the minimum would wrongly make it the arrival.
        // The "x" is not a number and adds no persons to the 4 of the first line.
        Linea(db, QStringLiteral("7"), 5000, {{QStringLiteral("Hora"), QStringLiteral("00:15:00")}, {QStringLiteral("Detalle2"), QStringLiteral("x")}});
        Linea(db, QStringLiteral("7"), 9000, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")}});
        Linea(db, QStringLiteral("7"), -300, {{QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")}});
        Linea(db, QStringLiteral("12"), 3000, {{QStringLiteral("Hora"), QStringLiteral("00:05:00")}, {QStringLiteral("Detalle2"), QStringLiteral("2")}});
        Recordset rs = DAO_Comandas().getTiemposMesaRs(QTime(0, 45, 0));
        QCOMPARE(rs.RecordCount(), 2);
        // Tables come in text order, "12" before "7".
        QCOMPARE(rs.Fields(QStringLiteral("IdMesa")).toString(), QStringLiteral("12"));
        rs.MoveNext();
        QCOMPARE(rs.Fields(QStringLiteral("IdMesa")).toString(), QStringLiteral("7"));
        // 15000 + 5000; the cancelled 9000 and the -300 of another concept are left out.
        QCOMPARE(qRound64(rs.Fields(QStringLiteral("CONSUMO")).Value().toDouble()), 20000);
        QCOMPARE(rs.Fields(QStringLiteral("LLEGADA")).toString(), QStringLiteral("23:40:00"));
        QCOMPARE(rs.Fields(QStringLiteral("ULTIMO")).toString(), QStringLiteral("00:15:00"));
        QCOMPARE(rs.Fields(QStringLiteral("personas")).Value().toInt(), 4);
        // 20 minutes up to midnight and 45 after it make 65; from 00:15 to 00:45 there are 30.
        QCOMPARE(rs.Fields(QStringLiteral("PERMANENCIA")).Value().toInt(), 65);
        QCOMPARE(rs.Fields(QStringLiteral("PEDIDO")).Value().toInt(), 30);
    }
};

TEBRIN_TEST(TestTiemposMesa)
#include "tst_TiemposMesa.moc"
