// The order screen's bill commands on an open table: the pre-bill with and without a
// price list (the store keeps its base prices, the print count rises once), the
// discount by percentage and by amount, the transfer picks, the referrer, the ready-made note of the
// last line and the reprint of the last invoice.

#include <QLabel>
#include <QTest>
#include <memory>

#include "CajasModales.h"
#include "FilasMesas.h"
#include "FixturaCatalogo.h"
#include "DialogoModal.h"
#include "ListaEntera.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/CltAviso.h"
#include "foundation/ArregloBotones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/ColorVB.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/DAO_Accesos.h"
#include "data/session/Sesion.h"
#include "screens/tables/FrmPedido.h"
#include "screens/tables/ServiciosPedido.h"
#include "screens/tables/dlgAsignarCliene.h"
#include "screens/tables/DialogDetalleComanda.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/BtnGeneral.h"
#include "MensajesPrueba.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

// Stores one open sale line for the table. The quantity is written negative, and valor is the
// total of the line, not the unit price: Venta(db, "1", 2, 10000) is two units at 5000. Ok starts
// at '0', so the tests can read it as a print count.
void Venta(TestDb& db, const QString& mesa, double cantidad, double valor)
{
    db.exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, CodigoAB, NombreProducto, Cantidad, Valor, BImp, ImpVr, Hora, "
                           "Mesero, Nick, Estado, Concepto, Ok, Desp, DespCoc, IdProducto, IdFactura, Negocio) "
                           "VALUES (?, '101', 'Sopa', ?, ?, ?, 0, '20:00:00', 'ANA', 'ANA', 'Pendiente', 'Ventas', '0', "
                           "'X', 'Y', 1200, 0, 'COCINA')"),
            {mesa, -cantidad, valor, valor});
}


// Returns the texts of the i-th document captured since the last capture start or clearing,
// counting from 0. value() gives a default document for an index out of range, so a print that
// never happened shows up as a failed check instead of a crash.
QStringList Documento(int i)
{
    return ImpresionCruda::DocumentosCapturados().value(i).textos();
}

}  // namespace

// Each test gets a new database from init, while the order screen is a single instance shared by
// the tests. Whatever a test changes in the form, the globals or the service hooks therefore has
// to be put back, mostly in cleanup.
class TestFrmPedidoFactura : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Not owned: it points to the shared FrmPedido instance and stays null until the first Abrir,
    // which is why cleanup checks it.
    FrmPedido* f = nullptr;

    // Opens a table the way a user does, through its button. The tests store their sales first, so
    // that the click finds them in the database. A failed check in here leaves only this helper,
    // although the test is already marked as failed.
    void Abrir(const QString& mesa)
    {
        f = FrmPedido::instance();
        if (!f->isVisible()) {
            f->resize(1280, 800);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
        }
        // The form outlives the database of the previous test, so the layout and the state are
        // redone before the buttons are searched.
        f->DistribuirPantalla();
        f->Reinicio();
        // The button is found by its caption, because its index need not be the table's number.
        for (int i : f->BotonesMesa->Indices())
            if (f->BotonesMesa->Item(i)->text() == mesa)
                f->cmdMesa_Click(i);
        // If no button carries that caption the loop clicks nothing, and this check catches it.
        QCOMPARE(f->Mesa, mesa);
    }

private slots:
    // Runs before each test. It sets a neutral base: no service charge, no tip question and no
    // price lists. A test that needs one of these turns it on itself.
    void init()
    {
        db = std::make_unique<TestDb>();
        ServiciosCompras::RegistrarServiciosCaja();
        // Prints are captured in memory under the queue name CAJA; gImprimirFacturaEn below must
        // name the same queue for the bills to land there.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        // A fixed working date keeps the results independent of the day the tests run.
        FijarFechaTrabajo(QDate(2026, 3, 5));
        gAgruparProductosCuenta = false;
        gServicio = 0;
        gPropinaAntesImprimir = QStringLiteral("False");
        gCuantasListasPrecio = 0;
        fixtura::producto(*db, QStringLiteral("101"), QStringLiteral("Sopa"), 5000);
        // The second price makes the lists distinguishable: two units cost 10000 at the base price
        // and 16000 with list 2.
        db->exec(QStringLiteral("UPDATE PRODUCTOS SET Precio2 = 8000 WHERE CodigoAB = '101'"));
        ZonaFixture(*db, QStringLiteral("0"), QStringLiteral("Salon"));
        MesaFixture(*db, QStringLiteral("1"), 0, 300, 300, 1500, 1500);
        MesaFixture(*db, QStringLiteral("2"), 0, 300, 3000, 1500, 1500);
        // The session user carries the same name and nick that Venta writes in the sale lines.
        clsUsuario u;
        u.setNombre(QStringLiteral("ANA"));
        u.setNick(QStringLiteral("ANA"));
        gUsuario = u;
    }
    // Runs after each test, also after a failed one, so the next test does not inherit its state.
    // The form is reset first, while the database still exists, and the database goes last.
    void cleanup()
    {
        if (f) f->Reinicio();
        // The hooks are cleared because a test may install a lambda that refers to its own local
        // variables, as recomendador does; left in place it would point to variables that are
        // gone.
        ServiciosPedido::elegirListaPrecio = nullptr;
        ServiciosPedido::elegirDescuento = nullptr;
        ServiciosPedido::elegirClienteCredito = nullptr;
        gCuantasListasPrecio = 0;
        gPropinaAntesImprimir.clear();
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gUsuario = clsUsuario();
        db.reset();
    }

    // Prints the same bill three times with different answers from the list chooser: list 2, the
    // base list (0) and no choice (-1). After each one it compares the paper, the stored lines and
    // the screen.
    void preCuentaConListaDePrecios()
    {
        Venta(*db, QStringLiteral("1"), 2, 10000);
        Abrir(QStringLiteral("1"));
        gCuantasListasPrecio = 2;
        // The hook takes the place of the list dialog; its return value is the chosen list.
        ServiciosPedido::elegirListaPrecio = [] { return 2; };
        f->OpcionTopMenu(QStringLiteral("Imprimir Cuenta"));

        const QStringList t = Documento(0);
        // 2 x 8000 = 16.000 on paper. Asking for it at least twice means that re-pricing a single
        // figure of the bill is not enough.
        QVERIFY2(t.filter(QStringLiteral("16.000")).size() >= 2, qPrintable(t.join(QLatin1Char('\n'))));
        // The store keeps the base prices; the print was counted once.
        QCOMPARE(Uno(QStringLiteral("SELECT SUM(Valor) FROM COMANDAS WHERE IdMesa = '1' AND Concepto = 'Ventas'")).toDouble(),
                 10000.0);
        // Ok is stored as text, hence the CAST. The table has one sale line, so the sum is exactly
        // the number of counted prints.
        QCOMPARE(Uno(QStringLiteral("SELECT SUM(CAST(Ok AS INTEGER)) FROM COMANDAS WHERE IdMesa = '1' AND Concepto = 'Ventas'")).toInt(), 1);
        QCOMPARE(f->ListaPrecio, 2);
        QCOMPARE(f->ValorCuenta, 16000.0);  // the screen keeps the list prices

        // The base list: printed without re-pricing, counted once more.
        ServiciosPedido::elegirListaPrecio = [] { return 0; };
        f->ImprimirPreCuenta();
        // The capture keeps adding up since init: document 0 is the print with list 2, document 1
        // this one.
        QVERIFY(Documento(1).filter(QStringLiteral("10.000")).size() >= 1);
        QCOMPARE(Uno(QStringLiteral("SELECT SUM(CAST(Ok AS INTEGER)) FROM COMANDAS WHERE IdMesa = '1' AND Concepto = 'Ventas'")).toInt(), 2);

        // The list dialog closed without a choice: nothing printed, nothing counted, the
        // chosen list as it was.
        ServiciosPedido::elegirListaPrecio = [] { return -1; };
        f->ImprimirPreCuenta();
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 2);
        QCOMPARE(Uno(QStringLiteral("SELECT SUM(CAST(Ok AS INTEGER)) FROM COMANDAS WHERE IdMesa = '1' AND Concepto = 'Ventas'")).toInt(), 2);
        // It is 0 from the second print, so the -1 of the closed dialog was not taken as a list.
        QCOMPARE(f->ListaPrecio, 0);
    }

    // With a 10% service and the question before printing switched on, the pre-bill asks once
    // about the tip and, when accepted, prints the suggested tip once.
    void preCuentaPreguntaLaPropina()
    {
        gServicio = 10;
        gPropina = true;
        // This setting is text, not a bool: the tests use "True" and "False".
        gPropinaAntesImprimir = QStringLiteral("True");
        Venta(*db, QStringLiteral("1"), 1, 50000);
        Abrir(QStringLiteral("1"));
        {
            CajasModales cajas;  // the first button: include the tip
            f->ImprimirPreCuenta();
            // Comparing the whole list also proves that no other box was shown.
            QCOMPARE(cajas.textos, QStringList{QStringLiteral("¿Desea incluir la propina en la cuenta?")});
        }
        QVERIFY(Documento(0).filter(QStringLiteral("PROPINA SUGERIDA")).size() == 1);
        // init and cleanup do not touch gPropina, so it is put back here.
        gPropina = false;
    }

    // AplicarDescuento takes a percentage and an amount. An amount is turned into a percentage of
    // the bill: 3000 of 60000 is 5%. Both at 0 remove the discount.
    void descuento()
    {
        Venta(*db, QStringLiteral("1"), 1, 60000);
        Abrir(QStringLiteral("1"));
        QVERIFY(f->AplicarDescuento(0, 3000));
        QCOMPARE(f->PorcentajeDescuento, 5.0);
        // The amount is a double that may come from a percentage, so it is rounded before the
        // comparison.
        QCOMPARE(qRound64(f->ValorDescuento), 3000);
        QVERIFY(f->AplicarDescuento(10, 3000));  // a percentage wins
        QCOMPARE(f->PorcentajeDescuento, 10.0);
        QVERIFY(f->AplicarDescuento(0, 0));
        QCOMPARE(f->PorcentajeDescuento, 0.0);

        // Without the dialog the command is not available.
        CajasModales cajas;
        // The discount hook is null here, as cleanup leaves it, so the command has no dialog to
        // ask and answers with a message.
        f->OpcionTopMenu(QStringLiteral("Descuento"));
        QCOMPARE(cajas.textos, QStringList{QStringLiteral("Opción no disponible")});
    }

    // The dialog closed or answered with 0 takes the bill's discount away.
    void descuentoQuitado_data()
    {
        // The column name must match the variable in QFETCH of descuentoQuitado, which runs once
        // for each row.
        QTest::addColumn<bool>("cerrado");
        QTest::newRow("dialog closed") << true;
        QTest::newRow("0 typed") << false;
    }
    void descuentoQuitado()
    {
        QFETCH(bool, cerrado);
        Venta(*db, QStringLiteral("1"), 1, 60000);
        Abrir(QStringLiteral("1"));
        // The pair is percentage and amount. A 10% discount (6000 of 60000) goes in first, so that
        // there is something to take away.
        ServiciosPedido::elegirDescuento = [] { return std::make_optional(std::make_pair(10, 0.0)); };
        f->OpcionTopMenu(QStringLiteral("Descuento"));
        QCOMPARE(qRound64(f->ValorDescuento), 6000);
        // An empty optional means the dialog was closed; a pair of zeros means it was accepted
        // with 0. Both must end the same way.
        if (cerrado)
            ServiciosPedido::elegirDescuento = [] { return std::optional<std::pair<int, double>>(); };
        else
            ServiciosPedido::elegirDescuento = [] { return std::make_optional(std::make_pair(0, 0.0)); };
        f->OpcionTopMenu(QStringLiteral("Descuento"));
        QCOMPARE(f->PorcentajeDescuento, 0.0);
        QCOMPARE(f->ValorDescuento, 0.0);
        // The bill is back at its full value, so the earlier 6000 is no longer subtracted.
        QCOMPARE(f->ValorCuenta, 60000.0);
    }

    // An amount above the bill is refused; the discount it had stays.
    void descuentoMayorQueLaCuenta()
    {
        Venta(*db, QStringLiteral("1"), 1, 60000);
        Abrir(QStringLiteral("1"));
        // Leaves a discount of 6000 in place, which the refused call below must not disturb.
        QVERIFY(f->AplicarDescuento(10, 0));
        CajasModales cajas;
        // One unit above the 60000 of the sales is already too much.
        QVERIFY(!f->AplicarDescuento(0, 60001));
        QCOMPARE(cajas.textos, QStringList{QStringLiteral("El descuento no puede ser mayor que el valor de la cuenta")});
        QCOMPARE(f->PorcentajeDescuento, 10.0);
        QCOMPARE(qRound64(f->ValorDescuento), 6000);
        QVERIFY(f->ValorCuenta > 0);
        // The limit is the bill before its discount: 60000 is accepted although only 54000 was
        // left to pay after the 10%.
        QVERIFY(f->AplicarDescuento(0, 60000));  // the whole bill is a discount, not a negative one
        QCOMPARE(qRound64(f->ValorCuenta), 0);
    }

    // "Monedero" with no drawer queue: a message, and the order screen goes on.
    void monederoSinImpresora()
    {
        // Restarts the capture with no queues, so the CAJA set up by init is not there for the
        // drawer.
        ImpresionCruda::IniciarCaptura({});
        Venta(*db, QStringLiteral("1"), 1, 5000);
        Abrir(QStringLiteral("1"));
        QStringList mensajes;
        // Messages go to a local list for a moment. The previous handler is kept because the
        // lambda refers to that list and must not outlive it.
        const auto anterior = Utilidades::EstablecerManejadorMensaje(
            [&mensajes](const QString& t, int, const QString&) { mensajes << t; });
        // The warning is expected. QTest fails the test if it does not appear, so this line also
        // checks that it was logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No se pudo abrir el cajón monedero")));
        f->OpcionTopMenu(QStringLiteral("Monedero"));
        // Restored before the checks, because a failed QCOMPARE leaves the function at once.
        Utilidades::EstablecerManejadorMensaje(anterior);
        QCOMPARE(mensajes, QStringList{QStringLiteral("No se pudo abrir el cajón monedero: revise la impresora de facturas")});
        QCOMPARE(f->Mesa, QStringLiteral("1"));  // the open table is still there
    }

    // An amount is converted to a percentage of the bill, and a bill of 0 has none (3000 / 0). The
    // discount is refused with a message and the percentage stays at 0.
    void descuentoSobreCuentaSinValor()
    {
        Venta(*db, QStringLiteral("1"), 1, 0);
        Abrir(QStringLiteral("1"));
        CajasModales cajas;
        QVERIFY(!f->AplicarDescuento(0, 3000));
        QCOMPARE(cajas.textos, QStringList{QStringLiteral("La cuenta no tiene valor para descontar")});
        QCOMPARE(f->PorcentajeDescuento, 0.0);
    }

    // Goes through the two transfer commands: mode 4 moves the whole table, mode 5 chosen
    // products. Each shows its notice and a colour, and Reinicio takes them away.
    void traslados()
    {
        Venta(*db, QStringLiteral("1"), 1, 5000);
        Abrir(QStringLiteral("1"));
        f->OpcionTopMenu(QStringLiteral("Trasladar toda la mesa"));
        QCOMPARE(f->ModoPantalla, 4);
        QVERIFY(f->Aviso && f->Aviso->isVisible());
        QCOMPARE(f->Aviso->Caption(), QStringLiteral("Seleccione la mesa destino"));
        // Half the window wide, centred.
        QCOMPARE(f->Aviso->width(), f->width() / 2);
        // Starting at a quarter with half the width leaves a quarter on each side: in a window
        // 1280 wide, 640 from x = 320.
        QCOMPARE(f->Aviso->x(), f->width() / 4);
        // Compared as plain text, so the style must write the colour exactly like this, without
        // spaces.
        QVERIFY(f->pctZona->styleSheet().contains(QStringLiteral("rgb(255,192,128)")));
        f->Reinicio();
        QVERIFY(!f->Aviso->isVisible());
        QVERIFY(f->pctZona->styleSheet().contains(QStringLiteral("white")));

        Abrir(QStringLiteral("1"));
        f->OpcionTopMenu(QStringLiteral("Trasladar productos"));
        QCOMPARE(f->ModoPantalla, 5);
        QCOMPARE(f->Aviso->Caption(),
                 QStringLiteral("Seleccione los productos de la mesa 1 y luego seleccione la mesa destino"));
        // Here the order list takes the colour, because the user picks products in it before the
        // destination table.
        QCOMPARE(f->msgPedido->BackColorBkg(), ui::RGB(255, 192, 128));
        f->Reinicio();
        QCOMPARE(f->msgPedido->BackColorBkg(), ui::RGB(255, 255, 255));
    }

    // A ten-digit document and a long name show whole in the customer's search lists.
    void asignarClienteListasEnteras()
    {
        db->exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, CLIENTE) "
                                "VALUES ('1020304050', 'MARIA FERNANDA RODRIGUEZ DE LA TORRE', 1)"));
        QStringList cortados;
        // Registered before exec(), which does not return until the dialog closes. The callback
        // therefore has to close it, or the test would wait there.
        AlAbrirModal<dlgAsignarCliene>([&cortados](dlgAsignarCliene* x) {
            cortados << tebrin_test::DocumentoYNombreCortados(x->txtDocumento, x->txtNombre);
            x->CancelButton_Click();
        });
        dlgAsignarCliene::instance()->exec();
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
    }

    // Follows the bill's customer through the dialog: refused input, a new customer, a supplier
    // turned customer, a cancel and a reopened table. After each step it compares the screen with
    // the stored rows.
    void asignarCliente()
    {
        Venta(*db, QStringLiteral("1"), 1, 20000);
        db->exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Telefono1, PROVEEDOR, CLIENTE) "
                                "VALUES ('900100', 'Proveedor Uno', '555', 1, 0)"));
        const qint32 proveedor = Uno(QStringLiteral("SELECT idTercero FROM TERCEROS WHERE IdDocumento = '900100'")).toInt();
        Abrir(QStringLiteral("1"));
        QStringList avisos;
        Utilidades::EstablecerManejadorMensaje([&](const QString& t, int, const QString&) { avisos << t; });

        // Empty boxes are refused and the dialog stays open; then a new customer is registered.
        CajasModales cajas;
        bool abiertoTrasAviso = false;
        // The action is found by the dialog's class name and runs while the dialog is open. OK is
        // pressed three times: with nothing, with only the document, and complete. Only the last
        // one may close it.
        cajas.acciones.insert(QStringLiteral("dlgAsignarCliene"), [&](QWidget* w) {
            auto* d = static_cast<dlgAsignarCliene*>(w);
            d->OKButton_Click();
            d->txtDocumento->setText(QStringLiteral("80123"));
            d->OKButton_Click();
            abiertoTrasAviso = d->isVisible() && d->Cerrado == 0;
            d->txtNombre->setText(QStringLiteral("Ana Diaz"));
            d->txtTelefono->setText(QStringLiteral("3001234567"));
            d->OKButton_Click();
        });
        // While the button lies over the customer's data, no caption shows half under it.
        auto titulos = [&](bool soloTapados) {
            QStringList t;
            // With false it lists the visible captions, those ending in a colon; with true only
            // those the shown button overlaps. isVisibleTo asks about the panel alone, so the
            // result does not depend on the window being on screen.
            for (QLabel* l : f->pctDatosCliente->findChildren<QLabel*>())
                if (l->text().endsWith(QLatin1Char(':')) && l->isVisibleTo(f->pctDatosCliente) &&
                    (!soloTapados || (!f->cmdAsignarCliente->isHidden() &&
                                      l->geometry().intersects(f->cmdAsignarCliente->geometry()))))
                    t << l->text();
            return t;
        };
        QVERIFY(!f->cmdAsignarCliente->isHidden());
        QCOMPARE(titulos(true), QStringList());
        // The click returns only after the dialog has closed, so the checks below see the finished
        // assignment.
        f->cmdAsignarCliente->click();
        // With the customer assigned the button is hidden and its place is free for the three
        // captions.
        QCOMPARE(titulos(false), (QStringList{QStringLiteral("Nombre:"), QStringLiteral("Telefono:"),
                                             QStringLiteral("Direccion:")}));
        // One notice for each refused OK, in that order; the third OK added none.
        QCOMPARE(avisos, (QStringList{QStringLiteral("Debe escribir un numero de documento"),
                                      QStringLiteral("Debe escribir un nombre")}));
        QVERIFY(abiertoTrasAviso);
        const qint32 nuevo = Uno(QStringLiteral("SELECT idTercero FROM TERCEROS WHERE IdDocumento = '80123'")).toInt();
        QVERIFY(nuevo > 0);
        QCOMPARE(Uno(QStringLiteral("SELECT CLIENTE FROM TERCEROS WHERE idTercero = ?"), {nuevo}).toInt(), 1);
        QCOMPARE(f->IdClienteCuenta, nuevo);
        QCOMPARE(f->LabelNombre->text(), QStringLiteral("Ana Diaz"));
        QCOMPARE(f->LabelTelefono->text(), QStringLiteral("3001234567"));
        QVERIFY(f->cmdAsignarCliente->isHidden());
        // The customer is also written to the table's sale lines; that is what lets a reopened
        // table find it again.
        QCOMPARE(Uno(QStringLiteral("SELECT Tercero FROM COMANDAS WHERE IdMesa = '1' AND Concepto = 'Ventas'")).toString(),
                 QString::number(nuevo));

        // A supplier picked and accepted becomes a customer too.
        cajas.acciones.insert(QStringLiteral("dlgAsignarCliene"), [&](QWidget* w) {
            auto* d = static_cast<dlgAsignarCliene*>(w);
            d->Seleccionar({QString::number(proveedor)});
            // The document is padded on the left: two spaces and six digits, eight characters in
            // all. Code that compares it has to trim it first.
            QCOMPARE(d->txtDocumento->Text(), QStringLiteral("  900100"));
            QVERIFY(d->cmdLimpiarLista->isVisibleTo(d));
            d->OKButton_Click();
        });
        // Called directly because the button is hidden once a customer is assigned. The action
        // inserted above under the same key has replaced the earlier one.
        f->AsignarCliente();
        QCOMPARE(f->IdClienteCuenta, proveedor);
        // Becoming a customer adds to being a supplier: both marks must be set on the same row.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE idTercero = ? AND PROVEEDOR = 1 AND CLIENTE = 1"),
                        {proveedor}),
                 1);
        QCOMPARE(Uno(QStringLiteral("SELECT Nombre FROM TERCEROS WHERE idTercero = ?"), {proveedor}).toString(),
                 QStringLiteral("Proveedor Uno"));

        // Cancel changes nothing.
        cajas.acciones.insert(QStringLiteral("dlgAsignarCliene"),
                              [](QWidget* w) { static_cast<dlgAsignarCliene*>(w)->CancelButton_Click(); });
        f->AsignarCliente();
        QCOMPARE(f->IdClienteCuenta, proveedor);

        // The reopened table keeps its customer; Reinicio clears it.
        Abrir(QStringLiteral("1"));
        // Abrir runs Reinicio before the click, so this customer was read back from the stored
        // data and not left over in the form.
        QCOMPARE(f->IdClienteCuenta, proveedor);
        QCOMPARE(f->ClienteCuenta.Nombre, QStringLiteral("Proveedor Uno"));
        f->Reinicio();
        QCOMPARE(f->IdClienteCuenta, 0);
        QVERIFY(f->ClienteCuenta.Nombre.isEmpty());
        // The handler above refers to the local list of notices, so the tests' usual one is put
        // back before that list disappears.
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
    }

    // The referrer marks the table's lines and shows in its own box; the bill's customer
    // stays. Closing the picker without a choice changes nothing.
    void recomendador()
    {
        Venta(*db, QStringLiteral("1"), 1, 20000);
        db->exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, PROVEEDOR, CLIENTE) "
                                "VALUES ('70555', 'Luis Perez', 0, 1)"));
        const qint32 id = Uno(QStringLiteral("SELECT idTercero FROM TERCEROS WHERE IdDocumento = '70555'")).toInt();
        Abrir(QStringLiteral("1"));
        // An id of 0 with an empty name stands for the picker closed without a choice.
        std::pair<qint32, QString> eleccion{0, QString()};
        // Captured by reference: changing eleccion later changes the next answer without
        // installing the hook again.
        ServiciosPedido::elegirClienteCredito = [&] { return eleccion; };
        f->AsignarRecomendador();
        QCOMPARE(f->IdRecomendadorCuenta, 0);
        // The referrer's id is kept in the Usuario column of the sale lines, apart from the
        // customer in Tercero.
        QVERIFY(Uno(QStringLiteral("SELECT Usuario FROM COMANDAS WHERE IdMesa = '1'")).toString().isEmpty());

        eleccion = {id, QStringLiteral("Luis Perez")};
        f->AsignarRecomendador();
        QCOMPARE(f->IdRecomendadorCuenta, id);
        QCOMPARE(f->IdClienteCuenta, 0);
        QCOMPARE(f->lblNombreRecomendador->text(), QStringLiteral("Luis Perez"));
        QCOMPARE(f->lblDocumentoRecomendador->text().trimmed(), QStringLiteral("70555"));
        QCOMPARE(Uno(QStringLiteral("SELECT Usuario FROM COMANDAS WHERE IdMesa = '1'")).toString(), QString::number(id));
        // An empty Tercero and a '0' both convert to 0, and either one means no customer.
        QVERIFY(Uno(QStringLiteral("SELECT Tercero FROM COMANDAS WHERE IdMesa = '1'")).toString().toInt() == 0);
    }

    // A ready-made note goes to the last line, and to its stored row at once; a product
    // without notes opens nothing.
    void preferenciaEnLaUltimaLinea()
    {
        Venta(*db, QStringLiteral("1"), 1, 20000);
        Abrir(QStringLiteral("1"));
        CajasModales cajas;
        int abiertos = 0;
        // Plays the user who picks a note: it fills detalle and closes the dialog. The counter
        // tells whether the dialog opened at all.
        cajas.acciones.insert(QStringLiteral("DialogDetalleComanda"), [&](QWidget* w) {
            ++abiertos;
            auto* d = static_cast<DialogDetalleComanda*>(w);
            d->detalle = QStringLiteral("sin sal");
            d->close();
        });
        f->AgregarPreferencia();
        // No notes are stored for the product yet, so the command ends without opening the dialog.
        QCOMPARE(abiertos, 0);

        // The note is filed under 'Sopa', the product name that Venta writes in the line; this row
        // is what makes the dialog open.
        db->exec(QStringLiteral("INSERT INTO PREFERENCIASX (Categoria, Preferencia) VALUES ('Sopa', 'sin sal')"));
        f->AgregarPreferencia();
        QCOMPARE(abiertos, 1);
        // Read from the database straight after the command, with no other saving step in between.
        QCOMPARE(Uno(QStringLiteral("SELECT Detalle FROM COMANDAS WHERE IdMesa = '1'")).toString(), QStringLiteral("sin sal"));
    }

    // The last invoice is looked up regardless of the open table: invoice 41 belongs to table 2
    // while table 1 is on screen.
    void ultimaFactura()
    {
        Venta(*db, QStringLiteral("2"), 1, 7000);
        db->exec(QStringLiteral("UPDATE COMANDAS SET IdFactura = 41, Estado = 'Cancelado' WHERE IdMesa = '2'"));
        Abrir(QStringLiteral("1"));
        gNombreFacturaCerrada = QStringLiteral("Factura");
        f->OpcionTopMenu(QStringLiteral("Ultima factura"));
        // Cleared before the checks, so that a failed one does not leave the title set for later
        // tests.
        gNombreFacturaCerrada.clear();
        const QStringList t = Documento(0);
        // contains() on a string list compares whole entries, so the two spaces before 41 and the
        // one after it count.
        QVERIFY2(t.contains(QStringLiteral("Factura No  41 ")), qPrintable(t.join(QLatin1Char('\n'))));
        QVERIFY(t.contains(QStringLiteral("Mesa 2")));
    }

    // A bill or invoice that does not print says why, and the pre-bill is not counted.
    void impresionFallidaDiceElPorque()
    {
        Venta(*db, QStringLiteral("2"), 1, 7000);
        // Closes the sale of table 2 as invoice 41, so that both commands in the loop have
        // something to print.
        db->exec(QStringLiteral("UPDATE COMANDAS SET IdFactura = 41, Estado = 'Cancelado' WHERE IdMesa = '2'"));
        Venta(*db, QStringLiteral("1"), 2, 10000);
        Abrir(QStringLiteral("1"));
        ImpresionCruda::FallarImpresora(QStringLiteral("CAJA"));
        Printer::Reiniciar();
        for (const QString& opcion : {QStringLiteral("Imprimir Cuenta"), QStringLiteral("Ultima factura")}) {
            // A new recorder for each command, so the count of one box applies to that command
            // alone.
            CajasModales cajas;
            f->OpcionTopMenu(opcion);
            QCOMPARE(cajas.textos.size(), 1);
            // Only the common start is compared; the rest depends on which document failed.
            QVERIFY2(cajas.textos.first().startsWith(QStringLiteral("No se pudo imprimir la ")),
                     qPrintable(cajas.textos.first()));
        }
        // The line's Ok is still the '0' from Venta: a failed print does not count.
        QCOMPARE(Uno(QStringLiteral("SELECT SUM(CAST(Ok AS INTEGER)) FROM COMANDAS WHERE IdMesa = '1' AND Concepto = 'Ventas'")).toInt(), 0);

        // The invoice the numbering names is not in the day: said, nothing printed.
        ImpresionCruda::FallarImpresora(QStringLiteral("CAJA"), false);
        // The printer works again, so the message below can only come from the missing invoice.
        db->exec(QStringLiteral("DELETE FROM COMANDAS WHERE IdMesa = '2'"));
        // Empties the capture so that the last check speaks only of this command.
        ImpresionCruda::LimpiarCapturados();
        CajasModales cajas;
        f->OpcionTopMenu(QStringLiteral("Ultima factura"));
        QCOMPARE(cajas.textos.size(), 1);
        QVERIFY2(cajas.textos.first().startsWith(QStringLiteral("No se pudo imprimir la factura ")),
                 qPrintable(cajas.textos.first()));
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
    }
};

// Registers the class with the test runner. The .moc include that follows is needed because a
// Q_OBJECT class is defined in a .cpp file.
TEBRIN_TEST(TestFrmPedidoFactura)
#include "tst_FrmPedidoFactura.moc"
