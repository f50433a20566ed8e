#pragma once
// Writing .xlsx workbooks. A Libro holds its sheets in memory: cells with a typed value
// and a format of their own, merged ranges, column widths, tables, frozen panes and the
// page setup. Nothing touches the disk until Guardar, which writes the whole workbook
// through libxlsxwriter into a temporary file beside the target and then moves it over
// the target, so a failed save never leaves a half-written workbook at the path.
//
// Rows and columns are counted from 0 (row 0 is the sheet's row 1, column 0 is A).
// Column widths are in Excel's character units. A file cannot ask Excel to fit its
// columns, so the fitted width is computed here from the texts and their font sizes
// (AjustarAnchoColumna).

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <memory>
#include <vector>

namespace xl {

enum class AlineacionH { General, Izquierda, Centro, Derecha, Justificar, CentrarEnSeleccion };
enum class AlineacionV { Inferior, Centro, Superior };
// Border line styles, as Excel numbers them.
enum class Borde {
    Ninguno = 0,
    Fino = 1,
    Medio = 2,
    Guiones = 3,
    Puntos = 4,
    Grueso = 5,
    Doble = 6,
    Fina = 7
};

// The format of one cell. An invalid colour is "none" (the sheet's default).
struct Formato {
    QString fuente;  // "" = the workbook's default font (Calibri)
    double tamano = 11;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    QColor colorTexto;
    QColor colorFondo;
    AlineacionH alineacionH = AlineacionH::General;
    AlineacionV alineacionV = AlineacionV::Inferior;
    bool ajustarTexto = false;
    int sangria = 0;
    Borde bordeSuperior = Borde::Ninguno;
    Borde bordeInferior = Borde::Ninguno;
    Borde bordeIzquierdo = Borde::Ninguno;
    Borde bordeDerecho = Borde::Ninguno;
    QString formatoNumero;  // Excel's number format code; "" = General

    bool operator==(const Formato& o) const;
    bool operator!=(const Formato& o) const { return !(*this == o); }
};

// What a cell holds.
struct ValorCelda {
    enum Tipo { Vacio, Texto, Numero, FechaHora, Formula, Booleano };
    Tipo tipo = Vacio;
    QString texto;      // Texto; the formula for Formula (A1 notation, with or without "=")
    double numero = 0;  // Numero, Booleano (0/1)
    QDateTime fecha;    // FechaHora; a time alone has the date 30/12/1899
};

struct Rango {
    int fila1 = 0, col1 = 0, fila2 = 0, col2 = 0;
    bool operator==(const Rango& o) const = default;
};

class Libro;

class Hoja {
public:
    const QString& Nombre() const { return m_nombre; }

    // ---- values (each keeps the cell's format) ----
    void Texto(int fila, int col, const QString& texto);
    void Numero(int fila, int col, double valor);
    // A date and/or time shown with the given Excel format code ("dd/mm/yyyy", "hh:mm").
    void FechaHora(int fila, int col, const QDateTime& valor, const QString& formato);
    void Formula(int fila, int col, const QString& formula);
    void Booleano(int fila, int col, bool valor);
    void Borrar(int fila, int col);  // value and format
    // A grid text typed as the exports type it: a number when the regional settings read
    // it as one (grouping and currency sign included), a real date/time cell when they read
    // it as a date or time (format "dd/mm/yyyy", "hh:mm", "hh:mm:ss" or both, following
    // the text), else the text itself.
    void ValorTipado(int fila, int col, const QString& texto);
    // The format code ValorTipado gives a date/time text ("" when the text is not one).
    static QString FormatoFechaDeTexto(const QString& texto);

    ValorCelda Valor(int fila, int col) const;
    // The cell's format, made on first use; changes apply to that cell only.
    Formato& FormatoDe(int fila, int col);
    Formato FormatoLeido(int fila, int col) const;
    // Applies f to the format of every cell of the range (cells without value included).
    void FormatoRango(const Rango& rango, const std::function<void(Formato&)>& f);

    // ---- layout ----
    void Combinar(const Rango& rango);
    // Width in characters; 0 hides the column.
    void AnchoColumna(int col, double ancho);
    void OcultarColumna(int col);
    // Fits the column to the texts it holds now, as Excel's AutoFit does at the moment it
    // is asked (merged cells do not count; an empty column keeps the default width).
    void AjustarAnchoColumna(int col);
    void AltoFila(int fila, double puntos);
    // An Excel table over the range, first row as its headers. Table headers must be
    // texts, unique and not empty: an empty header becomes "ColumnaN" and a repeated
    // one gets a number, as Excel does; the header cells are rewritten accordingly.
    // estilo: "TableStyleLight1".."21", "TableStyleMedium1".."28", "TableStyleDark1".."11".
    void AgregarTabla(const Rango& rango, const QString& nombre, const QString& estilo);
    // Rows above `fila` and columns left of `col` stay in view.
    void InmovilizarPaneles(int fila, int col);
    // Rows / columns printed on every page.
    void FilasTitulo(int fila1, int fila2);
    void ColumnasTitulo(int col1, int col2);
    // Page header and footer in Excel's codes ("&L", "&C", "&R", "&P"...). Literal text
    // put into them goes through TextoEncabezado so that "&" prints as itself.
    void Encabezado(const QString& codigos);
    void PiePagina(const QString& codigos);
    static QString TextoEncabezado(const QString& literal);
    void Horizontal(bool si = true);
    void Margenes(double izquierda, double derecha, double superior, double inferior);  // inches
    void Zoom(int porcentaje);
    // Excel's paper code (1 letter, 9 A4, 10 A4 small...); 0 leaves the printer's default.
    void TamanoPapel(int codigo);
    // Distance of the page header and footer from the paper's edge, in inches.
    void MargenesEncabezadoPie(double encabezado, double pie);
    // A picture whose top-left corner lies on the cell, scaled.
    void Imagen(int fila, int col, const QString& ruta, double escalaX = 1, double escalaY = 1);

    // Used by Libro while saving.
    struct Datos;
    const Datos& datos() const { return *m_d; }
    Datos& datos() { return *m_d; }

    ~Hoja();

private:
    friend class Libro;
    explicit Hoja(const QString& nombre);
    QString m_nombre;
    std::unique_ptr<Datos> m_d;
};

class Libro {
public:
    Libro();
    ~Libro();
    Libro(const Libro&) = delete;
    Libro& operator=(const Libro&) = delete;

    // A new sheet ("Hoja1", "Hoja2"... when no name is given).
    Hoja& AgregarHoja(const QString& nombre = {});
    int NumeroHojas() const { return int(m_hojas.size()); }
    Hoja& HojaNumero(int indice) { return *m_hojas[size_t(indice)]; }

    // Writes the workbook to ruta, replacing a file that is there. False, with a Spanish
    // description in *error, when it could not be written; the file at ruta is then left
    // as it was.
    bool Guardar(const QString& ruta, QString* error = nullptr);

private:
    std::vector<std::unique_ptr<Hoja>> m_hojas;
};

// Column width (characters) that fits the given texts at the given font, as Excel's
// own fitting would come close to.
double AnchoParaTextos(const QStringList& textos, double tamano, bool negrita);

}  // namespace xl
