// The list of remissions and receipts: it opens on the business date with that day's
// documents, "Consultar" reloads it for the pickers' range, a double click hands the
// row's document to the viewer (kind from the concept), and a double click on the title
// row or an empty list opens nothing.

#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "screens/inventory/frmRemisiones.h"
#include "platform/grid/FlexGrid.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QDateEdit>
#include <QtTest>
#include <memory>

namespace {

// Opens a live frmRemisiones window on a database holding just the movements each test inserts,
// and checks which rows it lists and what it hands on when a document is opened. The viewer is
// replaced by two static hooks: one collects the documents passed to it in abiertos, the other
// counts the requests for a new one. Tests insert their movements before showing the window when
// these are to appear in the first load, and later ones need "Consultar".
const QDate kHoy(2026, 3, 15);

// Finds the widget that really lies under the cell's centre and sends the mouse events there, with
// the point mapped to its coordinates.
void Dobleclic(FlexGridReport* g, int fila)
{
    FlexGrid* t = g->TablaConsulta;
    const QRect celda = t->RectanguloCelda(fila, 1);
    QWidget* destino = t->childAt(celda.center());
    // Where no child covers the point, the viewport takes the events, since a scroll area receives
    // its mouse input there.
    if (!destino || destino == t) destino = t->viewport();
    const QPoint p = destino->mapFrom(t, celda.center());
    // A full press and release comes before the double click, the order in which a real one
    // arrives, so handlers that first select the clicked row run too.
    QTest::mousePress(destino, Qt::LeftButton, {}, p);
    QTest::mouseRelease(destino, Qt::LeftButton, {}, p);
    QTest::mouseDClick(destino, Qt::LeftButton, {}, p);
    QTest::mouseRelease(destino, Qt::LeftButton, {}, p);
}

}  // namespace

// Both hooks capture the test object and write to its members, so they are set again before each
// test and removed after it.
class TestfrmRemisiones : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    frmRemisiones* f = nullptr;
    QList<frmRemisiones::Documento> abiertos;
    int nuevos = 0;

    void linea(const QString& tabla, const QString& concepto, const QString& numero, const QDate& fecha)
    {
        // A table name cannot be bound as a parameter, so it is put into the text with arg(); the
        // remaining variable values are bound.
        db->exec(QStringLiteral("INSERT INTO %1 (Codigo, Nombre, Concepto, Fecha, Hora, Cantidad, Detalle, IdTercero, "
                                "SyA, NumeroRR) VALUES ('1001', 'ARROZ', ?, ?, '08:00:00', 1, 'SUR', '900123', "
                                "'1100100001', ?)")
                     .arg(tabla),
                 {concepto, fecha, numero});
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        db = std::make_unique<TestDb>();
        abiertos.clear();
        nuevos = 0;
        frmRemisiones::abrirDocumento = [this](const frmRemisiones::Documento& d) { abiertos << d; };
        frmRemisiones::nuevoDocumento = [this] { ++nuevos; };
        f = frmRemisiones::instance();
        f->resize(1000, 700);
    }
    // Closes the window while the database still exists, then removes the hooks before dropping
    // the database.
    void cleanup()
    {
        f->close();
        frmRemisiones::abrirDocumento = nullptr;
        frmRemisiones::nuevoDocumento = nullptr;
        db.reset();
    }

    // Goes through one session in order; the later row counts build on the documents inserted
    // earlier.
    void listaYApertura()
    {
        linea(QStringLiteral("movinvhoy"), QStringLiteral("Recibo"), QStringLiteral("55"), kHoy);
        // Three days back and in the other table: outside the opening range, so the first load
        // shows the title row and document 55 alone.
        linea(QStringLiteral("movinv"), QStringLiteral("Remision"), QStringLiteral("7"), kHoy.addDays(-3));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->dtpFechaInicial->date(), kHoy);
        QCOMPARE(f->dtpFechaFinal->date(), kHoy);
        QCOMPARE(f->fgrRemisiones->rows(), 2);
        // The branch column has no width, but its value is still passed on when the document is
        // opened.
        QCOMPARE(f->fgrRemisiones->ColWidth(QStringLiteral("SyA")), 0);

        Dobleclic(f->fgrRemisiones, 1);
        QCOMPARE(abiertos.size(), 1);
        QCOMPARE(abiertos[0].esRemision, false);
        QCOMPARE(abiertos[0].numeroRemision, QStringLiteral("55"));
        QCOMPARE(abiertos[0].DocumentoTercero, QStringLiteral("900123"));
        QCOMPARE(abiertos[0].SyA, QStringLiteral("1100100001"));
        // The date travels as text in dd/MM/yyyy, so it is parsed before comparing.
        QCOMPARE(QDate::fromString(abiertos[0].fechaRemision, QStringLiteral("dd/MM/yyyy")), kHoy);

        // A document registered meanwhile shows only after "Consultar".
        linea(QStringLiteral("movinvhoy"), QStringLiteral("Remision"), QStringLiteral("8"), kHoy);
        QCOMPARE(f->fgrRemisiones->rows(), 2);
        f->dtpFechaInicial->setDate(kHoy.addDays(-5));
        QTest::mouseClick(f->cmdConsultar->cmdGeneral, Qt::LeftButton);
        // The range is now 10 to 15 March and covers both tables: documents 7, 55 and 8 plus the
        // title row make 4. The oldest comes first, so row 1 is document 7.
        QCOMPARE(f->fgrRemisiones->rows(), 4);
        QCOMPARE(f->fgrRemisiones->TextMatrix(1, QStringLiteral("Documento")), QStringLiteral("7"));
        Dobleclic(f->fgrRemisiones, 1);
        QCOMPARE(abiertos.size(), 2);
        QCOMPARE(abiertos[1].esRemision, true);
        QCOMPARE(abiertos[1].numeroRemision, QStringLiteral("7"));

        // The title row opens nothing; "Nuevo" opens the viewer without a document.
        Dobleclic(f->fgrRemisiones, 0);
        QCOMPARE(abiertos.size(), 2);
        QTest::mouseClick(f->cmdNuevo->cmdGeneral, Qt::LeftButton);
        QCOMPARE(nuevos, 1);
    }

    // With no movements only the title row remains. Opening is tried by double click and by
    // calling AbrirDocumentoActual() directly, and neither may reach the hook.
    void listaVacia()
    {
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->fgrRemisiones->rows(), 1);
        Dobleclic(f->fgrRemisiones, 0);
        f->AbrirDocumentoActual();
        QVERIFY(abiertos.isEmpty());
    }
};

// As the class uses Q_OBJECT inside a .cpp file, its moc output is included right below.
TEBRIN_TEST(TestfrmRemisiones)
#include "tst_frmRemisiones.moc"
