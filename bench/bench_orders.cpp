// Posting orders through the order store against the bare engine, in one run:
// DAO_Comandas::setCuentaMesa posting a 10-line order with 2 side items, 200 times,
// against raw sqlite3 prepared statements writing the same COMANDAS, COMUNICACIONES and
// ACOMPANAMIENTOS rows, one transaction per order on both sides.
// Prints "setCuentaMesa: N.NNx raw, T ms"; the target is <= 2.0x.
// Given the URI of a database on a PostgreSQL server (bench_orders postgresql:///db?host=..),
// the same posting runs there instead, against raw libpq prepared statements over the same
// socket, one transaction per order under the writers' lock as our connection takes it;
// it prints "setCuentaMesa (PostgreSQL): N.NNx raw, T ms". The database is made ready
// (schema and seed) when it is new; its order rows are emptied between runs.
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <libpq-fe.h>
#include <sqlite3.h>

#include "BancoSqlite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "orders/DAO_Comandas.h"
#include "platform/ado/Connection.h"

namespace {

// Measures what an order costs through setCuentaMesa against the same rows written by hand.
// EnServidor or the rest of main opens our connection and prepares the schema, then opens a
// second, raw connection, seeds one product with two side items and runs the rounds. Pedido and
// Acompanamientos build the input for our side, while Crudo and CrudoPg hold the same order as
// literals, so a change to one must be made in the others. banco::Figura takes the times of each
// round and gives the ratio that decides the exit code: 0 within target, 1 over it, 2 when the run
// could not be set up.
constexpr int kPedidos = 200;
constexpr int kLineas = 10;
constexpr int kRondas = 9;
// Fails the build, not the run, if the rounds are ever cut below the minimum the shared bench
// helper sets.
static_assert(kRondas >= banco::kRondasMinimas);

using banco::check;
using banco::exec;

// Takes away what both sides posted, so that each round starts from tables of the same size. The
// control row in COMANDAS is kept, since it was there before the first order.
void limpiar(sqlite3* h)
{
    exec(h, "DELETE FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'");
    exec(h, "DELETE FROM ACOMPANAMIENTOS");
    exec(h, "DELETE FROM COMUNICACIONES");
}

// The ten lines are alike apart from idComandServer, which runs from 1 to 10. These values appear
// again as literals in the Pedido methods of both raw structs; if they drift apart, the two sides
// no longer write the same order.
PedidoMesa Pedido()
{
    PedidoMesa pedido;
    for (int i = 1; i <= kLineas; ++i) {
        clsComandas l;
        l.CodigoAB = QStringLiteral("101");
        l.NombreProducto = QStringLiteral("Churrasco");
        l.cantidad = -2;
        l.valor = 60000;
        l.ImpX = QStringLiteral("1");
        l.ImpVr = 4444.44;
        // 60000 - 4444.44 = 55555.56, the figure the raw sides write as a literal for BImp.
        l.BImp = l.valor - l.ImpVr;
        l.Mesero = QStringLiteral("LUIS PEREZ");
        l.nick = QStringLiteral("LUIS");
        l.Negocio = QStringLiteral("COCINA");
        l.IdProducto = 900;
        l.idComandServer = i;
        l.detalle = QStringLiteral("término medio");
        pedido.append(l);
    }
    return pedido;
}

// The same rows through prepared statements: the line and its outbox row (its 34
// columns as text), the side item and its outbox row.
struct Crudo {
    sqlite3* h;
    sqlite3_stmt* linea = nullptr;
    sqlite3_stmt* outbox = nullptr;
    sqlite3_stmt* acomp = nullptr;

    explicit Crudo(sqlite3* handle) : h(handle)
    {
        // The constant columns are literals in the statement, so only 16 values are bound per
        // line. The order of the question marks is the order of the binds in Pedido.
        check(sqlite3_prepare_v2(h,
                                 "INSERT INTO COMANDAS (CodigoAB, IdMesa, NombreProducto, Cantidad, Fecha, "
                                 "Mesero, Nick, Estado, "
                                 "Concepto, Ok, DespCoc, Desp, Tdc, Tdm, Negocio, Tin, IdProducto, Hora, "
                                 "Valor, Detalle, ImprCoc, "
                                 "ImprM, BImp, Impx, ImpVr, IdFactura, Tercero, Detalle2, Detalle1) VALUES "
                                 "(?, ?, ?, ?, ?, ?, ?, "
                                 "'Pendiente', 'Ventas', '0', 'Y', 'X', 0, 0, ?, 'O', ?, ?, ?, ?, ' ', 'X', "
                                 "?, ?, ?, 0, '0', ?, '0')",
                                 -1, &linea, nullptr),
              h, "prepare line");
        // Builds the statement with 35 parameters: number 1 is Tabla and numbers 2 to 35 are
        // Campo1 to Campo34.
        std::string sql = "INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Enviado";
        std::string marcas = "VALUES (2, ?, '', '000000000000000', 'A', 0";
        for (int k = 1; k <= 34; ++k) {
            sql += ", Campo" + std::to_string(k);
            marcas += ", ?";
        }
        sql += ") " + marcas + ")";
        check(sqlite3_prepare_v2(h, sql.c_str(), -1, &outbox, nullptr), h, "prepare outbox");
        check(sqlite3_prepare_v2(
                  h,
                  "INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, "
                  "CODINSUMO, CANTIDAD, COSTO) VALUES (?, 'CHURRASCO', 101, 'PAPAS', 501, 1, 600)",
                  -1, &acomp, nullptr),
              h, "prepare side item");
    }
    // In main this runs after sqlite3_close_v2, as the struct outlives that call. The connection
    // is really released when the last of these three statements is finalised.
    ~Crudo()
    {
        sqlite3_finalize(linea);
        sqlite3_finalize(outbox);
        sqlite3_finalize(acomp);
    }

    // Writes one outbox row: campos[0] goes to Campo1 and so on, and the columns past the end of
    // the list become NULL. A line fills all 34; a side item gives 8 values and leaves Campo9 to
    // Campo34 NULL.
    void Cola(int tabla, const std::vector<std::string>& campos)
    {
        sqlite3_bind_int(outbox, 1, tabla);
        for (int k = 0; k < 34; ++k) {
            // Bindings survive sqlite3_reset, so the unused columns have to be set to NULL again.
            // Without it a side item's row would carry Campo9 to Campo34 of the line queued before
            // it.
            if (k < int(campos.size()))
                sqlite3_bind_text(outbox, k + 2, campos[k].c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(outbox, k + 2);
        }
        check(sqlite3_step(outbox), h, "outbox");
        // A stepped statement refuses new binds until it is reset, so the reset must come before
        // the next row.
        sqlite3_reset(outbox);
    }

    // One order is 24 inserts: 10 lines with their 10 outbox rows, and 2 side items with their 2.
    void Pedido(const std::string& mesa)
    {
        // Takes the write lock at the start instead of at the first insert. If the other
        // connection holds it, the wait is bounded by the busy timeout set in main.
        exec(h, "BEGIN IMMEDIATE");
        for (int i = 1; i <= kLineas; ++i) {
            // k counts the parameters in statement order; a bind added or moved here shifts all
            // those after it.
            int k = 1;
            sqlite3_bind_text(linea, k++, "101", -1, SQLITE_STATIC);
            sqlite3_bind_text(linea, k++, mesa.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(linea, k++, "Churrasco", -1, SQLITE_STATIC);
            sqlite3_bind_double(linea, k++, -2);
            sqlite3_bind_text(linea, k++, "2026-12-12", -1, SQLITE_STATIC);
            sqlite3_bind_text(linea, k++, "LUIS PEREZ", -1, SQLITE_STATIC);
            sqlite3_bind_text(linea, k++, "LUIS", -1, SQLITE_STATIC);
            sqlite3_bind_text(linea, k++, "COCINA", -1, SQLITE_STATIC);
            sqlite3_bind_int(linea, k++, 900);
            sqlite3_bind_text(linea, k++, "15:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_double(linea, k++, 60000);
            sqlite3_bind_text(linea, k++, "término medio", -1, SQLITE_STATIC);
            sqlite3_bind_double(linea, k++, 55555.56);
            sqlite3_bind_text(linea, k++, "1", -1, SQLITE_STATIC);
            sqlite3_bind_double(linea, k++, 4444.44);
            // Only the first line carries "2" in Detalle2; the other nine get an empty string,
            // which is not NULL.
            sqlite3_bind_text(linea, k++, i == 1 ? "2" : "", -1, SQLITE_STATIC);
            check(sqlite3_step(linea), h, "line");
            sqlite3_reset(linea);
            // Read before Cola runs: the outbox insert goes through the same connection and would
            // replace the last rowid with its own.
            const std::string id = std::to_string(sqlite3_last_insert_rowid(h));
            Cola(6, {id,
                     mesa,
                     "Churrasco",
                     "-2",
                     "60000",
                     "2026-12-12",
                     "15:00:00",
                     "LUIS PEREZ",
                     "LUIS",
                     "Pendiente",
                     "Ventas",
                     "",
                     "0",
                     "900",
                     "101",
                     "0",
                     "X",
                     "Y",
                     "0",
                     "0",
                     "COCINA",
                     "O",
                     " ",
                     "X",
                     "55555.56",
                     "1",
                     "4444.44",
                     "0",
                     "término medio",
                     "0",
                     i == 1 ? "2" : "",
                     "",
                     "0",
                     ""});
            if (i <= 2) {
                sqlite3_bind_text(acomp, 1, id.c_str(), -1, SQLITE_TRANSIENT);
                check(sqlite3_step(acomp), h, "side item");
                sqlite3_reset(acomp);
                const std::string idA = std::to_string(sqlite3_last_insert_rowid(h));
                // The new side item's key goes first and the key of its line second, so the outbox
                // row ties the two together.
                Cola(10, {idA, id, "CHURRASCO", "101", "PAPAS", "501", "1", "600"});
            }
        }
        exec(h, "COMMIT");
    }
};

// ---- the server side

void pgCheck(PGconn* c, PGresult* r, const char* what)
{
    const ExecStatusType st = PQresultStatus(r);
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

void limpiarPg(PGconn* c)
{
    pgExec(c, "DELETE FROM comandas WHERE nombreproducto <> 'Registro de Control'");
    pgExec(c, "DELETE FROM acompanamientos");
    pgExec(c, "DELETE FROM comunicaciones");
}

// The rows of Crudo through libpq: the statements prepared once, the values sent as
// text and typed by their columns, the new keys read back by RETURNING.
struct CrudoPg {
    PGconn* c;

    explicit CrudoPg(PGconn* conn) : c(conn)
    {
        preparar("linea",
                 "INSERT INTO comandas (codigoab, idmesa, nombreproducto, cantidad, fecha, mesero, nick, estado, "
                 "concepto, ok, despcoc, desp, tdc, tdm, negocio, tin, idproducto, hora, valor, detalle, imprcoc, "
                 "imprm, bimp, impx, impvr, idfactura, tercero, detalle2, detalle1) VALUES "
                 "($1, $2, $3, $4, $5, $6, $7, 'Pendiente', 'Ventas', '0', 'Y', 'X', 0, 0, $8, 'O', $9, $10, $11, "
                 "$12, ' ', 'X', $13, $14, $15, 0, '0', $16, '0') RETURNING idcomanda");
        std::string sql = "INSERT INTO comunicaciones (servicio, tabla, origen, destino, funcion, enviado";
        std::string marcas = "VALUES (2, $1, '', '000000000000000', 'A', 0";
        for (int k = 1; k <= 34; ++k) {
            sql += ", campo" + std::to_string(k);
            // The marker is one ahead of the column because $1 is tabla: campo1 takes $2 and
            // campo34 takes $35.
            marcas += ", $" + std::to_string(k + 1);
        }
        preparar("outbox", (sql + ") " + marcas + ")").c_str());
        preparar("acomp",
                 "INSERT INTO acompanamientos (idcomanda, nombreproducto, codproducto, acompanamiento, codinsumo, "
                 "cantidad, costo) VALUES ($1, 'CHURRASCO', 101, 'PAPAS', 501, 1, 600) RETURNING id");
    }

    void preparar(const char* nombre, const char* sql)
    {
        // No parameter types are declared, so the server infers each from its column; this is what
        // lets "900" or "60000" arrive as text.
        PGresult* r = PQprepare(c, nombre, sql, 0, nullptr);
        pgCheck(c, r, nombre);
        PQclear(r);
    }

    // Runs a prepared statement; the first column of its first row when it returns one.
    std::string correr(const char* nombre, const std::vector<const char*>& valores)
    {
        // The null lengths and formats mean that the values are zero-terminated text, and a null
        // pointer among them is sent as SQL NULL. The strings behind the pointers must live until
        // this call returns.
        PGresult* r = PQexecPrepared(c, nombre, int(valores.size()), valores.data(), nullptr, nullptr, 0);
        pgCheck(c, r, nombre);
        // Copied before PQclear, since the text returned by PQgetvalue belongs to the result. The
        // outbox insert has no RETURNING, so it gives an empty string.
        std::string out = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        PQclear(r);
        return out;
    }

    void Cola(int tabla, const std::vector<std::string>& campos)
    {
        // Kept in a named string because v holds only a pointer to its characters.
        const std::string t = std::to_string(tabla);
        std::vector<const char*> v{t.c_str()};
        // Always 35 values, the number of markers in the statement: tabla and 34 fields, with null
        // pointers past the end of campos.
        for (int k = 0; k < 34; ++k) v.push_back(k < int(campos.size()) ? campos[k].c_str() : nullptr);
        correr("outbox", v);
    }

    // The same 24 inserts as Crudo::Pedido, each a round trip to the server, plus BEGIN, the lock
    // and COMMIT: 27 per order.
    void Pedido(const std::string& mesa)
    {
        pgExec(c, "BEGIN");
        // The lock lasts until the transaction ends, so it has to come after BEGIN. Outside a
        // transaction it would be released as soon as the SELECT finished.
        pgExec(c, "SELECT pg_advisory_xact_lock(1414549331)");
        for (int i = 1; i <= kLineas; ++i) {
            const std::string id =
                correr("linea", {"101", mesa.c_str(), "Churrasco", "-2", "2026-12-12", "LUIS PEREZ", "LUIS", "COCINA",
                                 "900", "15:00:00", "60000", "término medio", "55555.56", "1", "4444.44",
                                 i == 1 ? "2" : ""});
            Cola(6, {id,         mesa,    "Churrasco", "-2", "60000", "2026-12-12", "15:00:00", "LUIS PEREZ", "LUIS",
                     "Pendiente", "Ventas", "",          "0",  "900",   "101",        "0",        "X",          "Y",
                     "0",         "0",      "COCINA",    "O",  " ",     "X",          "55555.56", "1",          "4444.44",
                     "0",         "término medio", "0",  i == 1 ? "2" : "", "",        "0",        ""});
            if (i <= 2) {
                const std::string idA = correr("acomp", {id.c_str()});
                Cola(10, {idA, id, "CHURRASCO", "101", "PAPAS", "501", "1", "600"});
            }
        }
        pgExec(c, "COMMIT");
    }
};

// One side item for the first line and another for the second, both for product 101, matching the
// insumos and recipe rows seeded before the rounds.
AcompanamientosPedido Acompanamientos()
{
    AcompanamientosPedido items(2);
    items[0].CodigoProducto = 101;
    items[0].CodigoAcompanamiento = 501;
    items[0].fila = 1;
    items[1].CodigoProducto = 101;
    items[1].CodigoAcompanamiento = 502;
    items[1].fila = 2;
    return items;
}

int EnServidor(const QString& uri)
{
    gConexion = std::make_unique<clsConnAdmin>(uri);
    // The schema must exist before the raw connection empties and seeds its tables and before
    // CrudoPg prepares its inserts.
    EsquemaBD::Preparar(gConexion->connection());
    PGconn* c = PQconnectdb(uri.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(c));
        return 2;
    }
    pgExec(c, "SET client_min_messages = warning");
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    // The database outlives the run, so orders left by an earlier one are cleared before the first
    // round.
    limpiarPg(c);
    // The seed is deleted and written again, so that repeated runs do not pile up recipe rows for
    // product 101.
    pgExec(c, "DELETE FROM rzs WHERE idproducto = '101'");
    pgExec(c, "DELETE FROM insumos WHERE codigo IN ('101', '501', '502')");
    pgExec(c,
           "INSERT INTO insumos (codigo, nombre, costo, padre) VALUES ('101', 'CHURRASCO', 0, '101'), "
           "('501', 'PAPAS', 600, '501'), ('502', 'ENSALADA', 800, '502')");
    pgExec(c,
           "INSERT INTO rzs (idproducto, idinsumo, cantidad, tipo) VALUES ('101', '501', 0.5, 'VARIABLE 1'), "
           "('101', '502', 0.5, 'VARIABLE 2')");

    const PedidoMesa pedido = Pedido();
    DAO_Comandas dao;
    CrudoPg crudo(c);
    banco::Figura figura;
    // Each order is posted by both in turn, each timed on its own: the two meet the same
    // server and the same machine (a server's answers vary over seconds more than the
    // difference measured).
    for (int r = 0; r < kRondas; ++r) {
        qint64 nuestro = 0, bruto = 0;
        QElapsedTimer t;
        for (int p = 0; p < kPedidos; ++p) {
            // Built before the clock starts, so only the posting is timed.
            AcompanamientosPedido items = Acompanamientos();
            t.start();
            // With 200 orders p % 500 + 1 gives tables "1" to "200"; it would wrap back to "1"
            // from the 501st order. The raw order that follows goes to the same table.
            dao.setCuentaMesa(pedido, QString::number(p % 500 + 1), items, 0, 2, 0, true);
            nuestro += t.nsecsElapsed();
            t.start();
            crudo.Pedido(std::to_string(p % 500 + 1));
            bruto += t.nsecsElapsed();
        }
        // The sums are in nanoseconds; dividing by 1e6 gives the milliseconds of 200 orders.
        figura.ronda(nuestro / 1e6, bruto / 1e6);
        limpiarPg(c);
    }
    const std::string ms = std::to_string(qRound(figura.nuestro())) + " ms";
    figura.imprimir("setCuentaMesa (PostgreSQL)", ms.c_str());
    const bool ok = figura.razon() <= 2.0;
    std::printf("%s (target: setCuentaMesa (PostgreSQL) <= 2.0x raw)\n", ok ? "OK" : "SHORT");
    gConexion->Cerrar();
    gConexion.reset();
    PQfinish(c);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && ado::Connection::isServerUri(QString::fromUtf8(argv[1])))
        return EnServidor(QString::fromUtf8(argv[1]));
    // The folder and the database in it are deleted when dir goes out of scope.
    QTemporaryDir dir;
    if (!dir.isValid()) return 2;
    gConexion = std::make_unique<clsConnAdmin>(dir.filePath(QStringLiteral("bench.db")));
    EsquemaBD::Preparar(gConexion->connection());
    // The raw side works on the same file through a connection of its own.
    sqlite3* h = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so it relies on Preparar having made the file; a wrong
    // path fails here instead of giving an empty database.
    if (sqlite3_open_v2(dir.filePath(QStringLiteral("bench.db")).toUtf8().constData(), &h, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        return 2;
    // Two connections write to one file, so a lock held by the other is waited for, up to 5
    // seconds, instead of failing at once.
    sqlite3_busy_timeout(h, 5000);
    // The same day as the "2026-12-12" literal in the raw orders, in day/month/year form.
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    exec(h,
         "INSERT INTO INSUMOS (Codigo, Nombre, Costo, Padre) VALUES ('101', 'CHURRASCO', 0, '101'), "
         "('501', 'PAPAS', 600, '501'), ('502', 'ENSALADA', 800, '502')");
    exec(h,
         "INSERT INTO RZS (IdProducto, IdInsumo, cantidad, tipo) VALUES ('101', '501', 0.5, 'VARIABLE 1'), "
         "('101', '502', 0.5, 'VARIABLE 2')");

    const PedidoMesa pedido = Pedido();
    DAO_Comandas dao;
    Crudo crudo(h);
    banco::Figura figura;
    // Here the 200 orders of one side run as a block, then the 200 of the other, with the tables
    // emptied after each block.
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        for (int p = 0; p < kPedidos; ++p) {
            AcompanamientosPedido items = Acompanamientos();
            dao.setCuentaMesa(pedido, QString::number(p % 500 + 1), items, 0, 2, 0, true);
        }
        // The time is taken before limpiar, so the deletes count for neither side.
        const double nuestro = t.nsecsElapsed() / 1e6;
        limpiar(h);
        t.restart();
        for (int p = 0; p < kPedidos; ++p) crudo.Pedido(std::to_string(p % 500 + 1));
        figura.ronda(nuestro, t.nsecsElapsed() / 1e6);
        limpiar(h);
    }
    const std::string ms = std::to_string(qRound(figura.nuestro())) + " ms";
    figura.imprimir("setCuentaMesa", ms.c_str());
    const bool ok = figura.razon() <= 2.0;
    std::printf("%s (target: setCuentaMesa <= 2.0x raw)\n", ok ? "OK" : "SHORT");
    // Closed and released while app and dir still exist; the global pointer would otherwise
    // outlive both.
    gConexion->Cerrar();
    gConexion.reset();
    sqlite3_close_v2(h);  // closes once the raw side's statements are finalised
    return ok ? 0 : 1;
}
