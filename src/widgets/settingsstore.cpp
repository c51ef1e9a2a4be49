// Checking the settings files Qt reads before it reads them.
#include "widgets/settingsstore.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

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

// The folder Qt's settings store takes the user's settings from at the
// moment, which may be one a caller chose with QSettings::setPath. Qt tells
// it only as part of a file's name, so a store is made for a name that holds
// no settings of anyone's, and nothing is read through it.
QString userSettingsFolder() {
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Mensurex-folder-probe"));
    return QFileInfo(probe.fileName()).absolutePath();
}

}  // namespace

std::unique_ptr<QSettings> programSettingsStore(QWidget* parent) {
    QString refusal;
    auto settings = openProgramSettings(&refusal);
    if (!settings)
        reportRefusal(parent, programSettingsPath(), refusal,
                      QStringLiteral("Mensurex goes on with its default settings and leaves the file as it is."));
    return settings;
}

struct FileDialogStateGuard::Scratch {
    QTemporaryDir folder;
    // The folder in force before the guard diverted the dialogs, given back when it goes.
    QString earlierFolder;
};

FileDialogStateGuard::FileDialogStateGuard(QWidget* parent) {
    const QString path = fileDialogStatePath();
    const QString refusal = settingsFileRefusal(path);
    if (refusal.isEmpty()) return;
    reportRefusal(parent, path, refusal,
                  QStringLiteral("The file dialog starts in its default folder and leaves the file as it is."));
    // Qt's file dialogs read their state when they are made and write it
    // when they go, through the user's settings of the native format; for
    // this dialog that place is a scratch folder.
    scratch_ = std::make_unique<Scratch>();
    scratch_->earlierFolder = userSettingsFolder();
    // Without a scratch folder, a place no file can be made in: /dev/null is
    // not a folder, so the state is neither found nor written.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       scratch_->folder.isValid() ? scratch_->folder.path() : QStringLiteral("/dev/null"));
}

FileDialogStateGuard::~FileDialogStateGuard() {
    if (!scratch_) return;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch_->earlierFolder);
}

}  // namespace mx
