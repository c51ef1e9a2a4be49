// The files the program keeps in its working folder (the current directory):
// the geometry window's work files and their lock, the operations file and
// its lock, and the calculator windows' settings files. No window's Save As
// may replace one of them: a drawing's lines in "geometry.dat" or a bolt
// circle's in "Mill.dat" would take the place of the data the program works on.
#pragma once

#include <QString>

namespace mx {

enum class ProgramFileKind {
    None,        // a file of the user's
    Work,        // geometry.dat, its scratch files, the work files' and the operations file's locks
    Operations,  // Mill.dat
    Settings,    // trigr.ini, trigo.ini, boltcirc.ini
};

// Which of the program's files path names in directory (the current directory
// when empty). Paths are compared resolved: "./sub/../geometry.dat", a link
// to the file or to its folder, and a link that points at a file not made
// yet all count. Relative paths are taken in the current directory.
ProgramFileKind programFileKind(const QString& path, const QString& directory = QString());

// The refusal of such a file as the target of Save As, naming it as given:
// "The file "…" is a work file of Mensurex; choose another name." (or "the
// operations file", "a settings file"). Empty for a file of the user's.
QString programFileRefusal(const QString& path, const QString& directory = QString());

}  // namespace mx
