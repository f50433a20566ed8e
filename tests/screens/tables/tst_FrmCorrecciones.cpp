// The corrections list: kinds, column layouts, state colours, the export title and the
// printout, driven through its controls; under a window manager, every opening on the
// kind of query.

#include "DialogoModal.h"
#include "PantallaReal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "screens/tables/FrmCorrecciones.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Adds one log row in which product, value, people and hours are fixed. The values are bound in
// the order of the SQL placeholders, mesa and cantidad first, which differs from the order of the
// parameters.
void Correccion(TestDb& db, const QString& concepto, const QString& estado, const QString& fecha,
                const QString& mesa = QStringLiteral("4"), double cantidad = -1)
{
    db.exec(QStringLiteral("INSERT INTO CORRECCIONES (NombreProducto, IdMesa, Cantidad, Valor, Responsable, Mesero, "
                           "Concepto, Estado, Hora, HoraCorrec, Fecha) "
                           "VALUES ('Cerveza', ?, ?, 6000, 'ANA', 'LUIS', ?, ?, '20:01:00', '20:30:00', ?)"),
            {mesa, cantidad, concepto, estado, fecha});
}

// BtnGeneral wraps the real push button, so the click is sent to the inner one.
void Pulsar(BtnGeneral* b)
{
    QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
}

// Samples the row's colour in column 2 and leaves the grid's cursor there.
quint32 ColorFila(FlexGrid* g, int r)
{
    g->setRow(r);
    g->setCol(2);
    return g->CellBackColor();
}

// Reads the visible grid of the report control; the hidden one is passed to the other overload
// directly.
quint32 ColorFila(FlexGridReport* g, int r)
{
    return ColorFila(g->TablaConsulta, r);
}

// Widths of columns 0 to 12, so a whole layout can be compared at once. A width of 0 means a
// hidden column.
QList<int> Anchos(FlexGridReport* g)
{
    QList<int> a;
    for (int c = 0; c < 13; ++c)
        a << g->ColWidth(c);
    return a;
}

}  // namespace

// Rows are put straight into CORRECCIONES and read back through the screen's grid or its printout.
// Most tests build their own screen; the opening test uses the shared instance().
class TestFrmCorrecciones : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        // The list is expected on the invoice printer, so that global has to name the captured
        // one.
        gImprimirFacturaEn = QStringLiteral("CAJA");
    }
    void cleanup()
    {
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
    }

    void clasesEnOrden()
    {
        const QStringList& c = FrmCorrecciones::Consultas();
        // Position matters, since a test picks a kind by its index in the combo. The trailing
        // blanks and the "!" belong to the texts and must not be trimmed.
        QCOMPARE(c.size(), 17);
        QCOMPARE(c.indexOf(QStringLiteral("Factura Anulada")), 3);
        QCOMPARE(c.at(12), QStringLiteral("Modificacion Receta "));
        QCOMPARE(c.at(15), QStringLiteral("Traslado Completo de la mesa "));
        QCOMPARE(c.at(16), QStringLiteral("Traslado producto de la mesa !"));
    }

    // Each opening starts on the kind of query, also after a touch on "Salir" closed the
    // screen: a Return typed at once does not close it.
    void abreEnLaConsulta()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TestDb db;
        FijarFechaTrabajo(QDate(2026, 12, 12));
        FrmCorrecciones* f = FrmCorrecciones::instance();
        PantallaReal::AbreEnSuPrimeraCaja(f, f->cboConsultas, f->ButtonSalir->cmdGeneral);
    }

    void buscarColorearYDisposiciones()
    {
        TestDb db;
        FijarFechaTrabajo(QDate(2026, 12, 12));
        // Of the five rows, a search for "Factura Anulada" from 1 to 12 December finds three. The
        // third matches although its text goes on after the kind; the fourth is dated in November
        // and the fifth is of another kind.
        Correccion(db, QStringLiteral("Factura Anulada"), QStringLiteral("Factura Reversada"), QStringLiteral("2026-12-12"));
        Correccion(db, QStringLiteral("Factura Anulada"), QStringLiteral("Enviado Cortesia"), QStringLiteral("2026-12-11"));
        Correccion(db, QStringLiteral("Factura Anulada por error"), QStringLiteral("Otra"), QStringLiteral("2026-12-12"));
        Correccion(db, QStringLiteral("Factura Anulada"), QStringLiteral("Factura Reversada"), QStringLiteral("2026-11-30"));
        Correccion(db, QStringLiteral("Nuevo Producto"), QStringLiteral("Productos"), QStringLiteral("2026-12-12"));

        FrmCorrecciones f;
        f.show();
        QCOMPARE(f.dtpFechaInicial->date(), QDate(2026, 12, 12));
        FlexGridReport* g = f.MSFlexGrid1;

        // Without a kind "Buscar" does nothing.
        const int filas = g->rows();
        Pulsar(f.cmdSearch);
        QCOMPARE(g->rows(), filas);
        // Fewer than 13 columns shows that the result layout has not been set up yet.
        QVERIFY(g->Cols() < 13);

        // The box opens on the work date, so the start is moved back to take in the row of 11
        // December.
        f.dtpFechaInicial->setDate(QDate(2026, 12, 1));
        f.cboConsultas->setCurrentIndex(3);
        Pulsar(f.cmdSearch);
        QCOMPARE(g->rows(), 4);
        QVERIFY(g->TablaConsulta->updatesEnabled());  // painted again once the rows are coloured
        // The hidden grid the filter and export read holds the same rows, keys and colours.
        QCOMPARE(g->TablaAuxiliar->Rows(), 4);
        for (int r = 1; r < 4; ++r) {
            for (int c = 0; c < 14; ++c)
                QCOMPARE(g->TablaAuxiliar->TextMatrix(r, c), g->TablaConsulta->TextMatrix(r, c));
            QCOMPARE(ColorFila(g->TablaAuxiliar, r), ColorFila(g, r));
        }
        QCOMPARE(g->TextMatrix(0, 8), QStringLiteral("Concpeto"));
        QCOMPARE(g->TextMatrix(1, 11), QStringLiteral("Factura Reversada"));
        // The colour follows Estado, not the kind: all three rows came from one search. 'Otra' is
        // no state with a colour of its own and gets kOtros.
        QCOMPARE(ColorFila(g, 1), FrmCorrecciones::kFacturaReversada);
        QCOMPARE(ColorFila(g, 2), FrmCorrecciones::kCortesia);
        QCOMPARE(ColorFila(g, 3), FrmCorrecciones::kOtros);
        QCOMPARE(Anchos(g), (QList<int>{700, 3500, 500, 500, 1000, 1000, 1000, 1700, 0, 700, 700, 2500, 700}));

        // A kind of the audit group hides the amount columns and widens the audit ones.
        f.cboConsultas->setCurrentIndex(FrmCorrecciones::Consultas().indexOf(QStringLiteral("Nuevo Producto")));
        Pulsar(f.cmdSearch);
        QCOMPARE(g->rows(), 2);
        // Columns 2, 4, 5, 6, 10 and 11 drop to 0, while column 7 grows from 1700 to 3000 and
        // column 8 from 0 to 3500.
        QCOMPARE(Anchos(g), (QList<int>{700, 3500, 0, 500, 0, 0, 0, 3000, 3500, 700, 0, 0, 700}));

        // Reversed dates: the header row only.
        f.dtpFechaInicial->setDate(QDate(2026, 12, 13));
        Pulsar(f.cmdSearch);
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("Nombre"));

        // The workbook's title names the range.
        QString titulo;
        // The signal passes `titulo` by reference and the screen's slot fills it in, so the
        // connection has to be direct for the text to be ready on the next line. The title repeats
        // the boxes as they stand, reversed range included.
        emit g->Exportar(titulo);
        QCOMPARE(titulo, QStringLiteral("Lista correcciones del 13/12/2026 al 12/12/2026"));
    }

    void imprimeLaLista()
    {
        TestDb db;
        // A single-digit day shows that the printout writes it without a leading zero.
        FijarFechaTrabajo(QDate(2026, 12, 5));
        Correccion(db, QStringLiteral("Comanda Borrada"), QStringLiteral("Comandas"), QStringLiteral("2026-12-05"));
        FrmCorrecciones f;
        f.show();
        f.cboConsultas->setCurrentIndex(FrmCorrecciones::Consultas().indexOf(QStringLiteral("Comanda Borrada")));
        Pulsar(f.cmdSearch);
        Pulsar(f.cmdImpricorreccion);
        // value(0) gives an empty document when nothing was printed, so the comparison fails
        // cleanly where an index would be out of range.
        const QStringList t = ImpresionCruda::DocumentosCapturados().value(0).textos();
        const QString rayas(34, QLatin1Char('_'));
        // "Res." shows Responsable (ANA) and "Caj." shows the Mesero column (LUIS).
        QCOMPARE(t, (QStringList{"Fecha: 5/12/2026", rayas, "Nombre: Cerveza", "Mesa: 4 / Cant.: -1", "Res.: ANA",
                                 " Caj.: LUIS  [Comanda Borrada]", "H.: 20:01:00 / H. RV: 20:30:00", rayas,
                                 QString(48, QLatin1Char('*'))}));
        QCOMPARE(ImpresionCruda::DocumentosCapturados().value(0).impresora, QStringLiteral("CAJA"));
    }
};

// As with any Q_OBJECT class in a .cpp, the .moc include has to follow the class.
TEBRIN_TEST(TestFrmCorrecciones)
#include "tst_FrmCorrecciones.moc"
