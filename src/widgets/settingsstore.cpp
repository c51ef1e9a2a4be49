// The settings files in Qt's own text, read and written by the program's own file type.
#include "widgets/settingsstore.h"

#include <QDir>
#include <QPointer>
#include <QWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantMap>

#include "base/globals.h"
#include "base/programsettings.h"
#include "widgets/platform.h"

namespace mx {

namespace {

// Names a refused settings file, unless this run already has.
void reportRefusal(QWidget* parent, const QString& path, const QString& reason, const QString& outcome) {
    QStringList& reported = globals().refusedSettingsFilesReported;
    if (reported.contains(path)) return;
    reported << path;
    beep();
    showMessage(QStringLiteral("The settings file \"%1\" could not be read:\r\n%2\r\n%3").arg(path, reason, outcome),
                StyleWarning, QStringLiteral("Mensurex"), parent);
}

// The folder Qt's settings store takes the user's settings from. Qt tells
// it only as part of the name of a settings file it has opened, and any file
// opened in that folder may be a pipe that never answers: it is asked of
// the standard paths instead, as Qt's settings themselves take it.
QString userSettingsFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

}  // namespace

std::unique_ptr<IniSettingsFile> programSettingsStore(QWidget* parent) {
    QString refusal;
    auto settings = openProgramSettings(&refusal);
    if (!settings)
        reportRefusal(parent, programSettingsPath(), refusal,
                      QStringLiteral("Mensurex goes on with its default settings and leaves the file as it is."));
    return settings;
}

bool changeSettings(IniSettingsFile& file, const std::function<void(QSettings&)>& edit, QWidget* parent) {
    const SettingsChange changed = file.change(edit);
    if (changed) return true;
    if (changed.refusedForQtsLock()) {
        beep();
        showMessage(QStringLiteral("The settings file \"%1\" could not be written:\r\n%2")
                        .arg(QDir::toNativeSeparators(file.path()), changed.reason),
                    StyleWarning, QStringLiteral("Mensurex"), parent);
    }
    return false;
}

namespace {

// Every value of the settings, by key.
QVariantMap allValues(const QSettings& settings) {
    QVariantMap values;
    for (const QString& key : settings.allKeys()) values.insert(key, settings.value(key));
    return values;
}

}  // namespace

struct FileDialogStateGuard::Scratch {
    QTemporaryDir folder;
    // The window the dialogs are shown over, for a message when their state is refused.
    QPointer<QWidget> parent;
    // The folder in force before the guard diverted the dialogs, given back when it goes.
    QString earlierFolder;
    // The state file as read; nullptr while it is refused.
    std::unique_ptr<IniSettingsFile> state;
    // What the dialogs found in their scratch folder.
    QVariantMap before;
    QString scratchFile() const { return folder.filePath(QStringLiteral("QtProject.conf")); }
};

FileDialogStateGuard::FileDialogStateGuard(QWidget* parent) : scratch_(std::make_unique<Scratch>()) {
    // Qt's file dialogs read their state when they are made and write it
    // when they go, through the user's settings of the native format, in
    // the folder in force for them; for these dialogs that place is a
    // scratch folder, holding what the program's own reader read.
    scratch_->parent = parent;
    scratch_->earlierFolder = userSettingsFolder();
    const QString path = fileDialogStatePath();
    // The state file's text is kept in the dialogs' own scratch folder: one temporary folder for both.
    scratch_->state =
        std::make_unique<IniSettingsFile>(path, scratch_->folder.isValid() ? scratch_->folder.path() : QString());
    if (QString refusal; !scratch_->state->read(&refusal)) {
        scratch_->state.reset();
        reportRefusal(parent, path, refusal,
                      QStringLiteral("The file dialog starts in its default folder and leaves the file as it is."));
    } else if (scratch_->folder.isValid()) {
        scratch_->before = allValues(scratch_->state->values());
        QSettings seeded(scratch_->scratchFile(), QSettings::NativeFormat);
        for (auto value = scratch_->before.cbegin(); value != scratch_->before.cend(); ++value)
            seeded.setValue(value.key(), value.value());
    }
    // Without a scratch folder, a place no file can be made in: /dev/null is
    // not a folder, so the state is neither found nor written.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       scratch_->folder.isValid() ? scratch_->folder.path() : QStringLiteral("/dev/null"));
}

FileDialogStateGuard::~FileDialogStateGuard() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch_->earlierFolder);
    if (!scratch_->state || !scratch_->folder.isValid()) return;
    const QVariantMap after = allValues(QSettings(scratch_->scratchFile(), QSettings::NativeFormat));
    if (after == scratch_->before) return;
    // Only what the dialogs changed, over the file as it stands now: another
    // run may have changed it meanwhile. A failed save is not reported, as
    // Qt's own is not: the next dialog saves its state again; but one that
    // Qt's lock refused is, as a Qt program of the user's holds it.
    const QVariantMap before = scratch_->before;
    changeSettings(*scratch_->state, [&](QSettings& settings) {
        for (auto value = after.cbegin(); value != after.cend(); ++value)
            if (!before.contains(value.key()) || before.value(value.key()) != value.value())
                settings.setValue(value.key(), value.value());
        for (auto value = before.cbegin(); value != before.cend(); ++value)
            if (!after.contains(value.key())) settings.remove(value.key());
    }, scratch_->parent);
}

}  // namespace mx
