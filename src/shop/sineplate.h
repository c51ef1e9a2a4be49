// The sine-plate solver: the gauge-block buildup under the roll of a sine plate
// for one angle (Regular) or for the two plates of a compound sine plate.
// Plain C++ without Qt: it takes the window's texts and gives the result texts,
// or which check failed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mx::sine {

// The texts Calculate reads. Angles are decimal degrees or a
// degrees/minutes/seconds text; the spacing is read by its leading number.
struct Inputs {
    std::string spacing;  // centre spacing in inches (" 5\" ", "5\"", "7.5")
    std::string angle1;   // Regular: the required angle; Compound: the bottom angle
    std::string angle2;   // Compound: the top angle; plays no part in Regular mode
    bool compound = false;
};

// Which box a refusal concerns; the window gives that box the focus.
enum class Check {
    Passed,
    Angle1Missing,   // "You Haven't Completed The Form"
    Angle2Missing,
    SpacingMissing,
    Angle1Over90,    // "Angle Must Be 90 Degrees Or Less", the box emptied
    Angle2Over90,
};

// The checks in their order; the first that fails is returned. An angle box
// that is empty or exactly "0" (compared as text) is missing; an angle above
// 90 decimal degrees (minutes and seconds of a degree-sign text included) is
// refused; exactly 90 passes.
Check checkInputs(const Inputs& inputs);

// The decimal degrees an angle text stands for: the value of its
// degrees/minutes/seconds rewrite when it holds a degree sign, else its
// leading number.
double angleValue(std::string_view text);

struct Result {
    Check check = Check::Passed;  // Passed, or the box whose value is out of range
    bool tooLarge = false;        // refused: a buildup beyond the range of a double
    std::string buildup;          // Regular: the buildup; Compound: the bottom buildup
    std::string topBuildup;       // Compound only
    double resultingAngle = 0;    // Compound: the bottom plate's angle C in degrees
};

// The format pattern of places decimals: "." and places zeros.
std::string decimalsPattern(int places);

// The buildups, the angles read as angleValue and the spacing by its leading
// number, each product times unitFactor (1 for inches, 25.4 for millimetres),
// formatted with decimalsPattern(places). A buildup that is not finite is refused as
// too large, naming the box it came from (an angle, else the spacing).
Result solve(const Inputs& inputs, int places, double unitFactor);

}  // namespace mx::sine
