// Moving part of a line, a whole line and a whole table to another table: the amounts on
// both sides, the invoice number carried, the audit rows and the outbox rows.

#include "FilasComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/vb/VB.h"

#include <QtTest>

namespace {


// Gives the first row as a list of values, or an empty list when nothing matches. Further rows are
// ignored, so a test that needs exactly one row must count them separately.
QVariantList Fila(const QString& sql, const QVariantList& v = {})
{
    Recordset rs = Conexion().Consultar(sql, v);
    QVariantList fila;
    if (!rs.Eof())
        for (int i = 0; i < rs.FieldCount(); ++i)
            fila << rs.Fields(i).Value();
    return fila;
}

// Amounts in whole minor units (pesos).
qint64 Pesos(const QVariant& v) { return qRound64(v.toDouble()); }

}  // namespace

class TestTraslados : public QObject {
    Q_OBJECT

    // One line on table "5" with the amounts given; its id.
    qint64 LineaOrigen(TestDb& db, double cantidad, double valor, double base, double impuesto,
                       const QString& imprM = QStringLiteral("X"))
    {
        // The quantity is passed positive and stored negative, as sold units are. The kitchen mark
        // is a parameter because the tests on partial moves depend on it.
        Linea(db, QStringLiteral("5"), valor,
              {{QStringLiteral("Cantidad"), -cantidad}, {QStringLiteral("BImp"), base},
               {QStringLiteral("ImpVr"), impuesto}, {QStringLiteral("Impx"), QStringLiteral("IVA 19")},
               {QStringLiteral("NombreProducto"), QStringLiteral("Lomo")}, {QStringLiteral("IdProducto"), 1210},
               {QStringLiteral("Hora"), QStringLiteral("20:10:00")}, {QStringLiteral("Mesero"), QStringLiteral("ANA")},
               {QStringLiteral("ImprM"), imprM}, {QStringLiteral("Ok"), QStringLiteral("1")}});
        // The highest id belongs to the line just added, so this must be read before another line
        // is inserted.
        return Cuenta(QStringLiteral("SELECT MAX(IdComanda) FROM COMANDAS"));
    }

private slots:
    // QtTest runs this before each test function and each of its data rows. The working date is
    // held both as text and as a date, and the two have to name the same day.
    void init()
    {
        gFechaTrabajoTexto = QStringLiteral("12/12/2026");
        gFechaTrabajo = QDate(2026, 12, 12);
        gRedondearValores = false;
    }
    // Runs after a failed check too, so the rounding row cannot leave the flag on for a later
    // test.
    void cleanup() { gRedondearValores = false; }

    void parteDeUnaLinea_data()
    {
        QTest::addColumn<bool>("redondear");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("impuesto");
        QTest::addColumn<double>("mover");
        QTest::addColumn<QList<qint64>>("nueva");   // Valor, BImp, ImpVr of the new line
        QTest::addColumn<QList<qint64>>("origen");  // Valor, BImp, ImpVr left on the source
        // Each share is rounded to whole pesos and the source keeps the remainder. The tax share
        // is 4790 / 3 = 1596.67, so 1597 moves and 3193 stays; the base is 8403 against 16807. On
        // both lines base and tax still add up to the value.
        QTest::newRow("1 of 3") << false << 3.0 << 30000.0 << 25210.0 << 4790.0 << 1.0
                                << QList<qint64>{10000, 8403, 1597} << QList<qint64>{20000, 16807, 3193};
        QTest::newRow("1 of 5") << false << 5.0 << 47000.0 << 39496.0 << 7504.0 << 1.0
                                << QList<qint64>{9400, 7899, 1501} << QList<qint64>{37600, 31597, 6003};
        // Rounding to fifties touches only the base left on the source.
        QTest::newRow("1 of 5, rounded to 50") << true << 5.0 << 47000.0 << 39496.0 << 7504.0 << 1.0
                                               << QList<qint64>{9400, 7899, 1501} << QList<qint64>{37600, 31550, 6050};
        // The value itself does not divide evenly: 10000 * 2 / 3 = 6666.67 moves as 6667 and
        // leaves 3333. The source gets its amount by subtraction, so no peso is lost or made.
        QTest::newRow("2 of 3") << false << 3.0 << 10000.0 << 8403.0 << 1597.0 << 2.0
                                << QList<qint64>{6667, 5602, 1065} << QList<qint64>{3333, 2801, 532};
    }
    void parteDeUnaLinea()
    {
        QFETCH(bool, redondear);
        QFETCH(double, cantidad);
        QFETCH(double, valor);
        QFETCH(double, base);
        QFETCH(double, impuesto);
        QFETCH(double, mover);
        QFETCH(QList<qint64>, nueva);
        QFETCH(QList<qint64>, origen);
        TestDb db;
        // With rounding on, the base left on the source goes down from 31597 to 31550 and the tax
        // takes up the difference: 37600 - 31550 = 6050. The new line has the same figures as
        // without rounding.
        gRedondearValores = redondear;
        // The blank mark means the kitchen ticket is already printed. The new line has to carry
        // the same blank, or the kitchen would get those units twice.
        const qint64 id = LineaOrigen(db, cantidad, valor, base, impuesto, QStringLiteral(" "));
        DAO_Comandas().TrasladarProducto(qint32(id), QStringLiteral("9"), mover);

        // The checks below address these columns by position, so a change in this list shifts
        // their indexes.
        const QVariantList n = Fila(QStringLiteral(
            "SELECT Valor, BImp, ImpVr, Cantidad, IdFactura, ImprM, Ok, IdProducto, Hora, Mesero, Impx, Estado, "
            "Concepto, Desp, DespCoc, Tin, Fecha, IdComanda FROM COMANDAS WHERE IdMesa = '9'"));
        // Guards the indexes below: if no line had reached table 9 the list would be empty and
        // n[0] out of range.
        QCOMPARE(n.size(), 18);
        QCOMPARE((QList<qint64>{Pesos(n[0]), Pesos(n[1]), Pesos(n[2])}), nueva);
        QCOMPARE(n[3].toDouble(), -mover);
        // Table 9 has no open bill with a number, so the new line starts with invoice 0.
        QCOMPARE(n[4].toInt(), 0);
        // Units already on a kitchen ticket are not printed again; no bill print yet.
        QCOMPARE(n[5].toString(), QStringLiteral(" "));
        QCOMPARE(n[6].toString(), QStringLiteral("0"));
        // Product, time, waiter and tax name come from the source line. The time stays that of the
        // order, not of the move.
        QCOMPARE(n[7].toInt(), 1210);
        QCOMPARE(n[8].toString(), QStringLiteral("20:10:00"));
        QCOMPARE(n[9].toString(), QStringLiteral("ANA"));
        QCOMPARE(n[10].toString(), QStringLiteral("IVA 19"));
        QCOMPARE((QStringList{n[11].toString(), n[12].toString(), n[13].toString(), n[14].toString(), n[15].toString()}),
                 (QStringList{"Pendiente", "Ventas", "X", "Y", "O"}));
        // The date is the working date set in init, not the day on which the test runs.
        QCOMPARE(n[16].toString(), QStringLiteral("2026-12-12"));

        // Read by the old id: the source line is updated in place and stays on table 5 with the
        // units that were not moved.
        const QVariantList o = Fila(QStringLiteral("SELECT Valor, BImp, ImpVr, Cantidad, IdMesa FROM COMANDAS WHERE IdComanda = ?"), {id});
        QCOMPARE((QList<qint64>{Pesos(o[0]), Pesos(o[1]), Pesos(o[2])}), origen);
        QCOMPARE(o[3].toDouble(), -(cantidad - mover));
        QCOMPARE(o[4].toString(), QStringLiteral("5"));
        // Nothing lost: quantities and amounts of both lines add up to the old line.
        QCOMPARE(Pesos(o[0]) + Pesos(n[0]), Pesos(valor));
        QCOMPARE(o[3].toDouble() + n[3].toDouble(), -cantidad);

        // One audit row; both lines queued for the server.
        QCOMPARE(Fila(QStringLiteral("SELECT NombreProducto, Concepto, Estado, Cantidad, IdFactura, IdMesa FROM CORRECCIONES")),
                 (QVariantList{"Lomo", "Traslado producto de la mesa 5 a la mesa 9", "Comandas", 1.0, 0, "9"}));
        // Fila looks at the first row only, so the count is what proves that there is no second
        // audit row.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 1);
        // Campo1 holds the line id as text. Both ids must be queued, since the move changes the
        // old line as well as adding the new one.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Campo1 IN (?, ?)"),
                        {QString::number(id), n[17].toString()}),
                 2);
    }

    // The part moved keeps what the source owes the kitchen: a ticket still owed (or held
    // by a station printing it) stays owed on the new line; a line no ticket was asked
    // for, or already printed, owes none.
    void parteDeUnaLineaDebida_data()
    {
        QTest::addColumn<QString>("imprM");
        QTest::addColumn<QString>("imprCoc");
        QTest::addColumn<QString>("debida");
        QTest::newRow("owed") << "X" << "P" << "P";
        // The mark that starts with R belongs to the station holding the source line. It is not
        // copied: the new line gets P, so its own ticket is still printed.
        QTest::newRow("held by a station") << "X" << "R2026-12-12 20:10:00 0123456789ab 1.1" << "P";
        QTest::newRow("never asked") << "X" << " " << " ";
        QTest::newRow("printed") << " " << " " << " ";
    }
    void parteDeUnaLineaDebida()
    {
        QFETCH(QString, imprM);
        QFETCH(QString, imprCoc);
        QFETCH(QString, debida);
        TestDb db;
        const qint64 id = LineaOrigen(db, 3, 30000, 25210, 4790, imprM);
        // Set by a separate update because LineaOrigen fills in ImprM but not ImprCoc.
        db.exec(QStringLiteral("UPDATE COMANDAS SET ImprCoc = ? WHERE IdComanda = ?"), {imprCoc, id});
        DAO_Comandas().TrasladarProducto(qint32(id), QStringLiteral("9"), 1);
        QCOMPARE(Fila(QStringLiteral("SELECT ImprM, ImprCoc FROM COMANDAS WHERE IdMesa = '9'")),
                 (QVariantList{imprM, debida}));
    }

    // A quantity of 0 means the whole line, so it must give the same result as naming all three
    // units.
    void lineaEntera_data()
    {
        QTest::addColumn<double>("mover");
        QTest::newRow("all units") << 3.0;
        QTest::newRow("zero") << 0.0;
    }
    void lineaEntera()
    {
        QFETCH(double, mover);
        TestDb db;
        const qint64 id = LineaOrigen(db, 3, 30000, 25210, 4790);
        // The line arrives with invoice 12 while table 9 already has 31. The target's number has
        // to win, or one table would hold two open bills.
        db.exec(QStringLiteral("UPDATE COMANDAS SET IdFactura = 12 WHERE IdComanda = ?"), {id});
        Linea(db, QStringLiteral("9"), 5000, {{QStringLiteral("IdFactura"), 31}});
        DAO_Comandas().TrasladarProducto(qint32(id), QStringLiteral("9"), mover);
        // Found under its old id with quantity and value untouched: a whole move changes the row
        // itself and makes no copy.
        QCOMPARE(Fila(QStringLiteral("SELECT IdMesa, IdFactura, Cantidad, Valor FROM COMANDAS WHERE IdComanda = ?"), {id}),
                 (QVariantList{"9", 31, -3.0, 30000.0}));
        // The moved line and the one already on table 9, with no empty remainder left behind on
        // table 5.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Ventas'")), 2);
        QCOMPARE(Cuenta(QStringLiteral("SELECT IdFactura FROM CORRECCIONES")), 31);
    }

    // When the target has no number, a single line loses its own: 12 becomes 0, as the old bill
    // stays with table 5. Moving a whole table differs, since there the source's number goes
    // along.
    void lineaEnteraAMesaSinNumero()
    {
        TestDb db;
        const qint64 id = LineaOrigen(db, 1, 1000, 1000, 0);
        db.exec(QStringLiteral("UPDATE COMANDAS SET IdFactura = 12 WHERE IdComanda = ?"), {id});
        DAO_Comandas().TrasladarProducto(qint32(id), QStringLiteral("9"), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE IdComanda = ?"), {id}), 0);
    }

    void cantidadesRechazadas()
    {
        TestDb db;
        const qint64 id = LineaOrigen(db, 3, 30000, 25210, 4790);
        QString mensaje;
        try {
            // Four units of a line of three: the call throws, and the message names the product.
            DAO_Comandas().TrasladarProducto(qint32(id), QStringLiteral("9"), 4);
        } catch (const vb::Error& e) {
            mensaje = e.Description();
        }
        QCOMPARE(mensaje, QStringLiteral("La cantidad trasladada de Lomo no es consistente"));
        // A line that is gone: nothing written.
        DAO_Comandas().TrasladarProducto(qint32(id + 100), QStringLiteral("9"), 1);
        // Covers both calls above: no line on the target, the source still at -3, and neither
        // audit nor outbox rows.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '9'")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT Cantidad FROM COMANDAS WHERE IdComanda = ?"), {id}), -3);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
    }

    void mesaCompleta_data()
    {
        QTest::addColumn<int>("facturaOrigen");
        QTest::addColumn<int>("facturaDestino");
        QTest::addColumn<int>("esperada");
        // The target's number comes first, then the source's, and 0 stays when neither has one.
        // With 12 and 0 the whole bill moves, so 12 goes with it.
        QTest::newRow("target numbered") << 12 << 31 << 31;
        QTest::newRow("only source numbered") << 12 << 0 << 12;
        QTest::newRow("neither") << 0 << 0 << 0;
    }
    void mesaCompleta()
    {
        QFETCH(int, facturaOrigen);
        QFETCH(int, facturaDestino);
        QFETCH(int, esperada);
        TestDb db;
        Linea(db, QStringLiteral("5"), 1000, {{QStringLiteral("IdFactura"), facturaOrigen}});
        Linea(db, QStringLiteral("5"), 2000, {{QStringLiteral("IdFactura"), facturaOrigen}});
        // A settled line on the same table. It belongs to invoice 3, already closed, so the move
        // may not touch it.
        Linea(db, QStringLiteral("5"), 700, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")}, {QStringLiteral("IdFactura"), 3}});
        Linea(db, QStringLiteral("9"), 4000, {{QStringLiteral("IdFactura"), facturaDestino}});
        DAO_Comandas().TransladarMesa(QStringLiteral("5"), QStringLiteral("9"));

        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '9' AND Estado = 'Pendiente'")), 3);
        // 1000 + 2000 moved plus the 4000 already there. The settled 700 would show up here as
        // 7700.
        QCOMPARE(Cuenta(QStringLiteral("SELECT SUM(Valor) FROM COMANDAS WHERE IdMesa = '9'")), 7000);
        // The values pick out the two moved lines, so the number is checked on them and not on the
        // line that was there before.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '9' AND Valor IN (1000, 2000) AND IdFactura = ?"),
                        {esperada}),
                 2);
        // The settled line stays behind.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '5'")), 1);
        // Two audit rows with the same text and invoice number, one filed under each table, the
        // source first.
        Recordset a = Conexion().Consultar(QStringLiteral("SELECT NombreProducto, Concepto, IdFactura, IdMesa FROM CORRECCIONES ORDER BY IdComanda"));
        QCOMPARE(a.RecordCount(), 2);
        for (const QString mesa : {QStringLiteral("5"), QStringLiteral("9")}) {
            QCOMPARE(a.Fields(0).toString(), QStringLiteral("Traslado 5 a 9"));
            QCOMPARE(a.Fields(1).toString(), QStringLiteral("Traslado Completo de la mesa 5 a la mesa 9"));
            QCOMPARE(a.Fields(2).Value().toInt(), esperada);
            QCOMPARE(a.Fields(3).toString(), mesa);
            a.MoveNext();
        }
        // Every open row of the target is queued.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6")), 3);
    }

    // Source and target are the same, so there is nothing to move and the call must leave no trace
    // in the audit or the outbox.
    void mesaSobreSiMisma()
    {
        TestDb db;
        Linea(db, QStringLiteral("5"), 1000);
        DAO_Comandas().TransladarMesa(QStringLiteral("5"), QStringLiteral("5"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
    }
};

TEBRIN_TEST(TestTraslados)
#include "tst_Traslados.moc"
