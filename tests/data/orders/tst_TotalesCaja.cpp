// Till totals of the open day: sales, receipts by kind with the time filter, tips,
// the invoice list by sales class and the tax summary of an open bill.

#include "FilasComandas.h"
#include "MensajesPrueba.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "data/purchasing/ServiciosCompras.h"

#include <QtTest>

namespace {
// A payment row of a settled invoice.
void Pago(TestDb& db, const QString& nombre, const QString& especie, double valor, const QString& hora,
          const QString& detalle = QStringLiteral("Efectivo"))
{
    // Value goes in negated and quantity as 0, so callers pass a positive amount and the row adds
    // nothing to a quantity total. The tests expect the till totals back as positive figures:
    // 30000 passed here is stored as -30000 and read as 30000.
    InsertarFila(db, QStringLiteral("COMANDAS"),
                 {{QStringLiteral("IdMesa"), QStringLiteral("5")},
                  {QStringLiteral("NombreProducto"), nombre},
                  {QStringLiteral("Cantidad"), 0},
                  {QStringLiteral("Valor"), -valor},
                  {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                  {QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")},
                  {QStringLiteral("Especie"), especie},
                  {QStringLiteral("Detalle"), detalle},
                  {QStringLiteral("Hora"), hora},
                  {QStringLiteral("IdFactura"), 7}});
}
}  // namespace

// Each slot builds its own database and fills in just the rows it needs, so the expected figures
// can be added up by hand from the slot alone.
class TestTotalesCaja : public QObject {
    Q_OBJECT

private slots:
    // With no rows, each total must come back as plain zero, the tips message as its fixed
    // sentence and the invoice list already at its end. Callers can then use the results without
    // testing for an empty day.
    void diaVacio()
    {
        TestDb db;
        DAO_Comandas c;
        QCOMPARE(c.totalVentas(QString()), 0.0);
        QCOMPARE(c.VentasPorFacturar(), 0.0);
        QCOMPARE(c.totalEfectivo(QStringLiteral("00:00:00")), 0.0);
        QCOMPARE(c.totalTarjeta(QString()), 0.0);
        QCOMPARE(c.cantidadVendida(QStringLiteral("Cerveza")), 0.0);
        const TotalesEspecieCredito p = c.getPropinasEspecie(QString());
        QCOMPARE(p.Efectivo + p.Tarjeta + p.Credito, 0.0);
        QCOMPARE(c.MensajePropinas(), QStringLiteral("No hay propinas registradas"));
        QVERIFY(c.RelacionFaturas(true).Eof());
    }

    void ventasYRecaudos()
    {
        TestDb db;
        DAO_Comandas c;
        // Three sales on both sides of midnight: 16:10:00, 00:00:20 and 16:11:00. The business day
        // runs on into the small hours, so 00:00:20 is the latest of the three although its text
        // sorts first.
        Linea(db, QStringLiteral("5"), 30000, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                                               {QStringLiteral("Especie"), QStringLiteral("Efectivo")},
                                               {QStringLiteral("Hora"), QStringLiteral("16:10:00")}});
        Linea(db, QStringLiteral("5"), 12000, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                                               {QStringLiteral("Especie"), QStringLiteral("Tarjeta")},
                                               {QStringLiteral("Hora"), QStringLiteral("00:00:20")}});
        Linea(db, QStringLiteral("6"), 8000, {{QStringLiteral("Hora"), QStringLiteral("16:11:00")}});
        QCOMPARE(c.totalVentas(QString()), 50000.0);
        // 00:00:00 stands for the whole day, just as an empty time does: 30000 + 12000 + 8000.
        // Taken as an ordinary limit it would have to leave out the sale at 00:00:20.
        QCOMPARE(c.totalVentas(QStringLiteral("00:00:00")), 50000.0);
        // After 16:10:30 count 16:11 and the small hours, not 16:10.
        QCOMPARE(c.totalVentas(QStringLiteral("16:10:30")), 20000.0);
        // Only the line without the Cancelado state is still to be invoiced, so the two settled
        // sales stay out.
        QCOMPARE(c.VentasPorFacturar(), 8000.0);
        // No payment row exists yet, so this 30000 can only come from the settled cash sale. The
        // timed calls further down are checked against payment rows.
        QCOMPARE(c.totalEfectivo(QString()), 30000.0);
        // Quantities of sold lines are stored negative and the sum keeps that sign, so three units
        // read as -3. A caller that shows the figure has to turn it round.
        QCOMPARE(c.cantidadVendida(QStringLiteral("cerveza")), -3.0);

        Pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), 30000, QStringLiteral("00:00:40"));
        // The seconds matter here: 16:10:59 and 16:11:00 lie one second apart but fall in
        // different minutes, which the filtered card total below tells apart.
        Pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Tarjeta"), 12000, QStringLiteral("16:10:59"));
        Pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Tarjeta"), 1000, QStringLiteral("16:11:00"));
        // The whole day, the first minute after midnight included.
        QCOMPARE(c.totalEfectivo(QStringLiteral("00:00:00")), 30000.0);
        QCOMPARE(c.totalTarjeta(QStringLiteral("00:00:00")), 13000.0);
        // The time filter works by whole minutes. The card payment at 16:10:59 is later than
        // 16:10:30 but belongs to the same minute, so it is left out, and only the 1000 paid at
        // 16:11:00 counts.
        QCOMPARE(c.totalTarjeta(QStringLiteral("16:10:30")), 1000.0);
        // With no time the card total is 12000 + 1000 from the payment rows. The settled card sale
        // of 12000 is not added on top, which would give 25000.
        QCOMPARE(c.totalTarjeta(QString()), 13000.0);
        QCOMPARE(c.totalEfectivo(QStringLiteral("16:10:30")), 30000.0);  // 00:00:40 is after the evening
    }

    // Tips are told from sales receipts by the product name of the payment row, and come back
    // split by kind of payment.
    void propinas()
    {
        TestDb db;
        DAO_Comandas c;
        // The half peso is deliberate: the amount must come back as 987.5, so the total may not be
        // rounded to whole pesos on the way.
        Pago(db, QStringLiteral("Valor recibido propinas"), QStringLiteral("Efectivo"), 987.5, QStringLiteral("21:00:00"));
        TotalesEspecieCredito p = c.getPropinasEspecie(QString());
        QCOMPARE(p.Efectivo, 987.5);
        QCOMPARE(p.Tarjeta, 0.0);
        Pago(db, QStringLiteral("Valor recibido propinas"), QStringLiteral("Tarjeta"), 3000, QStringLiteral("22:00:00"));
        // 21:30 lies between the two tips, so the cash one at 21:00 drops out and the card one at
        // 22:00 stays.
        p = c.getPropinasEspecie(QStringLiteral("21:30:00"));
        QCOMPARE(p.Efectivo, 0.0);
        QCOMPARE(p.Tarjeta, 3000.0);
        // The message takes no time, so both tips appear again after the filtered read. Each kind
        // has its own line, cash first, with two blanks after the name and CR LF at the end, the
        // last line included.
        const QString texto = c.MensajePropinas();
        QVERIFY2(texto.startsWith(QStringLiteral("Efectivo  ")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("\r\nTarjeta  ")));
        QVERIFY(texto.endsWith(QStringLiteral("\r\n")));
        QVERIFY(texto.contains(QLatin1Char('-')));  // received tips are stored negative
    }

    // The sales class is worked out from the table id: 1500 is a counter sale, 2001 a delivery,
    // and both the number 4 and the name Terraza count as dining tables.
    void relacionFacturasPorClase()
    {
        TestDb db;
        DAO_Comandas c;
        // Adds a settled cash line whose tax is 8 % of the value. The tax is contained in the
        // value, so 10000 holds 800 of tax and leaves a base of 9200.
        auto facturada = [&](const QString& mesa, int factura, double valor) {
            Linea(db, mesa, valor, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                                    {QStringLiteral("IdFactura"), factura},
                                    {QStringLiteral("Especie"), QStringLiteral("Efectivo")},
                                    {QStringLiteral("ImpVr"), valor * 0.08}});
        };
        facturada(QStringLiteral("1500"), 1, 10000);
        facturada(QStringLiteral("2001"), 2, 20000);
        facturada(QStringLiteral("Terraza"), 3, 30000);
        facturada(QStringLiteral("4"), 4, 40000);
        Linea(db, QStringLiteral("4"), 5000);  // open: not listed

        // The list reads this global to choose its columns, so it must be set before each call.
        // Comun adds BASE and IMPUESTO to the row.
        gRegimen = QStringLiteral("Comun");
        Recordset rs = c.RelacionFaturas(true);
        QStringList orden;
        while (!rs.Eof()) {
            // MESA holds the name of the sales class here, not the id of the table.
            orden << rs.Fields(QStringLiteral("MESA")).toString() + QLatin1Char('/') +
                         rs.Fields(QStringLiteral("IDFACTURA")).toString();
            rs.MoveNext();
        }
        // Classes come in alphabetical order and invoices ascend inside each class, so invoice 1,
        // the first one entered, ends up last.
        QCOMPARE(orden, (QStringList{QStringLiteral("Ventas A La Mesa/3"), QStringLiteral("Ventas A La Mesa/4"),
                                     QStringLiteral("Ventas Domicilios/2"), QStringLiteral("Ventas Mostrador/1")}));
        // Without grouping the order is by invoice alone, which puts the counter sale first.
        rs = c.RelacionFaturas(false);
        QCOMPARE(rs.Fields(QStringLiteral("IDFACTURA")).toLong(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("BASE")).toDouble(), 9200.0);
        QCOMPARE(rs.Fields(QStringLiteral("IMPUESTO")).toDouble(), 800.0);

        // Under this regime the base and tax columns are missing altogether, not zero, so a reader
        // has to ask HasField before fetching them. TOTAL is unchanged at 10000.
        gRegimen = QStringLiteral("Simplificado");
        rs = c.RelacionFaturas(false);
        QVERIFY(!rs.HasField(QStringLiteral("BASE")));
        QCOMPARE(rs.Fields(QStringLiteral("TOTAL")).toDouble(), 10000.0);
        gRegimen.clear();

        // Table 4 also holds the settled line of 40000. The summary is for the open bill, so only
        // the open 5000 may reach it.
        Recordset imp = c.ImpuestosPreFactura(QStringLiteral("4"));
        QCOMPARE(imp.RecordCount(), 1);
        QCOMPARE(imp.Fields(QStringLiteral("BASE")).toDouble(), 5000.0);
    }

    // Table ids as a day holds them: the same number written two ways, named tables in two
    // cases, no table at all, a decimal, a padded number, two tables on one bill. One row
    // per invoice, table number and kind, the lines of ids that read as one number added up.
    void relacionFacturasIdsDeMesa()
    {
        TestDb db;
        DAO_Comandas c;
        // Takes the table as a QVariant so that a null id can be stored as well as text. The tax
        // is a tenth of the value, which keeps the expected bases easy to check: 1000 gives 900
        // and 100.
        auto facturada = [&](const QVariant& mesa, int factura, double valor,
                             const QString& especie = QStringLiteral("Efectivo")) {
            Linea(db, QString(), valor, {{QStringLiteral("IdMesa"), mesa},
                                         {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                                         {QStringLiteral("IdFactura"), factura},
                                         {QStringLiteral("Especie"), especie},
                                         {QStringLiteral("ImpVr"), valor / 10}});
        };
        // 5 and 05 read as the same number and share invoice and kind, so they merge into one row
        // of 1000 + 2000. The card line of the same table and invoice keeps a row of its own.
        facturada(QStringLiteral("5"), 1, 1000);
        facturada(QStringLiteral("05"), 1, 2000);
        facturada(QStringLiteral("5"), 1, 4000, QStringLiteral("Tarjeta"));
        // The three names all read as table 0, so they merge on invoice 2 into 1000 + 2000 + 4000
        // = 7000.
        facturada(QStringLiteral("Terraza"), 2, 1000);
        facturada(QStringLiteral("terraza"), 2, 2000);
        facturada(QStringLiteral("Barra"), 2, 4000);  // a named table reads as table 0 too
        // A null id is still listed: it falls into the dining class with its own invoice and is
        // not dropped.
        facturada(QVariant(QMetaType::fromType<QString>()), 3, 500);
        facturada(QStringLiteral("1000,5"), 4, 700);
        // The blanks around the number are ignored, so this is a counter sale like 1500.
        facturada(QStringLiteral(" 1500 "), 5, 800);
        // One bill over two classes gives two rows: 900 as delivery and 100 as counter sale.
        facturada(QStringLiteral("2001"), 6, 900);
        facturada(QStringLiteral("1500"), 6, 100);
        facturada(QStringLiteral("7"), 7, 300);  // moved to another dining table: two rows
        facturada(QStringLiteral("8"), 7, 200);

        // Each row as "class invoice kind total/base/tax", in the order read.
        auto filas = [&](bool agrupa) {
            QStringList l;
            for (Recordset rs = c.RelacionFaturas(agrupa); !rs.Eof(); rs.MoveNext()) {
                QString fila = QStringLiteral("%1 %2 %3 %4")
                                   .arg(rs.Fields(QStringLiteral("MESA")).toString(),
                                        rs.Fields(QStringLiteral("IDFACTURA")).toString(),
                                        rs.Fields(QStringLiteral("ESPECIE")).toString())
                                   .arg(rs.Fields(QStringLiteral("TOTAL")).toDouble());
                // The columns depend on the regime, so the same lambda serves both. Under
                // Simplificado the text simply ends after the total.
                if (rs.HasField(QStringLiteral("BASE")))
                    fila += QStringLiteral("/%1/%2")
                                .arg(rs.Fields(QStringLiteral("BASE")).toDouble())
                                .arg(rs.Fields(QStringLiteral("IMPUESTO")).toDouble());
                l << fila;
            }
            return l;
        };
        // Fields are counted from the right because class names contain blanks. In "Ventas A La
        // Mesa 1 Efectivo 3000/2700/300" the third from the end is the invoice, 1, and all that
        // stands before it is the class.
        auto factura = [](const QString& fila) { return fila.section(QLatin1Char(' '), -3, -3).toInt(); };
        auto clase = [](const QString& fila) { return fila.section(QLatin1Char(' '), 0, -4); };

        // All results are gathered and the global cleared before the first check, because a
        // failing check leaves the slot at once and would carry the regime into the next test.
        gRegimen = QStringLiteral("Comun");
        QStringList porClase = filas(true);
        QStringList porFactura = filas(false);
        gRegimen = QStringLiteral("Simplificado");
        QStringList simplificado = filas(true);
        gRegimen = QStringLiteral("Comun");
        const QList<TipoRvent> clases = c.getClasificacionVentas();
        gRegimen.clear();

        // Ordered by class and invoice, or by invoice; rows of one invoice in the engine's order.
        for (int i = 1; i < porClase.size(); ++i)
            QVERIFY2(std::pair(clase(porClase[i - 1]), factura(porClase[i - 1])) <=
                         std::pair(clase(porClase[i]), factura(porClase[i])),
                     qPrintable(porClase.join(QLatin1Char(','))));
        // The order has to be checked before the lists are sorted below, since sorting wipes out
        // the order the DAO gave.
        for (int i = 1; i < porFactura.size(); ++i)
            QVERIFY2(factura(porFactura[i - 1]) <= factura(porFactura[i]), qPrintable(porFactura.join(QLatin1Char(','))));

        // Written in text order, because both lists are sorted before they are compared. Rows with
        // equal keys may come in either order from the engine, as with the two of invoice 7.
        const QStringList esperadas{
            QStringLiteral("Ventas A La Mesa 1 Efectivo 3000/2700/300"),
            QStringLiteral("Ventas A La Mesa 1 Tarjeta 4000/3600/400"),
            QStringLiteral("Ventas A La Mesa 2 Efectivo 7000/6300/700"),
            QStringLiteral("Ventas A La Mesa 3 Efectivo 500/450/50"),
            QStringLiteral("Ventas A La Mesa 4 Efectivo 700/630/70"),
            QStringLiteral("Ventas A La Mesa 7 Efectivo 200/180/20"),
            QStringLiteral("Ventas A La Mesa 7 Efectivo 300/270/30"),
            QStringLiteral("Ventas Domicilios 6 Efectivo 900/810/90"),
            QStringLiteral("Ventas Mostrador 5 Efectivo 800/720/80"),
            QStringLiteral("Ventas Mostrador 6 Efectivo 100/90/10"),
        };
        porClase.sort();
        porFactura.sort();
        QCOMPARE(porClase, esperadas);
        // Grouping changes only the order: both calls must give the same rows and amounts.
        QCOMPARE(porFactura, esperadas);
        simplificado.sort();
        QStringList sinBase;
        // Cuts at the first slash, so "3000/2700/300" becomes "3000", the form a row has without
        // base and tax.
        for (const QString& e : esperadas) sinBase << e.section(QLatin1Char('/'), 0, 0);
        QCOMPARE(simplificado, sinBase);

        // The till close's classes count the same rows.
        QCOMPARE(clases.size(), 3);
        QCOMPARE(clases[0].NombreProducto, QStringLiteral("Ventas A La Mesa"));
        // Counts rows of the list, not invoices: the dining class has five invoices but seven
        // rows, because 1 and 7 have two each. Their totals add up to 15700.
        QCOMPARE(clases[0].cantidad, 7);
        QCOMPARE(clases[0].valor, 15700.0);
        QCOMPARE(clases[2].NombreProducto, QStringLiteral("Ventas Mostrador"));
        QCOMPARE(clases[2].cantidad, 2);
        // SubTotal is the sum of the bases: 720 + 90 for the two counter rows, whose totals come
        // to 900.
        QCOMPARE(clases[2].SubTotal, 810.0);
    }

    void creditosYDescuentosDelDia()
    {
        TestDb db;
        DAO_Comandas c;
        db.exec(QStringLiteral("INSERT INTO TERCEROS (Nombre, empleado) VALUES ('EMPRESA SAS', 0)"));
        Recordset t = db.conn().Consultar(QStringLiteral("SELECT MAX(idTercero) FROM TERCEROS"));
        const qint32 id = t.Fields(0).toLong();
        // The rows are dated from the DAO's own business date and not from the calendar, so the
        // test also holds when the two differ.
        const QDate hoy = DAO_Comandas::FechaNegocio();
        // Three rows, of which one qualifies: a charge of today with an invoice number. The
        // payment has no invoice, and the other charge belongs to the day before.
        db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, IdFactura, Fecha, Concepto) VALUES (?, '31', ?, 'Consumo Factura N° 31')"), {id, hoy});
        db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, IdFactura, Fecha, Concepto) VALUES (?, '', ?, 'Abono')"), {id, hoy});
        db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, IdFactura, Fecha, Concepto) VALUES (?, '30', ?, 'Consumo Factura N° 30')"),
                {id, hoy.addDays(-1)});
        Recordset rs = c.ListaFacturasCredito();
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("IDFACTURA")).toString(), QStringLiteral("31"));
        QCOMPARE(rs.Fields(QStringLiteral("NOMBRE")).toString(), QStringLiteral("EMPRESA SAS"));

        // Both rows share concept and invoice, and only the product name tells the discount from
        // the withholding. The result must be 4000, not 4900.
        db.exec(QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Valor, IdFactura, Concepto) VALUES "
                               "('Descuentos en Ventas', 4000, '31', 'Descuentos en Ventas'), "
                               "('Retencion Fuente', 900, '31', 'Descuentos en Ventas')"));
        rs = c.RelacionFaturasDescuentos();
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("DESCUENTO")).toDouble(), 4000.0);
    }

    void errorEnVentasPorFacturar()
    {
        TestDb db;
        QStringList mensajes;
        // The handler collects messages in a local list, so it may not stay installed once the
        // slot has ended.
        Utilidades::EstablecerManejadorMensaje([&](const QString& texto, int, const QString& titulo) {
            mensajes << titulo + QLatin1Char('|') + texto;
        });
        // Renaming the table makes the query fail for real. The total must then be 0 with one
        // message, and no exception may leave the call.
        db.exec(QStringLiteral("ALTER TABLE COMANDAS RENAME TO COMANDAS_X"));
        QCOMPARE(DAO_Comandas().VentasPorFacturar(), 0.0);
        // Put back before the checks, because a failing check returns early and would leave a
        // handler that refers to a list already gone.
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        QCOMPARE(mensajes.size(), 1);
        QVERIFY(mensajes[0].startsWith(QStringLiteral("Error Total Ventas|")));
    }

    // Cash receipts bring the opening 80000 to 80000 + 40000 + 3000 = 123000, tips included, and
    // the till rows take a net 10000 off. The two card amounts, 25000 and 9000, leave the cash
    // balance alone.
    void saldoEnCaja()
    {
        TestDb db;
        ServiciosCompras::RegistrarServiciosCaja();
        DAO_Comandas c;
        c.CambiarSaldoInicial(80000);
        QCOMPARE(c.saldoActual(), 80000.0);
        Pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), 40000, QStringLiteral("21:00:00"));
        Pago(db, QStringLiteral("Valor recibido propinas"), QStringLiteral("Efectivo"), 3000, QStringLiteral("21:00:00"));
        Pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Tarjeta"), 25000, QStringLiteral("21:00:00"),
             QStringLiteral("Visa"));
        // Stores the value with the sign given, unlike Pago, which negates it. The expenses go in
        // positive and the supplier payment negative.
        auto caja = [&](const QString& concepto, const QString& especie, double valor) {
            db.exec(QStringLiteral("INSERT INTO COMANCYG (Concepto, NombreProducto, Especie, Valor, Hora) VALUES (?, ?, ?, ?, '20:00:00')"),
                    {concepto, concepto, especie, valor});
        };
        caja(QStringLiteral("Compras y Gastos"), QStringLiteral("Efectivo"), 15000);
        caja(QStringLiteral("Compras y Gastos"), QStringLiteral("Tarjeta"), 9000);
        caja(QStringLiteral("Traslado Efectivo"), QStringLiteral("Efectivo"), 10000);
        caja(QStringLiteral("Pago Proveedores"), QStringLiteral("Efectivo"), -5000);
        QCOMPARE(c.saldoActual(), 113000.0);
    }
};

TEBRIN_TEST(TestTotalesCaja)
#include "tst_TotalesCaja.moc"
