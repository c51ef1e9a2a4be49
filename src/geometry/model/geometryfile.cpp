// Reading and writing geometry files, and the checks a file passes before it
// replaces the drawing.
#include "geometry/model/geometryfile.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

#include "base/cp1252text.h"
#include "base/boundedread.h"
#include "base/atomicreplace.h"
#include "base/programfiles.h"

namespace mx::geometry {

namespace {

QString unitLine(LengthUnit unit)
{
    return unit == LengthUnit::Millimeters ? kMillimeterUnitLine : kInchUnitLine;
}

GeometryFileRead refused(GeometryFileFailure failure, const QString& reason)
{
    GeometryFileRead read;
    read.failure = failure;
    read.reason = reason;
    return read;
}

QString recordNote(int lineNumber) { return QStringLiteral("line %1").arg(lineNumber); }

// A record starts with its entity number; a line that does too, but holds no
// kind word, is the front of a record whose end is missing.
bool startsLikeARecord(const QString& line)
{
    static const QRegularExpression number(QStringLiteral("^ *[+-]? *[0-9.]"));
    return number.match(line).hasMatch();
}

// "a circle and a line", "a circle, a line and a point".
QString kindNames(const RecordKinds& kinds)
{
    QStringList names;
    if (kinds.circle)
        names << QStringLiteral("a circle");
    if (kinds.line)
        names << QStringLiteral("a line");
    if (kinds.point)
        names << QStringLiteral("a point");
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

qsizetype lastNonEmptyLine(const QStringList& lines)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (!lines[i].isEmpty())
            return i;
    return -1;
}

}  // namespace

QStringList geometryFileLines(LengthUnit unit, const QStringList& records)
{
    return QStringList{unitLine(unit)} + records;
}

GeometryFileRead parseGeometryFile(const QStringList& lines)
{
    // A drawing saved again as UTF-8 with its byte-order mark still reads as
    // records, but the mark's three bytes stand before the first record's
    // number or the unit line, and would be reported as that line's fault.
    // The file is named by its encoding instead. Other encodings leave no
    // kind word whole (a NUL beside every letter) and are refused by the
    // lines' own checks.
    static const QString utf8Mark = QStringLiteral("\u00EF\u00BB\u00BF");  // its bytes, one character each
    if (!lines.isEmpty() && lines.front().startsWith(utf8Mark))
        if (const auto why = otherEncoding(lines))
            return refused(GeometryFileFailure::OtherEncoding, *why);
    GeometryFileContent content;
    LengthUnit unit = LengthUnit::Inches;
    int circles = 0, lineCount = 0, points = 0;
    QHash<int, int> numberLines;  // each entity number and the line that holds it
    // Whether a unit line or a record was seen: a file with neither is no
    // drawing, even one the program could take as an empty one.
    bool drawingLine = false;
    const qsizetype lastLine = lastNonEmptyLine(lines);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line == kMillimeterUnitLine) {
            unit = LengthUnit::Millimeters;
            drawingLine = true;
            continue;
        }
        if (line == kInchUnitLine) {
            unit = LengthUnit::Inches;
            drawingLine = true;
            continue;
        }
        const RecordKinds kinds = recordKinds(line);
        // Empty lines are kept as they stand (the unit commands and printing
        // heed them); any other line must be a record. Taking such a line
        // would load nothing from it and keep it in geometry.dat, so a record
        // cut short would be dropped and a file of other bytes would become
        // an empty drawing, written back by the next Save As.
        if (!kinds.any() && !line.isEmpty()) {
            if (i == lastLine && drawingLine && startsLikeARecord(line))
                return refused(GeometryFileFailure::CutShort, QStringLiteral("Its last record is cut short."));
            return refused(GeometryFileFailure::NotADrawing,
                           QStringLiteral("Line %1 is neither an entity record nor a unit line.").arg(i + 1));
        }
        drawingLine = drawingLine || kinds.any();
        switch (recordFault(line)) {
        case RecordFault::None:
            break;
        case RecordFault::DiameterNotNumber:
            return refused(GeometryFileFailure::BadValue,
                           recordNote(i + 1) + QStringLiteral(": the circle's diameter is no number"));
        case RecordFault::DiameterTooSmall:
            return refused(GeometryFileFailure::BadValue,
                           recordNote(i + 1) + QStringLiteral(": a circle's diameter under .002"));
        case RecordFault::Number:
        case RecordFault::OutOfRange:
            return refused(GeometryFileFailure::BadValue,
                           recordNote(i + 1) + QStringLiteral(": a value out of range"));
        }
        circles += kinds.circle;
        lineCount += kinds.line;
        points += kinds.point;
        if (circles > kMaxCircles || lineCount > kMaxLines || points > kMaxPoints)
            return refused(GeometryFileFailure::OverCapacity,
                           QStringLiteral("A drawing holds at most %1 circles, %2 lines and %3 points.")
                               .arg(kMaxCircles)
                               .arg(kMaxLines)
                               .arg(kMaxPoints));
        if (kinds.any()) {
            // Entities are told apart by their numbers alone (picking,
            // deleting, the tangent tails), and the program numbers them
            // 1, 2, 3 ... once each: gaps after deletions, any order in the
            // file. A number 0 would be drawn but never listed, and a
            // number shared would delete both. A record with two kind words
            // is two entities under one number (the unit switch writes one
            // record for each), and only one of them would be listed.
            if (kinds.circle + kinds.line + kinds.point > 1)
                return refused(GeometryFileFailure::BadNumber,
                               QStringLiteral("Line %1 is %2 under one number: each entity needs a number of "
                                              "its own.")
                                   .arg(i + 1)
                                   .arg(kindNames(kinds)));
            const double number = recordNumberValue(line);
            if (number < 1 || number != std::nearbyint(number))
                return refused(GeometryFileFailure::BadNumber,
                               QStringLiteral("Line %1 is numbered %2: an entity's number is a whole number "
                                              "from 1 to %3.")
                                   .arg(i + 1)
                                   .arg(numberText(number).trimmed())
                                   .arg(kLargestEntityNumber));
            const int whole = static_cast<int>(number);
            if (const auto seen = numberLines.constFind(whole); seen != numberLines.constEnd())
                return refused(GeometryFileFailure::BadNumber,
                               QStringLiteral("Lines %1 and %2 are both numbered %3: each entity needs a "
                                              "number of its own.")
                                   .arg(*seen)
                                   .arg(i + 1)
                                   .arg(whole));
            numberLines.insert(whole, i + 1);
        }
        content.records << line;
        content.recordUnits << unit;
    }
    if (!drawingLine)
        return refused(GeometryFileFailure::NotADrawing, QStringLiteral("It holds no entity record and no unit line."));
    content.unit = unit;
    GeometryFileRead read;
    read.content = std::move(content);
    return read;
}

GeometryFileRead readGeometryFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return refused(GeometryFileFailure::Unreadable, QStringLiteral("the file does not exist"));
    if (!info.isFile())
        return refused(GeometryFileFailure::Unreadable, QStringLiteral("it is not a file"));
    if (info.size() > kMaxGeometryFileBytes)
        return refused(GeometryFileFailure::Unreadable,
                       QStringLiteral("the file is larger than %1 bytes").arg(kMaxGeometryFileBytes));
    QString reason;
    const auto lines = readTextLines(path, &reason);
    if (!lines)
        return refused(GeometryFileFailure::Unreadable, reason);
    return parseGeometryFile(*lines);
}

QString openFailureMessage(const QString& path, const GeometryFileRead& read)
{
    switch (read.failure) {
    case GeometryFileFailure::None:
        return {};
    case GeometryFileFailure::Unreadable:
    case GeometryFileFailure::OtherEncoding:
        return QStringLiteral("The file \"%1\" could not be opened:\r\n%2").arg(path, read.reason);
    case GeometryFileFailure::OverCapacity:
    case GeometryFileFailure::CutShort:
    case GeometryFileFailure::NotADrawing:
    case GeometryFileFailure::BadNumber:
        return QStringLiteral("The file \"%1\" holds values this window cannot use.\r\n%2\r\n"
                              "Nothing was changed.")
            .arg(path, read.reason);
    case GeometryFileFailure::BadValue:
        break;
    }
    return QStringLiteral("The file \"%1\" holds values this window cannot use.\r\nNothing was changed.")
        .arg(path);
}

StoreResult saveGeometryFile(const GeometryStore& store, LengthUnit unit, const QString& path,
                             const GeometryStore::LinesWriter& writer)
{
    QString error;
    const auto records = store.readRecords(&error);
    if (!records)
        return StoreResult::unread(error);
    const QStringList lines = geometryFileLines(unit, *records);
    const mx::SaveOutcome saved = writer ? writer(path, lines) : mx::writeUsersFileLines(path, lines);
    if (!saved.complete()) {
        StoreResult failed = StoreResult::failure(mx::saveMessage(saved));
        failed.storedAnyway = saved.stored();
        return failed;
    }
    return {};
}

StoreResult openGeometryFile(GeometryStore& store, const GeometryFileContent& content, PictureOffset offset)
{
    if (auto written = store.replaceContent(content.records); !written)
        return written;
    return store.reload(offset);
}

StoreResult openGeometryFile(GeometryStore& store, const GeometryFileContent& content,
                             const std::function<PictureOffset(LengthUnit)>& viewFor)
{
    if (auto written = store.replaceContent(content.records); !written)
        return written;
    QList<PictureOffset> offsets;
    offsets.reserve(content.recordUnits.size());
    for (const LengthUnit unit : content.recordUnits)
        offsets << viewFor(unit);
    return store.loadInViews(offsets);
}

GeometryFileOpening openGeometryFile(GeometryStore& store, const QString& path,
                                     const std::function<PictureOffset(LengthUnit)>& viewFor)
{
    GeometryFileOpening opening;
    opening.read = readGeometryFile(path);
    if (!opening.read)
        opening.stored = StoreResult::failure(opening.read.reason);
    else
        opening.stored = openGeometryFile(store, *opening.read.content, viewFor);
    return opening;
}

}  // namespace mx::geometry
