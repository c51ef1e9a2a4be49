// The new file made beside a file: a save's, written and renamed over the
// file, and the one made only to see what the system gives a new file there
// (base/probefile.h). Both are named after the file, with an infix and
// random letters and digits, and held under the system's lock (flock) from
// their making until they are in place or gone: the lock goes only with the
// file's last descriptor, when the run is done with it or ends. So a run
// killed in between leaves a file of that name that nothing holds, which a
// later run removes (ProgramFile::removeLeftovers), and a live run's, however
// long stalled or stopped, is held and never taken for a leftover. The word
// in the name keeps a user's own "Mill.dat.backup" from ever looking like
// one. A name too long for all that to fit in a name (over 241 bytes) is cut
// short first; such a new file is never taken for a leftover.
#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace mx {

inline constexpr char kLeftoverInfix[] = ".saving-";
inline constexpr int kLeftoverRandomCharacters = 6;

// Whether a folder's entry is such a new file of name's.
bool isLeftoverName(const QByteArray& entry, const QByteArray& name);

// Makes a new file of name's in folder, open for writing, with mode, under
// the system's lock of its own; never over anything already there, and no
// link followed. The descriptor, its name in *made; -1 with errno where
// none could be made.
int makeNewFileBeside(int folder, const QByteArray& name, mode_t mode, QByteArray* made);

}  // namespace mx
