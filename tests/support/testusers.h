// Two users besides root that every Debian system has, for a test run as
// root to play another user of a shared folder (or a second run to), and
// the one way a test's child becomes one of them.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace mx::test {

inline constexpr int kNobody = 65534;
inline constexpr int kDaemon = 1;

// Makes this process the user for good: only the other groups given (none
// by default), the group given (else the one of the user's own number),
// then the user, each as the real, effective and saved id, so that nothing
// of root's is left to take back. There is no way back, so a test calls it
// in a child of its own. False when the system refuses a step: the process
// may then be partly switched, and gives up.
inline bool playUser(uid_t user, const std::vector<gid_t>& otherGroups = {},
                     std::optional<gid_t> group = std::nullopt) {
    const gid_t primary = group.value_or(gid_t(user));
    return ::setgroups(otherGroups.size(), otherGroups.data()) == 0 &&
           ::setresgid(primary, primary, primary) == 0 && ::setresuid(user, user, user) == 0;
}

}  // namespace mx::test
