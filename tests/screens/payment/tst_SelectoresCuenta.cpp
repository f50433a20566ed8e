// The order screen's pickers and the courtesy concepts, answered as a cashier answers them.

#include "DialogoModal.h"
#include "ListaEntera.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/payment/SelectoresCuenta.h"
#include "screens/payment/dlgClienteCreditoIndustrial.h"
#include "screens/payment/dlgCortesiaNombres.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/dglMsgBox.h"
#include "data/parties/DAO_Terceros.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include "widgets/controls/BotonCancelar.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/TextValidador.h"
#include "MensajesPrueba.h"
#include "foundation/TipoMedioPago.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/Tactil.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

// Opens the order screen's modal pickers, answers each from a callback that AlAbrirModal arms
// beforehand, and checks what the dialog leaves behind once it has closed. exec() blocks until the
// dialog is answered, so a slot arms the answer, calls exec() and only then reads the result. Many
// of the dialogs are shared objects reached through instance(), so a second opening shows whether
// the earlier answer was dropped. Payment means and price lists come from globals that the slots
// fill before opening and empty at the end.
class TestSelectoresCuenta : public QObject {
    Q_OBJECT

private slots:
    void medioDePago()
    {
        // Emptied first, so that index 0 is "Efectivo" and the matrix has exactly three buttons
        // whatever ran before.
        gMediosPago.clear();
        for (const char* n : {"Efectivo", "Tarjeta Credito", "Credito"}) {
            TipoMedioPago m;
            m.Descripcion = QString::fromUtf8(n);
            gMediosPago << m;
        }
        dlgMediosPago* d = dlgMediosPago::instance();
        // Emitting the matrix's own signal stands for a press; index 0 is the first entry of
        // gMediosPago.
        AlAbrirModal<dlgMediosPago>([](dlgMediosPago* x) { emit x->BtnMedioPago->Click(0); });
        d->exec();
        QCOMPARE(d->NombreMedioPago, QStringLiteral("Efectivo"));
        QCOMPARE(int(d->BtnMedioPago->NumeroElementos()), 3);
        // The same instance is opened again, so the name must be cleared by the dialog itself and
        // not by a fresh object.
        AlAbrirModal<dlgMediosPago>([](dlgMediosPago* x) { x->reject(); });
        d->exec();
        QCOMPARE(d->NombreMedioPago, QString());  // closed: nothing chosen
        gMediosPago.clear();
    }

    void listaDePrecio()
    {
        // The count leaves out the base list: 3 gives four buttons, indices 0 to 3, and the two
        // empty names at the end of the list get none.
        gCuantasListasPrecio = 3;
        gListasPrecio = {QStringLiteral("Precio Base"), QStringLiteral("Happy"), QStringLiteral("Eventos"),
                         QStringLiteral("Mayorista"), QString(), QString()};
        dlgListaPrecio* d = dlgListaPrecio::instance();
        QStringList botones;
        // Captions are collected while the dialog is open and compared after exec(), where a
        // failed comparison ends the slot itself and not just the callback.
        AlAbrirModal<dlgListaPrecio>([&](dlgListaPrecio* x) {
            for (int i = 0; i < x->mtzListaPrecios->NumeroElementos(); ++i)
                botones << x->mtzListaPrecios->Caption(i);
            // Index 2 is "Eventos", and the index itself is what listaPrecio hands back.
            emit x->mtzListaPrecios->Click(2);
        });
        d->exec();
        QCOMPARE(botones, (QStringList{"Precio Base", "Happy", "Eventos", "Mayorista"}));
        QCOMPARE(d->listaPrecio.toInt(), 2);
        AlAbrirModal<dlgListaPrecio>([](dlgListaPrecio* x) { x->reject(); });
        d->exec();
        // 0 is also the index of "Precio Base", so this value alone does not tell a closed dialog
        // from the base list; the Rejected result checked in cancelarComoCerrar does.
        QCOMPARE(d->listaPrecio.toInt(), 0);
        gCuantasListasPrecio = 0;
        gListasPrecio.clear();
    }

    // "accion" has three uses: "boton" presses a percentage button, "cerrar" rejects the dialog,
    // and anything else is the text typed into the value box. In each row at most one of
    // percentage and value is not zero.
    void descuento_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<bool>("decimales");  // "Facturacion Decimales"
        QTest::addColumn<int>("porcentaje");
        QTest::addColumn<double>("valor");
        QTest::newRow("boton 15%") << "boton" << false << 15 << 0.0;
        QTest::newRow("valor con coma") << "12,5" << true << 0 << 12.5;
        QTest::newRow("valor con punto") << "12.5" << true << 0 << 12.5;
        // Decimals are off here, yet the text is taken because its decimals are zero: "1000,00"
        // gives 1000.
        QTest::newRow("pesos con ceros") << "1000,00" << false << 0 << 1000.0;
        // Letters typed key by key leave a discount of 0, and the dialog still closes.
        QTest::newRow("letras: cero") << "abc" << false << 0 << 0.0;
        QTest::newRow("cerrado") << "cerrar" << false << 0 << 0.0;
    }
    void descuento()
    {
        QFETCH(QString, accion);
        QFETCH(bool, decimales);
        QFETCH(int, porcentaje);
        QFETCH(double, valor);
        // Set before the dialog opens, since the same text may be taken or refused depending on
        // it.
        gFacturacionDecimales = decimales;
        dlgDescuento* d = dlgDescuento::instance();
        AlAbrirModal<dlgDescuento>([&](dlgDescuento* x) {
            if (accion == QLatin1String("boton")) {
                QCOMPARE(x->mtzDescuentos->Caption(9), QStringLiteral("50%"));
                // Index 2 is the 15% button, while index 9 is checked above to be 50%.
                emit x->mtzDescuentos->Click(2);
            } else if (accion == QLatin1String("cerrar")) {
                x->reject();
            } else {
                // Typed as a cashier types: a point becomes the decimal comma.
                auto* caja = x->TextValidador1->findChild<QLineEdit*>();
                QVERIFY(caja);
                QTest::keyClicks(caja, accion);
                emit x->BtnGeneral1->Click();
            }
        });
        d->exec();
        // Put back before the comparisons: a failed QCOMPARE returns from the slot at once and
        // would leave decimals on for the tests that follow.
        gFacturacionDecimales = false;
        QCOMPARE(d->descuentoPorcentaje, porcentaje);
        QCOMPARE(d->descuentoValor, valor);
    }

    // Without decimals a discount with cents is refused with the payment box's message;
    // the dialog stays open, and the value corrected is taken.
    void descuentoConCentavosSinDecimales_data()
    {
        // "tecleado" false puts the text in whole. The grouped amount needs this, because a point
        // typed as a key turns into the decimal comma and "1.000,50" would never reach the check
        // in that form.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("tecleado");
        QTest::newRow("tecleado") << "1000,5" << true;
        QTest::newRow("con miles") << "1.000,50" << false;
    }
    void descuentoConCentavosSinDecimales()
    {
        QFETCH(QString, texto);
        QFETCH(bool, tecleado);
        QStringList mensajes;
        // The handler holds a reference to the local list, so it has to be replaced before this
        // slot returns.
        Utilidades::EstablecerManejadorMensaje([&](const QString& t, int, const QString&) { mensajes << t; });
        dlgDescuento* d = dlgDescuento::instance();
        bool abierto = false;
        AlAbrirModal<dlgDescuento>([&](dlgDescuento* x) {
            // TextValidador1 wraps the real edit box; the keys have to go to the QLineEdit inside
            // it.
            auto* caja = x->TextValidador1->findChild<QLineEdit*>();
            QVERIFY(caja);
            if (tecleado)
                QTest::keyClicks(caja, texto);
            else
                x->TextValidador1->setText(texto);
            // This first Return is the refused one. Visibility is read straight after it, before
            // the corrected 1000 is typed and a second Return closes the dialog.
            QTest::keyClick(caja, Qt::Key_Return);
            abierto = x->isVisible();
            caja->clear();
            QTest::keyClicks(caja, QStringLiteral("1000"));
            QTest::keyClick(caja, Qt::Key_Return);
        });
        d->exec();
        // The shared test handler is back before any check can leave the slot, so no later message
        // reaches the dead list.
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        QVERIFY(abierto);
        QCOMPARE(mensajes, QStringList{QStringLiteral("El valor se escribe en pesos enteros, sin decimales")});
        QCOMPARE(d->descuentoPorcentaje, 0);
        QCOMPARE(d->descuentoValor, 1000.0);
    }

    // The courtesy concepts at their first opening: an arrow shows the concept it chose
    // over the whole of its button (it showed as a small patch in the button's corner), and
    // Return then picks it.
    void cortesiaFlechaMarcaElBotonEntero()
    {
        // Declared before the dialog, so it is destroyed after it and the database outlives the
        // dialog.
        TestDb db;
        dlgCortesiaNombres d;
        QRect marca, boton;
        AlAbrirModal<dlgCortesiaNombres>([&](dlgCortesiaNombres* x) {
            MatrizBotones* m = x->mtzCortesias();
            // One Right from the opening state lands on index 1, the button whose geometry is
            // taken below.
            QTest::keyClick(m->txtDesplazamiento, Qt::Key_Right);
            QVERIFY(m->PivoteALaVista());
            // Both rectangles are read while the dialog is open and laid out; comparing them
            // afterwards catches an overlay that covers only part of the button.
            marca = m->Overlay()->geometry();
            boton = m->BtnMenu->Item(1)->geometry();
            QTest::keyClick(m->txtDesplazamiento, Qt::Key_Return);
        });
        d.exec();
        QCOMPARE(marca, boton);
        QVERIFY2(boton.width() >= ui::kLadoTactil && boton.height() >= ui::kLadoTactil,
                 qPrintable(QStringLiteral("%1x%2").arg(boton.width()).arg(boton.height())));
        QCOMPARE(d.Cortesia, QStringLiteral("Consumo Administrativo"));
    }

    // "Cancelar" of the courtesy concepts (and of their twin) and of "Lista de precio" is
    // finger-sized and does what closing them does: no concept, the list dialog rejected
    // (its callers then start no payment and print no pre-bill). A Return with no option
    // chosen presses neither an option nor "Cancelar"; once Tab has moved the focus to
    // "Cancelar", a Return presses it. Opened again, the focus is on the options.
    void cancelarComoCerrar_data()
    {
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<bool>("teclado");  // Tab and Return, else a click
        QTest::newRow("conceptos, clic") << "dlgCortesiaNombres" << false;
        QTest::newRow("conceptos, Tab y Return") << "dlgCortesiaNombres" << true;
        QTest::newRow("cortesias, clic") << "dlgTipoCortesia" << false;
        QTest::newRow("lista de precio, clic") << "dlgListaPrecio" << false;
        QTest::newRow("lista de precio, Tab y Return") << "dlgListaPrecio" << true;
    }
    void cancelarComoCerrar()
    {
        QFETCH(QString, dialogo);
        QFETCH(bool, teclado);
        TestDb db;
        // As in listaDePrecio the base list is not counted: 2 goes with three names.
        gCuantasListasPrecio = 2;
        gListasPrecio = {QStringLiteral("Precio Base"), QStringLiteral("Happy"), QStringLiteral("Eventos")};
        QDialog* d = nullptr;
        // Reads the chosen concept after closing. The price list is judged by its Rejected result,
        // so its function returns an empty text that lets the common check at the end serve all
        // three dialogs.
        std::function<QString()> resultado;
        if (dialogo == QLatin1String("dlgCortesiaNombres")) {
            d = dlgCortesiaNombres::instance();
            resultado = [] { return dlgCortesiaNombres::instance()->Cortesia; };
        } else if (dialogo == QLatin1String("dlgTipoCortesia")) {
            d = dlgTipoCortesia::instance();
            resultado = [] { return dlgTipoCortesia::instance()->cortesiaSeleccionada; };
        } else {
            d = dlgListaPrecio::instance();
            resultado = [] { return QString(); };
        }
        // Two rounds on the same instance: the second shows that focus is back on the options
        // although the first may have ended with it on "Cancelar".
        for (int vez = 0; vez < 2; ++vez) {
            QStringList pulsados;
            bool abiertoTrasReturn = false;
            QSize lado;
            // Context object of both connections. It dies at the end of each round and takes them
            // with it; otherwise the second round would also call lambdas that refer to the first
            // round's list.
            QObject escucha;  // heard during this opening only
            AlAbrirModal<QDialog>([&](QDialog* x) {
                auto* cancelar = x->findChild<BotonCancelar*>();
                auto* matriz = x->findChild<MatrizBotones*>();
                QVERIFY(cancelar && matriz);
                QCOMPARE(cancelar->text(), QStringLiteral("Cancelar"));
                lado = cancelar->size();
                connect(matriz, &MatrizBotones::Click, &escucha, [&pulsados, matriz](int i) { pulsados << matriz->Caption(i); });
                connect(cancelar, &QPushButton::clicked, &escucha, [&pulsados] { pulsados << QStringLiteral("Cancelar"); });
                // The key goes where a keyboard sends it.
                QWidget* foco = x->focusWidget();
                // The opening focus must lie on something other than "Cancelar", or the Return
                // that follows would close the dialog.
                QVERIFY(foco && foco != cancelar);
                // Nothing is chosen yet, so this Return must add nothing to "pulsados"; the list
                // is later expected to hold "Cancelar" alone, once.
                QTest::keyClick(foco, Qt::Key_Return);
                abiertoTrasReturn = x->isVisible();
                if (teclado) {
                    QTest::keyClick(foco, Qt::Key_Tab);
                    QCOMPARE(x->focusWidget(), static_cast<QWidget*>(cancelar));
                    QTest::keyClick(cancelar, Qt::Key_Return);
                } else {
                    QTest::mouseClick(cancelar, Qt::LeftButton);
                }
            });
            // exec() runs the callback above and returns only after "Cancelar" has been pressed,
            // so everything it recorded is ready for the checks below.
            QCOMPARE(d->exec(), int(QDialog::Rejected));
            QVERIFY(abiertoTrasReturn);
            QCOMPARE(pulsados, QStringList{QStringLiteral("Cancelar")});
            QVERIFY2(lado.height() >= ui::kLadoTactil && lado.width() >= ui::kLadoTactil,
                     qPrintable(QStringLiteral("%1x%2").arg(lado.width()).arg(lado.height())));
            QCOMPARE(resultado(), QString());
        }
        gCuantasListasPrecio = 0;
        gListasPrecio.clear();
    }

    void clienteIndustrial()
    {
        TestDb db;
        dlgClienteCreditoIndustrial* d = dlgClienteCreditoIndustrial::instance();
        QStringList alertas;
        AlAbrirModal<dlgClienteCreditoIndustrial>([&](dlgClienteCreditoIndustrial* x) {
            // Arms the answer to one message box and keeps its text. It is called just before each
            // Aceptar() expected to be refused; the last Aceptar() has none armed, because it
            // should go through.
            auto alerta = [&] {
                AlAbrirModal<dglMsgBox>([&](dglMsgBox* m) {
                    alertas << m->lblText->text();
                    m->cmdAceptar->click();
                });
            };
            // Blanks only for the name are refused before the document is looked at.
            x->txtNombre->setText(QStringLiteral("   "));
            alerta();
            x->Aceptar();
            // With a name given, the next refusal is about the document, which is still empty.
            x->txtNombre->setText(QStringLiteral("Industrias Andinas"));
            alerta();
            x->Aceptar();
            x->txtDocumento->setText(QStringLiteral("900555"));
            x->chkComun->setChecked(true);
            // isVisibleTo(x) asks whether the frame would show within the dialog, whatever the
            // state of the dialog's own window.
            QVERIFY(x->frmImpuestos->isVisibleTo(x));
            x->txtRteFteP->setText(QStringLiteral("2,5"));
            // Text that is no number counts as 0 and does not hold up saving, while "2,5" above is
            // read with a decimal comma as 2.5.
            x->txtIcaP->setText(QStringLiteral("abc"));
            x->Aceptar();
        });
        d->exec();
        QCOMPARE(alertas, (QStringList{"Debe escribir un nombre para el cliente", "Debe escribir un documento para el cliente"}));
        QVERIFY(d->idCliente > 0);
        QCOMPARE(d->valorRteFteP, 2.5);
        QCOMPARE(d->valorICAP, 0.0);
        // Read back from the database, so the check covers the stored customer and not just the
        // dialog's fields.
        const TipoTercero t = DAO_Terceros().CargarTercero(d->idCliente);
        QCOMPARE(t.IdDocumento, QStringLiteral("900555"));
        QCOMPARE(t.regimen, QStringLiteral("Comun"));
        QVERIFY(t.cliente);
        // Closing hands back no customer.
        AlAbrirModal<dlgClienteCreditoIndustrial>([](dlgClienteCreditoIndustrial* x) { emit x->cmdCerrar->Click(); });
        d->exec();
        // The same instance held the new customer's id a moment ago; closing must reset it to 0.
        QCOMPARE(d->idCliente, 0);
    }

    // A ten-digit document and a long name show whole in both search lists.
    void clienteIndustrialListasEnteras()
    {
        TestDb db;
        // Both texts are long on purpose: ten digits and a name of several words are what could be
        // cut in the lists' columns.
        db.exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, cliente) "
                               "VALUES (42, '1020304050', 'MARIA FERNANDA RODRIGUEZ DE LA TORRE', 1)"));
        QStringList cortados;
        AlAbrirModal<dlgClienteCreditoIndustrial>([&cortados](dlgClienteCreditoIndustrial* x) {
            // Collects a line for each text that does not fit, so an empty list is the pass and
            // the joined lines are the failure message.
            cortados << tebrin_test::DocumentoYNombreCortados(x->txtDocumento, x->txtNombre);
            emit x->cmdCerrar->Click();
        });
        dlgClienteCreditoIndustrial::instance()->exec();
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
    }
};

TEBRIN_TEST(TestSelectoresCuenta)
#include "tst_SelectoresCuenta.moc"
