// The stock query against raw sqlite3 in the same run:
//  - "ConsultaSaldos": "Ver saldos" of a count group of 1,000 supplies over an open day
//    of 5,000 order lines, 500 side items, 300 movements and 40 open batches, from the
//    click to the formatted grid (offscreen), against one grouped query computing the
//    same balances.
// Prints "ConsultaSaldos: N.NNx raw, T ms"; target <= 3x. Build it in Release.

#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "BaseBanco.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "screens/inventory/FrmVerInvt.h"
#include "platform/ado/Connection.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"

namespace {

using banco::check;
using banco::exec;

// Fills one open day, 11 December 2026, for 1,000 supplies with codes 11010000 to 11010999. The
// multipliers below spread the side items, movements and batches over different supplies, so
// balances vary from row to row.
void Llenar(sqlite3* h)
{
    exec(h, "BEGIN");
    // The control row carries the day that main sets as the working date and that the raw query
    // filters on.
    exec(h, "UPDATE COMANDAS SET Fecha = '2026-12-11' WHERE NombreProducto = 'Registro de Control'");
    exec(h, "INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Inventario1', 'COCINA')");
    // Every third supply has its last count on 10 December, the day before the working date, and
    // kCrudo opens it with UInvC = 50. The others were counted on 1 November and open with CantKal
    // = 100. Both branches of the CASE are therefore exercised.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
            "INSERT INTO INSUMOS (Codigo, Nombre, tipo, Inventario, medida, cantidad, Categoria, Padre, UInvF, UInvC, "
            "CantKal, Costo, Stock, StockMx) SELECT '1101' || printf('%04d', i), 'INSUMO ' || i, 'PEPS', 1, 'GRAMOS', 1, "
            "'Materia Prima', '1101' || printf('%04d', i), CASE WHEN i % 3 = 0 THEN '2026-12-10' ELSE '2026-11-01' END, "
            "50, 100, 10, 5, 200 FROM n");
    // 5,000 lines over 1,000 supplies give five lines of -1 each. kCrudo sums absolute values and
    // negates the total, so each supply shows -5 from these lines.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Concepto, CodigoAB, Estado) "
            "SELECT '1', 'INSUMO ' || (i % 1000), -1, 1000, '2026-12-11', 'Ventas', '1101' || printf('%04d', i % 1000), "
            "'Cancelado' FROM n");
    // As 7 and 1000 share no factor, the 500 items land on 500 different supplies: i = 1 goes to
    // 11010007, whose sales become -6. The code is stored as an integer here, so kCrudo casts it
    // back to text before grouping it with CodigoAB.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
            "INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, CODINSUMO, CANTIDAD, "
            "COSTO) SELECT i, 'X', 1, 'Y', CAST('1101' || printf('%04d', (i * 7) % 1000) AS INTEGER), 1, 0 FROM n");
    // Quantities cycle through 1, 0, -1 and 2, so zero and negative movements are covered. None of
    // the three concepts is on the list kCrudo excludes, so every row counts towards Mov.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
            "INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Fecha, Cantidad, Costo) "
            "SELECT '1101' || printf('%04d', (i * 3) % 1000), 'X', CASE i % 3 WHEN 0 THEN 'Inventario Enviado POS' "
            "WHEN 1 THEN 'Inventario Recibido POS' ELSE 'De Baja' END, '2026-12-11', 2 - i % 4, 0 FROM n");
    // Open batches of 3 for supplies 11, 22 and so on up to 440. Supply 33 shows how the parts
    // meet: opening 50, sales -5, a movement of -1 (i = 11 above) and production 3.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
            "INSERT INTO PRODUCCION (IdProducto, Nombre, Cantidad, Costo, Fecha, Hora, Estado, Concepto) "
            "SELECT '1101' || printf('%04d', i * 11), 'INSUMO ' || (i * 11), 3, 30, '2026-12-11', '10:00:00', "
            "'Abierto', 'Produccion' FROM n");
    exec(h, "COMMIT");
}

// The same balances in one grouped query: opening balance plus the day's sales, side
// items, purchases, movements and open production, per supply of the group, by name.
const char* const kCrudo =
    "SELECT I.Codigo, I.Nombre, I.UInvF, I.medida, I.Costo, "
    "CASE WHEN I.UInvF = '2026-12-10' THEN I.UInvC ELSE I.CantKal END AS Inicial, "
    "COALESCE(V.s, 0) AS Venta, COALESCE(K.s, 0) AS Compra, COALESCE(M.s, 0) AS Mov, COALESCE(P.s, 0) AS Prod "
    "FROM INSUMOS AS I "
    "LEFT JOIN (SELECT c, -SUM(ABS(q)) AS s FROM (SELECT CodigoAB AS c, Cantidad AS q FROM COMANDAS "
    "  WHERE Fecha = '2026-12-11' AND CodigoAB <> '' UNION ALL SELECT CAST(CodInsumo AS TEXT), CANTIDAD "
    "  FROM ACOMPANAMIENTOS) GROUP BY c) AS V ON V.c = I.Codigo "
    "LEFT JOIN (SELECT Codigo AS c, SUM(Compra) AS s FROM COMPRASHOY GROUP BY Codigo) AS K ON K.c = I.Codigo "
    "LEFT JOIN (SELECT Codigo AS c, SUM(Cantidad) AS s FROM movinvhoy WHERE Fecha = '2026-12-11' AND Concepto NOT IN "
    "  ('Registro Inventario', 'Sobrante', 'Faltante') GROUP BY Codigo) AS M ON M.c = I.Codigo "
    "LEFT JOIN (SELECT IdProducto AS c, SUM(Cantidad) AS s FROM PRODUCCION WHERE Estado = 'Abierto' "
    "  GROUP BY IdProducto) AS P ON P.c = I.Codigo "
    "WHERE I.Inventario = 1 ORDER BY I.Nombre";

}  // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is built, since the platform plugin is chosen at that
    // point.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::BaseNueva base("saldos.db");
    sqlite3* h = base.crudo();
    Llenar(h);

    gUsuario.setNombre(QStringLiteral("BODEGUERO"));
    // Same day as the control row and the literals in kCrudo; moving one without the others would
    // make the two sides measure different data.
    gFechaTrabajo = QDate(2026, 12, 11);
    gFechaTrabajoTexto = QStringLiteral("11/12/2026");
    // The rows are already committed when the application connects, and the user and working date
    // are set before the form is obtained.
    base.conectar();
    FrmVerInvt* f = FrmVerInvt::instance();
    f->show();
    // The group is chosen once, outside the timed part, so the rounds measure the query button
    // alone.
    f->ComboTipo->setCurrentIndex(0);

    sqlite3_stmt* st = nullptr;
    // Compiled once before the loop, so each raw time covers running the query and reading its
    // text, not parsing it.
    check(sqlite3_prepare_v2(h, kCrudo, -1, &st, nullptr), h, "crudo");
    banco::Figura figura;
    std::vector<std::string> filas;
    for (int r = 0; r < banco::kRondasMinimas; ++r) {
        QElapsedTimer t;
        t.start();
        // Goes through the real button, and slots connected directly to it run before click()
        // returns, so their work is inside the measured time.
        f->ButtonFiltro->cmdGeneral->click();
        const double nuestro = t.nsecsElapsed() / 1e6;
        // The 1,000 supplies of the group plus one more row. The check sits after the time is
        // taken and before the timer restarts, so it counts for neither side.
        if (f->FlexGridReport1->rows() != 1001) {
            std::fprintf(stderr, "rows: %d\n", f->FlexGridReport1->rows());
            return 2;
        }
        t.restart();
        filas.clear();
        banco::leerTextos(h, st, filas);
        const double crudo = t.nsecsElapsed() / 1e6;
        // Ten columns for each of the 1,000 supplies. The joins are on subqueries grouped by code,
        // so none of them can multiply a supply's row.
        if (filas.size() != 1000 * 10) return 2;
        figura.ronda(nuestro, crudo);
    }
    sqlite3_finalize(st);
    char detalle[64];
    std::snprintf(detalle, sizeof detalle, "%.0f ms", figura.nuestro());
    figura.imprimir("ConsultaSaldos", detalle);
    f->close();
    // The exit status follows the ratio alone; the milliseconds printed above are only
    // informative.
    return banco::veredicto(figura.razon() <= 3.0, {"ConsultaSaldos <= 3x raw"});
}
