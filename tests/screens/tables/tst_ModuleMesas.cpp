// The order screen's floor map: plan mode scaled from the design area, zones shown one at
// a time, leftover buttons hidden; open-tables mode as a grid of the occupied tables.

#include "FilasMesas.h"
#include "TestRegistry.h"
#include "foundation/ArregloBotones.h"
#include "foundation/Variables.h"
#include "screens/tables/ModuleMesas.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// The controls the order screen hands over, at a size given in pixels.
struct Mapa {
    QWidget ventana;
    QLabel* pct = new QLabel(&ventana);
    QWidget* frm = new QWidget(&ventana);
    ArregloBotones mesas{new QPushButton(pct)};
    ArregloBotones zonas{new QPushButton(frm)};
    Mapa(int ancho, int alto)
    {
        pct->setGeometry(0, 60, ancho, alto);
        frm->setGeometry(0, 0, 600, 40);
    }
    void Cargar() { ModuleMesas::CargarMapaMesas(pct, mesas, frm, zonas); }
    QStringList Visibles() const
    {
        QStringList l;
        for (int i : mesas.Indices())
            if (!mesas.Item(i)->isHidden()) l << mesas.Item(i)->text();
        return l;
    }
};

}  // namespace

class TestModuleMesas : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { gComandaMesaVariable = false; }

    void planoEscalado()
    {
        TestDb db;
        ZonaFixture(db, QStringLiteral("0"), QStringLiteral("Salon"));
        ZonaFixture(db, QStringLiteral("1"), QStringLiteral("Terraza"));
        MesaFixture(db, QStringLiteral("1"), 0, 1500, 3000, 1200, 900);
        MesaFixture(db, QStringLiteral("2"), 1, 0, 0, 0, 0);
        MesaFixture(db, QStringLiteral("3"), 1, 3000, 6000, 900, 900);
        Mapa m(300, 250);  // 4500 x 3750 twips: half the design area
        m.Cargar();
        QCOMPARE(gMesas.size(), 3);
        QCOMPARE(m.mesas.Item(0)->geometry(), QRect(100, 50, 40, 30));  // 1500, 750, 600 x 450 twips
        QCOMPARE(m.mesas.Item(1)->size(), QSize(33, 33));                // no size stored: 1000 units
        QCOMPARE(m.zonas.Item(1)->text(), QStringLiteral("Terraza"));
        QCOMPARE(m.zonas.Item(1)->geometry(), QRect(300, 0, 300, 40));

        ModuleMesas::MostrarZonaMesas(QStringLiteral("1"), m.mesas, m.pct);
        QCOMPARE(m.Visibles(), (QStringList{"2", "3"}));
        ModuleMesas::MostrarZonaMesas(QStringLiteral("0"), m.mesas, m.pct);
        QCOMPARE(m.Visibles(), (QStringList{"1"}));

        // A second build at a new size reuses the buttons; a shorter plan hides the rest.
        db.exec(QStringLiteral("DELETE FROM MESAS WHERE idmesa <> '1'"));
        m.pct->resize(600, 500);
        m.Cargar();
        QCOMPARE(m.mesas.Count(), 3);
        QCOMPARE(m.mesas.Item(0)->geometry(), QRect(200, 100, 80, 60));
        QCOMPARE(m.Visibles(), (QStringList{"1"}));
    }

    void sinZonasNoCambiaNada()
    {
        TestDb db;
        MesaFixture(db, QStringLiteral("1"), 0, 1500, 3000, 1200, 900);
        Mapa m(300, 250);
        m.mesas.Item(0)->setText(QStringLiteral("antes"));
        m.Cargar();
        QCOMPARE(m.mesas.Item(0)->text(), QStringLiteral("antes"));
        QCOMPARE(m.zonas.Count(), 1);
    }

    void mesasAbiertas_data()
    {
        QTest::addColumn<int>("abiertas");
        QTest::addColumn<int>("columnas");
        QTest::addColumn<int>("filas");
        QTest::newRow("7") << 7 << 3 << 3;
        QTest::newRow("2") << 2 << 2 << 1;
        QTest::newRow("5") << 5 << 3 << 2;
        QTest::newRow("10") << 10 << 4 << 3;
    }
    void mesasAbiertas()
    {
        QFETCH(int, abiertas);
        QFETCH(int, columnas);
        QFETCH(int, filas);
        TestDb db;
        gComandaMesaVariable = true;
        for (int i = 0; i < abiertas; ++i)
            PendienteFixture(db, QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')));
        PendienteFixture(db, QStringLiteral("1005"));  // a counter sale is not on the map
        Mapa m(600, 480);
        m.mesas.Load(20);  // left from an earlier build: removed
        m.Cargar();
        QCOMPARE(m.mesas.Count(), abiertas);
        QCOMPARE(m.zonas.Item(0)->text(), QStringLiteral("Agregar Mesa"));
        QCOMPARE(m.zonas.Item(0)->geometry(), QRect(0, 0, 600, 40));
        QSet<int> xs;
        QSet<int> ys;
        for (int i = 0; i < abiertas; ++i) {
            xs << m.mesas.Item(i)->x();
            ys << m.mesas.Item(i)->y();
            QCOMPARE(m.mesas.Item(i)->text(), QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')));
            QCOMPARE(m.mesas.Item(i)->width(), qRound(600.0 / columnas));
        }
        QCOMPARE(int(xs.size()), columnas);
        QCOMPARE(int(ys.size()), filas);
        if (filas > 1)  // the next row starts at the left edge
            QCOMPARE(m.mesas.Item(columnas)->pos(), QPoint(0, qRound(480.0 / filas)));
    }

    void mesasAbiertasNinguna()
    {
        TestDb db;
        gComandaMesaVariable = true;
        PendienteFixture(db, QStringLiteral("2003"));
        Mapa m(300, 250);
        m.Cargar();
        QCOMPARE(m.mesas.Count(), 1);
        QCOMPARE(m.mesas.Item(0)->text(), QString());
        QCOMPARE(m.mesas.Item(0)->size(), QSize(300, 250));
    }
};

TEBRIN_TEST(TestModuleMesas)
#include "tst_ModuleMesas.moc"
