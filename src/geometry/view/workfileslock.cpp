#include "geometry/view/workfileslock.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <optional>

#include "base/programfiles.h"
#include "geometry/model/geometrystore.h"

namespace mx::geometry {

namespace {

std::unique_ptr<FileLock>& workFilesLock() {
    static std::unique_ptr<FileLock> lock;
    return lock;
}

}  // namespace

// The lock lies in the work files' folder, so that every run that works
// there (by whatever path, from whatever machine, with whatever temporary
// folder) meets the same lock, and a run that cannot write there cannot lock
// files it could not write either.
QString workFilesLockPath() {
    // A current folder removed from under the run has no path, and Qt would
    // make the name absolute in the root folder; the bare name fails there,
    // as the work files do.
    const QString folder = QDir::currentPath();
    if (folder.isEmpty()) return kWorkFilesLockName;
    return ProgramFile(ProgramFileKind::Work, QDir(folder).filePath(kWorkFileName)).lockPath();
}

bool holdsWorkFiles() {
    const auto& lock = workFilesLock();
    return lock && lock->isLocked();
}

WorkFilesHold holdWorkFiles() {
    if (holdsWorkFiles()) return {WorkFilesHold::Outcome::Held, {}};
    auto& lock = workFilesLock();
    // The drawing's path walked once: the lock is made, checked and removed
    // in the folder that walk reached, whatever becomes of the path's text.
    const QString folder = QDir::currentPath();
    const ProgramFile drawing(ProgramFileKind::Work,
                              folder.isEmpty() ? kWorkFileName : QDir(folder).filePath(kWorkFileName));
    WalkRefusal refused;
    const std::optional<WalkedPath> walked = drawing.walk(&refused);
    if (!walked) return {WorkFilesHold::Outcome::CannotLock, refused.reason};
    InjectedBeforeWorkFilesLock::reached();
    // A lock another user could remove from under this run would let a
    // second run in to the same drawing.
    lock = std::make_unique<FileLock>(*walked, drawing.lockName(*walked), LockOwners::Unremovable);
    // The window is refused at once while another run works there.
    WorkFilesHold hold = lock->lock(0);
    if (!hold) {
        lock.reset();
        return hold;
    }
    // No other live run works here now: what a killed run's save left is gone.
    // Both files' in the folder the walk reached.
    drawing.removeLeftovers(*walked);
    if (const auto pairing = nameInWalkedFolder(*walked, QFile::encodeName(kPairingFileName)))
        ProgramFile(ProgramFileKind::Work, pairing->filePath()).removeLeftovers(*pairing);
    return hold;
}

void releaseWorkFiles() { workFilesLock().reset(); }

}  // namespace mx::geometry
