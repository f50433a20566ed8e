// The open day's printouts of the daily close: with "Imprimir Cuadre Caja", "Imprimir
// Relacion Facturas" and "Imprimir Ventas Linea" on, the close prints them before it
// moves the day, in that order, with the day's figures; with the settings off, none.

#include <QtTest>

#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/till/CierreDiario.h"
#include "screens/till/FrmEntregaDCaja.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "data/session/DAO_Accesos.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/Sesion.h"
#include "tst_CierreFixtura.h"

using namespace fixtura_cierre;

namespace {
// As day-first text this date reads 11/12/2026. Day and month are both valid as months, so
// swapping them would give another real date, not an error.
const QDate kDia(2026, 12, 11);

void Ajustes(bool valor)
{
    gImprimirCuadreCaja = valor;
    gImprimirRelacionFacturas = valor;
    gImprimirVentasLinea = valor;
}
}  // namespace

// Each test gets its own database and print capture: Qt Test runs init before, and cleanup after,
// each test function and each of its data rows. The tests then add the day, choose the settings,
// run the close or the screen, and count the captured documents.
class TestCierreImpresiones : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        ServiciosCompras::RegistrarServiciosCaja();
        // The user and the settings below are globals shared by the whole test process. They are
        // set afresh here so that values left by another test cannot add documents or change the
        // figures.
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("CAJERO"));
        gLiquidarComisionCierre = false;
        gModoFuncionamiento = 0;
        gImprimirConsolidadoCierre = false;
        gImprimirAnulacionesCierre = false;
        gAgrupacionReporteFacturasMesa = false;
        Preparar(*m_db, kDia);
        // Product codes are numbers in the catalogue the sales-by-line printout reads.
        m_db->exec(QStringLiteral("UPDATE PRODUCTOS SET CodigoAB = substr(CodigoAB, 2) WHERE CodigoAB LIKE 'P%'"));
        m_db->exec(QStringLiteral("UPDATE XX0100 SET Visible = 0"));
        // Capture must start before anything prints. The one printer offered has the same name
        // that gImprimirFacturaEn gets below.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
    }
    // Runs after a failed test too, so the print settings and the capture do not leak into the
    // next one.
    void cleanup()
    {
        Ajustes(false);
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gUsuario = clsUsuario();
        m_db.reset();
    }

    // Qt Test pairs this with the test of the same name, which runs once for each row: a final
    // close and a partial one must print the same three documents.
    void imprimeLoQuePidenLosAjustes_data()
    {
        QTest::addColumn<bool>("parcial");
        QTest::newRow("final") << false;
        QTest::newRow("parcial") << true;
    }
    void imprimeLoQuePidenLosAjustes()
    {
        QFETCH(bool, parcial);
        Dia(*m_db, kDia);
        // Dia writes P1, P2 and P3, while init has already turned the catalogue codes into 1, 2
        // and 3. The sales lines need the same change to keep matching their products.
        m_db->exec(QStringLiteral("UPDATE COMANDAS SET CodigoAB = substr(CodigoAB, 2) WHERE CodigoAB LIKE 'P%'"));
        // Both figures are taken before the close, because the close moves the day and the same
        // queries afterwards could give other amounts.
        const double saldo = DAO_Comandas().saldoActual();
        const double ventas = DAO_Comandas().totalVentas(QString());
        Ajustes(true);

        Interfaz i;
        QVERIFY(EjecutarCierreDiario(parcial, QStringLiteral("Si"), i.ui()));
        QCOMPARE(i.avisos, QStringList());
        const auto docs = ImpresionCruda::DocumentosCapturados();
        // Checked before the documents are indexed: a failed QCOMPARE leaves the test, so docs[2]
        // is never read from a shorter list.
        QCOMPARE(docs.size(), 3);
        const QString cuadre = docs[0].textos().join('\n');
        const QString relacion = docs[1].textos().join('\n');
        const QString lineas = docs[2].textos().join('\n');
        QVERIFY2(cuadre.contains(QStringLiteral("CUADRE DE CAJA")), qPrintable(cuadre));
        QVERIFY2(relacion.contains(QStringLiteral("RELACION DE FACTURAS")), qPrintable(relacion));
        QVERIFY2(lineas.contains(QStringLiteral("VENTAS POR LINEA")), qPrintable(lineas));
        // Printed before the day moved: the day's own figures.
        QVERIFY2(cuadre.contains(QStringLiteral("SALDO ACTUAL") ) &&
                     docs[0].textos().filter(QStringLiteral("SALDO ACTUAL")).first().endsWith(vb::FormatCurrency(saldo, 0)),
                 qPrintable(cuadre));
        QVERIFY2(lineas.contains(QStringLiteral("TOTAL VENTA BRUTA     ") + vb::FormatNumber(ventas, 0)),
                 qPrintable(lineas));
        // Without this, a day with no sales would pass the check above by comparing 0 with 0.
        QVERIFY(ventas > 0);
    }

    // The hand-over screen's "Lista Parciales" prints the same documents of the open day
    // and leaves the day as it is.
    void listaParciales()
    {
        Dia(*m_db, kDia);
        m_db->exec(QStringLiteral("UPDATE COMANDAS SET CodigoAB = substr(CodigoAB, 2) WHERE CodigoAB LIKE 'P%'"));
        m_db->exec(QStringLiteral("INSERT INTO ACCESOS (Acceso) VALUES ('CAJA')"));
        m_db->exec(QStringLiteral("INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion) "
                                  "SELECT 'CAJA', Id FROM FUNCIONES WHERE Funcion = 'Consultar Saldo Caja'"));
        // The new permission counts only once it is loaded into the current user, and that is done
        // before the form is built, since the test expects the button to be shown.
        gUsuario.acceso()->setFunciones(DAO_Accesos().getListaFunciones(QStringLiteral("CAJA")));
        const qint64 filas = Pesos(QStringLiteral("SELECT COUNT(*) FROM COMANDAS"));
        Ajustes(true);
        // With this one setting off, two documents are left and the sales by line move up to
        // second place.
        gImprimirRelacionFacturas = false;
        FrmEntregaDCaja form;
        form.show();
        QVERIFY(!form.cmdParcial->isHidden());
        // The click goes to the inner button of the control. It is delivered synchronously, so the
        // captured documents can be read on the next line.
        QTest::mouseClick(form.cmdParcial->cmdGeneral, Qt::LeftButton);
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QCOMPARE(docs.size(), 2);
        QVERIFY(docs[0].textos().join('\n').contains(QStringLiteral("CUADRE DE CAJA")));
        QVERIFY(docs[1].textos().join('\n').contains(QStringLiteral("VENTAS POR LINEA")));
        // The same row count before and after shows that the printout neither removed nor added
        // order rows.
        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM COMANDAS")), filas);
    }

    void sinAjustesNoImprime()
    {
        Dia(*m_db, kDia);
        m_db->exec(QStringLiteral("UPDATE COMANDAS SET CodigoAB = substr(CodigoAB, 2) WHERE CodigoAB LIKE 'P%'"));
        Interfaz i;
        // The settings are not switched on in this test, so the close must still succeed and leave
        // the capture empty.
        QVERIFY(EjecutarCierreDiario(false, QStringLiteral("Si"), i.ui()));
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 0);
    }
};
TEBRIN_TEST(TestCierreImpresiones)
#include "tst_CierreImpresiones.moc"
