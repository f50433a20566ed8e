// The database door against the bare engine, in one run:
//  - clsConnAdmin::Query reading a 10,000-row table into a Recordset and walking it,
//    reading every field by name, against the same statement stepped with the sqlite3 C
//    API into QString/double/QDate;
//  - 1,000 clsConnAdmin::comando inserts with parameters inside one transaction against
//    1,000 inserts through one prepared statement (bind, step, reset).
// Prints the ratios; the targets are Query <= 2.0x and comando <= 1.5x raw.
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <sqlite3.h>

#include "BancoSqlite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "foundation/clsConnAdmin.h"
#include "platform/ado/Connection.h"

namespace {

constexpr int kFilas = 10000;
constexpr int kInserciones = 1000;
constexpr int kRondas = 15;
// Stops the build if the round count falls below the minimum banco sets.
static_assert(kRondas >= banco::kRondasMinimas);

const QString kConsulta = QStringLiteral("SELECT Id, Nombre, Valor, Fecha FROM datos ORDER BY Id");
const QString kInsercion =
    QStringLiteral("INSERT INTO movs (Nombre, Valor, Fecha, Cantidad) VALUES (?, ?, ?, ?)");

using banco::check;
using banco::exec;

// What both sides compute from the rows, so that neither reads for nothing.
struct Suma {
    // Sum of the row ids; for ids 1 to 10,000 it comes to 50,005,000.
    qint64 ids = 0;
    // Counts QString units, not UTF-8 bytes: "Producto número 1" adds 17, though it is stored in
    // 18 bytes.
    qint64 letras = 0;
    double valores = 0;
    qint64 dias = 0;
    // Exact equality on the double works because both sides add the same values in the same order,
    // and multiples of 1.25 at this size have no rounding error.
    bool operator==(const Suma& o) const
    {
        return ids == o.ids && letras == o.letras && valores == o.valores && dias == o.dias;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared before conn, so it is destroyed after it and the directory is removed only once the
    // connection object is gone.
    QTemporaryDir dir;
    if (!dir.isValid()) return 2;
    const QString ruta = dir.filePath(QStringLiteral("bench.db"));
    clsConnAdmin conn(ruta);
    // The bare engine on its own connection to the same file.
    sqlite3* h = nullptr;
    // Without SQLITE_OPEN_CREATE this open fails if the file does not exist, so conn has to be
    // constructed first.
    check(sqlite3_open_v2(ruta.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), h, "open");
    // Two connections share the file; a lock held by the other is waited on for up to 5 s before
    // SQLITE_BUSY comes back.
    sqlite3_busy_timeout(h, 5000);

    exec(h,
         "CREATE TABLE datos (Id INTEGER PRIMARY KEY, Nombre TEXT COLLATE NOCASE, Valor REAL, Fecha DATE)");
    exec(h,
         "CREATE TABLE movs (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT COLLATE NOCASE, Valor REAL, "
         "Fecha DATE, Cantidad INTEGER)");
    {
        // One transaction for the whole fill, otherwise each of the 10,000 inserts would commit on
        // its own.
        exec(h, "BEGIN");
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(h, "INSERT INTO datos VALUES (?,?,?,?)", -1, &st, nullptr), h, "prepare");
        const QDate base(2024, 1, 1);
        for (int i = 1; i <= kFilas; ++i) {
            const QByteArray nombre = QStringLiteral("Producto número %1").arg(i).toUtf8();
            // The dates cycle through 365 days: row 1 gets 2024-01-02, row 364 gets 2024-12-30 and
            // row 365 is back at 2024-01-01.
            const QByteArray fecha = base.addDays(i % 365).toString(Qt::ISODate).toUtf8();
            sqlite3_bind_int(st, 1, i);
            // SQLITE_TRANSIENT makes SQLite copy the text, since the byte array dies at the end of
            // the iteration. The length is in bytes.
            sqlite3_bind_text(st, 2, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, i * 1.25);
            sqlite3_bind_text(st, 4, fecha.constData(), int(fecha.size()), SQLITE_TRANSIENT);
            check(sqlite3_step(st), h, "insert");
            // A stepped statement must be reset before its parameters can be bound again.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec(h, "COMMIT");
    }

    // ---- reading ----
    const QDate epoca(2000, 1, 1);
    Suma sumaNuestra, sumaCruda;
    auto nuestra = [&] {
        Suma s;
        Recordset rs = conn.Query(kConsulta);
        while (!rs.Eof()) {
            s.ids += rs.Fields(QStringLiteral("Id")).Value().toInt();
            s.letras += rs.Fields(QStringLiteral("Nombre")).Value().toString().size();
            s.valores += rs.Fields(QStringLiteral("Valor")).Value().toDouble();
            // Turns the date into a number that can be summed: 2024-01-02 is 8,767 days after
            // 2000-01-01.
            s.dias += epoca.daysTo(rs.Fields(QStringLiteral("Fecha")).Value().toDate());
            rs.MoveNext();
        }
        rs.Close();
        sumaNuestra = s;
    };
    // Prepares and finalizes on every call, so the raw time includes compiling the SQL.
    auto cruda = [&] {
        Suma s;
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = kConsulta.toUtf8();
        check(sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr), h, "prepare");
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const int id = sqlite3_column_int(st, 0);
            // Copied into a QString at once, because SQLite's text pointer is valid only until the
            // next step, reset or finalize.
            const QString nombre = QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1));
            const double valor = sqlite3_column_double(st, 2);
            const QDate fecha =
                QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                                                    sqlite3_column_bytes(st, 3)),
                                  Qt::ISODate);
            s.ids += id;
            s.letras += nombre.size();
            s.valores += valor;
            s.dias += epoca.daysTo(fecha);
        }
        // The loop also ends on an error, so the last code is checked to tell that from
        // SQLITE_DONE.
        check(rc, h, "step");
        sqlite3_finalize(st);
        sumaCruda = s;
    };

    // ---- writing ----
    const QDate hoy(2024, 6, 1);
    // Empties the table after each timed side, so both insert into an empty one. AUTOINCREMENT ids
    // still keep growing.
    auto limpiar = [&] { exec(h, "DELETE FROM movs"); };
    // Opens no transaction itself; the caller must have begun one on conn.
    auto comandos = [&] {
        for (int i = 0; i < kInserciones; ++i)
            conn.comando(kInsercion,
                         {QStringLiteral("Movimiento %1").arg(i), i * 0.5, hoy.addDays(i % 30), i});
    };
    // Prepares once for all 1,000 rows, inside the timed part, and binds the same values as
    // comandos.
    auto insercionesCrudas = [&] {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = kInsercion.toUtf8();
        check(sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr), h, "prepare");
        for (int i = 0; i < kInserciones; ++i) {
            const QByteArray nombre = QStringLiteral("Movimiento %1").arg(i).toUtf8();
            const QByteArray fecha = hoy.addDays(i % 30).toString(Qt::ISODate).toUtf8();
            sqlite3_bind_text(st, 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 2, i * 0.5);
            sqlite3_bind_text(st, 3, fecha.constData(), int(fecha.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 4, i);
            check(sqlite3_step(st), h, "insert");
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    };

    // Returns microseconds for f alone; antes and despues run outside the clock, and an empty one
    // is skipped.
    auto medir = [](const std::function<void()>& f, const std::function<void()>& antes = {},
                    const std::function<void()>& despues = {}) {
        if (antes) antes();
        QElapsedTimer t;
        t.start();
        f();
        const double us = double(t.nsecsElapsed()) / 1000.0;
        if (despues) despues();
        return us;
    };

    // Warm-up (page cache, statement cache), then alternating rounds.
    nuestra();
    cruda();
    banco::Figura consulta, comando;
    for (int r = 0; r < kRondas; ++r) {
        // Kept in a variable so that our side surely runs before the raw one; argument evaluation
        // order would not guarantee it.
        const double q = medir(nuestra);
        consulta.ronda(q, medir(cruda));
        const double c = medir(
            comandos, [&] { conn.BeginTrans(); },
            [&] {
                // Commit comes before limpiar, which writes through h: SQLite allows one writer at
                // a time, so the delete would wait on conn's open transaction.
                conn.CommitTrans();
                limpiar();
            });
        // BEGIN IMMEDIATE takes the write lock before the clock starts, not at the first insert.
        comando.ronda(c, medir(
                             insercionesCrudas, [&] { exec(h, "BEGIN IMMEDIATE"); },
                             [&] {
                                 exec(h, "COMMIT");
                                 limpiar();
                             }));
    }
    // Compares the sums left by the last round; a mismatch means the two sides did not read the
    // same data, so no ratio is printed.
    if (!(sumaNuestra == sumaCruda)) {
        std::fprintf(stderr, "the two reads differ\n");
        return 2;
    }
    char detalle[64];
    // The rounds are in microseconds, so 12,500 prints as "12.50 ms".
    std::snprintf(detalle, sizeof detalle, "%.2f ms for %d rows", consulta.nuestro() / 1000.0, kFilas);
    consulta.imprimir("Query", detalle);
    std::snprintf(detalle, sizeof detalle, "%.2f ms for %d inserts", comando.nuestro() / 1000.0, kInserciones);
    comando.imprimir("comando", detalle);
    // Both limits must hold, and a ratio exactly on its limit passes.
    const bool ok = consulta.razon() <= 2.0 && comando.razon() <= 1.5;
    sqlite3_close_v2(h);
    conn.Cerrar();
    return banco::veredicto(ok, {"Query <= 2.0x", "comando <= 1.5x"});
}
