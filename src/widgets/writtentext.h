// A text the program writes into a box shows from its first character.
// QLineEdit leaves its caret after the last character of a text it is given,
// so a value longer than its box would show its end: a time in cut of 163
// hours lost its first digit, a converted length its first figures. A paste
// is the user's: it leaves the caret after what it put in.
#pragma once

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QTextEdit;
class QWidget;

namespace mx {

// From now on, whenever the program changes the box's text (setText, clear,
// a conversion, a file, a dialog writing back), the caret goes before the
// first character, so the box shows its value from there. What the user
// types, pastes or undoes in the box keeps the caret where the user's editing
// left it. Watching a box twice does nothing more. A box given again the
// very text it holds moves its caret to the end and tells of no change: a
// watch cannot tell that move from a caret the program puts at the end on
// purpose, so the program writes its values through writeBoxText below.
void keepWrittenTextAtStart(QLineEdit* box);

// The same for every box of a window (a combo box's edit field too): the
// boxes it holds now, and those it holds whenever it is shown. A box not yet
// watched that holds a text shows it from its start, unless it has the focus
// or a selection.
void keepWrittenTextAtStart(QWidget* window);

// How the program writes a value into a box (or into an editable list's edit
// field): the box shows it from its first character, also when it already
// held that very text (a file opened twice, a result calculated again).
void writeBoxText(QLineEdit* box, const QString& text);
void writeBoxText(QComboBox* list, const QString& text);

// What a paste into a box takes the place of: the box's whole text (the Edit
// menu's Paste, a key the box refuses that pastes the clipboard's text), or
// its selection, at the caret where nothing is selected (the box's own menu,
// Shift+Insert, the middle button).
enum class PasteOver { WholeText, Selection };

// How the program pastes text into a box: the caret goes after what the box
// took, as a paste leaves it in any text box, so that the keys typed next
// follow the pasted text, not land in front of it. The text is one line
// already (the clipboard's up to its first line break). A box with a
// maximum length takes only as much of the text as fits, over the whole
// text or in the selection's place, and the caret goes after that much.
// Unlike a value the program writes, a pasted value longer than its box
// shows its end, where the caret is.
void pasteBoxText(QLineEdit* box, const QString& text, PasteOver over);
// The same for a multi-line box (a report), whose whole text the paste
// replaces, line breaks and all.
void pasteBoxText(QPlainTextEdit* box, const QString& text);
void pasteBoxText(QTextEdit* box, const QString& text);

}  // namespace mx
