// The lock that keeps two runs of the program from working on the same
// folder's geometry work files: the program's shared-file lock
// (base/filelock.h) named ".geometry.lock", beside "geometry.dat" as that
// file is reached, held from the first load of the geometry window to the
// end of the run.
#pragma once

#include <QString>


#include "base/filelock.h"
#include "base/injectedstep.h"

namespace mx::geometry {

// What taking the lock came to: Held, InUse (another live run holds the
// work files), CannotLock (the lock cannot be had there; reason says why).
using WorkFilesHold = mx::LockOutcome;

// Where the lock on the current folder's work files is kept.
QString workFilesLockPath();
// Takes the lock unless this run holds it already.
WorkFilesHold holdWorkFiles();
bool holdsWorkFiles();
void releaseWorkFiles();
// Test seam: while one lives, its action runs between the walk to the work
// files and the taking of their lock, where the path may change meanwhile.
using InjectedBeforeWorkFilesLock = InjectedStep<struct BeforeWorkFilesLock>;

}  // namespace mx::geometry
