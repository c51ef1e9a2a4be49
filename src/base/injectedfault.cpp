// The failures the test seams put in at a save's steps.
#include "base/injectedfault.h"

#include <array>
#include <cstddef>

namespace mx {

namespace {
// The failure each test seam puts in, by InjectedFault; 0 for none.
std::array<int, size_t(InjectedFault::Count)> g_injected{};
}  // namespace

int injectedError(InjectedFault step) { return g_injected[size_t(step)]; }

InjectedFailure::InjectedFailure(InjectedFault step, int systemError) : step_(step), previous_(injectedError(step)) {
    g_injected[size_t(step)] = systemError;
}

InjectedFailure::~InjectedFailure() { g_injected[size_t(step_)] = previous_; }

}  // namespace mx
