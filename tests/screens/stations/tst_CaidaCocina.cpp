// A long kitchen printer outage lived by three stations of one database: a main station
// with its monitor, a station without role and a bar station, each a child process of this
// test with its own data folder and its real timers. The kitchen's queue and its backup
// (the invoice printer) refuse jobs while the bar's takes them; meanwhile every station
// saves orders of its own at random moments (dishes of the kitchen with a side item of the
// bar, plain dishes, drinks of the bar) on a few tables shared by all (an order with a side
// item on a table of its own), and the test kills stations at random moments (SIGKILL) and
// starts them again. Once the queues take jobs again and the
// database owes nothing, every dish has reached the kitchen's printer once, every side
// item and drink the bar's once, nothing the invoice printer, and every line and side item
// is marked out. The one repeat allowed is the documented one: a ticket that a killed
// station had handed to the print server and not yet marked. Kills fall only while the
// kitchen and its backup refuse, so it can only be a ticket of the bar; the stations'
// hand-overs are kept (a recorder before `lp`) to tell it. Each station also measures how
// late its event loop answers during the outage, its own postings and its waits for a
// processor aside: the screens must keep answering touches while the retries run.
//
// TEBRIN_PRUEBA_CAIDA_SEGUNDOS makes the outage longer (run by hand for minutes);
// TEBRIN_PRUEBA_SEMILLA repeats a run's random choices (the seed is printed).

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "Choque.h"
#include "CupsPrueba.h"
#include "EstacionesPrueba.h"
#include "FixtureComandas.h"
#include "FixturaCatalogo.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/orders/DAO_Comandas.h"
#include "foundation/NewVB.h"
#include "foundation/ServiciosCarga.h"
#include "platform/vb/VB.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

// What a station of the outage reads from its environment: its role, its data folder
// (under kCarpetas), which start of the test it is, the test's seed, and where the recorder
// before `lp` keeps what it hands over.
const char* const kRol = "TEBRIN_PRUEBA_ROL";
const char* const kCarpeta = "TEBRIN_PRUEBA_CARPETA";
const char* const kArranque = "TEBRIN_PRUEBA_ARRANQUE";
const char* const kSemilla = "TEBRIN_PRUEBA_SEMILLA";
const char* const kEntregas = "TEBRIN_PRUEBA_ENTREGAS";
const char* const kSegundos = "TEBRIN_PRUEBA_CAIDA_SEGUNDOS";

// The outage as CI runs it: long enough for several kills and restarts of each station
// and for claims to lapse many times over (3 s here), short enough for the suite.
constexpr int kCaidaSegundos = 35;
// The test's period for the event loop's heartbeat in each station, and the worst lateness
// allowed. A retry during the outage reads what is owed once and asks each printer once,
// a few milliseconds; a monitor's cycle less. The lateness counted is the station's own: the
// time its main thread waited for a processor (the kernel's run-queue wait) is taken off,
// since a machine running more processes than it has cores (a CI runner with two, running
// tests side by side) holds every program back by as much, whatever the program does. What
// the station waits for while it could run still counts: the print server, the database
// server, and the database's write lock, which one station at a time holds (on the server
// as on a file); under load the holder is itself held back, and on a file each commit
// flushes to a disk that other jobs may keep busy. Seen on an 8-core machine building beside
// the test (load about 15): up to 0.8 s on the server and 1.3 s on a file (40 ms with the
// file in memory under the same load); on an idle machine 30 to 140 ms. The bound, 2 s,
// leaves that room and still catches a retry that blocks (on the print server, on a claim's
// lapse: 3 s here) or that grows with the outage.
constexpr int kPulso = 50;
constexpr qint64 kRetrasoMaximo = 2000;

// A ticket handed to the print server is marked right after `lp` returns: a killed station
// can have left one unmarked only if it was killed within moments of handing it over. The
// window is generous for `lp` on a loaded machine.
constexpr qint64 kVentanaEntrega = 5000;

const QStringList kMesas{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"),
                         QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("18")};
const QString kAlerta = QStringLiteral("Error al imprimir, La impresora no esta disponible");

// The files the test and its stations meet at, in the stations' folder: while "caida"
// stands the stations save orders and measure; "parar" ends them; "cifras-<start>" holds
// what a start measured: its worst lateness (ms, the wait for a processor taken off), its
// slowest posting (ms), the orders it saved, those that failed, and its worst lateness as
// the clock shows it.
QString EnRaiz(const QString& nombre)
{
    return qEnvironmentVariable(kCarpetas) + QLatin1Char('/') + nombre;
}

struct Cifras {
    qint64 retraso = 0;  // the worst lateness, the wait for a processor taken off
    qint64 bruto = 0;    // the worst lateness as the clock shows it
    qint64 pedido = 0;
    int pedidos = 0;
    int fallidos = 0;

    void Escribir(const QString& arranque) const
    {
        QSaveFile f(EnRaiz(QStringLiteral("cifras-") + arranque));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(retraso)
                        .arg(pedido)
                        .arg(pedidos)
                        .arg(fallidos)
                        .arg(bruto)
                        .toUtf8());
            f.commit();
        }
    }
    static Cifras Leer(const QString& ruta)
    {
        QFile f(ruta);
        Cifras c;
        if (!f.open(QIODevice::ReadOnly))
            return c;
        const QList<QByteArray> v = f.readAll().split(' ');
        if (v.size() == 5) {
            c.retraso = v.at(0).toLongLong();
            c.pedido = v.at(1).toLongLong();
            c.pedidos = v.at(2).toInt();
            c.fallidos = v.at(3).toInt();
            c.bruto = v.at(4).toLongLong();
        }
        return c;
    }
};

// An order of one to three lines saved on the station's order screen, each with a note
// unique to this start of the station (the ticket prints it under the line): a churrasco of
// the kitchen with its limonada of the bar, a soup of the kitchen, a beer of the bar. The
// side-item ticket prints no note: an order with a churrasco holds one and goes to a table
// of its own (from 100, twenty for each start, taken again only by a start that saves more),
// so that each limonada is told by its table; the others share a few tables, whose owed
// lines then go out with the table's next ticket.
void GrabarPedido(QRandomGenerator& azar, const QString& arranque, int& numero, int& conAcompanamiento)
{
    PedidoMesa lineas;
    AcompanamientosPedido items;
    const int cuantas = 1 + int(azar.bounded(3));
    for (int fila = 1; fila <= cuantas; ++fila) {
        clsComandas l;
        switch (items.isEmpty() ? azar.bounded(3) : 1 + azar.bounded(2)) {
            case 0:
                l = Linea(QStringLiteral("301"), QStringLiteral("Churrasco"), 1, 30000, fila);
                items.append(Acompanamiento(301, 201, qint16(fila)));
                break;
            case 1:
                l = Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, fila);
                break;
            default:
                l = Linea(QStringLiteral("401"), QStringLiteral("Cerveza"), 1, 5000, fila);
                l.Negocio = QStringLiteral("BAR");
        }
        l.detalle = QStringLiteral("nota %1.%2").arg(arranque).arg(++numero);
        l.IdProducto = qint32(NewVB::MinutosDia());
        lineas.append(l);
    }
    const QString mesa = items.isEmpty()
                             ? kMesas.at(int(azar.bounded(kMesas.size())))
                             : QString::number(100 + ((arranque.toInt() - 1) * 20 + conAcompanamiento++ % 20) % 900);
    DAO_Comandas().setCuentaMesa(lineas, mesa, items, 0, 0, 0, false);
}

// A station of the outage, until "parar": its start-up, its real timers (the monitor on a
// main station, the retry on the others), an order now and then while "caida" stands, and
// the heartbeat that measures how late the event loop answers.
void Atender()
{
    DAO_Comandas::VigenciaReclamo = 3;
    DAO_Comandas::EsperaDebida = 1;
    DAO_Comandas::RenovacionReclamo = 1;
    const QString rol = qEnvironmentVariable(kRol);
    Estacion(rol, qEnvironmentVariable(kCarpeta));
    // Every order saved during the outage alerts: expected. Anything else goes to the log.
    Utilidades::EstablecerManejadorMensaje([](const QString& texto, int, const QString&) {
        if (texto != kAlerta)
            qWarning().noquote() << texto;
    });
    if (rol == QLatin1String("MAESTRO"))
        ServiciosCarga::iniciarMonitorRemoto();
    else
        ServiciosCarga::iniciarReintentoComandas();

    const QString arranque = qEnvironmentVariable(kArranque);
    QRandomGenerator azar(qEnvironmentVariable(kSemilla).toUInt() + 7919u * arranque.toUInt());
    const QString caida = EnRaiz(QStringLiteral("caida"));
    const QString parar = EnRaiz(QStringLiteral("parar"));
    Cifras cifras;
    int numero = 0;
    int conAcompanamiento = 0;
    QElapsedTimer reloj;
    reloj.start();
    qint64 anterior = 0;
    qint64 esperaAnterior = EsperaProcesador();
    bool medible = false;  // the last beat fell during the outage
    bool grabo = false;    // this station saved an order since the last beat

    QEventLoop bucle;
    QTimer pulso;
    pulso.setTimerType(Qt::PreciseTimer);
    pulso.setInterval(kPulso);
    QObject::connect(&pulso, &QTimer::timeout, [&] {
        const qint64 ahora = reloj.elapsed();
        const qint64 espera = EsperaProcesador();
        const bool enCaida = QFile::exists(caida);
        if (enCaida && medible && !grabo) {
            const qint64 bruto = ahora - anterior - kPulso;
            const qint64 propio = espera >= 0 && esperaAnterior >= 0 ? bruto - (espera - esperaAnterior) : bruto;
            // A late beat is told with its moment, to set beside the kills and the postings.
            if (propio >= 500)
                qWarning().noquote() << QStringLiteral("start %1 at %2: beat %3 ms late (%4 ms by the clock)")
                                            .arg(arranque)
                                            .arg(QDateTime::currentMSecsSinceEpoch())
                                            .arg(propio)
                                            .arg(bruto);
            if (bruto > cifras.bruto || propio > cifras.retraso) {
                cifras.bruto = std::max(cifras.bruto, bruto);
                cifras.retraso = std::max(cifras.retraso, propio);
                cifras.Escribir(arranque);
            }
        }
        anterior = ahora;
        esperaAnterior = espera;
        medible = enCaida;
        grabo = false;
        if (QFile::exists(parar))
            bucle.quit();
    });
    QTimer pedidos;
    pedidos.setSingleShot(true);
    QObject::connect(&pedidos, &QTimer::timeout, [&] {
        if (QFile::exists(caida)) {
            QElapsedTimer duracion;
            duracion.start();
            try {
                GrabarPedido(azar, arranque, numero, conAcompanamiento);
                ++cifras.pedidos;
            } catch (const vb::Error& e) {
                ++cifras.fallidos;
                qWarning().noquote() << QStringLiteral("Pedido sin guardar: %1").arg(e.Description());
            }
            if (duracion.elapsed() >= 1000)
                qWarning().noquote() << QStringLiteral("start %1 at %2: an order took %3 ms")
                                            .arg(arranque)
                                            .arg(QDateTime::currentMSecsSinceEpoch())
                                            .arg(duracion.elapsed());
            cifras.pedido = std::max(cifras.pedido, duracion.elapsed());
            cifras.Escribir(arranque);
            grabo = true;
        }
        pedidos.start(int(azar.bounded(500, 2500)));
    });
    pulso.start();
    pedidos.start(int(azar.bounded(500, 2500)));
    bucle.exec();
    FrmPDA::instance()->Form_Unload();
}

// The stations hand their jobs to the print server through `lp`: this recorder, first in
// their PATH, keeps each job's bytes in the folder of the station's start (named by the
// time, its process and the printer) before the real `lp` sends it. It tells which ticket a
// killed station had handed over last.
bool InstalarRegistroLp(const QString& carpeta)
{
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    QFile f(carpeta + QStringLiteral("/lp"));
    if (lp.isEmpty() || !f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("#!/bin/sh\n"
                           "[ -n \"$%1\" ] || exec '%2' \"$@\"\n"
                           "d=; anterior=\n"
                           "for a in \"$@\"; do [ \"$anterior\" = -d ] && d=$a; anterior=$a; done\n"
                           "f=\"$%1/$(date +%s%N)-$$-$d\"\n"
                           "cat > \"$f.tmp\" && mv \"$f.tmp\" \"$f\" && exec '%2' \"$@\" < \"$f\"\n")
                .arg(QString::fromLatin1(kEntregas), lp)
                .toUtf8());
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// The items of kitchen-side jobs, by table and kind of ticket ("11 A 1 LIMONADA" on a
// side-item ticket, "11 P 1 SOPA -> NOTA 4.2" on a dish or drink ticket, with its note),
// with how many times each came.
using Partidas = QMap<QByteArray, int>;

QByteArray Partida(const QByteArray& mesa, bool acompanamiento, const QByteArray& renglon)
{
    return mesa + (acompanamiento ? " A " : " P ") + renglon;
}

void SumarPartidas(const QByteArray& hoja, Partidas& partidas)
{
    const QList<QByteArray> renglones = ImpresoraRed::Renglones(hoja);
    const QByteArray cabecera("MESA N\xa7: ");
    QByteArray mesa;
    bool acompanamiento = false;
    for (const QByteArray& r : renglones) {
        if (r.startsWith(cabecera))
            mesa = r.mid(cabecera.size());
        acompanamiento = acompanamiento || r == QByteArray("Acompa\xa4" "amiento");
    }
    for (qsizetype i = 0; i < renglones.size(); ++i) {
        if (!renglones.at(i).startsWith("1 "))
            continue;
        QByteArray item = renglones.at(i);
        if (i + 1 < renglones.size() && renglones.at(i + 1).startsWith("-> "))
            item += ' ' + renglones.at(i + 1);
        ++partidas[Partida(mesa, acompanamiento, item)];
    }
}

}  // namespace

TEBRIN_TRABAJO_CHOQUE_PANTALLAS(estacion_en_caida, [](const QString&) {
    EntornoPedidos entorno;
    Atender();
});

class TestCaidaCocina : public QObject {
    Q_OBJECT

    ServidorCups cups;
    QMap<QString, ImpresoraRed*> impresoras;
    QTemporaryDir carpetas;
    QByteArray path;
    std::unique_ptr<TestDb> db;
    std::unique_ptr<EntornoPedidos> entorno;

    // A station of the test: its role and data folder stay across its restarts.
    struct Puesto {
        Puesto(const QString& r, const QString& c) : rol(r), carpeta(c) {}
        QString rol;
        QString carpeta;
        int arranque = 0;
        std::unique_ptr<Choque::Estacion> estacion;
    };

    QString entregas(int arranque) const
    {
        return carpetas.filePath(QStringLiteral("entregas/%1").arg(arranque));
    }
    void arrancar(Puesto& p, int arranque, quint32 semilla)
    {
        p.arranque = arranque;
        QVERIFY(QDir().mkpath(entregas(arranque)));
        qputenv(kRol, p.rol.toUtf8());
        qputenv(kCarpeta, p.carpeta.toUtf8());
        qputenv(kArranque, QByteArray::number(arranque));
        qputenv(kSemilla, QByteArray::number(semilla));
        qputenv(kEntregas, entregas(arranque).toUtf8());
        p.estacion = std::make_unique<Choque::Estacion>(QStringLiteral("estacion_en_caida"), db->ruta());
        qunsetenv(kEntregas);
    }
    // What the database still owes: lines waiting for their ticket, owed or claimed, and
    // side items owed or claimed.
    static qint64 Debido()
    {
        return Cuenta(QStringLiteral(
                   "SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Ventas' AND "
                   "(ImprM = 'X' OR ImprCoc = 'P' OR ImprCoc LIKE 'R%')")) +
               Cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS WHERE ImprCoc = 'P' OR ImprCoc LIKE 'R%'"));
    }
    // What each printer must have received once: every dish and drink on its area's printer
    // under its table, every side item on the bar's side-item ticket of its table.
    static QMap<QString, Partidas> Esperado()
    {
        QMap<QString, Partidas> esperado;
        Recordset lineas = Conexion().Consultar(
            QStringLiteral("SELECT C.IdMesa, P.NombreProducto, C.Negocio, C.Detalle FROM COMANDAS C "
                           "INNER JOIN PRODUCTOS P ON P.CodigoAB = C.CodigoAB WHERE C.Concepto = 'Ventas'"));
        for (; !lineas.Eof(); lineas.MoveNext())
            ++esperado[lineas.Fields(2).toString()][Partida(
                lineas.Fields(0).toString().toLatin1(), false,
                QStringLiteral("1 %1 -> %2").arg(lineas.Fields(1).toString(), lineas.Fields(3).toString())
                    .toUpper()
                    .toLatin1())];
        Recordset items = Conexion().Consultar(
            QStringLiteral("SELECT C.IdMesa, A.ACOMPANAMIENTO FROM ACOMPANAMIENTOS A "
                           "INNER JOIN COMANDAS C ON C.IdComanda = A.IDCOMANDA"));
        for (; !items.Eof(); items.MoveNext())
            ++esperado[QStringLiteral("BAR")][Partida(items.Fields(0).toString().toLatin1(), true,
                                                      "1 " + items.Fields(1).toString().toUpper().toLatin1())];
        return esperado;
    }
    // The one repeat the stations may print: the job a start handed over last, when the
    // start was killed within kVentanaEntrega of handing it over (its ticket may have gone
    // out without its mark). `muertos`: each killed start with the time of its kill (ms
    // since the epoch). What each such job holds, by printer; `detalle` tells them.
    QMap<QString, Partidas> Toleradas(const QMap<int, qint64>& muertos, QStringList& detalle) const
    {
        QMap<QString, Partidas> toleradas;
        for (auto it = muertos.cbegin(); it != muertos.cend(); ++it) {
            const QStringList hechas =
                QDir(entregas(it.key())).entryList({QStringLiteral("*-*-*")}, QDir::Files, QDir::Name);
            if (hechas.isEmpty() || hechas.last().endsWith(QLatin1String(".tmp")))
                continue;
            const QString& ultima = hechas.last();
            const qint64 antes = it.value() - ultima.section(QLatin1Char('-'), 0, 0).toLongLong() / 1000000;
            QFile f(entregas(it.key()) + QLatin1Char('/') + ultima);
            if (antes > kVentanaEntrega || !f.open(QIODevice::ReadOnly))
                continue;
            const QString cola = ultima.section(QLatin1Char('-'), 2);
            Partidas partidas;
            SumarPartidas(f.readAll(), partidas);
            for (auto p = partidas.cbegin(); p != partidas.cend(); ++p)
                toleradas[cola][p.key()] += p.value();
            detalle << QStringLiteral("start %1 killed %2 ms after handing %3 over: %4")
                           .arg(it.key())
                           .arg(antes)
                           .arg(cola, QString::fromLatin1(partidas.keys().join(" / ")));
        }
        return toleradas;
    }

private slots:
    void initTestCase()
    {
        if (!ServidorCups::Disponible())
            QSKIP("needs root and the cups packages");
        QVERIFY(carpetas.isValid());
        qputenv(kCarpetas, carpetas.path().toUtf8());
        QVERIFY(QDir().mkpath(carpetas.filePath(QStringLiteral("bin"))));
        QVERIFY(InstalarRegistroLp(carpetas.filePath(QStringLiteral("bin"))));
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
        fixtura::producto(*db, QStringLiteral("401"), QStringLiteral("Cerveza"), 5000, 1, QStringLiteral("PLATOS"),
                          QStringLiteral("BAR"));
        CartaConAcompanamiento(*db);
        db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick) VALUES "
                                "(101, 41, 'LUIS PEREZ', 'LUIS')"));
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES "
                                "('IMPRIME COCINA', 'COCINA', 'CAJA')"));
        QVERIFY(ServidorCups::Aceptar(kColas));
        ServidorCups::Vaciar(impresoras);
        path = qgetenv("PATH");
        qputenv("PATH", carpetas.filePath(QStringLiteral("bin")).toUtf8() + ':' + path);
    }
    void cleanup()
    {
        qputenv("PATH", path);
        for (const char* v : {kRol, kCarpeta, kArranque, kSemilla, kEntregas})
            qunsetenv(v);
        QFile::remove(EnRaiz(QStringLiteral("caida")));
        QFile::remove(EnRaiz(QStringLiteral("parar")));
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        entorno.reset();
        db.reset();
    }

    // The outage, the kills and restarts, the queues back; then what reached paper and what
    // the database says.
    void cadaComandaUnaVezTrasLaCaida()
    {
        const int segundos = qEnvironmentVariableIsSet(kSegundos) ? qEnvironmentVariableIntValue(kSegundos)
                                                                    : kCaidaSegundos;
        const quint32 semilla = qEnvironmentVariableIsSet(kSemilla)
                                    ? qEnvironmentVariable(kSemilla).toUInt()
                                    : QRandomGenerator::global()->generate();
        const QString motor = TestDb::EnServidor() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
        const QString corrida = QStringLiteral("%1=%2 on %3, outage of %4 s").arg(QString::fromLatin1(kSemilla))
                                    .arg(semilla).arg(motor).arg(segundos);
        qInfo().noquote() << corrida;
        QRandomGenerator azar(semilla);

        QVERIFY(ServidorCups::Rechazar({QStringLiteral("COCINA"), QStringLiteral("CAJA")}));
        Choque::Senal(EnRaiz(QStringLiteral("caida")));
        std::array<Puesto, 3> puestos{Puesto{QStringLiteral("MAESTRO"), QStringLiteral("maestro")},
                                      Puesto{QString(), QStringLiteral("sin-rol")},
                                      Puesto{QStringLiteral("BARRA"), QStringLiteral("barra")}};
        // However the test ends, the stations are let go before they are waited for.
        struct Soltar {
            std::array<Puesto, 3>& puestos;
            ~Soltar()
            {
                Choque::Senal(EnRaiz(QStringLiteral("parar")));
                for (Puesto& p : puestos)
                    p.estacion.reset();
            }
        } soltar{puestos};
        int arranques = 0;
        for (Puesto& p : puestos) {
            arrancar(p, ++arranques, semilla);
            if (QTest::currentTestFailed())
                return;
        }

        // Kills only while the kitchen and its backup refuse: no ticket of theirs is handed
        // over then, so no kill can repeat one of theirs.
        QMap<int, qint64> muertos;
        QElapsedTimer caida;
        caida.start();
        for (;;) {
            const int espera = int(azar.bounded(2000, 6000));
            if (caida.elapsed() + espera >= qint64(segundos) * 1000)
                break;
            Correr(espera);
            Puesto& p = puestos[azar.bounded(int(puestos.size()))];
            QVERIFY2(p.estacion->Pid() != 0,
                     qPrintable(QStringLiteral("start %1 ended on its own (%2)").arg(p.arranque).arg(corrida)));
            QCOMPARE(::kill(pid_t(p.estacion->Pid()), SIGKILL), 0);
            muertos.insert(p.arranque, QDateTime::currentMSecsSinceEpoch());
            qInfo().noquote() << QStringLiteral("start %1 (%2) killed at %3")
                                     .arg(p.arranque)
                                     .arg(p.rol, QString::number(muertos.value(p.arranque)));
            QVERIFY(!p.estacion->Terminar());
            Correr(int(azar.bounded(1500)));
            arrancar(p, ++arranques, semilla);
            if (QTest::currentTestFailed())
                return;
        }
        Correr(int(std::max<qint64>(0, qint64(segundos) * 1000 - caida.elapsed())));

        // The stations stop saving orders and measuring, then the queues take jobs again.
        QVERIFY(QFile::remove(EnRaiz(QStringLiteral("caida"))));
        QVERIFY(ServidorCups::Aceptar(kColas));
        QTRY_VERIFY2_WITH_TIMEOUT(Debido() == 0, qPrintable(QStringLiteral("still owed (%1)").arg(corrida)),
                                  120000);
        Choque::Senal(EnRaiz(QStringLiteral("parar")));
        for (Puesto& p : puestos)
            QVERIFY2(p.estacion->Terminar(), qPrintable(QStringLiteral("start %1 failed").arg(p.arranque)));
        QVERIFY(ServidorCups::Entregados());
        const QMap<QString, int> trabajos = ServidorCups::Trabajos(impresoras);

        // Every ticket on its own printer, once; the one repeat allowed named as such.
        const QMap<QString, Partidas> esperado = Esperado();
        QStringList entregasDeMuertos;
        const QMap<QString, Partidas> toleradas = Toleradas(muertos, entregasDeMuertos);
        QStringList fallos;
        QStringList repeticiones;
        int repetidas = 0;
        for (const QString& cola : kColas) {
            Partidas impresas;
            for (const QByteArray& hoja : std::as_const(impresoras[cola]->hojas))
                SumarPartidas(hoja, impresas);
            const Partidas esperadas = esperado.value(cola);
            QSet<QByteArray> claves(impresas.keyBegin(), impresas.keyEnd());
            claves.unite(QSet<QByteArray>(esperadas.keyBegin(), esperadas.keyEnd()));
            for (const QByteArray& clave : std::as_const(claves)) {
                const int n = impresas.value(clave);
                const int e = esperadas.value(clave);
                if (n < e || n > e + toleradas.value(cola).value(clave))
                    fallos << QStringLiteral("%1: \"%2\" printed %3 times, %4 expected")
                                  .arg(cola, QString::fromLatin1(clave))
                                  .arg(n)
                                  .arg(e);
                else if (n > e) {
                    repetidas += n - e;
                    repeticiones << QStringLiteral("%1: \"%2\" printed %3 times")
                                        .arg(cola, QString::fromLatin1(clave))
                                        .arg(n);
                }
            }
        }
        Cifras peor;
        int conCifras = 0;
        for (const QString& archivo : QDir(carpetas.path()).entryList({QStringLiteral("cifras-*")}, QDir::Files)) {
            const Cifras c = Cifras::Leer(carpetas.filePath(archivo));
            peor.retraso = std::max(peor.retraso, c.retraso);
            peor.bruto = std::max(peor.bruto, c.bruto);
            peor.pedido = std::max(peor.pedido, c.pedido);
            peor.pedidos += c.pedidos;
            peor.fallidos += c.fallidos;
            ++conCifras;
        }
        qInfo().noquote() << QStringLiteral("%1: %2 orders counted by the stations (%3 lines, %4 side items), %5 "
                                            "starts, %6 kills; jobs COCINA %7, BAR %8, CAJA %9; %10 repeat(s) of a "
                                            "killed station; worst event-loop lateness %11 ms (%12 ms by the clock, "
                                            "the wait for a processor included), slowest order %13 ms")
                                 .arg(corrida)
                                 .arg(peor.pedidos)
                                 .arg(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Ventas'")))
                                 .arg(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS")))
                                 .arg(arranques)
                                 .arg(muertos.size())
                                 .arg(trabajos.value(QStringLiteral("COCINA")))
                                 .arg(trabajos.value(QStringLiteral("BAR")))
                                 .arg(trabajos.value(QStringLiteral("CAJA")))
                                 .arg(repetidas)
                                 .arg(peor.retraso)
                                 .arg(peor.bruto)
                                 .arg(peor.pedido);
        if (repetidas > 0 || !fallos.isEmpty())
            qInfo().noquote() << QStringLiteral("repeated:\n") + repeticiones.join(QLatin1Char('\n')) +
                                     QStringLiteral("\nlast hand-overs of killed stations:\n") +
                                     entregasDeMuertos.join(QLatin1Char('\n'));

        QVERIFY2(fallos.isEmpty(), qPrintable(corrida + QLatin1Char('\n') + fallos.join(QLatin1Char('\n'))));
        QCOMPARE(trabajos.value(QStringLiteral("CAJA")), 0);
        QCOMPARE(impresoras[QStringLiteral("COCINA")]->veces("Error en Impresora"), 0);
        QCOMPARE(impresoras[QStringLiteral("BAR")]->veces("Error en Impresora"), 0);
        // Every line and side item is marked out.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Ventas' AND ImprM <> ' '")),
                 qint64(0));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS WHERE COALESCE(ImprCoc, ' ') <> ?"),
                        {DAO_Comandas::kAcompanamientoImpreso}),
                 qint64(0));
        // The screens answered while the retries ran; no order failed to be saved.
        QVERIFY(conCifras > 0);
        QCOMPARE(peor.fallidos, 0);
        QVERIFY2(peor.retraso < kRetrasoMaximo,
                 qPrintable(QStringLiteral("a station's event loop was %1 ms late, its wait for a processor aside (%2)")
                               .arg(peor.retraso)
                               .arg(corrida)));
        // The soak did what it says: orders of every kind, and kills.
        for (const QString& codigo : {QStringLiteral("301"), QStringLiteral("101"), QStringLiteral("401")})
            QVERIFY2(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE CodigoAB = ?"), {codigo}) > 0,
                     qPrintable(codigo));
        QVERIFY(!muertos.isEmpty());
        // Every job reached the bar through the recorder, which tells a killed station's repeat.
        int entregadas = 0;
        for (int arranque = 1; arranque <= arranques; ++arranque)
            entregadas += int(QDir(entregas(arranque)).entryList({QStringLiteral("*-BAR")}, QDir::Files).size());
        QVERIFY2(entregadas >= trabajos.value(QStringLiteral("BAR")),
                 qPrintable(QStringLiteral("%1 hand-overs to BAR recorded").arg(entregadas)));
    }
};

TEBRIN_TEST(TestCaidaCocina)
#include "tst_CaidaCocina.moc"
