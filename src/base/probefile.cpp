// A file made in a folder for what the system gives it, and gone at once.
#include "base/probefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/newfilebeside.h"
#include "base/pathwalk.h"

namespace mx {

namespace {
// The error the test seam makes the system refuse unnamed files with; 0 for none.
int g_unnamedFilesRefused = 0;
}  // namespace

std::optional<struct stat> probeNewFile(int folder, const QByteArray& name, mode_t mode) {
    OwnedFd probe;
    if (g_unnamedFilesRefused != 0)
        errno = g_unnamedFilesRefused;
    else
        probe = OwnedFd(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!probe.valid()) {
        // Named as a save's new file and held as one, never at a name a
        // user's file or another run's holds: a kill before its removal
        // leaves what a killed save leaves, and the same sweep removes it.
        QByteArray probeName;
        probe = OwnedFd(makeNewFileBeside(folder, name, mode, &probeName));
        if (probe.valid()) {
            InjectedBeforeProbeRemoval::reached();
            ::unlinkat(folder, probeName.constData(), 0);
        }
    }
    struct stat made {};
    if (!probe.valid() || ::fstat(probe.get(), &made) != 0) return std::nullopt;
    return made;
}

InjectedUnnamedFilesRefused::InjectedUnnamedFilesRefused(int systemError)
    : previous_(std::exchange(g_unnamedFilesRefused, systemError)) {}

InjectedUnnamedFilesRefused::~InjectedUnnamedFilesRefused() { g_unnamedFilesRefused = previous_; }

}  // namespace mx
