// Happy-hour and agreement discounts: the window (inclusive, across midnight), the
// categories that take part and the rounding down to multiples of 50.

#include "FilasComandas.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"

#include <QtTest>

namespace {
// The code doubles as the product name, so a test only chooses the code its order lines carry and
// the category that the discount looks at.
void Producto(TestDb& db, const QString& codigo, const QString& categoria)
{
    InsertarFila(db, QStringLiteral("PRODUCTOS"), {{QStringLiteral("CodigoAB"), codigo},
                                                   {QStringLiteral("NombreProducto"), codigo},
                                                   {QStringLiteral("Categoria"), categoria}});
}
// The defaults suit rows that carry only a name and a description. The agreement's day row also
// passes its hours in vr and its percentage in vr2.
void Ajuste(TestDb& db, const QString& nombre, const QString& desc, const QString& vr = {}, double vr2 = 0)
{
    InsertarFila(db, QStringLiteral("XX0100"), {{QStringLiteral("Nombre"), nombre},
                                                {QStringLiteral("Descripcion"), desc},
                                                {QStringLiteral("Vr"), vr},
                                                {QStringLiteral("Vr2"), vr2}});
}
}  // namespace

class TestDescuentosComanda : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, even when a comparison failed.
    // The settings are globals that outlive the TestDb, so without it the window or date of one
    // case would reach the next.
    void cleanup()
    {
        gHoraFelizDesde = gHoraFelizHasta = QStringLiteral("00:00:00");
        gHoraFelizDescuento = 0;
        gFechaTrabajo = QDate();
    }

    void horaFeliz_data()
    {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("esperado");
        // Lines at 15:00 (6000), 23:00 (valor) and 02:30 (4000); only category BAR counts.
        QTest::newRow("cruza medianoche, 23490") << "21:00:00" << "03:00:00" << 19490.0 << 2300.0;
        // 19500 + 4000 = 23500, and 10% is 2350, already a multiple of 50, so it stays whole. The
        // row above has 10 less: 2349 goes down to 2300, not to the nearer 2350.
        QTest::newRow("cruza medianoche, 23500") << "21:00:00" << "03:00:00" << 19500.0 << 2350.0;
        // The 6000 and 10000 lines sit exactly on the two bounds: 16000 gives 1600. Leaving out
        // either end would give 1000 or 600.
        QTest::newRow("extremos incluidos") << "15:00:00" << "23:00:00" << 10000.0 << 1600.0;
        // The percentage stays at 10 in this row, so equal bounds must not be read as a window
        // around the whole clock, which would give 2000.
        QTest::newRow("sin configurar") << "00:00:00" << "00:00:00" << 10000.0 << 0.0;
    }
    void horaFeliz()
    {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(double, valor);
        QFETCH(double, esperado);
        TestDb db;
        Producto(db, QStringLiteral("10"), QStringLiteral("BAR"));
        Producto(db, QStringLiteral("20"), QStringLiteral("COCINA"));
        // This row is what makes BAR take part. COCINA has none, so its products earn no discount.
        Ajuste(db, QStringLiteral("HFC BAR"), QStringLiteral("Aplica"));
        // The apostrophe would end the literal early if the table name were pasted into the SQL
        // text.
        const QString mesa = QStringLiteral("O'Neil");
        Linea(db, mesa, 6000, {{QStringLiteral("CodigoAB"), QStringLiteral("10")}, {QStringLiteral("Hora"), QStringLiteral("15:00:00")}});
        Linea(db, mesa, valor, {{QStringLiteral("CodigoAB"), QStringLiteral("10")}, {QStringLiteral("Hora"), QStringLiteral("23:00:00")}});
        Linea(db, mesa, 4000, {{QStringLiteral("CodigoAB"), QStringLiteral("10")}, {QStringLiteral("Hora"), QStringLiteral("02:30:00")}});
        // This line and the next two lie inside every configured window, and each would add 900 if
        // counted. They are left out for different reasons: a category without a setting, a code
        // without a product row, and another table.
        Linea(db, mesa, 9000, {{QStringLiteral("CodigoAB"), QStringLiteral("20")}, {QStringLiteral("Hora"), QStringLiteral("23:00:00")}});
        Linea(db, mesa, 9000, {{QStringLiteral("CodigoAB"), QStringLiteral("99")}, {QStringLiteral("Hora"), QStringLiteral("23:00:00")}});
        Linea(db, QStringLiteral("3"), 9000, {{QStringLiteral("CodigoAB"), QStringLiteral("10")}, {QStringLiteral("Hora"), QStringLiteral("23:00:00")}});
        gHoraFelizDesde = desde;
        gHoraFelizHasta = hasta;
        gHoraFelizDescuento = 10;
        QCOMPARE(DAO_Comandas().getDescuentoHoraFeliz(mesa), esperado);
    }

    // The same order lines are priced again as the settings and the date change, so each step
    // shows the effect of one condition.
    void convenio()
    {
        TestDb db;
        Producto(db, QStringLiteral("10"), QStringLiteral("BAR"));
        Producto(db, QStringLiteral("20"), QStringLiteral("COCINA"));
        gFechaTrabajo = QDate(2026, 12, 12);  // a Saturday: day "7"
        Linea(db, QStringLiteral("8"), 12990, {{QStringLiteral("CodigoAB"), QStringLiteral("10")}, {QStringLiteral("Hora"), QStringLiteral("19:00:00")}});
        // COCINA gets no category row. If this line counted, the later result would be 1799
        // rounded to 1750 instead of 1250.
        Linea(db, QStringLiteral("8"), 5000, {{QStringLiteral("CodigoAB"), QStringLiteral("20")}, {QStringLiteral("Hora"), QStringLiteral("19:00:00")}});
        Linea(db, QStringLiteral("8"), 0, {{QStringLiteral("CodigoAB"), QStringLiteral("10")}, {QStringLiteral("Hora"), QStringLiteral("19:00:00")}});
        DAO_Comandas c;
        // No day row yet: no discount (and no failure).
        QCOMPARE(c.getDescuentoConvenio(QStringLiteral("8"), QStringLiteral("EMPRESA")), 0.0);
        Ajuste(db, QStringLiteral("DtoCD EMPRESA"), QStringLiteral("7"), QStringLiteral("18"), 10);
        QCOMPARE(c.getDescuentoConvenio(QStringLiteral("8"), QStringLiteral("EMPRESA")), 0.0);  // no "**"
        db.exec(QStringLiteral("UPDATE XX0100 SET Vr = '18**23' WHERE Nombre = 'DtoCD EMPRESA'"));
        // Here the category stands in the description and "Aplica" in Vr, whereas the happy-hour
        // row has the category in its name and "Aplica" in the description.
        Ajuste(db, QStringLiteral("DtoCC EMPRESA"), QStringLiteral("BAR"), QStringLiteral("Aplica"));
        QCOMPARE(c.getDescuentoConvenio(QStringLiteral("8"), QStringLiteral("EMPRESA")), 1250.0);  // 1299 -> 1250
        // 10% of 12400 is 1240, which rounds down to 1200. The same DAO object is asked again, so
        // the amount must come from the stored lines and not from the earlier answer.
        db.exec(QStringLiteral("UPDATE COMANDAS SET Valor = 12400 WHERE Valor = 12990"));
        QCOMPARE(c.getDescuentoConvenio(QStringLiteral("8"), QStringLiteral("EMPRESA")), 1200.0);
        gFechaTrabajo = QDate(2026, 12, 13);  // Sunday: no row
        QCOMPARE(c.getDescuentoConvenio(QStringLiteral("8"), QStringLiteral("EMPRESA")), 0.0);
    }

    void cambioDePrecios()
    {
        TestDb db;
        Linea(db, QStringLiteral("4"), 1000);
        Linea(db, QStringLiteral("4"), 2000);
        Recordset ids = db.conn().Consultar(QStringLiteral("SELECT IdComanda FROM COMANDAS WHERE IdMesa = '4' ORDER BY IdComanda"));
        const qint32 primera = ids.Fields(0).toLong();
        DAO_Comandas c;
        c.setCambioPreciosComanda(QStringLiteral("4"), {}, false);  // an empty order changes nothing
        PedidoMesa pedido(2);
        pedido[0].id = primera;
        // Just above 2^24 a float can only step by 2, so this value would come back as 16777218.
        // The tax and base below add up to it exactly.
        pedido[0].valor = 16777217.5;  // beyond single precision
        pedido[0].ImpVr = 2678675.4;
        pedido[0].BImp = 14098542.1;
        pedido[1].id = 999999;  // gone: nothing happens
        pedido[1].valor = 1;
        c.setCambioPreciosComanda(QStringLiteral("4"), pedido, false);
        Recordset rs = db.conn().Consultar(QStringLiteral("SELECT Valor, ImpVr, BImp FROM COMANDAS WHERE IdMesa = '4' ORDER BY IdComanda"));
        QCOMPARE(rs.Fields(0).toDouble(), 16777217.5);
        QCOMPARE(rs.Fields(1).toDouble(), 2678675.4);
        QCOMPARE(rs.Fields(2).toDouble(), 14098542.1);
        rs.MoveNext();
        // The second line was not in the order, so it keeps its price. The entry with the unknown
        // id must not spill its value of 1 onto it.
        QCOMPARE(rs.Fields(0).toDouble(), 2000.0);
    }
};

TEBRIN_TEST(TestDescuentosComanda)
#include "tst_DescuentosComanda.moc"
