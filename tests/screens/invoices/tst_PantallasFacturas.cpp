// The invoice screens driven as a cashier drives them: the inquiry and its voids, returns,
// payment from an account, prepaid top-ups, the invoice's customer, delivery customers and
// the bill payment dialog.

#include "CajasTactiles.h"
#include "ClicCelda.h"
#include "DialogoModal.h"
#include "FilaUnida.h"
#include "FixturaCatalogo.h"
#include "FixturaFacturas.h"
#include "ListaEntera.h"
#include "MensajesPrueba.h"
#include "PantallaReal.h"
#include "foundation/Utilidades.h"
#include "TestRegistry.h"
#include "screens/invoices/DialogClienteFactura.h"
#include "screens/invoices/DialogDomicilios.h"
#include "screens/invoices/FrmCFacturas.h"
#include "screens/invoices/dlgDevoluciones.h"
#include "screens/invoices/dlgPagoCuenta.h"
#include "screens/invoices/frmPrePago.h"
#include "screens/invoices/frmRPrePago.h"
#include "data/orders/ImpresionPago.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/TipoMedioPago.h"
#include "foundation/dglMsgBox.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/EnterDeLaCaja.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/clsAccesoUsuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

// Each name becomes an enabled clsFuncion added to the access object of gUsuario. This helper adds
// and takes nothing away, so a test that also needs to see a screen without a right has to check
// that before the call, as consultaNavegacion does with the voiding button.
void Derechos(const QStringList& funciones)
{
    for (const QString& nombre : funciones) {
        clsFuncion f;
        f.setFuncion(nombre);
        f.setHabilitado(true);
        gUsuario.acceso()->addFuncion(f);
    }
}

// Answers the next message box with the button whose text is `boton`; its text lands in
// `texto` when given.
void Responder(const QString& boton, QString* texto = nullptr)
{
    // Registered before the click that opens the box, because a modal box keeps that click from
    // returning until it is answered. The lambda runs after this function has returned, so it
    // holds its own copy of `boton`; `texto` is a bare pointer and the caller's string must live
    // until the box has closed.
    AlAbrirModal<QMessageBox>([boton, texto](QMessageBox* m) {
        if (texto)
            *texto = m->text();
        for (QAbstractButton* b : m->buttons())
            if (b->text() == boton) {
                // The return matters: without it the loop would end and the fallback below would
                // press a second button on a box already answered.
                b->click();
                return;
            }
        // No button has that text: the first one is pressed so that the modal loop ends and the
        // test can go on to its own checks instead of waiting on an open box.
        m->buttons().first()->click();
    });
}

// The same arrangement for the program's own dglMsgBox. Its text goes to `texto` first, then
// whichever of its two closing buttons is on view is pressed. Call it before the action that
// raises the message, and keep the string alive until then.
void Alerta(QString* texto)
{
    AlAbrirModal<dglMsgBox>([texto](dglMsgBox* d) {
        *texto = d->lblText->text();
        (d->cmdAceptar->isVisible() ? d->cmdAceptar : d->OKButton)->click();
    });
}

// The payment means offered, in this order.
void Medios(std::initializer_list<const char*> nombres)
{
    // Emptied first, so the list holds just these names whatever an earlier test left in the
    // global. Position counts: in pagoCuenta index 1 is "Tarjeta" and index 2 is "Credito".
    gMediosPago.clear();
    for (const char* n : nombres) {
        TipoMedioPago m;
        m.Descripcion = QString::fromUtf8(n);
        gMediosPago << m;
    }
}

// The key goes to the line edit inside the control, TextPrincipal, not to the TextValidador around
// it, since the inner box is where a cashier's Return would land.
void Enter(TextValidador* t)
{
    t->TextPrincipal->setFocus();
    QTest::keyClick(t->TextPrincipal, Qt::Key_Return);
}

}  // namespace

// The database is new for each test, but the screens come from instance() and the settings are
// globals, so a test that changes a global puts it back at its end. A failed QCOMPARE or QVERIFY
// returns from the function it stands in; inside a modal lambda that is the lambda alone, which is
// why many results are carried out in captured locals and compared after exec().
class TestPantallasFacturas : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    // One entry for each invoice printed, as "number|title|first line of the note", filled by the
    // hook that init() sets. An empty list proves that nothing was printed.
    QStringList m_impresas;

private slots:
    // Qt Test runs this once before the first test, so the Enter handling is installed a single
    // time for the whole class.
    void initTestCase() { ui::InstalarEnterDeLaCaja(); }

    // Runs before each test. The database has to exist before the insert below, and the print hook
    // is set here so that no test reaches the real printing of invoices.
    void init()
    {
        m_db = std::make_unique<TestDb>();
        AjustesFacturas();
        // Bill lines are read joined to the catalogue.
        m_db->exec("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad) VALUES ('101', 'Sopa', 7500)");
        m_impresas.clear();
        // Records the call in place of printing. The note is cut at its first "\r\n", so reversing
        // invoice 20 with the reason "Error del mesero" leaves "20|Factura Reversada |Error del
        // mesero". The lambda holds `this`, so cleanup() has to unset it.
        ImpresionPago::factura = [this](qint32 n, const QString&, const QString&, const QString& titulo,
                                        const QString& obs, const QString&) {
            m_impresas << QString::number(n) + QLatin1Char('|') + titulo + QLatin1Char('|') + obs.section("\r\n", 0, 0);
        };
        ImpresionPago::recibo = nullptr;
    }
    void cleanup()
    {
        // The hook refers to this object's list, so it is dropped at the end of each test, before
        // the database goes.
        ImpresionPago::factura = nullptr;
        m_db.reset();
    }

    // Walks the navigation over invoices 98 to 120 while the day's range starts at 100. Invoices
    // 98 and 99 therefore exist below the range, which tells apart the buttons that wrap within it
    // from the one that reaches below it.
    void consultaNavegacion()
    {
        for (int n = 98; n <= 120; ++n) {
            // Each sale of 1000 gets a payment row of -1000, so the two add up to zero. A payment
            // that falls short is reported as an inconsistent balance, as
            // consultaCuentaAbiertaYBalance shows.
            LineaPagada(n, "7", 1000);
            FilaPago(n, "7", -1000);
        }
        // The control row sets the range: IdProducto holds its first invoice, 100, and IdFactura
        // the next number to give out, 121. The last invoice is thus 121 - 1 = 120, as the label
        // checked below reads.
        m_db->exec("UPDATE COMANDAS SET IdProducto = 100, IdFactura = 121 WHERE NombreProducto = 'Registro de Control'");
        // Invoice 105's line carries its tax: the tax rows show its base and its amount.
        m_db->exec("UPDATE COMANDAS SET Impx = 'Impoconsumo', BImp = 926, ImpVr = 74 "
                   "WHERE IdFactura = 105 AND Concepto = 'Ventas'");
        FrmCFacturas* f = FrmCFacturas::instance();
        f->Cargar();
        QCOMPARE(f->facturaActual(), 120);
        QCOMPARE(f->Label8->text(), QStringLiteral("Desde 100 Hasta 120"));
        // With invoice 100 present this button lands on 98, below the start of the range. The end
        // of this test shows the other case, with 100 deleted.
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        QCOMPARE(f->facturaActual(), 98);
        QCOMPARE(f->lblFactura->text(), QStringLiteral("98"));
        // Pressed to reach the end of the range. What is checked is the step past it with
        // Command3, which comes round to 100, the start of the range, and not to 98, the lowest
        // invoice stored.
        QTest::mouseClick(f->Command4, Qt::LeftButton);
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        QCOMPARE(f->facturaActual(), 100);  // past the last: the first
        QTest::mouseClick(f->Command2, Qt::LeftButton);
        QCOMPARE(f->facturaActual(), 120);  // before the first: the last
        // Setting the text is enough to show an invoice; no Enter or button is needed. The leading
        // zero is also dropped from the box itself, so "0105" reads "105" straight away.
        f->Text3->setText("0105");
        QCOMPARE(f->Text3->text(), QStringLiteral("105"));
        QCOMPARE(f->facturaActual(), 105);
        QCOMPARE(f->msgProductosCuenta->TextMatrix(0, 0), QStringLiteral("Sopa"));
        QCOMPARE(f->msgImpuestos->TextMatrix(0, 0), QStringLiteral("Base Impuesto Impoconsumo"));
        // Base and tax are two separate rows, and 926 + 74 = 1000 is the whole value of the line:
        // the tax is contained in the price, not added to it.
        QCOMPARE(f->msgImpuestos->TextMatrix(0, 1), Utilidades::FormatoMoneda(926));
        QCOMPARE(f->msgImpuestos->TextMatrix(1, 0), QStringLiteral("Impuesto Impoconsumo"));
        QCOMPARE(f->msgImpuestos->TextMatrix(1, 1), Utilidades::FormatoMoneda(74));
        f->Text3->setText("50");
        QCOMPARE(f->facturaActual(), 120);  // below the first
        // A paid invoice of a cashier without rights shows no voiding button; a number
        // beyond every invoice shows "No hay Registro" and no button at all.
        QVERIFY(!f->cmdReversarPago->isVisibleTo(f));
        // The rights arrive after the check that the button is hidden. Another number is typed
        // next so that the screen shows an invoice again with the rights in place.
        Derechos({"Reversar Facturas", "Registrar Cortesias"});
        f->Text3->setText("119");
        // isVisibleTo(f) tells whether the button would show if the form did. The form is never
        // opened in this test, so isVisible() would be false whatever the rights are.
        QVERIFY(f->cmdReversarPago->isVisibleTo(f));
        QVERIFY(f->frmDatosCliente->isVisibleTo(f));
        // This number does not fit in 32 bits, whose signed limit is 2147483647, so it tries the
        // reading of the number as well as the search. Both voiding buttons must go although the
        // rights are granted.
        f->Text3->setText("99999999999");
        QCOMPARE(f->lblNohayRegistro->text(), QStringLiteral("No hay Registro"));
        QVERIFY(!f->cmdReversarPago->isVisibleTo(f));
        QVERIFY(!f->cmdGastoPersonal->isVisibleTo(f));
        // "<<" with 100 absent: 101.
        m_db->exec("DELETE FROM COMANDAS WHERE IdFactura = 100");
        // Loads again after the delete. The button now shows 101, the first invoice present from
        // 100 on, even though 98 and 99 still have their rows.
        f->Cargar();
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        QCOMPARE(f->facturaActual(), 101);
    }

    void consultaCuentaAbiertaYBalance()
    {
        Derechos({"Reversar Facturas"});
        // A sale of 5000 paid with 4000 leaves 1000 open, which is what makes the balance
        // inconsistent.
        LineaPagada(10, "3", 5000);
        FilaPago(10, "3", -4000);  // paid short
        LineaFixture abierta;
        // Invoice 11 gets a line and no payment row, so the screen must read it as an open
        // account. The customer frame and the voiding button stay hidden although the right was
        // granted.
        abierta.idFactura = 11;
        abierta.mesa = "4";
        InsertarLinea(abierta);
        FrmCFacturas* f = FrmCFacturas::instance();
        f->Cargar();
        // Showing the invoice also writes: the short balance leaves one row in CORRECCIONES that
        // names the invoice. The voiding button stays available for it.
        f->Text3->setText("10");
        QVERIFY(f->lblBalanceInconsistente->isVisibleTo(f));
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM CORRECCIONES WHERE NombreProducto = 'Balance Inconsistente Factura No 10'"), 1);
        QVERIFY(f->cmdReversarPago->isVisibleTo(f));
        f->Text3->setText("11");
        QCOMPARE(f->lblNohayRegistro->text(), QStringLiteral("Cuenta Abierta"));
        QVERIFY(!f->frmDatosCliente->isVisibleTo(f));
        QVERIFY(!f->cmdReversarPago->isVisibleTo(f));
    }

    void reversarDesdeLaConsulta()
    {
        Derechos({"Reversar Facturas"});
        LineaPagada(20, "5", 25000);
        FilaPago(20, "5", -25000);
        LineaPagada(21, "6", 3000);
        FilaPago(21, "6", -3000);
        FrmCFacturas* f = FrmCFacturas::instance();
        f->Cargar();
        f->Text3->setText("20");
        // Reason required: "No" and an empty reason change nothing.
        gJustificacionReversiones = true;
        QString aviso;
        AlAbrirModal<QMessageBox>([&aviso](QMessageBox* m) {
            // The handler for the reason is registered inside the handler of the question, before
            // its button is clicked, because that dialog comes up as soon as the question closes.
            // Responder is nested once more for the same reason: its message follows the empty
            // text.
            AlAbrirModal<QInputDialog>([&aviso](QInputDialog* d) {
                Responder(QStringLiteral("Aceptar"), &aviso);
                d->setTextValue(QString());
                d->accept();
            });
            for (QAbstractButton* b : m->buttons())
                if (b->text() == QStringLiteral("No")) b->click();
        });
        QTest::mouseClick(f->cmdReversarPago, Qt::LeftButton);
        // This message is expected although "No" was pressed, so the reason dialog comes up after
        // that answer too. The two counts below prove that neither the invoice nor the log of
        // corrections changed.
        QCOMPARE(aviso, QStringLiteral("Debe escribir una justificacion para reversar la factura"));
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE Estado = 'Pendiente'"), 0);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM CORRECCIONES"), 0);

        // Yes with a reason: reversed, reprinted after the commit, the previous number shown.
        AlAbrirModal<QMessageBox>([](QMessageBox* m) {
            AlAbrirModal<QInputDialog>([](QInputDialog* d) {
                d->setTextValue(QStringLiteral("Error del mesero"));
                d->accept();
            });
            for (QAbstractButton* b : m->buttons())
                if (b->text() == QStringLiteral("Sí")) b->click();
        });
        QTest::mouseClick(f->cmdReversarPago, Qt::LeftButton);
        // The payment row is still there after the reversal, and its name carries the amount that
        // was received, -25000, so the figure can still be read from it.
        QCOMPARE(Uno("SELECT NombreProducto FROM COMANDAS WHERE IdFactura = 20 AND Concepto = 'Caja Recibido'").toString(),
                 QStringLiteral("Valor recibido ventas..-25000"));
        // Comparing the whole list also proves that there was a single print. The space before the
        // second bar belongs to the title.
        QCOMPARE(m_impresas, QStringList{"20|Factura Reversada |Error del mesero"});
        // The number steps back by one, 20 to 19, although this test gave invoice 19 no rows.
        QCOMPARE(f->facturaActual(), 19);
        // The invoice is an open account again.
        f->Text3->clear();
        // The box is emptied first because a line edit reports no change when it is given the text
        // it already holds, and the invoice would then not be read again.
        f->Text3->setText("20");
        QCOMPARE(f->lblNohayRegistro->text(), QStringLiteral("Cuenta Abierta"));
        // Back to no required reason, so the reversal that follows is expected to ask its question
        // and then give its notice, with no reason dialog in between.
        gJustificacionReversiones = false;

        // Invoice 21 shown here, its rows gone at another station before the click: nothing is
        // reversed or reprinted, and the user is told.
        f->Text3->clear();
        f->Text3->setText("21");
        QVERIFY(f->cmdReversarPago->isVisibleTo(f));
        m_db->exec("DELETE FROM COMANDAS WHERE IdFactura = 21");
        m_impresas.clear();
        QString aviso21;
        AlAbrirModal<QMessageBox>([&aviso21](QMessageBox* m) {
            // The notice appears once "Sí" has closed the question, so its handler has to be
            // waiting before that click. It is a dglMsgBox and not a QMessageBox, hence Alerta and
            // not Responder.
            Alerta(&aviso21);
            for (QAbstractButton* b : m->buttons())
                if (b->text() == QStringLiteral("Sí")) b->click();
        });
        QTest::mouseClick(f->cmdReversarPago, Qt::LeftButton);
        QCOMPARE(aviso21, QStringLiteral("La factura 21 ya no tiene registros; no se reverso nada"));
        QVERIFY(m_impresas.isEmpty());
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM CORRECCIONES WHERE IdFactura = '21'"), 0);
    }

    // The number typed and its Enter show that invoice, and "Reversar Pago" reverses it: the
    // Enter presses no navigation button (a "<<" showed the day's first invoice, which the
    // reversal then took).
    void consultaEnterTrasElNumero()
    {
        Derechos({"Reversar Facturas"});
        // Three invoices with the target in the middle: if the Enter moved the screen to a
        // neighbour, the number shown and the invoice reversed would both give it away.
        for (int n = 30; n <= 32; ++n) {
            LineaPagada(n, "5", 1000 * n);
            FilaPago(n, "5", -1000 * n);
        }
        FrmCFacturas* f = FrmCFacturas::instance();
        int reversada = 0;
        // Here the form runs through exec(), unlike in the other tests of this screen, because
        // what is tried is how an open dialog treats the Enter key. The lambda drives it while it
        // is open and closes it with reject() at the end.
        AlAbrirModal<FrmCFacturas>([&reversada](FrmCFacturas* x) {
            x->Text3->setFocus();
            QTest::keyClicks(x->Text3, QStringLiteral("31"));
            // Sends the key and gives back the dialogs that opened meanwhile. The list must be
            // empty, and it is joined into the failure text so that the culprit is named.
            const QStringList abiertos = ModalesAbiertosDurante(x, [x] { QTest::keyClick(x->Text3, Qt::Key_Return); });
            QVERIFY2(abiertos.isEmpty(), qPrintable(abiertos.join(QLatin1Char(' '))));
            QCOMPARE(x->lblFactura->text(), QStringLiteral("31"));
            QString pregunta;
            AlAbrirModal<QMessageBox>([&pregunta](QMessageBox* m) {
                pregunta = m->text();
                for (QAbstractButton* b : m->buttons())
                    if (b->text() == QStringLiteral("Sí")) b->click();
            });
            QTest::mouseClick(x->cmdReversarPago, Qt::LeftButton);
            QCOMPARE(pregunta, QStringLiteral("Seguro de Reversar este Pago? "));
            // Noted while the form is open and compared after exec(): 31 when that invoice has
            // rows in 'Pendiente', otherwise 0, which fails the comparison.
            reversada = Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 31 AND Estado = 'Pendiente'") > 0 ? 31 : 0;
            x->reject();
        });
        f->exec();
        QCOMPARE(reversada, 31);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura IN (30, 32) AND Estado = 'Pendiente'"), 0);
    }

    // No number is typed: Cargar() alone leaves the last invoice, 30, on the screen. Unlike a
    // reversal, which leaves the invoice as an open account, this takes its rows out of COMANDAS,
    // and the screen must then show that there is no record.
    void gastoPersonalDesdeLaConsulta()
    {
        Derechos({"Registrar Cortesias"});
        LineaPagada(30, "8", 9000);
        FilaPago(30, "8", -9000);
        FrmCFacturas* f = FrmCFacturas::instance();
        f->Cargar();
        QVERIFY(f->cmdGastoPersonal->isVisibleTo(f));
        Responder(QStringLiteral("Sí"));
        QTest::mouseClick(f->cmdGastoPersonal, Qt::LeftButton);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 30"), 0);
        QCOMPARE(f->lblNohayRegistro->text(), QStringLiteral("No hay Registro"));
        QVERIFY(!f->cmdGastoPersonal->isVisibleTo(f));
    }

    void asignarCliente()
    {
        m_db->exec("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, Telefono1, cliente) "
                   "VALUES (40, '80123', 'LUCIA MENDEZ', '3001234567', 0)");
        LineaPagada(50, "9", 2000);
        FilaPago(50, "9", -2000);
        FrmCFacturas* f = FrmCFacturas::instance();
        f->Cargar();
        QString mensaje;
        AlAbrirModal<DialogClienteFactura>([&mensaje](DialogClienteFactura* d) {
            // Emitting the signal stands for a pick from the search list; the values are id,
            // document and name in that order. The boxes then show the document and the name with
            // two spaces after them.
            emit d->TextNombre->SelectOption({"40", "80123", "LUCIA MENDEZ"});
            QCOMPARE(d->TextDocumento->Text(), QStringLiteral("80123  "));
            QCOMPARE(d->TextNombre->Text(), QStringLiteral("LUCIA MENDEZ  "));
            Responder(QStringLiteral("Aceptar"), &mensaje);
            d->OKButton->Click();
        });
        QTest::mouseClick(f->bntGuardar, Qt::LeftButton);
        QCOMPARE(mensaje, QStringLiteral("Registro de cliente correcto"));
        // Two rows because the customer goes on both the sale and its payment. The party was
        // inserted with cliente = 0, so the 1 checked below can only come from this assignment.
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 50 AND Tercero = '40'"), 2);
        QCOMPARE(f->lblNombreCliente->text(), QStringLiteral("LUCIA MENDEZ"));
        // Stored trimmed, and a customer from now on.
        QCOMPARE(Uno("SELECT Nombre || '|' || IdDocumento || '|' || cliente FROM TERCEROS WHERE idTercero = 40").toString(),
                 QStringLiteral("LUCIA MENDEZ|80123|1"));
        // The dialog's own field keeps the two trailing spaces that the stored name loses, so code
        // that reads NombreCliente has to allow for them.
        QCOMPARE(DialogClienteFactura::instance()->NombreCliente, QStringLiteral("LUCIA MENDEZ  "));
    }

    void clienteFacturaSalirYValidaciones()
    {
        m_db->exec("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre) VALUES (41, '555', 'PEDRO PAZ')");
        DialogClienteFactura* d = DialogClienteFactura::instance();
        // The two ways out, the button and the window's own close, must behave alike: the party
        // chosen is forgotten (idTercero 0) and Cerrado is 2. An accepted customer gives Cerrado
        // 1, as checked further down.
        for (const QString& forma : {QStringLiteral("salir"), QStringLiteral("cerrar")}) {
            AlAbrirModal<DialogClienteFactura>([forma](DialogClienteFactura* x) {
                emit x->TextDocumento->SelectOption({"41", "555", "PEDRO PAZ"});
                // Makes sure that the choice had taken effect, so the 0 found after exec() is a
                // reset and not a value that was never set.
                QCOMPARE(x->idTercero, 41);
                if (forma == QLatin1String("salir"))
                    x->CancelButton->Click();
                else
                    x->close();
            });
            d->exec();
            QCOMPARE(d->idTercero, 0);
            QCOMPARE(d->Cerrado, 2);
        }
        // A new third party needs document and name; then it is registered as a customer.
        QStringList avisos;
        AlAbrirModal<DialogClienteFactura>([&avisos](DialogClienteFactura* x) {
            // Presses OK with an answer ready for the message it raises. It serves the two
            // refusals, first for the document and then for the name; the last press, with both
            // filled in, expects no message and so clicks directly.
            auto pulsar = [&avisos, x] {
                AlAbrirModal<QMessageBox>([&avisos](QMessageBox* m) {
                    avisos << m->text();
                    m->buttons().first()->click();
                });
                x->OKButton->Click();
            };
            pulsar();
            x->TextDocumento->setText(QStringLiteral("900"));
            pulsar();
            x->TextNombre->setText(QStringLiteral("NUEVO CLIENTE"));
            x->OKButton->Click();
        });
        d->exec();
        QCOMPARE(avisos, (QStringList{"Debe escribir un numero de documento", "Debe escribir un nombre"}));
        QVERIFY(d->idTercero > 0);
        QCOMPARE(d->Cerrado, 1);
        QCOMPARE(Uno("SELECT cliente FROM TERCEROS WHERE idTercero = ?", {d->idTercero}).toInt(), 1);
    }

    // A ten-digit document and a long name show whole in both search lists.
    void clienteFacturaListasEnteras()
    {
        m_db->exec("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre) "
                   "VALUES (42, '1020304050', 'MARIA FERNANDA RODRIGUEZ DE LA TORRE')");
        QStringList cortados;
        AlAbrirModal<DialogClienteFactura>([&cortados](DialogClienteFactura* x) {
            // The lists are measured while the dialog is open. Whatever is cut off is gathered in
            // `cortados` and reported after exec(), one entry a line.
            cortados << tebrin_test::DocumentoYNombreCortados(x->TextDocumento, x->TextNombre);
            x->CancelButton->Click();
        });
        DialogClienteFactura::instance()->exec();
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
    }

    void devoluciones()
    {
        dlgDevoluciones* d = dlgDevoluciones::instance();
        QString alerta;
        QString informacion;
        QStringList noTactiles;
        AlAbrirModal<dlgDevoluciones>([&](dlgDevoluciones* x) {
            noTactiles = tebrin_test::CajasNoTactiles(x);  // every box finger-high
            // The price arrives as the list shows it, "7.500", where the dot groups thousands.
            // After the pick the name has two spaces in front, and it is stored that way in
            // CORRECCIONES, as the check further down expects.
            emit x->txtNombreProducto->SelectOption({"101", "Sopa", "Unidad", "7.500"});
            QCOMPARE(x->txtNombreProducto->Text(), QStringLiteral("  Sopa"));
            QCOMPARE(x->txtValor->Text(), QStringLiteral("7.500"));
            // Zero is what a return without an invoice carries, and it is accepted. An empty box
            // is not, as the last refusal below shows.
            QCOMPARE(x->txtIdFactura->Text(), QStringLiteral("0"));
            x->txtCantidad->setText(QStringLiteral("3"));
            Enter(x->txtCantidad);
            // Return on the quantity multiplies it by the unit price: 3 x 7500 = 22500, shown
            // grouped.
            QCOMPARE(x->txtValor->Text(), QStringLiteral("22.500"));
            // 20000 is under the computed 22500 and draws the alert. The text typed is left in the
            // box and not put back to the computed value.
            x->txtValor->setText(QStringLiteral("20000"));
            Alerta(&alerta);
            x->ValidarValor();
            QCOMPARE(x->txtValor->Text(), QStringLiteral("20000"));  // kept
            // A value equal to the computed one passes, and it may be written without the dot.
            // devolucionPorTeclado covers a higher one, 12000 against 10000.
            x->txtValor->setText(QStringLiteral("22500"));
            Alerta(&informacion);
            x->cmdAceptar->Click();
        });
        d->exec();
        QVERIFY2(noTactiles.isEmpty(), qPrintable(noTactiles.join(QLatin1Char('\n'))));
        QCOMPARE(alerta, QStringLiteral("El Valor no puede ser menor al registrado"));
        QCOMPARE(informacion, QStringLiteral("Registro correctamente almacenado"));
        QCOMPARE(Uno("SELECT Cantidad FROM movinvhoy WHERE Concepto = 'Devolucion'").toDouble(), 3.0);
        QCOMPARE(Uno("SELECT NombreProducto FROM CORRECCIONES WHERE Estado = 'Devoluciones'").toString(),
                 QStringLiteral("  Sopa"));

        // Refusals, each with nothing written.
        const QList<QPair<QStringList, QString>> casos{
            {{"", "1", "0"}, "El nombre del producto no puede ser nulo"},
            {{"Sopa", "0", "0"}, "La cantidad no puede ser cero"},
            {{"Sopa", "", "0"}, "La cantidad no puede ser cero"},
            {{"Sopa", "1", ""}, "Debe escribir un numero de factura valido"}};
        // Each list gives name, quantity and invoice number, with one of the three spoiled and the
        // other two valid, so the message can be traced to a single cause.
        for (const auto& caso : casos) {
            QString mensaje;
            AlAbrirModal<dlgDevoluciones>([&](dlgDevoluciones* x) {
                x->txtNombreProducto->setText(caso.first[0]);
                x->txtCantidad->setText(caso.first[1]);
                x->txtIdFactura->setText(caso.first[2]);
                Alerta(&mensaje);
                x->cmdAceptar->Click();
                // A refusal leaves the dialog open and exec() would not return, so the close
                // button is pressed shortly afterwards. By then the alert is gone, since Click()
                // comes back once it has been answered.
                QTimer::singleShot(50, x, [x] { x->cmdCerrar->Click(); });
            });
            d->exec();
            QCOMPARE(mensaje, caso.second);
        }
        // Still the one row written by the accepted return at the start of the test.
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM CORRECCIONES WHERE Estado = 'Devoluciones'"), 1);
    }

    // By keys, as a cashier with a keyboard does: the product picked from the list puts 1 in
    // the quantity and the cursor there, and the digit typed next is the quantity; Return
    // puts the computed value in its box and the cursor there, and the value typed next
    // replaces it. What is stored is what was typed.
    void devolucionPorTeclado()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        fixtura::producto(*m_db, QStringLiteral("102"), QStringLiteral("Cerveza"), 5000);
        fixtura::insumo(*m_db, QStringLiteral("102"), QStringLiteral("Cerveza"));  // the search lists it with its unit
        dlgDevoluciones* d = dlgDevoluciones::instance();
        QStringList vistos;  // what the boxes read after each key
        QString informacion;
        AlAbrirModal<dlgDevoluciones>([&](dlgDevoluciones* x) {
            // Focus moves through the event loop, so it is waited for, up to five seconds, and not
            // read straight after the action that moves it.
            const auto foco = [](QWidget* caja) {
                return QTest::qWaitFor([caja] { return QApplication::focusWidget() == caja; }, 5000);
            };
            (void)QTest::qWaitForWindowActive(x, 5000);
            TextSearch* buscar = x->txtNombreProducto;
            buscar->TextBuscar->setFocus();
            QTest::keyClicks(buscar->TextBuscar, QStringLiteral("CERV"));
            // The list is ready when it is on view and holds a row beyond its fixed header rows.
            // FixedRows() is then the index of the first product, the row clicked next. These
            // steps are nested conditions and not checks: if one fails, `vistos` stays short, the
            // dialog still gets closed, and the comparison after exec() shows how far it got.
            if (QTest::qWaitFor([buscar] { return buscar->ListaMostrada() && buscar->Tabla1->Rows() > buscar->Tabla1->FixedRows(); },
                                5000)) {
                clicCelda(buscar->Tabla1, buscar->Tabla1->FixedRows(), 2);
                if (foco(x->txtCantidad->TextPrincipal)) {
                    QTest::qWait(50);  // the focus settled
                    // The key goes to whatever widget has the focus, not to a box named here, so
                    // the cursor's place is tested too. The 1 left by the pick must be replaced:
                    // "2", not "12" or "21".
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
                    vistos << x->txtCantidad->Text();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    if (foco(x->txtValor->TextPrincipal)) {
                        QTest::qWait(50);
                        // Return has computed 2 x 5000 = 10000. The digits typed next must take
                        // the place of that text and not be added to it.
                        vistos << x->txtValor->Text();
                        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12000"));
                        vistos << x->txtValor->Text();
                    }
                }
            }
            Alerta(&informacion);
            QTest::mouseClick(x->cmdAceptar->cmdGeneral, Qt::LeftButton);
            QTimer::singleShot(3000, x, [x] {  // a refusal keeps it open
                if (x->isVisible())
                    x->reject();
            });
        });
        d->exec();
        QCOMPARE(vistos, QStringList({"2", "10.000", "12000"}));
        QCOMPARE(informacion, QStringLiteral("Registro correctamente almacenado"));
        QCOMPARE(Uno("SELECT Cantidad FROM movinvhoy WHERE Concepto = 'Devolucion'").toDouble(), 2.0);
        QCOMPARE(Uno("SELECT Cantidad FROM CORRECCIONES WHERE Estado = 'Devoluciones'").toDouble(), 2.0);
        // The cost stored is the total typed, 12000, neither the computed 10000 nor a price for
        // each unit.
        QCOMPARE(Uno("SELECT Costo FROM movinvhoy WHERE Concepto = 'Devolucion'").toDouble(), 12000.0);
    }

    void pagoDesdeCuenta()
    {
        // The balance is the party's credit limit less what is pending: 100000 - 30000 = 70000.
        // The setting is global, so the test turns it off again at its end.
        gCupoCrediticioClientes = true;
        m_db->exec("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, Cupo) VALUES (44, '777', 'LUCIA MENDEZ', 100000)");
        m_db->exec("INSERT INTO CXPG (IdEmpleado, Concepto, Valor, Estado) VALUES (44, 'Consumo', 30000, 'Pendiente')");
        frmPrePago* p = frmPrePago::instance();
        // Set before exec(), since the dialog compares the balance with this amount when the
        // payment is accepted.
        p->ValorVenta = 70000;
        AlAbrirModal<frmPrePago>([](frmPrePago* x) {
            x->txtIdCliente->setText(QStringLiteral("777"));
            Enter(x->txtIdCliente);
            QCOMPARE(x->saldo(), 70000.0);
            QCOMPARE(x->lblNombreCliente->text(), QStringLiteral("LUCIA MENDEZ"));
            x->cmdAceptar->Click();  // a balance equal to the amount suffices
        });
        p->exec();
        QCOMPARE(p->idCliente, 44);
        QVERIFY(!p->fechaPago.isEmpty());
        // Closed after an accepted payment: no customer handed back.
        AlAbrirModal<frmPrePago>([](frmPrePago* x) { x->cmdCerrar->Click(); });
        p->exec();
        QCOMPARE(p->idCliente, -1);
        QCOMPARE(p->fechaPago, QString());
        // Unknown document, then an amount above the balance.
        p->ValorVenta = 70001;
        // The amount is now 70001, one over the balance, so this part and the first one stand on
        // either side of the limit.
        QString aviso;
        AlAbrirModal<frmPrePago>([&aviso](frmPrePago* x) {
            x->txtIdCliente->setText(QStringLiteral("000"));
            // Ready before the Enter, because the unknown document is reported at that key and not
            // at the accept button.
            Responder(QStringLiteral("Aceptar"), &aviso);
            Enter(x->txtIdCliente);
            x->txtIdCliente->setText(QStringLiteral("777"));
            Enter(x->txtIdCliente);
            x->cmdAceptar->Click();
        });
        p->exec();
        QCOMPARE(aviso, QStringLiteral("Cliente no encontrado"));
        // For the amount over the balance no text is compared; the proof is that no customer is
        // handed back.
        QCOMPARE(p->idCliente, -1);
        gCupoCrediticioClientes = false;
    }

    void abonosPrepago()
    {
        frmRPrePago* r = frmRPrePago::instance();
        // Fills the whole form each time, presses record and returns the text of the message.
        // Filling everything is necessary because a recorded deposit clears the number and the
        // payment kind, as the checks after the first call show.
        auto abono = [r](int tipo, const QString& numero, const QString& especie, const QString& valor) {
            r->cmbTipoPrepago->setCurrentIndex(tipo);
            r->txtIdPrepago->setText(numero);
            // findText gives -1 for a text the combo does not hold, and index -1 leaves nothing
            // selected; that is how a call can ask for no kind at all.
            r->cmbEspecie->setCurrentIndex(r->cmbEspecie->findText(especie));
            r->txtValor->setText(valor);
            QString texto;
            Responder(QStringLiteral("Aceptar"), &texto);
            r->cmdGrabar->Click();
            return texto;
        };
        QCOMPARE(abono(1, "245", "Tarjeta", "15000"), QStringLiteral("Registro Completo"));
        QCOMPARE(r->txtIdPrepago->Text(), QString());
        QCOMPARE(r->cmbEspecie->currentText(), QStringLiteral("Seleccione Uno"));
        QCOMPARE(abono(1, "245", "Efectivo", "10000"), QStringLiteral("Registro Completo"));
        // Index 1 is stored as kind "02" and joined with the card number into "02 - 245". The
        // deposits go in as negative amounts under party 2.
        QCOMPARE(FilasUnidas("SELECT IdEmpleado, Concepto, Valor FROM CXPG ORDER BY IdComanda"),
                 (QStringList{"2|02 - 245|-15000.0", "2|02 - 245|-10000.0"}));
        // Incomplete input writes nothing.
        QCOMPARE(abono(1, "", "Efectivo", "5000"), QStringLiteral("Debe escribir un numero de tarjeta o servicio"));
        QCOMPARE(abono(0, "77", "", "5000"), QStringLiteral("Debe seleccionar la especie del medio de pago"));
        QCOMPARE(abono(-1, "77", "Efectivo", "5000"), QStringLiteral("Debe seleccionar un tipo prepago"));
        QCOMPARE(abono(0, "77", "Efectivo", "abc"), QStringLiteral("Error en el valor del abono"));
        // Still the two deposits recorded above: none of the four refusals left a row.
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM CXPG WHERE IdEmpleado = 2"), 2);

        // The query without a kind reads kind "02".
        r->cboTipoConsulta->setCurrentIndex(-1);
        r->txtIdConsulta->setText(QStringLiteral("245"));
        r->cmdConsultar->Click();
        // Row 0 holds the headings, so the deposits start at row 1, in the order they were
        // recorded.
        QCOMPARE(r->fgrFacturasConsulta->TextMatrix(1, QStringLiteral("DETALLE")), QStringLiteral("ABONO Tarjeta"));
        QCOMPARE(r->fgrFacturasConsulta->TextMatrix(2, QStringLiteral("DETALLE")), QStringLiteral("ABONO Efectivo"));
        // 15000 + 10000, given as a positive balance although the rows hold negative amounts.
        QCOMPARE(r->total(), 25000.0);
        QVERIFY(r->lblTotal->text().startsWith(QStringLiteral("Saldo Total $ 25.000")));
        r->txtIdConsulta->setText(QStringLiteral("999"));
        // A number without deposits must bring the total down to 0 and not leave the 25000 of the
        // query before it.
        r->cmdConsultar->Click();
        QCOMPARE(r->total(), 0.0);

        // Number 2 in use by someone else: refused.
        m_db->exec("UPDATE TERCEROS SET Nombre = 'OTRA PERSONA' WHERE idTercero = 2");
        QVERIFY(abono(0, "77", "Efectivo", "5000").startsWith(QStringLiteral("No se puede registrar el abono")));
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM CXPG"), 2);
    }

    void domicilios()
    {
        m_db->exec("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, Telefono1, Direccion) "
                   "VALUES (60, 'CC 52', 'LAURA MENDEZ', '3105550000', 'Calle 1')");
        m_db->exec("INSERT INTO preferenciasClientes (Telefono, Nombre, Producto, Cantidad, Valor) "
                   "VALUES ('3105550000', 'LAURA MENDEZ', 'Sopa', 2, 16000)");
        DialogDomicilios* d = DialogDomicilios::instance();
        AlAbrirModal<DialogDomicilios>([](DialogDomicilios* x) {
            // The button depends on the name as it is typed: "ANA MARIA" leaves it hidden and "ANA
            // MARIA LOPEZ" brings it up.
            x->txtNombre->setText(QStringLiteral("ANA MARIA"));
            QVERIFY(!x->CommandCargarRegistro->isVisibleTo(x));
            x->txtNombre->setText(QStringLiteral("ANA MARIA LOPEZ"));
            QVERIFY(x->CommandCargarRegistro->isVisibleTo(x));
            // The option of this list starts with id, name and phone, a different order from the
            // id, document and name used in DialogClienteFactura. The pick also loads what the
            // customer usually orders, with the first product in row 1.
            emit x->txtTelefono->SelectOption({"60", "LAURA MENDEZ", "3105550000", "CLIENTE", "1"});
            QCOMPARE(x->txtNombre->Text(), QStringLiteral("LAURA MENDEZ"));
            QCOMPARE(x->fgrPreferencias->TextMatrix(1, QStringLiteral("Producto")), QStringLiteral("Sopa"));
            // The phone changes before "Aceptar": the same party gets it, its document stays.
            x->txtTelefono->setText(QStringLiteral("3119990000"));
            x->CommandCargarRegistro->Click();
        });
        QCOMPARE(d->exec(), int(QDialog::Accepted));
        QCOMPARE(d->idCliente, 60);
        QCOMPARE(Uno("SELECT Telefono1 || '|' || IdDocumento || '|' || cliente FROM TERCEROS WHERE idTercero = 60").toString(),
                 QStringLiteral("3119990000|CC 52|1"));
        // Missing address: the message, and the dialog stays open.
        QString aviso;
        AlAbrirModal<DialogDomicilios>([&aviso](DialogDomicilios* x) {
            x->txtTelefono->setText(QStringLiteral("3000000001"));
            x->txtNombre->setText(QStringLiteral("JUAN CARLOS ROJAS"));
            // The address is not touched before this, so the refusal relies on the dialog opening
            // again with that box empty after the first customer. The same open dialog then
            // accepts once the address is written.
            Responder(QStringLiteral("Aceptar"), &aviso);
            x->CommandCargarRegistro->Click();
            QVERIFY(x->isVisible());
            x->txtDireccion->setText(QStringLiteral("Carrera 9"));
            x->CommandCargarRegistro->Click();
        });
        d->exec();
        QCOMPARE(aviso, QStringLiteral("Debe escribir un valor de dirección"));
        // Party 60 was the highest id, so a greater one means that a new party was created and no
        // existing one was taken over.
        QVERIFY(d->idCliente > 60);
        // The test writes no document, and the new party gets the phone as its document. Party 60
        // kept its "CC 52" because it already had one.
        QCOMPARE(Uno("SELECT IdDocumento FROM TERCEROS WHERE idTercero = ?", {d->idCliente}).toString(),
                 QStringLiteral("3000000001"));
    }

    // Enter in the address box is the box's: it opens no customer picker, and the phone,
    // name and address typed stay.
    void domicilioEnterEnLaDireccion()
    {
        DialogDomicilios* d = DialogDomicilios::instance();
        AlAbrirModal<DialogDomicilios>([](DialogDomicilios* x) {
            x->txtTelefono->setText(QStringLiteral("3000000002"));
            x->txtNombre->setText(QStringLiteral("PEDRO PABLO DIAZ"));
            x->txtDireccion->TextPrincipal->setFocus();
            // The address is typed key by key into the inner box, where the Return will also go.
            // Phone and name are set directly, as they are there just to show that they survive
            // that key.
            QTest::keyClicks(x->txtDireccion->TextPrincipal, QStringLiteral("Calle 8"));
            const QStringList abiertos =
                ModalesAbiertosDurante(x, [x] { QTest::keyClick(x->txtDireccion->TextPrincipal, Qt::Key_Return); });
            QVERIFY2(abiertos.isEmpty(), qPrintable(abiertos.join(QLatin1Char(' '))));
            QCOMPARE(x->txtTelefono->Text(), QStringLiteral("3000000002"));
            QCOMPARE(x->txtNombre->Text(), QStringLiteral("PEDRO PABLO DIAZ"));
            QCOMPARE(x->txtDireccion->Text(), QStringLiteral("Calle 8"));
            x->reject();
        });
        d->exec();
    }

    void pagoCuenta()
    {
        Medios({"Efectivo", "Tarjeta", "Credito"});
        LineaFixture l;
        l.valor = 35000;
        InsertarLinea(l);
        dlgPagoCuenta* d = dlgPagoCuenta::instance();
        d->MesaEs = QStringLiteral("7");
        // Counts from 0 in the order given to Medios, so 1 is "Tarjeta".
        d->indexSeleccionado = 1;
        AlAbrirModal<dlgPagoCuenta>([](dlgPagoCuenta* x) {
            QVERIFY(!x->mzMediosPago->Enabled(2));  // credit is not paid here
            // 20000 of 35000 leaves 15000 due: the payment is listed and the dialog stays open for
            // the rest.
            x->TxtPago->setText(QStringLiteral("20000"));
            x->AgregarPago();
            QCOMPARE(x->FlexMultipago->Rows(), 1);
            QCOMPARE(x->FlexMultipago->TextMatrix(0, 1), QStringLiteral("20000"));
            x->TxtPago->setText(QStringLiteral("15000"));
            x->AgregarPago();  // the amount due is reached: settled at once
        });
        d->exec();
        QVERIFY(d->idFactura() > 0);
        // The second payment used the same means, so it is added to the row already there: 20000 +
        // 15000 = 35000. That is also why a single receipt row with a value is expected below.
        QCOMPARE(d->FlexMultipago->TextMatrix(0, 1), QStringLiteral("35000"));
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Caja Recibido' AND Valor <> 0 AND IdFactura = ?",
                        {d->idFactura()}),
                 1);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE Estado = 'Pendiente'"), 0);
        gMediosPago.clear();
    }

    // Return on an amount the dialog cannot read says why, as the payment panel does, and
    // adds nothing; a readable amount then pays the bill.
    void pagoCuentaMontoIlegible()
    {
        Medios({"Efectivo", "Tarjeta"});
        LineaFixture l;
        l.valor = 35000;
        InsertarLinea(l);
        QStringList mensajes;
        // Messages go to a list instead of their usual handler. The lambda refers to locals of
        // this test, so the test handler is put back as soon as exec() returns.
        Utilidades::EstablecerManejadorMensaje([&](const QString& t, int, const QString&) { mensajes << t; });
        dlgPagoCuenta* d = dlgPagoCuenta::instance();
        d->MesaEs = QStringLiteral("7");
        d->indexSeleccionado = 0;
        QList<int> filas;
        AlAbrirModal<dlgPagoCuenta>([&filas](dlgPagoCuenta* x) {
            // Two kinds of bad amount, words and a decimal, each with its own message; the order
            // here is the order compared below.
            for (const char* texto : {"cinco mil", "0,5"}) {
                // keyClicks adds to what the box holds, and a refused text may still be there, so
                // it is emptied before each try.
                x->TxtPago->clear();
                QTest::keyClicks(x->TxtPago, QString::fromUtf8(texto));
                QTest::keyClick(x->TxtPago, Qt::Key_Return);
                // Counted right after each Return, so a refused amount that added a payment row
                // would show up as something other than 0.
                filas << x->FlexMultipago->Rows();
            }
            // Typed digit by digit, grouped as it goes.
            x->TxtPago->clear();
            QTest::keyClicks(x->TxtPago, QStringLiteral("35000"));
            QTest::keyClick(x->TxtPago, Qt::Key_Return);
            if (x->isVisible())
                x->reject();  // not settled: the checks below say why
        });
        d->exec();
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        QCOMPARE(mensajes, (QStringList{QStringLiteral("El valor escrito no es un valor válido"),
                                        QStringLiteral("El valor se escribe en pesos enteros, sin decimales")}));
        QCOMPARE(filas, (QList<int>{0, 0}));
        QVERIFY(d->idFactura() > 0);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE Estado = 'Pendiente'"), 0);
        gMediosPago.clear();
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the output of
// moc has to be included here, after the class, for its slots to be found and linked.
TEBRIN_TEST(TestPantallasFacturas)
#include "tst_PantallasFacturas.moc"
