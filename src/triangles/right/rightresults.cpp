// Storage of the right-triangle window's full-precision results.
#include "triangles/right/rightresults.h"

namespace mx::right {

Results& results() {
    static Results r;
    return r;
}

void resetResults() { results() = Results{}; }

}  // namespace mx::right
