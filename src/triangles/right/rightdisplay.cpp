// The shown values, area and to-scale figure of a solved right triangle.
#include "triangles/right/rightdisplay.h"

#include <cmath>

#include "base/numbertext.h"

namespace mx::right {

std::optional<Shown> shown(const Triangle& full, int places, bool dms) {
    Shown s;
    s.sideA = displayRounded(full.sideA, places);
    s.sideB = displayRounded(full.sideB, places);
    s.sideC = displayRounded(full.sideC, places);
    if (dms) {
        s.angleB = full.angleB;
        s.angleC = full.angleC;
        s.dmsB = dmsAngleText(full.angleB, places).text;
        s.dmsC = dmsAngleText(full.angleC, places).text;
    } else {
        s.angleB = displayRounded(full.angleB, places);
        s.angleC = displayRounded(full.angleC, places);
    }
    s.area = s.sideB * s.sideC * 0.5;
    for (double v : {s.sideA, s.sideB, s.sideC, s.angleB, s.angleC, s.area})
        if (!std::isfinite(v)) return std::nullopt;
    s.areaText = patternText(s.area, ".00000");
    s.areaTip = signedNumberText(s.area);
    return s;
}

std::optional<ScaledVertices> scaledVertices(double sideB, double sideC) {
    const double roundedB = leadingNumber(patternText(sideB, ".000"));
    const double roundedC = leadingNumber(patternText(sideC, ".000"));
    if (!std::isfinite(roundedB) || !std::isfinite(roundedC) || (roundedB == 0 && roundedC == 0)) return std::nullopt;
    ScaledVertices v;
    // Legs near the largest double overflow when multiplied first: their
    // ratio is taken first then. The drawing takes its coordinates in single
    // precision.
    const auto scaled = [](double shorter, double longer) {
        const double product = kFigureLeg * shorter / longer;
        return std::isfinite(product) ? product : kFigureLeg * (shorter / longer);
    };
    if (roundedC >= roundedB)
        v.cx = static_cast<float>(kFigureAx + scaled(roundedB, roundedC));
    else
        v.by = static_cast<float>(kFigureAy - scaled(roundedC, roundedB));
    if (!std::isfinite(v.cx) || !std::isfinite(v.by)) return std::nullopt;
    return v;
}

}  // namespace mx::right
