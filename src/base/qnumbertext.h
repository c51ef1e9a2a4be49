// QString forms of the number text functions, for the windows.
#pragma once

#include <QString>

#include "base/numbertext.h"

namespace mx::qt {

inline QString SignedNumberText(double x) { return QString::fromStdString(mx::SignedNumberText(x)); }
inline QString PlainNumberText(double x) { return QString::fromStdString(mx::PlainNumberText(x)); }
inline QString PatternText(double x, const QString& pattern) {
    return QString::fromStdString(mx::PatternText(x, pattern.toStdString()));
}
inline double LeadingNumber(const QString& text) { return mx::LeadingNumber(text.toStdString()); }
inline int PlacesFromSetting(const QString& s) { return mx::PlacesFromSetting(s.toStdString()); }
inline QString DisplayRound(double x, int places) {
    return QString::fromStdString(mx::DisplayRound(x, places));
}
inline QString degreeSign() { return QString(QChar(0x00B0)); }

}  // namespace mx::qt
