// Settlement of a bill: payment kind, tip paid out of the payments in order, discount
// factor and till rows, withholding accounts, the check of the rebuilt bill, the audit
// row of a changed tip, the outbox rows; a failure leaves nothing and burns no number;
// a settlement killed at any moment leaves each table untouched or wholly settled.

#include "Choque.h"
#include "MensajesPrueba.h"
#include "FilasComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/vb/VB.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/Sesion.h"

#include <QtTest>

namespace {

void PrepararServicios()
{
    ServiciosCompras::RegistrarServiciosCaja();
}

// Baseline for the globals the settlement reads. It is applied both before and after each test, so
// a tip rate, decimal setting or regime changed by one test doesn't reach the next.
void Ajustes()
{
    gRegimen = QStringLiteral("Simplificado");
    gServicio = 0;
    gFacturacionDecimales = false;
    gRedondearValores = false;
    gNumeracionCuentasAbiertas = false;
    gAgruparProductosCuenta = false;
    gNombreEstablecimiento = QStringLiteral("La Terraza");
}

// A product and the table's open lines of it (amount, base, tax).
void CuentaAbierta(TestDb& db, const QString& mesa, const QList<double>& valores, double tasa = 0.19)
{
    // The product goes in only once, so a test can open several tables in the same database. An
    // empty list of amounts adds the product and no lines.
    Recordset p = db.conn().Consultar(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE CodigoAB = '10'"));
    if (p.Fields(0).toLong() == 0)
        InsertarFila(db, QStringLiteral("PRODUCTOS"), {{QStringLiteral("CodigoAB"), QStringLiteral("10")},
                                                       {QStringLiteral("NombreProducto"), QStringLiteral("Bandeja")},
                                                       {QStringLiteral("Categoria"), QStringLiteral("COCINA")}});
    for (double v : valores) {
        // The base is rounded to a whole number and the tax takes the remainder, so the two always
        // add up to the line: 30000 gives 25210 + 4790.
        const double base = qRound(v / (1 + tasa));
        Linea(db, mesa, v, {{QStringLiteral("CodigoAB"), QStringLiteral("10")}, {QStringLiteral("NombreProducto"), QStringLiteral("Bandeja")},
                            {QStringLiteral("Impx"), QStringLiteral("IVA 19")}, {QStringLiteral("BImp"), base},
                            {QStringLiteral("ImpVr"), v - base}, {QStringLiteral("Mesero"), QStringLiteral("ANA")}});
    }
}

// The tests pair medio 0 with cash and a nonzero value with cards; the settlement's payment kind
// and the Ok column depend on it.
TipoPagoFactura Pago(const QString& nom, qint32 medio, double val)
{
    TipoPagoFactura p;
    p.nom = nom;
    p.medioPago = medio;
    p.val = val;
    return p;
}

// Loads the open bill as the settlement expects it. The locals exist because getDatosFactura is
// given variables for number and table; what it may leave in them is dropped.
TipoFactura Cargar(const QString& mesa, double descuento = 0)
{
    qint32 n = 0;
    QString t = mesa;
    return DAO_Comandas().getDatosFactura(n, t, descuento);
}


// Reads the counter held in the control row of COMANDAS. Before a settlement this is the number
// the next invoice will take, and afterwards it stands one higher.
qint32 FacturaSiguiente(TestDb& db)
{
    return Uno(QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE NombreProducto = 'Registro de Control'")).toInt();
}

}  // namespace

// Each test builds its own TestDb, opens a table, loads its bill, sets tip and payments, and calls
// CancelarCuenta. It then checks both the rows written and the record, which a successful
// settlement replaces with the rebuilt bill. Messages are captured, so a failed assertion can
// print the reason the settlement gave.
class TestCancelacionCuenta : public QObject {
    Q_OBJECT

    QStringList m_mensajes;

private slots:
    // Qt Test runs this before every test function and every data row, so no messages or settings
    // carry over between rows.
    void init()
    {
        PrepararServicios();
        Ajustes();
        m_mensajes.clear();
        // Stores title and text joined by a bar, which lets a test compare both in a single
        // string.
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString& titulo) {
            m_mensajes << titulo + QLatin1Char('|') + texto;
        });
    }
    // Runs after failed tests too. The handler has to be put back because the lambda holds a
    // pointer to this object; gRegimen is cleared last because Ajustes sets it.
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        Ajustes();
        gRegimen.clear();
    }

    // The tip of 12000 takes all 8000 of the cash and 4000 of the card, leaving 46000 on the card
    // for the sales. The used-up cash gets no sales row, so there are three payment rows; with the
    // two bill lines they make the five outbox rows checked at the end.
    void propinaDeLosPagosEnOrden()
    {
        TestDb db;
        CuentaAbierta(db, QStringLiteral("12"), {30000, 16000});
        TipoFactura f = Cargar(QStringLiteral("12"));
        QCOMPARE(f.valorCuenta, 46000.0);
        f.propina = 12000;
        f.pagos = {Pago(QStringLiteral("Efectivo"), 0, 8000), Pago(QStringLiteral("Tarjeta"), 1, 50000)};
        // Must be read before settling, as the settlement takes this number and moves the counter
        // on.
        const qint32 antes = FacturaSiguiente(db);
        QString autoriza;
        const qint32 n = DAO_Comandas().CancelarCuenta(f, autoriza);
        QVERIFY2(n > 0, qPrintable(m_mensajes.join(QLatin1Char('\n'))));
        QCOMPARE(n, antes);
        QCOMPARE(FacturaSiguiente(db), antes + 1);

        // Ordering by IdComanda returns the rows in the order of their ids, which is what shows
        // the tip being taken payment by payment.
        Recordset rs = db.conn().Consultar(
            QStringLiteral("SELECT NombreProducto, Valor, Especie, Ok, Detalle FROM COMANDAS WHERE Concepto = 'Caja Recibido' "
                           "AND IdFactura = ? ORDER BY IdComanda"),
            {n});
        QStringList filas;
        while (!rs.Eof()) {
            filas << QStringLiteral("%1 %2 %3 %4").arg(rs.Fields(0).toString()).arg(rs.Fields(1).toDouble())
                         .arg(rs.Fields(2).toString(), rs.Fields(3).toString());
            rs.MoveNext();
        }
        // Money received is stored as a negative value, the opposite sign of the sales lines. Ok
        // is 0 on the cash row and 1 on the card rows.
        QCOMPARE(filas, (QStringList{QStringLiteral("Valor recibido propinas -8000 Efectivo 0"),
                                     QStringLiteral("Valor recibido propinas -4000 Tarjeta 1"),
                                     QStringLiteral("Valor recibido ventas -46000 Tarjeta 1")}));
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '12' AND Estado = 'Pendiente'")).toInt(), 0);
        // Joins the number of distinct kinds to the kind itself, so "1Mixto" proves in one
        // comparison that all the sales lines agree and that the kind is Mixto.
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(DISTINCT Especie) || MAX(Especie) FROM COMANDAS WHERE IdMesa = '12' "
                                        "AND Concepto = 'Ventas'")).toString(),
                 QStringLiteral("1Mixto"));
        // The record is now the rebuilt bill of the invoice.
        QCOMPARE(f.idFactura, n);
        QVERIFY(f.pagada);
        QCOMPARE(f.pagado, 46000.0);
        QCOMPARE(f.propina, 12000.0);
        // Every row of the invoice went to the outbox with it.
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6")).toInt(), 5);
        QVERIFY(m_mensajes.isEmpty());
    }

    // The first payment decides the kind. Cash followed by another payment gives Mixto, but a card
    // followed by cash stays Tarjeta.
    void especieYCambio_data()
    {
        QTest::addColumn<int>("medioPrimero");
        QTest::addColumn<bool>("dosPagos");
        QTest::addColumn<QString>("especie");
        QTest::newRow("efectivo") << 0 << false << "Efectivo";
        QTest::newRow("mixto") << 0 << true << "Mixto";
        QTest::newRow("tarjeta primero") << 2 << true << "Tarjeta";
    }
    // The apostrophe in the table name would break any statement that pasted the name into its SQL
    // text without escaping it, on loading, settling or reading back.
    void especieYCambio()
    {
        QFETCH(int, medioPrimero);
        QFETCH(bool, dosPagos);
        QFETCH(QString, especie);
        TestDb db;
        CuentaAbierta(db, QStringLiteral("O'Brien"), {45000});
        TipoFactura f = Cargar(QStringLiteral("O'Brien"));
        f.cambio = 5000;
        const QString primero = medioPrimero == 0 ? QStringLiteral("Efectivo") : QStringLiteral("Visa");
        // Both variants add up to the 45000 due, so only the number and order of the payments
        // differ.
        f.pagos = dosPagos ? QList<TipoPagoFactura>{Pago(primero, medioPrimero, 40000), Pago(QStringLiteral("Efectivo"), 0, 5000)}
                           : QList<TipoPagoFactura>{Pago(primero, medioPrimero, 45000)};
        QString autoriza;
        const qint32 n = DAO_Comandas().CancelarCuenta(f, autoriza);
        QVERIFY2(n > 0, qPrintable(m_mensajes.join(QLatin1Char('\n'))));
        QCOMPARE(Uno(QStringLiteral("SELECT Especie FROM COMANDAS WHERE Concepto = 'Ventas' AND IdFactura = ?"), {n}).toString(), especie);
        // The change is on the first sales row only; Detalle2 carries the amount due.
        Recordset rs = db.conn().Consultar(
            QStringLiteral("SELECT Detalle1, Detalle2, Detalle, IdMesa FROM COMANDAS WHERE NombreProducto = 'Valor recibido ventas' "
                           "AND IdFactura = ? ORDER BY IdComanda"), {n});
        QCOMPARE(rs.Fields(0).toString(), QStringLiteral("5000"));
        QCOMPARE(rs.Fields(1).toString(), QStringLiteral("45000"));
        QCOMPARE(rs.Fields(2).toString(), primero);
        QCOMPARE(rs.Fields(3).toString(), QStringLiteral("O'Brien"));
        if (dosPagos) {
            rs.MoveNext();
            QCOMPARE(rs.Fields(0).toString(), QStringLiteral("0"));
        }
        // The sales row holds the change of 5000 in every case, yet getCambioFactura reports it
        // only when the first payment was cash and gives 0 after a card.
        QCOMPARE(DAO_Comandas().getCambioFactura(n), primero == QLatin1String("Efectivo") ? 5000.0 : 0.0);
    }

    // A discount of 6000 on 60000 leaves a factor of 0.9. It scales the base and tax of each line
    // but not its Valor: the 35000 line keeps 35000, while its base goes from 29412 to 26470.8 and
    // its tax from 5588 to 5029.2.
    void descuentoDeLaCuenta()
    {
        TestDb db;
        CuentaAbierta(db, QStringLiteral("3"), {35000, 25000});
        TipoFactura f = Cargar(QStringLiteral("3"), 6000);
        // The caller lowers the amount due itself; the payment below has to match this net figure,
        // not the sum of the lines.
        f.valorCuenta = 54000;
        f.valorDescuento = 6000;
        f.detalleDescuento = QStringLiteral("Cliente frecuente");
        f.pagos = {Pago(QStringLiteral("Efectivo"), 0, 54000)};
        QString autoriza;
        const qint32 n = DAO_Comandas().CancelarCuenta(f, autoriza);
        QVERIFY2(n > 0, qPrintable(m_mensajes.join(QLatin1Char('\n'))));
        Recordset lineas = db.conn().Consultar(
            QStringLiteral("SELECT BImp, ImpVr, Valor FROM COMANDAS WHERE IdMesa = '3' AND Concepto = 'Ventas' ORDER BY IdComanda"));
        // QCOMPARE compares doubles with a small relative tolerance, so the products need not
        // match to the last bit.
        QCOMPARE(lineas.Fields(0).toDouble(), qRound(35000 / 1.19) * 0.9);
        QCOMPARE(lineas.Fields(1).toDouble(), (35000 - qRound(35000 / 1.19)) * 0.9);
        QCOMPARE(lineas.Fields(2).toDouble(), 35000.0);
        // The discount is booked once for the whole bill, as a positive amount under its own
        // account, with the invoice number both in the detail text and in IdFactura.
        Recordset caja = db.conn().Consultar(QStringLiteral("SELECT Valor, CodigoC, Detalle, IdFactura, Ok, Especie, Concepto FROM COMANCYG "
                                                            "WHERE NombreProducto = 'Descuentos en Ventas'"));
        QCOMPARE(caja.RecordCount(), 1);
        QCOMPARE(caja.Fields(0).toDouble(), 6000.0);
        QCOMPARE(caja.Fields(1).toString(), QStringLiteral("417501001"));
        QCOMPARE(caja.Fields(2).toString(), QStringLiteral("Fact N° %1 Cliente frecuente").arg(n));
        QCOMPARE(caja.Fields(3).toString(), QString::number(n));
        QCOMPARE(caja.Fields(4).toLong(), 0);
        QCOMPARE(caja.Fields(6).toString(), QStringLiteral("Descuentos en Ventas"));
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 9")).toInt(), 1);
        // Read from the rebuilt bill, so the discount and the net amount survive being stored and
        // loaded again.
        QCOMPARE(f.valorDescuento, 6000.0);
        QCOMPARE(f.porPagar, 54000.0);
    }

    void retencion_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("rteFte");
        QTest::addColumn<double>("ica");
        QTest::addColumn<QString>("cuenta");
        // This row and the next sit on either side of the threshold: a base of 803330 withholds
        // nothing, one unit more does, at the same rate.
        QTest::newRow("bajo el minimo") << 803330.0 << 0.035 << 0.0 << "";
        QTest::newRow("3,5 %") << 803331.0 << 0.035 << 0.0 << "236540001";
        // Both rates are set here, and the expected account is the one for the source rate, which
        // pins its precedence over the municipal rate.
        QTest::newRow("1,5 %") << 900000.0 << 0.015 << 0.01 << "236540002";
        QTest::newRow("otra tasa") << 900000.0 << 0.011 << 0.0 << "236540003";
        // The municipal account is reached only with the source rate at zero.
        QTest::newRow("municipal") << 900000.0 << 0.0 << 0.01 << "236801001";
    }
    void retencion()
    {
        QFETCH(double, base);
        QFETCH(double, rteFte);
        QFETCH(double, ica);
        QFETCH(QString, cuenta);
        TestDb db;
        // Overrides the Simplificado that init sets, so that the establishment and the client are
        // both in the Comun regime.
        gRegimen = QStringLiteral("Comun");
        InsertarFila(db, QStringLiteral("TERCEROS"), {{QStringLiteral("Nombre"), QStringLiteral("EMPRESA SAS")},
                                                      {QStringLiteral("regimen"), QStringLiteral("Comun")}});
        const qint32 cliente = Uno(QStringLiteral("SELECT MAX(idTercero) FROM TERCEROS")).toInt();
        // The empty list adds only the product. The line itself is built by hand, because the
        // helper derives the base from the amount and could not place it exactly on the threshold.
        CuentaAbierta(db, QStringLiteral("5"), {});
        Linea(db, QStringLiteral("5"), base + 1000, {{QStringLiteral("CodigoAB"), QStringLiteral("10")}, {QStringLiteral("Impx"), QStringLiteral("IVA 19")},
                                                     {QStringLiteral("BImp"), base}, {QStringLiteral("ImpVr"), 1000.0}});
        TipoFactura f = Cargar(QStringLiteral("5"));
        f.cliente.idTercero = cliente;
        f.cliente.regimen = QStringLiteral("Comun");
        f.cliente.PorcentajeRteFte = rteFte;
        f.cliente.PorcentajeIca = ica;
        // Mirrors the precedence of the rates. For a base of 900000 at 0.015 the withholding is
        // 13500 before RedondearValor, so about 887500 of the 901000 is left to pay.
        const double retenido = cuenta.isEmpty() ? 0 : Utilidades::RedondearValor(base * (rteFte > 0 ? rteFte : ica), false);
        // The client pays the bill less what is withheld. Fix cuts the cents, so the payment can
        // fall short by less than one and must still be accepted.
        f.pagos = {Pago(QStringLiteral("Efectivo"), 0, vb::Fix(base + 1000 - retenido))};
        QString autoriza;
        const qint32 n = DAO_Comandas().CancelarCuenta(f, autoriza);
        QVERIFY2(n > 0, qPrintable(m_mensajes.join(QLatin1Char('\n'))));
        Recordset rs = db.conn().Consultar(QStringLiteral("SELECT CodigoC, Valor, Concepto FROM COMANCYG WHERE NombreProducto = 'Retencion Fuente'"));
        if (cuenta.isEmpty()) {
            QVERIFY(rs.Eof());
        } else {
            // One row even when both rates are set: the municipal rate adds no second withholding.
            QCOMPARE(rs.RecordCount(), 1);
            QCOMPARE(rs.Fields(0).toString(), cuenta);
            QCOMPARE(rs.Fields(1).toDouble(), retenido);
            QCOMPARE(f.valorRetencion, retenido);
        }
        // Tercero is matched as text, and exactly one row of COMANDAS may name the client.
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Tercero = ?"), {QString::number(cliente)}).toInt(), 1);
    }

    // The lines add up to 38000 and the payment is 500 short. The call must return 0, give one
    // message, and leave counter, lines, payments, audit and outbox as they were.
    void pagoQueNoCuadraNoDejaNada()
    {
        TestDb db;
        CuentaAbierta(db, QStringLiteral("7"), {20000, 18000});
        TipoFactura f = Cargar(QStringLiteral("7"));
        f.pagos = {Pago(QStringLiteral("Efectivo"), 0, 37500)};
        const qint32 antes = FacturaSiguiente(db);
        QString autoriza;
        QCOMPARE(DAO_Comandas().CancelarCuenta(f, autoriza), 0);
        QCOMPARE(m_mensajes.size(), 1);
        // Compares the whole text, title included, so a change to the wording or to the way the
        // two amounts are printed fails here.
        QCOMPARE(m_mensajes[0], QStringLiteral("La Terraza|Hubo un error en el procedimiento de cancelación de la cuenta... "
                                               "Es necesario volver a cancelarla\r\nPor pagar = 38000 - Pagado 37500"));
        // The number must still be available for the next attempt, or the invoice sequence would
        // have a gap.
        QCOMPARE(FacturaSiguiente(db), antes);
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '7' AND Estado = 'Pendiente'")).toInt(), 2);
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Caja Recibido'")).toInt(), 0);
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")).toInt(), 0);
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")).toInt(), 0);

        // No payment at all: the same message, nothing written.
        m_mensajes.clear();
        // Loads the bill again so that the second attempt doesn't depend on what the first did to
        // the record.
        f = Cargar(QStringLiteral("7"));
        f.pagos.clear();
        QCOMPARE(DAO_Comandas().CancelarCuenta(f, autoriza), 0);
        QCOMPARE(m_mensajes.size(), 1);
        QVERIFY(m_mensajes[0].endsWith(QStringLiteral("Por pagar = 38000 - Pagado 0")));
        QCOMPARE(FacturaSiguiente(db), antes);
    }

    void propinaModificada()
    {
        TestDb db;
        // Must be set before the bill is loaded, because loading works out the tip due: 10 % of
        // 65000 is 6500.
        gServicio = 10;
        CuentaAbierta(db, QStringLiteral("9"), {65000});
        TipoFactura f = Cargar(QStringLiteral("9"));
        QCOMPARE(f.valorPropina, 6500.0);
        f.propina = 7000;
        f.pagos = {Pago(QStringLiteral("Efectivo"), 0, 72000)};
        QString autoriza = QStringLiteral("ANDRES GOMEZ");
        const qint32 n = DAO_Comandas().CancelarCuenta(f, autoriza);
        QVERIFY2(n > 0, qPrintable(m_mensajes.join(QLatin1Char('\n'))));
        Recordset rs = db.conn().Consultar(QStringLiteral(
            "SELECT Valor, Concepto, Estado, Responsable, IdFactura, IdMesa, Cantidad FROM CORRECCIONES WHERE NombreProducto = 'Modificacion Propina'"));
        QCOMPARE(rs.RecordCount(), 1);
        // The audit row holds the difference between the tip paid and the tip due, 7000 - 6500,
        // and names as responsible the person passed in autoriza.
        QCOMPARE(rs.Fields(0).toDouble(), 500.0);
        QCOMPARE(rs.Fields(1).toString(), QStringLiteral("Modificacion Propina"));
        QCOMPARE(rs.Fields(2).toString(), QStringLiteral("Propinas"));
        QCOMPARE(rs.Fields(3).toString(), QStringLiteral("ANDRES GOMEZ"));
        QCOMPARE(rs.Fields(4).toLong(), n);
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 28")).toInt(), 1);

        // A tip paid as due writes no audit row and queues none.
        CuentaAbierta(db, QStringLiteral("10"), {65000});
        f = Cargar(QStringLiteral("10"));
        f.propina = 6500;
        f.pagos = {Pago(QStringLiteral("Tarjeta"), 1, 71500)};
        QVERIFY(DAO_Comandas().CancelarCuenta(f, autoriza) > 0);
        // The counts cover both settlements in this database, so staying at 1 means the second
        // added nothing.
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE NombreProducto = 'Modificacion Propina'")).toInt(), 1);
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 28")).toInt(), 1);
    }

    // A product taken out of the catalogue while three of its lines are open: the bill
    // still reads them, and paying it books the cash that closes them.
    void productoRetiradoDelCatalogo()
    {
        TestDb db;
        CuentaAbierta(db, QStringLiteral("12"), {27000, 27000, 27000});
        // Deleted only after the lines are open, since CuentaAbierta inserts the product when it
        // is absent.
        db.exec(QStringLiteral("DELETE FROM PRODUCTOS WHERE CodigoAB = '10'"));
        TipoFactura f = Cargar(QStringLiteral("12"));
        // Three lines give a list of four because entry 0 is not one of the table's lines; the
        // first of them is at index 1.
        QCOMPARE(f.lineas.size(), 4);
        QCOMPARE(f.lineas[1].CodigoProducto, QStringLiteral("10"));
        QCOMPARE(f.valorCuenta, 81000.0);
        QCOMPARE(f.porPagar, 81000.0);
        f.pagos = {Pago(QStringLiteral("Efectivo"), 0, 81000)};
        QString autoriza;
        const qint32 n = DAO_Comandas().CancelarCuenta(f, autoriza);
        QVERIFY2(n > 0, qPrintable(m_mensajes.join(QLatin1Char('\n'))));
        QCOMPARE(f.valorCuenta, 81000.0);
        QCOMPARE(f.pagado, 81000.0);
        QCOMPARE(Uno(QStringLiteral("SELECT SUM(Valor) FROM COMANDAS WHERE Concepto = 'Ventas' AND IdFactura = ?"), {n})
                     .toDouble(),
                 81000.0);
        // The payment row mirrors the sales total with the opposite sign, so the invoice balances
        // to zero.
        QCOMPARE(Uno(QStringLiteral("SELECT Valor FROM COMANDAS WHERE NombreProducto = 'Valor recibido ventas' "
                                    "AND Detalle = 'Efectivo' AND IdFactura = ?"),
                     {n})
                     .toDouble(),
                 -81000.0);
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '12' AND Estado = 'Pendiente'")).toInt(), 0);
    }

    // Amounts with cents add up to doubles that are not exactly the amount paid; they
    // are the same amount all the same.
    void centavosIguales()
    {
        TestDb db;
        gFacturacionDecimales = true;
        CuentaAbierta(db, QStringLiteral("14"), {10000.1, 20000.2});
        TipoFactura f = Cargar(QStringLiteral("14"));
        // Makes sure the premise holds: if the sum were exactly 30000.3, the settlement would pass
        // without testing the tolerance.
        QVERIFY(f.valorCuenta != 30000.3);  // the sum of the lines as doubles
        f.pagos = {Pago(QStringLiteral("Efectivo"), 0, 30000.3)};
        QString autoriza;
        QVERIFY2(DAO_Comandas().CancelarCuenta(f, autoriza) > 0, qPrintable(m_mensajes.join(QLatin1Char('\n'))));
    }

    // A table numbered at its pre-bill keeps that number; the counter does not move.
    void conservaElNumeroDeLaPrecuenta()
    {
        TestDb db;
        CuentaAbierta(db, QStringLiteral("15"), {12000});
        // Writes the number straight onto the open lines, which is the state the settlement has to
        // recognise. The value 77 only needs to differ from the counter.
        db.exec(QStringLiteral("UPDATE COMANDAS SET IdFactura = 77 WHERE IdMesa = '15'"));
        TipoFactura f = Cargar(QStringLiteral("15"));
        f.pagos = {Pago(QStringLiteral("Efectivo"), 0, 12000)};
        const qint32 antes = FacturaSiguiente(db);
        QString autoriza;
        QCOMPARE(DAO_Comandas().CancelarCuenta(f, autoriza), 77);
        QCOMPARE(FacturaSiguiente(db), antes);
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 77 AND Concepto = 'Caja Recibido'")).toInt(), 1);
    }

    // With the service rate at 0, the 3000 loaded as tip due comes from gValorDomicilio. It is
    // booked under a delivery name instead of as a tip, and since it is paid as due it leaves no
    // audit row.
    void domicilio()
    {
        TestDb db;
        // Has to be in place before the bill is loaded, as the charge is read at that point.
        gValorDomicilio = 3000;
        CuentaAbierta(db, QStringLiteral("2005"), {20000});
        TipoFactura f = Cargar(QStringLiteral("2005"));
        QCOMPARE(f.valorPropina, 3000.0);
        f.propina = 3000;
        f.pagos = {Pago(QStringLiteral("Efectivo"), 0, 23000)};
        QString autoriza;
        const qint32 n = DAO_Comandas().CancelarCuenta(f, autoriza);
        QVERIFY2(n > 0, qPrintable(m_mensajes.join(QLatin1Char('\n'))));
        QCOMPARE(Uno(QStringLiteral("SELECT Valor FROM COMANDAS WHERE NombreProducto = 'Valor recibido domicilio'")).toDouble(), -3000.0);
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE NombreProducto = 'Modificacion Propina'")).toInt(), 0);
    }
};

TEBRIN_TEST(TestCancelacionCuenta)
#include "tst_CancelacionCuenta.moc"
