// The supply category picker: walking down the tree, going back, choosing a final
// category, and closing without a choice.

#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/MatrizBotones.h"
#include "foundation/ArregloBotones.h"
#include "foundation/Variables.h"
#include "screens/catalogue/DialogCategoriasInsumos.h"

#include <QAbstractButton>
#include <QtTest>
#include <memory>

class TestDialogCategoriasInsumos : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

    static QStringList botones(DialogCategoriasInsumos* d)
    {
        QStringList l;
        for (int k = 0; k < d->MatrizBotones1->NumeroElementos(); ++k)
            l << d->MatrizBotones1->Caption(k);
        return l;
    }
    static void pulsar(DialogCategoriasInsumos* d, int k)
    {
        QTest::mouseClick(d->MatrizBotones1->BtnMenu->Item(k), Qt::LeftButton);
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        gLongitudPrefijoInv = 4;
        fixtura::categoria(*db, QStringLiteral("21"), QStringLiteral("COMIDAS"));
        fixtura::categoria(*db, QStringLiteral("22"), QStringLiteral("BEBIDAS"));
        fixtura::categoria(*db, QStringLiteral("211"), QStringLiteral("CALIENTES"));
        fixtura::categoria(*db, QStringLiteral("2111"), QStringLiteral("SOPAS"));
        fixtura::categoria(*db, QStringLiteral("2112"), QStringLiteral("ARROCES"));
    }
    void cleanup()
    {
        DialogCategoriasInsumos::instance()->hide();
        db.reset();
        gLongitudPrefijoInv = 0;
    }

    void recorrerYElegir()
    {
        DialogCategoriasInsumos* d = DialogCategoriasInsumos::instance();
        d->show();
        QCOMPARE(botones(d), (QStringList{"COMIDAS", "BEBIDAS", "Regresar"}));
        pulsar(d, 2);  // at the top, "Regresar" stays at the top
        QCOMPARE(botones(d), (QStringList{"COMIDAS", "BEBIDAS", "Regresar"}));
        pulsar(d, 0);
        QCOMPARE(botones(d), (QStringList{"CALIENTES", "Regresar"}));
        pulsar(d, 0);
        QCOMPARE(botones(d), (QStringList{"SOPAS", "ARROCES", "Regresar"}));
        // From below a code of three characters, back to the level below its first two.
        pulsar(d, 2);
        QCOMPARE(botones(d), (QStringList{"CALIENTES", "Regresar"}));
        pulsar(d, 1);
        QCOMPARE(botones(d), (QStringList{"COMIDAS", "BEBIDAS", "Regresar"}));
        // A category with nothing below it and a short code: "Regresar" alone.
        pulsar(d, 1);
        QCOMPARE(botones(d), QStringList{"Regresar"});
        QVERIFY(d->Codigo.isEmpty());
        pulsar(d, 0);
        pulsar(d, 0);
        pulsar(d, 0);
        pulsar(d, 1);
        QCOMPARE(d->Codigo, QStringLiteral("2112"));
        QCOMPARE(d->Nombre, QStringLiteral("ARROCES"));
        QVERIFY(!d->isVisible());

        // Shown again: the choice is forgotten; closed without one, it stays empty.
        d->show();
        QVERIFY(d->Codigo.isEmpty());
        d->close();
        QVERIFY(d->Nombre.isEmpty());
    }
};

TEBRIN_TEST(TestDialogCategoriasInsumos)
#include "tst_DialogCategoriasInsumos.moc"
