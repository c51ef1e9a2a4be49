// Tests of number text: the four conversions, display rounding, the angle text
// with its carries at 60 and the rewrite of angle texts as decimal degrees.
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "base/numbertext.h"

namespace {

// Two-byte mark that the rows call the degree sign. As a QByteArray it joins the other byte pieces
// with plain +, and dmsToDecimal rewrites only texts that hold it.
const QByteArray kDeg = "\xC2\xB0";

// Converts the std::string results of the mx functions to QByteArray, so QCOMPARE compares them
// byte for byte and prints both sides when they differ.
QByteArray bytes(const std::string& s) { return QByteArray::fromStdString(s); }

// An angle text as the results display writes it: sign blanks, marks, blanks.
QByteArray dmsText(const char* d, const char* m, const char* s)
{
    // Each part keeps the leading sign blank its caller passes. dmsText(" 1", " 30", " 36") gives
    // " 1", the mark, a blank, " 30", an apostrophe, a blank, " 36" and a double quote, which is
    // the layout these rows expect from dmsAngleText.
    return QByteArray(d) + kDeg + " " + m + "' " + s + "\"";
}

// glibc's printf is a separate decimal conversion: its "%.14e" is x correctly
// rounded to 15 significant digits, read back by strtod.
double roundedTo15Digits(double x)
{
    // 64 bytes is well above the longest "%.14e" output: a sign, 15 digits, a point, the exponent
    // letter, its sign and three exponent digits.
    char buffer[64];
    // "%.14e" writes one digit before the point and 14 after it, which makes 15 significant
    // digits, the same count signedNumberText keeps.
    std::snprintf(buffer, sizeof buffer, "%.14e", x);
    // If the rounding carries past the largest double, strtod returns infinity, and
    // signedTextRoundTripsTo15Digits skips that value.
    return std::strtod(buffer, nullptr);
}

}  // namespace

// QTest runs each private slot in turn. A slot ending in _data fills a table, and the slot with
// the same name without _data then runs once for each row.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void signedNumberText_data();
    void signedNumberText();
    void plainNumberText_data();
    void plainNumberText();
    void patternText_data();
    void patternText();
    void leadingNumber_data();
    void leadingNumber();
    void leadingNumberOutOfRange();
    void skippedInNumber();
    void wholeNumber_data();
    void wholeNumber();
    void placesFromSetting_data();
    void placesFromSetting();
    void displayRound_data();
    void displayRound();
    void dmsAngleText_data();
    void dmsAngleText();
    void dmsToDecimal_data();
    void dmsToDecimal();
    // The last three slots draw their values from fixed-seed generators, so every run checks the
    // same inputs.
    void dmsTextReadsBackAsItsAngle();
    void signedTextRoundTripsTo15Digits();
    void displayRoundedIsWithinHalfAUnit();
};

// The rows fix the layout: a blank before non-negative values, a minus before negative ones, no
// zero before the point, 15 significant digits, and exponent form from 1E+15 up and below 1E-04.
void TestNumberText::signedNumberText_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0.0 << QByteArray(" 0");
    // Negative zero prints like positive zero, with the blank and no minus.
    QTest::newRow("negative zero") << -0.0 << QByteArray(" 0");
    QTest::newRow("half") << 0.5 << QByteArray(" .5");
    QTest::newRow("minus half") << -0.5 << QByteArray("-.5");
    QTest::newRow("whole") << 36.0 << QByteArray(" 36");
    QTest::newRow("hundred") << 100.0 << QByteArray(" 100");
    QTest::newRow("12.5") << 12.5 << QByteArray(" 12.5");
    QTest::newRow("25.4 not its binary tail") << 25.4 << QByteArray(" 25.4");
    // 0.1 + 0.2 is 0.30000000000000004 as a double, and at 15 significant digits that rounds to
    // .3.
    QTest::newRow("0.1+0.2 at 15 digits") << 0.1 + 0.2 << QByteArray(" .3");
    QTest::newRow("one third") << 1.0 / 3 << QByteArray(" .333333333333333");
    QTest::newRow("two thirds rounds up") << 2.0 / 3 << QByteArray(" .666666666666667");
    QTest::newRow("negative mixed") << -1234.5678 << QByteArray("-1234.5678");
    QTest::newRow("15 whole digits") << 123456789012345.0 << QByteArray(" 123456789012345");
    QTest::newRow("10^15 in exponent form") << 1e15 << QByteArray(" 1E+15");
    // 1234567890123456 has 16 digits. At 15 it is 1.23456789012345 followed by 6, so the last
    // digit rounds up to 6.
    QTest::newRow("16 digits rounded") << 1234567890123456.0 << QByteArray(" 1.23456789012346E+15");
    // 999999999999999.6 rounds at 15 digits to 1000000000000000, so exponent form is chosen after
    // rounding, not before.
    QTest::newRow("rounds up into 10^15") << 999999999999999.6 << QByteArray(" 1E+15");
    QTest::newRow("1.5E-05") << 1.5e-5 << QByteArray(" 1.5E-05");
    QTest::newRow("-1.5E-05") << -1.5e-5 << QByteArray("-1.5E-05");
    QTest::newRow("1E-05") << 1e-5 << QByteArray(" 1E-05");
    QTest::newRow("0.0001 still fixed") << 0.0001 << QByteArray(" .0001");
    // The exponent takes three digits when it needs them and at least two otherwise, as in 1E-05.
    QTest::newRow("three exponent digits") << 2.5e-100 << QByteArray(" 2.5E-100");
    QTest::newRow("large exponent") << 6.02214076e23 << QByteArray(" 6.02214076E+23");
}

void TestNumberText::signedNumberText()
{
    QFETCH(double, x);
    QFETCH(QByteArray, text);
    QCOMPARE(bytes(mx::signedNumberText(x)), text);
}

// Unlike signedNumberText, there is no sign blank, a zero stands before the point, and negative
// zero prints as "0".
void TestNumberText::plainNumberText_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("half") << 0.5 << QByteArray("0.5");
    QTest::newRow("30.5") << 30.5 << QByteArray("30.5");
    QTest::newRow("minus half") << -0.5 << QByteArray("-0.5");
    QTest::newRow("zero") << 0.0 << QByteArray("0");
    QTest::newRow("negative zero") << -0.0 << QByteArray("0");
    QTest::newRow("whole") << 12.0 << QByteArray("12");
    QTest::newRow("small") << 0.0625 << QByteArray("0.0625");
    QTest::newRow("exponent form") << 1.5e-5 << QByteArray("1.5E-05");
}

void TestNumberText::plainNumberText()
{
    QFETCH(double, x);
    QFETCH(QByteArray, text);
    QCOMPARE(bytes(mx::plainNumberText(x)), text);
}

// Zeros after the point in the pattern set the decimal places, and zeros before it set the
// smallest count of whole digits. The value is first taken at 15 significant digits, then rounded
// with halves away from zero.
void TestNumberText::patternText_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("text");
    // The documented examples.
    QTest::newRow("0.5 .0000") << 0.5 << QByteArray(".0000") << QByteArray(".5000");
    QTest::newRow("12 .0") << 12.0 << QByteArray(".0") << QByteArray("12.0");
    QTest::newRow("1.25 .0") << 1.25 << QByteArray(".0") << QByteArray("1.3");
    // The double nearest 1.15 is 1.1499999999999999..., but its 15-digit form is 1.15000000000000,
    // so the half rounds up to 1.2.
    QTest::newRow("1.15 .0 (double below 1.15)") << 1.15 << QByteArray(".0") << QByteArray("1.2");
    QTest::newRow("0.25 .0") << 0.25 << QByteArray(".0") << QByteArray(".3");
    QTest::newRow("0.04 .0") << 0.04 << QByteArray(".0") << QByteArray(".0");
    QTest::newRow("25.4 fifteen places") << 25.4 << QByteArray(".000000000000000")
                                         << QByteArray("25.400000000000000");
    // Rounding on the 15-digit decimal form, with carries.
    QTest::newRow("2.675 .00") << 2.675 << QByteArray(".00") << QByteArray("2.68");
    // Rounding 9.96 to one place carries into the whole digits and gives 10.0.
    QTest::newRow("carry into whole") << 9.96 << QByteArray(".0") << QByteArray("10.0");
    // .999996 at five places carries through all five nines into the whole part. The pattern has
    // no zero before the point, yet the result still shows the 1.
    QTest::newRow("carry through nines") << 0.999996 << QByteArray(".00000") << QByteArray("1.00000");
    QTest::newRow("area 6") << 6.0 << QByteArray(".00000") << QByteArray("6.00000");
    // 1.5E-05 is .000015, so at five places the half rounds away from zero to .00002.
    QTest::newRow("tiny half rounds up") << 1.5e-5 << QByteArray(".00000") << QByteArray(".00002");
    QTest::newRow("tiny rounds to zero") << 1.5e-5 << QByteArray(".0000") << QByteArray(".0000");
    QTest::newRow("one third fifteen places") << 1.0 / 3 << QByteArray(".000000000000000")
                                              << QByteArray(".333333333333333");
    // 123456.789 at 15 significant digits is 123456.789000000, which gives nine decimals. The
    // tenth place the pattern asks for is filled with 0.
    QTest::newRow("places beyond 15 digits are 0") << 123456.789 << QByteArray(".0000000000")
                                                   << QByteArray("123456.7890000000");
    // 1E20 is written out in all 21 whole digits, with no exponent form.
    QTest::newRow("large whole part in full") << 1e20 << QByteArray(".0")
                                              << QByteArray("100000000000000000000.0");
    QTest::newRow("zero") << 0.0 << QByteArray(".000") << QByteArray(".000");
    // Negative values; one that rounds to zero has no sign.
    QTest::newRow("negative half up") << -1.25 << QByteArray(".0") << QByteArray("-1.3");
    // -0.04 rounds to 0 at one place, and the result carries no minus.
    QTest::newRow("negative to zero") << -0.04 << QByteArray(".0") << QByteArray(".0");
    QTest::newRow("negative zero") << -0.0 << QByteArray(".00") << QByteArray(".00");
    // Zeros before the point and patterns without decimals.
    QTest::newRow("padded whole") << 0.5 << QByteArray("000.00") << QByteArray("000.50");
    // A single zero before the point forces the "0" that a pattern beginning with the point leaves
    // out.
    QTest::newRow("one zero before point") << 0.25 << QByteArray("0.0") << QByteArray("0.3");
    // A whole part wider than the pattern is written in full, never cut.
    QTest::newRow("wider than pattern") << 1234.5 << QByteArray("00.0") << QByteArray("1234.5");
    // A pattern that ends in the point keeps the point even though there are no decimals.
    QTest::newRow("ends in point") << 12.4 << QByteArray("0.") << QByteArray("12.");
    QTest::newRow("no point half up") << 12.5 << QByteArray("0") << QByteArray("13");
    QTest::newRow("no point below half") << 0.4 << QByteArray("0") << QByteArray("0");
    // 0.4 rounds to 0 with no places and no whole zeros, so only the point is left.
    QTest::newRow("lone point") << 0.4 << QByteArray(".") << QByteArray(".");
}

void TestNumberText::patternText()
{
    QFETCH(double, x);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, text);
    QCOMPARE(bytes(mx::patternText(x, pattern.toStdString())), text);
}

// The value column is what leadingNumber reads, and it is 0 when no number starts the text. The
// found column is checked against startsWithNumber.
void TestNumberText::leadingNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("found");  // a number starts the text (startsWithNumber)
    QTest::newRow("blank .5") << QByteArray(" .5") << 0.5 << true;
    QTest::newRow("12.") << QByteArray("12.") << 12.0 << true;
    QTest::newRow("60.") << QByteArray("60.") << 60.0 << true;
    QTest::newRow("lone point") << QByteArray(".") << 0.0 << false;
    QTest::newRow("empty") << QByteArray("") << 0.0 << false;
    QTest::newRow("4") << QByteArray("4") << 4.0 << true;
    QTest::newRow("1.5E-05") << QByteArray("1.5E-05") << 1.5e-5 << true;
    QTest::newRow("degree sign ends it") << QByteArray("12.5") + kDeg << 12.5 << true;
    // Blanks between the digits and around the point are skipped, so "1 2 . 5" reads as 12.5.
    QTest::newRow("blanks inside") << QByteArray("1 2 . 5") << 12.5 << true;
    QTest::newRow("tabs and line feeds") << QByteArray("\t 1\n2\t.25") << 12.25 << true;
    // A carriage return is not skipped, so nothing is read and startsWithNumber is false.
    QTest::newRow("carriage return is no blank") << QByteArray("\r5") << 0.0 << false;
    QTest::newRow("minus") << QByteArray("-.5") << -0.5 << true;
    QTest::newRow("minus blank") << QByteArray("- 7") << -7.0 << true;
    QTest::newRow("plus") << QByteArray("+4") << 4.0 << true;
    QTest::newRow("sign alone") << QByteArray("-") << 0.0 << false;
    QTest::newRow("second point ends it") << QByteArray("1.2.3") << 1.2 << true;
    // D marks an exponent just as E does, in either case: 3D2 is 3 x 10^2 = 300.
    QTest::newRow("D exponent") << QByteArray("3D2") << 300.0 << true;
    QTest::newRow("lower-case exponent with sign") << QByteArray("2d-1") << 0.2 << true;
    QTest::newRow("exponent with blanks") << QByteArray("2 E - 2") << 0.02 << true;
    // An exponent mark with no digits after it, even with a sign or a letter following, is dropped
    // and the number before it is kept.
    QTest::newRow("E without digits") << QByteArray("5E") << 5.0 << true;
    QTest::newRow("E sign without digits") << QByteArray("5E+") << 5.0 << true;
    QTest::newRow("E then letter") << QByteArray("5Ex") << 5.0 << true;
    QTest::newRow("unit after it") << QByteArray("7 mm") << 7.0 << true;
    QTest::newRow("apostrophe") << QByteArray(" 30'") << 30.0 << true;
    QTest::newRow("letters first") << QByteArray("abc5") << 0.0 << false;
    // "-0" reads as positive zero. The slot checks the sign bit, because QCOMPARE alone treats
    // -0.0 and 0.0 as equal.
    QTest::newRow("negative zero is zero") << QByteArray("-0") << 0.0 << true;
    // Blanks and a sign before the first digit do not hide it; anything else does.
    QTest::newRow("point, blank, digit") << QByteArray(". 5") << 0.5 << true;
    QTest::newRow("sign then a letter") << QByteArray("-x5") << 0.0 << false;
    QTest::newRow("two signs") << QByteArray("--1") << 0.0 << false;
    // The two-byte prefix is not one of the skipped characters, so it hides the 5.
    QTest::newRow("no-break space first") << QByteArray("\xC2\xA0" "5") << 0.0 << false;
    // Digits past double precision still round to the double nearest 0.1.
    QTest::newRow("long fraction") << QByteArray("0.1000000000000000000000000000001") << 0.1 << true;
}

void TestNumberText::leadingNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    QFETCH(bool, found);
    const double read = mx::leadingNumber(text.toStdString());
    QCOMPARE(read, value);
    // A zero that is read must have a clear sign bit unless the expected value is negative.
    QVERIFY(!std::signbit(read) || value < 0);
    QCOMPARE(mx::startsWithNumber(text.toStdString()), found);
}

// What the reader passes over inside a number is a blank, a tab and a line
// feed, and nothing else of the 7-bit characters: "1", c, "2" reads as 12
// exactly for those, and isSkippedInNumber names the same three.
void TestNumberText::skippedInNumber()
{
    // The loop tries every 7-bit character c between the digits 1 and 2.
    const QByteArray skipped(" \t\n");
    for (int c = 0; c < 128; ++c) {
        const bool expected = skipped.contains(char(c));
        const std::string text = std::string("1") + char(c) + "2";
        QVERIFY2(mx::isSkippedInNumber(char(c)) == expected, qPrintable(QString::number(c)));
        // Any other c either stops the reading or changes the number. For example "1.2" gives 1.2,
        // "1E2" gives 100 and "152" gives 152, so none of them give 12.
        QVERIFY2((mx::leadingNumber(text) == 12) == expected, qPrintable(QString::number(c)));
    }
}

void TestNumberText::leadingNumberOutOfRange()
{
    // A value out of range overflows to infinity with its sign kept, and one that is too small
    // underflows to 0.
    QCOMPARE(mx::leadingNumber("1E400"), std::numeric_limits<double>::infinity());
    QCOMPARE(mx::leadingNumber("-1E400"), -std::numeric_limits<double>::infinity());
    QCOMPARE(mx::leadingNumber("1E-400"), 0.0);
    // A 1 in the 401st decimal place lies below the smallest subnormal double, so the result is 0.
    QCOMPARE(mx::leadingNumber("0." + std::string(400, '0') + "1"), 0.0);
    // A 401-digit whole number overflows to infinity even though it has no exponent.
    QCOMPARE(mx::leadingNumber("1" + std::string(400, '0')), std::numeric_limits<double>::infinity());
    // An exponent too long for any integer type still gives infinity.
    QCOMPARE(mx::leadingNumber("1E99999999999999999999"), std::numeric_limits<double>::infinity());
}

// Rounding is half to even, and the result must fit -32768 to 32767. Otherwise wholeNumber returns
// an empty optional.
void TestNumberText::wholeNumber_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("expected");
    QTest::newRow("half down to even") << 2.5 << true << 2;
    QTest::newRow("half up to even") << 3.5 << true << 4;
    QTest::newRow("negative half to even") << -2.5 << true << -2;
    QTest::newRow("just under a half") << 2.4999999 << true << 2;
    QTest::newRow("largest") << 32767.0 << true << 32767;
    // 32767.5 rounds to the even 32768, which is one past the largest value, so there is no
    // result.
    QTest::newRow("half above largest") << 32767.5 << false << 0;
    QTest::newRow("rounds down into range") << 32767.4 << true << 32767;
    QTest::newRow("smallest") << -32768.0 << true << -32768;
    // -32768.5 rounds to the even -32768, which is still inside the range.
    QTest::newRow("half below smallest rounds to even inside") << -32768.5 << true << -32768;
    QTest::newRow("below smallest") << -32769.0 << false << 0;
    // Infinity and NaN give no result at all.
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false << 0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << 0;
}

void TestNumberText::wholeNumber()
{
    QFETCH(double, x);
    QFETCH(bool, fits);
    QFETCH(int, expected);
    const std::optional<int> n = mx::wholeNumber(x);
    QCOMPARE(n.has_value(), fits);
    if (fits)
        QCOMPARE(*n, expected);
}

// The setting text is read as a number, rounded half to even, and clamped to 0 to 15 places: "99"
// gives 15 and "-3" gives 0.
void TestNumberText::placesFromSetting_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<int>("places");
    QTest::newRow("default") << QByteArray("4") << 4;
    QTest::newRow("one") << QByteArray("1") << 1;
    QTest::newRow("fifteen") << QByteArray("15") << 15;
    QTest::newRow("blank before") << QByteArray(" 7") << 7;
    QTest::newRow("half to even down") << QByteArray("2.5") << 2;
    QTest::newRow("half to even up") << QByteArray("3.5") << 4;
    QTest::newRow("above half") << QByteArray("2.6") << 3;
    QTest::newRow("too many") << QByteArray("99") << 15;
    QTest::newRow("negative") << QByteArray("-3") << 0;
}

void TestNumberText::placesFromSetting()
{
    QFETCH(QByteArray, setting);
    QFETCH(int, places);
    QCOMPARE(mx::placesFromSetting(setting.toStdString()), places);
}

// The text keeps the point but drops trailing zeros and any zero before the point. The value
// column is what displayRounded returns for the same arguments.
void TestNumberText::displayRound_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("places");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("0.5") << 0.5 << 4 << QByteArray(".5") << 0.5;
    QTest::newRow("12 keeps point") << 12.0 << 4 << QByteArray("12.") << 12.0;
    QTest::newRow("1.25") << 1.25 << 1 << QByteArray("1.3") << 1.3;
    QTest::newRow("1.15") << 1.15 << 1 << QByteArray("1.2") << 1.2;
    QTest::newRow("0.25") << 0.25 << 1 << QByteArray(".3") << 0.3;
    QTest::newRow("0.125") << 0.125 << 2 << QByteArray(".13") << 0.13;
    // 0.04 at one place rounds to 0, which leaves only "." and the value 0.
    QTest::newRow("0.04 lone point") << 0.04 << 1 << QByteArray(".") << 0.0;
    // 9.96 at one place carries to 10.0, which is written as "10.".
    QTest::newRow("9.96") << 9.96 << 1 << QByteArray("10.") << 10.0;
    QTest::newRow("-0.5") << -0.5 << 4 << QByteArray("-.5") << -0.5;
    QTest::newRow("one third 15 places") << 1.0 / 3 << 15 << QByteArray(".333333333333333")
                                         << 0.333333333333333;
    // The 15-digit form comes first, so the binary tail of 25.4 never shows, and the zeros up to
    // 15 places are dropped.
    QTest::newRow("25.4 15 places") << 25.4 << 15 << QByteArray("25.4") << 25.4;
    QTest::newRow("whole after rounding") << 2.99996 << 4 << QByteArray("3.") << 3.0;
    // At 15 places 1.5E-05 stays in fixed form, while signedNumberText would write it with an
    // exponent.
    QTest::newRow("tiny at 15 places") << 1.5e-5 << 15 << QByteArray(".000015") << 1.5e-5;
}

void TestNumberText::displayRound()
{
    QFETCH(double, x);
    QFETCH(int, places);
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    QCOMPARE(bytes(mx::displayRound(x, places)), text);
    QCOMPARE(mx::displayRounded(x, places), value);
}

// The seconds are rounded to the given places, and a 60 that results carries into the minutes and
// then the degrees.
void TestNumberText::dmsAngleText_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QByteArray>("text");
    // 0.51 degrees x 60 = 30.6 minutes, and 0.6 x 60 = 36 seconds.
    QTest::newRow("1.51 (a hair above 36 s)") << 1.51 << 4 << 1 << 30 << 36.0 << dmsText(" 1", " 30", " 36");
    QTest::newRow("30.5") << 30.5 << 4 << 30 << 30 << 0.0 << dmsText(" 30", " 30", " 0");
    QTest::newRow("45") << 45.0 << 4 << 45 << 0 << 0.0 << dmsText(" 45", " 0", " 0");
    // The double nearest 10.2 lies just below it: 11.99999... minutes, so the seconds are
    // 59.999... At four places they round to 60 and carry, giving 12' 0".
    QTest::newRow("10.2 seconds carry at 60") << 10.2 << 4 << 10 << 12 << 0.0 << dmsText(" 10", " 12", " 0");
    // 1E-9 degrees x 3600 = .0000036 seconds, so the angle is 29 59' 59.9999964". At four places
    // the seconds reach 60, which carries into 60 minutes and then into 30 degrees.
    QTest::newRow("below 30 carries twice") << 30 - 1e-9 << 4 << 30 << 0 << 0.0 << dmsText(" 30", " 0", " 0");
    QTest::newRow("below 30 with more places") << 30 - 1e-9 << 7 << 29 << 59 << 59.9999964
                                               << dmsText(" 29", " 59", " 59.9999964");
    // .3456 x 60 = 20.736 minutes, and .736 x 60 = 44.16 seconds.
    QTest::newRow("fractional seconds") << 12.3456 << 2 << 12 << 20 << 44.16
                                        << dmsText(" 12", " 20", " 44.16");
    // .25 degrees is 15 minutes, and the 7.26 seconds round to 7.3 at one place.
    QTest::newRow("seconds rounded to places") << 0.25 + 7.26 / 3600 << 1 << 0 << 15 << 7.3
                                               << dmsText(" 0", " 15", " 7.3");
    QTest::newRow("zero") << 0.0 << 4 << 0 << 0 << 0.0 << dmsText(" 0", " 0", " 0");
    QTest::newRow("obtuse") << 123.75 << 4 << 123 << 45 << 0.0 << dmsText(" 123", " 45", " 0");
}

void TestNumberText::dmsAngleText()
{
    QFETCH(double, x);
    QFETCH(int, places);
    QFETCH(int, degrees);
    QFETCH(int, minutes);
    QFETCH(double, seconds);
    QFETCH(QByteArray, text);
    const mx::DmsAngle angle = mx::dmsAngleText(x, places);
    QCOMPARE(angle.degrees, degrees);
    QCOMPARE(angle.minutes, minutes);
    QCOMPARE(angle.seconds, seconds);
    QCOMPARE(bytes(angle.text), text);
}

// Without the degree mark the result is empty. Otherwise the degrees, minutes/60 and seconds/3600
// are added and written as signedNumberText would write them.
void TestNumberText::dmsToDecimal_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("rewritten");
    QTest::addColumn<QByteArray>("decimal");
    QTest::newRow("no degree sign") << QByteArray(" 45.5") << false << QByteArray();
    QTest::newRow("empty") << QByteArray("") << false << QByteArray();
    QTest::newRow("degrees only") << QByteArray(" 45") + kDeg << true << QByteArray(" 45");
    QTest::newRow("degrees and minutes") << QByteArray(" 45") + kDeg + "  30'" << true << QByteArray(" 45.5");
    QTest::newRow("own text") << dmsText(" 45", " 30", " 0") << true << QByteArray(" 45.5");
    // 1 + 30/60 + 36/3600 = 1.51.
    QTest::newRow("own text 1.51") << dmsText(" 1", " 30", " 36") << true << QByteArray(" 1.51");
    QTest::newRow("with fractional seconds") << dmsText(" 12", " 20", " 44.16") << true
                                             << QByteArray(" 12.3456");
    // The parts are read between the marks, not at fixed offsets.
    QTest::newRow("no blanks") << QByteArray("45") + kDeg + "30'" << true << QByteArray(" 45.5");
    QTest::newRow("marks close together") << QByteArray("45") + kDeg + "3'" << true << QByteArray(" 45.05");
    // 10 + 6/60 + 36/3600 = 10.11.
    QTest::newRow("no blanks with seconds") << QByteArray("10") + kDeg + "6'36\"" << true << QByteArray(" 10.11");
    // Blanks even inside the digits are skipped: 45 + 30/60 + 15/3600 = 45.5041666666667 at 15
    // digits.
    QTest::newRow("blanks anywhere") << QByteArray(" 4 5 ") + kDeg + " 3 0 ' 1 5 \"" << true
                                     << QByteArray(" 45.5041666666667");
    // Seconds count without any minutes: 30/3600 = .00833... degrees.
    QTest::newRow("seconds without minutes") << QByteArray("45") + kDeg + " 30\"" << true
                                             << QByteArray(" 45.0083333333333");
    QTest::newRow("zero degrees half a degree") << dmsText(" 0", " 30", " 0") << true << QByteArray(" .5");
    // The mark alone reads as zero degrees and gives " 0".
    QTest::newRow("degree sign alone") << kDeg << true << QByteArray(" 0");
    // The double quote before the degree mark adds nothing, so the result is 5 + 30/60 = 5.5.
    QTest::newRow("quote before degree sign ignored") << QByteArray("5\"") + kDeg + "30'" << true
                                                      << QByteArray(" 5.5");
}

void TestNumberText::dmsToDecimal()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, rewritten);
    QFETCH(QByteArray, decimal);
    const std::optional<std::string> result = mx::dmsToDecimal(text.toStdString());
    QCOMPARE(result.has_value(), rewritten);
    if (rewritten)
        QCOMPARE(bytes(*result), decimal);
}

// Every angle text the display writes reads back as its angle, to within the
// rounding of its seconds.
void TestNumberText::dmsTextReadsBackAsItsAngle()
{
    // A fixed seed, with 2000 angles below 180 degrees for each place count.
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> angles(0.0, 180.0);
    for (int places : {1, 4, 15}) {
        // Half a unit of the last place of the seconds, in degrees: at four places that is
        // .00005/3600, about 1.4E-8.
        const double halfUnit = 0.5 * std::pow(10.0, -places) / 3600;
        for (int i = 0; i < 2000; ++i) {
            const double x = angles(random);
            const mx::DmsAngle angle = mx::dmsAngleText(x, places);
            // Carries must keep the minutes and seconds below 60 whatever the rounding.
            QVERIFY(angle.minutes >= 0 && angle.minutes < 60);
            QVERIFY(angle.seconds >= 0 && angle.seconds < 60);
            const std::optional<std::string> decimal = mx::dmsToDecimal(angle.text);
            QVERIFY(decimal.has_value());
            const double back = mx::leadingNumber(*decimal);
            // The extra 1E-12 covers the 15-digit decimal text. At 15 places halfUnit is about
            // 1.4E-19, so the allowance alone sets the bound there.
            QVERIFY2(std::fabs(back - x) <= halfUnit + 1e-12,
                     qPrintable(QString("%1 -> %2 -> %3").arg(x, 0, 'g', 17)
                                    .arg(QString::fromStdString(angle.text)).arg(back, 0, 'g', 17)));
        }
    }
}

void TestNumberText::signedTextRoundTripsTo15Digits()
{
    // Even-numbered draws spread values from about 1E-300 to 1E301, and every fourth one is
    // negated. Odd-numbered draws take raw 64-bit patterns.
    std::mt19937_64 random(1234567);
    std::uniform_real_distribution<double> mantissas(1.0, 10.0);
    std::uniform_int_distribution<int> exponents(-300, 300);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        double x;
        if (i % 2 == 0) {
            x = mantissas(random) * std::pow(10.0, exponents(random));
            if (i % 4 == 0)
                x = -x;
        } else {
            // Any finite bit pattern, subnormals included.
            const std::uint64_t b = bits(random);
            std::memcpy(&x, &b, sizeof x);
            // Bit patterns for infinity or NaN are skipped, since only finite values are tested.
            if (!std::isfinite(x))
                continue;
        }
        // printf gives an independent 15-digit rounding, and the text must read back to exactly
        // that double.
        const double expected = roundedTo15Digits(x);
        if (!std::isfinite(expected))
            continue;  // the largest doubles round up beyond the range
        const std::string text = mx::signedNumberText(x);
        const double back = mx::leadingNumber(text);
        QVERIFY2(back == expected || (expected == 0 && back == 0),
                 qPrintable(QString("%1 -> %2 -> %3").arg(x, 0, 'g', 17)
                                .arg(QString::fromStdString(text)).arg(back, 0, 'g', 17)));
        // plainNumberText differs from signedNumberText only in layout, so it must read back to
        // the same double.
        QCOMPARE(mx::leadingNumber(mx::plainNumberText(x)), back);
    }
}

// The display value is x to the nearest unit of the last place.
void TestNumberText::displayRoundedIsWithinHalfAUnit()
{
    // A fixed seed, with 1000 values between -1000 and 1000 for each of 1 to 10 places.
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> values(-1000.0, 1000.0);
    for (int places = 1; places <= 10; ++places) {
        const double unit = std::pow(10.0, -places);
        for (int i = 0; i < 1000; ++i) {
            const double x = values(random);
            const std::string text = mx::displayRound(x, places);
            const double rounded = mx::leadingNumber(text);
            // Besides half a unit, the bound allows a relative 1E-14 for the 15-digit step. At x =
            // 1000 that adds 1E-11.
            QVERIFY(std::fabs(rounded - x) <= unit / 2 + std::fabs(x) * 1e-14);
            const auto point = text.find('.');
            QVERIFY(point != std::string::npos);
            // At most the requested number of digits follows the point.
            QVERIFY(text.size() - point - 1 <= static_cast<std::size_t>(places));
            // Trailing zeros are dropped. A final point, as in "12.", is allowed.
            QVERIFY(text.back() != '0');
        }
    }
}

// QTEST_APPLESS_MAIN builds a main that runs the slots without creating an application object. The
// moc include supplies the meta-object that Q_OBJECT needs for a class defined in this .cpp.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
