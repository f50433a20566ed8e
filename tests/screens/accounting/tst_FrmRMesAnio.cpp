// The year of the accounting screen's statements, by a finger: a touch on "Año" opens the
// whole-number keypad (a year has no ","), and the year typed on its keys is the one the
// statement reads.

#include "DialogoModal.h"
#include "FixturaContable.h"
#include "TeclasPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/accounting/FrmRMes.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ClaveTactil.h"
#include "widgets/controls/TextValidador.h"
#include "widgets/controls/xcKeypadMax.h"
#include "foundation/Variables.h"
#include "platform/ui/CajaTexto.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QComboBox>
#include <QtTest>
#include <memory>

using namespace fixtura_contable;

class TestAnioContable : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        FijarFechaTrabajo(QDate(2026, 4, 15));
        m_db = std::make_unique<TestDb>();
    }
    void cleanup()
    {
        delete FrmRMes::instance();
        m_db.reset();
    }

    void anioEnElTecladoEntero()
    {
        Linea(*m_db, QDate(2025, 3, 10), QStringLiteral("110505001"), 1000, 0);
        Linea(*m_db, QDate(2025, 3, 10), QStringLiteral("414015001"), 0, 1000);
        FrmRMes* f = FrmRMes::instance();
        f->show();
        QApplication::setActiveWindow(f);
        f->Form_Activate();
        QCOMPARE(f->txtAnio->Text(), QStringLiteral("2026"));
        f->cboMes->setCurrentIndex(2);
        // March of the year shown: none of those lines.
        QTest::mouseClick(f->cmdBalancePrueba->cmdGeneral, Qt::LeftButton);
        FlexGridReport* g = f->msgPrincipal;
        QCOMPARE(g->TextMatrix(g->rows() - 1, 1), QStringLiteral("TOTAL"));
        QCOMPARE(g->TextMatrix(g->rows() - 1, 3), QString());

        QString pregunta;
        bool coma = true;
        bool cerrado = false;
        AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
            pregunta = d->lblPregunta->text();
            coma = d->teclado->cmdDot->isVisible();
            TeclearEnClave(d, QStringLiteral("2025"), false);
            cerrado = true;
        });
        QTest::mouseClick(f->txtAnio->TextPrincipal, Qt::LeftButton);
        QTRY_VERIFY(cerrado);
        QCOMPARE(pregunta, QStringLiteral("Año"));
        QVERIFY(!coma);
        QTRY_COMPARE(f->txtAnio->Text(), QStringLiteral("2025"));

        // The statement of March of the year typed: the lines of 2025, not those of 2026.
        QTest::mouseClick(f->cmdBalancePrueba->cmdGeneral, Qt::LeftButton);
        QCOMPARE(g->TextMatrix(g->rows() - 1, 1), QStringLiteral("TOTAL"));
        QCOMPARE(g->TextMatrix(g->rows() - 1, 3), QStringLiteral("1.000"));
    }
};

TEBRIN_TEST(TestAnioContable)
#include "tst_FrmRMesAnio.moc"
