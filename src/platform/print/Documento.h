#pragma once
// A printed document as the character-cell printer composes it: lines of runs of text,
// each run starting at a column (character cells of the fixed-pitch face, from 1) and
// carrying the font in force when it was printed. The renderers turn it into pages,
// printer bytes or files; tests read it line by line.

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

struct Tramo {
    int columna = 1;  // first cell of the run
    QString texto;
    Fuente fuente;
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
};

struct Documento {
    QString impresora;  // device name the document was sent to
    QList<Linea> lineas;

    QStringList textos() const;
};

}  // namespace impresion
