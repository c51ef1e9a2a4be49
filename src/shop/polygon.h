// The polygon solver: from one dimension of a regular polygon of 3 to 36 sides,
// the diameter of the circle through its corners or of the circle touching its
// flats, and its area. Plain C++ without Qt: it takes the window's texts and
// option states and gives the result texts, or which check failed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mx::polygon {

inline constexpr int kMinSides = 3;
inline constexpr int kMaxSides = 36;

// What the given dimension measures: the selected option of the three.
enum class Given {
    None,
    AcrossFlats,        // between two parallel flats (even n)
    AcrossFlatCorner,   // from a flat to the opposite corner (odd n)
    OneFlat,            // the length of one side (any n)
};

// The wanted diameter: the selected option of the two.
enum class Wanted { None, Inscribed, Circumscribed };

struct Inputs {
    std::string sides;      // the sides box, read by its leading number
    std::string dimension;  // the dimension box, read by its leading number
    bool acrossFlats = false;        // "Across Flats" selected
    bool acrossFlatCorner = false;   // "Across 1 Flat and 1 Sharp Corner" selected
    bool oneFlat = false;            // "Across 1 Flat" selected
    bool flatCornerEnabled = false;  // flat to corner offered (the sides last drawn were odd)
    Wanted wanted = Wanted::None;
};

// The formula the selection stands for: Across Flats only while flat to corner
// is not offered (so it is always solved as an even polygon), then flat to
// corner, then one flat.
Given givenKind(const Inputs& inputs);

enum class Check {
    Passed,
    TooFewSides,       // leading number 2 or less: "The Number of Sides Must Be Greater Than 2!"
    TooManySides,      // above 36: "Can Not Exceed 36 Sides!"
    DimensionMissing,  // empty dimension: "The Form Has Not Been Completed!"
    OutOfRange,        // a result or the area beyond a double: "The value is too large to calculate."
};

// The sides as the window counts them: the leading number rounded to a whole
// number, halves to even; nullopt when that is no 16-bit whole number.
std::optional<int> sidesOf(std::string_view sidesText);
// The sides checks: Passed, TooFewSides or TooManySides.
Check checkSides(std::string_view sidesText);

struct Result {
    Check check = Check::Passed;
    int sides = 0;
    double diameter = 0;        // the wanted diameter, in the dimension's unit
    std::string diameterText;   // ".0000"; empty when no diameter is wanted
    double overlayRadius = 0;   // twips of the figure's overlay circle; 0 when none
    double area = 0;
    std::string areaCaption;    // "Area= " and the area with ".00000"
    std::string areaTooltip;    // the area's full text with its sign blank
};

// The outline's circumradius on the figure, in twips.
inline constexpr double kOutlineRadius = 1200;

Result solve(const Inputs& inputs);

}  // namespace mx::polygon
