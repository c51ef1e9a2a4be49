// The geometry report: a plain text describing every entity of the drawing
// (a circle's centre, diameter, radius, area and circumference; a line's ends,
// length and direction; a point's position) and, for constructed entities,
// what they touch and where, and the crossing lines of every line.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "geometry/model/unitconversion.h"

namespace mx::geometry {

struct GeometryReportInputs {
    QStringList records;              // the lines of geometry.dat (empty when it is missing)
    std::optional<LengthUnit> unit;   // the checked unit item; none gives no scale line
    QStringList crossingItems;        // the crossing-line list's items (intersectionItem), in list order
};

// The report text; lines end with CR LF, every block is followed by an empty line.
QString geometryReport(const GeometryReportInputs& inputs);

// The pieces of the report, for tests and for other readers.
// A line's direction from its start to its end in degrees counter-clockwise
// from the X axis, 0 to 360; a line whose ends coincide has the angle 0.
double reportLineAngle(double x1, double y1, double x2, double y2);

}  // namespace mx::geometry
