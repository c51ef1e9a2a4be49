#include "geometry/view/drawingclip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mx::geometry {

bool clipSegment(QPointF& a, QPointF& b, const ClipBox& box)
{
    const double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    const double dx = bx - ax, dy = by - ay;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    // The segment is a + t (b - a), t from 0 to 1; each edge bounds t from
    // one side. A segment parallel to an edge is inside that edge's side
    // wholly or not at all.
    double enter = 0, leave = 1;
    int enterEdge = -1, leaveEdge = -1;  // 0, 1: left, right; 2, 3: top, bottom
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - box.left, box.right - ax, ay - box.top, box.bottom - ay};
    for (int edge = 0; edge < 4; ++edge) {
        if (p[edge] == 0) {
            if (q[edge] < 0)
                return false;
            continue;
        }
        const double t = q[edge] / p[edge];
        if (p[edge] < 0) {
            if (t > leave)
                return false;
            if (t > enter)
                enter = t, enterEdge = edge;
        } else {
            if (t < enter)
                return false;
            if (t < leave)
                leave = t, leaveEdge = edge;
        }
    }
    const double edges[4] = {box.left, box.right, box.top, box.bottom};
    // The cut end, worked from the nearer end. Near b, t lies close to 1,
    // where a double holds it only to 2^-53 of the whole segment, which for a
    // far end is many pixels; the share of the segment left to b is worked
    // from b's own distance to the edge instead.
    auto at = [&](double t, int edge) {
        QPointF point;
        if (t <= 0.5) {
            point = {ax + t * dx, ay + t * dy};
        } else {
            const double rest = edge < 2 ? (bx - edges[edge]) / dx : (by - edges[edge]) / dy;
            point = {bx - rest * dx, by - rest * dy};
        }
        if (edge == 0 || edge == 1)
            point.setX(edges[edge]);
        if (edge == 2 || edge == 3)
            point.setY(edges[edge]);
        return point;
    };
    const QPointF from = enterEdge >= 0 ? at(enter, enterEdge) : a;
    const QPointF to = leaveEdge >= 0 ? at(leave, leaveEdge) : b;
    a = from;
    b = to;
    return true;
}

std::optional<ArcSpan> visibleArc(const QPointF& centre, double rx, double ry, const ClipBox& box)
{
    // The box in units of the radius about the centre: there the circle is
    // the unit circle. It misses the box when the box's nearest point lies
    // outside it, and passes round the box when its farthest corner lies
    // inside.
    const double left = (box.left - centre.x()) / rx, right = (box.right - centre.x()) / rx;
    const double top = (box.top - centre.y()) / ry, bottom = (box.bottom - centre.y()) / ry;
    const double nearX = std::max({left, 0.0, -right}), nearY = std::max({top, 0.0, -bottom});
    const double farX = std::max(std::abs(left), std::abs(right));
    const double farY = std::max(std::abs(top), std::abs(bottom));
    if (nearX * nearX + nearY * nearY > 1 || farX * farX + farY * farY < 1)
        return std::nullopt;
    if (left < 0 && right > 0 && top < 0 && bottom > 0)
        return ArcSpan{0, 2 * std::numbers::pi};
    // With the centre outside, the box lies within half a turn seen from it:
    // the angles to its corners, measured from the direction of its middle,
    // bound the arc without a jump at the half turn.
    const double towards = std::atan2((top + bottom) / 2, (left + right) / 2);
    double low = 0, high = 0;
    for (const double cx : {left, right}) {
        for (const double cy : {top, bottom}) {
            const double turn = std::atan2(cy * std::cos(towards) - cx * std::sin(towards),
                                           cx * std::cos(towards) + cy * std::sin(towards));
            low = std::min(low, turn);
            high = std::max(high, turn);
        }
    }
    return ArcSpan{towards + low, towards + high};
}

QList<QPointF> arcPolyline(const QPointF& centre, double rx, double ry, const ArcSpan& span, double tolerance)
{
    // A chord spanning the angle s strays from the arc by r (1 - cos(s / 2)).
    const double radius = std::max(rx, ry);
    const double step = 2 * std::acos(1 - tolerance / radius);
    const int chords = std::clamp(static_cast<int>(std::ceil((span.to - span.from) / step)), 1, 4096);
    QList<QPointF> arc;
    arc.reserve(chords + 1);
    for (int i = 0; i <= chords; ++i) {
        const double angle = span.from + (span.to - span.from) * i / chords;
        arc.append({centre.x() + rx * std::cos(angle), centre.y() + ry * std::sin(angle)});
    }
    return arc;
}

}  // namespace mx::geometry
