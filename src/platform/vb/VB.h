#pragma once
// The value semantics the program was written against, in one place: number and date
// recognition under Colombian Spanish regional settings, conversions that round halves
// to even, Format patterns and the string and date functions. Every other unit uses
// these; nothing else reimplements them.
//
// Variant = QVariant. Null = a null QVariant (of the column's type when it comes from a
// row set); Empty = an invalid QVariant. A VB Date is a QDateTime (a date alone has
// midnight as its time); QDate and QTime values are accepted wherever a date is.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <stdexcept>

namespace vb {

// Run-time error numbers the program relies on.
enum ErrorNumber : int {
    ErrInvalidCall = 5,      // invalid procedure call or argument
    ErrOverflow = 6,
    ErrSubscript = 9,        // subscript out of range
    ErrTypeMismatch = 13,
    ErrInvalidPattern = 93,  // invalid pattern string (Like)
    ErrFileNotFound = 53,
    ErrObjectNotSet = 91,
    ErrInvalidNull = 94,
    ErrDatabase = 3000,      // any error reported by the database engine
    ErrNoCurrentRow = 3021,  // BOF or EOF is True, or the current record was deleted
    ErrClosedObject = 3704,  // operation not allowed when the object is closed
};

// A run-time error. Raised where the original program raised one; callers that trap
// errors catch it and show Number and Description.
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description, const QString& source = {});
    int Number() const { return m_number; }
    const QString& Description() const { return m_description; }
    const QString& Source() const { return m_source; }

private:
    int m_number;
    QString m_description;
    QString m_source;
};

// The runtime's own Spanish text for an error number ("Desbordamiento" for 6, ...).
QString ErrorDescription(int number);
// Throws Error(number, ErrorDescription(number), source).
[[noreturn]] void Raise(int number, const QString& source = {});

// The regional settings of every station: es_CO, decimal comma, grouping dot,
// short date "dd/MM/yyyy".
const QLocale& Locale();
QString ShortDateFormat();  // "dd/MM/yyyy"

// ---- Tests on values ----
bool IsNull(const QVariant& v);   // a null value (Empty is not Null)
bool IsEmpty(const QVariant& v);  // never assigned
QVariant Null();                  // a Null value (a null QVariant holding nullptr)
// Blanks around it, one sign before or after the digits ("12-"), parentheses ("(5)"),
// decimal comma, grouping dots ("1.234,5"), a currency sign; "" is not numeric.
// Grouping dots are loose, as in VB: "1.5" is 15 (number boxes turn "." into ",").
// Numbers and booleans are numeric, dates are not; Empty is numeric (it converts to 0).
bool IsNumeric(const QVariant& v);
// Dates, and texts the regional settings read as a date: "dd/mm/yyyy", "d/m/yy",
// "dd-mm-yyyy", "yyyy/mm/dd", "yyyy-mm-dd" (year first when it has four digits),
// "31-ene-21", "domingo, 31 de enero de 2021", each with an optional time "HH:mm[:ss]"
// (after a blank or "T", with an optional "a. m."/"p. m."); a time alone is a time of
// the zero date 30/12/1899. The date must exist ("31/02/2020" is not a date); two-digit
// years 00-29 are 2000-2029, 30-99 are 1930-1999. Numbers are not dates.
bool IsDate(const QVariant& v);

// ---- Conversions (raise ErrTypeMismatch on text that is not a number/date,
//      ErrInvalidNull on Null, ErrOverflow out of range) ----
double Val(const QString& s);  // leading number in invariant form ("12abc" -> 12, "1.5" -> 1.5)
double CDbl(const QVariant& v);
qint32 CLng(const QVariant& v);  // halves to even: 2.5 -> 2, 3.5 -> 4
qint16 CInt(const QVariant& v);  // halves to even, 16-bit range
bool CBool(const QVariant& v);
// Numbers in regional form without grouping ("1,5"; 15 significant digits, "1E+15");
// dates "dd/MM/yyyy" plus " HH:mm:ss" when they have a time, the zero date as the time
// alone ("00:00:00"); booleans "True"/"False" (stored flags rely on this text).
QString CStr(const QVariant& v);
// Dates, date texts (see IsDate), numbers as VB serial dates (days since 30/12/1899).
QDateTime CDate(const QVariant& v);
double Round(double value, int digits = 0);  // halves to even
double Fix(double value);                    // toward zero
double Int(double value);                    // toward minus infinity
double Abs(double value);
int Sgn(double value);

// ---- Format / Format$ ----
// Patterns used by the program: "###,###,###", "##,###,###", "#,##0.00", "0.00", "00",
// "0000", "Standard", "Currency", "Percent", "dd/mm/yyyy", "yyyy/mm/dd", "yyyy-mm-dd",
// "dd/mm/yy", "mm", "yyyy", "mmmm", "dddd", "HH:mm:ss", "hh:mm:ss", "HH:mm", "hh:mm AM/PM",
// "Short Date", "Long Date", "Short Time", "Long Time", ">" and "<". An empty pattern
// gives CStr. Null gives "".
// Number patterns are written in the invariant form ("," groups, "." is the decimal
// placeholder) and give regional text: Format(1234.5, "#,##0.00") = "1.234,50";
// "#" shows no leading zero, so Format(0, "###,###,###") = "". Format rounds halves away
// from zero (Format(2.5, "0") = "3"), unlike CLng and Round. Date letters are
// case-insensitive ("HH" = "hh", 24-hour unless AM/PM is present); "m" right after an
// hour or before seconds means minutes; "y" alone is the day of the year. Numeric and
// date texts are formatted as numbers and dates; other texts come back unchanged.
QString Format(const QVariant& value, const QString& pattern = {});
// FormatNumber(value, decimals): grouping and regional separators, leading zero,
// "-" for negatives; decimals -1 = the regional default (2). Halves round away from zero.
QString FormatNumber(double value, int decimals = -1);
// The regional currency form: "$ 1.234,50", "-$ 1.234,50".
QString FormatCurrency(double value, int decimals = -1);
// value x 100 with "%": FormatPercent(0.19) = "19,00%".
QString FormatPercent(double value, int decimals = -1);
QString Hex(qint64 value);  // upper-case hexadecimal digits, two's complement for negatives

// ---- Strings (UTF-16 positions counted from 1, like VB) ----
QString Mid(const QString& s, int start, int length = -1);  // start < 1 raises ErrInvalidCall
QString Left(const QString& s, int length);
QString Right(const QString& s, int length);
int Len(const QString& s);
// Position of what in s from start (1-based), 0 when absent. Binary (case-sensitive)
// unless textCompare is true.
int InStr(const QString& s, const QString& what, bool textCompare = false);
int InStr(int start, const QString& s, const QString& what, bool textCompare = false);
int InStrRev(const QString& s, const QString& what);
QString Trim(const QString& s);   // blanks only (ASCII 32), like VB
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString UCase(const QString& s);
QString LCase(const QString& s);
QString Replace(const QString& s, const QString& find, const QString& with);
QString Space(int n);
QString String(int n, QChar c);
// Split("") is an empty list (VB: an array with UBound -1); empty parts are kept.
QStringList Split(const QString& s, const QString& delimiter = QStringLiteral(" "));
QString Join(const QStringList& parts, const QString& delimiter = QStringLiteral(" "));
// Character codes are Unicode (Latin-1 for 0..255): Chr(27), Chr(250) are those bytes.
int Asc(const QString& s);  // code of the first character; "" raises ErrInvalidCall
QString Chr(int code);
QString StrReverse(const QString& s);
// VB's Like operator: "*", "?", "#", "[abc]", "[!a-z]"; case-sensitive (Option Compare Binary)
bool Like(const QString& s, const QString& pattern);

// ---- Dates ----
enum FirstDay {
    vbUseSystem = 0,  // the regional first day: Sunday
    vbSunday = 1,
    vbMonday = 2,
    vbTuesday = 3,
    vbWednesday = 4,
    vbThursday = 5,
    vbFriday = 6,
    vbSaturday = 7
};
QDateTime Now();  // whole seconds, like VB
QDate Date();
QTime Time();     // whole seconds
double Timer();   // seconds since midnight, with fractions
QDate DateValue(const QVariant& date);  // the date part of a date (or date text)
QTime TimeValue(const QVariant& date);  // the time part
// interval: "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s" (any case; another one
// raises ErrInvalidCall). DateAdd keeps the time; adding months to the 31st gives the last
// day of a shorter month (31/01/2021 + 1 "m" = 28/02/2021); a fractional number is rounded
// to a whole one. DateDiff counts boundaries crossed, as VB: "d" midnights, "m" month
// changes, "yyyy" year changes, "ww" first days of the week, "h"/"n" hour and minute marks;
// "w" counts whole weeks. All of them take dates, date texts or serial numbers; Null raises
// ErrInvalidNull (also Year, Month, ... Second, which cannot return Null here).
QDateTime DateAdd(const QString& interval, double number, const QVariant& date);
qint64 DateDiff(const QString& interval, const QVariant& date1, const QVariant& date2,
                FirstDay firstDay = vbSunday);
int DatePart(const QString& interval, const QVariant& date, FirstDay firstDay = vbSunday);
int Weekday(const QVariant& date, FirstDay firstDay = vbSunday);  // 1..7
QDate DateSerial(int year, int month, int day);                  // month/day overflow rolls
QTime TimeSerial(int hour, int minute, int second);              // wraps into one day
int Year(const QVariant& date);
int Month(const QVariant& date);
int Day(const QVariant& date);
int Hour(const QVariant& date);
int Minute(const QVariant& date);
int Second(const QVariant& date);
QString MonthName(int month, bool abbreviate = false);       // "enero"...
QString WeekdayName(int weekday, bool abbreviate = false, FirstDay firstDay = vbSunday);

// ---- Message loop ----
void DoEvents();

}  // namespace vb
