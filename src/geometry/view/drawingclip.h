// What of a line or a large circle crosses the drawing area, in the area's
// pixels and in double precision, so that the rasteriser is only handed
// coordinates near the area however far the figure reaches.
#pragma once

#include <QList>
#include <QPointF>
#include <optional>

namespace mx::geometry {

// A rectangle of the drawing area's pixels (y grows downwards).
struct ClipBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Cuts the segment a-b to the box: false when no part of it lies inside
// (a segment along an edge counts as inside). An end cut on an edge takes
// that edge's coordinate exactly. With an end near the box the other
// coordinate is worked from the nearer end; with both ends far off, from the
// point of the line nearest the box's middle, found from the ends' exact
// differences from it, so a segment reaching far off crosses the area where
// it should wherever its ends lie.
bool clipSegment(QPointF& a, QPointF& b, const ClipBox& box);

// How coordinates of a drawing map to the area's pixels:
// pixel = (coordinate - origin) * pixels / units, each way.
struct PixelMapping {
    double originX = 0, originY = 0;
    double pixelsX = 1, unitsX = 1;
    double pixelsY = 1, unitsY = 1;
};

// The segment a-b, given in the drawing's coordinates, cut to the box in
// pixels (from and to, in a to b order): as clipSegment cuts a-b's pixels
// while an end lies near the box, and with both ends far off from the line
// itself rather than from its ends' pixels, which at that distance are
// pixels coarse.
// aRest and bRest are what rounding the ends to doubles left out, when
// known: the line runs through a + aRest and b + bRest.
bool clipLine(const QPointF& a, const QPointF& b, const PixelMapping& map, const ClipBox& box, QPointF& from,
              QPointF& to, const QPointF& aRest = {}, const QPointF& bRest = {});

// A stretch of angles, in radians from the direction of growing x towards
// growing y, from <= to.
struct ArcSpan {
    double from = 0;
    double to = 0;
};

// The stretch of the circle (an ellipse of radii rx, ry about centre) that
// can cross the box: none when the circle passes wholly beside the box or
// wholly round it, the whole turn (0 to 2 pi) when the centre lies inside.
// Meant for circles much larger than the box, whose centre lies outside it
// whenever they cross it; the stretch then spans the box's corners as seen
// from the centre, less than half a turn.
std::optional<ArcSpan> visibleArc(const QPointF& centre, double rx, double ry, const ClipBox& box);

// The arc of the span as a polyline: its ends at the span's ends, its
// points on the circle, each chord's middle at most tolerance from the arc
// (at most 4096 chords).
QList<QPointF> arcPolyline(const QPointF& centre, double rx, double ry, const ArcSpan& span, double tolerance);

}  // namespace mx::geometry
