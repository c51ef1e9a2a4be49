// The oblique-triangle solver: from one of nineteen combinations of three known
// values, all six parts of a triangle by the laws of sines and cosines, with the
// second solution of the ambiguous case. Plain C++ without Qt.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "triangles/common/solution.h"

namespace mx::oblique {

struct CombinationInfo {
    int number;                 // 1..19, list order
    std::string_view name;      // "Angle A, side a, side b"
    std::string_view firstCaption, secondCaption, thirdCaption;  // "Angle A", "Side a", "Side b"
    bool ambiguous;             // offers the second solution
};

const std::array<CombinationInfo, 19>& combinations();
// The combination number of this exact item text; nullopt for any other text.
std::optional<int> combinationFromName(std::string_view name);

struct Triangle {
    double a = 0, b = 0, c = 0;  // sides
    double A = 0, B = 0, C = 0;  // angles in degrees
};

enum class Outcome {
    Solved,
    NotPositive,          // a value of the solution is not greater than 0
    Overflow,             // "OVERFLOW"
    IllegalFunctionCall,  // "ILLEGAL FUNCTION CALL": square root of a negative number
    DivisionByZero,       // "DIVISION BY ZERO"
    Unknown,              // any other failure
};

using Solution = mx::Solution<Outcome, Triangle, Outcome::NotPositive>;

// The name shown after "Error: " for the three run-time kinds; empty otherwise.
std::string_view errorName(Outcome outcome);

// The three inputs come in the order of the combination's captions.
// secondSolution replaces the angle found by the arcsine step by its supplement.
Solution solve(int combination, double first, double second, double third, bool secondSolution);

}  // namespace mx::oblique
