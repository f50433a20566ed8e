// The close's progress frame and window centring.

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include "TestRegistry.h"
#include "screens/till/FrmProgresoCierre.h"

// Checks that the close's frame moves its bar one step per call, shows the step's text with dots
// added, and shows its farewell only between MostrarDespedida and Reiniciar. One slot walks a
// single frame through that life in order, so each check rests on the calls before it. The other
// slot centres a bare window through the static CentrarFormulario, once per data row.
class TestCierreProgreso : public QObject {
    Q_OBJECT

private slots:
    void avanzaUnPasoPorLlamada()
    {
        FrmProgresoCierre f;
        f.show();
        f.AvanzarProgreso(QStringLiteral("Trasladando datos al historial comandas"));
        QCOMPARE(f.pgbProceso()->value(), 1);
        QCOMPARE(f.lblCaptionProgres()->text(), QStringLiteral("Trasladando datos al historial comandas..."));
        // An empty step still advances and shows the dots.
        f.AvanzarProgreso(QString());
        QCOMPARE(f.pgbProceso()->value(), 2);
        QCOMPARE(f.lblCaptionProgres()->text(), QStringLiteral("..."));
        // More steps than the bar holds stop at its end.
        for (int k = 0; k < 60; ++k) f.AvanzarProgreso(QStringLiteral("Finalizando cierre"));
        // Sixty calls on top of the two before make 62, so the bar is sure to reach its end only
        // while kPasos is at most 62.
        QCOMPARE(f.pgbProceso()->value(), FrmProgresoCierre::kPasos);
        QVERIFY(!f.Label13()->isVisible());
        f.MostrarDespedida();
        QVERIFY(f.Label13()->isVisible());
        QCOMPARE(f.Label13()->text(), QStringLiteral("Hasta Mañana y Muchas Gracias!"));
        f.Reiniciar();
        QCOMPARE(f.pgbProceso()->value(), 0);
        QVERIFY(!f.Label13()->isVisible());
    }

    // The window's centre on the display's centre, also for a window larger than it.
    void centrar_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alto");
        QTest::newRow("small") << 300 << 200;
        QTest::newRow("larger than the display") << 5000 << 4000;
    }
    void centrar()
    {
        QFETCH(int, ancho);
        QFETCH(int, alto);
        QWidget w;
        w.setWindowFlags(Qt::FramelessWindowHint);
        w.setFixedSize(ancho, alto);
        FrmProgresoCierre::CentrarFormulario(w);
        const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
        // Subtracting before halving gives a negative offset for a wider window: on a display 1920
        // wide at x 0, (1920 - 5000) / 2 = -1540.
        QCOMPARE(w.x(), pantalla.x() + (pantalla.width() - ancho) / 2);
        QCOMPARE(w.y(), pantalla.y() + (pantalla.height() - alto) / 2);
        if (ancho > pantalla.width()) QVERIFY(w.x() < 0);
    }
};

TEBRIN_TEST(TestCierreProgreso)
#include "tst_CierreProgreso.moc"
