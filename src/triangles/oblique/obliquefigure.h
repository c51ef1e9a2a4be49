// Geometry of the oblique-triangle figure, in twips of the figure box: the
// fixed reference triangle, where its letters and values stand, and the
// solved triangle drawn to scale beside it.
#pragma once

#include <QPointF>
#include <QString>
#include <optional>

#include "triangles/oblique/obliquesolver.h"

namespace mx::oblique {

// Reference triangle: A bottom left, B top, C bottom right.
inline constexpr QPointF kRefA{750, 2350.5};
inline constexpr QPointF kRefB{1850, 445.5};
inline constexpr QPointF kRefC{2950, 2350.5};

// One of the six values as the figure shows it.
struct FigureValue {
    const char* name;    // the input caption that names it: "Angle A" .. "Side c"
    const char* letter;  // "A" .. "c"
    QPointF outside;     // letter (and printed value) without result boxes
    QPointF inside;      // letter inside the triangle, with result boxes
};

// In display order A, B, C, a, b, c.
inline constexpr FigureValue kFigureValues[6] = {
    {"Angle A", "A", {200, 2400}, {850, 2175}},
    {"Angle B", "B", {1750, 200}, {1775, 600}},
    {"Angle C", "C", {3200, 2400}, {2700, 2175}},
    {"Side a", "a", {2500, 1125}, {2200, 1275}},
    {"Side b", "b", {1750, 2700}, {1775, 2175}},
    {"Side c", "c", {775, 1400}, {1412, 1275}},
};

// The to-scale triangle's vertices A' (left end of the base), C' (right end)
// and B' (apex).
struct ScaleTriangle {
    QPointF a, b, c;
};

// Where the solved triangle stands to scale: its longest side 2200 twips, the
// base A'C' on the line of the reference base, A' at x 4000 (5000 when angle A
// is above 105 degrees). Where that would leave the free part of the figure
// (3400 to 6732 twips: right of the reference triangle and its values, inside
// the box) it is moved sideways just enough to stay in it. nullopt when a
// coordinate would not be finite: nothing is drawn then.
std::optional<ScaleTriangle> scaleTriangle(const Triangle& full);

inline constexpr double kScaleFreeLeft = 3400;
inline constexpr double kScaleFreeRight = 6732;

}  // namespace mx::oblique
