#include "ProgramasEstacion.h"

#include "foundation/ModuleEjecutables.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramasEstacion {

QString RutaSincronizador()
{
    const QString nombre = gNombreSincronizador.isEmpty() ? QStringLiteral("SincronizadorTebrin")
                                                          : gNombreSincronizador.trimmed();
    if (nombre.isEmpty() || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')) ||
        nombre.startsWith(QLatin1Char('.')))
        return {};
    return Utilidades::RutaAplicacion() + QLatin1Char('/') + nombre;
}

QString RutaServidorLocal()
{
    return QDir::fromNativeSeparators(gDireccionWamp.trimmed());
}

int Verificar()
{
    if (gTipoTerminal.trimmed() != QLatin1String("MAESTRO"))
        return 0;
    int iniciados = 0;
    const QString sincronizador = RutaSincronizador();
    if (ModuleEjecutables::EsEjecutable(sincronizador) &&
        !ModuleEjecutables::ProgramaEnEjecucion(sincronizador, ModuleEjecutables::kRegistroSincronizador) &&
        ModuleEjecutables::IniciarPrograma(sincronizador, ModuleEjecutables::kRegistroSincronizador))
        ++iniciados;

    const QString servidor = RutaServidorLocal();
    if (QFileInfo(servidor).isAbsolute() && ModuleEjecutables::EsEjecutable(servidor) &&
        !ModuleEjecutables::ProgramaEnEjecucion(servidor, ModuleEjecutables::kRegistroServidorLocal) &&
        ModuleEjecutables::IniciarPrograma(servidor, ModuleEjecutables::kRegistroServidorLocal))
        ++iniciados;
    return iniciados;
}

}  // namespace ProgramasEstacion
