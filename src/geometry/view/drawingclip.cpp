#include "geometry/view/drawingclip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace mx::geometry {

namespace {

// Sums and products of doubles with the part rounding left out kept beside
// them (both exact, with no overflow nor underflow on the way).
struct Exact {
    double value, rest;
};
Exact sumOf(double a, double b)
{
    const double sum = a + b, bPart = sum - a;
    return {sum, (a - (sum - bPart)) + (b - bPart)};
}
Exact productOf(double a, double b)
{
    const double product = a * b;
    return {product, std::fma(a, b, -product)};
}

// The exact sum of a few dozen doubles, as parts that do not overlap, the
// smallest first; its value is rounded only once they are all in.
class ExactSum {
public:
    void add(double x)
    {
        int kept = 0;
        for (int i = 0; i < count_; ++i) {
            const Exact s = sumOf(x, parts_[i]);
            if (s.rest != 0)
                parts_[kept++] = s.rest;
            x = s.value;
        }
        if (x != 0 && kept < int(parts_.size()))
            parts_[kept++] = x;
        count_ = kept;
    }
    double value() const
    {
        double sum = 0;
        for (int i = 0; i < count_; ++i)
            sum += parts_[i];
        return sum;
    }

private:
    std::array<double, 40> parts_{};
    int count_ = 0;
};

// An end this many pixels (at least) from the area's middle lies so far off
// that a cut worked from it by the ends' own parameter would be pixels
// coarse; nearer, such a cut is good to a millionth of a pixel.
double farPixels(const ClipBox& box)
{
    return std::max(1.0e6, 4 * ((box.right - box.left) + (box.bottom - box.top)));
}

bool farFrom(const QPointF& p, const QPointF& middle, double far)
{
    return !(std::abs(p.x() - middle.x()) < far && std::abs(p.y() - middle.y()) < far);
}

// Cuts the segment a-b to the box by each edge's share of its length: right
// for ends that lie near the box, and for one far end when the other is near.
bool cutByShares(QPointF& a, QPointF& b, const ClipBox& box);

// The segment a-b, in coordinates mapped to the area's pixels by map, whose
// ends both lie far off: it is cut from the point on its line nearest
// centre (a point of those coordinates near the area's middle), found from
// the ends' exact differences from it, so that the cut lies on the true line
// however far the ends lie and however coarse their pixels would be.
bool cutFromNearest(const QPointF& a, const QPointF& b, const QPointF& centre, const PixelMapping& map,
                    const ClipBox& box, QPointF& from, QPointF& to, const QPointF& aRest = {},
                    const QPointF& bRest = {})
{
    double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y(), cx = centre.x(), cy = centre.y();
    double arx = aRest.x(), ary = aRest.y(), brx = bRest.x(), bry = bRest.y();
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by) ||
        !std::isfinite(arx) || !std::isfinite(ary) || !std::isfinite(brx) || !std::isfinite(bry))
        return false;
    // Brought by a power of two (exactly) to where no product overflows.
    const double largest = std::max({std::abs(ax), std::abs(ay), std::abs(bx), std::abs(by), std::abs(cx),
                                     std::abs(cy)});
    const int shift = largest > 0x1p500 ? std::ilogb(largest) - 500 : 0;
    if (shift != 0) {
        for (double* v : {&ax, &ay, &bx, &by, &cx, &cy, &arx, &ary, &brx, &bry})
            *v = std::ldexp(*v, -shift);
    }
    // The ends from the centre, exactly, each as the sum of three doubles.
    const std::array<double, 3> ex{ax, arx, -cx}, ey{ay, ary, -cy}, fx{bx, brx, -cx}, fy{by, bry, -cy};
    // Twice the area of the triangle centre, a, b: ex fy - ey fx, exactly
    // until the last rounding.
    ExactSum cross;
    for (const double p : ex) {
        for (const double q : fy) {
            const Exact term = productOf(p, q);
            cross.add(term.value);
            cross.add(term.rest);
        }
    }
    for (const double p : ey) {
        for (const double q : fx) {
            const Exact term = productOf(p, q);
            cross.add(-term.value);
            cross.add(-term.rest);
        }
    }
    const double dx = (bx - ax) + (brx - arx), dy = (by - ay) + (bry - ary);
    const double length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length))
        return false;
    // The nearest point: the centre moved across the line by the triangle's
    // height, cross / length.
    const double height = cross.value() / length;
    const double ux = dx / length, uy = dy / length;
    const double nearX = height * uy, nearY = -height * ux;
    // Both ends far off on the same side of it: the segment stops far short
    // of the area.
    if ((ax - cx - nearX) * ux + (ay - cy - nearY) * uy >= 0 || (bx - cx - nearX) * ux + (by - cy - nearY) * uy <= 0)
        return false;
    const double px = (centre.x() + std::ldexp(nearX, shift) - map.originX) * map.pixelsX / map.unitsX;
    const double py = (centre.y() + std::ldexp(nearY, shift) - map.originY) * map.pixelsY / map.unitsY;
    const double wx = ux * map.pixelsX / map.unitsX, wy = uy * map.pixelsY / map.unitsY;
    const double step = std::hypot(wx, wy);
    if (!std::isfinite(px) || !std::isfinite(py) || !(step > 0) || !std::isfinite(step))
        return false;
    // A stretch of the line about that point reaching past the box either
    // way, cut as any near segment is.
    const double off = std::abs(px - (box.left + box.right) / 2) + std::abs(py - (box.top + box.bottom) / 2);
    const double reach = off + (box.right - box.left) + (box.bottom - box.top);
    if (off + reach > farPixels(box))
        return false;
    from = {px - reach * wx / step, py - reach * wy / step};
    to = {px + reach * wx / step, py + reach * wy / step};
    return cutByShares(from, to, box);
}

}  // namespace

bool clipSegment(QPointF& a, QPointF& b, const ClipBox& box)
{
    const QPointF middle((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    const double far = farPixels(box);
    if (farFrom(a, middle, far) && farFrom(b, middle, far))
        return cutFromNearest(a, b, middle, PixelMapping{}, box, a, b);
    return cutByShares(a, b, box);
}

bool clipLine(const QPointF& a, const QPointF& b, const PixelMapping& map, const ClipBox& box, QPointF& from,
              QPointF& to, const QPointF& aRest, const QPointF& bRest)
{
    const auto pixel = [&](const QPointF& p) {
        return QPointF((p.x() - map.originX) * map.pixelsX / map.unitsX,
                       (p.y() - map.originY) * map.pixelsY / map.unitsY);
    };
    from = pixel(a);
    to = pixel(b);
    const QPointF middle((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    const double far = farPixels(box);
    if (!farFrom(from, middle, far) || !farFrom(to, middle, far)) {
        if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) || !std::isfinite(to.y()))
            return false;
        return cutByShares(from, to, box);
    }
    // The area's middle in a's and b's coordinates.
    const QPointF centre(map.originX + middle.x() * map.unitsX / map.pixelsX,
                         map.originY + middle.y() * map.unitsY / map.pixelsY);
    return cutFromNearest(a, b, centre, map, box, from, to, aRest, bRest);
}

namespace {

bool cutByShares(QPointF& a, QPointF& b, const ClipBox& box)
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

}  // namespace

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
    // A radius so large that 1 - tolerance / radius rounds to 1 gives a step
    // of 0, and the count no number or an infinite one: bounded while it is
    // still a double, since no int holds it.
    const double wanted = std::ceil((span.to - span.from) / step);
    const int chords = static_cast<int>(std::isnan(wanted) ? 1.0 : std::clamp(wanted, 1.0, 4096.0));
    QList<QPointF> arc;
    arc.reserve(chords + 1);
    for (int i = 0; i <= chords; ++i) {
        const double angle = span.from + (span.to - span.from) * i / chords;
        arc.append({centre.x() + rx * std::cos(angle), centre.y() + ry * std::sin(angle)});
    }
    return arc;
}

}  // namespace mx::geometry
