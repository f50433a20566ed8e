// The movement list: it opens on the business date, lists counts but not differences,
// shows nothing for a start after the end, and titles its export with the pickers' dates.

#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "screens/inventory/DialogDtllMovInsumo.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QDateEdit>
#include <QtTest>
#include <memory>

namespace {

// Takes the movement list through three date ranges in one test, on rows written straight into
// movinv. The business date is fixed before the dialog is shown, because both pickers must open on
// it. After that a picker is moved and the query button pressed, and the names left in the grid
// tell which movements passed the filter.
const QDate kHoy(2026, 12, 12);

}  // namespace

class TestDialogDtllMovInsumo : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    DialogDtllMovInsumo* d = nullptr;

    // Code, quantity, unit and user are the same in each row, so the name is what identifies a
    // movement in the results.
    void movimiento(const QString& nombre, const QString& concepto, const QDate& fecha)
    {
        db->exec(QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad, Unidad, Usuario) "
                                "VALUES ('11000001', ?, ?, ?, 3, 'CC', 'ANA')"),
                 {nombre, concepto, fecha});
    }
    // Reads by column heading and skips row 0, so a grid with nothing but its headings gives an
    // empty list.
    QStringList nombres() const
    {
        QStringList l;
        for (int r = 1; r < d->fgrListaMov->rows(); ++r)
            l << d->fgrListaMov->TextMatrix(r, QStringLiteral("Nombre"));
        return l;
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        db = std::make_unique<TestDb>();
        d = DialogDtllMovInsumo::instance();
    }
    void cleanup()
    {
        // Closed while its database still exists; the instance itself is not deleted here.
        d->close();
        db.reset();
    }

    void listaDelRangoSinDiferencias()
    {
        movimiento(QStringLiteral("CONTEO HOY"), QStringLiteral("Registro Inventario"), kHoy);
        movimiento(QStringLiteral("FALTANTE HOY"), QStringLiteral("Faltante"), kHoy);
        movimiento(QStringLiteral("VENTA AYER"), QStringLiteral("Producto Vendido"), kHoy.addDays(-1));
        movimiento(QStringLiteral("CONTEO ANTES"), QStringLiteral("Registro Inventario"), kHoy.addDays(-3));
        d->show();
        QCOMPARE(d->dtpFechaInicial->date(), kHoy);
        QCOMPARE(d->dtpFechaFinal->date(), kHoy);
        QCOMPARE(nombres(), QStringList{QStringLiteral("CONTEO HOY")});

        // The range becomes 11 to 12 December: yesterday's sale comes in, and the count of 9
        // December stays out.
        d->dtpFechaInicial->setDate(kHoy.addDays(-1));
        QTest::mouseClick(d->btnConsultar->cmdGeneral, Qt::LeftButton);
        QCOMPARE(nombres(), (QStringList{QStringLiteral("CONTEO HOY"), QStringLiteral("VENTA AYER")}));
        QCOMPARE(d->fgrListaMov->ColWidth(QStringLiteral("Usuario")), 3000);

        // New dates not yet queried: the export is titled with them all the same.
        d->dtpFechaInicial->setDate(kHoy.addDays(1));
        QString titulo;
        // The handler fills titulo through the signal's argument, so it must run before emit
        // returns.
        emit d->fgrListaMov->Exportar(titulo);
        QCOMPARE(titulo, QStringLiteral("Movimiento insumos de 13/12/2026 a 12/12/2026"));
        QTest::mouseClick(d->btnConsultar->cmdGeneral, Qt::LeftButton);
        QVERIFY(nombres().isEmpty());
    }
};

TEBRIN_TEST(TestDialogDtllMovInsumo)
#include "tst_DialogDtllMovInsumo.moc"
