// The accounting screen: statements shown for the month and year chosen, the refusal of a
// bad year, the monthly close's bar; the journal preview of the four documents (accounts,
// amounts, messages); the registry panel (date keys, searches, loads that set every box,
// saves with their outbox row, and the saves that must store nothing).

#include "CajasTactiles.h"
#include "DialogoModal.h"
#include "FixturaContable.h"
#include "ListaEntera.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/accounting/FrmRMes.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ControlPanelXP.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/dglMsgBox.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace fixtura_contable;

namespace {

// The expected values below hang on this date: the month box opens on Abril, the trial balance is
// dated 15/04/2026 and the close writes openings up to 1 May.
const QDate kHoy(2026, 4, 15);

// Collects the messages shown while it is in scope, each as "title|text". The handler captures
// this object's address, so it must stay where it was built; the destructor puts back the tests'
// common handler, not whichever one was set before.
struct Mensajes {
    QStringList lista;
    Mensajes()
    {
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString& titulo) { lista << titulo + QLatin1Char('|') + texto; });
    }
    ~Mensajes() { Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba()); }
};

// Gives the grid's data rows, each as its first cells joined with "|". Row 0 holds the headings
// and is skipped, so a grid without data gives an empty list. The fixture's Filas for row sets has
// the same name; the argument's type picks between them.
QStringList Filas(FlexGridReport* g, int columnas)
{
    QStringList filas;
    for (int r = 1; r < g->rows(); ++r) {
        QStringList celdas;
        for (int c = 0; c < columnas; ++c) celdas << g->TextMatrix(r, c);
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}

// Shows the shared screen and calls Form_Activate directly, so the activation work is done by the
// time it returns, whether or not the window system has made the window active.
FrmRMes* Abrir()
{
    FrmRMes* f = FrmRMes::instance();
    f->show();
    QApplication::setActiveWindow(f);
    f->Form_Activate();
    return f;
}

// Inserts a party with its three classifications undefined and returns its id, read back as the
// highest one; that holds as long as ids grow and nothing else inserts in between.
qint32 Tercero(TestDb& db, const QString& nombre, const QString& documento, bool proveedor = false)
{
    db.exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, proveedor, Persona, TipoDocumento, regimen) "
                           "VALUES (?, ?, ?, 'No Definido', 'No Definido', 'No Definido')"),
            {documento, nombre, proveedor ? 1 : 0});
    return qint32(Cuenta(QStringLiteral("SELECT MAX(idTercero) FROM TERCEROS")));
}

}  // namespace

// Each test gets its own database and its own screen: init builds the first, Abrir the second, and
// cleanup discards both.
class TestPantallaContable : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
        // The messages carry this name as their title, hence the "LA CASA|" in the expected texts.
        gNombreEstablecimiento = QStringLiteral("LA CASA");
    }
    void cleanup()
    {
        // The screen goes first, so that it is never alive with its database already gone.
        delete FrmRMes::instance();
        m_db.reset();
    }

    void estadosDelMesElegido()
    {
        Linea(*m_db, QDate(2026, 3, 10), QStringLiteral("110505001"), 1000, 0);
        Linea(*m_db, QDate(2026, 3, 10), QStringLiteral("414015001"), 0, 1000);
        FrmRMes* f = Abrir();
        // The cut-off date is the last day of the month before the work date, while the month and
        // year boxes open on the work date's own month.
        QCOMPARE(f->mFechaCorte, QDate(2026, 3, 31));
        QCOMPARE(f->cboMes->currentText(), QStringLiteral("Abril"));
        QCOMPARE(f->txtAnio->Text(), QStringLiteral("2026"));
        // The index counts from 0, so 2 is March, the month of the two rows above.
        f->cboMes->setCurrentIndex(2);
        emit f->cmdBalancePrueba->Click();
        // The title carries the work date even though March is the month chosen.
        QCOMPARE(f->lblTituloConsulta->text(), QStringLiteral("Balance de prueba al 15/04/2026"));
        QCOMPARE(f->msgPrincipal->TextMatrix(1, 0), QStringLiteral("1"));
        // The total is the last row, and its position depends on how many accounts are listed.
        // Amounts are shown with a point for thousands: 1000 reads "1.000".
        QCOMPARE(f->msgPrincipal->TextMatrix(f->msgPrincipal->rows() - 1, 1), QStringLiteral("TOTAL"));
        QCOMPARE(f->msgPrincipal->TextMatrix(f->msgPrincipal->rows() - 1, 3), QStringLiteral("1.000"));
        emit f->cmdPyG->Click();
        // The statement of results shows the 1000 credited to the income account as a negative
        // total.
        QCOMPARE(f->msgPrincipal->TextMatrix(f->msgPrincipal->rows() - 1, 2), QStringLiteral("-1.000"));
        QVERIFY(f->Label2->text().endsWith(QStringLiteral("Estado de Resultados mes a mes de Contabilidad 31/03/2026")));
        const int filas = f->msgPrincipal->rows();

        // A year that is not a number: told, and the grid keeps the statement.
        {
            // The inner block ends the capture, so the statements asked for later are again heard
            // by the common handler.
            Mensajes m;
            f->txtAnio->setText(QStringLiteral("20x6"));
            emit f->cmdBalanceGeneral->Click();
            QCOMPARE(m.lista, QStringList{QStringLiteral("LA CASA|Año no valido")});
        }
        QCOMPARE(f->msgPrincipal->rows(), filas);
        // Month text typed into the box: month 0, only the total row.
        f->txtAnio->setText(QStringLiteral("2026"));
        f->cboMes->setEditText(QStringLiteral("Marzito"));
        emit f->cmdBalancePrueba->Click();
        // The count includes the heading row, so 2 means the total row alone.
        QCOMPARE(f->msgPrincipal->rows(), 2);
        QCOMPARE(f->msgPrincipal->TextMatrix(1, 1), QStringLiteral("TOTAL"));
        QCOMPARE(f->msgPrincipal->TextMatrix(1, 2), QStringLiteral("0"));
    }

    void cierreMensualLlevaLaBarraHastaElMes()
    {
        Linea(*m_db, QDate(2026, 2, 10), QStringLiteral("110505001"), 40, 0);
        FrmRMes* f = Abrir();
        // The answer to the message box has to be arranged before the menu is triggered: a modal
        // box holds the call until it is closed, and with nobody to close it the test would hang.
        AlAbrirModal<dglMsgBox>([](dglMsgBox* d) { d->close(); });
        f->mnuCierreMensual->trigger();
        QCOMPARE(f->ProgressBar1->maximum(), 5);
        // The bar stops at 4, the number of the work date's month, one short of its maximum.
        QCOMPARE(f->ProgressBar1->value(), 4);
        QVERIFY(!f->cpxCierre->isVisible());
        QVERIFY(f->mnuCierreMensual->isEnabled());
        QVERIFY(!f->CierreEnCurso());
        // The 40 of February is carried into three openings: 1 March, 1 April and 1 May. The
        // filter looks for a substring, so a balance such as 400 would be counted too; keep that
        // in mind when changing the amount.
        QCOMPARE(Aperturas().filter(QStringLiteral("110505001 40")).size(), 3);  // 1 March to 1 May
    }
};

// The ledger of a sale 12 (two products, two taxes, three payments), a supplier's purchase
// 12 with taxes numbered 1 and 2 paid on credit, two settled supplier invoices and a
// settled credit sale.
class TestVistaPreviaDocumentos : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // The supplier's id, set anew by init. CONGEN stores it as text in Tercero and CXPG as a
    // number in IdEmpleado.
    qint32 m_proveedor = 0;

    // Adds one row of sale 12. The value includes the tax, and the base is what remains: 2500 with
    // 400 of tax gives 2100. Payments are passed as negative values with no tax name and a tax of
    // 0.
    void Venta(const QString& concepto, const QString& producto, double valor, const QString& impx, double impVr,
               const QString& detalle = {})
    {
        m_db->exec(QStringLiteral("INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, fecha, estado, idfactura, "
                                  "concepto, Impx, ImpVr, BImp, Detalle) VALUES ('5', ?, 1, ?, ?, 'Cancelado', '12', ?, ?, ?, ?, ?)"),
                   {producto, valor, QDate(2026, 4, 10), concepto, impx, impVr, valor - impVr, detalle});
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
        gNombreEstablecimiento = QStringLiteral("LA CASA");
        // The products add up to 3500, the same as the three payments below, so the previewed
        // entry balances.
        Venta(QStringLiteral("Ventas"), QStringLiteral("BANDEJA"), 2500, QStringLiteral("IVA"), 400);
        Venta(QStringLiteral("Ventas"), QStringLiteral("JUGO"), 1000, QStringLiteral("INC"), 80);
        // The spelling of the payment type is what this and the next two rows test: only
        // "Efectivo", with its capital, reaches the cash account 110505001. The other two end up
        // on 111005001.
        Venta(QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"), -1500, {}, 0, QStringLiteral("efectivo"));
        Venta(QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"), -1000, {}, 0, QStringLiteral("Crédito"));
        Venta(QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"), -1000, {}, 0, QStringLiteral("Efectivo"));

        m_proveedor = Tercero(*m_db, QStringLiteral("PROVEEDOR UNO"), QStringLiteral("900"), true);
        // The digit that ends each name decides the account of the tax: 1 gives 240801001 and 2
        // gives 240801002.
        m_db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Impuesto Compra Prueba 1', 'IVA COMPRA'), "
                                  "('Impuesto Compra Prueba 2', 'IMPO COMPRA')"));
        // This purchase has the same number as the sale, 12, so the preview must tell them apart
        // by something other than the number. Each line is worth 1000 before tax, and the total
        // owed is 1190 + 1080 = 2270.
        for (const auto& [producto, valor, impVr, impx] :
             {std::tuple{"HARINA", 1190.0, 190.0, "IVA COMPRA"}, std::tuple{"AZUCAR", 1080.0, 80.0, "IMPO COMPRA"}})
            m_db->exec(QStringLiteral("INSERT INTO CONGEN (NombreProducto, cantidad, Valor, fecha, Especie, estado, idfactura, "
                                      "concepto, Impx, ImpVr, Tercero) VALUES (?, 1, ?, ?, 'Crédito', 'Cancelado', '12', "
                                      "'Compras y Gastos', ?, ?, ?)"),
                       {QString::fromLatin1(producto), valor, QDate(2026, 4, 10), QString::fromLatin1(impx), impVr,
                        QString::number(m_proveedor)});
        // One invoice is stored as a negative value and the other as a positive one; the preview
        // is expected to show both as positive amounts.
        for (const auto& [factura, valor, especie] :
             {std::tuple{"77", -7300.0, "Efectivo"}, std::tuple{"78", 500.0, "Tarjeta"}})
            m_db->exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, Valor, Fecha, Nombre, Estado, IdFactura, Concepto, FechaPago, "
                                      "Especie) VALUES (?, ?, ?, 'PROVEEDOR UNO', 'Cancelado', ?, 'Compras y Gastos', ?, ?)"),
                       {m_proveedor, valor, QDate(2026, 4, 1), QString::fromLatin1(factura), QDate(2026, 4, 8),
                        QString::fromLatin1(especie)});
        // The settled credit sale that the receipt rows look up by its number, 30.
        m_db->exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, Valor, Fecha, Nombre, Estado, IdFactura, Concepto, FechaPago, "
                                  "Especie) VALUES (3, 4500, ?, 'CLIENTE X', 'Cancelado', '30', 'Consumo Factura N°30', ?, 'Tarjeta')"),
                   {QDate(2026, 4, 2), QDate(2026, 4, 9)});
    }
    void cleanup()
    {
        delete FrmRMes::instance();
        m_db.reset();
    }

    // The mode is the position in the test's menu array: 0 sale, 1 purchase, 2 payment to a
    // supplier, 3 cash receipt. Expected rows read "account|name|debit|credit", and in each
    // document found the debits equal the credits; in the sale both sides come to 3500.
    void lineasDelDocumento_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("conProveedor");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QStringList>("mensajes");
        // The line less its tax; every sale tax on one account; "efectivo" and "Crédito"
        // match neither cash nor credit.
        QTest::newRow("venta") << 0 << false << "0012"
                               << QStringList{"414015001|BANDEJA|0|2.100", "414015001|JUGO|0|920",
                                              "240801001|INC|0|80",        "240801001|IVA|0|400",
                                              "111005001| ventas efectivo|1.500|0",
                                              "111005001| ventas Crédito|1.000|0",
                                              "110505001| ventas Efectivo|1.000|0"}
                               << QStringList{};
        // A sale number that is not numeric gives neither rows nor a message, unlike a numeric one
        // that is not found.
        QTest::newRow("venta no numerica") << 0 << false << "12a" << QStringList{} << QStringList{};
        // 4294967308 is 2^32 + 12. Cut to 32 bits it would become 12 and bring up the sale, so
        // this row shows that the number is not truncated.
        QTest::newRow("venta de mas de 32 bits")
            << 0 << false << "4294967308" << QStringList{} << QStringList{"LA CASA|No se encontro la factura"};
        // Purchase taxes by their number; "Crédito" goes to the supplier's account.
        QTest::newRow("compra") << 1 << true << "12"
                                << QStringList{"140505001|HARINA|1.000|0", "140505001|AZUCAR|1.000|0",
                                               "240801002|IMPO COMPRA|80|0", "240801001|IVA COMPRA|190|0",
                                               "220101001|Crédito|0|2.270"}
                                << QStringList{};
        // The sale above is found with "0012", but a purchase is not: its number has to match with
        // no leading zeros added.
        QTest::newRow("compra con ceros") << 1 << true << "0012" << QStringList{}
                                          << QStringList{"LA CASA|No se encontro la factura"};
        // Supplier and number are both lacking here, and only the supplier is asked for, so that
        // check comes first.
        QTest::newRow("compra sin proveedor")
            << 1 << false << "" << QStringList{} << QStringList{"LA CASA|Debe seleccionar un proveedor"};
        QTest::newRow("compra sin numero")
            << 1 << true << "" << QStringList{} << QStringList{"LA CASA|Debe escribir un numero de factura"};
        // Paid in cash, the credit goes to the cash account; the card payment in the next row goes
        // to the bank account instead.
        QTest::newRow("egreso en efectivo") << 2 << true << "77"
                                            << QStringList{"220101001|PROVEEDOR UNO|7.300|0",
                                                           "110505001|Caja Principal|0|7.300"}
                                            << QStringList{};
        QTest::newRow("egreso con tarjeta") << 2 << true << "78"
                                            << QStringList{"220101001|PROVEEDOR UNO|500|0", "111005001|Bancos|0|500"}
                                            << QStringList{};
        QTest::newRow("egreso inexistente") << 2 << true << "79" << QStringList{}
                                            << QStringList{"LA CASA|No se encontro la factura"};
        // A receipt mirrors the supplier's payment: the bank is debited and the party's account
        // credited.
        QTest::newRow("recibo") << 3 << false << "30"
                                << QStringList{"220101001|CLIENTE X|0|4.500", "111005001|Bancos|4.500|0"} << QStringList{};
        QTest::newRow("recibo inexistente") << 3 << false << "31" << QStringList{}
                                            << QStringList{"LA CASA|No se encontro el comprobante"};
        // This number does not fit in 32 bits either, and must end in the ordinary message for a
        // receipt not found.
        QTest::newRow("recibo de mas de 32 bits") << 3 << false << "99999999999" << QStringList{}
                                                  << QStringList{"LA CASA|No se encontro el comprobante"};
    }
    void lineasDelDocumento()
    {
        QFETCH(int, modo);
        QFETCH(bool, conProveedor);
        QFETCH(QString, numero);
        QFETCH(QStringList, filas);
        QFETCH(QStringList, mensajes);
        FrmRMes* f = Abrir();
        // The order of this array has to follow the values of ModoConsulta, because the same
        // number picks the entry and is compared with the mode it sets.
        QAction* menu[4] = {f->mnuFacturaVenta, f->mnuFacturaCompra, f->mnuComprobanteEgreso, f->mnuReciboCaja};
        menu[modo]->trigger();
        QCOMPARE(f->ModoConsulta, modo);
        QVERIFY(f->cxpFactura->isVisible());
        // Only purchases and payments to suppliers need a supplier, so the box is shown in those
        // two modes alone.
        QCOMPARE(f->txtProveedorCompra->isVisibleTo(f), modo == 1 || modo == 2);
        // Emitting the signal stands for picking a row of the search list. The first field is the
        // supplier's id and the third is the name the box must then show.
        if (conProveedor) emit f->txtProveedorCompra->SelectOption({QString::number(m_proveedor), "900", "PROVEEDOR UNO", "PROVEEDOR"});
        if (conProveedor) QCOMPARE(f->txtProveedorCompra->Text(), QStringLiteral("PROVEEDOR UNO"));
        f->txtNumeroFactura->setText(numero);
        // The capture starts just before the search, so the list holds only what the search itself
        // says.
        Mensajes m;
        emit f->cmdBuscarFactura->Click();
        QCOMPARE(m.lista, mensajes);
        QCOMPARE(f->fgrConsultaFactura->TextMatrix(0, 0), QStringLiteral("Codigo"));
        // For a refused search the expected list is empty, which also proves that the grid has no
        // rows left under its headings.
        QCOMPARE(Filas(f->fgrConsultaFactura, 4), filas);
    }

    // The document panel's boxes are typed in by a finger, its grid below them; the
    // supplier's list shows a ten-digit document and a long name whole.
    void panelDocumentoTactil()
    {
        Tercero(*m_db, QStringLiteral("MARIA FERNANDA RODRIGUEZ DE LA TORRE"), QStringLiteral("1020304050"), true);
        FrmRMes* f = Abrir();
        f->mnuFacturaCompra->trigger();
        // The checks read positions and sizes, so they wait until the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // The faults are gathered in a list and checked once at the end, so one run reports them
        // all.
        QStringList faltas = tebrin_test::CajasNoTactiles(f->cxpFactura);
        // A rectangle's bottom() is its last row of pixels, still inside it; a box whose bottom
        // equals the grid's top already covers one pixel of the grid, hence >=.
        for (QWidget* caja : {static_cast<QWidget*>(f->txtNumeroFactura), static_cast<QWidget*>(f->txtProveedorCompra)})
            if (caja->geometry().bottom() >= f->fgrConsultaFactura->y())
                faltas << QStringLiteral("%1 sobre la tabla").arg(caja->metaObject()->className());
        if (!f->cxpFactura->rect().contains(f->fgrConsultaFactura->geometry()))
            faltas << QStringLiteral("la tabla sale del panel");
        faltas << tebrin_test::ListaCortada(f->txtProveedorCompra, QStringLiteral("1020"), QStringLiteral("1020304050"));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // Each document entry forgets the supplier chosen before.
    void cadaEntradaOlvidaElProveedor()
    {
        FrmRMes* f = Abrir();
        f->mnuFacturaCompra->trigger();
        // The supplier is chosen and then the same menu entry is triggered again. The number typed
        // afterwards is that of a real purchase, so the supplier is the only thing the search can
        // lack.
        f->ElegirProveedor(m_proveedor);
        f->mnuFacturaCompra->trigger();
        f->txtNumeroFactura->setText(QStringLiteral("12"));
        Mensajes m;
        emit f->cmdBuscarFactura->Click();
        QCOMPARE(m.lista, QStringList{QStringLiteral("LA CASA|Debe seleccionar un proveedor")});
        // Only the heading row is left.
        QCOMPARE(f->fgrConsultaFactura->rows(), 1);
    }
};

// These tests work the registry panel mostly through real key presses and clicks, then read the
// tables to see what was stored.
class TestRegistroTercero : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // Key presses and focus changes depend on the window being active. If it does not become so
    // there is only a warning, which explains any focus check that fails afterwards.
    FrmRMes* AbrirConFoco()
    {
        FrmRMes* f = Abrir();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f)) qWarning("the screen did not become active");
        return f;
    }
    // Types key by key, as a user would, so that the box's handling of keys and its search run. It
    // does not empty the box first; a caller that wants a new search clears it.
    static void Escribir(QLineEdit* caja, const QString& texto)
    {
        caja->setFocus();
        QTest::keyClicks(caja, texto);
    }
    // Counts every outbox row of every table, so callers compare it with a count taken before the
    // save instead of with a fixed number.
    static qint64 Salidas()
    {
        return Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"));
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
        gNombreEstablecimiento = QStringLiteral("LA CASA");
    }
    void cleanup()
    {
        delete FrmRMes::instance();
        m_db.reset();
    }

    // The registry's boxes are typed in by a finger, none under another control nor under
    // a group of options, and the registry lies whole in the scrolled area.
    void cajasTactiles()
    {
        FrmRMes* f = Abrir();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QStringList faltas = tebrin_test::CajasNoTactiles(f->FrmTercero);
        // Only direct children of the panel are compared, since the geometry of siblings is given
        // in the same coordinates. Labels and hidden controls are left out; an overlap with them
        // is not a fault here.
        for (QLineEdit* caja : f->Txt1)
            for (QWidget* otro : f->FrmTercero->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (otro != caja && !qobject_cast<QLabel*>(otro) && otro->isVisible() &&
                    otro->geometry().intersects(caja->geometry()))
                    faltas << QStringLiteral("%1 (%2,%3 %4x%5) bajo %6 (%7,%8 %9x%10)")
                                  .arg(caja->objectName()).arg(caja->x()).arg(caja->y()).arg(caja->width())
                                  .arg(caja->height()).arg(otro->metaObject()->className()).arg(otro->x()).arg(otro->y())
                                  .arg(otro->width()).arg(otro->height());
        // Here too the bottom is the last pixel row, so it must be less than the height of the
        // area: in an area 500 high the last usable row is 499.
        if (f->FrmTercero->geometry().bottom() >= f->lienzo->height())
            faltas << QStringLiteral("el registro sale del area por abajo");
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    void teclasDeFecha_data()
    {
        QTest::addColumn<QList<int>>("teclas");
        QTest::addColumn<QString>("texto");
        // Marks the keypad's divide key, which needs a key code and a modifier and so cannot be
        // listed as a character.
        const int divide = -1;
        // The slashes are put in by the box: six digits give 15/03/80.
        QTest::newRow("digitos") << QList<int>{'1', '5', '0', '3', '8', '0'} << "15/03/80";
        // A slash after a single digit completes it with a zero, so 5, divide, 3, divide, 80
        // becomes 05/03/80.
        QTest::newRow("tecla dividir") << QList<int>{'5', divide, '3', divide, '8', '0'} << "05/03/80";
        QTest::newRow("un digito sobre la plantilla") << QList<int>{'1'} << "1";
    }
    void teclasDeFecha()
    {
        QFETCH(QList<int>, teclas);
        QFETCH(QString, texto);
        FrmRMes* f = AbrirConFoco();
        QLineEdit* caja = f->Txt1[10];
        caja->setFocus();
        // On getting the focus the empty box shows its template with the cursor at the start. The
        // first digit must replace the whole template, which the one-digit row checks.
        QCOMPARE(caja->text(), QStringLiteral("dd/mm/aa"));
        QCOMPARE(caja->cursorPosition(), 0);
        for (int t : teclas) {
            if (t < 0)
                QTest::keyClick(caja, Qt::Key_Slash, Qt::KeypadModifier);
            else
                QTest::keyClick(caja, char(t));
        }
        QCOMPARE(caja->text(), texto);
        // Leaving an empty date box writes "No Definido"; entering it empties it again.
        caja->clear();
        // Moving to another box is what makes the first one lose the focus and write its text.
        f->Txt1[11]->setFocus();
        QCOMPARE(caja->text(), QStringLiteral("No Definido"));
        caja->setFocus();
        QCOMPARE(caja->text(), QString());
    }

    // The results are touched: finger-high rows, a long name and a ten-digit document read
    // whole, and a touch on the row loads that party.
    void resultadosEnteros()
    {
        Tercero(*m_db, tebrin_test::kNombreLargo, tebrin_test::kDocumentoLargo);
        FrmRMes* f = AbrirConFoco();
        // The search is typed in lower case and with a word from the name, and still has to find
        // the party.
        Escribir(f->Txt1[0], QStringLiteral("fernanda"));
        QTableWidget* t = f->FlexTercero;
        QCOMPARE(t->rowCount(), 1);
        QVERIFY(t->isVisible());
        QStringList faltas;
        if (t->rowHeight(0) < ui::kLadoTactil)
            faltas << QStringLiteral("fila de %1 px").arg(t->rowHeight(0));
        for (int c = 0; c < t->columnCount(); ++c) {
            const QString texto = t->item(0, c)->text();
            const int ancho = t->columnWidth(c) - 6;  // the cell's own margins
            // Asks how much room the text needs when wrapped to the column's width; the height of
            // 10000 leaves it free to grow downwards.
            const QRect necesita = t->fontMetrics().boundingRect(QRect(0, 0, ancho, 10000),
                                                                 Qt::TextWordWrap, texto);
            // A needed width above the column's means a single word that cannot be wrapped. The
            // other two conditions catch text taller than its row and a column that ends beyond
            // the visible part of the table.
            if (necesita.width() > ancho || necesita.height() > t->rowHeight(0) - 2 ||
                t->columnViewportPosition(c) + t->columnWidth(c) > t->viewport()->width())
                faltas << QStringLiteral("\"%1\" necesita %2x%3 px, su celda tiene %4x%5")
                              .arg(texto).arg(necesita.width()).arg(necesita.height())
                              .arg(t->columnWidth(c)).arg(t->rowHeight(0));
        }
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        // visualRect answers in the viewport's coordinates, so the click is sent to the viewport
        // and not to the table itself.
        const QRect celda = t->visualRect(t->model()->index(0, 0));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, celda.center());
        QCOMPARE(f->Txt1[0]->text(), tebrin_test::kNombreLargo);
        QCOMPARE(f->Txt1[1]->text(), tebrin_test::kDocumentoLargo);
    }

    void busquedas()
    {
        // Thirty parties match "persona", but the list stops at 25 rows.
        for (int i = 0; i < 30; ++i) Tercero(*m_db, QStringLiteral("PERSONA %1").arg(i), QStringLiteral("D%1").arg(i));
        // The two names differ only in the character after "100". Were "%" a wildcard, the search
        // for "0%" below would also bring "1000 NATURAL".
        Tercero(*m_db, QStringLiteral("100% NATURAL"), QStringLiteral("777"));
        Tercero(*m_db, QStringLiteral("1000 NATURAL"), QStringLiteral("778"));
        FrmRMes* f = AbrirConFoco();
        QVERIFY(!f->FlexTercero->isVisible());
        Escribir(f->Txt1[0], QStringLiteral("persona"));
        // What is typed is turned into capitals in the box.
        QCOMPARE(f->Txt1[0]->text(), QStringLiteral("PERSONA"));
        QCOMPARE(f->FlexTercero->rowCount(), 25);
        QVERIFY(f->FlexTercero->isVisible());
        QCOMPARE(f->FlexTercero->item(0, 1)->text(), QStringLiteral("D0"));
        // Pattern characters match themselves.
        f->Txt1[0]->clear();
        Escribir(f->Txt1[0], QStringLiteral("0%"));
        QCOMPARE(f->FlexTercero->rowCount(), 1);
        QCOMPARE(f->FlexTercero->item(0, 0)->text(), QStringLiteral("100% NATURAL"));
        // The city "x" lists no municipality and still shows the grid.
        Escribir(f->Txt1[4], QStringLiteral("x"));
        // Cities are listed in the same grid as the parties, but with a single column.
        QCOMPARE(f->FlexTercero->columnCount(), 1);
        QCOMPARE(f->FlexTercero->rowCount(), 0);
        QVERIFY(f->FlexTercero->isVisible());
        // A click after the city box fills the city with the name clicked.
        f->Txt1[4]->clear();
        Escribir(f->Txt1[4], QStringLiteral("a"));
        QVERIFY(f->FlexTercero->rowCount() > 0);
        const QString municipio = f->FlexTercero->item(0, 0)->text();
        // The same click handler serves both lists; typing in the city box just before is what
        // makes it fill the city and not load a party.
        f->FlexTercero_Click(0, 0);
        QCOMPARE(f->Txt1[4]->text(), municipio);
    }

    // A load sets every box from the row: what the party lacks is unchecked or cleared.
    void cargaQuitaLoQueElTerceroNoTiene()
    {
        // The row leaves out the roles and the entry date and has a NULL mail, so the load meets
        // each kind of absence.
        m_db->exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Persona, TipoDocumento, regimen, TipoSangre, "
                                  "FNacimiento, Mail) VALUES ('55', 'SIN ROLES', 'No Definido', 'Cedula', 'Comun', 'O+', ?, NULL)"),
                   {QDate(1980, 3, 15)});
        FrmRMes* f = AbrirConFoco();
        // Everything is checked beforehand; otherwise a load that forgot to uncheck a box would
        // pass unnoticed.
        for (QCheckBox* c : {f->Chk1, f->Chk2, f->Chk3, f->Chk4, f->Chk5, f->Check4, f->Check5, f->Check6}) c->setChecked(true);
        f->Option2[0]->setChecked(true);
        Escribir(f->Txt1[0], QStringLiteral("SIN"));
        QCOMPARE(f->FlexTercero->rowCount(), 1);
        f->FlexTercero_Click(0, 0);
        for (QCheckBox* c : {f->Chk1, f->Chk2, f->Chk3, f->Chk4, f->Chk5, f->Check4, f->Check5, f->Check6})
            QVERIFY2(!c->isChecked(), qPrintable(c->text()));
        // An undefined kind of person leaves both options unselected, even the one chosen before
        // the load.
        QVERIFY(!f->Option2[0]->isChecked() && !f->Option2[1]->isChecked());
        // "Cedula" and "Comun" are each the first option of their group.
        QVERIFY(f->Option1[0]->isChecked());
        QVERIFY(f->Option3[0]->isChecked());
        QCOMPARE(f->Txt1[8]->text(), QStringLiteral("O+"));
        // Dates are shown with a two-digit year, the same form in which they are typed.
        QCOMPARE(f->Txt1[9]->text(), QStringLiteral("15/03/80"));
        QCOMPARE(f->Txt1[7]->text(), QString());  // NULL mail
        QCOMPARE(f->Txt1[10]->text(), QString());  // NULL entry date
        // A loaded party's name cannot be edited, and the mode tells the next save to change that
        // row instead of adding one.
        QVERIFY(!f->Txt1[0]->isEnabled());
        QCOMPARE(f->ModoTercero, QStringLiteral("Edicion"));
    }

    void grabarNuevoConSuSalida()
    {
        FrmRMes* f = AbrirConFoco();
        const qint64 salidas = Salidas();
        Escribir(f->Txt1[0], QStringLiteral("nuevo tercero"));
        Escribir(f->Txt1[1], QStringLiteral("123"));
        f->Chk1->setChecked(true);
        f->Option2[0]->setChecked(true);
        // The focus comes first so that the box sets up its template; the six digits then become
        // 15/03/80, stored as 1980-03-15.
        f->Txt1[10]->setFocus();
        QTest::keyClicks(f->Txt1[10], QStringLiteral("150380"));
        f->Cmd[0]->click();
        const qint32 id = qint32(Cuenta(QStringLiteral("SELECT idTercero FROM TERCEROS WHERE Nombre = 'NUEVO TERCERO'")));
        QVERIFY(id > 1);
        QCOMPARE(Uno(QStringLiteral("SELECT IdDocumento FROM TERCEROS WHERE idTercero = ?"), {id}).toString(), QStringLiteral("123"));
        QCOMPARE(Uno(QStringLiteral("SELECT FIngreso FROM TERCEROS WHERE idTercero = ?"), {id}).toString().left(10),
                 QStringLiteral("1980-03-15"));
        // The birth date was never typed, and the save stores this date for it.
        QCOMPARE(Uno(QStringLiteral("SELECT FNacimiento FROM TERCEROS WHERE idTercero = ?"), {id}).toString().left(10),
                 QStringLiteral("2001-01-01"));
        QCOMPARE(Uno(QStringLiteral("SELECT TipoSangre FROM TERCEROS WHERE idTercero = ?"), {id}).toString(), QStringLiteral("??"));
        QVERIFY(Uno(QStringLiteral("SELECT Sangre FROM TERCEROS WHERE idTercero = ?"), {id}).isNull());
        QCOMPARE(Uno(QStringLiteral("SELECT Persona FROM TERCEROS WHERE idTercero = ?"), {id}).toString(), QStringLiteral("Natural"));
        // An empty representative is stored as "No Definido", not as an empty text.
        QCOMPARE(Uno(QStringLiteral("SELECT representante FROM TERCEROS WHERE idTercero = ?"), {id}).toString(),
                 QStringLiteral("No Definido"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT proveedor FROM TERCEROS WHERE idTercero = ?"), {id}), 1);
        QCOMPARE(Salidas(), salidas + 1);
        // The panel is cleared for the next new entry.
        QCOMPARE(f->Txt1[0]->text(), QString());
        // Clearing the panel selects the second kind of person, although the entry just saved used
        // the first.
        QVERIFY(f->Option2[1]->isChecked());
        QVERIFY(!f->Chk1->isChecked());
        QVERIFY(f->ModoTercero.isEmpty());

        // Loaded and saved again: the same row changes, name and document stay, and the
        // supplier's CREE rate (Sangre) stays as purchases set it.
        m_db->exec(QStringLiteral("UPDATE TERCEROS SET Sangre = 0.04 WHERE idTercero = ?"), {id});
        Escribir(f->Txt1[0], QStringLiteral("NUEVO"));
        f->FlexTercero_Click(0, 0);
        QCOMPARE(f->Txt1[8]->text(), QStringLiteral("??"));
        f->Txt1[2]->setText(QStringLiteral("ANA"));
        f->Txt1[8]->setText(QStringLiteral("AB-"));
        f->Cmd[0]->click();
        QCOMPARE(Uno(QStringLiteral("SELECT TipoSangre FROM TERCEROS WHERE idTercero = ?"), {id}).toString(), QStringLiteral("AB-"));
        QCOMPARE(Uno(QStringLiteral("SELECT Sangre FROM TERCEROS WHERE idTercero = ?"), {id}).toDouble(), 0.04);
        // Still a single row with this name: the second save updated it and did not insert
        // another.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE Nombre = 'NUEVO TERCERO'")), 1);
        QCOMPARE(Uno(QStringLiteral("SELECT representante FROM TERCEROS WHERE idTercero = ?"), {id}).toString(),
                 QStringLiteral("ANA"));
        // Each save adds exactly one outbox row, for a new party and for a changed one alike.
        QCOMPARE(Salidas(), salidas + 2);
    }

    // The first column selects the preparation in the test below. The texts are compared exactly,
    // so the space that ends two of the messages counts.
    void grabacionesQueNoGuardanNada_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sucursales sin ciudad")
            << "sya" << "LA CASA|Si el tercero Tiene Sucursales y Agencias se requiere la Ciudad ";
        QTest::newRow("sin documento") << "documento" << "LA CASA|Los Campos de Nombre y Documento son indispensables ";
        QTest::newRow("fecha que no es fecha") << "fecha" << "LA CASA|La fecha no es valida";
        QTest::newRow("tercero borrado") << "borrado" << "LA CASA|No se encontro el tercero";
    }
    // Each refused save keeps what was typed, to be mended and saved again.
    void grabacionesQueNoGuardanNada()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        Tercero(*m_db, QStringLiteral("EXISTENTE"), QStringLiteral("42"));
        FrmRMes* f = AbrirConFoco();
        // The party is loaded into the panel and then deleted underneath it, so the save finds no
        // row to change.
        if (caso == QLatin1String("borrado")) {
            Escribir(f->Txt1[0], QStringLiteral("EXIST"));
            f->FlexTercero_Click(0, 0);
            m_db->exec(QStringLiteral("DELETE FROM TERCEROS WHERE Nombre = 'EXISTENTE'"));
        } else {
            Escribir(f->Txt1[0], QStringLiteral("OTRO"));
            // Only the "documento" case leaves the document empty; the others need it filled so
            // that they reach their own refusal.
            if (caso != QLatin1String("documento")) Escribir(f->Txt1[1], QStringLiteral("9"));
        }
        if (caso == QLatin1String("sya")) {
            // Branches are marked and an address is typed, but the city stays empty, which is what
            // the save must object to.
            f->Check6->setChecked(true);
            Escribir(f->Txt1[3], QStringLiteral("CALLE 5"));
        }
        // The text is set directly, without the key handling of date boxes, so an impossible date
        // reaches the save.
        if (caso == QLatin1String("fecha")) f->Txt1[11]->setText(QStringLiteral("99/99/99"));
        // Both counts are taken after the preparation, so the deletion in the "borrado" case is
        // not mistaken for an effect of the save.
        const qint64 terceros = Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS"));
        const qint64 salidas = Salidas();
        Mensajes m;
        f->Cmd[0]->click();
        QCOMPARE(m.lista, QStringList{mensaje});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS")), terceros);
        QCOMPARE(Salidas(), salidas);
        // A save that succeeds empties the name box, so finding the name still there shows that
        // the refused one did not clear the panel.
        QCOMPARE(f->Txt1[0]->text(), caso == QLatin1String("borrado") ? QStringLiteral("EXISTENTE") : QStringLiteral("OTRO"));
        if (caso == QLatin1String("sya")) {
            QCOMPARE(f->Txt1[1]->text(), QStringLiteral("9"));
            QCOMPARE(f->Txt1[3]->text(), QStringLiteral("CALLE 5"));
            QVERIFY(f->Check6->isChecked());
        }
    }
};

TEBRIN_TEST(TestPantallaContable)
TEBRIN_TEST(TestVistaPreviaDocumentos)
TEBRIN_TEST(TestRegistroTercero)
#include "tst_FrmRMes.moc"
