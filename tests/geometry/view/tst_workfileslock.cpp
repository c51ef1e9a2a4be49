// The lock on a folder's geometry work files without widgets: a hidden file
// in the folder itself, held by one run at a time whatever path or temporary
// folder each run has, taken over from a run that was killed. The other runs
// are real processes (support/otherrun.h).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

#include "geometry/view/workfileslock.h"
#include "support/lockoutcome.h"
#include "support/otherrun.h"

using namespace mx::geometry;
using mx::test::EnvironmentScope;
using mx::test::OtherRun;
using mx::test::entriesOf;
using mx::test::kDaemon;
using mx::test::kNobody;
using mx::test::outcomeText;

namespace {

// Lets the lock go before the folders of a test are removed.
struct ReleaseAtEnd {
    ~ReleaseAtEnd() { releaseWorkFiles(); }
};

// A folder every user may work in, as a shared folder is.
bool shareWithEveryone(const QString& path) { return ::chmod(QFile::encodeName(path).constData(), 0777) == 0; }

}  // namespace

class WorkFilesLockTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        releaseWorkFiles();
        QDir::setCurrent(QDir::rootPath());
    }

    // The lock is ".geometry.lock" in the folder it guards; neither the
    // temporary folder nor any other gets a file.
    void lockLiesInTheFolderItGuards() {
        QTemporaryDir a, b, temp;
        EnvironmentScope tmpdir("TMPDIR", QFile::encodeName(temp.path()));
        const QStringList root = entriesOf(QDir::rootPath());
        for (const QTemporaryDir* dir : {&a, &b}) {
            const QString folder = QDir(dir->path()).canonicalPath();
            QVERIFY(QDir::setCurrent(folder));
            QCOMPARE(workFilesLockPath(), folder + QStringLiteral("/.geometry.lock"));
            QVERIFY(holdWorkFiles());
            QCOMPARE(entriesOf(folder), QStringList{QStringLiteral(".geometry.lock")});
            releaseWorkFiles();
            QCOMPARE(entriesOf(folder), QStringList{});
        }
        QCOMPARE(entriesOf(temp.path()), QStringList{});
        QCOMPARE(entriesOf(QDir::rootPath()), root);
    }

    void heldByOneRunAtATime() {
        QTemporaryDir dir;
        ReleaseAtEnd release;
        QVERIFY(QDir::setCurrent(dir.path()));
        QVERIFY(!holdsWorkFiles());
        QVERIFY(holdWorkFiles());
        QVERIFY(holdWorkFiles());  // held already: still this run's
        QVERIFY(holdsWorkFiles());
        // Another hold on the same lock, as another run takes it.
        mx::FileLock other(workFilesLockPath());
        QCOMPARE(outcomeText(other.lock(0)), QStringLiteral("in use"));
        releaseWorkFiles();
        QVERIFY(!holdsWorkFiles());
        // Another holder keeps this run out until it lets go.
        QCOMPARE(outcomeText(other.lock(0)), QStringLiteral("held"));
        QCOMPARE(outcomeText(holdWorkFiles()), QStringLiteral("in use"));
        QVERIFY(!holdsWorkFiles());
        other.unlock();
        QVERIFY(holdWorkFiles());
    }

    // Two runs in one folder, each with a temporary folder of its own, or
    // reaching the folder by another path: whichever comes first keeps the
    // other out until it ends.
    void anotherRunIsKeptOut_data() {
        QTest::addColumn<QString>("reach");  // how the other run reaches the folder
        QTest::addColumn<bool>("otherFirst");
        for (const QString& reach : mx::test::kOtherRunsReaches) {
            QTest::addRow("%s, the other run first", qPrintable(reach)) << reach << true;
            QTest::addRow("%s, this run first", qPrintable(reach)) << reach << false;
        }
    }
    void anotherRunIsKeptOut() {
        QFETCH(QString, reach);
        QFETCH(bool, otherFirst);
        QTemporaryDir base, myTemp, otherTemp;
        ReleaseAtEnd release;
        EnvironmentScope tmpdir("TMPDIR", QFile::encodeName(myTemp.path()));
        const QString folder = QDir(base.path()).filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkdir(folder));
        OtherRun other;
        // Each way on its own: another temporary folder, or the same one and
        // another path.
        other.environment.insert(QStringLiteral("TMPDIR"),
                                 reach == QLatin1String("another TMPDIR") ? otherTemp.path() : myTemp.path());
        const QString otherFolder = mx::test::otherRunsPath(other, reach, folder, base.path());
        if (otherFolder.isEmpty()) QSKIP("this system lets no user mount a folder in a namespace of its own");
        QVERIFY(QDir::setCurrent(folder));

        if (otherFirst) {
            QCOMPARE(other.start(otherFolder), QStringLiteral("held"));
            QCOMPARE(outcomeText(holdWorkFiles()), QStringLiteral("in use"));
            QVERIFY(other.end());
            QCOMPARE(outcomeText(holdWorkFiles()), QStringLiteral("held"));
        } else {
            QCOMPARE(outcomeText(holdWorkFiles()), QStringLiteral("held"));
            QCOMPARE(other.start(otherFolder, QStringLiteral("try")), QStringLiteral("in use"));
            QVERIFY(other.end());
            releaseWorkFiles();
            OtherRun next;
            next.wrapper = other.wrapper;
            QCOMPARE(next.start(otherFolder, QStringLiteral("try")), QStringLiteral("held"));
        }
        QCOMPARE(entriesOf(myTemp.path()), QStringList{});
        QCOMPARE(entriesOf(otherTemp.path()), QStringList{});
    }

    // A run that was killed leaves its lock behind; it binds nobody, the
    // next run takes it over, be it the same user or another one of a
    // shared folder.
    void lockOfAKilledRunIsTakenOver_data() {
        QTest::addColumn<int>("killedUser");  // -1: this program's user
        QTest::addColumn<int>("nextUser");    // -1: this program itself
        QTest::newRow("same user") << -1 << -1;
        QTest::newRow("another user of a shared folder") << kNobody << kDaemon;
    }
    void lockOfAKilledRunIsTakenOver() {
        QFETCH(int, killedUser);
        QFETCH(int, nextUser);
        if (nextUser >= 0 && ::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir folder, temp;
        ReleaseAtEnd release;
        QVERIFY(shareWithEveryone(folder.path()));
        // A temporary folder shared by every user, as /tmp is: sticky.
        QVERIFY(::chmod(QFile::encodeName(temp.path()).constData(), 01777) == 0);
        {
            OtherRun killed;
            killed.uid = killedUser;
            killed.environment.insert(QStringLiteral("TMPDIR"), temp.path());
            QCOMPARE(killed.start(folder.path()), QStringLiteral("held"));
            killed.kill();
        }
        if (nextUser < 0) {
            QVERIFY(QDir::setCurrent(folder.path()));
            QCOMPARE(outcomeText(holdWorkFiles()), QStringLiteral("held"));
        } else {
            OtherRun next;
            next.uid = nextUser;
            next.environment.insert(QStringLiteral("TMPDIR"), temp.path());
            QCOMPARE(next.start(folder.path(), QStringLiteral("try")), QStringLiteral("held"));
        }
    }

    // A lock file another user could remove while this run holds it lets a
    // second run in to the same drawing: that user takes it away, the second
    // run makes its own, and whichever run ends first deletes the other's
    // drawing. In a folder with the sticky bit, a lock of neither this user
    // nor the folder's owner is refused, naming its owner; this user's own
    // and the folder owner's are taken, and in a folder without the sticky
    // bit, where anyone could remove any file, anyone's. Once let go, the
    // folder owner's lock file in a folder with the sticky bit stays for
    // every user's runs to take; any other this run may remove goes.
    void lockAnotherUserCouldRemove_data() {
        QTest::addColumn<int>("lockOwner");  // -1: this program's user
        QTest::addColumn<mode_t>("folderMode");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("keptAfter");  // the lock file, once the run lets it go
        const QString refused = QStringLiteral(
            "cannot lock: .geometry.lock belongs to user \"nobody\". In this folder its owner may remove it while "
            "a run of Mensurex holds it, and another run would then be let in to the same files. If no run holds "
            "it, \"nobody\" or the owner of its folder can remove it.");
        QTest::newRow("another user's empty lock, sticky folder") << int(kNobody) << mode_t(01777) << refused << true;
        QTest::newRow("this user's own lock, sticky folder") << -1 << mode_t(01777) << "held" << false;
        QTest::newRow("the folder owner's lock, sticky folder") << int(kDaemon) << mode_t(01777) << "held" << true;
        QTest::newRow("another user's lock, folder without the sticky bit") << int(kNobody) << mode_t(0777)
                                                                            << "held" << false;
        QTest::newRow("the folder owner's lock, folder without the sticky bit") << int(kDaemon) << mode_t(0777)
                                                                                << "held" << false;
    }
    void lockAnotherUserCouldRemove() {
        QFETCH(int, lockOwner);
        QFETCH(mode_t, folderMode);
        QFETCH(QString, answer);
        QFETCH(bool, keptAfter);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir dir;
        ReleaseAtEnd release;
        const QString folder = QDir(dir.path()).canonicalPath();
        // The folder is the daemon's, shared with every user.
        QVERIFY(::chown(QFile::encodeName(folder).constData(), kDaemon, kDaemon) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), folderMode) == 0);
        const QString lock = folder + QStringLiteral("/.geometry.lock");
        QFile empty(lock);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        if (lockOwner >= 0)
            QVERIFY(::chown(QFile::encodeName(lock).constData(), uid_t(lockOwner), gid_t(lockOwner)) == 0);
        QVERIFY(QDir::setCurrent(folder));
        QCOMPARE(outcomeText(holdWorkFiles()), answer);
        // A refused lock file is left as it stands.
        QVERIFY(QFileInfo::exists(lock));
        if (answer != QLatin1String("held")) QVERIFY(!holdsWorkFiles());
        releaseWorkFiles();
        QCOMPARE(QFileInfo::exists(lock), keptAfter);
    }

    // A save killed before its rename leaves its new file beside the work
    // file: the next run that holds the lock removes it, if it is this
    // user's; another user's, and a user's file of another name, stay.
    void leftoversGoWithTheLock_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("owner");  // -1: this user
        QTest::addColumn<bool>("removed");
        QTest::newRow("this user's geometry.dat leftover") << "geometry.dat.saving-x1Y2z3" << -1 << true;
        QTest::newRow("this user's aaaa.tmp leftover") << "aaaa.tmp.saving-x1Y2z3" << -1 << true;
        QTest::newRow("another user's leftover") << "geometry.dat.saving-x1Y2z3" << int(kNobody) << false;
        QTest::newRow("a user's geometry.dat.backup") << "geometry.dat.backup" << -1 << false;
    }
    void leftoversGoWithTheLock() {
        QFETCH(QString, name);
        QFETCH(int, owner);
        QFETCH(bool, removed);
        if (owner >= 0 && ::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir dir;
        ReleaseAtEnd release;
        const QString leftover = QDir(dir.path()).filePath(name);
        QFile file(leftover);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("half a drawing") > 0);
        file.close();
        if (owner >= 0) QVERIFY(::chown(QFile::encodeName(leftover).constData(), uid_t(owner), gid_t(owner)) == 0);
        QVERIFY(QDir::setCurrent(dir.path()));
        QCOMPARE(outcomeText(holdWorkFiles()), QStringLiteral("held"));
        QCOMPARE(QFileInfo::exists(leftover), !removed);
    }

    // The lock is taken in the folder the walk to the work files reached:
    // that folder's path turned into another user's link to another folder
    // (the working folder moved away) between the walk and the lock leaves
    // the lock in the working folder and nothing in the link's, though the
    // run's current folder, taken again by that path, is the link's folder
    // by then. Beside it, the path left as it was.
    void lockInTheFolderTheWalkReached_data() {
        QTest::addColumn<bool>("swapped");
        QTest::newRow("the path as it was") << false;
        QTest::newRow("the folder's path swapped for another user's link after the walk") << true;
    }
    void lockInTheFolderTheWalkReached() {
        QFETCH(bool, swapped);
        QTemporaryDir base;
        ReleaseAtEnd release;
        const QString root = QDir(base.path()).canonicalPath();
        const QString given = root + QStringLiteral("/shop"), other = root + QStringLiteral("/other");
        const QString walked = swapped ? root + QStringLiteral("/walked") : given;
        QVERIFY(QDir().mkdir(given) && QDir().mkdir(other));
        QVERIFY(QDir::setCurrent(given));
        std::optional<InjectedBeforeWorkFilesLock> swap;
        if (swapped) {
            swap.emplace([&] {
                QDir().rename(given, walked);
                QFile::link(other, given);
                if (::geteuid() == 0) ::lchown(QFile::encodeName(given).constData(), kNobody, kNobody);
                QDir::setCurrent(given);
            });
        }
        const QString got = outcomeText(holdWorkFiles());
        swap.reset();
        QCOMPARE(got, QStringLiteral("held"));
        QCOMPARE(entriesOf(walked), QStringList{QStringLiteral(".geometry.lock")});
        QCOMPARE(entriesOf(other), QStringList{});
        releaseWorkFiles();
        QCOMPARE(entriesOf(walked), QStringList{});
    }

    // A folder where no lock can be made says why; it is not taken for a
    // folder another run is working in.
    void folderThatTakesNoLock_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        // The folder is named (%1).
        QTest::newRow("read-only folder") << QStringLiteral("read-only")
                                          << QStringLiteral("The folder \"%1\" is not writable (Permission denied).");
        QTest::newRow("folder removed while in it") << QStringLiteral("removed")
                                                    << QStringLiteral("No such file or directory");
        QTest::newRow("a folder in the lock's place") << QStringLiteral("folder in the way")
                                                      << QStringLiteral("Is a directory");
    }
    void folderThatTakesNoLock() {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        QTemporaryDir base;
        ReleaseAtEnd release;
        const QString path = QDir(base.path()).filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkdir(path));
        const QString expected =
            QStringLiteral("cannot lock: ") + (reason.contains(QLatin1String("%1")) ? reason.arg(QDir(path).canonicalPath()) : reason);
        if (folder == QLatin1String("read-only")) {
            QVERIFY(shareWithEveryone(base.path()));
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0555) == 0);
            if (::geteuid() == 0) {
                // Root writes in any folder: another user meets the read-only one.
                OtherRun other;
                other.uid = kNobody;
                QCOMPARE(other.start(path), expected);
                return;
            }
            QVERIFY(QDir::setCurrent(path));
        } else if (folder == QLatin1String("removed")) {
            QVERIFY(QDir::setCurrent(path));
            QVERIFY(QDir().rmdir(path));
        } else {
            QVERIFY(QDir::setCurrent(path));
            QVERIFY(QDir().mkdir(QStringLiteral(".geometry.lock")));
        }
        QCOMPARE(outcomeText(holdWorkFiles()), expected);
        QVERIFY(!holdsWorkFiles());
    }
};

QTEST_APPLESS_MAIN(WorkFilesLockTest)
#include "tst_workfileslock.moc"
