// The order screen of the demo restaurant on a busy night, driven through the real screens:
// the waiter and the cashier take turns at one station, a counter sale survives a
// cancelled payment, the counter charges no tip unless the setting says so, closing the
// price-list dialog cancels the payment or the pre-bill, and a counter sale is credited to
// the employee picked when the setting asks for one.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "CajasModales.h"
#include "CarpetaDatos.h"
#include "ProgramaDemo.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "app/Programa.h"
#include "screens/payment/SelectoresCuenta.h"
#include "screens/payment/ctlPosPago.h"
#include "widgets/controls/BotonCancelar.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/xcKeypadMax.h"
#include "foundation/ArregloBotones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/dglMsgBox.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "data/session/Sesion.h"
#include "shell/DialogSeleccionEmpleado.h"
#include "shell/Frmmesero.h"
#include "shell/MDIForm1.h"
#include "screens/tables/DialogDetalleComanda.h"
#include "screens/tables/DialogOpcionesComanda.h"
#include "screens/tables/FrmPedido.h"

namespace {

const QString kMesero = QStringLiteral("1022580");  // CAMILA ROJAS
const QString kCajero = QStringLiteral("1031357");  // ANDRES GOMEZ

// The lines printed on the till printer.
QStringList Caja()
{
    QStringList t;
    for (const impresion::Documento& d : ImpresionCruda::DocumentosCapturados())
        if (d.impresora == QLatin1String("CAJA")) t << d.textos();
    return t;
}

// The id of the last counter sale paid.
QString UltimoMostrador()
{
    return Uno(QStringLiteral("SELECT MAX(CAST(IdMesa AS INTEGER)) FROM COMANDAS WHERE Concepto = 'Caja Recibido' "
                              "AND CAST(IdMesa AS INTEGER) BETWEEN 1001 AND 1999"))
        .toString();
}

QStringList Pagos(const QString& mesa)
{
    QStringList l;
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT NombreProducto, -Valor FROM COMANDAS "
                                                       "WHERE Concepto = 'Caja Recibido' AND IdMesa = ?"),
                                        {mesa});
    for (; !rs.Eof(); rs.MoveNext())
        l << rs.Fields(0).Value().toString() + QLatin1Char('|') + QString::number(rs.Fields(1).Value().toDouble());
    l.sort();
    return l;
}

}  // namespace

class TestNocheDePedidos : public QObject {
    Q_OBJECT

    std::unique_ptr<CarpetaDatos> m_carpeta;
    std::unique_ptr<CajasModales> m_cajas;
    FrmPedido* p = nullptr;
    // The price list the cashier presses, or "Cancelar"; "" is Escape.
    QString m_lista = QStringLiteral("Precio Base");

    void entrar(const QString& codigo, const QString& nombre)
    {
        Frmmesero* f = Frmmesero::instance();
        for (const QChar c : codigo) QTest::mouseClick(f->xcKeypad->cmdNum[c.digitValue()], Qt::LeftButton);
        QCOMPARE(gUsuario.Nombre(), nombre);
        pulsar(QStringLiteral("Vender"), f->frmBotones);
        QVERIFY(p->isVisible());
    }

    static void pulsar(const QString& caption, MatrizBotones* m)
    {
        QAbstractButton* b = BotonMatriz(m, caption);
        QVERIFY2(b, qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void pulsarPedido(const QString& caption) { pulsar(caption, p->OptionMenuSuperior); }

    // Leaves the order screen and signs out at the sign-in screen.
    void salir()
    {
        pulsarPedido(QStringLiteral("Salir"));
        QVERIFY(!p->isVisible());
        pulsar(QStringLiteral("Salir"), Frmmesero::instance()->frmBotones);
        QVERIFY(gUsuario.Nombre().isEmpty());
    }

    void venta(const QStringList& productos)
    {
        pulsarPedido(QStringLiteral("Mostrador"));
        QCOMPARE(p->Mesa, QStringLiteral("MOSTRADOR"));
        for (const QString& producto : productos) {
            pulsar(QStringLiteral("BEBIDAS"), p->mzCategorias);
            pulsar(producto, p->mzProductos);
        }
        QCOMPARE(p->msgPedido->Rows(), int(productos.size()) + 1);
    }

    ctlPosPago* Panel() const { return p->ctlPosPago->findChild<ctlPosPago*>(); }

    // "Pagar", then the means pressed and the amount received typed in it.
    void cobrar(const QString& medio, qint64 recibido)
    {
        pulsarPedido(QStringLiteral("Pagar"));
        ctlPosPago* panel = Panel();
        QVERIFY(panel && panel->isVisible());
        pulsar(medio, panel->mzMediosPago);
        panel->TxtPago->clear();
        QTest::keyClicks(panel->TxtPago, QString::number(recibido));
        QTest::keyClick(panel->TxtPago, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        m_carpeta = std::make_unique<CarpetaDatos>();
        QVERIFY(m_carpeta->isValid());
        Utilidades::EstablecerRutaAplicacion(m_carpeta->path());
        m_cajas = std::make_unique<CajasModales>();
        m_cajas->acciones.insert(QStringLiteral("DialogOpcionesComanda"), [](QWidget* w) {
            QTest::mouseClick(static_cast<DialogOpcionesComanda*>(w)->cmdSalir, Qt::LeftButton);
        });
        m_cajas->acciones.insert(QStringLiteral("DialogDetalleComanda"), [](QWidget* w) {
            QTest::mouseClick(static_cast<DialogDetalleComanda*>(w)->cmdCargar, Qt::LeftButton);
        });
        m_cajas->acciones.insert(QStringLiteral("dlgListaPrecio"), [this](QWidget* w) {
            auto* d = static_cast<dlgListaPrecio*>(w);
            if (m_lista.isEmpty())
                QTest::keyClick(d, Qt::Key_Escape);
            else if (m_lista == QLatin1String("Cancelar"))
                QTest::mouseClick(d->cmdCancelar, Qt::LeftButton);
            else
                QTest::mouseClick(BotonMatriz(d->mtzListaPrecios, m_lista), Qt::LeftButton);
        });
        QVERIFY(ArrancarProgramaDemo());
        p = FrmPedido::instance();
        QVERIFY(gCuantasListasPrecio > 0);  // the demo asks the price list before a payment
        QCOMPARE(gPropinaMostrador, QStringLiteral("False"));
    }

    void cleanupTestCase()
    {
        if (p) p->hide();
        Frmmesero::instance()->CerrarSesion();
        MDIForm1::instance()->hide();
        m_cajas.reset();
        ImpresionCruda::TerminarCaptura();
        Printer::Reiniciar();
        if (gConexion) gConexion->Cerrar();
        gConexion.reset();
        m_carpeta.reset();
    }

    // The waiter, then the cashier, then the waiter again at one station: each opening
    // shows that user's commands only, and what one left unsaved (and chose to drop on
    // leaving) is never shown to the next.
    void turnosEnUnaEstacion()
    {
        entrar(kMesero, QStringLiteral("CAMILA ROJAS"));
        QVERIFY(!p->CaptionsMenu().contains(QStringLiteral("Mostrador")));
        for (int i : p->BotonesMesa->Indices())
            if (p->BotonesMesa->Item(i)->text() == QLatin1String("7"))
                QTest::mouseClick(p->BotonesMesa->Item(i), Qt::LeftButton);
        QCOMPARE(p->Mesa, QStringLiteral("7"));
        pulsar(QStringLiteral("BEBIDAS"), p->mzCategorias);
        pulsar(QStringLiteral("GASEOSA"), p->mzProductos);
        QCOMPARE(p->msgPedido->Rows(), 2);
        m_cajas->limpiar();
        salir();  // asked, and answered "yes": the line is dropped
        QCOMPARE(m_cajas->textos.value(0), QStringLiteral("El pedido tiene productos sin grabar. ¿Desea salir y descartarlos?"));

        entrar(kCajero, QStringLiteral("ANDRES GOMEZ"));
        QCOMPARE(p->msgPedido->Rows(), 1);
        QVERIFY(p->Mesa.isEmpty());
        QVERIFY(p->CaptionsMenu().contains(QStringLiteral("Mostrador")));
        venta({QStringLiteral("GASEOSA")});
        QVERIFY(p->CaptionsMenu().contains(QStringLiteral("Pagar")));
        salir();

        entrar(kMesero, QStringLiteral("CAMILA ROJAS"));
        QCOMPARE(p->msgPedido->Rows(), 1);
        QVERIFY(p->Mesa.isEmpty());
        for (const QString& c : {QStringLiteral("Pagar"), QStringLiteral("Descuento"), QStringLiteral("Mostrador")})
            QVERIFY2(!p->CaptionsMenu().contains(c), qPrintable(c));
        salir();
    }

    // A counter sale of three lines: Escape on the change question returns to the sale with
    // its lines, which are then paid. The counter charges no tip with the setting off.
    void cobroCanceladoVuelveALaVenta()
    {
        entrar(kCajero, QStringLiteral("ANDRES GOMEZ"));
        venta({QStringLiteral("GASEOSA"), QStringLiteral("TINTO"), QStringLiteral("AGUA DE PANELA")});
        QCOMPARE(qRound64(p->ValorCuenta), 12000);
        QString pregunta;
        m_cajas->acciones.insert(QStringLiteral("dglMsgBox"), [&pregunta](QWidget* w) {
            pregunta = w->windowTitle();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        cobrar(QStringLiteral("Efectivo"), 20000);
        m_cajas->acciones.remove(QStringLiteral("dglMsgBox"));
        QCOMPARE(pregunta, QStringLiteral("Confirmacion de Pago"));
        QCOMPARE(p->Mesa, QStringLiteral("MOSTRADOR"));
        QCOMPARE(p->msgPedido->Rows(), 4);
        QVERIFY(!p->ctlPosPago->isVisible());
        QVERIFY(p->pctProductos->isVisible());
        QVERIFY(p->CaptionsMenu().contains(QStringLiteral("Pagar")));

        ImpresionCruda::LimpiarCapturados();
        cobrar(QStringLiteral("Efectivo"), 12000);
        QVERIFY(p->Mesa.isEmpty());  // paid: the screen was reset
        const QString mesa = UltimoMostrador();
        QCOMPARE(Pagos(mesa), QStringList{QStringLiteral("Valor recibido ventas|12000")});
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = ? AND Concepto = 'Ventas'"), {mesa})
                     .toInt(),
                 3);
        const QStringList factura = Caja();
        QVERIFY(!factura.isEmpty());
        for (const QString& l : factura)
            QVERIFY2(!l.simplified().startsWith(QStringLiteral("PROPINA")), qPrintable(factura.join(QLatin1Char('\n'))));
        salir();
    }

    // "Cobrar propina en mostrador" on: the counter sale carries its tip, as at a table.
    void propinaEnMostradorActivada()
    {
        gPropinaMostrador = QStringLiteral("True");
        entrar(kCajero, QStringLiteral("ANDRES GOMEZ"));
        venta({QStringLiteral("GASEOSA"), QStringLiteral("TINTO")});
        QVERIFY(p->ValorPropina > 0);
        const qint64 propina = qRound64(p->ValorPropina);
        ImpresionCruda::LimpiarCapturados();
        cobrar(QStringLiteral("Efectivo"), 8000 + propina);
        gPropinaMostrador = QStringLiteral("False");
        QVERIFY(p->Mesa.isEmpty());
        QCOMPARE(Pagos(UltimoMostrador()), (QStringList{QStringLiteral("Valor recibido propinas|%1").arg(propina),
                                                        QStringLiteral("Valor recibido ventas|8000")}));
        QVERIFY(!Caja().filter(QStringLiteral("PROPINA")).isEmpty());
        salir();
    }

    // Escape or "Cancelar" on "Lista de precio" cancels the payment and the pre-bill.
    void listaDePrecioCerrada_data()
    {
        QTest::addColumn<QString>("cierre");
        QTest::newRow("Escape") << QString();
        QTest::newRow("Cancelar") << QStringLiteral("Cancelar");
    }
    void listaDePrecioCerrada()
    {
        QFETCH(QString, cierre);
        entrar(kCajero, QStringLiteral("ANDRES GOMEZ"));
        venta({QStringLiteral("TINTO")});
        m_lista = cierre;
        pulsarPedido(QStringLiteral("Pagar"));
        QVERIFY(!p->ctlPosPago->isVisible());
        QCOMPARE(p->msgPedido->Rows(), 2);

        pulsarPedido(QStringLiteral("Reiniciar"));
        for (int i : p->BotonesMesa->Indices())
            if (p->BotonesMesa->Item(i)->text() == QLatin1String("5"))
                QTest::mouseClick(p->BotonesMesa->Item(i), Qt::LeftButton);
        QCOMPARE(p->Mesa, QStringLiteral("5"));
        ImpresionCruda::LimpiarCapturados();
        pulsarPedido(QStringLiteral("Imprimir Cuenta"));
        m_lista = QStringLiteral("Precio Base");
        QVERIFY(Caja().isEmpty());
        pulsarPedido(QStringLiteral("Reiniciar"));
        salir();
    }

    // "Asigna Venta Mostrador": the cashier picks who made the sale before the payment, and
    // the sale is credited to that employee.
    void ventaAsignadaAlEmpleado()
    {
        gAsignaVentaMostrador = true;
        entrar(kCajero, QStringLiteral("ANDRES GOMEZ"));
        venta({QStringLiteral("TINTO")});
        bool elegido = false;
        m_cajas->acciones.insert(QStringLiteral("DialogSeleccionEmpleado"), [&elegido](QWidget* w) {
            auto* d = static_cast<DialogSeleccionEmpleado*>(w);
            for (int i : d->CommandFoto->Indices())
                if (d->CommandFoto->Item(i)->text() == QLatin1String("CAMILA ROJAS") && !elegido) {
                    elegido = true;
                    QTest::mouseClick(d->CommandFoto->Item(i), Qt::LeftButton);
                    return;
                }
            d->reject();
        });
        cobrar(QStringLiteral("Efectivo"), 3000);
        m_cajas->acciones.remove(QStringLiteral("DialogSeleccionEmpleado"));
        gAsignaVentaMostrador = false;
        QVERIFY(elegido);
        QVERIFY(p->Mesa.isEmpty());
        QCOMPARE(Uno(QStringLiteral("SELECT Mesero FROM COMANDAS WHERE IdMesa = ? AND Concepto = 'Ventas'"),
                     {UltimoMostrador()})
                     .toString(),
                 QStringLiteral("CAMILA ROJAS"));
        salir();
    }
};

TEBRIN_TEST(TestNocheDePedidos)
#include "tst_NocheDePedidos.moc"
