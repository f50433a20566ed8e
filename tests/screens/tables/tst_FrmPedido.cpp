// The order screen driven as a waiter or cashier drives it: the menu by rights, products
// added from the pads, barcode and search, quantities and notes, totals and saving.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "CajasModales.h"
#include "CajasTactiles.h"
#include "ClicCelda.h"
#include "DialogoModal.h"
#include "FixturaCatalogo.h"
#include "PantallaReal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/dglNumberBox.h"
#include "widgets/controls/xcKeypadMax.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/dglMsgBox.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "documents/printing/imprimir.h"
#include "data/session/DAO_Accesos.h"
#include "data/session/Sesion.h"
#include "screens/tables/DialogOpcionesComanda.h"
#include "shell/Frmmesero.h"
#include "screens/tables/FrmPedido.h"
#include "screens/tables/ServiciosPedido.h"

namespace {

// Links the profile to each right by looking its name up in FUNCIONES. A name missing there
// inserts no row and raises no error, so a misspelt right shows up merely as a right the user
// lacks.
void crearPerfil(TestDb& db, const QString& perfil, const QStringList& funciones)
{
    db.exec(QStringLiteral("INSERT INTO ACCESOS (Acceso) VALUES (?)"), {perfil});
    for (const QString& f : funciones)
        db.exec(QStringLiteral("INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion) SELECT ?, Id FROM FUNCIONES WHERE Funcion = ?"),
                {perfil, f});
}

// Signs a user in with exactly these rights. The counter gives each call a new profile name
// (PERFIL1, PERFIL2 and so on), so a test can sign in again after init() without mixing in the
// rights of the earlier profile.
void entrarCon(TestDb& db, const QStringList& funciones, const QString& nombre = QStringLiteral("ANA RUIZ"))
{
    static int n = 0;
    const QString perfil = QStringLiteral("PERFIL%1").arg(++n);
    crearPerfil(db, perfil, funciones);
    clsUsuario u;
    u.setNombre(nombre);
    u.setNick(QStringLiteral("ana"));
    DAO_Accesos accesos;
    // The rights are read back through the DAO rather than set by hand, so the stored profile is
    // what takes effect.
    u.acceso()->setFunciones(accesos.getListaFunciones(perfil));
    u.acceso()->setEntidades(accesos.getListaEntidades(perfil));
    gUsuario = u;
}

// Builds the product in memory and stores nothing; tests that need it in the database also call
// fixtura::producto(). `impuesto` is the tax contained in the price of one unit, as with 558.82 in
// 3500, and Descripcion carries the tax's name.
TipoProducto producto(const QString& codigo, const QString& nombre, double precio, double impuesto = 0,
                      const QString& nombreImpuesto = QString(), const QString& categoria = QStringLiteral("PLATOS"))
{
    TipoProducto p;
    p.CodigoAB = codigo;
    p.NombreProducto = nombre;
    p.PrecioUnidad = precio;
    p.ImpVr = impuesto;
    p.Descripcion = nombreImpuesto;
    p.Categoria = categoria;
    p.Negocio = QStringLiteral("COCINA");
    return p;
}

// First field of the first row, or a null QVariant when the query finds nothing. A null turns into
// 0 or an empty string on conversion, so a missing row reads the same as a zero.
QVariant unValor(TestDb& db, const QString& sql, const QVariantList& v = {})
{
    Recordset rs = db.conn().Consultar(sql, v);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

}  // namespace

// One screen, taken from FrmPedido::instance(), serves all the tests, while each test gets a new
// database. State left in the screen or in a global would therefore reach the next test; init()
// and cleanup() both call Reinicio(), and a test that changes other globals puts them back itself.
class TestFrmPedido : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Borrowed from instance() and not deleted here.
    FrmPedido* f = nullptr;

    // Finds the column by name, so the checks survive a change in column order.
    QString celda(int fila, const QString& columna) const { return f->msgPedido->TextMatrix(fila, f->Columna(columna)); }
    // One kitchen printer, captured, for every product; dining tables get their tickets.
    void impresoraDeCocina()
    {
        // The printer's row is stored before getImpresorasArea() is called further down, so that
        // the lookup can find it.
        db->exec("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES ('IMPRIME COCINA', 'COCINA', 'Ninguna')");
        ImpresionCruda::IniciarCaptura({QStringLiteral("COCINA")}, QStringLiteral("COCINA"));
        Printer::Reiniciar();
        imprimir::RegistrarServicios();
        gImpresorasArea = imprimir().getImpresorasArea();
        // init() empties this setting, so kitchen tickets are switched on just for the tests that
        // call this helper.
        gImprimirComanda = QStringLiteral("Impresora");
        gImprimirFacturaEn = QStringLiteral("COCINA");
        gNumeroDeComandas = 1;
    }
    // Sets Mesa again after the menu command, so the order belongs to table 5 whatever the command
    // does with the field.
    void abrirPads()
    {
        f->Mesa = QStringLiteral("5");
        f->OpcionTopMenu(QStringLiteral("Cargar Productos"));
        f->Mesa = QStringLiteral("5");
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        FijarFechaTrabajo(QDate(2026, 3, 5));
        gFacturacionDecimales = false;
        gPreferenciasAutomaticas = true;
        gPropina = false;
        gNumeroPersonasComanda = false;
        gAsignarVentasAEmpleado = gAsignaVentaMostrador = false;
        gImprimirComanda.clear();
        gProductosVenta.clear();
        // Needs the new database, since the profile is written to it and read back. A user without
        // rights is the starting point; tests that need rights sign in again.
        entrarCon(*db, {});
        f = FrmPedido::instance();
        // The screen normally stays open from one test to the next and is shown again only if the
        // last one left it closed.
        if (!f->isVisible()) {
            f->resize(1280, 800);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
        }
        // Comes last, once the globals and the user are in place, so the screen is reset under the
        // settings of this test.
        f->Reinicio();
    }
    void cleanup()
    {
        // The screen is cleared while the database still exists; db.reset() has to stay last.
        f->Reinicio();
        gUsuario = clsUsuario();
        db.reset();
    }

    // ---- menu ----
    void menuPorDerechos_data()
    {
        QTest::addColumn<QStringList>("funciones");
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<int>("vista");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("no rights, no table") << QStringList{} << QString() << 1
                                             << QStringList{"Pendientes", "Reiniciar", "Salir"};
        // Holding "Cerrar Cuentas" does not bring "Pagar" to table 5, while the counter row below,
        // with the same right, does list it.
        QTest::newRow("table without bill") << QStringList{"Cerrar Cuentas"} << "5" << 1
                                            << QStringList{"Grabar", "Ultima factura", "Reiniciar", "Salir"};
        QTest::newRow("code view lists Corregir once")
            << QStringList{"Eliminar Comandas Despachadas"} << "7" << 3
            << QStringList{"Grabar", "Corregir", "Reiniciar", "Salir"};
        QTest::newRow("counter pads of a cashier")
            << QStringList{"Cerrar Cuentas", "Registrar Descuento"} << "MOSTRADOR" << 2
            << QStringList{"Descuento", "Pagar", "Ultima factura", "Reiniciar", "Salir"};
    }
    void menuPorDerechos()
    {
        QFETCH(QStringList, funciones);
        QFETCH(QString, mesa);
        QFETCH(int, vista);
        QFETCH(QStringList, menu);
        // Replaces the user without rights from init(); topMenu() must run after this, as the
        // entries depend on the rights.
        entrarCon(*db, funciones);
        f->Mesa = mesa;
        f->topMenu(vista);
        QCOMPARE(f->CaptionsMenu(), menu);
        for (int i = 0; i < menu.size(); ++i)
            QCOMPARE(f->OptionMenuSuperior->Caption(i), menu[i]);
    }

    void menuImagenes()
    {
        entrarCon(*db, {"Registrar Domicilios", "Cerrar Cuentas", "Eliminar Comandas Despachadas", "Abrir Cajon Monedero",
                        "Registrar Reservas", "Consultar Facturas"});
        f->topMenu(1);
        QCOMPARE(f->CaptionsMenu(), (QStringList{"Domicilios", "Mostrador", "Corregir", "Monedero", "Reservas",
                                                 "Pendientes", "Devoluciones", "Ultima factura", "Lista facturas", "Reiniciar",
                                                 "Salir"}));
        // Eleven entries give picture position 7; with twelve it drops to 1, as the two calls
        // below show at the boundary.
        QCOMPARE(f->PosicionImagenesMenu(), 7);
        QVERIFY(!f->OptionMenuSuperior->Picture(1).isNull());
        QCOMPARE(FrmPedido::PosicionImagenMenu(11), 7);
        QCOMPARE(FrmPedido::PosicionImagenMenu(12), 1);
        for (const QString& c : f->CaptionsMenu())
            QVERIFY2(!f->ImagenMenu(c).isNull(), qPrintable(c));
        // "Reservas" does nothing; a later screen's command says it is not there yet.
        CajasModales cajas;
        f->OpcionTopMenu(QStringLiteral("Reservas"));
        f->OpcionTopMenu(QStringLiteral("Lista facturas"));
        // Two commands ran but one text is expected, which is what shows that "Reservas" stayed
        // silent. The check retries because the box may come up only once events are processed.
        QTRY_COMPARE(cajas.textos, QStringList{QStringLiteral("Opción no disponible")});
    }

    // ---- adding products ----
    void primerProducto()
    {
        abrirPads();
        f->AgregarProducto(producto("101", "Sopa", 3500, 558.82, "IVA 19%"));
        // The header row counts, so one product makes two rows.
        QCOMPARE(f->msgPedido->Rows(), 2);
        QCOMPARE(celda(1, "Cnt"), QStringLiteral("1"));
        QCOMPARE(celda(1, "IdComanda"), QStringLiteral("1"));
        QCOMPARE(celda(1, "Fila"), QStringLiteral("1"));
        QCOMPARE(celda(1, "Valor"), QStringLiteral("3.500"));

        // The quantity comes first and the row second. Value and tax are both multiplied: 4 x 3500
        // = 14000 and 4 x 558.82 = 2235.28.
        f->CambiarCantidadProducto(4, 1);
        QCOMPARE(celda(1, "Valor"), QStringLiteral("14.000"));
        QCOMPARE(celda(1, "Impuesto Valor"), QStringLiteral("2235,28"));
        QCOMPARE(f->Linea(1)->Valor, 14000.0);
        QCOMPARE(qRound64(f->ValorCuenta), 14000);
        // The totals grid: the tax's base and amount, then the total, in the money format.
        FlexGrid* t = f->msgTotalesCuenta;
        QCOMPARE(t->Rows(), 3);
        QCOMPARE(t->TextMatrix(0, 0), QStringLiteral("Base IVA 19%"));
        // The base is the total less the tax, 14000 - 2235.28 = 11764.72, shown rounded because
        // init() turns decimals off.
        QCOMPARE(t->TextMatrix(0, 1), QStringLiteral("11.765"));
        QCOMPARE(t->TextMatrix(2, 0), QStringLiteral("Total Cuenta"));
        QCOMPARE(t->TextMatrix(2, 1), QStringLiteral("14.000"));

        const PedidoMesa p = f->ConvertirPedido(0);
        QCOMPARE(p.size(), 1);
        // Converting an order turns the quantity negative: 4 on the screen becomes -4. The value
        // stays positive.
        QCOMPARE(p[0].cantidad, -4.0);
        QCOMPARE(p[0].valor, 14000.0);
        // Compared in whole cents, so floating-point noise in the subtraction does not matter.
        QCOMPARE(qRound64(p[0].BImp * 100), qRound64((14000 - 2235.28) * 100));
        QCOMPARE(p[0].Mesero, QStringLiteral("ANA RUIZ"));
        QCOMPARE(p[0].idComandServer, 1);
        QCOMPARE(p[0].ImpX, QStringLiteral("IVA 19%"));
    }

    void valorCeroNoAgrega()
    {
        abrirPads();
        CajasModales cajas;
        // A product priced at zero is refused with a message that names it, and just the header
        // row remains.
        f->AgregarProducto(producto("102", "Cortesia", 0));
        QCOMPARE(cajas.textos, QStringList{QStringLiteral("El valor del producto Cortesia es cero, revise")});
        QCOMPARE(f->msgPedido->Rows(), 1);
    }

    void groupon()
    {
        abrirPads();
        f->AgregarProducto(producto("300", "GROUPON", 1000));
        f->AgregarProducto(producto("301", "Sopa", 1000));
        // The lower-case name with blanks around it still counts as the same product, so matching
        // ignores case and outer spaces.
        f->AgregarProducto(producto("300", " groupon ", 1000));
        f->CambiarCantidadProducto(2, 1);
        f->CambiarCantidadProducto(3, 3);
        // Rows 1 and 3 add up to 2 + 3 = 5; the one Sopa in row 2 is not counted.
        QCOMPARE(f->CantidadGroupon, 5);
    }

    void cajaCantidad()
    {
        abrirPads();
        f->AgregarProducto(producto("101", "Sopa", 2000));
        CajasModales cajas;
        // Zero and a negative number are each answered with a message and leave the line at 1.
        for (const QString& t : {QStringLiteral("0"), QStringLiteral("-2")}) {
            f->txtCantidad->setText(t);
            f->txtCantidad_Enter();
        }
        QCOMPARE(cajas.textos, (QStringList{"Cantidad no valida", "Cantidad no valida"}));
        QCOMPARE(celda(1, "Cnt"), QStringLiteral("1"));
        // Text that is no number leaves the quantity alone as well, but empties both the code and
        // the quantity boxes.
        f->txtCantidad->setText(QStringLiteral("abc"));
        f->txtCodigo->setText(QStringLiteral("77"));
        f->txtCantidad_Enter();
        QCOMPARE(celda(1, "Cnt"), QStringLiteral("1"));
        QVERIFY(f->txtCodigo->text().isEmpty());
        QVERIFY(f->txtCantidad->Text().isEmpty());
        // A valid quantity goes to the line already in the order: 3 x 2000 = 6.000.
        f->txtCantidad->setText(QStringLiteral("3"));
        f->txtCantidad_Enter();
        QCOMPARE(celda(1, "Valor"), QStringLiteral("6.000"));
    }

    // A deleted line takes its side items along; a new line never inherits them.
    void acompanamientosDeLineaBorrada()
    {
        // The dialog's choices need stored data: two ingredients and a recipe line for each, both
        // in the group VARIABLE1. The in-memory product names the same group in TiposGrupo.
        fixtura::insumo(*db, "901", "PAPAS");
        fixtura::insumo(*db, "902", "ENSALADA");
        fixtura::producto(*db, "500", "Churrasco", 30000);
        fixtura::linea(*db, "500", "901", 1, "VARIABLE1");
        fixtura::linea(*db, "500", "902", 1, "VARIABLE1");
        TipoProducto churrasco = producto("500", "Churrasco", 30000);
        churrasco.TiposGrupo = QStringList{"VARIABLE1"};
        abrirPads();
        // Arms the choice and must be called before AgregarProducto(), which opens the dialog and
        // waits for it. If no visible button has this text nothing is clicked and the dialog stays
        // open.
        const auto elegir = [](const QString& nombre) {
            AlAbrirModal<DialogOpcionesComanda>([nombre](DialogOpcionesComanda* d) {
                for (QPushButton* b : d->CommandFoto)
                    if (b->text() == nombre && b->isVisible()) {
                        // Leaves the loop right after the click, since the choice may already have
                        // closed the dialog whose buttons are being walked.
                        b->click();
                        return;
                    }
            });
        };
        elegir("PAPAS");
        f->AgregarProducto(churrasco);
        QCOMPARE(celda(1, "Detalle"), QStringLiteral("PAPAS"));
        QCOMPARE(f->Acompanamientos.size(), 1);
        // The double-click handler works on the grid's current row, so the row is set first.
        f->msgPedido->setRow(1);
        f->msgPedido_DblClick();
        QCOMPARE(f->msgPedido->Rows(), 1);
        QVERIFY(f->Acompanamientos.isEmpty());
        elegir("ENSALADA");
        f->AgregarProducto(churrasco);
        // The new line stands in row 1 but has Fila 2: the number of a deleted line is not given
        // out again. Side items tied to the old number therefore cannot attach to the new line.
        QCOMPARE(celda(1, "Fila"), QStringLiteral("2"));
        QVERIFY(f->GrabarPedido());
        QCOMPARE(unValor(*db, "SELECT COUNT(*) FROM ACOMPANAMIENTOS").toInt(), 1);
        // 902 is the salad chosen for the second line; the potatoes of the deleted one were not
        // stored.
        QCOMPARE(unValor(*db, "SELECT CodInsumo FROM ACOMPANAMIENTOS").toInt(), 902);
    }

    // ---- deleting and sorting keep the records with their rows ----
    void borrarConservaRegistros()
    {
        abrirPads();
        f->AgregarProducto(producto("1", "A", 1000, 0, "IVA"));
        f->AgregarProducto(producto("2", "B", 2000, 0, ""));
        f->AgregarProducto(producto("3", "C", 3000, 0, "INC"));
        // Deletes the middle line, so C moves from row 3 to row 2. The record read by Linea(2) has
        // to move with it, or later changes would hit the wrong product.
        f->msgPedido->setRow(2);
        f->msgPedido_DblClick();
        QCOMPARE(f->msgPedido->Rows(), 3);
        QCOMPARE(f->Linea(1)->Nombre, QStringLiteral("A"));
        QCOMPARE(f->Linea(2)->Nombre, QStringLiteral("C"));
        QCOMPARE(celda(2, "Nombre"), QStringLiteral("C"));
        // 1000 + 3000, without the 2000 of the deleted line.
        QCOMPARE(qRound64(f->ValorCuenta), 4000);
        // A double click outside the pads deletes nothing.
        f->ModoPantalla = 3;
        // ModoPantalla is 3 here, the value vistaCodigos() sets for the code view.
        f->msgPedido_DblClick();
        QCOMPARE(f->msgPedido->Rows(), 3);
    }

    // ---- saving ----
    void grabarMesaImprimeComanda()
    {
        // Set up before the order is entered, so the printer list and the capture are ready when
        // "Grabar" prints.
        impresoraDeCocina();
        fixtura::producto(*db, "101", "Sopa", 3500);
        abrirPads();
        f->AgregarProducto(producto("101", "Sopa", 3500, 558.82, "IVA 19%"));
        f->CambiarCantidadProducto(4, 1);
        f->OpcionTopMenu(QStringLiteral("Grabar"));
        QCOMPARE(unValor(*db, "SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '5'").toInt(), 1);
        // The stored row keeps the sign of the converted order, -4, and Valor is the total of the
        // line, not the unit price.
        QCOMPARE(unValor(*db, "SELECT Cantidad FROM COMANDAS WHERE IdMesa = '5'").toDouble(), -4.0);
        QCOMPARE(unValor(*db, "SELECT Valor FROM COMANDAS WHERE IdMesa = '5'").toDouble(), 14000.0);
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QCOMPARE(docs.size(), 1);
        // The ticket writes the product name in capitals.
        QVERIFY(docs[0].textos().join('\n').contains(QStringLiteral("SOPA")));
        // The screen was reset after the save.
        QCOMPARE(f->msgPedido->Rows(), 1);
        QVERIFY(f->Mesa.isEmpty());
        // cleanup() does not end the capture or empty the printer list, so a test that called
        // impresoraDeCocina() does it itself.
        ImpresionCruda::TerminarCaptura();
        gImpresorasArea.clear();
        Printer::Reiniciar();
    }

    void grabarNoRepiteLineasGuardadas()
    {
        fixtura::producto(*db, "101", "Sopa", 3500);
        abrirPads();
        LineaPedido guardada;
        guardada.Codigo = "101";
        guardada.Nombre = "Sopa";
        guardada.Valor = 3500;
        guardada.PrecioBase = 3500;
        // A nonzero id marks the line as already stored. No row 77 exists in this database, so the
        // one row counted below can only be the new line.
        guardada.IdComanda = 77;
        guardada.Mesero = "LUIS";
        f->AgregarLineaGuardada(guardada);
        f->AgregarProducto(producto("101", "Sopa", 3500));
        // Both lines count towards the bill although only one is still to be saved.
        QCOMPARE(qRound64(f->ValorCuenta), 7000);
        QVERIFY(f->GrabarPedido());
        QCOMPARE(unValor(*db, "SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '5'").toInt(), 1);
        // The waiter is the signed-in user, which confirms that the stored row is the new line and
        // not the one of LUIS.
        QCOMPARE(unValor(*db, "SELECT Mesero FROM COMANDAS WHERE IdMesa = '5'").toString(), QStringLiteral("ANA RUIZ"));
        // The stored line keeps its own waiter when converted for the bill.
        const PedidoMesa p = f->ConvertirPedido(0);
        // GrabarPedido() called directly leaves the lines on the screen, so they can still be
        // converted here; it is the "Grabar" menu command that resets the screen. The waiter comes
        // from the line, the nick from the signed-in user.
        QCOMPARE(p[0].Mesero, QStringLiteral("LUIS"));
        QCOMPARE(p[0].nick, QStringLiteral("ana"));
    }

    // A save the store refuses keeps the order on screen, with the reason.
    void grabarFallidoConservaPedido()
    {
        abrirPads();
        f->AgregarProducto(producto("101", "Sopa", 3500));
        f->Mesa = QStringLiteral("99999");  // no kind of account: the store refuses it
        CajasModales cajas;
        f->OpcionTopMenu(QStringLiteral("Grabar"));
        QCOMPARE(cajas.textos.size(), 1);
        QVERIFY(cajas.textos[0].startsWith(QStringLiteral("No se pudo grabar el pedido")));
        // The header and the unsaved line are both still there, and the table is kept too, so the
        // user can correct it and try again.
        QCOMPARE(f->msgPedido->Rows(), 2);
        QCOMPARE(f->Mesa, QStringLiteral("99999"));
        QCOMPARE(unValor(*db, "SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Ventas'").toInt(), 0);
    }

    // A kitchen ticket that fails once the order is stored: the order stands once with its
    // lines still marked for the next ticket, the screen resets, and "Grabar" again posts
    // nothing.
    void grabarConComandaFallida_data()
    {
        QTest::addColumn<bool>("contadorBloqueado");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("printer refuses the job") << false << false;
        // Only this case tells the user: a locked counter brings up a message, while a printer
        // that refuses the job does not.
        QTest::newRow("ticket counter locked") << true << true;
    }
    void grabarConComandaFallida()
    {
        QFETCH(bool, contadorBloqueado);
        QFETCH(bool, avisa);
        impresoraDeCocina();
        // The trigger blocks updates of the 'Registro de Control' row alone. Inserting the order
        // still works, so the failure comes after the sale is stored.
        if (contadorBloqueado)
            db->exec("CREATE TRIGGER bloqueo BEFORE UPDATE ON COMANDAS WHEN OLD.NombreProducto = 'Registro de Control' "
                     "BEGIN SELECT RAISE(ABORT, 'database is locked'); END");
        else
            ImpresionCruda::FallarImpresora(QStringLiteral("COCINA"));
        fixtura::producto(*db, "101", "Sopa", 3500);
        abrirPads();
        f->AgregarProducto(producto("101", "Sopa", 3500));
        CajasModales cajas;
        // Has to be registered before the command runs; QtTest fails the test if the announced
        // warning never arrives.
        if (contadorBloqueado)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Comanda de la mesa 5 sin imprimir")));
        f->OpcionTopMenu(QStringLiteral("Grabar"));
        // Limited to 'Ventas' so that other kinds of rows do not enter the count.
        const QString ventas = QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '5' AND Concepto = 'Ventas'");
        QCOMPARE(unValor(*db, ventas).toInt(), 1);
        // 'X' is the mark of a line whose ticket is still due.
        QCOMPARE(unValor(*db, "SELECT ImprM FROM COMANDAS WHERE IdMesa = '5'").toString(), QStringLiteral("X"));
        QCOMPARE(f->msgPedido->Rows(), 1);
        QVERIFY(f->Mesa.isEmpty());
        QCOMPARE(cajas.textos.size(), avisa ? 1 : 0);
        if (avisa) {
            QVERIFY(cajas.textos[0].startsWith(
                QStringLiteral("El pedido quedó grabado, pero la comanda no se imprimió: ")));
            QVERIFY(cajas.textos[0].contains(QStringLiteral("locked")));
        }
        // The screen was reset and holds no lines, so saving again must leave the count at 1.
        f->OpcionTopMenu(QStringLiteral("Grabar"));
        QCOMPARE(unValor(*db, ventas).toInt(), 1);
        // Just the printer case goes on, because the trigger of the other one would still block
        // the counter.
        if (!contadorBloqueado) {
            // The printer is back ten minutes later: the table's next order carries the
            // line that did not go out, and each line prints once.
            db->exec("UPDATE COMANDAS SET IdProducto = IdProducto - 10 WHERE IdMesa = '5'");
            ImpresionCruda::FallarImpresora(QStringLiteral("COCINA"), false);
            abrirPads();
            f->AgregarProducto(producto("101", "Sopa", 3500));
            f->OpcionTopMenu(QStringLiteral("Grabar"));
            const auto docs = ImpresionCruda::DocumentosCapturados();
            // One document holds both lines: the one left over from the failed ticket and the new
            // one, hence two "1 SOPA".
            QCOMPARE(docs.size(), 1);
            QCOMPARE(docs[0].textos().count(QStringLiteral("1 SOPA")), 2);
            // With the ticket printed, no line is left waiting.
            QCOMPARE(unValor(*db, "SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X'").toInt(), 0);
        }
        ImpresionCruda::TerminarCaptura();
        gImpresorasArea.clear();
        Printer::Reiniciar();
    }

    // Persons are asked only for a table the map shows free (green).
    void personasSoloMesaLibre()
    {
        gNumeroPersonasComanda = true;
        QPushButton libre, ocupada;
        QPalette verde = libre.palette();
        verde.setColor(QPalette::Button, QColor(0, 255, 0));
        libre.setPalette(verde);
        // Stands in for the table map: index 0 is a button in its default colour, index 1 a green
        // one.
        f->cmdMesa = {&ocupada, &libre};
        int preguntas = 0;
        bool coma = true;
        CajasModales cajas;
        // Handles the number box in place of the default action for that class name: counts it,
        // notes whether the decimal key shows, and cancels it.
        cajas.acciones.insert("dglNumberBox", [&preguntas, &coma](QWidget* w) {
            ++preguntas;
            coma = static_cast<dglNumberBox*>(w)->xcKCantidad->cmdDot->isVisible();  // people come whole
            static_cast<QDialog*>(w)->reject();
        });
        // Goes through the same order on both tables. Cancelling the question does not stop the
        // save, as GrabarPedido() must still return true.
        for (int indice : {0, 1}) {
            abrirPads();
            f->IndiceMesa = indice;
            f->AgregarProducto(producto("101", "Sopa", 3500));
            QVERIFY(f->GrabarPedido());
        }
        // The buttons are locals of this test, so the screen must drop its pointers to them before
        // they go out of scope.
        f->cmdMesa.clear();
        f->IndiceMesa = -1;
        // One question in two rounds: the green table asked and the other did not.
        QCOMPARE(preguntas, 1);
        QVERIFY(!coma);
    }

    void detalleYTeclas()
    {
        abrirPads();
        // With no lines the click does not switch to the detail view, so the caption stays "Ver
        // Detalle".
        f->cmdDetallePedido_Click();
        QCOMPARE(f->cmdDetallePedido->text(), QStringLiteral("Ver Detalle"));
        f->ProcesarTecla('c');  // no line: nothing asked
        f->AgregarProducto(producto("101", "Sopa", 3500));
        f->cmdDetallePedido_Click();
        QCOMPARE(f->cmdDetallePedido->text(), QStringLiteral("Volver"));
        QCOMPARE(f->msgPedido->ColWidth(f->Columna("Detalle")), 3900);
        QCOMPARE(f->msgPedido->RowHeight(1), 1000);
        f->cmdDetallePedido_Click();
        // A width of 0 hides the notes column again.
        QCOMPARE(f->msgPedido->ColWidth(f->Columna("Detalle")), 0);
        f->ProcesarTecla('R');
        QCOMPARE(f->msgPedido->Rows(), 1);
        QVERIFY(f->Mesa.isEmpty());
        QCOMPARE(f->CaptionsMenu().last(), QStringLiteral("Salir"));
    }

    // Each opening is set up for the user who opens it. Lines not saved are asked about when
    // the screen closes; once dropped they never reach the next user, nor do the previous
    // user's table and commands.
    void cadaAperturaParaSuUsuario()
    {
        f->close();  // nothing unsaved: closed without a question
        QVERIFY(!f->isVisible());
        // The user changes while the screen is closed, so the next show() has to prepare it for
        // the new one.
        entrarCon(*db, {"Cerrar Cuentas", "Registrar Descuento"}, QStringLiteral("ANDRES GOMEZ"));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->OpcionTopMenu(QStringLiteral("Mostrador"));
        f->AgregarProducto(producto("201", "GASEOSA", 4000));
        QVERIFY(f->CaptionsMenu().contains(QStringLiteral("Pagar")));
        QString pregunta;
        // Armed before close(), which waits for the answer to the question it brings up.
        AlAbrirModal<dglMsgBox>([&pregunta](dglMsgBox* d) {
            pregunta = d->lblText->text();
            QTest::mouseClick(d->CancelButton, Qt::LeftButton);
        });
        f->close();
        QCOMPARE(pregunta, QStringLiteral("El pedido tiene productos sin grabar. ¿Desea salir y descartarlos?"));
        QVERIFY(f->isVisible());  // "no": the sale stays as it was
        QCOMPARE(f->msgPedido->Rows(), 2);
        // A second handler is needed, as the first one served just the first question. This time
        // the answer is yes and the sale is dropped.
        AlAbrirModal<dglMsgBox>([](dglMsgBox* d) { QTest::mouseClick(d->OKButton, Qt::LeftButton); });
        f->close();
        QVERIFY(!f->isVisible());

        entrarCon(*db, {}, QStringLiteral("CAMILA ROJAS"));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Rows, table, menu and payment panel are all checked, because each of them could carry
        // something over from the previous user.
        QCOMPARE(f->msgPedido->Rows(), 1);
        QVERIFY(f->Mesa.isEmpty());
        QCOMPARE(f->CaptionsMenu(), (QStringList{"Pendientes", "Reiniciar", "Salir"}));
        QVERIFY(!f->ctlPosPago->isVisible());

        // A stored table's lines are not asked about; its customer does not outlive the closing.
        f->Mesa = QStringLiteral("5");
        LineaPedido guardada;
        guardada.Nombre = QStringLiteral("Sopa");
        guardada.Valor = 3500;
        // The nonzero id makes this a stored line, which is why HayLineasSinGrabar() is false.
        guardada.IdComanda = 7;
        f->AgregarLineaGuardada(guardada);
        f->LabelNombre->setText(QStringLiteral("Lucia Mendez"));
        f->IdClienteCuenta = 12;
        QVERIFY(!f->HayLineasSinGrabar());
        // No handler is armed here: the close must go through without a question.
        f->close();
        QVERIFY(!f->isVisible());
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->msgPedido->Rows(), 1);
        QVERIFY(f->LabelNombre->text().isEmpty());
        QCOMPARE(f->IdClienteCuenta, 0);
    }

    // Operating mode 4: the account panel is half of the window as it stands, and the code
    // view lies beside it.
    void modo4MitadDeLaVentana()
    {
        // Set before the screen is closed and shown again, because the layout for the mode is made
        // on opening.
        gModoFuncionamiento = 4;
        f->close();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // A maximised window might not take the new size, so it is put back to normal first.
        f->setWindowState(Qt::WindowNoState);
        f->resize(1366, 768);
        // The measurements are taken now and compared only after mode 0 is back. A failed check
        // would leave the function at once, and mode 4 would stay on for the following tests.
        const int ancho = f->pctCuenta->width();
        const QRect codigos = f->frmCodigos->geometry();
        const bool visible = f->frmCodigos->isVisible();
        const int pedido = f->msgPedido->width();
        gModoFuncionamiento = 0;
        f->close();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->resize(1280, 800);
        // Half of the 1366 pixels given to the window; the code view starts at the same 683.
        QCOMPARE(ancho, 683);
        QVERIFY(visible);
        QCOMPARE(codigos.left(), 683);
        QVERIFY(codigos.width() > 0);
        QCOMPARE(pedido, 683);
        QCOMPARE(f->pctCuenta->width(), ui::Px(5000));  // the usual width again
    }

    // The detail view widens every box of the account panel; each customer and referrer
    // datum sits beside its caption.
    void cajasDeLaCuenta()
    {
        // Set before Reinicio(), so the screen is reset with the referrer's box in use.
        gAsignaRecomendador = true;
        f->Reinicio();
        abrirPads();
        f->AgregarProducto(producto("101", "Sopa", 3500));
        f->cmdDetallePedido_Click();
        const int ancho = f->pctCuenta->width();
        // The detail view adds 5000 units to the usual width, and ui::Px() turns the sum into
        // pixels.
        QCOMPARE(ancho, ui::Px(f->AnchoCuenta + 5000));
        for (QWidget* w : {static_cast<QWidget*>(f->msgPedido), static_cast<QWidget*>(f->msgTotalesCuenta),
                           f->pctDatosCliente, f->pctDatosRecomendado, static_cast<QWidget*>(f->cmdDetallePedido)})
            QCOMPARE(w->width(), ancho);
        // Looks for the caption of a datum: another label directly in the same box, at the same
        // height, with some width, that ends before the datum begins. An overlapping or missing
        // caption gives an empty string, so the comparison fails.
        const auto titulo = [](QWidget* caja, QLabel* dato) -> QString {
            for (QLabel* l : caja->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (l != dato && l->y() == dato->y() && l->geometry().right() < dato->x() && l->width() > 0)
                    return l->text();
            return QString();
        };
        QCOMPARE(titulo(f->pctDatosCliente, f->LabelNombre), QStringLiteral("Nombre:"));
        QCOMPARE(titulo(f->pctDatosCliente, f->LabelTelefono), QStringLiteral("Telefono:"));
        QCOMPARE(titulo(f->pctDatosCliente, f->LabelDireccion), QStringLiteral("Direccion:"));
        QCOMPARE(titulo(f->pctDatosRecomendado, f->lblNombreRecomendador), QStringLiteral("Recomienda"));
        QCOMPARE(titulo(f->pctDatosRecomendado, f->lblDocumentoRecomendador), QStringLiteral("Documento:"));
        // The height may fall one pixel short, which allows for rounding in the conversion.
        for (QLabel* dato : {f->LabelNombre, f->LabelTelefono, f->LabelDireccion})
            QVERIFY(f->pctDatosCliente->rect().contains(dato->geometry()) && dato->height() >= ui::Px(300) - 1);
        for (QLabel* dato : {f->lblNombreRecomendador, f->lblDocumentoRecomendador})
            QVERIFY(f->pctDatosRecomendado->rect().contains(dato->geometry()) && dato->width() > 0);
        f->cmdDetallePedido_Click();
        QCOMPARE(f->pctDatosCliente->width(), ui::Px(f->AnchoCuenta));
        // Switched off before the last Reinicio(), so the next tests get the layout without a
        // referrer.
        gAsignaRecomendador = false;
        f->Reinicio();
    }

    // Closing the screen on a terminal returns to the sign-in screen, signed out.
    void cierreEnTerminal()
    {
        gTipoTerminal = QStringLiteral("TERMINAL");
        // The return to the sign-in screen is a replaceable hook, so the test has to connect it
        // itself.
        ServiciosPedido::volverAlIngreso = &Frmmesero::VolverAlIngreso;  // as the program wires it
        f->close();
        // Disconnected before the checks, so that a failure does not make later closings go to the
        // sign-in screen.
        ServiciosPedido::volverAlIngreso = nullptr;
        gTipoTerminal.clear();
        QVERIFY(!f->isVisible());
        QVERIFY(gUsuario.Nombre().isEmpty());
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }

    // ---- line notes ----
    void notaDeLineaGuardada()
    {
        db->exec("INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Estado, Concepto, Fecha) "
                 "VALUES ('5', 'Sopa', -1, 3500, 'Pendiente', 'Ventas', '2026-03-05')");
        // The highest id is the row just inserted, since nothing else writes to this database in
        // between.
        const int id = unValor(*db, "SELECT MAX(IdComanda) FROM COMANDAS").toInt();
        f->Mesa = QStringLiteral("5");
        f->ModoPantalla = 1;
        LineaPedido l;
        l.Nombre = "Sopa";
        l.Valor = 3500;
        l.IdComanda = id;
        f->AgregarLineaGuardada(l);
        // The column has no width until the detail view is on, so its cell could not be clicked
        // before this.
        QTest::mouseClick(f->cmdDetallePedido, Qt::LeftButton);  // the notes column shown
        clicCelda(f->msgPedido, 1, f->Columna("Detalle"));
        QVERIFY(f->TxtOp->isVisible());
        f->TxtOp->clear();
        QTest::keyClicks(f->TxtOp, "sin sal");
        // Shift+Return starts a new line inside the note; the plain Return further down finishes
        // the edit and saves it.
        QTest::keyClick(f->TxtOp, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(f->TxtOp, "tibia");
        QTest::keyClick(f->TxtOp, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(f->TxtOp, "sin pan");
        QVERIFY(f->TxtOp->isVisible());
        QTest::keyClick(f->TxtOp, Qt::Key_Return);
        QVERIFY(!f->TxtOp->isVisible());
        // The lines of a note are joined with "\r\n", in the database as well as in the record on
        // the screen.
        const QString nota = QStringLiteral("sin sal\r\ntibia\r\nsin pan");
        QCOMPARE(unValor(*db, "SELECT Detalle FROM COMANDAS WHERE IdComanda = ?", {id}).toString(), nota);
        QCOMPARE(f->Linea(1)->Detalle, nota);
        // Three lines give 1100 and two give 800, so the extra line adds 300 to the row's height.
        QCOMPARE(f->msgPedido->RowHeight(1), 1100);
        QCOMPARE(FrmPedido::AltoFilaNota(QStringLiteral("a\r\nb")), 800);
        // Turns the detail view off again, as the screen is shared with the next test.
        QTest::mouseClick(f->cmdDetallePedido, Qt::LeftButton);
    }

    // ---- transfer pick ----
    void seleccionTraslado()
    {
        abrirPads();
        LineaPedido l;
        l.Codigo = "101";
        l.Nombre = "Sopa";
        l.Cantidad = 2;
        l.IdComanda = 40;
        l.Mesero = "LUIS";
        // Both lines are the same product and quantity; they differ in id and waiter, so just the
        // waiter can explain why one is accepted and the other is not.
        f->AgregarLineaGuardada(l);
        l.IdComanda = 41;
        l.Mesero = "ANA RUIZ";
        f->AgregarLineaGuardada(l);
        f->ModoPantalla = 5;
        f->msgPedido->setRow(1);
        f->msgPedido->setCol(f->Columna("Mesero"));  // the clicked cell no longer decides
        // Row 1 belongs to LUIS while ANA RUIZ is signed in without rights, so the click picks
        // nothing.
        f->msgPedido_Click();
        QVERIFY(f->SeleccionTraslado.isEmpty());
        f->msgPedido->setRow(2);
        f->msgPedido_Click();
        QCOMPARE(f->SeleccionTraslado.size(), 1);
        QCOMPARE(f->SeleccionTraslado[0].id, 41);
        // The list shows quantity, a tab and the product code for the picked line.
        QCOMPARE(f->Txtoo->toPlainText(), QStringLiteral("Trasladando \n2\t101"));
        // The picked line shows painted, the other one does not, wherever the cursor is.
        FlexGrid* g = f->msgPedido;
        // Selects the cell to read its position, converts that to pixels and returns a point just
        // inside the lower left corner, where the text is less likely to cover the background.
        auto lugar = [&](int fila) {
            g->setRow(fila);
            g->setCol(f->Columna("Nombre"));
            return QPoint(ui::Px(g->CellLeft()) + 3, ui::Px(g->CellTop() + g->CellHeight()) - 3);
        };
        // Row 1 is measured last, so the cursor is away from the picked row when the image is
        // taken. The colour found there must come from the pick and not from the selection.
        const QPoint picada = lugar(2), otra = lugar(1);
        const QImage vista = g->grab().toImage();
        QCOMPARE(vista.pixelColor(picada), QColor(255, 200, 120));
        QVERIFY(vista.pixelColor(otra) != QColor(255, 200, 120));
        // The waiter sees the pick inside the account panel, over every box of it.
        QVERIFY(f->Txtoo->isVisible());
        QVERIFY(f->pctCuenta->rect().contains(f->Txtoo->geometry()));
        QVERIFY(f->Txtoo->height() > 0 && f->Txtoo->width() == f->pctCuenta->width());
        // childAt() gives the topmost widget at that point. It may be a part inside the text box,
        // such as its viewport, so a descendant is accepted too.
        QVERIFY(f->pctCuenta->childAt(f->Txtoo->geometry().center()) == f->Txtoo
                || f->Txtoo->isAncestorOf(f->pctCuenta->childAt(f->Txtoo->geometry().center())));
        f->Reinicio();
        QVERIFY(!f->Txtoo->isVisible());
    }

    // ---- pads ----
    void padCategorias_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("alto");
        QTest::addColumn<int>("filas");
        // 31 and 30 lie on either side of a step: one category more takes the pad from four rows
        // to five and from 3000 to 4000 in height.
        QTest::newRow("31") << 31 << 4000 << 5;
        QTest::newRow("30") << 30 << 3000 << 4;
        QTest::newRow("12") << 12 << 2100 << 3;  // three rows of a finger's height and their gaps
        QTest::newRow("4") << 4 << 1000 << 1;
    }
    void padCategorias()
    {
        QFETCH(int, n);
        QFETCH(int, alto);
        QFETCH(int, filas);
        // The categories are written into the screen directly, so the pad's size depends on the
        // number alone and not on stored products.
        f->CategoriasVenta.clear();
        for (int i = 0; i < n; ++i)
            f->CategoriasVenta << QStringLiteral("CAT%1").arg(i);
        f->CargarMatrizCategorias();
        QCOMPARE(f->mzCategorias->height(), ui::Px(alto));
        QCOMPARE(int(f->mzCategorias->Filas()), filas);
        QCOMPARE(f->mzCategorias->Caption(n - 1), QStringLiteral("CAT%1").arg(n - 1));
        // However many rows there are, no button may be smaller than the minimum touch size.
        for (int i = 0; i < n; ++i)
            QVERIFY(f->mzCategorias->ArregloModo().Item(i)->height() >= ui::kLadoTactil);
    }

    void padProductos()
    {
        // The category is in lower case on purpose: the pad for "PLATOS" must still list this
        // product, while Limonada belongs to the other one.
        TipoProducto bloqueado = producto("2", "Lomo", 1000, 0, "", "platos");
        bloqueado.Bloquear = true;
        // Filled before abrirPads(), since the pads are built from this list.
        gProductosVenta = {producto("1", "Sopa", 1000), bloqueado, producto("3", "Limonada", 500, 0, "", "BEBIDAS")};
        f->CategoriasVenta = QStringList{"PLATOS", "BEBIDAS"};
        abrirPads();
        QCOMPARE(int(f->mzProductos->NumeroElementos()), 2);
        QCOMPARE(f->mzProductos->Caption(0), QStringLiteral("Sopa"));
        QCOMPARE(f->mzProductos->Caption(1), QStringLiteral("Lomo BLOQUEADO"));
        QVERIFY(!f->mzProductos->Enabled(1));
        // Emitting the signal goes round the disabled button, so the screen's own handler has to
        // refuse the blocked product.
        emit f->mzProductos->Click(1);
        QCOMPARE(f->msgPedido->Rows(), 1);
        emit f->mzProductos->Click(0);
        QCOMPARE(f->msgPedido->Rows(), 2);
        // Sold-out marking from the fetched list.
        gNoComandaInventarioNegativo = true;
        fixtura::producto(*db, "1", "Sopa", 1000);
        // The last argument is the stock; at 0 the product is marked "AGOTADO" and disabled.
        fixtura::insumo(*db, "1", "Sopa", 0);
        f->CargarMatrizProductos("PLATOS");
        // Turned off before the checks, so a failure does not leave it on for the other tests.
        gNoComandaInventarioNegativo = false;
        QCOMPARE(f->mzProductos->Caption(0), QStringLiteral("Sopa AGOTADO"));
        QVERIFY(!f->mzProductos->Enabled(0));
        // A category without products hides the pad altogether.
        f->CargarMatrizProductos("POSTRES");
        QVERIFY(!f->mzProductos->isVisible());
    }

    // ---- code view ----
    void vistaCodigos()
    {
        entrarCon(*db, {"Cerrar Cuentas"});
        db->exec("UPDATE PRODUCTOS SET CodigoBarras = CodigoBarras");
        fixtura::producto(*db, "101", "Sopa", 3500);
        fixtura::insumo(*db, "101", "Sopa");
        // The barcode differs from the code 101, so finding the product by it below proves that
        // the barcode itself is searched.
        db->exec("UPDATE PRODUCTOS SET CodigoBarras = '7701234' WHERE CodigoAB = '101'");
        f->ModoPantalla = 3;
        f->CargarVistaCodigos();
        // Opened without a table, the code view assigns the order to the counter.
        QCOMPARE(f->Mesa, QStringLiteral("MOSTRADOR"));
        QVERIFY(f->frmCodigos->isVisible());
        // Its boxes are typed in by a finger.
        const QStringList faltas = tebrin_test::CajasNoTactiles(f->frmCodigos);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        f->txtCodigo->setText("999");
        f->txtCodigo_Enter();
        QVERIFY(f->lblCodigoNoAsignado->isVisible());
        QCOMPARE(f->msgPedido->Rows(), 1);
        // The notice about an unknown code goes away with the next key typed.
        QTest::keyClick(f->txtCodigo, Qt::Key_7);
        QVERIFY(!f->lblCodigoNoAsignado->isVisible());
        f->txtCodigo->setText("7701234");
        f->txtCodigo_Enter();
        QCOMPARE(celda(1, "Nombre"), QStringLiteral("Sopa"));
        QVERIFY(f->txtCodigo->text().isEmpty());
        // A search pick adds the product and readies the quantity box.
        f->txtNombreProducto_SelectOption({"101", "Sopa"});
        // The header and two lines: one from the barcode and one from the pick.
        QCOMPARE(f->msgPedido->Rows(), 3);
        QCOMPARE(f->txtCantidad->Text(), QStringLiteral("1"));
        // P moves to the search box while the code view shows.
        f->ProcesarTecla('p');
        // The focus may lie on a widget inside the search control, so a child of it is accepted as
        // well.
        QWidget* foco = f->focusWidget();
        QVERIFY(foco == f->txtNombreProducto || f->txtNombreProducto->isAncestorOf(foco));
    }

    // A product picked from the name search's list puts 1 in the quantity and the cursor
    // there: the digit a keyboard types next is the line's quantity, not a digit added to
    // the 1.
    void cantidadTecleadaTrasElegirPorNombre()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        entrarCon(*db, {"Cerrar Cuentas"});
        fixtura::producto(*db, "101", "Sopa", 3500);
        fixtura::insumo(*db, "101", "Sopa");
        f->activateWindow();
        // Keyboard focus is real only in an active window, and the test depends on where the focus
        // goes.
        QVERIFY(QTest::qWaitForWindowActive(f, 5000));
        f->ModoPantalla = 3;
        f->CargarVistaCodigos();
        TextSearch* b = f->txtNombreProducto;
        b->TextBuscar->setFocus();
        QTest::keyClicks(b->TextBuscar, QStringLiteral("SOP"));
        // The results may take a moment to appear, so this waits until the list is shown and has
        // at least one row below its header.
        QTRY_VERIFY(b->ListaMostrada() && b->Tabla1->Rows() > b->Tabla1->FixedRows());
        clicCelda(b->Tabla1, b->Tabla1->FixedRows(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->txtCantidad->TextPrincipal));
        QCOMPARE(f->txtCantidad->Text(), QStringLiteral("1"));
        QTest::qWait(50);  // the focus settled
        // Sent to whatever widget has the focus and not to the quantity box by name, so the test
        // fails if the cursor went elsewhere. The result has to be "2"; "12" would mean the 1 had
        // not been replaced.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
        QCOMPARE(f->txtCantidad->Text(), QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The picked product is the last row of the order; 2 x 3500 gives the 7.000 below.
        const int ultima = f->msgPedido->Rows() - 1;
        QCOMPARE(celda(ultima, "Nombre"), QStringLiteral("Sopa"));
        QCOMPARE(celda(ultima, "Cnt"), QStringLiteral("2"));
        QCOMPARE(celda(ultima, "Valor"), QStringLiteral("7.000"));
    }
};

// The .moc include has to stay after the class, which is declared in this .cpp.
TEBRIN_TEST(TestFrmPedido)
#include "tst_FrmPedido.moc"
