// The conversion of the work file between inches and millimetres: every
// record's values converted as every window converts a length (times 25.4
// into millimetres, divided by it into inches: multiplying by the double
// nearest 1 / 25.4 rounds some values to another last digit), with its kind
// word and tail kept as they are but for the positions a tangent circle's
// tail holds, converted as its values are.
#pragma once

#include <QStringList>
#include <optional>

#include "base/lengthunit.h"
#include "geometry/model/geometrystore.h"

namespace mx::geometry {

// The unit commands do nothing when the work file is not empty and its first line is.
bool unitChangeAllowed(const QStringList& records);

// The records in the target unit. A line with no kind word is dropped; a line
// with two kind words is written once for each. None when a converted value
// goes beyond the range of numbers or a converted record is one a drawing
// file may not hold.
std::optional<QStringList> convertRecords(const QStringList& records, LengthUnit target);

// A change of unit in the store: geometry.dat rewritten in the target unit,
// then the arrays loaded in the new scale with the last number kept (and raised).
StoreResult convertWorkFile(GeometryStore& store, LengthUnit target, PictureOffset offset);

}  // namespace mx::geometry
