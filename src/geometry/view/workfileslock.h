// The lock that keeps two runs of the program from working on the same
// directory's geometry work files: held from the first load of the geometry
// window to the end of the run, kept outside that directory.
#pragma once

#include <QString>

namespace mx::geometry {

// Where the lock on the current directory's work files is kept.
QString workFilesLockPath();
// Takes the lock unless this run holds it already; false while another
// running program holds it.
bool holdWorkFiles();
bool holdsWorkFiles();
void releaseWorkFiles();

}  // namespace mx::geometry
