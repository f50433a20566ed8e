// The validating input box: key filters, rewriting while typing, the leaving check.
#include "DialogoModal.h"
#include "TestRegistry.h"
#include "widgets/controls/TextValidador.h"
#include "platform/ui/CajaTexto.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A screen with the box and another field to leave to.
struct Pantalla {
    QWidget ventana;
    TextValidador* caja;
    QLineEdit* otro;
    explicit Pantalla(int tipo)
    {
        auto* l = new QVBoxLayout(&ventana);
        caja = new TextValidador(&ventana);
        caja->setTipo(tipo);
        caja->setCaption(QStringLiteral("Valor"));
        otro = new QLineEdit(&ventana);
        l->addWidget(caja);
        l->addWidget(otro);
        ventana.show();
        (void)QTest::qWaitForWindowActive(&ventana);
        caja->setFocus();
    }
    QLineEdit* Caja() const { return caja->TextPrincipal; }
};
}  // namespace

class TestTextValidador : public QObject {
    Q_OBJECT
private slots:
    void tipo1AgrupaMilesMientrasSeTeclea()
    {
        Pantalla p(1);
        QSignalSpy cambios(p.caja, &TextValidador::Change);
        QStringList vistos;
        for (QChar c : QStringLiteral("275")) {
            QTest::keyClick(p.Caja(), c.toLatin1());
            vistos << p.Caja()->text();
        }
        QCOMPARE(vistos, QStringList({"2", "27", "275"}));
        QCOMPARE(cambios.count(), 3);  // once per key while nothing is rewritten
        QTest::keyClick(p.Caja(), '0');
        QCOMPARE(p.Caja()->text(), QStringLiteral("2.750"));
        QCOMPARE(p.Caja()->cursorPosition(), 5);
        QCOMPARE(cambios.count(), 5);  // the rewrite is a change of its own
        QCOMPARE(p.caja->Text(), QStringLiteral("2.750"));

        QTest::keyClick(p.Caja(), ',');  // whole amounts only: the comma goes at once
        QTest::keyClick(p.Caja(), 'A');
        QTest::keyClick(p.Caja(), '-');
        QCOMPARE(p.Caja()->text(), QStringLiteral("2.750"));
        QTest::keyClick(p.Caja(), '5');
        QCOMPARE(p.Caja()->text(), QStringLiteral("27.505"));
    }

    void tipo3SinAgrupar()
    {
        Pantalla p(3);
        QTest::keyClicks(p.Caja(), QStringLiteral("12.5"));
        QCOMPARE(p.Caja()->text(), QStringLiteral("12,5"));
        QTest::keyClicks(p.Caja(), QStringLiteral("x000"));
        QCOMPARE(p.Caja()->text(), QStringLiteral("12,5000"));
    }

    void tipo4Moneda()
    {
        Pantalla p(4);
        p.caja->setText(QStringLiteral("2750"));
        QCOMPARE(p.Caja()->text(), QStringLiteral("$ 2.750,00"));
        QCOMPARE(p.Caja()->cursorPosition(), int(p.Caja()->text().size()));
        QCOMPARE(p.caja->Text(), QStringLiteral("$ 2.750,00"));
    }

    void paresPasanTodasLasTeclas()
    {
        Pantalla p(1);
        p.caja->setText(QStringLiteral("1-2"));
        QCOMPARE(p.Caja()->text(), QStringLiteral("1-2"));
        p.Caja()->end(false);
        QTest::keyClick(p.Caja(), 'x');  // still a pair before the key: it passes
        QCOMPARE(p.Caja()->text(), QStringLiteral("1-2x"));
        QTest::keyClick(p.Caja(), 'y');  // no longer a pair: dropped
        QCOMPARE(p.Caja()->text(), QStringLiteral("1-2x"));
    }

    void tipo2Documento()
    {
        Pantalla p(2);
        QTest::keyClick(p.Caja(), '-');  // not as the first character
        QCOMPARE(p.Caja()->text(), QString());
        QTest::keyClicks(p.Caja(), QStringLiteral("900-5-A"));
        QCOMPARE(p.Caja()->text(), QStringLiteral("900-5"));
        // Leaving with a valid document, or with nothing, is silent.
        p.otro->setFocus(Qt::TabFocusReason);
        QTest::qWait(50);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        p.caja->setText(QString());
        p.caja->setFocus();
        p.otro->setFocus(Qt::TabFocusReason);
        QTest::qWait(50);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void tipo2AvisaAlSalirConDocumentoIncompleto()
    {
        Pantalla p(2);
        QTest::keyClicks(p.Caja(), QStringLiteral("900-"));
        QString mensaje;
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        AlAbrirModal<QMessageBox>([&](QMessageBox* m) {
            mensaje = m->text();
            icono = m->icon();
            m->accept();
        });
        p.otro->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(mensaje, QStringLiteral("El número no es un valor valido"));
        QCOMPARE(icono, QMessageBox::Warning);
        QTRY_COMPARE(p.ventana.focusWidget(), static_cast<QWidget*>(p.Caja()));  // back in the box, text kept
        QCOMPARE(p.Caja()->text(), QStringLiteral("900-"));
    }

    void keyPressDelAnfitrion()
    {
        Pantalla p(3);
        QList<int> vistas;
        connect(p.caja, &TextValidador::KeyPress, this, [&](qint16& KeyAscii) {
            vistas << KeyAscii;
            if (KeyAscii == '9')
                KeyAscii = 0;  // the host cancels it
        });
        QTest::keyClicks(p.Caja(), QStringLiteral("1a9."));
        QCOMPARE(vistas, QList<int>({'1', 0, '9', ',' }));
        QCOMPARE(p.Caja()->text(), QStringLiteral("1,"));
    }

    void textoLibreYMarcadorDePosicion()
    {
        Pantalla p(0);
        QVERIFY(p.caja->TextCaption->isVisible());
        QCOMPARE(p.caja->TextCaption->text(), QStringLiteral("Valor"));
        QTest::keyClicks(p.Caja(), QStringLiteral("  Cra 5 #3-2 "));
        QVERIFY(!p.caja->TextCaption->isVisible());
        QCOMPARE(p.caja->Text(), QStringLiteral("Cra 5 #3-2"));
        for (int i = 0; i < 13; ++i)
            QTest::keyClick(p.Caja(), Qt::Key_Backspace);
        QCOMPARE(p.Caja()->text(), QString());
        QVERIFY(p.caja->TextCaption->isVisible());
        p.caja->setEnabled(false);
        QVERIFY(!p.caja->Enabled());
    }

    void tipo5SoloDesdeElDiseno()
    {
        TextValidador cargada;
        cargada.ReadProperties({{QStringLiteral("Tipo"), 5}, {QStringLiteral("Text"), QStringLiteral("0472")}});
        QCOMPARE(cargada.TextPrincipal->echoMode(), QLineEdit::Password);
        QVERIFY(cargada.TextPrincipal->styleSheet().contains(QStringLiteral("lineedit-password-character: 88")));
        QCOMPARE(cargada.Text(), QStringLiteral("0472"));

        TextValidador cambiada;
        cambiada.setTipo(5);
        QCOMPARE(cambiada.TextPrincipal->echoMode(), QLineEdit::Normal);
    }

    // A number the program puts in a box, which is then focused, gives way to the first key
    // typed: the whole text is selected, also in a box focused before its text was put (a
    // cell's editor), also a number a kind-1 or kind-4 box rewrites (grouped, the caret at
    // the end). A text set while the user types in the box stays at the end of what was typed.
    void textoPuestoCedeALaPrimeraTecla_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("puesto");
        QTest::addColumn<QString>("antes");  // "foco": the box focused first; "tecleando": and "7" typed
        QTest::addColumn<QString>("queda");
        QTest::newRow("cantidad") << 3 << "1" << "" << "2";
        QTest::newRow("valor calculado") << 3 << "10.000" << "" << "2";
        QTest::newRow("tipo 1 ya agrupado") << 1 << "1.000" << "" << "2";
        QTest::newRow("tipo 1 reescrito") << 1 << "1000" << "" << "2";
        QTest::newRow("tipo 1 reescrito enfocada antes") << 1 << "50000" << "foco" << "2";
        QTest::newRow("texto libre") << 0 << "Mesa" << "" << "2";
        QTest::newRow("enfocada antes") << 3 << "1" << "foco" << "2";
        QTest::newRow("mientras se teclea") << 3 << "1" << "tecleando" << "12";
    }
    void textoPuestoCedeALaPrimeraTecla()
    {
        QFETCH(int, tipo);
        QFETCH(QString, puesto);
        QFETCH(QString, antes);
        QFETCH(QString, queda);
        Pantalla p(tipo);
        p.otro->setFocus();
        QTRY_VERIFY(p.otro->hasFocus());
        if (!antes.isEmpty()) {
            p.caja->setFocus();
            QTRY_VERIFY(p.Caja()->hasFocus());
            QTest::qWait(20);
        }
        if (antes == QLatin1String("tecleando"))
            QTest::keyClick(p.Caja(), Qt::Key_7);
        p.caja->setText(puesto);
        p.caja->setFocus();
        QTRY_VERIFY(p.Caja()->hasFocus());
        QTest::qWait(20);  // the selection made once the focus has settled
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
        QCOMPARE(p.Caja()->text(), queda);
    }

    void pruebasDeTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("par");
        QTest::addColumn<bool>("documento");
        QTest::newRow("12") << "12" << false << true;
        QTest::newRow("12-34") << "12-34" << true << true;
        QTest::newRow("12-") << "12-" << false << false;
        QTest::newRow("A-1") << "A-1" << false << false;
        QTest::newRow("12-34-5") << "12-34-5" << false << false;
    }
    void pruebasDeTexto()
    {
        QFETCH(QString, texto);
        QFETCH(bool, par);
        QFETCH(bool, documento);
        QCOMPARE(TextValidador::EsParNumerico(texto), par);
        QCOMPARE(TextValidador::EsDocumentoValido(texto), documento);
    }
};

TEBRIN_TEST(TestTextValidador)
#include "tst_TextValidador.moc"
