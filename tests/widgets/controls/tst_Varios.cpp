// The clock, the notice strip and the background painter.
#include "TestRegistry.h"
#include "widgets/controls/CltAviso.h"
#include "widgets/controls/CtlReloj.h"
#include "widgets/controls/clasBackGround.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Checks three controls by calling their public members and then reading the child widgets,
// signals and pixels those calls should have changed. Each test builds its own objects on the
// stack, so the tests share no state and can run in any order. What depends on a timer is awaited
// with macros that keep the event loop running. The fitting rule is first checked as arithmetic on
// sizes, and the painting test then looks for the same rectangle in a real picture.
class TestVarios : public QObject {
    Q_OBJECT
private slots:
    void relojMarcaLaHora()
    {
        CtlReloj r;
        QCOMPARE(r.Caption(), QStringLiteral("Hora actual"));
        QVERIFY(r.estado());
        QTRY_VERIFY_WITH_TIMEOUT(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(r.Caption()).hasMatch(),
                                 2500);
        const QTime hora = QTime::fromString(r.Caption(), QStringLiteral("HH:mm:ss"));
        // The second half covers midnight: a caption of 23:59:59 compared at 00:00:00 is 86399
        // seconds apart, and 86398 is a whole day less the two seconds allowed.
        QVERIFY(qAbs(hora.secsTo(QTime::currentTime())) <= 2 || qAbs(hora.secsTo(QTime::currentTime())) >= 86398);

        r.CambiarEstado();
        QVERIFY(!r.estado());
        r.TxtHora->setText(QStringLiteral("detenido"));
        // Longer than a second, so a clock still running would have replaced the text.
        QTest::qWait(1200);
        QCOMPARE(r.Caption(), QStringLiteral("detenido"));
        r.CambiarEstado();
        QVERIFY(r.estado());
        QTRY_VERIFY_WITH_TIMEOUT(r.Caption() != QStringLiteral("detenido"), 2500);
    }

    void relojClicYPropiedades()
    {
        QWidget pantalla;
        // Declared after its parent, so it is destroyed first and the parent never tries to delete
        // a stack object.
        CtlReloj r(&pantalla);
        pantalla.show();
        QSignalSpy clics(&r, &CtlReloj::ClickPersonal);
        QTest::mouseClick(r.TxtHora, Qt::LeftButton);
        QCOMPARE(clics.count(), 1);
        // The low byte of the number is red, while a style sheet writes red first: 0x0000FF
        // becomes #ff0000.
        r.setColor(0x0000FFu);
        QVERIFY(r.PropiedadesCambiadas());
        QVERIFY(r.TxtHora->styleSheet().contains(QStringLiteral("#ff0000")));
        r.CambiarEstado();
        ui::PropertyBag bolsa;
        r.WriteProperties(bolsa);
        // The fallback passed is true, so a false answer can only come from a stored value.
        QCOMPARE(bolsa.ReadProperty(QStringLiteral("Estado"), true).toBool(), false);
        QVERIFY(bolsa.Contains(QStringLiteral("fColor")));
        // Loading reads only the run state, and does not start the clock.
        CtlReloj otro;
        // Stops the timer before loading, so the last check can tell that reading a true state did
        // not start it again.
        otro.CambiarEstado();
        otro.ReadProperties(bolsa);
        QVERIFY(!otro.estado());
        // An empty bag gives the run state its default, true.
        otro.ReadProperties(ui::PropertyBag());
        QVERIFY(otro.estado());
        QVERIFY(!otro.Timer1->isActive());
    }

    void avisoTextoAlMostrarseYAltoFijo()
    {
        QWidget pantalla;
        pantalla.resize(600, 300);
        CltAviso a(&pantalla);
        a.setCaption(QStringLiteral("Seleccione los productos de la mesa  Mesa 4 y luego seleccione la mesa destino"));
        // At 15 twips to the pixel, 720 twips are 48 pixels. The height asked for is dropped, but
        // the width of 400 is kept and passed on to the label.
        a.resize(400, 133);  // 2000 twips asked
        QCOMPARE(a.height(), 48);  // 720 twips
        pantalla.show();
        QCOMPARE(a.lblAviso->text(), a.Caption());
        QCOMPARE(a.lblAviso->width(), 400);
        a.setCaption(QStringLiteral("Otro"));
        QVERIFY(a.lblAviso->text() != QStringLiteral("Otro"));  // only at the next showing
        // Showing a widget that is already visible raises no show event, so it must be hidden
        // first for the new caption to reach the label.
        a.hide();
        a.show();
        QCOMPARE(a.lblAviso->text(), QStringLiteral("Otro"));
    }

    void avisoLevantaHideCadaCincoSegundos()
    {
        CltAviso a;
        QVERIFY(!a.trmOculta->isActive());
        a.show();
        QVERIFY(a.trmOculta->isActive());
        QCOMPARE(a.trmOculta->interval(), 5000);
        // Shortened only after the real interval is checked; at 5000 ms two ticks would not fit in
        // the default wait of QTRY_VERIFY.
        a.trmOculta->setInterval(30);
        QSignalSpy ocultar(&a, &CltAviso::Hide);
        QTRY_VERIFY(ocultar.count() >= 2);  // it keeps ticking
        QVERIFY(a.isVisible());            // hiding is the host's decision
    }

    void ajuste_data()
    {
        QTest::addColumn<QSize>("imagen");
        QTest::addColumn<QSize>("destino");
        QTest::addColumn<int>("margen");
        QTest::addColumn<QRect>("lugar");
        // The margin comes off both sides after scaling: 400 x 200 fits as 200 x 100, less 32 is
        // 168 x 68, centred at (200 - 168) / 2 = 16 and (200 - 68) / 2 = 66.
        QTest::newRow("reduce con margen") << QSize(400, 200) << QSize(200, 200) << 32 << QRect(16, 66, 168, 68);
        // The height limits the scale: 200 x 200, with the spare 100 pixels of width split into 50
        // on each side.
        QTest::newRow("agranda") << QSize(100, 100) << QSize(300, 200) << 0 << QRect(50, 0, 200, 200);
        QTest::newRow("ratios iguales") << QSize(100, 50) << QSize(200, 100) << 0 << QRect(0, 0, 200, 100);
        QTest::newRow("mitades a par") << QSize(10, 10) << QSize(25, 25) << 0 << QRect(0, 0, 25, 25);
    }
    void ajuste()
    {
        QFETCH(QSize, imagen);
        QFETCH(QSize, destino);
        QFETCH(int, margen);
        QFETCH(QRect, lugar);
        QCOMPARE(clasBackGround::Ajuste(imagen, destino, margen), lugar);
    }

    void pintaAjustadoYNatural()
    {
        QPixmap foto(400, 200);
        foto.fill(Qt::blue);
        QLabel caja;
        caja.resize(200, 200);
        clasBackGround pintor;
        pintor.Refresh();  // nothing set: nothing happens
        pintor.setForm(&caja);
        pintor.Refresh();
        QVERIFY(clasBackGround::ImagenDe(&caja).isNull());
        pintor.setImagen(foto);
        pintor.setScaleMargin(32);
        pintor.Refresh();
        QImage hecha = caja.pixmap().toImage();
        QCOMPARE(hecha.size(), QSize(200, 200));
        QCOMPARE(hecha.pixelColor(100, 100), QColor(Qt::blue));
        QCOMPARE(hecha.pixelColor(100, 60).alpha(), 0);  // above the fitted picture (y 66)
        QCOMPARE(hecha.pixelColor(10, 100).alpha(), 0);  // left of it (x 16)

        // A screen keeps its back colour around the picture, and a new painting replaces
        // the old one.
        QWidget pantalla;
        pantalla.resize(300, 200);
        QPalette p = pantalla.palette();
        p.setColor(pantalla.backgroundRole(), Qt::white);
        pantalla.setPalette(p);
        pintor.setForm(&pantalla);
        // The painter keeps its picture and margin when the form changes, so the 32 set for the
        // label has to be cleared.
        pintor.setScaleMargin(0);
        // Fitted, the picture would be 300 x 150 at (0, 25); at natural size it starts there and
        // runs past the right and bottom edges.
        pintor.Refresh2();  // natural size 400 x 200, placed where the fitted one would be
        hecha = clasBackGround::ImagenDe(&pantalla).toImage();
        QCOMPARE(hecha.pixelColor(5, 100), QColor(Qt::blue));
        QPixmap roja(10, 10);
        roja.fill(Qt::red);
        pintor.setImagen(roja);
        // The red square grows to 200 x 200 at x 50. The point (10, 100) lay under the blue
        // picture before, so white there shows that nothing of the old painting is left.
        pintor.Refresh();
        hecha = clasBackGround::ImagenDe(&pantalla).toImage();
        QCOMPARE(hecha.pixelColor(150, 100), QColor(Qt::red));
        QCOMPARE(hecha.pixelColor(10, 100), QColor(Qt::white));
        QVERIFY(pantalla.autoFillBackground());
    }
};

TEBRIN_TEST(TestVarios)
#include "tst_Varios.moc"
