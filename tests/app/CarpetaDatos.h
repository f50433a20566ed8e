#pragma once
// A new data folder for the program, as on a station's first start. On the test server
// (TEBRIN_MOTOR=pg) its station file names a new, empty database of that server, which the
// program fills with schema, seed and demo as it fills a new file; the database is dropped
// with the folder.

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "TestDb.h"
#include "foundation/Variables.h"

class CarpetaDatos {
public:
    CarpetaDatos()
    {
        if (!m_dir.isValid() || !TestDb::EnServidor()) return;
        m_servidor = std::make_unique<TestDb>();
        const QString uri = m_servidor->BaseVacia();
        // The program opens its own connection, as a station does.
        gConexion->Cerrar();
        gConexion.reset();
        QFile acceso(m_dir.filePath(QStringLiteral("acceso")));
        m_acceso = acceso.open(QIODevice::WriteOnly) && acceso.write(uri.toUtf8() + '\n') > 0;
    }

    bool isValid() const { return m_dir.isValid() && (!m_servidor || m_acceso); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TestDb> m_servidor;  // owns the server database (on the server only)
    bool m_acceso = false;
};
