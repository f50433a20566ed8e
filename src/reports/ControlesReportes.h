#pragma once
// What the staff and day report screens share: the date picker as they place it,
// the reading of a typed year, and telling a failed read through the message seam.

#include <QString>
#include <exception>

namespace ado {
class Recordset;
}
class FlexGridReport;
class QDateEdit;
class QWidget;

namespace ControlesReportes {

// A date picker (dd/MM/yyyy, calendar drop-down) named for the tests.
QDateEdit* Fecha(QWidget* padre, const char* nombre);
// The whole year typed (1..9999); anything else is told as "Año no valido" under the
// establishment's name and gives false.
bool LeerAnio(const QString& texto, int& anio);
// Loads the report grid; a row set with no rows still shows its column headers (the
// grid alone leaves an empty header row); no row set at all (a reader that told its own
// failure) leaves the grid empty.
void Cargar(FlexGridReport* grid, ado::Recordset& rs);
// A failure of a read, told under the establishment's name.
void Avisar(const std::exception& e);

}  // namespace ControlesReportes
