#include "geometry/view/workfileslock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

#include "geometry/model/geometrystore.h"

namespace mx::geometry {

namespace {

std::unique_ptr<QLockFile>& workFilesLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// Why no lock file could be made at path: the lock gives no reason of its
// own, so a plain file is tried in its place for the system's word.
QString lockFailure(const QString& path) {
    if (QFileInfo(path).isDir()) return QStringLiteral("Is a directory");
    QFile probe(path);
    if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        probe.close();
        probe.remove();
        return QStringLiteral("The lock could not be written.");
    }
    return probe.errorString();
}

// Whoever may remove the lock from its folder may also open it to see that
// its run has ended: in a folder shared with others, a lock left by one
// user's crashed run would otherwise keep every other user out for good.
void shareLikeItsFolder(const QString& path) {
    const QFileDevice::Permissions folder = QFileInfo(QFileInfo(path).absolutePath()).permissions();
    QFileDevice::Permissions lock = QFile::permissions(path);
    if (folder & QFileDevice::WriteGroup) lock |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    if (folder & QFileDevice::WriteOther) lock |= QFileDevice::ReadOther | QFileDevice::WriteOther;
    QFile::setPermissions(path, lock);
}

}  // namespace

// The lock lies beside the work files it guards, so that every run that
// reaches the folder (by whatever path, from whatever machine, with
// whatever temporary folder) meets the same lock, and a run that cannot
// write there cannot lock files it could not write either.
QString workFilesLockPath() {
    // A current folder removed from under the run has no path, and Qt would
    // make the name absolute in the root folder; the bare name fails there,
    // as the work files do.
    const QString folder = QDir::currentPath();
    return folder.isEmpty() ? kWorkFilesLockName : QDir(folder).filePath(kWorkFilesLockName);
}

bool holdsWorkFiles() {
    const auto& lock = workFilesLock();
    return lock && lock->isLocked();
}

WorkFilesHold holdWorkFiles() {
    if (holdsWorkFiles()) return {WorkFilesHold::Outcome::Held, {}};
    auto& lock = workFilesLock();
    const QString path = workFilesLockPath();
    lock = std::make_unique<QLockFile>(path);
    // Only a lock whose program has ended is stale, however old it is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        shareLikeItsFolder(path);
        return {WorkFilesHold::Outcome::Held, {}};
    }
    const QLockFile::LockError error = lock->error();
    lock.reset();
    // A folder of the lock's name is no run's lock, and never goes stale.
    if (error == QLockFile::LockFailedError && !QFileInfo(path).isDir()) return {WorkFilesHold::Outcome::InUse, {}};
    return {WorkFilesHold::Outcome::CannotLock, lockFailure(path)};
}

void releaseWorkFiles() { workFilesLock().reset(); }

}  // namespace mx::geometry
