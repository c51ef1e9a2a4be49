// The bolt-circle calculation: from the centre, the diameter, the number of
// holes and the start angle, the chord between neighbouring holes, the angle
// spacing and every hole as X/Y coordinates or (angles only) as degrees,
// minutes and seconds, written as the hole report. Plain C++ on the number text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mx::bolt {

// The texts of the five input boxes, as the window holds them.
struct Inputs {
    std::string centreX;
    std::string centreY;
    std::string diameter;
    std::string holes;
    std::string startAngle;  // may be empty (taken as "0")
};

enum class Outcome {
    Solved,
    Incomplete,           // X, Y, diameter or holes empty
    DiameterNotPositive,  // coordinate mode and the diameter is the text "0"
    HolesNotPositive,     // the holes box is the text "0"
    Overflow,             // holes beyond the 16-bit counters (hole numbers, the loop)
    TooLarge,             // a value or result beyond a double, or degrees beyond 16 bits
    SilentEnd,            // division by zero ("00" holes): no message, no report
};

struct Solution {
    Outcome outcome = Outcome::Solved;
    // The inputs as the calculation left them: an empty start angle becomes
    // "0", a box holding a degree sign is rewritten as decimal degrees. Set
    // from SilentEnd on (the checks before leave them as given).
    Inputs inputs;
    // Each line ends in CR LF; the degree sign is U+00B0 (UTF-8). Solved only.
    std::string report;
    // What the figure shows, as far as the calculation got: the start marker
    // at startAngle once startDrawn, then a marker at each further hole's
    // running angle (hole 2 first), numbered while numberHoles.
    bool startDrawn = false;
    double startAngle = 0;
    std::vector<double> holeAngles;
    bool numberHoles = false;
};

// The decimal-places pattern: "." and as many "0" as the setting's leading
// number rounded halves to even ("4" gives ".0000", below 1 gives ".").
std::string roundingMask(std::string_view rounding);

// A value rounded to the pattern's places, as it reads back (coordinate mode).
double dropZeros(double value, std::string_view mask);

// Decimal degrees as " 12°  30'  45.0000"": degrees and minutes truncated
// toward zero, the seconds laid out by the mask after a two-blank gap, a
// minute or degree carried when the unrounded seconds reach 60 exactly.
// nullopt when the degrees do not fit 16 bits.
std::optional<std::string> toDegrees(double degrees, std::string_view mask);

// The whole calculation behind "&Calculate!".
Solution solve(const Inputs& inputs, bool anglesOnly, std::string_view mask);

}  // namespace mx::bolt
