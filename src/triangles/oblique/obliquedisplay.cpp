// The shown values and the area line of a solved oblique triangle.
#include "triangles/oblique/obliquedisplay.h"

#include <cmath>
#include <numbers>

#include "base/numbertext.h"

namespace mx::oblique {

// Sides are always rounded to the places, while angles are rounded only in decimal mode; in DMS
// mode the working angles stay as passed and their texts are built from the full angles.
std::optional<Shown> shown(const Triangle& full, const Triangle& working, int places, bool dms) {
    Shown s;
    s.working = working;
    Triangle& w = s.working;
    w.a = displayRounded(full.a, places);
    w.b = displayRounded(full.b, places);
    w.c = displayRounded(full.c, places);
    const std::string degree(kDegreeSign);
    if (dms) {
        s.texts[0] = dmsAngleText(full.A, places).text;
        s.texts[1] = dmsAngleText(full.B, places).text;
        s.texts[2] = dmsAngleText(full.C, places).text;
    } else {
        w.A = displayRounded(full.A, places);
        w.B = displayRounded(full.B, places);
        w.C = displayRounded(full.C, places);
        s.texts[0] = signedNumberText(w.A) + degree;
        s.texts[1] = signedNumberText(w.B) + degree;
        s.texts[2] = signedNumberText(w.C) + degree;
    }
    // Both rounded values and full angles are checked after rounding, since rounding a value near
    // the largest double to many places can overflow.
    for (double v : {w.a, w.b, w.c, w.A, w.B, w.C, full.A, full.B, full.C})
        if (!std::isfinite(v)) return std::nullopt;
    s.texts[3] = signedNumberText(w.a);
    s.texts[4] = signedNumberText(w.b);
    s.texts[5] = signedNumberText(w.c);
    return s;
}

std::optional<AreaLine> areaLine(const Triangle& w) {
    const double degToRad = std::numbers::pi / 180;
    AreaLine line;
    // Uses the shown working values, so the area matches the display; sin(180 - C) equals sin C,
    // e.g. a=3, b=4, C=90 gives 4*3*1*0.5 = 6.
    line.area = w.b * (w.a * std::sin((180 - w.C) * degToRad)) * 0.5;
    if (!std::isfinite(line.area)) return std::nullopt;
    line.text = patternText(line.area, ".00000");
    line.tip = signedNumberText(line.area);
    return line;
}

}  // namespace mx::oblique
