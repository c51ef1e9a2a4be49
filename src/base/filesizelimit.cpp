// The file-size limit's signal caught, the programs this one starts left as
// they would be.
#include "base/filesizelimit.h"

#include <csignal>

namespace mx {

namespace {
// Nothing to do: the write that went past the limit fails with EFBIG, and
// the save reports it.
void fileSizeSignalCaught(int) {}
}  // namespace

void keepRunningPastFileSizeLimits() {
    // Caught, not ignored: a caught signal is put back to its default in a
    // program this one starts (the system resets handlers at exec), while
    // an ignored one would stay ignored there. A calculator started from
    // the Navigate menu then meets the limit as it would started anywhere
    // else. SA_RESTART: a call the signal interrupts where it is sent from
    // outside (kill) goes on as if it had not come.
    struct sigaction action {};
    action.sa_handler = fileSizeSignalCaught;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace mx
