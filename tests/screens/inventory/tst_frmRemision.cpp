// The remission and receipt screen, driven by clicks: the kind's caption with the next
// number, the checks of the save button in their order, a receipt entered by hand with its
// payable, and the confirmation of a received document with a line not received.

#include "CajasModales.h"
#include "ClicCelda.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ControlPanelXP.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_MovInv.h"
#include "screens/inventory/frmRemision.h"
#include "platform/grid/FlexGrid.h"
#include "data/session/Sesion.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

namespace {

// Drives a live frmRemision window against a new TestDb for each test and compares what ends up in
// movinvhoy, CXPG, COMUNICACIONES and the XX0100 counters. Each test picks a kind with Option1,
// sets the supplier and the number where needed, fills or toggles grid rows, and then saves
// through guardar(). Modal questions raised while saving are answered from the siNo queue, so an
// answer has to be queued before the click that raises the question. The supplier chooser and the
// printing are static hooks on frmRemision, which are replaced here and emptied again in
// cleanup().
const QDate kHoy(2026, 3, 15);

// Flattens a result set to one string per record, fields joined by "|" and a null shown as "-", so
// that a whole query can be compared in one QCOMPARE. A record of 'Remision', -3, 1, 1 becomes
// "Remision|-3|1|1".
QStringList Filas(const QString& sql)
{
    QStringList r;
    Recordset rs = Conexion().Consultar(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList c;
        for (int i = 0; i < rs.FieldCount(); ++i)
            c << (rs.Fields(i).Value().isNull() ? QStringLiteral("-") : rs.Fields(i).Value().toString());
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// Reads the stored counter as text: the last number used, not the next one. The captions show this
// value plus one.
QString Contador(const QString& nombre)
{
    return Uno(QStringLiteral("SELECT Descripcion FROM XX0100 WHERE Nombre = ?"), {nombre}).toString();
}

// Sends real key strokes to the inner line edit, so the form's handlers run after each character.
// It does not clear the box first: a test that replaces a value must empty it beforehand.
void Escribir(TextValidador* caja, const QString& texto)
{
    QLineEdit* e = caja->findChild<QLineEdit*>();
    e->setFocus();
    QTest::keyClicks(e, texto);
}

// Kept apart from Escribir because several tests check what typing alone has already changed
// before Enter is pressed.
void Enter(TextValidador* caja)
{
    QTest::keyClick(caja->findChild<QLineEdit*>(), Qt::Key_Return);
}

}  // namespace

// The fixture behind all the tests of this screen. The window comes from frmRemision::instance(),
// and the tests reach its controls directly through f.
class TestfrmRemision : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Handles modal boxes by the class name of the widget and collects their texts in textos.
    // Without an action that clicks a button, a message box would block the test inside its own
    // event loop.
    std::unique_ptr<CajasModales> cajas;
    QStringList siNo;  // answers to the Yes/No questions, from the front ("Sí" or "No")
    // Counts the calls to the supplier chooser, which shows whether a check was reached or an
    // earlier one stopped the save.
    int elecciones = 0;
    qint32 idProveedor = 0;
    frmRemision* f = nullptr;

    // Returns only once the message boxes raised by the save have been answered, so results can be
    // compared on the next line.
    void guardar() { f->BtnRegistrar->cmdGeneral->click(); }

    // Picks the supply on the current row and types its quantity, Enter included.
    void linea(int r, const QString& codigo, const QString& nombre, const QString& cantidad)
    {
        // Clicking column 1 opens the name editor over the cell. The choice is then emitted as a
        // signal instead of being picked from the search list, and it must bring up the quantity
        // editor before anything can be typed.
        clicCelda(f->TablaRemisiones, r, 1);
        QVERIFY(f->TextNombre->isVisible());
        emit f->TextNombre->SelectOption({codigo, nombre, QString(), QStringLiteral("Unidad")});
        QVERIFY(f->TextCantidad->isVisible());
        Escribir(f->TextCantidad, cantidad);
        Enter(f->TextCantidad);
    }

private slots:
    // The work date, the globals and the master data are all in place before the window is shown.
    void init()
    {
        FijarFechaTrabajo(kHoy);
        db = std::make_unique<TestDb>();
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("BODEGA"));
        gIdCliente = QStringLiteral("CLI01");
        gNombreEstablecimiento = QStringLiteral("EL FOGON");
        gImprimirRemisionEn.clear();
        cajas = std::make_unique<CajasModales>();
        siNo.clear();
        cajas->acciones.insert(QStringLiteral("QMessageBox"), [this](QWidget* w) {
            auto* caja = static_cast<QMessageBox*>(w);
            cajas->textos << caja->text();
            // Only a box with two buttons uses up an answer. A plain notice leaves the queue
            // untouched and gets its first button clicked, as does a question when the queue is
            // empty.
            const QString quiere = caja->buttons().size() == 2 && !siNo.isEmpty() ? siNo.takeFirst() : QString();
            for (QAbstractButton* b : caja->buttons())
                if (quiere.isEmpty() || b->text() == quiere) {
                    // Returns after one click, since the click closes the box and a second button
                    // must not be pressed.
                    b->click();
                    return;
                }
        });
        db->exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, proveedor) VALUES ('900123', "
                                "'LACTEOS DEL VALLE', 1)"));
        // The key is generated by the database, so it is read back for use in the branch row and
        // in the chooser's reply.
        idProveedor = qint32(Cuenta(QStringLiteral("SELECT idTercero FROM TERCEROS WHERE IdDocumento = '900123'")));
        db->exec(QStringLiteral("INSERT INTO SUCYAGEN (IdSyA, idTercero, Tercero, Nombre) VALUES "
                                "('1100100001', ?, '900123', 'Planta Norte')"),
                 {idProveedor});
        // The base costs feed the expected amounts below: 2500 for LECHE and 100 for QUESO and
        // CREMA.
        fixtura::insumo(*db, QStringLiteral("201"), QStringLiteral("LECHE"), 1, 2500);
        fixtura::insumo(*db, QStringLiteral("202"), QStringLiteral("QUESO"), 1, 100);
        fixtura::insumo(*db, QStringLiteral("203"), QStringLiteral("CREMA"), 1, 100);
        elecciones = 0;
        // Replaces the interactive chooser with one that accepts at once and returns the supplier
        // created above. The lambda captures this, which is why cleanup() empties the hook.
        frmRemision::elegirTercero = [this] {
            ++elecciones;
            return frmRemision::EleccionTercero{true, idProveedor, QString()};
        };
        f = frmRemision::instance();
        f->show();
    }
    void cleanup()
    {
        // The window is closed while the database still exists; the hooks, the box handler and
        // finally the database go after it.
        f->close();
        frmRemision::elegirTercero = {};
        frmRemision::remisionExcel = {};
        cajas.reset();
        db.reset();
        gIdCliente.clear();
    }

    // The caption shows the next number after a fixed "00"; a first remission leaves "1".
    void numeroYPrimerRemision()
    {
        // With 11 stored, the next number is 12 and the caption reads "00" followed by "12". The
        // zeros are a fixed prefix, not padding to a width.
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Numero de Remision', '11')"));
        f->Option1[0]->click();
        QCOMPARE(f->Option1[0]->text(), QString::fromUtf8("Remision Nº 0012"));
        f->Option1[1]->click();
        // The receipt counter has no row yet, so its next number is 1. Switching the kind also
        // returns the other option to its plain caption.
        QCOMPARE(f->Option1[1]->text(), QString::fromUtf8("Recibo Nº 001"));
        QCOMPARE(f->Option1[0]->text(), QStringLiteral("Remision"));

        // Without the row, the save has to create the counter itself and leave it at 1.
        db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre = 'Numero de Remision'"));
        // Takes the supplier from the elegirTercero hook, so the save below does not stop at the
        // supplier check.
        f->BtnCliente->click();
        f->Option1[0]->click();
        linea(1, QStringLiteral("202"), QStringLiteral("QUESO"), QStringLiteral("3"));
        siNo << QStringLiteral("No");
        guardar();
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Registro correccto. Desea imprimir la remision")});
        QCOMPARE(Contador(QStringLiteral("Numero de Remision")), QStringLiteral("1"));
        // Goods sent out are stored with a negative quantity. For a remission, Control and
        // NumeroRR both hold its own number.
        QCOMPARE(Filas(QStringLiteral("SELECT Concepto, Cantidad, Control, NumeroRR FROM movinvhoy")),
                 QStringList{"Remision|-3|1|1"});
        // The payable of the remission refers to no document of the other side.
        QCOMPARE(Filas(QStringLiteral("SELECT Valor, Concepto, IdFactura, IdProducto FROM CXPG")),
                 QStringList{"-300|Remision|0|ND"});
        // Saving hides the grid and empties the supplier label, yet Tercero() still returns the
        // supplier of the document just registered.
        QVERIFY(f->TablaRemisiones->isHidden());
        QVERIFY(f->LabelCliente->text().isEmpty());
        QCOMPARE(f->Tercero().idTercero, idProveedor);
    }

    // The checks in their order; none of them writes anything.
    void comprobaciones()
    {
        // A receipt needs the sender's number, and this is checked first: elecciones stays at 0
        // because the chooser was never reached.
        f->Option1[1]->click();
        guardar();
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Falta el Numero de la Remision ")});
        QCOMPARE(elecciones, 0);

        cajas->limpiar();
        // "7a" is not empty, so it passes the first check. The save then opens the chooser and
        // still ends with the supplier notice; only the next save, with the supplier now set, gets
        // as far as rejecting the number.
        Escribir(f->TextNRemision, QStringLiteral("7a"));
        guardar();
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Debe seleccionar un tercero")});
        QCOMPARE(elecciones, 1);
        cajas->limpiar();
        guardar();
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("El dato en el numero de remision es inconsistente")});

        cajas->limpiar();
        // Starting a new document leaves no kind selected, which is what brings up the concept
        // notice.
        f->BtnNuevaRemision->cmdGeneral->click();
        guardar();
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Debe seleccionar un concepto")});

        // A grid of only its empty row, or of lines without quantity: nothing written.
        cajas->limpiar();
        f->Option1[0]->click();
        // Two saves give the same notice twice: first with the blank row alone, then with a supply
        // whose quantity is 0.
        guardar();
        clicCelda(f->TablaRemisiones, 1, 1);
        emit f->TextNombre->SelectOption({QStringLiteral("202"), QStringLiteral("QUESO"), QString(), QString()});
        Escribir(f->TextCantidad, QStringLiteral("0"));
        guardar();
        QCOMPARE(cajas->textos, QStringList(2, QStringLiteral("Debe escribir un insumo para la remision")));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG")), 0);
        // A refused save must not use up a number, so the counter row is not created either.
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = 'Numero de Remision'")).toInt(), 0);
    }

    // Editing the grid: quantity times the base cost, a non-numeric quantity costs 0,
    // Enter moves to the cost of the last row, deleting the only line leaves an empty row.
    void edicionDeLineas()
    {
        f->Option1[0]->click();
        // 2.5 units at a base cost of 2500 give 6250. The point typed is shown as a decimal comma
        // in the cell.
        linea(1, QStringLiteral("201"), QStringLiteral("LECHE"), QStringLiteral("2.5"));
        QCOMPARE(f->TablaRemisiones->TextMatrix(1, 2), QStringLiteral("2,5"));
        QCOMPARE(f->TablaRemisiones->TextMatrix(1, 4), QStringLiteral("6250"));
        QCOMPARE(f->TablaRemisiones->Col(), 4);  // the cost editor of the last row
        // TextCantidad serves both the quantity and the cost column. In the cost column a text
        // that is no number does not hold Enter back: a row is added, making three with the title
        // row, and the name editor opens on it.
        Escribir(f->TextCantidad, QStringLiteral("x"));
        Enter(f->TextCantidad);
        QCOMPARE(f->TablaRemisiones->Rows(), 3);
        QVERIFY(f->TextNombre->isVisible());

        clicCelda(f->TablaRemisiones, 1, 2);  // the quantity, where it was clicked
        QVERIFY(f->TextCantidad->isVisible());
        QVERIFY(!f->TextNombre->isVisible());
        QCOMPARE(f->TextCantidad->Text(), QStringLiteral("2,5"));
        // Emptied first, because the typed characters would otherwise be added to the "2,5"
        // already in the box.
        f->TextCantidad->setText(QString());
        Escribir(f->TextCantidad, QStringLiteral("abc"));
        // The cells follow each key stroke, so both are already 0 before Enter is pressed.
        QCOMPARE(f->TablaRemisiones->TextMatrix(1, 2), QStringLiteral("0"));
        QCOMPARE(f->TablaRemisiones->TextMatrix(1, 4), QStringLiteral("0"));
        Enter(f->TextCantidad);
        QVERIFY(f->TextCantidad->isVisible());  // not numeric: Enter does nothing

        clicCelda(f->TablaRemisiones, 2, 5);  // "Eliminar"
        QCOMPARE(f->TablaRemisiones->Rows(), 2);
        // Row 1 is now the only line. Deleting it clears it instead of removing it, so the count
        // stays at 2: the title row and one blank row to type in.
        clicCelda(f->TablaRemisiones, 1, 5);
        QCOMPARE(f->TablaRemisiones->Rows(), 2);
        QVERIFY(f->TablaRemisiones->TextMatrix(1, 0).isEmpty());
    }

    // "77" has arrived from nobody today: the entry grid takes a receipt by hand.
    void reciboAMano()
    {
        // With 4 stored, this receipt takes number 5.
        db->exec(QStringLiteral(
            "INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Numero de Recibo Productos y/o Insumos', '4')"));
        f->BtnCliente->click();
        f->Option1[1]->click();
        // No movement carries number 77, so Enter opens the grid for new lines ("Creacion")
        // instead of a list to confirm.
        Escribir(f->TextNRemision, QStringLiteral("77"));
        Enter(f->TextNRemision);
        QCOMPARE(f->ModoTabla(), QStringLiteral("Creacion"));
        linea(1, QStringLiteral("201"), QStringLiteral("LECHE"), QStringLiteral("4"));
        QCOMPARE(f->TablaRemisiones->TextMatrix(1, 4), QStringLiteral("10000"));
        siNo << QStringLiteral("No");
        guardar();
        // NumeroRR keeps the sender's number 77 while Control takes the own receipt number 5.
        // IdTercero holds the supplier's document, not the generated key, and the quantity is
        // positive because goods come in.
        QCOMPARE(Filas(QStringLiteral("SELECT Concepto, Cantidad, Control, NumeroRR, SyA, IdTercero, Costo FROM "
                                      "movinvhoy")),
                 QStringList{"Recibo|4|5|77|0|900123|10000"});
        QCOMPARE(Filas(QStringLiteral("SELECT Tabla, Destino FROM COMUNICACIONES WHERE Tabla IN (8, 16) ORDER BY id")),
                 QStringList({"16|CLI01", "8|000000000000000"}));
        // The line total of 10000 for 4 units is 2500 each, so the supply's cost stays per unit.
        QCOMPARE(Uno(QStringLiteral("SELECT Costo FROM INSUMOS WHERE Codigo = '201'")).toDouble(), 2500.0);
        QCOMPARE(Contador(QStringLiteral("Numero de Recibo Productos y/o Insumos")), QStringLiteral("5"));
        // The payable is 4 x 2500 with a negative sign and refers to the sender's document 77,
        // whereas the payable of a remission carries 0 there.
        QCOMPARE(Filas(QStringLiteral("SELECT Valor, Concepto, IdFactura FROM CXPG")),
                 QStringList{"-10000|Remision|77"});
        QCOMPARE(f->Concepto(), QStringLiteral("Recibo"));
        QCOMPARE(f->Numero(), QStringLiteral("5"));
    }

    // Received document 55 of three lines: two confirmed, one not; the cancelling line goes
    // back to the sender's branch at cost 0, every line takes the receipt number.
    void confirmarRecibo()
    {
        db->exec(QStringLiteral(
            "INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Numero de Recibo Productos y/o Insumos', '8')"));
        // Three unconfirmed lines of one sender and branch, so that the document can be loaded
        // without asking who sent it.
        for (const char* c : {"201", "202", "203"})
            db->exec(QStringLiteral("INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Fecha, Cantidad, Unidad, "
                                    "Confirmado, IdTercero, SyA, NumeroRR, Costo) VALUES (?, 'X', 'Recibo', ?, 6, "
                                    "'Unidad', 0, '900123', '1100100001', '55', 100)"),
                     {QString::fromLatin1(c), kHoy});
        f->Option1[1]->click();
        Escribir(f->TextNRemision, QStringLiteral("55"));
        Enter(f->TextNRemision);
        QCOMPARE(f->ModoTabla(), QStringLiteral("Modificacion"));
        QVERIFY(f->FrameEnviaTerceros->isHidden());  // one sender: loaded at once
        QCOMPARE(f->Tercero().IdSyA, QStringLiteral("1100100001"));
        QVERIFY(f->LblAgencia->text().contains(QStringLiteral("Planta Norte")));
        QCOMPARE(f->TablaRemisiones->Rows(), 4);
        for (int r : {1, 2, 3, 3, 3}) {  // row 3 toggled three times ends "Confirmado"...
            // The click handler works on the current row, so setRow has to come before the signal.
            // Each click flips the state of that row.
            f->TablaRemisiones->setRow(r);
            emit f->TablaRemisiones->Click();
        }
        f->TablaRemisiones->setRow(2);  // ...and row 2 back to "No Confirmado"
        emit f->TablaRemisiones->Click();
        QCOMPARE(f->TablaRemisiones->TextMatrix(2, 4), QStringLiteral("No Confirmado"));
        QCOMPARE(f->TablaRemisiones->TextMatrix(3, 4), QStringLiteral("Confirmado"));

        // No: nothing written.
        siNo << QStringLiteral("No");
        guardar();
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy WHERE Confirmado = 1")), 0);
        // Answering "No" also leaves the grid without a mode, so the document must be loaded again
        // before another attempt.
        QCOMPARE(f->ModoTabla(), QString());

        // The number box still holds 55, so choosing the kind and pressing Enter is enough. The
        // lines come back unconfirmed, and one click each confirms rows 1 and 3.
        f->Option1[1]->click();
        Enter(f->TextNRemision);
        for (int r : {1, 3}) {
            f->TablaRemisiones->setRow(r);
            emit f->TablaRemisiones->Click();
        }
        siNo << QStringLiteral("Sí");
        guardar();
        // Supply 202 was not confirmed, yet its receipt line is marked as well; the added
        // remission line of -6 brings its stock movement back to 6 - 6 = 0.
        QCOMPARE(Filas(QStringLiteral("SELECT Codigo, Concepto, Cantidad, Control, Confirmado, Costo, SyA FROM movinvhoy "
                                      "ORDER BY ID")),
                 QStringList({"201|Recibo|6|9|1|100|1100100001", "202|Recibo|6|9|1|100|1100100001",
                              "203|Recibo|6|9|1|100|1100100001", "202|Remision|-6|9|1|0|1100100001"}));
        // The first destination is the client id followed by the sender's branch: "CLI01" and
        // "1100100001". In the receipt by hand there was no branch, so the id stood alone.
        QCOMPARE(Filas(QStringLiteral("SELECT Tabla, Destino FROM COMUNICACIONES WHERE Tabla IN (8, 16) ORDER BY id")),
                 QStringList({"16|CLI011100100001", "8|000000000000000"}));
        QCOMPARE(Contador(QStringLiteral("Numero de Recibo Productos y/o Insumos")), QStringLiteral("9"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG")), 0);
    }

    // Two senders under one number: the panel asks, "Aceptar" without a choice does nothing.
    void variosRemitentes()
    {
        db->exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES ('800555', 'GRANOS SAS')"));
        // Three lines but two senders: the panel must list each sender once, hence the two entries
        // expected in the combo.
        for (const char* t : {"900123", "900123", "800555"})
            db->exec(QStringLiteral("INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Fecha, Cantidad, Confirmado, "
                                    "IdTercero, SyA, NumeroRR) VALUES ('201', 'X', 'Recibo', ?, 2, 0, ?, '0', '55')"),
                     {kHoy, QString::fromLatin1(t)});
        f->Option1[1]->click();
        Escribir(f->TextNRemision, QStringLiteral("55"));
        Enter(f->TextNRemision);
        QVERIFY(f->FrameEnviaTerceros->isVisible());
        QCOMPARE(f->ComboRecibos->count(), 2);
        QCOMPARE(f->ComboRecibos->placeholderText(), QStringLiteral("Seleccione un remitente"));
        // The placeholder shows while no entry is selected, so this click is made without a choice
        // and the panel has to stay open.
        f->BtnAceptar->click();
        QVERIFY(f->FrameEnviaTerceros->isVisible());
        f->ComboRecibos->setCurrentIndex(1);
        f->BtnAceptar->click();
        QVERIFY(f->FrameEnviaTerceros->isHidden());
        QCOMPARE(f->Tercero().IdDocumento, QStringLiteral("800555"));
        // The second sender has a single line: with the title row that makes two, which shows that
        // the other sender's lines were left out.
        QCOMPARE(f->TablaRemisiones->Rows(), 2);
    }

    // Printing goes to the slot of the chosen form, only once a document was registered.
    void imprimir()
    {
        QStringList impresos;
        // The lambda writes to a local list by reference, so the hook must not outlive this test;
        // cleanup() empties it.
        frmRemision::remisionExcel = [&](const QString& n, const TipoTercero& t, bool recibo) {
            impresos << n + QLatin1Char('|') + t.IdDocumento + QLatin1Char('|') + (recibo ? "R" : "E");
        };
        f->BtnImprimir->cmdGeneral->click();
        QVERIFY(impresos.isEmpty());
        f->BtnCliente->click();
        f->Option1[0]->click();
        linea(1, QStringLiteral("202"), QStringLiteral("QUESO"), QStringLiteral("1"));
        // "Sí" at the question prints once during the save, and the button afterwards prints the
        // same document again, which gives the two equal entries.
        siNo << QStringLiteral("Sí");
        guardar();
        f->BtnImprimir->cmdGeneral->click();
        QCOMPARE(impresos, QStringList({"1|900123|E", "1|900123|E"}));
    }

    // The demo: remission 1 of last week and receipt 55 of the day, waiting for confirmation.
    void demo()
    {
        // Loaded after the window is shown, so the captions below can only be right if the
        // counters are read when an option is clicked.
        EsquemaBD::CargarDemo(gConexion->connection());
        f->Option1[0]->click();
        QCOMPARE(f->Option1[0]->text(), QString::fromUtf8("Remision Nº 002"));
        f->Option1[1]->click();
        QCOMPARE(f->Option1[1]->text(), QString::fromUtf8("Recibo Nº 004"));
        Escribir(f->TextNRemision, QStringLiteral("55"));
        Enter(f->TextNRemision);
        QCOMPARE(f->ModoTabla(), QStringLiteral("Modificacion"));
        QCOMPARE(f->TablaRemisiones->Rows(), 4);
        QCOMPARE(f->TablaRemisiones->TextMatrix(1, 4), QStringLiteral("No Confirmado"));
        QVERIFY(f->LblAgencia->text().contains(QStringLiteral("Bodega Fontibon")));
        // Uses the supplier that Enter loaded with receipt 55, so it has to stay after that step.
        QCOMPARE(DAO_MovInv().getDocumentoRs(1, false, f->Tercero(), false).size(), 2);
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the generated moc code has to be included
// after it.
TEBRIN_TEST(TestfrmRemision)
#include "tst_frmRemision.moc"
