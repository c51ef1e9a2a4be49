// What the triangle windows would show of a solved triangle, checked: every
// value finite, no text an "Inf" or "NaN", the to-scale figure inside its
// box. Shared by the fuzz targets that reach a solve.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/numbertext.h"
#include "triangles/oblique/obliquedisplay.h"
#include "triangles/oblique/obliquefigure.h"
#include "triangles/right/rightdisplay.h"

namespace fuzzcheck {

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

inline void requirePlainNumberText(const std::string& text)
{
    for (const char* bad : {"Inf", "inf", "NaN", "nan"})
        require(text.find(bad) == std::string::npos);
}

// The right-triangle window at these places, in both angle displays.
inline void checkRightShown(const mx::right::Triangle& full, int places)
{
    for (bool dms : {false, true}) {
        const auto shown = mx::right::shown(full, places, dms);
        if (!shown)
            continue;  // the window refuses the triangle: nothing is shown
        for (double v : {shown->sideA, shown->sideB, shown->sideC, shown->angleB, shown->angleC, shown->area})
            require(std::isfinite(v));
        for (double v : {shown->sideA, shown->sideB, shown->sideC, shown->angleB, shown->angleC})
            requirePlainNumberText(mx::signedNumberText(v));
        requirePlainNumberText(shown->dmsB);
        requirePlainNumberText(shown->dmsC);
        requirePlainNumberText(shown->areaText);
        requirePlainNumberText(shown->areaTip);
        if (const auto v = mx::right::scaledVertices(shown->sideB, shown->sideC)) {
            require(v->bx == mx::right::kFigureBx && v->cy == mx::right::kFigureCy);
            require(v->by >= mx::right::kFigureBy && v->by <= mx::right::kFigureAy);
            require(v->cx >= mx::right::kFigureAx && v->cx <= mx::right::kFigureCx);
        }
    }
}

// The oblique-triangle window at these places, in both angle displays.
inline void checkObliqueShown(const mx::oblique::Triangle& full, int places)
{
    for (bool dms : {false, true}) {
        const auto shown = mx::oblique::shown(full, full, places, dms);
        if (!shown)
            continue;  // "OVERFLOW": nothing is shown
        const mx::oblique::Triangle& w = shown->working;
        for (double v : {w.a, w.b, w.c, w.A, w.B, w.C})
            require(std::isfinite(v));
        for (const std::string& text : shown->texts)
            requirePlainNumberText(text);
        if (const auto area = mx::oblique::areaLine(w)) {
            require(std::isfinite(area->area));
            requirePlainNumberText(area->text);
            requirePlainNumberText(area->tip);
        }
    }
    if (const auto s = mx::oblique::scaleTriangle(full)) {
        for (const QPointF& p : {s->a, s->b, s->c}) {
            require(std::isfinite(p.x()) && std::isfinite(p.y()));
            require(p.x() >= mx::oblique::kScaleFreeLeft - 1 && p.x() <= mx::oblique::kScaleFreeRight + 1);
            require(p.y() >= 2350.5 - 2201 && p.y() <= 2350.5 + 1);
        }
    }
}

}  // namespace fuzzcheck
