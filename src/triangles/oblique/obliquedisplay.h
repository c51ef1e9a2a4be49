// What the oblique-triangle window shows of a solved triangle, worked out
// without widgets: the six values at the window's places and the area line.
// Rounding a side near the largest double to 15 digits, or multiplying two
// sides for the area, can leave the range of a double although the solve did
// not; such values are never shown.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "triangles/oblique/obliquesolver.h"

namespace mx::oblique {

struct Shown {
    // The window's working values after the display: the sides rounded; the
    // angles rounded in decimal degrees, left as they were (`working`) with
    // degrees, minutes and seconds.
    Triangle working;
    // The texts of A, B, C, a, b, c as their boxes show them.
    std::array<std::string, 6> texts;
};

// nullopt when a shown value would not be finite: the window takes its
// "OVERFLOW" path instead.
std::optional<Shown> shown(const Triangle& full, const Triangle& working, int places, bool dms);

struct AreaLine {
    double area = 0;
    std::string text;  // five decimals, after "Area= "
    std::string tip;   // 15 digits
};

// The area of the working triangle, b a sin(180 - C) / 2; nullopt when it is
// not finite.
std::optional<AreaLine> areaLine(const Triangle& working);

}  // namespace mx::oblique
