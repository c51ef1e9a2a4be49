// A window builds its controls after the frame it derives from is made, and
// some build more later (a panel, a dialog's copy loaded again): what watches
// every control of a kind looks again each time the window is shown.
#pragma once

#include <functional>

class QWidget;

namespace mx {

// Runs watch(window) now and whenever the window is shown from now on. The
// mark names the watch: a window marked so already is not watched twice (the
// call still runs watch now). watch must itself pass over the controls it
// has seen.
void watchChildrenOnShow(QWidget* window, const char* mark, const std::function<void(QWidget*)>& watch);

}  // namespace mx
