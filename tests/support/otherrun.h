// A second run of the program for the tests of the shared files' lock (the
// geometry work files, the operations file): the otherrun program
// (otherrun.cpp) in a process of its own, started in a folder with its own
// environment, held until ended or killed.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "testusers.h"

namespace mx::test {

class OtherRun {
public:
    OtherRun() = default;
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;
    ~OtherRun() { kill(); }

    // The environment the other run starts with (this program's by default).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Runs it as this user and group (a test run as root plays another user).
    int uid = -1;
    // Options before the action: "--gid", "--umask", "--operations" (otherrun.cpp).
    QStringList options;
    // How long its answer may take; a run stuck on what it opened never gives one.
    int answerTimeoutMs = 60000;
    // A command that starts the program in its stead, given the program's
    // path and arguments after its own (a wrapper that mounts the folder
    // elsewhere first, say).
    QStringList wrapper;

    // Starts it in folder taking the lock ("hold") or trying it ("try"), and
    // gives its answer: "held", "in use", "cannot lock: <reason>", or what
    // went wrong in starting it ("no answer: ..." when it gave none in time).
    QString start(const QString& folder, const QString& action = QStringLiteral("hold")) {
        QStringList args;
        if (uid >= 0) args << QStringLiteral("--uid") << QString::number(uid);
        args << options << action;
        QString program = QStringLiteral(MENSUREX_OTHER_RUN);
        if (!wrapper.isEmpty()) {
            args = wrapper.mid(1) + QStringList{program} + args;
            program = wrapper.first();
        }
        process_.setProgram(program);
        process_.setArguments(args);
        process_.setWorkingDirectory(folder);
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        if (!process_.waitForStarted(60000)) return QStringLiteral("not started: ") + process_.errorString();
        // Its answer is one line; a slow machine may take a while to give it.
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(answerTimeoutMs))
                return QStringLiteral("no answer: ") + QString::fromLocal8Bit(process_.readAllStandardError());
        }
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    // Lets it end as a run ends: it lets the lock go.
    bool end() {
        if (process_.state() == QProcess::NotRunning) return true;
        process_.closeWriteChannel();
        return process_.waitForFinished(60000);
    }
    // Kills it (SIGKILL): its lock stays behind as a killed run leaves it.
    void kill() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(60000);
    }

private:
    QProcess process_;
};

// Sets an environment variable of this program for a scope (unset when
// value is null) and puts back what it was.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentScope() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Every name in a folder, hidden ones too.
inline QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A wrapper for OtherRun that shows it folder at mountPoint (an empty folder)
// through a bind mount of its own, and starts it there: one folder reached by
// two paths, as a bind mount or a share mounted twice gives it. Empty where
// this system lets no user mount in a namespace of its own.
inline QStringList bindMountWrapper(const QString& folder, const QString& mountPoint) {
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return {};
    return {QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("mount --bind \"$1\" \"$2\" && cd \"$2\" && shift 2 && exec \"$@\""),
            QStringLiteral("sh"), folder, mountPoint};
}

// The ways another run may reach a folder, for tables of cases.
inline const QStringList kOtherRunsReaches = {QStringLiteral("another TMPDIR"), QStringLiteral("a link to the folder"),
                                              QStringLiteral("a bind mount")};

// Readies run to reach folder in the given way and gives the path it starts
// in: the folder itself, a link to it made in spare, or a mount point made
// in spare (the folder mounted there for the run alone). Empty when this
// system allows no such mount.
inline QString otherRunsPath(OtherRun& run, const QString& reach, const QString& folder, const QString& spare) {
    const QString path = QDir(spare).filePath(QStringLiteral("elsewhere"));
    if (reach == QLatin1String("a link to the folder")) return QFile::link(folder, path) ? path : QString();
    if (reach == QLatin1String("a bind mount")) {
        if (!QDir().mkdir(path)) return {};
        run.wrapper = bindMountWrapper(folder, path);
        return run.wrapper.isEmpty() ? QString() : folder;
    }
    return folder;
}

}  // namespace mx::test
