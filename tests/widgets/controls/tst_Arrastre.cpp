// Dragging: controls within their container (clamped or not), a shape through its
// window's events, a window by its surface, the picture-box push button, and child
// widgets pulled out of their parent with magnetic snapping.
#include "TestRegistry.h"

#include "widgets/controls/ClassBotones.h"
#include "widgets/controls/cDragMagnetic.h"
#include "widgets/controls/clsFormDrag.h"
#include "widgets/controls/clsFrameDrag.h"
#include "widgets/controls/clsImageDrag.h"
#include "widgets/controls/clsLabelDrag.h"
#include "widgets/controls/clsPicDrag.h"
#include "widgets/controls/clsShape.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// A mouse event as the window system delivers it (through the application, so event
// filters and propagation to the parent apply).
void Raton(QWidget* w, QEvent::Type tipo, QPoint p, Qt::MouseButton boton = Qt::LeftButton,
           Qt::MouseButtons botones = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // p is in the widget's coordinates. The real cursor moves to the same point, so code that
    // reads QCursor::pos() instead of the event agrees with it, and etiquetaDentroDelContenedor
    // can check where the pointer ended up.
    QCursor::setPos(w->mapToGlobal(p));
    QMouseEvent e(tipo, p, w->mapToGlobal(p), boton, botones, mods);
    // sendEvent() returns once the event has been handled, so a test can check positions right
    // after, and the event can live on the stack.
    QApplication::sendEvent(w, &e);
}
void Presionar(QWidget* w, QPoint p, Qt::MouseButton boton = Qt::LeftButton)
{
    Raton(w, QEvent::MouseButtonPress, p, boton, boton);
}
void Mover(QWidget* w, QPoint p, Qt::MouseButtons botones = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
{
    // In Qt a move has no button that caused it; the ones held go in botones. The default says
    // left is held even when no press came before.
    Raton(w, QEvent::MouseMove, p, Qt::NoButton, botones, mods);
}
void Soltar(QWidget* w, QPoint p, Qt::MouseButton boton = Qt::LeftButton)
{
    Raton(w, QEvent::MouseButtonRelease, p, boton, Qt::NoButton);
}

}  // namespace

// Each test makes its own drag object around the widgets that init() builds. Being a local, it is
// gone before cleanup() destroys the window.
class TestArrastre : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> ventana;
    // The frame and the label belong to ventana through the parent chain. These plain pointers are
    // valid from init() to cleanup() and must not be deleted by a test.
    QFrame* contenedor = nullptr;
    QLabel* etiqueta = nullptr;

private slots:
    void init()
    {
        ventana = std::make_unique<QWidget>();
        ventana->setGeometry(100, 100, 600, 400);
        contenedor = new QFrame(ventana.get());
        // The expected positions below are worked out from these sizes: container 300 x 200, label
        // 80 x 30 at (50, 40).
        contenedor->setGeometry(20, 20, 300, 200);
        etiqueta = new QLabel(QStringLiteral("Mesa 4"), contenedor);
        etiqueta->setGeometry(50, 40, 80, 30);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
    }
    void cleanup() { ventana.reset(); }

    void arrastreSinLimite()
    {
        clsLabelDrag arrastre;
        arrastre.Class_Init(etiqueta);
        // A move with no press and a right-button press do nothing.
        Mover(etiqueta, QPoint(60, 10));
        Presionar(etiqueta, QPoint(10, 10), Qt::RightButton);
        Mover(etiqueta, QPoint(60, 10), Qt::RightButton);
        QCOMPARE(etiqueta->pos(), QPoint(50, 40));
        Soltar(etiqueta, QPoint(60, 10), Qt::RightButton);
        // The grabbed point follows the pointer, beyond the container's edge too.
        Presionar(etiqueta, QPoint(10, 10));
        QVERIFY(arrastre.Dragging());
        Mover(etiqueta, QPoint(30, 15));
        // The label moves by the pointer less the grabbed point: (30, 15) - (10, 10) = (20, 5), so
        // (50, 40) becomes (70, 45).
        QCOMPARE(etiqueta->pos(), QPoint(70, 45));
        Mover(etiqueta, QPoint(300, 10));
        // The next point is relative to where the label now stands: 70 + 300 - 10 = 360, past the
        // container's width of 300 and allowed because no limit is set.
        QCOMPARE(etiqueta->pos(), QPoint(360, 45));
        Soltar(etiqueta, QPoint(10, 10));
        QVERIFY(!arrastre.Dragging());
        QCOMPARE(etiqueta->pos(), QPoint(360, 45));
    }

    void etiquetaDentroDelContenedor_data()
    {
        QTest::addColumn<QPoint>("destino");   // where the pointer goes, in the container
        QTest::addColumn<QPoint>("esperado");  // where the label ends
        // The label (80 x 30) is grabbed at (10, 29); the container is 300 x 200.
        QTest::newRow("fuera a la derecha") << QPoint(500, 60) << QPoint(300 - 80, 31);
        // A pointer held at the left edge, x = 0, would still leave the label at 0 - 10 = -10, so
        // confining the pointer is not enough and the label itself has to be clamped.
        QTest::newRow("fuera abajo a la izquierda") << QPoint(-50, 400) << QPoint(0, 200 - 30);
        QTest::newRow("dentro") << QPoint(100, 100) << QPoint(90, 71);
    }
    void etiquetaDentroDelContenedor()
    {
        QFETCH(QPoint, destino);
        QFETCH(QPoint, esperado);
        clsLabelDrag arrastre;
        arrastre.Class_Init(etiqueta);
        arrastre.setLimitarArea(true);
        Presionar(etiqueta, QPoint(10, 29));
        // destino is in the container's coordinates and Mover wants the label's, hence the
        // subtraction. It is worked out again for the release because the label has moved by then.
        Mover(etiqueta, destino - etiqueta->pos());
        // During the drag the pointer cannot leave the container's client area.
        QVERIFY(contenedor->rect().contains(contenedor->mapFromGlobal(QCursor::pos())));
        Soltar(etiqueta, destino - etiqueta->pos());
        QCOMPARE(etiqueta->pos(), esperado);
        QVERIFY(contenedor->rect().contains(etiqueta->geometry()));
    }

    void controlMasAnchoQueElContenedor()
    {
        auto* marco = new QGroupBox(QStringLiteral("Ancho"), contenedor);
        marco->setGeometry(10, 10, 400, 50);
        marco->show();
        clsFrameDrag arrastre;
        arrastre.Class_Init(marco);
        arrastre.setLimitarArea(true);
        Presionar(marco, QPoint(5, 5));
        Mover(marco, QPoint(25, 5));
        Soltar(marco, QPoint(25, 5));
        // A control wider than its container cannot keep both edges inside. The right edge wins:
        // 300 - 400 = -100.
        QCOMPARE(marco->x() + marco->width(), 300);
        QVERIFY(marco->x() < 0);
    }

    void segundaVinculacionSeIgnora()
    {
        auto* otra = new QLabel(QStringLiteral("Otra"), contenedor);
        otra->setGeometry(200, 100, 40, 20);
        otra->show();
        clsPicDrag arrastre;
        arrastre.Class_Init(etiqueta);
        // The class stays bound to its first control. The call raises nothing, but dragging otra
        // has no effect.
        arrastre.Class_Init(otra);
        Presionar(otra, QPoint(5, 5));
        Mover(otra, QPoint(25, 5));
        Soltar(otra, QPoint(25, 5));
        QCOMPARE(otra->pos(), QPoint(200, 100));
        // The same gesture with a class bound to otra moves it by 20, from 200 to 220, which shows
        // that the failed drag above came from the binding and not from the events.
        clsImageDrag imagen;
        imagen.Class_Init(otra);
        Presionar(otra, QPoint(5, 5));
        Mover(otra, QPoint(25, 5));
        Soltar(otra, QPoint(25, 5));
        QCOMPARE(otra->pos(), QPoint(220, 100));
    }

    void figuraPorLosEventosDeSuVentana_data()
    {
        QTest::addColumn<QPoint>("presion");  // in the window
        QTest::addColumn<bool>("arrastra");
        // The shape stands at (400, 50), 60 x 40.
        QTest::newRow("dentro") << QPoint(420, 60) << true;
        // The right and bottom edges count as inside: 400 + 60 = 460 still grabs and 461 does not;
        // likewise 50 + 40 = 90 and 91. QRect::contains() would already stop at 459 and 89.
        QTest::newRow("borde derecho") << QPoint(460, 60) << true;
        QTest::newRow("borde inferior") << QPoint(420, 90) << true;
        QTest::newRow("un pixel a la derecha") << QPoint(461, 60) << false;
        QTest::newRow("un pixel abajo") << QPoint(420, 91) << false;
    }
    void figuraPorLosEventosDeSuVentana()
    {
        QFETCH(QPoint, presion);
        QFETCH(bool, arrastra);
        auto* figura = new QFrame(ventana.get());
        figura->setFrameShape(QFrame::Box);
        figura->setAttribute(Qt::WA_TransparentForMouseEvents);
        figura->setGeometry(400, 50, 60, 40);
        figura->show();
        clsShape arrastre;
        // The figure takes no mouse events, so the class is given the window to listen to and the
        // figure to move, and decides from the pressed point whether the figure was hit.
        arrastre.Class_Init(ventana.get(), figura);
        arrastre.setLimitarArea(true);
        Presionar(ventana.get(), presion);
        QCOMPARE(arrastre.Dragging(), arrastra);
        Mover(ventana.get(), presion + QPoint(30, 20));
        QCOMPARE(figura->pos(), arrastra ? QPoint(430, 70) : QPoint(400, 50));
        // Dropped partly outside the window: put back inside.
        Mover(ventana.get(), presion + QPoint(300, 20));
        Soltar(ventana.get(), presion + QPoint(300, 20));
        QVERIFY(!arrastre.Dragging());
        // The last move would put the figure at x = 400 + 300 = 700, outside the 600 pixel window.
        // The drop brings it back to 540.
        if (arrastra)
            QCOMPARE(figura->x(), 600 - 60);
    }

    void ventanaPorSuSuperficie()
    {
        clsFormDrag arrastre;
        arrastre.Class_Init(ventana.get());
        const QPoint antes = ventana->pos();
        Presionar(ventana.get(), QPoint(500, 300));
        Mover(ventana.get(), QPoint(540, 330));
        QCOMPARE(ventana->pos(), antes + QPoint(40, 30));
        Soltar(ventana.get(), QPoint(540, 330));
        // This move still reports the left button as held, yet the window stays: the release ends
        // the drag, whatever the later events say about buttons.
        Mover(ventana.get(), QPoint(560, 330));
        QCOMPARE(ventana->pos(), antes + QPoint(40, 30));
    }

    void botonDeImagen()
    {
        QPixmap fondo(600, 400);
        fondo.fill(QColor(20, 60, 90));
        QPalette paleta = ventana->palette();
        // The window's background becomes a picture of one known colour, so a pixel of the
        // button's face tells whether the background shows through.
        paleta.setBrush(QPalette::Window, QBrush(fondo));
        ventana->setPalette(paleta);
        auto* caja = new QLabel(ventana.get());
        caja->setGeometry(400, 250, 120, 40);
        caja->show();
        ClassBotones boton;
        // The last two colours are the ones checked below at pixel (0, 0): grey for the frame
        // while up and red while pressed.
        boton.Init(caja, QStringLiteral("Entrar"), ui::RGB(255, 255, 255), 10, ui::RGB(255, 255, 0),
                   ui::RGB(200, 200, 200), ui::RGB(255, 0, 0));
        // A second Init with another box leaves the class on the first.
        auto* otra = new QLabel(ventana.get());
        boton.Init(otra, QStringLiteral("Otra"), 0, 8, 0, 0, 0);
        QCOMPARE(boton.PictureBox(), caja);

        QImage arriba = caja->grab().toImage();
        QCOMPARE(arriba.pixelColor(0, 0), QColor(200, 200, 200));   // the up frame
        QCOMPARE(arriba.pixelColor(3, 3), QColor(20, 60, 90));      // the window's picture beneath
        Presionar(caja, QPoint(10, 10));
        QVERIFY(boton.Abajo());
        // Pressing shifts the whole box by 24 x 12 twips, converted to pixels here, and releasing
        // puts it back exactly where it was.
        QCOMPARE(caja->pos(), QPoint(400, 250) + ui::PointTw(24, 12));
        QCOMPARE(caja->grab().toImage().pixelColor(0, 0), QColor(255, 0, 0));
        Soltar(caja, QPoint(10, 10));
        QCOMPARE(caja->pos(), QPoint(400, 250));
        QCOMPARE(caja->grab().toImage().pixelColor(0, 0), QColor(200, 200, 200));

        // A caption wider than the box starts left of it.
        ClassBotones ancho;
        auto* chica = new QLabel(ventana.get());
        chica->setGeometry(10, 300, 20, 20);
        ancho.Init(chica, QStringLiteral("Un texto mucho más ancho"), 0, 10, 0, 0, 0);
        QVERIFY(ancho.PosicionTexto().x() < 0);
    }

    void zonaDeCabecera()
    {
        auto* hijo = new QFrame(ventana.get());
        hijo->setGeometry(350, 200, 100, 80);
        hijo->show();
        cDragMagnetic iman;
        // The header area is 20 x 10 from the corner, edges included. A press at x = 21 or at y =
        // 11 is outside it, and one at (20, 10) starts the drag.
        QVERIFY(iman.AddControl(hijo, QStringLiteral("7"), 20, 10));
        Presionar(hijo, QPoint(21, 5));
        QVERIFY(!iman.Dragging());
        Soltar(hijo, QPoint(21, 5));
        Presionar(hijo, QPoint(20, 11));
        QVERIFY(!iman.Dragging());
        Soltar(hijo, QPoint(20, 11));
        Presionar(hijo, QPoint(20, 10));
        QVERIFY(iman.Dragging());
        // During the drag the widget is a top-level window; the release makes it a child of its
        // old parent again.
        QVERIFY(hijo->isWindow());
        Soltar(hijo, QPoint(20, 10));
        QVERIFY(!iman.Dragging());
        QCOMPARE(hijo->parentWidget(), ventana.get());
        // Registered twice: the engine refuses it.
        hook::MessageHook::Reporter anterior =
            hook::MessageHook::setReporter([](const QString&, const QString&) {});
        QVERIFY(!iman.AddControl(hijo, QString(), 0, 0));
        hook::MessageHook::setReporter(anterior);
        // A vData that is not a number raises, after the widget is registered.
        auto* otro = new QFrame(ventana.get());
        QVERIFY_THROWS_EXCEPTION(vb::Error, iman.AddControl(otro, QStringLiteral("abc"), 5, 5));
        // The header size is already stored when the error is raised, so a failed AddControl does
        // not leave the widget as it was.
        QCOMPARE(otro->property("HeaderW").toInt(), 5);
    }

    void arrastreMagnetico()
    {
        auto* a = new QFrame(ventana.get());
        a->setGeometry(100, 100, 80, 60);
        auto* b = new QFrame(ventana.get());
        b->setGeometry(300, 250, 80, 60);
        a->show();
        b->show();
        cDragMagnetic iman;
        // With the parent's edges out of play, only b can attract a, so any snap comes from b.
        iman.MagneticParent = false;
        // A header of 0 x 0 makes the whole widget a handle: the press at (10, 10) below starts
        // the drag.
        QVERIFY(iman.AddControl(a, QString(), 0, 0));
        QVERIFY(iman.AddControl(b, QStringLiteral("2"), 0, 0));
        QList<QPoint> posiciones;
        QStringList datos;
        connect(&iman, &cDragMagnetic::Dragin, this, [&](QWidget*, const QString& d, double x, double y) {
            posiciones << QPoint(int(x), int(y));
            datos << d;
        });
        QSignalSpy fin(&iman, &cDragMagnetic::EndDrag);
        // While dragged, a is a window and its pos() is on the screen, but Dragin and EndDrag give
        // positions within the parent window. P converts between the two.
        const QPoint P = ventana->mapToGlobal(QPoint(0, 0));
        Presionar(a, QPoint(10, 10));
        QVERIFY(a->isWindow());
        QCOMPARE(a->pos(), P + QPoint(100, 100));
        // Inside the dead zone: nothing moves.
        Mover(a, QPoint(15, 14));
        QVERIFY(posiciones.isEmpty());
        // Right edge 9 pixels from b's left edge: it snaps (each move is handled twice).
        Mover(a, a->mapFromGlobal(P + QPoint(300 - 9 - 80 + 10, 150)));
        QCOMPARE(posiciones.size(), 2);
        // Without the snap, a would stand at x = 211 with its right edge at 291. The two widgets
        // share no rows, a from 140 to 200 and b from 250 to 310, and it snaps all the same.
        QCOMPARE(posiciones.at(0), QPoint(300 - 80, 140));
        QCOMPARE(posiciones.at(1), posiciones.at(0));
        QCOMPARE(datos.at(0), QStringLiteral("0"));
        // 10 pixels away it does not.
        posiciones.clear();
        Mover(a, a->mapFromGlobal(P + QPoint(300 - 10 - 80 + 10, 150)));
        QCOMPARE(posiciones.value(0), QPoint(300 - 10 - 80, 140));
        // With Shift held the window stays.
        posiciones.clear();
        Mover(a, a->mapFromGlobal(P + QPoint(100, 300)), Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(posiciones.isEmpty());
        // Released: a child again, opaque, where it was dropped.
        Soltar(a, a->mapFromGlobal(P + QPoint(300 - 10 - 80 + 10, 150)));
        QCOMPARE(a->parentWidget(), ventana.get());
        QVERIFY(!a->isWindow());
        QCOMPARE(a->windowOpacity(), 1.0);
        QCOMPARE(a->pos(), QPoint(300 - 10 - 80, 140));
        // A move is reported twice, but the end of the drag just once.
        QCOMPARE(fin.count(), 1);
        QCOMPARE(fin.at(0).at(2).toDouble(), 300.0 - 10 - 80);
        QCOMPARE(fin.at(0).at(3).toDouble(), 140.0);
    }

    void soloAreaDeTrabajo()
    {
        auto* a = new QFrame(ventana.get());
        a->setGeometry(100, 100, 80, 60);
        a->show();
        cDragMagnetic iman;
        iman.OnlyWorkArea = true;
        QVERIFY(iman.AddControl(a, QString(), 0, 0));
        QList<QPoint> posiciones;
        connect(&iman, &cDragMagnetic::Dragin, this,
                [&](QWidget*, const QString&, double x, double y) { posiciones << QPoint(int(x), int(y)); });
        const QPoint P = ventana->mapToGlobal(QPoint(0, 0));
        Presionar(a, QPoint(10, 10));
        Mover(a, a->mapFromGlobal(P + QPoint(-40, 50)));
        // The pointer less the grab gives (-50, 40), and x is raised to 0. last() is used because
        // a move can add more than one position.
        QCOMPARE(posiciones.last(), QPoint(0, 40));
        Mover(a, a->mapFromGlobal(P + QPoint(700, 500)));
        // The pointer asks for (690, 490), and the far corner allows 600 - 80 = 520 and 400 - 60 =
        // 340. The release from the same point keeps that limit.
        QCOMPARE(posiciones.last(), QPoint(600 - 80, 400 - 60));
        Soltar(a, a->mapFromGlobal(P + QPoint(700, 500)));
        QCOMPARE(a->pos(), QPoint(600 - 80, 400 - 60));
    }
};

TEBRIN_TEST(TestArrastre)
#include "tst_Arrastre.moc"
