// Another run of the program as the geometry work files' lock sees it: takes
// the lock in its current folder, says on its standard output what came of
// it, and holds the lock until its standard input ends (or it is killed).
//
//   otherrun [--uid N] hold   take the lock and hold it
//   otherrun [--uid N] try    take the lock and let it go at once
//   otherrun [--uid N] load   take the lock and, when it has it, make the
//                             work files ready as the geometry window's load
//                             does (empty), then hold it
//
// --uid runs it as that user (group likewise), so a test run as root can
// play another user of a shared folder.
#include <QTextStream>
#include <cstdio>
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "geometry/model/geometrystore.h"
#include "geometry/view/workfileslock.h"

using mx::geometry::WorkFilesHold;

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    if (arg + 1 < argc && qstrcmp(argv[arg], "--uid") == 0) {
        const auto uid = static_cast<uid_t>(QByteArray(argv[arg + 1]).toUInt());
        if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0) {
            say(QStringLiteral("cannot switch user"));
            return 2;
        }
        // A program that changed its user is not traceable by default, which
        // the leak checker of the sanitizer builds needs at the end.
        prctl(PR_SET_DUMPABLE, 1);
        arg += 2;
    }
    const QByteArray action = arg < argc ? QByteArray(argv[arg]) : QByteArray();
    if (action != "hold" && action != "try" && action != "load") {
        say(QStringLiteral("usage: otherrun [--uid N] hold|try|load"));
        return 2;
    }
    const WorkFilesHold hold = mx::geometry::holdWorkFiles();
    if (hold && action == "load") {
        if (const mx::geometry::StoreResult made = mx::geometry::GeometryStore().prepareForWindow(); !made) {
            say(QStringLiteral("load failed: ") + made.error);
            return 2;
        }
    }
    switch (hold.outcome) {
    case WorkFilesHold::Outcome::Held: say(QStringLiteral("held")); break;
    case WorkFilesHold::Outcome::InUse: say(QStringLiteral("in use")); break;
    case WorkFilesHold::Outcome::CannotLock: say(QStringLiteral("cannot lock: ") + hold.reason); break;
    }
    if (hold && action != "try") {
        char buffer[64];
        while (std::fgets(buffer, sizeof buffer, stdin)) {
        }
    }
    mx::geometry::releaseWorkFiles();
    return 0;
}
