// The checks on the geometry window's typed entries that need no widget:
// whole texts Place It takes, and the refusal when a kind's entities are
// used up.
#pragma once

#include <QString>

#include "geometry/model/geometrystore.h"

namespace mx::geometry {

// Entry boxes hold at most a record field; the entity-number boxes a 16-bit number.
inline constexpr int kEntryLength = kMaxValueLength;
inline constexpr int kEntityNumberLength = 5;

// A whole text Place It takes as a coordinate: an optional minus, digits
// with at most one point, ending in a digit, no longer than a record field.
bool completeSigned(const QString& text);
// The same without the minus: a size.
bool completeUnsigned(const QString& text);

// The message refusing one more entity of the kind when its arrays are
// full ("Sorry. Only 12 Circles Can Be Created!"); empty when there is room.
QString placeCapacityRefusal(EntityKind kind, const EntityArrays& arrays);

}  // namespace mx::geometry
