#include "geometry/view/workfileslock.h"

#include <QDir>
#include <memory>

#include "geometry/model/geometrystore.h"

namespace mx::geometry {

namespace {

std::unique_ptr<FileLock>& workFilesLock() {
    static std::unique_ptr<FileLock> lock;
    return lock;
}

}  // namespace

// The lock lies beside the work file it guards, so that every run that
// reaches it (by whatever path or link, from whatever machine, with whatever
// temporary folder) meets the same lock, and a run that cannot write there
// cannot lock files it could not write either.
QString workFilesLockPath() {
    // A current folder removed from under the run has no path, and Qt would
    // make the name absolute in the root folder; the bare name fails there,
    // as the work files do.
    const QString folder = QDir::currentPath();
    if (folder.isEmpty()) return kWorkFilesLockName;
    return lockPathFor(QDir(folder).filePath(kWorkFileName), kWorkFilesLockName);
}

bool holdsWorkFiles() {
    const auto& lock = workFilesLock();
    return lock && lock->isLocked();
}

WorkFilesHold holdWorkFiles() {
    if (holdsWorkFiles()) return {WorkFilesHold::Outcome::Held, {}};
    auto& lock = workFilesLock();
    lock = std::make_unique<FileLock>(workFilesLockPath());
    // The window is refused at once while another run works there.
    WorkFilesHold hold = lock->lock(0);
    if (!hold) lock.reset();
    return hold;
}

void releaseWorkFiles() { workFilesLock().reset(); }

}  // namespace mx::geometry
