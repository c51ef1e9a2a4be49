// A file's access control list, in the system's own attribute form.
#include "base/accesslist.h"

#include "base/descriptorpath.h"
#include "base/ownedfd.h"

#include <QtEndian>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace mx {

namespace {
constexpr quint32 kListVersion = 2;
constexpr qsizetype kHeaderBytes = 4;
constexpr qsizetype kEntryBytes = 8;

// The attribute as get (a call of the system's with a buffer and its size)
// reads it, first into a buffer that holds a list of 31 entries, then into
// one of the size the system says it needs: the same answers as
// accessListAt, with the system's error number in *code.
std::optional<QByteArray> attributeOf(const auto& get, int* code) {
    QByteArray bytes(256, Qt::Uninitialized);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t n = get(bytes.data(), size_t(bytes.size()));
        if (n >= 0) return bytes.left(n);
        if (errno == ENODATA || errno == EOPNOTSUPP) return QByteArray();
        if (errno != ERANGE) break;
        // Too small: a longer list, or one that grew since the size was asked.
        const ssize_t needed = get(nullptr, 0);
        if (needed < 0) break;
        bytes.resize(needed + 64);
    }
    if (code) *code = errno;
    return std::nullopt;
}
}  // namespace

std::optional<std::vector<AccessEntry>> accessEntries(const QByteArray& attribute) {
    if (attribute.size() < kHeaderBytes || (attribute.size() - kHeaderBytes) % kEntryBytes != 0) return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(attribute.constData());
    if (qFromLittleEndian<quint32>(bytes) != kListVersion) return std::nullopt;
    std::vector<AccessEntry> entries;
    for (qsizetype at = kHeaderBytes; at < attribute.size(); at += kEntryBytes)
        entries.push_back({qFromLittleEndian<quint16>(bytes + at), qFromLittleEndian<quint16>(bytes + at + 2),
                           qFromLittleEndian<quint32>(bytes + at + 4)});
    return entries;
}

std::optional<quint16> entryRights(const std::vector<AccessEntry>& entries, AccessEntry::Tag tag) {
    for (const AccessEntry& entry : entries)
        if (entry.tag == tag) return entry.rights;
    return std::nullopt;
}

namespace {

// The list of what a descriptor holds, read through the system's name for
// it: a look takes no attribute call of its own, its name does, and needs
// no right to read the file. nullopt where the system shows no name.
std::optional<std::optional<QByteArray>> listByName(int fd, int* code) {
    const auto path = descriptorPath(fd);
    if (!path) return std::nullopt;
    return attributeOf([&](char* to, size_t size) { return ::getxattr(path->constData(), kAccessListAttribute, to, size); },
                       code);
}

// The same through a descriptor opened to be read.
std::optional<QByteArray> listOfReadable(const OwnedFd& readable, int* code) {
    if (!readable.valid()) {
        if (code) *code = errno;
        return std::nullopt;
    }
    return attributeOf([&](char* to, size_t size) { return ::fgetxattr(readable.get(), kAccessListAttribute, to, size); },
                       code);
}

}  // namespace

std::optional<QByteArray> folderAccessList(int folder, int* code) {
    if (auto list = listByName(folder, code)) return *list;
    // Else the folder opened again through itself: the very folder held.
    return listOfReadable(OwnedFd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)), code);
}

std::optional<QByteArray> accessListAt(int folder, const QByteArray& name, const struct stat& seen, int* code) {
    const OwnedFd there(::openat(folder, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat now {};
    if (!there.valid() || ::fstat(there.get(), &now) != 0 || now.st_dev != seen.st_dev || now.st_ino != seen.st_ino) {
        if (code) *code = there.valid() ? ENOENT : errno;
        return std::nullopt;
    }
    if (auto list = listByName(there.get(), code)) return *list;
    // Else the file opened to be read, where this user may read it.
    bool another = false;
    const OwnedFd readable = openLookedAt(folder, name, there.get(), &another);
    if (another) {
        if (code) *code = ENOENT;
        return std::nullopt;
    }
    return listOfReadable(readable, code);
}

FileAccess fileAccess(int folder, const QByteArray& name, const struct stat& read) {
    InjectedBeforeAccessListLook::reached();
    return {read, accessListAt(folder, name, read)};
}

bool giveAccessList(int fd, const QByteArray& attribute) {
    return ::fsetxattr(fd, kAccessListAttribute, attribute.constData(), size_t(attribute.size()), 0) == 0;
}

bool dropAccessList(int fd) {
    return ::fremovexattr(fd, kAccessListAttribute) == 0 || errno == ENODATA || errno == EOPNOTSUPP;
}

}  // namespace mx
