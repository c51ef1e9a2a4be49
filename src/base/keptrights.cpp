// The rights a replaced file keeps, and the mode of a file made new.
#include "base/keptrights.h"

#include "base/accesslist.h"
#include "base/injectedfault.h"
#include "base/probefile.h"
#include "base/systemtext.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

namespace mx {

// The mode the system gives a new file made with 0666 in the folder: the
// user's file-creation mask applied, or in a folder with a default access
// list, that list's instead (which the mask does not touch); private where
// it cannot be seen.
mode_t newFileMode(int folder, const QByteArray& name) {
    const std::optional<struct stat> made = probeNewFile(folder, name, 0666);
    return made ? made->st_mode & 0777 : 0600;
}

namespace {

// Whether this process is known not to be in the group: neither its own
// group nor one of its others, as the system lists them.
bool knownNotInGroup(gid_t group) {
    if (::getegid() == group) return false;
    const int count = ::getgroups(0, nullptr);
    if (count < 0) return false;
    std::vector<gid_t> groups(size_t(count) + 1);
    const int listed = ::getgroups(int(groups.size()), groups.data());
    return listed >= 0 && std::find(groups.begin(), groups.begin() + listed, group) == groups.begin() + listed;
}

// What the old file's own group could do: its entry in the access list,
// which the mode's group bits (the list's mask) cut; the group bits alone
// for a file with no list, and where the list could not be told (the most
// its entry could give).
mode_t groupRights(const struct stat& old, const std::optional<QByteArray>& list) {
    const mode_t bits = (old.st_mode >> 3) & 07;
    const auto entries = list && !list->isEmpty() ? accessEntries(*list) : std::nullopt;
    const auto own = entries ? entryRights(*entries, AccessEntry::FileGroup) : std::nullopt;
    return own ? *own & bits : bits;
}

// Gives the new file the owner and group of the file it replaces, as far as
// the system lets this user: root keeps both, a member of the old file's
// group keeps the group (the owner becomes this user, as for any file a user
// makes). Without it the folder's next reader, the owner or the group the
// file was shared with, could be shut out of the file. Empty when kept, or
// when the old group had no right that others lack (groupHad, what it could
// do: so that nobody lost anything); else a sentence saying which group the
// file now has, and why.
QString keepGroup(int fd, const QByteArray& name, const struct stat& old, mode_t groupHad) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return {};
    if (made.st_uid == old.st_uid && made.st_gid == old.st_gid) return {};
    const auto changeOwner = [fd](uid_t owner, gid_t group) {
        if (const int code = injectedError(InjectedFault::GroupChange)) {
            errno = code;
            return false;
        }
        return ::fchown(fd, owner, group) == 0;
    };
    if (changeOwner(old.st_uid, old.st_gid)) return {};
    if (made.st_gid == old.st_gid) return {};
    if (changeOwner(uid_t(-1), old.st_gid)) return {};
    const int code = errno;
    // Unsaid where the group lost nothing: it could do no more than others.
    if ((groupHad & ~old.st_mode & 07) == 0) return {};
    const QString now = QStringLiteral("%1 now belongs to the group \"%2\", not \"%3\" as before")
                            .arg(QFile::decodeName(name), groupName(made.st_gid), groupName(old.st_gid));
    if (code == EPERM && knownNotInGroup(old.st_gid))
        return now +
               QStringLiteral(": %1 is not a member of \"%2\".").arg(userName(::geteuid()), groupName(old.st_gid));
    return now + QStringLiteral(" (%1).").arg(systemError(code));
}

// Gives the new file the access list of the file it replaces, as a copy
// that keeps its mode does, and no list where the old file had none: the
// new file, made in the old one's folder, has the list the folder's default
// list gives any new file, which would let the users and groups it names at
// a file they could not open before. Where the new file's file system takes
// no list, the group gets no more than the old list gave it (the old mode's
// group bits are the list's mask, which may give the group more), and the
// sentence returned says the list was lost; empty when kept. Where the old
// list could not be read (nullopt; unreadable, the system's reason), the
// file is taken to have had one: its group, whose entry is not known, gets
// nothing. *widened is the system's error where a list the folder gave
// could not be taken away.
QString keepAccessList(int fd, const QByteArray& name, const struct stat& old, const std::optional<QByteArray>& list,
                       int unreadable, mode_t* mode, int* widened) {
    // Where the old list is not given, none is kept: with it gone, the mode
    // given next is the file's own again, not a list's mask.
    const auto dropGiven = [fd, widened] {
        if (!dropAccessList(fd)) *widened = errno;
    };
    if (list && list->isEmpty()) {
        dropGiven();
        return {};
    }
    if (!list) {
        dropGiven();
        *mode &= ~mode_t(070);
        return QStringLiteral("%1 may have lost its access control list, which could not be read (%2): its group "
                              "has no rights in it now, and the users and groups a list named have only what others "
                              "have.")
            .arg(QFile::decodeName(name), systemError(unreadable));
    }
    int code = injectedError(InjectedFault::AccessListChange);
    if (code == 0) {
        if (giveAccessList(fd, *list)) return {};
        code = errno;
    }
    dropGiven();
    *mode &= ~mode_t(070) | (groupRights(old, list) << 3);
    return QStringLiteral("%1 lost its access control list (%2): the users and groups it named have only what "
                          "others have now.")
        .arg(QFile::decodeName(name), systemError(code));
}

}  // namespace

RightsLost keepOwnership(int fd, const WalkedPath& file, const struct stat& old, mode_t* mode) {
    int unreadable = 0;
    const std::optional<QByteArray> list = accessListAt(file.folder.get(), file.name, old, &unreadable);
    RightsLost lost;
    lost.group = keepGroup(fd, file.name, old, groupRights(old, list));
    lost.list = keepAccessList(fd, file.name, old, list, unreadable, mode, &lost.widened);
    return lost;
}

}  // namespace mx
