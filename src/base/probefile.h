// What the system gives a file made new in a folder now, seen on a file made
// there for the purpose and gone at once: its mode (the user's file-creation
// mask applied, or the folder's default access list in its place) and its
// time stamp (the clock of the folder's file system, which may not be this
// run's). Seen, not worked out, since neither can be told from outside.
#pragma once

#include <QByteArray>

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>

#include "base/injectedstep.h"

namespace mx {

// What the system says of a file made in folder with mode: a file with no
// name where the file system makes such files, else one named and held as
// a new file of name's beside it (base/newfilebeside.h), removed as soon as
// it is made; a run killed before it removed it leaves a leftover of name's,
// which a later sweep of name's leftovers removes. nullopt where the folder
// takes no new file.
std::optional<struct stat> probeNewFile(int folder, const QByteArray& name, mode_t mode);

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

// Test seam: while one lives, action runs once a probe made under a name is
// made, before it is removed: where a run is stopped or killed with it there.
using InjectedBeforeProbeRemoval = InjectedStep<struct BeforeProbeRemoval>;

}  // namespace mx
