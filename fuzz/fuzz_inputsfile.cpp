// Fuzz target for the inputs files (.rgt, .obl): any bytes as a file's
// contents, split into lines within the read bounds, grouped as each window
// groups them. Checked: a file is refused exactly when the end cuts a group
// short, a group's first line names no choice of the window, or a value line
// holds what its input box could not (characters no key types, more than one
// point, a number beyond a double), unless it is the window's own number text,
// for an angle the degrees, minutes and seconds it shows, or any other text
// the window calculates with (a number at its start, no control character
// but a tab, within a double; a pasted "3 in" or "3\t"); an accepted
// file survives being written and read again; any line, as a box's text the
// window calculates with, is taken back by Open from what Save As writes of
// it, read as the same number; every group accepted is solved and what the
// window would show of the solution checked.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QByteArray>

#include "base/numbertext.h"
#include "base/cp1252text.h"
#include "base/boundedread.h"
#include "base/windowfiles.h"
#include "calculatedtext.h"
#include "shownchecks.h"
#include "triangles/oblique/obliqueinputsfile.h"
#include "triangles/oblique/obliquesolver.h"
#include "triangles/right/rightinputsfile.h"
#include "triangles/right/rightsolver.h"

namespace {

using fuzzcheck::require;

// The longest line of the bytes, as the reader counts it (a line's final CR
// does not count).
qsizetype longestLine(const QByteArray& bytes)
{
    qsizetype longest = 0, start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        qsizetype length = end - start;
        if (length > 0 && bytes[end - 1] == '\r')
            --length;
        longest = std::max(longest, length);
        start = end + 1;
    }
    return longest;
}

// The value a box's text stands for, as the calculation reads it: a degrees
// text first rewritten as decimal degrees.
double number(const QString& text)
{
    const std::string line = text.toStdString();
    if (const auto decimal = mx::dmsToDecimal(line))
        return mx::leadingNumber(*decimal);
    return mx::leadingNumber(line);
}

// --- The rule, written out a character at a time (the code under test uses
// patterns) ---

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Digits from i on; how many.
qsizetype digitsAt(const QString& s, qsizetype& i)
{
    const qsizetype start = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i - start;
}

// Whether the C library reads the whole text as a finite number.
bool finite(const QString& s)
{
    const std::string text = s.trimmed().toStdString();
    if (text.empty() || text == ".")
        return true;  // read as 0
    return std::isfinite(std::strtod(text.c_str(), nullptr));
}

// Typed: only digits and at most one point.
bool typed(const QString& s)
{
    qsizetype points = 0;
    for (QChar c : s) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (!isDigit(c))
            return false;
    }
    return points <= 1;
}

// The program's: an optional sign blank, digits with at most one point (at
// least one digit), an optional exponent "E", a sign and digits. From i to
// the end of the number; false when none stands there.
bool programNumberAt(const QString& s, qsizetype& i)
{
    qsizetype digits = digitsAt(s, i);
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        digits += digitsAt(s, i);
    }
    if (digits == 0)
        return false;
    if (i < s.size() && s[i] == QLatin1Char('E')) {
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            ++i;
        if (digitsAt(s, i) == 0)
            return false;
    }
    return true;
}

bool programNumber(const QString& s)
{
    qsizetype i = s.startsWith(QLatin1Char(' ')) ? 1 : 0;
    return programNumberAt(s, i) && i == s.size();
}

// " 30°  30'  0\"": whole degrees and minutes, each after its sign blank.
bool shownAngle(const QString& s)
{
    qsizetype i = s.startsWith(QLatin1Char(' ')) ? 1 : 0;
    const qsizetype degreesStart = i;
    if (digitsAt(s, i) == 0 || s.mid(i, 3) != QStringLiteral("\u00B0  "))
        return false;
    const QString degrees = s.mid(degreesStart, i - degreesStart);
    i += 3;
    const qsizetype minutesStart = i;
    if (digitsAt(s, i) == 0 || s.mid(i, 3) != QStringLiteral("'  "))
        return false;
    const QString minutes = s.mid(minutesStart, i - minutesStart);
    i += 3;
    const qsizetype secondsStart = i;
    if (!programNumberAt(s, i) || i + 1 != s.size() || s[i] != QLatin1Char('"'))
        return false;
    const QString seconds = s.mid(secondsStart, i - secondsStart);
    const double value = std::strtod(degrees.toStdString().c_str(), nullptr) +
                         std::strtod(minutes.toStdString().c_str(), nullptr) / 60 +
                         std::strtod(seconds.toStdString().c_str(), nullptr) / 3600;
    return std::isfinite(value);
}

// Or any other text the window calculates with (both windows read a degree
// sign in any input box as degrees, minutes and seconds).
bool valueTaken(const QString& line, bool angle)
{
    return ((typed(line) || programNumber(line)) && finite(line)) || (angle && shownAngle(line)) ||
           fuzzcheck::calculatedText(line, true);
}

bool rightGroupTaken(const QStringList& group)
{
    for (const auto& info : mx::right::pairs()) {
        if (group[0].toStdString() != info.name)
            continue;
        return (group.size() < 2 || valueTaken(group[1], false)) &&
               (group.size() < 3 || valueTaken(group[2], info.angleInput));
    }
    return false;
}

bool obliqueGroupTaken(const QStringList& group)
{
    for (const auto& info : mx::oblique::combinations()) {
        if (group[0].toStdString() != info.name)
            continue;
        const std::string_view captions[] = {info.firstCaption, info.secondCaption, info.thirdCaption};
        for (qsizetype k = 1; k < group.size(); ++k)
            if (!valueTaken(group[k], captions[k - 1].substr(0, 6) == "Angle "))
                return false;
        return true;
    }
    return false;
}

// Open's verdict against the rule; an accepted file written back as the
// window writes its lines reads back the same and is accepted again.
void checkVerdict(const QStringList& lines, bool right)
{
    const qsizetype perGroup = right ? 3 : 4;
    const mx::InputsFileGroups read = mx::inputsFileGroups(lines, perGroup);
    bool accepted = !read.cutShort, expected = !read.cutShort;
    for (const QStringList& group : read.groups) {
        accepted = accepted && (right ? mx::right::acceptsInputsGroup(group) : mx::oblique::acceptsInputsGroup(group));
        expected = expected && (right ? rightGroupTaken(group) : obliqueGroupTaken(group));
    }
    require(accepted == expected);
    if (!accepted)
        return;
    QStringList written;
    for (const QStringList& group : read.groups) {
        for (qsizetype k = 1; k < group.size(); ++k)
            require(std::isfinite(number(group[k])));
        written << group;
        if (group.size() < perGroup)
            written << QString();  // the empty line that ended it
    }
    const auto again = mx::textLinesFromBytes(mx::textFileBytes(written));
    require(again.has_value());
    require(mx::inputsFileGroups(*again, perGroup).groups == read.groups);
}

void checkGroups(const QStringList& lines, qsizetype perGroup)
{
    const mx::InputsFileGroups read = mx::inputsFileGroups(lines, perGroup);
    qsizetype used = 0;
    for (qsizetype i = 0; i < read.groups.size(); ++i) {
        const QStringList& group = read.groups[i];
        require(!group.isEmpty());
        // Only the last group may be short, and only where an empty line ends it.
        if (i + 1 < read.groups.size() || group.size() == perGroup)
            require(group.size() == perGroup);
        else
            require(lines.value(used + group.size()).isEmpty() && used + group.size() < lines.size());
        for (const QString& line : group)
            require(!line.isEmpty() && line == lines[used++]);
    }
}

// The promise itself: each of the first lines, as the text of each input
// box of a group (a pair or combination in turn), written by Save As is
// taken back by Open, the same text read as the same number. Both windows
// read a degree sign in any input box.
void checkTakenBack(const QStringList& lines)
{
    const qsizetype count = std::min<qsizetype>(lines.size(), 16);
    for (qsizetype i = 0; i < count; ++i) {
        const auto& pair = mx::right::pairs()[static_cast<std::size_t>(i) % mx::right::pairs().size()];
        const QStringList right{QString::fromStdString(std::string(pair.name)), QStringLiteral("1"),
                                QStringLiteral("1")};
        for (qsizetype k = 1; k < right.size(); ++k)
            fuzzcheck::requireTakenBack(right, k, lines[i], true, [](const QStringList& group) {
                return mx::right::acceptsInputsGroup(group);
            });
        const auto& combination =
            mx::oblique::combinations()[static_cast<std::size_t>(i) % mx::oblique::combinations().size()];
        const QStringList oblique{QString::fromStdString(std::string(combination.name)), QStringLiteral("1"),
                                  QStringLiteral("1"), QStringLiteral("1")};
        for (qsizetype k = 1; k < oblique.size(); ++k)
            fuzzcheck::requireTakenBack(oblique, k, lines[i], true, [](const QStringList& group) {
                return mx::oblique::acceptsInputsGroup(group);
            });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    mx::ReadFailure failure = mx::ReadFailure::None;
    const auto lines = mx::textLinesFromBytes(bytes, nullptr, &failure);
    if (!lines) {
        // Refused only for a line longer than a text box holds: never cut.
        require(failure == mx::ReadFailure::LineTooLong && longestLine(bytes) > mx::kMaxTextLineLength);
        return 0;
    }
    require(longestLine(bytes) <= mx::kMaxTextLineLength);
    // The lines written back by the program read back the same.
    require(mx::textLinesFromBytes(mx::textFileBytes(*lines)) == lines);

    checkGroups(*lines, 3);
    checkGroups(*lines, 4);
    checkTakenBack(*lines);
    checkVerdict(*lines, true);
    checkVerdict(*lines, false);

    // Every group either window would accept, solved with its values.
    const int places = 1 + static_cast<int>(size % 15);
    for (const QStringList& group : mx::inputsFileGroups(*lines, 3).groups) {
        if (group.size() < 3 || !mx::right::acceptsInputsGroup(group))
            continue;
        const auto pair = *mx::right::pairFromName(group[0].toStdString());
        const auto solution = mx::right::solve(pair, number(group[1]), number(group[2]));
        if (solution.solved())
            fuzzcheck::checkRightShown(solution.triangle, places);
    }
    for (const QStringList& group : mx::inputsFileGroups(*lines, 4).groups) {
        if (group.size() < 4 || !mx::oblique::acceptsInputsGroup(group))
            continue;
        const auto combination = mx::oblique::combinationFromName(group[0].toStdString());
        if (!combination)
            continue;
        for (bool second : {false, true}) {
            const auto solution =
                mx::oblique::solve(*combination, number(group[1]), number(group[2]), number(group[3]), second);
            if (solution.outcome == mx::oblique::Outcome::Solved)
                fuzzcheck::checkObliqueShown(solution.triangle, places);
        }
    }
    return 0;
}
