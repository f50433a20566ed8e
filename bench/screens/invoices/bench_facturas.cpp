// The invoice inquiry's reads on a day of 5,000 order lines and 600 invoices: opening the
// screen (first and last numbers, the numbers with rows), the last invoice's bill record,
// and "<<" once (the walk down and the bill record of the number it lands on), against raw
// sqlite3 reading the same rows: the very statements the inquiry ran (caught from one of
// its reads; see Repeticion.h), each prepared once and bound, every row and column read.
// Prints "ConsultaFacturas: N.NNx raw, T ms, spread ..."; the target is <= 2x on the median.
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <sqlite3.h>

#include "BaseBanco.h"
#include "Repeticion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "screens/invoices/ConsultaFacturas.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/ado/Connection.h"
#include "data/purchasing/ServiciosCompras.h"

namespace {

constexpr int kLineas = 5000;
constexpr int kFacturas = 600;
constexpr int kPrimera = 401;  // the day's first number; 1..400 are yesterday's, gone
constexpr int kLecturas = 10;
constexpr int kRondas = 11;
static_assert(kRondas >= banco::kRondasMinimas);

using banco::check;
using banco::exec;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    banco::BaseNueva base("bench.db");
    base.conectar();
    ServiciosCompras::RegistrarServiciosCaja();
    sqlite3* h = base.crudo();

    // 600 settled invoices (lines spread over them) with one payment row each.
    exec(h, "BEGIN");
    sqlite3_stmt* ins = nullptr;
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, Estado, "
                             "Concepto, IdFactura, Especie, Detalle, BImp, ImpVr, Impx) "
                             "VALUES (?, ?, -1, ?, '2026-12-12', '13:00:00', 'LUIS', 'Cancelado', ?, ?, 'Efectivo', "
                             "'Efectivo', ?, ?, 'IVA')",
                             -1, &ins, nullptr),
          h, "prepare");
    std::vector<double> totales(kFacturas, 0);
    for (int i = 0; i < kLineas; ++i) {
        const int f = i % kFacturas;
        const std::string mesa = std::to_string(f % 40 + 1);
        sqlite3_bind_text(ins, 1, mesa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 2, "Churrasco", -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 3, 11900);
        sqlite3_bind_text(ins, 4, "Ventas", -1, SQLITE_STATIC);
        sqlite3_bind_int(ins, 5, kPrimera + f);
        sqlite3_bind_double(ins, 6, 10000);
        sqlite3_bind_double(ins, 7, 1900);
        totales[f] += 11900;
        check(sqlite3_step(ins), h, "insert");
        sqlite3_reset(ins);
    }
    for (int f = 0; f < kFacturas; ++f) {
        const std::string mesa = std::to_string(f % 40 + 1);
        sqlite3_bind_text(ins, 1, mesa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 2, "Valor recibido ventas", -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 3, -totales[f]);
        sqlite3_bind_text(ins, 4, "Caja Recibido", -1, SQLITE_STATIC);
        sqlite3_bind_int(ins, 5, kPrimera + f);
        sqlite3_bind_double(ins, 6, 0);
        sqlite3_bind_double(ins, 7, 0);
        check(sqlite3_step(ins), h, "insert");
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    const std::string control = "UPDATE COMANDAS SET IdProducto = " + std::to_string(kPrimera) +
                                ", IdFactura = " + std::to_string(kPrimera + kFacturas) +
                                " WHERE NombreProducto = 'Registro de Control'";
    exec(h, control.c_str());
    exec(h, "COMMIT");

    // One read of the inquiry: what the screen does on opening and on "<<".
    qint64 lineas = 0;
    auto lectura = [&lineas] {
        DAO_Comandas dao;
        const double ultima = dao.getFacturaUltima();
        const double primera = dao.getFacturaInicial();
        const QSet<qint32> numeros = ConsultaFacturas::NumerosConFilas();
        qint32 n = qint32(ultima);
        QString mesa;
        lineas += dao.getDatosFactura(n, mesa, 0, false).lineas.size();
        n = ConsultaFacturas::PrimeraDelTramo(qint32(primera), numeros);
        mesa.clear();
        lineas += dao.getDatosFactura(n, mesa, 0, false).lineas.size();
    };
    lectura();  // the statement cache warmed as in a running program
    const std::vector<banco::Sentencia> sentencias = banco::Capturar(gConexion->connection(), lectura);
    banco::Repeticion repeticion(h);
    repeticion.correr(sentencias);

    banco::Figura figura;
    size_t celdas = 0;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < kLecturas; ++k)
            lectura();
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        for (int k = 0; k < kLecturas; ++k)
            celdas += repeticion.correr(sentencias);
        figura.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    if (lineas == 0 || celdas == 0) {
        std::fprintf(stderr, "no invoice lines read\n");
        return 2;
    }
    std::printf("inquiry: %zu statements per read\n", sentencias.size());
    char detalle[64];
    std::snprintf(detalle, sizeof detalle, "%.2f ms", figura.nuestro() / kLecturas);
    figura.imprimir("ConsultaFacturas", detalle);
    return banco::veredicto(figura.razon() <= 2.0, {"ConsultaFacturas <= 2x raw"});
}
