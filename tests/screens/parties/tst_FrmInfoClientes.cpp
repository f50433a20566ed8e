// The customer list and the customer editor: new customers listed, the word and
// document checks, a supplier becoming also a customer, a customer gone meanwhile, the
// credit limit when limits are off, and deleting only what nothing else refers to.
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "CajasTactiles.h"
#include "Cajas.h"
#include "DialogoModal.h"
#include "FilaUnida.h"
#include "TestDb.h"
#include "TeclasPrueba.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "screens/parties/FrmInfoClientes.h"
#include "screens/parties/dlgRegistroCliente.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

void clic(BtnGeneral* b)
{
    QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
}

qint32 tercero(const QString& nombre, const QString& documento, bool proveedor, bool cliente, double cupo = 0)
{
    TipoTercero t;
    t.Nombre = nombre;
    t.IdDocumento = documento;
    t.proveedor = proveedor;
    t.cliente = cliente;
    t.Cupo = cupo;
    return DAO_Terceros().RegistrarTercero(t);
}

}  // namespace

class TestFrmInfoClientes : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<Cajas> cajas;

    // The editor shown for a key, without its modal loop.
    dlgRegistroCliente* editor(qint32 id)
    {
        dlgRegistroCliente* d = dlgRegistroCliente::instance();
        d->idCliente = id;
        d->Form_Load();
        d->show();
        return d;
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        gNombreEstablecimiento = QStringLiteral("El Fogón");
        gCupoCrediticioClientes = false;
        cajas = std::make_unique<Cajas>();
    }
    void cleanup()
    {
        dlgRegistroCliente::instance()->hide();
        FrmInfoClientes::instance()->close();
        cajas.reset();
        db.reset();
    }

    void nuevoDesdeLaLista()
    {
        tercero(QStringLiteral("ANA MARIA DIAZ"), QStringLiteral("52"), false, true);
        FrmInfoClientes* f = FrmInfoClientes::instance();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->fgrClientes->ContadorFilas(), 2);
        QCOMPARE(f->fgrClientes->NombreArchivo, QStringLiteral("Relacion de informacion de los clientes"));
        QCOMPARE(f->fgrClientes->ColWidth(QStringLiteral("idtercero")), 0);

        AlAbrirModal<dlgRegistroCliente>([](dlgRegistroCliente* d) {
            d->TextNombre->setText(QStringLiteral("luis  rojas"));
            d->TextDocumento->setText(QStringLiteral("80123"));
            d->TextTelefono1->setText(QStringLiteral("3001112233"));
            QTest::mouseClick(d->cmdGrabar->cmdGeneral, Qt::LeftButton);
        });
        clic(f->BntNuevoCliente);
        QCOMPARE(cajas->textos, QStringList{"Registro de informacion correcta"});
        QCOMPARE(cajas->titulos, QStringList{"El Fogón"});
        QCOMPARE(f->fgrClientes->ContadorFilas(), 3);
        QCOMPARE(Uno(QStringLiteral("SELECT Nombre || '|' || cliente FROM TERCEROS WHERE IdDocumento = '80123'"))
                     .toString(),
                 QStringLiteral("LUIS  ROJAS|1"));
    }

    // Every box of the editor is typed in by a finger: finger-high, inside the dialog, under
    // nothing else, and the dialog fits a 1024x768 screen.
    void cajasTactiles()
    {
        dlgRegistroCliente* d = editor(0);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY(d->txtCupo->isVisible());
        const QStringList faltas = tebrin_test::CajasNoTactiles(d);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        QVERIFY(d->height() <= 768 - 40);
    }

    // The credit limit is an amount: a touch on its box opens the numeric keypad with its
    // ",", and what the keypad writes is the limit stored. Typed on the till's keyboard
    // into the keypad, a number is stored as the same keys typed straight into the box: the
    // box keeps a "." as typed and reads it as the grouping of thousands.
    void cupoEnElTecladoNumerico_data()
    {
        QTest::addColumn<QString>("como");  // "teclas", "teclado numerico" or "caja"
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<double>("cupo");
        QTest::newRow("teclas del teclado numerico") << "teclas" << "150000,5" << 150000.5;
        for (const auto& [escrito, cupo] : {std::pair{"50.000", 50000.0}, {"1.234,5", 1234.5}, {"12,5", 12.5}})
            for (const char* como : {"teclado numerico", "caja"})
                QTest::addRow("teclado en %s, %s", como, escrito) << como << escrito << cupo;
    }
    void cupoEnElTecladoNumerico()
    {
        QFETCH(QString, como);
        QFETCH(QString, escrito);
        QFETCH(double, cupo);
        gCupoCrediticioClientes = true;
        const qint32 id = tercero(QStringLiteral("LUCIA MENDEZ RUIZ"), QStringLiteral("41789654"), false, true);
        dlgRegistroCliente* d = editor(id);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QLineEdit* caja = d->txtCupo->TextPrincipal;
        if (como == QLatin1String("caja")) {
            // A keyboard user comes into the box, its text selected, and types over it.
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            caja->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(caja->selectedText(), QStringLiteral("0"));
            QTest::keyClicks(caja, escrito);
        } else {
            // Which keys opened, and whether they show a "," (kept past this function: the
            // watch that did not fire gives up later).
            auto abierto = std::make_shared<QString>();
            AlAbrirModal<ClaveTactil>([abierto, como, escrito](ClaveTactil* c) {
                *abierto = c->teclado->cmdDot->isVisible() ? QStringLiteral("teclado numerico con coma")
                                                           : QStringLiteral("teclado numerico");
                if (como == QLatin1String("teclas")) {
                    TeclearEnClave(c, escrito, false);
                    return;
                }
                QTest::keyClicks(c->txtClave, escrito);
                QTest::mouseClick(c->teclado->cmdSign, Qt::LeftButton);
            });
            AlAbrirModal<DialogTeclado>([abierto](DialogTeclado* t) {
                *abierto = QStringLiteral("teclado de letras");
                t->reject();
            });
            QTest::mouseClick(caja, Qt::LeftButton);
            QTRY_VERIFY(!abierto->isEmpty());
            QCOMPARE(*abierto, QStringLiteral("teclado numerico con coma"));
        }
        QTRY_COMPARE(d->txtCupo->Text(), escrito);
        clic(d->cmdGrabar);
        QCOMPARE(cajas->textos, QStringList{"Modificacion de informacion correcta"});
        QCOMPARE(Uno(QStringLiteral("SELECT Cupo FROM TERCEROS WHERE idTercero = ?"), {id}).toDouble(), cupo);
    }

    void comprobaciones_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("dos palabras") << "luis rojas" << "80" << "El nombre debe tener minimo 3 palabras";
        QTest::newRow("sin documento") << "luis rojas diaz" << "" << "El valor del documento no puede ser nulo";
    }
    void comprobaciones()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, documento);
        QFETCH(QString, mensaje);
        dlgRegistroCliente* d = editor(0);
        d->TextNombre->setText(nombre);
        d->TextDocumento->setText(documento);
        clic(d->cmdGrabar);
        QCOMPARE(cajas->textos, QStringList{mensaje});
        QVERIFY(d->isVisible());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS")), 3);  // the standard ones
    }

    void proveedorPasaASerCliente()
    {
        const qint32 id = tercero(QStringLiteral("DISTRIBUIDORA EL SOL"), QStringLiteral("900"), true, false, 250000);
        dlgRegistroCliente* d = editor(id);
        QCOMPARE(d->TextNombre->Text(), QStringLiteral("DISTRIBUIDORA EL SOL   "));
        QCOMPARE(d->TextDocumento->Text(), QStringLiteral("900   "));
        QVERIFY(!d->txtCupo->Enabled());
        d->TextMail->setText(QStringLiteral("ventas@sol.co"));
        clic(d->cmdGrabar);
        QCOMPARE(cajas->textos, QStringList{"Modificacion de informacion correcta"});
        QVERIFY(!d->isVisible());
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Nombre, IdDocumento, CAST(proveedor AS INTEGER), CAST(cliente AS INTEGER), Cupo, Mail FROM TERCEROS "
                                          "WHERE idTercero = ?"),
                           {id}),
                 QStringLiteral("DISTRIBUIDORA EL SOL|900|1|1|250000.0|ventas@sol.co"));
    }

    void borradoEntreTanto()
    {
        const qint32 id = tercero(QStringLiteral("PEDRO PABLO GIL"), QStringLiteral("71"), false, true);
        dlgRegistroCliente* d = editor(id);
        DAO_Terceros().Eliminar(id);  // another station deletes it
        clic(d->cmdGrabar);
        QCOMPARE(cajas->textos, QStringList{"Modificacion de informacion fallida"});
        QVERIFY(d->isVisible());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE idTercero = ?"), {id}), 0);
    }

    void eliminar()
    {
        const qint32 libre = tercero(QStringLiteral("CLIENTE DE PASO"), QStringLiteral("61"), false, true);
        const qint32 conCuenta = tercero(QStringLiteral("CLIENTE CON CUENTA"), QStringLiteral("62"), false, true);
        db->exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, Valor, Estado) VALUES (?, 1000, 'Pendiente')"), {conCuenta});

        cajas->respuestas = {QStringLiteral("Sí")};
        clic(editor(conCuenta)->cmdEliminar);
        QCOMPARE(cajas->textos.size(), 2);
        QCOMPARE(cajas->textos[0], QStringLiteral("Desea Eliminar el tercero"));
        QVERIFY(cajas->textos[1].startsWith(QStringLiteral("El tercero no se puede eliminar")));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE idTercero = ?"), {conCuenta}), 1);

        cajas->limpiar();
        cajas->respuestas = {QStringLiteral("Sí")};
        clic(editor(0)->cmdEliminar);  // a new customer: nothing to delete, nothing claimed
        QCOMPARE(cajas->textos, QStringList{"Desea Eliminar el tercero"});

        cajas->limpiar();
        cajas->respuestas = {QStringLiteral("No")};
        clic(editor(libre)->cmdEliminar);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE idTercero = ?"), {libre}), 1);
        cajas->respuestas = {QStringLiteral("Sí")};
        clic(dlgRegistroCliente::instance()->cmdEliminar);
        QCOMPARE(cajas->textos.last(), QStringLiteral("Registro Eliminado"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE idTercero = ?"), {libre}), 0);

        QVERIFY(!DAO_Terceros().MotivoConservar(1).isEmpty());  // the reservations desk
        const qint32 admin = qint32(Cuenta(QStringLiteral("SELECT idTercero FROM PW WHERE IdEmpleado = 101")));
        QVERIFY(!DAO_Terceros().MotivoConservar(admin).isEmpty());  // the administrator's user row
    }
};

TEBRIN_TEST(TestFrmInfoClientes)
#include "tst_FrmInfoClientes.moc"
