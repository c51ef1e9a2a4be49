// Fuzz target for the inputs files (.rgt, .obl): any bytes as a file's
// contents, split into lines within the read bounds, grouped as each window
// groups them, every group a window accepts solved, and what the window would
// show of the solution checked.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "base/numbertext.h"
#include "base/textfile.h"
#include "base/windowfiles.h"
#include "shownchecks.h"
#include "triangles/oblique/obliquesolver.h"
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

double number(const QString& text)
{
    return mx::leadingNumber(text.toStdString());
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

    // Every group either window would accept, solved with its values.
    const int places = 1 + static_cast<int>(size % 15);
    for (const QStringList& group : mx::inputsFileGroups(*lines, 3).groups) {
        if (group.size() < 3 || !mx::right::pairFromName(group[0].toStdString()))
            continue;
        const auto pair = *mx::right::pairFromName(group[0].toStdString());
        const auto solution = mx::right::solve(pair, number(group[1]), number(group[2]));
        if (solution.solved())
            fuzzcheck::checkRightShown(solution.triangle, places);
    }
    for (const QStringList& group : mx::inputsFileGroups(*lines, 4).groups) {
        if (group.size() < 4)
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
