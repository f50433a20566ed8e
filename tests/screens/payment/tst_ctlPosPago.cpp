// The payment panel driven as a cashier drives it: means buttons, amounts typed or by
// banknote, the change question, "Pago Total", "Sin propina", refusals and the locator.

#include "FixtureComandas.h"
#include "DialogoModal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/orders/ImpresionPago.h"
#include "screens/payment/ctlPosPago.h"
#include "screens/payment/dlgClienteCredito.h"
#include "foundation/DialogTeclado.h"
#include "platform/ui/CajaTexto.h"
#include "screens/payment/dlgCortesiaNombres.h"
#include "screens/invoices/frmPrePago.h"
#include "widgets/controls/BotonCancelar.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/MatrizBotones.h"
#include "foundation/TipoMedioPago.h"
#include "foundation/Utilidades.h"
#include "foundation/dglMsgBox.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/xcKeypad.h"
#include "platform/print/ImpresionCruda.h"
#include "documents/printing/imprimir.h"
#include "data/orders/DAO_Comandas.h"
#include "data/ledger/MovimientoCaja.h"
#include "data/parties/DAO_Terceros.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/ClavesUsuario.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Drives the payment panel through its buttons, keypad, boxes and pickers, then compares the
// signals it sent, the messages it gave and the rows it wrote to COMANDAS and CXPG. The helpers
// here fill gMediosPago, read payments back with their sign turned, set up a printer that refuses
// jobs and close pickers. A test usually stores a table's line, loads the same amount with
// CargaCuenta, and then pays. Dialogs that open on the way are armed before the press that opens
// them, because that press returns only after the dialog has closed.
void Medios(const QStringList& nombres)
{
    gMediosPago.clear();
    for (const QString& n : nombres) {
        TipoMedioPago m;
        m.Descripcion = n;
        m.Visible = true;
        gMediosPago << m;
    }
}

// Received amounts are stored negative, so the sign is turned: a row of -17500 reads
// "Efectivo=17500". Tips have another NombreProducto and are left out. The order is that of
// writing, which need not be the order of entry: in tarjetaYPagoTotalEnEfectivo the card is
// entered first and the cash row still comes first.
QStringList Pagos()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT Detalle, Valor FROM COMANDAS WHERE Concepto = 'Caja Recibido' AND NombreProducto = 'Valor recibido ventas' "
        "ORDER BY IdComanda"));
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.Fields(0).Value().toString() + QLatin1Char('=') + QString::number(-rs.Fields(1).Value().toDouble());
    return r;
}

// The till printer "CAJA" as a file printer whose folder cannot be made (a plain file
// lies in its place): every job it gets is refused, as by a stopped queue. The payment
// documents are printed by the program's own printing.
struct CajaQueRechaza {
    // A member, so the folder lasts as long as the printer setting that points into it and can
    // still be looked at by the test.
    QTemporaryDir dir;
    CajaQueRechaza()
    {
        const QString carpeta = dir.filePath(QStringLiteral("impresiones"));
        // An ordinary file takes the very name the printer folder would need, so creating that
        // folder fails.
        QFile archivo(carpeta);
        archivo.open(QIODevice::WriteOnly);
        archivo.write("no es una carpeta");
        archivo.close();
        // The capture ends before the file printer is set, so that jobs go to this printer and are
        // not just collected.
        ImpresionCruda::TerminarCaptura();
        ImpresionCruda::EstablecerImpresorasArchivo({QStringLiteral("CAJA")}, carpeta);
        // These three settings go together: where the invoice is printed, that it is printed on
        // saving, and how many copies.
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gImprimirAlGrabar = QStringLiteral("Aplica");
        gNumeroCopiasFacturas = 1;
        // Installs the real printing behind the panel's hook, so the refusal comes from the print
        // path itself and not from a stub.
        ImpresionPago::factura = [](qint32 n, const QString& mesa, const QString& fecha, const QString& titulo,
                                    const QString& observaciones, const QString& fechaPago) {
            imprimir().Factura(n, mesa, fecha, titulo, observaciones, fechaPago);
        };
        ImpresionComandas::valeCortesia = [](const TipoFactura& f, const QString& mesa, const QString& titulo,
                                             qint32 numero) { imprimir().ValeCortesia(f, mesa, titulo, numero); };
    }
    // Undoes every global and hook the constructor set. As a local of the test it also runs when a
    // failed check leaves the slot early.
    ~CajaQueRechaza()
    {
        ImpresionPago::factura = nullptr;
        ImpresionComandas::valeCortesia = nullptr;
        ImpresionCruda::EstablecerImpresorasArchivo({}, {});
        gImprimirFacturaEn.clear();
        gImprimirAlGrabar.clear();
        gNumeroCopiasFacturas = 0;
    }
};

// The day's "Caja Recibido" rows as "Detalle|Especie|amount received", summed by means.
QStringList Recibido()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT Detalle, Especie, SUM(Valor) FROM COMANDAS WHERE Concepto = 'Caja Recibido' "
        "GROUP BY Detalle, Especie ORDER BY Detalle"));
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.Fields(0).Value().toString() + QLatin1Char('|') + rs.Fields(1).Value().toString() + QLatin1Char('|') +
                 QString::number(-rs.Fields(2).Value().toDouble());
    return r;
}

// The prepaid picker the program gives "Cupo Credito": "Cliente satelite".
qint32 ElegirPrePagoReal(double valor, QString& fechaPago)
{
    frmPrePago* d = frmPrePago::instance();
    d->ValorVenta = valor;
    d->exec();
    fechaPago = d->fechaPago;
    return d->idCliente;
}

// The next courtesy or prepaid picker is closed without a choice: by Escape, sent where
// the keyboard sends it, or by a click on its finger-sized way out ("Cancelar" of the
// courtesy concepts, "Salir" of "Cliente satelite").
void CerrarSelector(const QString& medio, const QString& como)
{
    // Takes "como" by value and is itself copied into the callbacks, since they run after this
    // function has returned. The key goes to the dialog itself when nothing in it has the focus.
    auto cerrar = [como](QDialog* d, QWidget* salida) {
        if (como == QLatin1String("Escape"))
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        else
            QTest::mouseClick(salida, Qt::LeftButton);
    };
    if (medio == QLatin1String("Cortesia"))
        AlAbrirModal<dlgCortesiaNombres>([cerrar](dlgCortesiaNombres* d) { cerrar(d, d->cmdCancelar); });
    else
        AlAbrirModal<frmPrePago>([cerrar](frmPrePago* d) { cerrar(d, d->cmdCerrar->cmdGeneral); });
}

}  // namespace

// Each test gets its own database, environment and panel from init(), and cleanup() takes them
// down in reverse order. What the panel reports is kept in three lists, so a test can check both
// what happened and how many times.
class TestCtlPosPago : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<EntornoPedidos> m_entorno;
    std::unique_ptr<ctlPosPago> m_panel;
    // One entry for each Finalizar: true for a bill settled, false for a payment given up or
    // refused. An empty list means the panel sent no event at all, which several tests tell apart
    // from false.
    QList<bool> m_fin;
    // One entry for each CambioPropina, the last being the tip in force.
    QList<double> m_propinas;
    // Texts given to the message handler. Alerts shown as a dglMsgBox do not land here; the tests
    // answer those through AlAbrirModal.
    QStringList m_mensajes;

    // Stores one order line for the table. The amount should match the total handed to CargaCuenta
    // afterwards, since the tests compare the stored payments with it. Counter orders
    // ("MOSTRADOR") do not use this: their lines are passed to CargaCuenta directly.
    void Mesa(double valor, const QString& mesa = QStringLiteral("7"))
    {
        LineaFixture l;
        l.mesa = mesa;
        l.valor = valor;
        InsertarLinea(l);
    }

private slots:
    // The order matters: database first, then the environment and the means, and the panel last. A
    // test that calls Medios() later must follow it with CargaCuenta or cargaMediosPago for the
    // new means to appear on the buttons.
    void init()
    {
        m_db = std::make_unique<TestDb>();
        m_entorno = std::make_unique<EntornoPedidos>();
        ServiciosCompras::RegistrarServiciosCaja();
        gRegimen = QStringLiteral("Simplificado");
        gServicio = 0;
        gNombreEstablecimiento = QStringLiteral("La Terraza");
        m_db->exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria) VALUES ('101', 'Sopa', 'COCINA')"));
        Medios({QStringLiteral("Efectivo"), QStringLiteral("Tarjeta Credito"), QStringLiteral("Tarjeta Debito")});
        m_panel = std::make_unique<ctlPosPago>();
        m_fin.clear();
        m_propinas.clear();
        m_mensajes.clear();
        // Messages are recorded here; the handler refers to this object and is taken out first in
        // cleanup().
        Utilidades::EstablecerManejadorMensaje([this](const QString& t, int, const QString&) { m_mensajes << t; });
        // The signal passes its bool by reference; the slot only copies the value and leaves the
        // panel's variable as it is.
        connect(m_panel.get(), &ctlPosPago::Finalizar, this, [this](bool& v) { m_fin << v; });
        connect(m_panel.get(), &ctlPosPago::CambioPropina, this, [this](double& v) { m_propinas << v; });
        // Shown because tests ask isVisible() of its children, which is false while the window is
        // hidden, and send real mouse clicks.
        m_panel->show();
    }
    // Runs after a failed test as well, so settings and hooks left behind by an early return do
    // not reach the next one. The panel goes before the environment and the database, the reverse
    // of init().
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje({});
        m_panel.reset();
        m_entorno.reset();
        m_db.reset();
        gMediosPago.clear();
        gFacturacionLocalizador = false;
        gFacturacionDecimales = false;
        // The hooks are static and would outlive the panel; some are bound to locals of the test
        // that set them.
        ctlPosPago::elegirClienteCredito = nullptr;
        ctlPosPago::elegirPrePago = nullptr;
    }

    // The two rows stand on either side of the change of layout: five means share one row, a sixth
    // gives three rows.
    void filasDeBotones_data()
    {
        QTest::addColumn<int>("medios");
        QTest::addColumn<int>("filas");
        QTest::newRow("cinco, una fila") << 5 << 1;
        QTest::newRow("seis, tres filas") << 6 << 3;
    }
    void filasDeBotones()
    {
        QFETCH(int, medios);
        QFETCH(int, filas);
        QStringList n;
        for (int i = 0; i < medios; ++i)
            n << QStringLiteral("Medio %1").arg(i);
        Medios(n);
        // The constructor ran with the three means of init(), so the new list has to be loaded by
        // hand.
        m_panel->cargaMediosPago();
        QCOMPARE(int(m_panel->mzMediosPago->Filas()), filas);
        // The last caption shows that no means was lost when the rows were split.
        QCOMPARE(m_panel->mzMediosPago->Caption(medios - 1), n.last());
        QVERIFY(m_mensajes.isEmpty());
        // Every means and every key of the keypad is finger-sized.
        QCoreApplication::processEvents();
        // Sizes are valid only after the pending layout events above have run.
        for (int i = 0; i < medios; ++i) {
            const QSize s = m_panel->mzMediosPago->BtnMenu->Item(i)->size();
            QVERIFY2(s.height() >= 40 && s.width() >= 40, qPrintable(QStringLiteral("%1x%2").arg(s.width()).arg(s.height())));
        }
        for (BotonComando* tecla : m_panel->xcKeypadPago->findChildren<BotonComando*>())
            QVERIFY2(tecla->height() >= 40 && tecla->width() >= 40, qPrintable(tecla->objectName()));
    }

    void sinMediosAvisa()
    {
        // An empty list is a configuration problem and not a crash: exactly one message, and the
        // panel stays usable for the check.
        gMediosPago.clear();
        m_panel->cargaMediosPago();
        QCOMPARE(m_mensajes.size(), 1);
        QVERIFY(m_mensajes[0].startsWith(QStringLiteral("No hay medios de pago")));
    }

    void efectivoConCambioPregunta()
    {
        Mesa(17500);
        // The last two arguments are the bill and its tip, here 17500 and 0.
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 17500, 0);
        QCOMPARE(m_panel->FlexPago->item(2, 1)->text(), QStringLiteral("17.500"));
        QVERIFY(m_panel->frmBilletes->isVisible());  // cash chosen first
        QString pregunta;
        // Armed before the keys, because the final Return opens the question and waits inside it.
        AlAbrirModal<dglMsgBox>([&](dglMsgBox* d) {
            pregunta = d->lblText->text();
            d->OKButton->click();
        });
        QTest::keyClicks(m_panel->TxtPago, QStringLiteral("2x0000"));  // the letter is dropped
        QCOMPARE(m_panel->TxtPago->text(), QStringLiteral("20.000"));
        QTest::keyClick(m_panel->TxtPago, Qt::Key_Return);
        // The question must name all three figures: 20.000 received less 17.500 owed leaves 2.500
        // of change.
        QVERIFY2(pregunta.contains(QStringLiteral("20.000")) && pregunta.contains(QStringLiteral("17.500")) &&
                     pregunta.contains(QStringLiteral("2.500")),
                 qPrintable(pregunta));
        QCOMPARE(m_fin, QList<bool>{true});
        // The row holds the bill, not the note handed over: 17500 and not 20000, since the change
        // goes back to the customer.
        QCOMPARE(Pagos(), QStringList{QStringLiteral("Efectivo=17500")});
    }

    // With decimals on, the amount is built as typed, keypad and keyboard alike: 2, 0, 0,
    // 0, 0 is twenty thousand; "," starts the decimals; the box left shows two decimals.
    void montoTecleadoConDecimales()
    {
        // Decimals change the unit as well as the text: the model now counts hundredths, so the
        // amounts checked below carry two more digits.
        gFacturacionDecimales = true;
        Mesa(50000);
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 50000, 0);
        for (int d : {2, 0, 0, 0, 0})
            QTest::mouseClick(m_panel->xcKeypadPago->cmdNum[d], Qt::LeftButton);
        QCOMPARE(m_panel->TxtPago->text(), QStringLiteral("20.000"));
        // cmdSign is the keypad's enter. It books the 20.000 as 2000000 hundredths.
        QTest::mouseClick(m_panel->xcKeypadPago->cmdSign, Qt::LeftButton);
        QCOMPARE(m_panel->modelo().pagado(), qint64(2000000));
        QCOMPARE(m_panel->LblPagoFracion->text(), QStringLiteral("Total Pagado 20.000,00"));

        m_panel->TxtPago->clear();
        QTest::keyClicks(m_panel->TxtPago, QStringLiteral("1500,5"));
        QCOMPARE(m_panel->TxtPago->text(), QStringLiteral("1.500,5"));
        // Emitted by hand, as leaving the box would do; this is where the amount is padded to two
        // decimals.
        emit m_panel->TxtPago->editingFinished();  // the box is left
        QCOMPARE(m_panel->TxtPago->text(), QStringLiteral("1.500,50"));
        // Back in the box the amount is in its typed form again, so digits go on it.
        QFocusEvent entra(QEvent::FocusIn);
        // Entering the box must undo the padding: with "1.500,50" in it, the next digit would land
        // after the second decimal.
        QApplication::sendEvent(m_panel->TxtPago, &entra);
        QCOMPARE(m_panel->TxtPago->text(), QStringLiteral("1.500,5"));
        QTest::keyClick(m_panel->TxtPago, Qt::Key_Return);
        // The two entries add up: 2000000 + 150050 = 2150050 hundredths, that is 21.500,50.
        QCOMPARE(m_panel->modelo().pagado(), qint64(2150050));
        QVERIFY(m_mensajes.isEmpty());
        gFacturacionDecimales = false;
    }

    // With decimals off: grouping dots and a decimal comma read as the amount meant;
    // decimals that are not zero, and texts that are no amount, are refused with a message.
    void montoTecleadoSinDecimales_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("tecleado");  // typed key by key, else put in the box whole
        QTest::addColumn<qint64>("pagado");
        QTest::addColumn<QString>("mensaje");
        // Zero decimals are accepted with decimals off; the amount is 5000 whole units, not
        // hundredths.
        QTest::newRow("5.000,00") << "5.000,00" << true << qint64(5000) << QString();
        QTest::newRow("5000") << "5000" << true << qint64(5000) << QString();
        // A refused amount leaves nothing paid, and its message differs from that of a text that
        // is no number at all.
        QTest::newRow("0,5") << "0,5" << true << qint64(0)
                             << QStringLiteral("El valor se escribe en pesos enteros, sin decimales");
        // Put in whole, because typing would regroup the digits as they come and the badly placed
        // dot would not survive.
        QTest::newRow("not grouped by thousands") << "5.00" << false << qint64(0)
                                                   << QStringLiteral("El valor escrito no es un valor válido");
        QTest::newRow("two commas") << "1,2,3" << false << qint64(0)
                                    << QStringLiteral("El valor escrito no es un valor válido");
        QTest::newRow("letters") << "cinco mil" << false << qint64(0)
                                 << QStringLiteral("El valor escrito no es un valor válido");
    }
    void montoTecleadoSinDecimales()
    {
        QFETCH(QString, texto);
        QFETCH(bool, tecleado);
        QFETCH(qint64, pagado);
        QFETCH(QString, mensaje);
        Mesa(17500);
        // The bill of 17500 is larger than any amount in the rows, so even an accepted entry does
        // not settle it and no Finalizar is due.
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 17500, 0);
        if (tecleado)
            QTest::keyClicks(m_panel->TxtPago, texto);
        else
            m_panel->TxtPago->setText(texto);
        QTest::keyClick(m_panel->TxtPago, Qt::Key_Return);
        // Compared for refused rows too: the amount must stay 0, not merely bring a message.
        QCOMPARE(m_panel->modelo().pagado(), pagado);
        QCOMPARE(m_mensajes, mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QVERIFY(m_fin.isEmpty());
    }

    // The drawer pulse of a cash payment with no drawer queue: the bill is settled and
    // its invoice printed; the cashier is told the drawer did not open.
    void cajonSinImpresoraNoDetieneElPago()
    {
        // Capturing with an empty list of printers leaves the drawer pulse without a queue to go
        // to.
        ImpresionCruda::IniciarCaptura({});
        gAbrirCajonPorPagoEfectivo = true;
        gImprimirAlGrabar = QStringLiteral("Aplica");
        gNumeroCopiasFacturas = 1;
        QList<qint32> facturas;
        // Records the invoice numbers instead of printing. The list is a local held by reference,
        // so the hook is removed further down, before the checks.
        ImpresionPago::factura = [&facturas](qint32 n, const QString&, const QString&, const QString&, const QString&,
                                             const QString&) { facturas << n; };
        Mesa(17500);
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 17500, 0);
        // Has to be registered before the payment. It also makes the warning compulsory: the test
        // fails if the message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No se pudo abrir el cajón monedero")));
        QTest::mouseClick(m_panel->cmdPagoTotal, Qt::LeftButton);
        // All settings go back before the first check, since a failed one would return and leave
        // them set.
        ImpresionPago::factura = nullptr;
        gAbrirCajonPorPagoEfectivo = false;
        gImprimirAlGrabar.clear();
        gNumeroCopiasFacturas = 0;
        ImpresionCruda::TerminarCaptura();
        QCOMPARE(m_fin, QList<bool>{true});
        QCOMPARE(Pagos(), QStringList{QStringLiteral("Efectivo=17500")});
        // One number means one print, and it must be that of the bill just settled.
        QCOMPARE(facturas, QList<qint32>{m_panel->idFactura()});
        QCOMPARE(m_mensajes, QStringList{QStringLiteral("No se pudo abrir el cajón monedero: revise la impresora de facturas")});
    }

    // The till printer refuses the invoice of a bill paid by card and cash on the panel's
    // own keys: the payment stands, once; the panel ends as paid and says which invoice did
    // not print and how to print it again. Another Enter books nothing.
    void facturaRechazadaQuedaPagada()
    {
        // First local of the test, so its settings hold for the whole payment and are undone last.
        CajaQueRechaza caja;
        Mesa(76000);
        // The bill is 76000 and the tip 7000, so 83000 has to come in before the panel ends.
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 76000, 7000);
        QCoreApplication::processEvents();
        // Gives the real button behind a means, so the press goes through the mouse and not
        // through a signal sent by hand. The events processed above give the buttons their place
        // first.
        auto boton = [this](int i) { return m_panel->mzMediosPago->ArregloModo().Item(i); };
        xcKeypad* k = m_panel->xcKeypadPago;
        // Presses the digits on the panel's keypad and then its enter, so each call books one
        // amount.
        auto teclear = [k](std::initializer_list<int> digitos) {
            for (int d : digitos)
                QTest::mouseClick(k->cmdNum[d], Qt::LeftButton);
            QTest::mouseClick(k->cmdSign, Qt::LeftButton);
        };
        QTest::mouseClick(boton(1), Qt::LeftButton);  // "Tarjeta Credito"
        teclear({5, 0, 0, 0, 0});
        QTest::mouseClick(boton(0), Qt::LeftButton);  // "Efectivo"
        // 50000 by card and 33000 in cash make 83000, which settles bill and tip at once without
        // "Pago Total".
        teclear({3, 3, 0, 0, 0});

        QCOMPARE(m_fin, QList<bool>{true});
        const qint32 n = m_panel->idFactura();
        QVERIFY(n > 0);
        // The tip comes out of the cash: 33000 - 7000 = 26000, which with the 50000 by card gives
        // the bill of 76000.
        QCOMPARE(Pagos(), (QStringList{"Efectivo=26000", "Tarjeta Credito=50000"}));
        // No line is left open, and the next check finds one single invoice on the settled ones:
        // the failed print did not undo or repeat the payment.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Estado = 'Pendiente'")).toInt(), 0);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(DISTINCT IdFactura) FROM COMANDAS WHERE Estado = 'Cancelado'")).toInt(), 1);
        QCOMPARE(m_mensajes.size(), 1);
        const QString& aviso = m_mensajes.first();
        // Only the parts the cashier needs are compared, so the wording around them can change:
        // the invoice number, that it did not print, the printer, and where to print it again.
        for (const QString& parte : {QStringLiteral("quedó pagada con la factura N° %1").arg(n),
                                     QStringLiteral("no se imprimió"), QStringLiteral("\"CAJA\""),
                                     QStringLiteral("\"Ultima factura\"")})
            QVERIFY2(aviso.contains(parte), qPrintable(aviso));
        QVERIFY(m_panel->TxtPago->text().isEmpty());
        QVERIFY(QFileInfo(caja.dir.filePath(QStringLiteral("impresiones"))).isFile());  // nothing reached paper

        // The extra Enter after the end must leave events, messages and rows exactly as they were.
        QTest::mouseClick(k->cmdSign, Qt::LeftButton);
        QCOMPARE(m_fin, QList<bool>{true});
        QCOMPARE(m_mensajes.size(), 1);
        QCOMPARE(Pagos(), (QStringList{"Efectivo=26000", "Tarjeta Credito=50000"}));
    }

    // A courtesy whose voucher the till printer refuses is given all the same and said so.
    void valeCortesiaRechazado()
    {
        CajaQueRechaza caja;
        Medios({QStringLiteral("Efectivo"), QStringLiteral("Cortesia")});
        // Replaces the concept dialog with a fixed answer, so the press goes straight on to the
        // voucher. The hook is cleared right after that press.
        ctlPosPago::elegirCortesia = [] { return QStringLiteral("Cortesia"); };
        Mesa(9000);
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 9000, 0);
        QCoreApplication::processEvents();
        QTest::mouseClick(m_panel->mzMediosPago->ArregloModo().Item(1), Qt::LeftButton);
        ctlPosPago::elegirCortesia = nullptr;
        // The refused voucher does not turn the result into false: the courtesy is booked and the
        // panel ends as paid.
        QCOMPARE(m_fin, QList<bool>{true});
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '7' AND Especie = 'Cortesia'")).toInt(), 1);
        QCOMPARE(m_mensajes.size(), 1);
        QVERIFY2(m_mensajes.first().contains(QStringLiteral("El vale de cortesía no se imprimió")), qPrintable(m_mensajes.first()));
    }

    // A card gives no change, so 18000 on a bill of 17500 is refused with an alert, ends with
    // false and writes no row. Cash above the bill, in efectivoConCambioPregunta, asks about
    // change instead.
    void tarjetaPorEncimaNoGuarda()
    {
        Mesa(17500);
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 17500, 0);
        // Index 1 is "Tarjeta Credito" in the list init() sets up.
        emit m_panel->mzMediosPago->Click(1);
        bool avisado = false;
        AlAbrirModal<dglMsgBox>([&](dglMsgBox* d) { avisado = true; d->cmdAceptar->click(); });
        m_panel->TxtPago->setText(QStringLiteral("18000"));
        QTest::keyClick(m_panel->TxtPago, Qt::Key_Return);
        QVERIFY(avisado);
        QCOMPARE(m_fin, QList<bool>{false});
        QVERIFY(Pagos().isEmpty());
    }

    void tarjetaYPagoTotalEnEfectivo()
    {
        Mesa(17500);
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 17500, 0);
        emit m_panel->mzMediosPago->Click(1);
        m_panel->TxtPago->setText(QStringLiteral("10000"));
        QTest::keyClick(m_panel->TxtPago, Qt::Key_Return);
        // 17.500 - 10.000 = 7.500 is still owed and becomes the amount "Pago Total" settles in
        // cash.
        QVERIFY(m_panel->LblXPagar->text().endsWith(QStringLiteral("7.500")));
        emit m_panel->mzMediosPago->Click(0);
        QTest::mouseClick(m_panel->cmdPagoTotal, Qt::LeftButton);
        QCOMPARE(m_fin, QList<bool>{true});
        // One row for each means, adding up to the bill: 7500 + 10000 = 17500.
        QCOMPARE(Pagos(), (QStringList{"Efectivo=7500", "Tarjeta Credito=10000"}));
    }

    // A card amount keyed on the panel's keypad and its enter, then cash chosen and the
    // keyboard's Return: the keypad's enter empties the box as Return does, so the cash
    // amount is the one typed and nothing is booked twice.
    void tarjetaPorElTecladoYEfectivo()
    {
        Mesa(5000);
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 5000, 0);
        // The buttons need their layout before a mouse press can reach them.
        QCoreApplication::processEvents();
        auto boton = [this](int i) { return m_panel->mzMediosPago->ArregloModo().Item(i); };
        xcKeypad* k = m_panel->xcKeypadPago;
        QTest::mouseClick(boton(1), Qt::LeftButton);  // "Tarjeta Credito"
        for (int d : {1, 0, 0, 0})
            QTest::mouseClick(k->cmdNum[d], Qt::LeftButton);
        QTest::mouseClick(k->cmdSign, Qt::LeftButton);
        QVERIFY2(m_panel->TxtPago->text().isEmpty(), qPrintable(m_panel->TxtPago->text()));
        QCOMPARE(m_panel->modelo().pagado(), qint64(1000));
        QTest::mouseClick(boton(0), Qt::LeftButton);  // "Efectivo"
        // Return on an empty box must book nothing. Were the 1000 still in the box, it would now
        // be booked a second time, as cash.
        QTest::keyClick(m_panel->TxtPago, Qt::Key_Return);
        QCOMPARE(m_panel->modelo().pagado(), qint64(1000));
        // One row in the list of payments: the card alone.
        QCOMPARE(m_panel->FlexMultipago->rowCount(), 1);
        QVERIFY(m_fin.isEmpty());
        QTest::keyClicks(m_panel->TxtPago, QStringLiteral("4000"));
        QTest::keyClick(m_panel->TxtPago, Qt::Key_Return);
        // 1000 by card and 4000 in cash complete the 5000, so the end comes with this last Return
        // and no other button.
        QCOMPARE(m_fin, QList<bool>{true});
        QCOMPARE(Pagos(), (QStringList{"Efectivo=4000", "Tarjeta Credito=1000"}));
        QVERIFY(m_mensajes.isEmpty());
    }

    void sinPropinaYBilletes()
    {
        Mesa(30000);
        // A tip of 3000 goes with the bill, which gives the second button its use: paying without
        // it.
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 30000, 3000);
        QVERIFY(m_panel->cmdPagoParcial->isVisible());
        QVERIFY(m_panel->cmdPagoParcial->text().endsWith(QStringLiteral("Sin propina")));
        QTest::mouseClick(m_panel->Image1[2], Qt::LeftButton);  // a 10.000 note
        QCOMPARE(m_panel->modelo().pagado(), PagoCuenta::Unidades(10000));
        // Settles the bill less the tip: 30000 - 10000 already paid leaves 20000 to save, not
        // 23000.
        QTest::mouseClick(m_panel->cmdPagoParcial, Qt::LeftButton);
        QCOMPARE(m_fin, QList<bool>{true});
        // The panel reports the dropped tip through CambioPropina, so whoever listens has the new
        // value of 0.
        QCOMPARE(m_propinas.last(), 0.0);
        // The note and the saved balance are two rows of the same means.
        QCOMPARE(Pagos(), (QStringList{"Efectivo=10000", "Efectivo=20000"}));
        // Tips are rows of their own, so paying without one must leave none behind, not one of
        // zero.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Valor recibido propinas'")).toInt(), 0);
    }

    // "Efectivo", the 10.000 note: booked at once, its value left in the box. Enter right
    // after it (the panel's keypad, Return, or the keyboard's keypad Enter) books nothing
    // more; an amount typed afterwards and Enter is booked as ever.
    void billeteYEnter_data()
    {
        QTest::addColumn<int>("via");  // 0 the panel's keypad, 1 Return, 2 the keyboard's keypad Enter
        QTest::newRow("enter del teclado del panel") << 0;
        QTest::newRow("Return") << 1;
        QTest::newRow("Enter del teclado numerico") << 2;
    }
    void billeteYEnter()
    {
        QFETCH(int, via);
        Mesa(30000);
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 30000, 0);
        QCoreApplication::processEvents();
        xcKeypad* k = m_panel->xcKeypadPago;
        // Types an amount by the way under test; the keypad buttons are found by the value of each
        // digit.
        auto teclear = [&](const QString& cifras) {
            if (via == 0) {
                for (QChar c : cifras)
                    QTest::mouseClick(k->cmdNum[c.digitValue()], Qt::LeftButton);
            } else {
                QTest::keyClicks(m_panel->TxtPago, cifras);
            }
        };
        // The key pad's Enter is Qt::Key_Enter with the keypad modifier, a different key from
        // Qt::Key_Return, so each needs a row of its own.
        auto intro = [&] {
            if (via == 0)
                QTest::mouseClick(k->cmdSign, Qt::LeftButton);
            else if (via == 1)
                QTest::keyClick(m_panel->TxtPago, Qt::Key_Return);
            else
                QTest::keyClick(m_panel->TxtPago, Qt::Key_Enter, Qt::KeypadModifier);
        };
        QTest::mouseClick(m_panel->Image1[2], Qt::LeftButton);  // a 10.000 note
        QCOMPARE(m_panel->modelo().pagado(), PagoCuenta::Unidades(10000));
        qint64 enCaja = 0;
        // Read as an amount and not compared as text, so the check does not depend on how the
        // note's value is written in the box.
        QCOMPARE(PagoCuenta::LeerMonto(m_panel->TxtPago->text(), enCaja), PagoCuenta::Lectura::Valor);
        QCOMPARE(enCaja, PagoCuenta::Unidades(10000));
        intro();
        QCOMPARE(m_panel->modelo().pagado(), PagoCuenta::Unidades(10000));
        // The caption is checked as well as the model, since it is what the cashier sees.
        QCOMPARE(m_panel->LblPagoFracion->text(), QStringLiteral("Total Pagado 10.000"));
        intro();  // again: still nothing
        QCOMPARE(m_panel->modelo().pagado(), PagoCuenta::Unidades(10000));
        QCOMPARE(m_panel->FlexMultipago->rowCount(), 1);
        // A second note, the box cleared by the cashier and an amount typed: booked.
        QTest::mouseClick(m_panel->Image1[2], Qt::LeftButton);
        QCOMPARE(m_panel->modelo().pagado(), PagoCuenta::Unidades(20000));
        // A single press of cmdBack is expected to empty the box when it holds a note's value; on
        // the keyboard the text is selected and deleted.
        if (via == 0) {
            QTest::mouseClick(k->cmdBack, Qt::LeftButton);
        } else {
            QTest::keyClick(m_panel->TxtPago, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(m_panel->TxtPago, Qt::Key_Backspace);
        }
        QVERIFY(m_panel->TxtPago->text().isEmpty());
        teclear(QStringLiteral("5000"));
        intro();
        // 10000 + 10000 + 5000 = 25000: an amount typed after a note counts even though Enter on
        // the note itself did not.
        QCOMPARE(m_panel->modelo().pagado(), PagoCuenta::Unidades(25000));
        // The same amount twice in a row is booked twice; only the value a note left in the box is
        // skipped. This one reaches the 30000 and ends the bill.
        teclear(QStringLiteral("5000"));
        intro();
        QCOMPARE(m_fin, QList<bool>{true});
        // Notes and typed amounts in cash are saved as one row here, because all of them were
        // entered before the bill was complete.
        QCOMPARE(Pagos(), QStringList{QStringLiteral("Efectivo=30000")});
        QVERIFY(m_mensajes.isEmpty());
    }

    void propinaConDerechoYTotalBajoRechazado()
    {
        Mesa(30000);
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 30000, 0);
        // Without the right and with no authoriser's key nothing opens.
        ctlPosPago::pedirClave = [] { return QString(); };
        // The alert of the refusal is armed before the click on the tip cell; unanswered, it would
        // hold the test inside it.
        AlAbrirModal<dglMsgBox>([](dglMsgBox* d) { d->cmdAceptar->click(); });
        // Calls the table's signal directly with row 1, column 1, the tip's cell.
        m_panel->FlexPago->cellClicked(1, 1);
        QVERIFY(!m_panel->txtPivotePropina->isVisible());
        ctlPosPago::pedirClave = nullptr;
    }

    // The tip cell is typed on the panel's own keypad; once it is applied the keypad types
    // the amount received again.
    void propinaPorElTeclado()
    {
        Mesa(30000);
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 30000, 0);
        // An employee with supervisor access whose key can authorise the change. The password is
        // stored encoded, as the login check expects to find it.
        m_db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, pw, acceso) "
                                  "VALUES (202, 51, 'JEFE', ?, 'SUPERVISOR')"),
                   {ClavesUsuario::Cifrar(QStringLiteral("2222"))});
        // The key typed is the employee's number followed by the password, in one string.
        ctlPosPago::pedirClave = [] { return QStringLiteral("2022222"); };
        m_panel->FlexPago->cellClicked(1, 1);
        ctlPosPago::pedirClave = nullptr;
        QVERIFY(m_panel->txtPivotePropina->isVisible());
        xcKeypad* k = m_panel->xcKeypadPago;
        // The digits 2, 5, 0, 0 must go to the tip's box, grouped as they come, while the box for
        // the amount received stays empty.
        for (BotonComando* b : {k->cmdNum[2], k->cmdNum[5], k->cmdNum[0], k->cmdNum[0]})
            QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(m_panel->txtPivotePropina->text(), QStringLiteral("2.500"));
        QVERIFY(m_panel->TxtPago->text().isEmpty());
        // The keypad's enter applies the tip: the box hides, the model holds 2500 and
        // CambioPropina is sent once.
        QTest::mouseClick(k->cmdSign, Qt::LeftButton);
        QVERIFY(!m_panel->txtPivotePropina->isVisible());
        QCOMPARE(m_panel->modelo().propina(), PagoCuenta::Unidades(2500));
        QCOMPARE(m_propinas, QList<double>{2500.0});
        QTest::mouseClick(k->cmdNum[7], Qt::LeftButton);
        QCOMPARE(m_panel->TxtPago->text(), QStringLiteral("7"));
    }

    void cortesiaConConceptoElegido()
    {
        Medios({QStringLiteral("Efectivo"), QStringLiteral("Cortesia")});
        int vales = 0;
        ImpresionComandas::valeCortesia = [&](const TipoFactura&, const QString&, const QString&, qint32) { ++vales; };
        // At the counter the order comes as lines in memory and nothing has been stored yet, which
        // lets the check after the closed picker expect no rows.
        m_panel->CargaCuenta(QStringLiteral("MOSTRADOR"), 0, 0, 0, 0,
                             {Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1)}, {}, 9000, 0);
        // Closed without a choice: nothing is given away, no event.
        AlAbrirModal<dlgCortesiaNombres>([](dlgCortesiaNombres* d) { d->reject(); });
        emit m_panel->mzMediosPago->Click(1);
        QVERIFY(m_fin.isEmpty());
        // The control record is left out of the count, since it can be there without anything
        // having been sold.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'")).toInt(), 0);
        // The three standard concepts; the one pressed is the courtesy's concept.
        QStringList botones;
        AlAbrirModal<dlgCortesiaNombres>([&](dlgCortesiaNombres* d) {
            for (int i = 0; i < d->mtzCortesias()->NumeroElementos(); ++i)
                botones << d->mtzCortesias()->Caption(i);
            // Index 2 is "Consumo Empleados", the text expected further down as the rows'
            // Concepto.
            emit d->mtzCortesias()->Click(2);
        });
        // The same means is pressed a second time: having closed the picker before must not stop
        // it from opening again.
        emit m_panel->mzMediosPago->Click(1);
        QCOMPARE(botones, (QStringList{"Cortesia", "Consumo Administrativo", "Consumo Empleados"}));
        QCOMPARE(m_fin, QList<bool>{true});
        QCOMPARE(vales, 1);
        // The counter order was given no table number, so it is looked for under '1001', the
        // number it gets when it is stored.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '1001' AND Especie = 'Cortesia' "
                                      "AND Concepto = 'Consumo Empleados'")).toInt(),
                 1);
        // The hook counts into a local, so it is cleared before the slot ends.
        ImpresionComandas::valeCortesia = nullptr;
    }

    void creditoAClienteNuevo()
    {
        Mesa(17500);
        Medios({QStringLiteral("Efectivo"), QStringLiteral("Credito")});
        // Set after Medios(), which rebuilds the list. This text makes the means ask for a
        // customer; creditoNombraAlCliente uses it without the trailing comma and the result is
        // the same.
        gMediosPago[1].Usuario = QStringLiteral("CLIENTE, ");
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 17500, 0);
        QString alerta;
        AlAbrirModal<dlgClienteCredito>([&](dlgClienteCredito* d) {
            // Nothing typed: refused, the dialog stays open.
            AlAbrirModal<dglMsgBox>([&](dglMsgBox* m) {
                alerta = m->lblText->text();
                m->cmdAceptar->click();
            });
            d->Aceptar();
            // Checked between the two tries: the refused one must not have closed the dialog, or
            // the name typed next would go nowhere.
            QVERIFY(d->isVisible());
            d->TextNombre->setText(QStringLiteral("Lucia Mendez"));
            d->TextTelefono->setText(QStringLiteral("3012223344"));
            d->Aceptar();
        });
        emit m_panel->mzMediosPago->Click(1);
        QCOMPARE(alerta, QStringLiteral("Debe escribir un nombre para el cliente"));
        QCOMPARE(m_fin, QList<bool>{true});
        const qint32 n = m_panel->idFactura();
        QVERIFY(n > 0);
        // In CXPG the customer's id is kept in IdEmpleado, hence the join on that column.
        Recordset rs = Conexion().Consultar(QStringLiteral(
            "SELECT C.Concepto, C.IdProducto, C.Valor, T.Nombre, T.cliente FROM CXPG AS C "
            "INNER JOIN TERCEROS AS T ON T.IDTERCERO = C.IdEmpleado"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(0).Value().toString(), QStringLiteral("Consumo Factura N° %1").arg(n));
        QCOMPARE(rs.Fields(1).Value().toString(), QStringLiteral("ND"));
        QCOMPARE(rs.Fields(2).Value().toDouble(), 17500.0);
        // The name typed in mixed case is stored in capitals.
        QCOMPARE(rs.Fields(3).Value().toString(), QStringLiteral("LUCIA MENDEZ"));
        QCOMPARE(rs.Fields(4).Value().toInt(), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE Concepto = 'Pago Proveedores'")).toInt(), 0);
        // Cancelled: no customer, "Registro no realizado", nothing stored.
        Mesa(5000);
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 5000, 0);
        AlAbrirModal<dlgClienteCredito>([](dlgClienteCredito* d) { emit d->CancelButton->Click(); });
        emit m_panel->mzMediosPago->Click(1);
        // Cancelling the customer dialog sends Finalizar(false), unlike a closed courtesy or
        // prepaid picker, which sends nothing.
        QCOMPARE(m_fin, (QList<bool>{true, false}));
        QVERIFY(m_mensajes.contains(QStringLiteral("Registro no realizado")));
    }

    // On a station without keyboard the customer's document is written on the on-screen
    // keyboard: its ENTER looks the box up as a Return does; with two matches the list shows
    // whole, and choosing one fills the name.
    void creditoDocumentoEnElTeclado()
    {
        // This customer and the next share the digits 417896, so that typing those gives two
        // matches and the list has to open instead of filling the name at once.
        m_db->exec(QStringLiteral(
            "INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, cliente) VALUES (33, '41789654', 'LUCIA MENDEZ', 1)"));
        m_db->exec(QStringLiteral(
            "INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, cliente) VALUES (34, '41789600', 'PEDRO MENDEZ', 1)"));
        Mesa(17500);
        Medios({QStringLiteral("Efectivo"), QStringLiteral("Credito")});
        gMediosPago[1].Usuario = QStringLiteral("CLIENTE, ");
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 17500, 0);
        QStringList lista;
        QString nombre;
        // Two armed answers, one inside the other: the on-screen keyboard opens from a click made
        // while the customer dialog is already running.
        AlAbrirModal<dlgClienteCredito>([&](dlgClienteCredito* d) {
            AlAbrirModal<DialogTeclado>([](DialogTeclado* t) {
                t->TxtTeclado->setText(QStringLiteral("417896"));
                QTest::mouseClick(t->Label1.value(27), Qt::LeftButton);  // ENTER
            });
            QTest::mouseClick(d->TextDocumento->TextBuscar, Qt::LeftButton);
            // Waits for the list instead of checking once, because it may appear only after
            // further events have run.
            QTRY_VERIFY(d->TextDocumento->Tabla1->isVisible());
            // The list lies over the boxes below it, whole: not cut to the box's row.
            QTest::qWait(50);
            // The list's full rectangle in the dialog's coordinates. visibleRegion() is given in
            // the list's own, so it is moved by the same corner before the two are compared; a
            // part covered or clipped makes them differ.
            const QRect listaEnDialogo(d->TextDocumento->Tabla1->mapTo(d, QPoint(0, 0)),
                                       d->TextDocumento->Tabla1->size());
            const QRect visible =
                d->TextDocumento->Tabla1->visibleRegion().boundingRect().translated(listaEnDialogo.topLeft());
            QCOMPARE(visible, listaEnDialogo);
            // Columns 1 and 2 are joined with a bar, so that the check below does not depend on
            // which of them holds the document.
            for (int f = 0; f < d->TextDocumento->Tabla1->Rows(); ++f)
                lista << d->TextDocumento->Tabla1->TextMatrix(f, 1) + QLatin1Char('|') +
                             d->TextDocumento->Tabla1->TextMatrix(f, 2);
            // Finds the row by the document and not by position, since the order of the matches is
            // not fixed here.
            for (int f = 0; f < d->TextDocumento->Tabla1->Rows(); ++f)
                if (d->TextDocumento->Tabla1->TextMatrix(f, 1).contains(QStringLiteral("41789654")) ||
                    d->TextDocumento->Tabla1->TextMatrix(f, 2).contains(QStringLiteral("41789654")))
                    d->TextDocumento->Tabla1->setRow(f);
            // setRow only marks the row; the click signal is what makes the box take it and fill
            // in the name.
            emit d->TextDocumento->Tabla1->Click();
            nombre = d->TextNombre->Text().trimmed();
            d->Aceptar();
        });
        emit m_panel->mzMediosPago->Click(1);
        QCOMPARE(lista.size(), 2);
        QVERIFY2(lista.join(QLatin1Char(' ')).contains(QStringLiteral("41789654")), qPrintable(lista.join(QLatin1Char(' '))));
        QCOMPARE(nombre, QStringLiteral("LUCIA MENDEZ"));
        QCOMPARE(m_fin, QList<bool>{true});
        // The receivable names customer 33, the one picked, and not 34, the other match.
        QCOMPARE(Valor(QStringLiteral("SELECT IdEmpleado FROM CXPG")).toInt(), 33);
    }

    // A bill charged to customer 33's account, at a table and at the counter: the lines,
    // the invoice, the receivable and the customer's consumption all name customer 33.
    void creditoNombraAlCliente_data()
    {
        QTest::addColumn<QString>("mesa");
        QTest::newRow("mesa") << QStringLiteral("7");
        QTest::newRow("mostrador") << QStringLiteral("MOSTRADOR");
    }
    void creditoNombraAlCliente()
    {
        QFETCH(QString, mesa);
        m_db->exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, Nombre, cliente) VALUES (33, 'LUCIA MENDEZ', 1)"));
        Medios({QStringLiteral("Efectivo"), QStringLiteral("Credito")});
        gMediosPago[1].Usuario = QStringLiteral("CLIENTE");
        // Answers with customer 33 without opening the dialog; the date argument is left
        // untouched.
        ctlPosPago::elegirClienteCredito = [](QString&) { return 33; };
        PedidoMesa pedido;
        // The two ways an order reaches the panel: counter lines are passed in memory and stored
        // on payment, a table's line is already in the database.
        if (mesa == QLatin1String("MOSTRADOR"))
            pedido << Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 17500, 1);
        else
            Mesa(17500);
        m_panel->CargaCuenta(mesa, 0, 0, 0, 0, pedido, {}, 17500, 0);
        emit m_panel->mzMediosPago->Click(1);
        QCOMPARE(m_fin, QList<bool>{true});
        qint32 n = m_panel->idFactura();
        QVERIFY(n > 0);
        // Joins the different customers found on the sales lines: a line naming someone else would
        // show up as a second number after "33".
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT Tercero) FROM COMANDAS WHERE Concepto = 'Ventas'"))
                     .toString(),
                 QStringLiteral("33"));
        QString t;
        const TipoFactura factura = DAO_Comandas().getDatosFactura(n, t, 0);
        // The invoice is read back through its own query, which shows that the customer can be
        // found from the invoice number and not just on the rows.
        QCOMPARE(factura.cliente.idTercero, 33);
        QCOMPARE(factura.cliente.Nombre, QStringLiteral("LUCIA MENDEZ"));
        QCOMPARE(Valor(QStringLiteral("SELECT IdEmpleado FROM CXPG")).toInt(), 33);
        QCOMPARE(DAO_Terceros().getTotalFacturadoCliente(33), 17500.0);
    }

    // "Cupo Credito": paid from customer 33's account; the receivable names the invoice and
    // is kind "ND". Closed without a customer: nothing stored, no event.
    void prePago()
    {
        m_db->exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, Nombre, cliente) VALUES (33, 'LUCIA MENDEZ', 1)"));
        Medios({QStringLiteral("Efectivo"), QStringLiteral("Cupo Credito")});
        double ofrecido = 0;
        // The hook holds this by reference, so the same hook answers first "no customer" (-1) and
        // then 33 once the value is changed.
        qint32 elegido = -1;
        ctlPosPago::elegirPrePago = [&](double valor, QString& fecha) {
            ofrecido = valor;
            fecha = QStringLiteral("20/12/2026");
            return elegido;
        };
        Mesa(12000);
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 12000, 0);
        emit m_panel->mzMediosPago->Click(1);
        // No event at all, only the message: the bill stays loaded and can be paid again.
        QVERIFY(m_fin.isEmpty());
        QVERIFY(m_mensajes.contains(QStringLiteral("Registro no realizado")));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM CXPG")).toInt(), 0);
        // The table's line is still open after the closed picker.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Estado = 'Pendiente'")).toInt(), 1);
        elegido = 33;
        emit m_panel->mzMediosPago->Click(1);
        // The picker is offered the amount of the bill, 12000, as its first argument.
        QCOMPARE(ofrecido, 12000.0);
        const qint32 n = m_panel->idFactura();
        QVERIFY(n > 0);
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT IdEmpleado, Concepto, Valor, IdProducto, IdFactura FROM CXPG"));
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Value(QStringLiteral("IdEmpleado")).toInt(), 33);
        // The text carries the invoice number, and the column IdFactura checked below has it too,
        // so both must agree with idFactura().
        QCOMPARE(rs.Value(QStringLiteral("Concepto")).toString(), QStringLiteral("Pago por abono Factura ") + QString::number(n));
        QCOMPARE(rs.Value(QStringLiteral("Valor")).toDouble(), 12000.0);
        QCOMPARE(rs.Value(QStringLiteral("IdProducto")).toString(), QStringLiteral("ND"));
        QCOMPARE(rs.Value(QStringLiteral("IdFactura")).toString(), QString::number(n));
        ctlPosPago::elegirPrePago = nullptr;
    }

    // Table 7 (30.000, tip 3.300) paid in the means chosen before "Cortesia" or "Cupo
    // Credito" was pressed and its picker closed without a choice: the picker books
    // nothing, and the captions, the amount entered and "Grabar el Saldo" all go back to
    // the earlier means; cash is counted as cash on the cash screen.
    void selectorCerradoDejaElMedioAnterior_data()
    {
        QTest::addColumn<QString>("medio");   // the means whose picker is closed
        QTest::addColumn<QString>("cierre");  // "Escape", its way out clicked, or no picker at all
        QTest::addColumn<int>("antes");       // the earlier means: 0 "Efectivo" (the load's), 1 "Tarjeta Credito"
        QTest::addColumn<int>("monto");       // entered on the panel's keypad before "Grabar el Saldo"
        QTest::newRow("cortesia, Escape, efectivo") << "Cortesia" << "Escape" << 0 << 0;
        QTest::newRow("cortesia, Cancelar, efectivo") << "Cortesia" << "Cancelar" << 0 << 0;
        QTest::newRow("cortesia, Cancelar, tarjeta y monto") << "Cortesia" << "Cancelar" << 1 << 10000;
        QTest::newRow("cupo credito, Escape, efectivo") << "Cupo Credito" << "Escape" << 0 << 0;
        QTest::newRow("cupo credito, Salir, efectivo") << "Cupo Credito" << "Salir" << 0 << 0;
        QTest::newRow("cupo credito, Escape, tarjeta y monto") << "Cupo Credito" << "Escape" << 1 << 10000;
        QTest::newRow("cupo credito no disponible, tarjeta") << "Cupo Credito" << "sin selector" << 1 << 0;
    }
    void selectorCerradoDejaElMedioAnterior()
    {
        QFETCH(QString, medio);
        QFETCH(QString, cierre);
        QFETCH(int, antes);
        QFETCH(int, monto);
        Medios({QStringLiteral("Efectivo"), QStringLiteral("Tarjeta Credito"), QStringLiteral("Cortesia"),
                QStringLiteral("Cupo Credito")});
        // In the row without a picker the hook stays null, as cleanup() left it, and the panel
        // answers with an alert instead of opening anything.
        if (cierre != QLatin1String("sin selector"))
            ctlPosPago::elegirPrePago = &ElegirPrePagoReal;
        int vales = 0;
        ImpresionComandas::valeCortesia = [&](const TipoFactura&, const QString&, const QString&, qint32) { ++vales; };
        Mesa(30000);
        // A bill of 30000 with a tip of 3300: 33.300 is what the first button shows, 30.000 the
        // one without the tip.
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 30000, 3300);
        QCoreApplication::processEvents();
        auto boton = [this](int i) { return m_panel->mzMediosPago->ArregloModo().Item(i); };
        // Nothing is pressed for index 0: loading the bill already chooses the first means.
        if (antes > 0)
            QTest::mouseClick(boton(antes), Qt::LeftButton);
        const QString anterior = gMediosPago[antes].Descripcion;

        QString alerta;
        if (cierre == QLatin1String("sin selector"))
            AlAbrirModal<dglMsgBox>([&](dglMsgBox* d) {
                alerta = d->lblText->text();
                d->cmdAceptar->click();
            });
        else
            CerrarSelector(medio, cierre);
        // Indices 2 and 3 are the two means with a picker, in the order of the list above.
        QTest::mouseClick(boton(medio == QLatin1String("Cortesia") ? 2 : 3), Qt::LeftButton);
        ImpresionComandas::valeCortesia = nullptr;

        // Nothing booked, no event; "Cupo Credito" says so as it ever did.
        QVERIFY(m_fin.isEmpty());
        QCOMPARE(vales, 0);
        QVERIFY(Recibido().isEmpty());
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Estado = 'Pendiente'")).toInt(), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM CXPG")).toInt(), 0);
        if (cierre == QLatin1String("sin selector"))
            QCOMPARE(alerta, QStringLiteral("Opción no disponible"));
        // Only a prepaid picker that opened and was closed gives this message; a closed courtesy
        // is silent, and without a picker the alert has already said it.
        QCOMPARE(m_mensajes, medio == QLatin1String("Cupo Credito") && cierre != QLatin1String("sin selector")
                                 ? QStringList{QStringLiteral("Registro no realizado")}
                                 : QStringList());
        // The captions name the earlier means; the matrix shows no means chosen, so a Return
        // there opens nothing unseen.
        QCOMPARE(m_panel->LblMpago->text(), QStringLiteral("Pagando en ") + anterior);
        QCOMPARE(m_panel->cmdPagoTotal->text(), QStringLiteral("Grabar el Saldo\r\n") + anterior + QStringLiteral(" 33.300"));
        QCOMPARE(m_panel->cmdPagoParcial->text(),
                 QStringLiteral("Grabar el Saldo\r\n") + anterior + QStringLiteral(" 30.000\r\nSin propina"));
        // The banknotes go with cash only, so their visibility shows which means the panel really
        // went back to, beyond its captions.
        QCOMPARE(m_panel->frmBilletes->isVisible(), anterior == QLatin1String("Efectivo"));
        QVERIFY(!m_panel->mzMediosPago->PivoteALaVista());
        // With no button marked, this Return must not press the means whose picker was just
        // closed. No dialog answer is armed, so none is expected to open.
        QTest::keyClick(m_panel->mzMediosPago->txtDesplazamiento, Qt::Key_Return);
        QVERIFY(m_fin.isEmpty());

        // An amount entered now must count for the earlier means too: with 10000 by card the
        // button goes from 33.300 to 23.300.
        if (monto > 0) {
            for (QChar c : QString::number(monto))
                QTest::mouseClick(m_panel->xcKeypadPago->cmdNum[c.digitValue()], Qt::LeftButton);
            QTest::mouseClick(m_panel->xcKeypadPago->cmdSign, Qt::LeftButton);
            QCOMPARE(m_panel->cmdPagoTotal->text(),
                     QStringLiteral("Grabar el Saldo\r\n") + anterior + QLatin1Char(' ') +
                         PagoCuenta::Texto(PagoCuenta::Unidades(33300.0 - monto)));
        }
        QTest::mouseClick(m_panel->cmdPagoTotal, Qt::LeftButton);
        QCOMPARE(m_fin, QList<bool>{true});
        // Especie is coarser than the means' name: "Tarjeta Credito" is stored as "Tarjeta".
        const QString especie = anterior == QLatin1String("Efectivo") ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta");
        // One line of 33300 whatever the path: either saved in one go, or 10000 first and the
        // balance of 23300 after it.
        QCOMPARE(Recibido(), QStringList{anterior + QLatin1Char('|') + especie + QStringLiteral("|33300")});
        QCOMPARE(Valor(QStringLiteral("SELECT Especie FROM COMANDAS WHERE Concepto = 'Ventas'")).toString(), especie);
        // "Movimiento de Caja" counts the sale and its tip in the means they were paid in.
        const TotalesMovimientoCaja t = MovimientoCaja::Leer(false);
        const bool efectivo = especie == QLatin1String("Efectivo");
        QCOMPARE(MovimientoCaja::UnidadesMenores(-t.recibidoEfectivo), efectivo ? 30000 : 0);
        QCOMPARE(MovimientoCaja::UnidadesMenores(-t.propinasEfectivo), efectivo ? 3300 : 0);
        QCOMPARE(MovimientoCaja::UnidadesMenores(-t.recibidoTarjeta), efectivo ? 0 : 30000);
        QCOMPARE(MovimientoCaja::UnidadesMenores(-t.propinasTarjeta), efectivo ? 0 : 3300);
    }

    // The first means has a picker of its own: loading the bill opens it at once. Closed
    // without a choice, no means is chosen, the previous bill's neither: "Grabar el Saldo"
    // (both buttons) and an amount entered book nothing and say "Antes Escoja un Medio de
    // Pago "; a means pressed then pays as ever.
    void primerMedioConSelectorCerrado_data()
    {
        QTest::addColumn<QString>("medio");
        QTest::addColumn<QString>("cierre");
        QTest::newRow("cortesia, Escape") << "Cortesia" << "Escape";
        QTest::newRow("cortesia, Cancelar") << "Cortesia" << "Cancelar";
        QTest::newRow("cupo credito, Salir") << "Cupo Credito" << "Salir";
    }
    void primerMedioConSelectorCerrado()
    {
        QFETCH(QString, medio);
        QFETCH(QString, cierre);
        // The means with a picker stands first, which makes CargaCuenta open it by itself; cash
        // moves to index 1.
        Medios({medio, QStringLiteral("Efectivo")});
        ctlPosPago::elegirPrePago = &ElegirPrePagoReal;
        auto efectivo = [this] { return m_panel->mzMediosPago->ArregloModo().Item(1); };
        // A first bill, paid in cash once its picker was closed.
        Mesa(12000, QStringLiteral("7"));
        // Must come before CargaCuenta, which returns only once the picker has been closed.
        CerrarSelector(medio, cierre);
        m_panel->CargaCuenta(QStringLiteral("7"), 0, 0, 0, 0, {}, {}, 12000, 0);
        // The neutral caption, without a name: no means is in force.
        QCOMPARE(m_panel->LblMpago->text(), QStringLiteral("Medio de Pago"));
        QCoreApplication::processEvents();
        QTest::mouseClick(efectivo(), Qt::LeftButton);
        QTest::mouseClick(m_panel->cmdPagoTotal, Qt::LeftButton);
        // This first bill is there to leave "Efectivo" as the last means used, so the second one
        // can show that it is not carried over.
        QCOMPARE(m_fin, QList<bool>{true});

        Mesa(30000, QStringLiteral("8"));
        CerrarSelector(medio, cierre);
        m_panel->CargaCuenta(QStringLiteral("8"), 0, 0, 0, 0, {}, {}, 30000, 3300);
        QCoreApplication::processEvents();
        QCOMPARE(m_panel->LblMpago->text(), QStringLiteral("Medio de Pago"));
        // Where the means' name would stand there is nothing, just the blank before 33.300, that
        // is 30000 plus the tip of 3300.
        QCOMPARE(m_panel->cmdPagoTotal->text(), QStringLiteral("Grabar el Saldo\r\n 33.300"));
        QCOMPARE(m_panel->cmdPagoParcial->text(), QStringLiteral("Grabar el Saldo\r\n 30.000\r\nSin propina"));
        QVERIFY(!m_panel->frmBilletes->isVisible());
        // A closed prepaid picker has already left its own message; clearing the list lets the
        // next check count exactly three.
        m_mensajes.clear();
        QTest::mouseClick(m_panel->cmdPagoTotal, Qt::LeftButton);
        QTest::mouseClick(m_panel->cmdPagoParcial, Qt::LeftButton);
        QTest::keyClicks(m_panel->TxtPago, QStringLiteral("5000"));
        QTest::keyClick(m_panel->TxtPago, Qt::Key_Return);
        const QString aviso = QStringLiteral("Antes Escoja un Medio de Pago ");
        // One notice for each try, in turn: both buttons and the typed amount.
        QCOMPARE(m_mensajes, (QStringList{aviso, aviso, aviso}));
        QCOMPARE(m_fin, QList<bool>{true});
        QCOMPARE(m_panel->modelo().pagado(), qint64(0));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '8' AND Estado <> 'Pendiente'")).toInt(), 0);
        // A refused save must leave both buttons enabled, or the bill could not be paid after
        // choosing a means.
        QVERIFY(m_panel->cmdPagoTotal->isEnabled() && m_panel->cmdPagoParcial->isEnabled());

        QTest::mouseClick(efectivo(), Qt::LeftButton);
        QTest::mouseClick(m_panel->cmdPagoTotal, Qt::LeftButton);
        QCOMPARE(m_fin, (QList<bool>{true, true}));
        // Both bills together: 12000 for table 7 and 33300 for table 8 make 45300, all in cash.
        QCOMPARE(Recibido(), QStringList{QStringLiteral("Efectivo|Efectivo|45300")});
        // Two rows for table 8: what was received for the sale and for its tip.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '8' AND Concepto = 'Caja Recibido' "
                                      "AND Especie = 'Efectivo'")).toInt(),
                 2);
    }

    void localizadorInvalido()
    {
        // Turned on before the bill is loaded, since CargaCuenta is what shows the locator's
        // frame.
        gFacturacionLocalizador = true;
        m_panel->CargaCuenta(QStringLiteral("MOSTRADOR"), 0, 0, 0, 0,
                             {Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1)}, {}, 9000, 0);
        QVERIFY(m_panel->frmLocalizador->isVisible());
        // Letters are refused: the locator becomes the table's id and has to be a number.
        m_panel->txtLocalizador->setText(QStringLiteral("A1"));
        QString alerta;
        AlAbrirModal<dglMsgBox>([&](dglMsgBox* d) {
            alerta = d->lblText->text();
            d->cmdAceptar->click();
        });
        QTest::mouseClick(m_panel->cmdPagoTotal, Qt::LeftButton);
        QCOMPARE(alerta, QStringLiteral("Escriba un numero de localizador valido"));
        QVERIFY(m_fin.isEmpty());
        // The refusal stops before anything is saved and leaves the button ready, so the same bill
        // can be paid once the number is corrected.
        QVERIFY(m_panel->cmdPagoTotal->isEnabled());
        // A number is taken as the table id.
        m_panel->txtLocalizador->setText(QStringLiteral("12"));
        QTest::mouseClick(m_panel->cmdPagoTotal, Qt::LeftButton);
        QCOMPARE(m_fin, QList<bool>{true});
        // The counter's line is stored as paid under table 12, the locator, and not under the
        // number a counter order gets otherwise.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '12' AND Concepto = 'Ventas' "
                                      "AND Estado = 'Cancelado'")).toInt(),
                 1);
    }
};

TEBRIN_TEST(TestCtlPosPago)
#include "tst_ctlPosPago.moc"
