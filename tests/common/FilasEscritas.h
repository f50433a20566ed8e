#pragma once
// How many rows a piece of work wrote (inserted, changed or removed) through the program's
// connection, on either engine: the file engine counts its changes itself; on the database
// server the work runs inside a transaction whose own counters are read before it is rolled
// back (the work is only measured, never kept there).

#include "TestDb.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"

#include <utility>

template <typename F>
qint64 FilasEscritas(F&& trabajo)
{
    if (!TestDb::EnServidor()) {
        const qint64 antes = Cuenta(QStringLiteral("SELECT total_changes()"));
        std::forward<F>(trabajo)();
        return Cuenta(QStringLiteral("SELECT total_changes()")) - antes;
    }
    // The counters also hold what earlier statements of this connection wrote until the
    // server takes them in, which it does only between transactions: the difference counts.
    const QString contadas =
        QStringLiteral("SELECT COALESCE(SUM(n_tup_ins + n_tup_upd + n_tup_del), 0) FROM pg_stat_xact_user_tables");
    Conexion().BeginTrans();
    qint64 filas = 0;
    try {
        const qint64 antes = Cuenta(contadas);
        std::forward<F>(trabajo)();
        filas = Cuenta(contadas) - antes;
    } catch (...) {
        Conexion().RollbackTrans();
        throw;
    }
    Conexion().RollbackTrans();
    return filas;
}
