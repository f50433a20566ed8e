// A station that starts on a kitchen-ticket count stored as a text that gives no ticket (the
// "," an older database may hold, an emptied box, "0"): a table's order saved on its order
// screen prints its kitchen ticket once, and the line is marked printed only then.
#include <QTest>
#include <memory>

#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/TipoProducto.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/imprimir.h"
#include "data/session/Sesion.h"
#include "screens/tables/FrmPedido.h"

// Checks how the stored ticket count turns into printed kitchen tickets: ",", an empty text, "0"
// and "-5" must give one, and "2" must give two. Each data row stores its count, loads the
// settings as a starting station does, adds one product to table 5 and saves the order, then reads
// the captured documents and the COMANDAS line. The settings must be stored before they are
// loaded, and the capture must be running before the order is saved. The order screen is one
// instance shared by the rows, so it is reset both before and after each.
class TestComandasSegunCuentaGuardada : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Borrowed from FrmPedido::instance() and not deleted here; the same window serves each data
    // row.
    FrmPedido* f = nullptr;

    // First column of the first row, or an invalid QVariant when there is none. That reads as 0 or
    // as empty text, so a missing line fails the comparison instead of reading past the end.
    QVariant unValor(const QString& sql)
    {
        Recordset rs = db->conn().Consultar(sql);
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        FijarFechaTrabajo(QDate(2026, 3, 5));
        clsUsuario u;
        u.setNombre(QStringLiteral("ANA RUIZ"));
        u.setNick(QStringLiteral("ana"));
        gUsuario = u;
        f = FrmPedido::instance();
        // Shown and sized once; later rows find the window visible and only reset it.
        if (!f->isVisible()) {
            f->resize(1280, 800);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
        }
        f->Reinicio();
    }
    void cleanup()
    {
        // The screen is reset while the test database still exists, which is why db.reset() comes
        // last.
        f->Reinicio();
        ImpresionCruda::TerminarCaptura();
        Printer::Reiniciar();
        ServiciosCarga::impresorasArea = nullptr;
        gImpresorasArea.clear();
        // Emptied so that the check for "Impresora" in the next row proves that loading the
        // settings filled it again.
        gImprimirComanda.clear();
        gUsuario = clsUsuario();
        db.reset();
    }

    void comandaImpresaUnaVez_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<int>("tickets");
        QTest::newRow("coma") << "," << 1;
        QTest::newRow("vacio") << "" << 1;
        QTest::newRow("cero") << "0" << 1;
        QTest::newRow("menos cinco") << "-5" << 1;
        QTest::newRow("dos") << "2" << 2;
    }
    void comandaImpresaUnaVez()
    {
        QFETCH(QString, guardado);
        QFETCH(int, tickets);
        DAO_XX0100 dao;
        dao.setVariable(QStringLiteral("Numero De Comandas"), guardado);
        dao.setVariable(QStringLiteral("Numero Personas Comanda"), QStringLiteral("0"));  // no guests asked
        db->exec("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES ('IMPRIME COCINA', 'COCINA', 'Ninguna')");
        fixtura::producto(*db, QStringLiteral("101"), QStringLiteral("Sopa"), 3500, 1, QStringLiteral("PLATOS"),
                          QStringLiteral("COCINA"));
        // From here on documents are kept in memory, where the test can count them and read their
        // printer and text.
        ImpresionCruda::IniciarCaptura({QStringLiteral("COCINA")}, QStringLiteral("COCINA"));
        Printer::Reiniciar();
        // The station starts: the settings loaded, the area printers through the printing.
        imprimir::RegistrarServicios();
        dao.VariablesEntorno();
        dao.VariablesEntorno2();
        QCOMPARE(gImprimirComanda, QStringLiteral("Impresora"));

        f->Mesa = QStringLiteral("5");
        f->OpcionTopMenu(QStringLiteral("Cargar Productos"));
        // Set again after the menu option so that the order belongs to table 5 whatever that
        // option does to the field.
        f->Mesa = QStringLiteral("5");
        TipoProducto sopa;
        sopa.CodigoAB = QStringLiteral("101");
        sopa.NombreProducto = QStringLiteral("Sopa");
        sopa.PrecioUnidad = 3500;
        sopa.Categoria = QStringLiteral("PLATOS");
        sopa.Negocio = QStringLiteral("COCINA");
        f->AgregarProducto(sopa);
        f->OpcionTopMenu(QStringLiteral("Grabar"));

        QCOMPARE(unValor("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '5' AND Concepto = 'Ventas'").toInt(), 1);
        const auto docs = ImpresionCruda::DocumentosCapturados();
        // The count multiplies documents, not order lines: with "2" there are two tickets but
        // still one row in COMANDAS.
        QCOMPARE(docs.size(), tickets);
        for (const auto& d : docs) {
            QCOMPARE(d.impresora, QStringLiteral("COCINA"));
            // The product was added as "Sopa"; the ticket must carry the name in capitals.
            QVERIFY(d.textos().join('\n').contains(QStringLiteral("SOPA")));
        }
        // A single space in ImprM is the printed mark expected once the ticket has gone out.
        QCOMPARE(unValor("SELECT ImprM FROM COMANDAS WHERE IdMesa = '5' AND Concepto = 'Ventas'").toString(),
                 QStringLiteral(" "));
    }
};

TEBRIN_TEST(TestComandasSegunCuentaGuardada)
#include "tst_ComandasSegunCuentaGuardada.moc"
