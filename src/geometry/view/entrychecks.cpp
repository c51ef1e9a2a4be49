/*
 * Implements the widget-free entry checks. Two anchored regular expressions decide whether a whole
 * text is a complete number, and both also cap its length at kEntryLength. A per-kind count test
 * supplies the refusal message when a kind has no free slot.
 */
#include "geometry/view/entrychecks.h"

#include <QRegularExpression>

namespace mx::geometry {

bool completeSigned(const QString& text) {
    // The pattern is compiled once. For example, "-1.5", ".5" and "12" match, while "1.", "-", ""
    // and "1.2.3" fail: the text must end in a digit and may hold at most one point.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]*\\.?[0-9]+$"));
    return text.size() <= kEntryLength && re.match(text).hasMatch();
}

bool completeUnsigned(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[0-9]*\\.?[0-9]+$"));
    return text.size() <= kEntryLength && re.match(text).hasMatch();
}

QString placeCapacityRefusal(EntityKind kind, const EntityArrays& a) {
    switch (kind) {
    case EntityKind::Circle:
        // Counts are element offsets into the data arrays, not entity counts. The test asks
        // whether one more slot of kCircleSlot elements would pass the end of room for kMaxCircles
        // circles.
        if (a.circleCount + kCircleSlot > kMaxCircles * kCircleSlot)
            return QStringLiteral("Sorry. Only 12 Circles Can Be Created!");
        break;
    case EntityKind::Line:
        if (a.lineCount + kLineSlot > kMaxLines * kLineSlot)
            return QStringLiteral("Sorry. Only 14 Lines Can Be Created!");
        break;
    case EntityKind::Point:
        if (a.pointCount + kPointSlot > kMaxPoints * kPointSlot)
            return QStringLiteral("Sorry. Only 14 Points Can Be Created!");
        break;
    default:
        break;
    }
    return QString();
}

}  // namespace mx::geometry
