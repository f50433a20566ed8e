// The inconsistencies screen: the day and month lists with one bold heading per group,
// what a heading click and a supply click open, the recalculation, the traceability
// colours (one row per supply code) and the way back, and the printouts per count group.

#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "screens/inventory/DialogInconsistenciasInventario.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

namespace {

// Builds a small stock with known differences and checks what the inconsistencies screen lists,
// colours, opens, recalculates and prints from it. Each test starts from the same supplies and
// movements, adds its own rows before showing the dialog, and then works it through clicks, option
// buttons or signals. The dialog is one shared instance, so its view and period options are set
// again before each test. All dates hang from one fixed business date, most differences lying on
// the day before it.
const QDate kHoy(2026, 12, 12);
const QDate kAyer = kHoy.addDays(-1);
constexpr quint32 kBlanco = 16777215;
// The red component sits in the low byte: 255 alone is red, and 255 + 255 x 256 = 65535 adds full
// green to make yellow. Qt's own QRgb order would read these numbers differently.
constexpr quint32 kAmarillo = 65535;
constexpr quint32 kRojo = 255;

// A click on a cell of the list, where the user would click it.
void Clic(FlexGridReport* g, int fila, int columna)
{
    FlexGrid* t = g->TablaConsulta;
    // The inner table has one column more in front than the report grid, so report column 0 is
    // table column 1. Scrolling comes before the rectangle is taken, because the cell's position
    // depends on it.
    t->scrollTo(t->model()->index(fila, columna + 1));
    const QRect celda = t->RectanguloCelda(fila, columna + 1);
    // The point may fall on a child widget lying over the cell, and the click has to go to that
    // widget, as a user's would.
    QWidget* destino = t->childAt(celda.center());
    // With no child there, or the table itself, the viewport takes the click, since an item view
    // receives its mouse events through it.
    if (!destino || destino == t)
        destino = t->viewport();
    // The centre is in the table's coordinates and has to be turned into those of the widget being
    // clicked.
    QTest::mouseClick(destino, Qt::LeftButton, {}, destino->mapFrom(t, celda.center()));
}

// Row 0 holds the headings and is skipped, so entry i of the result is grid row i + 1.
QStringList Columna(FlexGridReport* g, int columna)
{
    QStringList l;
    for (int r = 1; r < g->rows(); ++r)
        l << g->TextMatrix(r, columna);
    return l;
}

// The colour is read from the current cell, so this moves the grid's current row and column and
// leaves them there.
quint32 ColorCelda(FlexGridReport* g, int fila, const QString& columna)
{
    g->setRow(fila);
    g->setCol(columna);
    return g->CellBackColor();
}

}  // namespace

class TestDialogInconsistenciasInventario : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    DialogInconsistenciasInventario* d = nullptr;

    // The quantity is stored with the sign it is given: differences are passed as positive
    // numbers, told apart by their concept, while a sale is passed as -1.
    void mov(const QString& codigo, const QString& nombre, const QString& concepto, double cantidad, const QDate& fecha)
    {
        db->exec(QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad, Costo) "
                                "VALUES (?, ?, ?, ?, ?, 0)"),
                 {codigo, nombre, concepto, fecha, cantidad});
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        db = std::make_unique<TestDb>();
        // The groups are numbered 1 and 3 with a gap between them, so taking a group by its
        // position instead of its number would show up in the printing test.
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Inventario1', 'COCINA'), "
                                "('Inventario3', 'BAR')"));
        fixtura::categoria(*db, QStringLiteral("110"), QStringLiteral("ALIMENTOS"));
        fixtura::categoria(*db, QStringLiteral("120"), QStringLiteral("BEBIDAS"));
        fixtura::insumo(*db, QStringLiteral("11000001"), QStringLiteral("LECHE"), 1, 0, 1, QStringLiteral("CC"));
        fixtura::insumo(*db, QStringLiteral("11000002"), QStringLiteral("HUEVO"), 1, 0, 1, QStringLiteral("UNIDAD"));
        fixtura::insumo(*db, QStringLiteral("12000001"), QStringLiteral("RON"), 1, 0, 3, QStringLiteral("CC"));
        // No category 130 exists for this code. Its shortage below is therefore expected in
        // neither the day list nor the month list.
        fixtura::insumo(*db, QStringLiteral("13000001"), QStringLiteral("SIN GRUPO"));
        // Reaches only the supplies inserted so far; those a test adds later do not get this date.
        db->exec(QStringLiteral("UPDATE INSUMOS SET UInvF = ?"), {kAyer});
        for (const auto& [codigo, nombre] : {std::pair{"11000001", "LECHE"}, {"11000002", "HUEVO"}, {"12000001", "RON"}})
            mov(codigo, nombre, QStringLiteral("Registro Inventario"), 10, kAyer);
        mov(QStringLiteral("11000001"), QStringLiteral("LECHE"), QStringLiteral("Faltante"), 2, kAyer);
        mov(QStringLiteral("11000002"), QStringLiteral("HUEVO"), QStringLiteral("Sobrante"), 1, kAyer);
        mov(QStringLiteral("12000001"), QStringLiteral("RON"), QStringLiteral("Faltante"), 3, kAyer);
        mov(QStringLiteral("13000001"), QStringLiteral("SIN GRUPO"), QStringLiteral("Faltante"), 4, kAyer);
        // Falls on 2 December: outside yesterday's list but inside the month's, where it gives
        // LECHE a second row.
        mov(QStringLiteral("11000001"), QStringLiteral("LECHE"), QStringLiteral("Faltante"), 5, kHoy.addDays(-10));
        // HUEVO has a fixed recipe using LECHE; RON is in no recipe and has none.
        fixtura::linea(*db, QStringLiteral("11000002"), QStringLiteral("11000001"), 2, QStringLiteral("FIJO"),
                       QStringLiteral("CC"));
        // The instance outlives each test, so the options a previous one left checked are put back
        // to the differences view and the single day.
        d = DialogInconsistenciasInventario::instance();
        d->Opt[0]->setChecked(true);
        d->Opt1[1]->setChecked(true);
    }
    void cleanup()
    {
        d->close();
        db.reset();
    }

    void diaConEncabezadosYPaneles()
    {
        d->show();
        // Clic works from the real geometry of the cells, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCOMPARE(d->DTPicker1->date(), kAyer);
        FlexGridReport* g = d->FlexDifer;
        // Each heading comes right before the supplies whose codes begin with its three
        // characters, which puts the headings on grid rows 1 and 4.
        QCOMPARE(Columna(g, 0), (QStringList{"110", "11000001", "11000002", "120", "12000001"}));
        QCOMPARE(Columna(g, 2), (QStringList{"ALIMENTOS", "LECHE", "HUEVO", "BEBIDAS", "RON"}));
        QCOMPARE(Columna(g, 3), (QStringList{"", "Faltante", "Sobrante", "", "Faltante"}));
        const QString dia = kAyer.toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(Columna(g, 1), (QStringList{"", dia, dia, "", dia}));
        QCOMPARE(Columna(g, 4), (QStringList{"", "2", "1", "", "3"}));
        FlexGrid* t = g->TablaConsulta;
        for (int fila : {1, 4}) {
            t->setRow(fila);
            t->setCol(3);
            QVERIFY(t->CellFontBold());
            QCOMPARE(t->CellFontSize(), 10.0);
        }

        // A heading: the selection changes, no panel opens.
        Clic(g, 1, 0);
        // The heading's own code becomes the selection, although it is a category and not a
        // supply.
        QCOMPARE(d->CodigoSeleccionado(), QStringLiteral("110"));
        QVERIFY(!d->LblRz->isVisible());
        QVERIFY(d->FlexInsumos->rows() <= 1);

        Clic(g, 5, 0);  // RON: no recipe, in none
        QCOMPARE(d->CodigoSeleccionado(), QStringLiteral("12000001"));
        QCOMPARE(d->ConceptoSeleccionado(), QStringLiteral("Faltante"));
        QCOMPARE(d->LblRz->text(), QStringLiteral("Pendiente La Receta"));
        QVERIFY(!d->FlexRz->isVisible());
        QCOMPARE(d->LblComp->text(), QStringLiteral("No es Utilizado"));
        QVERIFY(!d->FlexComponenteD->isVisible());
        QCOMPARE(d->FlexInsumos->rows(), 2);  // its count of the date box's day

        Clic(g, 3, 0);  // HUEVO: its recipe
        QCOMPARE(d->LblRz->text(), QStringLiteral("Receta"));
        QVERIFY(d->FlexRz->isVisible());
        // Unlike the report grids, this one has no heading row: its single row is the component,
        // at index 0.
        QCOMPARE(d->FlexRz->Rows(), 1);
        QCOMPARE(d->FlexRz->TextMatrix(0, 0), QStringLiteral("LECHE"));
        Clic(g, 2, 0);  // LECHE: part of HUEVO
        QCOMPARE(d->LblComp->text(), QStringLiteral("Es Componente de"));
        QCOMPARE(d->FlexComponenteD->Rows(), 1);

        // "Mes": every difference of the month.
        d->Opt1[0]->click();
        // LECHE appears twice, with its differences of 2 and 11 December; the supply without a
        // group is still left out.
        QCOMPARE(Columna(g, 0), (QStringList{"110", "11000001", "11000001", "11000002", "120", "12000001"}));
        // A day without differences: the header row alone.
        d->Opt1[1]->click();
        d->DTPicker1->setDate(kHoy);
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->TextMatrix(0, 4), QStringLiteral("Cantidad"));
    }

    // Five counted supplies, one of them off by two: the rebuilt shortage shows in the
    // reloaded list and the button is itself again.
    void recalcularCompleta()
    {
        fixtura::categoria(*db, QStringLiteral("140"), QStringLiteral("OTROS"));
        // Nothing moves between the two counts, so the second should repeat the first. Only supply
        // 3 breaks that, with 10 counted first and 8 later, a shortage of 2; the other four must
        // give no difference.
        for (int n = 1; n <= 5; ++n) {
            const QString codigo = QStringLiteral("1400000%1").arg(n);
            const QString nombre = QStringLiteral("OTRO %1").arg(n);
            fixtura::insumo(*db, codigo, nombre);
            mov(codigo, nombre, QStringLiteral("Registro Inventario"), 10, kHoy.addDays(-20));
            mov(codigo, nombre, QStringLiteral("Registro Inventario"), n == 3 ? 8 : 10, kAyer);
        }
        d->show();
        // No difference has been stored for it yet, so its later presence can only come from the
        // recalculation.
        QVERIFY(!Columna(d->FlexDifer, 2).contains(QStringLiteral("OTRO 3")));
        d->cmdReCalcular->click();
        // Checked straight after click() returns, so the whole recalculation must be over by then,
        // with the text, the enabled state and the running flag restored.
        QCOMPARE(d->cmdReCalcular->text(), QStringLiteral("Recalcular"));
        QVERIFY(d->isEnabled());
        QVERIFY(!d->Recalculando());
        const QStringList nombres = Columna(d->FlexDifer, 2);
        QVERIFY2(nombres.contains(QStringLiteral("OTRO 3")), qPrintable(nombres.join(u',')));
        QVERIFY(!nombres.contains(QStringLiteral("OTRO 2")));
    }

    void trazabilidadYRegreso()
    {
        // Two finished products of one name stay two rows.
        fixtura::insumo(*db, QStringLiteral("21000001"), QStringLiteral("BANDEJA"), 1, 0, 0, QStringLiteral("UNIDAD"),
                        QStringLiteral("Producto Terminado"));
        fixtura::insumo(*db, QStringLiteral("21000002"), QStringLiteral("BANDEJA"), 1, 0, 0, QStringLiteral("UNIDAD"),
                        QStringLiteral("Producto Terminado"));
        fixtura::linea(*db, QStringLiteral("21000001"), QStringLiteral("11000001"), 1);
        // Only the second BANDEJA is sold. If rows were joined by name instead of code, this sale
        // would colour both.
        mov(QStringLiteral("21000002"), QStringLiteral("BANDEJA"), QStringLiteral("Producto Vendido"), -1, kAyer);
        // LECHE: bought, counted, received and in a recipe, never sold nor produced.
        mov(QStringLiteral("11000001"), QStringLiteral("LECHE"), QStringLiteral("Compra"), 5, kAyer);
        mov(QStringLiteral("11000001"), QStringLiteral("LECHE"), QStringLiteral("Inventario Recibido POS"), 5, kAyer);

        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        FlexGridReport* g = d->FlexDifer;
        // Taken before the view changes, to prove that the list widens and later returns to
        // exactly this width.
        const int anchoNormal = g->width();
        QTest::mouseClick(d->Opt[3], Qt::LeftButton);
        QCOMPARE(d->Categoria(), QStringLiteral("Producto Terminado"));
        QCOMPARE(Columna(g, 0), (QStringList{"21000001", "21000002"}));
        for (int fila : {1, 2})
            QCOMPARE(ColorCelda(g, fila, QStringLiteral("Receta")), kRojo);
        QCOMPARE(ColorCelda(g, 1, QStringLiteral("Componente")), kAmarillo);
        QCOMPARE(ColorCelda(g, 2, QStringLiteral("Venta")), kBlanco);
        // The first BANDEJA has no sale, so its cell is red while its namesake's is white.
        QCOMPARE(ColorCelda(g, 1, QStringLiteral("Venta")), kRojo);
        QVERIFY(!d->FlexInsumos->isVisible());
        QVERIFY(g->width() > anchoNormal);
        // A row of this view opens nothing.
        Clic(g, 1, 0);
        QVERIFY(!d->LblRz->isVisible());

        QTest::mouseClick(d->Opt[1], Qt::LeftButton);
        // A missing code gives -1 + 1 = 0, the heading row, which the next check rejects.
        const int leche = int(Columna(g, 0).indexOf(QStringLiteral("11000001"))) + 1;
        QVERIFY(leche > 0);
        const QStringList columnas{"Compras", "Venta", "Movimiento", "Receta", "Inventario", "Producido"};
        // Venta and Producido must be white here even though LECHE has neither movement; in the
        // finished products view a missing sale was red.
        for (const QString& c : columnas)
            QVERIFY2(ColorCelda(g, leche, c) == kBlanco, qPrintable(c));
        QCOMPARE(ColorCelda(g, leche, QStringLiteral("Componente")), kAmarillo);

        // Back to the differences: the list's own width and the kardex list again.
        QTest::mouseClick(d->Opt[0], Qt::LeftButton);
        QCOMPARE(g->width(), anchoNormal);
        QVERIFY(d->FlexInsumos->isVisible());
        QCOMPARE(g->Cols(), 5);
        QCOMPARE(Columna(g, 0).size(), 5);
    }

    // Each count group by its own number: the register and then the listing of the
    // differences, group after group.
    void impresionPorGrupo()
    {
        // The capture has to be running before the print signal is emitted, since the documents
        // are read back from it.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        d->show();
        emit d->FlexDifer->Imprimir();
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QStringList resumen;
        for (const auto& doc : docs) {
            const QString texto = doc.textos().join(u'\n');
            // A document is classified by its text alone. One that matches no title or no group
            // becomes "?", which makes the final comparison fail.
            const QString tipo = texto.contains(QStringLiteral("Registro de Inventario")) ? QStringLiteral("registro")
                                 : texto.contains(QStringLiteral("Inconsistencias de Inventario"))
                                     ? QStringLiteral("inconsistencias")
                                     : QStringLiteral("?");
            const QString grupo = texto.contains(QStringLiteral("COCINA")) ? QStringLiteral("COCINA")
                                  : texto.contains(QStringLiteral("BAR")) ? QStringLiteral("BAR")
                                                                           : QStringLiteral("?");
            resumen << tipo + QLatin1Char(' ') + grupo;
            // RON is the supply set up with group number 3, so both BAR documents must name it.
            if (grupo == QLatin1String("BAR"))
                QVERIFY2(texto.contains(QStringLiteral("RON")), qPrintable(texto));
        }
        // The order counts too: both documents of a group come out before the next group starts.
        QCOMPARE(resumen, (QStringList{"registro COCINA", "inconsistencias COCINA", "registro BAR", "inconsistencias BAR"}));
        // Printer, capture and target name are global, so they are put back for the tests that
        // follow.
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gImprimirFacturaEn.clear();
    }
};

TEBRIN_TEST(TestDialogInconsistenciasInventario)
#include "tst_DialogInconsistenciasInventario.moc"
