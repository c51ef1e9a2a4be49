// Storage of the oblique-triangle window's results.
#include "triangles/oblique/obliqueresults.h"

namespace mx::oblique {

namespace {
Results g_results;
}

Results& results() { return g_results; }

void resetResults() { g_results = Results{}; }

bool resultsExist() { return g_results.full.B != 0 && g_results.full.C != 0; }

}  // namespace mx::oblique
