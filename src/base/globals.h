// Program-wide state that several windows read: the caption prefix, the screen
// height measured at start-up, the last focused box and the decimal places of
// the windows that keep them.
#pragma once

#include <QString>
#include <QStringList>

namespace mx {

// The program's version, "3.0.2", from the build (the project's version).
inline constexpr char kVersion[] = MENSUREX_VERSION;

// Every caption starts with it ("Mensurex 3.0.2- "); the logo and the About
// window take the version out of it by position.
inline const QString kTitlePrefix = QStringLiteral("Mensurex " MENSUREX_VERSION "- ");

struct Globals {
    QString titlePrefix;        // set first thing at start-up
    int screenHeightPx = 0;     // measured at start-up; below 600 windows open top left
    QString focusedBox;         // name of the text box that last received the focus
    QString rightTriangleRounding = QStringLiteral("4");  // right-triangle decimal places, "1".."15"
    QString obliqueTriangleRounding = QStringLiteral("4");  // oblique-triangle decimal places
    QString boltCircleRounding = QStringLiteral("4");  // bolt-circle decimal places
    int sinePlateRounding = 4;                        // sine-plate decimal places (never saved)
    QStringList refusedSettingsFilesReported;         // settings files already named as unreadable in this run
};

// The one instance. Tests reset it with resetGlobals().
Globals& globals();
void resetGlobals();

}  // namespace mx
