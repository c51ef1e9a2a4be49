// The calculator programs, and the rule for the settings file that names them.
#include "base/calculatorprograms.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <unistd.h>

#include <utility>

#include "base/systemtext.h"

namespace mx {

QString programsRefusal(const QString& path, const std::optional<FileAccess>& read,
                        const QString& folderOpenToOthers, const QSettings& values) {
    // Nothing to refuse when there was no read (the file is not made yet) or the values name no
    // programs, so either case gives an empty refusal.
    if (!read || !values.contains(kCalculatorsKey)) return {};
    const uid_t owner = read->info.st_uid;
    const QString file = QDir::toNativeSeparators(path);
    // Refused when the file's owner is neither the effective user nor root (uid 0).
    if (owner != ::geteuid() && owner != 0)
        return QStringLiteral("The settings file \"%1\" belongs to %2. Mensurex starts only the programs named in "
                              "its user's own settings file or in one of root's, so it tries its default "
                              "calculators.")
            .arg(file, userName(owner));
    if (othersMayWrite(*read, ::geteuid(), localUsers()))
        return QStringLiteral("The settings file \"%1\" belongs to %2, but other users may write it. Mensurex "
                              "starts only the programs named in a settings file that no other user may write, "
                              "so it tries its default calculators.")
            .arg(file, userName(owner));
    // A non-empty name means the walk passed a folder another user may write.
    if (!folderOpenToOthers.isEmpty())
        return QStringLiteral("The settings file \"%1\" is reached through the folder \"%2\", which other users "
                              "may write. Mensurex starts only the programs named in a settings file that no other "
                              "user could have put at its name, so it tries its default calculators.")
            .arg(file, QDir::toNativeSeparators(folderOpenToOthers));
    return {};
}

void withholdRefusedPrograms(const std::optional<FileAccess>& read, QSettings& values) {
    // The path and folder are passed empty, so only the file's owner and writers are judged. A
    // refusal due to a folder alone keeps the key, and the empty path only changes the discarded
    // message.
    if (!programsRefusal(QString(), read, QString(), values).isEmpty()) values.remove(kCalculatorsKey);
}

QStringList defaultCalculatorPrograms() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
}

QStringList calculatorPrograms(const QSettings& settings) {
    QStringList programs;
    // A missing key gives the defaults; entries are trimmed and blanks dropped. For example, {"
    // kcalc ", ""} gives {"kcalc"}, and a key holding only blanks gives an empty list, not the
    // defaults.
    for (const QString& p : settings.value(kCalculatorsKey, defaultCalculatorPrograms()).toStringList())
        if (!p.trimmed().isEmpty()) programs << p.trimmed();
    return programs;
}

QStringList calculatorPrograms(const QString& path, const std::optional<FileAccess>& read,
                               const QString& folderOpenToOthers, const QSettings& values, QString* refusal) {
    const QString why = programsRefusal(path, read, folderOpenToOthers, values);
    // Written even when empty, so a caller's earlier refusal is cleared.
    if (refusal) *refusal = why;
    // A refused file yields the defaults outright, never any of its own entries.
    return why.isEmpty() ? calculatorPrograms(values) : defaultCalculatorPrograms();
}

}  // namespace mx
