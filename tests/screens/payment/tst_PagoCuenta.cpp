// Paying a bill: amounts per means in minor units, change only from the first means, the
// settlement with its payment rows, counter sales stored under their number, account
// charges with their receivable, courtesies; a refused settlement leaves nothing.

#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/orders/ImpresionPago.h"
#include "data/orders/PagoCuenta.h"
#include "data/parties/DAO_Terceros.h"
#include "foundation/Utilidades.h"
#include "data/orders/DAO_Comandas.h"
#include "data/purchasing/ServiciosCompras.h"

#include <QtTest>
#include <memory>

namespace {

// Puts the shared globals in a known state before each test. With decimals off one minor unit is
// one whole peso, which is why the payment tests can write amounts such as 17500 directly; a test
// that needs decimals turns them on itself and off again.
void Ajustes()
{
    ServiciosCompras::RegistrarServiciosCaja();
    gRegimen = QStringLiteral("Simplificado");
    gServicio = 0;
    gFacturacionDecimales = false;
    gNombreEstablecimiento = QStringLiteral("La Terraza");
}

// The product every order of these tests sells.
void Sopa()
{
    // The code '101' has to match the one the counter orders pass to Linea, and the tests call
    // this after the TestDb exists because it writes through the open connection.
    Conexion().Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria) VALUES ('101', 'Sopa', 'COCINA')"));
}

// The open bill of a dining table: one line of `valor`.
TipoFactura MesaAbierta(const QString& mesa, double valor)
{
    // The line is inserted first and the bill then read back through the DAO, so the payment
    // starts from rows that are really stored and not from a bill built by hand.
    LineaFixture l;
    l.mesa = mesa;
    l.valor = valor;
    InsertarLinea(l);
    qint32 n = 0;
    QString t = mesa;
    return DAO_Comandas().getDatosFactura(n, t, 0);
}

// Gives the payment rows of one bill as "means=amount" in the order they were stored. Received
// money is stored negative, so the sign is turned: a Valor of -17500 reads "Efectivo=17500".
// QString::number keeps six significant digits for a double, so expected amounts must stay below a
// million; 1000000 would come out as "1e+06".
QStringList Pagos(qint32 factura)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Detalle, Valor FROM COMANDAS WHERE IdFactura = ? AND Concepto = 'Caja Recibido' "
                       "AND NombreProducto = 'Valor recibido ventas' ORDER BY IdComanda"),
        {factura});
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.Fields(0).Value().toString() + QLatin1Char('=') + QString::number(-rs.Fields(1).Value().toDouble());
    return r;
}

}  // namespace

// Covers the payment from typed text to printed documents. The first tests need no database
// because they stop at Confirmar; those that call Registrar or Cortesia open their own TestDb, so
// nothing stored passes from one test to the next. Messages meant for the cashier end up in
// m_mensajes.
class TestPagoCuenta : public QObject {
    Q_OBJECT

    QStringList m_mensajes;

private slots:
    // Qt Test runs this before each test function and again before each data row, so m_mensajes
    // holds only what the current run produced and the tests can compare its size exactly.
    void init()
    {
        m_mensajes.clear();
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString&) { m_mensajes << texto; });
        Ajustes();
    }
    // The handler set in init captures this, so it is taken out after each run and cannot be
    // called once the test object is gone.
    void cleanup() { Utilidades::EstablecerManejadorMensaje({}); }

    // Expected minor units are hundredths with decimals on and whole pesos with them off:
    // "1.234,56" gives 123456, and "20000" gives 2000000 or 20000. Point groups thousands and
    // comma starts the decimals. Each reading other than Valor expects 0 units.
    void montosEnUnidades_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("decimales");
        QTest::addColumn<int>("lectura");
        QTest::addColumn<qint64>("unidades");
        const int valor = int(PagoCuenta::Lectura::Valor);
        const int noEs = int(PagoCuenta::Lectura::NoEsValor);
        const int conDecimales = int(PagoCuenta::Lectura::Decimales);
        QTest::newRow("miles") << "20.000" << false << valor << qint64(20000);
        QTest::newRow("sin puntos") << "20000" << false << valor << qint64(20000);
        // A fraction of zeros loses nothing, so it is accepted with decimals off, while "0,5"
        // further down is a number the setting cannot hold and reads as Decimales instead of
        // NoEsValor.
        QTest::newRow("decimales en cero, sin decimales") << "5.000,00" << false << valor << qint64(5000);
        QTest::newRow("con signo de pesos") << "$ 1.250.000" << false << valor << qint64(1250000);
        QTest::newRow("coma decimal") << "1.234,56" << true << valor << qint64(123456);
        QTest::newRow("un decimal") << "0,5" << true << valor << qint64(50);
        QTest::newRow("decimales sin entero") << ",75" << true << valor << qint64(75);
        QTest::newRow("entero con decimales") << "20000" << true << valor << qint64(2000000);
        QTest::newRow("medio peso sin decimales") << "0,5" << false << conDecimales << qint64(0);
        QTest::newRow("coma sin decimales") << "99,6" << false << conDecimales << qint64(0);
        // A third decimal is smaller than one hundredth, so even with decimals on the amount is
        // refused and not rounded to 1,12 or 1,13.
        QTest::newRow("tres decimales") << "1,125" << true << conDecimales << qint64(0);
        QTest::newRow("letras") << "2a0b0" << false << noEs << qint64(0);
        QTest::newRow("vacio") << "" << false << noEs << qint64(0);
        QTest::newRow("solo coma") << "," << true << noEs << qint64(0);
        QTest::newRow("dos comas") << "1,2,3" << true << noEs << qint64(0);
        // Once a point appears, the groups after it must have exactly three digits and the first
        // at most three; "5.00" must not pass as 500, nor "5000.000" as five million.
        QTest::newRow("grupo corto") << "5.00" << false << noEs << qint64(0);
        QTest::newRow("grupo largo") << "5.0000" << false << noEs << qint64(0);
        QTest::newRow("primer grupo largo") << "5000.000" << false << noEs << qint64(0);
        QTest::newRow("negativo") << "-500" << false << noEs << qint64(0);
        QTest::newRow("demasiado grande") << "99999999999999" << false << noEs << qint64(0);
    }
    void montosEnUnidades()
    {
        QFETCH(QString, texto);
        QFETCH(bool, decimales);
        QFETCH(int, lectura);
        QFETCH(qint64, unidades);
        gFacturacionDecimales = decimales;
        // Starts at -1, a value no row expects, so the refused rows prove that LeerMonto itself
        // writes 0 and does not leave the caller's variable untouched.
        qint64 leido = -1;
        const PagoCuenta::Lectura l = PagoCuenta::LeerMonto(texto, leido);
        // Put back before the comparisons, because a failed QCOMPARE returns at once and would
        // leave decimals on for whatever runs next.
        gFacturacionDecimales = false;
        QCOMPARE(int(l), lectura);
        QCOMPARE(leido, unidades);
    }

    // What an amount box shows while it is typed.
    void montoTecleado_data()
    {
        // Tecleado only shapes the text on screen and LeerMonto judges it later. That is why "0,5"
        // stays visible with decimals off, where dropping the comma would turn it into 05, while
        // extra decimals are cut and not rounded: "1,257" shows "1,25".
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("decimales");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("miles") << "20000" << true << "20.000";
        QTest::newRow("millones") << "1250000" << false << "1.250.000";
        QTest::newRow("coma empieza decimales") << "20000,5" << true << "20.000,5";
        QTest::newRow("dos decimales a lo sumo") << "1,257" << true << "1,25";
        QTest::newRow("sin decimales se ven para rechazarlos") << "0,5" << false << "0,5";
        QTest::newRow("punto tecleado es agrupacion") << "5.000,00" << false << "5.000,00";
        QTest::newRow("letras fuera") << "2a0b0" << false << "200";
        QTest::newRow("ceros a la izquierda") << "007" << false << "7";
        QTest::newRow("coma sola") << "," << true << "0,";
    }
    void montoTecleado()
    {
        QFETCH(QString, texto);
        QFETCH(bool, decimales);
        QFETCH(QString, mostrado);
        gFacturacionDecimales = decimales;
        const QString t = PagoCuenta::Tecleado(texto);
        gFacturacionDecimales = false;
        QCOMPARE(t, mostrado);
    }

    // Walks through the answers of Confirmar with no database. Against 17500, a card payment of
    // 10000 falls short; 10000 + 9000 = 19000 is too much for a means that gives no change; 20000
    // in cash asks about a change of 2500.
    void confirmacion()
    {
        PagoCuenta p;
        p.Cargar(TipoFactura(), 17500, 0);
        p.AgregarPago(QStringLiteral("Tarjeta Credito"), 1, 10000);
        QCOMPARE(p.Confirmar(), PagoCuenta::Confirmacion::Falta);
        p.AgregarPago(QStringLiteral("Tarjeta Credito"), 1, 9000);  // one row, added up
        QCOMPARE(p.filas().size(), 1);
        QCOMPARE(p.Confirmar(), PagoCuenta::Confirmacion::NoPermiteCambio);
        // Cargar starts the payment over and drops the rows already entered. If the 19000 by card
        // survived, the change below would not be 2500.
        p.Cargar(TipoFactura(), 17500, 0);
        p.AgregarPago(QStringLiteral("Efectivo"), 0, 20000);
        QCOMPARE(p.Confirmar(), PagoCuenta::Confirmacion::PreguntarCambio);
        QCOMPARE(p.cambio(), qint64(2500));
        QCOMPARE(PagoCuenta::Texto(p.pagado()), QStringLiteral("20.000"));

        // Tip: a total below the bill is refused; a higher total is the tip.
        p.Cargar(TipoFactura(), 30000, 3000);
        // A refused total changes nothing, so it stays at 30000 + 3000 = 33000. The accepted 35000
        // leaves the bill at 30000 and makes the tip 35000 - 30000 = 5000.
        QVERIFY(!p.CambiarTotal(29999));
        QCOMPARE(p.totalAPagar(), qint64(33000));
        QVERIFY(p.CambiarTotal(35000));
        QCOMPARE(p.propina(), qint64(5000));
        QVERIFY(!p.CambiarPropina(-1));
        // Without the tip: the bill alone, tip 0.
        p.PagoSinPropina(QStringLiteral("Efectivo"), 0);
        QCOMPARE(p.propina(), qint64(0));
        QCOMPARE(p.Confirmar(), PagoCuenta::Confirmacion::Registrar);
    }

    // The customer hands over 20000 for a bill of 17500, and the row stored is 17500: the change
    // of 2500 is taken off the cash before it is recorded, so the stored payments add up to the
    // bill.
    void efectivoConCambio()
    {
        TestDb db;
        EntornoPedidos entorno;
        Sopa();
        PagoCuenta p;
        p.Cargar(MesaAbierta(QStringLiteral("7"), 17500), 17500, 0);
        p.AgregarPago(QStringLiteral("Efectivo"), 0, 20000);
        QCOMPARE(p.Confirmar(), PagoCuenta::Confirmacion::PreguntarCambio);
        PagoCuenta::Cuenta c;
        c.idMesa = QStringLiteral("7");
        const qint32 n = p.Registrar(c);
        QVERIFY(n > 0);
        QCOMPARE(Pagos(n), QStringList{QStringLiteral("Efectivo=17500")});
    }

    void tarjetaYLuegoPagoTotalEnEfectivo()
    {
        TestDb db;
        EntornoPedidos entorno;
        Sopa();
        PagoCuenta p;
        p.Cargar(MesaAbierta(QStringLiteral("7"), 17500), 17500, 0);
        // A card amount above the total is not allowed and stores nothing.
        p.AgregarPago(QStringLiteral("Tarjeta Credito"), 1, 18000);
        QCOMPARE(p.Confirmar(), PagoCuenta::Confirmacion::NoPermiteCambio);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Caja Recibido'")).toInt(), 0);

        // Loading the same bill again clears the refused 18000, so the next card amount starts
        // from zero and is not added to it.
        p.Cargar(p.factura(), 17500, 0);
        p.AgregarPago(QStringLiteral("Tarjeta Credito"), 1, 10000);
        // PagoTotal covers what is still owed, not the whole bill: 17500 - 10000 = 7500 in cash,
        // which meets the total exactly and needs no question about change.
        p.PagoTotal(QStringLiteral("Efectivo"), 0);
        QCOMPARE(p.Confirmar(), PagoCuenta::Confirmacion::Registrar);
        PagoCuenta::Cuenta c;
        c.idMesa = QStringLiteral("7");
        const qint32 n = p.Registrar(c);
        // The cash row comes first although the card was entered first, so stored order is not
        // entry order.
        QCOMPARE(Pagos(n), (QStringList{"Efectivo=7500", "Tarjeta Credito=10000"}));
    }

    // A counter sale has no stored lines before it is paid; they travel in c.pedido and Registrar
    // stores them. Charging it to an account leaves one receivable for the full 9000, tied to the
    // bill by its number.
    void mostradorACuentaDeCliente()
    {
        TestDb db;
        EntornoPedidos entorno;
        Sopa();
        TipoTercero cliente;
        cliente.Nombre = QStringLiteral("ANA RUIZ");
        cliente.cliente = true;
        const qint32 idCliente = DAO_Terceros().RegistrarTercero(cliente);
        PagoCuenta p;
        PagoCuenta::Cuenta c;
        c.idMesa = QStringLiteral("MOSTRADOR");
        c.pedido = {Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1)};
        c.cuentaTercero = idCliente;
        p.Cargar(TipoFactura(), 9000, 0);
        p.PagoTotal(QStringLiteral("Credito"), 3);
        QCOMPARE(p.Confirmar(), PagoCuenta::Confirmacion::Registrar);
        const qint32 n = p.Registrar(c);
        QVERIFY(n > 0);
        // Registrar writes the number the sale was stored under back into the caller's Cuenta, so
        // idMesa no longer says MOSTRADOR and later steps can find the rows.
        QCOMPARE(c.idMesa, QStringLiteral("1001"));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '1001' AND Estado = 'Cancelado' "
                                      "AND Concepto = 'Ventas'")).toInt(), 1);
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Concepto, IdProducto, Valor, IdFactura, IdEmpleado FROM CXPG"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(0).Value().toString(), QStringLiteral("Consumo Factura N° %1").arg(n));
        QCOMPARE(rs.Fields(1).Value().toString(), QStringLiteral("ND"));
        QCOMPARE(rs.Fields(2).Value().toDouble(), 9000.0);
        QCOMPARE(rs.Fields(3).Value().toString(), QString::number(n));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE Concepto = 'Pago Proveedores'")).toInt(), 0);
    }

    void liquidacionRechazadaNoDejaNada()
    {
        TestDb db;
        EntornoPedidos entorno;
        Sopa();
        // The trigger aborts the insert of the payment row, so the settlement fails partway. What
        // it wrote earlier has to be rolled back with it, the receivable included.
        db.exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON COMANDAS WHEN NEW.Concepto = 'Caja Recibido' "
                               "BEGIN SELECT RAISE(ABORT, 'disco'); END"));
        PagoCuenta p;
        PagoCuenta::Cuenta c;
        c.idMesa = QStringLiteral("MOSTRADOR");
        c.pedido = {Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1)};
        c.cuentaTercero = 77;
        p.Cargar(TipoFactura(), 9000, 0);
        p.PagoTotal(QStringLiteral("Credito"), 3);
        QCOMPARE(p.Registrar(c), 0);
        // The caller's Cuenta must also be as it was: with a number left in idMesa, another
        // attempt would no longer start as a counter sale.
        QCOMPARE(c.idMesa, QStringLiteral("MOSTRADOR"));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'")).toInt(), 0);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM CXPG")).toInt(), 0);
        QCOMPARE(m_mensajes.size(), 1);  // the settlement's own message
    }

    void cortesiaDeMostrador()
    {
        TestDb db;
        EntornoPedidos entorno;
        Sopa();
        int vales = 0;
        // Stands in for the courtesy voucher's printing. A QCOMPARE that fails in here leaves only
        // the lambda, though the test is still marked as failed. The voucher is expected to carry
        // two lines for an order of one.
        ImpresionComandas::valeCortesia = [&](const TipoFactura& f, const QString& m, const QString&, qint32) {
            ++vales;
            QCOMPARE(m, QStringLiteral("1001"));
            QCOMPARE(f.lineas.size(), 2);
        };
        PagoCuenta p;
        PagoCuenta::Cuenta c;
        c.idMesa = QStringLiteral("MOSTRADOR");
        c.pedido = {Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1)};
        // The picker closed without a choice converts nothing and stores nothing.
        QCOMPARE(p.Cortesia(c, QString()), 0);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'")).toInt(), 0);
        // The value returned is the key that the CORRECCIONES row keeps in IdProducto, which ties
        // the courtesy's record to what was stored. The sale takes number 1001, so the empty
        // choice before it used none up.
        const qint32 k = p.Cortesia(c, QStringLiteral("Gerencia"));
        QVERIFY(k > 0);
        QCOMPARE(vales, 1);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '1001' AND Especie = 'Cortesia'")).toInt(), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE Estado = 'Enviado Cortesia' AND IdProducto = ?"), {k})
                     .toInt(),
                 1);
        // The hook refers to locals of this test and must not outlive them.
        ImpresionComandas::valeCortesia = nullptr;
    }

    void impresionDespuesDelPago()
    {
        PagoCuenta p;
        p.Cargar(TipoFactura(), 1000, 0);
        p.AgregarPago(QStringLiteral("Efectivo"), 0, 1000);
        QStringList hechos;
        ImpresionPago::factura = [&](qint32 n, const QString&, const QString&, const QString&, const QString&,
                                     const QString&) { hechos << QStringLiteral("factura %1").arg(n); };
        ImpresionPago::recibo = [&](qint32 n, const QString&, const QString&, const QString&) {
            hechos << QStringLiteral("recibo %1").arg(n);
        };
        gImprimirAlGrabar = QStringLiteral("Aplica");
        gNumeroCopiasFacturas = 2;
        gPreguntarCopiaFactura = true;
        gImprimirReciboPago = QStringLiteral("True");
        // Two configured copies, then the question, one more because the answer is yes, and the
        // receipt last; the list compared below fixes that order as well as the counts.
        p.Imprimir(5, QStringLiteral("7"), QStringLiteral("Efectivo"), QString(), [&](const QString& q) {
            hechos << q;
            return true;
        });
        QCOMPARE(hechos, (QStringList{"factura 5", "factura 5", "Desea Imprimir una copia de la Factura", "factura 5",
                                      "recibo 5"}));
        // Without the documents the cashier is told, once per document.
        ImpresionPago::factura = nullptr;
        ImpresionPago::recibo = nullptr;
        gPreguntarCopiaFactura = false;
        // The empty callback is fine here because the copy question has just been turned off. Two
        // copies are still configured, yet the missing invoice gives one message and the missing
        // receipt another, two in all.
        p.Imprimir(5, QStringLiteral("7"), QStringLiteral("Efectivo"), QString(), {});
        QCOMPARE(m_mensajes.size(), 2);
        // Ajustes does not set these printing globals, so they are cleared here to keep later
        // tests from printing.
        gImprimirAlGrabar.clear();
        gNumeroCopiasFacturas = 0;
        gImprimirReciboPago.clear();
    }

    // A document its printer refuses ends the printing and is given back, never raised: a
    // refused invoice asks for no copy and prints no receipt; a refused receipt is named.
    void impresionRechazada_data()
    {
        QTest::addColumn<QString>("rechaza");
        QTest::addColumn<QStringList>("intentos");
        QTest::addColumn<int>("documento");
        QTest::newRow("factura") << "factura" << QStringList{"factura"} << int(PagoCuenta::Documento::Factura);
        // Two invoices come out, the copy question is answered no so there is no third, and the
        // receipt is then tried and refused.
        QTest::newRow("recibo") << "recibo" << QStringList{"factura", "factura", "copia", "recibo"}
                                << int(PagoCuenta::Documento::Recibo);
    }
    void impresionRechazada()
    {
        QFETCH(QString, rechaza);
        QFETCH(QStringList, intentos);
        QFETCH(int, documento);
        QStringList hechos;
        // The attempt is noted before the error is thrown, so the refused document is the last
        // entry in the list.
        auto imprimir = [&](const QString& nombre) {
            hechos << nombre;
            if (nombre == rechaza)
                throw vb::Error(482, QStringLiteral("Printer error"));
        };
        ImpresionPago::factura = [&](qint32, const QString&, const QString&, const QString&, const QString&,
                                     const QString&) { imprimir(QStringLiteral("factura")); };
        ImpresionPago::recibo = [&](qint32, const QString&, const QString&, const QString&) {
            imprimir(QStringLiteral("recibo"));
        };
        gImprimirAlGrabar = QStringLiteral("Aplica");
        gNumeroCopiasFacturas = 2;
        gPreguntarCopiaFactura = true;
        gImprimirReciboPago = QStringLiteral("True");
        const auto fallo = PagoCuenta::ImprimirDocumentos(5, QStringLiteral("7"), QStringLiteral("Efectivo"), QString(),
                                                          [&](const QString&) {
                                                              hechos << QStringLiteral("copia");
                                                              return false;
                                                          });
        // Hooks and globals are restored before the first check, since a failed check returns from
        // the test and the hooks hold references to its locals.
        ImpresionPago::factura = nullptr;
        ImpresionPago::recibo = nullptr;
        gImprimirAlGrabar.clear();
        gNumeroCopiasFacturas = 0;
        gPreguntarCopiaFactura = false;
        gImprimirReciboPago.clear();
        QCOMPARE(hechos, intentos);
        // Must come before the reads of fallo below: the optional is empty when everything
        // printed, and dereferencing it then is undefined.
        QVERIFY(fallo.has_value());
        QCOMPARE(int(fallo->documento), documento);
        QCOMPARE(fallo->error, 482);
        QVERIFY(m_mensajes.isEmpty());  // the screen tells, not the payment
    }
};

TEBRIN_TEST(TestPagoCuenta)
#include "tst_PagoCuenta.moc"
