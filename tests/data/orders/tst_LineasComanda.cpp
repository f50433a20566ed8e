// Kitchen-ticket selections and their marks, remote requests, and the pre-bill record.

#include <QtTest>

#include "ErrorOf.h"
#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/orders/DAO_Comandas.h"

// The tests follow a line's ImprM mark through DAO_Comandas. getLineasComanda and
// getLineasEliminadas pick lines and return a SeleccionTicket without changing them;
// ConfirmarImpresion then clears the marks of that selection. Keeping the two steps apart lets a
// ticket that failed to print be selected again. The account-request readers work differently:
// they clear marks as they read.
class TestLineasComanda : public QObject {
    Q_OBJECT

private slots:
    void ventanaDeMinutos_data()
    {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<int>("entrada");
        QTest::addColumn<int>("ahora");
        QTest::addColumn<bool>("seleccionada");
        // Minutes count from midnight, so 15:00 is 900. An age of 902 - 900 = 2 is still inside
        // the window.
        QTest::newRow("15:00 a las 15:02") << "X" << 900 << 902 << true;
        // An age of 903 - 900 = 3 is already outside, which fixes the limit between two and three
        // minutes.
        QTest::newRow("15:00 a las 15:03") << "X" << 900 << 903 << false;
        // The line is two minutes ahead of the current minute. A negative age (720 - 722 = -2)
        // counts as recent, so the line is not lost.
        QTest::newRow("entrada posterior") << "X" << 722 << 720 << true;
        // The count runs on past 1440 instead of restarting at midnight: 1499 is 00:59 and 1501 is
        // 01:01, two minutes apart.
        QTest::newRow("despues de medianoche") << "X" << 1499 << 1501 << true;
        QTest::newRow("remota reciente") << "C" << 900 << 900 << true;
        // Lines marked "C" have no age limit: this one is 60 minutes old and is still taken.
        QTest::newRow("remota de hace una hora") << "C" << 900 << 960 << true;
    }
    void ventanaDeMinutos()
    {
        QFETCH(QString, marca);
        QFETCH(int, entrada);
        QFETCH(int, ahora);
        QFETCH(bool, seleccionada);
        TestDb db;
        fixtura::producto(db, QStringLiteral("101"), QStringLiteral("Sopa del dia"), 1000, 1,
                          QStringLiteral("PLATOS"), QStringLiteral("COCINA"));
        LineaFixture l;
        l.imprM = marca;
        l.minuto = entrada;
        const qint32 id = InsertarLinea(l);
        DAO_Comandas dao;
        // The invoice is 0 because the selection goes by table. The fourth argument asks for the
        // remote "C" lines instead of the "X" ones.
        const SeleccionTicket s = dao.getLineasComanda(QStringLiteral("COCINA"), QStringLiteral("7"), 0,
                                                       marca == QStringLiteral("C"), ahora);
        QCOMPARE(s.ids.size(), seleccionada ? 1 : 0);
        // lineas opens with a blank element even when nothing is selected, so ids.at(i) belongs to
        // lineas.at(i + 1). Code that walks both lists must keep that shift.
        QCOMPARE(s.lineas.size(), s.ids.size() + 1);
        QVERIFY(s.lineas.at(0).NombreProducto.isEmpty());
        if (seleccionada) {
            QCOMPARE(s.ids.at(0), id);
            // The ticket names the catalogue's product, not the line's own text.
            QCOMPARE(s.lineas.at(1).NombreProducto, QStringLiteral("Sopa del dia"));
            QCOMPARE(s.lineas.at(1).cantidad, -1.0);
        }
        // Selecting clears nothing.
        QCOMPARE(Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdComanda = ?"), {id}).toString(),
                 marca);
    }

    void confirmarLimpiaSoloLaSeleccion()
    {
        TestDb db;
        fixtura::producto(db, QStringLiteral("101"), QStringLiteral("Sopa"), 1000, 1,
                          QStringLiteral("PLATOS"), QStringLiteral("COCINA"));
        fixtura::producto(db, QStringLiteral("201"), QStringLiteral("Cerveza"), 1000, 1,
                          QStringLiteral("PLATOS"), QStringLiteral("BAR"));
        fixtura::producto(db, QStringLiteral("301"), QStringLiteral("Agua"), 0, 1, QStringLiteral("PLATOS"),
                          QStringLiteral("COCINA"));
        // The same fixture is inserted twice on purpose: equal lines must stay two separate ids on
        // the ticket.
        LineaFixture sopa;
        const qint32 a = InsertarLinea(sopa);
        const qint32 b = InsertarLinea(sopa);
        LineaFixture cerveza;
        cerveza.codigo = QStringLiteral("201");
        cerveza.negocio = QStringLiteral("BAR");
        const qint32 c = InsertarLinea(cerveza);
        LineaFixture gratis;  // a free product never goes on a ticket
        gratis.codigo = QStringLiteral("301");
        gratis.valor = 0;
        const qint32 d = InsertarLinea(gratis);
        LineaFixture fuera;  // a product missing from the catalogue neither
        fuera.codigo = QStringLiteral("999");
        InsertarLinea(fuera);
        LineaFixture otraMesa;
        otraMesa.mesa = QStringLiteral("8");
        InsertarLinea(otraMesa);

        DAO_Comandas dao;
        // A ticket that failed: nothing confirmed, the next ticket takes the same lines.
        SeleccionTicket cocina =
            dao.getLineasComanda(QStringLiteral("COCINA"), QStringLiteral("7"), 0, false, 901);
        QCOMPARE(cocina.ids, (QList<qint32>{a, b}));
        cocina = dao.getLineasComanda(QStringLiteral("COCINA"), QStringLiteral("7"), 0, false, 901);
        QCOMPARE(cocina.ids, (QList<qint32>{a, b}));
        QCOMPARE(dao.getLineasComanda(QStringLiteral("BAR"), QStringLiteral("7"), 0, false, 901).ids,
                 QList<qint32>{c});

        // Between selection and confirmation line b is marked for deletion: it keeps "E".
        dao.setMarcaParaEliminar(b);
        // cocina still holds both a and b, as it was taken before b changed. Confirming has to
        // look at the current mark as well as the id, or the pending cancellation of b would be
        // wiped out.
        dao.ConfirmarImpresion(cocina);
        auto marca = [](qint32 id) {
            return Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdComanda = ?"), {id}).toString();
        };
        QCOMPARE(marca(a), QStringLiteral(" "));
        QCOMPARE(marca(b), QStringLiteral("E"));
        // Lines c and d were not in the confirmed selection, c for its station and d for its zero
        // value, so they keep "X".
        QCOMPARE(marca(c), QStringLiteral("X"));
        QCOMPARE(marca(d), QStringLiteral("X"));
        // Nothing is left for the kitchen: a is cleared, b is marked "E", and the free line, the
        // one without a product and the one on table 8 don't qualify.
        QVERIFY(dao.getLineasComanda(QStringLiteral("COCINA"), QStringLiteral("7"), 0, false, 901).vacia());

        // The cancellation ticket takes the "E" line, with no minute window.
        SeleccionTicket anulados = dao.getLineasEliminadas(QStringLiteral("COCINA"), QStringLiteral("7"), 0);
        QCOMPARE(anulados.ids, QList<qint32>{b});
        QCOMPARE(dao.getPendienteEliminar(), QList<qint32>{b});
        // This selection was made from "E" lines, so the same ConfirmarImpresion now does clear
        // the "E".
        dao.ConfirmarImpresion(anulados);
        QCOMPARE(marca(b), QStringLiteral(" "));
        // With nothing to delete the list holds a single 0 instead of being empty, so callers
        // can't test it with isEmpty().
        QCOMPARE(dao.getPendienteEliminar(), QList<qint32>{0});
    }

    // Lines whose ticket the station could not send are taken whatever their age, while
    // they keep their mark and meet the ticket's other conditions; an old line the
    // station never tried (say one left for the screen) stays out.
    void lineasSinEnviar()
    {
        TestDb db;
        fixtura::producto(db, QStringLiteral("101"), QStringLiteral("Sopa"), 1000, 1, QStringLiteral("PLATOS"),
                          QStringLiteral("COCINA"));
        LineaFixture l;
        // One fixture is reused for the lines below, changing a field or two between inserts, so
        // each line differs from a valid one in a known way and the changed fields must be
        // restored afterwards.
        const qint32 debida = InsertarLinea(l);
        const qint32 nunca = InsertarLinea(l);
        l.imprM = QStringLiteral(" ");
        const qint32 impresa = InsertarLinea(l);
        l.imprM = QStringLiteral("X");
        l.valor = 0;
        const qint32 gratis = InsertarLinea(l);
        l.valor = 1000;
        l.mesa = QStringLiteral("8");
        const qint32 otraMesa = InsertarLinea(l);
        l.mesa = QStringLiteral("7");
        l.minuto = 960;
        const qint32 nueva = InsertarLinea(l);
        DAO_Comandas dao;
        // Apart from debida, each id here fails on one point: already printed, zero value, another
        // table, or no such line. Being in the set lifts only the age limit.
        const QSet<qint32> sinEnviar{debida, impresa, gratis, otraMesa, 9999};
        const SeleccionTicket s =
            dao.getLineasComanda(QStringLiteral("COCINA"), QStringLiteral("7"), 0, false, 960, sinEnviar);
        // At minute 960 debida is too old for the window and enters through sinEnviar, while
        // nueva, entered at 960, enters by its age without being in the set.
        QCOMPARE(s.ids, (QList<qint32>{debida, nueva}));
        // Two lines plus the blank first element.
        QCOMPARE(s.lineas.size(), 3);
        QVERIFY(!s.ids.contains(nunca));
    }

    void porFactura()
    {
        TestDb db;
        fixtura::producto(db, QStringLiteral("101"), QStringLiteral("Sopa"), 1000, 1,
                          QStringLiteral("PLATOS"), QStringLiteral("COCINA"));
        LineaFixture l;
        l.idFactura = 55;
        l.valor = 0;  // the invoice selection has no value filter
        const qint32 abierta = InsertarLinea(l);
        // The second line has the same invoice but is "Cancelado", so it must stay out.
        l.estado = QStringLiteral("Cancelado");
        InsertarLinea(l);
        DAO_Comandas dao;
        // A null table with a nonzero invoice switches the selection from table to invoice.
        QCOMPARE(dao.getLineasComanda(QStringLiteral("COCINA"), QString(), 55, false, 900).ids,
                 QList<qint32>{abierta});
    }

    void solicitudesRemotas()
    {
        TestDb db;
        LineaFixture pedido;
        pedido.nombre = QStringLiteral("Impresion Cuenta");
        pedido.concepto = QStringLiteral("Impresion");
        pedido.estado = QString();
        // Of these only "2005" is a valid request: "15" and "3000" fall outside the accepted
        // numbers and "abc" is not a number. The repeated 2005 must come back once.
        for (const char* mesa : {"2005", "15", "2005", "abc", "3000"}) {
            pedido.mesa = QString::fromLatin1(mesa);
            InsertarLinea(pedido);
        }
        LineaFixture remota;
        remota.mesa = QStringLiteral("12");
        remota.imprM = QStringLiteral("C");
        InsertarLinea(remota);

        DAO_Comandas dao;
        QCOMPARE(dao.getSolicitudesImpresionCuenta(), QStringList{QStringLiteral("2005")});
        // The first call used up the request. With none left the answer is one empty string, not
        // an empty list.
        QCOMPARE(dao.getSolicitudesImpresionCuenta(), QStringList{QString()});
        // A request that was not accepted is not consumed: table 15 keeps its "X".
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X' AND IdMesa = '15'"))
                     .toInt(),
                 1);
        // Remote kitchen requests are polled until printed.
        QCOMPARE(dao.getMesasComandaPorImprimir(), QStringList{QStringLiteral("12")});
        QCOMPARE(dao.getMesasComandaPorImprimir(), QStringList{QStringLiteral("12")});
    }

    void mesasPendientesDeImprimir()
    {
        TestDb db;
        DAO_Comandas dao;
        // Here too, no pending table is reported as one empty string.
        QCOMPARE(dao.getMesasPendienteImprimirCuenta(), QStringList{QString()});
        LineaFixture l;
        InsertarLinea(l);
        l.mesa = QStringLiteral("3");
        InsertarLinea(l);
        l.estado = QStringLiteral("Cancelado");
        l.mesa = QStringLiteral("9");
        InsertarLinea(l);
        // Table 7 was inserted before 3, so the result is sorted, and the cancelled line on 9 adds
        // no table.
        QCOMPARE(dao.getMesasPendienteImprimirCuenta(),
                 (QStringList{QStringLiteral("3"), QStringLiteral("7")}));
        // The count has no filter by table or state, so reading must clear the mark of the
        // cancelled line on table 9 as well.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X'")).toInt(), 0);
    }
};

TEBRIN_TEST(TestLineasComanda)
#include "tst_LineasComanda.moc"
