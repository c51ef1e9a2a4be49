// The full-precision results of the last successful right-triangle solve. They
// outlive the window: reopened, it can show them again before any new solve.
#pragma once

namespace mx {

// Lengths in the unit of the inputs, angles in degrees; 0 until a solve succeeds.
extern double FullSideA;
extern double FullSideB;
extern double FullSideC;
extern double FullAngleB;
extern double FullAngleC;

// Back to the state at program start (for tests).
void resetRightTriangleResults();

}  // namespace mx
