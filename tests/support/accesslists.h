// Access control lists for tests, set and read as the system keeps them (the
// file's "system.posix_acl_access" attribute) with no tool beyond the
// system's calls: the bytes built by hand, a version (2) and then each
// entry's tag, rights and user or group number, little-endian.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <sys/xattr.h>

#include <cerrno>
#include <initializer_list>
#include <optional>
#include <vector>

namespace mx::test {

// Entry tags, as the system numbers them.
inline constexpr quint16 kAclOwner = 0x01, kAclUser = 0x02, kAclGroupOwner = 0x04, kAclGroup = 0x08,
                         kAclMask = 0x10, kAclOthers = 0x20;
inline constexpr quint32 kAclNoId = 0xFFFFFFFF;

struct AclEntry {
    quint16 tag;
    quint16 rights;  // read 4, write 2, run 1
    quint32 id = kAclNoId;
};

inline QByteArray aclBytes(const std::vector<AclEntry>& entries) {
    QByteArray bytes(4 + 8 * qsizetype(entries.size()), '\0');
    auto* at = reinterpret_cast<uchar*>(bytes.data());
    qToLittleEndian<quint32>(2, at);
    at += 4;
    for (const AclEntry& entry : entries) {
        qToLittleEndian<quint16>(entry.tag, at);
        qToLittleEndian<quint16>(entry.rights, at + 2);
        qToLittleEndian<quint32>(entry.id, at + 4);
        at += 8;
    }
    return bytes;
}

inline QByteArray aclBytes(std::initializer_list<AclEntry> entries) { return aclBytes(std::vector<AclEntry>(entries)); }

inline bool setAcl(const QString& path, const QByteArray& bytes) {
    return ::setxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", bytes.constData(),
                      size_t(bytes.size()), 0) == 0;
}

// Gives a folder the list each file made in it starts from (its default list).
inline bool setDefaultAcl(const QString& folder, const QByteArray& bytes) {
    return ::setxattr(QFile::encodeName(folder).constData(), "system.posix_acl_default", bytes.constData(),
                      size_t(bytes.size()), 0) == 0;
}

// The file's list as the system gives it; empty for none; nullopt when it would not tell.
inline std::optional<QByteArray> aclOf(const QString& path) {
    QByteArray bytes(1024, '\0');
    const ssize_t n =
        ::getxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", bytes.data(), size_t(bytes.size()));
    if (n < 0) return errno == ENODATA ? std::optional(QByteArray()) : std::nullopt;
    return bytes.left(n);
}

}  // namespace mx::test
