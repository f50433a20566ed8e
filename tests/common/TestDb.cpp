#include "TestDb.h"

#include "foundation/EsquemaBD.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QThread>
#include <QUrl>
#include <QtTest>
#include <libpq-fe.h>
#include <unistd.h>

namespace {

// The business date in the control rows of the open database.
void FechaControl(const QDate& fecha)
{
    for (const char* tabla : {"COMANDAS", "COMANCYG"})
        gConexion->connection().execute(
            QStringLiteral("UPDATE %1 SET Fecha = ? WHERE NombreProducto = 'Registro de Control'")
                .arg(QLatin1String(tabla)),
            {fecha});
}

// ---- the private server of the tests

QString UriServidor(const QString& base)
{
    return QStringLiteral("postgresql:///%1?host=%2&user=postgres").arg(base, qEnvironmentVariable("TEBRIN_PRUEBAS_PG"));
}

// The database a URI of UriServidor names.
QString BaseDeUri(const QString& uri)
{
    const QString base = QUrl(uri).path().mid(1);
    if (base.isEmpty() || base.contains(QLatin1Char('"')))
        qFatal("servidor de pruebas: no es una base de datos del servidor: %s", qPrintable(uri));
    return base;
}

// A connection to the server's maintenance database; fails the run when none.
PGconn* Mantenimiento()
{
    const QByteArray uri = UriServidor(QStringLiteral("postgres")).toUtf8();
    PGconn* c = PQconnectdb(uri.constData());
    if (PQstatus(c) != CONNECTION_OK)
        qFatal("servidor de pruebas: %s", PQerrorMessage(c));
    return c;
}

// The test server's version (PQserverVersion's form, 150000 for 15.0), asked once.
int VersionServidor()
{
    static const int version = [] {
        PGconn* c = Mantenimiento();
        const int v = PQserverVersion(c);
        PQfinish(c);
        return v;
    }();
    return version;
}

// Creates `base` as a copy of `plantilla`. From version 15 on the server copies the files
// whole when told so, about twice as fast as its default block by block through its log,
// which only pays where the log must be kept (the test server keeps none: no fsync).
QString CrearDesde(const QString& base, const QString& plantilla)
{
    return QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3")
        .arg(base, plantilla, VersionServidor() >= 150000 ? QStringLiteral(" STRATEGY FILE_COPY") : QString());
}

// One administrative statement on the server's maintenance database; fails the run on error.
void Administrar(const QStringList& sentencias)
{
    PGconn* c = Mantenimiento();
    PQclear(PQexec(c, "SET client_min_messages = warning"));
    for (const QString& s : sentencias) {
        PGresult* r = PQexec(c, s.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        const QByteArray error = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok) {
            PQfinish(c);
            qFatal("servidor de pruebas: %s: %s", qPrintable(s), error.constData());
        }
    }
    PQfinish(c);
}

// The template database with schema and seed, named by what builds it: built by the first
// test process that needs it, under a lock that the others wait for.
QString Plantilla()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* carpeta : {":/db/schema", ":/db/seed"}) {
        QStringList archivos;
        for (QDirIterator it{QString::fromLatin1(carpeta)}; it.hasNext();) archivos << it.next();
        archivos.sort();
        for (const QString& a : archivos) {
            QFile f(a);
            if (f.open(QIODevice::ReadOnly)) h.addData(f.readAll());
        }
    }
    const QString nombre = QStringLiteral("tebrin_plantilla_") + QString::fromLatin1(h.result().toHex().left(12));
    PGconn* c = Mantenimiento();
    PQclear(PQexec(c, "SELECT pg_advisory_lock(77)"));
    PGresult* r = PQexec(c, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(nombre).toUtf8().constData());
    const bool existe = PQntuples(r) > 0;
    PQclear(r);
    if (!existe) {
        const QString construccion = nombre + QStringLiteral("_x");
        Administrar({QStringLiteral("DROP DATABASE IF EXISTS %1").arg(construccion),
                     QStringLiteral("CREATE DATABASE %1").arg(construccion)});
        {
            clsConnAdmin conn(UriServidor(construccion));
            EsquemaBD::Preparar(conn.connection());
            conn.Cerrar();
        }
        Administrar({QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(construccion, nombre)});
    }
    PQclear(PQexec(c, "SELECT pg_advisory_unlock(77)"));
    PQfinish(c);
    return nombre;
}

}  // namespace

bool TestDb::EnServidor()
{
    return qEnvironmentVariable("TEBRIN_MOTOR") == QLatin1String("pg");
}

TestDb::TestDb()
{
    if (!m_dir.isValid())
        qFatal("no temporary folder");
    m_ruta = m_dir.filePath(QStringLiteral("Tebrin.db"));
    if (EnServidor()) {
        if (qEnvironmentVariableIsEmpty("TEBRIN_PRUEBAS_PG"))
            qFatal("TEBRIN_MOTOR=pg sin TEBRIN_PRUEBAS_PG (la carpeta del servidor de pruebas)");
        static const QString plantilla = Plantilla();
        static int serie = 0;
        m_baseServidor = QStringLiteral("tebrin_p%1_%2").arg(getpid()).arg(++serie);
        Administrar({QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_baseServidor),
                     CrearDesde(m_baseServidor, plantilla)});
        m_ruta = UriServidor(m_baseServidor);
    }
    Utilidades::EstablecerRutaAplicacion(m_dir.path());
    gRutaBaseDatos = m_ruta;
    gArchivoBaseDatos = QStringLiteral("Tebrin.db");
    gCarpetaBaseDatos = m_dir.path();
    gConexion = std::make_unique<clsConnAdmin>(m_ruta);
    EsquemaBD::Preparar(gConexion->connection());
    // A test that set its business date first finds it where the program reads it.
    if (gFechaTrabajo.isValid()) FechaControl(gFechaTrabajo);
}

TestDb::~TestDb()
{
    // A test may have closed the connection itself; closing twice raises, and a destructor
    // must not throw.
    if (gConexion) {
        try {
            gConexion->Cerrar();
        } catch (const vb::Error&) {
        }
    }
    gConexion.reset();
    if (!m_baseServidor.isEmpty())
        Administrar({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_baseServidor)});
    for (const QString& base : std::as_const(m_otras))
        Administrar({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base)});
}

QString TestDb::BaseVacia()
{
    const QString base = QStringLiteral("%1_v%2").arg(m_baseServidor).arg(m_otras.size() + 1);
    Administrar({QStringLiteral("DROP DATABASE IF EXISTS %1").arg(base), QStringLiteral("CREATE DATABASE %1").arg(base)});
    m_otras << base;
    return UriServidor(base);
}

QString TestDb::Copia()
{
    const int n = ++m_copias;
    if (m_baseServidor.isEmpty()) {
        // The file alone holds every write once the journal is folded back into it.
        Conexion().Consultar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const QString copia = m_dir.filePath(QStringLiteral("copia%1.db").arg(n));
        if (!QFile::copy(m_ruta, copia))
            qFatal("no se pudo copiar la base de datos de la prueba");
        return copia;
    }
    const QString base = QStringLiteral("%1_c%2").arg(m_baseServidor).arg(n);
    // The server copies a database nobody is connected to.
    gConexion->Cerrar();
    gConexion.reset();
    Administrar({QStringLiteral("DROP DATABASE IF EXISTS %1").arg(base),
                 CrearDesde(base, m_baseServidor)});
    m_otras << base;
    gConexion = std::make_unique<clsConnAdmin>(m_ruta);
    return UriServidor(base);
}

void TestDb::ReponerEnServidor(const QString& original, const QString& ruta)
{
    const QString base = BaseDeUri(ruta);
    Administrar({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base),
                 CrearDesde(base, BaseDeUri(original))});
}

namespace {

// The client sessions on the database `base`, asked on the maintenance connection `c`.
QSet<int> Sesiones(PGconn* c, const QByteArray& base)
{
    const char* valores[] = {base.constData()};
    PGresult* r = PQexecParams(c,
                               "SELECT pid FROM pg_stat_activity WHERE datname = $1 "
                               "AND backend_type = 'client backend'",
                               1, nullptr, valores, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const QByteArray error = PQresultErrorMessage(r);
        PQclear(r);
        PQfinish(c);
        qFatal("servidor de pruebas: %s", error.constData());
    }
    QSet<int> pids;
    for (int i = 0; i < PQntuples(r); ++i) pids << std::atoi(PQgetvalue(r, i, 0));
    PQclear(r);
    return pids;
}

}  // namespace

QSet<int> TestDb::SesionesEn(const QString& ruta)
{
    PGconn* c = Mantenimiento();
    const QSet<int> pids = Sesiones(c, BaseDeUri(ruta).toUtf8());
    PQfinish(c);
    return pids;
}

void TestDb::EsperarFinDeSesiones(const QString& ruta, const QSet<int>& aparte)
{
    const QByteArray base = BaseDeUri(ruta).toUtf8();
    PGconn* c = Mantenimiento();
    QElapsedTimer reloj;
    reloj.start();
    while (!(Sesiones(c, base) - aparte).isEmpty()) {
        if (reloj.elapsed() > 60000) {
            PQfinish(c);
            qFatal("servidor de pruebas: a killed child's session still on %s a minute later", base.constData());
        }
        QThread::msleep(2);
    }
    PQfinish(c);
}

void TestDb::ServidorDisponible(const QString& ruta, bool disponible)
{
    const QString base = BaseDeUri(ruta);
    QStringList sentencias{
        QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS %2").arg(base, disponible ? "true" : "false")};
    if (!disponible)
        sentencias << QStringLiteral("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity "
                                     "WHERE datname = '%1' AND backend_type = 'client backend'")
                          .arg(base);
    Administrar(sentencias);
}

clsConnAdmin& TestDb::conn()
{
    return *gConexion;
}

void TestDb::exec(const QString& sql, const QVariantList& values)
{
    gConexion->connection().execute(sql, values);
}

QVariant Uno(const QString& sql, const QVariantList& valores)
{
    Recordset rs = Conexion().Consultar(sql, valores);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

qint64 Cuenta(const QString& sql, const QVariantList& valores)
{
    const QVariant v = Uno(sql, valores);
    return v.typeId() == QMetaType::Double ? qRound64(v.toDouble()) : v.toLongLong();
}

void FijarFechaTrabajo(const QDate& fecha)
{
    gFechaTrabajo = fecha;
    gFechaTrabajoTexto = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    if (gConexion) FechaControl(fecha);
}
