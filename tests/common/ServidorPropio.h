#pragma once
// A PostgreSQL server of one test's own (tools/pg_prueba.sh in a temporary folder), which
// the test stops and starts again as a site's server goes away and comes back: stopped in
// order (its sessions are told they end) or dying at once (the link falls without a word,
// as in a crash, a power cut or a network fault). The shared test server cannot be stopped:
// other tests run on it at the same time.
//
//   ServidorPropio servidor;
//   const QString fallo = servidor.Iniciar();   // "" when it runs
//   QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
//   servidor.Usar();            // TestDb and CarpetaDatos of this process build their
//                               // databases on it (before the first of them)
//   QVERIFY(servidor.Detener(ServidorPropio::Parada::Caida));
//   QVERIFY(servidor.Reanudar());
//
// The server ends with the object (and in any case with the test program, which stops every
// process left under it).

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <libpq-fe.h>

class ServidorPropio {
public:
    enum class Parada { Ordenada, Caida };

    ServidorPropio() = default;
    ServidorPropio(const ServidorPropio&) = delete;
    ServidorPropio& operator=(const ServidorPropio&) = delete;
    ~ServidorPropio()
    {
        if (m_iniciado) Orden({QStringLiteral("stop"), m_carpeta.path(), QStringLiteral("immediate")});
    }

    // Builds and starts the server; what failed, or "" when it runs.
    QString Iniciar()
    {
        if (!m_carpeta.isValid()) return QStringLiteral("no temporary folder");
        if (qEnvironmentVariableIsEmpty("TEBRIN_SOURCE_DIR")) return QStringLiteral("TEBRIN_SOURCE_DIR is not set");
        const QString error = Orden({QStringLiteral("start"), m_carpeta.path()});
        if (!error.isEmpty()) return QStringLiteral("tools/pg_prueba.sh start: ") + error;
        m_iniciado = true;
        // What it confirmed is in its journal before it answers, as on a site's server: one
        // that dies keeps it (the shared test server confirms first, for speed). The start's
        // own "-c synchronous_commit=off" outranks the configuration files, so the setting
        // goes on every role, which outranks it, and every later session takes it.
        PGconn* c = PQconnectdb(Uri(QStringLiteral("postgres")).toUtf8().constData());
        QString fallo;
        for (const char* orden : {"ALTER ROLE ALL SET synchronous_commit = on"}) {
            PGresult* r = PQexec(c, orden);
            if (fallo.isEmpty() && PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
                fallo = QString::fromUtf8(PQerrorMessage(c)).trimmed();
            PQclear(r);
        }
        PQfinish(c);
        return fallo;
    }

    // The URI of a database of this server.
    QString Uri(const QString& base) const
    {
        return QStringLiteral("postgresql:///%1?host=%2&user=postgres").arg(base, m_carpeta.path());
    }

    // This process's test databases (TestDb, CarpetaDatos) are made on this server from now on.
    void Usar() const { qputenv("TEBRIN_PRUEBAS_PG", m_carpeta.path().toUtf8()); }

    bool Detener(Parada parada)
    {
        return Orden({QStringLiteral("stop"), m_carpeta.path(),
                      parada == Parada::Caida ? QStringLiteral("immediate") : QStringLiteral("fast")})
            .isEmpty();
    }

    bool Reanudar() { return Orden({QStringLiteral("resume"), m_carpeta.path()}).isEmpty(); }

private:
    // Runs tools/pg_prueba.sh; "" when it ended well, else what it said.
    static QString Orden(const QStringList& argumentos)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(qEnvironmentVariable("TEBRIN_SOURCE_DIR") + QStringLiteral("/tools/pg_prueba.sh"), argumentos);
        if (!p.waitForFinished(120000)) return QStringLiteral("did not end");
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
        return QString::fromUtf8(p.readAll()).trimmed();
    }

    QTemporaryDir m_carpeta;
    bool m_iniciado = false;
};
