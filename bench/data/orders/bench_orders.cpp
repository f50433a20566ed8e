// Posting orders through the order store against the bare engine, in one run:
// DAO_Comandas::setCuentaMesa posting a 10-line order with 2 side items, 200 times,
// against raw sqlite3 prepared statements writing the same COMANDAS, COMUNICACIONES and
// ACOMPANAMIENTOS rows, one transaction per order on both sides.
// Prints "setCuentaMesa: N.NNx raw, T ms"; the target is <= 2.0x.
// Then the same posting runs on a PostgreSQL server (ServidorBanco.h: a private one started
// for the run, or the database given as bench_orders postgresql:///db?host=.., which is then
// measured alone), against raw libpq prepared statements over the same socket, one
// transaction per order under the writers' lock as our connection takes it; it prints
// "setCuentaMesa (PostgreSQL): N.NNx raw, T ms", target <= 2.0x. The database is made ready
// (schema and seed) when it is new; its order rows are emptied between runs.
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <libpq-fe.h>
#include <sqlite3.h>

#include "BancoSqlite.h"
#include "ServidorBanco.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/ado/Connection.h"

namespace {

constexpr int kPedidos = 200;
constexpr int kLineas = 10;
constexpr int kRondas = 9;
static_assert(kRondas >= banco::kRondasMinimas);

using banco::check;
using banco::exec;

// What one side's kPedidos orders write: the lines, the outbox rows, the side items.
constexpr long long kFilasEsperadas[3] = {kPedidos * kLineas, kPedidos * (kLineas + 2), kPedidos * 2};

// Row counts of COMANDAS (order lines), COMUNICACIONES and ACOMPANAMIENTOS against what
// `lados` sides write; a difference ends the program.
void comprobarFilas(const std::vector<long long>& n, int lados)
{
    for (size_t k = 0; k < 3; ++k)
        if (n[k] != lados * kFilasEsperadas[k]) {
            std::fprintf(stderr, "rows written differ: table %zu has %lld, expected %lld\n", k, n[k],
                         lados * kFilasEsperadas[k]);
            std::exit(2);
        }
}

long long contar(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), h, sql);
    check(sqlite3_step(st), h, sql);
    const long long n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// The rows the orders wrote, in COMANDAS, COMUNICACIONES and ACOMPANAMIENTOS.
std::vector<long long> filas(sqlite3* h)
{
    return {contar(h, "SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'"),
            contar(h, "SELECT COUNT(*) FROM COMUNICACIONES"), contar(h, "SELECT COUNT(*) FROM ACOMPANAMIENTOS")};
}

void limpiar(sqlite3* h)
{
    exec(h, "DELETE FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'");
    exec(h, "DELETE FROM ACOMPANAMIENTOS");
    exec(h, "DELETE FROM COMUNICACIONES");
}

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

// An order line's outbox row: its 34 columns as text.
std::vector<std::string> CamposLinea(const std::string& id, const std::string& mesa, int i)
{
    return {id,          mesa,     "Churrasco", "-2", "60000", "2026-12-12", "15:00:00", "LUIS PEREZ", "LUIS",
            "Pendiente", "Ventas", "",          "0",  "900",   "101",        "0",        "X",          "Y",
            "0",         "0",      "COCINA",    "O",  " ",     "X",          "55555.56", "1",          "4444.44",
            "0",         "término medio", "0",  i == 1 ? "2" : "", "",        "0",        ""};
}

// The outbox insert of `filas` rows: table code and 34 fields each.
std::string SqlOutbox(int filas, bool pg)
{
    std::string sql = "INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Enviado";
    for (int k = 1; k <= 34; ++k) sql += ", Campo" + std::to_string(k);
    sql += ") VALUES ";
    int n = 0;
    auto marca = [&] {
        sql += pg ? "$" : "?";
        if (pg) sql += std::to_string(++n);
    };
    for (int f = 0; f < filas; ++f) {
        sql += f ? ", (2, " : "(2, ";
        marca();
        sql += ", '', '000000000000000', 'A', 0";
        for (int k = 1; k <= 34; ++k) {
            sql += ", ";
            marca();
        }
        sql += ")";
    }
    return sql;
}

// The same rows through prepared statements, as our posting writes them: the lines, then
// their outbox rows in one statement, then each side item and its outbox row.
struct Crudo {
    sqlite3* h;
    sqlite3_stmt* linea = nullptr;
    sqlite3_stmt* outbox = nullptr;
    sqlite3_stmt* outboxLineas = nullptr;
    sqlite3_stmt* acomp = nullptr;

    explicit Crudo(sqlite3* handle) : h(handle)
    {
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
        check(sqlite3_prepare_v2(h, SqlOutbox(1, false).c_str(), -1, &outbox, nullptr), h, "prepare outbox");
        check(sqlite3_prepare_v2(h, SqlOutbox(kLineas, false).c_str(), -1, &outboxLineas, nullptr), h,
              "prepare outbox of the lines");
        check(sqlite3_prepare_v2(
                  h,
                  "INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, "
                  "CODINSUMO, CANTIDAD, COSTO) VALUES (?, 'CHURRASCO', 101, 'PAPAS', 501, 1, 600)",
                  -1, &acomp, nullptr),
              h, "prepare side item");
    }
    ~Crudo()
    {
        sqlite3_finalize(linea);
        sqlite3_finalize(outbox);
        sqlite3_finalize(outboxLineas);
        sqlite3_finalize(acomp);
    }

    // Binds one outbox row from marker `desde` on: the table code, then 34 fields.
    static void Enlazar(sqlite3_stmt* st, int desde, int tabla, const std::vector<std::string>& campos)
    {
        sqlite3_bind_int(st, desde, tabla);
        for (int k = 0; k < 34; ++k) {
            if (k < int(campos.size()))
                sqlite3_bind_text(st, desde + k + 1, campos[k].c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st, desde + k + 1);
        }
    }

    void Cola(int tabla, const std::vector<std::string>& campos)
    {
        Enlazar(outbox, 1, tabla, campos);
        check(sqlite3_step(outbox), h, "outbox");
        sqlite3_reset(outbox);
    }

    void Pedido(const std::string& mesa)
    {
        exec(h, "BEGIN IMMEDIATE");
        std::vector<std::string> ids;
        for (int i = 1; i <= kLineas; ++i) {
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
            sqlite3_bind_text(linea, k++, i == 1 ? "2" : "", -1, SQLITE_STATIC);
            check(sqlite3_step(linea), h, "line");
            sqlite3_reset(linea);
            ids.push_back(std::to_string(sqlite3_last_insert_rowid(h)));
        }
        for (int i = 1; i <= kLineas; ++i)
            Enlazar(outboxLineas, (i - 1) * 35 + 1, 6, CamposLinea(ids[size_t(i - 1)], mesa, i));
        check(sqlite3_step(outboxLineas), h, "outbox of the lines");
        sqlite3_reset(outboxLineas);
        for (int i = 1; i <= 2; ++i) {
            const std::string& id = ids[size_t(i - 1)];
            sqlite3_bind_text(acomp, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            check(sqlite3_step(acomp), h, "side item");
            sqlite3_reset(acomp);
            const std::string idA = std::to_string(sqlite3_last_insert_rowid(h));
            Cola(10, {idA, id, "CHURRASCO", "101", "PAPAS", "501", "1", "600"});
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

long long pgContar(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    pgCheck(c, r, sql);
    const long long n = std::atoll(PQgetvalue(r, 0, 0));
    PQclear(r);
    return n;
}

// The rows both sides' orders wrote.
std::vector<long long> filasPg(PGconn* c)
{
    return {pgContar(c, "SELECT COUNT(*) FROM comandas WHERE nombreproducto <> 'Registro de Control'"),
            pgContar(c, "SELECT COUNT(*) FROM comunicaciones"), pgContar(c, "SELECT COUNT(*) FROM acompanamientos")};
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
        preparar("outbox", SqlOutbox(1, true).c_str());
        preparar("outbox_lineas", SqlOutbox(kLineas, true).c_str());
        preparar("acomp",
                 "INSERT INTO acompanamientos (idcomanda, nombreproducto, codproducto, acompanamiento, codinsumo, "
                 "cantidad, costo) VALUES ($1, 'CHURRASCO', 101, 'PAPAS', 501, 1, 600) RETURNING id");
    }

    void preparar(const char* nombre, const char* sql)
    {
        PGresult* r = PQprepare(c, nombre, sql, 0, nullptr);
        pgCheck(c, r, nombre);
        PQclear(r);
    }

    // Runs a prepared statement; the first column of its first row when it returns one.
    std::string correr(const char* nombre, const std::vector<const char*>& valores)
    {
        PGresult* r = PQexecPrepared(c, nombre, int(valores.size()), valores.data(), nullptr, nullptr, 0);
        pgCheck(c, r, nombre);
        std::string out = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        PQclear(r);
        return out;
    }

    // Appends one outbox row's values: the table code, then 34 fields.
    static void Valores(std::vector<const char*>& v, const char* tabla, const std::vector<std::string>& campos)
    {
        v.push_back(tabla);
        for (int k = 0; k < 34; ++k) v.push_back(k < int(campos.size()) ? campos[k].c_str() : nullptr);
    }

    void Cola(int tabla, const std::vector<std::string>& campos)
    {
        const std::string t = std::to_string(tabla);
        std::vector<const char*> v;
        Valores(v, t.c_str(), campos);
        correr("outbox", v);
    }

    void Pedido(const std::string& mesa)
    {
        pgExec(c, "BEGIN");
        pgExec(c, "SELECT pg_advisory_xact_lock(1414549331)");
        std::vector<std::string> ids;
        for (int i = 1; i <= kLineas; ++i)
            ids.push_back(correr("linea", {"101", mesa.c_str(), "Churrasco", "-2", "2026-12-12", "LUIS PEREZ", "LUIS",
                                           "COCINA", "900", "15:00:00", "60000", "término medio", "55555.56", "1",
                                           "4444.44", i == 1 ? "2" : ""}));
        std::vector<std::vector<std::string>> filas;
        for (int i = 1; i <= kLineas; ++i) filas.push_back(CamposLinea(ids[size_t(i - 1)], mesa, i));
        std::vector<const char*> v;
        for (const auto& f : filas) Valores(v, "6", f);
        correr("outbox_lineas", v);
        for (int i = 1; i <= 2; ++i) {
            const std::string& id = ids[size_t(i - 1)];
            const std::string idA = correr("acomp", {id.c_str()});
            Cola(10, {idA, id, "CHURRASCO", "101", "PAPAS", "501", "1", "600"});
        }
        pgExec(c, "COMMIT");
    }
};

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

bool EnServidor(const QString& uri)
{
    gConexion = std::make_unique<clsConnAdmin>(uri);
    EsquemaBD::Preparar(gConexion->connection());
    PGconn* c = PQconnectdb(uri.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(c));
        std::exit(2);
    }
    pgExec(c, "SET client_min_messages = warning");
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    limpiarPg(c);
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
            AcompanamientosPedido items = Acompanamientos();
            t.start();
            dao.setCuentaMesa(pedido, QString::number(p % 500 + 1), items, 0, 2, 0, true);
            nuestro += t.nsecsElapsed();
            t.start();
            crudo.Pedido(std::to_string(p % 500 + 1));
            bruto += t.nsecsElapsed();
        }
        figura.ronda(nuestro / 1e6, bruto / 1e6);
        if (r == 0) comprobarFilas(filasPg(c), 2);
        limpiarPg(c);
    }
    const std::string ms = std::to_string(qRound(figura.nuestro())) + " ms";
    figura.imprimir("setCuentaMesa (PostgreSQL)", ms.c_str());
    gConexion->Cerrar();
    gConexion.reset();
    PQfinish(c);
    return figura.razon() <= 2.0;
}

bool EnArchivo()
{
    QTemporaryDir dir;
    if (!dir.isValid()) std::exit(2);
    gConexion = std::make_unique<clsConnAdmin>(dir.filePath(QStringLiteral("bench.db")));
    EsquemaBD::Preparar(gConexion->connection());
    // The raw side works on the same file through a connection of its own.
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(dir.filePath(QStringLiteral("bench.db")).toUtf8().constData(), &h, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        std::exit(2);
    sqlite3_busy_timeout(h, 5000);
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
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        for (int p = 0; p < kPedidos; ++p) {
            AcompanamientosPedido items = Acompanamientos();
            dao.setCuentaMesa(pedido, QString::number(p % 500 + 1), items, 0, 2, 0, true);
        }
        const double nuestro = t.nsecsElapsed() / 1e6;
        if (r == 0) comprobarFilas(filas(h), 1);
        limpiar(h);
        t.restart();
        for (int p = 0; p < kPedidos; ++p) crudo.Pedido(std::to_string(p % 500 + 1));
        figura.ronda(nuestro, t.nsecsElapsed() / 1e6);
        if (r == 0) comprobarFilas(filas(h), 1);
        limpiar(h);
    }
    const std::string ms = std::to_string(qRound(figura.nuestro())) + " ms";
    figura.imprimir("setCuentaMesa", ms.c_str());
    gConexion->Cerrar();
    gConexion.reset();
    sqlite3_close_v2(h);  // closes once the raw side's statements are finalised
    return figura.razon() <= 2.0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return banco::Correr(argc, argv, EnArchivo, {"setCuentaMesa <= 2.0x raw"}, EnServidor,
                         {"setCuentaMesa (PostgreSQL) <= 2.0x raw"});
}
