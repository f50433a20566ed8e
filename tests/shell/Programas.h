#pragma once
// Small stand-in programs for the companion-program tests: a shell script that waits, so
// that its process carries the script's name, or one that replaces itself by the waiting
// command and so runs under another name (as a launcher script does).

#include <QDir>
#include <QFile>
#include <QString>
#include <QThread>

inline QString CrearProgramaEspera(const QString& carpeta, const QString& nombre, int segundos = 60,
                                   bool reemplazarse = false)
{
    const QString ruta = carpeta + QLatin1Char('/') + nombre;
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(QStringLiteral("#!/bin/sh\n%1sleep %2\n").arg(reemplazarse ? "exec " : "").arg(segundos).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return ruta;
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
