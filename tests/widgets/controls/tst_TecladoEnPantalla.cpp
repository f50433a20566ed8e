// On-screen keys for a station without keyboard: a touch on a text box opens the
// keyboard and what it accepts lands in the box, a touch on a number box the numeric
// keypad; the key box asks a masked key on the keypad. Escape and the window's close
// cancel both, as their cancel does.
#include "DialogoModal.h"
#include "PantallaReal.h"
#include "TeclasPrueba.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/CalendarioTactil.h"
#include "widgets/controls/ClaveTactil.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "widgets/controls/xcKeypadMax.h"
#include "foundation/DialogTeclado.h"
#include "foundation/Utilidades.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/EnterDeLaCaja.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/VentanaEnPantalla.h"
#include "platform/vb/VB.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QInputDialog>
#include <algorithm>
#include <cstdlib>
#include <QMessageBox>
#include <QTableView>
#include <QTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Calls `f` at every Return pressed on the widget it watches, and lets the key through.
struct AlReturn : QObject {
    std::function<void()> f;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return)
            f();
        return false;
    }
};

}  // namespace

class TestTecladoEnPantalla : public QObject {
    Q_OBJECT

    static void Pulsar(DialogTeclado* d, int indice) { QTest::mouseClick(d->Label1.value(indice), Qt::LeftButton); }

private slots:
    // Under a window manager the keyboard opens whole on the screen each time, also after
    // its "Borrar" (which hides its keys with it), whether a box's touch or a screen opens it. It used to be placed while its keys were
    // still hidden, as a small window, and then grew from there over the screen's edge,
    // its "ENTER" out of reach; and, its frame not known again yet, it opened a few pixels
    // away from where it opens after "ENTER".
    void tecladoEnteroEnPantallaTrasBorrar()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        ui::InstalarVentanaEnPantalla();
        QWidget ventana;
        ventana.resize(1000, 600);
        auto* caja = new QLineEdit(&ventana);
        caja->setGeometry(20, 20, 300, 40);
        TecladoEnPantalla::Adjuntar(caja);
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana, 5000));

        QList<QRect> lugares, marcos;  // the keyboard's own area, and with its frame
        for (int vez = 0; vez < 4; ++vez) {
            AlAbrirModal<DialogTeclado>([&](DialogTeclado* t) {
                QVERIFY(QTest::qWaitForWindowExposed(t, 5000));
                // Framed by the window manager (a loaded machine may take its time to say so:
                // the place of the keyboard's own area is compared, which needs no frame), and
                // come to rest.
                (void)QTest::qWaitFor([t] { return t->frameGeometry().size() != t->size(); }, 5000);
                QRect ultimo = t->geometry();
                QElapsedTimer quieto, total;
                quieto.start();
                total.start();
                while (quieto.elapsed() < 300 && total.elapsed() < 5000) {
                    QTest::qWait(20);
                    if (t->geometry() != ultimo) {
                        ultimo = t->geometry();
                        quieto.restart();
                    }
                }
                lugares << ultimo;
                marcos << t->frameGeometry();
                Pulsar(t, vez == 1 ? 27 : 44);  // "Borrar", "ENTER", "Borrar", "Borrar"
            });
            if (vez < 3)
                QTest::mouseClick(caja, Qt::LeftButton);
            else
                DialogTeclado::instance()->exec();  // shown directly, as the order notes' "Mas Detalles" does
            QTRY_COMPARE(lugares.size(), vez + 1);
            QTRY_VERIFY(!DialogTeclado::instance()->isVisible());
        }
        const QRect pantalla = ventana.screen()->availableGeometry();
        for (const QRect& r : marcos)
            QVERIFY2(pantalla.contains(r), qPrintable(QStringLiteral("teclado en %1,%2 %3x%4, fuera de %5x%6")
                                                           .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                                           .arg(pantalla.width()).arg(pantalla.height())));
        // After "Borrar" as after "ENTER": at the same place and size. Shown again before the
        // window manager framed it, it used to be placed at times (about one run in three) by
        // its own corner where its frame's corner goes, a title bar higher.
        for (int vez : {2, 3}) {
            const QRect a = lugares.at(vez), b = lugares.at(1);
            QVERIFY2(a.size() == b.size() && std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2,
                     qPrintable(QStringLiteral("vez %1 en %2,%3 %4x%5; tras ENTER en %6,%7 %8x%9")
                                    .arg(vez).arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                                    .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())));
        }
    }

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
        // An area's text is edited on the keyboard (it opens holding it). A currency box
        // rewrites its text as money after every key, so that what follows the first digit
        // lands after the decimals: the keys leave there what the same keys typed on a
        // keyboard leave.
        QString queda = caja == QLatin1String("area con notas") ? QStringLiteral("terraza ") + escrito : escrito;
        if (caja == QLatin1String("validador tipo 4")) {
            TextValidador gemela;
            gemela.setTipo(4);
            QTest::keyClicks(gemela.TextPrincipal, escrito);
            queda = gemela.TextPrincipal->text();
            QVERIFY2(queda.startsWith(vb::FormatCurrency(1)), qPrintable(queda));
        }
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

    // What the keys write reaches the box as the same keys typed on a keyboard would: each
    // passes the box's key filter (letters written into a box that takes numbers leave only
    // the digits; a second "-" in a document number goes), and the box and its handlers
    // react to each as to a typed key (a whole amount is grouped after every digit, so the
    // "," a point becomes is dropped at once; a handler reading the box's text sees the keys
    // before its own). The keys type over the old text: the first key taken replaces it, no
    // change passes through an empty box, and a box that takes none of them keeps its text.
    // The keypad of a whole amount has no ",".
    void lasTeclasPasanPorElFiltroDeLaCaja_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("cambios");  // the box's text after each change, in order
        QTest::newRow("numero con filtro") << "filtro decimal" << "10" << "AB1.5" << "1,5" << "1|1,|1,5";
        QTest::newRow("ninguna tecla tomada") << "filtro decimal" << "10" << "AB" << "10" << "";
        QTest::newRow("documento") << "validador tipo 2" << "10" << "900-5-7" << "900-57"
                                   << "9|90|900|900-|900-5|900-57";
        QTest::newRow("monto entero") << "validador tipo 1" << "10" << "2750" << "2.750" << "2|27|275|2.750";
        // A whole amount given a point (here by the keyboard: its keypad has none).
        QTest::newRow("monto entero con punto") << "validador tipo 1 por el teclado" << "10" << "50.000" << "50.000"
                                                << "5|50|500|5.000|50.000";
        QTest::newRow("manejador que lee el texto") << "validador tipo 3 que lee su texto" << "1,5" << "2,5" << "2,5"
                                                    << "2|2,|2,5";
    }
    void lasTeclasPasanPorElFiltroDeLaCaja()
    {
        QFETCH(QString, caja);
        QFETCH(QString, antes);
        QFETCH(QString, escrito);
        QFETCH(QString, queda);
        QFETCH(QString, cambios);
        QWidget ventana;
        auto* capas = new QVBoxLayout(&ventana);
        QLineEdit* linea = nullptr;
        QWidget* tocar = nullptr;
        bool numero = false;  // the box opens the numeric keypad
        bool entero = false;  // ... of a whole number
        if (caja == QLatin1String("filtro decimal")) {
            auto* c = new ui::CajaTexto(antes, &ventana);
            c->KeyPress = [](int& k) { Utilidades::ValidarTeclaNumero(k, false); };
            TecladoEnPantalla::Adjuntar(c);
            linea = c;
        } else {
            auto* v = new TextValidador(&ventana);
            v->setTipo(caja.mid(15, 1).toInt());
            v->setText(antes);
            linea = v->TextPrincipal;
            numero = v->TecladoNumerico();
            entero = v->TecladoEntero();
            if (caja.endsWith(QLatin1String("por el teclado"))) {
                // A touch beside the box writes into it with the keyboard.
                tocar = new QLabel(QStringLiteral("Escribir"), &ventana);
                tocar->setMinimumSize(200, 40);
                capas->addWidget(tocar);
                TecladoEnPantalla::Adjuntar(linea, tocar);
                numero = false;
            } else if (caja.endsWith(QLatin1String("que lee su texto"))) {
                // As a quantity box refuses a key that would make its text no number.
                connect(v, &TextValidador::KeyPress, this, [v](qint16& k) {
                    if (k != 0 && k != 8 && k != 13 &&
                        !vb::IsNumeric(QStringLiteral("0") + v->Text() + QChar(ushort(k))))
                        k = 0;
                });
            }
        }
        linea->setMinimumSize(200, 40);
        capas->addWidget(linea->parentWidget() == &ventana ? static_cast<QWidget*>(linea) : linea->parentWidget());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QCOMPARE(linea->text(), antes);
        QStringList vistos;
        connect(linea, &QLineEdit::textChanged, this, [&vistos, linea] {
            if (vistos.isEmpty() || vistos.last() != linea->text())
                vistos << linea->text();
        });

        bool coma = true;
        bool abierto = false;
        if (numero) {
            AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
                abierto = true;
                coma = d->teclado->cmdDot->isVisible();
                TeclearEnClave(d, escrito, false);
            });
        } else {
            AlAbrirModal<DialogTeclado>([&](DialogTeclado* t) {
                abierto = true;
                TeclearEnTeclado(t, escrito);
            });
        }
        QTest::mouseClick(tocar ? tocar : linea, Qt::LeftButton);
        QTRY_VERIFY(abierto);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::qWait(20);
        QCOMPARE(linea->text(), queda);
        QCOMPARE(vistos.join(QLatin1Char('|')), cambios);
        if (auto* v = qobject_cast<TextValidador*>(linea->parentWidget()))
            QCOMPARE(v->Text(), queda);
        if (numero)
            QCOMPARE(coma, !entero);
    }

    // A number typed on a keyboard into the keypad a touch on a number box opens ends in the
    // box as the same keys typed straight into the box: the keypad keeps a "." and a "," as
    // typed, the whole number's keypad too, and the box's own filter reads them (a number box
    // makes a "." its ",", a free box keeps it, a whole amount drops both).
    void tecladoNumericoComoElTecladoEnLaCaja_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<bool>("entero");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("queda");
        const QStringList escritos{"50.000", "1.234,5", "12,5"};
        const QList<std::pair<const char*, QStringList>> cajas{
            {"validador tipo 0", {"50.000", "1.234,5", "12,5"}},
            {"validador tipo 1", {"50.000", "12.345", "125"}},
            {"validador tipo 3", {"50,000", "1,234,5", "12,5"}},
            {"filtro decimal", {"50,000", "1,234,5", "12,5"}},
            {"sin filtro", {"50.000", "1.234,5", "12,5"}},
        };
        for (const auto& [caja, quedan] : cajas)
            for (int i = 0; i < escritos.size(); ++i)
                QTest::addRow("%s, %s", caja, qPrintable(escritos[i])) << caja << false << escritos[i] << quedan[i];
        // The keypad of a whole number (no "," key) over a box that keeps or refuses what a
        // keyboard types there: the number is not made another by dropping its ",".
        const QStringList enteros{"1,5", "12.5", "1.234,5"};
        const QList<std::pair<const char*, QStringList>> cajasEnteras{
            {"filtro decimal", {"1,5", "12,5", "1,234,5"}},
            {"sin filtro", {"1,5", "12.5", "1.234,5"}},
            {"validador tipo 3", {"1,5", "12,5", "1,234,5"}},
            {"validador tipo 1", {"15", "125", "12.345"}},
        };
        for (const auto& [caja, quedan] : cajasEnteras)
            for (int i = 0; i < enteros.size(); ++i)
                QTest::addRow("entero, %s, %s", caja, qPrintable(enteros[i])) << caja << true << enteros[i] << quedan[i];
    }
    void tecladoNumericoComoElTecladoEnLaCaja()
    {
        QFETCH(QString, caja);
        QFETCH(bool, entero);
        QFETCH(QString, escrito);
        QFETCH(QString, queda);
        QWidget ventana;
        auto* capas = new QVBoxLayout(&ventana);
        QLineEdit* linea = nullptr;
        if (caja.startsWith(QLatin1String("validador"))) {
            auto* v = new TextValidador(&ventana);
            v->setTipo(caja.right(1).toInt());
            v->setTecladoNumerico(true);  // a free box that holds a number, as a credit limit
            v->setTecladoEntero(entero);
            entero = v->TecladoEntero();  // a whole amount's keypad has no "," either
            linea = v->TextPrincipal;
            capas->addWidget(v);
        } else {
            auto* c = new ui::CajaTexto(&ventana);
            if (caja == QLatin1String("filtro decimal"))
                c->KeyPress = [](int& k) { Utilidades::ValidarTeclaNumero(k, false); };
            TecladoEnPantalla::AdjuntarNumerico(c, nullptr, !entero);
            linea = c;
            capas->addWidget(c);
        }
        linea->setMinimumSize(200, 40);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));

        QTest::keyClicks(linea, escrito);
        QCOMPARE(linea->text(), queda);

        linea->clear();
        bool abierto = false;
        bool coma = true;
        AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
            abierto = true;
            coma = d->teclado->cmdDot->isVisible();
            QTest::keyClicks(d->txtClave, escrito);
            QTest::mouseClick(d->teclado->cmdSign, Qt::LeftButton);
        });
        QTest::mouseClick(linea, Qt::LeftButton);
        QTRY_VERIFY(abierto);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(linea->text(), queda);
        QCOMPARE(coma, !entero);
    }

    // A search box searches the words the keyboard accepted at once, and a box that acts on
    // Enter gets one after the accepted text, with no call of its own (none when the keys
    // were left by Escape).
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

    // The keys' "ENTER" is the box's Return: on every kind of box, what a Return typed on a
    // keyboard leaves (the box's text, its handler run) is what the keys' Enter leaves, with
    // a text typed and with nothing typed. Neither presses the window's button, not even one
    // made its default: a box that does nothing with a Return leaves it at that. Left
    // otherwise, the keys give no Return.
    void enterEsElReturnDeLaCaja_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("escrito");
        for (const char* caja : {"linea que busca", "linea", "validador", "validador numerico", "numero"}) {
            const bool numero = QByteArray(caja).contains("numer");
            QTest::addRow("%s, escrito", caja) << caja << (numero ? "12" : "AB");
            QTest::addRow("%s, nada escrito", caja) << caja << "";
        }
    }
    void enterEsElReturnDeLaCaja()
    {
        QFETCH(QString, caja);
        QFETCH(QString, escrito);
        ui::InstalarEnterDeLaCaja();
        struct Estado {
            QString texto;
            int returns = 0;
            int aceptado = 0;
            bool operator==(const Estado&) const = default;
        };
        // A window with a button made its default and the box, fresh for each way of typing.
        auto probar = [&](bool tactil) {
            Estado e;
            QDialog ventana;
            auto* capas = new QVBoxLayout(&ventana);
            auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &ventana);
            aceptar->setDefault(true);
            connect(aceptar, &QPushButton::clicked, &ventana, [&e] { ++e.aceptado; });
            QWidget* tocar = nullptr;
            QWidget* teclear = nullptr;
            std::function<QString()> texto;
            if (caja.startsWith(QLatin1String("linea"))) {
                auto* l = new QLineEdit(&ventana);
                if (caja == QLatin1String("linea que busca"))
                    connect(l, &QLineEdit::returnPressed, &ventana, [&e] { ++e.returns; });
                tocar = teclear = l;
                texto = [l] { return l->text(); };
            } else if (caja.startsWith(QLatin1String("validador"))) {
                auto* v = new TextValidador(&ventana);
                v->setTipo(caja.endsWith(QLatin1String("numerico")) ? 3 : 0);
                connect(v, &TextValidador::KeyPress, &ventana, [&e](qint16& k) {
                    if (k == 13) {
                        ++e.returns;
                        k = 0;  // taken: the window's button is not pressed
                    }
                });
                tocar = teclear = v->TextPrincipal;
                texto = [v] { return v->Text(); };
            } else {
                auto* n = new QSpinBox(&ventana);
                n->setRange(0, 99);
                // The keys take the focus while they are open: the field's own end of editing
                // follows the focus, so its Returns are counted where they land.
                auto* alReturn = new AlReturn;
                alReturn->setParent(n);
                alReturn->f = [&e] { ++e.returns; };
                n->installEventFilter(alReturn);
                tocar = n->findChild<QLineEdit*>();
                teclear = n;
                texto = [n] { return QString::number(n->value()); };
            }
            capas->addWidget(tocar == teclear ? tocar : teclear);
            capas->addWidget(aceptar);
            TecladoEnPantalla::AdjuntarCajas(&ventana);
            ventana.show();
            if (!QTest::qWaitForWindowExposed(&ventana))
                return Estado{QStringLiteral("sin ventana")};
            if (tactil) {
                bool abierto = false;
                if (caja.contains(QLatin1String("numer")))
                    AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
                        abierto = true;
                        TeclearEnClave(d, escrito, false);
                    });
                else
                    AlAbrirModal<DialogTeclado>([&](DialogTeclado* t) {
                        abierto = true;
                        TeclearEnTeclado(t, escrito);
                    });
                QTest::mouseClick(tocar, Qt::LeftButton);
                if (!QTest::qWaitFor([&] { return abierto && !QApplication::activeModalWidget(); }, 5000))
                    return Estado{QStringLiteral("las teclas no se abrieron o no se cerraron")};
            } else {
                teclear->setFocus();
                if (auto* n = qobject_cast<QSpinBox*>(teclear))
                    n->selectAll();  // what is typed replaces the number, as the keypad's does
                QTest::keyClicks(teclear, escrito);
                QTest::keyClick(teclear, Qt::Key_Return);
            }
            QTest::qWait(20);
            e.texto = texto();
            return e;
        };
        const Estado teclado = probar(false);
        const Estado tactil = probar(true);
        // The box's own handler ran; the plain box has none.
        QCOMPARE(teclado.returns > 0, caja != QLatin1String("linea"));
        QCOMPARE(tactil.texto, teclado.texto);
        QCOMPARE(tactil.returns, teclado.returns);
        QCOMPARE(teclado.aceptado, 0);
        QCOMPARE(tactil.aceptado, 0);
    }

    // Qt's own boxes keep Enter on their preselected answer: the safe "No" of a question, and
    // the input box's "Aceptar" with the text typed.
    void enterEnLasCajasEstandar()
    {
        ui::InstalarEnterDeLaCaja();
        AlAbrirModal<QMessageBox>([](QMessageBox* m) { QTest::keyClick(m, Qt::Key_Return); });
        QCOMPARE(ui::MsgBox(QStringLiteral("¿Desea salir?"), ui::vbYesNo | ui::vbDefaultButton2), int(ui::vbNo));
        AlAbrirModal<QInputDialog>([](QInputDialog* d) {
            QLineEdit* caja = d->findChild<QLineEdit*>();
            QTest::keyClicks(caja, QStringLiteral("abc"));
            QTest::keyClick(caja, Qt::Key_Return);
        });
        QCOMPARE(ui::InputBox(QStringLiteral("Nombre")), QStringLiteral("abc"));
    }

    // A unit or a tax picked by touch from a list that acts on Return is taken at once: the
    // pick gives the list its Return. Arrows move the choice without one.
    void eleccionConEnter()
    {
        QWidget ventana;
        auto* capas = new QVBoxLayout(&ventana);
        auto* lista = new QComboBox(&ventana);
        lista->addItems({QStringLiteral("Excento"), QStringLiteral("IVA 19"), QStringLiteral("IVA 5")});
        capas->addWidget(lista);
        QStringList elegidos;
        struct Enter : QObject {
            std::function<void()> f;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) {
                    f();
                    return true;
                }
                return false;
            }
        } filtro;
        filtro.f = [&] { elegidos << lista->currentText(); };
        lista->installEventFilter(&filtro);
        TecladoEnPantalla::EnterAlElegir(lista);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::qWait(20);
        QCOMPARE(elegidos, QStringList());

        QTest::mouseClick(lista, Qt::LeftButton);
        QTRY_VERIFY(lista->view()->isVisible());
        QTest::qWait(QApplication::doubleClickInterval());  // a release at once is the opening touch's
        QAbstractItemView* v = lista->view();
        const QPoint fila = v->visualRect(v->model()->index(2, 0)).center();
        QTest::mouseMove(v->viewport(), fila);  // a finger comes down where it touches
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, fila);
        QTRY_COMPARE(elegidos, QStringList{QStringLiteral("IVA 5")});
    }

    // Dates, times and months by touch: a date field opens the finger-sized calendar, whose
    // day picked is the field's date ("Cancelar" leaves it); a time field takes a time
    // written on the keyboard and shows it as the field shows times; a list one may type
    // into opens its list at a touch on its text.
    void fechasHorasYMeses()
    {
        QWidget ventana;
        auto* capas = new QVBoxLayout(&ventana);
        auto* fecha = new QDateEdit(QDate(2026, 3, 2), &ventana);
        fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        fecha->setCalendarPopup(true);
        auto* hora = new QTimeEdit(QTime(13, 0), &ventana);
        hora->setDisplayFormat(QStringLiteral("HH:mm"));
        auto* mes = new QComboBox(&ventana);
        mes->setEditable(true);
        mes->addItems({QStringLiteral("Enero"), QStringLiteral("Febrero")});
        for (QWidget* w : {static_cast<QWidget*>(fecha), static_cast<QWidget*>(hora), static_cast<QWidget*>(mes)})
            capas->addWidget(w);
        TecladoEnPantalla::AdjuntarCajas(&ventana);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));

        QSize tamanoDia, tamanoFlecha;
        for (const bool cancelar : {true, false}) {
            AlAbrirModal<CalendarioTactil>([&](CalendarioTactil* c) {
                auto* dias = c->calendario->findChild<QTableView*>();
                tamanoDia = QSize(dias->columnWidth(3), dias->rowHeight(3));
                tamanoFlecha = c->calendario->findChild<QWidget*>(QStringLiteral("qt_calendar_nextmonth"))->size();
                if (cancelar) {
                    QTest::mouseClick(c->cmdCancelar, Qt::LeftButton);
                    return;
                }
                // The 18th of the month shown.
                for (int f = 0; f < dias->model()->rowCount(); ++f)
                    for (int k = 0; k < dias->model()->columnCount(); ++k) {
                        const QModelIndex i = dias->model()->index(f, k);
                        if (i.data().toString() == QLatin1String("18") && f > 1) {
                            QTest::mouseClick(dias->viewport(), Qt::LeftButton, {}, dias->visualRect(i).center());
                            return;
                        }
                    }
            });
            QTest::mouseClick(fecha, Qt::LeftButton, {}, QPoint(10, fecha->height() / 2));
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QTest::qWait(20);
            QCOMPARE(fecha->date(), cancelar ? QDate(2026, 3, 2) : QDate(2026, 3, 18));
        }
        QVERIFY2(tamanoDia.width() >= 40 && tamanoDia.height() >= 40, qPrintable(QStringLiteral("%1x%2").arg(tamanoDia.width()).arg(tamanoDia.height())));
        QVERIFY(tamanoFlecha.width() >= 40 && tamanoFlecha.height() >= 40);

        int finHora = 0;
        connect(hora, &QTimeEdit::editingFinished, this, [&finHora] { ++finHora; });
        QString aviso;
        for (const QString& escrito : {QStringLiteral("19:30"), QStringLiteral("915"), QStringLiteral("25:99")}) {
            AlAbrirModal<DialogTeclado>([&](DialogTeclado* t) { TeclearEnTeclado(t, escrito); });
            if (escrito == QLatin1String("25:99"))
                AlAbrirModal<QMessageBox>([&aviso](QMessageBox* m) {
                    aviso = m->text();
                    m->accept();
                });
            QTest::mouseClick(hora, Qt::LeftButton, {}, QPoint(10, hora->height() / 2));
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QTest::qWait(20);
        }
        QCOMPARE(hora->time(), QTime(9, 15));
        QCOMPARE(hora->text(), QStringLiteral("09:15"));
        QCOMPARE(finHora, 2);  // the keys' Enter after each time taken
        QCOMPARE(aviso, QStringLiteral("La hora \"25:99\" no es valida: escribala como 13:30"));

        QTest::mouseClick(mes->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(mes->view()->isVisible());
        mes->hidePopup();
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

    // A grid whose screen puts an editor over the cell it edits: a touch that brings the
    // editor up under the finger opens its keys at once, and what they accept lands in it;
    // a touch elsewhere on the row, which moves the editor to the row's editing cell, opens
    // nothing; a touch on the editor already there opens its keys once.
    void editorDeCeldaBajoElDedo()
    {
        TecladoEnPantalla::InstalarEnPrograma();
        QWidget ventana;
        ventana.resize(400, 300);
        auto* capas = new QVBoxLayout(&ventana);
        auto* grilla = new QTableView(&ventana);
        QStandardItemModel modelo(4, 3);
        grilla->setModel(&modelo);
        capas->addWidget(grilla);
        auto* editor = new QLineEdit(grilla);
        editor->hide();
        QObject::connect(grilla, &QAbstractItemView::clicked, editor, [&](const QModelIndex& i) {
            editor->setGeometry(grilla->visualRect(modelo.index(i.row(), 1)).translated(grilla->viewport()->pos()));
            editor->clear();
            editor->show();
        });
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        int abiertos = 0;
        auto vigilar = [&] {
            AlAbrirModal<DialogTeclado>(
                [&](DialogTeclado* t) {
                    ++abiertos;
                    TeclearABEnTeclado(t, false);
                },
                400);
        };
        auto tocar = [&](int fila, int columna) {
            QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {},
                              grilla->visualRect(modelo.index(fila, columna)).center());
        };

        vigilar();
        tocar(1, 1);
        QTRY_COMPARE(abiertos, 1);
        QTRY_COMPARE(editor->text(), QStringLiteral("AB"));

        vigilar();
        tocar(2, 0);
        QTest::qWait(500);
        QCOMPARE(abiertos, 1);
        QVERIFY(editor->isVisible());
        QVERIFY(editor->text().isEmpty());

        vigilar();
        QTest::mouseClick(editor, Qt::LeftButton);
        QTRY_COMPARE(abiertos, 2);
        QTest::qWait(500);
        QCOMPARE(abiertos, 2);
        QCOMPARE(editor->text(), QStringLiteral("AB"));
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

    // The number keypad's box takes from a keyboard only what a number holds: digits, the
    // "," and the "." as typed, the whole number's keypad too (the box it writes into reads
    // them, as typed there); letters and "-" never. The masked key takes every character
    // typed, letters too (a key may hold them). Backspace, Delete, the arrows and Return work.
    void tecladoDeLaClaveSoloSusTeclas_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        for (const char* clase : {"numero", "entero", "oculta"}) {
            const bool oculta = QByteArray(clase) == "oculta";
            QTest::addRow("%s, coma", clase) << clase << "4,5" << "4,5";
            QTest::addRow("%s, punto", clase) << clase << "50.000" << "50.000";
            QTest::addRow("%s, letras", clase) << clase << "a1B-2 x" << (oculta ? "a1B-2 x" : "12");
        }
    }
    void tecladoDeLaClaveSoloSusTeclas()
    {
        QFETCH(QString, clase);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        ClaveTactil d(QStringLiteral("Numero de Personas"), nullptr, clase == QLatin1String("oculta"));
        if (clase == QLatin1String("entero"))
            d.SinDecimales();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClicks(d.txtClave, tecleado);
        QCOMPARE(d.txtClave->text(), queda);
        // The keypad's own keys still type what they show.
        QTest::mouseClick(d.teclado->cmdNum[7], Qt::LeftButton);
        QCOMPARE(d.txtClave->text(), queda + QLatin1Char('7'));
        // Control keys: the last digit erased, the caret moved, the first one deleted.
        QTest::keyClick(d.txtClave, Qt::Key_Backspace);
        QTest::keyClick(d.txtClave, Qt::Key_Home);
        QTest::keyClick(d.txtClave, Qt::Key_Delete);
        QTest::keyClick(d.txtClave, Qt::Key_End);
        QTest::keyClick(d.txtClave, Qt::Key_Left);
        QTest::keyClicks(d.txtClave, QStringLiteral("9"));
        const QString esperado = queda.mid(1).chopped(1) + QLatin1Char('9') + queda.right(1);
        QCOMPARE(d.txtClave->text(), esperado);
        QTest::keyClick(d.txtClave, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        QCOMPARE(d.txtClave->text(), esperado);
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
