// The system's names for this process's descriptors, and a look-only
// descriptor opened again for reading.
#include "base/descriptorpath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace mx {

namespace {
bool& namesHidden() {
    static bool hidden = false;
    return hidden;
}
}  // namespace

std::optional<QByteArray> descriptorPath(int fd) {
    if (namesHidden()) return std::nullopt;
    // The name itself is a link of the system's, whatever it leads to: a
    // file removed since, or one this user may not look at, still has it.
    QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
    return path;
}

OwnedFd openLookedAt(int folder, const QByteArray& name, int looked, bool* another) {
    *another = false;
    if (const auto path = descriptorPath(looked))
        return OwnedFd(::open(path->constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    OwnedFd opened(::openat(folder, name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat seen {}, now {};
    if (opened.valid())
        *another = ::fstat(looked, &seen) != 0 || ::fstat(opened.get(), &now) != 0 || now.st_dev != seen.st_dev ||
                   now.st_ino != seen.st_ino;
    return opened;
}

InjectedNoDescriptorPaths::InjectedNoDescriptorPaths() : previous_(std::exchange(namesHidden(), true)) {}

InjectedNoDescriptorPaths::~InjectedNoDescriptorPaths() { namesHidden() = previous_; }

}  // namespace mx
