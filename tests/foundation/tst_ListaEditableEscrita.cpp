// An editable list laid over a grid cell by modTabla::EditarCeldaCombo, once the user types
// in it: a name typed in other capitals, or the start of one, is completed and taken as the
// entry it names (Return, or a touch elsewhere); the next list over a cell in other capitals
// is again the cell's text, taken by no one until the user types.

#include "TestRegistry.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

class TestListaEditableEscrita : public QObject {
    Q_OBJECT

    QWidget* contenedor = nullptr;
    FlexGrid* g = nullptr;
    QLineEdit* otra = nullptr;
    QComboBox* lista = nullptr;

private slots:
    void init()
    {
        contenedor = new QWidget;
        contenedor->resize(500, 400);
        g = new FlexGrid(contenedor);
        g->setGeometry(20, 30, 400, 300);
        g->setCols(3);
        g->setFixedCols(0);
        g->setRows(3);
        g->setRowHeightMin(ui::Tw(48));
        g->setTextMatrix(1, 1, QStringLiteral("Barra"));
        g->setTextMatrix(2, 1, QStringLiteral("cocina-1"));
        otra = new QLineEdit(contenedor);
        otra->setGeometry(20, 350, 100, 30);
        lista = new QComboBox(contenedor);
        lista->setEditable(true);
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->addItems({QStringLiteral("Cocina-1"), QStringLiteral("Barra")});
        lista->hide();
        contenedor->show();
        QApplication::setActiveWindow(contenedor);
        QVERIFY(QTest::qWaitForWindowActive(contenedor));
    }
    void cleanup()
    {
        delete contenedor;
        contenedor = nullptr;
    }

    void escrita_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("conEnter");  // Return, or a touch on another box
        QTest::newRow("cocina-1, Return") << QStringLiteral("cocina-1") << true;
        QTest::newRow("COCINA-1, Return") << QStringLiteral("COCINA-1") << true;
        QTest::newRow("coc, Return") << QStringLiteral("coc") << true;
        QTest::newRow("cocina-1, touch elsewhere") << QStringLiteral("cocina-1") << false;
        QTest::newRow("coc, touch elsewhere") << QStringLiteral("coc") << false;
    }
    // Typed over "Barra": the entry "Cocina-1" is taken (once, with its own capitals).
    // Then the list over the cell that reads "cocina-1" is that text again, not a pick.
    void escrita()
    {
        QFETCH(QString, tecleado);
        QFETCH(bool, conEnter);
        QSignalSpy elegida(lista, &QComboBox::activated);
        g->setRow(1);
        modTabla::EditarCeldaCombo(g, lista, 1, 1);
        QVERIFY(lista->hasFocus());
        QCOMPARE(lista->currentText(), QStringLiteral("Barra"));
        QTest::keyClicks(lista->lineEdit(), tecleado);
        if (conEnter)
            QTest::keyClick(lista->lineEdit(), Qt::Key_Return);
        else
            QTest::mouseClick(otra, Qt::LeftButton);
        QCOMPARE(elegida.count(), 1);
        QCOMPARE(elegida.at(0).at(0).toInt(), lista->findText(QStringLiteral("Cocina-1")));
        QCOMPARE(lista->currentText(), QStringLiteral("Cocina-1"));

        elegida.clear();
        g->setRow(2);
        modTabla::EditarCeldaCombo(g, lista, 2, 1);
        QVERIFY(lista->hasFocus());
        QCOMPARE(lista->currentText(), QStringLiteral("cocina-1"));
        QTest::mouseClick(otra, Qt::LeftButton);
        QVERIFY(otra->hasFocus());
        QCOMPARE(elegida.count(), 0);
        QCOMPARE(lista->currentText(), QStringLiteral("cocina-1"));
    }
};

TEBRIN_TEST(TestListaEditableEscrita)
#include "tst_ListaEditableEscrita.moc"
