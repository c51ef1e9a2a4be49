// The shown values and the area line of a solved oblique triangle.
#include "triangles/oblique/obliquedisplay.h"

#include <cmath>

#include "base/numbertext.h"

namespace mx::oblique {

std::optional<Shown> shown(const Triangle& full, const Triangle& working, int places, bool dms) {
    Shown s;
    s.working = working;
    Triangle& w = s.working;
    w.a = DisplayRounded(full.a, places);
    w.b = DisplayRounded(full.b, places);
    w.c = DisplayRounded(full.c, places);
    const std::string degree(kDegreeSign);
    if (dms) {
        s.texts[0] = DmsAngleText(full.A, places).text;
        s.texts[1] = DmsAngleText(full.B, places).text;
        s.texts[2] = DmsAngleText(full.C, places).text;
    } else {
        w.A = DisplayRounded(full.A, places);
        w.B = DisplayRounded(full.B, places);
        w.C = DisplayRounded(full.C, places);
        s.texts[0] = SignedNumberText(w.A) + degree;
        s.texts[1] = SignedNumberText(w.B) + degree;
        s.texts[2] = SignedNumberText(w.C) + degree;
    }
    for (double v : {w.a, w.b, w.c, w.A, w.B, w.C, full.A, full.B, full.C})
        if (!std::isfinite(v)) return std::nullopt;
    s.texts[3] = SignedNumberText(w.a);
    s.texts[4] = SignedNumberText(w.b);
    s.texts[5] = SignedNumberText(w.c);
    return s;
}

std::optional<AreaLine> areaLine(const Triangle& w) {
    const double degToRad = std::atan(1.0) * 4 / 180;
    AreaLine line;
    line.area = w.b * (w.a * std::sin((180 - w.C) * degToRad)) * 0.5;
    if (!std::isfinite(line.area)) return std::nullopt;
    line.text = PatternText(line.area, ".00000");
    line.tip = SignedNumberText(line.area);
    return line;
}

}  // namespace mx::oblique
