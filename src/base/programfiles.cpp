// The program's own files: each by its kind, the rules for links, its lock,
// its writer, and whether a path names it.
#include "base/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <limits>
#include <mutex>
#include <vector>

#include "base/probefile.h"
#include "base/systemtext.h"

namespace mx {

namespace {

struct NamedFile {
    const char* name;
    ProgramFileKind kind;
};

// bbbb.tmp and convert.dat were the names of the report's copy and the unit
// switch's result; this program writes neither (its rewrites go through a
// temporary file with a random suffix beside geometry.dat), but the geometry
// window has always refused them.
constexpr NamedFile kProgramFiles[] = {
    {"geometry.dat", ProgramFileKind::Work}, {"aaaa.tmp", ProgramFileKind::Work},
    {"bbbb.tmp", ProgramFileKind::Work},     {"convert.dat", ProgramFileKind::Work},
    {"Mill.dat", ProgramFileKind::Operations}, {"trigr.ini", ProgramFileKind::Settings},
    {"trigo.ini", ProgramFileKind::Settings},  {"boltcirc.ini", ProgramFileKind::Settings},
};

// The work files share one lock in their folder.
constexpr char kWorkFilesLock[] = ".geometry.lock";

// How long a new file of a save beside a file that takes no lock must have
// been left untouched to be taken for a killed save's.
constexpr time_t kUnlockedLeftoverAgeSeconds = 60;

// Why the walk's name no longer holds what a change read there (nothing,
// or the same file), said of the path; empty when it does.
QString notWhatWasRead(const WalkedPath& file) {
    struct stat now {};
    const bool there = ::fstatat(file.folder.get(), file.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    const QString path = file.filePath();
    if (!file.exists()) {
        if (!there) return {};
        return QStringLiteral("\"%1\" was made by another program while Mensurex changed it; Mensurex leaves it "
                              "as it is.")
            .arg(path);
    }
    if (!there)
        return QStringLiteral("\"%1\" was removed while Mensurex changed it; Mensurex does not make it again.")
            .arg(path);
    if (now.st_dev == file.info.st_dev && now.st_ino == file.info.st_ino) return {};
    return QStringLiteral("\"%1\" was replaced while Mensurex changed it; Mensurex leaves what is there now as it "
                          "is.")
        .arg(path);
}

// The time the folder's file system stamps a file with now: a file server's
// clock, not this run's, stamped the files beside it.
// Where no file can be made without a name, the one made is named as a new
// file of name's.
std::optional<timespec> fileSystemNow(int folder, const QByteArray& name) {
    const std::optional<struct stat> made = probeNewFile(folder, name, S_IRUSR | S_IWUSR);
    if (!made) return std::nullopt;
    return made->st_mtim;
}

// Whether a file stamped at stamped was untouched for the leftovers' minute
// by now, the two compared as they stand (a count of nanoseconds since the
// epoch would overflow for a stamp some 292 years away): a stamp ahead of
// now is never old.
bool oldEnough(const timespec& stamped, const timespec& now) {
    if (now.tv_sec < std::numeric_limits<time_t>::min() + kUnlockedLeftoverAgeSeconds) return false;
    const time_t latest = now.tv_sec - kUnlockedLeftoverAgeSeconds;
    return stamped.tv_sec < latest || (stamped.tv_sec == latest && stamped.tv_nsec <= now.tv_nsec);
}

// Removes the new file of a save at name in folder where it is left over:
// a regular file of this user's that no live run holds, untouched for a
// minute by the file system's clock where now is given. A writer holds the
// system's lock on its new file until the file is in place, and the system
// lets the lock go only with the file's last descriptor: a run stalled or
// stopped in its save holds it, a killed run's leftover is free. The file is
// locked here too, opened without following a link or waiting (a pipe put
// at the name meanwhile), and removed while this run holds that lock and
// the name still holds that file. Where the lock cannot be had, for whatever
// reason, the file stays.
void removeIfLeftOver(int folder, const char* name, const std::optional<timespec>& now) {
    const uid_t me = ::geteuid();
    struct stat looked {};
    if (::fstatat(folder, name, &looked, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(looked.st_mode) ||
        looked.st_uid != me)
        return;
    InjectedBeforeLeftoverOpen::reached();
    const OwnedFd fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != me ||
        opened.st_dev != looked.st_dev || opened.st_ino != looked.st_ino)
        return;
    if (now && !oldEnough(opened.st_mtim, *now)) return;
    // Shared: the writer's lock is exclusive, and a descriptor open only for
    // reading may take a shared one on every file system (a file server
    // gives only the kind a descriptor is open for).
    if (::flock(fd.get(), LOCK_SH | LOCK_NB) != 0) return;
    InjectedBeforeLeftoverRemoval::reached();
    struct stat there {};
    if (::fstatat(folder, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && there.st_dev == opened.st_dev &&
        there.st_ino == opened.st_ino)
        ::unlinkat(folder, name, 0);
}

}  // namespace


FileIdentity fileIdentity(const WalkedPath& file) {
    if (file.exists()) return {file.info.st_dev, file.info.st_ino, {}, {}, true};
    struct stat folder {};
    if (::fstat(file.folder.get(), &folder) != 0) return {};
    return {folder.st_dev, folder.st_ino, QFile::decodeName(file.name), {}, true};
}

FileIdentity fileIdentity(const QString& path) {
    WalkRefusal refused;
    if (const std::optional<WalkedPath> walked = walkPath(path, LastLink::Kept, &refused)) return fileIdentity(*walked);
    // No folder either: known by the path alone, as given.
    if (refused.code == ENOENT) {
        FileIdentity identity;
        identity.missingPath = QFileInfo(path).absoluteFilePath();
        identity.known = true;
        return identity;
    }
    return {};
}

bool LeftoverSweeps::firstFor(const WalkedPath& file) {
    struct stat folder {};
    if (::fstat(file.folder.get(), &folder) != 0) return false;
    // By its path and the folder's device and inode: a folder removed and
    // another made later in the run may have either of the two again.
    const QByteArray key = QByteArray::number(quint64(folder.st_dev)) + ':' + QByteArray::number(quint64(folder.st_ino)) +
                           ':' + file.path();
    const std::lock_guard<std::mutex> held(guard_);
    if (swept_.contains(key)) return false;
    swept_.push_back(key);
    return true;
}

LeftoverSweeps& LeftoverSweeps::thisRun() {
    static LeftoverSweeps sweeps;
    return sweeps;
}

ProgramFile::ProgramFile(ProgramFileKind kind, QString path) : kind_(kind), path_(std::move(path)) {}

ProgramFile ProgramFile::named(const QString& name, const QString& folder) {
    const QString path = folder.isEmpty() ? name : QDir(folder).filePath(name);
    for (const NamedFile& file : kProgramFiles)
        if (name == QLatin1String(file.name)) return {file.kind, path};
    return {ProgramFileKind::None, path};
}

std::optional<WalkedPath> ProgramFile::walk(WalkRefusal* refusal) const {
    return walkPath(path_, followsLinks() ? LastLink::Followed : LastLink::Kept, refusal);
}

QByteArray lockFileName(const QByteArray& fileName) { return "." + fileName + ".lock"; }

QString processFileRefusal(const WalkedPath& file) {
    // The folder tells for any name in it; the file itself for one mounted
    // at its name.
    const auto onProcessFiles = [](const OwnedFd& fd) {
        struct statfs system {};
        return fd.valid() && ::fstatfs(fd.get(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
    };
    if (!onProcessFiles(file.folder) && !onProcessFiles(file.file)) return {};
    return QStringLiteral("It is a file of the system's process file system (/proc), never a settings file: "
                          "Mensurex neither reads nor writes it.");
}

QByteArray ProgramFile::lockName(const WalkedPath& walked) const {
    if (!locks()) return {};
    return kind_ == ProgramFileKind::Work ? QByteArray(kWorkFilesLock) : lockFileName(walked.name);
}

QString ProgramFile::lockPath(const WalkedPath& walked) const {
    if (!locks()) return {};
    const QByteArray name = lockName(walked);
    return QFile::decodeName(pathInFolder(walked.folderPath, name));
}

QString ProgramFile::lockPath() const {
    if (!locks()) return {};
    // The work files' lock lies in their folder as the path names it.
    if (kind_ == ProgramFileKind::Work) {
        const qsizetype slash = path_.lastIndexOf(QLatin1Char('/'));
        const QString name = QString::fromLatin1(kWorkFilesLock);
        return slash < 0 ? name : path_.left(slash + 1) + name;
    }
    // Beside the file a save lands on: every run that reaches the file, by
    // whatever path, meets the same lock. A path the walk refuses is locked
    // beside itself, though nothing is written through it.
    if (const std::optional<WalkedPath> walked = walk()) return lockPath(*walked);
    const qsizetype slash = path_.lastIndexOf(QLatin1Char('/'));
    const QString name = QFile::decodeName(lockFileName(QFile::encodeName(path_.mid(slash + 1))));
    return slash < 0 ? name : path_.left(slash + 1) + name;
}

std::optional<QStringList> ProgramFile::readLines(const WalkedPath& walked, QString* error,
                                                  ReadFailure* failure) const {
    if (kind_ == ProgramFileKind::Settings) {
        if (const QString why = processFileRefusal(walked); !why.isEmpty()) {
            if (error) *error = why;
            if (failure) *failure = ReadFailure::NotRegularFile;
            return std::nullopt;
        }
    }
    return readWalkedTextLines(walked, error, failure);
}

std::optional<QStringList> ProgramFile::readLines(QString* error, ReadFailure* failure) const {
    return followsLinks() ? readTextLines(path_, error, failure) : readWorkTextLines(path_, error, failure);
}

SaveOutcome ProgramFile::writeLines(const WalkedPath& walked, const QStringList& lines) const {
    return writeWalkedTextLines(walked, lines, followsLinks() ? Durability::Synced : Durability::NotSynced);
}

SaveOutcome ProgramFile::writeLines(const QStringList& lines) const {
    return followsLinks() ? writeTextLines(path_, lines) : writeWorkTextLines(path_, lines);
}

bool ProgramFile::removeName(QString* error) const {
    WalkRefusal refused;
    const std::optional<WalkedPath> walked = walkPath(path_, LastLink::Kept, &refused);
    if (!walked) {
        if (refused.code == ENOENT) return true;
        if (error) *error = refused.reason;
        return false;
    }
    if (::unlinkat(walked->folder.get(), walked->name.constData(), 0) == 0 || errno == ENOENT) return true;
    if (error) *error = systemError(errno);
    return false;
}

QString ProgramFile::changeRefusal(const WalkedPath& walked) const {
    if (kind_ != ProgramFileKind::Operations) return {};
    struct stat info {};
    if (::fstatat(walked.folder.get(), walked.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode) || info.st_nlink < 2)
        return {};
    return QStringLiteral("\"%1\" has %2 names (hard links). A save puts a new file in place of one name, so the "
                          "other names would keep the old operations: nothing was changed. To share one file "
                          "between folders, make the other names symbolic links to it.")
        .arg(QDir::toNativeSeparators(path_))
        .arg(info.st_nlink);
}

QString ProgramFile::changeRefusal() const {
    const std::optional<WalkedPath> walked = walk();
    return walked ? changeRefusal(*walked) : QString();
}

namespace {

// Removes what killed saves left beside the walk's name (removeIfLeftOver):
// any age beside a file whose lock this run holds, else only those a minute
// old by the file system's own clock.
void removeLeftoversBeside(const WalkedPath& walked, bool locked) {
    const int folder = ::openat(walked.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    DIR* dir = ::fdopendir(folder);
    if (!dir) {
        ::close(folder);
        return;
    }
    // A file no lock guards may have another run's save in progress beside
    // it: one its run holds is passed over (removeIfLeftOver), and, as a
    // second test, so is one touched within the minute, since a save writes
    // its new file within milliseconds. The age is judged by the file
    // system's own clock, read once a leftover's name is met; where no file
    // can be made there, none could be removed either.
    std::optional<timespec> now;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isLeftoverName(QByteArray(entry->d_name), walked.name)) continue;
        if (!locked && !now && !(now = fileSystemNow(folder, walked.name))) break;
        removeIfLeftOver(folder, entry->d_name, now);
    }
    ::closedir(dir);
}

}  // namespace

void ProgramFile::removeLeftovers(const WalkedPath& walked, LeftoverSweeps& sweeps) const {
    if (sweeps.firstFor(walked)) removeLeftoversBeside(walked, locks());
}

void ProgramFile::removeLeftovers() const {
    if (const std::optional<WalkedPath> walked = walk()) removeLeftovers(*walked);
}

FileIdentity ProgramFile::identity() const {
    if (const std::optional<WalkedPath> walked = walk()) return fileIdentity(*walked);
    return fileIdentity(path_);
}

ChangeResult ProgramFile::lockedChange(const ChangeSteps& steps) const {
    ChangeResult result;
    const auto stop = [&result](ChangeStep step, const QString& reason) {
        result.step = step;
        result.reason = reason;
        return result;
    };
    // Declared in this order, let go in the other: the other programs'
    // locks, then the file's own, then the walk's folder (which Qt's lock
    // may be reached through).
    std::optional<WalkedPath> file = walkPath(path_, followsLinks() ? LastLink::Followed : LastLink::Kept,
                                              &result.walkRefusal, steps.missingFolders);
    if (!file) return stop(ChangeStep::Walk, result.walkRefusal.reason);
    if (steps.beforeLock) steps.beforeLock();
    std::optional<FileLock> lock;
    if (locks()) {
        lock.emplace(*file, lockName(*file), steps.lockOwners);
        if (const LockOutcome taken = lock->lock(steps.lockWaitMs); !taken)
            return stop(ChangeStep::Lock, lockRefusal(*lock, taken, steps.lockWaitMs));
    }
    FurtherLock further;
    if (steps.furtherLock) {
        QString why;
        further = steps.furtherLock(*file, &why);
        if (!further) return stop(ChangeStep::FurtherLock, why);
    }
    int code = 0;
    std::optional<WalkedPath> again = nameInWalkedFolder(*file, file->name, &code);
    if (!again) return stop(ChangeStep::Look, systemError(code));
    // Only what stands at the name is taken from the new look: the folder
    // stays the walk's own, which the locks are reached through.
    file->file = std::move(again->file);
    file->info = again->info;
    if (lock) removeLeftovers(*file);
    if (!steps.edit(*file)) return stop(ChangeStep::Edit, {});
    if (const QString changed = notWhatWasRead(*file); !changed.isEmpty()) return stop(ChangeStep::Replaced, changed);
    result.saved = steps.write(*file);
    if (!result.saved.stored()) return stop(ChangeStep::Write, saveMessage(result.saved));
    if (steps.written) steps.written(*file, !lock || lock->stillInPlace());
    // In place, with the disk's confirmation or a right in doubt: said as a
    // write that stopped, the file stored all the same.
    return result.saved.complete() ? result : stop(ChangeStep::Write, saveMessage(result.saved));
}

SaveOutcome writeUsersFileLines(const QString& path, const QStringList& lines) {
    // Walked as writeTextLines walks it: the leftovers swept are beside the
    // file the save lands on.
    const std::optional<WalkedPath> file = walkPath(path, LastLink::Followed);
    // A path not walked is refused as writeTextLines refuses it.
    if (!file) return writeTextLines(path, lines);
    removeLeftoversBeside(*file, false);
    return writeWalkedTextLines(*file, lines, Durability::Synced);
}

ProgramFileKind programFileKind(const QString& path, const QString& directory) {
    if (path.isEmpty()) return ProgramFileKind::None;
    const QString folder = directory.isEmpty() ? QDir::currentPath() : directory;
    // What a save through the path would land on, links followed as a save
    // follows them, a link to nothing yet too.
    const QString absolute = QFileInfo(path).isAbsolute() ? path : QDir::current().filePath(path);
    const std::optional<WalkedPath> walked = walkPath(absolute, LastLink::Followed);
    const FileIdentity chosen = walked ? fileIdentity(*walked) : fileIdentity(absolute);
    if (!chosen.known) return ProgramFileKind::None;
    for (const NamedFile& named : kProgramFiles) {
        const ProgramFile file = ProgramFile::named(QString::fromLatin1(named.name), folder);
        if (file.identity() == chosen) return file.kind();
        if (const QString lock = file.lockPath(); !lock.isEmpty() && fileIdentity(lock) == chosen)
            return ProgramFileKind::Work;
    }
    return ProgramFileKind::None;
}

QString programFileRefusal(const QString& path, const QString& directory) {
    QString what;
    switch (programFileKind(path, directory)) {
    case ProgramFileKind::None: return {};
    case ProgramFileKind::Work: what = QStringLiteral("a work file"); break;
    case ProgramFileKind::Operations: what = QStringLiteral("the operations file"); break;
    case ProgramFileKind::Settings:
    case ProgramFileKind::QtSettings: what = QStringLiteral("a settings file"); break;
    }
    return QStringLiteral("The file \"%1\" is %2 of Mensurex; choose another name.").arg(path, what);
}

}  // namespace mx
