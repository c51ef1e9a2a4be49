// The lock that keeps two runs of the program from changing the same shared
// file at once (the geometry work files, a machine's operations file).
//
// The lock is the system's own lock (flock) on a hidden lock file beside the
// file it guards, where ProgramFile::lockPath (base/programfiles.h) puts it: every
// run that reaches the file, by a link, a bind mount or any other path, meets
// the same lock. The system frees it when the process that holds it ends,
// however it ends, so a lock left behind by a killed run, by another user or
// cut short by a power cut binds nobody; and a lock file the holder may not
// remove (a sticky folder, another user's file) is simply locked again in
// place. Only a regular file is ever taken for a lock, and nothing in its
// place is opened in a way that could wait.
#pragma once

#include <QString>

namespace mx {

// What taking a lock came to.
struct LockOutcome {
    enum class Outcome {
        Held,       // this run holds the lock
        InUse,      // another live run holds it
        CannotLock  // the lock cannot be had there (reason says why)
    };
    Outcome outcome = Outcome::CannotLock;
    QString reason;  // for CannotLock: why, a system's reason or a sentence
    explicit operator bool() const { return outcome == Outcome::Held; }
};

// Who may own a lock file that a run takes.
enum class LockOwners {
    // Anyone: a file several users share (the operations file) is locked by
    // whichever of them made its lock.
    Anyone,
    // Only those whom no other user can take it from while a run holds it:
    // in a folder with the sticky bit, the running user and the folder's
    // owner. Anyone else's lock there could be removed by its owner under a
    // run that holds it, and a second run would make a new one and take the
    // same files. In a folder without the sticky bit, anyone's.
    Unremovable,
};

// One run's hold on one lock file: taken by lock(), let go by unlock() or
// when the object goes. A lock file this run may remove is removed as the
// lock is let go.
class FileLock {
public:
    explicit FileLock(QString lockPath, LockOwners owners = LockOwners::Anyone);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const QString& path() const { return path_; }
    // Takes the lock, waiting up to waitMs for a live holder to let it go.
    LockOutcome lock(int waitMs = 0);
    bool isLocked() const { return fd_ >= 0; }
    void unlock();

private:
    QString path_;
    LockOwners owners_;
    int fd_ = -1;
};

// Why a change of a shared file could not take its lock, waited for waitMs
// at most, naming the lock: one wording for every file a change locks.
QString lockRefusal(const FileLock& lock, const LockOutcome& taken, int waitMs);

}  // namespace mx
