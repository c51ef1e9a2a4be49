// The full-precision results of the last successful right-triangle solve. They
// outlive the window: reopened, it can show them again before any new solve.
#pragma once

#include "triangles/common/solution.h"
#include "triangles/right/rightsolver.h"

namespace mx::right {

// Lengths in the unit of the inputs, angles in degrees; 0 until a solve succeeds.
using Results = StoredResults<Triangle>;

Results& results();
// Back to the state of a fresh start (all zero), for tests.
void resetResults();

}  // namespace mx::right
