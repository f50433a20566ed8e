#pragma once
// What the tests of several stations on one database share: the queues of the private print
// server, the folder under which each station has its data folder, a station's settings and
// printers, the churrasco whose side item the bar prepares, a station's timers run for a
// while, and how late its event loop answers.

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QtDebug>

#include <algorithm>

#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/ImpresionComandas.h"
#include "documents/printing/imprimir.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/print/Printer.h"
#include "screens/stations/FrmPDA.h"

// The backup (CAJA) last: queues take jobs again one by one, and a retry that ran between
// them would find an area still refusing and its backup taking the ticket.
inline const QStringList kColas{QStringLiteral("BAR"), QStringLiteral("COCINA"), QStringLiteral("CAJA")};
// The folder under which each station of the test has its data folder (which names it).
inline const char* const kCarpetas = "TEBRIN_PRUEBA_CARPETAS_ESTACIONES";

// A station of the business, on the settings of a posting (EntornoPedidos, which the
// caller keeps): its role, its data folder, its printers, and its tickets printed.
inline void Estacion(const QString& rol, const QString& carpeta)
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

// A churrasco of the kitchen whose limonada the bar prepares.
inline void CartaConAcompanamiento(TestDb& db)
{
    fixtura::producto(db, QStringLiteral("301"), QStringLiteral("Churrasco"), 30000, 1, QStringLiteral("PLATOS"),
                      QStringLiteral("COCINA"));
    fixtura::producto(db, QStringLiteral("201"), QStringLiteral("Limonada"), 6000, 1, QStringLiteral("PLATOS"),
                      QStringLiteral("BAR"));
    fixtura::insumo(db, QStringLiteral("201"), QStringLiteral("Limonada"));
    db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES ('IMPRIME BAR', 'BAR', 'CAJA')"));
}

// The station's timers run for a while.
inline void Correr(int ms)
{
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

// How long (ms) the calling thread has waited, runnable, for a processor since it started;
// -1 where the kernel does not tell.
inline qint64 EsperaProcesador()
{
    QFile f(QStringLiteral("/proc/thread-self/schedstat"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> v = f.readAll().simplified().split(' ');
    bool ok = false;
    const qint64 ns = v.size() >= 2 ? v.at(1).toLongLong(&ok) : 0;
    return ok ? ns / 1000000 : -1;
}

// How late this thread's event loop answers a short timer while it lives (from Iniciar):
// the worst gap between two beats beyond the period, as the clock shows it and with the
// time the thread waited for a processor taken off (a machine running more processes than
// it has cores holds every program back by as much, whatever the program does).
class Latido {
public:
    explicit Latido(int periodoMs = 10) : m_periodo(periodoMs)
    {
        m_pulso.setTimerType(Qt::PreciseTimer);
        m_pulso.setInterval(periodoMs);
        QObject::connect(&m_pulso, &QTimer::timeout, [this] {
            const qint64 ahora = m_reloj.elapsed();
            const qint64 espera = EsperaProcesador();
            const qint64 bruto = ahora - m_anterior - m_periodo;
            const qint64 propio = espera >= 0 && m_espera >= 0 ? bruto - (espera - m_espera) : bruto;
            m_bruto = std::max(m_bruto, bruto);
            m_peor = std::max(m_peor, propio);
            m_anterior = ahora;
            m_espera = espera;
        });
    }
    void Iniciar()
    {
        m_reloj.start();
        m_anterior = 0;
        m_espera = EsperaProcesador();
        m_peor = m_bruto = 0;
        m_pulso.start();
    }
    void Detener() { m_pulso.stop(); }
    qint64 Peor() const { return m_peor; }
    qint64 Bruto() const { return m_bruto; }

private:
    int m_periodo;
    QTimer m_pulso;
    QElapsedTimer m_reloj;
    qint64 m_anterior = 0;
    qint64 m_espera = 0;
    qint64 m_peor = 0;
    qint64 m_bruto = 0;
};

// Whether the process is stopped (SIGSTOP): its state in /proc is "T".
inline bool Detenido(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray estado = f.readAll();
    const qsizetype cierre = estado.lastIndexOf(')');
    return cierre > 0 && estado.mid(cierre + 2, 1) == "T";
}
