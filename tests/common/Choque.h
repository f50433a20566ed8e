#pragma once
// Crash tests of multi-statement writes. A test registers a job (the writes to try);
// the harness runs it in a child process (this same test program) against a database
// (a file, or with TEBRIN_MOTOR=pg a database of the test server) and kills the child with
// SIGKILL at a chosen moment: just before a given SQL statement of the job starts (every
// statement that may write counts: BEGIN, COMMIT, savepoints, inserts...; see
// TodasLasSentencias; on the server the engine reports the statements it runs for the
// program and each COMMIT, not the BEGIN and savepoints it sends itself), or after a given time.
// The test then opens the database and checks that it holds whole writes only.
//
//   TEBRIN_TRABAJO_CHOQUE(posteo, [](const QString& ruta) { ... writes ... });
//   const QString original = Choque::GuardarOriginal(db);
//   const int n = Choque::ContarSentencias("posteo", ruta);
//   const QSet<int> vistos = Choque::MatarEnPasos("posteo", ruta, original, Choque::Pasos(n), verificar);
//
// (MatarEnPasos is that loop: restore the copy, kill at the step, check. Fotos below runs the
// whole test for a job judged by a picture of the database before and after it.)
//
// The child opens its own connection (gConexion) on the database before the job runs. A job
// registered with TEBRIN_TRABAJO_CHOQUE_PANTALLAS runs in a widget application (offscreen,
// as the tests), so it can drive a screen; the others run without one.

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class QRandomGenerator;
class TestDb;

namespace Choque {

using Trabajo = std::function<void(const QString& ruta)>;

struct Registro {
    Registro(const char* nombre, Trabajo trabajo, bool pantallas = false);
};

// Called first thing in main(): when the arguments ask for a child job, runs it and
// returns the exit code (0 done, 1 failed); -1 otherwise.
int EjecutarHijoSiSePide(int argc, char** argv);

// The children count (and are killed at) only the statements that may write: a read leaves
// the file as it was, so a kill just before it ends as a kill just before the next write, and
// skipping reads keeps every distinct outcome of the file while saving a child per read. A
// job with effects outside the file between statements (tickets on paper, files) can end
// differently when killed before a read; while a TodasLasSentencias lives, the children
// count every statement, reads included.
struct TodasLasSentencias {
    TodasLasSentencias();
    ~TodasLasSentencias();
};

// Runs the job to its end; the number of statements it ran. -1 when it failed.
int ContarSentencias(const QString& nombre, const QString& ruta);
// Runs the job and kills it just before statement number `paso` (from 1) starts.
// True when the child was killed, false when it ended before reaching that statement.
bool MatarEnSentencia(const QString& nombre, const QString& ruta, int paso);
// Runs the job and kills it after `microsegundos` (measured from the start of the
// child). True when the child was killed, false when it had already ended.
bool MatarTras(const QString& nombre, const QString& ruta, int microsegundos);

// Runs the job to its end in `procesos` children at the same time; the number of
// children that ended without error.
int EnParalelo(const QString& nombre, const QString& ruta, int procesos);

// A job running in a child process while the test goes on: a second station working on
// the same database file as the test's own connection. The destructor waits for it.
class Estacion {
public:
    Estacion(const QString& nombre, const QString& ruta);
    ~Estacion();
    Estacion(const Estacion&) = delete;
    Estacion& operator=(const Estacion&) = delete;
    // Waits for the end; true when the job ended without error.
    bool Terminar();
    // The child's process id (0 once it ended): a test may stop and resume it (SIGSTOP,
    // SIGCONT) as a frozen station.
    qint64 Pid() const;

private:
    void* m_proceso;
};

// Meeting points between stations: Senal creates the file; EsperarArchivos waits until
// `cuantos` files whose names start with `prefijo` stand in `carpeta`. False when they did
// not come within `ms`.
void Senal(const QString& archivo);
bool EsperarArchivos(const QString& carpeta, const QString& prefijo, int cuantos, int ms = 60000);

// The test's database as it stands now, kept aside for RestaurarBase: a copy in the
// fixture's folder, or on the server a database made from it. The program's connection
// (gConexion) is closed on return.
QString GuardarOriginal(TestDb& db);

// Puts the copy `original` back as the database `ruta`: the file without the journal files a
// killed child left beside it, or on the server a fresh copy of the saved database. False
// when the copy failed.
bool RestaurarBase(const QString& original, const QString& ruta);

// The statements (from 1 to `sentencias`) to kill a job at, one child each. Killed inside a
// transaction, a job leaves what it left killed just before the transaction began, wherever
// the kill falls; the distinct outcomes lie at the writes that make work durable (a COMMIT, a
// write outside any transaction). Those are all taken, each with the statement after it
// (killed just before and just after), with the first and last few and about
// kPasosRepartidos spread between them, so a transaction's inside is still tried at several
// points. Needs the count of the same job just before (ContarSentencias), else TodosLosPasos.
constexpr int kPasosRepartidos = 30;
QList<int> Pasos(int sentencias);
// For a job with effects outside the database (tickets, files), which can fall between any
// two statements: every statement on a file; on the server, where each restore makes a new
// database, the first and last few and every k-th, about kPasosServidor in all.
constexpr int kPasosServidor = 40;
QList<int> TodosLosPasos(int sentencias);

// The loop most crash tests share. `verificar` opens the database, checks what the job left
// and names it (0 nothing of it, then one number per whole write); on anything else, half a
// write, it stops the test (qFatal) showing what it found, or gives a negative number, or
// fails a check (QVERIFY and the like): the loop then fails the test, naming the kill, and
// stops there.
using Verificacion = std::function<int()>;
// Creciente: the outcomes never go back from one step to the next (a write, once whole after a
// kill, is whole after every later one); a step that finds less fails the test.
enum class Orden { Cualquiera, Creciente };
// One child per step: restores the copy `original` as `ruta`, kills the job just before
// statement `paso` (it must be killed) and checks what it left; the outcomes seen.
QSet<int> MatarEnPasos(const QString& nombre, const QString& ruta, const QString& original, const QList<int>& pasos,
                       const Verificacion& verificar, Orden orden = Orden::Cualquiera);
// One child per moment: restored first, killed `microsegundos` after its start (it may have
// ended) and checked after; the outcomes seen.
QSet<int> MatarEnMomentos(const QString& nombre, const QString& ruta, const QString& original,
                          const QList<int>& microsegundos, const Verificacion& verificar);
// `veces` children killed after a random time from `desde` to `hasta` microseconds
// (MatarEnMomentos), drawn from `azar`, or from the global generator.
void MatarAlAzar(const QString& nombre, const QString& ruta, const QString& original, int veces, qint64 desde,
                 qint64 hasta, const Verificacion& verificar, QRandomGenerator* azar = nullptr);

// The same loop for a job whose effect is one picture of the database: it must end as it
// was before the job or as a full run leaves it, nothing between. `foto` pictures, on the
// program's connection, everything the job may change.
//
//   Choque::Fotos fotos(QStringLiteral("posteo"), Foto);
//   fotos.Preparar(db);                          // before, copy, full run, after
//   QVERIFY(fotos.Sentencias() > 2);
//   fotos.MatarEn(Choque::Pasos(fotos.Sentencias()));
//   QVERIFY(fotos.Vistos().contains(0));
//   fotos.MatarAlAzar(4, 20000, 300000);
//   fotos.Reabrir();                             // the fixture closes it
class Fotos {
public:
    Fotos(const QString& trabajo, std::function<QString()> foto);

    // Takes the picture before on the fixture's connection, keeps the database aside
    // (GuardarOriginal), runs the job to its end, timing it, and takes the picture after.
    // The program's connection is closed on return.
    void Preparar(TestDb& db);

    // Opens the program's connection on the database, stops the test when the file is damaged
    // (integrity_check), takes the picture and closes it: 0 when it is the picture before, 1
    // the one after; anything else is half a write, and stops the test showing the three.
    int Verificar() const;
    // MatarEnPasos with Verificar; the outcomes add up in Vistos.
    void MatarEn(const QList<int>& pasos);
    // MatarAlAzar with Verificar; their outcomes do not count in Vistos.
    void MatarAlAzar(int veces, qint64 desde, qint64 hasta);
    // Opens the program's connection on the database again, for the fixture to close.
    void Reabrir() const;

    const QString& Antes() const { return m_antes; }
    const QString& Despues() const { return m_despues; }
    int Sentencias() const { return m_sentencias; }
    // How long the full run took, from the start of its child to its end.
    qint64 Microsegundos() const { return m_microsegundos; }
    const QSet<int>& Vistos() const { return m_vistos; }

private:
    QString m_trabajo;
    std::function<QString()> m_foto;
    QString m_ruta, m_original, m_antes, m_despues;
    int m_sentencias = -1;
    qint64 m_microsegundos = 0;
    QSet<int> m_vistos;
};

}  // namespace Choque
#define TEBRIN_TRABAJO_CHOQUE_CAT2(a, b) a##b
#define TEBRIN_TRABAJO_CHOQUE_CAT(a, b) TEBRIN_TRABAJO_CHOQUE_CAT2(a, b)
#define TEBRIN_TRABAJO_CHOQUE(nombre, ...) \
    static Choque::Registro TEBRIN_TRABAJO_CHOQUE_CAT(tebrinChoque_, __LINE__)(#nombre, __VA_ARGS__);
#define TEBRIN_TRABAJO_CHOQUE_PANTALLAS(nombre, ...) \
    static Choque::Registro TEBRIN_TRABAJO_CHOQUE_CAT(tebrinChoque_, __LINE__)(#nombre, __VA_ARGS__, true);
