// The polygon solver.
#include "shop/polygon.h"

#include <cmath>
#include <limits>

#include "base/numbertext.h"

namespace mx::polygon {

Given givenKind(const Inputs& inputs)
{
    if (inputs.acrossFlats && !inputs.flatCornerEnabled)
        return Given::AcrossFlats;
    if (inputs.acrossFlatCorner)
        return Given::AcrossFlatCorner;
    if (inputs.oneFlat)
        return Given::OneFlat;
    return Given::None;
}

std::optional<int> sidesOf(std::string_view sidesText)
{
    return wholeNumber(leadingNumber(sidesText));
}

Check checkSides(std::string_view sidesText)
{
    const double value = leadingNumber(sidesText);
    if (value <= 2)
        return Check::TooFewSides;
    const auto sides = sidesOf(sidesText);
    if (value > kMaxSides || !sides || *sides > kMaxSides)
        return Check::TooManySides;
    return Check::Passed;
}

Result solve(const Inputs& inputs)
{
    Result result;
    result.check = checkSides(inputs.sides);
    if (result.check != Check::Passed)
        return result;
    if (inputs.dimension.empty()) {
        result.check = Check::DimensionMissing;
        return result;
    }

    const double rad = 4 * std::atan(1.0) / 180;
    const int n = *sidesOf(inputs.sides);
    const double alpha = 360.0 / n / 2;   // half the central angle of one side
    const double beta = (180 - 2 * alpha) / 2;
    const double gamma = 2 * alpha;       // the central angle of one side
    const double D = leadingNumber(inputs.dimension);
    const double h = D / 2;
    const Given given = givenKind(inputs);
    result.sides = n;

    if (inputs.wanted == Wanted::Inscribed) {
        double d = 0;
        switch (given) {
        case Given::AcrossFlats:
            d = 2 * (h / std::cos(alpha * rad));
            break;
        case Given::AcrossFlatCorner:
            if (n == 3) {
                d = D / 3 + D;
            } else {
                const double halfSide = 2 * h * std::tan(alpha / 2 * rad);
                const double side = 2 * halfSide;
                d = 2 * (side * std::sin(beta * rad) / std::sin(gamma * rad));
            }
            break;
        case Given::OneFlat:
            d = 2 * (std::sin(beta * rad) * D / std::sin(gamma * rad));
            break;
        case Given::None:
            break;
        }
        result.diameter = d;
        result.diameterText = patternText(d, ".0000");
        result.overlayRadius = kOutlineRadius;
    } else if (inputs.wanted == Wanted::Circumscribed) {
        double d = 0;
        switch (given) {
        case Given::AcrossFlats:
            // The across-flats size is the inscribed circle itself: the typed text, formatted.
            d = D;
            break;
        case Given::AcrossFlatCorner:
            if (n == 3) {
                d = (D / 3 + D) / 2;
            } else {
                const double halfSide = 2 * h * std::tan(alpha / 2 * rad);
                d = 2 * (halfSide / std::tan(alpha * rad));
            }
            break;
        case Given::OneFlat:
            d = 2 * (h / std::tan(alpha * rad));
            break;
        case Given::None:
            break;
        }
        result.diameter = d;
        result.diameterText = patternText(d, ".0000");
        result.overlayRadius = kOutlineRadius * std::cos(alpha * rad);
    }

    double side = 0;
    switch (given) {
    case Given::AcrossFlats: side = 2 * (std::tan(alpha * rad) / 2 * D); break;
    case Given::AcrossFlatCorner: side = 4 * (std::tan(alpha / 2 * rad) / 2 * D); break;
    case Given::OneFlat: side = D; break;
    case Given::None: break;
    }
    if (given != Given::None) {
        const double R = std::sin(beta * rad) * side / std::sin(gamma * rad);
        // Squares that overflow leave Inf - Inf, which is no number: it must
        // not pass for an apothem of 0 (max() would make it one).
        const double apothemSquared = R * R - side * side / 4;
        result.area = std::isfinite(apothemSquared) ? n * side / 2 * std::sqrt(std::max(0.0, apothemSquared))
                                                    : std::numeric_limits<double>::quiet_NaN();
    }

    if (!std::isfinite(result.diameter) || !std::isfinite(result.area)) {
        Result refused;
        refused.check = Check::OutOfRange;
        refused.sides = n;
        return refused;
    }
    result.areaCaption = "Area= " + patternText(result.area, ".00000");
    result.areaTooltip = signedNumberText(result.area);
    return result;
}

}  // namespace mx::polygon
