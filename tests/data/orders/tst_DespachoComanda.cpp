// Lines served and dispatched, delivery departure with its outbox rows, notes, and the
// customer and referrer of a bill with their outbox rows.

#include "ErrorOf.h"
#include "FilasComandas.h"
#include "TestRegistry.h"
#include "foundation/NewVB.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"

#include <QtTest>

namespace {
// MAX picks the newest matching line, so a test that wants an earlier one has to ask before it
// inserts the next. The condition is appended to the SQL as it stands.
qint32 IdDe(TestDb& db, const QString& where)
{
    Recordset rs = db.conn().Consultar(QStringLiteral("SELECT MAX(IdComanda) FROM COMANDAS WHERE ") + where);
    return rs.Fields(0).toLong();
}
// A column name cannot be a bound parameter, so it goes into the text while the id is bound. The
// row is read without an end check, so the id must exist.
QVariant Campo(TestDb& db, qint32 id, const QString& campo)
{
    Recordset rs = db.conn().Consultar(QStringLiteral("SELECT %1 FROM COMANDAS WHERE IdComanda = ?").arg(campo), {id});
    return rs.Fields(0).Value();
}
// Counts the whole outbox of the test's database, so the figures add up over the calls within one
// test.
int Salientes(TestDb& db)
{
    Recordset rs = db.conn().Consultar(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Funcion = 'A'"));
    return rs.Fields(0).toLong();
}
}  // namespace

class TestDespachoComanda : public QObject {
    Q_OBJECT

private slots:
    // The flag is global and would otherwise change how lines are dispatched in later tests.
    void cleanup() { gDespacharComandasSinValidacion = false; }

    void despachoDeLinea_data()
    {
        QTest::addColumn<bool>("sinValidacion");
        QTest::newRow("mesero") << false;
        QTest::newRow("sin validacion") << true;
    }
    void despachoDeLinea()
    {
        QFETCH(bool, sinValidacion);
        TestDb db;
        gDespacharComandasSinValidacion = sinValidacion;
        // Entered 15 minutes ago on the business-day clock (whatever the hour now).
        const int ahora = int(NewVB::MinutosDia());
        // IdProducto holds the minute at which the line was entered, and the serving time is the
        // current minute less this one. Only the difference matters, so the test holds at any
        // hour.
        Linea(db, QStringLiteral("4"), 1000, {{QStringLiteral("IdProducto"), ahora - 15}});
        const qint32 id = IdDe(db, QStringLiteral("IdMesa = '4'"));
        DAO_Comandas c;
        c.setDespachadoMesero(id);
        const int tdm = Campo(db, id, QStringLiteral("Tdm")).toInt();
        QVERIFY2(tdm == 15 || tdm == 16, qPrintable(QString::number(tdm)));  // a minute may tick meanwhile
        QCOMPARE(Campo(db, id, QStringLiteral("Desp")).toString(), QStringLiteral("S"));
        // Without the flag the kitchen mark is "Y" and the kitchen time stays 0. With it, one call
        // also closes the kitchen side, with the same time as the waiter's.
        QCOMPARE(Campo(db, id, QStringLiteral("DespCoc")).toString(), sinValidacion ? QStringLiteral("S") : QStringLiteral("Y"));
        QCOMPARE(Campo(db, id, QStringLiteral("Tdc")).toInt(), sinValidacion ? tdm : 0);
        // Served once only: a second call keeps the first times.
        db.exec(QStringLiteral("UPDATE COMANDAS SET IdProducto = 0 WHERE IdComanda = ?"), {id});
        // With the entry minute now 0, a recalculation would store the whole minute of the day
        // instead of about 15, so an unchanged Tdm proves that the call did nothing.
        c.setDespachadoMesero(id);
        QCOMPARE(Campo(db, id, QStringLiteral("Tdm")).toInt(), tdm);
    }

    void salidaDeDomicilio()
    {
        TestDb db;
        Linea(db, QStringLiteral("2004"), 1000, {{QStringLiteral("IdProducto"), 800}});
        // A line already served still takes the departure minute and gets its outbox row. The
        // cancelled one below gets neither, which is why two rows are expected and not three.
        Linea(db, QStringLiteral("2004"), 2000, {{QStringLiteral("IdProducto"), 800}, {QStringLiteral("Desp"), QStringLiteral("S")}});
        Linea(db, QStringLiteral("2004"), 3000, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")}});
        DAO_Comandas c;
        const int antes = int(NewVB::MinutosDia());
        c.MarcarDespachadoMesa(QStringLiteral("2004"));
        Recordset rs = db.conn().Consultar(QStringLiteral(
            "SELECT Desp, Tdm FROM COMANDAS WHERE IdMesa = '2004' AND Estado = 'Pendiente'"));
        QCOMPARE(rs.RecordCount(), 2);
        while (!rs.Eof()) {
            QCOMPARE(rs.Fields(0).toString(), QStringLiteral("S"));
            // For a departure Tdm holds the minute of the clock, not the time elapsed since entry.
            // The reading taken before the call is the lower bound, with one minute of slack.
            QVERIFY(rs.Fields(1).toLong() >= antes && rs.Fields(1).toLong() <= antes + 1);
            rs.MoveNext();
        }
        QCOMPARE(Salientes(db), 2);
    }

    void notas()
    {
        TestDb db;
        DAO_Comandas c;
        Linea(db, QStringLiteral("2001"), 1000);
        // Read before the second insert, because afterwards MAX would return the cancelled line.
        const qint32 primera = IdDe(db, QStringLiteral("IdMesa = '2001'"));
        Linea(db, QStringLiteral("2001"), 1000, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")}});
        const qint32 ultima = IdDe(db, QStringLiteral("IdMesa = '2001'"));

        // 26 characters plus 150 make 176, of which the first 100 are stored. The quotes check
        // that the note reaches the database as data.
        const QString larga = QStringLiteral("Sin cebolla, 'bien' asado ") + QString(150, QLatin1Char('x'));
        c.setDetalleComanda(primera, larga);
        QCOMPARE(Campo(db, primera, QStringLiteral("Detalle")).toString(), larga.left(100));

        QCOMPARE(c.getDetalleDomicilio(QStringLiteral("2001")), QString());
        c.setDetalleDomicilio(QStringLiteral("2001"), QStringLiteral("Pago en Efectivo, cambio de 50.000 para 'Don José'"));
        // The delivery note goes onto the newest line of the table, even though that line is
        // cancelled. The text has 50 characters and 49 are kept, so just the closing quote is
        // lost.
        QCOMPARE(Campo(db, ultima, QStringLiteral("Detalle1")).toString(),
                 QStringLiteral("Pago en Efectivo, cambio de 50.000 para 'Don José'").left(49));
        db.exec(QStringLiteral("UPDATE COMANDAS SET Detalle1 = '0' WHERE IdComanda = ?"), {primera});
        Linea(db, QStringLiteral("2001"), 1000, {{QStringLiteral("Detalle1"), QStringLiteral("Timbre 2")}});
        // A note of "0" counts as none, so the first line adds nothing. The others are joined in
        // line order, each with a space before it, hence the leading one.
        QCOMPARE(c.getDetalleDomicilio(QStringLiteral("2001")),
                 QStringLiteral(" ") + QStringLiteral("Pago en Efectivo, cambio de 50.000 para 'Don José'").left(49) +
                     QStringLiteral(" Timbre 2"));

        db.exec(QStringLiteral("UPDATE COMANDAS SET EstadoServer = 'X' WHERE IdComanda = ?"), {primera});
        c.setDesmarcarModificacionFormula(primera);
        // The comparison holds whether the mark is cleared to an empty text or to Null, since both
        // read as an empty string.
        QCOMPARE(Campo(db, primera, QStringLiteral("EstadoServer")).toString(), QString());
    }

    void clienteYRecomendador()
    {
        TestDb db;
        DAO_Comandas c;
        Linea(db, QStringLiteral("6"), 1000);
        Linea(db, QStringLiteral("6"), 1000);
        Linea(db, QStringLiteral("6"), 1000, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")}, {QStringLiteral("IdFactura"), 31}});
        Linea(db, QStringLiteral("9"), 1000, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")}, {QStringLiteral("IdFactura"), 31}});

        // With invoice 0 the table decides, and its two open lines are changed. The cancelled line
        // of invoice 31 on the same table is left alone.
        QCOMPARE(c.setClienteFactura(44, 0, QStringLiteral("6")), 2);
        QCOMPARE(Salientes(db), 2);
        // With an invoice and no table, the lines of invoice 31 are reached on both tables. The
        // next call gives both and narrows it to table 9.
        QCOMPARE(c.setClienteFactura(45, 31, QString()), 2);
        QCOMPARE(c.setRecomendadorFactura(46, 31, QStringLiteral("9")), 1);
        // The returned count matches the outbox rows added each time: 2 + 2 + 1 = 5.
        QCOMPARE(Salientes(db), 5);
        Recordset rs = db.conn().Consultar(QStringLiteral("SELECT Tercero, Usuario FROM COMANDAS WHERE IdMesa = '9'"));
        QCOMPARE(rs.Fields(0).toString(), QStringLiteral("45"));
        QCOMPARE(rs.Fields(1).toString(), QStringLiteral("46"));
        // With neither an invoice nor a table there is nothing to select the lines by, and the
        // call must raise an error.
        QVERIFY(errorOf([&] { c.setClienteFactura(1, 0, QString()); }) != 0);
    }
};

TEBRIN_TEST(TestDespachoComanda)
#include "tst_DespachoComanda.moc"
