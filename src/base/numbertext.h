// Number text: the four conversions every window uses between numbers and the
// text it shows or reads, the display rounding, and angles written as degrees,
// minutes and seconds. Plain C++ without Qt, on decimal digit strings, with "."
// as the point whatever the locale. Texts are UTF-8; the degree sign is U+00B0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mx {

inline constexpr std::string_view kDegreeSign = "\xC2\xB0";

// " 12.5", "-.5", " 0", " 1.5E-05": a sign position (blank or "-"), at most 15
// significant digits, no "0" before the point below 1, no trailing zeros.
std::string signedNumberText(double x);
// The same digits without the sign blank and with a "0" before the point below 1.
std::string plainNumberText(double x);
// x laid out by a pattern of "0" placeholders and at most one "." (".00000"),
// rounded half away from zero on its 15-digit decimal form.
std::string patternText(double x, std::string_view pattern);
// The number at the start of a text; blanks, tabs and line feeds are skipped
// wherever they stand; 0 when there is none.
double leadingNumber(std::string_view text);
// Whether the number reader passes over c wherever it stands in a number,
// as it does a blank: a blank, a tab or a line feed.
bool isSkippedInNumber(char c);
// Whether leadingNumber finds a number there: a digit after blanks, one sign
// and at most one point (" - 1.5 in" does, "in 5", "-", "." and "" do not).
bool startsWithNumber(std::string_view text);

// A 16-bit whole number from x: rounded to the nearest whole number, halves to
// even; nullopt when x is not finite or the result lies outside -32768..32767
// (the caller takes its overflow path).
std::optional<int> wholeNumber(double x);

// The places a decimal-places setting ("1".."15") stands for: its leading
// number rounded to the nearest whole number, halves to even.
int placesFromSetting(std::string_view setting);
// Display rounding: x rounded to places decimals by patternText, trailing "0"
// characters stripped, a trailing "." kept ("12.", ".5", ".").
std::string displayRound(double x, int places);
// The value a window keeps after display rounding: leadingNumber(displayRound(...)).
double displayRounded(double x, int places);

// An angle (zero or positive decimal degrees) as degrees, minutes and seconds,
// the seconds display-rounded to places with carries at 60.
struct DmsAngle {
    int degrees = 0;
    int minutes = 0;
    double seconds = 0;  // rounded, 0 after a carry
    std::string text;    // " 30° 30'  0\"" with the sign blanks of the numbers
};
DmsAngle dmsAngleText(double degrees, int places);

// The rewrite of an input box holding a degree sign as decimal degrees: the
// degrees, minutes and seconds are read with leadingNumber from the text
// between the marks. nullopt when the text holds no degree sign (unchanged).
std::optional<std::string> dmsToDecimal(std::string_view text);

}  // namespace mx
