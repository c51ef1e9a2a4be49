// The program-wide settings: the calculator programs and the About addresses.
#include "base/programsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>
#include <utility>

#include "base/filelock.h"
#include "base/programfiles.h"
#include "base/textfile.h"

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

// A change waits this long for another run's change of the same file.
constexpr int kLockWaitMs = 5000;

std::function<void()>& beforeSettingsWrite() {
    static std::function<void()> action;
    return action;
}

// The text of a settings file as the program's own reader takes it, each
// line given back its line feed (Qt reads a line end of any kind alike); an
// empty text for a missing file, which Qt's settings take for an empty one.
// nullopt, with the reason, for a file refused.
std::optional<QByteArray> settingsText(const QString& path, QString* refusal) {
    const QFileInfo info(path);
    // A missing file is the first run's: the store starts empty and makes it.
    if (!info.exists() && !info.isSymLink()) return QByteArray();
    // The text files' own bounded read: a pipe or a device is refused before
    // anything waits on it, a file too large by its size before a byte is
    // read, a link only where the rule for shared folders follows it.
    QString error;
    const auto lines = readTextLines(path, &error);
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
    return text;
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

bool IniSettingsFile::read(QString* refusal) {
    values_.reset();
    const std::optional<QByteArray> text = settingsText(path_, refusal);
    if (!text) return false;
    values_ = settingsOver(*text, refusal);
    return values_ != nullptr;
}

bool IniSettingsFile::change(const std::function<void(QSettings&)>& edit, QString* error) {
    // The lock lies beside the file the settings' links lead to, as the
    // operations file's does, so that every run that reaches it meets it.
    // Qt's settings made the settings folder on their first save; the walk
    // to the file needs it to be there.
    if (const QFileInfo given(path_); !given.dir().exists()) QDir().mkpath(given.absolutePath());
    const ProgramFile file(ProgramFileKind::Settings, path_);
    const std::optional<QString> target = file.target(error);
    if (!target) return false;
    const QFileInfo where(*target);
    const QString lockPath = where.dir().filePath(QStringLiteral(".") + where.fileName() + QStringLiteral(".lock"));
    FileLock lock(lockPath);
    if (const LockOutcome held = lock.lock(kLockWaitMs); !held) {
        if (error) *error = lockRefusal(lock, held, kLockWaitMs);
        return false;
    }
    const std::optional<QByteArray> text = settingsText(path_, error);
    if (!text) return false;
    std::unique_ptr<QSettings> settings = settingsOver(*text, error);
    if (!settings) return false;
    edit(*settings);
    settings->sync();
    QFile written(settings->fileName());
    // (A file read with Qt's UTF-8 mark is written whole, though Qt then
    // calls its status a format error.)
    if (settings->status() == QSettings::AccessError || !written.open(QIODevice::ReadOnly)) {
        if (error) *error = written.errorString();
        return false;
    }
    const QByteArray bytes = written.readAll();
    written.close();
    if (beforeSettingsWrite()) beforeSettingsWrite()();
    // Written where the path leads now, under the rule for shared folders:
    // whatever was put in the file's place since it was read is refused or
    // replaced as a name, never written through.
    bool stored = false;
    const bool saved = writeFileBytes(path_, bytes, error, &stored);
    if (saved || stored) values_ = std::move(settings);
    return saved;
}

InjectedBeforeSettingsWrite::InjectedBeforeSettingsWrite(std::function<void()> action)
    : previous_(std::exchange(beforeSettingsWrite(), std::move(action))) {}

InjectedBeforeSettingsWrite::~InjectedBeforeSettingsWrite() { beforeSettingsWrite() = std::move(previous_); }

std::unique_ptr<IniSettingsFile> openProgramSettings(QString* refusal) {
    auto settings = std::make_unique<IniSettingsFile>(programSettingsPath());
    if (!settings->read(refusal)) return nullptr;
    if (refusal) refusal->clear();
    return settings;
}

QStringList defaultCalculatorPrograms() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
}

QStringList calculatorPrograms(const QSettings& settings) {
    QStringList programs;
    for (const QString& p : settings.value(kCalculatorsKey, defaultCalculatorPrograms()).toStringList())
        if (!p.trimmed().isEmpty()) programs << p.trimmed();
    return programs;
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
