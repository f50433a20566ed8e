// The collapsible panel: collapsing to its header and opening again, the toggle and its
// event, the header's gradient and the properties' limits.
#include "TestRegistry.h"

#include "widgets/controls/ControlPanelXP.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

// Exercises one open panel per test, built afresh by init inside a shown window and destroyed by
// cleanup. State changes go in either through a real click on the toggle picture or through the
// setters, and come out as the panel's height, its flag, the Expand event or pixels grabbed from
// its painting. Heights are set and stored in twips but checked in pixels, 15 twips to the pixel,
// so the closed 390 twips are 26 px. The remaining tests cover the brightness limits, colour
// arithmetic, text position and the property bag.
class TestControlPanelXP : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> ventana;
    // Owned by ventana as its child, so it must not be deleted here, and it dangles from cleanup
    // until the next init.
    ControlPanelXP* panel = nullptr;

    void clickToggle()
    {
        QTest::mouseClick(panel->Picture1, Qt::LeftButton, {}, QPoint(6, 6));
    }

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees the state
    // left by another.
    void init()
    {
        ventana = std::make_unique<QWidget>();
        ventana->resize(500, 400);
        panel = new ControlPanelXP(ventana.get());
        panel->setCaption(QStringLiteral("Datos del cliente"));
        // Laid out before the first showing: the height given is the open height.
        panel->setGeometry(ui::RectTw(150, 150, 4500, 2400));
        auto* dentro = new QLabel(QStringLiteral("Nombre"), panel);
        dentro->move(10, 40);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
    }
    void cleanup() { ventana.reset(); }

    void seCierraA390TwipsYSeAbre()
    {
        QCOMPARE(panel->SizeHeight(), 2400.0);
        QCOMPARE(panel->height(), ui::Px(2400));
        QList<bool> expand;
        // The event passes its flag by reference; this handler only records it, which leaves the
        // panel's new state as it is.
        connect(panel, &ControlPanelXP::Expand, this, [&expand](bool& abierto) { expand << abierto; });
        clickToggle();
        QCOMPARE(panel->height(), ui::Px(390));
        QCOMPARE(panel->height(), 26);
        QVERIFY(!panel->PanelOpen());
        QCOMPARE(expand.count(), 1);
        QCOMPARE(expand.at(0), false);
        // Equal cache keys mean both pixmaps share the same data, so this tells which of the two
        // toggle pictures is showing without comparing pixels.
        QCOMPARE(panel->Picture1->pixmap().cacheKey(), panel->Image3.cacheKey());
        // A screen cannot stretch a closed panel; SizeHeight keeps the open height.
        panel->resize(panel->width(), 300);
        QCOMPARE(panel->height(), 26);
        QCOMPARE(panel->SizeHeight(), 2400.0);
        clickToggle();
        QCOMPARE(panel->height(), ui::Px(2400));
        QVERIFY(panel->PanelOpen());
        QCOMPARE(expand.at(1), true);
        QCOMPARE(panel->Picture1->pixmap().cacheKey(), panel->Image2.cacheKey());
        // The host sets the height at run time through SizeHeight (halves to even).
        panel->setSizeHeight(1500.5);
        // A half goes to the even neighbour, so 1500.5 becomes 1500 and not 1501, which is 100 px.
        QCOMPARE(panel->SizeHeight(), 1500.0);
        QCOMPARE(panel->height(), ui::Px(1500));
        panel->setPanelOpen(false);
        QCOMPARE(panel->height(), 26);
        QCOMPARE(expand.count(), 2);  // only the toggle raises Expand
    }

    // The handler writes true back through the reference: the flag ends up open, but the height
    // stays at the closed 26 px because the panel does not resize again after the event.
    void expandCambiaLaBanderaSinRedimensionar()
    {
        connect(panel, &ControlPanelXP::Expand, this, [](bool& abierto) { abierto = true; });
        clickToggle();
        QVERIFY(panel->PanelOpen());
        QCOMPARE(panel->height(), 26);
    }

    // Without the toggle the user cannot fold the panel, yet setPanelOpen still closes and opens
    // it from code.
    void sinToggle()
    {
        panel->setCanExpand(false);
        QVERIFY(panel->Picture1->isHidden());
        panel->setPanelOpen(false);
        QCOMPARE(panel->height(), 26);
        panel->setPanelOpen(true);
        QCOMPARE(panel->height(), ui::Px(2400));
    }

    // The sign is dropped and the result is capped at 10: -3 gives 3, and -25 becomes 25 and then
    // 10.
    void brillo_data()
    {
        QTest::addColumn<int>("dado");
        QTest::addColumn<int>("guardado");
        QTest::newRow("25") << 25 << 10;
        QTest::newRow("-3") << -3 << 3;
        QTest::newRow("-25") << -25 << 10;
        QTest::newRow("7") << 7 << 7;
    }
    void brillo()
    {
        QFETCH(int, dado);
        QFETCH(int, guardado);
        panel->setBrightness(dado);
        QCOMPARE(int(panel->Brightness()), guardado);
    }

    // The expected colours fit adding brillo x (40 - fila) to each channel, capped at 255. For
    // brillo 4, row 1 adds 4 x 39 = 156, so 40, 90, 160 give 196, 246 and 316 cut to 255; row 23
    // adds 4 x 17 = 68. Brightness 0 adds nothing, and white is already at the cap.
    void cabecera_data()
    {
        QTest::addColumn<quint32>("cabecera");
        QTest::addColumn<int>("brillo");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QColor>("color");
        QTest::newRow("brillo 0: plana") << ui::RGB(40, 90, 160) << 0 << 3 << QColor(40, 90, 160);
        QTest::newRow("brillo 0: plana abajo") << ui::RGB(40, 90, 160) << 0 << 20 << QColor(40, 90, 160);
        QTest::newRow("brillo 4, fila 1") << ui::RGB(40, 90, 160) << 4 << 1 << QColor(196, 246, 255);
        QTest::newRow("brillo 4, fila 23") << ui::RGB(40, 90, 160) << 4 << 23 << QColor(108, 158, 228);
        QTest::newRow("blanca") << ui::RGB(255, 255, 255) << 10 << 12 << QColor(255, 255, 255);
    }
    void cabecera()
    {
        QFETCH(quint32, cabecera);
        QFETCH(int, brillo);
        QFETCH(int, fila);
        QFETCH(QColor, color);
        // The caption is emptied so that no letter can cover the pixel sampled.
        panel->setCaption(QString());
        panel->setHeaderColor(cabecera);
        panel->setBrightness(brillo);
        // Image coordinates equal widget coordinates only at a device pixel ratio of 1, which the
        // row and column below rely on.
        const QImage imagen = panel->grab().toImage();
        QCOMPARE(imagen.pixelColor(panel->width() / 2, fila), color);
    }

    // The shadow darkens the back colour by 150, 100 and 50 on rows 24, 25 and 26; from 200 that
    // leaves 50, 100 and 150. Row 60 lies well below it and keeps the plain colour.
    void sombraBajoLaCabecera()
    {
        panel->setBackColor(ui::RGB(200, 200, 200));
        const QImage imagen = panel->grab().toImage();
        QCOMPARE(imagen.pixelColor(40, 24), QColor(50, 50, 50));
        QCOMPARE(imagen.pixelColor(40, 25), QColor(100, 100, 100));
        QCOMPARE(imagen.pixelColor(40, 26), QColor(150, 150, 150));
        QCOMPARE(imagen.pixelColor(40, 60), QColor(200, 200, 200));
    }

    // The amount is added to each channel and held within 0 to 255, so 40 - 50 gives 0 and 240 +
    // 50 gives 255. A system colour is first resolved to its real one: here 240 per channel, less
    // 150, is 90.
    void ajustarColor_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<int>("cantidad");
        QTest::addColumn<quint32>("resultado");
        QTest::newRow("oscurecer") << ui::RGB(100, 40, 200) << -50 << ui::RGB(50, 0, 150);
        QTest::newRow("aclarar") << ui::RGB(100, 240, 200) << 50 << ui::RGB(150, 255, 250);
        QTest::newRow("color del sistema") << 0x8000000Fu << -150 << ui::RGB(90, 90, 90);
    }
    void ajustarColor()
    {
        QFETCH(quint32, color);
        QFETCH(int, cantidad);
        QFETCH(quint32, resultado);
        QCOMPARE(ControlPanelXP::AjustarColor(color, cantidad), resultado);
    }

    void posicionDelTexto()
    {
        QCOMPARE(panel->PosicionTexto(), QPoint(8, 6));
        QPixmap icono(16, 16);
        icono.fill(Qt::red);
        panel->setIcon(icono);
        // The 16 px icon pushes the text right by 18 px, from 8 to 26, and leaves its height
        // alone.
        QCOMPARE(panel->PosicionTexto(), QPoint(26, 6));
        const QImage imagen = panel->grab().toImage();
        QCOMPARE(imagen.pixelColor(10, 10), QColor(Qt::red));
    }

    void estadoGuardado()
    {
        ui::PropertyBag bolsa;
        panel->setBrightness(7);
        panel->WriteProperties(bolsa);
        QCOMPARE(bolsa.ReadProperty(QStringLiteral("Height")).toInt(), 2400);
        QCOMPARE(bolsa.ReadProperty(QStringLiteral("Brightness")).toInt(), 7);
        // The panel is still open here, and that state leaves no entry in the bag.
        QVERIFY(!bolsa.Contains(QStringLiteral("PanelOpen")));
        // Declared after the window's own panel and destroyed at the end of this function, before
        // cleanup deletes the parent, so it is never deleted twice.
        ControlPanelXP otro(ventana.get());
        otro.ReadProperties(bolsa);
        QCOMPARE(otro.SizeHeight(), 2400.0);
        QCOMPARE(otro.Caption(), QStringLiteral("Datos del cliente"));
        // A child added to a window already visible stays hidden until shown, so the height is
        // checked after the properties are read and the first showing is done.
        otro.show();
        QCOMPARE(otro.height(), ui::Px(2400));
    }
};

TEBRIN_TEST(TestControlPanelXP)
#include "tst_ControlPanelXP.moc"
