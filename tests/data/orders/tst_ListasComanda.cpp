// Lists of the open day: open tables, counter sales and deliveries with their minutes,
// pending lines, sales per product and per payment means, taxes and sales classes.

#include "FilasComandas.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "foundation/VariablesFunciones.h"
#include "data/orders/DAO_Comandas.h"

#include <QtTest>

// Each test writes rows into a new TestDb with Linea or InsertarFila and reads them back through
// DAO_Comandas, which groups them by table, product, tax or payment means. Several of these lists
// return one filler element when there is nothing to report, so a size of 1 doesn't prove that a
// row was found. Two globals also take part, and cleanup resets them between tests.
class TestListasComanda : public QObject {
    Q_OBJECT

private slots:
    // Qt runs this after each test function, even a failed one. Without it the gRegimen set in
    // ventasRecaudosEImpuestos would reach the tests that follow.
    void cleanup()
    {
        gAgrupaVentasLinea = false;
        gRegimen.clear();
    }

    void mesasAbiertas()
    {
        TestDb db;
        DAO_Comandas c;
        // Unlike the lists below, this one is really empty when no table is open.
        QVERIFY(c.getMesasPendientes(false).isEmpty());
        Linea(db, QStringLiteral("4"), 1000, {{QStringLiteral("Mesero"), QStringLiteral("ANA")}});
        // Two lines of one table must merge into one clsMesa. A single line with Ok "1" is enough
        // to make the whole table Impresa.
        Linea(db, QStringLiteral("4"), 1000, {{QStringLiteral("Mesero"), QStringLiteral("LUIS")}, {QStringLiteral("Ok"), QStringLiteral("1")}});
        Linea(db, QStringLiteral("ESPERA 1"), 1000);
        // Ok must be "1" to count as printed; "x" doesn't. With no waiter on the line, the table
        // shows "NN".
        Linea(db, QStringLiteral("6"), 1000, {{QStringLiteral("Ok"), QStringLiteral("x")}});
        QMap<QString, clsMesa> porMesa;
        for (const clsMesa& m : c.getMesasPendientes(false))
            porMesa[m.Nombre] = m;
        // With false the waiting table is listed next to 4 and 6; with true, further down, it is
        // the only one returned.
        QCOMPARE(porMesa.size(), 3);
        QCOMPARE(porMesa[QStringLiteral("4")].Mesero, QStringLiteral("LUIS"));
        QVERIFY(porMesa[QStringLiteral("4")].Impresa);
        QVERIFY(porMesa[QStringLiteral("4")].Ocupada);
        QCOMPARE(porMesa[QStringLiteral("6")].Mesero, QStringLiteral("NN"));
        QVERIFY(!porMesa[QStringLiteral("6")].Impresa);
        const QList<clsMesa> espera = c.getMesasPendientes(true);
        QCOMPARE(espera.size(), 1);
        QCOMPARE(espera[0].Nombre, QStringLiteral("ESPERA 1"));
    }

    void mostradoresYDomicilios()
    {
        TestDb db;
        DAO_Comandas c;
        // With no counter sales or deliveries, the lists hold one element whose idmesa is "0", so
        // at(0) can be read without checking the size.
        QCOMPARE(c.getMostradoresPendientes().at(0).idmesa, QStringLiteral("0"));
        QCOMPARE(c.getDomiciliosPendientes().at(0).idmesa, QStringLiteral("0"));

        Linea(db, QStringLiteral("1005"), 1000, {{QStringLiteral("Hora"), QStringLiteral("18:05:00")}});
        Linea(db, QStringLiteral("1005"), 1000, {{QStringLiteral("Hora"), QStringLiteral("18:09:00")}});
        Linea(db, QStringLiteral("1012"), 1000, {{QStringLiteral("Hora"), QStringLiteral("18:30:00")}});
        // The bare 1000 would give number 0, which is the filler's value, and it is not listed as
        // a sale.
        Linea(db, QStringLiteral("1000"), 1000);
        const QList<TipoComanda> mostradores = c.getMostradoresPendientes();
        QCOMPARE(mostradores.size(), 2);
        // Counter sales are stored as 1000 plus their number: 1005 comes back as "5" and 1012 as
        // "12".
        QCOMPARE(mostradores[0].idmesa, QStringLiteral("5"));
        // Of the two lines of sale 5, at 18:05 and 18:09, the earlier hour is kept.
        QCOMPARE(mostradores[0].Hora, QStringLiteral("18:05:00"));
        QCOMPARE(mostradores[1].idmesa, QStringLiteral("12"));

        // Minutes relative to now: one entered 30 minutes ago and still in the kitchen,
        // one entered 30 minutes ago that went out 15 minutes ago.
        const int b = Variables::MinutosJornada();
        // In these rows IdProducto holds the minute the line was entered and Tdm the minute it
        // went out, with 0 meaning it is still inside. Deliveries are stored as 2000 plus their
        // number, so 2003 is "3".
        Linea(db, QStringLiteral("2003"), 1000, {{QStringLiteral("IdProducto"), b - 30}, {QStringLiteral("Tdm"), 0}});
        Linea(db, QStringLiteral("2007"), 1000, {{QStringLiteral("IdProducto"), b - 30}, {QStringLiteral("Tdm"), b - 15}});
        const QList<TipoComanda> domicilios = c.getDomiciliosPendientes();
        QCOMPARE(domicilios.size(), 2);
        QCOMPARE(domicilios[0].idmesa, QStringLiteral("3"));
        // A minute may tick between the rows and the reading.
        QVERIFY(domicilios[0].minutosSalida == 0);
        // While the order is still inside, its process time runs up to now: b - (b - 30) = 30.
        QVERIFY(qAbs(domicilios[0].minutosProceso - 30) <= 1);
        QCOMPARE(domicilios[1].idmesa, QStringLiteral("7"));
        // Once it is out, the time since departure runs up to now, so it needs the same one-minute
        // tolerance.
        QVERIFY(qAbs(domicilios[1].minutosSalida - 15) <= 1);
        // This one is exact, as both ends are stored: (b - 15) - (b - 30) = 15.
        QCOMPARE(domicilios[1].minutosProceso, qint16(15));
    }

    void lineasPendientes()
    {
        TestDb db;
        DAO_Comandas c;
        Linea(db, QStringLiteral("9"), 1000, {{QStringLiteral("Nick"), QStringLiteral("ANA")}, {QStringLiteral("Negocio"), QStringLiteral("BAR")}});
        Linea(db, QStringLiteral("10"), 2000, {{QStringLiteral("Nick"), QStringLiteral("LUIS")}, {QStringLiteral("Tdm"), 7}});
        // A cancelled line is no longer pending, so four rows give three results.
        Linea(db, QStringLiteral("10"), 3000, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")}});
        Linea(db, QStringLiteral("9"), 4000, {{QStringLiteral("Nick"), QStringLiteral("ANA")}, {QStringLiteral("EstadoServer"), QStringLiteral("X")},
                                              {QStringLiteral("CodigoAB"), QStringLiteral("77")}});
        // A null name means no filter by user; a name, as with "ANA" below, keeps only the lines
        // with that Nick.
        QList<clsComandas> todas = c.getPendientes(QString());
        QCOMPARE(todas.size(), 3);
        QCOMPARE(todas[0].idmesa, QStringLiteral("10"));  // text order
        QCOMPARE(todas[0].Tdm, qint16(7));
        QCOMPARE(todas[0].nick, QStringLiteral("LUIS"));
        QCOMPARE(c.getPendientes(QStringLiteral("ANA")).size(), 2);
        const QList<clsComandas> formulacion = c.getProductosPendientesFormulacion();
        // Only the line with EstadoServer "X" is waiting for this step; the other pending lines
        // must not appear.
        QCOMPARE(formulacion.size(), 1);
        QCOMPARE(formulacion[0].CodigoAB, QStringLiteral("77"));
    }

    void ventasRecaudosEImpuestos()
    {
        TestDb db;
        DAO_Comandas c;
        // With no sales at all, each of these four lists still has its one filler element.
        QCOMPARE(c.getVentasProducto().size(), 1);
        QCOMPARE(c.getRecaudosMedioPago().size(), 1);
        QCOMPARE(c.getImpuestosVentas().size(), 1);
        QCOMPARE(c.getClasificacionVentas().size(), 1);
        QCOMPARE(c.getClasificacionVentas().at(0).NombreProducto, QString());

        InsertarFila(db, QStringLiteral("PRODUCTOS"), {{QStringLiteral("CodigoAB"), QStringLiteral("10")},
                                                       {QStringLiteral("NombreProducto"), QStringLiteral("Cerveza")},
                                                       {QStringLiteral("Categoria"), QStringLiteral("BAR")}});
        // Adds a paid line, "Cancelado" and with an invoice. Tax and base are 19 % and 81 % of the
        // value, so they always add up to it: 10000 gives 1900 and 8100.
        auto vendida = [&](const QString& mesa, const QString& codigo, double valor, int factura) {
            Linea(db, mesa, valor, {{QStringLiteral("CodigoAB"), codigo}, {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                                    {QStringLiteral("IdFactura"), factura}, {QStringLiteral("Especie"), QStringLiteral("Efectivo")},
                                    {QStringLiteral("Impx"), QStringLiteral("IVA 19")}, {QStringLiteral("ImpVr"), valor * 0.19},
                                    {QStringLiteral("BImp"), valor * 0.81}});
        };
        vendida(QStringLiteral("3"), QStringLiteral("10"), 10000, 1);
        vendida(QStringLiteral("3"), QStringLiteral("10"), 5000, 1);
        vendida(QStringLiteral("3"), QStringLiteral("10"), 0, 1);      // courtesy: not a sale
        vendida(QStringLiteral("3"), QStringLiteral("55"), 7000, 1);   // product not in the catalogue
        vendida(QStringLiteral("4"), QStringLiteral("10"), 1000, 2);

        const QList<TipoComanda> porProducto = c.getVentasProducto();
        QCOMPARE(porProducto.size(), 2);
        QCOMPARE(porProducto[1].CodigoAB, 10);
        // Three lines of product 10 have a value, two on table 3 and one on table 4: 10000 + 5000
        // + 1000 = 16000. The zero line adds nothing to the quantity.
        QCOMPARE(porProducto[1].cantidad, 3.0);
        QCOMPARE(porProducto[1].valor, 16000.0);
        QCOMPARE(porProducto[1].Categoria, QStringLiteral("BAR"));

        const QList<TipoImpuesto> impuestos = c.getImpuestosVentas();
        QCOMPARE(impuestos.size(), 1);
        // Unlike the sales per product, the tax table does count the zero-value line, so all five
        // are here.
        QCOMPARE(impuestos[0].Cantidad, qint16(5));
        QCOMPARE(impuestos[0].Iva + impuestos[0].Base, impuestos[0].Total);
        // The base is 81 % of the 23000 sold, that is 18630; it is rounded because it is a sum of
        // doubles.
        QCOMPARE(qRound(impuestos[0].Base), 18630);

        // Receipts: ventas before propinas; the means is the detail, else the kind.
        auto pago = [&](const QString& nombre, const QString& especie, const QString& detalle, double valor) {
            // Receipts are stored with a negative value, while getRecaudosMedioPago returns them
            // as positive amounts.
            InsertarFila(db, QStringLiteral("COMANDAS"), {{QStringLiteral("IdMesa"), QStringLiteral("3")}, {QStringLiteral("NombreProducto"), nombre},
                                                          {QStringLiteral("Valor"), -valor}, {QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")},
                                                          {QStringLiteral("Especie"), especie}, {QStringLiteral("Detalle"), detalle},
                                                          {QStringLiteral("Estado"), QStringLiteral("Cancelado")}});
        };
        // The tip goes in first so that insertion order can't produce the expected result, with
        // ventas ahead of propinas.
        pago(QStringLiteral("Valor recibido propinas"), QStringLiteral("Efectivo"), QStringLiteral("Efectivo"), 2000);
        pago(QStringLiteral("Valor recibido ventas"), QStringLiteral("Tarjeta"), QStringLiteral("Visa"), 15000);
        // With no detail, this receipt must be listed under its Especie, "Efectivo".
        pago(QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), QString(), 8000);
        const QList<TipoComanda> recaudos = c.getRecaudosMedioPago();
        QCOMPARE(recaudos.size(), 3);
        QCOMPARE(recaudos[0].NombreProducto, QStringLiteral("ventas"));
        QCOMPARE(recaudos[2].NombreProducto, QStringLiteral("propinas"));
        // The two ventas entries are checked by content, because their order relative to each
        // other is not part of the test.
        QStringList medios;
        for (const TipoComanda& r : recaudos)
            medios << r.detalle + QLatin1Char('=') + QString::number(r.valor);
        QVERIFY2(medios.contains(QStringLiteral("Efectivo=8000")) && medios.contains(QStringLiteral("Visa=15000")),
                 qPrintable(medios.join(QLatin1Char(','))));

        // Sales classes: only dining tables here, one element; a counter sale adds one.
        gRegimen = QStringLiteral("Comun");
        QList<TipoRvent> clases = c.getClasificacionVentas();
        QCOMPARE(clases.size(), 1);
        QCOMPARE(clases[0].NombreProducto, QStringLiteral("Ventas A La Mesa"));
        QCOMPARE(clases[0].cantidad, 2);  // one row per invoice, table and kind
        // 10000 + 5000 + 7000 + 1000: the product missing from the catalogue counts here, and the
        // receipts just added don't.
        QCOMPARE(clases[0].valor, 23000.0);
        QCOMPARE(clases[0].Concepto, QStringLiteral("Clasificacion Ventas"));
        // Table 1002 lies in the counter range, so this line must open a second class and leave
        // the dining one alone.
        vendida(QStringLiteral("1002"), QStringLiteral("10"), 3000, 3);
        clases = c.getClasificacionVentas();
        QCOMPARE(clases.size(), 2);
        QCOMPARE(clases[1].NombreProducto, QStringLiteral("Ventas Mostrador"));
        // The subtotal is the value less its tax: 3000 - 570 = 2430.
        QCOMPARE(clases[1].SubTotal, 3000 - 3000 * 0.19);
    }

    // The cash reconciliation's tax table takes the lines that have a taxable base, on
    // either engine: a paid line without one is neither counted nor summed.
    void impuestosSinBase()
    {
        TestDb db;
        // base is a QVariant so that a line can be stored with a NULL BImp, which a double
        // couldn't express.
        auto pagada = [&](double valor, const QVariant& base, double iva) {
            Linea(db, QStringLiteral("3"), valor,
                  {{QStringLiteral("Estado"), QStringLiteral("Cancelado")}, {QStringLiteral("IdFactura"), 1},
                   {QStringLiteral("Impx"), QStringLiteral("IVA 19")}, {QStringLiteral("BImp"), base},
                   {QStringLiteral("ImpVr"), iva}});
        };
        pagada(11900, 10000.0, 1900);
        pagada(5950, QVariant(), 950);
        const QList<TipoImpuesto> impuestos = DAO_Comandas().getImpuestosVentas();
        QCOMPARE(impuestos.size(), 1);
        QCOMPARE(impuestos[0].Impuesto, QStringLiteral("IVA 19"));
        // Only the first line counts. Had the second been included, Cantidad would be 2 and Iva
        // 1900 + 950 = 2850.
        QCOMPARE(impuestos[0].Cantidad, qint16(1));
        QCOMPARE(impuestos[0].Iva, 1900.0);
        QCOMPARE(impuestos[0].Base, 10000.0);
    }
};

TEBRIN_TEST(TestListasComanda)
#include "tst_ListasComanda.moc"
