// Arithmetic that stays in range wherever its answer does: coordinates far
// from the origin (1E+300 and beyond) would overflow the squares and products
// of the plain formulas. Scaling by a power of two is exact, so for ordinary
// coordinates the scaled formulas give the plain formulas' results bit for bit.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace mx::geometry {

// The power of two that brings the largest magnitude among values near 1;
// 0 when they are all 0 (or one is not finite, where nothing helps).
inline int scaleExponent(std::initializer_list<double> values)
{
    double largest = 0;
    for (const double v : values) {
        if (!std::isfinite(v))
            return 0;
        largest = std::max(largest, std::abs(v));
    }
    if (largest == 0)
        return 0;
    int exponent = 0;
    std::frexp(largest, &exponent);
    return exponent;
}

// v times 2 to the power -exponent, exact unless it falls below the normal range.
inline double scaledDown(double v, int exponent) { return std::ldexp(v, -exponent); }
inline double scaledUp(double v, int exponent) { return std::ldexp(v, exponent); }

// A vector held as a pair near 1 and a power of two: (x, y) times 2 to the
// power exponent. Two lines of very different sizes each keep their own
// scale this way, so that the products of a short line's differences do not
// vanish beside a far-off line's coordinates, nor a far-off line's overflow.
struct ScaledVector {
    double x = 0;
    double y = 0;
    int exponent = 0;
};

// The difference to - from of two points, each component rounded once as
// the plain difference rounds it, then brought near 1. Where the plain
// difference would overflow (ends on both sides of the range's halfway
// mark), the halves are subtracted instead: exact for numbers that large.
inline ScaledVector scaledDifference(double fromX, double fromY, double toX, double toY)
{
    double dx = toX - fromX, dy = toY - fromY;
    int exponent = 0;
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        dx = toX / 2 - fromX / 2;
        dy = toY / 2 - fromY / 2;
        exponent = 1;
    }
    const int scale = scaleExponent({dx, dy});
    return {scaledDown(dx, scale), scaledDown(dy, scale), exponent + scale};
}

// start plus step times 2 to the power exponent, worked at a quarter of the
// scale where the step or the plain sum would leave the range but the sum
// does not.
inline double offsetBy(double start, double step, int exponent)
{
    const double plain = start + scaledUp(step, exponent);
    if (std::isfinite(plain))
        return plain;
    return scaledUp(start / 4 + scaledUp(step, exponent - 2), 2);
}

// The length of (dx, dy): the plain square root where the squares stay in
// range, std::hypot where they would not.
inline double lengthOf(double dx, double dy)
{
    const double plain = std::sqrt(dx * dx + dy * dy);
    if (std::isfinite(plain) && plain >= 1e-150)
        return plain;
    return std::hypot(dx, dy);
}

}  // namespace mx::geometry
