// The settings file of the two triangle windows ("trigr.ini", "trigo.ini"):
// its four values, their defaults for anything missing or invalid, and the
// lines written back.
#pragma once

#include <QString>
#include <QStringList>

#include "base/windowfiles.h"

namespace mx {

struct TriangleSettings {
    bool dms = false;     // "DMS=": angles in degrees, minutes and seconds
    bool shape = true;    // "Shape=": the figure drawn to scale
    bool textOn = true;   // "Text=": result boxes on the figure
    QString rounding = QStringLiteral("4");  // "Rounding=": decimal places "1".."15"
};

// The keys in file order; only their lengths matter when reading.
QStringList triangleSettingsKeys();

// The values read by position (missing ones empty): "-1" and "0" are taken as
// they are; any other DMS value means "0", any other Shape or Text value "-1";
// a rounding that is not a whole number from 1 to 15 means "4".
TriangleSettings triangleSettingsFromValues(const QStringList& values);

// "DMS=0", "Shape=-1", "Text=-1", "Rounding=4".
QStringList triangleSettingsLines(const TriangleSettings& settings);

}  // namespace mx
