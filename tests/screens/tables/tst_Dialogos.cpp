// The order screen's dialogs: side-item choice, preparation note, preference notes and the
// quantity entry with its scale reading.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "CajasModales.h"
#include "ClicCelda.h"
#include "DialogoModal.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DialogTeclado.h"
#include "platform/grid/FlexGrid.h"
#include "screens/tables/DialogDetalleComanda.h"
#include "screens/tables/DialogOpcionesComanda.h"
#include "screens/tables/dlgPreferencias.h"
#include "screens/tables/frmCantidad.h"

// Drives the order screen's modal dialogs with prepared answers and checks what they leave in
// their public fields or in PREFERENCIASX. A test fills in the dialog's inputs, registers through
// AlAbrirModal what to do once it opens, and calls exec(), which returns only when that step has
// closed it. The registration must therefore come before exec(). The dialogs are shared instances
// that keep their fields between openings, so tests set the inputs and answers they depend on,
// while the database is new for each test.
class TestDialogosPedido : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

    // Sorted by text, so the expected lists do not depend on the order of insertion.
    QStringList notas(const QString& clave)
    {
        QStringList l;
        Recordset rs = db->conn().Consultar("SELECT Preferencia FROM PREFERENCIASX WHERE Categoria = ? ORDER BY 1", {clave});
        for (; !rs.Eof(); rs.MoveNext())
            l << rs.Fields(0).Value().toString();
        return l;
    }

private slots:
    void init() { db = std::make_unique<TestDb>(); }
    void cleanup() { db.reset(); }

    void opcionesAcompanamiento()
    {
        for (const auto& [codigo, nombre] : {std::pair{"901", "ARROZ"}, {"902", "ENSALADA"}, {"903", "PAPAS"}, {"904", "YUCA"}})
            fixtura::insumo(*db, codigo, nombre);
        fixtura::producto(*db, "500", "Churrasco", 30000);
        // Each option uses half a unit, the amount later expected in CantidadAcompanamiento.
        for (const char* i : {"901", "902", "903", "904"})
            fixtura::linea(*db, "500", i, 0.5, "VARIABLE1");
        db->exec("UPDATE RZS SET Actualiza = 'B', NombreGrupo = 'Acompañante' WHERE IdInsumo = '902'");
        db->exec("UPDATE RZS SET NombreGrupo = 'Acompañante'");
        // Marks the line of 902, the second option, whose button must then come up disabled.
        db->exec("UPDATE RZS SET Actualiza = 'B' WHERE IdInsumo = '902'");

        DialogOpcionesComanda* d = DialogOpcionesComanda::instance();
        d->Variable = "VARIABLE1";
        d->producto = "500";
        d->CodigoAcompanamiento = 0;
        // A failed check inside the handler leaves only the handler, not the test. This flag is
        // set after the checks, so the test also fails if they were never reached.
        bool revisado = false;
        AlAbrirModal<DialogOpcionesComanda>([&](DialogOpcionesComanda* w) {
            // Indexes 0 to 3 are the options in code order, and index 4 is the highlight copy.
            QCOMPARE(w->CommandFoto.size(), 5);  // four options and the highlight copy
            QVERIFY(!w->CommandFoto[1]->isEnabled());
            QVERIFY(w->CommandFoto[0]->isEnabled());
            // Two rows of two.
            QCOMPARE(w->CommandFoto[1]->y(), w->CommandFoto[0]->y());
            QVERIFY(w->CommandFoto[2]->y() > w->CommandFoto[0]->y());
            QCOMPARE(w->windowTitle(), QStringLiteral("OPCIONES DE 500"));
            QCOMPARE(w->LabelTitulo->text(), QStringLiteral("Acompañante"));
            // A key on an option shows the highlight copy, down and right of the first.
            QVERIFY(!w->CommandFoto[4]->isVisible());
            QTest::keyClick(w->CommandFoto[0], Qt::Key_Down);
            QVERIFY(w->CommandFoto[4]->isVisible());
            QVERIFY(w->CommandFoto[4]->x() > w->CommandFoto[0]->x());
            revisado = true;
            // Index 2 is code 903, so the answers expected after exec() are PAPAS and its 0.5.
            w->CommandFoto[2]->click();
        });
        d->exec();
        QVERIFY(revisado);
        QCOMPARE(d->CodigoAcompanamiento, 903);
        QCOMPARE(d->NombreAcompanamiento, QStringLiteral("PAPAS"));
        QCOMPARE(d->CantidadAcompanamiento, 0.5);

        // The highlight copy chooses nothing; "Salir" leaves the answers as they were.
        d->CodigoAcompanamiento = 0;
        AlAbrirModal<DialogOpcionesComanda>([](DialogOpcionesComanda* w) { w->CommandFoto.last()->click(); });
        d->exec();
        QCOMPARE(d->CodigoAcompanamiento, 0);
        AlAbrirModal<DialogOpcionesComanda>([](DialogOpcionesComanda* w) { w->cmdSalir->click(); });
        d->exec();
        QCOMPARE(d->CodigoAcompanamiento, 0);
        // A group without options never shows.
        d->Variable = "VARIABLE9";
        // No handler is registered here: exec() has to return by itself, or the test would wait on
        // an open dialog.
        QCOMPARE(d->exec(), int(QDialog::Rejected));
    }

    void detalleComanda()
    {
        db->exec("INSERT INTO PREFERENCIASX (Categoria, Preferencia) VALUES ('Sopa', 'A'), ('PLATOS', 'B')");
        DialogDetalleComanda* d = DialogDetalleComanda::instance();
        // Notes are found under the product's name and under its category. One of each is stored,
        // hence two buttons.
        d->NombreProducto = "Sopa";
        d->NombreCategoria = "PLATOS";
        d->detalle.clear();
        AlAbrirModal<DialogDetalleComanda>([](DialogDetalleComanda* w) {
            QCOMPARE(w->CommandDetalle.size(), 2);
            w->CommandDetalle[0]->click();
            w->CommandDetalle[1]->click();
            // Registered from inside the first handler and before the click, because cmdDetalles
            // opens the keyboard as a second modal dialog and does not return until it closes.
            AlAbrirModal<DialogTeclado>([](DialogTeclado* t) {
                t->TxtTeclado->setText("typed");
                // Hiding the keyboard ends its modal loop, and the text just set is what the note
                // receives.
                t->hide();
            });
            w->cmdDetalles->click();
            w->cmdCargar->click();
        });
        d->exec();
        // What is typed stands apart from the chosen notes: the kitchen reads three notes.
        QCOMPARE(d->detalle, QStringLiteral("A\r\nB\r\ntyped"));
        // Closed without "Cargar", the note is left as it was.
        d->detalle = "antes";
        AlAbrirModal<DialogDetalleComanda>([](DialogDetalleComanda* w) {
            w->CommandDetalle[0]->click();
            w->reject();
        });
        d->exec();
        // The click on a note was only provisional: without "Cargar" it does not reach detalle.
        QCOMPARE(d->detalle, QStringLiteral("antes"));
    }

    void preferencias()
    {
        db->exec("INSERT INTO PREFERENCIASX (Categoria, Preferencia) VALUES ('Sopa', 'sin sal'), ('PLATOS', 'caliente'), "
                 "('PLATOS', 'sin sal')");
        dlgPreferencias* d = dlgPreferencias::instance();
        d->producto = "Sopa";
        d->Categoria = "PLATOS";
        AlAbrirModal<dlgPreferencias>([](dlgPreferencias* w) {
            // Three stored notes and the row for a new one make four. Sorted, they are "caliente",
            // "sin sal" twice, and then the new row at index 3.
            FlexGrid* g = w->mfgPreferencias;
            // Product and category notes together, by text; a note stored twice shows twice.
            QCOMPARE(g->Rows(), 4);
            QCOMPARE(g->TextMatrix(0, 0), QStringLiteral("caliente"));
            QCOMPARE(g->TextMatrix(3, 0), dlgPreferencias::kNuevo);
            QCOMPARE(w->windowTitle(), QStringLiteral("PLATOS Sopa"));
            // A touch on a note's text deletes nothing.
            clicCelda(g, 1, 0);
            QCOMPARE(g->Rows(), 4);
            QVERIFY(!w->txtPreferencia->isVisible());
            // The delete picture of the category's note deletes under the product: it stays.
            clicCelda(g, 0, 1);
            QCOMPARE(g->Rows(), 4);
            // A new note under the product.
            clicCelda(g, 3, 0);
            QVERIFY(w->txtPreferencia->isVisible());
            QTest::keyClicks(w->txtPreferencia, "tibia");
            // Enter stores the note and hides the box; the grid grows to five rows and "tibia"
            // sorts into index 3, ahead of the new row.
            QTest::keyClick(w->txtPreferencia, Qt::Key_Return);
            QCOMPARE(g->Rows(), 5);
            QVERIFY(!w->txtPreferencia->isVisible());
            // The product's own note goes with its picture.
            QCOMPARE(g->TextMatrix(3, 0), QStringLiteral("tibia"));
            clicCelda(g, 3, 1);
            QCOMPARE(g->Rows(), 4);
            w->accept();
        });
        d->exec();
        // Only "tibia" was deleted; the product's "sin sal" and both notes of the category are
        // still stored.
        QCOMPARE(notas("Sopa"), (QStringList{"sin sal"}));
        QCOMPARE(notas("PLATOS"), (QStringList{"caliente", "sin sal"}));
        // Closing clears both inputs, so a caller has to set them before each opening, as is done
        // below.
        QVERIFY(d->producto.isEmpty());
        QVERIFY(d->Categoria.isEmpty());

        // A product without notes shows only the new note's row: a touch on it takes the first.
        d->producto = "Postre";
        d->Categoria = "DULCES";
        AlAbrirModal<dlgPreferencias>([](dlgPreferencias* w) {
            FlexGrid* g = w->mfgPreferencias;
            QCOMPARE(g->Rows(), 1);
            clicCelda(g, 0, 0);
            QVERIFY(w->txtPreferencia->isVisible());
            QTest::keyClicks(w->txtPreferencia, "con crema");
            QTest::keyClick(w->txtPreferencia, Qt::Key_Return);
            // The new note takes row 0, where the row for new notes stood before.
            QCOMPARE(g->TextMatrix(0, 0), QStringLiteral("con crema"));
            w->accept();
        });
        d->exec();
        QCOMPARE(notas("Postre"), (QStringList{"con crema"}));
    }

    void pesoBascula_data()
    {
        QTest::addColumn<QString>("lectura");
        QTest::addColumn<bool>("hay");
        QTest::addColumn<QString>("peso");
        // The reading is divided by 1000 and written with a decimal comma: 00125 gives 0,125.
        QTest::newRow("word, number, unit") << "peso 00125 kg" << true << "0,125";
        // 750 / 1000 gives 0,75, with the trailing zero dropped; the 1250 after it is ignored.
        QTest::newRow("first number only") << "00750 1250" << true << "0,75";
        QTest::newRow("no number") << "ERROR kg" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void pesoBascula()
    {
        QFETCH(QString, lectura);
        QFETCH(bool, hay);
        QFETCH(QString, peso);
        // Starts as the opposite of the expected answer, so the test fails if PesoBascula does not
        // set it.
        bool encontrado = !hay;
        QCOMPARE(frmCantidad::PesoBascula(lectura, encontrado), peso);
        QCOMPARE(encontrado, hay);
    }

    void cantidadManualYBascula()
    {
        frmCantidad* d = frmCantidad::instance();
        d->txtBascula->clear();
        d->RecibirBascula("peso 01250 kg");
        QCOMPARE(d->txtBascula->text(), QStringLiteral("1,25"));
        // A reading without a number leaves the last good weight, 1,25, in the box.
        d->RecibirBascula("sin lectura");
        QCOMPARE(d->txtBascula->text(), QStringLiteral("1,25"));
        d->txtBascula->clear();
        // Gathers the texts of the message boxes, and must exist before exec() because the warning
        // appears during it.
        CajasModales cajas;
        AlAbrirModal<frmCantidad>([](frmCantidad* w) {
            // The scale chosen with no reading: a message and manual entry.
            w->optBascula->setChecked(true);
            // The scale is chosen but its box was cleared above, so sending must warn and switch
            // to manual entry instead of accepting an empty weight.
            w->cmdEnviar_Click();
        });
        // A value that no entry would produce, so the final comparison proves that the dialog
        // wrote its own.
        d->CantidadIngresada = "x";
        // exec() blocks, so the manual entry is typed by a timer running inside its event loop,
        // late enough for the warning to have been answered. If the dialog has already closed,
        // nothing is typed.
        QTimer::singleShot(1500, d, [d] {
            if (d->isVisible()) {
                // The point must become a comma and the letter be dropped: "1.5a" gives "1,5".
                // Enter then sends it and ends exec().
                QTest::keyClicks(d->txtManual, "1.5a");
                QTest::keyClick(d->txtManual, Qt::Key_Return);
            }
        });
        d->exec();
        QCOMPARE(cajas.textos,
                 QStringList{"Verifique la conexion de la bascula o ingrese el peso en la siguiente opcion:"});
        QVERIFY(d->optManual->isChecked());
        QCOMPARE(d->CantidadIngresada, QStringLiteral("1,5"));
    }
};

TEBRIN_TEST(TestDialogosPedido)
#include "tst_Dialogos.moc"
