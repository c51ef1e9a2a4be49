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
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

#include "base/filelock.h"
#include "support/otherrun.h"
#include "support/testfiles.h"

using mx::test::OtherRun;
using mx::test::kDaemon;
using mx::test::kNobody;
using mx::test::fileBytes;
using mx::test::writeBytes;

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
    // The file a path reaches, as a save through the path writes it.
    void resolvedFilePath_data() {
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
    void resolvedFilePath() {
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
        QCOMPARE(mx::resolvedFilePath(root + QLatin1Char('/') + path), root + QLatin1Char('/') + resolved);
    }

    // How the next run fares, for either file the lock guards.
    void nextRun_data() {
        QTest::addColumn<bool>("workFiles");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("answer");  // the next run's
        const QStringList situations{
            "a link to the file, a run holding it in the file's folder", "in use",
            "a link to the file", "held",
            "a killed run of another user, folder 0777", "held",
            "a killed run of another user, folder 1777", "held",
            "a killed run of a group member, folder 0770", "held",
            "another user's lock this user may not open, folder 1777", "cannot lock: " + unopenable(),
            "an empty lock, two days old", "held",
            "an empty lock just left", "held",
            "a live run's lock, an hour old", "in use",
            "a pipe in the lock's place", "cannot lock: It is not a regular file.",
            "a folder in the lock's place", "cannot lock: Is a directory",
            "another user's scratch file left, folder 1777", "held",
        };
        for (const bool workFiles : {true, false}) {
            for (qsizetype i = 0; i < situations.size(); i += 2) {
                // The operations file has no scratch files.
                if (!workFiles && situations[i].contains(QLatin1String("scratch"))) continue;
                QTest::addRow("%s: %s", workFiles ? "work files" : "operations file", qPrintable(situations[i]))
                    << workFiles << situations[i] << situations[i + 1];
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
            // bit: the next user's own.
            QVERIFY(::chown(QFile::encodeName(file).constData(), kDaemon, kDaemon) == 0);
            // A careful user: new files for the user alone.
            holder.options << QStringLiteral("--umask") << QStringLiteral("077");
            holder.uid = kNobody;
            next.uid = kDaemon;
            QCOMPARE(holder.start(folder), QStringLiteral("held"));
            holder.kill();
            QVERIFY(QFileInfo::exists(lock));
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
            // Written where the file is: a link stays a link.
            QCOMPARE(QFileInfo(nextFile).isSymLink(), nextFolder != folder);
            if (workFiles)
                QCOMPARE(fileBytes(file), QByteArray());  // the window's load empties the drawing
            else
                QCOMPARE(fileBytes(file), before + kSavedRecord);
        } else if (QFileInfo::exists(file)) {
            QCOMPARE(fileBytes(file), before);
        }
        // No lock beside a link: the one lock lies beside the file.
        if (nextFolder != folder) QVERIFY(!QFileInfo::exists(QDir(nextFolder).filePath(guarded.lockName())));
        QVERIFY(next.end());
        QVERIFY(holder.end());
    }

private:
    static QString unopenable() {
        return QStringLiteral("It belongs to user \"nobody\", and this user may not open it (Permission denied), so "
                              "whether a run of Mensurex still holds it cannot be told. If none does, \"nobody\" or "
                              "the owner of its folder can remove it.");
    }
};

QTEST_APPLESS_MAIN(FileLockTest)
#include "tst_filelock.moc"
