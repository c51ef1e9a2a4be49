// The to-scale placement of the solved oblique triangle.
#include "triangles/oblique/obliquefigure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mx::oblique {

std::optional<ScaleTriangle> scaleTriangle(const Triangle& full) {
    const double a = full.a, b = full.b, c = full.c;
    // A side near the largest double overflows when multiplied first: the
    // ratio is taken first then.
    const auto scaled = [](double side, double longest) {
        const double product = 2200 * side / longest;
        return std::isfinite(product) ? product : 2200 * (side / longest);
    };
    // The longest side becomes 2200 twips; ties go to a, then b.
    double lengthB = 0, lengthC = 0;
    if (a >= b && a >= c) {
        lengthB = scaled(b, a);
        lengthC = scaled(c, a);
    } else if (b >= a && b >= c) {
        lengthB = 2200;
        lengthC = scaled(c, b);
    } else {
        lengthC = 2200;
        lengthB = scaled(b, c);
    }
    const double t = full.A * (std::numbers::pi / 180);
    const double dx = lengthC * std::cos(t);
    const double dy = lengthC * std::sin(t);

    // With an obtuse angle A, B' lies left of A'.
    double x0 = full.A <= 105 ? 4000 : 5000;
    const double left = x0 + std::min(0.0, dx);
    const double right = x0 + std::max(lengthB, dx);
    if (right > kScaleFreeRight)
        x0 -= right - kScaleFreeRight;
    else if (left < kScaleFreeLeft)
        x0 += kScaleFreeLeft - left;

    // The drawing takes its coordinates in single precision.
    auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    const double y0 = 2350.5;
    ScaleTriangle s;
    s.a = {single(x0), single(y0)};
    s.c = {single(x0 + lengthB), single(y0)};
    s.b = {single(x0 + dx), single(y0 - dy)};
    for (const QPointF& p : {s.a, s.b, s.c})
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return std::nullopt;
    return s;
}

}  // namespace mx::oblique
