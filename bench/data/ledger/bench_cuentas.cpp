// The purchase and payables queries over a year's movement ledger (150,000 rows: the
// purchases of 120 supplies from 30 suppliers and the sales around them) and an account
// ledger of 3,000 third parties with 30,000 pending rows, against the bare engine running
// the same statements with the same values in the same run (see Repeticion.h):
//  - ComprasInsumo: the year's purchases of one supply (getInsumoProveedorRs);
//  - ComprasProveedor: the year's rows of one supplier (getProveedorInsumoRs);
//  - ListaCuentas: the pending total of every third party (ListaDeudas, every flag off).
// Every row and column is read on both sides. Prints "<name>: N.NNx raw, ..." per figure
// and ends "OK" when each median is at most 2x, "SHORT" otherwise.
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <sqlite3.h>

#include "BaseBanco.h"
#include "Repeticion.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <string>

#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "platform/ado/Connection.h"
#include "data/purchasing/DAO_CxPg.h"

namespace {

constexpr int kFilasLibro = 150000;
constexpr int kProveedores = 30;
constexpr int kInsumos = 120;
constexpr int kTerceros = 3000;
constexpr int kPendientes = 30000;
constexpr int kRondas = 9;
static_assert(kRondas >= banco::kRondasMinimas);

using banco::check;
using banco::exec;

std::string Fecha(int i, int total)
{
    return QDate(2026, 1, 1).addDays(qint64(i) * 365 / total).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// format(value, pattern) on the bare engine: the amount as a whole number behind "$ ".
void CrudoFormat(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    char texto[64];
    std::snprintf(texto, sizeof texto, "$ %.0f", sqlite3_value_double(argv[0]));
    sqlite3_result_text(ctx, texto, -1, SQLITE_TRANSIENT);
}

size_t LeerTodo(ado::Recordset rs)
{
    size_t celdas = 0;
    for (; !rs.Eof(); rs.MoveNext())
        for (int c = 0; c < rs.FieldCount(); ++c) celdas += rs.Fields(c).Value().isNull() ? 0 : 1;
    return celdas;
}

template <typename F>
banco::Figura Medir(sqlite3* h, F&& lectura, size_t& celdas)
{
    lectura();  // the statement cache warmed as in a running program
    const std::vector<banco::Sentencia> sentencias = banco::Capturar(gConexion->connection(), lectura);
    banco::Repeticion repeticion(h);
    repeticion.correr(sentencias);
    banco::Figura figura;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        celdas += lectura();
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        repeticion.correr(sentencias);
        figura.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    return figura;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    banco::BaseNueva base("bench.db");
    base.conectar();
    gFechaTrabajo = QDate(2027, 1, 4);
    gFechaTrabajoTexto = gFechaTrabajo.toString(QStringLiteral("dd/MM/yyyy"));
    sqlite3* h = base.crudo();
    sqlite3_create_function_v2(h, "format", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, CrudoFormat, nullptr,
                               nullptr, nullptr);

    exec(h, "BEGIN");
    // Third parties 101 to 130 are the suppliers (the standard rows hold the first ids).
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h, "INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, proveedor, cliente) "
                                "VALUES (?, ?, ?, ?, ?)", -1, &st, nullptr), h, "prepare parties");
    for (int i = 1; i <= kTerceros; ++i) {
        const std::string doc = std::to_string(80000000 + i), nombre = "TERCERO " + std::to_string(i);
        sqlite3_bind_int(st, 1, 100 + i);
        sqlite3_bind_text(st, 2, doc.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, i <= kProveedores ? 1 : 0);
        sqlite3_bind_int(st, 5, i <= kProveedores ? 0 : 1);
        check(sqlite3_step(st), h, "insert party");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Two rows in three are purchase lines, the rest sales of the same days.
    check(sqlite3_prepare_v2(h, "INSERT INTO CONGEN (concepto, idfactura, NombreProducto, CodigoAB, Detalle, cantidad, "
                                "Valor, fecha, hora, mesero, Especie, estado, Tercero) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '08:00:00', 'ANA', 'Efectivo', 'Cancelado', ?)",
                             -1, &st, nullptr), h, "prepare ledger");
    for (int i = 0; i < kFilasLibro; ++i) {
        const bool compra = i % 3 != 2;
        const int insumo = i % kInsumos, proveedor = 101 + (i / 7) % kProveedores;
        const std::string factura = std::to_string(1 + i / 4), fecha = Fecha(i, kFilasLibro);
        const std::string codigo = std::to_string(11000000 + insumo), nombre = "INSUMO " + std::to_string(insumo);
        const std::string detalle = "TERCERO " + std::to_string(proveedor), tercero = std::to_string(proveedor);
        sqlite3_bind_text(st, 1, compra ? "Compras y Gastos" : "Ventas", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, factura.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, compra ? nombre.c_str() : "CHURRASCO", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, compra ? codigo.c_str() : "21020003", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, compra ? detalle.c_str() : "", -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 6, 1 + i % 9);
        sqlite3_bind_double(st, 7, 1000.0 * (5 + i % 40));
        sqlite3_bind_text(st, 8, fecha.c_str(), -1, SQLITE_TRANSIENT);
        if (compra)
            sqlite3_bind_text(st, 9, tercero.c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(st, 9);
        check(sqlite3_step(st), h, "insert ledger");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Ten pending rows per third party, and as many settled ones.
    check(sqlite3_prepare_v2(h, "INSERT INTO CXPG (IdEmpleado, NombreProducto, Cantidad, Valor, Fecha, Hora, Nombre, "
                                "Estado, IdFactura, Concepto, FechaPago) VALUES (?, 'Cuenta Por Cobrar', 1, ?, ?, "
                                "'10:00:00', ?, ?, ?, 'Consumo', ?)", -1, &st, nullptr), h, "prepare accounts");
    for (int i = 0; i < 2 * kPendientes; ++i) {
        const int tercero = 101 + i % kTerceros;
        const std::string nombre = "TERCERO " + std::to_string(tercero), fecha = Fecha(i, 2 * kPendientes);
        const std::string factura = std::to_string(i + 1);
        sqlite3_bind_int(st, 1, tercero);
        sqlite3_bind_double(st, 2, (i % 2 ? -1.0 : 1.0) * (1000 + i % 97 * 100));
        sqlite3_bind_text(st, 3, fecha.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, i < kPendientes ? "Pendiente" : "Cancelado", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 6, factura.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 7, fecha.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), h, "insert account");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(h, "COMMIT");
    exec(h, "ANALYZE");

    size_t celdasInsumo = 0, celdasProveedor = 0, celdasLista = 0;
    const banco::Figura fInsumo = Medir(
        h,
        [] {
            QString desde = QStringLiteral("01/01/2026"), hasta = QStringLiteral("31/12/2026");
            return LeerTodo(Dao_ConGen().getInsumoProveedorRs(QStringLiteral("11000016"), desde, hasta));
        },
        celdasInsumo);
    const banco::Figura fProveedor = Medir(
        h,
        [] {
            QString desde = QStringLiteral("01/01/2026"), hasta = QStringLiteral("31/12/2026");
            return LeerTodo(Dao_ConGen().getProveedorInsumoRs(112, desde, hasta));
        },
        celdasProveedor);
    const banco::Figura fLista =
        Medir(h, [] { return LeerTodo(DAO_CxPg().ListaDeudas(false, false, false, false)); }, celdasLista);
    if (celdasInsumo == 0 || celdasProveedor == 0 || celdasLista == 0) {
        std::fprintf(stderr, "no rows read (%zu, %zu, %zu)\n", celdasInsumo, celdasProveedor, celdasLista);
        return 2;
    }
    char detalle[96];
    std::snprintf(detalle, sizeof detalle, "%.1f ms", fInsumo.nuestro());
    fInsumo.imprimir("ComprasInsumo", detalle);
    std::snprintf(detalle, sizeof detalle, "%.1f ms", fProveedor.nuestro());
    fProveedor.imprimir("ComprasProveedor", detalle);
    std::snprintf(detalle, sizeof detalle, "%.1f ms for %d third parties", fLista.nuestro(), kTerceros);
    fLista.imprimir("ListaCuentas", detalle);
    const bool ok = fInsumo.razon() <= 2.0 && fProveedor.razon() <= 2.0 && fLista.razon() <= 2.0;
    return banco::veredicto(ok, {"ComprasInsumo <= 2.00x", "ComprasProveedor <= 2.00x", "ListaCuentas <= 2.00x"});
}
