// Qt's lock on a settings file, taken by name in the folder a walk reached.
#include "base/qtlock.h"

#include <QFile>
#include <QList>
#include <QSysInfo>

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>
#include <optional>
#include <thread>

#include "base/systemtext.h"

namespace mx {

namespace {

// No more of a lock file than this is read: its five short lines fit.
constexpr int kMaxLockText = 1024;
// A lock file left unchanged this long (or stamped as far ahead) is taken
// as left behind by a holder that cannot be asked, as Qt programs take it,
// but only where no process holds the system's lock on it.
constexpr qint64 kStaleLockSeconds = 30;
// How many removal locks ("<lock>.rmlock", "<lock>.rmlock.rmlock", ...) a
// chain of lock files whose holders are gone may hold and still be taken
// over, each removed under the next one's lock as Qt's programs remove
// them. Beside either settings file's lock this is as deep as Qt's own can
// go: the removal lock of one more would need a name past the 255 bytes a
// name may have. A deeper chain, which only someone who planted it leaves,
// is held, whatever file system lets its names grow.
constexpr int kMaxRemovalLocks = 32;

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The name Qt programs check a lock's holder by: that of the program file
// the process runs.
QByteArray programName() {
    char target[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", target, sizeof target - 1);
    QByteArray path = length > 0 ? QByteArray(target, length) : QByteArray(program_invocation_name);
    const QByteArray deleted = " (deleted)";
    if (path.endsWith(deleted)) path.chop(deleted.size());
    return path.mid(path.lastIndexOf('/') + 1);
}

// What a lock file holds: "<pid>\n<program>\n<host>\n<machine>\n<boot>\n".
QByteArray lockText() {
    return QByteArray::number(qint64(::getpid())) + '\n' + programName() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// The name of the program file process pid runs, as the system shows it
// (the last part of /proc/<pid>/exe), as Qt's programs take it: with the
// " (deleted)" the system adds once that file was removed or another put in
// its place dropped, since the process still runs the program it started
// (an update installed under a running holder does that); empty for a
// process that runs none (one that ended and was not yet waited for, or
// the kernel's own). nullopt where it cannot be told: no process file
// system, or a process this user may not look into (another user's, or
// one the system hides).
std::optional<QByteArray> runningProgram(pid_t pid) {
    struct statfs system {};
    if (::statfs("/proc", &system) != 0 || system.f_type != PROC_SUPER_MAGIC) return std::nullopt;
    const QByteArray process = "/proc/" + QByteArray::number(qint64(pid));
    char target[PATH_MAX];
    const ssize_t length = ::readlink((process + "/exe").constData(), target, sizeof target);
    if (length < 0) {
        struct stat shown {};
        if (errno == ENOENT && ::stat(process.constData(), &shown) == 0) return QByteArray();
        return std::nullopt;
    }
    QByteArray path(target, length);
    const QByteArray deleted = " (deleted)";
    if (path.endsWith(deleted)) path.chop(deleted.size());
    return path.mid(path.lastIndexOf('/') + 1);
}

// The name a lock file's program line is judged by, as Qt's programs judge
// it: the last part of the line, so that a lock naming the program with its
// folder is that program's too. Text, as Qt's programs compare it: a name
// that is not UTF-8 is written in a Qt program's lock file with each byte
// that is not as U+FFFD, never as the bytes the system shows. Qt's programs
// also follow the line where it names a symbolic link; no Qt program writes
// one (each names the file it runs, never a link), and the line is text
// anyone who may write the folder could have put there: looking a path of
// theirs up could keep the run waiting on it for good, so the line is never
// taken for a path.
QString lockedProgram(const QByteArray& line) {
    const QString program = QString::fromUtf8(line);
    return program.mid(program.lastIndexOf(u'/') + 1);
}

// Whether the program named in a lock file's text is gone: the file was
// made on this machine (its machine id, else its host name), and either in
// an earlier boot, or by a process no longer running, or by one whose
// number another program has since: a live process whose program file is
// not named as the lock's program, as Qt's programs judge it. A process
// that may not be signalled, or whose program cannot be told, is running
// all the same (Qt's programs would take another user's for gone).
bool holderGone(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    bool number = false;
    const qlonglong pid = lines.value(0).toLongLong(&number);
    if (!number || pid <= 0 || pid != qlonglong(pid_t(pid))) return false;
    const QByteArray host = lines.value(2), machine = lines.value(3), boot = lines.value(4);
    if (machine.isEmpty() ? host != QSysInfo::machineHostName().toUtf8() : machine != QSysInfo::machineUniqueId())
        return false;
    if (!boot.isEmpty() && boot != QSysInfo::bootUniqueId()) return true;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return true;
    const std::optional<QByteArray> running = runningProgram(pid_t(pid));
    return running && QFile::decodeName(*running) != lockedProgram(lines.value(1));
}

// Whether a lock file was last changed so long ago, or stamped so far ahead,
// that it is taken as left behind.
bool tooOld(const struct stat& info) {
    const qint64 age = qint64(std::time(nullptr)) - qint64(info.st_mtim.tv_sec);
    return age > kStaleLockSeconds || age < -kStaleLockSeconds;
}

// Makes the lock file name in folder, new, and holds it: the system's lock
// taken on it and its text written and synced. None, with the system's
// error in *code, where it cannot be made (EEXIST: something stands there).
OwnedFd makeLockFile(int folder, const QByteArray& name, int* code) {
    // O_EXCL alone keeps a link at the name from being followed (it counts
    // as there, wherever it leads); O_NOFOLLOW only says so again.
    OwnedFd made(::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!made.valid()) {
        *code = errno;
        return {};
    }
    // Where the file system has no such lock, the file alone keeps others out.
    ::flock(made.get(), LOCK_EX | LOCK_NB);
    const QByteArray text = lockText();
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t n = ::write(made.get(), text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *code = n < 0 ? errno : ENOSPC;
            ::unlinkat(folder, name.constData(), 0);
            return {};
        }
        done += n;
    }
    ::fdatasync(made.get());
    return made;
}

// Lets go of a lock file this run made (file, at name in folder): removed
// while the system's lock on it is still held, and only where the name
// still holds it, since a file put there since is another's.
void letGo(int folder, const QByteArray& name, const OwnedFd& file) {
    struct stat held {}, there {};
    if (::fstat(file.get(), &held) == 0 && ::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(held, there))
        ::unlinkat(folder, name.constData(), 0);
}

// What stands at a lock's name that could not be made.
enum class Standing {
    Changed,     // nothing now, or not what was looked at: try again at once
    NotRegular,  // something other than a regular file
    Held,        // a holder's lock, or one that cannot be judged
    LeftBehind,  // a lock file whose holder is gone (opened in *judged)
};

// Looks at what stands at name in folder: opened only when the look says it
// is a regular file, and then so that nothing waits even if a pipe or a
// device was put there since; its text read within kMaxLockText.
Standing lookAt(int folder, const QByteArray& name, OwnedFd* judged) {
    struct stat looked {}, opened {};
    if (::fstatat(folder, name.constData(), &looked, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Standing::Changed : Standing::Held;
    if (!S_ISREG(looked.st_mode)) return Standing::NotRegular;
    // The look does not make O_NONBLOCK needless: a pipe put at the name
    // since would hold this open for good without it; the look at what was
    // opened then refuses it.
    InjectedBeforeQtLockOpen::reached();
    OwnedFd file(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) return errno == ENOENT || errno == ELOOP ? Standing::Changed : Standing::Held;
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(looked, opened))
        return Standing::Changed;
    char text[kMaxLockText];
    const ssize_t length = ::pread(file.get(), text, sizeof text, 0);
    if (!holderGone(QByteArray(text, std::max<ssize_t>(length, 0))) && !tooOld(opened)) return Standing::Held;
    *judged = std::move(file);
    return Standing::LeftBehind;
}

// One try at a lock, not waiting: made; held by another; or refused (the
// refusal's name and code filled in).
struct Attempt {
    enum class Outcome { Made, Held, Refused };
    Outcome outcome = Outcome::Held;
    OwnedFd file;
    QByteArray notRegular;
    int code = 0;
};

Attempt attempt(int folder, const QByteArray& name, int depth);

// Removes a lock file whose holder is gone (judged, opened at name) as Qt
// programs remove one: under Qt's lock on its removal, so that two never
// remove the same, and the system's lock on it, which a live holder keeps;
// and only while it is still the file judged. Refused or held where the
// removal's lock is, which then is not looked at again in this try (each
// removal lock of a chain would be, twice for each above it); otherwise the
// outcome is the next try's to find.
std::optional<Attempt> removeLeftBehind(int folder, const QByteArray& name, const OwnedFd& judged, int depth) {
    Attempt removal = attempt(folder, name + ".rmlock", depth + 1);
    if (removal.outcome != Attempt::Outcome::Made) return removal;
    struct stat judgedInfo {}, there {};
    if (::flock(judged.get(), LOCK_EX | LOCK_NB) == 0) {
        InjectedBeforeQtLockRemoval::reached();
        if (::fstat(judged.get(), &judgedInfo) == 0 &&
            ::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(judgedInfo, there))
            ::unlinkat(folder, name.constData(), 0);
    }
    letGo(folder, name + ".rmlock", removal.file);
    return std::nullopt;
}

Attempt attempt(int folder, const QByteArray& name, int depth) {
    Attempt result;
    // A lock file left behind and removed is made anew once in the same try.
    for (int round = 0; round < 2; ++round) {
        int code = 0;
        if (OwnedFd made = makeLockFile(folder, name, &code); made.valid()) {
            result.outcome = Attempt::Outcome::Made;
            result.file = std::move(made);
            return result;
        }
        if (code != EEXIST) {
            result.outcome = Attempt::Outcome::Refused;
            result.code = code;
            return result;
        }
        OwnedFd judged;
        switch (lookAt(folder, name, &judged)) {
        case Standing::Changed: continue;
        case Standing::NotRegular:
            result.outcome = Attempt::Outcome::Refused;
            result.notRegular = name;
            return result;
        case Standing::Held: return result;
        case Standing::LeftBehind:
            if (depth > kMaxRemovalLocks) return result;
            if (auto stopped = removeLeftBehind(folder, name, judged, depth)) return std::move(*stopped);
            continue;
        }
    }
    return result;
}

}  // namespace

QString qtLockMessage(const QtLockRefusal& refused) {
    if (refused.kind == QtLockRefusal::Kind::Held)
        return QStringLiteral("Another program is changing it: Qt's lock \"%1\" was not freed within %2 seconds. "
                              "Try again in a moment.")
            .arg(refused.lock)
            .arg(refused.waitMs / 1000.0);
    const QString why = refused.notRegular.isEmpty() ? systemError(refused.code)
                        : refused.notRegular == refused.lock
                            ? QStringLiteral("it is not a regular file.")
                            : QStringLiteral("\"%1\" is not a regular file.").arg(refused.notRegular);
    return QStringLiteral("Qt's lock \"%1\" could not be made: %2").arg(refused.lock, why);
}

QtLock::QtLock(OwnedFd folder, QByteArray name, OwnedFd file)
    : folder_(std::move(folder)), name_(std::move(name)), file_(std::move(file)) {}

QtLock::~QtLock() { letGo(folder_.get(), name_, file_); }

std::unique_ptr<QtLock> takeQtLock(int folder, const QByteArray& folderPath, const QByteArray& name, int waitMs,
                                   QtLockRefusal* refused) {
    QtLockRefusal refusal;
    refusal.lock = QFile::decodeName(pathInFolder(folderPath, name));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        Attempt tried = attempt(folder, name, 0);
        if (tried.outcome == Attempt::Outcome::Made) {
            // The hold keeps its own way to the folder, to let go by it.
            if (OwnedFd kept(::fcntl(folder, F_DUPFD_CLOEXEC, 0)); kept.valid())
                return std::make_unique<QtLock>(std::move(kept), name, std::move(tried.file));
            tried.outcome = Attempt::Outcome::Refused;
            tried.code = errno;
            letGo(folder, name, tried.file);
        }
        const auto now = std::chrono::steady_clock::now();
        if (tried.outcome == Attempt::Outcome::Refused) {
            refusal.kind = QtLockRefusal::Kind::NotMade;
            refusal.code = tried.code;
            if (!tried.notRegular.isEmpty())
                refusal.notRegular = QFile::decodeName(pathInFolder(folderPath, tried.notRegular));
            break;
        }
        if (now >= deadline) {
            refusal.kind = QtLockRefusal::Kind::Held;
            refusal.waitMs = waitMs;
            break;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
        InjectedBetweenQtLockTries::reached();
    }
    if (refused) *refused = refusal;
    return nullptr;
}

}  // namespace mx
