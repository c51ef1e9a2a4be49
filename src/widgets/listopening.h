// A list opens on the item its box shows. Qt opens a list on its current
// item, the one last picked or set, which the text typed into an editable box
// does not move: the sine plate's spacing box, typed down from 15" to 1,
// opened its list on 15", so that Enter put 15" back.
#pragma once

class QComboBox;
class QWidget;

namespace mx {

// What a list's box and its items hold: names, compared as text with their
// blanks aside, or numbers, compared by the value the window reads from the
// text (its leading number: ' 5" ', "5" and "5.0" are all 5).
enum class ListValues { Names, Numbers };

// Sets what the list holds (a list holds names until told otherwise).
void setListValues(QComboBox* list, ListValues values);
ListValues listValues(const QComboBox* list);

// The item the box shows: the one that holds the box's name or value. Among
// items that hold it, the current item first, then the one whose text is the
// box's text, then the first. When the box shows nothing, the first item
// that holds a text, so that the first Down goes to the second; -1 when no
// item holds what the box shows.
int shownItem(const QComboBox* list);

// From now on, whenever the list opens (from the keys or the mouse), its
// highlighted item is the item the box shows; when no item holds what the
// box shows, no item is highlighted, and Enter closes the list as Esc does,
// with the box's text as it was. The box's text and the current item stay as
// they are until an item is picked.
void openOnShownItem(QComboBox* list);

// The same for every list of a window: those it holds now, and those it holds
// whenever it is shown.
void openListsOnShownItem(QWidget* window);

}  // namespace mx
