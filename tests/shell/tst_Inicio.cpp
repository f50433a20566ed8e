// Start-up: the station file, the size test, the caption, one copy per data folder, the
// whole start on a fresh data folder (with and without the demo), compaction first for an
// oversized database, and a terminal station.
#include "CajasModales.h"
#include "MensajesPrueba.h"
#include "Programas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/xcKeypadMax.h"
#include "platform/ui/CajaTexto.h"
#include "foundation/ModuleEjecutables.h"
#include "foundation/Utilidades.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Registro.h"
#include "foundation/Variables.h"
#include "foundation/dlgCompactarBd.h"
#include "platform/ado/Connection.h"
#include "data/session/ClavesUsuario.h"
#include "data/session/Dao_Pw.h"
#include "data/session/Sesion.h"
#include "shell/DespachoOpciones.h"
#include "shell/Demostracion.h"
#include "shell/Frmmesero.h"
#include "shell/InicioBaseDatos.h"
#include "shell/MDIForm1.h"

#include <QLockFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

void EscribirAcceso(const QString& carpeta, const QByteArray& contenido)
{
    QFile f(carpeta + QStringLiteral("/acceso"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

int Modo(const QString& ruta)
{
    struct stat info {};
    return ::stat(QFile::encodeName(ruta).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// A database of a few pages whose table pages are then overwritten with garbage.
void CrearBaseDanada(const QString& ruta)
{
    {
        auto c = ado::Connection::open(ruta);
        EsquemaBD::Preparar(*c);  // one of ours, so that it is taken for damaged, not foreign
        c->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        c->execute(QStringLiteral("CREATE TABLE Relleno (id INTEGER PRIMARY KEY, dato TEXT)"));
        for (int i = 0; i < 200; ++i)
            c->execute(QStringLiteral("INSERT INTO Relleno (dato) VALUES (?)"), {QString(300, QLatin1Char('x'))});
        c->close();
    }
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.size() > 8 * 4096);
    f.seek(3 * 4096);
    f.write(QByteArray(4 * 4096, '\x5a'));
}

// A folder that takes no new files while it lives: mode 0555, or, for root (who writes
// whatever the mode), the file system's immutable flag. `activo` is false when neither
// could be set.
struct CarpetaCerrada {
    QString ruta;
    bool inmutable = false;
    bool activo = false;
    explicit CarpetaCerrada(const QString& carpeta) : ruta(carpeta)
    {
        if (::geteuid() != 0) {
            activo = QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            return;
        }
        inmutable = banderaInmutable(true);
        activo = inmutable;
    }
    ~CarpetaCerrada()
    {
        if (inmutable)
            banderaInmutable(false);
        else if (activo)
            QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool banderaInmutable(bool poner)
    {
        const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int banderas = 0;
        bool hecho = ::ioctl(fd, FS_IOC_GETFLAGS, &banderas) == 0;
        if (hecho) {
            banderas = poner ? (banderas | FS_IMMUTABLE_FL) : (banderas & ~FS_IMMUTABLE_FL);
            hecho = ::ioctl(fd, FS_IOC_SETFLAGS, &banderas) == 0;
        }
        ::close(fd);
        return hecho;
    }
};

qint64 Valor(const QString& sql)
{
    Recordset rs = gConexion->connection().query(sql);
    return rs.Eof() ? -1 : rs.Fields(0).Value().toLongLong();
}

}  // namespace

class TestInicio : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_carpeta;
    std::unique_ptr<CajasModales> m_cajas;

    QString carpeta() const { return m_carpeta->path(); }

    bool Arrancar(bool demo = false)
    {
        MDIForm1::Opciones o;
        o.demo = demo;
        const bool ok = MDIForm1::instance()->Form_Load(o);
        QTest::qWait(450);  // the start-up loader's timer runs once
        return ok;
    }

    void teclear(const QString& digitos)
    {
        Frmmesero* f = Frmmesero::instance();
        for (const QChar c : digitos)
            QTest::mouseClick(f->xcKeypad->cmdNum[c.digitValue()], Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_carpeta = std::make_unique<QTemporaryDir>();
        Utilidades::EstablecerRutaAplicacion(m_carpeta->path());
        gNombreEstablecimiento.clear();
        gTipoTerminal.clear();
        DespachoOpciones::Limpiar();
        Utilidades::EstablecerManejadorMensaje([](const QString&, int, const QString&) {});
        m_cajas = std::make_unique<CajasModales>();
    }

    void cleanup()
    {
        ModuleEjecutables::TerminarProgramaIniciado(ModuleEjecutables::kRegistroSincronizador, 500);
        Frmmesero::instance()->CerrarSesion();
        MDIForm1::instance()->hide();
        m_cajas.reset();
        if (gConexion)
            gConexion->Cerrar();
        gConexion.reset();
        gTipoTerminal.clear();
        MDIForm1::LimiteCompactacionMB = 600;
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        DespachoOpciones::Limpiar();
        m_carpeta.reset();
    }

    void archivoDeEstacion_data()
    {
        QTest::addColumn<QByteArray>("contenido");  // "-" for no file
        QTest::addColumn<QString>("base");          // relative to the data folder
        QTest::addColumn<QString>("rol");
        QTest::newRow("sin archivo") << QByteArray("-") << "Tebrin.db" << QString();
        QTest::newRow("vacio") << QByteArray() << "Tebrin.db" << QString();
        QTest::newRow("maestro") << QByteArray("@/Central.db\nCAJA-PRINC-01 maestro \n") << "Central.db"
                                 << "MAESTRO";
        QTest::newRow("fin de linea windows") << QByteArray("@/Central.db\r\nEstacion 01  TERMINAL\r\n")
                                              << "Central.db" << "TERMINAL";
        QTest::newRow("etiqueta de 13") << QByteArray("@/Central.db\nCAJA-PRINC-01\n") << "Central.db" << QString();
        QTest::newRow("linea 2 vacia") << QByteArray("@/Central.db\n\n") << "Central.db" << QString();
        QTest::newRow("solo linea 1") << QByteArray("@/Central.db") << "Central.db" << QString();
        QTest::newRow("linea 1 vacia") << QByteArray("\nCAJA-PRINC-01 MAESTRO\n") << "Tebrin.db" << QString();
        QTest::newRow("ruta relativa") << QByteArray("datos/Central.db\nCAJA-PRINC-01 SOPORTE\n")
                                       << "datos/Central.db" << "SOPORTE";
    }
    void archivoDeEstacion()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, base);
        QFETCH(QString, rol);
        if (contenido != "-")
            EscribirAcceso(carpeta(), QByteArray(contenido).replace('@', carpeta().toUtf8()));
        const MDIForm1::Estacion e = MDIForm1::LeerAcceso(carpeta());
        const QString ruta = carpeta() + QLatin1Char('/') + base;
        QCOMPARE(e.rutaBaseDatos, ruta);
        QCOMPARE(e.archivoBaseDatos, QFileInfo(ruta).fileName());
        QCOMPARE(e.tipoTerminal, rol);
        QVERIFY(ruta.startsWith(e.carpetaBaseDatos));
    }

    // A station file that exists but cannot be read stops the start: no new database,
    // no connection, one Spanish message naming it. (Root reads a file of mode 000, so
    // there only a folder of that name cannot be read.)
    void estacionIlegible_data()
    {
        QTest::addColumn<bool>("carpeta");
        QTest::newRow("carpeta") << true;
        QTest::newRow("modo 000") << false;
    }
    void estacionIlegible()
    {
        QFETCH(bool, carpeta);
        const QString acceso = this->carpeta() + QStringLiteral("/acceso");
        const QString central = this->carpeta() + QStringLiteral("/Central.db");
        if (carpeta) {
            QVERIFY(QDir().mkdir(acceso));
        } else {
            QFile(central).open(QIODevice::WriteOnly);
            EscribirAcceso(this->carpeta(), (central + QStringLiteral("\nCAJA-PRINC-01 MAESTRO\n")).toUtf8());
            QVERIFY(QFile::setPermissions(acceso, {}));
        }
        const bool legible = !carpeta && ::geteuid() == 0;
        QCOMPARE(MDIForm1::LeerAcceso(this->carpeta()).error.isEmpty(), legible);
        QCOMPARE(Arrancar(), legible);
        QVERIFY(!QFile::exists(this->carpeta() + QStringLiteral("/Tebrin.db")));
        if (legible) {
            QCOMPARE(gRutaBaseDatos, central);
            QCOMPARE(gTipoTerminal, QStringLiteral("MAESTRO"));
        } else {
            QVERIFY(!gConexion);
            QCOMPARE(m_cajas->textos.size(), 1);
            QVERIFY(m_cajas->textos.first().startsWith(
                QStringLiteral("No se pudo leer el archivo de estación %1: ").arg(acceso)));
        }
    }

    // A database named by the station file that is a folder, or a file that is no
    // database at all: a Spanish message with the reason, the engine's text at most once.
    void baseQueNoAbre()
    {
        const QString base = carpeta() + QStringLiteral("/Central.db");
        QVERIFY(QDir().mkdir(base));
        EscribirAcceso(carpeta(), (base + QStringLiteral("\nCAJA-PRINC-01 MAESTRO\n")).toUtf8());
        QVERIFY(!Arrancar());
        QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("No se pudo abrir la base de datos %1.\n\nDetalle: es "
                                                             "una carpeta, no un archivo")
                                                  .arg(base)});
        QVERIFY(!gConexion);
        QVERIFY(!QFile::exists(carpeta() + QStringLiteral("/Tebrin.db")));
    }

    // A database server the station cannot reach: its URI is shown and logged without the
    // password, in each form the station file may give it (percent-encoded, as a query
    // parameter, one the engine cannot decode and quotes back, one with "/" or "@" as they
    // are, which the engine reads as pieces of the address and quotes one by one). An address
    // written wrongly is said as such first, never as a server that does not answer.
    void servidorQueNoAbreSinClave_data()
    {
        QTest::addColumn<QString>("uri");  // "{carpeta}" stands for the data folder
        QTest::addColumn<QStringList>("secretos");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("comienzo");  // of the message: "{visible}" and "{carpeta}" replaced
        const QString noAbre = QStringLiteral("No se pudo abrir la base de datos {visible}.\n\nDetalle: No se pudo "
                                              "conectar con el servidor de base de datos {visible}: el servidor no "
                                              "responde");
        const QString malEscrita =
            QStringLiteral("La dirección de la base de datos {visible} que indica el archivo de estación "
                           "{carpeta}/acceso está mal escrita: la contraseña tiene \"/\" o \"@\" tal como son; "
                           "escríbalos como %2F y %40. Corríjala en ese archivo y vuelva a abrir el programa.");
        QTest::newRow("usuario y clave") << "postgresql://tebrin:LA-CLAVE@/tebrin?host={carpeta}/no_hay"
                                         << QStringList{"LA-CLAVE"}
                                         << "postgresql://tebrin@/tebrin?host={carpeta}/no_hay" << noAbre;
        QTest::newRow("clave codificada") << "postgresql://tebrin:LA%2DCLAVE%3A%3F@/tebrin?host={carpeta}/no_hay"
                                          << QStringList{"LA%2DCLAVE", "LA-CLAVE"}
                                          << "postgresql://tebrin@/tebrin?host={carpeta}/no_hay" << noAbre;
        QTest::newRow("clave que no se decodifica") << "postgresql://tebrin:LA%ZZCLAVE@/tebrin?host={carpeta}/no_hay"
                                                    << QStringList{"ZZCLAVE"}
                                                    << "postgresql://tebrin@/tebrin?host={carpeta}/no_hay" << noAbre;
        QTest::newRow("parametro password") << "postgres:///tebrin?host={carpeta}/no_hay&user=tebrin&password=LA-CLAVE"
                                            << QStringList{"LA-CLAVE"}
                                            << "postgres:///tebrin?host={carpeta}/no_hay&user=tebrin&password=***"
                                            << noAbre;
        QTest::newRow("clave con barra") << "postgresql://tebrin:CLAVEUNO/CLAVEDOS@/tebrin?host={carpeta}/no_hay"
                                         << QStringList{"CLAVEUNO", "CLAVEDOS"}
                                         << "postgresql://tebrin@/tebrin?host={carpeta}/no_hay" << malEscrita;
        QTest::newRow("clave con arroba") << "postgresql://tebrin:CLAVEUNO@CLAVEDOS@/tebrin?host={carpeta}/no_hay"
                                          << QStringList{"CLAVEUNO", "CLAVEDOS"}
                                          << "postgresql://tebrin@/tebrin?host={carpeta}/no_hay" << malEscrita;
        // The stop is the password's last character, not the sentence's.
        QTest::newRow("parametro que acaba en punto")
            << "postgres:///tebrin?host={carpeta}/no_hay&user=tebrin&password=CLAVEUNO."
            << QStringList{"CLAVEUNO"} << "postgres:///tebrin?host={carpeta}/no_hay&user=tebrin&password=***"
            << noAbre;
    }
    void servidorQueNoAbreSinClave()
    {
        QFETCH(QString, uri);
        QFETCH(QStringList, secretos);
        QFETCH(QString, visible);
        QFETCH(QString, comienzo);
        uri.replace(QStringLiteral("{carpeta}"), carpeta());
        visible.replace(QStringLiteral("{carpeta}"), carpeta());
        comienzo.replace(QStringLiteral("{visible}"), visible).replace(QStringLiteral("{carpeta}"), carpeta());
        QVERIFY(Registro::Iniciar(carpeta()));
        const auto detener = qScopeGuard([] { Registro::Detener(); });
        EscribirAcceso(carpeta(), (uri + QStringLiteral("\nCAJA-PRINC-01 MAESTRO\n")).toUtf8());
        QVERIFY(!Arrancar());
        QVERIFY(!gConexion);
        QCOMPARE(m_cajas->textos.size(), 1);
        const QString texto = m_cajas->textos.first();
        QVERIFY2(texto.startsWith(comienzo), qPrintable(texto));
        QFile log(Registro::RutaArchivo());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString registrado = QString::fromUtf8(log.readAll());
        QVERIFY2(registrado.contains(comienzo.section(QLatin1Char('\n'), 0, 0)), qPrintable(registrado));
        for (const QString& secreto : secretos) {
            QVERIFY2(!texto.contains(secreto), qPrintable(texto));
            QVERIFY2(!registrado.contains(secreto), qPrintable(registrado));
        }
        // The user's name and the server stay, so the message still says where it failed.
        QVERIFY(registrado.contains(QStringLiteral("tebrin")));
        QVERIFY(registrado.contains(carpeta() + QStringLiteral("/no_hay")));
    }

    // Damaged pages are found before sign-in and the repair is offered; declined (the
    // dialog closed), the start ends with a Spanish message and the engine's text once.
    void baseDanadaSinReparar()
    {
        const QString base = carpeta() + QStringLiteral("/Tebrin.db");
        CrearBaseDanada(base);
        bool ofrecida = false;
        m_cajas->acciones.insert(QStringLiteral("dlgCompactarBd"), [&](QWidget* w) {
            auto* d = static_cast<dlgCompactarBd*>(w);
            ofrecida = !d->tipo && !gConexion;
            d->reject();
        });
        QVERIFY(!Arrancar());
        QVERIFY(ofrecida);
        QVERIFY(!gConexion);
        QCOMPARE(m_cajas->textos.size(), 1);
        const QString texto = m_cajas->textos.first();
        QVERIFY2(texto.startsWith(QStringLiteral("La base de datos %1 está dañada y no se pudo reparar.").arg(base)),
                 qPrintable(texto));
        QCOMPARE(texto.count(QStringLiteral("Detalle: ")), 1);
        QVERIFY(!texto.contains(QStringLiteral("No se pudo abrir")));
        QVERIFY(!Frmmesero::instance()->isVisible());
    }

    // A file that is no database: the repair is tried (its backup first), and when it
    // cannot mend the file the start ends with the message.
    void archivoQueNoEsBase()
    {
        const QString base = carpeta() + QStringLiteral("/Tebrin.db");
        {
            QFile f(base);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, '\x07'));
        }
        m_cajas->acciones.insert(QStringLiteral("dlgCompactarBd"), [](QWidget* w) {
            auto* d = static_cast<dlgCompactarBd*>(w);
            if (d->cmdAceptar->isEnabled())
                d->cmdAceptar->click();
        });
        QVERIFY(!Arrancar());
        QVERIFY(!gConexion);
        QVERIFY(!m_cajas->textos.isEmpty());
        const QString texto = m_cajas->textos.last();
        QVERIFY2(texto.startsWith(QStringLiteral("La base de datos %1 está dañada").arg(base)), qPrintable(texto));
        QVERIFY(texto.endsWith(QStringLiteral("Detalle: file is not a database")));
        // The backup of the hour was kept, byte for byte.
        QFile respaldo(dlgCompactarBd::RutaRespaldo(base, QDateTime::currentDateTime()));
        QVERIFY(respaldo.open(QIODevice::ReadOnly));
        QCOMPARE(respaldo.readAll(), QByteArray(8192, '\x07'));
        QCOMPARE(Modo(respaldo.fileName()), 0600);
    }

    // The check itself: a sound database, one that cannot be written, a damaged one.
    void revisionDeLaBase()
    {
        TestDb db;
        ado::Connection& conn = db.conn().connection();
        QCOMPARE(int(InicioBaseDatos::Revisar(conn).estado), int(InicioBaseDatos::Estado::Bien));
        conn.execute(QStringLiteral("PRAGMA query_only = 1"));
        const InicioBaseDatos::Revision soloLectura = InicioBaseDatos::Revisar(conn);
        QCOMPARE(int(soloLectura.estado), int(InicioBaseDatos::Estado::SoloLectura));
        QVERIFY(soloLectura.detalle.contains(QStringLiteral("readonly")));
        QCOMPARE(conn.transactionDepth(), 0);
        QVERIFY(InicioBaseDatos::MensajeSoloLectura(QStringLiteral("/x/Tebrin.db"), soloLectura.detalle)
                    .startsWith(QStringLiteral("La base de datos /x/Tebrin.db es de solo lectura")));

        // Another station holding the write lock does not make the file read-only.
        conn.execute(QStringLiteral("PRAGMA query_only = 0"));
        {
            auto otra = ado::Connection::open(db.ruta());
            otra->beginTransaction();
            conn.execute(QStringLiteral("PRAGMA busy_timeout = 50"));
            QCOMPARE(int(InicioBaseDatos::Revisar(conn).estado), int(InicioBaseDatos::Estado::Bien));
            otra->rollback();
            otra->close();
        }

        const QString danada = carpeta() + QStringLiteral("/Danada.db");
        CrearBaseDanada(danada);
        auto c = ado::Connection::open(danada);
        QCOMPARE(int(InicioBaseDatos::Revisar(*c).estado), int(InicioBaseDatos::Estado::Danada));
        c->close();
    }

    // A station file, or the database it names, that is a pipe or a device is refused
    // without being opened: opening a pipe would wait for a writer that never comes.
    // (Should start-up open it all the same, a writer comes after a few seconds, so that
    // the test fails instead of hanging.)
    void archivoQueNoEsComun_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("station file is a pipe") << 0;
        QTest::newRow("database is a pipe") << 1;
        QTest::newRow("database is a device") << 2;
    }
    void archivoQueNoEsComun()
    {
        QFETCH(int, caso);
        const QString acceso = carpeta() + QStringLiteral("/acceso");
        const QString tuberia = caso == 0 ? acceso : carpeta() + QStringLiteral("/Central.db");
        const QString base = caso == 2 ? QStringLiteral("/dev/null") : tuberia;
        if (caso != 2)
            QCOMPARE(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
        if (caso != 0)
            EscribirAcceso(carpeta(), (base + QStringLiteral("\nCAJA-PRINC-01 MAESTRO\n")).toUtf8());
        std::promise<void> listo;
        std::thread escritor([&tuberia, terminado = listo.get_future()] {
            if (terminado.wait_for(std::chrono::seconds(4)) == std::future_status::ready)
                return;
            do {
                const int fd = ::open(QFile::encodeName(tuberia).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            } while (terminado.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
        });
        const bool arranco = Arrancar();
        listo.set_value();
        escritor.join();
        QVERIFY(!arranco);
        QVERIFY(!gConexion);
        QCOMPARE(m_cajas->textos.size(), 1);
        const QString texto = m_cajas->textos.first();
        QVERIFY2(texto.contains(QStringLiteral("no es un archivo común")), qPrintable(texto));
        QVERIFY2(texto.startsWith(caso == 0 ? QStringLiteral("No se pudo leer el archivo de estación %1").arg(acceso)
                                            : QStringLiteral("No se pudo abrir la base de datos %1").arg(base)),
                 qPrintable(texto));
        QVERIFY(!QFile::exists(carpeta() + QStringLiteral("/Tebrin.db")));
    }

    // A database of ours whose folder cannot take new files (the engine keeps its journal
    // files there) is reported as such, not as another program's file.
    void carpetaDeLaBaseNoEscribible()
    {
        const QString cerrada = carpeta() + QStringLiteral("/compartida");
        QVERIFY(QDir().mkdir(cerrada));
        const QString base = cerrada + QStringLiteral("/Central.db");
        {
            auto c = ado::Connection::open(base);
            EsquemaBD::Preparar(*c);
            c->close();
        }
        EscribirAcceso(carpeta(), (base + QStringLiteral("\nCAJA-PRINC-01 MAESTRO\n")).toUtf8());
        CarpetaCerrada cierre(cerrada);
        if (!cierre.activo)
            QSKIP("the folder cannot be closed to writes on this file system");
        QVERIFY(!Arrancar());
        QVERIFY(!gConexion);
        QCOMPARE(m_cajas->textos.size(), 1);
        const QString texto = m_cajas->textos.first();
        QVERIFY2(texto.startsWith(
                     QStringLiteral("No se puede escribir en la carpeta de la base de datos %1 (%2): ").arg(cerrada, base)),
                 qPrintable(texto));
        QVERIFY(!texto.contains(QStringLiteral("no es una base de datos de TebrinPOS")));
    }

    // Only the folders start-up makes are the program's alone: a folder the user names
    // (a home folder) keeps its mode, and the log gets a warning when others may look in.
    void carpetaExistenteConservaSuModo()
    {
        const QString casa = carpeta() + QStringLiteral("/casa");
        QVERIFY(QDir().mkdir(casa));
        const auto modo755 = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                             QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                             QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(casa, modo755));
        QVERIFY(MDIForm1::PrepararCarpetaDatos(casa));
        QCOMPARE(Modo(casa), 0755);
        QVERIFY(MDIForm1::AvisoCarpetaDatos(casa).contains(casa));

        const QString nueva = casa + QStringLiteral("/tebrin/datos");
        QVERIFY(MDIForm1::PrepararCarpetaDatos(nueva));
        QCOMPARE(Modo(casa), 0755);
        QCOMPARE(Modo(casa + QStringLiteral("/tebrin")), 0700);
        QCOMPARE(Modo(nueva), 0700);
        QCOMPARE(MDIForm1::AvisoCarpetaDatos(nueva), QString());
    }

    // A data folder that cannot be written is not "another copy running".
    void carpetaNoEscribible()
    {
        const QString archivo = carpeta() + QStringLiteral("/no-es-carpeta");
        QFile(archivo).open(QIODevice::WriteOnly);
        Utilidades::EstablecerRutaAplicacion(archivo + QStringLiteral("/datos"));
        QVERIFY(!MDIForm1::Form_Initialize());
        QCOMPARE(m_cajas->textos,
                 QStringList{MDIForm1::MensajeCarpetaNoEscribible(archivo + QStringLiteral("/datos"), false)});
        QVERIFY(m_cajas->textos.first().startsWith(
            QStringLiteral("No se puede escribir en la carpeta de datos %1/datos: ").arg(archivo)));
    }

    // The data folder and the database are for the program's account only; the window
    // title is the program's own (no display name for the window manager to append).
    void soloParaElPrograma()
    {
        const QString nueva = carpeta() + QStringLiteral("/datos/estacion");
        QVERIFY(MDIForm1::PrepararCarpetaDatos(nueva));
        QCOMPARE(Modo(nueva), 0700);
        Utilidades::EstablecerRutaAplicacion(nueva);
        QVERIFY(Arrancar());
        QCOMPARE(Modo(nueva + QStringLiteral("/Tebrin.db")), 0600);
        QCOMPARE(Modo(nueva + QStringLiteral("/Tebrin.db-wal")), 0600);

        const QString nombre = QCoreApplication::applicationName();
        MDIForm1::IdentificarAplicacion();
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("TebrinPOS"));
        QCoreApplication::setApplicationName(QStringLiteral("otro"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("otro"));  // not fixed
        QCoreApplication::setApplicationName(nombre);
    }

    void limiteDeTamano()
    {
        QVERIFY(!MDIForm1::RequiereCompactacion(600'500'000));
        QVERIFY(MDIForm1::RequiereCompactacion(600'500'001));
        QVERIFY(!MDIForm1::RequiereCompactacion(599'000'000));
        QVERIFY(MDIForm1::RequiereCompactacion(601'499'999));
        QVERIFY(!MDIForm1::RequiereCompactacion(0));
    }

    void titulo()
    {
        gNombreEstablecimiento = QStringLiteral("Casa Nueva");
        gTipoTerminal = QStringLiteral("MAESTRO");
        QCOMPARE(MDIForm1::Titulo(), QStringLiteral("TebrinPOS / 1.0.340 - Casa Nueva (MAESTRO)"));
        // No role: the brackets stay, empty.
        gTipoTerminal.clear();
        QCOMPARE(MDIForm1::Titulo(), QStringLiteral("TebrinPOS / 1.0.340 - Casa Nueva ()"));
    }

    void unaCopiaPorCarpeta()
    {
        QLockFile otraCopia(carpeta() + QStringLiteral("/tebrinpos.lock"));
        QVERIFY(otraCopia.tryLock(0));
        QVERIFY(!MDIForm1::Form_Initialize());
        QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("La Aplicación ya esta en ejecución")});
        otraCopia.unlock();
        QVERIFY(MDIForm1::Form_Initialize());
        QVERIFY(!otraCopia.tryLock(0));  // now this copy holds the folder
        MDIForm1::LiberarInstancia();
        QVERIFY(otraCopia.tryLock(0));
    }

    // A fresh data folder: the default database with schema, seed and hashed keys; the
    // caption; the sign-in screen in the window; the administrator signs in by touch.
    void instalacionNueva()
    {
        QVERIFY(Arrancar());
        QVERIFY(QFile::exists(carpeta() + QStringLiteral("/Tebrin.db")));
        QCOMPARE(gRutaBaseDatos, carpeta() + QStringLiteral("/Tebrin.db"));
        QCOMPARE(MDIForm1::instance()->windowTitle(), QStringLiteral("TebrinPOS / 1.0.340 - Mi Restaurante ()"));
        QCOMPARE(MDIForm1::instance()->centralWidget(), Frmmesero::instance());
        QVERIFY(Frmmesero::instance()->isVisible());
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM PW WHERE pw NOT LIKE 'pbkdf2-sha256$%'")), 0);
        QVERIFY(!QApplication::windowIcon().isNull());
        QVERIFY(m_cajas->textos.isEmpty());
        teclear(QStringLiteral("1010472"));
        QCOMPARE(gUsuario.Nombre(), QStringLiteral("ADMINISTRADOR"));
    }

    void estacionMaestra()
    {
        const QString base = carpeta() + QStringLiteral("/Central.db");
        QFile(base).open(QIODevice::WriteOnly);  // an empty file is an empty database
        EscribirAcceso(carpeta(), (base + QStringLiteral("\nCAJA-PRINC-01 maestro \n")).toUtf8());
        CrearProgramaEspera(carpeta(), QStringLiteral("SincronizadorTebrin"));
        QVERIFY(Arrancar());
        QCOMPARE(gRutaBaseDatos, base);
        QCOMPARE(gTipoTerminal, QStringLiteral("MAESTRO"));
        QCOMPARE(MDIForm1::instance()->windowTitle(), QStringLiteral("TebrinPOS / 1.0.340 - Mi Restaurante (MAESTRO)"));
        QVERIFY(Valor(QStringLiteral("SELECT COUNT(*) FROM PW")) > 0);
        QVERIFY(!QFile::exists(carpeta() + QStringLiteral("/Tebrin.db")));
        // The synchroniser of the data folder was started.
        QVERIFY(ModuleEjecutables::ProgramaIniciado(ModuleEjecutables::kRegistroSincronizador) > 0);
        QVERIFY(ModuleEjecutables::ProgramaEnEjecucion(carpeta() + QStringLiteral("/SincronizadorTebrin"),
                                                        ModuleEjecutables::kRegistroSincronizador));
        QVERIFY(Frmmesero::instance()->trmProcesos->isActive());
        QCOMPARE(Frmmesero::instance()->trmProcesos->interval(), 5000);
    }

    // A database named by the station file must exist; a line 2 left empty still opens it.
    void baseNombradaPorLaEstacion()
    {
        const QString base = carpeta() + QStringLiteral("/Otra.db");
        EscribirAcceso(carpeta(), (base + QStringLiteral("\n")).toUtf8());
        QVERIFY(!Arrancar());
        QVERIFY(m_cajas->textos.size() == 1 && m_cajas->textos.first().startsWith("No se encontró la base de datos"));
        QVERIFY(!QFile::exists(base));
        QVERIFY(!gConexion);
        QFile(base).open(QIODevice::WriteOnly);
        QVERIFY(Arrancar());
        QCOMPARE(gRutaBaseDatos, base);
        QVERIFY(gTipoTerminal.isEmpty());
        QVERIFY(!QFile::exists(carpeta() + QStringLiteral("/Tebrin.db")));
    }

    // An oversized database goes through compaction first and keeps a dated backup.
    void compactacionAntesDeAbrir()
    {
        {
            TestDb previa;  // a database that already exists, with data
            previa.exec(QStringLiteral("CREATE TABLE Relleno (dato BLOB)"));
            for (int i = 0; i < 30; ++i)
                previa.exec(QStringLiteral("INSERT INTO Relleno VALUES (randomblob(50000))"));
            // The rows sit in the write-ahead log until a checkpoint moves them into the file.
            previa.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            QFile::copy(previa.ruta(), carpeta() + QStringLiteral("/Tebrin.db"));
        }
        Utilidades::EstablecerRutaAplicacion(carpeta());
        MDIForm1::LimiteCompactacionMB = 1;  // 1.5 MB is over a limit of 1 MB
        QVERIFY(MDIForm1::RequiereCompactacion(QFileInfo(carpeta() + QStringLiteral("/Tebrin.db")).size(), 1));
        bool mostrado = false;
        m_cajas->acciones.insert(QStringLiteral("dlgCompactarBd"), [&](QWidget* w) {
            auto* d = static_cast<dlgCompactarBd*>(w);
            mostrado = true;
            QVERIFY(!gConexion);  // before the connection opens
            if (d->cmdAceptar->isEnabled())
                d->cmdAceptar->click();
        });
        QVERIFY(Arrancar());
        QVERIFY(mostrado);
        QVERIFY(m_cajas->textos.contains(QStringLiteral("Proceso finalizado con exito")));
        int respaldos = 0;
        for (const QString& f : QDir(carpeta()).entryList({QStringLiteral("??????????.db")}, QDir::Files))
            if (f.left(10).toLongLong() > 0)
                ++respaldos;
        QCOMPARE(respaldos, 1);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM Relleno")), 30);
    }

    void demostracion()
    {
        QVERIFY(Arrancar(true));
        QCOMPARE(gNombreEstablecimiento, QStringLiteral("La Terraza"));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM PW WHERE pw NOT LIKE 'pbkdf2-sha256$%'")), 0);
        Dao_Pw usuarios;
        QCOMPARE(usuarios.getUsuarioClave(QStringLiteral("1022580")).Nombre(), QStringLiteral("CAMILA ROJAS"));
        QCOMPARE(usuarios.getUsuarioClave(QStringLiteral("1031357")).Nombre(), QStringLiteral("ANDRES GOMEZ"));
        // A database with staff of its own gets no demo.
        bool omitida = false;
        QVERIFY(Demostracion::Cargar(&omitida).isEmpty());
        QVERIFY(omitida);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM PW WHERE IdEmpleado = 102")), 1);
    }

    void codigosDeLaDemostracion()
    {
        TestDb db;
        const QList<Demostracion::CodigoIngreso> codigos = Demostracion::Cargar();
        QStringList textos;
        for (const auto& c : codigos)
            textos << c.nombre + QLatin1Char(' ') + c.labor + QLatin1Char(' ') + c.codigo;
        QCOMPARE(textos, QStringList({"ADMINISTRADOR ADMINISTRADOR 1010472", "CAMILA ROJAS MESERO 1022580",
                                      "ANDRES GOMEZ CAJERO 1031357", "MARTA DIAZ BODEGA 1044680"}));
        const QString texto = Demostracion::TextoCodigos(codigos);
        QVERIFY(texto.contains(QStringLiteral("CAMILA ROJAS (MESERO): 1022580")));
    }

    // On a terminal a user goes straight to the order screen and the main window steps aside.
    void estacionTerminal()
    {
        const QString base = carpeta() + QStringLiteral("/Central.db");
        QFile(base).open(QIODevice::WriteOnly);
        EscribirAcceso(carpeta(), (base + QStringLiteral("\nTERMINAL-0001 TERMINAL\n")).toUtf8());
        int pedidos = 0;
        DespachoOpciones::Registrar(DespachoOpciones::kPedidoTerminal, [&] { ++pedidos; });
        QVERIFY(Arrancar());
        QVERIFY(MDIForm1::instance()->isVisible());
        teclear(QStringLiteral("1010472"));
        QCOMPARE(pedidos, 1);
        QVERIFY(!MDIForm1::instance()->isVisible());
        // The order screen, closing: shows the sign-in screen again and ends the session.
        MDIForm1::instance()->show();
        Frmmesero::instance()->CerrarSesion();
        QVERIFY(Frmmesero::instance()->isVisible());
        QVERIFY(Frmmesero::instance()->Txtpw->text().isEmpty());
    }
};

TEBRIN_TEST(TestInicio)
#include "tst_Inicio.moc"
