// Line pairing, intersection items and the extension of two lines.
#include "geometry/model/intersections.h"

#include <QFile>
#include <algorithm>
#include <cmath>

#include "base/numbertext.h"
#include "geometry/model/scaledmath.h"

namespace mx::geometry {

namespace {

const QString kPositionPattern = QStringLiteral(".000000000000000");

// A position along a line, rounded to 15 decimals as the bounds test wants it.
double roundedPosition(double u)
{
    return mx::leadingNumber(mx::patternText(u, kPositionPattern.toStdString()));
}

struct LineEnds {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

LineEnds lineEnds(const QString& record)
{
    return {recordValue(record, 1), recordValue(record, 2), recordValue(record, 3), recordValue(record, 4)};
}

// Both lines' ends brought near 1 by one power of two, so that the products
// of the meeting formulas stay in range; positions along the lines do not
// change with the scale.
struct ScaledPair {
    LineEnds a, b;
    int exponent = 0;
};

ScaledPair scaledPair(const LineEnds& a, const LineEnds& b)
{
    ScaledPair s;
    s.exponent = scaleExponent({a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2});
    auto down = [&s](const LineEnds& e) {
        return LineEnds{scaledDown(e.x1, s.exponent), scaledDown(e.y1, s.exponent), scaledDown(e.x2, s.exponent),
                        scaledDown(e.y2, s.exponent)};
    };
    s.a = down(a);
    s.b = down(b);
    return s;
}

}  // namespace

QString intersectionItem(int first, int second, double x, double y)
{
    return numberText(first).leftJustified(3) + QStringLiteral(" , ") + numberText(second).leftJustified(3) +
           QString(15, QLatin1Char(' ')) + QLatin1Char('/') + numberText(x) + QLatin1Char('\\') + numberText(y);
}

QString intersectionItem(const IntersectionPair& pair)
{
    return intersectionItem(pair.first, pair.second, pair.x, pair.y);
}

QStringList intersectionItems(const std::vector<IntersectionPair>& pairs)
{
    QStringList items;
    for (const IntersectionPair& pair : pairs)
        items << intersectionItem(pair);
    return items;
}

std::optional<IntersectionPair> parseIntersectionItem(const QString& item)
{
    const qsizetype comma = item.indexOf(QLatin1Char(','));
    const qsizetype slash = item.indexOf(QLatin1Char('/'));
    const qsizetype backslash = item.indexOf(QLatin1Char('\\'));
    if (comma < 0 || slash < comma || backslash < slash)
        return std::nullopt;
    const auto first = entryNumber(QStringView(item).left(comma));
    const auto second = entryNumber(QStringView(item).mid(comma + 1, slash - comma - 1));
    if (!first || !second)
        return std::nullopt;
    return IntersectionPair{*first, *second, numericValue(QStringView(item).mid(slash + 1)),
                            numericValue(QStringView(item).mid(backslash + 1))};
}

IntersectionLists findIntersections(const QStringList& records)
{
    IntersectionLists lists;
    for (const QString& record : records)
        if (recordKinds(record).line)
            lists.lineRecords << record;

    const QStringList& lines = lists.lineRecords;
    for (int p = 0; p < lines.size(); ++p) {
        const LineEnds earlier = lineEnds(lines[p]);
        const int pNumber = recordNumber(lines[p]).value_or(0);
        for (int q = p + 1; q < lines.size(); ++q) {
            const ScaledPair scaled = scaledPair(lineEnds(lines[q]), earlier);
            const LineEnds& later = scaled.a;
            const double x1 = later.x1, y1 = later.y1, x2 = later.x2, y2 = later.y2;
            const double x3 = scaled.b.x1, y3 = scaled.b.y1, x4 = scaled.b.x2, y4 = scaled.b.y2;
            const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
            if (d == 0)  // parallel, collinear or of zero length
                continue;
            const double ua = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / d;
            const double ub = ((y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1)) / d;
            const double uaRounded = roundedPosition(ua), ubRounded = roundedPosition(ub);
            const bool crossing = uaRounded >= 0 && uaRounded <= 1 && ubRounded >= 0 && ubRounded <= 1;
            const double u = crossing ? uaRounded : ua;
            const double x = scaledUp(x1 + (x2 - x1) * u, scaled.exponent);
            const double y = scaledUp(y1 + (y2 - y1) * u, scaled.exponent);
            if (!std::isfinite(x) || !std::isfinite(y))  // lines too nearly parallel to meet in range
                continue;
            const IntersectionPair pair{pNumber, recordNumber(lines[q]).value_or(0), shownValue(x), shownValue(y)};
            (crossing ? lists.crossing : lists.potential).push_back(pair);
        }
    }
    return lists;
}

std::optional<IntersectionLists> rebuildIntersections(const GeometryStore& store, QString* error)
{
    const auto records = store.readRecords(error);
    QFile::remove(store.pairingFilePath());
    if (!records)
        return std::nullopt;
    return findIntersections(*records);
}

int crossingSelection(const std::vector<IntersectionPair>& pairs, const std::optional<IntersectionPair>& before)
{
    if (!before)
        return pairs.empty() ? -1 : 0;
    const auto at = std::find(pairs.begin(), pairs.end(), *before);
    return at == pairs.end() ? -1 : static_cast<int>(at - pairs.begin());
}

int potentialSelection(const std::vector<IntersectionPair>& pairs, const std::optional<IntersectionPair>& before)
{
    if (pairs.empty())
        return -1;
    const auto at = before ? std::find(pairs.begin(), pairs.end(), *before) : pairs.end();
    return at == pairs.end() ? 0 : static_cast<int>(at - pairs.begin());
}

QString meetingPointText(const IntersectionPair& pair)
{
    return QStringLiteral("X ") + QString::fromStdString(mx::patternText(pair.x, ".000000")) + QStringLiteral(", Y ") +
           QString::fromStdString(mx::patternText(pair.y, ".000000"));
}

StoreResult extendLines(GeometryStore& store, const IntersectionPair& pair, PictureOffset offset)
{
    QString error;
    const auto records = store.readRecords(&error);
    if (!records)
        return StoreResult::failure(error);

    LineEnds a, b;
    for (const QString& record : *records) {
        const auto number = recordNumber(record);
        if (number == pair.first)
            a = lineEnds(record);
        if (number == pair.second) {
            b = lineEnds(record);
            break;
        }
    }
    const ScaledPair scaled = scaledPair(a, b);
    const double d = (scaled.b.y2 - scaled.b.y1) * (scaled.a.x2 - scaled.a.x1) -
                     (scaled.a.y2 - scaled.a.y1) * (scaled.b.x2 - scaled.b.x1);
    if (d == 0)
        return StoreResult::failure(QStringLiteral("lines %1 and %2 do not meet").arg(pair.first).arg(pair.second));
    const LineEnds& sa = scaled.a;
    const LineEnds& sb = scaled.b;
    const double uA = roundedPosition(((sa.y1 - sb.y1) * (sb.x2 - sb.x1) - (sb.y2 - sb.y1) * (sa.x1 - sb.x1)) / d);
    const double uB = roundedPosition(((sa.y1 - sb.y1) * (sa.x2 - sa.x1) - (sa.y2 - sa.y1) * (sa.x1 - sb.x1)) / d);

    // The new ends: out to the meeting point past the end, or past the start
    // with the old end written first; a segment holding the point keeps its ends.
    auto extended = [&](const LineEnds& ends, double u) {
        if (u >= 1)
            return LineEnds{ends.x1, ends.y1, pair.x, pair.y};
        if (u <= 0)
            return LineEnds{ends.x2, ends.y2, pair.x, pair.y};
        return ends;
    };

    EntityArrays arrays = store.arrays();
    QStringList out;
    int lineCount = 0;
    for (const QString& record : *records) {
        const bool line = recordKinds(record).line;
        if (line)
            lineCount += kLineSlot;
        const auto number = recordNumber(record);
        const bool isA = number == pair.first, isB = number == pair.second;
        if (!isA && !isB) {
            out << record;
            continue;
        }
        if (!line || lineCount > static_cast<int>(arrays.lineData.size()))
            return StoreResult::failure(QStringLiteral("entity %1 is no line of the drawing").arg(*number));
        const LineEnds e = extended(lineEnds(record), isA ? uA : uB);
        out << entityRecord(*number, {numberText(e.x1), numberText(e.y1), numberText(e.x2), numberText(e.y2)},
                            kLineWord);
        if (!std::isfinite(e.x1) || !std::isfinite(e.y1) || !std::isfinite(e.x2) || !std::isfinite(e.y2) ||
            recordFault(out.last()) != RecordFault::None)
            return StoreResult::outOfRange(QStringLiteral("line %1: a value beyond the range of numbers").arg(*number));
        double* slot = arrays.lineData.data() + lineCount - kLineSlot;
        slot[0] = e.x1 + offset.halfWidth;
        slot[1] = e.y1 + offset.halfHeight;
        slot[2] = e.x2 + offset.halfWidth;
        slot[3] = e.y2 + offset.halfHeight;
        slot[4] = *number;
    }
    if (lineCount > static_cast<int>(arrays.lineData.size()))
        return StoreResult::failure(kWorkFileName + QStringLiteral(": more lines than the drawing can hold"));
    arrays.lineCount = lineCount;
    return store.commit(out, arrays);
}

}  // namespace mx::geometry
