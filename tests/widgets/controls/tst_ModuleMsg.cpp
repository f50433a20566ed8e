// The message, number and row-list dialogs as callers use them through ModuleMsg.
#include "DialogoModal.h"
#include "TestRegistry.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/dglNumberBox.h"
#include "widgets/controls/xcKeypadMax.h"
#include "widgets/controls/BotonComando.h"
#include "foundation/Variables.h"
#include "foundation/dglMsgBox.h"
#include "foundation/frmMensaje.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/EnterDeLaCaja.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

class TestModuleMsg : public QObject {
    Q_OBJECT

    static void Teclado(dglNumberBox* d, const QList<BotonComando*>& teclas)
    {
        for (BotonComando* t : teclas)
            QTest::mouseClick(t, Qt::LeftButton);
    }

private slots:
    void initTestCase() { gNombreEstablecimiento = QStringLiteral("La Terraza"); }

    void preguntaDevuelveLaEleccion()
    {
        AlAbrirModal<dglMsgBox>([](dglMsgBox* d) {
            QVERIFY(d->OKButton->isVisible());
            QVERIFY(d->CancelButton->isVisible());
            QVERIFY(!d->cmdAceptar->isVisible());
            QVERIFY(d->imgIcono[0]->isVisible());
            QVERIFY(!d->imgIcono[1]->isVisible());
            QCOMPARE(d->windowTitle(), QStringLiteral("Cierre"));
            QTest::mouseClick(d->OKButton, Qt::LeftButton);
        });
        QVERIFY(ModuleMsg::MsgPregunta(QStringLiteral("¿Cerrar la cuenta?"), QStringLiteral("Cierre")));

        AlAbrirModal<dglMsgBox>([](dglMsgBox* d) { QTest::mouseClick(d->CancelButton, Qt::LeftButton); });
        QVERIFY(!ModuleMsg::MsgPregunta(QStringLiteral("¿Cerrar la cuenta?")));

        // The window's close box answers no; the title is the establishment's name.
        AlAbrirModal<dglMsgBox>([](dglMsgBox* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("La Terraza"));
            d->close();
        });
        QVERIFY(!ModuleMsg::MsgPregunta(QStringLiteral("¿Cerrar la cuenta?"), QString()));
    }

    // Under the program's Return handling, a question's Return presses the answer that
    // shows focused: the default one as the box opens, whether the key lands on it or on
    // the box itself, and the other one once the user moved to it with Tab.
    void preguntaConReturn_data()
    {
        QTest::addColumn<bool>("cerrarPorDefecto");
        QTest::addColumn<QString>("donde");      // "boton" (the focused answer), "caja", "tab"
        QTest::addColumn<QString>("respuesta");  // "Aceptar", "Cerrar" or "ninguna"
        QTest::newRow("aceptar, en el boton") << false << "boton" << "Aceptar";
        QTest::newRow("aceptar, en la caja") << false << "caja" << "Aceptar";
        QTest::newRow("aceptar, tab a cerrar") << false << "tab" << "Cerrar";
        QTest::newRow("cerrar, en el boton") << true << "boton" << "Cerrar";
        QTest::newRow("cerrar, en la caja") << true << "caja" << "Cerrar";
        QTest::newRow("cerrar, tab a aceptar") << true << "tab" << "Aceptar";
    }
    void preguntaConReturn()
    {
        QFETCH(bool, cerrarPorDefecto);
        QFETCH(QString, donde);
        QFETCH(QString, respuesta);
        ui::InstalarEnterDeLaCaja();
        QString pulsada = QStringLiteral("ninguna");
        QString enfocada;
        QObject escucha;  // the box outlives this test: its connections go with this
        AlAbrirModal<dglMsgBox>([&](dglMsgBox* d) {
            for (QPushButton* b : {d->OKButton, d->CancelButton})
                connect(b, &QPushButton::clicked, &escucha, [&pulsada, b] { pulsada = b->text(); });
            QWidget* destino = d->focusWidget();
            if (donde == QLatin1String("caja")) {
                destino = d;
            } else if (donde == QLatin1String("tab")) {
                QTest::keyClick(destino, Qt::Key_Tab);
                destino = d->focusWidget();
            }
            if (auto* b = qobject_cast<QPushButton*>(d->focusWidget()))
                enfocada = b->text();
            QTest::keyClick(destino, Qt::Key_Return);
            QTest::qWait(20);
            if (d->isVisible())
                d->reject();
        });
        const bool si = ModuleMsg::MsgPregunta(QStringLiteral("¿Anular la factura?"), QString(), cerrarPorDefecto);
        const bool aCerrar = cerrarPorDefecto != (donde == QLatin1String("tab"));
        QCOMPARE(enfocada, QString::fromLatin1(aCerrar ? "Cerrar" : "Aceptar"));
        QCOMPARE(pulsada, respuesta);
        QCOMPARE(si, respuesta == QLatin1String("Aceptar"));
        // The default survives for the next showing: its Return on the box still answers.
        AlAbrirModal<dglMsgBox>([](dglMsgBox* d) {
            QTest::keyClick(d, Qt::Key_Return);
            QTest::qWait(20);
            if (d->isVisible())
                d->reject();
        });
        QVERIFY(ModuleMsg::MsgPregunta(QStringLiteral("¿Cerrar la cuenta?")));
    }

    void letraSegunLargoYTipo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("largo");
        QTest::addColumn<double>("puntos");
        QTest::newRow("alerta de 50") << 1 << 50 << 15.75;
        QTest::newRow("alerta de 51") << 1 << 51 << 12.0;
        QTest::newRow("pregunta de 200") << 0 << 200 << 15.75;
    }
    void letraSegunLargoYTipo()
    {
        QFETCH(int, tipo);
        QFETCH(int, largo);
        QFETCH(double, puntos);
        double vista = 0;
        AlAbrirModal<dglMsgBox>([&vista](dglMsgBox* d) {
            vista = d->lblText->font().pointSizeF();
            (d->TipoMsgbox == 0 ? d->CancelButton : d->cmdAceptar)->click();
        });
        const QString texto(largo, QLatin1Char('x'));
        if (tipo == 0)
            ModuleMsg::MsgPregunta(texto);
        else
            ModuleMsg::MsgAlerta(texto);
        QCOMPARE(vista, puntos);
    }

    void alertaUnSoloBoton()
    {
        bool vista = false;
        AlAbrirModal<dglMsgBox>([&vista](dglMsgBox* d) {
            vista = d->cmdAceptar->isVisible() && !d->OKButton->isVisible() && d->imgIcono[1]->isVisible() &&
                    !d->trmClose->isActive();
            QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
        });
        ModuleMsg::MsgAlerta(QStringLiteral("Cantidad no valida"));
        QVERIFY(vista);
        QVERIFY(!dglMsgBox::instance()->seleccion);
    }

    // An alert of several lines (a screen's words before the text the database layer gives
    // for a lost server link, whose address cannot be broken) reads whole: the box is as
    // high and as wide as its text laid out in its label, and on the screen.
    void alertaLargaSeLeeEntera_data()
    {
        // The server layer's text of a lost link, while reading and while saving.
        const auto perdida = [](const QString& direccion, bool guardando) {
            return QStringLiteral("Se perdió la conexión con el servidor de base de datos (%1). ")
                       .arg(direccion) +
                   (guardando
                        ? QStringLiteral("Lo que estaba guardando no quedó guardado; compruebe la red y el "
                                         "servidor y vuelva a intentarlo.")
                        : QStringLiteral("Compruebe la red y el servidor y vuelva a intentarlo."));
        };
        const QString red = QStringLiteral("postgresql://tebrin@servidor:5432/tebrin");
        const QString local = QStringLiteral("postgresql://tebrin@/tebrin?host=/var/run/postgresql");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cuenta, leyendo")
            << QStringLiteral("No se pudo imprimir la cuenta: ") + perdida(red, false);
        QTest::newRow("cuenta, guardando")
            << QStringLiteral("No se pudo imprimir la cuenta: ") + perdida(red, true);
        QTest::newRow("pedido, guardando, carpeta")
            << QStringLiteral("No se pudo grabar el pedido: ") + perdida(local, true);
        QTest::newRow("lineas propias")
            << QStringLiteral("No se pudo completar la operación:\r\nError 3000 (") + perdida(local, true) +
                   QStringLiteral(")\r\nVuelva a intentarlo.");
        QTest::newRow("corta") << QStringLiteral("Cantidad no valida");
    }
    void alertaLargaSeLeeEntera()
    {
        QFETCH(QString, texto);
        QRect etiqueta, necesario, caja, pantalla;
        AlAbrirModal<dglMsgBox>([&](dglMsgBox* d) {
            QLabel* l = d->lblText;
            etiqueta = l->contentsRect();
            // The text laid out in the label's width, from the top (as the label measures it:
            // centring in a taller rectangle only rounds the result).
            const int alineacion = int(l->alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
            necesario = QFontMetrics(l->font()).boundingRect(QRect(0, 0, etiqueta.width(), 100000),
                                                             alineacion | Qt::TextWordWrap, l->text());
            caja = d->geometry();
            pantalla = d->screen()->availableGeometry();
            QVERIFY(l->isVisible());
            QVERIFY(QRect(QPoint(0, 0), d->size()).contains(QRect(l->mapTo(d, QPoint(0, 0)), l->size())));
            QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
        });
        ModuleMsg::MsgAlerta(texto);
        QVERIFY(!dglMsgBox::instance()->isVisible());
        QVERIFY2(necesario.height() <= etiqueta.height() && necesario.width() <= etiqueta.width(),
                 qPrintable(QStringLiteral("the text needs %1 x %2 px, its label has %3 x %4")
                                .arg(necesario.width())
                                .arg(necesario.height())
                                .arg(etiqueta.width())
                                .arg(etiqueta.height())));
        QVERIFY2(pantalla.contains(caja), qPrintable(QStringLiteral("box %1,%2 %3x%4 on a screen of %5x%6")
                                                         .arg(caja.x())
                                                         .arg(caja.y())
                                                         .arg(caja.width())
                                                         .arg(caja.height())
                                                         .arg(pantalla.width())
                                                         .arg(pantalla.height())));
    }

    void informacionSeCierraSolaA800ms()
    {
        QElapsedTimer reloj;
        reloj.start();
        ModuleMsg::MsgInformacion(QStringLiteral("Registro Correcto"));
        const qint64 tardo = reloj.elapsed();
        QVERIFY2(tardo >= 750 && tardo < 3000, qPrintable(QString::number(tardo)));
        QVERIFY(!dglMsgBox::instance()->isVisible());
        QVERIFY(dglMsgBox::instance()->imgIcono[2]->isVisibleTo(dglMsgBox::instance()));
    }

    void numeroConLimite()
    {
        // 10 is accepted with a limit of 10.
        AlAbrirModal<dglNumberBox>([](dglNumberBox* d) {
            QCOMPARE(d->txtCantidad->selectedText(), QStringLiteral("1"));
            QTest::keyClicks(d->txtCantidad, QStringLiteral("10"));
            QTest::keyClick(d->txtCantidad, Qt::Key_Return);
        });
        bool cancelado = true;
        QCOMPARE(ModuleMsg::NumeroBox(QStringLiteral("Cantidad"), QString(), 1, 0, 10, &cancelado), 10.0);
        QVERIFY(!cancelado);

        // 10,5 is refused with the critical message; the dialog stays open.
        QString mensaje;
        QString titulo;
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        bool siguioAbierto = false;
        AlAbrirModal<dglNumberBox>([&](dglNumberBox* d) {
            AlAbrirModal<QMessageBox>([&](QMessageBox* m) {
                mensaje = m->text();
                titulo = m->windowTitle();
                icono = m->icon();
                m->accept();
            });
            QTest::keyClicks(d->txtCantidad, QStringLiteral("10.5"));  // "." becomes ","
            QCOMPARE(d->txtCantidad->text(), QStringLiteral("10,5"));
            QTest::keyClick(d->txtCantidad, Qt::Key_Return);
            siguioAbierto = d->isVisible();
            QTest::keyClick(d->txtCantidad, Qt::Key_Escape);
        });
        const double valor = ModuleMsg::NumeroBox(QStringLiteral("Cantidad"), QString(), 1, 0, 10, &cancelado);
        QCOMPARE(mensaje, QStringLiteral("El numero ingresado no es valido"));
        QCOMPARE(titulo, QStringLiteral("Error"));
        QCOMPARE(icono, QMessageBox::Critical);
        QVERIFY(siguioAbierto);
        // Closed without confirming: the number in the box comes back, marked as cancelled.
        QCOMPARE(valor, 10.5);
        QVERIFY(cancelado);

        // With limit 0 any number is accepted.
        AlAbrirModal<dglNumberBox>([](dglNumberBox* d) {
            QTest::keyClicks(d->txtCantidad, QStringLiteral("2500"));
            QTest::keyClick(d->txtCantidad, Qt::Key_Return);
        });
        QCOMPARE(ModuleMsg::NumeroBox(QStringLiteral("Valor"), QString(), 1, 0, 0, &cancelado), 2500.0);
        QVERIFY(!cancelado);
    }

    void numeroConElTecladoEnPantalla()
    {
        // 3 preselected, then 1, 2 and Enter: 12.
        AlAbrirModal<dglNumberBox>([](dglNumberBox* d) {
            xcKeypadMax* k = d->xcKCantidad;
            Teclado(d, {k->cmdNum[1], k->cmdNum[2], k->cmdSign});
        });
        QCOMPARE(ModuleMsg::NumeroBox(QStringLiteral("Cantidad"), QString(), 3, 0, 0), 12.0);

        // Enter on the preselected value keeps it.
        AlAbrirModal<dglNumberBox>([](dglNumberBox* d) { Teclado(d, {d->xcKCantidad->cmdSign}); });
        bool cancelado = true;
        QCOMPARE(ModuleMsg::NumeroBox(QStringLiteral("Cantidad"), QString(), 3, 0, 0, &cancelado), 3.0);
        QVERIFY(!cancelado);

        // "C" and then the close box: 1, and the caller can tell it was dismissed.
        AlAbrirModal<dglNumberBox>([](dglNumberBox* d) {
            Teclado(d, {d->xcKCantidad->cmdBack});
            QCOMPARE(d->txtCantidad->text(), QString());
            Teclado(d, {d->xcKCantidad->cmdSign});  // no number: nothing happens
            QVERIFY(d->isVisible());
            d->close();
        });
        QCOMPARE(ModuleMsg::NumeroBox(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), 3, 0, 0, &cancelado), 1.0);
        QVERIFY(cancelado);

        // The comma key and decimals; the limit comes rounded to a whole number.
        AlAbrirModal<dglNumberBox>([](dglNumberBox* d) {
            QCOMPARE(d->limite, qint16(2));  // 2.5 rounds to even
            xcKeypadMax* k = d->xcKCantidad;
            Teclado(d, {k->cmdNum[1], k->cmdDot, k->cmdNum[5], k->cmdSign});
        });
        QCOMPARE(ModuleMsg::NumeroBox(QStringLiteral("Cantidad"), QString(), 0, 0, 2.5), 1.5);
    }

    // A whole number (a count of people) is asked without the keypad's ","; a "," typed on a
    // keyboard gets in (refused at Enter, see TestPersonasMesaNueva); the next number with
    // decimals has its "," again.
    void numeroEnteroSinComa()
    {
        bool coma = true;
        AlAbrirModal<dglNumberBox>([&coma](dglNumberBox* d) {
            coma = d->xcKCantidad->cmdDot->isVisible();
            xcKeypadMax* k = d->xcKCantidad;
            Teclado(d, {k->cmdNum[4], k->cmdNum[5], k->cmdSign});
        });
        QCOMPARE(ModuleMsg::NumeroBox(QStringLiteral("Numero de personas"), QString(), 1, 0, 0, nullptr, false), 45.0);
        QVERIFY(!coma);
        AlAbrirModal<dglNumberBox>([&coma](dglNumberBox* d) {
            coma = d->xcKCantidad->cmdDot->isVisible();
            Teclado(d, {d->xcKCantidad->cmdSign});
        });
        ModuleMsg::NumeroBox(QStringLiteral("Cantidad"), QString(), 1, 0, 0);
        QVERIFY(coma);
    }

    void letraNCambiaPuntosPorComas()
    {
        AlAbrirModal<dglNumberBox>([](dglNumberBox* d) {
            d->txtCantidad->setText(QStringLiteral("2.5"));
            QTest::keyClick(d->txtCantidad, Qt::Key_N, Qt::NoModifier);
            QCOMPARE(d->txtCantidad->text(), QStringLiteral("2,5"));
            QTest::keyClick(d->txtCantidad, Qt::Key_A);  // dropped by the number filter
            QCOMPARE(d->txtCantidad->text(), QStringLiteral("2,5"));
            QTest::keyClick(d->txtCantidad, Qt::Key_Return);
        });
        QCOMPARE(ModuleMsg::NumeroBox(QStringLiteral("Cantidad"), QString(), 1, 0, 0), 2.5);
    }

    void mensajeConFilas()
    {
        ado::Recordset rst;
        rst.AppendField(QStringLiteral("Producto"), ado::adVarWChar, 50);
        rst.AppendField(QStringLiteral("Costo"), ado::adDouble);
        rst.Open();
        for (const auto& [nombre, costo] : {std::pair{"Hamburguesa", 0.0}, std::pair{"Limonada", -120.0}}) {
            rst.AddNew();
            rst.Fields(QStringLiteral("Producto")) = QString::fromLatin1(nombre);
            rst.Fields(QStringLiteral("Costo")) = costo;
            rst.Update();
        }
        const QString texto = QStringLiteral(
            "los siguientes productos no tienen un costo consistente, legalice la receta de los productos y los costos "
            "de los insumos que los componen ");
        AlAbrirModal<frmMensaje>([&texto](frmMensaje* f) {
            QCOMPARE(f->lblCaption->text(), texto);
            QCOMPARE(f->lblCaption->font().pointSizeF(), 12.0);
            QCOMPARE(f->windowTitle(), QStringLiteral("La Terraza"));
            QCOMPARE(f->lstFilas->rowCount(), 2);
            QCOMPARE(f->lstFilas->item(1, 0)->text(), QStringLiteral("Limonada"));
            QTest::mouseClick(f->cmdCerrar, Qt::LeftButton);
        });
        ModuleMsg::MostrarFormMensaje(texto, rst, QString());
        QVERIFY(!frmMensaje::instance()->isVisible());
    }
};

TEBRIN_TEST(TestModuleMsg)

// Every message box is at least as wide as its title beside the frame's icon and buttons,
// however short its text: the platform's box with the program's titles (the reversal's
// question, the invoice register's refusal, the attendance count under the program's
// title) and the program's own box under a long establishment name.
class TestCajasTanAnchasComoSuTitulo : public QObject {
    Q_OBJECT

    // The title written bold in the box's font, and a finger-wide button for each of the
    // frame's three title buttons.
    static int AnchoNecesario(const QWidget* caja)
    {
        QFont letra = caja->font();
        letra.setBold(true);
        return QFontMetrics(letra).horizontalAdvance(caja->windowTitle()) + 3 * ui::kLadoTactil;
    }

private slots:
    void initTestCase() { QGuiApplication::setApplicationDisplayName(QStringLiteral("TebrinPOS")); }
    void cleanupTestCase() { QGuiApplication::setApplicationDisplayName(QString()); }

    void cajaDeLaPlataforma_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("botones");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("reversal") << QStringLiteral("Seguro de Reversar este Pago? ") << int(ui::vbYesNo)
                                  << QStringLiteral("    Reversar una Factura Cancelada   ");
        QTest::newRow("invoice register") << QStringLiteral("Registro no realizado") << int(ui::vbExclamation)
                                          << QStringLiteral("Registro de Factura");
        QTest::newRow("program's title") << QStringLiteral(" hay sin confirmar 3") << int(ui::vbOKOnly) << QString();
    }
    void cajaDeLaPlataforma()
    {
        QFETCH(QString, texto);
        QFETCH(int, botones);
        QFETCH(QString, titulo);
        int ancho = -1, necesario = 0;
        QString visto;
        AlAbrirModal<QMessageBox>([&](QMessageBox* m) {
            ancho = m->width();
            necesario = AnchoNecesario(m);
            visto = m->windowTitle();
            m->reject();
        });
        ui::MsgBox(texto, botones, titulo);
        QCOMPARE(visto, titulo.isEmpty() ? QStringLiteral("TebrinPOS") : titulo);
        QVERIFY2(ancho >= necesario, qPrintable(QStringLiteral("%1 px for a title that needs %2").arg(ancho).arg(necesario)));
    }

    void cajaPropia()
    {
        const QString titulo = QStringLiteral("Restaurante y Parrilla La Gran Terraza del Parque Principal - Sede Norte");
        int ancho = -1, necesario = 0;
        AlAbrirModal<dglMsgBox>([&](dglMsgBox* d) {
            ancho = d->width();
            necesario = AnchoNecesario(d);
            d->cmdAceptar->click();
        });
        ModuleMsg::MsgAlerta(QStringLiteral("Sin datos"), titulo);
        QVERIFY2(ancho >= necesario, qPrintable(QStringLiteral("%1 px for a title that needs %2").arg(ancho).arg(necesario)));

        // A short title again: the box is as narrow as its own layout makes it.
        AlAbrirModal<dglMsgBox>([&](dglMsgBox* d) {
            ancho = d->width();
            d->cmdAceptar->click();
        });
        ModuleMsg::MsgAlerta(QStringLiteral("Sin datos"), QStringLiteral("Caja"));
        QVERIFY2(ancho < necesario, qPrintable(QString::number(ancho)));
    }
};

TEBRIN_TEST(TestCajasTanAnchasComoSuTitulo)
#include "tst_ModuleMsg.moc"
