#pragma once
// The database server of a benchmark's server figures. Given a URI on the command line
// (bench_x postgresql:///db?host=..) the figures run on that database. Otherwise, when
// PostgreSQL is installed, the program starts a private server of its own as the tests do
// (tools/pg_prueba.sh: socket only, in a temporary folder), makes one database there and
// stops the server when it ends. Without PostgreSQL there is no server: the program says
// so and prints its file figures alone.

#include <libpq-fe.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BancoSqlite.h"
#include "RutaPgPrueba.h"
#include "platform/ado/Connection.h"

namespace banco {

class Servidor {
public:
    Servidor(int argc, char** argv)
    {
        if (argc > 1 && ado::Connection::isServerUri(QString::fromUtf8(argv[1]))) {
            m_uri = QString::fromUtf8(argv[1]);
            m_dado = true;
            return;
        }
        if (!Instalado()) {
            std::printf("PostgreSQL no está instalado: sin cifras del servidor, solo las del archivo\n");
            std::fflush(stdout);
            return;
        }
        // Under /tmp and short: the server's own user must reach the folder, and the socket's
        // path must fit the length a socket may have.
        m_carpeta = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/tebrin-banco-XXXXXX"));
        if (!m_carpeta->isValid()) Fallar("no se pudo crear la carpeta del servidor");
        if (!Script(QStringLiteral("start"))) Fallar("no arrancó el servidor privado de PostgreSQL");
        m_arrancado = true;
        const QString base = QStringLiteral("tebrin_banco");
        PGconn* c = PQconnectdb(Uri(QStringLiteral("postgres")).toUtf8().constData());
        if (PQstatus(c) != CONNECTION_OK) Fallar(PQerrorMessage(c));
        PGresult* r = PQexec(c, "CREATE DATABASE tebrin_banco");
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok) Fallar(PQerrorMessage(c));
        PQfinish(c);
        m_uri = Uri(base);
    }
    ~Servidor()
    {
        if (m_arrancado) Script(QStringLiteral("stop"));
    }
    Servidor(const Servidor&) = delete;
    Servidor& operator=(const Servidor&) = delete;

    // The database of the server figures; empty when there is no server.
    const QString& uri() const { return m_uri; }
    // The URI of another database of the same server, with the same user.
    QString uriDe(const QString& base) const
    {
        if (m_arrancado) return Uri(base);
        QUrl u(m_uri);
        u.setPath(QLatin1Char('/') + base);
        return u.toString();
    }
    // True when the server was given on the command line: the program measures it alone.
    bool dado() const { return m_dado; }

private:
    static bool Instalado()
    {
        // Where Debian's packages put the server's programs, as tools/pg_prueba.sh looks.
        const QDir raiz(QStringLiteral("/usr/lib/postgresql"));
        for (const QString& version : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo(raiz.filePath(version + QStringLiteral("/bin/pg_ctl"))).isExecutable()) return true;
        return false;
    }

    QString Uri(const QString& base) const
    {
        return QStringLiteral("postgresql:///%1?host=%2&user=postgres").arg(base, m_carpeta->path());
    }

    bool Script(const QString& accion) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QString::fromUtf8(kPgPrueba), {accion, m_carpeta->path()});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    [[noreturn]] void Fallar(const char* que)
    {
        std::fprintf(stderr, "servidor de PostgreSQL del banco: %s\n", que);
        if (m_arrancado) Script(QStringLiteral("stop"));
        std::exit(2);
    }

    std::unique_ptr<QTemporaryDir> m_carpeta;
    QString m_uri;
    bool m_dado = false;
    bool m_arrancado = false;
};

// A program's run of file figures and server figures: the file's (unless a server was
// given), then the server's (when there is one); the verdict line over all of them.
inline int Correr(int argc, char** argv, const std::function<bool()>& archivo, const std::vector<std::string>& metasArchivo,
                  const std::function<bool(const QString& uri)>& enServidor,
                  const std::vector<std::string>& metasServidor)
{
    Servidor servidor(argc, argv);
    bool ok = true;
    std::vector<std::string> metas;
    if (!servidor.dado()) {
        ok = archivo() && ok;
        metas.insert(metas.end(), metasArchivo.begin(), metasArchivo.end());
    }
    if (!servidor.uri().isEmpty()) {
        ok = enServidor(servidor.uri()) && ok;
        metas.insert(metas.end(), metasServidor.begin(), metasServidor.end());
    }
    return veredicto(ok, metas);
}

}  // namespace banco
