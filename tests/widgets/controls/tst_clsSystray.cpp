// The tray icon: clicks and balloon notifications reach their events, tooltips and
// balloons are cut as the tray takes them, a drawn icon gets its transparent colour.
#include "TestRegistry.h"

#include "widgets/controls/clsSystray.h"
#include "platform/ui/ColorVB.h"

#include <QPainter>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QtTest>
#include <memory>

// Exercises the tray wrapper from both ends: signals are emitted on the Qt icon it owns, or codes
// are passed to its mouse handler, and the events it raises are counted. Text and icon tests go
// the other way, calling the wrapper and reading what arrived at the Qt icon. QtTest runs init and
// cleanup around each test function and each data row, so every run starts with a new window and a
// tray already holding a green icon.
class TestclsSystray : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> ventana;
    std::unique_ptr<clsSystray> tray;

    static QPixmap Estado(const QColor& color)
    {
        QPixmap pm(32, 32);
        pm.fill(color);
        return pm;
    }

private slots:
    void init()
    {
        ventana = std::make_unique<QWidget>();
        tray = std::make_unique<clsSystray>();
        QCOMPARE(tray->Init(ventana.get(), QStringLiteral("Control Tablet Tebrin")), qint16(0));
        tray->SetIcon(QIcon(Estado(Qt::green)), QStringLiteral("Conectando"));
    }
    void cleanup()
    {
        // The tray goes before the window that was given to Init, so the window outlives it.
        tray.reset();
        ventana.reset();
    }

    void clicsDelIcono()
    {
        QSignalSpy izquierdo(tray.get(), &clsSystray::LeftClick);
        QSignalSpy derecho(tray.get(), &clsSystray::RightClick);
        QSignalSpy doble(tray.get(), &clsSystray::DoubleClick);
        QSystemTrayIcon* icono = tray->Icono();
        QVERIFY(icono);
        // Emitting the icon's own signal stands in for the desktop, so no real click is needed.
        emit icono->activated(QSystemTrayIcon::Trigger);
        emit icono->activated(QSystemTrayIcon::Context);
        emit icono->activated(QSystemTrayIcon::DoubleClick);
        // The middle button has no event of its own; the counts of one below also show that it is
        // not taken for another click, and that a double click does not count as a left one.
        emit icono->activated(QSystemTrayIcon::MiddleClick);
        QCOMPARE(izquierdo.count(), 1);
        QCOMPARE(derecho.count(), 1);
        QCOMPARE(doble.count(), 1);
        QSignalSpy globo(tray.get(), &clsSystray::BalloonClicked);
        emit icono->messageClicked();
        QCOMPARE(globo.count(), 1);
    }

    void codigosDeNotificacion_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("evento");
        QTest::newRow("514") << 514 << QStringLiteral("LeftClick");
        QTest::newRow("517") << 517 << QStringLiteral("RightClick");
        QTest::newRow("515") << 515 << QStringLiteral("DoubleClick");
        QTest::newRow("1027") << 1027 << QStringLiteral("BalloonHidden");
        QTest::newRow("1028") << 1028 << QStringLiteral("BalloonTimeOut");
        QTest::newRow("1029") << 1029 << QStringLiteral("BalloonClicked");
        // An empty event name means that the code must raise nothing.
        QTest::newRow("512 movimiento") << 512 << QString();
        QTest::newRow("513 presion") << 513 << QString();
    }
    void codigosDeNotificacion()
    {
        QFETCH(int, codigo);
        QFETCH(QString, evento);
        QStringList recibidos;
        // The lambdas hold a local list by reference and stay connected as long as the tray lives,
        // so a tray kept for the next row would write to a list that is gone.
        connect(tray.get(), &clsSystray::LeftClick, this, [&] { recibidos << QStringLiteral("LeftClick"); });
        connect(tray.get(), &clsSystray::RightClick, this, [&] { recibidos << QStringLiteral("RightClick"); });
        connect(tray.get(), &clsSystray::DoubleClick, this, [&] { recibidos << QStringLiteral("DoubleClick"); });
        connect(tray.get(), &clsSystray::BalloonHidden, this, [&] { recibidos << QStringLiteral("BalloonHidden"); });
        connect(tray.get(), &clsSystray::BalloonTimeOut, this, [&] { recibidos << QStringLiteral("BalloonTimeOut"); });
        connect(tray.get(), &clsSystray::BalloonClicked, this, [&] { recibidos << QStringLiteral("BalloonClicked"); });
        // The code travels in the second coordinate; whole numbers of this size are exact in a
        // float.
        tray->MouseMove(0, float(codigo));
        // Comparing the whole list also catches an event raised twice or a second, different one.
        QCOMPARE(recibidos, evento.isEmpty() ? QStringList() : QStringList{evento});
    }

    void tooltipYGlobo()
    {
        QCOMPARE(tray->Icono()->toolTip(), QStringLiteral("Conectando"));
        // Two texts are kept apart: the one given to SetIcon is shown on the icon, while the
        // property still holds the one from Init.
        QCOMPARE(tray->TooltipText(), QStringLiteral("Control Tablet Tebrin"));
        const QString largo(200, QLatin1Char('x'));
        tray->setTooltipText(largo);
        // Only the shown text is cut, from 200 characters to 127; the property returns all 200.
        QCOMPARE(tray->Icono()->toolTip(), largo.left(127));
        QCOMPARE(tray->TooltipText(), largo);
        tray->SetIcon(QIcon(Estado(Qt::red)), QStringLiteral("Conectado"));
        QCOMPARE(tray->Icono()->toolTip(), QStringLiteral("Conectado"));
        QCOMPARE(tray->TooltipText(), largo);
        tray->ShowBalloonTip(QString(300, QLatin1Char('m')), 1, QString(80, QLatin1Char('t')), 3000);
        QCOMPARE(tray->UltimoGlobo().size(), 255);
        QCOMPARE(tray->UltimoTituloGlobo().size(), 63);
    }

    void iconoDibujadoConTransparencia()
    {
        QWidget caja;
        // Larger than 32 x 32, so there are white pixels both inside and outside the corner where
        // the colour is cleared.
        caja.resize(40, 40);
        caja.setAutoFillBackground(true);
        QPalette paleta = caja.palette();
        paleta.setColor(QPalette::Window, Qt::white);
        caja.setPalette(paleta);
        auto* punto = new QWidget(&caja);
        punto->setGeometry(8, 8, 10, 10);
        punto->setAutoFillBackground(true);
        // The first widget keeps its own copy of the palette, so changing this one to black leaves
        // it white.
        paleta.setColor(QPalette::Window, Qt::black);
        punto->setPalette(paleta);
        // White is 16777215 as a signed number, well clear of the -1 that stands for no
        // transparent colour.
        tray->DrawIcon(&caja, qint32(ui::RGB(255, 255, 255)));
        // QIcon does not enlarge a pixmap to the size asked for, so getting 40 x 40 back shows
        // that the whole widget was drawn.
        const QImage icono = tray->Icono()->icon().pixmap(QSize(40, 40)).toImage();
        QCOMPARE(icono.size(), QSize(40, 40));
        QCOMPARE(qAlpha(icono.pixel(0, 0)), 0);      // white, in the top-left 32 x 32
        // The last pixel inside the corner, which runs from 0 to 31.
        QCOMPARE(qAlpha(icono.pixel(31, 31)), 0);
        QCOMPARE(qAlpha(icono.pixel(10, 10)), 255);  // black stays
        QCOMPARE(qAlpha(icono.pixel(35, 35)), 255);  // white, outside the 32 x 32 corner
        // Without a transparent colour nothing becomes transparent.
        tray->DrawIcon(&caja, -1);
        QCOMPARE(qAlpha(tray->Icono()->icon().pixmap(QSize(40, 40)).toImage().pixel(0, 0)), 255);
    }

    void quitarElIcono()
    {
        // A QPointer turns null when its object is destroyed. No event loop runs before the check,
        // so a deletion left for later would fail it.
        QPointer<QSystemTrayIcon> icono = tray->Icono();
        QSignalSpy izquierdo(tray.get(), &clsSystray::LeftClick);
        tray->delIcon();
        QVERIFY(icono.isNull());
        QVERIFY(!tray->Icono());
        tray->SetIcon(QIcon(Estado(Qt::red)), QStringLiteral("Conectado"));  // nothing to change
        tray->ShowBalloonTip(QStringLiteral("x"), 0, QStringLiteral("y"), 100);
        // Destroys the tray with its icon already gone; cleanup then resets an empty pointer,
        // which does nothing. The spy outlives its sender and can still be read.
        tray.reset();
        QCOMPARE(izquierdo.count(), 0);
    }
};

TEBRIN_TEST(TestclsSystray)
#include "tst_clsSystray.moc"
