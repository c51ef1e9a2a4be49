// The oblique-triangle window's results, kept for the whole run: the working
// values of the last calculation and the full-precision copies of the last
// solved triangle, which every re-display and the to-scale figure read.
#pragma once

#include "triangles/common/solution.h"
#include "triangles/oblique/obliquesolver.h"

namespace mx::oblique {

// full: the last solved triangle, written only on success.
struct Results : StoredResults<Triangle> {
    // working: the inputs and results of the last calculation, replaced
    // by the values shown after a display (rounded sides, and rounded angles in
    // decimal notation).
    Triangle working;
};

Results& results();
// Back to the state of a fresh start (all zero), for tests.
void resetResults();

// A triangle has been solved since start-up: its full angles B and C are non-zero.
bool resultsExist();

}  // namespace mx::oblique
