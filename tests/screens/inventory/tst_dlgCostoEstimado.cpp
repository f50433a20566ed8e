// The cost list: which supplies it lists, typing a column of costs with Enter (the point
// becomes the decimal comma), the last row, a cell that is no number, the export title,
// and, under a window manager, every opening on the list.

#include "CajasModales.h"
#include "FixturaCatalogo.h"
#include "PantallaReal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "screens/inventory/dlgCostoEstimado.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QtTest>
#include <memory>

namespace {

// Checks the cost list by clicking cells, typing into the box that opens over them and reading the
// stored cost back from the database. Clic finds the widget under a cell and sends it a real mouse
// click; Estimado reads the saved figure, so a value that was only painted in the grid does not
// pass. Each test starts from a new database with two supplies that belong on the list and two
// that do not.
void Clic(FlexGridReport* g, int fila, int columna)
{
    FlexGrid* t = g->TablaConsulta;
    // The report's columns are numbered one lower than those of its inner table, so report column
    // 4 is table column 5.
    const QRect celda = t->RectanguloCelda(fila, columna + 1);
    // The cell may be covered by a child widget. When none is found, or the table itself is
    // returned, the click goes to the viewport, with the point mapped to the receiver's
    // coordinates.
    QWidget* destino = t->childAt(celda.center());
    if (!destino || destino == t)
        destino = t->viewport();
    QTest::mouseClick(destino, Qt::LeftButton, {}, destino->mapFrom(t, celda.center()));
}

double Estimado(const QString& codigo)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT CostoEstimado FROM INSUMOS WHERE Codigo = ?"), {codigo});
    return rs.Fields(0).Value().toDouble();
}

}  // namespace

class TestdlgCostoEstimado : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<CajasModales> cajas;
    dlgCostoEstimado* c = nullptr;

private slots:
    // LECHE is listed for its cost of 4, and HUEVO, which has no cost, for its purchase at 450.
    // The rows are inserted before the screen is asked for.
    void init()
    {
        FijarFechaTrabajo(QDate(2026, 12, 12));
        db = std::make_unique<TestDb>();
        cajas = std::make_unique<CajasModales>();
        fixtura::insumo(*db, QStringLiteral("11000001"), QStringLiteral("LECHE"), 1, 4);
        fixtura::insumo(*db, QStringLiteral("11000002"), QStringLiteral("HUEVO"), 1, 0);
        db->exec(QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad, Costo) "
                                "VALUES ('11000002', 'HUEVO', 'Compra', '2026-11-01', 10, 450)"));
        // Without purchases nor a cost, and a finished product: neither is listed.
        fixtura::insumo(*db, QStringLiteral("11000003"), QStringLiteral("SAL"), 1, 0);
        fixtura::insumo(*db, QStringLiteral("21000001"), QStringLiteral("BANDEJA"), 1, 9000, 0, QStringLiteral("UNIDAD"),
                        QStringLiteral("Producto Terminado"));
        c = dlgCostoEstimado::instance();
    }
    // Closes the screen while its database and the message box recorder still exist.
    void cleanup()
    {
        c->close();
        cajas.reset();
        db.reset();
    }

    // Each opening starts on the list, also after a touch on "Salir" closed the screen: a
    // Return typed at once does not close the screen.
    void abreEnLaLista()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        PantallaReal::AbreEnSuPrimeraCaja(c, c->fgrListaCostos->TablaConsulta, c->btnCerrar->cmdGeneral);
    }

    void tecleaUnaColumnaDeCostos()
    {
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        FlexGridReport* g = c->fgrListaCostos;
        // The header plus the two listed supplies.
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->TextMatrix(0, 4), QStringLiteral("Costo estimado"));
        // The codes are sorted before comparing, so the test does not depend on the order of the
        // list; primero and segundo keep the order really shown.
        QStringList codigos{g->TextMatrix(1, 0), g->TextMatrix(2, 0)};
        codigos.sort();
        QCOMPARE(codigos, (QStringList{"11000001", "11000002"}));
        const QString primero = g->TextMatrix(1, 0);
        const QString segundo = g->TextMatrix(2, 0);
        // Looks for the row of HUEVO, whose single purchase at 450 is also its average.
        QCOMPARE(g->TextMatrix(primero == QLatin1String("11000002") ? 1 : 2, QStringLiteral("Costo Promedio")),
                 QStringLiteral("$ 450,00"));

        Clic(g, 1, 4);
        QVERIFY(g->txtPivote->isVisible());
        g->txtPivote->setText(QString());
        // The point turns into a comma and the letter is dropped, so "34.7x5" reads "34,75" and is
        // stored as 34.75.
        QTest::keyClicks(g->txtPivote->TextPrincipal, QStringLiteral("34.7x5"));
        QCOMPARE(g->txtPivote->Text(), QStringLiteral("34,75"));
        QTest::keyClick(g->txtPivote->TextPrincipal, Qt::Key_Return);
        QCOMPARE(Estimado(primero), 34.75);
        // The box moved down one row.
        QCOMPARE(g->row(), 2);
        QVERIFY(g->txtPivote->isVisible());

        g->txtPivote->setText(QString());
        QTest::keyClicks(g->txtPivote->TextPrincipal, QStringLiteral("12"));
        // Return on the last row still saves, but there is no row below to move to, so the box is
        // hidden.
        QTest::keyClick(g->txtPivote->TextPrincipal, Qt::Key_Return);
        QCOMPARE(Estimado(segundo), 12.0);
        QVERIFY(!g->txtPivote->isVisible());
        QVERIFY(cajas->textos.isEmpty());

        QString titulo;
        // The title is handed over as a variable that the screen fills in while the signal is
        // being emitted.
        emit g->Exportar(titulo);
        QCOMPARE(titulo, QStringLiteral("Lista de costos"));
    }

    void celdaSinNumeroNoGraba()
    {
        // Starts from 7 so that a blank wrongly saved as zero would be noticed.
        db->exec(QStringLiteral("UPDATE INSUMOS SET CostoEstimado = 7"));
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        FlexGridReport* g = c->fgrListaCostos;
        Clic(g, 1, 4);
        g->txtPivote->setText(QString());
        QTest::keyClick(g->txtPivote->TextPrincipal, Qt::Key_Return);
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Escriba Solamente Numeros")});
        QCOMPARE(Estimado(g->TextMatrix(1, 0)), 7.0);
        // After the refusal the grid stays on the same row instead of moving down.
        QCOMPARE(g->row(), 1);
    }
};

TEBRIN_TEST(TestdlgCostoEstimado)
#include "tst_dlgCostoEstimado.moc"
