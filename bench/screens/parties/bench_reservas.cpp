// The reservations screen's load over a year of 20,000 reservations, as a user opens it
// (offscreen): the month's booked days marked on the calendar, the chosen day's grid,
// today's registrations and the overdue list, each filled into its grid
// (FrmReservas::Form_Load); and the customer list over 20,000 customers filled into its
// grid (FrmInfoClientes::CargarClientes). Against raw sqlite3 reading the same rows and
// every column in the same round. Prints "Reservas: N.NNx raw, T ms, ..." and
// "ListaClientes: N.NNx raw, T ms, ..." and ends "OK" when both medians are <= 2x, "SHORT"
// otherwise. Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <sqlite3.h>

#include "BaseBanco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "widgets/controls/Almanaque.h"
#include "foundation/Variables.h"
#include "screens/parties/FrmInfoClientes.h"
#include "screens/parties/FrmReservas.h"
#include "platform/ado/Connection.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

constexpr int kReservas = 20000;
constexpr int kClientes = 20000;
// Each timed span holds this many loads on both sides; the total is divided by it again for
// printing, so the milliseconds shown are for one load.
constexpr int kLecturas = 5;
constexpr int kRondas = 9;
static_assert(kRondas >= banco::kRondasMinimas);

using banco::check;
using banco::exec;

// Steps the statement to its end, reading every column as the row set does; the
// deposit column (index `moneda`, -1 for none) is formatted as the currency text.
size_t Leer(sqlite3* h, sqlite3_stmt* st, std::vector<std::string>& sink, int moneda = -1)
{
    size_t filas = 0;
    int rc;
    // rc outlives the loop so that check sees the code that ended it: any code but SQLITE_ROW
    // stops the loop, be it the normal end or an error.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++filas;
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c) {
            // The currency column bypasses the type switch: 50000 becomes "$ 50000", and SQLite
            // reads a null as 0, which gives "$ 0".
            if (c == moneda) {
                char texto[32];
                std::snprintf(texto, sizeof texto, "$ %.0f", sqlite3_column_double(st, c));
                sink.emplace_back(texto);
                continue;
            }
            // Every value is copied into the sink, since SQLite's text pointer does not outlive
            // the next step. A null adds an empty string, which keeps one entry per cell.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: sink.push_back(std::to_string(sqlite3_column_int64(st, c))); break;
            case SQLITE_FLOAT: sink.push_back(std::to_string(sqlite3_column_double(st, c))); break;
            case SQLITE_NULL: sink.emplace_back(); break;
            default: sink.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); break;
            }
        }
    }
    check(rc, h, "step");
    // The reset lets the next pass bind and step the same statement; bound values stay until they
    // are replaced.
    sqlite3_reset(st);
    return filas;
}

// Returns a statement that the caller must finalize. The SQL text doubles as the label given to
// check.
sqlite3_stmt* Preparar(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), h, sql);
    return st;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform while QApplication is constructed, so this has to come first. A value
    // already set is kept, which lets the run be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::BaseNueva base("bench.db");
    base.conectar();
    const QDate hoy(2026, 6, 15);
    gFechaTrabajo = hoy;
    gFechaTrabajoTexto = hoy.toString(QStringLiteral("dd/MM/yyyy"));

    sqlite3* h = base.crudo();

    // A year of reservations: about 55 a day, registered up to two weeks ahead of the
    // day reserved, the past ones mostly fulfilled.
    exec(h, "BEGIN");
    // Parameter 2 is the day of registration and parameter 4 the day reserved. Both are ISO dates,
    // so swapping them would raise no error and only change what the lists find.
    sqlite3_stmt* ins = Preparar(h, "INSERT INTO RESERVAS (IdCodigo, Fecha, Nombre, Telefono, \"Fecha Reserva\", Hora, "
                                    "Personas, Mesa, Abono, Detalles, Especie, Estado, IdTercero) "
                                    "VALUES (?, ?, ?, '3001234567', ?, ?, 4, '12', ?, 'Sin notas', ?, ?, 0)");
    // The year runs from 2025-08-19 to 2026-08-18, so the working day has reservations on both
    // sides and its month is fully covered.
    const QDate inicio = hoy.addDays(-300);
    for (int i = 0; i < kReservas; ++i) {
        // Multiplying before dividing spreads the rows evenly; 365 / kReservas alone would be 0.
        // Rows 16439 to 16493 land on offset 300, the working day: 55 reservations.
        const QDate dia = inicio.addDays(i * 365 / kReservas);
        const QDate registro = dia.addDays(-(i % 15));
        const std::string d = dia.toString(Qt::ISODate).toStdString();
        const std::string r = registro.toString(Qt::ISODate).toStdString();
        const std::string nombre = "Cliente " + std::to_string(i);
        char hora[8];
        // Hours run from 12 to 21. Row 13 gives 12 + 3 and 91 % 60, that is "15:31".
        std::snprintf(hora, sizeof hora, "%02d:%02d", 12 + i % 10, (i * 7) % 60);
        // Every ninth row stays pending even when its day has passed, which gives the overdue list
        // something to find.
        const bool pendiente = dia >= hoy || i % 9 == 0;
        sqlite3_bind_int(ins, 1, i + 1);
        sqlite3_bind_text(ins, 2, r.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 4, d.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 5, hora, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 6, i % 4 == 0 ? 50000 : 0);
        sqlite3_bind_text(ins, 7, i % 4 == 0 ? "Efectivo" : "Ninguno", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 8, pendiente ? "Pendiente" : "Cumplida", -1, SQLITE_STATIC);
        check(sqlite3_step(ins), h, "insert reservation");
        // SQLite rejects new bindings on a statement that has been stepped and not reset. The
        // reset keeps the old values, so each pass binds all eight again.
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    ins = Preparar(h, "INSERT INTO TERCEROS (IdDocumento, Nombre, Direccion, Telefono1, Mail, Cupo, cliente) "
                      "VALUES (?, ?, 'Calle 45 # 12-30', '3104567821', 'cliente@correo.co', 0, 1)");
    for (int i = 0; i < kClientes; ++i) {
        const std::string doc = std::to_string(80000000 + i);
        const std::string nombre = "CLIENTE NUMERO " + std::to_string(i);
        sqlite3_bind_text(ins, 1, doc.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(ins), h, "insert customer");
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    // The control rows hold the business date the station works: the screens read it there.
    const std::string control = hoy.toString(Qt::ISODate).toStdString();
    for (const char* tabla : {"COMANDAS", "COMANCYG"}) {
        // A table name cannot be a bound parameter, hence the concatenation.
        const std::string sql =
            std::string("UPDATE ") + tabla + " SET Fecha = '" + control + "' WHERE NombreProducto = 'Registro de Control'";
        exec(h, sql.c_str());
    }
    exec(h, "COMMIT");

    const std::string mesIni = QDate(hoy.year(), hoy.month(), 1).toString(Qt::ISODate).toStdString();
    // The end is the first day of the next month and is excluded by the query, so the month's
    // length never matters. ISO text sorts in date order, which makes the comparison valid.
    const std::string mesFin = QDate(hoy.year(), hoy.month(), 1).addMonths(1).toString(Qt::ISODate).toStdString();
    const std::string dia = hoy.toString(Qt::ISODate).toStdString();
    // Grouping yields one row per booked day, to be counted against the calendar's marked dates:
    // 30 for June, however many reservations each day has.
    sqlite3_stmt* marcas = Preparar(h, "SELECT \"Fecha Reserva\" AS RFECHA FROM RESERVAS WHERE \"Fecha Reserva\" >= ? "
                                       "AND \"Fecha Reserva\" < ? GROUP BY \"Fecha Reserva\" ORDER BY \"Fecha Reserva\"");
    // Abono is column 5 counting from 0, the index passed to Leer below; reordering this list
    // means changing that index.
    sqlite3_stmt* grilla = Preparar(h, "SELECT IdCodigo, Nombre, Telefono, Hora, Personas, Abono, Detalles, Mesa, "
                                       "Especie, Estado FROM RESERVAS WHERE \"Fecha Reserva\" = ? ORDER BY Hora, IdCodigo");
    sqlite3_stmt* registradas = Preparar(h, "SELECT * FROM RESERVAS WHERE Fecha = ? ORDER BY IdCodigo");
    // The subquery finds the registration date of the fifteenth newest pending row before the
    // working day, and the outer query keeps everything from that date on. Rows sharing the date
    // all stay, so more than 15 can come back. With fewer than 15 the subquery is null and
    // COALESCE compares Fecha with itself, which keeps them all.
    sqlite3_stmt* vencidas = Preparar(
        h, "SELECT * FROM RESERVAS WHERE Estado = 'Pendiente' AND Fecha < ? AND Fecha >= COALESCE(("
           "SELECT Fecha FROM RESERVAS WHERE Estado = 'Pendiente' AND Fecha < ? ORDER BY Fecha DESC "
           "LIMIT 1 OFFSET 14), Fecha) ORDER BY Fecha DESC, IdCodigo DESC");
    sqlite3_stmt* clientes = Preparar(h, "SELECT idtercero, NOMBRE, IDDOCUMENTO AS DOCUMENTO, DIRECCION, TELEFONO1, MAIL "
                                         "FROM TERCEROS WHERE CLIENTE = 1 ORDER BY IDTERCERO");

    // The screens as a user opens them; each load after the first is the same work again.
    FrmReservas pantalla;
    pantalla.show();
    FrmInfoClientes lista;
    lista.show();
    // One row is taken off for the heading. qMax stops a grid with no rows from giving -1, which
    // would wrap to a huge size_t.
    auto filas = [](const FlexGridReport* g) { return size_t(qMax(0, g->ContadorFilas() - 1)); };

    banco::Figura fRes, fCli;
    std::vector<std::string> sink;
    size_t nuestras = 0, crudas = 0, clientesN = 0, clientesC = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < kLecturas; ++k) {
            pantalla.Form_Load();
            // These four counts must cover the same four results as the raw statements below,
            // because the two totals are compared after the last round.
            nuestras += size_t(pantalla.dtpAlmanaque->markedDates().size()) + filas(pantalla.fgrConsultaReservas) +
                        filas(pantalla.fgrReservasHoy) + filas(pantalla.fgrListaPendientes);
        }
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        for (int k = 0; k < kLecturas; ++k) {
            sink.clear();
            // SQLITE_STATIC makes no copy: mesIni, mesFin and dia must stay alive and unchanged
            // until the last step, as they do in main.
            sqlite3_bind_text(marcas, 1, mesIni.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(marcas, 2, mesFin.c_str(), -1, SQLITE_STATIC);
            crudas += Leer(h, marcas, sink);
            sqlite3_bind_text(grilla, 1, dia.c_str(), -1, SQLITE_STATIC);
            crudas += Leer(h, grilla, sink, 5);
            sqlite3_bind_text(registradas, 1, dia.c_str(), -1, SQLITE_STATIC);
            crudas += Leer(h, registradas, sink);
            sqlite3_bind_text(vencidas, 1, dia.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(vencidas, 2, dia.c_str(), -1, SQLITE_STATIC);
            crudas += Leer(h, vencidas, sink);
        }
        fRes.ronda(nuestro, t.nsecsElapsed() / 1e6);

        // Restarting here keeps the bookkeeping of the previous round out of the customer timing.
        t.restart();
        for (int k = 0; k < kLecturas; ++k) {
            lista.CargarClientes();
            clientesN += filas(lista.fgrClientes);
        }
        const double nuestroCli = t.nsecsElapsed() / 1e6;
        t.restart();
        for (int k = 0; k < kLecturas; ++k) {
            sink.clear();
            clientesC += Leer(h, clientes, sink);
        }
        fCli.ronda(nuestroCli, t.nsecsElapsed() / 1e6);
    }
    for (sqlite3_stmt* st : {marcas, grilla, registradas, vencidas, clientes}) sqlite3_finalize(st);
    // A ratio means nothing unless both sides read the same rows. The customer total must also be
    // 9 * 5 * 20000 = 900000, so two equally empty lists cannot pass, and neither can a database
    // holding any other customer row.
    if (nuestras != crudas || clientesN != clientesC || clientesN != size_t(kRondas) * kLecturas * kClientes) {
        std::fprintf(stderr, "row counts differ: %zu/%zu reservations, %zu/%zu customers\n", nuestras, crudas,
                     clientesN, clientesC);
        return 2;
    }

    char detalle[64];
    std::snprintf(detalle, sizeof detalle, "%.1f ms", fRes.nuestro() / kLecturas);
    fRes.imprimir("Reservas", detalle);
    std::snprintf(detalle, sizeof detalle, "%.1f ms", fCli.nuestro() / kLecturas);
    fCli.imprimir("ListaClientes", detalle);
    // The ratios need no division by kLecturas, since both sides of each round did the same number
    // of loads.
    const bool ok = fRes.razon() <= 2.0 && fCli.razon() <= 2.0;
    pantalla.close();
    lista.close();
    return banco::veredicto(ok, {"Reservas <= 2x raw", "ListaClientes <= 2x raw"});
}
