// The till's two reports, against raw sqlite3 doing the same work in the same run:
//  - the daily cash report (VbReport::ventas) of a closed day of 5,000 ledger rows among
//    four other days, written to its file, against the raw ten statements of its
//    sections, every column of every row read;
//  - the sixteen-row summary block of a cash hand-over
//    (DAO_EntrEfectivo::registrarEntregaTotal) over an open day of 5,000 order lines,
//    against raw SQL reading the same figures and writing the same rows and outbox rows
//    in one transaction.
// Prints "InformeCaja: N.NNx raw, T ms, ..." (target <= 3x) and "EntregaCaja: N.NNx raw,
// T ms, ..." (target <= 2x) and ends "OK" or "SHORT". Build it in Release:
// cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.
// TEBRIN_BANCO_SQL=1 prints the statements our side runs in its first round.

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <string>
#include <vector>

#include "BancoSqlite.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "data/ledger/DAO_EntrEfectivo.h"
#include "data/ledger/VbReport.h"
#include "platform/ado/Connection.h"
#include "platform/workbook/Escritorio.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/Sesion.h"

namespace {

// Rows per closed day in Libro and order lines in DiaAbierto. Both derive invoices and products
// from the row index, so a new value also shifts their lines per invoice and the payments meant to
// match them.
constexpr int kFilas = 5000;
constexpr int kDias = 5;
constexpr int kRondas = 9;
static_assert(kRondas >= banco::kRondasMinimas);

using banco::check;
using banco::exec;

// Indexed with % 3 and, for the waiters below, % 6. A list that grows or shrinks needs its modulus
// changed wherever it is used.
const char* const kAreas[] = {"BAR", "COCINA", "PARRILLA"};
const char* const kMeseros[] = {"ANA", "LUIS", "PEDRO", "SOFIA", "CAMILA", "JUAN"};

// ---- the report ----

// The report's ten statements; "?" is the report date.
#define SIN_DESCUENTO "ROUND((Valor - ImpVr - BImp) * 100) < 1000"
// What was paid for a line. A gap of under 10 between Valor and tax plus base counts as no
// discount, and Valor is taken whole. In Libro, 10800 - 800 - 10000 leaves 0, so 10800 is taken; a
// line of 11800 leaves 1000, so tax plus base is taken, again 10800.
#define PAGADO "SUM(CASE WHEN " SIN_DESCUENTO " THEN Valor ELSE ImpVr + BImp END)"
// Amount and quantity of the discounted lines by the same test as PAGADO: a line of 11800 adds
// 1000 to Descuento and its Cantidad to cDesc.
#define DESCUENTO                                                                            \
    "SUM(CASE WHEN " SIN_DESCUENTO " THEN 0 ELSE Valor - ImpVr - BImp END) AS Descuento, " \
    "SUM(CASE WHEN " SIN_DESCUENTO " THEN 0 ELSE Cantidad END) AS cDesc "
// The last entry uses the date twice, so the caller must bind as many parameters as the statement
// reports, not just one. That entry also joins on COALESCE(..., '') because NULL = NULL is not
// true in SQL, and rows without code or area would otherwise lose their tax.
const char* const kInforme[] = {
    "SELECT NombreProducto, " PAGADO " AS Val, SUM(Cantidad) AS Cant, SUM(ImpVr) AS Imp, SUM(BImp) AS Base, " DESCUENTO
    ", CodigoC AS AREA FROM CONGEN WHERE Concepto = 'Ventas' AND fecha = ? GROUP BY NombreProducto, CodigoC "
    "ORDER BY CodigoC, NombreProducto",
    "SELECT CodigoC AS Area, " PAGADO " AS Val, SUM(Cantidad) AS Cant, SUM(ImpVr) AS Imp, SUM(BImp) AS Base, " DESCUENTO
    " FROM CONGEN WHERE Concepto = 'Ventas' AND fecha = ? GROUP BY CodigoC ORDER BY CodigoC",
    "SELECT Mesero, SUM(ABS(Valor)) AS Val, SUM(Cantidad) AS Cant FROM CONGEN "
    "WHERE NombreProducto = 'Valor recibido ventas' AND fecha = ? GROUP BY Mesero ORDER BY Mesero",
    "SELECT Mesero AS MESERO, CodigoC AS AREA, " PAGADO " AS VAL FROM CONGEN WHERE Concepto = 'Ventas' AND fecha = ? "
    "GROUP BY Mesero, CodigoC ORDER BY Mesero",
    "SELECT M.Zona AS ZONA, C.CodigoC AS AREA, " PAGADO " AS VAL FROM CONGEN AS C INNER JOIN MESAS AS M ON "
    "C.idmesa = M.idmesa WHERE C.concepto = 'Ventas' AND C.fecha = ? GROUP BY M.Zona, C.CodigoC ORDER BY M.Zona",
    "SELECT NombreProducto, SUM(Valor) AS Val, SUM(Cantidad) AS Cant, SUM(ImpVr) AS Imp, SUM(BImp) AS Base, " DESCUENTO
    " FROM CONGEN WHERE Concepto = 'Ventas' AND fecha = ? GROUP BY NombreProducto ORDER BY NombreProducto",
    "SELECT NombreProducto, SUM(Valor) AS Valor, SUM(Cantidad) AS Cantidad, SUM(ImpVr) AS ImpVr, "
    "SUM(Valor - ImpVr) AS BImp FROM CONGEN WHERE Concepto = 'Compras y Gastos' AND fecha = ? "
    "GROUP BY NombreProducto ORDER BY NombreProducto",
    "SELECT NombreProducto, SUM(Valor) AS Val, SUM(Cantidad) AS Cant, Concepto FROM RVENT "
    "WHERE Concepto LIKE 'Cortesia%' AND Fecha = ? GROUP BY NombreProducto, Concepto ORDER BY Concepto, NombreProducto",
    "SELECT NombreProducto, Cantidad, Valor, IdFactura, Hora, Mesero, HoraCorrec, Responsable "
    "FROM CORRECCIONES WHERE Fecha = ? AND Concepto = 'Comanda Borrada' ORDER BY IdComanda",
    "SELECT R.NombreProducto, R.Cantidad AS Cant, R.SubTotal - COALESCE(T.Imp, 0) AS Val, "
    "ABS(R.Costo * R.Cantidad) AS CostoP FROM RVENT AS R LEFT JOIN (SELECT NombreProducto, "
    "COALESCE(CodigoAB, '') AS Codigo, COALESCE(CodigoC, '') AS Area, SUM(ImpVr) AS Imp FROM CONGEN "
    "WHERE fecha = ? AND Concepto = 'Ventas' GROUP BY NombreProducto, COALESCE(CodigoAB, ''), "
    "COALESCE(CodigoC, '')) AS T ON T.NombreProducto = R.NombreProducto AND T.Codigo = COALESCE(R.Codigo, '') "
    "AND T.Area = COALESCE(R.Area, '') WHERE R.Fecha = ? AND R.Concepto = 'Ventas' ORDER BY R.Id",
};

// prefix + n, built by appending (GCC 12 warns falsely on "literal" + std::string).
std::string Con(const char* prefijo, int n)
{
    std::string s(prefijo);
    s += std::to_string(n);
    return s;
}

// Day 0 is 2026-12-07 and day 4 is 2026-12-11. The text form is year first, so it sorts and
// compares as a date.
std::string Fecha(int dia)
{
    char t[32];
    std::snprintf(t, sizeof t, "2026-12-%02d", 7 + dia);
    return t;
}

// Five closed days of 5,000 ledger rows each: sales of 60 products by six waiters at 40
// tables (some sold at the counter), their payments, purchases; with each day's history
// rows and deleted lines. Three zones.
void Libro(sqlite3* h)
{
    // One transaction for the whole fixture, since a commit per row would mean over 25,000 waits
    // for the disk. Our connection sees none of it until the COMMIT at the end.
    exec(h, "BEGIN");
    exec(h, "INSERT INTO ZONAS (id, Nombre) VALUES ('1', 'Salon'), ('2', 'Terraza'), ('3', 'Barra')");
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h, "INSERT INTO MESAS (idmesa, Zona) VALUES (?, ?)", -1, &st, nullptr), h, "mesas");
    for (int m = 1; m <= 40; ++m) {
        sqlite3_bind_text(st, 1, std::to_string(m).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, m % 3);
        check(sqlite3_step(st), h, "mesa");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    // The three INSERTs stay prepared across the five days and are finalized together after the
    // loop.
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, fecha, hora, mesero, "
                             "Especie, estado, idfactura, concepto, CodigoAB, BImp, ImpVr, Impx, CodigoC) "
                             "VALUES (?, ?, ?, ?, ?, '13:00:00', ?, ?, 'Cancelado', ?, ?, ?, ?, ?, 'IMPOCONSUMO', ?)",
                             -1, &st, nullptr),
          h, "prepare ledger");
    sqlite3_stmt* hist = nullptr;
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Fecha, Item, Costo, "
                             "SubTotal, Codigo, Area) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)",
                             -1, &hist, nullptr),
          h, "prepare history");
    sqlite3_stmt* borr = nullptr;
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO CORRECCIONES (Fecha, Hora, HoraCorrec, NombreProducto, Cantidad, Valor, "
                             "Concepto, Estado, Responsable, Mesero, IdFactura, IdMesa) VALUES (?, '20:00:00', "
                             "'20:05:00', ?, 1, 12000, ?, 'Comandas', 'ADMINISTRADOR', 'ANA', ?, '4')",
                             -1, &borr, nullptr),
          h, "prepare deleted");
    for (int d = 0; d < kDias; ++d) {
        const std::string fecha = Fecha(d);
        // Writes one ledger row of the current day. Arguments held in std::string are bound as
        // TRANSIENT, which makes SQLite copy them; the const char* ones are bound as STATIC, so
        // callers must pass literals or entries of the constant tables.
        auto fila = [&](const std::string& mesa, const std::string& nombre, double cantidad, double valor,
                        const char* mesero, const char* especie, int factura, const char* concepto,
                        const std::string& codigo, double base, double imp, const char* area) {
            sqlite3_bind_text(st, 1, mesa.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, cantidad);
            sqlite3_bind_double(st, 4, valor);
            sqlite3_bind_text(st, 5, fecha.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 6, mesero, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 7, especie, -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 8, factura);
            sqlite3_bind_text(st, 9, concepto, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 10, codigo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 11, base);
            sqlite3_bind_double(st, 12, imp);
            // Payments and purchases have no area and pass nullptr. The column is then bound as
            // NULL explicitly, since a reset would keep the area of the previous sale.
            if (area) sqlite3_bind_text(st, 13, area, -1, SQLITE_STATIC);
            else sqlite3_bind_null(st, 13);
            check(sqlite3_step(st), h, "ledger row");
            sqlite3_reset(st);
        };
        // Leaves 5000 - 500 - 100 = 4400 sales a day. Over 500 invoices that is nine lines for the
        // first 400 and eight for the rest.
        const int pagos = 500, compras = 100, ventas = kFilas - pagos - compras;
        for (int i = 0; i < ventas; ++i) {
            const int p = i % 60, factura = i % pagos + 1;
            // One line in eight carries a discount of 1,000 over its base and tax.
            const double valor = 10800 + (i % 8 == 0 ? 1000 : 0);
            // Index 61, for instance, is product 1 on invoice 62 at table 62 % 40 + 1 = 23, served
            // by PEDRO, paid in cash, area COCINA. One line in ten goes to table 1001, for which
            // Libro adds no MESAS row; the zone statement reaches the zone through that table with
            // an inner join.
            fila(i % 10 == 0 ? "1001" : std::to_string(factura % 40 + 1), Con("Producto ", p), 1, valor,
                 kMeseros[factura % 6], factura % 3 ? "Efectivo" : "Tarjeta", factura, "Ventas",
                 Con("P", p), 10000, 800, kAreas[p % 3]);
        }
        // One payment per invoice, stored negative: nine lines of 10800 make -97200. The f % 3
        // test is the one used for the sales, so a payment has the same medium as its invoice. The
        // separate concept keeps these rows out of the statements that filter on Ventas.
        for (int f = 1; f <= pagos; ++f)
            fila("0", "Valor recibido ventas", 1, -9.0 * 10800, f % 2 ? "CAJERA" : "ADMINISTRADOR",
                 f % 3 ? "Efectivo" : "Tarjeta", f, "Caja Recibido", "", 0, 0, nullptr);
        // A hundred purchases over 20 names, five per name, so the report's grouping has something
        // to add up. Base and tax are 0.
        for (int k = 0; k < compras; ++k)
            fila("0", Con("Insumo ", k % 20), 2, 3000 + k, "CAJERA", "Efectivo", k, "Compras y Gastos",
                 "", 0, 0, nullptr);

        // Writes one history row under the date of the current day, through the second prepared
        // statement.
        auto historia = [&](const std::string& concepto, const std::string& nombre, double cantidad, double valor,
                            double costo, double subtotal, const std::string& codigo, const char* area) {
            sqlite3_bind_text(hist, 1, concepto.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(hist, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(hist, 3, cantidad);
            sqlite3_bind_double(hist, 4, valor);
            sqlite3_bind_text(hist, 5, fecha.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(hist, 6, costo);
            sqlite3_bind_double(hist, 7, subtotal);
            sqlite3_bind_text(hist, 8, codigo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(hist, 9, area, -1, SQLITE_STATIC);
            check(sqlite3_step(hist), h, "history row");
            sqlite3_reset(hist);
        };
        for (int p = 0; p < 60; ++p) {
            // The average share of a product, 4400 / 60 = 73.33; in the ledger a product has 73 or
            // 74 lines.
            const double cantidad = ventas / 60.0;
            // 10925 is the average line value: 10800 plus a discount of 1000 on one line in eight,
            // which is 125 per line. The subtotal leaves the discount out. Name, code and area are
            // built as in the ledger rows, because the last report statement joins the two tables
            // on these three.
            historia("Ventas", Con("Producto ", p), cantidad, cantidad * 10925, -4000, cantidad * 10800,
                     Con("P", p), kAreas[p % 3]);
        }
        // Ten rows of each kind of courtesy. Both names begin with Cortesia, the prefix the report
        // statement matches with LIKE.
        for (int c = 0; c < 20; ++c)
            historia(c % 2 ? "Cortesia - Cumpleaños" : "Cortesia - Gerencia", Con("Producto ", c), 1, 0,
                     -4000, 10800, Con("P", c), kAreas[c % 3]);
        for (int b = 0; b < 60; ++b) {
            const std::string nombre = Con("Producto ", b % 60);
            sqlite3_bind_text(borr, 1, fecha.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(borr, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
            // One row in four becomes a Factura Anulada, which the report statement filters out.
            // Of the 60 rows a day, 45 are listed.
            sqlite3_bind_text(borr, 3, b % 4 ? "Comanda Borrada" : "Factura Anulada", -1, SQLITE_STATIC);
            sqlite3_bind_int(borr, 4, b);
            check(sqlite3_step(borr), h, "deleted row");
            sqlite3_reset(borr);
        }
    }
    sqlite3_finalize(st);
    sqlite3_finalize(hist);
    sqlite3_finalize(borr);
    exec(h,
         "UPDATE XX0100 SET Descripcion = 'Restaurante de Prueba', Visible = 1 WHERE Nombre = 'Nombre "
         "Establecimiento'");
    exec(h,
         "INSERT INTO XX0100 (Nombre, Descripcion, Visible) VALUES ('Direccion', 'Calle 1', 1), ('Telefono 1', "
         "'555', 1)");
    exec(h, "COMMIT");
}

// Reads every column of every row, as a report's reader does.
std::size_t Leer(sqlite3* h, sqlite3_stmt* st)
{
    // Counts text bytes plus numbers other than zero. The total makes use of what was read, and a
    // result of 0 tells main that the statements found nothing.
    std::size_t bytes = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c) {
            // The type is asked before the value is fetched, because a fetch in another type may
            // convert the column and leave its reported type undefined.
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                bytes += std::size_t(sqlite3_column_bytes(st, c)) + (sqlite3_column_text(st, c) ? 0 : 1);
            else
                bytes += sqlite3_column_double(st, c) != 0;
        }
    }
    // The loop also ends on an error, so the last code is checked here. The statement is left for
    // the caller to reset.
    check(rc, h, "read");
    return bytes;
}

// ---- the hand-over block ----

// What the raw side reads, in one transaction: the control row (opening cash and date),
// then the figures of the block and of the cash balance.
const char* const kFiguras[] = {
    "SELECT Valor, Fecha FROM COMANDAS WHERE NombreProducto = 'Registro de Control'",
    "SELECT SUM(ABS(Valor)) FROM COMANDAS WHERE NombreProducto = 'Valor recibido ventas' AND Especie = 'Efectivo'",
    "SELECT SUM(Valor) FROM COMANDAS WHERE NombreProducto = 'Valor recibido ventas' AND Especie = 'Tarjeta'",
    "SELECT SUM(CASE WHEN Especie = 'Efectivo' THEN Valor END), SUM(CASE WHEN Especie = 'Tarjeta' THEN Valor END) "
    "FROM COMANDAS WHERE NombreProducto = 'Valor recibido propinas'",
    "SELECT SUM(ABS(Valor)) FROM COMANDAS WHERE Concepto = 'Ventas' AND Estado = 'Pendiente'",
    "SELECT CASE WHEN Detalle = '' THEN Especie ELSE Detalle END, SUM(ABS(Valor)) FROM COMANDAS "
    "WHERE Concepto = 'Caja Recibido' AND Valor < 0 GROUP BY NombreProducto, CASE WHEN Detalle = '' THEN Especie "
    "ELSE Detalle END",
    "SELECT SUM(Valor) FROM COMANCYG WHERE Concepto = 'Compras y Gastos' AND Especie = 'Efectivo' AND Estado = "
    "'Cancelado'",
    "SELECT SUM(ABS(Valor)) FROM COMANCYG WHERE Concepto = 'Compras y Gastos'",
    "SELECT SUM(CASE WHEN Especie = 'Efectivo' THEN Valor END) FROM COMANCYG WHERE Concepto = 'Compras y Gastos' "
    "AND NombreProducto <> 'Descuentos en Ventas'",
    "SELECT SUM(Valor) FROM COMANCYG WHERE Concepto = 'Traslado Efectivo'",
    "SELECT SUM(CASE WHEN Especie = 'Efectivo' THEN Valor END), SUM(CASE WHEN Especie = 'Tarjeta' THEN Valor END) "
    "FROM COMANCYG WHERE Concepto = 'Pago Proveedores'",
};

// The block written raw: the figures read, then sixteen rows and their outbox rows.
void BloqueCrudo(sqlite3* h, sqlite3_stmt* const* figuras, sqlite3_stmt* fila, sqlite3_stmt* salida, double total)
{
    // Takes the write lock before the first read. No other connection can then write between the
    // figures and the rows derived from them, and the transaction need not upgrade from reader to
    // writer halfway.
    exec(h, "BEGIN IMMEDIATE");
    // Holds the figures by position, so the order of kFiguras and the number of columns in its
    // entries fix the indexes used below. Adding a statement or a column shifts what follows it.
    std::vector<double> v;
    std::string fecha;
    for (std::size_t i = 0; i < std::size(kFiguras); ++i) {
        sqlite3_stmt* st = figuras[i];
        int rc;
        double efectivoRecibido = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // The control row gives two values of different kinds. The date is copied into a
            // string at once, as SQLite's pointer is good only until the statement moves on or is
            // reset.
            if (i == 0) {
                v.push_back(sqlite3_column_double(st, 0));
                fecha = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            } else if (i == 5) {
                // This statement returns one row per product name and medium, so the number of
                // rows varies. The cash ones are added up instead of pushed, which would upset the
                // positions in v.
                const unsigned char* medio = sqlite3_column_text(st, 0);
                if (medio && std::string(reinterpret_cast<const char*>(medio)) == "Efectivo")
                    efectivoRecibido += sqlite3_column_double(st, 1);
            } else {
                // One slot per column, so a statement with two sums fills two slots. These are
                // aggregates without GROUP BY: they give exactly one row, and a NULL sum is pushed
                // as 0.
                for (int c = 0; c < sqlite3_column_count(st); ++c) v.push_back(sqlite3_column_double(st, c));
            }
        }
        check(rc, h, "figure");
        // Pushed after the loop, so the slot exists even when no payment was found. DiaAbierto's
        // rows give 300 cash payments of 108000 and 113 cash tips of 5000, together 32965000; the
        // tips count because they share the concept Caja Recibido.
        if (i == 5) v.push_back(efectivoRecibido);
        // Returns the statement to its start for the next round and ends its read.
        sqlite3_reset(st);
    }
    // v: 0 opening, 1 cash sales, 2 card sales, 3-4 tips, 5 unbilled, 6 cash received,
    // 7 cash purchases, 8 all purchases, 9 cash purchases less discounts, 10 transfers,
    // 11-12 supplier payments.
    const double saldo = v[0] - v[9] + v[10] + v[6] + v[11];
    // The rows in the order they are written. Receipts and tips are stored negative, hence the
    // std::abs; card purchases are what remains of all purchases once the cash ones are taken off.
    // The difference is the declared total minus the computed balance, so a shortage comes out
    // negative.
    const std::pair<const char*, double> bloque[] = {
        {"Saldo Inicial", v[0]},
        {"Total Ventas Efectivo", v[1]},
        {"Total Ventas Tarjeta", std::abs(v[2])},
        {"Ventas por Facturar", v[5]},
        {"Propinas Efectivo", std::abs(v[3])},
        {"Propinas Tarjeta", std::abs(v[4])},
        {"Compras y Gastos Efectivo", v[7]},
        {"Compras y Gastos Tarjeta", v[8] - v[7]},
        {"Total Compras y Gastos", v[8]},
        {"Total Traslados", v[10]},
        {"Pago Proveedores Efectivo", v[11]},
        {"Pago Proveedores Tarjeta", v[12]},
        {"Saldo Registrado", total},
        {"Saldo actual", saldo},
        {"Diferencia", total - saldo},
        {"Observaciones", 0},
    };
    for (const auto& [concepto, valor] : bloque) {
        // Compared through string_view because == on two const char* would compare addresses. The
        // Observaciones row carries the note in the column where the others carry the approver.
        const char* aprueba = std::string_view(concepto) == "Observaciones" ? "Sin novedad" : "ADMINISTRADOR";
        sqlite3_bind_text(fila, 1, concepto, -1, SQLITE_STATIC);
        sqlite3_bind_double(fila, 2, valor);
        sqlite3_bind_text(fila, 3, fecha.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(fila, 4, aprueba, -1, SQLITE_STATIC);
        check(sqlite3_step(fila), h, "hand-over row");
        sqlite3_reset(fila);
        // Read before the outbox insert below, which would replace the connection's last row id
        // with its own.
        const std::string id = std::to_string(sqlite3_last_insert_rowid(h));
        char monto[32];
        // The outbox takes the amount as text without decimals, while the ENTREFECTIVO row keeps
        // the full number.
        std::snprintf(monto, sizeof monto, "%.0f", valor);
        sqlite3_bind_text(salida, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(salida, 2, concepto, -1, SQLITE_STATIC);
        sqlite3_bind_text(salida, 3, monto, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(salida, 4, fecha.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(salida, 5, aprueba, -1, SQLITE_STATIC);
        check(sqlite3_step(salida), h, "outbox row");
        sqlite3_reset(salida);
    }
    exec(h, "COMMIT");
}

// An open day of 5,000 order lines with their payments and tips, and the till's
// purchases, transfers and supplier payments.
void DiaAbierto(sqlite3* h)
{
    exec(h, "BEGIN");
    // The opening cash of 200000 is read back as v[0] in BloqueCrudo, and the date is the one its
    // rows are written with. It must agree with gFechaTrabajo in main.
    exec(h, "UPDATE COMANDAS SET Fecha = '2026-12-12', Valor = 200000 WHERE NombreProducto = 'Registro de Control'");
    exec(h, "UPDATE COMANCYG SET Fecha = '2026-12-12' WHERE NombreProducto = 'Registro de Control'");
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO COMANDAS (IdMesa, NombreProducto, CodigoAB, Cantidad, Valor, BImp, ImpVr, "
                             "Impx, Fecha, Hora, Mesero, Estado, Concepto, Especie, Detalle, IdFactura, Negocio) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, 'IMPOCONSUMO', '2026-12-12', ?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &st, nullptr),
          h, "prepare lines");
    // Writes one line of the open day. The name also serves as the code, and the medium goes into
    // both Especie and Detalle, since the cash-received statement groups by Detalle unless it is
    // empty.
    auto fila = [&](const std::string& mesa, const std::string& nombre, double valor, double base, double imp,
                    const char* estado, const char* concepto, const char* especie, int factura) {
        char hora[16];
        // Spreads the hours from 11 on and wraps past midnight: invoice 13 gives (11 + 13) % 24 =
        // 0, so 00:13:00.
        std::snprintf(hora, sizeof hora, "%02d:%02d:00", (11 + factura % 14) % 24, factura % 60);
        sqlite3_bind_text(st, 1, mesa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, nombre.c_str(), -1, SQLITE_TRANSIENT);
        // Tells sales from receipts by the first letter of the concept: Ventas gets -1, Caja
        // Recibido 1. Another concept beginning with V would be taken for a sale.
        sqlite3_bind_double(st, 4, concepto[0] == 'V' ? -1 : 1);
        sqlite3_bind_double(st, 5, valor);
        sqlite3_bind_double(st, 6, base);
        sqlite3_bind_double(st, 7, imp);
        sqlite3_bind_text(st, 8, hora, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 9, kMeseros[factura % 6], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 10, estado, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 11, concepto, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 12, especie, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 13, especie, -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 14, factura);
        sqlite3_bind_text(st, 15, kAreas[factura % 3], -1, SQLITE_STATIC);
        check(sqlite3_step(st), h, "line");
        sqlite3_reset(st);
    };
    // With 5000 lines this makes ten lines of 10800 per invoice, 108000 in total. The payments
    // below repeat that total as a literal.
    const int facturas = 500;
    for (int i = 0; i < kFilas; ++i) {
        const int factura = i % facturas + 1;
        // The last tenth of the invoices is still open.
        fila(std::to_string(factura % 40 + 1), Con("Producto ", i % 60), 10800, 10000, 800,
             factura > 450 ? "Pendiente" : "Cancelado", "Ventas", factura % 3 ? "Efectivo" : "Tarjeta", factura);
    }
    // Stops at 450 because invoices 451 to 500 are pending and have no payment. Those 50 invoices
    // make an unbilled figure of 50 x 108000 = 5400000.
    for (int f = 1; f <= 450; ++f) {
        fila("0", "Valor recibido ventas", -108000, 0, 0, "Cancelado", "Caja Recibido", f % 3 ? "Efectivo" : "Tarjeta",
             f);
        // Tips on the odd invoices alone, alternating between media: invoices 1, 5, 9 and so on in
        // cash, 3, 7, 11 by card. That makes 113 in cash and 112 by card.
        if (f % 2) fila("0", "Valor recibido propinas", -5000, 0, 0, "Cancelado", "Caja Recibido",
                        f % 4 == 1 ? "Efectivo" : "Tarjeta", f);
    }
    sqlite3_finalize(st);
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO COMANCYG (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, "
                             "Especie, Detalle, Concepto, IdFactura, ImpVr, ImpX, CodigoC, CodigoAB, Tercero) "
                             "VALUES ('0', ?, 1, ?, '2026-12-12', '18:00:00', 'CAJERA', ?, ?, ?, ?, 0, '0', "
                             "'519595001', '0', '0')",
                             -1, &st, nullptr),
          h, "prepare till");
    for (int k = 0; k < 90; ++k) {
        // Thirty rows of each concept. The cash test below uses k % 2, which runs independently of
        // k % 3, so each concept has 15 cash and 15 card rows.
        const char* concepto = k % 3 == 0 ? "Compras y Gastos" : k % 3 == 1 ? "Traslado Efectivo" : "Pago Proveedores";
        const std::string nombre = Con("Caja ", k % 10), factura = std::to_string(k);
        sqlite3_bind_text(st, 1, nombre.c_str(), -1, SQLITE_TRANSIENT);
        // Purchases are positive, transfers and supplier payments negative: row 0 is 1000, row 1
        // is -1001. The balance in BloqueCrudo depends on these signs.
        sqlite3_bind_double(st, 2, k % 3 == 0 ? 1000 + k : -(1000.0 + k));
        sqlite3_bind_text(st, 3, k % 2 ? "Efectivo" : "Tarjeta", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, k % 2 ? "Efectivo" : "Tarjeta", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, concepto, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 6, factura.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), h, "till");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(h, "COMMIT");
}

// Opens a second connection to a database that gConexion already holds open. The file must exist,
// as there is no CREATE flag; failure ends the run with status 2.
sqlite3* Abrir(const QByteArray& ruta)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(ruta.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::exit(2);
    // Two connections share the file and WAL still allows one writer at a time, so a lock held by
    // the other side is waited for, up to five seconds, before it becomes an error.
    sqlite3_busy_timeout(h, 5000);
    exec(h, "PRAGMA journal_mode=WAL");
    exec(h, "PRAGMA synchronous=FULL");
    return h;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 2;
    // Sends temporary files made under TMPDIR into the run's own directory, which is deleted with
    // it. It has to be set before the report first asks for the temporary path.
    qputenv("TMPDIR", dir.path().toUtf8());
    const bool verSql = qEnvironmentVariableIntValue("TEBRIN_BANCO_SQL") == 1;
    // Replaces the opener with one that reports success and does nothing, so that no desktop
    // program is started by it during the timed rounds.
    Escritorio::EstablecerAbridor([](const QString&) { return true; });
    ServiciosCompras::RegistrarServiciosCaja();
    gUsuario.setNombre(QStringLiteral("CAJERA"));

    // ---- the daily cash report ----
    const QByteArray rutaLibro = dir.filePath(QStringLiteral("libro.db")).toUtf8();
    // Our connection comes first because the schema must be prepared before Libro can insert, and
    // Abrir does not create a file.
    gConexion = std::make_unique<clsConnAdmin>(QString::fromUtf8(rutaLibro));
    EsquemaBD::Preparar(gConexion->connection());
    sqlite3* h = Abrir(rutaLibro);
    Libro(h);
    gNombreEstablecimiento = QStringLiteral("Restaurante de Prueba");
    gDireccion = QStringLiteral("Calle 1");
    gTelefono1 = QStringLiteral("555");
    // The middle day, 2026-12-09, with two days of rows before it and two after. The raw side
    // binds the text, our side takes the same day as a QDate.
    const std::string dia = Fecha(2);
    const QDate fecha = QDate::fromString(QString::fromStdString(dia), Qt::ISODate);

    // The raw statements are compiled once, outside the timer, and reused, so the raw figure
    // covers execution and reading but not preparation.
    std::vector<sqlite3_stmt*> informe;
    for (const char* sql : kInforme) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), h, sql);
        informe.push_back(st);
    }
    banco::Figura fInforme;
    for (int r = 0; r < kRondas; ++r) {
        // Printing takes place inside the timed call, so with the variable set the first round's
        // time includes it.
        if (verSql && r == 0)
            gConexion->connection().setStatementObserver(
                [](const QByteArray& s) { std::fprintf(stderr, "SQL %s\n", s.constData()); });
        QElapsedTimer t;
        t.start();
        VbReport().ventas(fecha, fecha);
        const double nuestro = t.nsecsElapsed() / 1e6;
        // Takes the observer off after the time has been read, so removing it costs nothing in the
        // figure and later rounds print nothing.
        gConexion->connection().setStatementObserver({});

        t.restart();
        std::size_t leidos = 0;
        for (sqlite3_stmt* st : informe) {
            // SQLite numbers parameters from 1. The text is bound without a copy, which works
            // because dia outlives the loop and the statements.
            for (int k = 1; k <= sqlite3_bind_parameter_count(st); ++k)
                sqlite3_bind_text(st, k, dia.c_str(), -1, SQLITE_STATIC);
            leidos += Leer(h, st);
            sqlite3_reset(st);
        }
        fInforme.ronda(nuestro, t.nsecsElapsed() / 1e6);
        // If the raw statements found nothing, the ratio would compare against empty work, so the
        // run ends as an error.
        if (leidos == 0) return 2;
    }
    // Finalized before the close: sqlite3_close_v2 would otherwise keep the connection alive until
    // its last statement is gone.
    for (sqlite3_stmt* st : informe) sqlite3_finalize(st);
    sqlite3_close_v2(h);
    gConexion->Cerrar();
    gConexion.reset();

    // ---- the hand-over block ----
    const QByteArray rutaDia = dir.filePath(QStringLiteral("dia.db")).toUtf8();
    // The second measure gets a database of its own, so the five days of the ledger do not weigh
    // on its queries.
    gConexion = std::make_unique<clsConnAdmin>(QString::fromUtf8(rutaDia));
    EsquemaBD::Preparar(gConexion->connection());
    h = Abrir(rutaDia);
    DiaAbierto(h);
    gFechaTrabajo = QDate(2026, 12, 12);
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    gEmailEntregaDeCaja = false;

    std::vector<sqlite3_stmt*> figuras;
    for (const char* sql : kFiguras) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), h, sql);
        figuras.push_back(st);
    }
    sqlite3_stmt* fila = nullptr;
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO ENTREFECTIVO (Concepto, Cantidad, Valor, Fecha, Hora, Responsable, "
                             "Aprueba) VALUES (?, 0, ?, ?, '12:00.00', 'CAJERA', ?)",
                             -1, &fila, nullptr),
          h, "prepare hand-over row");
    // The raw outbox row. Its five parameters are the id of the hand-over row, the concept, the
    // amount as text, the date and the approver, bound in that order by BloqueCrudo.
    sqlite3_stmt* salida = nullptr;
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Campo1, Campo2, "
                             "Campo3, Campo4, Campo5, Campo6, Campo7, Campo8) VALUES (2, 18, '', '000000000000000', "
                             "'A', ?, ?, '0', ?, ?, '12:00.00', 'CAJERA', ?)",
                             -1, &salida, nullptr),
          h, "prepare outbox row");
    banco::Figura fEntrega;
    // Both sides write to the same database without a fresh copy, so ENTREFECTIVO and
    // COMUNICACIONES grow from round to round. The raw figures stay the same, as no statement in
    // kFiguras reads either table.
    for (int r = 0; r < kRondas; ++r) {
        if (verSql && r == 0)
            gConexion->connection().setStatementObserver(
                [](const QByteArray& s) { std::fprintf(stderr, "SQL %s\n", s.constData()); });
        // Declared inside the loop, so each round starts from the same values whatever the
        // previous call did with its arguments.
        double total = 1500000;
        QString aprueba = QStringLiteral("ADMINISTRADOR"), nota = QStringLiteral("Sin novedad");
        QElapsedTimer t;
        t.start();
        DAO_EntrEfectivo().registrarEntregaTotal(total, aprueba, nota);
        const double nuestro = t.nsecsElapsed() / 1e6;
        gConexion->connection().setStatementObserver({});

        t.restart();
        BloqueCrudo(h, figuras.data(), fila, salida, total);
        fEntrega.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    // Both sides wrote their sixteen rows each round.
    if (gConexion->Consultar(QStringLiteral("SELECT COUNT(*) FROM ENTREFECTIVO")).Fields(0).toLong() != 2 * 16 * kRondas) {
        // With nine rounds the count must be 2 x 16 x 9 = 288. Another number means that one side
        // did not do the work its time stands for, and the ratio would mean nothing.
        std::fprintf(stderr, "unexpected hand-over rows\n");
        return 2;
    }
    for (sqlite3_stmt* st : figuras) sqlite3_finalize(st);
    sqlite3_finalize(fila);
    sqlite3_finalize(salida);
    sqlite3_close_v2(h);
    gConexion->Cerrar();
    gConexion.reset();

    char detalle[64];
    std::snprintf(detalle, sizeof detalle, "%.1f ms", fInforme.nuestro());
    fInforme.imprimir("InformeCaja", detalle);
    // The buffer is used again, so the first figure has to be printed before this line overwrites
    // its text.
    std::snprintf(detalle, sizeof detalle, "%.1f ms", fEntrega.nuestro());
    fEntrega.imprimir("EntregaCaja", detalle);
    // Both measures are judged by the figure's own ratio over the rounds, with 3 as the limit for
    // the report and 2 for the hand-over.
    const bool ok = fInforme.razon() <= 3.0 && fEntrega.razon() <= 2.0;
    return banco::veredicto(ok, {"InformeCaja <= 3x raw", "EntregaCaja <= 2x raw"});
}
