// A path walked name by name from a folder descriptor, as the system walks it.
#include "base/pathwalk.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <vector>

#include "base/accesslist.h"
#include "base/localusers.h"
#include "base/systemtext.h"

namespace mx {

namespace {

// The text of the folder above one reached by the walk. Its text holds no
// link, so cutting its last name is what ".." does there; at the root, ".."
// is the root. A walk that began in a current folder with no path of its own
// can only say ".." after it.
QByteArray parentOf(const QByteArray& folder) {
    if (folder == "/") return folder;
    if (folder == "." ) return QByteArrayLiteral("..");
    if (folder == ".." || folder.endsWith("/..")) return folder + "/..";
    return folderOf(folder);
}

// A folder mark: what namesOf leaves after the last name of a text that
// ends in "/" or "/.", saying that the name before it must be a folder.
// Empty for a text that ends in slashes alone (a missing name there is a
// folder to be made, which no file is: "Is a directory", as the system's
// create says), "." for one with a "." among them (a missing name has no "."
// in it: "No such file or directory").
bool isFolderMark(const QByteArray& name) { return name.isEmpty() || name == "."; }

// The names of a path or of a link's text, in order; "." and empty names
// (doubled slashes) name the folder they stand in and are left out, but
// after the last name one of them stays, as a folder mark (above): "file/"
// is no name for a file.
std::vector<QByteArray> namesOf(const QByteArray& text) {
    std::vector<QByteArray> names;
    bool afterLast = false, dotAfterLast = false;
    for (const QByteArray& name : text.split('/')) {
        if (!isFolderMark(name)) {
            names.push_back(name);
            afterLast = dotAfterLast = false;
            continue;
        }
        // Before the first name they stand for the folder the walk begins in.
        if (!names.empty()) afterLast = true;
        dotAfterLast = dotAfterLast || name == ".";
    }
    if (afterLast) names.push_back(dotAfterLast ? QByteArrayLiteral(".") : QByteArray(""));
    return names;
}

// Whether nothing but folder marks is still to be walked.
bool onlyFolderMarks(const std::deque<QByteArray>& pending) {
    for (const QByteArray& name : pending)
        if (!isFolderMark(name)) return false;
    return true;
}

QByteArray currentFolder() {
    char buffer[PATH_MAX];
    // A folder removed from under the run has no path: the walk's text
    // stays relative to it, and a lookup there fails as the system's does.
    if (::getcwd(buffer, sizeof buffer) == nullptr || buffer[0] != '/') return QByteArrayLiteral(".");
    return QByteArray(buffer);
}

// Whether a folder anyone may write has the sticky bit, as /tmp has.
bool stickyShared(const struct stat& folder) {
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & kShared) == kShared;
}

// The rule for a link in a folder others may write (see the header): the
// user's own link is followed anywhere, and the folder owner's; in a sticky
// folder anyone may write, no other, as the system itself refuses it there;
// elsewhere root's too, and any link in a folder only its owner may write.
// Who may write it is asked only of a link that the owners alone do not let
// through.
bool followsLink(const struct stat& link, int folderFd, const struct stat& folder) {
    if (link.st_uid == ::geteuid() || link.st_uid == folder.st_uid) return true;
    if (stickyShared(folder)) return false;
    if (link.st_uid == 0) return true;
    return !othersMayWrite(FileAccess{folder, folderAccessList(folderFd)}, localUsers());
}

// Why a link the rule does not follow is refused, naming it and its owner.
QString refusedLinkReason(const QString& link, uid_t owner, bool sticky) {
    if (sticky)
        return QStringLiteral("The link \"%1\" belongs to %2. In a folder that anyone may write, Mensurex follows "
                              "only its user's own links and those of the folder's owner, so it neither reads nor "
                              "writes through this one.")
            .arg(link, userName(owner));
    return QStringLiteral("The link \"%1\" belongs to %2. In a folder that other users may write, Mensurex "
                          "follows only its user's own links, root's and those of the folder's owner, so it neither "
                          "reads nor writes through this one.")
        .arg(link, userName(owner));
}

}  // namespace

QByteArray pathInFolder(const QByteArray& folder, const QByteArray& name) {
    return folder == "/" ? "/" + name : folder + '/' + name;
}

QByteArray WalkedPath::path() const { return pathInFolder(folderPath, name); }

QString WalkedPath::filePath() const { return QFile::decodeName(path()); }

std::optional<WalkedPath> walkPath(const QString& path, LastLink last, WalkRefusal* refusal,
                                   MissingFolders missing) {
    const auto refuse = [&](WalkFailure failure, int code, const QString& reason) -> std::optional<WalkedPath> {
        if (refusal) *refusal = {failure, code, reason};
        return std::nullopt;
    };
    const auto systemRefusal = [&](int code) { return refuse(WalkFailure::System, code, systemError(code)); };
    if (refusal) *refusal = {};
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) return systemRefusal(ENOENT);

    const bool absolute = native.startsWith('/');
    OwnedFd folder(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return systemRefusal(errno);
    QByteArray folderPath = absolute ? QByteArrayLiteral("/") : currentFolder();

    const std::vector<QByteArray> names = namesOf(native);
    std::deque<QByteArray> pending(names.begin(), names.end());
    // Every link met on the whole walk counts, as the system counts them;
    // one met twice on a walk that goes on too long is a loop.
    int links = 0;
    bool metTwice = false;
    std::vector<std::pair<dev_t, ino_t>> met;
    // The folder just made, while it is looked up.
    QByteArray made;
    // Whether a last name was met yet, and where the path's own stands when it is a link.
    bool anyLastName = false;
    OwnedFd linkFolder;
    QByteArray linkFolderPath, linkName;
    const auto ended = [&](const QByteArray& name, OwnedFd child, const struct stat& info) {
        return WalkedPath{std::move(folder), folderPath,   name,    std::move(child),
                          info,              std::move(linkFolder), linkFolderPath, linkName};
    };

    while (!pending.empty()) {
        const QByteArray name = pending.front();
        pending.pop_front();
        // A folder mark met in the middle (after a link's text that ended in
        // "/") names the folder reached: nothing to walk.
        if (isFolderMark(name)) continue;
        // The last name, perhaps with folder marks after it: then it is to be
        // a folder, and a link there is followed whatever the walk is for, as
        // the system follows it.
        const bool lastName = onlyFolderMarks(pending);
        const bool marked = lastName && !pending.empty();
        const bool lastNameMet = std::exchange(anyLastName, anyLastName || lastName);
        if (name == "..") {
            if (lastName) return systemRefusal(EISDIR);
            OwnedFd up(::openat(folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!up.valid()) return systemRefusal(errno);
            folder = std::move(up);
            folderPath = parentOf(folderPath);
            continue;
        }
        OwnedFd child(::openat(folder.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (!child.valid() || ::fstat(child.get(), &info) != 0) {
            const int code = errno;
            if (code == ENOENT && marked) return systemRefusal(pending.front() == "." ? ENOENT : EISDIR);
            if (code == ENOENT && lastName) return ended(name, {}, {});
            // A folder on the way made here, then looked up again as the
            // name it now is; one made by someone else meanwhile is taken
            // as it stands. Each name is made once: one that is gone again
            // at once is refused as missing.
            if (code == ENOENT && missing == MissingFolders::Made && made != name) {
                if (::mkdirat(folder.get(), name.constData(), 0777) != 0 && errno != EEXIST)
                    return systemRefusal(errno);
                made = name;
                pending.push_front(name);
                continue;
            }
            return systemRefusal(code);
        }
        made.clear();
        if (S_ISLNK(info.st_mode) && !(lastName && !marked && last == LastLink::Kept)) {
            struct stat folderInfo {};
            if (::fstat(folder.get(), &folderInfo) != 0) return systemRefusal(errno);
            if (!followsLink(info, folder.get(), folderInfo))
                return refuse(WalkFailure::RefusedLink, ELOOP,
                              refusedLinkReason(QFile::decodeName(pathInFolder(folderPath, name)), info.st_uid,
                                                stickyShared(folderInfo)));
            // The path's own last name: the first last name met.
            if (lastName && !marked && !lastNameMet) {
                linkFolder = OwnedFd(::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0));
                if (!linkFolder.valid()) return systemRefusal(errno);
                linkFolderPath = folderPath;
                linkName = name;
            }
            for (const auto& [device, inode] : met) metTwice = metTwice || (device == info.st_dev && inode == info.st_ino);
            met.emplace_back(info.st_dev, info.st_ino);
            if (++links > kMaxLinks) {
                if (metTwice)
                    return refuse(WalkFailure::LinkLoop, ELOOP,
                                  QStringLiteral("\"%1\" is a loop of links that leads to no file; Mensurex "
                                                 "neither reads nor writes through it.")
                                      .arg(path));
                return refuse(WalkFailure::TooManyLinks, ELOOP,
                              QStringLiteral("\"%1\" leads through more than %2 links, more than the system "
                                             "follows; Mensurex neither reads nor writes through it.")
                                  .arg(path)
                                  .arg(kMaxLinks));
            }
            char text[PATH_MAX];
            const ssize_t length = ::readlinkat(child.get(), "", text, sizeof text);
            if (length < 0) return systemRefusal(errno);
            if (length == 0) return systemRefusal(ENOENT);
            if (length >= ssize_t(sizeof text)) return systemRefusal(ENAMETOOLONG);
            const QByteArray target(text, length);
            if (target.startsWith('/')) {
                OwnedFd root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!root.valid()) return systemRefusal(errno);
                folder = std::move(root);
                folderPath = QByteArrayLiteral("/");
            }
            const std::vector<QByteArray> more = namesOf(target);
            // A link that names a folder (as "/" or "."), in the last name's place.
            if (more.empty() && lastName) return systemRefusal(EISDIR);
            pending.insert(pending.begin(), more.begin(), more.end());
            continue;
        }
        // A folder with a mark after it ends the walk as the folder itself does.
        if (marked && !S_ISDIR(info.st_mode)) return systemRefusal(ENOTDIR);
        if (lastName) return ended(name, std::move(child), info);
        if (!S_ISDIR(info.st_mode)) return systemRefusal(ENOTDIR);
        folder = std::move(child);
        folderPath = pathInFolder(folderPath, name);
    }
    return systemRefusal(EISDIR);  // no name at all: the path names a folder
}

std::optional<WalkedPath> nameInWalkedFolder(const WalkedPath& walked, const QByteArray& name, int* code) {
    const auto failed = [code]() -> std::optional<WalkedPath> {
        if (code) *code = errno;
        return std::nullopt;
    };
    WalkedPath there;
    there.folder = OwnedFd(::fcntl(walked.folder.get(), F_DUPFD_CLOEXEC, 0));
    if (!there.folder.valid()) return failed();
    there.folderPath = walked.folderPath;
    there.name = name;
    OwnedFd file(::openat(there.folder.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) {
        if (errno == ENOENT) return there;
        return failed();
    }
    if (::fstat(file.get(), &there.info) != 0) return failed();
    there.file = std::move(file);
    return there;
}

std::optional<QString> followedPath(const QString& path, QString* refusal) {
    WalkRefusal refused;
    const std::optional<WalkedPath> walked = walkPath(path, LastLink::Followed, &refused);
    if (!walked) {
        if (refusal) *refusal = refused.reason;
        return std::nullopt;
    }
    return walked->filePath();
}

}  // namespace mx
