#include "Connection.h"

#include <QDebug>
#include <QElapsedTimer>
#include <algorithm>
#include <exception>
#include <vector>
#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "EsperaEscritura.h"
#include "RecordsetData.h"
#include "StatementShape.h"
#include "platform/vb/VB.h"

namespace ado {

namespace {

const QString kSource = QStringLiteral("SQLite");
const char* const kHiddenRowid = "__tebrin_rowid";

[[noreturn]] void fail(sqlite3* h, const QString& context = {})
{
    QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("base de datos cerrada");
    // The write lock stayed with another station past the longest wait: said in the
    // user's words, the engine's text after them.
    if (h && (sqlite3_errcode(h) & 0xff) == SQLITE_BUSY)
        msg = QStringLiteral("La base de datos está ocupada por otra estación; espere un momento y vuelva a "
                             "intentarlo (") +
              msg + QLatin1Char(')');
    if (!context.isEmpty()) msg = context + QStringLiteral(": ") + msg;
    throw vb::Error(vb::ErrDatabase, msg, kSource);
}

QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// ---------------------------------------------------------------- dates as stored

// Qt::ISODate gives exactly "yyyy-MM-dd" and "HH:mm:ss" (years 0 to 9999), without
// parsing a format text on every call.
QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}
QString isoTime(const QTime& t)
{
    return QTime(t.hour(), t.minute(), t.second()).toString(Qt::ISODate);
}

// ---------------------------------------------------------------- parsing stored dates

inline bool dig(const unsigned char* p)
{
    return *p >= '0' && *p <= '9';
}
inline int n2(const unsigned char* p)
{
    return (p[0] - '0') * 10 + (p[1] - '0');
}

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm[:ss[.zzz]]" (or with a "T"). False when not of that form.
bool parseStoredDate(const unsigned char* p, int n, QDate* date, QTime* time, bool* hasTime)
{
    if (n < 10 || !dig(p) || !dig(p + 1) || !dig(p + 2) || !dig(p + 3) || p[4] != '-' || !dig(p + 5) ||
        !dig(p + 6) || p[7] != '-' || !dig(p + 8) || !dig(p + 9))
        return false;
    *date = QDate(n2(p) * 100 + n2(p + 2), n2(p + 5), n2(p + 8));
    if (!date->isValid()) return false;
    *hasTime = false;
    *time = QTime(0, 0);
    if (n == 10) return true;
    if (n < 16 || (p[10] != ' ' && p[10] != 'T') || !dig(p + 11) || !dig(p + 12) || p[13] != ':' ||
        !dig(p + 14) || !dig(p + 15))
        return false;
    int sec = 0, ms = 0;
    int i = 16;
    if (n >= 19 && p[16] == ':' && dig(p + 17) && dig(p + 18)) {
        sec = n2(p + 17);
        i = 19;
        if (i < n && p[i] == '.') {
            ++i;
            int scale = 100;
            while (i < n && dig(p + i)) {
                ms += (p[i] - '0') * scale;
                scale /= 10;
                ++i;
            }
        }
    }
    if (i != n) return false;
    *time = QTime(n2(p + 11), n2(p + 14), sec, ms);
    if (!time->isValid()) return false;
    *hasTime = true;
    return true;
}

// ---------------------------------------------------------------- SQL functions

QString textArg(sqlite3_value* v)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(t, sqlite3_value_bytes(v));
}

QVariant variantArg(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return QVariant(textArg(v));
        case SQLITE_BLOB:
            return QVariant(
                QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
        default:
            return vb::Null();
    }
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// Runs one function body, turning a vb::Error into the statement's error.
template <typename F>
void guarded(sqlite3_context* ctx, F&& body)
{
    try {
        body();
    } catch (const vb::Error& e) {
        const QByteArray msg = e.Description().toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).toLower());
}

// LIKE without case over Unicode: % any run, _ one character, an optional escape.
// `p` and `s` are already case-folded sequences of code points (or of ASCII bytes).
template <typename Texto>
bool likeMatch(const Texto& p, const Texto& s, uint esc, bool hasEsc)
{
    qsizetype pi = 0, si = 0, starP = -1, starS = 0;
    const qsizetype np = p.size(), ns = s.size();
    while (si < ns) {
        if (pi < np) {
            const uint c = uint(p[pi]);
            if (hasEsc && c == esc) {
                if (pi + 1 < np && p[pi + 1] == s[si]) {
                    pi += 2;
                    ++si;
                    continue;
                }
            } else if (c == '%') {
                starP = ++pi;
                starS = si;
                continue;
            } else if (c == '_' || c == uint(s[si])) {
                ++pi;
                ++si;
                continue;
            }
        }
        if (starP >= 0) {
            pi = starP;
            si = ++starS;
            continue;
        }
        return false;
    }
    while (pi < np && uint(p[pi]) == '%' && !(hasEsc && esc == '%')) ++pi;
    return pi == np;
}

// The text of a value lowered into `out` when it is plain ASCII, where lowering is the
// whole of case folding; false (and `out` unusable) when any byte is not ASCII.
bool asciiSinCaso(sqlite3_value* v, std::string& out)
{
    const auto* t = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    out.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const unsigned char c = t[i];
        if (c >= 0x80)
            return false;
        out[size_t(i)] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return true;
}

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (argc == 2) {
        // Nearly every pattern and text is ASCII: compared without going through QString.
        thread_local std::string patron, texto;
        if (asciiSinCaso(argv[0], patron) && asciiSinCaso(argv[1], texto))
            return sqlite3_result_int(ctx, likeMatch(patron, texto, 0, false) ? 1 : 0);
    }
    uint esc = 0;
    bool hasEsc = false;
    if (argc == 3) {
        if (sqlite3_value_type(argv[2]) == SQLITE_NULL) return sqlite3_result_null(ctx);
        const QList<uint> e = textArg(argv[2]).toCaseFolded().toUcs4();
        if (e.size() != 1)
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        esc = e[0];
        hasEsc = true;
    }
    const QList<uint> pattern = textArg(argv[0]).toCaseFolded().toUcs4();
    const QList<uint> text = textArg(argv[1]).toCaseFolded().toUcs4();
    sqlite3_result_int(ctx, likeMatch(pattern, text, esc, hasEsc) ? 1 : 0);
}

// A text of plain ASCII digits (1 to 15 of them, after an optional "-") reads as the same
// whole number under every rule of the regional parser: its value without that parser.
// Stored flags and counters ("0", "1", "12") are read this way on every row of a scan.
bool digitosSimples(sqlite3_value* v, double* valor)
{
    const auto* t = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    if (!t || n < 1 || n > 16)
        return false;
    int i = t[0] == '-' ? 1 : 0;
    if (i == n || n - i > 15)
        return false;
    qint64 x = 0;
    for (; i < n; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        x = x * 10 + (t[i] - '0');
    }
    if (valor)
        *valor = t[0] == '-' ? -double(x) : double(x);
    return true;
}

void fnIsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const int t = sqlite3_value_type(argv[0]);
        bool r = false;
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
            r = true;
        else if (t == SQLITE_TEXT)
            r = digitosSimples(argv[0], nullptr) || vb::IsNumeric(QVariant(textArg(argv[0])));
        sqlite3_result_int(ctx, r ? 1 : 0);
    });
}

void fnCLng(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    guarded(ctx, [&] { sqlite3_result_int64(ctx, vb::CLng(variantArg(argv[0]))); });
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    double valor = 0;
    if (t == SQLITE_TEXT && digitosSimples(argv[0], &valor)) return sqlite3_result_double(ctx, valor);
    guarded(ctx, [&] { sqlite3_result_double(ctx, vb::CDbl(variantArg(argv[0]))); });
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
    guarded(ctx, [&] {
        const double v = vb::Val(textArg(argv[0]));
        if (v == double(qint64(v)) && std::abs(v) < 9.0e15)
            sqlite3_result_int64(ctx, qint64(v));
        else
            sqlite3_result_double(ctx, v);
    });
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const int start = vb::CLng(variantArg(argv[1]));
        const int length = argc == 3 ? vb::CLng(variantArg(argv[2])) : -1;
        if (length < -1) throw vb::Error(vb::ErrInvalidCall, vb::ErrorDescription(vb::ErrInvalidCall));
        resultText(ctx, vb::Mid(textArg(argv[0]), start, length));
    });
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (t == SQLITE_BLOB) return sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));
    sqlite3_result_int(ctx, vb::Len(textArg(argv[0])));
}

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, argv[0]);
    if (argc == 2) return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

// format(value, pattern): the value as VB's Format writes it ("CURRENCY", "Standard",
// "###,###,###", date patterns...). Null stays Null.
void fnFormat(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    guarded(ctx, [&] { resultText(ctx, vb::Format(variantArg(argv[0]), textArg(argv[1]))); });
}

// The functions the program's SQL relies on, all in one place.
void registerFunctions(sqlite3* h)
{
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    static const Fn fns[] = {
        {"upper", 1, fnUpper},
        {"lower", 1, fnLower},
        {"ucase", 1, fnUpper},
        {"lcase", 1, fnLower},
        {"like", 2, fnLike},
        {"like", 3, fnLike},
        {"isnumeric", 1, fnIsNumeric},
        {"cint", 1, fnCLng},
        {"clng", 1, fnCLng},
        {"cdbl", 1, fnCDbl},
        {"val", 1, fnVal},
        {"mid", 2, fnMid},
        {"mid", 3, fnMid},
        {"len", 1, fnLen},
        {"nz", 1, fnNz},
        {"nz", 2, fnNz},
        {"format", 2, fnFormat},
    };
    for (const Fn& f : fns) {
        const int rc = sqlite3_create_function_v2(h, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                  nullptr, f.fn, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            fail(h, QStringLiteral("No se pudo registrar la función %1").arg(QLatin1String(f.name)));
    }
}

// ---------------------------------------------------------------- binding

// `kind` is the declared type of the column the marker stands for (Any when unknown): a
// date value takes that column's form.
void bindValue(sqlite3* h, sqlite3_stmt* st, int i, const QVariant& raw, ColKind kind = ColKind::Any)
{
    int rc = SQLITE_OK;
    if (!raw.isValid() || raw.isNull()) {
        rc = sqlite3_bind_null(st, i);
    } else {
        switch (raw.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(st, i, raw.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
                rc = sqlite3_bind_int(st, i, raw.toInt());
                break;
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(st, i, raw.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st, i, raw.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray& b = *static_cast<const QByteArray*>(raw.constData());
                rc = b.isEmpty() ? sqlite3_bind_zeroblob(st, i, 0)
                                 : sqlite3_bind_blob64(st, i, b.constData(), sqlite3_uint64(b.size()),
                                                       SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QString: {
                // A text is stored as given, whatever it looks like, less its NUL characters:
                // the server cannot hold one in a text, and both engines keep the same. Encoded
                // straight into a buffer the engine owns from then on (one copy, not two).
                const QString& t = *static_cast<const QString*>(raw.constData());
                if (t.isEmpty()) {
                    rc = sqlite3_bind_text64(st, i, "", 0, SQLITE_STATIC, SQLITE_UTF8);
                    break;
                }
                QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
                char* buffer = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(utf8.requiredSpace(t.size()))));
                if (!buffer) {
                    rc = SQLITE_NOMEM;
                    break;
                }
                char* fin = utf8.appendToBuffer(buffer, t);
                // U+0000 is the only character whose UTF-8 form holds a zero byte.
                if (std::memchr(buffer, 0, size_t(fin - buffer))) fin = std::remove(buffer, fin, '\0');
                rc = sqlite3_bind_text64(st, i, buffer, sqlite3_uint64(fin - buffer), sqlite3_free, SQLITE_UTF8);
                break;
            }
            default: {
                QString text = toStorage(raw).toString();
                if (kind == ColKind::DateTime && raw.typeId() == QMetaType::QDate && raw.toDate().isValid())
                    text += QStringLiteral(" 00:00:00");
                else if (kind == ColKind::Date && raw.typeId() == QMetaType::QDateTime &&
                         raw.toDateTime().isValid() && raw.toDateTime().time() == QTime(0, 0))
                    text = isoDate(raw.toDateTime().date());
                const QByteArray u = text.toUtf8();
                rc = sqlite3_bind_text64(st, i, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
                break;
            }
        }
    }
    if (rc != SQLITE_OK) fail(h);
}

// `kinds`, when given, holds the column type of each parameter number (see StatementShape).
void bindAll(sqlite3* h, sqlite3_stmt* st, const QVariantList& values,
             const std::vector<ColKind>* kinds = nullptr)
{
    const int markers = sqlite3_bind_parameter_count(st);
    if (markers != values.size()) {
        throw vb::Error(vb::ErrDatabase,
                        QStringLiteral("No se ha dado valor para uno o más parámetros requeridos "
                                       "(la instrucción espera %1 y recibió %2).")
                            .arg(markers)
                            .arg(values.size()),
                        kSource);
    }
    for (int i = 0; i < markers; ++i)
        bindValue(h, st, i + 1, values[i],
                  kinds && size_t(i + 1) < kinds->size() ? (*kinds)[size_t(i + 1)] : ColKind::Any);
}

// ---------------------------------------------------------------- reading

QVariant intVariant(qint64 v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return QVariant(int(v));
    return QVariant(v);
}

inline QString columnText(sqlite3_stmt* st, int i)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return QString::fromUtf8(t, sqlite3_column_bytes(st, i));
}

// Values are read through the column's sqlite3_value: one call into the statement per
// cell instead of one for the type and more for the value. (The value is the statement's
// own, used at once on the connection's thread.)
inline QString valueText(sqlite3_value* v)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(t, sqlite3_value_bytes(v));
}

// A text moved into its variant (QVariant(const QString&) would copy it).
inline QVariant textVariant(QString&& text)
{
    QVariant out(QMetaType::fromType<QString>());
    *static_cast<QString*>(out.data()) = std::move(text);
    return out;
}

inline QVariant textVariant(sqlite3_value* v)
{
    return textVariant(valueText(v));
}

inline QByteArray valueBlob(sqlite3_value* v)
{
    const void* b = sqlite3_value_blob(v);
    return QByteArray(static_cast<const char*>(b), sqlite3_value_bytes(v));
}

QVariant readAny(sqlite3_value* v, int storage)
{
    switch (storage) {
        case SQLITE_INTEGER:
            return intVariant(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return textVariant(v);
        case SQLITE_BLOB:
            return QVariant(valueBlob(v));
        default:
            return QVariant();
    }
}

QVariant readDate(sqlite3_value* v, bool dateTime)
{
    const auto* p = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    QDate d;
    QTime t;
    bool hasTime = false;
    if (!parseStoredDate(p, n, &d, &t, &hasTime))
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(p), n));
    if (dateTime || (hasTime && t != QTime(0, 0))) return QVariant(QDateTime(d, t));
    return QVariant(d);
}

QVariant readValue(sqlite3_stmt* st, int i, const ColumnInfo& c)
{
    sqlite3_value* v = sqlite3_column_value(st, i);
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_NULL) return c.kind == ColKind::Any ? QVariant() : QVariant(c.nullType);
    switch (c.kind) {
        case ColKind::Int:
            if (storage == SQLITE_INTEGER) return intVariant(sqlite3_value_int64(v));
            return readAny(v, storage);
        case ColKind::Double:
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
                return QVariant(sqlite3_value_double(v));
            return readAny(v, storage);
        case ColKind::Bool:
            if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
                return QVariant(sqlite3_value_double(v) != 0.0);
            if (storage == SQLITE_TEXT) {
                const QString s = valueText(v).trimmed();
                if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("-1"))
                    return QVariant(true);
                if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s.isEmpty())
                    return QVariant(false);
                return QVariant(s);
            }
            return readAny(v, storage);
        case ColKind::Date:
        case ColKind::DateTime:
            if (storage == SQLITE_TEXT) return readDate(v, c.kind == ColKind::DateTime);
            return readAny(v, storage);
        case ColKind::Text:
            if (storage == SQLITE_BLOB) return QVariant(valueBlob(v));
            return textVariant(v);
        case ColKind::Blob:
            return QVariant(valueBlob(v));
        case ColKind::Any:
            break;
    }
    return readAny(v, storage);
}

// Reads a result's rows one column at a time as readValue does, except that a text equal
// to the one just above it in its column shares that cell's text instead of making its own:
// lists repeat themselves (a state, a town, a telephone), and a text shared is neither
// converted nor kept nor freed again.
class RowReader {
public:
    explicit RowReader(int columns) : m_above(size_t(std::max(columns, 0))) {}

    // `above` is the same column's cell of the row above, or null for the first row.
    QVariant read(sqlite3_stmt* st, int i, const ColumnInfo& c, int column, const QVariant* above)
    {
        Above& a = m_above[size_t(column)];
        sqlite3_value* v = sqlite3_column_value(st, i);
        if ((c.kind != ColKind::Text && c.kind != ColKind::Any) || sqlite3_value_type(v) != SQLITE_TEXT) {
            a.isText = false;
            return readValue(st, i, c);
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        if (above && a.isText && a.bytes.size() == size_t(n) &&
            std::memcmp(a.bytes.data(), text, size_t(n)) == 0)
            return *above;
        a.bytes.assign(text, size_t(n));
        a.isText = true;
        return textVariant(QString::fromUtf8(text, n));
    }

private:
    // What the cell above was read from: its bytes, when it is a text read here.
    struct Above {
        std::string bytes;
        bool isText = false;
    };
    std::vector<Above> m_above;
};

// Columns without a declared type: Null takes the type of the column's other values.
void settleUntypedNulls(RecordsetData& d)
{
    for (int c = 0; c < d.ncols; ++c) {
        ColumnInfo& col = d.cols[size_t(c)];
        if (col.kind != ColKind::Any) continue;
        QMetaType type;
        bool hasNull = false;
        for (int r = 0; r < d.nrows; ++r) {
            const QVariant& v = d.cell(r, c);
            if (!v.isValid())
                hasNull = true;
            else if (!type.isValid())
                type = v.metaType();
        }
        if (!type.isValid()) type = QMetaType::fromType<QString>();
        col.nullType = type;
        switch (type.id()) {
            case QMetaType::Int:
                col.type = adInteger;
                break;
            case QMetaType::LongLong:
                col.type = adBigInt;
                break;
            case QMetaType::Double:
                col.type = adDouble;
                break;
            case QMetaType::QByteArray:
                col.type = adLongVarBinary;
                break;
            default:
                col.type = adVarWChar;
                break;
        }
        if (hasNull)
            for (int r = 0; r < d.nrows; ++r)
                if (!d.cell(r, c).isValid()) d.writableCell(r, c) = QVariant(type);
    }
}

bool isBareName(const QString& sql, QString* name)
{
    static const QRegularExpression re(QStringLiteral(
        R"re(^\s*(?:\[([^\]]+)\]|"((?:[^"]|"")+)"|([A-Za-z_\x{00C0}-\x{024F}][\w\x{00C0}-\x{024F}]*))\s*;?\s*$)re"));
    const auto m = re.match(sql);
    if (!m.hasMatch()) return false;
    *name = !m.captured(1).isEmpty()   ? m.captured(1)
            : !m.captured(2).isEmpty() ? m.captured(2).replace(QStringLiteral("\"\""), QStringLiteral("\""))
                                       : m.captured(3);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- toStorage

QVariant toStorage(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::QDate:
            if (v.isNull() || !v.toDate().isValid()) return v;
            return QVariant(isoDate(v.toDate()));
        case QMetaType::QDateTime: {
            if (v.isNull()) return v;
            const QDateTime dt = v.toDateTime();
            if (!dt.isValid()) return v;
            return QVariant(isoDate(dt.date()) + QLatin1Char(' ') + isoTime(dt.time()));
        }
        case QMetaType::QTime:
            if (v.isNull() || !v.toTime().isValid()) return v;
            return QVariant(isoTime(v.toTime()));
        default:
            return v;
    }
}

// ---------------------------------------------------------------- declared types

ColKind kindOfDeclared(const QString& declared, DataType* type, int* size)
{
    const QString t = declared.toUpper();
    ColKind k;
    DataType dt;
    if (t.isEmpty()) {
        k = ColKind::Any, dt = adVariant;
    } else if (t.contains(QLatin1String("BOOL")) || t.contains(QLatin1String("YESNO")) ||
               t.startsWith(QLatin1String("BIT"))) {
        k = ColKind::Bool, dt = adBoolean;
    } else if (t.contains(QLatin1String("DATETIME")) || t.contains(QLatin1String("TIMESTAMP"))) {
        k = ColKind::DateTime, dt = adDate;
    } else if (t.contains(QLatin1String("DATE"))) {
        k = ColKind::Date, dt = adDate;
    } else if (t.contains(QLatin1String("TIME"))) {
        k = ColKind::Text, dt = adVarWChar;
    } else if (t.contains(QLatin1String("INT"))) {
        k = ColKind::Int, dt = t.contains(QLatin1String("BIG")) ? adBigInt : adInteger;
    } else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB")) ||
               t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("NUMERIC")) ||
               t.contains(QLatin1String("DECIMAL")) || t.contains(QLatin1String("MONEY")) ||
               t.contains(QLatin1String("CURRENCY"))) {
        k = ColKind::Double,
        dt = t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL"))    ? adNumeric
             : (t.contains(QLatin1String("MONEY")) || t.contains(QLatin1String("CURRENCY"))) ? adCurrency
                                                                                             : adDouble;
    } else if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BINARY")) ||
               t.contains(QLatin1String("IMAGE"))) {
        k = ColKind::Blob, dt = adLongVarBinary;
    } else if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) ||
               t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("MEMO")) ||
               t.contains(QLatin1String("STRING"))) {
        k = ColKind::Text, dt = t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("MEMO"))
                                    ? adLongVarWChar
                                    : adVarWChar;
    } else {
        k = ColKind::Any, dt = adVariant;
    }
    if (type) *type = dt;
    if (size) {
        static const QRegularExpression num(QStringLiteral("\\(\\s*(\\d+)"));
        const auto m = num.match(t);
        *size = m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    return k;
}

ColKind kindOfDataType(DataType type)
{
    switch (type) {
        case adSmallInt:
        case adInteger:
        case adBigInt:
            return ColKind::Int;
        case adSingle:
        case adDouble:
        case adCurrency:
        case adNumeric:
            return ColKind::Double;
        case adBoolean:
            return ColKind::Bool;
        case adDate:
        case adDBTimeStamp:
            return ColKind::DateTime;
        case adDBDate:
            return ColKind::Date;
        case adDBTime:
        case adVarChar:
        case adLongVarChar:
        case adVarWChar:
        case adLongVarWChar:
            return ColKind::Text;
        case adLongVarBinary:
            return ColKind::Blob;
        default:
            return ColKind::Any;
    }
}

QMetaType metaTypeOf(ColKind kind)
{
    switch (kind) {
        case ColKind::Int:
            return QMetaType::fromType<int>();
        case ColKind::Double:
            return QMetaType::fromType<double>();
        case ColKind::Bool:
            return QMetaType::fromType<bool>();
        case ColKind::Date:
            return QMetaType::fromType<QDate>();
        case ColKind::DateTime:
            return QMetaType::fromType<QDateTime>();
        case ColKind::Blob:
            return QMetaType::fromType<QByteArray>();
        case ColKind::Text:
        case ColKind::Any:
            break;
    }
    return QMetaType::fromType<QString>();
}

// ---------------------------------------------------------------- the connection

namespace {

// True when what follows a statement holds nothing the engine would run: blanks, empty
// statements (";") and comments.
bool onlyBlanksOrComments(const char* p)
{
    if (!p) return true;
    while (*p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n') ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            if (!end) return true;  // an unclosed comment runs to the end of the text
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

struct Connection::Private {
    QString path;
    sqlite3* h = nullptr;
    int depth = 0;
    QElapsedTimer espera;  // since this statement began waiting for the write lock
    qint64 proximoAviso = 0;
    std::function<void(const QByteArray&)> observer;
    // Work waiting for the outer commit, with the depth it was asked at.
    std::vector<std::pair<int, std::function<void()>>> afterCommit;

    struct Entry {
        sqlite3_stmt* st = nullptr;
        bool busy = false;
        bool kindsKnown = false;
        std::vector<ColKind> kinds;  // column type per parameter number, read when first needed
        // The result's columns as a read-only query last described them (names, the
        // qualified names of repeated ones, kinds), and what that came from: the engine's
        // name, declared type and table of each column, and the statement's count of
        // preparations again at the time. A statement run many times is described once.
        std::vector<ColumnInfo> columns;
        std::string columnSource;
        int columnsReprepared = -1;
    };
    QHash<QString, Entry*> cache;
    static constexpr int kCacheLimit = 256;

    ~Private() { clearCache(); }

    void clearCache()
    {
        for (Entry* e : std::as_const(cache)) {
            sqlite3_finalize(e->st);
            delete e;
        }
        cache.clear();
    }

    sqlite3* handle() const
    {
        if (!h)
            throw vb::Error(vb::ErrClosedObject,
                            QStringLiteral("La conexión con la base de datos está cerrada."), kSource);
        return h;
    }

    sqlite3_stmt* prepare(const QString& sql)
    {
        const QByteArray u = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(handle(), u.constData(), int(u.size()), &st, &tail) != SQLITE_OK) {
            sqlite3_finalize(st);
            fail(h);
        }
        if (!st)  // only blanks or a comment
            throw vb::Error(vb::ErrDatabase, QStringLiteral("La instrucción SQL está vacía."), kSource);
        if (!onlyBlanksOrComments(tail)) {
            // A second statement would be dropped without a word: refuse the whole text.
            sqlite3_finalize(st);
            throw vb::Error(vb::ErrDatabase,
                            QStringLiteral("La instrucción SQL contiene más de una sentencia: %1").arg(sql),
                            kSource);
        }
        return st;
    }
};

// A prepared statement taken from the cache for one use (a fresh one when the cached
// statement is in use further up the stack), reset and given back when done.
class Connection_Stmt {
public:
    Connection_Stmt(Connection::Private* p, const QString& sql) : m_p(p)
    {
        auto it = p->cache.constFind(sql);
        if (it != p->cache.constEnd() && !(*it)->busy) {
            m_entry = *it;
            m_entry->busy = true;
            st = m_entry->st;
            return;
        }
        st = p->prepare(sql);
        if (it == p->cache.constEnd()) {
            if (p->cache.size() >= Connection::Private::kCacheLimit) {
                for (auto i = p->cache.begin(); i != p->cache.end();) {
                    if ((*i)->busy) {
                        ++i;
                        continue;
                    }
                    sqlite3_finalize((*i)->st);
                    delete *i;
                    i = p->cache.erase(i);
                }
            }
            m_entry = new Connection::Private::Entry;
            m_entry->st = st;
            m_entry->busy = true;
            p->cache.insert(sql, m_entry);
        }
    }
    ~Connection_Stmt()
    {
        if (m_entry) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            m_entry->busy = false;
        } else {
            sqlite3_finalize(st);
        }
    }
    Connection_Stmt(const Connection_Stmt&) = delete;
    Connection_Stmt& operator=(const Connection_Stmt&) = delete;

    // The columns kept from an earlier run of this statement when they still describe its
    // result (nullptr otherwise): the statement was not prepared again since, or it was
    // and its columns are named, typed and taken from the tables as before.
    const std::vector<ColumnInfo>* knownColumns()
    {
        if (!m_entry || m_entry->columnsReprepared < 0 ||
            int(m_entry->columns.size()) != sqlite3_column_count(st))
            return nullptr;
        const int reprepared = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (reprepared != m_entry->columnsReprepared) {
            if (columnSource(st) != m_entry->columnSource) return nullptr;
            m_entry->columnsReprepared = reprepared;
        }
        return &m_entry->columns;
    }
    // The cache entry the statement was taken from (nullptr for a statement of its own).
    Connection::Private::Entry* entry() const { return m_entry; }
    // What the description of a result's columns comes from, in one text.
    static std::string columnSource(sqlite3_stmt* st)
    {
        std::string out;
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            for (const char* part : {sqlite3_column_name(st, i), sqlite3_column_decltype(st, i),
                                     sqlite3_column_table_name(st, i)}) {
                if (part) out += part;
                out += '\x1f';
            }
        }
        return out;
    }

    // The column types of the markers when a date value is among `values` (nullptr
    // otherwise: nothing else binds by column).
    const std::vector<ColKind>* kindsFor(const QString& sql, const QVariantList& values)
    {
        bool dates = false;
        for (const QVariant& v : values)
            dates = dates || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
        if (!dates) return nullptr;
        if (m_entry && m_entry->kindsKnown) return &m_entry->kinds;
        std::vector<ColKind> kinds = markerKinds(m_p, sql);
        if (!m_entry) {
            m_kinds = std::move(kinds);
            return &m_kinds;
        }
        m_entry->kinds = std::move(kinds);
        m_entry->kindsKnown = true;
        return &m_entry->kinds;
    }

    sqlite3_stmt* st = nullptr;

private:
    static std::vector<ColKind> markerKinds(Connection::Private* p, const QString& sql);
    Connection::Private* m_p;
    Connection::Private::Entry* m_entry = nullptr;
    std::vector<ColKind> m_kinds;
};

// Declared type of each marker's column, looked up in the statement's tables.
std::vector<ColKind> Connection_Stmt::markerKinds(Connection::Private* p, const QString& sql)
{
    const StatementShape shape = shapeOf(sql);
    std::vector<ColKind> out(shape.markers.size(), ColKind::Any);
    auto kindOf = [&](const QString& table, const QString& column) {
        Connection_Stmt s(
            p, QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"));
        bindValue(p->h, s.st, 1, table);
        bindValue(p->h, s.st, 2, column);
        if (sqlite3_step(s.st) != SQLITE_ROW) return std::optional<ColKind>();
        return std::optional<ColKind>(kindOfDeclared(columnText(s.st, 0)));
    };
    for (size_t k = 1; k < shape.markers.size(); ++k) {
        const StatementShape::Target& m = shape.markers[k];
        if (m.column.isEmpty()) continue;
        QStringList tables = shape.tables;
        if (!m.qualifier.isEmpty()) tables = {shape.aliases.value(m.qualifier.toLower(), m.qualifier)};
        for (const QString& table : std::as_const(tables)) {
            if (const auto kind = kindOf(table, m.column)) {
                out[k] = *kind;
                break;
            }
        }
    }
    return out;
}

namespace {
void execSimple(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(h));
        sqlite3_free(err);
        throw vb::Error(vb::ErrDatabase, msg, kSource);
    }
}

// Result column names with the table qualifiers the SQL uses ("r.codigo"), for results
// whose plain names repeat (a SELECT * over a join).
QStringList qualifiedNames(sqlite3* h, const QString& sql, bool full)
{
    QStringList out;
    execSimple(h, full ? "PRAGMA short_column_names=OFF; PRAGMA full_column_names=ON"
                       : "PRAGMA short_column_names=OFF; PRAGMA full_column_names=OFF");
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, u.constData(), int(u.size()), &st, nullptr) == SQLITE_OK && st) {
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            out << QString::fromUtf8(sqlite3_column_name(st, i));
    }
    sqlite3_finalize(st);
    execSimple(h, "PRAGMA short_column_names=ON; PRAGMA full_column_names=OFF");
    return out;
}

bool endsWithColumn(const QString& qualified, const QString& base)
{
    return qualified.size() > base.size() + 1 && qualified.endsWith(base, Qt::CaseInsensitive) &&
           qualified[qualified.size() - base.size() - 1] == QLatin1Char('.');
}
}  // namespace

std::shared_ptr<Connection> Connection::open(const QString& path,
                                             const std::function<void(Connection&)>& accept)
{
    if (isServerUri(path)) return openPg(path, accept);
    std::shared_ptr<Connection> c(new Connection);
    c->p = std::make_unique<Private>();
    Private& p = *c->p;
    p.path = path;
    const QByteArray file = path.toUtf8();
    // A connection is used by one thread at a time: the engine need not take its lock at
    // every call (several per cell of every row read).
    const int rc = sqlite3_open_v2(file.constData(), &p.h,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString why =
            p.h ? QString::fromUtf8(sqlite3_errmsg(p.h)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(p.h);
        p.h = nullptr;
        throw vb::Error(vb::ErrDatabase,
                        QStringLiteral("No se pudo abrir la base de datos %1: %2").arg(path, why), kSource);
    }
    sqlite3_extended_result_codes(p.h, 1);
    try {
        // Nothing here writes to the file: a file the caller refuses stays as it was.
        sqlite3_busy_handler(
            p.h,
            [](void* ctx, int intentos) -> int {
                auto* priv = static_cast<Connection::Private*>(ctx);
                if (intentos == 0) {
                    priv->espera.start();
                    priv->proximoAviso = espera::kAvisoMs;
                }
                const qint64 ms = priv->espera.elapsed();
                if (ms >= espera::maximaMs()) {
                    espera::agotada(ms);
                    return 0;
                }
                if (ms >= priv->proximoAviso) {
                    priv->proximoAviso = ms + espera::kAvisoMs;
                    espera::avisar(ms);
                }
                sqlite3_sleep(espera::pausaMs(intentos));
                return 1;
            },
            &p);
        execSimple(p.h, "PRAGMA foreign_keys=ON");
        registerFunctions(p.h);
        if (accept) accept(*c);
        execSimple(p.h, "PRAGMA journal_mode=WAL");
        execSimple(p.h, "PRAGMA synchronous=FULL");
        // Pages stay in the connection's cache (up to 16 MB): the engine's default of 2 MB is
        // less than a list of 20,000 customers or a large day's orders, so every opening of
        // such a list read all its pages from the file again.
        execSimple(p.h, "PRAGMA cache_size=-16384");
    } catch (const vb::Error& e) {
        c->close();
        if (e.Number() != vb::ErrDatabase || e.Source() != kSource) throw;
        throw vb::Error(vb::ErrDatabase,
                        QStringLiteral("No se pudo abrir la base de datos %1: %2").arg(path, e.Description()),
                        kSource);
    }
    return c;
}

std::shared_ptr<Connection> Connection::blank()
{
    return std::shared_ptr<Connection>(new Connection);
}

namespace {
std::function<void(qint64)>& observadorEspera()
{
    static std::function<void(qint64)> o;
    return o;
}
}  // namespace

namespace {
// The Limite in force on this thread, if any.
struct LimiteHilo {
    bool activa = false;
    qint64 maxima = espera::kMaximaMs;
    bool agotada = false;
};
thread_local LimiteHilo tLimite;
}  // namespace

qint64 espera::maximaMs()
{
    if (!tLimite.activa) return kMaximaMs;
    return tLimite.agotada ? 0 : tLimite.maxima;
}

void espera::agotada(qint64)
{
    if (tLimite.activa) tLimite.agotada = true;
}

void espera::avisar(qint64 ms)
{
    if (tLimite.activa) return;
    if (const auto& aviso = observadorEspera()) aviso(ms);
}

espera::Limite::Limite(qint64 ms)
    : m_previa(tLimite.maxima), m_activaPrevia(tLimite.activa), m_agotadaPrevia(tLimite.agotada)
{
    tLimite.maxima = tLimite.activa ? std::min(tLimite.maxima, ms) : std::min(kMaximaMs, ms);
    tLimite.activa = true;
}

espera::Limite::~Limite()
{
    // An outer limit whose lock ran out inside this one knows it too.
    tLimite.agotada = m_agotadaPrevia || (m_activaPrevia && tLimite.agotada);
    tLimite.maxima = m_previa;
    tLimite.activa = m_activaPrevia;
}

void Connection::setWaitObserver(std::function<void(qint64 ms)> observer)
{
    observadorEspera() = std::move(observer);
}

Connection::~Connection()
{
    close();
}

bool Connection::isOpen() const
{
    if (pg) return pgIsOpen();
    return p && p->h;
}

bool Connection::linkLost() const
{
    return pg && pgLinkLost();
}

void Connection::close()
{
    if (pg) return pgClose();
    if (!p || !p->h) return;
    p->clearCache();
    sqlite3_close_v2(p->h);
    p->h = nullptr;
    p->depth = 0;
}

void Connection::setStatementObserver(std::function<void(const QByteArray&)> observer)
{
    if (pg) return pgObserver(std::move(observer));
    if (!p || !p->h) return;
    p->observer = std::move(observer);
    if (!p->observer) {
        sqlite3_trace_v2(p->h, 0, nullptr, nullptr);
        return;
    }
    sqlite3_trace_v2(
        p->h, SQLITE_TRACE_STMT,
        [](unsigned tipo, void* ctx, void* stmt, void*) -> int {
            auto* priv = static_cast<Connection::Private*>(ctx);
            if (tipo != SQLITE_TRACE_STMT || !priv->observer) return 0;
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
            const QByteArray texto(sql ? sql : "");
            sqlite3_free(sql);
            priv->observer(texto);
            return 0;
        },
        p.get());
}

QString Connection::path() const
{
    if (pg) return pgPath();
    return p->path;
}

qint64 Connection::lastInsertId() const
{
    if (pg) return pgLastInsertId();
    return sqlite3_last_insert_rowid(p->handle());
}

int Connection::markerCount(const QString& sql)
{
    if (pg) return int(pgMarkerNames(sql).size());
    Connection_Stmt s(p.get(), sql);
    return sqlite3_bind_parameter_count(s.st);
}

QStringList Connection::markerNames(const QString& sql)
{
    if (pg) return pgMarkerNames(sql);
    Connection_Stmt s(p.get(), sql);
    QStringList out;
    const int n = sqlite3_bind_parameter_count(s.st);
    for (int i = 1; i <= n; ++i) out << QString::fromUtf8(sqlite3_bind_parameter_name(s.st, i));
    return out;
}

Recordset Connection::query(const QString& sqlIn, const QVariantList& values, bool updatable)
{
    if (pg) return pgQuery(sqlIn, values, updatable);
    sqlite3* h = p->handle();
    QString sql = sqlIn;
    QString bare;
    if (isBareName(sql, &bare)) {
        Connection_Stmt probe(
            p.get(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? "
                                    "COLLATE NOCASE"));
        bindValue(h, probe.st, 1, bare);
        if (sqlite3_step(probe.st) == SQLITE_ROW) sql = QStringLiteral("SELECT * FROM ") + quoteIdent(bare);
    }

    auto d = std::make_shared<RecordsetData>();
    d->lock = updatable ? adLockOptimistic : adLockReadOnly;
    d->conn = weak_from_this();

    // The first step comes before the columns are described: a cached statement whose
    // table changed since it was prepared is prepared again by that step.
    std::unique_ptr<Connection_Stmt> stmt = std::make_unique<Connection_Stmt>(p.get(), sql);
    sqlite3_stmt* st = stmt->st;
    const std::vector<ColKind> kinds = [&] {
        const std::vector<ColKind>* k = stmt->kindsFor(sql, values);
        return k ? *k : std::vector<ColKind>();
    }();
    bindAll(h, st, values, &kinds);
    int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(h);
    const int n = sqlite3_column_count(st);
    d->setColumnCount(n);
    // A read-only query run before is described as it was then (an updatable one also
    // looks up where its columns come from, each time).
    const std::vector<ColumnInfo>* known = updatable ? nullptr : stmt->knownColumns();
    bool duplicates = false;
    std::string source;
    int reprepared = -1;
    if (known) {
        d->cols = *known;
    } else {
        if (!updatable) {
            source = Connection_Stmt::columnSource(st);
            reprepared = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
        }
        d->cols.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            ColumnInfo& c = d->cols[size_t(i)];
            c.baseName = c.name = QString::fromUtf8(sqlite3_column_name(st, i));
            const char* decl = sqlite3_column_decltype(st, i);
            c.kind = kindOfDeclared(decl ? QString::fromUtf8(decl) : QString(), &c.type, &c.definedSize);
            c.nullType = metaTypeOf(c.kind);
            for (int j = 0; j < i && !duplicates; ++j)
                duplicates = d->cols[size_t(j)].baseName.compare(c.baseName, Qt::CaseInsensitive) == 0;
        }
    }
    int firstCol = 0;
    if (updatable) {
        // The base table: every column that comes from a table comes from the same one.
        static const QRegularExpression notSimple(
            QStringLiteral("\\b(GROUP\\s+BY|DISTINCT|UNION|INTERSECT|EXCEPT)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        QString table;
        bool single = !notSimple.match(sql).hasMatch();
        QStringList origins;
        for (int i = 0; i < n && single; ++i) {
            const char* t = sqlite3_column_table_name(st, i);
            const char* o = sqlite3_column_origin_name(st, i);
            const char* db = sqlite3_column_database_name(st, i);
            if (!t || !o) continue;
            const QString tn = QString::fromUtf8(t);
            const QString on = QString::fromUtf8(o);
            if (qstrcmp(db, "main") != 0)
                single = false;
            else if (table.isEmpty())
                table = tn;
            else if (table.compare(tn, Qt::CaseInsensitive) != 0)
                single = false;
            if (origins.contains(on, Qt::CaseInsensitive))
                single = false;  // the same column twice: a self-join or a repeated column
            origins << on;
            d->cols[size_t(i)].origin = on;
        }
        if (!single || table.isEmpty()) {
            for (auto& c : d->cols) c.origin.clear();
            d->notUpdatableReason = QStringLiteral("el resultado no sale de una sola tabla");
        } else {
            d->baseTable = table;
            const QStringList pk = primaryKey(table);
            for (const QString& k : pk) {
                for (int i = 0; i < n; ++i)
                    if (d->cols[size_t(i)].origin.compare(k, Qt::CaseInsensitive) == 0) {
                        d->keyCols.push_back(i);
                        break;
                    }
            }
            if (pk.isEmpty() || int(d->keyCols.size()) != pk.size()) {
                d->keyCols.clear();
                // Address the rows by rowid, read in a hidden first column.
                static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s"),
                                                       QRegularExpression::CaseInsensitiveOption);
                const auto m = select.match(sql);
                if (m.hasMatch()) {
                    const QString withRowid = QStringLiteral("SELECT rowid AS ") +
                                              QLatin1String(kHiddenRowid) + QStringLiteral(", ") +
                                              sql.mid(m.capturedEnd());
                    try {
                        auto s2 = std::make_unique<Connection_Stmt>(p.get(), withRowid);
                        bindAll(h, s2->st, values, &kinds);
                        const int rc2 = sqlite3_step(s2->st);
                        if ((rc2 == SQLITE_ROW || rc2 == SQLITE_DONE) &&
                            sqlite3_column_count(s2->st) == n + 1) {
                            stmt = std::move(s2);
                            st = stmt->st;
                            rc = rc2;
                            firstCol = 1;
                            d->keyByRowid = true;
                        }
                    } catch (const vb::Error&) {
                        // no rowid to be had (a view, a join): rows can be added, not changed
                    }
                }
                if (!d->keyByRowid)
                    d->notUpdatableReason =
                        QStringLiteral("no se encontró la clave de la tabla %1").arg(table);
            }
        }
    }

    RowReader reader(n);
    const QVariant* above = nullptr;  // rows are never moved as the result grows
    for (;; rc = sqlite3_step(st)) {
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail(h);
        if (firstCol) d->rowids.push_back(sqlite3_column_int64(st, 0));
        QVariant* row = d->appendRow();
        for (int c = 0; c < n; ++c)
            row[c] = reader.read(st, c + firstCol, d->cols[size_t(c)], c, above ? above + c : nullptr);
        above = row;
    }
    // The entry stays in the cache, where the description is kept below, until another
    // statement is prepared.
    Connection::Private::Entry* const entry = known || updatable ? nullptr : stmt->entry();
    stmt.reset();
    // Repeated names (SELECT * over a join) also answer to their qualified form, "R.Codigo".
    // Worked out once the statement is done: the naming pragmas expire prepared statements.
    if (duplicates) {
        const QStringList asWritten = qualifiedNames(h, sql, false);
        const QStringList full = qualifiedNames(h, sql, true);
        for (int i = 0; i < n; ++i) {
            ColumnInfo& c = d->cols[size_t(i)];
            bool repeated = false;
            for (int j = 0; j < n && !repeated; ++j)
                repeated =
                    j != i && d->cols[size_t(j)].baseName.compare(c.baseName, Qt::CaseInsensitive) == 0;
            if (!repeated) continue;
            if (i < asWritten.size() && endsWithColumn(asWritten[i], c.baseName))
                c.name = asWritten[i];
            else if (i < full.size() && endsWithColumn(full[i], c.baseName))
                c.name = full[i];
        }
    }
    if (entry) {
        entry->columns = d->cols;
        entry->columnSource = std::move(source);
        entry->columnsReprepared = reprepared;
    }

    settleUntypedNulls(*d);
    d->deleted.assign(size_t(d->nrows), 0);
    d->order.resize(size_t(d->nrows));
    for (int r = 0; r < d->nrows; ++r) d->order[size_t(r)] = r;
    d->pos = 0;
    return Recordset::create(d);
}

qint64 Connection::execute(const QString& sql, const QVariantList& values)
{
    if (pg) return pgExecute(sql, values);
    sqlite3* h = p->handle();
    Connection_Stmt s(p.get(), sql);
    bindAll(h, s.st, values, s.kindsFor(sql, values));
    const sqlite3_int64 before = sqlite3_total_changes64(h);
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(h);
    // sqlite3_changes keeps the count of the last INSERT/UPDATE/DELETE: a statement that
    // changed nothing at all (DDL, a SELECT) reports 0.
    if (sqlite3_total_changes64(h) == before) return 0;
    return sqlite3_changes64(h);
}

namespace {

// A copy stream costs a round trip more than a statement: fewer rows than this (an order's)
// go as statements on a server too.
constexpr qsizetype kFilasCopia = 50;

// The number of rows in `values` for `ancho` columns; a set that is not a value for each
// column is the caller's fault.
qsizetype filasDe(const QString& table, qsizetype ancho, const QVariantList& values, const char* donde)
{
    if (values.size() % ancho != 0)
        throw vb::Error(vb::ErrInvalidCall,
                        QStringLiteral("Las filas para %1 no tienen un valor por columna (%2 valores, %3 columnas).")
                            .arg(table)
                            .arg(values.size())
                            .arg(ancho),
                        QString::fromLatin1(donde));
    return values.size() / ancho;
}

}  // namespace

qint64 Connection::insertRows(const QString& table, const QStringList& columns, const QVariantList& values)
{
    const qsizetype ancho = columns.size();
    if (ancho == 0 || values.isEmpty()) return 0;
    const qsizetype filas = filasDe(table, ancho, values, "insertRows");
    if (pg && filas >= kFilasCopia) return pgInsertRows(table, columns, values);
    // Up to 8,000 values a statement: well inside both engines' limits (32,766 markers on a
    // file, 65,535 on the server). The text depends only on the table, the columns and the
    // number of rows: made once per shape, and the statement prepared once.
    const qsizetype porSentencia = std::max<qsizetype>(1, 8000 / ancho);
    static thread_local QHash<QString, QString> textos;
    const QString columnas = columns.join(QStringLiteral(", "));
    qint64 total = 0;
    for (qsizetype desde = 0; desde < filas; desde += porSentencia) {
        const qsizetype n = std::min(porSentencia, filas - desde);
        QString& sql = textos[table + QLatin1Char('(') + columnas + QLatin1Char(')') + QString::number(n)];
        if (sql.isEmpty()) {
            const QString fila = QStringLiteral("(?") + QStringLiteral(", ?").repeated(ancho - 1) + QLatin1Char(')');
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columnas + QStringLiteral(") VALUES ") +
                  fila;
            for (qsizetype i = 1; i < n; ++i) sql += QStringLiteral(", ") + fila;
        }
        total += execute(sql, n == filas ? values : values.mid(desde * ancho, n * ancho));
    }
    return total;
}

Connection::RowStream::RowStream(Connection& c, const QString& table, const QStringList& columns)
    : m_c(&c), m_table(table), m_columns(columns)
{
}

Connection::RowStream::RowStream(RowStream&& o) noexcept
    : m_c(o.m_c), m_table(std::move(o.m_table)), m_columns(std::move(o.m_columns)), m_copying(o.m_copying),
      m_rows(o.m_rows)
{
    o.m_copying = false;
}

Connection::RowStream::~RowStream()
{
    if (m_copying) m_c->pgCopyCancel();
}

void Connection::RowStream::add(const QVariantList& values)
{
    const qsizetype ancho = m_columns.size();
    if (ancho == 0 || values.isEmpty()) return;
    const qsizetype filas = filasDe(m_table, ancho, values, "insertRowStream");
    if (!m_copying) {
        if (!m_c->pg || m_c->transactionDepth() == 0 || filas < kFilasCopia) {
            m_rows += m_c->insertRows(m_table, m_columns, values);
            return;
        }
        m_c->pgCopyBegin(m_table, m_columns);
        m_copying = true;
    }
    m_c->pgCopyData(int(ancho), values);
}

qint64 Connection::RowStream::finish()
{
    if (m_copying) {
        m_copying = false;
        m_rows += m_c->pgCopyEnd();
    }
    return m_rows;
}

Connection::RowStream Connection::insertRowStream(const QString& table, const QStringList& columns)
{
    return RowStream(*this, table, columns);
}

void Connection::refreshStatistics(const QString& table, const QStringList& columns)
{
    if (pg) pgRefreshStatistics(table, columns);
}

void Connection::executeScript(const QString& sql)
{
    if (pg) return pgScript(sql);
    const QByteArray u = sql.toUtf8();
    execSimple(p->handle(), u.constData());
}

void Connection::beginTransaction()
{
    if (pg) return pgBegin();
    sqlite3* h = p->handle();
    if (p->depth > 0 && sqlite3_get_autocommit(h))
        p->depth = 0;  // the engine rolled the transaction back by itself (disk full, I/O error)
    if (p->depth == 0)
        execSimple(h, "BEGIN IMMEDIATE");
    else
        execSimple(h, QStringLiteral("SAVEPOINT tebrin_sp%1").arg(p->depth).toUtf8().constData());
    ++p->depth;
}

static void runAfterCommit(const std::function<void()>& work)
{
    try {
        work();
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("Tras confirmar:") << e.Description();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Tras confirmar:") << QString::fromUtf8(e.what());
    }
}

void Connection::commit()
{
    if (pg) return pgCommit();
    sqlite3* h = p->handle();
    if (p->depth == 0 || sqlite3_get_autocommit(h)) {
        p->depth = 0;
        throw vb::Error(vb::ErrDatabase, QStringLiteral("No hay ninguna transacción abierta que confirmar."),
                        kSource);
    }
    if (p->depth == 1)
        execSimple(h, "COMMIT");
    else
        execSimple(h, QStringLiteral("RELEASE tebrin_sp%1").arg(p->depth - 1).toUtf8().constData());
    --p->depth;
    if (p->depth > 0) {
        // A released savepoint's work now belongs to the transaction around it.
        for (auto& pendiente : p->afterCommit)
            pendiente.first = std::min(pendiente.first, p->depth);
        return;
    }
    auto pendientes = std::move(p->afterCommit);
    p->afterCommit.clear();
    for (auto& pendiente : pendientes)
        runAfterCommit(pendiente.second);
}

// What follows a commit never undoes it: a failure of that work (vb::Error or
// std::exception), run at once or at the commit, is logged and the caller goes on with
// its write standing.
void Connection::afterCommit(std::function<void()> work)
{
    if (!work) return;
    if (pg) return pgAfterCommit(std::move(work));
    if (p->depth == 0 || sqlite3_get_autocommit(p->handle())) {
        runAfterCommit(work);
        return;
    }
    p->afterCommit.emplace_back(p->depth, std::move(work));
}

void Connection::rollback()
{
    if (pg) return pgRollback();
    sqlite3* h = p->handle();
    if (p->depth == 0)
        throw vb::Error(vb::ErrDatabase, QStringLiteral("No hay ninguna transacción abierta que deshacer."),
                        kSource);
    // Work asked inside what is undone is dropped with it.
    const int deshecho = sqlite3_get_autocommit(h) ? 1 : p->depth;
    std::erase_if(p->afterCommit, [&](const auto& pendiente) { return pendiente.first >= deshecho; });
    if (sqlite3_get_autocommit(h)) {
        p->depth = 0;  // already rolled back by the engine
        return;
    }
    if (p->depth == 1) {
        execSimple(h, "ROLLBACK");
    } else {
        const QByteArray sp = QStringLiteral("tebrin_sp%1").arg(p->depth - 1).toUtf8();
        execSimple(h, ("ROLLBACK TO " + sp + "; RELEASE " + sp).constData());
    }
    --p->depth;
}

int Connection::transactionDepth() const
{
    if (pg) return pgDepth();
    return p->depth;
}

bool Connection::tableExists(const QString& name)
{
    if (pg) return pgTableExists(name);
    Connection_Stmt s(
        p.get(),
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    bindValue(p->handle(), s.st, 1, name);
    const int rc = sqlite3_step(s.st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(p->h);
    return rc == SQLITE_ROW;
}

QStringList Connection::primaryKey(const QString& table)
{
    if (pg) return pgPrimaryKey(table);
    Connection_Stmt s(p.get(),
                      QStringLiteral("SELECT name, pk FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"));
    bindValue(p->handle(), s.st, 1, table);
    QStringList out;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) out << columnText(s.st, 0);
    if (rc != SQLITE_DONE) fail(p->h);
    return out;
}

// ---------------------------------------------------------------- writing rows back

namespace {

// "k1 = ? AND k2 IS NULL" for the row's key, and the values it binds.
QString keyCondition(const RecordsetData& d, const std::vector<QVariant>& rowValues, qint64 rowid,
                     QVariantList* binds)
{
    if (d.keyByRowid) {
        *binds << QVariant(rowid);
        return QStringLiteral("rowid = ?");
    }
    QStringList parts;
    for (int k : d.keyCols) {
        const QVariant& v = rowValues[size_t(k)];
        if (v.isNull()) {
            parts << quoteIdent(d.cols[size_t(k)].origin) + QStringLiteral(" IS NULL");
        } else {
            parts << quoteIdent(d.cols[size_t(k)].origin) + QStringLiteral(" = ?");
            *binds << v;
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

std::vector<QVariant> rowOf(RecordsetData& d, int row)
{
    std::vector<QVariant> v(size_t(d.ncols));
    for (int c = 0; c < d.ncols; ++c) v[size_t(c)] = d.cell(row, c);
    return v;
}

[[noreturn]] void notWritable(const RecordsetData& d)
{
    throw vb::Error(adErrNotUpdatable,
                    QStringLiteral("No se pueden guardar los cambios de este conjunto de registros: %1.")
                        .arg(d.notUpdatableReason.isEmpty() ? QStringLiteral("no es actualizable")
                                                            : d.notUpdatableReason),
                    kSource);
}

}  // namespace

// Reads the row's columns of the base table again (defaults, autonumbers, conversions the
// engine made).
static void refreshRow(Connection::Private* p, RecordsetData& d, int row, const QString& where,
                       const QVariantList& binds)
{
    QStringList names;
    std::vector<int> idx;
    for (int c = 0; c < d.ncols; ++c) {
        if (d.cols[size_t(c)].origin.isEmpty()) continue;
        names << quoteIdent(d.cols[size_t(c)].origin);
        idx.push_back(c);
    }
    if (idx.empty()) return;
    Connection_Stmt s(p, QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                             quoteIdent(d.baseTable) + QStringLiteral(" WHERE ") + where);
    bindAll(p->h, s.st, binds);
    if (sqlite3_step(s.st) != SQLITE_ROW) return;
    for (size_t i = 0; i < idx.size(); ++i)
        d.writableCell(row, idx[i]) = readValue(s.st, int(i), d.cols[size_t(idx[i])]);
}

void Connection::insertRow(RecordsetData& d, int row)
{
    if (pg) return pgInsertRow(d, row);
    sqlite3* h = p->handle();
    if (d.baseTable.isEmpty()) notWritable(d);
    QStringList names, marks;
    QVariantList values;
    for (int c = 0; c < d.ncols; ++c) {
        if (!d.assigned[size_t(c)]) continue;
        if (d.cols[size_t(c)].origin.isEmpty()) notWritable(d);
        names << quoteIdent(d.cols[size_t(c)].origin);
        marks << QStringLiteral("?");
        values << d.cell(row, c);
    }
    const QString sql =
        names.isEmpty()
            ? QStringLiteral("INSERT INTO ") + quoteIdent(d.baseTable) + QStringLiteral(" DEFAULT VALUES")
            : QStringLiteral("INSERT INTO ") + quoteIdent(d.baseTable) + QStringLiteral(" (") +
                  names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) +
                  QLatin1Char(')');
    execute(sql, values);
    const qint64 rowid = sqlite3_last_insert_rowid(h);
    if (d.keyByRowid) d.rowids[size_t(row)] = rowid;
    // The autonumber is the rowid of a table whose key is one INTEGER PRIMARY KEY column.
    d.lastInsertId = 0;
    {
        Connection_Stmt s(
            p.get(), QStringLiteral("SELECT count(*), max(type) FROM pragma_table_info(?) WHERE pk > 0"));
        bindValue(h, s.st, 1, d.baseTable);
        if (sqlite3_step(s.st) == SQLITE_ROW && sqlite3_column_int(s.st, 0) == 1 &&
            columnText(s.st, 1).trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            d.lastInsertId = rowid;
    }
    refreshRow(p.get(), d, row, QStringLiteral("rowid = ?"), {QVariant(rowid)});
}

void Connection::updateRow(RecordsetData& d, int row)
{
    if (!pg) p->handle();
    if (d.baseTable.isEmpty() || (!d.keyByRowid && d.keyCols.empty())) notWritable(d);
    QStringList sets;
    QVariantList values;
    for (int c = 0; c < d.ncols; ++c) {
        if (!d.assigned[size_t(c)]) continue;
        if (d.cols[size_t(c)].origin.isEmpty()) notWritable(d);
        sets << quoteIdent(d.cols[size_t(c)].origin) + QStringLiteral(" = ?");
        values << d.cell(row, c);
    }
    if (sets.isEmpty()) return;
    const qint64 rowid = d.keyByRowid ? d.rowids[size_t(row)] : 0;
    const QString where = keyCondition(d, d.original, rowid, &values);
    const qint64 changed =
        execute(QStringLiteral("UPDATE ") + quoteIdent(d.baseTable) + QStringLiteral(" SET ") +
                    sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where,
                values);
    if (changed == 0)
        throw vb::Error(adErrRowChanged,
                        QStringLiteral("No se encontró la fila que se quería actualizar en %1; "
                                       "otro usuario pudo haberla cambiado o borrado.")
                            .arg(d.baseTable),
                        kSource);
    QVariantList binds;
    const QString whereNow = keyCondition(d, rowOf(d, row), rowid, &binds);
    if (pg)
        pgRefreshRow(d, row, whereNow, binds);
    else
        refreshRow(p.get(), d, row, whereNow, binds);
}

void Connection::deleteRow(RecordsetData& d, int row)
{
    if (!pg) p->handle();
    if (d.baseTable.isEmpty() || (!d.keyByRowid && d.keyCols.empty())) notWritable(d);
    QVariantList values;
    const QString where = keyCondition(d, rowOf(d, row), d.keyByRowid ? d.rowids[size_t(row)] : 0, &values);
    const qint64 changed = execute(
        QStringLiteral("DELETE FROM ") + quoteIdent(d.baseTable) + QStringLiteral(" WHERE ") + where, values);
    if (changed == 0)
        throw vb::Error(adErrRowChanged,
                        QStringLiteral("No se encontró la fila que se quería borrar en %1; "
                                       "otro usuario pudo haberla cambiado o borrado.")
                            .arg(d.baseTable),
                        kSource);
}

}  // namespace ado
