// The remission history against raw sqlite3 in the same run:
//  - "Remisiones": a year's list (7,300 documents of 5 lines each in the movement history)
//    from "Buscar" of the remission history screen to the filled report grid (offscreen),
//    against one raw grouping of the same rows into one row per document.
// Prints "Remisiones: N.NNx raw, T ms"; target <= 2x. Build it in Release.

#include <sqlite3.h>

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "BaseBanco.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "platform/ado/Connection.h"
#include "screens/purchasing/frmHistoricoRemisiones.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

using banco::check;
using banco::exec;

constexpr int kDocumentos = 7300;

// 20 documents a day over 365 days, alternately remissions and receipts, 5 lines each,
// among other movements of the same days that are no documents.
void Llenar(sqlite3* h)
{
    exec(h, "BEGIN");
    exec(h, "UPDATE COMANDAS SET Fecha = '2027-01-01' WHERE NombreProducto = 'Registro de Control'");
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 7299 * 5 + 4) "
            "INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Hora, Cantidad, Unidad, Detalle, IdTercero, SyA, "
            "NumeroRR, Control, Costo) SELECT '1101' || printf('%04d', i % 500), 'INSUMO ' || (i % 500), "
            "CASE (i / 5) % 2 WHEN 0 THEN 'Remision' ELSE 'Recibo' END, "
            "date('2026-01-01', '+' || ((i / 5) / 20) || ' days'), printf('%02d:%02d:00', 8 + (i / 5) % 12, i % 60), "
            "CASE (i / 5) % 2 WHEN 0 THEN -2 ELSE 2 END, 'Kilo', 'PROVEEDOR ' || ((i / 5) % 40), "
            "'9001' || ((i / 5) % 40), '11001000' || printf('%02d', (i / 5) % 40), CAST(i / 5 AS TEXT), "
            "CAST(i / 5 AS TEXT), 1000 FROM n");
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 36499) "
            "INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad) SELECT '1101' || printf('%04d', i % 500), "
            "'INSUMO ' || (i % 500), 'Producto Vendido', date('2026-01-01', '+' || (i % 365) || ' days'), -1 FROM n");
    exec(h, "COMMIT");
}

const char* const kCrudo =
    "SELECT Concepto, MAX(Hora), Fecha, NumeroRR, Detalle, IdTercero, SyA FROM movinv "
    "WHERE Fecha >= '2026-01-01' AND Fecha <= '2026-12-31' AND Concepto IN ('Recibo', 'Remision') "
    "GROUP BY NumeroRR, Concepto, Detalle, IdTercero, SyA, Fecha ORDER BY 3, 2, 4";

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::BaseNueva base("remisiones.db");
    sqlite3* h = base.crudo();
    Llenar(h);

    // The business day follows the year listed: the whole list comes from the history.
    gFechaTrabajo = QDate(2027, 1, 1);
    gFechaTrabajoTexto = QStringLiteral("01/01/2027");
    base.conectar();
    frmHistoricoRemisiones* f = frmHistoricoRemisiones::instance();
    f->show();
    f->dtpFechaInicial->setDate(QDate(2026, 1, 1));
    f->dtpFechaFinal->setDate(QDate(2026, 12, 31));

    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h, kCrudo, -1, &st, nullptr), h, "crudo");
    banco::Figura figura;
    std::vector<std::string> filas;
    for (int r = 0; r < banco::kRondasMinimas; ++r) {
        QElapsedTimer t;
        t.start();
        f->cmdConsultar->cmdGeneral->click();
        const double nuestro = t.nsecsElapsed() / 1e6;
        if (f->fgrConsulta->rows() != kDocumentos + 1) {
            std::fprintf(stderr, "rows: %d\n", f->fgrConsulta->rows());
            return 2;
        }
        t.restart();
        filas.clear();
        banco::leerTextos(h, st, filas);
        const double crudo = t.nsecsElapsed() / 1e6;
        if (filas.size() != size_t(kDocumentos) * 7) {
            std::fprintf(stderr, "raw cells: %zu\n", filas.size());
            return 2;
        }
        figura.ronda(nuestro, crudo);
    }
    sqlite3_finalize(st);
    char detalle[64];
    std::snprintf(detalle, sizeof detalle, "%.0f ms", figura.nuestro());
    figura.imprimir("Remisiones", detalle);
    f->close();
    return banco::veredicto(figura.razon() <= 2.0, {"Remisiones <= 2x raw"});
}
