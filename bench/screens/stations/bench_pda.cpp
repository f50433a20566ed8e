// The remote-order monitor's idle polling cycle on a busy day (5,000 order lines, a
// long outbox) against the bare engine running the very same statements (caught from
// one of our cycles), each prepared, stepped and finalized per tick as ours are. The cycle runs every 25 ms, so an idle
// pass must stay cheap: targets <= 1.5x raw and under 0.25 ms.
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "BaseBanco.h"
#include "foundation/Variables.h"
#include "data/orders/ImpresionComandas.h"
#include "platform/ado/Connection.h"
#include "platform/print/ImpresionCruda.h"
#include "screens/stations/FrmPDA.h"

namespace {

constexpr int kLineas = 5000;
constexpr int kCiclos = 400;
constexpr int kRondas = 15;
static_assert(kRondas >= banco::kRondasMinimas);

std::vector<QByteArray> gCapturadas;

void capturar(const QByteArray& sql)
{
    if (!sql.isEmpty()) gCapturadas.push_back(sql);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::BaseNueva base("dia.db");
    base.conectar();
    ImpresionCruda::IniciarCaptura({QStringLiteral("COCINA")}, QStringLiteral("COCINA"));
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    // The pre-bill printout is there in a full program: its request query runs too.
    ImpresionComandas::preFactura = [](const QString&, const OpcionesPreFactura&) {};

    // The raw side works on the same file through a connection of its own.
    sqlite3* h = base.crudo();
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
    gConexion->connection().setStatementObserver(capturar);
    monitor.Timer2_Timer();
    gConexion->connection().setStatementObserver({});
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

    banco::Figura figura;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kCiclos; ++i)
            monitor.Timer2_Timer();
        const double nuestro = t.nsecsElapsed() / 1000.0 / kCiclos;
        t.restart();
        for (int i = 0; i < kCiclos; ++i)
            cicloCrudo();
        figura.ronda(nuestro, t.nsecsElapsed() / 1000.0 / kCiclos);
    }

    const double n = figura.nuestro(), c = figura.crudo();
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
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.3f ms", n / 1000.0);
    figura.imprimir("FrmPDA", ms);
    const bool ok = figura.razon() <= 1.5 && n / 1000.0 < 0.25;
    ImpresionComandas::preFactura = nullptr;
    return banco::veredicto(ok, {"FrmPDA <= 1.5x raw, < 0.25 ms"});
}
