// The grid helpers: filling a grid from a row set (titles, widths, Nulls, numbers and
// texts), the standard look, colouring, deleting rows, clearing, finding columns by
// title and the in-place editors.

#include "ErrorOf.h"
#include "TestRegistry.h"
#include "foundation/MedidaTexto.h"
#include "foundation/modTabla.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/EstadoEntradas.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

namespace {

// A fabricated row set: field names, then rows of values (a null QVariant is Null).
Recordset filas(const QStringList& campos, const QList<QVariantList>& valores,
                const QList<ado::DataType>& tipos = {})
{
    Recordset rs;
    // The fields are added before Open, which fixes the columns. A field with no entry in tipos
    // becomes text, adVarWChar.
    for (int i = 0; i < campos.size(); ++i)
        rs.AppendField(campos[i], tipos.value(i, ado::adVarWChar), 255);
    rs.Open();
    for (const QVariantList& fila : valores) {
        rs.AddNew();
        for (int i = 0; i < fila.size(); ++i)
            rs.Fields(i).setValue(fila[i]);
        rs.Update();
    }
    // After the loop the set stands on the last row added, and a load has to start from the first.
    // An empty set has no first row to move to.
    if (!valores.isEmpty())
        rs.MoveFirst();
    return rs;
}

// The column width the grid should have: the widest text in twips plus a margin of 240. Empty
// texts measure 0, so they give just 240.
int anchoEsperado(const QStringList& textos)
{
    double w = 0;
    for (const QString& t : textos)
        w = std::max(w, MedidaTexto::AnchoTexto(t));
    return vb::CLng(w + 240);
}

// Delivers one wheel event directly, so its effect can be checked on return. A delta of 120 is one
// notch; a negative one scrolls towards the end.
void rueda(QWidget* destino, int delta)
{
    const QPoint p(10, 10);
    QWheelEvent e(p, destino->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(destino, &e);
}

}  // namespace

// There is no init() and no database: each test builds its own grids and row sets, so the order in
// which they run does not matter.
class TestModTabla : public QObject {
    Q_OBJECT
private slots:
    void measuringFontIsTheSignInScreens()
    {
        QCOMPARE(MedidaTexto::FuentePantallaIngreso().family(), QStringLiteral("Arial"));
        QCOMPARE(MedidaTexto::FuentePantallaIngreso().pointSize(), 12);
        QCOMPARE(MedidaTexto::AnchoTexto(QString()), 0.0);
        // Same number of letters but different widths: the measure must come from the font and not
        // from the length of the text.
        QVERIFY(MedidaTexto::AnchoTexto(QStringLiteral("WWWW")) > MedidaTexto::AnchoTexto(QStringLiteral("iiii")));
        // Twips of a 96-dpi screen: a whole number of 15ths... of 12-point text.
        QVERIFY(MedidaTexto::AnchoTexto(QStringLiteral("M")) > 100);
    }

    // A grid load measures each text once: texts seen before, or differing only in their
    // digits, give the width the font gives them, never another.
    void measuringManyTextsGivesEachItsOwnWidth()
    {
        // One measurer is used for the whole list, so that later texts meet what it kept from
        // earlier ones. "Detalle 19999" and "Detalle 7" follow "Detalle 1", which catches a width
        // reused for another number of digits, and the repeated "Detalle 1" at the end must give
        // the same as the first time.
        MedidaTexto::MedidorAnchos medidor;
        const QStringList textos{QStringLiteral("Detalle 1"),   QStringLiteral("Detalle 19999"),
                                 QStringLiteral("Detalle 7"),   QStringLiteral("11/12/2026"),
                                 QStringLiteral("01/01/2001"),  QStringLiteral("$ 1.234,50"),
                                 QStringLiteral("-0,00001"),    QStringLiteral("Año 1999 ñ"),
                                 QStringLiteral("W1W"),         QStringLiteral("i1i"),
                                 QStringLiteral("11111"),       QStringLiteral("88888"),
                                 QString(),                     QStringLiteral("Detalle 1")};
        for (const QString& t : textos)
            QCOMPARE(medidor.Ancho(t), MedidaTexto::AnchoTexto(t));
    }

    void emptyRowSetGivesTitlesOnly()
    {
        FlexGrid g;
        Recordset rs = filas({"Codigo", "Nombre del producto"}, {});
        modTabla::CargarTablaRecordset(rs, &g);
        // A successful load releases the caller's record set, so the variable cannot be read again
        // afterwards.
        QVERIFY(rs.isNothing());
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(g.Cols(), 2);
        QCOMPARE(g.FixedRows(), 1);
        QCOMPARE(g.FixedCols(), 0);
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("Nombre del producto"));
        QCOMPARE(g.ColWidth(0), anchoEsperado({"Codigo"}));
        QCOMPARE(g.ColWidth(1), anchoEsperado({"Nombre del producto"}));
        // No standard look with the title row alone.
        QVERIFY(g.RowHeight(0) != 800);
        g.setRow(0);
        g.setCol(1);
        QVERIFY(!g.CellFontBold());
        // Redrawing must be on again after the load, or the grid would stop showing changes.
        QVERIFY(g.Redraw());
    }

    void rowsTextsNumbersAndNulls()
    {
        FlexGrid g;
        // The adVariant type lets one column hold the text "12" and the number 3.5, so both kinds
        // of cell are checked side by side.
        Recordset rs = filas({"Nombre", "Cant", "X"},
                             {{"Pan blanco", "12", QVariant()}, {"Arroz con pollo especial", 3.5, QVariant()}},
                             {ado::adVarWChar, ado::adVariant, ado::adVarWChar});
        modTabla::CargarTablaRecordset(rs, &g);
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("Pan blanco"));
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("12"));
        // The number is shown with a decimal comma.
        QCOMPARE(g.TextMatrix(2, 1), QStringLiteral("3,5"));
        QCOMPARE(g.TextMatrix(1, 2), QString());
        // Null cells do not widen their column; the widest text sets the others.
        QCOMPARE(g.ColWidth(2), anchoEsperado({"X"}));
        QCOMPARE(g.ColWidth(0), anchoEsperado({"Nombre", "Pan blanco", "Arroz con pollo especial"}));
        // Texts are left-aligned; a text that reads as a number keeps the general alignment.
        g.setRow(1);
        g.setCol(0);
        QCOMPARE(g.CellAlignment(), int(flexAlignLeftCenter));
        g.setCol(1);
        QCOMPARE(g.CellAlignment(), int(flexAlignGeneral));
        // The standard look: tall bold centred titles, rows of at least 500 twips.
        QCOMPARE(g.RowHeight(0), 800);
        // 500 twips are not a whole number of pixels: at 15 twips each they make 33.3, and 33
        // pixels read back as 495.
        QVERIFY(g.RowHeight(1) >= 495);
        g.setRow(0);
        g.setCol(2);
        QVERIFY(g.CellFontBold());
        QCOMPARE(g.CellAlignment(), int(flexAlignCenterCenter));
        QCOMPARE(g.BackColorFixed(), ui::RGB(255, 255, 255));
        QCOMPARE(g.GridColor(), ui::RGB(190, 190, 190));
        QCOMPARE(g.SelectionMode(), int(flexSelectionByRow));
        QCOMPARE(g.FontName(), QStringLiteral("Arial"));
        QCOMPARE(g.FontSize(), 8.0);
        QVERIFY(g.WordWrap());
    }

    void wholeNumbersFormatAndFonts()
    {
        FlexGrid g;
        Recordset rs = filas({"A", "B"}, {{2.5, "x"}, {3.5, "y"}}, {ado::adDouble, ado::adVarWChar});
        modTabla::CargarTablaRecordset(rs, &g, true);
        // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Ordinary rounding
        // would give 3 for the first.
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("2"));
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("4"));
        // The title and the numbers are measured by different functions, and the wider result sets
        // the column.
        QCOMPARE(g.ColWidth(0), vb::CLng(std::max(MedidaTexto::AnchoTexto("A"),
                                                  MedidaTexto::AnchoTextoImpresora("4")) + 240));

        // The same grid is loaded again, so the rows of the load before must be gone.
        rs = filas({"Valor", "Marca"}, {{1234567.0, "1"}}, {ado::adDouble, ado::adVarWChar});
        const QFont simbolos(QStringLiteral("Wingdings"), 12);
        // The 1 picks the column that gets the symbol font; column 0 keeps Arial. The format
        // groups by thousands, with a dot as the separator shown.
        modTabla::CargarTablaRecordset(rs, &g, false, QStringLiteral("###,###,###"), 1, &simbolos);
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("1.234.567"));
        g.setRow(1);
        g.setCol(1);
        QCOMPARE(g.CellFontName(), QStringLiteral("Wingdings"));
        QCOMPARE(g.CellFontSize(), 12.0);
        g.setCol(0);
        QCOMPARE(g.CellFontName(), QStringLiteral("Arial"));

        rs = filas({"S"}, {{1234567.0}, {12.5}}, {ado::adDouble});
        // The named format reaches 1234567 but not 12.5, which stays as 12,5. A format passed here
        // is thus no promise that every cell of the column has it.
        modTabla::CargarTablaRecordset(rs, &g, false, QStringLiteral("Scientific"));
        QCOMPARE(g.TextMatrix(1, 0), vb::Format(1234567.0, QStringLiteral("Scientific")));
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("12,5"));
    }

    void loadsPastTheOldRowLimit()
    {
        // The row counter is no 16-bit number: a long row set loads whole.
        Recordset rs;
        rs.AppendField(QStringLiteral("n"), ado::adInteger);
        rs.Open();
        // 32800 is past 32767, the highest 16-bit signed number. With the title row that makes
        // 32801 rows, and because the values start at 0 the last one is 32799.
        for (int i = 0; i < 32800; ++i) {
            rs.AddNew();
            rs.Fields(0).setValue(i);
            rs.Update();
        }
        rs.MoveFirst();
        FlexGrid g;
        modTabla::CargarTablaRecordset(rs, &g);
        QCOMPARE(g.Rows(), 32801);
        QCOMPARE(g.TextMatrix(32800, 0), QStringLiteral("32799"));
    }

    // 1e12 does not fit a 32-bit whole number, so the rounding load fails while it is filling the
    // grid. Redrawing must be back on even then. The record set stays with the caller, whereas a
    // successful load releases it.
    void failureLeavesGridRedrawing()
    {
        FlexGrid g;
        Recordset rs = filas({"A"}, {{1e12}}, {ado::adDouble});
        QCOMPARE(errorOf([&] { modTabla::CargarTablaRecordset(rs, &g, true); }), int(vb::ErrOverflow));
        QVERIFY(g.Redraw());
        QVERIFY(!rs.isNothing());
    }

    void formatTwiceKeepsOneWheelHook()
    {
        FlexGrid g;
        QList<QVariantList> valores;
        for (int i = 0; i < 80; ++i)
            valores << QVariantList{QString::number(i)};
        Recordset rs = filas({"n"}, valores);
        modTabla::CargarTablaRecordset(rs, &g);
        // The load has already applied the standard look, so this is the second time. If every
        // call added its own wheel handler, one notch would move two rows and TopRow would be 3.
        modTabla::FormatoTabla(&g, 8);
        // At this height 80 rows do not fit, so there is something to scroll. The window has to be
        // shown first, as the check depends on its real layout.
        g.resize(300, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCOMPARE(g.TopRow(), 1);
        rueda(g.viewport(), -120);
        QCOMPARE(g.TopRow(), 2);
        rueda(g.viewport(), 120);
        QCOMPARE(g.TopRow(), 1);
    }

    void colourAndDeleteRows()
    {
        FlexGrid g;
        g.setCols(2);
        g.setFixedCols(0);
        g.setRows(1);
        // AddItem splits the text at the tab, so rows 1 to 4 hold a/A, b/B, c/C and d/D below the
        // title row.
        for (const char* t : {"a", "b", "c", "d"})
            g.AddItem(QString::fromLatin1(t) + QStringLiteral("\t") + QString::fromLatin1(t).toUpper());
        // With -1 as the row, the last one is coloured, row 4. The call leaves the current cell in
        // that row's last column, so a caller that needs its old position must set it again.
        modTabla::ColorearFila(&g, ui::RGB(255, 0, 0), -1, 0);
        QCOMPARE(g.Row(), 4);
        QCOMPARE(g.Col(), 1);
        g.setCol(0);
        QCOMPARE(g.CellBackColor(), ui::RGB(255, 0, 0));
        modTabla::ColorearFila(&g, ui::RGB(0, 255, 0), 2);

        // A middle row: the texts below move up, the colours stay where they were.
        g.setRow(2);
        // Acts on the current row. Removing b leaves a, c, d, and the green given to row 2 now
        // lies under c, so a caller that colours by content has to colour again.
        modTabla::EliminarFilaTabla(&g);
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("c"));
        QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("D"));
        g.setRow(2);
        g.setCol(1);
        QCOMPARE(g.CellBackColor(), ui::RGB(0, 255, 0));
        // The last row only drops it.
        g.setRow(3);
        modTabla::EliminarFilaTabla(&g);
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("c"));
        // With the title row current the titles are kept.
        g.setTextMatrix(0, 0, QStringLiteral("Titulo"));
        g.setRow(0);
        // The title row is never removed, so a call with no data row chosen changes nothing.
        modTabla::EliminarFilaTabla(&g);
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.TextMatrix(0, 0), QStringLiteral("Titulo"));
    }

    void clearing()
    {
        QWidget formulario;
        auto* suelta = new FlexGrid(&formulario);
        auto* marco = new QFrame(&formulario);  // a plain container: its grids are the form's
        auto* enMarco = new FlexGrid(marco);
        auto* control = new QWidget(&formulario);
        // This property marks a control that owns its grids. The clearing of a whole form passes
        // over them, while it does go down into a plain frame.
        control->setProperty(modTabla::PropiedadControlCompuesto, true);
        auto* interna = new FlexGrid(control);
        for (FlexGrid* g : {suelta, interna, enMarco}) {
            g->setRows(4);
            g->setTextMatrix(0, 0, QStringLiteral("titulo"));
            g->setTextMatrix(2, 1, QStringLiteral("dato"));
        }
        modTabla::LimpiarTablasFormulario(&formulario);
        // Clearing leaves one row and empties the titles as well, so they have to be written again
        // before the next use.
        QCOMPARE(suelta->Rows(), 1);
        QCOMPARE(suelta->TextMatrix(0, 0), QString());
        QCOMPARE(enMarco->Rows(), 1);
        QCOMPARE(interna->Rows(), 4);
        QCOMPARE(interna->TextMatrix(2, 1), QStringLiteral("dato"));
        // Called directly on the grid, the clearing ignores the mark on its parent.
        modTabla::LimpiarTabla(interna);
        QCOMPARE(interna->Rows(), 1);
        QCOMPARE(interna->TextMatrix(0, 0), QString());
    }

    void findColumnByTitle_data()
    {
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("queda");
        // The search takes the line break out of the caller's own text, while the title in the
        // grid keeps its break.
        QTest::newRow("line break") << QStringLiteral("Registro\r\nInventario") << 2 << QStringLiteral("RegistroInventario");
        // Blanks and case are ignored for the comparison only; the caller's text keeps them.
        QTest::newRow("case and blanks") << QStringLiteral("  cantidad ") << 1 << QStringLiteral("  cantidad ");
        // Columns 0 and 3 both match. The lowest one wins, even though column 3 has the very same
        // capitals.
        QTest::newRow("first wins") << QStringLiteral("Editar") << 0 << QStringLiteral("Editar");
        QTest::newRow("none") << QStringLiteral("Eliminar") << -1 << QStringLiteral("Eliminar");
    }
    void findColumnByTitle()
    {
        QFETCH(QString, buscado);
        QFETCH(int, columna);
        QFETCH(QString, queda);
        FlexGrid g;
        g.setCols(4);
        g.setTextMatrix(0, 0, QStringLiteral("EDITAR"));
        g.setTextMatrix(0, 1, QStringLiteral("Cantidad"));
        g.setTextMatrix(0, 2, QStringLiteral("Registro\r\nInventario"));
        g.setTextMatrix(0, 3, QStringLiteral("Editar"));
        // The title is passed by reference and may be changed, so the call needs a variable that
        // can be modified.
        QString titulo = buscado;
        QCOMPARE(modTabla::BuscarColumnaTabla(titulo, &g), columna);
        QCOMPARE(titulo, queda);
        QCOMPARE(modTabla::TituloColumnaTabla(2, &g), QStringLiteral("Registro\r\nInventario"));
    }

    void editorsOverTheCell()
    {
        QWidget contenedor;
        contenedor.resize(500, 400);
        auto* g = new FlexGrid(&contenedor);
        g->setGeometry(20, 30, 400, 300);
        g->setCols(3);
        g->setFixedCols(0);
        g->setRows(5);
        g->setTextMatrix(2, 1, QStringLiteral("12,5"));
        // The editor is a sibling of the grid and not its child, so its position has to be the
        // cell's rectangle shifted by the grid's own position.
        auto* texto = new QLineEdit(&contenedor);
        texto->hide();
        contenedor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&contenedor));

        // Nothing while the title row is current.
        g->setRow(0);
        modTabla::EditarCeldaTexto(g, texto, 2, 1);
        QVERIFY(texto->isHidden());

        // Any data row will do here: the current cell is in row 1 and the call moves it to the one
        // being edited.
        g->setRow(1);
        modTabla::EditarCeldaTexto(g, texto, 2, 1);
        QVERIFY(texto->isVisible());
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 1);
        const QRect celda = g->RectanguloCelda(2, 1);
        QCOMPARE(texto->pos(), g->pos() + celda.topLeft());
        QCOMPARE(texto->width(), celda.width());
        QCOMPARE(texto->height(), celda.height());
        QCOMPARE(texto->text(), QStringLiteral("12,5"));
        // The whole text is selected, so the first key typed replaces it.
        QCOMPARE(texto->selectedText(), QStringLiteral("12,5"));

        auto* lista = new QComboBox(&contenedor);
        lista->addItems({QStringLiteral("UND"), QStringLiteral("KG")});
        g->setTextMatrix(3, 2, QStringLiteral("kg"));
        modTabla::EditarCeldaCombo(g, lista, 3, 2);
        // The cell says "kg" and the list has "KG": entries are matched without case.
        QCOMPARE(lista->currentText(), QStringLiteral("KG"));
        g->setTextMatrix(3, 2, QStringLiteral("LB"));
        // A list that cannot be typed into has no way to show "LB", so the call raises 383. Once
        // the list is editable, the same call simply shows the text.
        QCOMPARE(errorOf([&] { modTabla::EditarCeldaCombo(g, lista, 3, 2); }), 383);
        lista->setEditable(true);
        modTabla::EditarCeldaCombo(g, lista, 3, 2);
        QCOMPARE(lista->currentText(), QStringLiteral("LB"));
        // An editable list shows the cell's text with the entry that reads it as its current
        // one: its box losing the focus (as when its list drops) chooses nothing.
        lista->setCurrentIndex(0);
        g->setTextMatrix(3, 2, QStringLiteral("KG"));
        modTabla::EditarCeldaCombo(g, lista, 3, 2);
        QCOMPARE(lista->currentIndex(), 1);
        QSignalSpy elegida(lista, &QComboBox::activated);
        // Emitted by hand to stand for the box losing the focus. With the index left at UND this
        // could pick an entry, so the call must have moved it to KG first.
        emit lista->lineEdit()->editingFinished();
        QCOMPARE(elegida.count(), 0);
    }

    // An editable list laid over a cell (beside the grid, not in it) whose text reads one of
    // its entries in other capitals: neither its list dropped at a touch on its arrow nor its
    // box losing the focus to a touch elsewhere picks that entry; the list shows the cell's
    // text, the cell keeps it, and the window's reading of its entries is the one before.
    void editableListOverACellInOtherCapitals()
    {
        QWidget contenedor;
        contenedor.resize(500, 400);
        auto* g = new FlexGrid(&contenedor);
        g->setGeometry(20, 30, 400, 300);
        g->setCols(3);
        g->setFixedCols(0);
        g->setRows(3);
        g->setRowHeightMin(ui::Tw(48));
        g->setTextMatrix(1, 1, QStringLiteral("cocina-1"));
        auto* otra = new QLineEdit(&contenedor);
        otra->setGeometry(20, 350, 100, 30);
        auto* lista = new QComboBox(&contenedor);
        lista->setEditable(true);
        // Without this policy the combo box could add the typed text to its own entries, which
        // would alter the list under test.
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->addItems({QStringLiteral("Cocina-1"), QStringLiteral("Barra")});
        lista->hide();
        contenedor.show();
        // A widget has the focus only while its window is active, so the hasFocus() checks below
        // depend on this and on the wait after it.
        QApplication::setActiveWindow(&contenedor);
        QVERIFY(QTest::qWaitForWindowActive(&contenedor));
        // Taken while the list is still hidden, to be compared after its popup closes and again
        // after the focus has moved.
        const QStringList antes = ui::EstadoEntradas(&contenedor);
        QSignalSpy elegida(lista, &QComboBox::activated);

        g->setRow(1);
        modTabla::EditarCeldaCombo(g, lista, 1, 1);
        QVERIFY(lista->hasFocus());
        QCOMPARE(lista->currentText(), QStringLiteral("cocina-1"));
        // Six pixels from the right edge lies on the arrow, so the click drops the list and does
        // not land in the text box.
        QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(lista->width() - 6, lista->height() / 2));
        QTRY_VERIFY(lista->view()->isVisible());
        QCOMPARE(elegida.count(), 0);
        QCOMPARE(lista->currentText(), QStringLiteral("cocina-1"));
        // Escape closes the popup without choosing an entry.
        QTest::keyClick(lista->view(), Qt::Key_Escape);
        QTRY_VERIFY(!lista->view()->isVisible());
        QCOMPARE(ui::EstadoEntradas(&contenedor), antes);
        // This box lies below the grid, which ends at 330, so nothing covers it. Clicking it takes
        // the focus away from the list.
        QTest::mouseClick(otra, Qt::LeftButton);
        QVERIFY(otra->hasFocus());

        QCOMPARE(elegida.count(), 0);
        QCOMPARE(lista->currentText(), QStringLiteral("cocina-1"));
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("cocina-1"));
        QCOMPARE(ui::EstadoEntradas(&contenedor), antes);
    }

    // The title row counts towards the width like any other. Column 1 has no text at all and
    // shrinks to the bare margin of 240.
    void adjustColumnWidths()
    {
        FlexGrid g;
        g.setCols(2);
        g.setRows(3);
        g.setTextMatrix(0, 0, QStringLiteral("T"));
        g.setTextMatrix(2, 0, QStringLiteral("un texto largo"));
        modTabla::AjustarAnchoColumnas(&g);
        QCOMPARE(g.ColWidth(0), anchoEsperado({"T", "un texto largo"}));
        QCOMPARE(g.ColWidth(1), 240);
    }
};

TEBRIN_TEST(TestModTabla)
#include "tst_modTabla.moc"
