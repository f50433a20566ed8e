// A kitchen ticket through a real CUPS server, as a restaurant's station prints it: a
// private cupsd (its own configuration, socket and spool in a temporary folder) with
// raw queues on socket:// devices, while this test listens on those ports as the
// network thermal printers. Needs root and the cups packages (tools/setup.sh).

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include "../orders/FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/NewVB.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "printing/imprimir.h"

namespace {

// A network printer: takes one connection at a time and keeps what arrives.
class ImpresoraRed : public QObject {
public:
    QTcpServer servidor;
    // Grows across jobs and is not cleared between them, so after a second ticket it holds both,
    // one after the other.
    QByteArray recibido;
    // Counts closed connections. A test that waits for this number can then read recibido as a
    // finished job, not as half a ticket.
    int trabajos = 0;

    ImpresoraRed()
    {
        // Port 0 lets the system pick a free port, so several printers can listen at once; uri()
        // has a usable port only after this call.
        servidor.listen(QHostAddress::LocalHost, 0);
        connect(&servidor, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the loop takes
            // them until none is left.
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { recibido += s->readAll(); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    // Bytes may still be buffered when the peer closes. They are taken before the
                    // count goes up, so whoever sees the new count also sees the whole job.
                    recibido += s->readAll();
                    ++trabajos;
                    // The socket is still emitting its own signal here, so its deletion waits for
                    // the event loop.
                    s->deleteLater();
                });
            }
        });
    }
    QString uri() const { return QStringLiteral("socket://127.0.0.1:%1").arg(servidor.serverPort()); }
};

// True only if the program started, ended within 20 seconds without crashing and returned 0. The
// wait blocks this thread, so the printers above accept nothing meanwhile.
bool ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

// The members are destroyed in reverse order, so cupsd ends before carpeta removes the folder it
// works in. Having Q_OBJECT in a source file is what makes the .moc include at the end necessary.
class TestCupsPrivado : public QObject {
    Q_OBJECT

    QTemporaryDir carpeta;
    QProcess cupsd;
    QString socket;
    ImpresoraRed termica;
    ImpresoraRed respaldo;
    ImpresoraRed laser;

    // An empty text counts as failure, since write() must report more than 0 bytes. The file is
    // closed on return, before cupsd reads it.
    bool escribir(const QString& nombre, const QString& texto)
    {
        QFile f(carpeta.filePath(nombre));
        return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) > 0;
    }

private slots:
    // The order matters: folders and owners, configuration, daemon, client side, and the queues
    // last. A skip here skips the test functions too, but cleanupTestCase still runs.
    void initTestCase()
    {
        const QString demonio = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin"});
        if (geteuid() != 0 || demonio.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty())
            QSKIP("needs root and the cups packages");
        const passwd* lp = getpwnam("lp");
        const group* grupo = getgrnam("lp");
        QVERIFY(lp && grupo);
        QVERIFY(carpeta.isValid());
        const QString d = carpeta.path();
        // QTemporaryDir creates a folder only its owner can enter. The CUPS helper programs run as
        // lp and have to pass through it to reach the spool.
        QVERIFY(QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        for (const char* sub : {"spool", "cache", "state", "tmp", "log", "ppd"}) {
            QVERIFY(QDir(d).mkpath(QString::fromUtf8(sub)));
            // log and ppd stay with root; the other four go to lp, the user and group named in
            // cups-files.conf below.
            if (qstrcmp(sub, "log") != 0 && qstrcmp(sub, "ppd") != 0)
                QCOMPARE(chown(QFile::encodeName(d + QLatin1Char('/') + QString::fromUtf8(sub)).constData(),
                               lp->pw_uid, grupo->gr_gid),
                         0);
        }
        // A Unix socket address has room for about a hundred bytes, so the temporary path has to
        // stay short.
        socket = d + QStringLiteral("/cups.sock");
        // Listening only on the socket file opens no port, so this server does not collide with a
        // cupsd already running on the machine.
        QVERIFY(escribir(QStringLiteral("cupsd.conf"),
                         QStringLiteral("Listen %1\nWebInterface No\nBrowsing No\nLogLevel warn\n"
                                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n")
                             .arg(socket)));
        // arg() replaces every %1 at once, so one argument puts all the paths under the temporary
        // folder.
        QVERIFY(escribir(QStringLiteral("cups-files.conf"),
                         QStringLiteral("User lp\nGroup lp\nSystemGroup root\nServerRoot %1\nRequestRoot %1/spool\n"
                                        "CacheDir %1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
                                        "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                        "PageLog %1/log/page_log\n")
                             .arg(d)));
        cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // With -f the daemon stays in the foreground and remains the child that cupsd tracks;
        // otherwise terminate() in cleanupTestCase would not reach it.
        cupsd.start(demonio, {QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                              d + QStringLiteral("/cups-files.conf"), QStringLiteral("-f")});
        QVERIFY(cupsd.waitForStarted(5000));
        // A started process is not yet listening; the socket file shows that it is.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 10000);
        ImpresionCruda::EstablecerServidorCups(socket);
        QVERIFY(termica.servidor.isListening() && respaldo.servidor.isListening());
        // Placed after -p, the -E option enables the queue and makes it accept jobs; before it, it
        // would ask for encryption. Without -m the queue gets no driver and stays raw.
        QVERIFY(ejecutar(QStringLiteral("lpadmin"),
                         {QStringLiteral("-p"), QStringLiteral("TERMICA"), QStringLiteral("-E"), QStringLiteral("-v"),
                          termica.uri()}));
        QVERIFY(ejecutar(QStringLiteral("lpadmin"),
                         {QStringLiteral("-p"), QStringLiteral("RESPALDO"), QStringLiteral("-E"), QStringLiteral("-v"),
                          respaldo.uri()}));
        // A queue with a driver (generic PostScript): it takes pages, not printer bytes.
        QVERIFY(ejecutar(QStringLiteral("lpadmin"),
                         {QStringLiteral("-p"), QStringLiteral("PAGINA"), QStringLiteral("-E"), QStringLiteral("-v"),
                          laser.uri(), QStringLiteral("-m"), QStringLiteral("drv:///sample.drv/generic.ppd")}));
        QTRY_VERIFY_WITH_TIMEOUT(ImpresionCruda::Impresoras().contains(QStringLiteral("RESPALDO")), 10000);
    }

    // Also runs when initTestCase skipped or failed, hence the check of the process state. cupsd
    // gets ten seconds to stop by itself before it is killed.
    void cleanupTestCase()
    {
        ImpresionCruda::EstablecerServidorCups(QString());
        Printer::Reiniciar();
        gImpresorasArea.clear();
        if (cupsd.state() != QProcess::NotRunning) {
            cupsd.terminate();
            if (!cupsd.waitForFinished(10000)) {
                cupsd.kill();
                cupsd.waitForFinished(5000);
            }
        }
    }

    void ticketDeCocinaPorCups()
    {
        TestDb db;
        Printer::Reiniciar();
        QVERIFY(ImpresionCruda::EsColaCruda(QStringLiteral("TERMICA")));
        // ComandaFactura does not receive these settings as arguments, so they are fixed here to
        // make the exact job counts below repeatable.
        gNumeroDeComandas = 1;
        gImprimirCopiaComandaRespaldo = false;
        gImprimirTurno = false;
        gFacturacionLocalizador = false;
        gFechaTrabajoTexto = QStringLiteral("05/03/2026");
        gImprimirFacturaEn = QStringLiteral("RESPALDO");
        // The row has to exist before getImpresorasArea() fills gImpresorasArea just below.
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES "
                               "('IMPRIME COCINA', 'TERMICA', 'RESPALDO')"));
        gImpresorasArea = imprimir().getImpresorasArea();
        fixtura::producto(db, QStringLiteral("101"), QStringLiteral("Bandeja paisa"), 1000, 1, QStringLiteral("PLATOS"), QStringLiteral("COCINA"));
        LineaFixture l;
        l.mesa = QStringLiteral("8");
        l.minuto = int(NewVB::MinutosDia());
        const qint32 id = InsertarLinea(l);

        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false);
        // CUPS delivers in the background. The macro runs the event loop while it waits, which is
        // what lets the printer accept and read.
        QTRY_COMPARE_WITH_TIMEOUT(termica.trabajos, 1, 20000);
        const QByteArray& b = termica.recibido;
        QVERIFY(b.startsWith(QByteArray("\x1b@\x1bt\x02")));
        // The ordinal sign must arrive as the single byte A7, not as the two bytes of UTF-8.
        QVERIFY(b.contains(QByteArray("\x1d!\x11") + "MESA N\xa7: 8\n"));
        // The product was stored as "Bandeja paisa"; the ticket prints it in capitals.
        QVERIFY(b.contains("\n1 BANDEJA PAISA\n"));
        QVERIFY(b.contains(QByteArray(23, '/') + '\n'));
        QVERIFY(b.contains("Atiende: Luis\n"));
        // The literal is split because d is a hex digit and would be absorbed into \x1b. The final
        // zero is added apart because a C string ends at its first zero.
        QVERIFY(b.endsWith(QByteArray("\x1b" "d\x04\x1dV\x42") + '\0'));
        QCOMPARE(Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdComanda = ?"), {id}).toString(),
                 QStringLiteral(" "));

        // A stopped queue: the ticket goes to the backup printer after its notice.
        QVERIFY(ejecutar(QStringLiteral("cupsdisable"), {QStringLiteral("TERMICA")}));
        // Sending before the stop is visible could still take the normal route to TERMICA.
        QTRY_VERIFY_WITH_TIMEOUT(!ImpresionCruda::Responde(QStringLiteral("TERMICA")), 10000);
        l.minuto = int(NewVB::MinutosDia());
        InsertarLinea(l);
        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false);
        QTRY_COMPARE_WITH_TIMEOUT(respaldo.trabajos, 1, 20000);
        // The notice names RESPALDO, the queue it comes out on. With a single job counted, notice
        // and ticket must have travelled together.
        QVERIFY(respaldo.recibido.contains("\nError en Impresora RESPALDO\n"));
        QVERIFY(respaldo.recibido.contains("\n1 BANDEJA PAISA\n"));
        // Still the job from the first half: the second ticket did not reach the stopped queue.
        QCOMPARE(termica.trabajos, 1);
    }

    // The same delivery through a queue with a driver: the slip must reach the device as
    // PostScript. It gets a minute, not twenty seconds, because CUPS has to run its filters first.
    void paginaEnColaConControlador()
    {
        TestDb db;
        Printer::Reiniciar();
        QVERIFY(!ImpresionCruda::EsColaCruda(QStringLiteral("PAGINA")));
        gImprimirFacturaEn = QStringLiteral("PAGINA");
        gFechaTrabajoTexto = QStringLiteral("05/03/2026");
        imprimir().traslados(QStringLiteral("ENTREGAR EFECTIVO"), QStringLiteral("Cambio para la caja"), 50000);
        QTRY_COMPARE_WITH_TIMEOUT(laser.trabajos, 1, 60000);
        // Looks for the mark anywhere, since a driver may put other bytes before it.
        QVERIFY(laser.recibido.contains("%!PS"));
    }
};

TEBRIN_TEST(TestCupsPrivado)
#include "tst_cups.moc"
