// On-screen keys for a station without keyboard: a touch on a text box opens the
// keyboard and what it accepts lands in the box; the key box asks a masked key on the
// keypad. Escape and the window's close cancel both, as their cancel does.
#include "DialogoModal.h"
#include "TestRegistry.h"
#include "controls/BotonComando.h"
#include "controls/ClaveTactil.h"
#include "controls/TecladoEnPantalla.h"
#include "controls/xcKeypadMax.h"
#include "foundation/DialogTeclado.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestTecladoEnPantalla : public QObject {
    Q_OBJECT

    static void Pulsar(DialogTeclado* d, int indice) { QTest::mouseClick(d->Label1.value(indice), Qt::LeftButton); }

private slots:
    void tocarLaCajaEscribeEnElla_data()
    {
        QTest::addColumn<bool>("oculta");
        QTest::addColumn<QString>("cierre");
        QTest::addColumn<QString>("queda");
        QTest::newRow("enter") << false << "enter" << "AB";
        QTest::newRow("enter, oculta") << true << "enter" << "AB";
        QTest::newRow("escape") << false << "escape" << "antes";
        QTest::newRow("cerrar ventana") << true << "cerrar" << "antes";
        QTest::newRow("borrar") << false << "borrar" << "antes";
    }
    void tocarLaCajaEscribeEnElla()
    {
        QFETCH(bool, oculta);
        QFETCH(QString, cierre);
        QFETCH(QString, queda);
        QLineEdit caja(QStringLiteral("antes"));
        caja.setEchoMode(oculta ? QLineEdit::Password : QLineEdit::Normal);
        TecladoEnPantalla::Adjuntar(&caja);
        caja.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caja));

        QLineEdit::EchoMode eco = QLineEdit::Normal;
        bool abierto = false;
        AlAbrirModal<DialogTeclado>([&](DialogTeclado* t) {
            abierto = true;
            eco = t->TxtTeclado->echoMode();
            Pulsar(t, 42);  // A
            Pulsar(t, 1);   // B
            if (cierre == QLatin1String("enter"))
                Pulsar(t, 27);
            else if (cierre == QLatin1String("borrar"))
                Pulsar(t, 44);
            else if (cierre == QLatin1String("escape"))
                QTest::keyClick(t, Qt::Key_Escape);
            else
                t->close();
        });
        QTest::mouseClick(&caja, Qt::LeftButton);
        QTRY_VERIFY(abierto);
        QTRY_VERIFY(!DialogTeclado::instance()->isVisible());
        QTest::qWait(20);
        QCOMPARE(caja.text(), queda);
        QCOMPARE(eco, oculta ? QLineEdit::Password : QLineEdit::Normal);
        // The keyboard is left as the next box expects it: clear and unmasked.
        QCOMPARE(DialogTeclado::instance()->TxtTeclado->echoMode(), QLineEdit::Normal);
    }

    void claveEnElTecladoNumerico_data()
    {
        QTest::addColumn<QString>("cierre");
        QTest::addColumn<QString>("clave");
        QTest::newRow("enter") << "enter" << "4071";
        QTest::newRow("cancelar") << "cancelar" << "";
        QTest::newRow("escape") << "escape" << "";
        QTest::newRow("cerrar ventana") << "cerrar" << "";
    }
    void claveEnElTecladoNumerico()
    {
        QFETCH(QString, cierre);
        QFETCH(QString, clave);
        QString mostrado;
        bool oculto = false;
        AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
            oculto = d->txtClave->echoMode() == QLineEdit::Password;
            for (int n : {9, 9})
                QTest::mouseClick(d->teclado->cmdNum[n], Qt::LeftButton);
            QTest::mouseClick(d->teclado->cmdBack, Qt::LeftButton);  // "C" clears
            for (int n : {4, 0, 7, 1})
                QTest::mouseClick(d->teclado->cmdNum[n], Qt::LeftButton);
            QTest::mouseClick(d->teclado->cmdDot, Qt::LeftButton);  // no part of a key
            mostrado = d->txtClave->text();
            if (cierre == QLatin1String("enter"))
                QTest::mouseClick(d->teclado->cmdSign, Qt::LeftButton);
            else if (cierre == QLatin1String("cancelar"))
                QTest::mouseClick(d->cmdCancelar, Qt::LeftButton);
            else if (cierre == QLatin1String("escape"))
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
        });
        QCOMPARE(ClaveTactil::Pedir(QStringLiteral("Clave")), clave);
        QVERIFY(oculto);
        QCOMPARE(mostrado, QStringLiteral("4071"));
    }

    // The key dialog holds its whole keypad above "Cancelar" on a small station screen too:
    // the question wraps, and a wrapped label must not squeeze the keys under the button.
    void claveTactilNoTapaSusTeclas()
    {
        ClaveTactil d(QStringLiteral(" Ingrese el Clave de autorización para cambiar el valor de la propina"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QRect teclas = d.teclado->geometry();
        QCOMPARE(teclas.size(), d.teclado->sizeHint());
        QVERIFY2(teclas.bottom() < d.cmdCancelar->geometry().top(),
                 qPrintable(QStringLiteral("teclas hasta %1, Cancelar desde %2")
                                .arg(teclas.bottom())
                                .arg(d.cmdCancelar->geometry().top())));
        QVERIFY(d.lblPregunta->geometry().bottom() < d.txtClave->geometry().top());
    }
};

TEBRIN_TEST(TestTecladoEnPantalla)
#include "tst_TecladoEnPantalla.moc"
