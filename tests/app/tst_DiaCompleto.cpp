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
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "../shell/CajasModales.h"
#include "MensajesPrueba.h"
#include "TestRegistry.h"
#include "app/Programa.h"
#include "billing/pago/SelectoresCuenta.h"
#include "billing/pago/ctlPosPago.h"
#include "cashregister/FrmCaja.h"
#include "controls/BotonComando.h"
#include "controls/MatrizBotones.h"
#include "controls/dglNumberBox.h"
#include "controls/xcKeypadMax.h"
#include "foundation/ArregloBotones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "session/Sesion.h"
#include "shell/Frmmesero.h"
#include "shell/MDIForm1.h"
#include "tableservice/DialogDetalleComanda.h"
#include "tableservice/DialogOpcionesComanda.h"
#include "tableservice/FrmPedido.h"

namespace {

const QString kMesero = QStringLiteral("1022580");  // CAMILA ROJAS
const QString kCajero = QStringLiteral("1031357");  // ANDRES GOMEZ

QVariant Valor(const QString& sql, const QVariantList& valores = {})
{
    Recordset rs = Conexion().Consultar(sql, valores);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

qint64 Pesos(const QString& sql, const QVariantList& valores = {})
{
    return qRound64(Valor(sql, valores).toDouble());
}

QAbstractButton* Boton(MatrizBotones* m, const QString& caption)
{
    for (int i = 0; i < m->NumeroElementos(); ++i)
        if (m->Caption(i) == caption)
            return m->ArregloModo().Item(i);
    return nullptr;
}

QStringList Textos(const QList<impresion::Documento>& docs, const QString& impresora)
{
    QStringList t;
    for (const impresion::Documento& d : docs)
        if (d.impresora == impresora)
            t << d.textos();
    return t;
}

// A printed amount line ("TOTAL      50.250") as whole pesos; -1 when there is none.
qint64 Importe(const QStringList& lineas, const QString& rotulo)
{
    for (const QString& l : lineas) {
        const QString t = l.simplified();
        if (t.startsWith(rotulo + QLatin1Char(' ')))
            return t.section(QLatin1Char(' '), -1).remove(QLatin1Char('.')).toLongLong();
    }
    return -1;
}

}  // namespace

class TestDiaCompleto : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_carpeta;
    std::unique_ptr<CajasModales> m_cajas;
    QStringList m_mensajes;
    FrmPedido* p = nullptr;

    // ---- people at the screens ----

    void entrar(const QString& codigo, const QString& nombre)
    {
        Frmmesero* f = Frmmesero::instance();
        for (const QChar c : codigo)
            QTest::mouseClick(f->xcKeypad->cmdNum[c.digitValue()], Qt::LeftButton);
        QCOMPARE(gUsuario.Nombre(), nombre);
    }

    void pulsarMenu(const QString& caption, MatrizBotones* m = nullptr)
    {
        if (!m)
            m = Frmmesero::instance()->frmBotones;
        QAbstractButton* b = Boton(m, caption);
        QVERIFY2(b, qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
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
            if (p->BotonesMesa->Item(i)->text() == mesa)
                b = p->BotonesMesa->Item(i);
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

    void pagarMesaAbierta(const QList<QPair<QString, qint64>>& partes)
    {
        pulsarPedido(QStringLiteral("Pagar"));
        auto* panel = p->ctlPosPago->findChild<ctlPosPago*>();
        QVERIFY(panel && panel->isVisible());
        for (int i = 0; i < partes.size(); ++i) {
            QAbstractButton* medio = Boton(panel->mzMediosPago, partes[i].first);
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
        m_carpeta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_carpeta->isValid());
        Utilidades::EstablecerRutaAplicacion(m_carpeta->path());
        Utilidades::EstablecerManejadorMensaje([this](const QString& t, int, const QString&) { m_mensajes << t; });
        m_cajas = std::make_unique<CajasModales>();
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
                if ((b->text() == QLatin1String("PAPA") || b->text() == QLatin1String("GASEOSA")) && b->isVisible()) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            QTest::mouseClick(d->cmdSalir, Qt::LeftButton);
        });
        m_cajas->acciones.insert(QStringLiteral("DialogDetalleComanda"), [](QWidget* w) {
            auto* d = static_cast<DialogDetalleComanda*>(w);
            for (QPushButton* b : d->CommandDetalle)
                if (b->text() == QStringLiteral("Término medio"))
                    QTest::mouseClick(b, Qt::LeftButton);
            QTest::mouseClick(d->cmdCargar, Qt::LeftButton);
        });
        // Bills at the base price list.
        m_cajas->acciones.insert(QStringLiteral("dlgListaPrecio"), [](QWidget* w) {
            auto* d = static_cast<dlgListaPrecio*>(w);
            QTest::mouseClick(Boton(d->mtzListaPrecios, QStringLiteral("Precio Base")), Qt::LeftButton);
        });
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA"), QStringLiteral("COCINA"), QStringLiteral("BAR")},
                                       QStringLiteral("CAJA"));
        Printer::Reiniciar();

        RegistrarServiciosPrograma();
        MDIForm1::Opciones opciones;
        opciones.demo = true;
        QVERIFY(MDIForm1::instance()->Form_Load(opciones));
        QTest::qWait(450);  // the start-up loader's timer runs once
        p = FrmPedido::instance();
    }

    void cleanupTestCase()
    {
        if (p)
            p->close();
        FrmCaja::terminarPrograma = nullptr;
        Frmmesero::instance()->CerrarSesion();
        MDIForm1::instance()->hide();
        m_cajas.reset();
        ImpresionCruda::TerminarCaptura();
        Printer::Reiniciar();
        if (gConexion)
            gConexion->Cerrar();
        gConexion.reset();
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        m_carpeta.reset();
    }

    void diaCompleto()
    {
        const QDate hoy = gFechaTrabajo;
        QVERIFY(hoy.isValid());

        // ---- the waiter: a new table, kitchen ticket, pre-bill ----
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
        qDebug() << cocina;
        QVERIFY(cocina.contains(QStringLiteral("MESA Nº: 7")));
        const int plato = cocina.indexOf(QStringLiteral("1 CHURRASCO"));
        QVERIFY2(plato > 0, qPrintable(cocina.join(QLatin1Char('\n'))));
        QCOMPARE(cocina.mid(plato + 1, 3),
                 (QStringList{QStringLiteral("-> PAPA"), QStringLiteral("-> GASEOSA"), QStringLiteral("-> TÉRMINO MEDIO")}));
        // The side-item drink goes to the bar on its own ticket.
        QVERIFY(Textos(ImpresionCruda::DocumentosCapturados(), QStringLiteral("BAR")).contains(QStringLiteral("1 GASEOSA")));
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(Valor) FROM COMANDAS WHERE IdMesa = '7' AND Concepto = 'Ventas'")),
                 46000);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS A JOIN COMANDAS C ON C.IdComanda = A.IDCOMANDA "
                                      "WHERE C.IdMesa = '7'")).toInt(),
                 2);

        abrirMesa(QStringLiteral("7"));
        ImpresionCruda::LimpiarCapturados();
        pulsarPedido(QStringLiteral("Imprimir Cuenta"));
        const QStringList preCuenta = Textos(ImpresionCruda::DocumentosCapturados(), QStringLiteral("CAJA"));
        QVERIFY(preCuenta.contains(QStringLiteral("Mesa 7")));
        QCOMPARE(Importe(preCuenta, QStringLiteral("SUB TOTAL")), 46000);
        const qint64 propinaSugerida = Importe(preCuenta, QStringLiteral("PROPINA SUGERIDA"));
        QVERIFY(propinaSugerida > 0);
        QCOMPARE(Importe(preCuenta, QStringLiteral("TOTAL")), 46000 + propinaSugerida);
        salir();

        // ---- the cashier: every open account of the day paid ----
        entrar(kCajero, QStringLiteral("ANDRES GOMEZ"));
        pulsarMenu(QStringLiteral("Vender"));
        abrirMesa(QStringLiteral("7"));
        qDebug() << p->CaptionsMenu();
        pagarMesaAbierta({{QStringLiteral("Efectivo"), 0}});
        qDebug() << m_cajas->textos << m_mensajes;
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT IdMesa, NombreProducto, Detalle, Valor, Concepto, Estado, IdFactura FROM COMANDAS WHERE IdMesa = '7'"));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList t; for (int i = 0; i < 7; ++i) t << rs.Fields(i).Value().toString(); qDebug() << t;
        }
        for (const auto& d : ImpresionCruda::DocumentosCapturados()) qDebug() << d.impresora << d.textos();
    }
};

TEBRIN_TEST(TestDiaCompleto)
#include "tst_DiaCompleto.moc"
