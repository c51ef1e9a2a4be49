// The sine-plate solver.
#include "shop/sineplate.h"

#include <cmath>
#include <numbers>

#include "base/numbertext.h"

namespace mx::sine {

namespace {

// Radians to degrees as the calculation has always written it, not 180 / pi.
constexpr double kRadiansToDegrees = 57.2957795130824;

// Degrees are turned to radians with this factor before sin, cos or tan; the resulting angle goes
// back to degrees with kRadiansToDegrees.
double degToRad() { return std::numbers::pi / 180; }

// The test is on the text, so "0.0" or " 0" counts as given and passes on to the range checks.
bool missing(const std::string& text) { return text.empty() || text == "0"; }

}  // namespace

double angleValue(std::string_view text)
{
    // A degree-sign text is read through its rewrite; any other text falls back to its leading
    // number.
    if (const auto rewritten = dmsToDecimal(text))
        return leadingNumber(*rewritten);
    return leadingNumber(text);
}

// The missing checks all run before the range checks, and angle 2 is checked only in compound
// mode.
Check checkInputs(const Inputs& inputs)
{
    if (missing(inputs.angle1))
        return Check::Angle1Missing;
    if (inputs.compound && missing(inputs.angle2))
        return Check::Angle2Missing;
    if (inputs.spacing.empty())
        return Check::SpacingMissing;
    // Exactly 90 passes; 90.0001 is refused.
    if (angleValue(inputs.angle1) > 90)
        return Check::Angle1Over90;
    if (inputs.compound && angleValue(inputs.angle2) > 90)
        return Check::Angle2Over90;
    return Check::Passed;
}

std::string decimalsPattern(int places)
{
    return "." + std::string(static_cast<std::size_t>(std::max(places, 0)), '0');
}

Result solve(const Inputs& inputs, int places, double unitFactor)
{
    const double rad = degToRad();
    const std::string pattern = decimalsPattern(places);
    const double spacing = leadingNumber(inputs.spacing);
    const double angle1 = angleValue(inputs.angle1);

    Result result;
    // A value too large for the arithmetic is no result: name the box it came from.
    auto refused = [&](double angle, Check angleCheck) {
        // A finite angle means the overflow came from the spacing. For example, spacing "1e308" at
        // 30° in millimetres gives 0.5 × 1e308 × 25.4, which is infinite, so the spacing box is
        // named.
        result.check = std::isfinite(angle) ? Check::SpacingMissing : angleCheck;
        result.tooLarge = true;
        result.buildup.clear();
        result.topBuildup.clear();
        return result;
    };

    if (!inputs.compound) {
        const double buildup = std::sin(angle1 * rad) * spacing * unitFactor;
        if (!std::isfinite(buildup))
            return refused(angle1, Check::Angle1Missing);
        result.buildup = patternText(buildup, pattern);
        return result;
    }

    const double angle2 = angleValue(inputs.angle2);
    const double top = std::sin(angle2 * rad) * spacing * unitFactor;
    if (!std::isfinite(top))
        return refused(angle2, Check::Angle2Missing);
    // The bottom plate's angle is C = atan(cos B · tan A). For A = 45 and B = 60, that is atan(0.5
    // × 1) ≈ 26.565°, and the bottom buildup uses C instead of angle 1.
    result.resultingAngle = std::atan(std::cos(angle2 * rad) * std::tan(angle1 * rad)) * kRadiansToDegrees;
    const double bottom = std::sin(result.resultingAngle * rad) * spacing * unitFactor;
    if (!std::isfinite(bottom))
        return refused(angle1, Check::Angle1Missing);
    result.topBuildup = patternText(top, pattern);
    result.buildup = patternText(bottom, pattern);
    return result;
}

}  // namespace mx::sine
