// What a station says while its database server is away, on the demo restaurant driven
// through the real screens: a waiter's order that cannot be posted is told it was not saved,
// a sign-in (which saves nothing) is told only that the link fell; neither shows the client
// library's English text, which goes to the log; and once the server is back the same
// order posts and the same code signs in. The class runs on a server of its own, which it
// stops and starts again as a site's server goes away (in order, or dying at once).
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <memory>

#include "CajasModales.h"
#include "CarpetaDatos.h"
#include "ProgramaDemo.h"
#include "ServidorPropio.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "app/Programa.h"
#include "foundation/Registro.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ado/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/CajaTexto.h"
#include "data/session/Sesion.h"
#include "screens/tables/DialogDetalleComanda.h"
#include "screens/tables/DialogOpcionesComanda.h"
#include "screens/tables/FrmPedido.h"
#include "shell/Frmmesero.h"
#include "shell/MDIForm1.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/dglNumberBox.h"
#include "widgets/controls/xcKeypadMax.h"

namespace {

const QString kMesero = QStringLiteral("1022580");  // CAMILA ROJAS

}  // namespace

class TestMensajesSinServidor : public QObject {
    Q_OBJECT

    ServidorPropio m_servidor;
    std::unique_ptr<CarpetaDatos> m_carpeta;
    std::unique_ptr<CajasModales> m_cajas;
    FrmPedido* p = nullptr;

    static void pulsar(const QString& caption, MatrizBotones* m)
    {
        QAbstractButton* b = BotonMatriz(m, caption);
        QVERIFY2(b, qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    static void teclear(const QString& codigo)
    {
        Frmmesero* f = Frmmesero::instance();
        for (const QChar c : codigo) QTest::mouseClick(f->xcKeypad->cmdNum[c.digitValue()], Qt::LeftButton);
    }

    // The link fell: where it fell, and what to do.
    static QString Perdida(bool guardando)
    {
        return QStringLiteral("Se perdió la conexión con el servidor de base de datos (%1). ")
                   .arg(ado::Connection::addressWithoutPassword(gRutaBaseDatos)) +
               (guardando ? QStringLiteral("Lo que estaba guardando no quedó guardado; compruebe la red y el servidor "
                                           "y vuelva a intentarlo.")
                          : QStringLiteral("Compruebe la red y el servidor y vuelva a intentarlo."));
    }

    static QString Registrado()
    {
        QFile log(Registro::RutaArchivo());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        if (!TestDb::EnServidor()) QSKIP("solo con el servidor de pruebas (TEBRIN_MOTOR=pg)");
        const QString fallo = m_servidor.Iniciar();
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        m_servidor.Usar();
        m_carpeta = std::make_unique<CarpetaDatos>();
        QVERIFY(m_carpeta->isValid());
        Utilidades::EstablecerRutaAplicacion(m_carpeta->path());
        QVERIFY(Registro::Iniciar(m_carpeta->path()));
        m_cajas = std::make_unique<CajasModales>();
        m_cajas->acciones.insert(QStringLiteral("DialogOpcionesComanda"), [](QWidget* w) {
            QTest::mouseClick(static_cast<DialogOpcionesComanda*>(w)->cmdSalir, Qt::LeftButton);
        });
        // The number of guests at a new table, on its own keypad.
        m_cajas->acciones.insert(QStringLiteral("dglNumberBox"), [](QWidget* w) {
            auto* d = static_cast<dglNumberBox*>(w);
            QTest::mouseClick(d->xcKCantidad->cmdNum[2], Qt::LeftButton);
            QTest::mouseClick(d->xcKCantidad->cmdSign, Qt::LeftButton);
        });
        m_cajas->acciones.insert(QStringLiteral("DialogDetalleComanda"), [](QWidget* w) {
            QTest::mouseClick(static_cast<DialogDetalleComanda*>(w)->cmdCargar, Qt::LeftButton);
        });
        QVERIFY(ArrancarProgramaDemo());
        p = FrmPedido::instance();
    }

    void cleanupTestCase()
    {
        if (!m_carpeta) return;
        TestDb::ServidorDisponible(gRutaBaseDatos, true);
        if (p) p->hide();
        Frmmesero::instance()->CerrarSesion();
        MDIForm1::instance()->hide();
        m_cajas.reset();
        ImpresionCruda::TerminarCaptura();
        Printer::Reiniciar();
        Registro::Detener();
        if (gConexion) gConexion->Cerrar();
        gConexion.reset();
        m_carpeta.reset();
    }

    // "Grabar" on table 7 with the server stopped: not saved, said so, the line kept on
    // screen; with the server back the same press posts it.
    void pedidoSinServidor()
    {
        teclear(kMesero);
        QCOMPARE(gUsuario.Nombre(), QStringLiteral("CAMILA ROJAS"));
        pulsar(QStringLiteral("Vender"), Frmmesero::instance()->frmBotones);
        QVERIFY(p->isVisible());
        for (int i : p->BotonesMesa->Indices())
            if (p->BotonesMesa->Item(i)->text() == QLatin1String("7"))
                QTest::mouseClick(p->BotonesMesa->Item(i), Qt::LeftButton);
        QCOMPARE(p->Mesa, QStringLiteral("7"));
        pulsar(QStringLiteral("BEBIDAS"), p->mzCategorias);
        pulsar(QStringLiteral("GASEOSA"), p->mzProductos);
        QCOMPARE(p->msgPedido->Rows(), 2);
        const qint64 antes = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '7'"));

        TestDb::ServidorDisponible(gRutaBaseDatos, false);
        auto volver = qScopeGuard([] { TestDb::ServidorDisponible(gRutaBaseDatos, true); });
        m_cajas->limpiar();
        pulsar(QStringLiteral("Grabar"), p->OptionMenuSuperior);
        QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("No se pudo grabar el pedido: ") + Perdida(true)});
        QCOMPARE(p->Mesa, QStringLiteral("7"));
        QCOMPARE(p->msgPedido->Rows(), 2);
        // The client library's own account of it is in the log.
        const QString registrado = Registrado();
        QVERIFY2(registrado.contains(QStringLiteral("Se perdió la conexión con el servidor de base de datos %1: ")
                                         .arg(ado::Connection::addressWithoutPassword(gRutaBaseDatos))),
                 qPrintable(registrado));

        TestDb::ServidorDisponible(gRutaBaseDatos, true);
        volver.dismiss();
        m_cajas->limpiar();
        pulsar(QStringLiteral("Grabar"), p->OptionMenuSuperior);
        QVERIFY(p->Mesa.isEmpty());  // posted: the screen was reset
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '7'")), antes + 1);
        pulsar(QStringLiteral("Salir"), p->OptionMenuSuperior);
        pulsar(QStringLiteral("Salir"), Frmmesero::instance()->frmBotones);
        QVERIFY(gUsuario.Nombre().isEmpty());
    }

    // A touch on a free table of the map with the server stopped asks for no move: it is told
    // the table could not be read and why, once, and the map stays; back, the same touch
    // opens the table.
    void mesaSinServidor()
    {
        teclear(kMesero);
        pulsar(QStringLiteral("Vender"), Frmmesero::instance()->frmBotones);
        QVERIFY(p->isVisible());
        QAbstractButton* mesa = nullptr;
        for (int i : p->BotonesMesa->Indices())
            if (p->BotonesMesa->Item(i)->text() == QLatin1String("8")) mesa = p->BotonesMesa->Item(i);
        QVERIFY(mesa);

        TestDb::ServidorDisponible(gRutaBaseDatos, false);
        auto volver = qScopeGuard([] { TestDb::ServidorDisponible(gRutaBaseDatos, true); });
        m_cajas->limpiar();
        QTest::mouseClick(mesa, Qt::LeftButton);
        QCOMPARE(m_cajas->textos,
                 QStringList{QStringLiteral("No se pudo leer la mesa 8: ") + Perdida(false)});
        QVERIFY(p->Mesa.isEmpty());
        QVERIFY(p->SSTMapaMesas->isVisible());

        TestDb::ServidorDisponible(gRutaBaseDatos, true);
        volver.dismiss();
        m_cajas->limpiar();
        QTest::mouseClick(mesa, Qt::LeftButton);
        QCOMPARE(m_cajas->textos, QStringList());
        QCOMPARE(p->Mesa, QStringLiteral("8"));
        pulsar(QStringLiteral("Salir"), p->OptionMenuSuperior);
        pulsar(QStringLiteral("Salir"), Frmmesero::instance()->frmBotones);
        QVERIFY(gUsuario.Nombre().isEmpty());
    }

    // A code typed on the sign-in keypad with the server stopped: the link fell, nothing
    // about unsaved work, no English; back, the same code signs in.
    void ingresoSinServidor()
    {
        Frmmesero::instance()->CerrarSesion();
        TestDb::ServidorDisponible(gRutaBaseDatos, false);
        auto volver = qScopeGuard([] { TestDb::ServidorDisponible(gRutaBaseDatos, true); });
        for (int intento = 0; intento < 2; ++intento) {
            m_cajas->limpiar();
            teclear(kMesero);
            QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("Error 3000 (%1) in procedure Cmdpw_Click of "
                                                                 "Formulario Frmmesero")
                                                      .arg(Perdida(false))});
            QVERIFY(gUsuario.Nombre().isEmpty());
            Frmmesero::instance()->CerrarSesion();
        }
        TestDb::ServidorDisponible(gRutaBaseDatos, true);
        volver.dismiss();
        m_cajas->limpiar();
        teclear(kMesero);
        QCOMPARE(gUsuario.Nombre(), QStringLiteral("CAMILA ROJAS"));
        pulsar(QStringLiteral("Salir"), Frmmesero::instance()->frmBotones);
    }
    // A terminal idle at its key box when the server goes away: the code typed then is told
    // the link fell, and the box is emptied; once the server is back the same code, typed
    // again on the keypad, signs in at the first try and opens the order screen.
    void ingresoTerminalTrasVolver_data()
    {
        QTest::addColumn<bool>("caida");
        QTest::newRow("parada ordenada") << false;
        QTest::newRow("caida") << true;
    }
    void ingresoTerminalTrasVolver()
    {
        QFETCH(bool, caida);
        Frmmesero* f = Frmmesero::instance();
        f->CerrarSesion();
        const QString tipo = gTipoTerminal;
        gTipoTerminal = QStringLiteral("TERMINAL");
        auto restaurar = qScopeGuard([tipo] { gTipoTerminal = tipo; });
        QVERIFY(m_servidor.Detener(caida ? ServidorPropio::Parada::Caida : ServidorPropio::Parada::Ordenada));
        auto volver = qScopeGuard([this] { m_servidor.Reanudar(); });
        m_cajas->limpiar();
        teclear(kMesero);
        QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("Error 3000 (%1) in procedure Cmdpw_Click of "
                                                             "Formulario Frmmesero")
                                                  .arg(Perdida(false))});
        QVERIFY(gUsuario.Nombre().isEmpty());
        QCOMPARE(f->Txtpw->text(), QString());

        QVERIFY(m_servidor.Reanudar());
        volver.dismiss();
        m_cajas->limpiar();
        teclear(kMesero);
        QCOMPARE(m_cajas->textos, QStringList());
        QCOMPARE(gUsuario.Nombre(), QStringLiteral("CAMILA ROJAS"));
        QVERIFY(p->isVisible());
        pulsar(QStringLiteral("Salir"), p->OptionMenuSuperior);
        QVERIFY(!p->isVisible());
        QVERIFY(gUsuario.Nombre().isEmpty());
    }
};

TEBRIN_TEST(TestMensajesSinServidor)
#include "tst_MensajesSinServidor.moc"
