// Files in tests: the bytes a window or a writer left, a file or a link set
// up before a run, a printed file kept to look at. QtCore and QtTest only, so the
// headless tests use them too.
//
// A test reads a file it expects to be there: a missing one fails the test at
// once, naming the file, so that a writer that never wrote cannot pass for one
// that wrote nothing. A test that expects no file says so with QFile::exists.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <unistd.h>

namespace mx::test {

// The bytes of a file that must exist; a missing or unreadable one fails the
// test (and gives an empty array).
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot read \"%1\": %2").arg(path, f.errorString())),
                     __FILE__, __LINE__);
        return {};
    }
    return f.readAll();
}

// Writes the file whole, replacing any; a file that cannot be written fails
// the test. Returns whether it was written.
inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        QTest::qFail(qPrintable(QStringLiteral("cannot write \"%1\": %2").arg(path, f.errorString())),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

// A symbolic link at `at` whose text is target.
inline bool link(const QByteArray& target, const QString& at) {
    return ::symlink(target.constData(), QFile::encodeName(at).constData()) == 0;
}

// Gives the name itself (a link not followed) to the user uid and the group
// of the same number, as a test run as root plays another user.
inline bool lchownTo(const QString& path, int uid) {
    return ::lchown(QFile::encodeName(path).constData(), uid_t(uid), gid_t(uid)) == 0;
}

// The folder for the pictures and printed files kept to look at:
// MENSUREX_SCREENSHOTS, else "screenshots" beside the test program.
inline QString keptFilesDir() {
    QString dir = qEnvironmentVariable("MENSUREX_SCREENSHOTS");
    if (dir.isEmpty()) dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    return dir;
}

// A copy of a printed file, as <name>.pdf in the kept files' folder.
inline void keepPrint(const QString& file, const QString& name) {
    const QString target = QDir(keptFilesDir()).filePath(name + QStringLiteral(".pdf"));
    QFile::remove(target);
    QFile::copy(file, target);
}

}  // namespace mx::test
