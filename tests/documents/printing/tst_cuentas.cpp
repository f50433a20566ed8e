// The bill documents: the totals block in each of its forms, the pre-bill (numbering,
// table line, customer blocks, the print count) and the invoice ticket (reversed
// invoice, turn and counter lines, delivery payments, the workbook branch).

#include <QtTest>

#include "FilasComandas.h"
#include "FixtureComandas.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/FacturaExcel.h"
#include "documents/printing/imprimir.h"
#include "platform/workbook/WorkbookReader.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/Sesion.h"

namespace {

// "label" then the amount text ending at column 39.
QString fila(const QString& etiqueta, const QString& monto)
{
    // The amount's last digit lands on column 39: "42.000" has 6 characters, so columna is 34, the
    // label is padded to 33 and the amount fills 34 to 39. A trailing space in a label vanishes
    // into the padding, so "TOTAL " and "TOTAL" give the same line. leftJustified does not cut, so
    // a label too long for its padding would push the amount to the right.
    const int columna = 40 - monto.size();
    return etiqueta.leftJustified(columna - 1, QLatin1Char(' ')) + monto;
}

// Puts the global settings these tests depend on into one known state. It runs both before and
// after each test, so a test may change a setting freely. A setting that a test newly starts to
// change has to be added here, or its value carries over into later tests.
void ajustesBase()
{
    gPropina = true;
    gServicio = 10;
    gOpcionPropina5Y10 = false;
    gResaltarTotalCuenta = false;
    gConceptoDomicilio = QStringLiteral("Domicilio");
    // Zero means no delivery charge by default; the delivery tests set 2500 themselves.
    gValorDomicilio = 0;
    gRegimen = QStringLiteral("Simplificado");
    gFacturacionDecimales = false;
    gRedondearValores = false;
    gEncabezadoDePreFactura.clear();
    gPieDePreFactura.clear();
    gEncabezadoDeFactura.clear();
    gPieDeFactura.clear();
    gNombreFacturaNoCerrada = QStringLiteral("Cuenta");
    gNombreFacturaCerrada = QStringLiteral("Factura");
    gFacturaPrefijo.clear();
    gNumeracionServer = false;
    gNumeracionCuentasAbiertas = false;
    gNumeroMesaFactura = true;
    gHoraFactura = false;
    gNombreMeseroFactura = true;
    gTituloVendedor = QStringLiteral("Mesero");
    gImprimirTurno = false;
    gFacturacionLocalizador = false;
    gTamanoFactura = QStringLiteral("rollo");
    gImprimieEspacioClienteCuentaNoCerrada = false;
    gImprimieEspacioClienteCuenta = false;
    gImprimieLeyendaPropinaCuentaNoCerrada = false;
    gImprimieLeyendaPropinaCuenta = false;
    gPermanenciaFactura = false;
    gPersonasFactura = false;
    gAgruparProductosCuenta = false;
    gPresentacionProductosCuenta = QStringLiteral("Simple");
    gDatoFacturaClienteNombre = gDatoFacturaClienteCedula = true;
    gDatoFacturaClienteDireccion = gDatoFacturaClienteTelefono = false;
    gDatoFacturaEmpleadoNombre = true;
    gDatoFacturaEmpleadoCedula = gDatoFacturaEmpleadoDireccion = gDatoFacturaEmpleadoTelefono = false;
    // The working date is held twice, as a date and as text, and the two must agree. Tickets and
    // workbooks are checked against 12/12/2026.
    gFechaTrabajo = QDate(2026, 12, 12);
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
}

// Builds an unpaid bill in memory, without touching the database. The net amount goes into both
// porPagar and valorCuenta, so there is no discount until a test lowers porPagar. The suggested
// tip is taken as given and not worked out from gServicio.
TipoFactura cuenta(const QString& mesa, double neto, double sugerida)
{
    TipoFactura f;
    f.idmesa = mesa;
    f.porPagar = neto;
    f.valorCuenta = neto;
    f.valorPropina = sugerida;
    // One blank tax entry stands in the list, so it is not empty even for bills without tax.
    f.impuestos = {TipoImpuesto{}};
    return f;
}

// Takes the bill by reference because ImprimirTotales may rewrite valorPropina, and totales()
// checks that afterwards. The document is discarded first so that leftover lines do not join the
// block, and again at the end so that the block does not leak into the next document. The texts
// are copied out before that second discard.
QStringList bloqueTotales(TipoFactura& f)
{
    Printer::KillDoc();
    imprimir().ImprimirTotales(f);
    const QStringList r = Printer::DocumentoActual().textos();
    Printer::KillDoc();
    return r;
}

// Documents count from 0 in the order they were printed since init() started the capture. An index
// past the end yields a default document instead of an assertion, so a ticket that was not printed
// shows up as a failed check on its text.
QStringList documento(int i)
{
    return ImpresionCruda::DocumentosCapturados().value(i).textos();
}

// Returns the first line that starts with the text, or -1. Tests use it both to find a line whose
// ending varies and, by expecting -1, to prove that a line is absent.
int indice(const QStringList& t, const QString& inicio)
{
    for (int i = 0; i < t.size(); ++i)
        if (t[i].startsWith(inicio))
            return i;
    return -1;
}

// Adds up the print count over the table's sales lines, so a bill of two lines printed once gives
// 2. A table with no such lines gives a null sum, which reads as 0, the same as lines never
// marked.
double ok(const QString& mesa)
{
    return Valor(QStringLiteral("SELECT SUM(CAST(Ok AS INTEGER)) FROM COMANDAS WHERE IdMesa = ? AND Concepto = 'Ventas'"), {mesa})
        .toDouble();
}

// Blocks are compared as whole lists, so this line must match the printed separator character for
// character. It ends each expected totals block and also sets off the tax table.
const QString kSep = QStringLiteral("===================================");

}  // namespace

// Lets a bill travel through the test data table as a column type. It must stand at global scope,
// outside the unnamed namespace, and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(TipoFactura)

class TestCuentas : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Messages the program raises during a test, gathered by the handler set in init(). They
    // explain a failed settlement and let facturaLibro check the exact warning.
    QStringList mensajes;

    // Opens a table with one order line per value, all with the same waiter and product. An empty
    // list adds no lines and only makes sure the product exists, which
    // preFacturaImpuestosDelAlmacen relies on.
    void abierta(const QString& mesa, const QList<double>& valores)
    {
        // Some tests open several tables in the same database, so the product is inserted only the
        // first time; without this check a second call would insert it again.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE CodigoAB = '10'")).toInt() == 0)
            InsertarFila(*db, QStringLiteral("PRODUCTOS"),
                         {{QStringLiteral("CodigoAB"), QStringLiteral("10")},
                          {QStringLiteral("NombreProducto"), QStringLiteral("Bandeja")},
                          {QStringLiteral("Categoria"), QStringLiteral("COCINA")}});
        for (double v : valores)
            Linea(*db, mesa, v,
                  {{QStringLiteral("Mesero"), QStringLiteral("LUIS")}, {QStringLiteral("CodigoAB"), QStringLiteral("10")},
                   {QStringLiteral("NombreProducto"), QStringLiteral("Bandeja")}});
    }


    // Settles the table's open lines with the payments given; returns the invoice number.
    qint32 saldar(const QString& mesa, const QList<TipoPagoFactura>& pagos, double propina = 0)
    {
        // With the number at 0, the bill is looked up by its table instead of by an invoice.
        qint32 n = 0;
        QString t = mesa;
        TipoFactura f = DAO_Comandas().getDatosFactura(n, t, 0);
        // The tip is set apart from the payments, and the payments have to include it: the
        // delivery tests pay 23000 for a bill of 20000 plus a charge of 3000.
        f.propina = propina;
        f.pagos = pagos;
        QString autoriza;
        const qint32 numero = DAO_Comandas().CancelarCuenta(f, autoriza);
        // QVERIFY cannot be used here because it expands to a plain return, which does not compile
        // in a function with a result. qFatal ends the whole run and prints the collected
        // messages, so the cause is visible.
        if (numero <= 0)
            qFatal("settlement failed: %s", qPrintable(mensajes.join(QLatin1Char('\n'))));
        return numero;
    }
    static TipoPagoFactura pago(const QString& nom, double val)
    {
        TipoPagoFactura p;
        p.nom = nom;
        p.val = val;
        return p;
    }

private slots:
    // Runs before every test and every data row, so each one starts with base settings, an empty
    // list of messages, its own database and a fresh capture. Document indexes therefore restart
    // at 0 for each row.
    void init()
    {
        ServiciosCompras::RegistrarServiciosCaja();
        ajustesBase();
        db = std::make_unique<TestDb>();
        // Print jobs are captured under the single printer name CAJA. gImprimirFacturaEn is given
        // the same name below, so the tickets go to a printer that the capture knows.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gUsuario.setNombre(QStringLiteral("Ana Ruiz"));
        mensajes.clear();
        // The handler captures this and writes to a member, so cleanup() must replace it before
        // the test object goes away.
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { mensajes << texto; });
    }
    // Runs even when a test fails halfway, so shared state is put back here and not at the end of
    // each test. The message handler goes first, since it points into this object, and the
    // database is released last.
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gUsuario.setNombre(QString());
        ajustesBase();
        db.reset();
    }

    // Each row pairs a bill with the exact lines expected and with the suggested tip left in the
    // bill afterwards. The text in "ajuste" names the one setting the row changes, which totales()
    // decodes; an empty text keeps the base settings.
    void totales_data()
    {
        QTest::addColumn<TipoFactura>("factura");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<double>("sugeridaDespues");

        // Turning tips off hides the suggestion and collapses the block to a single total, but the
        // 4200 stays in the bill.
        QTest::newRow("sin propina") << cuenta(QStringLiteral("7"), 42000, 4200) << QStringLiteral("sinPropina")
                                     << QStringList{fila(QStringLiteral("TOTAL "), QStringLiteral("42.000")), kSep}
                                     << 4200.0;
        QTest::newRow("cuenta de mostrador sin propina")
            << cuenta(QStringLiteral("1003"), 42000, 0) << QString()
            << QStringList{fila(QStringLiteral("TOTAL "), QStringLiteral("42.000")), kSep} << 0.0;
        // The base form: 42000 plus the suggested 4200 gives 46200, and the bill keeps its
        // suggestion.
        QTest::newRow("sugerida") << cuenta(QStringLiteral("7"), 42000, 4200) << QString()
                                  << QStringList{fila(QStringLiteral("SUB TOTAL"), QStringLiteral("42.000")),
                                                 fila(QStringLiteral("PROPINA SUGERIDA "), QStringLiteral("4.200")),
                                                 fila(QStringLiteral("TOTAL"), QStringLiteral("46.200")), kSep}
                                  << 4200.0;
        // The customer chooses the tip by hand, so no total is printed. The second choice is half
        // of the first: 4200 / 2 = 2100. The free line is 26 characters of label plus 13
        // underscores, which also ends at column 39.
        QTest::newRow("opcion 10 y 5")
            << cuenta(QStringLiteral("7"), 42000, 4200) << QStringLiteral("opcion")
            << QStringList{fila(QStringLiteral("SUB TOTAL"), QStringLiteral("42.000")),
                           fila(QStringLiteral("__ APRUEBA PROPINA 10% "), QStringLiteral("4.200")),
                           fila(QStringLiteral("__ APRUEBA PROPINA 5% "), QStringLiteral("2.100")),
                           QStringLiteral("__ OTRO VALOR").leftJustified(26, QLatin1Char(' ')) + QString(13, QLatin1Char('_')),
                           kSep}
            << 4200.0;
        // The suggestion of 100 is there to be replaced: on an open delivery the configured charge
        // of 2500 takes its place, both in print (42000 + 2500 = 44500) and in the bill itself.
        QTest::newRow("domicilio abierto")
            << cuenta(QStringLiteral("2007"), 42000, 100) << QStringLiteral("domicilio")
            << QStringList{fila(QStringLiteral("SUB TOTAL"), QStringLiteral("42.000")),
                           fila(QStringLiteral("DOMICILIO "), QStringLiteral("2.500")),
                           fila(QStringLiteral("TOTAL"), QStringLiteral("44.500")), kSep}
            << 2500.0;
        // The lower edge of the delivery tables. With the same charge configured, 2000 is still
        // treated as an ordinary table and keeps its suggested tip.
        QTest::newRow("2000 no es domicilio")
            << cuenta(QStringLiteral("2000"), 42000, 4200) << QStringLiteral("domicilio")
            << QStringList{fila(QStringLiteral("SUB TOTAL"), QStringLiteral("42.000")),
                           fila(QStringLiteral("PROPINA SUGERIDA "), QStringLiteral("4.200")),
                           fila(QStringLiteral("TOTAL"), QStringLiteral("46.200")), kSep}
            << 4200.0;

        // Once a bill is paid, the tip actually left counts and not the suggestion: 42000 + 5000 =
        // 47000. The suggested 4200 stays in the bill unprinted, which shows that the two fields
        // are kept apart.
        TipoFactura pagada = cuenta(QStringLiteral("7"), 42000, 4200);
        pagada.pagada = true;
        pagada.pagado = 42000;
        pagada.propina = 5000;
        QTest::newRow("pagada con propina")
            << pagada << QString()
            << QStringList{fila(QStringLiteral("SUB TOTAL"), QStringLiteral("42.000")),
                           fila(QStringLiteral("PROPINA"), QStringLiteral("5.000")),
                           fila(QStringLiteral("TOTAL"), QStringLiteral("47.000")), kSep}
            << 4200.0;
        // A discount larger than the tip paid: nothing beyond the bill, yet the total adds the tip.
        TipoFactura descontada = pagada;
        // The bill stays at 42000 while only 36000 is due, a discount of 6000 against a tip of
        // 5000. The total is 36000 + 5000 = 41000, below the original bill, and the subtotal and
        // tip lines are left out.
        descontada.porPagar = 36000;
        descontada.pagado = 36000;
        QTest::newRow("descuento mayor que la propina")
            << descontada << QString() << QStringList{fila(QStringLiteral("TOTAL"), QStringLiteral("41.000")), kSep}
            << 4200.0;
        // The table is still 7, so the label change comes from tipoMesa and not from the table
        // number. The amount is the 5000 stored as the tip; the configured charge is 0 in this
        // row.
        TipoFactura domicilioPagado = pagada;
        domicilioPagado.tipoMesa = 2;
        QTest::newRow("domicilio pagado")
            << domicilioPagado << QString()
            << QStringList{fila(QStringLiteral("SUB TOTAL"), QStringLiteral("42.000")),
                           fila(QStringLiteral("DOMICILIO"), QStringLiteral("5.000")),
                           fila(QStringLiteral("TOTAL"), QStringLiteral("47.000")), kSep}
            << 4200.0;
        QTest::newRow("pagada con opcion: sin total")
            << pagada << QStringLiteral("opcion")
            << QStringList{fila(QStringLiteral("SUB TOTAL"), QStringLiteral("42.000")),
                           fila(QStringLiteral("PROPINA"), QStringLiteral("5.000")), kSep}
            << 4200.0;

        // The second field of each entry is the tax and the third its base: 5700 on 30000 is 19%,
        // 400 on 5000 is 8%. In the printed table the names turn to upper case, the bases end at
        // column 24 and the taxes at column 39.
        TipoFactura impuestos = cuenta(QStringLiteral("7"), 42000, 0);
        impuestos.impuestos = {TipoImpuesto{QStringLiteral("iva 19"), 5700, 30000, 0, 1},
                               TipoImpuesto{QStringLiteral("ico 8"), 400, 5000, 0, 1}};
        QTest::newRow("regimen comun")
            << impuestos << QStringLiteral("comun")
            << QStringList{fila(QStringLiteral("TOTAL "), QStringLiteral("42.000")), QStringLiteral(" "), kSep,
                           QStringLiteral("IMPUESTO            BASE          VALOR"),
                           QStringLiteral("IVA 19") + QString(12, QLatin1Char(' ')) + QStringLiteral("30.000") +
                               QString(10, QLatin1Char(' ')) + QStringLiteral("5.700"),
                           QStringLiteral("ICO 8") + QString(14, QLatin1Char(' ')) + QStringLiteral("5.000") +
                               QString(12, QLatin1Char(' ')) + QStringLiteral("400"),
                           kSep}
            << 0.0;
        // The same bill with its two taxes, but under the base regime: the table depends on
        // gRegimen and not on whether the bill has taxes.
        QTest::newRow("otro regimen sin tabla") << impuestos << QString()
                                                << QStringList{fila(QStringLiteral("TOTAL "), QStringLiteral("42.000")), kSep}
                                                << 0.0;
        QTest::newRow("decimales")
            << cuenta(QStringLiteral("7"), 42000, 4200) << QStringLiteral("decimales")
            << QStringList{fila(QStringLiteral("SUB TOTAL"), QStringLiteral("42.000,00")),
                           fila(QStringLiteral("PROPINA SUGERIDA "), QStringLiteral("4.200,00")),
                           fila(QStringLiteral("TOTAL"), QStringLiteral("46.200,00")), kSep}
            << 4200.0;
    }
    // Every setting that a row may alter is assigned in both directions, so a row gets its base
    // value when "ajuste" names something else. A new word in the data needs its own line here, or
    // the row silently runs with the base settings.
    void totales()
    {
        QFETCH(TipoFactura, factura);
        QFETCH(QString, ajuste);
        QFETCH(QStringList, esperado);
        QFETCH(double, sugeridaDespues);
        gPropina = ajuste != QLatin1String("sinPropina");
        gOpcionPropina5Y10 = ajuste == QLatin1String("opcion");
        gValorDomicilio = ajuste == QLatin1String("domicilio") ? 2500 : 0;
        gRegimen = ajuste == QLatin1String("comun") ? QStringLiteral("Comun") : QStringLiteral("Simplificado");
        gFacturacionDecimales = ajuste == QLatin1String("decimales");
        // This must run before the next check, because printing the block is what may change
        // valorPropina.
        QCOMPARE(bloqueTotales(factura), esperado);
        QCOMPARE(factura.valorPropina, sugeridaDespues);
    }


    // ---- pre-bill ----

    void preFacturaNumeracion_data()
    {
        // The title has two shapes: with a prefix the number follows a dash, and without one it
        // stands between extra spaces, which the comparison keeps. okSube is the print count
        // summed over the two lines of the bill, so one counted print gives 2.
        QTest::addColumn<QString>("prefijo");
        QTest::addColumn<bool>("abiertas");
        QTest::addColumn<bool>("cortesia");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<double>("okSube");
        QTest::newRow("con prefijo") << QStringLiteral("A") << false << false << QStringLiteral("Cuenta No A-61") << 2.0;
        QTest::newRow("sin prefijo") << QString() << false << false << QStringLiteral("Cuenta No  61 ") << 2.0;
        // A courtesy pre-bill under open-account numbering shows number 0 and leaves the print
        // count untouched.
        QTest::newRow("cortesia con cuentas abiertas") << QString() << true << true << QStringLiteral("Cuenta No  0 ")
                                                       << 0.0;
    }
    void preFacturaNumeracion()
    {
        QFETCH(QString, prefijo);
        QFETCH(bool, abiertas);
        QFETCH(bool, cortesia);
        QFETCH(QString, titulo);
        QFETCH(double, okSube);
        gFacturaPrefijo = prefijo;
        gNumeracionCuentasAbiertas = abiertas;
        // A settled invoice 60 on another table makes 61 the next number, which is what the titles
        // expect.
        Linea(*db, QStringLiteral("3"), 9000, {{QStringLiteral("IdFactura"), 60}, {QStringLiteral("Estado"), QStringLiteral("Cancelado")}});
        abierta(QStringLiteral("61"), {30000, 12000});
        // The tip is worked out from the database this time: 10% of 30000 + 12000 is 4200, for a
        // total of 46200.
        OpcionesPreFactura o;
        o.conPropina = true;
        o.cortesia = cortesia;
        imprimir().PreFactura(QStringLiteral("61"), o);
        const QStringList t = documento(0);
        QVERIFY2(t.contains(titulo), qPrintable(t.join(QLatin1Char('\n'))));
        QVERIFY(t.contains(QStringLiteral("Mesa 61")));
        QVERIFY(t.contains(QStringLiteral("Fecha 12/12/2026")));
        QVERIFY(t.contains(QStringLiteral("Mesero  LUIS")));
        QVERIFY(t.contains(fila(QStringLiteral("PROPINA SUGERIDA "), QStringLiteral("4.200"))));
        QVERIFY(t.contains(fila(QStringLiteral("TOTAL"), QStringLiteral("46.200"))));
        QCOMPARE(ok(QStringLiteral("61")), okSube);
    }

    // Prints a counter table and a delivery with nearly the same options, to show what the table
    // number alone changes. The number shown is the table less its range: 1006 becomes counter 6
    // and 2005 becomes delivery 5.
    void preFacturaMesasYPagos()
    {
        gServicio = 10;
        abierta(QStringLiteral("1006"), {20000});
        abierta(QStringLiteral("2005"), {20000});
        gValorDomicilio = 2500;
        gImprimieLeyendaPropinaCuentaNoCerrada = true;
        gPermanenciaFactura = true;
        OpcionesPreFactura o;
        o.medioPago = QStringLiteral("Efectivo");
        imprimir().PreFactura(QStringLiteral("1006"), o);
        // The options object is reused, so the payment method set above also applies to the
        // delivery.
        o.conPropina = true;
        imprimir().PreFactura(QStringLiteral("2005"), o);

        const QStringList mostrador = documento(0);
        QVERIFY(mostrador.contains(QStringLiteral("Mostrador  6 ")));
        // No tip was asked for, so the whole 20000 is listed as sales and the paid total equals
        // the bill.
        QCOMPARE(indice(mostrador, QStringLiteral("propinas ")), -1);
        QVERIFY(mostrador.contains(fila(QStringLiteral("ventas Efectivo"), QStringLiteral("20.000"))));
        QVERIFY(mostrador.contains(fila(QStringLiteral("TOTAL PAGADO"), QStringLiteral("20.000"))));
        QVERIFY(indice(mostrador, QStringLiteral("Por disposición")) >= 0);
        QVERIFY(indice(mostrador, QStringLiteral("Permanencia  ")) >= 0);

        // A delivery: titled as a closed invoice, the charge handed to the payment lines,
        // no legend and no stay.
        const QStringList domicilio = documento(1);
        QVERIFY(indice(domicilio, QStringLiteral("Factura No ")) > 0);
        QVERIFY(domicilio.contains(QStringLiteral("Domicilio  5 ")));
        QVERIFY(domicilio.contains(fila(QStringLiteral("DOMICILIO "), QStringLiteral("2.500"))));
        QVERIFY(domicilio.contains(fila(QStringLiteral("TOTAL"), QStringLiteral("22.500"))));
        // The delivery charge appears in the payment lines under the tip label: 20000 in sales
        // plus 2500 makes the 22500 paid.
        QVERIFY(domicilio.contains(fila(QStringLiteral("propinas Efectivo"), QStringLiteral("2.500"))));
        QVERIFY(domicilio.contains(fila(QStringLiteral("TOTAL PAGADO"), QStringLiteral("22.500"))));
        QCOMPARE(indice(domicilio, QStringLiteral("Por disposición")), -1);
        QCOMPARE(indice(domicilio, QStringLiteral("Permanencia")), -1);
    }

    void preFacturaSinValorNoImprimeNiMarca()
    {
        // A line exists but is worth nothing, so the count of 0 below means that the line was left
        // unmarked and not that it is missing.
        Linea(*db, QStringLiteral("8"), 0);
        imprimir().PreFactura(QStringLiteral("8"), OpcionesPreFactura{});
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        QCOMPARE(ok(QStringLiteral("8")), 0.0);
    }

    void preFacturaDescuento()
    {
        abierta(QStringLiteral("9"), {60000});
        OpcionesPreFactura o;
        // The discount is given as a positive amount and printed as a negative one: 60000 - 3000 =
        // 57000.
        o.descuento = 3000;
        imprimir().PreFactura(QStringLiteral("9"), o);
        const QStringList t = documento(0);
        QVERIFY(t.contains(fila(QStringLiteral("SUB TOTAL"), QStringLiteral("60.000"))));
        QVERIFY(t.contains(fila(QStringLiteral("Descuento en Ventas"), QStringLiteral("-3.000"))));
        QVERIFY(t.contains(fila(QStringLiteral("TOTAL "), QStringLiteral("57.000"))));
    }

    void preFacturaImpuestosDelAlmacen()
    {
        // The tax table is only expected under this regime. The service percentage is set to 0 so
        // that no tip enters the bill.
        gRegimen = QStringLiteral("Comun");
        gServicio = 0;
        abierta(QStringLiteral("8"), {});  // the product
        // The line carries its own tax data, and its value is the base plus the tax: 50000 + 9500
        // = 59500. The ticket must show those stored amounts under the upper-case tax name.
        Linea(*db, QStringLiteral("9"), 59500,
              {{QStringLiteral("CodigoAB"), QStringLiteral("10")}, {QStringLiteral("Impx"), QStringLiteral("iva 19")}, {QStringLiteral("BImp"), 50000.0},
               {QStringLiteral("ImpVr"), 9500.0}});
        imprimir().PreFactura(QStringLiteral("9"), OpcionesPreFactura{});
        const QStringList t = documento(0);
        QVERIFY2(t.contains(QStringLiteral("IVA 19") + QString(12, QLatin1Char(' ')) + QStringLiteral("50.000") +
                            QString(10, QLatin1Char(' ')) + QStringLiteral("9.500")),
                 qPrintable(t.join(QLatin1Char('\n'))));
    }

    // ---- invoice ----

    void facturaTicket()
    {
        gFacturaPrefijo = QStringLiteral("FV");
        gImprimieLeyendaPropinaCuenta = true;
        abierta(QStringLiteral("7"), {30000, 12000});
        const qint32 n = saldar(QStringLiteral("7"), {pago(QStringLiteral("Efectivo"), 42000)});
        // The invoice is found by its number alone, and the call returns the table it belongs to.
        QCOMPARE(imprimir().Factura(n, QString(), QString()), QStringLiteral("7"));
        const QStringList t = documento(0);
        QVERIFY(t.contains(QStringLiteral("Factura No FV-%1").arg(n)));
        QVERIFY(t.contains(QStringLiteral("Mesa 7")));
        QVERIFY(t.contains(QStringLiteral("Mesero  LUIS")));
        QVERIFY(t.contains(fila(QStringLiteral("TOTAL "), QStringLiteral("42.000"))));
        const int legend = indice(t, QStringLiteral("Por disposición de la Superintendencia"));
        QVERIFY(legend > 0);
        // The legend is broken into ten ticket lines, so the last one sits nine below the first. A
        // change in how the text is wrapped moves it and fails here.
        QCOMPARE(t.value(legend + 9), QStringLiteral("omiso del mismo."));
        QCOMPARE(t.last().trimmed(), QString());
    }

    void facturaTurnoYDomicilio()
    {
        gImprimirTurno = true;
        abierta(QStringLiteral("1009"), {10000});
        const qint32 turno = saldar(QStringLiteral("1009"), {pago(QStringLiteral("Efectivo"), 10000)});
        imprimir().Factura(turno, QString(), QString());
        const QStringList t = documento(0);
        // With turns on, the waiter's name is printed on its own, without the title that normally
        // comes before it.
        QVERIFY(t.contains(QStringLiteral("Turno  8 ")));
        QVERIFY(t.contains(QStringLiteral("LUIS")));
        QCOMPARE(indice(t, QStringLiteral("Mesero")), -1);

        gImprimirTurno = false;
        abierta(QStringLiteral("2004"), {20000});
        // The payment covers the bill and the charge, 20000 + 3000. The 3000 passed as the tip is
        // booked as delivery because of the table number.
        const qint32 dom = saldar(QStringLiteral("2004"), {pago(QStringLiteral("Efectivo"), 23000)}, 3000);
        QCOMPARE(imprimir().Factura(dom, QStringLiteral("2004"), QString()), QStringLiteral("2004"));
        const QStringList d = documento(1);
        QVERIFY(d.contains(QStringLiteral("Domicilio  4 ")));
        QVERIFY(d.contains(fila(QStringLiteral(" domicilio Efectivo"), QStringLiteral("3.000"))));
        // A delivery charge booked as a tip reads as delivery: lower-case "propina" only.
        db->exec(QStringLiteral("UPDATE COMANDAS SET NombreProducto = 'Valor recibido propinas', Detalle = 'Efectivo PROPINA' "
                                "WHERE IdFactura = ? AND NombreProducto = 'Valor recibido domicilio'"),
                 {dom});
        imprimir().Factura(dom, QStringLiteral("2004"), QString());
        const QStringList e = documento(2);
        // The replacement respects case: "propinas" from the product name turns into "domicilios",
        // while the upper-case word in the payment detail stays as it is.
        QVERIFY2(e.contains(fila(QStringLiteral(" domicilios Efectivo PROPINA"), QStringLiteral("3.000"))),
                 qPrintable(e.join(QLatin1Char('\n'))));
    }

    void facturaReversada()
    {
        abierta(QStringLiteral("7"), {30000});
        const qint32 n = saldar(QStringLiteral("7"), {pago(QStringLiteral("Efectivo"), 30000)});
        // Every line voided after the settlement: the bill comes back from the audit log.
        db->exec(QStringLiteral("DELETE FROM COMANDAS WHERE IdFactura = ?"), {n});
        // The audit row keeps the quantity as a sale does, as -1, and the ticket shows it as 1.
        // The product is listed again although the total is 0, since the 30000 was voided.
        db->exec(QStringLiteral("INSERT INTO CORRECCIONES (IdFactura, IdMesa, NombreProducto, Cantidad, Valor, Concepto) "
                                "VALUES (?, '7', 'Bandeja', -1, 30000, 'Comanda Borrada')"),
                 {n});
        imprimir().Factura(n, QString(), QString());
        const QStringList t = documento(0);
        QVERIFY2(t.contains(QStringLiteral("           FACTURA REVERSADA")), qPrintable(t.join(QLatin1Char('\n'))));
        QVERIFY(t.contains(fila(QStringLiteral("TOTAL "), QStringLiteral("0"))));
        QVERIFY(indice(t, QStringLiteral(" 1    Bandeja")) > 0);
    }

    void facturaNoEncontradaNoImprime()
    {
        // An unknown number gives back an empty table name, which callers can tell from a printed
        // invoice.
        QCOMPARE(imprimir().Factura(9999, QString(), QString()), QString());
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
    }

    void facturaLibro()
    {
        // The prefix is in lower case on purpose: the workbook is expected to show it as "AB-".
        gFacturaPrefijo = QStringLiteral("ab");
        abierta(QStringLiteral("7"), {30000});
        const qint32 n = saldar(QStringLiteral("7"), {pago(QStringLiteral("Efectivo"), 30000)});
        // "Carta" with a capital letter is not the workbook setting: a ticket prints.
        gTamanoFactura = QStringLiteral("Carta");
        imprimir().Factura(n, QString(), QString());
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);

        gTamanoFactura = QStringLiteral("carta");
        QCOMPARE(imprimir().Factura(n, QString(), QString()), QStringLiteral("7"));
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);  // no ticket
        QVERIFY(mensajes.isEmpty());
        const QString ruta = Utilidades::RutaAplicacion() + QStringLiteral("/Factura %1.xlsx").arg(n);
        // The workbook is recorded as a file job. Capturados() includes such jobs while
        // DocumentosCapturados() does not, which is why the ticket count above stays at 1.
        QCOMPARE(ImpresionCruda::Capturados().last().archivo, ruta);

        xl::HojaLeida h;
        QString error;
        QVERIFY2(xl::LeerPrimeraHoja(ruta, h, &error), qPrintable(error));
        // Rows and columns count from 0 here, so row 6 is the sheet's row 7 and column 5 is its
        // sixth column.
        QCOMPARE(h.Texto(3, 5), QStringLiteral("AB-%1").arg(n));
        QCOMPARE(h.Texto(1, 5), QStringLiteral("FECHA: 12/12/2026"));
        QCOMPARE(h.Texto(6, 0), QStringLiteral("COD. REF"));  // no customer: the head on row 7
        QCOMPARE(h.Texto(7, 1), QStringLiteral("Bandeja"));
        QCOMPARE(h.Celda(7, 5)->numero, 30000.0);
        QCOMPARE(h.encabezado, QStringLiteral("&RPagina &P/&N"));
        // The rows repeated on each printed page run down to the column head, which is on row 7
        // when there is no customer.
        QVERIFY(h.titulosImpresion.endsWith(QStringLiteral("$1:$7")));
        int total = -1;
        // The total's row depends on what is printed above it, so it is searched for by its label,
        // starting below the first product row.
        for (int r = 8; r < h.filas; ++r)
            if (h.Texto(r, 4) == QLatin1String("TOTAL FACTURA"))
                total = r;
        QVERIFY(total > 0);
        QCOMPARE(h.Celda(total, 5)->numero, 30000.0);

        // With a customer the head moves to row 10.
        db->exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, Direccion, Telefono1) "
                                "VALUES (5, '80123', 'Ana Diaz', 'Cra 7', '300')"));
        db->exec(QStringLiteral("UPDATE COMANDAS SET Tercero = '5' WHERE IdFactura = ?"), {n});
        // The same invoice gives the same path, so this overwrites the earlier workbook and the
        // sheet has to be read again.
        imprimir().Factura(n, QString(), QString());
        QVERIFY(xl::LeerPrimeraHoja(ruta, h, &error));
        QCOMPARE(h.Texto(6, 0), QStringLiteral("ANA DIAZ"));
        QCOMPARE(h.Texto(6, 4), QStringLiteral("NIT/CEDULA: 80123"));
        QCOMPARE(h.Texto(9, 0), QStringLiteral("COD. REF"));

        // A workbook that cannot be written: the message and nothing else.
        const QString carpeta = Utilidades::RutaAplicacion();
        // A folder that does not exist makes the write fail. The call then returns an empty text,
        // raises exactly one message and adds no print job; the job count is taken just before it
        // to prove that.
        Utilidades::EstablecerRutaAplicacion(carpeta + QStringLiteral("/no-existe"));
        const int trabajos = ImpresionCruda::Capturados().size();
        QCOMPARE(imprimir().Factura(n, QString(), QString()), QString());
        Utilidades::EstablecerRutaAplicacion(carpeta);
        QCOMPARE(mensajes, QStringList{QStringLiteral("No se pudo imprimir la factura")});
        QCOMPARE(ImpresionCruda::Capturados().size(), trabajos);
    }

    void libroRetencionYNombre_data()
    {
        // Two bases that differ by 1 pin the threshold: withholding starts above 803330, so 803331
        // is the first of the two to carry it.
        QTest::addColumn<double>("base");
        QTest::addColumn<bool>("retencion");
        QTest::newRow("803330") << 803330.0 << false;
        QTest::newRow("803331") << 803331.0 << true;
    }
    void libroRetencionYNombre()
    {
        QFETCH(double, base);
        QFETCH(bool, retencion);
        gRegimen = QStringLiteral("Comun");
        TipoFactura f = cuenta(QStringLiteral("7"), 950000, 0);
        // Index 0 is left blank and the invoice lines are filled in from index 1. Sales quantities
        // are held as negative numbers.
        f.lineas = {TipoComanda{}, TipoComanda{}};
        f.lineas[1].NombreProducto = QStringLiteral("Banquete");
        f.lineas[1].cantidad = -1;
        f.lineas[1].valor = 955963;
        f.impuestos = {TipoImpuesto{QStringLiteral("IVA 19"), 152633, base, 0, 1}};
        f.cliente.idTercero = 3;
        f.cliente.Nombre = QStringLiteral("Empresa");
        f.cliente.regimen = QStringLiteral("Comun");
        // The stored withholding is 0 in both rows, so the "Rte. Fuente" row must come from the
        // base and not from this field.
        f.valorRetencion = 0;
        // Differs from the working date of 12/12/2026, so the check on the sheet can tell which of
        // the two was used.
        f.fecha = QStringLiteral("01/12/2026");
        const QString ruta = modExcel::FacturaExcel(61, f, false, f.cliente.Nombre);
        QVERIFY(!ruta.isEmpty());
        xl::HojaLeida h;
        QVERIFY(xl::LeerPrimeraHoja(ruta, h));
        QCOMPARE(h.Texto(1, 5), QStringLiteral("FECHA: 01/12/2026"));  // the invoice's own date
        QStringList etiquetas;
        // With a customer the column head is on index 9, so the search for labels in column 4
        // begins right below it.
        for (int r = 10; r < h.filas; ++r)
            if (!h.Texto(r, 4).isEmpty())
                etiquetas << h.Texto(r, 4);
        QCOMPARE(etiquetas.contains(QStringLiteral("Rte. Fuente")), retencion);
        for (int r = 10; r < h.filas; ++r)
            if (h.Texto(r, 4) == QLatin1String("IVA 19"))
                QCOMPARE(h.Celda(r, 5)->numero, 152633.0);
        QVERIFY(etiquetas.contains(QStringLiteral("Base IVA 19")));

        // The document name becomes a plain file name in the data folder.
        gNombreFacturaCerrada = QStringLiteral("../Fact:ura");
        // Each dot, slash and colon becomes an underscore: "../" gives three and ":" gives one.
        // The name can therefore not lead out of the folder.
        QCOMPARE(modExcel::NombreArchivoFactura(61), QStringLiteral("___Fact_ura 61.xlsx"));
        gNombreFacturaCerrada = QStringLiteral("Factura");
    }

    // A weighed quantity keeps its decimals in the workbook; a whole one shows none.
    void libroCantidadPesada()
    {
        TipoFactura f = cuenta(QStringLiteral("7"), 12500, 0);
        f.lineas = {TipoComanda{}, TipoComanda{}, TipoComanda{}};
        f.lineas[1].NombreProducto = QStringLiteral("Queso");
        f.lineas[1].cantidad = -0.125;
        f.lineas[1].valor = 2500;
        f.lineas[2].NombreProducto = QStringLiteral("Pan");
        f.lineas[2].cantidad = -2;
        f.lineas[2].valor = 10000;
        f.fecha = QStringLiteral("01/12/2026");
        const QString ruta = modExcel::FacturaExcel(62, f, false, QString());
        xl::HojaLeida h;
        QVERIFY(xl::LeerPrimeraHoja(ruta, h));
        // Quantity cell and its number format, by product name.
        QHash<QString, QPair<double, QString>> cantidades;
        // Only numeric cells are taken from the quantity column, which skips the column head and
        // other texts. The style index on the cell leads to its number format.
        for (int r = 0; r < h.filas; ++r)
            if (const auto* c = h.Celda(r, 2); c && c->tipo == xl::CeldaLeida::Numero)
                cantidades.insert(h.Texto(r, 1), {c->numero, h.estilos.value(c->estilo).formatoNumero});
        QCOMPARE(cantidades.value(QStringLiteral("Queso")).first, 0.125);
        // The accounting format has no decimal places: 0.125 would show as 0.
        QVERIFY2(cantidades.value(QStringLiteral("Queso")).second.contains(QLatin1String("0.0")),
                 qPrintable(cantidades.value(QStringLiteral("Queso")).second));
        QCOMPARE(cantidades.value(QStringLiteral("Pan")).first, 2.0);
        // The whole quantity of 2 must use a format without a decimal point, so the format is
        // chosen by the value of each line.
        QVERIFY(!cantidades.value(QStringLiteral("Pan")).second.contains(QLatin1Char('.')));
    }

    // ---- payment receipt ----

    void recibo()
    {
        gFacturaPrefijo = QStringLiteral("FV");
        abierta(QStringLiteral("2004"), {20000});
        const qint32 n = saldar(QStringLiteral("2004"), {pago(QStringLiteral("Efectivo"), 23000)}, 3000);
        db->exec(QStringLiteral("UPDATE COMANDAS SET Tercero = ? WHERE IdFactura = ?"), {QStringLiteral("1"), n});
        // Any customer already stored under this id is removed first, so that the insert does not
        // collide with it and the receipt reads the data given here.
        db->exec(QStringLiteral("DELETE FROM TERCEROS WHERE idTercero = 1"));
        db->exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, Direccion, Telefono1) "
                                "VALUES (1, '80123', 'Ana Diaz', 'Cra 7 # 12-30', '3001234567')"));
        imprimir().Recibo(n, QString(), QString());
        const QStringList t = documento(0);
        QVERIFY2(t.contains(QStringLiteral("         RECIBO DE PAGO")), qPrintable(t.join(QLatin1Char('\n'))));
        // With a prefix there is no space after "No", while the form without a prefix, checked
        // further down, has one before and one after the number.
        QVERIFY(t.contains(QStringLiteral("Cancelacion factura NoFV-%1").arg(n)));
        QVERIFY(t.contains(fila(QStringLiteral(" domicilio Efectivo"), QStringLiteral("3.000"))));
        // The amount received includes the delivery charge: 20000 + 3000.
        QVERIFY(t.contains(fila(QStringLiteral("Efectivo Recibido"), QStringLiteral("23.000"))));
        const int datos = indice(t, QStringLiteral("DATOS DOMICILIO"));
        QVERIFY(datos > 0);
        // The position found in the texts is used directly as a line number, as the texts hold one
        // entry for each line of the document.
        QVERIFY(ImpresionCruda::DocumentosCapturados().at(0).lineas.at(datos).tramos.at(0).fuente.negrita);
        QCOMPARE(t.value(datos + 1), QStringLiteral("Nombre: Ana Diaz"));

        // A delivery charge booked as a tip reads "domicilios".
        db->exec(QStringLiteral("UPDATE COMANDAS SET NombreProducto = 'Valor recibido propinas', Detalle = 'Efectivo' "
                                "WHERE IdFactura = ? AND NombreProducto = 'Valor recibido domicilio'"),
                 {n});
        gFacturaPrefijo.clear();
        imprimir().Recibo(n, QStringLiteral("2004"), QString());
        const QStringList u = documento(1);
        QVERIFY(u.contains(fila(QStringLiteral(" domicilios Efectivo"), QStringLiteral("3.000"))));
        QVERIFY(u.contains(QStringLiteral("Cancelacion factura No %1 ").arg(n)));

        // The workbook sizes and an invoice without lines print nothing.
        gTamanoFactura = QStringLiteral("media carta");
        imprimir().Recibo(n, QString(), QString());
        gTamanoFactura = QStringLiteral("rollo");
        imprimir().Recibo(9999, QString(), QString());
        // Still the two receipts from above: neither the workbook size nor the unknown invoice
        // added a document.
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 2);
    }

    // Prints the block directly and not through bloqueTotales(), because the fonts have to be
    // inspected and that helper returns only text. The document is discarded after the last check,
    // since the checks read from it.
    void totalResaltado()
    {
        gResaltarTotalCuenta = true;
        TipoFactura f = cuenta(QStringLiteral("7"), 42000, 4200);
        Printer::KillDoc();
        imprimir().ImprimirTotales(f);
        const impresion::Documento& d = Printer::DocumentoActual();
        const QStringList t = d.textos();
        QCOMPARE(t.value(2), QStringLiteral("** TOTAL 46.200 **"));
        QCOMPARE(d.lineas.value(2).tamanoMayor(), 15.0);
        QVERIFY(d.lineas.value(2).tramos.value(0).fuente.negrita);
        QCOMPARE(d.lineas.value(3).tramos.value(0).fuente.tamano, 10.0);
        QVERIFY(!d.lineas.value(3).tramos.value(0).fuente.negrita);
        Printer::KillDoc();
    }
};

// Registers the class with the shared test runner. The .moc include that follows is needed because
// the Q_OBJECT class is defined in a .cpp file and not in a header.
TEBRIN_TEST(TestCuentas)
#include "tst_cuentas.moc"
