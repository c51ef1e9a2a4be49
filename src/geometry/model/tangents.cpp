// Tangent geometry in degrees, with the folded direction of the line of
// centres and sign pairs by quadrant. A step whose arcsine cannot be taken
// keeps the angles it would have set, so every candidate is still produced.
#include "geometry/model/tangents.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "geometry/model/scaledmath.h"

namespace mx::geometry {

namespace {

constexpr double kDegreesPerRadian = 57.2957795130824;

double pi() { return std::numbers::pi; }
double degToRad() { return pi() / 180; }

// The direction of (dx, dy), both not negative, folded into 0..90 degrees.
double foldedDirection(double dx, double dy, double previous)
{
    if (dx == 0)
        return dy == 0 ? previous : 90;
    return std::atan(dy / dx) * kDegreesPerRadian;
}

// The arcsine of s in degrees as an arctangent; none when s is 1 or more.
std::optional<double> arcsineDegrees(double s)
{
    if (!(s < 1) || !std::isfinite(s))
        return std::nullopt;
    return (180 / pi()) * std::atan(s / std::sqrt(1 - s * s));
}

double rsin(double r, double degrees) { return r * std::sin(degrees * degToRad()); }
double rcos(double r, double degrees) { return r * std::cos(degrees * degToRad()); }

}  // namespace

std::array<Segment, 4> circleTangentLines(const CircleShape& first, const CircleShape& second, bool* allTangent)
{
    if (allTangent)
        *allTangent = false;
    const double x1 = first.centre.x, y1 = first.centre.y, r1 = first.radius;
    const double x2 = second.centre.x, y2 = second.centre.y, r2 = second.radius;
    std::array<Segment, 4> out{};

    // Sign pairs by the position of the second centre; equal centres match no
    // row, and every candidate stays at the drawing origin.
    int sxOuter = 0, syOuter = 0, sxInner = 0, syInner = 0;
    auto signs = [&](int so, int to, int si, int ti) { sxOuter = so, syOuter = to, sxInner = si, syInner = ti; };
    if (y2 == y1 && x2 > x1)
        signs(1, 1, 1, 1);
    else if (y2 == y1 && x2 < x1)
        signs(-1, -1, -1, -1);
    else if (x2 == x1 && y2 > y1)
        signs(1, 1, 1, 1);
    else if (x2 == x1 && y2 < y1)
        signs(1, -1, -1, -1);
    else if (x2 > x1 && y2 > y1)
        signs(1, 1, 1, 1);
    else if (x2 < x1 && y2 > y1)
        signs(-1, 1, -1, 1);
    else if (x2 < x1 && y2 < y1)
        signs(-1, -1, -1, -1);
    else if (x2 > x1 && y2 < y1)
        signs(1, -1, 1, -1);
    else
        return out;

    const double dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const double d = lengthOf(dx, dy);
    const double theta = foldedDirection(dx, dy, 0);
    double a1 = 0, a2 = 0, a3 = 0, a4 = 0;
    const auto e = arcsineDegrees(std::abs(r1 - r2) / d);
    if (e) {
        a1 = r2 <= r1 ? theta - *e : theta + *e;
        a2 = r2 <= r1 ? theta + *e : theta - *e;
    }
    const auto i = arcsineDegrees(std::abs(r1 + r2) / d);
    if (i) {
        a3 = theta - *i;
        a4 = theta + *i;
    }
    // Both arcsines are taken only for circles apart: touching, overlapping
    // or nested circles leave candidates that touch neither circle.
    if (allTangent)
        *allTangent = e && i;

    const double sx = sxOuter, sy = syOuter, tx = sxInner, ty = syInner;
    out[0] = {{x1 - sx * rsin(r1, a1), y1 + sy * rcos(r1, a1)}, {x2 - sx * rsin(r2, a1), y2 + sy * rcos(r2, a1)}};
    out[1] = {{x1 - tx * rsin(r1, a3), y1 + ty * rcos(r1, a3)}, {x2 + tx * rsin(r2, a3), y2 - ty * rcos(r2, a3)}};
    out[2] = {{x1 + sx * rsin(r1, a2), y1 - sy * rcos(r1, a2)}, {x2 + sx * rsin(r2, a2), y2 - sy * rcos(r2, a2)}};
    out[3] = {{x1 + tx * rsin(r1, a4), y1 - ty * rcos(r1, a4)}, {x2 - tx * rsin(r2, a4), y2 + ty * rcos(r2, a4)}};
    return out;
}

std::pair<Point2, Point2> PointTangents::from(Point2 outer, bool* tangent)
{
    const double cx = circle_.centre.x, cy = circle_.centre.y, r = circle_.radius;
    const double px = outer.x, py = outer.y;
    const double dx = std::abs(cx - px), dy = std::abs(cy - py);
    const double d = lengthOf(dx, dy);
    const double theta = foldedDirection(dx, dy, 0);
    // Inside or on the circle (or at its centre) there is no arcsine: the
    // angles of the previous outer point stay, and the candidates are no
    // tangents.
    bool outside = false;
    if (d > 0) {
        if (const auto alpha = arcsineDegrees(r / d)) {
            a1_ = theta - *alpha;
            a2_ = theta + *alpha;
            outside = true;
        }
    }
    if (tangent)
        *tangent = outside;
    const double s1 = rsin(r, a1_), c1 = rcos(r, a1_), s2 = rsin(r, a2_), c2 = rcos(r, a2_);

    // Exact comparisons: a point on an axis through the centre takes its axis row.
    if (cy - py == 0 && cx < px)
        return {{cx - s1, cy + c1}, {cx - s1, cy - c1}};
    if (cy - py == 0 && cx > px)
        return {{cx + s1, cy - c1}, {cx + s1, cy + c1}};
    if (cx - px == 0 && cy < py)
        return {{cx + s1, cy + c1}, {cx - s1, cy + c1}};
    if (cx - px == 0 && cy > py)
        return {{cx + s1, cy - c1}, {cx - s1, cy - c1}};
    if (cx < px && cy < py)
        return {{cx - s1, cy + c1}, {cx + s2, cy - c2}};
    if (cx > px && cy > py)
        return {{cx + s1, cy - c1}, {cx - s2, cy + c2}};
    if (cx < px && cy > py)
        return {{cx - s1, cy - c1}, {cx + s2, cy + c2}};
    if (cx > px && cy < py)
        return {{cx + s1, cy + c1}, {cx - s2, cy - c2}};
    return {};  // the outer point is the centre: the tangent points stay at 0
}

}  // namespace mx::geometry
