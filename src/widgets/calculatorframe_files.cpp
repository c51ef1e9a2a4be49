// The calculator frame's two files: the window's settings file (saved on
// leaving, read by line position on loading, and the one message at the end of
// the program naming the settings files that could not be written) and the
// inputs file of Open and Save As. Apart from the rest of the frame because
// no other code of the frame reads or writes the disk.
#include "widgets/calculatorframe.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "base/globals.h"
#include "base/programfiles.h"
#include "base/cp1252text.h"
#include "base/boundedread.h"
#include "base/atomicreplace.h"
#include "base/windowfiles.h"
#include "widgets/calculatorframeparts.h"
#include "widgets/windows.h"

namespace mx {

using calculatorframeparts::kTitle;

namespace {

void fileMessage(QWidget* parent, const QString& text) {
    mx::beep();
    showMessage(text, StyleWarning, kTitle, parent);
}

}  // namespace

// --- Settings file ---

void CalculatorFrame::saveSettingsFile() {
    const QString& file = setup_.settingsFile;
    // A file the window could not read keeps the user's settings as they are.
    if (file.isEmpty() || settingsRefused_) return;
    // The path walked once: the file written and the folder blamed are the
    // ones its links lead to.
    const ProgramFile settings(ProgramFileKind::Settings, file);
    WalkRefusal refused;
    const std::optional<WalkedPath> target = settings.walk(&refused);
    const SaveOutcome saved =
        target ? settings.writeLines(*target, settingsLines()) : SaveOutcome::notSaved(refused.reason);
    QString error = saveMessage(saved);
    if (saved.complete()) {
        Windows::setNotSavedTold(file, false);
        return;
    }
    if (saved.stored()) {
        // The settings are in the file; only whether the disk keeps them
        // through a power cut, or the group the file has now, is amiss, and
        // that is what is said.
        Windows::setNotSavedTold(file, false);
        fileMessage(this, QStringLiteral("The settings file \"%1\" was saved:\r\n%2").arg(file, error));
        return;
    }
    // A folder that takes no new file is to blame, not the file: say so.
    QString folderError;
    if (target ? !folderTakesNewFiles(*target, &folderError)
               : refused.failure == WalkFailure::System && !folderTakesNewFiles(file, &folderError))
        error = folderNotWritable(target ? QFile::decodeName(target->folderPath) : QFileInfo(file).absolutePath(),
                                  folderError);
    // At the end of the program every loaded window saves in turn: what they
    // could not write is told once, after the last (reportSettingsNotSavedAtEnd),
    // except a file already told when its window was left or closed.
    if (Windows::ending()) {
        if (!Windows::notSavedTold(file)) Windows::noteNotSavedAtEnd(file, error);
        return;
    }
    Windows::setNotSavedTold(file, true);
    fileMessage(this, QStringLiteral("The settings file \"%1\" could not be written:\r\n%2").arg(file, error));
}

void reportSettingsNotSavedAtEnd(QWidget* parent) {
    const auto notSaved = Windows::takeNotSavedAtEnd();
    if (notSaved.isEmpty()) return;
    if (notSaved.size() == 1) {
        fileMessage(parent, QStringLiteral("The settings file \"%1\" could not be written:\r\n%2")
                                .arg(notSaved.first().first, notSaved.first().second));
        return;
    }
    QStringList lines{QStringLiteral("These settings files could not be written:")};
    for (const auto& [file, reason] : notSaved) lines << QStringLiteral("\"%1\": %2").arg(file, reason);
    fileMessage(parent, lines.join(QStringLiteral("\r\n")));
}

QStringList CalculatorFrame::loadWindowSettings(const QStringList& keys) {
    settingsRefused_ = false;
    if (setup_.settingsFile.isEmpty() || keys.isEmpty()) return settingsValues({}, keys);
    // The path walked once: the file made when it is missing and the file
    // read are the one its links lead to, whatever is put in a link's place
    // meanwhile.
    const ProgramFile settings(ProgramFileKind::Settings, setup_.settingsFile);
    WalkRefusal refused;
    std::optional<WalkedPath> file = settings.walk(&refused);
    QString error = refused.reason;
    ReadFailure failure = readFailure(refused);
    std::optional<QStringList> lines;
    if (file) {
        // What a save of a run killed before its rename left beside the file,
        // looked for once in a run (the save on leaving leaves none).
        settings.removeLeftovers(*file);
        // Made only where the walk ended at the path's own name: a link of
        // the user's to a file not made yet stays as it is until the save on
        // leaving writes where it leads. (The identity of the name itself,
        // not followed, only tells which; what is made and read is this walk's.)
        if (!file->exists() && fileIdentity(setup_.settingsFile) == fileIdentity(*file)) touchFile(*file);
        lines = settings.readLines(*file, &error, &failure);
    }
    if (const auto why = lines ? otherEncoding(*lines) : std::nullopt) {
        error = *why;
        lines.reset();
    }
    if (lines) return settingsValues(*lines, keys);
    // A file that is not there and could not be made holds no settings to
    // lose: the save on leaving makes it, or says why it cannot. Any other
    // file the window cannot read holds settings of the user's that the
    // window's defaults must not take the place of.
    if (failure == ReadFailure::CannotOpen && !QFileInfo::exists(setup_.settingsFile))
        return settingsValues({}, keys);
    settingsRefused_ = true;
    // Named once in a run, however often its window is loaded.
    QStringList& named = globals().refusedSettingsFilesReported;
    const QString key = QFileInfo(setup_.settingsFile).absoluteFilePath();
    if (!named.contains(key)) {
        named << key;
        fileMessage(this, QStringLiteral("The settings file \"%1\" could not be read:\r\n%2\r\n"
                                         "The window starts with its default settings and leaves the file as it is.")
                              .arg(setup_.settingsFile, error));
    }
    return settingsValues({}, keys);
}

// --- Inputs file ---

void CalculatorFrame::openInputsFile() {
    const QString path = Platform::get().openFileName(this, setup_.inputsFilter);
    if (path.isEmpty()) return;
    QString error;
    const auto lines = readTextLines(path, &error);
    if (!lines) {
        fileMessage(this, QStringLiteral("The file \"%1\" could not be opened:\r\n%2").arg(path, error));
        return;
    }
    const InputsFileGroups read = inputsFileGroups(*lines, setup_.inputsFileLines);
    if (read.cutShort) {
        fileMessage(this, QStringLiteral("The file \"%1\" is incomplete: its last group of "
                                         "%2 lines is cut short.\r\nNothing was changed.")
                              .arg(path)
                              .arg(setup_.inputsFileLines));
        return;
    }
    const QList<QStringList>& groups = read.groups;
    for (const QStringList& g : groups) {
        if (!acceptsInputsGroup(g)) {
            fileMessage(this, QStringLiteral("The file \"%1\" holds values this window cannot "
                                             "use.\r\nNothing was changed.")
                                  .arg(path));
            return;
        }
    }
    // Later groups override earlier ones, so what the window holds afterwards
    // is the last whole group and a partial one that an empty line ended
    // after it: only those are placed. Placing each of the many groups a
    // large file may hold would keep the window busy for as long.
    qsizetype first = groups.size() - 1;
    if (first > 0 && groups.last().size() < setup_.inputsFileLines) --first;
    for (qsizetype i = std::max<qsizetype>(first, 0); i < groups.size(); ++i) applyInputsGroup(groups[i]);
    dialogFileName_ = path;
    pressCalculate();
}

void CalculatorFrame::saveInputsFileAs() {
    if (!hasSaveableResult()) {
        mx::beep();
        showMessage(QStringLiteral("The Form Has Not Been Completed!"), setup_.incompleteMessageStyle,
                    kTitle, this);
        return;
    }
    const QString path = Platform::get().saveFileName(this, setup_.inputsFilter);
    if (path.isEmpty()) return;
    // No window's lines take the place of a drawing, the operations or the
    // settings the program works on: refused before the user is asked
    // whether to replace it, which no answer could make right.
    if (const QString refusal = programFileRefusal(QFileInfo(path).absoluteFilePath()); !refusal.isEmpty()) {
        fileMessage(this, refusal);
        return;
    }
    if (!askReplaceFile(this, path)) return;
    if (const SaveOutcome saved = writeUsersFileLines(path, inputsFileValues()); !saved.complete()) {
        if (!saved.stored()) {
            fileMessage(this,
                        QStringLiteral("The file \"%1\" could not be saved:\r\n%2").arg(path, saveMessage(saved)));
            return;
        }
        // In place, though the disk did not confirm it or its group could not be
        // kept: the window's file all the same, and what is in doubt is said.
        fileMessage(this, QStringLiteral("The file \"%1\" was saved:\r\n%2").arg(path, saveMessage(saved)));
    }
    dialogFileName_ = path;
}
}  // namespace mx
