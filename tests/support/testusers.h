// Two users besides root that every Debian system has, for a test run as
// root to play another user of a shared folder (or a second run to).
#pragma once

namespace mx::test {

inline constexpr int kNobody = 65534;
inline constexpr int kDaemon = 1;

}  // namespace mx::test
