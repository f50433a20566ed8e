// Errors, value tests, conversions, string functions and the message loop of the VB
// runtime. Formats are in VBFormat.cpp, dates in VBDates.cpp.

#include "VB.h"

#include "VBInternal.h"

#include <QCoreApplication>

#include <cerrno>
#include <clocale>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace vb {

namespace {

// The C library's number conversions follow the process locale, which QCoreApplication
// sets from the environment; the runtime always reads and writes invariant digits.
locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

// Invariant text to double. False on overflow (underflow gives 0).
bool invariantToDouble(const QByteArray& ascii, double& out)
{
    errno = 0;
    const double d = strtod_l(ascii.constData(), nullptr, cLocale());
    if (errno == ERANGE && std::isinf(d))
        return false;
    out = (errno == ERANGE) ? 0.0 : d;
    return true;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0xA0);
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int radixDigit(QChar c, int base)
{
    int d = -1;
    if (c >= u'0' && c <= u'9')
        d = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        d = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        d = c.unicode() - u'A' + 10;
    return d < base ? d : -1;
}

// "&H1F" / "&O17" / "&17": VB's hexadecimal and octal literals. Up to four hexadecimal
// digits (or an octal value up to &O177777) make a 16-bit Integer (&HFFFF = -1), more
// a 32-bit Long; beyond 32 bits they overflow.
detail::NumParse parseRadix(QStringView s, double& out)
{
    if (s.size() < 2 || s[0] != u'&')
        return detail::NumParse::Invalid;
    int base = 8;
    qsizetype i = 1;
    if (s[1] == u'h' || s[1] == u'H') {
        base = 16;
        i = 2;
    } else if (s[1] == u'o' || s[1] == u'O') {
        i = 2;
    }
    quint64 value = 0;
    int digits = 0;
    for (; i < s.size(); ++i) {
        const int d = radixDigit(s[i], base);
        if (d < 0)
            break;
        value = value * quint64(base) + quint64(d);
        ++digits;
        if (value > 0xFFFFFFFFull)
            return detail::NumParse::Overflow;
    }
    if (digits == 0 || i != s.size())
        return detail::NumParse::Invalid;
    const bool integer = base == 16 ? digits <= 4 : value <= 0xFFFF;
    out = integer ? double(qint16(quint16(value))) : double(qint32(quint32(value)));
    return detail::NumParse::Ok;
}

// The decimal text of a whole number, as QString::number writes it, made without the
// general number formatting: a loaded list writes one for every cell of a number column.
QString textoEntero(qint64 n)
{
    char16_t cifras[24];
    char16_t* const fin = cifras + 24;
    char16_t* p = fin;
    quint64 resto = n < 0 ? 0 - quint64(n) : quint64(n);
    do {
        *--p = char16_t(u'0' + resto % 10);
        resto /= 10;
    } while (resto != 0);
    if (n < 0) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), fin - p);
}

}  // namespace

// ---------------------------------------------------------------- errors

Error::Error(int number, const QString& description, const QString& source)
    : std::runtime_error((description.isEmpty() ? ErrorDescription(number) : description)
                             .toStdString()),
      m_number(number),
      m_description(description.isEmpty() ? ErrorDescription(number) : description),
      m_source(source)
{
}

QString ErrorDescription(int number)
{
    switch (number) {
    case ErrInvalidCall:
        return QStringLiteral("Llamada a procedimiento o argumento no válidos");
    case ErrOverflow:
        return QStringLiteral("Desbordamiento");
    case ErrSubscript:
        return QStringLiteral("El subíndice está fuera del intervalo");
    case ErrTypeMismatch:
        return QStringLiteral("No coinciden los tipos");
    case ErrFileNotFound:
        return QStringLiteral("No se ha encontrado el archivo");
    case ErrObjectNotSet:
        return QStringLiteral("Variable de tipo Object o de bloque With no establecida");
    case ErrInvalidPattern:
        return QStringLiteral("Modelo de cadena no válido");
    case ErrInvalidNull:
        return QStringLiteral("Uso no válido de Null");
    case ErrDatabase:
        return QStringLiteral("Error de la base de datos");
    case ErrNoCurrentRow:
        return QStringLiteral("BOF o EOF es True, o el registro actual se eliminó; la operación "
                              "solicitada requiere un registro actual.");
    case ErrClosedObject:
        return QStringLiteral("No se permite esta operación si el objeto está cerrado.");
    default:
        return QStringLiteral("Error definido por la aplicación o el objeto");
    }
}

void Raise(int number, const QString& source)
{
    throw Error(number, ErrorDescription(number), source);
}

namespace detail {

void raise(int number) { Raise(number); }

std::string formatC(char conversion, int precision, double value)
{
    // std::to_chars writes what printf writes in the "C" locale (the exact binary value
    // rounded to nearest, ties to even), without switching the locale and without the two
    // passes of snprintf: lists format a number per cell.
    if (conversion == 'e' || conversion == 'f') {
        char buffer[400];
        const auto [fin, error] =
            std::to_chars(buffer, buffer + sizeof buffer, value,
                          conversion == 'e' ? std::chars_format::scientific : std::chars_format::fixed, precision);
        if (error == std::errc())
            return std::string(buffer, fin);
    }
    const char format[] = {'%', '.', '*', conversion, '\0'};
    const locale_t previous = uselocale(cLocale());
    const int n = std::snprintf(nullptr, 0, format, precision, value);
    std::string out(size_t(n > 0 ? n : 0) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, precision, value);
    out.resize(size_t(n > 0 ? n : 0));
    uselocale(previous);
    return out;
}

Kind kindOf(const QVariant& v)
{
    if (!v.isValid())
        return Kind::Empty;
    if (v.isNull())
        return Kind::Null;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Kind::Bool;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Real;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return Kind::Text;
    // An invalid date inside a variant carries no value: it reads as Null.
    case QMetaType::QDate:
        return v.toDate().isValid() ? Kind::Date : Kind::Null;
    case QMetaType::QTime:
        return v.toTime().isValid() ? Kind::Date : Kind::Null;
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? Kind::Date : Kind::Null;
    default:
        return Kind::Other;
    }
}

static QString textOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// Regional number recognition. Grammar (blanks allowed around every piece):
//   [sign | "(" | "$"]*  digits-with-grouping-dots [ "," digits ] [ e [sign] digits ]
//   [sign | ")" | "$"]*
// with one sign at most (before or after), balanced parentheses that make the number
// negative and cannot go with a sign, one currency sign at most. Grouping dots may stand
// anywhere after the first digit of the whole part ("1.2.3" is 123), as VB accepts them;
// a second decimal comma ("1,2,3") or a blank inside the digits ("1 2") is not a number.
NumParse parseRegionalNumber(QStringView s, double& out)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && isBlank(s[i]))
            ++i;
    };
    skipBlanks();
    qsizetype end = n;
    while (end > i && isBlank(s[end - 1]))
        --end;
    if (i >= end)
        return NumParse::Invalid;
    if (s[i] == u'&')
        return parseRadix(s.mid(i, end - i), out);

    bool negative = false, signSeen = false, parenOpen = false, parenClosed = false,
         currency = false;
    for (;;) {
        if (i >= end)
            return NumParse::Invalid;
        const QChar c = s[i];
        if ((c == u'-' || c == u'+') && !signSeen && !parenOpen) {
            signSeen = true;
            negative = c == u'-';
        } else if (c == u'(' && !parenOpen && !signSeen) {
            parenOpen = true;
        } else if (c == u'$' && !currency) {
            currency = true;
        } else {
            break;
        }
        ++i;
        skipBlanks();
    }

    // A number goes on with a digit or its decimal comma; anything else is not one (known
    // before the digits are gathered: most texts tried are words).
    if (!isDigit(s[i]) && s[i] != u',')
        return NumParse::Invalid;
    QByteArray ascii;
    ascii.reserve(end - i + 2);
    int intDigits = 0, fracDigits = 0;
    while (i < end && (isDigit(s[i]) || (s[i] == u'.' && intDigits > 0))) {
        if (s[i] != u'.') {
            ascii += char(s[i].unicode());
            ++intDigits;
        }
        ++i;
    }
    if (i < end && s[i] == u',') {
        ++i;
        ascii += '.';
        while (i < end && isDigit(s[i])) {
            ascii += char(s[i].unicode());
            ++fracDigits;
            ++i;
        }
    }
    if (intDigits + fracDigits == 0)
        return NumParse::Invalid;
    if (i < end && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        qsizetype j = i + 1;
        QByteArray exponent("e");
        if (j < end && (s[j] == u'+' || s[j] == u'-'))
            exponent += char(s[j++].unicode());
        const qsizetype firstDigit = j;
        while (j < end && isDigit(s[j]))
            exponent += char(s[j++].unicode());
        if (j == firstDigit)
            return NumParse::Invalid;
        ascii += exponent;
        i = j;
    }
    skipBlanks();
    while (i < end) {
        const QChar c = s[i];
        if ((c == u'-' || c == u'+') && !signSeen && !parenOpen) {
            signSeen = true;
            negative = c == u'-';
        } else if (c == u')' && parenOpen && !parenClosed) {
            parenClosed = true;
        } else if (c == u'$' && !currency) {
            currency = true;
        } else {
            return NumParse::Invalid;
        }
        ++i;
        skipBlanks();
    }
    if (parenOpen != parenClosed)
        return NumParse::Invalid;
    double value = 0;
    if (!invariantToDouble(ascii, value))
        return NumParse::Overflow;
    out = (negative || parenOpen) ? -value : value;
    return NumParse::Ok;
}

// CStr of a Double: up to 15 significant digits, no grouping, decimal comma; exponent
// form from 1E+15 up and below 0,0001 ("1E-05"), as VB writes them.
QString realToText(double x, int significant)
{
    if (x == 0)
        return QStringLiteral("0");
    if (!std::isfinite(x))
        return std::isnan(x) ? QStringLiteral("NaN")
                             : (x < 0 ? QStringLiteral("-Infinito") : QStringLiteral("Infinito"));
    // A whole number within the digits shown is its integer text (the common case, and
    // without the scientific round trip below).
    if (std::fabs(x) < (significant >= 15 ? 1e15 : 1e7) && x == std::trunc(x))
        return textoEntero(qint64(x));
    const std::string e = formatC('e', significant - 1, std::fabs(x));
    // d.dddde[+-]xx; the text is put together in place (a list writes one per cell).
    const size_t epos = e.find('e');
    char digits[32];
    int nd = 0;
    for (size_t k = 0; k < epos && nd < int(sizeof digits); ++k)
        if (e[k] != '.')
            digits[nd++] = e[k];
    const int exp10 = std::atoi(e.c_str() + epos + 1);
    while (nd > 1 && digits[nd - 1] == '0')
        --nd;
    char out[80];
    int n = 0;
    if (x < 0)
        out[n++] = '-';
    auto copiar = [&](int desde) {
        for (int k = desde; k < nd; ++k)
            out[n++] = digits[k];
    };
    if (exp10 >= significant || exp10 < -4) {
        out[n++] = digits[0];
        if (nd > 1) {
            out[n++] = ',';
            copiar(1);
        }
        out[n++] = 'E';
        out[n++] = exp10 < 0 ? '-' : '+';
        const int a = std::abs(exp10);
        if (a < 10)
            out[n++] = '0';
        n = int(std::to_chars(out + n, out + sizeof out, a).ptr - out);
    } else if (exp10 >= 0) {
        for (int k = 0; k <= exp10; ++k)
            out[n++] = k < nd ? digits[k] : '0';
        if (nd > exp10 + 1) {
            out[n++] = ',';
            copiar(exp10 + 1);
        }
    } else {
        out[n++] = '0';
        out[n++] = ',';
        for (int k = 0; k < -exp10 - 1; ++k)
            out[n++] = '0';
        copiar(0);
    }
    return QString::fromLatin1(out, n);
}

}  // namespace detail

using detail::Kind;
using detail::kindOf;

// ---------------------------------------------------------------- regional settings

const QLocale& Locale()
{
    // Qt's es_CO data has the decimal comma and the grouping dot; its short date
    // ("d/MM/yy") is not the one the stations use, see ShortDateFormat().
    static const QLocale locale(QLocale::Spanish, QLocale::Colombia);
    return locale;
}

QString ShortDateFormat() { return QStringLiteral("dd/MM/yyyy"); }

// ---------------------------------------------------------------- tests on values

bool IsNull(const QVariant& v) { return v.isValid() && kindOf(v) == Kind::Null; }

bool IsEmpty(const QVariant& v) { return !v.isValid(); }

QVariant Null() { return QVariant::fromValue(nullptr); }

bool IsNumeric(const QVariant& v)
{
    switch (kindOf(v)) {
    case Kind::Empty:
    case Kind::Bool:
    case Kind::Integer:
    case Kind::Real:
        return true;
    case Kind::Text: {
        double d = 0;
        return detail::parseRegionalNumber(detail::textOf(v), d) == detail::NumParse::Ok;
    }
    default:
        return false;
    }
}

bool IsDate(const QVariant& v)
{
    switch (kindOf(v)) {
    case Kind::Date:
        return true;
    case Kind::Text: {
        QDateTime dt;
        return detail::parseDateText(detail::textOf(v), dt);
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------- conversions

double Val(const QString& s)
{
    // Blanks, tabs and line ends are skipped anywhere; the number ends at the first
    // character that cannot continue it. Always the invariant form (decimal point).
    QString t;
    t.reserve(s.size());
    for (QChar c : s)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            t += c;
    if (t.startsWith(u'&')) {
        qsizetype j = 1;
        int base = 8;
        if (j < t.size() && (t[j] == u'h' || t[j] == u'H')) {
            base = 16;
            ++j;
        } else if (j < t.size() && (t[j] == u'o' || t[j] == u'O')) {
            ++j;
        }
        qsizetype k = j;
        while (k < t.size() && radixDigit(t[k], base) >= 0)
            ++k;
        if (k == j)
            return 0;
        double out = 0;
        const auto r = parseRadix(QStringView(t).left(k), out);
        if (r == detail::NumParse::Overflow)
            Raise(ErrOverflow);
        return out;
    }
    QByteArray ascii;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ascii += char(t[i++].unicode());
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) {
            ascii += char(t[i].unicode());
            ++digits;
        } else if (t[i] == u'.' && !point) {
            point = true;
            ascii += '.';
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        qsizetype j = i + 1;
        QByteArray exponent("e");
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            exponent += char(t[j++].unicode());
        const qsizetype first = j;
        while (j < t.size() && isDigit(t[j]))
            exponent += char(t[j++].unicode());
        if (j > first)
            ascii += exponent;
    }
    double out = 0;
    if (!invariantToDouble(ascii, out))
        Raise(ErrOverflow);
    return out;
}

double CDbl(const QVariant& v)
{
    switch (kindOf(v)) {
    case Kind::Empty:
        return 0;
    case Kind::Null:
        Raise(ErrInvalidNull);
    case Kind::Bool:
        return v.toBool() ? -1.0 : 0.0;
    case Kind::Integer:
        if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong)
            return double(v.toULongLong());
        return double(v.toLongLong());
    case Kind::Real:
        return v.toDouble();
    case Kind::Text: {
        double d = 0;
        switch (detail::parseRegionalNumber(detail::textOf(v), d)) {
        case detail::NumParse::Ok:
            return d;
        case detail::NumParse::Overflow:
            Raise(ErrOverflow);
        case detail::NumParse::Invalid:
            break;
        }
        Raise(ErrTypeMismatch);
    }
    case Kind::Date:
        return detail::toSerial(detail::dateOf(v));
    case Kind::Other:
        break;
    }
    Raise(ErrTypeMismatch);
}

namespace {

// The whole number nearest to v, halves to the even neighbour, within [lo, hi].
qint64 roundToRange(const QVariant& v, qint64 lo, qint64 hi)
{
    if (kindOf(v) == Kind::Integer) {
        if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong) {
            const quint64 u = v.toULongLong();
            if (u > quint64(hi))
                Raise(ErrOverflow);
            return qint64(u);
        }
        const qint64 n = v.toLongLong();
        if (n < lo || n > hi)
            Raise(ErrOverflow);
        return n;
    }
    const double d = CDbl(v);
    if (!std::isfinite(d))
        Raise(ErrOverflow);
    const double r = std::nearbyint(d);  // the default rounding mode: to nearest, ties to even
    if (r < double(lo) || r > double(hi))
        Raise(ErrOverflow);
    return qint64(r);
}

}  // namespace

qint32 CLng(const QVariant& v)
{
    return qint32(roundToRange(v, std::numeric_limits<qint32>::min(),
                               std::numeric_limits<qint32>::max()));
}

qint16 CInt(const QVariant& v)
{
    return qint16(roundToRange(v, std::numeric_limits<qint16>::min(),
                               std::numeric_limits<qint16>::max()));
}

bool CBool(const QVariant& v)
{
    switch (kindOf(v)) {
    case Kind::Empty:
        return false;
    case Kind::Null:
        Raise(ErrInvalidNull);
    case Kind::Bool:
        return v.toBool();
    case Kind::Text: {
        const QString t = detail::textOf(v).trimmed();
        if (t.compare(u"True", Qt::CaseInsensitive) == 0
            || t.compare(u"Verdadero", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(u"False", Qt::CaseInsensitive) == 0
            || t.compare(u"Falso", Qt::CaseInsensitive) == 0)
            return false;
        return CDbl(v) != 0;
    }
    case Kind::Other:
        Raise(ErrTypeMismatch);
    default:
        return CDbl(v) != 0;
    }
}

// Booleans are written "True"/"False": the program stores flags as that text and reads
// them back (settings, the tax-mode column), so the text must not depend on the language.
QString CStr(const QVariant& v)
{
    switch (kindOf(v)) {
    case Kind::Empty:
        return QString();
    case Kind::Null:
        Raise(ErrInvalidNull);
    case Kind::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Integer:
        // The row sets' own kinds are read in place (a loaded list writes one per cell).
        if (v.typeId() == QMetaType::Int)
            return textoEntero(*static_cast<const int*>(v.constData()));
        if (v.typeId() == QMetaType::LongLong)
            return textoEntero(*static_cast<const qlonglong*>(v.constData()));
        if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong)
            return QString::number(v.toULongLong());
        return textoEntero(v.toLongLong());
    case Kind::Real:
        return v.typeId() == QMetaType::Double ? detail::realToText(v.toDouble(), 15)
                                               : detail::realToText(v.toDouble(), 7);
    case Kind::Text:
        return detail::textOf(v);
    case Kind::Date:
        // A date alone is a day without a clock: read as UTC it needs no time zone lookup
        // (costly, once per value) and no local midnight that a clock change could skip.
        if (v.typeId() == QMetaType::QDate)
            return detail::dateToText(QDateTime(v.toDate(), QTime(0, 0), Qt::UTC));
        return detail::dateToText(detail::dateOf(v));
    case Kind::Other:
        if (v.canConvert<QString>())
            return v.toString();
        break;
    }
    Raise(ErrTypeMismatch);
}

double Round(double value, int digits)
{
    if (digits < 0)
        Raise(ErrInvalidCall);
    if (!std::isfinite(value) || digits > 300)
        return value;
    // printf rounds the exact binary value to nearest, ties to even: VB's Round
    // (Round(2.5) = 2, Round(2.675, 2) = 2.67 because 2.675 is stored as 2.67499...).
    const std::string text = detail::formatC('f', digits, value);
    double out = 0;
    invariantToDouble(QByteArray::fromStdString(text), out);
    return out == 0 ? 0.0 : out;
}

double Fix(double value) { return std::trunc(value); }
double Int(double value) { return std::floor(value); }
double Abs(double value) { return std::fabs(value); }
int Sgn(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

QString Hex(qint64 value)
{
    quint64 u = quint64(value);
    if (value < 0 && value >= std::numeric_limits<qint16>::min())
        u &= 0xFFFFu;
    else if (value < 0 && value >= std::numeric_limits<qint32>::min())
        u &= 0xFFFFFFFFu;
    return QString::number(u, 16).toUpper();
}

// ---------------------------------------------------------------- strings

QString Mid(const QString& s, int start, int length)
{
    if (start < 1 || length < -1)
        Raise(ErrInvalidCall);
    if (start > s.size())
        return QString();
    return length == -1 ? s.mid(start - 1) : s.mid(start - 1, length);
}

QString Left(const QString& s, int length)
{
    if (length < 0)
        Raise(ErrInvalidCall);
    return s.left(length);
}

QString Right(const QString& s, int length)
{
    if (length < 0)
        Raise(ErrInvalidCall);
    return s.right(length);
}

int Len(const QString& s) { return int(s.size()); }

int InStr(const QString& s, const QString& what, bool textCompare)
{
    return InStr(1, s, what, textCompare);
}

int InStr(int start, const QString& s, const QString& what, bool textCompare)
{
    if (start < 1)
        Raise(ErrInvalidCall);
    if (s.isEmpty() || start > s.size())
        return 0;
    if (what.isEmpty())
        return start;
    const qsizetype at = s.indexOf(what, start - 1,
                                   textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return at < 0 ? 0 : int(at) + 1;
}

int InStrRev(const QString& s, const QString& what)
{
    if (s.isEmpty())
        return 0;
    if (what.isEmpty())
        return int(s.size());
    const qsizetype at = s.lastIndexOf(what);
    return at < 0 ? 0 : int(at) + 1;
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }

QString UCase(const QString& s) { return s.toUpper(); }
QString LCase(const QString& s) { return s.toLower(); }

QString Replace(const QString& s, const QString& find, const QString& with)
{
    if (find.isEmpty())
        return s;
    QString out = s;
    return out.replace(find, with, Qt::CaseSensitive);
}

QString Space(int n)
{
    if (n < 0)
        Raise(ErrInvalidCall);
    return QString(n, u' ');
}

QString String(int n, QChar c)
{
    if (n < 0)
        Raise(ErrInvalidCall);
    return QString(n, c);
}

QStringList Split(const QString& s, const QString& delimiter)
{
    if (s.isEmpty())
        return {};  // VB: an array with no elements (UBound -1)
    if (delimiter.isEmpty())
        return {s};
    return s.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString Join(const QStringList& parts, const QString& delimiter) { return parts.join(delimiter); }

// Character codes are Unicode code units (Latin-1 for 0..255, as Windows-1252 except
// 128..159): Chr(27) & "p" & Chr(0) reach a printer as those very bytes.
int Asc(const QString& s)
{
    if (s.isEmpty())
        Raise(ErrInvalidCall);
    return s[0].unicode();
}

QString Chr(int code)
{
    if (code < 0 || code > 0xFFFF)
        Raise(ErrInvalidCall);
    return QString(QChar(char16_t(code)));
}

QString StrReverse(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = s.size(); i > 0; --i)
        out += s[i - 1];
    return out;
}

namespace {

struct LikeToken {
    enum Type { Literal, AnyChar, Digit, AnyRun, Set } type;
    QChar ch;
    bool negate = false;
    QList<QPair<QChar, QChar>> ranges;

    static LikeToken of(Type type, QChar ch = {})
    {
        LikeToken t;
        t.type = type;
        t.ch = ch;
        return t;
    }

    bool matches(QChar c) const
    {
        switch (type) {
        case Literal:
            return c == ch;
        case AnyChar:
            return true;
        case Digit:
            return c >= u'0' && c <= u'9';
        case Set: {
            bool in = false;
            for (const auto& r : ranges)
                if (c >= r.first && c <= r.second)
                    in = true;
            return in != negate;
        }
        case AnyRun:
            break;
        }
        return false;
    }
};

QList<LikeToken> compileLike(const QString& p)
{
    QList<LikeToken> out;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'*') {
            if (out.isEmpty() || out.last().type != LikeToken::AnyRun)
                out.append(LikeToken::of(LikeToken::AnyRun));
        } else if (c == u'?') {
            out.append(LikeToken::of(LikeToken::AnyChar));
        } else if (c == u'#') {
            out.append(LikeToken::of(LikeToken::Digit));
        } else if (c == u'[') {
            const qsizetype close = p.indexOf(u']', i + 1);
            if (close < 0)
                Raise(ErrInvalidPattern);
            QStringView body = QStringView(p).mid(i + 1, close - i - 1);
            i = close;
            if (body.isEmpty())
                continue;  // "[]" matches the empty text
            LikeToken t = LikeToken::of(LikeToken::Set);
            if (body[0] == u'!' && body.size() > 1) {
                t.negate = true;
                body = body.mid(1);
            }
            for (qsizetype k = 0; k < body.size(); ++k) {
                if (k + 2 < body.size() && body[k + 1] == u'-') {
                    if (body[k] > body[k + 2])
                        Raise(ErrInvalidPattern);
                    t.ranges.append({body[k], body[k + 2]});
                    k += 2;
                } else {
                    t.ranges.append({body[k], body[k]});
                }
            }
            out.append(t);
        } else {
            out.append(LikeToken::of(LikeToken::Literal, c));
        }
    }
    return out;
}

}  // namespace

bool Like(const QString& s, const QString& pattern)
{
    const QList<LikeToken> tokens = compileLike(pattern);
    // Single-character tokens and "*": the greedy match with back-tracking to the last
    // star is complete.
    qsizetype si = 0, ti = 0, starTi = -1, starSi = 0;
    while (si < s.size()) {
        if (ti < tokens.size() && tokens[ti].type == LikeToken::AnyRun) {
            starTi = ti++;
            starSi = si;
        } else if (ti < tokens.size() && tokens[ti].matches(s[si])) {
            ++ti;
            ++si;
        } else if (starTi >= 0) {
            ti = starTi + 1;
            si = ++starSi;
        } else {
            return false;
        }
    }
    while (ti < tokens.size() && tokens[ti].type == LikeToken::AnyRun)
        ++ti;
    return ti == tokens.size();
}

// ---------------------------------------------------------------- message loop

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

}  // namespace vb
