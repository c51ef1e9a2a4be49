// The lines of the calculator windows' two kinds of file, without the files
// themselves (base/boundedread.h reads those): the inputs file, groups of a fixed
// number of lines, and the settings file, values by line position.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace mx {

struct InputsFileGroups {
    // Whole groups in file order; the last may be partial when an empty line ended it.
    QList<QStringList> groups;
    // The end of the file cut the last group short: the file is damaged.
    bool cutShort = false;
};

// Groups of linesPerGroup lines, later ones overriding earlier ones when
// applied. An empty line ends the reading, so the last group may be partial;
// a group the end of the file cuts short is damage.
InputsFileGroups inputsFileGroups(const QStringList& lines, qsizetype linesPerGroup);

// The settings values by line position: line i holds the value of key
// i modulo the number of keys, which is the line without as many leading
// characters as that key has (the key itself is not compared). An empty line
// ends the reading; values not read are empty.
QStringList settingsValues(const QStringList& lines, const QStringList& keys);

// A decimal-places setting if it is a whole number from 1 to 15 (written
// without leading zeros), else "4".
QString validRounding(const QString& value);

// What a value line of an inputs file may hold for a box that takes decimals,
// checked before Open places anything, so that a file holds nothing the box
// could not have held.

// What the key filter lets the keys type: digits and at most one ".", after
// one leading "-" in a box that takes a sign.
bool isTypedDecimal(const QString& line, bool signedBox);
// The number text the program itself puts in such a box when it converts a
// unit or rewrites a degrees text: a sign blank (or "-" where the box takes
// one), digits with at most one point, and an exponent for very large or
// small values (" 12.5", "-.5", " 1.5E-05", "25.400000000000000").
bool isProgramNumber(const QString& line, bool signedBox);
// Whether the number the line starts with lies within a double's range.
bool fitsDouble(const QString& line);
// Any text the window calculates with, however it came into the box (typed,
// pasted, written by a dialog): no control character but those the number
// reader passes over as it does a blank (isSkippedInNumber: the tab after a
// pasted spreadsheet cell), a number at its start as the calculation reads
// one (leadingNumber: "3 in" is 3, "- 1.5e3x" is -1500, "3\t" is 3), and
// the value the calculation takes within a double's range. Where
// the window reads a text with a degree sign as degrees, minutes and seconds
// (rewritesDegrees), that whole value counts.
bool isCalculatedText(const QString& line, bool rewritesDegrees);
// What the keys type, the program's number text, or any text the window
// calculates with (isCalculatedText), within a double's range.
bool isDecimalBoxLine(const QString& line, bool signedBox, bool rewritesDegrees);

}  // namespace mx
