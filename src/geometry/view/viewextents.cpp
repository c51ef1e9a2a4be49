#include "geometry/view/viewextents.h"

#include <algorithm>

namespace mx::geometry {

namespace {

constexpr double kFitHeightPerWidth = 0.53445068;
constexpr double kFitWidthPerHeight = 1.87108004;
constexpr int kScrollReach = 20;

float single(double x) { return static_cast<float>(x); }

// The smallest view of the window's shape that holds w across and h up: the
// shorter side is lengthened, the longer one never shortened, so a drawing
// a little less high than wide is not cut at the top and bottom.
void inWindowShape(double& w, double& h)
{
    if (h < w * kFitHeightPerWidth)
        h = w * kFitHeightPerWidth;
    else
        w = h * kFitWidthPerHeight;
}

// The view size that puts a side reach drawing units from the centre at
// margin pixels inside an edge of an area pixels long: the side sits at
// size / 2 - reach from the edge, which is margin * size / area. An area too
// small for its two margins keeps none.
double sizeFor(double reach, double margin, double otherMargin, double area)
{
    if (!(area > 0) || !(margin + otherMargin < area))
        margin = 0;
    return reach / (0.5 - margin / (area > 0 ? area : 1));
}

}  // namespace

Extents measureExtents(const EntityArrays& a, double pointMargin, Extents e)
{
    bool first = true;
    auto take = [&](double lowX, double highX, double lowY, double highY) {
        if (first) {
            e = {single(lowX), single(highX), single(lowY), single(highY)};
            first = false;
            return;
        }
        e.minX = std::min(e.minX, single(lowX));
        e.maxX = std::max(e.maxX, single(highX));
        e.minY = std::min(e.minY, single(lowY));
        e.maxY = std::max(e.maxY, single(highY));
    };
    for (int i = 0; i < a.circleCount; i += kCircleSlot) {
        const double x = a.circleData[i], y = a.circleData[i + 1], r = a.circleData[i + 2];
        // A later circle of radius 0 does not widen the box.
        if (!first && r == 0) continue;
        take(x - r, x + r, y - r, y + r);
    }
    for (int i = 0; i < a.lineCount; i += kLineSlot) {
        const double x1 = a.lineData[i], y1 = a.lineData[i + 1];
        const double x2 = a.lineData[i + 2], y2 = a.lineData[i + 3];
        take(std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2));
    }
    for (int i = 0; i < a.pointCount; i += kPointSlot) {
        const double x = a.pointData[i], y = a.pointData[i + 1];
        take(x - pointMargin, x + pointMargin, y - pointMargin, y + pointMargin);
    }
    return e;
}

std::optional<ScrollRanges> scrollRanges(const Extents& e, float halfWidth, float halfHeight)
{
    ScrollRanges r;
    const float top = e.maxY - halfHeight, bottom = e.minY - halfHeight;
    const float left = e.minX - halfWidth, right = e.maxX - halfWidth;
    auto end = [](float value, bool beyond, int fallback) -> std::optional<int> {
        if (!beyond) return fallback;
        return wholeNumber(value);
    };
    const auto vMin = end(top, top >= kScrollReach, kScrollReach);
    const auto vMax = end(bottom, bottom <= -kScrollReach, -kScrollReach);
    const auto hMin = end(left, left <= -kScrollReach, -kScrollReach);
    const auto hMax = end(right, right >= kScrollReach, kScrollReach);
    if (!vMin || !vMax || !hMin || !hMax) return std::nullopt;
    r.vMin = *vMin;
    r.vMax = *vMax;
    r.hMin = *hMin;
    r.hMax = *hMax;
    return r;
}

Fit fitView(const Extents& e, float halfWidth, float halfHeight, const FitMargins& m)
{
    Fit fit;
    double h = static_cast<double>(e.maxY) - e.minY;
    double w = static_cast<double>(e.maxX) - e.minX;
    inWindowShape(w, h);
    // An empty drawing, or one too small or too large to show, keeps its view.
    if (!(w > kMinViewWidth && w < kMaxViewWidth)) return fit;
    // The centre becomes the scroll values, whole units, so it may sit up to
    // half a unit off the extents' middle.
    const auto centreY = wholeNumber(static_cast<double>(single(e.maxY - (e.maxY - e.minY) / 2 - halfHeight)));
    const auto centreX = wholeNumber(static_cast<double>(single(e.maxX - (e.maxX - e.minX) / 2 - halfWidth)));
    if (!centreX || !centreY) {
        fit.outcome = Fit::Outcome::Failed;
        return fit;
    }
    // The view spans half its size either side of that centre, so it must
    // reach each side of the extents from it, and the margin beyond (extents
    // less the half scale are drawing coordinates, as the centre is).
    const double left = static_cast<double>(e.minX) - halfWidth, right = static_cast<double>(e.maxX) - halfWidth;
    const double bottom = static_cast<double>(e.minY) - halfHeight, top = static_cast<double>(e.maxY) - halfHeight;
    w = std::max({w, sizeFor(*centreX - left, m.left, m.right, m.areaWidth),
                  sizeFor(right - *centreX, m.right, m.left, m.areaWidth)});
    h = std::max({h, sizeFor(*centreY - bottom, m.bottom, m.top, m.areaHeight),
                  sizeFor(top - *centreY, m.top, m.bottom, m.areaHeight)});
    inWindowShape(w, h);
    if (!(w < kMaxViewWidth)) return fit;
    fit.outcome = Fit::Outcome::Fitted;
    fit.scaleHeight = single(-h);
    fit.scaleWidth = single(w);
    fit.centreX = *centreX;
    fit.centreY = *centreY;
    return fit;
}

std::optional<float> zoomedInWidth(float scaleWidth)
{
    const float half = scaleWidth / 2;
    if (!(half > kMinViewWidth)) return std::nullopt;
    return half;
}

std::optional<float> zoomedOutWidth(float scaleWidth)
{
    const float twice = scaleWidth + scaleWidth;
    if (!(twice < kMaxViewWidth)) return std::nullopt;
    return twice;
}

}  // namespace mx::geometry
