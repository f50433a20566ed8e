#pragma once
// The session: the signed-in user.
//
// gUsuario is never empty: before sign-in and after sign-out it holds an empty
// clsUsuario, which answers every rights test with false. Sign-in stores the user that
// Dao_Pw::getUsuarioClave returns; sign-out stores clsUsuario().

#include <QString>

#include "clsUsuario.h"

inline clsUsuario gUsuario;

namespace Sesion {

// Lets the foundation read the signed-in user (its nick addresses the user's messages).
// Start-up calls it once, before the sign-in screen shows.
void InstalarSesion();

}  // namespace Sesion
