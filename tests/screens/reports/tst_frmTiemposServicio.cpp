// Service times: the open day's kitchen minutes per product read at opening (lines never
// dispatched left out, the average a real division) and the closed days of a range.

#include "FilasComandas.h"
#include "FixturaReportes.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "platform/grid/FlexGrid.h"
#include "platform/vb/VB.h"
#include "screens/reports/frmTiemposServicio.h"

#include <QDateEdit>
#include <QFontMetrics>

using namespace fixtura_reportes;

namespace {

// Checks two grids of one form that are filled at different moments: today's when the form is
// shown, the historical one when its button is clicked. Hoy and Cerrado seed the rows for each,
// and must run before that moment. Fila and FilaDe then read the results as text. The apostrophes
// in two of these titles are part of the text the grid holds.
const QStringList kTitulos{"NOMBREPRODUCTO", "'TIEMPO MAXIMO'", "'TIEMPO MINIMO'", "PROMEDIO", "DATOS"};

void Hoy(TestDb& db, const QString& producto, int tdc)
{
    Linea(db, QStringLiteral("4"), 1000, {{QStringLiteral("NombreProducto"), producto}, {QStringLiteral("Tdc"), tdc}});
}

// The minutes come before the date in the parameters but after it in the SQL, so the bound list
// swaps them.
void Cerrado(TestDb& db, const QString& producto, int tdc, const QDate& fecha)
{
    db.exec(QStringLiteral("INSERT INTO CONGEN (concepto, idfactura, NombreProducto, cantidad, Valor, fecha, hora, "
                           "mesero, tdc) VALUES ('Ventas', '7', ?, -1, 1000, ?, '12:00:00', 'ANA', ?)"),
            {producto, fecha, tdc});
}

QStringList Fila(FlexGridReport* g, int r)
{
    QStringList celdas;
    for (int c = 0; c < g->Cols(); ++c)
        celdas << g->TextMatrix(r, c);
    return celdas;
}

// Starts at 1 to skip the header and gives -1 when the product has no row. Finding rows by name
// keeps the test independent of the order of products.
int FilaDe(FlexGridReport* g, const QString& producto)
{
    for (int r = 1; r < g->rows(); ++r)
        if (g->TextMatrix(r, 0) == producto)
            return r;
    return -1;
}

}  // namespace

class TestfrmTiemposServicio : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
    }
    void cleanup()
    {
        // The instance outlives the test, so it is hidden here for the next show() to open it
        // again.
        frmTiemposServicio::instance()->hide();
        m_db.reset();
    }

    void tiemposDeHoy()
    {
        Hoy(*m_db, QStringLiteral("SOPA"), 12);
        Hoy(*m_db, QStringLiteral("TE"), 0);
        // 7 + 8 + 10 = 25 over 3 lines gives 8.33; a whole-number division would give 8 and fail
        // the check below.
        for (int t : {7, 8, 10})
            Hoy(*m_db, QStringLiteral("ARROZ"), t);
        frmTiemposServicio* f = frmTiemposServicio::instance();
        // Opening the form reads the day, so the lines above have to be stored already.
        f->show();
        FlexGridReport* g = f->fgrServicioHoy;
        QCOMPARE(Fila(g, 0), kTitulos);
        // The header, SOPA and ARROZ; TE, with 0 minutes, has no row.
        QCOMPARE(g->rows(), 3);
        QCOMPARE(FilaDe(g, QStringLiteral("TE")), -1);
        const QStringList sopa = Fila(g, FilaDe(g, QStringLiteral("SOPA")));
        // Maximum and minimum agree because SOPA has a single line.
        QCOMPARE(sopa.mid(1, 2), (QStringList{"12", "12"}));
        QCOMPARE(vb::CDbl(sopa[3]), 12.0);
        QCOMPARE(sopa[4], QStringLiteral("1"));
        const QStringList arroz = Fila(g, FilaDe(g, QStringLiteral("ARROZ")));
        QCOMPARE(arroz.mid(1, 2), (QStringList{"10", "7"}));
        // The average passes through the grid as text, so it is compared within a tolerance rather
        // than exactly.
        QVERIFY(std::abs(vb::CDbl(arroz[3]) - 25.0 / 3) < 1e-6);
        QCOMPARE(arroz[4], QStringLiteral("3"));
        // The closed days are read only on "Consultar".
        QCOMPARE(f->frgServicioHistorico->TextMatrix(0, 0), QString());
    }

    void historico()
    {
        Cerrado(*m_db, QStringLiteral("SOPA"), 12, QDate(2026, 12, 10));
        Cerrado(*m_db, QStringLiteral("SOPA"), 20, QDate(2026, 12, 11));
        Cerrado(*m_db, QStringLiteral("SOPA"), 30, QDate(2026, 12, 12));
        frmTiemposServicio* f = frmTiemposServicio::instance();
        f->show();
        FlexGridReport* g = f->frgServicioHistorico;

        // A first date after the last: the headers alone, each readable whole.
        f->dtpFechaInicial->setDate(QDate(2026, 12, 12));
        // From the 12th to the 11th no day qualifies, although both dates have sales.
        f->dtpFechaFinal->setDate(QDate(2026, 12, 11));
        f->cmdConsultar->cmdGeneral->click();
        QCOMPARE(g->rows(), 1);
        QCOMPARE(Fila(g, 0), kTitulos);
        FlexGrid* vista = g->TablaConsulta;
        // Column 0 is left out of the width check.
        for (int c = 1; c < vista->Cols(); ++c) {
            const QModelIndex i = vista->model()->index(0, c);
            const QVariant letra = i.data(Qt::FontRole);
            // A heading may carry its own font; the view's font is measured only when the model
            // gives none.
            const QFontMetrics fm(letra.canConvert<QFont>() ? letra.value<QFont>() : vista->font());
            const QString titulo = i.data(Qt::DisplayRole).toString();
            // The column must hold the text plus 6 pixels: a title 90 wide needs at least 96.
            QVERIFY2(fm.horizontalAdvance(titulo) + 6 <= vista->columnWidth(c),
                     qPrintable(QStringLiteral("%1 en %2 px").arg(titulo).arg(vista->columnWidth(c))));
        }

        // Only the first date moves; the last stays on the 11th, so the range is now the 10th to
        // the 11th.
        f->dtpFechaInicial->setDate(QDate(2026, 12, 10));
        f->cmdConsultar->cmdGeneral->click();
        QCOMPARE(g->rows(), 2);
        // The maximum is 20, from the 11th; had the 12th been counted it would be 30.
        QCOMPARE(Fila(g, 1).mid(0, 3), (QStringList{"SOPA", "20", "12"}));
        QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("2"));
    }
};

TEBRIN_TEST(TestfrmTiemposServicio)
#include "tst_frmTiemposServicio.moc"
