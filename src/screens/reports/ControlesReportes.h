#pragma once
// What the staff and day report screens share: the date picker as they place it,
// loading a report grid, and telling a failed read through the message seam.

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
// Loads the report grid; a row set with no rows still shows its column headers (the
// grid alone leaves an empty header row); no row set at all (a reader that told its own
// failure) leaves the grid empty.
void Cargar(FlexGridReport* grid, ado::Recordset& rs);
// A failure of a read, told under the establishment's name.
void Avisar(const std::exception& e);

}  // namespace ControlesReportes
