/*
 * Runs a registered job in a child process of this same program, kills it at a chosen statement or
 * moment, and lets the caller check what the database holds afterwards. The parent passes the
 * job's name, the database and the step as arguments; in the child, EjecutarHijoSiSePide opens the
 * database and Rastro counts statements and carries out the kill. A run to the end comes first:
 * ContarSentencias keeps its count and durable points, from which Pasos picks where to kill. Each
 * round then restores the original, kills and checks. The parent's gConexion has to be closed
 * before the rounds, which GuardarOriginal does.
 */
#include "Choque.h"

#include <QFile>

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include "TestDb.h"
#include "foundation/Variables.h"
#include "platform/ado/Connection.h"
#include "platform/vb/VB.h"

namespace Choque {
namespace {

// First argument that tells a child from a normal test run.
const char* const kArgumento = "--choque-hijo";
// Passed through the environment, so children started while it is set to 1 number the reading
// statements too.
const char* const kTodas = "TEBRIN_CHOQUE_TODAS_LAS_SENTENCIAS";

// `pantallas` marks a job that needs widgets, and so a QApplication in the child.
struct Entrada {
    Trabajo trabajo;
    bool pantallas = false;
};

QMap<QString, Entrada>& trabajos()
{
    // A static inside the function exists from its first use, so Registro objects in other sources
    // can add jobs during static initialization, in whatever order they are built.
    static QMap<QString, Entrada> t;
    return t;
}

// Counted in the child by Rastro. A gPasoFatal of 0 means run to the end.
int gSentencias = 0;
int gPasoFatal = 0;
bool gSoloEscrituras = false;
// In the child: the statements (by number) whose end makes work durable.
QList<int> gFronteras;
// In the parent: what the last ContarSentencias found, for Pasos.
int gUltimoConteo = -1;
// Belongs to the same run as gUltimoConteo. Both are replaced together, and only when a count
// succeeds.
QList<int> gUltimasFronteras;

// A statement that only reads leaves the file as it was: a kill just before it ends the
// same as a kill just before the next statement that writes.
bool SoloLee(const QByteArray& sql)
{
    const QByteArray t = sql.trimmed().left(8).toUpper();
    return t.startsWith("SELECT") || t.startsWith("WITH") || t.startsWith("PRAGMA") || t.startsWith("EXPLAIN");
}

// A COMMIT, or a statement run outside any transaction (it commits itself), ends durable:
// a kill just before it and one just after it leave the database in different states. A
// statement inside a transaction is undone with it, wherever the kill falls.
bool Frontera(const QByteArray& sql)
{
    if (SoloLee(sql)) return false;
    // Nine characters are enough for the longest word tested, SAVEPOINT. END is another spelling
    // of COMMIT.
    const QByteArray t = sql.trimmed().left(9).toUpper();
    if (t.startsWith("COMMIT") || t.startsWith("END")) return true;
    if (t.startsWith("BEGIN") || t.startsWith("SAVEPOINT") || t.startsWith("RELEASE") || t.startsWith("ROLLBACK"))
        return false;
    return !gConexion || gConexion->connection().transactionDepth() == 0;
}

// Called for each statement of the child. With a fatal step of 3, statements 1 and 2 have run and
// the third has not.
void Rastro(const QByteArray& sql)
{
    // A skipped read takes no number, so a step only means the same statement when the count and
    // the kill use the same setting of kTodas.
    if (gSoloEscrituras && SoloLee(sql)) return;
    ++gSentencias;
    // SIGKILL cannot be caught: no destructor, rollback or flush runs, as in a real crash.
    if (gPasoFatal > 0 && gSentencias >= gPasoFatal) ::kill(::getpid(), SIGKILL);
    if (gPasoFatal == 0 && Frontera(sql)) gFronteras << gSentencias;
}

// `aMatar`: the child will be killed before its end. Such a child skips the sanitizer's leak
// check (it never reaches it) and its checks of global variables, whose set-up is a good part
// of a sanitized start; the run of the same job to its end keeps every check.
QProcess* Lanzar(const QString& nombre, const QString& ruta, int paso, bool aMatar)
{
    // The caller owns the process and deletes it after waiting.
    auto* p = new QProcess;
    if (aMatar) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        const QString asan = entorno.value(QStringLiteral("ASAN_OPTIONS"));
        // Added after the options already set, joined by a colon, so those are kept.
        entorno.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                           QStringLiteral("detect_leaks=0:report_globals=0"));
        p->setProcessEnvironment(entorno);
    }
    p->setProgram(QCoreApplication::applicationFilePath());
    p->setArguments({QString::fromLatin1(kArgumento), nombre, ruta, QString::number(paso)});
    // Errors of the child show in the test's own output, while its standard output stays apart for
    // the count or the failure text.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start();
    if (!p->waitForStarted(10000)) qFatal("the crash-test child did not start");
    return p;
}

// The sessions on the server database `ruta` before a child starts (none on a file): after a
// kill, the others are the child's, and are waited for (TestDb::EsperarFinDeSesiones).
QSet<int> SesionesAntes(const QString& ruta)
{
    return ado::Connection::isServerUri(ruta) ? TestDb::SesionesEn(ruta) : QSet<int>();
}

// Waits for the child; true when it died by a signal. On the server a killed child's
// sessions (those not in `antes`) are waited for too.
bool Esperar(QProcess* p, const QString& ruta, const QSet<int>& antes = {})
{
    if (!p->waitForFinished(120000)) qFatal("the crash-test child did not end");
    const bool matado = p->exitStatus() == QProcess::CrashExit;
    // A job that ends by itself with an error is neither a kill nor a success, so the whole run
    // stops with the child's message.
    if (!matado && p->exitCode() != 0)
        qFatal("the crash-test child failed: %s", p->readAllStandardOutput().constData());
    if (matado && ado::Connection::isServerUri(ruta)) TestDb::EsperarFinDeSesiones(ruta, antes);
    return matado;
}

}  // namespace

Registro::Registro(const char* nombre, Trabajo trabajo, bool pantallas)
{
    trabajos().insert(QString::fromUtf8(nombre), Entrada{std::move(trabajo), pantallas});
}

// Gives -1 when this is not a child, so the caller goes on as usual; otherwise the exit code. It
// builds its own application object, and Qt allows one at a time, so it must run before the caller
// makes one.
int EjecutarHijoSiSePide(int argc, char** argv)
{
    // Program, marker, job, database and step make five arguments.
    if (argc < 5 || std::strcmp(argv[1], kArgumento) != 0) return -1;
    const QString nombre = QString::fromUtf8(argv[2]);
    const QString ruta = QString::fromUtf8(argv[3]);
    gPasoFatal = std::atoi(argv[4]);
    gSoloEscrituras = qEnvironmentVariableIntValue(kTodas) != 1;
    const auto it = trabajos().constFind(nombre);
    if (it == trabajos().constEnd()) {
        std::fprintf(stdout, "unknown crash job %s\n", argv[2]);
        return 1;
    }
    std::unique_ptr<QCoreApplication> app;
    if (it->pantallas)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    try {
        gConexion = std::make_unique<clsConnAdmin>(ruta);
        // Attached once the connection is open, so statements run while opening it are not
        // numbered.
        gConexion->connection().setStatementObserver(Rastro);
        it->trabajo(ruta);
        gConexion->Cerrar();
        gConexion.reset();
    } catch (const vb::Error& e) {
        std::fprintf(stdout, "%s\n", e.Description().toUtf8().constData());
        return 1;
    }
    // The count, then the statements that end durable (see Pasos).
    std::fprintf(stdout, "%d", gSentencias);
    // For example "12 4 12": twelve statements, of which the fourth and the twelfth end durable.
    for (const int f : std::as_const(gFronteras)) std::fprintf(stdout, " %d", f);
    std::fprintf(stdout, "\n");
    std::fflush(stdout);
    return 0;
}

// The count and the kills of a test must both fall within the life of this object, or their step
// numbers would not match.
TodasLasSentencias::TodasLasSentencias() { qputenv(kTodas, "1"); }
TodasLasSentencias::~TodasLasSentencias() { qunsetenv(kTodas); }

int ContarSentencias(const QString& nombre, const QString& ruta)
{
    QProcess* p = Lanzar(nombre, ruta, 0, false);
    const bool matado = Esperar(p, ruta);
    const QStringList salida =
        matado ? QStringList() : QString::fromUtf8(p->readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    delete p;
    bool bien = !salida.isEmpty();
    // An empty output still splits into one empty text, which fails as a number and gives -1, as a
    // killed child does.
    const int n = bien ? salida.first().toInt(&bien) : -1;
    if (!bien) return -1;
    gUltimoConteo = n;
    gUltimasFronteras.clear();
    for (qsizetype i = 1; i < salida.size(); ++i) gUltimasFronteras << salida.at(i).toInt();
    return n;
}

// False when the job ended before reaching `paso`, as with a step beyond its count.
bool MatarEnSentencia(const QString& nombre, const QString& ruta, int paso)
{
    const QSet<int> antes = SesionesAntes(ruta);
    QProcess* p = Lanzar(nombre, ruta, paso, true);
    const bool matado = Esperar(p, ruta, antes);
    delete p;
    return matado;
}

bool MatarTras(const QString& nombre, const QString& ruta, int microsegundos)
{
    // Taken before the launch, so that the child's sessions are not mistaken for older ones.
    const QSet<int> antes = SesionesAntes(ruta);
    QProcess* p = Lanzar(nombre, ruta, 0, true);
    QThread::usleep(qMax(0, microsegundos));
    // The job may have ended during the wait. It is then not signalled, and the result is false.
    if (p->state() == QProcess::Running) ::kill(pid_t(p->processId()), SIGKILL);
    const bool matado = Esperar(p, ruta, antes);
    delete p;
    return matado;
}

int EnParalelo(const QString& nombre, const QString& ruta, int procesos)
{
    QList<QProcess*> hijos;
    // All are started before the first is waited for, so that they overlap.
    for (int i = 0; i < procesos; ++i) hijos.append(Lanzar(nombre, ruta, 0, false));
    int bien = 0;
    for (QProcess* p : hijos) {
        if (!p->waitForFinished(120000)) qFatal("a crash-test child did not end");
        if (p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0)
            ++bien;
        else
            std::fprintf(stderr, "%s", p->readAllStandardOutput().constData());
        delete p;
    }
    return bien;
}

Estacion::Estacion(const QString& nombre, const QString& ruta) : m_proceso(Lanzar(nombre, ruta, 0, false)) {}

Estacion::~Estacion()
{
    if (m_proceso) Terminar();
}

// Waits for the job to end by itself, without killing it. A second call finds no process and gives
// false.
bool Estacion::Terminar()
{
    auto* p = static_cast<QProcess*>(m_proceso);
    if (!p) return false;
    if (!p->waitForFinished(120000)) qFatal("a station child did not end");
    const bool bien = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    if (!bien) std::fprintf(stderr, "%s", p->readAllStandardOutput().constData());
    delete p;
    m_proceso = nullptr;
    return bien;
}

qint64 Estacion::Pid() const
{
    auto* p = static_cast<QProcess*>(m_proceso);
    return p ? p->processId() : 0;
}

void Senal(const QString& archivo)
{
    // Opening for writing creates the file, and the destructor closes it. Only its existence
    // matters to EsperarArchivos.
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot create %s", qPrintable(archivo));
}

bool EsperarArchivos(const QString& carpeta, const QString& prefijo, int cuantos, int ms)
{
    QElapsedTimer reloj;
    reloj.start();
    while (QDir(carpeta).entryList({prefijo + QLatin1Char('*')}, QDir::Files).size() < cuantos) {
        if (reloj.elapsed() > ms) return false;
        QThread::msleep(5);
    }
    return true;
}

// The copy is made while the connection is still open. Afterwards gConexion is null, and the
// caller must open it again before using it.
QString GuardarOriginal(TestDb& db)
{
    const QString original = db.Copia();
    gConexion->Cerrar();
    gConexion.reset();
    return original;
}

bool RestaurarBase(const QString& original, const QString& ruta)
{
    if (ado::Connection::isServerUri(ruta)) {
        TestDb::ReponerEnServidor(original, ruta);
        return true;
    }
    // A -wal left by a killed child could be replayed by SQLite over the restored file, so it goes
    // too. The base itself must also go, since QFile::copy does not overwrite.
    for (const QString& sufijo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(ruta + sufijo);
    return QFile::copy(original, ruta);
}

namespace {

// The first and last statements a job is always killed at.
constexpr int kBordes = 3;

// The stride that leaves about `puntos` kills between the first and last kBordes statements.
int Salto(int sentencias, int puntos)
{
    // Rounded up: 100 statements and 26 points leave 94 statements for 20 kills, a stride of 5.
    // `puntos` must be above 6, and short jobs get a stride of 1.
    const int medio = puntos - 2 * kBordes;
    return qMax(1, (sentencias - 2 * kBordes + medio - 1) / medio);
}

}  // namespace

QList<int> TodosLosPasos(int sentencias)
{
    // On a file each statement is a kill point. On the server with a stride of 5, 20 statements
    // give 1, 2, 3, 5, 10, 15, 18, 19 and 20.
    const int k = TestDb::EnServidor() ? Salto(sentencias, kPasosServidor) : 1;
    QList<int> pasos;
    for (int paso = 1; paso <= sentencias; ++paso)
        if (paso <= kBordes || paso > sentencias - kBordes || paso % k == 0) pasos << paso;
    return pasos;
}

QList<int> Pasos(int sentencias)
{
    // A different count means the stored durable points are from another run, so they cannot be
    // used.
    if (sentencias != gUltimoConteo) return TodosLosPasos(sentencias);
    // Steps count from 1, so place 0 stays unused. Marking places also merges repeated steps and
    // keeps them in order.
    QList<bool> elegido(sentencias + 1, false);
    for (int paso = 1; paso <= sentencias; ++paso)
        if (paso <= kBordes || paso > sentencias - kBordes) elegido[paso] = true;
    for (const int f : std::as_const(gUltimasFronteras)) {
        if (f >= 1 && f <= sentencias) elegido[f] = true;
        // With a durable end at 7, a kill at 7 loses that work and a kill at 8 finds it saved.
        // After the last statement there is no next one to kill at.
        if (f + 1 >= 1 && f + 1 <= sentencias) elegido[f + 1] = true;
    }
    const int k = Salto(sentencias, kPasosRepartidos);
    for (int paso = k; paso <= sentencias; paso += k) elegido[paso] = true;
    QList<int> pasos;
    for (int paso = 1; paso <= sentencias; ++paso)
        if (elegido[paso]) pasos << paso;
    qInfo("kill points: %lld of %d statements (%lld end durable)", qlonglong(pasos.size()), sentencias,
          qlonglong(gUltimasFronteras.size()));
    return pasos;
}

// QVERIFY for the members that give back a value.
#define CHOQUE_VERIFICAR(condicion, valor) \
    if (!QTest::qVerify(static_cast<bool>(condicion), #condicion, "", __FILE__, __LINE__)) return valor

namespace {

// After the check of one kill: false when it failed the test (the kill named) or found half a
// write.
bool Revisado(int visto, const QString& muerte)
{
    if (!QTest::currentTestFailed() && visto < 0)
        QTest::qFail(qPrintable(QStringLiteral("half a write (%1)").arg(muerte)), __FILE__, __LINE__);
    if (!QTest::currentTestFailed()) return true;
    qWarning("the check failed after the child was %s", qPrintable(muerte));
    return false;
}

}  // namespace

// Gives the set of states the check saw, so the caller can tell whether both old and new ones
// appeared. It stops at the first failure with those seen so far.
QSet<int> MatarEnPasos(const QString& nombre, const QString& ruta, const QString& original, const QList<int>& pasos,
                       const Verificacion& verificar, Orden orden)
{
    QSet<int> vistos;
    int anterior = 0;
    if (QTest::currentTestFailed()) return vistos;
    for (const int paso : pasos) {
        CHOQUE_VERIFICAR(RestaurarBase(original, ruta), vistos);
        // The child has to die here: a step beyond the job's count fails the test.
        CHOQUE_VERIFICAR(MatarEnSentencia(nombre, ruta, paso), vistos);
        const int visto = verificar();
        const QString muerte = QStringLiteral("killed just before statement %1").arg(paso);
        if (!Revisado(visto, muerte)) return vistos;
        // A later kill may not show less work than an earlier one: 2 and then 1 fails, 2 and then
        // 2 passes.
        if (orden == Orden::Creciente && !vistos.isEmpty() && visto < anterior) {
            QTest::qFail(qPrintable(QStringLiteral("back from %1 to %2 (%3)").arg(anterior).arg(visto).arg(muerte)),
                         __FILE__, __LINE__);
            return vistos;
        }
        anterior = visto;
        vistos << visto;
    }
    return vistos;
}

QSet<int> MatarEnMomentos(const QString& nombre, const QString& ruta, const QString& original,
                          const QList<int>& microsegundos, const Verificacion& verificar)
{
    QSet<int> vistos;
    if (QTest::currentTestFailed()) return vistos;
    for (const int us : microsegundos) {
        CHOQUE_VERIFICAR(RestaurarBase(original, ruta), vistos);
        // The result is not looked at, because a job that ended before the kill is a valid case
        // too and its state is checked all the same.
        MatarTras(nombre, ruta, us);
        const int visto = verificar();
        if (!Revisado(visto, QStringLiteral("killed %1 us after its start").arg(us))) return vistos;
        vistos << visto;
    }
    return vistos;
}

void MatarAlAzar(const QString& nombre, const QString& ruta, const QString& original, int veces, qint64 desde,
                 qint64 hasta, const Verificacion& verificar, QRandomGenerator* azar)
{
    QRandomGenerator* const generador = azar ? azar : QRandomGenerator::global();
    QList<int> momentos;
    // `hasta` itself is never drawn. A generator passed in with a known seed repeats the same
    // moments.
    for (int k = 0; k < veces; ++k) momentos << int(generador->bounded(desde, hasta));
    MatarEnMomentos(nombre, ruta, original, momentos, verificar);
}

Fotos::Fotos(const QString& trabajo, std::function<QString()> foto)
    : m_trabajo(trabajo), m_foto(std::move(foto))
{
}

// Needs gConexion open on `db` and leaves it null. The order matters: picture and copy first, then
// a full run on the real database, then the picture of its result. The time measured includes the
// start of the child.
void Fotos::Preparar(TestDb& db)
{
    m_ruta = db.ruta();
    m_antes = m_foto();
    m_original = GuardarOriginal(db);
    m_vistos.clear();
    QElapsedTimer reloj;
    reloj.start();
    m_sentencias = ContarSentencias(m_trabajo, m_ruta);
    m_microsegundos = reloj.nsecsElapsed() / 1000;
    gConexion = std::make_unique<clsConnAdmin>(m_ruta);
    m_despues = m_foto();
    gConexion->Cerrar();
    gConexion.reset();
}

// Gives 0 for the state before the job and 1 for the state after it. Anything between stops the
// run with all three pictures. If the job changes nothing in the picture, the answer is 0.
int Fotos::Verificar() const
{
    gConexion = std::make_unique<clsConnAdmin>(m_ruta);
    ado::Recordset ic = gConexion->Consultar(QStringLiteral("PRAGMA integrity_check"));
    if (ic.Fields(0).toString() != QLatin1String("ok"))
        qFatal("integrity_check: %s", qPrintable(ic.Fields(0).toString()));
    const QString f = m_foto();
    gConexion->Cerrar();
    gConexion.reset();
    if (f == m_antes) return 0;
    if (f == m_despues) return 1;
    qFatal("half a write:\n%s\n--- before:\n%s\n--- after:\n%s", qPrintable(f), qPrintable(m_antes),
           qPrintable(m_despues));
    return -1;
}

void Fotos::MatarEn(const QList<int>& pasos)
{
    // Adds up over several calls until Preparar clears it.
    m_vistos += MatarEnPasos(m_trabajo, m_ruta, m_original, pasos, [this] { return Verificar(); });
}

void Fotos::MatarAlAzar(int veces, qint64 desde, qint64 hasta)
{
    // The namespace is spelled out because this member hides the function of the same name.
    Choque::MatarAlAzar(m_trabajo, m_ruta, m_original, veces, desde, hasta, [this] { return Verificar(); });
}

void Fotos::Reabrir() const
{
    // Opens the database as the last kill or run left it, without restoring it, and leaves the
    // connection open for the caller.
    gConexion = std::make_unique<clsConnAdmin>(m_ruta);
}

}  // namespace Choque
