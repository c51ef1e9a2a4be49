// The lock on a directory's geometry work files without widgets: one per
// directory, kept outside it, held by one run at a time.
#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include "geometry/view/workfileslock.h"

using namespace mx::geometry;

class WorkFilesLockTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { releaseWorkFiles(); }

    void onePathPerDirectoryOutsideIt() {
        QTemporaryDir a, b;
        QVERIFY(QDir::setCurrent(a.path()));
        const QString pathA = workFilesLockPath();
        QVERIFY(QDir::setCurrent(b.path()));
        const QString pathB = workFilesLockPath();
        QVERIFY(pathA != pathB);
        QVERIFY(!pathA.startsWith(QDir(a.path()).canonicalPath()));
        QVERIFY(QDir::setCurrent(a.path()));
        QCOMPARE(workFilesLockPath(), pathA);
    }

    void heldByOneRunAtATime() {
        QTemporaryDir dir;
        QVERIFY(QDir::setCurrent(dir.path()));
        QVERIFY(!holdsWorkFiles());
        QVERIFY(holdWorkFiles());
        QVERIFY(holdWorkFiles());  // held already: still this run's
        QVERIFY(holdsWorkFiles());
        QLockFile other(workFilesLockPath());
        QVERIFY(!other.tryLock(0));
        releaseWorkFiles();
        QVERIFY(!holdsWorkFiles());
        // Another holder keeps this run out until it lets go.
        QVERIFY(other.tryLock(0));
        QVERIFY(!holdWorkFiles());
        QVERIFY(!holdsWorkFiles());
        other.unlock();
        QVERIFY(holdWorkFiles());
    }
};

QTEST_APPLESS_MAIN(WorkFilesLockTest)
#include "tst_workfileslock.moc"
