// The remission and receipt viewer: a document of the business date read from the open
// day (branch from the last 10 characters of the branch column, kind caption, lines as
// plain numbers), printed as a ticket of its kind whichever option is clicked afterwards;
// a document of an earlier day read and printed (as a workbook) from the history; and the
// empty screen without a number, whose "Imprimir" does nothing.

#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/Tactil.h"
#include "platform/workbook/WorkbookReader.h"
#include "screens/purchasing/DialogRemision.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>
#include <memory>

namespace {

// Working date fixed by init(), and the date of the "movinvhoy" rows; the history row is seven
// days earlier, 08/03/2026. The tests spell both dates out as text, so moving this one means
// editing those strings too.
const QDate kHoy(2026, 3, 15);

}  // namespace

class TestDialogRemision : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Not owned: init() takes it from DialogRemision::instance() and cleanup() closes it without
    // deleting it, so whatever a test leaves in its fields is still there for the next one until
    // abrir() overwrites it.
    DialogRemision* d = nullptr;

    // The table name goes in through arg() because a bound parameter cannot stand for an
    // identifier. The bound values follow the order of the question marks, not that of the
    // parameters: cantidad comes before numero, and costo is last.
    void linea(const QString& tabla, const QString& concepto, const QString& numero, const QString& nombre,
               double cantidad, double costo, const QDate& fecha)
    {
        db->exec(QStringLiteral("INSERT INTO %1 (Codigo, Nombre, Concepto, Fecha, Hora, Cantidad, Unidad, IdTercero, "
                                "SyA, NumeroRR, Costo) VALUES ('1001', ?, ?, ?, '08:00:00', ?, 'Kilo', '900123', "
                                "'1100100001', ?, ?)")
                     .arg(tabla),
                 {nombre, concepto, fecha, cantidad, numero, costo});
    }
    // Every field is assigned before show(), the only call made here, so the document has to be
    // loaded by the showing itself. A test that opens a second document closes the dialog first.
    void abrir(bool remision, const QString& numero, const QString& sya, const QString& fecha)
    {
        d->esRemision = remision;
        d->numeroRemision = numero;
        d->DocumentoTercero = QStringLiteral("900123");
        d->SyA = sya;
        d->fechaRemision = fecha;
        d->show();
    }
    // Gives the texts of the last captured document. With nothing captured it returns an empty
    // list, so a ticket that was not printed fails the caller's comparison instead of calling
    // last() on an empty list.
    QStringList lineasImpresas() const
    {
        const auto docs = ImpresionCruda::DocumentosCapturados();
        return docs.isEmpty() ? QStringList() : docs.last().textos();
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        db = std::make_unique<TestDb>();
        // Printing is captured under the single printer name "CAJA", the same name given to
        // gImprimirFacturaEn below. Tickets are then read from DocumentosCapturados() and workbook
        // files from Capturados().
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gNombreEstablecimiento = QStringLiteral("La Terraza");
        db->exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Direccion) VALUES "
                                "('900123', 'Distribuidora Sur', 'Calle 9')"));
        db->exec(QStringLiteral("INSERT INTO SUCYAGEN (IdSyA, Tercero, Nombre, Direccion, Telefono) VALUES "
                                "('1100100001', '900123', 'Sede Centro', 'Cra 1', '555')"));
        // The two quantities test the number format: 2.5 must show a decimal comma, and 1200 must
        // show no thousands separator.
        linea(QStringLiteral("movinvhoy"), QStringLiteral("Recibo"), QStringLiteral("55"), QStringLiteral("ARROZ"), 2.5,
              7500, kHoy);
        linea(QStringLiteral("movinvhoy"), QStringLiteral("Recibo"), QStringLiteral("55"), QStringLiteral("LENTEJA"),
              1200, 0, kHoy);
        // The only row in the history table. Its negative quantity lets the test see that the
        // screen shows 3 for a stored -3.
        linea(QStringLiteral("movinv"), QStringLiteral("Remision"), QStringLiteral("12"), QStringLiteral("SAL"), -3, 900,
              kHoy.addDays(-7));
        d = DialogRemision::instance();
    }
    void cleanup()
    {
        // The dialog is closed while the database and the capture still exist; both are taken down
        // after it.
        d->close();
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gImprimirFacturaEn.clear();
        gImprimirRemisionEn.clear();
        gNombreEstablecimiento.clear();
        db.reset();
    }

    void reciboDelDia()
    {
        // With this setting the document prints as a ticket, whose lines lineasImpresas() can
        // read; remisionDelHistorico() uses another value and gets a workbook.
        gImprimirRemisionEn = QStringLiteral("Facturacion");
        // A branch column longer than 10 characters names the branch by its last 10.
        abrir(false, QStringLiteral("55"), QStringLiteral("X1100100001"), QStringLiteral("15/03/2026"));
        QVERIFY(d->Option1[1]->isChecked());
        QVERIFY(!d->Option1[0]->isChecked());
        QCOMPARE(d->Option1[1]->text(), QStringLiteral("Recibo N° 55"));
        // The field is rewritten on opening: 15/03/2026 goes in and 2026/03/15 comes out, while
        // the label keeps the day first. Code that reads the field after show() must expect the
        // year first.
        QCOMPARE(d->fechaRemision, QStringLiteral("2026/03/15"));
        QCOMPARE(d->lblFecha->text(), QStringLiteral("15/03/2026"));
        QVERIFY(d->TablaRemisiones->isVisibleTo(d));
        // One heading row plus the two seeded lines.
        QCOMPARE(d->TablaRemisiones->Rows(), 3);
        QCOMPARE(d->TablaRemisiones->TextMatrix(0, 6), QStringLiteral("CostoBase"));
        // The base cost column is present in the grid but has zero width, so the user does not see
        // it.
        QCOMPARE(d->TablaRemisiones->ColWidth(6), 0);
        QStringList fila;
        for (int c = 0; c < 5; ++c) fila << d->TablaRemisiones->TextMatrix(1, c);
        QCOMPARE(fila, QStringList({"1001", "ARROZ", "2,5", "Kilo", "7500"}));
        QCOMPARE(d->TablaRemisiones->TextMatrix(2, 2), QStringLiteral("1200"));
        QCOMPARE(d->LabelCliente->text(), QStringLiteral("Distribuidora Sur\n900123"));
        // Only the start and the end of the branch text are compared; what stands between them is
        // left open.
        QVERIFY2(d->LblAgencia->text().startsWith(QStringLiteral("Agencia\nSede Centro\n")), qPrintable(d->LblAgencia->text()));
        QVERIFY(d->LblAgencia->text().endsWith(QStringLiteral("\n1100100001")));
        QCOMPARE(d->Label2->text().section(u'\n', 0, 0), QStringLiteral("La Terraza"));

        // The other option changes neither the caption nor the kind that prints.
        QTest::mouseClick(d->Option1[0], Qt::LeftButton);
        QCOMPARE(d->Option1[1]->text(), QStringLiteral("Recibo N° 55"));
        QTest::mouseClick(d->BtnImprimir->cmdGeneral, Qt::LeftButton);
        const QString impreso = lineasImpresas().join(u'\n');
        QVERIFY2(impreso.contains(QStringLiteral("RECEPCION DE INSUMOS Y/O PRODUCTOS")), qPrintable(impreso));
        // The branch was stored as "Sede Centro", so this also checks that the ticket prints it in
        // capitals.
        QVERIFY(impreso.contains(QStringLiteral("SUCURSAL: SEDE CENTRO")));
        QVERIFY(impreso.contains(QStringLiteral("LENTEJA")));
    }

    // An earlier day's remission reads its lines from the history and prints them from there.
    void remisionDelHistorico()
    {
        gImprimirRemisionEn = QStringLiteral("Predeterminada Carta");
        abrir(true, QStringLiteral("12"), QStringLiteral("1100100001"), QStringLiteral("08/03/2026"));
        QVERIFY(d->Option1[0]->isChecked());
        QCOMPARE(d->Option1[0]->text(), QStringLiteral("Remision N° 12"));
        QCOMPARE(d->TablaRemisiones->Rows(), 2);
        QCOMPARE(d->TablaRemisiones->TextMatrix(1, 1), QStringLiteral("SAL"));
        QCOMPARE(d->TablaRemisiones->TextMatrix(1, 2), QStringLiteral("3"));
        QTest::mouseClick(d->BtnImprimir->cmdGeneral, Qt::LeftButton);
        const auto trabajos = ImpresionCruda::Capturados();
        QCOMPARE(trabajos.size(), 1);
        // The workbook takes its file name from the document number, here 12.
        QCOMPARE(QFileInfo(trabajos[0].archivo).fileName(), QStringLiteral("12.xlsx"));
        xl::HojaLeida h;
        QVERIFY(xl::LeerPrimeraHoja(trabajos[0].archivo, h));
        QCOMPARE(h.Texto(0, 1), QStringLiteral("REMISION DE INSUMOS Y/O PRODUCTOS"));
        // The first item stands at row index 11, in the same column as the title at row 0. A
        // heading row added to the printed form moves it and changes this index.
        QCOMPARE(h.Texto(11, 1), QStringLiteral("SAL"));
    }

    // An unknown number shows one empty line; no number shows nothing and prints nothing.
    void sinDocumento()
    {
        abrir(true, QStringLiteral("404"), QString(), QStringLiteral("15/03/2026"));
        QCOMPARE(d->TablaRemisiones->Rows(), 2);
        // No row matches 404, yet the grid keeps one line under its heading, with "0" as the code
        // and a blank name.
        QCOMPARE(d->TablaRemisiones->TextMatrix(1, 0), QStringLiteral("0"));
        QVERIFY(d->TablaRemisiones->TextMatrix(1, 1).isEmpty());
        d->close();

        // A ticket destination is set on purpose, so that an empty capture can be put down to the
        // missing number and not to a missing setting.
        gImprimirRemisionEn = QStringLiteral("Facturacion");
        abrir(true, QString(), QString(), QString());
        QVERIFY(!d->Option1[0]->isChecked() && !d->Option1[1]->isChecked());
        QCOMPARE(d->Option1[0]->text(), QStringLiteral("Remision"));
        QVERIFY(!d->TablaRemisiones->isVisibleTo(d));
        QVERIFY(d->LabelCliente->text().isEmpty());
        QVERIFY(d->LblAgencia->text().isEmpty());
        QTest::mouseClick(d->BtnImprimir->cmdGeneral, Qt::LeftButton);
        // Both lists are checked because a ticket would appear in the first and a workbook in the
        // second.
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        QVERIFY(ImpresionCruda::Capturados().isEmpty());
    }
    // The two options are finger-sized rows, one under the other inside their frame, each
    // caption whole; what lies under the frame is not covered by it and stays in the window.
    void opcionesTactiles()
    {
        abrir(false, QStringLiteral("55"), QStringLiteral("1100100001"), QStringLiteral("15/03/2026"));
        const QRect marco = d->FrameOpciones->geometry();
        for (QRadioButton* o : d->Option1) {
            QVERIFY2(o->height() >= ui::kLadoTactil, qPrintable(o->text()));
            // The options' geometry is relative to the frame, so they are compared with the
            // frame's own rect(); marco is in the coordinates of the frame's parent and serves for
            // the widgets around it.
            QVERIFY2(d->FrameOpciones->rect().contains(o->geometry()), qPrintable(o->text()));
            // A size hint wider than the control would mean a cut caption. The document is open
            // here, so the receipt's caption is measured with its number.
            QVERIFY2(o->sizeHint().width() <= o->width(), qPrintable(o->text()));
        }
        QVERIFY(d->Option1[0]->y() + d->Option1[0]->height() <= d->Option1[1]->y());
        for (QWidget* w : std::initializer_list<QWidget*>{d->FrameTerceros, d->TablaRemisiones, d->BtnImprimir, d->ButtonSalir}) {
            QVERIFY2(!marco.intersects(w->geometry()), qPrintable(w->objectName()));
            QVERIFY2(d->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
    }
};

TEBRIN_TEST(TestDialogRemision)
#include "tst_DialogRemision.moc"
