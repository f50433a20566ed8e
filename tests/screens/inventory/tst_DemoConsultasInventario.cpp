// The demo restaurant opens the inconsistencies and the cost list on real rows: yesterday's
// differences of two category groups, and the average cost of past purchases.

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "screens/inventory/DialogInconsistenciasInventario.h"
#include "screens/inventory/dlgCostoEstimado.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QDateEdit>
#include <QtTest>

// Loads the demo data into a test database and opens two inventory screens on it, one after the
// other. The working day is read from the demo rows, not from the clock, and the business date is
// set from it before either screen opens. The first screen must then open on the day before.
class TestDemoConsultasInventario : public QObject {
    Q_OBJECT
private slots:
    void abreSobreFilasReales()
    {
        TestDb db;
        EsquemaBD::CargarDemo(gConexion->connection());
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT Fecha FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        const QDate hoy = rs.Fields(0).Value().toDate();
        QVERIFY(hoy.isValid());
        FijarFechaTrabajo(hoy);

        DialogInconsistenciasInventario* d = DialogInconsistenciasInventario::instance();
        d->show();
        QCOMPARE(d->DTPicker1->date(), hoy.addDays(-1));
        QStringList codigos, conceptos;
        // Row 0 holds the headings, so the data is read from row 1.
        for (int r = 1; r < d->FlexDifer->rows(); ++r) {
            codigos << d->FlexDifer->TextMatrix(r, 0);
            conceptos << d->FlexDifer->TextMatrix(r, 3);
        }
        QVERIFY2(codigos.contains(QStringLiteral("110")) && codigos.contains(QStringLiteral("120")),
                 qPrintable(codigos.join(u',')));
        QVERIFY(conceptos.contains(QStringLiteral("Faltante")) && conceptos.contains(QStringLiteral("Sobrante")));
        d->close();

        dlgCostoEstimado* c = dlgCostoEstimado::instance();
        c->show();
        // Stays empty if the code is not listed, so the comparison below also fails on a missing
        // row. The average is weighted by quantity: (6,000 x 26 + 5,000 x 27) / 11,000 = 26.4545,
        // shown as 26,45; a plain mean of the two prices would give 26,50.
        QString carne;
        for (int r = 1; r < c->fgrListaCostos->rows(); ++r)
            if (c->fgrListaCostos->TextMatrix(r, 0) == QLatin1String("11010001"))
                carne = c->fgrListaCostos->TextMatrix(r, QStringLiteral("Costo Promedio"));
        // Two purchases: 6,000 g at 26 and 5,000 g at 27.
        QCOMPARE(carne, QStringLiteral("$ 26,45"));
        c->close();
    }
};

TEBRIN_TEST(TestDemoConsultasInventario)
#include "tst_DemoConsultasInventario.moc"
