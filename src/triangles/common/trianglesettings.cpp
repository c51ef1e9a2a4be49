// Reading and writing the values of the triangle windows' settings files.
#include "triangles/common/trianglesettings.h"

namespace mx {

namespace {
const QString kChecked = QStringLiteral("-1");
const QString kUnchecked = QStringLiteral("0");

// An index past the end gives an empty string, which checkValue turns into the fallback.
QString valueAt(const QStringList& values, int i) { return i < values.size() ? values.at(i) : QString(); }

// A check-item value: "-1" checked, "0" unchecked, anything else the default.
bool checkValue(const QString& value, bool fallback) {
    // Only an exact match counts: "1" or " -1" give the fallback.
    if (value == kChecked) return true;
    if (value == kUnchecked) return false;
    return fallback;
}

QString checkText(bool checked) { return checked ? kChecked : kUnchecked; }
}  // namespace

QStringList triangleSettingsKeys() {
    return {QStringLiteral("DMS="), QStringLiteral("Shape="), QStringLiteral("Text="),
            QStringLiteral("Rounding=")};
}

TriangleSettings triangleSettingsFromValues(const QStringList& values) {
    TriangleSettings s;
    // The fallbacks are DMS off, and Shape and Text on.
    s.dms = checkValue(valueAt(values, 0), false);
    s.shape = checkValue(valueAt(values, 1), true);
    s.textOn = checkValue(valueAt(values, 2), true);
    // validRounding stands for any rounding text that is missing or not allowed.
    s.rounding = validRounding(valueAt(values, 3));
    return s;
}

QStringList triangleSettingsLines(const TriangleSettings& s) {
    const QStringList keys = triangleSettingsKeys();
    // Each line is its key followed by its value, in key order; the rounding text is written as
    // stored.
    return {keys[0] + checkText(s.dms), keys[1] + checkText(s.shape), keys[2] + checkText(s.textOn),
            keys[3] + s.rounding};
}

}  // namespace mx
