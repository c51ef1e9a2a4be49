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
