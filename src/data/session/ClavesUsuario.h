#pragma once
// Users' keys at rest. A key is never stored as typed: PW.pw holds
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<derived key, base64>"
// (PBKDF2 with HMAC-SHA256 and a random 16-byte salt per key), and a typed key is checked
// by deriving it again with the stored salt and comparing in constant time.
//
// The PIN that new users receive and that a key reset writes back is a setting
// ("Clave Inicial Usuarios"), never a literal of the program.

#include <QString>

namespace ClavesUsuario {

// The rounds of a new key: about 50 ms for one check on a station PC, so that trying the
// whole space of a 4-digit PIN on a copied database takes the better part of ten minutes
// per user instead of one. A sign-in checks one user's hash.
constexpr int kRondas = 200000;
// The rounds Cifrar uses and RequiereRenovar expects: kRondas. The test programs set fewer
// (under the sanitizers one derivation of kRondas costs the better part of a second, and
// their databases make and check keys by the hundred); the program never calls it.
int Rondas();
void FijarRondas(int rondas);

// Name of the setting that holds the default PIN.
inline const QString kClaveInicialSetting = QStringLiteral("Clave Inicial Usuarios");

// The stored form of a key (a new random salt each call).
QString Cifrar(const QString& clave);
// True when `clave` is the key whose stored form is `guardada`. An empty key never
// matches; a stored value that is not in the hashed form (an older database not yet
// converted) is compared as it stands, also in constant time.
bool Verificar(const QString& clave, const QString& guardada);
// True when the stored value is in the hashed form.
bool EsCifrada(const QString& guardada);
// True when the stored value is in the clear or hashed with fewer rounds than Cifrar uses
// now: a successful sign-in then stores the key again in the current form.
bool RequiereRenovar(const QString& guardada);

// The default PIN, from the settings. Raises vb::Error with a Spanish message when the
// setting is missing or empty (no user can then be created or reset).
QString ClaveInicial();

// Converts the keys of an older database: every PW row whose key is stored in the clear
// gets its hashed form, and every row without a key (the administrator of a new
// installation) gets the hashed default PIN. One transaction; returns the rows changed.
// Start-up calls it once the schema is prepared.
int ProtegerClavesGuardadas();

}  // namespace ClavesUsuario
