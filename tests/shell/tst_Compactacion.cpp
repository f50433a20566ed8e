// Compaction and repair of the database file, and the companion programs of the main
// station (started without a shell, stopped only when this program started them).
#include "CajasModales.h"
#include "Programas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/ModuleEjecutables.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/dlgCompactarBd.h"
#include "platform/ado/Connection.h"
#include "shell/ProgramasEstacion.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Runs the dialog as the user would: shown modally, "Aceptar" pressed.
QStringList Compactar(bool tipo, bool* exito = nullptr)
{
    // Has to exist, with its action registered, before exec() is called, because exec() blocks
    // until the dialog closes. The action is keyed by the dialog's name and does the pressing from
    // inside that modal loop.
    CajasModales cajas;
    cajas.acciones.insert(QStringLiteral("dlgCompactarBd"), [](QWidget* w) {
        auto* d = static_cast<dlgCompactarBd*>(w);
        if (d->cmdAceptar->isEnabled())
            d->cmdAceptar->click();
    });
    dlgCompactarBd* d = dlgCompactarBd::instance();
    // The dialog is a shared instance and keeps the value of the previous run, so the mode is set
    // each time: true compacts, false repairs.
    d->tipo = tipo;
    d->exec();
    if (exito)
        *exito = d->exito;
    // The texts of the boxes shown during the run, in order, so that callers can check both the
    // wording and the number of messages.
    return cajas.textos;
}

// Recognises backups by name alone: ten digits plus ".db" make 13 characters, as in
// "2024030509.db". Names such as "ajeno.db" fail on length, and a name of the right length that
// doesn't start with a number converts to 0 and is dropped.
QStringList Respaldos(const QString& carpeta)
{
    QStringList r;
    for (const QString& f : QDir(carpeta).entryList(QDir::Files))
        if (f.size() == 13 && f.endsWith(QLatin1String(".db")) && f.left(10).toLongLong() > 0)
            r << f;
    return r;
}

// Opens a connection of its own, since init() has closed the global one. It is closed again before
// returning so that it doesn't hold the file during a later compaction.
qint64 Filas(const QString& ruta)
{
    auto c = ado::Connection::open(ruta);
    Recordset rs = c->query(QStringLiteral("SELECT COUNT(*) FROM Prueba"));
    const qint64 n = rs.Fields(0).Value().toLongLong();
    c->close();
    return n;
}

}  // namespace

// Every test works on a real database file in a temporary folder, with the global connection
// closed as it is at start-up. The compaction tests run the dialog and compare files and messages;
// the program tests start small waiting scripts and check which of them are counted, started or
// stopped.
class TestCompactacion : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        m_db->exec(QStringLiteral("CREATE TABLE Prueba (id INTEGER PRIMARY KEY, dato BLOB)"));
        // Forty rows of 20,000 bytes are about 800,000 bytes. Deleting the even ids leaves 20 rows
        // and roughly half the file as free pages, which SQLite doesn't give back by itself, so a
        // compaction has something to shrink.
        for (int i = 0; i < 40; ++i)
            m_db->exec(QStringLiteral("INSERT INTO Prueba (dato) VALUES (zeroblob(20000))"));
        m_db->exec(QStringLiteral("DELETE FROM Prueba WHERE id % 2 = 0"));
        // Start-up compacts before its connection exists.
        gConexion->Cerrar();
        gConexion.reset();
        // programasDeLaEstacionMaestra() sets this global, and a leftover name would change which
        // program the other tests find.
        gNombreSincronizador.clear();
    }

    // A failed check leaves a test at once, possibly with its script still waiting. Stopping the
    // recorded program here, before the folder is removed, keeps it from running on into the next
    // test.
    void cleanup()
    {
        ModuleEjecutables::TerminarProgramaIniciado(ModuleEjecutables::kRegistroSincronizador, 500);
        m_db.reset();
    }

    void compactaConRespaldo()
    {
        const qint64 antes = QFileInfo(m_db->ruta()).size();
        bool exito = false;
        const QStringList mensajes = Compactar(true, &exito);
        QVERIFY(exito);
        QCOMPARE(mensajes, QStringList({"La compactación de la Base de Datos ha finalizado con exito, el sistema "
                                        "se cerrara",
                                        "Proceso finalizado con exito"}));
        // The size has to drop while the 20 rows remain: the space came from the deleted rows and
        // not from lost data.
        QVERIFY(QFileInfo(m_db->ruta()).size() < antes);
        QCOMPARE(Filas(m_db->ruta()), 20);
        const QStringList respaldos = Respaldos(m_db->carpeta());
        QCOMPARE(respaldos.size(), 1);
        QCOMPARE(Filas(m_db->carpeta() + QLatin1Char('/') + respaldos.first()), 20);
        // No temporary file may stay beside the finished backup.
        QVERIFY(!QFile::exists(m_db->carpeta() + QLatin1Char('/') + respaldos.first() + QStringLiteral(".tmp")));
        // A second compaction of the same hour replaces that hour's backup.
        QVERIFY(Compactar(true, &exito).contains(QStringLiteral("Proceso finalizado con exito")));
        QVERIFY(Respaldos(m_db->carpeta()).size() <= 2);  // 2 only across the turn of an hour
    }

    // A file that is not this program's database is neither backed up nor compacted.
    void otroArchivoQuedaIntacto()
    {
        const QString ajeno = m_db->carpeta() + QStringLiteral("/ajeno.db");
        {
            auto c = ado::Connection::open(ajeno);
            // The deleted 50,000-byte blob leaves free space, so a compaction would visibly change
            // this file. The DELETE journal mode keeps all content in the one file, which makes
            // the byte comparison below complete.
            c->executeScript(
                QStringLiteral("CREATE TABLE clientes (id INTEGER, dato BLOB);"
                               "INSERT INTO clientes VALUES (1, zeroblob(50000));"
                               "DELETE FROM clientes; PRAGMA journal_mode = DELETE;"));
            c->close();
        }
        QFile f(ajeno);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        // The dialog works on the file this global names, so redirecting it is all that is needed
        // to offer it a foreign database.
        gRutaBaseDatos = ajeno;
        // Starts at the opposite of the expected result, so the check can pass only if the
        // dialog's own value was copied over it.
        bool exito = true;
        const QStringList mensajes = Compactar(true, &exito);
        QVERIFY(!exito);
        QVERIFY(mensajes.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("no es una base de datos de TebrinPOS")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == antes);
        QVERIFY(Respaldos(m_db->carpeta()).isEmpty());
    }

    void textosDelDialogo()
    {
        dlgCompactarBd* d = dlgCompactarBd::instance();
        d->tipo = true;
        d->show();
        QVERIFY(d->lblText->text().startsWith(QStringLiteral("El tamaño de la base de datos a excedido el limite")));
        QCOMPARE(d->windowTitle(), QStringLiteral("Compactar Base de Datos"));
        d->hide();
        // The text is chosen when the dialog is shown, so it is hidden before the mode changes and
        // shown again after.
        d->tipo = false;
        d->show();
        QCOMPARE(d->lblText->text(), QStringLiteral("La base de datos no esta consistente, haga clic en 'Aceptar' "
                                                    "para reparar la base de datos"));
        d->hide();
        // The name is year, month, day and hour in the database's own folder: 5 March 2024 at
        // 09:41 gives 2024030509. Minutes are dropped, which is why two runs within one hour share
        // a backup file.
        QCOMPARE(dlgCompactarBd::RutaRespaldo(QStringLiteral("/datos/Tebrin.db"),
                                              QDateTime(QDate(2024, 3, 5), QTime(9, 41))),
                 QStringLiteral("/datos/2024030509.db"));
        // Neither the database's name nor a missing extension matters; only its folder is carried
        // over.
        QCOMPARE(dlgCompactarBd::RutaRespaldo(QStringLiteral("/datos/base"), QDateTime(QDate(2024, 12, 31), QTime(23, 0))),
                 QStringLiteral("/datos/2024123123.db"));
    }

    void repara()
    {
        bool exito = false;
        const QStringList mensajes = Compactar(false, &exito);
        QVERIFY(exito);
        QCOMPARE(mensajes.first(),
                 QStringLiteral("La reparación de la Base de Datos ha finalizado con exito, el sistema se cerrara"));
        QCOMPARE(Filas(m_db->ruta()), 20);
        const QStringList respaldos = Respaldos(m_db->carpeta());
        QCOMPARE(respaldos.size(), 1);
        // The backup holds the same data as the database: readable by the owner alone.
        const QFileDevice::Permissions modo = QFile::permissions(m_db->carpeta() + QLatin1Char('/') + respaldos.first());
        QVERIFY(modo.testFlag(QFileDevice::ReadOwner) && modo.testFlag(QFileDevice::WriteOwner));
        // Only the group and other bits are tested. Qt also reports separate flags for the current
        // user, so comparing the complete permission value with the owner flags would fail.
        const QFileDevice::Permissions ajenos = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(int(modo & ajenos), 0);
    }

    // A step that fails is reported as a failure and the database file stays as it was.
    void unFalloNoSeReportaComoExito()
    {
        const QString ruta = m_db->carpeta() + QStringLiteral("/Danada.db");
        QFile danada(ruta);
        QVERIFY(danada.open(QIODevice::WriteOnly));
        // Two pages' worth of "x" lack the header SQLite expects, so the file exists and can be
        // read but is not a database.
        const QByteArray basura(8192, 'x');
        danada.write(basura);
        danada.close();
        gRutaBaseDatos = ruta;
        bool exito = true;
        const QStringList mensajes = Compactar(true, &exito);
        QVERIFY(!exito);
        // A single message shows that the error was not followed by the closing success text.
        QCOMPARE(mensajes.size(), 1);
        QVERIFY(mensajes.first().startsWith(QStringLiteral("Error ")));
        QVERIFY(mensajes.first().contains(QStringLiteral("in procedure CompactarBase of Formulario dlgCompactarBd")));
        QVERIFY(danada.open(QIODevice::ReadOnly));
        QCOMPARE(danada.readAll(), basura);

        // A missing database is reported and not created.
        gRutaBaseDatos = m_db->carpeta() + QStringLiteral("/NoExiste.db");
        QVERIFY(!Compactar(true, &exito).contains(QStringLiteral("Proceso finalizado con exito")));
        QVERIFY(!exito);
        // SQLite by default creates a missing file when it is opened, so an unguarded open would
        // leave an empty database here.
        QVERIFY(!QFile::exists(gRutaBaseDatos));
    }

    // The synchroniser is stopped only when this program started it.
    void detieneSoloElSincronizadorPropio()
    {
        const QString programa = CrearProgramaEspera(m_db->carpeta(), QStringLiteral("SincronizadorTebrin"));
        QProcess ajeno;
        ajeno.start(programa, {});
        QVERIFY(ajeno.waitForStarted());
        // The lower-case name finds the process too, so the lookup ignores case. The wait is
        // needed because the script takes a moment to appear under its own name.
        QVERIFY(Esperar([] { return ModuleEjecutables::ProcesoEnEjecucion(QStringLiteral("sincronizadortebrin")); }));
        bool exito = false;
        Compactar(true, &exito);
        QVERIFY(exito);
        QCOMPARE(ajeno.state(), QProcess::Running);  // not ours: left alone
        ajeno.kill();
        ajeno.waitForFinished();

        // The same script again, but now started through ModuleEjecutables, which records its
        // process id. That record is the only difference from the first half of the test, where
        // the program survived.
        QVERIFY(ModuleEjecutables::IniciarPrograma(programa, ModuleEjecutables::kRegistroSincronizador));
        const qint64 pid = ModuleEjecutables::ProgramaIniciado(ModuleEjecutables::kRegistroSincronizador);
        QVERIFY(pid > 0);
        // Without waiting for the process to carry its name first, the later check that it is gone
        // could pass before it had ever been seen.
        QVERIFY(Esperar([&] { return ModuleEjecutables::ProcesoEs(pid, QStringLiteral("SincronizadorTebrin")); }));
        Compactar(true, &exito);
        QVERIFY(exito);
        QVERIFY(Esperar([&] { return !ModuleEjecutables::ProcesoEs(pid, QStringLiteral("SincronizadorTebrin")); }));
        // The record is cleared along with the process, so an old id can't later be taken for a
        // running program.
        QCOMPARE(ModuleEjecutables::ProgramaIniciado(ModuleEjecutables::kRegistroSincronizador), 0);
    }

    // Verificar() returns how many programs it started, so each step changes one global and reads
    // the effect from the count.
    void programasDeLaEstacionMaestra()
    {
        const QString carpeta = m_db->carpeta();
        const QString sincronizador = CrearProgramaEspera(carpeta, QStringLiteral("SincroPrueba"));
        gNombreSincronizador = QStringLiteral("SincroPrueba");
        gDireccionWamp.clear();

        gTipoTerminal = QStringLiteral("CAJA");
        // The script exists and is executable, yet nothing starts, because the terminal type is
        // not "MAESTRO".
        QCOMPARE(ProgramasEstacion::Verificar(), 0);
        gTipoTerminal = QStringLiteral("MAESTRO");
        QCOMPARE(ProgramasEstacion::Verificar(), 1);
        const qint64 pid = ModuleEjecutables::ProgramaIniciado(ModuleEjecutables::kRegistroSincronizador);
        QVERIFY(Esperar([&] { return ModuleEjecutables::ProcesoEnEjecucion(QStringLiteral("SincroPrueba")); }));
        QCOMPARE(ProgramasEstacion::Verificar(), 0);  // already running
        // The second check must keep the recorded id; a changed one would mean the program had
        // been started twice.
        QCOMPARE(ModuleEjecutables::ProgramaIniciado(ModuleEjecutables::kRegistroSincronizador), pid);
        // Stopped before the refusals below, so that their zeros can't be explained by a
        // synchroniser that is already running.
        QVERIFY(ModuleEjecutables::TerminarProgramaIniciado(ModuleEjecutables::kRegistroSincronizador));

        // Only a plain name of the data folder, only an executable file.
        gNombreSincronizador = QStringLiteral("../SincroPrueba");
        QVERIFY(ProgramasEstacion::RutaSincronizador().isEmpty());
        QCOMPARE(ProgramasEstacion::Verificar(), 0);
        gNombreSincronizador = QStringLiteral("NoEjecutable");
        // Created without execute permission, unlike the scripts from CrearProgramaEspera(). Its
        // content is a valid script, so permission is what makes the difference.
        QFile texto(carpeta + QStringLiteral("/NoEjecutable"));
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("#!/bin/sh\nsleep 5\n");
        texto.close();
        QCOMPARE(ProgramasEstacion::Verificar(), 0);
        // Folders normally carry execute permission on Unix, so that bit alone must not be enough
        // to accept a path.
        QVERIFY(!ModuleEjecutables::IniciarPrograma(carpeta));  // a folder

        // The local web server: an absolute path to an executable file, started as it is.
        gNombreSincronizador = QStringLiteral("NoExiste");
        const QString servidor = CrearProgramaEspera(carpeta, QStringLiteral("ServidorWeb"));
        // The entire text is taken as one path. No file has that name and no shell splits it at
        // the semicolon, so nothing starts.
        gDireccionWamp = servidor + QStringLiteral("; touch /tmp/x");
        QCOMPARE(ProgramasEstacion::Verificar(), 0);
        gDireccionWamp = QStringLiteral("ServidorWeb");  // relative
        QCOMPARE(ProgramasEstacion::Verificar(), 0);
        gDireccionWamp = servidor;
        QCOMPARE(ProgramasEstacion::Verificar(), 1);
        QVERIFY(Esperar([] { return ModuleEjecutables::ProcesoEnEjecucion(QStringLiteral("servidorweb")); }));
        QCOMPARE(ProgramasEstacion::Verificar(), 0);
        QVERIFY(ModuleEjecutables::TerminarProgramaIniciado(ModuleEjecutables::kRegistroServidorLocal));
        gDireccionWamp.clear();
        gTipoTerminal.clear();
        Q_UNUSED(sincronizador);
    }

    // Each data folder keeps its own synchroniser: a program of the same name run from
    // another file does not count; one that replaced itself by another command, or the
    // folder's own file started by hand, is not started again.
    void sincronizadorPorCarpeta()
    {
        gTipoTerminal = QStringLiteral("MAESTRO");
        gDireccionWamp.clear();
        QTemporaryDir ajena;
        QProcess extrano;
        extrano.start(CrearProgramaEspera(ajena.path(), QStringLiteral("SincronizadorTebrin")), {});
        QVERIFY(extrano.waitForStarted());
        // Makes sure the stranger is visible under the synchroniser's name before the first check;
        // otherwise that check would not prove that a shared name is ignored.
        QVERIFY(Esperar([] { return ModuleEjecutables::ProcesoEnEjecucion(QStringLiteral("SincronizadorTebrin")); }));

        QTemporaryDir otra;
        // With the last argument true the script replaces itself by sleep, so the name no longer
        // identifies it and only the record of its start can.
        const QString propio = CrearProgramaEspera(m_db->carpeta(), QStringLiteral("SincronizadorTebrin"), 60, true);
        CrearProgramaEspera(otra.path(), QStringLiteral("SincronizadorTebrin"), 60, true);
        QCOMPARE(ProgramasEstacion::Verificar(), 1);
        const qint64 primero = ModuleEjecutables::ProgramaIniciado(ModuleEjecutables::kRegistroSincronizador);
        // Switching the application folder stands for a second installation. Its synchroniser must
        // start although the first one is still running.
        Utilidades::EstablecerRutaAplicacion(otra.path());
        QCOMPARE(ProgramasEstacion::Verificar(), 1);
        const qint64 segundo = ModuleEjecutables::ProgramaIniciado(ModuleEjecutables::kRegistroSincronizador);
        QVERIFY(primero > 0 && segundo > 0 && primero != segundo);
        // Both now run as "sleep": every later check (the timer's, every 5 s) starts nothing.
        QVERIFY(Esperar([&] { return ModuleEjecutables::ProcesoEs(segundo, QStringLiteral("sleep")); }));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ProgramasEstacion::Verificar(), 0);
        // Stops the program recorded for the current folder, the second one. The first is checked
        // afterwards and must still be alive.
        QVERIFY(ModuleEjecutables::TerminarProgramaIniciado(ModuleEjecutables::kRegistroSincronizador));
        // Back to the first folder, whose record must still hold its process. cleanup() also
        // depends on this, since it stops the program recorded for the folder in use.
        Utilidades::EstablecerRutaAplicacion(m_db->carpeta());
        QVERIFY(Esperar([&] { return ModuleEjecutables::ProcesoEs(primero, QStringLiteral("sleep")); }));
        QCOMPARE(ProgramasEstacion::Verificar(), 0);
        QVERIFY(ModuleEjecutables::TerminarProgramaIniciado(ModuleEjecutables::kRegistroSincronizador));

        // The folder's program started by someone else runs from the same file.
        const QString aMano = CrearProgramaEspera(m_db->carpeta(), QStringLiteral("SincronizadorTebrin"));
        QProcess manual;
        manual.start(aMano, {});
        QVERIFY(manual.waitForStarted());
        // No start is recorded any more, so the program can be found only through the file it runs
        // from.
        QVERIFY(ModuleEjecutables::ProgramaEnEjecucion(aMano, ModuleEjecutables::kRegistroSincronizador));
        QCOMPARE(ProgramasEstacion::Verificar(), 0);
        manual.kill();
        manual.waitForFinished();
        // With the manual copy gone the folder has no synchroniser, so one is started even though
        // the stranger still runs under the same name. cleanup() stops this last one.
        QCOMPARE(ProgramasEstacion::Verificar(), 1);
        QCOMPARE(extrano.state(), QProcess::Running);
        extrano.kill();
        extrano.waitForFinished();
        gTipoTerminal.clear();
        Q_UNUSED(propio);
    }
};

TEBRIN_TEST(TestCompactacion)
#include "tst_Compactacion.moc"
