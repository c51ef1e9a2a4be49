// The fonts the windows ask for by name ("MS Sans Serif", "Times New Roman",
// "Impact") and the program-wide default font.
#pragma once

#include <QFont>
#include <QString>

namespace mx {

// Registers close substitutes for the families the windows name and sets the
// application font. Call once after the QApplication exists.
void installAppearance();

// A font of the given family, point size and weight, with a style hint so a
// close family stands in where the named one is missing.
QFont namedFont(const QString& family, double points, bool bold = false, bool underline = false);

// The same font in a narrow family of the same design (a value too long for
// its box); the font's own family where none is installed.
QFont narrowFace(const QFont& font);

}  // namespace mx
