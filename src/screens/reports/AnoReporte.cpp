/*
 * Turns the typed text into a year, or shows one message and returns an empty optional.
 */
#include "AnoReporte.h"

#include <cmath>

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

namespace AnoReporte {

std::optional<int> Leer(const QString& texto)
{
    if (!texto.trimmed().isEmpty() && vb::IsNumeric(texto)) {
        const double valor = vb::CDbl(texto);
        // 2024.5 fails the floor test and 10000 the range, so the cast drops nothing.
        if (valor == std::floor(valor) && valor >= 1 && valor <= 9999) return int(valor);
    }
    Utilidades::MostrarMensajePlataforma(QStringLiteral("Año no valido"), ui::vbExclamation, gNombreEstablecimiento);
    return std::nullopt;
}

}  // namespace AnoReporte
