// The program: start-up, the windows it knows by name, and the run.
#pragma once

namespace mx {

// Tells the window registry how to load every window of the program.
void registerAllWindows();

// The whole program: the application object, the start-up of the main menu
// window and the event loop. Returns the process's exit status.
int runApplication(int argc, char** argv);

}  // namespace mx
