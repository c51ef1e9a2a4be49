// The system's users and groups, and who besides a file's owner may write it.
#include "base/localusers.h"

#include <QFile>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace mx {

namespace {

// The list in force; none until first asked for.
std::optional<LocalUsers>& userList() {
    // Empty until localUsers() first fills it; InjectedLocalUsers swaps its whole contents in and
    // back out.
    static std::optional<LocalUsers> list;
    return list;
}

void addUser(LocalUsers& list, const passwd& user) {
    list.users.push_back({QByteArray(user.pw_name), user.pw_uid, user.pw_gid});
}

void addGroup(LocalUsers& list, const group& entry) {
    LocalUsers::Group added{QByteArray(entry.gr_name), entry.gr_gid, {}};
    // gr_mem ends at a null pointer; a null gr_mem itself gives no members.
    for (char** member = entry.gr_mem; member && *member; ++member) added.members.emplace_back(*member);
    list.groups.push_back(std::move(added));
}

// Walks the whole passwd and then the group database. Each entry is copied at once by addUser and
// addGroup, because the next getpwent or getgrent call may reuse the storage the last one
// returned.
LocalUsers systemUsers() {
    LocalUsers list;
    ::setpwent();
    while (const passwd* user = ::getpwent()) addUser(list, *user);
    ::endpwent();
    ::setgrent();
    while (const group* entry = ::getgrent()) addGroup(list, *entry);
    ::endgrent();
    return list;
}

LocalUsers usersFromFiles(const QString& passwdFile, const QString& groupFile) {
    LocalUsers list;
    // A file that cannot be opened leaves its half of the list empty rather than failing.
    if (FILE* users = std::fopen(QFile::encodeName(passwdFile).constData(), "re")) {
        while (const passwd* user = ::fgetpwent(users)) addUser(list, *user);
        std::fclose(users);
    }
    if (FILE* groups = std::fopen(QFile::encodeName(groupFile).constData(), "re")) {
        while (const group* entry = ::fgetgrent(groups)) addGroup(list, *entry);
        std::fclose(groups);
    }
    return list;
}

// The write bit of an access entry's rwx rights.
constexpr quint16 kWrite = 2;

}  // namespace

const LocalUsers& localUsers() {
    if (!userList()) userList() = systemUsers();
    return *userList();
}

InjectedLocalUsers::InjectedLocalUsers(const QString& passwdFile, const QString& groupFile)
    : previous_(std::exchange(userList(), usersFromFiles(passwdFile, groupFile))) {}

InjectedLocalUsers::~InjectedLocalUsers() { userList() = std::move(previous_); }

// A group fails on either path: a user whose primary group it is, or a member named in any entry
// with that number. A member "ann" absent from the user list makes allowedNamed false, so the
// answer is false.
bool groupOnlyOf(gid_t group, std::initializer_list<uid_t> allowed, const LocalUsers& list) {
    const auto isAllowed = [&](uid_t uid) { return std::find(allowed.begin(), allowed.end(), uid) != allowed.end(); };
    const auto allowedNamed = [&](const QByteArray& name) {
        for (const LocalUsers::User& user : list.users)
            if (user.name == name) return isAllowed(user.uid);
        return false;
    };
    for (const LocalUsers::User& user : list.users)
        if (user.group == group && !isAllowed(user.uid)) return false;
    for (const LocalUsers::Group& entry : list.groups) {
        if (entry.gid != group) continue;
        for (const QByteArray& member : entry.members)
            if (!allowedNamed(member)) return false;
    }
    return true;
}

bool othersMayWrite(const FileAccess& file, uid_t user, const LocalUsers& list) {
    const mode_t mode = file.info.st_mode;
    const uid_t owner = file.info.st_uid;
    if (mode & S_IWOTH) return true;
    const auto groupWrites = [&](gid_t group) { return !groupOnlyOf(group, {owner, user, 0}, list); };
    // An empty list means the file has none, so the mode's group bit and the group's users decide.
    if (file.list && file.list->isEmpty()) return (mode & S_IWGRP) && groupWrites(file.info.st_gid);
    // Where the list could not be told, the group bits are its mask: the
    // most any user or group it names may have.
    const auto entries = file.list ? accessEntries(*file.list) : std::nullopt;
    // Unlike the empty-list case, who has the group is not asked here: a group write bit alone
    // counts.
    if (!entries) return (mode & S_IWGRP) != 0;
    // With no mask entry nothing is cut. With mask 5 (r-x), a named user's rw- does not count as
    // writing.
    const quint16 mask = entryRights(*entries, AccessEntry::Mask).value_or(quint16(7));
    for (const AccessEntry& entry : *entries) {
        const bool writes = (entry.rights & kWrite) != 0;
        const bool masked = writes && (mask & kWrite) != 0;
        switch (entry.tag) {
        case AccessEntry::User:
            if (masked && entry.id != owner && entry.id != user && entry.id != 0) return true;
            break;
        case AccessEntry::FileGroup:
            if (masked && groupWrites(file.info.st_gid)) return true;
            break;
        case AccessEntry::Group:
            if (masked && groupWrites(gid_t(entry.id))) return true;
            break;
        case AccessEntry::Others:
            // The Others entry is not cut by the mask, so its write bit counts as it stands.
            if (writes) return true;
            break;
        // The owner's entry and the mask entry give nobody else a right.
        default: break;
        }
    }
    return false;
}

}  // namespace mx
