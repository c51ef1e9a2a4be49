// A list opens on the item its box shows. Qt opens a list on its current
// item, which an editable box's text does not follow: the sine plate's
// spacing box showed 5" (its items read ' 5" ') and its list opened on 1",
// so that Enter set the plate to 1".
#pragma once

class QComboBox;
class QWidget;

namespace mx {

// The item the box shows: the one whose text is the box's text, or differs
// from it only in its blanks (the current item first when it is such a one).
// When the box shows nothing, the first item that holds a text, so that the
// first Down goes to the second; -1 when no item is shown.
int shownItem(const QComboBox* list);

// From now on, whenever the list opens (from the keys or the mouse), its
// highlighted item is the item the box shows (a text no item holds leaves the
// list as Qt opens it). The box's text and the current item stay as they are
// until an item is picked.
void openOnShownItem(QComboBox* list);

// The same for every list of a window: those it holds now, and those it holds
// whenever it is shown.
void openListsOnShownItem(QWidget* window);

}  // namespace mx
