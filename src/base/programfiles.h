// The files the program keeps: the geometry window's work files and their
// lock, a machine's operations file and its lock, and the calculator windows'
// settings files. One type knows each by its kind and answers every question
// about it: where a save of it lands, which lock guards it, how it is read,
// written and removed, and whether a path names it.
//
// Work files are the program's scratch in its working folder and are never
// followed through a link: whatever stands in a work file's place that is not
// a regular file is replaced or removed as a name, and a link's target is
// never opened, emptied, written or removed. Shared files (the operations file
// and the settings files) may be links, and a save goes where the link leads.
// Every path is walked as the system walks it (base/pathwalk.h), every link
// on the way under the rule for folders others may write; a link the rule does
// not follow is refused by name with its owner, and nothing is read or
// written through it.
//
// An action on a file (a store, a read, a save on leaving) walks its path
// once (walk()) and takes everything from that one walk: the file written,
// its lock, whether it has other names, and its leftovers. A link changed
// meanwhile cannot have one file written under another file's lock.
#pragma once

#include <QString>
#include <QList>
#include <QStringList>

#include <sys/types.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "base/filelock.h"
#include "base/injectedstep.h"
#include "base/pathwalk.h"
#include "base/boundedread.h"
#include "base/atomicreplace.h"
#include "base/probefile.h"

namespace mx {

// Which files a change locks: the work files (all under one lock, the
// shared ".geometry.lock" in their folder), the operations file and the
// settings files in Qt's own text, each under lockFileName(its name) beside
// the file its links lead to. The calculator windows' settings files take no
// lock: each is written whole by the one window that owns it.
enum class ProgramFileKind {
    None,        // a file of the user's
    Work,        // geometry.dat, its scratch files, the work files' and the operations file's locks; locked
    Operations,  // Mill.dat; locked
    Settings,    // trigr.ini, trigo.ini, boltcirc.ini; no lock
    QtSettings,  // Mensurex.conf, QtProject.conf (not in the working folder's table); locked
};

// The name of the lock file that guards the file named fileName, in the
// same folder: ".<fileName>.lock".
QByteArray lockFileName(const QByteArray& fileName);

// Why the file at the walk's end is never a settings file: it lies on the
// system's process file system (/proc), whose files hold what the process
// they describe puts there (its name, its arguments), shown as root's when
// that process will not be looked into. A link to one would have another
// user's text taken for the user's own settings. Empty for any other file.
QString processFileRefusal(const WalkedPath& file);

// A file as the system knows it, whatever path names it: its device and
// inode; for a name not made yet, its folder's device and inode and the name;
// where not even the folder is there, the path alone.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    QString missingName;  // only for a name not made yet, in the folder of device and inode
    QString missingPath;  // only where the path reaches no folder
    bool known = false;
    bool operator==(const FileIdentity& other) const {
        return known && other.known && device == other.device && inode == other.inode &&
               missingName == other.missingName && missingPath == other.missingPath;
    }
};

// What the system knows path as, its last part not followed.
FileIdentity fileIdentity(const QString& path);
// What the system knows the end of a walk as.
FileIdentity fileIdentity(const WalkedPath& file);

// The files whose leftovers (ProgramFile::removeLeftovers) have been looked
// for, each once: a run killed in a save leaves them before the next run
// starts, and a run's own saves leave none behind. The run keeps one
// (thisRun()); a test keeps its own.
class LeftoverSweeps {
public:
    // True the first time it is asked of a name in a folder, false after.
    bool firstFor(const WalkedPath& file);
    static LeftoverSweeps& thisRun();

private:
    std::mutex guard_;
    QList<QByteArray> swept_;
};

// Another program's lock on a file, held while the object lives.
using FurtherLock = std::shared_ptr<void>;

// What each kind of file does in its own way in a locked change
// (ProgramFile::lockedChange); the order of the steps is the change's.
struct ChangeSteps {
    MissingFolders missingFolders = MissingFolders::Refused;  // Made: a first save makes them
    LockOwners lockOwners = LockOwners::Anyone;
    int lockWaitMs = 0;
    // Runs between the walk and the lock (a test seam's step).
    std::function<void()> beforeLock;
    // Takes another program's lock on the file, after the file's own and let
    // go before it; nullptr, with the reason in *error, when it is refused.
    std::function<FurtherLock(const WalkedPath& file, QString* error)> furtherLock;
    // Reads what stands at the walk's name now (a file not made yet when
    // nothing does) and makes the change of it: false when there is nothing
    // to write (nothing to change, or a refusal the step keeps itself).
    std::function<bool(const WalkedPath& file)> edit;
    // Puts the change in the name's place, as writeWalkedTextLines does.
    std::function<SaveOutcome(const WalkedPath& file)> write;
    // Runs once the new file is in place, the locks still held: lockKept
    // false when the file's own lock was removed or replaced meanwhile.
    std::function<void(const WalkedPath& file, bool lockKept)> written;
};

// Where a locked change stopped.
enum class ChangeStep {
    Done,      // written, and confirmed
    Walk,      // the path was not walked (the refusal in walkRefusal)
    Lock,      // the file's lock was not had in time
    FurtherLock,
    Look,      // the name could not be looked at again
    Edit,      // the edit wrote nothing
    Replaced,  // a file made, removed or replaced at the name since it was read: left as it is
    Write,     // not complete: not written, or in place with something in doubt (ChangeResult::saved)
};

struct ChangeResult {
    ChangeStep step = ChangeStep::Done;
    QString reason;  // why it stopped, as a sentence or the system's reason
    WalkRefusal walkRefusal;
    SaveOutcome saved;  // what the write step made of the save; NotSaved where none was tried

    bool stored() const { return saved.stored(); }  // the new file is in place
};

class ProgramFile {
public:
    ProgramFile(ProgramFileKind kind, QString path);
    // The program's file of that name (as the table of its files gives it) in
    // folder, the current folder when empty; of kind None when it is none.
    static ProgramFile named(const QString& name, const QString& folder = QString());

    ProgramFileKind kind() const { return kind_; }
    bool followsLinks() const {
        return kind_ == ProgramFileKind::Operations || kind_ == ProgramFileKind::Settings ||
               kind_ == ProgramFileKind::QtSettings;
    }
    // Whether a change of it takes a lock (see ProgramFileKind).
    bool locks() const {
        return kind_ == ProgramFileKind::Work || kind_ == ProgramFileKind::Operations ||
               kind_ == ProgramFileKind::QtSettings;
    }

    // Its path walked once, for one action: a work file's last name as it
    // stands, a shared file's links followed; nullopt with the refusal where
    // the walk fails (a link not followed, too many links, a folder missing).
    std::optional<WalkedPath> walk(WalkRefusal* refusal = nullptr) const;

    // The lock that guards it (empty for a file that takes none): beside the
    // work files in their folder, or beside the file a shared file's links
    // lead to. The lock named in messages, the lock taken and the lock Save
    // As refuses are this path.
    QString lockPath() const;
    QString lockPath(const WalkedPath& walked) const;
    // The lock's name in the folder walked ended in (empty for a file that
    // takes none): the one a FileLock beside that walk takes.
    QByteArray lockName(const WalkedPath& walked) const;

    // Its lines, read as readTextLines reads them; a work file never through
    // a link, a shared file only through a link the rule follows; a window's
    // settings file never from the process file system (processFileRefusal).
    std::optional<QStringList> readLines(QString* error = nullptr, ReadFailure* failure = nullptr) const;
    std::optional<QStringList> readLines(const WalkedPath& walked, QString* error = nullptr,
                                         ReadFailure* failure = nullptr) const;
    // Replaces it atomically with lines: a work file by its name, a shared
    // file where its links lead. A shared file is synced to the disk, a work
    // file (which no later run reads) is not. The outcome as writeTextLines gives it.
    SaveOutcome writeLines(const QStringList& lines) const;
    SaveOutcome writeLines(const WalkedPath& walked, const QStringList& lines) const;
    // Removes a work file's name, whatever stands there but a folder; a link's
    // target is never touched. True when nothing of it is left.
    bool removeName(QString* error = nullptr) const;
    // Why a change to the operations file must not be saved: a file of more
    // than one name (a hard link) would be split by an atomic save, each name
    // keeping only its own changes. Empty when it may be changed.
    QString changeRefusal() const;
    QString changeRefusal(const WalkedPath& walked) const;
    // Removes what a killed run's save left beside it: new files of the
    // writers' own naming that belong to this user, once for each file in
    // sweeps. A new file a live run holds the system's lock on (a save in
    // progress, however long stalled or stopped) is never removed. Of a file
    // that locks, only the holder of the lock may call it; of a file that
    // takes no lock, only those untouched for a minute by the file system's
    // own clock are removed besides.
    void removeLeftovers() const;
    void removeLeftovers(const WalkedPath& walked, LeftoverSweeps& sweeps = LeftoverSweeps::thisRun()) const;
    // What the system knows the file a save lands on as.
    FileIdentity identity() const;

    // One change of a file that locks, written once for every kind: its path
    // walked once; its lock taken in the folder the walk reached, then any
    // other program's; the name looked at again there, since another run may
    // have put its new file in place, or made the file, while this one
    // waited; a killed save's leftovers removed; the file as it stands then
    // read and edited; the change written only where the name still holds
    // what was read (nothing, or the same file), since whatever else stands
    // there was put by someone who takes no lock; the file's own lock
    // checked; every lock let go, the file's own last.
    ChangeResult lockedChange(const ChangeSteps& steps) const;

private:
    ProgramFileKind kind_;
    QString path_;
};

// A file of the user's saved with Save As (an inputs file, a drawing):
// writeTextLines' save, after what a killed Save As to the same name left
// beside the file it lands on is removed, as a file that takes no lock has
// its leftovers removed (ProgramFile::removeLeftovers): only the user's own,
// held by no live run, and a minute old by the file system's clock. Another
// run's Save As in progress, however long stalled, keeps its new file.
SaveOutcome writeUsersFileLines(const QString& path, const QStringList& lines);

// Test seams: while one lives, action runs in a sweep of leftovers once a
// leftover's name was looked at and before it is opened, and once it is
// locked and before its name is looked at again to remove it: where another
// program could put something else at the name.
using InjectedBeforeLeftoverOpen = InjectedStep<struct BeforeLeftoverOpen>;
using InjectedBeforeLeftoverRemoval = InjectedStep<struct BeforeLeftoverRemoval>;

// Which of the program's files path names in directory (the current directory
// when empty): the same file, whatever path, link, bind mount or hard link
// reaches it; for a name not made yet, the same name in the same folder.
// Relative paths are taken in the current directory.
ProgramFileKind programFileKind(const QString& path, const QString& directory = QString());

// The refusal of such a file as the target of Save As, naming it as given:
// "The file "…" is a work file of Mensurex; choose another name." (or "the
// operations file", "a settings file"). Empty for a file of the user's.
QString programFileRefusal(const QString& path, const QString& directory = QString());

}  // namespace mx
