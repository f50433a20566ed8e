// On-screen keys for a station without keyboard: a touch on a text box opens the
// keyboard and what it accepts lands in the box, a touch on a number box the numeric
// keypad; the key box asks a masked key on the keypad. Escape and the window's close
// cancel both, as their cancel does.
#include "DialogoModal.h"
#include "TeclasPrueba.h"
#include "TestRegistry.h"
#include "controls/BotonComando.h"
#include "controls/ClaveTactil.h"
#include "controls/TecladoEnPantalla.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "controls/xcKeypadMax.h"
#include "foundation/DialogTeclado.h"
#include "platform/ui/CajaTexto.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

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

    // Every kind of box gets its keys: the keypad on number boxes (the number kinds of the
    // captioned box, a captioned box set to hold a number, a number field), the keyboard on
    // the others. "Enter" on the keys writes the box, Escape leaves it as it was.
    void cadaCajaConSusTeclas_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<bool>("numero");  // the keypad opens, not the keyboard
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("escrito");
        const struct {
            const char* caja;
            bool numero;
            const char* escrito;
        } casos[] = {
            {"validador tipo 1", true, "12"},      {"validador tipo 3", true, "1,5"},
            {"validador tipo 4", true, "1,5"},     {"validador numerico", true, "1,5"},
            {"validador tipo 0", false, "AB"},     {"linea", false, "AB"},
            {"numero", true, "15"},                {"area", false, "AB"},
            {"area con notas", false, "AB"},
        };
        for (const auto& c : casos) {
            QTest::addRow("%s, enter", c.caja) << c.caja << c.numero << false << c.escrito;
            QTest::addRow("%s, escape", c.caja) << c.caja << c.numero << true << c.escrito;
        }
    }
    void cadaCajaConSusTeclas()
    {
        QFETCH(QString, caja);
        QFETCH(bool, numero);
        QFETCH(bool, escape);
        QFETCH(QString, escrito);
        // A currency box shows the amount as money; an area's text is edited on the keyboard
        // (it opens holding it).
        const QString queda = caja == QLatin1String("validador tipo 4") ? vb::FormatCurrency(vb::CDbl(escrito))
                              : caja == QLatin1String("area con notas") ? QStringLiteral("terraza ") + escrito
                                                                        : escrito;
        QWidget ventana;
        auto* capas = new QVBoxLayout(&ventana);
        QWidget* tocar = nullptr;
        std::function<QString()> texto;
        if (caja.startsWith(QLatin1String("validador"))) {
            auto* v = new TextValidador(&ventana);
            if (caja.endsWith(QLatin1String("numerico")))
                v->setTecladoNumerico(true);
            else
                v->setTipo(caja.right(1).toInt());
            v->setMinimumSize(200, 40);
            capas->addWidget(v);
            tocar = v->TextPrincipal;
            texto = [v] { return v->TextPrincipal->text(); };
        } else if (caja == QLatin1String("linea")) {
            auto* l = new QLineEdit(&ventana);
            capas->addWidget(l);
            tocar = l;
            texto = [l] { return l->text(); };
        } else if (caja == QLatin1String("numero")) {
            auto* n = new QSpinBox(&ventana);
            n->setRange(0, 99);
            n->setSpecialValueText(QStringLiteral(" "));  // shows "" at 0
            capas->addWidget(n);
            tocar = n->findChild<QLineEdit*>();
            texto = [n] { return n->value() == 0 ? QString() : QString::number(n->value()); };
        } else {
            auto* a = new QPlainTextEdit(&ventana);
            if (caja == QLatin1String("area con notas"))
                a->setPlainText(QStringLiteral("terraza "));
            capas->addWidget(a);
            tocar = a->viewport();
            texto = [a] { return a->toPlainText(); };
        }
        // The captioned boxes carry their keys; the others get them from their window.
        TecladoEnPantalla::AdjuntarCajas(&ventana);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const QString antes = texto();

        QString abierto, conQue;
        if (numero) {
            AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
                abierto = d->txtClave->echoMode() == QLineEdit::Normal ? QStringLiteral("teclado numerico")
                                                                      : QStringLiteral("teclado numerico oculto");
                TeclearEnClave(d, escrito, escape);
            });
        } else {
            AlAbrirModal<DialogTeclado>([&](DialogTeclado* t) {
                abierto = QStringLiteral("teclado");
                conQue = t->TxtTeclado->text();
                TeclearABEnTeclado(t, escape);
            });
        }
        QTest::mouseClick(tocar, Qt::LeftButton);
        QTRY_COMPARE(abierto, numero ? QStringLiteral("teclado numerico") : QStringLiteral("teclado"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::qWait(20);
        QCOMPARE(texto(), escape ? antes : queda);
        // Only an area opens the keyboard holding its text; the next keys open empty.
        QCOMPARE(conQue, caja == QLatin1String("area con notas") ? antes : QString());
        QVERIFY(DialogTeclado::instance()->TxtTeclado->text().isEmpty());
    }

    // A search box searches the words the keyboard accepted at once, and a box that acts on
    // Enter gets one after the accepted text (none when the keys were left by Escape).
    void buscadorYEnter()
    {
        QWidget ventana;
        auto* capas = new QVBoxLayout(&ventana);
        auto* buscador = new TextSearch(&ventana);
        buscador->CargarArray({QStringLiteral("CABRA"), QStringLiteral("ABEJA"), QStringLiteral("VACA")});
        auto* celda = new ui::CajaTexto(&ventana);
        capas->addWidget(buscador);
        capas->addWidget(celda);
        capas->addStretch();
        ventana.resize(400, 400);
        int enter = 0;
        connect(celda, &QLineEdit::returnPressed, this, [&] { ++enter; });
        TecladoEnPantalla::AdjuntarNumerico(celda);
        TecladoEnPantalla::EnterAlAceptar(celda);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));

        AlAbrirModal<DialogTeclado>([&](DialogTeclado* t) {
            Pulsar(t, 42);  // A
            Pulsar(t, 1);   // B
            Pulsar(t, 27);  // ENTER
        });
        QTest::mouseClick(buscador->TextBuscar, Qt::LeftButton);
        QTRY_VERIFY(buscador->ListaMostrada());
        QCOMPARE(buscador->Text(), QStringLiteral("AB"));
        QCOMPARE(buscador->NumeroResultados(), 2);

        for (const bool escape : {true, false}) {
            bool abierto = false;
            AlAbrirModal<ClaveTactil>([escape, &abierto](ClaveTactil* d) {
                abierto = true;
                QTest::mouseClick(d->teclado->cmdNum[7], Qt::LeftButton);
                if (escape)
                    QTest::keyClick(d, Qt::Key_Escape);
                else
                    QTest::mouseClick(d->teclado->cmdSign, Qt::LeftButton);
            });
            QTest::mouseClick(celda, Qt::LeftButton);
            QTRY_VERIFY(abierto);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QTest::qWait(20);
            QCOMPARE(enter, escape ? 0 : 1);
            QCOMPARE(celda->text(), escape ? QString() : QStringLiteral("7"));
        }
    }

    // Installed for the program, a window gets keys when it shows; a window with a numeric
    // keypad of its own, or marked as bringing its own keys, gets none.
    void ventanasDelPrograma()
    {
        TecladoEnPantalla::InstalarEnPrograma();
        for (const QString& clase : {QStringLiteral("simple"), QStringLiteral("con teclado"), QStringLiteral("propias")}) {
            QWidget ventana;
            auto* capas = new QVBoxLayout(&ventana);
            auto* caja = new QLineEdit(&ventana);
            capas->addWidget(caja);
            if (clase == QLatin1String("con teclado"))
                capas->addWidget(new xcKeypad(&ventana));
            if (clase == QLatin1String("propias"))
                ventana.setProperty(TecladoEnPantalla::kTeclasPropias, true);
            ventana.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ventana));
            bool abierto = false;
            AlAbrirModal<DialogTeclado>(
                [&](DialogTeclado* t) {
                    abierto = true;
                    t->reject();
                },
                300);
            QTest::mouseClick(caja, Qt::LeftButton);
            QTest::qWait(400);
            QVERIFY2(abierto == (clase == QLatin1String("simple")), qPrintable(clase));
        }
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
