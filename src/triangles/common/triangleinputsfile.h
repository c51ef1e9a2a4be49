// The value lines of the triangle windows' inputs files (".rgt", ".obl"),
// checked before Open places anything: a file is taken only when every value
// could have stood in its box.
#pragma once

#include <QString>

namespace mx::triangles {

// Whether a value line can be placed in its input box: what the box's key
// filter lets the keys type (digits and one "."), the number text the window
// itself writes there (a sign blank, an exponent, the fifteen decimals of a
// converted value), in a box that holds an angle the degrees, minutes and
// seconds the window shows (" 30°  30'  0\""), or any other text the window
// calculates with (a pasted "5 mm": a number at its start, no control
// character); every value within a double's range. So Open takes back every
// file the window's Save As writes.
bool acceptsInputValue(const QString& line, bool angleBox);

}  // namespace mx::triangles
