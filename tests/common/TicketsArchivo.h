#pragma once
// The file printers of a crash test's child: each database file prints into its own
// folder beside it (a database of the test server, into a folder of the temporary folder
// named by it), and the test reads back everything that reached paper.

#include <QDir>
#include <QFile>
#include <QString>
#include <QUrl>

#include "platform/ado/Connection.h"

inline QString carpetaTickets(const QString& ruta)
{
    if (ado::Connection::isServerUri(ruta))
        return QDir::temp().filePath(QUrl(ruta).path().mid(1) + QStringLiteral(".impresiones"));
    return ruta + QStringLiteral(".impresiones");
}

// The text of every ticket file printed for the database `ruta`.
inline QString papel(const QString& ruta)
{
    QString todo;
    QDir d(carpetaTickets(ruta));
    for (const QString& f : d.entryList({QStringLiteral("*.txt")})) {
        QFile archivo(d.filePath(f));
        if (archivo.open(QIODevice::ReadOnly))
            todo += QString::fromUtf8(archivo.readAll());
    }
    return todo;
}
