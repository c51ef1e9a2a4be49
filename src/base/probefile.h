// What the system gives a file made new in a folder now, seen on a file made
// there for the purpose and gone at once: its mode (the user's file-creation
// mask applied, or the folder's default access list in its place) and its
// time stamp (the clock of the folder's file system, which may not be this
// run's). Seen, not worked out, since neither can be told from outside.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>

namespace mx {

// What the system says of a file made in folder with mode: a file with no
// name where the file system makes such files, else one under a random name
// of its own, removed as soon as it is made. nullopt where the folder takes
// no new file.
std::optional<struct stat> probeNewFile(int folder, mode_t mode);

// Test seam: while one lives, the file systems refuse unnamed files
// (O_TMPFILE) with systemError, as many file servers do, and the probe
// makes its file under a name.
class InjectedUnnamedFilesRefused {
public:
    explicit InjectedUnnamedFilesRefused(int systemError);
    ~InjectedUnnamedFilesRefused();
    InjectedUnnamedFilesRefused(const InjectedUnnamedFilesRefused&) = delete;
    InjectedUnnamedFilesRefused& operator=(const InjectedUnnamedFilesRefused&) = delete;

private:
    int previous_;
};

}  // namespace mx
