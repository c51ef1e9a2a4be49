// Fuzz target for the geometry drawing (.geo) and its work file
// geometry.dat: any bytes as a drawing file's contents, read and checked as
// Open reads them. A file that begins with the UTF-8 byte-order mark, and
// only such a file, is refused for its encoding. A file Open refuses as no
// drawing holds a line that is neither a record, a unit line nor empty, or
// no record and no unit line; one refused for its entity numbers holds a
// record not numbered with a whole number from 1 to 32767, two records of
// one number, or a record of two kind words. A file Open accepts must hold
// only such lines, each record one entity numbered once from 1 to 32767, and
// values the window can work, survive being written and read again, and load
// into the store with
// finite slots; then the intersections, Extend, the circles in each angle, the
// Connect candidates, the tangent tails, the report (every worked figure and
// each point's position a plain number) and the unit conversion
// run on it, and whatever they write, saved as Save As saves it, must be a
// drawing Open accepts again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include "base/lengthunit.h"
#include "base/cp1252text.h"
#include "base/boundedread.h"
#include "geometry/model/anglecircles.h"
#include "geometry/model/connection.h"
#include "geometry/model/geometryfile.h"
#include "geometry/model/geometryreport.h"
#include "geometry/model/intersections.h"
#include "geometry/model/tangentreferences.h"
#include "geometry/model/unitconversion.h"
#include "shownchecks.h"

namespace {

using namespace mx::geometry;
using mx::kMillimetersPerInch;
using mx::LengthUnit;
using fuzzcheck::require;

// The work files of every run go into one folder for the life of the process.
const QString& workFolder()
{
    static QTemporaryDir folder;
    require(folder.isValid());
    static const QString path = folder.path();
    return path;
}

void requireFinite(std::initializer_list<double> values)
{
    for (const double v : values)
        require(std::isfinite(v));
}

// How many of a record's four values the drawing takes, as the store loads
// them: a point its X and Y, a circle its diameter and centre, a line both
// ends. What stands in the fields after those is never read as a number.
int valuesUsed(const RecordKinds& kinds)
{
    if (kinds.line)
        return 4;
    if (kinds.circle)
        return 3;
    return kinds.point ? 2 : 0;
}

// True when every record is one entity (one kind word), its number, as the
// reading rule takes it, a whole number from 1 to 32767 that no other record
// holds.
bool numbersTellEntitiesApart(const QStringList& lines)
{
    std::set<double> seen;
    for (const QString& line : lines) {
        const RecordKinds kinds = recordKinds(line);
        const int entities = int(kinds.circle) + int(kinds.line) + int(kinds.point);
        if (entities == 0)
            continue;
        if (entities > 1)
            return false;
        const double number = recordNumberValue(line);
        const bool whole = number >= 1 && number <= kLargestEntityNumber && std::floor(number) == number;
        if (!whole || !seen.insert(number).second)
            return false;
    }
    return true;
}

bool isUnitLine(const QString& line) { return line == kInchUnitLine || line == kMillimeterUnitLine; }

// What Save As would write of these records: Open must take it.
bool savedDrawingOpens(LengthUnit unit, const QStringList& records)
{
    const auto lines = mx::textLinesFromBytes(mx::textFileBytes(geometryFileLines(unit, records)));
    return lines && parseGeometryFile(*lines).content.has_value();
}

void requireSlotsFinite(const EntityArrays& a)
{
    require(a.circleCount <= static_cast<int>(a.circleData.size()));
    require(a.lineCount <= static_cast<int>(a.lineData.size()));
    require(a.pointCount <= static_cast<int>(a.pointData.size()));
    for (int i = 0; i < a.circleCount; ++i)
        require(std::isfinite(a.circleData[i]));
    for (int i = 0; i < a.lineCount; ++i)
        require(std::isfinite(a.lineData[i]));
    for (int i = 0; i < a.pointCount; ++i)
        require(std::isfinite(a.pointData[i]));
    require(a.lastNumber <= kLargestEntityNumber);
}

// What a construction left in the work file is a drawing Open takes, and
// the arrays mirror it with finite values.
void requireOpenable(const GeometryStore& store)
{
    const auto records = store.readRecords();
    require(records.has_value());
    require(savedDrawingOpens(LengthUnit::Inches, *records));
    for (const QString& record : *records)
        require(recordFault(record) == RecordFault::None);
    requireSlotsFinite(store.arrays());
}

// The store back at the drawing as the file gave it.
void reset(GeometryStore& store, const GeometryFileContent& content, PictureOffset offset)
{
    require(static_cast<bool>(openGeometryFile(store, content, offset)));
}

void checkIntersections(const IntersectionLists& lists)
{
    for (const std::vector<IntersectionPair>* list : {&lists.crossing, &lists.potential}) {
        for (const IntersectionPair& pair : *list) {
            requireFinite({pair.x, pair.y});
            // The list shows the pair as an item the report reads back whole.
            const QString item = intersectionItem(pair);
            require(parseIntersectionItem(item) == pair);
            fuzzcheck::requirePlainNumberText(item.toStdString());
            fuzzcheck::requirePlainNumberText(meetingPointText(pair).toStdString());
        }
    }
}

// The numbers of the entities of one kind, in file order.
QList<int> numbersOf(const QStringList& records, EntityKind kind)
{
    QList<int> out;
    for (const QString& record : records) {
        const RecordKinds kinds = recordKinds(record);
        const bool match = kind == EntityKind::Circle ? kinds.circle
                           : kind == EntityKind::Line ? kinds.line
                                                      : kinds.point;
        if (match)
            if (const auto n = recordNumber(record))
                out << *n;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (bytes.size() > kMaxGeometryFileBytes)
        return 0;
    const auto lines = mx::textLinesFromBytes(bytes);
    if (!lines)
        return 0;
    const GeometryFileRead read = parseGeometryFile(*lines);
    // A file that begins with the UTF-8 mark is refused for its encoding,
    // and only such a file.
    const bool utf8Mark = !lines->isEmpty() && lines->front().startsWith(QStringLiteral("\u00EF\u00BB\u00BF"));
    require(utf8Mark == (read.failure == GeometryFileFailure::OtherEncoding));
    if (!read) {
        require(read.failure != GeometryFileFailure::None && !read.reason.isEmpty());
        if (read.failure == GeometryFileFailure::CutShort || read.failure == GeometryFileFailure::NotADrawing) {
            bool foreignLine = false, drawingLine = false;
            for (const QString& line : *lines) {
                const bool record = recordKinds(line).any();
                foreignLine = foreignLine || (!line.isEmpty() && !isUnitLine(line) && !record);
                drawingLine = drawingLine || isUnitLine(line) || record;
            }
            require(foreignLine || !drawingLine);
        }
        if (read.failure == GeometryFileFailure::BadNumber)
            require(!numbersTellEntitiesApart(*lines));
        return 0;
    }
    const GeometryFileContent& content = *read.content;
    require(content.records.size() == content.recordUnits.size());
    // A drawing holds a unit line (the lines the records leave out) or a record.
    bool drawingLine = lines->size() > content.records.size();
    for (const QString& record : content.records) {
        require(recordFault(record) == RecordFault::None);
        const RecordKinds kinds = recordKinds(record);
        require(record.isEmpty() || kinds.any());
        drawingLine = drawingLine || kinds.any();
        const double values[] = {recordValue(record, 1), recordValue(record, 2), recordValue(record, 3),
                                 recordValue(record, 4)};
        for (int k = 0; k < valuesUsed(kinds); ++k)
            require(std::isfinite(values[k]));
    }
    require(drawingLine);
    require(numbersTellEntitiesApart(content.records));

    // Save As writes the unit line and the records; Open reads the same back.
    const QByteArray saved = mx::textFileBytes(geometryFileLines(content.unit, content.records));
    const auto savedLines = mx::textLinesFromBytes(saved);
    require(savedLines.has_value());
    const GeometryFileRead reread = parseGeometryFile(*savedLines);
    require(reread.content.has_value());
    require(reread.content->records == content.records);
    require(reread.content->unit == content.unit);

    // Open's store part, each record in its unit's view.
    GeometryStore store(workFolder());
    const PictureOffset offset{size % 7 * 1.5, -(size % 5 * 2.5)};
    const auto viewFor = [offset](LengthUnit unit) {
        return unit == LengthUnit::Millimeters
                   ? PictureOffset{offset.halfWidth * kMillimetersPerInch, offset.halfHeight * kMillimetersPerInch}
                                               : offset;
    };
    require(static_cast<bool>(openGeometryFile(store, content, viewFor)));
    requireSlotsFinite(store.arrays());
    const QStringList& records = content.records;

    // The tangent tails after a deletion: what is left still opens.
    require(savedDrawingOpens(content.unit, checkTangents(records)));

    // The report: every figure it works out is there, as a plain number
    // (tails are copied as they stand, so only the worked lines are checked).
    const IntersectionLists lists = findIntersections(records);
    checkIntersections(lists);
    const GeometryReportInputs report{records, content.unit, intersectionItems(lists.crossing)};
    for (const QString& line : geometryReport(report).split(QStringLiteral("\r\n"))) {
        const QString text = line.trimmed();
        for (const char* label : {"Diameter:", "Radius:", "Area:", "Circumference:", "Length:", "Angle:"}) {
            if (!text.startsWith(QLatin1String(label)))
                continue;
            const QString figure = text.mid(static_cast<qsizetype>(std::strlen(label))).trimmed();
            require(!figure.isEmpty());
            fuzzcheck::requirePlainNumberText(figure.toStdString());
        }
        // A point's position, both values finite in a drawing Open takes.
        static const QString pointLine = QStringLiteral("          X ");
        if (line.startsWith(pointLine)) {
            const qsizetype y = line.indexOf(QStringLiteral(",  Y "));
            require(y > pointLine.size());
            for (const QString& figure : {line.mid(pointLine.size(), y - pointLine.size()), line.mid(y + 5)}) {
                require(!figure.trimmed().isEmpty());
                fuzzcheck::requirePlainNumberText(figure.toStdString());
            }
        }
    }

    // The unit conversion either refuses or writes a drawing Open takes.
    for (const LengthUnit unit : {LengthUnit::Millimeters, LengthUnit::Inches})
        if (const auto converted = convertRecords(records, unit))
            require(savedDrawingOpens(unit, *converted));

    // Extend on the first meeting point outside the segments.
    if (!lists.potential.empty()) {
        reset(store, content, offset);
        if (extendLines(store, lists.potential.front(), offset))
            requireOpenable(store);
    }

    // The circles in the first two angles, of a size the input picks.
    static const double kRadii[] = {0.001, 0.25, 1, 1e6, 1e150, 1e300};
    for (std::size_t i = 0; i < lists.crossing.size() && i < 2; ++i) {
        reset(store, content, offset);
        const double radius = kRadii[(size + i) % std::size(kRadii)];
        AngleCircles built;
        if (placeAngleCircles(store, lists.crossing[i], lists.lineRecords, radius, offset, &built)) {
            requireOpenable(store);
            require(angleCirclesInRange(built));
        }
    }

    // Connect: the first circle with each kind, and the first point and
    // line with the first circle.
    const QList<int> circles = numbersOf(records, EntityKind::Circle);
    const QList<int> linesList = numbersOf(records, EntityKind::Line);
    const QList<int> points = numbersOf(records, EntityKind::Point);
    auto entry = [](EntityKind kind, int number) { return ConnectEntry{kind, numberText(number)}; };
    std::vector<std::pair<ConnectEntry, ConnectEntry>> pairs;
    if (circles.size() >= 2)
        pairs.push_back({entry(EntityKind::Circle, circles[0]), entry(EntityKind::Circle, circles[1])});
    if (!circles.isEmpty() && !points.isEmpty())
        pairs.push_back({entry(EntityKind::Point, points[0]), entry(EntityKind::Circle, circles[0])});
    if (!circles.isEmpty() && !linesList.isEmpty())
        pairs.push_back({entry(EntityKind::Circle, circles[0]), entry(EntityKind::Line, linesList[0])});
    for (const auto& [first, second] : pairs) {
        reset(store, content, offset);
        int count = 0;
        bool allTangent = false;
        if (connectEntities(store, first, second, offset, &count, &allTangent)) {
            requireOpenable(store);
            require(count == 0 || count == 2 || count == 4);
        }
    }
    return 0;
}
