// Fuzz target for number text: reading numbers and angle texts from any bytes,
// writing them back by pattern and sign, solving triangles from them, and what
// the two triangle windows would show of every solved triangle.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/numbertext.h"
#include "shownchecks.h"
#include "triangles/oblique/obliquesolver.h"
#include "triangles/right/rightsolver.h"

namespace {

using fuzzcheck::require;

// The pattern a control byte stands for: up to 3 "0" before an optional "."
// and up to 15 after it.
std::string patternFrom(std::uint8_t control)
{
    std::string pattern(control & 3u, '0');
    if (control & 64u)
        pattern += '.';
    pattern += std::string((control >> 2) & 15u, '0');
    return pattern;
}

// Half a unit in the 15th significant digit of x: the most that writing x to
// 15 digits may move it. The decimal exponent is taken from the C library's
// own digits of x, far more than 15 of them, so no rounding carries it into
// the next power of ten.
double halfUnitIn15thDigit(double x)
{
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.30e", std::fabs(x));
    const int exponent = std::atoi(std::strchr(digits, 'e') + 1);
    return 0.5 * std::pow(10.0, exponent - 14);
}

// Writing a number and reading it back gives it to 15 significant digits, and
// the second round trip changes nothing. The text is within half a unit of
// its 15th digit of x; reading the text rounds once more, to the nearest
// double, by at most half a unit in its last place (2^-53 of the value). A
// bound as a fixed share of x (5E-15) is too tight for a mantissa just above
// 1, where half a unit in the 15th digit already is 5E-15 of the value.
void checkRoundTrip(double x)
{
    if (!std::isfinite(x))
        return;
    const std::string text = mx::signedNumberText(x);
    const double back = mx::leadingNumber(text);
    if (!std::isfinite(back))
        return;  // the largest doubles round up beyond the range at 15 digits
    if (x != 0) {
        // The bound itself is worked out in doubles: one step up covers its own rounding.
        const double bound = halfUnitIn15thDigit(x) + std::ldexp(std::fabs(back), -53);
        require(std::fabs(back - x) <= std::nextafter(bound, HUGE_VAL));
    } else {
        require(back == 0);
    }
    require(mx::signedNumberText(back) == text);
    require(mx::leadingNumber(mx::plainNumberText(x)) == back);
}

// A pattern's result reads back within half a unit of its last place.
void checkPattern(double x, std::uint8_t control)
{
    const std::string pattern = patternFrom(control);
    const std::string text = mx::patternText(x, pattern);
    if (!std::isfinite(x) || std::fabs(x) > 1e200)
        return;
    const int places = (control & 64u) ? static_cast<int>((control >> 2) & 15u) : 0;
    const double read = mx::leadingNumber(text);
    require(std::fabs(read - x) <= 0.5 * std::pow(10.0, -places) + std::fabs(x) * 1e-14);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t control = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const double x = mx::leadingNumber(text);
    checkRoundTrip(x);
    checkPattern(x, control);
    if (text.size() <= 64)
        (void)mx::patternText(x, text);  // any bytes as a pattern

    const int places = mx::placesFromSetting(text);
    require(places >= 0 && places <= 15);
    (void)mx::displayRound(x, places);
    const mx::DmsAngle angle = mx::dmsAngleText(x, control % 16);

    if (const auto decimal = mx::dmsToDecimal(text))
        checkRoundTrip(mx::leadingNumber(*decimal));
    if (std::isfinite(x) && x >= 0 && x < 360) {
        const auto decimal = mx::dmsToDecimal(angle.text);
        require(decimal.has_value());
        require(std::fabs(mx::leadingNumber(*decimal) - x) < 1e-3);
    }

    // Three numbers separated by "|" solve both kinds of triangle.
    double t[3] = {0, 0, 0};
    std::size_t start = 0;
    for (double& value : t) {
        const std::size_t bar = text.find('|', start);
        value = mx::leadingNumber(text.substr(std::min(start, text.size()), bar - std::min(start, text.size())));
        start = bar == std::string_view::npos ? text.size() : bar + 1;
    }
    const auto pair = static_cast<mx::right::Pair>(1 + control % 9);
    const mx::right::Solution right = mx::right::solve(pair, t[0], t[1]);
    if (right.solved()) {
        const mx::right::Triangle& r = right.triangle;
        require(std::isfinite(r.sideA) && r.sideA > 0 && r.sideB > 0 && r.sideC > 0);
        require(r.angleB > 0 && r.angleC > 0);
        fuzzcheck::checkRightShown(r, places);
    }
    const mx::oblique::Solution oblique = mx::oblique::solve(1 + control % 19, t[0], t[1], t[2], control & 128u);
    if (oblique.outcome == mx::oblique::Outcome::Solved) {
        const mx::oblique::Triangle& o = oblique.triangle;
        require(std::isfinite(o.a) && std::isfinite(o.b) && std::isfinite(o.c));
        require(std::fabs(o.A + o.B + o.C - 180) < 1e-6);
        fuzzcheck::checkObliqueShown(o, places);
    }
    return 0;
}
