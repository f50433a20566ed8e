// The search box: searching 400 ms after a key, the "@Item" value made of the typed
// words, the three sources (statement, statement in parts, rows in memory), picking a
// row, the result limits, the colour rules and the list's keys.

#include "DialogoModal.h"
#include "TeclasPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Variables.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Tactil.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

const QString kConsulta = QStringLiteral(
    "SELECT CODIGO, NOMBRE, @Item AS PATRON FROM PRODUCTOS_PRUEBA WHERE CODIGO || NOMBRE LIKE @Item ORDER BY CODIGO");

void crearProductos(TestDb& db, int panes = 0)
{
    db.exec(QStringLiteral("CREATE TABLE PRODUCTOS_PRUEBA (CODIGO TEXT COLLATE NOCASE, NOMBRE TEXT COLLATE NOCASE, "
                           "TIPO TEXT COLLATE NOCASE)"));
    const QList<QStringList> filas = {
        {"001", "Pan blanco", "Materia Prima"},  {"002", "Pan integral blanco", "12"},
        {"003", "Blanco pan", "Producto"},       {"004", "Arroz", "Producto"},
        {"005", "Torta O'Brien", "Producto"},
    };
    for (const QStringList& f : filas)
        db.exec(QStringLiteral("INSERT INTO PRODUCTOS_PRUEBA VALUES (?, ?, ?)"), {f[0], f[1], f[2]});
    for (int i = 0; i < panes; ++i)
        db.exec(QStringLiteral("INSERT INTO PRODUCTOS_PRUEBA VALUES (?, ?, 'Producto')"),
                {QStringLiteral("1%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Panecillo %1").arg(i)});
}

std::unique_ptr<TextSearch> caja()
{
    auto ts = std::make_unique<TextSearch>();
    ts->resize(300, 30);
    ts->show();
    return ts;
}

// Types as the user does; the box puts letters in upper case.
void escribir(TextSearch& ts, const QString& texto)
{
    ts.TextBuscar->setFocus();
    QTest::keyClicks(ts.TextBuscar, texto);
}

QStringList columna(FlexGrid* g, int c)
{
    QStringList r;
    for (int i = 0; i < g->Rows(); ++i)
        r << g->TextMatrix(i, c);
    return r;
}

}  // namespace

class TestTextSearch : public QObject {
    Q_OBJECT
private slots:
    void searchesFourHundredMsAfterTheSecondKey()
    {
        TestDb db;
        crearProductos(db);
        auto ts = caja();
        ts->CargarConsulta(kConsulta);
        escribir(*ts, QStringLiteral("p"));
        QCOMPARE(ts->Text(), QStringLiteral("P"));
        QVERIFY(!ts->trmFirtro->isActive());  // the first key into an empty box searches nothing
        QTest::keyClicks(ts->TextBuscar, QStringLiteral("an  blanco"));
        QCOMPARE(ts->Text(), QStringLiteral("PAN  BLANCO"));
        QVERIFY(ts->trmFirtro->isActive());
        QTest::qWait(250);
        QVERIFY(!ts->ListaMostrada());
        QTRY_VERIFY_WITH_TIMEOUT(ts->ListaMostrada(), 1000);
        QVERIFY(!ts->trmFirtro->isActive());
        // "%PAN%BLANCO%": both words, in order, anything between them.
        QCOMPARE(columna(ts->Tabla1, 1), (QStringList{"001", "002"}));
        QCOMPARE(ts->valor(0), (QStringList{"001", "Pan blanco", "%PAN%BLANCO%"}));
        QVERIFY(ts->Tabla1->isVisible());
        QVERIFY(ts->height() > ts->TextBuscar->height());
        // Rows a finger can pick, and the list shown whole under the box.
        QVERIFY(ts->Tabla1->rowViewportPosition(1) - ts->Tabla1->rowViewportPosition(0) >= ui::kLadoTactil);
        QVERIFY(ts->height() >= ts->TextBuscar->height() + 2 * ui::kLadoTactil);
    }

    void typedTextNeverChangesTheStatement_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("quote") << QStringLiteral("o'brien") << QStringList{"005"};
        QTest::newRow("or trick") << QStringLiteral("' or 1=1 --") << QStringList{};
        QTest::newRow("two colons") << QStringLiteral("a::b") << QStringList{"006"};
    }
    void typedTextNeverChangesTheStatement()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        TestDb db;
        crearProductos(db);
        db.exec(QStringLiteral("INSERT INTO PRODUCTOS_PRUEBA VALUES ('006', 'Salsa A::B', 'Producto')"));
        auto ts = caja();
        ts->CargarConsulta(kConsulta);
        escribir(*ts, texto);
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        if (codigos.isEmpty()) {
            QCOMPARE(ts->NumeroResultados(), 0);
        } else {
            // One result: Enter picked it and hid the list.
            QVERIFY(!ts->ListaMostrada());
            QCOMPARE(ts->valor(0).value(0), codigos.value(0));
        }
    }

    void enterPicksTheOnlyResult()
    {
        TestDb db;
        crearProductos(db);
        auto ts = caja();
        ts->CargarConsulta(kConsulta);
        QSignalSpy elegidas(ts.get(), &TextSearch::SelectOption);
        QList<int> teclas;
        connect(ts.get(), &TextSearch::KeyPress, this, [&](int& k) { teclas << k; });
        escribir(*ts, QStringLiteral("pan"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(elegidas.count(), 0);  // three results: the list is only refreshed
        QCOMPARE(ts->NumeroResultados(), 3);
        QVERIFY(ts->ListaMostrada());
        QTest::keyClicks(ts->TextBuscar, QStringLiteral(" integral"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(elegidas.count(), 1);
        QCOMPARE(elegidas.at(0).at(0).toStringList().value(1), QStringLiteral("Pan integral blanco"));
        QVERIFY(!ts->ListaMostrada());
        QVERIFY(!ts->trmFirtro->isActive());
        QCOMPARE(ts->Text(), QStringLiteral("PAN INTEGRAL"));  // a pick leaves the text alone
        QCOMPARE(teclas.mid(0, 3), (QList<int>{'P', 'A', 'N'}));
        QCOMPARE(teclas.last(), 13);
    }

    void resultLimits_data()
    {
        QTest::addColumn<bool>("enMemoria");
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("listadas");
        QTest::newRow("query, default") << false << 10 << 10;
        QTest::newRow("memory, default") << true << 10 << 9;
        QTest::newRow("query, 0") << false << 0 << 1;
        QTest::newRow("memory, 0") << true << 0 << 0;
    }
    void resultLimits()
    {
        QFETCH(bool, enMemoria);
        QFETCH(int, limite);
        QFETCH(int, listadas);
        TestDb db;
        crearProductos(db, 15);
        auto ts = caja();
        if (limite != 10)
            ts->setNumeroResultados(qint16(limite));
        if (enMemoria) {
            ts->setColumnaFiltro(1);
            ts->CargarRecordSet(gConexion->Query(QStringLiteral("SELECT CODIGO, NOMBRE FROM PRODUCTOS_PRUEBA ORDER BY CODIGO")));
        } else {
            ts->CargarConsulta(kConsulta);
        }
        escribir(*ts, QStringLiteral("pan"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(ts->NumeroResultados(), listadas);
    }

    void statementInParts()
    {
        TestDb db;
        crearProductos(db);
        auto ts = caja();
        auto partes = std::make_shared<cSqlSentence>();
        partes->setMSelect(QStringLiteral("CODIGO, NOMBRE"));
        partes->setFrom(QStringLiteral("PRODUCTOS_PRUEBA"));
        partes->setWhere(QStringLiteral("NOMBRE LIKE ? OR CODIGO LIKE ?"));
        partes->setOrderBy(QStringLiteral(" ORDER BY CODIGO"));
        ts->CargarSqlSentence(partes);
        // Each word is its own clause: both words anywhere, in any order.
        escribir(*ts, QStringLiteral("blanco pan"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(columna(ts->Tabla2, 1), (QStringList{"001", "002", "003"}));
        // A quote in a word is just a character of the search.
        ts->setText(QString());
        escribir(*ts, QStringLiteral("o'b"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(columna(ts->Tabla2, 1), QStringList{"005"});
    }

    void failingQueryLeavesTheBoxWorking()
    {
        TestDb db;
        crearProductos(db);
        auto ts = caja();
        ts->CargarConsulta(QStringLiteral("SELECT * FROM NO_EXISTE WHERE NOMBRE LIKE @Item"));
        escribir(*ts, QStringLiteral("pan"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("TextSearch")));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(ts->NumeroResultados(), 0);
        QCOMPARE(ts->Text(), QStringLiteral("PAN"));
    }

    void arraysAndMemoryMatching()
    {
        auto ts = caja();
        ts->CargarArray({QString(), QStringLiteral("A")});
        QCOMPARE(ts->Tabla2->Rows(), 0);
        ts->CargarArray({QStringLiteral("Agua"), QStringLiteral("Gas\tnatural"), QStringLiteral("Arriendo")});
        QCOMPARE(columna(ts->Tabla2, 1), (QStringList{"Agua", "Gas", "Arriendo"}));
        escribir(*ts, QStringLiteral("a"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(ts->NumeroResultados(), 3);
        ts->setText(QStringLiteral("AR"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(ts->valor(-1), QStringList{"Arriendo"});  // picked: the only one
        // Pattern characters keep their meaning; a broken pattern matches nothing.
        ts->setText(QStringLiteral("A[GR]"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(ts->NumeroResultados(), 2);
        ts->setText(QStringLiteral("A[G"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(ts->NumeroResultados(), 0);
        QCOMPARE(ts->valor(-1), QStringList{QString()});  // no rows: empty texts, no error

        ts->setText(QStringLiteral("agua"));
        QVERIFY(!ts->Pertenece(1));  // exact, with case
        ts->setText(QStringLiteral("Agua"));
        QVERIFY(ts->Pertenece(1));
    }

    void colourRules()
    {
        TestDb db;
        crearProductos(db);
        auto ts = caja();
        const quint32 amarillo = ui::RGB(255, 255, 0);
        ts->setResaltarIgualQue(2, QStringLiteral("materia prima"), amarillo);
        ts->setResaltarIgualQue(2, QStringLiteral("12"), ui::RGB(0, 255, 0));
        ts->CargarConsulta(QStringLiteral(
            "SELECT CODIGO, NOMBRE, TIPO FROM PRODUCTOS_PRUEBA WHERE NOMBRE LIKE @Item ORDER BY CODIGO"));
        escribir(*ts, QStringLiteral("pan"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(ts->NumeroResultados(), 3);
        auto fondo = [&](int fila) {
            ts->Tabla1->setRow(fila);
            ts->Tabla1->setCol(1);
            return ts->Tabla1->CellBackColor();
        };
        QCOMPARE(fondo(0), amarillo);            // "Materia Prima", without case
        QCOMPARE(fondo(1), ui::RGB(0, 255, 0));  // "12" as a number
        QCOMPARE(fondo(2), 0u);

        // A first rule without a colour switches them all off.
        auto otra = caja();
        otra->setResaltarIgualQue(2, QStringLiteral("Producto"), 0);
        otra->setResaltarIgualQue(2, QStringLiteral("12"), amarillo);
        otra->CargarConsulta(QStringLiteral(
            "SELECT CODIGO, NOMBRE, TIPO FROM PRODUCTOS_PRUEBA WHERE NOMBRE LIKE @Item ORDER BY CODIGO"));
        escribir(*otra, QStringLiteral("pan"));
        QTest::keyClick(otra->TextBuscar, Qt::Key_Return);
        otra->Tabla1->setRow(1);
        otra->Tabla1->setCol(1);
        QCOMPARE(otra->Tabla1->CellBackColor(), 0u);
    }

    void downArrowIntoTheListAndBack()
    {
        TestDb db;
        crearProductos(db);
        auto ts = caja();
        QVERIFY(QTest::qWaitForWindowExposed(ts.get()));
        ts->setColWidth(2, 0);
        ts->CargarConsulta(kConsulta);
        QSignalSpy elegidas(ts.get(), &TextSearch::SelectOption);
        escribir(*ts, QStringLiteral("pan"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(ts->Tabla1->ColWidth(3), 0);  // the hidden field
        QTest::keyClick(ts->TextBuscar, Qt::Key_Down);
        QVERIFY(ts->Tabla1->hasFocus());
        QCOMPARE(ts->Tabla1->Row(), 0);
        // The current row carries the highlight.
        ts->Tabla1->setCol(1);
        QCOMPARE(ts->Tabla1->CellBackColor(), ui::ColorSistema + 13);

        // Moving with the arrows repaints the highlight on the new row.
        QTest::keyClick(ts->Tabla1, Qt::Key_Down);
        QCOMPARE(ts->Tabla1->Row(), 1);
        ts->Tabla1->setCol(1);
        QCOMPARE(ts->Tabla1->CellBackColor(), ui::ColorSistema + 13);
        ts->Tabla1->setRow(0);
        QCOMPARE(ts->Tabla1->CellBackColor(), 0u);

        // A letter released in the list goes on into the search text.
        QTest::keyClick(ts->Tabla1, Qt::Key_I);
        QVERIFY(ts->TextBuscar->hasFocus());
        QCOMPARE(ts->Text(), QStringLiteral("PANI"));

        // Enter released in the list picks its current row.
        QTest::keyClick(ts->TextBuscar, Qt::Key_Down);
        QTest::keyClick(ts->Tabla1, Qt::Key_Down);
        QTest::keyClick(ts->Tabla1, Qt::Key_Return);
        QCOMPARE(elegidas.count(), 1);
    }

    // Escape while the list shows closes the list and gives its area back, from the box or
    // from the list; with no list shown it reaches the dialog, which closes.
    void escapeClosesTheListFirst()
    {
        TestDb db;
        crearProductos(db);
        QDialog dialogo;
        dialogo.resize(400, 400);
        auto* ts = new TextSearch(&dialogo);
        ts->setGeometry(10, 10, 300, 30);
        ts->CargarConsulta(kConsulta);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        const int alto = ts->height();
        for (const bool desdeLista : {false, true}) {
            escribir(*ts, QStringLiteral("pan"));
            QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
            QVERIFY(ts->Tabla1->isVisible());
            QVERIFY(ts->ListaMostrada());
            QWidget* foco = ts->TextBuscar;
            if (desdeLista) {
                QTest::keyClick(ts->TextBuscar, Qt::Key_Down);
                foco = ts->Tabla1;
            }
            QTest::keyClick(foco, Qt::Key_Escape);
            QVERIFY(dialogo.isVisible());
            QVERIFY(!ts->Tabla1->isVisible());
            QVERIFY(!ts->ListaMostrada());
            QCOMPARE(ts->height(), alto);
            QVERIFY(ts->TextBuscar->hasFocus());
            ts->setText(QString());
        }
        QTest::keyClick(ts->TextBuscar, Qt::Key_Escape);
        QVERIFY(!dialogo.isVisible());
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    }

    // In a parent too small for its list (a frame one box high) the list lies on the window,
    // whole and under the box, and leaves with Escape, a pick, or the box hidden; the box
    // keeps its size and its empty image area stays at its right end.
    void listInASmallParentLiesOnTheWindow()
    {
        TestDb db;
        crearProductos(db);
        QDialog dialogo;
        dialogo.resize(500, 400);
        auto* marco = new QWidget(&dialogo);
        marco->setGeometry(20, 20, 320, 40);
        auto* ts = new TextSearch(marco);
        ts->setGeometry(5, 5, 300, 30);
        ts->CargarConsulta(kConsulta);
        QSignalSpy elegidas(ts, &TextSearch::SelectOption);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        const QSize tam = ts->size();
        escribir(*ts, QStringLiteral("pan"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QVERIFY(ts->Tabla1->isVisible());
        QCOMPARE(ts->Tabla1->Rows(), 3);
        QCOMPARE(ts->size(), tam);
        QVERIFY(marco->rect().contains(ts->geometry()));
        QVERIFY(ts->rect().contains(ts->Imagen->geometry()));
        const QRect lista(ts->Tabla1->mapTo(&dialogo, QPoint(0, 0)), ts->Tabla1->size());
        QCOMPARE(lista.topLeft(), ts->TextBuscar->mapTo(&dialogo, QPoint(0, ts->TextBuscar->height())));
        QCOMPARE(ts->Tabla1->visibleRegion().boundingRect(), ts->Tabla1->rect());
        QVERIFY(lista.height() >= 3 * ui::kLadoTactil);

        QTest::keyClick(ts->TextBuscar, Qt::Key_Escape);
        QVERIFY(!ts->Tabla1->isVisible());
        QVERIFY(dialogo.isVisible());
        // Hidden, it is the box's again: the window's grids are its screen's alone.
        QCOMPARE(ts->Tabla1->parentWidget(), ts);

        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QVERIFY(ts->Tabla1->isVisible());
        marco->hide();
        QVERIFY(!ts->Tabla1->isVisible());
        marco->show();

        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        const QRect celda = ts->Tabla1->RectanguloCelda(1, 2);
        QTest::mouseClick(ts->Tabla1->viewport(), Qt::LeftButton, {},
                          ts->Tabla1->viewport()->mapFrom(ts->Tabla1, celda.center()));
        QCOMPARE(elegidas.count(), 1);
        QCOMPARE(elegidas.at(0).at(0).toStringList().value(0), QStringLiteral("002"));
        QVERIFY(!ts->Tabla1->isVisible());
        delete ts;  // the list on the window goes with it
        QCOMPARE(dialogo.findChildren<FlexGrid*>().size(), 0);
    }

    // A list with more rows than the window has room for scrolls: its scroll bar comes
    // beside its columns, which stay whole in its view.
    void listTallerThanTheWindowScrollsBesideItsColumns()
    {
        TestDb db;
        crearProductos(db);
        QDialog dialogo;
        dialogo.resize(500, 160);
        auto* ts = new TextSearch(&dialogo);
        ts->setGeometry(10, 10, 300, 40);
        ts->CargarConsulta(kConsulta);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        escribir(*ts, QStringLiteral("pan"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        FlexGrid* lista = ts->Tabla1;
        QVERIFY(lista->isVisible());
        QVERIFY(lista->verticalScrollBar()->isVisible());
        int columnas = 0;
        for (int c = 0; c < lista->Cols(); ++c)
            columnas += lista->isColumnHidden(c) ? 0 : lista->columnWidth(c);
        QVERIFY2(columnas <= lista->viewport()->width(),
                 qPrintable(QStringLiteral("columnas de %1 px en %2 px").arg(columnas).arg(lista->viewport()->width())));
        QVERIFY(QRect(QPoint(0, 0), dialogo.size()).contains(lista->geometry()));
    }

    void clickPicksARow()
    {
        TestDb db;
        crearProductos(db);
        auto ts = caja();
        QVERIFY(QTest::qWaitForWindowExposed(ts.get()));
        ts->CargarConsulta(kConsulta);
        QSignalSpy elegidas(ts.get(), &TextSearch::SelectOption);
        escribir(*ts, QStringLiteral("pan"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        const QRect celda = ts->Tabla1->RectanguloCelda(2, 2);
        QTest::mouseClick(ts->Tabla1->viewport(), Qt::LeftButton, {},
                          ts->Tabla1->viewport()->mapFrom(ts->Tabla1, celda.center()));
        QCOMPARE(elegidas.count(), 1);
        QCOMPARE(elegidas.at(0).at(0).toStringList().value(0), QStringLiteral("003"));
        QVERIFY(!ts->Tabla1->isVisible());
    }

    // The list's texts stand in the middle of their finger-high rows, at the left of their
    // columns: a search typed on the program's keys, then the list as drawn, its ink cell by
    // cell against the cell's own colour.
    void listTextsCentredInTheirRows()
    {
        TestDb db;
        crearProductos(db);
        auto ts = caja();
        QVERIFY(QTest::qWaitForWindowExposed(ts.get()));
        ts->CargarConsulta(kConsulta);
        AlAbrirModal<DialogTeclado>([](DialogTeclado* t) { TeclearEnTeclado(t, QStringLiteral("PAN")); });
        QTest::mouseClick(ts->TextBuscar, Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        FlexGrid* lista = ts->Tabla1;
        QTRY_VERIFY(lista->isVisible() && lista->Rows() > 1);
        const QImage imagen = lista->viewport()->grab().toImage();
        int celdas = 0;
        for (int f = 0; f < lista->Rows(); ++f)
            for (int c = 1; c < lista->Cols(); ++c) {
                const QRect celda = lista->visualRect(lista->model()->index(f, c)).adjusted(2, 2, -2, -2);
                if (lista->TextMatrix(f, c).isEmpty() || celda.width() <= 0)
                    continue;
                // The cell's most frequent colour is its own; the rest is its text.
                QHash<QRgb, int> colores;
                for (int y = celda.top(); y <= celda.bottom(); ++y)
                    for (int x = celda.left(); x <= celda.right(); ++x)
                        ++colores[imagen.pixel(x, y)];
                QRgb fondo = 0;
                for (auto i = colores.cbegin(); i != colores.cend(); ++i)
                    if (i.value() > colores.value(fondo))
                        fondo = i.key();
                QRect tinta;
                for (int y = celda.top(); y <= celda.bottom(); ++y)
                    for (int x = celda.left(); x <= celda.right(); ++x) {
                        const QRgb p = imagen.pixel(x, y);
                        if (qAbs(qRed(p) - qRed(fondo)) + qAbs(qGreen(p) - qGreen(fondo)) + qAbs(qBlue(p) - qBlue(fondo)) > 96)
                            tinta |= QRect(x, y, 1, 1);
                    }
                const QString donde = QStringLiteral("fila %1 columna %2 \"%3\": texto en %4,%5 %6x%7, celda en %8,%9 %10x%11")
                                          .arg(f).arg(c).arg(lista->TextMatrix(f, c)).arg(tinta.x()).arg(tinta.y())
                                          .arg(tinta.width()).arg(tinta.height()).arg(celda.x()).arg(celda.y())
                                          .arg(celda.width()).arg(celda.height());
                QVERIFY2(!tinta.isEmpty() && celda.height() + 4 >= ui::kLadoTactil, qPrintable(donde));
                QVERIFY2(qAbs(tinta.center().y() - celda.center().y()) <= 3, qPrintable(donde));
                QVERIFY2(tinta.left() - celda.left() <= 6, qPrintable(donde));
                ++celdas;
            }
        QVERIFY(celdas >= 4);
    }

    // A box in a group box just its height: the list lies over the window's controls, whole,
    // its keys and touch act as in a box of its own, and it goes back when put away.
    void listOverTheWindowOutOfItsFrame()
    {
        TestDb db;
        crearProductos(db);
        QWidget ventana;
        ventana.resize(500, 400);
        auto* grupo = new QGroupBox(QStringLiteral("Producto"), &ventana);
        grupo->setGeometry(10, 300, 320, 60);
        auto* ts = new TextSearch(grupo);
        ts->setGeometry(10, 20, 300, 30);
        auto* debajo = new QPushButton(QStringLiteral("Otro"), &ventana);
        debajo->setGeometry(10, 200, 100, 40);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        ts->CargarConsulta(kConsulta);
        QSignalSpy elegidas(ts, &TextSearch::SelectOption);
        escribir(*ts, QStringLiteral("pan"));
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(ts->Tabla1->Rows(), 3);
        QVERIFY(ts->Tabla1->isVisible());
        // Whole, every row, and above the box: under it the window has no room.
        QCOMPARE(ts->Tabla1->visibleRegion().boundingRect(), ts->Tabla1->rect());
        QVERIFY(ts->Tabla1->viewport()->height() >= ts->Tabla1->rowViewportPosition(2) + ts->Tabla1->rowHeight(2));
        const QRect lista(ts->Tabla1->mapTo(&ventana, QPoint(0, 0)), ts->Tabla1->size());
        QVERIFY(ventana.rect().contains(lista));
        QCOMPARE(lista.bottom() + 1, ts->TextBuscar->mapTo(&ventana, QPoint(0, 0)).y());
        QCOMPARE(ts->height(), ts->TextBuscar->height());
        // A touch on a row over another control picks that row.
        const QPoint sobreBoton = ts->Tabla1->mapFrom(&ventana, debajo->geometry().center());
        const int fila = ts->Tabla1->rowAt(ts->Tabla1->viewport()->mapFrom(ts->Tabla1, sobreBoton).y());
        QVERIFY(fila >= 0);
        QTest::mouseClick(ts->Tabla1->viewport(), Qt::LeftButton, {}, ts->Tabla1->viewport()->mapFrom(ts->Tabla1, sobreBoton));
        QCOMPARE(elegidas.count(), 1);
        QCOMPARE(elegidas.at(0).at(0).toStringList().value(0), columna(ts->Tabla1, 1).value(fila));
        QVERIFY(!ts->Tabla1->isVisible());
        QCOMPARE(ts->Tabla1->parentWidget(), ts);

        // The arrows and Return, as in a box of its own.
        ts->TextBuscar->setFocus();
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QTest::keyClick(ts->TextBuscar, Qt::Key_Down);
        QVERIFY(ts->Tabla1->hasFocus());
        QTest::keyClick(ts->Tabla1, Qt::Key_Down);
        QTest::keyClick(ts->Tabla1, Qt::Key_Return);
        QCOMPARE(elegidas.count(), 2);
        QCOMPARE(elegidas.at(1).at(0).toStringList().value(0), QStringLiteral("002"));

        // Its page hidden, the list goes with it; the box gone, the list too.
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QVERIFY(ts->Tabla1->isVisible());
        grupo->hide();
        QCOMPARE(ts->Tabla1->parentWidget(), ts);
        QVERIFY(!ts->ListaMostrada());
        grupo->show();
        QTest::keyClick(ts->TextBuscar, Qt::Key_Return);
        QCOMPARE(ts->Tabla1->parentWidget(), &ventana);
        delete grupo;
        QVERIFY(ventana.findChildren<FlexGrid*>().isEmpty());
    }

    // Once a key was typed the box no longer follows the control's size, but a control a
    // screen narrows keeps its box inside.
    void narrowedControlKeepsItsBoxInside()
    {
        auto ts = caja();
        escribir(*ts, QStringLiteral("Z"));
        const int ancho = ts->TextBuscar->width();
        ts->resize(ts->width() + 100, ts->height());
        QCOMPARE(ts->TextBuscar->width(), ancho);
        ts->resize(ancho / 2, ts->height());
        QVERIFY2(ts->TextBuscar->geometry().right() < ts->width() && ts->TextCaption->geometry().right() < ts->width(),
                 qPrintable(QStringLiteral("caja de %1 px en %2 px").arg(ts->TextBuscar->width()).arg(ts->width())));
    }

    void propertiesAndPlaceholder()
    {
        auto ts = caja();
        ui::PropertyBag bolsa{{"Caption", QStringLiteral("Buscar cliente")}};
        ts->ReadProperties(bolsa);
        QCOMPARE(ts->Caption(), QStringLiteral("Buscar cliente"));
        QVERIFY(ts->TextCaption->isVisible());
        QStringList cambios;
        connect(ts.get(), &TextSearch::Change, this, [&](QString& t) { cambios << t; });
        ts->setText(QStringLiteral("JUAN"));
        QVERIFY(!ts->TextCaption->isVisible());
        QVERIFY(!ts->trmFirtro->isActive());  // setting the text searches nothing
        QCOMPARE(cambios, QStringList{"JUAN"});
        ui::PropertyBag salida;
        ts->WriteProperties(salida);
        QCOMPARE(salida.ReadProperty("Text").toString(), QStringLiteral("JUAN"));
        ts->setText(QStringLiteral("AutoCompletador"));
        ui::PropertyBag otra;
        ts->WriteProperties(otra);
        QVERIFY(!otra.Contains("Text"));
        ts->setEnabled(false);
        QVERIFY(!ts->Enabled());
        QVERIFY(!ts->TextBuscar->isEnabled());
    }
};

TEBRIN_TEST(TestTextSearch)
#include "tst_TextSearch.moc"
