// The rewrite of tangency references after deletions: every "Line Tangent"
// and "Circle Tangent" tail that names an entity no longer in the file is
// reduced, so that tails only name entities that exist.
#pragma once

#include <QStringList>

namespace mx::geometry {

// The rewrite on the records of geometry.dat: the new content.
QStringList checkTangents(const QStringList& records);

}  // namespace mx::geometry
