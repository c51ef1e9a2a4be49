// Number text: numbers to text and back on decimal digit strings (15 significant
// digits, "." as the point), the display rounding and degrees/minutes/seconds.
#include "base/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace mx {

namespace {

constexpr int kSignificantDigits = 15;

// A finite double as its 15 significant decimal digits: value = 0.digits x 10^(point),
// so `point` is the number of digits before the decimal point. Zero has no digits.
struct DecimalForm {
    bool negative = false;
    std::string digits;  // exactly 15 digits, the first non-zero; empty for zero
    int point = 0;
};

DecimalForm decimalForm(double x)
{
    DecimalForm form;
    if (x == 0 || !std::isfinite(x))
        return form;  // negative zero is zero
    form.negative = x < 0;
    // Scientific form with 14 decimals is the 15-digit form correctly rounded
    // from the exact binary value: "d.dddddddddddddde+XX".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            form.digits.push_back(text[i]);
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    form.point = exponent + 1;
    return form;
}

std::string withoutTrailingZeros(std::string digits)
{
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

// The magnitude of a number in the form shared by signedNumberText and
// plainNumberText; zeroBeforePoint puts "0" before the point below 1.
std::string magnitudeText(double x, bool zeroBeforePoint)
{
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return "Inf";
    const DecimalForm form = decimalForm(x);
    if (form.digits.empty())
        return "0";
    const std::string digits = withoutTrailingZeros(form.digits);
    const int exponent = form.point - 1;
    // Exponent form from 10^15 up, and below 10^-4 where the fixed form would
    // show a run of leading zeros before the significant digits.
    if (exponent >= kSignificantDigits || exponent < -4) {
        std::string text(1, digits[0]);
        if (digits.size() > 1)
            text.append(".").append(digits, 1);
        text += exponent < 0 ? "E-" : "E+";
        const std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 2)
            text += "0";
        return text + power;
    }
    if (form.point <= 0) {
        std::string text = zeroBeforePoint ? "0." : ".";
        return text + std::string(static_cast<std::size_t>(-form.point), '0') + digits;
    }
    const auto wholeDigits = static_cast<std::size_t>(form.point);
    if (digits.size() <= wholeDigits)
        return digits + std::string(wholeDigits - digits.size(), '0');
    return digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one to a string of decimal digits ("999" -> "1000").
void incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The power of ten of the first significant digit of a clean number text
// ("digits.digits" with an optional "e" exponent), saturated far beyond any double.
long long decimalMagnitude(std::string_view number)
{
    const std::size_t e = number.find('e');
    const std::string_view mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t j = e + 1;
        const bool negativeExponent = j < number.size() && number[j] == '-';
        if (j < number.size() && (number[j] == '-' || number[j] == '+'))
            ++j;
        for (; j < number.size(); ++j)
            exponent = std::min(exponent * 10 + (number[j] - '0'), 1'000'000'000LL);
        if (negativeExponent)
            exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos)
        return std::numeric_limits<long long>::min();  // zero
    const long long position = first < point ? static_cast<long long>(point - first) - 1
                                             : -static_cast<long long>(first - point);
    return position + exponent;
}

}  // namespace

std::string signedNumberText(double x)
{
    std::string text(1, x < 0 ? '-' : ' ');  // a blank for negative zero too
    return text.append(magnitudeText(x, false));
}

std::string plainNumberText(double x)
{
    std::string text = x < 0 ? "-" : "";
    return text.append(magnitudeText(x, true));
}

std::string patternText(double x, std::string_view pattern)
{
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x < 0 ? "-Inf" : "Inf";

    // The pattern: "0" placeholders before and after its first "."; any other
    // character is no placeholder and is not written.
    std::size_t zerosBefore = 0, zerosAfter = 0;
    bool hasPoint = false;
    for (char c : pattern) {
        if (c == '.' && !hasPoint)
            hasPoint = true;
        else if (c == '0')
            ++(hasPoint ? zerosAfter : zerosBefore);
    }

    // units: the value rounded to zerosAfter decimals, as a whole number of
    // 10^-zerosAfter, in decimal digits.
    const DecimalForm form = decimalForm(x);
    std::string units;
    if (!form.digits.empty()) {
        const long long keep = static_cast<long long>(form.point) + static_cast<long long>(zerosAfter);
        if (keep >= static_cast<long long>(form.digits.size())) {
            units = form.digits + std::string(static_cast<std::size_t>(keep) - form.digits.size(), '0');
        } else if (keep >= 0) {
            const auto kept = static_cast<std::size_t>(keep);
            units = form.digits.substr(0, kept);
            if (form.digits[kept] >= '5')  // half away from zero on the decimal digits
                incrementDigits(units);
        }
    }
    const auto firstNonZero = units.find_first_not_of('0');
    units = firstNonZero == std::string::npos ? std::string() : units.substr(firstNonZero);
    const bool roundsToZero = units.empty();
    if (units.size() < zerosAfter + 1)
        units.insert(0, zerosAfter + 1 - units.size(), '0');

    std::string whole = units.substr(0, units.size() - zerosAfter);
    const std::string fraction = units.substr(units.size() - zerosAfter);
    if (whole == "0" && zerosBefore == 0)
        whole.clear();
    else if (whole.size() < zerosBefore)
        whole.insert(0, zerosBefore - whole.size(), '0');

    // A negative value that rounds to zero loses its sign, as negative zero does.
    std::string text = form.negative && !roundsToZero ? "-" : "";
    text += whole;
    if (hasPoint)
        text.append(".").append(fraction);
    return text;
}

namespace {

// The number at the start of a text, nullopt when no digit stands there.
std::optional<double> numberAtStart(std::string_view text)
{
    // Gather the number's characters, skipping blanks wherever they stand, then
    // convert the clean text independently of the locale.
    std::string number;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isSkippedInNumber(text[i]))
            ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool anyDigit = false, seenPoint = false;
    for (skipBlanks(); i < n; ++i, skipBlanks()) {
        const char c = text[i];
        if (isDigit(c)) {
            number.push_back(c);
            anyDigit = true;
        } else if (c == '.' && !seenPoint) {
            number.push_back(c);
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;

    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        auto skipBlanksAt = [&] {
            while (j < n && isSkippedInNumber(text[j]))
                ++j;
        };
        skipBlanksAt();
        std::string exponent = "e";
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            exponent.push_back(text[j]);
            ++j;
            skipBlanksAt();
        }
        bool exponentDigit = false;
        while (j < n && isDigit(text[j])) {
            exponent.push_back(text[j]);
            exponentDigit = true;
            ++j;
            skipBlanksAt();
        }
        if (exponentDigit)
            number += exponent;
    }

    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large is infinite, for the callers to refuse; too small is zero.
        value = decimalMagnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0;
    }
    if (value == 0)
        return 0.0;  // never negative zero
    return negative ? -value : value;
}

}  // namespace

bool isSkippedInNumber(char c) { return c == ' ' || c == '\t' || c == '\n'; }

double leadingNumber(std::string_view text) { return numberAtStart(text).value_or(0); }

bool startsWithNumber(std::string_view text) { return numberAtStart(text).has_value(); }

std::optional<int> wholeNumber(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    // The default rounding mode rounds halves to even, as the whole-number
    // conversion of the program's numbers always has.
    const double r = std::nearbyint(x);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<int>(r);
}

int placesFromSetting(std::string_view setting)
{
    const double value = leadingNumber(setting);
    // Halves to even; the places a display can use are 0 to 15.
    const double places = std::nearbyint(std::clamp(value, 0.0, 15.0));
    return static_cast<int>(places);
}

std::string displayRound(double x, int places)
{
    places = std::clamp(places, 0, kSignificantDigits);
    std::string pattern(static_cast<std::size_t>(places) + 1, '0');
    pattern[0] = '.';
    std::string text = patternText(x, pattern);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return text;
}

double displayRounded(double x, int places)
{
    return leadingNumber(displayRound(x, places));
}

DmsAngle dmsAngleText(double degrees, int places)
{
    DmsAngle angle;
    if (!std::isfinite(degrees) || std::fabs(degrees) > 1e9) {
        // No angle of a triangle: shown as it stands rather than split.
        angle.text = signedNumberText(degrees) + std::string(kDegreeSign);
        return angle;
    }
    const double wholeDegrees = std::trunc(degrees);
    const double minutesFraction = (degrees - wholeDegrees) * 60;
    const double wholeMinutes = std::trunc(minutesFraction);
    double seconds = (minutesFraction - wholeMinutes) * 60;
    angle.degrees = static_cast<int>(wholeDegrees);
    angle.minutes = static_cast<int>(wholeMinutes);

    seconds = displayRounded(seconds, places);
    if (seconds == 60) {
        ++angle.minutes;
        seconds = 0;
    }
    if (angle.minutes == 60) {
        ++angle.degrees;
        angle.minutes = 0;
    }
    angle.seconds = seconds;
    angle.text = signedNumberText(angle.degrees) + std::string(kDegreeSign) + " " +
                 signedNumberText(angle.minutes) + "' " + signedNumberText(seconds) + "\"";
    return angle;
}

std::optional<std::string> dmsToDecimal(std::string_view text)
{
    const std::size_t degreeMark = text.find(kDegreeSign);
    if (degreeMark == std::string_view::npos)
        return std::nullopt;

    // Each part is the text between its mark and the previous one; a missing
    // mark leaves its part empty, which reads as 0.
    const std::string_view degreesText = text.substr(0, degreeMark);
    std::size_t rest = degreeMark + kDegreeSign.size();
    std::string_view minutesText;
    const std::size_t minuteMark = text.find('\'', rest);
    if (minuteMark != std::string_view::npos) {
        minutesText = text.substr(rest, minuteMark - rest);
        rest = minuteMark + 1;
    }
    std::string_view secondsText;
    const std::size_t secondMark = text.find('"', rest);
    if (secondMark != std::string_view::npos)
        secondsText = text.substr(rest, secondMark - rest);

    const double value =
        leadingNumber(degreesText) + leadingNumber(minutesText) / 60 + leadingNumber(secondsText) / 3600;
    return signedNumberText(value);
}

}  // namespace mx
