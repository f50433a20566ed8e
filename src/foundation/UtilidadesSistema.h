#pragma once
// Module Utilidades, the helpers that act on the machine outside the database: handing a
// document to the desktop or to the printer, the daily cash report shown in the browser,
// a grid copied to the clipboard and the cash drawer opened through the invoice printer.
// Files and programs are never handed to a shell: a path is only ever a path.

#include <QByteArray>
#include <QString>

class FlexGrid;
class QWidget;

namespace Utilidades {

// Prints a document on the default printer. A workbook is first turned into a PDF by
// LibreOffice (when installed), beside it. False when the file is not there, cannot be
// converted or the job cannot be handed to the printer: nothing else is printed then.
// The form is the owner window of the request (not used by the printing itself).
bool ImprimirArchivo(const QString& ruta, QWidget* frm = nullptr);

// Opens a document with the desktop's program for it (a workbook, the HTML report). When
// no program takes it (none installed for its type), the user is told so, with the place
// the file was left in, and false is returned.
bool AbrirArchivo(const QString& ruta, QWidget* sinUso = nullptr);

// Writes the HTML (and a line end) to a new, private file of the temporary folder named
// "ReportTebrinPOS <HHmmss>" plus a unique part and ".html", in UTF-8, and opens it in
// the browser. Returns "" always; a file that cannot be written raises vb::Error 75.
QString MostrarReporteHTML(const QString& html);
// The file the last report was written to (for the cash report's callers and tests).
QString UltimoReporteHTML();

// Copies every cell of the grid, titles included, to the clipboard: cells followed by a
// tab, rows by a line end; numbers without their grouping; a line break inside a cell
// becomes a blank. Tells the user with a box (and "No hay datos" when the grid has no
// rows).
void CopiarFlexGrid(FlexGrid* grid);

// Opens the cash drawer wired to the invoice printer (setting "Imprimir Factura En",
// else the default printer): the ESC/POS drawer pulse, sent raw to the printer's queue.
// Never raises: a drawer that cannot be opened (no queue, CUPS down) is logged, told to
// the user in a message, and false is returned.
bool AbrirCajonMonedero();
// The pulse: ESC p, drawer pin 2, 50 ms on, 500 ms off.
QByteArray PulsoCajon();

}  // namespace Utilidades
