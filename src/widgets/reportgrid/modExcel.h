#pragma once
// Module modExcel: the program's spreadsheet routines. A shown grid goes to a new .xlsx
// workbook either under the establishment's three-line header (ExportarGrillaExcel) or
// as an Excel table "Tabla2" under a seven-row header (ExportarTablaExcel, the layout of
// every report grid export and of the price list); a price list comes back from the
// first sheet of a workbook (ImportarProductosExcel).
//
// Grid texts are typed on the way out: a text the regional settings read as a number
// becomes a number cell, one they read as a date or a time a real date/time cell with a
// date format, anything else a text cell.

#include <QString>
#include <memory>

#include "platform/ado/Recordset.h"

class FlexGrid;
class QProgressBar;
namespace xl {
class Libro;
class Hoja;
}  // namespace xl

namespace modExcel {

// Writes the grid (its Rows, Cols, TextMatrix and ColWidth) under the establishment
// header: header row on sheet row 5, data from row 6, the last row and the header marked,
// hidden columns (0 to 9 twips wide) hidden, landscape pages headed "Auxiliar " + titulo.
// True when the workbook was saved at ruta; any failure raises vb::Error (1004) with
// its description, and nothing is left at ruta.
bool ExportarGrillaExcel(QString& ruta, const FlexGrid& grid, QString& titulo, bool sinUso = false);

// Writes the grid as the table "Tabla2" (style TableStyleLight9): titles on sheet row 7,
// one record per row from row 8, the establishment block and the title above it in the
// first visible column, panes frozen below row 7 and right of column A. barra, when
// given, goes from 0 to 5 while the rows are written. True when the workbook was saved;
// on any failure the user is told why and the result is false.
bool ExportarTablaExcel(QString& ruta, const FlexGrid& grid, QString& titulo, bool sinUso = false,
                        QProgressBar* barra = nullptr);

// Releases a routine's workbook objects (the workbook and its sheet).
void LiberarObjetosExcel(std::unique_ptr<xl::Libro>& libro, xl::Hoja*& hoja);

// Reads the first sheet of the workbook at ruta, row by row as it goes: one text field
// (255 characters) per title of row 7, from column A up to the first empty title; one
// record per row from row 8 down to the first row whose columns A and B are both empty;
// every value as its text, trimmed. barra (may be null) gets Max = the number of records
// the sheet declares (its used range) and moves every 50 rows, the screen kept alive. A file that cannot be read, a sheet without titles on row 7, a repeated
// title, a value longer than 255 characters or more rows, columns or data than the
// limits below are told to the user, and the result is then an empty, open row set without fields.
ado::Recordset ImportarProductosExcel(QString& ruta, QProgressBar* barra);

// The limits of an import: at most 32,759 records (sheet rows 8 to 32,766, as row
// numbers are 16-bit) and values of at most 255 characters; at most 255 fields (titles),
// as a row set of the database holds; and, so that any workbook accepted fits in memory,
// at most 1,000,000 values and 16,000,000 characters in all, 64 MB for each part of
// the workbook other than the sheet, and 16 MB of the sheet at any one place (a cell, or
// a run of text or blanks between two marks), the sheet being read as it goes, never whole.
inline constexpr int kMaxRegistros = 32759;
inline constexpr int kLargoMaximoValor = 255;
inline constexpr int kMaxColumnas = 255;
inline constexpr qint64 kMaxCeldas = 1000000;
inline constexpr qint64 kMaxCaracteres = 16000000;
inline constexpr qint64 kMaxBytesParte = 64LL * 1024 * 1024;
inline constexpr qint64 kMaxBytesTexto = 16LL * 1024 * 1024;

}  // namespace modExcel
