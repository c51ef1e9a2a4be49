// A file's access control list: rights the system gives users and groups
// beyond the file's owner, its group and others. The system keeps it in the
// file's "system.posix_acl_access" attribute, in a small binary form read
// and written here without any other library: a version (2), then entries
// of a tag, the rights (read 4, write 2, run 1) and a user's or a group's
// number, little-endian. A file with a list shows the list's mask in its
// mode's group bits, not what its group may do.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <vector>

#include "base/injectedstep.h"

namespace mx {

inline constexpr char kAccessListAttribute[] = "system.posix_acl_access";

struct AccessEntry {
    enum Tag : quint16 {
        FileOwner = 0x01,
        User = 0x02,        // a user the list names
        FileGroup = 0x04,
        Group = 0x08,       // a group the list names
        Mask = 0x10,        // the most any user or group entry gives
        Others = 0x20,
    };
    quint16 tag = 0;
    quint16 rights = 0;
    quint32 id = quint32(-1);  // the user's or group's number, for User and Group entries
};

// The entries of the attribute's bytes; nullopt for bytes not in its form.
std::optional<std::vector<AccessEntry>> accessEntries(const QByteArray& attribute);

// What the entry of that tag gives (the first of them); nullopt where the list has none.
std::optional<quint16> entryRights(const std::vector<AccessEntry>& entries, AccessEntry::Tag tag);

// The access list of the folder a descriptor holds (which may be one
// opened only to be looked at): empty when the folder has none, or its
// file system keeps none; nullopt, with the system's error number in
// *code, when the system would not tell. Where the system shows no
// descriptor names (base/descriptorpath.h), only a folder this user may
// read is told.
std::optional<QByteArray> folderAccessList(int folder, int* code = nullptr);

// The access list of what stands at name in the folder, where it is still
// the file seen (the same file on the same device): empty when the file has
// none, or its file system keeps none; nullopt when the system would not
// tell, or another file stands there, with the system's error number in
// *code (ENOENT for another file). Where the system shows no descriptor
// names (base/descriptorpath.h), only a file this user may read is told.
std::optional<QByteArray> accessListAt(int folder, const QByteArray& name, const struct stat& seen,
                                       int* code = nullptr);

// Gives the file opened for writing the access list; false with errno set
// where it is not taken (a file system that keeps none: EOPNOTSUPP).
bool giveAccessList(int fd, const QByteArray& attribute);

// Takes from the file opened for writing whatever access list it has (the
// one a folder's default list gave it when it was made): true where it has
// none now, its file system keeping none among them; false with errno set
// where the system would not take it away.
bool dropAccessList(int fd);

// What a file read lets whom do: what the system says of it and its access
// list (nullopt where the list could not be told).
struct FileAccess {
    struct stat info {};
    std::optional<QByteArray> list;
};

// What the file read at name in the folder (a walk's end) lets whom do: what
// the system said of it as read, and its list, where the name still holds
// that file.
FileAccess fileAccess(int folder, const QByteArray& name, const struct stat& read);

// Test seam: while one lives, action runs in every fileAccess after the file
// was read and before its list is looked at, where another user could put
// another file at its name.
using InjectedBeforeAccessListLook = InjectedStep<struct BeforeAccessListLook>;

}  // namespace mx
