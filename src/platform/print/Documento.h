#pragma once
// A printed document as the character-cell printer composes it: lines of runs of text,
// each run starting at a column (character cells of the fixed-pitch face, from 1) and
// carrying the font in force when it was printed. The renderers turn it into pages,
// printer bytes or files; tests read it line by line.
//
// Each line also has its height on the page in twips (1/1440 inch) from the top of the
// printable area. Lines printed in flow follow one another; a line placed by the print
// position may share its height with another one, or come back above it: a page draws
// it where it is placed, a character printer prints it on the row nearest its height
// (renglones()). A run placed by the print position keeps its distance from the left
// edge in twips; its column is the first cell that starts at or after that distance.

#include <QList>
#include <QString>
#include <QStringList>

namespace impresion {

struct Fuente {
    QString nombre = QStringLiteral("Courier 14 CPI");
    double tamano = 10;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    bool tachado = false;

    bool operator==(const Fuente&) const = default;
};

// Width in twips of one cell of the fixed-pitch face: the till font ("Courier 14 CPI" and
// any other) puts 40 cells at size 10 across the 72 mm the roll prints on, the kitchen
// font ("Courier 17 CPI") 43 cells at size 12; other sizes scale.
double anchoCelda(const Fuente& f);
// Height in twips of a line whose largest font has this size.
double altoRenglon(double tamano);

struct Tramo {
    int columna = 1;  // first cell of the run
    QString texto;
    Fuente fuente;
    double x = -1;  // twips from the left edge for a run placed by the print position, else -1
};

struct Linea {
    QList<Tramo> tramos;
    // The font of a line that holds no run (an empty line) or of its first run.
    Fuente fuente;

    // The line as plain text: runs placed at their columns, blanks between them.
    QString texto() const;
    // The largest font size of the line (the empty line: its own font's size).
    double tamanoMayor() const;
    // Cells taken by the line (the column after its last character, less 1).
    int ancho() const;
    // Height of the line in twips (from its largest font).
    double alto() const;

    // Top of the line in twips from the top of the printable area; -1: just below the line
    // before it (the Printer always sets it).
    double y = -1;
};

struct Documento {
    QString impresora;  // device name the document was sent to
    QList<Linea> lineas;

    // The top of each line in twips.
    QList<double> alturas() const;

    // The rows a character printer prints: the lines from top to bottom; a line that
    // starts less than half a line below the top of the row above joins that row, its
    // runs written over the row's cells from their columns.
    QList<Linea> renglones() const;
    // The rows as plain text.
    QStringList textos() const;
};

}  // namespace impresion
