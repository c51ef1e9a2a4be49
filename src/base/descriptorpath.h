// The system's name for a descriptor this process holds, "/proc/self/fd/N":
// a path that reaches the very file or folder the descriptor holds, whatever
// has taken its name since. Through it a descriptor opened only to be looked
// at (O_PATH), which takes no read and no attribute call of its own, is
// opened again or has its attributes read, and a library that takes only a
// path (Qt's lock) is given a folder the walk holds. The system shows these
// names only where its process file system is mounted on /proc, which a
// container or a chroot may lack; every use then falls back on the name in
// the folder, checked to be the same file where that matters.
#pragma once

#include <QByteArray>

#include <optional>

#include "base/ownedfd.h"

namespace mx {

// The name of the descriptor, or nullopt where the system shows none.
std::optional<QByteArray> descriptorPath(int fd);

// Opens for reading, without waiting (O_NONBLOCK), the file held by
// `looked`, a descriptor opened only to be looked at of what stood at name
// in the folder: through the descriptor's name, which reaches that very
// file. Where the system shows no names, the name is opened in the folder,
// never through a link, and *another says whether what was opened is not
// the file looked at (another file took the name meanwhile: nothing of it
// may be used but to say what it is). Invalid, with errno set, where
// nothing could be opened.
OwnedFd openLookedAt(int folder, const QByteArray& name, int looked, bool* another);

// Test seam: while one lives, the system is taken to show no descriptor
// names, as where /proc is not mounted.
class InjectedNoDescriptorPaths {
public:
    InjectedNoDescriptorPaths();
    ~InjectedNoDescriptorPaths();
    InjectedNoDescriptorPaths(const InjectedNoDescriptorPaths&) = delete;
    InjectedNoDescriptorPaths& operator=(const InjectedNoDescriptorPaths&) = delete;

private:
    bool previous_;
};

}  // namespace mx
