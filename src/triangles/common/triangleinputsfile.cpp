// The triangle windows' inputs-file values, checked as their boxes would take them.
#include "triangles/common/triangleinputsfile.h"

#include <QRegularExpression>
#include <cmath>

#include "base/numbertext.h"
#include "base/windowfiles.h"

namespace mx::triangles {

namespace {

// An angle as the result boxes show it in degrees, minutes and seconds, each
// number with its sign blank: a user may paste one into an input box, and
// the calculation reads it back as decimal degrees.
bool isShownAngle(const QString& line) {
    // Whole degrees and minutes; the seconds rounded to the window's places.
    static const QRegularExpression shown(QStringLiteral(
        "\\A ?(?<d>[0-9]+)\u00B0  (?<m>[0-9]+)'  (?<s>([0-9]+\\.?[0-9]*|\\.[0-9]+)(E[+-]?[0-9]+)?)\"\\z"));
    const QRegularExpressionMatch match = shown.match(line);
    if (!match.hasMatch()) return false;
    const auto part = [&match](const char* name) {
        return leadingNumber(match.captured(QLatin1String(name)).toStdString());
    };
    return std::isfinite(part("d") + part("m") / 60 + part("s") / 3600);
}

}  // namespace

bool acceptsInputValue(const QString& line, bool angleBox) {
    // Both windows read a degree sign in any input box as degrees, minutes and seconds.
    return isDecimalBoxLine(line, false, true) || (angleBox && isShownAngle(line));
}

}  // namespace mx::triangles
