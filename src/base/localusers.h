// The system's users and groups, and whether a user besides a file's owner,
// the user the run is for and root may write it: through its mode, through a
// group another user has, or through its access control list. Both the rule
// for the settings file that names the calculator programs and the walk's
// rule for links in folders others may write ask it.
#pragma once

#include <QByteArray>

#include <sys/types.h>

#include <initializer_list>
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

// Whether no user but those in `allowed` has the group: none is a member of
// any entry of that number, nor has it as his primary group. Its name, and
// whose primary group it is, do not matter: a user renamed keeps his group
// under his old name, and a site may give a user a group of another name.
// A member the user list does not know is another user.
bool groupOnlyOf(gid_t group, std::initializer_list<uid_t> allowed, const LocalUsers& users);

// Whether a user other than the file's owner, `user` (the one the run is
// for) and root may write it: others, its group where another user has it,
// or a user or group its access list names. Those three may write it
// whatever its mode says (the owner by changing it), so their writing puts
// nothing there that the run could not trust.
bool othersMayWrite(const FileAccess& file, uid_t user, const LocalUsers& users);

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
