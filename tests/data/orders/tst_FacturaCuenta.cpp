// The bill record of an open table and of a paid invoice: lines (grouped or not), the
// amounts paid, tips and change, the tip due by kind of account, the discount booked
// or given, the invoice number of an open table.

#include "FilasComandas.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "data/purchasing/ServiciosCompras.h"

#include <QtTest>

namespace {

// The one catalogue product of these tests. A line gets its category from here, so code 99, which
// is not inserted, comes back without one.
void Productos(TestDb& db)
{
    InsertarFila(db, QStringLiteral("PRODUCTOS"), {{QStringLiteral("CodigoAB"), QStringLiteral("10")},
                                                   {QStringLiteral("NombreProducto"), QStringLiteral("Bandeja")},
                                                   {QStringLiteral("Categoria"), QStringLiteral("COCINA")}});
}

// Adds a sold line of product 10. The code and name overwrite whatever the caller passed, while
// the waiter defaults to ANA only when none is given. The map is taken by value, so the caller's
// copy is not changed.
void Vendida(TestDb& db, const QString& mesa, double valor, QVariantMap extra = {})
{
    extra.insert(QStringLiteral("CodigoAB"), QStringLiteral("10"));
    extra.insert(QStringLiteral("NombreProducto"), QStringLiteral("Bandeja"));
    if (!extra.contains(QStringLiteral("Mesero")))
        extra.insert(QStringLiteral("Mesero"), QStringLiteral("ANA"));
    Linea(db, mesa, valor, extra);
}

// Adds a closed till row for table 4 at 21:40. The amount is stored negative, so callers pass it
// positive. For a sales payment, detalle is the means of payment and detalle1 the change given
// back.
void Recibido(TestDb& db, const QString& nombre, double valor, qint32 factura, const QString& detalle,
              const QString& detalle1 = {}, const QString& detalle2 = {})
{
    InsertarFila(db, QStringLiteral("COMANDAS"), {{QStringLiteral("IdMesa"), QStringLiteral("4")}, {QStringLiteral("NombreProducto"), nombre},
                                                  {QStringLiteral("Valor"), -valor}, {QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")},
                                                  {QStringLiteral("Estado"), QStringLiteral("Cancelado")}, {QStringLiteral("IdFactura"), factura},
                                                  {QStringLiteral("Detalle"), detalle}, {QStringLiteral("Detalle1"), detalle1},
                                                  {QStringLiteral("Detalle2"), detalle2}, {QStringLiteral("Hora"), QStringLiteral("21:40:00")}});
}

// Loads a bill either by table (number 0) or by invoice (empty table). getDatosFactura can write
// the number back to its caller; here it goes to a local copy and is lost, so
// descuentoYNumeroDeMesa calls the DAO directly. The last argument is the discount being granted.
TipoFactura Cargar(qint32 n, const QString& mesa, double d = 0)
{
    QString t = mesa;
    return DAO_Comandas().getDatosFactura(n, t, d);
}

}  // namespace

class TestFacturaCuenta : public QObject {
    Q_OBJECT

private slots:
    void init() { ServiciosCompras::RegistrarServiciosCaja(); }
    // These globals steer how a bill is worked out and outlive each test. Left at 10, for example,
    // gServicio would put a tip on the bills of later tests. It also runs after each data row of
    // propinaDebida.
    void cleanup()
    {
        gAgruparProductosCuenta = false;
        gNumeracionCuentasAbiertas = false;
        gFacturacionDecimales = false;
        gServicio = 0;
        gRegimen.clear();
        gValorDomicilio = 0;
    }

    void mesaSinCuenta()
    {
        TestDb db;
        // Taken before the load, so the bill's hour cannot be earlier. Both are fixed-width
        // HH:mm:ss, which lets text comparison order them as times.
        const QString antes = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        const TipoFactura f = Cargar(0, QStringLiteral("4"));
        QCOMPARE(f.idmesa, QStringLiteral("4"));
        // Even with nothing ordered the line list holds one blank entry at index 0; real lines
        // start at 1. Taxes and payments also come with one entry.
        QCOMPARE(f.lineas.size(), 1);
        QVERIFY(!f.pagada);
        QCOMPARE(f.valorCuenta + f.porPagar + f.valorPropina, 0.0);
        QCOMPARE(f.mesero, QStringLiteral("NN"));
        QVERIFY(f.hora >= antes);
        // The date is the business date, not necessarily today's.
        QCOMPARE(f.fecha, DAO_Comandas::FechaNegocio().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(f.tipoMesa, 1);
        QCOMPARE(f.impuestos.size(), 1);
        QCOMPARE(f.pagos.size(), 1);
    }

    void lineasAgrupadasOSueltas()
    {
        TestDb db;
        Productos(db);
        Vendida(db, QStringLiteral("4"), 10000, {{QStringLiteral("Detalle1"), QStringLiteral("500")}, {QStringLiteral("Detalle"), QStringLiteral("sin sal")}});
        Vendida(db, QStringLiteral("4"), 10000, {{QStringLiteral("Detalle2"), QStringLiteral("3")}});
        Vendida(db, QStringLiteral("4"), 10000, {{QStringLiteral("Mesero"), QStringLiteral("LUIS")}});
        Vendida(db, QStringLiteral("4"), 0);  // courtesy: not on the open bill
        // No longer in the catalogue: still on the bill, at its own value, without category.
        Linea(db, QStringLiteral("4"), 3000, {{QStringLiteral("CodigoAB"), QStringLiteral("99")}});

        // Four lines with a value plus the blank entry make 5; the courtesy line at 0 is left out.
        TipoFactura f = Cargar(0, QStringLiteral("4"));
        QCOMPARE(f.lineas.size(), 5);
        // Detalle1 of a sold line is its discount, kept as text; a line without one reads "0".
        QCOMPARE(f.lineas[1].descuento, QStringLiteral("500"));
        QCOMPARE(f.lineas[1].detalle, QStringLiteral("sin sal"));
        QCOMPARE(f.lineas[1].CodigoAB, 10);
        QCOMPARE(f.lineas[1].CategoriaLinea, QStringLiteral("COCINA"));
        QCOMPARE(f.lineas[2].descuento, QStringLiteral("0"));
        QCOMPARE(f.lineas[4].CodigoAB, 99);
        QCOMPARE(f.lineas[4].valor, 3000.0);
        QCOMPARE(f.lineas[4].CategoriaLinea, QString());
        // 3 x 10000 + 3000: the discount of 500 noted on the first line is not taken off this
        // total.
        QCOMPARE(f.valorCuenta, 33000.0);
        // The number of people comes from the Detalle2 of the second line, the only one that sets
        // it.
        QCOMPARE(f.personas, qint16(3));
        // LUIS has 10000 against 20000 for ANA.
        QCOMPARE(f.mesero, QStringLiteral("LUIS"));  // the smaller total

        gAgruparProductosCuenta = true;
        f = Cargar(0, QStringLiteral("4"));
        // Blank entry, the three Bandeja lines as one, and product 99. Differences in note,
        // discount or waiter do not keep lines of a product apart.
        QCOMPARE(f.lineas.size(), 3);
        QCOMPARE(f.lineas[2].valor, 3000.0);
        // Sold quantities are stored negative, one unit per line here, so three lines add up to
        // -3. The courtesy line would have made it -4.
        QCOMPARE(f.lineas[1].cantidad, -3.0);
        QCOMPARE(f.lineas[1].valor, 30000.0);
        // The 500 of a single line is not carried over to the grouped one.
        QCOMPARE(f.lineas[1].descuento, QStringLiteral("0"));
        QCOMPARE(f.lineas[1].Mesero, QStringLiteral("LUIS"));
    }

    void facturaPagada()
    {
        TestDb db;
        Productos(db);
        Vendida(db, QStringLiteral("4"), 50000, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")}, {QStringLiteral("IdFactura"), 20},
                                                 {QStringLiteral("Hora"), QStringLiteral("21:00:00")}});
        Recibido(db, QStringLiteral("Valor recibido ventas"), 50000, 20, QStringLiteral("Efectivo"), QStringLiteral("2000"), QStringLiteral("50000"));
        Recibido(db, QStringLiteral("Valor recibido propinas"), 5000, 20, QStringLiteral("Efectivo"));
        // With the invoice number alone, the table is read back from the invoice's rows.
        const TipoFactura f = Cargar(20, QString());
        QCOMPARE(f.idmesa, QStringLiteral("4"));
        QVERIFY(f.pagada);
        // Payments are stored as negative amounts and come back positive; the tip is kept apart
        // from the sale.
        QCOMPARE(f.pagado, 50000.0);
        QCOMPARE(f.propina, 5000.0);
        QCOMPARE(f.cambio, 2000.0);
        // Cash handed over: 50000 for the sale, 5000 of tip and 2000 returned as change.
        QCOMPARE(f.efectivo, 57000.0);
        QCOMPARE(f.porPagarRegistrado, 50000.0);
        QCOMPARE(f.porPagar, 50000.0);
        // From the order at 21:00 to the payment at 21:40; the bill's hour is that of the payment.
        QCOMPARE(f.minutosServicio, qint16(40));
        QCOMPARE(f.hora, QStringLiteral("21:40:00"));
        // Unlike the lines, real payments start at index 0: two till rows give two entries, with
        // no blank one in front.
        QCOMPARE(f.pagos.size(), 2);
        // What is left of the row name after "Valor recibido", leading blank included, followed by
        // the means of payment.
        QCOMPARE(f.pagos[0].nom, QStringLiteral(" ventas Efectivo"));

        // A credit payment names the account from the 10th character of its text.
        Recibido(db, QStringLiteral("Valor recibido ventas"), 1, 20, QStringLiteral("Credito EMPRESA SAS"));
        // In "ventas Credito EMPRESA SAS" the tenth character is the first e of Credito, so the
        // account text starts in the middle of that word.
        QCOMPARE(Cargar(20, QString()).detalleCredito, QStringLiteral("edito EMPRESA SAS"));
        QCOMPARE(DAO_Comandas().getCambioFactura(21), 0.0);
    }

    // Every case runs with a 10 percent service rate and a delivery charge of 3000. The kind of
    // account, told by its table id, decides which applies: delivery owes the fixed charge instead
    // of 8000, counter sales owe nothing, and the waiting list is treated as a table.
    void propinaDebida_data()
    {
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QString>("regimen");
        QTest::addColumn<bool>("decimales");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("propina");
        QTest::newRow("mesa") << "8" << "Simplificado" << false << 80000.0 << 8000.0;
        QTest::newRow("mesa con decimales") << "8" << "Simplificado" << true << 80005.0 << 8000.5;
        // 10 percent of 80005 is 8000.5; without decimals the half is dropped.
        QTest::newRow("mesa sin decimales") << "8" << "Simplificado" << false << 80005.0 << 8000.0;
        // The rate applies to the value before tax: 119000 / 1.19 = 100000, hence 10000 and not
        // 11900.
        QTest::newRow("regimen comun, sobre la base") << "8" << "Comun" << false << 119000.0 << 10000.0;
        QTest::newRow("domicilio") << "2001" << "Simplificado" << false << 80000.0 << 3000.0;
        QTest::newRow("mostrador") << "1001" << "Simplificado" << false << 80000.0 << 0.0;
        QTest::newRow("espera") << "ESPERA 2" << "Simplificado" << false << 80000.0 << 8000.0;
    }
    void propinaDebida()
    {
        QFETCH(QString, mesa);
        QFETCH(QString, regimen);
        QFETCH(bool, decimales);
        QFETCH(double, valor);
        QFETCH(double, propina);
        TestDb db;
        Productos(db);
        gServicio = 10;
        gRegimen = regimen;
        gFacturacionDecimales = decimales;
        gValorDomicilio = 3000;
        // Every case carries a 19 percent tax split into base and amount, so the Simplificado rows
        // also show that the base is ignored there: 80000 gives 8000, not 10 percent of 67226.89.
        Vendida(db, mesa, valor, {{QStringLiteral("Impx"), QStringLiteral("IVA 19")}, {QStringLiteral("BImp"), valor / 1.19},
                                  {QStringLiteral("ImpVr"), valor - valor / 1.19}});
        QCOMPARE(Cargar(0, mesa).valorPropina, propina);
    }

    void descuentoYNumeroDeMesa()
    {
        TestDb db;
        Productos(db);
        // The line is still open but already has invoice number 33, as happens with open
        // numbering.
        Vendida(db, QStringLiteral("6"), 40000, {{QStringLiteral("IdFactura"), 33}});
        db.exec(QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Valor, IdFactura, Concepto) "
                               "VALUES ('Descuentos en Ventas', 4000, '33', 'Descuentos en Ventas')"));
        // Open numbering: the table's invoice number comes back to the caller.
        qint32 n = 0;
        QString t = QStringLiteral("6");
        // The call starts with number 0 and the table id; with this flag on, n is overwritten with
        // the number found on the table's lines.
        gNumeracionCuentasAbiertas = true;
        TipoFactura f = DAO_Comandas().getDatosFactura(n, t, 0);
        QCOMPARE(n, 33);
        QCOMPARE(f.valorDescuento, 4000.0);  // booked for the invoice
        QCOMPARE(f.porPagar, 36000.0);
        n = 33;
        // The 1000 passed in replaces the booked 4000 and is not added to it: 40000 - 1000 =
        // 39000.
        f = DAO_Comandas().getDatosFactura(n, t, 1000);
        QCOMPARE(f.valorDescuento, 1000.0);  // the one being granted wins
        QCOMPARE(f.porPagar, 39000.0);
    }
};

TEBRIN_TEST(TestFacturaCuenta)
#include "tst_FacturaCuenta.moc"
