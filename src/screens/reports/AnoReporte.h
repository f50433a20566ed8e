#pragma once
// The year typed in a report screen's year box: a whole number from 1 to 9999. Anything
// else (empty, a lone ",", a fraction, a number out of range) is told to the user as
// "Año no valido" under the establishment's name, and the screen queries nothing.

#include <QString>
#include <optional>

namespace AnoReporte {

std::optional<int> Leer(const QString& texto);

}  // namespace AnoReporte
