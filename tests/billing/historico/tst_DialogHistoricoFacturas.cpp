// The invoice history screen driven as a user drives it: yesterday's list on opening, the
// regime's columns and courtesy rows, an empty range, the table labels of an invoice found
// by number, searches that are not numbers, and "Imprimir Todas" stepping its caption.

#include <QLineEdit>
#include <QPushButton>
#include <QDateEdit>
#include <QtTest>
#include <memory>

#include "../../parties/screens/Cajas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "billing/historico/DialogHistoricoFacturas.h"
#include "controls/BotonComando.h"
#include "controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "ledger/Dao_ConGen.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/ColorVB.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"

namespace {

// Work date of the tests and the day before it. Expected texts such as 14/03/2026 are written out
// below, so they change with these two.
const QDate kHoy(2026, 3, 15);
const QDate kAyer(2026, 3, 14);

void Factura(TestDb& db, int numero, const QString& mesa, const QString& especie = QStringLiteral("Efectivo"),
             const QDate& fecha = kAyer)
{
    // One CONGEN row makes one invoice: base 2315 plus tax 185 gives the 2500 of Valor. A courtesy
    // needs both its concepto and its Especie set, so the one parameter drives both.
    db.exec(QStringLiteral("INSERT INTO CONGEN (concepto, idfactura, NombreProducto, cantidad, Valor, fecha, hora, idmesa, "
                           "mesero, estado, Especie, BImp, ImpVr, Impx) VALUES (?, ?, 'SOPA', 1, 2500, ?, '13:00:00', ?, "
                           "'ANA', 'Cancelado', ?, 2315, 185, 'Impoconsumo')"),
            {especie == QLatin1String("Cortesia") ? QStringLiteral("Cortesia") : QStringLiteral("Ventas"),
             QString::number(numero), fecha, mesa, especie});
}

}  // namespace

// Each test gets its own database and its own screen. Boxes are answered by the timer in Cajas, so
// a modal box does not block the test that caused it.
class TestDialogHistoricoFacturas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<Cajas> cajas;

    // Showing the screen starts its first list, which ends later with a "proceso terminado" box. A
    // test that counts boxes has to wait for that one first.
    DialogHistoricoFacturas* Abrir()
    {
        DialogHistoricoFacturas* d = DialogHistoricoFacturas::instance();
        d->show();
        return d;
    }

private slots:
    // The globals come before Abrir, so the screen finds the date, regime and printer in place
    // when it is made.
    void init()
    {
        db = std::make_unique<TestDb>();
        FijarFechaTrabajo(kHoy);
        gNombreEstablecimiento = QStringLiteral("El Fogón");
        gRegimen = QStringLiteral("Simplificado");
        gImprimirFacturaEn = QStringLiteral("CAJA");
        // The captured printer has the same name as gImprimirFacturaEn, so what is sent to CAJA is
        // kept in memory and can be counted.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        cajas = std::make_unique<Cajas>();
    }
    void cleanup()
    {
        // The screen goes first, while its database and the box answerer still exist. The next
        // test then starts with no list or invoice left over.
        delete DialogHistoricoFacturas::instance();
        cajas.reset();
        // imprimirTodas leaves here a lambda that holds references to its local variables, which
        // are gone once that test returns.
        imprimir::facturaHistorica = nullptr;
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gRegimen.clear();
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        db.reset();
    }

    void listaDeAyer()
    {
        // Invoices 41 and 42 are yesterday's, while 50 is dated 12 March and must stay out. The
        // grid then has 3 rows: the heading and two invoices.
        Factura(*db, 41, QStringLiteral("5"));
        Factura(*db, 42, QStringLiteral("8"), QStringLiteral("Cortesia"));
        Factura(*db, 50, QStringLiteral("5"), QStringLiteral("Efectivo"), kHoy.addDays(-3));
        DialogHistoricoFacturas* d = Abrir();
        QTRY_COMPARE(cajas->textos, QStringList{QStringLiteral("proceso terminado")});
        FlexGridReport* g = d->mfgFacturas;
        QCOMPARE(g->ContadorFilas(), 3);
        QCOMPARE(g->TextMatrix(1, QStringLiteral("Total")), QStringLiteral("$ 2.500,00"));
        QCOMPARE(g->TextMatrix(2, QStringLiteral("Medio Pago")), QStringLiteral("Cortesia"));
        // With the Simplificado regime set in init, columns 2 and 3 are hidden by a width of 0.
        QCOMPARE(g->ColWidth(2), 0);
        QCOMPARE(g->ColWidth(3), 0);
        QCOMPARE(g->ColWidth(4), 2500);
        // CellBackColor answers for the current cell, so row and column are set first. Row 2 is
        // invoice 42, the courtesy, marked in yellow.
        g->TablaConsulta->setRow(2);
        g->TablaConsulta->setCol(3);
        QCOMPARE(g->TablaConsulta->CellBackColor(), ui::RGB(255, 255, 0));
        QCOMPARE(d->lblDesdeHasta->text(), QStringLiteral("Desde 41 Hasta 42"));
        QCOMPARE(d->facturaActual(), 42.0);

        cajas->limpiar();
        // No invoice carries the work date itself, so this range is empty.
        d->dtpFechaInicial->setDate(kHoy);
        d->dtpFechaFinal->setDate(kHoy);
        QTest::mouseClick(d->cmdConsultar->cmdGeneral, Qt::LeftButton);
        // No waiting is needed here: the boxes are answered inside the click, so both texts are
        // recorded when it returns.
        QCOMPARE(cajas->textos, (QStringList{"El dia no registra facturas ", "proceso terminado"}));
        QCOMPARE(cajas->titulos.value(0), QStringLiteral("Error de proceso"));
        QCOMPARE(d->facturaFinal(), 42.0);  // the numbers of the list before
    }

    void etiquetaMesa_data()
    {
        // Above 1000 the label counts from 1000 (1005 gives 5), and above 2000 from 2000 (2012
        // gives 12). The bare 1000 and 2000, 3001 and names keep the plain "Mesa" label.
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("mostrador") << "1005" << "MOSTRADOR # 5";
        QTest::newRow("domicilio") << "2012" << "DOMICILIO # 12";
        QTest::newRow("1000") << "1000" << "Mesa 1000";
        QTest::newRow("2000") << "2000" << "Mesa 2000";
        QTest::newRow("3001") << "3001" << "Mesa 3001";
        QTest::newRow("nombre") << "BARRA" << "Mesa BARRA";
    }
    void etiquetaMesa()
    {
        QFETCH(QString, mesa);
        QFETCH(QString, etiqueta);
        Factura(*db, 77, mesa);
        DialogHistoricoFacturas* d = Abrir();
        // The keys arrive one by one, so the box holds 7 before it holds 77. Only 77 exists.
        QTest::keyClicks(d->txtBuscaFactura, QStringLiteral("77"));
        QCOMPARE(d->lblNMesa->text(), etiqueta);
        QCOMPARE(d->lblNFactura->text(), QStringLiteral("77"));
        QCOMPARE(d->lblFecha->text(), QStringLiteral("14/03/2026"));
        QCOMPARE(d->msgListaProductos->TextMatrix(0, 0), QStringLiteral("SOPA"));

        // Not a number, or beyond 32 bits: ignored, the invoice shown stays.
        d->txtBuscaFactura->setText(QStringLiteral("7a"));
        d->txtBuscaFactura->setText(QStringLiteral("99999999999"));
        QCOMPARE(d->lblNFactura->text(), QStringLiteral("77"));
        QCOMPARE(d->facturaActual(), 77.0);
    }

    void imprimirTodas()
    {
        for (int n = 1; n <= 8; ++n) Factura(*db, n, QStringLiteral("5"));
        DialogHistoricoFacturas* d = Abrir();
        QStringList captions;
        // The hook notes the caption at the moment each invoice is asked for. The first call still
        // sees "Imprimir Todas" and the eighth sees 7/8, so the caption moves on after an invoice,
        // not before it.
        imprimir::facturaHistorica = [&](qint32 n, const QString& mesa, const QString& fecha) {
            captions << d->cmdImprimirTodos->text();
            QString m = mesa;
            return Dao_ConGen().getFactura(n, m, fecha);
        };
        // The box of the opening list must be in before the texts are cleared, or it would be
        // counted among those of the printing.
        QTRY_VERIFY(!cajas->textos.isEmpty());
        cajas->limpiar();
        QTest::mouseClick(d->cmdImprimirTodos, Qt::LeftButton);
        QCOMPARE(captions, (QStringList{"Imprimir Todas", "Imprime 1/8", "Imprime 2/8", "Imprime 3/8", "Imprime 4/8",
                                        "Imprime 5/8", "Imprime 6/8", "Imprime 7/8"}));
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Proceso finalizado")});
        QCOMPARE(d->cmdImprimirTodos->text(), QStringLiteral("Imprimir Todas"));
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 8);
    }
};

TEBRIN_TEST(TestDialogHistoricoFacturas)
#include "tst_DialogHistoricoFacturas.moc"
