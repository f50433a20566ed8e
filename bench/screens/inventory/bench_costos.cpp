// The cost list and the inconsistencies list against raw sqlite3 in the same run:
//  - "ListaCostos": the cost list of 2,000 raw materials with a year of weekly purchases
//    in movinv (104,000 rows), read through CONSULTACOSTOS into the grid, against one
//    grouped aggregate giving the same figures;
//  - "Inconsistencias": the "Mes" view of 3,000 difference rows in 40 category groups
//    into the list, against the joined query that reads the same rows.
// Prints "<Name>: N.NNx raw, T ms"; target <= 2x. Build it in Release.

#include <sqlite3.h>

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QRadioButton>
#include <cstdio>
#include <string>
#include <vector>

#include "BaseBanco.h"
#include "foundation/Variables.h"
#include "screens/inventory/DialogInconsistenciasInventario.h"
#include "screens/inventory/dlgCostoEstimado.h"
#include "platform/ado/Connection.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

using banco::check;
using banco::exec;

// Fills the tables both sides read. The counts fixed here (2,000 supplies, 3,000 differences, 40
// groups) are repeated in the row and cell checks of main, so change them together.
void Llenar(sqlite3* h)
{
    exec(h, "BEGIN");
    // Puts the control row on 11 December 2026, the same day main later sets as the working date.
    exec(h, "UPDATE COMANDAS SET Fecha = '2026-12-11' WHERE NombreProducto = 'Registro de Control'");
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 39) "
            "INSERT INTO PUAB (Codigo, Nombre) SELECT CAST(100 + i AS TEXT), 'GRUPO ' || i FROM n");
    // A code is a three-digit group plus a five-digit serial: i = 45 gives group 105, code
    // '10500045' and cost 10 + 45 % 7 = 13. The three-digit prefix is what the differences query
    // joins on.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
            "INSERT INTO INSUMOS (Codigo, Nombre, tipo, Inventario, medida, cantidad, Categoria, Padre, UInvF, UInvC, "
            "CantKal, Costo, CostoEstimado) SELECT CAST(100 + i % 40 AS TEXT) || printf('%05d', i), 'INSUMO ' || i, "
            "'PEPS', 1, 'GRAMOS', 1, 'Materia Prima', CAST(100 + i % 40 AS TEXT) || printf('%05d', i), '2026-11-30', "
            "0, 0, 10 + i % 7, 0 FROM n");
    // i % 2000 picks the supply and i / 2000 the week, so each supply gets 52 purchases from
    // 2025-12-11 to 2026-12-03. For example, i = 2041 is supply 41 in week 1, code '10100041',
    // dated 2025-12-18. Since 40 divides 2000, the codes match those in INSUMOS. Quantities run
    // from 100 to 112, so the weighted average never divides by zero.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 103999) "
            "INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad, Costo, Detalle) "
            "SELECT CAST(100 + (i % 2000) % 40 AS TEXT) || printf('%05d', i % 2000), 'INSUMO ' || (i % 2000), 'Compra', "
            "date('2025-12-11', '+' || ((i / 2000) * 7) || ' day'), 100 + i % 13, 10 + i % 11, 'Compra' FROM n");
    // Every difference falls between 1 and 30 November 2026, inside the month both sides read. The
    // 3,000 rows reach all 2,000 supplies and so all 40 groups; a third are 'Sobrante', the rest
    // 'Faltante'.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
            "INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad, Costo, Detalle) "
            "SELECT CAST(100 + (i % 2000) % 40 AS TEXT) || printf('%05d', i % 2000), 'INSUMO ' || (i % 2000), "
            "CASE WHEN i % 3 = 0 THEN 'Sobrante' ELSE 'Faltante' END, date('2026-11-01', '+' || (i % 30) || ' day'), "
            "1 + i % 9, 0, 'Diferencias Inventario' FROM n");
    exec(h, "COMMIT");
    // Gathers index statistics for the query planner, after the rows are in place.
    exec(h, "ANALYZE");
}

// The cost list's figures in one grouped aggregate.
const char* const kCrudoCostos =
    "SELECT I.Codigo, I.Nombre, COALESCE(I.CostoEstimado, 0), COALESCE(P.promedio, I.Costo, 0), COALESCE(I.Costo, 0) "
    "FROM INSUMOS AS I LEFT JOIN (SELECT Codigo, SUM(ABS(Costo * Cantidad)) / SUM(ABS(Cantidad)) AS promedio "
    "FROM movinv WHERE Concepto = 'Compra' AND Cantidad <> 0 GROUP BY Codigo) AS P ON P.Codigo = I.Codigo "
    "WHERE I.Categoria = 'Materia Prima'";

// Seven columns per difference, hence the 3000 * 7 cells expected in main. The date range is half
// open, so 30 November is included and 1 December is not.
const char* const kCrudoDiferencias =
    "SELECT M.Codigo, M.Fecha, M.Nombre, M.Concepto, M.Cantidad, P.Codigo, P.Nombre FROM PUAB AS P "
    "INNER JOIN movinv AS M ON P.Codigo = substr(M.Codigo, 1, 3) WHERE M.Concepto IN ('Faltante', 'Sobrante') "
    "AND M.Fecha >= '2026-11-01' AND M.Fecha < '2026-12-01' ORDER BY M.Codigo";

// Times the screen's load and the raw query back to back in each round, so both meet similar
// machine conditions. celdas is rows times columns of the raw result.
template <class Nuestro>
banco::Figura Medir(sqlite3* h, const char* crudo, size_t celdas, Nuestro&& nuestro)
{
    sqlite3_stmt* st = nullptr;
    // Prepared once, before the rounds, so the raw time leaves out compiling the SQL.
    check(sqlite3_prepare_v2(h, crudo, -1, &st, nullptr), h, "crudo");
    banco::Figura figura;
    std::vector<std::string> filas;
    for (int r = 0; r < banco::kRondasMinimas; ++r) {
        QElapsedTimer t;
        t.start();
        nuestro();
        const double ms = t.nsecsElapsed() / 1e6;
        t.restart();
        filas.clear();
        banco::leerTextos(h, st, filas);
        const double msCrudo = t.nsecsElapsed() / 1e6;
        // A different cell count means the two sides did not read the same data and the ratio
        // would be meaningless, so the run stops with status 2.
        if (filas.size() != celdas) {
            std::fprintf(stderr, "raw cells: %zu\n", filas.size());
            std::exit(2);
        }
        figura.ronda(ms, msCrudo);
    }
    sqlite3_finalize(st);
    return figura;
}

bool Informar(const banco::Figura& f, const char* nombre)
{
    char detalle[64];
    std::snprintf(detalle, sizeof detalle, "%.0f ms", f.nuestro());
    f.imprimir(nombre, detalle);
    return f.razon() <= 2.0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is built, because Qt picks its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::BaseNueva base("costos.db");
    sqlite3* h = base.crudo();
    Llenar(h);

    // The date and its day/month/year text must name the same day, and both must agree with the
    // control row written by Llenar.
    gFechaTrabajo = QDate(2026, 12, 11);
    gFechaTrabajoTexto = QStringLiteral("11/12/2026");
    base.conectar();

    dlgCostoEstimado* costos = dlgCostoEstimado::instance();
    const banco::Figura lista = Medir(h, kCrudoCostos, 2000 * 5, [&] {
        costos->CargarCostos();
        // One row per supply plus one more. A short or empty load would otherwise pass as a fast
        // one.
        if (costos->fgrListaCostos->rows() != 2001) {
            std::fprintf(stderr, "cost rows: %d\n", costos->fgrListaCostos->rows());
            std::exit(2);
        }
    });

    DialogInconsistenciasInventario* d = DialogInconsistenciasInventario::instance();
    d->show();
    d->Opt1[0]->setChecked(true);
    {
        // Keeps the date change from setting off the picker's slots, so the load is left to the
        // timed call. Signals resume at the end of this block.
        const QSignalBlocker sinAviso(d->DTPicker1);
        // Any day in November 2026 would do for a month view; it has to match the range written
        // into kCrudoDiferencias.
        d->DTPicker1->setDate(QDate(2026, 11, 15));
    }
    const banco::Figura diferencias = Medir(h, kCrudoDiferencias, 3000 * 7, [&] {
        d->CargarFaltantesSobrantes();
        // The 3,000 differences, one row for each of the 40 groups, and one more.
        if (d->FlexDifer->rows() != 1 + 3000 + 40) {
            std::fprintf(stderr, "difference rows: %d\n", d->FlexDifer->rows());
            std::exit(2);
        }
    });

    // A plain & evaluates both calls, so the second figure is printed even when the first misses
    // its target; && would skip it.
    const bool ok = Informar(lista, "ListaCostos") & Informar(diferencias, "Inconsistencias");
    d->close();
    return banco::veredicto(ok, {"ListaCostos, Inconsistencias <= 2x raw"});
}
