// The notice over the screen while a posting waits for another station's write: what it
// waits for is another station's save, which may be a daily close or not (here a station
// frozen inside its pre-bill's transaction); the notice says so, and goes once the posting
// is written.
#include <QElapsedTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QWidget>
#include <QtTest>
#include <chrono>
#include <memory>
#include <thread>

#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "app/AvisoEspera.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/ado/Connection.h"

class TestAvisoEspera : public QObject {
    Q_OBJECT

private slots:
    // Over the order screen, and over a dialog narrower than the notice's line.
    void esperaPorOtraEstacion_data()
    {
        QTest::addColumn<QSize>("ventana");
        QTest::newRow("pantalla") << QSize(1024, 768);
        QTest::newRow("dialogo") << QSize(560, 440);
    }
    void esperaPorOtraEstacion()
    {
        QFETCH(QSize, ventana);
        TestDb db;
        EntornoPedidos entorno;
        AvisoEspera::Registrar();
        const auto sinAviso = qScopeGuard([] { ado::Connection::setWaitObserver({}); });
        QWidget pantalla;
        pantalla.resize(ventana);
        pantalla.show();
        pantalla.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pantalla));

        // The other station holds the write lock inside an open transaction, as one frozen
        // in its pre-bill, for a second and a half.
        std::shared_ptr<ado::Connection> otra = ado::Connection::open(db.ruta());
        otra->beginTransaction();
        std::thread congelada([otra] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            otra->rollback();
        });
        AcompanamientosPedido ninguno;
        QElapsedTimer reloj;
        reloj.start();
        try {
            DAO_Comandas().setCuentaMesa({Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1)},
                                         QStringLiteral("5"), ninguno, 0, 0, 0, false);
        } catch (...) {
            congelada.join();
            throw;
        }
        const qint64 espero = reloj.elapsed();
        congelada.join();
        otra->close();
        QVERIFY2(espero >= 1000, qPrintable(QString::number(espero)));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '5'")), 1);

        // Shown while it waited, and still up until the program is back in its event loop:
        // whole, inside the window.
        auto* aviso = pantalla.findChild<QLabel*>(QStringLiteral("lblAvisoEspera"));
        QVERIFY(aviso);
        QVERIFY(aviso->isVisible());
        QCOMPARE(aviso->text(), QStringLiteral("Otra estación está guardando o haciendo el cierre, espere…"));
        QVERIFY2(QRect(QPoint(0, 0), pantalla.size()).contains(aviso->geometry()),
                 qPrintable(QStringLiteral("%1 x %2 at %3,%4")
                                .arg(aviso->width())
                                .arg(aviso->height())
                                .arg(aviso->x())
                                .arg(aviso->y())));
        const QRect dentro = aviso->contentsRect();
        const int ajuste = aviso->wordWrap() ? int(Qt::TextWordWrap) : 0;
        const QRect texto =
            aviso->fontMetrics().boundingRect(QRect(0, 0, dentro.width(), 100000), ajuste, aviso->text());
        QVERIFY2(texto.width() <= dentro.width() && texto.height() <= dentro.height(),
                 qPrintable(QStringLiteral("the text needs %1 x %2 px in %3 x %4")
                                .arg(texto.width())
                                .arg(texto.height())
                                .arg(dentro.width())
                                .arg(dentro.height())));
        QTRY_VERIFY(!aviso->isVisible());
    }
};

TEBRIN_TEST(TestAvisoEspera)
#include "tst_AvisoEspera.moc"
