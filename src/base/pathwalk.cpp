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

// Whether a user other than its owner, the user and root may write a
// folder, by its mode and list (base/localusers.h). A folder whose group and
// others may not write needs no list: a list's entries for users and groups
// are held to its mask, which the group bits show, and its others entry is
// the others bits.
bool othersMayWriteFolder(int folderFd, const struct stat& folder, uid_t user) {
    if (folder.st_mode & S_IWOTH) return true;
    if ((folder.st_mode & S_IWGRP) == 0) return false;
    return othersMayWrite(FileAccess{folder, folderAccessList(folderFd)}, user, localUsers());
}

// What the walk knows of the folder it is in (see the header): whether its
// owner is trusted; the first folder above it on the way in which another
// user could have moved a name, so that a name below it may not stand where
// its owner put it; whether others may write it (asked once, when needed);
// and the same of each folder above it on the way down, with the very
// folder each was made for, for "..".
struct FolderJudgment {
    struct Above {
        dev_t device;
        ino_t inode;
        bool trusted;
        QByteArray movableAbove;
    };
    // The user the walk is for, asked once a walk where an owner is not
    // root: a walk asks at every folder whose owner it is.
    std::optional<uid_t> asked;
    bool trusted = true;
    QByteArray movableAbove;
    std::optional<bool> othersWrite;
    std::vector<Above> above;

    uid_t user() {
        if (!asked) asked = ::geteuid();
        return *asked;
    }
    bool userOrRoot(uid_t owner) { return owner == 0 || owner == user(); }
    bool othersMayWrite(int folderFd, const struct stat& folder) {
        if (!othersWrite) othersWrite = othersMayWriteFolder(folderFd, folder, user());
        return *othersWrite;
    }
    // The first folder on the way to this one, this one included, in which
    // another user could have moved a name (empty: none). Only its owner and
    // root, or no other user, may move names in a folder of the user's or
    // root's that no other user may write; in a sticky one, only an entry's
    // owner and the folder's (as in /tmp). Anywhere else, an entry of the
    // user's own may have been moved in from wherever another user may write.
    QByteArray movableAt(int folderFd, const struct stat& folder, const QByteArray& folderPath) {
        if (!movableAbove.isEmpty()) return movableAbove;
        const bool kept =
            userOrRoot(folder.st_uid) && ((folder.st_mode & S_ISVTX) || !othersMayWrite(folderFd, folder));
        return kept ? QByteArray() : folderPath;
    }
    // The judgment of a folder child, a name in this one, once the walk is in it.
    void enter(const struct stat& child, int folderFd, const struct stat& folder, const QByteArray& folderPath) {
        const bool childTrusted =
            userOrRoot(child.st_uid) ||
            (trusted && (child.st_uid == folder.st_uid || !othersMayWrite(folderFd, folder)));
        QByteArray childMovableAbove = movableAt(folderFd, folder, folderPath);
        above.push_back({folder.st_dev, folder.st_ino, trusted, std::move(movableAbove)});
        trusted = childTrusted;
        movableAbove = std::move(childMovableAbove);
        othersWrite.reset();
    }
    // The judgment of the folder above, once the walk went up to it: as it
    // was on the way down (for the current folder's, on its path from the
    // root), where it is the very folder judged then; the root's ".." is the
    // root. False, the folder left unjudged, for any other: the folder the
    // walk came down through moved meanwhile, or one it did not come down from.
    bool leave(const struct stat& parent, bool atRoot) {
        othersWrite.reset();
        if (atRoot) return true;
        if (above.empty()) return false;
        Above back = std::move(above.back());
        above.pop_back();
        if (back.device != parent.st_dev || back.inode != parent.st_ino) return false;
        trusted = back.trusted;
        movableAbove = std::move(back.movableAbove);
        return true;
    }
    // The judgment of a folder whose way from the root is not known: trusted
    // only where it is the user's or root's (an untrusted judgment only
    // narrows which links are followed), and names may have been moved into
    // it from anywhere.
    void unknown(const struct stat& folder, const QByteArray& folderPath) {
        othersWrite.reset();
        trusted = userOrRoot(folder.st_uid);
        movableAbove = folderPath;
    }
    // The root: no one put it where it is.
    void root() {
        trusted = true;
        movableAbove.clear();
        othersWrite.reset();
        above.clear();
    }
};

// Why the rule refuses a link, or that it follows it (see the header).
enum class LinkRule {
    Followed,
    OwnLinkMovable,  // the user's own, in a folder where another user could have moved it
    FolderPlaced,    // in a folder another user could have put where it stands
    SharedFolder,    // neither root's nor the folder owner's, in a folder others may write
    StickyFolder,    // neither the user's nor the folder owner's, in a sticky folder anyone may write
};

// The rule for a link: the user's own is followed only where no other user
// could have put it at its name (*movable: the folder on its way where one
// could, otherwise); in a sticky folder anyone may write, only the folder
// owner's besides, where that owner is trusted, as the system itself rules
// there; elsewhere root's, and where the folder's owner is trusted, that
// owner's and any link in a folder no other user may write. A user who is
// root has his own links followed anywhere, as before. Who may write the
// folder is asked only of a link that the owners alone do not decide.
LinkRule linkRule(const struct stat& link, int folderFd, const struct stat& folder, const QByteArray& folderPath,
                  FolderJudgment& judged, QByteArray* movable) {
    const uid_t user = judged.user();
    if (link.st_uid == user) {
        // Root running the program: his own links, followed anywhere as they were.
        if (user == 0) return LinkRule::Followed;
        *movable = judged.movableAt(folderFd, folder, folderPath);
        return movable->isEmpty() ? LinkRule::Followed : LinkRule::OwnLinkMovable;
    }
    if (stickyShared(folder)) {
        if (link.st_uid != folder.st_uid) return LinkRule::StickyFolder;
        return judged.trusted ? LinkRule::Followed : LinkRule::FolderPlaced;
    }
    if (link.st_uid == 0) return LinkRule::Followed;
    if (link.st_uid == folder.st_uid || !judged.othersMayWrite(folderFd, folder))
        return judged.trusted ? LinkRule::Followed : LinkRule::FolderPlaced;
    return LinkRule::SharedFolder;
}

// Whether a folder is one no other user could have put a name in: the
// user's or root's, and no other user may write it.
bool keptFromOthers(int folderFd, const struct stat& folder, FolderJudgment& judged) {
    return judged.userOrRoot(folder.st_uid) && !judged.othersMayWrite(folderFd, folder);
}

// The judgment of the current folder a relative walk begins in, and the
// first folder from the root to it that is not kept from others (empty:
// none): its path from the root walked as the walk walks a path, no link
// followed, each folder judged on the way down, where that path still leads
// to the folder the walk holds. Where it does not (the folder renamed or
// removed meanwhile, a link now on the way, a folder the user may not pass),
// the folder is trusted only where it is the user's or root's, names may
// have been moved into it, and it is named as not kept: what stands above it
// is not known.
void judgeStartFolder(const QByteArray& path, const struct stat& start, FolderJudgment& judged,
                      QByteArray& notKept) {
    InjectedBeforeStartFolderLook::reached();
    const auto unknown = [&] {
        judged = FolderJudgment{};
        judged.unknown(start, path);
        notKept = path;
    };
    if (!path.startsWith('/')) return unknown();
    OwnedFd folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (!folder.valid() || ::fstat(folder.get(), &info) != 0) return unknown();
    FolderJudgment walked;
    QByteArray at = QByteArrayLiteral("/"), firstNotKept;
    for (const QByteArray& name : path.split('/')) {
        if (name.isEmpty()) continue;
        if (firstNotKept.isEmpty() && !keptFromOthers(folder.get(), info, walked)) firstNotKept = at;
        OwnedFd child(::openat(folder.get(), name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat childInfo {};
        if (!child.valid() || ::fstat(child.get(), &childInfo) != 0) return unknown();
        walked.enter(childInfo, folder.get(), info, at);
        folder = std::move(child);
        info = childInfo;
        at = pathInFolder(at, name);
    }
    if (info.st_dev != start.st_dev || info.st_ino != start.st_ino) return unknown();
    judged = std::move(walked);
    notKept = firstNotKept;
}

// Why a link the rule does not follow is refused, naming it, its owner and
// the reason that applies: each tells the user what would let it through.
QString refusedLinkReason(LinkRule rule, const QString& link, uid_t owner, const QByteArray& folder,
                          const QByteArray& movable) {
    switch (rule) {
    case LinkRule::OwnLinkMovable:
        return QStringLiteral("The link \"%1\" belongs to %2, but the folder \"%3\" on its way is not kept from "
                              "other users, so another user could have moved the link there. Mensurex follows its "
                              "user's own links only where no other user could have put them, so it neither reads "
                              "nor writes through this one.")
            .arg(link, userName(owner), QFile::decodeName(movable));
    case LinkRule::FolderPlaced:
        return QStringLiteral("The link \"%1\" belongs to %2. Its folder \"%3\" stands where another user could "
                              "have put it, so Mensurex does not trust the folder's owner there, and it neither "
                              "reads nor writes through this one.")
            .arg(link, userName(owner), QFile::decodeName(folder));
    case LinkRule::StickyFolder:
        return QStringLiteral("The link \"%1\" belongs to %2. In a folder that anyone may write, Mensurex follows "
                              "only its user's own links and those of the folder's owner, so it neither reads nor "
                              "writes through this one.")
            .arg(link, userName(owner));
    case LinkRule::SharedFolder:
    case LinkRule::Followed: break;
    }
    return QStringLiteral("The link \"%1\" belongs to %2. In a folder that other users may write, Mensurex follows "
                          "only root's links and those of the folder's owner, so it neither reads nor writes through "
                          "this one.")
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
    // The folder the walk is in, as the system says it is and as the rule
    // judges it; the first folder the walk went through that another user
    // could have put a name in, and whether the one it is in was asked yet.
    struct stat folderInfo {};
    FolderJudgment judged;
    QByteArray notKept;
    bool keptAsked = false;
    // The current folder a relative walk begins in is looked at and judged,
    // with the folders above it, only once the walk needs its judgment:
    // when it meets a link, or leaves the folder for another. A walk that
    // ends at a name in it (the working folder's files, walked at every
    // save and lock) leaves them to be judged where they are asked about
    // (folderOpenToOthers below), and costs no walk from the root. The
    // judgment is made while the walk is still in that folder: whatever
    // leaves it asks for the judgment first. 0, or the system's error.
    bool startJudged = absolute;
    if (absolute && ::fstat(folder.get(), &folderInfo) != 0) return systemRefusal(errno);
    const auto judgeStart = [&]() -> int {
        if (std::exchange(startJudged, true)) return 0;
        if (::fstat(folder.get(), &folderInfo) != 0) return errno;
        judgeStartFolder(folderPath, folderInfo, judged, notKept);
        if (notKept.isEmpty() && !keptFromOthers(folder.get(), folderInfo, judged)) notKept = folderPath;
        keptAsked = true;
        return 0;
    };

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
        return WalkedPath{std::move(folder),     folderPath,     name,     std::move(child), info,
                          std::move(linkFolder), linkFolderPath, linkName, notKept,  startJudged};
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
        // Every folder a name is looked up in is one the walk went through.
        if (startJudged && notKept.isEmpty() && !std::exchange(keptAsked, true) &&
            !keptFromOthers(folder.get(), folderInfo, judged))
            notKept = folderPath;
        if (name == "..") {
            if (lastName) return systemRefusal(EISDIR);
            if (const int code = judgeStart()) return systemRefusal(code);
            InjectedBeforeWalkUp::reached();
            OwnedFd up(::openat(folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            struct stat upInfo {};
            if (!up.valid() || ::fstat(up.get(), &upInfo) != 0) return systemRefusal(errno);
            const bool atRoot = upInfo.st_dev == folderInfo.st_dev && upInfo.st_ino == folderInfo.st_ino;
            // Where ".." is not the folder come down through, its path is
            // not known either: the text says the walk went up from here.
            if (judged.leave(upInfo, atRoot)) {
                folderPath = parentOf(folderPath);
            } else {
                folderPath = pathInFolder(folderPath, "..");
                judged.unknown(upInfo, folderPath);
                // What stands above it is not known either.
                if (notKept.isEmpty()) notKept = folderPath;
            }
            folder = std::move(up);
            folderInfo = upInfo;
            keptAsked = false;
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
            if (const int code = judgeStart()) return systemRefusal(code);
            QByteArray movable;
            const LinkRule rule = linkRule(info, folder.get(), folderInfo, folderPath, judged, &movable);
            if (rule != LinkRule::Followed)
                return refuse(WalkFailure::RefusedLink, ELOOP,
                              refusedLinkReason(rule, QFile::decodeName(pathInFolder(folderPath, name)),
                                                info.st_uid, folderPath, movable));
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
                struct stat rootInfo {};
                if (!root.valid() || ::fstat(root.get(), &rootInfo) != 0) return systemRefusal(errno);
                judged.root();
                folder = std::move(root);
                folderInfo = rootInfo;
                folderPath = QByteArrayLiteral("/");
                keptAsked = false;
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
        if (const int code = judgeStart()) return systemRefusal(code);
        judged.enter(info, folder.get(), folderInfo, folderPath);
        folder = std::move(child);
        folderInfo = info;
        folderPath = pathInFolder(folderPath, name);
        keptAsked = false;
    }
    return systemRefusal(EISDIR);  // no name at all: the path names a folder
}

QByteArray folderOpenToOthers(const WalkedPath& walked) {
    if (walked.foldersAboveJudged) return walked.folderOpenToOthers;
    // The walk never left the folder it began in, nor judged it: the folder
    // it holds, and those above it.
    struct stat start {};
    if (::fstat(walked.folder.get(), &start) != 0) return walked.folderPath;
    FolderJudgment judged;
    QByteArray notKept;
    judgeStartFolder(walked.folderPath, start, judged, notKept);
    if (notKept.isEmpty() && !keptFromOthers(walked.folder.get(), start, judged)) notKept = walked.folderPath;
    return notKept;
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
    there.folderOpenToOthers = walked.folderOpenToOthers;
    there.foldersAboveJudged = walked.foldersAboveJudged;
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
