// The shared files' lock, over both files it guards: the geometry work files
// (".geometry.lock" beside "geometry.dat") and a machine's operations file
// (".Mill.dat.lock" beside "Mill.dat"). Every run here is a real process of
// its own (support/otherrun.h): one that holds the lock, is killed holding it
// or leaves files behind, and the next run, whose answer each row gives. The
// next run loads the geometry window's work files or saves an operation, as
// the windows do.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

#include "base/filelock.h"
#include "base/programfiles.h"
#include "support/lockoutcome.h"
#include "support/otherrun.h"
#include "support/privatemounts.h"
#include "support/testfiles.h"

using mx::test::OtherRun;
using mx::test::kDaemon;
using mx::test::kNobody;
using mx::test::fileBytes;
using mx::test::writeBytes;

namespace {

// Armed with a lock's path, the next lock taken meets what a race between
// runs brings: after it opened the lock file and before it locks it, the run
// that held the lock removes the file as it lets go, and a third run makes a
// new one in its place and holds it.
QByteArray g_replaceBeforeLock;
int g_thirdRunsLock = -1;

}  // namespace

// The lock's system calls come here first (this program's own definition
// stands before the system's); each is then done as the system does it.
extern "C" int flock(int fd, int operation) {
    if (!g_replaceBeforeLock.isEmpty() && (operation & LOCK_EX)) {
        const QByteArray path = g_replaceBeforeLock;
        g_replaceBeforeLock.clear();
        ::unlink(path.constData());
        g_thirdRunsLock = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ::syscall(SYS_flock, g_thirdRunsLock, LOCK_EX | LOCK_NB);
    }
    return int(::syscall(SYS_flock, fd, operation));
}

namespace {

// Armed with a lock's path, the next opening of that lock file meets a race
// with another user or run, just before the system opens it: an existing
// lock file replaced by a link to swapTo (after the run looked at it and saw
// a regular file), or, for a lock file about to be made, one made by
// another run first (held by it when makeHeld is set).
QByteArray g_beforeOpen;
QByteArray g_swapTo;
bool g_makeHeld = false;

}  // namespace

// The lock file's opening comes here first, as flock does above. The lock
// opens its file by name in its folder; the walk's own look at the name
// (O_PATH) opens nothing and is let through.
extern "C" int openat(int folder, const char* name, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (!g_beforeOpen.isEmpty() && !(flags & O_PATH) &&
        g_beforeOpen.mid(g_beforeOpen.lastIndexOf('/') + 1) == name) {
        const QByteArray lockPath = g_beforeOpen;
        if (!g_swapTo.isEmpty() && !(flags & O_CREAT)) {
            g_beforeOpen.clear();
            ::unlink(lockPath.constData());
            ::symlink(g_swapTo.constData(), lockPath.constData());
        } else if (g_swapTo.isEmpty() && (flags & O_CREAT)) {
            g_beforeOpen.clear();
            const int other = int(::syscall(SYS_openat, AT_FDCWD, lockPath.constData(),
                                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
            if (g_makeHeld) {
                ::syscall(SYS_flock, other, LOCK_EX | LOCK_NB);
                g_thirdRunsLock = other;
            } else {
                ::close(other);
            }
        }
    }
    return int(::syscall(SYS_openat, folder, name, flags, mode));
}

namespace {

const QByteArray kRecord = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n";
// What the other run's save adds (otherrun.cpp).
const QByteArray kSavedRecord = "I_Other run's drill!HSS@Steel#80-100$.001-.003%^\r\n";

bool setMode(const QString& path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; }

// Sets a file's times back by seconds, as a lock made that long ago has them.
bool makeOlder(const QString& path, int seconds) {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    const timeval then[2] = {{now.tv_sec - seconds, 0}, {now.tv_sec - seconds, 0}};
    return ::lutimes(QFile::encodeName(path).constData(), then) == 0;
}

// One of the two files the lock guards.
struct Guarded {
    bool workFiles;  // the geometry work files; else the operations file
    QString fileName() const { return workFiles ? QStringLiteral("geometry.dat") : QStringLiteral("Mill.dat"); }
    QString lockName() const { return workFiles ? QStringLiteral(".geometry.lock") : QStringLiteral(".Mill.dat.lock"); }
    // Readies run to act on the file in folder.
    void aim(OtherRun& run, const QString& folder) const {
        if (!workFiles) run.options << QStringLiteral("--operations") << QDir(folder).filePath(fileName());
    }
    // What the next run does: load the work files, or save an operation.
    QString nextAction() const { return workFiles ? QStringLiteral("load") : QStringLiteral("save"); }
};

}  // namespace

class FileLockTest : public QObject {
    Q_OBJECT
private slots:
    // The file a path reaches, as a save through the path writes it (links of
    // the user's own, in folders only the user may write).
    void followedPath_data() {
        QTest::addColumn<QString>("path");      // in the fixture, below its root
        QTest::addColumn<QString>("resolved");  // below the root
        QTest::newRow("a plain file") << "a/Mill.dat" << "a/Mill.dat";
        QTest::newRow("a missing file") << "a/none.dat" << "a/none.dat";
        QTest::newRow("a link beside its file") << "a/near" << "a/Mill.dat";
        QTest::newRow("a link into another folder") << "b/Mill.dat" << "a/Mill.dat";
        QTest::newRow("a link to a link") << "b/chain" << "a/Mill.dat";
        QTest::newRow("a link whose file is missing") << "b/dangling" << "a/later.dat";
        QTest::newRow("a file in a linked folder") << "c/Mill.dat" << "a/Mill.dat";
    }
    void followedPath() {
        QFETCH(QString, path);
        QFETCH(QString, resolved);
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath();
        QVERIFY(QDir(root).mkpath(QStringLiteral("a")) && QDir(root).mkpath(QStringLiteral("b")));
        QVERIFY(writeBytes(root + QStringLiteral("/a/Mill.dat"), kRecord));
        QVERIFY(QFile::link(QStringLiteral("Mill.dat"), root + QStringLiteral("/a/near")));  // relative
        QVERIFY(QFile::link(root + QStringLiteral("/a/Mill.dat"), root + QStringLiteral("/b/Mill.dat")));
        QVERIFY(::symlink("../a/near", QFile::encodeName(root + QStringLiteral("/b/chain")).constData()) == 0);
        QVERIFY(::symlink("../a/later.dat", QFile::encodeName(root + QStringLiteral("/b/dangling")).constData()) ==
                0);
        QVERIFY(QFile::link(root + QStringLiteral("/a"), root + QStringLiteral("/c")));
        QCOMPARE(mx::followedPath(root + QLatin1Char('/') + path), root + QLatin1Char('/') + resolved);
    }

    // How the next run fares, for either file the lock guards.
    void nextRun_data() {
        QTest::addColumn<bool>("workFiles");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("answer");  // the next run's
        const QStringList situations{
            // The work files never follow a link: the run works on its own
            // files in its own folder, beside another's in the link's.
            "a link to the file, a run holding it in the file's folder", "in use for the operations file",
            "a link to the file", "held",
            "a killed run of another user, folder 0777", "held",
            // A lock another user could remove while a run holds it lets a
            // second run in to the same files.
            "a killed run of another user, folder 1777", "refused",
            "a killed run of a group member, folder 0770", "held",
            "another user's lock this user may not open, folder 1777", "cannot lock: " + unopenable(),
            "an empty lock, two days old", "held",
            "an empty lock just left", "held",
            "a live run's lock, an hour old", "in use",
            "a pipe in the lock's place", "cannot lock: It is not a regular file.",
            "a folder in the lock's place", "cannot lock: Is a directory",
            "another user's scratch file left, folder 1777", "held",
            // Named with its owner and why, not the system's bare "Operation not permitted".
            "another user's file in its place, folder 1777", "blocked",
        };
        for (const bool workFiles : {true, false}) {
            for (qsizetype i = 0; i < situations.size(); i += 2) {
                // The operations file has no scratch files.
                if (!workFiles && situations[i].contains(QLatin1String("scratch"))) continue;
                QString answer = situations[i + 1];
                if (answer == QLatin1String("blocked"))
                    answer = (workFiles ? QStringLiteral("load failed: ") : QStringLiteral("not saved: ")) +
                             Guarded{workFiles}.fileName() +
                             QStringLiteral(" belongs to nobody; in this folder only its owner may replace it.");
                if (answer == QLatin1String("in use for the operations file")) answer = workFiles ? "held" : "in use";
                if (answer == QLatin1String("refused"))
                    answer = QStringLiteral("cannot lock: ") + removable(Guarded{workFiles}.lockName());
                QTest::addRow("%s: %s", workFiles ? "work files" : "operations file", qPrintable(situations[i]))
                    << workFiles << situations[i] << answer;
            }
        }
    }
    void nextRun() {
        QFETCH(bool, workFiles);
        QFETCH(QString, situation);
        QFETCH(QString, answer);
        const Guarded guarded{workFiles};
        const bool otherUsers = situation.contains(QLatin1String("user")) || situation.contains(QLatin1String("group"));
        if (otherUsers && ::geteuid() != 0) QSKIP("playing other users needs root");

        QTemporaryDir base;
        // Other users pass through to the folders inside.
        QVERIFY(setMode(base.path(), 0755));
        const QString folder = QDir(base.path()).canonicalPath() + QStringLiteral("/work");
        QVERIFY(QDir().mkdir(folder));
        const QString file = QDir(folder).filePath(guarded.fileName());
        const QString lock = QDir(folder).filePath(guarded.lockName());
        const QByteArray before = workFiles ? QByteArray("a drawing\r\n") : kRecord;
        QVERIFY(writeBytes(file, before));

        OtherRun holder, next;
        QString nextFolder = folder;
        guarded.aim(holder, folder);
        if (situation.startsWith(QLatin1String("a link to the file"))) {
            // The file is reached from a folder of its own through a link.
            nextFolder = QDir(base.path()).canonicalPath() + QStringLiteral("/linked");
            QVERIFY(QDir().mkdir(nextFolder));
            QVERIFY(QFile::link(file, QDir(nextFolder).filePath(guarded.fileName())));
            if (situation.contains(QLatin1String("holding"))) QCOMPARE(holder.start(folder), QStringLiteral("held"));
        } else if (situation.startsWith(QLatin1String("a killed run"))) {
            const bool group = situation.contains(QLatin1String("group"));
            const struct group* users = ::getgrnam("users");
            if (group && !users) QSKIP("no group \"users\" to share a folder with");
            const mode_t mode = situation.endsWith(QLatin1String("0777"))   ? 0777
                                : situation.endsWith(QLatin1String("1777")) ? 01777
                                                                            : 0770;
            if (group) {
                QVERIFY(::chown(QFile::encodeName(folder).constData(), 0, users->gr_gid) == 0);
                holder.options << QStringLiteral("--gid") << QString::number(users->gr_gid);
                next.options << QStringLiteral("--gid") << QString::number(users->gr_gid);
            }
            QVERIFY(setMode(folder, mode));
            // Only its owner may replace a file in a folder with the sticky
            // bit: the next user's own; in the group's folder, the group's,
            // which a save keeps.
            QVERIFY(::chown(QFile::encodeName(file).constData(), kDaemon, group ? users->gr_gid : kDaemon) == 0);
            // A careful user: new files for the user alone.
            holder.options << QStringLiteral("--umask") << QStringLiteral("077");
            holder.uid = kNobody;
            next.uid = kDaemon;
            QCOMPARE(holder.start(folder), QStringLiteral("held"));
            holder.kill();
            QVERIFY(QFileInfo::exists(lock));
        } else if (situation.startsWith(QLatin1String("another user's file"))) {
            // Left by another user's run, killed before it ended.
            QVERIFY(setMode(folder, 01777));
            QVERIFY(::chown(QFile::encodeName(file).constData(), kNobody, kNobody) == 0);
            next.uid = kDaemon;
        } else if (situation.startsWith(QLatin1String("another user's lock"))) {
            QVERIFY(setMode(folder, 01777));
            QVERIFY(::chown(QFile::encodeName(file).constData(), kDaemon, kDaemon) == 0);
            QVERIFY(writeBytes(lock, ""));
            QVERIFY(::chown(QFile::encodeName(lock).constData(), kNobody, kNobody) == 0);
            QVERIFY(setMode(lock, 0600));
            next.uid = kDaemon;
        } else if (situation.startsWith(QLatin1String("an empty lock"))) {
            // A run killed between making its lock and writing into it.
            QVERIFY(writeBytes(lock, ""));
            if (situation.contains(QLatin1String("two days"))) QVERIFY(makeOlder(lock, 2 * 24 * 3600));
        } else if (situation.startsWith(QLatin1String("a live run's lock"))) {
            QCOMPARE(holder.start(folder), QStringLiteral("held"));
            QVERIFY(makeOlder(lock, 3600));
        } else if (situation.startsWith(QLatin1String("a pipe"))) {
            QVERIFY(::mkfifo(QFile::encodeName(lock).constData(), 0666) == 0);
            // A run stuck opening the pipe never answers.
            next.answerTimeoutMs = 20000;
        } else if (situation.startsWith(QLatin1String("a folder"))) {
            QVERIFY(QDir().mkdir(lock));
        } else if (situation.startsWith(QLatin1String("another user's scratch file"))) {
            // One user's window was opened and the program ended as it ends:
            // the drawing is removed, the pairing's scratch file stays.
            QVERIFY(setMode(folder, 01777));
            QVERIFY(QFile::remove(file));
            holder.uid = kNobody;
            QCOMPARE(holder.start(folder, QStringLiteral("load")), QStringLiteral("held"));
            QVERIFY(holder.end());
            QVERIFY(QFile::remove(file));
            QCOMPARE(QFileInfo(QDir(folder).filePath(QStringLiteral("aaaa.tmp"))).ownerId(), uint(kNobody));
            next.uid = kDaemon;
        } else {
            QFAIL("no such situation");
        }

        guarded.aim(next, nextFolder);
        QCOMPARE(next.start(nextFolder, guarded.nextAction()), answer);
        const QString nextFile = QDir(nextFolder).filePath(guarded.fileName());
        if (answer == QLatin1String("held")) {
            // The operations file is written where it is, a link staying a
            // link; a link in a work file's place is replaced by the run's
            // own drawing, and the file it led to stays as it was.
            QCOMPARE(QFileInfo(nextFile).isSymLink(), !workFiles && nextFolder != folder);
            if (workFiles)
                QCOMPARE(fileBytes(file), nextFolder != folder ? before : QByteArray());  // the load empties the drawing
            else
                QCOMPARE(fileBytes(file), before + kSavedRecord);
        } else if (QFileInfo::exists(file)) {
            QCOMPARE(fileBytes(file), before);
        }
        // No lock beside a link: the one lock lies beside the file (the work
        // files' in their own folder).
        if (nextFolder != folder && !workFiles)
            QVERIFY(!QFileInfo::exists(QDir(nextFolder).filePath(guarded.lockName())));
        QVERIFY(next.end());
        QVERIFY(holder.end());
    }

    // What stands in the file's place in a folder anyone may write that has
    // the sticky bit (as /tmp), and how a run of this user (root, as the
    // victim) fares: the work files never follow a link, the operations file
    // follows only a link of the user's own or of the folder's owner, and a
    // file of two names is not split. The file a link leads to, or the
    // second name, is checked byte for byte.
    void plantedInTheFilesPlace_data() {
        QTest::addColumn<bool>("workFiles");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("answer");  // the run's; %1 is the path of the file's place
        QTest::addColumn<bool>("elsewhereChanged");
        const QString refusedLink = QStringLiteral(
            "not saved: The link \"%1\" belongs to nobody. In a folder that anyone may write, Mensurex follows only "
            "its user's own links and those of the folder's owner, so it neither reads nor writes through this one.");
        const QString hardLinked = QStringLiteral(
            "not saved: \"%1\" has 2 names (hard links). A save puts a new file in place of one name, so the other "
            "names would keep the old operations: nothing was changed. To share one file between folders, make the "
            "other names symbolic links to it.");
        QTest::newRow("work files: another user's link") << true << "another user's link" << "held" << false;
        QTest::newRow("work files: this user's link") << true << "this user's link" << "held" << false;
        QTest::newRow("work files: a second name") << true << "a second name" << "held" << false;
        QTest::newRow("operations file: another user's link") << false << "another user's link" << refusedLink << false;
        QTest::newRow("operations file: this user's link") << false << "this user's link" << "held" << true;
        QTest::newRow("operations file: a second name") << false << "a second name" << hardLinked << false;
        QTest::newRow("operations file: one name") << false << "one name" << "held" << false;
    }
    void plantedInTheFilesPlace() {
        QFETCH(bool, workFiles);
        QFETCH(QString, situation);
        QFETCH(QString, answer);
        QFETCH(bool, elsewhereChanged);
        if (situation.startsWith(QLatin1String("another user")) && ::geteuid() != 0)
            QSKIP("playing other users needs root");
        const Guarded guarded{workFiles};
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString folder = root + QStringLiteral("/shared"), elsewhere = root + QStringLiteral("/mine.dat");
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(setMode(folder, 01777));
        const QString file = QDir(folder).filePath(guarded.fileName());
        const QByteArray before = workFiles ? QByteArray("a drawing\r\n") : kRecord;
        QVERIFY(writeBytes(elsewhere, before));
        if (situation.endsWith(QLatin1String("link"))) {
            QVERIFY(QFile::link(elsewhere, file));
            if (situation.startsWith(QLatin1String("another user")))
                QVERIFY(::lchown(QFile::encodeName(file).constData(), kNobody, kNobody) == 0);
        } else if (situation == QLatin1String("a second name")) {
            QVERIFY(::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(file).constData()) == 0);
        } else {
            QVERIFY(writeBytes(file, before));
        }
        OtherRun run;
        guarded.aim(run, folder);
        QCOMPARE(run.start(folder, guarded.nextAction()), answer.contains(QLatin1String("%1")) ? answer.arg(file) : answer);
        QVERIFY(run.end());
        QCOMPARE(fileBytes(elsewhere), elsewhereChanged ? before + kSavedRecord : before);
        if (answer != QLatin1String("held")) return;
        QCOMPARE(QFileInfo(file).isSymLink(), elsewhereChanged);
        if (workFiles) QCOMPARE(fileBytes(file), QByteArray());  // the window's load empties its own drawing
        else if (!elsewhereChanged) QCOMPARE(fileBytes(file), before + kSavedRecord);
    }

    // The lock file a run opened is replaced before it locks it: the run
    // must not take the removed file for the lock, since the third run holds
    // the one in its place.
    void lockFileReplacedBeforeLocking_data() {
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("answer");
        QTest::newRow("the same lock file") << false << "held";
        QTest::newRow("replaced and held by a third run") << true << "in use";
    }
    void lockFileReplacedBeforeLocking() {
        QFETCH(bool, replaced);
        QFETCH(QString, answer);
        QTemporaryDir base;
        const QString lockPath = QDir(base.path()).filePath(QStringLiteral(".Mill.dat.lock"));
        QVERIFY(writeBytes(lockPath, ""));
        if (replaced) g_replaceBeforeLock = QFile::encodeName(lockPath);
        mx::FileLock lock(lockPath);
        const QString got = mx::test::outcomeText(lock.lock(0));
        g_replaceBeforeLock.clear();
        if (g_thirdRunsLock >= 0) ::close(g_thirdRunsLock);
        g_thirdRunsLock = -1;
        QCOMPARE(got, answer);
    }

    // After the run looked at the lock file and saw a regular file, another
    // user puts a link in its place, to a file a live run holds locked: the
    // run opens nothing through the link (which would have it lock, or wait
    // on, whatever the link leads to) and refuses what stands there now.
    // Beside it, the lock file left as it was.
    void lockFileSwappedForALink_data() {
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<QString>("answer");
        QTest::newRow("the lock file as it was") << false << "held";
        QTest::newRow("a link put in its place after the look") << true << "cannot lock: It is not a regular file.";
    }
    void lockFileSwappedForALink() {
        QFETCH(bool, swapped);
        QFETCH(QString, answer);
        QTemporaryDir base;
        const QString lockPath = QDir(base.path()).filePath(QStringLiteral(".Mill.dat.lock"));
        const QString elsewhere = QDir(base.path()).filePath(QStringLiteral("another.lock"));
        QVERIFY(writeBytes(lockPath, ""));
        QVERIFY(writeBytes(elsewhere, ""));
        // A live run holds the file the link leads to.
        const int holder = ::open(QFile::encodeName(elsewhere).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(holder >= 0 && ::syscall(SYS_flock, holder, LOCK_EX | LOCK_NB) == 0);
        if (swapped) {
            g_beforeOpen = QFile::encodeName(lockPath);
            g_swapTo = QFile::encodeName(elsewhere);
        }
        QString got;
        {
            mx::FileLock lock(lockPath);
            got = mx::test::outcomeText(lock.lock(0));
        }
        g_beforeOpen.clear();
        g_swapTo.clear();
        ::close(holder);
        QCOMPARE(got, answer);
        QCOMPARE(QFileInfo(lockPath).isSymLink(), swapped);
        QVERIFY(QFileInfo::exists(elsewhere));
    }

    // Between the run's look (no lock file) and its making one, another run
    // makes it: the run looks again and takes it as any lock file it finds
    // (held by that run: in use; let go: held), never as a lock it cannot
    // have. Beside them, a lock file nobody makes meanwhile.
    void lockFileMadeMeanwhile_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("answer");
        QTest::newRow("nothing made meanwhile") << "nothing" << "held";
        QTest::newRow("made and let go by another run") << "made" << "held";
        QTest::newRow("made and held by another run") << "held" << "in use";
    }
    void lockFileMadeMeanwhile() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, answer);
        QTemporaryDir base;
        const QString lockPath = QDir(base.path()).filePath(QStringLiteral(".Mill.dat.lock"));
        if (meanwhile != QLatin1String("nothing")) {
            g_beforeOpen = QFile::encodeName(lockPath);
            g_makeHeld = meanwhile == QLatin1String("held");
        }
        QString got;
        {
            mx::FileLock lock(lockPath);
            got = mx::test::outcomeText(lock.lock(0));
        }
        g_beforeOpen.clear();
        g_makeHeld = false;
        if (g_thirdRunsLock >= 0) ::close(g_thirdRunsLock);
        g_thirdRunsLock = -1;
        QCOMPARE(got, answer);
    }

    // As a run lets its lock go it removes its lock file, but only that
    // file: whatever stands in its place by then (another run's new lock
    // file, a link another user put there) stays, and a link's target too.
    // While it holds the lock, the run sees whether its file is still in
    // place: a link to the very file it locked is not.
    void unlockRemovesOnlyItsOwnLockFile_data() {
        QTest::addColumn<QString>("inItsPlace");
        QTest::newRow("the lock file as made") << "itself";
        QTest::newRow("another run's lock file") << "another file";
        QTest::newRow("a link to a file of the user's") << "a link";
        QTest::newRow("a link to the locked file, moved away") << "a link to it";
    }
    void unlockRemovesOnlyItsOwnLockFile() {
        QFETCH(QString, inItsPlace);
        QTemporaryDir base;
        const QString lockPath = QDir(base.path()).filePath(QStringLiteral(".Mill.dat.lock"));
        const QString mine = QDir(base.path()).filePath(QStringLiteral("notes.txt"));
        QVERIFY(writeBytes(mine, "my notes\n"));
        mx::FileLock lock(lockPath);
        QCOMPARE(mx::test::outcomeText(lock.lock(0)), QStringLiteral("held"));
        const QString moved = QDir(base.path()).filePath(QStringLiteral("moved.lock"));
        if (inItsPlace == QLatin1String("a link to it")) {
            QVERIFY(QFile::rename(lockPath, moved));
            QVERIFY(QFile::link(moved, lockPath));
        } else if (inItsPlace != QLatin1String("itself")) {
            // The holder's file was removed from under it (a user's clean-up)
            // and something else made in its place.
            QVERIFY(QFile::remove(lockPath));
            if (inItsPlace == QLatin1String("a link")) QVERIFY(QFile::link(mine, lockPath));
            else QVERIFY(writeBytes(lockPath, "another run's\n"));
        }
        QCOMPARE(lock.stillInPlace(), inItsPlace == QLatin1String("itself"));
        lock.unlock();
        QVERIFY(!lock.stillInPlace());
        QCOMPARE(QFileInfo(lockPath).exists() || QFileInfo(lockPath).isSymLink(), inItsPlace != QLatin1String("itself"));
        if (inItsPlace == QLatin1String("another file")) QCOMPARE(fileBytes(lockPath), QByteArray("another run's\n"));
        if (inItsPlace.startsWith(QLatin1String("a link"))) QVERIFY(QFileInfo(lockPath).isSymLink());
        if (inItsPlace == QLatin1String("a link to it")) QVERIFY(QFileInfo::exists(moved));
        QCOMPARE(fileBytes(mine), QByteArray("my notes\n"));
    }

    // A lock file the folder's owner holds in a folder with the sticky bit
    // that is set up there for every user's runs (the work files' and the
    // operations file's) stays when the run lets it go, the owner's own run
    // too: gone, the next user's own lock would refuse every other user. A
    // lock of anyone's refuses no one and goes, and so does the owner's lock
    // in a folder without the sticky bit.
    void folderOwnersLockLetGo_data() {
        QTest::addColumn<bool>("unremovable");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("kept");
        QTest::newRow("only the user's or the folder owner's, sticky folder") << true << 01777 << true;
        QTest::newRow("only the user's or the folder owner's, folder without the sticky bit") << true << 0777 << false;
        QTest::newRow("anyone's, sticky folder") << false << 01777 << false;
    }
    void folderOwnersLockLetGo() {
        QFETCH(bool, unremovable);
        QFETCH(int, folderMode);
        QFETCH(bool, kept);
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath() + QStringLiteral("/shared");
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(setMode(folder, mode_t(folderMode)));
        const std::optional<mx::WalkedPath> walked =
            mx::walkPath(folder + QStringLiteral("/Mill.dat"), mx::LastLink::Followed);
        QVERIFY(walked);
        {
            mx::FileLock lock(*walked, mx::lockFileName(walked->name),
                              unremovable ? mx::LockOwners::Unremovable : mx::LockOwners::Anyone);
            QCOMPARE(mx::test::outcomeText(lock.lock(0)), QStringLiteral("held"));
        }
        QCOMPARE(mx::test::entriesOf(folder), kept ? QStringList{".Mill.dat.lock"} : QStringList{});
        // Kept, it is the one the next run takes.
        if (kept) {
            mx::FileLock next(folder + QStringLiteral("/.Mill.dat.lock"), mx::LockOwners::Unremovable);
            QCOMPARE(mx::test::outcomeText(next.lock(0)), QStringLiteral("held"));
        }
    }

    // A lock file this run may read but neither write nor remove (a folder
    // it may not change: a read-only mount for root, a folder of mode 0555
    // for anyone else): the lock is taken on the file opened for reading,
    // and once let go it is free for the next hold, though its file stays.
    // Beside it, a lock file in a folder the run may change.
    void lockFileThisRunMayNotChange_data() {
        QTest::addColumn<bool>("changeable");
        QTest::newRow("a lock file in a folder this run may change") << true;
        QTest::newRow("a lock file this run may read only") << false;
    }
    void lockFileThisRunMayNotChange() {
        QFETCH(bool, changeable);
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath() + QStringLiteral("/locks");
        const QString mountPoint = QDir(base.path()).canonicalPath() + QStringLiteral("/seen");
        QVERIFY(QDir().mkdir(folder) && QDir().mkdir(mountPoint));
        QVERIFY(writeBytes(folder + QStringLiteral("/.Mill.dat.lock"), ""));
        // The three holds, one after another, and whether the lock file is left.
        const auto holds = [](const QString& lockPath) {
            QStringList said;
            {
                mx::FileLock lock(lockPath), next(lockPath);
                said << mx::test::outcomeText(lock.lock(0)) << mx::test::outcomeText(next.lock(0));
                lock.unlock();
                said << mx::test::outcomeText(next.lock(0));
            }
            said << (QFileInfo::exists(lockPath) ? QStringLiteral("left") : QStringLiteral("removed"));
            return said;
        };
        QStringList said;
        if (changeable) {
            said = holds(folder + QStringLiteral("/.Mill.dat.lock"));
        } else if (::geteuid() == 0) {
            // Root may change any folder but a read-only mount: the folder
            // mounted read-only, in a mount namespace of the test's own, so
            // that no mount is left on the machine whatever becomes of it.
            const std::optional<QByteArray> report = mx::test::runWithPrivateMounts([&] {
                const QByteArray from = QFile::encodeName(folder), to = QFile::encodeName(mountPoint);
                if (::mount(from.constData(), to.constData(), nullptr, MS_BIND, nullptr) != 0)
                    return QByteArray("no mount");
                if (::mount(nullptr, to.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
                    return QByteArray("no read-only mount");
                return holds(mountPoint + QStringLiteral("/.Mill.dat.lock")).join(u'|').toUtf8();
            });
            QVERIFY2(report, "the child crashed or ran out of time");
            if (*report == mx::test::kNoPrivateMounts || *report == "no mount")
                QSKIP("this system lets the tests mount nothing");
            if (*report == "no read-only mount") QSKIP("this system lets the tests mount nothing read-only");
            said = QString::fromUtf8(*report).split(u'|');
            // The mount went with the child.
            QCOMPARE(mx::test::entriesOf(mountPoint), QStringList{});
        } else {
            QVERIFY(setMode(folder + QStringLiteral("/.Mill.dat.lock"), 0444));
            QVERIFY(setMode(folder, 0555));
            said = holds(folder + QStringLiteral("/.Mill.dat.lock"));
            setMode(folder, 0755);
        }
        QCOMPARE(said, (QStringList{"held", "in use", "held", changeable ? "removed" : "left"}));
    }

private:
    static QString removable(const QString& lockName) {
        return lockName + QStringLiteral(" belongs to user \"nobody\". In this folder its owner may remove it while a "
                                         "run of Mensurex holds it, and another run would then be let in to the same "
                                         "files. If no run holds it, \"nobody\" or the owner of its folder can remove "
                                         "it.");
    }
    static QString unopenable() {
        return QStringLiteral("It belongs to user \"nobody\", and this user may not open it (Permission denied), so "
                              "whether a run of Mensurex still holds it cannot be told. If none does, \"nobody\" or "
                              "the owner of its folder can remove it.");
    }
};

QTEST_APPLESS_MAIN(FileLockTest)
#include "tst_filelock.moc"
