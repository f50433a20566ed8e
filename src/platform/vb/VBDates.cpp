// Dates of the VB runtime: recognition of date texts, the numeric (serial) form of a
// Date, CDate and the date functions. Arithmetic works on wall-clock fields (day numbers
// and seconds of the day), never through a time zone, so daylight-saving changes of the
// machine cannot shift a business date.

#include "VB.h"

#include "VBInternal.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>

namespace vb {

namespace detail {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

qint64 zeroJulianDay()
{
    static const qint64 jd = QDate(1899, 12, 30).toJulianDay();
    return jd;
}

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

bool inDateRange(const QDate& d) { return d.isValid() && d.year() >= 100 && d.year() <= 9999; }

// Two-digit years: 00-29 are 2000-2029, 30-99 are 1930-1999 (the regional default).
int windowYear(int year, int digitCount)
{
    if (digitCount > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

int monthFromName(const QString& word)
{
    // Full names and abbreviations of three letters or more ("sept", "ene.", "Enero").
    const QString w = word.toLower();
    if (w.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m)
        if (monthName(m, false).startsWith(w))
            return m + 1;
    if (w == u"set")  // the other Spanish abbreviation of September
        return 9;
    return 0;
}

}  // namespace

const QString& monthName(int month0, bool abbreviated)
{
    static const QString full[12] = {
        QStringLiteral("enero"),   QStringLiteral("febrero"), QStringLiteral("marzo"),
        QStringLiteral("abril"),   QStringLiteral("mayo"),    QStringLiteral("junio"),
        QStringLiteral("julio"),   QStringLiteral("agosto"),  QStringLiteral("septiembre"),
        QStringLiteral("octubre"), QStringLiteral("noviembre"), QStringLiteral("diciembre")};
    static const QString shortNames[12] = {
        QStringLiteral("ene"), QStringLiteral("feb"), QStringLiteral("mar"),
        QStringLiteral("abr"), QStringLiteral("may"), QStringLiteral("jun"),
        QStringLiteral("jul"), QStringLiteral("ago"), QStringLiteral("sep"),
        QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dic")};
    return abbreviated ? shortNames[month0] : full[month0];
}

const QString& dayName(int sunday0, bool abbreviated)
{
    static const QString full[7] = {
        QStringLiteral("domingo"), QStringLiteral("lunes"),   QStringLiteral("martes"),
        QStringLiteral("miércoles"), QStringLiteral("jueves"), QStringLiteral("viernes"),
        QStringLiteral("sábado")};
    static const QString shortNames[7] = {
        QStringLiteral("dom"), QStringLiteral("lun"), QStringLiteral("mar"),
        QStringLiteral("mié"), QStringLiteral("jue"), QStringLiteral("vie"),
        QStringLiteral("sáb")};
    return abbreviated ? shortNames[sunday0] : full[sunday0];
}

QDateTime zeroDate() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

qint64 wallSeconds(const QDateTime& dt)
{
    return dt.date().toJulianDay() * kSecondsPerDay + dt.time().msecsSinceStartOfDay() / 1000;
}

QDateTime fromWallSeconds(qint64 seconds)
{
    const qint64 day = floorDiv(seconds, kSecondsPerDay);
    const qint64 rest = seconds - day * kSecondsPerDay;
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(rest * 1000)));
}

// VB's numeric form of a Date: whole days since 30/12/1899 and the time of day as the
// fraction; before that day the fraction still counts forward (-1.25 is 29/12/1899 06:00).
double toSerial(const QDateTime& dt)
{
    const double days = double(dt.date().toJulianDay() - zeroJulianDay());
    const double fraction = dt.time().msecsSinceStartOfDay() / (1000.0 * kSecondsPerDay);
    return days >= 0 ? days + fraction : days - fraction;
}

bool fromSerial(double serial, QDateTime& out)
{
    // 01/01/0100 .. 31/12/9999
    if (!std::isfinite(serial) || serial <= -657435.0 || serial >= 2958466.0)
        return false;
    qint64 days = qint64(std::trunc(serial));
    qint64 seconds = std::llround(std::fabs(serial - double(days)) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        days += 1;
    }
    const QDate date = QDate::fromJulianDay(zeroJulianDay() + days);
    if (!inDateRange(date))
        return false;
    out = QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(seconds * 1000)));
    return true;
}

QDateTime dateOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(zeroDate().date(), v.toTime());
    default:
        return v.toDateTime();
    }
}

// The regional short date; the time follows when the value has one; the zero date
// (30/12/1899) is a time alone: CStr(#00:00#) = "00:00:00".
QString dateToText(const QDateTime& dt)
{
    const QTime t = dt.time();
    const QDate d = dt.date();
    const bool conHora = t.hour() || t.minute() || t.second();
    const bool soloHora = d == QDate(1899, 12, 30);
    char texto[96];
    int n = 0;
    // Every part has two digits (the year four, written as two pairs): a loaded list writes
    // one date per row, so the digits are put down by hand rather than through printf.
    auto dos = [&](int x) {
        texto[n++] = char('0' + x / 10);
        texto[n++] = char('0' + x % 10);
    };
    if (!soloHora) {
        const int y = d.year();
        if (y >= 0 && y <= 9999) {
            dos(d.day());
            texto[n++] = '/';
            dos(d.month());
            texto[n++] = '/';
            dos(y / 100);
            dos(y % 100);
            if (conHora)
                texto[n++] = ' ';
        } else {
            n = std::snprintf(texto, sizeof texto, "%02d/%02d/%04d%s", d.day(), d.month(), y, conHora ? " " : "");
        }
    }
    if (soloHora || conHora) {
        dos(t.hour());
        texto[n++] = ':';
        dos(t.minute());
        texto[n++] = ':';
        dos(t.second());
    }
    return QString::fromLatin1(texto, n);
}

// Date texts the stations use and write:
//   d/m/yyyy, d/m/yy, d-m-yyyy (day first, the regional order)
//   yyyy/m/d, yyyy-m-d (year first when it has four digits: the SQL and storage forms)
//   d-mmm-yy, d mmm yyyy, [weekday,] d de mmmm de yyyy (month names in Spanish)
// each optionally followed (after a blank or "T") by a time h:mm[:ss] with an optional
// a. m./p. m. mark (milliseconds after the seconds, as ISO texts carry them, are dropped); or the time alone, which is a time of the zero date. The date must
// exist (31/02/2020 is not a date); years run from 100 to 9999.
bool parseDateText(QStringView text, QDateTime& out)
{
    static const QString timePart = QStringLiteral(
        R"((?<h>\d{1,2}):(?<n>\d{1,2})(?::(?<s>\d{1,2})(?:\.\d{1,3})?)?)"
        R"((?:\s*(?<ap>[ap])(?:\.?\s?m\.?)?)?)");
    static const QString numericDate = QStringLiteral(
        R"((?<a>\d{1,4})(?<sep>[/-])(?<b>\d{1,2})\k<sep>(?<c>\d{1,4}))");
    static const QString namedDate = QStringLiteral(
        R"((?:[^\d\s,]+,?\s+)?(?<nd>\d{1,2})(?:\s*[/-]\s*|\s+(?:de\s+)?))"
        R"((?<nm>[^\d\s/.-]+)\.?(?:\s*[/-]\s*|\s+(?:de\s+)?)(?<ny>\d{1,4}))");
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:(?:%1|%2)(?:(?:\\s+|T)(?=\\d)|(?=\\s*$)))?(?:%3)?\\s*$")
            .arg(numericDate, namedDate, timePart),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

    const QRegularExpressionMatch m = re.match(text.toString());
    if (!m.hasMatch() || m.capturedLength(0) == 0
        || (m.capturedLength(u"a") == 0 && m.capturedLength(u"nd") == 0
            && m.capturedLength(u"h") == 0))
        return false;

    QDate date = zeroDate().date();
    if (m.capturedLength(u"a") > 0) {
        const QStringView a = m.capturedView(u"a"), b = m.capturedView(u"b"),
                          c = m.capturedView(u"c");
        int year, month, day;
        if (a.size() >= 3) {
            if (c.size() > 2)
                return false;
            year = a.toInt();
            month = b.toInt();
            day = c.toInt();
        } else {
            day = a.toInt();
            month = b.toInt();
            year = windowYear(c.toInt(), int(c.size()));
        }
        date = QDate(year, month, day);
    } else if (m.capturedLength(u"nd") > 0) {
        const int month = monthFromName(m.captured(u"nm"));
        if (month == 0)
            return false;
        const QStringView y = m.capturedView(u"ny");
        date = QDate(windowYear(y.toInt(), int(y.size())), month, m.capturedView(u"nd").toInt());
    }
    if (!inDateRange(date))
        return false;

    QTime time(0, 0);
    if (m.capturedLength(u"h") > 0) {
        int h = m.capturedView(u"h").toInt();
        const int n = m.capturedView(u"n").toInt();
        const int s = m.capturedLength(u"s") > 0 ? m.capturedView(u"s").toInt() : 0;
        const QString ap = m.captured(u"ap").toLower();
        if (!ap.isEmpty()) {
            if (h < 1 || h > 12)
                return false;
            if (ap == u"a")
                h = h == 12 ? 0 : h;
            else
                h = h == 12 ? 12 : h + 12;
        }
        time = QTime(h, n, s);
        if (!time.isValid())
            return false;
    }
    out = QDateTime(date, time);
    return true;
}

}  // namespace detail

using detail::Kind;
using detail::kindOf;

namespace {

// Sunday = 1 .. Saturday = 7
int vbDayOfWeek(const QDate& d) { return d.dayOfWeek() % 7 + 1; }

int firstDayNumber(FirstDay firstDay)
{
    if (firstDay < vbUseSystem || firstDay > vbSaturday)
        Raise(ErrInvalidCall);
    return firstDay == vbUseSystem ? int(vbSunday) : int(firstDay);
}

QString intervalOf(const QString& interval) { return interval.trimmed().toLower(); }

QDateTime checkedRange(const QDateTime& dt)
{
    if (!dt.date().isValid() || dt.date().year() < 100 || dt.date().year() > 9999)
        Raise(ErrInvalidCall);
    return dt;
}

}  // namespace

QDateTime CDate(const QVariant& v)
{
    switch (kindOf(v)) {
    case Kind::Empty:
        return detail::zeroDate();
    case Kind::Null:
        Raise(ErrInvalidNull);
    case Kind::Date:
        return detail::dateOf(v);
    case Kind::Text: {
        QDateTime dt;
        const QString text = v.typeId() == QMetaType::QByteArray
            ? QString::fromUtf8(v.toByteArray()) : v.toString();
        if (!detail::parseDateText(text, dt))
            Raise(ErrTypeMismatch);
        return dt;
    }
    case Kind::Bool:
    case Kind::Integer:
    case Kind::Real: {
        QDateTime dt;
        if (!detail::fromSerial(CDbl(v), dt))
            Raise(ErrOverflow);
        return dt;
    }
    case Kind::Other:
        break;
    }
    Raise(ErrTypeMismatch);
}

QDateTime Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    return QDateTime(now.date(), QTime(t.hour(), t.minute(), t.second()));
}

QDate Date() { return QDate::currentDate(); }

QTime Time()
{
    const QTime t = QTime::currentTime();
    return QTime(t.hour(), t.minute(), t.second());
}

double Timer() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

QDate DateValue(const QVariant& date) { return CDate(date).date(); }

QTime TimeValue(const QVariant& date) { return CDate(date).time(); }

QDateTime DateAdd(const QString& interval, double number, const QVariant& date)
{
    const QDateTime d = CDate(date);
    const QString iv = intervalOf(interval);
    if (!std::isfinite(number) || std::fabs(number) > 1e12)
        Raise(ErrInvalidCall);
    const qint64 n = qint64(std::nearbyint(number));  // VB rounds a fractional count
    auto months = [&](qint64 count) {
        if (std::abs(count) > 120000)
            Raise(ErrInvalidCall);
        // QDate::addMonths keeps the day or takes the last day of a shorter month.
        return checkedRange(QDateTime(d.date().addMonths(int(count)), d.time()));
    };
    auto seconds = [&](qint64 count) {
        if (std::abs(count) > 400000LL * 86400)
            Raise(ErrInvalidCall);
        return checkedRange(detail::fromWallSeconds(detail::wallSeconds(d) + count));
    };
    if (iv == u"yyyy")
        return months(n * 12);
    if (iv == u"q")
        return months(n * 3);
    if (iv == u"m")
        return months(n);
    if (iv == u"y" || iv == u"d" || iv == u"w")
        return seconds(n * 86400);
    if (iv == u"ww")
        return seconds(n * 7 * 86400);
    if (iv == u"h")
        return seconds(n * 3600);
    if (iv == u"n")
        return seconds(n * 60);
    if (iv == u"s")
        return seconds(n);
    Raise(ErrInvalidCall);
}

// Like VB, DateDiff counts boundaries: "yyyy" year changes, "m" month changes, "d" midnights,
// "ww" first days of the week, "h"/"n" whole-hour and whole-minute marks; "w" counts whole
// weeks (days / 7 toward zero).
qint64 DateDiff(const QString& interval, const QVariant& date1, const QVariant& date2,
                FirstDay firstDay)
{
    const QDateTime a = CDate(date1), b = CDate(date2);
    const QString iv = intervalOf(interval);
    const int first = firstDayNumber(firstDay);
    const QDate da = a.date(), db = b.date();
    if (iv == u"yyyy")
        return db.year() - da.year();
    if (iv == u"q")
        return (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
    if (iv == u"m")
        return (qint64(db.year()) * 12 + db.month()) - (qint64(da.year()) * 12 + da.month());
    if (iv == u"y" || iv == u"d")
        return db.toJulianDay() - da.toJulianDay();
    if (iv == u"w")
        return (db.toJulianDay() - da.toJulianDay()) / 7;
    if (iv == u"ww") {
        // Julian day 0 is a Monday; a week that starts on VB day f (1 = Sunday) starts on
        // the days whose (jd - offset) is a multiple of 7.
        const qint64 offset = (first + 5) % 7;  // Sunday -> 6, Monday -> 0, ...
        return detail::floorDiv(db.toJulianDay() - offset, 7)
            - detail::floorDiv(da.toJulianDay() - offset, 7);
    }
    const qint64 sa = detail::wallSeconds(a), sb = detail::wallSeconds(b);
    if (iv == u"h")
        return detail::floorDiv(sb, 3600) - detail::floorDiv(sa, 3600);
    if (iv == u"n")
        return detail::floorDiv(sb, 60) - detail::floorDiv(sa, 60);
    if (iv == u"s")
        return sb - sa;
    Raise(ErrInvalidCall);
}

int DatePart(const QString& interval, const QVariant& date, FirstDay firstDay)
{
    const QDateTime d = CDate(date);
    const QString iv = intervalOf(interval);
    if (iv == u"yyyy")
        return d.date().year();
    if (iv == u"q")
        return (d.date().month() - 1) / 3 + 1;
    if (iv == u"m")
        return d.date().month();
    if (iv == u"y")
        return d.date().dayOfYear();
    if (iv == u"d")
        return d.date().day();
    if (iv == u"w")
        return Weekday(d, firstDay);
    if (iv == u"ww")  // week 1 is the one that holds 1 January
        return int(DateDiff(QStringLiteral("ww"), QDateTime(QDate(d.date().year(), 1, 1), QTime(0, 0)),
                            d, firstDay)) + 1;
    if (iv == u"h")
        return d.time().hour();
    if (iv == u"n")
        return d.time().minute();
    if (iv == u"s")
        return d.time().second();
    Raise(ErrInvalidCall);
}

int Weekday(const QVariant& date, FirstDay firstDay)
{
    const int first = firstDayNumber(firstDay);
    return (vbDayOfWeek(CDate(date).date()) - first + 7) % 7 + 1;
}

QDate DateSerial(int year, int month, int day)
{
    if (year >= 0 && year <= 99)
        year = detail::windowYear(year, 2);
    const qint64 months = qint64(year) * 12 + (month - 1);
    const int y = int(detail::floorDiv(months, 12));
    const int m = int(months - qint64(y) * 12) + 1;
    const QDate first(y, m, 1);
    if (!first.isValid())
        Raise(ErrInvalidCall);
    const QDate out = first.addDays(qint64(day) - 1);
    if (!detail::inDateRange(out))
        Raise(ErrInvalidCall);
    return out;
}

// The time of day the three parts add up to, wrapped into one day.
QTime TimeSerial(int hour, int minute, int second)
{
    const qint64 total = qint64(hour) * 3600 + qint64(minute) * 60 + second;
    const qint64 inDay = total - detail::floorDiv(total, detail::kSecondsPerDay) * detail::kSecondsPerDay;
    return QTime::fromMSecsSinceStartOfDay(int(inDay * 1000));
}

int Year(const QVariant& date) { return CDate(date).date().year(); }
int Month(const QVariant& date) { return CDate(date).date().month(); }
int Day(const QVariant& date) { return CDate(date).date().day(); }
int Hour(const QVariant& date) { return CDate(date).time().hour(); }
int Minute(const QVariant& date) { return CDate(date).time().minute(); }
int Second(const QVariant& date) { return CDate(date).time().second(); }

QString MonthName(int month, bool abbreviate)
{
    if (month < 1 || month > 12)
        Raise(ErrInvalidCall);
    return detail::monthName(month - 1, abbreviate);
}

QString WeekdayName(int weekday, bool abbreviate, FirstDay firstDay)
{
    if (weekday < 1 || weekday > 7)
        Raise(ErrInvalidCall);
    const int first = firstDayNumber(firstDay);
    return detail::dayName((weekday - 1 + first - 1) % 7, abbreviate);
}

}  // namespace vb
