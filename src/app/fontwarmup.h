// Loads the system's font configuration on a second thread while the
// application connects to the display. Parsing that configuration is the
// largest single cost of the first text the main menu draws; done beside the
// display connection it no longer adds to the time before the menu shows.
#pragma once

#include <thread>

namespace mx {

class FontWarmUp {
public:
    // Starts loading; call before the application object is made.
    FontWarmUp();
    // Waits for the loading to end; call before any text is measured.
    void finish();
    ~FontWarmUp() { finish(); }

    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread thread_;
};

}  // namespace mx
