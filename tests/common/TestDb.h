#pragma once
// A fresh database for one test: schema and seed in a temporary folder, which is also
// the program folder while the fixture lives. gConexion points at it. When the test has
// set gFechaTrabajo already, the control rows carry that business date.
//
// With TEBRIN_MOTOR=pg in the environment the database is a new one on the private
// PostgreSQL server whose socket folder TEBRIN_PRUEBAS_PG names (copied from a template
// built once per server with the schema and seed), dropped when the fixture ends; ruta()
// is then its connection URI.

#include "foundation/clsConnAdmin.h"

#include <QSet>
#include <QString>
#include <QTemporaryDir>

class TestDb {
public:
    TestDb();
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    QString carpeta() const { return m_dir.path(); }
    QString ruta() const { return m_ruta; }
    clsConnAdmin& conn();
    // Runs statements on the database (fixture rows), raising on failure.
    void exec(const QString& sql, const QVariantList& values = {});

    // True when the tests of this process run on the database server.
    static bool EnServidor();
    // On the server: the URI of a new empty database, dropped with the fixture.
    QString BaseVacia();
    // A copy of the database as it stands now, removed with the fixture: a file in the
    // fixture's folder, or on the server a database made from this one (the program's
    // connection is closed while the server copies, and opened again). Its path or URI.
    QString Copia();
    // On the server: makes the database `ruta` a fresh copy of `original` (both URIs of this
    // server, nobody connected to `original`), whatever `ruta` held and whoever was still
    // connected to it.
    static void ReponerEnServidor(const QString& original, const QString& ruta);
    // On the server: the sessions (server process ids) open on the database `ruta`.
    static QSet<int> SesionesEn(const QString& ruta);
    // On the server: waits until the sessions on the database `ruta` other than `aparte` have
    // ended. A killed child's session goes on with what the child had already sent (its COMMIT
    // among it) until it finds the child gone, so what a check reads right after the kill may
    // change under it; once the session has ended, the database is what the crash left.
    static void EsperarFinDeSesiones(const QString& ruta, const QSet<int>& aparte);
    // On the server: the database `ruta` as a station sees it while its server is down
    // (false: every session on it ended, no new one accepted) or back up (true).
    static void ServidorDisponible(const QString& ruta, bool disponible);

private:
    QTemporaryDir m_dir;
    QString m_ruta;
    QString m_baseServidor;  // the server database to drop at the end ("" on SQLite)
    QStringList m_otras;     // more of them (BaseVacia, Copia)
    int m_copias = 0;        // copies made so far (Copia)
};

// The first column of a query's first row, read through the program's connection (an
// invalid value when there is no row): how the tests look at what a write left.
QVariant Uno(const QString& sql, const QVariantList& valores = {});
// The same as a whole number, 0 when there is no row; a real value is rounded.
qint64 Cuenta(const QString& sql, const QVariantList& valores = {});

// The business date of a test, as a station holds it: the globals it loads at start-up,
// and, when a database is open, the control rows of COMANDAS and COMANCYG, where postings,
// settlements and the close read it.
void FijarFechaTrabajo(const QDate& fecha);
