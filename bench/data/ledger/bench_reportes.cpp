// The sales reports over closed days, against raw sqlite3 doing the same work in the same
// run. The ledger holds 60 closed days of 300 sale lines each (60 invoices of five lines,
// four waiters in three business lines), each invoice's payment rows (cash or card, a tip
// on most) and 400 third parties as customers:
//  - the sales export list of the 60 days, against the same statement read raw;
//  - the tips of a month shared among the waiters, against raw SQL that builds the same
//    shares through temporary tables and reads the result;
//  - the units sold per product and day of a month from the sales history (the close's
//    daily rows per product), against the same grouped statement read raw.
// Prints "ExportacionVentas: N.NNx raw, T ms, ...", "PropinasRango: ..." and "UnidadesMes:
// ..." and ends "OK" when the first is <= 3x and the second <= 2x, "SHORT" otherwise
// (UnidadesMes is shown, not judged). Build it in Release (-DTEBRIN_TESTS=OFF).

#include <sqlite3.h>

#include "BaseBanco.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/Variables.h"
#include "data/ledger/DAO_Rvent.h"
#include "data/ledger/Dao_ConGen.h"
#include "platform/ado/Connection.h"

namespace {

// These three sizes multiply into 18,000 sale lines over 3,600 invoices. The export check further
// down is computed from them, but the tips and units sections name October 2026 outright.
constexpr int kDias = 60;
constexpr int kFacturasDia = 60;
constexpr int kLineasFactura = 5;
constexpr int kTerceros = 400;
constexpr int kRondas = 9;
// Stops the build, not the run, if the rounds drop below the minimum that banco sets for a figure.
static_assert(kRondas >= banco::kRondasMinimas);

using banco::check;
using banco::exec;

// With kDias at 60 the ledger runs to 2026-10-30, so the October queries find 30 days of rows and
// none on the 31st. Moving this date without changing the literal October dates below would leave
// those queries with other rows or none.
const QDate kPrimerDia(2026, 9, 1);

}  // namespace

// Fills the ledger first, then times the three reports one after another, each round running the
// program's call and then the raw one. A report whose results have the wrong size ends the run
// with 2 before any figure is printed, so a fast but empty read can't pass for a good ratio.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    banco::BaseNueva base("bench.db");
    base.conectar();
    sqlite3* h = base.crudo();

    // One transaction holds all the inserts, which spares a commit for each of some 24,000 ledger
    // rows.
    exec(h, "BEGIN");
    sqlite3_stmt* ins = nullptr;
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO TERCEROS (IdDocumento, Nombre, Direccion, Telefono1) VALUES (?, ?, ?, ?)", -1,
                             &ins, nullptr),
          h, "prepare parties");
    for (int t = 1; t <= kTerceros; ++t) {
        // The phone base is beyond a 32-bit int, hence the LL. These strings last only for one
        // pass of the loop, so they are bound as SQLITE_TRANSIENT, which makes SQLite take its own
        // copy.
        const std::string doc = std::to_string(80000000 + t), nombre = "CLIENTE " + std::to_string(t),
                          dir = "Calle " + std::to_string(t), tel = std::to_string(3100000000LL + t);
        sqlite3_bind_text(ins, 1, doc.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, dir.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 4, tel.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(ins), h, "insert party");
        // A stepped statement must be reset before it can be bound and run again.
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    exec(h, "INSERT INTO PW (IdEmpleado, Nombre, nick, Documento, pw, acceso) VALUES "
            "(1, 'ANA', 'ANA', '101', 'x', 'MESERO'), (2, 'LUIS', 'LUIS', '102', 'x', 'MESERO'), "
            "(3, 'PEDRO', 'PEDRO', '103', 'x', 'MESERO'), (4, 'SOFIA', 'SOFIA', '104', 'x', 'MESERO')");

    check(sqlite3_prepare_v2(h,
                             "INSERT INTO CONGEN (concepto, idfactura, NombreProducto, cantidad, Valor, fecha, hora, "
                             "idmesa, mesero, estado, Detalle, Especie, CodigoC, Tercero, tdc) "
                             "VALUES (?, ?, ?, ?, ?, ?, '12:00:00', '4', ?, 'Cancelado', ?, ?, ?, ?, ?)",
                             -1, &ins, nullptr),
          h, "prepare ledger");
    const char* meseros[] = {"ANA", "LUIS", "PEDRO", "SOFIA"};
    const char* lineas[] = {"BAR", "COCINA", "PARRILLA"};
    // Writes one ledger row through the statement held in ins, so it may only be called before
    // that statement is finalized. Time, table and state are literals in the SQL, which is why
    // parameter 7 is the waiter. The const char* arguments are bound as SQLITE_STATIC without a
    // copy and must outlive the step; string literals do.
    auto fila = [&](const char* concepto, int factura, const std::string& producto, double cantidad, double valor,
                    const std::string& fecha, const char* mesero, const char* detalle, const char* especie,
                    const char* linea, int tercero, int tdc) {
        const std::string f = std::to_string(factura), t = std::to_string(tercero);
        sqlite3_bind_text(ins, 1, concepto, -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 2, f.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, producto.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 4, cantidad);
        sqlite3_bind_double(ins, 5, valor);
        sqlite3_bind_text(ins, 6, fecha.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 7, mesero, -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 8, detalle, -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 9, especie, -1, SQLITE_STATIC);
        // A reset keeps the old bindings, so a null linea has to be bound explicitly. Otherwise a
        // payment row would inherit the business line of the sale before it.
        if (linea) sqlite3_bind_text(ins, 10, linea, -1, SQLITE_STATIC);
        else sqlite3_bind_null(ins, 10);
        sqlite3_bind_text(ins, 11, t.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(ins, 12, tdc);
        check(sqlite3_step(ins), h, "insert ledger");
        sqlite3_reset(ins);
    };
    // Invoices run from 1001 to 4600, all of four digits, so sorting them as text gives the same
    // order as sorting them as numbers.
    int factura = 1000;
    for (int d = 0; d < kDias; ++d) {
        // ISO dates sort as text in calendar order, which the >= and <= filters on fecha depend
        // on.
        const std::string fecha = kPrimerDia.addDays(d).toString(Qt::ISODate).toStdString();
        for (int k = 0; k < kFacturasDia; ++k) {
            ++factura;
            const int tercero = factura % kTerceros + 1;
            double total = 0;
            for (int l = 0; l < kLineasFactura; ++l) {
                // Values cycle from 1,000 to 30,000. Invoice 1001 gets 12,000 to 16,000 on its
                // five lines, 70,000 in total.
                const double valor = 1000.0 * ((factura + l) % 30 + 1);
                total += valor;
                fila("Ventas", factura, "PLATO " + std::to_string((factura * 7 + l) % 120), -1, valor, fecha,
                     meseros[(factura + l) % 4], "", "Efectivo", lineas[l % 3], tercero, l + 3);
            }
            // Every third invoice is paid by card: 1002 is, 1001 is not.
            const bool tarjeta = factura % 3 == 0;
            fila("Caja Recibido", factura, "Valor recibido ventas", 1, -total, fecha, "CAJA",
                 tarjeta ? "Tarjeta Credito" : "Efectivo", tarjeta ? "Tarjeta" : "Efectivo", nullptr, tercero, 0);
            // Invoices divisible by 5 leave no tip. The others add a second payment row of a tenth
            // of the total, always in cash: -7,000 for invoice 1001.
            if (factura % 5 != 0)
                fila("Caja Recibido", factura, "Valor recibido propinas", 1, -0.1 * total, fecha, "CAJA", "Efectivo",
                     "Efectivo", nullptr, tercero, 0);
        }
    }
    sqlite3_finalize(ins);
    // The sales history: per day one row per product sold, as the daily close writes it.
    exec(h, "INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Hora, Fecha, Item, SubTotal, Codigo) "
            "SELECT 'Ventas', NombreProducto, SUM(cantidad), SUM(Valor), '23:00:00', fecha, 1, SUM(Valor), '' "
            "FROM CONGEN WHERE concepto = 'Ventas' GROUP BY fecha, NombreProducto");
    exec(h, "COMMIT");
    // Run once the tables are full, so the statistics the query planner uses describe the data
    // being measured.
    exec(h, "ANALYZE");

    Dao_ConGen conGen;
    std::vector<std::string> sink;

    // ---- the export list ----
    // The program's own statement, its customer columns written by the same helper.
    const auto tercero = [](const char* columna) {
        return Dao_ConGen::ColumnaTercero(QString::fromLatin1(columna), QStringLiteral("c.Tercero")).toStdString();
    };
    // MAX reduces an invoice's payment rows to one text. Invoice 1002 has "Tarjeta Credito" for
    // the sale and "Efectivo" for the tip, and MAX picks the card because T sorts after E. Being
    // scalar subqueries, the payment and waiter lookups can't multiply the sale lines.
    const std::string exportacionSql =
        "SELECT c.idfactura, c.NombreProducto, c.cantidad, c.Valor, "
        "(SELECT MAX(x.Detalle) FROM CONGEN AS x WHERE lower(x.idfactura) = lower(c.idfactura) AND "
        "x.idfactura = c.idfactura AND x.concepto = 'Caja Recibido'), " +
        tercero("Nombre") + ", " + tercero("IdDocumento") + ", " + tercero("Direccion") + ", " +
        tercero("Telefono1") +
        ", c.mesero, (SELECT P.Documento FROM PW AS P WHERE P.Nombre = c.mesero), c.fecha FROM CONGEN AS c "
        "WHERE c.concepto = 'Ventas' AND c.fecha >= ? AND c.fecha <= ? ORDER BY c.idfactura, c.NombreProducto";
    const char* const exportacion = exportacionSql.c_str();
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h, exportacion, -1, &st, nullptr), h, "prepare export");
    const std::string desde = kPrimerDia.toString(Qt::ISODate).toStdString();
    const std::string hasta = kPrimerDia.addDays(kDias - 1).toString(Qt::ISODate).toStdString();
    // Bound once for all rounds, since bindings survive a reset.
    sqlite3_bind_text(st, 1, desde.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, hasta.c_str(), -1, SQLITE_TRANSIENT);
    banco::Figura fExportacion;
    int filas = 0;
    for (int r = 0; r < kRondas; ++r) {
        // Built anew each round and before the clock starts, so each call gets the same range.
        QDate d1 = kPrimerDia, d2 = kPrimerDia.addDays(kDias - 1);
        QElapsedTimer t;
        t.start();
        filas = conGen.getVentasParaExportacionRs(d1, d2).RecordCount();
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        // Emptying the sink each round leaves just the last reading in it, which the size check
        // after the loop counts on. The vector keeps its capacity, so later rounds need not grow
        // it again.
        sink.clear();
        banco::leerTextos(h, st, sink);
        fExportacion.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    sqlite3_finalize(st);
    const int lineasTotales = kDias * kFacturasDia * kLineasFactura;
    // The raw statement selects 12 columns, so 18,000 lines must give 216,000 cells.
    if (filas != lineasTotales || sink.size() != size_t(lineasTotales) * 12) {
        std::fprintf(stderr, "export: %d rows, %zu raw cells\n", filas, sink.size());
        return 2;
    }

    // ---- the tips of a month ----
    const QDate mes1(2026, 10, 1), mes2(2026, 10, 31);
    // AUX holds the sales of each waiter and business line within an invoice, AUX2 the whole
    // invoice. Together they give the fraction of a tip that falls to each waiter.
    const char* const crudo[] = {
        "CREATE TEMP TABLE AUX (mesero TEXT, idfactura TEXT, Venta REAL, Negocio TEXT)",
        "INSERT INTO AUX SELECT mesero, idfactura, SUM(Valor), CodigoC FROM CONGEN WHERE concepto = 'Ventas' "
        "AND fecha >= '2026-10-01' AND fecha <= '2026-10-31' GROUP BY idfactura, mesero, CodigoC",
        "CREATE TEMP TABLE AUX2 (idfactura TEXT, Venta REAL)",
        "INSERT INTO AUX2 SELECT idfactura, SUM(Valor) FROM CONGEN WHERE concepto = 'Ventas' "
        "AND fecha >= '2026-10-01' AND fecha <= '2026-10-31' GROUP BY idfactura",
    };
    // Each tip is split by share of the sale. For invoice 1001, LUIS in BAR gets ABS(-7,000 *
    // 12,000 / 70,000) = 1,200; ABS is needed because tips are stored negative. Invoices with a
    // zero total are left out, as they have no share to divide by.
    const char* const reparto =
        "SELECT M.mesero, M.Negocio, SUM(ABS(C.Valor * M.Venta / V.Venta)) FROM CONGEN AS C "
        "INNER JOIN AUX AS M ON C.idfactura = M.idfactura INNER JOIN AUX2 AS V ON M.idfactura = V.idfactura "
        "WHERE C.NombreProducto = 'Valor recibido propinas' AND C.fecha >= '2026-10-01' AND C.fecha <= '2026-10-31' "
        "AND V.Venta <> 0 GROUP BY M.mesero, M.Negocio ORDER BY M.mesero";
    banco::Figura fPropinas;
    int meseros4 = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        meseros4 = conGen.getPropinasMeseroRs(mes1, mes2).RecordCount();
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        for (const char* s : crudo) exec(h, s);
        // Prepared inside the round because AUX and AUX2 must exist at that point, so the raw time
        // includes preparation.
        check(sqlite3_prepare_v2(h, reparto, -1, &st, nullptr), h, "prepare tips");
        sink.clear();
        banco::leerTextos(h, st, sink);
        // Finalized before the drops, as a statement still reading a table would block dropping
        // it. Without the drops, the next round's CREATE would fail; they also count in the raw
        // time.
        sqlite3_finalize(st);
        exec(h, "DROP TABLE AUX");
        exec(h, "DROP TABLE AUX2");
        fPropinas.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    // The program returns one row per waiter, while the raw query returns one per waiter and
    // business line: 4 * 3 = 12 rows of three columns.
    if (meseros4 != 4 || sink.size() != 12 * 3) {
        std::fprintf(stderr, "tips: %d waiters, %zu raw cells\n", meseros4, sink.size());
        return 2;
    }
    // ---- units sold per product and day of a month ----
    const char* const unidades =
        "SELECT R.NombreProducto, SUM(SUM(R.Cantidad)) OVER (PARTITION BY R.NombreProducto), substr(R.Fecha, 9, 2), "
        "SUM(R.Cantidad) FROM RVENT AS R WHERE R.Concepto = 'Ventas' AND R.Fecha >= '2026-10-01' "
        "AND R.Fecha <= '2026-10-31' GROUP BY R.NombreProducto, substr(R.Fecha, 9, 2) "
        "ORDER BY R.NombreProducto, substr(R.Fecha, 9, 2)";
    // Prepared once, since RVENT stays in place between rounds. The inner SUM gives a product's
    // units for one day, and the window SUM over those repeats its month total on each row. substr
    // takes the day, "07" from 2026-10-07.
    check(sqlite3_prepare_v2(h, unidades, -1, &st, nullptr), h, "prepare units");
    DAO_Rvent rvent;
    banco::Figura fUnidades;
    int productos = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        productos = rvent.UnidadesVendidasProductoMes(10, 2026, QString()).RecordCount();
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        sink.clear();
        banco::leerTextos(h, st, sink);
        fUnidades.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    sqlite3_finalize(st);
    // Only checks that both sides read something; the two counts measure different things, records
    // and cells.
    if (productos <= 0 || sink.empty()) {
        std::fprintf(stderr, "units: %d products, %zu raw cells\n", productos, sink.size());
        return 2;
    }
    // One buffer serves all three figures, so each must be printed before the next is formatted.
    char detalle[64];
    std::snprintf(detalle, sizeof detalle, "%.0f ms", fExportacion.nuestro());
    fExportacion.imprimir("ExportacionVentas", detalle);
    std::snprintf(detalle, sizeof detalle, "%.0f ms", fPropinas.nuestro());
    fPropinas.imprimir("PropinasRango", detalle);
    std::snprintf(detalle, sizeof detalle, "%.0f ms", fUnidades.nuestro());
    fUnidades.imprimir("UnidadesMes", detalle);
    const bool ok = fExportacion.razon() <= 3.0 && fPropinas.razon() <= 2.0;
    // The limits in these texts repeat the numbers compared just above, so change both together.
    return banco::veredicto(ok, {"ExportacionVentas <= 3.00x", "PropinasRango <= 2.00x"});
}
