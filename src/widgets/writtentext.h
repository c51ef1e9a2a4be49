// A text the program writes into a box shows from its first character.
// QLineEdit leaves its caret after the last character of a text it is given,
// so a value longer than its box would show its end: a time in cut of 163
// hours lost its first digit, a converted length its first figures.
#pragma once

class QLineEdit;
class QWidget;

namespace mx {

// From now on, whenever the program changes the box's text (setText, clear,
// a conversion, a file, a dialog writing back), the caret goes before the
// first character, so the box shows its value from there. What the user
// types, pastes or undoes in the box keeps the caret where the user's editing
// left it. Watching a box twice does nothing more. (A box given again the
// very text it holds moves its caret to the end and tells of no change: a
// window that may do that to a box too narrow for its value writes only a
// changed text.)
void keepWrittenTextAtStart(QLineEdit* box);

// The same for every box of a window (a combo box's edit field too): the
// boxes it holds now, and those it holds whenever it is shown. A box not yet
// watched that holds a text shows it from its start, unless it has the focus
// or a selection.
void keepWrittenTextAtStart(QWidget* window);

}  // namespace mx
