// The cashier's board of occupied tables and the waiter's pending-lines list, driven as
// their users drive them.

#include "DialogoModal.h"
#include "FilasMesas.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/VariablesFunciones.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "data/session/Sesion.h"
#include "screens/tables/Frmmesas.h"
#include "screens/tables/frmPendientesComanda.h"

#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {

// CellBackColor() takes no cell and answers for the grid's current one, so the row and column have
// to be set first. The current cell stays on (r, c) afterwards.
quint32 ColorCelda(FlexGrid* g, int r, int c)
{
    g->setRow(r);
    g->setCol(c);
    return g->CellBackColor();
}

// Clicks the middle of column 2 in row r. The cell's rectangle is in the grid's coordinates while
// the click goes to the viewport, so the point is mapped from one to the other before it is sent.
void PulsarFila(FlexGrid* g, int r)
{
    const QRect celda = g->RectanguloCelda(r, 2);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, celda.center()));
}

// Row of the grid whose column 0 holds the text and column `c` the value; -1 when none.
int Fila(FlexGrid* g, int c, const QString& valor)
{
    // Row 0 is the heading, so the search starts at 1. Only column c is compared and the topmost
    // match wins, which matters for a table with several lines.
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, c) == valor) return r;
    return -1;
}

}  // namespace

// Each test builds its own TestDb before the form, so the form is destroyed first and has its rows
// for as long as it lives. The settings the tests change are globals, put back in cleanup().
class TestTableros : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after each test function, also when a QCOMPARE has left it early, so a
    // changed setting cannot reach the next test. The callback is cleared because
    // recetasModificadas() stores a lambda that holds references to its own locals, which are gone
    // once it returns.
    void cleanup()
    {
        gFacturacionDecimales = false;
        gDespacharComandasSinValidacion = false;
        gModoFuncionamiento = 0;
        gUsuario = clsUsuario();
        frmPendientesComanda::modificarFormulacion = nullptr;
    }

    void tableroDeMesas()
    {
        TestDb db;
        // Keep the minutes steady while the rows are written and read.
        if (QTime::currentTime().second() > 50) QTest::qWait(11000);
        const QTime ahora = QTime::currentTime();
        // Seconds are dropped so that each row lies a whole number of minutes back. addSecs()
        // wraps at midnight: at 00:10, sixty minutes back gives 23:10.
        const QTime minuto(ahora.hour(), ahora.minute());
        // The values on both sides of each colour limit: 29 stays plain, 30 is the first with the
        // half-hour colour, 59 still has it and 60 is the first with the one-hour colour. Table i
        // + 1 is expected in row i + 1.
        const QList<int> sinPedir{29, 30, 59, 60};
        for (int i = 0; i < sinPedir.size(); ++i) {
            const QString hora = minuto.addSecs(-60 * sinPedir[i]).toString(QStringLiteral("HH:mm:ss"));
            PendienteFixture(db, QString::number(i + 1), {12500.0, hora, QStringLiteral("ANA"), QStringLiteral("X"),
                                                           QStringLiteral("Y"), 600});
        }
        Frmmesas f;
        f.show();
        // "Cerrar" carries the close picture, not the delete one.
        QCOMPARE(f.cmdCerrar->cmdGeneral->text(), QStringLiteral("Cerrar"));
        // Icons cannot be compared directly, so both are drawn at 32 x 32 and compared as images.
        // The check against type 0 shows that the two pictures really differ; without it the match
        // would prove little.
        const QImage cerrar = QIcon(BtnGeneral::ImagenDeTipo(3)).pixmap(32, 32).toImage();
        QCOMPARE(f.cmdCerrar->cmdGeneral->icon().pixmap(32, 32).toImage(), cerrar);
        QVERIFY(QIcon(BtnGeneral::ImagenDeTipo(0)).pixmap(32, 32).toImage() != cerrar);
        FlexGrid* g = f.MSFlexGrid1;
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("Tiempo\r\n En la \r\nMesa"));
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("12.500"));
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("29"));
        QCOMPARE(g->TextMatrix(4, 6), QStringLiteral("60"));
        // Row 1, at 29 minutes, gives the plain colour. The other rows are read in columns 6, 0
        // and 3, since the colour has to cover more than the minutes column.
        const quint32 blanco = ColorCelda(g, 1, 0);
        QVERIFY(blanco != Frmmesas::kMasDeMediaHora && blanco != Frmmesas::kMasDeUnaHora);
        QCOMPARE(ColorCelda(g, 2, 6), Frmmesas::kMasDeMediaHora);
        QCOMPARE(ColorCelda(g, 3, 0), Frmmesas::kMasDeMediaHora);
        QCOMPARE(ColorCelda(g, 4, 3), Frmmesas::kMasDeUnaHora);

        // Shown again: filled afresh, with decimals when invoices carry them.
        gFacturacionDecimales = true;
        f.hide();
        // Only table 1 keeps a pending line, so the refill must leave the heading and one row: 2
        // in all.
        db.exec(QStringLiteral("UPDATE COMANDAS SET Estado = 'Cancelado' WHERE IdMesa <> '1'"));
        f.show();
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("12.500,00"));

        f.hide();
        // With no occupied table left the heading row remains, hence 1 and not 0.
        db.exec(QStringLiteral("DELETE FROM COMANDAS WHERE IdMesa = '1'"));
        f.show();
        QCOMPARE(g->Rows(), 1);
    }

    void pendientesDelMesero()
    {
        TestDb db;
        // The last value of each fixture is the minute the line was ordered, counted as
        // MinutosJornada() counts, so ahora - 40 is a wait of 40 minutes.
        const int ahora = Variables::MinutosJornada();
        // The two letters decide the state: X and Y give "Procesando", X and S "Preparado", S and
        // Y "En la Mesa". The line with S and S is finished and must not be listed, although its
        // 50 minutes would put it first.
        const qint64 procesando = PendienteFixture(db, QStringLiteral("4"), {1000.0, "20:00:00", "ANA", "X", "Y", ahora - 5});
        PendienteFixture(db, QStringLiteral("12"), {1000.0, "20:00:00", "ANA", "X", "S", ahora - 40});
        PendienteFixture(db, QStringLiteral("3"), {1000.0, "20:00:00", "ANA", "S", "Y", ahora - 12});
        PendienteFixture(db, QStringLiteral("3"), {1000.0, "20:00:00", "ANA", "S", "S", ahora - 50});
        PendienteFixture(db, QStringLiteral("8"), {1000.0, "20:00:00", "LUIS", "X", "Y", ahora - 90});
        gUsuario.setNick(QStringLiteral("ANA"));
        gUsuario.setNombre(QStringLiteral("ANA"));

        frmPendientesComanda f;
        f.show();
        f.CargarPendientes();
        FlexGrid* g = f.msgListaPendientes;
        QVERIFY(g->isVisible());
        // Own lines only, longest wait first, state texts and colours.
        QCOMPARE(g->Rows(), 4);
        // Waits of 40, 12 and 5 minutes give tables 12, 3 and 4, an order that sorting by table
        // number would not produce.
        QCOMPARE((QStringList{g->TextMatrix(1, 0), g->TextMatrix(2, 0), g->TextMatrix(3, 0)}), (QStringList{"12", "3", "4"}));
        QCOMPARE((QStringList{g->TextMatrix(1, 7), g->TextMatrix(2, 7), g->TextMatrix(3, 7)}),
                 (QStringList{"Preparado", "En la Mesa", "Procesando"}));
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("40"));
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("2"));
        QCOMPARE(ColorCelda(g, 1, 6), frmPendientesComanda::kPreparado);
        QCOMPARE(ColorCelda(g, 2, 6), frmPendientesComanda::kEnLaMesa);
        QCOMPARE(ColorCelda(g, 3, 6), frmPendientesComanda::kProcesando);

        // A press serves the line: "Procesando" becomes "En la Mesa".
        PulsarFila(g, Fila(g, 4, QString::number(procesando)));
        // Column 4 holds the line's id. The row is looked up again after the press, so the test
        // does not depend on the line keeping its place.
        const int r = Fila(g, 4, QString::number(procesando));
        QVERIFY(r > 0);
        QCOMPARE(g->TextMatrix(r, 7), QStringLiteral("En la Mesa"));

        // Every line for everybody with the setting on; a press takes any line off the list.
        gDespacharComandasSinValidacion = true;
        // The heading and four of the five lines: LUIS's line for table 8 now appears for ANA,
        // while the finished line of table 3 stays out.
        f.CargarPendientes();
        QCOMPARE(g->Rows(), 5);
        PulsarFila(g, Fila(g, 0, QStringLiteral("8")));
        QCOMPARE(Fila(g, 0, QStringLiteral("8")), -1);
    }

    void lineaDeOtroUsuario()
    {
        TestDb db;
        PendienteFixture(db, QStringLiteral("8"), {1000.0, "20:00:00", "LUIS", "X", "Y", 600});
        gUsuario.setNick(QString());  // without a nick: every line is listed, none may be served
        frmPendientesComanda f;
        f.show();
        f.CargarPendientes();
        FlexGrid* g = f.msgListaPendientes;
        QCOMPARE(g->Rows(), 2);
        QString mensaje;
        // The answer is prepared before the press because the message box is modal: the click does
        // not return until the box is closed.
        AlAbrirModal<QMessageBox>([&mensaje](QMessageBox* m) {
            mensaje = m->text();
            m->accept();
        });
        PulsarFila(g, 1);
        QCOMPARE(mensaje, QStringLiteral("no se puede afectar un producto de otro usuario"));
        // The refused press must leave the state as it was.
        QCOMPARE(g->TextMatrix(1, 7), QStringLiteral("Procesando"));
    }

    // The warning of a line without value stops the timer while it is open and a refill
    // asked for meanwhile does not run inside it.
    void refillSinAnidar()
    {
        TestDb db;
        // The value of 0.0 is what makes the line inconsistent and brings up the warning.
        PendienteFixture(db, QStringLiteral("6"), {0.0, "20:00:00", "ANA", "X", "Y", 600});
        gUsuario.setNick(QStringLiteral("ANA"));
        frmPendientesComanda f;
        f.show();
        // Started here so that finding it stopped inside the box means something. timerEnLaCaja
        // begins as true for the same reason: a box that never opened would fail the test.
        f.trmRefresca->start();
        int cajas = 0;
        bool timerEnLaCaja = true;
        QString texto;
        std::function<void(QMessageBox*)> responder = [&](QMessageBox* m) {
            ++cajas;
            texto = m->text();
            timerEnLaCaja = f.trmRefresca->isActive();
            f.CargarPendientes();  // a tick in the middle: ignored
            m->accept();
        };
        AlAbrirModal<QMessageBox>(responder);
        f.CargarPendientes();
        // Lets pending events run before the boxes are counted, so that a refill put off until
        // later has its chance to show up.
        QTest::qWait(300);
        QCOMPARE(cajas, 1);
        QVERIFY(!timerEnLaCaja);
        QCOMPARE(texto, QStringLiteral(" Ojo hay un Pedido Inconsistente.  revise ! \r\n                      Mesa  6"));
        QCOMPARE(f.msgListaPendientes->Rows(), 2);  // still listed
    }

    void recetasModificadas()
    {
        TestDb db;
        // In this mode the form lists lines with a modified recipe in a five-column layout, and
        // hides the grid while there are none.
        gModoFuncionamiento = 3;
        frmPendientesComanda f;
        f.show();
        f.CargarPendientes();
        QVERIFY(!f.msgListaPendientes->isVisible());
        const qint64 id = PendienteFixture(db, QStringLiteral("6"));
        db.exec(QStringLiteral("UPDATE COMANDAS SET EstadoServer = 'X', CodigoAB = '2101', Mesero = 'ANA' WHERE IdComanda = ?"), {id});
        QString codigo;
        qint32 linea = 0;
        // Stands in for the screen that edits the recipe: a press on a row must hand over the
        // product code and the line's id. Both are kept in locals, so the callback may only run
        // while this test does.
        frmPendientesComanda::modificarFormulacion = [&](const QString& c, qint32 i) {
            codigo = c;
            linea = i;
        };
        f.CargarPendientes();
        FlexGrid* g = f.msgListaPendientes;
        QVERIFY(g->isVisible());
        QCOMPARE(g->Cols(), 5);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("ANA"));
        PulsarFila(g, 1);
        QCOMPARE(codigo, QStringLiteral("2101"));
        // The fixture returns a 64-bit id and the callback takes 32 bits, hence the cast before
        // comparing.
        QCOMPARE(linea, qint32(id));
    }
};

TEBRIN_TEST(TestTableros)
#include "tst_Tableros.moc"
