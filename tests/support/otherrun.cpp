// Another run of the program as the shared files' lock sees it: takes the
// lock in its current folder, says on its standard output what came of it,
// and holds the lock until its standard input ends (or it is killed).
//
//   otherrun [options] hold   take the work files' lock and hold it
//   otherrun [options] try    take the work files' lock and let it go at once
//   otherrun [options] load   take the work files' lock and, when it has it,
//                             make the work files ready as the geometry
//                             window's load does (empty), then hold it
//   otherrun [options] --operations PATH hold|try|save
//                             the same with the lock of the operations file
//                             at PATH; save saves one operation into it as
//                             Enter Data does, and says "held" when it was
//                             saved
//
// Options: --uid N runs it as that user (and group, unless --gid G names
// another), so a test run as root can play another user of a shared folder;
// --umask M (octal) makes its new files with that mask.
#include <QTextStream>
#include <cstdio>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/filelock.h"
#include "feeds/operationsfile.h"
#include "geometry/model/geometrystore.h"
#include "geometry/view/workfileslock.h"
#include "lockoutcome.h"
#include "testusers.h"

using mx::LockOutcome;

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void waitForEndOfInput() {
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
    }
}

// The operation a save of the other run adds.
const mx::feeds::OperationRecord kSaved{"I", "Other run's drill", "HSS", "Steel", "80-100", ".001-.003", ""};

int operationsRun(const QString& path, const QByteArray& action) {
    const mx::feeds::OperationsFile file(path);
    if (action == "save") {
        // Another run's hold is waited for a little, as the window waits.
        mx::feeds::OperationsFile::setLockWaitMs(300);
        QString error;
        const bool saved = file.save(kSaved, &error);
        say(mx::test::saveOutcomeText(saved, error, file.lockPath()));
        return 0;
    }
    mx::FileLock lock(file.lockPath());
    const LockOutcome taken = lock.lock(0);
    say(mx::test::outcomeText(taken));
    if (taken && action == "hold") waitForEndOfInput();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    int uid = -1, gid = -1;
    QString operations;
    for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2) {
        const QByteArray option(argv[arg]), value(argv[arg + 1]);
        if (option == "--uid")
            uid = int(value.toUInt());
        else if (option == "--gid")
            gid = int(value.toUInt());
        else if (option == "--umask")
            ::umask(mode_t(value.toUInt(nullptr, 8)));
        else if (option == "--operations")
            operations = QString::fromLocal8Bit(value);
        else
            break;
    }
    if (uid >= 0) {
        // Its group is also its one other group, as a login's is.
        const gid_t group = gid >= 0 ? gid_t(gid) : gid_t(uid);
        if (!mx::test::playUser(uid_t(uid), {group}, group)) {
            say(QStringLiteral("cannot switch user"));
            return 2;
        }
        // A program that changed its user is not traceable by default, which
        // the leak checker of the sanitizer builds needs at the end.
        prctl(PR_SET_DUMPABLE, 1);
    }
    const QByteArray action = arg < argc ? QByteArray(argv[arg]) : QByteArray();
    if (!operations.isEmpty() && (action == "hold" || action == "try" || action == "save"))
        return operationsRun(operations, action);
    if (!operations.isEmpty() || (action != "hold" && action != "try" && action != "load")) {
        say(QStringLiteral("usage: otherrun [--uid N] [--gid G] [--umask M] hold|try|load\n"
                           "       otherrun [--uid N] [--gid G] [--umask M] --operations PATH hold|try|save"));
        return 2;
    }
    const LockOutcome hold = mx::geometry::holdWorkFiles();
    if (hold && action == "load") {
        if (const mx::geometry::StoreResult made = mx::geometry::GeometryStore().prepareForWindow(); !made) {
            say(QStringLiteral("load failed: ") + made.error);
            return 2;
        }
    }
    say(mx::test::outcomeText(hold));
    if (hold && action != "try") waitForEndOfInput();
    mx::geometry::releaseWorkFiles();
    return 0;
}
