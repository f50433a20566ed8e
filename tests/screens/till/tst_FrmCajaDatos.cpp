// What the cash-register screen reads: the running totals and balance check of the open
// day, the reconciliation of today and of a closed day, and the staff attendance.
#include <QTest>

#include "ColumnaNumero.h"
#include "ErrorOf.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/till/AsistenciaCaja.h"
#include "screens/till/CuadreCaja.h"
#include "data/ledger/MovimientoCaja.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "data/purchasing/ServiciosCompras.h"

namespace {

// Fixed business day for the fixtures, so no test depends on the real clock. Tests that need a
// neighbouring day derive it with addDays, and the closing row "Fin del Movimiento 14/03/2026" is
// this date written out; change both together.
const QDate kHoy(2026, 3, 14);

// Inserts one sale line of invoice 7 with Cantidad -1 and a positive Valor. The totals read
// Detalle1 as an amount to take off a pending line and Detalle2 as a number of diners; both arrive
// as text, so tests can also pass values that are not numbers.
void venta(TestDb& db, double valor, const QString& estado,
           const QString& especie = QStringLiteral("Efectivo"), const QVariant& detalle1 = QString(),
           const QString& detalle2 = QString(), const QString& mesero = QStringLiteral("ANA"))
{
    db.exec(
        QStringLiteral(
            "INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Mesero, Estado, Concepto, "
            "Especie, IdFactura, Detalle1, Detalle2) VALUES ('1', 'Cerveza', -1, ?, ?, ?, ?, 'Ventas', ?, 7, "
            "?, ?)"),
        {valor, kHoy, mesero, estado, especie, detalle1, detalle2});
}

// Inserts one receipt row for invoice 7. The sign is the caller's job: money received is passed as
// a negative Valor, the opposite of a sale line. The payment method goes into both Especie and
// Detalle.
void pago(TestDb& db, const QString& nombre, const QString& especie, double valor,
          const QString& mesero = QStringLiteral("ANA"))
{
    db.exec(
        QStringLiteral(
            "INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Mesero, Estado, Concepto, "
            "Especie, IdFactura, Detalle) VALUES ('1', ?, 1, ?, ?, ?, 'Cancelado', 'Caja Recibido', ?, 7, "
            "?)"),
        {nombre, valor, kHoy, mesero, especie, especie});
}

// Inserts a cash movement of the open day into COMANCYG, a separate table from the sales. Valor is
// stored with the sign given: the tests pass purchases and discounts as positive and cash
// transfers out as negative. Mind the argument order, since concepto, especie and nombre are all
// strings and a swap still compiles.
void caja(TestDb& db, const QString& concepto, const QString& especie, double valor,
          const QString& nombre = QStringLiteral("Arroz"), const QString& mesero = QStringLiteral("ANA"))
{
    db.exec(QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Cantidad, Valor, Fecha, Mesero, Especie, "
                           "Concepto, IdFactura) "
                           "VALUES (?, 1, ?, ?, ?, ?, ?, '7')"),
            {nombre, valor, kHoy, mesero, especie, concepto});
}

// Inserts a row into CONGEN, the table the closed-day tests fill. Unlike the other helpers it
// takes the date, so a test can plant another day's rows, and it takes concepto before nombre.
// BImp is a QVariant so that a test can pass a number, text or nothing.
void ledger(TestDb& db, const QDate& fecha, const QString& concepto, const QString& nombre,
            const QString& especie, double valor, const QVariant& bimp = QVariant(),
            const QString& impx = QString())
{
    db.exec(QStringLiteral("INSERT INTO CONGEN (NombreProducto, Valor, fecha, Especie, concepto, idfactura, "
                           "BImp, Impx, ImpVr, "
                           "Detalle, mesero) VALUES (?, ?, ?, ?, ?, '12', ?, ?, 0, '', 'ANA')"),
            {nombre, valor, fecha, especie, concepto, EnColumnaNumero(bimp), impx});
}

// Keeps only the text of each row, in order. Comparing the result with a full expected list
// catches missing, extra and reordered rows, but not a wrong efectivo or tipo.
QStringList textos(const QList<FilaCuadre>& filas)
{
    QStringList l;
    for (const FilaCuadre& f : filas) l << f.texto;
    return l;
}

// The row whose first cell is `etiqueta` (the first of them), split into its cells.
QStringList fila(const QList<FilaCuadre>& filas, const QString& etiqueta, bool efectivo)
{
    // Labels such as "Nuevo Saldo" occur in both the cash and the card block, so efectivo chooses
    // the block. The label must match the whole first cell, including the trailing blank of "Saldo
    // Inicial ".
    for (const FilaCuadre& f : filas)
        if (f.efectivo == efectivo && f.texto.section(QLatin1Char('\t'), 0, 0) == etiqueta)
            return f.texto.split(QLatin1Char('\t'));
    // With no match the list is empty, and value(3) on it yields an empty string, so a missing row
    // fails the comparison instead of reading out of range.
    return {};
}

}  // namespace

// Checks the totals that MovimientoCaja::Leer collects. Leer is given no database handle, so each
// test creates its TestDb first and fills it before reading; a fresh one per test keeps rows from
// carrying over.
class TestMovimientoCaja : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before each test function and each data row, so this global starts from the
    // same value whatever ran before.
    void init() { gFacturacionDecimales = false; }

    // Lines of 100 and 50 settled, a discount of 10 and payments of 140 in all.
    void balance_data()
    {
        // pagado is the signed sum of both payment rows. The day balances when sales less the
        // counted discount equal what was received: 100 + 50 - 10 = 140.
        QTest::addColumn<QString>("especieDescuento");
        QTest::addColumn<double>("pagado");
        QTest::addColumn<bool>("auxiliar");
        QTest::addColumn<bool>("cuadra");
        QTest::newRow("cash discount") << "Efectivo" << -140.0 << false << true;
        QTest::newRow("card discount") << "Tarjeta" << -140.0 << false << true;
        // In the CAJERO AUX view the card discount is not taken off, so 150 in sales stands
        // against 140 received and the check fails.
        QTest::newRow("card discount, CAJERO AUX counts cash ones") << "Tarjeta" << -140.0 << true << false;
        QTest::newRow("cash discount, CAJERO AUX") << "Efectivo" << -140.0 << true << true;
        // Here 90 was received against the 140 due, a gap far beyond rounding.
        QTest::newRow("a payment row missing") << "Efectivo" << -90.0 << false << false;
        // 139.6 received against 140 due differs by 0.4 and still counts as balanced.
        QTest::newRow("half a peso short still rounds equal") << "Efectivo" << -139.6 << false << true;
    }
    void balance()
    {
        QFETCH(QString, especieDescuento);
        QFETCH(double, pagado);
        QFETCH(bool, auxiliar);
        QFETCH(bool, cuadra);
        TestDb db;
        // The CAJERO AUX view leaves out other waiters' rows, so all rows of this day must carry
        // that name or the view would have nothing to add up.
        const QString mesero = auxiliar ? MovimientoCaja::kCajeroAux : QStringLiteral("ANA");
        venta(db, 100, QStringLiteral("Cancelado"), QStringLiteral("Efectivo"), QString(), QString(), mesero);
        venta(db, 50, QStringLiteral("Cancelado"), QStringLiteral("Efectivo"), QString(), QString(), mesero);
        // The total is split over two methods: -140 becomes -100 in cash and -40 by card. The
        // balance therefore has to add up both kinds of payment.
        pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), pagado + 40, mesero);
        pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Tarjeta"), -40, mesero);
        caja(db, QStringLiteral("Descuentos en Ventas"), especieDescuento, 10,
             QStringLiteral("Descuentos en Ventas"), mesero);
        const TotalesMovimientoCaja t = MovimientoCaja::Leer(auxiliar);
        QCOMPARE(t.balanceCuadra(), cuadra);
        // Both sale lines are "Cancelado", so no line may be reported as pending.
        QVERIFY(!t.quedoPendiente);
    }

    // The figures of one walk, and what the CAJERO AUX view leaves out.
    void totales()
    {
        TestDb db;
        // Relies on a "Registro de Control" row that a new TestDb already holds. Its Valor is read
        // back as saldoInicial and its IdFactura as contadorFacturas.
        db.exec(QStringLiteral(
            "UPDATE COMANDAS SET Valor = 5000, IdFactura = 31 WHERE NombreProducto = 'Registro de Control'"));
        // A pending line counts net of Detalle1: 100 - 10 = 90. Its Detalle2 adds 4 diners.
        venta(db, 100, QStringLiteral("Pendiente"), QStringLiteral("Efectivo"), QStringLiteral("10"),
              QStringLiteral("4"));
        // Neither detail is usable: "no" takes nothing off, so the full 200 counts, and -2 diners
        // add nothing instead of lowering the sum.
        venta(db, 200, QStringLiteral("Pendiente"), QStringLiteral("Efectivo"), QStringLiteral("no"),
              QStringLiteral("-2"));
        // Diners given as "abc" count 0, while the 300 still enters the sales.
        venta(db, 300, QStringLiteral("Cancelado"), QStringLiteral("Efectivo"), QString(),
              QStringLiteral("abc"));
        // The one row of CAJERO AUX. The general view includes its 60 and 3 diners; the auxiliary
        // view must return just these.
        venta(db, 60, QStringLiteral("Cancelado"), QStringLiteral("Efectivo"), QString(), QStringLiteral("3"),
              MovimientoCaja::kCajeroAux);
        pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), -250);
        // Nequi counts towards recibidoVentas (250 + 50 = 300) but belongs to neither
        // recibidoEfectivo nor recibidoTarjeta.
        pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Nequi"), -50);
        // A reservation paid by card goes to recibidoTarjeta and stays out of recibidoVentas.
        pago(db, QStringLiteral("Valor recibido Reservas"), QStringLiteral("Tarjeta"), -20);
        // Tips and delivery charges have totals of their own: this 15 does not raise
        // recibidoTarjeta, nor do the 8 of the next row raise recibidoEfectivo.
        pago(db, QStringLiteral("Valor recibido propinas"), QStringLiteral("Tarjeta"), -15);
        pago(db, QStringLiteral("Valor recibido domicilio"), QStringLiteral("Efectivo"), -8);
        caja(db, QStringLiteral("Compras y Gastos"), QStringLiteral("Efectivo"), 70);
        // Filed under purchases but named as a discount, so it must not count as one:
        // comprasEfectivo stays at 70 and does not become 169.
        caja(db, QStringLiteral("Compras y Gastos"), QStringLiteral("Efectivo"), 99,
             QStringLiteral("Descuentos en Ventas"));
        caja(db, QStringLiteral("Traslado Efectivo"), QStringLiteral("Efectivo"), -30);
        // A supplier payment by card does not leave the till, so pagoProveedores is 45 and not 85.
        caja(db, QStringLiteral("Pago Proveedores"), QStringLiteral("Tarjeta"), 40);
        caja(db, QStringLiteral("Pago Proveedores"), QStringLiteral("Efectivo"), 45);

        TotalesMovimientoCaja t = MovimientoCaja::Leer(false);
        // Sums are written out by line so a failure shows which one is off: the pending lines give
        // 290, and ventas adds the settled 300 and 60 to reach 650.
        QCOMPARE(t.pendiente, 90.0 + 200.0);
        QCOMPARE(t.ventas, 90.0 + 200.0 + 300.0 + 60.0);
        QCOMPARE(t.comensales, 4.0 + 3.0);
        QCOMPARE(t.recibidoVentas, -300.0);
        QCOMPARE(t.recibidoEfectivo, -250.0);
        QCOMPARE(t.recibidoTarjeta, -20.0);
        QCOMPARE(t.propinasTarjeta, -15.0);
        QCOMPARE(t.domicilioEfectivo, -8.0);
        QCOMPARE(t.comprasEfectivo, 70.0);
        QCOMPARE(t.traslados, -30.0);
        QCOMPARE(t.pagoProveedores, 45.0);
        QCOMPARE(t.saldoInicial, 5000.0);
        QCOMPARE(t.contadorFacturas.toInt(), 31);
        QVERIFY(t.quedoPendiente);

        // The callable passed as second argument supplies the opening balance of the auxiliary
        // view, so saldoInicial is 777 and not the 5000 of the control row.
        t = MovimientoCaja::Leer(true, [] { return 777.0; });
        QCOMPARE(t.ventas, 60.0);
        QCOMPARE(t.comensales, 3.0);
        // All the payments were entered under ANA, so the auxiliary view has received nothing.
        QCOMPARE(t.recibidoVentas, 0.0);
        QCOMPARE(t.saldoInicial, 777.0);
        QVERIFY(t.hayControl);
        // The pending lines are ANA's too, so they must not raise the flag in this view.
        QVERIFY(!t.quedoPendiente);
    }
};
TEBRIN_TEST(TestMovimientoCaja)

class TestCuadreCaja : public QObject {
    Q_OBJECT
private slots:
    // Both settings are globals that tests change, gRegimen above all. Resetting them before each
    // run keeps a "Comun" test from altering the rows expected by the next one.
    void init()
    {
        gRegimen = QStringLiteral("Simplificado");
        gFacturacionDecimales = false;
    }

    // An empty day is checked under both regimes because the tax rows are printed under "Comun"
    // alone.
    void diaNuncaCerradoVacio_data()
    {
        QTest::addColumn<QString>("regimen");
        QTest::newRow("Simplificado") << "Simplificado";
        QTest::newRow("Comun") << "Comun";
    }
    void diaNuncaCerradoVacio()
    {
        QFETCH(QString, regimen);
        // Has to be set before Historico is called, since the regime decides which rows the report
        // holds.
        gRegimen = regimen;
        TestDb db;
        // Another day's history must not leak into the day asked for.
        ledger(db, kHoy.addDays(-1), QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"),
               QStringLiteral("Efectivo"), -900);
        db.exec(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Valor, Fecha) VALUES "
                               "('Efectivo', 'Nuevo Saldo', 5, ?)"),
                {kHoy.addDays(-1)});
        // Filler the report prints in a cell that carries no amount.
        const QString r = QStringLiteral("========================");
        // Cells are separated by tabs in the order of this heading: label, Ingresos, Egresos,
        // Total. A trailing tab leaves the Total cell empty, which is how a group with no amounts
        // looks.
        QStringList esperado{QStringLiteral("Concepto\tIngresos\tEgresos\tTotal"), QStringLiteral("Efectivo"),
                             QStringLiteral("Ventas"),
                             QStringLiteral("Valor recibido ventas\t") + r + "\t" + r + "\t"};
        // Inserted between the sales and the tips, in the cash block and again in the card block.
        const QStringList impuestos{QStringLiteral("Impuestos"),
                                    QStringLiteral("Valor recibido Impuestos\t") + r + "\t" + r + "\t"};
        // Rows common to both blocks and both regimes, kept once so that the two expected blocks
        // cannot drift apart.
        const QStringList resto{QStringLiteral("Propinas"),
                                QStringLiteral("Valor recibido Propinas\t") + r + "\t" + r + "\t",
                                QStringLiteral("Movimiento de Terceros"),
                                QStringLiteral("Compras y Gastos"),
                                QStringLiteral("Traslados Efectivo"),
                                QStringLiteral("Descuentos en Ventas"),
                                QStringLiteral("Otros Conceptos")};
        if (regimen == QLatin1String("Comun")) esperado << impuestos;
        // The second cell of the cash "Nuevo Saldo" holds the balance recorded in RVENT. This day
        // has none, so the cell is empty and must not pick up the 5 of the day before. The card
        // row has filler there instead.
        esperado << resto << QStringLiteral("Nuevo Saldo\t\t") + r + "\t";
        // The cards block opens with "0" while the open day has its control row.
        esperado << QStringLiteral("Tarjetas y Bancos") << QStringLiteral("Saldo Inicial \t\t\t0")
                 << QStringLiteral("Ventas")
                 << QStringLiteral("Valor recibido ventas\t") + r + "\t" + r + "\t";
        if (regimen == QLatin1String("Comun")) esperado << impuestos;
        esperado << resto << QStringLiteral("Nuevo Saldo\t") + r + "\t" + r + "\t"
                 << QStringLiteral("Notas Debito y Credito")
                 << QStringLiteral("Fin del Movimiento 14/03/2026");
        // The full list is compared, so any added, dropped or moved row in the report needs the
        // same change here.
        QCOMPARE(textos(CuadreCaja::Historico(kHoy)), esperado);
    }

    // A closed day: opening 50,000, cash sales received 120,000, one cash purchase of
    // 20,000 and a return of 100; card rows stay in their block.
    void diaCerrado()
    {
        TestDb db;
        // The day has two opening and two closing records. The assertions expect 50000 and 149000,
        // so the first of each must win over the later 1 and 2.
        db.exec(
            QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Valor, Fecha) VALUES "
                           "('Efectivo', 'Saldo Inicial', 50000, ?), ('Efectivo', 'Nuevo Saldo', 149000, ?), "
                           "('Efectivo', 'Saldo Inicial', 1, ?), ('Efectivo', 'Nuevo Saldo', 2, ?)"),
            {kHoy, kHoy, kHoy, kHoy});
        // Stored negative as a receipt, it has to appear in the report as a positive 120000.
        ledger(db, kHoy, QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"),
               QStringLiteral("Efectivo"), -120000);
        ledger(db, kHoy, QStringLiteral("Compras y Gastos"), QStringLiteral("Arroz"),
               QStringLiteral("Efectivo"), 20000);
        // A negative purchase is a return: the purchases total becomes 20000 - 100 = 19900, shown
        // as -19900 because the money left the till.
        ledger(db, kHoy, QStringLiteral("Compras y Gastos"), QStringLiteral("Aceite"),
               QStringLiteral("Efectivo"), -100);
        // Shown on its own row but kept out of the balance: 50000 + 120000 - 20000 + 100 = 150100.
        // If the discount counted, the figure would be 145100.
        ledger(db, kHoy, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"),
               QStringLiteral("Efectivo"), 5000);
        // The card receipt and the card sale line after it describe the same money. The card
        // balance must be 30000; adding both with the same sign would give 60000.
        ledger(db, kHoy, QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"),
               QStringLiteral("Tarjeta"), -30000);
        ledger(db, kHoy, QStringLiteral("Ventas"), QStringLiteral("Cerveza"), QStringLiteral("Tarjeta"),
               30000);
        const QList<FilaCuadre> filas = CuadreCaja::Historico(kHoy);
        const QString r = QStringLiteral("========================");

        // Index 3 is the Total column, and TextoMonto formats the expected number the way the
        // report does.
        QCOMPARE(fila(filas, QStringLiteral("Saldo Inicial "), true).value(3), CuadreCaja::TextoMonto(50000));
        QCOMPARE(fila(filas, QStringLiteral("Valor recibido ventas"), true).value(3),
                 CuadreCaja::TextoMonto(120000));
        QCOMPARE(fila(filas, QStringLiteral("Valor Pagado Compras"), true).value(3),
                 CuadreCaja::TextoMonto(-19900));
        // The discount sits in the Egresos cell as a plain "-5000", with filler on both sides.
        QCOMPARE(fila(filas, QStringLiteral("Valor Descuentos en Ventas"), true),
                 (QStringList{QStringLiteral("Valor Descuentos en Ventas"), r, QStringLiteral("-5000"), r}));
        // Recorded balance beside the one this build arrives at; discounts do not count.
        QCOMPARE(fila(filas, QStringLiteral("Nuevo Saldo"), true),
                 (QStringList{QStringLiteral("Nuevo Saldo"), CuadreCaja::TextoMonto(149000), r,
                              CuadreCaja::TextoMonto(150100)}));
        // The return is listed by its product name in the Ingresos cell, with its sign turned to
        // positive.
        QCOMPARE(fila(filas, QStringLiteral("Aceite"), true).value(1), QStringLiteral("100"));
        QCOMPARE(fila(filas, QStringLiteral("Nuevo Saldo"), false).value(3), CuadreCaja::TextoMonto(30000));
        // No card row of this day falls under other concepts, so that group must have no total
        // row.
        QVERIFY(fila(filas, QStringLiteral("Valor Otros Conceptos"), false).isEmpty());
        // Rows that break down a total must be marked Detalle. A prefix is compared because the
        // text continues with the other cells.
        for (const FilaCuadre& f : filas)
            if (f.texto.startsWith(QLatin1String("Ventas Factura")) ||
                f.texto.startsWith(QLatin1String("Arroz")))
                QCOMPARE(f.tipo, FilaCuadre::Detalle);
    }

    // Under "Comun" the taxed sales count their base; a base that is not a number counts 0.
    void comunBaseNoNumerica()
    {
        gRegimen = QStringLiteral("Comun");
        TestDb db;
        // Under "Comun" the sales figure comes from BImp and not from Valor: this line adds its
        // base of 10000.4, shown as 10000, and not 11900.
        ledger(db, kHoy, QStringLiteral("Ventas"), QStringLiteral("Cerveza"), QStringLiteral("Efectivo"),
               11900, 10000.4, QStringLiteral("IVA 19"));
        // The text base contributes 0; neither "abc" nor the Valor of 5000 may reach the total.
        ledger(db, kHoy, QStringLiteral("Ventas"), QStringLiteral("Vino"), QStringLiteral("Efectivo"), 5000,
               QStringLiteral("abc"), QStringLiteral("IVA 19"));
        // Impx "0" marks an untaxed line, so its 2000 stays out of this row; with it the figure
        // would be 12000.
        ledger(db, kHoy, QStringLiteral("Ventas"), QStringLiteral("Agua"), QStringLiteral("Efectivo"), 2000,
               2000, QStringLiteral("0"));
        QCOMPARE(fila(CuadreCaja::Historico(kHoy), QStringLiteral("Valor recibido ventas"), true).value(3),
                 CuadreCaja::TextoMonto(10000));
    }

    // The open day: the opening cash of the control row, a cash discount shown apart.
    void hoy()
    {
        TestDb db;
        // The open day has no RVENT record in this test, so its opening cash comes from the Valor
        // of the control row.
        db.exec(QStringLiteral(
            "UPDATE COMANDAS SET Valor = 100000 WHERE NombreProducto = 'Registro de Control'"));
        pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), -20000);
        pago(db, QStringLiteral("Valor recibido propinas"), QStringLiteral("Efectivo"), -1500);
        caja(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Efectivo"), 5000,
             QStringLiteral("Descuentos en Ventas"));
        // The transfer is stored negative and added as it is, lowering the balance by 3000. A
        // purchase is stored positive and subtracted, so the two signs must not be made alike.
        caja(db, QStringLiteral("Traslado Efectivo"), QStringLiteral("Efectivo"), -3000,
             QStringLiteral("ENTREGAR EFECTIVO"));
        // A supplier note comes from a third table, CXPG. Its row is found outside the cash block,
        // labelled with Nombre, two blanks and IdProducto, and -700 is shown as 700.
        db.exec(
            QStringLiteral(
                "INSERT INTO CXPG (Nombre, IdProducto, Valor, Fecha) VALUES ('LACTEOS SA', 'NC', -700, ?)"),
            {kHoy});
        const QList<FilaCuadre> filas = CuadreCaja::Hoy(kHoy);
        const QString r = QStringLiteral("========================");
        // The open day prints the discount between equals signs, whereas the closed day prints a
        // plain "-5000".
        QCOMPARE(fila(filas, QStringLiteral("Valor Descuentos en Ventas"), true),
                 (QStringList{QStringLiteral("Valor Descuentos en Ventas"), r,
                              QStringLiteral("===  -5000 ===="), r}));
        QCOMPARE(fila(filas, QStringLiteral("Valor recibido Propinas"), true).value(3),
                 CuadreCaja::TextoMonto(1500));
        // Gives 118500. The 5000 discount is left out here as it is for a closed day.
        QCOMPARE(fila(filas, QStringLiteral("Nuevo Saldo"), true).value(3),
                 CuadreCaja::TextoMonto(100000 + 20000 + 1500 - 3000));
        const QStringList nota = fila(filas, QStringLiteral("LACTEOS SA  NC"), false);
        // This row has just three cells, with the amount in the last.
        QCOMPARE(nota,
                 (QStringList{QStringLiteral("LACTEOS SA  NC"), QString(), CuadreCaja::TextoMonto(700)}));
    }

    // Under "Comun", a day with a cash bill and its tip, a bill paid in cash and card
    // ("Mixto") and a delivery with its charge: the cash block's "Nuevo Saldo" is the
    // till's balance, and the card block holds the mixed bill's card part.
    void cuadreIgualAlSaldoActual()
    {
        TestDb db;
        ServiciosCompras::RegistrarServiciosCaja();
        gRegimen = QStringLiteral("Comun");
        db.exec(QStringLiteral("UPDATE COMANDAS SET Valor = 5000 WHERE NombreProducto = 'Registro de Control'"));
        // Adds a taxed sale line whose base is nine tenths of the price and whose tax is the rest:
        // 10000 splits into 9000 and 1000. Base and tax appear on separate rows under "Comun", so
        // both have to be counted for the balance to match.
        auto linea = [&db](qint32 factura, const QString& especie, double valor) {
            db.exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, BImp, ImpVr, Impx, "
                                   "Fecha, Mesero, Estado, Concepto, Especie, IdFactura) VALUES ('1', 'Bandeja', -1, "
                                   "?, ?, ?, 'IMPOCONSUMO', ?, 'ANA', 'Cancelado', 'Ventas', ?, ?)"),
                    {valor, valor * 0.9, valor * 0.1, kHoy, especie, factura});
        };
        // Takes a positive amount and stores it negative. Especie keeps just "Efectivo" or
        // "Tarjeta", while Detalle keeps the method as given, so "Tarjeta Credito" is stored as
        // Especie "Tarjeta".
        auto recibido = [&db](qint32 factura, const QString& nombre, const QString& medio, double valor) {
            db.exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Mesero, Estado, "
                                   "Concepto, Especie, IdFactura, Detalle) VALUES ('1', ?, 0, ?, ?, 'ANA', 'Cancelado', "
                                   "'Caja Recibido', ?, ?, ?)"),
                    {nombre, -valor, kHoy, medio == QLatin1String("Efectivo") ? medio : QStringLiteral("Tarjeta"),
                     factura, medio});
        };
        const QString ventas = QStringLiteral("Valor recibido ventas");
        linea(7, QStringLiteral("Efectivo"), 10000);
        recibido(7, ventas, QStringLiteral("Efectivo"), 10000);
        recibido(7, QStringLiteral("Valor recibido propinas"), QStringLiteral("Efectivo"), 800);
        // The sale line says "Mixto" and cannot tell how the 30000 was paid. The two receipts that
        // follow do: 20000 in cash and 10000 by card.
        linea(8, QStringLiteral("Mixto"), 30000);
        recibido(8, ventas, QStringLiteral("Efectivo"), 20000);
        recibido(8, ventas, QStringLiteral("Tarjeta Credito"), 10000);
        linea(9, QStringLiteral("Efectivo"), 10000);
        recibido(9, ventas, QStringLiteral("Efectivo"), 10000);
        // The delivery charge is a receipt on top of the 10000 of the bill, with no sale line of
        // its own.
        recibido(9, QStringLiteral("Valor recibido domicilio"), QStringLiteral("Efectivo"), 3000);
        caja(db, QStringLiteral("Compras y Gastos"), QStringLiteral("Efectivo"), 2000);

        const QList<FilaCuadre> filas = CuadreCaja::Hoy(kHoy);
        // saldoActual is rounded to whole units before it is compared and formatted.
        const qint64 saldo = qRound64(DAO_Comandas().saldoActual());
        // Comes to 46800. The card part of bill 8 is absent because it never enters the till.
        QCOMPARE(saldo, qint64(5000 + 10000 + 800 + 20000 + 10000 + 3000 - 2000));
        // The report and saldoActual are separate calls over the same rows, so a change to how one
        // counts a receipt must be matched in the other.
        QCOMPARE(fila(filas, QStringLiteral("Nuevo Saldo"), true).value(3), CuadreCaja::TextoMonto(saldo));
        // Just the card part of bill 8, not its full 30000.
        QCOMPARE(fila(filas, QStringLiteral("Nuevo Saldo"), false).value(3), CuadreCaja::TextoMonto(10000));
        QCOMPARE(fila(filas, QStringLiteral("Domicilio Factura Numero 9"), true).value(1), CuadreCaja::TextoMonto(3000));
    }
};
TEBRIN_TEST(TestCuadreCaja)

class TestAsistenciaCaja : public QObject {
    Q_OBJECT
private slots:
    void horas_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<int>("horas");
        // A leave time earlier than the entry belongs to the next day: from 17:00 to 01:30 is 8 h
        // 30 min, reported as 8 and not 9.
        QTest::newRow("past midnight") << "17:00:00"
                                       << "01:30:00" << 8;
        // "9:00:00" has to be read as a time although it lacks the leading zero; 8 h 5 min give 8.
        QTest::newRow("one-digit hours") << "9:00:00"
                                         << "17:05:00" << 8;
        // An empty leave time or an entry that cannot be read gives 0 hours and no error.
        QTest::newRow("no leave time") << "9:00:00"
                                       << "" << 0;
        QTest::newRow("unreadable entry") << "nueve"
                                          << "17:00:00" << 0;
    }
    void horas()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, salida);
        QFETCH(int, horas);
        QCOMPARE(AsistenciaCaja::HorasTrabajadas(entrada, salida), horas);
    }

    void marca_data()
    {
        // Entry and leave time are fixed in marca() at a shift of 8 hours, so these three columns
        // alone decide the result.
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<int>("accesos");
        QTest::addColumn<QString>("confirmacion");
        QTest::addColumn<QString>("marca");
        QTest::newRow("worked") << "" << 2 << ""
                                << "Si";
        QTest::newRow("one sign-in") << "" << 1 << ""
                                     << "No";
        // "XX" is the Lugar that Confirmar writes on the row it opens for the next day. Such a row
        // is not proposed as worked, even with two sign-ins.
        QTest::newRow("opened by the cashier") << "XX" << 2 << ""
                                               << "No";
        // The same input as "worked" would give "Si", but a stored "No" takes precedence.
        QTest::newRow("stored No wins") << "" << 2 << "No"
                                        << "No";
        // "Sii" is neither returned as it stands nor read as "Si"; with a single sign-in the
        // answer is "No".
        QTest::newRow("stored text of another length") << "" << 1 << "Sii"
                                                       << "No";
    }
    void marca()
    {
        QFETCH(QString, lugar);
        QFETCH(int, accesos);
        QFETCH(QString, confirmacion);
        QFETCH(QString, marca);
        QCOMPARE(AsistenciaCaja::MarcaPropuesta(QStringLiteral("17:00:00"), QStringLiteral("01:30:00"), lugar,
                                                accesos, confirmacion),
                 marca);
    }

    // Goal rows are no people; the confirmation writes every row of a name and opens the
    // next day once.
    void cargarYConfirmar()
    {
        TestDb db;
        // ANA has a full shift and two sign-ins; LUIS has two rows, each with one sign-in and no
        // leave time. The goal row has no times at all.
        db.exec(QStringLiteral(
                    "INSERT INTO PROGRAM (Fecha, Nombre, Entrada, Salida, Accesos, Lugar) VALUES "
                    "(?, 'ANA', '08:00:00', '17:00:00', 2, ''), (?, 'Meta Asignada', NULL, NULL, 0, ''), "
                    "(?, 'LUIS', '08:00:00', '', 1, ''), (?, 'LUIS', '18:00:00', '', 1, '')"),
                {kHoy, kHoy, kHoy, kHoy});
        QList<FilaAsistencia> filas = AsistenciaCaja::Cargar(kHoy);
        // Four rows were stored and three come back, because "Meta Asignada" is skipped.
        QCOMPARE(filas.size(), 3);
        QCOMPARE(filas[0].marca, QStringLiteral("Si"));
        QCOMPARE(filas[1].marca, QStringLiteral("No"));
        // The two are the rows of LUIS, both marked "No" and still without a note.
        QCOMPARE(AsistenciaCaja::SinConfirmar(filas), 2);
        // Both rows of LUIS get the same note, since the confirmation writes by name and reaches
        // both of them.
        filas[1].notas = QStringLiteral("Enfermo");
        filas[2].notas = QStringLiteral("Enfermo");
        QCOMPARE(AsistenciaCaja::Confirmar(filas, kHoy, QStringLiteral("ANA"), QStringLiteral("22:10:05")),
                 0);
        // Confirming again a second later must replace what the first call wrote and must not open
        // the next day twice.
        QCOMPARE(AsistenciaCaja::Confirmar(filas, kHoy, QStringLiteral("ANA"), QStringLiteral("22:10:06")),
                 0);

        // Returns the first column of the first row, or a null QVariant when there is no row. A
        // null result can therefore mean either a NULL value or no match.
        const auto valor = [&](const QString& sql, const QVariantList& v) {
            ado::Recordset rs = Conexion().Consultar(sql, v);
            return rs.Eof() ? QVariant() : rs.Fields(0).Value();
        };
        // Detalle is "x" followed by the note. The two rows hold the same text, so the order in
        // which group_concat joins them does not matter.
        QCOMPARE(
            valor(QStringLiteral(
                      "SELECT group_concat(Detalle || '|' || Confirmacion || '|' || Dia, ';') FROM PROGRAM "
                      "WHERE Fecha = ? AND Nombre = 'LUIS'"),
                  {kHoy})
                .toString(),
            QStringLiteral("xEnfermo|No|Cerrado;xEnfermo|No|Cerrado"));
        // ANA has no note, so her Detalle records the time of confirmation. It shows 22:10:06
        // alone, which proves that the second call replaced the first text.
        QCOMPARE(
            valor(QStringLiteral("SELECT Detalle FROM PROGRAM WHERE Fecha = ? AND Nombre = 'ANA'"), {kHoy})
                .toString(),
            QStringLiteral("x  Confirmo a las 22:10:06"));
        // The goal row is left untouched by the confirmation as well as by the loading.
        QVERIFY(valor(QStringLiteral("SELECT Confirmacion FROM PROGRAM WHERE Nombre = 'Meta Asignada'"), {})
                    .isNull());
        // One entry shows that two confirmations opened the next day once; a second row would
        // appear after a comma. LUIS gets no row there.
        QCOMPARE(
            valor(
                QStringLiteral(
                    "SELECT group_concat(Nombre || '|' || Dia || '|' || Lugar) FROM PROGRAM WHERE Fecha = ?"),
                {kHoy.addDays(1)})
                .toString(),
            QStringLiteral("ANA|Abierto|XX"));

        // A station that has no business date confirms nothing and opens no day.
        const QVariant antes = valor(QStringLiteral("SELECT COUNT(*) FROM PROGRAM"), {});
        // QDate() is an invalid date. The call has to fail before it writes anything, so the row
        // count is compared with the one taken just before.
        QCOMPARE(errorOf([&] { AsistenciaCaja::Confirmar(filas, QDate(), QStringLiteral("ANA"), QStringLiteral("23:00:00")); }),
                 int(vb::ErrInvalidCall));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM PROGRAM"), {}), antes);
        // A null result means no row matched, so no day was opened with an empty date.
        QVERIFY(valor(QStringLiteral("SELECT 1 FROM PROGRAM WHERE Fecha IS NULL"), {}).isNull());
    }
};
TEBRIN_TEST(TestAsistenciaCaja)

#include "tst_FrmCajaDatos.moc"
