// The order store's control row: present in a new database, and the business date
// read from it.

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "orders/DAO_Comandas.h"

#include <QtTest>

// Each test builds its own TestDb, so changes to the control row in one do not reach the other.
class TestDAO_Comandas : public QObject {
    Q_OBJECT

private slots:
    void nuevaBaseTieneUnaFilaDeControl()
    {
        TestDb db;
        Recordset rs = gConexion->Query(QStringLiteral(
            "SELECT Fecha, Valor, Cantidad, IdFactura, IdProducto, IdComandServer, Estado, Concepto "
            "FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        QCOMPARE(rs.RecordCount(), 1);
        // The row is created with the current day as its business date, and its three counters
        // start at 1.
        QCOMPARE(rs.Fields(QStringLiteral("Fecha")).Value().toDate(), QDate::currentDate());
        QCOMPARE(rs.Fields(QStringLiteral("Valor")).toDouble(), 0.0);
        QCOMPARE(rs.Fields(QStringLiteral("Cantidad")).toDouble(), 1.0);
        QCOMPARE(rs.Fields(QStringLiteral("IdFactura")).toLong(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("IdProducto")).toLong(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("IdComandServer")).toLong(), 1);
        // It is neither an open account nor a sale.
        QVERIFY(rs.Fields(QStringLiteral("Estado")).toString() != QStringLiteral("Pendiente"));
        QVERIFY(rs.Fields(QStringLiteral("Concepto")).toString() != QStringLiteral("Ventas"));
        Recordset todas = gConexion->Query(QStringLiteral("SELECT COUNT(*) FROM COMANDAS"));
        // A count of 1 shows that the control row is the whole content of a new COMANDAS table.
        QCOMPARE(todas.Fields(0).toLong(), 1);
    }

    void fechaTrabajo()
    {
        TestDb db;
        DAO_Comandas comandas;
        // The date comes back as text in year/month/day order, whatever form the column stores.
        QCOMPARE(comandas.fechaTrabajo(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));

        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"),
                {QDate(2017, 3, 5)});
        // The same DAO_Comandas object returns the changed date, so it must read the row again at
        // each call and not keep the first answer.
        QCOMPARE(comandas.fechaTrabajo(), QStringLiteral("2017/03/05"));

        // Order lines of the day do not disturb the reading.
        db.exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Fecha) VALUES ('4', 'Cerveza', ?)"),
                {QDate(2017, 3, 6)});
        // The order line is dated one day later than the control row, so a reading that took the
        // latest date would give 2017/03/06.
        QCOMPARE(comandas.fechaTrabajo(), QStringLiteral("2017/03/05"));

        db.exec(QStringLiteral("DELETE FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        // Without a control row the answer is an empty text, not an error.
        QCOMPARE(comandas.fechaTrabajo(), QString());
    }
};

TEBRIN_TEST(TestDAO_Comandas)
#include "tst_DAO_Comandas.moc"
