// One station's retry of the kitchen tickets the database owes, during a kitchen printer
// outage: 20 tables owe a kitchen line each (free for any station to take), three areas
// print (COCINA, BAR, PARRILLA, each backed by CAJA, the invoice printer), and COCINA and
// CAJA refuse jobs on a private CUPS server, on a day of 5,000 printed lines. While an
// area's printers refuse, a retry must cost one read of what is owed and one question to
// each printer that area prints on, whatever the number of tables: targets, per retry, at
// most 5 statements and each of COCINA and CAJA asked at most once (nothing asked of the
// other areas' printers). The retry's time is set beside the same retry with nothing owed
// (the figure's "raw"), on a file and on a PostgreSQL server.
// Needs root and the cups packages (a private cupsd, as the printing tests start).
// Build it in Release: cmake -DCMAKE_BUILD_TYPE=Release -DTEBRIN_SANITIZE=OFF.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "CupsPrueba.h"
#include "ServidorBanco.h"
#include "data/orders/DAO_Comandas.h"
#include "documents/printing/imprimir.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"

namespace {

constexpr int kMesas = 20;
constexpr int kImpresas = 5000;
constexpr int kCiclos = 20;
constexpr int kRondas = 9;
static_assert(kRondas >= banco::kRondasMinimas);
constexpr int kSentenciasMeta = 5;

ServidorCups* gCups = nullptr;
QMap<QString, ImpresoraRed*> gImpresoras;

// The day: printed lines of the three areas, and the owed kitchen lines of the tables.
void Llenar()
{
    clsConnAdmin& c = Conexion();
    c.Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, PrecioUnidad, ImpX, "
                              "ImpVr, Bloquear, Actualiza) VALUES ('101', 'Sopa', 'PLATOS', 'COCINA', 9000, 1, 0, 0, 'X'), "
                              "('201', 'Limonada', 'BEBIDAS', 'BAR', 6000, 1, 0, 0, 'X'), "
                              "('301', 'Chorizo', 'PLATOS', 'PARRILLA', 8000, 1, 0, 0, 'X')"));
    c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES ('IMPRIME COCINA', 'COCINA', 'CAJA'), "
                              "('IMPRIME BAR', 'BAR', 'CAJA'), ('IMPRIME PARRILLA', 'PARRILLA', 'CAJA')"));
    EnTransaccion(c, [&] {
        const char* codigos[] = {"101", "201", "301"};
        const char* areas[] = {"COCINA", "BAR", "PARRILLA"};
        for (int i = 0; i < kImpresas; ++i)
            c.Ejecutar(QStringLiteral("INSERT INTO COMANDAS (IdMesa, CodigoAB, NombreProducto, Cantidad, Valor, ImprM, "
                                      "ImprCoc, IdProducto, Estado, Concepto, Negocio, Mesero) VALUES (?, ?, 'Plato', -1, "
                                      "9000, ' ', ' ', ?, 'Cancelado', 'Ventas', ?, 'LUIS')"),
                       {QString::number(1 + i % 40), QString::fromLatin1(codigos[i % 3]), 600 + i / 10,
                        QString::fromLatin1(areas[i % 3])});
        for (int m = 0; m < kMesas; ++m)
            c.Ejecutar(QStringLiteral("INSERT INTO COMANDAS (IdMesa, CodigoAB, NombreProducto, Cantidad, Valor, ImprM, "
                                      "ImprCoc, IdProducto, Estado, Concepto, Negocio, Mesero) VALUES (?, '101', 'Sopa', "
                                      "-1, 9000, 'X', 'P', 900, 'Pendiente', 'Ventas', 'COCINA', 'LUIS')"),
                       {QString::number(101 + m)});
    });
}

void Deber(bool debe)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET ImprCoc = ? WHERE ImprM = 'X'"),
                        {debe ? DAO_Comandas::kComandaDebida : QStringLiteral(" ")});
}

struct Conteo {
    int sentencias = 0;
    qint64 preguntas = 0;
    qint64 solicitudes = 0;
    QHash<QString, qint64> porImpresora;
};

// One retry, counted.
Conteo Contar()
{
    Conteo n;
    ImpresionCruda::Contadores() = ImpresionCruda::Cuentas();
    gConexion->connection().setStatementObserver([&](const QByteArray& sql) {
        if (!sql.isEmpty()) ++n.sentencias;
    });
    imprimir().RetomarDebidas(false);
    gConexion->connection().setStatementObserver({});
    n.preguntas = ImpresionCruda::Contadores().preguntas;
    n.solicitudes = ImpresionCruda::Contadores().solicitudesCups;
    n.porImpresora = ImpresionCruda::Contadores().preguntasPorImpresora;
    return n;
}

// The retries of one database: the figure and whether it met its targets.
bool Medir(const char* nombre)
{
    Llenar();
    gImpresorasArea = imprimir().getImpresorasArea();
    imprimir().RetomarDebidas(true);  // the start: every owed line free at once
    imprimir().RetomarDebidas(false);
    const Conteo debido = Contar();
    Deber(false);
    const Conteo libre = Contar();
    Deber(true);

    banco::Figura figura;
    for (int r = 0; r < kRondas; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kCiclos; ++i)
            imprimir().RetomarDebidas(false);
        const double nuestro = t.nsecsElapsed() / 1e6 / kCiclos;
        Deber(false);
        t.restart();
        for (int i = 0; i < kCiclos; ++i)
            imprimir().RetomarDebidas(false);
        figura.ronda(nuestro, t.nsecsElapsed() / 1e6 / kCiclos);
        Deber(true);
    }
    // Nothing reached paper and every line is still owed.
    const int debidas = Conexion()
                            .Consultar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X' AND ImprCoc = 'P'"))
                            .Fields(0)
                            .toLong();
    int trabajos = 0;
    for (const ImpresoraRed* i : std::as_const(gImpresoras))
        trabajos += i->trabajos;
    char detalle[256];
    std::snprintf(detalle, sizeof detalle,
                  "%.3f ms a retry vs %.3f ms with nothing owed; %d statements, %lld printer questions (COCINA %lld, "
                  "CAJA %lld), %lld CUPS requests; nothing owed: %d statements, %lld questions",
                  figura.nuestro(), figura.crudo(), debido.sentencias, static_cast<long long>(debido.preguntas),
                  static_cast<long long>(debido.porImpresora.value(QStringLiteral("COCINA"))),
                  static_cast<long long>(debido.porImpresora.value(QStringLiteral("CAJA"))),
                  static_cast<long long>(debido.solicitudes), libre.sentencias, static_cast<long long>(libre.preguntas));
    figura.imprimir(nombre, detalle);
    bool cadaUnaVez = debido.porImpresora.size() == 2;
    for (qint64 v : debido.porImpresora)
        cadaUnaVez = cadaUnaVez && v == 1;
    if (debidas != kMesas || trabajos != 0)
        std::printf("  la caída no se sostuvo: %d líneas debidas, %d trabajos impresos\n", debidas, trabajos);
    return debido.sentencias <= kSentenciasMeta && cadaUnaVez && debidas == kMesas && trabajos == 0;
}

bool EnArchivo()
{
    QTemporaryDir dir;
    if (!dir.isValid()) std::exit(2);
    gRutaBaseDatos = dir.filePath(QStringLiteral("reintento.db"));
    gConexion = std::make_unique<clsConnAdmin>(gRutaBaseDatos);
    EsquemaBD::Preparar(gConexion->connection());
    const bool ok = Medir("retry, 20 owed tables (file)");
    gConexion->Cerrar();
    gConexion.reset();
    return ok;
}

bool EnServidor(const QString& uri)
{
    gRutaBaseDatos = uri;
    gConexion = std::make_unique<clsConnAdmin>(uri);
    EsquemaBD::Preparar(gConexion->connection());
    const bool ok = Medir("retry, 20 owed tables (PostgreSQL)");
    gConexion->Cerrar();
    gConexion.reset();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!ServidorCups::Disponible()) {
        std::printf("needs root and the cups packages (a private CUPS server)\n");
        return banco::veredicto(false, {"a private CUPS server"});
    }
    ServidorCups cups;
    gCups = &cups;
    const QString fallo =
        cups.IniciarConImpresoras({QStringLiteral("BAR"), QStringLiteral("CAJA"), QStringLiteral("COCINA"),
                                   QStringLiteral("PARRILLA")},
                                  gImpresoras);
    if (!fallo.isEmpty()) {
        std::printf("CUPS: %s\n", qPrintable(fallo));
        return banco::veredicto(false, {"a private CUPS server"});
    }
    if (!ServidorCups::Rechazar({QStringLiteral("COCINA"), QStringLiteral("CAJA")})) {
        std::printf("CUPS: the queues did not refuse\n");
        return banco::veredicto(false, {"a private CUPS server"});
    }
    Printer::Reiniciar();
    gImprimirFacturaEn = QStringLiteral("CAJA");
    gNumeroDeComandas = 1;
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    DAO_Comandas::EsperaDebida = 0;
    const std::string meta = "<= " + std::to_string(kSentenciasMeta) + " statements and COCINA, CAJA asked once a retry";
    const int codigo = banco::Correr(argc, argv, EnArchivo, {"file: " + meta}, EnServidor, {"PostgreSQL: " + meta});
    cups.Detener();
    qDeleteAll(gImpresoras);
    return codigo;
}
