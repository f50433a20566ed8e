// The order screen's floor map driven as waiters drive it: colours and the enable rule,
// opening a table's stored order, the transfer picks and the right-button move, counter
// sales and deliveries, and table names in open-tables mode.

#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <limits>
#include <memory>

#include "CajasModales.h"
#include "FilasMesas.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/ArregloBotones.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/VariablesFunciones.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/EstiloTactil.h"
#include "platform/ui/Tactil.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/DAO_Accesos.h"
#include "data/session/Sesion.h"
#include "widgets/controls/MatrizBotones.h"
#include "screens/tables/FrmPedido.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace {

void entrar(TestDb& db, const QString& nombre, const QStringList& funciones = {})
{
    static int n = 0;
    const QString perfil = QStringLiteral("MAPA%1").arg(++n);
    db.exec(QStringLiteral("INSERT INTO ACCESOS (Acceso) VALUES (?)"), {perfil});
    for (const QString& f : funciones)
        db.exec(QStringLiteral("INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion) SELECT ?, Id FROM FUNCIONES WHERE Funcion = ?"),
                {perfil, f});
    clsUsuario u;
    u.setNombre(nombre);
    u.setNick(nombre.left(3));
    DAO_Accesos accesos;
    u.acceso()->setFunciones(accesos.getListaFunciones(perfil));
    u.acceso()->setEntidades(accesos.getListaEntidades(perfil));
    gUsuario = u;
}

// One stored sales line of a table, by a waiter.
void Venta(TestDb& db, const QString& mesa, const QString& mesero, double cantidad, double valor,
           const QString& ok = QStringLiteral("0"))
{
    db.exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, CodigoAB, NombreProducto, Cantidad, Valor, BImp, ImpVr, Hora, "
                           "Mesero, Nick, Estado, Concepto, Ok, Desp, DespCoc, IdProducto, IdFactura, Negocio) VALUES "
                           "(?, '101', 'Sopa', ?, ?, ?, 0, '20:00:00', ?, ?, 'Pendiente', 'Ventas', ?, 'X', 'Y', 1200, 0, 'COCINA')"),
            {mesa, -cantidad, valor, valor, mesero, mesero.left(3), ok});
}

QColor Color(QAbstractButton* b) { return b->palette().color(QPalette::Button); }


}  // namespace

class TestFrmPedidoMapa : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    FrmPedido* f = nullptr;

    QAbstractButton* Boton(const QString& mesa) const
    {
        for (int i : f->BotonesMesa->Indices())
            if (f->BotonesMesa->Item(i)->text() == mesa) return f->BotonesMesa->Item(i);
        return nullptr;
    }
    int Indice(const QString& mesa) const { return f->BotonesMesa->IndiceDe(Boton(mesa)); }

    void Abrir()
    {
        f = FrmPedido::instance();
        if (!f->isVisible()) {
            f->resize(1280, 800);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
        }
        f->DistribuirPantalla();
        f->Reinicio();
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        ServiciosCompras::RegistrarServiciosCaja();  // the bill reads the till ledger
        FijarFechaTrabajo(QDate(2026, 3, 5));
        gRegistroDeComandasAbierto = false;
        gComandaMesaVariable = false;
        gAgruparProductosCuenta = false;
        fixtura::producto(*db, QStringLiteral("101"), QStringLiteral("Sopa"), 5000);
        ZonaFixture(*db, QStringLiteral("0"), QStringLiteral("Salon"));
        ZonaFixture(*db, QStringLiteral("1"), QStringLiteral("Bar"));
        MesaFixture(*db, QStringLiteral("1"), 0, 300, 300, 1500, 1500);
        MesaFixture(*db, QStringLiteral("2"), 0, 300, 3000, 1500, 1500);
        MesaFixture(*db, QStringLiteral("3"), 0, 3000, 300, 1500, 1500);
        MesaFixture(*db, QStringLiteral("9"), 1, 300, 300, 1500, 1500);
        entrar(*db, QStringLiteral("ANA"));
    }
    void cleanup()
    {
        if (f) f->Reinicio();
        gUsuario = clsUsuario();
        gRegistroDeComandasAbierto = false;
        gComandaMesaVariable = false;
        gAgruparProductosCuenta = false;
        db.reset();
    }

    void coloresYRegla()
    {
        Venta(*db, QStringLiteral("1"), QStringLiteral("LUIS"), 1, 5000);
        Venta(*db, QStringLiteral("2"), QStringLiteral("ANA"), 1, 5000, QStringLiteral("1"));
        Abrir();
        QCOMPARE(f->ModoPantalla, 1);
        QVERIFY(f->SSTMapaMesas->isVisible());
        QCOMPARE(f->SSTMapaMesas->tabText(0), QStringLiteral("MAPA DE MESAS"));
        QCOMPARE(f->SSTMapaMesas->tabText(1), QStringLiteral("DOMICILIOS"));
        QCOMPARE(Color(Boton("1")), QColor(255, 0, 0));
        QVERIFY(!Boton("1")->isEnabled());  // another waiter's table
        QCOMPARE(Color(Boton("2")), QColor(255, 255, 0));
        QVERIFY(Boton("2")->isEnabled());
        QCOMPARE(Color(Boton("3")), QColor(0, 255, 0));
        QVERIFY(Boton("9")->isHidden());  // another zone
        QVERIFY(f->cmdZona->Item(0)->isChecked() && !f->cmdZona->Item(1)->isChecked());
        f->cmdZona->Item(1)->click();
        QVERIFY(!Boton("9")->isHidden() && Boton("1")->isHidden());
        // The zone on display is the one shown pressed, whichever was pressed before.
        QVERIFY(!f->cmdZona->Item(0)->isChecked() && f->cmdZona->Item(1)->isChecked());
        f->cmdZona->Item(1)->click();
        QVERIFY(f->cmdZona->Item(1)->isChecked());

        // With "Registro de comandas abierto" another waiter's table stays red but opens.
        gRegistroDeComandasAbierto = true;
        f->Timer1_Timer();
        QCOMPARE(Color(Boton("1")), QColor(255, 0, 0));
        QVERIFY(Boton("1")->isEnabled());
        // A printed bill turns yellow at the next tick; the rule is applied again.
        db->exec(QStringLiteral("UPDATE COMANDAS SET Ok = '1' WHERE IdMesa = '1'"));
        f->Timer1_Timer();
        QCOMPARE(Color(Boton("1")), QColor(255, 255, 0));
        QVERIFY(Boton("1")->isEnabled());
        // Not while another view is shown.
        db->exec(QStringLiteral("UPDATE COMANDAS SET Estado = 'Cancelado' WHERE IdMesa = '1'"));
        f->ModoPantalla = 5;
        f->Timer1_Timer();
        QCOMPARE(Color(Boton("1")), QColor(255, 255, 0));
    }

    void abrirMesa()
    {
        Venta(*db, QStringLiteral("2"), QStringLiteral("ANA"), 2, 10000);
        Venta(*db, QStringLiteral("2"), QStringLiteral("ANA"), 1, 5000);
        gAgruparProductosCuenta = true;  // the screen still reads the lines one by one
        Abrir();
        f->cmdMesa_Click(Indice("2"));
        QCOMPARE(f->Mesa, QStringLiteral("2"));
        QCOMPARE(f->msgPedido->Rows(), 3);
        QVERIFY(gAgruparProductosCuenta);
        const int mesero = f->Columna(QStringLiteral("Mesero"));
        const int area = f->Columna(QStringLiteral("Area"));
        QCOMPARE(f->msgPedido->TextMatrix(1, mesero), QStringLiteral("ANA"));
        QCOMPARE(f->msgPedido->TextMatrix(1, area), QStringLiteral("COCINA"));
        QCOMPARE(f->msgPedido->TextMatrix(1, f->Columna(QStringLiteral("Cnt"))), QStringLiteral("2"));
        QVERIFY(f->msgPedido->TextMatrix(1, f->Columna(QStringLiteral("IdComanda"))) !=
                f->msgPedido->TextMatrix(2, f->Columna(QStringLiteral("IdComanda"))));
        QCOMPARE(qRound64(f->ValorCuenta), 15000);
        QCOMPARE(f->lblMesero->text(), QStringLiteral("ANA"));

        // A free table opens on the pads.
        f->Reinicio();
        f->cmdMesa_Click(Indice("3"));
        QCOMPARE(f->ModoPantalla, 2);
        QCOMPARE(f->Mesa, QStringLiteral("3"));
    }

    // A table of more lines than the order list shows, opened with a touch on a screen of
    // 1024 x 768 under the program's style (a finger-wide scroll bar): every amount lies
    // whole left of the scroll bar, and none is shortened.
    void importesJuntoALaBarra()
    {
        ui::InstalarEstiloTactil();
        for (int i = 1; i <= 16; ++i)
            Venta(*db, QStringLiteral("2"), QStringLiteral("ANA"), i, i == 16 ? 1380000 : 46000 * i);
        Abrir();
        f->resize(1024, 768);
        const auto tamano = qScopeGuard([this] { f->resize(1280, 800); });
        f->DistribuirPantalla();
        f->Reinicio();
        QTest::mouseClick(Boton("2"), Qt::LeftButton);
        QCOMPARE(f->Mesa, QStringLiteral("2"));
        FlexGrid* g = f->msgPedido;
        QCOMPARE(g->Rows(), 17);
        QTest::qWait(50);  // the grid lays out its scroll bars
        QVERIFY(g->verticalScrollBar()->isVisible());
        const QRect vista = g->viewport()->geometry();
        const QRect barra(g->verticalScrollBar()->mapTo(g, QPoint(0, 0)), g->verticalScrollBar()->size());
        const int valor = f->Columna(QStringLiteral("Valor"));
        // The item view's text margins on either side of a cell's text.
        const int margen = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        for (int r = 1; r < g->Rows(); ++r) {
            const QRect celda = g->RectanguloCelda(r, valor);
            const QString texto = g->TextMatrix(r, valor);
            const int ancho = QFontMetrics(g->font()).horizontalAdvance(texto) + 2 * margen;
            QVERIFY2(celda.left() >= vista.left() && celda.right() <= vista.right() &&
                         celda.right() < barra.left(),
                     qPrintable(QStringLiteral("row %1: cell %2..%3, view %4..%5, bar from %6")
                                    .arg(r)
                                    .arg(celda.left())
                                    .arg(celda.right())
                                    .arg(vista.left())
                                    .arg(vista.right())
                                    .arg(barra.left())));
            QVERIFY2(ancho <= celda.width(), qPrintable(QStringLiteral("row %1: \"%2\" needs %3 px in %4")
                                                            .arg(r)
                                                            .arg(texto)
                                                            .arg(ancho)
                                                            .arg(celda.width())));
        }
        QCOMPARE(g->TextMatrix(16, valor), QStringLiteral("1.380.000"));
    }

    void trasladarMesaYLineas()
    {
        Venta(*db, QStringLiteral("2"), QStringLiteral("ANA"), 3, 15000);
        Abrir();
        // Mode 5: a line of 3, the answers 4 (refused) and 2.
        f->cmdMesa_Click(Indice("2"));
        TipoComanda t;
        t.id = qint32(Cuenta(QStringLiteral("SELECT MIN(IdComanda) FROM COMANDAS WHERE IdMesa = '2'")));
        t.NombreProducto = QStringLiteral("Sopa");
        t.cantidad = 3;
        f->SeleccionTraslado = {t};
        f->ModoPantalla = 5;
        QList<double> respuestas{4, 0, 2};
        f->PedirCantidadTraslado = [&respuestas](const QString&) { return respuestas.takeFirst(); };
        CajasModales cajas;
        f->cmdMesa_Click(Indice("3"));
        QCOMPARE(cajas.textos, (QStringList{"La cantidad trasladada de Sopa no es consistente",
                                            "La cantidad trasladada de Sopa no es consistente"}));
        QCOMPARE(Cuenta(QStringLiteral("SELECT -SUM(Cantidad) FROM COMANDAS WHERE IdMesa = '3'")), 2);
        QCOMPARE(f->Mesa, QStringLiteral("3"));  // the destination opens
        QCOMPARE(f->msgPedido->Rows(), 2);

        // A cancelled question moves nothing more.
        f->Mesa = QStringLiteral("2");
        f->SeleccionTraslado = {t};
        f->ModoPantalla = 5;
        f->PedirCantidadTraslado = [](const QString&) { return std::numeric_limits<double>::quiet_NaN(); };
        f->cmdMesa_Click(Indice("3"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT -SUM(Cantidad) FROM COMANDAS WHERE IdMesa = '3'")), 2);

        // Mode 4: the whole of table 2 onto table 1.
        f->Mesa = QStringLiteral("2");
        f->ModoPantalla = 4;
        f->cmdMesa_Click(Indice("1"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '2' AND Estado = 'Pendiente'")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '1'")), 1);
        QCOMPARE(f->Mesa, QStringLiteral("1"));

        // The right button moves the loaded table; never onto itself.
        QVERIFY(f->ValorCuenta > 0);
        f->cmdMesa_MouseUp(Indice("1"), Qt::RightButton);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE Concepto LIKE 'Traslado Completo%'")), 2);
        f->cmdMesa_MouseUp(Indice("2"), Qt::RightButton);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '2' AND Estado = 'Pendiente'")), 1);
        QCOMPARE(f->Mesa, QStringLiteral("2"));
    }

    void mesaDeOtroMeseroNoSeTraslada()
    {
        Venta(*db, QStringLiteral("2"), QStringLiteral("LUIS"), 1, 5000);
        entrar(*db, QStringLiteral("ANA"), {"Cerrar Cuentas"});
        Abrir();
        f->cmdMesa_Click(Indice("2"));
        QVERIFY(f->ValorCuenta > 0);
        CajasModales cajas;
        f->cmdMesa_MouseUp(Indice("3"), Qt::RightButton);
        QCOMPARE(cajas.textos, QStringList{"Solo el mesero de la mesa puede trasladarla"});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '2'")), 1);
    }

    void mostradoresYDomicilios()
    {
        Venta(*db, QStringLiteral("1002"), QStringLiteral("ANA"), 1, 5000);
        Venta(*db, QStringLiteral("1007"), QStringLiteral("ANA"), 1, 7000);
        Venta(*db, QStringLiteral("2003"), QStringLiteral("ANA"), 1, 9000);
        Abrir();
        FlexGrid* g = f->msgMostrador;
        QVERIFY(g->isVisible());
        QCOMPARE((QStringList{g->TextMatrix(1, 1), g->TextMatrix(2, 1)}), (QStringList{"2", "7"}));
        g->setRow(2);
        f->msgMostrador_Click();
        QCOMPARE(f->Mesa, QStringLiteral("1007"));
        QCOMPARE(qRound64(f->ValorCuenta), 7000);

        f->Reinicio();
        FlexGrid* d = f->msgListaDomicilios;
        QCOMPARE(d->Rows(), 2);
        QCOMPARE(d->TextMatrix(1, 1), QStringLiteral("Domicilio 3"));
        QCOMPARE(d->TextMatrix(1, 3), QStringLiteral("0"));
        QVERIFY(d->rowHeight(1) >= ui::kLadoTactil);  // picked with a finger
        d->setRow(1);
        d->setCol(0);
        QVERIFY(d->CellBackColor() != 0x8080FFu);
        d->setRow(1);
        f->BtnSalidaDomicilio_Click();
        QVERIFY(d->TextMatrix(1, 3).toInt() >= 1);  // dispatched now: at least 1
        d->setRow(1);
        d->setCol(2);
        QCOMPARE(d->CellBackColor(), 0x8080FFu);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '2003' AND Desp = 'S'")), 1);
    }

    // A button of the code view opens the sale on its caption, also once another station
    // has opened a sale that sorts before it.
    void mostradorDelBotonDeCodigos()
    {
        Venta(*db, QStringLiteral("1007"), QStringLiteral("ANA"), 1, 7000);
        Abrir();
        f->CargarMostradoresCodigos();
        QCOMPARE(f->mtzFacturasReversadas->NumeroElementos(), 1);
        QCOMPARE(f->mtzFacturasReversadas->Caption(0), QStringLiteral("Mostrador 7"));
        Venta(*db, QStringLiteral("1003"), QStringLiteral("LUIS"), 1, 3000);  // another station
        f->mtzFacturasReversadas_Click(0);
        QCOMPARE(f->Mesa, QStringLiteral("1007"));
        QCOMPARE(qRound64(f->ValorCuenta), 7000);
    }

    // Opening a delivery shows its customer in the delivery box; a reset hides it.
    void clienteDelDomicilio()
    {
        db->exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Telefono1, Direccion, CLIENTE) "
                                "VALUES ('52111', 'Lucia Mendez', '3105550000', 'Calle 5 # 4-20', 1)"));
        const qint32 cliente = Uno(QStringLiteral("SELECT idTercero FROM TERCEROS WHERE IdDocumento = '52111'")).toInt();
        Venta(*db, QStringLiteral("2003"), QStringLiteral("ANA"), 1, 9000);
        db->exec(QStringLiteral("UPDATE COMANDAS SET Tercero = ? WHERE IdMesa = '2003'"), {cliente});
        Abrir();
        f->SSTMapaMesas->setCurrentIndex(1);
        f->msgListaDomicilios->setRow(1);
        f->msgListaDomicilios_Click();
        QCOMPARE(f->Mesa, QStringLiteral("2003"));
        QVERIFY(f->FrameDatosDomicilio->isVisible());
        QCOMPARE(f->LabelNombreClienteDomicilio->text(), QStringLiteral("Lucia Mendez"));
        QCOMPARE(f->LabelDireccionClienteDomicilio->text(), QStringLiteral("Calle 5 # 4-20"));
        QCOMPARE(f->LabelTelefonoClienteDomicilio->text(), QStringLiteral("3105550000"));
        QVERIFY(!f->cmdAsignarCliente->isHidden());
        f->Reinicio();
        QVERIFY(!f->FrameDatosDomicilio->isVisible());
        f->SSTMapaMesas->setCurrentIndex(0);
    }

    // A delivery entered 35 minutes ago and dispatched 15 minutes ago: 20 minutes in
    // process, 15 since it left (entered at 500, out at 520, read at 535).
    void minutosDeUnDomicilio()
    {
        for (int intento = 0; intento < 2; ++intento) {
            const int ahora = Variables::MinutosJornada();
            if (ahora < 40)
                QSKIP("the business day's clock is too close to its start");
            db->exec(QStringLiteral("DELETE FROM COMANDAS WHERE IdMesa = '2004'"));
            Venta(*db, QStringLiteral("2004"), QStringLiteral("ANA"), 1, 9000);
            db->exec(QStringLiteral("UPDATE COMANDAS SET IdProducto = ?, Tdm = ? WHERE IdMesa = '2004'"),
                     {ahora - 35, ahora - 15});
            Abrir();
            FlexGrid* d = f->msgListaDomicilios;
            if (Variables::MinutosJornada() != ahora)
                continue;  // the minute turned while reading: read again
            QCOMPARE(d->Rows(), 2);
            QCOMPARE(d->TextMatrix(1, 1), QStringLiteral("Domicilio 4"));
            QCOMPARE(d->TextMatrix(1, 2), QStringLiteral("20"));
            QCOMPARE(d->TextMatrix(1, 3), QStringLiteral("15"));
            d->setRow(1);
            d->setCol(1);
            QCOMPARE(d->CellBackColor(), 0x8080FFu);
            return;
        }
        QFAIL("the minute kept turning");
    }

    void nombreDeMesaVariable()
    {
        Venta(*db, QStringLiteral("TERRAZA"), QStringLiteral("ANA"), 1, 5000);
        gComandaMesaVariable = true;
        Abrir();
        QCOMPARE(f->cmdZona->Item(0)->text(), QStringLiteral("Agregar Mesa"));
        QCOMPARE(f->BotonesMesa->Count(), 1);
        QCOMPARE(f->BotonesMesa->Item(0)->text(), QStringLiteral("TERRAZA"));
        QStringList nombres{QStringLiteral(" \r\n "), QStringLiteral(" Barra 4\n")};
        f->PedirNombreMesa = [&nombres] { return nombres.takeFirst(); };
        f->cmdZona_Click(0);
        QCOMPARE(f->ModoPantalla, 1);  // an empty name opens nothing
        f->cmdZona_Click(0);
        QCOMPARE(f->Mesa, QStringLiteral("Barra 4"));
        QCOMPARE(f->ModoPantalla, 2);
    }

    void listaDePrecios_data()
    {
        QTest::addColumn<int>("lista");
        QTest::addColumn<double>("precioLista");
        QTest::addColumn<double>("precioBase");
        QTest::addColumn<double>("valor");  // of a line of 2 worth 9000 before
        QTest::newRow("list price") << 2 << 6000.0 << 4000.0 << 12000.0;
        QTest::newRow("list price below 0: kept") << 2 << -1.0 << 4000.0 << 9000.0;
        QTest::newRow("list price 0: kept") << 2 << 0.0 << 4000.0 << 9000.0;
        QTest::newRow("base list") << 0 << 6000.0 << 4000.0 << 8000.0;
        QTest::newRow("base list without base price: kept") << 0 << 6000.0 << 0.0 << 9000.0;
    }
    void listaDePrecios()
    {
        QFETCH(int, lista);
        QFETCH(double, precioLista);
        QFETCH(double, precioBase);
        QFETCH(double, valor);
        Abrir();
        f->Mesa = QStringLiteral("MOSTRADOR");
        f->OpcionTopMenu(QStringLiteral("Cargar Productos"));
        LineaPedido l;
        l.Codigo = QStringLiteral("101");
        l.Nombre = QStringLiteral("Sopa");
        l.Cantidad = 2;
        l.Valor = 9000;
        l.PrecioBase = precioBase;
        l.ImpuestoBase = precioBase / 10;
        l.PrecioLista[1] = precioLista;
        l.ImpuestoLista[1] = precioLista / 10;
        f->AgregarLineaGuardada(l);
        f->ListaPrecio = lista;
        f->AplicarListaPrecio();
        QCOMPARE(f->Linea(1)->Valor, valor);
        QCOMPARE(f->msgPedido->TextMatrix(1, f->Columna(QStringLiteral("Valor"))), Utilidades::FormatoMoneda(valor));
        QCOMPARE(f->Linea(1)->ImpuestoValor, valor == 9000 ? 0.0 : valor / 10);
        f->ListaPrecio = 0;
    }

    // The demo day as the demo waiter sees it: table 3 red, table 5 yellow (its pre-bill
    // was printed), counter sale 1 on the map, delivery 1 in its list.
    void diaDeDemostracion()
    {
        db->exec(QStringLiteral("DELETE FROM ZONAS"));
        db->exec(QStringLiteral("DELETE FROM MESAS"));
        db->exec(QStringLiteral("DELETE FROM PRODUCTOS"));
        EsquemaBD::CargarDemo(Conexion().connection());
        entrar(*db, QStringLiteral("CAMILA ROJAS"));
        Abrir();
        QCOMPARE(Color(Boton("3")), QColor(255, 0, 0));
        QCOMPARE(Color(Boton("5")), QColor(255, 255, 0));
        QCOMPARE(Color(Boton("1")), QColor(0, 255, 0));
        QVERIFY(Boton("3")->isEnabled());
        QCOMPARE(f->msgMostrador->TextMatrix(1, 1), QStringLiteral("1"));
        QCOMPARE(f->msgListaDomicilios->TextMatrix(1, 1), QStringLiteral("Domicilio 1"));
        f->cmdMesa_Click(Indice("3"));
        QCOMPARE(f->msgPedido->Rows(), 2);
        QVERIFY(f->ValorCuenta >= 60000);
    }
};

TEBRIN_TEST(TestFrmPedidoMapa)
#include "tst_FrmPedidoMapa.moc"
