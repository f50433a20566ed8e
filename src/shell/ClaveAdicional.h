#pragma once
// The second key that users of labour "MAESTRO" give after their sign-in code while the
// setting "Clave Adicional" is on. The key is an installation's own secret kept in the
// setting "Clave Adicional Maestro", stored only as its salted hash (ClavesUsuario); it is
// never derived from anything a person could work out.

#include <QString>

namespace ClaveAdicional {

// Name of the setting that holds the (hashed) second key.
inline const QString kSetting = QStringLiteral("Clave Adicional Maestro");

enum class Resultado {
    Correcta,
    Corta,          // three characters or fewer (an empty or cancelled answer too)
    Incorrecta,
    SinConfigurar,  // the installation has no second key
};

// Judges an answer against the stored key.
Resultado Verificar(const QString& respuesta);
// Stores a new second key (hashed).
void Establecer(const QString& clave);
// Hashes a key that an installer wrote in the clear; true when it changed the row.
bool ProtegerClaveGuardada();

}  // namespace ClaveAdicional
