// The classification tree (levels loaded once on expansion, the caption children, the
// checks carried down and up) and the inventory cycle diagram's buttons.

#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/ArregloBotones.h"
#include "screens/inventory/FrmPuc.h"
#include "screens/inventory/frmClasificaAB.h"

#include <QAbstractButton>
#include <QSet>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

// Runs two inventory screens, the category tree against a small table of nested codes and the
// cycle diagram against a fixed list of button texts. A tree node gets its children when it is
// first expanded, so the tests expand from the root downwards before they look up a deeper node
// with Nodo. The first child of a node is a caption for the level, not a category, which is why
// the child counts are one higher than the categories and child(0) is checked apart. The
// categories are stored in init(), before a form is built.
QStringList Hijos(QTreeWidgetItem* n)
{
    QStringList l;
    for (int k = 0; k < n->childCount(); ++k)
        l << n->child(k)->text(0);
    return l;
}

// A partially checked node counts as not checked.
bool Marcado(QTreeWidgetItem* n)
{
    return n->checkState(0) == Qt::Checked;
}

}  // namespace

class TestArbolYCiclo : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        // A code extends its parent's by one digit: 11 holds 111 and 112, 111 holds 1111 and 1112,
        // and so on down to 111111. Code 0 is there to be left out, as the root's expected
        // children show. The first pair names the type for the rest of the list.
        for (const auto& [codigo, nombre] :
             {std::pair{"0", "SIN CLASIFICAR"}, {"11", "ALIMENTOS"}, {"12", "BEBIDAS"}, {"111", "CARNES"},
              {"112", "VERDURAS"}, {"1111", "RES"}, {"1112", "CERDO"}, {"11111", "CORTES"}, {"111111", "LOMO"}})
            fixtura::categoria(*db, QString::fromLatin1(codigo), QString::fromLatin1(nombre));
    }
    void cleanup() { db.reset(); }

    void nivelesUnaVez()
    {
        frmClasificaAB f;
        QTreeWidgetItem* raiz = f.Nodo(QStringLiteral("raiz"));
        QVERIFY(raiz);
        QCOMPARE(raiz->text(0), QStringLiteral("Alimentos Y Bebidas"));
        // Before it is expanded, the root holds just its caption.
        QCOMPARE(Hijos(raiz), QStringList{QStringLiteral("Grupo")});
        f.TreeView1->expandItem(raiz);
        QCOMPARE(Hijos(raiz), (QStringList{"Grupo", "11  ALIMENTOS", "12  BEBIDAS"}));
        QTreeWidgetItem* alimentos = f.Nodo(QStringLiteral("11  ALIMENTOS"));
        f.TreeView1->expandItem(alimentos);
        QCOMPARE(Hijos(alimentos), (QStringList{"SubGrupo", "111  CARNES", "112  VERDURAS"}));
        // Expanded again after a new row: nothing is read.
        fixtura::categoria(*db, QStringLiteral("113"), QStringLiteral("GRANOS"));
        f.TreeView1->collapseItem(alimentos);
        f.TreeView1->expandItem(alimentos);
        // The caption, CARNES and VERDURAS; GRANOS, stored after the first expansion, does not
        // appear.
        QCOMPARE(alimentos->childCount(), 3);
        QTreeWidgetItem* verduras = f.Nodo(QStringLiteral("112  VERDURAS"));
        f.TreeView1->expandItem(verduras);
        // A category with nothing below it still gets the caption of the next level.
        QCOMPARE(Hijos(verduras), QStringList{QStringLiteral("Clases")});
        // These steps cannot be reordered: the node that one line looks up is loaded by the
        // expansion in the line before.
        f.TreeView1->expandItem(f.Nodo(QStringLiteral("111  CARNES")));
        f.TreeView1->expandItem(f.Nodo(QStringLiteral("1111  RES")));
        f.TreeView1->expandItem(f.Nodo(QStringLiteral("11111  CORTES")));
        QTreeWidgetItem* lomo = f.Nodo(QStringLiteral("111111  LOMO"));
        QVERIFY(lomo);
        f.TreeView1->expandItem(lomo);
        QCOMPARE(Hijos(lomo), QStringList{QStringLiteral("Sub Linea")});
    }

    void marcasHaciaAbajoYArriba()
    {
        frmClasificaAB f;
        // Loads the whole branch first, since checks can be carried down only to nodes that
        // already exist.
        for (const char* clave : {"raiz", "11  ALIMENTOS", "111  CARNES", "1111  RES", "11111  CORTES"})
            f.TreeView1->expandItem(f.Nodo(QString::fromLatin1(clave)));
        QTreeWidgetItem* raiz = f.Nodo(QStringLiteral("raiz"));
        QTreeWidgetItem* alimentos = f.Nodo(QStringLiteral("11  ALIMENTOS"));
        QTreeWidgetItem* carnes = f.Nodo(QStringLiteral("111  CARNES"));
        QTreeWidgetItem* res = f.Nodo(QStringLiteral("1111  RES"));
        QTreeWidgetItem* cerdo = f.Nodo(QStringLiteral("1112  CERDO"));
        QTreeWidgetItem* cortes = f.Nodo(QStringLiteral("11111  CORTES"));

        // Set in code rather than by a click; the tree's change signal is raised all the same, and
        // the checks have been carried by the time this returns.
        res->setCheckState(0, Qt::Checked);
        for (QTreeWidgetItem* n : {res, res->child(0), cortes, cortes->child(0), carnes, alimentos, raiz})
            QVERIFY2(Marcado(n), qPrintable(n->text(0)));
        // The check climbs through the parents without spreading to their other children: the
        // sibling class, the caption and the other group stay clear.
        QVERIFY(!Marcado(cerdo));
        QVERIFY(!Marcado(carnes->child(0)));
        QVERIFY(!Marcado(f.Nodo(QStringLiteral("12  BEBIDAS"))));

        // The only checked class unchecked: up to the root.
        res->setCheckState(0, Qt::Unchecked);
        for (QTreeWidgetItem* n : {res, cortes, carnes, alimentos, raiz})
            QVERIFY2(!Marcado(n), qPrintable(n->text(0)));

        // With another checked class the subgroup stays.
        res->setCheckState(0, Qt::Checked);
        // Two classes are now checked under CARNES, so clearing RES leaves CERDO to hold up the
        // parents as far as the root.
        cerdo->setCheckState(0, Qt::Checked);
        res->setCheckState(0, Qt::Unchecked);
        QVERIFY(Marcado(carnes));
        QVERIFY(Marcado(raiz));

        // A level loaded after its parent was checked starts unchecked.
        QTreeWidgetItem* bebidas = f.Nodo(QStringLiteral("12  BEBIDAS"));
        bebidas->setCheckState(0, Qt::Checked);
        // BEBIDAS has not been expanded yet, so the new row is read by the expansion below, unlike
        // GRANOS in the test above.
        fixtura::categoria(*db, QStringLiteral("121"), QStringLiteral("LICORES"));
        f.TreeView1->expandItem(bebidas);
        QVERIFY(!Marcado(f.Nodo(QStringLiteral("121  LICORES"))));
    }

    void cicloDeInventario()
    {
        FrmPuc f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The position in this list is the button's index in the array.
        const QStringList esperados{"Nuevo Insumo",      "Receta", "Gestion de Produccion", "Remision Productos",
                                    "Recepcion Insumos", "Cierre", "Dinamica",              "False"};
        // The second pass runs after the form has been hidden and shown again, and proves that
        // this neither adds buttons nor changes their texts or places.
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(f.Boton->Count(), 8);
            QStringList textos;
            QSet<int> xs, ys;
            for (int k = 0; k < 8; ++k) {
                textos << f.Boton->Item(k)->text();
                QVERIFY(f.Boton->Item(k)->isVisible());
                xs << f.Boton->Item(k)->x();
                ys << f.Boton->Item(k)->y();
            }
            QCOMPARE(textos, esperados);
            // Two distinct x and four distinct y positions: a grid of two columns by four rows,
            // with just enough places for the eight buttons.
            QCOMPARE(xs.size(), 2);
            QCOMPARE(ys.size(), 4);
            f.hide();
            f.show();
        }
        f.Boton->Item(0)->click();
        QCOMPARE(f.Boton->Item(0)->text(), QStringLiteral("Nuevo Insumo"));
    }
};

TEBRIN_TEST(TestArbolYCiclo)
#include "tst_ArbolYCiclo.moc"
