// The lines of the calculator windows' two kinds of file, without the files
// themselves (textfile.h reads those): the inputs file, groups of a fixed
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

}  // namespace mx
