#pragma once
// A fresh database for one test: schema and seed in a temporary folder, which is also
// the program folder while the fixture lives. gConexion points at it.

#include "foundation/clsConnAdmin.h"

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

private:
    QTemporaryDir m_dir;
    QString m_ruta;
};
