// Till-ledger readers: discount and withholding of an invoice, purchases, supplier
// payments and cash transfers by kind with the business-day time filter, failures shown
// and read as 0; the due date of an invoice charged to an account.

#include "TestDb.h"
#include "MensajesPrueba.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "data/purchasing/DAO_ComanCyG.h"
#include "data/purchasing/DAO_CxPg.h"
#include "foundation/Variables.h"
#include "data/session/Sesion.h"

#include <QtTest>

namespace {
// Writes a ledger row with plain SQL, so the readers are tested without going through
// RegistrarCompraGasto. Leaving out hora and factura gives noon and invoice "0". A test that
// passes {} for hora hands over an empty QString, not noon. Columns outside the list, such as
// Cantidad, keep whatever the table gives them.
void Fila(TestDb& db, const QString& concepto, const QString& nombre, const QString& especie, double valor,
          const QString& hora = QStringLiteral("12:00:00"), const QString& factura = QStringLiteral("0"))
{
    db.exec(QStringLiteral("INSERT INTO COMANCYG (Concepto, NombreProducto, Especie, Valor, Hora, IdFactura, IdMesa) "
                           "VALUES (?, ?, ?, ?, ?, ?, '87')"),
            {concepto, nombre, especie, valor, hora, factura});
}
}  // namespace

// The test slots each open their own TestDb, so ledger rows do not pass from one to the next.
// Globals such as gUsuario, gRegimen and the work date do outlive a slot, so a test that depends
// on one sets it itself.
class TestComanCyG : public QObject {
    Q_OBJECT

    QStringList m_mensajes;

private slots:
    // QtTest runs this before each test function and each data row, so the count of captured
    // messages starts at zero every time.
    void init()
    {
        m_mensajes.clear();
        // Messages are kept as "title|text". The separator lets a test pin the whole title with
        // startsWith, and the integer argument is dropped.
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString& titulo) {
            m_mensajes << titulo + QLatin1Char('|') + texto;
        });
    }
    // The handler set in init captures this, so it has to be replaced before the object goes away.
    // QtTest calls cleanup after a failed check too.
    void cleanup() { Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba()); }

    // Discount and source withholding sit under the same concept and differ in NombreProducto, so
    // both readers must filter by name as well as by invoice.
    void descuentoYRetencionDeFactura()
    {
        TestDb db;
        DAO_ComanCyG c;
        // An invoice without rows reads as 0 and is not an error: the isEmpty check further down
        // proves that no message was shown.
        QCOMPARE(c.getDescuentoFactura(12), 0.0);
        QCOMPARE(c.getRteFteFactura(12), 0.0);
        Fila(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"), QStringLiteral("Efectivo"), 6000, {}, QStringLiteral("12"));
        Fila(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Retencion Fuente"), QStringLiteral("Efectivo"), 29412, {}, QStringLiteral("12"));
        // Same concept and name on invoice 13. If the invoice filter were lost, the discount of 12
        // would read 6999 instead of 6000.
        Fila(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"), QStringLiteral("Efectivo"), 999, {}, QStringLiteral("13"));
        QCOMPARE(c.getDescuentoFactura(12), 6000.0);
        QCOMPARE(c.getRteFteFactura(12), 29412.0);
        // Invoice 13 has a discount of 999 and no withholding, so anything but 0 means the two
        // names were mixed.
        QCOMPARE(c.getRteFteFactura(13), 0.0);
        // A purchase withholding whose supplier invoice shares the number is not the sale's.
        Fila(db, QStringLiteral("Compras y Gastos"), QStringLiteral("RETENCION FUENTE"), QStringLiteral("Efectivo"), -300, {}, QStringLiteral("13"));
        QCOMPARE(c.getRteFteFactura(13), 0.0);
        QVERIFY(m_mensajes.isEmpty());

        // Renaming the table makes the next queries fail. It needs no undoing, because db is local
        // to this test.
        db.exec(QStringLiteral("ALTER TABLE COMANCYG RENAME TO COMANCYG_X"));
        QCOMPARE(c.getDescuentoFactura(12), 0.0);
        QCOMPARE(c.getRteFteFactura(12), 0.0);
        // One message per failed read, in call order, so index 0 belongs to the discount and index
        // 1 to the withholding.
        QCOMPARE(m_mensajes.size(), 2);
        QVERIFY(m_mensajes[0].startsWith(QStringLiteral("Error DescuentoFactura Compras y Gastos|")));
        QVERIFY2(m_mensajes[1].contains(QStringLiteral("in procedure getRteFteFactura of Módulo de clase DAO_ComanCyG")),
                 qPrintable(m_mensajes[1]));
    }

    // Purchases are split by means of payment. Rows are added in two rounds so that the totals are
    // checked with one means filled and then with all three.
    void comprasPorEspecie()
    {
        TestDb db;
        DAO_ComanCyG c;
        TotalesEspecie t = c.getComprasGastosEspecie();
        // One comparison covers the three fields; with no purchase rows they are all expected to
        // be 0.
        QCOMPARE(t.Efectivo + t.Tarjeta + t.Credito, 0.0);
        const QString cyg = QStringLiteral("Compras y Gastos");
        Fila(db, cyg, QStringLiteral("Papa"), QStringLiteral("Efectivo"), 10000);
        t = c.getComprasGastosEspecie();
        QCOMPARE(t.Efectivo, 10000.0);
        QCOMPARE(t.Tarjeta + t.Credito, 0.0);
        Fila(db, cyg, QStringLiteral("Gas"), QStringLiteral("Tarjeta"), 5000);
        Fila(db, cyg, QStringLiteral("Carne"), QStringLiteral("Crédito"), 7000);
        Fila(db, cyg, QStringLiteral("RETENCION FUENTE"), QStringLiteral("Efectivo"), -300);
        // A row with the purchase concept but the discount name must stay out of the purchases.
        // Cash is therefore 10000 - 300 = 9700, and 11700 would mean this row was counted.
        Fila(db, cyg, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Efectivo"), 2000);
        // Supplier payments have their own concept. Counting this one would pull cash down to
        // 5700.
        Fila(db, QStringLiteral("Pago Proveedores"), QStringLiteral("Pago Proveedores"), QStringLiteral("Efectivo"), -4000);
        t = c.getComprasGastosEspecie();
        QCOMPARE(t.Efectivo, 9700.0);
        QCOMPARE(t.Tarjeta, 5000.0);
        QCOMPARE(t.Credito, 7000.0);
    }

    // The time filter follows the business day: rows from just after midnight count as its end,
    // not its start. The rows therefore sit on both sides of the filter and of midnight.
    void trasladosYPagosConHora()
    {
        TestDb db;
        DAO_ComanCyG c;
        QCOMPARE(c.totalTraslados(QString()), 0.0);
        const QString tr = QStringLiteral("Traslado Efectivo");
        // Amounts given out are stored negative and amounts received positive, so the total is a
        // plain sum: -10000 + 3000 + 1000.25 = -5999.75.
        Fila(db, tr, QStringLiteral("ENTREGAR EFECTIVO"), QStringLiteral("Efectivo"), -10000, QStringLiteral("16:10:59"));
        Fila(db, tr, QStringLiteral("RECIBIR EFECTIVO"), QStringLiteral("Efectivo"), 3000, QStringLiteral("16:11:00"));
        Fila(db, tr, QStringLiteral("RECIBIR EFECTIVO"), QStringLiteral("Efectivo"), 1000.25, QStringLiteral("00:00:30"));
        QCOMPARE(c.totalTraslados(QString()), -5999.75);
        QCOMPARE(c.totalTraslados(QStringLiteral("00:00:00")), -5999.75);  // the whole day
        // The row at 16:10:59 is left out although it is 29 seconds past the filter, because it
        // falls in the filter's own minute. What remains is 3000 + 1000.25 = 4000.25.
        QCOMPARE(c.totalTraslados(QStringLiteral("16:10:30")), 4000.25);   // 16:11 and after midnight

        const QString pp = QStringLiteral("Pago Proveedores");
        Fila(db, pp, pp, QStringLiteral("Efectivo"), -5000, QStringLiteral("09:00:00"));
        Fila(db, pp, pp, QStringLiteral("Tarjeta"), -8000, QStringLiteral("20:00:00"));
        Fila(db, pp, pp, QStringLiteral("Efectivo"), 1000, QStringLiteral("01:30:00"));
        // An empty filter takes the whole day: cash is -5000 + 1000 = -4000, and the card payment
        // stays in its own field.
        TotalesEspecie p = c.getPagoProveedoresEspecie(QString());
        QCOMPARE(p.Efectivo, -4000.0);
        QCOMPARE(p.Tarjeta, -8000.0);
        QCOMPARE(p.Credito, 0.0);
        // From 19:00 the cash payment of 09:00 drops out, while the one at 01:30 stays as part of
        // the same night, so cash turns from -4000 to 1000.
        p = c.getPagoProveedoresEspecie(QStringLiteral("19:00:00"));
        QCOMPARE(p.Efectivo, 1000.0);
        QCOMPARE(p.Tarjeta, -8000.0);

        // A time that is not a time: the payments by means are 0, logged, no box.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^getPagoProveedoresEspecie: ")));
        // ignoreMessage is also an expectation: QtTest fails the test if the warning never
        // arrives. It has to be set up before the call that logs.
        p = c.getPagoProveedoresEspecie(QStringLiteral("no es hora"));
        QCOMPARE(p.Efectivo + p.Tarjeta + p.Credito, 0.0);
        QVERIFY(m_mensajes.isEmpty());

        // With the table gone the two kinds of reader part ways: totalTraslados shows a message,
        // the totals by means write to the log.
        db.exec(QStringLiteral("ALTER TABLE COMANCYG RENAME TO COMANCYG_X"));
        QCOMPARE(c.totalTraslados(QString()), 0.0);
        QCOMPARE(m_mensajes.size(), 1);
        QVERIFY(m_mensajes[0].startsWith(QStringLiteral("Error Total Traslados|")));
        // The totals by means never fail: a missing table gives 0, logged.
        for (const char* nombre : {"getPagoProveedoresEspecie", "getComprasGastosEspecie", "getDescuentosEspecie"})
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QLatin1String("^") + QLatin1String(nombre) + QLatin1String(": ")));
        // The three warnings expected above are used up by this call and the next two, so dropping
        // one of the calls would fail the test.
        p = c.getPagoProveedoresEspecie(QString());
        QCOMPARE(p.Efectivo + p.Tarjeta, 0.0);
        p = c.getComprasGastosEspecie();
        QCOMPARE(p.Efectivo + p.Tarjeta + p.Credito, 0.0);
        p = c.getDescuentosEspecie();
        QCOMPARE(p.Efectivo + p.Tarjeta, 0.0);
        // Still the one message from totalTraslados, which proves that the three failed totals
        // opened no box.
        QCOMPARE(m_mensajes.size(), 1);
    }

    // Each row gives the arguments of one registration, the ledger row it must leave and the value
    // the caller gets back. The means passed is "Tarjeta" throughout, so "Efectivo" in a result
    // shows that the method replaced it.
    void compraGasto_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("sangre");
        QTest::addColumn<QString>("fila");  // Valor/Imp/ImpVr/Concepto/Especie
        QTest::addColumn<double>("valorDespues");
        // Giving cash out turns the sign: 10000 goes in, -10000 is stored and also handed back to
        // the caller. Imp and ImpVr are 0.
        QTest::newRow("entregar efectivo") << "ENTREGAR EFECTIVO" << 10000.0 << 10000.0 << 0.0
                                           << "-10000/0/0/Traslado Efectivo/Efectivo" << -10000.0;
        // ImpVr is the value less the base, 10000 - 8000 = 2000. The value keeps its plus sign
        // because the cash comes in.
        QTest::newRow("recibir efectivo") << "RECIBIR EFECTIVO" << 8000.0 << 10000.0 << 0.0
                                          << "10000/10000/2000/Traslado Efectivo/Efectivo" << 10000.0;
        // Transfer names are matched in exact capitals. In lower case the same words make an
        // ordinary purchase, which keeps its sign and its means of payment.
        QTest::newRow("minusculas es compra") << "entregar efectivo" << 100.0 << 100.0 << 0.0
                                              << "100/100/0/Compras y Gastos/Tarjeta" << 100.0;
        // Value less base also holds for a negative value: -500 - 500 = -1000.
        QTest::newRow("retencion") << "Retencion Fuente" << 500.0 << -500.0 << 0.0
                                   << "-500/-500/-1000/Compras y Gastos/Tarjeta" << -500.0;
        // The supplier's Sangre rate lowers the stored Valor, 1000 - 1000 * 0.1 = 900. Imp and the
        // caller's value stay at 1000.
        QTest::newRow("tasa cree") << "Papa" << 1000.0 << 1000.0 << 0.1 << "900/1000/0/Compras y Gastos/Tarjeta"
                                   << 1000.0;
    }
    void compraGasto()
    {
        QFETCH(QString, nombre);
        QFETCH(double, base);
        // A local copy that RegistrarCompraGasto takes by reference and may change, which is why
        // it is compared again after the call.
        QFETCH(double, valor);
        QFETCH(double, sangre);
        QFETCH(QString, fila);
        QFETCH(double, valorDespues);
        TestDb db;
        gUsuario.setNombre(QStringLiteral("ANA"));
        FijarFechaTrabajo(QDate(2026, 12, 12));
        TipoTercero t;
        t.idTercero = 9;
        t.Sangre = sangre;
        QString detalle;
        // Returns 0 when the line was registered. The empty detalle goes in by reference and comes
        // back as "Sin Detalle".
        QCOMPARE(DAO_ComanCyG().RegistrarCompraGasto(t, QStringLiteral("0"), nombre, base, valor, 1,
                                                     QStringLiteral("Tarjeta"), detalle, QStringLiteral("F1"),
                                                     QStringLiteral("0"), QStringLiteral("Unidad"), QStringLiteral("1")),
                 qint16(0));
        QCOMPARE(valor, valorDespues);
        QCOMPARE(detalle, QStringLiteral("Sin Detalle"));
        // The highest IdComanda is the row just written, so rows already in the ledger do not
        // disturb the check.
        Recordset rs = db.conn().Consultar(QStringLiteral(
            "SELECT Valor, \"Imp\", ImpVr, Concepto, Especie, NombreProducto, Tercero, Fecha, IdMesa FROM COMANCYG "
            "WHERE IdComanda = (SELECT MAX(IdComanda) FROM COMANCYG)"));
        QStringList partes;
        // QString::number keeps six significant digits, so a new data row should stay below
        // 1000000, which would print as 1e+06.
        for (int i = 0; i < 3; ++i) partes << QString::number(rs.Fields(i).Value().toDouble());
        partes << rs.Fields(3).Value().toString() << rs.Fields(4).Value().toString();
        QCOMPARE(partes.join(QLatin1Char('/')), fila);
        // The name is stored in capitals even when it was classified in lower case, as in the
        // "entregar efectivo" row.
        QCOMPARE(rs.Fields(5).Value().toString(), nombre.toUpper());
        QCOMPARE(rs.Fields(6).Value().toString(), QStringLiteral("9"));
        QCOMPARE(rs.Fields(7).Value().toString(), QStringLiteral("2026-12-12"));
        // A registration also leaves exactly one outbox row for this ledger, marked 'A'.
        Recordset com = db.conn().Consultar(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 9 AND Funcion = 'A'"));
        QCOMPARE(com.Fields(0).Value().toInt(), 1);
    }

    // A refusal comes back as a code: 1 for a quantity of zero, 2 for a credit purchase on an
    // invoice whose payable is already settled.
    void compraRechazada()
    {
        TestDb db;
        TipoTercero t;
        t.idTercero = 9;
        double valor = 100;
        QString detalle;
        DAO_ComanCyG c;
        // Captures by reference, so a later change to t.idTercero reaches the next call, and valor
        // and detalle carry over between calls.
        auto registrar = [&](double cantidad, const QString& especie, const QString& factura) {
            return c.RegistrarCompraGasto(t, QStringLiteral("0"), QStringLiteral("Papa"), 100, valor, cantidad, especie,
                                          detalle, factura, QStringLiteral("0"), QStringLiteral("Unidad"),
                                          QStringLiteral("1"));
        };
        QCOMPARE(registrar(0, QStringLiteral("Efectivo"), QStringLiteral("F1")), qint16(1));
        // The payable of supplier 9 for F1 is put straight into the table as 'Cancelado', the
        // state that blocks further credit on that invoice.
        db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, IdFactura, Concepto, Estado, Valor) "
                               "VALUES (9, 'F1', 'Compras y Gastos', 'Cancelado', -100)"));
        QCOMPARE(registrar(1, QStringLiteral("Crédito"), QStringLiteral("F1")), qint16(2));
        // The settled payable blocks credit alone. The same supplier and invoice paid in cash is
        // accepted.
        QCOMPARE(registrar(1, QStringLiteral("Efectivo"), QStringLiteral("F1")), qint16(0));
        t.idTercero = 10;  // another supplier's invoice with the same number
        QCOMPARE(registrar(1, QStringLiteral("Crédito"), QStringLiteral("F1")), qint16(0));
        // Two accepted calls leave two rows, so neither refusal wrote anything. The name is looked
        // up in capitals because it is stored that way.
        Recordset rs = db.conn().Consultar(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE NombreProducto = 'PAPA'"));
        QCOMPARE(rs.Fields(0).Value().toInt(), 2);
    }

    void trasladosYBorrados()
    {
        TestDb db;
        gUsuario.setNombre(QStringLiteral("ANA"));
        FijarFechaTrabajo(QDate(2026, 12, 31));
        DAO_ComanCyG c;
        // The local invoice number is the work date as yyyyMMdd, so it depends on
        // FijarFechaTrabajo having run first.
        QCOMPARE(c.IdfacturaLocal(), QStringLiteral("20261231"));
        // The wrong sign on purpose: money received must be positive, so -5000 has to come back as
        // 5000.
        double v = -5000;
        // 67 characters with an apostrophe, to test both the quoting and the cut at 50 characters.
        QString d = QStringLiteral("Cambio de O'Neil ") + QString(50, QLatin1Char('x'));
        QVERIFY(c.RegistrarTraslado(QStringLiteral("RECIBIR EFECTIVO"), v, d));
        QCOMPARE(v, 5000.0);
        // The detail comes back to the caller with its apostrophe doubled, so d is no longer the
        // original text when the next call uses it.
        QVERIFY(d.startsWith(QStringLiteral("Cambio de O''Neil")));
        v = 5000;
        QVERIFY(c.RegistrarTraslado(QStringLiteral("ENTREGAR EFECTIVO"), v, d));
        // 5000 received and 5000 given out cancel, which shows that the second call stored its
        // amount as negative.
        QCOMPARE(c.totalTraslados(QString()), 0.0);
        Recordset rs = db.conn().Consultar(QStringLiteral("SELECT Detalle, CodigoC FROM COMANCYG WHERE Valor = 5000"));
        // The stored text has a single apostrophe and is cut to 50 characters: the 17 of the
        // phrase and 33 of the x's. The doubling counts neither in the text nor in its length.
        QCOMPARE(rs.Fields(0).Value().toString(), (QStringLiteral("Cambio de O'Neil ") + QString(50, QLatin1Char('x'))).left(50));
        QCOMPARE(rs.Fields(1).Value().toString(), QStringLiteral("132505001"));

        // Deleting one row leaves its audit row and the outbox deletion.
        rs = db.conn().Consultar(QStringLiteral("SELECT IdComanda FROM COMANCYG WHERE Valor = 5000"));
        const qint32 id = rs.Fields(0).Value().toInt();
        QVERIFY(c.EliminarConcepto(id));
        QVERIFY(!c.EliminarConcepto(99999));  // no row: nothing written, and it says so
        // The audit row keeps the deleted row's IdComanda in IdFactura and its concept in Estado.
        // The count of 1 also covers the failed deletion above, which must add nothing.
        rs = db.conn().Consultar(QStringLiteral("SELECT COUNT(*), MAX(IdFactura), MAX(Responsable), MAX(Estado) FROM CORRECCIONES"));
        QCOMPARE(rs.Fields(0).Value().toInt(), 1);
        QCOMPARE(rs.Fields(1).Value().toInt(), id);
        QCOMPARE(rs.Fields(3).Value().toString(), QStringLiteral("Traslado Efectivo"));
        rs = db.conn().Consultar(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 9 AND Funcion = 'E'"));
        QCOMPARE(rs.Fields(0).Value().toInt(), 1);
        // With the +5000 row deleted, the -5000 given out is left alone in the total.
        QCOMPARE(c.totalTraslados(QString()), -5000.0);

        // The close keeps only the control row.
        Fila(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"), QStringLiteral("Efectivo"), 10, {}, QStringLiteral("4"));
        c.InicializarTabla();
        // group_concat joins the names with commas, so comparing it with a single name also proves
        // that just one row is left.
        rs = db.conn().Consultar(QStringLiteral("SELECT group_concat(NombreProducto) FROM COMANCYG"));
        QCOMPARE(rs.Fields(0).Value().toString(), QStringLiteral("Registro de Control"));
    }

    void totalesDelDia()
    {
        TestDb db;
        DAO_ComanCyG c;
        // An empty list still has one element, with CodigoAB "0". Callers must not take the size
        // for the number of purchases.
        QCOMPARE(c.getListaComprasGastos(QString()).size(), 1);
        QCOMPARE(c.getListaComprasGastos(QString())[0].CodigoAB, QStringLiteral("0"));
        const QString cyg = QStringLiteral("Compras y Gastos");
        Fila(db, cyg, QStringLiteral("Carne"), QStringLiteral("Efectivo"), 10000, QStringLiteral("00:00:40"));
        Fila(db, cyg, QStringLiteral("Gas"), QStringLiteral("Tarjeta"), 5000, QStringLiteral("00:01:00"));
        Fila(db, cyg, QStringLiteral("Arroz"), QStringLiteral("Crédito"), 7000);
        Fila(db, cyg, QStringLiteral("RETENCION FUENTE"), QStringLiteral("Efectivo"), -300);
        // Fila does not write Cantidad, so it is set here for all the purchase rows at once.
        db.exec(QStringLiteral("UPDATE COMANCYG SET Cantidad = 2.5 WHERE Concepto = 'Compras y Gastos'"));
        // The lines add up to 22000 and the withholding of -300 raises the total to 22300.
        // totalEfectivo adds it with its stored sign instead: 10000 - 300 = 9700.
        QCOMPARE(c.totalCyG(QString()), 22300.0);
        QCOMPARE(c.totalEfectivo(QString()), 9700.0);
        QCOMPARE(c.totalTarjeta(QString()), 5000.0);
        // The minute after midnight counts from a "00:00:00" filter; 40 seconds do not.
        QCOMPARE(c.totalTarjeta(QStringLiteral("00:00:00")), 5000.0);
        // 9700 still contains the 10000 bought at 00:00:40, so a filter of "00:00:00" gives the
        // same cash total as an empty one.
        QCOMPARE(c.totalEfectivo(QStringLiteral("00:00:00")), 9700.0);
        QCOMPARE(c.cantidadCompra(QStringLiteral("Gas")), 2.5);
        QCOMPARE(c.cantidadCompra(QStringLiteral("Sal")), 0.0);
        const QList<TipoLineaCompra> l = c.getListaComprasGastos(QString());
        // The leading empty element plus the four purchase rows.
        QCOMPARE(l.size(), 5);
        // The list does not follow insertion order: the withholding was written fourth and comes
        // right after the empty element, while Arroz, written third, comes last.
        QCOMPARE(l[1].NombreProducto, QStringLiteral("RETENCION FUENTE"));
        QCOMPARE(l[4].NombreProducto, QStringLiteral("Arroz"));
        Fila(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"), QStringLiteral("Efectivo"), 700, {}, QStringLiteral("0"));
        Fila(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"), QStringLiteral("Tarjeta"), 300, {}, QStringLiteral("8"));
        const TotalesEspecie d = c.getDescuentosEspecie();
        // The 700 discount carries invoice "0" and is not counted; the 300 on invoice 8 is.
        QCOMPARE(d.Efectivo, 0.0);
        QCOMPARE(d.Tarjeta, 300.0);
        QVERIFY(m_mensajes.isEmpty());
    }

    void facturaDeProveedor()
    {
        TestDb db;
        FijarFechaTrabajo(QDate(2026, 12, 12));
        // The settings row that gives the tax name 'IVA 19' a meaning. Lines registered under
        // another tax name find no match here.
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES ('Impuesto', 'IVA 19', '19')"));
        TipoTercero t;
        t.idTercero = 9;
        DAO_ComanCyG c;
        // Works on copies because RegistrarCompraGasto changes its value and detail arguments. A
        // failed QCOMPARE in here leaves just the lambda, so the rest of the test still runs,
        // though it is marked as failed.
        auto linea = [&](const QString& nombre, double base, double valor, const QString& impx, const QString& medida) {
            double v = valor;
            QString detalle = QStringLiteral("CARNES SAS");
            QCOMPARE(c.RegistrarCompraGasto(t, QStringLiteral("55"), nombre, base, v, 2, QStringLiteral("Efectivo"),
                                            detalle, QStringLiteral("F-7"), impx, medida, QStringLiteral("143505001")),
                     qint16(0));
        };
        QCOMPARE(c.getDetalleFacturaProveedor(QStringLiteral("F-7"), 9).size(), 1);  // nothing: one empty element
        linea(QStringLiteral("Res"), 10000, 11900, QStringLiteral("IVA 19"), QStringLiteral("Kilo"));
        linea(QStringLiteral("Sal"), 500, 500, QStringLiteral("0"), QString());
        linea(QStringLiteral("Retencion Fuente"), 250, -250, QStringLiteral("0"), QString());
        linea(QStringLiteral("Retencion Fuente"), 99, -99, QStringLiteral("0"), QString());  // only the first counts

        // Only lines whose tax names a settings row.
        Recordset rs = c.ConsultarFacturaRegistradaRs(QStringLiteral("F-7"), 9);
        // Of the four lines, Res alone names 'IVA 19'. Sal and the withholdings carry "0".
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(0).Value().toString(), QStringLiteral("RES"));
        QCOMPARE(rs.Fields(7).Value().toInt(), 1);
        QCOMPARE(c.ConsultarFacturaRegistradaRs(QStringLiteral("F-7"), 10).RecordCount(), 0);

        // The detail depends on this global: under "Comun" the untaxed Sal line is left out, under
        // "Simplificado" it is listed.
        gRegimen = QStringLiteral("Comun");
        QList<TipoLineaCompra> d = c.getDetalleFacturaProveedor(QStringLiteral("F-7"), 9);
        QCOMPARE(d.size(), 2);  // the taxed line, then the first source withholding
        QCOMPARE(d[0].Base, 10000.0);
        QCOMPARE(d[0].Total, 11900.0);
        // The unit cost comes from the base and not from the total: 10000 / 2 = 5000.
        QCOMPARE(d[0].Costo, 5000.0);
        QVERIFY(d[0].ImpuestoTasa);
        QCOMPARE(d[0].Medida, QStringLiteral("Kilo"));
        QCOMPARE(d[1].NombreProducto, QStringLiteral("RETENCION FUENTE"));
        // Stored as -250 and shown as 250. The second withholding, -99, is neither listed nor
        // added.
        QCOMPARE(d[1].Total, 250.0);
        gRegimen = QStringLiteral("Simplificado");
        d = c.getDetalleFacturaProveedor(QStringLiteral("F-7"), 9);
        QCOMPARE(d.size(), 3);  // every line, taxes shown as "0"
        QCOMPARE(d[0].NombreImpuesto, QStringLiteral("0"));
        // No call passed "Unidad" as a measure, so under this regime the text does not come from
        // what was registered.
        QCOMPARE(d[0].Medida, QStringLiteral("Unidad"));
        // gRegimen is global and init does not reset it, so it is emptied here for the tests that
        // follow.
        gRegimen.clear();

        // The open day: every row, and one summary row per invoice before its lines.
        rs = c.getConsultaCCyGGRs(QStringLiteral("12/12/2026"));
        QStringList filas;
        // The result also holds rows outside this invoice, so the loop keeps those whose column 10
        // is F-7.
        for (; !rs.Eof(); rs.MoveNext())
            if (rs.Fields(10).Value().toString() == QLatin1String("F-7"))
                filas << rs.Fields(1).Value().toString() + QLatin1Char('/') + rs.Fields(11).Value().toString();
        // Four registered lines and the summary row, which comes first, takes its name from the
        // detail "CARNES SAS" and has "0" in column 11.
        QCOMPARE(filas.size(), 5);
        QCOMPARE(filas.first(), QStringLiteral("CARNES SAS/0"));
    }

    // Three payables that differ in one respect each: a complete one, one without a payment date
    // and one with another concept. A due date is returned for the first alone.
    void fechaLimitePago()
    {
        TestDb db;
        DAO_CxPg cxpg;
        auto fila = [&](const QString& factura, const QString& concepto, const QDate& fecha, const QVariant& pago) {
            db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, IdFactura, Concepto, Fecha, FechaPago, Estado) "
                                   "VALUES (44, ?, ?, ?, ?, 'Pendiente')"),
                    {factura, concepto, fecha, pago});
        };
        fila(QStringLiteral("12"), QStringLiteral("Consumo Factura N° 12"), QDate(2026, 12, 12), QDate(2027, 1, 11));
        fila(QStringLiteral("13"), QStringLiteral("Consumo Factura N° 13"), QDate(2026, 12, 12), QVariant());
        fila(QStringLiteral("14"), QStringLiteral("Cortesia Factura N° 14"), QDate(2026, 12, 12), QDate(2027, 1, 11));
        // Dates go in and come out as dd/MM/yyyy text, so this is 11 January 2027.
        QCOMPARE(cxpg.getFechaLimitePago(12, QStringLiteral("12/12/2026")), QStringLiteral("11/01/2027"));
        // The invoice number is not enough: asked for another day, the same invoice gives an empty
        // text.
        QCOMPARE(cxpg.getFechaLimitePago(12, QStringLiteral("13/12/2026")), QString());
        // A null FechaPago reads as an empty text, not as some default date.
        QCOMPARE(cxpg.getFechaLimitePago(13, QStringLiteral("12/12/2026")), QString());
        // This row has a payment date, but its concept is "Cortesia" and not "Consumo", so it
        // yields nothing.
        QCOMPARE(cxpg.getFechaLimitePago(14, QStringLiteral("12/12/2026")), QString());
    }
};

TEBRIN_TEST(TestComanCyG)
#include "tst_ComanCyG.moc"
