// The cost and profit screen: the business month as the range, both grids after
// "Consultar", the calculated grid's widths (code hidden, the name as wide as the grid
// less 9000) and the empty cells of a quantity or sale of 0.

#include "FixturaReportes.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "screens/reports/DialogCostosyUtilidades.h"

#include <QDateEdit>

using namespace fixtura_reportes;

namespace {

// Checks the cost and profit screen with sales lines put directly into RVENT and estimated costs
// in INSUMOS. Each test opens the dialog, sets or accepts its date range, clicks the query button
// and reads the calculated and the estimated cost grids. Venta stores the same amount as Valor and
// SubTotal and takes the quantity with its sign, where a sale is negative and a return positive.
// Fila reads cells by column heading, so the expectations do not depend on column order.
void Venta(TestDb& db, const QString& codigo, const QString& nombre, double cantidad, double subtotal, double costo,
           const QDate& fecha)
{
    db.exec(QStringLiteral("INSERT INTO RVENT (Concepto, Codigo, NombreProducto, Cantidad, Valor, SubTotal, Costo, Fecha) "
                           "VALUES ('Ventas', ?, ?, ?, ?, ?, ?, ?)"),
            {codigo, nombre, cantidad, subtotal, subtotal, costo, fecha});
}

QStringList Fila(FlexGridReport* g, int r, const QStringList& columnas)
{
    QStringList l;
    for (const QString& c : columnas) l << g->TextMatrix(r, c);
    return l;
}

}  // namespace

class TestDialogCostosyUtilidades : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        // The date is fixed before any dialog exists, because the range proposed at opening is the
        // month of this date.
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
        gNombreEstablecimiento = QStringLiteral("LA CASA");
    }
    void cleanup()
    {
        // Deleting the dialog gives the next test a new one with its proposed dates, and does so
        // while the database is still there.
        delete DialogCostosyUtilidades::instance();
        m_db.reset();
    }

    void costoCalculadoYEstimado()
    {
        m_db->exec(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, CostoEstimado) VALUES ('101', 'SOPA', 2000)"));
        Venta(*m_db, QStringLiteral("101"), QStringLiteral("SOPA"), -2, 20000, 2500, QDate(2026, 12, 1));
        // The last day of the month counts, although it is later than the business date of 13
        // December.
        Venta(*m_db, QStringLiteral("101"), QStringLiteral("SOPA"), -1, 10000, 2600, QDate(2026, 12, 31));
        // A sale and its return: no units left; a courtesy line: no sale.
        Venta(*m_db, QStringLiteral("102"), QStringLiteral("JUGO"), -1, 5000, 900, QDate(2026, 12, 2));
        Venta(*m_db, QStringLiteral("102"), QStringLiteral("JUGO"), 1, -5000, 900, QDate(2026, 12, 2));
        Venta(*m_db, QStringLiteral("103"), QStringLiteral("TINTO"), -2, 0, 300, QDate(2026, 12, 3));
        Venta(*m_db, QStringLiteral("101"), QStringLiteral("SOPA"), -9, 90000, 2500, QDate(2026, 11, 30));  // out of range

        DialogCostosyUtilidades* d = DialogCostosyUtilidades::instance();
        d->show();
        // The name column gets the grid's width less 9000, so the window is made wide enough for a
        // positive result before the query sets the widths.
        d->resize(1400, 800);
        QCOMPARE(d->dtpFechaInicialEstimado->date(), QDate(2026, 12, 1));
        QCOMPARE(d->dtpFechaFinalEstimado->date(), QDate(2026, 12, 31));
        // Opening the screen proposes the dates but fills nothing; the rows come with the click.
        QVERIFY(d->fgrTablaCostoCalculado->rows() <= 1);
        QTest::mouseClick(d->btnConsultar->cmdGeneral, Qt::LeftButton);

        FlexGridReport* c = d->fgrTablaCostoCalculado;
        const QStringList cols{"Producto", "CANTIDAD VENTA", "Costo Unitario", "VALOR", "TOTAL COSTO", "TOTAL VENTA",
                               "UTILIDAD", "% UTILIDAD"};
        QCOMPARE(c->rows(), 4);
        // Units are 2 + 1 = 3 and sales 20.000 + 10.000 = 30.000, so the unit value is 10.000. The
        // unit cost is 2.600, not an average of 2.500 and 2.600; these lines do not tell whether
        // it is the latest or the highest. Then 3 x 2.600 = 7.800 of cost, 30.000 - 7.800 = 22.200
        // of profit, and 22.200 / 30.000 = 74%.
        QCOMPARE(Fila(c, 1, cols), (QStringList{"SOPA", "3", "$ 2.600,00", "$ 10.000,00", "$ 7.800,00", "$ 30.000,00",
                                               "$ 22.200,00", "74,00%"}));
        // The return leaves JUGO 2 units (absolute quantities) and no sale: sale cells empty.
        QCOMPARE(Fila(c, 2, cols).mid(0, 2), (QStringList{"JUGO", "2"}));
        // Sales of 5.000 - 5.000 = 0 leave no base for a percentage, so both cells stay blank
        // instead of showing zero.
        QCOMPARE(c->TextMatrix(2, QStringLiteral("TOTAL VENTA")), QString());
        QCOMPARE(c->TextMatrix(2, QStringLiteral("% UTILIDAD")), QString());
        QCOMPARE(c->TextMatrix(3, QStringLiteral("TOTAL VENTA")), QString());

        QCOMPARE(c->ColWidth(QStringLiteral("CODIGO")), 0);
        QCOMPARE(c->ColWidth(QStringLiteral("Producto")), c->Width() - 9000);
        QCOMPARE(c->ColWidth(QStringLiteral("CANTIDAD VENTA")), 1000);
        QCOMPARE(c->ColWidth(QStringLiteral("UTILIDAD")), 1200);
        QVERIFY(c->Width() > 9000);
        QCOMPARE(c->NombreArchivo, QStringLiteral("Costo de venta del 01/12/2026 al 31/12/2026 "));

        FlexGridReport* e = d->fgrTablaCostoEstimado;
        // Here the unit cost is the 2.000 of INSUMOS: 3 x 2.000 = 6.000, and 30.000 - 6.000 =
        // 24.000.
        QCOMPARE(Fila(e, 1, {"CODIGO", "Producto", "CANTIDAD VENTA", "Costo Estimado", "TOTAL COSTO", "UTILIDAD"}),
                 (QStringList{"101", "SOPA", "3", "$ 2.000,00", "$ 6.000,00", "$ 24.000,00"}));
        QString titulo;
        emit e->Exportar(titulo);
        QCOMPARE(titulo, QStringLiteral("Costo estimado de 01/12/2026 a 31/12/2026"));
    }

    // A first date after the last gives empty grids.
    void rangoInvertido()
    {
        // This sale lies between the two dates used below, so it would show up if the screen put
        // them in order.
        Venta(*m_db, QStringLiteral("101"), QStringLiteral("SOPA"), -2, 20000, 2500, QDate(2026, 12, 5));
        DialogCostosyUtilidades* d = DialogCostosyUtilidades::instance();
        d->show();
        d->dtpFechaInicialEstimado->setDate(QDate(2026, 12, 20));
        d->dtpFechaFinalEstimado->setDate(QDate(2026, 12, 1));
        QTest::mouseClick(d->btnConsultar->cmdGeneral, Qt::LeftButton);
        QVERIFY(d->fgrTablaCostoCalculado->rows() <= 1);
        QVERIFY(d->fgrTablaCostoEstimado->rows() <= 1);
    }
};

TEBRIN_TEST(TestDialogCostosyUtilidades)
#include "tst_DialogCostosyUtilidades.moc"
