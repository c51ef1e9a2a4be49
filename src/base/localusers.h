// The system's users and groups, and who besides a file's owner may write
// it: through its mode, through a group another user has, or through its
// access control list. Both the rule for the settings file that names the
// calculator programs and the walk's rule for links in folders others may
// write ask it.
#pragma once

#include <QByteArray>

#include <sys/types.h>

#include <optional>
#include <vector>

#include "base/accesslist.h"

namespace mx {

// The system's users and groups, as the rule needs them.
struct LocalUsers {
    struct User {
        QByteArray name;
        uid_t uid = 0;
        gid_t group = 0;  // the user's primary group
    };
    struct Group {
        QByteArray name;
        gid_t gid = 0;
        std::vector<QByteArray> members;
    };
    std::vector<User> users;
    std::vector<Group> groups;
};

// The system's list of them, read once in a run.
const LocalUsers& localUsers();

// Whether the group is its owner's alone: the owner's primary group, named
// like the owner, and no other user has it, as a member of any entry of
// that number or as a primary group. Writing by that group is writing by
// the owner alone.
bool ownersOwnGroup(uid_t owner, gid_t group, const LocalUsers& users);

// Whether users other than the file's owner may write it: others, its group
// where that is not the owner's own, or a user or group its access list names.
bool othersMayWrite(const FileAccess& file, const LocalUsers& users);

// Test seam: while one lives, localUsers() is read from these files (in the
// system's passwd and group forms) in place of the system's own list.
class InjectedLocalUsers {
public:
    InjectedLocalUsers(const QString& passwdFile, const QString& groupFile);
    ~InjectedLocalUsers();
    InjectedLocalUsers(const InjectedLocalUsers&) = delete;
    InjectedLocalUsers& operator=(const InjectedLocalUsers&) = delete;

private:
    std::optional<LocalUsers> previous_;
};

}  // namespace mx
