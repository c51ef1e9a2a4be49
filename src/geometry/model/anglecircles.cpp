// The circles in the angles of two crossing lines. Angles are in degrees: each
// line has its angle from the horizontal and from the vertical, measured from
// its lower end to its higher (right or upper) end.
#include "geometry/model/anglecircles.h"

#include <cmath>

#include "common/numbertext.h"
#include "geometry/model/intersections.h"

namespace mx::geometry {

namespace {

constexpr double kDegreesPerRadian = 57.2957795130824;

double degToRad() { return 4 * std::atan(1.0) / 180; }

struct LineAngles {
    Point2 p, q;         // p: the end with the larger X (larger Y when both X are equal)
    double theta = 0;    // from the horizontal
    double alpha = 0;    // from the vertical
};

LineAngles lineAngles(const QString& record)
{
    Point2 s{recordValue(record, 1), recordValue(record, 2)}, e{recordValue(record, 3), recordValue(record, 4)};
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
double tenDecimals(double x) { return mx::LeadingNumber(mx::PatternText(x, ".0000000000")); }

// The foot of the perpendicular from c to the line through p and q.
Point2 foot(const LineAngles& line, Point2 c)
{
    const double dx = line.p.x - line.q.x, dy = line.p.y - line.q.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0)
        return line.p;
    const double t = ((c.x - line.q.x) * dx + (c.y - line.q.y) * dy) / length2;
    return {line.q.x + t * dx, line.q.y + t * dy};
}

// R / sin(half the angle), the vertex-to-centre distance; 0 for no angle.
double centreDistance(double radius, double angle)
{
    const double s = std::sin(angle / 2 * degToRad());
    return s == 0 ? 0 : radius / s;
}

}  // namespace

double angleCircleRadius(double size, bool sizeIsRadius) { return sizeIsRadius ? size : size / 2; }

std::optional<AngleCircles> fitAngleCircles(const QString& pairItem, const QStringList& lineRecords, double radius)
{
    const auto pair = parseIntersectionItem(pairItem);
    if (!pair)
        return std::nullopt;
    std::optional<QString> recordA, recordB;
    for (const QString& record : lineRecords) {
        const auto number = recordNumber(record);
        if (number == pair->first)
            recordA = record;
        if (number == pair->second)
            recordB = record;
    }
    if (!recordA || !recordB)
        return std::nullopt;

    const LineAngles a = lineAngles(*recordA), b = lineAngles(*recordB);
    double a1 = std::abs(a.alpha) + std::abs(b.alpha);
    double a2 = std::abs(a.theta) + std::abs(b.theta);
    const double s1 = tenDecimals(std::abs(a2 / 2) - std::abs((a.theta + b.theta) / 2));
    const double s2 = tenDecimals(std::abs(a1 / 2) - std::abs((a.alpha + b.alpha) / 2));
    const bool sameLean = s1 == 0 && s2 == 0;
    if (sameLean) {
        a1 = std::abs(std::abs(a.alpha) - std::abs(b.alpha));
        a2 = 180 - a1;
    }

    const double d1 = centreDistance(radius, a1), d2 = centreDistance(radius, a2);
    const double m = (a.theta + b.theta) / 2 * degToRad(), bis = (a.alpha + b.alpha) / 2 * degToRad();
    const Point2 v{pair->x, pair->y};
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
    for (int i = 0; i < 4; ++i)
        fit.circles[i] = {centres[i], foot(a, centres[i]), foot(b, centres[i])};
    return fit;
}

std::vector<NewEntity> circleTangentEntities(const AngleCircles& fit, const QString& pairItem, int firstNumber,
                                             PictureOffset offset)
{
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

StoreResult placeAngleCircles(GeometryStore& store, const QString& pairItem, const QStringList& lineRecords,
                              double radius, PictureOffset offset, AngleCircles* built)
{
    const auto fit = fitAngleCircles(pairItem, lineRecords, radius);
    if (!fit)
        return StoreResult::failure(QStringLiteral("no pair of lines in \"%1\"").arg(pairItem));
    StoreResult result = store.append(circleTangentEntities(*fit, pairItem, store.lastNumber() + 1, offset));
    if (result && built)
        *built = *fit;
    return result;
}

}  // namespace mx::geometry
