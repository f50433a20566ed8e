// The kardex screen: which supplies the search box offers, the refusal without a pick,
// the card of a supply never counted (a year back, balance from zero), the export's title,
// and, under a window manager, every opening in the search box.

#include "CajasModales.h"
#include "FixturaCatalogo.h"
#include "PantallaReal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "platform/ui/CajaTexto.h"
#include "foundation/Variables.h"
#include "screens/inventory/DialogKardex.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/EtiquetaElidida.h"
#include "platform/ui/Tactil.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QToolTip>
#include <QtTest>
#include <memory>

namespace {

const QDate kHoy(2026, 12, 12);

}  // namespace

class TestDialogKardex : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<CajasModales> cajas;
    DialogKardex* k = nullptr;

    void movimiento(const QString& concepto, double cantidad, const QDate& fecha)
    {
        db->exec(QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad, Detalle, Costo) "
                                "VALUES ('11000001', 'LECHE', ?, ?, ?, ?, 0)"),
                 {concepto, fecha, cantidad, concepto});
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        db = std::make_unique<TestDb>();
        cajas = std::make_unique<CajasModales>();
        gNombreEstablecimiento = QStringLiteral("LA CASA");
        fixtura::insumo(*db, QStringLiteral("11000001"), QStringLiteral("LECHE"), 1, 0, 1, QStringLiteral("CC"));
        fixtura::insumo(*db, QStringLiteral("1100002"), QStringLiteral("SIETE DIGITOS"));
        fixtura::insumo(*db, QStringLiteral("110000003"), QStringLiteral("NUEVE DIGITOS"));
        k = DialogKardex::instance();
    }
    void cleanup()
    {
        k->close();
        cajas.reset();
        db.reset();
    }

    // Each opening starts in the search box, also after a touch on "Salir" closed the screen:
    // a Return typed at once searches, it does not close the screen.
    void abreEnLaBusqueda()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        PantallaReal::AbreEnSuPrimeraCaja(k, k->txtNombreInsumo->TextBuscar, k->btnCerrar->cmdGeneral);
    }

    void ofreceSoloCodigosDeOchoCaracteres()
    {
        k->show();
        QCOMPARE(k->DTPickerFechaInicial->date(), kHoy);
        QStringList nombres;
        FlexGrid* todas = k->txtNombreInsumo->Tabla2;
        for (int r = 0; r < todas->Rows(); ++r)
            nombres << todas->TextMatrix(r, 2);
        QVERIFY2(nombres.contains(QStringLiteral("LECHE")), qPrintable(nombres.join(u',')));
        QVERIFY(!nombres.contains(QStringLiteral("SIETE DIGITOS")));
        QVERIFY(!nombres.contains(QStringLiteral("NUEVE DIGITOS")));
    }

    void sinEleccionAvisaYNoTocaLaGrilla()
    {
        k->show();
        const int filas = k->FlexGridKardex->rows();
        QTest::mouseClick(k->ButtonKardex->cmdGeneral, Qt::LeftButton);
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Debe seleccionar un producto")});
        QCOMPARE(cajas->titulos, QStringList{QStringLiteral("LA CASA")});
        QCOMPARE(k->FlexGridKardex->rows(), filas);
    }

    // Never counted: the card runs from twelve months before the business date and its
    // balance starts at zero; the export is titled after the search text.
    void nuncaContadoDesdeUnAnoAtras()
    {
        movimiento(QStringLiteral("Compra"), 100, kHoy.addMonths(-13));
        movimiento(QStringLiteral("Compra"), 5, kHoy.addMonths(-11));
        movimiento(QStringLiteral("Producto Vendido"), -2, kHoy.addDays(-10));
        k->show();
        emit k->txtNombreInsumo->SelectOption({QStringLiteral("11000001"), QStringLiteral("LECHE")});
        QCOMPARE(k->txtNombreInsumo->Text(), QStringLiteral("LECHE"));
        QCOMPARE(k->lblMedida->text(), QStringLiteral("Medida: CC"));
        FlexGridReport* g = k->FlexGridKardex;
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->TextMatrix(1, QStringLiteral("SaldoCantidad")), QStringLiteral("5,00"));
        QCOMPARE(g->TextMatrix(2, QStringLiteral("SaldoCantidad")), QStringLiteral("3,00"));

        // A later press rebuilds from the picker's date: the card now starts at the only
        // count, whose counted quantity the next balance starts from.
        movimiento(QStringLiteral("Registro Inventario"), 7, kHoy.addDays(-5));
        movimiento(QStringLiteral("Producto Vendido"), -1, kHoy.addDays(-3));
        QTest::mouseClick(k->ButtonKardex->cmdGeneral, Qt::LeftButton);
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->TextMatrix(1, QStringLiteral("SaldoCantidad")), QStringLiteral("0,00000"));
        QCOMPARE(g->TextMatrix(1, QStringLiteral("Registro Manual")), QStringLiteral("7"));
        QCOMPARE(g->TextMatrix(2, QStringLiteral("SaldoCantidad")), QStringLiteral("6,00"));

        QString titulo;
        emit g->Exportar(titulo);
        QCOMPARE(titulo, QStringLiteral("Kardex LECHE"));
        QVERIFY(cajas->textos.isEmpty());
    }

    // In the window a 1024x768 station opens, a long unit ends in "…" at the window's edge,
    // and a finger held on it reads it whole.
    void medidaLargaSeLeeEnteraAlMantener()
    {
        const QString medida = QStringLiteral("Centimetros Cubicos");
        fixtura::insumo(*db, QStringLiteral("11000004"), QStringLiteral("AGUA"), 1, 0, 1, medida);
        k->show();
        k->resize(819, 614);
        emit k->txtNombreInsumo->SelectOption({QStringLiteral("11000004"), QStringLiteral("AGUA")});
        auto* etiqueta = dynamic_cast<ui::EtiquetaElidida*>(k->lblMedida);
        QVERIFY(etiqueta);
        QCOMPARE(etiqueta->text(), QStringLiteral("Medida: ") + medida);
        QVERIFY(etiqueta->geometry().right() < k->width());

        // Drawn as its start ending in "…", as a label holding just that would be.
        const QString visto = etiqueta->TextoVisible();
        QVERIFY2(visto.endsWith(QChar(0x2026)) && etiqueta->text().startsWith(visto.chopped(1)), qPrintable(visto));
        QVERIFY(QFontMetrics(etiqueta->font()).horizontalAdvance(visto) <= etiqueta->width());
        QLabel igual(visto, k);
        igual.setGeometry(etiqueta->geometry());
        igual.setAlignment(etiqueta->alignment());
        igual.show();
        QCOMPARE(etiqueta->grab().toImage(), igual.grab().toImage());

        QToolTip::hideText();
        const QPoint punto(10, etiqueta->height() / 2);
        QTest::mousePress(etiqueta, Qt::LeftButton, {}, punto);
        QTest::qWait(ui::kMantenerMs + 200);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Medida: ") + medida);
        QTest::mouseRelease(etiqueta, Qt::LeftButton, {}, punto);
        QToolTip::hideText();

        // A unit that fits is drawn whole and holding shows nothing.
        fixtura::insumo(*db, QStringLiteral("11000005"), QStringLiteral("SAL"), 1, 0, 1, QStringLiteral("CC"));
        emit k->txtNombreInsumo->SelectOption({QStringLiteral("11000005"), QStringLiteral("SAL")});
        QCOMPARE(etiqueta->TextoVisible(), QStringLiteral("Medida: CC"));
        QTest::mousePress(etiqueta, Qt::LeftButton, {}, punto);
        QTest::qWait(ui::kMantenerMs + 200);
        QVERIFY(!QToolTip::isVisible());
        QTest::mouseRelease(etiqueta, Qt::LeftButton, {}, punto);
    }
};

TEBRIN_TEST(TestDialogKardex)
#include "tst_DialogKardex.moc"
