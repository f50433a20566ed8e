// The main road: one whole business day of the demo restaurant, driven through the real
// screens as its waiter and cashier drive them, and the books checked afterwards.
//
// The program starts as main() starts it (the demo restaurant on a fresh data folder, the
// program's wiring), the printers are capture printers. The waiter signs in by keypad,
// opens a free table on the map, orders a dish with a side item, a drink and a note,
// saves (the kitchen ticket comes out) and prints the pre-bill. The cashier pays that table
// in cash, another one mixed (card and cash), the counter sale by card and every other
// account the demo day left open, confirms the staff's attendance and runs the final close.
// Afterwards the close printout's total equals the day's payments, the history holds every
// line of the day once, the business date moved on, and the next day starts clean.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "CajasModales.h"
#include "CarpetaDatos.h"
#include "ProgramaDemo.h"
#include "DialogoModal.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "app/Programa.h"
#include "screens/payment/SelectoresCuenta.h"
#include "screens/payment/ctlPosPago.h"
#include "screens/till/FrmCaja.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/dglNumberBox.h"
#include "widgets/controls/xcKeypadMax.h"
#include "foundation/ArregloBotones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "data/session/Sesion.h"
#include "shell/Frmmesero.h"
#include "shell/MDIForm1.h"
#include "screens/tables/DialogDetalleComanda.h"
#include "screens/tables/DialogOpcionesComanda.h"
#include "screens/tables/FrmPedido.h"

namespace {

const QString kMesero = QStringLiteral("1022580");  // CAMILA ROJAS
const QString kCajero = QStringLiteral("1031357");  // ANDRES GOMEZ


qint64 Pesos(const QString& sql, const QVariantList& valores = {})
{
    return qRound64(Uno(sql, valores).toDouble());
}

QStringList Textos(const QList<impresion::Documento>& docs, const QString& impresora)
{
    QStringList t;
    for (const impresion::Documento& d : docs)
        if (d.impresora == impresora) t << d.textos();
    return t;
}

// A printed amount line ("TOTAL      50.250") as whole pesos; -1 when there is none.
qint64 Importe(const QStringList& lineas, const QString& rotulo)
{
    for (const QString& l : lineas) {
        const QString t = l.simplified();
        // The label, a count column where there is one, the amount.
        const QString resto = t.startsWith(rotulo + QLatin1Char(' ')) ? t.mid(rotulo.size() + 1) : QString();
        if (!resto.isEmpty() && resto.count(QLatin1Char(' ')) <= 1 &&
            !resto.section(QLatin1Char(' '), 0, 0).contains(QRegularExpression(QStringLiteral("[^0-9.]"))))
            return t.section(QLatin1Char(' '), -1).remove(QLatin1Char('.')).toLongLong();
    }
    return -1;
}

}  // namespace

class TestDiaCompleto : public QObject {
    Q_OBJECT

    std::unique_ptr<CarpetaDatos> m_carpeta;
    std::unique_ptr<CajasModales> m_cajas;
    QStringList m_mensajes;
    FrmPedido* p = nullptr;
    qint64 m_cuadreEfectivo = -1;

    // The answers of the waiter and the cashier to the order screen's dialogs.
    void instalarRespuestas()
    {
        // The number of guests at a new table, on its own keypad.
        m_cajas->acciones.insert(QStringLiteral("dglNumberBox"), [](QWidget* w) {
            auto* d = static_cast<dglNumberBox*>(w);
            QTest::mouseClick(d->xcKCantidad->cmdNum[2], Qt::LeftButton);
            QTest::mouseClick(d->xcKCantidad->cmdSign, Qt::LeftButton);
        });
        // Side items: papas and a soda; the note: "Término medio".
        m_cajas->acciones.insert(QStringLiteral("DialogOpcionesComanda"), [](QWidget* w) {
            auto* d = static_cast<DialogOpcionesComanda*>(w);
            for (QPushButton* b : d->CommandFoto)
                if ((b->text() == QLatin1String("PAPA") || b->text() == QLatin1String("GASEOSA")) &&
                    b->isVisible()) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            QTest::mouseClick(d->cmdSalir, Qt::LeftButton);
        });
        m_cajas->acciones.insert(QStringLiteral("DialogDetalleComanda"), [](QWidget* w) {
            auto* d = static_cast<DialogDetalleComanda*>(w);
            for (QPushButton* b : d->CommandDetalle)
                if (b->text() == QStringLiteral("Término medio")) QTest::mouseClick(b, Qt::LeftButton);
            QTest::mouseClick(d->cmdCargar, Qt::LeftButton);
        });
        // Bills at the base price list.
        m_cajas->acciones.insert(QStringLiteral("dlgListaPrecio"), [](QWidget* w) {
            auto* d = static_cast<dlgListaPrecio*>(w);
            QTest::mouseClick(BotonMatriz(d->mtzListaPrecios, QStringLiteral("Precio Base")), Qt::LeftButton);
        });
    }

    // Rows of a query as "a|b|c" texts, sorted: a multiset that compares whole.
    static QStringList Lineas(const QString& sql, const QVariantList& valores = {})
    {
        QStringList l;
        Recordset rs = Conexion().Consultar(sql, valores);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.FieldCount(); ++i) campos << rs.Fields(i).Value().toString();
            l << campos.join(QLatin1Char('|'));
        }
        l.sort();
        return l;
    }

    // A table's payment rows as "kind|means|amount".
    static QStringList Pagos(const QString& mesa)
    {
        return Lineas(QStringLiteral("SELECT NombreProducto, Detalle, -Valor FROM COMANDAS "
                                     "WHERE Concepto = 'Caja Recibido' AND IdMesa = ?"),
                      {mesa});
    }

    // ---- people at the screens ----

    void entrar(const QString& codigo, const QString& nombre)
    {
        Frmmesero* f = Frmmesero::instance();
        for (const QChar c : codigo) QTest::mouseClick(f->xcKeypad->cmdNum[c.digitValue()], Qt::LeftButton);
        QCOMPARE(gUsuario.Nombre(), nombre);
    }

    void pulsarMenu(const QString& caption, MatrizBotones* m = nullptr)
    {
        if (!m) m = Frmmesero::instance()->frmBotones;
        QAbstractButton* b = BotonMatriz(m, caption);
        QVERIFY2(b, qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    static void clicFila(FlexGrid* g, int fila)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(4, g->rowViewportPosition(fila) + 2));
    }

    void pulsarPedido(const QString& caption) { pulsarMenu(caption, p->OptionMenuSuperior); }

    void salir()
    {
        pulsarPedido(QStringLiteral("Salir"));
        QVERIFY(!p->isVisible());
        pulsarMenu(QStringLiteral("Salir"));
        QVERIFY(gUsuario.Nombre().isEmpty());
    }

    void abrirMesa(const QString& mesa)
    {
        QAbstractButton* b = nullptr;
        for (int i : p->BotonesMesa->Indices())
            if (p->BotonesMesa->Item(i)->text() == mesa) b = p->BotonesMesa->Item(i);
        QVERIFY2(b && b->isEnabled(), qPrintable(mesa));
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(p->Mesa, mesa);
    }

    // A product from the pads; the side-item choices and the note are answered as the
    // waiter would answer them.
    void pedir(const QString& categoria, const QString& producto)
    {
        pulsarMenu(categoria, p->mzCategorias);
        pulsarMenu(producto, p->mzProductos);
    }

    // "Pagar" on the open account: each means with the amount typed for it, the last one
    // paying the rest with "Pago Total".
    void pagarMesaAbierta(const QList<QPair<QString, qint64>>& partes)
    {
        pulsarPedido(QStringLiteral("Pagar"));
        auto* panel = p->ctlPosPago->findChild<ctlPosPago*>();
        QVERIFY(panel && panel->isVisible());
        for (int i = 0; i < partes.size(); ++i) {
            QAbstractButton* medio = BotonMatriz(panel->mzMediosPago, partes[i].first);
            QVERIFY2(medio, qPrintable(partes[i].first));
            QTest::mouseClick(medio, Qt::LeftButton);
            if (i + 1 < partes.size()) {
                panel->TxtPago->clear();
                QTest::keyClicks(panel->TxtPago, QString::number(partes[i].second));
                QTest::keyClick(panel->TxtPago, Qt::Key_Return);
            } else {
                QTest::mouseClick(panel->cmdPagoTotal, Qt::LeftButton);
            }
        }
        QVERIFY(p->Mesa.isEmpty());  // the screen was reset after the payment
    }

private slots:
    void initTestCase()
    {
        m_carpeta = std::make_unique<CarpetaDatos>();
        QVERIFY(m_carpeta->isValid());
        Utilidades::EstablecerRutaAplicacion(m_carpeta->path());
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& t, int, const QString&) { m_mensajes << t; });
        m_cajas = std::make_unique<CajasModales>();
        instalarRespuestas();
        QVERIFY(ArrancarProgramaDemo());
        p = FrmPedido::instance();
    }

    void cleanupTestCase()
    {
        if (p) p->close();
        FrmCaja::terminarPrograma = nullptr;
        Frmmesero::instance()->CerrarSesion();
        MDIForm1::instance()->hide();
        m_cajas.reset();
        ImpresionCruda::TerminarCaptura();
        Printer::Reiniciar();
        if (gConexion) gConexion->Cerrar();
        gConexion.reset();
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        m_carpeta.reset();
    }

    void diaCompleto()
    {
        const QDate hoy = gFechaTrabajo;
        QVERIFY(hoy.isValid());
        meseroAbreMesaYPide();
        if (QTest::currentTestFailed()) return;
        cajeroCobraElDia();
        if (QTest::currentTestFailed()) return;

        // What the books must show after the close, read before it.
        const qint64 pagos =
            -Pesos(QStringLiteral("SELECT SUM(Valor) FROM COMANDAS WHERE Concepto = 'Caja Recibido'"));
        const qint64 efectivo = -Pesos(QStringLiteral(
            "SELECT SUM(Valor) FROM COMANDAS WHERE Concepto = 'Caja Recibido' AND Detalle = 'Efectivo'"));
        const qint64 ventas =
            Pesos(QStringLiteral("SELECT SUM(Valor) FROM COMANDAS WHERE Concepto = 'Ventas'"));
        const QStringList lineas =
            Lineas(QStringLiteral("SELECT IdMesa, NombreProducto, Cantidad, Valor, Concepto, Especie, "
                                  "Detalle, IdFactura FROM COMANDAS "
                                  "WHERE NombreProducto <> 'Registro de Control'"));
        QCOMPARE(lineas.filter(QStringLiteral("|Ventas|")).size(), 8);  // the demo day's seven and table 7's
        // The till's own records of the day (the demo's supplier invoice and transfer) join the
        // history too, and leave the drawer in cash.
        QStringList historia = lineas + Lineas(QStringLiteral(
                                            "SELECT IdMesa, NombreProducto, Cantidad, Valor, Concepto, Especie, "
                                            "Detalle, IdFactura FROM COMANCYG WHERE NombreProducto <> 'Registro de Control'"));
        historia.sort();
        const qint64 salidasCaja = Pesos(QStringLiteral(
            "SELECT COALESCE(SUM(CASE WHEN Concepto = 'Traslado Efectivo' THEN Valor ELSE -Valor END), 0) FROM COMANCYG "
            "WHERE Especie = 'Efectivo' AND Concepto IN ('Compras y Gastos', 'Traslado Efectivo')"));
        QVERIFY(salidasCaja < 0);
        QCOMPARE(pagos, 310700);  // 286.000 of sales, 21.700 of tips, 3.000 of delivery
        QCOMPARE(ventas, 286000);

        QStringList cierre;
        cajeroCierraElDia(cierre);
        if (QTest::currentTestFailed()) return;

        // The close printout: its payment totals are the day's payments, its sales the day's sales.
        qint64 impreso = 0;
        for (const QString& rotulo :
             {QStringLiteral("TOTAL Valor recibido ventas"), QStringLiteral("TOTAL Valor recibido propinas"),
              QStringLiteral("TOTAL Valor recibido domicilio")}) {
            const qint64 v = Importe(cierre, rotulo);
            QVERIFY2(v > 0, qPrintable(rotulo + QLatin1Char('\n') + cierre.join(QLatin1Char('\n'))));
            impreso += v;
        }
        QCOMPARE(impreso, pagos);
        QCOMPARE(Importe(cierre, QStringLiteral("TOTAL Ventas")), ventas);

        // The history holds every line of the day once, under the day's date, and the
        // payment rows of the sales history add up to the same payments.
        QCOMPARE(Lineas(QStringLiteral(
                            "SELECT idmesa, NombreProducto, cantidad, Valor, concepto, Especie, Detalle, "
                            "idfactura FROM CONGEN WHERE fecha = ?"),
                        {hoy}),
                 historia);
        QCOMPARE(
            -Pesos(QStringLiteral(
                       "SELECT SUM(Valor) FROM RVENT WHERE Fecha = ? AND Concepto LIKE 'Valor recibido%'"),
                   {hoy}),
            pagos);
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(Valor) FROM RVENT WHERE Fecha = ? AND Concepto = 'Ventas'"),
                       {hoy}),
                 ventas);

        // The cash in the drawer (the day opened with none, the till paid its outflows in cash)
        // is the closing balance printed and the next day's opening cash.
        QCOMPARE(Importe(cierre, QStringLiteral("Saldo al Cierre")), efectivo + salidasCaja);
        QCOMPARE(m_cuadreEfectivo, efectivo + salidasCaja);  // the reconciliation read before the close
        QCOMPARE(
            Pesos(QStringLiteral("SELECT Valor FROM COMANDAS WHERE NombreProducto = 'Registro de Control'")),
            efectivo + salidasCaja);
        // The business date moved on; the day table keeps only its control row.
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM COMANDAS")).toInt(), 1);
        QCOMPARE(
            Uno(QStringLiteral("SELECT Fecha FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"))
                .toDate(),
            hoy.addDays(1));

        diaSiguiente(hoy.addDays(1));
    }

private:
    // The waiter signs in by keypad, opens free table 7 on the map and orders a churrasco
    // (papas and a soda as its side items, "Término medio" as its note), saves it and
    // prints the pre-bill.
    void meseroAbreMesaYPide()
    {
        entrar(kMesero, QStringLiteral("CAMILA ROJAS"));
        pulsarMenu(QStringLiteral("Vender"));
        QVERIFY(p->isVisible());
        abrirMesa(QStringLiteral("7"));
        QCOMPARE(p->ModoPantalla, 2);  // a free table opens on the pads
        pedir(QStringLiteral("PLATOS FUERTES"), QStringLiteral("CHURRASCO"));
        QCOMPARE(p->msgPedido->Rows(), 2);

        ImpresionCruda::LimpiarCapturados();
        pulsarPedido(QStringLiteral("Grabar"));
        const QStringList cocina = Textos(ImpresionCruda::DocumentosCapturados(), QStringLiteral("COCINA"));
        QVERIFY(cocina.contains(QStringLiteral("MESA Nº: 7")));
        const int plato = cocina.indexOf(QStringLiteral("1 CHURRASCO"));
        QVERIFY2(plato > 0, qPrintable(cocina.join(QLatin1Char('\n'))));
        QCOMPARE(cocina.mid(plato + 1, 3),
                 (QStringList{QStringLiteral("-> PAPA"), QStringLiteral("-> GASEOSA"),
                              QStringLiteral("-> TÉRMINO MEDIO")}));
        // The drink chosen as a side item goes to the bar on a ticket of its own.
        QVERIFY(Textos(ImpresionCruda::DocumentosCapturados(), QStringLiteral("BAR"))
                    .contains(QStringLiteral("1 GASEOSA")));
        QCOMPARE(
            Lineas(QStringLiteral("SELECT NombreProducto, Cantidad, Valor, Detalle, Estado FROM COMANDAS "
                                  "WHERE IdMesa = '7'")),
            QStringList{QStringLiteral("CHURRASCO|-1|46000|PAPA\r\nGASEOSA\r\nTérmino medio|Pendiente")});
        QCOMPARE(Lineas(QStringLiteral(
                     "SELECT A.ACOMPANAMIENTO FROM ACOMPANAMIENTOS AS A INNER JOIN COMANDAS AS C "
                     "ON C.IdComanda = A.IDCOMANDA WHERE C.IdMesa = '7'")),
                 (QStringList{QStringLiteral("GASEOSA"), QStringLiteral("PAPA")}));

        // The pre-bill: the dish, the suggested tip and their total.
        abrirMesa(QStringLiteral("7"));
        QCOMPARE(p->ModoPantalla, 1);
        ImpresionCruda::LimpiarCapturados();
        pulsarPedido(QStringLiteral("Imprimir Cuenta"));
        const QStringList cuenta = Textos(ImpresionCruda::DocumentosCapturados(), QStringLiteral("CAJA"));
        QVERIFY2(cuenta.contains(QStringLiteral("Mesa 7")), qPrintable(cuenta.join(QLatin1Char('\n'))));
        QCOMPARE(Importe(cuenta, QStringLiteral("SUB TOTAL")), 46000);
        QCOMPARE(Importe(cuenta, QStringLiteral("PROPINA SUGERIDA")), 4250);
        QCOMPARE(Importe(cuenta, QStringLiteral("TOTAL")), 50250);
        salir();
    }

    // The cashier settles every account of the day: table 7 in cash, table 3 mixed (card
    // and cash), the counter sale by card, then the demo day's tables 5 and 12 and its
    // delivery in cash. Each payment prints its invoice and leaves its rows.
    void cajeroCobraElDia()
    {
        entrar(kCajero, QStringLiteral("ANDRES GOMEZ"));
        pulsarMenu(QStringLiteral("Vender"));

        abrirMesa(QStringLiteral("7"));
        ImpresionCruda::LimpiarCapturados();
        pagarMesaAbierta({{QStringLiteral("Efectivo"), 0}});
        QCOMPARE(Pagos(QStringLiteral("7")),
                 (QStringList{QStringLiteral("Valor recibido propinas|Efectivo|4250"),
                              QStringLiteral("Valor recibido ventas|Efectivo|46000")}));
        const QStringList factura = Textos(ImpresionCruda::DocumentosCapturados(), QStringLiteral("CAJA"));
        QVERIFY2(factura.contains(QStringLiteral("Mesa 7")), qPrintable(factura.join(QLatin1Char('\n'))));
        QCOMPARE(Importe(factura, QStringLiteral("TOTAL PAGADO")), 50250);

        abrirMesa(QStringLiteral("3"));
        pagarMesaAbierta({{QStringLiteral("Tarjeta Credito"), 30000}, {QStringLiteral("Efectivo"), 0}});
        QCOMPARE(Pagos(QStringLiteral("3")),
                 (QStringList{QStringLiteral("Valor recibido propinas|Efectivo|5550"),
                              QStringLiteral("Valor recibido ventas|Efectivo|30000"),
                              QStringLiteral("Valor recibido ventas|Tarjeta Credito|30000")}));

        // The counter sale waiting since noon, from the map's counter list.
        QCOMPARE(p->msgMostrador->TextMatrix(1, 1), QStringLiteral("1"));
        clicFila(p->msgMostrador, 1);
        QCOMPARE(p->Mesa, QStringLiteral("1001"));
        pagarMesaAbierta({{QStringLiteral("Tarjeta Credito"), 0}});
        QCOMPARE(Pagos(QStringLiteral("1001")),
                 // "Cobrar propina en mostrador" is off in the demo: no tip at the counter.
                 QStringList{QStringLiteral("Valor recibido ventas|Tarjeta Credito|14000")});

        for (const QString& mesa : {QStringLiteral("5"), QStringLiteral("12")}) {
            abrirMesa(mesa);
            pagarMesaAbierta({{QStringLiteral("Efectivo"), 0}});
        }
        p->SSTMapaMesas->setCurrentIndex(1);
        QCOMPARE(p->msgListaDomicilios->TextMatrix(1, 0), QStringLiteral("1"));
        clicFila(p->msgListaDomicilios, 1);
        QCOMPARE(p->Mesa, QStringLiteral("2001"));
        pagarMesaAbierta({{QStringLiteral("Efectivo"), 0}});

        // Nothing is left to settle, and each bill has its own invoice number (table 21's,
        // paid before the day began here, among them).
        QCOMPARE(
            Uno(QStringLiteral(
                      "SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Ventas' AND Estado <> 'Cancelado'"))
                .toInt(),
            0);
        QCOMPARE(Uno(QStringLiteral(
                           "SELECT COUNT(DISTINCT IdFactura) FROM COMANDAS WHERE Concepto = 'Caja Recibido'"))
                     .toInt(),
                 7);
        pulsarPedido(QStringLiteral("Salir"));
    }

    // "Caja" -> "Movimiento de Caja": the attendance is confirmed first, then the final
    // close is run. Returns the close printout's lines.
    void cajeroCierraElDia(QStringList& impreso)
    {
        pulsarMenu(QStringLiteral("Caja"));
        pulsarMenu(QStringLiteral("Movimiento de Caja"), Frmmesero::instance()->frmSubMenu);
        FrmCaja* caja = FrmCaja::instance();
        QVERIFY(QTest::qWaitForWindowActive(caja));  // the screen reads the day as it comes to the front
        QVERIFY(!caja->CmdCierre->isHidden());       // the day balances and no table is open

        // "Cuadre de Caja" of the day paid as it is (a mixed bill and a delivery among it):
        // the cash block's new balance is the screen's "Saldo Actual".
        caja->MostrarCuadreHoy();
        QString cuadreEfectivo;
        for (int r = 0; r < caja->FlexCuadre->Rows() && cuadreEfectivo.isEmpty(); ++r)
            if (caja->FlexCuadre->TextMatrix(r, 0) == QLatin1String("Nuevo Saldo"))
                cuadreEfectivo = caja->FlexCuadre->TextMatrix(r, 3);
        QVERIFY(!cuadreEfectivo.isEmpty());
        QCOMPARE(cuadreEfectivo, caja->CmdSaldo->text());
        m_cuadreEfectivo = cuadreEfectivo.remove(QLatin1Char('.')).toLongLong();
        caja->frmCuadre->hide();
        int terminado = 0;
        FrmCaja::terminarPrograma = [&terminado] { ++terminado; };

        m_cajas->limpiar();
        QTest::mouseClick(caja->CmdCierre, Qt::LeftButton);
        QCOMPARE(
            m_cajas->textos,
            QStringList{QStringLiteral("Antes de hacer Cierre debe \nConfirmar asistencia del personal")});
        QVERIFY(!caja->msgAsistencia->isHidden());
        // Today's roster (the demo's rota rests the waiter on Mondays and the cashier on
        // Sundays). Anyone proposed absent gets the cashier's note of why, as the close
        // requires.
        QStringList personal;
        for (int r = 1; r < caja->msgAsistencia->Rows(); ++r) {
            personal << caja->msgAsistencia->TextMatrix(r, 1);
            if (caja->msgAsistencia->TextMatrix(r, 0) == QLatin1String("No")) {
                caja->msgAsistencia->setRow(r);
                caja->msgAsistencia->setCol(2);
                caja->msgAsistencia->setFocus();
                QTest::keyClicks(caja->msgAsistencia, QStringLiteral("Turno extra"));
                QCOMPARE(caja->msgAsistencia->TextMatrix(r, 2), QStringLiteral("Turno extra"));
            }
        }
        QVERIFY(!personal.isEmpty());
        for (const QString& nombre : personal)
            QVERIFY2(nombre == QLatin1String("ANDRES GOMEZ") || nombre == QLatin1String("CAMILA ROJAS"),
                     qPrintable(nombre));
        QTest::mouseClick(caja->Command2, Qt::LeftButton);
        QCOMPARE(caja->asistencia(), QStringLiteral("Si"));

        // The standing answerer presses a box's first button: the close's question is
        // answered "Sí" here instead.
        m_cajas.reset();
        QString pregunta;
        AlAbrirModal<QMessageBox>([&pregunta](QMessageBox* m) {
            pregunta = m->text();
            for (QAbstractButton* b : m->buttons())
                if (b->text() == QStringLiteral("Sí")) b->click();
        });
        ImpresionCruda::LimpiarCapturados();
        m_mensajes.clear();
        QTest::mouseClick(caja->CmdCierre, Qt::LeftButton);
        m_cajas = std::make_unique<CajasModales>();
        instalarRespuestas();
        impreso = Textos(ImpresionCruda::DocumentosCapturados(), QStringLiteral("CAJA"));
        caja->hide();
        FrmCaja::terminarPrograma = nullptr;

        QVERIFY2(pregunta.startsWith(QStringLiteral("¿Esta seguro de Hacer Cierre Final?\n")),
                 qPrintable(pregunta));
        QCOMPARE(terminado, 1);
        QVERIFY(!m_mensajes.contains(QStringLiteral("Hasta Mañana y Muchas Gracias!")));
        QCOMPARE(caja->Label13->text(), QStringLiteral("Hasta Mañana y Muchas Gracias!"));
        QVERIFY2(impreso.contains(QStringLiteral("  COMPROBANTE DE INFORME DIARIO CAJA")),
                 qPrintable(impreso.join(QLatin1Char('\n'))));
    }

    // The next morning: the waiter orders at the same table; the ticket and the table hold
    // only the new line, and the cashier's invoice takes a number of its own.
    void diaSiguiente(const QDate& manana)
    {
        pulsarMenu(QStringLiteral("Salir"));
        entrar(kMesero, QStringLiteral("CAMILA ROJAS"));
        QCOMPARE(gFechaTrabajo, manana);
        pulsarMenu(QStringLiteral("Vender"));
        abrirMesa(QStringLiteral("7"));
        QCOMPARE(p->ModoPantalla, 2);  // free again
        QCOMPARE(p->msgPedido->Rows(), 1);
        pedir(QStringLiteral("POSTRES"), QStringLiteral("TRES LECHES"));
        ImpresionCruda::LimpiarCapturados();
        pulsarPedido(QStringLiteral("Grabar"));
        const QStringList cocina = Textos(ImpresionCruda::DocumentosCapturados(), QStringLiteral("COCINA"));
        QVERIFY2(cocina.contains(QStringLiteral("1 TRES LECHES")),
                 qPrintable(cocina.join(QLatin1Char('\n'))));
        QVERIFY(!cocina.join(QLatin1Char('\n')).contains(QStringLiteral("CHURRASCO")));
        QCOMPARE(Lineas(QStringLiteral("SELECT NombreProducto, Valor, Fecha, Estado, IdFactura FROM COMANDAS "
                                       "WHERE NombreProducto <> 'Registro de Control'")),
                 QStringList{
                     QStringLiteral("TRES LECHES|11000|%1|Pendiente|0").arg(manana.toString(Qt::ISODate))});
        salir();

        entrar(kCajero, QStringLiteral("ANDRES GOMEZ"));
        pulsarMenu(QStringLiteral("Vender"));
        abrirMesa(QStringLiteral("7"));
        QCOMPARE(p->msgPedido->Rows(), 2);  // the dessert alone
        ImpresionCruda::LimpiarCapturados();
        pagarMesaAbierta({{QStringLiteral("Efectivo"), 0}});
        const qint64 factura =
            Uno(QStringLiteral("SELECT MAX(IdFactura) FROM COMANDAS WHERE Concepto = 'Caja Recibido'"))
                .toLongLong();
        const qint64 ayer =
            // The history's invoice numbers are texts; a supplier's ("F-881") is no number of ours.
            Uno(QStringLiteral("SELECT MAX(CDBL(idfactura)) FROM CONGEN WHERE ISNUMERIC(idfactura) = 1")).toLongLong();
        QVERIFY2(factura > ayer, qPrintable(QStringLiteral("%1 after %2").arg(factura).arg(ayer)));
        const QStringList impresa = Textos(ImpresionCruda::DocumentosCapturados(), QStringLiteral("CAJA"));
        QVERIFY2(impresa.contains(QStringLiteral("Factura de Venta No LT-%1").arg(factura)),
                 qPrintable(impresa.join(QLatin1Char('\n'))));
        QVERIFY(!impresa.join(QLatin1Char('\n')).contains(QStringLiteral("CHURRASCO")));
        QCOMPARE(Importe(impresa, QStringLiteral("SUB TOTAL")), 11000);
        pulsarPedido(QStringLiteral("Salir"));
        pulsarMenu(QStringLiteral("Salir"));
    }
};

TEBRIN_TEST(TestDiaCompleto)
#include "tst_DiaCompleto.moc"
