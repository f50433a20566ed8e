// The main of every test program (one per tests/ folder).
//   <program> --tebrin-clases      lists its test classes, one a line (the build turns the
//                                  list into one CTest test per class)
//   <program> <Class> [options]    runs that class in this process
//   <program> [options]           runs each class in a process of its own, so that no class
//                                  sees the globals another one left behind
// Whatever a class starts and leaves running (a companion program started detached) is
// ended when the class is done: the program adopts its orphaned descendants and stops them.
#include "Choque.h"
#include "TestRegistry.h"
#include "MensajesPrueba.h"
#include "data/session/ClavesUsuario.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tebrin_test {
std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace tebrin_test

namespace {

constexpr int kRondasPrueba = 2000;

// The processes whose parent is this one (its children, and the orphans it adopted).
QList<pid_t> hijos()
{
    QList<pid_t> out;
    const pid_t yo = ::getpid();
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& e : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        const pid_t pid = pid_t(e.toInt(&numero));
        if (!numero)
            continue;
        QFile estado(proc.filePath(e) + QStringLiteral("/stat"));
        if (!estado.open(QIODevice::ReadOnly))
            continue;
        const QByteArray linea = estado.readAll();
        const qsizetype cierre = linea.lastIndexOf(')');
        if (cierre < 0)
            continue;
        const QList<QByteArray> campos = linea.mid(cierre + 2).split(' ');
        if (campos.size() > 1 && campos[1].toInt() == yo)
            out << pid;
    }
    return out;
}

// Ends (and collects) every process left under this one. Programs a test started detached
// are adopted here because this process is their subreaper.
void TerminarRestos()
{
    for (int ronda = 0; ronda < 3; ++ronda) {
        const QList<pid_t> restos = hijos();
        if (restos.isEmpty())
            break;
        for (pid_t pid : restos)
            ::kill(pid, ronda == 0 ? SIGTERM : SIGKILL);
        for (int i = 0; i < 50; ++i) {
            while (::waitpid(-1, nullptr, WNOHANG) > 0) {
            }
            if (hijos().isEmpty())
                break;
            ::usleep(20000);
        }
    }
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Users' keys with few rounds: the tests make and check them by the hundred, each a
    // good part of a second under the sanitizers with the program's rounds. The one test of
    // the rounds themselves sets them back.
    ClavesUsuario::FijarRondas(kRondasPrueba);
    // A crash test's child process runs its job and nothing else.
    if (const int rc = Choque::EjecutarHijoSiSePide(argc, argv); rc >= 0)
        return rc;
    auto& entries = tebrin_test::registry();
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });

    if (argc > 1 && std::strcmp(argv[1], "--tebrin-clases") == 0) {
        for (const auto& e : entries)
            std::printf("%s\n", e.name);
        return 0;
    }

    // An optional first argument names the one class to run.
    const char* only = nullptr;
    if (argc > 1 && argv[1][0] != '-') {
        for (const auto& e : entries)
            if (std::strcmp(e.name, argv[1]) == 0)
                only = argv[1];
    }

    if (!only && entries.size() > 1) {
        // Each class in a fresh process of this program.
        QCoreApplication app(argc, argv);
        QStringList opciones = QCoreApplication::arguments().mid(1);
        int failed = 0;
        for (const auto& e : entries) {
            QProcess clase;
            clase.setProcessChannelMode(QProcess::ForwardedChannels);
            clase.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(e.name)} + opciones);
            clase.waitForFinished(-1);
            if (clase.exitStatus() != QProcess::NormalExit || clase.exitCode() != 0)
                ++failed;
        }
        return failed;
    }

    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    int failed = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("TebrinPOS-tests"));
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        std::vector<char*> args(argv, argv + argc);
        if (only)
            args.erase(args.begin() + 1);
        for (const auto& e : entries) {
            if (only && std::strcmp(e.name, only) != 0)
                continue;
            auto test = e.make();
            if (QTest::qExec(test.get(), int(args.size()), args.data()) != 0)
                ++failed;
        }
    }
    TerminarRestos();
    return failed;
}
