// The system's facts as text, for every file of the base that talks to the
// system: its reason for an error number, the folder part of a path, and a
// user's and a group's name.
#pragma once

#include <QByteArray>
#include <QString>

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>

#include <cstring>
#include <vector>

namespace mx {

// The system's own words for an error number ("Permission denied").
inline QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// The folder part of a path as the system takes it: "." for a bare name, "/"
// for a name in the root folder.
inline QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// A user's login name, or the number when the system knows no name for it.
inline QString userName(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

// A group's name, or its number when the system knows no name for it.
inline QString groupName(gid_t gid) {
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(gid);
}

}  // namespace mx
