// The remote-order monitor's idle polling cycle on a busy day (5,000 order lines, a
// long outbox) against the bare engine running the very same statements (caught from
// one of our cycles), each prepared, stepped and finalized per tick as ours are. The cycle runs every 25 ms, so an idle
// pass must stay cheap: targets <= 1.5x raw and under 0.25 ms.
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BancoSqlite.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "orders/ImpresionComandas.h"
#include "platform/ado/Connection.h"
#include "platform/print/ImpresionCruda.h"
#include "serverlink/FrmPDA.h"

namespace {

constexpr int kLineas = 5000;
constexpr int kCiclos = 400;
constexpr int kRondas = 15;

std::vector<QByteArray> gCapturadas;

int capturar(unsigned tipo, void*, void* p, void*)
{
    if (tipo == SQLITE_TRACE_STMT) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
        if (sql) {
            gCapturadas.emplace_back(sql);
            sqlite3_free(sql);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("dia.db"));
    gConexion = std::make_unique<clsConnAdmin>(ruta);
    EsquemaBD::Preparar(gConexion->connection());
    ImpresionCruda::IniciarCaptura({QStringLiteral("COCINA")}, QStringLiteral("COCINA"));
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    // The pre-bill printout is there in a full program: its request query runs too.
    ImpresionComandas::preFactura = [](const QString&, const OpcionesPreFactura&) {};

    sqlite3* h = gConexion->connection().handle();
    banco::exec(h, "BEGIN");
    for (int i = 0; i < kLineas; ++i) {
        const QByteArray sql = QStringLiteral(
                                   "INSERT INTO COMANDAS (IdMesa, CodigoAB, NombreProducto, Cantidad, Valor, ImprM, "
                                   "IdProducto, Estado, Concepto, Negocio, Mesero) VALUES ('%1', '%2', 'Plato', -1, "
                                   "12000, ' ', %3, 'Pendiente', 'Ventas', 'COCINA', 'LUIS')")
                                   .arg(1001 + i % 60)
                                   .arg(100 + i % 40)
                                   .arg(600 + i / 10)
                                   .toUtf8();
        banco::exec(h, sql.constData());
        if (i % 2 == 0) {
            const QByteArray fila = QStringLiteral("INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, "
                                                   "Funcion, Enviado, Campo1) VALUES (1, 6, '0', '0', 'A', 1, '%1')")
                                        .arg(i)
                                        .toUtf8();
            banco::exec(h, fila.constData());
        }
    }
    banco::exec(h, "COMMIT");

    FrmPDA monitor;
    // The statements of one idle cycle, as the engine ran them.
    monitor.Timer2_Timer();
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, capturar, nullptr);
    monitor.Timer2_Timer();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    // The bare engine does per tick what the cycle does: prepare, step through the
    // rows (reading each column), finalize.
    auto cicloCrudo = [&] {
        for (const QByteArray& sql : gCapturadas) {
            sqlite3_stmt* st = nullptr;
            banco::check(sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr), h, sql.constData());
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    (void)sqlite3_column_text(st, c);
            }
            sqlite3_finalize(st);
        }
    };

    std::vector<double> nuestro, crudo;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kCiclos; ++i)
            monitor.Timer2_Timer();
        nuestro.push_back(t.nsecsElapsed() / 1000.0 / kCiclos);
        t.restart();
        for (int i = 0; i < kCiclos; ++i)
            cicloCrudo();
        crudo.push_back(t.nsecsElapsed() / 1000.0 / kCiclos);
    }

    const double n = banco::median(nuestro), c = banco::median(crudo);
    if (qEnvironmentVariableIsSet("TEBRIN_BENCH_PLAN")) {
        for (const QByteArray& s : gCapturadas) {
            std::printf("  %s\n", s.constData());
            sqlite3_stmt* plan = nullptr;
            sqlite3_prepare_v2(h, ("EXPLAIN QUERY PLAN " + s).constData(), -1, &plan, nullptr);
            while (plan && sqlite3_step(plan) == SQLITE_ROW)
                std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
            sqlite3_finalize(plan);
        }
    }
    std::printf("idle cycle: %zu statements, %.1f us, raw %.1f us\n", gCapturadas.size(), n, c);
    std::printf("FrmPDA: %.2fx raw, %.3f ms\n", n / c, n / 1000.0);
    const bool ok = n / c <= 1.5 && n / 1000.0 < 0.25;
    std::printf("%s (targets: FrmPDA <= 1.5x raw, < 0.25 ms)\n", ok ? "OK" : "SHORT");
    ImpresionComandas::preFactura = nullptr;
    gConexion->Cerrar();
    gConexion.reset();
    return ok ? 0 : 1;
}
