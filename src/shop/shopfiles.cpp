// The shop windows' inputs files, checked line by line.
#include "shop/shopfiles.h"

#include <QRegularExpression>

#include "base/numbertext.h"
#include "base/windowfiles.h"
#include "shop/polygon.h"
#include "shop/truthvalue.h"

namespace mx::shop {

namespace {

// What a line stands for, and so what it may hold.
enum class LineRule {
    Digits,         // the number of holes: typed digits
    Decimal,        // typed digits and one "."
    SignedDecimal,  // the same after one leading "-"
    Spacing,        // the sine plate's centre spacing: typed digits and points, or a list item
    Sides,          // the polygon's sides: no more than 36
    Truth,          // an option: "True", "False" or a number
    AnglesOnly,     // the bolt circle's check box: 0 or 1
};

constexpr LineRule kBoltCircleLines[] = {LineRule::SignedDecimal, LineRule::SignedDecimal, LineRule::Decimal,
                                         LineRule::Digits,        LineRule::Decimal,       LineRule::AnglesOnly};
constexpr LineRule kSinePlateLines[] = {LineRule::Spacing, LineRule::Truth, LineRule::Truth, LineRule::Decimal,
                                        LineRule::Decimal};
constexpr LineRule kPolygonLines[] = {LineRule::Sides, LineRule::Truth, LineRule::Truth, LineRule::Truth,
                                      LineRule::Truth, LineRule::Truth, LineRule::Decimal};

bool matches(const QRegularExpression& pattern, const QString& line) {
    return pattern.match(line).hasMatch();
}

// The spacing as the list shows it: a number of inches with the inch mark,
// " 5\" " (the items, with their sign blank and a trailing blank) or "5\"" (the
// start text).
bool spacingInInches(const QString& line) {
    static const QRegularExpression inches(QStringLiteral("\\A ?[0-9.]+\" ?\\z"));
    return matches(inches, line);
}

// A line holds what the box could hold from the keys or the program, or any
// text the window calculates with, a pasted "3 in" as much as a typed "3":
// Save As writes what the box holds, and Open takes it back.
bool accepts(LineRule rule, const QString& line, bool rewritesDegrees) {
    switch (rule) {
    case LineRule::Digits: {
        static const QRegularExpression digits(QStringLiteral("\\A ?[0-9]+\\z"));
        return (matches(digits, line) && fitsDouble(line)) || isCalculatedText(line, rewritesDegrees);
    }
    case LineRule::Decimal:
    case LineRule::SignedDecimal:
        return isDecimalBoxLine(line, rule == LineRule::SignedDecimal, rewritesDegrees);
    case LineRule::Spacing: {
        static const QRegularExpression typed(QStringLiteral("\\A[0-9.]+\\z"));
        return ((spacingInInches(line) || matches(typed, line)) && fitsDouble(line)) ||
               isCalculatedText(line, rewritesDegrees);
    }
    case LineRule::Sides: {
        // Digits as typed, or a text the calculation reads as no more sides
        // than the polygon takes.
        static const QRegularExpression digits(QStringLiteral("\\A[0-9]+\\z"));
        return (matches(digits, line) && leadingNumber(line.toStdString()) <= polygon::kMaxSides) ||
               (isCalculatedText(line, rewritesDegrees) &&
                polygon::checkSides(line.toStdString()) != polygon::Check::TooManySides);
    }
    case LineRule::Truth:
        return readTruthValue(line.toStdString()).has_value();
    case LineRule::AnglesOnly: {
        static const QRegularExpression zeroOrOne(QStringLiteral("\\A *[01] *\\z"));
        return matches(zeroOrOne, line);
    }
    }
    return false;
}

LineRule ruleAt(InputsFileKind kind, int position) {
    switch (kind) {
    case InputsFileKind::BoltCircle: return kBoltCircleLines[position];
    case InputsFileKind::SinePlate: return kSinePlateLines[position];
    case InputsFileKind::Polygon: return kPolygonLines[position];
    }
    return LineRule::Digits;
}

// Whether the window reads the box's text with a degree sign as degrees,
// minutes and seconds: every box of the bolt circle, the sine plate's angles.
bool rewritesDegrees(InputsFileKind kind, int position) {
    switch (kind) {
    case InputsFileKind::BoltCircle: return true;
    case InputsFileKind::SinePlate: return position >= 3;
    case InputsFileKind::Polygon: return false;
    }
    return false;
}

}  // namespace

int inputsFileLines(InputsFileKind kind) {
    switch (kind) {
    case InputsFileKind::BoltCircle: return int(std::size(kBoltCircleLines));
    case InputsFileKind::SinePlate: return int(std::size(kSinePlateLines));
    case InputsFileKind::Polygon: return int(std::size(kPolygonLines));
    }
    return 0;
}

bool acceptsInputsLine(InputsFileKind kind, int position, const QString& line) {
    return position >= 0 && position < inputsFileLines(kind) &&
           accepts(ruleAt(kind, position), line, rewritesDegrees(kind, position));
}

bool acceptsInputsGroup(InputsFileKind kind, const QStringList& group) {
    if (group.isEmpty() || group.size() > inputsFileLines(kind)) return false;
    for (int i = 0; i < group.size(); ++i)
        if (!acceptsInputsLine(kind, i, group[i])) return false;
    return true;
}

InputsFileVerdict checkInputsFile(InputsFileKind kind, const QStringList& lines) {
    const InputsFileGroups read = inputsFileGroups(lines, inputsFileLines(kind));
    if (read.cutShort) return InputsFileVerdict::Incomplete;
    for (const QStringList& group : read.groups)
        if (!acceptsInputsGroup(kind, group)) return InputsFileVerdict::Refused;
    return InputsFileVerdict::Accepted;
}

QString truthLine(bool value) { return QString::fromStdString(truthText(value)); }

QString anglesOnlyLine(bool anglesOnly) { return anglesOnly ? QStringLiteral(" 1 ") : QStringLiteral(" 0 "); }

bool anglesOnlyFromLine(const QString& line) { return line.trimmed() == QLatin1String("1"); }

}  // namespace mx::shop
