// Line pairing, intersection items and the extension of two lines.
#include "geometry/model/intersections.h"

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

// Where two lines meet, worked with each line's direction, and the offset
// between their starts, brought near 1 on its own: a short line beside a
// far-off one keeps its direction, where one scale for all eight
// coordinates would make its products vanish. A power of two changes no
// digit, so wherever the plain formulas stay in range these give their
// results bit for bit.
//   d  = (x2a - x1a)(y2b - y1b) - (y2a - y1a)(x2b - x1b)
//   ua = ((y1a - y1b)(x2b - x1b) - (x1a - x1b)(y2b - y1b)) / d, along a
//   ub = ((y1a - y1b)(x2a - x1a) - (x1a - x1b)(y2a - y1a)) / d, along b
struct Meeting {
    LineEnds a;
    ScaledVector alongA;  // a's direction
    int offsetExponent = 0;
    double positionA = 0;  // ua without the power of two: ua = positionA * 2^(offsetExponent - alongA.exponent)
    double ua = 0, ub = 0;  // infinite where the meeting is that far beyond a line's size

    // The point at position u along a (u from 0 to 1, as rounded for the bounds).
    double xAt(double u) const { return offsetBy(a.x1, alongA.x * u, alongA.exponent); }
    double yAt(double u) const { return offsetBy(a.y1, alongA.y * u, alongA.exponent); }
    // The point at the unrounded position, however far beyond a's ends.
    double x() const { return offsetBy(a.x1, alongA.x * positionA, offsetExponent); }
    double y() const { return offsetBy(a.y1, alongA.y * positionA, offsetExponent); }
};

// None when the lines are parallel, collinear or one has no length.
std::optional<Meeting> meeting(const LineEnds& a, const LineEnds& b)
{
    Meeting m;
    m.a = a;
    m.alongA = scaledDifference(a.x1, a.y1, a.x2, a.y2);
    const ScaledVector alongB = scaledDifference(b.x1, b.y1, b.x2, b.y2);
    const ScaledVector offset = scaledDifference(b.x1, b.y1, a.x1, a.y1);
    const ScaledVector& da = m.alongA;
    const double d = da.x * alongB.y - da.y * alongB.x;
    if (d == 0)
        return std::nullopt;
    m.offsetExponent = offset.exponent;
    m.positionA = (offset.y * alongB.x - offset.x * alongB.y) / d;
    const double positionB = (offset.y * da.x - offset.x * da.y) / d;
    m.ua = scaledUp(m.positionA, offset.exponent - da.exponent);
    m.ub = scaledUp(positionB, offset.exponent - alongB.exponent);
    return m;
}

// A position rounded to 15 decimals for the bounds test; one far outside
// them (or beyond the range of numbers) is taken as it is.
double boundsPosition(double u)
{
    return std::isfinite(u) && u > -1 && u < 2 ? roundedPosition(u) : u;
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
            // The later line is the one the meeting point is measured along.
            const std::optional<Meeting> met = meeting(lineEnds(lines[q]), earlier);
            if (!met)  // parallel, collinear or of zero length
                continue;
            const double uaRounded = boundsPosition(met->ua), ubRounded = boundsPosition(met->ub);
            const bool crossing = uaRounded >= 0 && uaRounded <= 1 && ubRounded >= 0 && ubRounded <= 1;
            const double x = crossing ? met->xAt(uaRounded) : met->x();
            const double y = crossing ? met->yAt(uaRounded) : met->y();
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
    store.removePairingFile();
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
    const std::optional<Meeting> met = meeting(a, b);
    if (!met)
        return StoreResult::failure(QStringLiteral("lines %1 and %2 do not meet").arg(pair.first).arg(pair.second));
    const double uA = boundsPosition(met->ua), uB = boundsPosition(met->ub);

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
        double* rests = arrays.lineRests.data() + lineCount - kLineSlot;
        rests[0] = sumRest(e.x1, offset.halfWidth);
        rests[1] = sumRest(e.y1, offset.halfHeight);
        rests[2] = sumRest(e.x2, offset.halfWidth);
        rests[3] = sumRest(e.y2, offset.halfHeight);
        rests[4] = 0;
    }
    if (lineCount > static_cast<int>(arrays.lineData.size()))
        return StoreResult::failure(kWorkFileName + QStringLiteral(": more lines than the drawing can hold"));
    arrays.lineCount = lineCount;
    return store.commit(out, arrays);
}

}  // namespace mx::geometry
