// The accompaniment groups of a product in the stand-alone screen: rows accepted into
// groups, the order list and its "+", the numbering at saving, the checks of the data
// panel, a group kept under its number when nothing moves, and editing a row.

#include "Apoyo.h"
#include "CajasTactiles.h"
#include "FilaUnida.h"
#include "TestRegistry.h"
#include "screens/catalogue/DialogAcompanamientos.h"
#include "screens/catalogue/PanelAcompanamientos.h"
#include "widgets/controls/ControlPanelXP.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"

#include <QComboBox>
#include <QLabel>
#include <memory>

using apoyo::clic;
using apoyo::clicCelda;

// Drives the accompaniment screen through its own widgets and checks the result in the lists, the
// message boxes and the RZS table. The screen is one shared instance that outlives each test,
// while the database and the box recorder are built anew, so init also clears the supply left
// chosen. A test shows the screen, picks a product with ElegirProducto, accepts or edits rows in
// the data panel, saves with ButtonGrabar and then reads RZS. Rows meant to be loaded must be
// inserted before ElegirProducto.
class TestPanelAcompanamientos : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Records the texts and titles of the message boxes, in order of appearance; an empty list
    // proves that none was shown.
    std::unique_ptr<CajasModales> cajas;

    // Shows the screen without choosing a product, so a test can still prepare stored rows or
    // leave an earlier pick behind.
    DialogAcompanamientos* pantalla()
    {
        DialogAcompanamientos* d = DialogAcompanamientos::instance();
        d->show();
        return d;
    }

    // One row accepted through the data panel, as the user fills it.
    void aceptar(PanelAcompanamientos* p, const QString& codigo, const QString& nombre, const QString& grupo)
    {
        // The signal stands in for a pick from the search results, code first and then name;
        // setting the box's text alone would not be a pick.
        emit p->txtNombreInsumo->SelectOption({codigo, nombre});
        p->txtCantidad->setText(QStringLiteral("1"));
        p->cmbGrupo->setCurrentText(grupo);
        clic(p->CommandButtonAceptar);
    }

    // Reads from row 0 because the order list has no title row, unlike msgTabla, whose first data
    // row is 1.
    static QStringList lista(FlexGrid* g)
    {
        QStringList l;
        for (int r = 0; r < g->Rows(); ++r)
            l << g->TextMatrix(r, 0);
        return l;
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        apoyo::ajustes();
        fixtura::insumo(*db, QStringLiteral("21010101"), QStringLiteral("SALSA ROSADA"));
        // The one supply given without a unit, so the measure label can be seen falling back to
        // "Unidad".
        fixtura::insumo(*db, QStringLiteral("21010102"), QStringLiteral("GASEOSA"), 1, 0, 1, QString());
        fixtura::insumo(*db, QStringLiteral("21010103"), QStringLiteral("SALSA TARTARA"));
        fixtura::insumo(*db, QStringLiteral("21010200"), QStringLiteral("HAMBURGUESA"));
        fixtura::producto(*db, QStringLiteral("21010200"), QStringLiteral("HAMBURGUESA"), 18000);
        cajas = std::make_unique<CajasModales>();
        // A pick left by an earlier test would otherwise satisfy the check for a missing supply in
        // comprobacionesDelPanel.
        DialogAcompanamientos::instance()->Panel->InsumoAdicional = TipoInsumo{};
    }
    void cleanup()
    {
        // The screen closes while its database and the box recorder still exist; the settings are
        // restored last, mirroring init.
        DialogAcompanamientos::instance()->close();
        cajas.reset();
        db.reset();
        apoyo::restaurarAjustes();
    }

    void ordenYNumeracion()
    {
        DialogAcompanamientos* d = pantalla();
        d->ElegirProducto({QStringLiteral("21010200"), QStringLiteral("HAMBURGUESA")});
        PanelAcompanamientos* p = d->Panel;
        // A product without groups starts with one empty row and the data panel open.
        QCOMPARE(p->Filas(), 1);
        QVERIFY(p->cpxDatoAcompanamiento->isVisible());

        // The group goes in as "salsa" and must come back as "SALSA", or it would not match the
        // third row's group.
        aceptar(p, QStringLiteral("21010101"), QStringLiteral("SALSA ROSADA"), QStringLiteral("salsa"));
        QCOMPARE(p->cmbGrupo->currentText(), QString());  // one row: the box stays empty
        QCOMPARE(p->LabelMedida->text(), QStringLiteral("GRAMOS"));
        clic(d->CommandNuevo);
        aceptar(p, QStringLiteral("21010102"), QStringLiteral("GASEOSA"), QStringLiteral("BEBIDA"));
        QCOMPARE(p->LabelMedida->text(), QStringLiteral("Unidad"));  // a supply without unit
        clic(d->CommandNuevo);
        aceptar(p, QStringLiteral("21010103"), QStringLiteral("SALSA TARTARA"), QStringLiteral("SALSA"));
        // The list holds one entry per row, not per group, so SALSA stands twice.
        QCOMPARE(lista(p->msgListaOrden), (QStringList{"SALSA", "BEBIDA", "SALSA"}));

        // "+" on the second moves BEBIDA up; a click on the first row changes nothing.
        clicCelda(p->msgListaOrden, 0, 1);
        clicCelda(p->msgListaOrden, 1, 1);
        QCOMPARE(lista(p->msgListaOrden), (QStringList{"BEBIDA", "SALSA", "SALSA"}));
        clic(d->ButtonGrabar);
        // Groups are numbered by first appearance in the order list: BEBIDA, SALSA, SALSA gives
        // BEBIDA 1 and SALSA 2, and both sauces share the 2.
        QCOMPARE(FilasUnidas(QStringLiteral("SELECT IdInsumo || ':' || tipo || ':' || NombreGrupo FROM RZS "
                                            "WHERE IdProducto = '21010200' ORDER BY IdInsumo"))
                     .join(QLatin1Char(',')),
                 QStringLiteral("21010101:VARIABLE 2:SALSA,21010102:VARIABLE 1:BEBIDA,21010103:VARIABLE 2:SALSA"));
        QCOMPARE(p->Filas(), 0);
        QVERIFY(cajas->textos.isEmpty());
    }

    void comprobacionesDelPanel()
    {
        DialogAcompanamientos* d = pantalla();
        d->ElegirProducto({QStringLiteral("21010200"), QStringLiteral("HAMBURGUESA")});
        PanelAcompanamientos* p = d->Panel;
        // Three accepts, each stopped by a different check: no supply, then "x" as quantity, then
        // no group. The second reports only the quantity although the group is missing too, so the
        // first failure ends the checks. "2,5" passes with its decimal comma.
        clic(p->CommandButtonAceptar);
        emit p->txtNombreInsumo->SelectOption({QStringLiteral("21010101"), QStringLiteral("SALSA ROSADA")});
        p->txtCantidad->setText(QStringLiteral("x"));
        clic(p->CommandButtonAceptar);
        p->txtCantidad->setText(QStringLiteral("2,5"));
        clic(p->CommandButtonAceptar);
        QCOMPARE(cajas->textos, (QStringList{"Debe seleccionar un insumo", "Debe seleccionar una cantidad valida",
                                             "Debe seleccionar un grupo"}));
        QCOMPARE(cajas->titulos.value(0), QStringLiteral("Datos de Registro"));
        QVERIFY(p->cpxDatoAcompanamiento->isVisible());

        // Closing the panel drops the row never accepted; saving then removes every group.
        fixtura::linea(*db, QStringLiteral("21010200"), QStringLiteral("21010102"), 1, QStringLiteral("VARIABLE 1"));
        clic(p->btnCerrar);
        QCOMPARE(p->Filas(), 0);
        // The stored line was inserted after the product was loaded, so the screen never listed
        // it; saving with no rows must still delete it.
        clic(d->ButtonGrabar);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE IdProducto = '21010200'")), 0);
    }

    // The data panel's boxes are typed in by a finger, inside the panel.
    void datosTactiles()
    {
        DialogAcompanamientos* d = pantalla();
        d->ElegirProducto({QStringLiteral("21010200"), QStringLiteral("HAMBURGUESA")});
        PanelAcompanamientos* p = d->Panel;
        // Sizes are measured below, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY(p->cpxDatoAcompanamiento->isVisible());
        const QStringList faltas = tebrin_test::CajasNoTactiles(p);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // Ten groups loaded and saved untouched keep their numbers (10 after 9).
    void diezGruposConservanSuNumero()
    {
        // Groups G1 to G10 alternate between two supplies: odd numbers take 21010101, even ones
        // 21010102.
        for (int g = 1; g <= 10; ++g) {
            db->exec(QStringLiteral("INSERT INTO RZS (IdProducto, IdInsumo, producto, insumo, medida, cantidad, tipo, "
                                    "NombreGrupo) VALUES ('21010200', ?, 'HAMBURGUESA', 'X', 'Unidad', 1, ?, ?)"),
                     {g % 2 ? QStringLiteral("21010101") : QStringLiteral("21010102"),
                      QStringLiteral("VARIABLE %1").arg(g), QStringLiteral("G%1").arg(g)});
        }
        DialogAcompanamientos* d = pantalla();
        d->ElegirProducto({QStringLiteral("21010200"), QStringLiteral("HAMBURGUESA")});
        QCOMPARE(d->Panel->msgListaOrden->Rows(), 10);
        // Sorted as text, "VARIABLE 10" would come right after "VARIABLE 1" and G10 would be saved
        // as group 2.
        QCOMPARE(d->Panel->msgListaOrden->TextMatrix(9, 0), QStringLiteral("G10"));
        clic(d->ButtonGrabar);
        // Compares each number with the digits in its group name: for G10, substr from position 2
        // gives "10", so tipo must be "VARIABLE 10".
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE IdProducto = '21010200' AND "
                                       "tipo = 'VARIABLE ' || substr(NombreGrupo, 2)")),
                 10);
    }

    // "Editar" makes the row's supply the chosen one: accepting without a new pick keeps it.
    void editarConservaElInsumoDeLaFila()
    {
        fixtura::linea(*db, QStringLiteral("21010200"), QStringLiteral("21010103"), 1, QStringLiteral("VARIABLE 1"));
        db->exec(QStringLiteral("UPDATE RZS SET NombreGrupo = 'SALSA'"));
        DialogAcompanamientos* d = pantalla();
        PanelAcompanamientos* p = d->Panel;
        // Leaves GASEOSA as the chosen supply before the product loads; if editing did not replace
        // it, the accept below would write 21010102 into the row.
        emit p->txtNombreInsumo->SelectOption({QStringLiteral("21010102"), QStringLiteral("GASEOSA")});
        d->ElegirProducto({QStringLiteral("21010200"), QStringLiteral("HAMBURGUESA")});
        QCOMPARE(p->Filas(), 1);
        // Column 5 of the first data row is the "Editar" cell.
        clicCelda(p->msgTabla, 1, 5);
        QVERIFY(p->cpxDatoAcompanamiento->isVisible());
        p->txtCantidad->setText(QStringLiteral("3"));
        clic(p->CommandButtonAceptar);
        QCOMPARE(p->msgTabla->TextMatrix(1, 0), QStringLiteral("21010103"));
        QCOMPARE(p->msgTabla->TextMatrix(1, 4), QStringLiteral("SALSA"));
        clic(d->ButtonGrabar);
        QCOMPARE(FilaUnida(QStringLiteral("SELECT IdInsumo, cantidad FROM RZS WHERE IdProducto = '21010200'")),
                 QStringLiteral("21010103|3.0"));
    }
};

TEBRIN_TEST(TestPanelAcompanamientos)
#include "tst_PanelAcompanamientos.moc"
