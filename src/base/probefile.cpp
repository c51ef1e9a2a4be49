// A file made in a folder for what the system gives it, and gone at once.
#include "base/probefile.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/pathwalk.h"

namespace mx {

namespace {
// The error the test seam makes the system refuse unnamed files with; 0 for none.
int g_unnamedFilesRefused = 0;
}  // namespace

std::optional<struct stat> probeNewFile(int folder, mode_t mode) {
    OwnedFd probe;
    if (g_unnamedFilesRefused != 0)
        errno = g_unnamedFilesRefused;
    else
        probe = OwnedFd(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    // A random name, never one a user's file or another run's probe holds.
    for (int attempt = 0; !probe.valid() && attempt < 100; ++attempt) {
        const QByteArray name = ".mensurex-probe-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        probe = OwnedFd(::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (probe.valid())
            ::unlinkat(folder, name.constData(), 0);
        else if (errno != EEXIST)
            break;
    }
    struct stat made {};
    if (!probe.valid() || ::fstat(probe.get(), &made) != 0) return std::nullopt;
    return made;
}

InjectedUnnamedFilesRefused::InjectedUnnamedFilesRefused(int systemError)
    : previous_(std::exchange(g_unnamedFilesRefused, systemError)) {}

InjectedUnnamedFilesRefused::~InjectedUnnamedFilesRefused() { g_unnamedFilesRefused = previous_; }

}  // namespace mx
