// Replacing a file atomically: the new file beside it, written, synced and
// renamed into place; and the outcome of a save, worded.
#include "base/atomicreplace.h"

#include "base/cp1252text.h"
#include "base/descriptorpath.h"
#include "base/keptrights.h"
#include "base/systemtext.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

namespace mx {

namespace {

int injected(InjectedFault step) { return injectedError(step); }

// Writes the whole of data to the temporary file past Qt's buffer, so that
// the system's own error is seen and kept: a full disk or a size limit may
// show at any write. The system's error where it failed; 0 where it did not.
int writeAll(int fd, const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += n;
    }
    return injected(InjectedFault::Write);
}

// A new file renamed into place is only on the disk once its folder is: a
// power cut before that can bring back the old file, or none, after the save
// was reported done.
// The system's error where the sync failed; 0 where it did not.
int syncFolder(const WalkedPath& file) {
    const int fd = ::openat(file.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder this user may write but not read cannot be opened to sync it;
    // the new file is in place, as well as the system keeps it.
    if (fd < 0) return 0;
    const OwnedFd closer(fd);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) return errno;
    return injected(InjectedFault::FolderSync);
}

}  // namespace

QString folderNotWritable(const QString& folder, const QString& reason) {
    return QStringLiteral("The folder \"%1\" is not writable (%2).").arg(QDir::toNativeSeparators(folder), reason);
}

namespace {

// replaceFailure's sentence; *namesFile tells whether it begins with the
// file's name.
QString replaceFailure(const WalkedPath& file, int code, bool* namesFile) {
    *namesFile = false;
    if (code != EPERM && code != EACCES && code != EROFS) return systemError(code);
    // A folder this user may not write into refuses every name in it, the
    // user's own too: that is the cause, whoever owns what stands there.
    if (::faccessat(file.folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return folderNotWritable(QFile::decodeName(file.folderPath), systemError(code));
    // In a folder with the sticky bit, only the owner of a name (or of the
    // folder) may replace it.
    struct stat folderInfo {}, there {};
    if (code != EROFS && ::fstat(file.folder.get(), &folderInfo) == 0 && (folderInfo.st_mode & S_ISVTX) &&
        ::fstatat(file.folder.get(), file.name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        there.st_uid != ::geteuid()) {
        *namesFile = true;
        return QStringLiteral("%1 belongs to %2; in this folder only its owner may replace it.")
            .arg(QFile::decodeName(file.name), userName(there.st_uid));
    }
    return systemError(code);
}

// A save that could put nothing in the file's place, refused as
// replaceFailure words it.
SaveOutcome notReplaced(const WalkedPath& file, int code) {
    bool namesFile = false;
    SaveOutcome outcome = SaveOutcome::notSaved(replaceFailure(file, code, &namesFile), code);
    outcome.refusalNamesFile = namesFile;
    return outcome;
}

}  // namespace

QString replaceFailure(const WalkedPath& file, int code) {
    bool namesFile = false;
    return replaceFailure(file, code, &namesFile);
}

QString replaceFailure(const QString& path, int code) {
    const std::optional<WalkedPath> file = walkPath(path, LastLink::Kept);
    return file ? replaceFailure(*file, code) : systemError(code);
}

namespace {

// Puts data in the walked name's place atomically: a new file beside it (so
// the rename stays on one file system), every write and the close checked,
// then renamed over the name, which replaces the name whatever stands there
// and follows no link. The new file gets the owner, group and access list (keepOwnership)
// and the permissions of a regular file it replaces, without the
// set-user-ID, set-group-ID and sticky bits (a file this run writes is no
// program to run with its owner's rights), or those the system gives any
// new file in the folder (newFileMode: the new file, made private, has the
// folder's default list already, and the mode opens it as far as the list
// lets a new file be opened); only once it is written. A file system that
// holds no mode leaves it as private as it was made. Synced to the disk,
// the new file and its folder, when asked. A group or list that could not
// be kept is told in the outcome: the save is made all the same.
SaveOutcome replaceFile(const WalkedPath& file, const QByteArray& data, Durability durability) {
    const int folder = file.folder.get();
    QByteArray temporary;
    // Private (0600), so that nobody else can open it while it is written;
    // its lock marks a save in progress, which a leftover sweep of another
    // run (ProgramFile::removeLeftovers) passes over however long it stalls.
    const int fd = makeNewFileBeside(folder, file.name, S_IRUSR | S_IWUSR, &temporary);
    if (fd < 0) {
        const int code = errno;
        return notReplaced(file, code);
    }
    // The mark of the save in progress, held on a second descriptor until
    // the new file is in place: the close checked below would let it go.
    const OwnedFd marked(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    struct stat old {};
    const bool replacing =
        ::fstatat(folder, file.name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
    mode_t mode = replacing ? old.st_mode & 0777 : newFileMode(folder, file.name);
    SaveOutcome outcome;
    int code = writeAll(fd, data);
    // The owner first: a change of owner may clear mode bits.
    if (code == 0 && replacing) {
        const RightsLost lost = keepOwnership(fd, file, old, &mode);
        outcome.groupLost = lost.group;
        outcome.listLost = lost.list;
        code = lost.widened;
    }
    if (code == 0 && injected(InjectedFault::ModeChange) == 0) (void)::fchmod(fd, mode);
    if (code == 0 && durability == Durability::Synced) {
        const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
        code = synced ? injected(InjectedFault::FileSync) : errno;
    }
    if (::close(fd) != 0 && code == 0) code = errno;
    SaveOutcome refused = SaveOutcome::notSaved(code != 0 ? systemError(code) : QString(), code);
    if (code == 0) InjectedBeforeRename::reached();
    if (code == 0 && ::renameat(folder, temporary.constData(), folder, file.name.constData()) != 0) {
        code = errno;
        refused = notReplaced(file, code);
    }
    if (code != 0) {
        ::unlinkat(folder, temporary.constData(), 0);
        return refused;
    }
    // The new file is in place already: only whether it lasts is in doubt.
    outcome.code = durability == Durability::Synced ? syncFolder(file) : 0;
    outcome.kind = outcome.code == 0 ? SaveOutcome::Kind::Saved : SaveOutcome::Kind::SavedNotConfirmed;
    return outcome;
}

// What a writer says before it makes anything where every folder refuses
// new files (the test seam); nullopt where it may go on.
std::optional<SaveOutcome> refusedByInjectedFolder() {
    if (const int code = injected(InjectedFault::ReadOnlyFolder)) return SaveOutcome::notSaved(systemError(code), code);
    return std::nullopt;
}

SaveOutcome writeWalking(const QString& path, LastLink last, const QByteArray& bytes, Durability durability) {
    if (auto refused = refusedByInjectedFolder()) return *refused;
    WalkRefusal refused;
    const std::optional<WalkedPath> file = walkPath(path, last, &refused);
    if (!file) return SaveOutcome::notSaved(refused.reason, refused.code);
    return replaceFile(*file, bytes, durability);
}

}  // namespace

QString saveMessage(const SaveOutcome& outcome) {
    if (!outcome.stored()) return outcome.refusal;
    QString rights = outcome.groupLost;
    if (!rights.isEmpty() && !outcome.listLost.isEmpty()) rights += u' ';
    rights += outcome.listLost;
    if (outcome.confirmed())
        return rights.isEmpty() ? QString() : QStringLiteral("The change was stored, but ") + rights;
    const QString unconfirmed =
        QStringLiteral("The change was stored, but the disk did not confirm it (%1); it may not survive a power cut.")
            .arg(systemError(outcome.code));
    return rights.isEmpty() ? unconfirmed : unconfirmed + u' ' + rights;
}

SaveOutcome writeWalkedTextLines(const WalkedPath& file, const QStringList& lines, Durability durability) {
    return writeWalkedFileBytes(file, textFileBytes(lines), durability);
}

SaveOutcome writeWalkedFileBytes(const WalkedPath& file, const QByteArray& bytes, Durability durability) {
    if (auto refused = refusedByInjectedFolder()) return *refused;
    return replaceFile(file, bytes, durability);
}

SaveOutcome writeTextLines(const QString& path, const QStringList& lines) {
    // Written where a link leads, the link staying a link; a link the rule
    // for shared folders does not follow is refused.
    return writeWalking(path, LastLink::Followed, textFileBytes(lines), Durability::Synced);
}

SaveOutcome writeWorkTextLines(const QString& path, const QStringList& lines) {
    return writeWalking(path, LastLink::Kept, textFileBytes(lines), Durability::NotSynced);
}

bool touchFile(WalkedPath& file, QString* error) {
    if (file.exists()) return true;
    if (injected(InjectedFault::ReadOnlyFolder) != 0) {
        if (error) *error = systemError(injected(InjectedFault::ReadOnlyFolder));
        return false;
    }
    // Empty: nothing in it for anyone to read, so made as any new file is.
    const int fd = ::openat(file.folder.get(), file.name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != EEXIST) {  // EEXIST: made meanwhile
        if (error) *error = systemError(errno);
        return false;
    }
    // What stands at the name now, looked at as the walk looks at a name.
    OwnedFd there(::openat(file.folder.get(), file.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (there.valid() && ::fstat(there.get(), &info) == 0) {
        file.file = std::move(there);
        file.info = info;
    }
    return true;
}

bool touchFile(const QString& path, QString* error) {
    WalkRefusal refused;
    std::optional<WalkedPath> file = walkPath(path, LastLink::Kept, &refused);
    if (!file) {
        if (error) *error = refused.reason;
        return false;
    }
    return touchFile(*file, error);
}

bool folderTakesNewFiles(const WalkedPath& file, QString* error) {
    int code = injected(InjectedFault::ReadOnlyFolder);
    // A new file needs the right to write into the folder and to pass through it.
    if (code == 0 && ::faccessat(file.folder.get(), ".", W_OK | X_OK, AT_EACCESS) == 0) return true;
    if (code == 0) code = errno;
    if (error) *error = systemError(code);
    return false;
}

bool folderTakesNewFiles(const QString& path, QString* error) {
    if (injected(InjectedFault::ReadOnlyFolder) == 0) {
        WalkRefusal refused;
        const std::optional<WalkedPath> file = walkPath(path, LastLink::Kept, &refused);
        if (!file) {
            if (error) *error = systemError(refused.code);
            return false;
        }
        return folderTakesNewFiles(*file, error);
    }
    if (error) *error = systemError(injected(InjectedFault::ReadOnlyFolder));
    return false;
}

}  // namespace mx
