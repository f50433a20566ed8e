// The closed days' invoices over a year's movement ledger (200,000 rows, 30,000 invoices),
// against raw sqlite3 doing the same work in the same run:
//  - the invoice history: the list of the whole year (one row per invoice, table, date, kind
//    and customer, every column read) and 50 of its invoices rebuilt as bills, against the
//    raw grouping query and the raw rows of the same 50 invoices;
//  - the monthly invoice relation ("Facturacion" of one month into the screen's grid),
//    against the raw query of the month's sales payments with each invoice's tax sums.
// Prints "HistoricoFacturas: N.NNx raw, ..." (target <= 2x) and "RelacionMes: N.NNx raw,
// ..." (target <= 3x); the verdict line ends "OK" when every median meets its target, "SHORT"
// otherwise.
// Then, on a PostgreSQL server (ServidorBanco.h: the one given as bench_historico
// postgresql:///db?host=.., which is then measured alone, or else a private one started for
// the run), it times the history screen's list of three large days (67,000 invoices) on the
// server against the same list on a database file with the same ledger, in the same run:
// DialogHistoricoFacturas::CargarFacturasDia from the query to the formatted grid, in turns
// on each. Prints "CargarFacturasDia (PostgreSQL): N.NNx raw, ..." (target <= 1.5x, the
// file's load being "raw"). The server's ledger and customers are replaced by the run's.
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF; runs offscreen.

#include <libpq-fe.h>
#include <sqlite3.h>

#include "BancoSqlite.h"
#include "ServidorBanco.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "screens/history/DialogHistoricoFacturas.h"
#include "screens/history/FrmNumero.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "platform/ado/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

constexpr int kFacturas = 30000;
constexpr int kLineasPorFactura = 5;
constexpr int kFilas = 200000;
constexpr int kReconstruidas = 50;
constexpr int kRondas = 9;
static_assert(kRondas >= banco::kRondasMinimas);
// Five sale lines and one payment per invoice; the rest of the rows are tips.
constexpr int kPropinas = kFilas - kFacturas * (kLineasPorFactura + 1);
static_assert(kPropinas > 0 && kPropinas <= kFacturas);

using banco::check;
using banco::exec;

const char* const kProductos[] = {"CHURRASCO", "LIMONADA", "SOPA DEL DIA", "CERVEZA", "POSTRE", "CAFE", "ENSALADA"};

// The business date of invoice i (0-based): the year's invoices spread over its days.
std::string FechaFactura(int i)
{
    const QDate d = QDate(2026, 1, 1).addDays(qint64(i) * 365 / kFacturas);
    return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// ---- the list of three large days on a server, against the same list on a file ----

constexpr int kFacturasTresDias = 67000;
constexpr int kLineasTresDias = 4;
const QDate kPrimerDia(2026, 3, 2);

// Answers every message box as soon as it shows (the list load ends with one).
class Respondedor : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* caja = qobject_cast<QMessageBox*>(o))
                QMetaObject::invokeMethod(caja, "accept", Qt::QueuedConnection);
        return false;
    }
};

// One ledger row of the three days, its columns as text ("" is NULL) in the order of
// kColumnasTresDias.
constexpr const char* kColumnasTresDias =
    "concepto, idfactura, NombreProducto, cantidad, Valor, fecha, hora, idmesa, mesero, BImp, ImpVr, Impx, estado, "
    "Detalle, Especie, Tercero, ok";
constexpr int kCamposTresDias = 17;
using FilaTexto = std::array<std::string, kCamposTresDias>;

// Every ledger row of the three days: four sale lines and a payment per invoice (a
// courtesy, every 50th, has no payment), a customer on every 20th.
template <typename F>
void FilasTresDias(F&& fila)
{
    const char* productos[] = {"CHURRASCO", "LIMONADA", "SOPA DEL DIA", "CERVEZA", "POSTRE", "CAFE", "ENSALADA"};
    for (int i = 0; i < kFacturasTresDias; ++i) {
        const std::string factura = std::to_string(i + 1);
        const std::string fecha =
            kPrimerDia.addDays(qint64(i) * 3 / kFacturasTresDias).toString(Qt::ISODate).toStdString();
        const std::string mesa = i % 10 == 9 ? std::to_string(1001 + i % 5) : std::to_string(i % 30 + 1);
        const std::string tercero = i % 20 == 0 ? "7" : "";
        const bool cortesia = i % 50 == 49;
        const std::string especie = cortesia ? "Cortesia" : i % 3 == 0 ? "Tarjeta" : "Efectivo";
        const std::string hora = std::to_string(10 + i % 12) + ":" + (i % 6 == 0 ? "0" : "") + std::to_string(i % 6 * 10) + ":00";
        double total = 0;
        for (int l = 0; l < kLineasTresDias; ++l) {
            const double valor = 1080.0 * (10 + (i + l) % 25);
            total += valor;
            char v[32], b[32], t[32];
            std::snprintf(v, sizeof v, "%.17g", valor);
            std::snprintf(b, sizeof b, "%.17g", valor / 1.08);
            std::snprintf(t, sizeof t, "%.17g", valor - valor / 1.08);
            fila({cortesia ? "Cortesia" : "Ventas", factura, productos[(i + l) % 7], "-1", v, fecha, hora, mesa, "ANA", b,
                  t, "Impoconsumo", "Cancelado", "2", especie, tercero, "1"});
        }
        if (cortesia) continue;
        char v[32];
        std::snprintf(v, sizeof v, "%.17g", -total);
        fila({"Caja Recibido", factura, "Valor recibido ventas", "1", v, fecha, hora, mesa, "ANA", "", "0", "",
              "Cancelado", especie, especie, tercero, "1"});
    }
}

void LlenarArchivo(sqlite3* h)
{
    exec(h, "BEGIN");
    exec(h, "INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, Direccion, Telefono1) "
            "VALUES (7, '52111222', 'LUCIA MENDEZ', 'CALLE 10 # 4-20', '3001234567')");
    const std::string sql = std::string("INSERT INTO CONGEN (") + kColumnasTresDias +
                            ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    sqlite3_stmt* ins = nullptr;
    check(sqlite3_prepare_v2(h, sql.c_str(), -1, &ins, nullptr), h, "prepare ledger");
    // Numbers bind as numbers, as the program stores them.
    const bool numero[kCamposTresDias] = {false, false, false, true, true, false, false, false, false,
                                          true,  true,  false, false, false, false, false, false};
    FilasTresDias([&](const FilaTexto& f) {
        for (int c = 0; c < kCamposTresDias; ++c) {
            if (f[size_t(c)].empty())
                sqlite3_bind_null(ins, c + 1);
            else if (numero[c])
                sqlite3_bind_double(ins, c + 1, std::stod(f[size_t(c)]));
            else
                sqlite3_bind_text(ins, c + 1, f[size_t(c)].c_str(), -1, SQLITE_TRANSIENT);
        }
        check(sqlite3_step(ins), h, "insert ledger");
        sqlite3_reset(ins);
    });
    sqlite3_finalize(ins);
    exec(h, "COMMIT");
    exec(h, "ANALYZE");
}

void PgExec(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, PQerrorMessage(c));
        std::exit(2);
    }
    PQclear(r);
}

// The same rows on the server, through COPY.
void LlenarServidor(PGconn* c)
{
    PgExec(c, "SET client_min_messages = warning");
    PgExec(c, "BEGIN");
    PgExec(c, "DELETE FROM congen");
    PgExec(c, "DELETE FROM terceros WHERE idtercero = 7");
    PgExec(c, "INSERT INTO terceros (idtercero, iddocumento, nombre, direccion, telefono1) "
              "VALUES (7, '52111222', 'LUCIA MENDEZ', 'CALLE 10 # 4-20', '3001234567')");
    const std::string copia = std::string("COPY congen (") + kColumnasTresDias + ") FROM STDIN";
    PGresult* r = PQexec(c, copia.c_str());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        std::fprintf(stderr, "COPY: %s\n", PQerrorMessage(c));
        std::exit(2);
    }
    PQclear(r);
    std::string lote;
    auto enviar = [&] {
        if (PQputCopyData(c, lote.data(), int(lote.size())) != 1) {
            std::fprintf(stderr, "COPY: %s\n", PQerrorMessage(c));
            std::exit(2);
        }
        lote.clear();
    };
    FilasTresDias([&](const FilaTexto& f) {
        for (int k = 0; k < kCamposTresDias; ++k) {
            if (k) lote += '\t';
            lote += f[size_t(k)].empty() ? std::string("\\N") : f[size_t(k)];
        }
        lote += '\n';
        if (lote.size() > (1 << 20)) enviar();
    });
    enviar();
    if (PQputCopyEnd(c, nullptr) != 1) std::exit(2);
    r = PQgetResult(c);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "COPY: %s\n", PQerrorMessage(c));
        std::exit(2);
    }
    PQclear(r);
    while ((r = PQgetResult(c))) PQclear(r);
    PgExec(c, "COMMIT");
    PgExec(c, "ANALYZE congen");
    PgExec(c, "ANALYZE terceros");
}

bool EnServidor(const QString& uri)
{
    QTemporaryDir dir;
    if (!dir.isValid()) std::exit(2);
    const QString ruta = dir.filePath(QStringLiteral("bench.db"));
    auto archivo = std::make_unique<clsConnAdmin>(ruta);
    EsquemaBD::Preparar(archivo->connection());
    auto servidor = std::make_unique<clsConnAdmin>(uri);
    EsquemaBD::Preparar(servidor->connection());
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::exit(2);
    sqlite3_busy_timeout(h, 5000);
    LlenarArchivo(h);
    sqlite3_close(h);
    PGconn* c = PQconnectdb(uri.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(c));
        std::exit(2);
    }
    LlenarServidor(c);
    PQfinish(c);

    gRegimen = QStringLiteral("Comun");
    gNombreEstablecimiento = QStringLiteral("BANCO");
    Respondedor respondedor;
    qApp->installEventFilter(&respondedor);
    // The screen opens on the file (its first list, of a day without invoices, is not timed).
    gConexion = std::move(archivo);
    DialogHistoricoFacturas pantalla;
    pantalla.show();
    QCoreApplication::processEvents();
    const QString desde = kPrimerDia.toString(QStringLiteral("dd/MM/yyyy"));
    const QString hasta = kPrimerDia.addDays(2).toString(QStringLiteral("dd/MM/yyyy"));
    // One load on the connection in gConexion: its time and the list's rows.
    auto cargar = [&](int& filas) {
        QElapsedTimer t;
        t.start();
        pantalla.CargarFacturasDia(desde, hasta);
        const double ms = t.nsecsElapsed() / 1e6;
        filas = pantalla.mfgFacturas->ContadorFilas() - 1;
        return ms;
    };
    // The list's texts, row by row (read after the timed load).
    auto textos = [&] {
        QStringList t;
        FlexGrid* g = pantalla.mfgFacturas->TablaConsulta;
        for (int r = 0; r < g->Rows(); ++r)
            for (int k = 1; k < g->Cols(); ++k) t << g->TextMatrix(r, k);
        return t;
    };
    banco::Figura figura;
    int filasArchivo = 0, filasServidor = 0;
    QStringList listaArchivo, listaServidor;
    for (int r = 0; r < kRondas; ++r) {
        const double crudo = cargar(filasArchivo);
        if (r == 0) listaArchivo = textos();
        std::swap(gConexion, servidor);
        const double nuestro = cargar(filasServidor);
        if (r == 0) listaServidor = textos();
        std::swap(gConexion, servidor);
        figura.ronda(nuestro, crudo);
    }
    if (filasArchivo != kFacturasTresDias || filasServidor != kFacturasTresDias || listaArchivo != listaServidor) {
        std::fprintf(stderr, "lists differ: %d rows on the file, %d on the server\n", filasArchivo, filasServidor);
        for (qsizetype k = 0; k < std::min(listaArchivo.size(), listaServidor.size()); ++k)
            if (listaArchivo[k] != listaServidor[k]) {
                std::fprintf(stderr, "first difference: \"%s\" on the file, \"%s\" on the server\n",
                             qPrintable(listaArchivo[k]), qPrintable(listaServidor[k]));
                break;
            }
        std::exit(2);
    }
    pantalla.close();
    qApp->removeEventFilter(&respondedor);
    char detalle[96];
    std::snprintf(detalle, sizeof detalle, "%.0f ms against %.0f ms on a file for %d invoices", figura.nuestro(),
                  figura.crudo(), kFacturasTresDias);
    figura.imprimir("CargarFacturasDia (PostgreSQL)", detalle);
    const bool ok = figura.razon() <= 1.5;
    gConexion->Cerrar();
    gConexion.reset();
    servidor->Cerrar();
    return ok;
}

// The file's figures: the year's ledger on a file, against raw sqlite3.
bool EnArchivo()
{
    QTemporaryDir dir;
    if (!dir.isValid()) std::exit(2);
    const QByteArray ruta = dir.filePath(QStringLiteral("bench.db")).toUtf8();
    gConexion = std::make_unique<clsConnAdmin>(QString::fromUtf8(ruta));
    EsquemaBD::Preparar(gConexion->connection());
    gRegimen = QStringLiteral("Comun");
    gFechaTrabajo = QDate(2027, 1, 4);
    gFechaTrabajoTexto = gFechaTrabajo.toString(QStringLiteral("dd/MM/yyyy"));
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(ruta.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::exit(2);
    sqlite3_busy_timeout(h, 5000);

    // The ledger: 30,000 invoices over 2026, each with five sale lines and a sales payment
    // (every third by card), a tip on the first 20,000; a customer on every twentieth.
    exec(h, "BEGIN");
    exec(h, "INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, Direccion, Telefono1) "
            "VALUES (7, '52111222', 'LUCIA MENDEZ', 'CALLE 10 # 4-20', '3001234567')");
    sqlite3_stmt* ins = nullptr;
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO CONGEN (concepto, idfactura, NombreProducto, cantidad, Valor, fecha, hora, "
                             "idmesa, mesero, BImp, ImpVr, Impx, estado, Detalle, Especie, Tercero, ok) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'ANA', ?, ?, 'Impoconsumo', 'Cancelado', ?, ?, ?, '1')",
                             -1, &ins, nullptr),
          h, "prepare ledger");
    int filas = 0;
    auto fila = [&](const char* concepto, const std::string& factura, const char* producto, double cantidad,
                    double valor, const std::string& fecha, const char* hora, const std::string& mesa, double bimp,
                    double impvr, const char* detalle, const char* especie, bool cliente) {
        sqlite3_bind_text(ins, 1, concepto, -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 2, factura.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, producto, -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 4, cantidad);
        sqlite3_bind_double(ins, 5, valor);
        sqlite3_bind_text(ins, 6, fecha.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 7, hora, -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 8, mesa.c_str(), -1, SQLITE_TRANSIENT);
        if (bimp != 0 || impvr != 0) {
            sqlite3_bind_double(ins, 9, bimp);
            sqlite3_bind_double(ins, 10, impvr);
        } else {
            sqlite3_bind_null(ins, 9);
            sqlite3_bind_double(ins, 10, 0);
        }
        sqlite3_bind_text(ins, 11, detalle, -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 12, especie, -1, SQLITE_STATIC);
        if (cliente)
            sqlite3_bind_text(ins, 13, "7", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(ins, 13);
        check(sqlite3_step(ins), h, "insert ledger");
        sqlite3_reset(ins);
        ++filas;
    };
    for (int i = 0; i < kFacturas; ++i) {
        const std::string factura = std::to_string(i + 1);
        const std::string fecha = FechaFactura(i);
        const std::string mesa = i % 10 == 9 ? std::to_string(1001 + i % 5) : std::to_string(i % 30 + 1);
        const bool cliente = i % 20 == 0;
        const char* especie = i % 3 == 0 ? "Tarjeta" : "Efectivo";
        double total = 0;
        for (int l = 0; l < kLineasPorFactura; ++l) {
            const double valor = 1080.0 * (10 + (i + l) % 25);
            total += valor;
            fila("Ventas", factura, kProductos[(i + l) % 7], -1, valor, fecha, "20:15:00", mesa, valor / 1.08,
                 valor - valor / 1.08, "2", especie, cliente);
        }
        fila("Caja Recibido", factura, "Valor recibido ventas", 1, -total, fecha, "21:05:00", mesa, 0, 0, especie,
             especie, cliente);
        if (i < kPropinas)
            fila("Caja Recibido", factura, "Valor recibido propinas", 1, -2000, fecha, "21:05:00", mesa, 0, 0,
                 especie, especie, cliente);
    }
    sqlite3_finalize(ins);
    exec(h, "COMMIT");
    exec(h, "ANALYZE");
    if (filas != kFilas) {
        std::fprintf(stderr, "ledger of %d rows\n", filas);
        std::exit(2);
    }

    // ---- the invoice history: the year's list and 50 bills ----
    std::vector<int> muestra;
    for (int k = 0; k < kReconstruidas; ++k) muestra.push_back(k * (kFacturas / kReconstruidas) + 17);
    sqlite3_stmt* lista = nullptr;
    check(sqlite3_prepare_v2(
              h,
              "SELECT c.idmesa, CAST(c.idfactura AS INTEGER), SUM(c.Valor), SUM(c.Valor - c.ImpVr), SUM(c.ImpVr), "
              "MAX(c.hora), c.fecha, "
              "(SELECT T.Nombre FROM TERCEROS AS T WHERE CAST(T.idTercero AS TEXT) = c.Tercero), "
              "(SELECT T.IdDocumento FROM TERCEROS AS T WHERE CAST(T.idTercero AS TEXT) = c.Tercero), "
              "(SELECT T.Direccion FROM TERCEROS AS T WHERE CAST(T.idTercero AS TEXT) = c.Tercero), "
              "(SELECT T.Telefono1 FROM TERCEROS AS T WHERE CAST(T.idTercero AS TEXT) = c.Tercero), c.Especie "
              "FROM CONGEN AS c WHERE (c.concepto = 'Ventas' OR c.Especie = 'Cortesia') AND c.Valor <> 0 "
              "AND c.idfactura <> '0' AND c.fecha >= '2026-01-01' AND c.fecha <= '2026-12-31' "
              "AND typeof(c.BImp) IN ('integer', 'real') "
              "GROUP BY c.idfactura, c.idmesa, c.fecha, c.Especie, c.Tercero "
              "ORDER BY CAST(c.idfactura AS INTEGER), c.idmesa, c.fecha",
              -1, &lista, nullptr),
          h, "prepare list");
    sqlite3_stmt* factura = nullptr;
    check(sqlite3_prepare_v2(h,
                             "SELECT * FROM CONGEN WHERE idfactura = ? AND fecha = ? ORDER BY IdComanda", -1,
                             &factura, nullptr),
          h, "prepare invoice");
    banco::Figura fHistorico;
    std::vector<std::string> sink;
    int filasLista = 0;
    double lineasLeidas = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        Dao_ConGen dao;
        QString desde = QStringLiteral("01/01/2026"), hasta = QStringLiteral("31/12/2026");
        filasLista = 0;
        for (ado::Recordset rs = dao.FacturasDia(desde, hasta); !rs.Eof(); rs.MoveNext()) {
            for (int c = 0; c < rs.FieldCount(); ++c) rs.Fields(c).Value();
            ++filasLista;
        }
        for (int n : muestra) {
            QString mesa = n % 10 == 0 ? QString::number(1001 + (n - 1) % 5) : QString::number((n - 1) % 30 + 1);
            const QString fecha = QString::fromStdString(FechaFactura(n - 1));
            lineasLeidas += dao.getFactura(n, mesa, fecha).valorCuenta;
        }
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        sink.clear();
        banco::leerTextos(h, lista, sink);
        for (int n : muestra) {
            const std::string numero = std::to_string(n), fecha = FechaFactura(n - 1);
            sqlite3_bind_text(factura, 1, numero.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(factura, 2, fecha.c_str(), -1, SQLITE_TRANSIENT);
            banco::leerTextos(h, factura, sink);
        }
        fHistorico.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    sqlite3_finalize(lista);
    sqlite3_finalize(factura);
    if (filasLista != kFacturas || lineasLeidas <= 0) {
        std::fprintf(stderr, "history: %d list rows, bills worth %.0f\n", filasLista, lineasLeidas);
        std::exit(2);
    }

    // ---- the monthly relation: June into the screen's grid ----
    FrmNumero pantalla;
    pantalla.show();
    pantalla.txtAno->setText(QStringLiteral("2026"));
    pantalla.cboMes->setCurrentIndex(5);
    sqlite3_stmt* mes = nullptr;
    check(sqlite3_prepare_v2(
              h,
              "SELECT p.fecha, p.idmesa, p.Valor, p.Especie, p.idfactura, p.NombreProducto, p.Detalle, "
              "(SELECT SUM(COALESCE(v.ImpVr, 0)) FROM CONGEN AS v WHERE v.idfactura = p.idfactura "
              "AND v.concepto = 'Ventas' AND v.fecha = p.fecha), "
              "(SELECT SUM(COALESCE(v.BImp, 0) + COALESCE(v.ImpVr, 0)) FROM CONGEN AS v WHERE v.idfactura = p.idfactura "
              "AND v.concepto = 'Ventas' AND v.fecha = p.fecha) "
              "FROM CONGEN AS p WHERE p.fecha >= '2026-06-01' AND p.fecha <= '2026-06-30' "
              "AND p.NombreProducto LIKE 'Valor recibido ventas%' ORDER BY p.IdComanda",
              -1, &mes, nullptr),
          h, "prepare month");
    banco::Figura fMes;
    int filasGrid = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        pantalla.CargarRelacionMes();
        filasGrid = pantalla.msgFacturas->rows();
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        sink.clear();
        banco::leerTextos(h, mes, sink);
        fMes.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    sqlite3_finalize(mes);
    sqlite3_close(h);
    // The grid: the titles, one row per payment, the selection row and three summary lines.
    const size_t pagosMes = sink.size() / 9;
    if (pagosMes == 0 || size_t(filasGrid) != pagosMes + 5) {
        std::fprintf(stderr, "relation: %d grid rows for %zu payments\n", filasGrid, pagosMes);
        std::exit(2);
    }

    char detalle[96];
    std::snprintf(detalle, sizeof detalle, "%.0f ms for %d list rows and %d bills", fHistorico.nuestro(), filasLista,
                  kReconstruidas);
    fHistorico.imprimir("HistoricoFacturas", detalle);
    std::snprintf(detalle, sizeof detalle, "%.0f ms for %zu payments", fMes.nuestro(), pagosMes);
    fMes.imprimir("RelacionMes", detalle);
    return fHistorico.razon() <= 2.0 && fMes.razon() <= 3.0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return banco::Correr(argc, argv, EnArchivo, {"HistoricoFacturas <= 2.00x", "RelacionMes <= 3.00x"}, EnServidor,
                         {"CargarFacturasDia (PostgreSQL) <= 1.5x raw"});
}
