// The program-wide settings: the calculator programs and the About addresses.
#include "base/programsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "base/calculatorprograms.h"
#include "base/filelock.h"
#include "base/pathwalk.h"
#include "base/programfiles.h"
#include "base/systemtext.h"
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

// A change waits this long for another run's change of the same file, and
// as long again for another Qt program's.
constexpr int kLockWaitMs = 5000;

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
struct QtLockPlace {
    int folder;             // the walk's descriptor of that folder
    QByteArray folderPath;  // its path as the walk reached it, for messages
    QByteArray name;
};

QtLockPlace qtLockPlace(const WalkedPath& file) {
    if (file.linkFolder.valid()) return {file.linkFolder.get(), file.linkFolderPath, file.linkName + ".lock"};
    return {file.folder.get(), file.folderPath, file.name + ".lock"};
}

// Qt's lock for QLockFile, which takes a path: the folder reached through
// the run's own descriptor of it, which the system resolves to exactly that
// folder whatever was put on the path since; where the system shows no
// descriptors (no /proc), the folder's path as walked. The path names that
// descriptor by its number: the descriptor must stay open for as long as
// the lock is held, or its letting go would remove nothing.
QString qtLockPath(const QtLockPlace& place) {
    const QByteArray byDescriptor = "/proc/self/fd/" + QByteArray::number(place.folder);
    const QByteArray folder = ::access(byDescriptor.constData(), F_OK) == 0 ? byDescriptor : place.folderPath;
    return QFile::decodeName(pathInFolder(folder, place.name));
}

// Qt's lock as the walk's folder names it, for messages.
QString qtLockShown(const QtLockPlace& place) {
    return QFile::decodeName(pathInFolder(place.folderPath, place.name));
}

// How every refusal for Qt's lock begins.
const QString kQtLockHeld = QStringLiteral("Another program is changing it: Qt's lock \"");
const QString kQtLockNotMade = QStringLiteral("Qt's lock \"");

// Why what stands at Qt's lock name may not be left to QLockFile, which
// reads a lock file it finds there to learn who holds it, following a link:
// a pipe or a device (or a link, which may lead to one) would hold the
// change for good. Empty for a regular file, or nothing.
QString qtLockKindRefusal(const QtLockPlace& place) {
    struct stat there {};
    if (::fstatat(place.folder, place.name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(there.st_mode))
        return {};
    return kQtLockNotMade + QStringLiteral("%1\" could not be made: it is not a regular file.").arg(qtLockShown(place));
}

// Why Qt's lock on a settings file could not be had, waited for waitMs at
// most, naming it by the walk's folder, as lockRefusal names the program's own.
QString qtLockRefusal(const QtLockPlace& place, const QLockFile& lock, int waitMs) {
    const QString path = qtLockShown(place);
    if (lock.error() == QLockFile::LockFailedError)
        return kQtLockHeld + QStringLiteral("%1\" was not freed within %2 seconds. Try again in a moment.")
                                 .arg(path)
                                 .arg(waitMs / 1000.0);
    return kQtLockNotMade + QStringLiteral("%1\" could not be made: %2")
        .arg(path, lock.error() == QLockFile::PermissionError ? systemError(EACCES) : systemError(EIO));
}

// Whether the program named in Qt's lock file (fd) is gone, by Qt's own
// test: the file was made on this host (its machine, else its host name),
// and either in an earlier boot or by a process no longer running.
// ("<pid>\n<program>\n<host>\n<machine>\n<boot>\n", as QLockFile writes it.)
bool qtLockHolderGone(int fd) {
    char text[1024];
    const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
    if (length <= 0) return false;
    const QList<QByteArray> lines = QByteArray(text, length).split('\n');
    bool number = false;
    const qlonglong pid = lines.value(0).toLongLong(&number);
    if (!number || pid <= 0 || pid != qlonglong(pid_t(pid))) return false;
    const QByteArray host = lines.value(2), machine = lines.value(3), boot = lines.value(4);
    if (machine.isEmpty() ? host != QSysInfo::machineHostName().toUtf8() : machine != QSysInfo::machineUniqueId())
        return false;
    if (!boot.isEmpty() && boot != QSysInfo::bootUniqueId()) return true;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Takes Qt's lock file away from a holder that is gone where Qt's own
// programs cannot: Qt removes a dead holder's lock only through a file it
// may open for writing, so a lock left by a program another user ran (root
// with this user's HOME) would refuse every change for good. Removed under
// the system's lock on it and Qt's lock on its removal ("<lock>.rmlock"), as
// Qt removes a stale one, so that a Qt program removing it at the same
// moment stays in step; in a folder this user may write, and only while it
// is still the file judged.
void removeDeadQtLock(const QtLockPlace& place, const QString& lockPath) {
    const char* name = place.name.constData();
    struct stat there {}, judged {};
    if (::fstatat(place.folder, name, &there, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(there.st_mode)) return;
    const OwnedFd lock(::openat(place.folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!lock.valid() || !qtLockHolderGone(lock.get())) return;
    QLockFile removal(lockPath + QStringLiteral(".rmlock"));
    if (!removal.tryLock(0) || ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) return;
    if (::fstat(lock.get(), &judged) == 0 && ::fstatat(place.folder, name, &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        judged.st_dev == there.st_dev && judged.st_ino == there.st_ino)
        ::unlinkat(place.folder, name, 0);
}

// Qt's lock on the file at the walk's end, as every Qt program that writes
// it takes it, waited for kLockWaitMs at most; nullptr, with the reason in
// *error, when it cannot be had. A dead holder's lock is taken over.
std::unique_ptr<QLockFile> takeQtLock(const WalkedPath& file, QString* error) {
    const QtLockPlace place = qtLockPlace(file);
    if (const QString why = qtLockKindRefusal(place); !why.isEmpty()) {
        if (error) *error = why;
        return nullptr;
    }
    const QString path = qtLockPath(place);
    auto qtLock = std::make_unique<QLockFile>(path);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMs);
    auto pause = std::chrono::milliseconds(1);
    // QLockFile takes over a dead holder's lock it may open for writing; any
    // other is removed here before the next try.
    while (!qtLock->tryLock(0)) {
        const auto now = std::chrono::steady_clock::now();
        if (qtLock->error() != QLockFile::LockFailedError || now >= deadline) {
            if (error) *error = qtLockRefusal(place, *qtLock, kLockWaitMs);
            return nullptr;
        }
        removeDeadQtLock(place, path);
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    return qtLock;
}

}  // namespace

bool refusedForQtsLock(const QString& refusal) {
    return refusal.startsWith(kQtLockHeld) || refusal.startsWith(kQtLockNotMade);
}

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
    struct stat info {};
    if (::fstatat(file.folder.get(), file.name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode))
        fileRead_ = fileAccess(file, info);
}

bool IniSettingsFile::read(QString* refusal) {
    values_.reset();
    fileRead_.reset();
    bool firstRun = false;
    const std::optional<WalkedPath> walked = walkedForReading(path_, &firstRun, refusal);
    if (!walked && !firstRun) return false;
    // Who owns the file and who may write it, of the file read itself: the
    // name may have been given to another file since the walk looked at it.
    std::optional<struct stat> readInfo;
    const std::optional<QByteArray> text = walked ? walkedSettingsText(*walked, refusal, &readInfo) : QByteArray();
    if (!text) return false;
    if (readInfo) fileRead_ = fileAccess(*walked, *readInfo);
    values_ = settingsOver(*text, refusal);
    return values_ != nullptr;
}

bool IniSettingsFile::change(const std::function<void(QSettings&)>& edit, QString* error) {
    // One walk for the whole change: the folders missing on its way made
    // (Qt's settings made them on their first save), the lock beside the
    // file the settings' links lead to, so that every run that reaches it
    // meets it, then Qt's own, always in that order, so that no two runs
    // each hold one; the read and the write all in the folder it reached.
    const ProgramFile file(ProgramFileKind::QtSettings, path_);
    ChangeSteps steps;
    steps.missingFolders = MissingFolders::Made;
    steps.lockWaitMs = kLockWaitMs;
    steps.furtherLock = [](const WalkedPath& walked, QString* why) -> FurtherLock { return takeQtLock(walked, why); };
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
            changeGuard_(readInfo ? std::optional(fileAccess(walked, *readInfo)) : std::nullopt, *settings);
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
    steps.write = [&](const WalkedPath& walked, QString* why, bool* stored) {
        return writeWalkedFileBytes(walked, bytes, Durability::Synced, why, stored);
    };
    steps.written = [&](const WalkedPath& walked, bool) {
        values_ = std::move(settings);
        noteFile(walked);
    };
    const ChangeResult result = file.lockedChange(steps);
    if (error && result.step != ChangeStep::Done)
        *error = result.step == ChangeStep::Edit ? reason : result.reason;
    return result.step == ChangeStep::Done;
}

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
