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

// The regional settings of every station: es_CO, decimal comma, grouping dot,
// short date "dd/MM/yyyy".
const QLocale& Locale();
QString ShortDateFormat();  // "dd/MM/yyyy"

// ---- Tests on values ----
bool IsNull(const QVariant& v);   // a null value (Empty is not Null)
bool IsEmpty(const QVariant& v);  // never assigned
// Blanks around it, one sign before or after the digits ("12-"), parentheses ("(5)"),
// decimal comma, grouping dots ("1.234,5"), a currency sign; "" is not numeric.
bool IsNumeric(const QVariant& v);
// Dates, and texts the regional settings read as a date: "dd/mm/yyyy", "yyyy/mm/dd",
// "yyyy-mm-dd", with an optional time "HH:mm[:ss]"; a time alone "HH:mm[:ss]".
bool IsDate(const QVariant& v);

// ---- Conversions (raise ErrTypeMismatch on text that is not a number/date,
//      ErrInvalidNull on Null, ErrOverflow out of range) ----
double Val(const QString& s);  // leading number in invariant form ("12abc" -> 12, "1.5" -> 1.5)
double CDbl(const QVariant& v);
qint32 CLng(const QVariant& v);  // halves to even: 2.5 -> 2, 3.5 -> 4
qint16 CInt(const QVariant& v);  // halves to even, 16-bit range
bool CBool(const QVariant& v);
QString CStr(const QVariant& v);  // numbers in regional form, dates in short form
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
QString Format(const QVariant& value, const QString& pattern = {});
// FormatNumber(value, decimals): grouping and regional separators, leading zero,
// "-" for negatives.
QString FormatNumber(double value, int decimals);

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
QStringList Split(const QString& s, const QString& delimiter = QStringLiteral(" "));
QString Join(const QStringList& parts, const QString& delimiter = QStringLiteral(" "));
int Asc(const QString& s);  // code of the first character; "" raises ErrInvalidCall
QString Chr(int code);
QString StrReverse(const QString& s);
// VB's Like operator: "*", "?", "#", "[abc]", "[!a-z]"; case-sensitive (Option Compare Binary)
bool Like(const QString& s, const QString& pattern);

// ---- Dates ----
enum FirstDay { vbUseSystem = 0, vbSunday = 1, vbMonday = 2 };
QDateTime Now();
QDate Date();
QTime Time();
// interval: "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s"
QDateTime DateAdd(const QString& interval, double number, const QVariant& date);
qint64 DateDiff(const QString& interval, const QVariant& date1, const QVariant& date2,
                FirstDay firstDay = vbSunday);
int DatePart(const QString& interval, const QVariant& date, FirstDay firstDay = vbSunday);
int Weekday(const QVariant& date, FirstDay firstDay = vbSunday);  // 1..7
QDate DateSerial(int year, int month, int day);                  // month/day overflow rolls
QTime TimeSerial(int hour, int minute, int second);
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
