// Kitchen tickets of a station without role (the single-computer installation), on the
// queues of a private CUPS server played by this test: the station retries a ticket the
// printers refused while it runs; started again (a new process) it prints the tickets it
// owed, once, and not the lines saved while tickets went to the screen; and when it starts
// at the same moment as a main station on the same database, each owed line prints once.
// The stations of the restarts are child processes of this test on its database.

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "Choque.h"
#include "CupsPrueba.h"
#include "FixtureComandas.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"
#include "documents/printing/imprimir.h"
#include "foundation/NewVB.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "screens/stations/FrmPDA.h"

namespace {

const QStringList kColas{QStringLiteral("BAR"), QStringLiteral("CAJA"), QStringLiteral("COCINA")};
// The folder under which each station of the test has its data folder (which names it).
const char* const kCarpetas = "TEBRIN_PRUEBA_CARPETAS_ESTACIONES";

// A station of the business, on the settings of a posting (EntornoPedidos, which the
// caller keeps): its role, its data folder, its printers, and its tickets printed.
void Estacion(const QString& rol, const QString& carpeta)
{
    Utilidades::EstablecerRutaAplicacion(qEnvironmentVariable(kCarpetas) + QLatin1Char('/') + carpeta);
    gTipoTerminal = rol;
    gImprimirFacturaEn = QStringLiteral("CAJA");
    gNumeroDeComandas = 1;
    gImprimirCopiaComandaRespaldo = false;
    gImprimirTurno = false;
    gFacturacionLocalizador = false;
    DAO_Acompanamientos::RegistrarServicios();
    FrmPDA::RegistrarServicios();
    FrmPDA::TerminarPrograma = [] {};
    ImpresionComandas::comandaFactura = [](const QString& m, const QString& w, qint32 f, bool r) {
        imprimir().ComandaFactura(m, w, f, r);
    };
    Printer::Reiniciar();
    gImpresorasArea = imprimir().getImpresorasArea();
    // No one closes a box in a child station: its alerts go to the log.
    Utilidades::EstablecerManejadorMensaje(
        [](const QString& texto, int, const QString&) { qWarning().noquote() << texto; });
}

// An order of one soup saved on the station's order screen.
void Grabar(const QString& mesa)
{
    clsComandas l = Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1);
    l.IdProducto = qint32(NewVB::MinutosDia());
    AcompanamientosPedido ninguno;
    DAO_Comandas().setCuentaMesa({l}, mesa, ninguno, 0, 0, 0, false);
}

// The station's timers run for a while.
void Correr(int ms)
{
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

QString MarcaMesa(const QString& mesa)
{
    return Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdMesa = ? AND Concepto = 'Ventas'"), {mesa})
        .toString();
}

QByteArray MesaEnPapel(int mesa)
{
    return QByteArray("MESA N\xa7: ") + QByteArray::number(mesa) + '\n';
}

}  // namespace

// A station without role saves two orders while the queues refuse jobs, the first while
// tickets print, the second while they go to the screen; then it stops.
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(sin_rol_graba, [](const QString&) {
    EntornoPedidos entorno;
    Estacion(QString(), QStringLiteral("sin-rol"));
    Grabar(QStringLiteral("5"));
    gImprimirComanda = QStringLiteral("Pantalla");
    Grabar(QStringLiteral("6"));
});

// The same station started again, tickets printing: its start, then its timers a while.
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(sin_rol_arranca, [](const QString&) {
    EntornoPedidos entorno;
    Estacion(QString(), QStringLiteral("sin-rol"));
    ServiciosCarga::iniciarReintentoComandas();
    Correr(3000);
    FrmPDA::instance()->Form_Unload();
});

// A main station starting on the same database: its monitor's start, then its cycles.
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(maestro_arranca, [](const QString&) {
    EntornoPedidos entorno;
    Estacion(QStringLiteral("MAESTRO"), QStringLiteral("maestro"));
    ServiciosCarga::iniciarMonitorRemoto();
    Correr(3000);
    FrmPDA::instance()->Form_Unload();
});

class TestComandasSinRol : public QObject {
    Q_OBJECT

    ServidorCups cups;
    QMap<QString, ImpresoraRed*> impresoras;
    QTemporaryDir carpetas;
    std::unique_ptr<TestDb> db;
    std::unique_ptr<EntornoPedidos> entorno;
    QStringList mensajes;

    void rechazar() { QVERIFY(ServidorCups::Rechazar(kColas)); }
    void aceptar() { QVERIFY(ServidorCups::Aceptar(kColas)); }
    QMap<QString, int> trabajos() { return ServidorCups::Trabajos(impresoras); }
    // How many times the table's ticket reached any printer.
    int veces(int mesa) const
    {
        int n = 0;
        for (const ImpresoraRed* i : impresoras)
            n += i->veces(MesaEnPapel(mesa));
        return n;
    }

private slots:
    void initTestCase()
    {
        if (!ServidorCups::Disponible())
            QSKIP("needs root and the cups packages");
        QVERIFY(carpetas.isValid());
        qputenv(kCarpetas, carpetas.path().toUtf8());
        const QString fallo = cups.IniciarConImpresoras(kColas, impresoras);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    }
    void cleanupTestCase()
    {
        cups.Detener();
        qDeleteAll(impresoras);
        qunsetenv(kCarpetas);
    }

    void init()
    {
        db = std::make_unique<TestDb>();
        entorno = std::make_unique<EntornoPedidos>();
        fixtura::categoria(*db, QStringLiteral("1"), QStringLiteral("PLATOS"));
        fixtura::producto(*db, QStringLiteral("101"), QStringLiteral("Sopa"), 9000, 1, QStringLiteral("PLATOS"),
                          QStringLiteral("COCINA"));
        db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick) VALUES "
                                "(101, 41, 'LUIS PEREZ', 'LUIS')"));
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES "
                                "('IMPRIME COCINA', 'COCINA', 'CAJA')"));
        mensajes.clear();
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { mensajes << texto; });
        aceptar();
        ServidorCups::Vaciar(impresoras);
    }
    void cleanup()
    {
        FrmPDA::instance()->Form_Unload();
        FrmPDA::TerminarPrograma = nullptr;
        ServiciosCarga::iniciarMonitorRemoto = nullptr;
        ServiciosCarga::iniciarReintentoComandas = nullptr;
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        Printer::Reiniciar();
        gImpresorasArea.clear();
        entorno.reset();
        db.reset();
    }

    // The station's own timer prints the refused ticket once the queues take jobs, once;
    // an order a terminal queued meanwhile is not taken in here (no tray icon either).
    void reintentaMientrasCorre()
    {
        Estacion(QString(), QStringLiteral("sin-rol"));
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { mensajes << texto; });
        ServiciosCarga::iniciarReintentoComandas();
        QVERIFY(FrmPDA::instance()->Timer2.isActive());
        QVERIFY(!FrmPDA::instance()->SysTray());
        Conexion().Ejecutar(
            QStringLiteral("INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Enviado, Campo1, "
                           "Campo2, Campo3, Campo4, Campo5, Campo6, Campo7) VALUES (2, 23, '0', '0', 'A', 0, '9', "
                           "'101', '1', '41', '0', '', '')"));
        rechazar();
        Grabar(QStringLiteral("5"));
        QCOMPARE(mensajes, QStringList{"Error al imprimir, La impresora no esta disponible"});
        QCOMPARE(MarcaMesa(QStringLiteral("5")), QStringLiteral("X"));
        Correr(FrmPDA::kPeriodoReintento + 200);
        QCOMPARE(impresoras[QStringLiteral("COCINA")]->trabajos, 0);

        aceptar();
        QTRY_COMPARE_WITH_TIMEOUT(impresoras[QStringLiteral("COCINA")]->trabajos, 1, 20000);
        Correr(2 * FrmPDA::kPeriodoReintento + 200);
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", 1}}));
        QCOMPARE(veces(5), 1);
        QCOMPARE(MarcaMesa(QStringLiteral("5")), QStringLiteral(" "));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23")).toInt(), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '9'")).toInt(), 0);
    }

    // Stopped with a refused ticket and a line saved for the screen, the station starts
    // again with tickets printing: the refused ticket prints once, the other line never.
    void reiniciadaImprimeLoDebido()
    {
        rechazar();
        {
            Choque::Estacion grabando(QStringLiteral("sin_rol_graba"), db->ruta());
            QVERIFY(grabando.Terminar());
        }
        QCOMPARE(MarcaMesa(QStringLiteral("5")), QStringLiteral("X"));
        QCOMPARE(MarcaMesa(QStringLiteral("6")), QStringLiteral("X"));
        aceptar();
        {
            Choque::Estacion arrancando(QStringLiteral("sin_rol_arranca"), db->ruta());
            QVERIFY(arrancando.Terminar());
        }
        QTRY_COMPARE_WITH_TIMEOUT(impresoras[QStringLiteral("COCINA")]->trabajos, 1, 20000);
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", 1}}));
        QCOMPARE(veces(5), 1);
        QCOMPARE(veces(6), 0);
        QCOMPARE(MarcaMesa(QStringLiteral("5")), QStringLiteral(" "));
        QCOMPARE(MarcaMesa(QStringLiteral("6")), QStringLiteral("X"));
    }

    // Owed tickets of many tables, as a stop left them; the station without role and a
    // main station start at the same moment on the database: every table's ticket
    // reaches paper once, whichever station printed it.
    void conUnMaestroCadaComandaUnaVez()
    {
        const int mesas = 12;
        for (int m = 1; m <= mesas; ++m) {
            LineaFixture l;
            l.mesa = QString::number(m);
            l.minuto = int(NewVB::MinutosDia()) - 30;
            l.imprCoc = DAO_Comandas::kComandaDebida;
            InsertarLinea(l);
        }
        {
            Choque::Estacion sinRol(QStringLiteral("sin_rol_arranca"), db->ruta());
            Choque::Estacion maestro(QStringLiteral("maestro_arranca"), db->ruta());
            QVERIFY(sinRol.Terminar());
            QVERIFY(maestro.Terminar());
        }
        QTRY_COMPARE_WITH_TIMEOUT(impresoras[QStringLiteral("COCINA")]->trabajos, mesas, 20000);
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", mesas}}));
        for (int m = 1; m <= mesas; ++m)
            QCOMPARE(veces(m), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X'")).toInt(), 0);
    }
};

TEBRIN_TEST(TestComandasSinRol)
#include "tst_ComandasSinRol.moc"
