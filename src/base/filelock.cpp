// The shared files' lock: the system's lock on a lock file beside the file.
#include "base/filelock.h"

#include "base/systemtext.h"
#include "base/atomicreplace.h"

#include <QFile>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>
#include <vector>

namespace mx {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What stands in the lock's place instead of a regular file, as a reason.
QString notARegularFile(mode_t mode) {
    if (S_ISDIR(mode)) return systemError(EISDIR);
    return QStringLiteral("It is not a regular file.");
}

// A lock file this user may not even open for reading: no run can be seen to
// hold it or not, so it is neither taken over nor called in use.
QString unopenableLock(uid_t owner, int code) {
    const QString name = userName(owner);
    return QStringLiteral("It belongs to user \"%1\", and this user may not open it (%2), so whether a run of "
                          "Mensurex still holds it cannot be told. If none does, \"%1\" or the owner of its folder "
                          "can remove it.")
        .arg(name, systemError(code));
}

// Whoever may work in the lock's folder may open the lock to take it once its
// run has ended: read for everyone (enough for the system's lock on a local
// disk), and write where the folder gives it (a network file system locks
// only files open for writing).
mode_t sharedMode(int folder) {
    mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    struct stat info {};
    if (::fstat(folder, &info) == 0) {
        if (info.st_mode & S_IWGRP) mode |= S_IWGRP;
        if (info.st_mode & S_IWOTH) mode |= S_IWOTH;
    }
    return mode;
}

// Why a lock file, for a lock only its run's user or its folder's owner may
// hold, is refused; empty when it may be taken. In a folder with the sticky
// bit only a file's owner (and the folder's) may remove it: another user's
// lock there could be taken away from under this run, and the next run
// would make its own and be let in to the same files.
QString removableByAnother(int folder, const QByteArray& name, const struct stat& lock) {
    if (lock.st_uid == ::geteuid()) return {};
    struct stat info {};
    if (::fstat(folder, &info) != 0) return systemError(errno);
    if (!(info.st_mode & S_ISVTX) || lock.st_uid == info.st_uid) return {};
    return QStringLiteral("%1 belongs to user \"%2\". In this folder its owner may remove it while a run of "
                          "Mensurex holds it, and another run would then be let in to the same files. If no run "
                          "holds it, \"%2\" or the owner of its folder can remove it.")
        .arg(QFile::decodeName(name), userName(lock.st_uid));
}

// Why no lock file could be made at name in folder, naming what is to blame.
QString makeFailure(int folder, const QByteArray& folderPath, const QByteArray& name, int code) {
    WalkedPath place;
    place.folder = OwnedFd(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!place.folder.valid()) return systemError(code);
    place.folderPath = folderPath;
    place.name = name;
    return replaceFailure(place, code);
}

// Whether a lock for LockOwners::Unremovable stays when its run lets it go:
// in a folder with the sticky bit, the folder owner's. That owner sets it up
// there for every user's runs to take in turn; once gone, the next run's own
// lock file, which only that run's user could remove, would refuse the runs
// of every other. (A lock of anyone's refuses no one: it goes as any other.)
bool keptForEveryone(int folder, int lock) {
    struct stat info {}, file {};
    return ::fstat(folder, &info) == 0 && ::fstat(lock, &file) == 0 && (info.st_mode & S_ISVTX) &&
           file.st_uid == info.st_uid;
}

enum class Opened { Yes, Vanished, Refused };

// Opens the lock file at name in folder, making it when it is missing; never
// follows a link and never waits on what is in its place.
Opened openLockFile(int folder, const QByteArray& folderPath, const QByteArray& name, int* fd, QString* reason) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    struct stat there {};
    if (::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(there.st_mode)) {
            *reason = notARegularFile(there.st_mode);
            return Opened::Refused;
        }
        *fd = ::openat(folder, name.constData(), O_RDWR | kFlags);
        if (*fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            *fd = ::openat(folder, name.constData(), O_RDONLY | kFlags);
        if (*fd >= 0) return Opened::Yes;
        if (errno == ENOENT) return Opened::Vanished;
        if (errno == ELOOP) {  // a link put in its place meanwhile
            *reason = notARegularFile(S_IFLNK);
            return Opened::Refused;
        }
        *reason = errno == EACCES ? unopenableLock(there.st_uid, errno) : systemError(errno);
        return Opened::Refused;
    }
    if (errno != ENOENT) {
        *reason = systemError(errno);
        return Opened::Refused;
    }
    *fd = ::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | kFlags, S_IRUSR | S_IWUSR);
    if (*fd < 0) {
        if (errno == EEXIST) return Opened::Vanished;  // made by another run meanwhile: look again
        *reason = makeFailure(folder, folderPath, name, errno);
        return Opened::Refused;
    }
    // Set here, whatever the user's file-creation mask.
    ::fchmod(*fd, sharedMode(folder));
    return Opened::Yes;
}

}  // namespace

FileLock::FileLock(const WalkedPath& beside, QByteArray lockName, LockOwners owners)
    : path_(QFile::decodeName(pathInFolder(beside.folderPath, lockName))),
      folderPath_(beside.folderPath),
      name_(std::move(lockName)),
      folder_(::fcntl(beside.folder.get(), F_DUPFD_CLOEXEC, 0)),
      owners_(owners) {
    if (!folder_.valid()) unreachable_ = systemError(errno);
}

FileLock::FileLock(QString lockPath, LockOwners owners) : path_(std::move(lockPath)), owners_(owners) {
    WalkRefusal refused;
    std::optional<WalkedPath> walked = walkPath(path_, LastLink::Kept, &refused);
    if (!walked) {
        unreachable_ = refused.reason;
        return;
    }
    folderPath_ = walked->folderPath;
    name_ = walked->name;
    folder_ = std::move(walked->folder);
}

FileLock::~FileLock() { unlock(); }

LockOutcome FileLock::lock(int waitMs) {
    if (fd_ >= 0) return {LockOutcome::Outcome::Held, {}};
    if (!folder_.valid()) return {LockOutcome::Outcome::CannotLock, unreachable_};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    auto pause = std::chrono::milliseconds(1);
    // A lock file another run removes as it lets go is made anew: looked at
    // again at once, but never for ever.
    int vanished = 0;
    for (;;) {
        int fd = -1;
        QString reason;
        switch (openLockFile(folder_.get(), folderPath_, name_, &fd, &reason)) {
        case Opened::Refused: return {LockOutcome::Outcome::CannotLock, reason};
        case Opened::Vanished:
            if (++vanished > 1000) return {LockOutcome::Outcome::InUse, {}};
            continue;
        case Opened::Yes: break;
        }
        struct stat mine {};
        if (::fstat(fd, &mine) != 0 || !S_ISREG(mine.st_mode)) {
            const int code = errno;
            ::close(fd);
            return {LockOutcome::Outcome::CannotLock, S_ISREG(mine.st_mode) ? systemError(code)
                                                                            : notARegularFile(mine.st_mode)};
        }
        if (owners_ == LockOwners::Unremovable) {
            if (const QString why = removableByAnother(folder_.get(), name_, mine); !why.isEmpty()) {
                ::close(fd);
                return {LockOutcome::Outcome::CannotLock, why};
            }
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Still the file in the lock's place? The run that held it may
            // have removed it as it let go, and another made a new one.
            fd_ = fd;
            if (stillInPlace()) return {LockOutcome::Outcome::Held, {}};
            fd_ = -1;
            ::close(fd);
            if (++vanished > 1000) return {LockOutcome::Outcome::InUse, {}};
            continue;
        }
        const int code = errno;
        ::close(fd);
        if (code == EINTR) continue;
        if (code != EWOULDBLOCK) return {LockOutcome::Outcome::CannotLock, systemError(code)};
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return {LockOutcome::Outcome::InUse, {}};
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

bool FileLock::stillInPlace() const {
    if (fd_ < 0) return false;
    struct stat mine {}, there {};
    return ::fstat(fd_, &mine) == 0 &&
           ::fstatat(folder_.get(), name_.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(mine, there);
}

void FileLock::unlock() {
    if (fd_ < 0) return;
    // Removed while still held, so that no run locks a file that is going;
    // where this run may not remove it (a sticky folder, another user's
    // file, a read-only folder) it stays and is locked in place next time,
    // as the folder owner's lock for LockOwners::Unremovable in a folder
    // with the sticky bit does always.
    if (stillInPlace() && !(owners_ == LockOwners::Unremovable && keptForEveryone(folder_.get(), fd_)))
        ::unlinkat(folder_.get(), name_.constData(), 0);
    ::close(fd_);
    fd_ = -1;
}

QString lockRefusal(const FileLock& lock, const LockOutcome& taken, int waitMs) {
    if (taken.outcome == LockOutcome::Outcome::InUse)
        return QStringLiteral("Another run of Mensurex is changing it: its lock \"%1\" was not freed within %2 "
                              "seconds. Try again in a moment.")
            .arg(lock.path())
            .arg(waitMs / 1000.0);
    return QStringLiteral("Its lock \"%1\" could not be made: %2").arg(lock.path(), taken.reason);
}

}  // namespace mx
