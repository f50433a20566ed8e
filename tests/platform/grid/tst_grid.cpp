// The grid layer: the flex-grid members the screens use, fixed rows that stay in place
// while the cells scroll, the window-message hook engine and the one-line wheel.

#include "ErrorOf.h"
#include "TestRegistry.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/MessageHook.h"
#include "platform/grid/clsMW.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Tactil.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

void rueda(QWidget* destino, int delta)
{
    const QPoint p(10, 10);
    QWheelEvent e(p, destino->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(destino, &e);
}

// A grid of n data rows under one title row, shown so that it has a geometry.
std::unique_ptr<FlexGrid> gridMostrado(int filas, int cols = 3)
{
    auto g = std::make_unique<FlexGrid>();
    g->setCols(cols);
    g->setFixedCols(0);
    g->setRows(filas + 1);
    for (int r = 0; r <= filas; ++r)
        for (int c = 0; c < cols; ++c)
            g->setTextMatrix(r, c, r == 0 ? QStringLiteral("T%1").arg(c) : QStringLiteral("%1-%2").arg(r).arg(c));
    g->resize(400, 200);
    g->show();
    return g;
}

// Captures the hook engine's reports for one test.
struct Reportes {
    QStringList titulos;
    QStringList textos;
    hook::MessageHook::Reporter anterior;
    Reportes()
    {
        anterior = hook::MessageHook::setReporter([this](const QString& t, const QString& x) {
            titulos << t;
            textos << x;
        });
    }
    ~Reportes() { hook::MessageHook::setReporter(anterior); }
};

}  // namespace

class TestFlexGrid : public QObject {
    Q_OBJECT
private slots:
    void layoutAndBounds()
    {
        FlexGrid g;
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.Cols(), 2);
        QCOMPARE(g.FixedRows(), 1);
        QCOMPARE(g.FixedCols(), 1);
        QCOMPARE(g.Row(), 1);
        QCOMPARE(errorOf([&] { g.TextMatrix(2, 0); }), 30009);
        QCOMPARE(errorOf([&] { g.setTextMatrix(0, 5, "x"); }), 30010);
        QCOMPARE(errorOf([&] { g.setRow(-1); }), 30009);
        QCOMPARE(errorOf([&] { g.setFixedRows(3); }), 30011);

        // Rows 2, FixedRows 1, Rows 1: only the title row is left.
        g.setRows(1);
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(g.FixedRows(), 1);
        QCOMPARE(g.Row(), 0);
        g.setRows(0);
        QCOMPARE(g.FixedRows(), 0);
        g.AddItem(QStringLiteral("a\tb\tc"));  // the extra part has no column
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(g.TextMatrix(0, 0), QStringLiteral("a"));
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("b"));
    }

    void addRemoveAndClear()
    {
        FlexGrid g;
        g.setCols(2);
        g.setRows(1);
        g.AddItem(QStringLiteral("1\tuno"));
        g.AddItem(QStringLiteral("2\tdos"));
        g.AddItem(QStringLiteral("0\tcero"), 1);
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("cero"));
        QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("dos"));
        g.RemoveItem(1);
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("uno"));
        g.RemoveItem(2);
        QCOMPARE(errorOf([&] { g.RemoveItem(1); }), 30015);  // the last scrollable row

        g.setRow(1);
        g.setCol(1);
        g.setCellBackColor(ui::RGB(255, 0, 0));
        g.setRowHeight(1, 600);
        g.Clear();
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.TextMatrix(1, 1), QString());
        QCOMPARE(g.CellBackColor(), 0u);
        QCOMPARE(g.RowHeight(1), 600);  // sizes stay
    }

    void cellFormatAndFillStyle()
    {
        FlexGrid g;
        g.setCols(3);
        g.setRows(4);
        g.setFixedCols(0);
        g.setRow(1);
        g.setCol(0);
        QCOMPARE(g.CellBackColor(), 0u);  // the grid's colour
        QVERIFY(!g.CellFontBold());
        g.setCellFontBold(true);
        g.setCellAlignment(flexAlignCenterCenter);
        g.setCellForeColor(ui::RGB(0, 0, 255));
        QVERIFY(g.CellFontBold());
        QCOMPARE(g.CellAlignment(), int(flexAlignCenterCenter));
        g.setCol(1);
        QVERIFY(!g.CellFontBold());  // only the current cell changed
        QCOMPARE(g.CellAlignment(), int(flexAlignGeneral));

        // FillStyle 1: the whole selection.
        g.setFillStyle(flexFillRepeat);
        g.setRow(1);
        g.setCol(0);
        g.setRowSel(2);
        g.setColSel(2);
        g.setCellBackColor(ui::RGB(1, 2, 3));
        g.setText(QStringLiteral("x"));
        g.setFillStyle(flexFillSingle);
        for (int r = 1; r <= 2; ++r)
            for (int c = 0; c <= 2; ++c) {
                g.setRow(r);
                g.setCol(c);
                QCOMPARE(g.CellBackColor(), ui::RGB(1, 2, 3));
                QCOMPARE(g.Text(), QStringLiteral("x"));
            }
        g.setRow(3);
        QCOMPARE(g.CellBackColor(), 0u);
        // Setting Row collapses the selection.
        g.setRowSel(1);
        g.setRow(2);
        QCOMPARE(g.RowSel(), 2);
    }

    void sizesInTwips()
    {
        FlexGrid g;
        g.setCols(3);
        g.setColWidth(1, 1234);
        QCOMPARE(g.ColWidth(1), 1234);
        QCOMPARE(g.columnWidth(1), 82);  // 1234 / 15 rounded
        g.setColWidth(-1, 300);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(g.ColWidth(c), 300);
        g.setColWidth(2, 0);
        QCOMPARE(g.columnWidth(2), 0);

        g.setRows(3);
        g.setRowHeight(0, 800);
        g.setRowHeightMin(500);
        QCOMPARE(g.RowHeight(0), 800);
        QCOMPARE(g.RowHeight(1), 495);  // the default follows the minimum, in whole pixels
        g.setRowHeight(2, 300);
        QCOMPARE(g.RowHeight(2), 500);  // never below the minimum
        g.setRowHeight(2, 0);
        QCOMPARE(g.RowHeight(2), 0);  // a hidden row stays hidden
    }

    void sortMovesWholeRows()
    {
        FlexGrid g;
        g.setCols(2);
        g.setFixedCols(0);
        g.setRows(1);
        g.setTextMatrix(0, 0, QStringLiteral("N"));
        const QStringList valores = {"10", "pan", "9", "1.000", "Arroz", ""};
        for (const QString& v : valores)
            g.AddItem(v + QStringLiteral("\t") + v + QStringLiteral("!"));
        g.setRow(2);  // "pan" gets a colour that must travel with it
        g.setCol(1);
        g.setCellBackColor(ui::RGB(9, 9, 9));
        g.setRow(1);
        g.setCol(0);
        g.setSort(flexSortGenericAscending);  // Row = RowSel: every scrollable row
        QStringList orden;
        for (int r = 1; r < g.Rows(); ++r)
            orden << g.TextMatrix(r, 0);
        QCOMPARE(orden, (QStringList{"9", "10", "1.000", "", "Arroz", "pan"}));
        QCOMPARE(g.TextMatrix(0, 0), QStringLiteral("N"));
        g.setRow(6);
        g.setCol(1);
        QCOMPARE(g.TextMatrix(6, 1), QStringLiteral("pan!"));
        QCOMPARE(g.CellBackColor(), ui::RGB(9, 9, 9));

        g.setRow(1);
        g.setCol(0);
        g.setSort(flexSortGenericDescending);
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("pan"));
        QCOMPARE(g.TextMatrix(6, 0), QStringLiteral("9"));
    }

    void mergeRowSpansEqualNeighbours()
    {
        FlexGrid g;
        g.setCols(3);
        g.setFixedCols(0);
        g.setRows(3);
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(1, c, QStringLiteral("====="));
        g.setTextMatrix(2, 0, QStringLiteral("Total"));
        g.setMergeRow(1, true);
        g.Refresh();
        QCOMPARE(g.columnSpan(1, 0), 1);  // MergeCells is still 0
        g.setMergeCells(flexMergeFree);
        QCOMPARE(g.columnSpan(1, 0), 3);
        QCOMPARE(g.columnSpan(2, 0), 1);
    }

    // Cells written in a batch (nested too) reach the views once, at the outer end, and
    // the grid holds and merges what was written.
    void batchTellsTheViewsOnceAtItsEnd()
    {
        FlexGrid g;
        g.setCols(3);
        g.setFixedCols(0);
        g.setRows(3);
        g.setTextMatrix(2, 2, QStringLiteral("antes"));
        g.setMergeCells(flexMergeFree);
        g.setMergeRow(1, true);
        g.Refresh();  // merges now: nothing pending
        QCOMPARE(g.columnSpan(1, 0), 1);
        QSignalSpy cambios(g.model(), &QAbstractItemModel::dataChanged);
        {
            const FlexGrid::Lote fuera(&g);
            {
                const FlexGrid::Lote dentro(&g);
                for (int c = 0; c < 3; ++c)
                    g.setTextMatrix(1, c, QStringLiteral("igual"));
                g.setTextMatrix(2, 2, QStringLiteral("despues"));
                g.setRow(2);
                g.setCol(1);
                g.setCellBackColor(0x0000FF);
                g.setCellAlignment(flexAlignRightCenter);
            }
            QCOMPARE(cambios.count(), 0);
        }
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(cambios.at(0).at(0).value<QModelIndex>(), g.model()->index(0, 0));
        QCOMPARE(cambios.at(0).at(1).value<QModelIndex>(), g.model()->index(2, 2));
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("igual"));
        QCOMPARE(g.TextMatrix(2, 2), QStringLiteral("despues"));
        QCOMPARE(g.CellBackColor(), 0x0000FFu);
        QCOMPARE(g.CellAlignment(), int(flexAlignRightCenter));
        QTRY_COMPARE(g.columnSpan(1, 0), 3);  // the end of the batch merges the equal row

        // Out of a batch every write is told at once, as before.
        g.setTextMatrix(2, 0, QStringLiteral("suelto"));
        QCOMPARE(cambios.count(), 2);
    }

    // What a cell or a row keeps (formats, picture, height, row data) moves with its row
    // through inserts, removals and sorts, goes with its column, and is what the views read.
    void rowsCarryTheirCellsAndFormats()
    {
        FlexGrid g;
        g.setCols(3);
        g.setFixedCols(0);
        g.setRows(1);
        g.AgregarFilas({QStringLiteral("b\tB1\tsobra\tfuera"), QStringLiteral("c\tC1"), QStringLiteral("a\tA1")});
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.model()->rowCount(), 4);
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("sobra"));  // the part without a column is dropped
        // Row "c": coloured, bold, right-aligned cell 1, a picture in cell 2, its own height and data.
        g.setRow(2);
        g.setCol(1);
        g.setCellBackColor(ui::RGB(0, 128, 0));
        g.setCellFontBold(true);
        g.setCellAlignment(flexAlignRightCenter);
        g.setCellFontName(QStringLiteral("Courier New"));
        QPixmap punto(4, 4);
        punto.fill(Qt::red);
        g.setImagenCelda(2, 2, punto);
        g.setRowHeight(2, 600);
        g.setRowData(2, 77);
        auto filaDe = [&g](const QString& clave) {
            for (int r = 1; r < g.Rows(); ++r)
                if (g.TextMatrix(r, 0) == clave)
                    return r;
            return -1;
        };
        auto revisarC = [&](const char* paso) {
            const int r = filaDe(QStringLiteral("c"));
            QVERIFY2(r > 0, paso);
            g.setRow(r);
            g.setCol(1);
            QVERIFY2(g.CellBackColor() == ui::RGB(0, 128, 0) && g.CellFontBold(), paso);
            QVERIFY2(g.CellAlignment() == flexAlignRightCenter, paso);
            QVERIFY2(g.CellFontName() == QStringLiteral("Courier New"), paso);
            QVERIFY2(!g.ImagenCelda(r, 2).isNull(), paso);
            QVERIFY2(g.RowHeight(r) == 600 && g.RowData(r) == 77, paso);
            QCOMPARE(g.model()->index(r, 1).data().toString(), QStringLiteral("C1"));
            // Every other row is plain.
            for (int k = 1; k < g.Rows(); ++k) {
                if (k == r)
                    continue;
                g.setRow(k);
                QVERIFY2(g.CellBackColor() == 0 && !g.CellFontBold() && g.CellAlignment() == flexAlignGeneral, paso);
                QVERIFY2(g.CellFontName() == g.FontName(), paso);
                QVERIFY2(g.ImagenCelda(k, 2).isNull() && g.RowData(k) == 0, paso);
                QVERIFY2(g.RowHeight(k) != 600, paso);
            }
        };
        revisarC("cargada");
        g.AddItem(QStringLiteral("d\tD1"), 1);
        revisarC("fila insertada antes");
        g.RemoveItem(filaDe(QStringLiteral("b")));
        revisarC("fila quitada antes");
        g.setRow(1);
        g.setCol(0);
        g.setSort(flexSortStringAscending);
        QCOMPARE(filaDe(QStringLiteral("a")), 1);
        QCOMPARE(filaDe(QStringLiteral("c")), 2);
        revisarC("ordenada");
        g.setSort(flexSortStringDescending);
        QCOMPARE(filaDe(QStringLiteral("c")), 2);
        QCOMPARE(filaDe(QStringLiteral("d")), 1);
        revisarC("ordenada al reves");

        // A removed column takes its cells along: grown again, it is empty.
        const int r = filaDe(QStringLiteral("c"));
        g.setCols(2);
        g.setCols(3);
        QCOMPARE(g.TextMatrix(r, 1), QStringLiteral("C1"));
        QVERIFY(g.ImagenCelda(r, 2).isNull());
        // Rows cut and grown again come back empty, with the default height.
        g.setRows(2);
        g.setRows(4);
        QCOMPARE(g.TextMatrix(3, 0), QString());
        QCOMPARE(g.RowData(3), 0);
        QCOMPARE(g.RowHeight(2), g.RowHeight(1));  // row 1 never had a height of its own
        g.setRow(3);
        g.setCol(1);
        QCOMPARE(g.CellBackColor(), 0u);
        // A column added after a row's cells were formatted takes a format of its own,
        // and the row's older formats stay.
        g.setRow(1);
        g.setCol(1);
        g.setCellBackColor(ui::RGB(0, 128, 0));
        g.setCols(5);
        g.setCol(4);
        QCOMPARE(g.CellBackColor(), 0u);
        g.setCellForeColor(ui::RGB(9, 9, 9));
        g.setAlineacionCelda(1, 4, flexAlignCenterCenter);
        QCOMPARE(g.CellForeColor(), ui::RGB(9, 9, 9));
        QCOMPARE(g.CellAlignment(), int(flexAlignCenterCenter));
        g.setCol(1);
        QCOMPARE(g.CellBackColor(), ui::RGB(0, 128, 0));
        QCOMPARE(g.CellForeColor(), 0u);
        g.setRow(2);
        g.setCol(4);
        QCOMPARE(g.CellForeColor(), 0u);
        QCOMPARE(g.CellAlignment(), int(flexAlignGeneral));
    }

    // A row's texts taken whole from another grid: the cells past this grid's columns
    // are left out, the row's own formats stay, the views hear of the row.
    void rowTextsCopiedFromAnotherGrid()
    {
        FlexGrid origen;
        origen.setCols(4);
        origen.setRows(3);
        origen.AgregarFilas({QStringLiteral("1	uno	10	sobra")});
        FlexGrid g;
        g.setCols(3);
        g.setRows(3);
        g.setTextMatrix(2, 1, QStringLiteral("viejo"));
        g.setTextMatrix(2, 2, QStringLiteral("viejo"));
        g.setAlineacionCelda(2, 1, flexAlignRightCenter);
        QSignalSpy cambios(g.model(), &QAbstractItemModel::dataChanged);
        g.CopiarTextosFila(2, origen, 3);
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("1"));
        QCOMPARE(g.TextMatrix(2, 1), QStringLiteral("uno"));
        QCOMPARE(g.TextMatrix(2, 2), QStringLiteral("10"));
        QCOMPARE(g.model()->index(2, 1).data().toString(), QStringLiteral("uno"));
        QCOMPARE(cambios.count(), 1);
        g.setRow(2);
        g.setCol(1);
        QCOMPARE(g.CellAlignment(), int(flexAlignRightCenter));
        // An empty source row empties the row; the source keeps its own texts.
        g.CopiarTextosFila(2, origen, 1);
        QCOMPARE(g.TextMatrix(2, 1), QString());
        g.setTextMatrix(1, 1, QStringLiteral("otro"));
        g.CopiarTextosFila(1, origen, 3);
        g.setTextMatrix(1, 1, QStringLiteral("cambiado"));
        QCOMPARE(origen.TextMatrix(3, 1), QStringLiteral("uno"));
        QCOMPARE(origen.TextMatrix(3, 3), QStringLiteral("sobra"));
        QCOMPARE(errorOf([&] { g.CopiarTextosFila(3, origen, 1); }), 30009);
        QCOMPARE(errorOf([&] { g.CopiarTextosFila(1, origen, 4); }), 30009);
    }

    // Rows written whole, and rows written deferred (their texts made from a source when
    // first read), answer what the same rows written cell by cell answer, texts and
    // alignments, also after later writes to single cells of rows formatted alike (which
    // share their formats), a sort, a column cut and grown, and a clear. A deferred row
    // asks its source once, when it is first read, and not before; a row copied from it to
    // another grid takes the source, cut to the columns of both.
    void rowsWrittenWholeAnswerAsCellByCell()
    {
        constexpr qint8 no = -1, izq = flexAlignLeftCenter;
        const struct {
            QStringList textos;
            std::vector<qint8> alineaciones;
        } filas[] = {
            {{"1", "ana", "10", "x"}, {no, izq, no, izq}},
            {{"2", "bea", "20", "y"}, {no, izq, no, izq}},  // as the row above
            {{"3", "", "30"}, {no, no, no, izq}},           // a cell without text, another pattern
            {{"4", "dora", "40", "z", "sobra"}, {no, izq, no, izq, izq}},
            {{"5", "eva", "50", "w"}, {no, izq, no, izq}},
            {{"6", "fe"}, {}},
        };
        struct Fuente : FlexGrid::FuenteTextos {
            QList<QStringList> filas;
            mutable QList<int> pedidas;
            QList<QString> TextosFila(int indice) const override
            {
                pedidas.append(indice);
                return filas.value(indice);
            }
        };
        const auto fuente = std::make_shared<Fuente>();
        for (const auto& f : filas) fuente->filas.append(f.textos);
        FlexGrid celdas, enteras, diferidas;
        for (FlexGrid* g : {&celdas, &enteras, &diferidas}) {
            g->setCols(4);
            g->setFixedCols(0);
            g->setRows(int(std::size(filas)) + 1);
            g->setColorFondoCelda(5, 2, ui::RGB(1, 2, 3));  // a format the row already has stays
        }
        QSignalSpy cambios(enteras.model(), &QAbstractItemModel::dataChanged);
        QSignalSpy cambiosDiferidas(diferidas.model(), &QAbstractItemModel::dataChanged);
        for (int i = 0; i < int(std::size(filas)); ++i) {
            const int r = i + 1;
            enteras.EscribirFila(r, filas[i].textos, filas[i].alineaciones);
            diferidas.EscribirFilaDiferida(r, fuente, i, filas[i].alineaciones);
            for (int c = 0; c < filas[i].textos.size() && c < 4; ++c)
                celdas.setTextMatrix(r, c, filas[i].textos[c]);
            for (int c = 0; c < int(filas[i].alineaciones.size()) && c < 4; ++c)
                if (filas[i].alineaciones[size_t(c)] >= 0)
                    celdas.setAlineacionCelda(r, c, filas[i].alineaciones[size_t(c)]);
        }
        QCOMPARE(cambios.count(), int(std::size(filas)));
        QCOMPARE(cambiosDiferidas.count(), int(std::size(filas)));
        QVERIFY(fuente->pedidas.isEmpty());
        // Copied to a grid of three columns: nothing is made; what the copy shows is cut to
        // three columns, also once that grid grows a fourth.
        FlexGrid copia;
        copia.setCols(3);
        copia.setRows(int(std::size(filas)) + 1);
        for (int r = 1; r < copia.Rows(); ++r) copia.CopiarTextosFila(r, diferidas, r);
        QVERIFY(fuente->pedidas.isEmpty());
        copia.setCols(4);
        QCOMPARE(copia.TextMatrix(4, 2), QStringLiteral("40"));
        QCOMPARE(copia.TextMatrix(4, 3), QString());
        QCOMPARE(fuente->pedidas, QList<int>{3});
        QCOMPARE(copia.TextMatrix(4, 1), QStringLiteral("dora"));
        QCOMPARE(fuente->pedidas, QList<int>{3});  // made once
        QCOMPARE(diferidas.TextMatrix(4, 3), QStringLiteral("z"));  // the source row keeps its own
        QCOMPARE(fuente->pedidas, (QList<int>{3, 3}));
        // Columns cut and grown again before a deferred row is read cut its texts too.
        copia.setCols(2);
        copia.setCols(4);
        QCOMPARE(fuente->pedidas.size(), 2);
        QCOMPARE(copia.TextMatrix(5, 1), QStringLiteral("eva"));
        QCOMPARE(copia.TextMatrix(5, 2), QString());
        auto iguales = [&](const char* paso) {
            for (const FlexGrid* g : {&enteras, &diferidas})
                QVERIFY2(celdas.Rows() == g->Rows() && celdas.Cols() == g->Cols(), paso);
            for (int r = 0; r < celdas.Rows(); ++r)
                for (int c = 0; c < celdas.Cols(); ++c) {
                    const QByteArray donde = QByteArray(paso) + " " + QByteArray::number(r) + "," + QByteArray::number(c);
                    for (FlexGrid* g : {&celdas, &enteras, &diferidas}) {
                        g->setRow(r);
                        g->setCol(c);
                    }
                    for (FlexGrid* g : {&enteras, &diferidas}) {
                        QVERIFY2(celdas.TextMatrix(r, c) == g->TextMatrix(r, c), donde.constData());
                        QVERIFY2(celdas.CellAlignment() == g->CellAlignment(), donde.constData());
                        QVERIFY2(celdas.CellBackColor() == g->CellBackColor(), donde.constData());
                        QVERIFY2(g->model()->index(r, c).data(Qt::TextAlignmentRole) ==
                                     celdas.model()->index(r, c).data(Qt::TextAlignmentRole),
                                 donde.constData());
                    }
                }
        };
        // A cell written on a deferred row not read yet: the row's other cells are its source's.
        for (FlexGrid* g : {&celdas, &enteras, &diferidas}) g->setTextMatrix(5, 3, QStringLiteral("nueva"));
        QCOMPARE(diferidas.TextMatrix(5, 1), QStringLiteral("eva"));
        iguales("escritas");
        QCOMPARE(enteras.TextMatrix(4, 3), QStringLiteral("z"));
        enteras.setRow(2);
        enteras.setCol(1);
        QCOMPARE(enteras.CellAlignment(), int(flexAlignLeftCenter));
        // Later writes to one cell of rows formatted alike reach that cell alone.
        for (FlexGrid* g : {&celdas, &enteras, &diferidas}) {
            g->setAlineacionCelda(2, 1, flexAlignRightCenter);
            g->setRow(1);
            g->setCol(3);
            g->setCellBackColor(ui::RGB(9, 9, 9));
            g->setCellAlignment(flexAlignCenterCenter);
            g->setTextMatrix(1, 1, QStringLiteral("otra"));
        }
        iguales("celdas cambiadas");
        enteras.setRow(2);
        enteras.setCol(3);
        QCOMPARE(enteras.CellAlignment(), int(flexAlignLeftCenter));
        QCOMPARE(enteras.CellBackColor(), 0u);
        for (FlexGrid* g : {&celdas, &enteras, &diferidas}) {
            g->setRow(1);
            g->setCol(1);
            g->setSort(flexSortStringDescending);
        }
        iguales("ordenadas");
        for (FlexGrid* g : {&celdas, &enteras, &diferidas}) {
            g->setCols(2);
            g->setCols(4);
            g->setAlineacionCelda(3, 3, flexAlignRightBottom);
        }
        iguales("columnas cortadas");
        for (FlexGrid* g : {&celdas, &enteras, &diferidas})
            g->Clear();
        iguales("limpias");
        // A row written over a row that shares its formats keeps its neighbour's apart.
        enteras.EscribirFila(1, {"a", "b"}, std::vector<qint8>{no, izq});
        enteras.EscribirFila(2, {"c", "d"}, std::vector<qint8>{no, izq});
        enteras.EscribirFila(2, {"e", "f"}, std::vector<qint8>{izq});
        enteras.setRow(2);
        enteras.setCol(0);
        QCOMPARE(enteras.CellAlignment(), int(flexAlignLeftCenter));
        enteras.setRow(1);
        QCOMPARE(enteras.CellAlignment(), int(flexAlignGeneral));
        QCOMPARE(errorOf([&] { enteras.EscribirFila(7, {"x"}); }), 30009);
    }

    void fixedRowStaysWhileScrolling()
    {
        auto g = gridMostrado(60);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        const QRect titulo = g->RectanguloCelda(0, 1);
        QCOMPARE(g->TopRow(), 1);
        g->setTopRow(20);
        QCOMPARE(g->TopRow(), 20);
        QCOMPARE(g->RectanguloCelda(0, 1), titulo);  // the title row did not move
        // The first data row shown sits right under the title row.
        QCOMPARE(g->RectanguloCelda(20, 1).top(), titulo.bottom() + 1);

        // A click on the title row is row 0 under the mouse and leaves the current row.
        g->setSelectionMode(flexSelectionByRow);
        g->setAllowBigSelection(false);
        g->setRow(20);
        QSignalSpy clics(g.get(), &FlexGrid::Click);
        QWidget* sobreTitulo = g->childAt(titulo.center());
        QVERIFY(sobreTitulo);
        QTest::mouseClick(sobreTitulo, Qt::LeftButton, {}, sobreTitulo->mapFrom(g.get(), titulo.center()));
        QCOMPARE(g->MouseRow(), 0);
        QCOMPARE(g->MouseCol(), 1);
        QCOMPARE(g->Row(), 20);
        QCOMPARE(clics.count(), 1);

        // A click on a data row makes it current (the whole row in row mode).
        QSignalSpy cambios(g.get(), &FlexGrid::RowColChange);
        const QRect celda = g->RectanguloCelda(22, 2);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g.get(), celda.center()));
        QCOMPARE(g->Row(), 22);
        QCOMPARE(g->MouseCol(), 2);
        QCOMPARE(g->RowSel(), 22);
        QCOMPARE(g->ColSel(), 2);
        QCOMPARE(cambios.count(), 1);
        QVERIFY(g->EstaResaltada(22, 0));
        QVERIFY(!g->EstaResaltada(21, 0));
    }

    // A tick picture with its text written two lines under it, as the report grids load a
    // "(v)" cell, shows the picture alone in a finger-sized row: no line of the text is drawn
    // beside the picture, not even as a "…".
    void textUnderAPictureStaysHidden_data()
    {
        QTest::addColumn<bool>("ajuste");
        QTest::newRow("one line per break") << false;
        QTest::newRow("word wrap") << true;  // the report grids wrap their titles
    }
    void textUnderAPictureStaysHidden()
    {
        QFETCH(bool, ajuste);
        auto g = gridMostrado(2);
        g->setWordWrap(ajuste);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->setBackColor(0xFFFFFF);
        g->setForeColor(0x000000);
        // A finger-sized row tall enough for the text's three lines in the grid's font.
        const int alto = std::max(40, 3 * QFontMetrics(g->font()).lineSpacing() + 2);
        g->setRowHeight(1, alto * 15);
        g->setColWidth(1, 900);   // 60 px
        QPixmap tick(35, 35);
        tick.fill(Qt::red);
        g->setTextMatrix(1, 1, QStringLiteral("\r\n\r\n(v)"));
        g->setImagenCelda(1, 1, tick);
        g->setFocusRect(0);  // the dotted focus rectangle is no text
        const auto tinta = [&](int r, int c) {
            QCoreApplication::processEvents();
            const QImage imagen = g->viewport()->grab().toImage();
            const QRect celda = g->RectanguloCelda(r, c).adjusted(1, 1, -2, -2);
            int n = 0;
            for (int y = celda.top(); y <= celda.bottom(); ++y)
                for (int x = celda.left(); x <= celda.right(); ++x) {
                    const QColor px = imagen.pixelColor(g->viewport()->mapFrom(g.get(), QPoint(x, y)));
                    n += px.red() < 128 && px.green() < 128 && px.blue() < 128;
                }
            return n;
        };
        QCOMPARE(tinta(1, 1), 0);
        // The same cell with its text on the first line shows it: the count sees text.
        g->setTextMatrix(1, 1, QStringLiteral("(v)"));
        QVERIFY(tinta(1, 1) > 0);
    }

    // A text longer than its cell ends in "…" where the cell ends, in a grid that wraps its
    // texts (as the report grids do) as in one that does not: a word wider than the cell, words
    // beyond the lines the row holds, a title centred in its fixed cell. A finger held on the
    // cell shows it whole; a text that fits is drawn as it is and holding shows nothing.
    void cutTextEndsInEllipsisAndShowsWholeOnHold_data()
    {
        QTest::addColumn<bool>("ajuste");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cabe");
        for (const bool ajuste : {true, false}) {
            const char* modo = ajuste ? "wrapped, " : "one line, ";
            QTest::addRow("%sa word wider than its cell", modo) << ajuste << 1 << QStringLiteral("ADMINISTRADOR") << false;
            QTest::addRow("%swords beyond the row's line", modo)
                << ajuste << 1 << QStringLiteral("Diferencia calculada del inventario") << false;
            QTest::addRow("%sa centred title", modo) << ajuste << 0 << QStringLiteral("Cantidad disponible") << false;
            QTest::addRow("%sa date and time", modo) << ajuste << 1 << QStringLiteral("15/12/2026 10:30:00") << false;
            QTest::addRow("%sa text that fits", modo) << ajuste << 1 << QStringLiteral("MESERO") << true;
        }
    }
    void cutTextEndsInEllipsisAndShowsWholeOnHold()
    {
        QFETCH(bool, ajuste);
        QFETCH(int, fila);
        QFETCH(QString, texto);
        QFETCH(bool, cabe);
        auto g = gridMostrado(2);
        g->setWordWrap(ajuste);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->setFocusRect(0);
        const int linea = QFontMetrics(g->font()).lineSpacing();
        g->setRowHeight(fila, (linea + 6) * 15);  // one line high
        g->setColWidth(1, 90 * 15);
        if (fila == 0) {
            g->setRow(0);
            g->setCol(1);
            g->setCellAlignment(flexAlignCenterCenter);
            g->setCellFontBold(true);  // as the report grids draw their titles
        }
        const auto dibujo = [&](const QString& t) {
            g->setTextMatrix(fila, 1, t);
            QCoreApplication::processEvents();
            return g->grab().toImage().copy(g->RectanguloCelda(fila, 1));
        };
        const QImage visto = dibujo(texto);
        // The start of the text ending in "…" that the cell shows whole, if any (a longer
        // one cut at the cell's edge would look the same as the text cut there).
        QString mostrado;
        QFont letra = g->font();
        letra.setBold(fila == 0);
        const QFontMetrics fm(letra);
        for (int n = texto.size() - 1; n > 0 && mostrado.isEmpty(); --n) {
            const QString corto = texto.left(n) + QChar(0x2026);  // a word's end keeps its space
            if (fm.horizontalAdvance(corto) <= 90 - 6 && visto == dibujo(corto))
                mostrado = corto;
        }
        g->setTextMatrix(fila, 1, texto);
        if (cabe)
            QVERIFY2(mostrado.isEmpty(), qPrintable(mostrado));
        else
            QVERIFY2(mostrado.size() > 1,
                     qPrintable(QStringLiteral("the cell does not show the start of \"%1\" and \"…\"").arg(texto)));
        QCOMPARE(g->TextoRecortado(fila, 1), !cabe);

        // The finger held on the cell: the whole text shows; let go, it is no click.
        QToolTip::hideText();
        QSignalSpy clics(g.get(), &FlexGrid::Click);
        // The press goes where the finger lands: a title cell is drawn by the view laid over it.
        const QPoint enGrid = g->RectanguloCelda(fila, 1).center();
        QWidget* bajo = g->childAt(enGrid);
        QVERIFY(bajo);
        const QPoint punto = bajo->mapFrom(g.get(), enGrid);
        QTest::mousePress(bajo, Qt::LeftButton, {}, punto);
        QTest::qWait(ui::kMantenerMs + 200);
        QCOMPARE(QToolTip::isVisible(), !cabe);
        if (!cabe)
            QCOMPARE(QToolTip::text(), texto);
        QTest::mouseRelease(bajo, Qt::LeftButton, {}, punto);
        QCOMPARE(clics.count(), cabe ? 1 : 0);
        QToolTip::hideText();
    }

    // A click makes the clicked cell current in every selection mode: the screens read the
    // column clicked from Col. Row and column modes stretch the selection to the row's or
    // the column's end; a click on a fixed column picks the whole row.
    void clickMakesTheClickedCellCurrent_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("fijas");
        QTest::newRow("free") << int(flexSelectionFree) << 0;
        QTest::newRow("by row") << int(flexSelectionByRow) << 0;
        QTest::newRow("by row, a fixed column") << int(flexSelectionByRow) << 1;
        QTest::newRow("by column") << int(flexSelectionByColumn) << 0;
    }
    void clickMakesTheClickedCellCurrent()
    {
        QFETCH(int, modo);
        QFETCH(int, fijas);
        auto g = gridMostrado(10, 4);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->setFixedCols(fijas);
        g->setSelectionMode(modo);
        auto punto = [&](int r, int c) { return g->viewport()->mapFrom(g.get(), g->RectanguloCelda(r, c).center()); };
        QSignalSpy clics(g.get(), &FlexGrid::Click);
        QSignalSpy dobles(g.get(), &FlexGrid::DblClick);
        QSignalSpy cambios(g.get(), &FlexGrid::RowColChange);
        int colEnClic = -1;
        connect(g.get(), &FlexGrid::Click, this, [&] { colEnClic = g->Col(); });

        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto(3, 2));
        QCOMPARE(g->Row(), 3);
        QCOMPARE(g->Col(), 2);
        QCOMPARE(colEnClic, 2);  // already current when the handler runs
        QCOMPARE(clics.count(), 1);
        QCOMPARE(g->RowSel(), modo == flexSelectionByColumn ? 10 : 3);
        QCOMPARE(g->ColSel(), modo == flexSelectionByRow ? 3 : 2);
        QCOMPARE(g->EstaResaltada(3, fijas), modo == flexSelectionByRow);
        QCOMPARE(g->EstaResaltada(1, 2), modo == flexSelectionByColumn);
        QVERIFY(!g->EstaResaltada(4, 3));

        // Another cell of the same row is another current cell.
        const int antes = cambios.count();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto(3, 3));
        QCOMPARE(g->Col(), 3);
        QCOMPARE(cambios.count(), antes + 1);

        // A double click as the window system gives it (press, release, double click,
        // release): the double click is told with the clicked cell current.
        QPoint celdaEnDoble(-1, -1);
        connect(g.get(), &FlexGrid::DblClick, this, [&] { celdaEnDoble = QPoint(g->Col(), g->Row()); });
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QPoint doble = punto(6, 2);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, doble);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, doble);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, doble);
        QCOMPARE(dobles.count(), 1);
        QCOMPARE(celdaEnDoble, QPoint(2, 6));

        if (fijas > 0) {
            // The fixed column picks its row, the first scrollable cell current.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto(5, 0));
            QCOMPARE(g->Row(), 5);
            QCOMPARE(g->Col(), 1);
            QCOMPARE(g->ColSel(), 3);
        }
    }

    // Rows added to a shown grid, in a batch or one by one, can be scrolled to at once,
    // before any event is handled: the grid lays its cells out as the rows come in.
    void rowsAddedAreLaidOutAtOnce()
    {
        auto g = gridMostrado(2);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        const QRect titulo = g->RectanguloCelda(0, 1);
        QStringList filas;
        for (int i = 0; i < 60; ++i)
            filas << QStringLiteral("a%1\tb\tc").arg(i);
        g->AgregarFilas(filas);
        g->setTopRow(40);
        QCOMPARE(g->TopRow(), 40);
        QCOMPARE(g->RectanguloCelda(40, 1).top(), titulo.bottom() + 1);
        for (int i = 0; i < 30; ++i)
            g->AddItem(QStringLiteral("z%1\tz\tz").arg(i));
        g->setTopRow(75);
        QCOMPARE(g->TopRow(), 75);
        QCOMPARE(g->TextMatrix(75, 0), QStringLiteral("z12"));
        QCOMPARE(g->RectanguloCelda(0, 1), titulo);
    }

    void keysMoveAndReach()
    {
        auto g = gridMostrado(30);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->setFocus();
        g->setRow(1);
        g->setCol(0);
        QList<int> teclasDown;
        QList<int> caracteres;
        connect(g.get(), &FlexGrid::KeyDown, this, [&](int& code, int) { teclasDown << code; });
        connect(g.get(), &FlexGrid::KeyPress, this, [&](int& ascii) { caracteres << ascii; });
        QTest::keyClick(g.get(), Qt::Key_Down);
        QCOMPARE(g->Row(), 2);
        QTest::keyClick(g.get(), Qt::Key_Up);
        QTest::keyClick(g.get(), Qt::Key_Up);  // never onto the title row
        QCOMPARE(g->Row(), 1);
        QTest::keyClick(g.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(g->Row(), 30);
        QVERIFY(g->RowIsVisible(30));
        QTest::keyClick(g.get(), Qt::Key_A);
        QTest::keyClick(g.get(), Qt::Key_Return);
        QCOMPARE(teclasDown, (QList<int>{40, 38, 38, 17, 35, 65, 13}));  // Ctrl has its own KeyDown
        QCOMPARE(caracteres, (QList<int>{'a', 13}));

        // A handler that sets the key code to 0 keeps the key from the grid.
        connect(g.get(), &FlexGrid::KeyDown, this, [](int& code, int) { code = 0; });
        QTest::keyClick(g.get(), Qt::Key_Up);
        QCOMPARE(g->Row(), 30);
    }
};

class TestMessageHook : public QObject {
    Q_OBJECT
private slots:
    void wheelScrollsOneLinePerMessage_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("esperado");
        QTest::newRow("down 120") << -120 << 11;
        QTest::newRow("down 240") << -240 << 11;
        QTest::newRow("down 30") << -30 << 11;
        QTest::newRow("up 240") << 240 << 9;
    }
    void wheelScrollsOneLinePerMessage()
    {
        QFETCH(int, delta);
        QFETCH(int, esperado);
        auto g = gridMostrado(60);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->setTopRow(10);
        rueda(g->viewport(), delta);
        QCOMPARE(g->TopRow(), 10);  // the grid alone does not scroll with the wheel
        clsMW mw;
        mw.InitMouseWheel(g.get());
        rueda(g->viewport(), delta);
        QCOMPARE(g->TopRow(), esperado);
    }

    void wheelOverTitleRowAndLifetime()
    {
        Reportes reportes;
        auto g = gridMostrado(60);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        auto mw = std::make_unique<clsMW>();
        QCOMPARE(mw->zWindowClass(g.get()), QStringLiteral("MSFlexGridWndClass"));
        mw->InitMouseWheel(g.get());
        // The title cells are part of the grid: the wheel over them scrolls too.
        QWidget* sobreTitulo = g->childAt(g->RectanguloCelda(0, 0).center());
        rueda(sobreTitulo, -120);
        QCOMPARE(g->TopRow(), 2);

        // Hooking the same grid again is reported, and the first routing stays.
        mw->InitMouseWheel(g.get());
        QCOMPARE(reportes.titulos, QStringList{QStringLiteral("Error in clsMW.ssc_Subclass")});
        QCOMPARE(reportes.textos, QStringList{QStringLiteral("Window handle is already subclassed.")});
        rueda(g->viewport(), -120);
        QCOMPARE(g->TopRow(), 3);

        // Dropping the owner gives the grid back its own handling at once.
        mw.reset();
        rueda(g->viewport(), -120);
        QCOMPARE(g->TopRow(), 3);

        // The grid destroyed first, the owner later: no report, no harm.
        auto mw2 = std::make_unique<clsMW>();
        mw2->InitMouseWheel(g.get());
        QVERIFY(mw2->motor().EstaEnganchada(g.get()));
        g.reset();
        mw2.reset();
        QCOMPARE(reportes.titulos.size(), 1);
    }

    void scrollBarsTakeTheWheel()
    {
        QScrollBar barra(Qt::Vertical);
        barra.setRange(0, 100);
        barra.setValue(50);
        clsMW mw;
        QCOMPARE(mw.zWindowClass(&barra), QStringLiteral("ThunderVScrollBar"));
        mw.InitMouseWheel(&barra);
        rueda(&barra, -360);
        // The bar's own wheel handling moves it too; the hook adds exactly one line.
        QScrollBar sola(Qt::Vertical);
        sola.setRange(0, 100);
        sola.setValue(50);
        rueda(&sola, -360);
        QCOMPARE(barra.value(), sola.value() + 1);
    }

    void messageTables()
    {
        Reportes reportes;
        QWidget w;
        hook::MessageHook motor(QStringLiteral("clsMW"), [](bool, bool&, qint32&, QWidget*, int, qint32, qint32, qint32&) {});
        QVERIFY(motor.ssc_Subclass(&w));
        for (int m = 1; m <= hook::MSG_ENTRIES; ++m)
            motor.ssc_WatchMsg(&w, 1000 + m, hook::MSG_BEFORE);
        QCOMPARE(motor.CuentaTabla(&w, hook::MSG_BEFORE), 32);
        QVERIFY(reportes.textos.isEmpty());
        motor.ssc_WatchMsg(&w, 5000, hook::MSG_BEFORE);  // a 33rd message
        QCOMPARE(reportes.titulos.value(0), QStringLiteral("Error in clsMW.zAddMsg"));
        QVERIFY(reportes.textos.value(0).startsWith(QStringLiteral("Message table overflow.")));
        // A full table takes nothing more, even a message it holds.
        motor.ssc_WatchMsg(&w, 1005, hook::MSG_BEFORE);
        QCOMPARE(reportes.textos.size(), 2);

        // Below the limit: a message already there changes nothing, a freed entry holds
        // 0 (so the table also routes message 0) and is reused by the next addition.
        motor.ssc_WatchMsg(&w, hook::ALL_MESSAGES, hook::MSG_BEFORE);
        motor.ssc_UnwatchMsg(&w, hook::ALL_MESSAGES, hook::MSG_BEFORE);
        for (int m : {100, 200, 300})
            motor.ssc_WatchMsg(&w, m, hook::MSG_BEFORE);
        motor.ssc_WatchMsg(&w, 200, hook::MSG_BEFORE);
        QCOMPARE(motor.EntradasTabla(&w, hook::MSG_BEFORE), (QList<int>{100, 200, 300}));
        motor.ssc_UnwatchMsg(&w, 200, hook::MSG_BEFORE);
        QCOMPARE(motor.EntradasTabla(&w, hook::MSG_BEFORE), (QList<int>{100, 0, 300}));
        motor.ssc_WatchMsg(&w, 7777, hook::MSG_BEFORE);
        QCOMPARE(motor.EntradasTabla(&w, hook::MSG_BEFORE), (QList<int>{100, 7777, 300}));
        QCOMPARE(reportes.textos.size(), 2);

        // All messages, then one specific message: a table of that one message.
        motor.ssc_WatchMsg(&w, hook::ALL_MESSAGES, hook::MSG_AFTER);
        QCOMPARE(motor.CuentaTabla(&w, hook::MSG_AFTER), -1);
        reportes.textos.clear();
        reportes.titulos.clear();
        motor.ssc_UnwatchMsg(&w, 522, hook::MSG_AFTER);
        QCOMPARE(reportes.titulos, QStringList{QStringLiteral("Error in clsMW.zDelMsg")});
        QCOMPARE(reportes.textos, QStringList{QStringLiteral("Message &H20A not found in table.")});
        motor.ssc_WatchMsg(&w, 522, hook::MSG_AFTER);
        QCOMPARE(motor.EntradasTabla(&w, hook::MSG_AFTER), QList<int>{522});
    }

    void beforeAfterHandledAndDeferredRelease()
    {
        QWidget w;
        w.resize(100, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        int propias = 0;
        struct Contador : QObject {
            int* n;
            explicit Contador(int* c) : n(c) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::MouseButtonPress)
                    ++*n;
                return false;
            }
        } contador(&propias);
        w.installEventFilter(&contador);  // stands for the window's own handling

        QStringList llamadas;
        bool consumir = false;
        hook::MessageHook* motorPtr = nullptr;
        bool soltarDentro = false;
        hook::MessageHook motor(QStringLiteral("clsMW"),
                                [&](bool antes, bool& handled, qint32&, QWidget* ventana, int msg, qint32, qint32, qint32&) {
                                    llamadas << QStringLiteral("%1:%2:%3").arg(antes ? "antes" : "despues").arg(msg).arg(propias);
                                    handled = consumir;
                                    if (soltarDentro)
                                        motorPtr->ssc_Unhook(ventana);
                                });
        motorPtr = &motor;
        QVERIFY(motor.ssc_Subclass(&w));
        motor.ssc_WatchMsg(&w, hook::WM_LBUTTONDOWN, hook::MSG_BEFORE_AND_AFTER);
        QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(llamadas, (QStringList{"antes:513:0", "despues:513:1"}));
        QCOMPARE(propias, 1);

        // Handled before: the window never sees it and no after call follows.
        llamadas.clear();
        consumir = true;
        QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(llamadas, QStringList{"antes:513:1"});
        QCOMPARE(propias, 1);

        // Released from inside its own handler: the message in progress completes, the
        // next one is not routed.
        llamadas.clear();
        consumir = false;
        soltarDentro = true;
        QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(propias, 2);
        QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(llamadas, QStringList{"antes:513:1"});
        QCOMPARE(propias, 3);
        QVERIFY(!motor.EstaEnganchada(&w));
    }
};

TEBRIN_TEST(TestFlexGrid)
TEBRIN_TEST(TestMessageHook)
#include "tst_grid.moc"
