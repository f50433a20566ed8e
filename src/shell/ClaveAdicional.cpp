/*
 * Checks, stores and converts the second key held in one setting, leaving hashing and comparison
 * to ClavesUsuario.
 */
#include "ClaveAdicional.h"

#include "foundation/DAO_XX0100.h"
#include "data/session/ClavesUsuario.h"

namespace ClaveAdicional {

Resultado Verificar(const QString& respuesta)
{
    // "abc" stops here without a read of the setting; "abcd" goes on.
    if (respuesta.size() <= 3)
        return Resultado::Corta;
    const QString guardada = DAO_XX0100().getVariable(kSetting);
    if (guardada.isEmpty())
        return Resultado::SinConfigurar;
    return ClavesUsuario::Verificar(respuesta, guardada) ? Resultado::Correcta : Resultado::Incorrecta;
}

void Establecer(const QString& clave)
{
    DAO_XX0100().setVariable(kSetting, ClavesUsuario::Cifrar(clave));
}

bool ProtegerClaveGuardada()
{
    DAO_XX0100 ajustes;
    const QString guardada = ajustes.getVariable(kSetting);
    // Hashing an empty value would make Verificar answer Incorrecta instead of SinConfigurar.
    if (guardada.isEmpty() || ClavesUsuario::EsCifrada(guardada))
        return false;
    ajustes.setVariable(kSetting, ClavesUsuario::Cifrar(guardada));
    return true;
}

}  // namespace ClaveAdicional
