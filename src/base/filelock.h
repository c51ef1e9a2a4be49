// The lock that keeps two runs of the program from changing the same shared
// file at once (the geometry work files, a machine's operations file).
//
// The lock is the system's own lock (flock) on a hidden lock file beside the
// file it guards, in the folder the walk to that file ended in, named as
// ProgramFile names it (base/programfiles.h): every
// run that reaches the file, by a link, a bind mount or any other path, meets
// the same lock. The system frees it when the process that holds it ends,
// however it ends, so a lock left behind by a killed run, by another user or
// cut short by a power cut binds nobody; and a lock file the holder may not
// remove (a sticky folder, another user's file) is simply locked again in
// place. Only a regular file is ever taken for a lock, and nothing in its
// place is opened in a way that could wait.
//
// The lock keeps the folder the walk reached open, and makes, opens, checks
// and removes its file only by its name in that folder: a folder of the path
// swapped for a link after the walk changes nothing, and a path longer than
// the system takes as text is locked as any other.
#pragma once

#include <QByteArray>
#include <QString>

#include "base/pathwalk.h"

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
    // Anyone: whichever user made the lock file.
    Anyone,
    // Only those whom no other user can take it from while a run holds it:
    // in a folder with the sticky bit, the running user and the folder's
    // owner. Anyone else's lock there could be removed by its owner under a
    // run that holds it, and a second run would make a new one and take the
    // same files. In a folder without the sticky bit, anyone's. The work
    // files and the operations file lock so.
    Unremovable,
};

// One run's hold on one lock file: taken by lock(), let go by unlock() or
// when the object goes. A lock file this run may remove is removed as the
// lock is let go, but for the folder owner's in a folder with the sticky
// bit: set up there for every user's runs, it stays.
class FileLock {
public:
    // The lock file lockName in the folder the walk beside ended in.
    FileLock(const WalkedPath& beside, QByteArray lockName, LockOwners owners = LockOwners::Anyone);
    // The lock file at lockPath: the path walked once here, its last name
    // not followed, and the lock then held in the folder that walk reached.
    explicit FileLock(QString lockPath, LockOwners owners = LockOwners::Anyone);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Where the lock file is, as text for messages only.
    const QString& path() const { return path_; }
    // Takes the lock, waiting up to waitMs for a live holder to let it go.
    LockOutcome lock(int waitMs = 0);
    bool isLocked() const { return fd_ >= 0; }
    // Whether the file at the lock's name is still the one this run locked:
    // false when it was removed or replaced meanwhile, or the lock is not held.
    bool stillInPlace() const;
    void unlock();

private:
    QString path_;
    QByteArray folderPath_;  // the folder's path as its walk reached it, for messages
    QByteArray name_;        // the lock file's name in folder_
    OwnedFd folder_;         // the folder the walk ended in (O_PATH), the lock's only way to its file
    QString unreachable_;    // why no folder was reached, when none was
    LockOwners owners_;
    int fd_ = -1;
};

// Why a change of a shared file could not take its lock, waited for waitMs
// at most, naming the lock: one wording for every file a change locks.
QString lockRefusal(const FileLock& lock, const LockOutcome& taken, int waitMs);

}  // namespace mx
