// The sales summary between dates: blocks with their footers (none after the last block,
// none at all for one block), zero amounts and negative quantities, which date change
// empties the grid, and the reprint of the close documents as the settings ask.

#include "FixturaReportes.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "screens/reports/FrmRVentas.h"
#include "screens/reports/ServiciosReportes.h"

#include <QDateEdit>

using namespace fixtura_reportes;

namespace {

// The day before the fixture's working date. Both date pickers open on it, so rows dated here fall
// in the range without touching the screen.
const QDate kAyer = kHoy.addDays(-1);

// Every call below leaves the code at its default "101"; the tests vary only concept, product,
// quantity, amount and date.
void Rvent(TestDb& db, const QString& concepto, const QString& nombre, double cantidad, double valor, const QDate& fecha,
           const QString& codigo = QStringLiteral("101"))
{
    db.exec(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Fecha, Codigo) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {concepto, nombre, cantidad, valor, fecha, codigo});
}

// Turns each grid row, heading included, into its first three cells joined by '|'. An empty cell
// leaves nothing between the bars, so a product with no amount reads "LIMONADA|2|".
QStringList Filas(FlexGridReport* g)
{
    QStringList l;
    for (int r = 0; r < g->rows(); ++r) l << QStringList{g->TextMatrix(r, 0), g->TextMatrix(r, 1), g->TextMatrix(r, 2)}.join('|');
    return l;
}

// Clicks the push button inside the composite control, so the test goes through the control's own
// click handling.
void Clic(BtnGeneral* b)
{
    QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
}

// Sets the four optional printouts together. The close summary's own switch is not among them:
// init() turns it on for each test.
void Ajustes(bool valor)
{
    gImprimirCuadreCaja = valor;
    gImprimirRelacionFacturas = valor;
    gImprimirVentasLinea = valor;
    gImprimirVentaAcompanamientos = QVariant(valor);
}

}  // namespace

class TestFrmRVentas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    QStringList m_llamadas;

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
        gNombreEstablecimiento = QStringLiteral("LA CASA");
        gImprimirConsolidadoCierreProductos = true;
        m_llamadas.clear();
    }
    // Runs after each test and data row, even a failed one. The screen goes before the database it
    // reads, and the static service slots are emptied because their lambdas capture this object.
    void cleanup()
    {
        delete FrmRVentas::instance();
        Ajustes(false);
        gImprimirConsolidadoCierreProductos = false;
        ServiciosReportes::cuadreCajaHistorico = {};
        ServiciosReportes::relacionFacturas = {};
        ServiciosReportes::ventaDiaria = {};
        ServiciosReportes::ventaDiariaConAcompanamientos = {};
        m_db.reset();
    }

    // Two blocks: the first ends with its footer, the last has none. A zero amount leaves
    // "Valor" empty; quantities show without their sign. With one block, no total row.
    void bloquesYTotales()
    {
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("AJIACO"), -3, 90000, kAyer);
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("LIMONADA"), -2, 0, kAyer);
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("BANDEJA"), -1, 1250000, kAyer.addDays(-1));
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("TINTO"), -9, 27000, kAyer.addDays(-5));  // out of range
        FrmRVentas* f = FrmRVentas::instance();
        f->show();
        QCOMPARE(f->DTPicker1->date(), kAyer);
        QCOMPARE(f->DTPickerFecha->date(), kAyer);
        // DTPickerFecha holds the first date and DTPicker1 the last. Moving the first back one day
        // takes in BANDEJA and still leaves out TINTO, four days earlier.
        f->DTPickerFecha->setDate(kAyer.addDays(-1));

        Clic(f->cmdCierre);
        // Rows come by product name, not in insertion order: LIMONADA was inserted before BANDEJA.
        QCOMPARE(Filas(f->fgrResumenCaja), (QStringList{"Nombre producto|Cantidad|Valor", "AJIACO|3|90.000",
                                                       "BANDEJA|1|1.250.000", "LIMONADA|2|"}));

        // A second concept makes a second block, which comes ahead of "Ventas". Only now does a
        // footer appear: separator, total, separator. The whole grid is compared, so rows left
        // from the first run would fail here.
        Rvent(*m_db, QStringLiteral("Anulacion"), QStringLiteral("TINTO"), 1, 3000, kAyer);
        Clic(f->cmdCierre);
        const QString sep = FrmRVentas::Separador();
        QCOMPARE(sep.size(), 57);
        QCOMPARE(Filas(f->fgrResumenCaja),
                 (QStringList{"Nombre producto|Cantidad|Valor", "TINTO|1|3.000", sep + '|' + sep + '|' + sep,
                              "Total Anulacion||3.000", sep + '|' + sep + '|' + sep, "AJIACO|3|90.000",
                              "BANDEJA|1|1.250.000", "LIMONADA|2|"}));
    }

    // A new first date empties the grid; a new last date leaves the result on screen.
    void cambioDeFechas()
    {
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("AJIACO"), -3, 90000, kAyer);
        FrmRVentas* f = FrmRVentas::instance();
        f->show();
        Clic(f->cmdCierre);
        QCOMPARE(f->fgrResumenCaja->rows(), 2);
        f->DTPicker1->setDate(kAyer.addDays(3));
        QCOMPARE(f->fgrResumenCaja->TextMatrix(1, 0), QStringLiteral("AJIACO"));
        // Must differ from the date already set, as QDateEdit signals only a real change.
        f->DTPickerFecha->setDate(kAyer.addDays(-3));
        QVERIFY(f->fgrResumenCaja->rows() <= 1);
        // The heading goes too, not just the data rows.
        QCOMPARE(f->fgrResumenCaja->TextMatrix(0, 0), QString());
    }

    // "Imprimir": the four printouts the settings ask for, in order, with the range; an
    // empty slot is skipped; the close summary always prints.
    void imprimir_data()
    {
        QTest::addColumn<bool>("ajustes");
        QTest::addColumn<bool>("conServicios");
        QTest::addColumn<QStringList>("esperado");
        // The range as the services should receive it; it must match the first date that
        // imprimir() sets and the last date left at its default.
        const QString r = QStringLiteral("%1-%2").arg(kAyer.addDays(-2).toString("dd/MM/yyyy"), kAyer.toString("dd/MM/yyyy"));
        QTest::newRow("apagados") << false << true << QStringList();
        QTest::newRow("encendidos") << true << true
                                    << QStringList{"cuadre " + r, "relacion 1 " + r, "ventas " + r, "acompanamientos " + r};
        // Every setting is on but no service is installed, so the click must get past four empty
        // slots.
        QTest::newRow("sin servicios") << true << false << QStringList();
    }
    void imprimir()
    {
        QFETCH(bool, ajustes);
        QFETCH(bool, conServicios);
        QFETCH(QStringList, esperado);
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("AJIACO"), -3, 90000, kAyer);
        Ajustes(ajustes);
        gAgrupacionReporteFacturasMesa = true;
        if (conServicios) {
            ServiciosReportes::cuadreCajaHistorico = [this](const QString& a, const QString& b) { m_llamadas << "cuadre " + a + '-' + b; };
            ServiciosReportes::relacionFacturas = [this](bool g, const QString& a, const QString& b) {
                m_llamadas << QStringLiteral("relacion %1 ").arg(int(g)) + a + '-' + b;
            };
            ServiciosReportes::ventaDiaria = [this](const QString& a, const QString& b) { m_llamadas << "ventas " + a + '-' + b; };
            ServiciosReportes::ventaDiariaConAcompanamientos = [this](const QString& a, const QString& b) {
                m_llamadas << "acompanamientos " + a + '-' + b;
            };
        }
        m_db->exec(QStringLiteral("UPDATE XX0100 SET Visible = 0"));
        // Capture has to start before the click, or the summary would not be among the captured
        // documents.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");

        FrmRVentas* f = FrmRVentas::instance();
        f->show();
        f->DTPickerFecha->setDate(kAyer.addDays(-2));
        Clic(f->ButtonImprimir);
        // The documents are copied out before capture ends, and the state is put back before any
        // comparison: a failing QCOMPARE returns at once and would skip the restoring lines.
        const auto docs = ImpresionCruda::DocumentosCapturados();
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gAgrupacionReporteFacturasMesa = false;

        QCOMPARE(m_llamadas, esperado);
        QCOMPARE(docs.size(), 1);
        const QString cierre = docs[0].textos().join('\n');
        QVERIFY2(cierre.contains(QStringLiteral("COMPROBANTE DE INFORME DIARIO CAJA")), qPrintable(cierre));
        QVERIFY2(cierre.contains(QStringLiteral("AJIACO")), qPrintable(cierre));
    }
};

TEBRIN_TEST(TestFrmRVentas)
#include "tst_FrmRVentas.moc"
