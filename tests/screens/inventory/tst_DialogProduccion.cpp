// The production register: typing a line (the point as the comma, Enter appending a line),
// saving every coded line as one open batch or refusing the save before anything is
// written, and the open production of the query tab.

#include "CajasModales.h"
#include "ClicCelda.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Variables.h"
#include "screens/inventory/DialogProduccion.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"

#include <QtTest>
#include <memory>

// Fills in the production register as a user would, by clicking a line, picking a product and
// typing its quantity, and then checks what the save writes to PRODUCCION. The dialog is a shared
// instance that is shown anew for each test on a fresh database. Message boxes are caught in a
// list, and their text tells an accepted save from a refused one. The last test leaves the
// register aside and reads the query tab, which must show rows inserted before the dialog is
// shown.
class TestDialogProduccion : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<CajasModales> cajas;
    DialogProduccion* d = nullptr;

    // Picks the product on line r and types its quantity (Enter when asked).
    void linea(int r, const QString& codigo, const QString& nombre, const QString& costo, const QString& cantidad,
               bool enter = true)
    {
        clicCelda(d->MSFlexGrid, r, 2);  // any cell of the line opens the product's search
        QVERIFY(d->TextNombreInsumo->isVisible());
        QCOMPARE(d->MSFlexGrid->Row(), r);
        // Stands in for choosing a search result. The values go by position: code, name, unit and
        // cost of one unit.
        emit d->TextNombreInsumo->SelectOption({codigo, nombre, QStringLiteral("Unidad"), costo});
        QVERIFY(d->TextCantidad->isVisible());
        // An empty quantity types nothing, which together with enter = false leaves a line that
        // has a product but no quantity.
        QTest::keyClicks(d->TextCantidad, cantidad);
        if (enter)
            QTest::keyClick(d->TextCantidad, Qt::Key_Return);
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(QDate(2026, 12, 12));
        db = std::make_unique<TestDb>();
        // The user is a global, so it is replaced whole before the name that the saved rows must
        // carry is set.
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("MARTA"));
        // Made anew for each test, so its list holds only that test's messages.
        cajas = std::make_unique<CajasModales>();
        fixtura::insumo(*db, QStringLiteral("21030001"), QStringLiteral("TRES LECHES"), 1, 2000, 0,
                        QStringLiteral("Unidad"), QStringLiteral("Producto Terminado"));
        d = DialogProduccion::instance();
        d->show();
    }
    void cleanup()
    {
        d->hide();
        cajas.reset();
        db.reset();
    }

    void lineasYGuardar()
    {
        linea(1, QStringLiteral("21030001"), QStringLiteral("TRES LECHES"), QStringLiteral("2000"), QStringLiteral("2.5"));
        QCOMPARE(d->MSFlexGrid->TextMatrix(1, 2), QStringLiteral("2,5"));
        QCOMPARE(d->MSFlexGrid->Rows(), 3);
        // Editing line 1's quantity again appends one more line.
        d->MSFlexGrid->setRow(1);
        // Sent directly instead of through the helper, because the line is chosen with setRow and
        // not by a click.
        emit d->TextNombreInsumo->SelectOption({QStringLiteral("21030001"), QStringLiteral("TRES LECHES"),
                                               QStringLiteral("Unidad"), QStringLiteral("2000")});
        QTest::keyClicks(d->TextCantidad, QStringLiteral("3"));
        QTest::keyClick(d->TextCantidad, Qt::Key_Return);
        QCOMPARE(d->MSFlexGrid->Rows(), 4);
        // Fills the empty line left by the first Enter. The other appended lines keep no product,
        // and the save must pass over them.
        linea(2, QStringLiteral("21030001"), QStringLiteral("TRES LECHES"), QStringLiteral("2000"), QStringLiteral("1"));
        QTest::mouseClick(d->ButtonGrabar->cmdGeneral, Qt::LeftButton);
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Registro completo")});
        QVERIFY(!d->isVisible());
        Recordset rs = Conexion().Consultar(QStringLiteral(
            "SELECT Cantidad, Costo, Lote, Concepto, Estado, Usuario, Fecha FROM PRODUCCION ORDER BY Cantidad"));
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs.Fields(0).toDouble(), 1.0);
        QCOMPARE(rs.Fields(1).toDouble(), 2000.0);
        QCOMPARE(rs.Fields(2).toString(), QStringLiteral("No definido"));
        QCOMPARE(rs.Fields(3).toString(), QStringLiteral("Produccion"));
        QCOMPARE(rs.Fields(4).toString(), QStringLiteral("Abierto"));
        QCOMPARE(rs.Fields(5).toString(), QStringLiteral("MARTA"));
        rs.MoveNext();
        QCOMPARE(rs.Fields(0).toDouble(), 3.0);
        // Costo holds the cost of the whole line, not of one unit: 3 x 2000 = 6000.
        QCOMPARE(rs.Fields(1).toDouble(), 6000.0);
        // Saving leaves the batch open and must not write any stock movement for it.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy")), 0);
    }

    // A coded line without a quantity refuses the save: not even the good line is written.
    void lineaSinCantidad()
    {
        linea(1, QStringLiteral("21030001"), QStringLiteral("TRES LECHES"), QStringLiteral("2000"), QStringLiteral("2"));
        linea(2, QStringLiteral("21030001"), QStringLiteral("TRES LECHES"), QStringLiteral("2000"), QString(), false);
        QTest::mouseClick(d->ButtonGrabar->cmdGeneral, Qt::LeftButton);
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Escriba Solamente Numeros")});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCCION")), 0);
        QVERIFY(d->isVisible());
    }

    void guardarSinLineas()
    {
        // The only line has no product, so nothing is written, yet the save still ends with the
        // normal message.
        QTest::mouseClick(d->ButtonGrabar->cmdGeneral, Qt::LeftButton);
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Registro completo")});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCCION")), 0);
    }

    // An item holding 6 of its parent: producing 2 lists 2 for it and 12 for the parent.
    void consultaAbierta()
    {
        // Already shown by init, so it is hidden and shown again for the query tab to pick up the
        // rows inserted in between.
        d->hide();
        fixtura::insumo(*db, QStringLiteral("21030009"), QStringLiteral("BANDEJA X6"), 6, 0, 0, QStringLiteral("Unidad"),
                        QStringLiteral("Producto en Proceso"), QStringLiteral("21030001"));
        db->exec(QStringLiteral("INSERT INTO PRODUCCION (IdProducto, Nombre, Cantidad, Fecha, Estado, Concepto) "
                                "VALUES ('21030009', 'BANDEJA X6', 2, '2026-12-12', 'Abierto', 'Produccion')"));
        d->show();
        FlexGrid* t = d->fgrConsulta->TablaConsulta;
        // Keyed by name, so the order of the rows does not matter; a name not listed gives an
        // empty string and fails its comparison.
        QMap<QString, QString> cantidades;
        for (int r = 1; r < t->Rows(); ++r)
            cantidades.insert(t->TextMatrix(r, 2), t->TextMatrix(r, 3));
        QCOMPARE(cantidades.value(QStringLiteral("BANDEJA X6")), QStringLiteral("2"));
        QCOMPARE(cantidades.value(QStringLiteral("TRES LECHES")), QStringLiteral("12"));
    }
};

TEBRIN_TEST(TestDialogProduccion)
#include "tst_DialogProduccion.moc"
