// Storage of the right-triangle window's full-precision results.
#include "triangles/right/rightresults.h"

namespace mx {

double FullSideA = 0;
double FullSideB = 0;
double FullSideC = 0;
double FullAngleB = 0;
double FullAngleC = 0;

void resetRightTriangleResults() {
    FullSideA = FullSideB = FullSideC = FullAngleB = FullAngleC = 0;
}

}  // namespace mx
