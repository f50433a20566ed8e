/*
 * Runs a report call when the caller says its slot is filled, otherwise shows an alert.
 */
#include "ServiciosReportes.h"

#include "widgets/controls/ModuleMsg.h"

namespace ServiciosReportes {

void Imprimir(const std::function<void()>& llamada, bool lleno)
{
    if (lleno)
        llamada();
    else
        ModuleMsg::MsgAlerta(QStringLiteral("Opción no disponible"));
}

}  // namespace ServiciosReportes
