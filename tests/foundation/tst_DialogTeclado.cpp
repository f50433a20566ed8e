// The on-screen keyboard dialog, the short notice and the masked input box.
#include "DialogoModal.h"
#include "TestRegistry.h"
#include "foundation/DialogTeclado.h"
#include "foundation/ModuleInboxPw.h"
#include "foundation/dlgCaption.h"
#include "platform/ui/MsgBox.h"

#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestDialogTeclado : public QObject {
    Q_OBJECT

    static void Pulsar(DialogTeclado* d, int indice) { QTest::mouseClick(d->Label1.value(indice), Qt::LeftButton); }

private slots:
    void teclasEscribenEnElTexto()
    {
        DialogTeclado* d = DialogTeclado::instance();
        QCOMPARE(d->Label1.size(), 51);
        QCOMPARE(d->Label1.value(1)->text(), QStringLiteral("B"));
        QCOMPARE(d->Label1.value(25)->text(), QStringLiteral("Z"));
        QCOMPARE(d->Label1.value(42)->text(), QStringLiteral("A"));
        QCOMPARE(d->Label1.value(28)->text(), QStringLiteral("Ñ"));
        // One "." key on screen; the hidden twin still types it.
        d->show();
        int puntos = 0;
        for (QLabel* tecla : std::as_const(d->Label1))
            puntos += tecla->isVisible() && tecla->text() == QLatin1String(".");
        QCOMPARE(puntos, 1);
        d->hide();
        d->Label1_Click(41);
        QCOMPARE(d->TxtTeclado->text(), QStringLiteral("."));

        d->TxtTeclado->setText(QStringLiteral("resto"));  // showing empties it
        AlAbrirModal<DialogTeclado>([](DialogTeclado* t) {
            for (int i : {42, 28, 26, 32, 30, 40, 29})  // A Ñ space 2 , 0 .
                Pulsar(t, i);
            Pulsar(t, 27);  // ENTER hides the window and ends the showing
        });
        d->exec();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->TxtTeclado->text(), QStringLiteral("AÑ 2,0."));
    }

    // An e-mail, an address, an invoice number and a time typed by touch: "Mayús" switches
    // the letters to small ones and back (the keys show the case they type, the key is lit
    // while they are capitals), and every showing starts in capitals.
    void minusculasYSignos()
    {
        DialogTeclado* d = DialogTeclado::instance();
        bool encendidaAlAbrir = false;
        AlAbrirModal<DialogTeclado>([&](DialogTeclado* t) {
            encendidaAlAbrir = t->Label1.value(DialogTeclado::kMayus)->property("encendida").toBool();
            Pulsar(t, DialogTeclado::kMayus);
            QCOMPARE(t->Label1.value(42)->text(), QStringLiteral("a"));
            QCOMPARE(t->Label1.value(28)->text(), QStringLiteral("ñ"));
            QVERIFY(!t->Label1.value(DialogTeclado::kMayus)->property("encendida").toBool());
            for (int i : std::initializer_list<int>{42, 28, DialogTeclado::kArroba, DialogTeclado::kNumeral, DialogTeclado::kGuion,
                          DialogTeclado::kBarra, DialogTeclado::kSubrayado, DialogTeclado::kDosPuntos, 31})
                Pulsar(t, i);
            Pulsar(t, DialogTeclado::kMayus);
            Pulsar(t, 42);
            Pulsar(t, 27);
        });
        d->exec();
        QVERIFY(encendidaAlAbrir);
        QCOMPARE(d->TxtTeclado->text(), QStringLiteral("añ@#-/_:1A"));
        AlAbrirModal<DialogTeclado>([](DialogTeclado* t) {
            Pulsar(t, DialogTeclado::kMayus);
            Pulsar(t, 27);
        });
        d->exec();
        // Left in small letters, the next showing is in capitals again.
        AlAbrirModal<DialogTeclado>([](DialogTeclado* t) {
            QVERIFY(!t->Minusculas());
            QCOMPARE(t->Label1.value(1)->text(), QStringLiteral("B"));
            Pulsar(t, 1);
            Pulsar(t, 27);
        });
        d->exec();
        QCOMPARE(d->TxtTeclado->text(), QStringLiteral("B"));
    }

    void retroQuitaLaUltimaLetraYSusBlancos()
    {
        DialogTeclado* d = DialogTeclado::instance();
        d->TxtTeclado->setText(QStringLiteral("ab "));
        d->Label1_Click(43);
        QCOMPARE(d->TxtTeclado->text(), QStringLiteral("a"));
        d->TxtTeclado->setText(QStringLiteral("   "));
        d->Label1_Click(43);
        QCOMPARE(d->TxtTeclado->text(), QStringLiteral("   "));
    }

    void borrarCierraConTextoVacio()
    {
        DialogTeclado* d = DialogTeclado::instance();
        AlAbrirModal<DialogTeclado>([](DialogTeclado* t) {
            Pulsar(t, 2);  // C
            QCOMPARE(t->TxtTeclado->text(), QStringLiteral("C"));
            Pulsar(t, 44);
        });
        d->exec();
        QCOMPARE(d->TxtTeclado->text(), QString());
        QVERIFY(!d->isVisible());
        // The next showing has its keys again.
        AlAbrirModal<DialogTeclado>([](DialogTeclado* t) {
            QVERIFY(t->Picture1->isVisible());
            Pulsar(t, 27);
        });
        d->exec();
    }

    void avisoSeCierraSolo()
    {
        dlgCaption* c = dlgCaption::instance();
        c->lblText->setText(QStringLiteral("Pedido enviado"));
        QCOMPARE(c->lblText->font().pointSizeF(), 15.75);
        QElapsedTimer reloj;
        reloj.start();
        c->exec();
        QVERIFY(reloj.elapsed() >= 1400);
        QVERIFY(reloj.elapsed() < 5000);
        QVERIFY(!c->isVisible());
    }

    void cajaDeEntradaEnmascarada()
    {
        // Armed before the input box opens: its entry shows "*" for each character.
        QLineEdit* caja = nullptr;
        AlAbrirModal<QInputDialog>([&caja](QInputDialog* d) {
            caja = d->findChild<QLineEdit*>();
            QTest::qWait(250);
            QCOMPARE(caja->echoMode(), QLineEdit::Password);
            QVERIFY(caja->styleSheet().contains(QStringLiteral("lineedit-password-character: 42")));
            QTest::keyClicks(caja, QStringLiteral("0472"));
            d->accept();
        });
        ModuleInboxPw::EnmascararInputBox(nullptr, QStringLiteral("*x"));
        QCOMPARE(ui::InputBox(QStringLiteral(" Ingrese el Password ")), QStringLiteral("0472"));

        // A box with another title is left alone.
        AlAbrirModal<QInputDialog>([](QInputDialog* d) {
            QTest::qWait(250);
            QCOMPARE(d->findChild<QLineEdit*>()->echoMode(), QLineEdit::Normal);
            d->reject();
        });
        ModuleInboxPw::EnmascararInputBox(nullptr, QStringLiteral("*"));
        QCOMPARE(ui::InputBox(QStringLiteral("Nombre"), QStringLiteral("Otro titulo")), QString());
    }
};

TEBRIN_TEST(TestDialogTeclado)
#include "tst_DialogTeclado.moc"
