// The owner-drawn button: its layout, its looks under the pointer and when pressed, the
// order of its events, its keys, its saved state, its link and its sounds.
#include "TestRegistry.h"

#include "widgets/controls/SelvikButton.h"
#include "foundation/Utilidades.h"
#include "platform/ui/ColorVB.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The fill matters: a new QPixmap starts with undefined contents. Two calls with equal arguments
// still give pixmaps with different cache keys, which the hover picture test relies on to tell
// them apart.
QPixmap Cuadro(int ancho, int alto, const QColor& color = Qt::darkBlue)
{
    QPixmap pm(ancho, alto);
    pm.fill(color);
    return pm;
}

// Reads the surface the button has drawn for itself rather than the screen, so a colour that was
// set but not yet drawn does not show here.
QColor Pixel(const SelvikButton& b, int x, int y)
{
    return QColor(b.Superficie().pixel(x, y));
}

// Delivers the move straight to the widget and returns once it has been handled, so a test can
// check the result on its next line. The real cursor stays where it is; tests that need it over
// the button place it first.
void Mover(QWidget* w, QPoint p, Qt::MouseButtons botones = Qt::NoButton)
{
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, botones, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

// Each test works on its own button, built by init and destroyed by cleanup, so colours, pictures
// and key state never carry over from one test to the next.
class TestSelvikButton : public QObject {
    Q_OBJECT

private:
    // Owns the button below through Qt's parent and child tree. The plain pointer b is valid only
    // from init until cleanup resets the window.
    std::unique_ptr<QWidget> ventana;
    SelvikButton* b = nullptr;
    QStringList eventos;

    // Logs the button's signals in the order they arrive, so tests can check sequence as well as
    // number. The connections end with the button; calling this twice on the same button would log
    // each signal twice.
    void anotarEventos()
    {
        eventos.clear();
        connect(b, &SelvikButton::Click, this, [this] { eventos << QStringLiteral("Click"); });
        connect(b, &SelvikButton::MouseDown, this, [this] { eventos << QStringLiteral("MouseDown"); });
        connect(b, &SelvikButton::MouseUp, this, [this] { eventos << QStringLiteral("MouseUp"); });
        connect(b, &SelvikButton::MouseIn, this, [this] { eventos << QStringLiteral("MouseIn"); });
        connect(b, &SelvikButton::MouseOut, this, [this] { eventos << QStringLiteral("MouseOut"); });
    }

private slots:
    void init()
    {
        ventana = std::make_unique<QWidget>();
        ventana->resize(400, 300);
        b = new SelvikButton(ventana.get());
        // The tests' coordinates depend on this size: (30, 30) lies inside the 120 x 60 button and
        // (300, 30) well outside it.
        b->setGeometry(20, 20, 120, 60);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        // Connected only after the window is exposed, so signals raised while it was being shown
        // stay out of the log.
        anotarEventos();
    }
    void cleanup()
    {
        ventana.reset();
        // The opener is static and outlives the button. The one set by enlace() refers to a list
        // local to that test, so it is dropped here, where it also goes if the test stops early.
        SelvikButton::setAbridorURL({});
    }

    // The last column names the rule that disposicion() checks for the row. An invalid QSize()
    // means that no picture is set at all.
    void disposicion_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QSize>("imagen");
        QTest::addColumn<QString>("relacion");
        QTest::newRow("sin imagen") << QStringLiteral("Hola") << 1 << QSize() << QStringLiteral("texto-centrado");
        QTest::newRow("imagen sin texto") << QString() << 1 << QSize(16, 16) << QStringLiteral("imagen-centrada");
        // Larger than the 112 x 52 content area, so the centred picture starts at negative
        // offsets: left 4 + (112 - 200) / 2 = -40 and top 4 + (52 - 100) / 2 = -20. It keeps its
        // full size.
        QTest::newRow("imagen mayor que el contenido")
            << QString() << 1 << QSize(200, 100) << QStringLiteral("imagen-centrada");
        QTest::newRow("0 arriba") << QStringLiteral("Hola") << 0 << QSize(16, 16) << QStringLiteral("arriba");
        QTest::newRow("1 izquierda") << QStringLiteral("Hola") << 1 << QSize(16, 16) << QStringLiteral("izquierda");
        QTest::newRow("2 derecha") << QStringLiteral("Hola") << 2 << QSize(16, 16) << QStringLiteral("derecha");
        QTest::newRow("3 abajo") << QStringLiteral("Hola") << 3 << QSize(16, 16) << QStringLiteral("abajo");
    }
    void disposicion()
    {
        QFETCH(QString, caption);
        QFETCH(int, posicion);
        QFETCH(QSize, imagen);
        QFETCH(QString, relacion);
        b->setPictureSize(2);
        b->setPicturePosition(posicion);
        if (imagen.isValid())
            b->setPicture(Cuadro(imagen.width(), imagen.height()));
        b->setCaption(caption);
        // The area inside a margin of 4 pixels on each side: 112 x 52 at (4, 4) for the button
        // that init makes.
        const QRect contenido(4, 4, b->width() - 8, b->height() - 8);
        const QRect img = b->RectanguloImagen();
        const QRect txt = b->RectanguloTexto();
        const int separacion = 4;
        if (relacion == QLatin1String("texto-centrado")) {
            QCOMPARE(txt.center().x(), contenido.center().x());
            // One pixel of slack, because the text height depends on the font and QRect::center()
            // rounds to whole pixels.
            QVERIFY(qAbs(txt.center().y() - contenido.center().y()) <= 1);
        } else if (relacion == QLatin1String("imagen-centrada")) {
            QCOMPARE(img.size(), imagen);
            QCOMPARE(img.left(), contenido.left() + (contenido.width() - imagen.width()) / 2);
            QCOMPARE(img.top(), contenido.top() + (contenido.height() - imagen.height()) / 2);
        } else if (relacion == QLatin1String("arriba")) {
            // Edges are computed as top plus height, since QRect::bottom() and right() fall one
            // pixel short of the true edge and would make the gap look wrong.
            QCOMPARE(txt.top(), img.top() + img.height() + separacion);
            QCOMPARE(img.left(), contenido.left() + (contenido.width() - imagen.width()) / 2);
        } else if (relacion == QLatin1String("izquierda")) {
            QCOMPARE(txt.left(), img.left() + img.width() + separacion);
            // Picture, gap and text are centred as one block. With a text 30 pixels wide the block
            // takes 16 + 4 + 30 = 50, so the picture starts at 4 + (112 - 50) / 2 = 35 and the
            // text at 55.
            QCOMPARE(img.left(), contenido.left() + (contenido.width() - (16 + separacion + txt.width())) / 2);
        } else if (relacion == QLatin1String("derecha")) {
            QCOMPARE(img.left(), txt.left() + txt.width() + separacion);
            QCOMPARE(txt.left(), contenido.left() + (contenido.width() - (16 + separacion + txt.width())) / 2);
        } else {
            QCOMPARE(img.top(), txt.top() + txt.height() + separacion);
        }
    }

    // A position outside 0 to 3 leaves the picture where the last layout put it and centres the
    // text across the content.
    void posicionDesconocidaConservaLaImagen()
    {
        b->setPictureSize(2);
        b->setPicture(Cuadro(16, 16));
        b->setCaption(QStringLiteral("Hola"));
        // Taken after the caption is set, because the caption's width shifts the picture.
        const QRect antes = b->RectanguloImagen();
        b->setPicturePosition(4);
        QCOMPARE(b->RectanguloImagen(), antes);
        QCOMPARE(b->RectanguloTexto().center().x(), QRect(4, 4, b->width() - 8, b->height() - 8).center().x());
    }

    void botonDerechoNoHaceClick()
    {
        b->setCaption(QString());
        // A pressed colour unlike the normal face, so the pixel below would reveal a pressed look
        // if the right button caused one.
        b->setXPColor_Pressed(ui::RGB(10, 200, 10));
        QTest::mousePress(b, Qt::RightButton, {}, QPoint(30, 30));
        QVERIFY(!b->Pressed());
        QCOMPARE(Pixel(*b, 10, 10), ui::ColorVB(0x8000000Fu));
        QTest::mouseRelease(b, Qt::RightButton, {}, QPoint(30, 30));
        QCOMPARE(eventos, (QStringList{QStringLiteral("MouseDown"), QStringLiteral("MouseUp")}));
    }

    // Releasing outside the button ends the pressed look and still reports MouseUp, but gives no
    // Click.
    void presionarYSoltarFuera()
    {
        // Without a caption, no text can cover the pixel sampled at (10, 10).
        b->setCaption(QString());
        b->setXPColor_Pressed(ui::RGB(10, 200, 10));
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(30, 30));
        QVERIFY(b->Pressed());
        QCOMPARE(Pixel(*b, 10, 10), QColor(10, 200, 10));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(300, 30));
        QVERIFY(!b->Pressed());
        QCOMPARE(eventos, (QStringList{QStringLiteral("MouseDown"), QStringLiteral("MouseUp")}));
    }

    void dobleClick()
    {
        // What the window system delivers: press, release, double click, release.
        const QPoint p(30, 30);
        const QPoint g = b->mapToGlobal(p);
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            // The button state an event carries is the one after it happened, so a release reports
            // no button held.
            const bool abajo = tipo != QEvent::MouseButtonRelease;
            QMouseEvent e(tipo, p, g, Qt::LeftButton, abajo ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(b, &e);
        }
        // The double click counts as a full second press, and Click comes before MouseUp each
        // time.
        const QStringList esperado{QStringLiteral("MouseDown"), QStringLiteral("Click"), QStringLiteral("MouseUp"),
                                   QStringLiteral("MouseDown"), QStringLiteral("Click"), QStringLiteral("MouseUp")};
        QCOMPARE(eventos, esperado);
    }

    // A held space key reaches the widget as repeated press and release pairs flagged as
    // auto-repeat. They must neither click again nor end the pressed look; only the real release
    // does that.
    void teclasMantenidas()
    {
        b->setFocus();
        QVERIFY(b->hasFocus());
        QSignalSpy clicks(b, &SelvikButton::Click);
        QKeyEvent espacio(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent repetido(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QKeyEvent sueltaRepetida(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(b, &espacio);
        QVERIFY(b->Pressed());
        QApplication::sendEvent(b, &sueltaRepetida);
        QApplication::sendEvent(b, &repetido);
        QApplication::sendEvent(b, &sueltaRepetida);
        QApplication::sendEvent(b, &repetido);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(b->Pressed());
        QApplication::sendEvent(b, &suelta);
        QVERIFY(!b->Pressed());
        // Enter clicks once and shows no pressed look.
        QTest::keyPress(b, Qt::Key_Return);
        QTest::keyPress(b, Qt::Key_Return, Qt::NoModifier);
        // One click from the whole space hold plus one from the two Return presses, which have no
        // release between them.
        QCOMPARE(clicks.count(), 2);
        QVERIFY(!b->Pressed());
        QTest::keyRelease(b, Qt::Key_Return);
        QTest::keyClick(b, Qt::Key_A);
        QCOMPARE(clicks.count(), 2);
    }

    // The order of the steps matters: the pressed colour depends on whether a hover has already
    // sampled the highlight, so the keyboard press has to come first.
    void coloresXPPorDefecto()
    {
        b->setCaption(QString());
        b->setXPDefaultColors(true);
        // Pressed from the keyboard before any hover: 160, 160, 160.
        b->setFocus();
        QTest::keyPress(b, Qt::Key_Space);
        QCOMPARE(Pixel(*b, 10, 10), QColor(160, 160, 160));
        QTest::keyRelease(b, Qt::Key_Space);
        // A hover lifts the highlight colour (0, 120, 215) by 100, capped at 255.
        QCursor::setPos(b->mapToGlobal(QPoint(30, 30)));
        Mover(b, QPoint(30, 30));
        QVERIFY(b->Hover());
        const QColor resaltado = ui::ColorVB(0x8000000Du);
        // With the highlight above this gives (100, 220, 255), as 215 + 100 passes the cap.
        QCOMPARE(Pixel(*b, 10, 10), QColor(qMin(resaltado.red() + 100, 255), qMin(resaltado.green() + 100, 255),
                                           qMin(resaltado.blue() + 100, 255)));
        QCOMPARE(Pixel(*b, 0, 0), ui::ColorVB(0x8000000Eu));  // the border takes the fore colour
        // Pressed after that hover: the sampled colour + 160, capped.
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(30, 30));
        // The 160 is added to the highlight itself, not to the lifted hover colour: (160, 255,
        // 255) for the same highlight.
        QCOMPARE(Pixel(*b, 10, 10), QColor(qMin(resaltado.red() + 160, 255), qMin(resaltado.green() + 160, 255),
                                           qMin(resaltado.blue() + 160, 255)));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(30, 30));
    }

    void colorDeHoverEnElSiguienteDibujo()
    {
        b->setCaption(QString());
        QCursor::setPos(b->mapToGlobal(QPoint(30, 30)));
        Mover(b, QPoint(30, 30));
        QCOMPARE(eventos, QStringList{QStringLiteral("MouseIn")});
        QCOMPARE(Pixel(*b, 10, 10), ui::ColorVB(0x80000016u));
        // The setter stores the colour without redrawing, so the surface keeps the old one until
        // Refresh().
        b->setXPColor_Hover(ui::RGB(200, 0, 0));
        QCOMPARE(Pixel(*b, 10, 10), ui::ColorVB(0x80000016u));  // not yet
        b->Refresh();
        QCOMPARE(Pixel(*b, 10, 10), QColor(200, 0, 0));
        // A second move does not start a second hover; leaving ends it.
        Mover(b, QPoint(40, 30));
        QEvent salir(QEvent::Leave);
        QApplication::sendEvent(b, &salir);
        QVERIFY(!b->Hover());
        // A single MouseIn despite two moves.
        QCOMPARE(eventos, (QStringList{QStringLiteral("MouseIn"), QStringLiteral("MouseOut")}));
        QCOMPARE(Pixel(*b, 10, 10), ui::ColorVB(0x8000000Fu));
    }

    // During a hover Picture() returns the hover picture, even when that one is null, and the
    // normal picture comes back on leaving.
    void imagenDeHoverVaciaEnUnaInstanciaNueva()
    {
        const QPixmap azul = Cuadro(16, 16);
        b->setPicture(azul);
        QCursor::setPos(b->mapToGlobal(QPoint(30, 30)));
        Mover(b, QPoint(30, 30));
        QVERIFY(b->Picture().isNull());  // the empty hover picture
        QEvent salir(QEvent::Leave);
        QApplication::sendEvent(b, &salir);
        // Copies of a QPixmap share their cache key, so this shows that the very same picture is
        // back, not just one that looks alike.
        QCOMPARE(b->Picture().cacheKey(), azul.cacheKey());
        // A real hover picture is shown during the hover.
        const QPixmap rojo = Cuadro(16, 16, Qt::red);
        b->setPictureHover(rojo);
        Mover(b, QPoint(30, 30));
        QCOMPARE(b->Picture().cacheKey(), rojo.cacheKey());
    }

    void estadoGuardado()
    {
        ui::PropertyBag bolsa;
        bolsa.WriteProperty(QStringLiteral("Caption"), QStringLiteral("Ver"));
        // A missing "Enabled" reads as false, which is why WriteProperties() has to write it even
        // when it is true.
        b->ReadProperties(bolsa);  // no "Enabled": a disabled button
        QVERIFY(!b->isEnabled());
        QSignalSpy clicks(b, &SelvikButton::Click);
        // Qt delivers no mouse input to a disabled widget, so no Click may be counted.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(clicks.count(), 0);
        QVERIFY(b->PictureHover().isNull());

        bolsa.WriteProperty(QStringLiteral("Enabled"), true);
        bolsa.WriteProperty(QStringLiteral("PictureSize"), 2);
        bolsa.WriteProperty(QStringLiteral("PictureWidth"), 20);
        b->ReadProperties(bolsa);
        QVERIFY(b->isEnabled());
        QCOMPARE(b->PictureWidth(), 20);  // PictureSize is not applied again on loading
        ui::PropertyBag guardada;
        b->WriteProperties(guardada);
        QCOMPARE(guardada.ReadProperty(QStringLiteral("Caption")).toString(), QStringLiteral("Ver"));
        QVERIFY(!guardada.Contains(QStringLiteral("XPStyle")));  // equal to its default
        QVERIFY(guardada.Contains(QStringLiteral("Enabled")));   // always written

        // The value set is not kept; version() goes on giving its own text.
        b->setVersion(QStringLiteral("1"));
        QCOMPARE(b->version(), QStringLiteral("121001"));
    }

    // Width and height are each held to at least 10 on their own, leaving the other as asked.
    void tamanoMinimo()
    {
        b->resize(4, 40);
        QCOMPARE(b->size(), QSize(10, 40));
        b->resize(50, 2);
        QCOMPARE(b->size(), QSize(50, 10));
    }

    void enlace()
    {
        QList<QUrl> abiertos;
        // Records the links instead of opening them, so the test starts no browser or mail
        // program.
        SelvikButton::setAbridorURL([&abiertos](const QUrl& u) { abiertos << u; });
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(30, 30));
        QVERIFY(abiertos.isEmpty());
        b->setURL(QStringLiteral("mailto:soporte@tebrin.co"));
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(30, 30));
        b->setURL(QStringLiteral("www.tebrin.co"));
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(abiertos.size(), 2);
        QCOMPARE(abiertos.at(0).scheme(), QStringLiteral("mailto"));
        // QUrl would read an address without a scheme as a bare path with an empty host, so a
        // filled host shows that the button completed it before opening.
        QCOMPARE(abiertos.at(1).host(), QStringLiteral("www.tebrin.co"));
    }

    void sonidosAusentesNoSeOyen()
    {
        QTemporaryDir datos;
        // The application path is shared by the whole program, so it is kept here and put back at
        // the end, before the temporary folder is deleted.
        const QString anterior = Utilidades::RutaAplicacion();
        Utilidades::EstablecerRutaAplicacion(datos.path());
        QVERIFY(!SelvikButton::PlaySoundFile(QStringLiteral("click.wav")));
        QVERIFY(!SelvikButton::PlaySoundFile(QString()));
        QSignalSpy clicks(b, &SelvikButton::Click);
        // A sound that cannot be played must not hold back the click.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(clicks.count(), 1);
        Utilidades::EstablecerRutaAplicacion(anterior);
    }
};

TEBRIN_TEST(TestSelvikButton)
#include "tst_SelvikButton.moc"
