#pragma once
// The set-up a benchmark on a file shares, all of it outside the timed regions: a fresh
// database with the program's schema in a folder removed at the end, the raw side's handle
// on the same file, and, once the raw side has filled it, the program's connection.

#include <sqlite3.h>

#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BancoSqlite.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"

namespace banco {

class BaseNueva {
public:
    // The schema is laid by a connection of the program's own that is closed again, so the
    // raw side fills the file alone; the handle waits up to 5 s for a lock and writes ahead
    // of the log, as the program's connection does. Ends the program (code 2) when the
    // folder, the schema or the handle cannot be made.
    explicit BaseNueva(const char* archivo)
    {
        if (!m_dir.isValid()) {
            std::fprintf(stderr, "no temporary folder\n");
            std::exit(2);
        }
        m_ruta = m_dir.filePath(QString::fromUtf8(archivo));
        {
            clsConnAdmin conn(m_ruta);
            EsquemaBD::Preparar(conn.connection());
            conn.Cerrar();
        }
        check(sqlite3_open_v2(m_ruta.toUtf8().constData(), &m_h, SQLITE_OPEN_READWRITE, nullptr), m_h, "open");
        sqlite3_busy_timeout(m_h, 5000);
        exec(m_h, "PRAGMA journal_mode=WAL");
    }
    // The program's connection goes first (the caller closes its screens before), then the
    // raw handle.
    ~BaseNueva()
    {
        if (gConexion) {
            gConexion->Cerrar();
            gConexion.reset();
        }
        sqlite3_close_v2(m_h);
    }
    BaseNueva(const BaseNueva&) = delete;
    BaseNueva& operator=(const BaseNueva&) = delete;

    const QString& ruta() const { return m_ruta; }
    sqlite3* crudo() const { return m_h; }

    // The program's connection on the file (`gConexion`).
    void conectar() { gConexion = std::make_unique<clsConnAdmin>(m_ruta); }

private:
    QTemporaryDir m_dir;
    QString m_ruta;
    sqlite3* m_h = nullptr;
};

}  // namespace banco
