/*
 * Hooks the foundation's nick lookup to gUsuario, read afresh at each call.
 */
#include "Sesion.h"

#include "foundation/Variables.h"

namespace Sesion {

void InstalarSesion()
{
    gUsuarioNick = [] { return gUsuario.nick(); };
}

}  // namespace Sesion
