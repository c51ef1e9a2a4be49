// The calculator programs Navigate > "Windows Calculator" tries, and which
// settings file may name them: a program named there is started as this
// user, so whoever may write the file would have this user run a program of
// their choosing. The programs are taken only from a file of this user's or
// of root's that no other user may write: not through its mode, nor through
// a group another user has, nor through its access control list.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "base/accesslist.h"
#include "base/localusers.h"

class QSettings;

namespace mx {

class IniSettingsFile;

// Settings key of the calculator programs, tried in their order.
inline const QString kCalculatorsKey = QStringLiteral("Calculators");

// The programs tried when the settings list none.
QStringList defaultCalculatorPrograms();

// The programs listed in the settings, each trimmed, empty ones left out; the
// defaults when the key is missing.
QStringList calculatorPrograms(const QSettings& settings);
// The same from a settings file read, where it may name programs to start
// (programsRefusal); otherwise the defaults, with the refusal in *refusal.
QStringList calculatorPrograms(const IniSettingsFile& file, QString* refusal = nullptr);

// Why the programs that values, read from the file at path, name may not be
// started: the file belongs to neither this user nor root, or other users
// may write it. Empty when they may, for a file not made yet (no read), and
// for one that names no programs.
QString programsRefusal(const QString& path, const std::optional<FileAccess>& read, const QSettings& values);

// Takes the programs out of values read from a file whose programs may not
// be started, so that a change, which writes the file as this user's own,
// never writes another user's programs into it.
void withholdRefusedPrograms(const std::optional<FileAccess>& read, QSettings& values);

}  // namespace mx
