// Kitchen tickets under sudden death: a child writes order lines and prints their
// tickets on file printers, and is killed (SIGKILL) before each statement in turn. After
// each kill every line whose mark was cleared has its ticket on paper (a ticket file),
// and the lines still marked print at the next call once the station has started again
// (a line the killed run held for its ticket is given back at the start).

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

#include "FixtureComandas.h"
#include "Choque.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "TicketsArchivo.h"
#include "foundation/NewVB.h"
#include "data/orders/DAO_Comandas.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/imprimir.h"

namespace {

constexpr int kLineas = 6;


void prepararImpresion(const QString& ruta)
{
    // The killed child and the station checked after it are one station: one data folder.
    Utilidades::EstablecerRutaAplicacion(QDir::tempPath() + QStringLiteral("/comandas-choque"));
    ImpresionCruda::EstablecerImpresorasArchivo({QStringLiteral("BAR"), QStringLiteral("COCINA")},
                                                carpetaTickets(ruta));
    Printer::Reiniciar();
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    gNumeroDeComandas = 1;
    gImprimirCopiaComandaRespaldo = false;
    gImpresorasArea = imprimir().getImpresorasArea();
}

QString mesaDe(int i)
{
    return QString::number(1 + i % 3);
}


}  // namespace

// Each line is its own product, so its ticket row names it alone.
TEBRIN_TRABAJO_CHOQUE(comandas_a_papel, [](const QString& ruta) {
    prepararImpresion(ruta);
    for (int i = 0; i < kLineas; ++i) {
        LineaFixture l;
        l.mesa = mesaDe(i);
        l.codigo = QString::number(500 + i);
        l.minuto = int(NewVB::MinutosDia());
        InsertarLinea(l);
        imprimir().ComandaFactura(l.mesa, QStringLiteral("LUIS"), 0, false);
    }
});

class TestChoqueComandas : public QObject {
    Q_OBJECT

private slots:
    void matarEnCadaSentencia()
    {
        TestDb db;
        for (int i = 0; i < kLineas; ++i)
            fixtura::producto(db, QString::number(500 + i), QStringLiteral("Plato %1").arg(i), 1000, 1, QStringLiteral("PLATOS"), i % 2 ? QStringLiteral("BAR") : QStringLiteral("COCINA"));
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES "
                               "('IMPRIME COCINA', 'COCINA', 'Ninguna'), ('IMPRIME BAR', 'BAR', 'Ninguna')"));
        const QString ruta = db.ruta();
        const QString original = Choque::GuardarOriginal(db);
        auto restaurar = [&] {
            QDir(carpetaTickets(ruta)).removeRecursively();
            QVERIFY(Choque::RestaurarBase(original, ruta));
        };
        // Tickets reach paper between statements: a kill before a read counts too.
        Choque::TodasLasSentencias todas;
        restaurar();
        const int n = Choque::ContarSentencias(QStringLiteral("comandas_a_papel"), ruta);
        QVERIFY2(n > kLineas * 4, qPrintable(QString::number(n)));
        // Every statement boundary (on the server a spread subset), then moments spread over
        // the run (between a statement and a file write too).
        QElapsedTimer reloj;
        reloj.start();
        restaurar();
        Choque::ContarSentencias(QStringLiteral("comandas_a_papel"), ruta);
        const qint64 duracionUs = reloj.nsecsElapsed() / 1000;
        const int momentos = 16;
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
            prepararImpresion(ruta);
            const QString antes = papel(ruta);
            Recordset rs = Conexion().Consultar(
                QStringLiteral("SELECT C.IdMesa, P.NombreProducto, C.ImprM FROM COMANDAS C INNER JOIN PRODUCTOS P "
                               "ON P.CodigoAB = C.CodigoAB WHERE C.Concepto = 'Ventas'"));
            QStringList mesas;
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString nombre = rs.Fields(1).toString().toUpper();
                if (rs.Fields(2).toString() == QLatin1String(" "))
                    QVERIFY2(antes.contains(QStringLiteral("1 ") + nombre),
                             qPrintable(nombre + QStringLiteral(" sin ticket")));
                if (!mesas.contains(rs.Fields(0).toString()))
                    mesas << rs.Fields(0).toString();
            }
            // The lines still marked print now, once, after the start gave back what the
            // killed run held.
            DAO_Comandas().LiberarReclamosEstacion();
            for (const QString& mesa : mesas)
                imprimir().ComandaFactura(mesa, QStringLiteral("LUIS"), 0, false);
            QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X'")).toInt(), 0);
            const QString despues = papel(ruta);
            Recordset todas = Conexion().Consultar(
                QStringLiteral("SELECT P.NombreProducto FROM COMANDAS C INNER JOIN PRODUCTOS P "
                               "ON P.CodigoAB = C.CodigoAB WHERE C.Concepto = 'Ventas'"));
            for (; !todas.Eof(); todas.MoveNext())
                QVERIFY(despues.contains(QStringLiteral("1 ") + todas.Fields(0).toString().toUpper()));
        };
        const auto verificar = [&] {
            revisar();
            QDir(carpetaTickets(ruta)).removeRecursively();
            return 0;
        };
        QDir(carpetaTickets(ruta)).removeRecursively();
        Choque::MatarEnPasos(QStringLiteral("comandas_a_papel"), ruta, original, Choque::TodosLosPasos(n), verificar);
        Choque::MatarEnMomentos(QStringLiteral("comandas_a_papel"), ruta, original, tiempos, verificar);
        QDir(carpetaTickets(ruta)).removeRecursively();
        ImpresionCruda::EstablecerImpresorasArchivo({}, {});
        gImpresorasArea.clear();
    }
};

TEBRIN_TEST(TestChoqueComandas)
#include "tst_ChoqueComandas.moc"
