// The two blocking screens: products blocked by category filter and "Bloquear Todo",
// a category's hour range, and side items blocked in every recipe row that names them.

#include "Apoyo.h"
#include "FilaUnida.h"
#include "TestRegistry.h"
#include "screens/catalogue/frmBloquearAdicionales.h"
#include "screens/catalogue/frmBloquearProductos.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

using apoyo::clic;
using apoyo::clicCelda;

// Drives both screens through their own buttons, grid cells and drop-downs, then queries the
// tables to see what was stored. Every test starts from a new database with five products, of
// which only AGUA is blocked, so the row counts and name lists expected below follow from init.
// The screens are reached through instance(), and cleanup hides them before the database goes.
class TestBloqueos : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Collects the texts of the message boxes a test brings up, in textos, so that a test can
    // compare them after the click.
    std::unique_ptr<CajasModales> cajas;

    // Finds the row whose cell in col holds exactly texto. The search starts at 1 because row 0 is
    // the heading, so a match is always above 0; -1 means that no row has the text.
    static int fila(FlexGrid* g, int col, const QString& texto)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, col) == texto)
                return r;
        return -1;
    }
    // Picks an entry as a user would. setCurrentIndex alone does not send activated, which Qt
    // keeps for user choices, so the signal is emitted by hand; it goes out even when the entry
    // was already the current one. A missing text fails the test, but QVERIFY2 returns from this
    // helper only and the caller runs on.
    static void elegir(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        QVERIFY2(i >= 0, qPrintable(texto));
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        apoyo::ajustes();
        const QString cocteles = QStringLiteral("COCTELES");
        fixtura::producto(*db, QStringLiteral("21010030"), QStringLiteral("MOJITO"), 15000, 1, cocteles);
        fixtura::producto(*db, QStringLiteral("21010031"), QStringLiteral("MARGARITA"), 16000, 1, cocteles);
        fixtura::producto(*db, QStringLiteral("21010032"), QStringLiteral("PIÑA COLADA"), 16000, 1, cocteles);
        fixtura::producto(*db, QStringLiteral("21010033"), QStringLiteral("AGUA"), 3000, 1, QStringLiteral("BEBIDAS"));
        fixtura::producto(*db, QStringLiteral("21010034"), QStringLiteral("PATACONES"), 9000, 1,
                          QStringLiteral("ENTRADAS"));
        // Blocked from the start and outside COCTELES, so the tests also show that a block
        // survives while the filter hides its product.
        db->exec(QStringLiteral("UPDATE PRODUCTOS SET Bloquear = 1 WHERE NombreProducto = 'AGUA'"));
        cajas = std::make_unique<CajasModales>();
    }
    void cleanup()
    {
        frmBloquearProductos::instance()->hide();
        frmBloquearAdicionales::instance()->hide();
        cajas.reset();
        db.reset();
        apoyo::restaurarAjustes();
    }

    // One "Aceptar" has to store the work of both tabs: the product marks and the hour range of
    // the category.
    void productosYCategorias()
    {
        frmBloquearProductos* f = frmBloquearProductos::instance();
        f->show();
        // Five products and the heading row.
        QCOMPARE(f->TablaBloqueoProductos->Rows(), 6);
        QCOMPARE(f->TablaBloqueoProductos->TextMatrix(fila(f->TablaBloqueoProductos, 1, QStringLiteral("AGUA")), 2),
                 frmBloquearProductos::kMarcado);

        elegir(f->cboBloqueo, QStringLiteral("COCTELES"));
        QCOMPARE(f->TablaBloqueoProductos->Rows(), 4);
        clic(f->cmdTodo);
        QCOMPARE(f->cmdTodo->text(), QStringLiteral("Desbloquear Todo"));

        f->stbProductosCategorias->setCurrentIndex(1);
        const int entradas = fila(f->msgBloqueoCategorias, 0, QStringLiteral("ENTRADAS"));
        QVERIFY(entradas > 0);
        // A click on an hour cell brings up the shared drop-down, and the hour chosen lands in
        // that cell: column 1 takes the start, column 2 the end.
        clicCelda(f->msgBloqueoCategorias, entradas, 1);
        QVERIFY(f->cboHoraBloqueo->isVisible());
        elegir(f->cboHoraBloqueo, QStringLiteral("06"));
        clicCelda(f->msgBloqueoCategorias, entradas, 2);
        elegir(f->cboHoraBloqueo, QStringLiteral("11"));
        QCOMPARE(f->msgBloqueoCategorias->TextMatrix(entradas, 3), QStringLiteral("X"));

        clic(f->cmdAceptar);
        QCOMPARE(cajas->textos, QStringList{"Proceso completo"});
        // The three cocktails join AGUA, while PATACONES, hidden by the filter when all were
        // marked, stays free.
        QCOMPARE(FilasUnidas(QStringLiteral("SELECT NombreProducto FROM PRODUCTOS WHERE Bloquear = 1 ORDER BY NombreProducto"))
                     .join(QLatin1Char(',')),
                 QStringLiteral("AGUA,MARGARITA,MOJITO,PIÑA COLADA"));
        // The range is kept as one row per category, the name after "BLQ " and the two hours
        // joined by "**": 06 and 11 give "06**11".
        QCOMPARE(Uno(QStringLiteral("SELECT Nombre || '=' || Descripcion FROM XX0100 WHERE Nombre LIKE 'BLQ%'"))
                     .toString(),
                 QStringLiteral("BLQ ENTRADAS=06**11"));
        // Reloaded: all products again, the range shown.
        QCOMPARE(f->TablaBloqueoProductos->Rows(), 6);
        QCOMPARE(f->msgBloqueoCategorias->TextMatrix(entradas, 1), QStringLiteral("06"));

        // Both hours back to "00": the category loses its block at the next "Aceptar".
        clicCelda(f->msgBloqueoCategorias, entradas, 1);
        elegir(f->cboHoraBloqueo, QStringLiteral("00"));
        clicCelda(f->msgBloqueoCategorias, entradas, 2);
        elegir(f->cboHoraBloqueo, QStringLiteral("00"));
        clic(f->cmdAceptar);
        // The row itself must be gone, since one left with "00" hours would still match the
        // pattern and count as 1.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre LIKE 'BLQ%'")), 0);
    }

    // The marks shown are written when the filter changes; those made after it are dropped
    // by "Cerrar".
    void filtroGuardaCerrarDescarta()
    {
        frmBloquearProductos* f = frmBloquearProductos::instance();
        f->show();
        // PATACONES is marked before the filter changes and MOJITO after it, so only the first
        // reaches the table.
        clicCelda(f->TablaBloqueoProductos, fila(f->TablaBloqueoProductos, 1, QStringLiteral("PATACONES")), 1);
        elegir(f->cboBloqueo, QStringLiteral("COCTELES"));
        clicCelda(f->TablaBloqueoProductos, fila(f->TablaBloqueoProductos, 1, QStringLiteral("MOJITO")), 0);
        clic(f->cmdCerrar);
        QCOMPARE(FilasUnidas(QStringLiteral("SELECT NombreProducto FROM PRODUCTOS WHERE Bloquear = 1 ORDER BY NombreProducto"))
                     .join(QLatin1Char(',')),
                 QStringLiteral("AGUA,PATACONES"));
    }

    void adicionales()
    {
        fixtura::insumo(*db, QStringLiteral("21010040"), QStringLiteral("PAPA"));
        fixtura::insumo(*db, QStringLiteral("21010041"), QStringLiteral("YUCA"));
        fixtura::linea(*db, QStringLiteral("21010030"), QStringLiteral("21010040"), 1, QStringLiteral("VARIABLE 1"));
        fixtura::linea(*db, QStringLiteral("21010031"), QStringLiteral("21010040"), 1, QStringLiteral("VARIABLE 2"));
        // A plain recipe line, without a "VARIABLE" text: PAPA now stands in three rows, two
        // variable and this one.
        fixtura::linea(*db, QStringLiteral("21010034"), QStringLiteral("21010040"), 200);
        fixtura::linea(*db, QStringLiteral("21010030"), QStringLiteral("21010041"), 1, QStringLiteral("VARIABLE 1"));
        db->exec(QStringLiteral("UPDATE RZS SET Actualiza = 'B' WHERE IdInsumo = '21010041'"));

        frmBloquearAdicionales* f = frmBloquearAdicionales::instance();
        f->show();
        // Each side item is listed once however many recipes name it: PAPA, YUCA and the heading.
        QCOMPARE(f->msgAdicionales->Rows(), 3);
        const int papa = fila(f->msgAdicionales, 0, QStringLiteral("21010040"));
        const int yuca = fila(f->msgAdicionales, 0, QStringLiteral("21010041"));
        QCOMPARE(f->msgAdicionales->TextMatrix(papa, 2), QStringLiteral("No"));
        QCOMPARE(f->msgAdicionales->TextMatrix(yuca, 2), QStringLiteral("Si"));
        // A click flips the state, so one save both blocks PAPA and frees YUCA.
        clicCelda(f->msgAdicionales, papa, 1);
        clicCelda(f->msgAdicionales, yuca, 1);
        QCOMPARE(f->msgAdicionales->TextMatrix(papa, 2), QStringLiteral("Si"));
        clic(f->cmdGrabar);
        QVERIFY(!f->isVisible());
        // All three PAPA rows take the "B", the plain line of PATACONES included; YUCA's single
        // row goes from "B" to "X".
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE IdInsumo = '21010040' AND Actualiza = 'B'")), 3);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE IdInsumo = '21010041' AND Actualiza = 'X'")), 1);
    }
};

TEBRIN_TEST(TestBloqueos)
#include "tst_Bloqueos.moc"
