#include "foundation/EsquemaBD.h"

#include "platform/ado/Connection.h"
#include "platform/vb/VB.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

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

int versionDe(ado::Connection& conn)
{
    Recordset rs = conn.query(QStringLiteral("PRAGMA user_version"));
    return rs.Eof() ? 0 : rs.Fields(0).Value().toInt();
}

}  // namespace

namespace EsquemaBD {

int VersionActual()
{
    const auto esquemas = archivosNumerados(QStringLiteral("schema"));
    return esquemas.isEmpty() ? 0 : esquemas.lastKey();
}

int Preparar(ado::Connection& conn)
{
    const int desde = versionDe(conn);
    const auto esquemas = archivosNumerados(QStringLiteral("schema"));
    const auto semillas = archivosNumerados(QStringLiteral("seed"));
    int aplicados = 0;
    for (auto it = esquemas.constBegin(); it != esquemas.constEnd(); ++it) {
        if (it.key() <= desde)
            continue;
        conn.beginTransaction();
        try {
            conn.executeScript(leer(it.value()));
            if (semillas.contains(it.key()))
                conn.executeScript(leer(semillas.value(it.key())));
            conn.execute(QStringLiteral("PRAGMA user_version = %1").arg(it.key()));
            conn.commit();
        } catch (...) {
            conn.rollback();
            throw;
        }
        ++aplicados;
    }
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
