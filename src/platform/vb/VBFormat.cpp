// Format / Format$ and the FormatNumber family under the regional settings.
//
// Patterns are written in the invariant form, as in VB: in a number pattern "," is the
// grouping placeholder and "." the decimal one; the text uses the regional grouping dot
// and decimal comma: Format(1234.5, "#,##0.00") = "1.234,50".
// Numbers are rounded the way VB's Format does: the value is first taken to 15
// significant digits and a half is then rounded away from zero (Format(2.5, "0") = "3",
// Format(2.675, "0.00") = "2,68"), unlike Round and CLng, which round halves to even.

#include "VB.h"

#include "VBInternal.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace vb {

using detail::Kind;
using detail::kindOf;

namespace {

// The output separators are fixed here and do not come from the system locale. They must stay
// within Latin-1, because formatPlain narrows both to char while it builds its text.
const QChar kDecimal = u',';
const QChar kGroup = u'.';

// ---------------------------------------------------------------- digits

// The 15 significant digits of v > 0: v = d0.d1d2... x 10^exp10.
struct Significant {
    // Fifteen digits without the point, the first one not 0. For 1234.5 they are "123450000000000"
    // with exp10 = 3.
    QString digits;
    int exp10 = 0;
};

// Needs v > 0. The conversion with 14 decimals in exponent form yields one digit before the point
// and 14 after it, so the C library does the rounding to 15 significant digits and its carry is
// already in the exponent.
Significant significant(double v)
{
    const std::string e = detail::formatC('e', 14, v);
    Significant s;
    const size_t epos = e.find('e');
    for (size_t k = 0; k < epos; ++k)
        if (e[k] != '.')
            s.digits += QLatin1Char(e[k]);
    // The text after the "e" carries its own sign, as in "+03" or "-07", which atoi reads as it
    // stands.
    s.exp10 = std::atoi(e.c_str() + epos + 1);
    return s;
}

// Adds one to a string of decimal digits ("" counts as 0).
void increment(QString& digits)
{
    // The carry runs from the last digit to the left: "199" turns its nines into zeros and stops
    // at the 1, giving "200".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
    }
    // Reached only when each digit was 9 or the string was empty, so the result is one digit
    // longer: "99" becomes "100". renderNumber relies on that growth to notice that the exponent
    // must go up.
    digits.prepend(u'1');
}

// v >= 0 rounded to `decimals` places (half away from zero on its 15 significant digits):
// the whole part without leading zeros ("" for zero) and exactly `decimals` fraction digits.
void splitDigits(double v, int decimals, QString& whole, QString& fraction)
{
    // The scaled text has at least `decimals` digits, since scaledDigits pads it on the left. That
    // keeps wholeEnd from going negative: 0.05 with 2 decimals comes as "05", so whole is "" and
    // fraction "05".
    const std::string scaled = detail::scaledDigits(v, decimals);  // round(v * 10^decimals)
    const qsizetype wholeEnd = qsizetype(scaled.size()) - decimals;
    qsizetype lead = 0;
    while (lead < wholeEnd && scaled[size_t(lead)] == '0')
        ++lead;
    whole = QString::fromLatin1(scaled.data() + lead, wholeEnd - lead);
    fraction = QString::fromLatin1(scaled.data() + wholeEnd, decimals);
}

// True for an empty string too, so a number shown without decimals counts as zero when its whole
// part is empty.
bool allZero(const QString& digits)
{
    for (QChar c : digits)
        if (c != u'0')
            return false;
    return true;
}

}  // namespace

namespace detail {

// Fast path of scaledDigits: succeeds when v is itself a decimal with at most `decimals` places
// and 15 digits, so that nothing has to be rounded. 12.5 with 2 decimals gives 1250; 2.675 with 2
// decimals is refused, because neither 267 / 100 nor 268 / 100 gives it back. On false, `scaled`
// is left untouched.
bool shortDecimal(double v, int decimals, qint64& scaled)
{
    // Powers of ten up to 1e15 are exact as doubles, so the division in the check below is rounded
    // just once. The table's length is what limits `decimals` to 15.
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Written as a negated range so that NaN, which fails both comparisons, is refused along with
    // zero and negative values.
    if (!(v > 0 && v < 1e15) || decimals < 0 || decimals > 15)
        return false;
    const double p = kPow10[size_t(decimals)];
    // How nearbyint treats a half does not matter: an r that had to be rounded fails the division
    // check. The upper limit on r keeps it to 15 digits, where two different decimals cannot share
    // one double, so r holds the same digits the printf path would find.
    const double r = std::nearbyint(v * p);
    // The division is rounded to the nearest double: equal to v, v is the double of r / p.
    if (!(r >= 1 && r < 1e15) || r / p != v)
        return false;
    scaled = qint64(r);
    return true;
}

// General path: writes out the 15 significant digits and rounds them as text, half away from zero.
// 2.675 with 2 decimals has the digits "267500000000000", keeps "267", sees the 5 that follows and
// returns "268". Zero returns just `decimals` zeros, which is "" for none.
std::string scaledDigitsPrintf(double v, int decimals)
{
    std::string scaled;
    if (v > 0) {
        const std::string e = detail::formatC('e', 14, v);
        const size_t epos = e.find('e');
        std::string digits;
        digits.reserve(16);
        for (size_t k = 0; k < epos; ++k)
            if (e[k] != '.')
                digits += e[k];
        // Number of digits to keep: those of the whole part (exponent + 1) plus the decimals.
        // 1234.5 with 2 decimals keeps 3 + 1 + 2 = 6 digits, "123450".
        const int total = std::atoi(e.c_str() + epos + 1) + 1 + decimals;
        char roundDigit = '0';
        if (total > 0) {
            scaled.reserve(size_t(total) + 1);
            // Places past the 15th digit are filled with zeros, so a large number or a long list
            // of decimals never shows digits the double does not really hold.
            for (int i = 0; i < total; ++i)
                scaled += size_t(i) < digits.size() ? digits[size_t(i)] : '0';
            if (size_t(total) < digits.size())
                roundDigit = digits[size_t(total)];
        } else if (total == 0) {
            // The first significant digit stands just right of the last place kept, so it alone
            // decides: 0.5 with 0 decimals becomes "1" and 0.4 becomes "". With a negative total
            // the value is below a tenth of the last place, and roundDigit stays '0'.
            roundDigit = digits[0];
        }
        if (roundDigit >= '5') {
            // The carry passes over nines. If it runs off the left end, a new leading 1 is added:
            // 9.995 with 2 decimals goes from "999" to "1000".
            qsizetype i = qsizetype(scaled.size()) - 1;
            for (; i >= 0 && scaled[size_t(i)] == '9'; --i)
                scaled[size_t(i)] = '0';
            if (i >= 0)
                ++scaled[size_t(i)];
            else
                scaled.insert(scaled.begin(), '1');
        }
    }
    // Callers split the text by counting `decimals` characters from the right, so a small value
    // needs its leading zeros: 0.05 with 2 decimals is "5" here and must leave as "05".
    if (scaled.size() < size_t(decimals))
        scaled.insert(0, size_t(decimals) - scaled.size(), '0');
    return scaled;
}

// Returns v * 10^decimals, rounded, as decimal text of at least `decimals` characters; v must not
// be negative. The whole part can be empty or have leading zeros, which the callers strip. Both
// paths give the same digits, the first without going through printf.
std::string scaledDigits(double v, int decimals)
{
    qint64 exact = 0;
    if (!shortDecimal(v, decimals, exact))
        return scaledDigitsPrintf(v, decimals);
    std::string scaled = std::to_string(exact);
    if (scaled.size() < size_t(decimals))
        scaled.insert(0, size_t(decimals) - scaled.size(), '0');
    return scaled;
}

}  // namespace detail

namespace {

// Lays out a number without a pattern, for FormatNumber, FormatCurrency, FormatPercent and the
// "fixed" and "standard" names. The digits come from scaledDigits on the absolute value; the sign,
// the grouping dots and the decimal comma are then put around them.
QString formatPlain(double x, int decimals, bool grouping)
{
    // -1 is the one negative value accepted and asks for the default of 2 decimals; lower ones are
    // an invalid call. Requests above 99 are cut to 99 without an error.
    if (decimals < -1)
        Raise(ErrInvalidCall);
    if (decimals == -1)
        decimals = 2;  // the regional number of decimals
    decimals = std::min(decimals, 99);
    // Infinities and NaN have no digits to split, so they leave before scaledDigits is asked for
    // them.
    if (!std::isfinite(x))
        return detail::realToText(x);
    const std::string digits = detail::scaledDigits(std::fabs(x), decimals);
    const size_t wholeEnd = digits.size() - size_t(decimals);
    size_t lead = 0;
    while (lead < wholeEnd && digits[lead] == '0')
        ++lead;
    const size_t wholeSize = wholeEnd - lead;
    // Tells whether the digits shown are all zero after rounding. It is needed before the sign is
    // written, so that -0.001 with 2 decimals gives "0,00" without a minus.
    bool zero = wholeSize == 0;
    for (size_t i = wholeEnd; zero && i < digits.size(); ++i)
        zero = digits[i] == '0';

    std::string out;
    // Room for the digits, one dot for every three of them, and up to three more characters: the
    // sign, a lone "0" and the comma.
    out.reserve(wholeSize + wholeSize / 3 + size_t(decimals) + 3);
    if (x < 0 && !zero)
        out += '-';
    if (wholeSize == 0) {
        out += '0';
    } else {
        for (size_t i = 0; i < wholeSize; ++i) {
            out += digits[lead + i];
            // Counts the digits still to come. A dot follows a digit when that count is a multiple
            // of three but not zero: in 1234567 after the 1 (6 left) and after the 4 (3 left),
            // giving "1.234.567".
            const size_t power = wholeSize - 1 - i;
            if (grouping && power > 0 && power % 3 == 0)
                out += char(kGroup.unicode());
        }
    }
    if (decimals > 0) {
        out += char(kDecimal.unicode());
        out.append(digits, wholeEnd, std::string::npos);
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// ---------------------------------------------------------------- pattern sections

// Splits at ";" outside quotes and escapes.
QStringList sections(const QString& pattern)
{
    // Quotes and backslashes stay in the pieces, because each section is parsed again later and
    // must still know what is literal. There is always at least one piece, even for an empty
    // pattern, so callers may take the first one unchecked; "0;" gives "0" and "".
    QStringList out;
    QString current;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            // A quote that is never closed runs to the end of the pattern, the same rule the
            // section parsers follow.
            const qsizetype end = close < 0 ? pattern.size() : close + 1;
            current += pattern.mid(i, end - i);
            i = end - 1;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            current += pattern.mid(i, 2);
            ++i;
        } else if (c == u';') {
            out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    out << current;
    return out;
}

// The characters of a pattern that are not quoted or escaped.
QString unquoted(const QString& pattern)
{
    // Used to decide the kind of a pattern, so that letters inside a literal do not count: 0"
    // days" leaves "0" and is still a number pattern.
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            i = close < 0 ? pattern.size() : close;
        } else if (c == u'\\') {
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Expects text already passed through unquoted. The letters match in either case and anywhere, so
// a bare "km" after the digits is enough to make this true.
bool hasDateToken(const QString& bare)
{
    for (QChar c : bare) {
        const QChar l = c.toLower();
        if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's'
            || l == u'w' || l == u'q')
            return true;
    }
    return false;
}

bool hasDigitPlaceholder(const QString& bare)
{
    return bare.contains(u'0') || bare.contains(u'#');
}

bool isTextPattern(const QString& bare)
{
    if (bare.contains(u'@') || bare.contains(u'&'))
        return true;
    // Without this, a pattern made only of quoted text would pass the loop below and be taken for
    // a text pattern.
    if (bare.isEmpty())
        return false;
    for (QChar c : bare)
        if (c != u'<' && c != u'>' && c != u'!')
            return false;
    return true;
}

// ---------------------------------------------------------------- number patterns

struct NumToken {
    enum Type { Literal, Digit, Point, Comma, Percent, Exponent } type;
    QString text;     // Literal; the "E"/"e" of Exponent
    QChar ch;         // Digit: '0' or '#'
    int part = 0;     // Digit: 0 whole, 1 fraction, 2 exponent
    bool plus = false;  // Exponent: "E+" shows the sign always
};

// One section ready to render: the tokens in the order written, plus totals that renderNumber
// needs before it emits the first of them, such as how many whole places there are and how far to
// scale the value.
struct NumSection {
    QList<NumToken> tokens;
    int wholeCount = 0, fractionCount = 0;
    // Least digits shown in each part. "#,##0.0#" has wholeCount 4 and minWhole 1, fractionCount 2
    // and minFraction 1.
    int minWhole = 0, minFraction = 0, minExponent = 0;
    bool grouping = false, hasPoint = false, hasExponent = false;
    int thousandsScale = 0, percents = 0;
};

// Works in two passes: the first turns characters into tokens, the second counts the placeholders
// and settles the commas, whose meaning depends on what comes after them.
NumSection parseNumberSection(const QString& p)
{
    NumSection s;
    // Neighbouring literals are joined into one token, so a run of plain characters costs
    // renderNumber a single step.
    auto literal = [&](const QString& text) {
        if (!s.tokens.isEmpty() && s.tokens.last().type == NumToken::Literal)
            s.tokens.last().text += text;
        else
            s.tokens.append({NumToken::Literal, text, {}});
    };
    // Part being read: 0 whole, 1 fraction, 2 exponent. It only moves forward, so a second "." or
    // a second "E+" falls through to the last branch and is shown as written.
    int part = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'"') {
            const qsizetype close = p.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? p.size() : close;
            literal(p.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'\\') {
            if (i + 1 < p.size())
                literal(p.mid(++i, 1));
        } else if (c == u'0' || c == u'#') {
            NumToken t{NumToken::Digit, {}, c};
            t.part = part;
            s.tokens.append(t);
        } else if (c == u'.' && part == 0) {
            s.tokens.append({NumToken::Point, {}, {}});
            s.hasPoint = true;
            part = 1;
        } else if (c == u',') {
            if (part == 0)
                s.tokens.append({NumToken::Comma, {}, {}});
            // a comma among the decimals has no meaning and shows nothing
        } else if (c == u'%') {
            s.tokens.append({NumToken::Percent, {}, {}});
            // Each percent sign counts, so the value is multiplied by 100 for every one of them.
            ++s.percents;
        } else if ((c == u'E' || c == u'e') && part < 2 && i + 1 < p.size()
                   && (p[i + 1] == u'+' || p[i + 1] == u'-')) {
            NumToken t{NumToken::Exponent, QString(c), {}};
            t.plus = p[i + 1] == u'+';
            s.tokens.append(t);
            s.hasExponent = true;
            part = 2;
            // Skips the sign after the "E", which is already stored in the token.
            ++i;
        } else {
            literal(QString(c));
        }
    }
    // Counts, minimum digits, and the meaning of each comma: followed by a digit
    // placeholder of the whole part it groups thousands, otherwise it divides by 1000.
    int firstZeroWhole = -1, lastZeroFraction = -1, zerosExponent = 0;
    for (qsizetype k = 0; k < s.tokens.size(); ++k) {
        const NumToken& t = s.tokens[k];
        if (t.type == NumToken::Digit) {
            if (t.part == 0) {
                // From the first "0" on, each whole place is shown even when its placeholder is
                // "#". That is why only the position of the first one is kept: "0##" has a minimum
                // of 3 digits.
                if (t.ch == u'0' && firstZeroWhole < 0)
                    firstZeroWhole = s.wholeCount;
                ++s.wholeCount;
            } else if (t.part == 1) {
                if (t.ch == u'0')
                    lastZeroFraction = s.fractionCount;
                ++s.fractionCount;
            } else if (t.ch == u'0') {
                ++zerosExponent;
            }
        } else if (t.type == NumToken::Comma) {
            bool digitFollows = false;
            // Literals and percent signs between the comma and the digit are passed over; the
            // point or the exponent ends the whole part. In "#,##0," the first comma groups and
            // the last one scales, so 1234567 is shown as "1.235".
            for (qsizetype j = k + 1; j < s.tokens.size(); ++j) {
                const NumToken& u = s.tokens[j];
                if (u.type == NumToken::Point || u.type == NumToken::Exponent)
                    break;
                if (u.type == NumToken::Digit && u.part == 0) {
                    digitFollows = true;
                    break;
                }
            }
            if (digitFollows)
                s.grouping = true;
            else
                ++s.thousandsScale;
        }
    }
    s.minWhole = firstZeroWhole < 0 ? 0 : s.wholeCount - firstZeroWhole;
    // In the fraction it is the last "0" that counts: "0.0#0" must show all three decimals,
    // "0.0##" only the first.
    s.minFraction = lastZeroFraction + 1;
    // The exponent shows at least one digit, even if its placeholders are all "#".
    s.minExponent = std::max(1, zerosExponent);
    return s;
}

// Renders v >= 0 with one section; `nonZero` tells whether any digit shown is not 0.
QString renderNumber(double v, const NumSection& s, bool& nonZero)
{
    // Scaling comes before any rounding, so the digits are rounded at the place that is really
    // shown: 0.125 under "0.0%" is first 12.5.
    v *= std::pow(100.0, s.percents);
    v /= std::pow(1000.0, s.thousandsScale);
    QString whole, fraction;
    int exponent = 0;
    if (s.hasExponent) {
        // Whole digits of the mantissa: as many as the section demands, and at least one. The
        // exponent is lowered to match, so 12345 under "00.0E+0" gives "12,3E+3".
        const int wholeDigits = std::max(1, s.minWhole);
        if (v > 0) {
            const Significant sig = significant(v);
            exponent = sig.exp10 - (wholeDigits - 1);
            // Digits kept of the 15 available; if the section asks for more, the rest is filled
            // with zeros further down.
            const int keep = std::min(wholeDigits + s.fractionCount, 15);
            QString digits = sig.digits.left(keep);
            if (keep < sig.digits.size() && sig.digits[keep] >= u'5') {
                increment(digits);
                // The carry made a new digit: 9.996 under "0.00E+00" goes from "999" to "1000".
                // Dropping the last zero and raising the exponent gives "1,00E+01".
                if (digits.size() > keep) {
                    digits.chop(1);
                    ++exponent;
                }
            }
            digits = digits.leftJustified(wholeDigits + s.fractionCount, u'0');
            whole = digits.left(wholeDigits);
            fraction = digits.mid(wholeDigits);
            qsizetype lead = 0;
            while (lead < whole.size() && whole[lead] == u'0')
                ++lead;
            whole.remove(0, lead);
        } else {
            // Zero has no exponent to work out: whole stays empty, the exponent stays 0, and the
            // zeros demanded by the pattern are added by emitDigit.
            fraction = QString(s.fractionCount, u'0');
        }
    } else {
        splitDigits(v, s.fractionCount, whole, fraction);
    }
    // Judged on the rounded digits, not on v, so the caller can leave out the sign of a value that
    // came out as zero.
    nonZero = !whole.isEmpty() || !allZero(fraction);

    // Trailing zeros under "#" are dropped, but never below minFraction. Under "0.0##", 1.5 has
    // the fraction "500" and shows one digit, "1,5"; 1.25 has "250" and shows two, "1,25".
    int shownFraction = s.minFraction;
    for (int i = int(fraction.size()) - 1; i >= shownFraction; --i)
        if (fraction[i] != u'0') {
            shownFraction = i + 1;
            break;
        }

    const int length = int(whole.size());
    const bool grouping = s.grouping && !s.hasExponent;
    QString out;
    // Writes the digit that stands for 10^power, or 0 beyond the left end of the number. The
    // grouping dot depends on the power and not on where the comma was written, so "0,0" also
    // groups 1234567 fully, and "0,000" shows 5 as "0.005".
    auto emitDigit = [&](int power) {
        out += power < length ? whole[length - 1 - power] : u'0';
        if (grouping && power > 0 && power % 3 == 0)
            out += kGroup;
    };
    // A number is never cut when it has more digits than placeholders. The surplus goes out
    // together at the first whole placeholder: 1234 under "00" writes "12" there and then "34".
    auto emitExcess = [&](int from) {  // digits of the powers `from` and up
        for (int p = length - 1; p >= from; --p)
            emitDigit(p);
    };
    int wholeIndex = 0, fractionIndex = 0;
    for (const NumToken& t : s.tokens) {
        switch (t.type) {
        case NumToken::Literal:
            out += t.text;
            break;
        case NumToken::Percent:
            out += u'%';
            break;
        case NumToken::Comma:
            break;
        case NumToken::Point:
            // With no whole placeholder there is no other token to carry the whole digits, so they
            // go out just before the comma: 12.5 under ".00" gives "12,50".
            if (s.wholeCount == 0)
                emitExcess(0);
            // The comma is written even if no decimal follows it: 5 under "0.##" gives "5,".
            out += kDecimal;
            break;
        case NumToken::Digit:
            if (t.part == 0) {
                // Power of ten of this placeholder, counted from the right end of the whole part.
                // It is skipped when the number does not reach it and no "0" demands it, so 0
                // under "#" shows nothing.
                const int power = s.wholeCount - 1 - wholeIndex;
                if (wholeIndex == 0)
                    emitExcess(s.wholeCount);
                if (power < length || power < s.minWhole)
                    emitDigit(power);
                ++wholeIndex;
            } else if (t.part == 1) {
                if (fractionIndex < shownFraction)
                    out += fraction[fractionIndex];
                ++fractionIndex;
            }
            break;
        case NumToken::Exponent:
            out += t.text;
            // A negative exponent always shows its sign; a positive one only under "E+".
            if (exponent < 0)
                out += u'-';
            else if (t.plus)
                out += u'+';
            out += QString::number(std::abs(exponent)).rightJustified(s.minExponent, u'0');
            break;
        }
    }
    return out;
}

// A number pattern's sections, each parsed. A list formats its cells with the same few
// patterns over and over: the last ones used are kept parsed (per thread).
struct ParsedNumberPattern {
    QString pattern;
    QList<NumSection> sections;  // at least one
    // Parallel to `sections`: true where the section was written empty. An empty one has no tokens
    // and would render as nothing, so formatNumberPattern falls back to the first section.
    QList<bool> empty;
};

// Looks among the last eight patterns and parses on a miss, replacing the slots in turn. Being
// thread_local, the slots need no lock. The result is returned by value, so a later call that
// reuses the slot cannot change what a caller is still reading.
ParsedNumberPattern parsedNumberPattern(const QString& pattern)
{
    constexpr size_t kKept = 8;
    thread_local std::array<std::optional<ParsedNumberPattern>, kKept> kept;
    thread_local size_t next = 0;
    for (const auto& k : kept)
        if (k && k->pattern == pattern)
            return *k;
    ParsedNumberPattern p;
    p.pattern = pattern;
    for (const QString& section : sections(pattern)) {
        p.sections.append(parseNumberSection(section));
        p.empty.append(section.isEmpty());
    }
    kept[next] = p;
    next = (next + 1) % kKept;
    return p;
}

QString formatNumberPattern(double x, const QString& pattern)
{
    if (!std::isfinite(x))
        return detail::realToText(x);
    const ParsedNumberPattern parts = parsedNumberPattern(pattern);
    qsizetype section = 0;
    bool minus = false;
    if (x < 0) {
        // The renderer only takes values from zero up, so the sign is carried apart in `minus`. A
        // second section stands for the sign itself: -5 under "0;(0)" is "(5)".
        x = -x;
        if (parts.sections.size() >= 2 && !parts.empty.at(1))
            section = 1;
        else
            minus = true;
    } else if (x == 0 && parts.sections.size() >= 3 && !parts.empty.at(2)) {
        section = 2;
    }
    bool nonZero = false;
    const QString out = renderNumber(x, parts.sections.at(section), nonZero);
    // A negative value that rounds to zero shows no sign ("0,00", not "-0,00").
    return minus && nonZero ? u'-' + out : out;
}

// ---------------------------------------------------------------- date patterns

struct DateToken {
    enum Type { Literal, Day, WeekDay, Month, Minute, Quarter, Year, Hour, Second, AmPm,
                GeneralDate, LongTime } type;
    int count = 0;  // letters of the token; AmPm: 0 AM/PM, 1 A/P, 2 AMPM
    QString text;   // Literal; AmPm as written (its case chooses the output case)
};

// Reads the pattern by runs of the same letter, in either case. Letters that go by pairs leave the
// rest of the run for the next turn: "yyy" is a two-digit year followed by the day of the year.
// Runs of "d" and "m" are consumed whole and capped at their longest form.
QList<DateToken> parseDateSection(const QString& p)
{
    QList<DateToken> tokens;
    auto literal = [&](const QString& text) {
        if (!tokens.isEmpty() && tokens.last().type == DateToken::Literal)
            tokens.last().text += text;
        else
            tokens.append({DateToken::Literal, 0, text});
    };
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i];
        const QChar l = c.toLower();
        qsizetype run = 1;
        while (i + run < p.size() && p[i + run].toLower() == l)
            ++run;
        if (c == u'"') {
            const qsizetype close = p.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? p.size() : close;
            literal(p.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == u'\\') {
            if (i + 1 < p.size())
                literal(p.mid(i + 1, 1));
            // The whole mark must be taken at once; otherwise its "m" would be read as a month on
            // the next turn.
            i += 2;
        } else if (l == u'a' && p.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            tokens.append({DateToken::AmPm, 0, p.mid(i, 5)});
            i += 5;
        } else if (l == u'a' && p.mid(i, 4).compare(u"ampm", Qt::CaseInsensitive) == 0) {
            tokens.append({DateToken::AmPm, 2, p.mid(i, 4)});
            i += 4;
        } else if (l == u'a' && p.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            tokens.append({DateToken::AmPm, 1, p.mid(i, 3)});
            // Five letters are needed; a shorter run is written out as plain text.
            i += 3;
        } else if (l == u't' && run >= 5) {
            tokens.append({DateToken::LongTime, 5, {}});
            i += 5;
        } else if (l == u'c') {
            tokens.append({DateToken::GeneralDate, 1, {}});
            i += 1;
        } else if (l == u'd') {
            tokens.append({DateToken::Day, int(std::min<qsizetype>(run, 6)), {}});
            i += run;
        } else if (l == u'w') {
            const int n = run >= 2 ? 2 : 1;
            tokens.append({DateToken::WeekDay, n, {}});
            i += n;
        } else if (l == u'm') {
            tokens.append({DateToken::Month, int(std::min<qsizetype>(run, 4)), {}});
            i += run;
        } else if (l == u'q') {
            tokens.append({DateToken::Quarter, 1, {}});
            i += 1;
        } else if (l == u'y') {
            const int n = run >= 4 ? 4 : (run >= 2 ? 2 : 1);
            tokens.append({DateToken::Year, n, {}});
            i += n;
        } else if (l == u'h' || l == u'n' || l == u's') {
            const int n = run >= 2 ? 2 : 1;
            const auto type = l == u'h' ? DateToken::Hour
                                        : (l == u'n' ? DateToken::Minute : DateToken::Second);
            tokens.append({type, n, {}});
            i += n;
        } else {
            literal(QString(c));  // "/" and ":" are the regional separators "/" and ":"
            i += 1;
        }
    }
    // "m"/"mm" right after an hour or right before seconds are minutes ("hh:mm",
    // "HHmmss", "mm:ss"); literals between them do not count.
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        // Only "m" and "mm" can be minutes; "mmm" and "mmmm" are month names. In "dd/mm/yyyy
        // hh:mm" the first "mm" lies between day and year and stays a month, while the second
        // follows the hour and becomes minutes.
        if (tokens[k].type != DateToken::Month || tokens[k].count > 2)
            continue;
        qsizetype prev = k - 1, next = k + 1;
        while (prev >= 0 && tokens[prev].type == DateToken::Literal)
            --prev;
        while (next < tokens.size() && tokens[next].type == DateToken::Literal)
            ++next;
        if ((prev >= 0 && tokens[prev].type == DateToken::Hour)
            || (next < tokens.size() && tokens[next].type == DateToken::Second))
            tokens[k].type = DateToken::Minute;
    }
    return tokens;
}

QString two(int n) { return QString::number(n).rightJustified(2, u'0'); }

QString longTime(const QTime& t)
{
    return two(t.hour()) + u':' + two(t.minute()) + u':' + two(t.second());
}

QString longDate(const QDate& d)
{
    // Qt numbers the days from Monday 1 to Sunday 7; % 7 turns Sunday into 0. Months go from 1 to
    // 12 in Qt, so the index passed is one less.
    return detail::dayName(d.dayOfWeek() % 7, false) + QStringLiteral(", ")
        + QString::number(d.day()) + QStringLiteral(" de ") + detail::monthName(d.month() - 1, false)
        + QStringLiteral(" de ") + QString::number(d.year());
}

QString formatDatePattern(const QDateTime& dt, const QString& pattern)
{
    // Only the first section matters for dates; whatever follows a ";" is ignored.
    const QList<DateToken> tokens = parseDateSection(sections(pattern).at(0));
    // Looked up before rendering, because the AM/PM mark normally comes after the hour it affects.
    bool twelveHour = false;
    for (const DateToken& t : tokens)
        if (t.type == DateToken::AmPm)
            twelveHour = true;
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    for (const DateToken& k : tokens) {
        switch (k.type) {
        case DateToken::Literal:
            out += k.text;
            break;
        case DateToken::Day:
            switch (k.count) {
            case 1: out += QString::number(d.day()); break;
            case 2: out += two(d.day()); break;
            case 3: out += detail::dayName(d.dayOfWeek() % 7, true); break;
            case 4: out += detail::dayName(d.dayOfWeek() % 7, false); break;
            case 5: out += two(d.day()) + u'/' + two(d.month()) + u'/' + QString::number(d.year()).rightJustified(4, u'0'); break;
            default: out += longDate(d); break;
            }
            break;
        case DateToken::WeekDay:
            out += QString::number(k.count == 1 ? Weekday(dt) : DatePart(QStringLiteral("ww"), dt));
            break;
        case DateToken::Month:
            switch (k.count) {
            case 1: out += QString::number(d.month()); break;
            case 2: out += two(d.month()); break;
            case 3: out += detail::monthName(d.month() - 1, true); break;
            default: out += detail::monthName(d.month() - 1, false); break;
            }
            break;
        case DateToken::Minute:
            out += k.count == 1 ? QString::number(t.minute()) : two(t.minute());
            break;
        case DateToken::Second:
            out += k.count == 1 ? QString::number(t.second()) : two(t.second());
            break;
        case DateToken::Quarter:
            // Months 1 to 3 give 1 and 10 to 12 give 4: for November, (11 - 1) / 3 + 1 = 4.
            out += QString::number((d.month() - 1) / 3 + 1);
            break;
        case DateToken::Year:
            if (k.count == 1)
                out += QString::number(d.dayOfYear());
            else if (k.count == 2)
                out += two(d.year() % 100);
            else
                out += QString::number(d.year()).rightJustified(4, u'0');
            break;
        case DateToken::Hour: {
            int h = t.hour();
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += k.count == 1 ? QString::number(h) : two(h);
            break;
        }
        case DateToken::AmPm: {
            const bool am = t.hour() < 12;
            // The "AMPM" form uses the regional mark, and the case it was written in plays no
            // part.
            if (k.count == 2) {
                out += am ? QStringLiteral("a. m.") : QStringLiteral("p. m.");
            } else {
                QString mark = k.count == 0 ? (am ? QStringLiteral("AM") : QStringLiteral("PM"))
                                            : (am ? QStringLiteral("A") : QStringLiteral("P"));
                // "AM/PM" and "A/P" in capitals, "am/pm" and "a/p" in small letters
                if (k.text.at(0).isLower())
                    mark = mark.toLower();
                out += mark;
            }
            break;
        }
        case DateToken::GeneralDate:
            out += detail::dateToText(dt);
            break;
        case DateToken::LongTime:
            out += longTime(t);
            break;
        }
    }
    return out;
}

// ---------------------------------------------------------------- text patterns

QString formatTextPattern(QString s, const QString& pattern)
{
    const QString section = sections(pattern).at(0);
    struct Piece {
        bool placeholder;
        QChar ch;      // '@' or '&'
        QString text;  // literal
    };
    QList<Piece> pieces;
    bool leftToRight = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype close = section.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            pieces.append({false, {}, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                pieces.append({false, {}, section.mid(++i, 1)});
        } else if (c == u'@' || c == u'&') {
            pieces.append({true, c, {}});
        } else if (c == u'<') {
            // The change of case applies to the whole value at once, wherever the sign stands in
            // the pattern, and leaves the literals alone. If both signs appear, the last one wins.
            s = s.toLower();
        } else if (c == u'>') {
            s = s.toUpper();
        } else if (c == u'!') {
            leftToRight = true;
        } else {
            pieces.append({false, {}, QString(c)});
        }
    }
    int placeholders = 0;
    for (const Piece& p : pieces)
        placeholders += p.placeholder ? 1 : 0;
    QString out;
    // Without placeholders the literals come first and the whole value after them; this is also
    // how a bare "<" or ">" returns just the converted text.
    if (placeholders == 0) {
        for (const Piece& p : pieces)
            out += p.text;
        return out + s;
    }
    // Placeholders take the characters from the right (from the left with "!"); "@"
    // shows a blank where no character is left, "&" nothing; characters beyond the
    // placeholders go with the first (last with "!") placeholder.
    const qsizetype excess = s.size() - placeholders;
    int j = 0;
    for (const Piece& p : pieces) {
        if (!p.placeholder) {
            out += p.text;
            continue;
        }
        const qsizetype index = leftToRight ? j : excess + j;
        // "abcde" under "@@@" has excess 2: the first placeholder writes "ab" and then its own
        // "c", and the others follow, so nothing is lost.
        if (!leftToRight && j == 0 && excess > 0)
            out += s.left(excess);
        if (index >= 0 && index < s.size())
            out += s[index];
        else if (p.ch == u'@')
            out += u' ';
        if (leftToRight && j == placeholders - 1 && excess > 0)
            out += s.mid(placeholders);
        ++j;
    }
    return out;
}

// ---------------------------------------------------------------- named formats

enum class Named { None, Date, Number };

// Takes the name already trimmed and in lower case. A name added here also needs its own branch in
// formatNamedDate or formatNamedNumber, whose last line answers for any name not tested before.
Named namedKind(const QString& lower)
{
    static const QStringList dates = {
        QStringLiteral("general date"), QStringLiteral("long date"), QStringLiteral("medium date"),
        QStringLiteral("short date"),   QStringLiteral("long time"), QStringLiteral("medium time"),
        QStringLiteral("short time")};
    static const QStringList numbers = {
        QStringLiteral("general number"), QStringLiteral("currency"), QStringLiteral("fixed"),
        QStringLiteral("standard"),       QStringLiteral("percent"),  QStringLiteral("scientific"),
        QStringLiteral("yes/no"),         QStringLiteral("true/false"), QStringLiteral("on/off")};
    if (dates.contains(lower))
        return Named::Date;
    if (numbers.contains(lower))
        return Named::Number;
    return Named::None;
}

QString formatNamedDate(const QDateTime& dt, const QString& lower)
{
    if (lower == u"general date")
        return detail::dateToText(dt);
    if (lower == u"long date")
        return longDate(dt.date());
    if (lower == u"medium date")
        return formatDatePattern(dt, QStringLiteral("dd-mmm-yy"));
    if (lower == u"short date")
        return formatDatePattern(dt, QStringLiteral("dd/mm/yyyy"));
    if (lower == u"long time")
        return longTime(dt.time());
    // The AM/PM mark is what switches this pattern to the 12-hour clock.
    if (lower == u"medium time")
        return formatDatePattern(dt, QStringLiteral("hh:nn AM/PM"));
    return formatDatePattern(dt, QStringLiteral("hh:nn"));  // short time, 24-hour
}

QString formatNamedNumber(double x, const QString& lower)
{
    if (lower == u"general number")
        return detail::realToText(x);
    if (lower == u"currency")
        return FormatCurrency(x);
    if (lower == u"fixed")
        return formatPlain(x, 2, false);
    if (lower == u"standard")
        return formatPlain(x, 2, true);
    // Percent and scientific go through the pattern renderer and so share its rounding and sign
    // rules: 0.125 gives "12,50%".
    if (lower == u"percent")
        return formatNumberPattern(x, QStringLiteral("0.00%"));
    if (lower == u"scientific")
        return formatNumberPattern(x, QStringLiteral("0.00E+00"));
    if (lower == u"yes/no")
        return x != 0 ? QStringLiteral("Sí") : QStringLiteral("No");
    if (lower == u"true/false")
        return x != 0 ? QStringLiteral("True") : QStringLiteral("False");
    return x != 0 ? QStringLiteral("Activado") : QStringLiteral("Desactivado");  // on/off
}

// What a pattern is, worked out once for the last patterns used (per thread).
struct PatternKind {
    QString pattern;
    QString lower;  // trimmed, lower case: the named formats
    Named named = Named::None;
    bool text = false;  // a text pattern ("@", "&", "<", ">", "!")
    // Both stay false when a pattern has date letters and digit placeholders at once, or neither.
    // Format then converts nothing and each value follows the rules of its own kind.
    bool datePattern = false, numberPattern = false;
};

// Classifies a pattern with the same eight rotating slots per thread as parsedNumberPattern. The
// key is the pattern exactly as written, so variants in case or spacing take separate slots.
PatternKind patternKind(const QString& pattern)
{
    constexpr size_t kKept = 8;
    thread_local std::array<std::optional<PatternKind>, kKept> kept;
    thread_local size_t next = 0;
    for (const auto& k : kept)
        if (k && k->pattern == pattern)
            return *k;
    PatternKind p;
    p.pattern = pattern;
    p.lower = pattern.trimmed().toLower();
    // The named formats are settled first, since their letters would otherwise be read as tokens:
    // "standard" contains "d" and "short date" contains "h".
    p.named = namedKind(p.lower);
    const QString bare = unquoted(pattern);
    p.text = p.named == Named::None && isTextPattern(bare);
    p.datePattern = p.named == Named::Date
        || (p.named == Named::None && hasDateToken(bare) && !hasDigitPlaceholder(bare));
    p.numberPattern = p.named == Named::Number
        || (p.named == Named::None && !hasDateToken(bare) && hasDigitPlaceholder(bare));
    kept[next] = p;
    next = (next + 1) % kKept;
    return p;
}

}  // namespace

// Which way a value goes: numbers (and numeric texts) through number patterns, dates (and
// date texts) through date patterns. A number meets a date pattern as the Date of that
// serial number; a date meets a number pattern (one with 0 or # and no date letters) as
// its serial number. A text that is neither number nor date comes back unchanged, except
// under text patterns ("@", "&", "<", ">", "!").
QString Format(const QVariant& value, const QString& pattern)
{
    const Kind kind = kindOf(value);
    if (kind == Kind::Empty || kind == Kind::Null)
        return QString();
    if (pattern.isEmpty())
        return CStr(value);

    const PatternKind pk = patternKind(pattern);
    const QString& lower = pk.lower;
    const Named named = pk.named;
    // Comes before any conversion, so numbers and dates are also laid out character by character
    // from their CStr text.
    if (pk.text)
        return formatTextPattern(CStr(value), pattern);

    bool isNumber = false;
    double number = 0;
    QDateTime date;
    switch (kind) {
    case Kind::Bool:
    case Kind::Integer:
    case Kind::Real:
        isNumber = true;
        number = CDbl(value);
        break;
    case Kind::Date:
        date = detail::dateOf(value);
        break;
    case Kind::Text: {
        const QString text = CStr(value);
        // The number is tried before the date, so a text that could be read as both is a number.
        // If neither fits, the text is returned here, before any pattern is applied.
        if (detail::parseRegionalNumber(text, number) == detail::NumParse::Ok)
            isNumber = true;
        else if (!detail::parseDateText(text, date))
            return text;
        break;
    }
    default:
        return CStr(value);
    }

    const bool datePattern = pk.datePattern;
    const bool numberPattern = pk.numberPattern;

    // Brings the value to the kind the pattern asks for. Afterwards isNumber alone says which of
    // `number` and `date` holds the value, and a named format always meets its own kind.
    if (isNumber && datePattern) {
        // A number outside the range of dates cannot be shown under a date pattern and is reported
        // as an overflow.
        if (!detail::fromSerial(number, date))
            Raise(ErrOverflow);
        isNumber = false;
    } else if (!isNumber && numberPattern) {
        number = detail::toSerial(date);
        isNumber = true;
    }

    if (isNumber)
        return named == Named::Number ? formatNamedNumber(number, lower)
                                      : formatNumberPattern(number, pattern);
    return named == Named::Date ? formatNamedDate(date, lower) : formatDatePattern(date, pattern);
}

QString FormatNumber(double value, int decimals) { return formatPlain(value, decimals, true); }

QString FormatCurrency(double value, int decimals)
{
    // Formatted without its sign so that the minus can go before the symbol: -1234.5 with 2
    // decimals gives "-$ 1.234,50".
    const QString amount = formatPlain(std::fabs(value), decimals, true);
    const QString text = QStringLiteral("$ ") + amount;
    // The amount is compared with how zero looks at the same number of decimals, so -0.001 with 2
    // decimals is "$ 0,00" without a minus.
    return value < 0 && amount != formatPlain(0, decimals, true) ? u'-' + text : text;
}

QString FormatPercent(double value, int decimals)
{
    // Multiplies first and rounds afterwards. The small error of the product vanishes when it is
    // taken to 15 digits, so 0.12345 with 2 decimals gives "12,35%".
    return formatPlain(value * 100, decimals, true) + u'%';
}

}  // namespace vb
