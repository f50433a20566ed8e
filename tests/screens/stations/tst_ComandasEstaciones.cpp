// Kitchen tickets across the stations of one database, on the queues of a private CUPS
// server played by this test. A station without role retries a ticket the printers refused
// while it runs; started again (a new process) it prints the tickets it owed, once, and not
// the lines saved while tickets went to the screen; when it starts at the same moment as a
// main station, each owed line prints once. A ticket another station owes goes out from
// whichever station runs: a main station takes up what a killed station left owed, an
// ordinary station takes the lines of a dead station's claim once it has seen that claim
// lapse, whatever time the claim says, a station gives back on its next retry a claim it
// could not give back, and a table paid while its ticket was refused prints after a
// restart. A side-item ticket goes out once while two stations retry its dish; a ticket
// taken up goes only to its area's printers (an office station without them leaves it, and
// so does a station started before the area had its printers, which another station added);
// a station frozen in the middle of a long print prints no more of what another took
// over. The other stations are child processes of this test on its database.

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "Choque.h"
#include "CupsPrueba.h"
#include "EstacionesPrueba.h"
#include "FixtureComandas.h"
#include "FixturaCatalogo.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"
#include "documents/printing/imprimir.h"
#include "foundation/NewVB.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/clsConnAdmin.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "screens/stations/FrmPDA.h"
#include "data/purchasing/ServiciosCompras.h"

#include <csignal>
#include <unistd.h>

namespace {

// An order of one soup saved on the station's order screen.
void Grabar(const QString& mesa)
{
    clsComandas l = Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1);
    l.IdProducto = qint32(NewVB::MinutosDia());
    AcompanamientosPedido ninguno;
    DAO_Comandas().setCuentaMesa({l}, mesa, ninguno, 0, 0, 0, false);
}

// An order of one churrasco (the kitchen's) with its limonada (the bar's), saved on the
// station's order screen.
void GrabarPlatoConAcompanamiento(const QString& mesa)
{
    clsComandas l = Linea(QStringLiteral("301"), QStringLiteral("Churrasco"), 1, 30000, 1);
    l.IdProducto = qint32(NewVB::MinutosDia());
    AcompanamientosPedido items{Acompanamiento(301, 201, 1)};
    DAO_Comandas().setCuentaMesa({l}, mesa, items, 0, 0, 0, false);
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

// A station that watches the database for as long as the test keeps it (until the file
// "parar" appears in the stations' folder): its role from TEBRIN_PRUEBA_ROL, a claim
// seen unchanged for 3 s taken as lapsed, an owed line taken after 1 s.
void Vigilar()
{
    DAO_Comandas::VigenciaReclamo = 3;
    DAO_Comandas::EsperaDebida = 1;
    // A station with a print server of its own (an office PC with its receipt printer).
    if (qEnvironmentVariableIsSet("TEBRIN_PRUEBA_CUPS"))
        ImpresionCruda::EstablecerServidorCups(qEnvironmentVariable("TEBRIN_PRUEBA_CUPS"));
    const QString rol = qEnvironmentVariable("TEBRIN_PRUEBA_ROL");
    Estacion(rol, rol.isEmpty() ? QStringLiteral("vigia") : rol.toLower());
    if (rol == QLatin1String("MAESTRO") || rol == QLatin1String("SOPORTE"))
        ServiciosCarga::iniciarMonitorRemoto();
    else
        ServiciosCarga::iniciarReintentoComandas();
    const QString parar = qEnvironmentVariable(kCarpetas) + QStringLiteral("/parar");
    QElapsedTimer reloj;
    reloj.start();
    while (!QFile::exists(parar) && reloj.elapsed() < 90000)
        Correr(100);
    FrmPDA::instance()->Form_Unload();
}

// A claim of another station (one that is no longer there), stamped `segundos` away from
// now on its own clock.
QString ReclamoAjeno(qint64 segundos, int corrida)
{
    return QStringLiteral("R%1 0123456789ab 999.%2")
        .arg(QDateTime::currentDateTimeUtc().addSecs(segundos).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .arg(corrida);
}

// The line of a table stored with this kitchen mark (owed, or a claim), entered half an
// hour ago: no ticket window takes it, only its owed mark.
void LineaDebida(const QString& mesa, const QString& imprCoc)
{
    LineaFixture l;
    l.mesa = mesa;
    l.minuto = int(NewVB::MinutosDia()) - 30;
    l.imprCoc = imprCoc;
    InsertarLinea(l);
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

// A station without role saves an order while the queues refuse jobs and is killed.
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(sin_rol_graba_muere, [](const QString&) {
    EntornoPedidos entorno;
    Estacion(QString(), QStringLiteral("sin-rol"));
    Grabar(QStringLiteral("5"));
    ::kill(::getpid(), SIGKILL);
});

// A station without role saves an order while the queues refuse jobs, the table pays it,
// and the station stops.
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(sin_rol_graba_cobra, [](const QString&) {
    EntornoPedidos entorno;
    Estacion(QString(), QStringLiteral("sin-rol"));
    ServiciosCompras::RegistrarServiciosCaja();
    gRegimen = QStringLiteral("Simplificado");
    gServicio = 0;
    Grabar(QStringLiteral("5"));
    qint32 n = 0;
    QString mesa = QStringLiteral("5");
    TipoFactura f = DAO_Comandas().getDatosFactura(n, mesa, 0);
    TipoPagoFactura efectivo;
    efectivo.nom = QStringLiteral("Efectivo");
    efectivo.medioPago = 0;
    efectivo.val = f.valorCuenta;
    f.pagos = {efectivo};
    QString autoriza;
    if (DAO_Comandas().CancelarCuenta(f, autoriza) <= 0)
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("la mesa no quedó pagada"));
});

// A station without role saves an order whose ticket prints in many copies (a long run),
// renewing its claim every second, and then retries until the test lets it go.
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(sin_rol_imprime_largo, [](const QString&) {
    EntornoPedidos entorno;
    Estacion(QString(), QStringLiteral("sin-rol"));
    gNumeroDeComandas = 500;
    DAO_Comandas::RenovacionReclamo = 1;
    ServiciosCarga::iniciarReintentoComandas();
    Grabar(QStringLiteral("9"));
    const QString parar = qEnvironmentVariable(kCarpetas) + QStringLiteral("/parar");
    QElapsedTimer reloj;
    reloj.start();
    while (!QFile::exists(parar) && reloj.elapsed() < 90000)
        Correr(100);
    FrmPDA::instance()->Form_Unload();
});

// A station watching the database while the test acts (Vigilar).
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(estacion_vigila, [](const QString&) {
    EntornoPedidos entorno;
    Vigilar();
});

class TestComandasEstaciones : public QObject {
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
        QFile::remove(carpetas.filePath(QStringLiteral("parar")));
        qunsetenv("TEBRIN_PRUEBA_ROL");
        qunsetenv("TEBRIN_PRUEBA_CUPS");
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

    // A station without role saves an order while the queues refuse jobs and is killed; a
    // main station runs throughout: once the queues take jobs again it prints the ticket,
    // within seconds and once, with no station started.
    void maestroImprimeLoDeUnaEstacionMuerta()
    {
        rechazar();
        qputenv("TEBRIN_PRUEBA_ROL", "MAESTRO");
        Choque::Estacion maestro(QStringLiteral("estacion_vigila"), db->ruta());
        {
            Choque::Estacion grabando(QStringLiteral("sin_rol_graba_muere"), db->ruta());
            QVERIFY(!grabando.Terminar());  // killed
        }
        QCOMPARE(MarcaMesa(QStringLiteral("5")), QStringLiteral("X"));
        QCOMPARE(Valor(QStringLiteral("SELECT ImprCoc FROM COMANDAS WHERE IdMesa = '5'")).toString(),
                 DAO_Comandas::kComandaDebida);
        aceptar();
        QTRY_COMPARE_WITH_TIMEOUT(veces(5), 1, 20000);
        Choque::Senal(carpetas.filePath(QStringLiteral("parar")));
        QVERIFY(maestro.Terminar());
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", 1}}));
        QCOMPARE(MarcaMesa(QStringLiteral("5")), QStringLiteral(" "));
    }

    // Claims left by stations that died while printing, as an ordinary station finds them
    // when it starts: it does not take one at its start, whatever time the claim says
    // (its stamp may come from a clock minutes ahead or behind), and takes each once it has
    // seen the claim stand unchanged for the lease; a plain owed line goes out at the start.
    void ordinariaTomaReclamosVencidos()
    {
        LineaDebida(QStringLiteral("3"), DAO_Comandas::kComandaDebida);
        LineaDebida(QStringLiteral("1"), ReclamoAjeno(0, 1));           // killed just after its claim
        LineaDebida(QStringLiteral("2"), ReclamoAjeno(15 * 60, 2));     // stamped by a clock 15 min ahead
        LineaDebida(QStringLiteral("10"), ReclamoAjeno(-15 * 60, 3));   // a young claim, seen from a clock 15 min ahead
        qputenv("TEBRIN_PRUEBA_ROL", "BARRA");
        Choque::Estacion barra(QStringLiteral("estacion_vigila"), db->ruta());
        // The start: the owed line, and no claim.
        QTRY_COMPARE_WITH_TIMEOUT(veces(3), 1, 20000);
        QCOMPARE(veces(1) + veces(2) + veces(10), 0);
        // The lease seen through: every claim's lines, once.
        QTRY_VERIFY_WITH_TIMEOUT(veces(1) == 1 && veces(2) == 1 && veces(10) == 1, 20000);
        Choque::Senal(carpetas.filePath(QStringLiteral("parar")));
        QVERIFY(barra.Terminar());
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", 4}}));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Ventas' AND (ImprM = 'X' OR ImprCoc <> ' ')")).toInt(), 0);
    }

    // This station claims a ticket, the queues refuse it and the claim cannot be given back
    // (the database refuses the write): the next retry gives it back, and once the queues
    // take jobs the ticket goes out within seconds, once.
    void reclamoNoDevueltoSeDevuelve()
    {
        Estacion(QString(), QStringLiteral("sin-rol"));
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { mensajes << texto; });
        ServiciosCarga::iniciarReintentoComandas();
        if (TestDb::EnServidor()) {
            db->exec(QStringLiteral("CREATE FUNCTION sin_devolver() RETURNS trigger LANGUAGE plpgsql AS "
                                    "'BEGIN RAISE EXCEPTION ''sin devolver''; END'"));
            db->exec(QStringLiteral("CREATE TRIGGER sin_devolver BEFORE UPDATE ON COMANDAS FOR EACH ROW "
                                    "WHEN (NEW.ImprCoc = 'P') EXECUTE FUNCTION sin_devolver()"));
        } else {
            db->exec(QStringLiteral("CREATE TRIGGER sin_devolver BEFORE UPDATE ON COMANDAS WHEN NEW.ImprCoc = 'P' "
                                    "BEGIN SELECT RAISE(ABORT, 'sin devolver'); END"));
        }
        rechazar();
        Grabar(QStringLiteral("5"));
        const QString reclamo =
            Valor(QStringLiteral("SELECT ImprCoc FROM COMANDAS WHERE IdMesa = '5'")).toString();
        QVERIFY2(reclamo.startsWith(QLatin1Char('R')), qPrintable(reclamo));
        db->exec(QStringLiteral("DROP TRIGGER sin_devolver") +
                 (TestDb::EnServidor() ? QStringLiteral(" ON COMANDAS") : QString()));
        aceptar();
        QTRY_COMPARE_WITH_TIMEOUT(veces(5), 1, 8000);
        Correr(2 * FrmPDA::kPeriodoReintento + 200);
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", 1}}));
        QCOMPARE(MarcaMesa(QStringLiteral("5")), QStringLiteral(" "));
    }

    // A churrasco of the kitchen with its limonada of the bar is saved while the kitchen and
    // its backup refuse jobs: the bar gets its side-item ticket. This station and another
    // one retry the owed dish for fifteen retries and more: the bar gets no second one.
    // Once the kitchen takes jobs the dish goes out once, and still one side-item ticket.
    void acompanamientoUnaVezEntreEstaciones()
    {
        CartaConAcompanamiento(*db);
        Estacion(QString(), QStringLiteral("sin-rol"));
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { mensajes << texto; });
        ServiciosCarga::iniciarReintentoComandas();
        QVERIFY(ServidorCups::Rechazar({QStringLiteral("COCINA"), QStringLiteral("CAJA")}));
        GrabarPlatoConAcompanamiento(QStringLiteral("5"));
        QTRY_COMPARE_WITH_TIMEOUT(impresoras[QStringLiteral("BAR")]->trabajos, 1, 10000);
        qputenv("TEBRIN_PRUEBA_ROL", "BARRA");
        Choque::Estacion otra(QStringLiteral("estacion_vigila"), db->ruta());
        Correr(15 * FrmPDA::kPeriodoReintento + 500);
        QCOMPARE(impresoras[QStringLiteral("BAR")]->trabajos, 1);
        QCOMPARE(impresoras[QStringLiteral("COCINA")]->trabajos, 0);
        QCOMPARE(Valor(QStringLiteral("SELECT ImprCoc FROM ACOMPANAMIENTOS")).toString(),
                 DAO_Comandas::kAcompanamientoImpreso);

        aceptar();
        QTRY_COMPARE_WITH_TIMEOUT(impresoras[QStringLiteral("COCINA")]->veces("1 CHURRASCO\n"), 1, 20000);
        Correr(3 * FrmPDA::kPeriodoReintento);
        Choque::Senal(carpetas.filePath(QStringLiteral("parar")));
        QVERIFY(otra.Terminar());
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 1}, {"CAJA", 0}, {"COCINA", 1}}));
        QCOMPARE(impresoras[QStringLiteral("BAR")]->veces("Acompa"), 1);
        QCOMPARE(impresoras[QStringLiteral("BAR")]->veces("1 LIMONADA\n"), 1);
        QCOMPARE(MarcaMesa(QStringLiteral("5")), QStringLiteral(" "));
    }

    // A ticket owed in the database is taken up only where its area's printer (or backup)
    // is installed: an office station whose print server has just its receipt printer
    // leaves it, and the kitchen's station prints it on the kitchen's printer.
    void tomadaSoloEnImpresorasDelArea()
    {
        ServidorCups oficina;
        ImpresoraRed recibo;
        QVERIFY(oficina.Iniciar().isEmpty());
        QVERIFY(oficina.Cola(QStringLiteral("OFICINA"), recibo.uri()));
        ImpresionCruda::EstablecerServidorCups(cups.Socket());
        LineaDebida(QStringLiteral("5"), DAO_Comandas::kComandaDebida);
        qputenv("TEBRIN_PRUEBA_ROL", "OFICINA");
        qputenv("TEBRIN_PRUEBA_CUPS", oficina.Socket().toUtf8());
        Choque::Estacion enOficina(QStringLiteral("estacion_vigila"), db->ruta());
        qunsetenv("TEBRIN_PRUEBA_CUPS");
        // Its start and a few retries, with the line free to take.
        Correr(4 * FrmPDA::kPeriodoReintento);
        QCOMPARE(recibo.trabajos, 0);
        QCOMPARE(MarcaMesa(QStringLiteral("5")), QStringLiteral("X"));
        qputenv("TEBRIN_PRUEBA_ROL", "BARRA");
        Choque::Estacion conCocina(QStringLiteral("estacion_vigila"), db->ruta());
        QTRY_COMPARE_WITH_TIMEOUT(veces(5), 1, 20000);
        Choque::Senal(carpetas.filePath(QStringLiteral("parar")));
        QVERIFY(enOficina.Terminar());
        QVERIFY(conCocina.Terminar());
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", 1}}));
        QCOMPARE(recibo.trabajos, 0);
        oficina.Detener();
        ImpresionCruda::EstablecerServidorCups(cups.Socket());
    }

    // The bar's printer row is added on another station (its settings panel) while this
    // one runs, loaded without it: a limonada of the bar posted here owes its ticket. This
    // station, which knows no printer of the bar's, leaves it owed, quietly; a station
    // started since prints it once, on the bar's printer.
    void areaAgregadaEnOtraEstacion()
    {
        fixtura::producto(*db, QStringLiteral("201"), QStringLiteral("Limonada"), 6000, 1, QStringLiteral("PLATOS"),
                          QStringLiteral("BAR"));
        Estacion(QString(), QStringLiteral("sin-rol"));
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { mensajes << texto; });
        ServiciosCarga::iniciarReintentoComandas();
        {
            clsConnAdmin otra(db->ruta());
            otra.Ejecutar(
                QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES ('IMPRIME BAR', 'BAR', 'CAJA')"));
        }
        clsComandas l = Linea(QStringLiteral("201"), QStringLiteral("Limonada"), 1, 6000, 1);
        l.Negocio = QStringLiteral("BAR");
        l.IdProducto = qint32(NewVB::MinutosDia());
        AcompanamientosPedido ninguno;
        DAO_Comandas().setCuentaMesa({l}, QStringLiteral("5"), ninguno, 0, 0, 0, false);
        const QString marca = QStringLiteral("SELECT ImprCoc FROM COMANDAS WHERE IdMesa = '5'");
        QCOMPARE(Valor(marca).toString(), DAO_Comandas::kComandaDebida);
        Correr(3 * FrmPDA::kPeriodoReintento + 200);
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", 0}}));
        QCOMPARE(Valor(marca).toString(), DAO_Comandas::kComandaDebida);
        QVERIFY(mensajes.isEmpty());

        qputenv("TEBRIN_PRUEBA_ROL", "BARRA");
        Choque::Estacion alDia(QStringLiteral("estacion_vigila"), db->ruta());
        QTRY_COMPARE_WITH_TIMEOUT(veces(5), 1, 20000);
        Correr(2 * FrmPDA::kPeriodoReintento + 200);
        Choque::Senal(carpetas.filePath(QStringLiteral("parar")));
        QVERIFY(alDia.Terminar());
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 1}, {"CAJA", 0}, {"COCINA", 0}}));
        QCOMPARE(impresoras[QStringLiteral("BAR")]->veces("1 LIMONADA\n"), 1);
        QCOMPARE(MarcaMesa(QStringLiteral("5")), QStringLiteral(" "));
        QCOMPARE(Valor(marca).toString(), QStringLiteral(" "));
        QVERIFY(mensajes.isEmpty());
    }

    // A station printing a long run freezes (SIGSTOP) for longer than the claim's lease:
    // another station takes its lines over and prints them. Resumed, the frozen station
    // prints no further copy of what it no longer holds.
    void estacionCongeladaNoSigueImprimiendo()
    {
        Choque::Estacion larga(QStringLiteral("sin_rol_imprime_largo"), db->ruta());
        // However the test ends, the stations are let go (a frozen one resumed first).
        struct Soltar {
            const QString parar;
            qint64 pid;
            ~Soltar()
            {
                Choque::Senal(parar);
                ::kill(pid_t(pid), SIGCONT);
            }
        } soltar{carpetas.filePath(QStringLiteral("parar")), larga.Pid()};
        QTRY_VERIFY_WITH_TIMEOUT(impresoras[QStringLiteral("COCINA")]->trabajos >= 1, 20000);
        QCOMPARE(::kill(pid_t(larga.Pid()), SIGSTOP), 0);
        // A copy already handed to the queue still arrives: counted once the server has handed
        // over all it holds (slow on a loaded machine) and nothing more comes. A copy the
        // station was still writing to the queue when it froze stays there until it resumes,
        // so the server may never be empty here.
        ServidorCups::Entregados(30000);
        int antes = -1;
        for (int i = 0; i < 10 && antes != impresoras[QStringLiteral("COCINA")]->trabajos; ++i) {
            antes = impresoras[QStringLiteral("COCINA")]->trabajos;
            Correr(3000);
        }
        QVERIFY2(antes < 100, "the long run ended before it was frozen");
        qputenv("TEBRIN_PRUEBA_ROL", "BARRA");
        Choque::Estacion vigia(QStringLiteral("estacion_vigila"), db->ruta());
        // The other station has printed the ticket and marked it.
        QTRY_COMPARE_WITH_TIMEOUT(MarcaMesa(QStringLiteral("9")), QStringLiteral(" "), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(impresoras[QStringLiteral("COCINA")]->trabajos, antes + 1, 10000);
        QCOMPARE(::kill(pid_t(larga.Pid()), SIGCONT), 0);
        Correr(4 * FrmPDA::kPeriodoReintento);
        Choque::Senal(carpetas.filePath(QStringLiteral("parar")));
        QVERIFY(larga.Terminar());
        QVERIFY(vigia.Terminar());
        // The copy it had in hand when it froze may still go out; the rest of its run not.
        const int despues = ServidorCups::Trabajos(impresoras)[QStringLiteral("COCINA")];
        QVERIFY2(despues <= antes + 2, qPrintable(QStringLiteral("%1 copies after %2").arg(despues).arg(antes)));
        QCOMPARE(MarcaMesa(QStringLiteral("9")), QStringLiteral(" "));
    }

    // A table paid while its ticket was refused, the station stopped: started again with
    // the queues taking jobs, it prints the paid table's ticket, once.
    void pagadaSinComandaTrasReiniciar()
    {
        rechazar();
        {
            Choque::Estacion cobrando(QStringLiteral("sin_rol_graba_cobra"), db->ruta());
            QVERIFY(cobrando.Terminar());
        }
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '5' AND Concepto = 'Ventas' "
                                      "AND Estado = 'Cancelado' AND ImprM = 'X'")).toInt(), 1);
        aceptar();
        {
            Choque::Estacion arrancando(QStringLiteral("sin_rol_arranca"), db->ruta());
            QVERIFY(arrancando.Terminar());
        }
        QTRY_COMPARE_WITH_TIMEOUT(veces(5), 1, 20000);
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", 1}}));
        QCOMPARE(MarcaMesa(QStringLiteral("5")), QStringLiteral(" "));
    }
};

TEBRIN_TEST(TestComandasEstaciones)
#include "tst_ComandasEstaciones.moc"
