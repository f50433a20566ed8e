#include "ModuleEjecutables.h"

#include "Utilidades.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace ModuleEjecutables {

namespace {

QString archivoRegistro(const QString& nombre)
{
    return Utilidades::RutaAplicacion() + QStringLiteral("/") + nombre + QStringLiteral(".pid");
}

// A file name alone: no folder part, nothing that climbs out of the data folder.
bool esNombreSimple(const QString& nombre)
{
    return !nombre.isEmpty() && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) &&
           nombre != QLatin1String(".") && nombre != QLatin1String("..");
}

QString leer(const QString& ruta, qint64 maximo = 4096)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.read(maximo));
}

// The names a process goes by: its executable's file name (when we may read it), the
// first word of its command line, and the kernel's name (cut to 15 characters).
struct Nombres {
    QString exe;
    QString orden;
    QString kernel;
};

Nombres nombresDe(const QString& carpetaProceso)
{
    Nombres n;
    QString exe = QFileInfo(carpetaProceso + QStringLiteral("/exe")).symLinkTarget();
    if (exe.endsWith(QLatin1String(" (deleted)")))
        exe.chop(10);
    n.exe = exe.isEmpty() ? QString() : QFileInfo(exe).fileName();
    const QString primera = leer(carpetaProceso + QStringLiteral("/cmdline")).section(QChar(0), 0, 0);
    n.orden = primera.isEmpty() ? QString() : QFileInfo(primera).fileName();
    n.kernel = leer(carpetaProceso + QStringLiteral("/comm")).trimmed();
    return n;
}

bool igual(const QString& a, const QString& b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool coincide(const Nombres& n, const QString& nombre)
{
    return igual(n.exe, nombre) || igual(n.orden, nombre) || igual(n.kernel, nombre.left(15));
}

bool vivo(qint64 pid)
{
    if (pid <= 0)
        return false;
    const QString estado = leer(QStringLiteral("/proc/%1/stat").arg(pid));
    if (estado.isEmpty())
        return false;
    // A process that has ended but not been collected yet ("Z") no longer runs.
    const int cierre = int(estado.lastIndexOf(QLatin1Char(')')));
    return cierre < 0 || estado.mid(cierre + 2, 1) != QLatin1String("Z");
}

// When the process started (clock ticks after boot); with the id it names one process
// for good, since an id is reused only by a later process. "" when it does not run.
QString inicioDe(qint64 pid)
{
    if (!vivo(pid))
        return {};
    const QString estado = leer(QStringLiteral("/proc/%1/stat").arg(pid));
    const int cierre = int(estado.lastIndexOf(QLatin1Char(')')));
    // Fields after the name: state is the 3rd field of the line, start time the 22nd.
    return estado.mid(cierre + 2).split(QLatin1Char(' ')).value(19);
}

// True when the process runs the program file `ruta` (canonical path): as its executable,
// or as the script an interpreter was given.
bool corre(const QString& carpetaProceso, const QString& ruta)
{
    const QString exe = QFileInfo(carpetaProceso + QStringLiteral("/exe")).canonicalFilePath();
    if (!exe.isEmpty() && exe == ruta)
        return true;
    QFile f(carpetaProceso + QStringLiteral("/cmdline"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> partes = f.read(65536).split('\0');
    for (qsizetype i = 0; i < partes.size() && i < 4; ++i) {
        const QString parte = QFile::decodeName(partes[i]);
        if (parte.startsWith(QLatin1Char('/')) && QFileInfo(parte).canonicalFilePath() == ruta)
            return true;
    }
    return false;
}

}  // namespace

bool ProcesoEnEjecucion(const QString& nombre)
{
    if (nombre.isEmpty())
        return false;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entrada : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool esNumero = false;
        const qint64 pid = entrada.toLongLong(&esNumero);
        if (!esNumero || !vivo(pid))
            continue;
        if (coincide(nombresDe(proc.filePath(entrada)), nombre))
            return true;
    }
    return false;
}

bool ProcesoEs(qint64 pid, const QString& nombre)
{
    if (!vivo(pid) || nombre.isEmpty())
        return false;
    return coincide(nombresDe(QStringLiteral("/proc/%1").arg(pid)), nombre);
}

bool EsEjecutable(const QString& ruta)
{
    if (ruta.isEmpty())
        return false;
    const QFileInfo info(QDir::fromNativeSeparators(ruta));
    return info.exists() && info.isFile() && info.isExecutable();
}

bool IniciarPrograma(const QString& ruta, const QString& registro)
{
    if (!EsEjecutable(ruta))
        return false;
    const QFileInfo info(QDir::fromNativeSeparators(ruta));
    qint64 pid = 0;
    // The program gets no console of ours: it must not hold this program's output open.
    QProcess proceso;
    proceso.setProgram(info.absoluteFilePath());
    proceso.setWorkingDirectory(info.absolutePath());
    proceso.setStandardInputFile(QProcess::nullDevice());
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setStandardErrorFile(QProcess::nullDevice());
    if (!proceso.startDetached(&pid))
        return false;
    if (esNombreSimple(registro)) {
        QFile archivo(archivoRegistro(registro));
        if (archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            archivo.write(QByteArray::number(pid) + '\n' + info.fileName().toLocal8Bit() + '\n' +
                          inicioDe(pid).toLatin1() + '\n' + QFile::encodeName(info.canonicalFilePath()) + '\n');
    }
    return true;
}

namespace {
// What is recorded of a started program: its id, file name and start time.
struct Registro {
    qint64 pid = 0;
    QString nombre;
    QString inicio;
};

Registro leerRegistro(const QString& registro)
{
    if (!esNombreSimple(registro))
        return {};
    const QStringList lineas = leer(archivoRegistro(registro)).split(QLatin1Char('\n'));
    bool ok = false;
    const qint64 pid = lineas.value(0).trimmed().toLongLong(&ok);
    return {ok ? pid : 0, lineas.value(1).trimmed(), lineas.value(2).trimmed()};
}

// True while the recorded process runs: the same id and, when recorded, the same start
// time (a program that replaced itself by another keeps both); an older record without
// start time needs the recorded file name.
bool registroVivo(const Registro& r)
{
    if (!r.inicio.isEmpty())
        return inicioDe(r.pid) == r.inicio;
    return ProcesoEs(r.pid, r.nombre);
}
}  // namespace

qint64 ProgramaIniciado(const QString& registro)
{
    return leerRegistro(registro).pid;
}

bool ProgramaEnEjecucion(const QString& ruta, const QString& registro)
{
    if (!registro.isEmpty() && registroVivo(leerRegistro(registro)))
        return true;
    const QString archivo = QFileInfo(QDir::fromNativeSeparators(ruta)).canonicalFilePath();
    if (archivo.isEmpty())
        return false;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entrada : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool esNumero = false;
        const qint64 pid = entrada.toLongLong(&esNumero);
        if (esNumero && vivo(pid) && corre(proc.filePath(entrada), archivo))
            return true;
    }
    return false;
}

bool TerminarProgramaIniciado(const QString& registro, int esperaMs)
{
    const Registro r = leerRegistro(registro);
    const qint64 pid = r.pid;
    if (esNombreSimple(registro))
        QFile::remove(archivoRegistro(registro));
    if (!registroVivo(r))
        return false;
    ::kill(pid_t(pid), SIGTERM);
    QElapsedTimer reloj;
    reloj.start();
    while (vivo(pid) && reloj.elapsed() < esperaMs)
        QThread::msleep(50);
    if (vivo(pid))
        ::kill(pid_t(pid), SIGKILL);
    return true;
}

}  // namespace ModuleEjecutables
