// The program: start-up, the windows it knows by name, and the run.
#pragma once

class QWidget;

namespace mx {

// Tells the window registry how to load every window of the program.
void registerAllWindows();

// Back to the state of a fresh start: every window deleted, the program-wide
// values and every stored result cleared (tests, between cases). A subsystem
// that keeps state for the whole run clears it here.
void resetProgramState();

// Everything the start-up does once the application object exists: the
// program's names, fonts and windows, then the main menu window loaded and
// shown. Returns the shown menu, or nullptr when its load refused the screen
// (nothing is shown then).
QWidget* startMainMenu();

// The event loop of a started program, and the windows' end once it has
// returned. Returns the process's exit status.
int runEventLoop();

// The whole program: the application object, the start-up of the main menu
// window and the event loop. Returns the process's exit status.
int runApplication(int argc, char** argv);

}  // namespace mx
