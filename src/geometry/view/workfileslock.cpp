#include "geometry/view/workfileslock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <memory>

namespace mx::geometry {

namespace {

std::unique_ptr<QLockFile>& workFilesLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

}  // namespace

QString workFilesLockPath() {
    const QByteArray dir = QDir::current().canonicalPath().toUtf8();
    const QByteArray key = QCryptographicHash::hash(dir, QCryptographicHash::Sha1).toHex().left(16);
    return QDir::tempPath() + QStringLiteral("/mensurex-geometry-") + QString::fromLatin1(key) +
           QStringLiteral(".lock");
}

bool holdsWorkFiles() {
    const auto& lock = workFilesLock();
    return lock && lock->isLocked();
}

bool holdWorkFiles() {
    if (holdsWorkFiles()) return true;
    auto& lock = workFilesLock();
    lock = std::make_unique<QLockFile>(workFilesLockPath());
    // Only a lock whose program has ended is stale, however old it is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) return true;
    lock.reset();
    return false;
}

void releaseWorkFiles() { workFilesLock().reset(); }

}  // namespace mx::geometry
