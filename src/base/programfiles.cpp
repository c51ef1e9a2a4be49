// The program's own files: each by its kind, the rules for links, its lock,
// its writer, and whether a path names it.
#include "base/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <mutex>
#include <vector>

#include "base/systemerror.h"

namespace mx {

namespace {

struct NamedFile {
    const char* name;
    ProgramFileKind kind;
};

// bbbb.tmp and convert.dat were the names of the report's copy and the unit
// switch's result; this program writes neither (its rewrites go through a
// temporary file with a random suffix beside geometry.dat), but the geometry
// window has always refused them.
constexpr NamedFile kProgramFiles[] = {
    {"geometry.dat", ProgramFileKind::Work}, {"aaaa.tmp", ProgramFileKind::Work},
    {"bbbb.tmp", ProgramFileKind::Work},     {"convert.dat", ProgramFileKind::Work},
    {"Mill.dat", ProgramFileKind::Operations}, {"trigr.ini", ProgramFileKind::Settings},
    {"trigo.ini", ProgramFileKind::Settings},  {"boltcirc.ini", ProgramFileKind::Settings},
};

// The work files share one lock in their folder.
constexpr char kWorkFilesLock[] = ".geometry.lock";

// The system's rule for links in shared folders: in a folder that anyone may
// write and that has the sticky bit, a link is followed only when it is the
// follower's own or the folder owner's. Anyone may plant a link there, and
// one that led a run to another user's file would have it read, write or
// replace that file in its stead.
bool followsLink(const QByteArray& link, const struct stat& linkInfo) {
    if (linkInfo.st_uid == ::geteuid()) return true;
    struct stat folder {};
    if (::stat(folderOf(link).constData(), &folder) != 0) return false;
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & kShared) != kShared || linkInfo.st_uid == folder.st_uid;
}

bool isLeftoverName(const QString& entry, const QString& name) {
    const QString suffix = QString::fromLatin1(kLeftoverSuffix);
    const QString fixed = name + suffix.left(suffix.size() - 6);  // all but the Xs
    if (entry.size() != fixed.size() + 6 || !entry.startsWith(fixed)) return false;
    for (qsizetype i = fixed.size(); i < entry.size(); ++i) {
        const char16_t c = entry[i].unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
    }
    return true;
}

}  // namespace

std::optional<QString> followedPath(const QString& path, QString* refusal) {
    QByteArray current = QFile::encodeName(path);
    // A chain of links, each relative to the folder of the one before, each
    // under the rule; bounded as the system bounds it.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(current.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        if (!followsLink(current, info)) {
            if (refusal)
                *refusal = QStringLiteral("The link \"%1\" belongs to %2. In a folder that anyone may write, Mensurex "
                                          "follows only its user's own links and those of the folder's owner, so it "
                                          "neither reads nor writes through this one.")
                               .arg(QDir::toNativeSeparators(QFile::decodeName(current)), userName(info.st_uid));
            return std::nullopt;
        }
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.constData(), target, sizeof target);
        if (n <= 0 || n >= ssize_t(sizeof target)) break;
        QByteArray next(target, n);
        if (!next.startsWith('/') && current.contains('/')) next = folderOf(current) + '/' + next;
        current = next;
    }
    const QString resolved = QFile::decodeName(current);
    const QFileInfo info(resolved);
    // A folder removed from under the run has no path of its own: the path
    // stays as it is and fails where the file would.
    if (!info.isAbsolute() && QDir::currentPath().isEmpty()) return resolved;
    const QString folder = QDir(info.absolutePath()).canonicalPath();
    if (folder.isEmpty()) return info.absoluteFilePath();
    return QDir(folder).filePath(info.fileName());
}

FileIdentity fileIdentity(const QString& path) {
    FileIdentity identity;
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) == 0) {
        identity = {info.st_dev, info.st_ino, {}, true};
    } else if (errno == ENOENT && ::stat(folderOf(native).constData(), &info) == 0) {
        identity = {info.st_dev, info.st_ino, QFileInfo(path).fileName(), true};
    } else if (errno == ENOENT) {
        // No folder either: known by the path alone.
        identity = {0, 0, QDir::cleanPath(QFileInfo(path).absoluteFilePath()), true};
    }
    return identity;
}

ProgramFile::ProgramFile(ProgramFileKind kind, QString path) : kind_(kind), path_(std::move(path)) {}

ProgramFile ProgramFile::named(const QString& name, const QString& folder) {
    const QString path = folder.isEmpty() ? name : QDir(folder).filePath(name);
    for (const NamedFile& file : kProgramFiles)
        if (name == QLatin1String(file.name)) return {file.kind, path};
    return {ProgramFileKind::None, path};
}

std::optional<QString> ProgramFile::target(QString* refusal) const {
    if (!followsLinks()) return path_;
    return followedPath(path_, refusal);
}

QString ProgramFile::lockPath() const {
    if (kind_ == ProgramFileKind::Settings || kind_ == ProgramFileKind::None) return {};
    // Beside the file a save lands on: every run that reaches the file, by
    // whatever path, meets the same lock. A link refused by the rule is
    // locked beside itself, though nothing is written through it.
    const QString where = target().value_or(path_);
    const qsizetype slash = where.lastIndexOf(QLatin1Char('/'));
    const QString name = kind_ == ProgramFileKind::Work
                             ? QString::fromLatin1(kWorkFilesLock)
                             : QStringLiteral(".") + where.mid(slash + 1) + QStringLiteral(".lock");
    return slash < 0 ? name : where.left(slash + 1) + name;
}

std::optional<QStringList> ProgramFile::readLines(QString* error, ReadFailure* failure) const {
    return followsLinks() ? readTextLines(path_, error, failure) : readWorkTextLines(path_, error, failure);
}

bool ProgramFile::writeLines(const QStringList& lines, QString* error) const {
    return followsLinks() ? writeTextLines(path_, lines, error) : writeWorkTextLines(path_, lines, error);
}

bool ProgramFile::removeName(QString* error) const {
    const QByteArray native = QFile::encodeName(path_);
    if (::unlink(native.constData()) == 0 || errno == ENOENT) return true;
    if (error) *error = systemError(errno);
    return false;
}

QString ProgramFile::changeRefusal() const {
    if (kind_ != ProgramFileKind::Operations) return {};
    const std::optional<QString> where = target();
    struct stat info {};
    if (!where || ::lstat(QFile::encodeName(*where).constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_nlink < 2)
        return {};
    return QStringLiteral("\"%1\" has %2 names (hard links). A save puts a new file in place of one name, so the "
                          "other names would keep the old operations: nothing was changed. To share one file "
                          "between folders, make the other names symbolic links to it.")
        .arg(QDir::toNativeSeparators(path_))
        .arg(info.st_nlink);
}

void ProgramFile::removeLeftovers() const {
    const std::optional<QString> where = target();
    if (!where) return;
    // Looked for once a run: a run killed in a save leaves them before this
    // run starts, and this run's own saves leave none behind.
    static std::mutex guard;
    static QSet<QString> done;
    {
        const std::lock_guard<std::mutex> held(guard);
        if (done.contains(*where)) return;
        done.insert(*where);
    }
    const QByteArray native = QFile::encodeName(*where);
    const QByteArray folder = folderOf(native);
    const QString name = QFileInfo(*where).fileName();
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        const QString entryName = QFile::decodeName(entry->d_name);
        if (!isLeftoverName(entryName, name)) continue;
        const QByteArray leftover = folder + '/' + QByteArray(entry->d_name);
        struct stat info {};
        if (::lstat(leftover.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == me)
            ::unlink(leftover.constData());
    }
    ::closedir(dir);
}

FileIdentity ProgramFile::identity() const { return fileIdentity(target().value_or(path_)); }

ProgramFileKind programFileKind(const QString& path, const QString& directory) {
    if (path.isEmpty()) return ProgramFileKind::None;
    const QString folder = directory.isEmpty() ? QDir::currentPath() : directory;
    // What a save through the path would land on, links followed as a save
    // follows them, a link to nothing yet too.
    const QString absolute = QFileInfo(path).isAbsolute() ? path : QDir::current().filePath(path);
    const FileIdentity chosen = fileIdentity(followedPath(absolute).value_or(absolute));
    if (!chosen.known) return ProgramFileKind::None;
    for (const NamedFile& named : kProgramFiles) {
        const ProgramFile file = ProgramFile::named(QString::fromLatin1(named.name), folder);
        if (file.identity() == chosen) return file.kind();
        if (const QString lock = file.lockPath(); !lock.isEmpty() && fileIdentity(lock) == chosen)
            return ProgramFileKind::Work;
    }
    return ProgramFileKind::None;
}

QString programFileRefusal(const QString& path, const QString& directory) {
    QString what;
    switch (programFileKind(path, directory)) {
    case ProgramFileKind::None: return {};
    case ProgramFileKind::Work: what = QStringLiteral("a work file"); break;
    case ProgramFileKind::Operations: what = QStringLiteral("the operations file"); break;
    case ProgramFileKind::Settings: what = QStringLiteral("a settings file"); break;
    }
    return QStringLiteral("The file \"%1\" is %2 of Mensurex; choose another name.").arg(path, what);
}

}  // namespace mx
