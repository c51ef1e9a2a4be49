// The view of the geometry drawing, without widgets: the box around every
// entity (the extents, picture coordinates), the scroll ranges that reach it,
// the fit of the view to it, and the limits of zooming. Scale values are
// singles, as the drawing area keeps them; the arrays are doubles.
#pragma once

#include <optional>

#include "base/lengthunit.h"
#include "geometry/model/geometrystore.h"

namespace mx::geometry {

// The default views of the two units: (0, 0)-(width, height), Y up.
inline constexpr float kInchScaleWidth = 4.475f;
inline constexpr float kInchScaleHeight = -2.391667f;
inline constexpr float kMillimeterScaleWidth = 113.665f;
inline constexpr float kMillimeterScaleHeight = -60.7483418f;
// Half the size of a point's marker, in either unit.
inline constexpr double kPointMarkInches = 0.0884;
inline constexpr double kPointMarkMillimeters = kPointMarkInches * kMillimetersPerInch;
// Zoom and fit keep the view width strictly between these.
inline constexpr float kMinViewWidth = 0.002f;
inline constexpr float kMaxViewWidth = 31000.0f;

struct Extents {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool operator==(const Extents&) const = default;
};

// The box around every circle, line and point (points widened by
// their marker's half size). With no entity at all the extents stay as given.
Extents measureExtents(const EntityArrays& arrays, double pointMargin, Extents previous);

// The ends of the two scroll bars, in drawing coordinates. The horizontal bar
// runs from hMin (low X) to hMax (high X); the vertical one from vMin (high Y)
// down to vMax (low Y).
struct ScrollRanges {
    int hMin = -20, hMax = 20;
    int vMin = 20, vMax = -20;
    bool operator==(const ScrollRanges&) const = default;
};
// The scroll bars' ends: each bar reaches every entity and at least 20 either side of
// 0. None when an end does not fit a 16-bit whole number.
std::optional<ScrollRanges> scrollRanges(const Extents& extents, float halfWidth, float halfHeight);

// A fit's outcome: the new scale size and the view centre (the scroll values).
struct Fit {
    enum class Outcome { Fitted, Unchanged, Failed };
    Outcome outcome = Outcome::Unchanged;
    float scaleWidth = 0;
    float scaleHeight = 0;  // negative
    int centreX = 0;
    int centreY = 0;
};
// The least room a fitted view keeps at each edge, in pixels: the pen's
// width and two more, so that no entity touches the edge.
inline constexpr double kFitEdgePixels = 3;

// The room a fitted view keeps free between the entities and each edge of
// the drawing area, in the area's pixels, so that it is the same at every
// size of drawing: room for the pen, and on the right and below for the
// numbers printed beside the entities. With no area size, no room is kept.
struct FitMargins {
    double areaWidth = 0, areaHeight = 0;  // the drawing area, pixels
    double left = 0, right = 0, top = 0, bottom = 0;
};

// The view fitted to the extents, keeping the picture's height-to-width
// ratio. Its centre is the extents' middle taken to whole units (the scroll
// values), and it is made large enough about that centre to hold every
// entity with the margins free. Unchanged when the extents' own fitted width
// does not lie strictly between the limits, or the view made to hold them
// reaches the upper one; Failed when a centre does not fit a 16-bit whole
// number.
Fit fitView(const Extents& extents, float halfWidth, float halfHeight, const FitMargins& margins = {});

// Zoom halves the scale, UnZoom doubles it; none when refused at the limits.
std::optional<float> zoomedInWidth(float scaleWidth);
std::optional<float> zoomedOutWidth(float scaleWidth);

}  // namespace mx::geometry
