// The circles in the angles of two crossing lines. Angles are in degrees: each
// line has its angle from the horizontal and from the vertical, measured from
// its lower end to its higher (right or upper) end.
#include "geometry/model/anglecircles.h"

#include <cmath>
#include <numbers>

#include "base/numbertext.h"
#include "geometry/model/intersections.h"
#include "geometry/model/scaledmath.h"

namespace mx::geometry {

namespace {

constexpr double kDegreesPerRadian = 57.2957795130824;

double degToRad() { return std::numbers::pi / 180; }

struct LineAngles {
    Point2 p, q;         // p: the end with the larger X (larger Y when both X are equal)
    double theta = 0;    // from the horizontal
    double alpha = 0;    // from the vertical
};

// A line's ends as its record holds them, times 2 to the power -exponent.
LineAngles lineAngles(const QString& record, int exponent)
{
    auto at = [&](int k) { return scaledDown(recordValue(record, k), exponent); };
    Point2 s{at(1), at(2)}, e{at(3), at(4)};
    LineAngles l;
    const bool startIsP = s.x > e.x || (s.x == e.x && s.y > e.y);
    l.p = startIsP ? s : e;
    l.q = startIsP ? e : s;
    const double dx = l.p.x - l.q.x, dy = l.p.y - l.q.y;
    l.theta = dx == 0 ? 90 : std::atan(dy / dx) * kDegreesPerRadian;
    l.alpha = dy == 0 ? 90 : std::atan(dx / dy) * kDegreesPerRadian;
    return l;
}

// Read back after rounding to ten decimals, so that equal angles compare equal.
double tenDecimals(double x) { return mx::leadingNumber(mx::patternText(x, ".0000000000")); }

// The foot of the perpendicular from c to the line through p and q, which
// passes through the vertex v: measured from v, which lies near c, so that
// far-off line ends do not swamp the small distances. The direction is
// brought near 1 on its own: beside a far-reaching line, a short one is
// scaled so far down with the pair that its squared length would vanish.
// A power of two changes nothing else, so ordinary lines give the same feet.
Point2 foot(const LineAngles& line, Point2 v, Point2 c)
{
    const int exponent = scaleExponent({line.p.x - line.q.x, line.p.y - line.q.y});
    const double dx = scaledDown(line.p.x - line.q.x, exponent), dy = scaledDown(line.p.y - line.q.y, exponent);
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0)
        return line.p;
    const double t = ((c.x - v.x) * dx + (c.y - v.y) * dy) / length2;
    return {v.x + t * dx, v.y + t * dy};
}

// R / sin(half the angle), the vertex-to-centre distance; 0 for no angle.
double centreDistance(double radius, double angle)
{
    const double s = std::sin(angle / 2 * degToRad());
    return s == 0 ? 0 : radius / s;
}

}  // namespace

double angleCircleRadius(double size, bool sizeIsRadius) { return sizeIsRadius ? size : size / 2; }

std::optional<AngleCircles> fitAngleCircles(const IntersectionPair& pair, const QStringList& lineRecords, double radius)
{
    std::optional<QString> recordA, recordB;
    for (const QString& record : lineRecords) {
        const auto number = recordNumber(record);
        if (number == pair.first)
            recordA = record;
        if (number == pair.second)
            recordB = record;
    }
    if (!recordA || !recordB)
        return std::nullopt;

    // Worked near 1 and scaled back, so that far-off lines do not overflow
    // the squares of the perpendicular feet; the angles do not change with
    // the scale.
    const int exponent = scaleExponent({recordValue(*recordA, 1), recordValue(*recordA, 2), recordValue(*recordA, 3),
                                        recordValue(*recordA, 4), recordValue(*recordB, 1), recordValue(*recordB, 2),
                                        recordValue(*recordB, 3), recordValue(*recordB, 4), pair.x, pair.y, radius});
    const LineAngles a = lineAngles(*recordA, exponent), b = lineAngles(*recordB, exponent);
    double a1 = std::abs(a.alpha) + std::abs(b.alpha);
    double a2 = std::abs(a.theta) + std::abs(b.theta);
    const double s1 = tenDecimals(std::abs(a2 / 2) - std::abs((a.theta + b.theta) / 2));
    const double s2 = tenDecimals(std::abs(a1 / 2) - std::abs((a.alpha + b.alpha) / 2));
    const bool sameLean = s1 == 0 && s2 == 0;
    if (sameLean) {
        a1 = std::abs(std::abs(a.alpha) - std::abs(b.alpha));
        a2 = 180 - a1;
    }

    const double scaledRadius = scaledDown(radius, exponent);
    const double d1 = centreDistance(scaledRadius, a1), d2 = centreDistance(scaledRadius, a2);
    const double m = (a.theta + b.theta) / 2 * degToRad(), bis = (a.alpha + b.alpha) / 2 * degToRad();
    const Point2 v{scaledDown(pair.x, exponent), scaledDown(pair.y, exponent)};
    auto at = [&](double d, double ux, double uy) { return Point2{v.x + d * ux, v.y + d * uy}; };

    std::array<Point2, 4> centres;
    if (sameLean) {
        centres = {at(-d1, std::cos(m), std::sin(m)), at(d1, std::cos(m), std::sin(m)),
                   at(d2, -std::cos(bis), std::sin(bis)), at(-d2, -std::cos(bis), std::sin(bis))};
    } else {
        centres = {at(d1, std::sin(m), -std::cos(m)), at(-d1, std::sin(m), -std::cos(m)),
                   at(d2, std::cos(bis), -std::sin(bis)), at(-d2, std::cos(bis), -std::sin(bis))};
    }
    AngleCircles fit;
    fit.radius = radius;
    auto up = [exponent](Point2 p) { return Point2{scaledUp(p.x, exponent), scaledUp(p.y, exponent)}; };
    for (int i = 0; i < 4; ++i)
        fit.circles[i] = {up(centres[i]), up(foot(a, v, centres[i])), up(foot(b, v, centres[i]))};
    return fit;
}

bool angleCirclesInRange(const AngleCircles& fit)
{
    for (const AngleCircle& c : fit.circles)
        for (const Point2 p : {c.centre, c.onFirst, c.onSecond})
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (fit.circles[i].centre == fit.circles[j].centre)
                return false;
    return std::isfinite(fit.radius);
}

std::vector<NewEntity> circleTangentEntities(const AngleCircles& fit, const IntersectionPair& pair, int firstNumber,
                                             PictureOffset offset)
{
    const QString pairItem = intersectionItem(pair);
    std::vector<NewEntity> out;
    int number = firstNumber;
    for (const AngleCircle& c : fit.circles) {
        const QString points = QLatin1Char('#') + numberText(c.onFirst.x) + QLatin1Char('$') + numberText(c.onFirst.y) +
                               QLatin1Char('^') + numberText(c.onSecond.x) + QLatin1Char('&') +
                               numberText(c.onSecond.y);
        const QString record =
            recordFront(number, {numberText(2 * fit.radius), numberText(c.centre.x), numberText(c.centre.y)})
                .item(kCircleTangentWord).zone().item(pairItem).zone().zone().item(points).text();
        out.push_back({EntityKind::Circle,
                       {c.centre.x + offset.halfWidth, c.centre.y + offset.halfHeight, fit.radius, 0},
                       number,
                       record});
        ++number;
    }
    return out;
}

StoreResult placeAngleCircles(GeometryStore& store, const IntersectionPair& pair, const QStringList& lineRecords,
                              double radius, PictureOffset offset, AngleCircles* built)
{
    const auto fit = fitAngleCircles(pair, lineRecords, radius);
    if (!fit)
        return StoreResult::failure(
            QStringLiteral("no pair of lines in \"%1\"").arg(intersectionItem(pair)));
    if (!angleCirclesInRange(*fit))
        return StoreResult::outOfRange(QStringLiteral("circles in the angle of \"%1\": beyond the range of numbers")
                                           .arg(intersectionItem(pair)));
    StoreResult result = store.append(circleTangentEntities(*fit, pair, store.lastNumber() + 1, offset));
    if (result && built)
        *built = *fit;
    return result;
}

}  // namespace mx::geometry
