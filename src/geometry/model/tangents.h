// Tangent lines of Connect Two Entities: the four common tangents of two
// circles, and the two tangents from an outer point (a point entity or a line
// end) to a circle, each in the order that numbers the candidates.
#pragma once

#include <array>
#include <utility>

namespace mx::geometry {

struct Point2 {
    double x = 0;
    double y = 0;
    bool operator==(const Point2&) const = default;
};

// A candidate line from (X1, Y1) on the first entity to (X2, Y2) on the second.
struct Segment {
    Point2 start;
    Point2 end;
    bool operator==(const Segment&) const = default;
};

struct CircleShape {
    Point2 centre;
    double radius = 0;
};

// Outer tangent, inner tangent, outer, inner; each from its tangent point on
// the first circle to its tangent point on the second. Circles without four
// common tangents (touching, overlapping, nested or concentric) still give
// four segments (see the source for what they hold); *allTangent says whether
// all four are true tangents.
std::array<Segment, 4> circleTangentLines(const CircleShape& first, const CircleShape& second,
                                          bool* allTangent = nullptr);

// The tangent points T1, T2 for a sequence of outer points to one circle: the
// angles of one outer point carry over to the next when the next one lies
// inside or on the circle (a line's second end).
class PointTangents {
public:
    explicit PointTangents(const CircleShape& circle) : circle_(circle) {}
    // *tangent says whether the outer point lies outside the circle, so that
    // both lines to it are true tangents.
    std::pair<Point2, Point2> from(Point2 outer, bool* tangent = nullptr);

private:
    CircleShape circle_;
    double a1_ = 0;
    double a2_ = 0;
};

}  // namespace mx::geometry
