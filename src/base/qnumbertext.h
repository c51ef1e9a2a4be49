// QString forms of the number text functions, for the windows.
#pragma once

#include <QString>

#include "base/numbertext.h"

namespace mx::qt {

inline QString signedNumberText(double x) { return QString::fromStdString(mx::signedNumberText(x)); }
inline QString plainNumberText(double x) { return QString::fromStdString(mx::plainNumberText(x)); }
// The pattern reaches mx::patternText as UTF-8 through toStdString, and the text that comes back
// is read as UTF-8 again.
inline QString patternText(double x, const QString& pattern) {
    return QString::fromStdString(mx::patternText(x, pattern.toStdString()));
}
// mx::leadingNumber reads the UTF-8 bytes of the text, not its QChars.
inline double leadingNumber(const QString& text) { return mx::leadingNumber(text.toStdString()); }
inline int placesFromSetting(const QString& s) { return mx::placesFromSetting(s.toStdString()); }
inline QString displayRound(double x, int places) {
    return QString::fromStdString(mx::displayRound(x, places));
}
// Built from the code point U+00B0, so the sign does not rest on the encoding of this source file.
inline QString degreeSign() { return QString(QChar(0x00B0)); }

}  // namespace mx::qt
