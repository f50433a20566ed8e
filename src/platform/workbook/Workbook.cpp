/*
 * Collects spreadsheet content in memory and turns it into an xlsx file with libxlsxwriter in a
 * single pass. A sheet's setters store values, formats and layout in its Datos, with cells keyed
 * by position; nothing reaches the disk until Guardar. A refused argument doesn't stop the caller:
 * the sheet remembers the first one and Guardar then fails with that text. Guardar settles the
 * table headers, writes each sheet's merges, cells, sizes, tables and page setup in that order,
 * and closes the workbook into a temporary file. That file replaces the target when no step has
 * reported a problem.
 */
#include "Workbook.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/vb/VB.h"

namespace xl {

namespace {

constexpr int kMaxTextoCelda = 32767;  // Excel's limit for one cell
constexpr int kMaxEncabezado = 255;    // Excel's limit for a page header or footer
constexpr double kAnchoMaximo = 255;   // Excel's widest column
// Rows and columns count from 0 here, so the last valid cell is (1048575, 16383).
constexpr int kMaxFilas = 1048576;
constexpr int kMaxColumnas = 16384;

// Packs a position into one hash key, with the row in the high 32 bits and the column in the low
// 32: (2, 3) becomes 0x0000000200000003. AjustarAnchoColumna and Guardar unpack it with the same
// shift and mask, so the layout must change in all three places together.
quint64 clave(int fila, int col)
{
    // Passing through quint32 keeps a negative column from spreading its sign bits over the row
    // half.
    return (quint64(quint32(fila)) << 32) | quint32(col);
}

bool posicionValida(int fila, int col)
{
    return fila >= 0 && fila < kMaxFilas && col >= 0 && col < kMaxColumnas;
}

}  // namespace

// Formatos::de uses this to recognise the default format. A field added to Formato has to be added
// here and in claveFormato; otherwise a cell that differs only in that field is written without
// it.
bool Formato::operator==(const Formato& o) const
{
    return fuente == o.fuente && tamano == o.tamano && negrita == o.negrita && cursiva == o.cursiva &&
           subrayado == o.subrayado && colorTexto == o.colorTexto && colorFondo == o.colorFondo &&
           alineacionH == o.alineacionH && alineacionV == o.alineacionV && ajustarTexto == o.ajustarTexto &&
           sangria == o.sangria && bordeSuperior == o.bordeSuperior && bordeInferior == o.bordeInferior &&
           bordeIzquierdo == o.bordeIzquierdo && bordeDerecho == o.bordeDerecho &&
           formatoNumero == o.formatoNumero;
}

// Declared ahead because AjustarAnchoColumna measures cells with it before its definition.
QString textoMostrado(const ValorCelda& v, const Formato& f);

// All the state of a sheet between the setters and Guardar. Apart from the values checked by the
// setters, it is plain storage: Guardar decides what each unset field means.
struct Hoja::Datos {
    struct Celda {
        ValorCelda valor;
        Formato formato;
    };
    struct Tabla {
        Rango rango;
        QString nombre;
        QString estilo;
    };
    // Just the path is kept; the picture is read while saving, so the file must still exist then.
    struct Img {
        int fila, col;
        QString ruta;
        double escalaX, escalaY;
    };
    // Value and format share one entry, so formatting a position creates a cell whose value is
    // empty. The hash has no row order, and code that walks it must not expect one.
    QHash<quint64, Celda> celdas;
    QList<Rango> combinados;
    // Width by column; 0 stands for a hidden column, and a column without an entry keeps the
    // default width.
    QMap<int, double> anchos;
    QMap<int, double> altos;
    QList<Tabla> tablas;
    int panelFila = 0, panelCol = 0;
    // Repeated rows and columns for printing; -1 means none.
    int filaTit1 = -1, filaTit2 = -1, colTit1 = -1, colTit2 = -1;
    QString encabezado, pie;
    bool horizontal = false;
    // The margins below are passed on only when this is set. Their order is left, right, top,
    // bottom, in inches.
    bool conMargenes = false;
    double margenes[4] = {0.7, 0.7, 0.75, 0.75};
    int zoom = 100;
    // 0 leaves the paper size unset in the file.
    int papel = 0;
    double margenEncabezado = -1, margenPie = -1;  // below 0: Excel's default
    QList<Img> imagenes;
    QString error;  // the first argument refused while building

    // Creates the cell when it is missing, so the position must have been checked first. Don't
    // hold the reference while other cells are added: an insertion may move the entries.
    Celda& celda(int fila, int col) { return celdas[clave(fila, col)]; }
    // Keeps the first refusal, since later ones are often consequences of it. Guardar refuses to
    // write the sheet while this text is set.
    void rechazar(const QString& texto)
    {
        if (error.isEmpty()) error = texto;
    }
};

Hoja::Hoja(const QString& nombre) : m_nombre(nombre), m_d(std::make_unique<Datos>()) {}
// Defined here, where Datos is complete, because destroying the owned Datos needs its full type.
Hoja::~Hoja() = default;

// ---------------------------------------------------------------- values

#define XL_VALIDAR(fila, col)                                                                         \
    if (!posicionValida(fila, col)) {                                                                 \
        m_d->rechazar(QStringLiteral("La celda (%1, %2) está fuera de la hoja.").arg(fila).arg(col)); \
        return;                                                                                       \
    }

// Replaces the value and leaves the cell's format alone. Longer texts are cut to the cell limit
// without counting as an error.
void Hoja::Texto(int fila, int col, const QString& texto)
{
    XL_VALIDAR(fila, col);
    ValorCelda& v = m_d->celda(fila, col).valor;
    // Clears number, date and text together, so nothing of an earlier value of another type
    // remains.
    v = {};
    v.tipo = ValorCelda::Texto;
    v.texto = texto.left(kMaxTextoCelda);
}

void Hoja::Numero(int fila, int col, double valor)
{
    XL_VALIDAR(fila, col);
    ValorCelda& v = m_d->celda(fila, col).valor;
    v = {};
    // A cell can't hold infinity or NaN as a number, so the error text that Excel shows for them
    // is stored instead.
    if (!std::isfinite(valor)) {
        v.tipo = ValorCelda::Texto;
        v.texto = QStringLiteral("#NUM!");
        return;
    }
    v.tipo = ValorCelda::Numero;
    v.numero = valor;
}

// Stores the date and replaces the cell's number format, leaving font, colours and borders as they
// were. The format matters because Guardar writes the date as a plain number, which reads as a
// date only through it.
void Hoja::FechaHora(int fila, int col, const QDateTime& valor, const QString& formato)
{
    XL_VALIDAR(fila, col);
    Datos::Celda& c = m_d->celda(fila, col);
    c.valor = {};
    c.valor.tipo = ValorCelda::FechaHora;
    c.valor.fecha = valor;
    c.formato.formatoNumero = formato;
}

// The leading "=" is optional; Guardar removes one if present.
void Hoja::Formula(int fila, int col, const QString& formula)
{
    XL_VALIDAR(fila, col);
    ValorCelda& v = m_d->celda(fila, col).valor;
    v = {};
    v.tipo = ValorCelda::Formula;
    v.texto = formula;
}

void Hoja::Booleano(int fila, int col, bool valor)
{
    XL_VALIDAR(fila, col);
    ValorCelda& v = m_d->celda(fila, col).valor;
    v = {};
    v.tipo = ValorCelda::Booleano;
    // A boolean travels in the numeric field as 1 or 0; Guardar turns it back by testing for
    // non-zero.
    v.numero = valor ? 1 : 0;
}

// Drops value and format together. No range check is needed, since positions outside the sheet are
// never stored and removing a missing key does nothing. Merges and tables over the cell stay.
void Hoja::Borrar(int fila, int col)
{
    m_d->celdas.remove(clave(fila, col));
}

// Chooses a date format from the way the text is written, or returns an empty string when it isn't
// a date. "14:05" gives "hh:mm", and "03/02/2024 14:05:09" gives "dd/mm/yyyy hh:mm:ss".
QString Hoja::FormatoFechaDeTexto(const QString& texto)
{
    // Numbers are ruled out before dates, so a text that could pass for both stays a number.
    if (texto.trimmed().isEmpty() || vb::IsNumeric(texto) || !vb::IsDate(texto)) return {};
    const QDateTime f = vb::CDate(texto);
    // Seconds are recognised by a second colon between digits: "14:05:09" matches and "14:05"
    // doesn't.
    static const QRegularExpression conSegundos(QStringLiteral("\\d:\\d{1,2}:\\d"));
    const bool hayHora = texto.contains(QLatin1Char(':'));
    // 30/12/1899 is day zero of VB dates, the date a time without a day carries.
    const bool hayFecha = f.date() != QDate(1899, 12, 30);
    const QString hora =
        conSegundos.match(texto).hasMatch() ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm");
    if (hayFecha && hayHora) return QStringLiteral("dd/mm/yyyy ") + hora;
    if (hayHora) return hora;
    return QStringLiteral("dd/mm/yyyy");
}

// Stores a text as the type it looks like, trying number, then date, then plain text. Callers that
// must keep a text such as a code with leading zeros should use Texto instead.
void Hoja::ValorTipado(int fila, int col, const QString& texto)
{
    if (vb::IsNumeric(texto)) {
        Numero(fila, col, vb::CDbl(texto));
        return;
    }
    const QString formato = FormatoFechaDeTexto(texto);
    if (!formato.isEmpty()) {
        FechaHora(fila, col, vb::CDate(texto), formato);
        return;
    }
    Texto(fila, col, texto);
}

// Reading doesn't create the cell: a missing position yields an empty value.
ValorCelda Hoja::Valor(int fila, int col) const
{
    const auto it = m_d->celdas.constFind(clave(fila, col));
    return it == m_d->celdas.cend() ? ValorCelda{} : it->valor;
}

// Gives the cell's format for editing and creates the cell if needed. Use the reference at once,
// before other cells are added. To look at a format without creating anything, use FormatoLeido.
Formato& Hoja::FormatoDe(int fila, int col)
{
    if (!posicionValida(fila, col)) {
        m_d->rechazar(QStringLiteral("La celda (%1, %2) está fuera de la hoja.").arg(fila).arg(col));
        // The caller still needs something to write to, so it gets a scratch format that belongs
        // to no cell. It is reset each time so that settings from one refused call don't show up
        // in the next.
        static thread_local Formato descartado;
        descartado = {};
        return descartado;
    }
    return m_d->celda(fila, col).formato;
}

Formato Hoja::FormatoLeido(int fila, int col) const
{
    const auto it = m_d->celdas.constFind(clave(fila, col));
    return it == m_d->celdas.cend() ? Formato{} : it->formato;
}

void Hoja::FormatoRango(const Rango& r, const std::function<void(Formato&)>& f)
{
    // Both ends are included, and each position in the range gets a cell entry even if it had no
    // value, which is how empty cells receive borders or fills. A range whose end lies before its
    // start does nothing.
    for (int fila = r.fila1; fila <= r.fila2; ++fila)
        for (int col = r.col1; col <= r.col2; ++col) f(FormatoDe(fila, col));
}

// ---------------------------------------------------------------- layout

void Hoja::Combinar(const Rango& r)
{
    // Checking the two corners and their order is enough, as every cell of the rectangle lies
    // between them.
    if (!posicionValida(r.fila1, r.col1) || !posicionValida(r.fila2, r.col2) || r.fila2 < r.fila1 ||
        r.col2 < r.col1) {
        m_d->rechazar(QStringLiteral("El rango a combinar no es válido."));
        return;
    }
    if (r.fila1 == r.fila2 && r.col1 == r.col2) return;  // one cell: nothing to merge
    m_d->combinados.append(r);
}

// Unlike a bad cell position, a column outside the sheet is ignored and doesn't make Guardar fail.
// A width of 0 or less ends up as 0, which hides the column.
void Hoja::AnchoColumna(int col, double ancho)
{
    if (col < 0 || col >= kMaxColumnas) return;
    m_d->anchos[col] = std::clamp(ancho, 0.0, kAnchoMaximo);
}

void Hoja::OcultarColumna(int col)
{
    AnchoColumna(col, 0);
}

// Sets the width from the cells present now; texts added later don't widen it, so call it after
// filling the column. It walks all the cells of the sheet on each call.
void Hoja::AjustarAnchoColumna(int col)
{
    if (col < 0 || col >= kMaxColumnas) return;
    double mayor = 0;
    for (auto it = m_d->celdas.cbegin(); it != m_d->celdas.cend(); ++it) {
        if (int(it.key() & 0xFFFFFFFFu) != col) continue;
        const int fila = int(it.key() >> 32);
        // Merged cells are left out, because their text may spread over several columns and would
        // make this one far too wide.
        const bool combinada =
            std::any_of(m_d->combinados.cbegin(), m_d->combinados.cend(), [&](const Rango& r) {
                return fila >= r.fila1 && fila <= r.fila2 && col >= r.col1 && col <= r.col2;
            });
        if (!combinada)
            mayor = std::max(mayor, AnchoParaTextos({textoMostrado(it->valor, it->formato)},
                                                    it->formato.tamano, it->formato.negrita));
    }
    // With nothing to measure, any earlier width is dropped, including the 0 of a hidden column,
    // and the default applies again.
    if (mayor > 0)
        m_d->anchos[col] = mayor;
    else
        m_d->anchos.remove(col);
}

void Hoja::AltoFila(int fila, double puntos)
{
    if (fila < 0 || fila >= kMaxFilas) return;
    // 409 points is Excel's tallest row.
    m_d->altos[fila] = std::clamp(puntos, 0.0, 409.0);
}

void Hoja::AgregarTabla(const Rango& rango, const QString& nombre, const QString& estilo)
{
    // The end row must lie below the first one, because a table needs its header row and at least
    // one row of data: rows 0 to 0 are refused, 0 to 1 accepted. A single column is enough.
    if (!posicionValida(rango.fila1, rango.col1) || !posicionValida(rango.fila2, rango.col2) ||
        rango.fila2 <= rango.fila1 || rango.col2 < rango.col1) {
        m_d->rechazar(QStringLiteral("El rango de la tabla %1 no es válido.").arg(nombre));
        return;
    }
    m_d->tablas.append({rango, nombre, estilo});
}

// Takes the first row and column that still scroll: (1, 0) freezes the top row alone. Negative
// values count as 0, and (0, 0) freezes nothing.
void Hoja::InmovilizarPaneles(int fila, int col)
{
    m_d->panelFila = std::max(fila, 0);
    m_d->panelCol = std::max(col, 0);
}

// Not checked here. Guardar skips the pair when the start is negative or the end comes before it,
// so (-1, -1) removes the repeated rows.
void Hoja::FilasTitulo(int fila1, int fila2)
{
    m_d->filaTit1 = fila1;
    m_d->filaTit2 = fila2;
}

void Hoja::ColumnasTitulo(int col1, int col2)
{
    m_d->colTit1 = col1;
    m_d->colTit2 = col2;
}

namespace {
// Cuts a header or footer to Excel's length without leaving half of an "&" code.
QString recortarCodigos(const QString& s)
{
    if (s.size() <= kMaxEncabezado) return s;
    QString r = s.left(kMaxEncabezado);
    // "&&" is a literal ampersand, so an odd run at the cut means the last "&" has lost its
    // partner or code letter. A text ending in "&&&" loses one and keeps a whole "&&"; one ending
    // in "&&" stays as it is.
    int amp = 0;
    for (int i = r.size() - 1; i >= 0 && r[i] == QLatin1Char('&'); --i) ++amp;
    if (amp % 2 == 1) r.chop(1);
    return r;
}
}  // namespace

void Hoja::Encabezado(const QString& codigos)
{
    m_d->encabezado = recortarCodigos(codigos);
}

void Hoja::PiePagina(const QString& codigos)
{
    m_d->pie = recortarCodigos(codigos);
}

// Makes free text usable inside a header or footer: "A & B" becomes "A && B", so the ampersand
// isn't read as a code. Apply it to the literal pieces before joining them with codes; Encabezado
// and PiePagina don't escape anything.
QString Hoja::TextoEncabezado(const QString& literal)
{
    QString r = literal;
    r.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // A Windows line break turns into one space, as the "\r" vanishes and the "\n" is replaced.
    r.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

void Hoja::Horizontal(bool si)
{
    m_d->horizontal = si;
}

void Hoja::Margenes(double izquierda, double derecha, double superior, double inferior)
{
    m_d->conMargenes = true;
    m_d->margenes[0] = izquierda;
    m_d->margenes[1] = derecha;
    m_d->margenes[2] = superior;
    m_d->margenes[3] = inferior;
}

void Hoja::Zoom(int porcentaje)
{
    // Excel accepts zooms from 10 to 400 percent.
    m_d->zoom = std::clamp(porcentaje, 10, 400);
}

void Hoja::TamanoPapel(int codigo)
{
    // The limit also guarantees that the code fits the uint8_t Guardar casts it to.
    if (codigo < 0 || codigo > 255) {
        m_d->rechazar(QStringLiteral("Tamaño de papel no válido: %1").arg(codigo));
        return;
    }
    m_d->papel = codigo;
}

// A negative value leaves that distance at the default. A distance of 0 or more makes Guardar
// write the header or footer even if its text is empty.
void Hoja::MargenesEncabezadoPie(double encabezado, double pie)
{
    m_d->margenEncabezado = encabezado;
    m_d->margenPie = pie;
}

void Hoja::Imagen(int fila, int col, const QString& ruta, double escalaX, double escalaY)
{
    XL_VALIDAR(fila, col);
    m_d->imagenes.append({fila, col, ruta, escalaX, escalaY});
}

#undef XL_VALIDAR

// ---------------------------------------------------------------- widths

double AnchoParaTextos(const QStringList& textos, double tamano, bool negrita)
{
    // Length of the longest line, not of the whole text, since a line break in a cell starts a new
    // line.
    int largo = 0;
    for (const QString& t : textos) {
        QString s = t;
        s.remove(QLatin1Char('\r'));
        for (const QString& linea : s.split(QLatin1Char('\n'))) largo = std::max(largo, int(linea.size()));
    }
    // 0 tells AjustarAnchoColumna that there was nothing to fit.
    if (largo == 0) return 0;
    // Column widths are counted in characters of the default 11-point font, so the length is
    // scaled by the size, with a tenth more for bold and 1.5 characters of padding. Ten characters
    // at 22 points give 10 * 2 + 1.5 = 21.5. A size of 0 or less counts as 11.
    const double factor = (tamano > 0 ? tamano : 11) / 11.0 * (negrita ? 1.1 : 1.0);
    return std::min(kAnchoMaximo, largo * factor + 1.5);
}

// The text a cell shows, as far as its width goes.
QString textoMostrado(const ValorCelda& v, const Formato& f)
{
    switch (v.tipo) {
        case ValorCelda::Texto:
            return v.texto;
        case ValorCelda::Numero: {
            QString s = vb::CStr(v.numero);
            // A comma in the format asks for thousands grouping. The separators are made up for in
            // length only: 1234567 has 7 characters, so two dots are added, reaching the 9 of
            // "1.234.567".
            if (f.formatoNumero.contains(QLatin1Char(','))) s += QString(int(s.size()) / 3, QLatin1Char('.'));
            return s;
        }
        case ValorCelda::FechaHora:
            // The pattern is about as long as the date it produces, so it serves for measuring.
            // Code that needs the real date must format it itself, as cabecerasTabla does.
            return f.formatoNumero.isEmpty() ? QStringLiteral("dd/mm/yyyy") : f.formatoNumero;
        case ValorCelda::Booleano:
            return QStringLiteral("VERDADERO");
        // Empty cells and formulas yield no text; the result of a formula isn't known here, so it
        // doesn't count towards a width.
        default:
            return {};
    }
}

namespace {

// The Excel serial number of a date and time (1900 date system, Excel's leap-year
// slip before March 1900 included); a time alone gives its fraction of a day.
double serialExcel(const QDateTime& f)
{
    const QDate d = f.date();
    const QTime t = f.time().isValid() ? f.time() : QTime(0, 0);
    // Time as a part of the day: 18:00 is 64800000 / 86400000 = 0.75.
    const double fraccion = (t.msecsSinceStartOfDay()) / 86400000.0;
    if (!d.isValid() || d == QDate(1899, 12, 30)) return fraccion;
    qint64 dias = QDate(1899, 12, 30).daysTo(d);
    // Excel counts a 29 February 1900 that never existed. Counting from 30/12/1899 is therefore
    // right from 1 March 1900 (61) on, and earlier dates need one less: 1 January 1900 is 2 days
    // away and becomes 1.
    if (d < QDate(1900, 3, 1)) dias -= 1;
    return double(dias) + fraccion;
}

// The result is usually a temporary, so a constData() taken from it lasts until the end of that
// statement. Text the library keeps a pointer to must be stored in Guardar's guardados first.
QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

uint8_t alineacionLxw(AlineacionH a)
{
    switch (a) {
        case AlineacionH::Izquierda:
            return LXW_ALIGN_LEFT;
        case AlineacionH::Centro:
            return LXW_ALIGN_CENTER;
        case AlineacionH::Derecha:
            return LXW_ALIGN_RIGHT;
        case AlineacionH::Justificar:
            return LXW_ALIGN_JUSTIFY;
        case AlineacionH::CentrarEnSeleccion:
            return LXW_ALIGN_CENTER_ACROSS;
        default:
            return LXW_ALIGN_NONE;
    }
}

uint8_t alineacionLxw(AlineacionV a)
{
    switch (a) {
        case AlineacionV::Centro:
            return LXW_ALIGN_VERTICAL_CENTER;
        case AlineacionV::Superior:
            return LXW_ALIGN_VERTICAL_TOP;
        default:
            return LXW_ALIGN_VERTICAL_BOTTOM;
    }
}

lxw_color_t colorLxw(const QColor& c)
{
    // Packs the colour as 0xRRGGBB: (255, 128, 0) gives 0xFF8000. Alpha is dropped.
    return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue());
}

// Text key under which Formatos shares a format. Any field left out would make cells that differ
// in it share whichever format was created first. An unset colour gives an empty part, which keeps
// it apart from black, "#000000".
QString claveFormato(const Formato& f)
{
    return QStringLiteral("%1|%2|%3%4%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15|%16|%17")
        .arg(f.fuente)
        .arg(f.tamano)
        .arg(int(f.negrita))
        .arg(int(f.cursiva))
        .arg(int(f.subrayado))
        .arg(f.colorTexto.isValid() ? f.colorTexto.name() : QString())
        .arg(f.colorFondo.isValid() ? f.colorFondo.name() : QString())
        .arg(int(f.alineacionH))
        .arg(int(f.alineacionV))
        .arg(int(f.ajustarTexto))
        .arg(f.sangria)
        .arg(int(f.bordeSuperior))
        .arg(int(f.bordeInferior))
        .arg(int(f.bordeIzquierdo))
        .arg(int(f.bordeDerecho))
        .arg(f.formatoNumero);
}

// Formats are shared by every cell that looks the same.
class Formatos {
public:
    // The formats belong to the workbook and are freed with it, so neither this object nor its
    // pointers may be used after workbook_close.
    explicit Formatos(lxw_workbook* wb) : m_wb(wb) {}

    lxw_format* de(const Formato& f)
    {
        // A null format means the library's default look. Guardar also relies on it to tell that
        // an empty cell needs no writing.
        if (f == Formato{}) return nullptr;
        const QString k = claveFormato(f);
        if (lxw_format* hecho = m_hechos.value(k)) return hecho;
        lxw_format* x = workbook_add_format(m_wb);
        if (!f.fuente.isEmpty()) format_set_font_name(x, utf8(f.fuente).constData());
        // 11 is already the library's default size.
        if (f.tamano > 0 && f.tamano != 11) format_set_font_size(x, f.tamano);
        if (f.negrita) format_set_bold(x);
        if (f.cursiva) format_set_italic(x);
        if (f.subrayado) format_set_underline(x, LXW_UNDERLINE_SINGLE);
        if (f.colorTexto.isValid()) format_set_font_color(x, colorLxw(f.colorTexto));
        if (f.colorFondo.isValid()) {
            format_set_pattern(x, LXW_PATTERN_SOLID);
            format_set_bg_color(x, colorLxw(f.colorFondo));
        }
        // The same call sets both directions; the library keeps horizontal and vertical alignment
        // apart, so the second call doesn't undo the first.
        if (f.alineacionH != AlineacionH::General) format_set_align(x, alineacionLxw(f.alineacionH));
        if (f.alineacionV != AlineacionV::Inferior) format_set_align(x, alineacionLxw(f.alineacionV));
        if (f.ajustarTexto) format_set_text_wrap(x);
        if (f.sangria > 0) format_set_indent(x, uint8_t(std::min(f.sangria, 15)));
        // The enum's value is passed on as the library's border style number, so Borde must keep
        // the same numbering.
        if (f.bordeSuperior != Borde::Ninguno) format_set_top(x, uint8_t(f.bordeSuperior));
        if (f.bordeInferior != Borde::Ninguno) format_set_bottom(x, uint8_t(f.bordeInferior));
        if (f.bordeIzquierdo != Borde::Ninguno) format_set_left(x, uint8_t(f.bordeIzquierdo));
        if (f.bordeDerecho != Borde::Ninguno) format_set_right(x, uint8_t(f.bordeDerecho));
        if (!f.formatoNumero.isEmpty()) format_set_num_format(x, utf8(f.formatoNumero).constData());
        m_hechos.insert(k, x);
        return x;
    }

private:
    lxw_workbook* m_wb;
    QHash<QString, lxw_format*> m_hechos;
};

// "TableStyleLight9" -> (light, 9); the default style for anything else.
void estiloTabla(const QString& estilo, uint8_t& tipo, uint8_t& numero)
{
    static const QRegularExpression re(QStringLiteral("^TableStyle(Light|Medium|Dark)(\\d+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(estilo);
    // Set before any check, so that each early return below leaves the default style.
    tipo = LXW_TABLE_STYLE_TYPE_DEFAULT;
    numero = 0;
    if (!m.hasMatch()) return;
    const QString t = m.captured(1).toLower();
    const int n = m.captured(2).toInt();
    // Excel has 21 light, 28 medium and 11 dark styles; "TableStyleMedium30" falls back to the
    // default. A number too long for toInt gives 0 and is turned away by the same test.
    const int max = t == QLatin1String("light") ? 21 : t == QLatin1String("medium") ? 28 : 11;
    if (n < 1 || n > max) return;
    tipo = t == QLatin1String("light")    ? LXW_TABLE_STYLE_TYPE_LIGHT
           : t == QLatin1String("medium") ? LXW_TABLE_STYLE_TYPE_MEDIUM
                                          : LXW_TABLE_STYLE_TYPE_DARK;
    numero = uint8_t(n);
}

QString descripcionLxw(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

}  // namespace

// ---------------------------------------------------------------- Libro

Libro::Libro() = default;
Libro::~Libro() = default;

// Without a name the sheet gets one from its position, such as "Hoja3" for the third. The returned
// reference stays valid as more sheets are added, because each sheet is allocated on its own. An
// unusable name isn't noticed until Guardar.
Hoja& Libro::AgregarHoja(const QString& nombre)
{
    const QString n = nombre.isEmpty() ? QStringLiteral("Hoja%1").arg(m_hojas.size() + 1) : nombre;
    m_hojas.push_back(std::unique_ptr<Hoja>(new Hoja(n)));
    return *m_hojas.back();
}

namespace {

// Headers of a table as Excel keeps them: texts, none empty, none repeated (without
// regard to case). Rewrites the header cells.
QStringList cabecerasTabla(Hoja& hoja, const Rango& r)
{
    QStringList nombres;
    QSet<QString> usados;
    for (int c = r.col1; c <= r.col2; ++c) {
        const ValorCelda v = hoja.Valor(r.fila1, c);
        QString n = textoMostrado(v, hoja.FormatoLeido(r.fila1, c));
        // textoMostrado gives the pattern for a date, so the header text is formatted from the
        // date itself, or from its time when it has no day.
        if (v.tipo == ValorCelda::FechaHora)
            n = vb::Format(v.fecha, v.fecha.date() == QDate(1899, 12, 30) ? QStringLiteral("HH:mm:ss")
                                                                          : QStringLiteral("dd/mm/yyyy"));
        if (v.tipo == ValorCelda::Formula) n.clear();
        // Numbered by place in the table, not in the sheet: an empty third header becomes
        // "Columna3".
        if (n.trimmed().isEmpty()) n = QStringLiteral("Columna%1").arg(c - r.col1 + 1);
        QString unico = n;
        // Compared in upper case, as Excel does. After "Total", a second "total" becomes "total2"
        // and a third "total3".
        for (int k = 2; usados.contains(unico.toUpper()); ++k) unico = n + QString::number(k);
        usados.insert(unico.toUpper());
        nombres.append(unico);
        const Formato f = hoja.FormatoLeido(r.fila1, c);
        // The cell must hold the same text as the table's column name; Excel reports the file as
        // damaged when they differ.
        hoja.Texto(r.fila1, c, unico);
        hoja.FormatoDe(r.fila1, c) = f;
    }
    return nombres;
}

}  // namespace

// Returns false with a text in error, if given, when something fails; the target isn't touched
// before the final rename. On success error is left as it was. Saving also changes the sheets, as
// table headers are made unique in place.
bool Libro::Guardar(const QString& ruta, QString* error)
{
    auto fallar = [&](const QString& texto) {
        if (error) *error = texto;
        return false;
    };
    // Mistakes made while building are reported before anything is created on disk.
    for (const auto& h : m_hojas)
        if (!h->datos().error.isEmpty()) return fallar(h->datos().error);

    const QFileInfo destino(ruta);
    const QDir carpeta = destino.absoluteDir();
    // A path ending in a slash has a folder but no file name, and is refused here.
    if (ruta.trimmed().isEmpty() || destino.fileName().isEmpty())
        return fallar(QStringLiteral("No se indicó el nombre del archivo."));
    if (!carpeta.exists())
        return fallar(
            QStringLiteral("La carpeta %1 no existe.").arg(QDir::toNativeSeparators(carpeta.path())));

    // The workbook is written beside the target and moved over it once it is whole.
    QTemporaryFile reserva(
        carpeta.filePath(QStringLiteral(".~") + destino.completeBaseName() + QStringLiteral("-XXXXXX.tmp")));
    // The file has to outlive this object to be renamed, so each failure after this point removes
    // it by hand.
    reserva.setAutoRemove(false);
    if (!reserva.open())
        return fallar(QStringLiteral("No se puede escribir en la carpeta %1.")
                          .arg(QDir::toNativeSeparators(carpeta.path())));
    const QString temporal = reserva.fileName();
    // The empty file stays on disk and holds the unique name; the library opens it again by that
    // name.
    reserva.close();
    // Named variables, because the library receives raw pointers to these bytes.
    const QByteArray nombreTemporal = QFile::encodeName(temporal);
    const QByteArray carpetaTrabajo = QFile::encodeName(QDir::tempPath());

    lxw_workbook_options opciones{};
    // The mode with constant memory needs cells in row order, while here they come in hash order
    // and the first cell of a merge is written twice.
    opciones.constant_memory = LXW_FALSE;
    opciones.tmpdir = const_cast<char*>(carpetaTrabajo.constData());
    opciones.use_zip64 = LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(nombreTemporal.constData(), &opciones);
    if (!wb) {
        QFile::remove(temporal);
        return fallar(QStringLiteral("No se pudo crear el libro %1.").arg(QDir::toNativeSeparators(ruta)));
    }

    QString problema;
    // Notes the first problem and lets the work go on, so that control still reaches
    // workbook_close, which frees the workbook.
    auto anotar = [&](lxw_error e, const QString& que) {
        if (e != LXW_NO_ERROR && problema.isEmpty())
            problema = QStringLiteral("%1: %2").arg(que, descripcionLxw(e));
    };
    Formatos formatos(wb);
    // Text kept alive until the workbook is closed (libxlsxwriter copies most, not all).
    std::vector<QByteArray> guardados;

    for (const auto& hp : m_hojas) {
        Hoja& hoja = *hp;
        Hoja::Datos& d = hoja.datos();
        const QByteArray nombreHoja = utf8(hoja.Nombre());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nombreHoja.constData());
        if (!ws) {
            anotar(LXW_ERROR_PARAMETER_VALIDATION, QStringLiteral("Hoja %1").arg(hoja.Nombre()));
            break;
        }

        // Must run before the cells are written, since it rewrites header cells and may create
        // missing ones. The list runs parallel to d.tablas and is read by index further down.
        QList<QStringList> cabeceras;
        for (const auto& t : d.tablas) cabeceras.append(cabecerasTabla(hoja, t.rango));

        // Merged ranges first: they blank their cells, and the first cell's own value is
        // written after them.
        for (const Rango& r : d.combinados) {
            // The merged area takes its look from its top left cell.
            const auto it = d.celdas.constFind(clave(r.fila1, r.col1));
            lxw_format* f = it == d.celdas.cend() ? nullptr : formatos.de(it->formato);
            anotar(worksheet_merge_range(ws, lxw_row_t(r.fila1), lxw_col_t(r.col1), lxw_row_t(r.fila2),
                                         lxw_col_t(r.col2), "", f),
                   QStringLiteral("Combinar celdas"));
        }

        for (auto it = d.celdas.cbegin(); it != d.celdas.cend(); ++it) {
            const lxw_row_t fila = lxw_row_t(it.key() >> 32);
            const lxw_col_t col = lxw_col_t(it.key() & 0xFFFFFFFFu);
            const ValorCelda& v = it->valor;
            lxw_format* f = formatos.de(it->formato);
            lxw_error e = LXW_NO_ERROR;
            switch (v.tipo) {
                // An empty cell is written only for its format; without one there is nothing to
                // store.
                case ValorCelda::Vacio:
                    if (f) e = worksheet_write_blank(ws, fila, col, f);
                    break;
                case ValorCelda::Texto:
                    if (v.texto.isEmpty())
                        e = f ? worksheet_write_blank(ws, fila, col, f) : LXW_NO_ERROR;
                    else
                        e = worksheet_write_string(ws, fila, col, utf8(v.texto).constData(), f);
                    break;
                case ValorCelda::Numero:
                    e = worksheet_write_number(ws, fila, col, v.numero, f);
                    break;
                case ValorCelda::FechaHora:
                    e = worksheet_write_number(ws, fila, col, serialExcel(v.fecha), f);
                    break;
                case ValorCelda::Formula: {
                    QString formula = v.texto;
                    if (formula.startsWith(QLatin1Char('='))) formula.remove(0, 1);
                    e = worksheet_write_formula(ws, fila, col, utf8(formula).constData(), f);
                    break;
                }
                case ValorCelda::Booleano:
                    e = worksheet_write_boolean(ws, fila, col, v.numero != 0, f);
                    break;
            }
            anotar(e, QStringLiteral("Celda %1%2").arg(QString::number(col)).arg(fila + 1));
        }

        // Column widths: given or fitted ones, and hidden ones.
        for (auto it = d.anchos.cbegin(); it != d.anchos.cend(); ++it) {
            // The library hides a column through an option, so the stored 0 is translated here.
            const bool oculta = it.value() <= 0;
            lxw_row_col_options o{};
            o.hidden = oculta ? LXW_TRUE : LXW_FALSE;
            anotar(worksheet_set_column_opt(ws, lxw_col_t(it.key()), lxw_col_t(it.key()),
                                            oculta ? 0 : it.value(), nullptr, &o),
                   QStringLiteral("Ancho de columna"));
        }
        for (auto it = d.altos.cbegin(); it != d.altos.cend(); ++it)
            anotar(worksheet_set_row(ws, lxw_row_t(it.key()), it.value(), nullptr),
                   QStringLiteral("Alto de fila"));

        for (int t = 0; t < d.tablas.size(); ++t) {
            const auto& tabla = d.tablas[t];
            const QStringList& nombres = cabeceras[t];
            // Sized in full at the start, because punteros holds addresses of its elements and
            // growth would move them.
            std::vector<lxw_table_column> cols(size_t(nombres.size()));
            std::vector<lxw_table_column*> punteros;
            for (int k = 0; k < nombres.size(); ++k) {
                // The vector may grow and move its QByteArray objects, but their text stays where
                // it is, so header pointers taken earlier remain valid.
                guardados.push_back(utf8(nombres[k]));
                cols[size_t(k)] = lxw_table_column{};
                cols[size_t(k)].header = const_cast<char*>(guardados.back().constData());
                const Formato fc = hoja.FormatoLeido(tabla.rango.fila1, tabla.rango.col1 + k);
                // The library writes the header cells again with the table, so it needs their
                // format too or they would lose it.
                cols[size_t(k)].header_format = formatos.de(fc);
                punteros.push_back(&cols[size_t(k)]);
            }
            // The library finds the end of the columns by this null pointer.
            punteros.push_back(nullptr);
            guardados.push_back(utf8(tabla.nombre));
            lxw_table_options o{};
            o.name = const_cast<char*>(guardados.back().constData());
            estiloTabla(tabla.estilo, o.style_type, o.style_type_number);
            o.columns = punteros.data();
            anotar(worksheet_add_table(ws, lxw_row_t(tabla.rango.fila1), lxw_col_t(tabla.rango.col1),
                                       lxw_row_t(tabla.rango.fila2), lxw_col_t(tabla.rango.col2), &o),
                   QStringLiteral("Tabla %1").arg(tabla.nombre));
        }

        if (d.panelFila > 0 || d.panelCol > 0)
            worksheet_freeze_panes(ws, lxw_row_t(d.panelFila), lxw_col_t(d.panelCol));
        if (d.filaTit1 >= 0 && d.filaTit2 >= d.filaTit1)
            anotar(worksheet_repeat_rows(ws, lxw_row_t(d.filaTit1), lxw_row_t(d.filaTit2)),
                   QStringLiteral("Filas de título"));
        if (d.colTit1 >= 0 && d.colTit2 >= d.colTit1)
            anotar(worksheet_repeat_columns(ws, lxw_col_t(d.colTit1), lxw_col_t(d.colTit2)),
                   QStringLiteral("Columnas de título"));
        // A distance alone is reason enough to write the header: with no text and a margin of 0.5,
        // an empty header is set at 0.5 inches. With text alone, the usual 0.3 applies.
        if (!d.encabezado.isEmpty() || d.margenEncabezado >= 0) {
            lxw_header_footer_options o{};
            o.margin = d.margenEncabezado >= 0 ? d.margenEncabezado : 0.3;
            anotar(worksheet_set_header_opt(ws, utf8(d.encabezado).constData(), &o), QStringLiteral("Encabezado"));
        }
        if (!d.pie.isEmpty() || d.margenPie >= 0) {
            lxw_header_footer_options o{};
            o.margin = d.margenPie >= 0 ? d.margenPie : 0.3;
            anotar(worksheet_set_footer_opt(ws, utf8(d.pie).constData(), &o), QStringLiteral("Pie de página"));
        }
        if (d.papel > 0) worksheet_set_paper(ws, uint8_t(d.papel));
        if (d.horizontal) worksheet_set_landscape(ws);
        if (d.conMargenes)
            worksheet_set_margins(ws, d.margenes[0], d.margenes[1], d.margenes[2], d.margenes[3]);
        if (d.zoom != 100) worksheet_set_zoom(ws, uint16_t(d.zoom));
        for (const auto& img : d.imagenes) {
            // A missing picture lets the loop go on, but the noted problem still makes the save
            // fail at the end.
            if (!QFileInfo::exists(img.ruta)) {
                if (problema.isEmpty())
                    problema = QStringLiteral("No se encuentra la imagen %1")
                                   .arg(QDir::toNativeSeparators(img.ruta));
                continue;
            }
            lxw_image_options o{};
            o.x_scale = img.escalaX;
            o.y_scale = img.escalaY;
            anotar(worksheet_insert_image_opt(ws, lxw_row_t(img.fila), lxw_col_t(img.col),
                                              QFile::encodeName(img.ruta).constData(), &o),
                   QStringLiteral("Imagen"));
        }
    }

    // Writes the file and frees the workbook, so it has to run even when a problem is already
    // noted. The texts in guardados must live until here, and no format or worksheet pointer may
    // be used afterwards.
    const lxw_error cierre = workbook_close(wb);
    if (problema.isEmpty() && cierre != LXW_NO_ERROR)
        problema = QStringLiteral("No se pudo escribir el libro: %1").arg(descripcionLxw(cierre));
    // One problem discards the whole file: a partial workbook never replaces the target.
    if (!problema.isEmpty()) {
        QFile::remove(temporal);
        return fallar(problema);
    }
    // The temporary file was made private; the workbook gets the usual permissions.
    QFile::setPermissions(temporal, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Both names are in the same folder, so this is a rename within one file system; under POSIX
    // it replaces an existing target in a single step.
    if (std::rename(nombreTemporal.constData(), QFile::encodeName(destino.absoluteFilePath()).constData()) !=
        0) {
        QFile::remove(temporal);
        return fallar(
            QStringLiteral("No se pudo guardar el libro en %1; puede que esté abierto en otro programa.")
                .arg(QDir::toNativeSeparators(ruta)));
    }
    return true;
}

}  // namespace xl
