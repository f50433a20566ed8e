#pragma once
// A private CUPS server for printing tests, as a restaurant's station prints: its own
// cupsd (configuration, socket and spool in a temporary folder), raw queues on socket://
// devices, and network printers that this test process plays by listening on those ports.
// Needs root and the cups packages (tools/setup.sh); Disponible() tells.
//
//   ServidorCups cups;                    // in the test class
//   const QString fallo = cups.Iniciar(); // initTestCase, after QSKIP when !Disponible()
//   QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
//   ImpresoraRed cocina;                  // a thermal printer
//   QVERIFY(cups.Cola("COCINA", cocina.uri()));
//   ServidorCups::Ejecutar("cupsreject", {"COCINA"});   // the queue refuses jobs
//
// The program's side talks to it through ImpresionCruda::EstablecerServidorCups, which
// Iniciar sets and Detener clears; child programs (lp, lpadmin, cupsenable...) find it
// through CUPS_SERVER.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/print/ImpresionCruda.h"

// A network printer: takes one connection at a time and keeps what arrives; each
// connection closed is one job.
class ImpresoraRed : public QObject {
public:
    QTcpServer servidor;
    QByteArray recibido;
    int trabajos = 0;
    // Each job's bytes, in the order the jobs ended.
    QList<QByteArray> hojas;

    ImpresoraRed()
    {
        servidor.listen(QHostAddress::LocalHost, 0);
        connect(&servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    const QByteArray b = s->readAll();
                    recibido += b;
                    m_enCurso[s] += b;
                });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    const QByteArray b = s->readAll();
                    recibido += b;
                    hojas.append(m_enCurso.take(s) + b);
                    ++trabajos;
                    s->deleteLater();
                });
            }
        });
    }
    QString uri() const { return QStringLiteral("socket://127.0.0.1:%1").arg(servidor.serverPort()); }
    // How many times a text arrived.
    int veces(const QByteArray& texto) const { return int(recibido.count(texto)); }

    // The text lines of an ESC/POS job, trimmed, without the printer's commands (initialise,
    // code page, bold, size, feed, cut).
    static QList<QByteArray> Renglones(const QByteArray& trabajo)
    {
        QByteArray texto;
        for (qsizetype i = 0; i < trabajo.size(); ++i) {
            const char c = trabajo.at(i);
            if (c != '\x1b' && c != '\x1d') {
                texto += c;
                continue;
            }
            const char orden = i + 1 < trabajo.size() ? trabajo.at(i + 1) : '\0';
            if (c == '\x1b' && orden == '@')
                i += 1;  // no argument
            else if (c == '\x1d' && orden == 'V' && i + 2 < trabajo.size() && trabajo.at(i + 2) == 'B')
                i += 3;  // the cut and its feed
            else
                i += 2;  // one argument
        }
        QList<QByteArray> renglones;
        for (const QByteArray& r : texto.split('\n'))
            renglones.append(r.trimmed());
        return renglones;
    }

private:
    QHash<QTcpSocket*, QByteArray> m_enCurso;
};

// An `lp` placed first in PATH (the folder it is written to) that hands each job over as the
// real one does and then takes longer to return: as long as kPausaLp says, in seconds
// ("0.1"; none when unset), as a loaded machine or a slow print server would. The printer
// has the job while the station still waits for `lp`. When kAvisoLp names a file, it is
// created once the job has been handed over, before the pause. False when no real `lp`
// is found or the file cannot be written.
inline const char* const kPausaLp = "TEBRIN_PRUEBA_LP_PAUSA";
inline const char* const kAvisoLp = "TEBRIN_PRUEBA_LP_AVISO";
inline bool InstalarLpLento(const QString& carpeta)
{
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    QFile f(carpeta + QStringLiteral("/lp"));
    if (lp.isEmpty() || !f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("#!/bin/sh\n"
                           "'%1' \"$@\"\n"
                           "r=$?\n"
                           "[ $r = 0 ] && [ -n \"$%2\" ] && : > \"$%2\"\n"
                           "[ -n \"$%3\" ] && sleep \"$%3\"\n"
                           "exit $r\n")
                .arg(lp, QString::fromLatin1(kAvisoLp), QString::fromLatin1(kPausaLp))
                .toUtf8());
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

class ServidorCups {
public:
    ServidorCups() = default;
    ServidorCups(const ServidorCups&) = delete;
    ServidorCups& operator=(const ServidorCups&) = delete;
    ~ServidorCups() { Detener(); }

    static QString Demonio()
    {
        return QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin"});
    }
    static bool Disponible()
    {
        return geteuid() == 0 && !Demonio().isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty();
    }

    // Runs a CUPS tool (or any program) and waits for it; true when it ended with 0.
    static bool Ejecutar(const QString& programa, const QStringList& argumentos)
    {
        QProcess p;
        p.start(programa, argumentos);
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Starts the server and points this process at it; what failed, or "" when it runs.
    QString Iniciar()
    {
        const passwd* lp = getpwnam("lp");
        const group* grupo = getgrnam("lp");
        if (!lp || !grupo)
            return QStringLiteral("no lp user or group");
        if (!m_carpeta.isValid())
            return QStringLiteral("no temporary folder");
        const QString d = m_carpeta.path();
        QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        for (const char* sub : {"spool", "cache", "state", "tmp", "log", "ppd"}) {
            const QString ruta = d + QLatin1Char('/') + QString::fromUtf8(sub);
            if (!QDir(d).mkpath(ruta))
                return QStringLiteral("cannot make ") + ruta;
            if (qstrcmp(sub, "log") != 0 && qstrcmp(sub, "ppd") != 0 &&
                chown(QFile::encodeName(ruta).constData(), lp->pw_uid, grupo->gr_gid) != 0)
                return QStringLiteral("cannot give ") + ruta + QStringLiteral(" to lp");
        }
        m_socket = d + QStringLiteral("/cups.sock");
        if (!escribir(QStringLiteral("cupsd.conf"),
                      QStringLiteral("Listen %1\nWebInterface No\nBrowsing No\nLogLevel warn\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n")
                          .arg(m_socket)) ||
            !escribir(QStringLiteral("cups-files.conf"),
                      QStringLiteral("User lp\nGroup lp\nSystemGroup root\nServerRoot %1\nRequestRoot %1/spool\n"
                                     "CacheDir %1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
                                     "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                     "PageLog %1/log/page_log\n")
                          .arg(d)))
            return QStringLiteral("cannot write the configuration");
        m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_cupsd.start(Demonio(), {QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                                  d + QStringLiteral("/cups-files.conf"), QStringLiteral("-f")});
        if (!m_cupsd.waitForStarted(5000))
            return QStringLiteral("cupsd did not start");
        for (int i = 0; i < 200 && !QFile::exists(m_socket); ++i)
            QThread::msleep(50);
        if (!QFile::exists(m_socket))
            return QStringLiteral("cupsd made no socket");
        ImpresionCruda::EstablecerServidorCups(m_socket);
        return QString();
    }

    // The server's socket (what EstablecerServidorCups and CUPS_SERVER take).
    const QString& Socket() const { return m_socket; }

    // Starts the server with one queue per name, each on a network printer of its own,
    // added to `impresoras` (the caller deletes them); what failed, or "" when all run.
    QString IniciarConImpresoras(const QStringList& colas, QMap<QString, ImpresoraRed*>& impresoras)
    {
        const QString fallo = Iniciar();
        if (!fallo.isEmpty())
            return fallo;
        for (const QString& c : colas) {
            impresoras.insert(c, new ImpresoraRed);
            if (!Cola(c, impresoras[c]->uri()))
                return QStringLiteral("no queue ") + c;
        }
        return QString();
    }
    // The printers forget what they received.
    static void Vaciar(const QMap<QString, ImpresoraRed*>& impresoras)
    {
        for (ImpresoraRed* i : impresoras) {
            i->trabajos = 0;
            i->recibido.clear();
            i->hojas.clear();
        }
    }

    // The queues stop taking jobs (`como`: "cupsreject" refuses them, "cupsdisable" stops
    // them), or take them again (both undone); each waits until the program sees it. True
    // when every queue got there.
    static bool Rechazar(const QStringList& colas, const QString& como = QStringLiteral("cupsreject"))
    {
        for (const QString& c : colas)
            if (!Ejecutar(como, {c}) || !Esperar([&] { return !ImpresionCruda::Responde(c); }))
                return false;
        return true;
    }
    static bool Aceptar(const QStringList& colas)
    {
        for (const QString& c : colas)
            if (!Ejecutar(QStringLiteral("cupsaccept"), {c}) || !Ejecutar(QStringLiteral("cupsenable"), {c}) ||
                !Esperar([&] { return ImpresionCruda::Responde(c); }))
                return false;
        return true;
    }
    // Gives late jobs the time to arrive, then the jobs each printer received.
    static QMap<QString, int> Trabajos(const QMap<QString, ImpresoraRed*>& impresoras)
    {
        Esperar([] { return false; }, 1500);
        QMap<QString, int> t;
        for (auto it = impresoras.cbegin(); it != impresoras.cend(); ++it)
            t.insert(it.key(), it.value()->trabajos);
        return t;
    }

    // Waits until the server has handed every job it took to its printer; false when some
    // are still queued after `ms`.
    static bool Entregados(int ms = 60000)
    {
        return Esperar(
            [] {
                QProcess lpstat;
                lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
                return lpstat.waitForFinished(20000) && lpstat.exitStatus() == QProcess::NormalExit &&
                       lpstat.exitCode() == 0 && lpstat.readAllStandardOutput().trimmed().isEmpty();
            },
            ms);
    }

    // Adds a queue that takes jobs (raw, or with the given model) and waits until the
    // program's printer list shows it.
    bool Cola(const QString& nombre, const QString& uri, const QString& modelo = QString())
    {
        QStringList argumentos{QStringLiteral("-p"), nombre, QStringLiteral("-E"), QStringLiteral("-v"), uri};
        if (!modelo.isEmpty())
            argumentos << QStringLiteral("-m") << modelo;
        if (!Ejecutar(QStringLiteral("lpadmin"), argumentos))
            return false;
        for (int i = 0; i < 200 && !ImpresionCruda::Impresoras().contains(nombre); ++i)
            QThread::msleep(50);
        return ImpresionCruda::Impresoras().contains(nombre);
    }

    void Detener()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        ImpresionCruda::EstablecerServidorCups(QString());
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }

private:
    // Runs the event loop until the condition holds or the time is up; whether it held.
    template <typename F>
    static bool Esperar(F&& condicion, int ms = 10000)
    {
        QElapsedTimer reloj;
        reloj.start();
        while (!condicion()) {
            if (reloj.elapsed() >= ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
        return true;
    }

    bool escribir(const QString& nombre, const QString& texto)
    {
        QFile f(m_carpeta.filePath(nombre));
        return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) > 0;
    }

    QTemporaryDir m_carpeta;
    QProcess m_cupsd;
    QString m_socket;
};
