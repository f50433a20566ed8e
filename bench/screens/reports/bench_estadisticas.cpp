// The month reports of the management screens over a year of closed days (365 days of 400
// ledger rows and 120 sales-history rows each), against raw sqlite3 running the same
// statements in the same run:
//  - the month consolidation of outflows: the month's ledger rows and its supplier
//    payments (read from that month only), every field read;
//  - the payment-means crosstab of a month (MediosPagoMes), ten times a round;
//  - the product crosstab of a month over two groups (VentasProductosMes).
// Prints "ConsolidadoMes: N.NNx raw, T ms ...", "MediosPagoMes: ...", "VentasProductosMes:
// ..." and ends "OK" when every median is within 2x, "SHORT" otherwise.
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <sqlite3.h>

#include "BaseBanco.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/Variables.h"
#include "platform/ado/Connection.h"
#include "screens/reports/DAO_ConsolidadoEgresos.h"
#include "screens/reports/DAO_EstadisticasVentas.h"

namespace {

// With the two daily counts below this makes 146,000 rows in CONGEN and 43,800 in RVENT.
constexpr int kDias = 365;
constexpr int kCongenDia = 400;
constexpr int kRventDia = 120;
constexpr int kRondas = 9;
// The payment-means crosstab of a month takes about 2 ms, near the timer's and the
// machine's noise: each round times it this many times over, on both sides.
constexpr int kVecesMedios = 10;
static_assert(kRondas >= banco::kRondasMinimas);

using banco::check;
using banco::exec;

// Gives the text form stored in the tables. Year first and zero-padded, it sorts as text in date
// order, which the range filters rely on.
std::string Fecha(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// Reads every field of every row, as a screen filling its grid does.
int LeerTodo(ado::Recordset rs)
{
    int filas = 0;
    // Starts at the row the set is already on, without moving to the first; an empty set returns
    // 0.
    for (; !rs.Eof(); rs.MoveNext()) {
        // The value is dropped on purpose: fetching it is the work being timed.
        for (int c = 0; c < rs.FieldCount(); ++c)
            rs.Fields(c).Value();
        ++filas;
    }
    return filas;
}

// The caller owns the statement and must finalize it. The SQL text is also the label handed to
// check.
sqlite3_stmt* Preparar(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), h, sql);
    return st;
}

// Binds a date range to two neighbouring placeholders, the first at `primero`; the queries include
// `desde` and exclude `hasta`. The product query passes 2, because its concept takes placeholder
// 1. SQLite copies both strings. The statement must be new or reset, or the bindings are refused.
void Limites(sqlite3_stmt* st, const std::string& desde, const std::string& hasta, int primero = 1)
{
    sqlite3_bind_text(st, primero, desde.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, primero + 1, hasta.c_str(), -1, SQLITE_TRANSIENT);
}

// Shared by both payment-means statements so that they scan the same rows. It brings two
// placeholders and ends in a space, ready for GROUP BY. The LIKE takes in the receipts for sales
// and for tips alike.
const char* const kFiltroMedios =
    "FROM RVENT WHERE Fecha >= ? AND Fecha < ? AND (Concepto LIKE 'Valor recibido%' OR Concepto = 'Ocupacion' "
    "OR Concepto = 'Descuentos en Ventas Diario' OR Concepto = 'Venta Diaria') ";

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    banco::BaseNueva base("bench.db");
    base.conectar();
    // The business day lies after the last seeded day, 2026-12-31, so the month read below is a
    // past one.
    gFechaTrabajo = QDate(2027, 1, 4);
    gFechaTrabajoTexto = gFechaTrabajo.toString(QStringLiteral("dd/MM/yyyy"));
    sqlite3* h = base.crudo();

    // A year of closed days.
    exec(h, "BEGIN");
    sqlite3_stmt* congen = Preparar(h, "INSERT INTO CONGEN (concepto, NombreProducto, cantidad, Valor, fecha, hora, "
                                       "Especie, idfactura, Detalle, mesero) VALUES (?, ?, 1, ?, ?, '12:00:00', ?, ?, "
                                       "'PROVEEDOR', 'ANA')");
    sqlite3_stmt* rvent = Preparar(h, "INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Fecha, Codigo) "
                                      "VALUES (?, ?, ?, ?, ?, ?)");
    const char* const medios[] = {"Efectivo", "Tarjeta Credito", "Tarjeta Debito"};
    for (int d = 0; d < kDias; ++d) {
        const std::string fecha = Fecha(QDate(2026, 1, 1).addDays(d));
        for (int i = 0; i < kCongenDia; ++i) {
            // Per day: 300 sales, 60 receipts, 30 purchases, 5 transfers and 5 more purchases.
            // Leaving out sales and receipts, 40 outflow rows remain, the figure the consolidation
            // check counts on.
            const char* concepto = i < 300 ? "Ventas" : i < 360 ? "Caja Recibido" : i < 390 ? "Compras y Gastos"
                                                                  : i < 395 ? "Traslado Efectivo" : "Compras y Gastos";
            const std::string nombre = i >= 395 ? "Descuentos en Ventas" : "PRODUCTO " + std::to_string(i % 40);
            sqlite3_bind_text(congen, 1, concepto, -1, SQLITE_STATIC);
            sqlite3_bind_text(congen, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(congen, 3, 1000.0 * (i % 17 + 1));
            sqlite3_bind_text(congen, 4, fecha.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(congen, 5, medios[i % 3], -1, SQLITE_STATIC);
            // Four rows share an invoice and each day has its own block of 100 numbers: day 1, row
            // 7 gives 101. The string is a temporary that ends with this statement, so SQLite must
            // copy it.
            sqlite3_bind_text(congen, 6, std::to_string(d * 100 + i / 4).c_str(), -1, SQLITE_TRANSIENT);
            check(sqlite3_step(congen), h, "insert ledger");
            sqlite3_reset(congen);
        }
        // Writes one history row for the day of the enclosing loop, whose date it captures. It
        // binds all six parameters, so nothing carries over from the row before.
        auto fila = [&](const char* concepto, const std::string& nombre, double cantidad, double valor,
                        const std::string& codigo) {
            sqlite3_bind_text(rvent, 1, concepto, -1, SQLITE_STATIC);
            sqlite3_bind_text(rvent, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(rvent, 3, cantidad);
            sqlite3_bind_double(rvent, 4, valor);
            sqlite3_bind_text(rvent, 5, fecha.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(rvent, 6, codigo.c_str(), -1, SQLITE_TRANSIENT);
            check(sqlite3_step(rvent), h, "insert history");
            sqlite3_reset(rvent);
        };
        // Counts the day's history rows; each call below must be paired with an increment, because
        // the filler loop at the end relies on it.
        int n = 0;
        // The first three digits of the code are the group, 210, 220 or 230 in turn: product 4
        // gets "22010004". Groups 210 and 220 hold 27 products each, so the product query finds 54
        // of the 80.
        for (int p = 0; p < 80; ++p, ++n)
            fila("Ventas", "PRODUCTO " + std::to_string(p), 2, 1000.0 * (p + 1),
                 std::to_string(210 + (p % 3) * 10) + std::to_string(10000 + p));
        for (int p = 0; p < 10; ++p, ++n)
            fila("Compras y Gastos", "INSUMO " + std::to_string(p), 1, 5000.0 * (p + 1), "110" + std::to_string(10000 + p));
        // The total equals the three receipts of 780000 written below. Those are stored negative,
        // which is why the reads take ABS.
        fila("Venta Diaria", "Total Ventas", 1, 2340000, ""), ++n;
        fila("Ocupacion", "Comensales Hoy", 18, 0, ""), ++n;
        fila("Descuentos en Ventas Diario", "Descuentos en Ventas", 1, 4000, ""), ++n;
        for (const char* m : medios)
            fila("Valor recibido ventas", m, 1, -780000, ""), ++n;
        fila("Valor recibido propinas", "Tarjeta Credito", 1, -9000, ""), ++n;
        // These two rows a day are the supplier payments that the consolidation check expects.
        fila("Pago Proveedores", "ANA", 2, 45000, ""), ++n;
        fila("Pago Proveedores", "LUIS", 1, 30000, ""), ++n;
        // The rows above come to 99, so 21 are added here. No query below selects their concept,
        // though their code falls in group 210: they are rows the reads have to pass over.
        while (n < kRventDia)
            fila("Cortesia - Cumpleaños", "PRODUCTO " + std::to_string(n), 1, 0, "21010000"), ++n;
    }
    sqlite3_finalize(congen);
    sqlite3_finalize(rvent);
    exec(h, "COMMIT");
    // Runs once the rows are in and before the raw statements are prepared, so SQLite can plan
    // those with statistics of the full tables.
    exec(h, "ANALYZE");

    // Month, year and the two limits below describe the same month and must change together, as
    // must the 30 days written into the row checks.
    const int mes = 6, anio = 2026;
    const std::string desde = "2026-06-01", hasta = "2026-07-01";
    std::vector<std::string> sink;

    // ---- the month consolidation's reads ----
    sqlite3_stmt* egresos = Preparar(h, "SELECT Concepto, NombreProducto, Cantidad, Valor, Fecha, Hora, Detalle, Especie, "
                                        "IdComanda, Mesero FROM CONGEN WHERE Fecha >= ? AND Fecha < ? "
                                        "AND NOT (Concepto = 'Ventas' OR Concepto = 'Caja Recibido') ORDER BY IdComanda");
    sqlite3_stmt* pagos = Preparar(h, "SELECT Cantidad, NombreProducto, Valor, Fecha FROM RVENT "
                                      "WHERE Fecha >= ? AND Fecha < ? AND Concepto = 'Pago Proveedores' ORDER BY Id");
    banco::Figura fConsolidado;
    int filasConsolidado = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        DAO_ConsolidadoEgresos dao;
        // The count is overwritten each round, so the check after the loop sees the last round
        // only.
        filasConsolidado = LeerTodo(dao.getEgresosMesRs(mes, anio)) + LeerTodo(dao.getPagoProveedoresMesRs(mes, anio));
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        sink.clear();
        Limites(egresos, desde, hasta);
        banco::leerTextos(h, egresos, sink);
        Limites(pagos, desde, hasta);
        banco::leerTextos(h, pagos, sink);
        fConsolidado.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    // June has 30 days of 40 outflow rows and 2 supplier payments: 1200 + 60 = 1260.
    if (filasConsolidado != 30 * 40 + 30 * 2) {
        std::fprintf(stderr, "consolidation of %d rows\n", filasConsolidado);
        return 2;
    }

    // ---- the payment-means crosstab ----
    const std::string sqlDias =
        std::string("SELECT Fecha, SUM(CASE WHEN Concepto = 'Venta Diaria' THEN ABS(Valor) ELSE 0 END), "
                    "SUM(CASE WHEN Concepto = 'Valor recibido ventas' THEN ABS(Valor) ELSE 0 END), "
                    "SUM(CASE WHEN Concepto = 'Ocupacion' THEN Cantidad ELSE 0 END), "
                    "SUM(CASE WHEN Concepto = 'Valor recibido propinas' THEN ABS(Valor) ELSE 0 END), "
                    "SUM(CASE WHEN Concepto = 'Descuentos en Ventas Diario' THEN ABS(Valor) ELSE 0 END) ") +
        kFiltroMedios + "GROUP BY Fecha";
    // Each means of payment for sales gets its own label and everything else falls under 'XX'. The
    // 2 in GROUP BY is the label column. A seeded day gives four rows: three of 780000 and an 'XX'
    // of 2353000. COALESCE keeps a null product name from making the whole label null.
    const std::string sqlMedios =
        std::string("SELECT Fecha, CASE WHEN Concepto = 'Valor recibido ventas' THEN 'Ventas ' || "
                    "COALESCE(NombreProducto, '') ELSE 'XX' END AS Medio, SUM(ABS(Valor)) ") +
        kFiltroMedios + "GROUP BY Fecha, 2 ORDER BY Fecha, 2";
    sqlite3_stmt* dias = Preparar(h, sqlDias.c_str());
    sqlite3_stmt* porMedio = Preparar(h, sqlMedios.c_str());
    banco::Figura fMedios;
    int filasMedios = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        for (int v = 0; v < kVecesMedios; ++v)
            filasMedios = LeerTodo(DAO_EstadisticasVentas().MediosPagoMes(mes, anio));
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        for (int v = 0; v < kVecesMedios; ++v) {
            // Cleared on every pass, so that the sink never grows over the ten repetitions.
            sink.clear();
            Limites(dias, desde, hasta);
            banco::leerTextos(h, dias, sink);
            Limites(porMedio, desde, hasta);
            banco::leerTextos(h, porMedio, sink);
        }
        fMedios.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    // The crosstab has one row per day, so June must give 30.
    if (filasMedios != 30) {
        std::fprintf(stderr, "payment means: %d rows\n", filasMedios);
        return 2;
    }

    // ---- the product crosstab of two groups ----
    sqlite3_stmt* productos = Preparar(
        h, "SELECT NombreProducto, Fecha, SUM(ABS(Valor)) FROM RVENT WHERE Concepto = ? AND Fecha >= ? AND Fecha < ? "
           "AND (substr(Codigo, 1, 3) = ? OR substr(Codigo, 1, 3) = ?) GROUP BY NombreProducto, Fecha "
           "ORDER BY NombreProducto, Fecha");
    banco::Figura fProductos;
    int filasProductos = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        filasProductos = LeerTodo(DAO_EstadisticasVentas().VentasProductosMes(
            QStringLiteral("Ventas"), {QStringLiteral("210"), QStringLiteral("220")}, mes, anio));
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        sink.clear();
        sqlite3_bind_text(productos, 1, "Ventas", -1, SQLITE_STATIC);
        Limites(productos, desde, hasta, 2);
        sqlite3_bind_text(productos, 4, "210", -1, SQLITE_STATIC);
        sqlite3_bind_text(productos, 5, "220", -1, SQLITE_STATIC);
        banco::leerTextos(h, productos, sink);
        fProductos.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    // Only an empty result is refused here; the number of products is printed but not compared
    // with an expected one.
    if (filasProductos == 0) {
        std::fprintf(stderr, "products: no rows\n");
        return 2;
    }
    for (sqlite3_stmt* st : {egresos, pagos, dias, porMedio, productos})
        sqlite3_finalize(st);

    char detalle[96];
    std::snprintf(detalle, sizeof detalle, "%.0f ms for %d rows", fConsolidado.nuestro(), filasConsolidado);
    fConsolidado.imprimir("ConsolidadoMes", detalle);
    // The total covers kVecesMedios crosstabs, so it is divided to show the time of one. The other
    // two reports run once a round and are printed as they are.
    std::snprintf(detalle, sizeof detalle, "%.1f ms for %d days, %d times a round", fMedios.nuestro() / kVecesMedios,
                  filasMedios, kVecesMedios);
    fMedios.imprimir("MediosPagoMes", detalle);
    std::snprintf(detalle, sizeof detalle, "%.0f ms for %d products", fProductos.nuestro(), filasProductos);
    fProductos.imprimir("VentasProductosMes", detalle);
    // Every report has to meet the limit by itself; a fast one cannot make up for a slow one.
    const bool ok = fConsolidado.razon() <= 2.0 && fMedios.razon() <= 2.0 && fProductos.razon() <= 2.0;
    return banco::veredicto(ok, {"ConsolidadoMes <= 2.00x", "MediosPagoMes <= 2.00x", "VentasProductosMes <= 2.00x"});
}
