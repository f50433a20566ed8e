// The VB runtime: value recognition under the Colombian regional settings, conversions,
// Format patterns, strings and dates.

#include "ErrorOf.h"
#include "TestRegistry.h"
#include "platform/vb/VB.h"
#include "platform/vb/VBInternal.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Builds a local-time QDateTime; left-out time parts mean midnight. Impossible parts, such as 30
// February, give an invalid value. The dateText rows use an invalid value to mean "not a date", so
// a slip in the arguments there would turn a row into its opposite.
QDateTime dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A variant that has the type double but holds no value, the form in which Qt's SQL classes hand
// over a NULL column. It differs from QVariant(), which has no type at all, and the tests below
// require it to count as Null and not as Empty.
QVariant typedNull() { return QVariant(QMetaType::fromType<double>()); }

}  // namespace

// Qt Test runs each private slot as a test. Where a slot named x_data exists, it runs first to
// fill a table, and x then runs once per row. QFETCH looks columns up by name, and a row value
// must have exactly the type given to addColumn. That is why plain numbers and texts are wrapped
// in QVariant(...) wherever the column is a QVariant.
class TestVbValues : public QObject {
    Q_OBJECT

private slots:
    // The expected texts in the rest of the tests rest on these three settings: comma for
    // decimals, dot for thousands, day before month. If this test fails, look here first, because
    // the number and date tests will fail with it.
    void regionalSettings()
    {
        QCOMPARE(vb::Locale().decimalPoint(), QStringLiteral(","));
        QCOMPARE(vb::Locale().groupSeparator(), QStringLiteral("."));
        QCOMPARE(vb::ShortDateFormat(), QStringLiteral("dd/MM/yyyy"));
    }

    // Null and Empty are two separate states. vb::Null() and a typed null variant are Null, a
    // default QVariant() is Empty, and a QString without content is neither. The conversions
    // depend on the split: Empty converts to 0 or "", while Null raises error 94.
    void nullAndEmpty()
    {
        QVERIFY(vb::IsNull(vb::Null()));
        QVERIFY(vb::IsNull(typedNull()));
        QVERIFY(!vb::IsNull(QVariant()));
        QVERIFY(!vb::IsNull(QString()));  // an empty text is a value
        QVERIFY(vb::IsEmpty(QVariant()));
        QVERIFY(!vb::IsEmpty(vb::Null()));
        QVERIFY(!vb::IsEmpty(QString()));
    }

    // With an empty description the error supplies the Spanish text that belongs to its number; a
    // description passed in is kept. what() returns UTF-8 bytes, so it has to be decoded with
    // fromUtf8 before comparing, and the ñ shows that nothing is lost on the way. The last line
    // checks that Raise throws an error carrying the number it was given.
    void errorCarriesNumberAndText()
    {
        const vb::Error e(vb::ErrOverflow, QString());
        QCOMPARE(e.Number(), 6);
        QCOMPARE(e.Description(), QStringLiteral("Desbordamiento"));
        QCOMPARE(QString::fromUtf8(e.what()), e.Description());
        const vb::Error own(vb::ErrFileNotFound, QStringLiteral("No se pudo leer ñ"), QStringLiteral("X"));
        QCOMPARE(QString::fromUtf8(own.what()), QStringLiteral("No se pudo leer ñ"));
        QCOMPARE(own.Source(), QStringLiteral("X"));
        QCOMPARE(errorOf([] { vb::Raise(vb::ErrInvalidNull); }), 94);
    }

    // Lists which values count as numbers under the regional settings. A sign may stand before or
    // after the digits, or parentheses may replace it, but two of these together are refused. Dots
    // are grouping marks whose spacing is not checked, so "1.2.3" passes, yet they need a digit
    // before them and may not follow the decimal comma.
    void isNumeric_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("trailing minus") << QVariant("12-") << true;
        QTest::newRow("leading minus") << QVariant("-12") << true;
        QTest::newRow("parentheses") << QVariant("(5)") << true;
        QTest::newRow("grouping and decimal comma") << QVariant("1.234,5") << true;
        QTest::newRow("decimal comma") << QVariant("1234,5") << true;
        QTest::newRow("blanks around") << QVariant(" 7 ") << true;
        QTest::newRow("tabs around") << QVariant("\t7\t") << true;
        QTest::newRow("currency and blank") << QVariant("$ 1.000") << true;
        QTest::newRow("currency after") << QVariant("5 $") << true;
        QTest::newRow("sign then currency") << QVariant("-$5") << true;
        QTest::newRow("sign, blank, digits") << QVariant("- 5") << true;
        QTest::newRow("loose grouping dots") << QVariant("1.2.3") << true;
        QTest::newRow("invariant decimal point reads as grouping") << QVariant("1.5") << true;
        QTest::newRow("exponent") << QVariant("1,5E3") << true;
        QTest::newRow("leading decimal comma") << QVariant(",5") << true;
        QTest::newRow("hexadecimal") << QVariant("&H1F") << true;
        QTest::newRow("empty text") << QVariant("") << false;
        QTest::newRow("blanks only") << QVariant("   ") << false;
        QTest::newRow("letters") << QVariant("abc") << false;
        QTest::newRow("two decimal commas") << QVariant("1,2,3") << false;
        QTest::newRow("minus inside") << QVariant("12-34") << false;
        QTest::newRow("two signs") << QVariant("--5") << false;
        QTest::newRow("sign and parentheses") << QVariant("-(5)") << false;
        QTest::newRow("unbalanced parenthesis") << QVariant("(5") << false;
        QTest::newRow("closing parenthesis only") << QVariant("5)") << false;
        QTest::newRow("blank inside digits") << QVariant("1 2") << false;
        QTest::newRow("dot before any digit") << QVariant(".5") << false;
        QTest::newRow("exponent without digits") << QVariant("1e") << false;
        QTest::newRow("grouping after decimals") << QVariant("1.234,5.6") << false;
        // This is the very text FormatPercent(0.19) produces, so percentages, unlike currency
        // amounts, cannot be read back as numbers.
        QTest::newRow("percent sign") << QVariant("19,00%") << false;
        QTest::newRow("comma alone") << QVariant(",") << false;
        QTest::newRow("Null") << vb::Null() << false;
        QTest::newRow("typed Null") << typedNull() << false;
        // Empty counts as numeric because it converts to 0, as the cdbl table confirms. Null, two
        // rows up, does not.
        QTest::newRow("Empty converts to 0") << QVariant() << true;
        QTest::newRow("integer") << QVariant(5) << true;
        QTest::newRow("double") << QVariant(2.5) << true;
        QTest::newRow("boolean") << QVariant(true) << true;
        // Dates are not numeric here although CDbl turns them into a serial number. IsNumeric
        // returning false therefore does not mean that CDbl will raise an error.
        QTest::newRow("date") << QVariant(QDate(2021, 1, 31)) << false;
        QTest::newRow("date-time") << QVariant(dt(2021, 1, 31)) << false;
        QTest::newRow("date text") << QVariant("31/01/2021") << false;
    }
    void isNumeric()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, numeric);
        QCOMPARE(vb::IsNumeric(value), numeric);
    }

    // Val reads as many characters as make sense and ignores the rest, so bad text gives 0 and not
    // an error. It uses the decimal point whatever the regional settings: "1.5" is 1.5 here but 15
    // for CDbl, and "1,5" stops at the comma and gives 1. A trailing minus is dropped too, so
    // "12-" is 12 here and -12 for CDbl.
    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("leading number") << "12abc" << 12.0;
        // Blanks between digits are skipped, so " 1 2" reads as 12, while IsNumeric refuses "1 2".
        QTest::newRow("blanks skipped everywhere") << " 1 2" << 12.0;
        QTest::newRow("invariant decimal point") << "1.5" << 1.5;
        QTest::newRow("comma ends the number") << "1,5" << 1.0;
        QTest::newRow("hexadecimal") << "&H10" << 16.0;
        // Four hexadecimal digits are read as a signed 16-bit number: FFFF is 65535, and 65535 -
        // 65536 = -1.
        QTest::newRow("hexadecimal Integer") << "&HFFFF" << -1.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        // Sign, decimals and exponent are all taken before the x ends the number: -3.5 times 10 to
        // the 2 is -350.
        QTest::newRow("sign and exponent") << "-3.5e2x" << -350.0;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("trailing minus ignored") << "12-" << 12.0;
        QTest::newRow("leading point") << ".5" << 0.5;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(vb::Val(text), value);
    }

    // The error column holds the number of the expected vb::Error, 0 meaning none: 13 for a value
    // of the wrong type, 94 for Null, 6 for overflow. Where an error is expected, the value in the
    // expected column is a filler that is not compared.
    void cdbl_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("expected");
        QTest::addColumn<int>("error");
        QTest::newRow("regional text") << QVariant("1.234,5") << 1234.5 << 0;
        QTest::newRow("trailing minus") << QVariant("12-") << -12.0 << 0;
        QTest::newRow("parentheses") << QVariant("(5)") << -5.0 << 0;
        QTest::newRow("currency") << QVariant("$ 1.000") << 1000.0 << 0;
        QTest::newRow("decimal fraction") << QVariant("0,1") << 0.1 << 0;
        // The dot is dropped as a grouping mark wherever it stands, so "1.5" becomes 15. Text with
        // an invariant decimal point has to go through Val instead.
        QTest::newRow("dot is grouping") << QVariant("1.5") << 15.0 << 0;
        QTest::newRow("True is -1") << QVariant(true) << -1.0 << 0;
        QTest::newRow("Empty") << QVariant() << 0.0 << 0;
        QTest::newRow("integer") << QVariant(qlonglong(5)) << 5.0 << 0;
        // A date converts to the number of days since 30/12/1899, and the time of day is the
        // fraction: noon adds 0.5, and 6:00 is 6/24 = 0.25.
        QTest::newRow("date is its serial") << QVariant(QDate(2000, 1, 1)) << 36526.0 << 0;
        QTest::newRow("date-time") << QVariant(dt(2000, 1, 1, 12)) << 36526.5 << 0;
        QTest::newRow("time alone") << QVariant(QTime(6, 0)) << 0.25 << 0;
        QTest::newRow("day before day zero") << QVariant(QDate(1899, 12, 29)) << -1.0 << 0;
        // Before day zero the whole part counts days backwards while the fraction still counts the
        // time forwards. 29/12/1899 is day -1 and 6:00 is 0.25, which are joined as -1.25 and not
        // as -1 + 0.25 = -0.75. CDate(-1.25) in dateValues checks the way back.
        QTest::newRow("before day zero with time") << QVariant(dt(1899, 12, 29, 6)) << -1.25 << 0;
        QTest::newRow("not a number") << QVariant("abc") << 0.0 << 13;
        QTest::newRow("empty text") << QVariant("") << 0.0 << 13;
        QTest::newRow("Null") << vb::Null() << 0.0 << 94;
        QTest::newRow("typed Null") << typedNull() << 0.0 << 94;
        QTest::newRow("too large") << QVariant("1e400") << 0.0 << 6;
    }
    void cdbl()
    {
        QFETCH(QVariant, value);
        QFETCH(double, expected);
        QFETCH(int, error);
        double got = 0;
        // errorOf yields the number of the error raised by the lambda, or 0 when it ends normally,
        // so one comparison covers both the rows that must fail and those that must not. The
        // doubles are then compared by QCOMPARE, which for floating point allows a tiny relative
        // difference.
        QCOMPARE(errorOf([&] { got = vb::CDbl(value); }), error);
        if (!error)
            QCOMPARE(got, expected);
    }

    // CLng rounds halves to the even neighbour and checks the range after rounding. Text first
    // goes by the regional rules: "1.234,5" is 1234.5, halfway between 1234 and 1235, and gives
    // the even 1234.
    void clng_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("error");
        QTest::newRow("2.5 to even") << QVariant(2.5) << 2 << 0;
        QTest::newRow("3.5 to even") << QVariant(3.5) << 4 << 0;
        QTest::newRow("-2.5 to even") << QVariant(-2.5) << -2 << 0;
        QTest::newRow("2.51 up") << QVariant(2.51) << 3 << 0;
        QTest::newRow("regional text") << QVariant("1.234,5") << 1234 << 0;
        QTest::newRow("text with trailing minus") << QVariant("12-") << -12 << 0;
        QTest::newRow("top of range") << QVariant(2147483647.4) << 2147483647 << 0;
        // The tie lies between -2147483648 and -2147483649, and the even one is still in range, so
        // no error is due. The limit is written with numeric_limits because the literal
        // -2147483648 is not an int in C++, and the int column would reject its type.
        QTest::newRow("bottom of range") << QVariant(-2147483648.5) << std::numeric_limits<int>::min() << 0;
        // The mirror case at the top: the even neighbour of 2147483647.5 is 2147483648, one past
        // the range, so this overflows while 2147483647.4 does not.
        QTest::newRow("rounds out of range") << QVariant(2147483647.5) << 0 << 6;
        QTest::newRow("64-bit beyond range") << QVariant(qlonglong(3000000000LL)) << 0 << 6;
        // Comparisons with NaN are false, so a test of the form "below the minimum or above the
        // maximum" would let it through. This row keeps it an overflow.
        QTest::newRow("NaN") << QVariant(std::nan("")) << 0 << 6;
        QTest::newRow("True") << QVariant(true) << -1 << 0;
        QTest::newRow("Empty") << QVariant() << 0 << 0;
        QTest::newRow("text") << QVariant("abc") << 0 << 13;
        QTest::newRow("Null") << vb::Null() << 0 << 94;
    }
    void clng()
    {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        QFETCH(int, error);
        qint32 got = 0;
        QCOMPARE(errorOf([&] { got = vb::CLng(value); }), error);
        if (!error)
            QCOMPARE(got, expected);
    }

    // The same rounding as CLng with the 16-bit range. 32766.5 goes to the even 32766, 32767.5
    // would go to 32768 and overflows, and -32768.5 goes to the even -32768, which just fits.
    void cint_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("error");
        QTest::newRow("-2.5 to even") << QVariant(-2.5) << -2 << 0;
        QTest::newRow("32766.5 to even") << QVariant(32766.5) << 32766 << 0;
        QTest::newRow("32767.5 overflows") << QVariant(32767.5) << 0 << 6;
        QTest::newRow("-32768.5 to even") << QVariant(-32768.5) << -32768 << 0;
        // A value CLng would take, since it fits in 32 bits, but which lies above 32767. The next
        // row asks the same of a text.
        QTest::newRow("40000") << QVariant(40000) << 0 << 6;
        QTest::newRow("text 40000") << QVariant("40000") << 0 << 6;
        QTest::newRow("text 2001") << QVariant("2001") << 2001 << 0;
    }
    void cint()
    {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        QFETCH(int, error);
        // Held in 16 bits as CInt returns it, then widened for the comparison, because QCOMPARE
        // wants both sides to have the same type.
        qint16 got = 0;
        QCOMPARE(errorOf([&] { got = vb::CInt(value); }), error);
        if (!error)
            QCOMPARE(int(got), expected);
    }

    // Text is accepted as True or False, in English or Spanish, or else as a regional number,
    // where anything but zero is true: "2,5" is true. Other text is error 13, not false, so "si"
    // does not pass for a yes. Null raises 94, whereas Empty is false.
    void cbool_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("error");
        QTest::newRow("True text") << QVariant("True") << true << 0;
        QTest::newRow("false text any case") << QVariant("false") << false << 0;
        QTest::newRow("Verdadero") << QVariant("Verdadero") << true << 0;
        QTest::newRow("Falso") << QVariant("Falso") << false << 0;
        QTest::newRow("zero text") << QVariant("0") << false << 0;
        QTest::newRow("fraction text") << QVariant("2,5") << true << 0;
        QTest::newRow("number -1") << QVariant(-1) << true << 0;
        QTest::newRow("number 0") << QVariant(0) << false << 0;
        QTest::newRow("Empty") << QVariant() << false << 0;
        QTest::newRow("other text") << QVariant("si") << false << 13;
        QTest::newRow("Null") << vb::Null() << false << 94;
    }
    void cbool()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        QFETCH(int, error);
        bool got = false;
        QCOMPARE(errorOf([&] { got = vb::CBool(value); }), error);
        if (!error)
            QCOMPARE(got, expected);
    }

    // A double is written with at most 15 significant digits, trailing zeros dropped and a decimal
    // comma. It goes over to exponent form when the whole part needs more than 15 digits or the
    // number is as small as 0.00001. No grouping dots are added.
    void cstr_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("error");
        QTest::newRow("decimal comma") << QVariant(1.5) << "1,5" << 0;
        QTest::newRow("whole double") << QVariant(1234567.0) << "1234567" << 0;
        // The sum is stored as 0.30000000000000004; cut to 15 digits it is 0.300000000000000, and
        // without its trailing zeros "0,3".
        QTest::newRow("15 significant digits") << QVariant(0.1 + 0.2) << "0,3" << 0;
        QTest::newRow("third") << QVariant(1.0 / 3) << "0,333333333333333" << 0;
        QTest::newRow("negative") << QVariant(-1.25) << "-1,25" << 0;
        QTest::newRow("largest plain") << QVariant(999999999999999.0) << "999999999999999" << 0;
        // 999999999999999 has 15 digits and stays plain; 1E+15 would need 16 and takes the
        // exponent form. The exponent has a sign and at least two digits, as in "1E-05".
        QTest::newRow("exponent from 1E+15") << QVariant(1e15) << "1E+15" << 0;
        QTest::newRow("long exponent form") << QVariant(123456789012345678.0) << "1,23456789012346E+17" << 0;
        QTest::newRow("small plain") << QVariant(0.0001) << "0,0001" << 0;
        QTest::newRow("small exponent") << QVariant(0.00001) << "1E-05" << 0;
        QTest::newRow("negative small exponent") << QVariant(-1.25e-7) << "-1,25E-07" << 0;
        QTest::newRow("three-digit exponent") << QVariant(1e-300) << "1E-300" << 0;
        QTest::newRow("largest double") << QVariant(1.7976931348623157e308) << "1,79769313486232E+308" << 0;
        QTest::newRow("whole part and decimals") << QVariant(1234567.891) << "1234567,891" << 0;
        QTest::newRow("zeros inside") << QVariant(100.05) << "100,05" << 0;
        QTest::newRow("small with leading zeros") << QVariant(-0.000123) << "-0,000123" << 0;
        // A float gets 7 significant digits, not 15. Widened to double, 1.1f is about
        // 1.10000002384, and 15 digits would show that tail. By the same limit 9999999 stays plain
        // and 12345678 becomes "1,234568E+07".
        QTest::newRow("single precision") << QVariant(1.1f) << "1,1" << 0;
        QTest::newRow("single precision whole") << QVariant(9999999.0f) << "9999999" << 0;
        QTest::newRow("single precision from 1E+07") << QVariant(12345678.0f) << "1,234568E+07" << 0;
        QTest::newRow("negative whole") << QVariant(-250.0) << "-250" << 0;
        QTest::newRow("integer") << QVariant(42) << "42" << 0;
        // Written as a subtraction so that the expression stays an int; the literal 2147483648
        // would be a wider type and test another case.
        QTest::newRow("negative integer") << QVariant(-2147483647 - 1) << "-2147483648" << 0;
        QTest::newRow("64-bit integer") << QVariant(Q_INT64_C(-9223372036854775807)) << "-9223372036854775807" << 0;
        QTest::newRow("unsigned 64-bit integer") << QVariant(Q_UINT64_C(18446744073709551615)) << "18446744073709551615" << 0;
        QTest::newRow("True") << QVariant(true) << "True" << 0;
        QTest::newRow("False") << QVariant(false) << "False" << 0;
        QTest::newRow("date") << QVariant(QDate(2021, 1, 31)) << "31/01/2021" << 0;
        // The date of day zero has serial 0 and is shown as a time alone. For other days a time of
        // midnight is left out, so QDate(2021, 1, 31) gives just the date.
        QTest::newRow("zero date alone") << QVariant(QDate(1899, 12, 30)) << "00:00:00" << 0;
        // Years are padded to four digits and not cut when longer: 100 gives "0100" and 12345
        // stays "12345".
        QTest::newRow("date of year 100") << QVariant(QDate(100, 3, 1)) << "01/03/0100" << 0;
        QTest::newRow("date past year 9999") << QVariant(QDate(12345, 12, 9)) << "09/12/12345" << 0;
        QTest::newRow("date and time of year 7") << QVariant(dt(7, 10, 2, 23, 59, 58)) << "02/10/0007 23:59:58" << 0;
        QTest::newRow("date and time") << QVariant(dt(2021, 1, 31, 14, 5, 3)) << "31/01/2021 14:05:03" << 0;
        QTest::newRow("midnight time alone") << QVariant(QTime(0, 0)) << "00:00:00" << 0;
        QTest::newRow("time alone") << QVariant(QTime(9, 5, 3)) << "09:05:03" << 0;
        QTest::newRow("text") << QVariant("abc") << "abc" << 0;
        QTest::newRow("Empty") << QVariant() << "" << 0;
        // Null is an error here, while Format returns an empty text for it. Code that shows values
        // which may be Null cannot swap one for the other.
        QTest::newRow("Null") << vb::Null() << "" << 94;
    }
    void cstr()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QFETCH(int, error);
        QString got;
        QCOMPARE(errorOf([&] { got = vb::CStr(value); }), error);
        if (!error)
            QCOMPARE(got, expected);
    }

    // Round sends exact halves to the even neighbour, judging the double as it is stored. 2.675 is
    // held as 2.67499999..., below the half, and gives 2.67. 0.125 and 0.375 are held exactly, so
    // they are true ties and give 0.12 and 0.38. Format works on 15 decimal digits instead and
    // turns 2.675 into "2,68".
    void round_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.5") << 0.5 << 0 << 0.0;
        QTest::newRow("1.5") << 1.5 << 0 << 2.0;
        QTest::newRow("2.5") << 2.5 << 0 << 2.0;
        QTest::newRow("3.5") << 3.5 << 0 << 4.0;
        QTest::newRow("-2.5") << -2.5 << 0 << -2.0;
        QTest::newRow("2.675 is stored below the half") << 2.675 << 2 << 2.67;
        QTest::newRow("1.005 is stored below the half") << 1.005 << 2 << 1.0;
        QTest::newRow("exact tie 0.125") << 0.125 << 2 << 0.12;
        QTest::newRow("exact tie 0.375") << 0.375 << 2 << 0.38;
        QTest::newRow("plain") << 1234.5678 << 2 << 1234.57;
        // Scaled by 100 this is 1e19, more than a signed 64-bit integer can hold, so the row
        // catches a rounding that goes through such an integer.
        QTest::newRow("large whole") << 1e17 << 2 << 1e17;
    }
    void round()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(double, expected);
        QCOMPARE(vb::Round(value, digits), expected);
    }

    // The sign bit is tested directly because -0.0 == 0.0 is true and a plain comparison would not
    // notice a negative zero. Fix cuts towards zero (-2.7 gives -2), while Int goes down to the
    // next whole number (-3).
    void roundEdges()
    {
        QVERIFY(!std::signbit(vb::Round(-0.4)));  // no negative zero
        QCOMPARE(errorOf([] { vb::Round(1.5, -1); }), 5);
        QCOMPARE(vb::Fix(-2.7), -2.0);
        QCOMPARE(vb::Int(-2.7), -3.0);
        QCOMPARE(vb::Sgn(-0.1), -1);
        QCOMPARE(vb::Sgn(0), 0);
        QCOMPARE(vb::Hex(255), QStringLiteral("FF"));
        // Negative numbers are shown in two's complement, with 16 bits where they fit and 32
        // otherwise. -1 gives "FFFF". -40000 is below -32768, so it becomes 4294967296 - 40000 =
        // 4294927296, which is FFFF63C0.
        QCOMPARE(vb::Hex(-1), QStringLiteral("FFFF"));
        QCOMPARE(vb::Hex(-40000), QStringLiteral("FFFF63C0"));
    }

    // The recognisers must not depend on the C library's locale, which
    // QCoreApplication takes from the environment.
    void independentOfProcessLocale()
    {
        // Copied into a QByteArray because setlocale returns a pointer to its own storage, which
        // the calls below may overwrite.
        const QByteArray previous = setlocale(LC_NUMERIC, nullptr);
        // Tries the locales in turn. A failed setlocale returns null and leaves the locale as it
        // was, so the first installed one stays in force and skipping the test needs no clean-up.
        // Under such a locale C functions like strtod expect a comma and would read "1.5" as 1.
        if (!setlocale(LC_NUMERIC, "de_DE.UTF-8") && !setlocale(LC_NUMERIC, "es_CO.UTF-8")
            && !setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
            QSKIP("no locale with a decimal comma installed");
        const double parsed = vb::CDbl(QStringLiteral("1.234,5"));
        const double rounded = vb::Round(2.675, 2);
        const QString text = vb::CStr(1.5);
        const double val = vb::Val(QStringLiteral("1.5"));
        // The results are collected first and compared only after the locale is put back. QCOMPARE
        // leaves the function when it fails, so comparing earlier could leave the comma locale
        // switched on for the tests that follow.
        setlocale(LC_NUMERIC, previous.constData());
        QCOMPARE(parsed, 1234.5);
        QCOMPARE(rounded, 2.67);
        QCOMPARE(text, QStringLiteral("1,5"));
        QCOMPARE(val, 1.5);
    }
};

// Format works from a pattern written with the invariant signs, comma for grouping and point for
// decimals, and writes the regional ones: "#,##0.00" turns 1234.5 into "1.234,50". These tests
// cover number, text and date patterns, the named formats, the FormatNumber family and the digit
// routines below them.
class TestVbFormat : public QObject {
    Q_OBJECT

private slots:
    // In a number pattern 0 forces a digit and # shows one only if there is something to show.
    // Halves are rounded away from zero on the 15-digit decimal form, unlike Round and CLng, which
    // go to even: 2.5 under "0" gives "3".
    void format_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // amounts
        QTest::newRow("screen amount") << QVariant(1234567) << "###,###,###" << "1.234.567";
        // With # alone a zero has no digit to show, so the result is an empty text. The next row
        // does the same for 0.4, which becomes zero only after rounding.
        QTest::newRow("zero under # is empty") << QVariant(0) << "###,###,###" << "";
        QTest::newRow("rounds to zero under #") << QVariant(0.4) << "###,###,###" << "";
        QTest::newRow("half rounds away from zero") << QVariant(1234567.5) << "##,###,###" << "1.234.568";
        // Placeholders set a minimum and not a width: digits beyond the picture are written too,
        // and grouping goes on to the left.
        QTest::newRow("more digits than placeholders") << QVariant(12345678901.0) << "###,###,###" << "12.345.678.901";
        QTest::newRow("wider picture") << QVariant(-1234567) << "###,###,###,###" << "-1.234.567";
        QTest::newRow("currency sign picture") << QVariant(1234567) << "$###,###,###" << "$1.234.567";
        QTest::newRow("#,#") << QVariant(1234) << "#,#" << "1.234";
        QTest::newRow("plain digits") << QVariant(123456789) << "#########" << "123456789";
        QTest::newRow("two decimals") << QVariant(1234.5) << "#,##0.00" << "1.234,50";
        QTest::newRow("zero with 0 placeholder") << QVariant(0) << "#,##0.00" << "0,00";
        QTest::newRow("negative") << QVariant(-1234.5) << "#,##0.00" << "-1.234,50";
        // The sign is decided after rounding, so an amount that comes out as zero carries no
        // minus.
        QTest::newRow("negative rounding to zero") << QVariant(-0.001) << "#,##0.00" << "0,00";
        // The stored double lies slightly below 2.675, but its 15-digit form is 2.67500000000000,
        // a true half, and it goes up to 2,68. vb::Round gives 2.67 for the same number.
        QTest::newRow("15 digits then half up") << QVariant(2.675) << "0.00" << "2,68";
        QTest::newRow("half up 0") << QVariant(2.5) << "0" << "3";
        QTest::newRow("half up amount") << QVariant(1234.565) << "#,##0.00" << "1.234,57";
        QTest::newRow("00") << QVariant(5) << "00" << "05";
        QTest::newRow("00 wider value") << QVariant(123) << "00" << "123";
        QTest::newRow("0000") << QVariant(7) << "0000" << "0007";
        QTest::newRow("optional decimals") << QVariant(0.123456) << "0.#####" << "0,12346";
        QTest::newRow("trailing zeros dropped") << QVariant(0.5) << "0.#####" << "0,5";
        // The decimal comma belongs to the pattern and stays even when none of the optional
        // decimals is shown, leaving "0,". In the same way "#.##" leaves out the whole part and
        // starts with the comma.
        QTest::newRow("decimal separator kept") << QVariant(0) << "0.#####" << "0,";
        QTest::newRow("no whole digit under #") << QVariant(0.5) << "#.##" << ",5";
        // Sections split by semicolons serve positive, negative and zero values in that order. The
        // negative section gets the number without its sign, so "(0)" gives "(5)" and not "(-5)".
        // If that section is empty, the first one is used and the minus comes back.
        QTest::newRow("negative section") << QVariant(-5) << "0;(0)" << "(5)";
        QTest::newRow("positive of two sections") << QVariant(5) << "0;(0)" << "5";
        QTest::newRow("zero section") << QVariant(0) << "0;(0);\"cero\"" << "cero";
        QTest::newRow("empty negative section uses the first") << QVariant(-5) << "0;;\"cero\"" << "-5";
        QTest::newRow("percent") << QVariant(0.125) << "0.00%" << "12,50%";
        // A comma after the last digit placeholder divides by 1000, while the one between
        // placeholders asks for grouping: 1234567 becomes 1234.567, rounds to 1235 and is written
        // "1.235K".
        QTest::newRow("thousands scaling") << QVariant(1234567) << "#,##0,\"K\"" << "1.235K";
        // The pattern seen by Format is \#0: the backslash makes the # plain text, and only the 0
        // takes a digit.
        QTest::newRow("escaped literal") << QVariant(5) << "\\#0" << "#5";
        // Digits are dealt out to the placeholders from the right, and literals between them stay
        // where they are, so 1234 gives 12-34.
        QTest::newRow("literal inside digits") << QVariant(1234) << "00-00" << "12-34";
        QTest::newRow("exponent") << QVariant(12345.678) << "0.00E+00" << "1,23E+04";
        QTest::newRow("True in a number pattern") << QVariant(true) << "0" << "-1";
        // named number formats
        QTest::newRow("Standard") << QVariant(1234.5) << "Standard" << "1.234,50";
        QTest::newRow("Fixed") << QVariant(1234.5) << "Fixed" << "1234,50";
        QTest::newRow("Currency") << QVariant(1234.5) << "Currency" << "$ 1.234,50";
        QTest::newRow("Currency negative") << QVariant(-1234.5) << "Currency" << "-$ 1.234,50";
        QTest::newRow("currency any case") << QVariant(3) << "currency" << "$ 3,00";
        QTest::newRow("Percent") << QVariant(0.19) << "Percent" << "19,00%";
        QTest::newRow("General Number") << QVariant(1234.5) << "General Number" << "1234,5";
        QTest::newRow("Scientific") << QVariant(12345.678) << "Scientific" << "1,23E+04";
        QTest::newRow("Scientific small") << QVariant(0.00012) << "Scientific" << "1,20E-04";
        // texts
        QTest::newRow("numeric text") << QVariant("1.234,5") << "#,##0.00" << "1.234,50";
        QTest::newRow("numeric text with blanks") << QVariant(" 7 ") << "00" << "07";
        // Text that does not read as a number passes through a number pattern unchanged, while
        // "1.234,5" is converted by the regional rules first and then formatted.
        QTest::newRow("other text unchanged") << QVariant("abc") << "#,##0" << "abc";
        QTest::newRow("upper case") << QVariant("abc") << ">" << "ABC";
        QTest::newRow("lower case") << QVariant("ABÑ") << "<" << "abñ";
        // With @ and & the value is treated as text and its characters fill the places from the
        // right. An @ left without a character writes a blank, an & writes nothing, and a leading
        // ! fills from the left so that the blanks fall at the end.
        QTest::newRow("@ pads on the left") << QVariant("abc") << "@@@@@" << "  abc";
        QTest::newRow("& does not pad") << QVariant("abc") << "&&&&&" << "abc";
        QTest::newRow("! fills from the left") << QVariant("abc") << "!@@@@@" << "abc  ";
        QTest::newRow("@ with literal") << QVariant("12345") << "@@@-@@" << "123-45";
        QTest::newRow("number as text") << QVariant(12) << "@@@@" << "  12";
        // nothing and no pattern
        QTest::newRow("Null") << vb::Null() << "0" << "";
        // Empty gives an empty text even under "0", although CDbl converts it to 0. Null does the
        // same and raises no error.
        QTest::newRow("Empty") << QVariant() << "0" << "";
        QTest::newRow("no pattern number") << QVariant(1.5) << "" << "1,5";
        QTest::newRow("no pattern date") << QVariant(dt(2021, 1, 31, 14, 5, 9)) << "" << "31/01/2021 14:05:09";
    }
    void format()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(vb::Format(value, pattern), expected);
    }

    // In a date pattern m means month unless it stands next to an hour or a second, while n means
    // minutes everywhere. The sample moment is 31/01/2021 14:05:09, where month 01 and minute 05
    // differ, so a wrong reading shows up in the result. Hours run to 24 unless the pattern has an
    // AM/PM mark.
    void formatDate_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // Declared as a QVariant and not a QDateTime, since the value column takes that type and a
        // row checks it strictly.
        const QVariant sunday = dt(2021, 1, 31, 14, 5, 9);  // a Sunday afternoon
        QTest::newRow("dd/mm/yyyy") << sunday << "dd/mm/yyyy" << "31/01/2021";
        QTest::newRow("yyyy/mm/dd") << sunday << "yyyy/mm/dd" << "2021/01/31";
        QTest::newRow("yyyy-mm-dd") << sunday << "yyyy-mm-dd" << "2021-01-31";
        QTest::newRow("dd/mm/yy") << sunday << "dd/mm/yy" << "31/01/21";
        QTest::newRow("dd-mm-yyyy") << sunday << "dd-mm-yyyy" << "31-01-2021";
        QTest::newRow("upper case letters") << sunday << "DD/MM/YYYY" << "31/01/2021";
        QTest::newRow("mm alone is the month") << sunday << "mm" << "01";
        QTest::newRow("yyyy") << sunday << "yyyy" << "2021";
        QTest::newRow("mmmm") << sunday << "mmmm" << "enero";
        QTest::newRow("mmm") << sunday << "mmm" << "ene";
        QTest::newRow("dddd") << sunday << "dddd" << "domingo";
        QTest::newRow("ddd") << sunday << "ddd" << "dom";
        QTest::newRow("w: Sunday is 1") << sunday << "w" << "1";
        QTest::newRow("q") << sunday << "q" << "1";
        // A single y is the day of the year: 31 + 28 + 5 = 64 for 5 March 2021.
        QTest::newRow("y is the day of the year") << QVariant(QDate(2021, 3, 5)) << "d-m-y" << "5-3-64";
        QTest::newRow("quoted words") << sunday << "dd \"de\" mmmm" << "31 de enero";
        QTest::newRow("HH:mm:ss") << sunday << "HH:mm:ss" << "14:05:09";
        QTest::newRow("hh:mm:ss is 24-hour") << sunday << "hh:mm:ss" << "14:05:09";
        QTest::newRow("HH:nn:ss") << sunday << "HH:nn:ss" << "14:05:09";
        QTest::newRow("HH:mm") << sunday << "HH:mm" << "14:05";
        QTest::newRow("period before seconds") << sunday << "HH:mm.ss" << "14:05.09";
        QTest::newRow("HHmmss") << sunday << "HHmmss" << "140509";
        // The mm here follows the year and is the month, although an hour comes later in the
        // pattern: 2021, 01, 31, 14.
        QTest::newRow("yyyymmddhh") << sunday << "yyyymmddhh" << "2021013114";
        // Once the pattern is taken as a date pattern, 0 is no longer a digit placeholder but
        // plain text, which gives the start of the hour.
        QTest::newRow("zeros are literal in a date") << sunday << "HH:00:00" << "14:00:00";
        QTest::newRow("H:m") << sunday << "H:m" << "14:5";
        // Nothing precedes mm here; the ss after it is enough to make it minutes, so looking back
        // for an hour would not suffice.
        QTest::newRow("mm before seconds is minutes") << sunday << "mm:ss" << "05:09";
        QTest::newRow("AM/PM") << sunday << "hh:mm AM/PM" << "02:05 PM";
        QTest::newRow("am/pm small") << sunday << "h:nn am/pm" << "2:05 pm";
        QTest::newRow("A/P") << QVariant(QTime(9, 5)) << "h:nn A/P" << "9:05 A";
        // The 12-hour clock has no hour 0: 0:30 is written as 12:30 AM.
        QTest::newRow("midnight in 12-hour") << QVariant(QTime(0, 30)) << "hh:mm AM/PM" << "12:30 AM";
        QTest::newRow("time value") << QVariant(QTime(9, 5, 3)) << "HH:mm:ss" << "09:05:03";
        QTest::newRow("date value") << QVariant(QDate(2021, 1, 31)) << "dd/mm/yyyy HH:mm" << "31/01/2021 00:00";
        QTest::newRow("Short Date") << sunday << "Short Date" << "31/01/2021";
        QTest::newRow("Long Date") << sunday << "Long Date" << "domingo, 31 de enero de 2021";
        QTest::newRow("Medium Date") << sunday << "Medium Date" << "31-ene-21";
        QTest::newRow("Short Time") << sunday << "Short Time" << "14:05";
        QTest::newRow("Long Time") << sunday << "Long Time" << "14:05:09";
        QTest::newRow("Medium Time") << sunday << "Medium Time" << "02:05 PM";
        QTest::newRow("General Date") << sunday << "General Date" << "31/01/2021 14:05:09";
        QTest::newRow("date text") << QVariant("2021-01-31") << "dd/mm/yyyy" << "31/01/2021";
        QTest::newRow("storage text to SQL form") << QVariant("31/01/2021 14:05:09") << "yyyy/mm/dd" << "2021/01/31";
        // The pattern, not the type of the value, decides how it is read. A number under date
        // letters is taken as a serial, so 36526.5 is noon on 1 January 2000, and in the next row
        // a date under "0.00" is written as its serial.
        QTest::newRow("serial number as date") << QVariant(36526.5) << "dd/mm/yyyy hh:nn" << "01/01/2000 12:00";
        QTest::newRow("date as number") << QVariant(QDate(2000, 1, 1)) << "0.00" << "36526,00";
    }
    void formatDate()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(vb::Format(value, pattern), expected);
    }

    // FormatNumber groups by thousands and rounds halves away from zero like Format. The value -1
    // for the decimals asks for the regional default, two here: 1234567.891 gives "1.234.567,89".
    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two decimals") << 1234.5 << 2 << "1.234,50";
        QTest::newRow("no decimals, half up") << 1234.5 << 0 << "1.235";
        QTest::newRow("2.5") << 2.5 << 0 << "3";
        QTest::newRow("leading zero") << 0.5 << 4 << "0,5000";
        QTest::newRow("zero with four decimals") << 0.0 << 4 << "0,0000";
        QTest::newRow("negative") << -1.0 << 0 << "-1";
        QTest::newRow("negative zero") << -0.001 << 2 << "0,00";
        QTest::newRow("regional default decimals") << 1234567.891 << -1 << "1.234.567,89";
        QTest::newRow("exact tie up") << 0.125 << 2 << "0,13";
        QTest::newRow("millions") << -1234567.0 << 0 << "-1.234.567";
        // Rounding 999.995 carries through all the digits and lengthens the whole part, so the
        // grouping has to be worked out after rounding: 1000.00 becomes "1.000,00".
        QTest::newRow("carry into a new digit") << 999.995 << 2 << "1.000,00";
        QTest::newRow("half of the last place") << 0.005 << 2 << "0,01";
        QTest::newRow("below half of the last place") << 0.0049 << 2 << "0,00";
        QTest::newRow("far below the last place") << 1e-7 << 4 << "0,0000";
        QTest::newRow("fraction rounded to whole") << 1234567.891 << 0 << "1.234.568";
        QTest::newRow("negative fraction") << -0.25 << 4 << "-0,2500";
    }
    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(vb::FormatNumber(value, decimals), expected);
    }

    // The minus goes before the currency sign, and an amount that rounds to zero has none. CDbl
    // must be able to read the texts that FormatCurrency and Format write, so a change to the
    // written form has to be matched in the recogniser.
    void currencyAndPercent()
    {
        QCOMPARE(vb::FormatCurrency(1234.5), QStringLiteral("$ 1.234,50"));
        QCOMPARE(vb::FormatCurrency(-5, 0), QStringLiteral("-$ 5"));
        QCOMPARE(vb::FormatCurrency(-0.001), QStringLiteral("$ 0,00"));
        QCOMPARE(vb::FormatPercent(0.19), QStringLiteral("19,00%"));
        QCOMPARE(vb::FormatPercent(0.19, 0), QStringLiteral("19%"));
        // what the program writes it reads back
        QCOMPARE(vb::CDbl(vb::FormatCurrency(-1234.5)), -1234.5);
        QCOMPARE(vb::CDbl(vb::Format(1234567, QStringLiteral("###,###,###"))), 1234567.0);
        // -1 is the mark for the regional default, so -2 is the first count of decimals that is
        // refused.
        QCOMPARE(errorOf([] { vb::FormatNumber(1, -2); }), 5);
    }

    // The digits of number formats come from a shortcut for the doubles of short decimals
    // and from printf's 15 significant digits otherwise: both ways agree, at every count of
    // decimals, on halves, carries, the largest and smallest amounts and doubles that are
    // a hair off a short decimal.
    void digitsShortcutAgreesWithPrintf()
    {
        // Hand-picked edge cases: ties and carries, numbers around 1e15, where 15 digits run out,
        // the smallest and largest doubles, and direct neighbours of ties made with nextafter. A
        // neighbour differs from its tie by one last bit, which 15 digits do not show but an exact
        // comparison does.
        QList<double> valores{0.5, 1, 2.5, 2.675, 1.005, 0.125, 0.045, 0.015, 1234.5, 1234.565, 999.995, 9.995,
                              0.1, 0.3, 0.1 + 0.2, 1.0 / 3, 7.0 / 9, 12.35, 1e-5, 1e-7, 5e-6, 4.9999999e-6,
                              0.0049, 1e-15, 1.5e-15, 5e-324, 999999999999999, 99999999999999.9, 1e15, 1e15 + 2,
                              4503599627370497.0, 123456789012.345, 123.45678901234567, 0.9999999999999999,
                              0.99999999999999994, 1234567.125, 1e300, std::numeric_limits<double>::max(),
                              std::nextafter(2.5, 3.0), std::nextafter(2.5, 0.0), std::nextafter(0.125, 1.0),
                              std::nextafter(12.35, 0.0), std::nextafter(1e15, 0.0)};
        // Short decimals and plain doubles of every size, from a fixed seed.
        QRandomGenerator azar(20261213);
        for (int i = 0; i < 3000; ++i) {
            // bounded(8) gives 0 to 7 decimals. A whole number below 10 to the 12 is divided by
            // that power of ten, for example 1234565 / 1000 = 1234.565. Stored next to it are the
            // closest double below, which is no longer that short decimal, and an unrelated double
            // scaled by a power from -8 to 15.
            const int decimales = azar.bounded(8);
            const double corto = double(azar.bounded(Q_INT64_C(1), Q_INT64_C(1000000000000))) / std::pow(10.0, decimales);
            valores << corto << std::nextafter(corto, 0.0) << azar.generateDouble() * std::pow(10.0, azar.bounded(-8, 16));
        }
        // Counts the pairs of value and decimals that the shortcut accepts, for the check after
        // the loop.
        int atajos = 0;
        for (double v : valores)
            for (int decimales = 0; decimales <= 17; ++decimales) {
                qint64 escalado = 0;
                // Called here just to learn whether the shortcut applies; the scaled result is not
                // used. The comparison below goes through scaledDigits, which picks the way
                // itself, and holds it against the printf way for the same input.
                if (vb::detail::shortDecimal(v, decimales, escalado)) ++atajos;
                QCOMPARE(vb::detail::scaledDigits(v, decimales), vb::detail::scaledDigitsPrintf(v, decimales));
            }
        // More than 162000 pairs go through the loop. If shortDecimal refused them all,
        // scaledDigits would fall back on printf and the loop would compare printf with itself,
        // passing without testing anything.
        QVERIFY(atajos > 10000);  // the shortcut was taken, not only the printf way

        // Signs and zeros around the shortcut, as the card and the money columns show them.
        QCOMPARE(vb::Format(-0.0, QStringLiteral("Currency")), QStringLiteral("$ 0,00"));
        // Negative zero and negatives that round to zero are written without a sign. The pairs
        // -0.004 and -0.005, and -0.000004 and -0.000005, stand on both sides of that border: the
        // second of each rounds up to one unit of the last place and keeps its minus.
        QCOMPARE(vb::Format(-0.0, QStringLiteral("0.00000")), QStringLiteral("0,00000"));
        QCOMPARE(vb::Format(-0.004, QStringLiteral("Currency")), QStringLiteral("$ 0,00"));
        QCOMPARE(vb::Format(-0.005, QStringLiteral("Currency")), QStringLiteral("-$ 0,01"));
        QCOMPARE(vb::Format(-1234567.125, QStringLiteral("Currency")), QStringLiteral("-$ 1.234.567,13"));
        // Under a number pattern the digits are written out in full, even for an amount that CStr
        // would show as "1E+15".
        QCOMPARE(vb::Format(1e15, QStringLiteral("Currency")), QStringLiteral("$ 1.000.000.000.000.000,00"));
        QCOMPARE(vb::Format(-0.000004, QStringLiteral("0.00000")), QStringLiteral("0,00000"));
        QCOMPARE(vb::Format(-0.000005, QStringLiteral("0.00000")), QStringLiteral("-0,00001"));
        // Cut to 15 significant digits, this double just under 1 is already 1.00000000000000, so
        // the carry reaches the whole part.
        QCOMPARE(vb::Format(0.99999999999999994, QStringLiteral("0.00")), QStringLiteral("1,00"));
        QCOMPARE(vb::Format(-20000, QStringLiteral("0.00")), QStringLiteral("-20000,00"));
    }
};

// Positions in these functions start at 1, and 0 means "not found". Lengths count QString
// characters and not UTF-8 bytes, so "peña" has four. Out-of-range arguments raise error 5, the VB
// number for an invalid argument.
class TestVbStrings : public QObject {
    Q_OBJECT

private slots:
    void mid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("error");
        QTest::newRow("middle") << "abcdef" << 2 << 3 << "bcd" << 0;
        // A length of -1 stands for "up to the end"; other negative lengths are an error, as the
        // row with -2 shows.
        QTest::newRow("rest") << "abcdef" << 2 << -1 << "bcdef" << 0;
        // A start beyond the text gives an empty result without an error, and a length that is too
        // long is cut at the end of the text. Only a start below 1 or a bad length raises 5.
        QTest::newRow("past the end") << "abc" << 5 << 2 << "" << 0;
        QTest::newRow("longer than the text") << "abc" << 2 << 10 << "bc" << 0;
        QTest::newRow("accented") << "peña" << 3 << 1 << "ñ" << 0;
        QTest::newRow("start 0") << "abc" << 0 << 1 << "" << 5;
        QTest::newRow("negative length") << "abc" << 1 << -2 << "" << 5;
    }
    void mid()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QFETCH(int, error);
        QString got;
        QCOMPARE(errorOf([&] { got = vb::Mid(text, start, length); }), error);
        if (!error)
            QCOMPARE(got, expected);
    }

    void leftRight()
    {
        QCOMPARE(vb::Left(QStringLiteral("abc"), 2), QStringLiteral("ab"));
        QCOMPARE(vb::Left(QStringLiteral("abc"), 5), QStringLiteral("abc"));
        QCOMPARE(vb::Right(QStringLiteral("abc"), 2), QStringLiteral("bc"));
        QCOMPARE(vb::Right(QStringLiteral("abc"), 0), QString());
        QCOMPARE(errorOf([] { vb::Left(QStringLiteral("abc"), -1); }), 5);
        QCOMPARE(errorOf([] { vb::Right(QStringLiteral("abc"), -1); }), 5);
        QCOMPARE(vb::Len(QStringLiteral("peña")), 4);
    }

    // The result counts from the beginning of the text and not from the start position: searching
    // "abcabc" for "c" from 4 gives 6, not 3.
    void inStr_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("textCompare");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("error");
        QTest::newRow("first") << 1 << "abcabc" << "c" << false << 3 << 0;
        QTest::newRow("from a later start") << 4 << "abcabc" << "c" << false << 6 << 0;
        QTest::newRow("absent") << 1 << "abc" << "x" << false << 0 << 0;
        QTest::newRow("start beyond the length") << 7 << "abcabc" << "c" << false << 0 << 0;
        // An empty search text is found at the start position itself. The row below has the text
        // empty as well, and there the answer is 0, so the empty text has to be checked before the
        // empty search.
        QTest::newRow("empty what gives start") << 3 << "abc" << "" << false << 3 << 0;
        QTest::newRow("empty text") << 1 << "" << "" << false << 0 << 0;
        QTest::newRow("binary compare") << 1 << "ABC" << "b" << false << 0 << 0;
        QTest::newRow("text compare") << 1 << "ABC" << "b" << true << 2 << 0;
        QTest::newRow("text compare accents") << 1 << "PEÑA" << "ña" << true << 3 << 0;
        QTest::newRow("start 0") << 0 << "abc" << "a" << false << 0 << 5;
    }
    void inStr()
    {
        QFETCH(int, start);
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(bool, textCompare);
        QFETCH(int, expected);
        QFETCH(int, error);
        // Starts at -1 so that an untouched result cannot be mistaken for the 0 of "not found".
        int got = -1;
        QCOMPARE(errorOf([&] { got = vb::InStr(start, text, what, textCompare); }), error);
        if (!error)
            QCOMPARE(got, expected);
    }

    void otherSearches()
    {
        QCOMPARE(vb::InStr(QStringLiteral("abc"), QStringLiteral("bc")), 2);
        // InStrRev looks from the end but still gives the position counted from the left: the last
        // "bc" of "abcabc" starts at 5.
        QCOMPARE(vb::InStrRev(QStringLiteral("abcabc"), QStringLiteral("bc")), 5);
        QCOMPARE(vb::InStrRev(QStringLiteral("abc"), QStringLiteral("x")), 0);
        QCOMPARE(vb::Replace(QStringLiteral("aXbXc"), QStringLiteral("X"), QStringLiteral("-")),
                 QStringLiteral("a-b-c"));
        // Replace tells upper from lower case, so only the small x is changed. With an empty
        // search text, in the next check, the text comes back as it was.
        QCOMPARE(vb::Replace(QStringLiteral("aXbx"), QStringLiteral("x"), QStringLiteral("-")),
                 QStringLiteral("aXb-"));
        QCOMPARE(vb::Replace(QStringLiteral("abc"), QString(), QStringLiteral("-")),
                 QStringLiteral("abc"));
    }

    // Only blanks are removed. QString::trimmed also strips tabs and line breaks, so it cannot
    // stand in for vb::Trim: the second check would lose its tabs.
    void trimming()
    {
        QCOMPARE(vb::Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
        QCOMPARE(vb::Trim(QStringLiteral(" \ta\t ")), QStringLiteral("\ta\t"));  // blanks only
        QCOMPARE(vb::LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
        QCOMPARE(vb::RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
        QCOMPARE(vb::UCase(QStringLiteral("peña")), QStringLiteral("PEÑA"));
        QCOMPARE(vb::LCase(QStringLiteral("PEÑA")), QStringLiteral("peña"));
    }

    void splitJoin()
    {
        // An empty text splits into no elements at all, whereas QString::split would return one
        // empty string. Callers that take the first element must check the list first.
        QCOMPARE(vb::Split(QString(), QStringLiteral(",")), QStringList());
        // Empty pieces between separators are kept. The list is in parentheses because the
        // preprocessor does not see braces as grouping and would take its commas as separating
        // macro arguments.
        QCOMPARE(vb::Split(QStringLiteral("a,,b"), QStringLiteral(",")),
                 (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
        QCOMPARE(vb::Split(QStringLiteral("a b")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        // The separator is plain text of any length; the asterisks have no pattern meaning. In the
        // next check an empty separator leaves the text whole, as a single element.
        QCOMPARE(vb::Split(QStringLiteral("08**17"), QStringLiteral("**")),
                 (QStringList{QStringLiteral("08"), QStringLiteral("17")}));
        QCOMPARE(vb::Split(QStringLiteral("abc"), QString()), QStringList{QStringLiteral("abc")});
        QCOMPARE(vb::Join({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("-")),
                 QStringLiteral("a-b"));
    }

    void characters()
    {
        QCOMPARE(vb::Asc(QStringLiteral("A")), 65);
        // 241 is the code of ñ in Latin-1 and also its Unicode value; its two UTF-8 bytes play no
        // part.
        QCOMPARE(vb::Asc(QStringLiteral("ñ")), 241);
        QCOMPARE(errorOf([] { vb::Asc(QString()); }), 5);
        QCOMPARE(vb::Chr(65), QStringLiteral("A"));
        QCOMPARE(vb::Chr(27).at(0).unicode(), 27);
        QCOMPARE(errorOf([] { vb::Chr(-1); }), 5);
        QCOMPARE(vb::Space(3), QStringLiteral("   "));
        QCOMPARE(errorOf([] { vb::Space(-1); }), 5);
        QCOMPARE(vb::String(3, u'='), QStringLiteral("==="));
        QCOMPARE(errorOf([] { vb::String(-1, u'='); }), 5);
        QCOMPARE(vb::StrReverse(QStringLiteral("abc")), QStringLiteral("cba"));
    }

    // The pattern must cover the whole text: # stands for one digit, ? for one character, * for
    // any run including none, and brackets for one character out of a list or range, negated by a
    // leading !. Upper and lower case differ.
    void like_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("prefix") << "ESPERA 3" << "ESPERA*" << true;
        QTest::newRow("case-sensitive") << "espera 3" << "ESPERA*" << false;
        QTest::newRow("digit") << "a1c" << "a#c" << true;
        QTest::newRow("digit rejects a letter") << "abc" << "a#c" << false;
        QTest::newRow("any character") << "abc" << "a?c" << true;
        QTest::newRow("? needs a character") << "ac" << "a?c" << false;
        QTest::newRow("range") << "b" << "[a-c]" << true;
        QTest::newRow("negated range") << "d" << "[!a-c]" << true;
        QTest::newRow("negated range rejects") << "b" << "[!a-c]" << false;
        QTest::newRow("list") << "x" << "[xyz]" << true;
        QTest::newRow("star in the middle") << "abcde" << "a*e" << true;
        QTest::newRow("star needs the end") << "abcdef" << "a*e" << false;
        // A first match of * with "a" leaves X and b for "X?", but "Xc" remains over. The matcher
        // has to go back and let * take "aXb", after which X and c end the text.
        QTest::newRow("star backtracks") << "aXbXc" << "*X?" << true;
        QTest::newRow("star matches nothing") << "" << "*" << true;
        // Inside brackets the special characters lose their meaning, which is how a pattern asks
        // for a real asterisk.
        QTest::newRow("brackets quote specials") << "a*b" << "a[*]b" << true;
        // Empty brackets stand for no character at all, so "[]x" is the same as "x"; they are not
        // an unclosed list.
        QTest::newRow("empty brackets match nothing") << "x" << "[]x" << true;
        QTest::newRow("whole text") << "abc" << "ab" << false;
    }
    void like()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(vb::Like(text, pattern), matches);
    }

    // An unclosed bracket and a range that runs backwards raise error 93, the VB number for an
    // invalid pattern, instead of merely not matching.
    void likeInvalidPattern()
    {
        QCOMPARE(errorOf([] { vb::Like(QStringLiteral("a"), QStringLiteral("[a")); }), 93);
        QCOMPARE(errorOf([] { vb::Like(QStringLiteral("a"), QStringLiteral("[z-a]")); }), 93);
    }

    // A timer of 0 ms fires when the event loop next runs, so the flag can only be set if DoEvents
    // really processes events before it returns.
    void doEventsRunsPendingWork()
    {
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        vb::DoEvents();
        QVERIFY(ran);
    }
};

// Dates are taken as QDate, QTime or QDateTime values, as text, or as a serial number of days
// since 30/12/1899. A time without a date falls on that zero day. Intervals in DateAdd, DateDiff
// and DatePart are the VB letters, where m is months and n is minutes.
class TestVbDates : public QObject {
    Q_OBJECT

private slots:
    // The place of the four-digit year tells the order: at the front it is year, month, day; at
    // the end, day, month, year. Both separators must be the same and the day must exist in that
    // month. Plain numbers are refused, although CDate accepts a number as a serial.
    void dateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");  // invalid: not a date
        const QDate zero(1899, 12, 30);
        QTest::newRow("dd/mm/yyyy") << "31/01/2021" << dt(2021, 1, 31);
        QTest::newRow("d/m/yyyy") << "1/2/2021" << dt(2021, 2, 1);
        QTest::newRow("yyyy/mm/dd") << "2021/01/31" << dt(2021, 1, 31);
        QTest::newRow("yyyy-mm-dd") << "2021-01-31" << dt(2021, 1, 31);
        QTest::newRow("dd-mm-yyyy") << "31-01-2021" << dt(2021, 1, 31);
        // Two-digit years are spread over two centuries: 21 is 2021 and 45 is 1945. The dateSerial
        // table expects the same two results, so both ways in must share one rule.
        QTest::newRow("two-digit year 21") << "31/01/21" << dt(2021, 1, 31);
        QTest::newRow("two-digit year 45") << "31/01/45" << dt(1945, 1, 31);
        QTest::newRow("blanks around") << "  31/01/2021 " << dt(2021, 1, 31);
        QTest::newRow("storage date-time") << "2021-01-31 14:05:09" << dt(2021, 1, 31, 14, 5, 9);
        QTest::newRow("ISO T") << "2021-01-31T14:05:09" << dt(2021, 1, 31, 14, 5, 9);
        // Fractions of a second are dropped, so the result has whole seconds.
        QTest::newRow("ISO with milliseconds") << "2021-01-31T14:05:09.250" << dt(2021, 1, 31, 14, 5, 9);
        QTest::newRow("date and HH:mm") << "31/01/2021 14:05" << dt(2021, 1, 31, 14, 5);
        QTest::newRow("p. m.") << "31/01/2021 2:05 p. m." << dt(2021, 1, 31, 14, 5);
        // 12 am is hour 0 and 12 PM stays 12, so the afternoon rule of adding 12 hours must leave
        // out 12 itself.
        QTest::newRow("am midnight") << "12:00 am" << QDateTime(zero, QTime(0, 0));
        QTest::newRow("PM") << "12:30 PM" << QDateTime(zero, QTime(12, 30));
        QTest::newRow("time alone") << "14:05" << QDateTime(zero, QTime(14, 5));
        QTest::newRow("time with seconds") << "9:05:03" << QDateTime(zero, QTime(9, 5, 3));
        QTest::newRow("medium date") << "31-ene-21" << dt(2021, 1, 31);
        QTest::newRow("long date") << "domingo, 31 de enero de 2021" << dt(2021, 1, 31);
        QTest::newRow("abbreviated month") << "5 sept 2021" << dt(2021, 9, 5);
        QTest::newRow("leap day") << "29/02/2020" << dt(2020, 2, 29);
        QTest::newRow("31 February") << "31/02/2020" << QDateTime();
        QTest::newRow("29 February, common year") << "29/02/2021" << QDateTime();
        QTest::newRow("month 13") << "2021/13/01" << QDateTime();
        QTest::newRow("mixed separators") << "2021/01-31" << QDateTime();
        QTest::newRow("hour 25") << "25:00" << QDateTime();
        QTest::newRow("minute 60") << "12:60" << QDateTime();
        QTest::newRow("13 pm") << "13:00 pm" << QDateTime();
        QTest::newRow("hour without minutes") << "31/01/2021 14" << QDateTime();
        QTest::newRow("a number") << "12" << QDateTime();
        QTest::newRow("a grouped number") << "1.234" << QDateTime();
        QTest::newRow("unknown month") << "5 foo 2021" << QDateTime();
        QTest::newRow("letters") << "abc" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void dateText()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // IsDate and CDate are checked against the same row: text that IsDate accepts must
        // convert, and text it refuses must raise 13. Code that asks IsDate before converting
        // depends on this agreement.
        QCOMPARE(vb::IsDate(text), expected.isValid());
        if (expected.isValid())
            QCOMPARE(vb::CDate(text), expected);
        else
            QCOMPARE(errorOf([&] { vb::CDate(text); }), 13);
    }

    // Covers values that are not text. IsDate refuses the number 5, yet CDate converts numbers as
    // serials, so IsDate is the stricter of the two. The loop over four dates goes to a serial and
    // back: one second is 1/86400 of a day, which a double cannot hold exactly, so CDate must
    // round to the second, as cutting off could lose one.
    void dateValues()
    {
        QVERIFY(vb::IsDate(QDate(2021, 1, 31)));
        QVERIFY(vb::IsDate(QTime(9, 0)));
        QVERIFY(vb::IsDate(dt(2021, 1, 31)));
        QVERIFY(!vb::IsDate(5));
        QVERIFY(!vb::IsDate(vb::Null()));
        QVERIFY(!vb::IsDate(QVariant()));
        QVERIFY(!vb::IsDate(QDate()));  // an invalid date holds no value
        QCOMPARE(vb::CDate(QDate(2021, 1, 31)), dt(2021, 1, 31));
        QCOMPARE(vb::CDate(QTime(9, 5)), QDateTime(QDate(1899, 12, 30), QTime(9, 5)));
        QCOMPARE(vb::CDate(36526.5), dt(2000, 1, 1, 12));
        // The reverse of the CDbl row: the whole part -1 is 29/12/1899, and the fraction 0.25
        // counts forwards to 6:00.
        QCOMPARE(vb::CDate(-1.25), dt(1899, 12, 29, 6));
        QCOMPARE(vb::CDate(QVariant()), dt(1899, 12, 30));
        QCOMPARE(errorOf([] { vb::CDate(vb::Null()); }), 94);
        QCOMPARE(errorOf([] { vb::CDate(1e10); }), 6);
        // a Date survives its serial form
        for (const QDateTime& d : {dt(2021, 1, 31, 14, 5, 9), dt(1899, 12, 29, 23, 59, 59),
                                   dt(1950, 6, 15, 0, 0, 1), dt(9999, 12, 31, 23, 59, 59)})
            QCOMPARE(vb::CDate(vb::CDbl(d)), d);
        QCOMPARE(vb::DateValue(QStringLiteral("31/01/2021 14:05")), QDate(2021, 1, 31));
        QCOMPARE(vb::TimeValue(QStringLiteral("31/01/2021 14:05")), QTime(14, 5));
    }

    // The part functions take date text directly and raise 94 for Null. Now and Time come without
    // milliseconds, in keeping with the whole seconds that the other conversions give.
    void parts()
    {
        const QString text = QStringLiteral("31/01/2021 14:05:09");
        QCOMPARE(vb::Year(text), 2021);
        QCOMPARE(vb::Month(text), 1);
        QCOMPARE(vb::Day(text), 31);
        QCOMPARE(vb::Hour(text), 14);
        QCOMPARE(vb::Minute(text), 5);
        QCOMPARE(vb::Second(text), 9);
        QCOMPARE(errorOf([] { vb::Hour(vb::Null()); }), 94);
        QCOMPARE(vb::Now().time().msec(), 0);
        QCOMPARE(vb::Time().msec(), 0);
        QCOMPARE(vb::Date(), QDate::currentDate());
    }

    // Months, quarters and years keep the day where they can and otherwise take the last day of
    // the target month: 31/01/2021 plus one month is 28/02/2021. Days, weeks and times are plain
    // additions that may run over midnight, a month or a year.
    void dateAdd_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<double>("number");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QDateTime>("expected");
        QTest::addColumn<int>("error");
        QTest::newRow("month to a shorter month") << "m" << 1.0 << QVariant(dt(2021, 1, 31)) << dt(2021, 2, 28) << 0;
        QTest::newRow("month into a leap February") << "m" << 1.0 << QVariant(dt(2020, 1, 31)) << dt(2020, 2, 29) << 0;
        QTest::newRow("month back") << "m" << -1.0 << QVariant(dt(2021, 3, 31, 8)) << dt(2021, 2, 28, 8) << 0;
        QTest::newRow("year from a leap day") << "yyyy" << 1.0 << QVariant(dt(2020, 2, 29)) << dt(2021, 2, 28) << 0;
        // A quarter is three months: 30/11/2021 leads to February 2022, which has no day 30, so
        // the 28th is taken.
        QTest::newRow("quarter") << "q" << 1.0 << QVariant(dt(2021, 11, 30)) << dt(2022, 2, 28) << 0;
        QTest::newRow("day over the year end") << "d" << 1.0 << QVariant(dt(2021, 12, 31, 23)) << dt(2022, 1, 1, 23) << 0;
        QTest::newRow("day back") << "d" << -1.0 << QVariant(dt(2021, 3, 1)) << dt(2021, 2, 28) << 0;
        // Here y and w mean single days, just like d; a whole week is ww.
        QTest::newRow("y is days") << "y" << 2.0 << QVariant(dt(2021, 1, 31)) << dt(2021, 2, 2) << 0;
        QTest::newRow("w is days") << "w" << 2.0 << QVariant(dt(2021, 1, 31)) << dt(2021, 2, 2) << 0;
        QTest::newRow("week") << "ww" << 1.0 << QVariant(dt(2021, 1, 31)) << dt(2021, 2, 7) << 0;
        QTest::newRow("hours over midnight") << "h" << 25.0 << QVariant(dt(2021, 1, 31, 14)) << dt(2021, 2, 1, 15) << 0;
        QTest::newRow("minutes back over the year") << "n" << -90.0 << QVariant(dt(2021, 1, 1, 0, 30)) << dt(2020, 12, 31, 23) << 0;
        QTest::newRow("seconds") << "s" << 59.0 << QVariant(dt(2021, 1, 1, 0, 0, 1)) << dt(2021, 1, 1, 0, 1) << 0;
        QTest::newRow("upper-case interval") << "D" << 1.0 << QVariant(dt(2021, 1, 1)) << dt(2021, 1, 2) << 0;
        QTest::newRow("date text") << "d" << 1.0 << QVariant("31/01/2021") << dt(2021, 2, 1) << 0;
        // The number is rounded to a whole count, halves to even, before it is added: 0.5 becomes
        // 0 and leaves the date alone, while 1.5 in the next row becomes 2 and gives 3 January.
        QTest::newRow("half a day rounds to even") << "d" << 0.5 << QVariant(dt(2021, 1, 1)) << dt(2021, 1, 1) << 0;
        QTest::newRow("one and a half days") << "d" << 1.5 << QVariant(dt(2021, 1, 1)) << dt(2021, 1, 3) << 0;
        QTest::newRow("unknown interval") << "x" << 1.0 << QVariant(dt(2021, 1, 1)) << QDateTime() << 5;
        // A result beyond year 9999 raises 5, whereas CDate raises 6 for a number that is too
        // large.
        QTest::newRow("beyond year 9999") << "yyyy" << 9000.0 << QVariant(dt(2021, 1, 1)) << QDateTime() << 5;
        QTest::newRow("Null") << "d" << 1.0 << vb::Null() << QDateTime() << 94;
        QTest::newRow("not a date") << "d" << 1.0 << QVariant("abc") << QDateTime() << 13;
    }
    void dateAdd()
    {
        QFETCH(QString, interval);
        QFETCH(double, number);
        QFETCH(QVariant, date);
        QFETCH(QDateTime, expected);
        QFETCH(int, error);
        QDateTime got;
        QCOMPARE(errorOf([&] { got = vb::DateAdd(interval, number, date); }), error);
        if (!error)
            QCOMPARE(got, expected);
    }

    // DateDiff counts the borders crossed and not the time elapsed: from 23:00 to 1:00 the next
    // day is one day, and from 31 December to 1 January one year. The result is negative when the
    // second date is earlier. The results are written as qint64(...) to match the column type.
    void dateDiff_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("d counts midnights") << "d" << dt(2021, 1, 31, 23) << dt(2021, 2, 1, 1) << 1 << qint64(1);
        QTest::newRow("d backwards") << "d" << dt(2021, 2, 1) << dt(2021, 1, 31) << 1 << qint64(-1);
        QTest::newRow("d over a leap day") << "d" << dt(2020, 2, 28) << dt(2020, 3, 1) << 1 << qint64(2);
        QTest::newRow("y is days") << "y" << dt(2021, 1, 1) << dt(2021, 12, 31) << 1 << qint64(364);
        QTest::newRow("m counts month changes") << "m" << dt(2021, 1, 31) << dt(2021, 2, 1) << 1 << qint64(1);
        QTest::newRow("m within a month") << "m" << dt(2021, 1, 1) << dt(2021, 1, 31) << 1 << qint64(0);
        // The count comes from years and months alone: (2021 - 2020) * 12 + (2 - 11) = 3.
        QTest::newRow("m over years") << "m" << dt(2020, 11, 15) << dt(2021, 2, 1) << 1 << qint64(3);
        QTest::newRow("yyyy counts year changes") << "yyyy" << dt(2021, 12, 31) << dt(2022, 1, 1) << 1 << qint64(1);
        QTest::newRow("q") << "q" << dt(2021, 3, 31) << dt(2021, 4, 1) << 1 << qint64(1);
        // ww counts how often the first day of the week is reached. 30/01/2021 is a Saturday, so
        // going to Sunday gives 1 when weeks start on Sunday and 0 when they start on Monday, as
        // the next row shows.
        QTest::newRow("ww Saturday to Sunday, Sunday first") << "ww" << dt(2021, 1, 30) << dt(2021, 1, 31) << 1 << qint64(1);
        QTest::newRow("ww Saturday to Sunday, Monday first") << "ww" << dt(2021, 1, 30) << dt(2021, 1, 31) << 2 << qint64(0);
        QTest::newRow("ww Sunday to Monday, Monday first") << "ww" << dt(2021, 1, 31) << dt(2021, 2, 1) << 2 << qint64(1);
        QTest::newRow("ww Sunday to Saturday") << "ww" << dt(2021, 1, 31) << dt(2021, 2, 6) << 1 << qint64(0);
        QTest::newRow("ww Sunday to Sunday") << "ww" << dt(2021, 1, 31) << dt(2021, 2, 7) << 1 << qint64(1);
        QTest::newRow("ww system first day is Sunday") << "ww" << dt(2021, 1, 30) << dt(2021, 1, 31) << 0 << qint64(1);
        // Going back from Sunday 7 February to Saturday 30 January crosses the starts of two
        // weeks, 7 February and 31 January, hence -2, although only 8 days lie between.
        QTest::newRow("ww backwards") << "ww" << dt(2021, 2, 7) << dt(2021, 1, 30) << 1 << qint64(-2);
        // Unlike ww, w counts full spans of seven days: 13 days give 1 and 14 give 2, whatever the
        // first day of the week.
        QTest::newRow("w whole weeks") << "w" << dt(2021, 1, 31) << dt(2021, 2, 13) << 1 << qint64(1);
        QTest::newRow("w two weeks") << "w" << dt(2021, 1, 31) << dt(2021, 2, 14) << 1 << qint64(2);
        QTest::newRow("h counts hour marks") << "h" << dt(2021, 1, 1, 10, 59) << dt(2021, 1, 1, 11, 1) << 1 << qint64(1);
        QTest::newRow("n counts minute marks") << "n" << dt(2021, 1, 1, 10, 59, 59) << dt(2021, 1, 1, 11) << 1 << qint64(1);
        QTest::newRow("s") << "s" << dt(2021, 1, 1, 23, 59, 59) << dt(2021, 1, 2) << 1 << qint64(1);
        QTest::newRow("h backwards over midnight") << "h" << dt(2021, 1, 2, 0, 30) << dt(2021, 1, 1, 23, 59) << 1 << qint64(-1);
    }
    void dateDiff()
    {
        QFETCH(QString, interval);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(int, firstDay);
        QFETCH(qint64, expected);
        // The table keeps the first day as an int, where 0 is the system setting, 1 Sunday and 2
        // Monday; the cast turns it into the type DateDiff takes.
        QCOMPARE(vb::DateDiff(interval, from, to, vb::FirstDay(firstDay)), expected);
    }

    // An unknown interval raises 5 and a Null date 94. Two texts may have different layouts, since
    // each is converted on its own: 31 January to 2 February is 2 days.
    void dateDiffErrors()
    {
        QCOMPARE(errorOf([] { vb::DateDiff(QStringLiteral("zz"), dt(2021, 1, 1), dt(2021, 1, 2)); }), 5);
        QCOMPARE(errorOf([] { vb::DateDiff(QStringLiteral("d"), vb::Null(), dt(2021, 1, 2)); }), 94);
        QCOMPARE(vb::DateDiff(QStringLiteral("d"), QStringLiteral("31/01/2021"),
                              QStringLiteral("2021/02/02")), qint64(2));
    }

    // Weekday numbers run from 1 to 7 counting from the chosen first day, Sunday by default, so
    // the same Sunday is 1 or, with Monday first, 7. A first day outside the valid values raises
    // 5.
    void weekdayAndParts()
    {
        const QDateTime sunday = dt(2021, 1, 31, 14, 5, 9);
        const QDateTime monday = dt(2021, 2, 1);
        QCOMPARE(vb::Weekday(sunday), 1);
        QCOMPARE(vb::Weekday(monday), 2);
        QCOMPARE(vb::Weekday(monday, vb::vbMonday), 1);
        QCOMPARE(vb::Weekday(sunday, vb::vbMonday), 7);
        QCOMPARE(vb::Weekday(dt(2021, 2, 6)), 7);  // Saturday
        QCOMPARE(vb::DatePart(QStringLiteral("w"), sunday, vb::vbMonday), 7);
        // Week 1 is the one containing 1 January, however short. In 2021 that is a Friday, so
        // Sunday the 3rd already opens week 2; with weeks starting on Monday it still belongs to
        // week 1.
        QCOMPARE(vb::DatePart(QStringLiteral("ww"), dt(2021, 1, 1)), 1);
        QCOMPARE(vb::DatePart(QStringLiteral("ww"), dt(2021, 1, 3)), 2);  // first Sunday
        QCOMPARE(vb::DatePart(QStringLiteral("ww"), dt(2021, 1, 3), vb::vbMonday), 1);
        QCOMPARE(vb::DatePart(QStringLiteral("y"), dt(2021, 2, 1)), 32);
        QCOMPARE(vb::DatePart(QStringLiteral("q"), dt(2021, 8, 1)), 3);
        QCOMPARE(vb::DatePart(QStringLiteral("yyyy"), sunday), 2021);
        QCOMPARE(vb::DatePart(QStringLiteral("n"), sunday), 5);
        QCOMPARE(errorOf([&] { vb::DatePart(QStringLiteral("x"), sunday); }), 5);
        QCOMPARE(errorOf([&] { vb::Weekday(sunday, vb::FirstDay(9)); }), 5);
    }

    // Months and days outside their range are carried over instead of refused. Day 0 is the day
    // before the 1st, so (2021, 3, 0) gives the last day of February, and -1 is one day earlier
    // still: (2021, 1, -1) is 30/12/2020. Month 0 is December of the year before.
    void dateSerial_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("month 13") << 2021 << 13 << 1 << QDate(2022, 1, 1);
        QTest::newRow("day 0 is the last of the month before") << 2021 << 3 << 0 << QDate(2021, 2, 28);
        QTest::newRow("day 0 in a leap year") << 2020 << 3 << 0 << QDate(2020, 2, 29);
        QTest::newRow("day 32") << 2021 << 1 << 32 << QDate(2021, 2, 1);
        QTest::newRow("month 0") << 2021 << 0 << 1 << QDate(2020, 12, 1);
        QTest::newRow("month -1") << 2021 << -1 << 1 << QDate(2020, 11, 1);
        QTest::newRow("negative day") << 2021 << 1 << -1 << QDate(2020, 12, 30);
        QTest::newRow("two-digit year 21") << 21 << 1 << 1 << QDate(2021, 1, 1);
        QTest::newRow("two-digit year 45") << 45 << 1 << 1 << QDate(1945, 1, 1);
    }
    void dateSerial()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDate, expected);
        QCOMPARE(vb::DateSerial(year, month, day), expected);
    }

    // TimeSerial returns a time without a day, so hours past 24 start again (25 gives 1:00) and
    // minute -1 goes back to 23:59. A year past 9999 is refused with 5, as are month and weekday
    // numbers outside their range.
    void serialsAndNames()
    {
        QCOMPARE(errorOf([] { vb::DateSerial(10000, 1, 1); }), 5);
        QCOMPARE(vb::TimeSerial(14, 5, 9), QTime(14, 5, 9));
        QCOMPARE(vb::TimeSerial(25, 0, 0), QTime(1, 0));
        QCOMPARE(vb::TimeSerial(0, -1, 0), QTime(23, 59));
        QCOMPARE(vb::TimeSerial(0, 90, 0), QTime(1, 30));
        QCOMPARE(vb::MonthName(1), QStringLiteral("enero"));
        // Here September is shortened to "sep", while the dateText table also has "sept" read back
        // as a month.
        QCOMPARE(vb::MonthName(9, true), QStringLiteral("sep"));
        QCOMPARE(vb::MonthName(12), QStringLiteral("diciembre"));
        QCOMPARE(errorOf([] { vb::MonthName(13); }), 5);
        QCOMPARE(vb::WeekdayName(1), QStringLiteral("domingo"));
        QCOMPARE(vb::WeekdayName(7), QStringLiteral("sábado"));
        QCOMPARE(vb::WeekdayName(4, true), QStringLiteral("mié"));
        // The number counts from the first day that is passed: with Monday first, 1 is lunes and 7
        // is domingo. It must go together with a Weekday call that used the same first day, or the
        // name will be off.
        QCOMPARE(vb::WeekdayName(1, false, vb::vbMonday), QStringLiteral("lunes"));
        QCOMPARE(vb::WeekdayName(7, false, vb::vbMonday), QStringLiteral("domingo"));
        QCOMPARE(errorOf([] { vb::WeekdayName(0); }), 5);
    }
};

// A new test class in this file needs its own line here. The moc include below has to stay after
// the classes: they are declared with Q_OBJECT in a .cpp file, and that generated code supplies
// their meta-objects, through which Qt Test finds the slots.
TEBRIN_TEST(TestVbValues)
TEBRIN_TEST(TestVbFormat)
TEBRIN_TEST(TestVbStrings)
TEBRIN_TEST(TestVbDates)

#include "tst_vb.moc"
