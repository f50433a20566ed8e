#pragma once
// The session: the signed-in user and the boxes the user and attendance classes show.
//
// gUsuario is never empty: before sign-in and after sign-out it holds an empty
// clsUsuario, which answers every rights test with false. Sign-in stores the user that
// Dao_Pw::getUsuarioClave returns; sign-out stores clsUsuario().

#include <QString>
#include <functional>

#include "session/clsUsuario.h"

inline clsUsuario gUsuario;

namespace Sesion {

// Lets the foundation read the signed-in user (its nick addresses the user's messages).
// Start-up calls it once, before the sign-in screen shows.
void InstalarSesion();

// The message boxes of the session's data classes (the welcome box of the first sign-in
// of the day, the errors some of them report): text, buttons and icon as in ui::MsgBox,
// title. The default shows ui::MsgBox when a GUI runs and writes to the log otherwise;
// tests install their own to see what would have been shown.
using ManejadorCaja = std::function<void(const QString& texto, int botones, const QString& titulo)>;
void MostrarCaja(const QString& texto, int botones, const QString& titulo);
// Installs a handler (an empty one restores the default); returns the previous one.
ManejadorCaja EstablecerManejadorCaja(ManejadorCaja manejador);

}  // namespace Sesion
