// Storage of the program-wide state.
#include "base/globals.h"

namespace mx {

namespace {
Globals g_globals;
}

Globals& globals() { return g_globals; }

void resetGlobals() { g_globals = Globals{}; }

}  // namespace mx
