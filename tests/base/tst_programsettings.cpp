// Tests of the settings files in Qt's own text (Mensurex.conf, QtProject.conf)
// as the program reads and changes them: every step of a change in the
// folder one walk reached, the folders missing on its way made there and
// nowhere else; the user's link to a file not made yet taken as a first run;
// the lock Qt's settings take beside the file, waited for while another
// program holds it, and another writer's changes beside the program's all
// kept; and the programs the file names taken only from a file no other
// user may write. Headless: the other programs are forked processes, and
// the answers are worked out by hand (Qt's text of a few keys).
#include <QtTest>

#include <QLockFile>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSettings>
#include <QSysInfo>
#include <QThread>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

#include "base/atomicreplace.h"
#include "base/calculatorprograms.h"
#include "base/filelock.h"
#include "base/programfiles.h"
#include "base/programsettings.h"
#include "base/qtlock.h"
#include "base/systemtext.h"
#include "base/boundedread.h"
#include "support/accesslists.h"
#include "support/cappedchild.h"
#include "support/otherrun.h"
#include "support/privatemounts.h"
#include "support/testfiles.h"
#include "support/testusers.h"

using mx::IniSettingsFile;
using mx::test::fileBytes;
using mx::test::ForkedProcess;
using mx::test::kDaemon;
using mx::test::kNobody;
using mx::test::playUser;
using mx::test::writeBytes;
using mx::test::link;

namespace {

bool chownTo(const QString& path, int uid, int gid) {
    return ::lchown(QFile::encodeName(path).constData(), uid_t(uid), gid_t(gid)) == 0;
}

bool chmodTo(const QString& path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; }

// Whether Qt's own save of a file is made here.
bool qtSaves() {
    QTemporaryDir folder;
    QSaveFile file(folder.filePath(QStringLiteral("probe")));
    return file.open(QIODevice::WriteOnly) && file.write("x", 1) == 1 && file.commit();
}

// Tells when another process opens a file: a change that has walked to it
// and tries a lock there, say. Only opens after it was made are told.
class LockOpens {
public:
    explicit LockOpens(const QString& file) : fd_(::inotify_init1(IN_CLOEXEC)) {
        if (fd_ >= 0) watch_ = ::inotify_add_watch(fd_, QFile::encodeName(file).constData(), IN_OPEN);
    }
    ~LockOpens() {
        if (fd_ >= 0) ::close(fd_);
    }
    LockOpens(const LockOpens&) = delete;
    LockOpens& operator=(const LockOpens&) = delete;

    bool watching() const { return watch_ >= 0; }
    // Waits for the next open, a minute at most: whether one came.
    bool next() const {
        pollfd ready{fd_, POLLIN, 0};
        if (::poll(&ready, 1, 60000) != 1) return false;
        alignas(inotify_event) char events[4096];
        return ::read(fd_, events, sizeof events) > 0;
    }

private:
    int fd_ = -1;
    int watch_ = -1;
};

// A change that sets one key.
std::function<void(QSettings&)> setting(const QString& key, const QVariant& value) {
    return [key, value](QSettings& settings) { settings.setValue(key, value); };
}

// A lock file's text as Qt programs write it: the holder's process,
// program, host, machine and boot, each on a line.
QByteArray qtLockText(qint64 pid, const QByteArray& program, const QByteArray& host, const QByteArray& machine,
                      const QByteArray& boot) {
    return QByteArray::number(pid) + '\n' + program + '\n' + host + '\n' + machine + '\n' + boot + '\n';
}

// The name of the program file this test runs, as a Qt program's lock names its own.
QByteArray thisProgram() {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName().toUtf8();
}

// The program file this test runs, by its whole path.
QString thisProgramFile() { return QFile::symLinkTarget(QStringLiteral("/proc/self/exe")); }

// Copies the system's sleep to path (a name not made yet), to be run under that name.
bool copyOfSleep(const QByteArray& path) {
    QFile sleep(QStringLiteral("/bin/sleep"));
    if (!sleep.open(QIODevice::ReadOnly)) return false;
    const QByteArray code = sleep.readAll();
    const int copy = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
    if (copy < 0) return false;
    const bool copied = ::write(copy, code.constData(), size_t(code.size())) == code.size();
    return ::close(copy) == 0 && copied;
}

// What the system shows as the program file process pid runs.
QByteArray programFileOf(pid_t pid) {
    char target[PATH_MAX];
    const ssize_t length =
        ::readlink(("/proc/" + QByteArray::number(qint64(pid)) + "/exe").constData(), target, sizeof target);
    return length > 0 ? QByteArray(target, length) : QByteArray();
}

// This boot's id, as the system gives it.
QByteArray thisBoot() {
    QFile id(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return id.open(QIODevice::ReadOnly) ? id.readAll().trimmed() : QByteArray();
}

// The number of a process that has ended (and been waited for).
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    if (child < 0) return -1;
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return child;
}

// Qt's lock at path, taken by a Qt program that then ended without letting it go.
bool lockOfAProgramThatEnded(const QString& path) {
    ForkedProcess ended([&](ForkedProcess&) {
        QLockFile lock(path);
        ::_exit(lock.lock() ? 0 : 1);
        return 1;
    });
    return ended.finish() == 0 && QFileInfo(path).isFile();
}

// A change's outcome as yes or no, with its reason in *reason.
bool changeOf(IniSettingsFile& settings, const std::function<void(QSettings&)>& edit, QString* reason) {
    const mx::SettingsChange outcome = settings.change(edit);
    *reason = outcome.reason;
    return bool(outcome);
}

// The calculators tried when no settings file may name any, written out
// here, so that a change of the program's list shows.
const QStringList kDefaultCalculators{"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk",
                                      "xcalc"};

// The programs the settings file read names, where it may name any, and
// the refusal, on a line of its own (empty where they are taken).
QByteArray programsAndRefusal(const IniSettingsFile& settings) {
    QString refusal;
    const QStringList programs =
        mx::calculatorPrograms(settings.path(), settings.fileRead(), settings.folderOpenToOthers(), settings.values(),
                               &refusal);
    return (programs.join(u'|') + u'\n' + refusal).toUtf8();
}

// The same of the settings file at file, as this run reads it; or why it
// was not read.
QByteArray programsRead(const QString& file) {
    IniSettingsFile settings(file);
    QString refusal;
    if (!settings.read(&refusal)) return QByteArray("not read: ") + refusal.toUtf8();
    return programsAndRefusal(settings);
}

// The refusal of the programs a settings file of owner's names, for other
// users who may write it.
QString refusedAsWritable(const QString& file, const QString& owner = QStringLiteral("daemon")) {
    return QStringLiteral("The settings file \"%1\" belongs to %2, but other users may write it. Mensurex starts "
                          "only the programs named in a settings file that no other user may write, so it tries its "
                          "default calculators.")
        .arg(file, owner);
}

// The user list the Calculators rule reads in a test (mx::InjectedLocalUsers),
// in the system's passwd and group forms: root, daemon and nobody, each with
// a group of the same number, users (100) with nobody in it, and the lines a
// test adds (one of daemon's number, 1, in place of daemon's own);
// daemonGroup is the group list's line for daemon's number.
bool writeUserList(const QString& passwd, const QString& groups, const QByteArray& morePasswd = {},
                   const QByteArray& daemonGroup = "daemon:x:1:\n", const QByteArray& moreGroups = {}) {
    const bool daemonRenamed = QRegularExpression(QStringLiteral("(^|\n)[^:\n]*:[^:\n]*:1:"))
                                   .match(QString::fromLatin1(morePasswd))
                                   .hasMatch();
    return writeBytes(passwd, "root:x:0:0:root:/root:/bin/sh\n" +
                                  QByteArray(daemonRenamed ? "" : "daemon:x:1:1:daemon:/usr/sbin:/bin/false\n") +
                                  "nobody:x:65534:65534:nobody:/nonexistent:/bin/false\n" + morePasswd) &&
           writeBytes(groups, "root:x:0:\n" + daemonGroup + "users:x:100:nobody\nnogroup:x:65534:\n" + moreGroups);
}

}  // namespace

class TestProgramSettings : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { mx::IniSettingsFile::setLockWaitMs(0); }

    // A settings save keeps the file's access control list, as every save
    // does, where the system mounts no /proc too. First of the tests: once
    // this program has made a temporary file with /proc, Qt's own saves
    // (the settings' scratch file) in a child that hides it fail, as they
    // never do in a run that starts without it.
    void settingsSaveKeepsTheAccessList_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<bool>("withoutProc");
        QTest::addColumn<int>("mode");
        using namespace mx::test;
        const QByteArray nobodyWrites = aclBytes({{kAclOwner, 6}, {kAclUser, 6, quint32(kNobody)},
                                                  {kAclGroupOwner, 4}, {kAclMask, 6}, {kAclOthers, 0}});
        const QByteArray nobodyReads = aclBytes({{kAclOwner, 6}, {kAclUser, 4, quint32(kNobody)},
                                                 {kAclGroupOwner, 0}, {kAclMask, 4}, {kAclOthers, 0}});
        QTest::newRow("no list") << QByteArray() << false << 0640;
        QTest::newRow("nobody may read and write it") << nobodyWrites << false << 0660;
        QTest::newRow("no list, without /proc") << QByteArray() << true << 0640;
        QTest::newRow("nobody may read it, without /proc") << nobodyReads << true << 0640;
    }
    void settingsSaveKeepsTheAccessList() {
        QFETCH(QByteArray, list);
        QFETCH(bool, withoutProc);
        QFETCH(int, mode);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        QVERIFY(chmodTo(folder, 0755) && chownTo(folder, kDaemon, kDaemon));
        const QString file = folder + QStringLiteral("/Mensurex.conf");
        QVERIFY(writeBytes(file, "[General]\nplace=A\n"));
        QVERIFY(chownTo(file, kDaemon, kDaemon) && chmodTo(file, 0640));
        if (!list.isEmpty() && !mx::test::setAcl(file, list)) QSKIP("this file system keeps no access lists");
        const auto change = [&] {
            if (!playUser(kDaemon)) return QByteArray("cannot play the user");
            if (withoutProc && !qtSaves()) return QByteArray("Qt saves nothing");
            IniSettingsFile settings(file);
            QString error;
            if (!settings.read(&error) ||
                !changeOf(settings, setting(QStringLiteral("toolbar"), QStringLiteral("Zoom")), &error))
                return error.toUtf8();
            return QByteArray("changed");
        };
        const auto answer = withoutProc ? mx::test::runWithoutProc(change, 30) : mx::test::runInCappedChild(change, 30);
        if (answer == mx::test::kNoPrivateMounts || answer == mx::test::kProcNotHidden)
            QSKIP("this system lets the tests hide no /proc");
        if (answer == "Qt saves nothing") QSKIP("run first: Qt saves nothing without /proc after a save with it");
        QCOMPARE(answer.value_or("no answer"), QByteArray("changed"));
        QCOMPARE(fileBytes(file), QByteArray("[General]\nplace=A\ntoolbar=Zoom\n"));
        QCOMPARE(mx::test::aclOf(file), std::optional(list));
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), mode);
    }
    // The user's own link to the settings file, one of two profiles, switched
    // to the other between the change's read and its write: the change lands
    // in the file it read, and the other profile keeps its own keys byte for
    // byte.
    void changeWritesTheFileItRead_data() {
        QTest::addColumn<bool>("switched");
        QTest::newRow("the user's link left as it is") << false;
        QTest::newRow("the user's link switched to another profile before the write") << true;
    }
    void changeWritesTheFileItRead() {
        QFETCH(bool, switched);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QVERIFY(QDir(root).mkpath(QStringLiteral("config/Mensurex")) && QDir(root).mkdir(QStringLiteral("profileA")) &&
                QDir(root).mkdir(QStringLiteral("profileB")));
        const QByteArray profileB = "[General]\nprofile=B\nonlyInB=kept\n";
        QVERIFY(writeBytes(root + QStringLiteral("/profileA/Mensurex.conf"), "[General]\nprofile=A\n"));
        QVERIFY(writeBytes(root + QStringLiteral("/profileB/Mensurex.conf"), profileB));
        const QString file = root + QStringLiteral("/config/Mensurex/Mensurex.conf");
        QVERIFY(link("../../profileA/Mensurex.conf", file));

        IniSettingsFile settings(file);
        QVERIFY(settings.read());
        mx::InjectedBeforeSettingsWrite swap([&] {
            if (!switched) return;
            QVERIFY(QFile::remove(file));
            QVERIFY(link("../../profileB/Mensurex.conf", file));
        });
        QString error;
        QVERIFY2(changeOf(settings, setting(QStringLiteral("toolbar"), QStringLiteral("Zoom")), &error),
                 qPrintable(error));
        QCOMPARE(fileBytes(root + QStringLiteral("/profileA/Mensurex.conf")),
                 QByteArray("[General]\nprofile=A\ntoolbar=Zoom\n"));
        QCOMPARE(fileBytes(root + QStringLiteral("/profileB/Mensurex.conf")), profileB);
        QVERIFY(QFileInfo(file).isSymLink());
    }

    // The settings folder made by the change's own walk, as the system's
    // mkdir makes it: where none is yet, where the user's own link for
    // ".config" leads; and never through another user's link planted as
    // ".config" in a home folder anyone may write (with the sticky bit).
    void settingsFolderMadeByTheWalk_data() {
        QTest::addColumn<int>("configLink");  // -1: no .config at all; 0: the user's link; else its owner
        QTest::addColumn<QString>("madeAt");  // below the root; empty: refused
        QTest::newRow("no settings folder yet") << -1 << "home/.config/Mensurex/Mensurex.conf";
        QTest::newRow("the user's own link as .config") << 0 << "elsewhere/Mensurex/Mensurex.conf";
        QTest::newRow("another user's link as .config in a sticky home") << kNobody << "";
    }
    void settingsFolderMadeByTheWalk() {
        QFETCH(int, configLink);
        QFETCH(QString, madeAt);
        if (configLink > 0 && ::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString home = root + QStringLiteral("/home"), elsewhere = root + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkdir(home) && QDir().mkdir(elsewhere));
        QVERIFY(chmodTo(home, 01777));
        if (configLink >= 0) QVERIFY(link(QFile::encodeName(elsewhere), home + QStringLiteral("/.config")));
        if (configLink > 0) {
            QVERIFY(chownTo(elsewhere, configLink, configLink));
            QVERIFY(chownTo(home + QStringLiteral("/.config"), configLink, configLink));
        }
        const mode_t oldMask = ::umask(022);
        IniSettingsFile settings(home + QStringLiteral("/.config/Mensurex/Mensurex.conf"));
        QString error;
        const bool changed = changeOf(settings, setting(QStringLiteral("toolbar"), QStringLiteral("Zoom")), &error);
        ::umask(oldMask);
        if (madeAt.isEmpty()) {
            QVERIFY(!changed);
            QCOMPARE(error, QStringLiteral("The link \"%1/.config\" belongs to nobody. In a folder that anyone may "
                                           "write, Mensurex follows only its user's own links and those of the "
                                           "folder's owner, so it neither reads nor writes through this one.")
                                .arg(home));
            QCOMPARE(mx::test::entriesOf(elsewhere), QStringList());
            return;
        }
        QVERIFY2(changed, qPrintable(error));
        QCOMPARE(fileBytes(root + QLatin1Char('/') + madeAt), QByteArray("[General]\ntoolbar=Zoom\n"));
        struct stat folder {};
        QVERIFY(::stat(QFile::encodeName(QFileInfo(root + QLatin1Char('/') + madeAt).path()).constData(), &folder) == 0);
        QCOMPARE(folder.st_mode & 07777, mode_t(0755));
        // Nothing beside the file: the locks went with the change.
        QCOMPARE(mx::test::entriesOf(QFileInfo(root + QLatin1Char('/') + madeAt).path()),
                 QStringList{QStringLiteral("Mensurex.conf")});
    }

    // A settings file not made yet: missing, or the user's link to a name
    // not made yet (as a dotfiles manager leaves it) is a first run's, read
    // as empty without a word, and the first change makes the file where the
    // link leads, the link staying a link. Another user's link in a folder
    // anyone may write is refused, and nothing is made through it.
    void firstRunThroughALink_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("linkOwner");  // -1: no link, the file itself missing; 0: the user's link
        for (const QString& name : {QStringLiteral("Mensurex.conf"), QStringLiteral("QtProject.conf")}) {
            QTest::addRow("%s missing", qPrintable(name)) << name << -1;
            QTest::addRow("%s, the user's link to a file not made yet", qPrintable(name)) << name << 0;
            QTest::addRow("%s, another user's link to a file not made yet", qPrintable(name)) << name << kNobody;
        }
    }
    void firstRunThroughALink() {
        QFETCH(QString, name);
        QFETCH(int, linkOwner);
        if (linkOwner > 0 && ::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString config = root + QStringLiteral("/config"), dotfiles = root + QStringLiteral("/dotfiles");
        QVERIFY(QDir().mkdir(config) && QDir().mkdir(dotfiles));
        QVERIFY(chmodTo(config, 01777));
        const QString file = config + QLatin1Char('/') + name;
        if (linkOwner >= 0) QVERIFY(link("../dotfiles/" + QFile::encodeName(name), file));
        if (linkOwner > 0) QVERIFY(chownTo(file, linkOwner, linkOwner));
        const QString refusedLink = QStringLiteral("The link \"%1\" belongs to nobody. In a folder that anyone may "
                                                   "write, Mensurex follows only its user's own links and those of "
                                                   "the folder's owner, so it neither reads nor writes through this "
                                                   "one.")
                                        .arg(file);

        IniSettingsFile settings(file);
        QString refusal;
        const bool read = settings.read(&refusal);
        QString error;
        const bool changed =
            changeOf(settings, setting(QStringLiteral("FileDialog/viewMode"), QStringLiteral("Detail")),
                                             &error);
        QCOMPARE(QFileInfo(file).isSymLink(), linkOwner >= 0);
        if (linkOwner > 0) {
            QVERIFY(!read);
            QCOMPARE(refusal, refusedLink);
            QVERIFY(!changed);
            QCOMPARE(error, refusedLink);
            QCOMPARE(mx::test::entriesOf(dotfiles), QStringList());
            return;
        }
        QVERIFY2(read, qPrintable(refusal));
        QCOMPARE(refusal, QString());
        QVERIFY2(changed, qPrintable(error));
        QCOMPARE(fileBytes(linkOwner == 0 ? dotfiles + QLatin1Char('/') + name : file),
                 QByteArray("[FileDialog]\nviewMode=Detail\n"));
        QCOMPARE(settings.values().value(QStringLiteral("FileDialog/viewMode")).toString(), QStringLiteral("Detail"));
    }

    // A file put at the settings file's name by a program that takes no
    // lock, after the change read the file and before it writes: left as
    // it is, the change refused with a message saying what happened, a file
    // made where the change found none or another put in its place. Beside
    // it, a change with nothing put there.
    void fileMadeAtTheNameMeanwhileKept_data() {
        QTest::addColumn<bool>("there");    // a file at the name when the change walks
        QTest::addColumn<bool>("putThere");  // another file put at the name before the write
        QTest::newRow("a file there, nothing put at its name") << true << false;
        QTest::newRow("no file yet, nothing put at its name") << false << false;
        QTest::newRow("a file there, another put in its place") << true << true;
        QTest::newRow("no file yet, a file put at its name") << false << true;
    }
    void fileMadeAtTheNameMeanwhileKept() {
        QFETCH(bool, there);
        QFETCH(bool, putThere);
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        const QString file = folder + QStringLiteral("/Mensurex.conf");
        if (there) QVERIFY(writeBytes(file, "[General]\nkept=1\n"));
        const QByteArray put = "[General]\nput=by another program\n";
        mx::InjectedBeforeSettingsWrite meanwhile([&] {
            if (!putThere) return;
            const QString beside = file + QStringLiteral(".new");
            QVERIFY(writeBytes(beside, put));
            QVERIFY(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(file).constData()) == 0);
        });
        IniSettingsFile settings(file);
        QString error;
        const bool changed = changeOf(settings, setting(QStringLiteral("toolbar"), QStringLiteral("Zoom")), &error);
        if (!putThere) {
            QVERIFY2(changed, qPrintable(error));
            QCOMPARE(fileBytes(file), there ? QByteArray("[General]\nkept=1\ntoolbar=Zoom\n")
                                            : QByteArray("[General]\ntoolbar=Zoom\n"));
        } else {
            QVERIFY(!changed);
            QCOMPARE(error, (there ? QStringLiteral("\"%1\" was replaced while Mensurex changed it; Mensurex leaves "
                                                    "what is there now as it is.")
                                   : QStringLiteral("\"%1\" was made by another program while Mensurex changed it; "
                                                    "Mensurex leaves it as it is."))
                                .arg(file));
            QCOMPARE(fileBytes(file), put);
        }
        QCOMPARE(mx::test::entriesOf(folder), QStringList{QStringLiteral("Mensurex.conf")});
    }

    // What the file read tells after a change is of the file the change
    // wrote, also where the change made it: its owner, group and mode, as
    // the system tells them of the file now at the name. Beside it, a file
    // there before the change.
    void fileReadAfterAChange_data() {
        QTest::addColumn<bool>("there");
        QTest::newRow("a file there already") << true;
        QTest::newRow("a file not made yet") << false;
    }
    void fileReadAfterAChange() {
        QFETCH(bool, there);
        QTemporaryDir base;
        const QString file = QDir(base.path()).canonicalPath() + QStringLiteral("/Mensurex.conf");
        if (there) {
            QVERIFY(writeBytes(file, "[General]\nkept=1\n"));
            QVERIFY(chmodTo(file, 0640));
        }
        IniSettingsFile settings(file);
        QVERIFY(settings.read());
        QCOMPARE(settings.fileRead().has_value(), there);
        const mode_t oldMask = ::umask(027);
        const mx::SettingsChange outcome = settings.change(setting(QStringLiteral("toolbar"), QStringLiteral("Zoom")));
        ::umask(oldMask);
        QVERIFY2(outcome, qPrintable(outcome.reason));
        struct stat now {};
        QVERIFY(::lstat(QFile::encodeName(file).constData(), &now) == 0);
        QVERIFY(settings.fileRead().has_value());
        const struct stat& read = settings.fileRead()->info;
        QCOMPARE(read.st_mode, mode_t(S_IFREG | 0640));
        QCOMPARE(read.st_mode, now.st_mode);
        QCOMPARE(read.st_uid, now.st_uid);
        QCOMPARE(read.st_gid, now.st_gid);
        QCOMPARE(read.st_dev, now.st_dev);
    }

    // A change's outcome as the disk and the file tell it: stored and
    // confirmed; not stored where the new file's sync fails (a change is
    // synced before it takes the file's place), the file left as it was;
    // stored but not confirmed where the folder's sync fails, told so; and
    // refused, with the reason a read gives, where the file under the locks
    // is one the program does not read (saved as UTF-16 since it was read).
    void changeToldAsTheDiskTellsIt_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("kind");  // mx::SettingsChange::Kind
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("reason");
        const auto kind = [](mx::SettingsChange::Kind k) { return int(k); };
        QTest::newRow("nothing fails") << "" << kind(mx::SettingsChange::Kind::Stored) << true << "";
        QTest::newRow("the new file's sync fails")
            << "file sync" << kind(mx::SettingsChange::Kind::NotWritten) << false << "Input/output error";
        QTest::newRow("the folder's sync fails")
            << "folder sync" << kind(mx::SettingsChange::Kind::NotWritten) << true
            << "The change was stored, but the disk did not confirm it (Input/output error); it may not survive "
               "a power cut.";
        QTest::newRow("the file saved as UTF-16 since it was read")
            << "UTF-16" << kind(mx::SettingsChange::Kind::Refused) << false
            << "It was saved as UTF-16 (it begins with a byte-order mark); save it as UTF-8 text.";
    }
    void changeToldAsTheDiskTellsIt() {
        QFETCH(QString, fault);
        QFETCH(int, kind);
        QFETCH(bool, stored);
        QFETCH(QString, reason);
        QTemporaryDir base;
        const QString file = QDir(base.path()).canonicalPath() + QStringLiteral("/Mensurex.conf");
        const QByteArray before = "[General]\nkept=1\n";
        QVERIFY(writeBytes(file, before));
        IniSettingsFile settings(file);
        QVERIFY(settings.read());
        // "[General]" in UTF-16, with its byte-order mark.
        const QByteArray utf16("\xFF\xFE[\0G\0e\0n\0e\0r\0a\0l\0]\0\n\0", 22);
        if (fault == QLatin1String("UTF-16")) QVERIFY(writeBytes(file, utf16));
        std::optional<mx::InjectedFileSyncFailure> fileSync;
        std::optional<mx::InjectedFolderSyncFailure> folderSync;
        if (fault == QLatin1String("file sync")) fileSync.emplace(EIO);
        if (fault == QLatin1String("folder sync")) folderSync.emplace(EIO);
        const mx::SettingsChange outcome = settings.change(setting(QStringLiteral("added"), 2));
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(bool(outcome), kind == int(mx::SettingsChange::Kind::Stored));
        QCOMPARE(outcome.stored, stored);
        QCOMPARE(outcome.reason, reason);
        const QByteArray left = fault == QLatin1String("UTF-16") ? utf16 : before;
        QCOMPARE(fileBytes(file), stored ? QByteArray("[General]\nadded=2\nkept=1\n") : left);
    }

    // What a change killed before its rename left beside a settings file
    // (the writer's new file of its name) is removed by the next change,
    // under the file's locks: the user's own only; another user's, and a
    // file of the user's own naming, stay.
    void killedChangesLeftoversRemoved_data() {
        QTest::addColumn<QString>("name");  // the settings file
        QTest::addColumn<QString>("beside");
        QTest::addColumn<int>("owner");  // -1: the user's own
        QTest::addColumn<bool>("removed");
        for (const QString& name : {QStringLiteral("Mensurex.conf"), QStringLiteral("QtProject.conf")}) {
            QTest::addRow("%s, the user's %s.saving-Ab3dE9", qPrintable(name), qPrintable(name))
                << name << name + QStringLiteral(".saving-Ab3dE9") << -1 << true;
            QTest::addRow("%s, another user's %s.saving-Ab3dE9", qPrintable(name), qPrintable(name))
                << name << name + QStringLiteral(".saving-Ab3dE9") << kNobody << false;
            QTest::addRow("%s, the user's %s.backup", qPrintable(name), qPrintable(name))
                << name << name + QStringLiteral(".backup") << -1 << false;
        }
    }
    void killedChangesLeftoversRemoved() {
        QFETCH(QString, name);
        QFETCH(QString, beside);
        QFETCH(int, owner);
        QFETCH(bool, removed);
        if (owner >= 0 && ::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        const QString file = folder + QLatin1Char('/') + name, leftover = folder + QLatin1Char('/') + beside;
        QVERIFY(writeBytes(file, "[General]\nkept=1\n"));
        QVERIFY(writeBytes(leftover, "[General]\nhalf="));
        if (owner >= 0) QVERIFY(chownTo(leftover, owner, owner));
        IniSettingsFile settings(file);
        QString error;
        QVERIFY2(changeOf(settings, setting(QStringLiteral("added"), 2), &error), qPrintable(error));
        QCOMPARE(fileBytes(file), QByteArray("[General]\nadded=2\nkept=1\n"));
        QCOMPARE(QFileInfo::exists(leftover), !removed);
    }

    // A settings path the system refuses on the way (a folder on it that is
    // a file, a folder this user may not pass through) is a refusal with
    // the system's reason, not a first run's file: nothing is taken for
    // empty. Beside it, a file and a folder truly missing, read as a first
    // run's.
    void refusedPathNotAFirstRun_data() {
        QTest::addColumn<QString>("path");  // below the root
        QTest::addColumn<int>("user");      // -1: the test's own
        QTest::addColumn<QString>("refusal");  // empty: a first run's
        QTest::newRow("the file missing") << "config/Mensurex.conf" << -1 << "";
        QTest::newRow("a folder on the way missing") << "config/Mensurex/Mensurex.conf" << -1 << "";
        QTest::newRow("a folder on the way a file") << "config/plain/Mensurex.conf" << -1
                                                    << mx::systemError(ENOTDIR);
        QTest::newRow("a folder nobody may pass through, as nobody") << "config/closed/Mensurex/Mensurex.conf"
                                                                     << kNobody << mx::systemError(EACCES);
    }
    void refusedPathNotAFirstRun() {
        QFETCH(QString, path);
        QFETCH(int, user);
        QFETCH(QString, refusal);
        if (user >= 0 && ::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QVERIFY(QDir(root).mkpath(QStringLiteral("config/closed")));
        QVERIFY(writeBytes(root + QStringLiteral("/config/plain"), "a file of the user's\n"));
        QVERIFY(chmodTo(root, 0755) && chmodTo(root + QStringLiteral("/config/closed"), 0700));
        const QString file = root + QLatin1Char('/') + path;
        const auto answer = mx::test::runInCappedChild(
            [&] {
                if (user > 0 && !playUser(user)) return QByteArray("cannot play the user");
                IniSettingsFile settings(file);
                QString why;
                if (!settings.read(&why)) return QByteArray("refused: ") + why.toUtf8();
                return QByteArray("read, holding ") + settings.values().allKeys().join(u',').toUtf8();
            },
            30);
        QVERIFY(answer);
        QCOMPARE(QString::fromUtf8(*answer),
                 refusal.isEmpty() ? QStringLiteral("read, holding ") : QStringLiteral("refused: ") + refusal);
    }

    // The lock Qt's settings take for a file they write ("<file>.lock",
    // QLockFile), held by another program: the change waits for it, writes
    // nothing while it is held, goes through once it is freed within the
    // wait, and gives up with a message naming it when it is not.
    void qtsLockWaitedFor_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("holdMs");  // -1: not held; 0: held until the change gave up
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("waitMs");  // the wait the test sets; 0: the program's own
        for (const QString& name : {QStringLiteral("Mensurex.conf"), QStringLiteral("QtProject.conf")}) {
            QTest::addRow("%s, Qt's lock free", qPrintable(name)) << name << -1 << true << 0;
            QTest::addRow("%s, Qt's lock freed within the wait", qPrintable(name)) << name << 1000 << true << 0;
            QTest::addRow("%s, Qt's lock held past the wait", qPrintable(name)) << name << 0 << false << 300;
        }
    }
    void qtsLockWaitedFor() {
        QFETCH(QString, name);
        QFETCH(int, holdMs);
        QFETCH(bool, changed);
        QFETCH(int, waitMs);
        mx::IniSettingsFile::setLockWaitMs(waitMs);
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        const QString file = folder + QLatin1Char('/') + name;
        const QByteArray before = "[General]\nkept=1\n";
        QVERIFY(writeBytes(file, before));

        std::optional<ForkedProcess> holder;
        if (holdMs >= 0) {
            holder.emplace([&](ForkedProcess& self) {
                QLockFile lock(file + QStringLiteral(".lock"));
                if (!lock.lock()) return 1;
                self.say('h');
                if (holdMs > 0)
                    QThread::msleep(holdMs);
                else
                    self.hear();
                // Whether the file was left alone while the lock was held.
                QFile held(file);
                const bool untouched = held.open(QIODevice::ReadOnly) && held.readAll() == before;
                lock.unlock();
                return untouched ? 0 : 2;
            });
            QVERIFY(holder->started());
            QCOMPARE(holder->hear(), 'h');
        }
        IniSettingsFile settings(file);
        QString error;
        const bool done = changeOf(settings, setting(QStringLiteral("added"), 2), &error);
        if (holder) {
            if (holdMs == 0) QVERIFY(holder->say('g'));
            QCOMPARE(holder->finish(), 0);
        }
        QCOMPARE(done, changed);
        if (changed) {
            QCOMPARE(error, QString());
            QCOMPARE(fileBytes(file), QByteArray("[General]\nadded=2\nkept=1\n"));
        } else {
            QCOMPARE(error, QStringLiteral("Another program is changing it: Qt's lock \"%1.lock\" was not freed "
                                           "within 0.3 seconds. Try again in a moment.")
                                .arg(file));
            QCOMPARE(fileBytes(file), before);
        }
        // Neither lock is left behind.
        QCOMPARE(mx::test::entriesOf(folder), QStringList{name});
    }

    // What stands at Qt's lock name and at its removal lock's name
    // ("<lock>.rmlock"), at every try of the change: the lock file of a
    // program that ended without freeing it is taken over, as Qt takes it,
    // also one that Qt cannot remove (a root program's, run with the user's
    // HOME, in the user's own folder), and with it a removal lock that
    // another program left so; a live holder's is waited for and the change
    // refused, saying so. Anything there that is not a regular file (a
    // pipe, which would be waited on for good; a link, which may lead to a
    // device that never ends) is refused within the wait, naming it, whether
    // it stood there from the start, was put there during the wait, or
    // between the look that found a lock file there and its open; what
    // stands there and the file are left as they were.
    void qtsLockNameLookedAt_data() {
        QTest::addColumn<QString>("there");    // at the lock's name
        QTest::addColumn<QString>("removal");  // at the removal lock's name; empty: nothing
        QTest::addColumn<int>("user");         // who changes the file, in a folder of their own; 0: this user
        QTest::addColumn<QString>("error");    // empty: changed; %1: the lock
        const QString held = QStringLiteral("Another program is changing it: Qt's lock \"%1\" was not freed within "
                                            "0.3 seconds. Try again in a moment.");
        const QString notRegular = QStringLiteral("Qt's lock \"%1\" could not be made: it is not a regular file.");
        const QString removalNotRegular =
            QStringLiteral("Qt's lock \"%1\" could not be made: \"%1.rmlock\" is not a regular file.");
        QTest::newRow("the lock of a program that ended") << "ended" << "" << 0 << "";
        QTest::newRow("a pipe") << "pipe" << "" << 0 << notRegular;
        QTest::newRow("a link to a device") << "device link" << "" << 0 << notRegular;
        QTest::newRow("a link to the lock of a program that ended") << "ended link" << "" << 0 << notRegular;
        QTest::newRow("a live program's lock, a pipe put in its place during the wait")
            << "held, then a pipe" << "" << 0 << notRegular;
        QTest::newRow("the lock of a program that ended, a pipe put in its place once looked at")
            << "ended, then a pipe" << "" << 0 << notRegular;
        QTest::newRow("the lock of a program that ended, and a removal lock another left")
            << "ended" << "ended" << 0 << "";
        QTest::newRow("the lock of a program that ended, a pipe at its removal lock")
            << "ended" << "pipe" << 0 << removalNotRegular;
        QTest::newRow("the lock of a program that ended, a link to a device at its removal lock")
            << "ended" << "device link" << 0 << removalNotRegular;
        QTest::newRow("a root program's lock that ended, in the user's folder") << "ended" << "" << kDaemon << "";
        QTest::newRow("a root program's lock held past the wait, in the user's folder")
            << "held" << "" << kDaemon << held;
    }
    void qtsLockNameLookedAt() {
        QFETCH(QString, there);
        QFETCH(QString, removal);
        QFETCH(int, user);
        QFETCH(QString, error);
        if (user != 0 && ::geteuid() != 0) QSKIP("playing other users needs root");
        mx::IniSettingsFile::setLockWaitMs(300);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath(), folder = root + QStringLiteral("/config");
        QVERIFY(QDir(root).mkdir(QStringLiteral("config")) && chmodTo(root, 0755));
        const QString file = folder + QStringLiteral("/Mensurex.conf"), qtLock = file + QStringLiteral(".lock");
        const QByteArray before = "[General]\nkept=1\n";
        QVERIFY(writeBytes(file, before));
        if (user != 0) {
            QVERIFY(chownTo(folder, user, user) && chownTo(file, user, user));
            QVERIFY(chmodTo(folder, 0755) && chmodTo(file, 0644));
        }
        std::optional<ForkedProcess> holder;
        // Puts what a row names at path.
        const auto place = [&](const QString& what, const QString& path) {
            const QByteArray name = QFile::encodeName(path);
            if (what == QLatin1String("pipe")) {
                QVERIFY(::mkfifo(name.constData(), 0600) == 0);
            } else if (what == QLatin1String("device link")) {
                QVERIFY(link("/dev/zero", path));
            } else if (what == QLatin1String("ended link")) {
                QVERIFY(lockOfAProgramThatEnded(root + QStringLiteral("/elsewhere.lock")));
                QVERIFY(link(QFile::encodeName(root + QStringLiteral("/elsewhere.lock")), path));
            } else if (what.startsWith(QLatin1String("held"))) {
                holder.emplace([path](ForkedProcess& self) {
                    QLockFile lock(path);
                    if (!lock.lock()) return 1;
                    self.say('h');
                    self.hear();
                    return 0;
                });
                QCOMPARE(holder->hear(), 'h');
            } else {
                QVERIFY(lockOfAProgramThatEnded(path));
            }
            // This user's lock, as root's is to the user: theirs to read, not to write.
            if (user != 0 && QFileInfo(path).isFile()) QVERIFY(chmodTo(path, 0644));
        };
        place(there, qtLock);
        if (QTest::currentTestFailed()) return;
        if (!removal.isEmpty()) place(removal, qtLock + QStringLiteral(".rmlock"));
        if (QTest::currentTestFailed()) return;
        const bool pipeDuringTheWait = there == QLatin1String("held, then a pipe");
        const bool pipeOnceLookedAt = there == QLatin1String("ended, then a pipe");
        if (pipeDuringTheWait || pipeOnceLookedAt)
            QVERIFY(::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe")).constData(), 0600) == 0);
        const QStringList entries = mx::test::entriesOf(folder);
        const auto answer = mx::test::runInCappedChild(
            [&] {
                if (user > 0 && !playUser(user)) return QByteArray("cannot play the user");
                bool put = false;
                const auto putThePipe = [&] {
                    put = ::rename(QFile::encodeName(root + QStringLiteral("/pipe")).constData(),
                                   QFile::encodeName(qtLock).constData()) == 0 || true;
                };
                // Once, while the change waits for the live holder.
                mx::InjectedBetweenQtLockTries between([&] {
                    if (pipeDuringTheWait && !put) putThePipe();
                });
                // Once, after the look found a regular file and before it is opened.
                mx::InjectedBeforeQtLockOpen opening([&] {
                    if (pipeOnceLookedAt && !put) putThePipe();
                });
                IniSettingsFile settings(file);
                const mx::SettingsChange outcome = settings.change(setting(QStringLiteral("added"), 2));
                return outcome ? QByteArray("changed") : outcome.reason.toUtf8();
            },
            20);
        QVERIFY2(answer, "the change waited on what stands at Qt's lock names");
        if (error.isEmpty()) {
            QCOMPARE(QString::fromUtf8(*answer), QStringLiteral("changed"));
            QCOMPARE(fileBytes(file), QByteArray("[General]\nadded=2\nkept=1\n"));
            QCOMPARE(mx::test::entriesOf(folder), QStringList{QStringLiteral("Mensurex.conf")});
            return;
        }
        QCOMPARE(QString::fromUtf8(*answer), error.arg(qtLock));
        QCOMPARE(fileBytes(file), before);
        QCOMPARE(mx::test::entriesOf(folder), entries);
        if (pipeDuringTheWait || pipeOnceLookedAt) QVERIFY(QFileInfo(qtLock).exists() && !QFileInfo(qtLock).isFile());
        if (holder) {
            QVERIFY(holder->say('g'));
            QCOMPARE(holder->finish(), 0);
        }
    }

    // The lock file of a program that cannot be asked whether it still holds
    // it, judged before it is taken over: its holder is gone only where it
    // was made on this machine (by its machine id, else by its host name)
    // and either in an earlier boot, or by a process no longer running, or
    // by one whose number a live process of another program has now (its
    // program file named otherwise; one that runs none, ended but not yet
    // waited for, too), as Qt programs judge it; a live process the user
    // may not signal or look into (root's) runs all the same, whatever it
    // runs. A live process runs the program it started, whatever has since
    // become of its file (removed, or another put at its name, as an update
    // does); and the lock's program is judged by the last part of its name,
    // as Qt programs judge it: a lock naming the holder's program with a
    // folder is the holder's. A lock file untouched for over half a minute, or stamped as far
    // ahead, is taken as left behind, as Qt programs take it. Even then it
    // is removed only under the system's lock on it, which a live holder
    // keeps, and only while its name still holds the file judged. A Qt
    // program (QLockFile) given the same lock file judges it the same,
    // wherever it may look into the holder.
    void qtsLockLeftBehindJudged_data() {
        // The holder named: "ended"; "live", this test's process (root's)
        // and its program; "reused", this test's process and another
        // program; "unreaped", a child of the test's that ended, not waited
        // for; "not UTF-8", a child running a program file whose name is
        // not UTF-8, named as a Qt program names it (each such byte U+FFFD);
        // "file removed" and "file replaced", a child running a program
        // file that was removed, or had another renamed over it, since it
        // started; "with its folder", this test's process and its program
        // named by its whole path.
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("madeOn");   // the machine and boot the lock names
        QTest::addColumn<bool>("systemLock");  // another process holds the system's lock on the file
        QTest::addColumn<int>("ageSeconds");   // how long ago it was last changed (below 0: ahead)
        QTest::addColumn<bool>("replaced");    // a live program's lock put at its name before its removal
        QTest::addColumn<int>("user");         // who changes the file, in a folder of their own; 0: this user
        QTest::addColumn<bool>("removed");
        QTest::newRow("ended, this machine") << "ended" << "this machine" << false << 0 << false << 0 << true;
        QTest::newRow("ended, this host, no machine named")
            << "ended" << "this host" << false << 0 << false << 0 << true;
        QTest::newRow("ended, another machine of the same host name")
            << "ended" << "another machine" << false << 0 << false << 0 << false;
        QTest::newRow("ended, another host, no machine named")
            << "ended" << "another host" << false << 0 << false << 0 << false;
        QTest::newRow("live, this machine") << "live" << "this machine" << false << 0 << false << 0 << false;
        QTest::newRow("live, its program file removed since it started")
            << "file removed" << "this machine" << false << 0 << false << 0 << false;
        QTest::newRow("live, its program file replaced since it started")
            << "file replaced" << "this machine" << false << 0 << false << 0 << false;
        QTest::newRow("live, its program named with its folder")
            << "with its folder" << "this machine" << false << 0 << false << 0 << false;
        QTest::newRow("live, this machine, an earlier boot")
            << "live" << "an earlier boot" << false << 0 << false << 0 << true;
        QTest::newRow("its number now another program's") << "reused" << "this machine" << false << 0 << false << 0
                                                           << true;
        QTest::newRow("its number now another program's, another machine")
            << "reused" << "another machine" << false << 0 << false << 0 << false;
        QTest::newRow("its number now another program's, its system lock held")
            << "reused" << "this machine" << true << 0 << false << 0 << false;
        QTest::newRow("ended, not yet waited for") << "unreaped" << "this machine" << false << 0 << false << 0 << true;
        QTest::newRow("live, its program named in bytes that are not UTF-8")
            << "not UTF-8" << "this machine" << false << 0 << false << 0 << false;
        QTest::newRow("a root program that ended, the user's change")
            << "ended" << "this machine" << false << 0 << false << kDaemon << true;
        QTest::newRow("a live root program, the user's change")
            << "live" << "this machine" << false << 0 << false << kDaemon << false;
        QTest::newRow("a root process of another program, the user's change")
            << "reused" << "this machine" << false << 0 << false << kDaemon << false;
        QTest::newRow("ended, its system lock held by another process")
            << "ended" << "this machine" << true << 0 << false << 0 << false;
        QTest::newRow("ended, a live program's lock put in its place before its removal")
            << "ended" << "this machine" << false << 0 << true << 0 << false;
        QTest::newRow("live, untouched for a minute")
            << "live" << "this machine" << false << 60 << false << 0 << true;
        QTest::newRow("live, stamped a minute ahead")
            << "live" << "this machine" << false << -60 << false << 0 << true;
        QTest::newRow("live, untouched for a minute, its system lock held")
            << "live" << "this machine" << true << 60 << false << 0 << false;
    }
    void qtsLockLeftBehindJudged() {
        QFETCH(QString, holder);
        QFETCH(QString, madeOn);
        QFETCH(bool, systemLock);
        QFETCH(int, ageSeconds);
        QFETCH(bool, replaced);
        QFETCH(int, user);
        QFETCH(bool, removed);
        if (user != 0 && ::geteuid() != 0) QSKIP("playing other users needs root");
        mx::IniSettingsFile::setLockWaitMs(300);
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        const QString file = folder + QStringLiteral("/Mensurex.conf"), qtLock = file + QStringLiteral(".lock");
        const QByteArray before = "[General]\nkept=1\n";
        QVERIFY(writeBytes(file, before));
        if (user != 0) {
            QVERIFY(chownTo(folder, user, user) && chownTo(file, user, user));
            QVERIFY(chmodTo(folder, 0755) && chmodTo(file, 0644));
        }
        const QByteArray host = QSysInfo::machineHostName().toUtf8(), machine = QSysInfo::machineUniqueId();
        const QByteArray boot = thisBoot();
        QVERIFY(!boot.isEmpty());
        QByteArray lockHost = host, lockMachine = machine, lockBoot = boot;
        if (madeOn == QLatin1String("this host")) {
            lockMachine = lockBoot = {};
        } else if (madeOn == QLatin1String("another machine")) {
            lockMachine = "0123456789abcdef0123456789abcdef";
            QVERIFY(lockMachine != machine);
        } else if (madeOn == QLatin1String("another host")) {
            lockHost = "another-host.example.org";
            lockMachine = lockBoot = {};
        } else if (madeOn == QLatin1String("an earlier boot")) {
            lockBoot = "00000000-0000-0000-0000-000000000000";
        }
        std::optional<ForkedProcess> unreaped;
        if (holder == QLatin1String("unreaped")) {
            unreaped.emplace([](ForkedProcess&) { return 0; });
            QVERIFY(unreaped->started());
            // Ended: its end tells the test's end of the channel.
            QCOMPARE(unreaped->hear(), '\0');
        }
        QTemporaryDir programs;
        const QByteArray programsPath = QFile::encodeName(programs.path());
        // The system's sleep, copied to a name Qt cannot give back as bytes
        // (nor remove with its folder), or to a plain one.
        const QByteArray copy =
            holder == QLatin1String("not UTF-8") ? programsPath + "/sl\xFF" "eep" : programsPath + "/holder";
        const auto copyRemoved = qScopeGuard([&] { ::unlink(copy.constData()); });
        std::optional<ForkedProcess> running;
        if (holder == QLatin1String("not UTF-8") || holder.startsWith(QLatin1String("file "))) {
            QVERIFY(copyOfSleep(copy));
            running.emplace([&](ForkedProcess&) {
                ::execl(copy.constData(), "sleep", "60", static_cast<char*>(nullptr));
                return 1;
            });
            QVERIFY(running->started());
            QElapsedTimer started;
            started.start();
            while (programFileOf(running->pid()) != copy) {
                if (started.elapsed() > 10000) QSKIP("a program in a temporary folder is not run here");
                QThread::msleep(10);
            }
            if (holder == QLatin1String("file removed")) {
                QVERIFY(::unlink(copy.constData()) == 0);
            } else if (holder == QLatin1String("file replaced")) {
                QVERIFY(copyOfSleep(copy + ".new"));
                QVERIFY(::rename((copy + ".new").constData(), copy.constData()) == 0);
            }
            if (holder.startsWith(QLatin1String("file ")))
                QCOMPARE(programFileOf(running->pid()), copy + " (deleted)");
        }
        const bool live = holder == QLatin1String("live") || holder == QLatin1String("reused") ||
                          holder == QLatin1String("with its folder");
        const qint64 pid = live      ? qint64(::getpid())
                           : unreaped ? qint64(unreaped->pid())
                           : running  ? qint64(running->pid())
                                      : qint64(endedProcess());
        QVERIFY(pid > 0);
        const QByteArray program = holder == QLatin1String("live")               ? thisProgram()
                                   : holder == QLatin1String("not UTF-8")        ? QByteArray("sl\xEF\xBF\xBD" "eep")
                                   : holder.startsWith(QLatin1String("file "))   ? QByteArray("holder")
                                   : holder == QLatin1String("with its folder")  ? thisProgramFile().toUtf8()
                                                                                 : QByteArray("qtprogram");
        const QByteArray text = qtLockText(pid, program, lockHost, lockMachine, lockBoot);
        // The lock file as the row has it: its text, and last changed when the row says.
        const auto plant = [&] {
            if (!writeBytes(qtLock, text) || !chmodTo(qtLock, 0644)) return false;
            const timespec times[2] = {{std::time(nullptr) - ageSeconds, 0}, {std::time(nullptr) - ageSeconds, 0}};
            return ::utimensat(AT_FDCWD, QFile::encodeName(qtLock).constData(), times, 0) == 0;
        };
        QVERIFY(plant());
        std::optional<ForkedProcess> locker;
        if (systemLock) {
            locker.emplace([&](ForkedProcess& self) {
                const int fd = ::open(QFile::encodeName(qtLock).constData(), O_RDONLY | O_CLOEXEC);
                if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) return 1;
                self.say('h');
                self.hear();
                return 0;
            });
            QCOMPARE(locker->hear(), 'h');
        }
        // The live program's lock, of this test's process, put in place as a Qt program makes it.
        const QByteArray liveText = qtLockText(::getpid(), thisProgram(), host, machine, boot);
        const auto answer = mx::test::runInCappedChild(
            [&] {
                if (user > 0 && !playUser(user)) return QByteArray("cannot play the user");
                bool put = false;
                mx::InjectedBeforeQtLockRemoval swap([&] {
                    if (!replaced || put) return;
                    put = true;
                    QFile other(folder + QStringLiteral("/other.lock"));
                    if (other.open(QIODevice::WriteOnly) && other.write(liveText) == liveText.size()) {
                        other.close();
                        ::rename(QFile::encodeName(other.fileName()).constData(),
                                 QFile::encodeName(qtLock).constData());
                    }
                });
                IniSettingsFile settings(file);
                const mx::SettingsChange outcome = settings.change(setting(QStringLiteral("added"), 2));
                return outcome ? QByteArray("changed") : outcome.reason.toUtf8();
            },
            20);
        if (locker) {
            QVERIFY(locker->say('g'));
            QCOMPARE(locker->finish(), 0);
        }
        QVERIFY2(answer, "the change crashed or waited");
        if (removed) {
            QCOMPARE(QString::fromUtf8(*answer), QStringLiteral("changed"));
            QCOMPARE(fileBytes(file), QByteArray("[General]\nadded=2\nkept=1\n"));
            QCOMPARE(mx::test::entriesOf(folder), QStringList{QStringLiteral("Mensurex.conf")});
        } else {
            QCOMPARE(QString::fromUtf8(*answer),
                     QStringLiteral("Another program is changing it: Qt's lock \"%1\" was not freed within 0.3 "
                                    "seconds. Try again in a moment.")
                         .arg(qtLock));
            QCOMPARE(fileBytes(file), before);
            QCOMPARE(fileBytes(qtLock), replaced ? liveText : text);
        }
        // A Qt program judges the same lock file the same, where nothing
        // changes it meanwhile and the holder is not another user's (whom a
        // Qt program takes for gone).
        if (systemLock || replaced || user != 0) return;
        if (removed) QVERIFY(plant());
        ForkedProcess qtProgram([&](ForkedProcess&) {
            QLockFile lock(qtLock);
            return lock.tryLock(0) ? 1 : 0;
        });
        QVERIFY(qtProgram.started());
        QCOMPARE(qtProgram.finish(), int(removed));
        QCOMPARE(QFileInfo::exists(qtLock), !removed);
    }

    // A chain of lock files at Qt's lock names, "<lock>", "<lock>.rmlock",
    // "<lock>.rmlock.rmlock" and so on, each left by a taker killed in turn
    // while it removed the one before: taken over at once where every
    // holder is gone, each removed under the next one's lock, as Qt's
    // programs take such a chain over; waited for and refused where one is
    // live. Qt's programs take a chain over as deep as a removal lock can
    // be made beside it: 32 removal locks beside Mensurex.conf.lock, whose
    // 33rd removal lock has a name of 249 bytes and a 34th none a file
    // system gives (over 255). A chain as deep as names go, which only one
    // who planted it leaves, is held, and left as it is.
    void qtsLockChainOfLeftBehindTakenOver_data() {
        QTest::addColumn<int>("removalLocks");  // how many beside the lock
        QTest::addColumn<int>("liveAt");        // which of the chain a live holder holds (0: the lock); -1: none
        QTest::addColumn<bool>("changed");
        QTest::newRow("one removal lock, every holder gone") << 1 << -1 << true;
        QTest::newRow("two removal locks, every holder gone") << 2 << -1 << true;
        QTest::newRow("three removal locks, every holder gone") << 3 << -1 << true;
        QTest::newRow("32 removal locks, every holder gone") << 32 << -1 << true;
        QTest::newRow("two removal locks, the deepest holder live") << 2 << 2 << false;
        QTest::newRow("three removal locks, the second holder live") << 3 << 2 << false;
        QTest::newRow("33 removal locks, as deep as names go, every holder gone") << 33 << -1 << false;
    }
    void qtsLockChainOfLeftBehindTakenOver() {
        QFETCH(int, removalLocks);
        QFETCH(int, liveAt);
        QFETCH(bool, changed);
        mx::IniSettingsFile::setLockWaitMs(300);
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        const QString file = folder + QStringLiteral("/Mensurex.conf"), qtLock = file + QStringLiteral(".lock");
        const QByteArray before = "[General]\nkept=1\n";
        QVERIFY(writeBytes(file, before));
        const QByteArray host = QSysInfo::machineHostName().toUtf8(), machine = QSysInfo::machineUniqueId();
        const QByteArray boot = thisBoot();
        const pid_t ended = endedProcess();
        QVERIFY(ended > 0);
        QMap<QString, QByteArray> chain;
        QString name = qtLock;
        for (int i = 0; i <= removalLocks; ++i, name += QStringLiteral(".rmlock")) {
            chain[name] = i == liveAt ? qtLockText(::getpid(), thisProgram(), host, machine, boot)
                                      : qtLockText(ended, "qtprogram", host, machine, boot);
            QVERIFY2(writeBytes(name, chain[name]), qPrintable(name));
        }
        if (removalLocks == 33) {
            // No name one removal lock deeper.
            QCOMPARE(::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644), -1);
            QCOMPARE(errno, ENAMETOOLONG);
        }
        const auto answer = mx::test::runInCappedChild(
            [&] {
                IniSettingsFile settings(file);
                const mx::SettingsChange outcome = settings.change(setting(QStringLiteral("added"), 2));
                return outcome ? QByteArray("changed") : outcome.reason.toUtf8();
            },
            20);
        QVERIFY2(answer, "the change crashed or waited");
        if (changed) {
            QCOMPARE(QString::fromUtf8(*answer), QStringLiteral("changed"));
            QCOMPARE(fileBytes(file), QByteArray("[General]\nadded=2\nkept=1\n"));
            QCOMPARE(mx::test::entriesOf(folder), QStringList{QStringLiteral("Mensurex.conf")});
            return;
        }
        QCOMPARE(QString::fromUtf8(*answer),
                 QStringLiteral("Another program is changing it: Qt's lock \"%1\" was not freed within 0.3 seconds. "
                                "Try again in a moment.")
                     .arg(qtLock));
        QCOMPARE(fileBytes(file), before);
        for (auto link = chain.cbegin(); link != chain.cend(); ++link)
            QVERIFY2(fileBytes(link.key()) == link.value(), qPrintable(link.key()));
        QCOMPARE(mx::test::entriesOf(folder).size(), removalLocks + 2);
    }

    // Qt's lock while a change holds it, and as the change lets go: the
    // system's lock is held on the lock file made, so that neither a Qt
    // program nor another run that takes it for left behind (untouched for
    // a minute while the change is stalled) can remove it and take the
    // lock; and letting go removes the lock file only while its name still
    // holds the file made, never another program's lock put in its place.
    void qtsLockHeldThenLetGo_data() {
        QTest::addColumn<QString>("meanwhile");  // while the change holds it: "untouched", "replaced", or nothing
        QTest::addColumn<QString>("taker");      // who then tries to take it: "Qt program", "another run", or none
        QTest::newRow("nothing meanwhile") << "" << "";
        QTest::newRow("a Qt program tries it") << "" << "Qt program";
        QTest::newRow("a Qt program tries it, untouched for a minute") << "untouched" << "Qt program";
        QTest::newRow("another run tries it, untouched for a minute") << "untouched" << "another run";
        QTest::newRow("another program's lock put in its place") << "replaced" << "";
    }
    void qtsLockHeldThenLetGo() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, taker);
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        const QString file = folder + QStringLiteral("/Mensurex.conf"), qtLock = file + QStringLiteral(".lock");
        QVERIFY(writeBytes(file, "[General]\nkept=1\n"));
        const QByteArray others = qtLockText(::getpid(), thisProgram(), QSysInfo::machineHostName().toUtf8(),
                                             QSysInfo::machineUniqueId(), thisBoot());
        bool held = false;  // the change's own lock file stood at the name
        int took = -1;      // the taker's answer: 0, refused as held; 1, it took the lock
        mx::InjectedBeforeSettingsWrite step([&] {
            held = QFileInfo(qtLock).isFile() &&
                   fileBytes(qtLock).startsWith(QByteArray::number(qint64(::getpid())) + '\n');
            if (meanwhile == QLatin1String("untouched")) {
                const timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
                QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(qtLock).constData(), times, 0) == 0);
            } else if (meanwhile == QLatin1String("replaced")) {
                const QString put = folder + QStringLiteral("/other.lock");
                QVERIFY(writeBytes(put, others));
                QVERIFY(::rename(QFile::encodeName(put).constData(), QFile::encodeName(qtLock).constData()) == 0);
            }
            if (taker.isEmpty()) return;
            ForkedProcess other([&](ForkedProcess&) {
                if (taker == QLatin1String("Qt program")) {
                    QLockFile lock(qtLock);
                    return lock.tryLock(0) ? 1 : 0;
                }
                const int at = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                mx::QtLockRefusal refused;
                const auto lock = mx::takeQtLock(at, QFile::encodeName(folder), "Mensurex.conf.lock", 100, &refused);
                return lock ? 1 : refused.kind == mx::QtLockRefusal::Kind::Held ? 0 : 2;
            });
            QVERIFY(other.started());
            took = other.finish();
        });
        IniSettingsFile settings(file);
        QString error;
        QVERIFY2(changeOf(settings, setting(QStringLiteral("added"), 2), &error), qPrintable(error));
        QVERIFY(held);
        QCOMPARE(took, taker.isEmpty() ? -1 : 0);
        QCOMPARE(fileBytes(file), QByteArray("[General]\nadded=2\nkept=1\n"));
        if (meanwhile == QLatin1String("replaced")) {
            QCOMPARE(fileBytes(qtLock), others);
            QCOMPARE(mx::test::entriesOf(folder), (QStringList{"Mensurex.conf", "Mensurex.conf.lock"}));
        } else {
            QCOMPARE(mx::test::entriesOf(folder), QStringList{QStringLiteral("Mensurex.conf")});
        }
    }

    // Qt's lock where it cannot be made is refused at once, not waited for
    // as a holder's is, with the system's reason: in a folder the user may
    // not write (the user's link there), on a full file system and on a
    // read-only one (a file system of the test's own), and where a limit on
    // a file's size stops the lock's text part way (the reason the write
    // gave, not another), while the program's own lock is made beside the file. The file is left as it was, and
    // nothing of a lock left behind.
    void qtsLockNotMade_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the user's link in a folder the user may not write") << "root's folder" << "Permission denied";
        QTest::newRow("a full file system") << "full" << "No space left on device";
        QTest::newRow("a read-only file system") << "read-only" << "Read-only file system";
        QTest::newRow("a file-size limit the lock's text passes") << "size limit" << "File too large";
    }
    void qtsLockNotMade() {
        QFETCH(QString, where);
        QFETCH(QString, reason);
        if (::geteuid() != 0) QSKIP("playing other users and mounting need root");
        constexpr int kWaitMs = 3000;
        mx::IniSettingsFile::setLockWaitMs(kWaitMs);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString lockFolder = root + QStringLiteral("/config"), targetFolder = root + QStringLiteral("/dotfiles");
        QVERIFY(QDir(root).mkdir(QStringLiteral("config")) && QDir(root).mkdir(QStringLiteral("dotfiles")));
        QVERIFY(chmodTo(root, 0755) && chmodTo(lockFolder, 0755) && chmodTo(targetFolder, 0755));
        const QString path = lockFolder + QStringLiteral("/Mensurex.conf");
        const QString target = targetFolder + QStringLiteral("/Mensurex.conf");
        const QByteArray before = "[General]\nkept=1\n";
        const int user = where == QLatin1String("root's folder") ? kDaemon : 0;
        if (user != 0) QVERIFY(chownTo(targetFolder, user, user));
        const std::optional<QByteArray> answer = mx::test::runWithPrivateMounts([&]() -> QByteArray {
            const QByteArray at = QFile::encodeName(lockFolder);
            if (where != QLatin1String("root's folder") && where != QLatin1String("size limit") &&
                ::mount("tmpfs", at.constData(), "tmpfs", 0, where == QLatin1String("full") ? "size=16k,mode=0755"
                                                                                            : "mode=0755") != 0)
                return "no mount";
            if (where == QLatin1String("full")) {
                // The file there, then the rest of the file system filled.
                if (!writeBytes(path, before)) return "not written";
                QFile filler(lockFolder + QStringLiteral("/filler"));
                if (!filler.open(QIODevice::WriteOnly)) return "no filler";
                const QByteArray block(4096, 'x');
                while (filler.write(block) == block.size() && filler.flush()) {
                }
                filler.close();
            } else {
                if (!writeBytes(target, before) || !link(QFile::encodeName(target), path)) return "not written";
                if (user != 0 && !chownTo(target, user, user)) return "not given";
                if (where == QLatin1String("read-only") &&
                    ::mount(nullptr, at.constData(), nullptr, MS_REMOUNT | MS_RDONLY, "mode=0755") != 0)
                    return "no read-only mount";
            }
            if (user > 0 && !playUser(user)) return "cannot play the user";
            if (where == QLatin1String("size limit")) {
                // One byte of the lock's text goes in; the next write fails
                // with EFBIG, its signal ignored.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit cap{1, 1};
                if (::setrlimit(RLIMIT_FSIZE, &cap) != 0) return "no limit";
            }
            IniSettingsFile settings(path);
            QElapsedTimer clock;
            clock.start();
            const mx::SettingsChange outcome = settings.change(setting(QStringLiteral("added"), 2));
            const qint64 took = clock.elapsed();
            if (outcome) return "changed";
            if (outcome.kind != mx::SettingsChange::Kind::QtLockNotMade)
                return "another refusal: " + outcome.reason.toUtf8();
            if (took >= kWaitMs / 2) return "waited " + QByteArray::number(took) + " ms";
            return outcome.reason.toUtf8() + '|' + fileBytes(where == QLatin1String("full") ? path : target) + '|' +
                   mx::test::entriesOf(lockFolder).join(u',').toUtf8();
        });
        QVERIFY2(answer, "the change crashed or waited");
        if (*answer == mx::test::kNoPrivateMounts || *answer == "no mount")
            QSKIP("this system lets the tests mount nothing");
        if (*answer == "no read-only mount") QSKIP("this system lets the tests mount nothing read-only");
        const QString left = where == QLatin1String("full") ? QStringLiteral("Mensurex.conf,filler")
                                                            : QStringLiteral("Mensurex.conf");
        QCOMPARE(QString::fromUtf8(*answer),
                 QStringLiteral("Qt's lock \"%1.lock\" could not be made: %2|").arg(path, reason) +
                     QString::fromUtf8(before) + QLatin1Char('|') + left);
    }

    // The user's link to the settings file: Qt's settings name their lock
    // after the path as given, so the lock is the link's own name and
    // ".lock", beside the link, whatever the file it leads to is called and
    // however many links lead there. A Qt program holding that lock holds
    // the change off; once it lets go, the change is made through the links.
    void qtsLockBesideTheUsersLink_data() {
        QTest::addColumn<QStringList>("links");  // the path given first, each leading to the next
        QTest::addColumn<QString>("target");
        QTest::newRow("a link to a file of the same name elsewhere")
            << QStringList{"config/Mensurex.conf"} << "dotfiles/Mensurex.conf";
        QTest::newRow("a link to a file named otherwise")
            << QStringList{"config/Mensurex.conf"} << "dotfiles/mensurex-work.conf";
        QTest::newRow("a chain of two links")
            << QStringList{"config/Mensurex.conf", "profiles/current.conf"} << "dotfiles/mensurex-work.conf";
    }
    void qtsLockBesideTheUsersLink() {
        QFETCH(QStringList, links);
        QFETCH(QString, target);
        mx::IniSettingsFile::setLockWaitMs(300);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        for (const char* folder : {"config", "profiles", "dotfiles"}) QVERIFY(QDir(root).mkdir(QLatin1String(folder)));
        const QByteArray before = "[General]\nkept=1\n";
        QVERIFY(writeBytes(root + QLatin1Char('/') + target, before));
        for (int i = 0; i < links.size(); ++i) {
            const QString next = i + 1 < links.size() ? links[i + 1] : target;
            QVERIFY(link(QFile::encodeName(root + QLatin1Char('/') + next), root + QLatin1Char('/') + links[i]));
        }
        const QString path = root + QLatin1Char('/') + links.first();
        QLockFile qtProgram(path + QStringLiteral(".lock"));
        QVERIFY(qtProgram.tryLock(0));
        IniSettingsFile settings(path);
        QString error;
        QVERIFY(!changeOf(settings, setting(QStringLiteral("added"), 2), &error));
        QCOMPARE(error, QStringLiteral("Another program is changing it: Qt's lock \"%1.lock\" was not freed within "
                                       "0.3 seconds. Try again in a moment.")
                            .arg(path));
        QCOMPARE(fileBytes(root + QLatin1Char('/') + target), before);
        qtProgram.unlock();
        QVERIFY2(changeOf(settings, setting(QStringLiteral("added"), 2), &error), qPrintable(error));
        QCOMPARE(fileBytes(root + QLatin1Char('/') + target), QByteArray("[General]\nadded=2\nkept=1\n"));
        for (const char* folder : {"config", "profiles", "dotfiles"})
            for (const QString& name : mx::test::entriesOf(root + QLatin1Char('/') + QLatin1String(folder)))
                QVERIFY2(!name.endsWith(QLatin1String(".lock")), qPrintable(name));
    }

    // Another run holds the program's own lock: the change waits for it
    // before it takes Qt's, so a Qt program that writes the file meanwhile
    // is not held off, and once the run lets go the change keeps both keys.
    void qtProgramNotHeldOffWhileTheChangeWaits_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Mensurex.conf") << "Mensurex.conf";
        QTest::newRow("QtProject.conf") << "QtProject.conf";
    }
    void qtProgramNotHeldOffWhileTheChangeWaits() {
        QFETCH(QString, name);
        QTemporaryDir base;
        const QString file = QDir(base.path()).canonicalPath() + QLatin1Char('/') + name;
        QVERIFY(writeBytes(file, "[General]\nkept=1\n"));
        const QString ownLock = mx::ProgramFile(mx::ProgramFileKind::QtSettings, file).lockPath();
        mx::FileLock otherRun(ownLock);
        QVERIFY(otherRun.lock());
        const LockOpens opens(ownLock);
        QVERIFY(opens.watching());
        ForkedProcess change([&](ForkedProcess&) {
            IniSettingsFile settings(file);
            return settings.change(setting(QStringLiteral("mine"), 1)) ? 0 : 1;
        });
        QVERIFY(change.started());
        // The change has walked and waits for the program's lock.
        QVERIFY(opens.next());
        QSettings qtProgram(file, QSettings::IniFormat);
        qtProgram.setValue(QStringLiteral("theirs"), 2);
        qtProgram.sync();
        QCOMPARE(qtProgram.status(), QSettings::NoError);
        otherRun.unlock();
        QCOMPARE(change.finish(), 0);
        QCOMPARE(fileBytes(file), QByteArray("[General]\nkept=1\nmine=1\ntheirs=2\n"));
    }

    // The folder the change walked to is renamed, and another made at its
    // path, while the change waits for another run: Qt's lock is taken in
    // the folder walked, where a Qt program holds it, and nothing is
    // written until that program lets go; the new folder is left empty.
    void qtsLockInTheFolderWalked() {
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString folder = root + QStringLiteral("/config"), moved = root + QStringLiteral("/config.old");
        QVERIFY(QDir(root).mkdir(QStringLiteral("config")));
        const QString file = folder + QStringLiteral("/Mensurex.conf");
        const QByteArray before = "[General]\nkept=1\n";
        QVERIFY(writeBytes(file, before));
        const QString ownLock = mx::ProgramFile(mx::ProgramFileKind::QtSettings, file).lockPath();
        auto otherRun = std::make_unique<mx::FileLock>(ownLock);
        QVERIFY(otherRun->lock());
        std::optional<LockOpens> opens(std::in_place, ownLock);
        QVERIFY(opens->watching());
        ForkedProcess change([&](ForkedProcess&) {
            IniSettingsFile settings(file);
            return settings.change(setting(QStringLiteral("mine"), 1)) ? 0 : 1;
        });
        QVERIFY(change.started());
        QVERIFY(opens->next());
        QVERIFY(QDir(root).rename(QStringLiteral("config"), QStringLiteral("config.old")));
        QVERIFY(QDir(root).mkdir(QStringLiteral("config")));
        QLockFile qtProgram(moved + QStringLiteral("/Mensurex.conf.lock"));
        QVERIFY(qtProgram.tryLock(0));
        // What the change opens in the folder walked, once the other run lets go.
        opens.emplace(moved + QStringLiteral("/Mensurex.conf.lock"));
        QVERIFY(opens->watching());
        otherRun.reset();
        QVERIFY2(opens->next(), "the change did not wait for Qt's lock in the folder it walked");
        QCOMPARE(fileBytes(moved + QStringLiteral("/Mensurex.conf")), before);
        qtProgram.unlock();
        QCOMPARE(change.finish(), 0);
        QCOMPARE(fileBytes(moved + QStringLiteral("/Mensurex.conf")), QByteArray("[General]\nkept=1\nmine=1\n"));
        QCOMPARE(mx::test::entriesOf(folder), QStringList());
    }

    // Another writer of the same file changing it 40 times while the program
    // changes it 40 times: a Qt program's settings, or another run of the
    // program. Every key of both is kept, also where the settings file is the
    // user's link (Qt's settings lock beside the link and write its target).
    void changesBesideAnotherWriter_data() {
        QTest::addColumn<bool>("qtWriter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("linked");
        QTest::newRow("a Qt program's settings") << true << "Mensurex.conf" << false;
        QTest::newRow("another run of the program") << false << "Mensurex.conf" << false;
        QTest::newRow("a Qt program's file dialog state") << true << "QtProject.conf" << false;
        QTest::newRow("a Qt program's settings through the user's link") << true << "Mensurex.conf" << true;
        QTest::newRow("a Qt program's file dialog state through the user's link") << true << "QtProject.conf" << true;
    }
    void changesBesideAnotherWriter() {
        QFETCH(bool, qtWriter);
        QFETCH(QString, name);
        QFETCH(bool, linked);
        constexpr int kChanges = 40;
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QString file = root + QLatin1Char('/') + name;
        if (linked) {
            // As a dotfiles manager leaves it: the settings folder holds the
            // user's link to the file kept elsewhere.
            QVERIFY(QDir(root).mkdir(QStringLiteral("config")) && QDir(root).mkdir(QStringLiteral("dotfiles")));
            QVERIFY(writeBytes(root + QStringLiteral("/dotfiles/") + name, "[General]\nkept=1\n"));
            file = root + QStringLiteral("/config/") + name;
            QVERIFY(link("../dotfiles/" + QFile::encodeName(name), file));
        } else {
            QVERIFY(writeBytes(file, "[General]\nkept=1\n"));
        }
        ForkedProcess other([&](ForkedProcess& self) {
            if (qtWriter) {
                // Loaded before the changes begin. Qt's settings load a file
                // without their lock and take its size and time only after
                // reading it: a change stored between the two looks read
                // already, and the Qt program's next save drops it, another
                // Qt program's change just the same. Once loaded, each of its
                // saves looks at the file again under the lock.
                QSettings settings(file, QSettings::IniFormat);
                self.say('r');
                self.hear();
                for (int i = 0; i < kChanges; ++i) {
                    settings.setValue(QStringLiteral("theirs/k%1").arg(i), i);
                    settings.sync();
                    if (settings.status() != QSettings::NoError) return 1;
                }
                return 0;
            }
            IniSettingsFile settings(file);
            self.say('r');
            self.hear();
            for (int i = 0; i < kChanges; ++i)
                if (!settings.change(setting(QStringLiteral("theirs/k%1").arg(i), i))) return 1;
            return 0;
        });
        QVERIFY(other.started());
        IniSettingsFile settings(file);
        QCOMPARE(other.hear(), 'r');
        QVERIFY(other.say('g'));
        for (int i = 0; i < kChanges; ++i) {
            QString error;
            QVERIFY2(changeOf(settings, setting(QStringLiteral("mine/k%1").arg(i), i), &error), qPrintable(error));
        }
        QCOMPARE(other.finish(), 0);
        IniSettingsFile result(file);
        QVERIFY(result.read());
        QStringList lost;
        for (int i = 0; i < kChanges; ++i)
            for (const QString& key : {QStringLiteral("mine/k%1").arg(i), QStringLiteral("theirs/k%1").arg(i)})
                if (!result.values().contains(key) || result.values().value(key).toInt() != i) lost << key;
        QCOMPARE(lost, QStringList());
        QCOMPARE(result.values().value(QStringLiteral("kept")).toInt(), 1);
        QCOMPARE(QFileInfo(file).isSymLink(), linked);
    }

    // The programs Mensurex.conf names are taken only from a file of the
    // user's own or of root's that no other user may write (its group only
    // where the group is its owner's alone); otherwise the defaults, and the
    // refusal names the file and its owner. The user is root or, in a child,
    // daemon.
    void programsFromTheirOwnersFile_data() {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("owner");  // -1: no file
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("refusedAs");  // empty: taken; "owner" or "writers"
        const int root = 0, daemon = kDaemon, nobody = kNobody;  // uids, and each one's own group
        QTest::newRow("root's own file, as root") << root << root << root << 0644 << "";
        QTest::newRow("the user's own file") << daemon << daemon << daemon << 0600 << "";
        QTest::newRow("root's file") << daemon << root << root << 0644 << "";
        QTest::newRow("the user's own file its own group may write") << daemon << daemon << daemon << 0664 << "";
        QTest::newRow("no file") << daemon << -1 << -1 << 0 << "";
        QTest::newRow("another user's file in a sticky folder, as root") << root << nobody << nobody << 0644 << "owner";
        QTest::newRow("another user's file in a sticky folder") << daemon << nobody << nobody << 0644 << "owner";
        QTest::newRow("the user's own file that others may write") << daemon << daemon << daemon << 0646 << "writers";
        QTest::newRow("the user's own file another group may write") << daemon << daemon << nobody << 0664
                                                                      << "writers";
        QTest::newRow("root's file that others may write") << daemon << root << root << 0666 << "writers";
    }
    void programsFromTheirOwnersFile() {
        QFETCH(int, user);
        QFETCH(int, owner);
        QFETCH(int, group);
        QFETCH(int, mode);
        QFETCH(QString, refusedAs);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        if (QTest::currentDataTag() == QLatin1String("the user's own file its own group may write")) {
            // daemon's group of its own name, with no other member, as Debian makes it.
            const struct group* daemonGroup = ::getgrgid(gid_t(kDaemon));
            const passwd* daemonUser = ::getpwuid(uid_t(kDaemon));
            if (!daemonGroup || !daemonUser || daemonUser->pw_gid != gid_t(kDaemon) ||
                qstrcmp(daemonGroup->gr_name, daemonUser->pw_name) != 0 ||
                (daemonGroup->gr_mem[0] && qstrcmp(daemonGroup->gr_mem[0], daemonUser->pw_name) != 0))
                QSKIP("daemon has no group of its own here");
        }
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        // Another user's file stands in a sticky folder anyone may write;
        // the others in a folder of root's that only root may write.
        QVERIFY(chmodTo(folder, refusedAs == QLatin1String("owner") ? 01777 : 0755));
        const QString file = folder + QStringLiteral("/Mensurex.conf");
        if (owner >= 0) {
            QVERIFY(writeBytes(file, "[General]\nCalculators=shop-calc, xcalc\n"));
            QVERIFY(chownTo(file, owner, group));
            QVERIFY(chmodTo(file, mode_t(mode)));
        }
        const auto answer = mx::test::runWhereKeptFromOthers(
            folder,
            [&] {
                if (user > 0 && !playUser(user)) return QByteArray("cannot play the user");
                return programsRead(file);
            },
            30);
        if (answer == mx::test::kNoPrivateMounts || answer == mx::test::kNotKeptFromOthers)
            QSKIP("this system lets the tests keep no folder from other users");
        QVERIFY(answer);
        const QString ownerName = owner == 0 ? QStringLiteral("root")
                                  : owner == kDaemon ? QStringLiteral("daemon")
                                                     : QStringLiteral("nobody");
        QString expected;
        if (refusedAs.isEmpty())
            expected = (owner < 0 ? kDefaultCalculators : QStringList{"shop-calc", "xcalc"}).join(u'|') +
                       u'\n';
        else if (refusedAs == QLatin1String("owner"))
            expected = kDefaultCalculators.join(u'|') +
                       QStringLiteral("\nThe settings file \"%1\" belongs to %2. Mensurex starts only the programs "
                                      "named in its user's own settings file or in one of root's, so it tries its "
                                      "default calculators.")
                           .arg(file, ownerName);
        else
            expected = kDefaultCalculators.join(u'|') + u'\n' + refusedAsWritable(file, ownerName);
        QCOMPARE(QString::fromUtf8(*answer), expected);
    }

    // Who else may write the file, by the user list the rule reads (this
    // test's own copy) and by the file's access list. daemon reads its own
    // Mensurex.conf, of its own group daemon unless a row says otherwise.
    void programsRefusedForEveryOtherWriter_data() {
        QTest::addColumn<QByteArray>("morePasswd");   // lines added to the user list
        QTest::addColumn<QByteArray>("daemonGroup");  // the group list's line for gid 1
        QTest::addColumn<QByteArray>("moreGroups");
        QTest::addColumn<int>("group");               // the file's
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("list");         // its access list, empty for none
        QTest::addColumn<bool>("namesPrograms");
        QTest::addColumn<bool>("madeWritableBeforeTheRead");  // by others, after the walk looked at it
        QTest::addColumn<bool>("refused");
        using namespace mx::test;
        const QByteArray own = "daemon:x:1:\n";
        const int daemon = kDaemon, users = 100;
        QTest::newRow("its own group, no one else in it")
            << QByteArray() << own << QByteArray() << daemon << 0664 << QByteArray() << true << false << false;
        QTest::newRow("its own group, another member listed")
            << QByteArray() << QByteArray("daemon:x:1:nobody\n") << QByteArray() << daemon << 0664 << QByteArray()
            << true << false << true;
        QTest::newRow("its own group, the owner listed") << QByteArray() << QByteArray("daemon:x:1:daemon\n")
                                                          << QByteArray() << daemon << 0664 << QByteArray() << true
                                                          << false << false;
        QTest::newRow("its own group, another user's primary group")
            << QByteArray("shop:x:1001:1:shop:/home/shop:/bin/sh\n") << own << QByteArray() << daemon << 0664
            << QByteArray() << true << false << true;
        QTest::newRow("its own group, a second entry of its number with a member")
            << QByteArray() << own << QByteArray("tools:x:1:nobody\n") << daemon << 0664 << QByteArray() << true
            << false << true;
        QTest::newRow("its own group, not written by it") << QByteArray("shop:x:1001:1:shop:/home/shop:/bin/sh\n")
                                                          << own << QByteArray() << daemon << 0644 << QByteArray()
                                                          << true << false << false;
        QTest::newRow("an access list letting another user write")
            << QByteArray() << own << QByteArray() << daemon << 0664
            << aclBytes({{kAclOwner, 6}, {kAclUser, 6, quint32(kNobody)}, {kAclGroupOwner, 4}, {kAclMask, 6},
                         {kAclOthers, 4}})
            << true << false << true;
        QTest::newRow("an access list letting another group write")
            << QByteArray() << own << QByteArray() << daemon << 0664
            << aclBytes({{kAclOwner, 6}, {kAclGroupOwner, 4}, {kAclGroup, 6, quint32(users)}, {kAclMask, 6},
                         {kAclOthers, 4}})
            << true << false << true;
        QTest::newRow("an access list letting another user read")
            << QByteArray() << own << QByteArray() << daemon << 0644
            << aclBytes({{kAclOwner, 6}, {kAclUser, 4, quint32(kNobody)}, {kAclGroupOwner, 4}, {kAclMask, 4},
                         {kAclOthers, 4}})
            << true << false << false;
        QTest::newRow("an access list whose mask keeps another user from writing")
            << QByteArray() << own << QByteArray() << daemon << 0644
            << aclBytes({{kAclOwner, 6}, {kAclUser, 6, quint32(kNobody)}, {kAclGroupOwner, 4}, {kAclMask, 4},
                         {kAclOthers, 4}})
            << true << false << false;
        QTest::newRow("a file another group may write, naming programs")
            << QByteArray() << own << QByteArray() << users << 0664 << QByteArray() << true << false << true;
        QTest::newRow("a file another group may write, naming no programs")
            << QByteArray() << own << QByteArray() << users << 0664 << QByteArray() << false << false << false;
        QTest::newRow("a file made writable by others after the walk looked at it")
            << QByteArray() << own << QByteArray() << daemon << 0644 << QByteArray() << true << true << true;
        // The owning group's own entry of a list, as the system keeps it (the
        // mode's group bits then show the mask): it writes where the mask lets it.
        QTest::newRow("a shared group's file, its access list letting the group write")
            << QByteArray() << own << QByteArray() << users << 0664
            << aclBytes({{kAclOwner, 6}, {kAclUser, 4, quint32(kNobody)}, {kAclGroupOwner, 6}, {kAclMask, 6},
                         {kAclOthers, 4}})
            << true << false << true;
        QTest::newRow("its own group's file, its access list letting the group write")
            << QByteArray() << own << QByteArray() << daemon << 0664
            << aclBytes({{kAclOwner, 6}, {kAclUser, 4, quint32(kNobody)}, {kAclGroupOwner, 6}, {kAclMask, 6},
                         {kAclOthers, 4}})
            << true << false << false;
        QTest::newRow("a shared group's file, its access list's mask keeping the group from writing")
            << QByteArray() << own << QByteArray() << users << 0644
            << aclBytes({{kAclOwner, 6}, {kAclUser, 4, quint32(kNobody)}, {kAclGroupOwner, 6}, {kAclMask, 4},
                         {kAclOthers, 4}})
            << true << false << false;
        // The user or group an entry names, by its number: the owner, and
        // the owner's own group, are no other writer.
        QTest::newRow("an access list naming the owner, letting it write")
            << QByteArray() << own << QByteArray() << daemon << 0664
            << aclBytes({{kAclOwner, 6}, {kAclUser, 6, quint32(kDaemon)}, {kAclGroupOwner, 4}, {kAclMask, 6},
                         {kAclOthers, 4}})
            << true << false << false;
        QTest::newRow("an access list naming the owner's own group, letting it write")
            << QByteArray() << own << QByteArray() << daemon << 0664
            << aclBytes({{kAclOwner, 6}, {kAclGroupOwner, 4}, {kAclGroup, 6, quint32(kDaemon)}, {kAclMask, 6},
                         {kAclOthers, 4}})
            << true << false << false;
        // A group no other user has, by its list or as his primary group, is
        // the owner's alone, whatever its name and whoever's primary group it
        // is: a user renamed keeps his group under his old name, and a site
        // may give a user a private group of another name.
        QTest::newRow("its primary group, named after another user")
            << QByteArray("shop:x:1001:1001:shop:/home/shop:/bin/sh\n") << QByteArray("shop:x:1:\n") << QByteArray()
            << daemon << 0664 << QByteArray() << true << false << false;
        QTest::newRow("a group of its name, not its primary group")
            << QByteArray() << own << QByteArray("daemon:x:2:\n") << 2 << 0664 << QByteArray() << true << false
            << false;
        QTest::newRow("its primary group under its old name, the user renamed")
            << QByteArray("mech:x:1:1:daemon:/usr/sbin:/bin/false\n") << own << QByteArray() << daemon << 0664
            << QByteArray() << true << false << false;
        QTest::newRow("a private group of another name, only the user in it")
            << QByteArray() << own << QByteArray("tools:x:1001:daemon\n") << 1001 << 0664 << QByteArray() << true
            << false << false;
        QTest::newRow("a private group of another name, another user's primary group")
            << QByteArray("shop:x:1002:1001:shop:/home/shop:/bin/sh\n") << own << QByteArray("tools:x:1001:daemon\n")
            << 1001 << 0664 << QByteArray() << true << false << true;
        QTest::newRow("a private group of another name, listing another user")
            << QByteArray() << own << QByteArray("tools:x:1001:daemon,nobody\n") << 1001 << 0664 << QByteArray()
            << true << false << true;
    }
    void programsRefusedForEveryOtherWriter() {
        QFETCH(QByteArray, morePasswd);
        QFETCH(QByteArray, daemonGroup);
        QFETCH(QByteArray, moreGroups);
        QFETCH(int, group);
        QFETCH(int, mode);
        QFETCH(QByteArray, list);
        QFETCH(bool, namesPrograms);
        QFETCH(bool, madeWritableBeforeTheRead);
        QFETCH(bool, refused);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        QVERIFY(chmodTo(folder, 0755));
        const QString passwd = folder + QStringLiteral("/passwd"), groups = folder + QStringLiteral("/group");
        QVERIFY(writeUserList(passwd, groups, morePasswd, daemonGroup, moreGroups));
        const QString file = folder + QStringLiteral("/Mensurex.conf");
        QVERIFY(writeBytes(file, namesPrograms ? "[General]\nCalculators=shop-calc, xcalc\n" : "[General]\nx=1\n"));
        QVERIFY(chownTo(file, kDaemon, group));
        QVERIFY(chmodTo(file, mode_t(mode)));
        if (!list.isEmpty() && !mx::test::setAcl(file, list)) QSKIP("this file system keeps no access lists");
        const auto answer = mx::test::runWhereKeptFromOthers(
            folder,
            [&] {
                const mx::InjectedLocalUsers userList(passwd, groups);
                if (!playUser(kDaemon)) return QByteArray("cannot play the user");
                mx::InjectedBeforeReadOpen opening([&] {
                    if (madeWritableBeforeTheRead) (void)chmodTo(file, 0666);
                });
                return programsRead(file);
            },
            30);
        if (answer == mx::test::kNoPrivateMounts || answer == mx::test::kNotKeptFromOthers)
            QSKIP("this system lets the tests keep no folder from other users");
        QVERIFY(answer);
        const QString expected =
            refused ? kDefaultCalculators.join(u'|') + u'\n' + refusedAsWritable(file)
                    : (namesPrograms ? QStringLiteral("shop-calc|xcalc") : kDefaultCalculators.join(u'|')) +
                          u'\n';
        QCOMPARE(QString::fromUtf8(*answer), expected);
    }

    // The same rule where the system mounts no /proc: the file's access
    // list is still told, so that root's own file of root's own group, which
    // no list names another in, names programs to start.
    void programsJudgedWithoutProc_data() {
        QTest::addColumn<QByteArray>("list");  // the file's, empty for none
        QTest::addColumn<bool>("refused");
        using namespace mx::test;
        QTest::newRow("root's own file of root's own group") << QByteArray() << false;
        QTest::newRow("an access list letting another user write")
            << aclBytes({{kAclOwner, 6}, {kAclUser, 6, quint32(kNobody)}, {kAclGroupOwner, 4}, {kAclMask, 6},
                         {kAclOthers, 4}})
            << true;
    }
    void programsJudgedWithoutProc() {
        QFETCH(QByteArray, list);
        QFETCH(bool, refused);
        if (::geteuid() != 0) QSKIP("root's own file is to be root's");
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        const QString passwd = folder + QStringLiteral("/passwd"), groups = folder + QStringLiteral("/group");
        QVERIFY(writeBytes(passwd, "root:x:0:0:root:/root:/bin/sh\nnobody:x:65534:65534:nobody:/nonexistent:/bin/false\n"));
        QVERIFY(writeBytes(groups, "root:x:0:\nnogroup:x:65534:\n"));
        const QString file = folder + QStringLiteral("/Mensurex.conf");
        QVERIFY(writeBytes(file, "[General]\nCalculators=shop-calc, xcalc\n"));
        QVERIFY(chownTo(file, 0, 0) && chmodTo(file, 0664));
        if (!list.isEmpty() && !mx::test::setAcl(file, list)) QSKIP("this file system keeps no access lists");
        const auto answer = mx::test::runWithoutProc([&] {
            if (!mx::test::keepFromOthers(folder)) return mx::test::kNotKeptFromOthers;
            const mx::InjectedLocalUsers userList(passwd, groups);
            return programsRead(file);
        });
        if (answer == mx::test::kNoPrivateMounts || answer == mx::test::kProcNotHidden ||
            answer == mx::test::kNotKeptFromOthers)
            QSKIP("this system lets the tests hide no /proc, or keep no folder from other users");
        const QString expected =
            refused ? mx::defaultCalculatorPrograms().join(u'|') +
                          QStringLiteral("\nThe settings file \"%1\" belongs to root, but other users may write it. "
                                         "Mensurex starts only the programs named in a settings file that no other "
                                         "user may write, so it tries its default calculators.")
                              .arg(file)
                    : QStringLiteral("shop-calc|xcalc\n");
        QCOMPARE(QString::fromUtf8(answer.value_or("no answer")), expected);
    }

    // Whose text daemon's Mensurex.conf holds, where another user may
    // write daemon's settings folder (0775, made under umask 002, and nobody
    // has daemon's group as his primary group) and his dotfiles folder
    // alike. nobody runs a process that will not be looked into and has
    // named itself "Calculators=pc": its name file on the process file
    // system shows as root's, 0644, with his text. A link to it, or to a file
    // of nobody's, is refused and names no program. So is the user's own
    // link there, to his dotfiles or anywhere: another user could have moved
    // it to the settings file's name, as nobody moves daemon's link
    // notes/today.md, to daemon's private notes, there (alone, or with its
    // folder in place of the settings folder): a change (a toolbar's Reset)
    // writes nothing through it. The user's own file is read, but names no
    // program there: another user could have put it at the name. A folder
    // of nobody's swapped in for the settings folder, holding his link to
    // daemon's private notes, is refused for his link. Where no other user
    // may write the folders (0755, or 0775 of a group that is daemon's
    // alone), the user's own link to his own file in his dotfiles is read
    // and written through, and names his programs. The folders above home
    // are root's, and kept from other users.
    //   home/config/Mensurex/   the settings folder
    //   home/config/notes/      today.md -> home/notes.txt, daemon's link
    //   home/dotfiles/          where the user's own link may lead
    //   home/notes.txt          daemon's, 0600
    void settingsThroughLinksOthersPlanted_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("groupShared");  // nobody's primary group is daemon's
        QTest::addColumn<int>("folderMode");    // of home/config and the folders in it
        QTest::addColumn<QString>("refusedAs");  // empty: read; "folder", "shared", "placed", "own" or "process"
        QTest::addColumn<QString>("link");       // the refused link, below home
        QTest::addColumn<bool>("change");        // a change made, in place of a read
        const QString settingsLink = QStringLiteral("config/Mensurex/Mensurex.conf");
        QTest::newRow("the user's own file") << "own file" << true << 0775 << "folder" << "" << false;
        QTest::newRow("the user's own link to his own file in his dotfiles")
            << "own link to own file" << true << 0775 << "own" << settingsLink << false;
        QTest::newRow("another user's link to a process's name file")
            << "planted link to process" << true << 0775 << "shared" << settingsLink << false;
        QTest::newRow("another user's link to a file of his")
            << "planted link to his file" << true << 0775 << "shared" << settingsLink << false;
        QTest::newRow("the user's own link to another user's link in the dotfiles")
            << "own link to planted link" << true << 0775 << "own" << settingsLink << false;
        QTest::newRow("the user's own link to a process's name file")
            << "own link to process" << true << 0775 << "own" << settingsLink << false;
        QTest::newRow("the user's own file, changed") << "own file" << true << 0775 << "" << "" << true;
        QTest::newRow("another user's folder in place of the settings folder, his link in it to the user's notes")
            << "planted folder" << true << 0775 << "placed" << settingsLink << false;
        QTest::newRow("another user's folder in place of the settings folder, his link in it to the user's notes, "
                      "changed")
            << "planted folder" << true << 0775 << "placed" << settingsLink << true;
        QTest::newRow("the user's own link to his notes moved in as the settings file, changed")
            << "own link moved" << true << 0775 << "own" << settingsLink << true;
        QTest::newRow("the user's own folder holding his link to his notes moved in as the settings folder, changed")
            << "own folder moved" << true << 0775 << "own" << settingsLink << true;
        // Where no other user could have put the link there.
        QTest::newRow("the user's own link to his own file in his dotfiles, folders only he may write")
            << "own link to own file" << true << 0755 << "" << "" << false;
        QTest::newRow("the user's own link to his own file in his dotfiles, 0775 folders of his group alone")
            << "own link to own file" << false << 0775 << "" << "" << false;
        QTest::newRow("the user's own link to his own file in his dotfiles, folders only he may write, changed")
            << "own link to own file" << true << 0755 << "" << "" << true;
        QTest::newRow("the user's own link to his own file in his dotfiles, 0775 folders of his group alone, changed")
            << "own link to own file" << false << 0775 << "" << "" << true;
    }
    void settingsThroughLinksOthersPlanted() {
        QFETCH(QString, situation);
        QFETCH(bool, groupShared);
        QFETCH(int, folderMode);
        QFETCH(QString, refusedAs);
        QFETCH(QString, link);
        QFETCH(bool, change);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QVERIFY(chmodTo(root, 0755));
        const QString home = root + QStringLiteral("/home");
        for (const char* folder : {"home/config/Mensurex", "home/config/notes", "home/dotfiles"})
            QVERIFY(QDir(root).mkpath(QString::fromLatin1(folder)));
        for (const char* folder : {"", "/config", "/config/Mensurex", "/config/notes", "/dotfiles"}) {
            QVERIFY(chownTo(home + QLatin1String(folder), kDaemon, kDaemon));
            QVERIFY(chmodTo(home + QLatin1String(folder), QByteArray(folder) == "" ? 0755 : mode_t(folderMode)));
        }
        const QString notes = home + QStringLiteral("/notes.txt");
        QVERIFY(writeBytes(notes, "daemon's own notes\n") && chownTo(notes, kDaemon, kDaemon) && chmodTo(notes, 0600));
        const QString passwd = root + QStringLiteral("/passwd"), groups = root + QStringLiteral("/group");
        QVERIFY(writeBytes(passwd, "root:x:0:0:root:/root:/bin/sh\ndaemon:x:1:1:daemon:/usr/sbin:/bin/false\n"
                                   "nobody:x:65534:" + QByteArray(groupShared ? "1" : "65534") +
                                       ":nobody:/nonexistent:/bin/false\n"));
        QVERIFY(writeBytes(groups, "root:x:0:\ndaemon:x:1:\nnogroup:x:65534:\n"));

        // nobody's process, named for the settings' key.
        mx::test::ForkedProcess process([](mx::test::ForkedProcess& self) {
            if (!playUser(kNobody) || ::prctl(PR_SET_DUMPABLE, 0) != 0 ||
                ::prctl(PR_SET_NAME, "Calculators=pc") != 0)
                return 1;
            self.say('n');
            return self.hear() == 0 ? 0 : 2;
        });
        QVERIFY(process.started());
        QCOMPARE(process.hear(), 'n');
        const QByteArray nameFile = "/proc/" + QByteArray::number(process.pid()) + "/comm";
        struct stat shown {};
        QVERIFY(::stat(nameFile.constData(), &shown) == 0);
        QCOMPARE(shown.st_uid, uid_t(0));
        QCOMPARE(mx::test::fileBytes(QFile::decodeName(nameFile)), QByteArray("Calculators=pc\n"));

        const QString folder = home + QStringLiteral("/config/Mensurex");
        const QString file = folder + QStringLiteral("/Mensurex.conf");
        const QString dotfile = home + QStringLiteral("/dotfiles/Mensurex.conf");
        const QString today = home + QStringLiteral("/config/notes/today.md");
        const auto ownFile = [&](const QString& at, int owner, const QByteArray& programs) {
            return writeBytes(at, "[General]\nCalculators=" + programs + "\n") && chownTo(at, owner, owner) &&
                   chmodTo(at, 0600);
        };
        const auto linked = [&](const QString& to, const QString& at, int owner) {
            return mx::test::link(QFile::encodeName(to), at) && chownTo(at, owner, owner);
        };
        const QString nobodys = root + QStringLiteral("/nobodys.conf");
        if (situation == QLatin1String("own file")) {
            QVERIFY(ownFile(file, kDaemon, "shop-calc"));
        } else if (situation == QLatin1String("own link to own file")) {
            QVERIFY(ownFile(dotfile, kDaemon, "shop-calc"));
            QVERIFY(linked(dotfile, file, kDaemon));
        } else if (situation == QLatin1String("planted link to process")) {
            QVERIFY(linked(QFile::decodeName(nameFile), file, kNobody));
        } else if (situation == QLatin1String("planted link to his file")) {
            QVERIFY(ownFile(nobodys, kNobody, "pc") && chmodTo(nobodys, 0644));
            QVERIFY(linked(nobodys, file, kNobody));
        } else if (situation == QLatin1String("own link to planted link")) {
            QVERIFY(linked(QFile::decodeName(nameFile), dotfile, kNobody));
            QVERIFY(linked(dotfile, file, kDaemon));
        } else if (situation == QLatin1String("planted folder")) {
            QVERIFY(QDir().rename(folder, folder + QStringLiteral(".old")) && QDir().mkdir(folder));
            QVERIFY(chownTo(folder, kNobody, kDaemon) && chmodTo(folder, 0775));
            QVERIFY(linked(notes, file, kNobody));
        } else if (situation.startsWith(QLatin1String("own ")) && situation.endsWith(QLatin1String(" moved"))) {
            // daemon's own file and his link to his notes, as daemon keeps
            // them; then nobody's doing, as nobody, a member of daemon's group.
            QVERIFY(ownFile(file, kDaemon, "shop-calc") && linked(notes, today, kDaemon));
            const auto moved = mx::test::runInCappedChild(
                [&] {
                    if (!playUser(kNobody, {}, gid_t(kDaemon))) return QByteArray("cannot play the user");
                    const QByteArray settings = QFile::encodeName(folder), notesFolder = QFile::encodeName(home) + "/config/notes";
                    const bool done = situation == QLatin1String("own link moved")
                                          ? ::rename(settings + "/Mensurex.conf", settings + "/Mensurex.conf.aside") == 0 &&
                                                ::rename(notesFolder + "/today.md", settings + "/Mensurex.conf") == 0
                                          : ::rename(notesFolder + "/today.md", notesFolder + "/Mensurex.conf") == 0 &&
                                                ::rename(settings, settings + ".aside") == 0 &&
                                                ::rename(notesFolder, settings) == 0;
                    return QByteArray(done ? "moved" : std::strerror(errno));
                },
                30);
            QCOMPARE(moved.value_or("no answer"), QByteArray("moved"));
        } else {
            QVERIFY(linked(QFile::decodeName(nameFile), file, kDaemon));
        }

        const auto answer = mx::test::runWhereKeptFromOthers(
            root,
            [&] {
                const mx::InjectedLocalUsers userList(passwd, groups);
                if (!playUser(kDaemon)) return QByteArray("cannot play the user");
                if (!change) return programsRead(file);
                IniSettingsFile settings(file);
                QString reason;
                if (!changeOf(settings, setting(QStringLiteral("toolbar"), QStringLiteral("Zoom")), &reason))
                    return QByteArray("not changed: ") + reason.toUtf8();
                return QByteArray("changed");
            },
            30);
        if (answer == mx::test::kNoPrivateMounts || answer == mx::test::kNotKeptFromOthers)
            QSKIP("this system lets the tests keep no folder from other users");
        QVERIFY(answer);
        QCOMPARE(fileBytes(notes), QByteArray("daemon's own notes\n"));
        const QString refusedLink = home + QLatin1Char('/') + link;
        QString refusal;
        if (refusedAs == QLatin1String("shared"))
            refusal = QStringLiteral("The link \"%1\" belongs to nobody. In a folder that other users may write, "
                                     "Mensurex follows only root's links and those of the folder's owner, so it neither "
                                     "reads nor writes through this one.")
                          .arg(refusedLink);
        else if (refusedAs == QLatin1String("placed"))
            refusal = QStringLiteral("The link \"%1\" belongs to nobody. Its folder \"%2\" stands where another user "
                                     "could have put it, so Mensurex does not trust the folder's owner there, and it "
                                     "neither reads nor writes through this one.")
                          .arg(refusedLink, QFileInfo(refusedLink).path());
        else if (refusedAs == QLatin1String("own"))
            refusal = QStringLiteral("The link \"%1\" belongs to daemon, but the folder \"%2/config\" on its way is "
                                     "not kept from other users, so another user could have moved the link there. "
                                     "Mensurex follows its user's own links only where no other user could have put "
                                     "them, so it neither reads nor writes through this one.")
                          .arg(refusedLink, home);
        else if (refusedAs == QLatin1String("process"))
            refusal = QStringLiteral("It is a file of the system's process file system (/proc), never a settings "
                                     "file: Mensurex neither reads nor writes it.");
        if (change) {
            QCOMPARE(QString::fromUtf8(*answer),
                     refusal.isEmpty() ? QStringLiteral("changed") : QStringLiteral("not changed: ") + refusal);
            if (refusal.isEmpty())
                QCOMPARE(fileBytes(situation == QLatin1String("own file") ? file : dotfile),
                         QByteArray("[General]\nCalculators=shop-calc\ntoolbar=Zoom\n"));
            if (situation != QLatin1String("own file")) QVERIFY(QFileInfo(file).isSymLink());
            return;
        }
        const QString expected =
            refusedAs == QLatin1String("folder")
                ? kDefaultCalculators.join(u'|') +
                      QStringLiteral("\nThe settings file \"%1\" is reached through the folder \"%2/config\", which "
                                     "other users may write. Mensurex starts only the programs named in a settings "
                                     "file that no other user could have put at its name, so it tries its default "
                                     "calculators.")
                          .arg(file, home)
            : refusedAs.isEmpty() ? QStringLiteral("shop-calc\n")
                                  : QStringLiteral("not read: ") + refusal;
        QCOMPARE(QString::fromUtf8(*answer), expected);
    }

    // The programs of a file another user could have put at its name are
    // not taken, though the file is the user's own and no other user may
    // write it. Another member saved the shop's Mill.dat last, 0644, with a
    // line naming his program; daemon's store of an operation made it
    // daemon's, 0644, the line kept (a store keeps the lines it cannot
    // read). nobody, who has daemon's group as his primary group, then
    // renames it into daemon's settings folder (0775, made under umask 002),
    // or swaps that folder for his own holding it, or his link to it: each
    // time the defaults are tried, and the user is told why, naming the
    // first folder on the way that other users may write. The user's own
    // file in his own 0775 folders, whose group no other user has, and in
    // folders only he may write, names his programs; so does a home of
    // root's whose group is daemon's alone. The folders above home are
    // root's, and kept from other users. The file is read by its path, or by
    // its name from the settings folder, or through ".." from a folder of
    // daemon's below it: the working folder is judged as any folder on the
    // way is.
    //   home/config/Mensurex/   the settings folder; below/ in it
    //   shop/ (root, users, 2770)  Mill.dat: the file the store left
    void programsOnlyWhereNoOtherUserCouldHavePutTheFile_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("groupShared");  // nobody's primary group is daemon's
        QTest::addColumn<int>("homeOwner");
        QTest::addColumn<QList<int>>("modes");  // of home, home/config, the settings folder and below/
        QTest::addColumn<QString>("start");     // "path", "name" or "below"
        QTest::addColumn<QString>("refusedAs");  // "": taken; "link", or the folder named, below the root
        const int daemon = kDaemon, root = 0;
        const QList<int> settings0775{0755, 0775, 0775, 0755}, only0755{0755, 0755, 0755, 0755};
        QTest::newRow("the user's own file in his own 0775 folders, whose group no other user has")
            << "own file" << false << daemon << settings0775 << "path" << "";
        QTest::newRow("the user's own file in folders only he may write, his group another user's too")
            << "own file" << true << daemon << only0755 << "path" << "";
        QTest::newRow("the stored file renamed into the settings folder by a user who has its group")
            << "renamed" << true << daemon << settings0775 << "path" << "home/config";
        QTest::newRow("the settings folder swapped for another user's holding the stored file")
            << "folder swapped" << true << daemon << settings0775 << "path" << "home/config";
        QTest::newRow("the settings folder swapped for another user's holding his link to the stored file")
            << "link swapped" << true << daemon << settings0775 << "path" << "link";
        // Read by its name from the folder that holds it: the folders above
        // the working folder are judged as those on a path's way are, and
        // the working folder itself.
        QTest::newRow("the user's own file, read by its name in his own 0775 folder")
            << "own file" << false << daemon << settings0775 << "name" << "";
        QTest::newRow("the stored file renamed into the settings folder, read by its name there")
            << "renamed" << true << daemon << settings0775 << "name" << "home/config";
        QTest::newRow("the stored file renamed into the settings folder, the only one open to others, read there")
            << "renamed" << true << daemon << QList<int>{0755, 0755, 0775, 0755} << "name"
            << "home/config/Mensurex";
        QTest::newRow("the user's own file, every folder from home down open to others, read in the settings folder")
            << "own file" << true << daemon << QList<int>{0775, 0775, 0775, 0755} << "name" << "home";
        QTest::newRow("the user's own file, read through .. from a folder of his below it")
            << "own file" << true << daemon << only0755 << "below" << "";
        QTest::newRow("the user's own file, read through .. from a folder below it that others may write")
            << "own file" << true << daemon << QList<int>{0755, 0755, 0755, 0777} << "below"
            << "home/config/Mensurex/below";
        // A home of root's whose group is the user's alone, as some sites
        // make homes: written by no other user.
        QTest::newRow("the user's own file in a home of root's whose group is his alone")
            << "own file" << false << root << QList<int>{0775, 0755, 0755, 0755} << "path" << "";
        QTest::newRow("the user's own file in a home of root's whose group another user has")
            << "own file" << true << root << QList<int>{0775, 0755, 0755, 0755} << "path" << "home";
    }
    void programsOnlyWhereNoOtherUserCouldHavePutTheFile() {
        QFETCH(QString, situation);
        QFETCH(bool, groupShared);
        QFETCH(int, homeOwner);
        QFETCH(QList<int>, modes);
        QFETCH(QString, start);
        QFETCH(QString, refusedAs);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QVERIFY(chmodTo(root, 0755));
        const QString home = root + QStringLiteral("/home"), shop = root + QStringLiteral("/shop");
        const QString folder = home + QStringLiteral("/config/Mensurex"), file = folder + QStringLiteral("/Mensurex.conf");
        QVERIFY(QDir(root).mkpath(QStringLiteral("home/config/Mensurex/below")) &&
                QDir(root).mkdir(QStringLiteral("shop")));
        const QStringList folders{home, home + QStringLiteral("/config"), folder, folder + QStringLiteral("/below")};
        for (qsizetype i = 0; i < folders.size(); ++i)
            QVERIFY(chownTo(folders[i], i == 0 ? homeOwner : kDaemon, kDaemon) && chmodTo(folders[i], mode_t(modes[i])));
        constexpr gid_t kUsers = 100;
        QVERIFY(chownTo(shop, 0, kUsers) && chmodTo(shop, 02770));
        const QString passwd = root + QStringLiteral("/passwd"), groups = root + QStringLiteral("/group");
        QVERIFY(writeBytes(passwd, "root:x:0:0:root:/root:/bin/sh\ndaemon:x:1:1:daemon:/usr/sbin:/bin/false\n"
                                   "nobody:x:65534:" + QByteArray(groupShared ? "1" : "65534") +
                                       ":nobody:/nonexistent:/bin/false\n"));
        QVERIFY(writeBytes(groups, "root:x:0:\ndaemon:x:1:\nusers:x:100:daemon,nobody\nnogroup:x:65534:\n"));
        if (situation == QLatin1String("own file")) {
            QVERIFY(writeBytes(file, "[General]\nCalculators=shop-calc\n"));
            QVERIFY(chownTo(file, kDaemon, kDaemon) && chmodTo(file, 0644));
        } else {
            const QString stored = shop + QStringLiteral("/Mill.dat");
            QVERIFY(writeBytes(stored, "[General]\r\nCalculators=his-calc\r\nI_Z Tool!HSS@1018#80-100$.002-.003%^\r\n"));
            QVERIFY(chownTo(stored, kDaemon, kUsers) && chmodTo(stored, 0644));
            // nobody's doing, as nobody.
            const auto moved = mx::test::runInCappedChild(
                [&] {
                    if (!playUser(kNobody, {kUsers}, gid_t(groupShared ? kDaemon : kNobody)))
                        return QByteArray("cannot play the user");
                    const auto done = [](bool ok) { return QByteArray(ok ? "moved" : std::strerror(errno)); };
                    const QByteArray at = QFile::encodeName(file), from = QFile::encodeName(stored);
                    if (situation == QLatin1String("renamed")) return done(::rename(from, at) == 0);
                    const QByteArray settings = QFile::encodeName(folder);
                    if (::rename(settings, settings + ".old") != 0 || ::mkdir(settings, 0775) != 0)
                        return done(false);
                    if (situation == QLatin1String("folder swapped")) return done(::rename(from, at) == 0);
                    return done(::symlink(from, at) == 0);
                },
                30);
            QCOMPARE(moved.value_or("no answer"), QByteArray("moved"));
        }
        const QString named = start == QLatin1String("path")   ? file
                              : start == QLatin1String("name") ? QStringLiteral("Mensurex.conf")
                                                               : QStringLiteral("../Mensurex.conf");
        const auto answer = mx::test::runWhereKeptFromOthers(
            root,
            [&] {
                const mx::InjectedLocalUsers userList(passwd, groups);
                if (!playUser(kDaemon, {kUsers})) return QByteArray("cannot play the user");
                const QString from = start == QLatin1String("below") ? folders[3] : folder;
                if (start != QLatin1String("path") && ::chdir(QFile::encodeName(from).constData()) != 0)
                    return QByteArray("cannot go there");
                return programsRead(named);
            },
            30);
        if (answer == mx::test::kNoPrivateMounts || answer == mx::test::kNotKeptFromOthers)
            QSKIP("this system lets the tests keep no folder from other users");
        QVERIFY(answer);
        const QString expected =
            refusedAs.isEmpty() ? QStringLiteral("shop-calc\n")
            : refusedAs == QLatin1String("link")
                ? QStringLiteral("not read: The link \"%1\" belongs to nobody. Its folder \"%2\" stands where another "
                                 "user could have put it, so Mensurex does not trust the folder's owner there, and it "
                                 "neither reads nor writes through this one.")
                      .arg(file, folder)
                : kDefaultCalculators.join(u'|') +
                      QStringLiteral("\nThe settings file \"%1\" is reached through the folder \"%2/%3\", which "
                                     "other users may write. Mensurex starts only the programs named in a settings "
                                     "file that no other user could have put at its name, so it tries its default "
                                     "calculators.")
                          .arg(named, root, refusedAs);
        QCOMPARE(QString::fromUtf8(*answer), expected);
    }

    // The access list looked at is the file read's own: another file put at
    // its name after the read, before its list is looked at, is not judged
    // in its place. The list is then not told, and the group bits (its mask
    // where the file has a list) say whether another user may write. The
    // list is looked at after the file was read: where others were given
    // write meanwhile (its owner's chmod), the list's others entry tells it
    // though the mode read does not. daemon reads its own Mensurex.conf, of
    // its own group, in its folder.
    void programsJudgedByTheListOfTheFileRead_data() {
        QTest::addColumn<QByteArray>("list");  // the file read's, empty for none
        QTest::addColumn<bool>("swapped");     // another file put at its name before the look at its list
        QTest::addColumn<QByteArray>("swappedList");
        QTest::addColumn<bool>("othersGivenWrite");  // the file read made 0646 before the look at its list
        QTest::addColumn<bool>("refused");
        using namespace mx::test;
        const QByteArray othersWrite = aclBytes(
            {{kAclOwner, 6}, {kAclUser, 6, quint32(kNobody)}, {kAclGroupOwner, 4}, {kAclMask, 6}, {kAclOthers, 4}});
        const QByteArray othersRead = aclBytes(
            {{kAclOwner, 6}, {kAclUser, 4, quint32(kNobody)}, {kAclGroupOwner, 4}, {kAclMask, 4}, {kAclOthers, 4}});
        QTest::newRow("a list letting another user write") << othersWrite << false << QByteArray() << false << true;
        QTest::newRow("no list") << QByteArray() << false << QByteArray() << false << false;
        QTest::newRow("a list letting another user write, a file with none put in its place")
            << othersWrite << true << QByteArray() << false << true;
        QTest::newRow("no list, a file whose list lets another user write put in its place")
            << QByteArray() << true << othersWrite << false << false;
        QTest::newRow("a list letting another user read") << othersRead << false << QByteArray() << false << false;
        QTest::newRow("a list letting another user read, others given write before its look")
            << othersRead << false << QByteArray() << true << true;
    }
    void programsJudgedByTheListOfTheFileRead() {
        QFETCH(QByteArray, list);
        QFETCH(bool, swapped);
        QFETCH(QByteArray, swappedList);
        QFETCH(bool, othersGivenWrite);
        QFETCH(bool, refused);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString folder = QDir(base.path()).canonicalPath();
        QVERIFY(chownTo(folder, kDaemon, kDaemon) && chmodTo(folder, 0755));
        const QString passwd = folder + QStringLiteral("/passwd"), groups = folder + QStringLiteral("/group");
        QVERIFY(writeUserList(passwd, groups));
        const QString file = folder + QStringLiteral("/Mensurex.conf"), other = file + QStringLiteral(".other");
        // daemon's, 0644; a list then gives the group bits its mask.
        const auto make = [&](const QString& path, const QByteArray& bytes) {
            return writeBytes(path, bytes) && chownTo(path, kDaemon, kDaemon) && chmodTo(path, 0644);
        };
        QVERIFY(make(file, "[General]\nCalculators=shop-calc, xcalc\n"));
        if (swapped) QVERIFY(make(other, "[General]\nCalculators=other-calc\n"));
        if ((!list.isEmpty() && !mx::test::setAcl(file, list)) ||
            (!swappedList.isEmpty() && !mx::test::setAcl(other, swappedList)))
            QSKIP("this file system keeps no access lists");
        const auto answer = mx::test::runWhereKeptFromOthers(
            folder,
            [&] {
                const mx::InjectedLocalUsers userList(passwd, groups);
                if (!playUser(kDaemon)) return QByteArray("cannot play the user");
                mx::InjectedBeforeAccessListLook swap([&] {
                    if (othersGivenWrite) (void)chmodTo(file, 0646);
                    if (swapped)
                        (void)::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData());
                });
                return programsRead(file);
            },
            30);
        if (answer == mx::test::kNoPrivateMounts || answer == mx::test::kNotKeptFromOthers)
            QSKIP("this system lets the tests keep no folder from other users");
        QVERIFY(answer);
        QCOMPARE(QString::fromUtf8(*answer), refused ? kDefaultCalculators.join(u'|') + u'\n' + refusedAsWritable(file)
                                                     : QStringLiteral("shop-calc|xcalc\n"));
        if (swapped) QVERIFY2(!QFileInfo::exists(other), "the other file was not put at the name read");
    }

    // Where the file's access list is not told (it could not be read, or
    // its bytes are not in the system's form), the group bits, which show
    // its mask where the file has a list, say whether another user may
    // write: a list not told is never taken for none. daemon's file, of its
    // own group.
    void othersMayWriteWhereTheListIsNotTold_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("told");
        QTest::addColumn<QByteArray>("list");  // as told; empty: none
        QTest::addColumn<bool>("othersWrite");
        const QByteArray notTheSystemsForm("\x02\x00\x00\x00\x01\x00\x06", 7);
        QTest::newRow("no list, its own group writing") << 0664 << true << QByteArray() << false;
        QTest::newRow("a list not read, the group bits writing") << 0664 << false << QByteArray() << true;
        QTest::newRow("a list not read, the group bits not writing") << 0644 << false << QByteArray() << false;
        QTest::newRow("a list not in the system's form, the group bits writing")
            << 0664 << true << notTheSystemsForm << true;
        QTest::newRow("a list not in the system's form, the group bits not writing")
            << 0644 << true << notTheSystemsForm << false;
        QTest::newRow("a list not read, others writing") << 0646 << false << QByteArray() << true;
    }
    void othersMayWriteWhereTheListIsNotTold() {
        QFETCH(int, mode);
        QFETCH(bool, told);
        QFETCH(QByteArray, list);
        QFETCH(bool, othersWrite);
        const mx::LocalUsers users{{{"root", 0, 0}, {"daemon", uid_t(kDaemon), gid_t(kDaemon)}},
                                   {{"root", 0, {}}, {"daemon", gid_t(kDaemon), {}}}};
        mx::FileAccess file;
        file.info.st_mode = S_IFREG | mode_t(mode);
        file.info.st_uid = uid_t(kDaemon);
        file.info.st_gid = gid_t(kDaemon);
        if (told) file.list = list;
        QCOMPARE(mx::othersMayWrite(file, uid_t(kDaemon), users), othersWrite);
    }

    // A change writes the file as the user's own: programs it read from a
    // file whose programs are refused are not written into it. daemon's
    // settings folder is one others may write; nobody's Mensurex.conf there
    // names nobody's programs. The file the change reads under its locks is
    // the one judged: another file renamed into the place of the file first
    // read is judged as itself. In that folder no file's programs are taken
    // (another user could have put any file there), and a change, which
    // leaves the folder as it was, writes the user's own programs back.
    void refusedProgramsNotWrittenBack_data() {
        QTest::addColumn<int>("owner");         // of the file read
        QTest::addColumn<int>("renamedOwner");  // of a file renamed into its place before the change; -1: none
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QStringList>("programs");  // after the change
        const int daemon = kDaemon, nobody = kNobody;
        QTest::newRow("the user's own file")
            << daemon << -1 << QByteArray("[General]\nCalculators=shop-calc, xcalc\nplace=A\ntoolbar=Zoom\n")
            << kDefaultCalculators;
        QTest::newRow("another user's file in a folder others may write")
            << nobody << -1 << QByteArray("[General]\nplace=A\ntoolbar=Zoom\n") << kDefaultCalculators;
        QTest::newRow("the user's own file read, another user's renamed into its place before the change")
            << daemon << nobody << QByteArray("[General]\nplace=B\ntoolbar=Zoom\n") << kDefaultCalculators;
        QTest::newRow("another user's file read, the user's own renamed into its place before the change")
            << nobody << daemon << QByteArray("[General]\nCalculators=second-calc\nplace=B\ntoolbar=Zoom\n")
            << kDefaultCalculators;
    }
    void refusedProgramsNotWrittenBack() {
        QFETCH(int, owner);
        QFETCH(int, renamedOwner);
        QFETCH(QByteArray, written);
        QFETCH(QStringList, programs);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QVERIFY(chmodTo(root, 0755));
        QVERIFY(QDir(root).mkpath(QStringLiteral("config/Mensurex")));
        QVERIFY(chownTo(root + QStringLiteral("/config"), kDaemon, kDaemon));
        QVERIFY(chmodTo(root + QStringLiteral("/config/Mensurex"), 0777));
        const QString file = root + QStringLiteral("/config/Mensurex/Mensurex.conf");
        const QString renamed = file + QStringLiteral(".renamed");
        QVERIFY(writeBytes(file, "[General]\nCalculators=shop-calc, xcalc\nplace=A\n"));
        QVERIFY(chownTo(file, owner, owner));
        QVERIFY(chmodTo(file, 0644));
        if (renamedOwner >= 0) {
            QVERIFY(writeBytes(renamed, "[General]\nCalculators=second-calc\nplace=B\n"));
            QVERIFY(chownTo(renamed, renamedOwner, renamedOwner));
            QVERIFY(chmodTo(renamed, 0644));
        }
        const auto answer = mx::test::runInCappedChild(
            [&] {
                if (!playUser(kDaemon)) return QByteArray("cannot play the user");
                qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
                QCoreApplication::setOrganizationName(QStringLiteral("Mensurex"));
                QCoreApplication::setApplicationName(QStringLiteral("Mensurex"));
                QString error;
                const auto settings = mx::openProgramSettings(&error);
                if (!settings) return QByteArray("not read: ") + error.toUtf8();
                if (renamedOwner >= 0 &&
                    ::rename(QFile::encodeName(renamed).constData(), QFile::encodeName(file).constData()) != 0)
                    return QByteArray("not renamed");
                if (!changeOf(*settings, setting(QStringLiteral("toolbar"), QStringLiteral("Zoom")), &error))
                    return QByteArray("not changed: ") + error.toUtf8();
                return mx::calculatorPrograms(settings->path(), settings->fileRead(), settings->folderOpenToOthers(),
                                               settings->values())
                    .join(u'|')
                    .toUtf8();
            },
            30);
        QVERIFY(answer);
        QCOMPARE(QString::fromUtf8(*answer), programs.join(u'|'));
        QCOMPARE(fileBytes(file), written);
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
        QCOMPARE(info.st_uid, uid_t(kDaemon));
    }
};

QTEST_APPLESS_MAIN(TestProgramSettings)
#include "tst_programsettings.moc"
