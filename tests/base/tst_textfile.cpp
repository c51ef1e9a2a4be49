// Tests of the shared text files: bytes written and read back, a failed write
// never replacing the old file (an injected full disk, and a real file-size
// limit in a child process), and the bounds of every read.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <grp.h>

#include <atomic>
#include <cstdarg>
#include <thread>
#include <unistd.h>

#include <climits>
#include <vector>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>

#include "base/accesslist.h"
#include "base/descriptorpath.h"
#include "base/filesizelimit.h"
#include "base/programsettings.h"
#include "base/systemtext.h"
#include "base/cp1252text.h"
#include "base/boundedread.h"
#include "base/atomicreplace.h"
#include "base/probefile.h"
#include "base/windowfiles.h"
#include "support/accesslists.h"
#include "support/cappedchild.h"
#include "support/privatemounts.h"
#include "support/testusers.h"
#include "support/testfiles.h"

using namespace mx;
using mx::test::fileBytes;
using mx::test::writeBytes;

namespace {

QString reasonOf(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Lines of about `bytes` bytes in all.
QStringList linesOfSize(int bytes) {
    QStringList lines;
    for (int written = 0; written < bytes; written += 64) lines << QString(62, QLatin1Char('7'));
    return lines;
}

// The two writers share every promise but the sync to disk.
using Writer = SaveOutcome (*)(const QString&, const QStringList&);
Writer writerNamed(const QString& name) {
    return name == QLatin1String("work") ? &writeWorkTextLines : &writeTextLines;
}

// Every sync of a folder while a test watches: which folder, and what the
// watched file held at that moment.
struct FolderSync {
    QString folder;
    QByteArray watchedFileHeld;
};
std::vector<FolderSync>* g_folderSyncs = nullptr;
QString g_watchedFile;

// Every sync of a regular file while a test watches: the file synced, how
// many bytes it held, and what stood at the watched file's name then.
struct FileSync {
    ino_t synced;
    off_t size;
    ino_t atWatchedName;
};
std::vector<FileSync>* g_fileSyncs = nullptr;

// The error the system's sync of a regular file, or of a folder, fails with
// while a test sets it (a disk that reports a failed write); 0 for none.
int g_systemFileSyncError = 0;
int g_systemFolderSyncError = 0;

}  // namespace

// The writers' syncs come here first (this program's own definition stands
// before the system's), so that a test sees which folders were synced and
// when; each is then done as the system does it, or failed as a test asks.
extern "C" int fsync(int fd) {
    struct stat info {};
    if ((g_systemFileSyncError || g_systemFolderSyncError) && ::fstat(fd, &info) == 0) {
        const int error = S_ISDIR(info.st_mode)   ? g_systemFolderSyncError
                          : S_ISREG(info.st_mode) ? g_systemFileSyncError
                                                  : 0;
        if (error != 0) {
            errno = error;
            return -1;
        }
    }
    if (g_folderSyncs && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        char folder[PATH_MAX];
        const ssize_t n = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), folder,
                                     sizeof folder - 1);
        QFile watched(g_watchedFile);
        g_folderSyncs->push_back({n > 0 ? QFile::decodeName(QByteArray(folder, int(n))) : QString(),
                                  watched.open(QIODevice::ReadOnly) ? watched.readAll() : QByteArray()});
    }
    if (g_fileSyncs && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        struct stat there {};
        const bool standing = ::stat(QFile::encodeName(g_watchedFile).constData(), &there) == 0;
        g_fileSyncs->push_back({info.st_ino, info.st_size, standing ? there.st_ino : 0});
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

// Every change of a file's mode while a test watches: the mode it had, and
// how many bytes it held then.
struct ModeChange {
    mode_t before;
    off_t size;
};
std::vector<ModeChange>* g_modeChanges = nullptr;

// The flags of every open of a name of the writers' new files while a test watches.
std::vector<int>* g_newFileOpens = nullptr;
// The name of every open of a writer's new file while a test watches.
std::vector<QByteArray>* g_newFileNames = nullptr;

extern "C" int openat(int folder, const char* name, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (g_newFileOpens && std::strstr(name, ".saving-")) g_newFileOpens->push_back(flags);
    if (g_newFileNames && std::strstr(name, ".saving-") && (flags & O_CREAT)) g_newFileNames->push_back(name);
    return static_cast<int>(::syscall(SYS_openat, folder, name, flags, mode));
}

// The error the system's removal of a file's access list fails with while a
// test sets it; 0 for none.
int g_listRemovalError = 0;

extern "C" int fremovexattr(int fd, const char* name) {
    if (g_listRemovalError != 0) {
        errno = g_listRemovalError;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fremovexattr, fd, name));
}

extern "C" int fchmod(int fd, mode_t mode) {
    struct stat info {};
    if (g_modeChanges && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        g_modeChanges->push_back({mode_t(info.st_mode & 07777), info.st_size});
    return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

namespace {

// What a writer did in a child process whose files may grow to at most
// `limit` bytes, with SIGXFSZ ignored so that the write fails with EFBIG
// rather than ending the process.
struct ChildWrite {
    bool ran = false;
    bool ok = false;
    QString error;
};

ChildWrite writeUnderSizeLimit(Writer write, const QString& path, const QStringList& lines, rlim_t limit) {
    ChildWrite result;
    const auto report = mx::test::runInCappedChild(
        [&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit cap{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &cap);
            const SaveOutcome saved = write(path, lines);
            const bool ok = saved.confirmed();
            return (ok ? QByteArray("1") : QByteArray("0")) + (ok ? QString() : saveMessage(saved)).toUtf8();
        },
        60);
    result.ran = report.has_value();
    if (!report) return result;
    result.ok = report->startsWith('1');
    result.error = QString::fromUtf8(report->mid(1));
    return result;
}

// What a read did in a child process that may map no more than 512 MiB
// beyond what it holds at the start and is ended after a minute, so that a
// reader that tried to take in a huge file dies there at once instead of
// filling the machine's memory or reading for hours.
struct ChildRead {
    bool ran = false;  // the child reported before it ended
    ReadFailure failure = ReadFailure::None;
    QString error;
};

ChildRead readInCappedChild(const QString& path) {
    ChildRead result;
    const auto report = mx::test::runInCappedChild(
        [&path] {
            QString error;
            ReadFailure failure = ReadFailure::None;
            (void)readTextLines(path, &error, &failure);
            return QByteArray::number(int(failure)) + ' ' + error.toUtf8();
        },
        60);
    const qsizetype blank = report ? report->indexOf(' ') : -1;
    result.ran = blank > 0;
    if (!result.ran) return result;
    result.failure = ReadFailure(report->left(blank).toInt());
    result.error = QString::fromUtf8(report->mid(blank + 1));
    return result;
}

// Users and groups a test run as root plays: daemon and nobody
// (support/testusers.h), each with the group of its own name, and a group
// for them to share.
using mx::test::kDaemon;
using mx::test::kNobody;
constexpr gid_t kDaemonGroup = 1;
constexpr gid_t kNoGroup = 65534;
constexpr gid_t kShopGroup = 100;

QString groupNamed(gid_t gid) {
    const group* found = ::getgrgid(gid);
    return found ? QString::fromLocal8Bit(found->gr_name) : QString();
}

// Runs work in a child as the user (root: 0) with that primary group and
// those other groups; "no user" when it cannot become that user.
// Work done as that user by the calling process, which stays that user.
QByteArray workAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<QByteArray()>& work) {
    if (!mx::test::playUser(uid, groups, gid)) return QByteArray("no user");
    return work();
}

std::optional<QByteArray> runAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                                const std::function<QByteArray()>& work) {
    return mx::test::runInCappedChild([&] { return workAs(uid, gid, groups, work); }, 60);
}

}  // namespace

class TestTextFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    // Every file of the folder but the ones named: a failed write leaves no temporary file.
    QStringList strayFiles(const QStringList& expected) const {
        QStringList found = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : expected) found.removeAll(name);
        return found;
    }

    // A folder "shop" of the owner, group and mode given, which every user
    // may reach; false when it could not be made.
    bool makeShop(uid_t owner, gid_t group, mode_t mode) const {
        const QByteArray folder = QFile::encodeName(path(QStringLiteral("shop")));
        return ::chmod(QFile::encodeName(dir_.path()).constData(), 0755) == 0 &&
               QDir(dir_.path()).mkdir(QStringLiteral("shop")) && ::chown(folder.constData(), owner, group) == 0 &&
               ::chmod(folder.constData(), mode) == 0;
    }

    // daemon's Mill.dat, of the group and mode given, in a folder "shop" of
    // daemon's that the group "users" shares (rwxrwxr-x); empty when it
    // could not be set up.
    QString shopMillFile(gid_t group, mode_t mode) const {
        const QString file = path(QStringLiteral("shop/Mill.dat"));
        const QByteArray native = QFile::encodeName(file);
        const bool made = makeShop(kDaemon, kShopGroup, 0775) && writeBytes(file, "I_old!a@b#1$2%^\r\n") &&
                          ::chown(native.constData(), kDaemon, group) == 0 && ::chmod(native.constData(), mode) == 0;
        return made ? file : QString();
    }

private slots:
    void init() {
        QDir d(dir_.path());
        for (const QString& name : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (!d.remove(name)) QDir(d.filePath(name)).removeRecursively();
        }
    }

    void writtenBytes_data() {
        QTest::addColumn<QString>("writer");
        QTest::newRow("synced") << QStringLiteral("synced");
        QTest::newRow("work file") << QStringLiteral("work");
    }
    void writtenBytes() {
        QFETCH(QString, writer);
        const Writer write = writerNamed(writer);
        QVERIFY(write(path("a.txt"), {QStringLiteral("DMS=-1"), QStringLiteral("30\u00B0"), QString()}).confirmed());
        QCOMPARE(fileBytes(path("a.txt")), QByteArray("DMS=-1\r\n30\xB0\r\n\r\n"));
        // Written again: the whole file replaced, its permissions kept.
        QVERIFY(QFile::setPermissions(path("a.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QVERIFY(write(path("a.txt"), {QStringLiteral("x")}).confirmed());
        QCOMPARE(fileBytes(path("a.txt")), QByteArray("x\r\n"));
        QCOMPARE(QFile::permissions(path("a.txt")) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                      QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QCOMPARE(strayFiles({"a.txt"}), QStringList());
    }

    // A new file gets the mode any new file of the user's gets, the
    // file-creation mask applied, whatever the writer made it with first.
    void newFileTakesTheUsersMask_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        for (const char* writer : {"synced", "work"}) {
            QTest::addRow("%s, mask 022", writer) << QString::fromLatin1(writer) << 022 << 0644;
            QTest::addRow("%s, mask 077", writer) << QString::fromLatin1(writer) << 077 << 0600;
            QTest::addRow("%s, mask 002", writer) << QString::fromLatin1(writer) << 002 << 0664;
        }
    }
    void newFileTakesTheUsersMask() {
        QFETCH(QString, writer);
        QFETCH(int, mask);
        QFETCH(int, mode);
        const mode_t before = ::umask(mode_t(mask));
        const bool written = writerNamed(writer)(path("new.txt"), {QStringLiteral("x")}).confirmed();
        ::umask(before);
        QVERIFY(written);
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(path("new.txt")).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), mode);
    }

    // What stands at a work file's name and is no regular file (a link, a
    // pipe) is replaced as a name where nothing stood: the new file gets
    // the mode and owner of any new file of the saver's, nothing of the
    // link's target or the pipe. root saves; the link leads to daemon's
    // file of the group "users", 0640, and the pipe is daemon's, 0600.
    void nameOfNoRegularFileReplacedAsANewFile_data() {
        QTest::addColumn<QString>("there");
        QTest::addColumn<int>("mode");  // after the save
        QTest::addColumn<int>("owner");
        QTest::addColumn<int>("group");
        QTest::newRow("a regular file") << "file" << 0640 << int(kDaemon) << int(kShopGroup);
        QTest::newRow("a link to a regular file") << "link" << 0644 << 0 << 0;
        QTest::newRow("a pipe") << "pipe" << 0644 << 0 << 0;
    }
    void nameOfNoRegularFileReplacedAsANewFile() {
        QFETCH(QString, there);
        QFETCH(int, mode);
        QFETCH(int, owner);
        QFETCH(int, group);
        if (::geteuid() != 0) QSKIP("giving files away needs root");
        const QString file = path(QStringLiteral("geometry.dat")), target = path(QStringLiteral("drawing.dat"));
        const QByteArray name = QFile::encodeName(file), targetName = QFile::encodeName(target);
        QVERIFY(writeBytes(target, "kept\r\n"));
        QVERIFY(::chown(targetName.constData(), kDaemon, kShopGroup) == 0);
        QVERIFY(::chmod(targetName.constData(), 0640) == 0);
        if (there == QLatin1String("file")) QVERIFY(::rename(targetName.constData(), name.constData()) == 0);
        if (there == QLatin1String("link")) QVERIFY(QFile::link(target, file));
        if (there == QLatin1String("pipe")) {
            QVERIFY(::mkfifo(name.constData(), 0600) == 0);
            QVERIFY(::chown(name.constData(), kDaemon, kDaemonGroup) == 0);
        }
        const mode_t mask = ::umask(022);
        const SaveOutcome saved = writeWorkTextLines(file, {QStringLiteral("new")});
        ::umask(mask);
        QCOMPARE(saveMessage(saved), QString());
        QVERIFY(saved.complete());
        QCOMPARE(fileBytes(file), QByteArray("new\r\n"));
        struct stat info {};
        QVERIFY(::lstat(name.constData(), &info) == 0);
        QVERIFY(S_ISREG(info.st_mode));
        QCOMPARE(int(info.st_mode & 07777), mode);
        QCOMPARE(int(info.st_uid), owner);
        QCOMPARE(int(info.st_gid), group);
        if (there == QLatin1String("link")) {
            QCOMPARE(fileBytes(target), QByteArray("kept\r\n"));
            QVERIFY(::stat(targetName.constData(), &info) == 0);
            QCOMPARE(int(info.st_mode & 07777), 0640);
        }
    }

    // A shared file reached through a link of the user's own is written
    // where the link leads, the link staying a link; a work file is never
    // written through a link: the new file takes the link's place and the
    // file it led to stays as it was.
    void linksByWriter_data() { writtenBytes_data(); }
    void linksByWriter() {
        QFETCH(QString, writer);
        const bool followed = writer == QLatin1String("synced");
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("shared")));
        const QString file = path(QStringLiteral("shared/geometry.dat"));
        QVERIFY(writeBytes(file, "old\r\n"));
        QVERIFY(QFile::link(file, path(QStringLiteral("geometry.dat"))));
        QVERIFY(writerNamed(writer)(path(QStringLiteral("geometry.dat")), {QStringLiteral("new")}).confirmed());
        QCOMPARE(QFileInfo(path(QStringLiteral("geometry.dat"))).isSymLink(), followed);
        QCOMPARE(fileBytes(file), followed ? QByteArray("new\r\n") : QByteArray("old\r\n"));
        QCOMPARE(fileBytes(path(QStringLiteral("geometry.dat"))), QByteArray("new\r\n"));
        QCOMPARE(strayFiles({QStringLiteral("geometry.dat")}), QStringList());
        QCOMPARE(QDir(path(QStringLiteral("shared"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("geometry.dat")});
    }

    // A save is on the disk when it is reported done: after the new file has
    // taken the old one's place, the folder that holds it is synced, so that
    // a power cut cannot bring the old file back (the folder a link leads to,
    // for a link).
    void savesSyncTheirFolder_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("a file in its folder") << false;
        QTest::newRow("a link to a file in another folder") << true;
    }
    void savesSyncTheirFolder() {
        QFETCH(bool, throughLink);
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("shared")));
        const QString folder = QDir(path(QStringLiteral("shared"))).canonicalPath();
        const QString file = folder + QStringLiteral("/trigr.ini");
        QVERIFY(writeBytes(file, "old\r\n"));
        const QString written = throughLink ? path(QStringLiteral("trigr.ini")) : file;
        if (throughLink) QVERIFY(QFile::link(file, written));
        std::vector<FolderSync> syncs;
        g_folderSyncs = &syncs;
        g_watchedFile = file;
        const SaveOutcome saved = writeTextLines(written, {QStringLiteral("new")});
        g_folderSyncs = nullptr;
        QVERIFY(saved.complete());
        bool syncedAfter = false;
        for (const FolderSync& sync : syncs)
            syncedAfter = syncedAfter || (sync.folder == folder && sync.watchedFileHeld == "new\r\n");
        QVERIFY2(syncedAfter, qPrintable(QStringLiteral("%1 folder syncs, none of \"%2\" after the save")
                                             .arg(syncs.size())
                                             .arg(folder)));
    }

    // A sync of the folder that fails after the new file took the old one's
    // place: the save is not called done, but it is said to be stored (the
    // old file is gone), and so the new file holds.
    void folderSyncFailsAfterTheRename_data() {
        QTest::addColumn<int>("syncError");
        QTest::addColumn<bool>("bySystem");  // the system's own sync fails, not the seam's
        QTest::newRow("the folder synced") << 0 << false;
        QTest::newRow("the folder's sync fails") << EIO << false;
        QTest::newRow("the system fails the folder's sync") << EIO << true;
    }
    void folderSyncFailsAfterTheRename() {
        QFETCH(int, syncError);
        QFETCH(bool, bySystem);
        QVERIFY(writeBytes(path(QStringLiteral("trigr.ini")), "old\r\n"));
        SaveOutcome saved;
        {
            std::optional<InjectedFolderSyncFailure> failing;
            if (syncError != 0 && !bySystem) failing.emplace(syncError);
            if (bySystem) g_systemFolderSyncError = syncError;
            saved = writeTextLines(path(QStringLiteral("trigr.ini")), {QStringLiteral("new")});
            g_systemFolderSyncError = 0;
        }
        QCOMPARE(saved.complete(), syncError == 0);
        QVERIFY(saved.stored());
        QCOMPARE(saved.kind, syncError == 0 ? SaveOutcome::Kind::Saved : SaveOutcome::Kind::SavedNotConfirmed);
        QCOMPARE(saved.code, syncError);
        QCOMPARE(saveMessage(saved), syncError == 0 ? QString()
                                       : QStringLiteral("The change was stored, but the disk did not confirm it "
                                                        "(Input/output error); it may not survive a power cut."));
        QCOMPARE(fileBytes(path(QStringLiteral("trigr.ini"))), QByteArray("new\r\n"));
        QCOMPARE(strayFiles({QStringLiteral("trigr.ini")}), QStringList());
    }

    // A saved file keeps its owner and group where the system lets the
    // saver give them: root keeps both, a member of the file's group keeps
    // the group (the file is then the saver's). Where the group cannot be
    // kept, the save is made all the same and says which group the file has
    // now. The set-ID bits stay dropped. In a folder of daemon's that the
    // group "users" shares (rwxrwxr-x), Mill.dat is daemon's.
    void savedFileKeepsItsOwner_data() {
        QTest::addColumn<int>("fileGroup");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("saver");          // the uid, with the group of its own name
        QTest::addColumn<bool>("inShopGroup");   // the saver a member of "users"
        QTest::addColumn<bool>("folderSyncFails");
        QTest::addColumn<int>("owner");          // after the save
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("groupLost");  // empty: the save is done as ever
        const int daemon = int(kDaemon), nobody = int(kNobody), users = int(kShopGroup);
        const int daemonGroup = int(kDaemonGroup);
        const QString lost = QStringLiteral("Mill.dat now belongs to the group \"%1\", not \"%2\" as before: daemon "
                                            "is not a member of \"%2\".")
                                 .arg(groupNamed(kDaemonGroup), groupNamed(kShopGroup));
        QTest::newRow("the owner's own save") << daemonGroup << 0644 << daemon << false << false << daemon
                                              << daemonGroup << 0644 << QString();
        QTest::newRow("the owner's save, a member of the file's group")
            << users << 0660 << daemon << true << false << daemon << users << 0660 << QString();
        QTest::newRow("a group member's save") << users << 0660 << nobody << true << false << nobody << users << 0660
                                               << QString();
        QTest::newRow("root's save of another user's file") << users << 0640 << 0 << false << false << daemon
                                                            << users << 0640 << QString();
        QTest::newRow("root's save of a set-group-ID file") << users << 02750 << 0 << false << false << daemon
                                                            << users << 0750 << QString();
        QTest::newRow("the owner not in the file's group") << users << 0660 << daemon << false << false << daemon
                                                           << daemonGroup << 0660
                                                           << QStringLiteral("The change was stored, but ") + lost;
        QTest::newRow("the owner not in the file's group, the folder's sync failing")
            << users << 0660 << daemon << false << true << daemon << daemonGroup << 0660
            << QStringLiteral("The change was stored, but the disk did not confirm it (Input/output error); it may "
                              "not survive a power cut. ") +
                   lost;
    }
    void savedFileKeepsItsOwner() {
        QFETCH(int, fileGroup);
        QFETCH(int, fileMode);
        QFETCH(int, saver);
        QFETCH(bool, inShopGroup);
        QFETCH(bool, folderSyncFails);
        QFETCH(int, owner);
        QFETCH(int, group);
        QFETCH(int, mode);
        QFETCH(QString, groupLost);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        if (groupNamed(kShopGroup).isEmpty()) QSKIP("this system has no group 100 to share");
        const QString file = shopMillFile(gid_t(fileGroup), mode_t(fileMode));
        QVERIFY(!file.isEmpty());
        const QByteArray native = QFile::encodeName(file);

        const gid_t saverGroup = saver == 0 ? 0 : saver == int(kNobody) ? kNoGroup : kDaemonGroup;
        std::vector<gid_t> groups;
        if (inShopGroup) groups.push_back(kShopGroup);
        const auto answer = runAs(uid_t(saver), saverGroup, groups, [&] {
            std::optional<InjectedFolderSyncFailure> failing;
            if (folderSyncFails) failing.emplace(EIO);
            const SaveOutcome outcome = writeTextLines(file, {QStringLiteral("I_new!a@b#1$2%^")});
            const bool saved = outcome.complete(), stored = outcome.stored();
            const QString error = saveMessage(outcome);
            return QByteArray::number(int(saved)) + QByteArray::number(int(stored)) + error.toUtf8();
        });
        QVERIFY(answer);
        // The save is made in every row; only done without a word where nothing was lost.
        const bool done = groupLost.isEmpty();
        QCOMPARE(QString::fromUtf8(*answer), QString::number(int(done)) + QStringLiteral("1") + groupLost);
        QCOMPARE(fileBytes(file), QByteArray("I_new!a@b#1$2%^\r\n"));
        struct stat info {};
        QVERIFY(::stat(native.constData(), &info) == 0);
        QCOMPARE(int(info.st_uid), owner);
        QCOMPARE(int(info.st_gid), group);
        QCOMPARE(int(info.st_mode & 07777), mode);
        QCOMPARE(QDir(path(QStringLiteral("shop"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("Mill.dat")});
    }

    // A new file, with nothing replaced, is the saver's, with the saver's
    // group, as any file the user makes.
    void newFileIsTheSavers() {
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        QVERIFY(::chmod(QFile::encodeName(dir_.path()).constData(), 0755) == 0);
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("shop")));
        const QByteArray folder = QFile::encodeName(path(QStringLiteral("shop")));
        QVERIFY(::chown(folder.constData(), kDaemon, kShopGroup) == 0 && ::chmod(folder.constData(), 0775) == 0);
        const QString file = path(QStringLiteral("shop/Mill.dat"));
        const auto answer = runAs(kNobody, kNoGroup, {kShopGroup}, [&] {
            ::umask(022);
            const SaveOutcome outcome = writeTextLines(file, {QStringLiteral("x")});
            const bool saved = outcome.complete(), stored = outcome.stored();
            const QString error = saveMessage(outcome);
            return QByteArray::number(int(saved)) + QByteArray::number(int(stored)) + error.toUtf8();
        });
        QCOMPARE(answer.value_or("no answer"), QByteArray("11"));
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
        QCOMPARE(info.st_uid, kNobody);
        QCOMPARE(info.st_gid, kNoGroup);
        QCOMPARE(int(info.st_mode & 07777), 0644);
    }

    // The entries of a list as the system keeps it: a version (2), then
    // eight bytes to an entry, its tag, its rights and its user's or group's
    // number, little-endian. Bytes in no such form give no entries at all.
    void accessListEntries_data() {
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<QString>("entries");  // tag rights id, in hexadecimal; "none" for bytes not in the form
        const QByteArray named = QByteArray::fromHex("02000000"
                                                     "0100" "0600" "ffffffff"
                                                     "0200" "0600" "78563412"
                                                     "0400" "0400" "ffffffff"
                                                     "0800" "0500" "efcdab00"
                                                     "1000" "0700" "ffffffff"
                                                     "2000" "0000" "ffffffff");
        QTest::newRow("a user and a group named")
            << named << "1 6 ffffffff|2 6 12345678|4 4 ffffffff|8 5 abcdef|10 7 ffffffff|20 0 ffffffff";
        QTest::newRow("the version alone") << QByteArray::fromHex("02000000") << "";
        QTest::newRow("the last entry cut short by a byte") << named.chopped(1) << "none";
        QTest::newRow("the last entry cut after its rights") << named.chopped(4) << "none";
        QTest::newRow("the last entry cut after its tag") << named.chopped(6) << "none";
        QTest::newRow("a byte more than whole entries") << named + QByteArray(1, '\0') << "none";
        QTest::newRow("the version cut short") << QByteArray::fromHex("020000") << "none";
        QTest::newRow("another version") << QByteArray::fromHex("01000000" "0100" "0600" "ffffffff") << "none";
        QTest::newRow("nothing") << QByteArray() << "none";
    }
    void accessListEntries() {
        QFETCH(QByteArray, attribute);
        QFETCH(QString, entries);
        const auto read = accessEntries(attribute);
        QStringList shown;
        for (const AccessEntry& entry : read.value_or(std::vector<AccessEntry>()))
            shown << QStringLiteral("%1 %2 %3").arg(entry.tag, 0, 16).arg(entry.rights, 0, 16).arg(entry.id, 0, 16);
        QCOMPARE(read ? shown.join(u'|') : QStringLiteral("none"), entries);
    }

    // A new file gets what the system gives any new file in its folder: the
    // user's file-creation mask applied, or in a folder with a default
    // access list, that list, which the mask does not touch. daemon saves a
    // bolt circle in a folder it shares with the group "users" (2770), and
    // touches a file there as any program makes one.
    void newFileGetsWhatItsFolderGives_data() {
        QTest::addColumn<int>("mask");             // daemon's file-creation mask
        QTest::addColumn<QByteArray>("folderList");  // the folder's default list, empty for none
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("unnamedRefused");
        using namespace mx::test;
        const QByteArray groupWrites = aclBytes({{kAclOwner, 7}, {kAclGroupOwner, 7}, {kAclGroup, 6, kShopGroup},
                                                 {kAclMask, 7}, {kAclOthers, 0}});
        const QByteArray namesNobody = aclBytes({{kAclOwner, 7}, {kAclUser, 6, kNobody}, {kAclGroupOwner, 7},
                                                 {kAclMask, 7}, {kAclOthers, 0}});
        // Where the file system makes no unnamed file, the file made to see
        // the mode has a name of its own, and is gone with the save.
        for (const bool unnamedRefused : {false, true}) {
            const char* const where = unnamedRefused ? ", no unnamed files" : "";
            QTest::addRow("a plain folder%s", where) << 022 << QByteArray() << 0644 << unnamedRefused;
            QTest::addRow("a plain folder, a private mask%s", where) << 077 << QByteArray() << 0600 << unnamedRefused;
            QTest::addRow("a folder whose list lets the group write%s", where)
                << 022 << groupWrites << 0660 << unnamedRefused;
            QTest::addRow("a folder whose list lets nobody read and write%s", where)
                << 022 << namesNobody << 0660 << unnamedRefused;
        }
    }
    void newFileGetsWhatItsFolderGives() {
        QFETCH(int, mask);
        QFETCH(QByteArray, folderList);
        QFETCH(int, mode);
        QFETCH(bool, unnamedRefused);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        if (groupNamed(kShopGroup).isEmpty()) QSKIP("this system has no group 100 to share");
        QVERIFY(makeShop(kDaemon, kShopGroup, 02770));
        const QString folder = path(QStringLiteral("shop"));
        if (!folderList.isEmpty() && !mx::test::setDefaultAcl(folder, folderList))
            QSKIP("this file system keeps no access lists");
        const QString file = path(QStringLiteral("shop/out.bcf")), touched = path(QStringLiteral("shop/touched"));
        const auto answer = runAs(kDaemon, kDaemonGroup, {kShopGroup}, [&] {
            ::umask(mode_t(mask));
            const int fd = ::open(QFile::encodeName(touched).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) return QByteArray("not touched");
            ::close(fd);
            std::optional<mx::InjectedUnnamedFilesRefused> refused;
            if (unnamedRefused) refused.emplace(EOPNOTSUPP);
            const SaveOutcome outcome = writeTextLines(file, {QStringLiteral("12")});
            const bool saved = outcome.complete(), stored = outcome.stored();
            const QString error = saveMessage(outcome);
            return QByteArray::number(int(saved)) + QByteArray::number(int(stored)) + error.toUtf8();
        });
        QCOMPARE(answer.value_or("no answer"), QByteArray("11"));
        QCOMPARE(fileBytes(file), QByteArray("12\r\n"));
        struct stat info {}, touchedInfo {};
        QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
        QVERIFY(::stat(QFile::encodeName(touched).constData(), &touchedInfo) == 0);
        QCOMPARE(int(info.st_mode & 07777), mode);
        QCOMPARE(int(info.st_mode & 07777), int(touchedInfo.st_mode & 07777));
        QCOMPARE(info.st_gid, kShopGroup);
        const std::optional<QByteArray> list = mx::test::aclOf(file);
        QCOMPARE(list, mx::test::aclOf(touched));
        QCOMPARE(list.value_or("not told").isEmpty(), folderList.isEmpty());
        // A member of the group may write it exactly where the folder's list says so.
        const auto memberWrites = runAs(kNobody, kNoGroup, {kShopGroup}, [&] {
            return QByteArray::number(::access(QFile::encodeName(file).constData(), W_OK) == 0);
        });
        QCOMPARE(memberWrites.value_or("no answer"), QByteArray(folderList.isEmpty() ? "0" : "1"));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"out.bcf", "touched"}));
    }

    // A saved file keeps its access control list as it keeps its mode. In a
    // folder of daemon's that the group "users" shares, daemon's Mill.dat
    // lets the group read it and nobody, named in the list, read and write
    // it (the mode's group bits show the list's mask: rw). Where the list
    // cannot be kept, the group gets no more than its own entry gave; where
    // it cannot be read, nothing. A system that mounts no /proc shows no
    // names of descriptors, and a list longer than 31 entries is more than
    // a first read takes: neither loses the list. A file with no list keeps
    // none where the folder's default list would give a new file one (the
    // new file is made in that folder): nobody, whom the default list lets
    // read and write, may no more open it than before.
    void savedFileKeepsItsAccessList_data() {
        QTest::addColumn<int>("saver");         // daemon, the owner, or nobody, a member of "users"
        QTest::addColumn<bool>("withoutProc");
        QTest::addColumn<bool>("folderList");   // the folder's default list lets nobody read and write
        QTest::addColumn<int>("fileMode");      // before the save
        QTest::addColumn<QByteArray>("list");   // the file's, empty for none
        QTest::addColumn<bool>("listRefused");  // the new file's file system takes no list
        QTest::addColumn<int>("mode");          // after the save
        QTest::addColumn<bool>("listKept");
        QTest::addColumn<QString>("message");
        using namespace mx::test;
        const int daemon = kDaemon, nobody = kNobody;
        const QByteArray list = aclBytes({{kAclOwner, 6}, {kAclUser, 6, kNobody}, {kAclGroupOwner, 4},
                                          {kAclMask, 6}, {kAclOthers, 0}});
        // 45 entries, 364 bytes: 40 users may read it.
        std::vector<AclEntry> entries{{kAclOwner, 6}};
        for (quint32 user = 2000; user < 2040; ++user) entries.push_back({kAclUser, 4, user});
        entries.insert(entries.end(), {{kAclUser, 6, kNobody}, {kAclGroupOwner, 4}, {kAclMask, 6}, {kAclOthers, 0}});
        const QByteArray longList = aclBytes(entries);
        // nobody may write the file but not read it.
        const QByteArray writeOnly = aclBytes({{kAclOwner, 6}, {kAclUser, 2, kNobody}, {kAclGroupOwner, 4},
                                               {kAclMask, 6}, {kAclOthers, 0}});
        const QString lost = QStringLiteral("The change was stored, but Mill.dat lost its access control list "
                                            "(Operation not supported): the users and groups it named have only "
                                            "what others have now.");
        const QString unread = QStringLiteral("The change was stored, but Mill.dat may have lost its access control "
                                              "list, which could not be read (Permission denied): its group has no "
                                              "rights in it now, and the users and groups a list named have only "
                                              "what others have.");
        QTest::newRow("an ordinary file, no list")
            << daemon << false << false << 0640 << QByteArray() << false << 0640 << false << QString();
        QTest::newRow("the list kept")
            << daemon << false << false << 0640 << list << false << 0660 << true << QString();
        QTest::newRow("the list refused") << daemon << false << false << 0640 << list << true << 0640 << false << lost;
        QTest::newRow("a list of 364 bytes kept")
            << daemon << false << false << 0640 << longList << false << 0660 << true << QString();
        QTest::newRow("a list its saver may not read kept")
            << nobody << false << false << 0640 << writeOnly << false << 0660 << true << QString();
        QTest::newRow("no list, without /proc")
            << daemon << true << false << 0640 << QByteArray() << false << 0640 << false << QString();
        QTest::newRow("the list kept without /proc")
            << daemon << true << false << 0640 << list << false << 0660 << true << QString();
        QTest::newRow("the list refused without /proc")
            << daemon << true << false << 0640 << list << true << 0640 << false << lost;
        QTest::newRow("a list of 364 bytes kept without /proc")
            << daemon << true << false << 0640 << longList << false << 0660 << true << QString();
        QTest::newRow("a list its saver may not read, without /proc")
            << nobody << true << false << 0640 << writeOnly << false << 0600 << false << unread;
        // The shop's own set-up: Mill.dat 0660 with no list, in a folder whose
        // default list lets nobody read and write a new file.
        QTest::newRow("no list, the folder's list naming nobody")
            << daemon << false << true << 0660 << QByteArray() << false << 0660 << false << QString();
        QTest::newRow("no list, the folder's list naming nobody, without /proc")
            << daemon << true << true << 0660 << QByteArray() << false << 0660 << false << QString();
        QTest::newRow("the list kept, the folder's list naming nobody")
            << daemon << false << true << 0640 << list << false << 0660 << true << QString();
        QTest::newRow("the list refused, the folder's list naming nobody")
            << daemon << false << true << 0640 << list << true << 0640 << false << lost;
        QTest::newRow("a list its saver may not read, without /proc, the folder's list naming nobody")
            << nobody << true << true << 0640 << writeOnly << false << 0600 << false << unread;
    }
    void savedFileKeepsItsAccessList() {
        QFETCH(int, saver);
        QFETCH(bool, withoutProc);
        QFETCH(bool, folderList);
        QFETCH(int, fileMode);
        QFETCH(QByteArray, list);
        QFETCH(bool, listRefused);
        QFETCH(int, mode);
        QFETCH(bool, listKept);
        QFETCH(QString, message);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        if (groupNamed(kShopGroup).isEmpty()) QSKIP("this system has no group 100 to share");
        const QString file = shopMillFile(kShopGroup, mode_t(fileMode));
        QVERIFY(!file.isEmpty());
        using namespace mx::test;
        if (!list.isEmpty() && !setAcl(file, list)) QSKIP("this file system keeps no access lists");
        const QByteArray nobodyReadsAndWrites = aclBytes({{kAclOwner, 7}, {kAclUser, 6, kNobody},
                                                          {kAclGroupOwner, 7}, {kAclMask, 7}, {kAclOthers, 0}});
        if (folderList && !setDefaultAcl(path(QStringLiteral("shop")), nobodyReadsAndWrites))
            QSKIP("this file system keeps no access lists");
        const gid_t saverGroup = saver == int(kNobody) ? kNoGroup : kDaemonGroup;
        const auto save = [&] {
            return workAs(uid_t(saver), saverGroup, {kShopGroup}, [&] {
                std::optional<InjectedAccessListFailure> refusing;
                if (listRefused) refusing.emplace(EOPNOTSUPP);
                const SaveOutcome outcome = writeTextLines(file, {QStringLiteral("I_new!a@b#1$2%^")});
                const bool saved = outcome.complete(), stored = outcome.stored();
                const QString error = saveMessage(outcome);
                return QByteArray::number(int(saved)) + QByteArray::number(int(stored)) + error.toUtf8();
            });
        };
        const auto answer = withoutProc ? runWithoutProc(save) : runInCappedChild(save, 60);
        if (answer == kNoPrivateMounts || answer == kProcNotHidden) QSKIP("this system lets the tests hide no /proc");
        QCOMPARE(QString::fromUtf8(answer.value_or("no answer")),
                 QString::number(int(message.isEmpty())) + QStringLiteral("1") + message);
        QCOMPARE(fileBytes(file), QByteArray("I_new!a@b#1$2%^\r\n"));
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
        QCOMPARE(info.st_uid, uid_t(saver));
        QCOMPARE(info.st_gid, kShopGroup);
        QCOMPARE(int(info.st_mode & 07777), mode);
        QCOMPARE(aclOf(file), std::optional(listKept ? list : QByteArray()));
        // What a user the list named may do follows: read and write with the
        // list, nothing without it.
        if (saver != int(kDaemon)) return;
        const auto nobodyWrites = runAs(kNobody, kNoGroup, {}, [&] {
            return QByteArray::number(::access(QFile::encodeName(file).constData(), R_OK | W_OK) == 0);
        });
        QCOMPARE(nobodyWrites.value_or("no answer"), QByteArray(listKept ? "1" : "0"));
    }

    // A file with no list replaced in a folder whose default list gives the
    // new file one: where the system will not take that list away, the new
    // file would let in users the old one kept out, and the save is refused
    // with the system's reason, the old file whole and nothing beside it.
    // Where the system answers that the new file has no list to take away
    // (ENODATA), or that its file system keeps none (ENOTSUP, EOPNOTSUPP's
    // number on Linux), nobody is let in: the save is made, as on any file
    // system without lists, the old mode kept.
    void listTheFolderGaveNotTakenRefusesTheSave_data() {
        QTest::addColumn<bool>("folderList");  // the folder's default list gives the new file one
        QTest::addColumn<int>("removalError");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the folder's list taken away") << true << 0 << false;
        QTest::newRow("the system keeps the folder's list") << true << EIO << true;
        QTest::newRow("no list to take away") << false << ENODATA << false;
        QTest::newRow("a file system that keeps no lists") << false << ENOTSUP << false;
    }
    void listTheFolderGaveNotTakenRefusesTheSave() {
        QFETCH(bool, folderList);
        QFETCH(int, removalError);
        QFETCH(bool, refused);
        using namespace mx::test;
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("tools")));
        const QString folder = path(QStringLiteral("tools")), file = path(QStringLiteral("tools/Mill.dat"));
        QVERIFY(writeBytes(file, "I_old!a@b#1$2%^\r\n"));
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0660) == 0);
        if (folderList && !setDefaultAcl(folder, aclBytes({{kAclOwner, 7}, {kAclUser, 6, kNobody},
                                                           {kAclGroupOwner, 7}, {kAclMask, 7}, {kAclOthers, 0}})))
            QSKIP("this file system keeps no access lists");
        g_listRemovalError = removalError;
        const SaveOutcome saved = writeTextLines(file, {QStringLiteral("I_new!a@b#1$2%^")});
        g_listRemovalError = 0;
        QCOMPARE(saved.stored(), !refused);
        QCOMPARE(saved.code, refused ? removalError : 0);
        QCOMPARE(saveMessage(saved), refused ? reasonOf(removalError) : QString());
        QCOMPARE(fileBytes(file), refused ? QByteArray("I_old!a@b#1$2%^\r\n") : QByteArray("I_new!a@b#1$2%^\r\n"));
        QCOMPARE(aclOf(file), std::optional(QByteArray()));
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), 0660);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Mill.dat")});
    }

    // The group a save cannot keep is said only where it gave a right that
    // others lack: daemon and nobody take turns saving trigr.ini in a folder
    // their group "staff" shares (no set-group-ID bit), each file made with
    // the saver's own group. Files of 0644 lose nobody anything; nor does a
    // file whose access list, copied to the new file, names both savers and
    // gives the group nothing (its mode's group bits are the list's mask).
    void groupChangeSaidOnlyWhereItTookARight_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("list");  // empty for none
        QTest::addColumn<bool>("said");
        using namespace mx::test;
        const auto namingBoth = [](quint16 group) {
            return aclBytes({{kAclOwner, 6}, {kAclUser, 6, kDaemon}, {kAclUser, 6, kNobody},
                             {kAclGroupOwner, group}, {kAclMask, 6}, {kAclOthers, 0}});
        };
        QTest::newRow("0644 files") << 0644 << QByteArray() << false;
        QTest::newRow("0660 files") << 0660 << QByteArray() << true;
        QTest::newRow("0640 files") << 0640 << QByteArray() << true;
        QTest::newRow("0664 files") << 0664 << QByteArray() << true;
        QTest::newRow("0666 files") << 0666 << QByteArray() << false;
        QTest::newRow("a list naming both, the group given nothing") << 0660 << namingBoth(0) << false;
        QTest::newRow("a list naming both, the group reading") << 0660 << namingBoth(4) << true;
    }
    void groupChangeSaidOnlyWhereItTookARight() {
        QFETCH(int, mode);
        QFETCH(QByteArray, list);
        QFETCH(bool, said);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        constexpr gid_t kStaff = 50;
        if (groupNamed(kStaff).isEmpty()) QSKIP("this system has no group 50 to share");
        QVERIFY(::chmod(QFile::encodeName(dir_.path()).constData(), 0755) == 0);
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("shop")));
        const QByteArray folder = QFile::encodeName(path(QStringLiteral("shop")));
        QVERIFY(::chown(folder.constData(), kDaemon, kStaff) == 0 && ::chmod(folder.constData(), 0770) == 0);
        const QString file = path(QStringLiteral("shop/trigr.ini"));
        QVERIFY(writeBytes(file, "turn 0\r\n"));
        QVERIFY(::chown(QFile::encodeName(file).constData(), kDaemon, kDaemonGroup) == 0);
        QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(mode)) == 0);
        if (!list.isEmpty() && !mx::test::setAcl(file, list)) QSKIP("this file system keeps no access lists");
        const struct {
            uid_t user;
            gid_t group;
            gid_t before;
        } turns[] = {{kNobody, kNoGroup, kDaemonGroup}, {kDaemon, kDaemonGroup, kNoGroup},
                     {kNobody, kNoGroup, kDaemonGroup}};
        for (int turn = 0; turn < 3; ++turn) {
            const auto& by = turns[turn];
            const auto answer = runAs(by.user, by.group, {kStaff}, [&] {
                ::umask(022);
                const SaveOutcome outcome = writeTextLines(file, {QStringLiteral("turn %1").arg(turn + 1)});
                const bool saved = outcome.complete(), stored = outcome.stored();
                const QString error = saveMessage(outcome);
                return QByteArray::number(int(saved)) + QByteArray::number(int(stored)) + error.toUtf8();
            });
            const QString message =
                QStringLiteral("The change was stored, but trigr.ini now belongs to the group \"%1\", not \"%2\" as "
                               "before: %3 is not a member of \"%2\".")
                    .arg(groupNamed(by.group), groupNamed(by.before), by.user == kDaemon ? "daemon" : "nobody");
            QCOMPARE(QString::fromUtf8(answer.value_or("no answer")),
                     said ? QStringLiteral("01") + message : QStringLiteral("11"));
            struct stat info {};
            QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
            QCOMPARE(info.st_uid, by.user);
            QCOMPARE(info.st_gid, by.group);
            QCOMPARE(int(info.st_mode & 07777), mode);
            QCOMPARE(mx::test::aclOf(file), std::optional(list));
            QCOMPARE(fileBytes(file), QStringLiteral("turn %1\r\n").arg(turn + 1).toLatin1());
        }
    }

    // The group lost names the system's own reason unless the saver is
    // known not to be in it: a file system that keeps no owner refuses a
    // member too, and one whose own group the file's is. daemon saves
    // nobody's 0660 file of the group "users", in a folder whose new files
    // get daemon's group (set-group-ID).
    void groupLostNamesTheSystemsReason_data() {
        QTest::addColumn<int>("saverGroup");
        QTest::addColumn<bool>("member");  // of "users", besides that group
        QTest::addColumn<QString>("reason");
        const int own = kDaemonGroup, users = kShopGroup;
        const QString refused = QStringLiteral(" (Operation not permitted).");
        QTest::newRow("a member refused") << own << true << refused;
        QTest::newRow("not a member") << own << false
                                      << QStringLiteral(": daemon is not a member of \"%1\".").arg(groupNamed(kShopGroup));
        QTest::newRow("its own group refused") << users << false << refused;
    }
    void groupLostNamesTheSystemsReason() {
        QFETCH(int, saverGroup);
        QFETCH(bool, member);
        QFETCH(QString, reason);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        if (groupNamed(kShopGroup).isEmpty()) QSKIP("this system has no group 100 to share");
        QVERIFY(makeShop(0, kDaemonGroup, 02777));
        const QString file = path(QStringLiteral("shop/Mill.dat"));
        QVERIFY(writeBytes(file, "old\r\n"));
        QVERIFY(::chown(QFile::encodeName(file).constData(), kNobody, kShopGroup) == 0);
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0660) == 0);
        std::vector<gid_t> groups;
        if (member) groups.push_back(kShopGroup);
        const bool inGroup = member || gid_t(saverGroup) == kShopGroup;
        const auto answer = runAs(kDaemon, gid_t(saverGroup), groups, [&] {
            // Refused as the file system refuses it; one in the group is refused only that way.
            std::optional<InjectedGroupChangeFailure> refusing;
            if (inGroup) refusing.emplace(EPERM);
            const SaveOutcome outcome = writeTextLines(file, {QStringLiteral("new")});
            const bool saved = outcome.complete(), stored = outcome.stored();
            const QString error = saveMessage(outcome);
            return QByteArray::number(int(saved)) + QByteArray::number(int(stored)) + error.toUtf8();
        });
        QCOMPARE(QString::fromUtf8(answer.value_or("no answer")),
                 QStringLiteral("01The change was stored, but Mill.dat now belongs to the group \"%1\", not \"%2\" "
                                "as before")
                         .arg(groupNamed(kDaemonGroup), groupNamed(kShopGroup)) +
                     reason);
        QCOMPARE(fileBytes(file), QByteArray("new\r\n"));
    }

    // A file system that holds no mode refuses the change of it: the save
    // is made all the same, the file as private as it was made.
    void failedModeChangeKeepsTheSave_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("modeChangeFails");
        QTest::addColumn<int>("mode");
        for (const char* writer : {"synced", "work"}) {
            QTest::addRow("%s, the mode changed", writer) << QString::fromLatin1(writer) << false << 0644;
            QTest::addRow("%s, the mode change fails", writer) << QString::fromLatin1(writer) << true << 0600;
        }
    }
    void failedModeChangeKeepsTheSave() {
        QFETCH(QString, writer);
        QFETCH(bool, modeChangeFails);
        QFETCH(int, mode);
        QVERIFY(writeBytes(path(QStringLiteral("trigr.ini")), "old\r\n"));
        QVERIFY(::chmod(QFile::encodeName(path(QStringLiteral("trigr.ini"))).constData(), 0644) == 0);
        SaveOutcome saved;
        {
            std::optional<InjectedModeChangeFailure> failing;
            if (modeChangeFails) failing.emplace(EPERM);
            saved = writerNamed(writer)(path(QStringLiteral("trigr.ini")), {QStringLiteral("new")});
        }
        QVERIFY2(saved.complete(), qPrintable(saveMessage(saved)));
        QCOMPARE(saveMessage(saved), QString());
        QCOMPARE(fileBytes(path(QStringLiteral("trigr.ini"))), QByteArray("new\r\n"));
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(path(QStringLiteral("trigr.ini"))).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), mode);
        QCOMPARE(strayFiles({QStringLiteral("trigr.ini")}), QStringList());
    }

    // Any name the system takes can be saved: the new file's name, made
    // from it, fits in a name too. A longer one is refused as the system
    // refuses it.
    void longNamesSaved_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("length");
        for (const QString& writer : {QStringLiteral("synced"), QStringLiteral("work")})
            for (int length : {241, 242, 255, 256})
                QTest::addRow("%s, %d bytes", qPrintable(writer), length) << writer << length;
    }
    void longNamesSaved() {
        QFETCH(QString, writer);
        QFETCH(int, length);
        // Two-byte letters across the places a name may be cut.
        QByteArray name = QByteArray(length - 24, 'm');
        while (name.size() < length) name += "\xC3\xA9";
        name.truncate(length);
        const QString file = QFile::decodeName(QFile::encodeName(dir_.path()) + '/' + name);
        QCOMPARE(QFile::encodeName(file).size(), QFile::encodeName(dir_.path()).size() + 1 + length);
        // The system's own answer for such a name.
        const int fd =
            ::open(QFile::encodeName(path(QStringLiteral("probe"))).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
        const int systemCode = ::rename(QFile::encodeName(path(QStringLiteral("probe"))).constData(),
                                        QFile::encodeName(file).constData()) == 0 ? 0 : errno;
        QCOMPARE(systemCode, length > NAME_MAX ? ENAMETOOLONG : 0);
        std::vector<QByteArray> newFiles;
        g_newFileNames = &newFiles;
        SaveOutcome outcome = writerNamed(writer)(file, {QStringLiteral("once")});
        if (outcome.confirmed()) outcome = writerNamed(writer)(file, {QStringLiteral("twice")});
        const bool saved = outcome.confirmed();
        const QString error = saved ? QString() : saveMessage(outcome);
        g_newFileNames = nullptr;
        QCOMPARE(saved, systemCode == 0);
        // The new files' names are cut between letters, never inside one: a
        // file listing shows each as text.
        if (saved) QCOMPARE(newFiles.size(), size_t(2));
        for (const QByteArray& made : newFiles) QCOMPARE(QString::fromUtf8(made).toUtf8(), made);
        if (!saved) {
            QCOMPARE(error, reasonOf(systemCode));
            QCOMPARE(strayFiles({QStringLiteral("probe")}), QStringList());
            return;
        }
        QCOMPARE(readTextLines(file), std::optional<QStringList>(QStringList{QStringLiteral("twice")}));
        QCOMPARE(strayFiles({QFile::decodeName(name)}), QStringList());
    }

    // Which names are a writer's leftovers of a name: exact for the short
    // names the program sweeps, and none for a name cut short to make them.
    void leftoverNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("leftover");
        const QByteArray longest(241, 'n');
        QTest::newRow("Mill.dat's") << QByteArray("Mill.dat") << QByteArray("Mill.dat.saving-Ab3dE9") << true;
        QTest::newRow("a backup") << QByteArray("Mill.dat") << QByteArray("Mill.dat.backup") << false;
        QTest::newRow("a 241-byte name's") << longest << longest + ".saving-Ab3dE9" << true;
        QTest::newRow("a 242-byte name, cut short") << longest + 'x' << longest + ".saving-Ab3dE9" << false;
        QTest::newRow("a 255-byte name, cut short") << QByteArray(255, 'n') << longest + ".saving-Ab3dE9" << false;
    }
    void leftoverNames() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, entry);
        QFETCH(bool, leftover);
        QCOMPARE(isLeftoverName(entry, name), leftover);
    }

    // A path that ends in "/" or "/." names a folder: after a file, neither
    // read nor written ("Not a directory"), the file left as it was; so too
    // through a link of the user's whose text ends so.
    void pathAskingForAFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("linkText");  // of "link", or none
        QTest::addColumn<int>("code");             // 0: read and written
        QTest::newRow("the file") << "real.dat" << QByteArray() << 0;
        QTest::newRow("the file then /") << "real.dat/" << QByteArray() << ENOTDIR;
        QTest::newRow("the file then /.") << "real.dat/." << QByteArray() << ENOTDIR;
        QTest::newRow("a link to the file") << "link" << QByteArray("real.dat") << 0;
        QTest::newRow("a link to real.dat/") << "link" << QByteArray("real.dat/") << ENOTDIR;
        QTest::newRow("a link to real.dat/.") << "link" << QByteArray("real.dat/.") << ENOTDIR;
    }
    void pathAskingForAFolder() {
        QFETCH(QString, name);
        QFETCH(QByteArray, linkText);
        QFETCH(int, code);
        QVERIFY(writeBytes(path(QStringLiteral("real.dat")), "old\r\n"));
        if (!linkText.isNull())
            QVERIFY(::symlink(linkText.constData(), QFile::encodeName(path(QStringLiteral("link"))).constData()) == 0);
        QString readError;
        const auto lines = readTextLines(path(name), &readError);
        const SaveOutcome written = writeTextLines(path(name), {QStringLiteral("new")});
        QCOMPARE(lines.has_value(), code == 0);
        QCOMPARE(written.complete(), code == 0);
        QCOMPARE(written.code, code);
        QCOMPARE(readError, code == 0 ? QString() : reasonOf(code));
        QCOMPARE(saveMessage(written), code == 0 ? QString() : reasonOf(code));
        if (lines) QCOMPARE(*lines, QStringList{QStringLiteral("old")});
        QCOMPARE(fileBytes(path(QStringLiteral("real.dat"))),
                 code == 0 ? QByteArray("new\r\n") : QByteArray("old\r\n"));
        QCOMPARE(strayFiles({QStringLiteral("real.dat"), QStringLiteral("link")}), QStringList());
    }

    // A folder that does not exist: refused with the system's reason, and
    // nothing made.
    void missingFolder_data() { writtenBytes_data(); }
    void missingFolder() {
        QFETCH(QString, writer);
        const SaveOutcome failed =
            writerNamed(writer)(path(QStringLiteral("gone/geometry.dat")), {QStringLiteral("x")});
        QVERIFY(!failed.stored());
        QVERIFY(!saveMessage(failed).isEmpty());
        QCOMPARE(strayFiles({}), QStringList());
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("gone"))));
    }

    // A full disk or a size limit may only show when the buffered data is
    // flushed: the old file stays as it was, the reason is given.
    void injectedWriteFailureKeepsTheOldFile_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("bytes");
        for (const QString& writer : {QStringLiteral("synced"), QStringLiteral("work")}) {
            QTest::addRow("%s: full disk, small file", qPrintable(writer)) << writer << ENOSPC << 100;
            QTest::addRow("%s: full disk, large file", qPrintable(writer)) << writer << ENOSPC << 200000;
            QTest::addRow("%s: size limit", qPrintable(writer)) << writer << EFBIG << 2000;
        }
    }
    void injectedWriteFailureKeepsTheOldFile() {
        QFETCH(QString, writer);
        QFETCH(int, code);
        QFETCH(int, bytes);
        const Writer writeTextLines = writerNamed(writer);
        writeBytes(path("trigr.ini"), "DMS=0\r\nShape=-1\r\n");
        {
            InjectedWriteFailure fault(code);
            const SaveOutcome failed = writeTextLines(path("trigr.ini"), linesOfSize(bytes));
            QVERIFY(!failed.stored());
            QCOMPARE(failed.code, code);
            QCOMPARE(saveMessage(failed), reasonOf(code));
        }
        QCOMPARE(fileBytes(path("trigr.ini")), QByteArray("DMS=0\r\nShape=-1\r\n"));
        QCOMPARE(strayFiles({"trigr.ini"}), QStringList());
        // A new file is not created either.
        {
            InjectedWriteFailure fault(code);
            QVERIFY(!writeTextLines(path("new.rgt"), {QStringLiteral("x")}).stored());
        }
        QVERIFY(!QFile::exists(path("new.rgt")));
        QCOMPARE(strayFiles({"trigr.ini"}), QStringList());
        // The seam gone, writes go through again.
        QVERIFY(writeTextLines(path("trigr.ini"), {QStringLiteral("x")}).complete());
        QCOMPARE(fileBytes(path("trigr.ini")), QByteArray("x\r\n"));
    }

    // The new file is made so that only its owner may open it, and given the
    // mode it is to have only once all of its bytes are in it: nobody else
    // can open it meanwhile and read what a private file is to hold.
    void newFileModeGivenOnceWritten_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("replacing");
        for (const char* writer : {"synced", "work"}) {
            QTest::addRow("%s, a new file", writer) << QString::fromLatin1(writer) << false;
            QTest::addRow("%s, replacing a file", writer) << QString::fromLatin1(writer) << true;
        }
    }
    void newFileModeGivenOnceWritten() {
        QFETCH(QString, writer);
        QFETCH(bool, replacing);
        if (replacing) {
            QVERIFY(writeBytes(path("a.txt"), "old\r\n"));
            QVERIFY(::chmod(QFile::encodeName(path("a.txt")).constData(), 0644) == 0);
        }
        std::vector<ModeChange> changes;
        const mode_t mask = ::umask(022);
        g_modeChanges = &changes;
        const bool written = writerNamed(writer)(path("a.txt"), {QStringLiteral("private")}).confirmed();
        g_modeChanges = nullptr;
        ::umask(mask);
        QVERIFY(written);
        QCOMPARE(changes.size(), size_t(1));
        QCOMPARE(int(changes.front().before), 0600);
        QCOMPARE(changes.front().size, off_t(9));
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(path("a.txt")).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), 0644);
    }

    // The new file is made only where nothing stands: every open that
    // makes a file of the writers' naming asks the system to fail where
    // anything (another run's file, a planted link) has that name already.
    void newFileMadeOnlyWhereNothingStands_data() { writtenBytes_data(); }
    void newFileMadeOnlyWhereNothingStands() {
        QFETCH(QString, writer);
        std::vector<int> flags;
        g_newFileOpens = &flags;
        const bool written = writerNamed(writer)(path("a.txt"), {QStringLiteral("x")}).confirmed();
        g_newFileOpens = nullptr;
        QVERIFY(written);
        QCOMPARE(flags.size(), size_t(1));
        QCOMPARE(flags.front() & (O_CREAT | O_EXCL | O_NOFOLLOW), O_CREAT | O_EXCL | O_NOFOLLOW);
    }

    // A synced save has its new file on the disk before it takes the old
    // one's place: that file, whole, is synced while the old file still
    // stands at the name. A work file, which no later run reads, is not.
    void newFileSyncedBeforeItTakesTheName_data() { writtenBytes_data(); }
    void newFileSyncedBeforeItTakesTheName() {
        QFETCH(QString, writer);
        const QString file = path(QStringLiteral("trigr.ini"));
        QVERIFY(writeBytes(file, "old\r\n"));
        struct stat old {};
        QVERIFY(::stat(QFile::encodeName(file).constData(), &old) == 0);
        std::vector<FileSync> syncs;
        g_fileSyncs = &syncs;
        g_watchedFile = file;
        const bool saved = writerNamed(writer)(file, {QStringLiteral("new")}).confirmed();
        g_fileSyncs = nullptr;
        QVERIFY(saved);
        struct stat now {};
        QVERIFY(::stat(QFile::encodeName(file).constData(), &now) == 0);
        QCOMPARE(fileBytes(file), QByteArray("new\r\n"));
        int ofTheNewFile = 0;
        for (const FileSync& sync : syncs) {
            if (sync.synced != now.st_ino) continue;
            ++ofTheNewFile;
            QCOMPARE(sync.size, off_t(5));
            QCOMPARE(sync.atWatchedName, old.st_ino);
        }
        QCOMPARE(ofTheNewFile, writer == QLatin1String("synced") ? 1 : 0);
    }

    // A synced save whose new file the disk does not confirm is refused
    // before it takes the old one's place: the old file stays.
    // So is a file made new: nothing is left at its name.
    void fileSyncFailureKeepsTheOldFile_data() {
        QTest::addColumn<int>("syncError");
        QTest::addColumn<bool>("bySystem");  // the system's own sync fails, not the seam's
        QTest::addColumn<bool>("replacing");
        QTest::newRow("the new file synced") << 0 << false << true;
        QTest::newRow("the new file's sync fails") << EIO << false << true;
        QTest::newRow("the system fails the new file's sync") << EIO << true << true;
        QTest::newRow("a file made new, synced") << 0 << false << false;
        QTest::newRow("the system fails the sync of a file made new") << EIO << true << false;
    }
    void fileSyncFailureKeepsTheOldFile() {
        QFETCH(int, syncError);
        QFETCH(bool, bySystem);
        QFETCH(bool, replacing);
        const QString file = path(QStringLiteral("trigr.ini"));
        if (replacing) QVERIFY(writeBytes(file, "old\r\n"));
        SaveOutcome saved;
        {
            std::optional<InjectedFileSyncFailure> failing;
            if (syncError != 0 && !bySystem) failing.emplace(syncError);
            if (bySystem) g_systemFileSyncError = syncError;
            saved = writeTextLines(file, {QStringLiteral("new")});
            g_systemFileSyncError = 0;
        }
        QCOMPARE(saved.complete(), syncError == 0);
        QCOMPARE(saved.stored(), syncError == 0);
        QCOMPARE(saved.code, syncError);
        QCOMPARE(saveMessage(saved), syncError == 0 ? QString() : reasonOf(syncError));
        if (syncError != 0 && !replacing) {
            QVERIFY(!QFileInfo::exists(file));
            QCOMPARE(strayFiles({}), QStringList());
            return;
        }
        QCOMPARE(fileBytes(file), syncError == 0 ? QByteArray("new\r\n") : QByteArray("old\r\n"));
        QCOMPARE(strayFiles({QStringLiteral("trigr.ini")}), QStringList());
    }

    // A named pipe with a writer waiting in its open for a reader: a read
    // refuses it without opening it, so the writer still waits (an open for
    // reading, even one that does not wait itself, would let it go on and
    // write into a pipe nobody reads).
    void pipeWithAWaitingWriterNeverOpened_data() {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("a regular file") << false;
        QTest::newRow("a pipe with a writer waiting") << true;
    }
    void pipeWithAWaitingWriterNeverOpened() {
        QFETCH(bool, pipe);
        const QByteArray native = QFile::encodeName(path(QStringLiteral("Mill.dat")));
        std::atomic<bool> opened{false};
        std::thread writer;
        if (pipe) {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
            writer = std::thread([&] {
                const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
                opened = true;
                if (fd >= 0) ::close(fd);
            });
            QThread::msleep(100);  // in its open by now
        } else {
            QVERIFY(writeBytes(path(QStringLiteral("Mill.dat")), "I_a!b@c#1$2%^\r\n"));
        }
        QString error;
        ReadFailure failure = ReadFailure::None;
        const auto lines = readTextLines(path(QStringLiteral("Mill.dat")), &error, &failure);
        QThread::msleep(100);
        const bool writerWentOn = opened;
        if (pipe) {
            // Let the writer go now, so that the test ends.
            const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            writer.join();
            if (fd >= 0) ::close(fd);
        }
        QVERIFY(!writerWentOn);
        QCOMPARE(lines.has_value(), !pipe);
        QCOMPARE(int(failure), int(pipe ? ReadFailure::NotRegularFile : ReadFailure::None));
    }

    // What the read opens is the file it looked at, whatever is put at its
    // name between the look and the open: a pipe with a writer waiting in
    // its open is never opened (the writer still waits), another file is not
    // read in its stead. Where the look's descriptor cannot be opened again
    // (no /proc), the name is opened, and what took it meanwhile is refused.
    // A file put at the name after the walk and before the read (another
    // run's save, while this one waited for the lock) is the one read.
    void readOpensWhatItLookedAt_data() {
        // "nothing", "pipe", "idle pipe", "file"; "file before": put there before the read
        QTest::addColumn<QString>("putThere");
        QTest::addColumn<bool>("byName");       // no /proc
        QTest::addColumn<QString>("read");      // the line read, or the reason none was
        QTest::addColumn<int>("failure");
        const QString replaced =
            QStringLiteral("Another file took its name as Mensurex opened it; nothing of it was read.");
        const int none = int(ReadFailure::None);
        QTest::newRow("nothing put there") << "nothing" << false << "looked at" << none;
        QTest::newRow("a pipe with a writer waiting") << "pipe" << false << "looked at" << none;
        QTest::newRow("another file") << "file" << false << "looked at" << none;
        QTest::newRow("nothing put there, by name") << "nothing" << true << "looked at" << none;
        QTest::newRow("another file, by name") << "file" << true << replaced << int(ReadFailure::CannotOpen);
        QTest::newRow("another file before the read") << "file before" << false << "put there" << none;
        QTest::newRow("another file before the read, by name") << "file before" << true << "put there" << none;
        // Opened by name, a pipe with no writer is opened without waiting for one, and refused.
        QTest::newRow("a pipe with no writer, by name") << "idle pipe" << true << "It is not a regular file."
                                                        << int(ReadFailure::NotRegularFile);
    }
    void readOpensWhatItLookedAt() {
        QFETCH(QString, putThere);
        QFETCH(bool, byName);
        QFETCH(QString, read);
        QFETCH(int, failure);
        const QString file = path(QStringLiteral("Mill.dat"));
        const QByteArray native = QFile::encodeName(file);
        QVERIFY(writeBytes(file, "looked at\r\n"));
        const std::optional<WalkedPath> walked = walkPath(file, LastLink::Followed);
        QVERIFY(walked && walked->exists());

        std::atomic<bool> opened{false};
        std::thread writer;
        const auto putAtTheName = [&] {
            const QByteArray beside = QFile::encodeName(path(QStringLiteral("beside")));
            if (putThere.endsWith(QLatin1String("pipe"))) {
                if (::mkfifo(beside.constData(), 0600) != 0 || ::rename(beside.constData(), native.constData()) != 0 ||
                    putThere != QLatin1String("pipe"))
                    return;
                writer = std::thread([&] {
                    const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
                    opened = true;
                    if (fd >= 0) ::close(fd);
                });
                QThread::msleep(100);  // in its open by now
            } else if (putThere.startsWith(QLatin1String("file"))) {
                if (writeBytes(path(QStringLiteral("beside")), "put there\r\n"))
                    ::rename(beside.constData(), native.constData());
            }
        };
        // What the read gave: the kind of failure, and the first line or the reason.
        if (putThere == QLatin1String("file before")) putAtTheName();
        const auto readThrough = [&] {
            std::optional<InjectedBeforeReadOpen> between;
            if (putThere != QLatin1String("file before")) between.emplace(putAtTheName);
            std::optional<InjectedNoDescriptorPaths> noProc;
            if (byName) noProc.emplace();
            QString error;
            ReadFailure failed = ReadFailure::None;
            const std::optional<QStringList> lines = readWalkedTextLines(*walked, &error, &failed);
            return QByteArray::number(int(failed)) + ' ' + (lines ? lines->value(0) : error).toUtf8();
        };
        // An open that waited for a pipe's writer would wait for good: that
        // one is tried in a child ended after a minute.
        const std::optional<QByteArray> outcome =
            putThere == QLatin1String("idle pipe") ? mx::test::runInCappedChild(readThrough, 60) : readThrough();
        QThread::msleep(100);
        const bool writerWentOn = opened;
        if (writer.joinable()) {
            // Let the writer go now, so that the test ends.
            const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            writer.join();
            if (fd >= 0) ::close(fd);
        }
        QVERIFY(!writerWentOn);
        QVERIFY2(outcome, "the read waited on the pipe");
        QCOMPARE(QString::fromUtf8(*outcome), QString::number(failure) + QLatin1Char(' ') + read);
    }

    // Who owns the file a read read is told of that file, not of the one the
    // walk looked at: a reader that trusts a file by its owner (the settings
    // that name programs) must judge what it read.
    void readTellsOfTheFileRead_data() {
        QTest::addColumn<bool>("replaced");  // another user's file put at the name after the walk
        QTest::newRow("the file the walk looked at") << false;
        QTest::newRow("another user's file put at the name after the walk") << true;
    }
    void readTellsOfTheFileRead() {
        QFETCH(bool, replaced);
        if (::geteuid() != 0) QSKIP("giving a file to another user needs root");
        const QString file = path(QStringLiteral("Mensurex.conf"));
        QVERIFY(writeBytes(file, "mine\r\n"));
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0600) == 0);
        const std::optional<WalkedPath> walked = walkPath(file, LastLink::Followed);
        QVERIFY(walked && walked->exists());
        if (replaced) {
            const QString beside = path(QStringLiteral("beside"));
            QVERIFY(writeBytes(beside, "theirs\r\n"));
            QVERIFY(::chown(QFile::encodeName(beside).constData(), kNobody, kNobody) == 0);
            QVERIFY(::chmod(QFile::encodeName(beside).constData(), 0666) == 0);
            QVERIFY(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(file).constData()) == 0);
        }
        struct stat read {};
        const std::optional<QStringList> lines = readWalkedTextLines(*walked, nullptr, nullptr, &read);
        QVERIFY(lines);
        QCOMPARE(lines->value(0), replaced ? QStringLiteral("theirs") : QStringLiteral("mine"));
        QCOMPARE(read.st_uid, replaced ? kNobody : uid_t(0));
        QCOMPARE(read.st_mode & 0777, replaced ? mode_t(0666) : mode_t(0600));
    }

    // The folder part of a path, as the system takes it.
    void folderOfAPath_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("folder");
        QTest::newRow("a bare name") << QByteArray("Mill.dat") << QByteArray(".");
        QTest::newRow("a name in a folder") << QByteArray("/home/a/Mill.dat") << QByteArray("/home/a");
        QTest::newRow("a name in the root folder") << QByteArray("/Mill.dat") << QByteArray("/");
    }
    void folderOfAPath() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, folder);
        QCOMPARE(mx::folderOf(path), folder);
    }

    // Why a name could not be replaced: the folder when the user may not
    // write in it, whoever owns what stands there; another user's name only
    // in a folder with the sticky bit, where only its owner may replace it.
    void replaceFailureNamesTheCause_data() {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QString>("reason");  // %1 the folder
        QTest::newRow("another user's file, sticky folder anyone may write")
            << 01777 << "Mill.dat belongs to nobody; in this folder only its owner may replace it.";
        QTest::newRow("another user's file, a folder anyone may write without the sticky bit")
            << 0777 << reasonOf(EACCES);
        QTest::newRow("a sticky folder the user may not write") << 01755 << "The folder \"%1\" is not writable (Permission denied).";
    }
    void replaceFailureNamesTheCause() {
        QFETCH(int, folderMode);
        QFETCH(QString, reason);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        QVERIFY(::chmod(QFile::encodeName(dir_.path()).constData(), 0755) == 0);
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("shop")));
        const QString folder = QDir(path(QStringLiteral("shop"))).canonicalPath();
        QVERIFY(writeBytes(folder + QStringLiteral("/Mill.dat"), "x\r\n"));
        QVERIFY(::chown(QFile::encodeName(folder + QStringLiteral("/Mill.dat")).constData(), 65534, 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        // As the user the file does not belong to, who is neither root nor the folder's owner.
        const auto answer = mx::test::runInCappedChild(
            [&] {
                if (!mx::test::playUser(kDaemon)) return QByteArray("no user");
                return mx::replaceFailure(folder + QStringLiteral("/Mill.dat"), EACCES).toUtf8();
            },
            60);
        QVERIFY(answer.has_value());
        QCOMPARE(QString::fromUtf8(*answer), reason.contains(QLatin1String("%1")) ? reason.arg(folder) : reason);
    }

    // Which folders take a new file: the writers' failure is the folder's when
    // it takes none. A real read-only folder holds only for a user held to
    // permissions: under root, the row runs as nobody, in a folder of
    // nobody's. The seam stands in for it everywhere else.
    void folderTakesNewFiles_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("expectedError");  // 0: takes new files
        QTest::addColumn<QString>("writerError");  // empty: the system's reason; %1 the folder
        QTest::newRow("writable folder") << "writable" << 0 << QString();
        QTest::newRow("missing folder") << "missing" << ENOENT << QString();
        QTest::newRow("read-only folder") << "read-only" << EACCES
                                          << "The folder \"%1\" is not writable (Permission denied).";
        QTest::newRow("seam: read-only folder") << "seam" << EACCES << QString();
        QTest::newRow("seam: read-only file system") << "seam-erofs" << EROFS << QString();
    }
    void folderTakesNewFiles() {
        QFETCH(QString, folder);
        QFETCH(int, expectedError);
        QFETCH(QString, writerError);
        QString file = path("trigr.ini");
        std::optional<InjectedReadOnlyFolder> seam;
        if (folder == QLatin1String("missing")) file = path("gone/trigr.ini");
        if (folder == QLatin1String("seam")) seam.emplace(EACCES);
        if (folder == QLatin1String("seam-erofs")) seam.emplace(EROFS);
        const bool asNobody = folder == QLatin1String("read-only") && ::geteuid() == 0;
        const QByteArray locked = QFile::encodeName(path("locked"));
        if (folder == QLatin1String("read-only")) {
            QVERIFY(QDir().mkpath(path("locked")));
            file = path("locked/trigr.ini");
            if (asNobody) {
                QVERIFY(::chmod(QFile::encodeName(dir_.path()).constData(), 0755) == 0);
                QVERIFY(::chown(locked.constData(), kNobody, kNoGroup) == 0);
            }
            QVERIFY(::chmod(locked.constData(), 0500) == 0);
        }
        // What the folder's check, each writer and touchFile say, and whether the file was made.
        const auto check = [&] {
            QString error;
            const bool takes = mx::folderTakesNewFiles(file, &error);
            QStringList said{takes ? QStringLiteral("takes") : QStringLiteral("refused: ") + error};
            if (!takes && folder != QLatin1String("missing")) {
                for (const QString& name : {QStringLiteral("synced"), QStringLiteral("work")}) {
                    const SaveOutcome written = writerNamed(name)(file, {QStringLiteral("x")});
                    said << name + (written.confirmed() ? QStringLiteral(": written")
                                                        : QStringLiteral(": ") + saveMessage(written));
                }
                QString touchError;
                said << (touchFile(file, &touchError) ? QStringLiteral("touched")
                                                      : QStringLiteral("touch: ") + touchError);
                said << (QFileInfo::exists(file) ? QStringLiteral("made") : QStringLiteral("nothing made"));
            }
            return said.join(QLatin1Char('\n')).toUtf8();
        };
        const std::optional<QByteArray> outcome = asNobody ? runAs(kNobody, kNoGroup, {}, check) : check();
        if (folder == QLatin1String("read-only")) QVERIFY(::chmod(locked.constData(), 0700) == 0);
        QVERIFY(outcome);
        if (folder == QLatin1String("read-only") && !asNobody && ::access(locked.constData(), W_OK) == 0)
            QSKIP("this user writes into read-only folders; the seam rows stand in");

        QStringList expected{expectedError == 0 ? QStringLiteral("takes")
                                                : QStringLiteral("refused: ") + reasonOf(expectedError)};
        if (expectedError != 0 && folder != QLatin1String("missing")) {
            const QString writers = writerError.isEmpty() ? reasonOf(expectedError)
                                                          : writerError.arg(QDir(path("locked")).canonicalPath());
            expected << QStringLiteral("synced: ") + writers << QStringLiteral("work: ") + writers
                     << QStringLiteral("touch: ") + reasonOf(expectedError) << QStringLiteral("nothing made");
        }
        QCOMPARE(QString::fromUtf8(*outcome), expected.join(QLatin1Char('\n')));
    }

    // The program as it starts, in a child limited to 1024-byte files with
    // the file-size signal's default disposition, which ends a process: the
    // start-up's own handling of the signal keeps it running, and a save
    // too large is refused with the system's reason, the old file whole and
    // nothing left beside it; one within the limit is saved.
    void fileSizeLimitNeverEndsTheProgram_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("bytes");
        for (const QString& writer : {QStringLiteral("synced"), QStringLiteral("work")}) {
            QTest::addRow("%s: within the limit", qPrintable(writer)) << writer << 500;
            QTest::addRow("%s: past the limit", qPrintable(writer)) << writer << 2000;
            QTest::addRow("%s: far past the limit", qPrintable(writer)) << writer << 100000;
        }
    }
    void fileSizeLimitNeverEndsTheProgram() {
        QFETCH(QString, writer);
        QFETCH(int, bytes);
        const Writer write = writerNamed(writer);
        const QByteArray old("Side a and side b\r\n5\r\n3\r\n");
        QVERIFY(writeBytes(path("kept.rgt"), old));
        const QStringList lines = linesOfSize(bytes);
        const auto report = mx::test::runInCappedChild(
            [&] {
                std::signal(SIGXFSZ, SIG_DFL);
                keepRunningPastFileSizeLimits();
                const rlimit cap{1024, 1024};
                ::setrlimit(RLIMIT_FSIZE, &cap);
                const SaveOutcome saved = write(path("kept.rgt"), lines);
                return QByteArray::number(int(saved.stored())) + ' ' + QByteArray::number(saved.code) + ' ' +
                       saveMessage(saved).toUtf8();
            },
            60);
        QVERIFY2(report, "the child ended before it reported: the signal ended it");
        const bool within = bytes < 1024;
        QCOMPARE(QString::fromUtf8(*report), within ? QStringLiteral("1 0 ")
                                                    : QStringLiteral("0 %1 %2").arg(EFBIG).arg(reasonOf(EFBIG)));
        if (!within) QVERIFY(report->contains("File too large"));
        QCOMPARE(fileBytes(path("kept.rgt")), within ? textFileBytes(lines) : old);
        QCOMPARE(strayFiles({"kept.rgt"}), QStringList());
    }

    // A program the run starts (a calculator) meets the limit as it would
    // started anywhere else: the signal's handling is the run's own, and the
    // started program's writer past the limit is ended by it, as by default.
    void startedProgramsMeetTheLimitAsBefore() {
        const QString written = path(QStringLiteral("started.out"));
        const auto report = mx::test::runInCappedChild(
            [&] {
                std::signal(SIGXFSZ, SIG_DFL);
                keepRunningPastFileSizeLimits();
                const rlimit cap{1024, 1024};
                ::setrlimit(RLIMIT_FSIZE, &cap);
                const pid_t started = ::fork();
                if (started == 0) {
                    const int out = ::open(QFile::encodeName(written).constData(),
                                           O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
                    if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) ::_exit(120);
                    ::execlp("head", "head", "-c", "4096", "/dev/zero", static_cast<char*>(nullptr));
                    ::_exit(127);
                }
                int status = 0;
                while (started > 0 && ::waitpid(started, &status, 0) < 0 && errno == EINTR) {
                }
                if (started < 0) return QByteArray("not started");
                return WIFSIGNALED(status) ? "signal " + QByteArray::number(WTERMSIG(status))
                                           : "exit " + QByteArray::number(WEXITSTATUS(status));
            },
            60);
        QCOMPARE(report.value_or("no report"), "signal " + QByteArray::number(SIGXFSZ));
    }

    // The real system error: a child process limited to 1024-byte files.
    void fileSizeLimitKeepsTheOldFile_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("bytes");
        for (const QString& writer : {QStringLiteral("synced"), QStringLiteral("work")}) {
            QTest::addRow("%s: buffered, fails at the flush", qPrintable(writer)) << writer << 2000;
            QTest::addRow("%s: beyond the buffer, fails at the write", qPrintable(writer)) << writer << 100000;
        }
    }
    void fileSizeLimitKeepsTheOldFile() {
        QFETCH(QString, writer);
        QFETCH(int, bytes);
        const Writer write = writerNamed(writer);
        writeBytes(path("kept.rgt"), "Side a and side b\r\n5\r\n3\r\n");
        const ChildWrite child = writeUnderSizeLimit(write, path("kept.rgt"), linesOfSize(bytes), 1024);
        QVERIFY(child.ran);
        QVERIFY(!child.ok);
        QCOMPARE(child.error, reasonOf(EFBIG));
        QCOMPARE(fileBytes(path("kept.rgt")), QByteArray("Side a and side b\r\n5\r\n3\r\n"));
        QCOMPARE(strayFiles({"kept.rgt"}), QStringList());
        // Within the limit the same child writes.
        const ChildWrite small = writeUnderSizeLimit(write, path("kept.rgt"), {QStringLiteral("ok")}, 1024);
        QVERIFY(small.ran && small.ok);
        QCOMPARE(fileBytes(path("kept.rgt")), QByteArray("ok\r\n"));
    }

    void linesFromBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("bare LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("lone CR, no final line end") << QByteArray("a\rb") << QStringList{"a", "b"};
        QTest::newRow("lone CR then CR LF") << QByteArray("a\r\r\n") << QStringList{"a", ""};
        QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("empty lines by CR") << QByteArray("\r\r") << QStringList{"", ""};
        QTest::newRow("Windows-1252") << QByteArray("30\xB0\x80\r\n") << QStringList{QStringLiteral("30\u00B0\u20AC")};
    }
    void linesFromBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(textLinesFromBytes(bytes), std::optional<QStringList>(lines));
        writeBytes(path("f.txt"), bytes);
        QCOMPARE(readTextLines(path("f.txt")), std::optional<QStringList>(lines));
    }

    // Files saved in another encoding, told by their first bytes or a NUL
    // byte; the same bytes inside a line are Windows-1252 letters.
    void otherEncodings_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("takesUtf8Mark");
        QTest::addColumn<QString>("reason");
        const QString mark = QStringLiteral("It was saved as %1 (it begins with a byte-order mark); save it as %2 text.");
        const QString cp = QStringLiteral("Windows-1252");
        QTest::newRow("plain") << QByteArray("a=1\r\nb=2\r\n") << false << QString();
        QTest::newRow("empty") << QByteArray() << false << QString();
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF" "a=1\r\n") << false << mark.arg("UTF-8", cp);
        QTest::newRow("UTF-8 mark, taken") << QByteArray("\xEF\xBB\xBF" "a=1\r\n") << true << QString();
        QTest::newRow("UTF-16 little-endian") << QByteArray("\xFF\xFE" "a\0=\0" "1\0", 8) << false
                                              << mark.arg("UTF-16", cp);
        QTest::newRow("UTF-16 big-endian") << QByteArray("\xFE\xFF\0a\0=\0" "1", 8) << true << mark.arg("UTF-16", cp);
        QTest::newRow("UTF-32 little-endian") << QByteArray("\xFF\xFE\0\0" "a\0\0\0", 8) << false
                                              << mark.arg("UTF-32", cp);
        QTest::newRow("UTF-32 big-endian") << QByteArray("\0\0\xFE\xFF\0\0\0a", 8) << false << mark.arg("UTF-32", cp);
        QTest::newRow("NUL in the third line") << QByteArray("a\r\nb\r\nc\0d\r\n", 10) << false
                                               << QStringLiteral("Line 3 holds a NUL byte, which no text file holds; "
                                                                 "save it as Windows-1252 text.");
        QTest::newRow("mark bytes inside a line") << QByteArray("a=\xEF\xBB\xBF\xFF\xFE\r\n") << false << QString();
    }
    void otherEncodings() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, takesUtf8Mark);
        QFETCH(QString, reason);
        const auto lines = textLinesFromBytes(bytes);
        QVERIFY(lines);
        const auto why = otherEncoding(*lines, QStringLiteral("Windows-1252"), takesUtf8Mark);
        QCOMPARE(why.value_or(QString()), reason);
    }

    // Which characters the files can hold: Latin-1, and the 27 others that
    // Windows-1252 puts at 0x80 to 0x9F (the euro, curly quotes...).
    // The program's settings store is Qt's, which reads UTF-8 and takes its
    // mark: a store that begins with the mark is read, one in another
    // encoding is refused.
    void settingsStoreEncodings_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("plain") << QByteArray("[General]\nCalculators=xcalc\n") << QString();
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF[General]\nCalculators=xcalc\n") << QString();
        QTest::newRow("UTF-16 mark") << QByteArray("\xFF\xFE[\0G\0", 6) << QStringLiteral(
            "It was saved as UTF-16 (it begins with a byte-order mark); save it as UTF-8 text.");
    }
    void settingsStoreEncodings() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QVERIFY(writeBytes(path(QStringLiteral("Mensurex.conf")), bytes));
        QCOMPARE(settingsFileRefusal(path(QStringLiteral("Mensurex.conf"))), refusal);
    }

    // The settings store's folder reached through a link in a folder anyone
    // may write: the store is read only through a link of the user's own
    // (or the folder owner's); another user's link to the folder is refused
    // by name, and nothing is read through it.
    void settingsStoreThroughALinkedFolder_data() {
        QTest::addColumn<int>("linkOwner");  // 0: this user
        QTest::addColumn<bool>("read");
        QTest::newRow("this user's link to the folder") << 0 << true;
        QTest::newRow("another user's link to the folder") << 65534 << false;
    }
    void settingsStoreThroughALinkedFolder() {
        QFETCH(int, linkOwner);
        QFETCH(bool, read);
        if (linkOwner != 0 && ::geteuid() != 0) QSKIP("playing other users needs root");
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("private/Mensurex")) &&
                QDir(dir_.path()).mkpath(QStringLiteral("shared")));
        const QString shared = QDir(path(QStringLiteral("shared"))).canonicalPath();
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
        QVERIFY(writeBytes(path(QStringLiteral("private/Mensurex/Mensurex.conf")), "[General]\nCalculators=xcalc\n"));
        QVERIFY(QFile::link(path(QStringLiteral("private/Mensurex")), shared + QStringLiteral("/Mensurex")));
        if (linkOwner != 0)
            QVERIFY(::lchown(QFile::encodeName(shared + QStringLiteral("/Mensurex")).constData(), uid_t(linkOwner),
                             gid_t(linkOwner)) == 0);
        const QString refusal = settingsFileRefusal(shared + QStringLiteral("/Mensurex/Mensurex.conf"));
        if (read)
            QCOMPARE(refusal, QString());
        else
            QVERIFY2(refusal.contains(QStringLiteral("The link \"%1/Mensurex\" belongs to nobody").arg(shared)),
                     qPrintable(refusal));
    }

    void charactersTheFilesHold_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("held");
        QTest::newRow("ASCII") << QStringLiteral("Drill 1/4-20") << true;
        QTest::newRow("degree and Latin-1") << QStringLiteral("30\u00B0 \u00E9\u00FF") << true;
        QTest::newRow("euro at 0x80") << QStringLiteral("\u20AC") << true;
        QTest::newRow("curly quote at 0x92") << QStringLiteral("\u2019") << true;
        QTest::newRow("0x81, a byte with no character of its own") << QStringLiteral("\u0081") << true;
        QTest::newRow("ohm sign") << QStringLiteral("Drill \u03A9") << false;
        QTest::newRow("C1 control the euro displaced") << QStringLiteral("\u0080") << false;
        QTest::newRow("emoji, two UTF-16 units") << QStringLiteral("\U0001F527") << false;
        QTest::newRow("empty") << QString() << true;
    }
    void charactersTheFilesHold() {
        QFETCH(QString, text);
        QFETCH(bool, held);
        QCOMPARE(holdsInCp1252(text), held);
    }

    // What a read refuses, and the reason it gives.
    void boundedReads_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("reason");
        const QString tooLarge = QStringLiteral("It holds more than 4 MiB; Mensurex reads no file that large.");
        QTest::newRow("largest file") << "largest" << int(ReadFailure::None) << "";
        QTest::newRow("one byte larger") << "larger" << int(ReadFailure::TooLarge) << tooLarge;
        QTest::newRow("longest line") << "longest line" << int(ReadFailure::None) << "";
        QTest::newRow("longest line with CR") << "longest line CR" << int(ReadFailure::None) << "";
        QTest::newRow("line too long") << "long line" << int(ReadFailure::LineTooLong)
                                       << "Line 2 holds more than 32767 characters, more than a text box holds.";
        QTest::newRow("named pipe") << "fifo" << int(ReadFailure::NotRegularFile) << "It is not a regular file.";
        QTest::newRow("device") << "/dev/zero" << int(ReadFailure::NotRegularFile) << "It is not a regular file.";
        QTest::newRow("folder") << "folder" << int(ReadFailure::CannotOpen) << reasonOf(EISDIR);
        QTest::newRow("missing") << "missing" << int(ReadFailure::CannotOpen) << reasonOf(ENOENT);
    }
    void boundedReads() {
        QFETCH(QString, kind);
        QFETCH(int, failure);
        QFETCH(QString, reason);
        QString file = path("in.rgt");
        if (kind == "largest" || kind == "larger") {
            QByteArray bytes(kMaxTextFileBytes + (kind == "larger" ? 1 : 0), 'x');
            for (qsizetype i = 99; i < bytes.size(); i += 100) bytes[i] = '\n';
            writeBytes(file, bytes);
        } else if (kind.startsWith("longest line")) {
            writeBytes(file, "a\r\n" + QByteArray(kMaxTextLineLength, '9') + (kind.endsWith("CR") ? "\r\n" : ""));
        } else if (kind == "long line") {
            writeBytes(file, "a\r\n" + QByteArray(kMaxTextLineLength + 1, '9') + "\r\n");
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(file));
        } else if (kind.startsWith('/')) {
            file = kind;
        }
        QString error;
        ReadFailure got = ReadFailure::None;
        const auto lines = readTextLines(file, &error, &got);
        QCOMPARE(int(got), failure);
        QCOMPARE(lines.has_value(), failure == int(ReadFailure::None));
        QCOMPARE(error, reason);
        if (kind.startsWith("longest line")) QCOMPARE(lines->value(1).size(), kMaxTextLineLength);
    }

    // A sparse file of 1 TiB takes no room on the disk but would take hours
    // to read and more memory than the machine has: it is refused by its size
    // before a byte is read.
    void hugeSparseFileRefusedBySize() {
        QFile file(path("huge.rgt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (!file.resize(qint64(1) << 40))
            QSKIP(qPrintable(QStringLiteral("This file system makes no sparse 1 TiB file: ") + file.errorString()));
        file.close();
        const ChildRead child = readInCappedChild(file.fileName());
        QVERIFY2(child.ran, "the read ran out of memory or time: it tried to read the whole file");
        QCOMPARE(int(child.failure), int(ReadFailure::TooLarge));
        QCOMPARE(child.error, QStringLiteral("It holds more than 4 MiB; Mensurex reads no file that large."));
        QVERIFY(file.remove());
    }

    // Creating a missing file never opens an existing one (a pipe would block).
    void touchLeavesExistingFilesAlone() {
        QVERIFY(touchFile(path("new.ini")));
        QCOMPARE(fileBytes(path("new.ini")), QByteArray());
        writeBytes(path("old.ini"), "DMS=0\r\n");
        QVERIFY(touchFile(path("old.ini")));
        QCOMPARE(fileBytes(path("old.ini")), QByteArray("DMS=0\r\n"));
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.ini")).constData(), 0600), 0);
        QVERIFY(touchFile(path("pipe.ini")));
    }

    // Creating a missing file where a walk ended: the walk then reaches the
    // file made, so a read through it reads that file; what stands there is
    // left alone; by its path, a link to a missing file stays a link, but a
    // walk that followed it ends at the link's file, and that is made.
    void touchWalkedPath_data() {
        QTest::addColumn<QString>("there");  // "missing", "file", "pipe", "dangling link"
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("made");      // the file the walk ended at is made
        QTest::addColumn<QString>("read");   // the reason a read through the walk fails; empty: read
        QTest::newRow("nothing there") << "missing" << false << true << QString();
        QTest::newRow("a file there") << "file" << false << false << QString();
        QTest::newRow("a pipe there, not opened") << "pipe" << false << false << "It is not a regular file.";
        QTest::newRow("a link's missing file") << "dangling link" << false << true << QString();
        QTest::newRow("a read-only folder") << "missing" << true << false << reasonOf(ENOENT);
    }
    void touchWalkedPath() {
        QFETCH(QString, there);
        QFETCH(bool, readOnly);
        QFETCH(bool, made);
        QFETCH(QString, read);
        const QString file = path("trig.ini");
        const QString walkedTo = there == "dangling link" ? path("other.ini") : file;
        if (there == "file") QVERIFY(writeBytes(file, "DMS=0\r\n"));
        if (there == "pipe") QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        if (there == "dangling link") QVERIFY(::symlink("other.ini", QFile::encodeName(file).constData()) == 0);

        std::optional<WalkedPath> walked = walkPath(file, LastLink::Followed);
        QVERIFY(walked);
        QString error;
        {
            std::optional<InjectedReadOnlyFolder> fault;
            if (readOnly) fault.emplace(EACCES);
            QCOMPARE(touchFile(*walked, &error), !readOnly);
        }
        QCOMPARE(error, readOnly ? reasonOf(EACCES) : QString());
        QCOMPARE(walked->exists(), !readOnly);
        if (made) QCOMPARE(fileBytes(walkedTo), QByteArray());
        QCOMPARE(QFileInfo::exists(walkedTo), !readOnly);
        if (there == "file") QCOMPARE(fileBytes(file), QByteArray("DMS=0\r\n"));
        QCOMPARE(QFileInfo(file).isSymLink(), there == "dangling link");

        ReadFailure failure = ReadFailure::None;
        const std::optional<QStringList> lines = readWalkedTextLines(*walked, &error, &failure);
        QCOMPARE(lines.has_value(), read.isEmpty());
        if (lines) QCOMPARE(*lines, there == "file" ? QStringList{"DMS=0"} : QStringList());
        else QCOMPARE(error, read);

        // By its path: a link in the name's place is left alone, its target not made.
        if (there == "dangling link") {
            QVERIFY(QFile::remove(walkedTo));
            QVERIFY(touchFile(file));
            QVERIFY(!QFileInfo::exists(walkedTo));
            QVERIFY(QFileInfo(file).isSymLink());
        }
    }

    void inputsGroups_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("perGroup");
        QTest::addColumn<QList<QStringList>>("groups");
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("two groups") << QStringList{"p", "1", "2", "q", "3", "4"} << 3
                                    << QList<QStringList>{{"p", "1", "2"}, {"q", "3", "4"}} << false;
        QTest::newRow("partial group ended by an empty line") << QStringList{"p", "1", "2", "q", "", "x"} << 3
                                                              << QList<QStringList>{{"p", "1", "2"}, {"q"}} << false;
        QTest::newRow("cut short by the end") << QStringList{"p", "1", "2", "q"} << 3
                                              << QList<QStringList>{{"p", "1", "2"}} << true;
        QTest::newRow("empty first line") << QStringList{"", "p"} << 4 << QList<QStringList>{} << false;
        QTest::newRow("no lines per group") << QStringList{"p", ""} << 0 << QList<QStringList>{} << true;
    }
    void inputsGroups() {
        QFETCH(QStringList, lines);
        QFETCH(int, perGroup);
        QFETCH(QList<QStringList>, groups);
        QFETCH(bool, cutShort);
        const InputsFileGroups read = inputsFileGroups(lines, perGroup);
        QCOMPARE(read.groups, groups);
        QCOMPARE(read.cutShort, cutShort);
    }
};

QTEST_APPLESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
