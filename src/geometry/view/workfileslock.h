// The lock that keeps two runs of the program from working on the same
// folder's geometry work files: held from the first load of the geometry
// window to the end of the run.
#pragma once

#include <QString>

namespace mx::geometry {

// What taking the lock came to.
struct WorkFilesHold {
    enum class Outcome {
        Held,       // this run holds the work files
        InUse,      // another live run holds them
        CannotLock  // the lock cannot be made there (reason says why)
    };
    Outcome outcome = Outcome::CannotLock;
    QString reason;  // for CannotLock: the system's reason
    explicit operator bool() const { return outcome == Outcome::Held; }
};

// Where the lock on the current folder's work files is kept.
QString workFilesLockPath();
// Takes the lock unless this run holds it already.
WorkFilesHold holdWorkFiles();
bool holdsWorkFiles();
void releaseWorkFiles();

}  // namespace mx::geometry
