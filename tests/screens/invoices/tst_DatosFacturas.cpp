// The data side of the day's invoices: reversing an invoice (rows, audit, outbox, taxes,
// discount and debt) as one transaction, the staff-expense void, the "<<" walk, returns,
// voucher numbers, prepaid top-ups and the holder of the prepaid accounts.

#include "FilaUnida.h"
#include "FixturaFacturas.h"
#include "TestRegistry.h"
#include "screens/invoices/ConsultaFacturas.h"
#include "screens/invoices/DAO_PrePago.h"
#include "screens/invoices/DAO_Valera.h"
#include "screens/invoices/RegistroDevolucion.h"
#include "screens/invoices/ReversionFactura.h"
#include "platform/vb/VB.h"

#include <QtTest>

// Drives the invoice data classes directly, with no form, and judges them by the rows they leave
// in the tables. Slots that touch data build their own TestDb; the invoice ones write an invoice
// with LineaPagada and FilaPago, make one call and then count or compare rows. The session globals
// outlive a slot although its database does not, so they are set again around every case. The
// failure cases drop a table the operation needs and then check that the counts are those from
// before the call.
class TestDatosFacturas : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so a gRegimen of "Comun" left
    // by one case cannot put taxes into the next.
    void init() { AjustesFacturas(); }

    // "Comun", rate 8: the sale line reopens with its taxes recomputed; the payment row
    // keeps its old value in its name; the 0 row is only queued; discount and debt go.
    void reversionCompleta()
    {
        TestDb db;
        AjustesFacturas();
        // Has to follow AjustesFacturas, which sets the regime to "Simplificado"; under that one
        // the line would reopen without a tax split.
        gRegimen = QStringLiteral("Comun");
        db.exec("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, ImpX) VALUES ('101', 'Sopa', 1)");  // Impoconsumo 8
        const qint32 linea = LineaPagada(57, "7", 10000);
        const qint32 pago = FilaPago(57, "7", -10000);
        // A row already at 0 has no amount to cancel. It is counted and queued with the others but
        // keeps its name and gets no audit row.
        const qint32 cero = FilaPago(57, "7", 0, "Valor recibido propinas");
        db.exec("INSERT INTO COMANCYG (NombreProducto, Concepto, Valor, IdFactura, Estado) "
                "VALUES ('Descuentos en Ventas', 'Descuentos en Ventas', 500, '57', 'Cancelado')");
        db.exec("INSERT INTO CXPG (IdEmpleado, Concepto, Valor, IdFactura, Estado, IdProducto) "
                "VALUES (40, 'Consumo Factura N° 57', 9500, '57', 'Pendiente', 'ND')");
        const qint64 outboxAntes = Cuenta("SELECT COUNT(*) FROM COMUNICACIONES");

        // The result counts the invoice's COMANDAS rows, the unchanged 0 row included: one sale
        // and two payments give 3. The 40 is the IdEmpleado of the debt inserted above.
        QCOMPARE(ReversionFactura::Reversar(57, 40, false, QString()), 3);

        Recordset l = Conexion().Consultar("SELECT Estado, Especie, Ok, BImp, ImpVr, Impx FROM COMANDAS WHERE IdComanda = ?",
                                           {linea});
        QCOMPARE(l.Value("Estado").toString(), QStringLiteral("Pendiente"));
        QCOMPARE(l.Value("Especie").toString(), QString());
        QCOMPARE(l.Value("Ok").toInt(), 0);
        // The price already contains the tax, so it is split and not raised: 10000 / 1.08 =
        // 9259.26, kept as 9259, and the tax is the remainder, 10000 - 9259 = 741. Base and tax
        // still add up to the price.
        QCOMPARE(l.Value("BImp").toDouble(), 9259.0);
        QCOMPARE(l.Value("ImpVr").toDouble(), 741.0);
        QCOMPARE(l.Value("Impx").toString(), QStringLiteral("Impoconsumo"));
        // The amount moves into the name behind ".." and Valor becomes 0, so the row stays with
        // the invoice but no longer adds a payment to any sum.
        QCOMPARE(Uno("SELECT NombreProducto FROM COMANDAS WHERE IdComanda = ?", {pago}).toString(),
                 QStringLiteral("Valor recibido ventas..-10000"));
        QCOMPARE(Uno("SELECT Valor FROM COMANDAS WHERE IdComanda = ?", {pago}).toDouble(), 0.0);
        QCOMPARE(Uno("SELECT NombreProducto FROM COMANDAS WHERE IdComanda = ?", {cero}).toString(),
                 QStringLiteral("Valor recibido propinas"));
        // One audit row per changed row, with the values before the change.
        QCOMPARE(FilasUnidas("SELECT NombreProducto, Valor, Responsable FROM CORRECCIONES "
                             "WHERE Estado = 'Factura Reversada' ORDER BY IdComanda"),
                 QStringList({"Sopa|10000.0|CAJERO", "Valor recibido ventas|-10000.0|CAJERO"}));
        // Every row of the invoice queued "A", changed or not; the discount and debt "E".
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Funcion = 'A'") , 3);
        // Three "A" entries plus one each for the discount and the debt make 5. It is a lower
        // bound, so further entries of the reversal do not break the test.
        QVERIFY(Cuenta("SELECT COUNT(*) FROM COMUNICACIONES") - outboxAntes >= 5);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = '57'"), 0);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM CXPG WHERE IdFactura = '57'"), 0);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM CORRECCIONES WHERE Estado LIKE 'Justificacion%'"), 0);
    }

    // Two reversals in one database: invoice 60 with a written reason, which adds its own audit
    // row and outbox entry, and invoice 61, which breaks off halfway and must be rolled back
    // whole.
    void justificacionYFallo()
    {
        TestDb db;
        AjustesFacturas();
        LineaPagada(60, "4", 8000);
        FilaPago(60, "4", -8000);
        // The 2 covers the sale and the payment; the extra audit row for the reason is not part of
        // the result.
        QCOMPARE(ReversionFactura::Reversar(60, 0, true, "Cliente inconforme"), 2);
        Recordset j = Conexion().Consultar("SELECT NombreProducto, Valor, Concepto, IdMesa FROM CORRECCIONES WHERE Estado = ?",
                                           {QStringLiteral("Justificacion - Factura Reversada")});
        QVERIFY(!j.Eof());
        QCOMPARE(j.Value("NombreProducto").toString(), QStringLiteral("Cliente inconforme"));
        // The invoice holds a sale of 8000 and a payment of -8000; the reason's row carries the
        // amount as a positive number.
        QCOMPARE(j.Value("Valor").toDouble(), 8000.0);
        QCOMPARE(j.Value("Concepto").toString(), QStringLiteral("Justificacion"));
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMUNICACIONES WHERE Campo3 = 'Cliente inconforme' AND "
                        "Campo1 = 'Factura Reversada' AND Campo10 = 'Justificacion - Factura Reversada'"),
                 1);

        // A failure part-way (here the payables ledger is gone) leaves nothing of it.
        LineaPagada(61, "5", 5000);
        FilaPago(61, "5", -5000);
        // Taken after invoice 60, whose reversal already left audit and outbox rows, so the failed
        // call is compared with these counts and not with 0.
        const qint64 auditoria = Cuenta("SELECT COUNT(*) FROM CORRECCIONES");
        const qint64 outbox = Cuenta("SELECT COUNT(*) FROM COMUNICACIONES");
        db.exec("DROP TABLE CXPG");
        // If Reversar returned normally the catch would not run and the flag would stay false, so
        // a swallowed error fails the test too.
        bool fallo = false;
        try {
            ReversionFactura::Reversar(61, 9, false, QString());
        } catch (const vb::Error&) {
            fallo = true;
        }
        QVERIFY(fallo);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 61 AND Estado = 'Pendiente'"), 0);
        // The name without a "..-5000" suffix shows that the renaming of the payment row was
        // undone along with the reopening of the sale.
        QCOMPARE(Uno("SELECT NombreProducto FROM COMANDAS WHERE IdFactura = 61 AND Concepto = 'Caja Recibido'").toString(),
                 QStringLiteral("Valor recibido ventas"));
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM CORRECCIONES"), auditoria);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMUNICACIONES"), outbox);
    }

    // Every row splits the same price, 11900. Only the first has a rate to apply: 11900 / 1.19 =
    // 10000, leaving 1900 of tax. In the others the whole price is the base, the tax is 0 and the
    // code is the text "0", not an empty one.
    void impuestos_data()
    {
        QTest::addColumn<QString>("regimen");
        QTest::addColumn<QString>("producto");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("impuesto");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("comun, tasa 19") << "Comun" << "Cerveza" << 10000.0 << 1900.0 << "IVA";
        QTest::newRow("comun, sin fila de impuesto") << "Comun" << "Agua" << 11900.0 << 0.0 << "0";
        QTest::newRow("comun, producto retirado") << "Comun" << "Retirado" << 11900.0 << 0.0 << "0";
        QTest::newRow("otro regimen") << "Simplificado" << "Cerveza" << 11900.0 << 0.0 << "0";
    }
    void impuestos()
    {
        QFETCH(QString, regimen);
        QFETCH(QString, producto);
        QFETCH(double, base);
        QFETCH(double, impuesto);
        QFETCH(QString, codigo);
        TestDb db;
        // "Agua" is given ImpX 7 below, so removing this row leaves it pointing at a tax that does
        // not exist. "Retirado" is not inserted at all, which is the case of a sold product no
        // longer in PRODUCTOS.
        db.exec("DELETE FROM XX0100 WHERE Nombre = 'Impuesto7'");
        db.exec("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, ImpX) VALUES ('201', 'Cerveza', 2), ('202', 'Agua', 7)");
        gRegimen = regimen;
        // The product is looked up by its name, not by its CodigoAB.
        const ReversionFactura::Impuestos r = ReversionFactura::Recalcular(producto, 11900);
        QCOMPARE(r.base, base);
        QCOMPARE(r.impuesto, impuesto);
        QCOMPARE(r.codigo, codigo);
    }

    // MesaActiva names the invoice's table only while another order is open on it. The settled
    // line alone gives an empty text, and so does an invoice with no rows, such as 71.
    void mesaActiva()
    {
        TestDb db;
        AjustesFacturas();
        LineaPagada(70, "12", 3000);
        QCOMPARE(ReversionFactura::MesaActiva(70), QString());
        LineaFixture nueva;  // a new order on the same table
        nueva.mesa = "12";
        InsertarLinea(nueva);
        QCOMPARE(ReversionFactura::MesaActiva(70), QStringLiteral("12"));
        QCOMPARE(ReversionFactura::MesaActiva(71), QString());
    }

    // The void takes the invoice's rows out of COMANDAS and COMANCYG and leaves, for each product
    // sold, a sale at 0, an audit row and a stock movement. The payment row is deleted without any
    // of these, hence 2 in those counts.
    void gastoPersonal()
    {
        TestDb db;
        AjustesFacturas();
        db.exec("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto) VALUES ('101', 'Sopa'), ('102', 'Jugo')");
        LineaPagada(80, "3", 6000);
        LineaPagada(80, "3", 4000, "Jugo", "102");
        FilaPago(80, "3", -10000);
        db.exec("INSERT INTO COMANCYG (NombreProducto, Concepto, Valor, IdFactura, Estado) "
                "VALUES ('Descuentos en Ventas', 'Descuentos en Ventas', 500, '80', 'Cancelado')");
        ReversionFactura::GastoPersonal(80);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 80"), 0);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = '80'"), 0);
        QCOMPARE(FilasUnidas("SELECT NombreProducto, Valor FROM RVENT WHERE Concepto = 'Gasto Personal' ORDER BY Id"),
                 QStringList({"Sopa|0.0", "Jugo|0.0"}));
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM CORRECCIONES WHERE Estado = 'Enviado Cortesia' AND IdProducto = 12 "
                        "AND Concepto = 'Gasto Personal'"),
                 2);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM movinvhoy WHERE Concepto = 'Producto Vendido Gasto Personal'"), 2);
        // Deletions are queued row by row: two sale lines and one payment make 3.
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Funcion = 'E'"), 3);
        // Below 1 nothing is voided, not even the lines kept under invoice 0.
        LineaFixture abierta;
        InsertarLinea(abierta);
        // Open lines carry IdFactura 0, so a delete by that number would take every unsettled
        // order; the call has to stop before it.
        ReversionFactura::GastoPersonal(0);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 0 AND NombreProducto = 'Sopa'"), 1);
    }

    // The rows fix where the walk lands. From 100, with 98 and 99 present, it goes back to 98.
    // With 100 itself missing it goes forward to 101 and does not fall back to 99. A single
    // invoice is its own start.
    void primeraDelTramo_data()
    {
        QTest::addColumn<int>("primera");
        QTest::addColumn<QList<int>>("numeros");
        QTest::addColumn<int>("esperada");
        QList<int> todas;
        for (int n = 98; n <= 120; ++n)
            todas << n;
        // Works on a copy, because the first row still needs the list with 100 in it.
        QList<int> sinCien = todas;
        sinCien.removeAll(100);
        QTest::newRow("98 a 120") << 100 << todas << 98;
        QTest::newRow("sin la primera") << 100 << sinCien << 101;
        QTest::newRow("sola") << 5 << QList<int>{5} << 5;
    }
    void primeraDelTramo()
    {
        QFETCH(int, primera);
        QFETCH(QList<int>, numeros);
        QFETCH(int, esperada);
        QCOMPARE(ConsultaFacturas::PrimeraDelTramo(primera, QSet<qint32>(numeros.begin(), numeros.end())), esperada);
    }

    // A return writes a stock movement and a voucher in CORRECCIONES, whose number is kept in
    // IdMesa and is also the result. Numbers are consecutive, and both rows are written or
    // neither.
    void devolucion()
    {
        TestDb db;
        AjustesFacturas();
        const qint32 primero = RegistroDevolucion::Registrar("  Sopa", 2, 15000, "0");
        const qint32 segundo = RegistroDevolucion::Registrar("Jugo", 1, 4000, "33");
        QCOMPARE(segundo, primero + 1);
        Recordset m = Conexion().Consultar("SELECT Nombre, Concepto, Cantidad, Costo, Detalle, Control FROM movinvhoy "
                                           "WHERE Concepto = 'Devolucion' ORDER BY ID");
        // The movement stores the name trimmed, while the voucher below keeps the leading spaces
        // as passed.
        QCOMPARE(m.Value("Nombre").toString(), QStringLiteral("Sopa"));
        QCOMPARE(m.Value("Cantidad").toDouble(), 2.0);
        // The value is stored as given and not multiplied by the quantity: 2 units at 15000 stay
        // 15000.
        QCOMPARE(m.Value("Costo").toDouble(), 15000.0);
        QCOMPARE(m.Value("Detalle").toString(), QStringLiteral("Devolucion Factura No 0"));
        QCOMPARE(Textos("SELECT NombreProducto || '|' || IdMesa || '|' || Concepto FROM CORRECCIONES "
                        "WHERE Estado = 'Devoluciones' ORDER BY IdComanda"),
                 QStringList({QStringLiteral("  Sopa|%1|Bono Devolucion").arg(primero),
                              QStringLiteral("Jugo|%1|Bono Devolucion").arg(segundo)}));
        // The movement fails: no voucher either.
        // (The server keeps views over the table: they go with it.)
        db.exec(QStringLiteral("DROP TABLE movinvhoy") + (TestDb::EnServidor() ? QStringLiteral(" CASCADE") : QString()));
        bool fallo = false;
        try {
            RegistroDevolucion::Registrar("Sopa", 1, 1000, "0");
        } catch (const vb::Error&) {
            fallo = true;
        }
        QVERIFY(fallo);
        // The 2 are the vouchers registered before the table was dropped; a third would be a
        // voucher without its movement.
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM CORRECCIONES WHERE Estado = 'Devoluciones'"), 2);
    }

    void valeras()
    {
        TestDb db;
        AjustesFacturas();
        const QDate hoy(2026, 12, 12);
        db.exec("INSERT INTO VALERAS (Valera, Fecha, Hora) VALUES (7, ?, '13:05'), (7, ?, '14:00'), (8, ?, '09:00')",
                {hoy, hoy, hoy.addDays(-1)});
        DAO_Valera v;
        QStringList filas;
        for (const QStringList& f : v.ListaValeras(7, 9))
            filas << f.join(QLatin1Char('|'));
        // One row for each number from 7 to 9, both ends included: number, used flag, time. Number
        // 7 was entered twice and shows its first time, 13:05. Number 8 was used the day before,
        // so it counts as free on the working date.
        QCOMPARE(filas, (QStringList{"7|1|13:05", "8|0|", "9|0|"}));
        v.registrar(9);
        QCOMPARE(v.ListaValeras(9, 9).first().at(1), QStringLiteral("1"));
        // The time comes from the system clock, since FijarFechaTrabajo fixes only the date.
        QCOMPARE(v.ListaValeras(9, 9).first().at(2), QTime::currentTime().toString("HH:mm"));
        bool fallo = false;
        try {
            // A range whose end lies below its start is an error, not an empty list.
            v.ListaValeras(5, 4);
        } catch (const vb::Error&) {
            fallo = true;
        }
        QVERIFY(fallo);
    }

    void prePagoYTitular()
    {
        TestDb db;
        AjustesFacturas();
        DAO_PrePago().setPrePago("245", 15000, "02", "Tarjeta");
        // Usuario is not an argument: it comes from gUsuario, which AjustesFacturas names CAJERO.
        // The date checked next is likewise the working date.
        QCOMPARE(FilasUnidas("SELECT Tipo, Enlace, Valor, Usuario, Especie FROM PrePago"),
                 QStringList({"02|245|15000.0|CAJERO|Tarjeta"}));
        QCOMPARE(Uno("SELECT Fecha FROM PrePago").toDate(), QDate(2026, 12, 12));
        // Number 2 holds the prepaid accounts; the administrator's person moved with its user.
        QCOMPARE(Uno("SELECT Nombre FROM TERCEROS WHERE idTercero = 2").toString(), QStringLiteral("CUENTAS PREPAGO"));
        // Finds the person through the user's idTercero and not by a fixed number, so the check
        // holds wherever that person was moved.
        QCOMPARE(Uno("SELECT T.Nombre FROM PW AS P INNER JOIN TERCEROS AS T ON T.idTercero = P.idTercero "
                     "WHERE P.IdEmpleado = 101")
                     .toString(),
                 QStringLiteral("ADMINISTRADOR"));
    }
};

TEBRIN_TEST(TestDatosFacturas)
#include "tst_DatosFacturas.moc"
