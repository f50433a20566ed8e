// The report screens' date boxes, finger-sized, lie clear of one another and of the buttons
// and grids beside them: a touch meant for one box never lands on the next.

#include "FixturaReportes.h"
#include "TestRegistry.h"
#include "platform/ui/EstiloTactil.h"
#include "screens/reports/DialogCortesias.h"
#include "screens/reports/DialogRendimientoMeseros.h"
#include "screens/reports/DialogUnidadesVendidas.h"
#include "screens/reports/FrmRVentas.h"
#include "screens/reports/frmExportacionVentas.h"
#include "screens/reports/frmTiemposServicio.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDateEdit>
#include <QTest>
#include <functional>

using namespace fixtura_reportes;

namespace {

// The window's rectangle of a widget.
QRect EnVentana(const QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// The pairs of a shown window's date boxes that overlap another date box, a button or a
// grid shown on the same page, each as "box / other".
QStringList Encimados(QWidget* ventana)
{
    QList<QWidget*> otros;
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QDateEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                               qobject_cast<QAbstractItemView*>(w)))
            otros << w;
    QStringList hallados;
    for (QWidget* fecha : ventana->findChildren<QDateEdit*>()) {
        if (!fecha->isVisible()) continue;
        for (QWidget* otro : otros) {
            if (otro == fecha || fecha->isAncestorOf(otro) || otro->isAncestorOf(fecha)) continue;
            if (EnVentana(fecha).intersects(EnVentana(otro)))
                hallados << fecha->objectName() + QStringLiteral(" / ") + otro->objectName() +
                                QStringLiteral(" (") + otro->metaObject()->className() + QLatin1Char(')');
        }
    }
    return hallados;
}

}  // namespace

// How a case opens its screen (a data column of the tests below).
Q_DECLARE_METATYPE(std::function<QWidget*()>)

class TestFechasReportes : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // The finger sizes the program installs at start-up, date boxes 40 px high among them.
    void initTestCase() { ui::InstalarEstiloTactil(); }
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
    }
    void cleanup() { m_db.reset(); }

    void fechasSinEncimarse_data()
    {
        QTest::addColumn<std::function<QWidget*()>>("abrir");
        QTest::newRow("Cortesias") << std::function<QWidget*()>([] { return DialogCortesias::instance(); });
        QTest::newRow("Rendimiento") << std::function<QWidget*()>([] { return DialogRendimientoMeseros::instance(); });
        QTest::newRow("Unidades") << std::function<QWidget*()>([] { return DialogUnidadesVendidas::instance(); });
        QTest::newRow("Resumen") << std::function<QWidget*()>([] { return FrmRVentas::instance(); });
        QTest::newRow("Exportacion") << std::function<QWidget*()>([] { return frmExportacionVentas::instance(); });
        QTest::newRow("Tiempos") << std::function<QWidget*()>([] { return frmTiemposServicio::instance(); });
    }
    void fechasSinEncimarse()
    {
        QFETCH(std::function<QWidget*()>, abrir);
        QWidget* ventana = abrir();
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana));
        QStringList hallados;
        // Every page of a tabbed screen: the date boxes of the closed days are on the second.
        const QList<QTabWidget*> pestanas = ventana->findChildren<QTabWidget*>();
        if (pestanas.isEmpty()) hallados << Encimados(ventana);
        for (QTabWidget* t : pestanas)
            for (int i = 0; i < t->count(); ++i) {
                t->setCurrentIndex(i);
                hallados << Encimados(ventana);
            }
        ventana->hide();
        QVERIFY2(hallados.isEmpty(), qPrintable(hallados.join(QStringLiteral("; "))));
    }
};

TEBRIN_TEST(TestFechasReportes)
#include "tst_FechasReportes.moc"
