// The Connect constructions: look-up, dispatch on the kind pair, records.
#include "geometry/model/connection.h"

#include <optional>

namespace mx::geometry {

ConnectEntry connectEntry(const QString& circleText, const QString& lineText, const QString& pointText)
{
    ConnectEntry entry;
    // The boxes are tested circle, line, point, so the last filled one wins: circle "3" with point
    // "5" gives a Point entry with text "5".
    if (!circleText.isEmpty())
        entry = {EntityKind::Circle, circleText};
    if (!lineText.isEmpty())
        entry = {EntityKind::Line, lineText};
    if (!pointText.isEmpty())
        entry = {EntityKind::Point, pointText};
    return entry;
}

QString connectCapacityMessage(const EntityArrays& arrays, bool connectPanelVisible)
{
    // Counts are compared in array slots rather than entities, so one more circle takes
    // kCircleSlot more. The tests run circles, lines, points, and only the first refusal is
    // returned.
    if (arrays.circleCount + kCircleSlot > kMaxCircles * kCircleSlot)
        return QStringLiteral("Sorry. Only 12 Circles Can Be Created!");
    // The lines needed are the present ones plus four, the most any kind pair produces. The
    // message divides back by kLineSlot, so 11 lines present read "15 Lines."
    const int linesNeeded = arrays.lineCount + 4 * kLineSlot;
    if (connectPanelVisible && linesNeeded > kMaxLines * kLineSlot)
        return QStringLiteral("Sorry. Only 14 Lines Can Be Created.\r\nThis Operation Would Require\r\n") +
               numberText(linesNeeded / kLineSlot) + QStringLiteral(" Lines.");
    if (arrays.pointCount + kPointSlot > kMaxPoints * kPointSlot)
        return QStringLiteral("Sorry. Only 14 Points Can Be Created!");
    return QString();
}

namespace {

// The values of one side, as the look-up finds them (0 when not found).
struct SideValues {
    CircleShape circle;
    Segment line;
    Point2 point;
};

// Every record whose number equals the entry's whole number fills the fields of the kind words it
// holds, and a later match overwrites an earlier one. An entry text that is no whole number leaves
// side untouched.
void lookUp(const QStringList& records, const ConnectEntry& entry, SideValues* side)
{
    const std::optional<int> wanted = entryNumber(entry.text);
    if (!wanted)
        return;
    for (const QString& record : records) {
        // The entry's kind is not compared with the record's. A Circle entry whose number belongs
        // to a line fills only side->line, so the branches below read the circle as it was.
        if (recordNumber(record) != wanted)
            continue;
        const RecordKinds kinds = recordKinds(record);
        const double v1 = recordValue(record, 1), v2 = recordValue(record, 2);
        const double v3 = recordValue(record, 3), v4 = recordValue(record, 4);
        // A circle record holds the diameter, then the centre. Values 2, 1, 3 give centre (1,3)
        // and radius 1.
        if (kinds.circle)
            side->circle = {{v2, v3}, v1 / 2};
        if (kinds.line)
            side->line = {{v1, v2}, {v3, v4}};
        if (kinds.point)
            side->point = {v1, v2};
    }
}

// The pair is ordered: is(a, C, b, P) does not match a point followed by a circle.
bool is(const ConnectEntry& a, EntityKind ka, const ConnectEntry& b, EntityKind kb)
{
    return a.kind == ka && b.kind == kb;
}

// Each branch keeps the first entry's end at the segment's start. Only the branches that join a
// circle write *allTangent; the others leave it as the caller set it.
std::vector<Segment> candidatesOf(const QStringList& records, const ConnectEntry& first,
                                  const ConnectEntry& second, bool* allTangent)
{
    SideValues one, two;
    lookUp(records, first, &one);
    lookUp(records, second, &two);
    constexpr auto C = EntityKind::Circle, L = EntityKind::Line, P = EntityKind::Point;

    if (is(first, C, second, C)) {
        const auto lines = circleTangentLines(one.circle, two.circle, allTangent);
        return {lines.begin(), lines.end()};
    }
    if (is(first, C, second, P)) {
        // The circle is first, so each segment runs from its tangent point to the point.
        const auto [t1, t2] = PointTangents(one.circle).from(two.point, allTangent);
        return {{t1, two.point}, {t2, two.point}};
    }
    if (is(first, P, second, C)) {
        const auto [t1, t2] = PointTangents(two.circle).from(one.point, allTangent);
        return {{one.point, t1}, {one.point, t2}};
    }
    if (is(first, P, second, P))
        return {{one.point, two.point}};
    // Each end of the first line is joined to each end of the second, four segments in all,
    // starting from a.start.
    if (is(first, L, second, L)) {
        const Segment a = one.line, b = two.line;
        return {{a.start, b.start}, {a.start, b.end}, {a.end, b.start}, {a.end, b.end}};
    }
    if (is(first, P, second, L))
        return {{one.point, two.line.start}, {one.point, two.line.end}};
    if (is(first, L, second, P))
        return {{one.line.start, two.point}, {one.line.end, two.point}};
    // Each end of the line is treated as a point, with two tangents from it, four segments in all.
    // Start and end follow which entry is the circle.
    if (is(first, C, second, L) || is(first, L, second, C)) {
        const bool circleFirst = first.kind == C;
        const CircleShape circle = circleFirst ? one.circle : two.circle;
        const Segment line = circleFirst ? two.line : one.line;
        PointTangents tangents(circle);
        std::vector<Segment> out;
        for (const Point2 end : {line.start, line.end}) {
            bool outside = false;
            const auto [t1, t2] = tangents.from(end, &outside);
            *allTangent = *allTangent && outside;
            if (circleFirst)
                out.insert(out.end(), {{t1, end}, {t2, end}});
            else
                out.insert(out.end(), {{end, t1}, {end, t2}});
        }
        return out;
    }
    // An unmatched pair, including a None entry from all-empty boxes, yields nothing, and
    // connectEntities then appends nothing.
    return {};
}

}  // namespace

std::vector<Segment> connectCandidates(const QStringList& records, const ConnectEntry& first,
                                       const ConnectEntry& second, bool* allTangent)
{
    // This starts true, so pairs that join no circle report true.
    bool tangentOnly = true;
    std::vector<Segment> out = candidatesOf(records, first, second, &tangentOnly);
    if (allTangent)
        *allTangent = tangentOnly;
    return out;
}

std::vector<NewEntity> lineTangentEntities(const std::vector<Segment>& candidates, int firstNumber,
                                           const QString& firstText, const QString& secondText,
                                           PictureOffset offset)
{
    std::vector<NewEntity> out;
    // Numbers run consecutively from firstNumber in candidate order.
    int number = firstNumber;
    for (const Segment& s : candidates) {
        const QString record = recordFront(number, {numberText(s.start.x), numberText(s.start.y),
                                                    numberText(s.end.x), numberText(s.end.y)})
                                   .item(kLineTangentWord).zone().item(firstText).zone().item(secondText)
                                   .text();
        // The record keeps the drawing's own coordinates, while the drawn coordinates are shifted
        // by the half width and half height. Start (1,2) with halves 100 and 80 is drawn at
        // (101,82).
        out.push_back({EntityKind::Line,
                       {s.start.x + offset.halfWidth, s.start.y + offset.halfHeight, s.end.x + offset.halfWidth,
                        s.end.y + offset.halfHeight},
                       number,
                       record,
                       {sumRest(s.start.x, offset.halfWidth), sumRest(s.start.y, offset.halfHeight),
                        sumRest(s.end.x, offset.halfWidth), sumRest(s.end.y, offset.halfHeight)}});
        ++number;
    }
    return out;
}

StoreResult connectEntities(GeometryStore& store, const ConnectEntry& first, const ConnectEntry& second,
                            PictureOffset offset, int* count, bool* allTangent)
{
    // The outputs are reset first, so every early return leaves a count of 0 and allTangent true.
    if (count)
        *count = 0;
    if (allTangent)
        *allTangent = true;
    QString error;
    const auto records = store.readRecords(&error);
    if (!records)
        return StoreResult::unread(error);
    bool tangentOnly = true;
    const std::vector<Segment> candidates = connectCandidates(*records, first, second, &tangentOnly);
    // With no candidates, a default result is returned and the store is untouched.
    if (candidates.empty())
        return {};
    StoreResult result =
        store.append(lineTangentEntities(candidates, store.lastNumber() + 1, first.text, second.text, offset));
    // The outputs are set only when the append succeeded. A refusal keeps the reset values.
    if (result && count)
        *count = static_cast<int>(candidates.size());
    if (result && allTangent)
        *allTangent = tangentOnly;
    return result;
}

}  // namespace mx::geometry
