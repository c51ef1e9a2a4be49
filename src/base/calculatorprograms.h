// The calculator programs Navigate > "Windows Calculator" tries, and which
// settings file may name them: a program named there is started as this
// user, so whoever may write the file, or put another at its name, would
// have this user run a program of their choosing. The programs are taken
// only where no other user could have put the file at its name: a file of
// this user's or of root's that no other user may write (not through its
// mode, nor through a group another user has, nor through its access
// control list), reached through folders each of which is this user's or
// root's and written by no other user alike (the walk's record of them,
// WalkedPath::folderOpenToOthers in base/pathwalk.h).
//
// The rule judges a file read by what the system said of it (FileAccess),
// the first folder on its way open to others, and the values read from it,
// whoever read them: the program's settings file
// (base/programsettings.h) installs withholdRefusedPrograms as its change
// guard and hands its file read, and the folder its walk found open to
// others, to calculatorPrograms.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "base/accesslist.h"
#include "base/localusers.h"

class QSettings;

namespace mx {

// Settings key of the calculator programs, tried in their order.
inline const QString kCalculatorsKey = QStringLiteral("Calculators");

// The programs tried when the settings list none.
QStringList defaultCalculatorPrograms();

// The programs listed in the settings, each trimmed, empty ones left out; the
// defaults when the key is missing.
QStringList calculatorPrograms(const QSettings& settings);
// The same from the values read from the file at path, where that file may
// name programs to start (programsRefusal); otherwise the defaults, with the
// refusal in *refusal.
QStringList calculatorPrograms(const QString& path, const std::optional<FileAccess>& read,
                               const QString& folderOpenToOthers, const QSettings& values, QString* refusal = nullptr);

// Why the programs that values, read from the file at path, name may not be
// started: the file belongs to neither this user nor root, other users may
// write it, or the walk to it went through folderOpenToOthers, a folder
// another user may write or one neither this user's nor root's (empty:
// none). Empty when they may, for a file not made yet (no read), and for
// one that names no programs.
QString programsRefusal(const QString& path, const std::optional<FileAccess>& read,
                        const QString& folderOpenToOthers, const QSettings& values);

// Takes the programs out of values read from a file whose programs may not
// be started for its owner or its writers, so that a change, which writes
// the file as this user's own, never writes another user's programs into
// it. The folders on its way are the same after the change as before it,
// and refuse the programs alike: a change leaves them in the file.
void withholdRefusedPrograms(const std::optional<FileAccess>& read, QSettings& values);

}  // namespace mx
