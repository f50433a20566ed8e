#pragma once
// Pieces shared by the files of the VB runtime; not for use outside src/platform/vb/.

#include "VB.h"

#include <QStringView>

#include <string>

namespace vb::detail {

// What a QVariant holds, as the runtime sees it.
enum class Kind { Empty, Null, Bool, Integer, Real, Text, Date, Other };
Kind kindOf(const QVariant& v);

[[noreturn]] void raise(int number);

// printf("%.*<conversion>", precision, value) under the C locale ('e' or 'f').
std::string formatC(char conversion, int precision, double value);

// v >= 0 times 10^decimals rounded the way Format rounds (to 15 significant digits, then
// a half away from zero): the digits without leading zeros, but at least `decimals` of them.
std::string scaledDigits(double v, int decimals);
// The same worked out from printf's 15 significant digits alone; scaledDigits takes this
// way unless shortDecimal answers.
std::string scaledDigitsPrintf(double v, int decimals);
// True when v > 0 is the double nearest to scaled / 10^decimals for a whole `scaled` of 1
// to 15 digits (decimals 0 to 15): such a decimal is what 15 significant digits of v give
// back, so `scaled` is v rounded to `decimals` places as Format rounds it.
bool shortDecimal(double v, int decimals, qint64& scaled);

// Number recognition under the regional settings (decimal comma, grouping dot, "$").
enum class NumParse { Ok, Invalid, Overflow };
NumParse parseRegionalNumber(QStringView text, double& out);

// Date recognition: see IsDate. Returns false for texts that are not a date.
bool parseDateText(QStringView text, QDateTime& out);

// OLE automation dates (days since 30/12/1899, time as the fraction), the numeric value
// of a VB Date.
double toSerial(const QDateTime& dt);
bool fromSerial(double serial, QDateTime& out);  // false when out of the Date range
QDateTime zeroDate();                            // 30/12/1899 00:00:00

// A value of any date kind (QDateTime, QDate, QTime) as QDateTime; assumes kindOf == Date.
QDateTime dateOf(const QVariant& v);

// Whole seconds since an arbitrary origin, wall-clock (no time zone or DST involved).
qint64 wallSeconds(const QDateTime& dt);
QDateTime fromWallSeconds(qint64 seconds);

// Texts the way CStr writes them.
QString realToText(double value, int significantDigits = 15);
QString dateToText(const QDateTime& dt);

// Spanish names, index 0 = January / Sunday.
const QString& monthName(int month0, bool abbreviated);
const QString& dayName(int sunday0, bool abbreviated);

}  // namespace vb::detail
