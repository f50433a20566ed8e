// The supply category picker's way out for a finger: "Cancelar", at the top level and
// below it, closes the picker without a choice and writes nothing.

#include "DialogoModal.h"
#include "FilasEscritas.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonCancelar.h"
#include "widgets/controls/MatrizBotones.h"
#include "foundation/ArregloBotones.h"
#include "foundation/Variables.h"
#include "platform/ui/Tactil.h"
#include "screens/catalogue/DialogCategoriasInsumos.h"

#include <QAbstractButton>
#include <QtTest>
#include <memory>

class TestCategoriasInsumosSalida : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        gLongitudPrefijoInv = 4;
        fixtura::categoria(*db, QStringLiteral("21"), QStringLiteral("COMIDAS"));
        fixtura::categoria(*db, QStringLiteral("211"), QStringLiteral("CALIENTES"));
        fixtura::categoria(*db, QStringLiteral("2111"), QStringLiteral("SOPAS"));
    }
    void cleanup()
    {
        DialogCategoriasInsumos::instance()->hide();
        db.reset();
        gLongitudPrefijoInv = 0;
    }

    // "Cancelar" pressed by a finger after `bajar` presses on the first category: the
    // picker closes as rejected, with no code or name, and nothing is written.
    void cancelarSinElegir_data()
    {
        QTest::addColumn<int>("bajar");
        QTest::newRow("arriba") << 0;
        QTest::newRow("un nivel abajo") << 1;
        QTest::newRow("dos niveles abajo") << 2;
    }
    void cancelarSinElegir()
    {
        QFETCH(int, bajar);
        DialogCategoriasInsumos* d = DialogCategoriasInsumos::instance();
        bool pulsado = false;
        int altura = 0;
        AlAbrirModal<DialogCategoriasInsumos>([&](DialogCategoriasInsumos* s) {
            for (int i = 0; i < bajar; ++i)
                QTest::mouseClick(s->MatrizBotones1->BtnMenu->Item(0), Qt::LeftButton);
            QAbstractButton* cancelar = s->findChild<BotonCancelar*>();
            if (!cancelar || !cancelar->isVisible())
                return;  // no way out: the dialog stays until the watch closes it
            altura = cancelar->height();
            QCOMPARE(cancelar->text(), QStringLiteral("Cancelar"));
            QTest::mouseClick(cancelar, Qt::LeftButton);
            pulsado = true;
        });
        int resultado = -1;
        QCOMPARE(FilasEscritas([&] { resultado = d->exec(); }), 0);
        QVERIFY(pulsado);
        QVERIFY2(altura >= ui::kLadoTactil, qPrintable(QString::number(altura)));
        QCOMPARE(resultado, int(QDialog::Rejected));
        QVERIFY(!d->isVisible());
        QVERIFY(d->Codigo.isEmpty());
        QVERIFY(d->Nombre.isEmpty());
    }
};

TEBRIN_TEST(TestCategoriasInsumosSalida)
#include "tst_CategoriasInsumosSalida.moc"
