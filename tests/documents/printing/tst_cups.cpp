// A kitchen ticket through a real CUPS server, as a restaurant's station prints it: a
// private cupsd (its own configuration, socket and spool in a temporary folder) with
// raw queues on socket:// devices, while this test listens on those ports as the
// network thermal printers. Needs root and the cups packages (tools/setup.sh).

#include <QtTest>

#include "FixtureComandas.h"
#include "CupsPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/NewVB.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/imprimir.h"

// The slots run in declaration order and share one cupsd and three listening printers, whose job
// counts and received bytes carry over from step to step. That is why the kitchen test can end by
// checking that TERMICA still has a single job.
class TestCupsPrivado : public QObject {
    Q_OBJECT

    ServidorCups cups;
    ImpresoraRed termica;
    ImpresoraRed respaldo;
    ImpresoraRed laser;

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, so a machine without root or CUPS reports
        // no failure.
        if (!ServidorCups::Disponible())
            QSKIP("needs root and the cups packages");
        const QString fallo = cups.Iniciar();
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QVERIFY(termica.servidor.isListening() && respaldo.servidor.isListening());
        QVERIFY(cups.Cola(QStringLiteral("TERMICA"), termica.uri()));
        QVERIFY(cups.Cola(QStringLiteral("RESPALDO"), respaldo.uri()));
        // A queue with a driver (generic PostScript): it takes pages, not printer bytes.
        QVERIFY(cups.Cola(QStringLiteral("PAGINA"), laser.uri(), QStringLiteral("drv:///sample.drv/generic.ppd")));
    }

    void cleanupTestCase()
    {
        // The area table and the printer state are process-wide, so they are cleared here or a
        // later test class would inherit queues that no longer exist.
        cups.Detener();
        Printer::Reiniciar();
        gImpresorasArea.clear();
    }

    void ticketDeCocinaPorCups()
    {
        TestDb db;
        Printer::Reiniciar();
        QVERIFY(ImpresionCruda::EsColaCruda(QStringLiteral("TERMICA")));
        gNumeroDeComandas = 1;
        gImprimirCopiaComandaRespaldo = false;
        gImprimirTurno = false;
        gFacturacionLocalizador = false;
        gFechaTrabajoTexto = QStringLiteral("05/03/2026");
        gImprimirFacturaEn = QStringLiteral("RESPALDO");
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES "
                               "('IMPRIME COCINA', 'TERMICA', 'RESPALDO')"));
        // The table is built from XX0100, so the row has to be inserted before this call.
        gImpresorasArea = imprimir().getImpresorasArea();
        fixtura::producto(db, QStringLiteral("101"), QStringLiteral("Bandeja paisa"), 1000, 1, QStringLiteral("PLATOS"), QStringLiteral("COCINA"));
        LineaFixture l;
        l.mesa = QStringLiteral("8");
        l.minuto = int(NewVB::MinutosDia());
        const qint32 id = InsertarLinea(l);

        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false);
        // The job reaches the socket asynchronously through cupsd. The bytes are examined once the
        // count shows that it has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(termica.trabajos, 1, 20000);
        const QByteArray& b = termica.recibido;
        // ESC @ resets the printer and ESC t 2 picks its character table, PC850, where byte A7 is
        // the º expected in the table heading below.
        QVERIFY(b.startsWith(QByteArray("\x1b@\x1bt\x02")));
        QVERIFY(b.contains(QByteArray("\x1d!\x11") + "MESA N\xa7: 8\n"));
        QVERIFY(b.contains("\n1 BANDEJA PAISA\n"));
        QVERIFY(b.contains(QByteArray(23, '/') + '\n'));
        QVERIFY(b.contains("Atiende: Luis\n"));
        // The literal is split after \x1b because d is a hexadecimal digit and would be read as
        // part of the escape. The final zero byte is added apart, since a QByteArray built from a
        // C string stops at the first zero.
        QVERIFY(b.endsWith(QByteArray("\x1b" "d\x04\x1dV\x42") + '\0'));
        QCOMPARE(Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdComanda = ?"), {id}).toString(),
                 QStringLiteral(" "));

        // A stopped queue: the ticket goes to the backup printer after its notice.
        QVERIFY(ServidorCups::Ejecutar(QStringLiteral("cupsdisable"), {QStringLiteral("TERMICA")}));
        // The next ticket waits until the stopped state is visible to the program's own check;
        // sent earlier, it could still go to TERMICA.
        QTRY_VERIFY_WITH_TIMEOUT(!ImpresionCruda::Responde(QStringLiteral("TERMICA")), 10000);
        l.minuto = int(NewVB::MinutosDia());
        InsertarLinea(l);
        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false);
        QTRY_COMPARE_WITH_TIMEOUT(respaldo.trabajos, 1, 20000);
        // The notice names the printer that takes over, not the one that failed.
        QVERIFY(respaldo.recibido.contains("\nError en Impresora RESPALDO\n"));
        QVERIFY(respaldo.recibido.contains("\n1 BANDEJA PAISA\n"));
        QCOMPARE(termica.trabajos, 1);
    }

    void paginaEnColaConControlador()
    {
        TestDb db;
        Printer::Reiniciar();
        // This check picks the route: with a driver behind the queue the document is drawn as a
        // page, and PostScript reaches the device instead of ESC/POS bytes.
        QVERIFY(!ImpresionCruda::EsColaCruda(QStringLiteral("PAGINA")));
        gImprimirFacturaEn = QStringLiteral("PAGINA");
        gFechaTrabajoTexto = QStringLiteral("05/03/2026");
        imprimir().traslados(QStringLiteral("ENTREGAR EFECTIVO"), QStringLiteral("Cambio para la caja"), 50000);
        QTRY_COMPARE_WITH_TIMEOUT(laser.trabajos, 1, 60000);
        QVERIFY(laser.recibido.contains("%!PS"));
    }
};

TEBRIN_TEST(TestCupsPrivado)
#include "tst_cups.moc"
