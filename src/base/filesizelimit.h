// A file-size limit (the shell's `ulimit -f`, a shop's login limits) met by
// a save: the system sends the process SIGXFSZ, which ends it unless it is
// caught or ignored, losing what every window held and leaving the save's
// new file behind. Caught, the write fails with EFBIG instead, and the save
// is refused with the system's reason like any other failed write.
#pragma once

namespace mx {

// Has SIGXFSZ caught by a handler that does nothing, so that a write past
// the limit fails (EFBIG) and the program goes on. Called first thing at
// start-up, before any file is written.
void keepRunningPastFileSizeLimits();

}  // namespace mx
