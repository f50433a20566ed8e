// The courtesies report: one voucher number on two days gives two rows, only the
// "Imprimir" cell reprints (number, date, concept, time), the consolidated list's export
// title for one day and for a range, and the widths set once there are rows.

#include "CajasModales.h"
#include "FixturaReportes.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "screens/reports/DialogCortesias.h"
#include "screens/reports/ServiciosReportes.h"

#include <QDateEdit>

using namespace fixtura_reportes;

namespace {

// Checks the courtesies report against rows written straight into CORRECCIONES. Cortesia writes
// one corrected line, and Consultar drives the dialog as a user would: show, both dates, then the
// query button. The tests then read the two grids the query filled: the list consolidated by
// product and the list with one row per voucher. Reprints leave the dialog through the
// ServiciosReportes::cuentaCortesia callback, which a test replaces to see what would be printed.
void Cortesia(TestDb& db, const QDate& fecha, const QString& hora, const QString& producto, double valor,
              const QString& estado = QStringLiteral("Enviado Cortesia"))
{
    db.exec(QStringLiteral("INSERT INTO CORRECCIONES (Fecha, Hora, HoraCorrec, NombreProducto, Cantidad, Valor, "
                           "Concepto, Estado, Responsable, Mesero, IdFactura, IdMesa, IdProducto) "
                           "VALUES (?, '12:00:00', ?, ?, -1, ?, 'Cumpleaños', ?, 'ADMIN', 'ANA', 0, '4', 5)"),
            {fecha, hora, producto, valor, estado});
}

// Sets both dates before the click, so the result does not depend on dates a previous test left in
// the dialog.
DialogCortesias* Consultar(const QDate& desde, const QDate& hasta)
{
    DialogCortesias* d = DialogCortesias::instance();
    d->show();
    d->dtpFechaInicial->setDate(desde);
    d->dtpFechaFinal->setDate(hasta);
    d->ButtonReporte->cmdGeneral->click();
    return d;
}

}  // namespace

class TestDialogCortesias : public QObject {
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
        DialogCortesias::instance()->hide();
        // A failed QCOMPARE returns from the test at once, so the callback is also cleared here;
        // it captures a local list by reference and must not outlive it.
        ServiciosReportes::cuentaCortesia = nullptr;
        m_db.reset();
    }

    void vouchersYReimpresion()
    {
        const QDate d1(2025, 2, 5), d2(2025, 2, 6);
        Cortesia(*m_db, d1, QStringLiteral("20:10:00"), QStringLiteral("SOPA"), 9000);
        Cortesia(*m_db, d1, QStringLiteral("20:10:00"), QStringLiteral("TE"), 3000);
        Cortesia(*m_db, d2, QStringLiteral("21:00:00"), QStringLiteral("SOPA"), 9000);
        // The state "Comandas" keeps this line out: with it, the consolidated list would have a
        // row for ARROZ besides SOPA and TE.
        Cortesia(*m_db, d2, QStringLiteral("21:30:00"), QStringLiteral("ARROZ"), 8000, QStringLiteral("Comandas"));
        DialogCortesias* d = Consultar(d1, d2);

        FlexGridReport* c = d->TablaVentas;
        QCOMPARE(c->rows(), 3);
        QCOMPARE(c->TextMatrix(1, 0), QStringLiteral("SOPA"));
        QCOMPARE(c->TextMatrix(1, 1), QStringLiteral("2"));
        QCOMPARE(c->TextMatrix(1, 2), QStringLiteral("18.000"));
        QCOMPARE(c->ColWidth(0), 2600);

        FlexGridReport* g = d->fgrUnaUna;
        QCOMPARE(g->rows(), 3);
        // The first day's voucher adds its two lines, 9.000 + 3.000 = 12.000; the same number on
        // the next day stays a separate row.
        QCOMPARE(g->TextMatrix(1, QStringLiteral("VALOR TOTAL")), QStringLiteral("12.000"));
        QCOMPARE(g->TextMatrix(2, QStringLiteral("VALOR TOTAL")), QStringLiteral("9.000"));
        QCOMPARE(g->ColWidth(QStringLiteral("IdCortesia")), 0);
        QCOMPARE(g->ColWidth(5), 600);

        QStringList impresos;
        ServiciosReportes::cuentaCortesia = [&](qint32 id, const QString& fecha, const QString& concepto,
                                                const QString& hora) {
            impresos << QStringList{QString::number(id), Utilidades::FechaValor(fecha).toString(Qt::ISODate), concepto,
                                    hora}
                            .join(QLatin1Char('|'));
        };
        // ClicCelda clicks at the cell's visible rectangle, so the page holding the voucher grid
        // has to be in front first.
        d->SSTab->setCurrentIndex(1);
        ClicCelda(g, 2, 6);  // "Responsable"
        ClicCelda(g, 2, 2);  // "VALOR TOTAL"
        QVERIFY(impresos.isEmpty());
        ClicCelda(g, 2, 5);
        QCOMPARE(impresos, QStringList{QStringLiteral("5|2025-02-06|Cumpleaños|21:00:00")});

        ServiciosReportes::cuentaCortesia = nullptr;
        CajasModales cajas;
        // With no callback set, the same cell answers with a message box, which QTRY_COMPARE waits
        // for.
        ClicCelda(g, 1, 5);
        QTRY_COMPARE(cajas.textos, QStringList{QStringLiteral("Opción no disponible")});
    }

    void tituloDeExportacion()
    {
        DialogCortesias* d = Consultar(QDate(2025, 2, 5), QDate(2025, 2, 5));
        QString nombre;
        emit d->TablaVentas->Exportar(nombre);
        QCOMPARE(nombre, QStringLiteral("Cortesias 05/02/2025"));
        d->dtpFechaFinal->setDate(QDate(2025, 2, 6));
        // No new query is made: the title follows the date fields at the moment of exporting.
        emit d->TablaVentas->Exportar(nombre);
        QCOMPARE(nombre, QStringLiteral("Cortesias de 05/02/2025 a 06/02/2025"));
        // No courtesy in the range: headers only.
        QCOMPARE(d->fgrUnaUna->rows(), 1);
    }
};

TEBRIN_TEST(TestDialogCortesias)
#include "tst_DialogCortesias.moc"
