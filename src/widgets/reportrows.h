// A multi-line box of figures breaks its rows only where a blank stands.
// Qt's line breaking follows the Unicode rules, which allow a break between a
// point and the digits after it when no digit stands before the point: a
// report row "Chordal Distance:  .083769679533426" showed its point alone at
// the end of one row and the digits on the next.
#pragma once

class QPlainTextEdit;
class QTextBlock;

namespace mx {

// From now on the box lays out its rows so that a row ends only after a
// blank, never inside a number nor between a sign or a point and its digits,
// and never between a label and its number ("Y= -31.75", "Chordal Distance:
// .0837": a text ending in "=" or ":", blanks, a number). Only a run that may
// not end a row, wider than the whole row, is broken inside, where the row is
// full. What the box holds, copies and prints is its text as
// given. Call it before the box is given its text.
void breakRowsOnlyAtBlanks(QPlainTextEdit* box);

// Whether every row of the block, as laid out now, ends where a row may end
// or is one run that may not end a row, too wide for a row (a block not laid out counts as
// broken nowhere).
bool rowsEndAtBlanks(const QTextBlock& block);

}  // namespace mx
