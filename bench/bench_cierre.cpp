// The final daily close (EjecutarCierreDiario, without the screen) of a day of 5,000
// order lines over 500 invoices, with their payment rows and 60 till rows, against raw
// sqlite3 moving the same rows in one transaction: the copies into the movement ledger,
// the sales history groups, the journal of sales and payments, the outbox rows of the
// ledger, the history and the journal, the stock history and the deletes of the day
// tables. Each round starts from the
// same copy of the day.
// Prints "CierreDiario: N.NNx raw, T ms"; the target is <= 3x. Build it in Release:
// cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "BancoSqlite.h"
#include "cashregister/CierreDiario.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "platform/ado/Connection.h"
#include "purchasing/ServiciosCompras.h"
#include "session/Sesion.h"

namespace {

// The sizes divide evenly, so each invoice gets 5000 / 500 = 10 lines. The ledger count in main is
// built from these constants: 5000 + 500 + 60 = 5560 rows, one payment row for each invoice.
constexpr int kLineas = 5000;
constexpr int kFacturas = 500;
constexpr int kCaja = 60;
constexpr int kRondas = 9;
// With nine rounds `median` takes element 9 / 2 = 4 of the sorted figures, the true middle one.
static_assert(kRondas >= banco::kRondasMinimas);

using banco::check;
using banco::exec;

// What the raw side runs, in one transaction, with the business date bound where "?" stands.
const char* const kRaw[] = {
    "INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, fecha, hora, mesero, Especie, estado, "
    "idfactura, concepto, ok, idproducto, Detalle, detalle1, detalle2, CodigoAB, BImp, tdc, tdm, Impx, "
    "ImpVr, Tercero, CodigoC) SELECT IdMesa, NombreProducto, Cantidad, Valor, ?, Hora, Mesero, Especie, "
    "Estado, IdFactura, Concepto, Ok, IdProducto, Detalle, Detalle1, Detalle2, CodigoAB, BImp, Tdc, Tdm, "
    "Impx, ImpVr, Tercero, Negocio FROM COMANDAS WHERE NombreProducto <> 'Registro de Control' ORDER BY "
    "IdComanda",
    "INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, fecha, hora, mesero, Especie, estado, "
    "idfactura, concepto, ok, idproducto, Detalle, usuario, CodigoC, CodigoAB, CantidadRegistro, "
    "MedidaRegistro, \"Imp\", ImpVr, Tercero, Impx) SELECT IdMesa, NombreProducto, Cantidad, Valor, ?, Hora, "
    "Mesero, Especie, Estado, IdFactura, Concepto, ok, idproducto, Detalle, Usuario, CodigoC, CodigoAB, "
    "CantidadRegistro, MedidaRegistro, \"Imp\", ImpVr, Tercero, ImpX FROM COMANCYG WHERE NombreProducto <> "
    "'Registro de Control' ORDER BY IdComanda",
    "INSERT INTO RVENT (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, FECHA, ITEM, COSTO, SUBTOTAL, "
    "CODIGO, TERCERO, Area, CATEGORIA) SELECT 'Ventas', C.NombreProducto, SUM(C.Cantidad), SUM(C.Valor), "
    "MAX(C.Hora), C.Fecha, 1, 0, SUM(C.ImpVr + C.BImp), C.CodigoAB, '', C.Negocio, P.Categoria FROM COMANDAS "
    "AS C INNER JOIN PRODUCTOS AS P ON P.CodigoAB = C.CodigoAB WHERE C.Fecha = ? AND C.Concepto = 'Ventas' "
    "GROUP BY C.Fecha, C.NombreProducto, C.CodigoAB, C.Negocio, P.Categoria",
    "INSERT INTO RVENT (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, FECHA, ITEM, COSTO, SUBTOTAL) "
    "SELECT 'Venta Diaria', 'Total Ventas', SUM(Cantidad), SUM(Valor), MAX(Hora), Fecha, 1, 0, SUM(Valor) "
    "FROM COMANDAS WHERE Fecha = ? AND Concepto = 'Ventas' GROUP BY Fecha",
    "INSERT INTO RVENT (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, FECHA, ITEM, COSTO, SUBTOTAL, "
    "CODIGO, TERCERO) SELECT NombreProducto, Detalle, SUM(Cantidad), SUM(Valor), MAX(Hora), Fecha, 2, 0, 0, "
    "'', '' FROM COMANDAS WHERE Fecha = ? AND Concepto = 'Caja Recibido' GROUP BY Fecha, NombreProducto, "
    "Detalle",
    "INSERT INTO RVENT (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, FECHA, ITEM, COSTO, SUBTOTAL, "
    "CODIGO, TERCERO) SELECT 'Compras y Gastos', NombreProducto, SUM(Cantidad), SUM(Valor), MAX(Hora), "
    "Fecha, 1, 0, SUM(Valor), CodigoAB, '' FROM COMANCYG WHERE Fecha = ? AND Concepto = 'Compras y Gastos' "
    "GROUP BY Fecha, NombreProducto, CodigoAB",
    "INSERT INTO KONTA (NumeroComp, TipoComp, Fecha, Codigo, Nombre, Tercero, Debito, Credito, Concepto, "
    "\"Or\") SELECT 'Aut', 'Diario', fecha, '414015001', NombreProducto, NULL, 0, ABS(Valor - ROUND(ImpVr)), "
    "'Venta Diaria', idfactura FROM CONGEN WHERE concepto = 'Ventas' AND fecha = ?",
    "INSERT INTO KONTA (NumeroComp, TipoComp, Fecha, Codigo, Nombre, Tercero, Debito, Credito, Concepto, "
    "\"Or\") SELECT 'Aut', 'Diario', fecha, CASE WHEN Especie = 'Efectivo' THEN '110505001' ELSE '111005001' "
    "END, NombreProducto, NULL, ABS(Valor), 0, NombreProducto, idfactura FROM CONGEN WHERE concepto = 'Caja "
    "Recibido' AND fecha = ?",
    "INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Enviado, Campo1, Campo2, Campo3, "
    "Campo4, Campo5, Campo6, Campo7, Campo8, Campo9, Campo10, Campo11, Campo12, Campo13, Campo14, Campo15, "
    "Campo16, Campo17, Campo18, Campo19, Campo20, Campo21, Campo22, Campo23, Campo24, Campo25, Campo26, "
    "Campo27, Campo28, Campo29) SELECT 2, 24, '', '000000000000000', 'A', 0, IdComanda, idmesa, "
    "NombreProducto, cantidad, Valor, fecha, hora, mesero, Especie, estado, idfactura, concepto, ok, "
    "idproducto, Detalle, detalle1, detalle2, usuario, CodigoC, CodigoAB, BImp, tdc, tdm, CantidadRegistro, "
    "MedidaRegistro, \"Imp\", Impx, ImpVr, Tercero FROM CONGEN WHERE fecha = ?",
    "INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Enviado, Campo1, Campo2, Campo3, "
    "Campo4, Campo5, Campo6, Campo7, Campo8, Campo9, Campo10, Campo11, Campo12) SELECT 2, 7, '', "
    "'000000000000000', 'A', 0, Id, Concepto, NombreProducto, Cantidad, Valor, Hora, Fecha, Item, Costo, "
    "SubTotal, Codigo, Tercero FROM RVENT WHERE Fecha = ?",
    "INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Enviado, Campo1, Campo2, Campo3, "
    "Campo4, Campo5, Campo6, Campo7, Campo8, Campo9, Campo10, Campo11, Campo12) SELECT 2, 27, '', "
    "'000000000000000', 'A', 0, Id, NumeroComp, TipoComp, Fecha, Codigo, Nombre, Tercero, Debito, Credito, "
    "Concepto, \"Or\", \"centro de costo\" FROM KONTA WHERE Fecha >= ?",
    "INSERT INTO movinv2 SELECT * FROM movinvhoy ORDER BY ID",
    "DELETE FROM movinvhoy",
    "DELETE FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'",
    "DELETE FROM COMANCYG WHERE NombreProducto <> 'Registro de Control'",
    "UPDATE COMANDAS SET Fecha = date(?, '+1 day') WHERE NombreProducto = 'Registro de Control'",
};

// Fills a database that already has the schema with one day of work, dated 2026-12-11 throughout,
// in a single transaction. The values follow from the loop counters alone, so the day is the same
// on each run. The statements run in order: products and lines first, the stock movements last,
// because those are selected from the lines.
void Dia(sqlite3* h)
{
    exec(h, "BEGIN");
    // The 'Registro de Control' rows are updated, not inserted: the schema must have laid them,
    // and an UPDATE that matches no row raises no error. The raw copies and deletes skip them by
    // this name.
    exec(h,
         "UPDATE COMANDAS SET Fecha = '2026-12-11', Valor = 200000, Cantidad = 40 WHERE NombreProducto = "
         "'Registro de Control'");
    exec(h, "UPDATE COMANCYG SET Fecha = '2026-12-11' WHERE NombreProducto = 'Registro de Control'");
    // The entities are matched by their exact text, accents included; a misspelt one would stay as
    // it was without any error.
    exec(h,
         "UPDATE FUNCIONES SET Activa = 0 WHERE Entidad IN ('Inventarios', 'Acompañamientos', 'Recetas', "
         "'Proveedores', 'Compras y Gastos')");
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(
              h,
              "INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, PrecioUnidad, ImpX, "
              "ImpVr, Bloquear, Actualiza) VALUES (?, ?, ?, ?, 10800, 1, 0, 0, 'X')",
              -1, &st, nullptr),
          h, "prepare products");
    // Codes P0 to P49, even ones BEBIDAS/BAR and odd ones PLATOS/COCINA. The sales lines use these
    // same codes, which the raw sales history needs: it joins PRODUCTOS on CodigoAB, and a line
    // without its product would drop out of the groups.
    for (int p = 0; p < 50; ++p) {
        const std::string cod = "P" + std::to_string(p), nom = "Producto " + std::to_string(p);
        // Copied by SQLite, because a binding outlives the reset while `cod` and `nom` end with
        // each pass. The literals below last as long as the program and are bound in place.
        sqlite3_bind_text(st, 1, cod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, nom.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, p % 2 ? "PLATOS" : "BEBIDAS", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, p % 2 ? "COCINA" : "BAR", -1, SQLITE_STATIC);
        check(sqlite3_step(st), h, "product");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    check(sqlite3_prepare_v2(
              h,
              "INSERT INTO COMANDAS (IdMesa, NombreProducto, CodigoAB, Cantidad, Valor, BImp, ImpVr, Impx, "
              "Fecha, Hora, Mesero, Estado, Concepto, Especie, Detalle, IdFactura, Negocio, Detalle2, "
              "Tercero) VALUES (?, ?, ?, ?, ?, ?, ?, 'IMPOCONSUMO', '2026-12-11', ?, 'ANA', 'Cancelado', ?, "
              "?, ?, ?, 'COCINA', ?, '0')",
              -1, &st, nullptr),
          h, "prepare lines");
    // Writes one COMANDAS row, either a sale or a payment. `especie` goes into both Especie and
    // Detalle, so the raw history, which groups payments by name and Detalle, gets one group for
    // cash and one for card.
    auto fila = [&](const std::string& mesa, const std::string& nombre, const std::string& codigo,
                    double cantidad, double valor, double base, double imp, const char* concepto,
                    const char* especie, int factura, const char* comensales) {
        char hora[16];
        // Hours run from 12 to 22 and minutes from 0 to 59, taken from the invoice number, so all
        // rows of an invoice share one time: invoice 25 gives 12 + 3 and 25, "15:25:00".
        std::snprintf(hora, sizeof hora, "%02d:%02d:00", 12 + factura % 11, factura % 60);
        sqlite3_bind_text(st, 1, mesa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, codigo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, cantidad);
        sqlite3_bind_double(st, 5, valor);
        sqlite3_bind_double(st, 6, base);
        sqlite3_bind_double(st, 7, imp);
        sqlite3_bind_text(st, 8, hora, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 9, concepto, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 10, especie, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 11, especie, -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 12, factura);
        sqlite3_bind_text(st, 13, comensales, -1, SQLITE_STATIC);
        check(sqlite3_step(st), h, "line");
        sqlite3_reset(st);
    };
    // Invoices count from 1, hence the extra element; index 0 stays unused. Each total ends at 10
    // x 10800 = 108000.
    std::vector<double> total(kFacturas + 1, 0);
    // As 50 divides 500, the ten lines of an invoice all carry the same product: invoice 1 takes i
    // = 0, 500, 1000 and so on, each P0. Each product ends up with 100 lines.
    for (int i = 0; i < kLineas; ++i) {
        const int factura = i % kFacturas + 1;
        const int p = i % 50;
        const double valor = 10800;
        total[factura] += valor;
        // Line i = 27 is invoice 28, table 28 % 40 + 1 = 29, product P27, paid in cash since 28 %
        // 3 is not 0. The value 10800 is the base 10000 plus the tax 800. Only the first line of
        // each invoice, i below 500, has "3" in Detalle2.
        fila(std::to_string(factura % 40 + 1), "Producto " + std::to_string(p), "P" + std::to_string(p), -1,
             valor, 10000, 800, "Ventas", factura % 3 ? "Efectivo" : "Tarjeta", factura,
             i < kFacturas ? "3" : "");
    }
    // One payment for each invoice, with the opposite sign of its sales, so the values of an
    // invoice add up to 0. The kind follows the same `% 3` rule as the lines; the two must change
    // together or a payment would disagree with its invoice.
    for (int f = 1; f <= kFacturas; ++f)
        fila("0", "Valor recibido ventas", "", 1, -total[f], 0, 0, "Caja Recibido",
             f % 3 ? "Efectivo" : "Tarjeta", f, "");
    sqlite3_finalize(st);

    check(sqlite3_prepare_v2(
              h,
              "INSERT INTO COMANCYG (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, Especie, "
              "Detalle, Concepto, IdFactura, ImpVr, ImpX, CodigoC, CodigoAB, Tercero) VALUES ('0', ?, 1, ?, "
              "'2026-12-11', '18:00:00', 'CAJERO', 'Efectivo', 'Efectivo', ?, ?, 0, '0', '519595001', '0', "
              "'0')",
              -1, &st, nullptr),
          h, "prepare till");
    // Each of the three concepts gets 20 rows. The 'Compras y Gastos' rows, k = 0, 3, 6 and so on,
    // use each of the ten names twice, so the raw history sums them in pairs: "Caja 0" comes from
    // k = 0 and k = 30, 1000 + 1030 = 2030.
    for (int k = 0; k < kCaja; ++k) {
        const char* concepto = k % 3 == 0   ? "Compras y Gastos"
                               : k % 3 == 1 ? "Traslado Efectivo"
                                            : "Descuentos en Ventas";
        const std::string nombre = "Caja " + std::to_string(k % 10), factura = std::to_string(k);
        sqlite3_bind_text(st, 1, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 2, 1000 + k);
        sqlite3_bind_text(st, 3, concepto, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, factura.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), h, "till");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // A stock movement for each sale whose IdComanda is a multiple of 5. The remainder by 30 can
    // then only be 0, 5, 10, 15, 20 or 25, which gives six stock codes: IdComanda 35 becomes
    // '1005'.
    exec(h,
         "INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Hora, Fecha, Cantidad, Costo, Usuario) SELECT "
         "'100' || (IdComanda % 30), 'Insumo', 'Venta', Hora, Fecha, -1, 50, 'ANA' FROM COMANDAS WHERE "
         "Concepto = 'Ventas' AND IdComanda % 5 = 0");
    exec(h, "COMMIT");
}

// Opens a file that must already exist: without the create flag a wrong path ends the program
// instead of leaving an empty database. The caller closes the handle.
sqlite3* Abrir(const QString& ruta)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        std::exit(2);
    sqlite3_busy_timeout(h, 5000);
    exec(h, "PRAGMA journal_mode=WAL");
    // In WAL mode this makes each COMMIT wait until the log is synced to disk, so the raw time
    // includes that wait.
    exec(h, "PRAGMA synchronous=FULL");
    return h;
}

// Puts a fresh copy of `desde` in place of `hasta`. No connection may be open on either file, and
// `desde` must hold all its data in the main file, because its log is not copied.
void Copiar(const QString& desde, const QString& hasta)
{
    // The empty suffix stands for the database itself, which has to go because QFile::copy does
    // not overwrite. The old log and shared memory files go too, so that they are not taken for
    // those of the new copy.
    for (const QString& s : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(hasta + s);
    if (!QFile::copy(desde, hasta)) std::exit(2);
}

}  // namespace

// Builds the model day once, then times both sides on copies of it. Gives 0 when the target is
// met, 1 when it is missed and 2 when the set-up, the close or the ledger count fails.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 2;
    const QString modelo = dir.filePath(QStringLiteral("dia.db"));
    const QString ruta = dir.filePath(QStringLiteral("bench.db"));
    {
        // The schema connection is closed before the raw handle opens the file, so `Dia` fills it
        // alone.
        clsConnAdmin conn(modelo);
        EsquemaBD::Preparar(conn.connection());
        conn.Cerrar();
    }
    {
        sqlite3* h = Abrir(modelo);
        Dia(h);
        // Moves the log into the main file, the only one `Copiar` takes; rows still in the log
        // would be missing from the copies.
        exec(h, "PRAGMA wal_checkpoint(TRUNCATE)");
        sqlite3_close_v2(h);
    }

    ServiciosCompras::RegistrarServiciosCaja();
    gUsuario.setNombre(QStringLiteral("CAJERO"));
    gRegimen = QStringLiteral("Comun");
    // The same day that `Dia` writes and the raw statements bind as '2026-12-11'; the three must
    // change together.
    const QDate dia(2026, 12, 11);
    // TEBRIN_BANCO_PASOS=1 prints the milliseconds spent before each progress step.
    const bool pasos = qEnvironmentVariableIntValue("TEBRIN_BANCO_PASOS") == 1;
    QElapsedTimer reloj;
    reloj.start();
    // Stands in for the screen: progress steps are timed on request, and the callback that must
    // give an answer says true at once, so no round waits for a person. `restart` returns the time
    // since the previous step and starts the next count.
    const InterfazCierre ui{[&](const QString& paso) {
                                if (pasos)
                                    std::fprintf(stderr, "%6lld %s\n",
                                                 static_cast<long long>(reloj.restart()),
                                                 paso.toUtf8().constData());
                            },
                            [](const QString&) { return true; },
                            [](const QString& m) {
                                // Messages go to stderr, apart from the farewell, which leaves the
                                // figure and the verdict alone on stdout.
                                if (m != CierreDiario::kDespedida)
                                    std::fprintf(stderr, "%s\n", m.toUtf8().constData());
                            }};

    banco::Figura figura;
    for (int r = 0; r < kRondas; ++r) {
        // Each side needs its own copy, because a close empties the day tables.
        Copiar(modelo, ruta);
        gConexion = std::make_unique<clsConnAdmin>(ruta);
        // Set again before each close, so that a round starts on the same date whatever the
        // previous one left in these globals.
        gFechaTrabajo = dia;
        gFechaTrabajoTexto = QStringLiteral("11/12/2026");
        // The timer starts after the copy and the connection, so only the close itself is
        // measured.
        QElapsedTimer t;
        t.start();
        reloj.restart();
        if (!EjecutarCierreDiario(false, QStringLiteral("Si"), ui)) return 2;
        const double nuestro = t.nsecsElapsed() / 1e6;
        // Counted after the time is taken. A close that moved fewer or more rows than the day
        // holds would make the ratio meaningless, so the program stops.
        const qint64 copiadas =
            gConexion->Consultar(QStringLiteral("SELECT COUNT(*) FROM CONGEN")).Fields(0).toLong();
        // Closed before the raw side's `Copiar` deletes and replaces this same file.
        gConexion->Cerrar();
        gConexion.reset();
        if (copiadas != kLineas + kFacturas + kCaja) {
            std::fprintf(stderr, "unexpected ledger rows %lld\n", static_cast<long long>(copiadas));
            return 2;
        }

        Copiar(modelo, ruta);
        sqlite3* h = Abrir(ruta);
        t.restart();
        exec(h, "BEGIN");
        // The order matters: the ledger copies come before the journal and the outbox that read
        // CONGEN, the history before its own outbox rows, and the deletes after everything that
        // reads the day tables. Preparing and finalizing each statement is part of the raw time.
        for (const char* sql : kRaw) {
            sqlite3_stmt* st = nullptr;
            check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), h, sql);
            // The only value bound is the business date; a statement without markers, such as the
            // deletes, skips the loop.
            for (int k = 1; k <= sqlite3_bind_parameter_count(st); ++k)
                sqlite3_bind_text(st, k, "2026-12-11", -1, SQLITE_STATIC);
            // One step is enough, since these statements return no rows and run to their end in
            // it.
            check(sqlite3_step(st), h, sql);
            sqlite3_finalize(st);
        }
        exec(h, "COMMIT");
        // Read after the COMMIT, so the raw time includes the write to disk, but before the handle
        // is closed.
        figura.ronda(nuestro, t.nsecsElapsed() / 1e6);
        sqlite3_close_v2(h);
    }

    char ms[32];
    // The median of our own times; the median ratio may come from a different round.
    std::snprintf(ms, sizeof ms, "%.1f ms", figura.nuestro());
    figura.imprimir("CierreDiario", ms);
    // Judged on the unrounded ratio: 3.004 prints as 3.00x and is still SHORT, while exactly 3
    // passes.
    const bool ok = figura.razon() <= 3.0;
    std::printf("%s (target: CierreDiario <= 3x raw)\n", ok ? "OK" : "SHORT");
    return ok ? 0 : 1;
}
