// The lock Qt's settings take for a file they write ("<name>.lock" beside
// the name as the path gives it), taken here as every Qt program takes it,
// so that a Qt program writing the same file waits for the program's change
// and the change for it: the lock file made new (never opened when one
// stands there), holding the holder's process, program, host, machine and
// boot, each on a line, and the system's lock on it while it is held; a
// lock file whose holder is gone (its process ended, or its number now
// another program's) removed under Qt's lock on its removal
// ("<lock>.rmlock"), which is taken the same way, so that a chain of them
// left by takers killed in turn is taken over at any depth Qt's programs
// reach, and no deeper. A lock file left so by a program another user ran
// (root, with this user's HOME) is removed too, where this user may remove
// it, though Qt's own programs cannot.
//
// Every step is done by name in the folder a walk reached, through its
// descriptor. Nothing at either name is opened unless the system says it is
// a regular file, and it is opened so that nothing could wait even if it
// were put there since; of a lock file, no more than its first kilobyte is
// ever read. Whatever else stands there refuses the lock at once, naming it.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "base/injectedstep.h"
#include "base/pathwalk.h"

namespace mx {

// Why Qt's lock was not had.
struct QtLockRefusal {
    enum class Kind {
        None,     // it was had
        Held,     // another program held it past the wait
        NotMade,  // it could not be made there
    };
    Kind kind = Kind::None;
    QString lock;        // the lock, by the path its folder was reached by
    QString notRegular;  // NotMade: the name where something other than a regular file stands, if that is why
    int code = 0;        // NotMade otherwise: the system's error
    int waitMs = 0;      // Held: how long it was waited for
};

// The refusal as it is told: one wording for every file Qt's lock guards.
QString qtLockMessage(const QtLockRefusal& refused);

// A hold on Qt's lock, let go when it goes: its file removed, if it is still
// the one this hold made.
class QtLock {
public:
    QtLock(OwnedFd folder, QByteArray name, OwnedFd file);
    ~QtLock();
    QtLock(const QtLock&) = delete;
    QtLock& operator=(const QtLock&) = delete;

private:
    OwnedFd folder_;
    QByteArray name_;
    OwnedFd file_;
};

// Qt's lock named name in folder (a walk's descriptor, folderPath its path
// for messages), waited for waitMs at most while a live holder keeps it;
// nullptr, with the reason in *refused, when it is not had.
std::unique_ptr<QtLock> takeQtLock(int folder, const QByteArray& folderPath, const QByteArray& name, int waitMs,
                                   QtLockRefusal* refused);

// Test seams: the first runs between two tries of a lock held by another;
// the second where a lock file whose holder is gone is about to be removed,
// under the system's lock on it and Qt's lock on its removal, before it is
// looked at again; the third where what stands at a lock's name, looked at
// and found a regular file, is about to be opened.
using InjectedBetweenQtLockTries = InjectedStep<struct BetweenQtLockTries>;
using InjectedBeforeQtLockRemoval = InjectedStep<struct BeforeQtLockRemoval>;
using InjectedBeforeQtLockOpen = InjectedStep<struct BeforeQtLockOpen>;

}  // namespace mx
