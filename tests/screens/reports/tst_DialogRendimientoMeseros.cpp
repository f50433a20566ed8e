// Staff performance: the tips shared per waiter and business line (open day and closed
// days alike, positive, no work table, two stations at once), the year check of the
// month query, the month crosstab, and which store a product query reads.

#include "FilasComandas.h"
#include "FixturaReportes.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "data/catalogue/DAO_Productos.h"
#include "widgets/controls/TextValidador.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/vb/VB.h"
#include "screens/reports/DialogRendimientoMeseros.h"

#include <QDateEdit>
#include <QLabel>

using namespace fixtura_reportes;

namespace {

// Checks the staff performance screen, whose figures come from two stores: closed days in CONGEN,
// written by Ledger, and the open day, written through Linea. Venta and Propina take a flag that
// picks the store, so one test body can demand the same result from both. Abrir loads the dialog,
// which already runs the month query; the tests then click a button and compare TablaResultado,
// cell by cell, with the expected row. One test skips the dialog and calls the data classes from
// two connections.
const QDate kAyer = kHoy.addDays(-1);

// A sale line (or tip row) of the closed day `fecha`.
void Ledger(TestDb& db, const QString& concepto, const QString& producto, const QString& mesero,
            const QString& negocio, double valor, const QDate& fecha, const QString& factura = QStringLiteral("40"))
{
    // The business line goes into CodigoC, and an empty one is stored as NULL; such a sale is
    // shared under the heading "OTROS".
    db.exec(QStringLiteral("INSERT INTO CONGEN (concepto, idfactura, NombreProducto, cantidad, Valor, fecha, hora, "
                           "idmesa, mesero, estado, CodigoC) VALUES (?, ?, ?, -1, ?, ?, '12:00:00', '4', ?, 'Cancelado', ?)"),
            {concepto, factura, producto, valor, fecha, mesero, negocio.isEmpty() ? QVariant() : QVariant(negocio)});
}

// Both branches use invoice 40, the same as Propina, since a tip is divided among the sales of its
// own invoice.
void Venta(TestDb& db, bool cerrado, const QString& mesero, const QString& negocio, double valor)
{
    if (cerrado) {
        Ledger(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), mesero, negocio, valor, kAyer);
    } else {
        Linea(db, QStringLiteral("4"), valor,
              {{QStringLiteral("IdFactura"), 40},
               {QStringLiteral("Mesero"), mesero},
               {QStringLiteral("Nick"), mesero},
               {QStringLiteral("Negocio"), negocio},
               {QStringLiteral("Estado"), QStringLiteral("Cancelado")}});
    }
}

// The closed-day tip row belongs to "CAJA" and has no business line, so the waiters and lines in
// the result must come from the sales of the invoice, not from this row.
void Propina(TestDb& db, bool cerrado, double valor)
{
    if (cerrado) {
        Ledger(db, QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido propinas"), QStringLiteral("CAJA"),
               QString(), valor, kAyer);
    } else {
        Linea(db, QStringLiteral("4"), valor,
              {{QStringLiteral("IdFactura"), 40},
               {QStringLiteral("NombreProducto"), QStringLiteral("Valor recibido propinas")},
               {QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")},
               {QStringLiteral("Estado"), QStringLiteral("Cancelado")}});
    }
}

QStringList Fila(FlexGridReport* g, int r)
{
    QStringList celdas;
    for (int c = 0; c < g->Cols(); ++c)
        celdas << g->TextMatrix(r, c);
    return celdas;
}

// Expected tips go through the same "currency" format, so these checks are about amounts;
// ventasDelMes spells the format out.
QString Moneda(double v)
{
    return vb::Format(v, QStringLiteral("currency"));
}

// Form_Load is called directly because cleanup only hides the dialog: the load has to run again to
// read the current test's database.
DialogRendimientoMeseros* Abrir()
{
    DialogRendimientoMeseros* d = DialogRendimientoMeseros::instance();
    d->Form_Load();
    return d;
}

}  // namespace

class TestDialogRendimientoMeseros : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
        // The expected "$10.000" has no decimals, so the global flag is set here rather than left
        // as another test had it.
        gFacturacionDecimales = false;
        gNombreEstablecimiento = QStringLiteral("LA CASA");
        DAO_Productos::RegistrarFuentesListas();
    }
    void cleanup()
    {
        DialogRendimientoMeseros::instance()->hide();
        m_db.reset();
    }

    // Invoice 40: ANA sells 60.000 at the BAR, LUIS 40.000 in the COCINA; a tip row of
    // -10.000 gives 6.000 and 4.000, positive, whether the day is open or closed.
    void propinas_data()
    {
        QTest::addColumn<bool>("cerrado");
        QTest::newRow("dia abierto") << false;
        QTest::newRow("dias cerrados") << true;
    }
    void propinas()
    {
        QFETCH(bool, cerrado);
        Venta(*m_db, cerrado, QStringLiteral("ANA"), QStringLiteral("BAR"), 60000);
        Venta(*m_db, cerrado, QStringLiteral("LUIS"), QStringLiteral("COCINA"), 40000);
        Propina(*m_db, cerrado, -10000);
        // The sales must be in the database before this call, but the tips are read later, by the
        // button.
        DialogRendimientoMeseros* d = Abrir();
        d->dtpFinicialPropina->setDate(kAyer);
        (cerrado ? d->cmdPropinas : d->cmdPropinaHoy)->cmdGeneral->click();
        FlexGridReport* g = d->TablaResultado;
        QCOMPARE(Fila(g, 0), (QStringList{"MESERO", "TOTAL PROPINA", "BAR", "COCINA"}));
        QCOMPARE(g->rows(), 3);
        // ANA's share is 10.000 x 60.000 / 100.000 = 6.000. She sold nothing in the COCINA, so
        // that cell is blank, not zero.
        QCOMPARE(Fila(g, 1), (QStringList{"ANA", Moneda(6000), Moneda(6000), ""}));
        QCOMPARE(Fila(g, 2), (QStringList{"LUIS", Moneda(4000), "", Moneda(4000)}));
    }

    // The closed days' sharing writes nothing to the shared database: it runs while another
    // station holds a write transaction, and that station runs it too.
    void dosEstacionesALaVez()
    {
        // With a single waiter on each invoice the whole tip of 5.000 is hers, in the closed and
        // in the open store.
        Venta(*m_db, true, QStringLiteral("ANA"), QString(), 50000);
        Propina(*m_db, true, -5000);
        Venta(*m_db, false, QStringLiteral("ANA"), QStringLiteral("BAR"), 50000);
        Propina(*m_db, false, -5000);
        // A second connection to the same database plays the other station.
        auto otra = std::make_unique<clsConnAdmin>(m_db->ruta());
        QStringList totales;
        // Reads through whatever connection gConexion holds at the time, so swapping that pointer
        // is enough to run the same code as the other station.
        auto compartir = [&] {
            ado::Recordset cerrados = Dao_ConGen().getPropinasMeseroRs(kAyer, kAyer);
            ado::Recordset abiertos = DAO_Comandas().getPropinasMeseros();
            totales << cerrados.Fields(QStringLiteral("OTROS")).toString()
                    << abiertos.Fields(QStringLiteral("BAR")).toString();
        };
        EnTransaccion(*otra, [&] {
            // The update is there to make the transaction a writing one; the hour has no part in
            // the sharing.
            otra->Ejecutar(QStringLiteral("UPDATE CONGEN SET hora = '12:30:00'"));
            compartir();
            std::swap(gConexion, otra);
            // Puts the connections back on leaving the block, even by an exception. Otherwise
            // gConexion would keep the second connection, and the checks below and the cleanup
            // would work with the wrong one.
            struct Volver {
                std::unique_ptr<clsConnAdmin>& a;
                std::unique_ptr<clsConnAdmin>& b;
                ~Volver() { std::swap(a, b); }
            } volver{gConexion, otra};
            compartir();
        });
        // Closed and open totals from the first station, then the same two from the station that
        // holds the transaction.
        QCOMPARE(totales, (QStringList{Moneda(5000), Moneda(5000), Moneda(5000), Moneda(5000)}));
        // The two catalogue tables exist in SQLite only; no AUX table may remain, permanent or
        // temporary.
        if (!TestDb::EnServidor()) {
            QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE upper(name) LIKE 'AUX%'")), 0);
            QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE upper(name) LIKE 'AUX%'")), 0);
        }
    }

    // A year that is not a whole number is told and nothing is read.
    void anioNoValido_data()
    {
        QTest::addColumn<QString>("anio");
        QTest::newRow("vacio") << QString();
        QTest::newRow("coma") << QStringLiteral(",");
        QTest::newRow("fraccion") << QStringLiteral("2026,5");
    }
    void anioNoValido()
    {
        QFETCH(QString, anio);
        Ledger(*m_db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), QStringLiteral("ANA"), QString(), 9000, kAyer);
        DialogRendimientoMeseros* d = Abrir();
        // The heading and ANA's row, read at opening. Clearing the grid next makes a stray query
        // visible, as it would bring this row back.
        QCOMPARE(d->TablaResultado->rows(), 2);
        d->TablaResultado->Limpiar();
        const QString titulo = d->LabelTitulo->text();
        d->TextAno->setText(anio);
        // Created after loading, so the list holds just what the click tells.
        Mensajes m;
        d->ButtonConsultarVentas->cmdGeneral->click();
        QCOMPARE(m.lista, QStringList{QStringLiteral("LA CASA|Año no valido")});
        QCOMPARE(d->TablaResultado->rows(), 1);
        QCOMPARE(d->LabelTitulo->text(), titulo);
    }

    // The month's sales per waiter and day, read at opening for the business month.
    void ventasDelMes()
    {
        Ledger(*m_db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), QStringLiteral("ANA"), QString(), 9000, kAyer);
        Ledger(*m_db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), QStringLiteral("ANA"), QString(), 1000,
               QDate(2026, 12, 3));
        // The day before the month begins; if counted, the total would be 15.000 instead of
        // 10.000.
        Ledger(*m_db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), QStringLiteral("ANA"), QString(), 5000,
               QDate(2026, 11, 30));
        DialogRendimientoMeseros* d = Abrir();
        QCOMPARE(d->LabelTitulo->text(), QStringLiteral("Ventas Empleado por dia 12 de 2026"));
        FlexGridReport* g = d->TablaResultado;
        // Days without sales get no column: the month gives only 03 and 12.
        QCOMPARE(Fila(g, 0), (QStringList{"MESERO", "TOTAL", "03", "12"}));
        QCOMPARE(Fila(g, 1), (QStringList{"ANA", "$10.000", "$1.000", "$9.000"}));
    }

    // Both dates on the business date read the open day (waiters by nick); any other
    // range, even one ending today, reads the closed days.
    void productosHoyOPeriodo()
    {
        // The nick differs from the waiter's name so that the heading shows which of the two the
        // open day uses.
        Linea(*m_db, QStringLiteral("4"), 8000, {{QStringLiteral("NombreProducto"), QStringLiteral("TE")},
                                                 {QStringLiteral("Mesero"), QStringLiteral("ANA MARIA")},
                                                 {QStringLiteral("Nick"), QStringLiteral("ANITA")}});
        Ledger(*m_db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), QStringLiteral("LUIS"), QString(), 9000, kAyer);
        DialogRendimientoMeseros* d = Abrir();
        // The dates are left as the screen opened them, both on the business date.
        d->btnConsultaVentaEmpleados->cmdGeneral->click();
        FlexGridReport* g = d->TablaResultado;
        QCOMPARE(Fila(g, 0), (QStringList{"NOMBREPRODUCTO", "TOTAL", "ANITA"}));
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("TE"));
        QCOMPARE(d->LabelTitulo->text(), QStringLiteral("Ventas Producto/Empleado 13/12/2026"));

        // Only the first date moves, so the range is 12 to 13 December. The open line TE
        // disappears although its day is within the range.
        d->dtpFechaInicial->setDate(kAyer);
        d->btnConsultaVentaEmpleados->cmdGeneral->click();
        QCOMPARE(Fila(g, 0), (QStringList{"NOMBREPRODUCTO", "TOTAL", "LUIS"}));
        // Units appear with the sign they are stored with, and Ledger stores -1.
        QCOMPARE(Fila(g, 1), (QStringList{"SOPA", "-1", "-1"}));
    }
};

TEBRIN_TEST(TestDialogRendimientoMeseros)
#include "tst_DialogRendimientoMeseros.moc"
