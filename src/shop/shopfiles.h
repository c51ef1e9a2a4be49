// The shop windows' inputs files, checked before anything is placed: the
// bolt circle's ".bcf" (six lines), the sine plate's ".sin" (five) and the
// polygon's ".pgf" (seven), each a group of lines repeated, an empty line
// ending the reading. A group is taken only when every line holds what its
// box would take from the keyboard, what the program itself writes there
// (its number text with the sign blank or an exponent, the sine plate's
// spacing items) or any other text the window calculates with (a pasted
// "3 in": a number at its start, no control character), every number within
// a double's range and the polygon's sides no more than 36; truth lines are
// truth values and the angles-only line is 0 or 1. So Open takes back every
// file the window's Save As writes.
#pragma once

#include <QString>
#include <QStringList>

namespace mx::shop {

enum class InputsFileKind { BoltCircle, SinePlate, Polygon };

// The lines of one group of the kind's file.
int inputsFileLines(InputsFileKind kind);

// Whether a line at this position of a group (0 = the first line) is one the
// window can place.
bool acceptsInputsLine(InputsFileKind kind, int position, const QString& line);

// Whether every line of a group (whole, or cut short by an empty line) can be placed.
bool acceptsInputsGroup(InputsFileKind kind, const QStringList& group);

enum class InputsFileVerdict {
    Accepted,    // every group can be placed
    Incomplete,  // the end of the file cuts the last group short
    Refused,     // a line holds what its box or option would refuse
};

// The verdict on a file's lines, as Open gives it before placing anything.
InputsFileVerdict checkInputsFile(InputsFileKind kind, const QStringList& lines);

// The truth line written for an option and the bolt circle's angles-only
// line (" 0 " or " 1 ").
QString truthLine(bool value);
QString anglesOnlyLine(bool anglesOnly);
// The angles-only line read back: the check box ticked. Only for a line
// acceptsInputsLine takes.
bool anglesOnlyFromLine(const QString& line);

}  // namespace mx::shop
