#pragma once
// The gallery's tab of the month calendar and the collapsible panel.

#include <QString>
#include <functional>

class QTabWidget;

// Adds the tab; anotar shows each event the controls raise.
void AgregarPestanaCalendario(QTabWidget* pestanas, const std::function<void(const QString&)>& anotar);
