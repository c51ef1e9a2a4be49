// Tests of the one type for the program's own files: links planted in its
// files' places (by another user in a folder anyone may write, and the user's
// own), every file of the working folder known by its kind however a path
// names it (through a sub folder and back, a link, a bind mount, a hard
// link, a name not made yet), a hard-linked operations file refused a
// change, a killed save's leftovers, and the user's files beside them.
#include <QtTest>

#include <functional>
#include <optional>

#include <cstdio>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include "base/filelock.h"
#include "base/programfiles.h"
#include "support/cappedchild.h"
#include "support/otherrun.h"
#include "support/privatemounts.h"
#include "support/testfiles.h"

using mx::ProgramFile;
using mx::ProgramFileKind;
using mx::test::fileBytes;
using mx::test::writeBytes;
using mx::test::lchownTo;

namespace {

const QByteArray kPrecious = "the victim's own file\r\n";

// How far this run's clock is set ahead of the file system's while a test
// plays a run on another clock than its file server's (negative: behind).
time_t g_runClockAhead = 0;

// A locked change of file that adds one line to what it reads there;
// beforeLock runs between its walk and its lock, afterRead once it read,
// written once the new file is in place.
mx::ChangeResult appendLine(const ProgramFile& file, const QString& line, const std::function<void()>& beforeLock,
                            const std::function<void()>& afterRead = {},
                            const std::function<void(bool lockKept)>& written = {}) {
    QStringList lines;
    mx::ChangeSteps steps;
    steps.beforeLock = beforeLock;
    steps.edit = [&](const mx::WalkedPath& at) {
        if (at.exists()) {
            const std::optional<QStringList> read = file.readLines(at);
            if (!read) return false;
            lines = *read;
        }
        lines << line;
        if (afterRead) afterRead();
        return true;
    };
    steps.write = [&](const mx::WalkedPath& at) { return file.writeLines(at, lines); };
    if (written) steps.written = [&](const mx::WalkedPath&, bool lockKept) { written(lockKept); };
    return file.lockedChange(steps);
}

}  // namespace

// The program's reads of the clock come here first (this program's own
// definition stands before the system's): the calendar clock as far ahead
// as the test sets it, every clock otherwise as the system gives it.
extern "C" int clock_gettime(clockid_t clock, timespec* now) {
    const int result = static_cast<int>(::syscall(SYS_clock_gettime, clock, now));
    if (result == 0 && clock == CLOCK_REALTIME) now->tv_sec += g_runClockAhead;
    return result;
}

Q_DECLARE_METATYPE(ProgramFileKind)

class TestProgramFiles : public QObject {
    Q_OBJECT

private slots:
    void kinds_data() {
        QTest::addColumn<QString>("name");  // in the working folder
        QTest::addColumn<ProgramFileKind>("kind");
        const auto work = ProgramFileKind::Work, settings = ProgramFileKind::Settings;
        for (const char* name : {"geometry.dat", "aaaa.tmp", "bbbb.tmp", "convert.dat", ".geometry.lock", ".Mill.dat.lock"})
            QTest::newRow(name) << name << work;
        QTest::newRow("Mill.dat") << "Mill.dat" << ProgramFileKind::Operations;
        for (const char* name : {"trigr.ini", "trigo.ini", "boltcirc.ini"}) QTest::newRow(name) << name << settings;
        QTest::newRow("through a sub folder and back") << "sub/../Mill.dat" << ProgramFileKind::Operations;
        QTest::newRow("through a link to the folder") << "folder/trigr.ini" << settings;
        QTest::newRow("a link to the work file") << "drawing link.geo" << work;
        // Not there yet: a save through the link would make the settings file.
        QTest::newRow("a link to a settings file not made yet") << "settings link" << settings;
        QTest::newRow("a user's file") << "pattern.bcf" << ProgramFileKind::None;
        QTest::newRow("other case") << "mill.dat" << ProgramFileKind::None;
        QTest::newRow("same name in a sub folder") << "sub/geometry.dat" << ProgramFileKind::None;
        QTest::newRow("a link to a user's file") << "user link" << ProgramFileKind::None;
        QTest::newRow("empty") << "" << ProgramFileKind::None;
    }
    void kinds() {
        QFETCH(QString, name);
        QFETCH(ProgramFileKind, kind);
        QTemporaryDir temporary;
        const QDir dir(temporary.path());
        QVERIFY(dir.mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("folder"))));
        for (const char* file : {"geometry.dat", "Mill.dat", "trigr.ini", "pattern.bcf"}) {
            QFile f(dir.filePath(QString::fromLatin1(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("geometry.dat")), dir.filePath(QStringLiteral("drawing link.geo"))));
        QVERIFY(QFile::link(QStringLiteral("boltcirc.ini"), dir.filePath(QStringLiteral("settings link"))));
        QVERIFY(QFile::link(QStringLiteral("pattern.bcf"), dir.filePath(QStringLiteral("user link"))));

        const QString path = name.isEmpty() ? QString() : dir.filePath(name);
        QCOMPARE(mx::programFileKind(path, dir.path()), kind);
        // Relative names are taken in the current directory, the working folder by default.
        const QString old = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const ProgramFileKind relative = mx::programFileKind(name);
        QDir::setCurrent(old);
        QCOMPARE(relative, kind);
    }

    // A link in the place of each kind of the program's files, in a folder
    // anyone may write that has the sticky bit (as /tmp), leading to a file
    // of the running user's. A work file is never followed: the link is
    // replaced or removed as a name, and reading it is refused. A shared file
    // follows a link of the user's own or of the folder's owner, and refuses
    // anyone else's by name with its owner. The target stays byte for byte
    // unless the link is followed.
    void plantedLinks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("owner");  // of the link: "another user", "this user", "the folder's owner"
        QTest::addColumn<bool>("followed");
        for (const char* name : {"geometry.dat", "aaaa.tmp", "Mill.dat", "trigr.ini", "boltcirc.ini"}) {
            const bool shared = ProgramFile::named(QString::fromLatin1(name)).followsLinks();
            QTest::addRow("%s, another user's link", name) << name << "another user" << false;
            QTest::addRow("%s, this user's link", name) << name << "this user" << shared;
            QTest::addRow("%s, the folder owner's link", name) << name << "the folder's owner" << shared;
        }
    }
    void plantedLinks() {
        QFETCH(QString, name);
        QFETCH(QString, owner);
        QFETCH(bool, followed);
        if (owner != QLatin1String("this user") && ::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString shared = root + QStringLiteral("/shared"), victim = root + QStringLiteral("/mine.dat");
        QVERIFY(QDir().mkdir(shared));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
        if (owner == QLatin1String("the folder's owner"))
            QVERIFY(::chown(QFile::encodeName(shared).constData(), mx::test::kNobody, mx::test::kNobody) == 0);
        QVERIFY(writeBytes(victim, kPrecious));
        const QString link = shared + QLatin1Char('/') + name;
        QVERIFY(QFile::link(victim, link));
        if (owner != QLatin1String("this user")) QVERIFY(lchownTo(link, mx::test::kNobody));
        const ProgramFile file = ProgramFile::named(name, shared);

        QString error;
        mx::ReadFailure failure = mx::ReadFailure::None;
        const auto lines = file.readLines(&error, &failure);
        QCOMPARE(lines.has_value(), followed);
        if (followed) {
            QCOMPARE(*lines, QStringList{QStringLiteral("the victim's own file")});
        } else {
            QCOMPARE(int(failure), int(mx::ReadFailure::RefusedLink));
            if (file.followsLinks())  // named with its owner
                QVERIFY2(error.contains(QStringLiteral("\"%1\" belongs to nobody").arg(link)), qPrintable(error));
        }
        const mx::SaveOutcome saved = file.writeLines({QStringLiteral("new")});
        const bool written = saved.confirmed();
        error = mx::saveMessage(saved);
        if (followed) {
            QVERIFY2(written, qPrintable(error));
            QCOMPARE(fileBytes(victim), QByteArray("new\r\n"));
            QVERIFY(QFileInfo(link).isSymLink());
            return;
        }
        QCOMPARE(fileBytes(victim), kPrecious);
        if (file.followsLinks()) {
            QVERIFY(!written);
            QVERIFY(QFileInfo(link).isSymLink());
        } else {
            // Root may replace the name; the link's target is never touched.
            QVERIFY2(written, qPrintable(error));
            QVERIFY(!QFileInfo(link).isSymLink());
            QCOMPARE(fileBytes(link), QByteArray("new\r\n"));
            QVERIFY(QFile::link(victim, link + QStringLiteral(".again")));
            QVERIFY(ProgramFile(ProgramFileKind::Work, link + QStringLiteral(".again")).removeName());
            QVERIFY(!QFileInfo(link + QStringLiteral(".again")).isSymLink());
        }
        QCOMPARE(fileBytes(victim), kPrecious);
        QCOMPARE(mx::test::entriesOf(root), (QStringList{QStringLiteral("mine.dat"), QStringLiteral("shared")}));
    }

    // A window's settings file is never read from the system's process file
    // system, whose files hold what a process puts there, even through the
    // user's own link; the user's own file, and his link to it, are read.
    void processFilesNeverSettings_data() {
        QTest::addColumn<QByteArray>("linkText");  // of trigr.ini; none: a file of the user's there
        QTest::addColumn<bool>("read");
        QTest::newRow("the user's own file") << QByteArray() << true;
        QTest::newRow("the user's own link to his own file") << QByteArray("mine.ini") << true;
        QTest::newRow("the user's own link to a process's name file") << QByteArray("/proc/self/comm") << false;
        QTest::newRow("the user's own link to a process's folder, then a name") << QByteArray("/proc/self") << false;
    }
    void processFilesNeverSettings() {
        QFETCH(QByteArray, linkText);
        QFETCH(bool, read);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QString path = root + QStringLiteral("/trigr.ini");
        const QByteArray settings = "12\r\n3\r\n";
        QVERIFY(writeBytes(root + (linkText.isNull() ? QStringLiteral("/trigr.ini") : QStringLiteral("/mine.ini")),
                           settings));
        if (!linkText.isNull()) QVERIFY(QFile::link(QFile::decodeName(linkText), path));
        // A link to the folder, and the name file in it.
        if (linkText == "/proc/self") path += QStringLiteral("/comm");
        const ProgramFile file(ProgramFileKind::Settings, path);
        const auto walked = file.walk();
        QVERIFY(walked);
        QString error;
        mx::ReadFailure failure = mx::ReadFailure::None;
        const auto lines = file.readLines(*walked, &error, &failure);
        if (read) {
            QCOMPARE(lines, std::optional(QStringList{QStringLiteral("12"), QStringLiteral("3")}));
            return;
        }
        QCOMPARE(lines, std::nullopt);
        QCOMPARE(int(failure), int(mx::ReadFailure::NotRegularFile));
        QCOMPARE(error, QStringLiteral("It is a file of the system's process file system (/proc), never a settings "
                                       "file: Mensurex neither reads nor writes it."));
    }

    // A chain of links is followed only while every step keeps the rule.
    void linkChains_data() {
        QTest::addColumn<bool>("strangerFirst");  // the first link is another user's, else the second
        QTest::newRow("another user's link first") << true;
        QTest::newRow("another user's link second") << false;
    }
    void linkChains() {
        QFETCH(bool, strangerFirst);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QVERIFY(::chmod(QFile::encodeName(root).constData(), 01777) == 0);
        QVERIFY(writeBytes(root + QStringLiteral("/mine.dat"), kPrecious));
        QVERIFY(QFile::link(QStringLiteral("mine.dat"), root + QStringLiteral("/step")));
        QVERIFY(QFile::link(QStringLiteral("step"), root + QStringLiteral("/Mill.dat")));
        QVERIFY(lchownTo(root + (strangerFirst ? QStringLiteral("/Mill.dat") : QStringLiteral("/step")), mx::test::kNobody));
        QString refusal;
        QCOMPARE(mx::followedPath(root + QStringLiteral("/Mill.dat"), &refusal), std::nullopt);
        QVERIFY2(refusal.contains(QStringLiteral("\"%1\" belongs to nobody")
                                      .arg(root + (strangerFirst ? QStringLiteral("/Mill.dat") : QStringLiteral("/step")))),
                 qPrintable(refusal));
        QVERIFY(!mx::writeTextLines(root + QStringLiteral("/Mill.dat"), {QStringLiteral("x")}).stored());
        QCOMPARE(fileBytes(root + QStringLiteral("/mine.dat")), kPrecious);
    }

    // The same file reached another way is known as the program's: through a
    // bind mount of the working folder (for a file there and for a name not
    // made yet), a hard link, and the lock beside the file a link leads to.
    void sameFileAnotherWay_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("name");
        QTest::addColumn<ProgramFileKind>("kind");
        QTest::newRow("a bind mount, Mill.dat") << "bind mount" << "Mill.dat" << ProgramFileKind::Operations;
        QTest::newRow("a bind mount, a settings file not made yet") << "bind mount" << "trigo.ini" << ProgramFileKind::Settings;
        QTest::newRow("a bind mount, a user's file") << "bind mount" << "pattern.bcf" << ProgramFileKind::None;
        QTest::newRow("a hard link to Mill.dat") << "hard link" << "Mill.dat" << ProgramFileKind::Operations;
        QTest::newRow("a hard link to a user's file") << "hard link" << "pattern.bcf" << ProgramFileKind::None;
        QTest::newRow("the lock beside a linked Mill.dat") << "linked lock" << ".Mill.dat.lock" << ProgramFileKind::Work;
        QTest::newRow("the work files' lock") << "in the folder" << ".geometry.lock" << ProgramFileKind::Work;
    }
    void sameFileAnotherWay() {
        QFETCH(QString, way);
        QFETCH(QString, name);
        QFETCH(ProgramFileKind, kind);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString work = root + QStringLiteral("/work"), other = root + QStringLiteral("/other");
        QVERIFY(QDir().mkdir(work) && QDir().mkdir(other));
        QVERIFY(writeBytes(work + QStringLiteral("/Mill.dat"), "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n"));
        QVERIFY(writeBytes(work + QStringLiteral("/pattern.bcf"), "1\r\n"));
        QString chosen;
        if (way == QLatin1String("bind mount")) {
            // Mounted in a mount namespace of the test's own, which goes with
            // the child that asks: no mount is left on the machine, whatever
            // becomes of the test.
            const std::optional<QByteArray> found = mx::test::runWithPrivateMounts([&] {
                if (::mount(QFile::encodeName(work).constData(), QFile::encodeName(other).constData(), nullptr,
                            MS_BIND, nullptr) != 0)
                    return QByteArray("no mount");
                return QByteArray::number(int(mx::programFileKind(other + QLatin1Char('/') + name, work)));
            });
            QVERIFY2(found, "the child crashed or ran out of time");
            if (*found == mx::test::kNoPrivateMounts || *found == "no mount")
                QSKIP("this system lets the tests mount nothing");
            QCOMPARE(mx::test::entriesOf(other), QStringList{});
            QCOMPARE(ProgramFileKind(found->toInt()), kind);
            return;
        } else if (way == QLatin1String("hard link")) {
            QVERIFY(::link(QFile::encodeName(work + QLatin1Char('/') + name).constData(),
                           QFile::encodeName(other + QStringLiteral("/copy.dat")).constData()) == 0);
            chosen = other + QStringLiteral("/copy.dat");
        } else if (way == QLatin1String("linked lock")) {
            // The working folder's Mill.dat is a link into another folder: its lock lies there.
            QVERIFY(QFile::rename(work + QStringLiteral("/Mill.dat"), other + QStringLiteral("/Mill.dat")));
            QVERIFY(QFile::link(other + QStringLiteral("/Mill.dat"), work + QStringLiteral("/Mill.dat")));
            chosen = other + QLatin1Char('/') + name;
        } else {
            chosen = work + QLatin1Char('/') + name;
        }
        QCOMPARE(mx::programFileKind(chosen, work), kind);
    }

    // A file of more than one name is split by an atomic save: a change to
    // the operations file is refused, naming it and saying that a symbolic
    // link shares it.
    void hardLinkedOperationsFile_data() {
        QTest::addColumn<bool>("hardLinked");
        QTest::newRow("one name") << false;
        QTest::newRow("a second name") << true;
    }
    void hardLinkedOperationsFile() {
        QFETCH(bool, hardLinked);
        QTemporaryDir base;
        const QString mill = QDir(base.path()).filePath(QStringLiteral("Mill.dat"));
        QVERIFY(writeBytes(mill, "x\r\n"));
        if (hardLinked)
            QVERIFY(::link(QFile::encodeName(mill).constData(),
                           QFile::encodeName(QDir(base.path()).filePath(QStringLiteral("shop.dat"))).constData()) == 0);
        const QString refusal = ProgramFile(ProgramFileKind::Operations, mill).changeRefusal();
        if (!hardLinked) {
            QCOMPARE(refusal, QString());
            return;
        }
        QCOMPARE(refusal, QStringLiteral("\"%1\" has 2 names (hard links). A save puts a new file in place of one "
                                         "name, so the other names would keep the old operations: nothing was "
                                         "changed. To share one file between folders, make the other names "
                                         "symbolic links to it.")
                              .arg(mill));
    }

    // What a save killed before its rename left beside the file: the holder
    // of the lock removes its own user's files of the writers' pattern, and
    // nothing else.
    void leftoversOfAKilledSave_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("othersFile");
        QTest::addColumn<bool>("removed");
        QTest::newRow("geometry.dat.saving-Ab3dE9") << "geometry.dat.saving-Ab3dE9" << false << true;
        QTest::newRow("another user's geometry.dat.saving-Ab3dE9") << "geometry.dat.saving-Ab3dE9" << true << false;
        QTest::newRow("five random characters") << "geometry.dat.saving-Ab3dE" << false << false;
        QTest::newRow("seven random characters") << "geometry.dat.saving-Ab3dE9x" << false << false;
        QTest::newRow("not a letter") << "geometry.dat.saving-Ab3dE_" << false << false;
        QTest::newRow("a user's geometry.dat.backup") << "geometry.dat.backup" << false << false;
        QTest::newRow("another file's") << "drawing.dat.saving-Ab3dE9" << false << false;
        QTest::newRow("geometry.dat itself") << "geometry.dat" << false << false;
    }
    void leftoversOfAKilledSave() {
        QFETCH(QString, name);
        QFETCH(bool, othersFile);
        QFETCH(bool, removed);
        if (othersFile && ::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString leftover = root + QLatin1Char('/') + name;
        QVERIFY(writeBytes(leftover, "half a drawing"));
        if (othersFile) QVERIFY(lchownTo(leftover, mx::test::kNobody));
        ProgramFile(ProgramFileKind::Work, root + QStringLiteral("/geometry.dat")).removeLeftovers();
        QCOMPARE(QFileInfo::exists(leftover), !removed);
    }

    // A settings file takes no lock, so another run's save in progress looks
    // like a killed one's but for the system's lock it holds: besides, a
    // leftover of this user's goes only once a minute old by the file
    // system's clock, stamped by a file server whose clock may differ from
    // this run's. A stamp ahead of the clock is never old, however far ahead
    // (past the 292 years a count of nanoseconds holds too). The leftover's
    // age is set from the time the file system stamped it with as it was
    // written. Where the file system makes no unnamed file, the clock is
    // read from a named one, which goes at once.
    void leftoversWithoutALockByTheFileSystemsClock_data() {
        QTest::addColumn<qint64>("ageSeconds");  // negative: stamped ahead of the file system's clock
        QTest::addColumn<int>("runClockAhead");
        QTest::addColumn<bool>("unnamedRefused");
        QTest::addColumn<bool>("removed");
        const qint64 in2381 = QDateTime(QDate(2381, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        const qint64 in1901 = QDateTime(QDate(1901, 12, 14), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        QTest::newRow("just made") << qint64(0) << 0 << false << false;
        QTest::newRow("59 seconds old") << qint64(59) << 0 << false << false;
        QTest::newRow("61 seconds old") << qint64(61) << 0 << false << true;
        QTest::newRow("two minutes old") << qint64(120) << 0 << false << true;
        QTest::newRow("just made, the run's clock two minutes ahead") << qint64(0) << 120 << false << false;
        QTest::newRow("two minutes old, the run's clock two minutes behind") << qint64(120) << -120 << false << true;
        QTest::newRow("stamped an hour ahead") << qint64(-3600) << 0 << false << false;
        QTest::newRow("stamped in 2381") << QDateTime::currentSecsSinceEpoch() - in2381 << 0 << false << false;
        QTest::newRow("stamped in 1901") << QDateTime::currentSecsSinceEpoch() - in1901 << 0 << false << true;
        QTest::newRow("just made, no unnamed files") << qint64(0) << 0 << true << false;
        QTest::newRow("61 seconds old, no unnamed files") << qint64(61) << 0 << true << true;
    }
    void leftoversWithoutALockByTheFileSystemsClock() {
        QFETCH(qint64, ageSeconds);
        QFETCH(int, runClockAhead);
        QFETCH(bool, unnamedRefused);
        QFETCH(bool, removed);
        QTemporaryDir base;
        const QString settings = base.filePath(QStringLiteral("trigr.ini"));
        const QString leftover = settings + QStringLiteral(".saving-Ab3dE9");
        QVERIFY(writeBytes(settings, "DMS=-1\r\n"));
        QVERIFY(writeBytes(leftover, "DMS=0\r\nSha"));
        struct stat written {};
        QVERIFY(::stat(QFile::encodeName(leftover).constData(), &written) == 0);
        timespec stamped[2] = {written.st_mtim, written.st_mtim};
        stamped[0].tv_sec = stamped[1].tv_sec = time_t(written.st_mtim.tv_sec - ageSeconds);
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(leftover).constData(), stamped, 0) == 0);
        QVERIFY(::stat(QFile::encodeName(leftover).constData(), &written) == 0);
        if (written.st_mtim.tv_sec != stamped[1].tv_sec) QSKIP("this file system keeps no such time");
        const ProgramFile file(ProgramFileKind::Settings, settings);
        const std::optional<mx::WalkedPath> walked = file.walk();
        QVERIFY(walked.has_value());
        mx::LeftoverSweeps sweeps;
        g_runClockAhead = runClockAhead;
        {
            std::optional<mx::InjectedUnnamedFilesRefused> refused;
            if (unnamedRefused) refused.emplace(EOPNOTSUPP);
            file.removeLeftovers(*walked, sweeps);
        }
        g_runClockAhead = 0;
        QCOMPARE(QFileInfo::exists(leftover), !removed);
        QCOMPARE(fileBytes(settings), QByteArray("DMS=-1\r\n"));
        // Nothing else is left in the folder: the file made to read the clock is gone.
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 removed ? QStringList{"trigr.ini"} : QStringList({"trigr.ini", "trigr.ini.saving-Ab3dE9"}));
    }

    // Another run's save in progress, stalled before its rename for longer
    // than the leftovers' minute (a slow disk's sync, a run stopped from its
    // terminal), holds the system's lock on its new file: a sweep passes it
    // over, and the save ends with its change in place. A killed run's new
    // file of the same age is free and goes. A file that locks keeps a live
    // save's new file too (one of a run whose lock another user removed).
    void saveInProgressNotSwept_data() {
        QTest::addColumn<ProgramFileKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("killed");
        for (const auto& [kind, name] : {std::pair{ProgramFileKind::Settings, "trigr.ini"},
                                         std::pair{ProgramFileKind::Operations, "Mill.dat"}}) {
            QTest::addRow("%s, a live save stalled two minutes before its rename", name) << kind << name << false;
            QTest::addRow("%s, a killed run's save two minutes old", name) << kind << name << true;
        }
    }
    void saveInProgressNotSwept() {
        QFETCH(ProgramFileKind, kind);
        QFETCH(QString, name);
        QFETCH(bool, killed);
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        const QString path = folder + QLatin1Char('/') + name;
        QVERIFY(writeBytes(path, "old\r\n"));
        const ProgramFile file(kind, path);
        // Stalled once its new file is written, until told to go on ('g')
        // or to die where it stands.
        mx::test::ForkedProcess saving([&](mx::test::ForkedProcess& self) {
            const mx::InjectedBeforeRename stalled([&] {
                self.say('w');
                if (self.hear() != 'g') ::raise(SIGKILL);
            });
            return file.writeLines({QStringLiteral("new")}).confirmed() ? 0 : 1;
        });
        QVERIFY(saving.started());
        QCOMPARE(saving.hear(), 'w');
        QStringList entries = mx::test::entriesOf(folder);
        entries.removeOne(name);
        QCOMPARE(entries.size(), 1);
        const QString leftover = folder + QLatin1Char('/') + entries.first();
        QVERIFY(mx::isLeftoverName(QFile::encodeName(entries.first()), QFile::encodeName(name)));
        if (killed) {
            QVERIFY(saving.say('k'));
            QCOMPARE(saving.finish(), -1);
        }
        const time_t twoMinutesAgo = ::time(nullptr) - 120;
        const timespec stamped[2] = {{twoMinutesAgo, 0}, {twoMinutesAgo, 0}};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(leftover).constData(), stamped, 0) == 0);
        const std::optional<mx::WalkedPath> walked = file.walk();
        QVERIFY(walked.has_value());
        mx::LeftoverSweeps sweeps;
        file.removeLeftovers(*walked, sweeps);
        QCOMPARE(QFileInfo::exists(leftover), !killed);
        if (!killed) {
            QVERIFY(saving.say('g'));
            QCOMPARE(saving.finish(), 0);
        }
        QCOMPARE(fileBytes(path), killed ? QByteArray("old\r\n") : QByteArray("new\r\n"));
        QCOMPARE(mx::test::entriesOf(folder), QStringList{name});
    }

    // Where the file system makes no unnamed file, the file a first save
    // makes to see the mode a new file gets has a name, and lives until it
    // is removed a moment later: a run killed in that moment leaves it
    // beside its new file, and the sweep of a later save removes both; a
    // run stopped there holds both, and its save ends with the file made
    // and nothing beside it.
    void probeOfAKilledRunSwept_data() {
        QTest::addColumn<ProgramFileKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("killed");
        for (const auto& [kind, name] : {std::pair{ProgramFileKind::Settings, "trigr.ini"},
                                         std::pair{ProgramFileKind::Operations, "Mill.dat"}}) {
            QTest::addRow("%s, a live run stopped two minutes with its probe", name) << kind << name << false;
            QTest::addRow("%s, a killed run's probe two minutes old", name) << kind << name << true;
        }
    }
    void probeOfAKilledRunSwept() {
        QFETCH(ProgramFileKind, kind);
        QFETCH(QString, name);
        QFETCH(bool, killed);
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        const QString path = folder + QLatin1Char('/') + name;
        const ProgramFile file(kind, path);
        mx::test::ForkedProcess saving([&](mx::test::ForkedProcess& self) {
            const mx::InjectedUnnamedFilesRefused refused(EOPNOTSUPP);
            const mx::InjectedBeforeProbeRemoval stopped([&] {
                self.say('w');
                if (self.hear() != 'g') ::raise(SIGKILL);
            });
            return file.writeLines({QStringLiteral("new")}).confirmed() ? 0 : 1;
        });
        QVERIFY(saving.started());
        QCOMPARE(saving.hear(), 'w');
        // The save's new file, made first, and the probe.
        const QStringList made = mx::test::entriesOf(folder);
        QCOMPARE(made.size(), 2);
        if (killed) {
            QVERIFY(saving.say('k'));
            QCOMPARE(saving.finish(), -1);
        }
        const time_t twoMinutesAgo = ::time(nullptr) - 120;
        const timespec stamped[2] = {{twoMinutesAgo, 0}, {twoMinutesAgo, 0}};
        for (const QString& entry : made)
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(folder + QLatin1Char('/') + entry).constData(), stamped,
                                0) == 0);
        const std::optional<mx::WalkedPath> walked = file.walk();
        QVERIFY(walked.has_value());
        mx::LeftoverSweeps sweeps;
        file.removeLeftovers(*walked, sweeps);
        QCOMPARE(mx::test::entriesOf(folder), killed ? QStringList() : made);
        if (!killed) {
            QVERIFY(saving.say('g'));
            QCOMPARE(saving.finish(), 0);
        }
        QCOMPARE(mx::test::entriesOf(folder), killed ? QStringList() : QStringList{name});
        if (!killed) QCOMPARE(fileBytes(path), QByteArray("new\r\n"));
    }

    // The sweep removes a leftover only while the name holds the file it
    // judged: the user's own regular file, opened without waiting, locked.
    // What another program puts at the name meanwhile stays: a file given
    // to another user before the open (root may give it; a file of his made
    // at a number the system freed looks the same), a pipe with no writer
    // (an open that waited for one would hold the sweep, and the save
    // behind it, for good), and a file of the user's renamed to the name
    // once the leftover was locked. The sweep runs in a child ended after
    // ten seconds.
    void sweepLeavesWhatWasPutAtTheName_data() {
        QTest::addColumn<QString>("put");  // what is put at the name, and when
        QTest::addColumn<QByteArray>("left");  // what the name holds afterwards: "" for nothing
        QTest::newRow("nothing put there") << "" << QByteArray();
        QTest::newRow("given to another user before the open") << "given away" << QByteArray("half a change");
        QTest::newRow("a pipe before the open") << "pipe" << QByteArray("pipe");
        QTest::newRow("a file of the user's once locked") << "renamed" << kPrecious;
    }
    void sweepLeavesWhatWasPutAtTheName() {
        QFETCH(QString, put);
        QFETCH(QByteArray, left);
        if (put == QLatin1String("given away") && ::geteuid() != 0) QSKIP("giving files away needs root");
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        const QString path = folder + QStringLiteral("/Mill.dat");
        const QString leftover = path + QStringLiteral(".saving-Ab3dE9");
        const QString mine = folder + QStringLiteral("/notes.txt");
        QVERIFY(writeBytes(path, "old\r\n"));
        QVERIFY(writeBytes(leftover, "half a change"));
        QVERIFY(writeBytes(mine, kPrecious));
        const ProgramFile file(ProgramFileKind::Operations, path);
        const mx::test::ChildRun swept = mx::test::runInCappedChild(
            [&] {
                const QByteArray at = QFile::encodeName(leftover);
                // (What is put there is checked by what stands there afterwards.)
                const mx::InjectedBeforeLeftoverOpen beforeOpen([&] {
                    if (put == QLatin1String("given away")) {
                        lchownTo(leftover, mx::test::kNobody);
                    } else if (put == QLatin1String("pipe")) {
                        ::unlink(at.constData());
                        ::mkfifo(at.constData(), 0600);
                    }
                });
                const mx::InjectedBeforeLeftoverRemoval beforeRemoval([&] {
                    if (put == QLatin1String("renamed")) ::rename(QFile::encodeName(mine).constData(), at.constData());
                });
                const std::optional<mx::WalkedPath> walked = file.walk();
                if (!walked) return QVariantMap();
                mx::LeftoverSweeps sweeps;
                file.removeLeftovers(*walked, sweeps);
                return QVariantMap{{QStringLiteral("swept"), true}};
            },
            10);
        QVERIFY2(swept.ran, "the sweep did not end");
        QVERIFY(swept.report.value(QStringLiteral("swept")).toBool());
        struct stat there {};
        const bool stands = ::lstat(QFile::encodeName(leftover).constData(), &there) == 0;
        QCOMPARE(stands ? (S_ISFIFO(there.st_mode) ? QByteArray("pipe") : fileBytes(leftover)) : QByteArray(), left);
        QCOMPARE(fileBytes(path), QByteArray("old\r\n"));
    }

    // One lock path for each file: held and let go within one run (a second
    // hold meanwhile finds it in use), then taken by another run.
    void lockWithinARunThenAnother_data() {
        QTest::addColumn<bool>("workFiles");
        QTest::newRow("the work files' lock") << true;
        QTest::newRow("the operations file's lock") << false;
    }
    void lockWithinARunThenAnother() {
        QFETCH(bool, workFiles);
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        const ProgramFile file = workFiles ? ProgramFile(ProgramFileKind::Work, folder + QStringLiteral("/geometry.dat"))
                                           : ProgramFile(ProgramFileKind::Operations, folder + QStringLiteral("/Mill.dat"));
        QCOMPARE(file.lockPath(), folder + (workFiles ? QStringLiteral("/.geometry.lock") : QStringLiteral("/.Mill.dat.lock")));
        mx::FileLock first(file.lockPath()), second(file.lockPath());
        QVERIFY(bool(first.lock(0)));
        QCOMPARE(second.lock(0).outcome, mx::LockOutcome::Outcome::InUse);
        first.unlock();
        QVERIFY(!first.isLocked());
        QVERIFY(bool(second.lock(0)));
        second.unlock();
        mx::test::OtherRun other;
        if (!workFiles) other.options << QStringLiteral("--operations") << folder + QStringLiteral("/Mill.dat");
        QCOMPARE(other.start(folder), QStringLiteral("held"));
        QCOMPARE(first.lock(0).outcome, mx::LockOutcome::Outcome::InUse);
        QVERIFY(other.end());
        QVERIFY(bool(first.lock(0)));
    }

    // Which files a change locks, and where its lock lies: the work files
    // under their one lock in their folder, the operations file and the
    // settings files in Qt's text beside the file their links lead to, the
    // windows' settings files under none. A lock taken from the file's walk
    // makes its file at that path.
    void whichFilesLock_data() {
        QTest::addColumn<ProgramFileKind>("kind");
        QTest::addColumn<QString>("name");   // in the folder "given"
        QTest::addColumn<bool>("linked");    // a link to the file in the folder "real"
        QTest::addColumn<QString>("lock");   // below the root; empty for none
        QTest::newRow("geometry.dat") << ProgramFileKind::Work << "geometry.dat" << false << "given/.geometry.lock";
        QTest::newRow("Mill.dat") << ProgramFileKind::Operations << "Mill.dat" << false << "given/.Mill.dat.lock";
        QTest::newRow("Mill.dat through a link") << ProgramFileKind::Operations << "Mill.dat" << true
                                                 << "real/.Mill.dat.lock";
        QTest::newRow("trigr.ini") << ProgramFileKind::Settings << "trigr.ini" << false << "";
        QTest::newRow("Mensurex.conf") << ProgramFileKind::QtSettings << "Mensurex.conf" << false
                                       << "given/.Mensurex.conf.lock";
        QTest::newRow("QtProject.conf through a link") << ProgramFileKind::QtSettings << "QtProject.conf" << true
                                                       << "real/.QtProject.conf.lock";
    }
    void whichFilesLock() {
        QFETCH(ProgramFileKind, kind);
        QFETCH(QString, name);
        QFETCH(bool, linked);
        QFETCH(QString, lock);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QVERIFY(QDir(root).mkpath(QStringLiteral("given")) && QDir(root).mkpath(QStringLiteral("real")));
        const QString path = root + QStringLiteral("/given/") + name;
        if (linked) QVERIFY(QFile::link(root + QStringLiteral("/real/") + name, path));
        const ProgramFile file(kind, path);
        QCOMPARE(file.locks(), !lock.isEmpty());
        const QString expected = lock.isEmpty() ? QString() : root + QLatin1Char('/') + lock;
        QCOMPARE(file.lockPath(), expected);
        const std::optional<mx::WalkedPath> walked = file.walk();
        QVERIFY(walked);
        QCOMPARE(file.lockPath(*walked), expected);
        if (lock.isEmpty()) {
            QCOMPARE(file.lockName(*walked), QByteArray());
            return;
        }
        mx::FileLock held(*walked, file.lockName(*walked));
        QCOMPARE(held.path(), expected);
        QVERIFY(bool(held.lock(0)));
        QVERIFY(QFileInfo(expected).isFile());
        QCOMPARE(mx::test::entriesOf(root + (linked ? QStringLiteral("/given") : QStringLiteral("/real"))),
                 linked ? QStringList{name} : QStringList{});
        held.unlock();
        QVERIFY(!QFileInfo::exists(expected));
    }

    // A locked change reads the file as it stands once it holds the lock:
    // another change made between its walk and its lock, where the walk
    // found a file, a plain name not made yet, or the user's link to a file
    // not made yet, is in the file with its own.
    void lockedChangeReadsWhatStandsNow_data() {
        QTest::addColumn<ProgramFileKind>("kind");
        QTest::addColumn<QString>("situation");
        for (const ProgramFileKind kind : {ProgramFileKind::Operations, ProgramFileKind::QtSettings}) {
            const char* name = kind == ProgramFileKind::Operations ? "Mill.dat" : "Mensurex.conf";
            QTest::addRow("%s there", name) << kind << "there";
            QTest::addRow("%s not made yet", name) << kind << "plain";
            QTest::addRow("%s, the user's link to a file not made yet", name) << kind << "link";
        }
    }
    void lockedChangeReadsWhatStandsNow() {
        QFETCH(ProgramFileKind, kind);
        QFETCH(QString, situation);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString name = kind == ProgramFileKind::Operations ? QStringLiteral("Mill.dat") : QStringLiteral("Mensurex.conf");
        QVERIFY(QDir(root).mkdir(QStringLiteral("shared")) && QDir(root).mkdir(QStringLiteral("mine")));
        const QString shared = root + QStringLiteral("/shared/") + name;
        const QByteArray before = situation == QLatin1String("there") ? "first\r\n" : "";
        if (!before.isEmpty()) QVERIFY(writeBytes(shared, before));
        QString mine = shared;
        if (situation == QLatin1String("link")) {
            mine = root + QStringLiteral("/mine/") + name;
            QVERIFY(QFile::link(QStringLiteral("../shared/") + name, mine));
        }
        std::optional<mx::ChangeResult> theirs;
        const mx::ChangeResult result = appendLine(ProgramFile(kind, mine), QStringLiteral("mine"), [&] {
            theirs = appendLine(ProgramFile(kind, shared), QStringLiteral("theirs"), {});
        });
        QVERIFY(theirs);
        QCOMPARE(int(theirs->step), int(mx::ChangeStep::Done));
        QCOMPARE(int(result.step), int(mx::ChangeStep::Done));
        QCOMPARE(fileBytes(shared), before + "theirs\r\nmine\r\n");
        QCOMPARE(mx::test::entriesOf(root + QStringLiteral("/shared")), QStringList{name});
    }

    // Whatever a program that takes no lock does at the name after a locked
    // change read what stood there and before it writes is left as it is,
    // the change stopped and what happened said: a file made where the
    // change found none, the file it read removed, another put in its
    // place. Beside them, a change with nothing done at the name.
    void lockedChangeLeavesWhatItDidNotRead_data() {
        QTest::addColumn<bool>("there");
        QTest::addColumn<QString>("meanwhile");  // "", "put", "removed"
        QTest::addColumn<QString>("reason");     // %1: the path; empty: the change is made
        QTest::newRow("a file there, nothing done at its name") << true << "" << "";
        QTest::newRow("no file yet, a file made at its name")
            << false << "put"
            << "\"%1\" was made by another program while Mensurex changed it; Mensurex leaves it as it is.";
        QTest::newRow("a file there, another put in its place")
            << true << "put"
            << "\"%1\" was replaced while Mensurex changed it; Mensurex leaves what is there now as it is.";
        QTest::newRow("a file there, removed")
            << true << "removed" << "\"%1\" was removed while Mensurex changed it; Mensurex does not make it again.";
    }
    void lockedChangeLeavesWhatItDidNotRead() {
        QFETCH(bool, there);
        QFETCH(QString, meanwhile);
        QFETCH(QString, reason);
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        const QString path = folder + QStringLiteral("/Mill.dat");
        if (there) QVERIFY(writeBytes(path, "first\r\n"));
        const QByteArray put = "put there by another program\r\n";
        const mx::ChangeResult result = appendLine(ProgramFile(ProgramFileKind::Operations, path), QStringLiteral("mine"), {},
                                                   [&] {
                                                       if (meanwhile == QLatin1String("removed")) QVERIFY(QFile::remove(path));
                                                       if (meanwhile != QLatin1String("put")) return;
                                                       QVERIFY(writeBytes(path + QStringLiteral(".new"), put));
                                                       QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                                                                     QFile::encodeName(path).constData()) == 0);
                                                   });
        if (reason.isEmpty()) {
            QCOMPARE(int(result.step), int(mx::ChangeStep::Done));
            QCOMPARE(fileBytes(path), QByteArray("first\r\nmine\r\n"));
            return;
        }
        QCOMPARE(int(result.step), int(mx::ChangeStep::Replaced));
        QCOMPARE(result.reason, reason.arg(path));
        const bool removed = meanwhile == QLatin1String("removed");
        QCOMPARE(QFileInfo::exists(path), !removed);
        if (!removed) QCOMPARE(fileBytes(path), put);
        QCOMPARE(mx::test::entriesOf(folder), removed ? QStringList{} : QStringList{QStringLiteral("Mill.dat")});
    }

    // A change whose new file is in place when the sync of its folder fails
    // is stored: said so, with the doubt, and the step that follows a write
    // in place runs, as for a change the disk confirmed.
    void lockedChangeStoredButNotConfirmed_data() {
        QTest::addColumn<bool>("syncFails");
        QTest::newRow("the disk confirms it") << false;
        QTest::newRow("the folder's sync fails") << true;
    }
    void lockedChangeStoredButNotConfirmed() {
        QFETCH(bool, syncFails);
        QTemporaryDir base;
        const QString path = QDir(base.path()).canonicalPath() + QStringLiteral("/Mill.dat");
        QVERIFY(writeBytes(path, "first\r\n"));
        QList<bool> written;
        mx::ChangeResult result;
        {
            std::optional<mx::InjectedFolderSyncFailure> failing;
            if (syncFails) failing.emplace(EIO);
            result = appendLine(ProgramFile(ProgramFileKind::Operations, path), QStringLiteral("mine"), {}, {},
                                [&](bool lockKept) { written << lockKept; });
        }
        QCOMPARE(int(result.step), int(syncFails ? mx::ChangeStep::Write : mx::ChangeStep::Done));
        QVERIFY(result.stored());
        QCOMPARE(result.saved.kind,
                 syncFails ? mx::SaveOutcome::Kind::SavedNotConfirmed : mx::SaveOutcome::Kind::Saved);
        QCOMPARE(result.reason, syncFails ? QStringLiteral("The change was stored, but the disk did not confirm it "
                                                           "(Input/output error); it may not survive a power cut.")
                                          : QString());
        QCOMPARE(written, QList<bool>{true});
        QCOMPARE(fileBytes(path), QByteArray("first\r\nmine\r\n"));
    }

    void refusals() {
        QCOMPARE(mx::programFileRefusal(QStringLiteral("/d/geometry.dat"), QStringLiteral("/d")),
                 QStringLiteral("The file \"/d/geometry.dat\" is a work file of Mensurex; choose another name."));
        QCOMPARE(mx::programFileRefusal(QStringLiteral("/d/Mill.dat"), QStringLiteral("/d")),
                 QStringLiteral("The file \"/d/Mill.dat\" is the operations file of Mensurex; choose another name."));
        QCOMPARE(mx::programFileRefusal(QStringLiteral("/d/trigo.ini"), QStringLiteral("/d")),
                 QStringLiteral("The file \"/d/trigo.ini\" is a settings file of Mensurex; choose another name."));
        QCOMPARE(mx::programFileRefusal(QStringLiteral("/d/x.bcf"), QStringLiteral("/d")), QString());
    }
};

QTEST_APPLESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
