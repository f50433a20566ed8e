// The movement ledger's queries: a past invoice rebuilt into a bill (unknown numbers, the
// same number on two dates, payments, change, stay across midnight, the suggested service),
// the invoice relations, the customer set on a past invoice with its outbox rows in one
// transaction, the tip split and the historic cash totals.

#include <QtTest>

#include "ErrorOf.h"
#include "FixturaCierre.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/purchasing/GrabacionCompra.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

using namespace cierre;

namespace {

// The test day. Cases also spell it out as the text "14/03/2026" when they call the queries, so a
// change here must be made in those strings too.
const QDate kAyer(2026, 3, 14);

// One ledger row. Columns not named stay empty.
struct Fila {
    // The defaults describe a sale on invoice 101 at table 5 served by ANA. A sale and a payment
    // built without naming a number therefore land on the same invoice, and many cases count on
    // that.
    QString concepto = QStringLiteral("Ventas");
    QString factura = QStringLiteral("101");
    QString producto = QStringLiteral("SOPA");
    double cantidad = 1;
    double valor = 0;
    QDate fecha = kAyer;
    QString hora = QStringLiteral("12:00:00");
    QString mesa = QStringLiteral("5");
    QString mesero = QStringLiteral("ANA");
    // Stays an invalid QVariant unless a case sets it, which leaves the taxable base without a
    // value. That is not the same as a base of 0, and several cases below depend on the
    // difference.
    QVariant bimp;
    double impvr = 0;
    QString impx;
    QString estado = QStringLiteral("Cancelado");
    QString detalle;
    QString detalle1;
    QString detalle2;
    QString especie = QStringLiteral("Efectivo");
    QString tercero;
    QString codigoC;
};

// Values are bound by position, so the list must keep the order of the column names. An empty
// tercero or codigoC is bound as a null variant, which is how a row without customer or without
// product line is stored.
void Agregar(TestDb& db, const Fila& f)
{
    db.exec(QStringLiteral(
                "INSERT INTO CONGEN (concepto, idfactura, NombreProducto, cantidad, Valor, fecha, hora, idmesa, mesero, "
                "BImp, ImpVr, Impx, estado, Detalle, detalle1, detalle2, Especie, Tercero, CodigoC) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {f.concepto, f.factura, f.producto, f.cantidad, f.valor, f.fecha, f.hora, f.mesa, f.mesero, f.bimp, f.impvr,
             f.impx, f.estado, f.detalle, f.detalle1, f.detalle2, f.especie,
             f.tercero.isEmpty() ? QVariant() : QVariant(f.tercero), f.codigoC.isEmpty() ? QVariant() : QVariant(f.codigoC)});
}

// The caller passes a valor that already includes the tax, as in 10,000 = 9,259 + 741; nothing
// here checks the sum. Both the tax name and the invoice number are fixed, so several calls build
// one invoice with a single tax.
Fila Venta(const QString& producto, double valor, double base, double iva, const QString& hora = QStringLiteral("12:00:00"))
{
    Fila f;
    f.producto = producto;
    f.valor = valor;
    f.bimp = base;
    f.impvr = iva;
    f.impx = QStringLiteral("Impoconsumo");
    f.hora = hora;
    return f;
}

// A payment row: `clase` is "ventas", "propinas" or "domicilio".
Fila Pago(const QString& clase, const QString& medio, double valor, const QString& hora = QStringLiteral("13:00:00"))
{
    Fila f;
    f.concepto = QStringLiteral("Caja Recibido");
    // The class is the tail of the product text, and the queries must take it back from there:
    // "Valor recibido ventas" comes out as "ventas" in the totals by means of payment.
    f.producto = QStringLiteral("Valor recibido ") + clase;
    f.detalle = medio;
    // Payments are stored with the opposite sign to sales. Callers give the positive amount, and
    // the queries are expected to hand it back positive.
    f.valor = -valor;
    f.hora = hora;
    return f;
}

// The regime and service percentage of a case, restored when it ends.
struct Regimen {
    // Sets the globals that the suggested service depends on, so it has to be built before the
    // invoice is read.
    Regimen(const QString& r, qint16 servicio)
    {
        gRegimen = r;
        gServicio = servicio;
    }
    // Runs even when a QCOMPARE fails, since that macro returns from the slot. It goes back to an
    // empty regime and 0 %, not to earlier values, so two of these should not be nested.
    ~Regimen()
    {
        gRegimen.clear();
        gServicio = 0;
    }
};

// Reads from the current row to the end, not from the first row. Callers position their recordset
// again, with MoveFirst or MoveLast, before they read single fields after this.
QStringList Columna(ado::Recordset rs, const QString& campo)
{
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Fields(campo).toString();
    return l;
}

}  // namespace

// Qt Test runs each private slot as a case, and a slot with a twin ending in _data runs once per
// row of that table. Each case builds its own TestDb and inserts the rows it needs, so no case
// relies on another having run.
class TestDao_ConGen : public QObject {
    Q_OBJECT

private slots:
    // An unknown number gives a bill that can still be read at index 0, not an error: each list
    // holds one blank element.
    void facturaDesconocidaVacia()
    {
        TestDb db;
        QString mesa;
        const TipoFactura f = Dao_ConGen().getFactura(999, mesa, QString());
        QCOMPARE(f.lineas.size(), 1);
        QCOMPARE(f.impuestos.size(), 1);
        QCOMPARE(f.pagos.size(), 1);
        QVERIFY(f.lineas[0].NombreProducto.isEmpty() && f.impuestos[0].Impuesto.isEmpty() && f.pagos[0].nom.isEmpty());
        QCOMPARE(f.valorCuenta, 0.0);
        QCOMPARE(f.porPagar, 0.0);
        QCOMPARE(f.valorDescuento, 0.0);
        QCOMPARE(f.porPagarRegistrado, 0.0);
        QCOMPARE(f.valorPropina, 0.0);
        // Nothing is due on an empty bill, so it counts as paid.
        QVERIFY(f.pagada);
        // The waiter gets the placeholder "NN", while the hour and the table stay empty.
        QCOMPARE(f.mesero, QStringLiteral("NN"));
        QCOMPARE(f.personas, qint16(0));
        QCOMPARE(f.minutosServicio, qint16(0));
        QCOMPARE(f.hora, QString());
        QCOMPARE(f.cliente.idTercero, 0);
        QCOMPARE(mesa, QString());
        // The number asked for is returned even though no row carries it.
        QCOMPARE(f.idFactura, 999);
    }

    // One invoice with every kind of row: lines summed per product, taxes as stored, the
    // discount row, a cash sale with change, a cash tip, a delivery charge, the recorded
    // total, guests, the waiter and the customer.
    void facturaCompleta()
    {
        TestDb db;
        db.exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, Nombre) VALUES (7, 'LUCIA MENDEZ')"));
        // Only this first row carries the guest count (detalle2) and the customer (tercero). The
        // query has to find both for the whole invoice although the other lines leave them empty.
        Fila a = Venta(QStringLiteral("SOPA"), 10000, 9259, 741, QStringLiteral("23:50:00"));
        a.detalle2 = QStringLiteral("3");
        a.tercero = QStringLiteral("7");
        Agregar(db, a);
        Agregar(db, Venta(QStringLiteral("SOPA"), 10000, 9259, 741));
        Agregar(db, Venta(QStringLiteral("JUGO"), 5000, 4630, 370));
        // A discount is stored as an expense with a positive value. It must not show up among the
        // product lines; it lowers the amount due instead: 25,000 - 2,000 = 23,000.
        Fila d;
        d.concepto = QStringLiteral("Compras y Gastos");
        d.producto = QStringLiteral("Descuentos en Ventas");
        d.valor = 2000;
        Agregar(db, d);
        Fila v = Pago(QStringLiteral("ventas"), QStringLiteral("Efectivo"), 23000, QStringLiteral("00:20:00"));
        // On a sales payment detalle1 holds the change given and detalle2 the total recorded when
        // the bill was paid. They come back as cambio and porPagarRegistrado.
        v.detalle1 = QStringLiteral("2000");
        v.detalle2 = QStringLiteral("23000");
        Agregar(db, v);
        Agregar(db, Pago(QStringLiteral("propinas"), QStringLiteral("Efectivo"), 2500, QStringLiteral("00:20:00")));
        Agregar(db, Pago(QStringLiteral("domicilio"), QStringLiteral("Efectivo"), 3000, QStringLiteral("00:20:00")));
        Regimen r(QStringLiteral("Comun"), 10);

        QString mesa;
        const TipoFactura f = Dao_ConGen().getFactura(101, mesa, QString());
        QCOMPARE(mesa, QStringLiteral("5"));
        // Index 0 is a blank element and products start at 1, so the two products make a size of
        // 3. Taxes and payments have no such blank once there are rows: they start at 0.
        QCOMPARE(f.lineas.size(), 3);
        QCOMPARE(f.lineas[1].NombreProducto, QStringLiteral("SOPA"));
        // Two SOPA rows of one unit each become one line: quantity 2, value 2 x 10,000 and tax 2 x
        // 741 = 1,482.
        QCOMPARE(f.lineas[1].cantidad, 2.0);
        QCOMPARE(f.lineas[1].valor, 20000.0);
        QCOMPARE(f.lineas[1].ImpVr, 1482.0);
        QCOMPARE(f.impuestos.size(), 1);
        // 9,259 + 9,259 + 4,630 = 23,148 of base and 741 + 741 + 370 = 1,852 of tax, together the
        // 25,000 of the bill. The discount does not reduce either figure.
        QCOMPARE(f.impuestos[0].Base, 23148.0);
        QCOMPARE(f.impuestos[0].Total, 1852.0);
        QCOMPARE(f.valorCuenta, 25000.0);
        QCOMPARE(f.valorDescuento, 2000.0);
        QCOMPARE(f.porPagar, 23000.0);
        QCOMPARE(f.porPagarRegistrado, 23000.0);
        QCOMPARE(f.pagos.size(), 3);
        // The leading space is part of the result: it is what remains of "Valor recibido ventas"
        // once the first two words are cut, followed by the means of payment.
        QCOMPARE(f.pagos[0].nom, QStringLiteral(" ventas Efectivo"));
        QCOMPARE(f.pagado, 23000.0);      // the sale's own payments
        QCOMPARE(f.propina, 2500.0);      // tips only, not the delivery charge
        QCOMPARE(f.cambio, 2000.0);
        // Cash counts what was handed over, so the change is added to the sale, the tip and the
        // delivery charge: 30,500 in all.
        QCOMPARE(f.efectivo, 23000.0 + 2500 + 3000 + 2000);
        QCOMPARE(f.personas, qint16(3));
        QCOMPARE(f.mesero, QStringLiteral("ANA"));
        // Both rows carry the same date, so the plain difference of the hours is -1,430 minutes. A
        // day of 1,440 has to be added to reach 30.
        QCOMPARE(f.minutosServicio, qint16(30));  // 23:50 to 00:20
        QCOMPARE(f.hora, QStringLiteral("00:20:00"));
        QCOMPARE(f.cliente.Nombre, QStringLiteral("LUCIA MENDEZ"));
        // The service is worked out on the taxable base under this regime; 10 % of the 25,000
        // total would have given 2,500.
        QCOMPARE(f.valorPropina, 2300.0);  // 10 % of 23,148 cut to hundreds
        QVERIFY(f.detalleCredito.isEmpty());
    }

    // Only the exact prefix "Credito", with a capital and no accent, marks a credit payment. The
    // whole text is then returned, prefix included; the other two spellings give an empty detail.
    void clienteCredito_data()
    {
        QTest::addColumn<QString>("medio");
        QTest::addColumn<QString>("cliente");
        QTest::newRow("credito") << "Credito LUCIA" << "Credito LUCIA";
        QTest::newRow("con tilde") << QStringLiteral("Crédito LUCIA") << "";
        QTest::newRow("minusculas") << "credito LUCIA" << "";
    }
    void clienteCredito()
    {
        QFETCH(QString, medio);
        QFETCH(QString, cliente);
        TestDb db;
        Agregar(db, Venta(QStringLiteral("SOPA"), 10000, 9259, 741));
        Agregar(db, Pago(QStringLiteral("ventas"), medio, 10000));
        QString mesa;
        QCOMPARE(Dao_ConGen().getFactura(101, mesa, QString()).detalleCredito, cliente);
    }

    // Given a date, every query keeps to it: taxes, recorded total and change included.
    void mismoNumeroDosFechas()
    {
        TestDb db;
        const QDate antes(2026, 2, 1);
        // The older invoice differs in product, hour, waiter, tax and amounts, so a query that
        // forgets the date shows it in at least one of the checks below.
        Fila viejo = Venta(QStringLiteral("CAFE"), 4000, 3704, 296, QStringLiteral("08:00:00"));
        viejo.fecha = antes;
        viejo.mesero = QStringLiteral("BETO");
        Agregar(db, viejo);
        Fila pv = Pago(QStringLiteral("ventas"), QStringLiteral("Efectivo"), 4000, QStringLiteral("08:10:00"));
        pv.fecha = antes;
        pv.detalle1 = QStringLiteral("6000");
        // A total that matches nothing else in the case. If the recorded total were read without
        // the date it could surface as 99,999 in place of 10,000.
        pv.detalle2 = QStringLiteral("99999");
        Agregar(db, pv);
        Agregar(db, Venta(QStringLiteral("SOPA"), 10000, 9259, 741));
        Fila p = Pago(QStringLiteral("ventas"), QStringLiteral("Efectivo"), 10000);
        p.detalle1 = QStringLiteral("500");
        p.detalle2 = QStringLiteral("10000");
        Agregar(db, p);

        QString mesa;
        const TipoFactura f = Dao_ConGen().getFactura(101, mesa, QStringLiteral("14/03/2026"));
        // The blank element and SOPA. A third element would mean that CAFE from February had been
        // let in.
        QCOMPARE(f.lineas.size(), 2);
        QCOMPARE(f.lineas[1].NombreProducto, QStringLiteral("SOPA"));
        QCOMPARE(f.impuestos[0].Base, 9259.0);
        QCOMPARE(f.porPagarRegistrado, 10000.0);
        QCOMPARE(f.cambio, 500.0);
        QCOMPARE(f.mesero, QStringLiteral("ANA"));
        QCOMPARE(f.fecha, QStringLiteral("14/03/2026"));

        // A date that cannot be read raises a type mismatch. Dropping the filter silently would
        // mix both invoices.
        QCOMPARE(errorOf([&] { Dao_ConGen().getFactura(101, mesa, QStringLiteral("no es fecha")); }),
                 int(vb::ErrTypeMismatch));
    }

    void servicioSugerido_data()
    {
        QTest::addColumn<QString>("regimen");
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QList<double>>("bases");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("servicio");
        // Under "Comun" the service is taken from the bases: 84,034 + 16,000 = 100,034, 10 % is
        // 10,003.4, cut to 10,000. Taking it from the total would give 11,900.
        QTest::newRow("comun, bases") << "Comun" << "5" << QList<double>{84034, 16000} << 119000.0 << 10000.0;
        // Under another regime the whole total counts: 10 % of 119,005 is 11,900.5, cut down to
        // 11,900.
        QTest::newRow("otro regimen") << "Simplificado" << "5" << QList<double>{84034} << 119005.0 << 11900.0;
        // Table 1005 carries no service, while 1000 and 2000 in the next rows do, so both limits
        // lie outside the range without service. A table with a name in place of a number is
        // charged as well.
        QTest::newRow("mostrador") << "Simplificado" << "1005" << QList<double>{84034} << 119000.0 << 0.0;
        QTest::newRow("mesa 1000") << "Simplificado" << "1000" << QList<double>{84034} << 119000.0 << 11900.0;
        QTest::newRow("domicilio 2000") << "Simplificado" << "2000" << QList<double>{84034} << 119000.0 << 11900.0;
        QTest::newRow("nombre") << "Simplificado" << "BARRA" << QList<double>{84034} << 119000.0 << 11900.0;
    }
    void servicioSugerido()
    {
        QFETCH(QString, regimen);
        QFETCH(QString, mesa);
        QFETCH(QList<double>, bases);
        QFETCH(double, total);
        QFETCH(double, servicio);
        TestDb db;
        Regimen r(regimen, 10);
        double resto = total;
        for (int i = 0; i < bases.size(); ++i) {
            // The last row takes whatever is left, so the values add up to the total whatever the
            // bases are. In the first case the rows are worth 84,034 and 119,000 - 84,034 =
            // 34,966.
            Fila f = Venta(QStringLiteral("P%1").arg(i), i + 1 == bases.size() ? resto : bases[i], bases[i], 0);
            // Each row gets its own tax name, so the bases end up in separate tax entries and the
            // service has to add over all of them.
            f.impx = QStringLiteral("IMP%1").arg(i);
            f.mesa = mesa;
            resto -= f.valor;
            Agregar(db, f);
        }
        QString m;
        QCOMPARE(Dao_ConGen().getFactura(101, m, QString()).valorPropina, servicio);
    }

    void relacionPorClase()
    {
        TestDb db;
        Regimen r(QStringLiteral("Comun"), 0);
        // The invoice numbers run against the order expected by table, so the two orders asked for
        // below cannot be confused.
        const QList<std::pair<QString, QString>> filas{{"30", "2012"}, {"31", "1005"}, {"32", "BARRA"}, {"33", "4"}};
        for (const auto& [n, mesa] : filas) {
            Fila f = Venta(QStringLiteral("SOPA"), 108, 100, 8);
            f.factura = n;
            f.mesa = mesa;
            Agregar(db, f);
        }
        // Both dates are passed as variables because the call rewrites them: the first comes back
        // as yyyy/MM/dd, and an empty second one becomes a copy of the first.
        QString f1 = QStringLiteral("14/03/2026"), f2;
        ado::Recordset rs = Dao_ConGen().RelacionFaturas(f1, true, f2);
        QCOMPARE(f1, QStringLiteral("2026/03/14"));
        QCOMPARE(f2, f1);
        // With true the table decides the order: the named table and table 4 first, then 1005,
        // then 2012. With false, further down, the invoices simply follow their number.
        QCOMPARE(Columna(rs, QStringLiteral("IDFACTURA")), (QStringList{"32", "33", "31", "30"}));
        rs.MoveFirst();
        QCOMPARE(rs.Value(QStringLiteral("TOTAL")).toDouble(), 108.0);  // a number, not grouped text
        QCOMPARE(rs.Value(QStringLiteral("BASE")).toDouble(), 100.0);
        // The first date goes in here already rewritten as yyyy/MM/dd, so that form has to be
        // accepted as well as dd/MM/yyyy.
        QCOMPARE(Columna(Dao_ConGen().RelacionFaturas(f1, false, f2), QStringLiteral("IDFACTURA")),
                 (QStringList{"30", "31", "32", "33"}));
    }

    // The customer of a past invoice: every row of the number on that date, queued for the
    // server; a failure half-way leaves neither the change nor the queue.
    void clienteFacturaConCola()
    {
        Dia dia;
        TestDb db;
        Agregar(db, Venta(QStringLiteral("SOPA"), 10000, 9259, 741));
        Agregar(db, Pago(QStringLiteral("ventas"), QStringLiteral("Efectivo"), 10000));
        // The same number on another date. It must keep its empty customer, which is why the
        // counts below are 2 and not 3.
        Fila otra = Venta(QStringLiteral("SOPA"), 10000, 9259, 741);
        otra.fecha = QDate(2026, 2, 1);
        Agregar(db, otra);

        // The result is the number of ledger rows changed: the sale and its payment. Each of them
        // also leaves one row in the outbox.
        QCOMPARE(Dao_ConGen().setClienteFactura(7, 101, QStringLiteral("14/03/2026")), 2);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CONGEN WHERE Tercero = '7'")), 2);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 24")), 2);
        QCOMPARE(Dao_ConGen().IdCLienteFactura(101), 7);

        // From here on every insert into the outbox aborts. The second call can therefore only
        // fail while it queues, and the rows it set to customer 9 have to be rolled back.
        db.exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON COMUNICACIONES BEGIN SELECT RAISE(ABORT, 'x'); END"));
        QVERIFY(errorOf([] { Dao_ConGen().setClienteFactura(9, 101, QStringLiteral("14/03/2026")); }) != 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CONGEN WHERE Tercero = '9'")), 0);
        // Still the two rows queued by the first call: the failed one added none.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 24")), 2);
    }

    void fechaCuenta()
    {
        TestDb db;
        Dao_ConGen c;
        // Number 0 and a number without rows both answer the fixed date 01/01/2000, so callers get
        // a date in either case.
        QCOMPARE(c.getFechaCuenta(0).toString(), QStringLiteral("01/01/2000"));
        QCOMPARE(c.getFechaCuenta(55).toString(), QStringLiteral("01/01/2000"));
        Agregar(db, Venta(QStringLiteral("SOPA"), 1, 1, 0));
        QCOMPARE(c.getFechaCuenta(101).toDate(), kAyer);
    }

    // Waiter A sells 20,000 in BAR on one day, B 30,000 with no line on the next, both
    // under one number; a tip of 5,000 is shared 2,000 / 3,000. An invoice whose sales add
    // to 0 shares nothing. No work table is left behind.
    void repartoPropinas()
    {
        TestDb db;
        // The shares follow each waiter's part of the invoice's sales: 5,000 x 20,000 / 50,000 =
        // 2,000 for A and 5,000 x 30,000 / 50,000 = 3,000 for B. The sales of both days must be
        // joined under the one number to reach 50,000.
        Fila a = Venta(QStringLiteral("CERVEZA"), 20000, 0, 0);
        a.mesero = QStringLiteral("A");
        // The product line becomes a column of the result with this name. Sales without a line, as
        // those of B, go to the column OTROS.
        a.codigoC = QStringLiteral("BAR");
        Agregar(db, a);
        Fila b = Venta(QStringLiteral("SOPA"), 30000, 0, 0);
        b.mesero = QStringLiteral("B");
        b.fecha = kAyer.addDays(1);
        Agregar(db, b);
        Agregar(db, Pago(QStringLiteral("propinas"), QStringLiteral("Efectivo"), 5000));
        // Sales of 0 would make the share a division by zero. Waiter C must be missing from the
        // result, not listed with an empty or wrong amount.
        Fila cero = Venta(QStringLiteral("SOPA"), 0, 0, 0);
        cero.factura = QStringLiteral("102");
        cero.mesero = QStringLiteral("C");
        Agregar(db, cero);
        Fila pc = Pago(QStringLiteral("propinas"), QStringLiteral("Efectivo"), 1000);
        pc.factura = QStringLiteral("102");
        Agregar(db, pc);

        ado::Recordset rs = Dao_ConGen().getPropinasMeseroRs(kAyer, kAyer.addDays(1));
        QCOMPARE(Columna(rs, QStringLiteral("MESERO")), (QStringList{"A", "B"}));
        rs.MoveFirst();
        QCOMPARE(vb::CDbl(rs.Value(QStringLiteral("BAR"))), 2000.0);
        // A waiter who sold nothing in a column has a null there, not a 0, so readers have to
        // allow for it.
        QVERIFY(rs.Fields(QStringLiteral("OTROS")).IsNull());
        QCOMPARE(vb::CDbl(rs.Value(QStringLiteral("TOTAL PROPINA"))), 2000.0);
        rs.MoveNext();
        QCOMPARE(vb::CDbl(rs.Value(QStringLiteral("OTROS"))), 3000.0);
        // The work tables are gone: each can be made anew (one left behind refuses its name).
        for (const QString& t : {QStringLiteral("AUX"), QStringLiteral("AUX2"), QStringLiteral("AUX3")}) {
            // errorOf gives 0 when the statement raises nothing, which here means that the name
            // was free.
            QCOMPARE(errorOf([&] { Conexion().Ejecutar(QStringLiteral("CREATE TEMP TABLE %1 (x INTEGER)").arg(t)); }),
                     0);
            Conexion().Ejecutar(QStringLiteral("DROP TABLE %1").arg(t));
        }
    }

    void totalesPorEspecie()
    {
        TestDb db;
        auto fila = [&](const QString& concepto, const QString& producto, const QString& especie, double valor,
                        const QString& hora) {
            Fila f;
            f.concepto = concepto;
            f.producto = producto;
            f.especie = especie;
            f.valor = valor;
            f.hora = hora;
            Agregar(db, f);
        };
        // Sits exactly on the hour asked for below and must stay out, because only later rows
        // count. Compared as plain text, "14:30:00" comes after "14:30" and the total would be
        // 3,000 instead of 2,000.
        fila(QStringLiteral("Pago Proveedores"), QStringLiteral("X"), QStringLiteral("Efectivo"), 1000, QStringLiteral("14:30:00"));
        fila(QStringLiteral("Pago Proveedores"), QStringLiteral("X"), QStringLiteral("Efectivo"), 2000, QStringLiteral("14:31:00"));
        fila(QStringLiteral("Pago Proveedores"), QStringLiteral("X"), QStringLiteral("Tarjeta"), 4000, QStringLiteral("09:00:00"));
        fila(QStringLiteral("Compras y Gastos"), QStringLiteral("Descuentos en Ventas"), QStringLiteral("Efectivo"), 700,
             QStringLiteral("10:00:00"));
        fila(QStringLiteral("Compras y Gastos"), QStringLiteral("PAPA"), QStringLiteral("Crédito"), 9000, QStringLiteral("10:00:00"));

        const QString d = QStringLiteral("14/03/2026");
        Dao_ConGen c;
        const auto tarde = c.getPagoProveedoresEspecie(d, d, QStringLiteral("14:30"));
        QCOMPARE(tarde.Efectivo, 2000.0);
        QCOMPARE(tarde.Tarjeta, 0.0);
        // Without an hour the whole day counts, so the card payment of 09:00 appears.
        QCOMPARE(c.getPagoProveedoresEspecie(d, d, QString()).Tarjeta, 4000.0);
        // Discounts share their concept with purchases and are told apart by the product text.
        // PAPA, with the same concept, must not be added here.
        const auto desc = c.getDescuentosEspecie(d, d);
        QCOMPARE(desc.Efectivo, 700.0);
        QCOMPARE(desc.Tarjeta, 0.0);
        QCOMPARE(c.getComprasGastosEspecie(d, d).Credito, 9000.0);
        // A bad date never fails these totals.
        QCOMPARE(c.getComprasGastosEspecie(QStringLiteral("x"), d).Credito, 0.0);
    }

    void recaudoPorMedio()
    {
        TestDb db;
        Agregar(db, Pago(QStringLiteral("ventas"), QStringLiteral("Tarjeta"), 5000));
        Agregar(db, Pago(QStringLiteral("ventas"), QStringLiteral("Tarjeta"), 3000));
        // With no means of payment in detalle the row is classed by its Especie column. The two
        // card rows show the opposite priority: their Especie is "Efectivo" by default, yet they
        // are totalled as "Tarjeta".
        Fila sinDetalle = Pago(QStringLiteral("propinas"), QString(), 700);
        sinDetalle.especie = QStringLiteral("Efectivo");
        Agregar(db, sinDetalle);
        const QList<TipoComanda> l =
            Dao_ConGen().getRecaudoMedioPago(QStringLiteral("14/03/2026"), QStringLiteral("14/03/2026"));
        // One element for each class and means of payment, with no blank element in front. The
        // card rows add up to 5,000 + 3,000 = 8,000 and come back positive.
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].NombreProducto, QStringLiteral("ventas"));
        QCOMPARE(l[0].especie, QStringLiteral("Tarjeta"));
        QCOMPARE(l[0].valor, 8000.0);
        QCOMPARE(l[1].NombreProducto, QStringLiteral("propinas"));
        QCOMPARE(l[1].especie, QStringLiteral("Efectivo"));
    }

    // A month's sales payments with their invoice's tax and taxed amount: a sale line
    // without a taxable base still adds its tax to both, on either engine.
    void pagosVentasMesConLineaSinBase()
    {
        TestDb db;
        Agregar(db, Venta(QStringLiteral("SOPA"), 10000, 9259, 741));
        Fila sinBase = Venta(QStringLiteral("JUGO"), 5000, 0, 370);
        // Replaces the 0 that Venta stored with no value at all. In SQL a null plus 370 is null,
        // so the sum would lose this line's tax if the missing base were not taken as 0.
        sinBase.bimp = QVariant();
        Agregar(db, sinBase);
        Fila otroDia = Venta(QStringLiteral("SOPA"), 10000, 9259, 741);  // the same number, another day
        otroDia.fecha = kAyer.addDays(-1);
        Agregar(db, otroDia);
        Agregar(db, Pago(QStringLiteral("ventas"), QStringLiteral("Efectivo"), 15000));
        ado::Recordset rs = Dao_ConGen().getPagosVentasMes(2026, 3);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Fields(QStringLiteral("idfactura")).toString(), QStringLiteral("101"));
        // 741 + 370. The invoice of the day before has the same number and falls in the same
        // month; joined by number alone it would add another 741.
        QCOMPARE(rs.Fields(QStringLiteral("Impuesto")).Value().toDouble(), 1111.0);
        QCOMPARE(rs.Fields(QStringLiteral("Gravado")).Value().toDouble(), 9259.0 + 741 + 370);
        // One payment gives one row, however many sale lines its invoice has.
        rs.MoveNext();
        QVERIFY(rs.Eof());
    }

    void facturasDiaYCreditos()
    {
        TestDb db;
        db.exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, Nombre) VALUES (7, 'LUCIA MENDEZ')"));
        Fila a = Venta(QStringLiteral("SOPA"), 10000, 9259, 741);
        a.tercero = QStringLiteral("7");
        Agregar(db, a);
        Fila b = Venta(QStringLiteral("JUGO"), 5000, 4630, 370);
        b.factura = QStringLiteral("9");
        Agregar(db, b);
        QString f1 = QStringLiteral("14/03/2026"), f2;
        ado::Recordset rs = Dao_ConGen().FacturasDia(f1, f2);
        QCOMPARE(f2, QStringLiteral("2026/03/14"));
        // Ordered as numbers: compared as text, "101" would come before "9".
        QCOMPARE(Columna(rs, QStringLiteral("id")), (QStringList{"9", "101"}));
        rs.MoveLast();
        QCOMPARE(rs.Fields(QStringLiteral("Nombre")).toString(), QStringLiteral("LUCIA MENDEZ"));

        db.exec(QStringLiteral("INSERT INTO PW (Nombre, acceso, idTercero) VALUES ('PEDRO', 'CLIENTE', 12)"));
        // The pending account row holds only the name PEDRO. The customer number 12 and the access
        // come from the PW row with that name.
        db.exec(QStringLiteral("INSERT INTO CXPG (Nombre, IdFactura, Fecha, Estado) VALUES ('PEDRO', '101', ?, 'Pendiente')"),
                {kAyer});
        QString c1 = QStringLiteral("2026/03/14"), c2;
        ado::Recordset cr = Dao_ConGen().ListaFacturasCredito(c1, c2);
        QVERIFY(!cr.Eof());
        QCOMPARE(cr.Fields(QStringLiteral("IdTercero")).toLong(), 12);
        QCOMPARE(cr.Fields(QStringLiteral("ACCESO")).toString(), QStringLiteral("CLIENTE"));
        // Needs to be a variable, as the call takes dates it can rewrite. Day 32 of month 13 must
        // raise a type mismatch and not roll over to another date.
        QString mala = QStringLiteral("32/13/2026");
        QCOMPARE(errorOf([&] { Dao_ConGen().FacturasDia(mala, c2); }), int(vb::ErrTypeMismatch));
    }

    // The list groups and filters as the ledger's texts compare, without case, on either
    // engine: lines of one invoice whose table, kind or concept differ only in case make one
    // row with the sums of them all, a courtesy is listed by its kind in any case, and the
    // customer is found by number. A line without a taxable base is left out on both.
    void facturasDiaSinDistinguirMayusculas()
    {
        TestDb db;
        db.exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, Nombre, IdDocumento) VALUES (7, 'LUCIA MENDEZ', '52111')"));
        Fila a = Venta(QStringLiteral("SOPA"), 10000, 9259, 741);
        a.mesa = QStringLiteral("Barra");
        a.tercero = QStringLiteral("7");
        Agregar(db, a);
        Fila b = Venta(QStringLiteral("JUGO"), 5000, 4630, 370, QStringLiteral("12:30:00"));
        b.mesa = QStringLiteral("BARRA");
        b.especie = QStringLiteral("EFECTIVO");
        b.concepto = QStringLiteral("VENTAS");
        b.tercero = QStringLiteral("7");
        Agregar(db, b);
        // Copied from the first sale, so only the concept sets it apart. Its base is 0 and not
        // null, which makes sure it is left out for its concept; counted in, its -15,000 would
        // bring the total to 0.
        Fila pago = a;  // the payment is not a sale line
        pago.concepto = QStringLiteral("Caja Recibido");
        pago.valor = -15000;
        pago.bimp = 0;
        pago.impvr = 0;
        Agregar(db, pago);
        Fila cortesia = Venta(QStringLiteral("POSTRE"), 3000, 2778, 222);
        cortesia.factura = QStringLiteral("102");
        cortesia.concepto = QStringLiteral("Cortesia");
        cortesia.especie = QStringLiteral("cortesia");
        Agregar(db, cortesia);
        // Number 0 is not an invoice, so this sale must not be listed even though its date and its
        // base are in order.
        Fila cero = Venta(QStringLiteral("CAFE"), 2000, 1852, 148);
        cero.factura = QStringLiteral("0");
        Agregar(db, cero);
        Fila sinBase = Venta(QStringLiteral("CAFE"), 2000, 1852, 148);  // no taxable base: not listed
        sinBase.factura = QStringLiteral("103");
        sinBase.bimp = QVariant();
        Agregar(db, sinBase);
        Fila otroDia = Venta(QStringLiteral("CAFE"), 2000, 1852, 148);
        otroDia.factura = QStringLiteral("99");
        otroDia.fecha = kAyer.addDays(-1);
        Agregar(db, otroDia);
        // Only the letters A to Z fold, as a file's texts without case compare: tables "Ñ" and
        // "ñ" are two rows on either engine.
        Fila enie = Venta(QStringLiteral("TE"), 1000, 926, 74);
        enie.factura = QStringLiteral("104");
        enie.mesa = QStringLiteral("Ñ");
        Agregar(db, enie);
        enie.mesa = QStringLiteral("ñ");
        Agregar(db, enie);

        QString f1 = QStringLiteral("14/03/2026"), f2 = QStringLiteral("14/03/2026");
        ado::Recordset rs = Dao_ConGen().FacturasDia(f1, f2);
        // 101, 102 and twice 104. Invoices 0, 103 and 99 are out for their number, their missing
        // base and their date.
        QCOMPARE(rs.RecordCount(), 4);
        QCOMPARE(rs.Fields(QStringLiteral("id")).toString(), QStringLiteral("101"));
        // The group may keep either spelling of its lines, so the text is folded before it is
        // compared.
        QCOMPARE(rs.Fields(QStringLiteral("Mesa")).toString().toLower(), QStringLiteral("barra"));
        QCOMPARE(rs.Fields(QStringLiteral("Especie")).toString().toLower(), QStringLiteral("efectivo"));
        // This list gives amounts as currency text, not as numbers. Both lines are in: 10,000 +
        // 5,000 in total, 9,259 + 4,630 = 13,889 before tax and 741 + 370 = 1,111 of tax.
        QCOMPARE(rs.Fields(QStringLiteral("Total")).toString(), QStringLiteral("$ 15.000,00"));
        QCOMPARE(rs.Fields(QStringLiteral("SubTotal")).toString(), QStringLiteral("$ 13.889,00"));
        QCOMPARE(rs.Fields(QStringLiteral("Impuesto")).toString(), QStringLiteral("$ 1.111,00"));
        // The later of the two hours, 12:00 and 12:30, stands for the invoice.
        QCOMPARE(rs.Fields(QStringLiteral("Hrs")).toString(), QStringLiteral("12:30:00"));
        QCOMPARE(rs.Fields(QStringLiteral("Nombre")).toString(), QStringLiteral("LUCIA MENDEZ"));
        QCOMPARE(rs.Fields(QStringLiteral("Documento")).toString(), QStringLiteral("52111"));
        rs.MoveNext();
        QCOMPARE(rs.Fields(QStringLiteral("id")).toString(), QStringLiteral("102"));
        QCOMPARE(rs.Fields(QStringLiteral("Especie")).toString(), QStringLiteral("cortesia"));
        QCOMPARE(rs.Fields(QStringLiteral("Total")).toString(), QStringLiteral("$ 3.000,00"));
        // The courtesy has no customer, and the invoice is still listed, with a null name.
        QVERIFY(rs.Fields(QStringLiteral("Nombre")).IsNull());
        QStringList mesas;
        for (rs.MoveNext(); !rs.Eof(); rs.MoveNext()) {
            QCOMPARE(rs.Fields(QStringLiteral("id")).toString(), QStringLiteral("104"));
            QCOMPARE(rs.Fields(QStringLiteral("Total")).toString(), QStringLiteral("$ 1.000,00"));
            mesas << rs.Fields(QStringLiteral("Mesa")).toString();
        }
        // The two rows share number, date and hour, so their order is not fixed. Sorting puts "Ñ"
        // before "ñ" by character code.
        mesas.sort();
        QCOMPARE(mesas, (QStringList{QStringLiteral("Ñ"), QStringLiteral("ñ")}));
    }

    void facturaCompra()
    {
        TestDb db;
        Fila f;
        f.concepto = QStringLiteral("Compras y Gastos");
        f.factura = QStringLiteral("F-77");
        f.producto = QStringLiteral("PAPA");
        f.cantidad = 3;
        f.valor = 11900;
        f.impvr = 1900;
        f.impx = QStringLiteral("IVA");
        f.tercero = QStringLiteral("40");
        f.especie = QStringLiteral("Crédito");
        Agregar(db, f);
        const TipoFacturaCompra c = Dao_ConGen().getFacturaCompra(QStringLiteral("F-77"), 40);
        QCOMPARE(c.Lineas.size(), 2);
        // The purchase row has no base of its own, so it is derived: 11,900 - 1,900 = 10,000. The
        // line is at index 1, after the blank element.
        QCOMPARE(c.Lineas[1].Base, 10000.0);
        QCOMPARE(c.Lineas[1].ImpVr, 1900.0);
        QCOMPARE(c.Pagos[0].nom, QStringLiteral("Crédito"));
        QCOMPARE(c.Impuestos[0].Impuesto, QStringLiteral("IVA"));
        QCOMPARE(c.Impuestos[0].Iva, 2.0);  // settings row "Impuesto2"
        // The same number for another supplier finds nothing, and only the blank element is left.
        QCOMPARE(Dao_ConGen().getFacturaCompra(QStringLiteral("F-77"), 41).Lineas.size(), 1);
    }

    // A supplier's invoice number is found as the ledger's column compares it: ASCII letters
    // without case on both engines; other letters without case on the server only (a file
    // folds ASCII alone); a different number never.
    void facturaCompraPorNumero_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<bool>("archivo");
        QTest::addColumn<bool>("servidor");
        QTest::newRow("mismo") << "FE-9" << "FE-9" << true << true;
        QTest::newRow("ascii") << "fe-9" << "FE-9" << true << true;
        QTest::newRow("eñe") << "ÑA-9" << "ña-9" << false << true;
        // "FE-9" is the beginning of "FE-90", so a match by prefix would show up here.
        QTest::newRow("otro") << "FE-9" << "FE-90" << false << false;
    }
    void facturaCompraPorNumero()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, buscado);
        QFETCH(bool, archivo);
        QFETCH(bool, servidor);
        TestDb db;
        Fila compra;
        compra.concepto = QStringLiteral("Compras y Gastos");
        compra.factura = guardado;
        compra.valor = 5000;
        compra.tercero = QStringLiteral("40");
        compra.especie = QStringLiteral("Crédito");
        Agregar(db, compra);
        // A sale under the same number as the purchase. Marking the invoice for printing must
        // leave it alone, which is why the last count is 1 and not 2.
        Fila venta;
        venta.factura = guardado;
        Agregar(db, venta);
        // One expectation for all four ways to look up the number, so they have to agree with one
        // another on whichever engine is in use.
        const bool halla = TestDb::EnServidor() ? servidor : archivo;

        QCOMPARE(Dao_ConGen().getFacturaCompra(buscado, 40).Lineas.size(), halla ? 2 : 1);
        QCOMPARE(GrabacionCompra::FacturaRegistrada(buscado, 40), halla);
        FlexGridReport grid;
        Dao_ConGen().CuentaProveedor(buscado, 40, grid);
        QCOMPARE(grid.rows() == 2, halla);  // titles and the line, or nothing to show
        Dao_ConGen().MarcarFactura(buscado);
        QCOMPARE(db.conn().Consultar(QStringLiteral("SELECT COUNT(*) FROM CONGEN WHERE Detalle = 'Imprimir'"))
                     .Fields(0)
                     .toLong(),
                 halla ? 1 : 0);
    }

    // A supplier's credit invoice: its ledger lines of that supplier, the open day's lines,
    // the pending account rows and a balance exact to the cent on amounts that a
    // single-precision sum would round to whole pesos.
    void cuentaProveedor()
    {
        TestDb db;
        Fila f;
        f.concepto = QStringLiteral("Compras y Gastos");
        f.factura = QStringLiteral("F-9");
        f.tercero = QStringLiteral("40");
        f.especie = QStringLiteral("Crédito");
        f.mesero = QStringLiteral("ADMIN");
        f.producto = QStringLiteral("PAPA");
        f.cantidad = 3;
        f.valor = 12000;
        Agregar(db, f);
        Fila otro = f;  // another supplier's invoice with the same number
        otro.producto = QStringLiteral("ARROZ");
        otro.tercero = QStringLiteral("41");
        Agregar(db, otro);
        Fila contado = f;  // paid in cash: not part of the account
        contado.producto = QStringLiteral("SAL");
        contado.especie = QStringLiteral("Efectivo");
        Agregar(db, contado);
        // A line of the open day for the same invoice. The account has to join it to the ledger's
        // own lines.
        cierre::caja(db, QStringLiteral("Compras y Gastos"), QStringLiteral("TOMATE"), QStringLiteral("Crédito"), 5000,
                     QStringLiteral("F-9"));
        // The amounts are passed negative, as the pending account stores them, and the grid has to
        // show them positive.
        const auto pendiente = [&](qint32 tercero, double valor, const QString& estado, const QString& concepto) {
            db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, IdFactura, Valor, Fecha, Estado, Concepto) "
                                   "VALUES (?, 'F-9', ?, ?, ?, ?)"),
                    {tercero, valor, kAyer, estado, concepto});
        };

        FlexGridReport grid;
        Dao_ConGen().CuentaProveedor(QStringLiteral("F-9"), 40, grid);
        QCOMPARE(grid.rows(), 3);  // titles, PAPA, TOMATE: no account rows yet
        // The order between the ledger line and the open day's line is not fixed, so the names are
        // sorted before the comparison.
        QStringList productos{grid.TextMatrix(1, 2), grid.TextMatrix(2, 2)};
        productos.sort();
        QCOMPARE(productos, (QStringList{QStringLiteral("PAPA"), QStringLiteral("TOMATE")}));
        QCOMPARE(grid.TextMatrix(0, 4), QStringLiteral("RESPONSABLE"));
        const int anchos[] = {1200, 1000, 3500, 1200, 2500};
        for (int c = 0; c < 5; ++c) QCOMPARE(grid.ColWidth(c), anchos[c]);

        pendiente(40, -12345678.91, QStringLiteral("Pendiente"), QStringLiteral("Compras y Gastos"));
        pendiente(40, -4444444.45, QStringLiteral("Pendiente"), QStringLiteral("Abono compra "));
        // Already cancelled, so it must not appear or count in the balance. The next row is
        // pending but belongs to supplier 41, and stays out too.
        pendiente(40, -999, QStringLiteral("Cancelado"), QStringLiteral("Compras y Gastos"));
        pendiente(41, -777, QStringLiteral("Pendiente"), QStringLiteral("Compras y Gastos"));
        Dao_ConGen().CuentaProveedor(QStringLiteral("F-9"), 40, grid);
        // Titles, PAPA, TOMATE, a blank separator at row 3, the two pending rows and the balance
        // at row 6.
        QCOMPARE(grid.rows(), 7);
        QCOMPARE(grid.TextMatrix(3, 0).trimmed(), QString());
        QCOMPARE(grid.TextMatrix(4, 2), QStringLiteral("Compras y Gastos"));
        QCOMPARE(grid.TextMatrix(4, 3), vb::Format(12345678.91, QStringLiteral("Currency")));
        QVERIFY(!grid.TextMatrix(4, 0).isEmpty());
        QCOMPARE(grid.TextMatrix(5, 2), QStringLiteral("Abono compra "));
        QCOMPARE(grid.TextMatrix(6, 2), QStringLiteral("Saldo"));
        QCOMPARE(grid.TextMatrix(6, 3), vb::Format(16790123.36, QStringLiteral("Currency")));
        // Checks that the amounts are large enough to tell the two sums apart. In single precision
        // they become 12,345,679 and 4,444,444.5, and their sum is rounded to 16,790,124 instead
        // of 16,790,123.36.
        QVERIFY(grid.TextMatrix(6, 3) != vb::Format(double(float(12345678.91f) + float(4444444.45f)),
                                                    QStringLiteral("Currency")));

        // A number with no credit lines empties what the grid showed.
        Dao_ConGen().CuentaProveedor(QStringLiteral("F-10"), 40, grid);
        // The same grid is used again on purpose: the seven rows of the earlier call must be gone.
        // At most a title row may remain.
        QVERIFY(grid.rows() <= 1);
    }
};

TEBRIN_TEST(TestDao_ConGen)
#include "tst_Dao_ConGen.moc"
