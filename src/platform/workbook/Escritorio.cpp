#include "Escritorio.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace Escritorio {

namespace {

// Whether the desktop names a program for the file's type. The opener it starts
// (xdg-open) gives up in silence on a type no program is registered for, after it has
// been started: so the desktop's register is asked first, where it can be asked.
bool HayProgramaPara(const QString& ruta)
{
    const QString consulta = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (consulta.isEmpty())
        return true;  // no register to ask: the opener itself answers
    QProcess p;
    p.start(consulta, {QStringLiteral("query"), QStringLiteral("default"),
                       QMimeDatabase().mimeTypeForFile(ruta).name()});
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        return true;
    }
    return !p.readAllStandardOutput().trimmed().isEmpty();
}

bool abrirConElEscritorio(const QString& ruta)
{
    return HayProgramaPara(ruta) && QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

Abridor& abridorActual()
{
    static Abridor a = abrirConElEscritorio;
    return a;
}

}  // namespace

bool AbrirArchivo(const QString& ruta)
{
    if (ruta.isEmpty()) return true;
    return abridorActual()(ruta);
}

Abridor EstablecerAbridor(Abridor abridor)
{
    Abridor anterior = abridorActual();
    abridorActual() = abridor ? std::move(abridor) : Abridor(abrirConElEscritorio);
    return anterior;
}

}  // namespace Escritorio
