// The corrections list and the tip sharing, against raw sqlite3 doing the same work in
// the same run:
//  - one kind over a month of a 100,000-row audit log into the corrections list's grid
//    (the screen's "Buscar"), against the raw query reading every column of every row;
//  - the day's tips of a 5,000-line day shared among the waiters, against raw SQL that
//    builds the same shares through temporary tables and reads the result.
// Prints "ListaCorrecciones: N.NNx raw, T ms, ..." and "PropinasMeseros: N.NNx raw, T ms,
// ..." and ends "OK" when both medians are <= 2x, "SHORT" otherwise. Build it in Release:
// cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF; runs offscreen.

#include <sqlite3.h>

#include "BaseBanco.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>
#include <string>
#include <vector>

#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/ado/Connection.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "screens/tables/FrmCorrecciones.h"

namespace {

// The row index i alone decides the fixture, so the log, the day and the row counts checked
// further down are the same on every run.
constexpr int kLog = 100000;
constexpr int kDias = 90;
constexpr int kLineas = 5000;
constexpr int kRondas = 9;
static_assert(kRondas >= banco::kRondasMinimas);

using banco::check;
using banco::exec;

// The fill picks an entry with % 6, so the length of this list and that modulus must change
// together. No other entry starts with "Comanda Borrada", so the prefix search on that kind
// matches it alone.
const char* const kClases[] = {"Comanda Borrada", "Factura Anulada", "Nuevo Producto", "Modifica Producto",
                               "Impresion Cuenta", "Traslado Efectivo"};

}  // namespace

// Fills one database through the raw handle, then times our code and plain SQL in turn within each
// round, so a slow spell of the machine tends to touch both. Each part compares result sizes
// before its figure counts; a mismatch ends the run with 2 and no verdict.
int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set is kept, so the run can also be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::BaseNueva base("bench.db");
    base.conectar();
    sqlite3* h = base.crudo();

    // The log: 100,000 rows over 90 days, six kinds in turn.
    exec(h, "BEGIN");
    sqlite3_stmt* ins = nullptr;
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO CORRECCIONES (Fecha, Hora, HoraCorrec, NombreProducto, IdMesa, Cantidad, "
                             "Valor, Concepto, Estado, Responsable, Mesero, IdFactura) "
                             "VALUES (date('2026-12-12', ?), '20:00:00', '20:10:00', ?, ?, -1, 12000, ?, ?, "
                             "'ADMINISTRADOR', 'CAMILA', ?)",
                             -1, &ins, nullptr),
          h, "prepare log");
    // The kind changes every 7 rows because 90 is a multiple of 6: with i % 6 each date would hold
    // a single kind. As written, rows 0, 90 and 180 share a date and get kinds 0, 0 and 1 (180 / 7
    // = 25, 25 % 6 = 1).
    for (int i = 0; i < kLog; ++i) {
        const std::string dia = "-" + std::to_string(i % kDias) + " days";
        const std::string nombre = "PRODUCTO " + std::to_string(i % 300);
        const std::string mesa = std::to_string(i % 40 + 1);
        const char* clase = kClases[(i / 7) % 6];
        // These strings die at the end of the iteration while sqlite3_reset keeps the bindings, so
        // SQLite takes its own copy; the literals can be bound in place.
        sqlite3_bind_text(ins, 1, dia.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, mesa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 4, clase, -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 5, i % 5 == 0 ? "Factura Reversada" : "Comandas", -1, SQLITE_STATIC);
        sqlite3_bind_int(ins, 6, i);
        check(sqlite3_step(ins), h, "insert log");
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);

    // The day: 5,000 sales lines over 600 invoices, four waiters in three areas, a tip on
    // most invoices.
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Mesero, Negocio, Estado, "
                             "Concepto, IdFactura) VALUES ('4', ?, -1, ?, ?, ?, 'Cancelado', ?, ?)",
                             -1, &ins, nullptr),
          h, "prepare day");
    const char* meseros[] = {"ANA", "LUIS", "PEDRO", "SOFIA"};
    const char* areas[] = {"BAR", "COCINA", "PARRILLA"};
    // 600 is a multiple of 4, 3 and 30, so all lines of an invoice share one waiter, area and
    // price. Invoice 1 gets rows 0, 600, ... 4800: nine lines of ANA in BAR at 1000 each. Across
    // invoices all 12 waiter and area pairs occur.
    for (int i = 0; i < kLineas; ++i) {
        sqlite3_bind_text(ins, 1, "PLATO", -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 2, 1000.0 * (i % 30 + 1));
        sqlite3_bind_text(ins, 3, meseros[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 4, areas[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 5, "Ventas", -1, SQLITE_STATIC);
        sqlite3_bind_int(ins, 6, i % 600 + 1);
        check(sqlite3_step(ins), h, "insert day");
        sqlite3_reset(ins);
    }
    // Every fifth invoice goes without, leaving 480 tips. They are stored negative (invoice 1:
    // -2001) under a concept other than "Ventas", so they stay out of the sales totals and reach
    // the waiters only through the invoice number.
    for (int f = 1; f <= 600; ++f) {
        if (f % 5 == 0) continue;
        sqlite3_bind_text(ins, 1, "Valor recibido propinas", -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 2, -2000.0 - f);
        sqlite3_bind_text(ins, 3, "CAJA", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 4, "", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 5, "Caja Recibido", -1, SQLITE_STATIC);
        sqlite3_bind_int(ins, 6, f);
        check(sqlite3_step(ins), h, "insert tip");
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    // One transaction covers both fills, sparing a commit per row; it must end before the screen
    // reads, since another connection sees none of these rows until then.
    exec(h, "COMMIT");

    // ---- the corrections list ----
    FrmCorrecciones pantalla;
    pantalla.show();
    // Both ends are included: 30 dates, offsets 0 to 29 of the 90, or about 5,556 rows of the
    // chosen kind. Dates and kind must stay equal to the literals of the raw query below.
    pantalla.dtpFechaInicial->setDate(QDate(2026, 11, 13));
    pantalla.dtpFechaFinal->setDate(QDate(2026, 12, 12));
    pantalla.cboConsultas->setCurrentIndex(FrmCorrecciones::Consultas().indexOf(QStringLiteral("Comanda Borrada")));
    QAbstractButton* buscar = pantalla.cmdSearch->cmdGeneral;
    sqlite3_stmt* lista = nullptr;
    // Prepared once for all the rounds, so the raw time holds only the running and reading of the
    // query.
    check(sqlite3_prepare_v2(h,
                             "SELECT * FROM CORRECCIONES WHERE (Fecha >= '2026-11-13' AND Fecha <= '2026-12-12') "
                             "AND Concepto LIKE 'Comanda Borrada%' ESCAPE '\\' ORDER BY IdComanda",
                             -1, &lista, nullptr),
          h, "prepare list");
    banco::Figura fLista;
    std::vector<std::string> sink;
    int filasGrid = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        buscar->click();
        // The grid's row count includes its heading row, which is not a result.
        filasGrid = pantalla.MSFlexGrid1->rows() - 1;
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        sink.clear();
        banco::leerTextos(h, lista, sink);
        fLista.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    sqlite3_finalize(lista);
    const size_t columnas = 17;
    // Both counts come from the last round. The test for zero matters because two empty results
    // would agree and yield a meaningless ratio. The 17 is the width of SELECT * here, so adding a
    // column to CORRECCIONES means changing it.
    if (filasGrid <= 0 || sink.size() != size_t(filasGrid) * columnas) {
        std::fprintf(stderr, "the grid holds %d rows, the raw query %zu cells\n", filasGrid, sink.size());
        return 2;
    }

    // ---- the tip sharing ----
    const char* const crudo[] = {
        "CREATE TEMP TABLE AUX (mesero TEXT, idfactura INTEGER, Venta REAL, Negocio TEXT)",
        "INSERT INTO AUX SELECT Mesero, IdFactura, SUM(Valor), Negocio FROM COMANDAS WHERE Concepto = 'Ventas' "
        "GROUP BY IdFactura, Mesero, Negocio",
        "CREATE TEMP TABLE AUX2 (idfactura INTEGER, Venta REAL)",
        "INSERT INTO AUX2 SELECT IdFactura, SUM(Valor) FROM COMANDAS WHERE Concepto = 'Ventas' GROUP BY IdFactura",
    };
    // Each tip is split by the waiter's part of the invoice's sales: for invoice 1, ABS(-2001 *
    // 9000 / 9000) = 2001, all to ANA. Invoices with zero sales are left out because they would
    // divide by zero.
    const char* const reparto =
        "SELECT M.mesero, M.Negocio, SUM(ABS(C.Valor * M.Venta / V.Venta)) FROM COMANDAS AS C "
        "INNER JOIN AUX AS M ON C.IdFactura = M.idfactura INNER JOIN AUX2 AS V ON M.idfactura = V.idfactura "
        "WHERE C.NombreProducto = 'Valor recibido propinas' AND V.Venta <> 0 GROUP BY M.mesero, M.Negocio "
        "ORDER BY M.mesero";
    DAO_Comandas dao;
    banco::Figura fPropinas;
    int filasPropinas = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        filasPropinas = dao.getPropinasMeseros().RecordCount();
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        // The temporary tables are built, read and dropped inside the timed part, as this is the
        // work being compared. The drops also let the next round's CREATE succeed.
        for (const char* s : crudo) exec(h, s);
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(h, reparto, -1, &st, nullptr), h, "prepare tips");
        sink.clear();
        banco::leerTextos(h, st, sink);
        // Finalized before the drops, since SQLite refuses to drop a table that a running
        // statement is still reading.
        sqlite3_finalize(st);
        exec(h, "DROP TABLE AUX");
        exec(h, "DROP TABLE AUX2");
        fPropinas.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    // The two sides group differently: ours gives one row per waiter, the raw query one per waiter
    // and area, so 4 rows stand against 12 rows of 3 columns.
    if (filasPropinas != 4 || sink.size() != 12 * 3) {
        std::fprintf(stderr, "tips: %d waiters, %zu raw cells\n", filasPropinas, sink.size());
        return 2;
    }
    char detalle[64];
    std::snprintf(detalle, sizeof detalle, "%.0f ms", fLista.nuestro());
    fLista.imprimir("ListaCorrecciones", detalle);
    std::snprintf(detalle, sizeof detalle, "%.0f ms", fPropinas.nuestro());
    fPropinas.imprimir("PropinasMeseros", detalle);
    // Each ratio must meet the limit by itself; a fast list does not make up for slow tips.
    const bool ok = fLista.razon() <= 2.0 && fPropinas.razon() <= 2.0;
    return banco::veredicto(ok, {"ListaCorrecciones <= 2.00x", "PropinasMeseros <= 2.00x"});
}
