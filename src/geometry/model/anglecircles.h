// Circle Tangent to Angle: the four circles of one size that touch both lines
// of a crossing pair, two on each bisector, with their tangent points, and
// their "Circle Tangent" records. Drawing them is the window's part.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "geometry/model/geometrystore.h"
#include "geometry/model/intersections.h"
#include "geometry/model/tangents.h"

namespace mx::geometry {

// Sizes below this are refused, for a diameter and a radius alike.
inline constexpr double kSmallestCircleSize = 0.002;

struct AngleCircle {
    Point2 centre;
    Point2 onFirst;   // tangent point on the line that comes first in geometry.dat
    Point2 onSecond;  // tangent point on the other line
};

struct AngleCircles {
    double radius = 0;
    std::array<AngleCircle, 4> circles{};
};

// The radius from the size box: the size itself, or half of it for a diameter.
double angleCircleRadius(double size, bool sizeIsRadius);

// The four circles for a crossing pair, its two lines looked up in the line
// records; none when they hold not both of its lines.
std::optional<AngleCircles> fitAngleCircles(const IntersectionPair& pair, const QStringList& lineRecords,
                                            double radius);

// True when every centre and tangent point is a finite number and the four
// centres are distinct: far from the origin a small radius is lost against
// the crossing's coordinates and the circles would all be one.
bool angleCirclesInRange(const AngleCircles& fit);

// The "Circle Tangent" records of the circles, numbered from firstNumber,
// each carrying the pair's list item and its two tangent points.
std::vector<NewEntity> circleTangentEntities(const AngleCircles& fit, const IntersectionPair& pair, int firstNumber,
                                             PictureOffset offset);

// The four circles of a crossing pair appended as candidates. *built
// receives them (for drawing) when they were appended. Circles that are not
// in range (above) are refused with OutOfRange, nothing appended.
StoreResult placeAngleCircles(GeometryStore& store, const IntersectionPair& pair, const QStringList& lineRecords,
                              double radius, PictureOffset offset, AngleCircles* built = nullptr);

}  // namespace mx::geometry
