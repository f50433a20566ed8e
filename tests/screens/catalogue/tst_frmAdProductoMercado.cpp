// The retail register: one class among the top-level ones, the price checks, and the
// product created off the menu ("NN") with its supply.

#include "Apoyo.h"
#include "FilaUnida.h"
#include "TestRegistry.h"
#include "screens/catalogue/frmAdProductoMercado.h"
#include "widgets/controls/TextValidador.h"

#include <QCheckBox>
#include <QLineEdit>
#include <memory>

using apoyo::clic;

// Runs the retail form against a fresh database, with its message boxes recorded rather than
// waited on. Refused saves come first, and one accepted save follows on the same open form, so the
// later steps depend on the fields and the tick left by the earlier ones.
class TestFrmAdProductoMercado : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<CajasModales> cajas;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        apoyo::ajustes();
        fixtura::categoria(*db, QStringLiteral("12"), QStringLiteral("BEBIDAS"));
        fixtura::categoria(*db, QStringLiteral("13"), QStringLiteral("PANADERIA"));
        fixtura::categoria(*db, QStringLiteral("1211"), QStringLiteral("GASEOSAS"));
        cajas = std::make_unique<CajasModales>();
    }
    void cleanup()
    {
        // The form goes first, while the recorder and the database it works with still exist.
        frmAdProductoMercado::instance()->close();
        cajas.reset();
        db.reset();
        apoyo::restaurarAjustes();
    }

    void registrar()
    {
        frmAdProductoMercado* f = frmAdProductoMercado::instance();
        f->show();
        // Three classes are seeded but two boxes are expected: 1211 sits under 12 and gets none.
        QCOMPARE(f->chkCodigoAB.size(), 2);
        QCOMPARE(f->chkCodigoAB[0]->text(), QStringLiteral("BEBIDAS"));
        f->txtNombreProducto->setText(QStringLiteral("galletas"));
        // No box is ticked yet, which gives the first of the four messages compared below.
        clic(f->cmdGrabar);
        // On the box itself, as a finger does.
        QTest::mouseClick(f->chkCodigoAB[0], Qt::LeftButton, {}, QPoint(8, f->chkCodigoAB[0]->height() / 2));
        // Zero, a negative and a non-number are each refused with the same text, hence three equal
        // messages.
        for (const char* precio : {"0", "-5", "abc"}) {
            f->txtPrecio->setText(QString::fromLatin1(precio));
            clic(f->cmdGrabar);
        }
        QCOMPARE(cajas->textos,
                 (QStringList{"Debe seleccionar un codigo de producto", "Debe escribir un precio de producto",
                              "Debe escribir un precio de producto", "Debe escribir un precio de producto"}));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS")), 0);

        // Emptied so that the next comparison sees the accepted save alone.
        cajas->limpiar();
        f->txtPrecio->setText(QStringLiteral("2500"));
        clic(f->cmdGrabar);
        QCOMPARE(cajas->textos, QStringList{"El Registro se Hizo Correctamente"});
        QCOMPARE(cajas->titulos, QStringList{"El Fogón"});
        QVERIFY(!f->isVisible());
        // The name comes back in capitals, and the code starts with 1211, the class below the
        // ticked 12.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT NombreProducto, Categoria, Negocio, ImpX, PrecioUnidad, substr(CodigoAB, 1, 4) "
                                          "FROM PRODUCTOS")),
                 QStringLiteral("GALLETAS|NN|NN|1|2500.0|1211"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM INSUMOS WHERE Nombre = 'GALLETAS'")), 1);
    }
};

TEBRIN_TEST(TestFrmAdProductoMercado)
#include "tst_frmAdProductoMercado.moc"
