#pragma once
// The message boxes of the report grid and of the workbook routines (copy done, export
// done, a workbook that cannot be read...): text, buttons and icon as in ui::MsgBox,
// title. The default shows ui::MsgBox; tests install their own handler to see what would
// have been shown without a modal box waiting for a click.

#include <QString>
#include <functional>

namespace AvisosReporte {

using Manejador = std::function<int(const QString& texto, int botones, const QString& titulo)>;

// Shows the box and returns the button pressed (ui::VbMsgBoxResult).
int Mostrar(const QString& texto, int botones, const QString& titulo = {});
// Installs a handler (an empty one restores the default); returns the previous one.
Manejador EstablecerManejador(Manejador manejador);

}  // namespace AvisosReporte
