// What the right-triangle window shows of a solved triangle, worked out
// without widgets: the values rounded to the window's places, the area line
// and the to-scale figure. Any of them can leave the range of a double even
// though the solve did not (a side near the largest double rounds up past it
// at 15 digits; the area multiplies two legs); such a triangle is not shown.
#pragma once

#include <optional>
#include <string>

#include "triangles/right/rightsolver.h"

namespace mx::right {

struct Shown {
    // The six values the window shows, display-rounded; with degrees, minutes and
    // seconds the angles stay as solved and their texts are given.
    double sideA = 0, sideB = 0, sideC = 0;
    double angleB = 0, angleC = 0;
    std::string dmsB, dmsC;  // only with dms
    double area = 0;         // half the product of the shown legs
    std::string areaText;    // "Area= " + this: five decimals
    std::string areaTip;     // the area to 15 digits
};

// nullopt when a shown value or the area is not finite: the window takes its
// "not valid" path instead.
std::optional<Shown> shown(const Triangle& full, int places, bool dms);

// The reference triangle in twips of the figure: A the right angle, c = AB
// vertical and b = AC horizontal, both legs 2150 twips.
inline constexpr double kFigureAx = 1600, kFigureAy = 2750;
inline constexpr double kFigureBx = 1600, kFigureBy = 600;
inline constexpr double kFigureCx = 3750, kFigureCy = 2750;
inline constexpr double kFigureLeg = 2150;

// The solved triangle to scale over the reference one: B' and C' (A stays).
struct ScaledVertices {
    double bx = kFigureBx, by = kFigureBy, cx = kFigureCx, cy = kFigureCy;
};

// The longer of the shown legs, rounded to three decimals, keeps the full
// length; the shorter is scaled by their ratio. nullopt when both legs round
// to zero (the reference triangle stands in) or a coordinate would not be finite.
std::optional<ScaledVertices> scaledVertices(double sideB, double sideC);

}  // namespace mx::right
