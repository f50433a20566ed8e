// The floor map's occupancy read (DAO_Comandas::getMesasPendientes) and the board of
// occupied tables' read (DAO_Comandas::getTiemposMesaRs) on a day of 5,000 order lines
// over 150 tables, against raw sqlite3 running the same statements and reading every
// column of every row, in one run.
// Prints "ocupacion: N.NNx raw, T ms, spread ..." and "tiempos mesa: ..." (the median of
// the rounds' ratios and their spread); the target is <= 1.5x on the median for both. Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.
// Then the same reads run on a PostgreSQL server (ServidorBanco.h: a private one started for
// the run, or the database given as bench_ocupacion postgresql:///db?host=.., which is then
// measured alone), against raw libpq running the same statements (prepared once, every value
// of every row read) over the same socket: "ocupacion (PostgreSQL)" and "tiempos mesa
// (PostgreSQL)", target <= 2x.

#include <libpq-fe.h>
#include <sqlite3.h>

#include "BancoSqlite.h"
#include "ServidorBanco.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTime>
#include <cstdio>
#include <string>
#include <cstdlib>
#include <vector>

#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/ado/Connection.h"

namespace {

// The seeding loops write kLineas + 800 rows: the first 5,000 are pending and the last 800
// settled. Over 150 tables that gives tables 1 to 50 34 pending lines and the others 33.
constexpr int kLineas = 5000;
// The final row count check expects one row per table from both reads, so each table must keep at
// least one pending sales line whenever the seed changes.
constexpr int kMesas = 150;
// One timing covers this many reads in a row, and the printed milliseconds are divided by it to
// give the cost of a single read.
constexpr int kLecturas = 40;
constexpr int kRondas = 15;
static_assert(kRondas >= banco::kRondasMinimas);

using banco::check;
using banco::exec;

// Lines whose Ok is not numeric add 0 to IMPRESA. With the seeded day, table 4 has 34 pending
// sales lines with Ok '1', which gives 34, while table 8 also has 34 pending lines but three are
// payments, which gives 31.
const char* const kOcupacion =
    "SELECT IdMesa, MAX(Mesero) AS MESERO, SUM(CASE WHEN ISNUMERIC(Ok) THEN CDBL(Ok) ELSE 0 END) AS IMPRESA "
    "FROM COMANDAS WHERE Estado = 'Pendiente' AND Concepto = 'Ventas' GROUP BY IdMesa";

// Minutes since midnight of an "HH:MM:SS" text: "21:30:00" gives 21 * 60 + 30 = 1290. It relies on
// two-digit hours and minutes, and col must be a string literal because the pieces are joined at
// compile time.
#define MINUTO_DE(col) "(CAST(substr(" col ", 1, 2) AS INTEGER) * 60 + CAST(substr(" col ", 4, 2) AS INTEGER))"
// The inner query finds each table's total and its first and last line by IdComanda, the middle
// one places the present moment, and the outer one subtracts. A present time that sorts before the
// line's time counts as the next day: at 00:20 with an arrival of 23:50, MOMENTO2 is 1440 + 20 and
// PERMANENCIA is 1460 - 1430 = 30. The text comparison holds only while hours are zero-padded.
const char* const kTiempos =
    "SELECT IdMesa, CONSUMO, ULTIMO, LLEGADA, personas, MOMENTO, MOMENTO2, "
    "MOMENTO2 - " MINUTO_DE("LLEGADA") " AS PERMANENCIA, "
    "MOMENTO - " MINUTO_DE("ULTIMO") " AS PEDIDO "
    "FROM (SELECT IdMesa, CONSUMO, ULTIMO, LLEGADA, personas, "
    "CASE WHEN ? < ULTIMO THEN 1440 ELSE 0 END + ? AS MOMENTO, "
    "CASE WHEN ? < LLEGADA THEN 1440 ELSE 0 END + ? AS MOMENTO2 "
    "FROM (SELECT P.IdMesa AS IdMesa, SUM(P.Valor) AS CONSUMO, "
    "(SELECT U.Hora FROM PENDIENTES AS U WHERE U.IdMesa = P.IdMesa ORDER BY U.IdComanda DESC LIMIT 1) AS ULTIMO, "
    "(SELECT L.Hora FROM PENDIENTES AS L WHERE L.IdMesa = P.IdMesa ORDER BY L.IdComanda LIMIT 1) AS LLEGADA, "
    "SUM(CASE WHEN ISNUMERIC(P.Detalle2) THEN CDBL(P.Detalle2) ELSE 0 END) AS personas "
    "FROM PENDIENTES AS P GROUP BY P.IdMesa) AS T) AS M ORDER BY IdMesa";

// The two VB functions the reads call, in plain C for the raw connection (the program
// registers its own on the connections it opens).
bool TextoNumerico(const char* t, double* valor)
{
    // On each false return *valor is left as it was, which RawCDbl depends on for its default of
    // 0.
    if (!t) return false;
    while (*t == ' ') ++t;
    // Empty or blank text is not a number, so the seeded lines with Detalle2 '' add nothing to
    // personas.
    if (!*t) return false;
    char* fin = nullptr;
    // When strtod converts nothing it leaves fin at the start of the text, on a character that is
    // not a space, so "abc" is refused by the test for leftover characters below.
    const double v = std::strtod(t, &fin);
    while (fin && *fin == ' ') ++fin;
    // Anything but spaces after the number refuses the whole text: "12 " passes and "12a" does
    // not.
    if (!fin || *fin) return false;
    if (valor) *valor = v;
    return true;
}

// Answers 1 or 0 and never NULL: a NULL or blob argument gives 0, so the CASE in the statements
// takes its ELSE branch.
void RawIsNumeric(sqlite3_context* c, int, sqlite3_value** v)
{
    // The type is taken before sqlite3_value_text is called, since that call may convert the value
    // and the type reported afterwards could not be relied on.
    const int tipo = sqlite3_value_type(v[0]);
    sqlite3_result_int(c, tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT ||
                              (tipo == SQLITE_TEXT &&
                               TextoNumerico(reinterpret_cast<const char*>(sqlite3_value_text(v[0])), nullptr)));
}

void RawCDbl(sqlite3_context* c, int, sqlite3_value** v)
{
    // Stays 0 for text that is not numeric; a NULL argument also gives 0, through
    // sqlite3_value_double.
    double d = 0;
    if (sqlite3_value_type(v[0]) == SQLITE_TEXT)
        TextoNumerico(reinterpret_cast<const char*>(sqlite3_value_text(v[0])), &d);
    else
        d = sqlite3_value_double(v[0]);
    sqlite3_result_double(c, d);
}

// Steps the statement to its end, reading every column as the row set does.
void Leer(sqlite3* h, sqlite3_stmt* st, std::vector<std::string>& sink)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            // Numbers are turned into text so that the raw side also pays for taking each value
            // out of the row and storing it.
            case SQLITE_INTEGER: sink.push_back(std::to_string(sqlite3_column_int64(st, c))); break;
            case SQLITE_FLOAT: sink.push_back(std::to_string(sqlite3_column_double(st, c))); break;
            case SQLITE_NULL: sink.emplace_back(); break;
            default: sink.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); break;
            }
        }
    }
    // The loop leaves on the first code other than SQLITE_ROW, so rc tells a normal end from a
    // failure part way through the rows.
    check(rc, h, "step");
    // Without the reset the next round could not bind new values to the statement; the values
    // already bound survive it.
    sqlite3_reset(st);
}


// ---- the server side

void pgCheck(PGconn* c, PGresult* r, const char* what)
{
    const ExecStatusType st = PQresultStatus(r);
    // Both statuses count as success because the helper serves commands that return no rows as
    // well as queries. Any other status prints the server's message and ends the program with code
    // 2.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s: %s\n", what, PQerrorMessage(c));
        std::exit(2);
    }
}

void pgExec(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    pgCheck(c, r, sql);
    PQclear(r);
}

// The two reads as the server runs them: the program's functions (created on the server
// with the schema), "$N" markers, isnumeric as a condition compared with 1.
const char* const kOcupacionPg =
    "SELECT IdMesa, MAX(Mesero) AS MESERO, SUM(CASE WHEN isnumeric(Ok) = 1 THEN cdbl(Ok) ELSE 0 END) AS IMPRESA "
    "FROM comandas WHERE Estado = 'Pendiente' AND Concepto = 'Ventas' GROUP BY IdMesa";
// The markers are numbered, so $1 (the time as text) and $2 (its minutes) each serve twice and two
// values are enough where the SQLite statement binds four. The values travel as text, and the cast
// makes $2 an integer for the sum.
const char* const kTiemposPg =
    "SELECT IdMesa, CONSUMO, ULTIMO, LLEGADA, personas, MOMENTO, MOMENTO2, "
    "MOMENTO2 - " MINUTO_DE("LLEGADA") " AS PERMANENCIA, "
    "MOMENTO - " MINUTO_DE("ULTIMO") " AS PEDIDO "
    "FROM (SELECT IdMesa, CONSUMO, ULTIMO, LLEGADA, personas, "
    "CASE WHEN $1 < ULTIMO THEN 1440 ELSE 0 END + $2::integer AS MOMENTO, "
    "CASE WHEN $1 < LLEGADA THEN 1440 ELSE 0 END + $2::integer AS MOMENTO2 "
    "FROM (SELECT P.IdMesa AS IdMesa, SUM(P.Valor) AS CONSUMO, "
    "(SELECT U.Hora FROM pendientes AS U WHERE U.IdMesa = P.IdMesa ORDER BY U.IdComanda DESC LIMIT 1) AS ULTIMO, "
    "(SELECT L.Hora FROM pendientes AS L WHERE L.IdMesa = P.IdMesa ORDER BY L.IdComanda LIMIT 1) AS LLEGADA, "
    "SUM(CASE WHEN isnumeric(P.Detalle2) = 1 THEN cdbl(P.Detalle2) ELSE 0 END) AS personas "
    "FROM pendientes AS P GROUP BY P.IdMesa) AS T) AS M ORDER BY IdMesa";

// Runs a prepared read and reads every value of every row.
void LeerPg(PGconn* c, const char* nombre, const std::vector<const char*>& valores, std::vector<std::string>& sink)
{
    // Null lengths and formats mean that the values are zero-terminated text, and the final 0 asks
    // for the results as text too.
    PGresult* r = PQexecPrepared(c, nombre, int(valores.size()), valores.data(), nullptr, nullptr, 0);
    pgCheck(c, r, nombre);
    const int filas = PQntuples(r);
    const int cols = PQnfields(r);
    for (int f = 0; f < filas; ++f)
        for (int k = 0; k < cols; ++k) sink.emplace_back(PQgetisnull(r, f, k) ? "" : PQgetvalue(r, f, k));
    // PQgetvalue points into the result, so the values must be copied into sink before it is
    // cleared.
    PQclear(r);
}

// Seeds the day through libpq, then times the program's reads against the prepared raw ones on the
// same database. Returns true when both ratios are within 2.0; failures of setup or an unexpected
// row count end the program instead.
bool EnServidor(const QString& uri)
{
    gConexion = std::make_unique<clsConnAdmin>(uri);
    // The schema must be in place before the raw connection deletes, inserts or prepares anything,
    // since those statements use its tables and functions.
    EsquemaBD::Preparar(gConexion->connection());
    PGconn* c = PQconnectdb(uri.toUtf8().constData());
    // PQconnectdb hands back a connection object even when it could not connect, so the status has
    // to be tested.
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(c));
        std::exit(2);
    }
    pgExec(c, "SET client_min_messages = warning");
    // Removes all order lines except the control record, both here and at the end of the run.
    // Lines left in a given database would change the amount of work measured and could change the
    // row count.
    pgExec(c, "DELETE FROM comandas WHERE nombreproducto <> 'Registro de Control'");

    // The same day as on the file engine.
    pgExec(c, "BEGIN");
    PGresult* p = PQprepare(c, "ins",
                            "INSERT INTO comandas (idmesa, nombreproducto, cantidad, valor, hora, mesero, estado, "
                            "concepto, ok, detalle2) VALUES ($1, 'Churrasco', -1, 32000, $2, $3, $4, $5, $6, $7)",
                            0, nullptr);
    pgCheck(c, p, "prepare");
    PQclear(p);
    for (int i = 0; i < kLineas + 800; ++i) {
        const int mesa = i % kMesas + 1;
        const bool pendiente = i < kLineas;
        char hora[16];
        std::snprintf(hora, sizeof hora, "%02d:%02d:00", 12 + (i / 600) % 12, i % 60);
        const std::string id = std::to_string(mesa);
        const std::string mesero = "MESERO " + std::to_string(mesa % 7);
        // The vector holds bare pointers into id, hora and mesero, which must stay alive until
        // PQexecPrepared returns.
        const std::vector<const char*> v{id.c_str(),
                                         hora,
                                         mesero.c_str(),
                                         pendiente ? "Pendiente" : "Cancelado",
                                         i % 800 == 7 ? "Caja Recibido" : "Ventas",
                                         mesa % 4 == 0 ? "1" : "0",
                                         i < kMesas ? "4" : ""};
        PGresult* r = PQexecPrepared(c, "ins", int(v.size()), v.data(), nullptr, nullptr, 0);
        pgCheck(c, r, "insert");
        PQclear(r);
    }
    pgExec(c, "COMMIT");
    // Gives the planner statistics for the rows just loaded before the two reads are prepared and
    // run.
    pgExec(c, "ANALYZE comandas");
    for (const auto& [nombre, sql] : {std::pair{"ocupacion", kOcupacionPg}, std::pair{"tiempos", kTiemposPg}}) {
        PGresult* r = PQprepare(c, nombre, sql, 0, nullptr);
        pgCheck(c, r, nombre);
        PQclear(r);
    }

    DAO_Comandas dao;
    // The raw read must be given this same moment: "21:30:00" and 21 * 60 + 30 = 1290.
    const QTime ahora(21, 30, 0);
    banco::Figura fOcup, fTiem;
    std::vector<std::string> sink;
    // Counts the rows of the program's reads only; the raw side's rows are not added.
    qsizetype filas = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < kLecturas; ++k) filas += dao.getMesasPendientes(false).size();
        const double nOcup = t.nsecsElapsed() / 1e6;
        t.restart();
        for (int k = 0; k < kLecturas; ++k) {
            // Clearing keeps the vector's capacity, so after the first reads the raw side spends
            // little on growing it.
            sink.clear();
            LeerPg(c, "ocupacion", {}, sink);
        }
        fOcup.ronda(nOcup, t.nsecsElapsed() / 1e6);

        t.restart();
        for (int k = 0; k < kLecturas; ++k) filas += dao.getTiemposMesaRs(ahora).RecordCount();
        const double nTiem = t.nsecsElapsed() / 1e6;
        t.restart();
        for (int k = 0; k < kLecturas; ++k) {
            sink.clear();
            LeerPg(c, "tiempos", {"21:30:00", "1290"}, sink);
        }
        fTiem.ronda(nTiem, t.nsecsElapsed() / 1e6);
    }
    // 15 rounds of 40 reads of 150 tables, for two reads, make 180,000 rows. A read that returned
    // too few rows would otherwise look fast.
    if (filas != qsizetype(kRondas) * kLecturas * kMesas * 2) {
        std::fprintf(stderr, "unexpected row count %lld\n", static_cast<long long>(filas));
        std::exit(2);
    }
    const std::string msOcup = QStringLiteral("%1 ms").arg(fOcup.nuestro() / kLecturas, 0, 'f', 1).toStdString();
    const std::string msTiem = QStringLiteral("%1 ms").arg(fTiem.nuestro() / kLecturas, 0, 'f', 1).toStdString();
    fOcup.imprimir("ocupacion (PostgreSQL)", msOcup.c_str());
    fTiem.imprimir("tiempos mesa (PostgreSQL)", msTiem.c_str());
    const bool ok = fOcup.razon() <= 2.0 && fTiem.razon() <= 2.0;
    pgExec(c, "DELETE FROM comandas WHERE nombreproducto <> 'Registro de Control'");
    gConexion->Cerrar();
    gConexion.reset();
    PQfinish(c);
    return ok;
}

// Does the same measurement on a temporary SQLite file, with a limit of 1.5 for both ratios.
bool EnArchivo()
{
    // Declared first so that it is destroyed last: the directory is removed on return, after both
    // connections have been closed.
    QTemporaryDir dir;
    if (!dir.isValid()) std::exit(2);
    gConexion = std::make_unique<clsConnAdmin>(dir.filePath(QStringLiteral("bench.db")));
    EsquemaBD::Preparar(gConexion->connection());
    // The raw side works on the same file through a connection of its own.
    sqlite3* h = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so it depends on the program's connection having already
    // made the file.
    if (sqlite3_open_v2(dir.filePath(QStringLiteral("bench.db")).toUtf8().constData(), &h, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        std::exit(2);
    // Two connections share the file, so a lock held by the other one is waited for, up to 5
    // seconds, before the call fails.
    sqlite3_busy_timeout(h, 5000);
    // SQLite functions belong to one connection, and preparing a statement that names an unknown
    // one fails, so both are registered here before the reads are prepared.
    check(sqlite3_create_function_v2(h, "isnumeric", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, RawIsNumeric,
                                     nullptr, nullptr, nullptr),
          h, "isnumeric");
    check(sqlite3_create_function_v2(h, "cdbl", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, RawCDbl, nullptr,
                                     nullptr, nullptr),
          h, "cdbl");

    // The day: 5,000 pending lines over 150 tables, some printed, with persons on the
    // first line of each table, plus settled lines and payment rows that the reads skip.
    exec(h, "BEGIN");
    sqlite3_stmt* ins = nullptr;
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Hora, Mesero, Estado, "
                             "Concepto, Ok, Detalle2) VALUES (?, 'Churrasco', -1, 32000, ?, ?, ?, ?, ?, ?)",
                             -1, &ins, nullptr),
          h, "prepare");
    for (int i = 0; i < kLineas + 800; ++i) {
        const int mesa = i % kMesas + 1;
        const bool pendiente = i < kLineas;
        char hora[16];
        std::snprintf(hora, sizeof hora, "%02d:%02d:00", 12 + (i / 600) % 12, i % 60);
        const std::string id = std::to_string(mesa);
        const std::string mesero = "MESERO " + std::to_string(mesa % 7);
        // SQLITE_TRANSIENT makes SQLite copy the text, as these buffers are local to the loop
        // pass; the literals below can use SQLITE_STATIC because they outlive the statement.
        sqlite3_bind_text(ins, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 2, hora, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, mesero.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 4, pendiente ? "Pendiente" : "Cancelado", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 5, i % 800 == 7 ? "Caja Recibido" : "Ventas", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 6, mesa % 4 == 0 ? "1" : "0", -1, SQLITE_STATIC);
        // The first 150 lines touch each table once, so personas comes to 4 for every table.
        sqlite3_bind_text(ins, 7, i < kMesas ? "4" : "", -1, SQLITE_STATIC);
        check(sqlite3_step(ins), h, "insert");
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    exec(h, "COMMIT");

    sqlite3_stmt* ocupacion = nullptr;
    sqlite3_stmt* tiempos = nullptr;
    check(sqlite3_prepare_v2(h, kOcupacion, -1, &ocupacion, nullptr), h, "prepare occupancy");
    check(sqlite3_prepare_v2(h, kTiempos, -1, &tiempos, nullptr), h, "prepare times");

    DAO_Comandas dao;
    const QTime ahora(21, 30, 0);
    banco::Figura fOcup, fTiem;
    std::vector<std::string> sink;
    qsizetype filas = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < kLecturas; ++k) filas += dao.getMesasPendientes(false).size();
        const double nOcup = t.nsecsElapsed() / 1e6;
        t.restart();
        for (int k = 0; k < kLecturas; ++k) {
            sink.clear();
            Leer(h, ocupacion, sink);
        }
        fOcup.ronda(nOcup, t.nsecsElapsed() / 1e6);

        t.restart();
        for (int k = 0; k < kLecturas; ++k) filas += dao.getTiemposMesaRs(ahora).RecordCount();
        const double nTiem = t.nsecsElapsed() / 1e6;
        t.restart();
        for (int k = 0; k < kLecturas; ++k) {
            sink.clear();
            // The four plain markers are filled in order of appearance: time and minutes for
            // MOMENTO, then the same pair for MOMENTO2.
            sqlite3_bind_text(tiempos, 1, "21:30:00", -1, SQLITE_STATIC);
            sqlite3_bind_int(tiempos, 2, 1290);
            sqlite3_bind_text(tiempos, 3, "21:30:00", -1, SQLITE_STATIC);
            sqlite3_bind_int(tiempos, 4, 1290);
            Leer(h, tiempos, sink);
        }
        fTiem.ronda(nTiem, t.nsecsElapsed() / 1e6);
    }
    sqlite3_finalize(ocupacion);
    sqlite3_finalize(tiempos);
    if (filas != qsizetype(kRondas) * kLecturas * kMesas * 2) {
        std::fprintf(stderr, "unexpected row count %lld\n", static_cast<long long>(filas));
        std::exit(2);
    }

    const std::string msOcup = QStringLiteral("%1 ms").arg(fOcup.nuestro() / kLecturas, 0, 'f', 1).toStdString();
    const std::string msTiem = QStringLiteral("%1 ms").arg(fTiem.nuestro() / kLecturas, 0, 'f', 1).toStdString();
    fOcup.imprimir("ocupacion", msOcup.c_str());
    fTiem.imprimir("tiempos mesa", msTiem.c_str());
    // The limits are repeated in the labels given to banco::Correr in main, so the two must be
    // changed together.
    const bool ok = fOcup.razon() <= 1.5 && fTiem.razon() <= 1.5;
    gConexion->Cerrar();
    gConexion.reset();
    sqlite3_close_v2(h);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return banco::Correr(argc, argv, EnArchivo, {"ocupacion <= 1.5x raw", "tiempos mesa <= 1.5x raw"}, EnServidor,
                         {"ocupacion (PostgreSQL) <= 2.0x raw", "tiempos mesa (PostgreSQL) <= 2.0x raw"});
}
