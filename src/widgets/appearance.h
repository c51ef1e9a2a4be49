// The fonts the windows ask for by name ("MS Sans Serif", "Times New Roman",
// "Impact"), the program-wide default font, and room for a dialog's caption.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace mx {

// Registers close substitutes for the families the windows name and sets the
// application font. Call once after the QApplication exists.
void installAppearance();

// A font of the given family, point size and weight, with a style hint so a
// close family stands in where the named one is missing.
QFont namedFont(const QString& family, double points, bool bold = false, bool underline = false);

// The same font in a narrow family of the same style (a value too long for
// its box); the font's own family where none is installed.
QFont narrowFace(const QFont& font);

// The outer width a window's title bar needs to show `title` whole: the
// caption in a bold face of the application font, plus the icon, the close
// button and the margins the window manager puts around them.
int titleBarWidth(const QString& title);

// A fixed-size dialog narrower than its caption is widened to show it whole
// (the window manager cannot), and its laid-out contents move to the middle
// of the extra width. The height stays as laid out.
void widenForTitle(QWidget* dialog);

}  // namespace mx
