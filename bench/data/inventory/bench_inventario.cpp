// Stock records against raw sqlite3 doing the same rows in the same run:
//  - "SaldosDia": the stock query's lists of the open day (supplies of every group with
//    their balances, the day's use, purchases and production demand, the day's net
//    movements) over 1,000 supplies, 5,000 order lines, 500 side items and 300 movements;
//  - "Recalcular": the rebuild of the count differences of 500 supplies counted weekly
//    for a year;
//  - "Kardex": the stock card of a supply with 20,000 movements into an offscreen grid.
// Prints "<Name>: N.NNx raw, T ms" (Kardex: the median of its rounds' ratios with their
// spread); targets: SaldosDia and Recalcular <= 2x, Kardex <= 3x.
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BancoSqlite.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/ado/Connection.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"

namespace {

// DiaSaldos passes this to Insumos, but its SQL wraps the codes with a literal % 1000. Lower this
// alone and some order lines name supplies that were not inserted.
constexpr int kInsumos = 1000;
constexpr int kLineas = 5000;
constexpr int kAcompanamientos = 500;
constexpr int kMovimientos = 300;
// Sizes both the model filled by DiaRecalcular and the two loops in main, so our side and the raw
// side rebuild the same codes, 11010000 to 11010499.
constexpr int kRecalcular = 500;
constexpr int kKardex = 20000;
constexpr int kRondas = 3;
constexpr int kRondasKardex = 9;
static_assert(kRondasKardex >= banco::kRondasMinimas);
const char* const kHoy = "2026-12-11";

using banco::check;
using banco::exec;

// Opens an existing database for the raw side. Without the CREATE flag a missing file ends the run
// with status 2 instead of yielding an empty database. The caller closes the handle.
sqlite3* Abrir(const QString& ruta)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::exit(2);
    sqlite3_busy_timeout(h, 5000);
    exec(h, "PRAGMA journal_mode=WAL");
    // This setting belongs to the connection and is not stored in the file, so it is repeated for
    // each handle opened here. With FULL, a WAL commit waits for the disk, and that wait is part
    // of the raw time.
    exec(h, "PRAGMA synchronous=FULL");
    return h;
}

// Puts a fresh copy of a model in place of the working database. It copies the main file alone,
// which is enough because Modelo empties the WAL into it first. Connections to the target must be
// closed before the call.
void Copiar(const QString& desde, const QString& hasta)
{
    // QFile::copy refuses to overwrite, so the old file has to go first. A leftover -wal or -shm
    // would belong to the previous database and must not meet the new one.
    for (const QString& s : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) QFile::remove(hasta + s);
    if (!QFile::copy(desde, hasta)) std::exit(2);
}

// Builds the supply code for an index, zero-padded to four digits: 7 gives "11010007". The
// fixtures' SQL builds the same text with '1101' || printf('%04d', ...), so the two formats must
// change together.
std::string codigo(int i)
{
    char c[16];
    std::snprintf(c, sizeof c, "1101%04d", i);
    return c;
}

// Runs one statement with text parameters and reads every column of every row.
void Leer(sqlite3* h, const char* sql, std::initializer_list<const char*> valores = {})
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), h, sql);
    int k = 1;
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the strings
    // passed in must live until the statement is finalized.
    for (const char* v : valores) sqlite3_bind_text(st, k++, v, -1, SQLITE_STATIC);
    // Being volatile, the sum has to be written for each column, so the compiler cannot drop the
    // reads whose cost is being measured.
    volatile double suma = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            sqlite3_column_text(st, c);
            suma = suma + sqlite3_column_double(st, c);
        }
    sqlite3_finalize(st);
}

// Inserts supplies codigo(0) to codigo(n - 1) through one reused statement. Callers wrap it in a
// transaction; otherwise each row would be a commit of its own. Inventario cycles through 1 to 5:
// index 7 gets 1 + 7 % 5 = 3, so the whole set passes the Inventario > 0 filter.
void Insumos(sqlite3* h, int n)
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO INSUMOS (Codigo, Nombre, tipo, Inventario, medida, cantidad, Categoria, Padre, "
                             "UInvF, UInvC, CantKal, Costo) VALUES (?, ?, 'PEPS', 1 + ? % 5, 'GRAMOS', 1, 'Materia Prima', "
                             "?, '2026-01-01', 0, 100, 10)",
                             -1, &st, nullptr),
          h, "insumos");
    for (int i = 0; i < n; ++i) {
        const std::string c = codigo(i), nombre = "INSUMO " + std::to_string(i);
        sqlite3_bind_text(st, 1, c.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, i);
        // Padre is the supply's own code, so these supplies fail the Padre <> Codigo condition in
        // the production statement of kSaldosRaw and add nothing to its second half.
        sqlite3_bind_text(st, 4, c.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), h, "insumo");
        // A stepped statement must be reset before it can be bound again. Reset keeps the old
        // bindings, which does no harm here because the four parameters are bound anew on the next
        // pass.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// Fills the model of the SaldosDia measure. The rows carry 2026-12-11, the date main puts in
// gFechaTrabajo and the one written into the raw statements; a change of day has to reach all
// three places.
void DiaSaldos(sqlite3* h)
{
    exec(h, "BEGIN");
    // An UPDATE adds no row, so this relies on the control row being there once Modelo has
    // prepared the schema.
    exec(h, "UPDATE COMANDAS SET Fecha = '2026-12-11' WHERE NombreProducto = 'Registro de Control'");
    Insumos(h, kInsumos);
    // The index runs from 1 to 5000 and is taken modulo 1000, so each supply gets five lines of
    // -1. The ABS in the raw statement turns them into a use of 5 per supply.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Concepto, CodigoAB, Estado) "
            "SELECT '1', 'INSUMO ' || (i % 1000), -1, 1000, '2026-12-11', 'Ventas', '1101' || printf('%04d', i % 1000), "
            "'Cancelado' FROM n");
    // Since 7 and 1000 share no factor, the 500 items fall on 500 different supplies: item 1 on
    // 11010007, item 2 on 11010014. The code is cast to a number here, and for that reason the raw
    // statement casts CodInsumo back to text before joining.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
            "INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, CODINSUMO, CANTIDAD, "
            "COSTO) SELECT i, 'X', 1, 'Y', CAST('1101' || printf('%04d', (i * 7) % 1000) AS INTEGER), 1, 0 FROM n");
    // Steps of three give 300 different supplies, 0003 to 0900. The quantity 2 - i % 4 runs
    // through 1, 0, -1 and 2, so the day has entries, exits and zero movements. None of the three
    // concepts is a count or a count difference, so the net-movement statement keeps these rows.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
            "INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Fecha, Cantidad, Costo) "
            "SELECT '1101' || printf('%04d', (i * 3) % 1000), 'X', CASE i % 3 WHEN 0 THEN 'Inventario Enviado POS' "
            "WHEN 1 THEN 'Inventario Recibido POS' ELSE 'De Baja' END, '2026-12-11', 2 - i % 4, 0 FROM n");
    // Of the supplies made above, 100 have a code ending in 7 and get a purchase; the ten ending
    // in 50 get a production order below.
    exec(h, "INSERT INTO COMANCYG (NombreProducto, Cantidad, Valor, Fecha, Concepto, CodigoAB) "
            "SELECT Nombre, 5, 5000, '2026-12-11', 'Compras y Gastos', Codigo FROM INSUMOS WHERE Codigo LIKE '%7'");
    exec(h, "INSERT INTO PRODUCCION (IdProducto, Nombre, Cantidad, Costo, Fecha, Hora, Estado) "
            "SELECT Codigo, Nombre, 3, 30, '2026-12-11', '10:00:00', 'Abierto' FROM INSUMOS WHERE Codigo LIKE '%50'");
    exec(h, "COMMIT");
}

// Fills 53 weeks for each supply, four rows a week. A count of 100 falls every seven days back
// from 2026-12-10, with a sale of -3 two days before it and a purchase of 5 four days before it.
// Between two counts the expected stock is therefore 100 - 3 + 5 = 102 against 100 counted, so a
// rebuild must replace the stale difference of 1 by a Faltante of 2.
void DiaRecalcular(sqlite3* h)
{
    exec(h, "BEGIN");
    exec(h, "UPDATE COMANDAS SET Fecha = '2026-12-11' WHERE NombreProducto = 'Registro de Control'");
    Insumos(h, kRecalcular);
    // 53 weekly counts a year back, two movements a week and a stale difference per count.
    exec(h, "WITH RECURSIVE w(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM w WHERE k < 52) "
            "INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad) "
            "SELECT I.Codigo, I.Nombre, C.Concepto, date('2026-12-10', '-' || (7 * w.k + C.Dias) || ' day'), C.Cantidad "
            "FROM INSUMOS AS I, w, (SELECT 'Registro Inventario' AS Concepto, 0 AS Dias, 100 AS Cantidad "
            "UNION ALL SELECT 'Faltante', 0, 1 UNION ALL SELECT 'Producto Vendido', 2, -3 "
            "UNION ALL SELECT 'Compra', 4, 5) AS C");
    exec(h, "COMMIT");
}

void DiaKardex(sqlite3* h)
{
    exec(h, "BEGIN");
    exec(h, "UPDATE COMANDAS SET Fecha = '2026-12-11' WHERE NombreProducto = 'Registro de Control'");
    Insumos(h, 1);
    // Sixty movements a day, ending on 2026-12-10: row 20000 goes back 0 days and row 1 goes back
    // 19999 / 60 = 333. That keeps the whole card after 2025-12-11, the start date in the raw
    // statement. Even rows are sales of -1, odd ones purchases of 2, except one in 500, which is a
    // Faltante. There is no Registro Inventario row.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad, Costo, Detalle) "
            "SELECT '11010000', 'INSUMO 0', CASE WHEN i % 500 = 1 THEN 'Faltante' WHEN i % 2 = 0 "
            "THEN 'Producto Vendido' ELSE 'Compra' END, "
            "date('2026-12-10', '-' || ((20000 - i) / 60) || ' day'), CASE WHEN i % 2 = 0 THEN -1 ELSE 2 END, 10, "
            "'Detalle ' || i FROM n");
    exec(h, "COMMIT");
}

// Each round runs our code then raw sqlite3 on fresh copies of the model database, each
// on its own new connection.
banco::Figura Medir(const QString& modelo, const QString& ruta, int rondas, const std::function<void()>& nuestro,
                    const std::function<void(sqlite3*)>& crudo)
{
    banco::Figura figura;
    for (int r = 0; r < rondas; ++r) {
        Copiar(modelo, ruta);
        // The data classes work through this global connection, so it must exist before nuestro
        // runs. It is opened before the timer starts, which keeps the opening out of the figure.
        gConexion = std::make_unique<clsConnAdmin>(ruta);
        QElapsedTimer t;
        t.start();
        nuestro();
        const double ms = t.nsecsElapsed() / 1e6;
        // Closed and released before the next Copiar, which deletes this file and its WAL.
        gConexion->Cerrar();
        gConexion.reset();

        // The measured code may write, as Recalcular does, so the raw side starts from its own
        // copy and not from what our side left behind.
        Copiar(modelo, ruta);
        sqlite3* h = Abrir(ruta);
        t.restart();
        crudo(h);
        figura.ronda(ms, t.nsecsElapsed() / 1e6);
        sqlite3_close_v2(h);
    }
    return figura;
}

// Builds a model database and returns its path. Our connection creates the schema and is closed,
// then a raw handle lets llenar add the rows. The result is a template: Medir copies it and does
// not work on it.
QString Modelo(QTemporaryDir& dir, const char* nombre, void (*llenar)(sqlite3*))
{
    const QString ruta = dir.filePath(QString::fromLatin1(nombre));
    {
        clsConnAdmin conn(ruta);
        EsquemaBD::Preparar(conn.connection());
        conn.Cerrar();
    }
    sqlite3* h = Abrir(ruta);
    llenar(h);
    // Moves the WAL's content into the main file and cuts the WAL to zero. Copiar takes the main
    // file alone, so rows still in the WAL would be missing from the copies.
    exec(h, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close_v2(h);
    return ruta;
}

// One entry for each of the six reads in main's SaldosDia block, in the same order. The work date
// is written into the text, so Leer needs no parameters; an added or dropped read has to be
// mirrored on both sides.
const char* const kSaldosRaw[] = {
    "SELECT * FROM INSUMOS WHERE Inventario > 0 ORDER BY Nombre",
    "SELECT C.CodigoAB, SUM(ABS(C.Cantidad)), I.Inventario FROM COMANDAS AS C INNER JOIN INSUMOS AS I "
    "ON I.Codigo = C.CodigoAB WHERE C.CodigoAB <> '' GROUP BY C.CodigoAB, I.Inventario UNION ALL "
    "SELECT CAST(C.CodInsumo AS TEXT), SUM(ABS(C.Cantidad)), I.Inventario FROM ACOMPANAMIENTOS AS C "
    "INNER JOIN INSUMOS AS I ON I.Codigo = CAST(C.CodInsumo AS TEXT) GROUP BY C.CodInsumo, I.Inventario UNION ALL "
    "SELECT C.Codigo, SUM(ABS(C.Cantidad)), I.Inventario FROM RVENT AS C INNER JOIN INSUMOS AS I "
    "ON I.Codigo = C.Codigo WHERE C.Concepto = 'Ventas' AND C.Fecha = '2026-12-11' GROUP BY C.Codigo, I.Inventario",
    "SELECT Codigo, Compra FROM COMPRASHOY",
    "SELECT IdProducto, SUM(ABS(Cantidad)) FROM PRODUCCION WHERE Concepto = 'Produccion' AND Estado = 'Abierto' "
    "GROUP BY IdProducto, Nombre UNION ALL SELECT I.Padre, SUM(ABS(I.cantidad * P.Cantidad)) FROM PRODUCCION AS P "
    "INNER JOIN INSUMOS AS I ON I.Codigo = P.IdProducto WHERE P.Concepto = 'Produccion' AND P.Estado = 'Abierto' "
    "AND I.Padre <> I.Codigo GROUP BY I.Padre",
    "SELECT Codigo, Nombre, SUM(Cantidad) FROM (SELECT Codigo, Nombre, Cantidad FROM movinvhoy WHERE Concepto NOT IN "
    "('Registro Inventario', 'Sobrante', 'Faltante') AND Fecha = '2026-12-11' UNION ALL SELECT Codigo, Nombre, Cantidad "
    "FROM movinv WHERE Concepto NOT IN ('Registro Inventario', 'Sobrante', 'Faltante') AND Fecha = '2026-12-11') "
    "GROUP BY Codigo, Nombre",
    "SELECT CODIGO, TOTAL FROM INSUMOSAGOTADOS",
};

// The rebuild of one supply, raw: the same statements in one transaction.
void RecalcularCrudo(sqlite3* h, const std::string& c)
{
    exec(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    // Each call overwrites the shared st, so the previous statement must be finalized before the
    // next call or its handle is lost.
    auto preparar = [&](const char* sql) {
        check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), h, sql);
        return st;
    };
    preparar("SELECT Fecha FROM movinv WHERE Concepto = 'Registro Inventario' AND Codigo = ? AND Fecha <= '2026-09-12' "
             "ORDER BY Fecha DESC, ID DESC LIMIT 2");
    sqlite3_bind_text(st, 1, c.c_str(), -1, SQLITE_STATIC);
    // The start when no count matches. The loop below overwrites it row by row, newest first, and
    // so ends on the older of the two counts. In this model those are 2026-09-10 and 2026-09-03,
    // and the rebuild starts at 2026-09-03.
    std::string inicio = "2025-12-11";
    while (sqlite3_step(st) == SQLITE_ROW) inicio = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    preparar("SELECT Cantidad, Fecha FROM movinv WHERE Fecha >= ? AND Codigo = ? AND Concepto = 'Registro Inventario' "
             "ORDER BY Fecha, ID");
    sqlite3_bind_text(st, 1, inicio.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, c.c_str(), -1, SQLITE_STATIC);
    std::vector<std::pair<double, std::string>> conteos;
    while (sqlite3_step(st) == SQLITE_ROW)
        conteos.push_back({sqlite3_column_double(st, 0), reinterpret_cast<const char*>(sqlite3_column_text(st, 1))});
    sqlite3_finalize(st);
    preparar("SELECT ID FROM movinv WHERE Fecha > ? AND Codigo = ? AND Concepto IN ('Faltante', 'Sobrante') ORDER BY ID");
    sqlite3_bind_text(st, 1, inicio.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, c.c_str(), -1, SQLITE_STATIC);
    // The ids are gathered first, so that no SELECT on movinv is still open while the loop below
    // deletes from it. From 2026-09-03 on there are 14 of them per supply.
    std::vector<long long> ids;
    while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    for (long long id : ids) {
        // The outbox row copies code and name from the movement itself, so it has to be written
        // before the DELETE.
        preparar("INSERT INTO COMUNICACIONES (Servicio, Tabla, Destino, Funcion, Campo1, Campo2, Campo3) "
                 "SELECT 2, 8, '000000000000000', 'E', ID, Codigo, Nombre FROM movinv WHERE ID = ?");
        sqlite3_bind_int64(st, 1, id);
        check(sqlite3_step(st), h, "outbox");
        sqlite3_finalize(st);
        preparar("DELETE FROM movinv WHERE ID = ?");
        sqlite3_bind_int64(st, 1, id);
        check(sqlite3_step(st), h, "delete");
        sqlite3_finalize(st);
    }
    // Walks neighbouring pairs of counts: 15 counts give 14 gaps. Written as k + 1 < size because
    // size() - 1 would wrap to a huge number when there are no counts.
    for (size_t k = 0; k + 1 < conteos.size(); ++k) {
        preparar("SELECT SUM(Cantidad) FROM movinv WHERE Fecha > ? AND Fecha <= ? AND Concepto NOT IN "
                 "('Registro Inventario', 'Sobrante', 'Faltante') AND Codigo = ?");
        sqlite3_bind_text(st, 1, conteos[k].second.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, conteos[k + 1].second.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, c.c_str(), -1, SQLITE_STATIC);
        // An aggregate without GROUP BY gives one row even when nothing matches. The sum is then
        // NULL, which sqlite3_column_double reads as 0.
        sqlite3_step(st);
        // Earlier count plus movements minus later count, here 100 + 2 - 100 = 2. A positive
        // result means stock is missing (Faltante), a negative one a surplus (Sobrante); the
        // quantity is stored without sign under the date of the later count.
        const double diff = conteos[k].first + sqlite3_column_double(st, 0) - conteos[k + 1].first;
        sqlite3_finalize(st);
        if (diff == 0) continue;
        preparar("INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad, Detalle, Usuario, Hora, Control) "
                 "VALUES (?, 'X', ?, ?, ?, 'Diferencias Inventario 10/12/2026', 'B', '10:00:00', '1')");
        sqlite3_bind_text(st, 1, c.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, diff > 0 ? "Faltante" : "Sobrante", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, conteos[k + 1].second.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 4, diff > 0 ? diff : -diff);
        check(sqlite3_step(st), h, "insert");
        sqlite3_finalize(st);
        // Must directly follow the insert into movinv, as last_insert_rowid() names the latest row
        // inserted on this connection.
        preparar("INSERT INTO COMUNICACIONES (Servicio, Tabla, Destino, Funcion, Campo1, Campo2, Campo3) "
                 "SELECT 2, 8, '000000000000000', 'A', ID, Codigo, Nombre FROM movinv WHERE ID = last_insert_rowid()");
        check(sqlite3_step(st), h, "outbox");
        sqlite3_finalize(st);
    }
    exec(h, "COMMIT");
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so this has to come first.
    // It lets the grid work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 2;
    const QString ruta = dir.filePath(QStringLiteral("bench.db"));
    gUsuario.setNombre(QStringLiteral("BODEGUERO"));
    gFechaTrabajo = QDate(2026, 12, 11);
    gFechaTrabajoTexto = QStringLiteral("11/12/2026");

    const QString saldos = Modelo(dir, "saldos.db", DiaSaldos);
    const banco::Figura s = Medir(
        saldos, ruta, kRondas,
        [] {
            DAO_Inventar dao;
            dao.getSaldosInventario(-1);
            dao.getConsumoHoy();
            dao.getComprasHoy();
            dao.getConsumoProduccion();
            DAO_MovInv().getConsumoDiaRs();
            Conexion().Consultar(QStringLiteral("SELECT CODIGO, TOTAL FROM INSUMOSAGOTADOS"));
        },
        [](sqlite3* h) {
            for (const char* sql : kSaldosRaw) Leer(h, sql);
        });

    const QString recalcular = Modelo(dir, "recalcular.db", DiaRecalcular);
    const banco::Figura r = Medir(
        recalcular, ruta, kRondas,
        [] {
            DAO_MovInv dao;
            for (int i = 0; i < kRecalcular; ++i) {
                TipoInsumo insumo;
                insumo.Codigo = QString::fromStdString(codigo(i));
                insumo.Nombre = QStringLiteral("X");
                insumo.Inventario = 1;
                dao.RecalcularDiferencias(insumo);
            }
        },
        [](sqlite3* h) {
            for (int i = 0; i < kRecalcular; ++i) RecalcularCrudo(h, codigo(i));
        });

    const QString kardex = Modelo(dir, "kardex.db", DiaKardex);
    // Lives outside the measured block, so building the widget is not timed and the last round's
    // content can be checked afterwards.
    FlexGridReport grid;
    const banco::Figura k = Medir(
        kardex, ruta, kRondasKardex,
        [&] {
            TipoInsumo insumo;
            insumo.Codigo = QStringLiteral("11010000");
            DAO_Inventar().getKardex(insumo, grid, gFechaTrabajoTexto, false);
        },
        [](sqlite3* h) {
            Leer(h, "SELECT Fecha FROM movinv WHERE Concepto = 'Registro Inventario' AND Codigo = '11010000' "
                    "AND Fecha <= '2026-12-11' ORDER BY Fecha DESC, ID DESC LIMIT 2");
            // Template for the count rows: a rank, a date comparison and a filter. The rank orders
            // rows within a day: 1 for a count on the start date, 2 for movements, 3 for later
            // counts, 4 for differences. The final ORDER BY 2, 1, 13 sorts by date, rank and ID,
            // so the branches of the UNION must keep the same 14 columns in the same places.
            const char* conteos =
                "SELECT %d, Fecha, Concepto, 0, 0, 0, 0, 0, COALESCE(Costo, 0), 0, COALESCE(Cantidad, 0), Concepto, ID, "
                "COALESCE(Cantidad, 0) FROM movinv WHERE Fecha %s '2025-12-11' AND Codigo = '11010000' AND %s ";
            char p4[512], p3[512], p1[512];
            std::snprintf(p4, sizeof p4, conteos, 4, ">", "Concepto IN ('Sobrante', 'Faltante')");
            std::snprintf(p3, sizeof p3, conteos, 3, ">", "Concepto = 'Registro Inventario'");
            std::snprintf(p1, sizeof p1, conteos, 1, "=", "Concepto = 'Registro Inventario'");
            const std::string sql = std::string(p4) + "UNION ALL " + p3 +
                                    "UNION ALL SELECT 2, Fecha, Detalle, CASE WHEN Cantidad > 0 THEN Cantidad ELSE 0 END, "
                                    "0, CASE WHEN Cantidad < 0 THEN Cantidad ELSE 0 END, 0, 0, 0, COALESCE(Costo, 0), 0, "
                                    "Concepto, ID, COALESCE(Cantidad, 0) FROM movinv WHERE Fecha > '2025-12-11' "
                                    "AND Codigo = '11010000' AND Concepto NOT IN ('Registro Inventario', 'Sobrante', "
                                    "'Faltante') UNION ALL " +
                                    p1 + "ORDER BY 2, 1, 13";
            Leer(h, sql.c_str());
        });
    // An empty card would be quick to build and would pass the target without measuring anything,
    // so it ends the run as an error.
    if (grid.rows() < 2) {
        std::fprintf(stderr, "empty kardex\n");
        return 2;
    }

    // SaldosDia and Recalcular: the median of our times against the median of raw's.
    const double saldosRazon = s.nuestro() / s.crudo(), recalcularRazon = r.nuestro() / r.crudo();
    std::printf("SaldosDia: %.2fx raw, %.1f ms\n", saldosRazon, s.nuestro());
    std::printf("Recalcular: %.2fx raw, %.1f ms\n", recalcularRazon, r.nuestro());
    char detalle[64];
    std::snprintf(detalle, sizeof detalle, "%.1f ms", k.nuestro());
    k.imprimir("Kardex", detalle);
    // Kardex is judged by the figure's own ratio over its rounds, the two others by the quotients
    // computed above.
    const bool ok = saldosRazon <= 2.0 && recalcularRazon <= 2.0 && k.razon() <= 3.0;
    return banco::veredicto(ok, {"SaldosDia <= 2x", "Recalcular <= 2x", "Kardex <= 3x raw"});
}
