#pragma once
// The pictures of the touch controls live in the program's resources (":/controles/...").
// The controls library is static, so its resources are registered on first use: every
// control that shows one of them calls this first (repeated calls do nothing).

#include <QPixmap>

void IniciarRecursosControles();

// The edit and delete symbols that the grids of the screens show in their action columns.
QPixmap ImagenEditar();
QPixmap ImagenEliminar();
