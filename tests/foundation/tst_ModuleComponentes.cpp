// Button pads laid out from a screen's own button array, and arrow-key navigation.
#include "TestRegistry.h"
#include "foundation/ArregloBotones.h"
#include "foundation/ModuleComponentes.h"
#include "platform/vb/VB.h"

#include <QPushButton>
#include <QTest>
#include <memory>

using ModuleComponentes::Matriz;

namespace {
// A container of 300 x 400 pixels (4500 x 6000 twips) with button 0 in it.
struct Almohadilla {
    QWidget contenedor;
    QPushButton* primero;
    std::unique_ptr<ArregloBotones> botones;
    Almohadilla()
    {
        contenedor.resize(300, 400);
        primero = new QPushButton(QStringLiteral("B0"), &contenedor);
        QFont f = primero->font();
        f.setPointSizeF(10);
        primero->setFont(f);
        botones = std::make_unique<ArregloBotones>(primero);
    }
};
}  // namespace

class TestModuleComponentes : public QObject {
    Q_OBJECT
private slots:
    void sieteBotonesCalculaFilas()
    {
        Almohadilla a;
        qint16 filas = 0;
        const Matriz m = ModuleComponentes::OrganizarBotones(*a.botones, &a.contenedor, 7, 150, filas, 0, 0, 0);
        QCOMPARE(filas, qint16(4));  // 2 columns, 4 rows, written back
        const Matriz esperada = {{0, 1, 0}, {2, 3, 0}, {4, 5, 0}, {6, 0, 0}, {0, 0, 0}};
        QCOMPARE(m, esperada);
        // width (4500 - 2 x 150) / 2 = 2100 twips = 140 px; height (6000 - 4 x 150) / 4 = 1350 = 90 px
        QCOMPARE(a.primero->geometry(), QRect(0, 0, 140, 90));
        QCOMPARE(a.botones->Item(3)->geometry(), QRect(150, 100, 140, 90));  // row 1, column 1
        QCOMPARE(a.botones->Item(6)->geometry(), QRect(0, 300, 140, 90));
        QVERIFY(a.botones->Item(6)->isVisibleTo(&a.contenedor));

        // The rows that came back give the same layout, reusing the loaded buttons.
        const Matriz otra = ModuleComponentes::OrganizarBotones(*a.botones, &a.contenedor, 7, 150, filas, 1, 0, 0);
        QCOMPARE(otra, esperada);
        QCOMPARE(a.botones->Count(), 7);
    }

    void cincoBotonesSiguenLaRaizCuadradaEntera()
    {
        // Columns are the whole part of the square root: 5 buttons make 2 columns and 3 rows.
        Almohadilla a;
        qint16 filas = 0;
        const Matriz m = ModuleComponentes::OrganizarBotones(*a.botones, &a.contenedor, 5, 100, filas, 0, 0, 0);
        QCOMPARE(filas, qint16(3));
        QCOMPARE(m.size(), 4);
        QCOMPARE(m.first().size(), 3);
    }

    void filasDadasYUnSoloBoton()
    {
        Almohadilla a;
        qint16 filas = 2;
        const Matriz m = ModuleComponentes::OrganizarBotones(*a.botones, &a.contenedor, 8, 0, filas, 0, 0, 0);
        QCOMPARE(filas, qint16(2));
        QCOMPARE(m.size(), 3);
        QCOMPARE(m.first().size(), 5);  // 2 rows of 4

        Almohadilla b;
        qint16 calcular = 0;
        ModuleComponentes::OrganizarBotones(*b.botones, &b.contenedor, 1, 300, calcular, 0, 0, 0);
        QCOMPARE(calcular, qint16(1));
        QCOMPARE(b.primero->geometry(), QRect(0, 0, 280, 380));  // the container less one gap
        QCOMPARE(b.botones->Count(), 1);
    }

    void primerBotonDistintoDeCero()
    {
        // The floor-plan editor starts at a button it has just loaded.
        Almohadilla a;
        a.botones->Load(4);
        qint16 filas = 0;
        const Matriz m = ModuleComponentes::OrganizarBotones(*a.botones, &a.contenedor, 4, 0, filas, 0, 0, 4);
        QCOMPARE(m, Matriz({{0, 5, 0}, {6, 7, 0}, {0, 0, 0}}));
        QCOMPARE(a.botones->Item(4)->geometry(), QRect(0, 0, 150, 200));
    }

    void erroresPasanAlLlamador()
    {
        Almohadilla a;
        qint16 filas = 0;
        QVERIFY(ModuleComponentes::OrganizarBotones(*a.botones, &a.contenedor, 0, 100, filas, 0, 0, 0).isEmpty());
        QCOMPARE(a.botones->Count(), 1);

        ModuleComponentes::OrganizarBotones(*a.botones, &a.contenedor, 3, 100, filas, 0, 0, 0);
        qint16 otra = 0;
        try {  // loading again what is loaded
            ModuleComponentes::OrganizarBotones(*a.botones, &a.contenedor, 3, 100, otra, 0, 0, 0);
            QFAIL("no error");
        } catch (const vb::Error& e) {
            QCOMPARE(e.Number(), ArregloBotones::ErrYaCargado);
        }
        try {  // reusing what does not exist
            ModuleComponentes::OrganizarBotones(*a.botones, &a.contenedor, 5, 100, otra, 1, 0, 0);
            QFAIL("no error");
        } catch (const vb::Error& e) {
            QCOMPARE(e.Number(), ArregloBotones::ErrElementoInexistente);
        }
        try {  // navigating before a layout
            ModuleComponentes::NavegarMatriz(39, Matriz(), 0, *a.botones);
            QFAIL("no error");
        } catch (const vb::Error& e) {
            QCOMPARE(e.Number(), int(vb::ErrSubscript));
        }
    }

    void celdaVecina_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hacia");
        // 7 buttons, 4 rows of 2: 0 1 / 2 3 / 4 5 / 6 -
        QTest::newRow("derecha") << 39 << 2 << 3;
        QTest::newRow("derecha da la vuelta") << 39 << 3 << 2;
        QTest::newRow("derecha en fila incompleta") << 39 << 6 << 6;
        QTest::newRow("izquierda") << 37 << 5 << 4;
        QTest::newRow("izquierda desde columna 0") << 37 << 4 << 5;
        QTest::newRow("izquierda en fila incompleta") << 37 << 6 << 0;
        QTest::newRow("arriba") << 38 << 5 << 3;
        QTest::newRow("arriba desde fila 0") << 38 << 0 << 6;
        QTest::newRow("arriba desde fila 0 a celda vacia") << 38 << 1 << 0;
        QTest::newRow("abajo") << 40 << 1 << 3;
        QTest::newRow("abajo desde la ultima fila") << 40 << 6 << 0;
        QTest::newRow("abajo a celda vacia") << 40 << 5 << 1;
        QTest::newRow("otra tecla") << 13 << 5 << 5;
    }
    void celdaVecina()
    {
        QFETCH(int, tecla);
        QFETCH(int, desde);
        QFETCH(int, hacia);
        const Matriz m = {{0, 1, 0}, {2, 3, 0}, {4, 5, 0}, {6, 0, 0}, {0, 0, 0}};
        QCOMPARE(int(ModuleComponentes::CeldaVecina(qint16(tecla), m, qint16(desde))), hacia);
    }

    void navegarMueveLaMarca()
    {
        Almohadilla a;
        qint16 filas = 0;
        const Matriz m = ModuleComponentes::OrganizarBotones(*a.botones, &a.contenedor, 4, 0, filas, 0, 0, 0);
        for (int i = 0; i < 4; ++i)
            a.botones->Item(i)->setText(QStringLiteral("Persona %1").arg(i));
        a.botones->Item(1)->setEnabled(false);
        a.botones->Item(1)->setIcon(QIcon(QPixmap(16, 16)));
        QAbstractButton* marca = a.botones->Load(4);  // the overlay the caller provides
        QCOMPARE(marca->isVisible(), false);

        const qint16 pivote = ModuleComponentes::NavegarMatriz(39, m, 0, *a.botones);
        QCOMPARE(pivote, qint16(1));
        QCOMPARE(marca->text(), QStringLiteral("Persona 1"));
        QCOMPARE(marca->pos(), a.botones->Item(1)->pos());
        QVERIFY(marca->isVisibleTo(&a.contenedor));
        QVERIFY(!marca->icon().isNull());
        QVERIFY(marca->font().bold());
        QCOMPARE(marca->font().pointSizeF(), 11.0);
        QVERIFY(!marca->isEnabled());
        QCOMPARE(a.contenedor.children().last(), marca);  // in front

        QCOMPARE(ModuleComponentes::NavegarMatriz(40, m, pivote, *a.botones), qint16(3));
        QCOMPARE(marca->text(), QStringLiteral("Persona 3"));
        QVERIFY(marca->isEnabled());
    }

    void arregloLevantaClickConIndice()
    {
        Almohadilla a;
        QPushButton* b3 = static_cast<QPushButton*>(a.botones->Load(3));
        QCOMPARE(b3->text(), QStringLiteral("B0"));
        QCOMPARE(b3->font().pointSizeF(), 10.0);
        QCOMPARE(b3->parentWidget(), &a.contenedor);
        QList<int> clics;
        connect(a.botones.get(), &ArregloBotones::Click, this, [&](int i) { clics << i; });
        b3->show();
        a.contenedor.show();
        QTest::mouseClick(b3, Qt::LeftButton);
        QTest::mouseClick(a.primero, Qt::LeftButton);
        QCOMPARE(clics, QList<int>({3, 0}));
        QCOMPARE(a.botones->UBound(), 3);
        a.botones->Unload(3);
        QVERIFY(!a.botones->Existe(3));
        QCOMPARE(a.botones->UBound(), 0);
    }
};

TEBRIN_TEST(TestModuleComponentes)
#include "tst_ModuleComponentes.moc"
