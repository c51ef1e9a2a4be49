// Building the geometry report from the records of the work file.
#include "geometry/model/geometryreport.h"

#include <cmath>
#include <numbers>

#include "base/numbertext.h"
#include "geometry/model/geometryrecord.h"
#include "geometry/model/intersections.h"
#include "geometry/model/scaledmath.h"

namespace mx::geometry {

namespace {

// Report lines end in CR LF. kIndent puts a block's detail lines under its heading, and
// kPointIndent puts a tangent point's X and Y lines further in.
const QString kNL = QStringLiteral("\r\n");
const QString kIndent = QStringLiteral("          ");
const QString kPointIndent = QStringLiteral("                     ");
const QString kTangentWord = QStringLiteral("Tangent");
// The number of degrees in one radian (180 divided by pi), used to turn the result of atan into
// degrees.
constexpr double kDegreesPerRadian = 57.2957795130824;

// A value that cannot be computed (beyond the range of numbers) is left out.
QString reportNumber(double x) { return std::isfinite(x) ? numberText(x) : QString(); }

// numberText gives a positive number a leading blank (" 3"), and this helper removes it. The
// circle heading therefore reads "3 Circle:", while line and point headings keep the blank because
// they go through reportNumber.
QString bareNumberText(double x)
{
    QString text = numberText(x);
    if (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    return text;
}

// Reads an entity number from tail text. numericValue skips blanks, and text with no number, or a
// value that is not a 16-bit whole number, gives 0; the touch helpers treat 0 as no entity.
int wholeValue(QStringView text) { return wholeNumber(numericValue(text)).value_or(0); }

// The kind of the entity numbered n: the last record of that number decides;
// empty when no record has it.
QString kindOf(const QStringList& records, int n)
{
    QString kind;
    // Every record is scanned, so a later record with the same number overrides an earlier one.
    // Within one record Circle wins over Line, and Line wins over Point. A record with that number
    // but no kind word keeps the kind found so far. Records with no readable number count as
    // number 0.
    for (const QString& record : records) {
        if (recordNumber(record).value_or(0) != n)
            continue;
        const RecordKinds kinds = recordKinds(record);
        if (kinds.circle)
            kind = kCircleWord;
        else if (kinds.line)
            kind = kLineWord;
        else if (kinds.point)
            kind = kPointWord;
    }
    return kind;
}

// The text between a marker and the next one (to the end of the line when the
// next is missing or stands before it).
QString between(const QString& record, qsizetype from, qsizetype to)
{
    // The markers are indexes from indexOf, so -1 means the opening marker is missing and gives
    // empty text. A closing marker that is missing (-1) or stands before the opening one lets the
    // text run to the end of the record.
    if (from < 0)
        return {};
    if (to <= from)
        return record.mid(from + 1);
    return record.mid(from + 1, to - from - 1);
}

// Values 1 to 3 of a circle record are its diameter, centre X and centre Y. Radius, area (radius
// squared times pi) and circumference (pi times diameter) are derived here, and reportNumber
// leaves a non-finite one blank.
QString circleBlock(const QString& record, const QStringList& records)
{
    const double d = recordValue(record, 1);
    const double x = recordValue(record, 2);
    const double y = recordValue(record, 3);
    const int n = recordNumber(record).value_or(0);
    QStringList lines{
        bareNumberText(n) + QStringLiteral(" Circle:"),
        kIndent + QStringLiteral("Center X ") + reportNumber(x) + QStringLiteral(",  Y") + reportNumber(y),
        kIndent + QStringLiteral("Diameter: ") + reportNumber(d),
        kIndent + QStringLiteral("Radius: ") + reportNumber(d / 2),
        kIndent + QStringLiteral("Area: ") + reportNumber((d / 2) * (d / 2) * std::numbers::pi),
        kIndent + QStringLiteral("Circumference: ") + reportNumber(std::numbers::pi * d),
    };

    // The tangent part is reported only when "Tangent" stands at or after column 14, as in a
    // "Circle Tangent" record.
    const int tangent = kindColumn(record, kTangentWord);
    if (tangent > 0) {
        // The tail names the angle's two lines, then the tangent points on them.
        const qsizetype comma = record.indexOf(QLatin1Char(','), kKindColumn - 1);
        if (comma >= 0) {
            const qsizetype wordEnd = tangent - 1 + kTangentWord.size();
            // The first line's number is the text from the end of "Tangent" up to the comma. A
            // comma directly after the word, as in a reduced tail, gives 0, and that side is
            // skipped.
            const int l1 = comma > wordEnd ? wholeValue(QStringView(record).mid(wordEnd, comma - wordEnd)) : 0;
            const int l2 = wholeValue(QStringView(record).mid(comma + 1));
            // The tangent points follow as texts that each start after a marker: the first point's
            // X after '#', its Y after '$', the second point's X after '^', and its Y after '&'.
            // Each text runs up to the next marker, or to the end when that marker is missing.
            const qsizetype hash = record.indexOf(QLatin1Char('#'), comma);
            const qsizetype dollar = record.indexOf(QLatin1Char('$'), comma);
            const qsizetype caret = record.indexOf(QLatin1Char('^'), comma);
            const qsizetype amp = record.indexOf(QLatin1Char('&'), comma);
            QString t1x, t1y, t2x, t2y;
            if (hash >= 0) {
                t1x = between(record, hash, dollar);
                t1y = dollar < 0 ? QString() : between(record, dollar, caret);
            }
            if (caret >= 0) {
                t2x = between(record, caret, amp);
                t2y = amp < 0 ? QString() : record.mid(amp + 1);
            }
            // The point texts are copied exactly as the record holds them, not read as numbers and
            // rewritten. The line's kind comes from the last record with its number, and is empty
            // when no such record remains.
            const auto touch = [&](int line, const QString& tx, const QString& ty) {
                if (line == 0)
                    return;
                lines << kIndent + QStringLiteral("Tangent to ") + kindOf(records, line) + QLatin1Char(' ') +
                             reportNumber(line) + QStringLiteral(" at:");
                lines << kPointIndent + QStringLiteral("X ") + tx;
                lines << kPointIndent + QStringLiteral("Y ") + ty;
            };
            touch(l1, t1x, t1y);
            touch(l2, t2x, t2y);
        }
    }
    return lines.join(kNL);
}

QString lineBlock(const QString& record, const QStringList& records, const QStringList& crossingItems)
{
    // Values 1 to 4 of a line record are start X, start Y, end X and end Y.
    const double x1 = recordValue(record, 1);
    const double y1 = recordValue(record, 2);
    const double x2 = recordValue(record, 3);
    const double y2 = recordValue(record, 4);
    const int n = recordNumber(record).value_or(0);
    const double length = lengthOf(x1 - x2, y1 - y2);
    QStringList lines{
        reportNumber(n) + QStringLiteral(" Line:"),
        kIndent + QStringLiteral("Start: X ") + reportNumber(x1) + QStringLiteral(",  Y ") + reportNumber(y1),
        kIndent + QStringLiteral("End: X ") + reportNumber(x2) + QStringLiteral(",  Y ") + reportNumber(y2),
        kIndent + QStringLiteral("Length: ") + reportNumber(length),
        kIndent + QStringLiteral("Angle: ") + reportNumber(reportLineAngle(x1, y1, x2, y2)),
    };

    const int tangent = kindColumn(record, kTangentWord);
    if (tangent > 0) {
        // The two connected entities, in the full tail or in a reduced one
        // (a comma marks the side whose entity was deleted).
        int l1 = 0, l2 = 0;
        // Unlike in circleBlock, the comma here is searched from the start of the record, not from
        // column 14.
        const qsizetype comma = record.indexOf(QLatin1Char(','));
        if (comma < 0) {
            // Without a comma the tail is read at fixed places. The six characters starting two
            // past the end of "Tangent" hold the first entity, and the record's last six
            // characters hold the second.
            l1 = wholeValue(QStringView(record).mid(tangent - 1 + 9, 6));
            l2 = wholeValue(QStringView(record).right(6));
        } else {
            const qsizetype wordEnd = tangent - 1 + kTangentWord.size();
            l1 = comma > wordEnd ? wholeValue(QStringView(record).mid(wordEnd, comma - wordEnd)) : 0;
            l2 = wholeValue(QStringView(record).mid(comma + 1));
        }
        // The first entity is reported at the line's start and the second at its end. A circle
        // reads "Tangent to Circle" and a point reads "Intersects Point". An entity that no record
        // names gets neither a prefix nor a kind word.
        const auto touch = [&](int entity, double x, double y) {
            if (entity == 0)
                return;
            const QString kind = kindOf(records, entity);
            if (kind == kLineWord)
                return;  // a line joined to a line is not reported here
            const QString prefix = kind == kCircleWord  ? QStringLiteral("Tangent to ")
                                   : kind == kPointWord ? QStringLiteral("Intersects ")
                                                        : QString();
            lines << kIndent + prefix + kind + QLatin1Char(' ') + reportNumber(entity) + QStringLiteral(" at: X ") +
                         reportNumber(x) + QStringLiteral(",  Y ") + reportNumber(y);
        };
        touch(l1, x1, y1);
        touch(l2, x2, y2);
    }

    // Each crossing item that parses and names this line on either side adds the other line and
    // the crossing point. Items that name neither side are skipped.
    for (const QString& item : crossingItems) {
        const auto pair = parseIntersectionItem(item);
        if (!pair)
            continue;
        int other = 0;
        if (pair->first == n)
            other = pair->second;
        else if (pair->second == n)
            other = pair->first;
        else
            continue;
        lines << kIndent + QStringLiteral("Intersects Line ") + reportNumber(other) + QStringLiteral(" at X ") +
                     reportNumber(pair->x) + QStringLiteral(",  Y ") + reportNumber(pair->y);
    }
    return lines.join(kNL);
}

// A point's position in full, as a line's ends are given.
QString pointBlock(const QString& record)
{
    // The number is read as the plain value of the first 13 characters. A number that is not a
    // 16-bit whole number therefore still shows here, whereas the circle and line headings turn it
    // into 0.
    const double n = recordNumberValue(record);
    return reportNumber(n) + QStringLiteral(" Point:") + kNL + kIndent + QStringLiteral("X ") +
           reportNumber(recordValue(record, 1)) + QStringLiteral(",  Y ") + reportNumber(recordValue(record, 2));
}

}  // namespace

// dx and dy run from the end to the start, so the direction from start to end is (-dx, -dy), and
// axis-parallel cases are settled without atan. Example: start (0,0) and end (1,1) give dx = dy =
// -1 and atan(1) = 45, returned as 45. End (-1,1) gives dx = 1, dy = -1 and a = -45, returned as
// 180 - 45 = 135.
double reportLineAngle(double x1, double y1, double x2, double y2)
{
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    if (dx == 0 && dy == 0)
        return 0;
    if (dx == 0)
        return dy < 0 ? 90 : 270;
    if (dy == 0)
        return dx > 0 ? 180 : 0;
    const double a = std::atan(dy / dx) * kDegreesPerRadian;
    if (dx < 0)
        return dy < 0 ? a : 360 + a;
    return 180 + a;
}

QString geometryReport(const GeometryReportInputs& inputs)
{
    QString report;
    // Only inches and millimetres get a scale line. With no unit, or any other unit, the report
    // starts directly with the first block.
    if (inputs.unit == LengthUnit::Inches)
        report = QStringLiteral("Scale: Inches") + kNL + kNL;
    else if (inputs.unit == LengthUnit::Millimeters)
        report = QStringLiteral("Scale: Millimeters") + kNL + kNL;

    // The three kind tests are independent, so a record that passes more than one gets a block for
    // each. A record with no kind word adds nothing.
    for (const QString& record : inputs.records) {
        const RecordKinds kinds = recordKinds(record);
        if (kinds.circle)
            report += circleBlock(record, inputs.records) + kNL + kNL;
        if (kinds.line)
            report += lineBlock(record, inputs.records, inputs.crossingItems) + kNL + kNL;
        if (kinds.point)
            report += pointBlock(record) + kNL + kNL;
    }
    return report;
}

}  // namespace mx::geometry
