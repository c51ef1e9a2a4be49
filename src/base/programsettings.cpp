// The program-wide settings: the calculator programs and the About addresses.
#include "base/programsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "base/calculatorprograms.h"
#include "base/filelock.h"
#include "base/pathwalk.h"
#include "base/programfiles.h"
#include "base/qtlock.h"
#include "base/systemtext.h"
#include "base/cp1252text.h"
#include "base/boundedread.h"
#include "base/atomicreplace.h"

namespace mx {

namespace {
// The user's settings folder, as Qt's settings store finds it.
QString settingsFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }
}  // namespace

QString programSettingsPath() {
    return settingsFolder() + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".conf");
}

QString fileDialogStatePath() { return settingsFolder() + QStringLiteral("/QtProject.conf"); }

namespace {

// A change waits this long for another run's change of the same file, and
// as long again for another Qt program's.
constexpr int kDefaultLockWaitMs = 5000;
int g_lockWaitMs = kDefaultLockWaitMs;

// The path walked for a read of a settings file: its links followed under
// the rule for shared folders. A folder missing on the way is a first run's
// (the store starts empty, and its first change makes the folders), so the
// walk then gives nothing and no refusal either.
std::optional<WalkedPath> walkedForReading(const QString& path, bool* firstRun, QString* refusal) {
    *firstRun = false;
    WalkRefusal refused;
    std::optional<WalkedPath> walked = walkPath(path, LastLink::Followed, &refused);
    if (!walked) {
        if (refused.failure == WalkFailure::System && refused.code == ENOENT)
            *firstRun = true;
        else if (refusal)
            *refusal = refused.reason;
    }
    return walked;
}

// The text of the settings file at the end of a walk, as the program's own
// reader takes it, each line given back its line feed (Qt reads a line end
// of any kind alike). Nothing at the walk's end is a first run's file (a
// missing file, or a link of the user's to a name not made yet), which Qt's
// settings take for an empty one. nullopt, with the reason, for a file refused.
// *read, when asked, is what the system says of the file read, when one was.
std::optional<QByteArray> walkedSettingsText(const WalkedPath& file, QString* refusal,
                                             std::optional<struct stat>* read = nullptr) {
    if (!file.exists()) return QByteArray();
    if (const QString why = processFileRefusal(file); !why.isEmpty()) {
        if (refusal) *refusal = why;
        return std::nullopt;
    }
    // The text files' own bounded read: a pipe or a device is refused before
    // anything waits on it, a file too large by its size before a byte is read.
    QString error;
    struct stat info {};
    const auto lines = readWalkedTextLines(file, &error, nullptr, &info);
    if (!lines) {
        if (refusal) *refusal = error;
        return std::nullopt;
    }
    // Qt reads the file as UTF-8 and would write a UTF-16 one back as neither.
    if (const auto why = otherEncoding(*lines, QStringLiteral("UTF-8"), true)) {
        if (refusal) *refusal = *why;
        return std::nullopt;
    }
    // Read as Windows-1252, one byte to a character: the bytes come back whole.
    QByteArray text;
    for (const QString& line : *lines) {
        text += toCp1252(line);
        text += '\n';
    }
    if (read) *read = info;
    return text;
}

std::optional<QByteArray> settingsText(const QString& path, QString* refusal) {
    bool firstRun = false;
    const std::optional<WalkedPath> walked = walkedForReading(path, &firstRun, refusal);
    if (!walked) return firstRun ? std::optional(QByteArray()) : std::nullopt;
    return walkedSettingsText(*walked, refusal);
}

// Where Qt's lock lies: "<name>.lock" beside the name as the path gives it,
// as Qt's settings name it after the path with no link followed; where that
// name is the user's link, in the folder that holds the link, not beside
// the file it leads to. Every Qt program that writes the file waits while
// another holds it.
std::unique_ptr<QtLock> takeQtLock(const WalkedPath& file, int waitMs, QtLockRefusal* refused) {
    if (file.linkFolder.valid())
        return takeQtLock(file.linkFolder.get(), file.linkFolderPath, file.linkName + ".lock", waitMs, refused);
    return takeQtLock(file.folder.get(), file.folderPath, file.name + ".lock", waitMs, refused);
}

// A locked change's end as a settings change's outcome: the kind by the
// step it stopped at (Qt's lock's by its refusal), the reason the edit's own
// where the edit stopped, and otherwise as the change gave it (Qt's lock's
// as qtLockMessage words it).
SettingsChange settingsChange(const ChangeResult& result, const QtLockRefusal& qtRefusal, const QString& editReason) {
    SettingsChange outcome;
    outcome.stored = result.stored() || result.step == ChangeStep::Done;
    switch (result.step) {
    case ChangeStep::Done: outcome.kind = SettingsChange::Kind::Stored; return outcome;
    case ChangeStep::Lock: outcome.kind = SettingsChange::Kind::OwnLock; break;
    case ChangeStep::FurtherLock:
        outcome.kind = qtRefusal.kind == QtLockRefusal::Kind::Held ? SettingsChange::Kind::QtLockHeld
                                                                   : SettingsChange::Kind::QtLockNotMade;
        outcome.code = qtRefusal.code;
        break;
    case ChangeStep::Walk:
    case ChangeStep::Look:
    case ChangeStep::Replaced: outcome.kind = SettingsChange::Kind::Refused; break;
    case ChangeStep::Edit:
        outcome.kind = SettingsChange::Kind::Refused;
        outcome.reason = editReason;
        return outcome;
    case ChangeStep::Write: outcome.kind = SettingsChange::Kind::NotWritten; break;
    }
    outcome.reason = result.reason;
    return outcome;
}

}  // namespace

QString settingsFileRefusal(const QString& path) {
    QString refusal;
    return settingsText(path, &refusal) ? QString() : refusal;
}

IniSettingsFile::IniSettingsFile(QString path, QString workFolder)
    : path_(std::move(path)), workFolder_(std::move(workFolder)) {}

IniSettingsFile::~IniSettingsFile() = default;

std::unique_ptr<QSettings> IniSettingsFile::settingsOver(const QByteArray& text, QString* error) {
    if (!scratch_ && workFolder_.isEmpty()) {
        scratch_ = std::make_unique<QTemporaryDir>();
        // A temporary folder that is set but unusable (missing, a file) is no
        // concern of the settings: the system's own takes its place.
        if (!scratch_->isValid())
            scratch_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/Mensurex-settings-XXXXXX"));
    }
    if (scratch_ && !scratch_->isValid()) {
        if (error) *error = scratch_->errorString();
        return nullptr;
    }
    // A new name for every text: Qt's settings know a file they read before
    // by its name, size and time alone.
    const QDir folder(scratch_ ? scratch_->path() : workFolder_);
    QFile file(folder.filePath(QStringLiteral("settings-%1.conf").arg(++scratchFiles_)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(text) != text.size() || !file.flush()) {
        if (error) *error = file.errorString();
        return nullptr;
    }
    file.close();
    return std::make_unique<QSettings>(file.fileName(), QSettings::IniFormat);
}

void IniSettingsFile::noteFile(const WalkedPath& file) {
    fileRead_.reset();
    folderOpenToOthers_ = QFile::decodeName(mx::folderOpenToOthers(file));
    struct stat info {};
    if (::fstatat(file.folder.get(), file.name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode))
        fileRead_ = fileAccess(file.folder.get(), file.name, info);
}

bool IniSettingsFile::read(QString* refusal) {
    values_.reset();
    fileRead_.reset();
    folderOpenToOthers_.clear();
    bool firstRun = false;
    const std::optional<WalkedPath> walked = walkedForReading(path_, &firstRun, refusal);
    if (!walked && !firstRun) return false;
    // Who owns the file and who may write it, of the file read itself: the
    // name may have been given to another file since the walk looked at it.
    std::optional<struct stat> readInfo;
    const std::optional<QByteArray> text = walked ? walkedSettingsText(*walked, refusal, &readInfo) : QByteArray();
    if (!text) return false;
    if (readInfo) {
        fileRead_ = fileAccess(walked->folder.get(), walked->name, *readInfo);
        folderOpenToOthers_ = QFile::decodeName(mx::folderOpenToOthers(*walked));
    }
    values_ = settingsOver(*text, refusal);
    return values_ != nullptr;
}

SettingsChange IniSettingsFile::change(const std::function<void(QSettings&)>& edit) {
    // One walk for the whole change: the folders missing on its way made
    // (Qt's settings made them on their first save), the lock beside the
    // file the settings' links lead to, so that every run that reaches it
    // meets it, then Qt's own, always in that order, so that no two runs
    // each hold one; the read and the write all in the folder it reached.
    const ProgramFile file(ProgramFileKind::QtSettings, path_);
    ChangeSteps steps;
    steps.missingFolders = MissingFolders::Made;
    steps.lockWaitMs = g_lockWaitMs;
    QtLockRefusal qtRefusal;
    steps.furtherLock = [&qtRefusal](const WalkedPath& walked, QString* why) -> FurtherLock {
        std::unique_ptr<QtLock> lock = takeQtLock(walked, g_lockWaitMs, &qtRefusal);
        if (!lock) *why = qtLockMessage(qtRefusal);
        return lock;
    };
    QString reason;
    std::unique_ptr<QSettings> settings;
    QByteArray bytes;
    steps.edit = [&](const WalkedPath& walked) {
        std::optional<struct stat> readInfo;
        const std::optional<QByteArray> text = walkedSettingsText(walked, &reason, &readInfo);
        if (!text) return false;
        settings = settingsOver(*text, &reason);
        if (!settings) return false;
        if (changeGuard_)
            changeGuard_(readInfo ? std::optional(fileAccess(walked.folder.get(), walked.name, *readInfo))
                                  : std::nullopt,
                         *settings);
        edit(*settings);
        settings->sync();
        QFile written(settings->fileName());
        // (A file read with Qt's UTF-8 mark is written whole, though Qt then
        // calls its status a format error.)
        if (settings->status() == QSettings::AccessError || !written.open(QIODevice::ReadOnly)) {
            reason = written.errorString();
            return false;
        }
        bytes = written.readAll();
        InjectedBeforeSettingsWrite::reached();
        return true;
    };
    steps.write = [&](const WalkedPath& walked) { return writeWalkedFileBytes(walked, bytes, Durability::Synced); };
    steps.written = [&](const WalkedPath& walked, bool) {
        values_ = std::move(settings);
        noteFile(walked);
    };
    return settingsChange(file.lockedChange(steps), qtRefusal, reason);
}

void IniSettingsFile::setLockWaitMs(int milliseconds) {
    g_lockWaitMs = milliseconds > 0 ? milliseconds : kDefaultLockWaitMs;
}

int IniSettingsFile::lockWaitMs() { return g_lockWaitMs; }

std::unique_ptr<IniSettingsFile> openProgramSettings(QString* refusal) {
    auto settings = std::make_unique<IniSettingsFile>(programSettingsPath());
    // The one settings file that names programs to start: a change writes
    // none back from a file whose programs are refused.
    settings->setChangeGuard(withholdRefusedPrograms);
    if (!settings->read(refusal)) return nullptr;
    if (refusal) refusal->clear();
    return settings;
}

AboutLinks defaultAboutLinks() {
    return {QStringLiteral("https://mensurex.example.org/"),
            QStringLiteral("https://mensurex.example.org/download"),
            QStringLiteral("contact@mensurex.example.org"),
            QStringLiteral("support@mensurex.example.org")};
}

AboutLinks aboutLinks(const QSettings& settings) {
    const AboutLinks defaults = defaultAboutLinks();
    const auto read = [&settings](const QString& key, const QString& fallback) {
        const QString value = settings.value(key).toString().trimmed();
        return value.isEmpty() ? fallback : value;
    };
    return {read(kWebPageAddressKey, defaults.webPage),
            read(kDownloadPageAddressKey, defaults.downloadPage),
            read(kContactMailAddressKey, defaults.contactMail),
            read(kSupportMailAddressKey, defaults.supportMail)};
}

AboutLinks aboutLinks() {
    const auto settings = openProgramSettings();
    return settings ? aboutLinks(settings->values()) : defaultAboutLinks();
}

QString webLinkTarget(const QString& address) { return address; }

QString mailLinkTarget(const QString& address) { return QStringLiteral("mailto:") + address; }

bool isOpenableUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("mailto"));
}

}  // namespace mx
