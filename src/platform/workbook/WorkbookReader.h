#pragma once
// Reading the first sheet of an .xlsx workbook: its cells (shared strings, inline
// strings, numbers, booleans, cached formula results, dates recognised by their number
// format) and, for whoever needs to look at how a sheet is laid out, its merged ranges,
// column widths, frozen panes, tables, print titles, page header and footer.
//
// The file is read through minizip's unzip interface and the XML parts through
// QXmlStreamReader. Nothing is trusted: a file that is not a zip, a missing or damaged
// part, a part larger than the limit or malformed XML ends the reading with a Spanish
// description, never with a crash. Rows and columns are counted from 0.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

namespace xl {

struct CeldaLeida {
    enum Tipo { Vacia, Texto, Numero, Booleano, Error };
    Tipo tipo = Vacia;
    QString texto;      // Texto and Error (the error's text, "#N/A")
    double numero = 0;  // Numero and Booleano (0 / 1)
    int estilo = 0;     // index into HojaLeida::estilos

    bool Vacio() const { return tipo == Vacia || (tipo == Texto && texto.isEmpty()); }
};

// What the reader keeps of a cell style.
struct EstiloLeido {
    QString formatoNumero;  // the format code ("General", "dd/mm/yyyy", ...)
    bool esFecha = false;   // the format shows a date or a time
    double tamano = 11;
    bool negrita = false;
    bool cursiva = false;
    QString alineacionH;    // as stored: "", "left", "center", ...
    QString bordeInferior;  // as stored: "", "thin", "double", ...
};

struct RangoLeido {
    int fila1 = 0, col1 = 0, fila2 = 0, col2 = 0;
    bool operator==(const RangoLeido& o) const = default;
};

struct HojaLeida {
    QString nombre;
    QHash<quint64, CeldaLeida> celdas;
    QList<EstiloLeido> estilos;
    int filas = 0;     // one past the last row that holds a cell
    int columnas = 0;  // one past the last column that holds a cell
    bool fecha1904 = false;

    QList<RangoLeido> combinadas;
    struct Columna {
        int desde = 0, hasta = 0;  // 0-based, inclusive
        double ancho = 0;
        bool oculta = false;
    };
    QList<Columna> formatoColumnas;
    int panelFila = 0;     // rows kept in view by frozen panes
    int panelColumna = 0;  // columns kept in view
    bool panelesInmovilizados = false;
    struct Tabla {
        QString nombre;
        RangoLeido rango;
        QString estilo;
        QStringList columnas;
    };
    QList<Tabla> tablas;
    QString encabezado;  // odd-page header codes
    QString pie;         // odd-page footer codes
    bool horizontal = false;
    QString titulosImpresion;  // the sheet's print titles as defined ("Hoja1!$1:$7,Hoja1!$B:$B")
    RangoLeido dimension;      // the used range the sheet declares (all 0 when it declares none)

    const CeldaLeida* Celda(int fila, int col) const;
    const EstiloLeido& Estilo(int fila, int col) const;
    // The cell's value as text under the regional settings: numbers in their plain
    // regional form (1500, 1500,5), dates and times in the form their format shows
    // ("25/12/2021", "12:30"), booleans "True"/"False", errors as Excel writes them.
    // "" for an empty cell.
    QString Texto(int fila, int col) const;
    // The cell's value as a date when its format shows a date or a time.
    QDateTime Fecha(int fila, int col) const;
    bool ColumnaOculta(int col) const;
    double AnchoColumna(int col) const;  // characters; -1 when the column has no width of its own
};

struct LimitesLectura {
    int maxFilas = 1048576;                      // rows beyond are not kept
    int maxColumnas = 16384;                     // columns beyond are not kept
    qint64 maxBytesParte = 256LL * 1024 * 1024;  // largest XML part accepted, uncompressed
    // Reading the sheet as it goes: the most of its text held at once, in bytes (one cell
    // with its value, or any one run of text, blanks or tag between two others). A sheet
    // that holds more in one place is refused as too large.
    qint64 maxBytesTexto = 16LL * 1024 * 1024;
};

// Reads the first sheet. False with a Spanish description in *error when the file
// cannot be read as a workbook; hoja is then left empty.
bool LeerPrimeraHoja(const QString& ruta, HojaLeida& hoja, QString* error = nullptr,
                     const LimitesLectura& limites = {});

// Reads the first sheet row by row without keeping it: after each row of the sheet that
// is written in the file, `lector` gets its 0-based number and a HojaLeida holding only
// that row's cells (with the workbook's styles and date system, so Texto and Fecha work);
// the cells are let go afterwards. Returning false stops the reading, which still counts
// as a success. The sheet is pulled from the file as it is parsed, so memory does not
// grow with its size: no more than `maxBytesTexto` of it is held at once, whatever it
// holds; the other parts (shared strings, styles) are read whole, each within
// `maxBytesParte`. Rows beyond `maxFilas` are not handed over. False with a Spanish
// description in *error when the file cannot be read as a workbook ("El libro es
// demasiado grande para leerlo." past a limit).
using LectorFila = std::function<bool(int fila, const HojaLeida& celdas)>;
bool LeerFilasPrimeraHoja(const QString& ruta, const LectorFila& lector, QString* error = nullptr,
                          const LimitesLectura& limites = {});

// The text a date value shows under an Excel number format code.
QString TextoFechaConFormato(const QDateTime& valor, const QString& formato);
// True when an Excel number format shows a date or a time.
bool FormatoEsFecha(int idFormato, const QString& codigo);
// "B7" -> fila 6, col 1. False for anything else.
bool LeerReferencia(QStringView ref, int& fila, int& col);

}  // namespace xl
