// A result box shows the whole of every value the window writes into it,
// whatever the number of decimal places and whatever family stands in for the
// one the layout was drawn with.
#pragma once

class QLineEdit;

namespace mx {

// From now on, whenever the window writes a text into the box (or changes its
// font or place) and the text is wider
// than the box: the box takes the narrow face of its font, then smaller sizes
// of it down to a readable floor, and only then grows (about its alignment,
// inside its parent, up to the nearest control beside it on its row; never
// into a control it already reaches). A text that still does not fit shows
// from its first character. A text that fits again brings back the box's own
// font and size. The window's choice of font (bold for a given value) and place
// (a window that lays out on resize) are kept; text the user types is not fitted.
void fitTextToResultBox(QLineEdit* box);

// The width a box has for its text, inside its frame and margins.
int textRoomOf(const QLineEdit* box);

}  // namespace mx
