// The remote-order monitor under sudden death: a child runs polling cycles over queued
// terminal rows, posting them and printing their kitchen tickets on file printers, and
// is killed (SIGKILL) before each statement in turn and at moments in between. After
// each kill every queued row is either still queued with no line, or gone and posted
// once; every line whose mark was cleared has its ticket on paper; and a restarted
// monitor finishes the rest.

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

#include "FixtureComandas.h"
#include "Choque.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "TicketsArchivo.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/imprimir.h"
#include "screens/stations/FrmPDA.h"

namespace {

// Table and product of each queued row; each product is its own dish.
const QList<std::pair<QString, QString>> kFilas = {
    {"8", "101"}, {"2002", "202"}, {"8", "103"}, {"9", "204"}, {"9", "105"}, {"8", "206"}};


void estacion(const QString& ruta)
{
    // The killed monitor and the one that starts after it are one station: one data folder.
    Utilidades::EstablecerRutaAplicacion(QDir::tempPath() + QStringLiteral("/monitor-choque"));
    gTipoTerminal = QStringLiteral("MAESTRO");
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    gFechaTrabajo = QDate(2026, 12, 12);
    gLongitudPrefijoInv = 1;
    gNumeroDeComandas = 1;
    gImprimirCopiaComandaRespaldo = false;
    gImprimirComanda = QStringLiteral("Impresora");  // dining tables get their tickets
    gUsuario.setNombre(QStringLiteral("CAJERO"));
    gUsuario.setId(31);
    DAO_Acompanamientos::RegistrarServicios();
    ImpresionCruda::EstablecerImpresorasArchivo({QStringLiteral("BAR"), QStringLiteral("COCINA")},
                                                carpetaTickets(ruta));
    Printer::Reiniciar();
    gImpresorasArea = imprimir().getImpresorasArea();
}


}  // namespace

TEBRIN_TRABAJO_CHOQUE(monitor_remoto, [](const QString& ruta) {
    estacion(ruta);
    for (int i = 0; i < 3; ++i)
        FrmPDA::Ciclo();
});

class TestChoqueMonitor : public QObject {
    Q_OBJECT

private slots:
    void matarDuranteLosCiclos()
    {
        TestDb db;
        fixtura::categoria(db, QStringLiteral("1"), QStringLiteral("COCINA"));
        fixtura::categoria(db, QStringLiteral("2"), QStringLiteral("BAR"));
        for (const auto& [mesa, codigo] : kFilas)
            fixtura::producto(db, codigo, QStringLiteral("Plato ") + codigo, 1000, 1, QStringLiteral("PLATOS"),
                              codigo.startsWith(QLatin1Char('1')) ? QStringLiteral("COCINA")
                                                                  : QStringLiteral("BAR"));
        db.exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick) VALUES "
                               "(101, 41, 'LUIS PEREZ', 'LUIS')"));
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES "
                               "('IMPRIME COCINA', 'COCINA', 'Ninguna'), ('IMPRIME BAR', 'BAR', 'Ninguna')"));
        for (const auto& [mesa, codigo] : kFilas)
            db.exec(QStringLiteral("INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, "
                                   "Enviado, Campo1, Campo2, Campo3, Campo4, Campo5, Campo6, Campo7) "
                                   "VALUES (2, 23, '0', '0', 'A', 0, ?, ?, '1', '41', '0', '', '')"),
                    {mesa, codigo});
        const QString ruta = db.ruta();
        const QString original = Choque::GuardarOriginal(db);
        auto restaurar = [&] {
            QDir(carpetaTickets(ruta)).removeRecursively();
            QVERIFY(Choque::RestaurarBase(original, ruta));
        };
        // Tickets reach paper between statements: a kill before a read counts too.
        Choque::TodasLasSentencias todas;
        restaurar();
        QElapsedTimer reloj;
        reloj.start();
        const int n = Choque::ContarSentencias(QStringLiteral("monitor_remoto"), ruta);
        const qint64 duracionUs = reloj.nsecsElapsed() / 1000;
        QVERIFY2(n > 20, qPrintable(QString::number(n)));
        // Every statement boundary (on the server a spread subset), then moments spread over
        // the run.
        const int momentos = 12;
        QList<int> tiempos;
        for (int m = 1; m <= momentos; ++m) tiempos << int(duracionUs * m / (momentos + 1));
        // What a kill left, checked on the program's connection; the tickets go after each check, so
        // that the next child prints on clean paper.
        const auto revisar = [&] {
            gConexion = std::make_unique<clsConnAdmin>(ruta);
            struct Cierre {
                ~Cierre()
                {
                    gConexion->Cerrar();
                    gConexion.reset();
                }
            } cierre;
            QCOMPARE(Valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            estacion(ruta);
            const QString antes = papel(ruta);
            for (const auto& [mesa, codigo] : kFilas) {
                const int enCola = Valor(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23 AND "
                                                        "Campo2 = ?"),
                                         {codigo})
                                       .toInt();
                const int lineas =
                    Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE CodigoAB = ? AND Concepto = 'Ventas'"),
                          {codigo})
                        .toInt();
                QVERIFY2(enCola + lineas == 1, qPrintable(QStringLiteral("fila ") + codigo));
                const QString marca =
                    Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE CodigoAB = ?"), {codigo}).toString();
                if (lineas == 1 && marca == QLatin1String(" "))
                    QVERIFY2(antes.contains(QStringLiteral("1 PLATO ") + codigo),
                             qPrintable(QStringLiteral("sin ticket ") + codigo));
            }
            // The monitor's start prints what was left marked and its next cycle takes the
            // rest of the queue: everything ends posted once and printed.
            FrmPDA::ImprimirPendientes();
            while (imprimir::QuedanDebidas())
                imprimir().RetomarSiguiente();
            FrmPDA::Ciclo();
            const QString despues = papel(ruta);
            QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23")).toInt(), 0);
            QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X'")).toInt(), 0);
            for (const auto& [mesa, codigo] : kFilas) {
                QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE CodigoAB = ? AND IdMesa = ?"),
                               {codigo, mesa})
                             .toInt(),
                         1);
                QVERIFY2(despues.contains(QStringLiteral("1 PLATO ") + codigo), qPrintable(codigo));
            }
        };
        const auto verificar = [&] {
            revisar();
            QDir(carpetaTickets(ruta)).removeRecursively();
            return 0;
        };
        QDir(carpetaTickets(ruta)).removeRecursively();
        Choque::MatarEnPasos(QStringLiteral("monitor_remoto"), ruta, original, Choque::TodosLosPasos(n), verificar);
        Choque::MatarEnMomentos(QStringLiteral("monitor_remoto"), ruta, original, tiempos, verificar);
        QDir(carpetaTickets(ruta)).removeRecursively();
        ImpresionCruda::EstablecerImpresorasArchivo({}, {});
        gImpresorasArea.clear();
        gTipoTerminal.clear();
        gLongitudPrefijoInv = 0;
        gUsuario = clsUsuario();
    }
};

TEBRIN_TEST(TestChoqueMonitor)
#include "tst_ChoqueMonitor.moc"
