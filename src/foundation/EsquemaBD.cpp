#include "EsquemaBD.h"

#include "platform/ado/Connection.h"
#include "platform/vb/VB.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

// NNN -> resource path of the files of one folder ("schema" or "seed").
QMap<int, QString> archivosNumerados(const QString& carpeta)
{
    QMap<int, QString> out;
    static const QRegularExpression nombre(QStringLiteral("^(\\d{3})_[A-Za-z0-9_]+\\.sql$"));
    const QDir dir(QStringLiteral(":/db/") + carpeta);
    for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const auto m = nombre.match(f);
        if (m.hasMatch())
            out.insert(m.captured(1).toInt(), dir.filePath(f));
    }
    return out;
}

QString leer(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw vb::Error(vb::ErrFileNotFound, QStringLiteral("No se pudo leer ") + ruta);
    return QString::fromUtf8(f.readAll());
}

int pragmaEntero(ado::Connection& conn, const QString& pragma)
{
    Recordset rs = conn.query(QStringLiteral("PRAGMA ") + pragma);
    return rs.Eof() ? 0 : rs.Fields(0).Value().toInt();
}

[[noreturn]] void rechazar(const QString& mensaje)
{
    throw vb::Error(vb::ErrDatabase, mensaje, QStringLiteral("EsquemaBD"));
}

QString textoVersionNueva(ado::Connection& conn, int version)
{
    return QStringLiteral(
               "La base de datos %1 es de una versión más nueva del programa (esquema %2; este "
               "programa conoce hasta el %3). Actualice TebrinPOS en este equipo; la base de datos "
               "no se modificó.")
        .arg(conn.path())
        .arg(version)
        .arg(EsquemaBD::VersionActual());
}

// The lower-cased column names of a table of the file (none when it has no such table).
QSet<QString> columnas(ado::Connection& conn, const QString& tabla)
{
    QSet<QString> out;
    for (Recordset rs = conn.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabla}); !rs.Eof();
         rs.MoveNext())
        out.insert(rs.Fields(0).Value().toString().toLower());
    return out;
}

}  // namespace

namespace EsquemaBD {

QList<int> Versiones()
{
    return archivosNumerados(QStringLiteral("schema")).keys();
}

int VersionActual()
{
    const auto esquemas = archivosNumerados(QStringLiteral("schema"));
    return esquemas.isEmpty() ? 0 : esquemas.lastKey();
}

void Verificar(ado::Connection& conn)
{
    const QString ajeno = QStringLiteral(
                              "El archivo %1 no es una base de datos de TebrinPOS; no se abrió ni se "
                              "modificó. Revise el archivo de estación \"acceso\".")
                              .arg(conn.path());
    // An engine error while reading (damage, a folder where the journal files cannot be
    // made, a lock) passes on with the engine's own words: only what the file holds makes
    // it foreign. Start-up offers the repair for damage.
    const int id = pragmaEntero(conn, QStringLiteral("application_id"));
    const int version = pragmaEntero(conn, QStringLiteral("user_version"));
    Recordset rs = conn.query(QStringLiteral("SELECT count(*) AS n, sum(CASE WHEN type = 'table' AND "
                                             "name = 'XX0100' COLLATE NOCASE THEN 1 ELSE 0 END) AS propia "
                                             "FROM sqlite_master"));
    const bool vacia = rs.Fields(0).Value().toLongLong() == 0;
    const bool conAjustes = rs.Fields(1).Value().toLongLong() > 0;
    if (id == kIdAplicacion) {
        if (version > VersionActual()) rechazar(textoVersionNueva(conn, version));
        return;
    }
    if (id != 0) rechazar(ajeno);
    if (vacia && version == 0) return;  // a new file: it gets schema, seed and id
    // A database of an earlier build carries no id yet: it holds every table and column
    // that the schema files up to its version make. A table XX0100 and a version number
    // alone are no proof (other programs have both).
    if (!conAjustes || version < 1) rechazar(ajeno);
    if (version > VersionActual()) rechazar(textoVersionNueva(conn, version));
    if (!FormaDeVersion(conn, version)) rechazar(ajeno);
}

bool FormaDeVersion(ado::Connection& conn, int version)
{
    auto referencia = ado::Connection::open(QStringLiteral(":memory:"));
    Preparar(*referencia, version);
    for (Recordset tablas = referencia->query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"));
         !tablas.Eof(); tablas.MoveNext()) {
        const QString tabla = tablas.Fields(0).Value().toString();
        const QSet<QString> propias = columnas(*referencia, tabla);
        const QSet<QString> delArchivo = columnas(conn, tabla);
        if (!delArchivo.contains(propias)) return false;
    }
    referencia->close();
    return true;
}

int Preparar(ado::Connection& conn, int hasta)
{
    const int desde = pragmaEntero(conn, QStringLiteral("user_version"));
    if (desde > VersionActual()) rechazar(textoVersionNueva(conn, desde));
    const auto esquemas = archivosNumerados(QStringLiteral("schema"));
    const auto semillas = archivosNumerados(QStringLiteral("seed"));
    int aplicados = 0;
    for (auto it = esquemas.constBegin(); it != esquemas.constEnd(); ++it) {
        if (it.key() <= desde || (hasta >= 0 && it.key() > hasta)) continue;
        conn.beginTransaction();
        try {
            conn.executeScript(leer(it.value()));
            if (semillas.contains(it.key()))
                conn.executeScript(leer(semillas.value(it.key())));
            conn.execute(QStringLiteral("PRAGMA user_version = %1").arg(it.key()));
            conn.execute(QStringLiteral("PRAGMA application_id = %1").arg(kIdAplicacion));
            conn.commit();
        } catch (...) {
            conn.rollback();
            throw;
        }
        ++aplicados;
    }
    if (pragmaEntero(conn, QStringLiteral("application_id")) != kIdAplicacion)
        conn.execute(QStringLiteral("PRAGMA application_id = %1").arg(kIdAplicacion));
    return aplicados;
}

void CargarDemo(ado::Connection& conn)
{
    const QString demo = leer(QStringLiteral(":/db/demo.sql"));
    conn.beginTransaction();
    try {
        conn.executeScript(demo);
        conn.commit();
    } catch (...) {
        conn.rollback();
        throw;
    }
}

}  // namespace EsquemaBD
