/*
 * Reads the first sheet of an .xlsx workbook, either whole into a HojaLeida or row by row through
 * a callback. Both public readers start with preparar, which opens the zip package, follows its
 * relationships to the workbook and the first sheet, and loads the shared strings and styles;
 * these must be there before any cell is read, because cells refer to them by index. leerHoja then
 * turns the sheet's XML into cells for either reader. The HojaLeida methods interpret stored cells
 * on demand, combining a cell's number with its style to tell dates from plain numbers. Damage and
 * exceeded limits come back as false with a Spanish text.
 */
#include "WorkbookReader.h"

#include <minizip/unzip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "platform/vb/VB.h"

namespace xl {

namespace {

// Packs a cell position into one hash key, the row in the high 32 bits and the column in the low
// 32: row 1, column 2 gives 4294967298. The casts through quint32 keep a negative column from
// spreading its sign bits over the row half.
quint64 clave(int fila, int col)
{
    return (quint64(quint32(fila)) << 32) | quint32(col);
}

// Besides the damage found directly, this is the text fallar falls back to when a step returned
// false without leaving a message of its own.
const QString kDanado = QStringLiteral("El archivo no es un libro de Excel (.xlsx) válido o está dañado.");
const QString kDemasiadoGrande = QStringLiteral("El libro es demasiado grande para leerlo.");

// The zip container of the workbook.
class Paquete {
public:
    // The package owns the zip handle and closes it here, so it is passed by reference; a copy
    // would close the same handle twice.
    ~Paquete()
    {
        if (m_zip) unzClose(m_zip);
    }
    bool abrir(const QString& ruta)
    {
        m_zip = unzOpen64(QFile::encodeName(ruta).constData());
        return m_zip != nullptr;
    }
    // The part's bytes. False with *error set when it is missing (when obligatoria),
    // damaged or larger than the limit.
    bool leer(const QString& nombre, QByteArray& datos, qint64 limite, QString* error,
              bool obligatoria = true)
    {
        // On false datos may still hold the bytes read before the failure, so callers use it only
        // after true.
        datos.clear();
        // The 2 asks minizip for a comparison that ignores case, since part names in a package are
        // not case sensitive.
        if (unzLocateFile(m_zip, nombre.toUtf8().constData(), 2) != UNZ_OK) {
            // A missing optional part gives false and leaves *error alone; damage or excess size
            // is reported for optional parts too.
            if (obligatoria && error) *error = kDanado;
            return false;
        }
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(m_zip) != UNZ_OK) {
            if (error) *error = kDanado;
            return false;
        }
        // The size the archive declares is checked first, which refuses a large part before
        // unpacking it. It is only a declaration, so the loop below counts the real bytes again.
        if (qint64(info.uncompressed_size) > limite) {
            unzCloseCurrentFile(m_zip);
            if (error) *error = kDemasiadoGrande;
            return false;
        }
        char buf[65536];
        bool bien = true;
        for (;;) {
            const int n = unzReadCurrentFile(m_zip, buf, sizeof buf);
            if (n < 0) {
                bien = false;
                break;
            }
            if (n == 0) break;
            // Checked before appending, so datos never grows beyond limite, whatever size the
            // archive declared.
            if (datos.size() + n > limite) {
                unzCloseCurrentFile(m_zip);
                if (error) *error = kDemasiadoGrande;
                return false;
            }
            datos.append(buf, n);
        }
        // With all the bytes read, closing is where minizip reports a wrong check sum, so a part
        // counts as good only after this call.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK) bien = false;
        if (!bien && error) *error = kDanado;
        return bien;
    }

    // Opens the part for reading as it goes (ParteZip). False when it is missing or damaged.
    bool abrirParte(const QString& nombre)
    {
        // The handle has one current part at a time, so whatever else is needed from the package
        // must be read before this call or after cerrarParte.
        return unzLocateFile(m_zip, nombre.toUtf8().constData(), 2) == UNZ_OK && unzOpenCurrentFile(m_zip) == UNZ_OK;
    }
    // Closes the part opened by abrirParte; false when its data did not check out.
    bool cerrarParte() { return unzCloseCurrentFile(m_zip) == UNZ_OK; }
    // The handle stays owned by the package; a ParteZip made from it must not outlive the package.
    unzFile zip() const { return m_zip; }

private:
    unzFile m_zip = nullptr;
};

// The part opened by Paquete::abrirParte as a device the XML reader pulls from, a piece
// at a time, so that a large sheet is never held whole in memory.
//
// The XML reader holds a whole token (a run of text, blanks included, or a tag) before it
// hands it over, however long it is. So the device gives at most `tope` bytes from one
// mark to the next: the reader marks before each step, and a step that needs more (a
// small file can unpack into gigabytes of one run) ends the reading as an error, with
// `excedida` set. A tope of 0 sets no bound.
class ParteZip : public QIODevice {
public:
    // Opened at once, since QIODevice refuses reads on a closed device. The zip part itself must
    // already be open through abrirParte.
    ParteZip(unzFile zip, qint64 tope) : m_zip(zip), m_tope(tope) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    // True after a failed decompression. The XML reader sees only input that ends too soon, so
    // fallo and excedida tell the caller which of the two happened.
    bool fallo() const { return m_fallo; }
    bool excedida() const { return m_excedida; }
    // Starts a new count. leerHoja calls it once per step, and a whole cell is one step, so a
    // cell's value, formula and inline text share one allowance.
    void marcar() { m_desdeMarca = 0; }
    void sinTope() { m_tope = 0; }

protected:
    qint64 readData(char* datos, qint64 maximo) override
    {
        // The count is tested before reading, so the read that crosses tope is still delivered and
        // the next one fails. The overshoot is at most one read, 64 KB.
        if (m_tope > 0 && m_desdeMarca >= m_tope) {
            m_excedida = true;
            return -1;
        }
        // The request is cut to 64 KB because minizip takes an unsigned length and returns an int,
        // while QIODevice may ask for more.
        const int n = unzReadCurrentFile(m_zip, datos, unsigned(std::min<qint64>(maximo, 1 << 16)));
        if (n < 0) {
            m_fallo = true;
            return -1;
        }
        m_desdeMarca += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    unzFile m_zip;
    qint64 m_tope;
    qint64 m_desdeMarca = 0;
    bool m_fallo = false;
    bool m_excedida = false;
};

// Compares the local name, without its namespace prefix, so "id" finds r:id. On a sheet element
// that is the relationship id, as sheetId is a different name. A missing attribute and an empty
// one both give "".
QString atributo(const QXmlStreamReader& x, QLatin1StringView nombre)
{
    for (const QXmlStreamAttribute& a : x.attributes())
        if (a.name() == nombre) return a.value().toString();
    return {};
}

bool esSi(const QString& v)
{
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// A part named by a relationship, resolved against the folder of the part that names it.
QString resolver(const QString& origen, const QString& destino)
{
    if (destino.startsWith(QLatin1Char('/'))) return QDir::cleanPath(destino.mid(1));
    const int barra = origen.lastIndexOf(QLatin1Char('/'));
    const QString carpeta = barra < 0 ? QString() : origen.left(barra + 1);
    return QDir::cleanPath(carpeta + destino);
}

// The part that holds the relationships of parte: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels". Without a folder, barra is -1 and the name starts at "_rels/".
QString relsDe(const QString& parte)
{
    const int barra = parte.lastIndexOf(QLatin1Char('/'));
    return parte.left(barra + 1) + QStringLiteral("_rels/") + parte.mid(barra + 1) + QStringLiteral(".rels");
}

struct Relacion {
    QString tipo;
    QString destino;
};

// Relationships by id, with targets already resolved to part names of the package. External ones
// are left out because they point outside it. Malformed XML is not reported: the relationships
// read up to that point are returned, and a caller notices when the id it needs is absent.
QHash<QString, Relacion> leerRelaciones(const QByteArray& datos, const QString& origen)
{
    QHash<QString, Relacion> r;
    QXmlStreamReader x(datos);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != QLatin1String("Relationship")) continue;
        const QString modo = atributo(x, QLatin1StringView("TargetMode"));
        if (modo.compare(QLatin1String("External"), Qt::CaseInsensitive) != 0)
            r.insert(atributo(x, QLatin1StringView("Id")),
                     {atributo(x, QLatin1StringView("Type")),
                      resolver(origen, atributo(x, QLatin1StringView("Target")))});
    }
    return r;
}

// "B2:C5" gives rows 1 to 4 and columns 1 to 2; a single "B2" gives a range of one cell. When the
// second corner is wrong the result is false but r already has its first corner, so callers that
// care test the result.
bool referenciaRango(const QString& ref, RangoLeido& r)
{
    const QStringList partes = ref.split(QLatin1Char(':'));
    if (partes.isEmpty() || partes.size() > 2) return false;
    if (!LeerReferencia(partes[0], r.fila1, r.col1)) return false;
    if (partes.size() == 1) {
        r.fila2 = r.fila1;
        r.col2 = r.col1;
        return true;
    }
    return LeerReferencia(partes[1], r.fila2, r.col2);
}

// Characters that XML cannot carry are stored as "_xHHHH_" (an underscore itself as
// "_x005F_").
QString decodificar(const QString& s)
{
    // Most strings have no escape, and this test spares them the regular expression.
    if (!s.contains(QLatin1String("_x"))) return s;
    static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString r;
    qsizetype desde = 0;
    auto it = re.globalMatch(s);
    // Matches do not overlap and the output is not scanned again, which is what makes the escaped
    // underscore work: in "_x005F_x000D_" the first seven characters become "_" and the rest,
    // "x000D_", no longer matches, so the text is the literal "_x000D_".
    while (it.hasNext()) {
        const auto m = it.next();
        r += QStringView(s).mid(desde, m.capturedStart() - desde);
        r += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        desde = m.capturedEnd();
    }
    r += QStringView(s).mid(desde);
    return r;
}

// Text of a string item: its <t> runs, phonetic runs left out.
QString textoItem(QXmlStreamReader& x, QLatin1StringView fin)
{
    QString texto;
    int fonetico = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("rPh"))
                ++fonetico;
            else if (x.name() == QLatin1String("t") && fonetico == 0)
                texto += x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (x.isEndElement()) {
            if (x.name() == QLatin1String("rPh"))
                --fonetico;
            else if (x.name() == fin)
                break;
        }
    }
    return decodificar(texto);
}

// The position in cadenas is the index cells use, so each item is appended even when its text is
// empty; skipping one would shift the texts of the cells after it.
bool leerCadenasCompartidas(const QByteArray& datos, QStringList& cadenas, QString* error)
{
    QXmlStreamReader x(datos);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("si"))
            cadenas.append(textoItem(x, QLatin1StringView("si")));
    }
    if (x.hasError()) {
        if (error) *error = kDanado;
        return false;
    }
    return true;
}

// The built-in date formats, in the regional forms Excel shows them under.
QString formatoFechaIntegrado(int id)
{
    switch (id) {
        case 14:
            return QStringLiteral("dd/mm/yyyy");
        case 15:
            return QStringLiteral("d-mmm-yy");
        case 16:
            return QStringLiteral("d-mmm");
        case 17:
            return QStringLiteral("mmm-yy");
        case 18:
            return QStringLiteral("h:mm AM/PM");
        case 19:
            return QStringLiteral("h:mm:ss AM/PM");
        case 20:
            return QStringLiteral("hh:mm");
        case 21:
            return QStringLiteral("hh:mm:ss");
        case 22:
            return QStringLiteral("dd/mm/yyyy hh:mm");
        case 45:
            return QStringLiteral("mm:ss");
        case 46:
            return QStringLiteral("[h]:mm:ss");
        case 47:
            return QStringLiteral("mm:ss");
        default:
            return QStringLiteral("dd/mm/yyyy");
    }
}

// Builds one EstiloLeido per xf of cellXfs, in order, because a cell's s attribute is an index
// into that list. Fonts, number formats and borders are looked up while the xf is read, which
// works because the standard places those sections before cellXfs.
bool leerEstilos(const QByteArray& datos, QList<EstiloLeido>& estilos, QString* error)
{
    QMap<int, QString> formatos;
    struct Fuente {
        double tamano = 11;
        bool negrita = false, cursiva = false;
    };
    QList<Fuente> fuentes;
    QStringList bordes;
    QXmlStreamReader x(datos);
    // The section being read decides what an element means: xf also appears in cellStyleXfs, and
    // font, numFmt and border in dxfs. Entries from those sections would shift the indexes that
    // cells and xfs rely on, so they are passed over.
    QString seccion;
    bool enBorde = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto n = x.name();
            if (n == QLatin1String("numFmts") || n == QLatin1String("fonts") ||
                n == QLatin1String("cellXfs") || n == QLatin1String("borders") ||
                n == QLatin1String("cellStyleXfs") || n == QLatin1String("dxfs"))
                seccion = n.toString();
            else if (n == QLatin1String("numFmt") && seccion == QLatin1String("numFmts"))
                formatos.insert(atributo(x, QLatin1StringView("numFmtId")).toInt(),
                                atributo(x, QLatin1StringView("formatCode")));
            else if (n == QLatin1String("font") && seccion == QLatin1String("fonts"))
                fuentes.append(Fuente{});
            else if (seccion == QLatin1String("fonts") && !fuentes.isEmpty()) {
                if (n == QLatin1String("sz"))
                    fuentes.last().tamano = atributo(x, QLatin1StringView("val")).toDouble();
                else if (n == QLatin1String("b"))
                    fuentes.last().negrita = atributo(x, QLatin1StringView("val")).isEmpty() ||
                                             esSi(atributo(x, QLatin1StringView("val")));
                else if (n == QLatin1String("i"))
                    fuentes.last().cursiva = atributo(x, QLatin1StringView("val")).isEmpty() ||
                                             esSi(atributo(x, QLatin1StringView("val")));
            } else if (n == QLatin1String("border") && seccion == QLatin1String("borders")) {
                // A border without a bottom line keeps its empty entry, so that borderId still
                // finds the right one.
                bordes.append(QString());
                enBorde = true;
            } else if (n == QLatin1String("bottom") && enBorde && !bordes.isEmpty())
                bordes.last() = atributo(x, QLatin1StringView("style"));
            else if (n == QLatin1String("xf") && seccion == QLatin1String("cellXfs")) {
                EstiloLeido e;
                const int idFormato = atributo(x, QLatin1StringView("numFmtId")).toInt();
                // Only custom formats have a code in formatos; for a built-in id the lookup gives
                // "" and the id alone decides. The missing code is then filled in, with a date
                // form for dates and "General" for the rest.
                e.esFecha = FormatoEsFecha(idFormato, formatos.value(idFormato));
                e.formatoNumero = formatos.value(idFormato);
                if (e.formatoNumero.isEmpty())
                    e.formatoNumero =
                        e.esFecha ? formatoFechaIntegrado(idFormato) : QStringLiteral("General");
                const int idFuente = atributo(x, QLatin1StringView("fontId")).toInt();
                // An id outside the list leaves the style's default font values instead of failing
                // the reading.
                if (idFuente >= 0 && idFuente < fuentes.size()) {
                    e.tamano = fuentes[idFuente].tamano;
                    e.negrita = fuentes[idFuente].negrita;
                    e.cursiva = fuentes[idFuente].cursiva;
                }
                const int idBorde = atributo(x, QLatin1StringView("borderId")).toInt();
                if (idBorde >= 0 && idBorde < bordes.size()) e.bordeInferior = bordes[idBorde];
                estilos.append(e);
            } else if (n == QLatin1String("alignment") && seccion == QLatin1String("cellXfs") &&
                       !estilos.isEmpty())
                estilos.last().alineacionH = atributo(x, QLatin1StringView("horizontal"));
        } else if (x.isEndElement()) {
            const auto n = x.name();
            if (n == QLatin1String("border"))
                enBorde = false;
            else if (n.toString() == seccion)
                seccion.clear();
        }
    }
    if (x.hasError()) {
        if (error) *error = kDanado;
        return false;
    }
    return true;
}

// False only when the XML is malformed. A ref that cannot be read does not fail the table.
bool leerTabla(const QByteArray& datos, HojaLeida::Tabla& t)
{
    QXmlStreamReader x(datos);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == QLatin1String("table")) {
            t.nombre = atributo(x, QLatin1StringView("displayName"));
            if (t.nombre.isEmpty()) t.nombre = atributo(x, QLatin1StringView("name"));
            referenciaRango(atributo(x, QLatin1StringView("ref")), t.rango);
        } else if (x.name() == QLatin1String("tableColumn")) {
            t.columnas.append(atributo(x, QLatin1StringView("name")));
        } else if (x.name() == QLatin1String("tableStyleInfo")) {
            t.estilo = atributo(x, QLatin1StringView("name"));
        }
    }
    return !x.hasError();
}

// The serial number of a date cell as a date and time.
QDateTime fechaDeSerial(double serial, bool fecha1904)
{
    // The 1904 system starts 1462 days later, so its serial 0 becomes 1462, which is 01/01/1904 in
    // the usual count.
    if (fecha1904) serial += 1462;
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466) return {};
    qint64 dias = qint64(std::floor(serial));
    qint64 segundos = qRound64((serial - double(dias)) * 86400.0);
    // Rounding can reach a full day: a fraction of 0.999999 gives 86400 seconds, which must pass
    // to the next day because addSecs on a QTime would wrap round to midnight of the same day.
    if (segundos >= 86400) {
        ++dias;
        segundos -= 86400;
    }
    // Excel counts a 29 February 1900, so the base changes around day 60: day 59 is 28/02/1900
    // from base 31/12/1899, and day 61 is 01/03/1900 from base 30/12/1899.
    QDate d;
    if (dias == 0)
        d = QDate(1899, 12, 30);  // a time alone
    else if (dias < 60)
        d = QDate(1899, 12, 31).addDays(dias);
    else if (dias == 60)
        d = QDate(1900, 2, 28);  // Excel's 29/02/1900, a day that never was
    else
        d = QDate(1899, 12, 30).addDays(dias);
    return QDateTime(d, QTime(0, 0).addSecs(int(segundos)));
}

}  // namespace

// Reads an A1 reference into 0-based numbers: "$C$12" gives row 11, column 2. It needs letters and
// then digits up to the end, so "A", "12" and "A0" fail. fila and col are written only on success,
// and callers may rely on their earlier values after false.
bool LeerReferencia(QStringView ref, int& fila, int& col)
{
    qsizetype i = 0;
    qint64 c = 0;
    while (i < ref.size() && ref[i] == u'$') ++i;
    const qsizetype inicioLetras = i;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        // Letters are digits in base 26 that run from 1 to 26, with no zero: "AA" is 1 * 26 + 1 =
        // 27, the column with index 26.
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        // 16384 is column XFD, the last one of a sheet, as 1048576 below is the last row. Testing
        // inside the loop also keeps a long text from overflowing the number.
        if (c > 16384) return false;
        ++i;
    }
    if (i == inicioLetras) return false;
    if (i < ref.size() && ref[i] == u'$') ++i;
    if (i >= ref.size()) return false;
    qint64 f = 0;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit()) return false;
        f = f * 10 + ref[i].digitValue();
        if (f > 1048576) return false;
    }
    if (f < 1) return false;
    fila = int(f - 1);
    col = int(c - 1);
    return true;
}

// Tells a date format by its id when it is built in, otherwise by its code. Only the section
// before the first ";" is examined, the one used for positive values.
bool FormatoEsFecha(int idFormato, const QString& codigo)
{
    if ((idFormato >= 14 && idFormato <= 22) || (idFormato >= 45 && idFormato <= 47) ||
        (idFormato >= 27 && idFormato <= 36) || (idFormato >= 50 && idFormato <= 58))
        return true;
    if (codigo.isEmpty() || codigo.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return false;
    // Letters of dates and times outside quoted text, escapes and bracketed sections
    // (colours, locales), which may hold letters of their own.
    const QString primera = codigo.section(QLatin1Char(';'), 0, 0);
    for (qsizetype i = 0; i < primera.size(); ++i) {
        const QChar ch = primera[i];
        // Jumping to the closing quote skips literal text, whose letters would otherwise count: in
        // 0 "days" the d, y and s are no date codes.
        if (ch == u'"') {
            const qsizetype fin = primera.indexOf(u'"', i + 1);
            if (fin < 0) break;
            i = fin;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i;
        } else if (ch == u'[') {
            const qsizetype fin = primera.indexOf(u']', i + 1);
            if (fin < 0) break;
            // Brackets holding only hours, minutes or seconds are elapsed time, as in "[h]:mm".
            // Others are skipped whole, or the d of "[Red]0.00" would turn a number into a date.
            const QString dentro = primera.mid(i + 1, fin - i - 1).toLower();
            if (dentro == QLatin1String("h") || dentro == QLatin1String("hh") ||
                dentro == QLatin1String("m") || dentro == QLatin1String("mm") ||
                dentro == QLatin1String("s") || dentro == QLatin1String("ss"))
                return true;
            i = fin;
        } else {
            const QChar l = ch.toLower();
            if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u's') return true;
        }
    }
    return false;
}

// Turns the code into one vb::Format can take: "[$-409]d-mmm" becomes "d-mmm" and "[h]:mm" becomes
// "h:mm". A code with nothing left, or "General", uses the plain conversion of vb::CStr.
QString TextoFechaConFormato(const QDateTime& valor, const QString& formato)
{
    QString p = formato.section(QLatin1Char(';'), 0, 0);
    // Bracketed sections: elapsed hours and minutes keep their letters; colours and
    // locales go.
    static const QRegularExpression corchetes(QStringLiteral("\\[([^\\]]*)\\]"));
    QString limpio;
    qsizetype desde = 0;
    auto it = corchetes.globalMatch(p);
    while (it.hasNext()) {
        const auto m = it.next();
        limpio += p.mid(desde, m.capturedStart() - desde);
        const QString dentro = m.captured(1);
        static const QRegularExpression tiempo(QStringLiteral("^(h+|m+|s+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        if (tiempo.match(dentro).hasMatch()) limpio += dentro;
        desde = m.capturedEnd();
    }
    limpio += p.mid(desde);
    if (limpio.trimmed().isEmpty() || limpio.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return vb::CStr(valor);
    return vb::Format(valor, limpio);
}

// Null when the cell was not stored, which includes empty cells without a style. The pointer leads
// into the hash and lasts only while celdas is unchanged; in a row by row reading that is until
// the callback returns.
const CeldaLeida* HojaLeida::Celda(int fila, int col) const
{
    const auto it = celdas.constFind(clave(fila, col));
    return it == celdas.cend() ? nullptr : &*it;
}

// A missing cell or a style index outside the list gets the default style, so the result can be
// used without checks.
const EstiloLeido& HojaLeida::Estilo(int fila, int col) const
{
    static const EstiloLeido porDefecto;
    const CeldaLeida* c = Celda(fila, col);
    if (!c || c->estilo < 0 || c->estilo >= estilos.size()) return porDefecto;
    return estilos[c->estilo];
}

// Valid only for a numeric cell whose style is a date, because the file stores dates as plain
// numbers and the style is the only difference.
QDateTime HojaLeida::Fecha(int fila, int col) const
{
    const CeldaLeida* c = Celda(fila, col);
    if (!c || c->tipo != CeldaLeida::Numero || !Estilo(fila, col).esFecha) return {};
    return fechaDeSerial(c->numero, fecha1904);
}

// The text as shown: dates follow their format code and other numbers go through vb::CStr, without
// their number format. A date cell whose serial is out of range falls through to its plain number.
// Missing and empty cells give "".
QString HojaLeida::Texto(int fila, int col) const
{
    const CeldaLeida* c = Celda(fila, col);
    if (!c) return {};
    switch (c->tipo) {
        case CeldaLeida::Texto:
        case CeldaLeida::Error:
            return c->texto;
        case CeldaLeida::Booleano:
            return vb::CStr(c->numero != 0);
        case CeldaLeida::Numero: {
            const EstiloLeido& e = Estilo(fila, col);
            if (e.esFecha) {
                const QDateTime f = fechaDeSerial(c->numero, fecha1904);
                if (f.isValid()) {
                    return TextoFechaConFormato(f, e.formatoNumero);
                }
            }
            return vb::CStr(c->numero);
        }
        default:
            return {};
    }
}

bool HojaLeida::ColumnaOculta(int col) const
{
    for (const Columna& c : formatoColumnas)
        if (col >= c.desde && col <= c.hasta) return c.oculta || c.ancho <= 0;
    return false;
}

// 0 means hidden and -1 that no column entry covers col, so the caller must apply the default
// width itself. The first entry that covers the column decides.
double HojaLeida::AnchoColumna(int col) const
{
    for (const Columna& c : formatoColumnas)
        if (col >= c.desde && col <= c.hasta) return c.oculta ? 0 : c.ancho;
    return -1;
}

namespace {

// Reads the sheet from x into hoja. Without lector all its cells stay in hoja. With lector the
// cells are handed over at the end of each row and then dropped, and true also means that lector
// asked to stop. What the format places after the rows, such as merged ranges, page setup and
// table parts, is not known yet while lector runs.
bool leerHoja(QXmlStreamReader& x, HojaLeida& hoja, const QStringList& cadenas, QStringList& tablasId,
              const LimitesLectura& limites, QString* error, const LectorFila* lector = nullptr,
              ParteZip* parte = nullptr)
{
    // Row and cell positions may be omitted in the file; the position then follows from the one
    // before. After a row with r="5" (index 4), a row without r is index 5, and its first cell
    // without r is column 0.
    int filaActual = -1;
    int colSiguiente = 0;
    while (!x.atEnd()) {
        // One step: a token of the sheet, or a whole cell with its value.
        if (parte) parte->marcar();
        x.readNext();
        if (lector && x.isEndElement() && x.name() == QLatin1String("row")) {
            // Row by row: the reader sees the row's cells, then they are let go.
            if (filaActual >= 0 && filaActual < limites.maxFilas && !(*lector)(filaActual, hoja)) return true;
            // Clearing after each row keeps memory bounded by a row. Sizes, columns and panes
            // gathered in hoja stay.
            hoja.celdas.clear();
            continue;
        }
        if (!x.isStartElement()) continue;
        const auto n = x.name();
        if (n == QLatin1String("row")) {
            const QString r = atributo(x, QLatin1StringView("r"));
            filaActual = r.isEmpty() ? filaActual + 1 : r.toInt() - 1;
            colSiguiente = 0;
        } else if (n == QLatin1String("c")) {
            int fila = filaActual, col = colSiguiente;
            const QString ref = atributo(x, QLatin1StringView("r"));
            if (!ref.isEmpty() && !LeerReferencia(ref, fila, col)) {
                if (error) *error = kDanado;
                return false;
            }
            colSiguiente = col + 1;
            const QString tipo = atributo(x, QLatin1StringView("t"));
            CeldaLeida celda;
            celda.estilo = atributo(x, QLatin1StringView("s")).toInt();
            QString valor;
            bool hayValor = false;
            QString enLinea;
            bool hayEnLinea = false;
            // Reads the cell to its end tag before deciding anything, since the value may come
            // after other elements. A formula goes to skipCurrentElement, so what is kept is its
            // last calculated result.
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement()) {
                    if (x.name() == QLatin1String("v")) {
                        valor = x.readElementText();
                        hayValor = true;
                    } else if (x.name() == QLatin1String("is")) {
                        enLinea = textoItem(x, QLatin1StringView("is"));
                        hayEnLinea = true;
                    } else {
                        x.skipCurrentElement();
                    }
                } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
                    break;
                }
            }
            // Tested after the cell has been consumed, so the reader already stands at its end tag
            // and the next cell starts cleanly.
            if (fila < 0 || col < 0 || fila >= limites.maxFilas || col >= limites.maxColumnas) continue;
            if (tipo == QLatin1String("inlineStr")) {
                celda.tipo = CeldaLeida::Texto;
                celda.texto = enLinea;
                if (!hayEnLinea && hayValor) celda.texto = valor;
            } else if (!hayValor) {
                celda.tipo = CeldaLeida::Vacia;
            } else if (tipo == QLatin1String("s")) {
                bool ok = false;
                const int i = valor.toInt(&ok);
                // An index outside the shared strings means the parts do not belong together, and
                // the whole reading is refused rather than showing a wrong text.
                if (!ok || i < 0 || i >= cadenas.size()) {
                    if (error) *error = kDanado;
                    return false;
                }
                celda.tipo = CeldaLeida::Texto;
                celda.texto = cadenas[i];
            } else if (tipo == QLatin1String("str")) {
                celda.tipo = CeldaLeida::Texto;
                // The text result of a formula is stored in the cell itself and still carries its
                // escapes; shared and inline texts were already decoded by textoItem.
                celda.texto = decodificar(valor);
            } else if (tipo == QLatin1String("b")) {
                celda.tipo = CeldaLeida::Booleano;
                celda.numero = valor.trimmed() == QLatin1String("1") ? 1 : 0;
            } else if (tipo == QLatin1String("e")) {
                celda.tipo = CeldaLeida::Error;
                celda.texto = valor;
            } else {
                bool ok = false;
                celda.numero = valor.trimmed().toDouble(&ok);
                if (!ok) {
                    if (error) *error = kDanado;
                    return false;
                }
                celda.tipo = CeldaLeida::Numero;
            }
            // An empty cell is worth keeping only for its style, such as a border. It does not
            // count for filas and columnas below, which measure where the values end.
            if (celda.tipo == CeldaLeida::Vacia && celda.estilo == 0) continue;
            hoja.celdas.insert(clave(fila, col), celda);
            if (celda.tipo != CeldaLeida::Vacia) {
                hoja.filas = std::max(hoja.filas, fila + 1);
                hoja.columnas = std::max(hoja.columnas, col + 1);
            }
        } else if (n == QLatin1String("dimension")) {
            RangoLeido r;
            if (referenciaRango(atributo(x, QLatin1StringView("ref")), r)) hoja.dimension = r;
        } else if (n == QLatin1String("pane")) {
            const QString estado = atributo(x, QLatin1StringView("state"));
            hoja.panelColumna = int(atributo(x, QLatin1StringView("xSplit")).toDouble());
            hoja.panelFila = int(atributo(x, QLatin1StringView("ySplit")).toDouble());
            hoja.panelesInmovilizados = estado.startsWith(QLatin1String("frozen"));
        } else if (n == QLatin1String("col")) {
            HojaLeida::Columna c;
            // min and max count from 1 and are both included: min="2" max="4" covers indexes 1 to
            // 3. An entry without a usable min fails the test below and is dropped.
            c.desde = atributo(x, QLatin1StringView("min")).toInt() - 1;
            c.hasta = atributo(x, QLatin1StringView("max")).toInt() - 1;
            c.ancho = atributo(x, QLatin1StringView("width")).toDouble();
            c.oculta = esSi(atributo(x, QLatin1StringView("hidden")));
            if (c.desde >= 0 && c.hasta >= c.desde) hoja.formatoColumnas.append(c);
        } else if (n == QLatin1String("mergeCell")) {
            RangoLeido r;
            if (referenciaRango(atributo(x, QLatin1StringView("ref")), r)) hoja.combinadas.append(r);
        } else if (n == QLatin1String("pageSetup")) {
            hoja.horizontal = atributo(x, QLatin1StringView("orientation")) == QLatin1String("landscape");
        } else if (n == QLatin1String("oddHeader")) {
            hoja.encabezado = x.readElementText();
        } else if (n == QLatin1String("oddFooter")) {
            hoja.pie = x.readElementText();
        } else if (n == QLatin1String("tablePart")) {
            // Only the relationship id is here; LeerPrimeraHoja resolves it to the table's own
            // part once the sheet has been read.
            tablasId.append(atributo(x, QLatin1StringView("id")));
        }
    }
    if (x.hasError()) {
        if (error) *error = kDanado;
        return false;
    }
    return true;
}

}  // namespace

namespace {

// What every reading of the first sheet needs before the sheet itself: the package, the
// sheet's part, the shared strings and the styles (in `leida`).
struct Preparada {
    Paquete zip;
    QString parteHoja;
    QStringList cadenas;
};

// Loads all that the sheet depends on and leaves the package open in p. Some failures return false
// without a text, so both callers pass the result through fallar, which supplies the general one.
bool preparar(const QString& ruta, Preparada& p, HojaLeida& leida, QString* error, const LimitesLectura& limites)
{
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.exists() || !info.isFile()) {
        if (error) *error = QStringLiteral("El archivo %1 no existe.").arg(QDir::toNativeSeparators(ruta));
        return false;
    }
    if (!info.isReadable()) {
        if (error) *error = QStringLiteral("No se puede leer el archivo %1.").arg(QDir::toNativeSeparators(ruta));
        return false;
    }
    Paquete& zip = p.zip;
    if (!zip.abrir(ruta)) {
        // The binary workbooks of older Excel versions are compound files.
        QFile f(ruta);
        if (error) {
            *error = f.open(QIODevice::ReadOnly) && f.read(8) == QByteArray::fromHex("D0CF11E0A1B11AE1")
                         ? QStringLiteral("El archivo es un libro de Excel antiguo (.xls); ábralo en Excel y guárdelo "
                                          "como libro .xlsx.")
                         : kDanado;
        }
        return false;
    }

    const qint64 limite = limites.maxBytesParte;
    QByteArray datos;
    // The workbook part named by the package's relationships (xl/workbook.xml as usual).
    QString parteLibro = QStringLiteral("xl/workbook.xml");
    // Optional, and without an error text: when it cannot be read, the usual name set above is
    // tried.
    if (zip.leer(QStringLiteral("_rels/.rels"), datos, limite, nullptr, false)) {
        const auto rels = leerRelaciones(datos, QString());
        // The end of the type is compared because its beginning differs between the transitional
        // and strict variants of the format.
        for (const Relacion& r : rels)
            if (r.tipo.endsWith(QLatin1String("/officeDocument"))) parteLibro = r.destino;
    }
    if (!zip.leer(parteLibro, datos, limite, error)) return false;

    QString idHoja;
    QXmlStreamReader x(datos);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == QLatin1String("workbookPr")) {
            leida.fecha1904 = esSi(atributo(x, QLatin1StringView("date1904")));
        } else if (x.name() == QLatin1String("sheet") && idHoja.isEmpty()) {
            idHoja = atributo(x, QLatin1StringView("id"));
            leida.nombre = atributo(x, QLatin1StringView("name"));
        } else if (x.name() == QLatin1String("definedName")) {
            const QString nombre = atributo(x, QLatin1StringView("name"));
            const QString local = atributo(x, QLatin1StringView("localSheetId"));
            const QString texto = x.readElementText();
            // localSheetId is the 0-based position of the sheet the name belongs to, so "0" is the
            // first sheet, and a name without it belongs to the whole workbook.
            if (nombre == QLatin1String("_xlnm.Print_Titles") &&
                (local.isEmpty() || local == QLatin1String("0")))
                leida.titulosImpresion = texto;
        }
    }
    if (x.hasError() || idHoja.isEmpty()) return false;

    if (!zip.leer(relsDe(parteLibro), datos, limite, error)) return false;
    const auto relsLibro = leerRelaciones(datos, parteLibro);
    p.parteHoja = relsLibro.value(idHoja).destino;
    if (p.parteHoja.isEmpty()) return false;

    // The hash gives the relationships in no fixed order, which is harmless because strings and
    // styles do not depend on each other. A workbook without either part is accepted, with its
    // list left empty.
    for (const Relacion& r : relsLibro) {
        if (r.tipo.endsWith(QLatin1String("/sharedStrings"))) {
            if (!zip.leer(r.destino, datos, limite, error) || !leerCadenasCompartidas(datos, p.cadenas, error))
                return false;
        } else if (r.tipo.endsWith(QLatin1String("/styles"))) {
            if (!zip.leer(r.destino, datos, limite, error) || !leerEstilos(datos, leida.estilos, error))
                return false;
        }
    }
    return true;
}

}  // namespace

// Works on a local copy and moves it to hoja at the end, so after a failure hoja is empty rather
// than half filled. The sheet's part is unpacked whole and must fit in maxBytesParte.
bool LeerPrimeraHoja(const QString& ruta, HojaLeida& hoja, QString* error, const LimitesLectura& limites)
{
    hoja = HojaLeida{};
    auto fallar = [&](const QString& texto) {
        hoja = HojaLeida{};
        // Keeps the more precise text a step may have left; that is also why *error is cleared
        // before the first step.
        if (error && error->isEmpty()) *error = texto;
        return false;
    };
    if (error) error->clear();
    Preparada p;
    HojaLeida leida;
    if (!preparar(ruta, p, leida, error, limites)) return fallar(kDanado);
    Paquete& zip = p.zip;
    const qint64 limite = limites.maxBytesParte;
    QByteArray datos;
    if (!zip.leer(p.parteHoja, datos, limite, error)) return fallar(kDanado);
    QStringList tablasId;
    {
        QXmlStreamReader x(datos);
        if (!leerHoja(x, leida, p.cadenas, tablasId, limites, error)) return fallar(kDanado);
    }
    const QString parteHoja = p.parteHoja;
    // Tables are extra: one whose relationship, part or XML cannot be read is left out, and the
    // reading still succeeds.
    if (!tablasId.isEmpty() && zip.leer(relsDe(parteHoja), datos, limite, nullptr, false)) {
        const auto relsHoja = leerRelaciones(datos, parteHoja);
        for (const QString& id : tablasId) {
            HojaLeida::Tabla t;
            QByteArray xmlTabla;
            if (relsHoja.contains(id) && zip.leer(relsHoja.value(id).destino, xmlTabla, limite, nullptr) &&
                leerTabla(xmlTabla, t))
                leida.tablas.append(t);
        }
    }
    hoja = std::move(leida);
    return true;
}

// Hands the first sheet to lector a row at a time. The sheet has no limit on its total size, only
// on what one step may take. Damage can show up at the very end, so false may come after rows were
// already delivered, and a caller that stored them must be ready to discard them.
bool LeerFilasPrimeraHoja(const QString& ruta, const LectorFila& lector, QString* error,
                          const LimitesLectura& limites)
{
    auto fallar = [&](const QString& texto) {
        if (error && error->isEmpty()) *error = texto;
        return false;
    };
    if (error) error->clear();
    Preparada p;
    HojaLeida leida;
    if (!preparar(ruta, p, leida, error, limites)) return fallar(kDanado);
    if (!p.zip.abrirParte(p.parteHoja)) return fallar(kDanado);
    bool detenida = false;
    // leerHoja returns true both at the end of the sheet and when lector stops it; detenida tells
    // the two apart for the checks after the reading.
    const LectorFila hastaQueDiga = [&](int fila, const HojaLeida& celdas) {
        detenida = !lector(fila, celdas);
        return !detenida;
    };
    bool bien;
    bool excedida = false;
    {
        // Lives in this inner block so that it is gone before cerrarParte closes the part it reads
        // from.
        ParteZip parte(p.zip.zip(), limites.maxBytesTexto);
        QXmlStreamReader x(&parte);
        QStringList tablasId;
        // A failed read must also count when the XML seemed complete, hence the check of fallo.
        bien = leerHoja(x, leida, p.cadenas, tablasId, limites, error, &hastaQueDiga, &parte) && !parte.fallo();
        excedida = parte.excedida();
        // The part is read to its end, whatever follows the sheet's last element, so that
        // closing it checks its check sum. Nothing of it is held any more.
        parte.sinTope();
        // Skipped after a stop by lector, where reading the rest would undo the point of stopping
        // early.
        if (bien && !detenida && !excedida) {
            char resto[4096];
            while (parte.read(resto, sizeof resto) > 0) {
            }
            bien = !parte.fallo();
        }
    }
    // A reading stopped by the reader leaves the part unread: its check sum is not known,
    // and closing it says nothing. A part read whole whose check sum is wrong is damaged.
    const bool cerrada = p.zip.cerrarParte();
    // Replaces the text without looking at it: cutting the input short made leerHoja report
    // damage, while the real cause is the size.
    if (excedida) {
        if (error) *error = kDemasiadoGrande;
        return false;
    }
    if (bien && !detenida && !cerrada) bien = false;
    return bien ? true : fallar(kDanado);
}

}  // namespace xl
