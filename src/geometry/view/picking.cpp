/*
 * Implements the pointer tests, tooltips and Connect limits. Values are compared by formatting
 * both through a qt::patternText mask and comparing the resulting texts, so "under the pointer"
 * means agreeing after rounding to that mask. Circles and points choose their mask by unit, while
 * lines compare their slope from the start point in whole degrees. PassSelection keeps three sets
 * per role, indexed by kind. pickCapacityMessage and candidateCount derive Connect's line needs
 * from the two selected kinds.
 */
#include "geometry/view/picking.h"

#include <cmath>

#include "base/qnumbertext.h"

namespace mx::geometry {

namespace {

// This is 180 / pi, turning atan's radians into degrees.
constexpr double kDegreesPerRadian = 57.2957795130824;

// The arctangent of a ratio in degrees; a zero divisor gives an infinite
// ratio and so 90 or -90 by its sign. 0 / 0 has none.
double slopeDegrees(double rise, double run) {
    return std::atan(rise / run) * kDegreesPerRadian;
}

QString fourPlaces(double v) { return qt::patternText(v, QStringLiteral(".0000")); }

const char* hoverMask(LengthUnit unit, bool circle) {
    // Inches compare to tenths; millimetres compare in whole units, with circles using "0." and
    // points using "0".
    if (unit == LengthUnit::Inches) return ".0";
    return circle ? "0." : "0";
}

bool strictlyBetween(float v, double a, double b) {
    // The bounds are narrowed to float to match the pointer's float coordinate. The test is
    // strict, so a pointer exactly on an end is outside.
    const float lo = static_cast<float>(std::min(a, b));
    const float hi = static_cast<float>(std::max(a, b));
    return lo < v && v < hi;
}

}  // namespace

float pointerCoordinate(double drawing) {
    // The value is rounded through text and read back. For example, 3.14159 becomes "3.14" and
    // then 3.14f.
    return static_cast<float>(qt::leadingNumber(qt::patternText(drawing, QStringLiteral(".00"))));
}

QString readOutText(double drawing) { return fourPlaces(drawing); }

bool sameUnderMask(double a, double b, const char* mask) {
    // Infinite or NaN values, such as the slope of 0/0, never match anything, not even each other.
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    const QString m = QString::fromLatin1(mask);
    return qt::patternText(a, m) == qt::patternText(b, m);
}

bool circleUnderPointer(float mouseX, float mouseY, double centreX, double centreY, double radius,
                        LengthUnit unit) {
    // For example, with a radius of 2 inches and the pointer 2.04 from the centre, both values
    // round to 2.0 at one decimal, so the circle is hit.
    const double d = std::hypot(mouseX - centreX, mouseY - centreY);
    return sameUnderMask(radius, d, hoverMask(unit, true));
}

bool pointUnderPointer(float mouseX, float mouseY, double x, double y, LengthUnit unit) {
    const char* mask = hoverMask(unit, false);
    return sameUnderMask(mouseX, x, mask) && sameUnderMask(mouseY, y, mask);
}

bool lineUnderPointer(float mouseX, float mouseY, const LineEnds& l) {
    // Both slopes are measured from the start point. Because atan folds directions 180° apart
    // together, a pointer on the line's extension behind the start also matches, which is why the
    // between test follows.
    const double a = slopeDegrees(l.y1 - l.y2, l.x1 - l.x2);
    const double m = slopeDegrees(l.y1 - mouseY, l.x1 - mouseX);
    if (!sameUnderMask(a, m, "0")) return false;
    // The Y fallback lets a vertical line, whose X span is empty when tested strictly, still be
    // hit.
    return strictlyBetween(mouseX, l.x1, l.x2) || strictlyBetween(mouseY, l.y1, l.y2);
}

bool nearHorizontalLine(float mouseX, float mouseY, const LineEnds& l) {
    // The line's Y values must be exactly equal; only the pointer's Y is rounded, to one decimal.
    return l.y1 == l.y2 && strictlyBetween(mouseX, l.x1, l.x2) && sameUnderMask(mouseY, l.y1, "0.0");
}

double lineDirection(const LineEnds& l) {
    const double dx = l.x1 - l.x2, dy = l.y1 - l.y2;
    if (dx == 0 && dy == 0) return 0;
    if (dx == 0) return dy < 0 ? 90 : 270;
    if (dy == 0) return dx > 0 ? 180 : 0;
    // dx and dy run from end to start, so the quadrant is fixed from their signs. For example, a
    // line from (0,0) to (1,-1) has dx=-1 and dy=1, giving a=-45 and then 360-45=315. A line from
    // (0,0) to (-1,1) takes the last branch: 180-45=135.
    const double a = slopeDegrees(dy, dx);
    if (dx < 0) return dy < 0 ? a : 360 + a;
    return 180 + a;
}

double lineLength(const LineEnds& l) {
    const double dx = l.x1 - l.x2, dy = l.y1 - l.y2;
    return std::sqrt(dx * dx + dy * dy);
}

QString circleTip(int number, double radius, double x, double y) {
    return QStringLiteral("Circle ") + numberText(number) + QStringLiteral("  Diameter = ") +
           fourPlaces(2 * radius) + QStringLiteral("  X = ") + fourPlaces(x) +
           QStringLiteral("  Y = ") + fourPlaces(y);
}

QString lineTip(int number, const LineEnds& l) {
    return QStringLiteral("Line ") + numberText(number) + QStringLiteral("  Length= ") +
           fourPlaces(lineLength(l)) + QStringLiteral(" Start X= ") + fourPlaces(l.x1) +
           QStringLiteral(", Start Y= ") + fourPlaces(l.y1) + QStringLiteral(" - End X= ") +
           fourPlaces(l.x2) + QStringLiteral(", End Y= ") + fourPlaces(l.y2) +
           QStringLiteral(", Angle= ") + numberText(lineDirection(l));
}

QString pointTip(int number, double x, double y) {
    return QStringLiteral("Point ") + numberText(number) + QStringLiteral("  X = ") + fourPlaces(x) +
           QStringLiteral(" Y = ") + fourPlaces(y);
}

bool SelectionWindow::contains(double x, double y) const {
    const double xlo = std::min(x1, x2), xhi = std::max(x1, x2);
    const double ylo = std::min(y1, y2), yhi = std::max(y1, y2);
    // The test is strict on all four sides, so a reference point on the border is outside.
    return xlo < x && x < xhi && ylo < y && y < yhi;
}

void PassSelection::clear() {
    for (auto& s : caught_) s.clear();
    for (auto& s : passed_) s.clear();
}

bool PassSelection::anyCaught() const {
    for (const auto& s : caught_)
        if (!s.isEmpty()) return true;
    return false;
}

int PassSelection::index(EntityKind kind) {
    switch (kind) {
        case EntityKind::Circle: return 0;
        case EntityKind::Line: return 1;
        // Point and every other kind, None included, share set 2.
        default: return 2;
    }
}

QString pickCapacityMessage(EntityKind pickKind, int pickStep, EntityKind first, EntityKind second,
                            const EntityArrays& a) {
    // Refused when the kind just picked has no free slot left: its count is
    // the next free element, so the arrays are full when one more slot would
    // pass their end.
    if (pickKind == EntityKind::Circle && a.circleCount + kCircleSlot > kMaxCircles * kCircleSlot)
        return QStringLiteral("Sorry. Only 12 Circles Can Be Created!");
    // The second pick completes a connection, so room is checked for all of its candidate lines: 1
    // for point–point, 2 for point–circle and 4 for circle–circle. Pairs that include a line need
    // no room here. For example, 12 lines in use plus 4 needed exceeds 14, so the pick is refused.
    if (pickStep == 1) {
        const bool firstPoint = first == EntityKind::Point, secondPoint = second == EntityKind::Point;
        const bool firstCircle = first == EntityKind::Circle, secondCircle = second == EntityKind::Circle;
        int lines = 0;
        if (firstPoint && secondPoint)
            lines = 1;
        else if ((firstPoint && secondCircle) || (firstCircle && secondPoint))
            lines = 2;
        else if (firstCircle && secondCircle)
            lines = 4;
        if (lines > 0 && a.lineCount + lines * kLineSlot > kMaxLines * kLineSlot)
            return QStringLiteral("Sorry. Only 14 Lines Can Be Created!");
    }
    // The checks run in order, so a circle refusal takes precedence over a line refusal, and a
    // line refusal over a point refusal.
    if (pickKind == EntityKind::Point && a.pointCount + kPointSlot > kMaxPoints * kPointSlot)
        return QStringLiteral("Sorry. Only 14 Points Can Be Created!");
    return {};
}

int candidateCount(EntityKind first, EntityKind second) {
    if (first == EntityKind::None || second == EntityKind::None) return 0;
    const bool firstPoint = first == EntityKind::Point, secondPoint = second == EntityKind::Point;
    if (firstPoint && secondPoint) return 1;
    // Any pair without a point, including pairs of line kinds, counts 4.
    if (firstPoint || secondPoint) return 2;
    return 4;
}

}  // namespace mx::geometry
