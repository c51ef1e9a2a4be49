// Tests of the walk of a path: where links lead, with ".." taken after the
// link it follows; how many links a walk follows, counted over the whole
// path; a loop of links; and the rule for links in a folder other users
// may write, at every step. Where the system itself can walk the same path (no
// shared folder on the way), its answer is the check: the file it opens is
// the file the walk ends at.
#include <QtTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <functional>

#include "base/localusers.h"
#include "base/pathwalk.h"
#include "base/systemtext.h"
#include "support/accesslists.h"
#include "support/cappedchild.h"
#include "support/otherrun.h"
#include "support/privatemounts.h"
#include "support/testfiles.h"
#include "support/testusers.h"

using mx::LastLink;
using mx::WalkFailure;
using mx::test::writeBytes;
using mx::test::link;
using mx::test::lchownTo;

namespace {

// A chain of `count` links in folder, "Mill.dat" the first, each to the next
// ("step1", "step2"...), the last to "real.dat".
bool makeChain(const QString& folder, int count) {
    for (int i = 0; i < count; ++i) {
        const QString at = folder + (i == 0 ? QStringLiteral("/Mill.dat") : QStringLiteral("/step%1").arg(i));
        const QByteArray to = i + 1 == count ? QByteArray("real.dat") : "step" + QByteArray::number(i + 1);
        if (!link(to, at)) return false;
    }
    return true;
}

// Makes the folders of text (a relative path, each name within the
// system's limit) below root, one name at a time from the folder made before
// it, so that a whole path longer than the system takes can be made, and the
// file at its end holding bytes.
bool makeAlong(const QString& root, const QByteArray& text, const QByteArray& bytes) {
    QList<QByteArray> names = text.split('/');
    const QByteArray file = names.takeLast();
    int folder = ::open(QFile::encodeName(root).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QByteArray& name : names) {
        if (folder < 0) return false;
        ::mkdirat(folder, name.constData(), 0700);
        const int next = ::openat(folder, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(folder);
        folder = next;
    }
    if (folder < 0) return false;
    const int fd = ::openat(folder, file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ::close(folder);
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (fd >= 0) ::close(fd);
    return written;
}

// Removes what makeAlong made, the deepest first, each from its own folder.
void removeAlong(const QString& root, const QByteArray& text) {
    QList<QByteArray> names = text.split('/');
    std::vector<int> folders{::open(QFile::encodeName(root).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    for (qsizetype i = 0; i + 1 < names.size() && folders.back() >= 0; ++i)
        folders.push_back(
            ::openat(folders.back(), names[i].constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    for (qsizetype i = qsizetype(folders.size()) - 1; i >= 0; --i) {
        if (folders[size_t(i)] < 0) continue;
        ::unlinkat(folders[size_t(i)], names[i].constData(), i + 1 == names.size() ? 0 : AT_REMOVEDIR);
        ::close(folders[size_t(i)]);
    }
}

// The system's own open of a path: 0 and what it opened, or the error.
struct SystemOpen {
    int code = 0;
    struct stat info {};
};
SystemOpen openBySystem(const QString& path, int flags) {
    SystemOpen result;
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
    if (fd < 0) {
        result.code = errno;
        return result;
    }
    ::fstat(fd, &result.info);
    ::close(fd);
    return result;
}

// The system's own open of a path for reading: 0, or its error. The system
// first walks a path without taking locks, and walks it again with them
// when anything changed meanwhile (another program mounting or unmounting
// anywhere, even in a namespace of its own, is enough); the links the first
// walk met are counted again on the second, so a path of exactly as many
// links as it follows is then refused (ELOOP) though it holds no more. That
// refusal is asked again: one that stays is the system's answer.
int systemOpenError(const QString& path) {
    constexpr int kTries = 20;
    for (int tried = 1;; ++tried) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return 0;
        }
        if (errno != ELOOP || tried == kTries) return errno;
    }
}

// Another user's doing at a step of a walk played as daemon: a process that
// stays root beside the walk, forked before the walk's process becomes
// daemon, and does the deed each time it is told to, once.
class DoneBesideTheWalk {
public:
    explicit DoneBesideTheWalk(const std::function<bool()>& deed)
        : process_([deed](mx::test::ForkedProcess& self) {
              while (self.hear() == 'x') self.say(deed() ? 'y' : 'n');
              return 0;
          }) {}
    // Has the deed done now; whether it was.
    bool now() { return process_.say('x') && process_.hear() == 'y'; }

private:
    mx::test::ForkedProcess process_;
};

// The user list the walk's rule reads in these rows: each user's own group
// of his number; the shop's group users (100) with daemon, nobody and bin in
// it, so that a folder of nobody's of that group is written by a third user.
bool writeShopUsers(const QString& passwd, const QString& groups) {
    return writeBytes(passwd, "root:x:0:0:root:/root:/bin/sh\ndaemon:x:1:1:daemon:/usr/sbin:/bin/false\n"
                              "bin:x:2:2:bin:/bin:/bin/false\nnobody:x:65534:65534:nobody:/nonexistent:/bin/false\n") &&
           writeBytes(groups, "root:x:0:\ndaemon:x:1:\nbin:x:2:\nusers:x:100:daemon,nobody,bin\nnobody:x:65534:\n");
}

bool ownAs(const QString& path, int owner, gid_t group, mode_t mode) {
    return ::lchown(QFile::encodeName(path).constData(), uid_t(owner), group) == 0 &&
           (mode == 0 || ::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

}  // namespace

Q_DECLARE_METATYPE(WalkFailure)

class TestPathWalk : public QObject {
    Q_OBJECT

private slots:
    // Where a path of the user's own links leads, below the fixture's root:
    //   D/machines/        a folder; D/ops.dat and U/ops.dat, two files
    //   U/sub -> ../D/machines
    void whereLinksLead_data() {
        QTest::addColumn<QByteArray>("linkText");  // of U/Mill.dat
        QTest::addColumn<QString>("reached");      // below the root
        QTest::newRow("a name in a linked folder") << QByteArray("sub/ops.dat") << "D/machines/ops.dat";
        QTest::newRow(".. after a linked folder") << QByteArray("sub/../ops.dat") << "D/ops.dat";
        QTest::newRow(".. twice after a linked folder") << QByteArray("sub/../../U/ops.dat") << "U/ops.dat";
        QTest::newRow("a plain .. beside the link") << QByteArray("../D/ops.dat") << "D/ops.dat";
        QTest::newRow("an absolute link with .. after a linked folder") << QByteArray("@/U/sub/../ops.dat")
                                                                       << "D/ops.dat";
        QTest::newRow("a link to a name not made yet, after ..") << QByteArray("sub/../later.dat") << "D/later.dat";
    }
    void whereLinksLead() {
        QFETCH(QByteArray, linkText);
        QFETCH(QString, reached);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QVERIFY(QDir(root).mkpath(QStringLiteral("D/machines")) && QDir(root).mkpath(QStringLiteral("U")));
        QVERIFY(writeBytes(root + QStringLiteral("/D/ops.dat"), "D's\r\n"));
        QVERIFY(writeBytes(root + QStringLiteral("/U/ops.dat"), "U's\r\n"));
        QVERIFY(writeBytes(root + QStringLiteral("/D/machines/ops.dat"), "machines'\r\n"));
        QVERIFY(link("../D/machines", root + QStringLiteral("/U/sub")));
        linkText.replace("@", QFile::encodeName(root));
        QVERIFY(link(linkText, root + QStringLiteral("/U/Mill.dat")));

        const QString path = root + QStringLiteral("/U/Mill.dat");
        QCOMPARE(mx::followedPath(path), root + QLatin1Char('/') + reached);
        // The system reaches the same file, or finds it missing as well.
        struct stat bySystem {}, byName {};
        const bool there = ::stat(QFile::encodeName(path).constData(), &bySystem) == 0;
        QCOMPARE(::stat(QFile::encodeName(root + QLatin1Char('/') + reached).constData(), &byName) == 0, there);
        if (there) QCOMPARE(bySystem.st_ino, byName.st_ino);
        // The same taken relative to the current folder.
        const QString old = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root + QStringLiteral("/U")));
        const auto relative = mx::followedPath(QStringLiteral("Mill.dat"));
        QDir::setCurrent(old);
        QCOMPARE(relative, root + QLatin1Char('/') + reached);
    }

    // The system follows 40 links on one walk, and refuses the 41st: so
    // does the walk, counting the links of every part of the path, and
    // naming a loop of links as one.
    void linksCounted_data() {
        QTest::addColumn<int>("folderLinks");  // links to the folder, one after another, in the path
        QTest::addColumn<int>("fileLinks");    // the chain from Mill.dat to real.dat
        QTest::addColumn<WalkFailure>("failure");
        QTest::newRow("one link") << 0 << 1 << WalkFailure::None;
        QTest::newRow("40 links") << 0 << 40 << WalkFailure::None;
        QTest::newRow("41 links") << 0 << 41 << WalkFailure::TooManyLinks;
        QTest::newRow("20 folder links and 20 file links") << 20 << 20 << WalkFailure::None;
        QTest::newRow("20 folder links and 21 file links") << 20 << 21 << WalkFailure::TooManyLinks;
        QTest::newRow("a loop of two links") << 0 << -1 << WalkFailure::LinkLoop;
    }
    void linksCounted() {
        QFETCH(int, folderLinks);
        QFETCH(int, fileLinks);
        QFETCH(WalkFailure, failure);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString folder = root + QStringLiteral("/machines");
        QVERIFY(QDir().mkdir(folder));
        const QByteArray precious = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n";
        QVERIFY(writeBytes(folder + QStringLiteral("/real.dat"), precious));
        if (fileLinks < 0) {
            QVERIFY(link("other", folder + QStringLiteral("/Mill.dat")));
            QVERIFY(link("Mill.dat", folder + QStringLiteral("/other")));
        } else {
            QVERIFY(makeChain(folder, fileLinks));
        }
        // f1 -> machines, f2 -> f1, ...: the path goes through the last.
        QString through = folder;
        for (int i = 1; i <= folderLinks; ++i) {
            QVERIFY(link(i == 1 ? QByteArray("machines") : "f" + QByteArray::number(i - 1),
                         root + QStringLiteral("/f%1").arg(i)));
            through = root + QStringLiteral("/f%1").arg(i);
        }
        const QString path = through + QStringLiteral("/Mill.dat");

        // The system's own answer agrees with the row.
        QCOMPARE(systemOpenError(path), failure == WalkFailure::None ? 0 : ELOOP);

        mx::WalkRefusal refusal;
        const auto walked = mx::walkPath(path, LastLink::Followed, &refusal);
        QCOMPARE(refusal.failure, failure);
        QCOMPARE(walked.has_value(), failure == WalkFailure::None);
        if (walked) {
            QCOMPARE(walked->filePath(), folder + QStringLiteral("/real.dat"));
            return;
        }
        QCOMPARE(refusal.code, ELOOP);
        QCOMPARE(refusal.reason,
                 failure == WalkFailure::LinkLoop
                     ? QStringLiteral("\"%1\" is a loop of links that leads to no file; Mensurex neither reads nor "
                                      "writes through it.")
                           .arg(path)
                     : QStringLiteral("\"%1\" leads through more than 40 links, more than the system follows; "
                                      "Mensurex neither reads nor writes through it.")
                           .arg(path));
        QCOMPARE(mx::test::fileBytes(folder + QStringLiteral("/real.dat")), precious);
    }

    // The rule for links in a folder anyone may write that has the sticky
    // bit holds for every link met on the walk: here a link to a folder in
    // the middle of the path ("shared/machines"), which the user's own link
    // in a private folder leads through.
    void everyLinkUnderTheRule_data() {
        QTest::addColumn<int>("folderLinkOwner");  // of shared/machines: 0 this user, else that uid
        QTest::addColumn<int>("sharedOwner");      // of the shared folder
        QTest::addColumn<bool>("followed");
        const int nobody = mx::test::kNobody, daemon = mx::test::kDaemon;
        QTest::newRow("this user's link") << 0 << 0 << true;
        QTest::newRow("the folder owner's link") << daemon << daemon << true;
        QTest::newRow("this user's link in another user's folder") << -1 << daemon << true;
        QTest::newRow("another user's link") << nobody << 0 << false;
        QTest::newRow("another user's link in a third user's folder") << nobody << daemon << false;
    }
    void everyLinkUnderTheRule() {
        QFETCH(int, folderLinkOwner);
        QFETCH(int, sharedOwner);
        QFETCH(bool, followed);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString shared = root + QStringLiteral("/shared"), mine = root + QStringLiteral("/private");
        QVERIFY(QDir().mkdir(shared) && QDir().mkdir(mine) && QDir().mkdir(root + QStringLiteral("/home")));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
        if (sharedOwner != 0)
            QVERIFY(::chown(QFile::encodeName(shared).constData(), uid_t(sharedOwner), gid_t(sharedOwner)) == 0);
        QVERIFY(writeBytes(mine + QStringLiteral("/Mill.dat"), "private\r\n"));
        QVERIFY(link(QFile::encodeName(mine), shared + QStringLiteral("/machines")));
        if (folderLinkOwner > 0) QVERIFY(lchownTo(shared + QStringLiteral("/machines"), folderLinkOwner));
        QVERIFY(link(QFile::encodeName(shared + QStringLiteral("/machines/Mill.dat")),
                     root + QStringLiteral("/home/Mill.dat")));

        QString refusal;
        const auto reached = mx::followedPath(root + QStringLiteral("/home/Mill.dat"), &refusal);
        QCOMPARE(reached.has_value(), followed);
        if (followed) {
            QCOMPARE(*reached, mine + QStringLiteral("/Mill.dat"));
            return;
        }
        QCOMPARE(refusal, QStringLiteral("The link \"%1/machines\" belongs to nobody. In a folder that anyone may "
                                         "write, Mensurex follows only its user's own links and those of the "
                                         "folder's owner, so it neither reads nor writes through this one.")
                              .arg(shared));
    }

    // A link in a folder other users may write, met by a run of daemon's:
    // followed only when it is root's or the folder owner's, wherever the
    // write comes from (others' bit, a group another user has, an access
    // list entry); any link in a folder no other user may write. In a sticky
    // folder anyone may write, the system's own rule stays. A folder is
    // judged as a link is: one another user made in a folder he may write is
    // his, and in it only root's links are followed; his folder in a folder
    // only root may write is followed into as his links in it are. daemon's
    // own link is followed only where no other user could have moved it to
    // its name: where its folder and every folder above it is daemon's or
    // root's and written by no other user, or sticky (as /tmp). The walk
    // begins at the root, or in the folder that holds the link, or in a
    // folder of daemon's below it ("..").
    //   shop/          the row's folder; shop/Mill.dat a link of the row's
    //                  owner to mine/Mill.dat, a file of daemon's
    //   shop/sub/      where a row has it, the link's folder in place of
    //                  shop, of its own owner and mode, group users (100)
    // The refusals: "shared" (a folder others may write), "sticky",
    // "placed" (a folder another user could have put where it stands), and
    // "own" (daemon's own link, shop being open to others).
    void linksInFoldersOthersMayWrite_data() {
        QTest::addColumn<int>("folderOwner");
        QTest::addColumn<int>("folderGroup");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QByteArray>("list");  // the folder's access list, or none
        QTest::addColumn<int>("linkOwner");
        QTest::addColumn<QString>("refusedAs");  // "": followed; "shared" or "sticky": the refusal's wording
        QTest::addColumn<bool>("withoutProc");   // the system mounts no /proc
        QTest::addColumn<int>("subOwner");       // -1: no shop/sub, the link in shop
        QTest::addColumn<int>("subMode");
        QTest::addColumn<QString>("start");  // "root", "here" (the link's folder), "below" (../Mill.dat)
        using namespace mx::test;
        const int daemon = kDaemon, nobody = kNobody, users = 100, rwx = 7, rx = 5, x = 1;
        const QByteArray nobodyWrites = aclBytes({{kAclOwner, rwx}, {kAclUser, rwx, quint32(kNobody)},
                                                  {kAclGroupOwner, rx}, {kAclMask, rwx}, {kAclOthers, rx}});
        const QByteArray nobodyWritesOthersPass = aclBytes({{kAclOwner, rwx}, {kAclUser, rwx, quint32(kNobody)},
                                                            {kAclGroupOwner, rx}, {kAclMask, rwx}, {kAclOthers, x}});
        const QByteArray usersWrite = aclBytes({{kAclOwner, rwx}, {kAclGroupOwner, rx}, {kAclGroup, rwx, 100},
                                                {kAclMask, rwx}, {kAclOthers, rx}});
        const QByteArray maskedOff = aclBytes({{kAclOwner, rwx}, {kAclUser, rwx, quint32(kNobody)},
                                               {kAclGroupOwner, rx}, {kAclMask, rx}, {kAclOthers, rx}});
        const auto row = [](const char* name, int folderOwner, int folderGroup, int folderMode, const QByteArray& list,
                            int linkOwner, const char* refusedAs, bool withoutProc = false, int subOwner = -1,
                            int subMode = 0, const char* start = "root") {
            QTest::newRow(name) << folderOwner << folderGroup << folderMode << list << linkOwner
                                << QString::fromLatin1(refusedAs) << withoutProc << subOwner << subMode
                                << QString::fromLatin1(start);
        };
        row("the user's own link in a group folder", 0, users, 02770, {}, daemon, "own");
        row("the folder owner's link in a group folder", nobody, users, 02770, {}, nobody, "");
        row("root's link in another user's group folder", nobody, users, 02770, {}, 0, "");
        row("another member's link in a group folder", 0, users, 02770, {}, nobody, "shared");
        row("another user's link in a folder anyone may write, no sticky bit", 0, 0, 0777, {}, nobody, "shared");
        row("another user's link in a folder its list lets him write", 0, 0, 0755, nobodyWrites, nobody, "shared");
        row("another user's link in a folder its list lets a group write", 0, 0, 0755, usersWrite, nobody, "shared");
        row("another user's link in a folder only its owner may write", 0, 0, 0755, {}, nobody, "");
        row("another user's link in a folder only its owner's own group may write", 0, 0, 0775, {}, nobody, "");
        row("another user's link where the list's mask takes write away", 0, 0, 0755, maskedOff, nobody, "");
        row("another user's link in a folder only its owner's own group may write, without /proc", 0, 0, 0775, {},
            nobody, "", true);
        row("another user's link in a folder its list lets him write, without /proc", 0, 0, 0755, nobodyWrites,
            nobody, "shared", true);
        // Without /proc the list of a folder daemon may pass but not read
        // is not told: its group bits, the list's mask, say who may write.
        row("another user's link in a folder its list lets him write, the list not told", 0, 0, 0771,
            nobodyWritesOthersPass, nobody, "shared", true);
        row("root's link in another user's sticky folder", nobody, nobody, 01777, {}, 0, "sticky");
        // A folder another member made in the group folder.
        row("another member's link in his folder in a group folder", 0, users, 02770, {}, nobody, "placed", false,
            nobody, 02770);
        row("another member's link in his folder only he may write, in a group folder", 0, users, 02770, {}, nobody,
            "placed", false, nobody, 0755);
        row("another member's link in his folder in a group folder, walked from there", 0, users, 02770, {}, nobody,
            "placed", false, nobody, 02770, "here");
        row("another member's link in his folder in a group folder, walked up from below", 0, users, 02770, {},
            nobody, "placed", false, nobody, 02770, "below");
        row("another member's link in his sticky folder in a group folder", 0, users, 02770, {}, nobody, "placed",
            false, nobody, 01777);
        row("a third user's link in another member's folder in a group folder", 0, users, 02770, {}, daemon + 1,
            "shared", false, nobody, 02770);
        row("root's link in another member's folder in a group folder", 0, users, 02770, {}, 0, "", false, nobody,
            02770);
        row("the user's own link in another member's folder in a group folder", 0, users, 02770, {}, daemon, "own",
            false, nobody, 02770);
        // daemon's own folders in the shop: another member may move them, or
        // his links in them, wherever he may write.
        row("the user's own link in his own folder only he may write, in a group folder", 0, users, 02770, {},
            daemon, "own", false, daemon, 0755);
        row("the user's own link in his own folder only he may write, in a group folder, walked from there", 0,
            users, 02770, {}, daemon, "own", false, daemon, 0755, "here");
        row("the user's own link in his own folder only he may write, in a group folder, walked up from below", 0,
            users, 02770, {}, daemon, "own", false, daemon, 0755, "below");
        row("another member's link in the user's own folder in a group folder", 0, users, 02770, {}, nobody,
            "shared", false, daemon, 02770);
        // A folder of another user's reached through folders no other user may write.
        row("his link in his group folder in a folder only root may write", 0, 0, 0755, {}, nobody, "", false, nobody,
            02770);
        row("his link in his group folder in a folder only root may write, walked from there", 0, 0, 0755, {}, nobody,
            "", false, nobody, 02770, "here");
        row("his link in his group folder in a folder only root may write, walked up from below", 0, 0, 0755, {},
            nobody, "", false, nobody, 02770, "below");
        // daemon's own folders that no other user may write, as his home and
        // his settings folder are: only daemon or root could have put a link
        // there, whoever's it is.
        row("the user's own link in his own folder only he may write", daemon, daemon, 0755, {}, daemon, "");
        row("the user's own link in his own 0775 folder of a group his alone", daemon, daemon, 0775, {}, daemon, "");
        row("another user's link in the user's own folder only he may write", daemon, daemon, 0755, {}, nobody, "");
        row("another user's link in the user's own 0775 folder of a group his alone", daemon, daemon, 0775, {},
            nobody, "");
        row("the user's own link in his own 0775 folder of the shop's group", daemon, users, 0775, {}, daemon,
            "own");
        // A sticky folder of root's, as /tmp: only an entry's owner and the
        // folder's may move an entry there, so daemon's own links, and his
        // own folders, stay where he put them.
        row("the user's own link in a sticky folder of root's", 0, 0, 01777, {}, daemon, "");
        row("the user's own link in a sticky folder of root's, walked from there", 0, 0, 01777, {}, daemon, "",
            false, -1, 0, "here");
        row("another user's link in a sticky folder of root's", 0, 0, 01777, {}, nobody, "sticky");
        row("the user's own link in his own folder in a sticky folder of root's", 0, 0, 01777, {}, daemon, "", false,
            daemon, 0755);
        row("the user's own link in his own folder in a sticky folder of root's, walked up from below", 0, 0, 01777,
            {}, daemon, "", false, daemon, 0755, "below");
        // Only daemon or root could have put it in daemon's folder, which no
        // other user may move out of the sticky folder.
        row("another user's link in the user's own folder in a sticky folder of root's", 0, 0, 01777, {}, nobody, "",
            false, daemon, 0755);
        row("another user's link in the user's own sticky folder in a sticky folder of root's", 0, 0, 01777, {},
            nobody, "sticky", false, daemon, 01777);
        row("the user's own link in another user's sticky folder", nobody, nobody, 01777, {}, daemon, "own");
        row("the user's own link in his own folder in another user's sticky folder", nobody, nobody, 01777, {},
            daemon, "own", false, daemon, 0755);
    }
    void linksInFoldersOthersMayWrite() {
        QFETCH(int, folderOwner);
        QFETCH(int, folderGroup);
        QFETCH(int, folderMode);
        QFETCH(QByteArray, list);
        QFETCH(int, linkOwner);
        QFETCH(QString, refusedAs);
        QFETCH(bool, withoutProc);
        QFETCH(int, subOwner);
        QFETCH(int, subMode);
        QFETCH(QString, start);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString shop = root + QStringLiteral("/shop"), mine = root + QStringLiteral("/mine");
        const QString linkFolder = subOwner < 0 ? shop : shop + QStringLiteral("/sub");
        const QString below = linkFolder + QStringLiteral("/below");
        QVERIFY(::chmod(QFile::encodeName(root).constData(), 0755) == 0);
        QVERIFY(QDir().mkdir(shop) && QDir().mkdir(mine));
        QVERIFY(writeBytes(mine + QStringLiteral("/Mill.dat"), "daemon's\r\n"));
        QVERIFY(::chown(QFile::encodeName(mine).constData(), mx::test::kDaemon, mx::test::kDaemon) == 0);
        if (subOwner >= 0) {
            QVERIFY(QDir().mkdir(linkFolder));
            QVERIFY(::chown(QFile::encodeName(linkFolder).constData(), uid_t(subOwner), 100) == 0);
            QVERIFY(::chmod(QFile::encodeName(linkFolder).constData(), mode_t(subMode)) == 0);
        }
        if (start == QLatin1String("below")) {
            QVERIFY(QDir().mkdir(below));
            QVERIFY(::chown(QFile::encodeName(below).constData(), mx::test::kDaemon, mx::test::kDaemon) == 0);
            QVERIFY(::chmod(QFile::encodeName(below).constData(), 0700) == 0);
        }
        const QString link = linkFolder + QStringLiteral("/Mill.dat");
        QVERIFY(mx::test::link(QFile::encodeName(mine + QStringLiteral("/Mill.dat")), link));
        QVERIFY(lchownTo(link, linkOwner));
        QVERIFY(::chown(QFile::encodeName(shop).constData(), uid_t(folderOwner), gid_t(folderGroup)) == 0);
        QVERIFY(::chmod(QFile::encodeName(shop).constData(), mode_t(folderMode)) == 0);
        if (!list.isEmpty() && !mx::test::setAcl(shop, list)) QSKIP("this file system keeps no access lists");
        const QString passwd = root + QStringLiteral("/passwd"), groups = root + QStringLiteral("/group");
        QVERIFY(writeShopUsers(passwd, groups));

        const auto walk = [&] {
            const mx::InjectedLocalUsers userList(passwd, groups);
            const gid_t member = 100;
            if (!mx::test::playUser(mx::test::kDaemon, {member})) return QByteArray("cannot play the user");
            QString path = link;
            if (start != QLatin1String("root")) {
                if (!QDir::setCurrent(start == QLatin1String("here") ? linkFolder : below))
                    return QByteArray("cannot begin there");
                path = start == QLatin1String("here") ? QStringLiteral("Mill.dat") : QStringLiteral("../Mill.dat");
            }
            QString refusal;
            const auto reached = mx::followedPath(path, &refusal);
            return reached ? "followed to " + QFile::encodeName(*reached) : "refused: " + refusal.toUtf8();
        };
        const auto answer = withoutProc ? mx::test::runWithoutProc(walk, 30) : mx::test::runInCappedChild(walk, 30);
        if (answer == mx::test::kNoPrivateMounts || answer == mx::test::kProcNotHidden)
            QSKIP("this system lets the tests hide no /proc");
        QVERIFY(answer);
        const QString owner = linkOwner == 0                  ? QStringLiteral("root")
                              : linkOwner == mx::test::kDaemon   ? QStringLiteral("daemon")
                              : linkOwner == mx::test::kNobody   ? QStringLiteral("nobody")
                                                                 : mx::userName(uid_t(linkOwner));
        QString expected = QStringLiteral("refused: The link \"%1\" belongs to %2").arg(link, owner);
        if (refusedAs.isEmpty())
            expected = QStringLiteral("followed to ") + mine + QStringLiteral("/Mill.dat");
        else if (refusedAs == QLatin1String("sticky"))
            expected += QStringLiteral(". In a folder that anyone may write, Mensurex follows only its user's own "
                                       "links and those of the folder's owner, so it neither reads nor writes "
                                       "through this one.");
        else if (refusedAs == QLatin1String("placed"))
            expected += QStringLiteral(". Its folder \"%1\" stands where another user could have put it, so "
                                       "Mensurex does not trust the folder's owner there, and it neither reads nor "
                                       "writes through this one.")
                            .arg(linkFolder);
        else if (refusedAs == QLatin1String("own"))
            expected += QStringLiteral(", but the folder \"%1\" on its way is not kept from other users, so another "
                                       "user could have moved the link there. Mensurex follows its user's own links "
                                       "only where no other user could have put them, so it neither reads nor "
                                       "writes through this one.")
                            .arg(shop);
        else
            expected += QStringLiteral(". In a folder that other users may write, Mensurex follows only root's links "
                                       "and those of the folder's owner, so it neither reads nor writes through "
                                       "this one.");
        QCOMPARE(QString::fromUtf8(*answer), expected);
    }

    // ".." is judged as the folder it reaches: a judgment made on the way
    // down holds only for the very folder it was made for. The shop (root's,
    // group users, 2770) holds root's folder rootdir with a plain Mill.dat,
    // and its sub with root's link Mill.dat -> ../Mill.dat; daemon's own link
    // home/Mill.dat leads to it. nobody, a member, keeps his folder his/
    // (0755) with his link Mill.dat to daemon's private notes, and an empty
    // his/sub. Where nobody exchanges rootdir/sub and his/sub just as the
    // walk is about to go up from sub, ".." leads into his folder, which is
    // not the one the walk came down through: his link there is refused.
    // With daemon's own folders and link in place of root's, daemon's link
    // in the shop is refused before the walk goes up.
    //   shop/rootdir/Mill.dat, shop/rootdir/sub/Mill.dat -> ../Mill.dat
    //   shop/his/Mill.dat -> home/notes.txt, shop/his/sub/
    //   home/Mill.dat -> shop/rootdir/sub/Mill.dat, home/notes.txt (0600)
    void walkUpJudgesTheFolderItReaches_data() {
        QTest::addColumn<int>("shopOwner");  // of rootdir, rootdir/sub and the link in it
        QTest::addColumn<bool>("exchanged");
        QTest::addColumn<QString>("ends");   // "rootdir": followed there; "placed" or "own": refused
        const int daemon = mx::test::kDaemon;
        QTest::newRow("root's folders, as they stand") << 0 << false << "rootdir";
        QTest::newRow("root's folders, sub exchanged for his as the walk goes up") << 0 << true << "placed";
        QTest::newRow("daemon's folders, as they stand") << daemon << false << "own";
    }
    void walkUpJudgesTheFolderItReaches() {
        QFETCH(int, shopOwner);
        QFETCH(bool, exchanged);
        QFETCH(QString, ends);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        constexpr gid_t kUsers = 100;
        const int daemon = mx::test::kDaemon, nobody = mx::test::kNobody;
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString shop = root + QStringLiteral("/shop"), home = root + QStringLiteral("/home");
        const QString rootdir = shop + QStringLiteral("/rootdir"), his = shop + QStringLiteral("/his");
        QVERIFY(ownAs(root, 0, 0, 0755));
        QVERIFY(QDir(root).mkpath(QStringLiteral("shop/rootdir/sub")) && QDir(root).mkpath(QStringLiteral("shop/his/sub")) &&
                QDir(root).mkdir(QStringLiteral("home")));
        QVERIFY(ownAs(shop, 0, kUsers, 02770));
        QVERIFY(writeBytes(rootdir + QStringLiteral("/Mill.dat"), "the shop's\r\n"));
        QVERIFY(ownAs(rootdir + QStringLiteral("/Mill.dat"), shopOwner, kUsers, 0660));
        QVERIFY(link("../Mill.dat", rootdir + QStringLiteral("/sub/Mill.dat")));
        QVERIFY(ownAs(rootdir + QStringLiteral("/sub/Mill.dat"), shopOwner, kUsers, 0));
        QVERIFY(ownAs(rootdir + QStringLiteral("/sub"), shopOwner, kUsers, 02770) &&
                ownAs(rootdir, shopOwner, kUsers, 02770));
        QVERIFY(writeBytes(home + QStringLiteral("/notes.txt"), "daemon's own notes\n"));
        QVERIFY(ownAs(home + QStringLiteral("/notes.txt"), daemon, gid_t(daemon), 0600));
        QVERIFY(link(QFile::encodeName(rootdir + QStringLiteral("/sub/Mill.dat")), home + QStringLiteral("/Mill.dat")));
        QVERIFY(ownAs(home + QStringLiteral("/Mill.dat"), daemon, gid_t(daemon), 0));
        QVERIFY(ownAs(home, daemon, gid_t(daemon), 0700));
        QVERIFY(link(QFile::encodeName(home + QStringLiteral("/notes.txt")), his + QStringLiteral("/Mill.dat")));
        QVERIFY(ownAs(his + QStringLiteral("/Mill.dat"), nobody, kUsers, 0));
        QVERIFY(ownAs(his + QStringLiteral("/sub"), nobody, kUsers, 0755) && ownAs(his, nobody, kUsers, 0755));
        const QString passwd = root + QStringLiteral("/passwd"), groups = root + QStringLiteral("/group");
        QVERIFY(writeShopUsers(passwd, groups));

        const auto answer = mx::test::runInCappedChild(
            [&] {
                const QByteArray a = QFile::encodeName(rootdir + QStringLiteral("/sub")),
                                 b = QFile::encodeName(his + QStringLiteral("/sub"));
                DoneBesideTheWalk exchange(
                    [&] { return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0; });
                const mx::InjectedLocalUsers userList(passwd, groups);
                if (!mx::test::playUser(gid_t(daemon), {kUsers})) return QByteArray("cannot play the user");
                bool done = !exchanged;
                const mx::InjectedBeforeWalkUp goingUp([&] {
                    if (!std::exchange(done, true) && !exchange.now()) ::_exit(3);
                });
                QString refusal;
                const auto reached = mx::followedPath(home + QStringLiteral("/Mill.dat"), &refusal);
                if (!done) return QByteArray("never went up");
                return reached ? "followed to " + QFile::encodeName(*reached) : "refused: " + refusal.toUtf8();
            },
            30);
        QVERIFY(answer);
        QString expected;
        if (ends == QLatin1String("rootdir")) {
            expected = QStringLiteral("followed to ") + rootdir + QStringLiteral("/Mill.dat");
        } else if (ends == QLatin1String("placed")) {
            const QString up = rootdir + QStringLiteral("/sub/..");
            expected = QStringLiteral("refused: The link \"%1/Mill.dat\" belongs to nobody. Its folder \"%1\" stands "
                                      "where another user could have put it, so Mensurex does not trust the folder's "
                                      "owner there, and it neither reads nor writes through this one.")
                           .arg(up);
        } else {
            expected = QStringLiteral("refused: The link \"%1/sub/Mill.dat\" belongs to daemon, but the folder \"%2\" "
                                      "on its way is not kept from other users, so another user could have moved the "
                                      "link there. Mensurex follows its user's own links only where no other user "
                                      "could have put them, so it neither reads nor writes through this one.")
                           .arg(rootdir, shop);
        }
        QCOMPARE(QString::fromUtf8(*answer), expected);
        QCOMPARE(mx::test::fileBytes(home + QStringLiteral("/notes.txt")), QByteArray("daemon's own notes\n"));
    }

    // The first folder on a walk's way that another user could have put a
    // name in, as the Calculators rule asks it: none where every folder is
    // root's and only root may write it; but where a/b is exchanged for x/b
    // just as the walk goes up from b, ".." reaches x, which is not the
    // folder the walk came down through, and whose way from the root is not
    // known: the walk names it.
    //   a/b/, x/b/ (root's, 0755); a/f and x/f, each a file
    void walkUpNamesAFolderItCannotPlace_data() {
        QTest::addColumn<bool>("exchanged");
        QTest::newRow("the folders as they stand") << false;
        QTest::newRow("a/b exchanged for x/b as the walk goes up") << true;
    }
    void walkUpNamesAFolderItCannotPlace() {
        QFETCH(bool, exchanged);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QVERIFY(ownAs(root, int(::geteuid()), ::getegid(), 0755));
        QVERIFY(QDir(root).mkpath(QStringLiteral("a/b")) && QDir(root).mkpath(QStringLiteral("x/b")));
        for (const char* folder : {"a", "a/b", "x", "x/b"})
            QVERIFY(::chmod(QFile::encodeName(root + QLatin1Char('/') + QLatin1String(folder)).constData(), 0755) == 0);
        QVERIFY(writeBytes(root + QStringLiteral("/a/f"), "a's") && writeBytes(root + QStringLiteral("/x/f"), "x's"));
        const QByteArray a = QFile::encodeName(root + QStringLiteral("/a/b")), x = QFile::encodeName(root + QStringLiteral("/x/b"));
        struct stat xFile {};
        QVERIFY(::stat(QFile::encodeName(root + QStringLiteral("/x/f")).constData(), &xFile) == 0);
        // Where the folders above the test's are kept from other users, as
        // /tmp, which anyone may write, is not.
        const auto answer = mx::test::runWhereKeptFromOthers(
            root,
            [&] {
                bool done = !exchanged;
                const mx::InjectedBeforeWalkUp goingUp([&] {
                    if (!std::exchange(done, true) &&
                        ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, x.constData(), RENAME_EXCHANGE) != 0)
                        ::_exit(3);
                });
                mx::WalkRefusal refusal;
                const auto walked = mx::walkPath(root + QStringLiteral("/a/b/../f"), LastLink::Followed, &refusal);
                if (!walked) return "refused: " + refusal.reason.toUtf8();
                if (!done) return QByteArray("never went up");
                const bool inX = walked->info.st_dev == xFile.st_dev && walked->info.st_ino == xFile.st_ino;
                return walked->path() + (inX ? " in x, " : " in a, ") + "open: " + mx::folderOpenToOthers(*walked);
            },
            30);
        if (answer == mx::test::kNoPrivateMounts || answer == mx::test::kNotKeptFromOthers)
            QSKIP("this system lets the tests keep no folder from other users");
        QVERIFY(answer);
        const QByteArray at = QFile::encodeName(root);
        QCOMPARE(*answer, exchanged ? at + "/a/b/../f in x, open: " + at + "/a/b/.." : at + "/a/f in a, open: ");
    }

    // A walk that begins in the current folder judges it by its path from
    // the root, walked without following a link, where that path still
    // leads to it; otherwise it is trusted only where it is the user's or
    // root's, and so is the folder ".." leads to from it. nobody's folder
    // his/, holding his link Mill.dat -> notes.dat, stands in a folder only
    // root may write (safe/) or in one anyone may write (open/). daemon
    // begins there, or in his own folder below it ("../Mill.dat"). Where
    // daemon may not walk the path from the root (its first folder closed
    // to him), or a folder on it is a link when the walk looks (open/
    // replaced by a link to safe/, his/ moved there, after the walk read the
    // path), his folder is not known to stand where only root could have
    // put it, and his link is refused.
    //   safe/ (root, 0755), open/ (root, 0777): his/ in one of them
    //   his/Mill.dat -> notes.dat, his/notes.dat, his/below/ (daemon's)
    void workingFolderJudgedByItsPathFromTheRoot_data() {
        QTest::addColumn<QString>("way");      // "safe" or "open": where his/ stands
        QTest::addColumn<QString>("start");    // "here" or "below"
        QTest::addColumn<QString>("meanwhile");  // "", "closed" or "link on the way"
        QTest::addColumn<bool>("followed");
        QTest::newRow("in a folder only root may write") << "safe" << "here" << "" << true;
        QTest::newRow("in a folder only root may write, from below") << "safe" << "below" << "" << true;
        QTest::newRow("in a folder anyone may write") << "open" << "here" << "" << false;
        QTest::newRow("in a folder only root may write, its path closed to the user")
            << "safe" << "here" << "closed" << false;
        QTest::newRow("in a folder only root may write, its path closed to the user, from below")
            << "safe" << "below" << "closed" << false;
        QTest::newRow("in a folder anyone may write, moved behind a link on the path before the look")
            << "open" << "here" << "link on the way" << false;
    }
    void workingFolderJudgedByItsPathFromTheRoot() {
        QFETCH(QString, way);
        QFETCH(QString, start);
        QFETCH(QString, meanwhile);
        QFETCH(bool, followed);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        const int daemon = mx::test::kDaemon, nobody = mx::test::kNobody;
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString his = root + QLatin1Char('/') + way + QStringLiteral("/his");
        QVERIFY(QDir(root).mkpath(way + QStringLiteral("/his/below")));
        QVERIFY(QDir(root).mkdir(way == QLatin1String("safe") ? QStringLiteral("open") : QStringLiteral("safe")));
        QVERIFY(ownAs(root, 0, 0, 0755) && ownAs(root + QStringLiteral("/safe"), 0, 0, 0755) &&
                ownAs(root + QStringLiteral("/open"), 0, 0, 0777));
        QVERIFY(writeBytes(his + QStringLiteral("/notes.dat"), "his\r\n") &&
                ownAs(his + QStringLiteral("/notes.dat"), nobody, gid_t(nobody), 0644));
        QVERIFY(link("notes.dat", his + QStringLiteral("/Mill.dat")));
        QVERIFY(ownAs(his + QStringLiteral("/Mill.dat"), nobody, gid_t(nobody), 0));
        QVERIFY(ownAs(his + QStringLiteral("/below"), daemon, gid_t(daemon), 0755));
        QVERIFY(ownAs(his, nobody, gid_t(nobody), 0755));
        const QString passwd = root + QStringLiteral("/passwd"), groups = root + QStringLiteral("/group");
        QVERIFY(writeShopUsers(passwd, groups));

        const QByteArray rootPath = QFile::encodeName(root);
        const auto answer = mx::test::runInCappedChild(
            [&] {
                // open/ replaced by a link to safe/, his/ moved there first.
                DoneBesideTheWalk linkOnTheWay([&] {
                    return ::rename(rootPath + "/open/his", rootPath + "/safe/his") == 0 &&
                           ::rename(rootPath + "/open", rootPath + "/open.old") == 0 &&
                           ::symlink("safe", rootPath + "/open") == 0;
                });
                const mx::InjectedLocalUsers userList(passwd, groups);
                if (::chdir(QFile::encodeName(start == QLatin1String("here") ? his : his + QStringLiteral("/below"))) != 0)
                    return QByteArray("cannot begin there");
                if (meanwhile == QLatin1String("closed") && ::chmod(rootPath.constData(), 0700) != 0)
                    return QByteArray("cannot close the way");
                if (!mx::test::playUser(uid_t(daemon))) return QByteArray("cannot play the user");
                bool done = meanwhile != QLatin1String("link on the way");
                const mx::InjectedBeforeStartFolderLook looking([&] {
                    if (!std::exchange(done, true) && !linkOnTheWay.now()) ::_exit(3);
                });
                QString refusal;
                const auto reached = mx::followedPath(
                    start == QLatin1String("here") ? QStringLiteral("Mill.dat") : QStringLiteral("../Mill.dat"), &refusal);
                if (!done) return QByteArray("never looked");
                return reached ? QByteArray("followed") : "refused: " + refusal.toUtf8();
            },
            30);
        QVERIFY(answer);
        if (followed) {
            QCOMPARE(QString::fromUtf8(*answer), QStringLiteral("followed"));
            return;
        }
        // The folder as the walk names it: its path as the walk read it,
        // and ".." after it where the folder reached is not known.
        const QString folder = start == QLatin1String("here") ? his : his + QStringLiteral("/below/..");
        QCOMPARE(QString::fromUtf8(*answer),
                 QStringLiteral("refused: The link \"%1/Mill.dat\" belongs to nobody. Its folder \"%1\" stands where "
                                "another user could have put it, so Mensurex does not trust the folder's owner "
                                "there, and it neither reads nor writes through this one.")
                     .arg(folder));
    }

    // The walk ends in the folder of the last name: a work file's link is
    // where it ends; a name not made yet, a folder and a missing folder.
    void walkEnds_data() {
        QTest::addColumn<QString>("path");  // below the root
        QTest::addColumn<bool>("followLast");
        QTest::addColumn<int>("code");  // 0: walked
        QTest::addColumn<QString>("ends");
        QTest::newRow("a link kept") << "a/near" << false << 0 << "a/near";
        QTest::newRow("a link followed") << "a/near" << true << 0 << "a/file.dat";
        QTest::newRow("a name not made yet") << "a/none.dat" << true << 0 << "a/none.dat";
        QTest::newRow("through a missing folder") << "gone/none.dat" << true << ENOENT << "";
        QTest::newRow("through a file") << "a/file.dat/x" << true << ENOTDIR << "";
        QTest::newRow("a folder") << "a/.." << true << EISDIR << "";
    }
    void walkEnds() {
        QFETCH(QString, path);
        QFETCH(bool, followLast);
        QFETCH(int, code);
        QFETCH(QString, ends);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QVERIFY(QDir(root).mkdir(QStringLiteral("a")));
        QVERIFY(writeBytes(root + QStringLiteral("/a/file.dat"), "x"));
        QVERIFY(link("file.dat", root + QStringLiteral("/a/near")));
        mx::WalkRefusal refusal;
        const auto walked =
            mx::walkPath(root + QLatin1Char('/') + path, followLast ? LastLink::Followed : LastLink::Kept, &refusal);
        QCOMPARE(refusal.code, code);
        QCOMPARE(walked.has_value(), code == 0);
        if (walked) QCOMPARE(walked->filePath(), root + QLatin1Char('/') + ends);
    }

    // A first save's walk makes the folders missing on its way, one name at
    // a time, each as the system's own mkdir makes it under the same mask;
    // a reader's walk makes none. A link on the way is under the rule for
    // shared folders before anything is made through it:
    //   private/             the user's folder, where the walk starts
    //   shared/ (1777)       cfg: a link to target/, of the row's owner
    //   target/              where that link leads
    void missingFoldersMade_data() {
        QTest::addColumn<QString>("path");      // below the root
        QTest::addColumn<int>("linkOwner");     // of shared/cfg: 0 this user, else that uid
        QTest::addColumn<bool>("make");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("code");          // 0: walked
        QTest::addColumn<QStringList>("made");  // below the root, each a folder afterwards
        const int nobody = mx::test::kNobody;
        const QStringList chain{"private/a", "private/a/b", "private/a/b/c"};
        QTest::newRow("three missing folders, a reader's walk") << "private/a/b/c/Mensurex.conf" << 0 << false
                                                                << 022 << ENOENT << QStringList{};
        QTest::newRow("three missing folders made") << "private/a/b/c/Mensurex.conf" << 0 << true << 022 << 0
                                                    << chain;
        QTest::newRow("three missing folders made under a mask of 077")
            << "private/a/b/c/Mensurex.conf" << 0 << true << 077 << 0 << chain;
        QTest::newRow("three missing folders made under a mask of 002")
            << "private/a/b/c/Mensurex.conf" << 0 << true << 002 << 0 << chain;
        QTest::newRow("a name after .. of a folder made") << "private/a/../b/Mensurex.conf" << 0 << true << 022 << 0
                                                          << QStringList{"private/a", "private/b"};
        QTest::newRow("through the user's own link in a shared folder")
            << "shared/cfg/Mensurex/Mensurex.conf" << 0 << true << 022 << 0 << QStringList{"target/Mensurex"};
        QTest::newRow("through another user's link in a shared folder")
            << "shared/cfg/Mensurex/Mensurex.conf" << nobody << true << 022 << ELOOP << QStringList{};
        QTest::newRow("a file on the way") << "private/file/Mensurex/Mensurex.conf" << 0 << true << 022 << ENOTDIR
                                           << QStringList{};
    }
    void missingFoldersMade() {
        QFETCH(QString, path);
        QFETCH(int, linkOwner);
        QFETCH(bool, make);
        QFETCH(int, mask);
        QFETCH(int, code);
        QFETCH(QStringList, made);
        if (linkOwner != 0 && ::geteuid() != 0) QSKIP("playing other users needs root");
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        for (const char* folder : {"private", "shared", "target"}) QVERIFY(QDir(root).mkdir(QString::fromLatin1(folder)));
        QVERIFY(::chmod(QFile::encodeName(root + QStringLiteral("/shared")).constData(), 01777) == 0);
        QVERIFY(writeBytes(root + QStringLiteral("/private/file"), "x"));
        QVERIFY(link(QFile::encodeName(root + QStringLiteral("/target")), root + QStringLiteral("/shared/cfg")));
        if (linkOwner != 0) QVERIFY(lchownTo(root + QStringLiteral("/shared/cfg"), linkOwner));

        const mode_t oldMask = ::umask(mode_t(mask));
        // The system's own folder under the same mask, to compare with.
        const bool probed = ::mkdir(QFile::encodeName(root + QStringLiteral("/probe")).constData(), 0777) == 0;
        mx::WalkRefusal refusal;
        const auto walked = mx::walkPath(root + QLatin1Char('/') + path, LastLink::Followed, &refusal,
                                         make ? mx::MissingFolders::Made : mx::MissingFolders::Refused);
        ::umask(oldMask);
        QVERIFY(probed);
        struct stat bySystem {};
        QVERIFY(::stat(QFile::encodeName(root + QStringLiteral("/probe")).constData(), &bySystem) == 0);

        QCOMPARE(refusal.code, code);
        QCOMPARE(walked.has_value(), code == 0);
        for (const QString& folder : made) {
            struct stat info {};
            QVERIFY2(::lstat(QFile::encodeName(root + QLatin1Char('/') + folder).constData(), &info) == 0,
                     qPrintable(folder));
            QVERIFY(S_ISDIR(info.st_mode));
            QCOMPARE(info.st_mode & 07777, bySystem.st_mode & 07777);
        }
        if (walked) {
            // Ends where the system's own open of the path would make the file.
            QCOMPARE(walked->exists(), false);
            const int fd = ::open(QFile::encodeName(root + QLatin1Char('/') + path).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            QVERIFY(fd >= 0);
            struct stat created {}, there {};
            QVERIFY(::fstat(fd, &created) == 0);
            ::close(fd);
            QVERIFY(::fstatat(walked->folder.get(), walked->name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0);
            QCOMPARE(there.st_ino, created.st_ino);
            return;
        }
        // Nothing made anywhere: not in the user's folders, not through the link.
        QCOMPARE(mx::test::entriesOf(root), (QStringList{"private", "probe", "shared", "target"}));
        QCOMPARE(mx::test::entriesOf(root + QStringLiteral("/private")), QStringList{"file"});
        QCOMPARE(mx::test::entriesOf(root + QStringLiteral("/target")), QStringList{});
    }

    // A second look at a name is taken in the folder the walk reached,
    // whatever has become of the folder's path since: the folder renamed and
    // another put in its place (a folder, or a link to one), each holding a
    // file of the same name, or none. Beside them, the folder left as it was.
    // A link put at the name itself is seen as the link, not followed.
    //   shop/Mill.dat        the file the walk looked at
    //   elsewhere/Mill.dat   another file, where the path may lead afterwards,
    //   elsewhere/notes.txt  beside a name only that folder holds
    void nameLookedAtAgainInTheWalkedFolder_data() {
        QTest::addColumn<QString>("after");
        QTest::newRow("the folder as it was") << "kept";
        QTest::newRow("the folder renamed, another folder in its place") << "folder";
        QTest::newRow("the folder renamed, a link in its place") << "link";
        QTest::newRow("the folder renamed, nothing in its place") << "nothing";
        QTest::newRow("the file replaced by a link to another") << "file link";
    }
    void nameLookedAtAgainInTheWalkedFolder() {
        QFETCH(QString, after);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        const QString shop = root + QStringLiteral("/shop"), elsewhere = root + QStringLiteral("/elsewhere");
        QVERIFY(QDir(root).mkdir(QStringLiteral("shop")) && QDir(root).mkdir(QStringLiteral("elsewhere")));
        QVERIFY(writeBytes(shop + QStringLiteral("/Mill.dat"), "the walked folder's\r\n"));
        QVERIFY(writeBytes(elsewhere + QStringLiteral("/Mill.dat"), "another folder's\r\n"));
        QVERIFY(writeBytes(elsewhere + QStringLiteral("/notes.txt"), "another folder's only\r\n"));
        struct stat looked {};
        QVERIFY(::stat(QFile::encodeName(shop + QStringLiteral("/Mill.dat")).constData(), &looked) == 0);
        const auto walked = mx::walkPath(shop + QStringLiteral("/Mill.dat"), LastLink::Followed);
        QVERIFY(walked.has_value());
        if (after != QLatin1String("kept") && after != QLatin1String("file link"))
            QVERIFY(QDir(root).rename(QStringLiteral("shop"), QStringLiteral("moved")));
        if (after == QLatin1String("folder"))
            QVERIFY(QDir(root).rename(QStringLiteral("elsewhere"), QStringLiteral("shop")));
        if (after == QLatin1String("link")) QVERIFY(link("elsewhere", shop));
        struct stat planted {};
        if (after == QLatin1String("file link")) {
            QVERIFY2(::unlink(QFile::encodeName(shop + QStringLiteral("/Mill.dat")).constData()) == 0, strerror(errno));
            QVERIFY(link("../elsewhere/Mill.dat", shop + QStringLiteral("/Mill.dat")));
            QVERIFY(::lstat(QFile::encodeName(shop + QStringLiteral("/Mill.dat")).constData(), &planted) == 0);
        }
        int code = 0;
        const auto again = mx::nameInWalkedFolder(*walked, "Mill.dat", &code);
        QVERIFY2(again.has_value(), qPrintable(QString::number(code)));
        QVERIFY(again->exists());
        if (after == QLatin1String("file link")) {
            QVERIFY(S_ISLNK(again->info.st_mode));
            QCOMPARE(again->info.st_ino, planted.st_ino);
            return;
        }
        QCOMPARE(again->info.st_ino, looked.st_ino);
        // A name missing there is missing, whatever the path's folder holds now.
        const auto missing = mx::nameInWalkedFolder(*walked, "notes.txt");
        QVERIFY(missing.has_value());
        QVERIFY(!missing->exists());
    }

    // A path that ends in "/" or "/." asks for a folder, and so does a link
    // whose text ends so, in the last name's place: after a file the system
    // says "Not a directory", after a missing name its create makes nothing.
    // The walk ends where the system's own open does, or fails as it fails:
    // a name there opened for reading, a missing one opened to be made (a
    // kept link looked at without following it).
    //   real.dat, a file; d/, a folder; gone.dat, missing
    void endsAsTheSystemOpens_data() {
        QTest::addColumn<QString>("path");      // below the root
        QTest::addColumn<QByteArray>("linkText");  // of root/link, or none
        QTest::addColumn<QString>("open");      // "read", "create", "look"
        QTest::newRow("a file") << "real.dat" << QByteArray() << "read";
        QTest::newRow("a file then /") << "real.dat/" << QByteArray() << "read";
        QTest::newRow("a file then /.") << "real.dat/." << QByteArray() << "read";
        QTest::newRow("a file then //") << "real.dat//" << QByteArray() << "read";
        QTest::newRow("a file then /./") << "real.dat/./" << QByteArray() << "read";
        QTest::newRow("a missing name") << "gone.dat" << QByteArray() << "create";
        QTest::newRow("a missing name then /") << "gone.dat/" << QByteArray() << "create";
        QTest::newRow("a missing name then /.") << "gone.dat/." << QByteArray() << "create";
        QTest::newRow("a folder then /") << "d/" << QByteArray() << "read";
        QTest::newRow("a folder then /.") << "d/." << QByteArray() << "read";
        QTest::newRow("a file in a folder then /") << "d/../real.dat/" << QByteArray() << "read";
        QTest::newRow("a link to a file") << "link" << QByteArray("real.dat") << "read";
        QTest::newRow("a link to real.dat/") << "link" << QByteArray("real.dat/") << "read";
        QTest::newRow("a link to real.dat/.") << "link" << QByteArray("real.dat/.") << "read";
        QTest::newRow("a link to a file, then /") << "link/" << QByteArray("real.dat") << "read";
        QTest::newRow("a link to a file, then /.") << "link/." << QByteArray("real.dat") << "read";
        QTest::newRow("a link to a missing name") << "link" << QByteArray("gone.dat") << "create";
        QTest::newRow("a link to gone.dat/") << "link" << QByteArray("gone.dat/") << "create";
        QTest::newRow("a link to gone.dat/.") << "link" << QByteArray("gone.dat/.") << "create";
        QTest::newRow("a link to d/") << "link" << QByteArray("d/") << "read";
        QTest::newRow("a link to d/, then a name") << "link/real.dat" << QByteArray("d/../") << "read";
        QTest::newRow("a kept link") << "link" << QByteArray("real.dat/") << "look";
        QTest::newRow("a kept link, then /") << "link/" << QByteArray("real.dat") << "look";
    }
    void endsAsTheSystemOpens() {
        QFETCH(QString, path);
        QFETCH(QByteArray, linkText);
        QFETCH(QString, open);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        QVERIFY(QDir(root).mkdir(QStringLiteral("d")));
        QVERIFY(writeBytes(root + QStringLiteral("/real.dat"), "x"));
        if (!linkText.isNull()) QVERIFY(link(linkText, root + QStringLiteral("/link")));
        const QString full = root + QLatin1Char('/') + path;

        mx::WalkRefusal refusal;
        const auto walked =
            mx::walkPath(full, open == QLatin1String("look") ? LastLink::Kept : LastLink::Followed, &refusal);
        const int flags = open == QLatin1String("read")     ? O_RDONLY
                          : open == QLatin1String("create") ? O_WRONLY | O_CREAT
                                                            : O_PATH | O_NOFOLLOW;
        const SystemOpen bySystem = openBySystem(full, flags);
        QCOMPARE(refusal.code, bySystem.code);
        QCOMPARE(walked.has_value(), bySystem.code == 0);
        if (!walked) return;
        // Where the system opened (or made) a file, the walk ended at that file.
        struct stat there {};
        QCOMPARE(::fstatat(walked->folder.get(), walked->name.constData(), &there, AT_SYMLINK_NOFOLLOW), 0);
        QCOMPARE(there.st_dev, bySystem.info.st_dev);
        QCOMPARE(there.st_ino, bySystem.info.st_ino);
        QCOMPARE(mx::test::fileBytes(root + QStringLiteral("/real.dat")), QByteArray("x"));
    }

    // A link's text is read whole, however long the system lets it be: one
    // of some 300 bytes and one of the longest (PATH_MAX - 1), through a
    // chain of folders whose names are within the system's limit, each
    // walked to the file the system's own open reaches.
    void longLinkText_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("20 bytes") << 20;
        QTest::newRow("300 bytes") << 300;
        QTest::newRow("PATH_MAX - 1 bytes") << PATH_MAX - 1;
    }
    void longLinkText() {
        QFETCH(int, length);
        QTemporaryDir base;
        const QString root = QDir(base.path()).canonicalPath();
        // Folders of 200-byte names, and the file's name the rest.
        const QByteArray folder(200, 'd');
        QByteArray text;
        while (length - text.size() > folder.size() + 1) text += folder + '/';
        text += QByteArray(length - text.size(), 'f');
        QCOMPARE(text.size(), length);
        const auto cleanUp = qScopeGuard([&] { removeAlong(root, text); });
        QVERIFY(makeAlong(root, text, "far\r\n"));
        QVERIFY(link(text, root + QStringLiteral("/Mill.dat")));

        const SystemOpen bySystem = openBySystem(root + QStringLiteral("/Mill.dat"), O_RDONLY);
        QCOMPARE(bySystem.code, 0);
        mx::WalkRefusal refusal;
        const auto walked = mx::walkPath(root + QStringLiteral("/Mill.dat"), LastLink::Followed, &refusal);
        QVERIFY2(walked, qPrintable(refusal.reason));
        QVERIFY(walked->exists());
        QCOMPARE(walked->info.st_dev, bySystem.info.st_dev);
        QCOMPARE(walked->info.st_ino, bySystem.info.st_ino);
        QCOMPARE(walked->path(), QFile::encodeName(root) + '/' + text);
    }
};

QTEST_APPLESS_MAIN(TestPathWalk)
#include "tst_pathwalk.moc"
