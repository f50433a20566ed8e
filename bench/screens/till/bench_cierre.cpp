// The final daily close (EjecutarCierreDiario, without the screen) of a day of 5,000
// order lines over 500 invoices, with their payment rows and 60 till rows, against raw
// sqlite3 moving the same rows in one transaction: the copies into the movement ledger,
// the sales history groups, the journal of sales and payments, the outbox rows of the
// ledger, the history and the journal, the stock history and the deletes of the day
// tables. Each round starts from the same copy of the day.
// Prints "CierreDiario: N.NNx raw, T ms"; the target is <= 3x.
//
// On a PostgreSQL server (ServidorBanco.h: the one given as bench_cierre postgresql:///db?..,
// or else a private one started for the run) the close of a large day (25,000 order lines
// over 2,500 invoices) runs on both engines, each round on fresh copies of the same day, the
// file first: "CierreDiario (PostgreSQL): N.NNx raw" is the server's close over the file's,
// target <= 1.5x. The two closes must write the same rows (checked on the first round).
// With a server given, the server's figure alone; the server's user then needs the right to
// create databases (the day's model and each round's copy are databases beside it).
// TEBRIN_BANCO_PASOS=1 prints the time and statements of each step of the last round.
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "BancoSqlite.h"
#include "ServidorBanco.h"
#include "screens/till/CierreDiario.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "platform/ado/Connection.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/Sesion.h"

namespace {

constexpr int kLineas = 5000;
constexpr int kFacturas = 500;
constexpr int kCaja = 60;
// The day closed on both engines for the server's figure.
constexpr int kLineasServidor = 25000;
constexpr int kFacturasServidor = 2500;
constexpr int kRondas = 9;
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

// The day, written through our connection so that both engines get the same rows: 50
// products, `lineas` sale lines over `facturas` invoices with a payment row each, kCaja
// till rows and a stock movement for every fifth sale line.
void Dia(clsConnAdmin& c, int lineas, int facturas)
{
    const QDate dia(2026, 12, 11);
    EnTransaccion(c, [&] {
        c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET Fecha = ?, Valor = 200000, Cantidad = 40 WHERE "
                                  "NombreProducto = 'Registro de Control'"),
                   {dia});
        c.Ejecutar(QStringLiteral("UPDATE COMANCYG SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"),
                   {dia});
        c.Ejecutar(QStringLiteral("UPDATE FUNCIONES SET Activa = 0 WHERE Entidad IN ('Inventarios', "
                                  "'Acompañamientos', 'Recetas', 'Proveedores', 'Compras y Gastos')"));
        for (int p = 0; p < 50; ++p)
            c.Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, "
                                      "PrecioUnidad, ImpX, ImpVr, Bloquear, Actualiza) VALUES (?, ?, ?, ?, 10800, "
                                      "1, 0, 0, 'X')"),
                       {QStringLiteral("P%1").arg(p), QStringLiteral("Producto %1").arg(p),
                        p % 2 ? QStringLiteral("PLATOS") : QStringLiteral("BEBIDAS"),
                        p % 2 ? QStringLiteral("COCINA") : QStringLiteral("BAR")});

        // Many lines to a statement: the day is written in a moment on the server too.
        const QString fila = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, 'IMPOCONSUMO', ?, ?, 'ANA', 'Cancelado', ?, ?, "
                                            "?, ?, 'COCINA', ?, '0')");
        const QString cabeza = QStringLiteral(
            "INSERT INTO COMANDAS (IdMesa, NombreProducto, CodigoAB, Cantidad, Valor, BImp, ImpVr, Impx, Fecha, "
            "Hora, Mesero, Estado, Concepto, Especie, Detalle, IdFactura, Negocio, Detalle2, Tercero) VALUES ");
        constexpr int kPorSentencia = 50;
        QVariantList valores;
        int enCola = 0;
        auto vaciar = [&] {
            if (enCola == 0) return;
            QString sql = cabeza + fila;
            for (int i = 1; i < enCola; ++i) sql += QStringLiteral(", ") + fila;
            c.Ejecutar(sql, valores);
            valores.clear();
            enCola = 0;
        };
        auto linea = [&](const QString& mesa, const QString& nombre, const QString& codigo, double cantidad,
                         double valor, double base, double imp, const QString& concepto, const QString& especie,
                         int factura, const QString& comensales) {
            const QString hora = QStringLiteral("%1:%2:00")
                                     .arg(12 + factura % 11, 2, 10, QLatin1Char('0'))
                                     .arg(factura % 60, 2, 10, QLatin1Char('0'));
            valores << mesa << nombre << codigo << cantidad << valor << base << imp << dia << hora << concepto
                    << especie << especie << factura << comensales;
            if (++enCola == kPorSentencia) vaciar();
        };
        std::vector<double> total(size_t(facturas) + 1, 0);
        for (int i = 0; i < lineas; ++i) {
            const int factura = i % facturas + 1;
            const int p = i % 50;
            const double valor = 10800;
            total[size_t(factura)] += valor;
            linea(QString::number(factura % 40 + 1), QStringLiteral("Producto %1").arg(p), QStringLiteral("P%1").arg(p),
                  -1, valor, 10000, 800, QStringLiteral("Ventas"),
                  factura % 3 ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta"), factura,
                  i < facturas ? QStringLiteral("3") : QString(QLatin1String("")));
        }
        for (int f = 1; f <= facturas; ++f)
            linea(QStringLiteral("0"), QStringLiteral("Valor recibido ventas"), QString(QLatin1String("")), 1,
                  -total[size_t(f)], 0, 0, QStringLiteral("Caja Recibido"),
                  f % 3 ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta"), f, QString(QLatin1String("")));
        vaciar();

        for (int k = 0; k < kCaja; ++k) {
            const QString concepto = k % 3 == 0   ? QStringLiteral("Compras y Gastos")
                                     : k % 3 == 1 ? QStringLiteral("Traslado Efectivo")
                                                  : QStringLiteral("Descuentos en Ventas");
            c.Ejecutar(QStringLiteral("INSERT INTO COMANCYG (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, "
                                      "Mesero, Especie, Detalle, Concepto, IdFactura, ImpVr, ImpX, CodigoC, "
                                      "CodigoAB, Tercero) VALUES ('0', ?, 1, ?, ?, '18:00:00', 'CAJERO', "
                                      "'Efectivo', 'Efectivo', ?, ?, 0, '0', '519595001', '0', '0')"),
                       {QStringLiteral("Caja %1").arg(k % 10), double(1000 + k), dia, concepto, QString::number(k)});
        }
        c.Ejecutar(QStringLiteral(
            "INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Hora, Fecha, Cantidad, Costo, Usuario) SELECT "
            "'100' || CAST(IdComanda % 30 AS TEXT), 'Insumo', 'Venta', Hora, Fecha, -1, 50, 'ANA' FROM COMANDAS "
            "WHERE Concepto = 'Ventas' AND IdComanda % 5 = 0"));
    });
}

sqlite3* Abrir(const QString& ruta)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        std::exit(2);
    sqlite3_busy_timeout(h, 5000);
    exec(h, "PRAGMA journal_mode=WAL");
    exec(h, "PRAGMA synchronous=FULL");
    return h;
}

void Copiar(const QString& desde, const QString& hasta)
{
    for (const QString& s : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(hasta + s);
    if (!QFile::copy(desde, hasta)) std::exit(2);
}

// ---- the close, timed step by step

const QDate kDia(2026, 12, 11);

// What one close spent before each progress step: milliseconds and statements run.
struct Paso {
    QString texto;
    double ms = 0;
    int sentencias = 0;
};

// Runs the final close of kDia on `ruta` (a file or a server URI). The connection stays
// open in gConexion for the checks that follow; the time in ms.
double Cerrar(const QString& ruta, std::vector<Paso>* pasos = nullptr)
{
    gConexion = std::make_unique<clsConnAdmin>(ruta);
    gFechaTrabajo = kDia;
    gFechaTrabajoTexto = QStringLiteral("11/12/2026");
    int sentencias = 0;
    QElapsedTimer reloj;
    if (pasos) {
        pasos->clear();
        gConexion->connection().setStatementObserver([&](const QByteArray&) { ++sentencias; });
    }
    const InterfazCierre ui{[&](const QString& texto) {
                                if (!pasos) return;
                                pasos->push_back({texto, reloj.nsecsElapsed() / 1e6, sentencias});
                                reloj.restart();
                                sentencias = 0;
                            },
                            [](const QString&) { return true; },
                            [](const QString& m) {
                                if (m != CierreDiario::kDespedida)
                                    std::fprintf(stderr, "%s\n", m.toUtf8().constData());
                            }};
    QElapsedTimer t;
    t.start();
    reloj.start();
    if (!EjecutarCierreDiario(false, QStringLiteral("Si"), ui)) std::exit(2);
    const double ms = t.nsecsElapsed() / 1e6;
    if (pasos) {
        // What followed the last step: the commit and the printouts.
        pasos->push_back({QStringLiteral("(fin)"), reloj.nsecsElapsed() / 1e6, sentencias});
        gConexion->connection().setStatementObserver({});
    }
    return ms;
}

void Soltar()
{
    gConexion->Cerrar();
    gConexion.reset();
}

// The steps of the two engines side by side (each row: the time and statements spent
// before the step named, since the step before it).
void ImprimirPasos(const std::vector<Paso>& archivo, const std::vector<Paso>& servidor)
{
    std::fprintf(stderr, "%10s %6s %10s %6s  step\n", "file ms", "stmts", "server ms", "stmts");
    for (size_t i = 0; i < archivo.size(); ++i) {
        const Paso* s = i < servidor.size() ? &servidor[i] : nullptr;
        std::fprintf(stderr, "%10.1f %6d %10.1f %6d  %s\n", archivo[i].ms, archivo[i].sentencias, s ? s->ms : 0.0,
                     s ? s->sentencias : 0, archivo[i].texto.toUtf8().constData());
    }
}

// ---- the rows the close wrote, engine by engine

// Every row of the tables the close writes, each as one text of its values (TextoCampo's
// form, which reads the same from both engines), sorted. Left out: the keys the engines
// number (and the outbox's copies of them), the hour of the rows stamped with the time of
// the close, and the outbox's own bookkeeping.
std::vector<std::pair<QString, QStringList>> Filas(clsConnAdmin& c)
{
    struct Tabla {
        const char* nombre;
        QStringList omitir;
    };
    const Tabla tablas[] = {
        {"CONGEN", {QStringLiteral("idcomanda")}},
        {"RVENT", {QStringLiteral("id"), QStringLiteral("hora")}},
        {"KONTA", {QStringLiteral("id")}},
        {"RVMES", {QStringLiteral("id")}},
        {"movinv", {QStringLiteral("id")}},
        {"movinv2", {}},
        {"movinvhoy", {QStringLiteral("id")}},
        {"COMANDAS", {QStringLiteral("idcomanda")}},
        {"COMANCYG", {QStringLiteral("idcomanda")}},
        {"CXPG", {QStringLiteral("id")}},
        {"COMUNICACIONES", {QStringLiteral("id"), QStringLiteral("campo1"), QStringLiteral("fecha"),
                            QStringLiteral("hora")}},
    };
    std::vector<std::pair<QString, QStringList>> todas;
    for (const Tabla& t : tablas) {
        const QString nombre = QString::fromLatin1(t.nombre);
        ado::Recordset rs = c.Consultar(QStringLiteral("SELECT * FROM ") + nombre);
        std::vector<int> columnas;
        for (int i = 0; i < rs.FieldCount(); ++i)
            if (!t.omitir.contains(rs.Fields(i).Name().toLower())) columnas.push_back(i);
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList valores;
            const bool rvent = nombre == QLatin1String("COMUNICACIONES") &&
                               DAO_Comunicaciones::TextoCampo(rs.Value(QStringLiteral("Tabla"))) == QLatin1String("7");
            for (int i : columnas) {
                // The sales history's hour, in its outbox row.
                if (rvent && rs.Fields(i).Name().compare(QLatin1String("Campo6"), Qt::CaseInsensitive) == 0)
                    continue;
                valores << DAO_Comunicaciones::TextoCampo(rs.Fields(i).Value());
            }
            filas << valores.join(QLatin1Char('|'));
        }
        filas.sort();
        todas.emplace_back(nombre, filas);
    }
    return todas;
}

// Ends the program when the two closes did not write the same rows.
void CompararFilas(const std::vector<std::pair<QString, QStringList>>& archivo,
                   const std::vector<std::pair<QString, QStringList>>& servidor)
{
    bool iguales = true;
    for (size_t t = 0; t < archivo.size(); ++t) {
        const QStringList& a = archivo[t].second;
        const QStringList& s = servidor[t].second;
        if (a == s) continue;
        iguales = false;
        std::fprintf(stderr, "rows written differ in %s: %lld on the file, %lld on the server\n",
                     archivo[t].first.toUtf8().constData(), static_cast<long long>(a.size()),
                     static_cast<long long>(s.size()));
        for (qsizetype i = 0; i < std::max(a.size(), s.size()); ++i) {
            const QString x = i < a.size() ? a[i] : QString(), y = i < s.size() ? s[i] : QString();
            if (x == y) continue;
            std::fprintf(stderr, "  file:   %s\n  server: %s\n", x.toUtf8().constData(), y.toUtf8().constData());
            break;
        }
    }
    if (!iguales) std::exit(2);
}

// ---- the server

// One administrative statement after another on the server's maintenance database.
void Administrar(const QString& uri, const QStringList& sentencias)
{
    PGconn* c = PQconnectdb(uri.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(c));
        std::exit(2);
    }
    PQclear(PQexec(c, "SET client_min_messages = warning"));
    for (const QString& s : sentencias) {
        PGresult* r = PQexec(c, s.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        if (!ok) {
            std::fprintf(stderr, "%s: %s\n", s.toUtf8().constData(), PQerrorMessage(c));
            std::exit(2);
        }
    }
    PQfinish(c);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    banco::Servidor servidor(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 2;
    ServiciosCompras::RegistrarServiciosCaja();
    gUsuario.setNombre(QStringLiteral("CAJERO"));
    gRegimen = QStringLiteral("Comun");
    // TEBRIN_BANCO_PASOS=1 prints, for the last round, the milliseconds and statements
    // spent before each progress step of the close on each engine.
    const bool verPasos = qEnvironmentVariableIntValue("TEBRIN_BANCO_PASOS") == 1;

    // A model file of the day, copied afresh before each close.
    auto modeloArchivo = [&](const QString& nombre, int lineas, int facturas) {
        const QString ruta = dir.filePath(nombre);
        clsConnAdmin conn(ruta);
        EsquemaBD::Preparar(conn.connection());
        Dia(conn, lineas, facturas);
        conn.Consultar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        conn.Cerrar();
        return ruta;
    };
    const QString ruta = dir.filePath(QStringLiteral("bench.db"));
    std::vector<std::string> metas;
    bool ok = true;

    if (!servidor.dado()) {
        const QString modelo = modeloArchivo(QStringLiteral("dia.db"), kLineas, kFacturas);
        banco::Figura figura;
        std::vector<Paso> pasos;
        for (int r = 0; r < kRondas; ++r) {
            Copiar(modelo, ruta);
            const double nuestro = Cerrar(ruta, verPasos ? &pasos : nullptr);
            const qint64 copiadas =
                gConexion->Consultar(QStringLiteral("SELECT COUNT(*) FROM CONGEN")).Fields(0).toLong();
            Soltar();
            if (copiadas != kLineas + kFacturas + kCaja) {
                std::fprintf(stderr, "unexpected ledger rows %lld\n", static_cast<long long>(copiadas));
                return 2;
            }

            Copiar(modelo, ruta);
            sqlite3* h = Abrir(ruta);
            QElapsedTimer t;
            t.start();
            exec(h, "BEGIN");
            for (const char* sql : kRaw) {
                sqlite3_stmt* st = nullptr;
                check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), h, sql);
                for (int k = 1; k <= sqlite3_bind_parameter_count(st); ++k)
                    sqlite3_bind_text(st, k, "2026-12-11", -1, SQLITE_STATIC);
                check(sqlite3_step(st), h, sql);
                sqlite3_finalize(st);
            }
            exec(h, "COMMIT");
            figura.ronda(nuestro, t.nsecsElapsed() / 1e6);
            sqlite3_close_v2(h);
        }
        if (verPasos) ImprimirPasos(pasos, {});
        char ms[32];
        std::snprintf(ms, sizeof ms, "%.1f ms", figura.nuestro());
        figura.imprimir("CierreDiario", ms);
        ok = ok && figura.razon() <= 3.0;
        metas.push_back("CierreDiario <= 3x raw");
    }

    if (!servidor.uri().isEmpty()) {
        // A large day (the size of a busy restaurant's): every round closes it on a fresh
        // copy on each engine, the file first; the figure is the server's close over the
        // file's close of the same day.
        const QString modelo = modeloArchivo(QStringLiteral("dia_grande.db"), kLineasServidor, kFacturasServidor);
        const QString administracion = servidor.uriDe(QStringLiteral("postgres"));
        const QString baseModelo = QStringLiteral("tebrin_cierre_modelo");
        const QString baseRonda = QStringLiteral("tebrin_cierre_ronda");
        Administrar(administracion, {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(baseModelo),
                                     QStringLiteral("CREATE DATABASE %1").arg(baseModelo)});
        {
            clsConnAdmin conn(servidor.uriDe(baseModelo));
            EsquemaBD::Preparar(conn.connection());
            Dia(conn, kLineasServidor, kFacturasServidor);
            conn.Cerrar();
        }
        // As the server's own upkeep leaves a day's tables after thousands of writes.
        Administrar(servidor.uriDe(baseModelo), {QStringLiteral("VACUUM ANALYZE")});

        banco::Figura figura;
        std::vector<Paso> pasosArchivo, pasosServidor;
        for (int r = 0; r < kRondas; ++r) {
            Copiar(modelo, ruta);
            const double archivo = Cerrar(ruta, verPasos ? &pasosArchivo : nullptr);
            const auto filasArchivo = r == 0 ? Filas(*gConexion) : std::vector<std::pair<QString, QStringList>>();
            Soltar();

            Administrar(administracion,
                        {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(baseRonda),
                         QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(baseRonda, baseModelo)});
            const double enServidor = Cerrar(servidor.uriDe(baseRonda), verPasos ? &pasosServidor : nullptr);
            if (r == 0) CompararFilas(filasArchivo, Filas(*gConexion));
            Soltar();
            figura.ronda(enServidor, archivo);
        }
        Administrar(administracion, {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(baseRonda),
                                     QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(baseModelo)});
        if (verPasos) ImprimirPasos(pasosArchivo, pasosServidor);
        char ms[64];
        std::snprintf(ms, sizeof ms, "%.1f ms (file %.1f ms)", figura.nuestro(), figura.crudo());
        figura.imprimir("CierreDiario (PostgreSQL)", ms);
        ok = ok && figura.razon() <= 1.5;
        metas.push_back("CierreDiario (PostgreSQL) <= 1.5x raw");
    }

    return banco::veredicto(ok, metas);
}
