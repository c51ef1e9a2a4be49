// The right-triangle solver: from one of nine pairs of known values, the three
// sides and the two acute angles (the right angle is A, a the hypotenuse, b
// opposite B, c opposite C; angles in degrees). Plain C++ without Qt.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "triangles/common/solution.h"

namespace mx::right {

// The nine pairs, in list order; the item text is the pair's identity.
enum class Pair {
    SideASideB = 1, SideASideC, SideBSideC,
    AngleBSideA, AngleBSideB, AngleBSideC,
    AngleCSideA, AngleCSideB, AngleCSideC,
};

struct PairInfo {
    Pair pair;
    std::string_view name;    // "Side a and side b"
    std::string_view firstCaption;   // caption of input 1 ("Length of side a")
    std::string_view secondCaption;  // caption of input 2 ("Length of side b", "Angle B")
    bool angleInput;          // input 2 is an angle
};

const std::array<PairInfo, 9>& pairs();
// The pair of this exact item text; nullopt for any other text.
std::optional<Pair> pairFromName(std::string_view name);
const PairInfo& pairInfo(Pair pair);

struct Triangle {
    double sideA = 0, sideB = 0, sideC = 0;
    double angleB = 0, angleC = 0;
};

enum class Outcome {
    Solved,
    NotValid,  // the values are not valid for a right triangle
};

using Solution = mx::Solution<Outcome, Triangle, Outcome::NotValid>;

// firstInput is always a side, secondInput the second side or the angle (decimal
// degrees). Refuses zero or negative inputs, a hypotenuse not longer than the
// given leg, an angle above 89.99999, and any result that is not finite.
Solution solve(Pair pair, double firstInput, double secondInput);

}  // namespace mx::right
