// The units-sold screen: the month's sales at load, the whole year of purchases in twelve
// month columns, the hourly view of a closed day (none for the open business date), a
// business line, and the refusals of a missing sales month ("Todos" included), a bad year
// and a purchase button without filter.

#include "FixturaReportes.h"
#include "TestRegistry.h"
#include "data/catalogue/DAO_Productos.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "screens/reports/DialogUnidadesVendidas.h"

#include <QComboBox>
#include <QDateEdit>

using namespace fixtura_reportes;

namespace {

// Checks the units-sold screen, which fills one grid, TablaResultado, from several queries:
// monthly sales and purchases from RVENT, written by Rvent, and the hourly view from CONGEN. The
// tests set month, year, date or filter in the dialog, press a button through Clic, and compare
// the headings and rows read by Encabezados and Fila. The headings matter as much as the cells,
// because the columns depend on the query and, for sales, on the days or hours that have data.
void Rvent(TestDb& db, const QString& concepto, const QString& nombre, double cantidad, double valor, const QDate& fecha,
           const QString& codigoC = {})
{
    db.exec(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Fecha, CodigoC) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {concepto, nombre, cantidad, valor, fecha, codigoC});
}

QStringList Encabezados(FlexGridReport* g)
{
    QStringList l;
    for (int c = 0; c < g->Cols(); ++c) l << g->TextMatrix(0, c);
    return l;
}

QStringList Fila(FlexGridReport* g, int r)
{
    QStringList l;
    for (int c = 0; c < g->Cols(); ++c) l << g->TextMatrix(r, c);
    return l;
}

void Clic(BtnGeneral* b)
{
    QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
}

}  // namespace

class TestDialogUnidadesVendidas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
        DAO_Productos::RegistrarFuentesListas();
        gNombreEstablecimiento = QStringLiteral("LA CASA");
        // The sales written by these tests carry no business line, only the product name, so
        // filtering by BAR or COCINA depends on these rows.
        m_db->exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Negocio) VALUES "
                                  "('1', 'SOPA', 'COCINA'), ('2', 'JUGO', 'BAR')"));
    }
    void cleanup()
    {
        // A new dialog for each test brings back the unselected business line and purchase filter
        // that some tests count on.
        delete DialogUnidadesVendidas::instance();
        m_db.reset();
    }

    // At load: this month's units of every line; then one line, and the values.
    void ventasDelMes()
    {
        // The month proposed at load is the machine's current one, while the year is that of the
        // business date. Run in May, the sales fall on 1 and 3 May 2026, which gives the columns
        // 01 and 03 in any month.
        const QDate mes(kHoy.year(), QDate::currentDate().month(), 1);
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 2, 18000, mes);
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("JUGO"), 1, 5000, mes.addDays(2));
        DialogUnidadesVendidas* d = DialogUnidadesVendidas::instance();
        d->show();
        QCOMPARE(d->TablaResultado->rows(), 3);
        QCOMPARE(Encabezados(d->TablaResultado), (QStringList{"NombreProducto", "total", "01", "03"}));
        QCOMPARE(d->cboNegocios->currentIndex(), -1);
        QCOMPARE(d->cboMesVentas->count(), 13);
        QCOMPARE(d->cboMesVentas->itemText(12), QStringLiteral("Todos"));

        d->cboMesVentas->setCurrentIndex(mes.month() - 1);
        d->cboNegocios->setCurrentIndex(d->cboNegocios->findText(QStringLiteral("BAR")));
        Clic(d->btnVerValores);
        QCOMPARE(d->TablaResultado->rows(), 2);
        // The two amounts are the total and day 03. Day 01 had only SOPA, so its column goes away
        // with the filter.
        QCOMPARE(Fila(d->TablaResultado, 1), (QStringList{"JUGO", "5.000,00", "5.000,00"}));
        // The month name in the middle changes with the day the test is run, so only both ends are
        // compared.
        QVERIFY2(d->TablaResultado->NombreArchivo.startsWith(QStringLiteral("Ventas registradas mes ")) &&
                     d->TablaResultado->NombreArchivo.endsWith(QStringLiteral(" BAR")),
                 qPrintable(d->TablaResultado->NombreArchivo));
    }

    // Purchases of the whole year: the twelve month columns, data in one month only.
    void comprasDelAnio()
    {
        Rvent(*m_db, QStringLiteral("Compras y Gastos"), QStringLiteral("PAPA"), 3, 9000, QDate(2025, 3, 2),
              QStringLiteral("143010001"));
        DialogUnidadesVendidas* d = DialogUnidadesVendidas::instance();
        d->show();
        d->cboFiltroInsumo->setCurrentIndex(0);  // "Compras"
        d->cmbMesCompras->setCurrentIndex(12);   // "Todos"
        d->txtAnoCompras->setText(QStringLiteral("2025"));
        Clic(d->cmdCyGCantidades);
        QCOMPARE(Encabezados(d->TablaResultado), (QStringList{"NombreProducto", "total", "Ene", "Feb", "Mar", "Abr", "May",
                                                              "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"}));
        // After the name and the total come Ene and Feb, blank, and then Mar with its 3 units: a
        // month without purchases keeps its column, unlike a day without sales.
        QCOMPARE(Fila(d->TablaResultado, 1).mid(0, 5), (QStringList{"PAPA", "3", "", "", "3"}));
        QCOMPARE(d->TablaResultado->NombreArchivo, QStringLiteral("Compras registradas Compras mes Todos de 2025"));
    }

    // The hourly view reads closed days only: the open business date gives no rows.
    void ventasDelDia()
    {
        m_db->exec(QStringLiteral("INSERT INTO CONGEN (concepto, NombreProducto, cantidad, fecha, hora) VALUES "
                                  "('Ventas', 'SOPA', 2, ?, '12:40:00'), ('Ventas', 'JUGO', 1, ?, '19:05:00')"),
                   {kHoy.addDays(-1), kHoy.addDays(-1)});
        DialogUnidadesVendidas* d = DialogUnidadesVendidas::instance();
        d->show();
        QCOMPARE(d->dtprDia->date(), kHoy);
        Clic(d->ButtonTransparentVentasDia);
        QVERIFY(d->TablaResultado->rows() <= 1);
        // Not even headings are left, so this is an empty result and not a list without matches.
        QCOMPARE(d->TablaResultado->TextMatrix(0, 0), QString());

        d->dtprDia->setDate(kHoy.addDays(-1));
        Clic(d->ButtonTransparentVentasDia);
        // Sales are grouped by the hour they fall in: 12:40 goes to "12 Hrs" and 19:05 to "19
        // Hrs", with no columns for the hours between.
        QCOMPARE(Encabezados(d->TablaResultado), (QStringList{"NombreProducto", "total", "12 Hrs", "19 Hrs"}));
        d->cboNegocios->setCurrentIndex(d->cboNegocios->findText(QStringLiteral("COCINA")));
        Clic(d->ButtonTransparentVentasDia);
        QCOMPARE(d->TablaResultado->rows(), 2);
        // Three cells, since the 19 Hrs column belonged to JUGO, which is not of the COCINA.
        QCOMPARE(Fila(d->TablaResultado, 1), (QStringList{"SOPA", "2", "2"}));
    }

    // Nothing is queried without a month, with a bad year or without a purchase filter.
    void rechazos_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mensaje");
        // Each row has a single fault: this one pairs a good year with position 12, and the others
        // pair March, position 2, with a bad year.
        QTest::newRow("Todos") << 12 << "2026" << "Error en los datos|Debe seleccionar un mes para la consulta";
        QTest::newRow("vacio") << 2 << "" << "LA CASA|Año no valido";
        QTest::newRow("coma") << 2 << "," << "LA CASA|Año no valido";
        QTest::newRow("fraccion") << 2 << "2026,5" << "LA CASA|Año no valido";
    }
    void rechazos()
    {
        QFETCH(int, mes);
        QFETCH(QString, ano);
        QFETCH(QString, mensaje);
        // A sale in March 2026 exposes a year cut short: "2026,5" read as 2026 would find it.
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 2, 18000, QDate(2026, 3, 1));
        DialogUnidadesVendidas* d = DialogUnidadesVendidas::instance();
        d->show();
        // Loading has already run a query, so the grid is emptied to leave any later row to the
        // click.
        d->TablaResultado->Limpiar();
        Mensajes m;
        d->cboMesVentas->setCurrentIndex(mes);
        d->txtAnoVentas->setText(ano);
        Clic(d->ButtonConsultarVentas);
        QCOMPARE(m.lista, QStringList{mensaje});
        QVERIFY(d->TablaResultado->rows() <= 1);

        // A purchase button without a filter does nothing, whatever the year says.
        d->txtAnoCompras->setText(QStringLiteral(","));
        // The filter is still unselected in this new dialog. The bad year would be told if it were
        // looked at, so a list that stays at one message shows that the button stops earlier.
        Clic(d->cmdCyGValores);
        QCOMPARE(m.lista.size(), 1);
        QVERIFY(d->TablaResultado->rows() <= 1);
    }
};

TEBRIN_TEST(TestDialogUnidadesVendidas)
#include "tst_DialogUnidadesVendidas.moc"
