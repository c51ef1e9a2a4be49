// The oblique-triangle window's settings file "trigo.ini": its four values,
// their defaults for anything missing or invalid, and the lines written back.
#pragma once

#include <QString>
#include <QStringList>

namespace mx::oblique {

struct Settings {
    bool dms = false;     // "DMS=": angles in degrees, minutes and seconds
    bool shape = true;    // "Shape=": kept only to be written back
    bool textOn = true;   // "Text=": result boxes on the figure
    QString rounding = QStringLiteral("4");  // "Rounding=": decimal places "1".."15"
};

// The keys in file order; only their lengths matter when reading.
QStringList settingsKeys();

// The values read by position (missing ones empty): "-1" and "0" are taken as
// they are; any other DMS value means "0", any other Shape or Text value "-1";
// a rounding that is not a whole number from 1 to 15 means "4".
Settings settingsFromValues(const QStringList& values);

// "DMS=0", "Shape=-1", "Text=-1", "Rounding=4".
QStringList settingsFileLines(const Settings& settings);

// A decimal-places setting if it is a whole number from 1 to 15 (written
// without leading zeros), else "4".
QString validRounding(const QString& value);

}  // namespace mx::oblique
