// Fuzz target for the shop windows' files: the first byte picks the kind
// (".bcf", ".sin", ".pgf" or "boltcirc.ini"), the rest is the file. Checked:
// a file is refused exactly when the end cuts a group short or a line holds
// neither what its box takes from the keys nor any text the window calculates
// with (a number at its start, no control character but a tab, within a
// double; the polygon's sides no more than 36), checked against the rule
// written out a character at a time; what is taken survives being written
// and read again; any line, as a box's text the window calculates with, is
// taken back by Open from what Save As writes of it, read as the same number;
// the group a window would place is calculated, and what it would show is
// finite text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <QByteArray>

#include "base/numbertext.h"
#include "base/cp1252text.h"
#include "base/boundedread.h"
#include "base/windowfiles.h"
#include "calculatedtext.h"
#include "shop/boltcircle.h"
#include "shop/polygon.h"
#include "shop/shopfiles.h"
#include "shop/sineplate.h"
#include "shop/truthvalue.h"
#include "shownchecks.h"

namespace {

using fuzzcheck::require;
using fuzzcheck::requirePlainNumberText;
using mx::shop::InputsFileKind;
using mx::shop::InputsFileVerdict;

std::string text(const QString& line) { return line.toStdString(); }

bool truth(const QString& line) { return mx::readTruthValue(text(line)).value_or(false); }

// --- The rule, written out a character at a time (the code under test uses
// patterns and the number text's reader) ---

// Digits and points as the spacing list's box lets the keys type them (any
// number of points), with the inch mark and blanks of its items when the
// mark is there.
bool spacingForm(const QString& line) {
    qsizetype i = 0;
    const bool inches = line.contains(QLatin1Char('"'));
    if (inches && line.startsWith(QLatin1Char(' '))) ++i;
    const qsizetype start = i;
    while (i < line.size() && (line[i] == QLatin1Char('.') || fuzzcheck::isDigit(line[i]))) ++i;
    if (i == start) return false;
    if (!inches) return i == line.size();
    if (i == line.size() || line[i] != QLatin1Char('"')) return false;
    ++i;
    if (i < line.size() && line[i] == QLatin1Char(' ')) ++i;
    return i == line.size();
}

// What the box at this position of a group takes: what its keys type that
// is no number the calculation reads (".", "-", "..5"), or any text the
// window calculates with; the polygon's sides no more than 36 as the
// calculation reads them.
bool lineTaken(InputsFileKind kind, qsizetype i, const QString& line) {
    const auto calculated = [&line](bool readsDegrees) { return fuzzcheck::calculatedText(line, readsDegrees); };
    switch (kind) {
    case InputsFileKind::BoltCircle:
        if (i == 5) {
            // " 0 ", "1": a 0 or a 1 between blanks.
            const QString core = QString(line).remove(QLatin1Char(' '));
            return core == QLatin1String("0") || core == QLatin1String("1");
        }
        if (i == 3) return calculated(true);
        if (i == 0 || i == 1)
            return calculated(true) || line == QLatin1String(".") || line == QLatin1String("-") ||
                   line == QLatin1String("-.");
        return calculated(true) || line == QLatin1String(".");
    case InputsFileKind::SinePlate:
        if (i == 1 || i == 2) return mx::readTruthValue(text(line)).has_value();
        if (i == 0) return calculated(false) || (spacingForm(line) && std::isfinite(fuzzcheck::numberOr0(line)));
        return calculated(true) || line == QLatin1String(".");
    case InputsFileKind::Polygon:
        if (i >= 1 && i <= 5) return mx::readTruthValue(text(line)).has_value();
        if (i == 0) return calculated(false) && fuzzcheck::numberOr0(line) <= 36;
        return calculated(false) || line == QLatin1String(".");
    }
    return false;
}

// The last whole group and a partial one after it: what Open leaves placed.
QStringList placed(const QList<QStringList>& groups, int perGroup) {
    QStringList values;
    qsizetype first = groups.size() - 1;
    if (first > 0 && groups.last().size() < perGroup) --first;
    for (qsizetype i = std::max<qsizetype>(first, 0); i < groups.size(); ++i)
        for (qsizetype k = 0; k < groups[i].size(); ++k) {
            if (values.size() <= k) values.resize(k + 1);
            values[k] = groups[i][k];
        }
    return values;
}

void calculateBoltCircle(const QStringList& v, int places) {
    if (v.size() < 6) return;
    const std::string mask = mx::bolt::roundingMask(std::to_string(places));
    // A pattern of many holes costs time, not coverage.
    if (mx::leadingNumber(text(v[3])) > 2000) return;
    const auto s = mx::bolt::solve({text(v[0]), text(v[1]), text(v[2]), text(v[3]), text(v[4])},
                                   mx::shop::anglesOnlyFromLine(v[5]), mask);
    if (s.outcome != mx::bolt::Outcome::Solved) return;
    // The start-angle line repeats the box as it stands, words and all; every
    // figure the calculation wrote is plain.
    std::string report = s.report;
    const std::string startLine = "Start Angle: " + s.inputs.startAngle;
    if (const auto at = report.find(startLine); at != std::string::npos) report.erase(at, startLine.size());
    requirePlainNumberText(report);
    for (double a : s.holeAngles) require(std::isfinite(a));
}

void calculateSinePlate(const QStringList& v, int places) {
    if (v.size() < 4) return;
    const bool compound = truth(v[2]) && !truth(v[1]);
    const mx::sine::Inputs in{text(v[0]), text(v[3]), text(v.value(4)), compound};
    if (mx::sine::checkInputs(in) != mx::sine::Check::Passed) return;
    for (double factor : {1.0, 25.4}) {
        const auto r = mx::sine::solve(in, places, factor);
        if (r.tooLarge) continue;
        requirePlainNumberText(r.buildup);
        requirePlainNumberText(r.topBuildup);
        require(std::isfinite(r.resultingAngle));
    }
}

void calculatePolygon(const QStringList& v) {
    if (v.size() < 7) return;
    mx::polygon::Inputs in;
    in.sides = text(v[0]);
    in.dimension = text(v[6]);
    in.acrossFlats = truth(v[3]);
    in.oneFlat = truth(v[4]);
    in.acrossFlatCorner = truth(v[5]);
    const auto sides = mx::polygon::sidesOf(in.sides);
    in.flatCornerEnabled = sides && *sides % 2 == 1;
    in.wanted = truth(v[2]) ? mx::polygon::Wanted::Circumscribed
                : truth(v[1]) ? mx::polygon::Wanted::Inscribed
                              : mx::polygon::Wanted::None;
    const auto r = mx::polygon::solve(in);
    if (r.check != mx::polygon::Check::Passed) return;
    require(std::isfinite(r.diameter) && std::isfinite(r.area) && std::isfinite(r.overlayRadius));
    requirePlainNumberText(r.diameterText);
    requirePlainNumberText(r.areaCaption);
    requirePlainNumberText(r.areaTooltip);
}

void checkInputsFile(InputsFileKind kind, const QStringList& lines, int places) {
    const int perGroup = mx::shop::inputsFileLines(kind);
    const auto verdict = mx::shop::checkInputsFile(kind, lines);
    const mx::InputsFileGroups read = mx::inputsFileGroups(lines, perGroup);
    require((verdict == InputsFileVerdict::Incomplete) == read.cutShort);
    if (read.cutShort) return;
    bool taken = true;
    for (const QStringList& group : read.groups)
        for (qsizetype i = 0; i < group.size(); ++i) taken = taken && lineTaken(kind, i, group[i]);
    require((verdict == InputsFileVerdict::Accepted) == taken);
    if (verdict != InputsFileVerdict::Accepted) return;

    QStringList written;
    for (const QStringList& group : read.groups) {
        require(!group.isEmpty() && group.size() <= perGroup);
        if (kind == InputsFileKind::Polygon) require(mx::leadingNumber(text(group[0])) <= 36);
        written << group;
        if (group.size() < perGroup) written << QString();  // the empty line that ended it
    }
    // Written as the windows write their lines, read back: the same groups, taken again.
    const auto again = mx::textLinesFromBytes(mx::textFileBytes(written));
    require(again.has_value());
    require(mx::shop::checkInputsFile(kind, *again) == InputsFileVerdict::Accepted);
    require(mx::inputsFileGroups(*again, perGroup).groups == read.groups);

    const QStringList values = placed(read.groups, perGroup);
    switch (kind) {
    case InputsFileKind::BoltCircle: calculateBoltCircle(values, places); break;
    case InputsFileKind::SinePlate: calculateSinePlate(values, places); break;
    case InputsFileKind::Polygon: calculatePolygon(values); break;
    }
}

// The promise itself: each of the first lines, as the text of each box a
// window calculates with, written by Save As in a group of ordinary values,
// is taken back by Open, the same text read as the same number. The
// polygon's sides count only where the calculation takes them.
void checkTakenBack(const QStringList& lines) {
    const QStringList bolt{"0", "0", "10", "4", "45", " 0 "};
    const QStringList sine{"5\"", "False", "True", "30", "20"};
    const QStringList poly{"6", "True", "False", "True", "False", "False", "1"};
    const auto accepts = [](InputsFileKind kind) {
        return [kind](const QStringList& group) {
            return mx::shop::checkInputsFile(kind, group) == InputsFileVerdict::Accepted;
        };
    };
    const qsizetype count = std::min<qsizetype>(lines.size(), 16);
    for (qsizetype i = 0; i < count; ++i) {
        const QString& line = lines[i];
        // Every box of the bolt circle reads a degrees text.
        for (qsizetype k = 0; k < 5; ++k)
            fuzzcheck::requireTakenBack(bolt, k, line, true, accepts(InputsFileKind::BoltCircle));
        fuzzcheck::requireTakenBack(sine, 0, line, false, accepts(InputsFileKind::SinePlate));
        for (qsizetype k : {3, 4}) fuzzcheck::requireTakenBack(sine, k, line, true, accepts(InputsFileKind::SinePlate));
        if (mx::polygon::checkSides(text(line)) == mx::polygon::Check::Passed)
            fuzzcheck::requireTakenBack(poly, 0, line, false, accepts(InputsFileKind::Polygon));
        fuzzcheck::requireTakenBack(poly, 6, line, false, accepts(InputsFileKind::Polygon));
    }
}

void checkBoltCircleSettings(const QStringList& lines) {
    const QString key = QStringLiteral("Rounding=");
    const QString rounding = mx::validRounding(mx::settingsValues(lines, {key}).value(0));
    const int places = rounding.toInt();
    require(places >= 1 && places <= 15 && rounding == QString::number(places));
    require(mx::bolt::roundingMask(text(rounding)) == "." + std::string(static_cast<std::size_t>(places), '0'));
    // What the window writes on leaving reads back as the same places.
    const auto again = mx::textLinesFromBytes(mx::textFileBytes({key + rounding}));
    require(again.has_value());
    require(mx::validRounding(mx::settingsValues(*again, {key}).value(0)) == rounding);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int kind = data[0] % 4;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    mx::ReadFailure failure = mx::ReadFailure::None;
    const auto lines = mx::textLinesFromBytes(bytes, nullptr, &failure);
    if (!lines) {
        require(failure == mx::ReadFailure::LineTooLong);
        return 0;
    }
    const int places = 1 + static_cast<int>(size % 15);
    if (kind < 3) checkTakenBack(*lines);
    switch (kind) {
    case 0: checkInputsFile(InputsFileKind::BoltCircle, *lines, places); break;
    case 1: checkInputsFile(InputsFileKind::SinePlate, *lines, places); break;
    case 2: checkInputsFile(InputsFileKind::Polygon, *lines, places); break;
    default: checkBoltCircleSettings(*lines); break;
    }
    return 0;
}
