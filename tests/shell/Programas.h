#pragma once
// Small stand-in programs for the companion-program tests: a shell script that waits, so
// that its process carries the script's name.

#include <QDir>
#include <QFile>
#include <QString>
#include <QThread>

#include <csignal>

inline QString CrearProgramaEspera(const QString& carpeta, const QString& nombre, int segundos = 60)
{
    const QString ruta = carpeta + QLatin1Char('/') + nombre;
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(QStringLiteral("#!/bin/sh\nsleep %1\n").arg(segundos).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return ruta;
}

// Ends, by process id, every process that runs the script `ruta` (started by the test).
inline void TerminarScript(const QString& ruta)
{
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& e : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        const qint64 pid = e.toLongLong(&numero);
        if (!numero)
            continue;
        QFile linea(proc.filePath(e) + QStringLiteral("/cmdline"));
        if (!linea.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> partes = linea.readAll().split('\0');
        if (partes.contains(QFile::encodeName(ruta)))
            ::kill(pid_t(pid), SIGTERM);
    }
}

// Waits up to `ms` for a condition.
template <typename F>
bool Esperar(F&& condicion, int ms = 3000)
{
    for (int t = 0; t < ms; t += 20) {
        if (condicion())
            return true;
        QThread::msleep(20);
    }
    return condicion();
}
