// Layouts are given in twips; 15 twips make one logical pixel (1440 per inch at
// 96 dpi). Every position and size goes through these helpers so the twip
// values stand in the code unconverted.
#pragma once

#include <QFont>
#include <QLatin1String>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <cmath>

namespace mx {

constexpr double kTwipsPerPixel = 15.0;

inline int twipsToPx(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double pxToTwips(double px) { return px * kTwipsPerPixel; }
inline QPoint twipsPoint(double x, double y) { return {twipsToPx(x), twipsToPx(y)}; }
inline QSize twipsSize(double w, double h) { return {twipsToPx(w), twipsToPx(h)}; }
inline QRect twipsRect(double l, double t, double w, double h) {
    return {twipsToPx(l), twipsToPx(t), twipsToPx(w), twipsToPx(h)};
}
// Layouts given in inches (1440 twips each).
inline double pxToInches(double px) { return pxToTwips(px) / 1440.0; }
inline int inchesToPx(double inches) { return twipsToPx(inches * 1440.0); }
// Places a widget at left, top with width and height, all in twips of its parent.
inline void placeTwips(QWidget* w, double l, double t, double width, double height) {
    w->setGeometry(twipsRect(l, t, width, height));
}
inline void placeInches(QWidget* w, double l, double t, double width, double height) {
    placeTwips(w, l * 1440.0, t * 1440.0, width * 1440.0, height * 1440.0);
}
// Names a control, gives it a font of its own when one is given (instead of
// the one it would inherit), and places it in twips of its parent.
template <typename W>
W* placeNamed(W* w, QLatin1String name, double l, double t, double width, double height,
              const QFont* font = nullptr) {
    w->setObjectName(name);
    if (font) w->setFont(*font);
    placeTwips(w, l, t, width, height);
    return w;
}
// Places a widget that keeps its own size (labels that size themselves to their text).
inline void moveTwips(QWidget* w, double l, double t) { w->move(twipsPoint(l, t)); }

}  // namespace mx
