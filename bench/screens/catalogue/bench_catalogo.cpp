// The catalogue's price list and its workbook import on a catalogue of 5,000 items (2,500
// products for sale, 2,000 of them prepared from 10 recipe lines each: 20,000 lines),
// against raw sqlite3 doing the same work in the same run:
//  - the price list screen filling its grid (the products and supplies with their marks and
//    formatted prices), against the same query on the bare engine, each row's cells read
//    and the four prices formatted in C;
//  - a 2,000-row price-list import (1,500 products changed, 500 created, with their audit
//    and outbox rows, in one transaction), against the bare engine running the very same
//    statements (caught from one of our imports; see Repeticion.h). Each round
//    starts both sides from copies of the same database.
// Prints "ListaPrecios: N.NNx raw, T ms, ..." and "ImportarProductos: N.NNx raw, T ms, ..."
// and ends "OK" when the medians are <= 2x and <= 3x, "SHORT" otherwise.
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF; runs offscreen.

#include <sqlite3.h>

#include "BancoSqlite.h"
#include "Repeticion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/catalogue/EdicionProducto.h"
#include "screens/catalogue/dlgProductos.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ado/Connection.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

constexpr int kCategorias = 10;      // 3101..3110
constexpr int kMaterias = 2500;      // raw supplies
constexpr int kProductos = 2500;     // products for sale (each also a supply)
constexpr int kPreparados = 2000;    // products with a fixed recipe
constexpr int kLineasReceta = 10;    // recipe lines of each prepared product
constexpr int kFilasLibro = 2000;    // rows of the imported workbook
constexpr int kNuevos = 500;         // of them, codes not in the catalogue
constexpr int kRondasLista = 9;
constexpr int kRondasImportacion = 9;
static_assert(kRondasLista >= banco::kRondasMinimas && kRondasImportacion >= banco::kRondasMinimas);
static_assert(kPreparados * kLineasReceta == 20000);

using banco::check;
using banco::exec;

sqlite3_stmt* Preparar(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), h, sql);
    return st;
}

std::string Codigo(int categoria, int numero)
{
    char texto[16];
    std::snprintf(texto, sizeof texto, "%d%04d", 3100 + categoria, numero);
    return texto;
}

sqlite3* Abrir(const QString& ruta)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", ruta.toUtf8().constData());
        std::exit(2);
    }
    sqlite3_busy_timeout(h, 5000);
    // The same durability and checks as the program's connection.
    exec(h, "PRAGMA foreign_keys=ON");
    exec(h, "PRAGMA journal_mode=WAL");
    exec(h, "PRAGMA synchronous=FULL");
    return h;
}

// The catalogue: categories, raw supplies, products (supply and product rows) and the
// fixed recipes of the prepared ones.
void LlenarCatalogo(sqlite3* h)
{
    exec(h, "BEGIN");
    sqlite3_stmt* st = Preparar(h, "INSERT INTO PUAB (Codigo, Nombre) VALUES (?, ?)");
    for (int c = 1; c <= kCategorias; ++c) {
        const std::string codigo = std::to_string(3100 + c), nombre = "CATEGORIA " + std::to_string(c);
        sqlite3_bind_text(st, 1, codigo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), h, "insert category");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    st = Preparar(h, "INSERT INTO INSUMOS (Codigo, Nombre, tipo, Inventario, medida, cantidad, Categoria, Padre, "
                     "EsProducto, UInvF, UInvC, Costo, CostoEstimado) "
                     "VALUES (?, ?, 'PEPS', ?, ?, 1, ?, ?, ?, '2001-01-01', 0, ?, 0)");
    auto insumo = [&](const std::string& codigo, const std::string& nombre, bool producto, double costo) {
        sqlite3_bind_text(st, 1, codigo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, producto ? 0 : 1);
        sqlite3_bind_text(st, 4, producto ? "Unidad" : "GRAMOS", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, producto ? "Producto Terminado" : "Materia Prima", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 6, codigo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 7, producto ? 1 : 0);
        sqlite3_bind_double(st, 8, costo);
        check(sqlite3_step(st), h, "insert supply");
        sqlite3_reset(st);
    };
    // Raw supplies in categories 1..5, products in 6..10 (500 codes each).
    for (int i = 0; i < kMaterias; ++i)
        insumo(Codigo(1 + i / 500, 1 + i % 500), "MATERIA " + std::to_string(i), false, 10 + i % 90);
    for (int i = 0; i < kProductos; ++i)
        insumo(Codigo(6 + i / 500, 1 + i % 500), "PLATO " + std::to_string(i), true, 0);
    sqlite3_finalize(st);

    st = Preparar(h, "INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, PrecioUnidad, Precio1, "
                     "Precio2, Precio3, ImpX, ImpVr, Bloquear, Actualiza) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 1, 0, 0, 'X')");
    const char* categorias[] = {"ENTRADAS", "PLATOS FUERTES", "BEBIDAS", "POSTRES", "COCTELES"};
    const char* areas[] = {"COCINA", "BAR", "PARRILLA"};
    for (int i = 0; i < kProductos; ++i) {
        const std::string codigo = Codigo(6 + i / 500, 1 + i % 500), nombre = "PLATO " + std::to_string(i);
        sqlite3_bind_text(st, 1, codigo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, categorias[i % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, areas[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 5, 5000 + 100 * (i % 200));
        sqlite3_bind_double(st, 6, i % 4 == 0 ? 1.1 : 0);
        sqlite3_bind_double(st, 7, i % 8 == 0 ? 1.2 : 0);
        check(sqlite3_step(st), h, "insert product");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    st = Preparar(h, "INSERT INTO RZS (IdProducto, IdInsumo, producto, insumo, medida, cantidad, tipo, Actualiza) "
                     "VALUES (?, ?, ?, ?, 'GRAMOS', ?, 'FIJO', 'X')");
    for (int p = 0; p < kPreparados; ++p) {
        const std::string codigo = Codigo(6 + p / 500, 1 + p % 500), nombre = "PLATO " + std::to_string(p);
        for (int l = 0; l < kLineasReceta; ++l) {
            const int m = (p * 7 + l * 131) % kMaterias;
            const std::string materia = Codigo(1 + m / 500, 1 + m % 500), nombreMateria = "MATERIA " + std::to_string(m);
            sqlite3_bind_text(st, 1, codigo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, materia.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, nombre.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, nombreMateria.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 5, 10 + l);
            check(sqlite3_step(st), h, "insert recipe line");
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    exec(h, "COMMIT");
}

// The workbook as the reader gives it: 1,500 existing products with new prices (and every
// fifth with an empty name, kept), then 500 new codes after the last of each product
// category.
ado::Recordset Libro()
{
    ado::Recordset rs = ado::Recordset::New();
    for (const QString& c : EdicionProducto::kCabecerasImportacion)
        rs.AppendField(c, ado::adVarWChar, 255);
    rs.Open();
    for (int i = 0; i < kFilasLibro; ++i) {
        const bool nuevo = i >= kFilasLibro - kNuevos;
        const int k = nuevo ? i - (kFilasLibro - kNuevos) : i * 5 / 3;  // existing: spread over the products
        const std::string codigo = nuevo ? Codigo(6 + k % 5, 501 + k / 5) : Codigo(6 + k / 500, 1 + k % 500);
        rs.AddNew();
        rs.Fields(0).setValue(QString::fromStdString(codigo));
        rs.Fields(1).setValue(!nuevo && i % 5 == 0 ? QString() : QStringLiteral("PLATO NUEVO %1").arg(i));
        rs.Fields(2).setValue(QString::number(6000 + 50 * (i % 300)));
        rs.Fields(3).setValue(QStringLiteral("PLATOS FUERTES"));
        rs.Fields(4).setValue(i % 2 ? QStringLiteral("COCINA") : QStringLiteral("PARRILLA"));
        rs.Fields(5).setValue(QStringLiteral("1.1"));
        rs.Fields(6).setValue(QString());
        rs.Fields(7).setValue(QStringLiteral("0"));
        rs.Update();
    }
    rs.MoveFirst();
    return rs;
}

// "Standard": thousands grouped by ",", two decimals.
void Standard(double v, char* texto, size_t n)
{
    char digitos[48];
    std::snprintf(digitos, sizeof digitos, "%.2f", v < 0 ? -v : v);
    const char* punto = std::strchr(digitos, '.');
    const int enteros = int(punto - digitos);
    size_t j = 0;
    if (v < 0) texto[j++] = '-';
    for (int i = 0; i < enteros && j + 1 < n; ++i) {
        if (i > 0 && (enteros - i) % 3 == 0) texto[j++] = ',';
        texto[j++] = digitos[i];
    }
    for (const char* p = punto; *p && j + 1 < n; ++p) texto[j++] = *p;
    texto[j] = '\0';
}

long long Contar(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = Preparar(h, sql);
    check(sqlite3_step(st), h, sql);
    const long long n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// A fresh copy of the base database (its log folded in: no connection holds it).
void Copiar(const QString& base, const QString& destino)
{
    for (const char* sufijo : {"", "-wal", "-shm"})
        QFile::remove(destino + QLatin1String(sufijo));
    if (!QFile::copy(base, destino)) {
        std::fprintf(stderr, "cannot copy the database\n");
        std::exit(2);
    }
}

void AbrirPrograma(const QString& ruta)
{
    gConexion = std::make_unique<clsConnAdmin>(ruta);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 2;
    const QString base = dir.filePath(QStringLiteral("base.db"));
    const QString nuestra = dir.filePath(QStringLiteral("nuestra.db"));
    const QString cruda = dir.filePath(QStringLiteral("cruda.db"));

    // Codes of 8 digits: a category of 4 and a number of 4.
    gLongitudPrefijoInv = 4;
    gDigitosCodigoInv = 4;
    gDigitosSubCategoriaInv = 4;
    gRegimen = QStringLiteral("Comun");
    // A message of the catalogue's writers would wait for a click: it is printed instead.
    Utilidades::EstablecerManejadorMensaje([](const QString& m, int, const QString&) {
        std::fprintf(stderr, "message: %s\n", m.toUtf8().constData());
    });

    AbrirPrograma(base);
    EsquemaBD::Preparar(gConexion->connection());
    {
        sqlite3* h = Abrir(base);
        LlenarCatalogo(h);
        sqlite3_close_v2(h);
    }
    gConexion.reset();

    // ---- the price list ----
    Copiar(base, nuestra);
    AbrirPrograma(nuestra);
    sqlite3* h = Abrir(nuestra);
    const char* const consultaCruda =
        "SELECT P.CodigoAB AS CODIGOAB, P.NombreProducto AS \"Nombre Producto\", '(v)' AS \"Lo Vendo\", "
        "CASE WHEN I.Categoria = 'Materia Prima' THEN '(v)' ELSE '' END AS \"Lo Compro\", "
        "CASE WHEN I.Inventario = 0 THEN '' ELSE '(v)' END AS \"Lo cuento\", '' AS \"Lo preparo\", "
        "P.PrecioUnidad AS Precio, P.Categoria AS CATEGORIA, P.Negocio AS \"Area de Preparación\", "
        "P.Precio1 AS \"Precio 1\", P.Precio2 AS \"Precio 2\", P.Precio3 AS \"Precio 3\" "
        "FROM PRODUCTOS AS P INNER JOIN INSUMOS AS I ON I.Codigo = P.CodigoAB "
        "WHERE NOT EXISTS (SELECT 1 FROM RZS WHERE RZS.IdProducto = P.CodigoAB AND RZS.tipo = 'FIJO') UNION "
        "SELECT P.CodigoAB, P.NombreProducto, '(v)', CASE WHEN I.Categoria = 'Materia Prima' THEN '(v)' ELSE '' END, "
        "CASE WHEN I.Inventario = 0 THEN '' ELSE '(v)' END, '(v)', P.PrecioUnidad, P.Categoria, P.Negocio, "
        "P.Precio1, P.Precio2, P.Precio3 FROM PRODUCTOS AS P INNER JOIN INSUMOS AS I ON I.Codigo = P.CodigoAB "
        "WHERE EXISTS (SELECT 1 FROM RZS WHERE RZS.IdProducto = P.CodigoAB AND RZS.tipo = 'FIJO') UNION "
        "SELECT Codigo, Nombre, '', CASE WHEN Categoria = 'Materia Prima' THEN '(v)' ELSE '' END, "
        "CASE WHEN Inventario = 0 THEN '' ELSE '(v)' END, '(v)', 0, '', '', 0, 0, 0 FROM INSUMOS "
        "WHERE NOT EXISTS (SELECT 1 FROM PRODUCTOS WHERE INSUMOS.Codigo = PRODUCTOS.CodigoAB) "
        "AND EXISTS (SELECT 1 FROM RZS WHERE RZS.IdProducto = INSUMOS.Codigo AND RZS.tipo = 'FIJO') UNION "
        "SELECT Codigo, Nombre, '', CASE WHEN Categoria = 'Materia Prima' THEN '(v)' ELSE '' END, "
        "CASE WHEN Inventario = 0 THEN '' ELSE '(v)' END, '', 0, '', '', 0, 0, 0 FROM INSUMOS "
        "WHERE NOT EXISTS (SELECT 1 FROM PRODUCTOS WHERE INSUMOS.Codigo = PRODUCTOS.CodigoAB) "
        "AND NOT EXISTS (SELECT 1 FROM RZS WHERE RZS.IdProducto = INSUMOS.Codigo AND RZS.tipo = 'FIJO') "
        "ORDER BY \"Nombre Producto\"";
    sqlite3_stmt* lista = Preparar(h, consultaCruda);
    const int precios[] = {6, 9, 10, 11};
    dlgProductos pantalla;
    pantalla.show();  // its first showing fills the list once, untimed
    banco::Figura fLista;
    std::vector<std::string> sink;
    int filasGrid = 0;
    size_t filasCrudas = 0;
    for (int r = 0; r < kRondasLista; ++r) {
        QElapsedTimer t;
        t.start();
        pantalla.CargarListaPrecios();
        filasGrid = pantalla.fgrListaPrecios->rows() - 1;
        const double ours = t.nsecsElapsed() / 1e6;
        t.restart();
        sink.clear();
        filasCrudas = 0;
        int rc;
        while ((rc = sqlite3_step(lista)) == SQLITE_ROW) {
            ++filasCrudas;
            const int n = sqlite3_column_count(lista);
            for (int c = 0; c < n; ++c) {
                if (std::find(std::begin(precios), std::end(precios), c) != std::end(precios)) {
                    char texto[48];
                    Standard(sqlite3_column_double(lista, c), texto, sizeof texto);
                    sink.emplace_back(texto);
                } else {
                    const unsigned char* s = sqlite3_column_text(lista, c);
                    sink.emplace_back(s ? reinterpret_cast<const char*>(s) : "");
                }
            }
        }
        check(rc, h, "price list");
        sqlite3_reset(lista);
        fLista.ronda(ours, t.nsecsElapsed() / 1e6);
    }
    sqlite3_finalize(lista);
    sqlite3_close_v2(h);
    pantalla.close();
    gConexion.reset();
    if (filasGrid != int(filasCrudas) || filasCrudas != size_t(kMaterias + kProductos)) {
        std::fprintf(stderr, "the grid holds %d rows, the raw query %zu\n", filasGrid, filasCrudas);
        return 2;
    }

    // ---- the import ----
    ado::Recordset filas = Libro();
    // The statements of one import, as the engine ran them (a round of its own, untimed).
    Copiar(base, nuestra);
    AbrirPrograma(nuestra);
    int escritas = 0;
    const std::vector<banco::Sentencia> sentencias =
        banco::Capturar(gConexion->connection(), [&] { escritas = EdicionProducto().ImportarListaPrecios(filas); });
    gConexion.reset();
    if (escritas != kFilasLibro) {
        std::fprintf(stderr, "the import wrote %d products of %d\n", escritas, kFilasLibro);
        return 2;
    }

    const char* const cuentas[] = {
        "SELECT count(*) FROM PRODUCTOS", "SELECT count(*) FROM INSUMOS", "SELECT count(*) FROM CORRECCIONES",
        "SELECT count(*) FROM COMUNICACIONES",
        "SELECT count(*) FROM PRODUCTOS WHERE PrecioUnidad >= 6000 AND Precio1 = 1.1"};
    banco::Figura fImportacion;
    for (int r = 0; r < kRondasImportacion; ++r) {
        Copiar(base, nuestra);
        AbrirPrograma(nuestra);
        filas.MoveFirst();
        QElapsedTimer t;
        t.start();
        EdicionProducto().ImportarListaPrecios(filas);
        const double ours = t.nsecsElapsed() / 1e6;
        gConexion.reset();

        Copiar(base, cruda);
        sqlite3* c = Abrir(cruda);
        double raw;
        {
            banco::Repeticion repeticion(c);
            t.restart();
            repeticion.correr(sentencias);
            raw = t.nsecsElapsed() / 1e6;
        }
        fImportacion.ronda(ours, raw);
        if (r == 0) {
            // Both sides did the same: the same rows in every table the import writes.
            sqlite3* o = Abrir(nuestra);
            for (const char* sql : cuentas) {
                const long long a = Contar(o, sql), b = Contar(c, sql);
                if (a != b || a == 0) {
                    std::fprintf(stderr, "%s: ours %lld, raw %lld\n", sql, a, b);
                    return 2;
                }
            }
            std::printf("import: %zu statements; %lld products, %lld audit rows, %lld outbox rows after it\n",
                        sentencias.size(), Contar(o, cuentas[0]), Contar(o, cuentas[2]), Contar(o, cuentas[3]));
            sqlite3_close_v2(o);
        }
        sqlite3_close_v2(c);
    }

    char detalle[64];
    std::snprintf(detalle, sizeof detalle, "%.0f ms", fLista.nuestro());
    fLista.imprimir("ListaPrecios", detalle);
    std::snprintf(detalle, sizeof detalle, "%.0f ms", fImportacion.nuestro());
    fImportacion.imprimir("ImportarProductos", detalle);
    const bool ok = fLista.razon() <= 2.0 && fImportacion.razon() <= 3.0;
    return banco::veredicto(ok, {"ListaPrecios <= 2x", "ImportarProductos <= 3x raw"});
}
